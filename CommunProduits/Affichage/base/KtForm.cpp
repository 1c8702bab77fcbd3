/*
 * Gives forms their common creation, placement, fitting, scrolling, timers, help button, toast and
 * caption. AfterConstruction sets defaults, reads the form's resource and scales the result, in
 * that order. A position asked for before the first showing is kept in FPointDemande;
 * WM_SHOWWINDOW applies it once, guarded by FPlacee, and later requests move the window at once.
 * AjusterAEcran cuts a window too large for the work area and adds scroll bars, with flags that
 * tell a later pass which thickness to take back. Resizing work waits for a timer that each
 * WM_SIZE restarts.
 */
#include "CommunProduits/Affichage/base/KtForm.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/ComposantsGlobaux.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/EcranFiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/RessourcesFiches.h"
#include "platform/vcl/Themes.h"

#include <algorithm>
#include <cmath>

KT_DEFINIR_CLASSE(TKtCustomForm, TCustomForm, IInterface, IWindowForm, IKtForm)
KT_DEFINIR_MESSAGES(TKtCustomForm, KT_MESSAGE(WM_SIZE, WMSize),
                    KT_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged), KT_MESSAGE(WM_TIMER, WMTimer),
                    KT_MESSAGE(WM_HSCROLL, WMHScroll), KT_MESSAGE(WM_VSCROLL, WMVScroll),
                    KT_MESSAGE(KtForm::WM_KT_GARDERDANSECRAN, WMGarderDansEcran),
                    KT_MESSAGE(KtForm::WM_KT_REAJUSTER, WMReajuster))

using namespace KtForm;

namespace {

// The work area of the monitor nearest to the rectangle; the rectangle itself without a
// screen.
TRect ZoneTravailDe(const TRect& ARect) {
    if (!Screen) return ARect;
    TMonitor* m = Screen->MonitorFromRect(ARect, mdNearest);
    return m ? m->WorkareaRect() : ARect;
}

TRect ZoneTravailPres(const TPoint& APoint) {
    if (!Screen) return Bounds(APoint.X, APoint.Y, 0, 0);
    TMonitor* m = Screen->MonitorFromPoint(APoint, mdNearest);
    return m ? m->WorkareaRect() : Bounds(APoint.X, APoint.Y, 0, 0);
}

TCustomForm* FormePrincipale() {
    return Application ? Application->MainForm() : nullptr;
}

// The start along one axis that keeps [début, début + longueur) inside [min, max).
int32_t BornerDans(int32_t ADebut, int32_t ALongueur, int32_t AMin, int32_t AMax) {
    // With limits 0 and 1000, a length of 300 asked at 900 starts at 700.
    if (ADebut < AMin) return AMin;
    if (ADebut + ALongueur > AMax) return AMax - ALongueur;
    return ADebut;
}

double Distance(const TPoint& A, const TPoint& B) {
    return std::hypot(double(A.X) - B.X, double(A.Y) - B.Y);
}

bool EstCentree(TPosition APosition) {
    return APosition == poScreenCenter || APosition == poMainFormCenter ||
           APosition == poOwnerFormCenter;
}

// The global-component finder of the streaming system: the first form of the screen of
// that name (case ignored), inline ones left out.
TComponent* TrouverFicheGlobale(const String& ANom) {
    if (!Screen) return nullptr;
    for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* f = Screen->CustomForms(i);
        if (!f->EnEtat(csInline) && plateforme::EgalSansCasseAscii(f->Name(), ANom)) return f;
    }
    return nullptr;
}

// The registration lasts as long as the object: the constant below registers the finder during
// static initialisation and withdraws it at program exit.
struct TInscriptionFicheGlobale {
    TInscriptionFicheGlobale() { RegisterFindGlobalComponentProc(&TrouverFicheGlobale); }
    ~TInscriptionFicheGlobale() { UnregisterFindGlobalComponentProc(&TrouverFicheGlobale); }
};
const TInscriptionFicheGlobale InscriptionFicheGlobale;

} // namespace

bool KtForm::TrouverMonsieurFiche(Ref<IMonsieurFiche>& AService) {
    // A successful lookup can still yield an empty reference, so both are checked before a caller
    // uses the service.
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(AService) &&
           AService;
}

String KtForm::TitreFicheOuVide(IMonsieurFiche* AService, const String& ANom) {
    try {
        // A missing resource is the one failure absorbed here; other exceptions reach the caller.
        return AService->TitreFiche(ANom);
    } catch (const EResNotFound&) {
        // A help button whose sheet is missing has no title: the window still opens.
        return {};
    }
}

// --- creation ---------------------------------------------------------------------------------

TKtCustomForm::TKtCustomForm(TComponent* AOwner) : TCustomForm(AOwner, CreateNew) {}

// FFormeNouvelle makes AfterConstruction skip the defaults and the resource. Popup parent, scaling
// and DoCreate still apply.
TKtCustomForm::TKtCustomForm(TComponent* AOwner, TCreationNouvelle)
    : TCustomForm(AOwner, CreateNew), FFormeNouvelle(true) {}

TKtCustomForm::~TKtCustomForm() {
    FToast = nullptr;
    // Withdraws the free notification while this object is still whole, so the reference form does
    // not later notify a destroyed one.
    SetFormeReference(nullptr);
}

void TKtCustomForm::AfterConstruction() {
    // The window stays above its owner form, or above the main form when the application owns it.
    TCustomForm* popup = nullptr;
    if (Owner() && Owner()->InheritsFrom(TCustomForm::ClassInfo()))
        popup = static_cast<TCustomForm*>(Owner());
    else if (Owner() && Owner() == Application)
        popup = FormePrincipale();
    if (popup) SetPopupParent(popup);
    if (!FFormeNouvelle) {
        // Defaults come before the resource, so that the values read from it win. A plain
        // TKtCustomForm, or a form being designed, keeps the defaults.
        InitialiserParDefaut();
        if (ClassType() != TKtCustomForm::ClassInfo() && !EnEtat(csDesigning)) LireRessourceKt();
    }
    AppliquerEchelleEcran();
    // DoCreate (the class library reads nothing more for an empty form).
    TCustomForm::AfterConstruction();
}

void TKtCustomForm::LireRessourceKt() {
    FFormState.Inclure(fsCreating);
    try {
        plateforme::LireRessourceFiche(this, TKtCustomForm::ClassInfo());
    } catch (...) {
        // The state must leave fsCreating on failure too, or the form would go on counting as
        // being created.
        FFormState.Exclure(fsCreating);
        throw;
    }
    FFormState.Exclure(fsCreating);
}

// Designed at 96 dpi (InitialiserFiche), read, then scaled to the screen, as the class
// library scales a form while reading it.
void TKtCustomForm::AppliquerEchelleEcran() {
    const int32_t ppp = plateforme::PixelsParPouceEcran();
    if (ppp <= 0 || ppp == CurrentPPI()) return;
    // The ratio needs the old density, so CurrentPPI is updated afterwards. From 96 to 144 the
    // factor is 1.5, and a 200-pixel control becomes 300 pixels wide.
    ChangeScale(ppp, CurrentPPI());
    SetCurrentPPI(ppp);
}

void TKtCustomForm::InitialiserParDefaut() {
    KtControlsUtils::InitialiserFiche(this);
    KeyPreview = true;
    SetFormStyle(fsNormal);
    SetPosition(poDesigned);
    FFicheAide.clear();
    SetResizeable(false);
    SetSansBordure(false);
    FPointDemandeValide = false;
    SetBorderWidth(1);
    SetAutoScroll(false);
}

void TKtCustomForm::DoCreate() {
    // The form has been scaled by now, so CurrentPPI is the density it will show at.
    const int32_t minimum = KtControlsUtils::MulDiv96(TailleMinimale96, CurrentPPI());
    Constraints()->SetMinHeight(minimum);
    Constraints()->SetMinWidth(minimum);
    // Cleared before the inherited DoCreate, so that a position asked for by the creation handler
    // is not wiped.
    FPlacee = false;
    FPointDemande = TPoint{0, 0};
    FModeDefilement = false;
    TCustomForm::DoCreate();
    ApresCreation();
}

HRESULT TKtCustomForm::QueryInterface(const TGUID& AIID, void** AObj) {
    // The search starts from the object's actual class. An unknown identifier sets the result to
    // null and returns E_NOINTERFACE.
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    *AObj = entree ? entree->Convertir(this) : nullptr;
    return entree ? S_OK : E_NOINTERFACE;
}

void TKtCustomForm::CreateParams(TCreateParams& AParams) {
    TCustomForm::CreateParams(AParams);
    // Removed after the inherited call, which fills in the class style.
    AParams.WindowClass.style &= ~CS_DROPSHADOW;
}

// --- published accessors ----------------------------------------------------------------------

void TKtCustomForm::SetPosition(TPosition AValue) {
    // Reduces the values the placement code has to handle: what remains is poDesigned or one of
    // the centred positions EstCentree tests. A value beyond poOwnerFormCenter is ignored and the
    // current position kept.
    switch (AValue) {
    case poDefault:
    case poDefaultPosOnly:
    case poDefaultSizeOnly:
        AValue = poDesigned;
        break;
    case poDesktopCenter:
        AValue = poScreenCenter;
        break;
    default:
        if (AValue > poOwnerFormCenter) return;
        break;
    }
    TCustomForm::SetPosition(AValue);
}

void TKtCustomForm::SetResizeable(bool AValue) {
    // Remembered even without a border, so that SetSansBordure(false) can rebuild the right style
    // and icons.
    FResizeable = AValue;
    if (FSansBordure) return;
    TBorderIcons icones{biSystemMenu};
    if (AValue) {
        SetBorderStyle(bsSizeable);
        // The maximise icon needs both settings: a form that cannot be resized shows the system
        // menu alone.
        if (FMaximiser) icones.Inclure(biMaximize);
    } else {
        SetBorderStyle(bsSingle);
    }
    SetBorderIcons(icones);
}

void TKtCustomForm::SetSansBordure(bool AValue) {
    FSansBordure = AValue;
    if (AValue)
        SetBorderStyle(bsNone);
    else
        SetResizeable(FResizeable);
}

void TKtCustomForm::SetMaximiser(bool AValue) {
    FMaximiser = AValue;
    // Goes through SetResizeable to rebuild the icons; on a borderless form the choice is simply
    // kept for later.
    SetResizeable(FResizeable);
}

void TKtCustomForm::SetShowCaption(const String& AValue) {
    FShowCaption = AValue;
    Invalidate();
}

void TKtCustomForm::SetShowCaptionFormat(TypePCaptionFormat AValue) {
    FShowCaptionFormat = AValue;
    Invalidate();
}

void TKtCustomForm::SetShowCaptionHAlign(TAlignment AValue) {
    FShowCaptionHAlign = AValue;
    Invalidate();
}

void TKtCustomForm::SetShowCaptionVAlign(TVerticalAlignment AValue) {
    FShowCaptionVAlign = AValue;
    Invalidate();
}

void TKtCustomForm::SetEncadre(bool AValeur) {
    FEncadree = AValeur;
    if (AValeur) {
        TPadding* p = Padding();
        // Leaves at least 2 pixels on each side, so aligned controls do not cover the frame. A
        // padding of 5 stays 5, and turning the frame off does not reduce it again.
        p->SetBounds(std::max(p->Left(), 2), std::max(p->Top(), 2), std::max(p->Right(), 2),
                     std::max(p->Bottom(), 2));
    }
    Repaint();
}

void TKtCustomForm::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    TCustomForm::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// --- placement --------------------------------------------------------------------------------

void TKtCustomForm::DemanderPosition(const TPoint& APoint) {
    // A maximised window ignores the request and does not record it either.
    if (WindowState() == wsMaximized) return;
    FPointDemande = APoint;
    FPointDemandeValide = true;
    if (FPlacee)
        PlacerEn(APoint);
    else
        SetDefaultMonitor(dmDesktop);
}

bool TKtCustomForm::PlacerEn(const TPoint& APoint) {
    // The point (0, 0) stands for no request, as in PreparerAffichage; (0, 40) is a real one.
    if (APoint.X == 0 && APoint.Y == 0) return false;
    PlacerA(APoint.X, APoint.Y);
    return true;
}

void TKtCustomForm::PlacerA(int32_t AX, int32_t AY) {
    // The limits come from the monitor of the reference form, or of the main form without one, not
    // from the monitor under the requested point. In a work area 1920 wide, a 600-pixel window
    // asked at x = 1500 lands at 1320.
    TCustomForm* base = FFormeReference ? FFormeReference : FormePrincipale();
    const TRect w = ZoneTravailDe(base ? base->BoundsRect() : BoundsRect());
    SetBounds(BornerDans(AX, Width(), w.Left, w.Right), BornerDans(AY, Height(), w.Top, w.Bottom),
              Width(), Height());
}

// Tries the left of the anchor, then its right, and below it, then above. In a work area of 1920 x
// 1040, a 400 x 300 window near {100, 900, 200, 930} does not fit on the left (-300) and goes to x
// = 200; below would end at 1230, so it goes above, at y = 600.
void TKtCustomForm::PlacerPresDe(const TRect& ARect) {
    const TRect w = ZoneTravailPres(ARect.TopLeft());
    // Toward the side farther from the anchor when it fits on neither.
    const bool versFin =
        Distance(w.BottomRight(), ARect.BottomRight()) > Distance(w.TopLeft(), ARect.TopLeft());
    int32_t x;
    if (ARect.Left - Width() >= w.Left)
        x = ARect.Left - Width();
    else if (ARect.Right + Width() <= w.Right)
        x = ARect.Right;
    else
        x = versFin ? w.Right - Width() : w.Left;
    int32_t y;
    if (ARect.Bottom + Height() <= w.Bottom)
        y = ARect.Bottom;
    else if (ARect.Top - Height() >= w.Top)
        y = ARect.Top - Height();
    else
        y = versFin ? w.Bottom - Height() : w.Top;
    // Only a request: a form not yet shown takes this place at its first showing.
    DemanderPosition(TPoint{x, y});
}

void TKtCustomForm::CentrerSur(TCustomForm* AForme) {
    // An embedded form is placed by its parent.
    if (Parent()) return;
    if (!AForme) {
        AForme = FormePrincipale();
        // Without a visible main form, the window is centred in the work area of its own monitor.
        if (!AForme || !AForme->Visible()) {
            const TRect w = ZoneTravailDe(BoundsRect());
            PlacerA(w.Left + (w.Width() - Width()) / 2, w.Top + (w.Height() - Height()) / 2);
            return;
        }
    }
    // Over a form at left 100 and 800 wide, a 300-pixel window gets x = 350. PlacerA then brings
    // the result inside the work area.
    DemanderPosition(TPoint{AForme->Left() + (AForme->Width() - Width()) / 2,
                            AForme->Top() + (AForme->Height() - Height()) / 2});
}

void TKtCustomForm::ZoneTravailReference(TRect& ARect) {
    // The popup parent comes first, then the form found by TrouverFormeReference. One whose window
    // does not exist yet is passed over in favour of this form's own bounds.
    TCustomForm* reference = PopupParent();
    if (!reference) reference = TrouverFormeReference(nullptr);
    if (reference && reference->WidgetAllocated())
        ARect = ZoneTravailDe(reference->BoundsRect());
    else
        ARect = ZoneTravailDe(BoundsRect());
}

void TKtCustomForm::DemarrerDeplacement(bool AIgnorer) {
    if (AIgnorer) return;
    // The mouse capture is released first, so that the system's move loop can take the mouse.
    SetCaptureControl(nullptr);
    Perform(WM_SYSCOMMAND, SC_DRAGMOVE, 0);
}

bool TKtCustomForm::ReferenceEstModale() {
    return FFormeReference && FFormeReference->FormState().Contient(fsModal);
}

bool TKtCustomForm::EstModale() {
    return FormState().Contient(fsModal);
}

void TKtCustomForm::SetFormeReference(TCustomForm* AForme) {
    if (AForme == FFormeReference) return;
    // Notifications are added and removed in pairs, and not for the form itself. They let
    // Notification clear the pointer when the reference form is destroyed.
    if (FFormeReference && FFormeReference != this) FFormeReference->RemoveFreeNotification(this);
    FFormeReference = AForme;
    if (AForme && AForme != this) AForme->FreeNotification(this);
}

void TKtCustomForm::Notification(TComponent* AComponent, TOperation AOperation) {
    TCustomForm::Notification(AComponent, AOperation);
    if (AOperation == opRemove && AComponent == FFormeReference) FFormeReference = nullptr;
}

void TKtCustomForm::SetParent(TWinControl* AParent) {
    // Runs on the passage from window to embedded form, not when one parent replaces another. The
    // minimum size set by DoCreate goes too, so that the parent may make the form smaller.
    if (AParent && !Parent()) {
        SetBorderWidth(0);
        SetPosition(poDesigned);
        SetBorderStyle(bsNone);
        SetDefaultMonitor(dmDesktop);
        Constraints()->SetMinHeight(0);
        Constraints()->SetMinWidth(0);
        SetBounds(0, 0, Width(), Height());
    }
    TCustomForm::SetParent(AParent);
}

// --- showing ----------------------------------------------------------------------------------

void TKtCustomForm::VisibleChanging() {
    TCustomForm::VisibleChanging();
    // Visible still holds the old value here: true means the form is about to be hidden.
    if (Visible()) return;
    FAffichagePrepare = false;
    const int32_t gauche = Left(), haut = Top();
    AvantPremierAffichage();
    if (Parent()) return;
    // If AvantPremierAffichage moved the form, its new corner becomes a request; otherwise
    // AppliquerPosition could put the form elsewhere.
    if (!FPlacee && (Left() != gauche || Top() != haut)) DemanderPosition(TPoint{Left(), Top()});
    AjusterAEcran();
}

void TKtCustomForm::DoShow() {
    if (!Parent()) PreparerAffichage();
    // A forced close counts for one showing; the next one asks CloseQuery normally again.
    FFermetureForcee = false;
    TCustomForm::DoShow();
}

void TKtCustomForm::PreparerAffichage() {
    // Our window system shows the window before DoShow: once per show, whichever comes first.
    if (FAffichagePrepare) return;
    FAffichagePrepare = true;
    if (FPointDemande.X == 0 && FPointDemande.Y == 0) {
        // Without a requested point, the designed position is remembered and the point just right
        // of the cursor serves as fallback: a cursor at (500, 300) and 32 pixels wide gives (532,
        // 300). FPointDemandeValide is left alone, so AppliquerPosition can tell this fallback
        // from a real request.
        FPositionAuMoment = Position();
        TPoint curseur;
        if (GetCursorPos(curseur))
            FPointDemande = TPoint{
                curseur.X + GetSystemMetricsForDpi(SM_CXCURSOR, uint32_t(CurrentPPI())), curseur.Y};
    } else {
        // An explicit point rules out centring.
        FPositionAuMoment = poDesigned;
    }
    SetFormeReference(TrouverFormeReference(this));
}

void TKtCustomForm::WndProc(TMessage& AMessage) {
    TCustomForm::WndProc(AMessage);
    if (AMessage.Msg != WM_SHOWWINDOW || Parent()) return;
    // LParam is zero when the message comes from a direct show or hide, not from a change in an
    // owner window. Placement happens at the first such message.
    if (AMessage.LParam == 0 && !FPlacee) {
        if (AMessage.WParam) PreparerAffichage();
        // Must be set before AppliquerPosition: CentrerSur goes through DemanderPosition, which
        // would otherwise store the point without moving the window.
        FPlacee = true;
        AppliquerPosition();
        // Never shown wholly outside every work area, whatever was asked or designed.
        GarderDansZoneTravail();
    }
    // Posted, so that the work area is checked again once the messages already waiting have been
    // handled.
    if (HandleAllocated() || WidgetAllocated()) PostMessage(Handle(), WM_KT_GARDERDANSECRAN, 0, 0);
    AMessage.Result = 0;
}

// In order: without a reference form, centre; a requested point wins next; over a modal reference,
// the main-form and owner-form positions centre on it, poScreenCenter leaves the window where it
// is and poDesigned uses the cursor point; a modal form centres on its reference for each centred
// position. When neither form is modal and no point was asked, the window stays put.
void TKtCustomForm::AppliquerPosition() {
    if (!FFormeReference) {
        CentrerSur(nullptr);
    } else if (FPointDemandeValide) {
        PlacerEn(FPointDemande);
    } else if (ReferenceEstModale()) {
        if (FPositionAuMoment == poMainFormCenter || FPositionAuMoment == poOwnerFormCenter)
            CentrerSur(FFormeReference);
        else if (FPositionAuMoment != poScreenCenter)
            PlacerEn(FPointDemande);
    } else if (EstModale()) {
        if (EstCentree(FPositionAuMoment))
            CentrerSur(FFormeReference);
        else
            PlacerEn(FPointDemande);
    }
}

void TKtCustomForm::GarderDansZoneTravail() {
    if (WindowState() == wsMaximized) return;
    const TRect w = ZoneTravailDe(BoundsRect());
    // The size is cut before the position is worked out, so moving back from the right edge cannot
    // pass the left one. In an area from 0 to 1920, a window at 1700 and 600 wide moves to 1320.
    const int32_t largeur = std::min(Width(), w.Width());
    const int32_t hauteur = std::min(Height(), w.Height());
    int32_t gauche = std::max(Left(), w.Left), haut = std::max(Top(), w.Top);
    if (gauche + largeur > w.Right) gauche = w.Right - largeur;
    if (haut + hauteur > w.Bottom) haut = w.Bottom - hauteur;
    SetBounds(gauche, haut, largeur, hauteur);
}

void TKtCustomForm::WMGarderDansEcran(TMessage& /*AMessage*/) {
    GarderDansZoneTravail();
}

void TKtCustomForm::CMVisibleChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomForm::ClassInfo(), AMessage);
    if (!Visible()) return;
    // A resize still waiting for its timer is finished at once, so that the form appears with its
    // final layout.
    if (FMinuteriePostResize != 0) {
        ArreterMinuterie(IdMinuteriePostResize, FMinuteriePostResize);
        DoPostResize();
    }
    AjusterAEcran();
}

// --- fitting into the work area --------------------------------------------------------------

void TKtCustomForm::PeutAjusterAEcran(bool& APeut) {
    // A refusal spares the border and the scroll bars; AjusterAEcran still cuts and moves the
    // rectangle.
    if (WindowState() == wsMaximized) APeut = false;
}

// Returns bits that say, for each axis, whether the rectangle was adjusted and whether it was cut.
// Zero also comes back for an embedded form, which its parent sizes.
uint8_t TKtCustomForm::AjusterAEcran() {
    if (Parent()) return 0;
    bool peut = true;
    PeutAjusterAEcran(peut);
    TRect r0 = BoundsRect();
    // Before the first placement, the rectangle tested is the one the form will occupy, not its
    // present one.
    if (!FPlacee && FPointDemandeValide)
        r0 = Bounds(FPointDemande.X, FPointDemande.Y, Width(), Height());
    TRect r = r0;
    TRect w;
    ZoneTravailReference(w);
    const uint32_t ppp = uint32_t(CurrentPPI());
    uint8_t resultat = 0;
    if (r.Width() > w.Width()) {
        if (peut) {
            RetirerBordureStyle();
            TControlScrollBar* barre = HorzScrollBar();
            if (!barre->IsScrollBarVisible()) {
                // The bar takes its thickness from the client area, so the window grows by as
                // much, within the work area's height. The flag lets RetirerBarreHorizontale take
                // that growth back.
                r.SetHeight(
                    std::min(w.Height(), r.Height() + GetSystemMetricsForDpi(SM_CYHSCROLL, ppp)));
                FBarreHorizontaleAjoutee = true;
            }
            barre->SetVisible(true);
            // Read before SetBounds shrinks the form: the range keeps the full width of the
            // content. A 2000-pixel client area cut to 1920 can still be scrolled to its end.
            barre->SetRange(ClientWidth());
            barre->SetPosition(0);
        }
        r.Left = w.Left;
        r.SetWidth(w.Width());
        resultat = AjusteHorizontalement | LargeurCoupee;
    } else if ((HorzScrollBar()->IsScrollBarVisible() || FBarreHorizontaleAjoutee) &&
               HorzScrollBar()->Range() <= ClientWidth()) {
        // The whole range fits again, so the bar goes. That call resizes the form itself, which is
        // why the height is read back.
        RetirerBarreHorizontale();
        r.SetHeight(Height());
    }
    // Tested after the width, because a horizontal bar may just have made the rectangle taller.
    if (r.Height() > w.Height()) {
        if (peut) {
            RetirerBordureStyle();
            TControlScrollBar* barre = VertScrollBar();
            if (!barre->IsScrollBarVisible()) {
                r.SetWidth(
                    std::min(w.Width(), r.Width() + GetSystemMetricsForDpi(SM_CXVSCROLL, ppp)));
                FBarreVerticaleAjoutee = true;
            }
            barre->SetVisible(true);
            barre->SetRange(ClientHeight());
            barre->SetPosition(0);
        }
        r.Top = w.Top;
        r.SetHeight(w.Height());
        resultat |= AjusteVerticalement | HauteurCoupee;
    } else if ((VertScrollBar()->IsScrollBarVisible() || FBarreVerticaleAjoutee) &&
               VertScrollBar()->Range() <= ClientHeight()) {
        RetirerBarreVerticale();
        r.SetWidth(Width());
    }
    // A centred form is left to its centring. Otherwise a rectangle from 1700 to 2300 against a
    // right edge of 1920 shifts by -380 and starts at 1320.
    if (!EstCentree(Position())) {
        if (r.Right > w.Right) {
            OffsetRect(r, w.Right - r.Right, 0);
            resultat |= AjusteHorizontalement;
        }
        if (r.Bottom > w.Bottom) {
            OffsetRect(r, 0, w.Bottom - r.Bottom);
            resultat |= AjusteVerticalement;
        }
    }
    if (r == r0) return resultat;
    // The corrected corner replaces the request, so that the placement at showing does not bring
    // back the old one.
    if (r.TopLeft() != r0.TopLeft() && Position() != poScreenCenter &&
        Position() != poMainFormCenter)
        DemanderPosition(r.TopLeft());
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
    Realign();
    return resultat;
}

void TKtCustomForm::PosterAjustement() {
    // Posting defers the fitting until the current message is finished.
    if (WidgetAllocated()) PostMessage(Handle(), WM_KT_REAJUSTER, 0, 0);
}

void TKtCustomForm::WMReajuster(TMessage& /*AMessage*/) {
    // The range no longer matches the client height, so the bar and its range are dropped before
    // the form is measured again.
    if (VertScrollBar()->IsScrollBarVisible() && VertScrollBar()->Range() != ClientHeight())
        RetirerBarreVerticale();
    AjusterAEcran();
}

void TKtCustomForm::RetirerBordureStyle() {
    if (!StyleServices() || !StyleServices()->Available() || !StyleElements.Contient(seBorder))
        return;
    StyleElements.Exclure(seBorder);
    // This mode is what allows DoMouseWheel to scroll the form. A second call stops at the test
    // above, as seBorder is already gone.
    FModeDefilement = true;
    // The class library recreates the window when no element remains; how our windows are
    // made does not depend on the style elements.
}

void TKtCustomForm::RetirerBarreHorizontale() {
    TControlScrollBar* barre = HorzScrollBar();
    // Shown, or its thickness added by the fitting though the bar went meanwhile.
    const bool visible = barre->IsScrollBarVisible() || FBarreHorizontaleAjoutee;
    if (visible)
        SetBounds(Left(), Top(), Width(),
                  Height() - GetSystemMetricsForDpi(SM_CYHSCROLL, uint32_t(CurrentPPI())));
    FBarreHorizontaleAjoutee = false;
    barre->SetPosition(0);
    barre->SetRange(0);
    barre->SetVisible(false);
    if (visible) Realign();
}

void TKtCustomForm::RetirerBarreVerticale() {
    TControlScrollBar* barre = VertScrollBar();
    // Read before the flag is cleared and the bar hidden. With a bar 17 pixels thick, a form of
    // 817 goes back to 800.
    const bool visible = barre->IsScrollBarVisible() || FBarreVerticaleAjoutee;
    if (visible)
        SetBounds(Left(), Top(),
                  Width() - GetSystemMetricsForDpi(SM_CXVSCROLL, uint32_t(CurrentPPI())), Height());
    FBarreVerticaleAjoutee = false;
    barre->SetPosition(0);
    barre->SetRange(0);
    barre->SetVisible(false);
    if (visible) Realign();
}

void TKtCustomForm::MettreAJourBarresDefilement() {
    // Showing or hiding a bar changes the client area, which realigns the controls and comes back
    // here through AdjustClientRect or AlignControls; the flag stops that recursion.
    if (EnEtat(csDesigning) || FMiseAJourBarres) return;
    FMiseAJourBarres = true;
    try {
        TControlScrollBar* h = HorzScrollBar();
        TControlScrollBar* v = VertScrollBar();
        // Both answers are taken before either bar changes. A client width of 780 for a range of
        // 800 shows the bar; equal values hide it.
        const bool hVisible = ClientWidth() < h->Range();
        const bool vVisible = ClientHeight() < v->Range();
        if (h->Visible() != hVisible) h->SetVisible(hVisible);
        if (v->Visible() != vVisible) v->SetVisible(vVisible);
    } catch (...) {
        FMiseAJourBarres = false;
        throw;
    }
    FMiseAJourBarres = false;
}

void TKtCustomForm::AdjustClientRect(TRect& ARect) {
    TCustomForm::AdjustClientRect(ARect);
    MettreAJourBarresDefilement();
}

void TKtCustomForm::AlignControls(TControl* AControl, TRect& ARect) {
    TCustomForm::AlignControls(AControl, ARect);
    MettreAJourBarresDefilement();
}

void TKtCustomForm::ChangeScale(int32_t AM, int32_t AD) {
    TCustomForm::ChangeScale(AM, AD);
    MettreAJourBarresDefilement();
}

// --- resizing, timers -------------------------------------------------------------------------

void TKtCustomForm::WMSize(TMessage& AMessage) {
    DispatchHerite(TKtCustomForm::ClassInfo(), AMessage);
    // Each WM_SIZE restarts the delay, so a drag of the border gives one DoPostResize after the
    // size has settled.
    if (!EnEtat(csLoading))
        DemarrerMinuterie(IdMinuteriePostResize, FMinuteriePostResize, DelaiPostResizeMs);
}

void TKtCustomForm::WMTimer(TMessage& AMessage) {
    if (AMessage.WParam == IdMinuteriePostResize) {
        // SetTimer repeats until stopped, so the timer is ended first. Stopping it before
        // DoPostResize also lets a handler that resizes the form start a new delay.
        ArreterMinuterie(IdMinuteriePostResize, FMinuteriePostResize);
        DoPostResize();
    } else if (AMessage.WParam == IdMinuterieToast) {
        if (FToast && FToast->Visible()) FToast->Masquer();
        ArreterMinuterie(IdMinuterieToast, FMinuterieToast);
    } else {
        DispatchHerite(TKtCustomForm::ClassInfo(), AMessage);
    }
}

void TKtCustomForm::DoPostResize() {
    if (OnPostResize) OnPostResize(this);
    // The caption is laid out in the client area, so a new size requires drawing it again.
    if (!FShowCaption.empty()) Invalidate();
}

void TKtCustomForm::DemarrerMinuterie(uintptr_t AId, uintptr_t& AHandle, uint32_t ADelaiMs) {
    ArreterMinuterie(AId, AHandle);
    // Without a window no timer starts and the handle stays zero, which the rest of the code reads
    // as stopped.
    if (WidgetAllocated()) AHandle = SetTimer(Handle(), AId, ADelaiMs);
}

void TKtCustomForm::ArreterMinuterie(uintptr_t AId, uintptr_t& AHandle) {
    if (AHandle == 0) return;
    // Cleared even when KillTimer is skipped, so a form losing its window does not keep a stale
    // handle.
    AHandle = 0;
    if (HandleAllocated() && !EnEtat(csDestroying)) KillTimer(Handle(), AId);
}

// --- scrolling, keys, closing -----------------------------------------------------------------

bool TKtCustomForm::DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) {
    // The inherited handling has priority. The form scrolls itself only in the mode set by
    // RetirerBordureStyle and with the vertical bar visible.
    if (TCustomForm::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
    if (AWheelDelta == 0 || !FModeDefilement || !VertScrollBar()->IsScrollBarVisible())
        return false;
    TControlScrollBar* barre = VertScrollBar();
    // One fixed step per message, whatever the size of the delta: -120 moves down by
    // PasMoletteDefilement, +120 moves up by it.
    barre->SetPosition(barre->Position() +
                       (AWheelDelta < 0 ? PasMoletteDefilement : -PasMoletteDefilement));
    return true;
}

void TKtCustomForm::AppelerDefilement(const TEvenementDefilement& AEvenement, TMessage& AMessage) {
    if (!AEvenement) return;
    // The low word holds the scroll code, the high word a signed 16-bit position. From 0x00640005
    // the handler gets code 5 and position 100; if it changes the position to 80, the message goes
    // on as 0x00500005.
    const int32_t code = int32_t(AMessage.WParam & 0xFFFF);
    int32_t position = int16_t((AMessage.WParam >> 16) & 0xFFFF);
    AEvenement(this, code, position);
    AMessage.WParam = (AMessage.WParam & 0xFFFF) | (WPARAM(uint16_t(position)) << 16);
}

void TKtCustomForm::WMHScroll(TMessage& AMessage) {
    // Called before the dispatch, so that the inherited scrolling uses the position the handler
    // chose.
    AppelerDefilement(OnDefilementHorizontal, AMessage);
    DispatchHerite(TKtCustomForm::ClassInfo(), AMessage);
}

void TKtCustomForm::WMVScroll(TMessage& AMessage) {
    AppelerDefilement(OnDefilementVertical, AMessage);
    DispatchHerite(TKtCustomForm::ClassInfo(), AMessage);
}

void TKtCustomForm::KeyDown(uint16_t& AKey, TShiftState AShift) {
    TCustomForm::KeyDown(AKey, AShift);
    // Tested after the inherited call: a key handler that sets the key to zero prevents the
    // closing. An embedded form does not react to Escape.
    if (Parent() || AKey != VK_ESCAPE) return;
    AKey = 0;
    // Closes by the system command, the same path as the window's close button.
    Perform(WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool TKtCustomForm::CloseQuery() {
    // A forced close does not consult the inherited query at all.
    return FFermetureForcee || TCustomForm::CloseQuery();
}

// --- help glyph and toast ---------------------------------------------------------------------

void TKtCustomForm::SetFicheAide(const String& ANom, IKtFlatBoutonImage* ABouton) {
    FFicheAide = ANom;
    if (!ABouton) return;
    // The handler captures this form, so the button must not fire it once the form is destroyed.
    ABouton->SetOnClick([this](TObject* Sender) { ClicAide(Sender); });
    ABouton->SetGlyphe(CodeGlypheAide, clNone);
}

void TKtCustomForm::ClicAide(TObject* Sender) {
    if (EnEtat(csDesigning)) return;
    Ref<IMonsieurFiche> service;
    // The help sheet comes first; the event serves when no sheet is named or no service is found.
    if (!FFicheAide.empty() && TrouverMonsieurFiche(service)) {
        service->AfficherFiche(FFicheAide);
        return;
    }
    if (OnBoutonAideTitreClick) OnBoutonAideTitreClick(Sender);
}

void TKtCustomForm::AfficherToast(uint8_t AGenre, const String& ATexte, uint8_t APlacement) {
    // Created at the first use and kept for the next ones. If a service is missing, FToast stays
    // empty and nothing is shown.
    if (!FToast) {
        using namespace I_InstanciateursServicesComposants;
        if (Ref<IInstanciateursServicesComposants> services = InstanciateursServicesComposants())
            if (Ref<IInstanciateurToast> instanciateur = services->GetInstanciateurToast())
                instanciateur->Instancier(FToast, this);
    }
    if (FToast) FToast->Afficher(AGenre, ATexte, APlacement);
}

void TKtCustomForm::AfficherToastTemporaire(uint8_t AGenre, const String& ATexte,
                                            uint8_t APlacement, uint32_t ADelaiMs) {
    AfficherToast(AGenre, ATexte, APlacement);
    // Started after the toast is shown. A second temporary toast restarts the delay instead of
    // inheriting the rest of the first one.
    if (FToast) DemarrerMinuterie(IdMinuterieToast, FMinuterieToast, ADelaiMs);
}

void TKtCustomForm::MasquerToast() {
    if (!FToast || !FToast->Visible()) return;
    FToast->Masquer();
    ArreterMinuterie(IdMinuterieToast, FMinuterieToast);
}

// --- animation --------------------------------------------------------------------------------

void TKtCustomForm::MasquerAnime(uint32_t AFlags) {
    if (!Visible()) return;
    // The animation acts on the window alone; Hide then brings the control's own Visible state
    // into line.
    if (WidgetAllocated()) AnimateWindow(Handle(), DureeAnimationMs, AFlags | AW_HIDE);
    Hide();
}

void TKtCustomForm::AfficherAnime(uint32_t AFlags) {
    if (Visible()) return;
    // Animates the window before Show updates the control's state; the final Repaint draws the
    // content in full.
    if (WidgetAllocated()) AnimateWindow(Handle(), DureeAnimationMs, AFlags);
    Show();
    Repaint();
}

// --- painting ---------------------------------------------------------------------------------

void TKtCustomForm::PaintWindow(TCanvas& ACanvas) {
    TCustomForm::PaintWindow(ACanvas);
    // Comes after the inherited painting, so the frame and the caption lie over it.
    Paint(ACanvas);
}

void TKtCustomForm::Paint(TCanvas& ACanvas) {
    if (FEncadree && FSansBordure) {
        ACanvas.Pen()->SetColor(KtJeuxCouleurs::CouleurTrait());
        ACanvas.Brush()->SetColor(Color());
        ACanvas.Rectangle(0, 0, Width() - 2, Height() - 2);
    }
    if (FShowCaption.empty()) {
        // Emptied so that the rectangle of a former caption does not outlive its text.
        FRectCaption = TRect{};
        return;
    }
    const TRect client = ClientRect();
    const TPadding* p = Padding();
    // The caption keeps inside the padding: a 400 x 300 client area with 2 on each side gives {2,
    // 2, 398, 298}.
    const TRect zone{client.Left + p->Left(), client.Top + p->Top(), client.Right - p->Right(),
                     client.Bottom - p->Bottom()};
    KtShowCaption::DessinerCaption(ACanvas, Color(), zone, FShowCaption, FShowCaptionHAlign,
                                   FShowCaptionVAlign, FShowCaptionFormat, FRectCaption);
}
