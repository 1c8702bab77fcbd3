#pragma once
// What every delegation editing window shares, whatever its protocol: the skinned form with
// its validation and cancel buttons, the help buttons bound to help places, the direct-login
// block (check box, two radio buttons, the read-only address of the server's mode), the
// service address with its check at closing against the held certificate, and the layout
// that fits the form's height to what it shows. A protocol's window derives from it, builds
// its own controls (the builders below make the shared ones); the delegation's name goes
// through the information provider here, the protocol's settings through the two hooks.
//
//   class TFrameParametresClientSaml : public TFrameParametresClientDelegation {
//       TypeParametresCommunsDelegation LireParametres() override;   // GetParametres
//       void EcrireParametres(const TypeParametresCommunsDelegation& A) override;
//   };

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/delegations/FrameASParametresDelegation.h"
#include "foundation/declarations/Type_DelegationAuthentification.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <vector>

class ICertificat;
class IFournisseurInformationDelegation;
class IInformationApplication;
class IMonsieurFiche;
class TKtButton;
class TKtCheckBox;
class TKtEdit;
class TKtFlatBoutonImage;
class TKtLabel;
class TKtRadioButton;
class TKtSkinPanel;

namespace FrameParametresClientDelegation {
extern const TChaineRessource RS_Valider;                 // "&Valider"
extern const TChaineRessource RS_Annuler;                 // "&Annuler"
extern const TChaineRessource RS_ToutLeTemps;             // "Tout le temps"
extern const TChaineRessource RS_UrlCommencerParHttp;     // "Elle doit impérativement ..."
extern const TChaineRessource RS_UrlSaisieInvalide;       // "L'URL saisie n'est pas valide"
extern const TChaineRessource RS_CertificatNonUtilisable; // "L'url de service a été modifiée..."

// The direct-login check box's caption of a protocol's window, with the administered
// application's display name: through the server's address in the HTTP server's mode, by the
// client outside it; empty where the protocol's window has none.
String CaptionLoginDirect(TypeDelegationAuthentification AProtocole, bool AModeServeurHttp,
                          const String& ANomApplication);
// The display name of the administered application ("<product>.net" for an HTTP server);
// empty without its information.
String NomAffichageApplication(IInformationApplication* AInformation);
// The service address the closing check lets through without a certificate test: empty,
// or starting with "http:" or "https:" in any case.
bool SchemaUrlServiceAccepte(const String& AUrl);
} // namespace FrameParametresClientDelegation

// The settings every window shows, as its protocol's record holds them.
struct TypeParametresCommunsDelegation {
    bool LoginDirect = false;
    bool DirectToutLeTemps = false;
    bool DirectPasDeReponse = false;
    String UrlDeService;
};

class TFrameParametresClientDelegation : public TKtSkinForm,
                                         public virtual IFrameASParametresDelegation {
    KT_CLASSE(TFrameParametresClientDelegation, TKtSkinForm)
public:
    // Owned by the reference form. AFournisseur: the delegation's information provider;
    // AMonsieurFiche may be null (no help shown); AFichesAide: the help sheet of each help
    // place.
    TFrameParametresClientDelegation(TypeDelegationAuthentification AProtocole,
                                     IFournisseurInformationDelegation* AFournisseur,
                                     IMonsieurFiche* AMonsieurFiche, bool AModeServeurHttp,
                                     const TypeTableauContexteAide& AFichesAide);
    ~TFrameParametresClientDelegation() override;

    // --- IFrameASParametresDelegation ---
    bool CertificatAbandonne() override;
    void Initialiser(const String& ATitre, const Ref<ICertificat>& ACertificat,
                     const String& AUrlPublique) override;
    bool Executer() override;

    // --- the shared controls; each may be missing from a window ---
    TKtSkinPanel* PanelBoutons = nullptr;
    TKtButton* BtnOK = nullptr;
    TKtButton* BtnCancel = nullptr;
    TKtSkinPanel* PanelNomDelegation = nullptr;
    TKtLabel* LabelNomDelegation = nullptr;
    TKtEdit* EditNomDelegation = nullptr;
    // The direct-login block: its controls are aligned at the top of PanelBlocLoginDirect.
    TKtSkinPanel* PanelBlocLoginDirect = nullptr;
    TKtSkinPanel* PanelLoginDirect = nullptr;
    TKtCheckBox* chkLoginDirect = nullptr;
    // EditUrlLoginDirect or EditLoginDirect, as the window names it.
    TKtEdit* EditUrlLoginDirect = nullptr;
    TKtRadioButton* rbToutLeTemps = nullptr;
    TKtRadioButton* rbPasDeReponse = nullptr;
    TKtSkinPanel* PanelUrlService = nullptr;
    TKtLabel* LabelUrlService = nullptr;
    TKtEdit* EditUrlService = nullptr;
    TKtFlatBoutonImage* BtnAideLoginDirect = nullptr;
    TKtFlatBoutonImage* BtnAideUrlServeurSaml = nullptr;
    TKtFlatBoutonImage* BtnAideUrlServeurWsFed = nullptr;
    TKtFlatBoutonImage* BtnAideUrlPublique = nullptr;
    TKtFlatBoutonImage* BtnAideTelechargerMetadata = nullptr;

    // Builders for a window's form description: each makes its controls, aligned at the
    // top of AParent, in the order of the calls.
    void CreerSaisieNomDelegation(TWinControl* AParent);
    // ANomEdit: "EditUrlLoginDirect" or "EditLoginDirect".
    void CreerBlocLoginDirect(TWinControl* AParent, const Char* ANomEdit);
    void CreerSaisieUrlService(TWinControl* AParent);

    // The help sheet of a place; a button bound to a place without one stays hidden.
    const String& FicheAide(TypeContexteAide AContexte) const;
    // Shows the place's help sheet; nothing without a sheet or a help service.
    void AfficherAide(TypeContexteAide AContexte);

    // Enables the radio buttons as the check box says (their states are kept).
    void ActiverOptionsLoginDirect();
    // Stacks the direct-login block, fits the panels to their content and the form's
    // client height to its own.
    virtual void AjusterDisposition();
    // The closing check of an editable service address (the messages, the certificate
    // released or the stored address back); true when the window may close.
    bool VerifierUrlService();
    // What the controls hold now, over the settings read by Initialiser.
    TypeParametresCommunsDelegation ParametresSaisis();

    IFournisseurInformationDelegation* Fournisseur() const { return FFournisseur.Get(); }
    bool ModeServeurHttp() const { return FModeServeurHttp; }
    TypeDelegationAuthentification Protocole() const { return FProtocole; }
    const Ref<ICertificat>& Certificat() const { return FCertificat; }
    const String& UrlPublique() const { return FUrlPublique; }
    // As read by Initialiser.
    const TypeParametresCommunsDelegation& ParametresLus() const { return FParametresLus; }
    // The display name used in the direct-login caption.
    const String& NomApplication() const { return FNomApplication; }
    void SetNomApplication(const String& ANom) { FNomApplication = ANom; }

    // The close query: the service address is checked when the window closes validated.
    bool CloseQuery() override;

protected:
    // The window's settings from its information provider; the window keeps its whole
    // record to write back the fields it does not show.
    virtual TypeParametresCommunsDelegation LireParametres() = 0;
    // Writes the settings (the shared ones given) to the provider, after the name.
    virtual void EcrireParametres(const TypeParametresCommunsDelegation& AParametres) = 0;
    // The address shown, read-only, in the HTTP server's mode: the protocol's rule; the
    // stored address here.
    virtual String UrlServiceCalculee(const String& AUrlDeService);
    // The address the direct login goes through in the HTTP server's mode: the public one.
    virtual String AdresseBaseLoginDirect();
    // Panels, other than the direct-login block, whose height follows their content.
    virtual std::vector<TWinControl*> PanneauxAjustables();
    // Shows other settings (a model applied) as Initialiser shows those it reads: the
    // direct-login block and the service address; they become the stored ones.
    void RechargerParametres(const TypeParametresCommunsDelegation& AParametres);

    void DoCreate() override;

private:
    void PreparerBoutonsAide();
    void AfficherLoginDirect();
    void AfficherUrlService();

    TypeDelegationAuthentification FProtocole;
    Ref<IFournisseurInformationDelegation> FFournisseur;
    Ref<IMonsieurFiche> FMonsieurFiche;
    bool FModeServeurHttp;
    TypeTableauContexteAide FFichesAide;
    Ref<ICertificat> FCertificat;
    String FUrlPublique;
    String FNomApplication;
    TypeParametresCommunsDelegation FParametresLus;
};
