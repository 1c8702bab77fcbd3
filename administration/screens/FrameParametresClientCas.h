#pragma once
// The editing window of a CAS delegation: its name, the school workspace's model it follows
// (a preset of the server), the CAS server's addresses (one root, or distinct login and
// validation addresses) with the full links they give, the service address, the direct
// login, and the users' identification through a dialog. The window edits a copy of the
// provider's record; reading the controls starts from it, so that the fields not shown travel
// unchanged. A derived class sets the captions and how the identification dialog is reached.

#include "administration/delegations/Type_ParametresDelegations.h"
#include "administration/screens/FrameParametresClientDelegation.h"
#include "foundation/declarations/Type_ModeleConfigENT.h"

class IFournisseurInformationCas;
class TKtComboBox;
class TKtGroupBox;

namespace FrameParametresClientCas {
extern const TChaineRessource RS_NomDelegation;         // "Nom de la délégation :"
extern const TChaineRessource RS_Parametres;            // "Paramètres"
extern const TChaineRessource RS_PasDeReponseCas;       // "Uniquement lorsque le serveur CAS..."
extern const TChaineRessource RS_ConfigurationManuelle; // "Configuration manuelle"
extern const TChaineRessource RS_CAS_OU;                // "ou"
// "Le choix d'une nouvelle configuration va supprimer les paramètres renseignés. ..."
extern const TChaineRessource RS_MessageConfimationChangementModele_S;
// "Elle doit impérativement : \r\n - commencer par ... - se terminer par %s"
extern const TChaineRessource RS_UrlCommencerEtTerminerPar_S;
inline constexpr const Char* KLoginParDefaut = u"/login";
inline constexpr const Char* KValidationParDefaut = u"/samlValidate";

// The address edits that are checked when the focus leaves them.
enum TypeSaisieUrlCas : uint8_t { suServeurCas, suLoginCas, suValidationCas };

// The check of an address edit's text: whether it is accepted, the text to put in place of
// an empty one (empty: none), and the message on refusal.
struct TypeVerificationUrlCas {
    bool Acceptee = false;
    String Remplacement;
    String Message;
};
TypeVerificationUrlCas VerifierUrlCas(TypeSaisieUrlCas ASaisie, const String& ATexte);
} // namespace FrameParametresClientCas

class TFrameParametresClientCas : public TFrameParametresClientDelegation {
    KT_CLASSE(TFrameParametresClientCas, TFrameParametresClientDelegation)
public:
    ~TFrameParametresClientCas() override;

    void Initialiser(const String& ATitre, const Ref<ICertificat>& ACertificat,
                     const String& AUrlPublique) override;

    // --- the window's own controls ---
    TKtSkinPanel* PanelEntete = nullptr;
    TKtButton* btnParametresIdentification = nullptr;
    TKtSkinPanel* pnlSelectModel = nullptr;
    TKtSkinPanel* pnlSelection = nullptr;
    TKtLabel* LabelSelectModel = nullptr;
    TKtComboBox* cbModelesENT = nullptr;
    TKtFlatBoutonImage* btnMettreAJourModeles = nullptr;
    TKtLabel* LabelDescription = nullptr;
    TKtLabel* LabelDoubleAuthentification = nullptr;
    TKtLabel* LabelDocumentation = nullptr;
    TKtGroupBox* grpURLCas = nullptr;
    TKtSkinPanel* pnlAlertParametresPersonalise = nullptr;
    TKtLabel* LabelAlertParametres = nullptr;
    TKtButton* btnAppliquerModele = nullptr;
    TKtSkinPanel* pnlRadioConfig = nullptr;
    TKtRadioButton* rbConfigStd = nullptr;
    TKtRadioButton* rbConfigPerso = nullptr;
    TKtEdit* EditUrlServeurCas = nullptr;
    TKtSkinPanel* GridConfigStd = nullptr;
    TKtLabel* LabelUrlAuthServeurCas = nullptr;
    TKtEdit* EditUrlAuthServeurCas = nullptr;
    TKtLabel* LabelUrlValidServeurCas = nullptr;
    TKtEdit* EditUrlValidServeurCas = nullptr;
    TKtSkinPanel* GridConfigPerso = nullptr;
    TKtLabel* LabelUrlLoginCas = nullptr;
    TKtEdit* EditUrlLoginCas = nullptr;
    TKtLabel* LabelUrlLoginCasComplet = nullptr;
    TKtEdit* EditUrlLoginCasComplet = nullptr;
    TKtLabel* LabelUrlValidationCas = nullptr;
    TKtEdit* EditUrlValidationCas = nullptr;
    TKtLabel* LabelUrlValidationCasComplet = nullptr;
    TKtEdit* EditUrlValidationCasComplet = nullptr;
    // Shown while an address in use goes over plain http.
    TKtLabel* LabelAvertissementHttp = nullptr;
    TKtSkinPanel* pnlUrlPublique = nullptr;
    TKtSkinPanel* pnlUrlDirect = nullptr;
    TKtSkinPanel* pnlAutre = nullptr;
    TKtCheckBox* chkDebug = nullptr;

    // --- the controls' events ---
    void cbModelesENTChange(TObject* Sender);
    void btnAppliquerModeleClick(TObject* Sender);
    void btnMettreAJourModelesClick(TObject* Sender);
    void LabelDocumentationClick(TObject* Sender);
    void rbConfigClick(TObject* Sender);
    // Leaving an address edit: the check, then the change handler or the message.
    void EditUrlServeurCasExit(TObject* Sender);
    void EditUrlLoginCasExit(TObject* Sender);
    void EditUrlValidationCasExit(TObject* Sender);
    // Clicks in the direct-login block, each accepted address, each switch of configuration;
    // inert while the window loads.
    void SurModificationParametre(TObject* Sender);

    // The record as last loaded.
    const TypeParametresCas& Parametres() const { return FParametres; }
    // What the controls hold, over the record as last loaded (corrected).
    TypeParametresCas ParametresControles();
    const TypeInfosModelesConfiguration& InfosModeles() const { return FModeles; }
    const String& AdresseDocumentation() const { return FAdresseDocumentation; }
    IFournisseurInformationCas* FournisseurCas() const { return FFournisseurCas.Get(); }

protected:
    TFrameParametresClientCas(IMonsieurFiche* AMonsieurFiche,
                              IFournisseurInformationCas* AFournisseur, bool AModeServeurHttp);

    // The "Paramètres" button: the provider's identification dialog.
    virtual void AfficherParametresIdentification();
    virtual void AfficherAideLoginDirect();
    virtual bool AvecAideLoginDirect() = 0;
    virtual void InitialiserLibelles() = 0;
    // With a first-connection mode; after a model is applied or the settings change.
    virtual void SurModePremiereConnexion(TypeModePremiereConnexion AMode);
    // The service address and the direct-login address shown.
    virtual void AfficherUrlServiceCas();

    enum TypeFinChargement : uint8_t { fcLiensComplets, fcModification };
    // Loads a record into the controls, without their events; the certificate stays the one
    // the window was given.
    void ChargerParametres(const TypeParametresCas& AParametres, TypeFinChargement AFin);

    TypeParametresCommunsDelegation LireParametres() override;
    void EcrireParametres(const TypeParametresCommunsDelegation& AParametres) override;
    void AjusterDisposition() override;
    std::vector<TWinControl*> PanneauxAjustables() override;
    void DoCreate() override;

private:
    void RemplirModeles();
    void AfficherModele(uint32_t AIdModele);
    void AfficherLiensComplets(const TypeParamAuthCas& AParametres, const String& AUrlDeService);
    void AfficherAvertissementHttp(const TypeParamAuthCas& AParametres);
    void AppliquerModele(uint32_t AIdModele);
    void SelectionnerModele(uint32_t AIdModele);
    uint32_t ModeleChoisi();
    void QuitterSaisieUrl(TKtEdit* AEdit, FrameParametresClientCas::TypeSaisieUrlCas ASaisie);

    Ref<IFournisseurInformationCas> FFournisseurCas;
    TypeParametresCas FParametres;
    TypeInfosModelesConfiguration FModeles;
    String FAdresseDocumentation;
    bool FCharge = false;
};
