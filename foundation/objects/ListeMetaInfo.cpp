/*
 * Builds meta-information on demand and hands back the same object for the same GUID or class.
 * TListeMetaInfo indexes GUID entries by GUID and by name, and class descriptions by name alone,
 * since they are created without a known GUID. TSingletonMetaInfo forwards to one shared list that
 * Liste creates together with the critical section; callers enter that section around their use,
 * while gCreation covers only creation and finalisation. TDictionnaireObjetParClasse stands apart,
 * mapping classes to objects and freeing those it was told to hold.
 */
#include "foundation/objects/ListeMetaInfo.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Synchro.h"

#include <mutex>

KT_CHAINE_RESSOURCE(RS_ClasseIntrouvable_S, u"Classe non recensée %s");

KT_DEFINIR_CLASSE(TMetaInfo, TObjetInterfacableExtensible, ICacheGuid, IAvecMetaInfoClasse,
                  IMetaInfo)
KT_DEFINIR_CLASSE(TMetaInfoClasse, TMetaInfo, IMetaInfoClasse)
KT_DEFINIR_CLASSE(TListeMetaInfo, TObject)
KT_DEFINIR_CLASSE(TDictionnaireObjetParClasse, TObject)
KT_DEFINIR_CLASSE_FINALISABLE(TSingletonMetaInfo)

// --- TMetaInfo --------------------------------------------------------------------------

TMetaInfo::TMetaInfo(const TGUID& AGuid, bool AGuidConnu, String ANom)
    : TObjetInterfacableExtensible(true), FGuid(AGuid), FGuidConnu(AGuidConnu),
      FNom(std::move(ANom)) {}

Ref<IMetaInfoClasse> TMetaInfo::GetMetaInfoClasse() {
    // ClassType is the run-time class, so a TMetaInfoClasse gets the description of
    // TMetaInfoClasse, not of the class it describes.
    return TSingletonMetaInfo::GetMetaInfoClasse(ClassType());
}

TMetaInfoClasse::TMetaInfoClasse(String ANom, TClass AClasse, Ref<IMetaInfoClasse> AParent)
    : TMetaInfo(TGUID{}, false, std::move(ANom)), FClasse(AClasse), FParent(std::move(AParent)) {}

// --- TListeMetaInfo ---------------------------------------------------------------------

TListeMetaInfo::~TListeMetaInfo() {
    // Moved into locals so that the references are released while both members still exist.
    auto guids = std::move(FAssocGuidInterface);
    auto noms = std::move(FAssocStringInterface);
}

Ref<IMetaInfo> TListeMetaInfo::GetMetaInfo(const TGUID& AGuid, const String& ANom,
                                           std::initializer_list<String> AAutresNoms) {
    // A known GUID returns its first entry: the names given this time are ignored.
    if (const auto it = FAssocGuidInterface.find(AGuid); it != FAssocGuidInterface.end())
        return it->second;
    Ref<IMetaInfo> info(Creer<TMetaInfo>(AGuid, true, ANom));
    FAssocGuidInterface.emplace(AGuid, info);
    FAssocStringInterface[plateforme::MajusculesAscii(ANom)].push_back(info);
    for (const String& nom : AAutresNoms)
        FAssocStringInterface[plateforme::MajusculesAscii(nom)].push_back(info);
    return info;
}

Ref<IMetaInfoClasse> TListeMetaInfo::GetMetaInfoClasse(TClass AClasse) {
    if (AClasse == nullptr) return nullptr;
    const String cle = plateforme::MajusculesAscii(AClasse->Nom);
    if (const auto it = FAssocStringInterface.find(cle); it != FAssocStringInterface.end())
        for (const Ref<IMetaInfo>& info : it->second) {
            // Class names may coincide, and GetMetaInfo entries share this index, so the class
            // itself is compared.
            Ref<IMetaInfoClasse> classe;
            if (Supports(info, classe) && classe->GetClasse() == AClasse) return classe;
        }
    // Recurses up to the null parent of the root, creating missing ancestors first. These
    // insertions may rehash the map, so the key is looked up again below.
    Ref<IMetaInfoClasse> parent = GetMetaInfoClasse(AClasse->Parent);
    Ref<IMetaInfoClasse> classe(Creer<TMetaInfoClasse>(cle, AClasse, std::move(parent)));
    FAssocStringInterface[cle].push_back(classe);
    return classe;
}

Ref<IMetaInfo> TListeMetaInfo::GetMetaInfoParNom(const String& ANom) {
    // A lookup adds nothing: names read from a peer must not grow the registry.
    const auto it = FAssocStringInterface.find(plateforme::MajusculesAscii(ANom));
    return it != FAssocStringInterface.end() && it->second.size() == 1 ? it->second.front()
                                                                       : nullptr;
}

// --- TSingletonMetaInfo -----------------------------------------------------------------

namespace {
TListeMetaInfo* gListe = nullptr;
plateforme::TSectionCritique* gSection = nullptr;
// A static mutex, since gSection does not exist until Liste has run.
std::mutex gCreation;

TListeMetaInfo* Liste() {
    std::lock_guard<std::mutex> verrou(gCreation);
    if (gListe == nullptr) {
        gListe = Creer<TListeMetaInfo>();
        gSection = new plateforme::TSectionCritique();
        TClasseFinalisable::RecenserFinalisation(&TSingletonMetaInfo::ClasseFinalisable,
                                                 cfFinalisationPrecoce);
    }
    return gListe;
}
} // namespace

void TSingletonMetaInfo::Finaliser() {
    std::lock_guard<std::mutex> verrou(gCreation);
    delete gSection;
    gSection = nullptr;
    FreeAndNil(gListe);
}

Ref<IMetaInfo> TSingletonMetaInfo::GetMetaInfo(const TGUID& AGuid, const String& ANom,
                                               std::initializer_list<String> AAutresNoms) {
    return Liste()->GetMetaInfo(AGuid, ANom, AAutresNoms);
}

Ref<IMetaInfoClasse> TSingletonMetaInfo::GetMetaInfoClasse(TClass AClasse) {
    return Liste()->GetMetaInfoClasse(AClasse);
}

Ref<IMetaInfo> TSingletonMetaInfo::GetMetaInfoParNom(const String& ANom) {
    return Liste()->GetMetaInfoParNom(ANom);
}

void TSingletonMetaInfo::EntrerSectionCritique() {
    // Creates gSection if this is the first use; the returned list is not needed.
    Liste();
    gSection->Entrer();
}

void TSingletonMetaInfo::SortirSectionCritique() {
    // Needs an earlier EntrerSectionCritique: nothing here creates gSection.
    gSection->Sortir();
}

// --- TDictionnaireObjetParClasse --------------------------------------------------------

TDictionnaireObjetParClasse::TDictionnaireObjetParClasse(bool AGetPermissif)
    : FGetPermissif(AGetPermissif) {}

TDictionnaireObjetParClasse::~TDictionnaireObjetParClasse() {
    Vider();
}

void TDictionnaireObjetParClasse::EnregistrerObjet(TClass AClasse, TObject* AObjet,
                                                   bool ATenirObjet) {
    // A duplicate throws before the class joins the owned list, so the refused object is not freed
    // here.
    if (!FDictionnaire.emplace(AClasse, AObjet).second) throw EListError(RS_DoublonsNonAutorises);
    if (ATenirObjet) FLiberationListeClass.push_back(AClasse);
}

bool TDictionnaireObjetParClasse::TryGet_(TClass AClasse, TObject*& AObjet) const {
    const auto it = FDictionnaire.find(AClasse);
    // A class registered with a null object still counts as found: true with a null output.
    AObjet = it == FDictionnaire.end() ? nullptr : it->second;
    return it != FDictionnaire.end();
}

TObject* TDictionnaireObjetParClasse::Get_(TClass AClasse, bool AGetPermissif) const {
    TObject* objet = nullptr;
    // Throws only if the class is absent and neither the argument nor the constructor's setting is
    // permissive.
    if (!TryGet_(AClasse, objet) && !AGetPermissif && !FGetPermissif)
        throw Exception(
            Format(RS_ClasseIntrouvable_S, {AClasse ? AClasse->ClassName() : String()}));
    return objet;
}

void TDictionnaireObjetParClasse::Vider() {
    while (!FLiberationListeClass.empty()) {
        const TClass classe = FLiberationListeClass.back();
        TObject* objet = FDictionnaire[classe];
        // The entry leaves both containers before Free, so an object whose destructor reaches this
        // dictionary no longer finds this entry, nor does a nested Vider.
        FDictionnaire.erase(classe);
        FLiberationListeClass.pop_back();
        if (objet) objet->Free();
    }
    // What remains was registered without ownership and is dropped, not freed.
    FDictionnaire.clear();
}
