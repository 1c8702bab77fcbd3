#pragma once
// The automatic-update settings of a program, over any update client: the state of the
// connection to the update service, automatic update on or off, at a fixed hour or as soon
// as possible, at each start, and the buttons that search for an update now or show the
// service's journal. The full view (the group box with its two radio buttons) is chosen at
// creation by holding exactly Shift and Ctrl; the simple view shows one check box.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "foundation/declarations/Type_ParamClientSvcMaj.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <functional>

class IClientSvcMaj;
class TKtButton;
class TKtCheckBox;
class TKtCheckBoxGroupBox;
class TKtLabel;
class TKtPanelEdit;
class TKtRadioButton;
class TKtSkinPanel;

extern const TChaineRessource RS_ActiverMajAutomatique; // "Activer la mise à jour automatique"
extern const TChaineRessource RS_MajHeureFixe;          // "Mettre à jour silencieusement à ..."
extern const TChaineRessource RS_MajDesQuePossible;     // "Mettre à jour silencieusement dès..."
extern const TChaineRessource RS_RechercherMaj;         // "Rechercher les mises à jour ..."
extern const TChaineRessource RS_VoirJournalMaj;        // "Voir le journal du service de ..."
extern const TChaineRessource RS_ServiceMajArrete;   // "Le service de mise à jour est arrêté."
extern const TChaineRessource RS_DemarrerServiceMaj; // "Démarrer le service de mise à jour"
extern const TChaineRessource RS_ConnecteSansInternet_S; // "%s est connecté au service ..."
extern const TChaineRessource RS_Connecte_S;             // "%s est connecté au service de ..."
extern const TChaineRessource RS_NonConnecte_S;          // "%s ne parvient pas à accéder ..."
extern const TChaineRessource RS_MajChaqueDemarrage_S; // "Mettre à jour à chaque démarrage de %s"
extern const TChaineRessource RS_MajChaqueConnexion;   // "Mettre à jour à chaque connexion"
extern const TChaineRessource RS_MajPlusRecente_S;     // "Il existe une mise à jour plus ..."

// The orange of a connection without internet.
inline constexpr uint32_t KCouleurSansInternet = 0x0000A5FF;
// The Windows service of the update service.
inline constexpr const char16_t* KNomServiceMaj = u"MajKorvaTessalineService";

class TFrameConfigMaj : public TKtSkinFrame {
    KT_CLASSE(TFrameConfigMaj, TKtSkinFrame)
public:
    // The state of the update service's system service: -1 when it is not installed, 1 when
    // stopped (nothing here knows of such services: not installed unless a host says).
    using TEtatServiceMaj = std::function<int32_t()>;
    // Starts the update service's system service.
    using TDemarrageServiceMaj = std::function<void()>;
    // The in-place time input over the hour edit: true when validated, with the time of day
    // and its text (the toolkit's time input unless a test replaces it).
    using TSaisieHeure = std::function<bool(TKtPanelEdit* AEdit, double& AHeure, String& ATexte)>;

    explicit TFrameConfigMaj(TComponent* AOwner);
    ~TFrameConfigMaj() override;

    // --- the form's components, in creation order
    TKtLabel* LabelConnecte = nullptr;
    TKtLabel* LabelMeilleureVersion = nullptr;
    TKtLabel* hlAction = nullptr;
    TKtCheckBoxGroupBox* gbMajAutomatique = nullptr;
    TKtRadioButton* rbMajHeureFixe = nullptr;
    TKtRadioButton* rbMajDesQuePossible = nullptr;
    TKtCheckBox* cbMajDemarrage = nullptr;
    TKtSkinPanel* PanelMajHeureFixe = nullptr;
    TKtCheckBox* cbMajHeureFixe = nullptr;
    TKtSkinPanel* PanelBoutons = nullptr;
    TKtButton* btnRechercherMaj = nullptr;
    TKtButton* btnJournal = nullptr;
    TKtCheckBox* cbMajDesQuePossible = nullptr;
    TKtPanelEdit* edHeureMaj = nullptr;

    // Binds the frame to a client and shows everything.
    void Initialiser(IClientSvcMaj* AClient);
    // What the controls show.
    TypeParamClientSvcMaj LireParam();
    void AfficherParam(const TypeParamClientSvcMaj& AParam);
    void MettreAJourEtats();
    void AfficherDerniereVersion();
    void DemarrerServiceMaj();

    // --- handlers
    void SurModifMajAutomatique(TObject* Sender);
    void edHeureMajClick(TObject* Sender);
    void btnRechercherMajClick(TObject* Sender);
    void btnJournalClick(TObject* Sender);

    bool VueComplete() const { return FVueComplete; }
    IClientSvcMaj* Client() const { return FClient.Get(); }

    static TEtatServiceMaj EtatServiceMaj;
    static TDemarrageServiceMaj DemarrageServiceMaj;
    static TSaisieHeure SaisieHeure;

protected:
    void InitialiserFrame() override;
    // Drops the client (a host that is its own low-level client lets it go first).
    void LibererClient();
    void KtSkinFramePostInitSkinData(TObject* Sender);

private:
    void Reinitialiser();
    void Ordonner();

    Ref<IClientSvcMaj> FClient;
    String FNomApplication;
    bool FModeHeureFixe = false;
    bool FModeDerniereVersion = false;
    int32_t FHeureMaj = 0;
    bool FVueComplete = false;
};
