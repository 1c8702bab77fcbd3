/*
 * Draws and drives the two scroll bars of a list grid, with the buttons and labels they carry. The
 * host interface gives both bars the grid, the bar sizes and the update state; each bar describes
 * its axis to the shared Defiler, which picks the new first visible column or row and hands back
 * the thumb's position. Ranges are in pixels, divided by FEchelle when too long for the scroll
 * bar, so AppliquerEtendues must run before PlacerPosition. Visibility changes go through
 * MettreAJourVisibilite, which waits while the host is updating and asks it for a new layout only
 * when the bar appears or disappears. The vertical bar also makes its internal and level buttons
 * on request, builds the export menu, and saves and restores the buttons' state.
 */
#include "lists/grid/AscenseursListe.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "lists/grid/KorvaListe.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Menus.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>
#include <climits>

KT_CHAINE_RESSOURCE(RS_HintRechercher, u"Rechercher dans les lignes affichées (Ctrl + F)");
KT_CHAINE_RESSOURCE(RS_HintBoutonDeploiement, u"Tout réduire / Tout déployer");
KT_CHAINE_RESSOURCE(RS_ExportCSV, u"Copier dans le presse-papier (format CSV)");
KT_CHAINE_RESSOURCE(RS_HintFlecheHaut, u"Intervertir cet élément avec le précédent");
KT_CHAINE_RESSOURCE(RS_HintFlecheBas, u"Intervertir cet élément avec le suivant");
KT_CHAINE_RESSOURCE(RS_HintZoom, u"Zoom : maintenir la touche Ctrl enfoncée puis<ul><li>Molette "
                                 u"souris</li><li>ou Touches du clavier +/-</li><li>0 pour "
                                 u"revenir à 100%</li></ul>");

KT_DEFINIR_CLASSE(TKtSkinListeBoutonImage, TKtFlatBoutonImage)
KT_DEFINIR_CLASSE(TKtAscenseurListe, TKtCustomSkinPanel)
KT_DEFINIR_CLASSE(TKtAscenseurHListe, TKtAscenseurListe)
KT_DEFINIR_CLASSE(TKtAscenseurVListe, TKtAscenseurListe)

namespace {

// The internal buttons' glyphs (up, down: 0 for none) and hints.
struct TModeleBouton {
    TypeCodeChar Haut;
    TypeCodeChar Bas;
    const TChaineRessource* Bulle;
};

// Indexed directly by TypeBoutonInterne, so the rows must stay in the order of that enumeration. A
// null hint means that none is set from here; ConfigurerBouton gives some of those kinds their
// own.
const std::array<TModeleBouton, NombreBoutonsInternes> ModelesBoutons = {{
    {0xF002, 0, &RS_HintRechercher},
    {0xF0AD, 0, nullptr},
    {0xF040, 0, nullptr},
    {0xF067, 0, nullptr},
    {0xF014, 0, nullptr},
    {0xE95D, 0xE96C, &RS_HintBoutonDeploiement},
    {0xF188, 0, nullptr},
    {0xEA0F, 0, nullptr},
    {0xE961, 0xF03A, nullptr},
    {0xE946, 0, &RS_ExportCSV},
    {0xE908, 0, nullptr},
    {0xF077, 0, &RS_HintFlecheHaut},
    {0xF078, 0, &RS_HintFlecheBas},
}};

// Laid out above the added buttons, then below them, in these orders.
constexpr TypeBoutonInterne BoutonsDuHaut[] = {bRecherche, bCle,         bCrayon, bPlus,
                                               bPoubelle,  bDeploiement, bStat,   bCumulEnListe};
constexpr TypeBoutonInterne BoutonsDuBas[] = {bExport, bImport, bFlecheHaut, bFlecheBas,
                                              bVisuTableAff};

} // namespace

// --- the bars' buttons ------------------------------------------------------------------------

TKtSkinListeBoutonImage::TKtSkinListeBoutonImage(TComponent* AOwner, IHoteAscenseursListe* AHote,
                                                 bool ADonnerFocus)
    : TKtFlatBoutonImage(AOwner), FHote(AHote), FDonnerFocus(ADonnerFocus) {
    SetDrawButtonFace(false);
    // The bars' Positionner methods decide the size, so the button must not resize itself to its
    // glyph.
    SetAutosize(false);
    // The toolkit's pale face would hide the white glyphs of the dark theme: the bar's own.
    if (KtJeuxCouleurs::ModeSombre()) SetFaceColor(KtJeuxCouleurs::CouleurGrisMoyen());
}

// The base click comes first and the grid takes the focus after it. Buttons made with ADonnerFocus
// false, such as bRecherche and the zoom buttons, leave the focus where the click put it.
void TKtSkinListeBoutonImage::Click() {
    TKtFlatBoutonImage::Click();
    if (FDonnerFocus && FHote && FHote->GrilleHote()) DonnerFocusSiPossible(FHote->GrilleHote());
}

// --- the base bar -----------------------------------------------------------------------------

TKtAscenseurListe::TKtAscenseurListe(TComponent* AOwner, IHoteAscenseursListe* AHote,
                                     TScrollBarKind AKind)
    : TKtCustomSkinPanel(AOwner), FHote(AHote) {
    SetParentColor(false);
    SetColor(KtJeuxCouleurs::CouleurGrisMoyen());
    FScrollBar = Creer<TKtScrollBar>(this);
    FScrollBar->SetKind(AKind);
    FScrollBar->SetParent(this);
    FScrollBar->SetTabStop(false);
    // A scroll is refused while a cell is edited in place.
    FScrollBar->OnBeforeChange = [this](TObject*, bool& AAccept) {
        if (Grille() && Grille()->EditionEnCours()) AAccept = false;
    };
    FScrollBar->OnScroll = [this](TObject*, TScrollCode ACode, int32_t& APosition) {
        DoScroll(ACode, APosition);
    };
    FScrollBar->OnBeginScroll = [this](TObject*) { FHote->DebutDefilement(); };
    FScrollBar->OnEndScroll = [this](TObject*) {
        // The thumb goes back to the offset of the grid's real first element before the host hears
        // that the scroll is over.
        SynchroniserPosition();
        FHote->FinDefilement();
    };
}

TKtAscenseurListe::~TKtAscenseurListe() = default;

// The bar can be shown yet disabled: SetParametres disables it when the page holds the whole
// range.
bool TKtAscenseurListe::ScrollerActif() const {
    return FScrollBar->Visible() && FScrollBar->Enabled();
}

// The button belongs to the bar's owner and is only parented here. A position below 0 or past the
// end appends: with 2 buttons, -1 and 5 both give place 2. The caller still has to set the glyph
// and the click handler.
TKtSkinListeBoutonImage* TKtAscenseurListe::AjouterBouton(int32_t APosition) {
    auto* bouton = Creer<TKtSkinListeBoutonImage>(Owner(), FHote, true);
    bouton->SetTabStop(false);
    bouton->SetShowHint(true);
    bouton->SetParent(this);
    const auto n = static_cast<int32_t>(FBoutonsSupplementaires.size());
    const int32_t place = (APosition < 0 || APosition > n) ? n : APosition;
    FBoutonsSupplementaires.insert(FBoutonsSupplementaires.begin() + place, bouton);
    Positionner();
    return bouton;
}

// The scroll bar's own visibility is set first because MettreAJourVisibilite reads it to decide
// whether the whole bar shows.
void TKtAscenseurListe::SetAutorise(bool AValue) {
    FAutorise = AValue;
    FScrollBar->SetVisible(AValue);
    MettreAJourVisibilite();
}

// Fills ADrawInfo from the grid; the derived versions call this first and then read the measures.
// Without a grid the structure stays as the caller passed it, which is why they test Grille()
// again.
void TKtAscenseurListe::MettreAJourParametres(TListOrmelDrawInfo& ADrawInfo) {
    if (Grille()) Grille()->CalcDrawInfo(ADrawInfo);
}

// The bar is usable only when the page is shorter than the range. The current position is capped
// at the new maximum, since the range may have shrunk under it.
void TKtAscenseurListe::SetParametres(int32_t AMax, int32_t APage) {
    const bool actif = APage < AMax;
    FScrollBar->SetEnabled(actif);
    if (actif)
        FScrollBar->SetParametres(0, AMax, std::min(FScrollBar->Position(), AMax), APage);
    else
        // Every cell fits: an empty range, so that the thumb fills the groove instead of
        // keeping the size and place the last range gave it.
        FScrollBar->SetParametres(0, 0, 0, 0);
}

// Takes pixels and sets the scale that PlacerPosition and Defiler use afterwards. A total of 2^31
// gives FEchelle 2 and a range of 2^30; a page of 801 becomes 400. The range rounds up and the
// page down, so scaling never hides a remainder. A total of 0 becomes 1 with a page of 1, which
// disables the bar.
void TKtAscenseurListe::AppliquerEtendues(int64_t ATotal, int64_t APage) {
    const int64_t max = std::max<int64_t>(1, ATotal);
    const int64_t page = std::max<int64_t>(1, std::min(max, APage));
    // The bar's range stays below 2^30: past it, a whole number of pixels per unit.
    FEchelle = max > kPlageBarre ? (max + kPlageBarre - 1) / kPlageBarre : 1;
    SetParametres(int32_t((max + FEchelle - 1) / FEchelle),
                  int32_t(std::max<int64_t>(1, page / FEchelle)));
}

// Takes an offset in pixels from the first scrolling element. The position is set without an
// event, otherwise following the grid would start another scroll. Call it after AppliquerEtendues,
// which sets both the scale and the enabled state read here.
void TKtAscenseurListe::PlacerPosition(int64_t AOffset) {
    // A disabled bar keeps no position (every cell fits).
    if (!FScrollBar->Enabled()) return;
    // Past the last reachable position the thumb stays at the end.
    FScrollBar->SetPositionSansEvenement(
        int32_t(std::clamp<int64_t>(AOffset / FEchelle, 0, FScrollBar->PositionMaxAtteignable())));
}

// Turns a scroll code into a new first visible element. Everything is computed in 64-bit pixels
// from sums of element sizes; APosition comes in and goes out in bar units. F counts the fixed
// elements, N all of them, and T is the current first one. Example used below: rows of 20 pixels
// plus a line of 1, F = 1, N = 30, V = 100, so avantF = 21 and tout = 630.
void TKtAscenseurListe::Defiler(const TAxeDefilement& A, TScrollCode ACode, int32_t& APosition) {
    if (ACode == scEndScroll) return;
    TEtenduesListe& e = *A.Etendues;
    const TEtenduesListe::TPas& pas = A.Pas;
    const int32_t F = A.Fixes;
    const int32_t N = A.Nombre;
    const int32_t T = A.Premier;
    // With fixed elements only there is nothing to scroll, and the final clamp between F and N - 1
    // needs N above F.
    if (N <= F) return;
    const int64_t L = pas.Ligne;
    // The room for scrolling cells.
    const int64_t V = std::max<int64_t>(0, A.C - A.Xf);
    const int64_t avantF = e.Somme(0, F, pas);
    const int64_t tout = e.Somme(0, N, pas);
    const auto offset = [&](int32_t AIndex) { return e.Somme(F, AIndex, pas); };
    const int64_t O = offset(T);
    const int64_t maxBarre = std::max<int64_t>(1, A.Total);
    const int64_t pageBarre = std::max<int64_t>(1, std::min(maxBarre, A.Page));
    // The last first visible element: the smallest whose cells to the end fit in V; F when
    // they all fit, the last element when it alone passes V.
    const auto premierFin = [&]() -> int32_t {
        if (tout - avantF <= V) return F;
        // In the example tout - V is 530: 25 rows make 525 and 26 make 546, so the answer is 26.
        // Rows 26 to 29 take 84 pixels and fit; adding row 25 would take 105.
        return std::min(e.PremierAtteignant(tout - V, pas), N - 1);
    };

    // Back from bar units to pixels: with FEchelle 2, bar position 400 is pixel 800.
    int64_t position = int64_t(APosition) * FEchelle;
    // Stays at -1 when the code calls for no move; the grid and APosition are then left untouched.
    int32_t premier = -1;
    const auto debut = [&] {
        position = 0;
        premier = F;
    };
    bool aLaFin = false;
    const auto fin = [&] {
        aLaFin = true;
        position = maxBarre + L - pageBarre;
        // Nothing moves when every cell fits.
        if (tout - avantF > V) premier = premierFin();
    };
    // A new first visible element; the position is its offset.
    const auto aller = [&](int32_t AIndex) {
        premier = AIndex;
        position = offset(AIndex);
    };

    switch (ACode) {
    case scLineUp:
        // A previous shown element that lies among the fixed ones does not count: the scroll then
        // goes to the very start.
        if (T > F) {
            const int32_t j = e.AfficheePrecedente(T);
            if (j >= F)
                aller(j);
            else
                debut();
        }
        break;
    case scLineDown: {
        if (T >= N) break;
        // When the current first element is hidden, the step is counted from the next one that
        // shows; otherwise a line down could pass over the hidden element alone and move nothing
        // on screen.
        const int32_t s = e.Taille(T) > 0 ? T : e.AfficheeSuivante(T);
        // Some cell from s on still ends past the area: one more element scrolls out.
        if (s + 1 < N && A.Xf + e.Somme(s, N, pas) > A.C)
            aller(s + 1);
        else
            fin();
        break;
    }
    case scPageUp:
        // Less than a page lies above the current element otherwise, so the scroll goes straight
        // to the start.
        if (O > V) {
            // The first visible element that puts the current one just past the page.
            const int32_t m = e.PremierAtteignant(avantF + O - V, pas);
            const int32_t precedent = e.AfficheePrecedente(T);
            // At least one shown element back, and never into the fixed ones. In the example, from
            // T = 7 the offset O is 126, the sum to reach is 21 + 126 - 100 = 47, so m = 3 and row
            // 3 comes first.
            const int32_t cible = std::max(F, std::min(m, precedent >= F ? precedent : F));
            if (offset(cible) > 0)
                aller(cible);
            else
                debut();
        } else
            debut();
        break;
    case scPageDown: {
        // The element the page's end falls in becomes the first one (at least one step).
        const int32_t m = e.PremierAtteignant(avantF + O + V + 1, pas);
        if (m > N) {
            fin();
            break;
        }
        // In the example, from T = 3 the offset O is 42 and the sum to reach is 164, so m = 8 and
        // row 7 comes first: it covers offsets 126 to 146 and the page ended at 142. T + 1
        // guarantees progress when a single element is taller than the page.
        const int32_t cible = std::max({F + 1, m - 1, T + 1});
        // Going past the last useful first element would leave blank space after the last cell, so
        // the end position is taken instead.
        if (cible >= premierFin())
            fin();
        else
            aller(cible);
        break;
    }
    case scTop:
        debut();
        break;
    case scBottom:
        fin();
        break;
    case scPosition:
    case scTrack: {
        // Past the last position the user can reach: the end, so the last cell shows whole.
        if (APosition >= FScrollBar->Max() - FScrollBar->PageSize() + 1) {
            fin();
            break;
        }
        // The + 1 finds the element that contains the pixel, not one that ends on it. In the
        // example, position 50 asks for 72: 3 rows make 63 and 4 make 84, so m = 4 and i = 3. The
        // thumb then settles on 42, the offset of row 3.
        const int32_t m = e.PremierAtteignant(avantF + std::max<int64_t>(0, position) + 1, pas);
        if (m > N) break;
        const int32_t i = m - 1;
        if (i <= F)
            debut();
        else if (e.Somme(i, N, pas) > V)
            aller(i);
        else
            fin();
        break;
    }
    case scEndScroll:
        break;
    }
    if (premier < 0) return;
    // A hidden element (0 high) is never the first one: the next one that shows, at the same
    // offset.
    if (!pas.VidesComptent && premier > F && e.Taille(premier) <= 0) {
        const int32_t suivant = e.AfficheeSuivante(premier);
        if (suivant < N) premier = suivant;
    }
    // The grid moves before APosition is written back for the scroll bar. The clamp keeps the
    // index among the scrolling elements whatever branch chose it.
    SetPremierVisible(std::clamp(premier, F, N - 1));
    // Scaled, the end is the bar's own last position (the pixels' end rounds away from it).
    APosition = aLaFin && FEchelle > 1
                    ? FScrollBar->PositionMaxAtteignable()
                    : int32_t(std::clamp<int64_t>(position / FEchelle, 0, INT32_MAX));
}

void TKtAscenseurListe::Paint() {
    // The one-pixel gaps between the children read as separators.
    TCanvas& c = *Canvas();
    // Only the background is painted here; the gaps exist because the Positionner methods leave
    // one pixel around and between the children.
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(KtJeuxCouleurs::CouleurTrait());
    c.FillRect(ClientRect());
}

void TKtAscenseurListe::Resize() {
    TKtCustomSkinPanel::Resize();
    Positionner();
}

// The base has nothing to lay out. A resize during the base constructor also lands here, as the
// derived part does not exist yet.
void TKtAscenseurListe::Positionner() {}

// --- the horizontal bar -----------------------------------------------------------------------

TKtAscenseurHListe::TKtAscenseurHListe(TComponent* AOwner, IHoteAscenseursListe* AHote)
    : TKtAscenseurListe(AOwner, AHote, sbHorizontal) {
    SetName(u"AscenseurH");
    SetCaption(String());
    FScrollBar->SetName(u"ScrollH");
    const int32_t h = AHote->GetHauteurAscenseur();
    // This may cause a resize, and so a call to Positionner, before the labels and zoom buttons
    // exist; Positionner tests for that.
    SetHeight(h);
    const auto creerLabel = [this, h](const String& ANom, TColor AFond, TColor ATexte) {
        auto* l = Creer<TKtLabel>(this);
        l->SetName(ANom);
        l->SetCaption(String());
        l->SetAutoSize(false);
        l->SetAlignment(taCenter);
        l->SetLayout(tlCenter);
        l->SetWidth(h);
        l->SetTransparent(false);
        l->SetColor(AFond);
        l->Font()->SetColor(ATexte);
        l->SetParent(this);
        return l;
    };
    FLabelExtraction = creerLabel(u"Extraction", KtJeuxCouleurs::GrisNeutres[5], clBlack);
    FLabelSelection = creerLabel(u"Selection", clGray, clWhite);
    const auto creerZoom = [this, h, AHote](const String& ANom, TypeCodeChar AGlyphe,
                                            int32_t APas) {
        auto* b = Creer<TKtSkinListeBoutonImage>(this, AHote, false);
        b->SetName(ANom);
        b->SetParent(this);
        TypeInfoChar glyphe;
        glyphe.CreateBasic(AGlyphe, clNone, efsNormal, rNormal);
        b->SetInfoChar(glyphe);
        b->SetTabStop(false);
        // The bar's height less a one-pixel edge above and below, so the button is square: a
        // height of 17 gives 15.
        b->SetWidth(std::max(0, h - 2));
        b->SetHint(KtHTMLUtils::MarquerHtml(String(RS_HintZoom), 0));
        b->SetShowHint(true);
        // APas is captured by value, so the two buttons share this code and differ only by the
        // sign passed to Zoomer.
        b->OnClick = [this, APas](TObject*) {
            if (Grille()) Grille()->Zoomer(APas);
        };
        return b;
    };
    FZoomPlus = creerZoom(u"ZoomPlus", 0xF00E, +1);
    // Must stay the last child made here: Positionner takes a non-null FZoomMoins as the sign that
    // the labels and both zoom buttons exist.
    FZoomMoins = creerZoom(u"ZoomMoins", 0xF010, -1);
}

// Looked up among the parent's children on each call instead of being stored, so it works
// whichever bar is made first. Returns null without a parent or while the other bar is not there;
// callers test for it.
TKtAscenseurVListe* TKtAscenseurHListe::BarreVerticale() const {
    // The list's other bar, beside this one.
    TWinControl* liste = Parent();
    for (int32_t i = 0; liste && i < liste->ControlCount(); ++i)
        if (auto* v = dynamic_cast<TKtAscenseurVListe*>(liste->Controls(i))) return v;
    return nullptr;
}

// Zoom depends on the vertical bar too: the buttons are offered only while that bar and its scroll
// bar are both visible.
bool TKtAscenseurHListe::ZoomAutorise() const {
    TKorvaListe* g = Grille();
    TKtAscenseurVListe* v = BarreVerticale();
    return g && g->AvecZoom() && v && v->Visible() && v->ScrollBar()->Visible();
}

void TKtAscenseurHListe::Positionner() {
    // A resize during the construction comes before the labels and buttons.
    if (FDansPositionner || !FZoomMoins) return;
    // Changing the bounds or visibility of children can ask for another layout; the flag makes
    // such a nested call return at once.
    FDansPositionner = true;
    const int32_t hauteur = std::max(0, Height() - 2);
    int32_t x = 1;
    for (TKtLabel* l : {FLabelSelection, FLabelExtraction}) {
        if (!l->Visible()) continue;
        // The label's canvas must carry the label's font before TextWidth, otherwise the width
        // would be that of another font. The 10 extra pixels leave a margin around the centred
        // caption.
        l->Canvas()->Font()->Assign(l->Font());
        const int32_t w = l->Canvas()->TextWidth(l->Caption()) + 10;
        l->SetBounds(x, 1, w, hauteur);
        x += w;
    }
    // The added buttons and a usable scroll bar keep their room; the labels give way.
    int32_t reserve = 0;
    for (TKtSkinListeBoutonImage* b : FBoutonsSupplementaires)
        if (b->Visible()) reserve += hauteur + 1;
    // A scroll bar in use asks for four times its height, a disabled one for three times.
    if (FScrollBar->Visible()) reserve += (FScrollBar->Enabled() ? 4 : 3) * FScrollBar->Height();
    // Example: width 300, labels ending at x = 250, one button and a scroll bar in use, both 15
    // high. The reserve is 16 + 60 = 76 but only 50 pixels are left, so x steps back to 224 and
    // what follows covers the end of the labels.
    if (Width() - x < reserve) x = Width() - reserve;
    for (TKtSkinListeBoutonImage* b : FBoutonsSupplementaires) {
        if (!b->Visible()) continue;
        b->SetBounds(x, 1, hauteur, hauteur);
        x += hauteur + 1;
    }
    int32_t w = 0;
    if (FScrollBar->Visible()) {
        // The scroll bar does not start left of FLimiteGauche, even when the labels and buttons
        // end before it.
        x = std::max(x, FLimiteGauche);
        w = Width() - x - (FColonnesAjustees ? 1 : 0);
    } else
        w = Width() - x;
    // The zoom buttons only where the scroll bar keeps its own room.
    const int32_t wMoins = FZoomMoins->Width();
    const int32_t wPlus = FZoomPlus->Width();
    // Decided after the width is known, so this may hide buttons that MettreAJourVisibilite has
    // just shown. With w = 200, a reserve of 76 and two buttons of 15, 30 is below 124 and they
    // show.
    const bool zoom = ZoomAutorise() && wMoins + wPlus < w - reserve;
    FZoomMoins->SetVisible(zoom);
    FZoomPlus->SetVisible(zoom);
    if (zoom) {
        FZoomMoins->SetBounds(x + 1, 1, wMoins, hauteur);
        FZoomPlus->SetBounds(x + 1 + wMoins + 1, 1, wPlus, hauteur);
        // Both buttons with a one-pixel gap before, between and after them: two buttons of 15 take
        // 33 pixels off the scroll bar.
        const int32_t etendue = 1 + wMoins + 1 + wPlus + 1;
        x += etendue;
        w -= etendue;
    }
    // Placed even when hidden, because Paint uses its left edge as the end of the band it fills.
    FScrollBar->SetBounds(x, 1, std::max(0, w), hauteur);
    FDansPositionner = false;
    Invalidate();
}

void TKtAscenseurHListe::Paint() {
    TKtAscenseurListe::Paint();
    // The band between the last child and the scroll bar.
    int32_t droite = 1;
    for (int32_t i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c != FScrollBar && c->Visible()) droite = std::max(droite, c->Left() + c->Width());
    }
    if (droite < FScrollBar->Left()) {
        Canvas()->Brush()->SetColor(KtJeuxCouleurs::GrisNeutres[3]);
        Canvas()->FillRect(TRect{droite, 1, FScrollBar->Left(), Height() - 1});
    }
}

void TKtAscenseurHListe::MettreAJourParametres(TListOrmelDrawInfo& ADrawInfo) {
    TKtAscenseurListe::MettreAJourParametres(ADrawInfo);
    if (!Grille()) return;
    // The range comes before the position: SynchroniserPosition needs the new scale and enabled
    // state.
    AppliquerEtendues(GetEtendueTotale(), EtenduePage(ADrawInfo));
    SynchroniserPosition();
}

// The width left for scrolling columns: the list's width less the vertical bar with its separator,
// the left margin and the fixed columns on both sides. A list of 800 with a bar of 17, no margin,
// 100 fixed on the left and 60 on the right gives 622. It never goes below 0 in a narrow list.
int64_t TKtAscenseurHListe::EtenduePage(const TListOrmelDrawInfo& AInfo) {
    const TControl* liste = Parent();
    if (!liste) return 0;
    TKtAscenseurVListe* v = BarreVerticale();
    const int64_t bord = v && v->Visible() ? FHote->GetLargeurAscenseur() + 1 : 2;
    // The owner's fixed right columns take their room off the page too.
    return std::max<int64_t>(0, liste->Width() - bord - FHote->GetMargeGaucheGrille() -
                                    AInfo.FixedBoundaryX - AInfo.FSumFixedRight);
}

int32_t TKtAscenseurHListe::GetTailleElement(int32_t AIndex) {
    TKorvaListe* g = Grille();
    if (!g || AIndex < 0 || AIndex >= g->ColCount()) return 0;
    return g->GetColWidth(AIndex);
}

int64_t TKtAscenseurHListe::GetEtendueTotale() {
    TKorvaListe* g = Grille();
    // With no scrolling column the total is 0, which AppliquerEtendues turns into a disabled bar.
    if (!g || g->ColCount() <= g->FixedCols()) return 0;
    TListOrmelDrawInfo info;
    g->CalcDrawInfo(info);
    // The true makes a column of zero width still count its line, unlike a hidden row. The same
    // step must be used here, in DecrireAxe and in SynchroniserPosition, or the thumb and the grid
    // would disagree.
    const TEtenduesListe::TPas pas{info.EffectiveHorzLineWidth, true};
    // Every column with its line, the last one without unless the fixed right part follows
    // it (the grid shows that line before them).
    return g->EtenduesColonnes().Somme(g->FixedCols(), g->ColCount(), pas) -
           (info.FSumFixedRight == 0 ? info.EffectiveHorzLineWidth : 0);
}

void TKtAscenseurHListe::SetPremierVisible(int32_t AIndex) {
    TKorvaListe* g = Grille();
    // An index outside the scrolling columns is ignored, so the grid keeps its first column.
    if (g && AIndex >= g->FixedCols() && AIndex < g->ColCount()) g->SetLeftCol(AIndex);
}

// Gives Defiler the column axis: sizes, fixed count, current first column and scrolling area, all
// read from the grid at the moment of the scroll. Returns false without a grid, and DoScroll then
// does nothing.
bool TKtAscenseurHListe::DecrireAxe(TAxeDefilement& A) {
    TKorvaListe* g = Grille();
    if (!g) return false;
    TListOrmelDrawInfo info;
    g->CalcDrawInfo(info);
    A.Etendues = &g->EtenduesColonnes();
    A.Pas = TEtenduesListe::TPas{info.EffectiveHorzLineWidth, true};
    A.Fixes = g->FixedCols();
    A.Premier = g->TopLeft().X;
    A.Nombre = g->ColCount();
    A.Xf = info.FixedBoundaryX;
    // The end of the scrolling area, also when the columns end before it. Without fixed right
    // columns nothing follows the last column: its line may fall past the edge, as the
    // range counts it.
    A.C = std::max<int64_t>(info.ListBoundaryX, int64_t(info.ListWidth) - info.FSumFixedRight) +
          (info.FSumFixedRight == 0 ? info.EffectiveHorzLineWidth : 0);
    A.Page = EtenduePage(info);
    A.Total = GetEtendueTotale();
    return true;
}

void TKtAscenseurHListe::SynchroniserPosition() {
    TKorvaListe* g = Grille();
    if (!g || g->ColCount() <= 1 || g->ColCount() <= g->FixedCols()) return;
    TListOrmelDrawInfo info;
    g->CalcDrawInfo(info);
    PlacerPosition(g->EtenduesColonnes().Somme(
        g->FixedCols(), g->TopLeft().X, TEtenduesListe::TPas{info.EffectiveHorzLineWidth, true}));
}

void TKtAscenseurHListe::DoScroll(TScrollCode ACode, int32_t& APosition) {
    TAxeDefilement axe;
    if (DecrireAxe(axe)) Defiler(axe, ACode, APosition);
}

void TKtAscenseurHListe::MettreAJourVisibilite() {
    // While the host is updating, nothing changes here: the host is told to do this work later.
    if (FHote->EnMiseAJour()) {
        FHote->DifererMiseAJourAscenseurs();
        return;
    }
    const bool zoom = ZoomAutorise();
    FZoomMoins->SetVisible(zoom);
    FZoomPlus->SetVisible(zoom);
    // A visible label is enough to keep the bar, even without its scroll bar; added buttons alone
    // are not.
    const bool visible = FAutorise && (FScrollBar->Visible() || FLabelExtraction->Visible() ||
                                       FLabelSelection->Visible());
    Positionner();
    // The host lays out again only on a real change, as its other areas depend on whether this bar
    // takes room.
    if (visible != Visible()) {
        SetVisible(visible);
        FHote->Disposer();
    }
}

// --- the vertical bar -------------------------------------------------------------------------

TKtAscenseurVListe::TKtAscenseurVListe(TComponent* AOwner, IHoteAscenseursListe* AHote)
    : TKtAscenseurListe(AOwner, AHote, sbVertical) {
    SetName(u"AscenseurV");
    SetCaption(String());
    // The width also sets the side of the square buttons, through Positionner.
    SetWidth(AHote->GetLargeurAscenseur());
    FScrollBar->SetName(u"ScrollV");
}

TKtSkinListeBoutonImage* TKtAscenseurVListe::CreerBouton(const String& ANom, TypeCodeChar AGlyphe,
                                                         TypeCodeChar AGlypheBas,
                                                         bool ARendreFocus) {
    return CreerBouton(ANom, AGlyphe, AGlypheBas, ARendreFocus, String());
}

// Makes the button on its first request and returns the same one afterwards. It starts hidden, so
// the caller decides when it shows. An index outside FBoutons throws, because of at().
TKtSkinListeBoutonImage* TKtAscenseurVListe::GetBouton(TypeBoutonInterne AKind) {
    TKtSkinListeBoutonImage*& bouton = FBoutons.at(AKind);
    if (bouton) return bouton;
    const TModeleBouton& m = ModelesBoutons[AKind];
    bouton = CreerBouton(plateforme::GetEnumName(TypeInfo<TypeBoutonInterne>(), AKind), m.Haut,
                         m.Bas, AKind != bRecherche);
    if (m.Bulle) bouton->SetHint(*m.Bulle);
    if (AKind == bDeploiement || AKind == bStat || AKind == bCumulEnListe) {
        // Each of these kinds gets a group of its own and may be released, so it works as an
        // independent two-state button.
        bouton->SetAllowAllUp(true);
        bouton->SetGroupIndex(int32_t(AKind));
    }
    // The slot in FBoutons is already filled here, and must be: for bExport, PreparerMenuExport
    // reads the button from that slot and returns at once when it is null.
    ConfigurerBouton(AKind, *bouton);
    return bouton;
}

// The one source of the buttons' order, shared by the layout, the tab order and the minimum
// height. Buttons not yet made and hidden ones are left out.
std::vector<TKtSkinListeBoutonImage*> TKtAscenseurVListe::BoutonsAffiches() const {
    std::vector<TKtSkinListeBoutonImage*> resultat;
    const auto ajouter = [&resultat](TKtSkinListeBoutonImage* ABouton) {
        if (ABouton && ABouton->Visible()) resultat.push_back(ABouton);
    };
    for (TypeBoutonInterne b : BoutonsDuHaut)
        ajouter(FBoutons[b]);
    // Slots run downwards because CreerBoutonsNiveaux puts the deepest level in slot 0. With 3
    // levels, the button without totals comes first, then levels 1, 2 and 3.
    for (int32_t slot = kSlotSansCumul; slot >= 0; --slot)
        ajouter(FBoutonsNiveaux[size_t(slot)]);
    for (TKtSkinListeBoutonImage* b : FBoutonsSupplementaires)
        ajouter(b);
    for (TypeBoutonInterne b : BoutonsDuBas)
        ajouter(FBoutons[b]);
    return resultat;
}

int32_t TKtAscenseurVListe::HauteurMinimale() const {
    const int32_t w = std::max(0, Width() - 2);
    // Room for the shown buttons plus two button sides for the scroll bar. With a width of 17, w
    // is 15 and 4 buttons need 1 + 64 + 30 + 1 = 96.
    return 1 + int32_t(BoutonsAffiches().size()) * (w + 1) + 2 * w + 1;
}

void TKtAscenseurVListe::Positionner() {
    if (FDansPositionner) return;
    FDansPositionner = true;
    const int32_t w = std::max(0, Width() - 2);
    int32_t y = 1;
    int32_t ordre = 0;
    // Each button takes its side plus one pixel: with w = 15 the tops are at 1, 17, 33. The tab
    // order follows the same sequence and the scroll bar comes last.
    for (TKtSkinListeBoutonImage* b : BoutonsAffiches()) {
        b->SetBounds(1, y, w, w);
        b->SetTabOrder(ordre++);
        y += w + 1;
    }
    if (FScrollBar->Visible()) {
        // Takes what the buttons leave, and a height of 0 rather than a negative one when the bar
        // is too short.
        FScrollBar->SetBounds(1, y, w, std::max(0, Height() - y - 1));
        FScrollBar->SetTabOrder(ordre);
    }
    FDansPositionner = false;
    Invalidate();
}

void TKtAscenseurVListe::MettreAJourParametres(TListOrmelDrawInfo& ADrawInfo) {
    TKtAscenseurListe::MettreAJourParametres(ADrawInfo);
    if (!Grille()) return;
    // The rows' room is the list's height less the fixed rows above and below; the subtraction is
    // done in 64 bits and floored at 0 on the next call.
    const int64_t page =
        int64_t(ADrawInfo.ListHeight) - ADrawInfo.FixedBoundaryY - ADrawInfo.FSumFixedBottom;
    AppliquerEtendues(GetEtendueTotale(), std::max<int64_t>(0, page));
    SynchroniserPosition();
}

int32_t TKtAscenseurVListe::GetTailleElement(int32_t AIndex) {
    TKorvaListe* g = Grille();
    if (!g || AIndex < 0 || AIndex >= g->RowCount()) return 0;
    return std::max(0, g->HauteurLigneDefilement(AIndex));
}

int64_t TKtAscenseurVListe::GetEtendueTotale() {
    TKorvaListe* g = Grille();
    if (!g) return 0;
    TListOrmelDrawInfo info;
    g->CalcDrawInfo(info);
    const int32_t l = info.EffectiveVertLineWidth;
    TEtenduesListe& e = g->EtenduesLignes();
    const int64_t somme = e.Somme(g->FixedRows(), g->RowCount(), TEtenduesListe::TPas{l, false});
    // The last row adds no line.
    const int32_t dernier = g->RowCount() - 1;
    // Three rows of 20 with lines of 1 make 63, and the total is 62. A hidden last row counted no
    // line, so nothing is taken off for it; without scrolling rows the sum is returned as it is.
    return dernier >= g->FixedRows() && e.Taille(dernier) > 0 ? somme - l : somme;
}

void TKtAscenseurVListe::SetPremierVisible(int32_t AIndex) {
    TKorvaListe* g = Grille();
    if (g && AIndex >= g->FixedRows() && AIndex < g->RowCount()) g->SetTopRow(AIndex);
}

bool TKtAscenseurVListe::DecrireAxe(TAxeDefilement& A) {
    TKorvaListe* g = Grille();
    if (!g) return false;
    TListOrmelDrawInfo info;
    g->CalcDrawInfo(info);
    A.Etendues = &g->EtenduesLignes();
    // The false makes a hidden row count for nothing, not even its line; Defiler also uses it to
    // skip a hidden row as the first one.
    A.Pas = TEtenduesListe::TPas{info.EffectiveVertLineWidth, false};
    A.Fixes = g->FixedRows();
    A.Premier = g->TopLeft().Y;
    A.Nombre = g->RowCount();
    A.Xf = info.FixedBoundaryY;
    // The end of the scrolling area above the fixed bottom rows, also when the rows end
    // before it.
    A.C = std::max<int64_t>(info.ListBoundaryY, int64_t(info.ListHeight) - info.FSumFixedBottom);
    A.Page =
        std::max<int64_t>(0, int64_t(info.ListHeight) - info.FixedBoundaryY - info.FSumFixedBottom);
    A.Total = GetEtendueTotale();
    return true;
}

void TKtAscenseurVListe::SynchroniserPosition() {
    TKorvaListe* g = Grille();
    if (!g) return;
    TListOrmelDrawInfo info;
    g->CalcDrawInfo(info);
    PlacerPosition(g->EtenduesLignes().Somme(
        g->FixedRows(), g->TopLeft().Y, TEtenduesListe::TPas{info.EffectiveVertLineWidth, false}));
}

void TKtAscenseurVListe::DoScroll(TScrollCode ACode, int32_t& APosition) {
    TAxeDefilement axe;
    if (DecrireAxe(axe)) Defiler(axe, ACode, APosition);
}

void TKtAscenseurVListe::MettreAJourVisibilite() {
    if (FHote->EnMiseAJour()) {
        FHote->DifererMiseAJourAscenseurs();
        return;
    }
    bool visible = false;
    // Any visible child keeps the bar, so buttons alone are enough here. When FAutorise is false
    // the loop does not run and the bar hides whatever it holds.
    for (int32_t i = 0; i < ControlCount() && FAutorise && !visible; ++i)
        visible = Controls(i)->Visible();
    Positionner();
    if (visible != Visible()) {
        SetVisible(visible);
        FHote->Disposer();
    }
}

// --- caption labels ---------------------------------------------------------------------------

TInfosLibelle::TInfosLibelle(IHoteAscenseursListe* AHote, TKtAscenseurHListe* ABarre,
                             TKtLabel* ALabel)
    : FHote(AHote), FBarre(ABarre), FLabel(ALabel) {}

TAlignment TInfosLibelle::Alignment() const {
    return FLabel->Alignment();
}

void TInfosLibelle::SetAlignment(TAlignment AValue) {
    FLabel->SetAlignment(AValue);
}

const String& TInfosLibelle::Caption() const {
    return FLabel->Caption();
}

// The label's width follows its text, so the whole bar is laid out again.
void TInfosLibelle::SetCaption(const String& AValue) {
    FLabel->SetCaption(AValue);
    FBarre->Positionner();
}

bool TInfosLibelle::Visible() const {
    return FLabel->Visible();
}

// Goes through the bar's visibility and not only its layout: showing or hiding this label can make
// the whole horizontal bar appear or disappear.
void TInfosLibelle::SetVisible(bool AValue) {
    FLabel->SetVisible(AValue);
    FBarre->MettreAJourVisibilite();
}

const String& TInfosLibelle::Hint() const {
    return FLabel->Hint();
}

void TInfosLibelle::SetHint(const String& AValue) {
    FLabel->SetHint(AValue);
    FLabel->SetShowHint(true);
}

void TInfosLibelle::SetAutosize(bool AValue) {
    FAutosize = AValue;
    FBarre->Positionner();
}

// An unchanged colour stops here, which spares the host a refresh of the labels. The colour is
// only stored; MettreAJourLibelles is left to apply it.
void TInfosLibelle::SetCustomColor(TColor AValue) {
    if (AValue == FCustomColor) return;
    FCustomColor = AValue;
    FHote->MettreAJourLibelles();
}

void TInfosLibelle::SetFontColor(TColor AValue) {
    if (AValue == FCustomFontColor) return;
    FCustomFontColor = AValue;
    FHote->MettreAJourLibelles();
}

// Tool buttons

KT_CHAINE_RESSOURCE(RS_HintBoutonClef, u"Personnaliser les colonnes de la liste");
KT_CHAINE_RESSOURCE(RS_HintBoutonFamillesUp, u"Ordonner par rubrique de famille");
KT_CHAINE_RESSOURCE(RS_HintBoutonFamillesDown, u"Présenter en liste simple");
KT_CHAINE_RESSOURCE(RS_HintCollerListe, u"Importer la liste (format CSV)");
KT_CHAINE_RESSOURCE(RS_ExportSelCSV, u"Copier la sélection dans le presse-papier (format CSV)");
KT_CHAINE_RESSOURCE(RS_HintCumulNiveau0, u"Réduire / Déployer le 1er niveau");
KT_CHAINE_RESSOURCE(RS_HintCumulNiveau1, u"Réduire / Déployer le 2ème niveau");
KT_CHAINE_RESSOURCE(RS_HintCumulNiveau2, u"Réduire / Déployer le 3ème niveau");
KT_CHAINE_RESSOURCE(RS_HintCumulNiveau3, u"Réduire / Déployer le 4ème niveau");
KT_CHAINE_RESSOURCE(RS_HintCumulNiveau4, u"Réduire / Déployer le 5ème niveau");
KT_CHAINE_RESSOURCE(RS_HintCumulNiveau5, u"Réduire / Déployer le 6ème niveau");
KT_CHAINE_RESSOURCE(RS_HintCumulNiveau6, u"Réduire / Déployer le 7ème niveau");
KT_CHAINE_RESSOURCE(RS_HintCumulNiveau7, u"Réduire / Déployer le 8ème niveau");
KT_CHAINE_RESSOURCE(RS_HintCumulNiveau8, u"Réduire / Déployer le 9ème niveau");
KT_CHAINE_RESSOURCE(RS_HintCumulNiveau9, u"Réduire / Déployer le 10ème niveau");

namespace {

constexpr char16_t kHintVisuTableAff[] = u"[DEBUG] Visualiser le contenu de la table d'affichage";
constexpr char16_t kHintExportDebug[] = u"Export, tableur et statistiques";
constexpr char16_t kModeTableur[] = u"Activer le mode \"Tableur et statistiques\"";
constexpr char16_t kQuitterModeTableur[] = u"Quitter le mode \"Tableur et statistiques\"";
constexpr char16_t kCopieNiveauNomme[] = u"Copier les lignes affichées de niveau \"%s\"";
constexpr char16_t kCopieNiveau[] = u"Copier les lignes affichées de niveau %d";
constexpr char16_t kCopieSansGroupements[] = u"Copier les lignes sans les groupements";
constexpr char16_t kCopieAvecGroupements[] = u"Copier toutes les lignes avec les groupements";

// The buttons whose state the search panel holds while it is open.
constexpr uint32_t kMasqueBoutonsSauves = 0x19AB;

// The cast is not checked, so use it only in handlers attached to this kind of button.
TKtSkinListeBoutonImage* Bouton(TObject* ASender) {
    return static_cast<TKtSkinListeBoutonImage*>(ASender);
}

} // namespace

// The host may or may not implement the buttons' actions; null means it does not, and every caller
// must test for it.
TKtAscenseurVListe::IActionsBoutons* TKtAscenseurVListe::Actions() const {
    return dynamic_cast<IActionsBoutons*>(FHote);
}

TKtSkinListeBoutonImage* TKtAscenseurVListe::CreerBouton(const String& ANom, TypeCodeChar AGlyphe,
                                                         TypeCodeChar AGlypheBas, bool ARendreFocus,
                                                         const String& AGlypheTexte) {
    auto* bouton = Creer<TKtSkinListeBoutonImage>(Owner(), FHote, ARendreFocus);
    // The underscore keeps the component name a valid identifier when ANom begins with a digit, as
    // 3Cumul does for a level button.
    bouton->SetName(u"_" + ANom);
    TypeInfoChar haut, bas;
    // A text glyph wins over the code AGlyphe; the level buttons pass their label this way, with a
    // code of 0.
    if (!AGlypheTexte.empty())
        haut.CreateBaseString(AGlypheTexte, clNone, efsNormal);
    else
        haut.CreateBasic(AGlyphe, clNone, efsNormal, rNormal);
    if (AGlypheBas != 0) bas.CreateBasic(AGlypheBas, clNone, efsNormal, rNormal);
    bouton->SetInfosChar(haut, bas);
    bouton->SetShowHint(true);
    bouton->SetTabStop(false);
    // Hidden until someone shows it, so a new button takes no room in the layout.
    bouton->SetVisible(false);
    bouton->SetParent(this);
    return bouton;
}

void TKtAscenseurVListe::ConfigurerBouton(TypeBoutonInterne AKind,
                                          TKtSkinListeBoutonImage& ABouton) {
    switch (AKind) {
    case bCle:
        ABouton.SetHint(RS_HintBoutonClef);
        break;
    case bDeploiement:
        ABouton.SetTessFontRatio(rMoyen);
        break;
    case bVisuTableAff: {
        TypeInfoChar rouge;
        rouge.CreateBasic(ModelesBoutons[AKind].Haut, clRed, efsNormal, rNormal);
        // Replaces the plain glyph that CreerBouton has just set with the same one in red.
        ABouton.SetInfoChar(rouge);
        ABouton.SetHint(kHintVisuTableAff);
        break;
    }
    case bCumulEnListe:
        // The hint follows the down state.
        ABouton.HintRelache = RS_HintBoutonFamillesUp;
        ABouton.HintEnfonce = RS_HintBoutonFamillesDown;
        ABouton.SetHint(RS_HintBoutonFamillesUp);
        break;
    case bImport:
        ABouton.SetHint(RS_HintCollerListe);
        break;
    case bFlecheHaut:
    case bFlecheBas:
        // The tag is the direction the click handler passes to the host: -1 for up, 1 for down.
        ABouton.Tag = AKind == bFlecheHaut ? -1 : 1;
        break;
    default:
        break;
    }
    if (AKind == bFlecheHaut || AKind == bFlecheBas) {
        ABouton.OnClick = [this](TObject* ASender) {
            FHote->DoBoutonFlecheClick(int32_t(Bouton(ASender)->Tag));
        };
    } else if (AKind == bExport) {
        // The level entries are made before the menu opens.
        ABouton.OnClick = [this](TObject*) { PreparerNiveauxExport(); };
        PreparerMenuExport();
    } else {
        ABouton.OnClick = [this, AKind](TObject*) {
            // The actions are looked up at click time, so a host without them simply ignores the
            // click.
            if (IActionsBoutons* a = Actions()) a->ClicBoutonInterne(AKind);
        };
    }
}

TKtSkinListeBoutonImage* TKtAscenseurVListe::BoutonNiveau(int32_t ASlot) const {
    return ASlot >= 0 && ASlot < int32_t(FBoutonsNiveaux.size()) ? FBoutonsNiveaux[size_t(ASlot)]
                                                                 : nullptr;
}

String TKtAscenseurVListe::HintCumulNiveau(int32_t AIndex) {
    static const TChaineRessource* const bulles[] = {
        &RS_HintCumulNiveau0, &RS_HintCumulNiveau1, &RS_HintCumulNiveau2, &RS_HintCumulNiveau3,
        &RS_HintCumulNiveau4, &RS_HintCumulNiveau5, &RS_HintCumulNiveau6, &RS_HintCumulNiveau7,
        &RS_HintCumulNiveau8, &RS_HintCumulNiveau9};
    // The index is the level less one, from 0 to 9; anything outside gives an empty hint.
    if (AIndex < 0 || AIndex >= int32_t(std::size(bulles))) return String();
    return *bulles[AIndex];
}

// Rebuilds the level buttons after the number of levels changes. The slot kSlotSansCumul is
// emptied as well and is not made again here: SetAvecBoutonSansCumul has to be called for it.
void TKtAscenseurVListe::CreerBoutonsNiveaux() {
    for (TKtSkinListeBoutonImage*& b : FBoutonsNiveaux) {
        // A backup held by the search must not keep a freed button.
        if (FBackupBoutons)
            std::erase_if(*FBackupBoutons, [b](const TBackupBouton& s) { return s.Flat == b; });
        // Freed only after the backup has dropped it: the entry is found by this pointer, and
        // RestaurerEtatBoutons would otherwise write to a freed button.
        FreeAndNil(b);
    }
    IActionsBoutons* actions = Actions();
    const int32_t nombre = actions ? std::clamp(actions->NombreNiveauxBoutons(), 0, 9) : 0;
    for (int32_t i = 0; i < nombre; ++i) {
        // The slots go from the deepest level to the first: with 3 levels, slot 0 holds level 3
        // and slot 2 holds level 1. The tag keeps the slot, from which the level is worked out
        // again.
        const int32_t niveau = nombre - i;
        TKtSkinListeBoutonImage* b = CreerBouton(Format(u"%dCumul", {niveau}), 0, 0, true,
                                                 TypesListeKorva::LibelleBoutonNiveau(niveau));
        b->Tag = i;
        b->SetHint(HintCumulNiveau(niveau - 1));
        b->OnClick = [this](TObject* ASender) { ClicBoutonNiveau(ASender); };
        b->SetVisible(true);
        FBoutonsNiveaux[size_t(i)] = b;
    }
}

void TKtAscenseurVListe::ClicBoutonNiveau(TObject* ASender) {
    IActionsBoutons* actions = Actions();
    if (!actions) return;
    // The tag gives the level back: with 3 levels, tag 0 is level 3 and tag 2 is level 1. The
    // button without totals stands for level 0.
    const intptr_t tag = Bouton(ASender)->Tag;
    actions->ClicBoutonNiveau(
        tag == kSlotSansCumul ? 0 : actions->NombreNiveauxBoutons() - int32_t(tag));
}

void TKtAscenseurVListe::SetAvecBoutonSansCumul(bool AValue) {
    IActionsBoutons* actions = Actions();
    TKtSkinListeBoutonImage*& b = FBoutonsNiveaux[kSlotSansCumul];
    // A request to show the button is ignored while there are no levels, whereas hiding it always
    // goes through.
    if (AValue && (!actions || actions->NombreNiveauxBoutons() == 0)) return;
    if (b) {
        // Once made, the button is only shown or hidden; it is not created a second time.
        b->SetVisible(AValue);
    } else if (AValue) {
        b = CreerBouton(u"SansCumul", 48, 0, true, String());
        b->Tag = kSlotSansCumul;
        b->OnClick = [this](TObject* ASender) { ClicBoutonNiveau(ASender); };
        b->SetVisible(true);
    }
    MettreAJourVisibilite();
}

bool TKtAscenseurVListe::AvecBoutonSansCumul() const {
    const TKtSkinListeBoutonImage* b = FBoutonsNiveaux[kSlotSansCumul];
    return b && b->Visible();
}

// Can be called again to rebuild the menu: the popup is made and attached once, and its entries
// are renewed each time. Does nothing until GetBouton has put the export button in its slot.
void TKtAscenseurVListe::PreparerMenuExport() {
    TKtSkinListeBoutonImage* bouton = FBoutons[bExport];
    if (!bouton) return;
    const bool debug = OptionsLibrairiesCourantes.debug;
    bouton->SetHint(debug ? String(kHintExportDebug) : String(RS_ExportCSV));
    if (!FMenuExport) {
        FMenuExport = Creer<TKtPopupMenu>(this);
        // Stops the menu from adding accelerator keys to the captions by itself.
        FMenuExport->AutoHotkeys = maManual;
        bouton->AssocierMenu(FMenuExport);
    }
    // The FElement pointers refer to entries of the previous menu, so each is set again below;
    // FElementModeTableur goes to null when the debug option is off.
    FMenuExport->Items()->Clear();
    FElementCopieListe = NewItem(
        RS_ExportCSV, ShortCut(u'C', true, true, false), false, true,
        [this](TObject* ASender) { ClicCopieListe(ASender); }, String());
    FMenuExport->Items()->Add(FElementCopieListe);
    FElementCopieSelection = NewItem(
        RS_ExportSelCSV, ShortCut(u'C', false, true, false), false, true,
        [this](TObject*) {
            if (IActionsBoutons* a = Actions()) a->CopierListe(true);
        },
        String());
    FMenuExport->Items()->Add(FElementCopieSelection);
    FElementModeTableur = nullptr;
    if (debug) {
        IActionsBoutons* actions = Actions();
        FElementModeTableur = NewItem(
            LegendeModeTableur(actions && actions->EstModeTableur()), scNone, false, true,
            [this](TObject*) {
                if (IActionsBoutons* a = Actions()) a->BasculerModeTableur();
            },
            String());
        // Only where the toolkit's overlay windows can be made.
        FElementModeTableur->Visible =
            I_InstanciateursServicesComposants::InstanciateursServicesComposants() != nullptr;
        FMenuExport->Items()->Add(FElementModeTableur);
    }
}

String TKtAscenseurVListe::LegendeModeTableur(bool AActif) {
    return u"DEBUG - " + String(AActif ? kQuitterModeTableur : kModeTableur);
}

void TKtAscenseurVListe::ClicCopieListe(TObject*) {
    IActionsBoutons* actions = Actions();
    // A true answer from DeclencherBoutonCSV means the host has dealt with the click, and the
    // standard export must not run as well.
    if (!actions || actions->DeclencherBoutonCSV()) return;
    // With level entries the item only opens them.
    if (FElementCopieListe && FElementCopieListe->Count() > 0) return;
    // -1 asks for every line with its groupings, the same value as the entry made from
    // kCopieAvecGroupements.
    actions->ExporterCSV(-1);
}

// Rebuilds the sub-entries of the copy item on each click of the export button, because the levels
// and the selection may have changed since the last one.
void TKtAscenseurVListe::PreparerNiveauxExport() {
    IActionsBoutons* actions = Actions();
    if (!FElementCopieListe || !actions || actions->AvecBoutonCSV()) return;
    TMenuItem* copie = FElementCopieListe;
    // Cleared before the early returns below: an item left without entries exports directly in
    // ClicCopieListe, while old entries would block it.
    copie->Clear();
    if (actions->AvecColonnes()) FElementCopieSelection->Enabled = actions->AvecSelection();
    if (!OptionsLibrairiesCourantes.debug) return;
    int32_t mini = 0, maxi = 0;
    // Level entries need a known range of levels that starts at 0 or above and reaches at least 2.
    if (!actions->NiveauxLignes(mini, maxi) || mini < 0 || maxi <= 1) return;
    const auto ajouter = [this, copie](const String& ACaption, int32_t ATag, int32_t APosition) {
        TMenuItem* item = NewItem(
            ACaption, scNone, false, true,
            [this](TObject* ASender) {
                if (IActionsBoutons* a = Actions())
                    a->ExporterCSV(int32_t(static_cast<TMenuItem*>(ASender)->Tag));
            },
            String());
        // The handler reads the level from the entry's tag, so all the entries share the same
        // code.
        item->Tag = ATag;
        if (APosition < 0)
            copie->Add(item);
        else
            copie->Insert(APosition, item);
    };
    const int32_t nombre = actions->NombreNiveauxBoutons();
    bool nommes = false;
    for (int32_t slot = 0; slot < kSlotSansCumul; ++slot) {
        const TKtSkinListeBoutonImage* b = FBoutonsNiveaux[size_t(slot)];
        if (!b) continue;
        // With 3 level buttons and maxi = 2, slot 0 is level 3 and is skipped; slots 1 and 2 give
        // entries for levels 2 and 1.
        const int32_t niveau = nombre - int32_t(b->Tag);
        if (niveau > maxi) continue;
        ajouter(Format(kCopieNiveauNomme, {b->Hint()}), niveau, -1);
        nommes = true;
    }
    // The lines outside any grouping are at level 0 when the list has such a level, otherwise at
    // the deepest one.
    ajouter(kCopieSansGroupements, mini == 0 ? 0 : maxi, -1);
    // When mini is not 0, level maxi is already offered by the entry above, so the numbered ones
    // stop before it. With levels 1 to 3 they are 1 and 2; with 0 to 3 they are 1, 2 and 3.
    const int32_t m = mini == 0 ? maxi : maxi - 1;
    if (nommes) {
        // Both inserts go to place 0, so the separator must come first: the full copy then ends up
        // above it, ahead of the named levels.
        copie->Insert(0, NewLine());
        ajouter(kCopieAvecGroupements, -1, 0);
    } else {
        ajouter(kCopieAvecGroupements, -1, -1);
        copie->Add(NewLine());
        for (int32_t i = 1; i <= m; ++i)
            ajouter(Format(kCopieNiveau, {i}), i, -1);
    }
}

// Records each button's enabled and pressed state, then disables it. Of the internal buttons, only
// those already made and selected by the mask are concerned; all the added and level buttons are.
void TKtAscenseurVListe::SauverEtatBoutons() {
    if (!FBackupBoutons) FBackupBoutons = std::make_unique<std::vector<TBackupBouton>>();
    const auto sauver = [this](TKtSkinListeBoutonImage* ABouton) {
        if (!ABouton) return;
        // The state is read before SetEnabled(false), which would otherwise be what gets saved.
        FBackupBoutons->push_back({ABouton, ABouton->Enabled(), ABouton->EstEnfonce()});
        ABouton->SetEnabled(false);
    };
    // Bit k of the mask stands for FBoutons[k], so the mask depends on the order of
    // TypeBoutonInterne.
    for (int32_t k = 0; k < NombreBoutonsInternes; ++k)
        if (kMasqueBoutonsSauves & (1u << k)) sauver(FBoutons[size_t(k)]);
    for (TKtSkinListeBoutonImage* b : FBoutonsSupplementaires)
        sauver(b);
    for (TKtSkinListeBoutonImage* b : FBoutonsNiveaux)
        sauver(b);
}

// Does nothing without a backup. The saved pointers must still be alive, which CreerBoutonsNiveaux
// ensures for the level buttons by removing their entries before it frees them.
void TKtAscenseurVListe::RestaurerEtatBoutons() {
    if (!FBackupBoutons) return;
    for (const TBackupBouton& s : *FBackupBoutons) {
        s.Flat->SetEnabled(s.Enabled);
        // Set without an event, so that putting a button back in its pressed state does not run
        // its action again.
        s.Flat->SetEnfonceSansEvenement(s.Down);
    }
    // Dropped once used, so the next save starts from an empty list.
    FBackupBoutons.reset();
}
