/*
 * Links a column description to the grid that holds it: default widths measured in the grid's
 * fonts, the title cell with its buttons, and the column's role on grouping lines. To paint a
 * title, DessinerCelluleTitre picks the group header or the column's own title, and
 * DessinerTitreAvecBoutons reserves room for the buttons, has the grid paint the caption in what
 * remains, then moves the visible action and popup buttons next to it. The grid creates and frees
 * the buttons, so the column keeps bare pointers that Liberer resets.
 */
#include "lists/grid/InfoColonneGrille.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_ParametresHint, u"Ouvrir les paramètres");
KT_CHAINE_RESSOURCE(RS_PopupHint, u"Afficher les options");

KT_DEFINIR_CLASSE(TAbstractInfoColonne, TAbstractInfoColonneBase)
KT_DEFINIR_CLASSE(TInfoColonne, TAbstractInfoColonne)

namespace {

constexpr TypeCodeChar kGlypheParametres = 0xF013;
constexpr TypeCodeChar kGlyphePopup = 0xE96C;
// The title buttons live in the title zone and take the size class of title buttons.
constexpr int32_t kZoneTitre = 0;
constexpr int32_t kClasseBoutonTitre = 2;

// Keeps a canvas font's style and gives it back on leaving, whatever the measure raised.
class TStyleRestaure {
public:
    // The font must outlive the guard, which holds only a pointer to it and a copy of its style.
    explicit TStyleRestaure(TFont* APolice) : FPolice(APolice), FStyle(APolice->Style()) {}
    ~TStyleRestaure() { FPolice->SetStyle(FStyle); }
    TStyleRestaure(const TStyleRestaure&) = delete;
    TStyleRestaure& operator=(const TStyleRestaure&) = delete;

private:
    TFont* FPolice;
    TFontStyles FStyle;
};

bool Visible(const TDrawButton* ABouton) {
    return ABouton && ABouton->Visible;
}

// With R from 0 to 100 and a button 20 wide, the button lands at 80 and R.Right becomes 80, so the
// next one goes to its left. A button as wide as R or wider is not moved and takes no room.
void PlacerADroite(TDrawButton* ABouton, TRect& R) {
    const int32_t l = ABouton->GetLargeur();
    if (l >= R.Width()) return;
    ABouton->SetPosition(TPoint{R.Right - l, R.Top + (R.Height() - ABouton->GetHauteur()) / 2});
    R.Right -= l;
}

} // namespace

TAbstractInfoColonne::TAbstractInfoColonne() = default;
TAbstractInfoColonne::~TAbstractInfoColonne() = default;

void TAbstractInfoColonne::InitialiserDefauts() {
    TAbstractInfoColonneBase::InitialiserDefauts();
    FStatInfosCell.clear();
}

TCanvas* TAbstractInfoColonne::GetCanvas() {
    return OrmelStringList ? OrmelStringList->GetCanvas() : nullptr;
}

void TAbstractInfoColonne::SetFixed(bool AValue) {
    TAbstractInfoColonneBase::SetFixed(AValue);
    // With false the method ends here: it restores neither the visibility nor Autorisee.
    if (!AValue) return;
    if (OrmelStringList) OrmelStringList->SetColonneVisible(Numero, false);
    Autorisee = false;
}

// Callers must have checked OrmelStringList, which is used here without a test. At 192 dpi each 4
// px margin becomes 8, so 16 is added to the text's width.
int32_t TAbstractInfoColonne::LargeurAuDPI(const TFont& APolice, const String& ATexte) {
    const int32_t dpi = OrmelStringList->PixelsPerInch();
    return TailleTexteSelonDPI(&APolice, ATexte, dpi).cx + 2 * KtControlsUtils::MulDiv96(4, dpi);
}

// The first source that is filled decides: the text of ChaineTypeCol, then
// ChaineLargeurInitialeUC, then a number of characters, then the fixed 96-dpi width.
int32_t TAbstractInfoColonne::GetLargeurDefaultAuDPI() {
    // Without a grid only the 96-dpi width has a meaning.
    if (!OrmelStringList) {
        // The first three sources need a text measure, hence a grid; 0 stands for a width that
        // cannot be given yet.
        return ChaineTypeCol.Initialized() || !ChaineLargeurInitialeUC.empty() ||
                       FNombreDefaultChar > 0
                   ? 0
                   : FLargeurDefautDPI96;
    }
    // The grid's canvas font, back to the grid's ordinary font; a font of our own when the
    // grid has no canvas at hand.
    TFont locale;
    TCanvas* canvas = GetCanvas();
    // With a canvas this is the canvas's own font, not a copy: the assignment and the cleared
    // style stay on it after the return. The guards below undo only the later style changes.
    TFont& police = canvas ? *canvas->Font() : locale;
    const TFont* grille = OrmelStringList->PoliceGrille();
    if (grille && grille != &police) police.Assign(const_cast<TFont*>(grille));
    police.SetStyle({});
    if (ChaineTypeCol.Initialized()) {
        const String texte = ChaineTypeCol.ToString(iceDefault);
        TStyleRestaure garde(&police);
        police.SetStyle(ChaineTypeCol.FFontStyle);
        return LargeurAuDPI(police, texte);
    }
    if (ChaineLargeurInitialeUC.empty()) {
        if (FNombreDefaultChar <= 0)
            return KtControlsUtils::MulDiv96(FLargeurDefautDPI96, OrmelStringList->PixelsPerInch());
        // A count of 10 measures a text of ten zeros.
        return LargeurAuDPI(police, String(size_t(FNombreDefaultChar), u'0'));
    }
    TStyleRestaure garde(&police);
    // Both texts are measured in bold and the wider one wins, so the result also leaves room for
    // the short title.
    police.SetStyle(police.Style() + TFontStyles{fsBold});
    return std::max(LargeurAuDPI(police, TitreCourt),
                    LargeurAuDPI(police, ChaineLargeurInitialeUC));
}

bool TAbstractInfoColonne::LargeurChaineTypeCol(int32_t& AWidth) {
    AWidth = 0;
    if (!ChaineTypeCol.Initialized()) return false;
    TCanvas* canvas = GetCanvas();
    // True with a width of 0: the column has such a text, but there is no canvas to measure it on.
    if (!canvas) return true;
    TStyleRestaure garde(canvas->Font());
    canvas->Font()->SetStyle(ChaineTypeCol.FFontStyle);
    // Measured in the canvas's current font with no margin added, unlike the default width above.
    AWidth = canvas->TextExtent(ChaineTypeCol.ToString(iceDefault)).cx;
    return true;
}

// Holds only when FLevel lies strictly between 0 and FLevelMax. At level 2 of 3 with
// CustomColIndex at -1, column 1 qualifies. With check boxes, column 0 is excluded and column 2
// qualifies too, whatever CustomColIndex is.
bool TAbstractInfoColonne::EstPremiereCelluleDeNiveau(uint32_t, int32_t ACol,
                                                      const TypeInfoCumul& AInfosCumul) {
    const bool coches = OrmelStringList && OrmelStringList->AvecCocheSelection();
    if (coches && ACol == 0) return false;
    const int32_t l = AInfosCumul.FLevel;
    const int32_t m = AInfosCumul.FLevelMax;
    const bool niveauIntermediaire = 0 < l && l < m;
    if (AInfosCumul.CustomColIndex == -1 && niveauIntermediaire && ACol == l - 1) return true;
    return coches && niveauIntermediaire && ACol == l;
}

// At level 3 with CustomColIndex at -1, columns 0 and 1 are repetitions; check boxes exclude
// column 0 and add column 2. A positive CustomColIndex also makes the columns before it
// repetitions, except column 0 when it carries the check boxes.
bool TAbstractInfoColonne::EstCelluleRepetition(uint32_t, int32_t ACol,
                                                const TypeInfoCumul& AInfosCumul) {
    const bool coches = OrmelStringList && OrmelStringList->AvecCocheSelection();
    if (coches && ACol == 0) return false;
    const int32_t l = AInfosCumul.FLevel;
    const int32_t c = AInfosCumul.CustomColIndex;
    if (c == -1 && l > 1 && ACol < l - 1) return true;
    if (coches && l > 1 && ACol <= l - 1) return true;
    return c > 0 && ACol < c;
}

void TAbstractInfoColonne::DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                                                TListOrmelDrawState) {
    if (OrmelStringList && OrmelStringList->AvecGroupesColonnes()) {
        // ARect is passed by reference and may come back larger. When no group is found, the
        // column's own title is painted in that larger rectangle.
        const int32_t id = OrmelStringList->RectGroupeColonnes(ACol, ARect, ARow, false, this);
        TGroupeColonne* groupe =
            id != 0 ? OrmelStringList->ChercherGroupeColonnes(id, ARow) : nullptr;
        if (groupe) {
            // The mark is set through the pointer the grid returned, so it lands on the grid's
            // group and not on a copy.
            groupe->PeintureOk = true;
            DessinerTitreAvecBoutons(ARect, groupe->Titre, groupe->Titre, groupe->BtnParametres,
                                     groupe->BtnPopup, groupe->BtnAction, true);
            return;
        }
    }
    DessinerTitre(ARect, TitreLong, TitreCourt);
}

void TAbstractInfoColonne::DessinerTitre(const TRect& ARect, const String& ATitreLong,
                                         const String& ATitreCourt) {
    DessinerTitreAvecBoutons(ARect, ATitreLong, ATitreCourt, FBtnTitleParametre, FBtnTitlePopupMenu,
                             FBtnTitleAction, false);
}

void TAbstractInfoColonne::DessinerTitreAvecBoutons(const TRect& ARect, const String& ATitreLong,
                                                    const String& ATitreCourt,
                                                    TDrawButton* AParametre, TDrawButton* APopup,
                                                    TDrawButton* AAction, bool AGroupe) {
    if (!OrmelStringList) return;
    IGrilleInfoColonne& grille = *OrmelStringList;
    TRect r = ARect;
    TPicTextPosition position = TitrePicTxtPosition();
    if (AParametre || APopup || AAction) {
        // The picture moves to the middle so that the buttons keep the edges.
        if (position == ptpLeftPicCenterTxt)
            position = ptpCenterPicRightTxt;
        else if (position == ptpRightPicCenterTxt)
            position = ptpCenterPicLeftTxt;
        // An empty title is painted over the full cell first, because the caption painted later
        // covers only the part left in r.
        grille.DrawTitle(ARect, String(), String(), false, clNone, clNone, clNone, {});
        if (AParametre) {
            // The settings button is placed first and so ends up rightmost, the popup button to
            // its left. The title spacing is taken off for the settings button alone.
            r.Right -= grille.EspaceTitre();
            PlacerADroite(AParametre, r);
        }
        if (APopup) PlacerADroite(APopup, r);
        if (AAction) {
            // Centred in the room the other buttons left, then its width is taken off the left
            // side: with r from 0 to 100 and a width of 20, the button goes to 40 and r becomes 20
            // to 100.
            const int32_t l = AAction->GetLargeur();
            if (l < r.Width()) {
                AAction->SetPosition(TPoint{r.Left + (r.Width() - l) / 2,
                                            r.Top + (r.Height() - AAction->GetHauteur()) / 2});
                r.Left += l;
            }
        }
    }

    TRect p;
    TRect t;
    // The first source available wins: image, glyph, shape, then caption alone. A group header
    // goes straight to its caption.
    if (!AGroupe && Image()) {
        grille.DrawPicTitle(r, Image(), position, ATitreLong, ATitreCourt, t, p);
    } else if (!AGroupe && TessFontTitre().Initialized()) {
        grille.DrawTessFontTitle(r, TessFontTitre(), position, ATitreLong, ATitreCourt, t, p);
    } else if (!AGroupe && ShapeInfosTitre().Initialized()) {
        grille.DrawShapeTitle(r, ShapeInfosTitre(), position, ATitreLong, ATitreCourt, t, p);
    } else if (!ATitreLong.empty() || !ATitreCourt.empty()) {
        const bool perso = !AGroupe && TitrePersonnalise;
        const TCtrlColors& c = ParametresCouleursTitre;
        t = perso ? grille.DrawTitle(r, ATitreLong, ATitreCourt, true, c.FBorderColor, c.FFontColor,
                                     c.FBackgroundColor, StylePolice)
                  : grille.DrawTitle(r, ATitreLong, ATitreCourt, false, clNone, clNone, clNone, {});
        // Without a picture, p repeats the caption's rectangle, so the placement below needs no
        // separate case.
        p = t;
    }

    const int32_t m = grille.MargeCellule();
    if (Visible(AAction)) {
        // One margin to the left of whichever starts first, picture or caption, but not past the
        // cell's left edge. Content starting at 60, a button 20 wide and a margin of 4 give 36.
        const int32_t gauche =
            std::max(ARect.Left, std::min(p.Left, t.Left) - AAction->GetLargeur() - m);
        AAction->SetPosition(TPoint{gauche, AAction->GetPosition().Y});
    }
    if (Visible(APopup)) {
        int32_t e;
        // When picture and caption both start inside the cell, the button follows the one that
        // ends further right. Otherwise the picture's right edge is taken if it lies beyond the
        // cell's left edge, else the caption's.
        if (ARect.Left < p.Left && ARect.Left < t.Left)
            e = std::max(p.Right, t.Right);
        else
            e = p.Right > ARect.Left ? p.Right : t.Right;
        // r.Right bounds the move: when the button fitted, it is the left edge of the slot
        // reserved for it above.
        APopup->SetPosition(TPoint{std::min(r.Right, e + m), APopup->GetPosition().Y});
    }
}

void TAbstractInfoColonne::DeclarerBtnTitreAction(const TypeInfoChar& AInfo, const String& AHint,
                                                  TNotifyEvent AOnClick, const String& ATexte) {
    if (!OrmelStringList) return;
    if (!FBtnTitleAction) {
        FBtnTitleAction = OrmelStringList->AjouterBoutonPicto(
            String(), AInfo, AHint, std::move(AOnClick), 0, 0, kZoneTitre);
    } else {
        // The first declaration's glyph and click handler stay in place; only the hint changes
        // here, while the caption and size below are set again on each call.
        FBtnTitleAction->Hint = AHint;
    }
    if (!FBtnTitleAction) return;
    FBtnTitleAction->SetCaption(ATexte);
    FBtnTitleAction->SetTaille(OrmelStringList->TailleStandardControle(kClasseBoutonTitre));
}

namespace {

// A title button with its glyph: a button declared already only takes the new hint; a new one
// is made in the title zone at the standard size. True when a button was made.
bool DeclarerBoutonTitre(IGrilleInfoColonne& AGrille, TDrawButton*& ABouton, TypeCodeChar AGlyphe,
                         const String& AHint, TNotifyEvent AOnClick) {
    if (ABouton) {
        ABouton->Hint = AHint;
        return false;
    }
    TypeInfoChar glyphe;
    glyphe.CreateBasic(AGlyphe, clNone, efsNormal, rNormal);
    ABouton =
        AGrille.AjouterBoutonPicto(String(), glyphe, AHint, std::move(AOnClick), 0, 0, kZoneTitre);
    // The grid may return null; false then keeps the caller from using the button.
    if (!ABouton) return false;
    ABouton->SetTaille(AGrille.TailleStandardControle(kClasseBoutonTitre));
    return true;
}

} // namespace

void TAbstractInfoColonne::DeclarerBtnTitreParametre(const String& AHint, TNotifyEvent AOnClick) {
    if (!OrmelStringList) return;
    DeclarerBoutonTitre(*OrmelStringList, FBtnTitleParametre, kGlypheParametres,
                        AHint.empty() ? String(RS_ParametresHint) : AHint, std::move(AOnClick));
}

void TAbstractInfoColonne::DeclarerBtnTitrePopup(TKtPopupMenu* APopupMenu, const String& AHint,
                                                 TNotifyEvent AOnClick) {
    if (!OrmelStringList) return;
    // The menu is attached only to a button just made, so declaring again with another menu keeps
    // the first one.
    if (DeclarerBoutonTitre(*OrmelStringList, FBtnTitlePopupMenu, kGlyphePopup,
                            AHint.empty() ? String(RS_PopupHint) : AHint, std::move(AOnClick)))
        FBtnTitlePopupMenu->Menu = APopupMenu;
}

// The grid frees the buttons it removes, so the pointers must be reset or the next declaration
// would write to a freed button. A second call finds them null and removes nothing.
void TAbstractInfoColonne::Liberer() {
    FStatInfosCell.clear();
    if (OrmelStringList) {
        for (TDrawButton* bouton : {FBtnTitleAction, FBtnTitlePopupMenu, FBtnTitleParametre})
            if (bouton) OrmelStringList->SupprimerControle(bouton);
    }
    FBtnTitleAction = nullptr;
    FBtnTitlePopupMenu = nullptr;
    FBtnTitleParametre = nullptr;
}

TInfoColonne::TInfoColonne(const String& ANom, int32_t ALargeur,
                           const String& ADefaultHintCelluleTitre) {
    // While this constructor runs, virtual calls do not reach overrides in classes derived from
    // this one.
    CreateNom(ANom, ALargeur, ADefaultHintCelluleTitre);
}

// Null entries are skipped, and the first match wins if a name occurs twice.
TAbstractInfoColonne* TTableInfoColonne::ColonneParNom(const String& ANom) const {
    for (TAbstractInfoColonne* c : FColonnes)
        if (c && c->Nom == ANom) return c;
    return nullptr;
}

TAbstractInfoColonne* TTableInfoColonne::ColonneParRang(int32_t ARang) const {
    // Rank 1 is stored at index 0. A rank of 0, a negative one or one past Count() gives null,
    // whereas operator[] counts from 0 and throws out of range.
    if (ARang < 1 || ARang > Count()) return nullptr;
    return FColonnes[size_t(ARang - 1)];
}

// Numero is the column's own value and need not match its position in this list.
TAbstractInfoColonne* TTableInfoColonne::ColonneParNumero(int32_t ANumero) const {
    for (TAbstractInfoColonne* c : FColonnes)
        if (c && c->Numero == ANumero) return c;
    return nullptr;
}
