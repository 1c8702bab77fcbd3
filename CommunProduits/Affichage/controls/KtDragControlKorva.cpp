/*
 * Composes the picture that follows the mouse during a drag and answers the library's cursor
 * queries. Each query compares DragTarget with the last one seen; on a change the title is saved
 * or put back, the per-target settings are reset, the image is rebuilt and the host is notified,
 * in that order. The image depends on one state number, which a table turns into caption, glyph,
 * colour and cursor. Measuring and drawing are separate passes that have to apply the same margins
 * and widths. The setters only store values, so a host calls RecreateImgDrag after them to see the
 * result.
 */
#include "CommunProduits/Affichage/controls/KtDragControlKorva.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Images.h"

#include <algorithm>
#include <memory>

KT_DEFINIR_CLASSE(TDragControlKorva, TDragControlObjectEx)

KT_CHAINE_RESSOURCE(RS_Suppression, u"Supprimer la sélection");
KT_CHAINE_RESSOURCE(RS_Deplacement, u"Déplacement");
KT_CHAINE_RESSOURCE(RS_DeplacementImpossible, u"Ce déplacement ne peut pas être effectué");
KT_CHAINE_RESSOURCE(RS_InsererAuRang, u"Insérer au rang");
KT_CHAINE_RESSOURCE(RS_InsererAuRangImpossible, u"L'insertion à ce rang n'est pas possible");
KT_CHAINE_RESSOURCE(RS_IntervertirRang, u"Changer de rang");
KT_CHAINE_RESSOURCE(RS_RangDessous, u"Déplacer en-dessous");
KT_CHAINE_RESSOURCE(RS_RangDessus, u"Déplacer au-dessus");
KT_CHAINE_RESSOURCE(RS_IntervertirRangImpossible, u"Ce rang est réservé");
KT_CHAINE_RESSOURCE(RS_InsererDedans, u"Déposer dedans");
KT_CHAINE_RESSOURCE(RS_InsererDedansImpossible, u"Impossible d'ajouter ici");
KT_CHAINE_RESSOURCE(RS_Extraire, u"Retirer");
KT_CHAINE_RESSOURCE(RS_ExtraireImpossible, u"Impossible de retirer");

namespace {

// The toolkit's registered cursors.
constexpr TCursor CurseurInclureDans = 31;
constexpr TCursor CurseurActionImpossible = 38;
constexpr TCursor CurseurChangerGroupe = 39;
constexpr TCursor CurseurChangerListe = 40;
constexpr TCursor CurseurChangerOrdre = 41;
constexpr TCursor CurseurSuppression = 42;

constexpr TColor CouleurCadreAction = static_cast<TColor>(0x767679);

TColor Rouge() {
    return KtJeuxCouleurs::CouleurRouge(false);
}

bool EstHtml(const String& ATexte) {
    return KtHTMLUtils::EstMarqueHtml(ATexte);
}

// The mark only tells HTML from plain text, so it is cut off before the document receives the
// text. The size is not used here.
String SansMarque(const String& ATexte) {
    int taille = 0;
    return KtHTMLUtils::RetirerMarqueHtml(ATexte, taille, 0);
}

// A block's HTML text, measured or drawn with the same settings.
TRect DessinerHtml(THtmlDocument& ADoc, TCanvas& ACanvas, const String& ATexte, int32_t ATaille,
                   TFontStyles AStyles, const TRect& ARect,
                   THtmlDocument::TypeDrawOptions AOptions) {
    // One document serves the title and the action in turn, so each call sets margin, font and
    // spacing again; otherwise the bold of the title would carry over to the action.
    ADoc.SetDocMargin(0);
    ADoc.SetDefaultFont(u"Arial", ATaille, AStyles);
    ADoc.SetLineSpacing(lsTiny);
    ADoc.SetHTMLString(SansMarque(ATexte));
    THtmlDocument::TypeDrawErrors erreurs;
    return ADoc.Draw(&ACanvas, ARect, AOptions, erreurs);
}

} // namespace

// Each accepted state from 2 to 10 is even and its refused twin is the next odd number, as with 4
// and 5; state 1 has no twin. A new state has to keep this pairing, because EtatAction subtracts
// one on acceptance.
KtDragControlKorva::TypeAspectEtat KtDragControlKorva::AspectEtat(int32_t AEtat,
                                                                  TDropLinePosition AOverlay) {
    switch (AEtat) {
    case 1:
        return {RS_Suppression, C_icon_remove, Rouge(), CurseurSuppression};
    case 2:
        return {RS_Deplacement, C_icon_exchange, clNone, CurseurChangerListe};
    case 3:
        return {RS_DeplacementImpossible, C_icon_sens_interdit, Rouge(), CurseurActionImpossible};
    case 4:
        return {RS_InsererAuRang, C_icon_fleche_droite, clNone, CurseurChangerGroupe};
    case 5:
        return {RS_InsererAuRangImpossible, C_icon_sens_interdit, Rouge(), CurseurActionImpossible};
    case 6: {
        // dlpInside matches none of the tests and leaves the caption empty; without a Hint, state
        // 6 then shows no action block.
        String caption;
        if (AOverlay == dlpNone)
            caption = RS_IntervertirRang;
        else if (AOverlay == dlpBottom)
            caption = RS_RangDessous;
        else if (AOverlay == dlpTop)
            caption = RS_RangDessus;
        return {caption, C_icon_random, clNone, CurseurChangerOrdre};
    }
    case 7:
        return {RS_IntervertirRangImpossible, C_icon_sens_interdit, Rouge(),
                CurseurActionImpossible};
    case 8:
        return {RS_InsererDedans, C_icon_signin, KtJeuxCouleurs::CouleurVerte(false),
                CurseurInclureDans};
    case 9:
        // With code 0, RecreateImgDrag leaves FIcone reset, and the caption gets no glyph column.
        return {RS_InsererDedansImpossible, 0, clNone, CurseurActionImpossible};
    case 10:
        return {RS_Extraire, C_icon_signout, KtJeuxCouleurs::CouleurOrange(false),
                CurseurSuppression};
    case 11:
        return {RS_ExtraireImpossible, C_icon_sens_interdit, Rouge(), CurseurActionImpossible};
    default:
        // The empty caption also means no action block, so over no control only the title is
        // shown.
        return {String(), 0, clNone, crDrag};
    }
}

TDragImageList* KtDragControlKorva::CreerListeImagesDragVide(TComponent* AOwner) {
    auto* liste = Creer<TDragImageList>(AOwner);
    liste->SetSize(1, 1);
    TBitmap blanc;
    blanc.SetSize(1, 1);
    blanc.Canvas()->SetPixel(0, 0, clWhite);
    liste->AddMasked(&blanc, clWhite);
    liste->SetDragImage(0, 0, -1);
    return liste;
}

// --- TDragControlKorva ----------------------------------------------------------------------

TDragControlKorva::TDragControlKorva(TControl* AControl, TDragAction ADefaultAction)
    : TDragControlObjectEx(AControl) {
    FDicoExtensions = new TDictionnaireExtensions();
    FHtmlDoc = new THtmlDocument();
    // Not the control's: the object frees it, and the control may go first.
    FOpaqueDragImgList = Creer<TDragImageList>(nullptr);
    DefaultWidth = 240;
    // The default action is not in force yet: the state stays 0 until the host sets an action or a
    // change of target runs Reinitialiser.
    FDragAction = dlaAucun;
    AlwaysShowDragImages = true;
    // Counts the source as already seen, so a first cursor query over it is no change of target.
    FTarget = AControl;
    FDefaultAction = ADefaultAction;
    FIcone.Reset();
    ShowDragImage();
}

TDragControlKorva::~TDragControlKorva() {
    FreeAndNil(FOpaqueDragImgList);
    delete FHtmlDoc;
    FDicoExtensions->Vider();
    delete FDicoExtensions;
}

// The flag stops RecreateImgDrag from replacing this glyph with the one of the state. It holds
// until Reinitialiser, so a host sets its glyph again for each new target.
void TDragControlKorva::SetIcone(const TypeInfoChar& AValue) {
    FIcone = AValue;
    FCustomImg = true;
}

// Drops what the host chose for the previous target. Acceptance falls to false, so a new control
// first shows the refused variant: with dlaDeplacement as default action, state 3, then 2 once the
// host accepts and rebuilds.
void TDragControlKorva::Reinitialiser() {
    FDragAction = FDefaultAction;
    Hint.clear();
    FCustomImg = false;
    FAcceptDrag = false;
    FIcone.Reset();
}

// Passing from one foreign control to the next calls this again, by which time the host may have
// changed Title. FBkp therefore lets only the first call save, and the copy keeps the source's own
// title.
void TDragControlKorva::Backup() {
    if (!FBkp) {
        FBkpTitle = Title;
        FBkpDefaultWidth = DefaultWidth;
        FBkp = true;
    }
    Reinitialiser();
}

// Before a first Backup there is nothing to put back, so Title and DefaultWidth stay; the reset
// takes place either way.
void TDragControlKorva::Restore() {
    if (FBkp) {
        Title = FBkpTitle;
        DefaultWidth = FBkpDefaultWidth;
    }
    Reinitialiser();
}

// The null test matters when Control() is null as well: without it OnOrigin and NoWhere would both
// hold. As written, exactly one of the three place tests is true.
bool TDragControlKorva::OnOrigin() const {
    return DragTarget != nullptr && DragTarget == Control();
}

bool TDragControlKorva::NoWhere() const {
    return DragTarget == nullptr;
}

bool TDragControlKorva::SomeWhereElse() const {
    return !OnOrigin() && !NoWhere();
}

int32_t TDragControlKorva::EtatAction() const {
    // Tested before the place, so deletion keeps its caption and glyph even over no control.
    if (FDragAction == dlaSuppression) return 1;
    if (NoWhere()) return 0;
    // Starts from the refused state: 5 over another control, 7 over the source. Acceptance takes
    // one off at the end, so an accepted dlaChangerPosition over the source gives 7 - 1 = 6, the
    // reordering state.
    int32_t a = SomeWhereElse() ? 5 : 7;
    switch (FDragAction) {
    case dlaChangerPosition:
        break;
    case dlaDeplacement:
        a = 3;
        break;
    case dlaInsererDedans:
        a = 9;
        break;
    case dlaExtraire:
        a = 11;
        break;
    default:
        return 0;
    }
    return FAcceptDrag ? a - 1 : a;
}

// Besides giving the cursor, this is where a change of target is detected. The arguments are
// ignored; the decision rests on DragTarget and FAcceptDrag.
TCursor TDragControlKorva::GetDragCursor(bool, int32_t, int32_t) {
    TControl* sous = DragTarget;
    if (sous != FTarget) {
        // Leaving the source list keeps its title; coming back over it puts it back.
        if (sous == Control())
            Restore();
        else
            Backup();
        // Stored before the rebuild, which returns early on an empty Title and would then leave
        // FTarget behind, making every later query look like a new target.
        FTarget = sous;
        RecreateImgDrag(sous, dsDragLeave);
        // The host is told last, so whatever it sets in the handler is not wiped by the reset; it
        // has to rebuild the image itself to show it.
        if (OnNotifyTargetChange) OnNotifyTargetChange(this);
    }
    if (RestrictionsApiWindows::Restrictions().SansSupportDragImageList)
        return KtDragControlKorva::AspectEtat(EtatAction(), OverlayLine).Curseur;
    return crDefault;
}

TDragImageList* TDragControlKorva::GetDragImages() {
    return FOpaqueDragImgList;
}

// Adds the glyph column and the margins to the text size; DessinerBloc takes the same amounts off
// again. A text of 100 x 13 with margin 5 and a glyph gives 100 + 13 + 5 = 118, then a block of
// 128 x 23.
TSize TDragControlKorva::MesurerBloc(TCanvas& ACanvas, const String& ATexte, bool AGras,
                                     bool AGlyphe, int32_t ALargeur, int32_t AMarge) {
    if (ATexte.empty()) return TSize{0, 0};
    const TFontStyles styles = AGras ? TFontStyles{fsBold} : TFontStyles{};
    TSize taille;
    if (EstHtml(ATexte)) {
        // The height of 65535 leaves the layout free to wrap within ALargeur and report the height
        // it needs.
        const TRect r = DessinerHtml(*FHtmlDoc, ACanvas, ATexte, FontSize, styles,
                                     Rect(0, 0, ALargeur, 65535), {doCalcSize});
        taille = TSize{r.Width(), r.Height()};
    } else {
        const TRect r =
            DessinerTexteXY(ACanvas, 0, 0, ALargeur, ATexte, atGauche, styles, otLigneUnique);
        // Plain text stays on one line and is capped at ALargeur, whereas HTML wraps.
        taille = TSize{std::min(r.Width(), ALargeur), r.Height()};
    }
    if (AGlyphe) taille.cx += taille.cy + AMarge;
    return TSize{taille.cx + 2 * AMarge, taille.cy + 2 * AMarge};
}

void TDragControlKorva::DessinerBloc(TCanvas& ACanvas, const TRect& ABloc, const String& ATexte,
                                     bool AGras, bool AGlyphe, int32_t ALargeur, int32_t AMarge) {
    if (ATexte.empty()) return;
    const TFontStyles styles = AGras ? TFontStyles{fsBold} : TFontStyles{};
    ACanvas.Font()->SetStyle(styles);
    TRect interieur =
        Rect(ABloc.Left + AMarge, ABloc.Top + AMarge, ABloc.Right - AMarge, ABloc.Bottom - AMarge);
    if (AGlyphe) {
        const int32_t g = ACanvas.TextHeight(u"0");
        // A block of one line centres the glyph in its height; a taller one keeps it beside the
        // first line. With g = 13, a height of 23 is centred and one of 36 goes to the top.
        const bool enHaut = ABloc.Height() > 2 * g;
        const TRect colonne = Rect(interieur.Left, interieur.Top, interieur.Left + g,
                                   enHaut ? interieur.Top + g : interieur.Bottom);
        ACanvas.Brush()->SetStyle(bsClear);
        KtDrawTessFont::DessinerGlyphe(ACanvas, colonne, FIcone, taCenter, taVerticalCenter,
                                       clNone);
        interieur.Left += g + AMarge;
    }
    ACanvas.Brush()->SetStyle(bsClear);
    if (EstHtml(ATexte)) {
        // The layout width is ALargeur, as when measuring, and not the width of the block; another
        // width could wrap the lines differently from the measured height.
        DessinerHtml(
            *FHtmlDoc, ACanvas, ATexte, FontSize, styles,
            Rect(interieur.Left, interieur.Top, interieur.Left + ALargeur, interieur.Bottom),
            {doDoNotEraseBkg});
    } else {
        DessinerTexteAligneDansRect(ACanvas, interieur, ATexte, atGauche, styles, otLigneUnique,
                                    clNone);
    }
}

// Measures both blocks on a small bitmap, enlarges it, paints it and puts it in the drag list as
// the only image. With an empty Title the previous image stays. The state comes from DragTarget,
// not from ASender.
void TDragControlKorva::RecreateImgDrag(TObject* ASender, TDragState) {
    if (Title.empty()) return;
    FTarget = dynamic_cast<TControl*>(ASender);
    const int32_t etat = EtatAction();
    const KtDragControlKorva::TypeAspectEtat aspect =
        KtDragControlKorva::AspectEtat(etat, OverlayLine);
    FCaption = Hint.empty() ? aspect.Caption : Hint;
    const int32_t w = KtControlsUtils::DpiEcran(DefaultWidth);
    const int32_t m = KtControlsUtils::DpiEcran(5);
    // Half a cursor width is kept free at the left of the title text, and the action block starts
    // at the same offset.
    const int32_t c = GetSystemMetrics(SM_CXCURSOR) / 2;
    int32_t o = 0;
    if (!FCaption.empty()) {
        // Moves the action block up so that it overlaps the bottom of the title by one margin.
        o = -m;
        if (!FCustomImg) {
            FIcone.Reset();
            if (aspect.Glyphe != 0)
                FIcone.CreateBasic(aspect.Glyphe, aspect.Couleur, efsNormal, rNormal);
        }
    }
    const bool glyphe = FIcone.Initialized();

    auto image = std::make_unique<TBitmap>();
    // The HTML layout measures on a real surface.
    image->SetSize(1, 1);
    TCanvas& canvas = *image->Canvas();
    canvas.Font()->SetName(u"Arial");
    canvas.Font()->SetSize(FontSize);
    canvas.Font()->SetColor(clBlack);
    const TSize titre = MesurerBloc(canvas, Title, true, false, w, m);
    const TSize action = MesurerBloc(canvas, FCaption, false, glyphe, w, m);
    const int32_t largeurTitre = c + titre.cx;
    const int32_t y = titre.cy + o;
    // With c = 16, m = 5, a title of 110 x 23 and an action of 128 x 23: largeurTitre is 126, y is
    // 18, and the bitmap becomes 144 x 41.
    const int32_t largeur = std::max(c + largeurTitre, action.cx + c);
    const int32_t hauteur = action.cy + y;
    image->SetSize(largeur, std::max(hauteur, titre.cy));
    canvas.Brush()->SetStyle(bsSolid);
    // Fuchsia is the mask colour given to AddMasked below: whatever the blocks do not cover
    // becomes transparent, so no block may use it as a visible colour.
    canvas.Brush()->SetColor(clFuchsia);
    canvas.FillRect(Rect(0, 0, image->Width(), image->Height()));

    // The title block and its one-pixel shadow.
    canvas.Brush()->SetColor(clWhite);
    canvas.Pen()->SetColor(clSilver);
    canvas.Rectangle(0, 0, largeurTitre - 1, titre.cy - 1);
    const TColor ombre = AssombrirCouleur(clSilver, 50);
    // Rectangle excludes its right and bottom bounds, which leaves the last row and column of the
    // title free for the shadow. Starting at 1 keeps two corners transparent, so the shadow looks
    // offset.
    for (int32_t x = 1; x < largeurTitre; ++x)
        canvas.SetPixel(x, titre.cy - 1, ombre);
    for (int32_t yy = 1; yy < titre.cy; ++yy)
        canvas.SetPixel(largeurTitre - 1, yy, ombre);
    DessinerBloc(canvas, Rect(c, 0, largeurTitre, titre.cy), Title, true, false, w, m);

    // The action block.
    if (action.cx > 0 && action.cy > 0) {
        const TRect bloc = Bounds(c, y, action.cx, action.cy);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(bloc);
        canvas.Brush()->SetColor(CouleurCadreAction);
        canvas.FrameRect(bloc);
        DessinerBloc(canvas, bloc, FCaption, false, glyphe, w, m);
    }

    // An image list holds images of one size, so it is emptied and resized before the new bitmap
    // goes in; the image is then at index 0.
    FOpaqueDragImgList->Clear();
    FOpaqueDragImgList->SetSize(image->Width(), image->Height());
    FOpaqueDragImgList->AddMasked(image.get(), clFuchsia);
    // The negative hot spot lies outside the image and places it m pixels to the right of and
    // below the pointer.
    FOpaqueDragImgList->SetDragImage(0, -m, -m);
}
