/*
 * Draws pictures, buttons and button groups on the canvas given by GetCanvas and turns mouse
 * events into presses, checks and notifications. A single button reduces its flags to one face
 * state, prepares the canvas, measures, paints the background, then the contents, and keeps the
 * resulting rectangles. A group lays its buttons out in CalculerRects; hit tests, cursor and hints
 * read the rectangles of the last layout, not fresh ones. A mouse press on a group changes the
 * checks first and lets OnChange refuse afterwards.
 */
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDraw6Etats.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>
#include <cmath>

KT_DEFINIR_CLASSE(TDrawPictoClass, TDrawControl)
KT_DEFINIR_CLASSE(TDrawImage, TDrawPictoClass)
KT_DEFINIR_CLASSE(TDrawButton, TDrawPictoClass)
KT_DEFINIR_CLASSE(TTransparentZoneClick, TDrawControl)
KT_DEFINIR_CLASSE(TDrawGroupButtons, TDrawControl)

namespace {

// The height of a text line with a 2-pixel margin above and below.
int32_t HauteurLigne(TDrawControl& C) {
    // TailleCar is read as it stands, so the caller sees to it that the font has been measured.
    return 2 * KtControlsUtils::AjusterSelonPolice(C.AppliquerZoom(2)) + C.TailleCar.cy;
}

bool EtatEnfonce(EnumFBITypeImage AEtat) {
    return AEtat == FBITI_Click || AEtat == FBITI_Down || AEtat == FBITI_DownMouseOn;
}

} // namespace

namespace KtDrawBoutons {

// The order of the tests sets the priority: disabled hides all else, and a press hides hovering. A
// latched button that is pressed under the mouse gives FBITI_Down, and FBITI_DownMouseOn only once
// the press is over.
EnumFBITypeImage EtatBouton(bool AEnabled, bool AAppuye, bool AEnfonce, bool ASurvole) {
    if (!AEnabled) return FBITI_Disabled;
    if (AAppuye) return AEnfonce ? FBITI_Down : FBITI_Click;
    if (AEnfonce) return ASurvole ? FBITI_DownMouseOn : FBITI_Down;
    return ASurvole ? FBITI_MouseOn : FBITI_Normal;
}

} // namespace KtDrawBoutons

// --- TDrawPictoClass --------------------------------------------------------------------------

void TDrawPictoClass::Finaliser() {
    FreeAndNil(Png);
}

// Sets the control and its picture to the same size. A width of 0 means square: SetTaille(24, 0)
// gives 24 x 24.
void TDrawPictoClass::SetTaille(int32_t AHauteur, int32_t ALargeur) {
    if (ALargeur == 0) ALargeur = AHauteur;
    Hauteur = AHauteur;
    Largeur = ALargeur;
    LargeurPicto = ALargeur;
    HauteurPicto = AHauteur;
    Redessiner();
}

// Changes the picture only and asks for no redraw, unlike SetTaille. With 0, the next drawing of a
// button takes the text height instead.
void TDrawPictoClass::SetTaillePicto(int32_t ATaille) {
    LargeurPicto = ATaille;
    HauteurPicto = ATaille;
}

// Only the normal glyph changes; a pressed glyph set earlier through SetInfosChar stays in use for
// the pressed faces.
void TDrawPictoClass::SetGlyphe(TypeCodeChar ACode, int32_t AHauteur, int32_t ALargeur) {
    Glyphe.CreateBasic(ACode, clNone, efsNormal, rNormal);
    SetTaille(AHauteur, ALargeur);
}

void TDrawPictoClass::SetInfoChar(const TypeInfoChar& AGlyphe, int32_t AHauteur, int32_t ALargeur) {
    Glyphe = AGlyphe;
    SetTaille(AHauteur, ALargeur);
}

void TDrawPictoClass::SetInfosChar(const TypeInfoChar& AGlyphe, const TypeInfoChar& AGlypheAppuye,
                                   int32_t AHauteur, int32_t ALargeur) {
    Glyphe = AGlyphe;
    GlypheAppuye = AGlypheAppuye;
    SetTaille(AHauteur, ALargeur);
}

// Replaces picture and glyphs by a resource image. ImageSixEtats has to be set beforehand, because
// the width of one face is worked out here.
void TDrawPictoClass::SetImageRessource(const String& ANom) {
    FreeAndNil(Png);
    Png = Creer<TKtPngImage>();
    // Lets a derived class drop what it made from the old image; a button releases its images per
    // state, which would otherwise still show the former picture.
    PngRemplace();
    Glyphe.Reset();
    GlypheAppuye.Reset();
    try {
        Png->LoadFromResourceNameNoDPI(ANom);
    } catch (const EResNotFound&) {
        // A missing resource does not reach the caller, and the size below is then read from
        // whatever Png holds. Other exceptions pass through.
        TGestionPngImage::GenericPngLoadFromRessError(Png, 16);
    }
    // The faces lie side by side, so the strip's width is divided by their number: with six faces,
    // 96 pixels give 16 for one before the font adjustment.
    const int32_t etats = ImageSixEtats ? kNombreFBITypeImage : 1;
    LargeurPicto = KtControlsUtils::AjusterSelonPolice(Png->Width() / etats);
    HauteurPicto = KtControlsUtils::AjusterSelonPolice(Png->Height());
}

// --- TDrawImage -------------------------------------------------------------------------------

void TDrawImage::Dessiner() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    // The image wins over the glyph when both are set, here as in GetHauteur.
    if (Png) {
        const TPoint p = GetPosition();
        c->Draw(p.X, p.Y, Png);
    } else if (Glyphe.Initialized()) {
        c->Font()->SetColor(CouleurPolice(Enabled));
        KtDrawTessFont::DessinerGlyphe(*c, GetRect(), Glyphe, taCenter, taVerticalCenter,
                                       CouleurFondCourante());
    }
}

int32_t TDrawImage::GetHauteur() {
    if (Png) return KtControlsUtils::AjusterSelonPolice(AppliquerZoom(Png->Height()));
    if (Glyphe.Initialized()) return AppliquerZoom(Hauteur);
    // With neither image nor glyph the control claims no height.
    return 0;
}

int32_t TDrawImage::LargeurCalculee() {
    return AppliquerZoom(KtControlsUtils::AjusterSelonPolice(LargeurPicto));
}

// --- TDrawButton ------------------------------------------------------------------------------

void TDrawButton::Initialiser() {
    TDrawPictoClass::Initialiser();
    AvecCadre = true;
    ImageSixEtats = true;
    Espacement = 2;
    // Both alignments are kept as integers and cast to TAlignment in Dessiner, so only values of
    // that type may be stored.
    AlignementTexte = 2;
    AlignementPicto = 2;
    Glyphe.Reset();
    GlypheAppuye.Reset();
}

void TDrawButton::Finaliser() {
    LibererImagesEtats();
    TDrawPictoClass::Finaliser();
}

// Looping by reference sets the array's own entries to null, so they can be filled again at the
// next drawing and a second call does no harm.
void TDrawButton::LibererImagesEtats() {
    for (TKtPngImage*& image : ImagesEtats)
        FreeAndNil(image);
}

void TDrawButton::PngRemplace() {
    LibererImagesEtats();
}

void TDrawButton::CalculerTailles() {
    TCanvas* c = GetCanvas();
    if (!Caption.empty() && c)
        TailleCaption = c->TextExtent(Caption);
    else
        TailleCaption = TailleCar;
}

int32_t TDrawButton::LargeurCalculee() {
    if (GetCanvas()) PreparerCanvas();
    int32_t l = AppliquerZoom(LargeurPicto);
    // The caption's height is added as side room: a picture of 16 and a caption of 60 x 13 give 16
    // + 60 + 13 = 89 when the zoom changes nothing.
    if (!Caption.empty()) l += TailleCaption.cx + TailleCaption.cy;
    return l;
}

int32_t TDrawButton::GetLargeur() {
    if (AutoSize) return LargeurCalculee();
    // Without AutoSize the width set is an upper limit. With contents of 89, a width of 200 gives
    // 89 and one of 50 gives 50.
    return std::min(TDrawPictoClass::GetLargeur(), LargeurCalculee());
}

int32_t TDrawButton::GetHauteur() {
    // Only a glyph makes the picture's height count; a button with a resource image takes the
    // height of a text line, since loading the image resets both glyphs.
    if (Glyphe.Initialized() || GlypheAppuye.Initialized()) return AppliquerZoom(HauteurPicto);
    return HauteurLigne(*this);
}

void TDrawButton::SetCaption(const String& S) {
    // A caption forces the frame on; clearing the caption later does not take it off.
    if (!S.empty()) AvecCadre = true;
    TDrawPictoClass::SetCaption(S);
}

void TDrawButton::SetBoutonPoints(bool B) {
    BoutonPoints = B;
    // Dessiner does not pass this glyph on while BoutonPoints is set, it passes the flag. An
    // initialised glyph still makes GetHauteur use HauteurPicto.
    if (B) Glyphe.CreateBasic(C_icon_ellipsis_horizontal, clNone, efsNormal, rNormal);
}

EnumFBITypeImage TDrawButton::Etat() {
    return KtDrawBoutons::EtatBouton(Enabled, Appuye || AppuiVisuel, Enfonce, EstSurvole());
}

void TDrawButton::Dessiner() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    const EnumFBITypeImage etat = Etat();
    TKtPngImage* image = nullptr;
    if (Png) {
        // Images per state are made on demand from Png; the entry for this state is read just
        // after, so the call has to come first.
        TGestionPngImage::AddOrUpdateState(ImagesEtats, Png, etat,
                                           ImageSixEtats ? kNombreFBITypeImage : 1);
        image = ImagesEtats[etat];
    }
    PreparerCanvas();
    if (CalculAvantDessin) CalculerTailles();
    // Sizes left at 0 become the text height and stay in the fields, so GetHauteur and
    // LargeurCalculee see them from then on.
    if (HauteurPicto == 0) HauteurPicto = TailleCar.cy;
    if (LargeurPicto == 0) LargeurPicto = HauteurPicto;

    TRect r = GetRect();
    TypeInfoChar glyphe;
    TColor fond = c->Brush()->Color();
    KtDraw6Etats::DessinerFondEtat(c, r, etat, AvecCadre, Caption.empty());
    if (Glyphe.Initialized() && !BoutonPoints) {
        // A copy is coloured, which keeps Glyphe as the host set it and lets a later change of
        // Colors take effect.
        glyphe = Glyphe;
        if (EtatEnfonce(etat)) {
            if (GlypheAppuye.Initialized()) glyphe = GlypheAppuye;
            // Read again after DessinerFondEtat, so a pressed face uses the brush colour left by
            // the background; the other faces use the client colour.
            fond = c->Brush()->Color();
        } else {
            fond = Colors.FClientColor;
        }
        // A glyph with a colour of its own keeps it; clNone takes the font colour of the control
        // if there is one.
        if (glyphe.FontColor == clNone && Colors.FFontColor != clNone)
            glyphe.FontColor = Colors.FFontColor;
        if (!KtDrawTessFont::SuperpositionRemplie(glyphe))
            glyphe.InfoSuperposition.SuperposClr = fcBaseColor;
    }
    r.Inflate(-1, 0);
    // The gap between picture and text is scaled with the screen but never falls below 2 pixels.
    const TypeContenuBouton contenu = KtDrawTessFont::DessinerContenuBouton(
        *c, r, Caption, glyphe, image, std::max(2, KtControlsUtils::DpiEcran(Espacement)),
        TailleCaption, fond, otLigneUnique, BoutonPoints, AutoSize, OptionDessin ? 1 : 0,
        static_cast<TAlignment>(AlignementTexte), static_cast<TAlignment>(AlignementPicto),
        OptionPicto != 0);
    RectTexte = contenu.RectTexte;
    RectImage = contenu.RectImage;
}

// Does nothing here, so a button with Menu set but no display of its own still ends its press
// normally in Click.
void TDrawButton::AfficherMenu(int32_t, int32_t) {}

void TDrawButton::Click() {
    // Only a press in progress can become a click, so a call without a mouse press before it has
    // no effect.
    if (!Enabled || !Appuye) return;
    // The press ends whatever the handler or the menu does; their error then reaches the host.
    try {
        if (OnClick) OnClick(this);
        if (Menu) {
            const TPoint p = PointBasGauche();
            AfficherMenu(p.X, p.Y);
        }
    } catch (...) {
        MouseUp(TShiftState{ssLeft}, PointAppui.X, PointAppui.Y);
        throw;
    }
    // Ends the press at the point where it began, not at the present mouse position.
    MouseUp(TShiftState{ssLeft}, PointAppui.X, PointAppui.Y);
}

// --- TTransparentZoneClick ----------------------------------------------------------------------

void TTransparentZoneClick::Placer(int32_t X, int32_t Y, int32_t W, int32_t H) {
    SetVisible(true);
    Largeur = W;
    Hauteur = H;
    SetPosition({X, Y});
}

void TTransparentZoneClick::PlacerRect(const TRect& R) {
    Placer(R.Left, R.Top, R.Width(), R.Height());
}

// --- TDrawGroupButtons
// ----------------------------------------------------------------------------

int32_t TDrawGroupButtons::Ecart() {
    // Half the space between two buttons: the layout puts 2 * Ecart() between neighbours, 4 pixels
    // on a 96-dpi screen.
    return KtControlsUtils::DpiEcran(2);
}

// Fixed colours ignore the state; only clrButton and unknown values follow it. A TColor is written
// blue, green, red, so 0x361DE4 has red E4, green 1D and blue 36.
TColor TDrawGroupButtons::CouleurActive(const TGroupButton& AButton, EnumFBITypeImage AEtat) {
    switch (AButton.FActiveClr) {
    case clrRed:
        return 0x361DE4;
    case clrLightRed:
        return 0x716DF1;
    case clrOrange:
        return 0x46A4E6;
    case clrLightOrange:
        return 0xA2D0F2;
    case clrGreen:
        return 0x51771E;
    case clrLightGreen:
        return 0xCCDDC3;
    case clrBlue:
        return 0xFF9966;
    case clrLightBlue:
        return 0xFDCEB7;
    case clrGray:
        return 0xBDBDBD;
    case clrCustom:
        return AButton.FColor;
    case clrButton:
    default:
        return KtDraw6Etats::CouleurFondEtat(AEtat);
    }
}

bool TDrawGroupButtons::GetChecked(int32_t I) const {
    return Existe(I) && Boutons[I].FChecked;
}

String TDrawGroupButtons::GetCaption(int32_t I) const {
    return Existe(I) ? Boutons[I].FCaption : String();
}

// ModeSelection 2 leaves the other buttons alone; any other mode unchecks them first. OnChange is
// not called from here, only from MouseDown.
void TDrawGroupButtons::SetChecked(int32_t I, bool B) {
    if (!Existe(I) || Boutons[I].FChecked == B) return;
    if (ModeSelection != 2)
        for (TGroupButton& b : Boutons)
            b.FChecked = false;
    // In mode 1 a checked button cannot be unchecked by itself: asking for false clears all of
    // them and then checks the same one again.
    if (ModeSelection == 1) B = true;
    Boutons[I].FChecked = B;
    Redessiner();
}

// Points in the space between two buttons give -1, as do points outside the group.
int32_t TDrawGroupButtons::BoutonEn(int32_t X, int32_t Y) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (Boutons[i].FRect.Contains(TPoint{X, Y})) return i;
    return -1;
}

bool TDrawGroupButtons::SurBoutonActif(int32_t X, int32_t Y) const {
    const int32_t i = BoutonEn(X, Y);
    return Enabled && i >= 0 && Boutons[i].FEnabled;
}

// Shares the width equally between the buttons, less the gaps. For 3 buttons in 300 pixels with a
// = 2: (300 - 8) / 3 gives 97, hence 0 to 97, 101 to 198 and 202 to 299, the last one stretched to
// 300.
void TDrawGroupButtons::CalculerRects() {
    TRect r = GetRect();
    if (AutoSize) r.SetWidth(std::min(LargeurCalculee(), r.Width()));
    const int32_t n = Count();
    // Leaves before the division by n.
    if (n == 0) return;
    const int32_t a = Ecart();
    const int32_t w = static_cast<int32_t>(std::trunc(double(r.Width() - (2 * n - 2) * a) / n));
    int32_t x = r.Left;
    for (int32_t i = 0; i < n; ++i) {
        TGroupButton& b = Boutons[i];
        b.FRect = TRect{x, r.Top, x + (b.FWidth != 0 ? b.FWidth : w), r.Bottom};
        // Gives the last button the pixels lost by truncation, unless its width is fixed.
        if (b.FWidth == 0 && i == n - 1) b.FRect.Right = r.Right;
        x = b.FRect.Right + 2 * a;
    }
}

void TDrawGroupButtons::DessinerZoneClient() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Colors.FClientColor == clNone ? KtJeuxCouleurs::CouleurFondPanneau()
                                                       : Colors.FClientColor);
    CalculerRects();
    // Only the buttons are filled; the gaps keep what the host painted.
    for (const TGroupButton& b : Boutons)
        c->FillRect(b.FRect);
}

void TDrawGroupButtons::Dessiner() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    // Hosts that paint through SetSurvol skip the client area: the rectangles are needed here.
    CalculerRects();
    for (int32_t i = 0; i < Count(); ++i)
        DessinerBouton(c, Boutons[i], i);
}

void TDrawGroupButtons::DessinerBouton(TCanvas* C, TGroupButton& B, int32_t I) {
    const int32_t a = Ecart();
    const bool survole = I == BoutonSurvole;
    const bool actif = survole && B.FEnabled && Enabled;
    C->Pen()->SetWidth(1);
    // Set before measuring, because a checked caption is drawn bold and is wider.
    C->Font()->SetStyle(B.FChecked ? TFontStyles{fsBold} : TFontStyles{});
    const TSize taille = C->TextExtent(B.FCaption);
    const EnumFBITypeImage face =
        !B.FEnabled ? FBITI_Disabled : (B.FDown ? FBITI_Click : FBITI_Normal);
    if (B.FChecked) {
        // This state only chooses the colour of a checked button; the relief comes from face,
        // computed above.
        EnumFBITypeImage etat = survole ? FBITI_MouseOn : FBITI_Normal;
        if (!B.FEnabled)
            etat = FBITI_Disabled;
        else if (B.FDown)
            etat = survole ? FBITI_DownMouseOn : FBITI_Down;
        TColor pinceau = CouleurActive(B, etat);
        if (B.FCompteurMulti > 0) pinceau = CouleurAdoucie(pinceau);
        // The outline stands out only while an active button is hovered; otherwise it has the
        // fill's colour and cannot be seen.
        const TColor stylo = actif ? CouleurTexteContrastee(pinceau) : pinceau;
        KtDraw6Etats::DessinerFondEtat(C, B.FRect, face, true, B.FCaption.empty(), pinceau,
                                       CouleurTexteContrastee(pinceau), clNone, stylo);
    } else {
        // Hovering replaces the normal face only, so a disabled or pressed button keeps its own.
        KtDraw6Etats::DessinerFondEtat(C, B.FRect,
                                       face == FBITI_Normal && actif ? FBITI_MouseOn : face, true,
                                       B.FCaption.empty());
    }
    // Taken before the style changes: the contents need the colour of the background just painted,
    // while the text itself is drawn with a clear brush.
    const TColor fond = C->Brush()->Color();
    C->Brush()->SetStyle(bsClear);
    TRect r = B.FRect;
    // The division truncates towards zero, so a = 2 and a = 3 both take 1 pixel off each side.
    r.Inflate(-a / 2, 0);
    if (B.FCompteurMulti > 0) {
        const TRect compte = DessinerTexteDansRect(*C, r, Format(u"x%d", {B.FCompteurMulti}),
                                                   taRightJustify, otLigneUnique, clNone);
        // The counter is drawn first and the rest ends at its left edge, so a long caption does
        // not run over it.
        r.Right = compte.Left;
    }
    const TypeContenuBouton contenu = KtDrawTessFont::DessinerContenuBouton(
        *C, r, B.FCaption, B.FInfoChar, nullptr, a, taille, fond, otLigneUnique, false, AutoSize,
        OptionDessin ? 1 : 0, B.FTextAlign, B.FPicHAlign, B.FPictoLeftPos);
    // Kept for GetHintEn, which passes it on with the caption.
    B.FDrawTextRect = contenu.RectTexte;
    B.FDrawPicRect = contenu.RectImage;
    // Back to solid for the next button and for later fills.
    C->Brush()->SetStyle(bsSolid);
}

int32_t TDrawGroupButtons::LargeurCalculee() {
    const int32_t n = Count();
    TCanvas* c = GetCanvas();
    if (n == 0 || !c) return 0;
    const int32_t a = Ecart();
    // GetHauteur prepares the canvas.
    const int32_t h = GetHauteur();
    // Measured in bold, the wider style, so checking a button does not change the width of the
    // group.
    c->Font()->SetStyle({fsBold});
    int32_t plusGrande = 0;
    for (const TGroupButton& b : Boutons) {
        int32_t d = static_cast<int32_t>(std::trunc(c->TextWidth(b.FCaption) * 1.4));
        if (b.FInfoChar.Initialized())
            d += KtDrawTessFont::RectGlyphe(*c, TRect{0, 0, h, h}, b.FInfoChar).Width() + 2 * a;
        if (b.FCompteurMulti > 0) d += c->TextWidth(Format(u"x%d", {b.FCompteurMulti}));
        plusGrande = std::max(plusGrande, d);
    }
    // All buttons count as wide as the widest. A caption of 50 becomes 70 with the factor 1.4;
    // three such buttons with a = 2 need 210 + 8 = 218, and CalculerRects gets back (218 - 8) / 3
    // = 70.
    return plusGrande * n + (2 * n - 2) * a;
}

int32_t TDrawGroupButtons::GetHauteur() {
    PreparerCanvas();
    return HauteurLigne(*this);
}

void TDrawGroupButtons::MouseDown(TShiftState AShift, int32_t X, int32_t Y) {
    TDrawControl::MouseDown(AShift, X, Y);
    if (!SurBoutonActif(X, Y)) return;
    const int32_t i = BoutonEn(X, Y);
    // The checks are copied before any change, since a refusal in OnChange may have to bring back
    // several buttons.
    std::vector<bool> avant;
    for (TGroupButton& b : Boutons)
        avant.push_back(b.FChecked);
    // Mode 3 has momentary buttons: FDown marks the one pressed and FChecked is left as it is
    // until MouseUp clears the mark.
    if (ModeSelection == 3)
        for (int32_t j = 0; j < Count(); ++j)
            Boutons[j].FDown = j == i;
    switch (ModeSelection) {
    case 0:
    case 2:
        SetChecked(i, !GetChecked(i));
        break;
    case 1:
        SetChecked(i, true);
        break;
    case 3:
        Redessiner();
        break;
    default:
        break;
    }
    bool accepter = true;
    // Called once the change is made, so the handler sees the new checks. In mode 1 it is also
    // called for a button that was already checked.
    if (OnChange) OnChange(this, i, accepter);
    if (accepter) return;
    // Both bounds are tested because the handler may have added or removed buttons. Only the
    // checks are restored, not FDown.
    for (size_t j = 0; j < Boutons.size() && j < avant.size(); ++j)
        Boutons[j].FChecked = avant[j];
    Redessiner();
}

bool TDrawGroupButtons::MouseUp(TShiftState AShift, int32_t X, int32_t Y) {
    if (Appuye && Enabled)
        for (TGroupButton& b : Boutons)
            b.FDown = false;
    // Called after the loop, which reads Appuye while the press is still on.
    return TDrawControl::MouseUp(AShift, X, Y);
}

void TDrawGroupButtons::MouseMove(TShiftState AShift, int32_t X, int32_t Y) {
    TDrawControl::MouseMove(AShift, X, Y);
    const int32_t i = BoutonEn(X, Y);
    // Moving within one button asks for no repaint; only a change of button does, including the
    // passage to a gap, where the index is -1.
    if (i == BoutonSurvole) return;
    BoutonSurvole = i;
    SetSurvol(true, TailleCar);
}

void TDrawGroupButtons::MouseEnter() {
    // Forgets the former button, so the first move over any button counts as a change and
    // highlights it.
    BoutonSurvole = -1;
}

void TDrawGroupButtons::MouseLeave() {
    TDrawControl::MouseLeave();
    BoutonSurvole = -1;
    Redessiner();
}

// Over gaps and disabled buttons the host's cursor applies.
TCursor TDrawGroupButtons::GetCurseur(int32_t X, int32_t Y, TCursor ADefaut) {
    return SurBoutonActif(X, Y) ? Curseur : ADefaut;
}

String TDrawGroupButtons::GetHintEn(int32_t X, int32_t Y) {
    if (!SurBoutonActif(X, Y)) return String();
    // SurBoutonActif has just found a button at this point, so the index cannot be -1.
    const TGroupButton& b = Boutons[BoutonEn(X, Y)];
    const String texte =
        b.FCompteurMulti >= 1 ? Format(u"%s x%d", {b.FCaption, b.FCompteurMulti}) : b.FCaption;
    PreparerCanvas();
    // Same style as in DessinerBouton, so the text is compared in the font it was drawn with.
    if (TCanvas* c = GetCanvas())
        c->Font()->SetStyle(b.FChecked ? TFontStyles{fsBold} : TFontStyles{});
    return HintSiTronque(b.FHint, texte, b.FDrawTextRect);
}
