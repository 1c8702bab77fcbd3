/*
 * Keeps named objects and named interfaces in two separate maps and answers lookups by name,
 * falling back to the parent context. The Get methods rest on the TryGet ones and turn a miss into
 * an exception. Objects are stored as plain pointers, so an entry must be removed before its
 * object is freed; interfaces are stored as counted references.
 */
#include "serialization/formats/ContexteSerialisation.h"

#include "platform/rtl/Exceptions.h"

KT_DEFINIR_CLASSE(TContexteSerialisation, TObjetInterfacable, IContexteSerialisation)

KT_CHAINE_RESSOURCE(RS_ElementIntrouvable, u"Élément introuvable");

TContexteSerialisation::TContexteSerialisation(IContexteSerialisation* AParent)
    : TObjetInterfacable(true), FParent(AParent) {}

TContexteSerialisation::~TContexteSerialisation() = default;

TObject* TContexteSerialisation::GetObjet(const String& ANom) {
    TObject* objet = nullptr;
    if (!TryGetObjet(ANom, objet)) throw Exception(RS_ElementIntrouvable);
    return objet;
}

void TContexteSerialisation::SetObjet(const String& ANom, TObject* AObjet) {
    // Null removes the entry instead of storing it, so a name cleared here lets the parent's entry
    // show through again.
    if (AObjet == nullptr)
        FObjets.erase(ANom);
    else
        FObjets[ANom] = AObjet;
}

Ref<IInterface> TContexteSerialisation::GetInterface(const String& ANom) {
    Ref<IInterface> resultat;
    if (!TryGetInterface(ANom, resultat)) throw Exception(RS_ElementIntrouvable);
    return resultat;
}

void TContexteSerialisation::SetInterface(const String& ANom, IInterface* AInterface) {
    if (AInterface == nullptr) {
        // Moved out first: releasing it may run code that looks at this context.
        auto it = FInterfaces.find(ANom);
        if (it == FInterfaces.end()) return;
        Ref<IInterface> ancienne = std::move(it->second);
        FInterfaces.erase(it);
    } else {
        // After the swap the previous reference sits in nouvelle and is released on leaving the
        // block, when the map already holds the new one.
        Ref<IInterface> nouvelle(AInterface);
        std::swap(FInterfaces[ANom], nouvelle);
    }
}

bool TContexteSerialisation::TryGetObjet(const String& ANom, TObject*& AObjet) {
    auto it = FObjets.find(ANom);
    if (it != FObjets.end()) {
        AObjet = it->second;
        return true;
    }
    if (FParent) return FParent->TryGetObjet(ANom, AObjet);
    AObjet = nullptr;
    return false;
}

bool TContexteSerialisation::TryGetInterface(const String& ANom, Ref<IInterface>& AInterface) {
    auto it = FInterfaces.find(ANom);
    if (it != FInterfaces.end()) {
        AInterface = it->second;
        return true;
    }
    if (FParent) return FParent->TryGetInterface(ANom, AInterface);
    AInterface = nullptr;
    return false;
}
