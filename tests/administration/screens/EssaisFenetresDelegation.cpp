/*
 * Prepares the application, icon font, message facade and recorders that the delegation windows'
 * tests run on. The facade is registered under its interface identifier in a dictionary shared by
 * the process, so TearDown has to withdraw it before the next test registers its own.
 */
#include "tests/administration/screens/EssaisFenetresDelegation.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/vcl/Polices.h"

KT_DEFINIR_CLASSE(essais::TFichesAideNotees, TObjetInterfacable, IMonsieurFiche)

namespace essais {

void FenetreDelegationEssai::SetUp() {
    app_ = Creer<TApplication>(nullptr);
    police_ = InstallerPoliceTessFont();
    Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>());
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                        pile.Get());
    boites_ = std::make_unique<TEcouteBoites>();
    fiches_ = Creer<TFichesAideNotees>();
}

void FenetreDelegationEssai::TearDown() {
    // Undone in reverse: the recorder, made once the facade was registered, goes before the facade
    // is withdrawn.
    boites_.reset();
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    if (police_) RemoveFontMemResourceEx(police_);
    FreeAndNil(app_);
}

} // namespace essais
