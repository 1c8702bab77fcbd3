/*
 * Builds the controls that both protocols share, and runs the check of the metadata address from
 * the moment its edit is left to the display of the answer. The protocol picks the texts and
 * component names when the form is built; the record, the subscription and the request itself go
 * through virtual methods of the derived window. Leaving the edit classifies the text, then draws
 * a new call identifier, subscribes and asks for the check. An answer counts only while its
 * identifier is the awaited one. FServeurContacte holds the outcome, and AfficherEtatContact must
 * follow each change of it, since that is what enables validation and resizes the form.
 */
#include "administration/screens/FrameParametresClientMetadata.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtDialogueSystemeFichiers.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtGaugeInfinie.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/servers/EntiteAdministrable.h"
#include "administration/servers/GestionServeurAdministreSignale.h"
#include "application/I_MessageSimple.h"
#include "http/client/Type_UrlDecomposee.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/DialoguesFichiers.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFrameParametresClientMetadata, TFrameParametresClientDelegation)

namespace FrameParametresClientMetadata {
KT_CHAINE_RESSOURCE(RS_ParametresIdentification, u"Paramètres d'identification des utilisateurs");
KT_CHAINE_RESSOURCE(RS_UrlAuthentification, u"URL d'authentification :");
KT_CHAINE_RESSOURCE(RS_NomDelegation, u"Nom de la délégation :");
KT_CHAINE_RESSOURCE(RS_TelechargementImpossible,
                    u"Le téléchargement de la configuration n'est possible que si vous avez "
                    u"choisi cette délégation pour au moins un mode de connexion.");
KT_CHAINE_RESSOURCE(RS_UrlMetadataMalFormee,
                    u"Elle doit impérativement commencer par \"https://\" suivi du nom du "
                    u"serveur");
KT_CHAINE_RESSOURCE(RS_UrlMetadataNonChiffree,
                    u"L'URL saisie commence par \"http://\" : la configuration du fournisseur "
                    u"d'identité sera lue sans chiffrement et pourra être modifiée en "
                    u"chemin.\r\n\r\nSouhaitez-vous continuer?");
} // namespace FrameParametresClientMetadata

namespace {

using namespace FrameParametresClientMetadata;
using plateforme::EnfantFiche;

KT_CHAINE_RESSOURCE(RS_HintIdentificationSaml,
                    u"Il est nécessaire de rapprocher les informations fournies par le serveur "
                    u"Saml (Claims ou revendications) des informations connues dans la base de "
                    u"données (identifiant unique) pour pouvoir identifier l'utilisateur "
                    u"connecté.");
KT_CHAINE_RESSOURCE(RS_HintIdentificationWsFed,
                    u"Il est nécessaire de rapprocher les informations fournies par le serveur "
                    u"Ws-Federation (Claims ou revendications) des informations connues dans la "
                    u"base de données (identifiant unique, nom, ...) pour pouvoir identifier "
                    u"l'utilisateur connecté.");
KT_CHAINE_RESSOURCE(RS_TitreUrlServeurSaml, u"Url du serveur Saml");
KT_CHAINE_RESSOURCE(RS_TitreUrlServeurWsFed, u"Url du serveur Ws-Federation");
// The placeholder %0:s receives the application's name in DoCreate, so both protocols' texts must
// keep exactly that one argument.
KT_CHAINE_RESSOURCE(RS_UrlPubliqueSaml, u"URL de %0:s pour le serveur Saml :");
KT_CHAINE_RESSOURCE(RS_UrlPubliqueWsFed, u"URL de %0:s pour le serveur Ws-Federation :");
KT_CHAINE_RESSOURCE(RS_ErreurContactSaml, u"Impossible de contacter le serveur Saml");
KT_CHAINE_RESSOURCE(RS_ErreurContactWsFed, u"Impossible de contacter le serveur Ws-Federation");
KT_CHAINE_RESSOURCE(RS_TelechargerSaml,
                    u"Téléchargez la configuration pour la communiquer au serveur Saml.");
KT_CHAINE_RESSOURCE(RS_TelechargerWsFed,
                    u"Téléchargez la configuration pour la communiquer au serveur Ws-Federation.");
KT_CHAINE_RESSOURCE(RS_PasDeReponseSaml, u"Uniquement lorsque le serveur Saml ne répond pas");
KT_CHAINE_RESSOURCE(RS_PasDeReponseWsFed,
                    u"Uniquement lorsque le serveur Ws-Federation ne répond pas");
KT_CHAINE_RESSOURCE(RS_Telecharger, u"Télécharger");

// The message facade's answer Yes.
constexpr int32_t KReponseOui = 6;
constexpr int32_t KHauteurLigne = 24;
constexpr int32_t KHauteurSaisie = 22;

// The texts that differ between the two protocols. The members are references, so an entry may
// only name resources that outlive the table, as the namespace-level ones above do.
struct TextesProtocole {
    const Char* Suffixe;
    const TChaineRessource& Hint;
    const TChaineRessource& TitreUrlServeur;
    const TChaineRessource& UrlPublique;
    const TChaineRessource& ErreurContact;
    const TChaineRessource& Telecharger;
    const TChaineRessource& PasDeReponse;
};

// Whatever is not daSAML gets the WS-Federation texts. The tables are static, so the returned
// reference stays valid after the call.
const TextesProtocole& Textes(TypeDelegationAuthentification AProtocole) {
    static const TextesProtocole saml{u"Saml",
                                      RS_HintIdentificationSaml,
                                      RS_TitreUrlServeurSaml,
                                      RS_UrlPubliqueSaml,
                                      RS_ErreurContactSaml,
                                      RS_TelechargerSaml,
                                      RS_PasDeReponseSaml};
    static const TextesProtocole wsfed{u"WsFed",
                                       RS_HintIdentificationWsFed,
                                       RS_TitreUrlServeurWsFed,
                                       RS_UrlPubliqueWsFed,
                                       RS_ErreurContactWsFed,
                                       RS_TelechargerWsFed,
                                       RS_PasDeReponseWsFed};
    return AProtocole == daSAML ? saml : wsfed;
}

// Builds a component name that carries the protocol: "pnlUrlServeur" with the suffix "Saml" gives
// "pnlUrlServeurSaml". The C++ member keeps the name without suffix.
String Nom(const Char* ARacine, const Char* ASuffixe) {
    return String(ARacine) + ASuffixe;
}

// The form: the header, the metadata address with its state, the service address, the
// download, the direct login; the buttons come from the shared frame.
void RessourceFrameParametresClientMetadata(TFrameParametresClientMetadata& F) {
    // The protocol has to be known before the form is built: it decides the component names below
    // and which help button member is filled.
    const TextesProtocole& t = Textes(F.Protocole());
    F.SetClientWidth(600);

    F.PanelEntete = EnfantFiche<TKtSkinPanel>(F, &F, u"PanelEntete", alTop);
    F.CreerSaisieNomDelegation(F.PanelEntete);
    F.btnParametresIdentification =
        EnfantFiche<TKtButton>(F, F.PanelEntete, u"btnParametresIdentification", alTop);
    F.btnParametresIdentification->SetHeight(26);
    F.btnParametresIdentification->SetAlignWithMargins(true);
    F.btnParametresIdentification->Margins()->SetBounds(0, 4, 0, 4);
    // Lists the header's two top-aligned children in their order from top to bottom; a control
    // added to the header has to be listed here as well.
    TControl* const entete[] = {F.PanelNomDelegation, F.btnParametresIdentification};
    OrdonnerControlesAlignes(entete);

    const String suffixe = t.Suffixe;
    F.pnlUrlServeur =
        EnfantFiche<TKtSkinPanel>(F, &F, Nom(u"pnlUrlServeur", t.Suffixe).c_str(), alTop);
    F.pnlTitreUrlServeur = EnfantFiche<TKtSkinPanel>(
        F, F.pnlUrlServeur, Nom(u"pnlTitreUrlServeur", t.Suffixe).c_str(), alTop);
    F.pnlTitreUrlServeur->SetHeight(KHauteurLigne);
    // A reference to the pointer, not a copy: the assignment below fills the member of the current
    // protocol, and the other protocol's help button is left untouched here.
    TKtFlatBoutonImage*& aide =
        F.Protocole() == daSAML ? F.BtnAideUrlServeurSaml : F.BtnAideUrlServeurWsFed;
    aide = EnfantFiche<TKtFlatBoutonImage>(F, F.pnlTitreUrlServeur,
                                           Nom(u"BtnAideUrlServeur", t.Suffixe).c_str(), alRight);
    // As wide as the title line is high, which makes the button a square of 24 by 24.
    aide->SetWidth(KHauteurLigne);
    F.lblTitreUrlServeur = EnfantFiche<TKtLabel>(
        F, F.pnlTitreUrlServeur, Nom(u"lblTitreUrlServeur", t.Suffixe).c_str(), alClient);
    F.lblTitreUrlServeur->SetLayout(tlCenter);
    F.EditUrlServeur =
        EnfantFiche<TKtEdit>(F, F.pnlUrlServeur, Nom(u"EditUrlServeur", t.Suffixe).c_str(), alTop);
    F.EditUrlServeur->SetHeight(KHauteurSaisie);
    F.lblErreurContactServeur =
        EnfantFiche<TKtLabel>(F, F.pnlUrlServeur, u"lblErreurContactServeur", alTop);
    F.lblErreurContactServeur->SetAlignWithMargins(true);
    F.lblErreurContactServeur->Margins()->SetBounds(0, 4, 0, 2);
    F.gaugeContactServeur =
        EnfantFiche<TKtGaugeInfinie>(F, F.pnlUrlServeur, u"gaugeContactServeur", alTop);
    F.gaugeContactServeur->SetHeight(F.gaugeContactServeur->HauteurPreferee());
    // Animated whenever it shows, also when the form shows after the check began; a form
    // not shown runs no animation.
    F.gaugeContactServeur->SetStartAuto(true);
    F.gaugeContactServeur->SetAlignWithMargins(true);
    F.gaugeContactServeur->Margins()->SetBounds(0, 4, 0, 2);
    F.pnlUrlLogin = EnfantFiche<TKtSkinPanel>(F, F.pnlUrlServeur, u"pnlUrlLogin", alTop);
    F.lblUrlLogin = EnfantFiche<TKtLabel>(F, F.pnlUrlLogin, u"lblUrlLogin", alTop);
    F.lblUrlLogin->SetAlignWithMargins(true);
    F.lblUrlLogin->Margins()->SetBounds(0, 4, 0, 2);
    F.edtUrlLogin = EnfantFiche<TKtEdit>(F, F.pnlUrlLogin, u"edtUrlLogin", alTop);
    F.edtUrlLogin->SetHeight(KHauteurSaisie);
    TControl* const login[] = {F.lblUrlLogin, F.edtUrlLogin};
    OrdonnerControlesAlignes(login);
    // The error label, the gauge and the login panel take their place here once and for all; later
    // only their visibility changes, according to the contact state.
    TControl* const serveur[] = {F.pnlTitreUrlServeur, F.EditUrlServeur, F.lblErreurContactServeur,
                                 F.gaugeContactServeur, F.pnlUrlLogin};
    OrdonnerControlesAlignes(serveur);

    F.CreerSaisieUrlService(&F);

    F.pnlTelechargerMetadata = EnfantFiche<TKtSkinPanel>(F, &F, u"pnlTelechargerMetadata", alTop);
    // Twice the line height, 48, because the label beside the button wraps its sentence.
    F.pnlTelechargerMetadata->SetHeight(2 * KHauteurLigne);
    F.BtnAideTelechargerMetadata = EnfantFiche<TKtFlatBoutonImage>(
        F, F.pnlTelechargerMetadata, u"BtnAideTelechargerMetadata", alRight);
    F.BtnAideTelechargerMetadata->SetWidth(KHauteurLigne);
    F.BtnTelechargerMetadata = EnfantFiche<TKtFlatBoutonImage>(F, F.pnlTelechargerMetadata,
                                                               u"BtnTelechargerMetadata", alRight);
    F.BtnTelechargerMetadata->SetWidth(100);
    F.BtnTelechargerMetadata->SetAlignWithMargins(true);
    F.BtnTelechargerMetadata->Margins()->SetBounds(4, 4, 4, 4);
    F.lblTelechargerMetadata =
        EnfantFiche<TKtLabel>(F, F.pnlTelechargerMetadata, u"lblTelechargerMetadata", alClient);
    F.lblTelechargerMetadata->SetLayout(tlCenter);
    F.lblTelechargerMetadata->SetWordWrap(true);

    F.pnlUrlDirect = EnfantFiche<TKtSkinPanel>(F, &F, u"pnlUrlDirect", alTop);
    F.CreerBlocLoginDirect(F.pnlUrlDirect, u"EditLoginDirect");

    TControl* const ordre[] = {F.PanelEntete, F.pnlUrlServeur, F.PanelUrlService,
                               F.pnlTelechargerMetadata, F.pnlUrlDirect};
    OrdonnerControlesAlignes(ordre);
    // Measured last, when the name entry and the button already have their heights and margins.
    F.PanelEntete->SetHeight(CalculerTailleContenu(F.PanelEntete, true).cy);
}

} // namespace

KT_RESSOURCE_FICHE(TFrameParametresClientMetadata, RessourceFrameParametresClientMetadata)

namespace FrameParametresClientMetadata {

// Classifies the text without side effects, so that the caller can refuse it before touching the
// check in progress. The order matters: empty text is a valid choice and must be recognised before
// the parser would have to judge it.
TypeControleUrlMetadata ControlerUrlMetadata(const String& AUrl) {
    if (AUrl.empty()) return TypeControleUrlMetadata::Vide;
    TypeUrlDecomposee u;
    if (!u.TrySetUrlComplete(AUrl) || u.NomServeur.empty()) return TypeControleUrlMetadata::Refusee;
    const String schema = plateforme::MajusculesAscii(u.Protocole);
    // Only the two schemes the server reads, written in full.
    const String debut = plateforme::MajusculesAscii(AUrl.substr(0, schema.size() + 3));
    if (debut != schema + u"://") return TypeControleUrlMetadata::Refusee;
    if (schema == u"HTTPS") return TypeControleUrlMetadata::Acceptee;
    if (schema == u"HTTP") return TypeControleUrlMetadata::NonChiffree;
    return TypeControleUrlMetadata::Refusee;
}

// Cuts the path at its slashes, adds three segments and joins it again, leaving the other parts of
// the parsed address as they were. The path "adfs/" becomes
// "adfs/FederationMetadata/2007-06/FederationMetadata.xml". An address that cannot be parsed or
// put together again gives an empty string.
String UrlMetadataSousChemin(const String& AUrlDeService) {
    TypeUrlDecomposee u;
    if (!u.TrySetUrlComplete(AUrlDeService)) return String();
    std::vector<String> morceaux;
    size_t debut = 0;
    const String& chemin = u.ParamUrl;
    // Runs once more than there are slashes, so even an empty path yields one piece, an empty one.
    while (true) {
        const size_t barre = chemin.find(u'/', debut);
        morceaux.push_back(
            chemin.substr(debut, barre == String::npos ? String::npos : barre - debut));
        if (barre == String::npos) break;
        debut = barre + 1;
    }
    // Drops the empty piece left by a final slash or by an empty path; without this the joined
    // path would hold a double slash or begin with one. Only one piece is dropped, and an empty
    // first piece followed by others stays, which keeps a leading slash.
    if (!morceaux.empty() && morceaux.back().empty()) morceaux.pop_back();
    for (const Char* m : {u"FederationMetadata", u"2007-06", u"FederationMetadata.xml"})
        morceaux.push_back(m);
    String r;
    for (size_t i = 0; i < morceaux.size(); ++i) {
        if (i) r += u'/';
        r += morceaux[i];
    }
    // The new path is stored only now because chemin refers to this same field and the loop above
    // was still reading it.
    u.ParamUrl = r;
    String complete;
    return u.TryGetUrlComplete(complete) ? complete : String();
}

} // namespace FrameParametresClientMetadata

TFrameParametresClientMetadata::TFrameParametresClientMetadata(
    TypeDelegationAuthentification AProtocole, TEntiteAdministrable* AServeur,
    IMonsieurFiche* AMonsieurFiche, IFournisseurInformationDelegation* AFournisseur,
    bool AModeServeurHttp, const TypeTableauContexteAide& AFichesAide)
    : TFrameParametresClientDelegation(AProtocole, AFournisseur, AMonsieurFiche, AModeServeurHttp,
                                       AFichesAide),
      FServeur(AServeur) {
    // Without a server no application name is set here. DoCreate reads the name for the caption of
    // the service address. The server is kept as a plain pointer and is not owned.
    if (AServeur)
        SetNomApplication(FrameParametresClientDelegation::NomAffichageApplication(
            AServeur->InformationApplication()));
}

// Only the gauge is stopped here. Desabonner is pure in this class and the derived part is already
// destroyed, so each protocol's window has to unsubscribe in its own destructor.
TFrameParametresClientMetadata::~TFrameParametresClientMetadata() {
    ArreterAttente();
}

void TFrameParametresClientMetadata::ArreterAttente() {
    if (gaugeContactServeur) gaugeContactServeur->Arreter();
}

// The cast gives null both for a null server and for one of another kind, so callers need a single
// test before they subscribe or unsubscribe.
TGestionnaireInvocateursMultiplesCS* TFrameParametresClientMetadata::Notifieur() const {
    auto* signale = dynamic_cast<TGestionServeurAdministreSignale*>(FServeur);
    return signale ? signale->GetNotifieurMessagesServeur() : nullptr;
}

void TFrameParametresClientMetadata::DoCreate() {
    const TextesProtocole& t = Textes(Protocole());
    LabelNomDelegation->SetCaption(RS_NomDelegation);
    btnParametresIdentification->SetCaption(RS_ParametresIdentification);
    btnParametresIdentification->SetHint(t.Hint);
    btnParametresIdentification->SetShowHint(true);
    // The handler calls a virtual method, so the click opens the dialog of the protocol's own
    // window.
    btnParametresIdentification->OnClick = [this](TObject*) { ParametrerIdentification(); };
    lblTitreUrlServeur->SetCaption(t.TitreUrlServeur);
    lblErreurContactServeur->SetCaption(t.ErreurContact);
    lblErreurContactServeur->Font()->SetColor(clRed);
    lblUrlLogin->SetCaption(RS_UrlAuthentification);
    edtUrlLogin->SetReadOnly(true);
    LabelUrlService->SetCaption(Format(t.UrlPublique, {NomApplication()}));
    lblTelechargerMetadata->SetCaption(t.Telecharger);
    BtnTelechargerMetadata->SetCaption(RS_Telecharger);
    BtnTelechargerMetadata->SetSansImage();
    BtnTelechargerMetadata->OnClick = [this](TObject*) { TelechargerMetadata(); };
    rbPasDeReponse->SetCaption(t.PasDeReponse);
    // The check starts when the focus leaves the edit, not at each keystroke, so a half-typed
    // address is not sent while the user is still typing.
    EditUrlServeur->OnExit = [this](TObject*) { QuitterUrlMetadata(); };
    // The HTTP server publishes its metadata itself: nothing to download.
    if (ModeServeurHttp()) pnlTelechargerMetadata->SetVisible(false);
    // The base comes last and so finds the captions set and the download panel already hidden in
    // the HTTP server's mode.
    TFrameParametresClientDelegation::DoCreate();
}

// The controls are filled before the state is shown, because showing the state also measures the
// panels and fits the form to them.
void TFrameParametresClientMetadata::Initialiser(const String& ATitre,
                                                 const Ref<ICertificat>& ACertificat,
                                                 const String& AUrlPublique) {
    TFrameParametresClientDelegation::Initialiser(ATitre, ACertificat, AUrlPublique);
    ChargerMetadata();
    AfficherEtatContact();
}

// Overwrites both edits with the values the derived window holds. A caller that runs after the
// user has typed must first copy the typed values into the record, or they are lost.
void TFrameParametresClientMetadata::ChargerMetadata() {
    EditUrlServeur->SetText(UrlMetadataEnregistree());
    edtUrlLogin->SetText(UrlLoginAffichee());
    ChargerSpecifique();
}

// The two early returns, for a refused text and for a declined warning, come before anything is
// changed: a check already running stays awaited and the state shown remains. The text is not
// compared with the former one, so leaving the edit unchanged starts a new check.
void TFrameParametresClientMetadata::QuitterUrlMetadata() {
    const String texte = EditUrlServeur->Text();
    switch (ControlerUrlMetadata(texte)) {
    case TypeControleUrlMetadata::Refusee:
        I_MessageSimple::MessageInformation(RS_UrlMetadataMalFormee,
                                            FrameParametresClientDelegation::RS_UrlSaisieInvalide);
        return;
    case TypeControleUrlMetadata::NonChiffree:
        if (I_MessageSimple::MessageConfirmation(RS_UrlMetadataNonChiffree, String()) !=
            KReponseOui)
            return;
        break;
    default:
        break;
    }
    // The former subscriber goes before the new identifier is drawn. An answer still on its way
    // for the former check then carries an identifier that no longer matches and is ignored.
    Desabonner();
    FIdAppel = plateforme::NouveauGuid();
    Abonner(FIdAppel);
    // Empty text sends no request. The state becomes scs_Inconnu, which hides the error, the gauge
    // and the login address and disables the OK button.
    if (texte.empty()) {
        FServeurContacte = scs_Inconnu;
        AfficherEtatContact();
        return;
    }
    // The answer may come while the call still waits for its reply: the state is set first.
    FServeurContacte = scs_EnCours;
    AfficherEtatContact();
    VerifierUrlMetadata(FIdAppel, texte);
}

// Accepts at most one answer per check: the identifier is reset to zero, so a second answer with
// the same one returns false. Zero is tested first because it means that nothing is awaited;
// otherwise an answer carrying a zero identifier would match an idle window.
bool TFrameParametresClientMetadata::PrendreReponse(const TGUID& AIdAppel) {
    if (FIdAppel == TGUID{} || AIdAppel != FIdAppel) return false;
    Desabonner();
    FIdAppel = TGUID{};
    return true;
}

// A failure changes only the state. The typed address and the values from the last successful
// check stay, so the user can correct the address and leave the edit again.
void TFrameParametresClientMetadata::SurEchecVerification(const TGUID& AIdAppel,
                                                          TypeStatutContactServeur AEtat) {
    if (!PrendreReponse(AIdAppel)) return;
    FServeurContacte = AEtat;
    AfficherEtatContact();
}

// Derives the whole display from FServeurContacte. scs_Contacte shows the login address and
// enables the buttons, scs_EnCours shows the gauge, scs_Erreur shows the red label; in scs_Inconnu
// none of the three is visible.
void TFrameParametresClientMetadata::AfficherEtatContact() {
    const bool contacte = FServeurContacte == scs_Contacte;
    const bool enCours = FServeurContacte == scs_EnCours;
    lblErreurContactServeur->SetVisible(FServeurContacte == scs_Erreur);
    // It animates while it shows (started and stopped by its showing).
    gaugeContactServeur->SetVisible(enCours);
    pnlUrlLogin->SetVisible(contacte);
    // These controls, the OK button among them, are usable in the contacted state alone, so the
    // window cannot be validated with OK while a check runs or after it failed. The null test
    // skips a control that was not created.
    for (TControl* c : std::initializer_list<TControl*>{
             btnParametresIdentification, pnlTelechargerMetadata, lblTelechargerMetadata,
             BtnTelechargerMetadata, BtnAideTelechargerMetadata, BtnOK})
        if (c) c->SetEnabled(contacte);
    // The inner login panel gets its height before the form is fitted, because pnlUrlServeur,
    // which contains it, is among the panels to adjust.
    pnlUrlLogin->SetHeight(CalculerTailleContenu(pnlUrlLogin, true).cy);
    AjusterDisposition();
}

std::vector<TWinControl*> TFrameParametresClientMetadata::PanneauxAjustables() {
    // The name's panel first: the header holds it.
    std::vector<TWinControl*> r = TFrameParametresClientDelegation::PanneauxAjustables();
    r.push_back(PanelEntete);
    r.push_back(pnlUrlServeur);
    r.push_back(pnlUrlDirect);
    return r;
}

// Nothing is written unless there is a text and the user has chosen a file. An empty text ends
// with a message before the file dialog opens.
void TFrameParametresClientMetadata::TelechargerMetadata() {
    const String texte = FederationMetadata();
    if (texte.empty()) {
        I_MessageSimple::MessageSansTitre(RS_TelechargementImpossible);
        return;
    }
    String nom;
    // nom is filled by the dialog and is used only when the dialog returns true; cancelling leaves
    // quietly.
    if (!TKtDialogueFichiers::ChoisirFichierPourSauvegarde(
            nom, u"|*.xml", u"xml", String(), String(), String(),
            TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofEnableSizing}, this))
        return;
    // The text is loaded as an XML document before the file is touched, and what is saved is the
    // document's own output rather than the text received.
    const Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->ChargerXml(texte);
    const std::string octets = plateforme::EnUtf8(document->Xml());
    // The length is counted in UTF-8 bytes, not characters: an "é" counts for two.
    plateforme::EcrireFichierAtomique(nom, reinterpret_cast<const uint8_t*>(octets.data()),
                                      octets.size());
}
