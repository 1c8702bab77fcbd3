/*
 * Draws windowless input controls and turns clicks into state changes: check box, radio button,
 * toggle switch, a box showing a formatted value, and a combo box. Widths and heights come from
 * the font, mostly after PreparerCanvas has set it and had stale sizes measured again. Check
 * boxes, radio buttons and switches change state in Click, call OnClick, then release the press
 * and repaint, even if a handler throws. The combo box instead opens an external list in Click and
 * learns the outcome through two callbacks, one for a choice and one for hiding. Deroule keeps it
 * highlighted in between.
 */
#include "CommunProduits/Affichage/controls/KtDrawSaisies.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "foundation/values/DateFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>
#include <cmath>

KT_DEFINIR_CLASSE(TDrawCBRB, TDrawControl)
KT_DEFINIR_CLASSE(TDrawCheckbox, TDrawCBRB)
KT_DEFINIR_CLASSE(TDrawRadioButton, TDrawCBRB)
KT_DEFINIR_CLASSE(TDrawToggleSwitch, TDrawControl)
KT_DEFINIR_CLASSE(TDrawEdit, TDrawControl)
KT_DEFINIR_CLASSE(TDrawCombobox, TDrawControl)

namespace {

// Single line, with an ellipsis when it does not fit.
constexpr TypeOptionsTexte kUneLigne = otLigneUnique;
// Single line, cut without ellipsis.
constexpr TypeOptionsTexte kUneLigneSansEllipse = otLigneUnique | otSansEllipse;

// Marks the current side of the switch and the text of the edit and combo boxes; measuring and
// drawing share it so that widths agree.
const TFontStyles kGras{fsBold};

void PeindreCoche(TCanvas* ACanvas, const TRect& R, const TEtatCoche& AEtat, bool ARadio) {
    if (!ACanvas) return;
    auto graphiques = KtGdiPlus::CreerGraphiquesGdiPlus(ACanvas);
    if (ARadio)
        KtGdiPlus::DessinerBoutonRadioGdiPlus(*graphiques, ACanvas, R, AEtat);
    else
        KtGdiPlus::DessinerCaseACocherGdiPlus(*graphiques, ACanvas, R, AEtat);
}

TRect Carre(const TPoint& P, int32_t ACote) {
    return Bounds(P.X, P.Y, ACote, ACote);
}

} // namespace

// --- check box and radio button ---------------------------------------------------------------

TEtatCoche TDrawCBRB::EtatCoche(bool ACoche) {
    // Actif in this structure means enabled, not checked.
    TEtatCoche e;
    e.Coche = ACoche;
    e.Actif = Enabled;
    e.Survole = EstSurvole();
    return e;
}

void TDrawCBRB::CalculerTailles() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    // The style is left on the font, so HintSiTronque, which calls this first, measures the
    // caption as it is drawn.
    c->Font()->SetStyle(StyleCaption);
    TailleCaption = c->TextExtent(Caption);
}

int32_t TDrawCBRB::LargeurCalculee() {
    // Must come before TailleCaption is read, because it measures again after a change of font
    // size.
    PreparerCanvas();
    const int32_t h = GetHauteur();
    // With a height of 13 and a caption 60 wide the result is 86: the box, the caption, and
    // another 13 shared by the gap and the right side. Without a caption the control is just the
    // square.
    return Caption.empty() ? h : 2 * h + TailleCaption.cx;
}

void TDrawCBRB::Dessiner() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    DessinerCase(Carre(GetPosition(), GetHauteur()), EtatCoche(Checked));
    if (Caption.empty()) return;
    PreparerCanvas();
    TRect r = GetRect();
    // The gap is a third of the line height: a box of 13 and a line of 15 start the caption at 18.
    r.Left += GetHauteur() + TailleCar.cy / 3;
    // Narrowed to its square, the box has no room for its caption.
    if (r.Left >= r.Right) return;
    // The hovered repaint on the window leaves the caption of the picture as it is.
    if (!(EstSurvole() && Colors.FBackgroundColor == 0)) {
        // Overrides the colour from PreparerCanvas, which does not look at Enabled.
        if (!Enabled) c->Font()->SetColor(CouleurPolice(false));
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetStyle(StyleCaption);
        DessinerTexteDansRect(*c, r, Caption, taLeftJustify, kUneLigne, clNone);
    }
    // Set even when the caption was not redrawn, since SetSurvol has just emptied it. The early
    // return above leaves it empty, so the hint then offers the whole caption.
    RectTexte = r;
}

// Runs the state change before OnClick, so the handler reads the new state. Disabled or unpressed,
// it skips both but still releases and repaints.
void TDrawCBRB::CliquerAvec(const std::function<void()>& AAction) {
    const auto relacher = [this] {
        // MouseUp repaints only if a press was pending; the Redessiner after it covers the other
        // case.
        MouseUp(TShiftState{ssLeft}, PointAppui.X, PointAppui.Y);
        Redessiner();
    };
    if (Enabled && Appuye) {
        try {
            AAction();
            if (OnClick) OnClick(this);
        } catch (...) {
            relacher();
            throw;
        }
    }
    relacher();
}

int32_t TDrawCheckbox::GetHauteur() {
    return AppliquerZoom(KtControlsUtils::AjusterSelonPolice(11));
}

void TDrawCheckbox::Click() {
    CliquerAvec([this] { SetChecked(!Checked); });
}

void TDrawCheckbox::DessinerCase(const TRect& R, const TEtatCoche& AEtat) {
    PeindreCoche(GetCanvas(), R, AEtat, false);
}

int32_t TDrawRadioButton::GetHauteur() {
    return AppliquerZoom(KtControlsUtils::AjusterSelonPolice(13));
}

void TDrawRadioButton::Click() {
    // Clicking a checked radio button leaves it checked; it is unchecked only through
    // SetChecked(false).
    CliquerAvec([this] { SetChecked(true); });
}

void TDrawRadioButton::DessinerCase(const TRect& R, const TEtatCoche& AEtat) {
    PeindreCoche(GetCanvas(), R, AEtat, true);
}

void TDrawRadioButton::SetChecked(bool B) {
    Checked = B;
    // With OnCocher set, the repaint is left to that handler. It is called for unchecking and for
    // an unchanged value too.
    if (OnCocher)
        OnCocher(this);
    else
        Redessiner();
}

void TDrawRadioButton::SetGroupe(int32_t G) {
    Groupe = G;
    // Applies the same state again so that OnCocher runs with the new group number in place.
    SetChecked(Checked);
}

// --- toggle switch ----------------------------------------------------------------------------

int32_t TDrawToggleSwitch::GetHauteur() {
    return AppliquerZoom(KtControlsUtils::AjusterSelonPolice(14));
}

// Measures both labels in both styles, so flipping the switch needs no new measure. The font's
// style is put back at the end.
void TDrawToggleSwitch::CalculerTailles() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    const TFontStyles style = c->Font()->Style();
    c->Font()->SetStyle(TFontStyles{});
    TailleLibelleGauche = c->TextExtent(LibelleGauche);
    TailleLibelleDroit = c->TextExtent(LibelleDroit);
    c->Font()->SetStyle(kGras);
    TailleLibelleGaucheGras = c->TextExtent(LibelleGauche);
    TailleLibelleDroitGras = c->TextExtent(LibelleDroit);
    c->Font()->SetStyle(style);
}

int32_t TDrawToggleSwitch::LargeurCalculee() {
    PreparerCanvas();
    const int32_t h = GetHauteur();
    // The switch itself is twice as wide as high. With a height of 14, Actif set, a plain left
    // label of 30 and a bold right one of 40, the width is 28 + 37 + 47 = 112.
    int32_t w = 2 * h;
    if (!LibelleGauche.empty())
        w += (Actif ? TailleLibelleGauche : TailleLibelleGaucheGras).cx + h / 2;
    if (!LibelleDroit.empty())
        w += (Actif ? TailleLibelleDroitGras : TailleLibelleDroit).cx + h / 2;
    return w;
}

void TDrawToggleSwitch::Dessiner() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    const int32_t w = GetLargeur();
    const int32_t h = GetHauteur();
    const int32_t x0 = GetPosition().X;
    const int32_t fin = x0 + w;
    TRect r = Carre(GetPosition(), h);
    TEtatCoche etat;
    // Two meanings meet here: the switch's Actif is its position and goes to Coche, while the
    // painter's Actif is the enabled flag.
    etat.Coche = Actif;
    etat.Actif = Enabled;
    etat.Survole = EstSurvole();
    // The hovered repaint on the window leaves the labels of the picture as they are.
    const bool libelles = !(EstSurvole() && Colors.FBackgroundColor == 0);

    if (!LibelleGauche.empty()) {
        PreparerCanvas();
        c->Brush()->SetStyle(bsClear);
        const bool deux = !LibelleDroit.empty();
        // With two labels the bold width is reserved whatever the state; with only a left label
        // the plain width is used.
        const int32_t wg = deux ? TailleLibelleGaucheGras.cx : TailleLibelleGauche.cx;
        int32_t place = w;
        if (deux) {
            // Room for the bold form in both states: the switch does not move.
            r.Left += TailleLibelleGaucheGras.cx - TailleLibelleGauche.cx;
            place = fin - r.Left;
        }
        // The label never gets more than the room left in the control, so a narrow control cuts
        // it.
        place = std::min(place, wg);
        if (libelles) {
            RectLibelleGauche = TRect{r.Left, r.Top, r.Left + place, r.Bottom};
            DessinerTexteAligneDansRect(*c, RectLibelleGauche, LibelleGauche, atGauche,
                                        Actif ? TFontStyles{} : kGras, kUneLigneSansEllipse,
                                        clNone);
        }
        r.Left += wg + h / 3;
    } else if (libelles) {
        // A rectangle of no width contains no point, so GetHintEn finds no left label.
        RectLibelleGauche = TRect{r.Left, r.Top, r.Left, r.Bottom};
    }

    r.Right = r.Left + 2 * h;
    if (r.Right > fin) return; // no room for the switch
    {
        // The block ends the GDI+ object before text is drawn on the same canvas.
        auto graphiques = KtGdiPlus::CreerGraphiquesGdiPlus(c);
        KtGdiPlus::DessinerInterrupteurGdiPlus(*graphiques, c, r, etat, AppliquerZoom(1));
    }

    // The label rectangles of the last full drawing stay valid for hints.
    if (!libelles) return;
    if (LibelleDroit.empty()) {
        RectLibelleDroit = TRect{r.Right, r.Top, r.Right, r.Bottom};
        return;
    }
    r.Right += h / 3;
    RectLibelleDroit = TRect{r.Right, r.Top, fin, r.Bottom};
    if (RectLibelleDroit.Width() <= 0) return;
    // Prepared here in every case: without a left label nothing has set the font yet.
    PreparerCanvas();
    const TFontStyles style = Actif ? kGras : TFontStyles{};
    // Set after PreparerCanvas so that the right label follows the enabled state.
    c->Font()->SetColor(CouleurPolice(Enabled));
    c->Brush()->SetStyle(bsClear);
    DessinerTexteAligneDansRect(*c, RectLibelleDroit, LibelleDroit, atGauche, style,
                                kUneLigneSansEllipse, clNone);
}

String TDrawToggleSwitch::GetHintEn(int32_t X, int32_t Y) {
    // An explicit hint wins over both labels; otherwise the label under the mouse is given only
    // when it does not fit its rectangle.
    if (!Hint.empty()) return Hint;
    const TPoint p{X, Y};
    if (RectLibelleGauche.Contains(p))
        return HintSiTronque(String(), LibelleGauche, RectLibelleGauche);
    if (RectLibelleDroit.Contains(p))
        return HintSiTronque(String(), LibelleDroit, RectLibelleDroit);
    return String();
}

void TDrawToggleSwitch::Click() {
    const auto relacher = [this] {
        MouseUp(TShiftState{ssLeft}, PointAppui.X, PointAppui.Y);
        Redessiner();
    };
    if (Enabled && Appuye) {
        try {
            // Repaints at once, so the new position is already visible while OnClick runs.
            SetActif(!Actif);
            if (OnClick) OnClick(this);
        } catch (...) {
            relacher();
            throw;
        }
    }
    relacher();
}

// Does not call OnClick, so code can set the state without setting off the click handler.
void TDrawToggleSwitch::SetActif(bool B) {
    Actif = B;
    Redessiner();
}

// --- edit -------------------------------------------------------------------------------------

void TDrawEdit::Initialiser() {
    Alignement = taLeftJustify;
    Marge = 2;
    TypeValeur = tvTexte;
}

int32_t TDrawEdit::MargeH() {
    // A margin of 0 still leaves 2 pixels at the sides, and MargeV leaves 1 above and below, which
    // keeps the text off the frame.
    return std::max(2, KtControlsUtils::DpiEcran(Marge));
}

int32_t TDrawEdit::MargeV() {
    return std::max(1, KtControlsUtils::DpiEcran(Marge));
}

int32_t TDrawEdit::GetHauteur() {
    PreparerCanvas();
    return 2 * MargeV() + TailleCar.cy;
}

int32_t TDrawEdit::LargeurCalculee() {
    PreparerCanvas();
    const int32_t mh = MargeH();
    int32_t w = std::max(NbCaracteres, 2) * TailleCar.cx + 2 * mh;
    // The glyph adds one line height plus half a side margin. With 10 characters of 7, side
    // margins of 2, vertical margins of 2 and a line of 15, the text takes 74 and the glyph 19 + 1
    // - 4 = 16, giving 90.
    if (Glyphe.Initialized()) w += GetHauteur() + mh / 2 - 2 * MargeV();
    return w;
}

TCursor TDrawEdit::GetCurseurActif() {
    return Enabled ? crIBeam : crDefault;
}

String TDrawEdit::FormaterNombre(double V) {
    // Trunc as the fixed form without decimals: any double, no overflow.
    if (TypeValeur == tvEntier) return Format(u"%.0f", {std::trunc(V)});
    return NombreDecimal(V);
}

String TDrawEdit::NombreDecimal(double V) {
    // The inner call builds the format: 2 decimals turn "%%.%df" into "%.2f", which the outer call
    // applies to V.
    return Format(Format(u"%%.%df", {NbDecimales}), {V});
}

String TDrawEdit::TexteAffiche() {
    switch (TypeValeur) {
    case tvTexte:
        return Texte;
    case tvNombre:
    case tvEntier:
        return FormaterNombre(Valeur);
    case tvNombreUnite:
        // Texte holds the unit here, not the value.
        return NombreDecimal(Valeur) + u" " + Texte;
    case tvHeure:
        return DateFormat::HeureEnChaine(Valeur, {});
    case tvHeuresCumulees:
        return DateFormat::HeuresCumuleesEnChaine(Valeur, {});
    case tvDate: {
        // Zero and negative values show as an empty date; written this way the test also catches
        // NaN.
        if (!(Valeur > 0)) return String();
        String format, masque, vide;
        DateFormat::FormatsDateCourte(format, masque, vide);
        return DateFormat::FormaterDateHeure(format, Valeur, FormatSettings);
    }
    default:
        return String();
    }
}

void TDrawEdit::Dessiner() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    // GetRect reaches PreparerCanvas through GetHauteur, so the font is ready from here on. Pen,
    // brush and text colours must be set after it, or it could replace them.
    TRect r = GetRect();
    const int32_t mh = MargeH();
    const int32_t mv = MargeV();
    c->Pen()->SetColor(EstSurvole() ? KtJeuxCouleurs::CouleurSelection()
                                    : KtJeuxCouleurs::CouleurTexteSecondaire());
    // The text drawing below leaves the brush clear, so it has to be made solid again to fill the
    // box.
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(KtJeuxCouleurs::CouleurFondSaisie(false));
    c->Rectangle(r);
    r.Inflate(-mh, -mv);

    const String texte = TexteAffiche();
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(KtJeuxCouleurs::CouleurTexte(Enabled));
    if (Glyphe.Initialized()) {
        TRect g = r;
        g.Top += mv - 1;
        g.Bottom -= 1;
        const TRect dessine =
            KtDrawTessFont::DessinerGlyphe(*c, g, Glyphe, taRightJustify, taVerticalCenter, clNone);
        // The text ends before the glyph as actually drawn, so the two do not overlap whatever the
        // glyph's width.
        r.Right = dessine.Left - mh / 2;
    }
    c->Font()->SetStyle(kGras);
    DessinerTexteDansRect(*c, r, texte, Alignement, kUneLigneSansEllipse, clNone);
}

// --- combo box --------------------------------------------------------------------------------

TDrawCombobox::TDrawCombobox(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol,
                             bool AModeSurvol, TCursor ACurseur)
    : TDrawControl(AHote, ACanvas, ACanvasSurvol, AModeSurvol, ACurseur) {}

TDrawCombobox::~TDrawCombobox() = default;

void TDrawCombobox::Initialiser() {
    NbCaracteres = 15;
    // Created here and released in Finaliser, so Items is null outside that span; IndexValide
    // tests for it.
    Items = std::make_unique<TStringList>();
}

void TDrawCombobox::Finaliser() {
    Items.reset();
}

bool TDrawCombobox::IndexValide() {
    // An ItemIndex outside the list, such as -1, means no choice: nothing is drawn and
    // TexteElement is empty.
    return Items && ItemIndex >= 0 && ItemIndex < Items->Count();
}

String TDrawCombobox::TexteElement() {
    return IndexValide() ? Items->Strings(ItemIndex) : String();
}

void TDrawCombobox::CalculerTailles() {
    // Measures nothing; it puts the font in bold so that Dessiner and HintSiTronque work in the
    // same style.
    if (TCanvas* c = GetCanvas()) c->Font()->SetStyle(kGras);
}

int32_t TDrawCombobox::GetHauteur() {
    PreparerCanvas();
    return 2 * AppliquerZoom(KtControlsUtils::AjusterSelonPolice(2)) + TailleCar.cy;
}

int32_t TDrawCombobox::LargeurCalculee() {
    // The extra height makes room for the square arrow button: a height of 19 and 15 characters of
    // 7 give 124.
    return GetHauteur() + TailleCar.cx * std::max(2, NbCaracteres);
}

void TDrawCombobox::Dessiner() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    const TRect r = GetRect();
    // Comes after GetRect, which prepares the canvas again and could undo the bold style.
    CalculerTailles();
    // An open list keeps the highlight even when the mouse has left the control.
    const bool actif = EstSurvole() || Deroule;
    constexpr int32_t stylo = 1;
    c->Pen()->SetWidth(stylo);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(KtJeuxCouleurs::CouleurFondSaisie(false));
    c->Pen()->SetColor(actif ? KtJeuxCouleurs::CouleurSelection()
                             : KtJeuxCouleurs::CouleurTexteSecondaire());
    c->Rectangle(r);
    c->Brush()->SetStyle(bsClear);

    TRect t = r;
    // Centres one line of text: a height of 19 and a line of 15 give an inset of 2 on each side.
    const int32_t d = (r.Height() - TailleCar.cy) / 2;
    t.Inflate(-d, -d);
    RectTexte = t;
    if (IndexValide()) {
        c->Font()->SetColor(KtJeuxCouleurs::CouleurTexte(Enabled));
        if (OnDrawItem)
            OnDrawItem(this, false, c, ItemIndex, t);
        else
            DessinerTexteAligneDansRect(*c, t, TexteElement(), atGauche, kGras,
                                        kUneLigneSansEllipse, clNone);
    }

    TRect b = t;
    // Gives a square at the right end. In a box of 124 by 19 at the origin with an inset of 2, it
    // starts at 2 + 105 = 107 and ends at 122, 15 wide and 15 high.
    b.Left += r.Width() - r.Height();
    const auto& gris = KtJeuxCouleurs::GrisNeutres;
    c->Brush()->SetStyle(bsSolid);
    if (actif) {
        const int32_t milieu = b.Top + b.Height() / 2;
        c->Brush()->SetColor(gris[0]);
        c->FillRect(TRect{b.Left, b.Top, b.Right, milieu});
        c->Brush()->SetColor(gris[3]);
        c->FillRect(TRect{b.Left, milieu, b.Right, b.Bottom});
        c->Brush()->SetColor(gris[7]);
        c->FrameRect(b);
    } else {
        // Filling the square covers any text that ran under the arrow, as the highlighted form
        // does with its two grey halves.
        c->Brush()->SetColor(KtJeuxCouleurs::CouleurFondSaisie(false));
        c->FillRect(b);
    }

    const int32_t s = r.Height() / 3;
    const int32_t x = b.Left + (b.Width() - s) / 2 - stylo;
    // The hint test counts text as truncated from the arrow on. In the same box s is 6 and x is
    // 107 + 4 - 1 = 110.
    RectTexte.Right = x;
    KtDrawFunctions::DessinerTriangle(c, x, (b.Height() - s) / 2 + b.Top + stylo, s, 3, gris[8],
                                      gris[8]);
}

void TDrawCombobox::Click() {
    if (!Enabled) return;
    // Opens the list before the press is released, so the repaint made by MouseUp sees Deroule set
    // and keeps the highlight. OnClick is not called.
    if (Appuye) Derouler();
    MouseUp(TShiftState{ssLeft}, PointAppui.X, PointAppui.Y);
}

void TDrawCombobox::MouseDown(TShiftState AShift, int32_t X, int32_t Y) {
    TDrawControl::MouseDown(AShift, X, Y);
    if (Deroule) {
        if (Liste) Liste->Hide();
        // A press on an open combo closes it; without this reset the Click that follows would open
        // it again.
        Appuye = false;
    }
}

void TDrawCombobox::Derouler() {
    if (!Liste) return;
    PreparerCanvas();
    Deroule = true;
    // The handlers are set again at each opening, and the item drawer is cleared when this combo
    // has none, so no earlier one stays in the list.
    Liste->SetOnCloseAccept([this](TObject* S) { ListeChoisie(S); });
    Liste->SetOnHide([this](TObject* S) { ListeCachee(S); });
    Liste->SetComboRect(GetRect());
    if (OnDrawItem)
        Liste->SetOnDrawItem([this](TObject* S, int32_t I, const TRect& R, TOwnerDrawState E) {
            DessinerElementListe(S, I, R, E);
        });
    else
        Liste->SetOnDrawItem(nullptr);
    if (TCanvas* c = GetCanvas()) Liste->GetFont()->SetSize(c->Font()->Size());
    // A copy: whatever the handler does with p, the control itself does not move.
    TPoint p = GetPosition();
    if (OnAvantDeroulement) OnAvantDeroulement(this, p);
    Liste->DropDown(p, Items.get(), GetLargeur(), GetHauteur(), ItemIndex);
}

void TDrawCombobox::ListeChoisie(TObject*) {
    // Cleared before the repaint so the box shows as closed. ItemIndex is updated before OnChange,
    // which also runs when the same item is chosen again.
    Deroule = false;
    ItemIndex = Liste->GetItemIndex();
    if (OnChange) OnChange(this, ItemIndex);
    Redessiner();
}

void TDrawCombobox::ListeCachee(TObject*) {
    Deroule = false;
    Appuye = false;
    // Repaints through SetSurvol, without the client area fill or the OnPeutDessiner test of
    // Redessiner.
    SetSurvol(false, TailleCar);
}

void TDrawCombobox::DessinerElementListe(TObject*, int32_t AIndex, const TRect& ARect,
                                         TOwnerDrawState) {
    // The true flag tells the handler it draws a row on the list's canvas; Dessiner passes false
    // for the closed box.
    if (OnDrawItem) OnDrawItem(this, true, Liste->GetCanvas(), AIndex, ARect);
}

String TDrawCombobox::GetHintEn(int32_t, int32_t) {
    // The empty first argument leaves only the truncation test, so a cut item text can be added on
    // a second line below the control's own hint.
    const String h = HintSiTronque(String(), TexteElement(), RectTexte);
    if (h.empty()) return Hint;
    return Hint.empty() ? h : Hint + u"\r\n" + h;
}
