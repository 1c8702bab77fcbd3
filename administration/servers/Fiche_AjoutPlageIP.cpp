/*
 * Lets the user enter addresses in one of two modes, each with its own panel, and returns them as
 * blocks. In block mode a validated address sets FBloc, fills the mask list with the prefixes that
 * fit it, and each choice in that list recomputes FBloc. In range mode the two ends are kept in
 * FPlage, and the blocks that cover it are listed as a preview. OK stays disabled until the
 * current mode has validated something, and BlocsSaisis then reads the result of the visible mode.
 * KtSkinFormCreate must have run before an address is validated or a block edited, because it
 * builds the mask texts.
 */
#include "administration/servers/Fiche_AjoutPlageIP.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"
#include "application/I_MessageSimple.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TFicheAjoutePlageIP, TKtSkinForm)

namespace Fiche_AjoutPlageIP {
KT_CHAINE_RESSOURCE(RS_AdresseInvalide, u"Adresse invalide");
KT_CHAINE_RESSOURCE(RS_UniquementAdresse_S, u"Uniquement l'adresse IP %s");
// The arguments are numbered, so a translation can put the last address before the first without a
// change to the code.
KT_CHAINE_RESSOURCE(RS_AdressesDeA_SS, u"Adresses IP de %0:s à %1:s");
} // namespace Fiche_AjoutPlageIP

namespace {

using namespace Fiche_AjoutPlageIP;

KT_CHAINE_RESSOURCE(RS_Caption, u"Saisie des adresses IP");
KT_CHAINE_RESSOURCE(RS_Valider, u"Valider");
KT_CHAINE_RESSOURCE(RS_Annuler, u"Annuler");
KT_CHAINE_RESSOURCE(RS_InformationsBloc, u"Saisir un bloc d'adresses IP :");
KT_CHAINE_RESSOURCE(RS_AdresseDebut, u"Première adresse IP du bloc");
KT_CHAINE_RESSOURCE(RS_HintAdresseDebut, u"Saisir la première adresse du bloc");
KT_CHAINE_RESSOURCE(RS_Masque, u"Masque");
KT_CHAINE_RESSOURCE(RS_HintMasque, u"Saisir le masque de sous réseau");
KT_CHAINE_RESSOURCE(RS_InformationsPlage, u"Saisir une plage d'adresses IP :");
KT_CHAINE_RESSOURCE(RS_PlageDebut, u"Première adresse IP de la plage");
KT_CHAINE_RESSOURCE(RS_HintPlageDebut, u"Saisir la première adresse de la plage");
KT_CHAINE_RESSOURCE(RS_PlageFin, u"Dernière adresse IP de la plage");
KT_CHAINE_RESSOURCE(RS_HintPlageFin, u"Saisir la dernière adresse de la plage");
KT_CHAINE_RESSOURCE(RS_PlagesAutorisees, u"Plage d'adresses IP convertie en blocs");
KT_CHAINE_RESSOURCE(RS_ParBloc, u"Par bloc");
KT_CHAINE_RESSOURCE(RS_ParPlage, u"Par plage");
KT_CHAINE_RESSOURCE(RS_ToutesLesAdresses, u"(Toutes les adresses)");
KT_CHAINE_RESSOURCE(RS_ClasseA, u"(Adresse classe A)");
KT_CHAINE_RESSOURCE(RS_ClasseB, u"(Adresse classe B)");
KT_CHAINE_RESSOURCE(RS_ClasseC, u"(Adresse classe C)");
KT_CHAINE_RESSOURCE(RS_CetteAdresseSeulement, u"(Cette adresse seulement)");

String Compresse(const TypeAdresseIp& A) {
    return AdresseIp::AdresseIpVersChaine(A, AdresseIp::FormatIPv6Compresse);
}

// The parts of an item split at ";".
std::vector<String> Parties(const String& AItem) {
    std::vector<String> r(1);
    for (Char c : AItem)
        if (c == u';')
            r.emplace_back();
        else
            r.back() += c;
    return r;
}

using plateforme::EnfantFiche;

// Its design at 96 dpi (bounds as left, top, width, height).
void RessourceFicheAjoutePlageIP(TFicheAjoutePlageIP& F) {
    OuvrirFiche(F, {.ClientSize = TSize{420, 262},
                    .DefaultMonitor = dmMainForm,
                    .Position = poMainFormCenter,
                    .PopupMode = pmAuto});
    F.OnCreate = [&F](TObject* S) { F.KtSkinFormCreate(S); };
    // The dialog's face without the skin service.
    F.SetColor(clBtnFace);
    F.Font()->SetColor(clWindowText);

    F.KtSkinPanel1 = EnfantFiche<TKtSkinPanel>(F, &F, u"KtSkinPanel1", 8, 6, 404, 24);
    F.irdbtnConfigMasque =
        EnfantFiche<TKtRadioButton>(F, F.KtSkinPanel1, u"irdbtnConfigMasque", 0, 2, 90, 20);
    F.irdbtnConfigPlage =
        EnfantFiche<TKtRadioButton>(F, F.KtSkinPanel1, u"irdbtnConfigPlage", 95, 2, 90, 20);
    F.irdbtnConfigMasque->OnClick = [&F](TObject* S) { F.RadioConfigClick(S); };
    F.irdbtnConfigPlage->OnClick = [&F](TObject* S) { F.RadioConfigClick(S); };

    F.KtGroupBox1 = EnfantFiche<TKtGroupBox>(F, &F, u"KtGroupBox1", 8, 34, 404, 190);
    // This panel and pnlConfigPlage both fill the group box, so they lie on top of each other.
    // ChoisirMode keeps exactly one of them visible.
    F.pnlConfigMasque =
        plateforme::EnfantFiche<TKtSkinPanel>(F, F.KtGroupBox1, u"pnlConfigMasque", alClient);
    F.lblInformationsBloc =
        EnfantFiche<TKtLabel>(F, F.pnlConfigMasque, u"lblInformationsBloc", 8, 6, 380, 16);
    F.lblAdresseDebut =
        EnfantFiche<TKtLabel>(F, F.pnlConfigMasque, u"lblAdresseDebut", 8, 30, 250, 16);
    F.KtPanelEditIPDebut =
        EnfantFiche<TKtPanelEdit>(F, F.pnlConfigMasque, u"KtPanelEditIPDebut", 8, 48, 250, 22);
    F.KtPanelEditIPDebut->OnClick = [&F](TObject* S) { F.KtPanelEditIPDebutClick(S); };
    F.KtLabel3 = EnfantFiche<TKtLabel>(F, F.pnlConfigMasque, u"KtLabel3", 264, 51, 8, 16);
    F.lblMasque = EnfantFiche<TKtLabel>(F, F.pnlConfigMasque, u"lblMasque", 276, 30, 110, 16);
    F.icmbxMasque =
        EnfantFiche<TKtComboBox>(F, F.pnlConfigMasque, u"icmbxMasque", 276, 48, 110, 22);
    // The owner-drawn style is what makes the list call OnDrawItem. Without it the raw item text
    // would appear, semicolons included.
    F.icmbxMasque->SetStyle(csOwnerDrawFixed);
    F.icmbxMasque->OnSelect = [&F](TObject* S) { F.icmbxMasqueSelect(S); };
    F.lblIndicationPlageAutorisee =
        EnfantFiche<TKtLabel>(F, F.pnlConfigMasque, u"lblIndicationPlageAutorisee", 8, 80, 380, 40);
    // With automatic sizing off, the label keeps its 380 x 40 area and wraps inside it, which
    // leaves room for a sentence with two full IPv6 addresses.
    F.lblIndicationPlageAutorisee->SetAutoSize(false);
    F.lblIndicationPlageAutorisee->SetWordWrap(true);

    F.pnlConfigPlage =
        plateforme::EnfantFiche<TKtSkinPanel>(F, F.KtGroupBox1, u"pnlConfigPlage", alClient);
    F.lblInformationsPlage =
        EnfantFiche<TKtLabel>(F, F.pnlConfigPlage, u"lblInformationsPlage", 8, 6, 380, 16);
    F.lblPlageDebut = EnfantFiche<TKtLabel>(F, F.pnlConfigPlage, u"lblPlageDebut", 8, 30, 185, 16);
    F.KtPanelEditPlageDebut =
        EnfantFiche<TKtPanelEdit>(F, F.pnlConfigPlage, u"KtPanelEditPlageDebut", 8, 48, 185, 22);
    F.lblPlageFin = EnfantFiche<TKtLabel>(F, F.pnlConfigPlage, u"lblPlageFin", 201, 30, 185, 16);
    F.KtPanelEditPlageFin =
        EnfantFiche<TKtPanelEdit>(F, F.pnlConfigPlage, u"KtPanelEditPlageFin", 201, 48, 185, 22);
    F.KtPanelEditPlageDebut->OnClick = [&F](TObject* S) { F.KtPanelEditPlageClick(S); };
    F.KtPanelEditPlageFin->OnClick = [&F](TObject* S) { F.KtPanelEditPlageClick(S); };
    F.lblPlagesAutorisees =
        EnfantFiche<TKtLabel>(F, F.pnlConfigPlage, u"lblPlagesAutorisees", 8, 78, 380, 16);
    F.ilstbxMasquesAAjouter =
        EnfantFiche<TKtListBox>(F, F.pnlConfigPlage, u"ilstbxMasquesAAjouter", 8, 96, 378, 70);

    F.btnAnnuler = EnfantFiche<TKtButton>(F, &F, u"btnAnnuler", 332, 232, 80, 24);
    F.btnOk = EnfantFiche<TKtButton>(F, &F, u"btnOk", 246, 232, 80, 24);
    F.btnOk->OnClick = [&F](TObject* S) { F.btnOkClick(S); };
    F.btnAnnuler->OnClick = [&F](TObject* S) { F.btnAnnulerClick(S); };
}

} // namespace

KT_RESSOURCE_FICHE(TFicheAjoutePlageIP, RessourceFicheAjoutePlageIP)

namespace Fiche_AjoutPlageIP {

String ItemMasqueIPv4(int32_t APrefixe) {
    const TypeBlocIp masque = TypeBlocIp::Create(TypeAdresseIp(4, 0xFF), APrefixe);
    String r = u"/" + IntToStr(APrefixe) + u";" + Compresse(masque.Plage.Debut);
    switch (APrefixe) {
    case 0:
        r += u";" + String(RS_ToutesLesAdresses);
        break;
    case 8:
        r += u";" + String(RS_ClasseA);
        break;
    case 16:
        r += u";" + String(RS_ClasseB);
        break;
    case 24:
        r += u";" + String(RS_ClasseC);
        break;
    case 32:
        r += u";" + String(RS_CetteAdresseSeulement);
        break;
    default:
        break;
    }
    return r;
}

String TexteIndicationBloc(const TypeBlocIp& ABloc) {
    if (ABloc.NombreBits == int32_t(ABloc.Plage.Debut.size()) * 8)
        return Format(
            RS_UniquementAdresse_S,
            {AdresseIp::AdresseIpVersChaine(ABloc.Plage.Debut, AdresseIp::FormatIPv6Complet)});
    return Format(RS_AdressesDeA_SS,
                  {AdresseIp::AdresseIpVersChaine(ABloc.Plage.Debut, AdresseIp::FormatIPv6Complet),
                   AdresseIp::AdresseIpVersChaine(ABloc.Plage.Fin, AdresseIp::FormatIPv6Complet)});
}

int32_t LongueurPrefixeMinimale(const TypeAdresseIp& AAdresse) {
    return AdresseIp::NombreBitsSignificatifs(AAdresse);
}

} // namespace Fiche_AjoutPlageIP

TFicheAjoutePlageIP::TFicheAjoutePlageIP(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

TFicheAjoutePlageIP::~TFicheAjoutePlageIP() = default;

void TFicheAjoutePlageIP::KtSkinFormCreate(TObject* /*Sender*/) {
    // Entry i holds the text of prefix i, so RemplirMasques can index by prefix. Both bounds are
    // included because /0 and the full length are valid prefixes: 33 entries here, 129 for IPv6.
    for (int32_t i = 0; i <= 32; ++i)
        FMasquesIPv4.push_back(ItemMasqueIPv4(i));
    for (int32_t i = 0; i <= 128; ++i)
        FMasquesIPv6.push_back(u"/" + IntToStr(i));

    SetCaption(RS_Caption);
    btnOk->SetCaption(RS_Valider);
    // Nothing has been entered yet. RemplirMasques or AfficherBlocsPlage enables the button once
    // there is an address to return.
    btnOk->SetEnabled(false);
    btnAnnuler->SetCaption(RS_Annuler);
    KtGroupBox1->SetCaption(u" ");
    lblInformationsBloc->SetCaption(RS_InformationsBloc);
    lblAdresseDebut->SetCaption(RS_AdresseDebut);
    KtPanelEditIPDebut->SetHint(RS_HintAdresseDebut);
    KtPanelEditIPDebut->SetShowHint(true);
    KtLabel3->SetCaption(u"/");
    lblMasque->SetCaption(RS_Masque);
    icmbxMasque->SetHint(RS_HintMasque);
    icmbxMasque->SetShowHint(false);
    icmbxMasque->SetEnabled(false);
    icmbxMasque->OnDrawItem = [this](TWinControl*, int32_t AIndex, const TRect& ARect,
                                     TOwnerDrawState AState) {
        // The closed box shows only the "/n" part.
        if (AState.Contient(odComboBoxEdit)) {
            TCanvas* c = icmbxMasque->Canvas();
            c->FillRect(ARect);
            // The closed box is also drawn when no item is selected, with an index below zero. The
            // background is then cleared and no text is read.
            if (AIndex >= 0 && AIndex < icmbxMasque->Items()->Count())
                c->TextOut(ARect.Left + 2, ARect.Top + 1,
                           Parties(icmbxMasque->Items()->Strings(AIndex))[0]);
            return;
        }
        IcmbxMasqueDrawItem(AIndex, ARect);
    };
    lblIndicationPlageAutorisee->SetVisible(false);
    lblInformationsPlage->SetCaption(RS_InformationsPlage);
    lblPlageDebut->SetCaption(RS_PlageDebut);
    KtPanelEditPlageDebut->SetHint(RS_HintPlageDebut);
    KtPanelEditPlageDebut->SetShowHint(true);
    lblPlageFin->SetCaption(RS_PlageFin);
    KtPanelEditPlageFin->SetHint(RS_HintPlageFin);
    KtPanelEditPlageFin->SetShowHint(false);
    // The last address can be entered only after a first one: AfficherBlocsPlage enables this
    // field as soon as a range exists.
    KtPanelEditPlageFin->SetEnabled(false);
    lblPlagesAutorisees->SetCaption(RS_PlagesAutorisees);
    lblPlagesAutorisees->SetVisible(false);
    ilstbxMasquesAAjouter->SetVisible(false);
    irdbtnConfigMasque->SetCaption(RS_ParBloc);
    irdbtnConfigPlage->SetCaption(RS_ParPlage);
    // Placed from the real width of the first button, so the 5 pixel gap holds even if that width
    // is no longer the 90 of the design.
    irdbtnConfigPlage->SetLeft(irdbtnConfigMasque->Left() + irdbtnConfigMasque->Width() + 5);
    for (TKtLabel* l : {lblAdresseDebut, lblMasque, lblPlageDebut, lblPlageFin})
        l->Font()->SetStyle(TFontStyles{fsItalic});
    irdbtnConfigMasque->SetChecked(true);
    // Called directly so that the panels are right at opening, whether or not setting the radio
    // button raises its click event.
    ChoisirMode(true);
}

// The visible panel is the only record of the mode; there is no separate flag. Showing or hiding
// pnlConfigMasque elsewhere would therefore change what BlocsSaisis returns.
bool TFicheAjoutePlageIP::ModeBloc() const {
    return pnlConfigMasque->Visible();
}

// OK is disabled first because what one mode validated says nothing about the other. In range mode
// AfficherBlocsPlage enables it again if a range is already known; in block mode RemplirMasques
// does so when an address is validated.
void TFicheAjoutePlageIP::ChoisirMode(bool ABloc) {
    btnOk->SetEnabled(false);
    pnlConfigMasque->SetVisible(ABloc);
    pnlConfigPlage->SetVisible(!ABloc);
    if (!ABloc) AfficherBlocsPlage();
}

void TFicheAjoutePlageIP::RadioConfigClick(TObject* Sender) {
    // Any sender other than the range button selects block mode.
    ChoisirMode(Sender != irdbtnConfigPlage);
}

void TFicheAjoutePlageIP::KtPanelEditIPDebutClick(TObject* /*Sender*/) {
    String texte = KtPanelEditIPDebut->Caption();
    TypeToucheDeValidation touche = tvAucune;
    // The input opens over the panel with its current caption as the starting text. The address is
    // examined only when the call returns true; otherwise the caption and the block stay as they
    // were.
    if (SaisieEnPlace::SaisirTexteSurFacade(KtPanelEditIPDebut, LongueurAdresseMax, true, false,
                                            &SaisieEnPlace::ValiderParEntreeOuTab, touche, texte,
                                            nullptr))
        ValiderAdresseBloc(texte);
}

void TFicheAjoutePlageIP::ValiderAdresseBloc(const String& ATexte) {
    TypeAdresseIp adresse;
    // An empty text parses as no address: there is no mask to offer for it either.
    if (!AdresseIp::TryChaineVersAdresseIp(ATexte, adresse) || adresse.empty()) {
        I_MessageSimple::MessageInformation(RS_AdresseInvalide, String());
        return;
    }
    KtPanelEditIPDebut->SetCaption(Compresse(adresse));
    const int32_t complet = int32_t(adresse.size()) * 8;
    // FBloc must be set before RemplirMasques, which reads the address length from it to choose
    // between the IPv4 and IPv6 lists. The block starts at full length, so a newly typed address
    // stands for itself alone until a shorter prefix is chosen.
    FBloc = TypeBlocIp::Create(adresse, complet);
    RemplirMasques(complet, LongueurPrefixeMinimale(adresse));
}

int32_t TFicheAjoutePlageIP::LongueurComplete() const {
    return int32_t(FBloc.Plage.Debut.size()) * 8;
}

// Items run from the longest prefix to the shortest, so the index of a prefix is the full length
// minus that prefix. For an IPv4 address with AMinimum 24 the list holds /32 to /24, nine items,
// and AChoisi 26 selects index 6. AppliquerMasque relies on the same order to turn the index back
// into a prefix.
void TFicheAjoutePlageIP::RemplirMasques(int32_t AChoisi, int32_t AMinimum) {
    icmbxMasque->SetEnabled(true);
    icmbxMasque->SetShowHint(true);
    btnOk->SetEnabled(true);
    lblIndicationPlageAutorisee->SetVisible(true);
    const int32_t complet = LongueurComplete();
    const std::vector<String>& items = complet == 32 ? FMasquesIPv4 : FMasquesIPv6;
    icmbxMasque->Items()->Clear();
    for (int32_t p = complet; p >= AMinimum; --p)
        icmbxMasque->Items()->Add(items[size_t(p)]);
    // The positions are measured once an address gives the family.
    TCanvas* c = icmbxMasque->Canvas();
    FX0 = 5;
    if (complet == 32) {
        // The trailing spaces in the measured texts are the gaps between columns. Each column
        // starts after the widest text the previous one can hold, so the columns line up whatever
        // the font.
        FX1 = FX0 + c->TextWidth(u"/32   ");
        FX2 = FX1 + c->TextWidth(u"255.255.255.255   ");
        int32_t large = 0;
        for (const TChaineRessource* s :
             {&RS_CetteAdresseSeulement, &RS_ClasseA, &RS_ClasseB, &RS_ClasseC})
            large = std::max(large, c->TextWidth(*s));
        FLargeurItem = FX2 + large;
    } else {
        // IPv6 items have a single part, the prefix, so the later columns need no place of their
        // own.
        FX1 = FX2 = FX0;
        FLargeurItem = c->TextWidth(u"/128") + 5;
    }
    // The clamp keeps the index inside the list: with items /32 to /24, AChoisi 20 would give 12
    // and is brought back to 8, the /24 item. The list has at least one item as long as AMinimum
    // does not exceed the full length.
    icmbxMasque->SetItemIndex(std::clamp(complet - AChoisi, 0, icmbxMasque->Items()->Count() - 1));
    // Brings FBloc and the explanatory label in line with the item just selected, without counting
    // on OnSelect for a selection made by code.
    AppliquerMasque();
}

void TFicheAjoutePlageIP::icmbxMasqueSelect(TObject* /*Sender*/) {
    AppliquerMasque();
}

void TFicheAjoutePlageIP::AppliquerMasque() {
    // Without an address or a selected item there is no prefix to compute, and the block is left
    // alone.
    if (FBloc.Plage.Debut.empty() || icmbxMasque->ItemIndex() < 0) return;
    // The prefix is the full length minus the index: index 8 on an IPv4 address gives /24. The new
    // block is cut from the start of the previous one, yet going from /24 back to /32 restores the
    // typed address. That works because the list stops at LongueurPrefixeMinimale, so no offered
    // prefix clears a set bit of the address.
    FBloc = TypeBlocIp::Create(FBloc.Plage.Debut, LongueurComplete() - icmbxMasque->ItemIndex());
    lblIndicationPlageAutorisee->SetCaption(TexteIndicationBloc(FBloc));
}

void TFicheAjoutePlageIP::IcmbxMasqueDrawItem(int32_t AIndex, const TRect& ARect) {
    TCanvas* c = icmbxMasque->Canvas();
    c->FillRect(ARect);
    if (AIndex < 0 || AIndex >= icmbxMasque->Items()->Count()) return;
    const std::vector<String> parties = Parties(icmbxMasque->Items()->Strings(AIndex));
    const int32_t x[3] = {FX0, FX1, FX2};
    // An item may have one, two or three parts, and only those present are drawn. The limit of 3
    // matches the column positions in x.
    for (size_t i = 0; i < parties.size() && i < 3; ++i)
        c->TextOut(ARect.Left + x[i], ARect.Top + 1, parties[i]);
}

void TFicheAjoutePlageIP::KtPanelEditPlageClick(TObject* Sender) {
    auto* edit = Sender == KtPanelEditPlageFin ? KtPanelEditPlageFin : KtPanelEditPlageDebut;
    String texte = edit->Caption();
    TypeToucheDeValidation touche = tvAucune;
    // Both range fields share this handler, and the field that was clicked decides which end of
    // the range the text replaces.
    if (SaisieEnPlace::SaisirTexteSurFacade(edit, LongueurAdresseMax, true, false,
                                            &SaisieEnPlace::ValiderParEntreeOuTab, touche, texte,
                                            nullptr))
        ValiderAdressePlage(edit == KtPanelEditPlageDebut, texte);
}

void TFicheAjoutePlageIP::ValiderAdressePlage(bool ADebut, const String& ATexte) {
    TypeAdresseIp adresse;
    // The check comes before any change to FPlage, so a rejected text leaves the range and both
    // captions as they were. Empty text is rejected too, since an empty FPlage.Debut means that no
    // range has been entered.
    if (!AdresseIp::TryChaineVersAdresseIp(ATexte, adresse) || adresse.empty()) {
        I_MessageSimple::MessageInformation(RS_AdresseInvalide, String());
        return;
    }
    if (ADebut) {
        FPlage.Debut = adresse;
        if (FPlage.Fin.size() != adresse.size() ||
            AdresseIp::ComparerAdressesIp(FPlage.Fin, adresse) < 0)
            FPlage.Fin = adresse;
    } else {
        FPlage.Fin = adresse;
        if (FPlage.Debut.size() != adresse.size() ||
            AdresseIp::ComparerAdressesIp(FPlage.Debut, adresse) > 0)
            FPlage.Debut = adresse;
    }
    // Both captions are rewritten because validating one end may have moved the other.
    KtPanelEditPlageDebut->SetCaption(Compresse(FPlage.Debut));
    KtPanelEditPlageFin->SetCaption(Compresse(FPlage.Fin));
    AfficherBlocsPlage();
}

void TFicheAjoutePlageIP::AfficherBlocsPlage() {
    ilstbxMasquesAAjouter->Clear();
    // ChoisirMode also calls this before any range exists. Leaving here keeps OK as ChoisirMode
    // set it, disabled, and the last address field closed.
    if (FPlage.Debut.empty()) return;
    for (const TypeBlocIp& b : AdresseIp::DecomposerPlageIp(FPlage))
        ilstbxMasquesAAjouter->Items()->Add(b.EnChaine(AdresseIp::FormatIPv6Compresse));
    ilstbxMasquesAAjouter->SetVisible(true);
    lblPlagesAutorisees->SetVisible(true);
    btnOk->SetEnabled(true);
    KtPanelEditPlageFin->SetEnabled(true);
    KtPanelEditPlageFin->SetShowHint(true);
}

// Loads the block into both modes, so the user can switch to the range panel and find the same
// addresses there. The current mode does not change, and the list of range blocks is filled when
// ChoisirMode shows that panel.
void TFicheAjoutePlageIP::EditerBloc(const TypeBlocIp& ABloc) {
    // Set before RemplirMasques, which takes the address family from FBloc and then rebuilds FBloc
    // from the selected prefix.
    FBloc = ABloc;
    FPlage = ABloc.Plage;
    KtPanelEditIPDebut->SetCaption(Compresse(ABloc.Plage.Debut));
    RemplirMasques(ABloc.NombreBits, LongueurPrefixeMinimale(ABloc.Plage.Debut));
    KtPanelEditPlageDebut->SetCaption(Compresse(ABloc.Plage.Debut));
    KtPanelEditPlageFin->SetCaption(Compresse(ABloc.Plage.Fin));
}

// The range is decomposed again from FPlage rather than read back from the list box, whose items
// are only display text. Block mode returns exactly one block.
std::vector<TypeBlocIp> TFicheAjoutePlageIP::BlocsSaisis() const {
    if (ModeBloc()) return {FBloc};
    return AdresseIp::DecomposerPlageIp(FPlage);
}

void TFicheAjoutePlageIP::btnOkClick(TObject* /*Sender*/) {
    // Setting the modal result ends ShowModal. The form still holds FBloc and FPlage, so the
    // caller can call BlocsSaisis afterwards.
    SetModalResult(mrOk);
}

void TFicheAjoutePlageIP::btnAnnulerClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}
