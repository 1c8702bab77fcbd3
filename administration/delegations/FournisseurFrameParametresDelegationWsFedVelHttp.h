#pragma once
// The HTTP server's factory of the WS-Federation editing window: the six kinds of user the
// claims dialog maps, with their labels, the server's mode of the window and its one help
// sheet, the identity provider's address.

#include "administration/delegations/FournisseursFramesDelegation.h"
#include "administration/delegations/UtilitaireAuthentification.h"

#include <vector>

class TChaineRessource;

// The WS-Federation window's factory: the administered server and the help sheets' service.
class TFournisseurFrameParametresDelegationWsFed_ : public TFournisseurFrameDelegationAS {
    KT_CLASSE(TFournisseurFrameParametresDelegationWsFed_, TFournisseurFrameDelegationAS)
public:
    TFournisseurFrameParametresDelegationWsFed_(TEntiteAdministrable* AEntite,
                                                IMonsieurFiche* AMonsieurFiche);
    // Not owned.
    TEntiteAdministrable* Entite;
};

class TFournisseurFrameParametresDelegationWsFedVelHttp
    : public TFournisseurFrameParametresDelegationWsFed_ {
    KT_CLASSE(TFournisseurFrameParametresDelegationWsFedVelHttp,
              TFournisseurFrameParametresDelegationWsFed_)
public:
    TFournisseurFrameParametresDelegationWsFedVelHttp(TEntiteAdministrable* AEntite,
                                                      IMonsieurFiche* AMonsieurFiche);

    // The window for a WS-Federation provider, in the server's mode; null for another
    // protocol's provider.
    std::unique_ptr<TKtSkinForm>
    CreerFrameParametres(IFournisseurInformationDelegation* AFournisseur) override;

    // What the window is given, in the claims dialog's order.
    std::vector<TypeProfilUtilisateur> Profils() const;
    std::vector<const TChaineRessource*> LibellesProfils() const;
    TypeTableauContexteAide FichesAide() const;
    static constexpr bool KModeServeurHttp = true;
};
