/*
 * Completes the server choice for a data server: it reads and writes the address and port through
 * the connection manager found on the entity, and ties the button to the server's connection
 * action. InitialiserTextes creates that tie and Actualiser then calls Suivre on it, so the texts
 * come before the first refresh. Without a connection manager, edits are dropped and Actualiser
 * does nothing.
 */
#include "administration/screens/FrameAS_ChoixServeurDonnees.h"

#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "administration/screens/BoutonAction.h"
#include "administration/screens/Frame_ConnexionServeurAvecDecouverte.h"
#include "administration/screens/GestionASConnexionServeurSecondaire.h"
#include "administration/screens/I_GestionConnexionServeur.h"
#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/GestionServeurAdministre.h"
#include "platform/vcl/Libelles.h"

KT_DEFINIR_CLASSE(TFrameASChoixServeurDonnees, TFrameASChoixServeur)
KT_DEFINIR_CLASSE(TInstanciateurChoixServeurAS, TInstanciateurFrameAS)

KT_CHAINE_RESSOURCE(RS_ChoixAdresseIpOuNomDeDomaine, u"Adresse IP ou nom de domaine");
KT_CHAINE_RESSOURCE(RS_ChoixPortTcp, u"Port TCP");
KT_CHAINE_RESSOURCE(RS_ChoixRechercheServeurReseau,
                    u"Recherche du serveur sur le réseau de l'établissement");
KT_CHAINE_RESSOURCE(RS_ChoixDuServeur, u"Choix du serveur");
KT_CHAINE_RESSOURCE(RS_ChoixConnexionDirecte, u"Connexion directe au serveur");

TFrameASChoixServeurDonnees::TFrameASChoixServeurDonnees(TComponent* AOwner,
                                                         TEntiteAdministrable* AEntite, int32_t A1,
                                                         int32_t A2, int32_t A3)
    : TFrameASChoixServeur(AOwner, AEntite, A1, A2, A3, true, String(), String()) {
    // FGestionConnexion stays null when there is no entity or when it has no such object; the
    // methods that use it test for that.
    if (AEntite)
        if (auto* c = AEntite->GetObjet<TGestionASConnexionServeurSecondaire>())
            FGestionConnexion = Ref<IGestionConnexionServeur>(c);
}

// Defined here, where TLiaisonBoutonAction is a complete type: the header only declares it, and
// the unique_ptr must be able to delete it.
TFrameASChoixServeurDonnees::~TFrameASChoixServeurDonnees() = default;

void TFrameASChoixServeurDonnees::InitialiserTextes() {
    Connexion()->LabelAdresseIP->SetCaption(RS_ChoixAdresseIpOuNomDeDomaine);
    Connexion()->LabelPortTCP->SetCaption(RS_ChoixPortTcp);
    Connexion()->LabelRechercheUDP->SetCaption(RS_ChoixRechercheServeurReseau);
    PanelTitreChoixServeur->SetCaption(RS_ChoixDuServeur);
    LabelAccesDirect->SetCaption(RS_ChoixConnexionDirecte);
    // This method can run twice, from CreerFrame and again after the skin, so the tie is created
    // once and only bound anew.
    if (!FLiaison) FLiaison = std::make_unique<TLiaisonBoutonAction>(BtnDeconnecter);
    auto* serveur = dynamic_cast<TGestionServeurAdministre*>(Entite());
    FLiaison->Lier(serveur ? serveur->ActionConnexion() : nullptr);
}

void TFrameASChoixServeurDonnees::SurChangementAdresse(const String& AAdresse) {
    if (FGestionConnexion) FGestionConnexion->SetAdresseIp(AAdresse);
}

void TFrameASChoixServeurDonnees::SurChangementPort(uint16_t APort) {
    if (FGestionConnexion) FGestionConnexion->SetPortTcp(APort);
}

void TFrameASChoixServeurDonnees::Actualiser() {
    if (!FGestionConnexion) return;
    auto* serveur = dynamic_cast<TGestionServeurAdministre*>(Entite());
    // With no server manager the state falls back to 0, so the last argument of AfficherServeur is
    // false, as for any state but 1.
    const uint8_t etat = serveur ? serveur->GetEtat().EtatConnexionServeurDonnees : 0;
    Connexion()->AfficherServeur(FGestionConnexion->GetAdresseIp(), FGestionConnexion->GetPortTcp(),
                                 etat == 1);
    if (FLiaison) FLiaison->Suivre();
}

TInstanciateurChoixServeurAS::TInstanciateurChoixServeurAS(TEntiteAdministrable* AEntite,
                                                           int32_t A1, int32_t A2, int32_t A3)
    : TInstanciateurFrameAS(AEntite), Valeurs{A1, A2, A3} {}

TControl* TInstanciateurChoixServeurAS::CreerFrame(TComponent* AOwner) {
    auto* frame =
        Creer<TFrameASChoixServeurDonnees>(AOwner, Entite(), Valeurs[0], Valeurs[1], Valeurs[2]);
    // Shown at once: the skin may come later, or never for a frame made outside a window.
    frame->PanelParametreConnexionServeurPostInitSkinData(nullptr);
    return frame;
}
