#pragma once
// The banner above an HTTP server's tabs: the server's state in large letters, the open
// base, a gauge while the server connects to its data server, and the one button that
// matters in that state (the Windows service, the data-server connection, the
// publication). It keeps the console on the tab that suits the state, brings the server's
// actions into the main menu and the history permission into the Configuration menu.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "administration/mainwindow/UtilitairesAffichageDarudEreradu.h"
#include "administration/servers/I_EntiteAdministrable.h"
#include "administration/servers/I_GestionServeurAdministre.h"
#include "administration/servers/TraitementDiffereAbonneEntiteAdministrable.h"
#include "application/ServiceKorvaActualisation.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <memory>

class TAction;
class TActionList;
class TButton;
class TGestionServeurAdministreServeurHttp;
class TKtGaugeInfinie;
class TKtSkinPanel;
class TLabel;
class TLiaisonBoutonAction;

// "%s éteint", "%s déconnecté", "%s connecté", "%s publié", "%s arrêté"
extern const TChaineRessource RS_BandeauEteint_S;
extern const TChaineRessource RS_BandeauDeconnecte_S;
extern const TChaineRessource RS_BandeauConnecte_S;
extern const TChaineRessource RS_BandeauPublie_S;
extern const TChaineRessource RS_BandeauArrete_S;
// "Connexion en cours ...", "Serveur inaccessible"
extern const TChaineRessource RS_BandeauConnexionEnCours;
extern const TChaineRessource RS_BandeauServeurInaccessible;
// "Fichier"
extern const TChaineRessource RS_BandeauMenuFichier;
// "Masquer l'historique au service d'KORVA TESSALINE",
// "Rendre l'historique accessible au service d'KORVA TESSALINE"
extern const TChaineRessource RS_MasquerHistoriqueAuService;
extern const TChaineRessource RS_RendreHistoriqueAccessibleAuService;

inline constexpr const Char* KOngletChoixServeur = u"CHOIXSERVEUR";
inline constexpr const Char* KOngletParametresConnexion = u"PARAMETRESCONNEXION";

class TFrameBandeauServeurHttp : public TKtSkinFrame,
                                 public virtual IActualisable,
                                 public virtual IAbonneGestionServeurAdministre,
                                 public virtual IAbonneAvantDestructionEntiteAdministrable {
    KT_CLASSE(TFrameBandeauServeurHttp, TKtSkinFrame)
public:
    TFrameBandeauServeurHttp(TComponent* AOwner, TKtSkinData* ASkin, TColor ACouleur);
    ~TFrameBandeauServeurHttp() override;

    // Keeps the server, subscribes to its state and to its refresh service (every pass),
    // then MettreAJourBouton; a server with no current display whose state is known gets
    // the display that state asks for.
    void Attacher(TGestionServeurAdministreServeurHttp* AServeur);

    // "Fichier" with the application, Windows-service, connection and publication actions.
    virtual TypeTabInfosMenus GetInfosMenus();
    // The history permission after the other entries of "SecteurConfigurationComplement".
    virtual void CompleterMenuConfiguration(TGestionMenuConfigurationDarudEreradu* AMenu);

    // --- IActualisable
    void Actualiser() override { AfficherEtat(); }
    // --- IAbonneGestionServeurAdministre
    void SurSignalement(IGestionServeurAdministre*) override { MettreAJourBouton(); }
    void SurChangementEtat(IGestionServeurAdministre*) override { AllerVersOnglet(); }
    void SurModificationLibelles(IGestionServeurAdministre*) override {}
    // --- IAbonneAvantDestructionEntiteAdministrable: a server that goes is forgotten.
    void AvantDestruction() override;

    // The button's action by the data-server state, the shield, then the connection read
    // again and AfficherEtat.
    void MettreAJourBouton();
    // The state text, the connecting line and the base's name.
    void AfficherEtat();
    // MettreAJourBouton, then the tab that suits the state (the choice of the data server
    // deferred until no input or other window is in the way).
    void AllerVersOnglet();

    void ActionAutoriserLogADistanceUpdate(TObject* ASender);
    void ActionAutoriserLogADistanceExecute(TObject* ASender);

    TGestionServeurAdministreServeurHttp* Serveur() const { return FServeur; }
    // The action the button runs, and whether it shows the elevation shield.
    TAction* ActionBouton() const;
    bool BoutonAvecBouclier() const { return FBouclier; }

    TKtSkinPanel* PanelEtat = nullptr;
    TLabel* LabelEtat = nullptr;
    TLabel* LabelCnxEnCours = nullptr;
    TKtGaugeInfinie* KtGaugeInfinie = nullptr;
    TButton* BtnAction = nullptr;
    TKtSkinPanel* PanelBase = nullptr;
    TLabel* LabelNomBase = nullptr;
    TKtSkinPanel* PanelBouton = nullptr;
    TActionList* ActionListServeurHttp = nullptr;
    TAction* ActionAutoriserLogADistance = nullptr;

private:
    void PlacerBouton();
    uint8_t EtatServeurDonnees();
    void ChoisirPremierAffichage();

    TGestionServeurAdministreServeurHttp* FServeur = nullptr;
    Ref<IInvocateurMultiple<IAbonneGestionServeurAdministre>> FAbonnes;
    std::unique_ptr<TLiaisonBoutonAction> FLiaison;
    bool FBouclier = false;
};

// Opens a tab of the server once no input is in progress and the other windows are closed;
// dropped when the server goes. Always done once run.
class TTraitementDiffereChangementOngletBandeau
    : public TTraitementDiffereAbonneEntiteAdministrable {
    KT_CLASSE(TTraitementDiffereChangementOngletBandeau,
              TTraitementDiffereAbonneEntiteAdministrable)
public:
    // The windows closed are those over the application's main form.
    TTraitementDiffereChangementOngletBandeau(const String& AIdentifiant,
                                              TEntiteAdministrable* AServeur);
    const String& Identifiant() const { return FIdentifiant; }

protected:
    bool ExecuterSurEntite() override;
    int32_t EtatExecutionSurEntite(bool ATermine) override;

private:
    String FIdentifiant;
};
