/*
 * Gives the provider factories their common behaviour: they keep their entity, protocol and window
 * factory, and answer an empty Ref when asked for a provider. The blank variant goes through the
 * virtual CreerFournisseur, so overriding that one method changes both. The five concrete
 * factories have their constructors in the header and only their KT_DEFINIR_CLASSE entries here.
 */
#include "administration/delegations/InstanciateursFournisseursInformations.h"

#include "administration/delegations/FournisseursFramesDelegation.h"
#include "foundation/declarations/I_ParametresASDelegationAuthentification.h"

KT_DEFINIR_CLASSE(TCustomInstanciateurFournisseurInformationsProtocole, TObjetInterfacable,
                  IInstanciateurFournisseurInformationDelegation)
KT_DEFINIR_CLASSE(TInstanciateurFournisseurInformationsCasHttpVellary,
                  TCustomInstanciateurFournisseurInformationsProtocole)
KT_DEFINIR_CLASSE(TInstanciateurFournisseurInformationsWsFedVelHttp,
                  TCustomInstanciateurFournisseurInformationsProtocole)
KT_DEFINIR_CLASSE(TInstanciateurFournisseurInformationsEduConnect,
                  TCustomInstanciateurFournisseurInformationsProtocole)
KT_DEFINIR_CLASSE(TInstanciateurFournisseurInformationsSamlVelHttp,
                  TCustomInstanciateurFournisseurInformationsProtocole)
KT_DEFINIR_CLASSE(TInstanciateurFournisseurInformationsOidc,
                  TCustomInstanciateurFournisseurInformationsProtocole)

TCustomInstanciateurFournisseurInformationsProtocole::
    TCustomInstanciateurFournisseurInformationsProtocole(
        TEntiteAdministrable* AEntite, TypeDelegationAuthentification AProtocole,
        IFournisseurFrameConfigurationDelegation* AFournisseurFrame)
    : TObjetInterfacable(true), FEntite(AEntite), FProtocole(AProtocole),
      FFournisseurFrame(AFournisseurFrame) {}

// Defined here because the header only forward-declares the window factory's interface, and
// releasing the Ref needs the full type.
TCustomInstanciateurFournisseurInformationsProtocole::
    ~TCustomInstanciateurFournisseurInformationsProtocole() = default;

// Ignores both arguments; callers must test the Ref before using it.
Ref<IFournisseurInformationDelegation>
TCustomInstanciateurFournisseurInformationsProtocole::CreerFournisseur(
    IDelegationAuthentificationAS*, const TypeParametresASDelegation&) {
    return {};
}

Ref<IFournisseurInformationDelegation>
TCustomInstanciateurFournisseurInformationsProtocole::CreerFournisseurVierge(
    IDelegationAuthentificationAS* ADelegationAS) {
    // A null delegation is turned away here, so an override of CreerFournisseur is not reached
    // with one by this route.
    if (!ADelegationAS) return {};
    return CreerFournisseur(ADelegationAS, TypeParametresASDelegation{});
}
