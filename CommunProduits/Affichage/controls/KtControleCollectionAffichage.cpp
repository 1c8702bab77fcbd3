/*
 * Turns a collection of display objects into a strip of clickable tabs and keeps the strip, the
 * collection's current object and a paired strip in step. SetCollection or Rafraichir makes the
 * tabs, Disposer chooses the label form and places them, and Activer repaints and tells the owner.
 * The choice itself lives in the display objects, so a tab asks its object whether it is selected
 * each time it needs to know. Hovering runs one timer shared by the tabs of all strips; its tick
 * opens a tab's drop-down menu and closes it when the mouse goes elsewhere. A closed menu is freed
 * later, through a message posted to the strip.
 */
#include "CommunProduits/Affichage/controls/KtControleCollectionAffichage.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "foundation/text/CollectionFabriqueAdresse.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Horloge.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Menus.h"

#include <algorithm>
#include <cstdlib>

KT_CHAINE_RESSOURCE(RS_ModeChangeSettings, u"Vous êtes en mode PERSONNALISATION");
KT_CHAINE_RESSOURCE(RS_BtnTreeSettingsCaptionAll, u"Personnaliser");
KT_CHAINE_RESSOURCE(RS_BtnTreeSettingsShowAll, u"Tous visibles");
// Filled with CheckedCnt first, then AccessCount; MajPersonnalisation also measures it with 999
// twice to fix the button's width.
KT_CHAINE_RESSOURCE(RS_BtnTreeSettingsCaptionCustom, u"Personnalisé (%d/%d)");
KT_CHAINE_RESSOURCE(RS_InfoRecallUnchecked, u"Cet affichage a été réactivé temporairement");
// Appended to the identifier in the drop-down menu when an object has no label, hence the leading
// space.
KT_CHAINE_RESSOURCE(RS_OubliDescription, u" Oubli de la description !");

KT_DEFINIR_CLASSE(TUTabTimer, TTimer)
KT_DEFINIR_CLASSE(TGraphicTab, TGraphicControl)
KT_DEFINIR_MESSAGES(TGraphicTab, KT_MESSAGE(CM_MOUSEENTER, CMMouseEnter),
                    KT_MESSAGE(CM_MOUSELEAVE, CMMouseLeave))
KT_DEFINIR_CLASSE(TKtControleCollectionAffichage, TKtCustomSkinPanel)
KT_DEFINIR_MESSAGES(TKtControleCollectionAffichage, KT_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged),
                    KT_MESSAGE(KtControleCollectionAffichage::WM_LIBERERMENU, WMLibererMenu))

using namespace KtControleCollectionAffichage;

namespace {

// Shared by the band and the face of BoutonBande, so that the button blends into the band.
constexpr TColor kCouleurBande = 0x00D7FF;

// Null until the first hover makes the timer in CMMouseEnter, so callers test it. The reference
// returned lets CMMouseEnter fill the pointer and Finaliser reset it.
TUTabTimer*& TimerSurvol() {
    static TUTabTimer* timer = nullptr;
    return timer;
}

// Only stops the ticking: the timer keeps its Onglet, which the tab's destructor or QuitterSurvol
// clears.
void ArreterSurvol() {
    if (TUTabTimer* t = TimerSurvol()) t->SetEnabled(false);
}

// The drop-down menus handed to a strip for freeing and still alive.
std::vector<TPopupMenu*>& MenusAFreer() {
    // OuvrirMenuDeroulant adds an entry; WMLibererMenu or the owning tab's destructor removes it.
    // An address found here is the proof that the menu may still be freed.
    static std::vector<TPopupMenu*> menus;
    return menus;
}

// Used to compare identifiers whatever their case. The invariant mapping keeps the result
// independent of the user's language settings.
String Majuscules(const String& ATexte) {
    String resultat;
    plateforme::LCMapStringInvariant(plateforme::LCMAP_UPPERCASE, ATexte, resultat);
    return resultat;
}

// Gives the same tick to the whole subtree, going down depth first; an object without a
// sub-collection ends its branch through the null test.
void DonnerCoche(TCollectionAffichage* ACollection, bool ACoche) {
    if (!ACollection) return;
    for (int32_t i = 0; i < ACollection->Nombre(); ++i) {
        TObjetAffichage* o = ACollection->GetItemFromIndex(i);
        o->SetChecked(ACoche);
        DonnerCoche(o->SousCollection(), ACoche);
    }
}

// The children are invalidated one by one, direct children only; a null control is accepted
// because a strip may have no pair.
void RepeindreAvecEnfants(TWinControl* AControle) {
    if (!AControle) return;
    AControle->Invalidate();
    for (int32_t i = 0; i < AControle->ControlCount(); ++i)
        AControle->Controls(i)->Invalidate();
}

} // namespace

void KtControleCollectionAffichage::Finaliser() {
    TUTabTimer*& t = TimerSurvol();
    if (t) t->Free();
    // The pointer is a reference to the shared one: resetting it makes a second call harmless and
    // lets a later hover create a new timer.
    t = nullptr;
}

// ---------------------------------------------------------------------------------------------
// TUTabTimer

TUTabTimer::TUTabTimer(TComponent* AOwner) : TTimer(AOwner) {
    SetInterval(IntervalleSurvol);
    // Stays off until a tab is entered; CMMouseEnter sets Onglet before enabling it.
    SetEnabled(false);
    SetOnTimer([this](TObject*) { Timer(); });
}

void TUTabTimer::Timer() {
    // A tab that shows a glyph has no menu, so its hover costs a single tick before the timer
    // stops here.
    if (!Onglet || !Onglet->AvecMenuDeroulant() || Onglet->EnEtat(csDestroying)) {
        SetEnabled(false);
        return;
    }
    Onglet->TickSurvol(*this);
}

// ---------------------------------------------------------------------------------------------
// TGraphicTab

TGraphicTab::TGraphicTab(TKtControleCollectionAffichage* AOwner, TObjetAffichage* AObjetAffichage)
    : TGraphicControl(AOwner), FObjetAffichage(AObjetAffichage), FBande(AOwner) {
    SetParent(AOwner);
    ControlStyle = {csCaptureMouse, csClickEvents, csOpaque};
    // A tab is either a glyph without a menu or a text with one; the glyph decides both here and
    // in Paint.
    FAvecMenuDeroulant = !FObjetAffichage->Glyphe().Initialized();
    SetParentShowHint(false);
    SetShowHint(false);
    SetHint(FObjetAffichage->Conseil());
    SetEnabled(FObjetAffichage->Accessible() && FBande->Enabled());
    // The strip gives the tab its size across; SetLibelle computes the size along. In a horizontal
    // strip the height must be set first, because a glyph's width and the room for the tick box
    // are derived from it.
    if (FBande->Orientation() == OGT_Horizontal)
        SetHeight(FBande->Height());
    else
        SetWidth(FBande->Width());
    Font()->SetName(u"Tahoma");
    Font()->SetSize(10);
    SetLibelle(FObjetAffichage->Libelle());
    FSurvole = false;
    // A context click opens the same menu as a long hover, without waiting for the delay.
    OnContextPopup = [this](TObject*, TPoint APoint, bool& AHandled) {
        OuvrirMenuDeroulant(APoint, AHandled);
    };
}

TGraphicTab::~TGraphicTab() {
    // The timer outlives the tabs. Without this, its next tick would call a destroyed tab.
    if (TUTabTimer* t = TimerSurvol(); t && t->Onglet == this) {
        t->Onglet = nullptr;
        t->SetEnabled(false);
    }
    // Its menus go with it: the strip must not free them again.
    std::erase_if(MenusAFreer(), [this](TPopupMenu* m) { return m->Owner() == this; });
}

// Form 0 is the main label, form 1 the secondary one. An object without a secondary label keeps
// its main label in both forms.
String TGraphicTab::LibelleSelonForme(int32_t AForme) const {
    if (AForme == 1 && !FObjetAffichage->LibelleSecondaire().empty())
        return FObjetAffichage->LibelleSecondaire();
    return FObjetAffichage->Libelle();
}

int32_t TGraphicTab::LargeurTexte(const String& ATexte) {
    TCanvas* c = Canvas();
    c->Font()->SetSize(Font()->Size());
    // Measured in bold because the selected tab is drawn in bold: the width then stays the same
    // when the selection moves. If DpiEcran(6) gives 6, a text 50 wide takes 62, and a text 20
    // wide is raised from 32 to the minimum of 40.
    c->Font()->SetStyle({fsBold});
    const int32_t largeur = std::max(40, c->TextWidth(ATexte) + 2 * KtControlsUtils::DpiEcran(6));
    c->Font()->SetStyle({});
    return largeur;
}

// A glyph tab is as wide as it is high. Settings mode adds half the height for the tick box: with
// a height of 30, a text tab of 62 becomes 77.
int32_t TGraphicTab::LargeurPourForme(int32_t AForme) {
    int32_t largeur = FObjetAffichage->Glyphe().Initialized()
                          ? Height()
                          : LargeurTexte(LibelleSelonForme(AForme));
    if (FBande->ModeParametrage() == tmChangeSettings) largeur += Height() / 2;
    return largeur;
}

void TGraphicTab::SetLibelle(const String& ATexte) {
    // An empty ATexte asks for the label of the form the strip is using now, which is how a change
    // of form reaches the tab.
    FTexte = ATexte.empty() ? LibelleSelonForme(FBande->FormeLibelle()) : ATexte;
    if (FBande->Orientation() == OGT_Horizontal) {
        if (FObjetAffichage->Glyphe().Initialized())
            SetWidth(Height());
        else
            SetWidth(std::max(40, LargeurPourForme(FBande->FormeLibelle())));
    } else {
        SetHeight(std::max(40, LargeurPourForme(FBande->FormeLibelle())));
    }
}

// AClient tells whether APoint is already in the tab's own coordinates; otherwise it is taken as a
// screen point. On the selected tab only the width its text needs counts, not the whole tab.
bool TGraphicTab::ContientPoint(TPoint APoint, bool AClient) {
    if (!AClient) APoint = ScreenToClient(APoint);
    const TRect zone = EstSelectionne() ? Rect(0, 0, LargeurTexte(FTexte), Height()) : ClientRect();
    return zone.Contains(APoint);
}

// Nothing is stored in the tab, so a change of selection shows only after a repaint; Activer
// invalidates every tab for that reason.
bool TGraphicTab::EstSelectionne() const {
    return FObjetAffichage->EstCourant();
}

bool TGraphicTab::AvecCaseACocher() const {
    return FBande->ModeParametrage() == tmChangeSettings &&
           !FObjetAffichage->Glyphe().Initialized();
}

void TGraphicTab::PeindreFond(TColor ACouleur) {
    if (Color() != ACouleur) SetColor(ACouleur);
    Canvas()->Brush()->SetColor(ACouleur);
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->FillRect(ClientRect());
}

void TGraphicTab::PeindreFondSelectionne() {
    PeindreFond(FObjetAffichage->CouleurSelection());
}

void TGraphicTab::PeindreFondSurvol() {
    if (FBande->Look() == TKtControleCollectionAffichage::lookParam) {
        PeindreFond(0xEDEDED);
        return;
    }
    // Only a work group carries a colour set; for other objects the cast gives null and the
    // neutral grey is used.
    auto* groupe = dynamic_cast<TGroupeDeTravail*>(FObjetAffichage);
    PeindreFond(groupe ? groupe->JeuxCouleurs().CouleurMoyen : 0xEDEDED);
}

void TGraphicTab::PeindreFondNormal() {
    PeindreFond(0xDCDBD9);
}

void TGraphicTab::DessinerSeparateur() {
    TCollectionAffichage* collection = FObjetAffichage->Collection();
    const int32_t position = FObjetAffichage->Position();
    // The separator is the tab's left edge, so the object at position 0 needs none, and none is
    // drawn while nothing is current.
    if (!collection || position <= 0 || !collection->ObjetAffichageCourant()) return;
    // The tab just after the selected one is already set apart by the selected background: with
    // position 2 current, the tab at position 3 draws no line.
    if (position == collection->ObjetAffichageCourant()->Position() + 1) return;
    TCanvas* c = Canvas();
    if (FBande->ModeParametrage() == tmChangeSettings) {
        c->Pen()->SetColor(0x949494);
        c->MoveTo(0, 4);
        c->LineTo(0, Height() - 5);
    } else {
        // Half the height, centred: for a height of 30 the line runs from 7 to 22.
        const int32_t h = Height() / 2;
        c->Pen()->SetColor(0xC5C5C5);
        c->MoveTo(0, (Height() - h) / 2);
        c->LineTo(0, (Height() - h) / 2 + h);
    }
}

// Must come before anything in Paint that measures text, since RectTexte and the tick box use the
// canvas font as it is left here. The disabled colour wins over the selected one.
void TGraphicTab::PreparerPolice() {
    TFont* f = Canvas()->Font();
    f->SetStyle({});
    if (!Enabled()) {
        f->SetColor(KtJeuxCouleurs::CouleurTexte(false));
    } else if (EstSelectionne()) {
        f->SetStyle({fsBold});
        f->SetColor(0xFFFFFF);
    } else {
        f->SetColor(0x000000);
    }
}

// Centres the text vertically and limits its right edge to the tab, so that a tab narrowed by
// Disposer does not draw over its neighbour. In settings mode the whole rectangle then moves right
// by half the height to clear the tick box: with a height of 30, 0 to 62 becomes 15 to 77.
TRect TGraphicTab::RectTexte() {
    const TSize taille = Canvas()->TextExtent(FTexte);
    TRect r;
    r.Left = 0;
    r.Top = (Height() - taille.cy) / 2;
    r.Right = std::min(taille.cx + 2 * KtControlsUtils::DpiEcran(6), Width());
    r.Bottom = r.Top + taille.cy;
    if (FBande->ModeParametrage() == tmChangeSettings) {
        r.Left += Height() / 2;
        r.Right += Height() / 2;
    }
    return r;
}

void TGraphicTab::DessinerTexte() {
    // A clear brush leaves the background just painted visible behind the letters.
    Canvas()->Brush()->SetStyle(bsClear);
    DessinerTexteAligneDansRect(*Canvas(), RectTexte(), FTexte, atCentre, Canvas()->Font()->Style(),
                                otLigneUnique, clNone);
}

void TGraphicTab::Paint() {
    // The selected background wins over the hover one, and the separator belongs to the normal
    // background alone.
    if (EstSelectionne()) {
        PeindreFondSelectionne();
    } else if (FSurvole) {
        PeindreFondSurvol();
    } else {
        PeindreFondNormal();
        DessinerSeparateur();
    }
    PreparerPolice();
    TCanvas* c = Canvas();
    if (AvecCaseACocher()) {
        // The box is two thirds of a digit's height, centred in a zone two thirds of the tab's
        // height wide: with a height of 30 and digits 15 high, a box of 10 in a zone of 20.
        const int32_t cote = c->TextHeight(u"0") * 2 / 3;
        TRect zone = ClientRect();
        zone.Right = zone.Left + Height() * 2 / 3;
        FRectCoche = KtDrawTypes::RectAligne(cote, cote, zone, taCenter, taVerticalCenter);
        TEtatCoche etat;
        etat.Coche = FObjetAffichage->Checked();
        etat.Actif = true;
        TGraphiquesGdiPlus graphiques(c);
        KtGdiPlus::DessinerCaseACocherGdiPlus(graphiques, c, FRectCoche, etat);
    } else {
        // Emptied so that MouseUp cannot match a square left over from settings mode. The click
        // test relies on the rectangle of the last painting.
        FRectCoche = TRect();
    }
    if (FObjetAffichage->Glyphe().Initialized()) {
        // Three fifths of the width: a tab 30 wide gets a glyph of 18, with 6 left on each side.
        const int32_t cote = Width() * 3 / 5;
        const int32_t x = (Width() - cote) / 2;
        const int32_t y = (Height() - cote) / 2;
        TypeInfoChar glyphe = FObjetAffichage->Glyphe();
        // The colour is changed on a local copy; the object's own glyph is left as it was.
        glyphe.FontColor = clNone;
        KtDrawTessFont::DessinerGlyphe(*c, Rect(x, y, x + cote, y + cote), glyphe, taCenter,
                                       taVerticalCenter, clNone);
    } else {
        DessinerTexte();
    }
}

void TGraphicTab::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    TGraphicControl::MouseDown(AButton, AShift, AX, AY);
    if (AButton != mbLeft) return;
    // Kept for MouseUp, which compares it with the release point. Stopping the hover keeps the
    // menu from opening while the button is held down.
    FPointAppui = TPoint{AX, AY};
    FBande->MasquerToast();
    ArreterSurvol();
}

void TGraphicTab::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    TGraphicControl::MouseUp(AButton, AShift, AX, AY);
    if (AButton != mbLeft) return;
    // A press and a release farther apart than a double click are a drag, not a click.
    const auto dpi = uint32_t(CurrentPPI());
    // Half of the system's double click size is allowed each way: with a metric of 4, a move of 2
    // pixels is still a click and a move of 3 is not.
    if (std::abs(AX - FPointAppui.X) > GetSystemMetricsForDpi(SM_CXDOUBLECLK, dpi) / 2 ||
        std::abs(AY - FPointAppui.Y) > GetSystemMetricsForDpi(SM_CYDOUBLECLK, dpi) / 2)
        return;
    // The tick box comes first and ends the click, so ticking a tab never selects it.
    if (FBande->ModeParametrage() == tmChangeSettings && FRectCoche.Contains(TPoint{AX, AY})) {
        BasculerCoche();
        return;
    }
    // Asked here, not in the constructor, where a subclass's answer is not reached yet.
    if (!Enabled() || !FBande->Enabled() || (EstSelectionne() && !ActivableSiSelectionne())) return;
    // The owner is asked before the object is touched, so a refusal leaves the selection
    // unchanged. Activer runs only once the object has accepted.
    if (FBande->PeutActiver(this) && FObjetAffichage->Selectionner(false, true))
        FBande->Activer(this, false);
}

void TGraphicTab::CMMouseEnter(TMessage& AMessage) {
    DispatchHerite(TGraphicTab::ClassInfo(), AMessage);
    if (!Enabled() || !FBande->Enabled()) return;
    FSurvole = true;
    if (FBande->OnPageEnter) FBande->OnPageEnter(FBande, FObjetAffichage);
    if (!EstSelectionne()) Invalidate();
    // While the user is choosing what to show, hovering highlights a tab but opens no menu.
    if (FBande->ModeParametrage() == tmChangeSettings) return;
    TUTabTimer*& t = TimerSurvol();
    if (!t) t = Creer<TUTabTimer>(nullptr);
    // The delay starts again only if the timer was stopped; a timer already running keeps its
    // elapsed time for the tab just entered.
    if (!t->Enabled()) t->Debut = plateforme::HorlogeMs();
    t->Onglet = this;
    t->SetEnabled(true);
}

void TGraphicTab::CMMouseLeave(TMessage& AMessage) {
    DispatchHerite(TGraphicTab::ClassInfo(), AMessage);
    if (!Enabled()) return;
    QuitterSurvol();
    FSurvole = false;
    if (!EstSelectionne()) Invalidate();
}

// While a menu is open nothing is done, because the tick must go on watching the mouse in order to
// close that menu. The leave is then played again by OuvrirMenuDeroulant once the menu has closed.
void TGraphicTab::QuitterSurvol() {
    TUTabTimer* t = TimerSurvol();
    if (!t || MenuEnCours()) return;
    t->SetEnabled(false);
    t->Onglet = nullptr;
    if (FBande->OnPageLeave) FBande->OnPageLeave(FBande, FObjetAffichage);
}

// Has two roles: with a menu open, it closes the menu when the mouse has left the tab, its
// extended zone and the menu itself; with none open, it opens this tab's menu once the mouse has
// rested on it longer than Delai.
void TGraphicTab::TickSurvol(TUTabTimer& ATimer) {
    TPoint souris;
    if (!GetCursorPos(souris)) return;
    if (MenuEnCours()) {
        const bool surBande = FBande->ClientRect().Contains(FBande->ScreenToClient(souris));
        if ((surBande && ContientPoint(souris, false)) || ZoneMenuEtendue(souris)) return;
        if (PointSurMenuEnCours(souris)) return;
        EndMenu();
        TKtControleCollectionAffichage* paire = FBande->JumelageControleGroupeEtOnglets();
        const bool surPaire = paire && paire->ClientRect().Contains(paire->ScreenToClient(souris));
        // Off both this strip and its pair, the hover is over: the timer stops and its starting
        // time is renewed.
        if (!surBande && !surPaire) {
            ATimer.Debut = plateforme::HorlogeMs();
            ATimer.SetEnabled(false);
        }
        return;
    }
    if (ContientPoint(souris, false) && plateforme::HorlogeMs() - ATimer.Debut > ATimer.Delai) {
        bool traite = false;
        // The cursor position is a screen point, whereas OuvrirMenuDeroulant tests its point in
        // the tab's coordinates.
        OuvrirMenuDeroulant(ScreenToClient(souris), traite);
    }
}

// AHandled becomes true only when a menu exists to be shown, so a context click refused here keeps
// its default handling.
void TGraphicTab::OuvrirMenuDeroulant(TPoint APoint, bool& AHandled) {
    AHandled = false;
    if (!FAvecMenuDeroulant || !ContientPoint(APoint, true)) return;
    TPopupMenu* menu = CreerMenu();
    if (!menu) return;
    AHandled = true;
    // The menu hangs from the tab's bottom left corner wherever the mouse is; APoint serves only
    // for the test above.
    const TPoint coin = ClientToScreen(TPoint{0, Height()});
    // A local object, so that the clean-up runs when Popup returns and also if it throws.
    struct TApres {
        TGraphicTab* Onglet;
        TPopupMenu* Menu;
        ~TApres() {
            if (TUTabTimer* t = TimerSurvol()) {
                t->SetEnabled(false);
                if (t->Onglet == Onglet) {
                    // Cleared before the leave message is sent. The mouse may have left the tab
                    // while the menu was open, when QuitterSurvol did nothing, so the leave is
                    // repeated here to remove the highlight and raise OnPageLeave.
                    t->Onglet = nullptr;
                    TPoint souris;
                    if (GetCursorPos(souris) && !Onglet->ContientPoint(souris, false))
                        Onglet->Perform(CM_MOUSELEAVE, 0, 0);
                }
            }
            // Recorded before the message is posted, because WMLibererMenu frees only what it
            // finds in the list. The freeing is posted rather than done here so that the menu is
            // still alive for messages queued ahead of it.
            MenusAFreer().push_back(Menu);
            PostMessage(Onglet->FBande->Handle(), WM_LIBERERMENU, WPARAM(Menu), 0);
        }
    } apres{this, menu};
    menu->Popup(coin.X, coin.Y);
}

TPopupMenu* TGraphicTab::CreerMenu() {
    // The tab owns the menu: if the tab goes first, the menu goes with it.
    auto* menu = Creer<TPopupMenu>(this);
    menu->Alignment = paLeft;
    try {
        RemplirMenu(menu, nullptr, FObjetAffichage->SousCollection());
    } catch (...) {
        menu->Free();
        ArreterSurvol();
        return nullptr;
    }
    return menu;
}

// Calls itself for each level; a null AParent means the top of the menu. Objects that are hidden
// or unticked are skipped together with everything under them.
void TGraphicTab::RemplirMenu(TPopupMenu* AMenu, TMenuItem* AParent,
                              TCollectionAffichage* ACollection) {
    if (!ACollection) return;
    for (int32_t i = 0; i < ACollection->Nombre(); ++i) {
        TObjetAffichage* objet = ACollection->GetItemFromIndex(i);
        if (!objet->EstVisibleChecked()) continue;
        auto* element = Creer<TMenuItem>(this);
        (AParent ? AParent : AMenu->Items())->Add(element);
        element->Caption = objet->Libelle().empty() ? objet->Identifiant() + RS_OubliDescription
                                                    : objet->Libelle();
        if (TBitmap* image = objet->Image()) element->SetBitmap(image);
        // The item carries the address of its object and ClicMenu casts it back, so the object
        // must live as long as the menu.
        element->Tag = reinterpret_cast<intptr_t>(objet);
        TCollectionAffichage* sous = objet->SousCollection();
        // Only an end item reacts to a click; one with visible sub-elements serves to open its
        // submenu.
        if (!sous || !sous->ADesElementsVisiblesChecked())
            element->OnClick = [this](TObject* ASender) { ClicMenu(ASender); };
        RemplirMenu(AMenu, element, sous);
    }
}

void TGraphicTab::ClicMenu(TObject* ASender) {
    auto* element = dynamic_cast<TMenuItem*>(ASender);
    if (!element) return;
    auto* objet = reinterpret_cast<TObjetAffichage*>(element->Tag);
    // The owner's permission is asked for the tab, while the selection goes to the object clicked,
    // which may be several levels down. The strip keeps its tabs, since only the current object
    // has changed.
    if (FBande->PeutActiver(this) && objet->Selectionner(true, true)) FBande->Rafraichir(true);
}

// The new tick goes down to the whole subtree and up one level. A parent is ticked as long as one
// of its accessible children is: with A and B ticked, unticking A leaves the parent ticked because
// of B, and unticking B then unticks it.
void TGraphicTab::BasculerCoche() {
    const bool coche = !FObjetAffichage->Checked();
    FObjetAffichage->SetChecked(coche);
    DonnerCoche(FObjetAffichage->SousCollection(), coche);
    if (TObjetAffichage* parent = FObjetAffichage->Proprietaire()) {
        if (coche) {
            parent->SetChecked(true);
        } else {
            parent->SetChecked(false);
            TCollectionAffichage* freres = parent->SousCollection();
            for (int32_t i = 0; freres && i < freres->Nombre(); ++i) {
                const TObjetAffichage* f = freres->GetItemFromIndex(i);
                if (f->VisibleDroitAcces() && f->Checked()) {
                    parent->SetChecked(true);
                    break;
                }
            }
        }
    }
    // The counters come from the ticks just changed. Both strips are repainted because the parent
    // or the children may be shown on the paired one.
    FBande->MajPersonnalisation();
    RepeindreAvecEnfants(FBande->JumelageControleGroupeEtOnglets());
    RepeindreAvecEnfants(FBande);
}

// A screen point at the middle of the tab's width, one strip height down, or two for a strip of
// work groups: with a parent 30 high, y is 30 or 60 from the tab's top.
TPoint TGraphicTab::PositionInfo() {
    const int32_t hauteur = Parent() ? Parent()->Height() : Height();
    const int32_t y = FBande->GroupesDeTravail() ? 2 * hauteur : hauteur;
    return ClientToScreen(TPoint{Width() / 2, y});
}

// ---------------------------------------------------------------------------------------------
// TKtControleCollectionAffichage

TKtControleCollectionAffichage::TKtControleCollectionAffichage(TComponent* AOwner)
    : TKtCustomSkinPanel(AOwner) {
    SetParentFont(false);
    StyleElements = {};
    SetParentBackground(false);
    SetParentColor(false);
    SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    SetHeight(30);
}

TKtControleCollectionAffichage::~TKtControleCollectionAffichage() {
    LibererOnglets();
    // The partner must not keep the address of a destroyed strip; it is left alone if it has since
    // been paired with another.
    if (FJumelage && FJumelage->FJumelage == this) FJumelage->FJumelage = nullptr;
}

// Lengths are given for 96 dpi and multiplied before the division to keep precision: 30 at 144 dpi
// gives 45.
int32_t TKtControleCollectionAffichage::Echelle(int32_t ALongueur) const {
    return ALongueur * CurrentPPI() / 96;
}

TColor TKtControleCollectionAffichage::CouleurFond() {
    return KtJeuxCouleurs::CouleurFondPanneau();
}

void TKtControleCollectionAffichage::LibererOnglets() {
    std::vector<TGraphicTab*> onglets;
    // The list is emptied before the tabs are freed, so code reached during a Free finds no dying
    // tab in FOnglets.
    onglets.swap(FOnglets);
    for (TGraphicTab* o : onglets)
        o->Free();
}

// FOnglets is held last to first; this returns the tabs in the order of the collection.
std::vector<TGraphicTab*> TKtControleCollectionAffichage::Onglets() const {
    return {FOnglets.rbegin(), FOnglets.rend()};
}

TGraphicTab* TKtControleCollectionAffichage::NouvelOnglet(TObjetAffichage* AObjet) {
    // FClasseOnglet lets a strip supply its own kind of tab; whatever it returns is placed and
    // freed like the others.
    if (FClasseOnglet) return FClasseOnglet(this, AObjet);
    return Creer<TGraphicTab>(this, AObjet);
}

// The hover is stopped before the old tabs are freed. The first tab is activated only if the strip
// is enabled, and the customising button is updated last, from the new groups.
void TKtControleCollectionAffichage::SetCollection(TCollectionAffichage* ACollection) {
    FCollection = ACollection;
    FGroupesDeTravail = EstBarreGroupes() ? dynamic_cast<TGroupesDeTravail*>(ACollection) : nullptr;
    ArreterSurvol();
    TGraphicTab* onglet = CreerOnglets();
    if (Enabled() && onglet) Activer(onglet, true);
    MajPersonnalisation();
}

TGraphicTab* TKtControleCollectionAffichage::CreerOnglets() {
    LibererOnglets();
    if (!FCollection) return nullptr;
    const TObjetAffichage* courant = FCollection->ObjetAffichageCourant();
    // A current object that is missing, hidden or not accessible has to be replaced, but a
    // disabled strip keeps having none.
    bool choisir =
        Enabled() && (!courant || !courant->EstVisibleChecked() || !courant->Accessible());
    TGraphicTab* resultat = nullptr;
    // Runs backwards, which gives FOnglets its reverse order: A, B, C is stored as C, B, A. The
    // replacement for the current object is therefore the last visible one.
    for (int32_t i = FCollection->Nombre() - 1; i >= 0; --i) {
        TObjetAffichage* objet = FCollection->GetItemFromIndex(i);
        if (!objet->EstVisibleChecked()) continue;
        TGraphicTab* onglet = NouvelOnglet(objet);
        FOnglets.push_back(onglet);
        if (choisir) {
            FCollection->SetObjetAffichageCourant(objet);
            choisir = false;
        }
        // Tested after the replacement above, so a newly chosen object is recognised as current
        // and its tab returned.
        if (!resultat && objet->EstCourant()) resultat = onglet;
    }
    Disposer();
    return resultat;
}

// Unlike CreerOnglets, keeps the tabs whose objects are still shown, creates those that are
// lacking and frees the rest. With ACourantSeulement the tabs stay and only the layout and the
// activation are redone.
void TKtControleCollectionAffichage::Rafraichir(bool ACourantSeulement) {
    if (!FCollection) return;
    if (!ACourantSeulement) {
        std::vector<TGraphicTab*> anciens = FOnglets;
        std::vector<TGraphicTab*> nouveaux;
        for (int32_t i = FCollection->Nombre() - 1; i >= 0; --i) {
            TObjetAffichage* objet = FCollection->GetItemFromIndex(i);
            if (!objet->EstVisibleChecked()) continue;
            auto it = std::find_if(anciens.begin(), anciens.end(), [objet](TGraphicTab* o) {
                return o->ObjetAffichage() == objet;
            });
            TGraphicTab* onglet;
            if (it != anciens.end()) {
                onglet = *it;
                anciens.erase(it);
                onglet->SetEnabled(objet->Accessible() && Enabled());
            } else {
                onglet = NouvelOnglet(objet);
            }
            nouveaux.push_back(onglet);
        }
        // The new list is in place before the leftover tabs are freed, so FOnglets never holds a
        // freed tab.
        FOnglets = std::move(nouveaux);
        for (TGraphicTab* o : anciens)
            o->Free();
    }
    if (TObjetAffichage* courant = FCollection->ObjetAffichageCourant()) {
        if (TGraphicTab* onglet = OngletDeObjet(courant)) {
            // Laid out before the activation, so that the OnPageActivate handler sees tabs already
            // in place; the call at the end covers what the handler changed and the case with no
            // current tab.
            Disposer();
            Activer(onglet, false);
        }
    }
    Disposer();
}

void TKtControleCollectionAffichage::Disposer() {
    if (EnEtat(csDesigning)) return;
    const int32_t ecart = Echelle(3);
    FLargeurLaterale = 0;
    if (AvecControlesLateraux)
        for (TControl* c : ControlesLateraux)
            if (c && c->Visible()) FLargeurLaterale += c->Width() + ecart;

    const int32_t place =
        FOrientation == OGT_Horizontal ? Width() - FLargeurLaterale - LargeurReservee : Height();
    const int32_t ancienneForme = FFormeLibelle;
    // The main labels are kept if they fit strictly within the room, otherwise the secondary ones
    // are used even if they do not fit either. With a room of 300, main labels totalling 320 and
    // secondary ones 250 give form 1.
    FFormeLibelle = 1;
    for (int32_t forme = 0; forme <= 1; ++forme) {
        int32_t somme = 0;
        for (TGraphicTab* o : FOnglets)
            somme += o->LargeurPourForme(forme);
        if (somme < place) {
            FFormeLibelle = forme;
            break;
        }
    }

    if (FOrientation == OGT_Horizontal) {
        FLargeurOnglets = 0;
        int32_t largeurSelection = 0;
        // SetLibelle returns each tab to its natural width, undoing the narrowing of an earlier
        // layout; the ratio below is computed from those widths.
        for (TGraphicTab* o : FOnglets) {
            o->SetLibelle(u"");
            FLargeurOnglets += o->Width();
            if (o->EstSelectionne()) largeurSelection = o->Width();
        }
        if (FLargeurLaterale > 0) FLargeurOnglets += FLargeurLaterale + ecart;
        if (Width() - LargeurReservee < FLargeurOnglets) {
            // The selected tab keeps its width and the others share what is left in proportion. In
            // a strip of 400 with nothing at the side or reserved, a selected tab of 100 and two
            // of 200 give 300 / 400 = 0.75, so 150 each. The test on autres avoids a division by
            // zero when the selected tab is alone.
            const int32_t autres = FLargeurOnglets - largeurSelection - FLargeurLaterale;
            const double ratio =
                autres < 1
                    ? 1.0
                    : double(Width() - largeurSelection - LargeurReservee - FLargeurLaterale) /
                          double(autres);
            for (TGraphicTab* o : FOnglets)
                if (!o->EstSelectionne()) o->SetWidth(int32_t(o->Width() * ratio));
        }
        FLargeurOnglets += LargeurReservee;
        int32_t haut = 0;
        int32_t hauteur = Height();
        // A strip of work groups has lines of 30 at 96 dpi; in settings mode it has two, and the
        // tabs go down to the second to leave the first to the notice.
        if (EstBarreGroupes()) {
            hauteur = Echelle(30);
            haut = FModeParametrage == tmChangeSettings ? Echelle(30) : 0;
        }
        int32_t x = 0;
        for (auto it = FOnglets.rbegin(); it != FOnglets.rend(); ++it) {
            (*it)->SetBounds(x, haut, (*it)->Width(), hauteur);
            x += (*it)->Width();
        }
        // The side controls are set against the right edge, or straight after the tabs when these
        // reach farther.
        x = std::max(x, Width() - FLargeurLaterale);
        if (AvecControlesLateraux) {
            // The order from left to right, which differs from the order of the array. Empty
            // places are skipped.
            for (const int32_t i : {4, 0, 3, 1, 2}) {
                TControl* c = ControlesLateraux[size_t(i)];
                if (!c) continue;
                c->SetVisible(Enabled());
                if (!c->Visible()) continue;
                c->SetBounds(x, haut + 1, c->Width(), hauteur - 2);
                x += c->Width() + ecart;
            }
        }
    } else {
        int32_t y = 0;
        for (auto it = FOnglets.rbegin(); it != FOnglets.rend(); ++it) {
            (*it)->SetLibelle(u"");
            (*it)->SetBounds(0, y, Width(), (*it)->Height());
            y += (*it)->Height();
        }
    }
    // Signalled last, when the tabs already have their final places, and only on a real change of
    // form.
    if (FFormeLibelle != ancienneForme) FormeLibelleChangee();
}

bool TKtControleCollectionAffichage::PeutActiver(TGraphicTab* ATab) {
    // Without a handler the activation is allowed.
    bool activer = true;
    if (OnQueryPageActivate) OnQueryPageActivate(this, ATab->ObjetAffichage(), activer);
    return activer;
}

// Selects nothing: callers have already changed the current object. All the tabs are invalidated
// because the one that has just lost the selection is not remembered.
void TKtControleCollectionAffichage::Activer(TGraphicTab* ATab, bool) {
    Invalidate();
    for (TGraphicTab* o : FOnglets)
        o->Invalidate();
    if (OnPageActivate) OnPageActivate(this, ATab->ObjetAffichage());
}

void TKtControleCollectionAffichage::CMEnabledChanged(TMessage& AMessage) {
    DispatchHerite(TKtControleCollectionAffichage::ClassInfo(), AMessage);
    for (TGraphicTab* o : FOnglets)
        o->SetEnabled(Enabled() && o->ObjetAffichage()->Accessible());
    if (!Enabled()) {
        // Disabling drops the choice in the collection itself, not only on screen.
        if (FCollection) FCollection->SetObjetAffichageCourant(nullptr);
        ArreterSurvol();
    }
    Disposer();
}

// Hands the mode down to every collection and object of the tree, since each keeps its own copy.
void TKtControleCollectionAffichage::DonnerMode(TCollectionAffichage* ACollection,
                                                TypeTreeMode AMode) {
    if (!ACollection) return;
    ACollection->SetModeParametrage(AMode);
    for (int32_t i = 0; i < ACollection->Nombre(); ++i) {
        TObjetAffichage* o = ACollection->GetItemFromIndex(i);
        o->SetModeArbre(AMode);
        DonnerMode(o->SousCollection(), AMode);
    }
}

void TKtControleCollectionAffichage::SetModeParametrage(TypeTreeMode AMode) {
    if (EstBarreGroupes()) {
        if (AMode == tmChangeSettings) {
            SetHeight(Echelle(30) * 2);
        } else {
            SetHeight(Echelle(30));
            Invalidate();
            if (BoutonBande) BoutonBande->SetVisible(false);
        }
    }
    // Set before the tabs are refreshed, because their widths, their tick boxes and the line they
    // stand on depend on it. Entering settings keeps the existing tabs, whereas leaving rebuilds
    // them and activates the current one again.
    FModeParametrage = AMode;
    DonnerMode(FCollection, AMode);
    if (AMode == tmChangeSettings)
        Rafraichir(false);
    else
        SetCollection(FCollection);
    if (OnNotifyTreeSettings) OnNotifyTreeSettings(this, AMode);
}

void TKtControleCollectionAffichage::Paint() {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(ClientRect());
    // The rest draws the settings notice, which only a strip of work groups has.
    if (!EstBarreGroupes() || FModeParametrage != tmChangeSettings) return;

    c->Brush()->SetColor(kCouleurBande);
    c->FillRect(Rect(0, 0, Width(), 4));
    c->Font()->SetName(u"Arial");
    c->Font()->SetSize(9);
    c->Font()->SetStyle({fsBold});
    c->Font()->SetColor(clWindowText);
    const String texte = RS_ModeChangeSettings;
    const TSize taille = c->TextExtent(texte);
    const TSize bouton = BoutonBande ? c->TextExtent(BoutonBande->Caption()) : TSize{0, 0};
    const int32_t moitie = Height() / 2;
    TRect r = Rect((Width() - taille.cx) / 2, (moitie - taille.cy) / 2, 0, 0);
    r.Right = r.Left + taille.cx;
    r.Bottom = r.Top + taille.cy;
    // The yellow panel grows on each side by half of the button's text plus four times its height:
    // a caption of 80 by 15 adds 70 left and right, which makes room for the button after the
    // text.
    const int32_t elargir = (bouton.cx + 4 * bouton.cy) / 2;
    r.Left -= elargir;
    r.Right += elargir;
    c->FillRect(Rect(r.Left, 0, r.Right, moitie));
    c->Brush()->SetStyle(bsClear);
    const TRect dessin = DessinerTexteDansRect(*c, Rect(r.Left + bouton.cy / 2, 0, r.Right, moitie),
                                               texte, taLeftJustify, otLigneUnique, clNone);
    // Placed while painting because its position follows the text just measured;
    // SetModeParametrage hides it when the mode ends.
    if (BoutonBande) {
        BoutonBande->SetFaceColor(kCouleurBande);
        BoutonBande->SetBounds(dessin.Right + bouton.cy, 4, bouton.cx + 2 * bouton.cy, moitie - 8);
        BoutonBande->SetVisible(true);
    }
}

// The customising button is side control 4 and may belong to this strip or to its pair, so either
// strip can call this; with no such control on either, nothing is done.
void TKtControleCollectionAffichage::MajPersonnalisation() {
    TKtControleCollectionAffichage* cible = nullptr;
    if (ControlesLateraux[4])
        cible = this;
    else if (FJumelage && FJumelage->ControlesLateraux[4])
        cible = FJumelage;
    if (!cible) return;
    const TypeTreeMode mode = cible->FModeParametrage;
    auto activer = [&](size_t AIndex, bool AValeur) {
        if (cible->ElementsMenuMode[AIndex]) cible->ElementsMenuMode[AIndex]->Enabled = AValeur;
    };
    activer(0, mode == tmApplySettings);
    activer(1, mode == tmShowAll);
    activer(2, mode != tmChangeSettings);
    activer(3, mode == tmChangeSettings);
    activer(4, cible->ElementsMenuMode[2] && cible->ElementsMenuMode[2]->Checked());
    if (!cible->FGroupesDeTravail) return;

    TGroupesDeTravail* groupes = cible->FGroupesDeTravail;
    groupes->UpdateCounters();
    TControl* bouton = cible->ControlesLateraux[4];
    auto* dessine = dynamic_cast<TCustomControl*>(bouton);
    // The canvas serves only to measure text; this strip's own is used when the button has none.
    TCanvas* c = dessine ? dessine->Canvas() : Canvas();
    c->Font()->SetName(u"Arial");
    c->Font()->SetSize(9);
    c->Font()->SetStyle({});
    // Measured with the widest counts expected, so the button keeps its width as the numbers
    // change.
    const int32_t largeur = c->TextWidth(Format(RS_BtnTreeSettingsCaptionCustom, {999, 999}));
    bouton->SetWidth(largeur + int32_t(bouton->Height() * 1.5));
    if (groupes->CheckedCnt() == groupes->AccessCount()) {
        bouton->SetText(RS_BtnTreeSettingsCaptionAll);
        // With everything ticked there is nothing to filter, so this overrides the state given to
        // entry 0 above.
        activer(0, false);
    } else if (FModeParametrage == tmShowAll) {
        bouton->SetText(RS_BtnTreeSettingsShowAll);
    } else {
        bouton->SetText(Format(RS_BtnTreeSettingsCaptionCustom,
                               {groupes->CheckedCnt(), groupes->AccessCount()}));
    }
    bouton->Invalidate();
}

TGraphicTab* TKtControleCollectionAffichage::OngletDeObjet(const TObjetAffichage* AObjet) const {
    for (TGraphicTab* o : FOnglets)
        if (o->ObjetAffichage() == AObjet) return o;
    return nullptr;
}

// Ignores case and looks in display order, so the first of two equal identifiers wins; null when
// the object has no tab.
TGraphicTab* TKtControleCollectionAffichage::OngletDeIdentifiant(const String& AIdentifiant) const {
    const String cherche = Majuscules(AIdentifiant);
    for (auto it = FOnglets.rbegin(); it != FOnglets.rend(); ++it)
        if (Majuscules((*it)->ObjetAffichage()->Identifiant()) == cherche) return *it;
    return nullptr;
}

// The first identifier names a tab and each following one goes down a sub-collection from there.
// Returns null if the address is empty, if no tab matches, or if the tab's object is already
// current and AForcer is false.
TGraphicTab* TKtControleCollectionAffichage::NaviguerVersAdresse(const String& AAdresse,
                                                                 bool AForcer) {
    std::unique_ptr<TStringList, void (*)(TStringList*)> ids(
        TFabriqueurAdresseCollection::SplitAdresse(AAdresse), [](TStringList* l) { l->Free(); });
    if (!ids || ids->Count() == 0 || !FCollection) return nullptr;
    TObjetAffichage* courant = FCollection->ObjetAffichageCourant();
    TGraphicTab* onglet = OngletDeIdentifiant(ids->Strings(0));
    if (!onglet) return nullptr;
    TObjetAffichage* cible = onglet->ObjetAffichage();
    if (courant && courant == cible && !AForcer) return nullptr;

    for (int32_t i = 1; i < ids->Count() && cible && cible->SousCollection(); ++i) {
        // The current path goes down in step with the target, so that the two can be compared at
        // the same depth further on.
        if (courant && courant->SousCollection())
            courant = courant->SousCollection()->ObjetAffichageCourant();
        TCollectionAffichage* sous = cible->SousCollection();
        TObjetAffichage* suivant = sous->GetItemFromID(ids->Strings(i));
        // An unknown identifier falls back on the current object of that level, which may itself
        // be null and ends the descent.
        cible = suivant ? suivant : sous->ObjetAffichageCourant();
    }

    if (!cible) {
        // With no target below, the tab's own object is selected instead.
        if (onglet->ObjetAffichage()->Selectionner(true, true)) {
            Disposer();
            Activer(onglet, true);
        }
        return onglet;
    }
    // On a refusal the tab is still returned, but nothing is activated.
    if (!cible->Selectionner(cible != courant, true)) return onglet;
    Disposer();
    Activer(onglet, true);
    if (cible->ReactiveTemporairement() && cible->MessageReactivationEnAttente()) {
        const TPoint p = onglet->PositionInfo();
        AfficherToastDansRect(1, RS_InfoRecallUnchecked, Rect(p.X, p.Y, p.X, p.Y), 5000);
        // Cleared once shown, so the notice does not come back at each navigation.
        cible->SetMessageReactivationEnAttente(false);
    }
    return onglet;
}

void TKtControleCollectionAffichage::SetJumelageControleGroupeEtOnglets(
    TKtControleCollectionAffichage* AValue) {
    FJumelage = AValue;
    // One call links both strips, so each can reach the other.
    if (AValue) AValue->FJumelage = this;
}

void TKtControleCollectionAffichage::SetLook(TypeLook AValue) {
    FLook = AValue;
    Disposer();
    Invalidate();
}

void TKtControleCollectionAffichage::SetOrientation(TOrientationGraphicTab AValue) {
    FOrientation = AValue;
    Disposer();
    Invalidate();
}

void TKtControleCollectionAffichage::Resize() {
    TKtCustomSkinPanel::Resize();
    // The label form, the narrowing and the place of the side controls all depend on the new size.
    Disposer();
    Invalidate();
}

void TKtControleCollectionAffichage::ChangeScale(int32_t AM, int32_t AD) {
    TKtCustomSkinPanel::ChangeScale(AM, AD);
    Font()->SetPixelsPerInch(CurrentPPI());
}

std::unique_ptr<TypeDicoDebug>
TKtControleCollectionAffichage::GetInfosDebug(TypesDebugGenerique AGenres) {
    return FournisseurDebug ? FournisseurDebug->GetInfosDebug(AGenres) : nullptr;
}

void TKtControleCollectionAffichage::WMLibererMenu(TMessage& AMessage) {
    auto* menu = reinterpret_cast<TPopupMenu*>(AMessage.WParam);
    auto& menus = MenusAFreer();
    // The address is only compared, not followed, until it is found in the list.
    const auto it = std::find(menus.begin(), menus.end(), menu);
    // A menu whose tab has gone went with it.
    if (it == menus.end()) return;
    // Removed before the Free, so a second message with the same address finds nothing.
    menus.erase(it);
    try {
        menu->Free();
    } catch (...) {
    }
}
