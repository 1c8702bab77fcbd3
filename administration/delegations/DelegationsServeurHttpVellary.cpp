/*
 * Turns a protocol number into a provider factory that already contains the factory of its editing
 * window. Each known kind creates the window factory as an argument of the provider factory, so
 * the result is complete when it is returned. The arguments are passed on without being checked,
 * and the kind alone decides the branch.
 */
#include "administration/delegations/DelegationsServeurHttpVellary.h"

#include "administration/delegations/FournisseurFrameParametresDelegationWsFedVelHttp.h"
#include "administration/delegations/FournisseursFramesDelegation.h"
#include "administration/delegations/ImplFournisseurFrameConfigOidcVar.h"
#include "administration/delegations/ImplFournisseurInformationsCasHttpVellary.h"
#include "administration/delegations/ImplFournisseurInformationsEduConnect.h"
#include "administration/delegations/ImplFournisseurInformationsOidcVar.h"
#include "administration/delegations/ImplFournisseurInformationsSamlHttpVellary.h"
#include "administration/delegations/ImplFournisseurInformationsWsFedHttpVellary.h"

namespace DelegationsServeurHttpVellary {

Ref<IInstanciateurFournisseurInformationDelegation>
InstanciateurFournisseur(uint8_t AGenre, TEntiteAdministrable* AEntite,
                         IMonsieurFiche* AMonsieurFiche, IInformationApplication* AInformation) {
    using TRef = Ref<IInstanciateurFournisseurInformationDelegation>;
    // The SAML window's only help is the identity provider's address.
    const auto AideSaml = [] {
        // Runs only for kind 4, so the other kinds build no help table.
        TypeTableauContexteAide fiches;
        fiches[CA_UrlServeurIdp] = u"MFicheUrlServeurSaml";
        return fiches;
    };
    switch (AGenre) {
    // The CAS window factory takes just the help-sheet service; the server goes to the provider
    // factory alone.
    case 1:
        return TRef(Creer<TInstanciateurFournisseurInformationsCasHttpVellary>(
            AEntite, Creer<TFournisseurFrameParametresDelegationCasVelHttp>(AMonsieurFiche)));
    case 2:
        return TRef(Creer<TInstanciateurFournisseurInformationsWsFedVelHttp>(
            AEntite,
            Creer<TFournisseurFrameParametresDelegationWsFedVelHttp>(AEntite, AMonsieurFiche)));
    // The window factory needs the server too: when it creates a window, it asks that server for
    // the source of EduConnect notifications.
    case 3:
        return TRef(Creer<TInstanciateurFournisseurInformationsEduConnect>(
            AEntite, Creer<TFournisseurFrameParametresDelegationEduConnect>(AEntite, AMonsieurFiche,
                                                                            AInformation)));
    case 4:
        return TRef(Creer<TInstanciateurFournisseurInformationsSamlVelHttp>(
            AEntite, Creer<TFournisseurFrameParametresDelegationSamlHttp>(AEntite, AMonsieurFiche,
                                                                          AideSaml())));
    // As for CAS, the window factory is not given the server; it receives the application
    // information instead.
    case 5:
        return TRef(Creer<TInstanciateurFournisseurInformationsOidc>(
            AEntite, Creer<TFournisseurFrameConfigOidcVar>(AMonsieurFiche, AInformation)));
    // Kinds 0 and 6, for example, end here with an empty Ref, so the caller must test the result
    // before using it.
    default:
        return TRef();
    }
}

} // namespace DelegationsServeurHttpVellary
