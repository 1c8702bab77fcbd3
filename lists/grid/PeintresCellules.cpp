/*
 * Draws the grid's ordinary, fixed, input, shaded and deactivated cells, and holds the colours and
 * metrics they share. A painter first offers its text to AjouterTexteExport, which takes it when
 * the canvas is virtual and ends the call; otherwise it fills the back, sets the font colour and
 * passes the text to DessinerTexteCellule. That method applies margins, wrapping and vertical
 * alignment, then sends the text to the plain drawer, to the HTML document or to DessinerSurligne
 * when search words are set. AppliquerJeuCouleurs fills the colour tables that the state lookups
 * read.
 */
#include "lists/grid/PeintresCellules.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "foundation/text/Chaine.h"
#include "lists/data/CanvasExportCSV.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>

using namespace KtJeuxCouleurs;

bool TPeintresCellules::TracePeintureActive = false;

namespace {

const auto& G = GrisNeutres;

// Enters a painter's trace on construction and leaves it on destruction.
class TTracePeintre {
public:
    TTracePeintre(TPeintresCellules& APeintres, const char16_t* ALibelle) : FPeintres(APeintres) {
        FPeintres.EntrerTracePeinture(ALibelle);
    }
    // Leaving in the destructor keeps the depth balanced on each early return of a painter.
    ~TTracePeintre() { FPeintres.SortirTracePeinture(); }
    // A copy would leave the trace twice for a single entry.
    TTracePeintre(const TTracePeintre&) = delete;
    TTracePeintre& operator=(const TTracePeintre&) = delete;

private:
    TPeintresCellules& FPeintres;
};

// The result of a painter that put down no text: full height, no width, at the left edge.
TRect RectVideAGauche(const TRect& ARect) {
    return TRect{ARect.Left, ARect.Top, ARect.Left, ARect.Bottom};
}

// One character upper-cased and stripped of its diacritics, one code unit for one, so that
// the positions found in the folded text are those of the text drawn.
Char Plier(Char AChar) {
    // For example 'é' becomes 'É' and then 'E'. A character whose stripped form is not exactly one
    // unit long is kept with its diacritics, because a change of length would shift the positions
    // after it.
    const Char majuscule = plateforme::MajusculeCaractere(AChar);
    if (majuscule < 0x80) return majuscule;
    const String plie = Chaine::SupprimerAccents(String(1, majuscule));
    return plie.size() == 1 ? plie[0] : majuscule;
}

} // namespace

TPeintresCellules::TPeintresCellules(IGrillePeintre& AGrille)
    : FCouleurFond(CouleurFondPanneau()), FCouleurTrait(CouleurTrait()),
      FCouleurTraitFixe(CouleurTrait()), FCouleurSelection(CouleurSelectionActive),
      FGrille(AGrille) {
    // Comes after the initialisers because the light theme's title back is read from FCouleurFond.
    AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleurs(jcNeutre));
}

// ---------------------------------------------------------------------------------------------
// Colours

void TPeintresCellules::AppliquerJeuCouleurs(const TJeuxCouleurs& AJeu) {
    // The theme is read once for the tables below, so a change of theme reaches them only through
    // another call.
    FJeuCouleurs = AJeu;
    const bool sombre = ModeSombre();
    // The grouping levels and the totals look the same in both themes.
    const TColor niveaux[10] = {
        AJeu.CouleurClaire, AJeu.CouleurMoyen, AJeu.CouleurClaire, G[4], G[3],
        AJeu.CouleurFoncee, AJeu.CouleurMoyen, AJeu.CouleurClaire, G[4], G[3]};
    // Entries 0 to 4 and 5 to 9 form two series that differ only in their first colour, the light
    // one against the dark one.
    for (int32_t i = 0; i < 10; ++i)
        FCouleurs[ccNiveauxCumul + i] = niveaux[i];
    // By total style: back on the first band, on the second, on other rows; then the font.
    const TColor totaux[12] = {G[8], G[7],     G[7], 0xFFFFFF, G[3], G[2],
                               G[3], 0x000000, G[3], G[2],     G[3], 0x000000};
    // Each total style takes four entries, so style s starts at 4 * s: style 1 reads G[3], G[2],
    // G[3] and a black font. The second and third styles hold the same colours.
    for (int32_t i = 0; i < 12; ++i)
        FCouleurs[ccTotaux + i] = totaux[i];
    FCouleurs[ccPlusCreation] = sombre ? G[1] : G[7];
    const TColor boutons[10] = {0xFFFFFF, G[7],     G[7],     G[7], G[7],
                                0xFFFFFF, 0xFFFFFF, 0xFFFFFF, G[4], G[5]};
    for (int32_t i = 0; i < 10; ++i)
        FCouleurs[ccBoutonsCumul + i] = boutons[i];
    // Slots 2 and 6 are set after the loop, which would otherwise put the array's values back.
    FCouleurs[ccBoutonsCumul + 2] = G[8];
    FCouleurs[ccBoutonsCumul + 6] = AJeu.CouleurFoncee;
    FCouleurs[ccFondOmbre] = sombre ? G[5] : G[2];
    FCouleurs[ccPoliceOmbre] = sombre ? G[2] : G[5];
    FCouleurs[ccFondTitre] = sombre ? AJeu.CouleurSombre : FCouleurFond;
    FCouleurs[ccPoliceTitre] = sombre ? TColor(0xFFFFFF) : AJeu.CouleurFoncee;
    FCouleurs[ccCadre] = sombre ? AJeu.CouleurClaire : AJeu.CouleurFoncee;
    FCouleursEtats = sombre ? CouleursEtatsCelluleSombre : CouleursEtatsCelluleClair;
}

// The order of the tests is the priority: selection, deactivation, band, fixed, plain. Entries 0
// to 3 serve cells that are not editable and 4 to 7 the others, each in the order first band,
// second band, fixed, plain; entry 8 is for deactivated cells. An editable cell on the second band
// reads 4 + 1 = 5, and a fixed cell that also carries a band takes the band's colour.
TColor TPeintresCellules::CouleurFondEtat(TListOrmelDrawState AEtat) const {
    if (AEtat.Contient(gdSelected)) return FCouleurSelection;
    if (AEtat.Contient(gdDeactivate)) return FCouleursEtats[8];
    const size_t base = AEtat.Contient(gdNotEditable) ? 0 : 4;
    if (AEtat.Contient(gdAlternate1)) return FCouleursEtats[base];
    if (AEtat.Contient(gdAlternate2)) return FCouleursEtats[base + 1];
    if (AEtat.Contient(gdFixed)) return FCouleursEtats[base + 2];
    return FCouleursEtats[base + 3];
}

TColor TPeintresCellules::CouleurPoliceEtat(TListOrmelDrawState AEtat, TColor AColor) const {
    const bool selection = AEtat.Contient(gdSelected);
    if (!ModeSombre()) {
        // In the light theme a selected cell loses its own font colour, whatever it is.
        if (selection) return clHighlightText;
        return AColor == clNone ? CouleurTexte(true) : AColor;
    }
    // Black, no colour and the system text colour all count as the default here. Another colour
    // survives selection in the dark theme, at most swapped for its paler version.
    if (AColor == 0x000000 || AColor == clNone || AColor == clWindowText)
        return selection ? clHighlightText : CouleurTexte(true);
    // Plain red, green and blue are unreadable on the dark cells: the toolkit's pale ones.
    if (AColor == 0x0000FF) return CouleurRouge(selection);
    // Colours are laid out as 0xBBGGRR, so 0x0000FF is red and 0xFF0000 is blue. The green matched
    // is the half-strength one; a full 0x00FF00 passes unchanged.
    if (AColor == 0x008000) return CouleurVerte(selection);
    if (AColor == 0xFF0000) return CouleurBleue(selection);
    return AColor;
}

// Only computes the colour. CouleurFondEtat paints with FCouleurSelection, which this call does
// not update.
TColor TPeintresCellules::CouleurSelectionCourante() const {
    return FGrille.SelectionActive() ? CouleurSelectionActive : CouleurSelectionInactive;
}

TListOrmelDrawState TPeintresCellules::EtatAlternance(int32_t ARow,
                                                      TListOrmelDrawState AEtat) const {
    // Bands are counted from the first row under the fixed ones: with 2 fixed rows, row 2 is on
    // the first band and row 3 on the second. A negative odd distance has remainder -1, so it
    // falls on the second band too.
    const int32_t distance = ARow - FGrille.GetFixedRows();
    AEtat.Inclure(distance % 2 == 0 ? gdAlternate1 : gdAlternate2);
    return AEtat;
}

TListOrmelDrawState TPeintresCellules::EtatCelluleAlterne(int32_t ARow, TListOrmelDrawState AEtat,
                                                          uint8_t AEtatCellule) const {
    // State 0 would be gdSelected: every such cell would look selected. It stands for the
    // row's band instead.
    if (AEtatCellule == 0) return EtatAlternance(ARow, AEtat);
    // Values 1 to 7 are added as the draw state of the same number; larger ones leave the state as
    // it was.
    if (AEtatCellule <= 7) AEtat.Inclure(static_cast<TOrmelDrawState>(AEtatCellule));
    return AEtat;
}

// ---------------------------------------------------------------------------------------------
// Metrics

int32_t TPeintresCellules::DpiZoom(int32_t ALongueur) const {
    // The length is converted for the screen first and then multiplied by the zoom.
    return Round(KtControlsUtils::DpiEcran(ALongueur) * FFacteurZoom);
}

int32_t TPeintresCellules::Zoom(int32_t ALongueur) const {
    // Leaves out the screen conversion: 10 at a factor of 1.5 gives 15.
    return Round(ALongueur * FFacteurZoom);
}

// A height under two digit lines gets one margin, a taller one gets two. With digits 13 high and a
// margin of 4, 20 becomes 24 and 26 becomes 34.
int32_t TPeintresCellules::AjouterMarges(int32_t AHauteur) const {
    return AHauteur < 2 * FTailleChiffre.cy ? AHauteur + MargeCellule()
                                            : AHauteur + 2 * MargeCellule();
}

// ---------------------------------------------------------------------------------------------
// Export and measurement

bool TPeintresCellules::EstVirtuel() {
    TCanvas* canvas = FGrille.GetCanvas();
    // A canvas without a device handle collects text instead of pixels. With no canvas at all the
    // answer is false, so a painter that goes on to draw needs the grid to have one.
    return canvas && !canvas->HandleAllocated();
}

TCanvasExportCSV* TPeintresCellules::CanvasExport() {
    // Null on a real canvas and on a virtual one of another type; the two mode tests below then
    // answer false.
    return EstVirtuel() ? dynamic_cast<TCanvasExportCSV*>(FGrille.GetCanvas()) : nullptr;
}

bool TPeintresCellules::EstCalculTaille() {
    TCanvasExportCSV* e = CanvasExport();
    return e && e->ModeExport() == meCalcSize;
}

bool TPeintresCellules::EstCalculInfosCellule() {
    TCanvasExportCSV* e = CanvasExport();
    return e && e->ModeExport() == meCalcInfoCell;
}

bool TPeintresCellules::AjouterTexteExport(TRect& ARect, int32_t AOffset, const String& ATexte,
                                           TFontStyles AStyle, TColor AFontColor,
                                           TColor ABackColor) {
    // The result tells the painter whether to stop, not whether text was written: true for an
    // empty text on a virtual canvas, false with ARect untouched on a real one.
    if (!EstVirtuel()) return false;
    TCanvas& canvas = *FGrille.GetCanvas();
    canvas.Font()->SetStyle(AStyle);
    canvas.Font()->SetColor(AFontColor);
    canvas.Brush()->SetColor(ABackColor);
    const int32_t x = ARect.Left + AOffset;
    const int32_t y = ARect.Top;
    TSize taille;
    if (TCanvasExportCSV* e = dynamic_cast<TCanvasExportCSV*>(&canvas))
        taille = e->AjouterTexte(x, y, ATexte);
    else {
        canvas.TextOut(x, y, ATexte);
        taille = ATexte.empty() ? TSize{} : canvas.TextExtent(ATexte);
    }
    // The rectangle shrinks to the text: left 10, offset 4, top 20 and a text of 30 by 13 give 14,
    // 20, 44, 33. When nothing was measured the caller's empty rectangle stays.
    if (taille.cx > 0 || taille.cy > 0) ARect = TRect{x, y, x + taille.cx, y + taille.cy};
    return true;
}

// ---------------------------------------------------------------------------------------------
// Painters

void TPeintresCellules::FillStdCell(const TRect& ARect, TListOrmelDrawState AEtat) {
    TTracePeintre trace(*this, u"FillStdCell");
    if (EstVirtuel()) return;
    TCanvas& canvas = *FGrille.GetCanvas();
    const TBrushStyle avant = canvas.Brush()->Style();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(CouleurFondEtat(AEtat));
    canvas.FillRect(ARect);
    // Only the style is put back; the brush keeps the colour of the state.
    canvas.Brush()->SetStyle(avant);
}

TRect TPeintresCellules::DrawStdCell(const TRect& ARect, const String& ATexte,
                                     TListOrmelDrawState AEtat, TAlignment AHAlign,
                                     TFontStyles AStyle, TColor AFontColor, TBrushStyle ABrushStyle,
                                     TVerticalAlignment AVAlign, int32_t AMarge) {
    TTracePeintre trace(*this, u"DrawStdCell");
    // AMarge is not passed on, so a fixed cell keeps the grid's own margin.
    if (AEtat.Contient(gdFixed))
        return DrawFixedCell(ARect, ATexte, AEtat, AHAlign, AStyle, AFontColor, ABrushStyle,
                             AVAlign);
    // -1 asks for the grid's margin; another value is a length still to be scaled to the screen
    // and the zoom.
    const int32_t marge = AMarge == -1 ? MargeCellule() : DpiZoom(AMarge);
    TRect resultat = RectVideAGauche(ARect);
    TListOrmelDrawState sansSelection = AEtat;
    // The export gets the back of the unselected cell, so the current selection does not show in
    // it.
    sansSelection.Exclure(gdSelected);
    if (AjouterTexteExport(resultat, marge, ATexte, AStyle, AFontColor,
                           CouleurFondEtat(sansSelection)))
        return resultat;
    TCanvas& canvas = *FGrille.GetCanvas();
    canvas.Brush()->SetStyle(ABrushStyle);
    // With a clear brush the back already painted by the caller stays in place.
    if (ABrushStyle != bsClear) {
        canvas.Brush()->SetColor(CouleurFondEtat(AEtat));
        canvas.FillRect(ARect);
    }
    // The colour must be set here: the text drawer sets the font's style but not its colour.
    canvas.Font()->SetColor(CouleurPoliceEtat(AEtat, AFontColor));
    return DessinerTexteCellule(ARect, ATexte, AEtat, marge, AHAlign, AVAlign, AStyle,
                                otSansEllipse);
}

TRect TPeintresCellules::DrawFixedCell(const TRect& ARect, const String& ATexte,
                                       TListOrmelDrawState AEtat, TAlignment AHAlign,
                                       TFontStyles AStyle, TColor AFontColor,
                                       TBrushStyle ABrushStyle, TVerticalAlignment AVAlign) {
    TTracePeintre trace(*this, u"DrawFixedCell");
    const int32_t marge = MargeCellule();
    TRect resultat = RectVideAGauche(ARect);
    TListOrmelDrawState fond = AEtat;
    fond.Exclure(gdSelected);
    // Exported fixed cells take the back of a cell that is not editable, without the selection.
    // The fill further down keeps the selection.
    fond.Inclure(gdNotEditable);
    if (AjouterTexteExport(resultat, marge, ATexte, AStyle, AFontColor, CouleurFondEtat(fond)))
        return resultat;
    TCanvas& canvas = *FGrille.GetCanvas();
    canvas.Font()->SetColor(CouleurPoliceEtat(AEtat, AFontColor));
    TListOrmelDrawState remplissage = AEtat;
    remplissage.Inclure(gdNotEditable);
    const TColor couleur = CouleurFondEtat(remplissage);
    canvas.Brush()->SetStyle(ABrushStyle);
    if (ABrushStyle != bsClear) {
        canvas.Brush()->SetColor(couleur);
        canvas.FillRect(ARect);
    }
    // The input look is drawn only for an editable cell with a filling brush. A clear brush means
    // the caller has already painted the back, which the field would cover.
    if (AEtat.Contient(gdNotEditable) || ABrushStyle == bsClear)
        return DessinerTexteCellule(ARect, ATexte, AEtat, marge, AHAlign, AVAlign, AStyle,
                                    otSansEllipse);
    return DessinerCelluleSaisissable(ARect, ATexte, AEtat, couleur, AHAlign, AFontColor, AStyle);
}

TRect TPeintresCellules::DessinerCelluleSaisissable(const TRect& ARect, const String& ATexte,
                                                    TListOrmelDrawState AEtat, TColor ACouleurBande,
                                                    TAlignment AHAlign, TColor AFontColor,
                                                    TFontStyles AStyle) {
    TTracePeintre trace(*this, u"DessinerCelluleSaisissable");
    const int32_t marge = MargeCellule();
    TRect resultat = RectVideAGauche(ARect);
    // Needed for direct calls; when DrawFixedCell calls this method, the canvas has already been
    // found not to be virtual.
    if (AjouterTexteExport(resultat, marge, ATexte, AStyle, AFontColor, ACouleurBande))
        return resultat;
    TCanvas& canvas = *FGrille.GetCanvas();
    canvas.Brush()->SetStyle(bsSolid);
    if (AEtat.Contient(gdSelected)) {
        canvas.Brush()->SetColor(FCouleurSelection);
        canvas.FillRect(ARect);
    } else {
        // The field looks inset: bands of the line's colour above and below it.
        canvas.Brush()->SetColor(CouleurFondSaisie(false));
        canvas.FillRect(ARect);
        canvas.Brush()->SetColor(ACouleurBande);
        // In a cell 20 high with a margin of 4, the bands cover 0 to 4 and 16 to 20, leaving a
        // field 12 high.
        canvas.FillRect(TRect{ARect.Left, ARect.Top, ARect.Right, ARect.Top + marge});
        canvas.FillRect(TRect{ARect.Left, ARect.Bottom - marge, ARect.Right, ARect.Bottom});
    }
    // The back is complete at this point, so an empty text is a way to paint the field alone.
    if (ATexte.empty()) return resultat;
    canvas.Font()->SetColor(CouleurPoliceEtat(AEtat, AFontColor));
    canvas.Brush()->SetStyle(bsClear);
    return DessinerTexteCellule(ARect, ATexte, AEtat, marge, AHAlign, taVerticalCenter, AStyle,
                                otSansEllipse);
}

TRect TPeintresCellules::DrawShadeCell(const TRect& ARect, const String& ATexte,
                                       TListOrmelDrawState AEtat, TAlignment AHAlign,
                                       TFontStyles AStyle, int32_t AMarge) {
    TTracePeintre trace(*this, u"DrawShadeCell");
    const int32_t marge = AMarge == -1 ? MargeCellule() : DpiZoom(AMarge);
    TRect resultat = RectVideAGauche(ARect);
    TCanvas& canvas = *FGrille.GetCanvas();
    // The export takes the colours the canvas holds on entry, not the shaded pair.
    if (AjouterTexteExport(resultat, marge, ATexte, AStyle, canvas.Font()->Color(),
                           canvas.Brush()->Color()))
        return resultat;
    // The selection shows only when the grid selects by cell; otherwise a selected cell keeps the
    // shaded look. On this branch the font colour stays as the caller set it.
    if (FGrille.GetOptions().Contient(goCellSelect) && AEtat.Contient(gdSelected))
        FillStdCell(ARect, AEtat);
    else {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(FCouleurs[ccFondOmbre]);
        canvas.FillRect(ARect);
        canvas.Font()->SetColor(FCouleurs[ccPoliceOmbre]);
    }
    return DessinerTexteCellule(ARect, ATexte, AEtat, marge, AHAlign, taVerticalCenter, AStyle,
                                otSansEllipse);
}

TRect TPeintresCellules::DrawDeactivatedCell(const TRect& ARect) {
    TTracePeintre trace(*this, u"DrawDeactivatedCell");
    if (EstVirtuel()) return RectVideAGauche(ARect);
    TCanvas& canvas = *FGrille.GetCanvas();
    canvas.Brush()->SetStyle(bsSolid);
    // The same entry that CouleurFondEtat gives for gdDeactivate, whatever else the cell's state
    // holds.
    canvas.Brush()->SetColor(FCouleursEtats[8]);
    canvas.FillRect(ARect);
    canvas.Pen()->SetColor(FCouleurTrait);
    const int32_t centreX = (ARect.Left + ARect.Right) / 2;
    const int32_t centreY = (ARect.Top + ARect.Bottom) / 2;
    canvas.MoveTo(centreX - 4, centreY);
    // LineTo leaves out its end point, so the dash covers 8 pixels in an even width and 9 in an
    // odd one. In a width of 20 it fills 6 to 13, and in 21 it fills 6 to 14, with 6 pixels free
    // on each side both times.
    canvas.LineTo(centreX + (ARect.Width() % 2 != 0 ? 5 : 4), centreY);
    return ARect;
}

// ---------------------------------------------------------------------------------------------
// Text drawer

std::vector<std::pair<int32_t, int32_t>>
TPeintresCellules::OccurrencesRecherche(const String& ATexte) const {
    std::vector<std::pair<int32_t, int32_t>> occurrences;
    if (FMotsRecherches.empty()) return occurrences;
    String plie(ATexte.size(), u'\0');
    // Only the cell's text is folded here. The search words are compared as they stand, so they
    // match only if they are already in upper case and without diacritics.
    std::transform(ATexte.begin(), ATexte.end(), plie.begin(), Plier);
    for (const String& mot : FMotsRecherches) {
        // An empty word would be found at the same position for ever, since the search restarts at
        // p plus its length.
        if (mot.empty()) continue;
        size_t depart = 0;
        // Ranges are half open and do not overlap for one word: "AA" in "AAAA" gives 0 to 2 and 2
        // to 4. Those of different words may overlap and are not sorted.
        for (size_t p; (p = plie.find(mot, depart)) != String::npos; depart = p + mot.size())
            occurrences.emplace_back(int32_t(p), int32_t(p + mot.size()));
    }
    return occurrences;
}

TRect TPeintresCellules::DessinerTexteCellule(const TRect& ARect, const String& ATexte,
                                              TListOrmelDrawState AEtat, int32_t AMarge,
                                              TAlignment AHAlign, TVerticalAlignment AVAlign,
                                              TFontStyles AStyle, TypeOptionsTexte AOptions) {
    TCanvas& canvas = *FGrille.GetCanvas();
    // The style is set before the measurements below, because it changes the width of the text.
    canvas.Font()->SetStyle(AStyle);
    if (Trim(ATexte).empty()) return RectVideAGauche(ARect);
    const bool surligner = !FMotsRecherches.empty() && !FGrille.AvecCanvasSubstitut();

    const int32_t h = canvas.TextHeight(u"0");
    const int32_t marge = MargeCellule();
    TRect r = ARect;
    TVerticalAlignment valign = AVAlign;
    if (r.Height() >= h + 2 * (marge / 2)) {
        r.Top += marge / 2;
        r.Bottom -= marge / 2;
    } else
        valign = taVerticalCenter;

    // Only left-aligned text uses AMarge as its indent. The other alignments keep the cell margin
    // on both sides, or none when AMarge is -1.
    if (AHAlign == taLeftJustify) {
        r.Left += AMarge;
        r.Right -= marge;
    } else if (AMarge != -1) {
        r.Left += marge;
        r.Right -= marge;
    }

    const bool multiLigne = r.Height() >= 2 * h;
    int32_t hauteurTexte = h;
    int32_t hauteurMesuree = h;
    if (multiLigne) {
        // DT_CALCRECT only measures: it sets the height the wrapped text needs at this width and
        // draws nothing.
        TRect mesure{0, 0, std::max(r.Width(), 0), 0};
        DrawText(canvas, std::u16string_view(ATexte), mesure,
                 DT_CALCRECT | DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_NOPREFIX);
        hauteurMesuree = mesure.Height();
        hauteurTexte = hauteurMesuree;
        // Text that is too tall is cut to whole lines: 45 available with lines of 13 gives 3
        // lines, 39 high. Alignment then uses this height, so the top stays inside the cell.
        if (hauteurTexte > r.Height()) hauteurTexte = h > 0 ? r.Height() / h * h : r.Height();
    }
    if (valign == taAlignBottom)
        r.Top = r.Bottom - hauteurTexte;
    else if (valign == taVerticalCenter)
        r.Top = r.Top + (r.Height() - hauteurTexte) / 2;

    TypeOptionsTexte options = AOptions;
    if (!multiLigne) options |= otLigneUnique;
    if (multiLigne && surligner) {
        if (hauteurMesuree > h) {
            // Wrapped text: the HTML document's own search highlights the words.
            const String style = AHAlign == taRightJustify ? u"text-align: right;"
                                 : AHAlign == taCenter     ? u"text-align: center;"
                                                           : u"";
            const String html =
                u"<div style=\"" + style + u"\">" + KtHTMLUtils::TexteVersHtml(ATexte) + u"</div>";
            FGrille.DessinerDocumentHtml(html, r);
            // The whole text area is returned here, not the box of the words.
            return r;
        }
        // The text could wrap but fits on one line, so it is drawn as a single line, which
        // DessinerSurligne can handle.
        options = otLigneUnique | otSansEllipse;
    }

    if (surligner) {
        const auto occurrences = OccurrencesRecherche(ATexte);
        // Without a match the text takes the plain path below, as if no search were on.
        if (!occurrences.empty())
            return DessinerSurligne(r, ATexte, AEtat, AHAlign, h, occurrences);
    }
    return DessinerTexteAligne(canvas, r.Left, r.Top, r.Width(), r.Height(), ATexte,
                               AlignTexteDe(AHAlign), AStyle, options, clNone);
}

TRect TPeintresCellules::DessinerSurligne(
    const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat, TAlignment AHAlign,
    int32_t AHauteur, const std::vector<std::pair<int32_t, int32_t>>& AOccurrences) {
    TCanvas& canvas = *FGrille.GetCanvas();
    // Widths and boxes come from this string, the one drawn, while the ranges to highlight were
    // found in the full text.
    const String texte = TronquerTexte(ATexte, otLigneUnique);
    const int32_t largeur = canvas.TextWidth(texte);
    int32_t depart = ARect.Left;
    if (AHAlign == taRightJustify)
        depart = ARect.Right - largeur;
    else if (AHAlign == taCenter)
        depart = ARect.Left + (ARect.Width() - largeur) / 2;

    const TBrushStyle styleAvant = canvas.Brush()->Style();
    const TColor couleurAvant = canvas.Brush()->Color();
    // A clear brush says nothing about the colour behind the text, so the state's back is used for
    // the characters outside a match.
    const TColor fond = styleAvant == bsClear ? CouleurFondEtat(AEtat) : couleurAvant;
    canvas.Brush()->SetStyle(bsSolid);
    int32_t x = depart;
    for (size_t i = 0; i < texte.size();) {
        // A surrogate pair is one character on screen, so it is measured and boxed as a whole.
        const size_t n = plateforme::EstSurrogateHaut(texte[i]) && i + 1 < texte.size() ? 2 : 1;
        const int32_t largeurCar = canvas.TextWidth(texte.substr(i, n));
        const bool trouve = std::any_of(AOccurrences.begin(), AOccurrences.end(), [&](auto o) {
            return int32_t(i) >= o.first && int32_t(i) < o.second;
        });
        // A right-aligned or centred text wider than the cell starts left of it, so the box is
        // clipped on that side. A character wholly outside gets no box, but x still moves on by
        // its width.
        TRect boite{std::max(x, ARect.Left), ARect.Top, x + largeurCar, ARect.Top + AHauteur};
        const bool dernier = boite.Right >= ARect.Right;
        // In a cell ending at 150, a character 8 wide at 145 gets a box from 145 to 150, and the
        // loop stops there.
        if (dernier) boite.Right = ARect.Right;
        if (boite.Left < boite.Right) {
            canvas.Brush()->SetColor(trouve ? KtJeuxCouleurs::CouleurSurlignageRecherche() : fond);
            canvas.FillRect(boite);
        }
        if (dernier) break;
        x += largeurCar;
        i += n;
    }
    // One pass over the boxes keeps the text's own kerning and shaping.
    canvas.Brush()->SetStyle(bsClear);
    // The text is drawn after all the boxes, which would otherwise cover it, and with a clear
    // brush so that they stay visible.
    canvas.TextRect(ARect, depart, ARect.Top, texte);
    canvas.Brush()->SetColor(couleurAvant);
    canvas.Brush()->SetStyle(styleAvant);
    // The result is limited to the cell even when the text is wider.
    return TRect{std::max(depart, ARect.Left), ARect.Top, std::min(depart + largeur, ARect.Right),
                 ARect.Top + AHauteur};
}

// ---------------------------------------------------------------------------------------------
// Hint zones and trace

void TPeintresCellules::AjouterZoneHint(const String& ATexte, const TRect& ARect, bool APicto) {
    // An export or a measurement registers no hint zones, nor does an empty hint.
    if (EstVirtuel() || ATexte.empty()) return;
    FGrille.NoterZoneHint(APicto, ATexte, ARect);
}

void TPeintresCellules::EntrerTracePeinture(const char16_t* ALibelle) {
    if (!TracePeintureActive) return;
    // Only the outermost painter is recorded: when DrawStdCell hands over to DrawFixedCell, the
    // list gains "DrawStdCell" alone.
    if (FProfondeurTrace == 0) FPeintresExterieurs.emplace_back(ALibelle);
    ++FProfondeurTrace;
}

void TPeintresCellules::SortirTracePeinture() {
    // The depth test covers a trace switched on while a painter was running, whose exit has no
    // entry to match.
    if (TracePeintureActive && FProfondeurTrace > 0) --FProfondeurTrace;
}
