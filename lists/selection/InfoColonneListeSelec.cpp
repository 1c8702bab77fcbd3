/*
 * Paints and edits one column of a selection list by asking the content provider (TContenuSelec)
 * what a cell holds and handing the answer to one of the grid's painters. The frame behind FCadre
 * supplies the grid, the list options, the provider and the conversions between grid rows and line
 * numbers. Data cells and grouping lines follow the same path: fill an options record, let the
 * provider adjust it, compute the merged rectangle, read the content with LireCellule, then paint
 * with DessinerContenuCellule. Buttons and click zones are controls owned by layer 0 of the grid,
 * found again at the next paint instead of being rebuilt. Drawing methods expect a non-null FCadre
 * and return early when the provider or the grid is absent.
 */
#include "lists/selection/InfoColonneListeSelec.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "lists/grid/ControlesCellule.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/PeintresHtml.h"
#include "lists/selection/ContenuSelec.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TInfoColonneListeSelec, TAbstractInfoColonne)

namespace {

// Compared with Nom where no grid column index is at hand (grouping lines, bottom titles). The
// cell, title and creation painters recognise the check column by its index instead.
constexpr const Char* NomColonneCheck = u"Check";

// Enters the grid's painter trace under a painter's name: the trace then names the painter
// this column chose for the cell, whether or not that painter traces itself.
class TTracePeintre {
public:
    // Only a reference to the painters is kept, so the grid must outlive the scope.
    TTracePeintre(TKorvaListe& AGrille, const char16_t* ANom) : FPeintres(AGrille.Peintres()) {
        FPeintres.EntrerTracePeinture(ANom);
    }
    // Leaving in the destructor keeps entries and exits paired when a painter throws or a method
    // returns in the middle of a scope.
    ~TTracePeintre() { FPeintres.SortirTracePeinture(); }
    // A copy would leave the trace a second time for a single entry.
    TTracePeintre(const TTracePeintre&) = delete;
    TTracePeintre& operator=(const TTracePeintre&) = delete;

private:
    TPeintresCellules& FPeintres;
};

int32_t Dpi(int32_t ALongueur) {
    return KtControlsUtils::DpiEcran(ALongueur);
}

bool Contient(const std::vector<int32_t>& AValeurs, int32_t AValeur) {
    return std::find(AValeurs.begin(), AValeurs.end(), AValeur) != AValeurs.end();
}

// The name an in-cell button is known by in the grid's controls: one control per button
// record (its hint may change).
String NomBoutonCellule(const TypeBoutonCellule& ABouton) {
    // Name, image resource, glyph and three-point flag make up the key, so records that agree on
    // all four share one control. A record named "a" with no image, glyph 5 and Btn3Pts set gives
    // "BoutonCellule|a||5|3". The hint stays out of the key because a changed hint must update the
    // control, not create another.
    return String(u"BoutonCellule|") + ABouton.Nom + u"|" + ABouton.Image5Etats + u"|" +
           IntToStr(int64_t(ABouton.TessFont)) + (ABouton.Btn3Pts ? u"|3" : u"|");
}

// Returns the first match in layer 0, or null. The layer keeps ownership of the control, so
// callers must not free it.
TDrawControl* ControleNomme(TKorvaListe& AGrille, const String& ANom) {
    for (const TKorvaListe::TControleCouche& c : AGrille.Couche(0))
        if (c.Controle && c.Controle->Nom == ANom) return c.Controle.get();
    return nullptr;
}

// Compares addresses only and does not dereference AControle, so it can be asked about a control
// that has already been destroyed.
bool DansCouche(TKorvaListe& AGrille, const TDrawControl* AControle) {
    for (const TKorvaListe::TControleCouche& c : AGrille.Couche(0))
        if (c.Controle.get() == AControle) return true;
    return false;
}

template <class C>
C* AjouterControle(TKorvaListe& AGrille) {
    // When the grid has a bitmap the control draws on that bitmap's canvas, otherwise on the
    // grid's own canvas.
    TCanvas* canvas = AGrille.Bitmap() ? AGrille.Bitmap()->Canvas() : AGrille.GetCanvas();
    auto* controle = Creer<C>(&AGrille, canvas, canvas, false, crDefault);
    // The layer takes ownership through its own deleter. The pointer returned below is borrowed
    // and lives only as long as this layer entry.
    AGrille.Couche(0).push_back(TKorvaListe::TControleCouche{
        std::unique_ptr<TDrawControl, TKorvaListe::TLiberateurControle>(controle), dckInnerCells});
    return controle;
}

} // namespace

// --- TypeOptionsAffichageCellule --------------------------------------------------------------

TypeOptionsAffichageCellule TypeOptionsAffichageCellule::Create(TKorvaListe* AListe, int32_t ARang,
                                                                bool AFixedCell) {
    TypeOptionsAffichageCellule o;
    o.FListe = AListe;
    o.FRang = ARang;
    // Must run before the fixed-cell case below: it sets FontColor to black and would otherwise
    // overwrite clNone.
    o.InitStandard();
    // The merge range starts as the line alone, so a line nobody merges covers just itself.
    o.RowsViewAFusionner = {ARang, ARang};
    if (AFixedCell) {
        o.FFixedCell = true;
        o.FontColor = clNone;
    }
    return o;
}

// Resets the look only. Editability, the selected and fixed flags, the merge data and the buttons
// keep their values, so calling it on a record in use does not return it to a fresh state.
void TypeOptionsAffichageCellule::InitStandard() {
    FTypeCellule = caa_Standard;
    FAfficherEnHtml = false;
    FConserverFondCelluleHtml = true;
    HAlign = taLeftJustify;
    VAlign = taAlignTop;
    FontStyles = {};
    FontColor = clBlack;
    FontColorMemeSurSelection = false;
    BrushStyle = bsSolid;
    Indentation = 0;
    MargeGauche = 0;
    DecalageDroiteTexte = -1;
}

// Turns the record into a bold, right-aligned total; the result is true in every case. Merge data,
// editability and selection are left as they were.
bool TypeOptionsAffichageCellule::InitTotal(TypeTotalStyle ATotalStyle) {
    FTypeCellule = caa_Total;
    HAlign = taRightJustify;
    FTotalStyle = ATotalStyle;
    FontStyles = {fsBold};
    FontColor = clNone;
    return true;
}

void TypeOptionsAffichageCellule::InitCumul(int32_t ALvl, bool AEditable) {
    FTypeCellule = caa_Cumul;
    // Can only take editability away: a cell that was not editable stays so even when AEditable is
    // true.
    EstEditable = EstEditable && AEditable;
    HAlign = taLeftJustify;
    FTotalStyle = tsDarkTotal;
    FontStyles = {fsBold};
    FontColor = clBlack;
    FusionLigneEntiere = true;
    // The record is rebuilt only when the level differs, so details already set for the same level
    // survive. For ALvl 2 over a record of level 1, the new one gets levels 2 and 3 and keeps the
    // deployed flag.
    if (ALvl != InfosCumul.FLevel)
        InfosCumul = TypeInfoCumul::CreateLevel(InfosCumul.FEstDeploye, ALvl, ALvl + 1, dcLigne);
    // DessinerContenuCellule tests the fixed flag before the cell type, so leaving it set would
    // hide the grouping look.
    FFixedCell = false;
}

// With the background kept, the standard painter runs first with a blank text and the HTML goes
// over it. Without it, the standard painting is skipped and the HTML painter is left to fill the
// cell.
void TypeOptionsAffichageCellule::AfficherHtml(bool AConserverFondCellule) {
    FAfficherEnHtml = true;
    FConserverFondCelluleHtml = AConserverFondCellule;
    if (AConserverFondCellule) BrushStyle = bsClear;
}

// Rebuilds the painter state from the flags at each call, so a change to the record shows at the
// next call with nothing to invalidate.
TListOrmelDrawState TypeOptionsAffichageCellule::GetState() const {
    TListOrmelDrawState s;
    if (FEstSelectionne) s.Inclure(gdSelected);
    if (!EstEditable) s.Inclure(gdNotEditable);
    // The band of line FRang + 1, counted from the first data row.
    if (AlternerCouleurs && FListe)
        s = FListe->Peintres().EtatAlternance(FRang + FListe->FixedRows(), s);
    // Added after the alternation step, which therefore receives a state without gdFixed.
    if (FFixedCell) s.Inclure(gdFixed);
    return s;
}

TypeOptionsAffichageTitre TypeOptionsAffichageTitre::Create() {
    return TypeOptionsAffichageTitre{};
}

TypeOptionsAffichageImageCellule TypeOptionsAffichageImageCellule::Create() {
    return TypeOptionsAffichageImageCellule{};
}

// --- TInfoColonneListeSelec -------------------------------------------------------------------

TInfoColonneListeSelec::TInfoColonneListeSelec(std::unique_ptr<ICadreColonneListeSelec> AListeSelec,
                                               const String& ANom, int32_t AColContenu,
                                               int32_t ALargeur,
                                               const String& ADefaultHintCelluleTitre,
                                               bool AEditable)
    : FCadre(std::move(AListeSelec)) {
    // FCadre is used from here on because the parameter is empty once it has been moved from. A
    // null frame is accepted here and gives a null FListeSelec.
    CreateNom(ANom, ALargeur, ADefaultHintCelluleTitre);
    SetEditable(AEditable);
    FColContenu = AColContenu;
    FListeSelec = FCadre ? FCadre->ListeSelec() : nullptr;
}

TInfoColonneListeSelec::~TInfoColonneListeSelec() = default;

// Asked of the frame at each call and not cached; callers must test the result for null.
TKorvaListe* TInfoColonneListeSelec::Grille() const {
    return FCadre ? FCadre->Grille() : nullptr;
}

// --- check cells ---

void TInfoColonneListeSelec::DessinerCelluleCoche(int32_t ANumero, const TRect& ARect) {
    // Serves title rows (negative ANumero) as well as data and grouping lines. The cell is first
    // painted without a tick, then the provider may refuse or replace the standard box.
    ICadreColonneListeSelec& L = *FCadre;
    TContenuSelec* contenu = L.Contenu();
    TKorvaListe* grille = Grille();
    // The creation line has no check state, so nothing at all is painted for it.
    if (!contenu || !grille || L.EstLigneNouveau(ANumero)) return;
    const TypeOptionsListeSelec options = L.Options();
    const bool titre = ANumero < 0;
    if (titre && options.Contient(cSelecSansCocheGenerale)) return;
    // A title row asks for the general check, which the provider knows as line -1.
    const int32_t ligne = titre ? -1 : ANumero;
    const TypeEtatCoche etat = L.GetEtatCocheEffectif(ligne);
    TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(grille, ANumero, false);
    const int32_t premiere = L.PremiereColonneDeclaree();
    // The options are needed for their cell type, which tells a grouping line from an ordinary one
    // further down. A title has no such record and is not asked for.
    if (!titre) contenu->GetOptionsAffichageCellule(FListeSelec, premiere, ANumero, o);
    TRect r = ARect;
    if (titre && L.NombreLignesTitre() > 1) {
        // One box over the whole title height, in the bottom title row only.
        const int32_t rangTitre = ANumero + (options.Contient(cSelecAvecLigneNouveau) ? 1 : 0);
        // The shift brings the bottom title row to -1 whether or not a creation row follows it.
        // With a creation row, row -2 gives -2 + 1 = -1 and draws the box; row -3 gives -2 and
        // returns.
        if (rangTitre != -1) return;
        // Extends the rectangle upwards from the bottom title row, so the box is placed within the
        // full title height.
        r.Top = 0;
    }
    {
        // Painted before the provider is asked, so a line without a box still gets its cell
        // background.
        TTracePeintre trace(*grille, u"DrawStdCoche");
        grille->PeintresImages().DrawStdCoche(r, csPasDeCoche, false);
    }
    // The order matters: SurDessinCoche is called only for a line that has a box. When it returns
    // false the standard box is not drawn.
    if (!contenu->EstLigneAvecCoche(ligne) ||
        !contenu->SurDessinCoche(FListeSelec, ligne, r, etat, grille->GetCanvas()))
        return;
    // Small boxes are for ordinary data lines. A title, a grouping line (by its options or by the
    // provider's answer) and a line with a discrete box do not get the small form.
    const bool petit = !titre && o.FTypeCellule != caa_Cumul &&
                       !contenu->EstLigneCumul(FListeSelec, ANumero) &&
                       !contenu->EstCocheDiscrete(ANumero);
    // The box looks active only when all three agree: the list is active, it is not read-only and
    // the provider lets this line change.
    const bool actif =
        L.Actif() && !options.Contient(cSelecLectureSeule) && contenu->EstCocheModifiable(ligne);
    TTracePeintre trace(*grille, titre ? u"DrawStdCocheTitle" : u"DrawStdCoche");
    L.DessinerCoche(r, etat, petit, !actif, titre);
}

// --- buttons ---

void TInfoColonneListeSelec::DessinerBoutonsCellule(const std::vector<TypeBoutonCellule>& AButtons,
                                                    TRect& ARect) {
    // ARect is both input and output: each placed button takes its strip away, so the order of the
    // records decides the layout and the caller is left with the room for the text.
    TKorvaListe* grille = Grille();
    if (!grille) return;
    // In a virtual pass no control is created, but one that already exists still takes its room,
    // so the text keeps the same space.
    const bool virtuel = grille->Peintres().EstVirtuel();
    for (const TypeBoutonCellule& b : AButtons) {
        // The first three kinds are declared as title buttons and take no room from ARect. Only
        // GB_Autre goes on to become a control inside the cell.
        switch (b.GenreBouton) {
        case GB_Action:
            DeclarerBtnTitreAction(b.InfoChar, b.Hint, b.OnClick, b.Nom);
            continue;
        case GB_Parametre:
            DeclarerBtnTitreParametre(b.Hint, b.OnClick);
            continue;
        case GB_Popup:
            // The cast gives null when the record holds no menu or a menu of another class.
            DeclarerBtnTitrePopup(dynamic_cast<TKtPopupMenu*>(b.PopupMenu), b.Hint, b.OnClick);
            continue;
        case GB_Autre:
            break;
        }
        const String nom = NomBoutonCellule(b);
        // A control with this name but of another class counts as not found.
        auto* bouton = dynamic_cast<TDrawButton*>(ControleNomme(*grille, nom));
        if (bouton || virtuel) {
            // An existing button only has its hint refreshed, and only when it differs. Glyph,
            // size and click handler are set once, at creation.
            if (bouton && bouton->Hint != b.Hint) bouton->SetHint(b.Hint);
        } else {
            bouton = AjouterControle<TCellButton>(*grille);
            bouton->Nom = nom;
            const int32_t cote = grille->TailleStandardControle(2);
            // The size is set in all three cases because the placement below measures the control.
            // A glyph wins over the three points, which win over an image resource.
            if (b.TessFont != 0) {
                bouton->SetGlyphe(b.TessFont, cote);
            } else if (b.Btn3Pts) {
                bouton->SetTaille(cote);
                bouton->SetBoutonPoints(true);
            } else {
                bouton->SetTaille(cote);
                if (!b.Image5Etats.empty()) bouton->SetImageRessource(b.Image5Etats);
            }
            bouton->Hint = b.Hint;
            bouton->OnClick = b.OnClick;
        }
        // Reached with null in a virtual pass whose button has not been created yet.
        if (!bouton) continue;
        const int32_t largeur = bouton->GetLargeur();
        const int32_t hauteur = bouton->GetHauteur();
        if (largeur >= ARect.Width()) continue; // neither placed nor shown
        // Centres the button vertically with integer division. A cell from 10 to 31 and a button
        // of height 16 give 10 + 5 / 2 = 12.
        const int32_t haut = ARect.Top + (ARect.Height() - hauteur) / 2;
        // Also the result for any position the switch does not handle: the button sits at the left
        // edge and ARect is not reduced.
        int32_t gauche = ARect.Left;
        // For a cell from 0 to 100, a button of width 16 and Dpi(2) equal to 2: at the left it
        // starts at 2 and text begins at 18; at the right it starts at 82 and text ends there.
        // Centred, it starts at 42, and the text keeps either 0 to 42 or 58 to 100.
        switch (b.Pos) {
        case ptpLeftPicCenterTxt:
            gauche = ARect.Left + Dpi(2);
            ARect.Left = gauche + largeur;
            break;
        case ptpRightPicCenterTxt:
            gauche = ARect.Right - largeur - Dpi(2);
            ARect.Right = gauche;
            break;
        case ptpCenterPicLeftTxt:
            gauche = ARect.Left + (ARect.Width() - largeur) / 2;
            ARect.Right = gauche;
            break;
        case ptpCenterPicRightTxt:
            gauche = ARect.Left + (ARect.Width() - largeur) / 2;
            ARect.Left = gauche + largeur;
            break;
        }
        bouton->SetPosition(TPoint{gauche, haut});
        bouton->SetVisible(true);
    }
}

// --- the core painter ---

void TInfoColonneListeSelec::DeclarerZoneClic(int32_t ACol, int32_t ARow, const TRect& ARect,
                                              const String& AHint) {
    // Without a hint there is no zone, and export or measurement passes create none.
    TKorvaListe* grille = Grille();
    if (AHint.empty() || !grille || grille->Peintres().EstVirtuel()) return;
    // The map belongs to the frame, but its pointers are borrowed from layer 0. That is why each
    // one is checked against the layer before use.
    auto& zones = FCadre->ZonesClic();
    // There is one zone per column and row. A later call for the same cell moves the existing zone
    // and gives it the new hint.
    const std::pair<int32_t, int32_t> cle{ACol, ARow};
    auto z = zones.find(cle);
    // A zone the grid let go of is made again.
    if (z != zones.end() && !DansCouche(*grille, z->second)) {
        zones.erase(z);
        z = zones.end();
    }
    TTransparentZoneClick* zone = nullptr;
    if (z == zones.end()) {
        zone = AjouterControle<TCellZoneClick>(*grille);
        zone->Nom = IntToStr(ACol) + u" " + IntToStr(ARow);
        zone->Hint = AHint;
        zones[cle] = zone;
    } else {
        zone = z->second;
        if (zone->Hint != AHint) zone->SetHint(AHint);
    }
    zone->SetVisible(true);
    zone->PlacerRect(ARect);
}

THtmlContent* TInfoColonneListeSelec::GetSurvolHtml(THtmlDocument* ADoc) const {
    THtmlDocument* document = nullptr;
    THtmlContent* noeud = nullptr;
    uint64_t generation = 0;
    FCadre->GetSurvolHtml(document, noeud, generation);
    // Compared before anything is read: the hover may outlive its document.
    if (!document || document != ADoc) return nullptr;
    // An equal generation means the tree is still the one the node was taken from. Otherwise the
    // node pointer may be stale and null is returned, which draws the cell without hover.
    return ADoc->GenerationArbre() == generation ? noeud : nullptr;
}

void TInfoColonneListeSelec::DessinerContenuCellule(
    int32_t ACol, int32_t ARow, const String& AText, TGraphic* AGraphic, const TypeInfoChar& AGlyph,
    THtmlDocument* ADoc, TRect ARect, const TypeOptionsAffichageCellule& AOptions,
    const TypeOptionsAffichageImageCellule& AImageOpt,
    const TypeOptionsAffichageImageCellule& AGlyphOpt) {
    // Paints in layers: background, glyph, standard content, then HTML. Each layer may shrink r or
    // clear the brush, and the next one relies on that.
    TKorvaListe* grille = Grille();
    TCanvas* canvas = grille ? grille->GetCanvas() : nullptr;
    if (!canvas) return;
    TPeintresCellules& P = grille->Peintres();
    TPeintresImages& I = grille->PeintresImages();
    // State, brush and rectangle are working copies because the layers below change them while
    // AOptions stays constant.
    TListOrmelDrawState etat = AOptions.GetState();
    TBrushStyle brosse = AOptions.BrushStyle;
    TRect r = ARect;
    const bool avecGlyphe = AGlyph.Initialized();
    if (P.EstVirtuel() && (AGraphic || avecGlyphe)) {
        // Export and measurement: the text alone, where the cell starts.
        TRect t = r;
        P.AjouterTexteExport(t, 0, AText, AOptions.FontStyles, AOptions.FontColor, clWhite);
    } else if (!AOptions.FAfficherEnHtml || AOptions.FConserverFondCelluleHtml) {
        // For HTML over a standard background, a blank text makes the painter draw the cell only.
        // The real text comes from the HTML painter at the end.
        const String texte = AOptions.FAfficherEnHtml ? String(u" ") : AText;
        if (etat.Contient(gdSelected) && AOptions.FontColorMemeSurSelection) {
            // The selection's background, then the cell as not selected over it: the text
            // keeps its own colour.
            {
                TTracePeintre trace(*grille, u"FillStdCell");
                P.FillStdCell(r, etat);
            }
            // The change also reaches the HTML step below, which looks for a hovered node only
            // while gdSelected is still present.
            etat.Exclure(gdSelected);
            // A solid brush in the next painter would cover the background just filled.
            brosse = bsClear;
        }
        if (avecGlyphe) {
            {
                TTracePeintre trace(*grille, u"FillStdCell");
                P.FillStdCell(r, etat);
            }
            brosse = bsClear;
            canvas->Brush()->SetStyle(bsClear);
            canvas->Brush()->SetColor(P.CouleurFondEtat(etat));
            // Keeps the glyph one pixel inside the cell on each side.
            TRect g{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
            TRect rg;
            {
                TTracePeintre trace(*grille, u"DrawTessFontType");
                rg = I.DrawTessFontType(g, AGlyph, etat, AGlyphOpt.HAlign, AGlyphOpt.VAlign);
            }
            // Only the glyph reacts to the mouse, not the whole cell, so the zone takes the
            // rectangle the painter returned.
            DeclarerZoneClic(ACol, ARow, rg, AGlyphOpt.Hint);
            // The content gets what the glyph leaves. In a cell from 0 to 100, a left glyph whose
            // returned rectangle ends at 17 leaves 17 to 100. The vertical extent is unchanged.
            switch (AGlyphOpt.HAlign) {
            case taLeftJustify:
                r.Left = rg.Right;
                break;
            case taRightJustify:
                r.Right = rg.Left;
                break;
            case taCenter:
                // Leaves the whole method, so neither the text nor an HTML content is drawn beside
                // a centred glyph.
                return; // the glyph alone
            }
        }
        // The fixed look takes precedence over the cell type, and the picture is not passed to
        // this painter.
        if (AOptions.FFixedCell) {
            TTracePeintre trace(*grille, u"DrawFixedCell");
            P.DrawFixedCell(r, texte, etat, AOptions.HAlign, AOptions.FontStyles,
                            AOptions.FontColor, brosse, AOptions.VAlign);
        } else {
            switch (AOptions.FTypeCellule) {
            case caa_Standard:
                if (AGraphic) {
                    TImageEtTexte it;
                    {
                        TTracePeintre trace(*grille, u"DrawPicCell");
                        it = I.DrawPicCell(r, AGraphic, etat, AImageOpt.HAlign, AImageOpt.VAlign,
                                           texte, AOptions.HAlign, AOptions.FontStyles,
                                           AOptions.FontColor, brosse);
                    }
                    // The zone covers the picture only, at the place the painter gave it, so it
                    // can be declared only after painting.
                    DeclarerZoneClic(ACol, ARow, it.RectImage, AImageOpt.Hint);
                } else {
                    TTracePeintre trace(*grille, u"DrawStdCell");
                    P.DrawStdCell(r, texte, etat, AOptions.HAlign, AOptions.FontStyles,
                                  AOptions.FontColor, brosse, AOptions.VAlign,
                                  AOptions.DecalageDroiteTexte);
                }
                break;
            case caa_Shade:
                if (AGraphic) {
                    TTracePeintre trace(*grille, u"DrawPicShadeCell");
                    I.DrawPicShadeCell(r, AGraphic, AImageOpt.HAlign, AImageOpt.VAlign, etat,
                                       AOptions.HAlign, AOptions.FontStyles, -1, texte);
                } else {
                    TTracePeintre trace(*grille, u"DrawShadeCell");
                    P.DrawShadeCell(r, texte, etat, AOptions.HAlign, AOptions.FontStyles);
                }
                break;
            case caa_Total:
                // A total shows no picture: what was painted before stays.
                if (AGraphic) break;
                // Editable totals have a painter of their own; both receive the same style, font
                // and alignment.
                if (AOptions.EstEditable) {
                    TTracePeintre trace(*grille, u"DrawEditableTotalCell");
                    grille->DrawEditableTotalCell(r, texte, etat, AOptions.HAlign,
                                                  AOptions.FTotalStyle, AOptions.FontStyles,
                                                  AOptions.FontColor);
                } else {
                    TTracePeintre trace(*grille, u"DrawTotalCell");
                    grille->DrawTotalCell(r, texte, etat, AOptions.HAlign, AOptions.FTotalStyle,
                                          AOptions.FontStyles, AOptions.FontColor);
                }
                break;
            case caa_Deactivated: {
                TTracePeintre trace(*grille, u"DrawDeactivatedCell");
                P.DrawDeactivatedCell(r);
                break;
            }
            case caa_Couleur: {
                TTracePeintre trace(*grille, u"Couleur");
                // The normal background is filled first because the coloured rectangle is inset
                // and leaves a margin visible around it.
                P.FillStdCell(r, etat);
                canvas->Brush()->SetStyle(bsSolid);
                canvas->Brush()->SetColor(AOptions.FCouleur);
                canvas->Pen()->SetColor(clBlack);
                const int32_t m = Dpi(2);
                canvas->Rectangle(TRect{r.Left + m, r.Top + m, r.Right - m, r.Bottom - m});
                break;
            }
            // Picture and editability together choose one of four painters. All of them receive
            // the line's level and the last level from InfosCumul.
            case caa_Cumul: {
                const int32_t niveau = AOptions.InfosCumul.FLevel;
                const int32_t dernier = AOptions.InfosCumul.FLevelMax;
                if (AGraphic) {
                    if (AOptions.EstEditable) {
                        TTracePeintre trace(*grille, u"DrawPicEditableCumul");
                        grille->DrawPicEditableCumul(r, AGraphic, AImageOpt.HAlign,
                                                     AImageOpt.VAlign, etat, texte, AOptions.HAlign,
                                                     niveau, dernier, AOptions.FontStyles);
                    } else {
                        TTracePeintre trace(*grille, u"DrawPicCumul");
                        grille->DrawPicCumul(r, AGraphic, AImageOpt.HAlign, AImageOpt.VAlign, etat,
                                             texte, niveau, dernier, AOptions.HAlign);
                    }
                } else if (AOptions.EstEditable) {
                    TTracePeintre trace(*grille, u"DrawEditableCumul");
                    grille->DrawEditableCumul(r, texte, etat, AOptions.HAlign, niveau, dernier,
                                              AOptions.FontStyles);
                } else {
                    TTracePeintre trace(*grille, u"DrawStdCumul");
                    grille->DrawStdCumul(r, texte, etat, niveau, dernier, AOptions.HAlign,
                                         AOptions.FontStyles, clBlack);
                }
                break;
            }
            }
        }
    }
    // Standard cells end here. HTML cells go on, with or without the background painted above.
    if (!AOptions.FAfficherEnHtml) return;
    TPeintresHtml& H = grille->PeintresHtml();
    // 1: the cell's background is already there.
    const int32_t fond = brosse == bsClear ? 1 : 0;
    // A document from the provider is drawn through the cached painter and can show the hovered
    // node. Without one, the text itself is passed as HTML.
    if (ADoc) {
        THtmlContent* survol = etat.Contient(gdSelected) ? GetSurvolHtml(ADoc) : nullptr;
        TTracePeintre trace(*grille, u"DrawStdHTMLCache");
        H.DrawStdHTMLCache(r, ADoc, etat, survol, fond);
    } else {
        TTracePeintre trace(*grille, u"DrawStdHTML");
        H.DrawStdHTML(r, AText, etat, fond);
    }
}

// --- data cells ---

struct TInfoColonneListeSelec::TContenuCellule {
    TypeOptionsAffichageImageCellule OptionsImage = TypeOptionsAffichageImageCellule::Create();
    TypeOptionsAffichageImageCellule OptionsGlyphe = TypeOptionsAffichageImageCellule::Create();
    // Image and Document are plain pointers obtained from the provider; this record does not free
    // them.
    TGraphic* Image = nullptr;
    String Texte;
    THtmlDocument* Document = nullptr;
    TypeInfoChar Glyphe;
};

void TInfoColonneListeSelec::LireCellule(int32_t ACol, int32_t ANumero, bool AAffiche,
                                         const TypeOptionsAffichageCellule& AOptions, TRect& ARect,
                                         TContenuCellule& AContenu) {
    // Shared by data cells and grouping lines. The callers have already checked that provider and
    // grid exist, so neither is tested again here.
    TContenuSelec* contenu = FCadre->Contenu();
    TKorvaListe* grille = Grille();
    TListeSelec* liste = FListeSelec;
    const bool virtuel = grille->Peintres().EstVirtuel();
    // Asked first: a picture makes a cell drawable even when the provider declined to show it, and
    // the picture's options decide below whether the text is wanted.
    AContenu.Image = contenu->GetImageCellule(liste, ACol, ANumero, AContenu.OptionsImage);
    if (AAffiche || AContenu.Image) {
        // A text marked for export only stays empty on screen and is read in a virtual pass.
        const bool pourExportSeul = AContenu.OptionsImage.TextePourExportCSVUniquement && !virtuel;
        // A merged text is exported once, by the column that owns the merge.
        const bool fusionPrise = virtuel && ACol != FColContenu;
        if (!pourExportSeul && !fusionPrise)
            AContenu.Texte = contenu->GetTexteCellule(liste, ACol, ANumero);
        // Without the list option Document stays null, and an HTML cell is then drawn from its
        // text.
        if (AOptions.FAfficherEnHtml && FCadre->Options().Contient(cSelecAvecDocumentHtml))
            AContenu.Document = contenu->GetDocumentHtmlCellule(liste, ACol, ANumero);
        AContenu.Glyphe = contenu->GetInfoCharCellule(liste, ACol, ANumero, AContenu.OptionsGlyphe);
    }
    // The background is filled over the whole cell before the buttons reduce ARect. Otherwise the
    // strips they take would stay unpainted, since the content is drawn in the remaining rectangle
    // only.
    if (!AOptions.FBoutonsCellule.empty()) {
        {
            TTracePeintre trace(*grille, u"FillStdCell");
            grille->Peintres().FillStdCell(ARect, AOptions.GetState());
        }
        DessinerBoutonsCellule(AOptions.FBoutonsCellule, ARect);
    }
}

void TInfoColonneListeSelec::DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect,
                                             TListOrmelDrawState AState) {
    ICadreColonneListeSelec& L = *FCadre;
    TContenuSelec* contenu = L.Contenu();
    TKorvaListe* grille = Grille();
    if (!contenu || !grille) return;
    const TypeOptionsListeSelec options = L.Options();
    // The check column is the first grid column when present, so grid column 0 becomes -1 and
    // takes the check path. Without it, column 0 stays 0.
    const int32_t colonne = ACol - (options.Contient(cSelecAvecCheck) ? 1 : 0);
    const int32_t numero = L.GetNumeroLigne(ARow);
    TypeOptionsAffichageCellule o =
        TypeOptionsAffichageCellule::Create(grille, numero, AState.Contient(gdFixed));
    // Set before the provider is asked, so its own alignment can override the list's default.
    if (options.Contient(cSelecCentrer)) o.HAlign = taCenter;
    if (colonne == -1) {
        DessinerCelluleCoche(numero, ARect);
        return;
    }
    // The option hides the selection colour only; the line remains selected in the list.
    o.FEstSelectionne =
        AState.Contient(gdSelected) && !options.Contient(cSelecSansColorierSelection);
    int32_t col = FColContenu;
    bool affiche = true;
    TListeSelec* liste = FListeSelec;
    // The creation line has no record to ask about, so it keeps the standard options and affiche
    // stays true.
    if (!L.EstLigneNouveau(numero)) {
        // Stored before the provider call, which receives the whole record and can therefore take
        // it into account.
        o.EstEditable = !AState.Contient(gdNotEditable) && L.EstCelluleEditable(col, numero);
        affiche = contenu->GetOptionsAffichageCellule(liste, col, numero, o);
        // Comes after the options because they describe the merge. The content below is then read
        // for col, which may differ from FColContenu.
        L.CalculerRectFusion(numero, ARect, col, o, false);
    }
    TContenuCellule c;
    LireCellule(col, numero, affiche, o, ARect, c);
    TRect r = ARect;
    if (affiche || c.Image) {
        if (o.Indentation > 0 || o.MargeGauche > 0 || o.MargeDroite > 0) {
            // With an indent step of 8 and Indentation 3 this gives 8 * 2 * 3 = 48; a left margin
            // of 4 then moves the content 52 to the right.
            const int32_t indentation =
                o.Indentation > 0 ? grille->PasIndentCumul() * 2 * o.Indentation : 0;
            // An empty content paints the background over the full cell first. The content is
            // drawn in the narrower r and would leave the indent and margins unpainted.
            DessinerContenuCellule(ACol, ARow, String(), nullptr, TypeInfoChar(), nullptr, ARect, o,
                                   c.OptionsImage, c.OptionsGlyphe);
            r.Left = ARect.Left + indentation + o.MargeGauche;
            r.Right -= o.MargeDroite;
        }
        if (c.Image && c.OptionsImage.HAlign == taLeftJustify) {
            // Paints a thin empty strip before a left-aligned picture so that it does not touch
            // the edge. The minimum keeps the strip inside a very narrow cell.
            const TRect bande{r.Left, r.Top, std::min(r.Right, r.Left + Dpi(2)), r.Bottom};
            DessinerContenuCellule(ACol, ARow, String(), nullptr, TypeInfoChar(), nullptr, bande, o,
                                   c.OptionsImage, c.OptionsGlyphe);
            r.Left = bande.Right;
        }
        // Overwritten at each picture drawn, so it reflects the last one. A width of 16 gives 24
        // when Dpi(8) is 8.
        if (c.Image) FMargeLargeurMaxCol = c.Image->Width() + Dpi(8);
        DessinerContenuCellule(ACol, ARow, c.Texte, c.Image, c.Glyphe, c.Document, r, o,
                               c.OptionsImage, c.OptionsGlyphe);
    }
    // Called even when nothing was painted above. It receives the rectangle left after buttons,
    // margins and strip, not the whole cell.
    contenu->ApresDessinCellule(liste, col, numero, o, grille->GetCanvas(), r);
}

// --- grouping lines ---

void TInfoColonneListeSelec::DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect,
                                                       const TRect& ALineRect,
                                                       TListOrmelDrawState AState,
                                                       const TypeInfoCumul& AInfosCumul) {
    ICadreColonneListeSelec& L = *FCadre;
    TContenuSelec* contenu = L.Contenu();
    TKorvaListe* grille = Grille();
    if (!contenu || !grille) return;
    TListeSelec* liste = FListeSelec;
    // ANumero is the number the grid gives the grouping line; the provider translates it into the
    // line number used by the calls below.
    int32_t numero = 0;
    contenu->GetLigneDeNumero(int32_t(ANumero), numero);
    const int32_t colGrille = L.GetColonneGrille(FColContenu);
    if (Nom == NomColonneCheck) {
        DessinerCelluleCoche(numero, ACellRect);
        return;
    }
    const TypeOptionsListeSelec options = L.Options();
    TypeOptionsAffichageCellule o =
        TypeOptionsAffichageCellule::Create(grille, numero, AState.Contient(gdFixed));
    // InitCumul gets at least level 1, so a coloured line of level 0 is set up as level 1.
    if (AInfosCumul.AvecCouleurs)
        o.InitCumul(AInfosCumul.FLevel != 0 ? AInfosCumul.FLevel : 1, false);
    if (options.Contient(cSelecCentrer)) o.HAlign = taCenter;
    o.FEstSelectionne =
        AState.Contient(gdSelected) && !options.Contient(cSelecSansColorierSelection);
    // Assigned after InitCumul, which may have built a level record of its own: the grid's record
    // must prevail.
    o.InfosCumul = AInfosCumul;
    int32_t col = FColContenu;
    // InitCumul was given false for editability, so the real value is set here, before the
    // provider sees the record.
    o.EstEditable = !AState.Contient(gdNotEditable) && L.EstCelluleEditable(col, numero);
    const bool affiche = contenu->GetOptionsAffichageCellule(liste, col, numero, o);
    TRect r = ACellRect;
    L.CalculerRectFusion(numero, r, col, o, false);
    const int32_t premiere = L.PremiereColonneAffichee();
    // Four cases start the drawing at the left of the whole line: this column is merged with the
    // first displayed one, the line is drawn as a custom line, no column is designated and this is
    // the first, or this grid column is the designated one. Otherwise it starts at its own cell.
    const bool depuisLigne = (Contient(o.ColsContenuAFusionner, FColContenu) &&
                              Contient(o.ColsContenuAFusionner, premiere)) ||
                             o.InfosCumul.DessinCumul == dcLigneCustom ||
                             (o.InfosCumul.CustomColIndex == -1 && col == premiere) ||
                             o.InfosCumul.CustomColIndex == colGrille;
    if (depuisLigne) r.Left = ALineRect.Left;
    r.Right -= o.MargeDroite;
    TContenuCellule c;
    LireCellule(col, numero, affiche, o, r, c);
    if (affiche || c.Image)
        DessinerContenuCellule(colGrille, numero, c.Texte, c.Image, c.Glyphe, c.Document, r, o,
                               c.OptionsImage, c.OptionsGlyphe);
    contenu->ApresDessinCellule(liste, col, numero, o, grille->GetCanvas(), r);
}

// Prepares a grouping line for the grid: the provider works on a local record, and the result is
// copied back to AInfosCumul and ASpecialiserCell. Every path returns true. Without a provider or
// a grid both records stay as received.
bool TInfoColonneListeSelec::CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul,
                                                 TypeInfosCell& ASpecialiserCell) {
    ICadreColonneListeSelec& L = *FCadre;
    TContenuSelec* contenu = L.Contenu();
    TKorvaListe* grille = Grille();
    if (!contenu || !grille) return true;
    TListeSelec* liste = FListeSelec;
    int32_t numero = 0;
    contenu->GetLigneDeNumero(int32_t(ANumero), numero);
    const TypeOptionsListeSelec options = L.Options();
    TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(grille, numero, false);
    // Level 0 keeps the standard look here.
    if (AInfosCumul.FLevel > 0) o.InitCumul(AInfosCumul.FLevel, false);
    // Must follow InitCumul, which can replace the level record with a new one.
    o.InfosCumul = AInfosCumul;
    o.SpecialiserCell = ASpecialiserCell;
    if (options.Contient(cSelecCentrer)) o.HAlign = taCenter;
    // Copied to AInfosCumul at once, because the check column returns before the general copy
    // further down.
    if (options.Contient(cSelecAvecCheck)) {
        // The check column keeps its own cell: the line is drawn from the next column.
        if (o.InfosCumul.DessinCumul == dcLigne) o.InfosCumul.DessinCumul = dcLigneCustom;
        if (o.InfosCumul.DessinCumul == dcCellule) o.InfosCumul.DessinCumul = dcCustom;
        o.InfosCumul.CustomColIndex = 1;
        AInfosCumul.DessinCumul = o.InfosCumul.DessinCumul;
        AInfosCumul.CustomColIndex = o.InfosCumul.CustomColIndex;
    }
    if (Nom == NomColonneCheck) {
        AInfosCumul.OptionsCumul.Inclure(ocEditable);
        return true;
    }
    o.EstEditable = L.EstCelluleEditable(FColContenu, numero);
    contenu->GetOptionsAffichageCellule(liste, FColContenu, numero, o);
    // Fills the number in only when the provider left it at 0, so a number it chose is kept.
    if (o.InfosCumul.NumeroArticle == 0) o.InfosCumul.NumeroArticle = ANumero;
    // The provider's record replaces the caller's in full, so the editable flag and the drawing
    // mode must be adjusted after this line.
    AInfosCumul = o.InfosCumul;
    if (o.EstEditable) AInfosCumul.OptionsCumul.Inclure(ocEditable);
    // The plain full-line mode is kept only when the options ask to merge the entire line.
    // Otherwise it becomes a custom line.
    if (AInfosCumul.DessinCumul == dcLigne && !o.FusionLigneEntiere)
        AInfosCumul.DessinCumul = dcLigneCustom;
    ASpecialiserCell = o.SpecialiserCell;
    TypeOptionsAffichageImageCellule og = TypeOptionsAffichageImageCellule::Create();
    const String texte = contenu->GetTexteCellule(liste, FColContenu, numero);
    THtmlDocument* document = nullptr;
    if (o.FAfficherEnHtml && options.Contient(cSelecAvecDocumentHtml))
        document = contenu->GetDocumentHtmlCellule(liste, FColContenu, numero);
    const TypeInfoChar glyphe = contenu->GetInfoCharCellule(liste, FColContenu, numero, og);
    // The two custom modes get neither text nor cell description. For the others a glyph comes
    // first, then plain text, then a cached document, then HTML text.
    if (AInfosCumul.DessinCumul != dcLigneCustom && AInfosCumul.DessinCumul != dcCustom) {
        AInfosCumul.Texte = texte;
        if (glyphe.Initialized()) {
            ASpecialiserCell.CreateTessFontInfos(glyphe, og.HAlign, taVerticalCenter);
        } else if (!o.FAfficherEnHtml || o.FConserverFondCelluleHtml) {
            // Left-aligned text needs no description of its own. Right-aligned text with
            // MargeDroite 0 gets one; with a right margin of 4 the description keeps what the
            // provider gave.
            if (o.HAlign != taLeftJustify && o.MargeDroite == 0)
                ASpecialiserCell.CreateStd(texte, o.HAlign, String());
        } else if (document) {
            ASpecialiserCell.CreateHtmlCache(document);
        } else {
            ASpecialiserCell.CreateHtmlStd(texte);
        }
        // Set after the branches above so that the style applies to whichever description was
        // created.
        ASpecialiserCell.SetFontStyle(o.FontStyles);
    }
    return true;
}

// --- overlay ---

void TInfoColonneListeSelec::DessinerCelluleOverlay(int32_t /*ACol*/, int32_t ARow,
                                                    const TRect& ARect, TCanvas* ACanvasOverlay,
                                                    bool ASurLigneCreation, bool& ARefresh) {
    // Without a provider nothing is drawn and ARefresh keeps the value it came with.
    if (TContenuSelec* contenu = FCadre->Contenu())
        contenu->DessinerOverlay(FListeSelec, FColContenu, FCadre->GetNumeroLigne(ARow), ARect,
                                 ACanvasOverlay, ASurLigneCreation, ARefresh);
}

// --- titles ---

void TInfoColonneListeSelec::DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                                                  TListOrmelDrawState /*AState*/) {
    ICadreColonneListeSelec& L = *FCadre;
    TContenuSelec* contenu = L.Contenu();
    TKorvaListe* grille = Grille();
    if (!contenu || !grille) return;
    TListeSelec* liste = FListeSelec;
    const TypeOptionsListeSelec options = L.Options();
    // The same index rule as for data cells: with a check column, grid column 0 gives -1 and shows
    // the general box.
    if (ACol - (options.Contient(cSelecAvecCheck) ? 1 : 0) == -1) {
        DessinerCelluleCoche(L.GetNumeroLigne(ARow), ARect);
        return;
    }
    const int32_t decalage = options.Contient(cSelecAvecLigneNouveau) ? 1 : 0;
    // Numbers the title rows so that the bottom one is -1 with or without a creation row: with
    // one, line -2 gives -1.
    const TypeLigneTitre titre = L.GetNumeroLigne(ARow) + decalage;
    TypeOptionsAffichageTitre ot = TypeOptionsAffichageTitre::Create();
    TypeOptionsImageTitre oi;
    // Read before the options because a picture is enough to have the title drawn even when the
    // provider declines the options.
    TGraphic* image = contenu->GetImageTitre(liste, FColContenu, titre, oi);
    TCanvas* canvas = grille->GetCanvas();
    if (contenu->GetOptionsAffichageTitre(liste, titre, FColContenu, ot) || image) {
        const String titreLong = contenu->GetTexteTitre(liste, FColContenu, titre);
        const String titreCourt = contenu->GetTexteTitreComplementaire(liste, FColContenu, titre);
        const TypeInfoChar glyphe = contenu->GetInfoCharTitre(liste, FColContenu, titre);
        if (ot.FCelluleFusionnee) {
            // The merge bounds are title numbers, so the shift is taken off again before they are
            // turned into grid rows.
            const int32_t bas = L.GetLigneGrille(ot.FBottomRowFusion - decalage);
            const int32_t haut = L.GetLigneGrille(ot.FTopRowFusion - decalage);
            // The merged columns may form several rectangles, so the one that encloses this cell
            // horizontally is used. Minimum and maximum make the call independent of which bound
            // lies higher. If none encloses the cell, ARect stays as it is.
            for (const TRect& f : L.GetRectsColonnesFusionnees(
                     ot.FColsContenuFusion, std::min(bas, haut), std::max(bas, haut)))
                if (f.Left <= ARect.Left && ARect.Right <= f.Right) {
                    ARect = f;
                    break;
                }
            // A merged title is exported once, from its top row.
            if (grille->Peintres().EstVirtuel() && titre != ot.FTopRowFusion) return;
        }
        if (!ot.FBoutonsCellule.empty()) {
            {
                // An empty title provides the background before the buttons reduce ARect to the
                // room left for the text.
                TTracePeintre trace(*grille, u"DrawTitleExt");
                grille->DrawTitleExt(ARect, String(), grille->CouleurCadre(), taLeftJustify,
                                     taVerticalCenter, false, clNone, clNone, {});
            }
            DessinerBoutonsCellule(ot.FBoutonsCellule, ARect);
        }
        const int32_t largeurLong = canvas ? canvas->TextWidth(titreLong) : 0;
        // A picture meant to replace an overlong title is dropped when the long title fits beside
        // it. In a cell of 100 with a picture of 16, a text of 84 drops it and one of 85 keeps it.
        if (image && oi.ImageSiTexteTropLong && largeurLong <= ARect.Width() - image->Width())
            image = nullptr;
        TRect rectTexte, rectImage;
        if (glyphe.Initialized()) {
            TTracePeintre trace(*grille, u"DrawTessFontTitle");
            grille->DrawTessFontTitle(ARect, glyphe, oi.Position, titreLong, titreCourt, rectTexte,
                                      rectImage);
        } else if (image) {
            // The choice between long and short title is made here, so the painter receives the
            // same text twice. With the same sizes, a long title of 85 gives way to the short one.
            const String& t = largeurLong > ARect.Width() - image->Width() ? titreCourt : titreLong;
            TTracePeintre trace(*grille, u"DrawPicTitle");
            grille->DrawPicTitle(ARect, image, oi.Position, t, t, rectTexte, rectImage);
        } else if (ot.FAfficherCoche) {
            TTracePeintre trace(*grille, u"DrawStdCocheTitle");
            grille->PeintresImages().DrawStdCocheTitle(ARect, ot.FEtatCocheSelec);
        } else {
            TTracePeintre trace(*grille, u"DessinerTitre");
            DessinerTitre(ARect, titreLong, titreCourt);
        }
    }
    // Runs for every title that gets this far, drawn above or not, with the rectangle as changed
    // by merging and buttons.
    L.DessinerTitre(titre, FColContenu, canvas, ARect);
}

// --- creation row ---

void TInfoColonneListeSelec::DessinerCelluleCreation(int32_t ACol, int32_t ARow, TRect& ARect,
                                                     TListOrmelDrawState /*AState*/) {
    ICadreColonneListeSelec& L = *FCadre;
    TContenuSelec* contenu = L.Contenu();
    TKorvaListe* grille = Grille();
    if (!contenu || !grille) return;
    if (L.Options().Contient(cSelecAvecCheck) && ACol == 0) {
        // DessinerCelluleCoche returns without painting when the frame reports this line as the
        // creation line.
        DessinerCelluleCoche(L.GetNumeroLigne(ARow), ARect);
        return;
    }
    // The provider is asked for its text with the creation line's own number; no options, picture
    // or merge are applied to this row.
    const String texte = contenu->GetTexteCellule(FListeSelec, FColContenu, L.GetNumeroLigne(ARow));
    TTracePeintre trace(*grille, u"DrawStdCell");
    grille->Peintres().DrawStdCell(ARect, texte, {}, taLeftJustify, {}, clBlack, bsSolid,
                                   taVerticalCenter, -1);
}

// --- in-place editing ---

void TInfoColonneListeSelec::AppliquerProcedureEdition(int32_t ACol, int32_t ARow,
                                                       TypeToucheDeValidation& AToucheFinale,
                                                       bool& AContinuerEdition) {
    // Both results are set before any early return, so the caller always reads defined values.
    AToucheFinale = tvAucune;
    AContinuerEdition = false;
    ICadreColonneListeSelec& L = *FCadre;
    if (!L.Contenu()) return;
    // The grid edits on with the next cell, also when the provider raised.
    struct TToucheFinale {
        TypeToucheDeValidation& Touche;
        bool& Continuer;
        ~TToucheFinale() {
            if (Continuer) Touche = tvRetour;
        }
    } touche{AToucheFinale, AContinuerEdition};
    // Rectangle and line number are not constant: the editing loop below updates both when the
    // provider moves to another line.
    TRect rect = L.GetRectCellule(ACol, ARow);
    int32_t numero = L.GetNumeroLigne(ARow);
    const TypeOptionsListeSelec options = L.Options();
    if (L.EstLigneNouveau(numero)) {
        const bool cree = L.CreerNouvelleLigne(FColContenu, rect);
        const std::vector<int32_t>& chaine = L.ChaineCreation();
        // An empty chain counts as not being at its last column, so editing goes on after a
        // successful creation.
        const bool derniere = !chaine.empty() && chaine.back() == FColContenu;
        AContinuerEdition = cree && (options.Contient(cSelecItererCreation) || !derniere);
    } else {
        int32_t precedent = 0;
        do {
            precedent = numero;
            const bool valide = L.EditerCellule(numero, FColContenu, rect);
            AContinuerEdition = valide && numero == precedent + 1;
            if (numero > precedent + 1) {
                // A jump forward leaves the selected line, so the new line is selected and the
                // list refreshed before its cell rectangle is read again.
                L.ChoisirLigneSeule(numero);
                L.MettreAJourSelection();
                L.Actualiser(true);
            }
            // The provider moved the line: the next edit is over its new cell.
            if (numero != precedent) rect = L.GetRectCellule(ACol, L.GetLigneGrille(numero));
        } while (numero > precedent + 1 || numero < precedent);
    }
    // The creation line is left out; any other line may need a new height after the edit.
    if (!L.EstLigneNouveau(numero)) L.AdapterHauteurLigne(numero);
    TKorvaListe* grille = Grille();
    // The selection colour is switched off while editing goes on to another cell, and stays off
    // for lists that do not colour the selection.
    if (grille && grille->EditionEnCours())
        L.SetColorierSelectionEdition(
            !(AContinuerEdition || options.Contient(cSelecSansColorierSelection)));
    L.MettreAJourSelection();
}

// --- fixed bottom rows ---

void TInfoColonneListeSelec::DessinerFixedBottomRow(int32_t ACol, int32_t ARow,
                                                    const TRect& ACellRect,
                                                    TListOrmelDrawState /*AState*/) {
    ICadreColonneListeSelec& L = *FCadre;
    TContenuSelec* contenu = L.Contenu();
    TKorvaListe* grille = Grille();
    if (!contenu || !grille) return;
    TListeSelec* liste = FListeSelec;
    // ACol counts from the start of the fixed bottom area, so the offset is added before the
    // content column is looked up.
    int32_t col = L.GetColonneContenu(ACol + L.GetDebutFixedBottom());
    TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(grille, ARow, false);
    // Bottom rows start as dark totals. This is set before the merge computation, which also
    // receives the record.
    o.InitTotal(tsDarkTotal);
    TypeOptionsAffichageImageCellule oi = TypeOptionsAffichageImageCellule::Create();
    TGraphic* image = contenu->GetImageLigneBas(liste, col, ARow, oi);
    const String texte = contenu->GetTexteLigneBas(liste, col, ARow);
    // Starts as the cell itself, so it stays usable when no merge applies. The picture and text
    // above were read for the column before the merge.
    TRect fusion = ACellRect;
    L.CalculerRectFusion(ARow, fusion, col, o, true);
    if (!o.FBoutonsCellule.empty()) {
        {
            TTracePeintre trace(*grille, u"FillStdCell");
            grille->Peintres().FillStdCell(fusion, o.GetState());
        }
        // The buttons lie over the cell; the text keeps its whole rectangle.
        TRect boutons = ACellRect;
        DessinerBoutonsCellule(o.FBoutonsCellule, boutons);
    }
    // The glyph is empty, so its options are not used and the picture's options serve for both
    // parameters.
    DessinerContenuCellule(ACol, ARow, texte, image, TypeInfoChar(), nullptr, fusion, o, oi, oi);
    contenu->DessinerLigneBas(liste, col, ARow, o, grille->GetCanvas(), fusion);
}

// Describes a bottom cell as a record instead of painting it. As in the painter, the fixed flag
// comes before the type, and a total with a picture adds nothing to the record.
void TInfoColonneListeSelec::RemplirInfosCellBas(TypeOptionsAffichageCellule& AOptions,
                                                 TGraphic* AImage, const String& ATexte,
                                                 TListOrmelDrawState& AState,
                                                 TypeInfosCell& AInfosCell) {
    // Written in every case, even when the cell record is left untouched below.
    AState = AOptions.GetState();
    if (AOptions.FFixedCell) {
        AInfosCell.CreateStd(ATexte, AOptions.HAlign, String());
        return;
    }
    switch (AOptions.FTypeCellule) {
    case caa_Standard:
        AInfosCell.CreateStd(ATexte, AOptions.HAlign, String());
        AInfosCell.SetFontStyle(AOptions.FontStyles);
        AInfosCell.SetFontColor(AOptions.FontColor);
        break;
    case caa_Total:
        if (AImage) break;
        // The text is created left-aligned, then the total look is applied, and the real alignment
        // is written last so that the look cannot change it.
        AInfosCell.CreateStd(ATexte, taLeftJustify, String());
        AInfosCell.AppliquerLookTotal(AOptions.FTotalStyle);
        AInfosCell.FTxtHAlign = AOptions.HAlign;
        AInfosCell.SetFontStyle(AOptions.FontStyles);
        break;
    default:
        break; // the record stays as it was
    }
}

// The check column gets an empty text and leaves AState as received. Other columns keep the
// standard cell type, right-aligned, so RemplirInfosCellBas takes its standard branch. The result
// is true in every case.
bool TInfoColonneListeSelec::GetFixedBottomTitleInfosCell(int32_t AIndex,
                                                          TListOrmelDrawState& AState,
                                                          TypeInfosCell& AInfosCell) {
    if (Nom == NomColonneCheck) {
        AInfosCell.CreateStd(String(), taLeftJustify, String());
        return true;
    }
    ICadreColonneListeSelec& L = *FCadre;
    TContenuSelec* contenu = L.Contenu();
    TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(Grille(), AIndex, false);
    o.HAlign = taRightJustify;
    TGraphic* image = nullptr;
    String texte;
    // Without a provider the cell is still described, with an empty text and no picture.
    if (contenu) {
        TypeOptionsAffichageImageCellule oi = TypeOptionsAffichageImageCellule::Create();
        image = contenu->GetImageLigneBas(FListeSelec, FColContenu, AIndex, oi);
        texte = contenu->GetTexteLigneBas(FListeSelec, FColContenu, AIndex);
    }
    RemplirInfosCellBas(o, image, texte, AState, AInfosCell);
    return true;
}

// The provider is told this column's own content index, not the grid column; without a provider
// the double click has no effect.
void TInfoColonneListeSelec::DoubleClickFixedBottomRow(int32_t /*ACol*/, int32_t ARow) {
    if (TContenuSelec* contenu = FCadre->Contenu())
        contenu->SurDoubleClicLigneBas(FListeSelec, FColContenu, ARow);
}

// Gives an empty hint when there is no provider.
String TInfoColonneListeSelec::HintFixedBottomRow(int32_t ARow) {
    TContenuSelec* contenu = FCadre->Contenu();
    return contenu ? contenu->GetHintLigneBas(FListeSelec, FColContenu, ARow) : String();
}
