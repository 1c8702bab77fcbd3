/*
 * Builds a modal form that takes a certificate file and its password, reads the certificate with
 * its key, and adds it to a store. The resource function creates the controls and wires the
 * buttons; Executer then prepares the form with its title and store, shows it and frees it. The
 * import button hands the typed path and password to Importer, which loads the bytes, has
 * ContexteDuFichier recognise their format and passes the resulting context to the store. Every
 * refusal along that path is an Exception whose message the button shows, leaving the form open
 * for another try. Copies of the password and of the file's bytes are overwritten along the way.
 */
#include "CommunProduits/Affichage/dialogs/FicheImportCertificat.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtEditPassword.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "application/I_MessageSimple.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/crypto/Certificats.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/DialoguesFichiers.h"
#include "platform/vcl/RessourcesFiches.h"
#include "windows/Certificat.h"

#include <memory>
#include <string>

KT_DEFINIR_CLASSE(TFicheImportCertificat, TKtSkinForm)

KT_CHAINE_RESSOURCE(RS_ImportFichierRefuse_SD,
                    u"Le fichier \"%s\" n'est pas un fichier ordinaire de moins de %d octets.");
KT_CHAINE_RESSOURCE(RS_ImportFichierInvalide_S,
                    u"Le fichier \"%s\" ne contient pas de certificat au format PEM, PKCS#12 ou "
                    u"DER.");
KT_CHAINE_RESSOURCE(RS_ImportMotDePasse_S,
                    u"Le mot de passe ne permet pas d'ouvrir le fichier \"%s\".");
// Raised when opening the file as PKCS#12 ends with NTE_BAD_KEYSET; a certificate alone in PEM or
// DER form does not lead here.
KT_CHAINE_RESSOURCE(RS_ImportSansClePrivee_S,
                    u"Le fichier \"%s\" ne contient pas de certificat avec sa clé privée.");
// Raised for PEM text only: a private key block is there, but it could not be attached to the
// certificate.
KT_CHAINE_RESSOURCE(RS_ImportClePriveeIllisible_S,
                    u"La clé privée du fichier \"%s\" ne peut pas être lue ou ne correspond pas "
                    u"au certificat.");
KT_CHAINE_RESSOURCE(RS_ImportAucunFichier, u"Veuillez choisir le fichier à importer.");
KT_CHAINE_RESSOURCE(RS_ImportReussi_S, u"Le certificat \"%s\" a été importé.");

namespace {

KT_CHAINE_RESSOURCE(RS_Explication,
                    u"Choisissez le fichier du certificat à importer : un fichier PEM, avec ou "
                    u"sans sa clé privée, ou un fichier PKCS#12 (.p12, .pfx) protégé par son mot "
                    u"de passe.");
KT_CHAINE_RESSOURCE(RS_Fichier, u"Fichier :");
KT_CHAINE_RESSOURCE(RS_Parcourir, u"Parcourir...");
KT_CHAINE_RESSOURCE(RS_MotDePasse, u"Mot de passe :");
KT_CHAINE_RESSOURCE(RS_Importer, u"Importer");
KT_CHAINE_RESSOURCE(RS_Annuler, u"Annuler");
// Pairs of a description and its patterns, separated by bars. The first pair is the one selected
// when the dialog opens.
KT_CHAINE_RESSOURCE(RS_Filtre, u"Certificats (*.pem;*.crt;*.cer;*.p12;*.pfx)|*.pem;*.crt;*.cer;"
                               u"*.p12;*.pfx|Tous les fichiers (*.*)|*.*");

// Shared by both label columns, so that the two edits start at the same left edge.
constexpr int32_t kLargeurLibelles = 100;

// A copy of the password in the library's form, wiped when it goes.
class TMotDePasseUtf8 {
public:
    explicit TMotDePasseUtf8(const String& AClair) : FTexte(plateforme::EnUtf8(AClair)) {}
    // Writes through a volatile pointer, since the compiler could otherwise drop stores into
    // memory about to be released. As a destructor it also runs when an exception leaves the
    // scope.
    ~TMotDePasseUtf8() {
        volatile char* p = FTexte.data();
        for (size_t i = 0; i < FTexte.size(); ++i)
            p[i] = 0;
    }
    // Copying is refused, which also rules out moving: the password then has one holder here, and
    // one place to wipe.
    TMotDePasseUtf8(const TMotDePasseUtf8&) = delete;
    TMotDePasseUtf8& operator=(const TMotDePasseUtf8&) = delete;
    // The reference is good only while this object lives.
    const std::string& Texte() const { return FTexte; }

private:
    std::string FTexte;
};

// Tries the formats in turn: PEM by its text marker, then PKCS#12, then bare DER. Returns a
// context that the caller must release or hand over, never null, and raises an Exception naming
// the file otherwise. The password serves for PKCS#12 only.
plateforme::PCCERT_CONTEXT ContexteDuFichier(const String& AChemin, const std::string& AOctets,
                                             const String& AMotDePasse) {
    using namespace plateforme;
    // The marker is searched anywhere, not just at the start, because PEM files may carry text
    // before their first block. Once it is found, the binary formats are no longer tried.
    if (AOctets.find("-----BEGIN ") != std::string::npos) {
        PCCERT_CONTEXT contexte = ContexteDepuisPem(AOctets);
        if (contexte == nullptr) throw Exception(Format(RS_ImportFichierInvalide_S, {AChemin}));
        // A key that does not come with its certificate would be lost without a word.
        if (AOctets.find("PRIVATE KEY-----") != std::string::npos &&
            !AssocierClePriveePem(contexte, AOctets)) {
            // The context has no owner yet, so it must be released by hand before the throw.
            CertFreeCertificateContext(contexte);
            throw Exception(Format(RS_ImportClePriveeIllisible_S, {AChemin}));
        }
        return contexte;
    }
    // Declared after the PEM branch, so the UTF-8 copy of the password is made only when it is
    // going to be used.
    const TMotDePasseUtf8 motDePasse(AMotDePasse);
    PCCERT_CONTEXT contexte = ContexteDepuisPkcs12(AOctets, motDePasse.Texte());
    if (contexte != nullptr) return contexte;
    // The error code must be read right after the failed opening, before another system call can
    // replace it. A wrong password or a missing key proves the file was PKCS#12, so each gets its
    // own message; any other code falls through to the DER attempt.
    switch (GetLastError()) {
    case ERROR_INVALID_PASSWORD:
        throw Exception(Format(RS_ImportMotDePasse_S, {AChemin}));
    case NTE_BAD_KEYSET:
        throw Exception(Format(RS_ImportSansClePrivee_S, {AChemin}));
    default:
        break;
    }
    // A lone certificate in its binary form.
    contexte = CertCreateCertificateContext(X509_ASN_ENCODING,
                                            reinterpret_cast<const BYTE*>(AOctets.data()),
                                            static_cast<DWORD>(AOctets.size()));
    if (contexte == nullptr) throw Exception(Format(RS_ImportFichierInvalide_S, {AChemin}));
    return contexte;
}

// Goes from the window to its control, then to the form holding it. A null handle, a window that
// is not one of the library's controls, or a control without a form all fall back to the main
// form; the result is null when there is no application object.
TComponent* Proprietaire(HWND AParent) {
    TWinControl* parent = AParent != nullptr ? FindControl(AParent) : nullptr;
    TComponent* proprietaire = parent != nullptr ? GetParentForm(parent) : nullptr;
    if (proprietaire == nullptr && Application != nullptr) proprietaire = Application->MainForm();
    return proprietaire;
}

// A line of the form: its label on the left, its control beside it.
TKtSkinPanel* Ligne(TFicheImportCertificat& AFiche, const Char* ANom, int32_t AHaut,
                    TKtLabel*& ALibelle, const Char* ANomLibelle) {
    // The width is the client width less the padding: 480 - 8 - 8 = 464. The label is stored
    // straight into the form's field through the reference parameter.
    auto* panel = plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, ANom, alTop);
    panel->SetBounds(0, AHaut, 464, 26);
    ALibelle = plateforme::EnfantFiche<TKtLabel>(AFiche, panel, ANomLibelle, alLeft);
    ALibelle->SetAutoSize(false);
    ALibelle->SetWidth(kLargeurLibelles);
    ALibelle->SetLayout(tlCenter);
    return panel;
}

// PanelBoutons must exist before this is called, since it is the parent. ALeft only sets the order
// among the right-aligned buttons; alignment then decides the real position.
TKtButton* BoutonFin(TFicheImportCertificat& AFiche, const Char* ANom, int32_t ALeft) {
    auto* b = plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelBoutons, ANom, alRight);
    b->SetAlignWithMargins(true);
    b->Margins()->SetBounds(6, 2, 0, 0);
    b->SetBounds(ALeft, 2, 75, 22);
    return b;
}

// Its design at 96 dpi.
void RessourceFicheImportCertificat(TFicheImportCertificat& AFiche) {
    OuvrirFiche(AFiche, {.Resizeable = true,
                         .ClientSize = TSize{480, 138},
                         .MinSize = TSize{400, 176},
                         .Padding = TRect{8, 8, 8, 8},
                         .Position = poOwnerFormCenter});
    // Alignment is held back while the controls are created, so that they are placed once, from
    // their final order. The matching EnableAlign at the end must stay paired with this call.
    AFiche.DisableAlign();
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.FormCreate(S); };

    // Top-aligned controls keep the order of their tops.
    AFiche.LabelExplication =
        plateforme::EnfantFiche<TKtLabel>(AFiche, &AFiche, u"LabelExplication", alTop);
    AFiche.LabelExplication->SetTop(0);
    AFiche.LabelExplication->SetWordWrap(true);
    AFiche.LabelExplication->SetAlignWithMargins(true);
    AFiche.LabelExplication->Margins()->SetBounds(0, 0, 0, 8);
    // The tops 0, 40 and 66 give the order of the lines: explanation, file, password. The last
    // follows from the line height, 40 + 26 = 66.
    AFiche.PanelFichier = Ligne(AFiche, u"PanelFichier", 40, AFiche.LabelFichier, u"LabelFichier");
    AFiche.BtnParcourir =
        plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelFichier, u"BtnParcourir", alRight);
    AFiche.BtnParcourir->SetAlignWithMargins(true);
    AFiche.BtnParcourir->Margins()->SetBounds(6, 2, 0, 2);
    AFiche.BtnParcourir->SetWidth(90);
    AFiche.BtnParcourir->OnClick = [&AFiche](TObject* S) { AFiche.BtnParcourirClick(S); };
    AFiche.EditFichier =
        plateforme::EnfantFiche<TKtEdit>(AFiche, AFiche.PanelFichier, u"EditFichier", alClient);
    AFiche.EditFichier->SetAlignWithMargins(true);
    AFiche.EditFichier->Margins()->SetBounds(0, 2, 0, 2);
    AFiche.PanelMotDePasse =
        Ligne(AFiche, u"PanelMotDePasse", 66, AFiche.LabelMotDePasse, u"LabelMotDePasse");
    AFiche.EditMotDePasse = plateforme::EnfantFiche<TKtEditPassword>(AFiche, AFiche.PanelMotDePasse,
                                                                     u"EditMotDePasse", alClient);
    AFiche.EditMotDePasse->SetAlignWithMargins(true);
    // The right margin of 96 is the room taken by the browse button on the line above, 90 wide
    // plus its left margin of 6, so both edits end at the same place.
    AFiche.EditMotDePasse->Margins()->SetBounds(0, 2, 96, 2);

    AFiche.PanelBoutons =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelBoutons", alBottom);
    AFiche.PanelBoutons->SetHeight(26);
    // Right-aligned buttons keep the order of their lefts: "Importer" right-most.
    AFiche.PanelBoutons->DisableAlign();
    AFiche.BtnAnnuler = BoutonFin(AFiche, u"BtnAnnuler", 300);
    AFiche.BtnAnnuler->SetCancel(true);
    AFiche.BtnAnnuler->SetModalResult(mrCancel);
    AFiche.BtnImporter = BoutonFin(AFiche, u"BtnImporter", 380);
    // Enter triggers the import, as Escape does the cancel button. This button has no modal result
    // of its own: its handler sets one only after a successful import.
    AFiche.BtnImporter->SetDefault(true);
    AFiche.BtnImporter->OnClick = [&AFiche](TObject* S) { AFiche.BtnImporterClick(S); };
    AFiche.PanelBoutons->EnableAlign();
    AFiche.EnableAlign();
}

} // namespace

KT_RESSOURCE_FICHE(TFicheImportCertificat, RessourceFicheImportCertificat)

namespace FicheImportCertificat {

// AMagasin must not be null: it is used without a check here, Executer having made one. The store
// is reached only on the last line, so a failure in reading or decoding happens before anything is
// added.
Ref<ICertificat> Importer(const String& AChemin, const String& AMotDePasse,
                          const Ref<IMagasinCertificats>& AMagasin) {
    if (AChemin.empty()) throw Exception(RS_ImportAucunFichier);
    const auto refus = [&AChemin] {
        return Exception(Format(RS_ImportFichierRefuse_SD,
                                {AChemin, int32_t(Certificat::KTailleMaxFichierImport)}));
    };
    TBytes octets;
    if (!Certificat::LireFichierImport(AChemin, octets)) throw refus();
    std::string contenu(octets.begin(), octets.end());
    // The bytes may hold a private key, so the first buffer is wiped as soon as the string has its
    // copy.
    OffuscationMemoire::Effacer(octets);
    plateforme::PCCERT_CONTEXT contexte = nullptr;
    try {
        contexte = ContexteDuFichier(AChemin, contenu, AMotDePasse);
    } catch (...) {
        // Overwrites at the same length, so that the characters themselves are replaced instead of
        // the string merely being shortened. The exception then goes on unchanged to the caller.
        contenu.assign(contenu.size(), '\0');
        throw;
    }
    // The file's key is no longer needed in this copy once the context holds it.
    contenu.assign(contenu.size(), '\0');
    // The object owns the context from here. No descriptor: the key stays its owner's alone.
    const Ref<ICertificat> certificat = Certificat::CreerCertificat(contexte, false);
    return AMagasin->Ajouter(certificat, String());
}

// Does nothing without a store. The form is freed here on both paths, normal return and exception,
// so its address must not be kept.
void Executer(HWND AParent, const String& ATitre, const Ref<IMagasinCertificats>& AMagasin) {
    if (!AMagasin) return;
    auto* fiche = Creer<TFicheImportCertificat>(Proprietaire(AParent));
    try {
        fiche->Preparer(ATitre, AMagasin);
        fiche->ShowModal();
    } catch (...) {
        fiche->Free();
        throw;
    }
    fiche->Free();
}

} // namespace FicheImportCertificat

TFicheImportCertificat::TFicheImportCertificat(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

TFicheImportCertificat::~TFicheImportCertificat() = default;

void TFicheImportCertificat::FormCreate(TObject* /*Sender*/) {
    LabelExplication->SetCaption(RS_Explication);
    LabelFichier->SetCaption(RS_Fichier);
    BtnParcourir->SetCaption(RS_Parcourir);
    LabelMotDePasse->SetCaption(RS_MotDePasse);
    BtnImporter->SetCaption(RS_Importer);
    BtnAnnuler->SetCaption(RS_Annuler);
}

// To be called before the form is shown: the import button uses FMagasin, and the browse dialog
// takes its title from this caption.
void TFicheImportCertificat::Preparer(const String& ATitre,
                                      const Ref<IMagasinCertificats>& AMagasin) {
    SetCaption(ATitre);
    FMagasin = AMagasin;
}

void TFicheImportCertificat::BtnParcourirClick(TObject* /*Sender*/) {
    // Although the form is its owner, the dialog is destroyed on leaving this method, so repeated
    // browsing does not pile up dialogs.
    std::unique_ptr<TOpenDialog> dialogue(Creer<TOpenDialog>(this));
    dialogue->Title = Caption();
    dialogue->Filter = RS_Filtre.Texte();
    dialogue->Options.Inclure(ofFileMustExist);
    // A cancelled dialog leaves the path already typed as it was.
    if (!dialogue->Execute()) return;
    EditFichier->SetText(dialogue->FileName());
}

void TFicheImportCertificat::BtnImporterClick(TObject* /*Sender*/) {
    // The text is taken before the edit is cleared, the order being what keeps the password for
    // this attempt.
    String motDePasse = EditMotDePasse->Text();
    // Tried once: typed again for another try.
    EditMotDePasse->EffacerMotDePasse();
    Ref<ICertificat> importe;
    try {
        // Spaces around the path are dropped, so a field holding only spaces counts as empty and
        // gets the message asking for a file.
        importe = FicheImportCertificat::Importer(String(Trim(EditFichier->Text())), motDePasse,
                                                  FMagasin);
    } catch (const Exception& e) {
        OffuscationMemoire::Effacer(motDePasse);
        I_MessageSimple::MessageInformation(e.Message, String());
        // No modal result is set, so the form stays open with its path kept and its password field
        // empty.
        return;
    }
    OffuscationMemoire::Effacer(motDePasse);
    // Set only after success, so Importe() stays null when the form is cancelled.
    FImporte = importe;
    I_MessageSimple::MessageInformation(
        Format(RS_ImportReussi_S, {importe->NomSujet(plateforme::CERT_SIMPLE_NAME_STR)}), String());
    // Ends ShowModal, once the user has read the confirmation.
    SetModalResult(mrOk);
}
