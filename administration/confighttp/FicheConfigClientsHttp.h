#pragma once
// The modal window « Configuration HTTP »: the proxy kind and its settings, the proxies with
// stored credentials, old TLS versions; every edit goes to the sessions service at once (no
// OK button), and the window shows again each change the service tells it of, its own or
// another writer's. It tests the configuration and proposes better ones.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "http/client/I_ConfigClientsHttp.h"
#include "lists/grid/InfoColonneGrille.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <vector>

class IAttente;
class TFicheConfigClientsHttp;
class TKtButton;
class TKtCheckBox;
class TKtEdit;
class TKtFlowPanel;
class TKtGridPanel;
class TKtLabel;
class TKtPanelTitre;
class TKtRadioButton;
class TKtSkinListe;
class TKtSkinPanel;

extern const TChaineRessource RS_ConfigClientsHttp;         // "Configuration HTTP"
extern const TChaineRessource RS_AucunAuthentifiant;        // free zone of the credentials list
extern const TChaineRessource RS_TestConfigurationCourante; // "Test de la configuration courante"
extern const TChaineRessource RS_AucuneSuggestion;          // no better configuration found

// Posted to itself once shown when the search runs at opening.
constexpr uint32_t WM_RECHERCHE_A_L_OUVERTURE = WM_USER + 100;

// The only column of the credentials list: the proxy of each row.
class TInfoColProxyAvecAuth : public TInfoColonne {
    KT_CLASSE(TInfoColProxyAvecAuth, TInfoColonne)
public:
    explicit TInfoColProxyAvecAuth(TFicheConfigClientsHttp* AFiche = nullptr);

    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect,
                         TListOrmelDrawState AState) override;

    // The row minus the fixed rows; empty outside.
    String GetProxyALaLigne(int32_t ARow) const;
    void SetTabProxiesAvecInfoAuth(const std::vector<String>& AProxies);
    std::vector<String> GetProxiesSelectionnes() const;

private:
    TFicheConfigClientsHttp* FFiche;
    std::vector<String> FTabProxiesAvecInfoAuth;
};

namespace FicheConfigClientsHttp {

// The results dialog offers the search when a test could not reach its address or met a
// proxy asking for credentials.
bool ProposerRecherche(const TypeTabResultatsTestsConfigClientsHttp& AResultats);

} // namespace FicheConfigClientsHttp

class TFicheConfigClientsHttp : public TKtSkinForm,
                                public virtual IAbonneChangementConfigClientsHttp {
    KT_CLASSE(TFicheConfigClientsHttp, TKtSkinForm)
    KT_TABLE_MESSAGES(TFicheConfigClientsHttp)
public:
    TFicheConfigClientsHttp(TComponent* AOwner, IConfigClientsHttp* AConfigHttp, IAttente* AAttente,
                            bool ARechercheALOuverture);
    ~TFicheConfigClientsHttp() override;

    void SurChangementConfig() override;

    // --- as the form lays them out ---
    TKtPanelTitre* ptChoixProxy = nullptr;
    TKtRadioButton* rbConfigSysteme = nullptr;
    TKtGridPanel* gpConfigSysteme = nullptr;
    TKtLabel* lbProxyHttpSysteme = nullptr;
    TKtEdit* edProxyHttpSysteme = nullptr;
    TKtLabel* lbProxyHttpsSysteme = nullptr;
    TKtEdit* edProxyHttpsSysteme = nullptr;
    TKtLabel* lbTabExceptionsProxiesSysteme = nullptr;
    TKtEdit* edTabExceptionsProxiesSysteme = nullptr;
    TKtRadioButton* rbConfigKorva = nullptr;
    TKtGridPanel* gpConfigKorva = nullptr;
    TKtLabel* lbProxyHttpKorva = nullptr;
    TKtEdit* edProxyHttpKorva = nullptr;
    TKtButton* btnProxyHttpKorva = nullptr;
    TKtLabel* lbProxyHttpsKorva = nullptr;
    TKtEdit* edProxyHttpsKorva = nullptr;
    TKtButton* btnProxyHttpsKorva = nullptr;
    TKtLabel* lbTabExceptionsProxiesKorva = nullptr;
    TKtEdit* edTabExceptionsProxiesKorva = nullptr;
    TKtButton* btnTabExceptionsProxiesKorva = nullptr;
    TKtSkinPanel* pnlCopierConfig = nullptr;
    TKtButton* btnCopierConfigKorvaVersConfigSysteme = nullptr;
    TKtRadioButton* rbUrlConfigProxies = nullptr;
    TKtSkinPanel* gpUrlConfigProxies = nullptr;
    TKtEdit* edUrlConfigProxies = nullptr;
    TKtButton* btnUrlConfigProxies = nullptr;
    TKtRadioButton* rbWpad = nullptr;
    TKtPanelTitre* ptAuthentification = nullptr;
    TKtSkinListe* lstProxiesAvecInfoAuth = nullptr;
    TKtPanelTitre* ptAnciennesVersionsTLS = nullptr;
    TKtCheckBox* cbAnciennesVersionsTLS = nullptr;
    TKtFlowPanel* fpBoutons = nullptr;
    TKtButton* btnFermer = nullptr;
    TKtButton* btnTester = nullptr;

    // --- events ---
    void rbConfigSystemeClick(TObject* Sender);
    void rbConfigKorvaClick(TObject* Sender);
    void rbUrlConfigProxiesClick(TObject* Sender);
    void rbWpadClick(TObject* Sender);
    void btnProxyHttpKorvaClick(TObject* Sender);
    void btnProxyHttpsKorvaClick(TObject* Sender);
    void btnTabExceptionsProxiesKorvaClick(TObject* Sender);
    void btnUrlConfigProxiesClick(TObject* Sender);
    void btnCopierConfigKorvaVersConfigSystemeClick(TObject* Sender);
    void cbAnciennesVersionsTLSClick(TObject* Sender);
    void lstProxiesAvecInfoAuthSurSuppression(TObject* Sender);
    String lstProxiesAvecInfoAuthSurAccederInfoFantome(TObject* Sender, int32_t ACol, int32_t ARow);
    void btnFermerClick(TObject* Sender);
    void btnTesterClick(TObject* Sender);

    TInfoColProxyAvecAuth* ColonneProxies() const { return FColonneProxies; }
    TColor CouleurLectureSeule() const { return FCouleurLectureSeule; }
    TColor CouleurEdition() const { return FCouleurEdition; }
    // How many searches for a better configuration ran (tests read it).
    int32_t NombreRecherches() const { return FNombreRecherches; }

protected:
    void DoCreate() override;
    void DoShow() override;

private:
    void PreparerEdit(TKtEdit* AEdit, const String& ATexteIndicatif, bool ALectureSeule);
    void PreparerListe();
    void Afficher();
    void Colorer(TKtEdit* AEdit, bool AGenreChoisi);
    void WMRechercheALOuverture(TMessage& AMessage);
    void RechercherMeilleureConfig(bool AAvertirSiAucune);

    Ref<IConfigClientsHttp> FConfigHttp;
    IAttente* FAttente;
    bool FRechercheALOuverture;
    TColor FCouleurLectureSeule;
    TColor FCouleurEdition;
    String FLibelleConfigSysteme;

    TInfoColProxyAvecAuth* FColonneProxies = nullptr; // the list's
    bool FAbonne = false;
    int32_t FNombreRecherches = 0;
};
