/*
 * Finds an object's IKtForm through its class's interface entry, without a cast that needs the
 * form's type.
 */
#include "CommunProduits/Affichage/base/I_KtForm.h"

namespace I_KtForm {

IKtForm* KtFormDe(TObject* AObjet) {
    if (!AObjet) return nullptr;
    const TEntreeInterface* entree = AObjet->ClassType()->ChercherEntreeInterface(IKtForm::IID);
    return entree ? static_cast<IKtForm*>(entree->Convertir(AObjet)) : nullptr;
}

} // namespace I_KtForm
