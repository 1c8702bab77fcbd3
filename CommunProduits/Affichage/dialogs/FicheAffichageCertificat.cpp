/*
 * Shows a certificate in a modal sheet of read-only fields and formats its dates and octets as
 * text. Afficher creates the form, has Montrer fill it, runs it and frees it. Montrer takes its
 * texts from Decrire, the one place where the certificate is read for the sheet. The resource
 * function builds the controls, which must exist before FormCreate sets their captions and before
 * Montrer writes the fields.
 */
#include "CommunProduits/Affichage/dialogs/FicheAffichageCertificat.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "foundation/system/KtTickCount.h"
#include "foundation/values/DateFormat.h"
#include "platform/crypto/Certificats.h"
#include "platform/crypto/Cng.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/RessourcesFiches.h"
#include "windows/Certificat.h"

#include <vector>

KT_DEFINIR_CLASSE(TFicheAffichageCertificat, TKtSkinForm)

namespace {

KT_CHAINE_RESSOURCE(RS_Caption, u"Certificat");
KT_CHAINE_RESSOURCE(RS_Sujet, u"Délivré à :");
KT_CHAINE_RESSOURCE(RS_Emetteur, u"Délivré par :");
KT_CHAINE_RESSOURCE(RS_NumeroSerie, u"Numéro de série :");
KT_CHAINE_RESSOURCE(RS_DebutValidite, u"Valide à partir du :");
KT_CHAINE_RESSOURCE(RS_FinValidite, u"Valide jusqu'au :");
KT_CHAINE_RESSOURCE(RS_Empreinte, u"Empreinte SHA-1 :");
KT_CHAINE_RESSOURCE(RS_AvecClePrivee, u"Vous possédez la clé privée de ce certificat.");
KT_CHAINE_RESSOURCE(RS_SansClePrivee, u"Vous ne possédez pas la clé privée de ce certificat.");
KT_CHAINE_RESSOURCE(RS_Fermer, u"Fermer");

constexpr int32_t kLargeurLibelles = 130;
constexpr int32_t kHauteurLigne = 26;

// One line of the sheet: its label on the left, its read-only field beside it.
TKtEdit* Ligne(TFicheAffichageCertificat& AFiche, const Char* ANom, int32_t AHaut,
               TKtLabel*& ALibelle) {
    // One suffix names the three components of a line: Sujet gives PanelSujet, LabelSujet and
    // EditSujet.
    const String nom(ANom);
    auto* panel = plateforme::EnfantFiche<TKtSkinPanel>(AFiche, AFiche.PanelChamps,
                                                        (u"Panel" + nom).c_str(), alTop);
    panel->SetBounds(0, AHaut, 480, kHauteurLigne);
    ALibelle = plateforme::EnfantFiche<TKtLabel>(AFiche, panel, (u"Label" + nom).c_str(), alLeft);
    // Without auto-size the labels share one width whatever their text, which lines the fields up.
    ALibelle->SetAutoSize(false);
    ALibelle->SetWidth(kLargeurLibelles);
    ALibelle->SetLayout(tlCenter);
    auto* edit = plateforme::EnfantFiche<TKtEdit>(AFiche, panel, (u"Edit" + nom).c_str(), alClient);
    // Margins of 2 above and below leave the field 22 of the line's 26 pixels, so that
    // neighbouring fields do not touch.
    edit->SetAlignWithMargins(true);
    edit->Margins()->SetBounds(0, 2, 0, 2);
    edit->SetReadOnly(true);
    return edit;
}

// Its design at 96 dpi.
void RessourceFicheAffichageCertificat(TFicheAffichageCertificat& AFiche) {
    OuvrirFiche(AFiche, {.Resizeable = true,
                         .ClientSize = TSize{520, 232},
                         .MinSize = TSize{400, 270},
                         .Padding = TRect{8, 8, 8, 8},
                         .Position = poOwnerFormCenter});
    // Alignment stays suspended until the controls are in place, so nothing is laid out against a
    // half-built form. Each DisableAlign here needs its EnableAlign, the panels' before the
    // form's.
    AFiche.DisableAlign();
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.FormCreate(S); };
    AFiche.PanelBoutons =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelBoutons", alBottom);
    AFiche.PanelBoutons->SetHeight(24);
    AFiche.PanelChamps =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelChamps", alClient);

    // Top-aligned lines keep the order of their tops.
    AFiche.PanelChamps->DisableAlign();
    AFiche.EditSujet = Ligne(AFiche, u"Sujet", 0, AFiche.LabelSujet);
    AFiche.EditEmetteur = Ligne(AFiche, u"Emetteur", 1 * kHauteurLigne, AFiche.LabelEmetteur);
    AFiche.EditNumeroSerie =
        Ligne(AFiche, u"NumeroSerie", 2 * kHauteurLigne, AFiche.LabelNumeroSerie);
    AFiche.EditDebutValidite =
        Ligne(AFiche, u"DebutValidite", 3 * kHauteurLigne, AFiche.LabelDebutValidite);
    AFiche.EditFinValidite =
        Ligne(AFiche, u"FinValidite", 4 * kHauteurLigne, AFiche.LabelFinValidite);
    AFiche.EditEmpreinte = Ligne(AFiche, u"Empreinte", 5 * kHauteurLigne, AFiche.LabelEmpreinte);
    AFiche.LabelClePrivee =
        plateforme::EnfantFiche<TKtLabel>(AFiche, AFiche.PanelChamps, u"LabelClePrivee", alTop);
    // The six lines above end at 6 * 26 = 156, and this top places the label after them.
    AFiche.LabelClePrivee->SetTop(6 * kHauteurLigne);
    AFiche.LabelClePrivee->SetAlignWithMargins(true);
    AFiche.LabelClePrivee->Margins()->SetBounds(0, 8, 0, 0);
    AFiche.PanelChamps->EnableAlign();

    AFiche.PanelBoutons->DisableAlign();
    AFiche.BtnFermer =
        plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelBoutons, u"BtnFermer", alRight);
    AFiche.BtnFermer->SetBounds(431, 2, 81, 22);
    // Being both the cancel and the default button, it closes the sheet on Escape as on Enter,
    // with the same mrCancel: there is nothing to validate.
    AFiche.BtnFermer->SetCancel(true);
    AFiche.BtnFermer->SetDefault(true);
    AFiche.BtnFermer->SetModalResult(mrCancel);
    AFiche.PanelBoutons->EnableAlign();
    AFiche.EnableAlign();
}

} // namespace

KT_RESSOURCE_FICHE(TFicheAffichageCertificat, RessourceFicheAffichageCertificat)

namespace FicheAffichageCertificat {

// The octets keep the order given: 0x0A then 0xFF gives "0A FF", with no space at either end. A
// size of 0 gives an empty text, without reading AOctets.
String Hexadecimal(const uint8_t* AOctets, size_t ATaille) {
    static constexpr Char kChiffres[] = u"0123456789ABCDEF";
    String texte;
    for (size_t i = 0; i < ATaille; ++i) {
        if (i > 0) texte += u' ';
        texte += kChiffres[AOctets[i] >> 4];
        texte += kChiffres[AOctets[i] & 15];
    }
    return texte;
}

// The format is read from FormatSettings at each call, so a change of settings shows in the next
// text produced.
String DateCourte(int64_t AHeureSysteme) {
    return DateFormat::FormaterDateHeure(FormatSettings.ShortDateFormat,
                                         KtTickCount::HeureSystemeEnDateTime(AHeureSysteme, false),
                                         FormatSettings);
}

String DateHeure(int64_t AHeureSysteme) {
    return DateFormat::FormaterDateHeure(
        FormatSettings.ShortDateFormat + u" " + FormatSettings.LongTimeFormat,
        KtTickCount::HeureSystemeEnDateTime(AHeureSysteme, false), FormatSettings);
}

// The comparison is strict: at the very instant of its end of validity the certificate does not
// count as expired.
bool Expire(const Ref<ICertificat>& ACertificat, int64_t AHeureSysteme) {
    return ACertificat->FinValidite() < AHeureSysteme;
}

// ACertificat must not be empty, as it is dereferenced at once; Afficher checks this before it
// comes here.
TypeDescriptionCertificat Decrire(const Ref<ICertificat>& ACertificat) {
    TypeDescriptionCertificat d;
    // The X.500 form gives the whole distinguished name, with the key of each attribute, and not
    // the common name alone.
    d.Sujet = ACertificat->NomSujet(plateforme::CERT_X500_NAME_STR);
    d.Emetteur = ACertificat->NomEmetteur(plateforme::CERT_X500_NAME_STR);
    // Kept least significant first by the platform: shown the way it is written.
    const plateforme::CRYPT_INTEGER_BLOB* serie =
        plateforme::NumeroSerieDuContexte(ACertificat->Contexte(false));
    // The octets are copied and then reversed, which leaves the platform's own data untouched: 01
    // 02 03 in memory reads "03 02 01" on the sheet.
    const std::vector<uint8_t> octets(serie->pbData, serie->pbData + serie->cbData);
    const std::vector<uint8_t> ordre(octets.rbegin(), octets.rend());
    d.NumeroSerie = Hexadecimal(ordre.data(), ordre.size());
    d.DebutValidite = DateHeure(ACertificat->DebutValidite());
    d.FinValidite = DateHeure(ACertificat->FinValidite());
    // Unlike the serial number, the thumbprint is shown in the order in which it is returned.
    const TBytes empreinte = ACertificat->Empreinte(plateforme::BCRYPT_SHA1_ALG_HANDLE);
    d.EmpreinteSha1 = Hexadecimal(empreinte.data(), empreinte.size());
    d.ClePrivee = ACertificat->PossedeClePrivee();
    return d;
}

void Afficher(const Ref<ICertificat>& ACertificat, HWND AParent) {
    if (!ACertificat) return;
    // The owner is the form holding the control of AParent. A null handle, or a window that
    // belongs to no control, falls back to the main form, and without an Application the owner
    // stays null.
    TWinControl* parent = AParent != nullptr ? FindControl(AParent) : nullptr;
    TComponent* proprietaire = parent != nullptr ? GetParentForm(parent) : nullptr;
    if (proprietaire == nullptr && Application != nullptr) proprietaire = Application->MainForm();
    auto* fiche = Creer<TFicheAffichageCertificat>(proprietaire);
    // Reading the certificate or running the sheet may throw: the form is freed on that path too,
    // and the exception goes on to the caller.
    try {
        fiche->Montrer(ACertificat);
        fiche->ShowModal();
    } catch (...) {
        fiche->Free();
        throw;
    }
    fiche->Free();
}

} // namespace FicheAffichageCertificat

TFicheAffichageCertificat::TFicheAffichageCertificat(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

// Sets the fixed captions only. The private key label waits for Montrer, since its text depends on
// the certificate.
void TFicheAffichageCertificat::FormCreate(TObject* /*Sender*/) {
    SetCaption(RS_Caption);
    LabelSujet->SetCaption(RS_Sujet);
    LabelEmetteur->SetCaption(RS_Emetteur);
    LabelNumeroSerie->SetCaption(RS_NumeroSerie);
    LabelDebutValidite->SetCaption(RS_DebutValidite);
    LabelFinValidite->SetCaption(RS_FinValidite);
    LabelEmpreinte->SetCaption(RS_Empreinte);
    BtnFermer->SetCaption(RS_Fermer);
}

void TFicheAffichageCertificat::Montrer(const Ref<ICertificat>& ACertificat) {
    // The whole description is built before the first field is written, so a failure while reading
    // leaves no half-filled sheet.
    const TypeDescriptionCertificat d = FicheAffichageCertificat::Decrire(ACertificat);
    EditSujet->SetText(d.Sujet);
    EditEmetteur->SetText(d.Emetteur);
    EditNumeroSerie->SetText(d.NumeroSerie);
    EditDebutValidite->SetText(d.DebutValidite);
    EditFinValidite->SetText(d.FinValidite);
    EditEmpreinte->SetText(d.EmpreinteSha1);
    LabelClePrivee->SetCaption(d.ClePrivee ? RS_AvecClePrivee : RS_SansClePrivee);
}
