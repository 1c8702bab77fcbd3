/*
 * Scales lengths from a 96 DPI basis, prepares controls and forms, moves the focus, and measures
 * or stacks the children of a container. Measuring goes in passes: sums along the edges, minimum
 * sizes, an optional descent into nested containers, then the children placed freely.
 * CalculerTailleContenu and TailleContenuAvecMarges call each other during that descent. Measuring
 * and stacking read the live controls, so results depend on their present visibility, bounds and
 * margins, and both let a parent supply its own client rectangle through IClientRectAtypique.
 */
#include "CommunProduits/Affichage/base/KtControlsUtils.h"

#include "CommunProduits/Affichage/base/I_ClientRectAtypique.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/PileFenetres.h"
#include "platform/vcl/Themes.h"

#include <algorithm>
#include <vector>

namespace KtControlsUtils {

// The main form comes first because its monitor may have another DPI than the screen object
// reports; 96 serves while neither exists.
int32_t DpiCourant() {
    if (Application && Application->MainForm()) return Application->MainForm()->CurrentPPI();
    if (Screen) return Screen->PixelsPerInch();
    return 96;
}

bool EstDpiEleve() {
    return DpiCourant() > 96;
}

int32_t MulDiv96(int32_t ALongueur, int32_t ADpi) {
    // Truncated towards zero, in 64 bits so that large lengths do not overflow.
    return int32_t(int64_t(ALongueur) * ADpi / 96);
}

void AmenerAEchelle(TControl* AControl, int32_t ADpi) {
    // A control already at the target is left alone, so repeating the call does not enlarge it
    // again.
    if (!AControl || ADpi <= 0 || AControl->CurrentPPI() == ADpi) return;
    // The arguments form the ratio target over current: 144 and 96 make the control half as large
    // again.
    AControl->ChangeScale(ADpi, AControl->CurrentPPI());
}

int32_t DpiEcran(int32_t ALongueur) {
    return MulDiv96(ALongueur, DpiCourant());
}

bool ShiftEtCtrlSeuls() {
    // GetKeyState is negative while a key is down. Requiring Alt to be up also rules out AltGr,
    // which Windows reports as Ctrl with Alt.
    return GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
}

int32_t HauteurStandard() {
    // Gives 20 at 96 DPI and 30 at 144.
    return DpiEcran(20);
}

int32_t HauteurCocheMenu() {
    // The metric is asked for the main form's own DPI; without a form the plain system metric has
    // to do.
    if (Application && Application->MainForm())
        return GetSystemMetricsForDpi(SM_CYMENUCHECK,
                                      uint32_t(Application->MainForm()->CurrentPPI()));
    return GetSystemMetrics(SM_CYMENUCHECK);
}

int32_t AjusterSelonPolice(int32_t ATaille) {
    // At 96 DPI or below the size is returned untouched, without measuring a font.
    if (!EstDpiEleve()) return ATaille;
    TFont police;
    KtJeuxCouleurs::InitialiserPoliceDefaut(&police);
    const int32_t h = TailleTexteSelonDPI(&police, u"0", DpiCourant()).cy;
    // Without a measure the size stays as designed rather than collapsing to 0.
    if (h <= 0) return ATaille;
    // Scales by the measured height of "0" over 14: a height of 14 changes nothing, while 21 turns
    // 60 into 90. The product is formed in 64 bits before the division.
    return int32_t(int64_t(ATaille) * h / 14);
}

void PreparerControle(TWinControl* AControl, TStyleElements AStyleElements) {
    if (!AControl) return;
    // Without this flag the control paints its own background instead of letting the parent's show
    // through.
    AControl->ControlStyle = AControl->ControlStyle - TControlStyle{csParentBackground};
    // Its own setting now, no longer taken from the parent.
    AControl->DoubleBuffered = false;
    AControl->ParentDoubleBuffered = false;
    AControl->StyleElements = AStyleElements;
}

void PreparerControleTailleDefaut(TWinControl* AControl, TStyleElements AStyleElements) {
    if (!AControl) return;
    PreparerControle(AControl, AStyleElements);
    // The position is kept; 60 by 20 is set as is, with no scaling to the current DPI.
    AControl->SetBounds(AControl->Left(), AControl->Top(), 60, 20);
}

// Differs from PreparerControleTailleDefaut by its fixed style elements and its 69 by 22 size,
// also unscaled.
void PreparerBouton(TWinControl* AControl) {
    if (!AControl) return;
    PreparerControle(AControl, KtJeuxCouleurs::StyleElementsFondBordure);
    AControl->SetBounds(AControl->Left(), AControl->Top(), 69, 22);
}

TStyleElements ElementsStyleFiche(bool ASansThemeNC, bool AThemesActifs, TStyleElements AActuels,
                                  bool& ARecreer) {
    ARecreer = false;
    if (!ASansThemeNC && AThemesActifs) return KtJeuxCouleurs::StyleElementsBordure;
    // Recreation is asked for just when there is something to remove: a form with elements gives
    // true, and the same call once they are empty gives false.
    ARecreer = !AActuels.EstVide();
    return KtJeuxCouleurs::StyleElementsAucun;
}

void InitialiserFiche(TCustomForm* AFiche) {
    if (!AFiche) return;
    AFiche->SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    bool recreer = false;
    // The form's present elements are read here, before PreparerControle overwrites them;
    // ElementsStyleFiche compares against the old value.
    const TStyleElements elements =
        ElementsStyleFiche(RestrictionsApiWindows::Restrictions().SansThemeZoneNCFenetres,
                           StyleServices()->Enabled(), AFiche->StyleElements, recreer);
    PreparerControle(AFiche, elements);
    // The recreation the rule asks for changes nothing here: the style elements do not take
    // part in how our peers are made, so the window is kept.
    (void)recreer;
    // The basis is fixed at 96 before the font is set, so the height below is a 96 DPI value.
    AFiche->SetCurrentPPI(96);
    KtJeuxCouleurs::InitialiserPoliceDefaut(AFiche->Font());
    // Follows InitialiserPoliceDefaut so that this height is the one that remains. A negative
    // height is that of the characters without internal leading: 11 pixels at 96 DPI is about 8
    // points.
    AFiche->Font()->SetHeight(-11);
}

} // namespace KtControlsUtils

// --- TypeDimensionsDpi -------------------------------------------------------------------------

namespace {

bool EnConception(const TControl* AControle) {
    return AControle && AControle->EnEtat(csDesigning);
}

// A missing control counts as being at the 96 DPI design basis.
int32_t DpiDe(const TControl* AControle) {
    return AControle ? AControle->CurrentPPI() : 96;
}

int32_t LireSelonDpi(const TControl* AControle, int32_t AValeur, int32_t ADpi) {
    // The designer sees and stores the raw length, so no scaling may slip into what is saved.
    if (EnConception(AControle)) return AValeur;
    // A length set while designing (0) is at the design basis; this also keeps the
    // division away from zero.
    const int32_t base = ADpi > 0 ? ADpi : 96;
    // A length of 100 set at 96 DPI reads as 150 on a control now at 144. The 64-bit product
    // avoids overflow before the division.
    return int32_t(int64_t(DpiDe(AControle)) * AValeur / base);
}

} // namespace

void TypeDimensionsDpi::Initialiser(TControl* AControle) {
    Controle = AControle;
    DpiX = DpiY = DpiDe(AControle);
    Largeur = Hauteur = 0;
}

// Each length remembers the DPI at which it was set, since width and height may be set at
// different moments. While designing, 0 is recorded, which LireSelonDpi later takes as 96.
void TypeDimensionsDpi::SetLargeur(int32_t A) {
    Largeur = A;
    DpiX = EnConception(Controle) ? 0 : DpiDe(Controle);
}

void TypeDimensionsDpi::SetHauteur(int32_t A) {
    Hauteur = A;
    DpiY = EnConception(Controle) ? 0 : DpiDe(Controle);
}

// Converts on reading and leaves the stored pair unchanged, so moving back and forth between
// monitors does not accumulate rounding.
int32_t TypeDimensionsDpi::GetLargeur() const {
    return LireSelonDpi(Controle, Largeur, DpiX);
}

int32_t TypeDimensionsDpi::GetHauteur() const {
    return LireSelonDpi(Controle, Hauteur, DpiY);
}

// --- focus and owners ----------------------------------------------------------------------

namespace {

bool PeutRecevoirFocus(TWinControl* AControl) {
    // HandleAllocated is tested before Handle() is read below, because reading it would create the
    // window. A control that already has the focus also gives false, as there is nothing left to
    // do.
    if (AControl->Focused() || !AControl->HandleAllocated()) return false;
    if (AControl->EnEtat(csDestroying) || AControl->EnEtat(csDesigning)) return false;
    const HWND fenetre = AControl->Handle();
    // The window's real state is checked as well as the control's own opinion.
    return IsWindowVisible(fenetre) && IsWindowEnabled(fenetre) && AControl->CanFocus();
}

} // namespace

bool DonnerFocusSiPossible(TWinControl* AControl) {
    if (!AControl) return false;
    if (PeutRecevoirFocus(AControl)) {
        try {
            AControl->SetFocus();
        } catch (const EInvalidOperation&) {
            // The focus refused it: the answer below says so.
        }
    }
    // The answer is the resulting state, not whether SetFocus was called: a control that was
    // already focused gives true.
    return AControl->Focused();
}

TComponent* TrouverProprietaireReference() {
    // With no reference form the application object becomes the owner.
    if (TCustomForm* forme = TrouverFormeReference(nullptr)) return forme;
    return Application;
}

void RendreVisibleDansParents(TControl* AControl) {
    if (!AControl) return;
    TControl* courant = AControl;
    // The climb ends at the first hidden ancestor, so scrollers above it are not moved.
    for (TWinControl* ancetre = AControl->Parent(); ancetre && ancetre->Visible();
         ancetre = ancetre->Parent()) {
        // An outer scroller brings the inner one into view, which shows the control.
        if (auto* defilant = dynamic_cast<TScrollingWinControl*>(ancetre)) {
            defilant->ScrollInView(courant);
            courant = ancetre;
        }
    }
}

// --- content sizes -----------------------------------------------------------------------------

namespace {

// Margins count when AlignWithMargins is set: a width of 100 with margins of 3 gives 106,
// otherwise 100.
int32_t LargeurAvecMarges(const TControl* AControl) {
    const TMargins* m = AControl->Margins();
    return AControl->Width() + (AControl->AlignWithMargins() ? m->Left() + m->Right() : 0);
}

int32_t HauteurAvecMarges(const TControl* AControl) {
    const TMargins* m = AControl->Margins();
    return AControl->Height() + (AControl->AlignWithMargins() ? m->Top() + m->Bottom() : 0);
}

// Hidden children take no room. The list keeps the parent's child order, on which MinimumsEnfants
// depends.
std::vector<TControl*> EnfantsVisibles(const TWinControl* AControl) {
    std::vector<TControl*> enfants;
    for (int32_t i = 0; i < AControl->ControlCount(); ++i)
        if (TControl* c = AControl->Controls(i); c->Visible()) enfants.push_back(c);
    return enfants;
}

// What the aligned children take at each edge.
struct TBords {
    int32_t Gauche = 0, Haut = 0, Droite = 0, Bas = 0;
};

// Children on the same edge add up: two alTop ones of 20 and 30 give Haut = 50. Client-aligned and
// free children are left to the other passes.
TBords SommesBords(const std::vector<TControl*>& AEnfants) {
    TBords e;
    for (const TControl* c : AEnfants) {
        switch (c->Align()) {
        case alTop:
            e.Haut += HauteurAvecMarges(c);
            break;
        case alBottom:
            e.Bas += HauteurAvecMarges(c);
            break;
        case alLeft:
            e.Gauche += LargeurAvecMarges(c);
            break;
        case alRight:
            e.Droite += LargeurAvecMarges(c);
            break;
        default:
            break;
        }
    }
    return e;
}

// The width the top and bottom children need, the height the left and right ones need, and
// the client-aligned child's size.
struct TMinimums {
    int32_t LargeurHautBas = 0, HauteurGaucheDroite = 0, LargeurClient = 0, HauteurClient = 0;
};

// Each assignment replaces the previous one: the last child of each kind counts.
TMinimums MinimumsEnfants(const std::vector<TControl*>& AEnfants) {
    TMinimums m;
    for (const TControl* c : AEnfants) {
        switch (c->Align()) {
        case alTop:
        case alBottom:
            // With a top child 200 wide followed by a bottom child 150 wide, the result is 150.
            m.LargeurHautBas = LargeurAvecMarges(c);
            break;
        case alLeft:
        case alRight:
            m.HauteurGaucheDroite = HauteurAvecMarges(c);
            break;
        case alClient:
            m.LargeurClient = LargeurAvecMarges(c);
            m.HauteurClient = HauteurAvecMarges(c);
            break;
        default:
            break;
        }
    }
    return m;
}

void AjouterContenusEnfants(const std::vector<TControl*>& AEnfants, TMinimums& AMinimums) {
    for (TControl* c : AEnfants) {
        auto* w = dynamic_cast<TWinControl*>(c);
        // A child without children of its own keeps the size that MinimumsEnfants read from its
        // bounds.
        if (!w || w->ControlCount() == 0) continue;
        // The descent goes down through the nested containers, and the size returned includes the
        // child's margins and padding. It can raise a minimum through std::max but does not lower
        // one.
        const TSize s = TailleContenuAvecMarges(w, true);
        switch (c->Align()) {
        case alTop:
        case alBottom:
            AMinimums.LargeurHautBas = std::max(AMinimums.LargeurHautBas, s.cx);
            break;
        case alLeft:
        case alRight:
            AMinimums.HauteurGaucheDroite = std::max(AMinimums.HauteurGaucheDroite, s.cy);
            break;
        case alClient:
            AMinimums.LargeurClient = std::max(AMinimums.LargeurClient, s.cx);
            AMinimums.HauteurClient = std::max(AMinimums.HauteurClient, s.cy);
            break;
        default:
            break;
        }
    }
}

// The far right and bottom edges of the children that are not aligned.
TPoint BordsLibres(const std::vector<TControl*>& AEnfants) {
    TPoint f;
    for (const TControl* c : AEnfants) {
        // Aligned children are already covered by the edge sums and the minimums. Margins of free
        // children are not counted.
        if (c->Align() != alNone) continue;
        f.X = std::max(f.X, c->Left() + c->Width());
        f.Y = std::max(f.Y, c->Top() + c->Height());
    }
    return f;
}

// Side children lie between the top and bottom ones, so when both families exist their heights add
// up. With Haut 30, Bas 20, sides 100 high and a client of 80, the height is 30 + 100 + 20 = 150.
// With the sides alone it is max(100, 80) = 100, and with top and bottom alone 30 + 80 + 20 = 130.
TSize TailleAlignes(const TBords& E, const TMinimums& M) {
    const int32_t largeur = std::max(M.LargeurHautBas, E.Gauche + M.LargeurClient + E.Droite);
    const bool sansCotes = E.Gauche <= 0 && E.Droite <= 0;
    const bool sansHautBas = E.Haut <= 0 && E.Bas <= 0;
    const int32_t hauteur = sansCotes || sansHautBas
                                ? std::max(M.HauteurGaucheDroite, E.Haut + M.HauteurClient + E.Bas)
                                : E.Haut + std::max(M.HauteurGaucheDroite, M.HauteurClient) + E.Bas;
    return {largeur, hauteur};
}

// The free children's edges count from where the client area really starts.
TSize AvecEnfantsLibres(TWinControl* AControl, TSize ATaille, TPoint ALibres, const TMinimums& M) {
    // Both edges at zero is what BordsLibres gives without free children; the aligned size then
    // stands.
    if (ALibres.X == 0 && ALibres.Y == 0) return ATaille;
    TPoint origine;
    if (auto* atypique = dynamic_cast<IClientRectAtypique*>(AControl)) {
        const TRect c = atypique->GetClientRectAtypique();
        origine = {c.Left, c.Top};
    }
    // A free child ending at 110 in a client area that starts at 10 needs a width of 100. The
    // aligned size acts as a floor.
    ATaille.cx = std::max(ATaille.cx, std::max(M.LargeurHautBas, ALibres.X - origine.X));
    ATaille.cy = std::max(ATaille.cy, std::max(M.HauteurGaucheDroite, ALibres.Y - origine.Y));
    return ATaille;
}

} // namespace

TSize CalculerTailleContenu(TWinControl* AControl, bool ARecursif) {
    if (!AControl) return {};
    // Reading the handle creates the window if it does not exist yet, so the children are measured
    // after that creation.
    AControl->Handle();
    const std::vector<TControl*> enfants = EnfantsVisibles(AControl);
    const TBords bords = SommesBords(enfants);
    TMinimums minimums = MinimumsEnfants(enfants);
    // Must follow MinimumsEnfants, whose values it raises. Without recursion a nested container
    // counts with its current bounds, even if its content needs more.
    if (ARecursif) AjouterContenusEnfants(enfants, minimums);
    return AvecEnfantsLibres(AControl, TailleAlignes(bords, minimums), BordsLibres(enfants),
                             minimums);
}

TSize TailleContenuAvecMarges(TWinControl* AControl, bool ARecursif) {
    if (!AControl) return {};
    TSize s = CalculerTailleContenu(AControl, ARecursif);
    // Margins depend on AlignWithMargins, padding is added regardless: content of 100 by 50 with
    // margins of 3 and padding of 5 gives 116 by 66.
    if (AControl->AlignWithMargins()) {
        const TMargins* m = AControl->Margins();
        s.cx += m->Left() + m->Right();
        s.cy += m->Top() + m->Bottom();
    }
    const TPadding* p = AControl->Padding();
    s.cx += p->Left() + p->Right();
    s.cy += p->Top() + p->Bottom();
    return s;
}

// --- stacking aligned controls -----------------------------------------------------------------

namespace {

// Drops null entries and controls without a parent, and keeps the caller's order, which becomes
// the stacking order.
std::vector<TControl*> ControlesUtilisables(std::span<TControl* const> AControles) {
    std::vector<TControl*> l;
    for (TControl* c : AControles)
        if (c && c->Parent()) l.push_back(c);
    return l;
}

// Needs a non-empty list, as it reads the first element; OrdonnerControlesAlignes checks that
// beforehand. alNone and alClient are refused because they give no edge to stack from.
bool MemeParentEtAlignement(const std::vector<TControl*>& AControles) {
    const TAlign a = AControles.front()->Align();
    const TWinControl* p = AControles.front()->Parent();
    return std::all_of(AControles.begin(), AControles.end(), [&](const TControl* c) {
        return c->Parent() == p && c->Align() == a && a != alNone && a != alClient;
    });
}

// The parent's edge the stacking starts from; false for an alignment that has none.
bool PositionDepart(TWinControl* AParent, TAlign AAlign, int32_t& AX) {
    TRect zone;
    // A rectangle supplied by the parent is used as it stands; padding is deducted in the ordinary
    // case alone.
    if (auto* atypique = dynamic_cast<IClientRectAtypique*>(AParent)) {
        zone = atypique->GetClientRectAtypique();
    } else {
        const TPadding* p = AParent->Padding();
        zone = Rect(p->Left(), p->Top(), AParent->ClientWidth() - p->Right(),
                    AParent->ClientHeight() - p->Bottom());
    }
    switch (AAlign) {
    case alTop:
        AX = zone.Top;
        return true;
    case alBottom:
        AX = zone.Bottom;
        return true;
    case alLeft:
        AX = zone.Left;
        return true;
    case alRight:
        AX = zone.Right;
        return true;
    default:
        return false;
    }
}

// Gives -1 when no visible control in the list is a TWinControl. The caller numbers controls under
// the same two conditions, so that -1 is not assigned as a tab order.
int32_t PlusPetitOrdreTabulation(const std::vector<TControl*>& AControles) {
    int32_t t = -1;
    for (TControl* c : AControles) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (w && w->Visible() && (t < 0 || w->TabOrder() < t)) t = w->TabOrder();
    }
    return t;
}

// K placed from X by the alignment; gives the next X.
int32_t Empiler(TControl* K, TAlign AAlign, int32_t X) {
    TRect m;
    if (K->AlignWithMargins())
        m = Rect(K->Margins()->Left(), K->Margins()->Top(), K->Margins()->Right(),
                 K->Margins()->Bottom());
    switch (AAlign) {
    case alTop:
        K->SetTop(X + m.Top);
        return K->Top() + K->Height() + m.Bottom;
    case alBottom:
        K->SetTop(X - K->Height() - m.Bottom);
        return K->Top() - m.Top;
    case alLeft:
        K->SetLeft(X + m.Left);
        return K->Left() + K->Width() + m.Right;
    case alRight:
        K->SetLeft(X - K->Width() - m.Right);
        return K->Left() - m.Left;
    default:
        return X;
    }
}

} // namespace

// Gives the X where a further control would go. An empty, mixed or edgeless list gives 0 and moves
// nothing.
int32_t OrdonnerControlesAlignes(std::span<TControl* const> AControles) {
    const std::vector<TControl*> l = ControlesUtilisables(AControles);
    if (l.empty() || !MemeParentEtAlignement(l)) return 0;
    const TAlign a = l.front()->Align();
    TWinControl* parent = l.front()->Parent();
    // The window is created before PositionDepart reads the parent's client area.
    parent->Handle();
    int32_t x = 0;
    if (!PositionDepart(parent, a, x)) return 0;
    // Taken before the loop, which rewrites the tab orders. Orders 7, 4 and 9 become 4, 5 and 6 in
    // list order.
    int32_t t = PlusPetitOrdreTabulation(l);
    for (TControl* k : l) {
        // A hidden control keeps its place and its tab order, and leaves no gap in the stack.
        if (!k->Visible()) continue;
        if (auto* w = dynamic_cast<TWinControl*>(k)) w->SetTabOrder(t++);
        x = Empiler(k, a, x);
    }
    return x;
}
