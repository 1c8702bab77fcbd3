/*
 * Resolves component interface queries: IInterface yields the component itself, other identifiers
 * go through its class's interface entries, and no match gives null with E_NOINTERFACE.
 */
#include "platform/vcl/InterfacesComposants.h"

HRESULT TInterfacesComposant::QueryInterface(const TGUID& AIID, void** AObj) {
    *AObj = AIID == IInterface::IID
                ? static_cast<IInterface*>(this)
                : plateforme::InterfaceDeclaree(dynamic_cast<TObject*>(this), AIID);
    return *AObj != nullptr ? S_OK : E_NOINTERFACE;
}

namespace plateforme {

void* InterfaceDeclaree(TObject* AObjet, const TGUID& AIID) {
    // Null also arrives here when QueryInterface's dynamic_cast finds no TObject.
    if (AObjet == nullptr) return nullptr;
    const TEntreeInterface* entree = AObjet->ClassType()->ChercherEntreeInterface(AIID);
    return entree != nullptr ? entree->Convertir(AObjet) : nullptr;
}

} // namespace plateforme
