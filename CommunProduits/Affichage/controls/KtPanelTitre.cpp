/*
 * Keeps a title bar laid out: standard and added buttons packed from the right edge, an optional
 * expand button and image on the left, then the caption and the controls docked left, right and
 * centre. Setters mostly just mark the layout as stale; Paint compares the controls with the state
 * last noted and runs Disposer when something moved, while Redisposer does it at once. Each docked
 * control has a record with its wanted width and the last width and visibility seen, which tells
 * the bar's own changes from outside ones. Freed components come back through Notification, so
 * that no list or pointer keeps them.
 */
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtForm.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/base/KtTessFontImage.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Saisies.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TKtBoutonTitre, TKtFlatBoutonImage)
KT_DEFINIR_CLASSE(TTitleSep, TGraphicControl)
KT_DEFINIR_CLASSE(TKtCustomPanelTitre, TKtCustomSkinPanel, IPanelTitre)
KT_DEFINIR_CLASSE(TKtPanelTitre, TKtCustomPanelTitre)
KT_DEFINIR_MESSAGES(TKtCustomPanelTitre, KT_MESSAGE(CM_HINTSHOW, CMHintShow))

KT_CHAINE_RESSOURCE(RS_Photo, u"Photo");
KT_CHAINE_RESSOURCE(RS_FicheContact, u"Fiche contact");
KT_CHAINE_RESSOURCE(RS_Aide, u"Aide");
KT_CHAINE_RESSOURCE(RS_ParametresDeLAffichage, u"Paramètres de l'affichage");
KT_CHAINE_RESSOURCE(RS_ExpandCtrl, u"Cliquer ici pour déployer le volet");

namespace {

// The separator line's fixed colour, the same in light and dark mode.
constexpr TColor kCouleurSeparateur = 0xC5C5C5;
// Stands in for the skin's colour while no skin data can be read.
constexpr TColor kSecondaireSkinSansSkin = 0x00D7FF;
// At 96 dpi; CtrlSpace scales it, and also gives it to the control that follows a visible
// separator.
constexpr int32_t kEspaceSeparateur = 8;
constexpr uint16_t kTailleGlypheIcone = 18;

// One title button: its glyphs, hint, kind and event.
struct TDescBoutonTitre {
    TypeCodeChar Glyphe;
    TypeTessFontSuperposition Signe;
    // 0: the up glyph when down too.
    TypeCodeChar GlypheBas;
    // Null leaves the button without a hint until SetHintBouton gives one.
    const TChaineRessource* Hint;
    // A toggle gets its own number as group index, so it stays down without releasing its
    // neighbours.
    bool Bascule;
    // Null: the help button, handled apart.
    TNotifyEvent TKtCustomPanelTitre::*Evenement;
};

using P = TKtCustomPanelTitre;
// Row n - 1 describes button n, so the order of the rows must follow the button numbers. The null
// event of the help row is never read, because BoutonClic returns before reaching it.
const TDescBoutonTitre kBoutonsTitre[NombreBoutonsTitre] = {
    {C_icon_fiche_T, fsAjouter, 0, nullptr, true, &P::OnBasculeCoursClick},
    {C_icon_photo, fsNone, 0, &RS_Photo, true, &P::OnPhotoClick},
    {C_icon_uniF2BC, fsNone, 0, &RS_FicheContact, true, &P::OnContactClick},
    {C_icon_pencil, fsEtoile, 0, nullptr, true, &P::OnAssistantClick},
    {C_icon_question, fsNone, 0, &RS_Aide, false, nullptr},
    {C_icon_pushpin, fsNone, 0, nullptr, true, &P::OnPunaiseClick},
    {C_icon_uniF2D0, fsNone, C_icon_uniF2D2, nullptr, true, &P::OnPleinEcranClick},
    {C_icon_cog, fsNone, 0, &RS_ParametresDeLAffichage, false, &P::OnConfigurationClick},
    {C_icon_fermeture_widget, fsNone, 0, nullptr, false, &P::OnQuitterClick},
};

// The fixed light and dark backgrounds of the levels that have them; clNone: another rule.
struct TFondNiveau {
    TColor Clair;
    TColor Sombre;
};
// Indexed directly by the level: a new level needs its row here, at its own rank, and a new upper
// bound in SetNiveauTitre.
const TFondNiveau kFondsNiveaux[] = {
    {0xDCDBD9, 0x4B4B4B}, // TT_Principal
    {clNone, clNone},     // TT_Secondaire: the panel background
    {clNone, clNone},     // TT_SecondaireSkin
    {0xE2E2E2, 0x808080}, // TT_PiedDePage
    {clNone, clNone},     // TT_CommandesApplication: the panel background
};

TypeInfoChar Glyphe(TypeCodeChar ACode, TypeTessFontSuperposition ASigne) {
    TypeInfoChar info;
    info.CreateFull(ACode, ASigne, taAlignTop, fcNone, efsNormal);
    return info;
}

// Docked controls take the bar's font and, but edits, its colour.
void PreparerControleTitre(TControl* ACtrl) {
    // The font is taken from the parent, so changing the bar's font also changes that of the
    // docked controls; this is why the caption's style and colour are kept in fields of their own.
    ACtrl->SetParentFont(true);
    if (!dynamic_cast<TCustomEdit*>(ACtrl)) ACtrl->SetParentColor(true);
    if (dynamic_cast<TCustomLabel*>(ACtrl)) ACtrl->ControlStyle.Inclure(csOpaque);
}

bool EstBoutonPlat(const TControl* ACtrl) {
    return dynamic_cast<const TKtFlatBoutonImage*>(ACtrl) != nullptr;
}

// The width given to a control when the sides lack room: with a ratio of 0.75 an edit wanting 120
// gets 90, while a flat button keeps its width since its glyph cannot be squeezed. The shrunk
// sides can therefore still be wider than the room.
int32_t LargeurReduite(const TKtCustomPanelTitre::TCtrlRef& ARef, float ARatio) {
    if (EstBoutonPlat(ARef.FCtrl)) return ARef.FDefaultWidth;
    return static_cast<int32_t>(static_cast<float>(ARef.FDefaultWidth) * ARatio);
}

} // namespace

// --- separator and docked-control record ------------------------------------------------------

void TTitleSep::Paint() {
    Canvas()->Brush()->SetColor(kCouleurSeparateur);
    Canvas()->FillRect(ClientRect());
}

TKtCustomPanelTitre::TCtrlRef::TCtrlRef(TKtCustomPanelTitre* AParent, TControl* ACtrl,
                                        TListeCtrlRef* ACtrlsList, int32_t ACtrlSpace,
                                        int32_t& ACtrlIdx)
    : FCtrlRefSpace(ACtrlSpace), FCtrlsList(ACtrlsList), FCtrl(ACtrl) {
    PreparerControleTitre(ACtrl);
    ACtrl->SetParent(AParent);
    // The starting wanted width; NoterLargeursVoulues replaces it later if the width is changed
    // from outside.
    FDefaultWidth = ACtrl->Width();
    TitleSep = dynamic_cast<TTitleSep*>(ACtrl) != nullptr;
    // The record is not in the list yet, so the current size is the index it is about to take.
    ACtrlIdx = static_cast<int32_t>(ACtrlsList->size());
}

// The gap on the side of the previous control in the list, which for the right side is the
// neighbour to the right. Hidden controls are skipped; if the nearest visible one is a separator,
// its spacing wins, so that the line has equal gaps around it. A control docked with 5 after a
// separator of 8 gets 8 at 96 dpi and 12 at 144.
int32_t TKtCustomPanelTitre::TCtrlRef::CtrlSpace() const {
    const TListeCtrlRef& liste = *FCtrlsList;
    auto it = std::find_if(liste.begin(), liste.end(),
                           [this](const std::unique_ptr<TCtrlRef>& r) { return r.get() == this; });
    int32_t espace = FCtrlRefSpace;
    while (it != liste.begin()) {
        const TCtrlRef& avant = **--it;
        if (!avant.FCtrl->Visible()) continue;
        if (avant.TitleSep) espace = avant.FCtrlRefSpace;
        break;
    }
    return KtControlsUtils::MulDiv96(espace, FCtrl->CurrentPPI());
}

// --- construction -----------------------------------------------------------------------------

TKtCustomPanelTitre::TKtCustomPanelTitre(TComponent* AOwner) : TKtCustomSkinPanel(AOwner) {
    // The font is prepared before SetNiveauTitre, which then sets its colour and style for the
    // level.
    KtJeuxCouleurs::InitialiserPoliceGras(Font(), clWindowText);
    SetParentColor(false);
    SetNiveauTitre(TT_Principal);
    // The gap at 96 dpi; ChangeScale recomputes it from the same 5.
    FEspacement = 5;
    SetAutoSize(false);
    FStylePoliceTitre = TFontStyles{fsBold};
    FAfficherCoursSelection = true;
    // Paint draws the caption itself, in the rectangle the layout leaves for it.
    SetShowCaption(false);
    SetShowHint(true);
}

TKtCustomPanelTitre::~TKtCustomPanelTitre() {
    // Deleting a button owned by the bar comes back through Notification, which erases from
    // FBoutonsAjoutes. The loop walks a detached copy so that its iterators stay valid.
    std::vector<TKtBoutonTitre*> boutons;
    boutons.swap(FBoutonsAjoutes);
    for (TKtBoutonTitre* b : boutons)
        delete b;
    for (TListeCtrlRef& liste : FCotes)
        liste.clear();
}

// --- level, height, scale ---------------------------------------------------------------------

int32_t TKtCustomPanelTitre::Echelle(int32_t ALongueur) const {
    return KtControlsUtils::MulDiv96(ALongueur, CurrentPPI());
}

TColor TKtCustomPanelTitre::CouleurSecondaireSkin() {
    TKtCustomSkinnable* skin = KtSkinInformations();
    TKtSkinData* donnees = skin ? skin->GetKtSkinData() : nullptr;
    if (!donnees) return kSecondaireSkinSansSkin;
    return KtJeuxCouleurs::ModeSombre() ? donnees->JeuxCouleurs.CouleurFoncee
                                        : donnees->JeuxCouleurs.CouleurClaire;
}

// Sets colour, font and height together for a level; a value past the last level is ignored. It
// overwrites the caption's style and colour, so SetStylePoliceTitre and SetCouleurPoliceTitre must
// be called after it to have an effect.
void TKtCustomPanelTitre::SetNiveauTitre(TypeTitre AValue) {
    if (AValue > TT_CommandesApplication) return;
    FNiveauTitre = AValue;
    const TFondNiveau& fond = kFondsNiveaux[AValue];
    if (fond.Clair != clNone)
        SetColor(KtJeuxCouleurs::ModeSombre() ? fond.Sombre : fond.Clair);
    else if (AValue == TT_SecondaireSkin)
        SetColor(CouleurSecondaireSkin());
    else
        SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    Font()->SetColor(KtJeuxCouleurs::CouleurTexte(true));
    Font()->SetStyle(AValue == TT_PiedDePage ? TFontStyles() : TFontStyles{fsBold});
    FStylePoliceTitre = Font()->Style();
    FCouleurPoliceTitre = Font()->Color();
    CalculerHauteur();
    InvaliderDisposition();
}

// The level may have been set before the skin data existed, with the fallback colour; the
// background is taken again now that the data is there.
void TKtCustomPanelTitre::SkinDataInitialisees() {
    TKtCustomSkinPanel::SkinDataInitialisees();
    if (FNiveauTitre == TT_SecondaireSkin) SetColor(CouleurSecondaireSkin());
}

void TKtCustomPanelTitre::CalculerHauteur() {
    // 26 pixels for the main level and 22 for the others at 96 dpi, 39 and 33 at 144. The field is
    // set before SetHeight because CanResize forces the height to it and would otherwise bring
    // back the old one.
    FHauteurTitre = Echelle(22) + (FNiveauTitre == TT_Principal ? Echelle(4) : 0);
    SetHeight(FHauteurTitre);
}

bool TKtCustomPanelTitre::CanResize(int32_t& ANewWidth, int32_t& ANewHeight) {
    // Just marks the layout; the next Paint does the work with the final size.
    if (ANewWidth != Width() || ANewHeight != FHauteurTitre) FDispositionRequise = true;
    // The application command bar alone may take another height; elsewhere a requested height is
    // replaced by the computed one.
    if (FNiveauTitre != TT_CommandesApplication) ANewHeight = FHauteurTitre;
    return TKtCustomSkinPanel::CanResize(ANewWidth, ANewHeight);
}

void TKtCustomPanelTitre::ChangeScale(int32_t AM, int32_t AD) {
    TKtCustomSkinPanel::ChangeScale(AM, AD);
    // After the inherited call, so that CurrentPPI is the resolution reached. Both values start
    // again from their 96-dpi figures, so repeated changes of dpi do not pile up rounding.
    CalculerHauteur();
    FEspacement = Echelle(5);
}

// --- caption and font -------------------------------------------------------------------------

void TKtCustomPanelTitre::SetText(const String& AValue) {
    // The inherited text stays empty and the title lives in FCaptionTitre, which Paint, the hint
    // and the measuring read.
    TKtCustomSkinPanel::SetText(String());
    FCaptionTitre = AValue;
    InvaliderDisposition();
}

bool TKtCustomPanelTitre::ACaption() const {
    // The VCL gives a new control its name as text; a text equal to the name therefore counts as
    // no title.
    return !FCaptionTitre.empty() && FCaptionTitre != Name();
}

TSize TKtCustomPanelTitre::TailleCaption() {
    if (!ACaption()) return TSize{0, 0};
    // Measured with the title's font without changing the panel's, which docked controls
    // follow. A rescale grew the panel font's points at its own resolution: measured at the
    // control's, the design size is taken back.
    TFont police;
    // For example, 12 points held at 96 while the control is at 144 gives 12 * 96 / 144 = 8.
    const int32_t taille = MulDiv(Font()->Size(), Font()->PixelsPerInch(), CurrentPPI());
    KtJeuxCouleurs::InitialiserPolice(&police, FStylePoliceTitre, taille, FCouleurPoliceTitre);
    return TailleTexteSelonDPI(&police, FCaptionTitre, CurrentPPI());
}

void TKtCustomPanelTitre::SetCouleurPoliceTitre(TColor AColor) {
    FCouleurPoliceTitre = AColor;
    InvaliderDisposition();
}

void TKtCustomPanelTitre::SetStylePoliceTitre(TFontStyles AStyle) {
    FStylePoliceTitre = AStyle;
    InvaliderDisposition();
}

void TKtCustomPanelTitre::SetIcone(const TypeInfoChar& AInfoChar) {
    // Created once and reused by later calls; the bar owns it, and OublierControle clears the
    // pointer if it is freed elsewhere.
    if (!FImageGlyphe) {
        FImageGlyphe = new TKtTessFontImage(this);
        FImageGlyphe->SetParent(this);
        FImageGlyphe->SetGlyphSize(kTailleGlypheIcone);
    }
    // A square as high as the bar; its left position comes from PlacerImageGauche at the next
    // layout.
    FImageGlyphe->SetBounds(0, 0, Height(), Height());
    FImageGlyphe->SetInfoChar(AInfoChar);
    FImageGauche = FImageGlyphe;
    InvaliderDisposition();
}

void TKtCustomPanelTitre::CMHintShow(TMessage& AMessage) {
    // The inherited handling runs first, since the text set below must replace whatever it put in
    // the hint.
    DispatchHerite(TKtCustomPanelTitre::ClassInfo(), AMessage);
    auto* info = reinterpret_cast<THintInfo*>(AMessage.LParam);
    if (!info || !ACaption() || FRectCaption.IsEmpty()) return;
    if (!FRectCaption.Contains(info->CursorPos)) return;
    // PlacerCaption gives the title its measured width or the room left, whichever is smaller, so
    // a narrower rectangle means the title is cut.
    if (FRectCaption.Width() >= TailleCaption().cx) return;
    // A cut title shows in full, bold; the text may come from a peer, hence escaped.
    info->HintStr = KtHTMLUtils::MarquerHtml(Format(u"<div style=\"font-weight: bold\">%s</div>",
                                                    {KtHTMLUtils::EchapperHtml(FCaptionTitre)}),
                                             0);
}

// --- lazy layout ------------------------------------------------------------------------------

void TKtCustomPanelTitre::InvaliderDisposition() {
    // Several changes in a row cost one layout, done by the next Paint. Before the first layout no
    // repaint is asked for: the flag is enough.
    FDispositionRequise = true;
    if (Visible() && Parent() && FDejaDispose) Invalidate();
}

void TKtCustomPanelTitre::Redisposer() {
    FDispositionRequise = true;
    // Disposer gives up while the window is not allocated, so it is asked for first. Without a
    // parent there can be none, and the layout stays pending.
    if (Parent()) Widget();
    Disposer();
}

// Finds what a form changed directly on a docked control, which does not notify the bar. The
// reference values are those written by PlacerControle, NoterLargeursVoulues and
// MajVisibiliteSeparateurs; a hidden control's width is not compared.
bool TKtCustomPanelTitre::ControlesChanges() const {
    for (const TListeCtrlRef& liste : FCotes)
        for (const auto& ref : liste) {
            const TControl* c = ref->FCtrl;
            if (c->Visible() && c->Width() != ref->FLastWidth) return true;
            if (c->Visible() != ref->FLastVisible) return true;
        }
    return false;
}

bool TKtCustomPanelTitre::BoutonsChanges() const {
    // Slots of absent standard buttons are null. Visibility alone is compared, so a button's new
    // width does not start a layout by itself.
    auto change = [](const TKtBoutonTitre* b) { return b && b->Visible() != b->DernierVisible; };
    return std::any_of(FBoutonsAjoutes.begin(), FBoutonsAjoutes.end(), change) ||
           std::any_of(FBoutons.begin(), FBoutons.end(), change);
}

bool TKtCustomPanelTitre::VerifierDisposition() {
    return FDispositionRequise || ControlesChanges() || BoutonsChanges();
}

void TKtCustomPanelTitre::Paint() {
    if (!Parent()) return;
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    if (VerifierDisposition()) {
        // The change may have been found by comparison with the flag still down, and Disposer
        // returns at once without the flag.
        FDispositionRequise = true;
        c->FillRect(ClientRect());
        Disposer();
        // Raised for layouts done while painting; Redisposer does not raise it.
        if (OnCtrlPosUpdated) OnCtrlPosUpdated(this);
    } else if (!FDejaDispose) {
        c->FillRect(ClientRect());
    }
    if (ACaption() && !FRectCaption.IsEmpty()) {
        KtJeuxCouleurs::InitialiserPolice(c->Font(), FStylePoliceTitre, Font()->Size(),
                                          FCouleurPoliceTitre);
        c->Brush()->SetColor(Color());
        DessinerTexteDansRect(*c, FRectCaption, FCaptionTitre, taLeftJustify, otLigneUnique,
                              clNone);
    }
    if (FNiveauTitre == TT_Secondaire) DessinerSoulignementEtPuce(*c);
}

void TKtCustomPanelTitre::DessinerSoulignementEtPuce(TCanvas& ACanvas) {
    // The line takes the bar's last pixel row. The bullet is a 3-pixel square at 96 dpi, from x =
    // 5 to 8, inside the two gaps (10 pixels) that Disposer reserves at the left for this level.
    ACanvas.Pen()->SetColor(KtJeuxCouleurs::CouleurTrait());
    ACanvas.MoveTo(2, ClientHeight() - 1);
    ACanvas.LineTo(ClientWidth(), ClientHeight() - 1);
    const int32_t s = Echelle(3);
    const int32_t y = (Height() - s) / 2;
    ACanvas.Pen()->SetColor(clBlack);
    ACanvas.Brush()->SetColor(clBlack);
    ACanvas.Rectangle(FEspacement, y, FEspacement + s, y + s);
}

// Places everything from the outside in: buttons at the right, expand button and image at the
// left, and the rest between the two bounds. Each step moves its bound by reference, so the order
// of the calls is the order on screen.
void TKtCustomPanelTitre::Disposer() {
    if (EnEtat(csLoading) || EnEtat(csDestroying) || !Parent()) return;
    if (!WidgetAllocated()) {
        // Kept pending, so that the first Paint with a window does the layout.
        FDispositionRequise = true;
        return;
    }
    if (!FDispositionRequise) return;
    FDejaDispose = true;
    int32_t droite = Width() - FEspacement;
    PlacerBoutons(droite);
    // PlacerBoutons leaves one gap after the last button; it is given back because each docked
    // control brings its own spacing. With a width of 300, a gap of 5 and one button of 20: 295,
    // then 270, then 275. With no button the bound is the full 300.
    droite += FEspacement;
    int32_t gauche = FNiveauTitre == TT_Secondaire ? 2 * FEspacement : 0;
    PlacerDeploiement(gauche);
    PlacerImageGauche(gauche);
    // Must come before any placing, which overwrites the last widths that outside changes are
    // recognised by. The separators follow, as LargeurVoulue counts visible controls.
    NoterLargeursVoulues();
    for (TListeCtrlRef& liste : FCotes)
        MajVisibiliteSeparateurs(liste);
    // Stays empty unless PlacerCaption finds room, and an empty rectangle stops both the drawing
    // and the hint.
    FRectCaption = TRect();
    if (gauche < droite)
        PlacerCotes(gauche, droite);
    else if (FNiveauTitre != TT_CommandesApplication)
        ViderCotes();
    // After the placing, because controls left with no width are skipped.
    OrdonnerTabulation();
    FDispositionRequise = false;
}

void TKtCustomPanelTitre::PlacerCotes(int32_t AGauche, int32_t ADroite) {
    // With 300 pixels of room and 400 wanted, the ratio is 0.75 and applies to the wanted widths,
    // while the spacings stay whole. The application command bar keeps a ratio of 1 and lets its
    // controls overflow.
    int32_t besoin = LargeurVoulue();
    float ratio = 1.0f;
    if (ADroite - AGauche < besoin && FNiveauTitre != TT_CommandesApplication) {
        ratio = static_cast<float>(ADroite - AGauche) / static_cast<float>(besoin);
        besoin = static_cast<int32_t>(static_cast<float>(besoin) * ratio);
    }
    // Once the sides shrink the caption gets no room.
    if (ratio == 1.0f && besoin < ADroite - AGauche && ACaption())
        PlacerCaption(AGauche, ADroite, besoin);
    // The left and right sides narrow the two bounds by reference; the centre comes last because
    // it shares what remains.
    PlacerGauche(AGauche, ratio);
    PlacerDroite(AGauche, ADroite, ratio);
    PlacerCentre(AGauche, ADroite);
}

void TKtCustomPanelTitre::PlacerImageGauche(int32_t& AGauche) {
    if (!FImageGauche) return;
    // A gap is needed just at the very edge: the bullet's reserve or the expand button already
    // left one.
    if (AGauche == 0) AGauche = FEspacement;
    FImageGauche->SetBounds(AGauche, 0, Height(), Height());
    AGauche = FImageGauche->Left() + FImageGauche->Width();
}

void TKtCustomPanelTitre::PlacerBouton(TKtBoutonTitre* ABouton, int32_t& ADroite) {
    // Noted for hidden buttons too, before leaving; otherwise BoutonsChanges would report a change
    // at each Paint.
    ABouton->DernierVisible = ABouton->Visible();
    if (!ABouton->Visible()) return;
    ABouton->SetBounds(ADroite - ABouton->Width(), (Height() - ABouton->Height()) / 2,
                       ABouton->Width(), ABouton->Height());
    ADroite = ABouton->Left() - FEspacement;
}

void TKtCustomPanelTitre::PlacerBoutons(int32_t& ADroite) {
    // The highest number goes outermost at the right. The added buttons then continue to the left,
    // the first of them nearest the standard ones.
    for (auto it = FBoutons.rbegin(); it != FBoutons.rend(); ++it)
        if (*it) PlacerBouton(*it, ADroite);
    for (TKtBoutonTitre* b : FBoutonsAjoutes)
        PlacerBouton(b, ADroite);
}

void TKtCustomPanelTitre::PlacerDeploiement(int32_t& AGauche) {
    if (!FBoutonDeploiement) return;
    AGauche += FEspacement;
    FBoutonDeploiement->SetFaceColor(Color());
    FBoutonDeploiement->SetBounds(AGauche, (Height() - FBoutonDeploiement->Height()) / 2, Height(),
                                  FBoutonDeploiement->Height());
    AGauche += FBoutonDeploiement->Width() + FEspacement;
    // Each layout also puts the driven control back in line with the button's state and right
    // under the bar.
    AppliquerDeploiement();
}

// Separates a width chosen by the form from one imposed by the layout. An edit wanting 120 and
// shrunk to 90 has 90 as last width, so it still wants 120 and grows back when there is room; if
// the form sets it to 100, 100 becomes the wanted width. Centre widths are computed from the room
// and are left out.
void TKtCustomPanelTitre::NoterLargeursVoulues() {
    for (uint8_t cote = CoteGauche; cote <= CoteCentre; ++cote)
        for (auto& ref : FCotes[cote]) {
            if (ref->TitleSep) continue;
            TControl* c = ref->FCtrl;
            // A width changed from outside becomes the wanted width.
            if (cote != CoteCentre && c->Visible() && c->Width() != ref->FLastWidth)
                ref->FDefaultWidth = c->Width();
            ref->FLastVisible = c->Visible();
        }
}

// Shows a separator just between two visible controls, and one only when several meet. For
// separator, A, separator, hidden control, separator, B, separator, the first pass drops the first
// and third, the second pass drops the last, and the one after A remains.
void TKtCustomPanelTitre::MajVisibiliteSeparateurs(TListeCtrlRef& AListe) {
    std::vector<TCtrlRef*> retenus;
    for (auto& ref : AListe) {
        if (!ref->TitleSep) {
            if (ref->FCtrl->Visible()) retenus.push_back(ref.get());
        } else if (!retenus.empty() && !retenus.back()->TitleSep) {
            retenus.push_back(ref.get());
        }
    }
    // Separators after the last visible control show nothing.
    for (auto it = AListe.rbegin(); it != AListe.rend(); ++it) {
        if (!(*it)->TitleSep && (*it)->FCtrl->Visible()) break;
        if ((*it)->TitleSep) std::erase(retenus, it->get());
    }
    for (auto& ref : AListe) {
        if (!ref->TitleSep) continue;
        const auto pos = std::find(retenus.begin(), retenus.end(), ref.get());
        const bool visible = pos != retenus.end() && pos != retenus.begin();
        ref->FCtrl->SetVisible(visible);
        // Noted here so that ControlesChanges does not take the bar's own change for one of the
        // form.
        ref->FLastVisible = visible;
    }
}

void TKtCustomPanelTitre::ViderCotes() {
    for (uint8_t cote : {CoteGauche, CoteDroit})
        for (auto& ref : FCotes[cote]) {
            if (!ref->FCtrl->Visible()) continue;
            // Squeezed to nothing instead of hidden, as Visible belongs to the form. The width is
            // read back as the last one, so that the zero does not become the wanted width.
            ref->FCtrl->SetWidth(0);
            ref->FLastWidth = ref->FCtrl->Width();
        }
}

// What the left and right sides need at their wanted widths, spacings included. The centre is not
// counted, since it adapts to the room left.
int32_t TKtCustomPanelTitre::LargeurVoulue() const {
    int32_t besoin = 0;
    for (uint8_t cote : {CoteGauche, CoteDroit})
        for (const auto& ref : FCotes[cote])
            if (ref->FCtrl->Visible()) besoin += ref->CtrlSpace() + ref->FDefaultWidth;
    return besoin;
}

void TKtCustomPanelTitre::PlacerCaption(int32_t& AGauche, int32_t ADroite, int32_t ABesoin) {
    if (AGauche == 0 || (FImageGauche && FImageGauche->Width() > 0)) AGauche += FEspacement;
    // The sides are served first. From 0 to 205 with a gap of 5 and sides needing 120, 80 pixels
    // remain: a title of 100 is cut to 80. The lower bound of 0 covers a gap that uses up the last
    // of the room.
    const int32_t w = std::max(0, std::min(TailleCaption().cx, ADroite - AGauche - ABesoin));
    FRectCaption = TRect{AGauche, 0, AGauche + w, Height()};
    AGauche = FRectCaption.Right;
}

void TKtCustomPanelTitre::PlacerGauche(int32_t& AGauche, float ARatio) {
    for (auto& ref : FCotes[CoteGauche]) {
        if (!ref->FCtrl->Visible()) continue;
        PlacerControle(*ref, AGauche + ref->CtrlSpace(), LargeurReduite(*ref, ARatio));
        // Read from the control, which may not have taken the exact width asked for.
        AGauche = ref->FCtrl->Left() + ref->FCtrl->Width();
    }
}

void TKtCustomPanelTitre::PlacerDroite(int32_t AGauche, int32_t& ADroite, float ARatio) {
    for (auto& ref : FCotes[CoteDroit]) {
        if (!ref->FCtrl->Visible()) continue;
        const int32_t w = LargeurReduite(*ref, ARatio);
        // Spacings and flat buttons do not shrink, so the sum can exceed the room; the position
        // then stops at the left bound instead of passing over the left side.
        ADroite = std::max(AGauche, ADroite - w - ref->CtrlSpace());
        PlacerControle(*ref, ADroite, w);
        ADroite = ref->FCtrl->Left();
    }
}

void TKtCustomPanelTitre::PlacerCentre(int32_t AGauche, int32_t ADroite) {
    TListeCtrlRef& centre = FCotes[CoteCentre];
    const auto visibles = std::count_if(centre.begin(), centre.end(),
                                        [](const auto& r) { return r->FCtrl->Visible(); });
    // Also keeps the division below from a zero count.
    if (ADroite - AGauche <= 0 || visibles == 0) return;
    // Hidden centre controls keep their spacing.
    int32_t espaces = 0;
    for (const auto& ref : centre)
        espaces += 2 * ref->CtrlSpace();
    // Equal shares: 300 pixels, two visible controls with spacing 5 on each side leave (300 - 20)
    // / 2 = 140 each, at 5 and at 155. Pixels lost in the division stay at the right.
    const int32_t w = (ADroite - AGauche - espaces) / static_cast<int32_t>(visibles);
    for (auto& ref : centre) {
        if (!ref->FCtrl->Visible()) continue;
        PlacerControle(*ref, AGauche + ref->CtrlSpace(), w);
        AGauche = ref->FCtrl->Left() + ref->FCtrl->Width() + ref->CtrlSpace();
    }
}

void TKtCustomPanelTitre::PlacerControle(TCtrlRef& ARef, int32_t AX, int32_t ALargeur) {
    TControl* c = ARef.FCtrl;
    // A separator spans the bar less one pixel above and below; another control keeps its own
    // height, centred, unless it is higher than the bar.
    const int32_t h = ARef.TitleSep ? Height() - 2 : std::min(Height(), c->Height());
    c->SetBounds(AX, std::max(0, (Height() - h) / 2), ALargeur, h);
    // The width really obtained, the reference for the next comparison.
    ARef.FLastWidth = c->Width();
}

// Numbers the windowed controls as they appear from left to right. The right side and the added
// buttons are stored from the right edge inwards, hence walked backwards. Hidden or zero-width
// controls take no number.
void TKtCustomPanelTitre::OrdonnerTabulation() {
    int32_t numero = 0;
    auto donner = [&numero](TControl* AControl) {
        auto* w = dynamic_cast<TWinControl*>(AControl);
        if (w && w->Visible() && w->Width() > 0) w->SetTabOrder(numero++);
    };
    for (auto& ref : FCotes[CoteGauche])
        donner(ref->FCtrl);
    for (auto& ref : FCotes[CoteCentre])
        donner(ref->FCtrl);
    for (auto it = FCotes[CoteDroit].rbegin(); it != FCotes[CoteDroit].rend(); ++it)
        donner((*it)->FCtrl);
    for (auto it = FBoutonsAjoutes.rbegin(); it != FBoutonsAjoutes.rend(); ++it)
        donner(*it);
    for (TKtBoutonTitre* b : FBoutons)
        if (b) donner(b);
}

// The width at which nothing would be cut, adding up the same pieces as Disposer: wanted widths
// with AParDefaut, present ones otherwise. While the bar cannot be laid out it answers its current
// width.
int32_t TKtCustomPanelTitre::LargeurPreferee(bool AParDefaut) {
    if (EnEtat(csLoading) || EnEtat(csDestroying) || !Parent() || !WidgetAllocated())
        return Width();
    int32_t total = FEspacement;
    auto bouton = [&](const TControl* b) {
        if (b && b->Visible()) total += b->Width() + FEspacement;
    };
    std::for_each(FBoutons.begin(), FBoutons.end(), bouton);
    std::for_each(FBoutonsAjoutes.begin(), FBoutonsAjoutes.end(), bouton);
    if (FNiveauTitre == TT_Secondaire) total += 2 * FEspacement;
    bouton(FBoutonDeploiement);
    if (FImageGauche) total += FEspacement + FImageGauche->Width();
    // The visibility of separators decides both what is counted and the spacing CtrlSpace returns,
    // so it is brought up to date first.
    for (TListeCtrlRef& liste : FCotes)
        MajVisibiliteSeparateurs(liste);
    for (const TListeCtrlRef& liste : FCotes)
        for (const auto& ref : liste)
            if (ref->FCtrl->Visible())
                total += (AParDefaut ? ref->FDefaultWidth : ref->FCtrl->Width()) + ref->CtrlSpace();
    if (ACaption()) total += FEspacement + TailleCaption().cx;
    return total;
}

// --- docked controls --------------------------------------------------------------------------

bool TKtCustomPanelTitre::EstControleDuTitre(TControl* AControl) const {
    if (AControl && AControl->ClassType() == TKtBoutonTitre::ClassInfo() &&
        AControl->Parent() == this)
        return true;
    for (const TListeCtrlRef& liste : FCotes)
        for (const auto& ref : liste)
            if (ref->FCtrl == AControl) return true;
    return false;
}

// Docks a control at the end of a side and returns its index there, or -1 for a null control, an
// unknown side or one the bar already holds.
int32_t TKtCustomPanelTitre::AjouterControle(TControl* ACtrl, uint8_t ASide, int32_t ACtrlSpace) {
    if (!ACtrl || EstControleDuTitre(ACtrl)) return -1;
    // The layout sets the bounds itself; an alignment or a right anchor would move the control
    // behind its back.
    ACtrl->SetAlign(alNone);
    ACtrl->SetAnchors(TAnchors{akLeft, akTop});
    if (ASide > CoteCentre) return -1;
    TListeCtrlRef& liste = FCotes[ASide];
    int32_t position = -1;
    // The record's constructor fills position before the insertion. It also keeps the address of
    // this list for CtrlSpace, so the lists of FCotes must stay where they are.
    liste.push_back(std::make_unique<TCtrlRef>(this, ACtrl, &liste, ACtrlSpace, position));
    // A docked control freed elsewhere leaves the bar.
    ACtrl->FreeNotification(this);
    return position;
}

String TKtCustomPanelTitre::NomSeparateurLibre(int32_t APosition) const {
    // Component names must be unique within their owner. For position 2 the names tried are Sep2,
    // Sep2_2, Sep2_3 and so on.
    const String nom = Format(u"Sep%d", {APosition});
    if (!FindComponent(nom)) return nom;
    // Separators of two sides share positions: the second takes a suffix.
    for (int32_t n = 2;; ++n) {
        const String autre = Format(u"Sep%d_%d", {APosition, n});
        if (!FindComponent(autre)) return autre;
    }
}

void TKtCustomPanelTitre::AjouterSeparateur(uint8_t ASide) {
    auto* sep = new TTitleSep(this);
    sep->SetBounds(0, 1, 1, Height() - 2);
    const int32_t position = AjouterControle(sep, ASide, kEspaceSeparateur);
    // The side was refused, so nothing holds the separator and it is deleted here.
    if (position < 0) {
        delete sep;
        return;
    }
    sep->SetName(NomSeparateurLibre(position));
}

// Drops every reference to a component without deleting it. It runs for the bar's own deletions as
// well as for controls freed by the form, and finding nothing is normal.
void TKtCustomPanelTitre::OublierControle(TComponent* AControl) {
    for (TListeCtrlRef& liste : FCotes)
        std::erase_if(liste, [AControl](const auto& r) {
            return static_cast<TComponent*>(r->FCtrl) == AControl;
        });
    std::erase_if(FBoutonsAjoutes, [AControl](const TComponent* b) { return b == AControl; });
    for (TKtBoutonTitre*& b : FBoutons)
        if (static_cast<TComponent*>(b) == AControl) b = nullptr;
    auto oublier = [AControl](auto*& AReference) {
        if (static_cast<TComponent*>(AReference) == AControl) AReference = nullptr;
    };
    oublier(FBoutonDeploiement);
    oublier(FExpandControl);
    // Both may point to the same glyph image, so each is cleared.
    oublier(FImageGauche);
    oublier(FImageGlyphe);
}

void TKtCustomPanelTitre::Notification(TComponent* AComponent, TOperation AOperation) {
    TKtCustomSkinPanel::Notification(AComponent, AOperation);
    // The component is partly destroyed already: compared, never cast.
    if (AOperation == opRemove && AComponent) OublierControle(AComponent);
}

// --- buttons ----------------------------------------------------------------------------------

TKtBoutonTitre* TKtCustomPanelTitre::Bouton(uint8_t ANumero) const {
    // Numbers start at 1. Null also means that the button exists in the table but is not present
    // in the bar.
    if (ANumero < 1 || ANumero > NombreBoutonsTitre) return nullptr;
    return FBoutons[ANumero - 1];
}

void TKtCustomPanelTitre::SetHintBouton(uint8_t ANumero, const String& AHint) {
    if (TKtBoutonTitre* b = Bouton(ANumero)) b->SetHint(AHint);
}

TKtBoutonTitre* TKtCustomPanelTitre::CreerBouton(uint8_t ANumero) {
    // ANumero must already be in range; SetBoutonPresent checks it.
    const TDescBoutonTitre& d = kBoutonsTitre[ANumero - 1];
    auto* b = new TKtBoutonTitre(this);
    b->SetAllowAllUp(true);
    b->SetShowHint(true);
    b->SetTabStop(false);
    b->OnClick = [this, ANumero](TObject* ASender) { BoutonClic(ANumero, ASender); };
    if (d.Hint) b->SetHint(d.Hint->Texte());
    if (d.GlypheBas)
        b->SetInfosChar(Glyphe(d.Glyphe, d.Signe), Glyphe(d.GlypheBas, fsNone));
    else
        b->SetInfoChar(Glyphe(d.Glyphe, d.Signe));
    // A toggle button is alone in its group.
    if (d.Bascule) b->SetGroupIndex(ANumero);
    b->SetParent(this);
    // This toggle is down while the selection is hidden, the reverse of the property, which may
    // have been set before the button existed.
    if (ANumero == NumBoutonBasculeCours && !FAfficherCoursSelection) b->SetEnfonce(true);
    return b;
}

void TKtCustomPanelTitre::SetBoutonPresent(uint8_t ANumero, bool AValue) {
    if (ANumero < 1 || ANumero > NombreBoutonsTitre) return;
    TKtBoutonTitre*& b = FBoutons[ANumero - 1];
    if (AValue && !b) b = CreerBouton(ANumero);
    if (!AValue && b) {
        // The slot is emptied before the deletion, so that whatever the deletion calls back finds
        // no button there.
        TKtBoutonTitre* ancien = b;
        b = nullptr;
        delete ancien;
    }
    InvaliderDisposition();
}

void TKtCustomPanelTitre::BoutonClic(uint8_t ANumero, TObject* ASender) {
    // The quit event can be raised even when its button is not shown; the other numbers need their
    // button present.
    if (ANumero != NumBoutonQuitter && !Bouton(ANumero)) return;
    // Done before the event, so that its handler reads the new state.
    if (ANumero == NumBoutonBasculeCours) SetAfficherCoursSelection(!FAfficherCoursSelection);
    if (ANumero == NumBoutonAide) {
        AideClic(ASender);
        return;
    }
    const TNotifyEvent& evenement = this->*kBoutonsTitre[ANumero - 1].Evenement;
    if (evenement) evenement(ASender);
}

void TKtCustomPanelTitre::AideClic(TObject* ASender) {
    Ref<IMonsieurFiche> service;
    // The help sheet has priority; OnAideClick serves when there is no identifier or no service to
    // show it.
    if (!FIdentifiantAide.empty() && KtForm::TrouverMonsieurFiche(service)) {
        service->AfficherFiche(FIdentifiantAide);
        return;
    }
    if (OnAideClick) OnAideClick(ASender);
}

void TKtCustomPanelTitre::SetIdentifiantAide(const String& AValue) {
    FIdentifiantAide = AValue;
    Ref<IMonsieurFiche> service;
    // An empty identifier leaves a present help button in place; its click then goes to
    // OnAideClick.
    if (AValue.empty() || !KtForm::TrouverMonsieurFiche(service)) return;
    SetBoutonPresent(NumBoutonAide, true);
    Bouton(NumBoutonAide)->SetHint(KtForm::TitreFicheOuVide(service.Get(), AValue));
}

void TKtCustomPanelTitre::SetAfficherCoursSelection(bool AValue) {
    if (AValue != FAfficherCoursSelection) {
        FAfficherCoursSelection = AValue;
        if (TKtBoutonTitre* b = Bouton(NumBoutonBasculeCours)) b->SetEnfonce(!AValue);
    }
    InvaliderDisposition();
}

TKtBoutonTitre* TKtCustomPanelTitre::AjouterBouton(int32_t APosition, const String& AIdentifiant) {
    auto* b = new TKtBoutonTitre(this);
    b->SetParent(this);
    b->Identifiant = AIdentifiant;
    const auto n = static_cast<int32_t>(FBoutonsAjoutes.size());
    // A negative or too large position means the end: with three buttons, -1 and 7 both give 3.
    // Position 0 is the one nearest the standard buttons.
    const int32_t position = APosition < 0 || APosition > n ? n : APosition;
    FBoutonsAjoutes.insert(FBoutonsAjoutes.begin() + position, b);
    InvaliderDisposition();
    return b;
}

void TKtCustomPanelTitre::SupprimerBouton(const String& AIdentifiant) {
    const auto it = std::find_if(
        FBoutonsAjoutes.begin(), FBoutonsAjoutes.end(),
        [&AIdentifiant](const TKtBoutonTitre* b) { return b->Identifiant == AIdentifiant; });
    // An unknown identifier is ignored; if several buttons share one, the first alone is removed.
    if (it == FBoutonsAjoutes.end()) return;
    TKtBoutonTitre* b = *it;
    // Erased before the deletion, whose notification would change the vector and invalidate the
    // iterator.
    FBoutonsAjoutes.erase(it);
    delete b;
    InvaliderDisposition();
}

// One more than the highest group among the added buttons: groups 2 and 5 give 6, and no button
// gives 1.
int32_t TKtCustomPanelTitre::ProchainNumeroGroupe() {
    int32_t plus = 0;
    for (const TKtBoutonTitre* b : FBoutonsAjoutes)
        plus = std::max(plus, b->GroupIndex());
    return plus + 1;
}

// --- expanding --------------------------------------------------------------------------------

bool TKtCustomPanelTitre::ExpandPrisAilleurs(TControl* AControl) {
    TWinControl* parent = Parent();
    if (!parent) return false;
    for (int32_t i = 0; i < parent->ControlCount(); ++i) {
        auto* autre = dynamic_cast<TKtCustomPanelTitre*>(parent->Controls(i));
        if (!autre || autre == this || !autre->FExpandControl) continue;
        // A control is driven by one title panel only.
        if (autre->FExpandControl == AControl) return true;
        autre->AppliquerDeploiement();
    }
    return false;
}

void TKtCustomPanelTitre::CreerBoutonDeploiement() {
    if (FBoutonDeploiement) return;
    auto* b = new TKtFlatBoutonImage(this);
    b->SetAllowAllUp(true);
    b->SetShowHint(true);
    // A group makes the button stay down, and a negative one cannot meet the table's numbers or
    // those of ProchainNumeroGroupe.
    b->SetGroupIndex(-2);
    b->SetDrawButtonFace(false);
    b->SetTessFontRatio(rPetit);
    b->SetTabStop(false);
    b->SetHint(RS_ExpandCtrl.Texte());
    b->SetGlyphes(C_icon_fleche_num, C_icon_fleche_num_bas, clNone, clNone);
    // The click has already changed the button, whose position is the sole record of the expanded
    // state.
    b->OnClick = [this](TObject*) { AppliquerDeploiement(); };
    b->SetParent(this);
    FBoutonDeploiement = b;
}

void TKtCustomPanelTitre::SetExpandControl(TControl* AValue) {
    if (!AValue) {
        // Without a control the expand button goes too. The former control keeps the visibility it
        // had.
        TKtFlatBoutonImage* b = FBoutonDeploiement;
        FBoutonDeploiement = nullptr;
        delete b;
        FExpandControl = nullptr;
        InvaliderDisposition();
        return;
    }
    // The control is placed by its Top just below the bar, which has a meaning only within the
    // same parent. A refusal changes nothing on this bar.
    if (AValue->Parent() != Parent() || ExpandPrisAilleurs(AValue)) return;
    CreerBoutonDeploiement();
    FExpandControl = AValue;
    AValue->FreeNotification(this);
    // Starts expanded: a hidden control is shown here and OnExpand is raised.
    SetExpanded(true);
    InvaliderDisposition();
}

bool TKtCustomPanelTitre::Expanded() const {
    return FBoutonDeploiement && FBoutonDeploiement->EstEnfonce();
}

void TKtCustomPanelTitre::SetExpanded(bool AValue) {
    if (FBoutonDeploiement) FBoutonDeploiement->SetEnfonce(AValue);
    AppliquerDeploiement();
}

void TKtCustomPanelTitre::AppliquerDeploiement() {
    if (!FExpandControl) return;
    const bool deploye = Expanded();
    // The events follow a real change of visibility, so the repeated calls made by each layout
    // stay silent.
    if (FExpandControl->Visible() != deploye) {
        FExpandControl->SetVisible(deploye);
        const TNotifyEvent& evenement = deploye ? OnExpand : OnCollapse;
        if (evenement) evenement(this);
    }
    if (!FExpandControl->Visible()) return;
    if (Parent()) Widget();
    // The control filled the remaining area, so the bar first takes its top to come above it; the
    // control is then aligned to the top below the bar.
    if (FExpandControl->Align() == alClient) SetTop(FExpandControl->Top());
    // Controls aligned to the top of a parent are stacked by their Top, which makes the final
    // position count: a bar at 100 with a height of 26 puts the control at 126.
    if (FExpandControl->Align() != alTop && FExpandControl->Align() != alClient)
        FExpandControl->SetAlign(alTop);
    // The control stays right under the bar.
    FExpandControl->SetTop(Top() + Height());
}
