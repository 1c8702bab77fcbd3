#include "foundation/objects/ObjetInterfacable.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <vector>

KT_CHAINE_RESSOURCE(RS_DoubleDestruction_S,
                    u"Erreur interne : double destruction d'un objet de classe %s.");
KT_CHAINE_RESSOURCE(
    RS_ObjetReference_S,
    u"Erreur interne : tentative de destruction d'un objet de classe %s référencé comme "
    u"interface.");

KT_DEFINIR_CLASSE(TObjetInterfacable, TObject, IInterface, IAvecConteneur)
KT_DEFINIR_CLASSE(TAccesseurInterfaceDeleguee, TObjetInterfacable, IAccesseurInterfaceDeleguee)
KT_DEFINIR_CLASSE(TObjetInterfacableExtensible, TObjetInterfacable, IInterfaceExtensible)
KT_DEFINIR_CLASSE(TCustomInstanciateur, TObjetInterfacable, IInstanciateur)

// --- TObjetInterfacable -----------------------------------------------------------------

TObjetInterfacable::TObjetInterfacable(bool ALibererAZero) : FLibererAZero(ALibererAZero) {}

TObjetInterfacable::~TObjetInterfacable() {
    FConteneur = nullptr;
    // An object still referenced keeps its storage, so that the holders' later releases
    // do not touch freed memory; the destroying code reports the error.
    if (FDestructionParLiberation && FRefCount != 0) ConserverStockage();
}

HRESULT TObjetInterfacable::QueryInterface(const TGUID& AIID, void** AObj) {
    if (FDelegation && FConteneur != nullptr) return FConteneur->QueryInterface(AIID, AObj);
    void* resultat = nullptr;
    if (ChercherInterface(AIID, resultat)) {
        *AObj = resultat;
        return S_OK;
    }
    *AObj = nullptr;
    return E_NOINTERFACE;
}

bool TObjetInterfacable::ChercherInterface(const TGUID& AIID, void*& AObj) {
    AObj = nullptr;
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    if (entree == nullptr) return false;
    AObj = entree->Convertir(this);
    _AddRef();
    return true;
}

int32_t TObjetInterfacable::_AddRef() {
    ++FRefCount;
    if (FConteneur != nullptr) return FConteneur->_AddRef();
    return FRefCount;
}

int32_t TObjetInterfacable::_Release() {
    const int32_t compte = --FRefCount;
    if (FConteneur != nullptr) return FConteneur->_Release();
    if (compte == 0 && FLibererAZero && FConstructionTerminee) DetruireInstance();
    return compte;
}

Ref<IInterface> TObjetInterfacable::GetConteneur() {
    return Ref<IInterface>(FConteneur);
}

void TObjetInterfacable::SetConteneur(IInterface* AConteneur, bool ADelegation) {
    if (AConteneur != FConteneur) {
        if (AConteneur != nullptr)
            for (int32_t i = 0; i < FRefCount; ++i)
                AConteneur->_AddRef();
        if (FConteneur != nullptr)
            for (int32_t i = 0; i < FRefCount; ++i)
                FConteneur->_Release();
        FConteneur = AConteneur;
    }
    FDelegation = ADelegation;
}

void TObjetInterfacable::Liberer() {
    if (FDestructionCommencee) return;
    if (!FConstructionTerminee || FConteneur != nullptr || FRefCount != 0)
        FLibererAZero = true;
    else
        DetruireInstance();
}

void TObjetInterfacable::AfterConstruction() {
    inherited::AfterConstruction();
    FConstructionTerminee = true;
}

void TObjetInterfacable::BeforeDestruction() {
    if (FDestructionCommencee) throw Exception(Format(RS_DoubleDestruction_S, {ClassName()}));
    FDestructionCommencee = true;
    FLibererAZero = false;
    inherited::BeforeDestruction();
}

void TObjetInterfacable::DetruireInstance() {
    BeforeDestruction();
    const TClass classe = ClassType();
    FDestructionParLiberation = true;
    delete this;
    if (StockageConserve()) throw Exception(Format(RS_ObjetReference_S, {classe->ClassName()}));
}

// --- TAccesseurInterfaceDeleguee --------------------------------------------------------

TAccesseurInterfaceDeleguee::TAccesseurInterfaceDeleguee(void* AInterfaceDeleguee,
                                                         IAvecConteneur* AObjetInterne)
    : TObjetInterfacable(true), FInterfaceDeleguee(AInterfaceDeleguee),
      FObjetInterne(AObjetInterne) {}

TAccesseurInterfaceDeleguee::~TAccesseurInterfaceDeleguee() {
    if (FObjetInterne != nullptr) {
        // The temporary reference is the last one: dropping it destroys the inner object
        // once it is detached.
        Ref<IAvecConteneur> interne(FObjetInterne);
        interne->SetConteneur(nullptr, false);
    }
}

void* TAccesseurInterfaceDeleguee::GetInterfaceDeleguee() {
    if (FInterfaceDeleguee != nullptr) FObjetInterne->_AddRef();
    return FInterfaceDeleguee;
}

// --- TObjetInterfacableExtensible -------------------------------------------------------

TObjetInterfacableExtensible::TObjetInterfacableExtensible(bool ALibererAZero)
    : TObjetInterfacable(ALibererAZero) {}

TObjetInterfacableExtensible::~TObjetInterfacableExtensible() {
    // The accessors detach and destroy the inner objects while this object is whole.
    FExtensions.reset();
}

bool TObjetInterfacableExtensible::Etendre(const TGUID& AIID, IAvecConteneur* AObjet) {
    if (AObjet == nullptr) return false;
    void* deleguee = nullptr;
    if (AObjet->QueryInterface(AIID, &deleguee) != S_OK || deleguee == nullptr) return false;
    if (!FExtensions) {
        FExtensions = std::make_unique<TDictionnaireAccesseurs>();
    } else if (FExtensions->count(AIID) != 0) {
        AObjet->_Release();
        return false;
    }
    AObjet->SetConteneur(static_cast<IInterface*>(this), true);
    FExtensions->emplace(AIID, Creer<TAccesseurInterfaceDeleguee>(deleguee, AObjet));
    // The query's reference is dropped: the inner object is now held through its accessor.
    AObjet->_Release();
    return true;
}

bool TObjetInterfacableExtensible::ChercherInterface(const TGUID& AIID, void*& AObj) {
    if (inherited::ChercherInterface(AIID, AObj)) return true;
    if (FExtensions) {
        const auto it = FExtensions->find(AIID);
        if (it != FExtensions->end()) {
            AObj = it->second->GetInterfaceDeleguee();
            return AObj != nullptr;
        }
    }
    return false;
}

// --- TCustomInstanciateur ---------------------------------------------------------------

TCustomInstanciateur::TCustomInstanciateur(TClass AClasse)
    : TObjetInterfacable(true), FClasse(AClasse) {}

Ref<IInterface> TCustomInstanciateur::InstancierInterface() {
    TObject* objet = Instancier();
    if (objet == nullptr) return nullptr;
    const TEntreeInterface* entree = objet->ClassType()->ChercherEntreeInterface(IInterface::IID);
    if (entree == nullptr) {
        // Nobody could ever reach or free an object without interface.
        objet->Free();
        return nullptr;
    }
    return Ref<IInterface>(static_cast<IInterface*>(entree->Convertir(objet)));
}

// --- finalisation of static classes ------------------------------------------------------

namespace {

std::vector<TypeClasseFinalisable>& ListePrecoce() {
    static std::vector<TypeClasseFinalisable> liste;
    return liste;
}

std::vector<TypeClasseFinalisable>& ListeTardive() {
    static std::vector<TypeClasseFinalisable> liste;
    return liste;
}

std::vector<TypeClasseFinalisable>& ListeThread() {
    thread_local std::vector<TypeClasseFinalisable> liste;
    return liste;
}

// A Finaliser that registers classes again in the same list makes it grow; the list's
// finalisation gives up after 101 such re-growths.
constexpr int kReCroissancesMax = 100;

void FinaliserListe(std::vector<TypeClasseFinalisable>& liste) {
    int recroissances = 0;
    while (!liste.empty()) {
        const TypeClasseFinalisable classe = liste.back();
        liste.pop_back();
        const size_t apres = liste.size();
        try {
            classe->Finaliser();
        } catch (...) {
            // One class's finalisation must not keep the others from theirs.
        }
        if (liste.size() > apres && ++recroissances > kReCroissancesMax) break;
    }
}

} // namespace

void TClasseFinalisable::RecenserFinalisation(TypeClasseFinalisable AClasse,
                                              TypeGenreClasseFinalisable AGenre) {
    switch (AGenre) {
    case cfFinalisationPrecoce:
        ListePrecoce().push_back(AClasse);
        break;
    case cfFinalisationTardive:
        ListeTardive().push_back(AClasse);
        break;
    case cfFinalisationThread:
        ListeThread().push_back(AClasse);
        break;
    }
}

void TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable AGenre) {
    if (AGenre != cfFinalisationThread) FinaliserListe(ListePrecoce());
    FinaliserListe(ListeThread());
    if (AGenre == cfFinalisationTardive) FinaliserListe(ListeTardive());
}

void TClasseFinalisable::LibererListes() {
    std::vector<TypeClasseFinalisable>().swap(ListePrecoce());
    std::vector<TypeClasseFinalisable>().swap(ListeTardive());
    std::vector<TypeClasseFinalisable>().swap(ListeThread());
}
