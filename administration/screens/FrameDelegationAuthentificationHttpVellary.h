#pragma once
// The HTTP server's delegation screen: its lines are the espaces of the published site (no
// login modes), one check box gives CAS to every espace, the common page keeps a delegation
// only while every espace has that one, and the certificate is neither shown nor changed.
// With the instantiator the server's tab "Déléguer l'authentification" makes it with.

#include "administration/screens/FrameAS_DelegationAuthentification.h"
#include "administration/screens/MoteurAffichageAS.h"

#include <array>
#include <vector>

class TGestionASPublicationDataServeurHttp;

namespace FrameDelegationAuthentificationHttpVellary {

// The espaces of the grid, in display order; 0 is the common page.
inline constexpr std::array<TypeOrdinalEspace, 9> KEspaces{0, 16, 1, 13, 2, 25, 3, 4, 5};

// The common-page rule, on the lines about to be sent: the common page (the last line of
// espace 0) goes to "Aucune" unless every line has one and the same protocol.
void AjusterPageCommune(std::vector<TypeAffDelegationParEspace>& ALignes);

} // namespace FrameDelegationAuthentificationHttpVellary

class TFrameDelegationAuthentificationVelHttp : public TFrameASDelegationAuthentification {
    KT_CLASSE(TFrameDelegationAuthentificationVelHttp, TFrameASDelegationAuthentification)
public:
    // AGestionnaire, when given, stands for the entity's delegation manager (tests).
    TFrameDelegationAuthentificationVelHttp(TComponent* AOwner, TEntiteAdministrable* AEntite,
                                            IAttente* AAttente, IMonsieurFiche* AMonsieurFiche,
                                            IGestionCacheImages* ACacheImages,
                                            IGestionDelegationsEcran* AGestionnaire = nullptr);

    // The entity's publication manager; not owned, null without one.
    TGestionASPublicationDataServeurHttp* Publication = nullptr;

    // The entered public address of the last publication data, else the computed one.
    String GetUrlPublique() override;
    void AjusterAffectations() override;
    void InitialiserLibelles() override;
    String GetTitreColonneLignes() override;
    String GetNomModeDeLogin(TypeModeDeLogin AMode) override;
    // The espace's caption; empty for an espace the server does not name.
    String GetNomEspace(TypeOrdinalEspace AEspace) override;

protected:
    void InitialiserFrame() override;
};

// "DELEGUERAUTHENTIFICATION": the delegated authentication.
class TInstanciateurFrameASDelegationAuthentificationVelHttp : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurFrameASDelegationAuthentificationVelHttp, TInstanciateurFrameAS)
public:
    TInstanciateurFrameASDelegationAuthentificationVelHttp(TEntiteAdministrable* AEntite,
                                                           IAttente* AAttente,
                                                           IMonsieurFiche* AMonsieurFiche,
                                                           IGestionCacheImages* ACacheImages);
    ~TInstanciateurFrameASDelegationAuthentificationVelHttp() override;

    TControl* CreerFrame(TComponent* AOwner) override;

    Ref<IAttente> Attente;
    Ref<IMonsieurFiche> MonsieurFiche;
    Ref<IGestionCacheImages> GestionCacheImages;
};
