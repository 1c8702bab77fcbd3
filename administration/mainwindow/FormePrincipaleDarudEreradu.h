#pragma once
// The console's main window: the server bar on the left; on the right the active entity, its
// banner and menus, its tabs and the current display's screen frame, or the status text of an
// entity that cannot be reached, or the lock picture while the console is locked. It follows
// the set of servers and the active server through their subscriber interfaces; whatever
// could disturb an input in progress goes through the deferred-treatment queue.

#include "CommunProduits/Application/KtFenetrePrincipaleCommune.h"
#include "administration/mainwindow/UtilitairesAffichageDarudEreradu.h"
#include "administration/servers/I_EntiteAdministrable.h"
#include "administration/servers/I_GestionServeurAdministre.h"
#include "administration/servers/I_GestionServeursAdministres.h"
#include "administration/servers/TraitementDiffereAbonneEntiteAdministrable.h"
#include "administration/windowsadmin/ParamConfigAdminWindows.h"
#include "application/ServiceKorvaActualisation.h"
#include "application/TraitementDiffereApresSortieSaisieEtFermetureFiches.h"
#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class IAttente;
class IGestionServeursAdministres;
class IGestionSkin;
class IGestionTraitementDiffere;
class IInformationApplication;
class IListeServeursAdministresADistance;
class IMonsieurFiche;
class ISessionsClientsHttp;
class IVerrouillageAdministrationAuthentification;
class TAction;
class TActionList;
class TAffichageAS;
class TBarreServeursAdministrables;
class TCollectionAffichage;
class TControl;
class TCustomImageList;
class TGestionMenuConfigurationDarudEreradu;
class TGraphic;
class TImage;
class TKtControleCollectionAffichageAS;
class TKtFlatBoutonImage;
class TKtHTMLViewer;
class TKtLabel;
class TKtPanelTitre;
class TKtScrollBox;
class TKtSkinPanel;
class TKtToolBar;
class TMainMenu;
class TMenuItem;
class TObjetAffichage;
class TPopupMenu;
class TTraitementDiffereActualisationBarre;
class TWICImage;
class TWinControl;
struct TypeServeurAdministreADistance;

extern const TChaineRessource RS_Ouvrir;               // "Ouvrir ..."
extern const TChaineRessource RS_Quitter;              // "Quitter"
extern const TChaineRessource RS_ProblemeInstallation; // "Un problème est survenu ... %s ..."

// The identifier under which one bar refresh waits in the queue.
inline constexpr const Char* KIdTraitementDiffActualisationBarre =
    u"IdTraitementDiffActualisationBarre";
// The Configuration menu's option bit of the console administering its own machine.
inline constexpr uint8_t KOptionMenuConfigurationLocal = 2;

class TFormePrincipaleDarudEreradu : public TKtFenetrePrincipaleCommune,
                                     public virtual IActualisable,
                                     public virtual IAbonneDemandeActionSurEntiteAdministrable,
                                     public virtual IAbonneGestionServeurAdministre,
                                     public virtual IAbonneGestionServeursAdministres {
    KT_CLASSE(TFormePrincipaleDarudEreradu, TKtFenetrePrincipaleCommune)
public:
    // Reads the form's resource, then FormCreate.
    explicit TFormePrincipaleDarudEreradu(TComponent* AOwner);
    ~TFormePrincipaleDarudEreradu() override;

    void AffecterServices(ISessionsClientsHttp* ASessions, IAttente* AAttente,
                          IGestionTraitementDiffere* AGestionTraitementDiffere,
                          IListeServeursAdministresADistance* AListeServeursADistance,
                          IVerrouillageAdministrationAuthentification* AVerrouillage,
                          IGestionServeursAdministres* AGestionServeurs, IGestionSkin* AGestionSkin,
                          IInformationApplication* AInformationApplication,
                          IMonsieurFiche* AMonsieurFiche);
    void AffecterPersonnalisation(
        bool ADistance, const String& ANomImageProduit, const String& ANomImageVerrouillage,
        const String& ALogoEnteteFicheAssistance, bool AStrechImageVerrouillage,
        const String& ANomImageBoutonDemarrer, const String& AIdentifiantMFicheDemarrer,
        const TJeuxCouleurs& AJeuxCouleursAffichage, TColor ACouleurFond,
        bool AOcculterModificationLibelles, IInstanciateurFrameDarudEreradu* AInstanciateurBandeau,
        IInstanciateurFrameDarudEreradu* AInstanciateurBandeauEntiteSupplementaire,
        TypeAffichagesConfigAdminWindows AOptionsAdminConfigSuppl, int32_t AMinHeight,
        int32_t AMinWidth);

    // Every 500 ms at idle time: the navigation collection's changes, redrawn when any.
    void TraitementPeriodique() override;

    // --- IActualisable (every 10 s) and the extra entity's refresh request: the error label,
    // then a refresh of every server's tile.
    void Actualiser() override;
    // A refresh of that server's tile (case ignored), one waiting in the queue at a time.
    void ActualiserServeur(const String& ANomServeur);

    // --- IAbonneDemandeActionSurEntiteAdministrable
    // Makes the server of that name (case ignored) the active one, through the queue.
    void BasculerVers(String AIdentifiant) override;

    // --- IAbonneGestionServeursAdministres
    void SurAjoutServeur(TGestionServeurAdministreSignale* AServeur) override;
    void SurSuppressionServeur(TGestionServeurAdministreSignale* AServeur) override;
    void SurChangementServeurActif(TEntiteAdministrable* AAncienne, TEntiteAdministrable* ANouvelle,
                                   bool AConnecter) override;

    // --- IAbonneGestionServeurAdministre (the active server)
    void SurSignalement(IGestionServeurAdministre*) override {}
    void SurChangementEtat(IGestionServeurAdministre* AServeur) override;
    void SurModificationLibelles(IGestionServeurAdministre* AServeur) override;

    // --- the active entity's area
    // The navigation control, the lock button, the status view and the lock screen follow
    // the active entity's state.
    void ActualiserEtatEntite();
    // The display's screen frame (null: none), or its caption alone, or the status view.
    void AfficherAffichage(TAffichageAS* AAffichage);
    // The lock's new state, applied at once or once the other windows are closed.
    void SurChangementVerrouillage(bool AVerrou);
    void AppliquerEtatVerrouillage(TObject* ASender);
    void AfficherEcranVerrouillage();

    // The connection dialog of a remote server's entry, prefilled, with the ports it may not
    // use; True on OK with the entry changed. Empty until the remote list's screens give it.
    using TSaisieConnexionServeur = std::function<bool(
        TypeServeurAdministreADistance& AServeur, const std::vector<uint16_t>& APortsInterdits)>;
    static TSaisieConnexionServeur& SaisieConnexionServeur();

    // --- read-outs
    TEntiteAdministrable* EntiteActive() const { return FEntiteActive; }
    TGestionMenuConfigurationDarudEreradu* GestionMenuConfiguration() const {
        return FGestionMenuConfiguration;
    }
    TWinControl* FrameBandeau() const { return FFrameBandeau; }
    TControl* FrameEcran() const { return FFrameEcran; }
    // The display whose screen (or caption) the area shows; null with none, in the status
    // view and once the lock freed the screen.
    TAffichageAS* AffichageAffiche() const { return FAffichageAffiche; }
    IFournisseurActionsAssistance* FournisseurAssistance() const { return FAssistance.Get(); }
    const TypeLigneMenus& LigneMenus(uint8_t ALigne) { return FLignesMenus[ALigne]; }
    TKtControleCollectionAffichageAS* ControleNavigation() const { return FControleNavigation; }
    TBarreServeursAdministrables* Barre() const { return FBarre; }
    TServiceKorvaActualisation* ServiceActualisation() const { return FServiceActualisation; }
    uint8_t OptionsMenuConfiguration() const { return FOptionsMenuConfiguration; }
    bool ChangementAffichageEnCours() const { return FChangementAffichageEnCours; }
    TKtSkinPanel* ZoneVerrouillage() const { return FZoneVerrouillage; }
    TGraphic* ImageVerrouillageAjustee() const;
    TKtFlatBoutonImage* BoutonDemarrer() const { return FBoutonDemarrer; }
    TKtFlatBoutonImage* BoutonAssistance() const { return FBoutonAssistance; }
    int32_t PositionImageBouclier() const { return FPositionImageBouclier; }
    // The panel that holds the tool bar on the left and PanelBoutons on the right.
    TKtSkinPanel* PanelBarreOutils() const { return FPanelBarreOutils; }

    // --- the form's events
    void FormCreate(TObject* ASender);
    void FormDestroy(TObject* ASender);
    void FormShow(TObject* ASender);
    void FormCloseQuery(TObject* ASender, bool& ACanClose);
    void AjusterVisibiliteListeServeurs(bool ASuppression);
    // The installation-problem label shows while the set has no server and no extra entity
    // (ASuppression: a server is leaving and still counted).
    void AjusterLabelErreur(bool ASuppression);
    void AppliquerTailleMinimale();
    void ActionAjoutServeurExecute(TObject* ASender);
    void ActionAjoutServeurUpdate(TObject* ASender);
    void CmdQuitterClick(TObject* ASender);
    void CmdOptionsdebugClick(TObject* ASender);
    void CmdOptionsDebugServeurClick(TObject* ASender);
    void ExplorerOptionsdebugServeurClick(TObject* ASender);
    void CmdDeclencherExceptionClick(TObject* ASender);
    void CmdDeclenchementExceptionServeurExecute(TObject* ASender);
    void CmdDeclenchementExceptionServeurUpdate(TObject* ASender);
    void BtnVerrouClick(TObject* ASender);
    void PanelBoutonsMouseDown(TObject* ASender, TMouseButton AButton, TShiftState AShift,
                               int32_t AX, int32_t AY);
    void PanelPilotageServeurPaint(TObject* ASender);
    void ScrollBoxContainerCanResize(TObject* ASender, int32_t& ANewWidth, int32_t& ANewHeight,
                                     bool& AResize);
    void SkinPanelArrondiPostResize(TObject* ASender);
    void KtHtmlViewerHint(TObject* ASender, const String& AIdentifiant, const String& ATitre,
                          String& AHint);
    void KtHtmlViewerBeforeBrowse(TObject* ASender, const String& AUrl, bool& ACancel);
    void TrayIconDblClick(TObject* ASender);

    // --- the controls of the form
    TKtSkinPanel* PanelListeServeurs = nullptr;
    TKtSkinPanel* PanelServeurActif = nullptr;
    TKtSkinPanel* PanelBandeauServeur = nullptr;
    TImage* ImageBandeau = nullptr;
    TKtToolBar* MainToolBar = nullptr;
    TKtPanelTitre* PanelBoutons = nullptr;
    TImage* ImageDrapeau = nullptr;
    TKtFlatBoutonImage* BtnVerrou = nullptr;
    TKtSkinPanel* PanelPilotageServeur = nullptr;
    TKtSkinPanel* PanelBarreNavigation = nullptr;
    TImage* ImageProduit = nullptr;
    TKtScrollBox* ScrollBoxContainer = nullptr;
    TKtSkinPanel* SkinPanelArrondi = nullptr;
    TKtLabel* LabelErreur = nullptr;
    TKtHTMLViewer* KtHtmlViewer = nullptr;
    TMainMenu* MainMenu = nullptr;
    TMenuItem* CmdFichier = nullptr;
    TMenuItem* N3 = nullptr;
    TMenuItem* Ajouterunserveur = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* CmdQuitter = nullptr;
    TMenuItem* CmdConfiguration = nullptr;
    TMenuItem* MenuKorva1 = nullptr;
    TMenuItem* CmdOptionsdebug = nullptr;
    TMenuItem* CmdOptionsDebugServeur = nullptr;
    TMenuItem* ExplorerOptionsdebugServeur = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* CmdDeclencherException = nullptr;
    TMenuItem* CmdDeclencherExceptionServeur = nullptr;
    TActionList* ActionsMainMenu = nullptr;
    TAction* ActionQuitter = nullptr;
    TAction* ActionAjoutServeur = nullptr;
    TAction* CmdDeclenchementExceptionServeur = nullptr;
    TPopupMenu* PopupMenuTrayIcon = nullptr;
    TMenuItem* CmdOuvrir = nullptr;

protected:
    void AvantAffichage() override;
    void RestaurerApplication() override;
    void WndProc(TMessage& AMessage) override;

private:
    void CreerControleNavigation();
    void CreerZoneVerrouillage();
    void ZoneVerrouillagePaint(TObject* ASender);
    void CreerBoutonDemarrer();
    void PreparerBarreOutils();
    void ChargerBouclier();
    void ChargerDrapeau();
    void ChargerImageVerrouillage(const String& ANom);
    void CreerGestionMenuConfiguration(TGestionServeurAdministre* AServeur);
    void AfficherVueEtat();
    void MettreAJourBoutonVerrou();
    void DisposerPanelBoutons();
    void LibererFrameEcran();
    void LibererFrameBandeau();
    void OuvrirAssistance(TObject* ASender);
    void RestaurerDepuisZoneNotification();
    IInstanciateurFrameDarudEreradu* InstanciateurBandeauDe(TEntiteAdministrable* AEntite) const;
    TGestionServeurAdministreSignale* TrouverServeurParNom(const String& ANom) const;
    static TGestionServeurAdministre* ServeurDe(TEntiteAdministrable* AEntite);

    // The services handed by the application.
    Ref<ISessionsClientsHttp> FSessions;
    Ref<IAttente> FAttente;
    Ref<IGestionTraitementDiffere> FGestionTraitementDiffere;
    Ref<IListeServeursAdministresADistance> FListeServeursADistance;
    Ref<IVerrouillageAdministrationAuthentification> FVerrouillage;
    Ref<IGestionServeursAdministres> FGestionServeurs;
    Ref<IGestionSkin> FGestionSkin;
    Ref<IInformationApplication> FInformationApplication;
    Ref<IMonsieurFiche> FMonsieurFiche;
    bool FAbonneVerrouillage = false;
    bool FAbonneGestionServeurs = false;
    bool FAbonneEntiteSupplementaire = false;

    // The personalisation.
    bool FADistance = false;
    TJeuxCouleurs FJeuxCouleursAffichage;
    TColor FCouleurFond = clBtnFace;
    Ref<IInstanciateurFrameDarudEreradu> FInstanciateurBandeau;
    Ref<IInstanciateurFrameDarudEreradu> FInstanciateurBandeauEntiteSupplementaire;
    bool FOcculterModificationLibelles = false;
    String FLogoEnteteFicheAssistance;
    int32_t FMinHeight = 0;
    int32_t FMinWidth = 0;
    String FIdentifiantMFicheDemarrer;
    bool FStrechImageVerrouillage = false;
    uint8_t FOptionsMenuConfiguration = 0;

    // The active entity's area.
    TEntiteAdministrable* FEntiteActive = nullptr;
    TGestionMenuConfigurationDarudEreradu* FGestionMenuConfiguration = nullptr; // owned
    TWinControl* FFrameBandeau = nullptr;                                       // owned
    Ref<IFournisseurActionsAssistance> FAssistance;
    TControl* FFrameEcran = nullptr; // owned
    TAffichageAS* FAffichageAffiche = nullptr;
    int32_t FLargeurFrameEcran = 0;
    int32_t FHauteurFrameEcran = 0;
    bool FChangementAffichageEnCours = false;
    std::map<uint8_t, TypeLigneMenus> FLignesMenus;

    TKtControleCollectionAffichageAS* FControleNavigation = nullptr;
    TBarreServeursAdministrables* FBarre = nullptr;
    TServiceKorvaActualisation* FServiceActualisation = nullptr; // held by FRefActualisation
    Ref<IInterface> FRefActualisation;
    Ref<TTraitementDiffereActualisationBarre> FActualisationBarre; // the one waiting, if any
    TKtSkinPanel* FPanelBarreOutils = nullptr;

    // The lock screen.
    TKtSkinPanel* FZoneVerrouillage = nullptr;
    std::unique_ptr<TGraphic> FImageVerrouillage;
    std::unique_ptr<TWICImage> FImageVerrouillageAjustee;
    TKtFlatBoutonImage* FBoutonDemarrer = nullptr;
    TKtFlatBoutonImage* FBoutonAssistance = nullptr;

    TCustomImageList* FImagesMenu = nullptr; // owned by the form
    int32_t FPositionImageBouclier = -1;
    bool FIconeNotificationVisible = false;
    // Shared with the deferred treatments, which do nothing once the window is gone.
    std::shared_ptr<bool> FVivante = std::make_shared<bool>(true);

    friend class TTraitementDiffereChangementAffichage;
    friend class TTraitementDiffereChangementServeurAdministre;
    friend class TTraitementDifferePassageALEtatEteint;
    friend class TTraitementDiffereApplicationVerrouillage;
};

// Refreshes servers' tiles in the bar. Only one waits in the queue at a time: the requests
// made meanwhile join it, so that each server asked for is refreshed once.
class TTraitementDiffereActualisationBarre : public TTraitementDiffere {
    KT_CLASSE(TTraitementDiffereActualisationBarre, TTraitementDiffere)
public:
    TTraitementDiffereActualisationBarre(TGestionServeurAdministreSignale* AServeur,
                                         TBarreServeursAdministrables* ABarre,
                                         std::shared_ptr<bool> AVivante);
    bool Executer() override;
    // False once it ran: a new request then needs a new treatment.
    bool AjouterServeur(TGestionServeurAdministreSignale* AServeur);
    // The names of the servers to refresh, in request order, each once.
    const std::vector<String>& NomsServeurs() const { return FNomsServeurs; }
    bool Execute() const { return FExecute; }

private:
    TBarreServeursAdministrables* FBarre;
    std::vector<String> FNomsServeurs;
    std::shared_ptr<bool> FVivante;
    bool FExecute = false;
};

// Shows a display that the navigation control chose, once no input or display change is in
// progress.
class TTraitementDiffereChangementAffichage : public TTraitementDiffereAbonneEntiteAdministrable {
    KT_CLASSE(TTraitementDiffereChangementAffichage, TTraitementDiffereAbonneEntiteAdministrable)
public:
    TTraitementDiffereChangementAffichage(TAffichageAS* AAffichage,
                                          TFormePrincipaleDarudEreradu* AFenetre);

protected:
    bool ExecuterSurEntite() override;
    int32_t EtatExecutionSurEntite(bool ATermine) override;

private:
    TAffichageAS* FAffichage;
    TFormePrincipaleDarudEreradu* FFenetre;
    std::shared_ptr<bool> FVivante;
};

// Makes a server the active entity for every subscriber of the set, then queues its unlock.
class TTraitementDiffereChangementServeurAdministre : public TTraitementDiffereServeurDuSet {
    KT_CLASSE(TTraitementDiffereChangementServeurAdministre, TTraitementDiffereServeurDuSet)
public:
    TTraitementDiffereChangementServeurAdministre(TGestionServeurAdministreSignale* AServeur,
                                                  TFormePrincipaleDarudEreradu* AFenetre,
                                                  IGestionServeursAdministres* AGestion);

    bool Executer() override;
    int32_t EtatExecution(bool ATermine) override;

private:
    TFormePrincipaleDarudEreradu* FFenetre;
    std::shared_ptr<bool> FVivante;
};

// A disconnected active server: its state is shown once the input is left and the other
// windows are closed.
class TTraitementDifferePassageALEtatEteint
    : public TTraitementDiffereApresSortieSaisieEtFermetureFiches {
    KT_CLASSE(TTraitementDifferePassageALEtatEteint,
              TTraitementDiffereApresSortieSaisieEtFermetureFiches)
public:
    TTraitementDifferePassageALEtatEteint(TGestionServeurAdministre* AServeur,
                                          TFormePrincipaleDarudEreradu* AFenetre);
    bool Executer() override;

private:
    TGestionServeurAdministre* FEntite; // compared only: the active entity may have changed
    TFormePrincipaleDarudEreradu* FFenetre;
    std::shared_ptr<bool> FVivante;
};

// The lock's new state, applied once the windows it closed are gone and no input is left:
// a modal window told to close is still there until its loop turns.
class TTraitementDiffereApplicationVerrouillage
    : public TTraitementDiffereApresSortieSaisieEtFermetureFiches {
    KT_CLASSE(TTraitementDiffereApplicationVerrouillage,
              TTraitementDiffereApresSortieSaisieEtFermetureFiches)
public:
    explicit TTraitementDiffereApplicationVerrouillage(TFormePrincipaleDarudEreradu* AFenetre);
    bool Executer() override;

private:
    TFormePrincipaleDarudEreradu* FFenetre;
    std::shared_ptr<bool> FVivante;
};
