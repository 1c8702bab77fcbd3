/*
 * Edits the port and the two multicast groups of the UDP search in a modal dialog.
 * ParametrerRechercheUDP drives it: it creates the form, fills it with Afficher, shows it, and
 * reads the fields back with Saisie if the user confirmed. Each field is checked as the focus
 * leaves it, and a wrong entry brings a message and takes the focus back. The defaults passed to
 * Afficher are kept in the form for the reset button.
 */
#include "administration/servers/Fiche_ParametrageRechercheUDP.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "application/I_MessageSimple.h"
#include "communication/AdresseIp.h"
#include "communication/AdresseMulticast.h"
#include "communication/UtilitairesReseau.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/RessourcesFiches.h"
#include "platform/vcl/Saisies.h"

KT_DEFINIR_CLASSE(TFicheParametrageRechercheUDP, TKtSkinForm)

namespace {

KT_CHAINE_RESSOURCE(RS_Caption, u"Paramétrage avancé recherche UDP");
KT_CHAINE_RESSOURCE(RS_Port, u"Port :");
KT_CHAINE_RESSOURCE(RS_MulticastIPv4, u"Adresse groupe multicast IP v4 :");
KT_CHAINE_RESSOURCE(RS_MulticastIPv6, u"Adresse groupe multicast IP v6 :");
KT_CHAINE_RESSOURCE(RS_ReInitialiser, u"Réinitialiser");
KT_CHAINE_RESSOURCE(RS_Valider, u"Valider");
KT_CHAINE_RESSOURCE(RS_Annuler, u"Annuler");

// The longest text of an address edit.
constexpr int32_t kLongueurAdresse = 15;

using plateforme::EnfantFiche;

// Its design at 96 dpi.
void RessourceFicheParametrageRechercheUDP(TFicheParametrageRechercheUDP& F) {
    OuvrirFiche(F, {.ClientSize = TSize{430, 146},
                    .DefaultMonitor = dmMainForm,
                    .Position = poMainFormCenter,
                    .PopupMode = pmAuto});
    F.OnCreate = [&F](TObject* S) { F.FormCreate(S); };
    F.LabelPort = EnfantFiche<TLabel>(F, &F, u"LabelPort", 12, 14, 230, 16);
    F.EditPort = EnfantFiche<TEdit>(F, &F, u"EditPort", 246, 10, 80, 22);
    F.LabelAdresseMulticastIPv4 =
        EnfantFiche<TLabel>(F, &F, u"LabelAdresseMulticastIPv4", 12, 42, 230, 16);
    F.EditAdresseMulticastIPv4 =
        EnfantFiche<TEdit>(F, &F, u"EditAdresseMulticastIPv4", 246, 38, 172, 22);
    F.LabelAdresseMulticastIPv6 =
        EnfantFiche<TLabel>(F, &F, u"LabelAdresseMulticastIPv6", 12, 70, 230, 16);
    F.EditAdresseMulticastIPv6 =
        EnfantFiche<TEdit>(F, &F, u"EditAdresseMulticastIPv6", 246, 66, 172, 22);
    F.EditAdresseMulticastIPv4->SetMaxLength(kLongueurAdresse);
    F.EditAdresseMulticastIPv6->SetMaxLength(kLongueurAdresse);
    F.PanelBoutons = EnfantFiche<TKtSkinPanel>(F, &F, u"PanelBoutons", alBottom);
    F.PanelBoutons->SetHeight(44);
    F.BoutonReInitialiser =
        EnfantFiche<TKtButton>(F, F.PanelBoutons, u"BoutonReInitialiser", alLeft);
    F.BoutonValider = EnfantFiche<TKtButton>(F, F.PanelBoutons, u"BoutonValider", alRight);
    F.BoutonAnnuler = EnfantFiche<TKtButton>(F, F.PanelBoutons, u"BoutonAnnuler", alRight);
    for (TKtButton* b : {F.BoutonReInitialiser, F.BoutonValider, F.BoutonAnnuler}) {
        b->SetWidth(96);
        b->SetAlignWithMargins(true);
        b->Margins()->SetTop(10);
        b->Margins()->SetBottom(10);
    }
    // The buttons carry their modal result, so they close the dialog without a click handler.
    // Default ties Valider to Enter and Cancel ties Annuler to Escape.
    F.BoutonValider->SetModalResult(mrOk);
    F.BoutonValider->SetDefault(true);
    F.BoutonAnnuler->SetModalResult(mrCancel);
    F.BoutonAnnuler->SetCancel(true);
    F.BoutonReInitialiser->OnClick = [&F](TObject* S) { F.BoutonReInitialiserClick(S); };
    // While a field is being left, ActiveControl already names the control that receives the
    // focus. The exit methods need it to tell a move to a button from a move to another field.
    F.EditPort->OnExit = [&F](TObject*) { F.SortieEditPort(F.ActiveControl()); };
    F.EditAdresseMulticastIPv4->OnExit = [&F](TObject*) {
        F.SortieEditAdresseMulticastIPv4(F.ActiveControl());
    };
    F.EditAdresseMulticastIPv6->OnExit = [&F](TObject*) {
        F.SortieEditAdresseMulticastIPv6(F.ActiveControl());
    };
}

// The search parameters keep addresses as plain byte vectors, while the address functions take
// TypeAdresseIp. This function and Octets copy the bytes across in each direction, unchanged and
// in the same order.
String TexteAdresse(const std::vector<uint8_t>& AAdresse) {
    return AdresseIp::AdresseIpVersChaine(TypeAdresseIp(AAdresse.begin(), AAdresse.end()),
                                          AdresseIp::FormatIPv6Compresse);
}

std::vector<uint8_t> Octets(const TypeAdresseIp& AAdresse) {
    return std::vector<uint8_t>(AAdresse.begin(), AAdresse.end());
}

// The group's text parsed and checked against its range; the message and the focus back
// when either fails.
void VerifierGroupe(TEdit* AEdit, void (*AVerifier)(const TypeAdresseIp&)) {
    // Parsing and the range check both report failure by exception, so one handler covers both and
    // shows the message of whichever failed. AVerifier is not called when the text does not parse.
    try {
        AVerifier(AdresseIp::ChaineVersAdresseIp(AEdit->Text()));
    } catch (const Exception& E) {
        I_MessageSimple::MessageInformation(E.Message, String());
        AEdit->SetFocus();
    }
}

} // namespace

KT_RESSOURCE_FICHE(TFicheParametrageRechercheUDP, RessourceFicheParametrageRechercheUDP)

TFicheParametrageRechercheUDP::TFicheParametrageRechercheUDP(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

TFicheParametrageRechercheUDP::~TFicheParametrageRechercheUDP() = default;

void TFicheParametrageRechercheUDP::FormCreate(TObject*) {
    SetCaption(RS_Caption);
    LabelPort->SetCaption(RS_Port);
    LabelAdresseMulticastIPv4->SetCaption(RS_MulticastIPv4);
    LabelAdresseMulticastIPv6->SetCaption(RS_MulticastIPv6);
    BoutonReInitialiser->SetCaption(RS_ReInitialiser);
    BoutonValider->SetCaption(RS_Valider);
    BoutonAnnuler->SetCaption(RS_Annuler);
    // From the right edge: Valider, then Annuler.
    TControl* const ordre[] = {BoutonValider, BoutonAnnuler};
    // Both buttons are aligned to the right, so their order has to be set explicitly.
    OrdonnerControlesAlignes(ordre);
}

void TFicheParametrageRechercheUDP::Afficher(const TypeParametresRechercheUDPClient& AParametres,
                                             const TypeParametresRechercheUDPClient& ADefauts) {
    // Kept because the reset button may be pressed at any time while the dialog is open, long
    // after this call.
    FDefauts = ADefauts;
    EditPort->SetText(UtilitairesReseau::PortVersChaine(AParametres.PortUDP));
    EditAdresseMulticastIPv4->SetText(TexteAdresse(AParametres.AdresseMulticastIPv4));
    EditAdresseMulticastIPv6->SetText(TexteAdresse(AParametres.AdresseMulticastIPv6));
}

// Only the texts of the fields change. The caller's parameters stay as they are until the dialog
// is confirmed.
void TFicheParametrageRechercheUDP::BoutonReInitialiserClick(TObject*) {
    EditPort->SetText(UtilitairesReseau::PortVersChaine(FDefauts.PortUDP));
    EditAdresseMulticastIPv4->SetText(TexteAdresse(FDefauts.AdresseMulticastIPv4));
    EditAdresseMulticastIPv6->SetText(TexteAdresse(FDefauts.AdresseMulticastIPv6));
    EditPort->SetFocus();
}

void TFicheParametrageRechercheUDP::SortieEditPort(TWinControl* AVers) {
    // Checking on the way to Annuler would show a message and pull the focus back, so a user with
    // a wrong port could not simply give up.
    if (AVers == BoutonAnnuler || EditPort->Text().empty()) return;
    uint16_t port = 0;
    String message;
    if (UtilitairesReseau::VerifierSaisiePort(EditPort->Text(), true, {}, port, message)) return;
    I_MessageSimple::MessageInformation(message, String());
    EditPort->SetFocus();
}

void TFicheParametrageRechercheUDP::SortieEditAdresseMulticastIPv4(TWinControl* AVers) {
    // On the way to either button the typed text no longer matters: Annuler drops it and
    // Réinitialiser overwrites it. A check here would only block the way out of a wrong entry.
    if (AVers == BoutonAnnuler || AVers == BoutonReInitialiser) return;
    VerifierGroupe(EditAdresseMulticastIPv4, &AdresseMulticast::VerifierAdresseMulticastIPv4);
}

void TFicheParametrageRechercheUDP::SortieEditAdresseMulticastIPv6(TWinControl* AVers) {
    if (AVers == BoutonAnnuler || AVers == BoutonReInitialiser) return;
    VerifierGroupe(EditAdresseMulticastIPv6, &AdresseMulticast::VerifierAdresseMulticastIPv6);
}

// The result is parsed from the field texts, as the form keeps no converted values.
// ChaineVersAdresseIp raises on text it cannot parse, and that exception goes up to
// ParametrerRechercheUDP.
TypeParametresRechercheUDPClient TFicheParametrageRechercheUDP::Saisie() const {
    TypeParametresRechercheUDPClient r;
    r.PortUDP = UtilitairesReseau::ChaineVersPort(EditPort->Text());
    r.AdresseMulticastIPv4 =
        Octets(AdresseIp::ChaineVersAdresseIp(EditAdresseMulticastIPv4->Text()));
    r.AdresseMulticastIPv6 =
        Octets(AdresseIp::ChaineVersAdresseIp(EditAdresseMulticastIPv6->Text()));
    return r;
}

// Returns true only when the user confirmed and the entry was read. On cancel AParametres keeps
// its values.
bool ParametrerRechercheUDP(TypeParametresRechercheUDPClient& AParametres,
                            const TypeParametresRechercheUDPClient& ADefauts) {
    auto* fiche = Creer<TFicheParametrageRechercheUDP>(Application->MainForm());
    try {
        fiche->Afficher(AParametres, ADefauts);
        const bool valide = fiche->ShowModal() == mrOk;
        // Saisie builds a complete result before the assignment, so a conversion that raises
        // leaves AParametres untouched. The fields must be read before Free destroys them with the
        // form.
        if (valide) AParametres = fiche->Saisie();
        fiche->Free();
        return valide;
    } catch (...) {
        // The main form owns the dialog, so without this call a failed dialog would live on until
        // the main form goes. The exception is then passed on to the caller.
        fiche->Free();
        throw;
    }
}
