/*
 * Runs a dialog that lets the user pick one or more rows from a list, shown modally or pumped by
 * its own message loop until a result is set. An entry point stores the options, loads the content
 * into the list, then shows the dialog and turns the result or the list's selection into a return
 * value. The list calls back through the container interface to ask for a size, report selection
 * changes and end validation. Sizing goes from the list outwards: the list's size plus the room
 * around it gives the dialog's size, which is then fitted to the screen. The modal result must be
 * set before closing, because the close handler turns a missing result into a cancel.
 */
#include "lists/selection/KtSelec.h"

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "foundation/text/ChainesStd.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/ContenuSelec.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>
#include <utility>

KT_DEFINIR_CLASSE(TKtSelec, TKtSkinForm, IContainerListeSelec)

// --- placement on plain values ----------------------------------------------------------------

namespace KtSelec {

// The dialog first goes below and to the right of the protected rectangle, and is moved only when
// it would leave the zone on the right or at the bottom. The returned height can be smaller than
// AHauteur; the width never changes.
TRect PlacerPresRectangle(const TRect& AZone, const TRect& AProtege, int32_t ALargeur,
                          int32_t AHauteur) {
    int32_t x = AProtege.Right + EcartRectProtege;
    int32_t y = AProtege.Bottom + EcartRectProtege;
    // Positive values are the pixels that stick out. With a zone ending at 1920, x at 1800 and a
    // width of 300, dx is 180, so x becomes 1620 and the right edge lands on 1920.
    const int32_t dx = x + ALargeur - AZone.Right;
    const int32_t dy = y + AHauteur - AZone.Bottom;
    // With a single overflow, sliding along that axis is enough: the other coordinate still lies
    // past the rectangle, so the two do not overlap.
    if (dx > 0 && dy <= 0) {
        x -= dx;
    } else if (dx <= 0 && dy > 0) {
        y -= dy;
    } else if (dx > 0 && dy > 0) {
        // Beside the rectangle on the side that costs the dialog's smaller dimension.
        if (ALargeur > AHauteur) {
            x = std::max(AZone.Left, AProtege.Left - ALargeur - EcartRectProtege);
            y -= dy;
        } else {
            y = std::max(AZone.Top, AProtege.Top - AHauteur - EcartRectProtege);
            x -= dx;
        }
    }
    int32_t hauteur = AHauteur;
    // When the top would lie above the zone, the height loses the hidden part so that the bottom
    // edge stays put: y at -40 with a zone top of 0 and a height of 300 gives y 0 and height 260.
    // HauteurMinimalePlacee is the floor, and once it applies the bottom edge moves down instead.
    if (y < AZone.Top) {
        hauteur = std::max(HauteurMinimalePlacee, AHauteur + y - AZone.Top);
        y = AZone.Top;
    }
    return Bounds(x, y, ALargeur, hauteur);
}

} // namespace KtSelec

// --- the form's design ----------------------------------------------------------------------

namespace {

// Only the left margin is set, so the 3 pixels form the gap to the neighbour on the left and the
// right-most button touches the panel's edge. GetLargeurBoutons relies on this layout.
TKtButton* Bouton(TKtSelec& AFiche, const Char* ANom, int32_t ALeft, int32_t ALargeur) {
    auto* b = plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelBoutons, ANom, alRight);
    b->SetAlignWithMargins(true);
    b->Margins()->SetBounds(3, 0, 0, 0);
    b->SetBounds(ALeft, 0, ALargeur, 22);
    return b;
}

// Its design at 96 dpi.
void RessourceKtSelec(TKtSelec& AFiche) {
    OuvrirFiche(AFiche, {.Caption = u"Choix",
                         .BorderWidth = 1,
                         .HorzScrollBarVisible = false,
                         .VertScrollBarVisible = false,
                         .ClientSize = TSize{249, 239},
                         .MinSize = TSize{165, 50},
                         .DefaultMonitor = dmMainForm,
                         .Position = poDesigned});
    // Alignment stays suspended until both panels exist, so the design bounds are not moved by a
    // layout made with only some of the children.
    AFiche.DisableAlign();
    AFiche.OnActivate = [&AFiche](TObject* S) { AFiche.KtSkinFormActivate(S); };
    AFiche.OnClose = [&AFiche](TObject* S, TCloseAction& A) {
        AFiche.KtSkinFormArrondieClose(S, A);
    };
    AFiche.OnConstrainedResize = [&AFiche](TObject* S, int32_t& a, int32_t& b, int32_t& c,
                                           int32_t& d) {
        AFiche.KtSkinFormConstrainedResize(S, a, b, c, d);
    };
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.FormCreate(S); };
    AFiche.OnDeactivate = [&AFiche](TObject* S) { AFiche.KtSkinFormArrondieDeactivate(S); };
    // Hiding goes through the same handler as losing the focus; its visibility test and re-entry
    // flag keep this from closing the dialog a second time.
    AFiche.OnHide = [&AFiche](TObject* S) { AFiche.KtSkinFormArrondieDeactivate(S); };
    AFiche.OnResize = [&AFiche](TObject* S) { AFiche.KtSkinFormResize(S); };
    AFiche.OnShow = [&AFiche](TObject* S) { AFiche.KtSkinFormArrondieShow(S); };
    AFiche.OnCanResize = [&AFiche](TObject* S, int32_t& W, int32_t& H, bool& R) {
        AFiche.SelecCanResize(S, W, H, R);
    };

    AFiche.PanelBoutons =
        plateforme::EnfantFiche<TPanel>(AFiche, &AFiche, u"PanelBoutons", alBottom);
    AFiche.PanelBoutons->SetAlignWithMargins(true);
    AFiche.PanelBoutons->SetBounds(3, 214, 243, 22);
    AFiche.PanelBoutons->SetBevelOuter(bvNone);
    AFiche.PanelBoutons->SetShowCaption(false);
    AFiche.PanelBoutons->StyleElements = {};

    // Right-aligned controls, placed together, keep the order of their lefts: "Valider"
    // right-most, then "Annuler", the custom button and the help button.
    AFiche.PanelBoutons->DisableAlign();
    // The lefts 2, 25, 101 and 174 decide the order from left to right, so a button added here
    // needs a left that falls in the right interval.
    AFiche.BoutonAide = plateforme::EnfantFiche<TKtFlatBoutonImage>(AFiche, AFiche.PanelBoutons,
                                                                    u"BoutonAide", alRight);
    AFiche.BoutonAide->SetAlignWithMargins(true);
    AFiche.BoutonAide->Margins()->SetBounds(3, 0, 0, 0);
    AFiche.BoutonAide->SetBounds(2, 0, 20, 22);
    AFiche.BoutonCustom = Bouton(AFiche, u"BoutonCustom", 25, 73);
    AFiche.BoutonCustom->SetCaption(u"Nouveau");
    AFiche.BoutonCustom->OnClick = [&AFiche](TObject* S) { AFiche.BoutonCustomClick(S); };
    AFiche.BoutonFermer = Bouton(AFiche, u"BoutonFermer", 101, 69);
    AFiche.BoutonFermer->SetCancel(true);
    AFiche.BoutonFermer->SetModalResult(mrCancel);
    AFiche.BoutonFermer->OnClick = [&AFiche](TObject* S) { AFiche.BoutonFermerClick(S); };
    AFiche.BoutonValider = Bouton(AFiche, u"BoutonValider", 174, 69);
    // Stays disabled until the list reports a selection that can be validated, or until the show
    // handler asks it directly.
    AFiche.BoutonValider->SetEnabled(false);
    AFiche.BoutonValider->OnClick = [&AFiche](TObject* S) { AFiche.BoutonValiderClick(S); };
    AFiche.PanelBoutons->EnableAlign();

    AFiche.PanelPrincipal =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelPrincipal", alNone);
    AFiche.PanelPrincipal->SetAlignWithMargins(true);
    AFiche.PanelPrincipal->SetBounds(3, 3, 243, 205);
    AFiche.PanelPrincipal->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    AFiche.PanelPrincipal->SetShowCaption(true);
    AFiche.PanelPrincipal->SetCaption(u"");
    AFiche.EnableAlign();
}

} // namespace

KT_RESSOURCE_FICHE(TKtSelec, RessourceKtSelec)

// Detaches the can-resize check and the resize event while the dialog sets its own bounds.
struct TKtSelec::TSansRedimension {
    explicit TSansRedimension(TKtSelec& AFiche)
        : Fiche(AFiche), CanResize(std::exchange(AFiche.OnCanResize, nullptr)),
          Resize(std::exchange(AFiche.OnResize, nullptr)) {}
    ~TSansRedimension() {
        Fiche.OnCanResize = std::move(CanResize);
        Fiche.OnResize = std::move(Resize);
    }
    TKtSelec& Fiche;
    TCanResizeEvent CanResize;
    TNotifyEvent Resize;
};

// --- construction ---------------------------------------------------------------------------

TKtSelec::TKtSelec(const String& ATitre, const TRect& ARectProtege)
    : TKtSkinForm(TrouverFormeReference(nullptr), KtSkinForm::GenreSkinDefaut),
      FRectProtege(ARectProtege), FTitre(ATitre) {}

// A null control gives an empty rectangle, which the rest of the code reads as "no rectangle to
// keep clear of".
TKtSelec::TKtSelec(const String& ATitre, TControl* AControle)
    : TKtSelec(ATitre, AControle ? KtUtilitairesAffichage::RectControleEcran(AControle) : TRect{}) {
}

// The list is created before the base DoCreate, because that call fires OnCreate and the list
// should exist by the time size changes reach the handlers.
void TKtSelec::DoCreate() {
    FRempli = false;
    FRedimensionne = false;
    FOptions = {};
    FListe = Creer<TListeSelec>(this, static_cast<IContainerListeSelec*>(this));
    FListe->SetParent(PanelPrincipal);
    PanelBoutons->StyleElements = {};
    KeyPreview = false;
    SetCaption(FTitre);
    // The custom button is still visible at this point, so its width is counted; FormCreate hides
    // it and computes the width again.
    SetWidth(GetLargeurBoutons() + GetLargeurHorsListe());
    FControleParallele = nullptr;
    FAlignParallele = alNone;
    FActionCustom = nullptr;
    // The skin data, then OnCreate.
    TKtSkinForm::DoCreate();
}

void TKtSelec::FormCreate(TObject* /*Sender*/) {
    BoutonFermer->SetCaption(RS_Annuler);
    BoutonValider->SetCaption(RS_Valider);
    BoutonCustom->SetCaption(u"");
    // Must come before the client width is set below, since GetLargeurBoutons counts the custom
    // button only while it is visible.
    BoutonCustom->SetVisible(false);
    BoutonAide->SetVisible(false);
    PanelPrincipal->SetLeft(0);
    SetClientWidth(GetLargeurBoutons() + GetLargeurHorsListe());
    PanelPrincipal->SetShowCaption(true);
    if (FRectProtege.IsEmpty())
        DemanderPosition(TPoint{0, 0});
    else
        DemanderPosition(TPoint{FRectProtege.Right + KtSelec::EcartRectProtege,
                                FRectProtege.Bottom + KtSelec::EcartRectProtege});
}

TKtSelec::~TKtSelec() {
    // A parent destroys its child controls, so a parallel control owned by someone else is
    // detached first and survives the dialog.
    if (FControleParallele && FControleParallele->Owner() != this)
        FControleParallele->SetParent(nullptr);
    if (FListe) {
        // The content is detached before it is freed, so the list is not destroyed while still
        // holding a deleted object. Without cSelecDetruireContenu the content is not freed here.
        if (FOptions.Contient(cSelecDetruireContenu))
            if (TContenuSelec* c = FListe->DetacherContenu()) c->Free();
        FreeAndNil(FListe);
    }
}

HRESULT TKtSelec::QueryInterface(const TGUID& AIID, void** AObj) {
    return TKtSkinForm::QueryInterface(AIID, AObj);
}

// --- the room outside the list ------------------------------------------------------------

void TKtSelec::GetMargesListe(int32_t& AHorizontale, int32_t& AVerticale) {
    // Adds up what surrounds the list inside the client area: the parallel control, the main
    // panel's margins and, vertically, the button panel while it is visible. The parallel sizes
    // stay 0 until PlacerControleParallele has measured the control.
    TMargins* mp = PanelPrincipal->Margins();
    AHorizontale = FLargeurControleParallele + mp->Left() + mp->Right();
    AVerticale = FHauteurControleParallele + mp->Top() + mp->Bottom();
    if (PanelBoutons->Visible())
        AVerticale += PanelBoutons->Height() + PanelBoutons->Margins()->Top() +
                      PanelBoutons->Margins()->Bottom();
}

// Difference between the dialog's outer width and the list's width: the frame (Width minus
// ClientWidth) plus the inner margins. An outer width of 265, a client width of 249 and margins of
// 6 give 22.
int32_t TKtSelec::GetLargeurHorsListe() {
    int32_t h = 0, v = 0;
    GetMargesListe(h, v);
    return Width() + h - ClientWidth();
}

int32_t TKtSelec::GetHauteurHorsListe() {
    int32_t h = 0, v = 0;
    GetMargesListe(h, v);
    return Height() + v - ClientHeight();
}

// Fermer's own left margin is left out, because the left-most button needs no gap. At the design
// sizes this is 69 + 69 + 3 = 141, and 217 with the custom button (73 + 3 more).
int32_t TKtSelec::GetLargeurBoutons() {
    int32_t l = BoutonFermer->Width() + BoutonValider->Width() + BoutonValider->Margins()->Left();
    if (BoutonCustom->Visible()) l += BoutonCustom->Width() + BoutonCustom->Margins()->Left();
    return l;
}

// --- running --------------------------------------------------------------------------------

int32_t TKtSelec::Afficher() {
    if (FOptions.Contient(cSelecModale)) {
        SetFormStyle(fsNormal);
        return ShowModal();
    }
    // The result is cleared before showing, since a value left from an earlier run would end the
    // wait below at once.
    SetModalResult(mrNone);
    Show();
    // A self-destroying dialog is not waited for: closing it frees it, so the loop could not go on
    // reading its members. The caller gets 0, not the user's choice.
    if (FOptions.Contient(cSelecAutodetruire)) return 0;
    // The close handler replaces mrNone by ResultatAnnule, so every way of closing the dialog ends
    // this loop; the end of the application is the other way out.
    while (ModalResult() == mrNone) {
        if (!Application || Application->Terminated()) return KtSelec::ResultatAbandon;
        Application->HandleMessage([this](bool, bool) { return ModalResult() != mrNone; });
    }
    return ModalResult();
}

int32_t TKtSelec::Executer(TContenuSelec* AContenu, TypeOptionsSelec AOptions,
                           TypeOptionsListeSelec AOptionsListe) {
    // Cleared while the content loads, so that TailleDemandee takes the requested height as it is
    // and SelecCanResize leaves the columns alone.
    FRempli = false;
    FOptions = AOptions;
    if (FOptions.Contient(cSelecResizeable)) SetResizeable(true);
    // When the content cannot be loaded, the dialog is closed without having been shown. With
    // cSelecAutodetruire this also frees it, so no member may be used after the call.
    if (!FListe->AffecterContenu(AContenu, AOptionsListe)) {
        FermerAvecResultat(KtSelec::ResultatAbandon);
        return KtSelec::ResultatAbandon;
    }
    FRempli = true;
    return Afficher();
}

// The list may use the room the dialog already has when that is more than its ideal width: 200
// ideal against 243 available offers 243.
int32_t TKtSelec::LargeurOfferte() {
    int32_t h = 0, v = 0;
    GetMargesListe(h, v);
    return std::max(FListe->GetLargeurIdeale(), ClientWidth() - h);
}

// Shows ANombre values and returns the first selected one. AAnnulation comes back on cancel and
// also when nothing is selected.
int32_t TKtSelec::ExecuterEnumeration(TContenuSelecSimple* AContenu, int32_t ANombre,
                                      int32_t ADefaut, int32_t AAnnulation,
                                      TypeOptionsSelec AOptions,
                                      TypeOptionsListeSelec AOptionsListe, int32_t ALargeurMin) {
    FOptions = AOptions;
    // Both options are removed because this method waits for the answer and then reads the list: a
    // self-destroying dialog would return from Afficher before the user had chosen.
    FOptions.Exclure(cSelecResterSurPerteFocus);
    FOptions.Exclure(cSelecAutodetruire);
    FListe->AffecterContenuEnum(AContenu, ANombre, ADefaut, AOptionsListe, LargeurOfferte());
    if (FListe->ColonnesAffichees().size() == 1) {
        const int32_t colonne = FListe->ColonnesAffichees().front();
        // The caption is drawn bold in the title bar, beside the border and the icon.
        TFont gras;
        gras.Assign(Font());
        gras.SetStyle(gras.Style() + TFontStyles{fsBold});
        const int32_t titre = TKtRetaillageObjet::LargeurTexteSelonPolice(&gras, Caption()) +
                              2 * GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXICON);
        // The widest need wins: a minimum of 120, a column needing 150 and a title needing 180
        // give 180.
        const int32_t w =
            std::max(ALargeurMin, std::max(FListe->GetLargeurNecessaireColonne(colonne), titre));
        FListe->SetLargeurColonne(colonne, w, true);
        FListe->Rafraichir();
        int32_t h = 0, v = 0;
        GetMargesListe(h, v);
        // The client width is built back from the column: the column, then the list's room outside
        // its columns, then the margins around the list.
        SetClientWidth(w + FListe->GetLargeurHorsColonnes() + h);
    } else {
        FListe->Rafraichir();
    }
    BoutonValider->SetDefault(true);
    if (FOptions.Contient(cSelecResizeable)) SetResizeable(true);
    FRempli = true;
    int32_t resultat = AAnnulation;
    if (Afficher() != KtSelec::ResultatAnnule) {
        const TypeEnsemble<int32_t> selection = FListe->GetSelection();
        if (selection.begin() != selection.end()) resultat = *selection.begin();
    }
    return resultat;
}

// AModalResult lets the caller tell a cancel from a validated empty selection, since both return
// an empty vector.
std::vector<int32_t> TKtSelec::ExecuterEnumerations(TContenuSelecSimple* AContenu, int32_t ANombre,
                                                    const std::vector<int32_t>& ASelection,
                                                    TypeOptionsSelec AOptions,
                                                    TypeOptionsListeSelec AOptionsListe,
                                                    int32_t& AModalResult) {
    FOptions = AOptions;
    // Removed for the same reason as in ExecuterEnumeration: the selection is read after Afficher,
    // so the dialog must wait and outlive its closing.
    FOptions.Exclure(cSelecResterSurPerteFocus);
    FOptions.Exclure(cSelecAutodetruire);
    FListe->AffecterContenuEnum(AContenu, ANombre, ASelection, AOptionsListe, LargeurOfferte());
    BoutonValider->SetDefault(true);
    if (FOptions.Contient(cSelecResizeable)) SetResizeable(true);
    FRempli = true;
    AModalResult = Afficher();
    std::vector<int32_t> resultat;
    if (AModalResult == KtSelec::ResultatAnnule) return resultat;
    for (int32_t n : FListe->GetSelection())
        resultat.push_back(n);
    return resultat;
}

// An empty caption hides the button. Call it before the dialog is shown, so that the button's
// width is counted when the list and the dialog are sized.
void TKtSelec::DefinirBoutonCustom(const String& ACaption, TypeActionCustom AAction) {
    BoutonCustom->SetCaption(ACaption);
    BoutonCustom->SetVisible(!ACaption.empty());
    FActionCustom = std::move(AAction);
}

// The result goes first, because Close runs the close handler, which would put ResultatAnnule in
// place of mrNone. In modal mode, setting the result is enough to end ShowModal.
void TKtSelec::FermerAvecResultat(int32_t AResultat) {
    SetModalResult(AResultat);
    if (!FOptions.Contient(cSelecModale)) Close();
}

// --- the parallel control -------------------------------------------------------------------

void TKtSelec::DefinirControleParallele(TControl* AControle, TAlign AAlign, bool AAppliquer) {
    FControleParallele = AControle;
    FAlignParallele = AControle ? AAlign : alNone;
    // The sizes are cleared so that the margins no longer count the previous control. When
    // AAppliquer is false, the new one is measured only when the dialog is shown.
    FLargeurControleParallele = 0;
    FHauteurControleParallele = 0;
    if (!AControle) return;
    AControle->SetParent(this);
    if (AAppliquer) PlacerControleParallele();
}

void TKtSelec::PlacerControleParallele() {
    if (!FControleParallele) return;
    TControl* c = FControleParallele;
    // The size must be read before SetAlign, which stretches the control along the edge it is
    // attached to.
    FLargeurOrigineParallele = c->Width();
    FHauteurOrigineParallele = c->Height();
    c->SetAlignWithMargins(true);
    c->SetAlign(FAlignParallele);
    TMargins* m = c->Margins();
    // A control above or below the list takes height, one beside it takes width: 30 pixels high
    // with margins of 3 and 3 reserves 36. In the second case the list is also kept at least as
    // high as the control.
    if (FAlignParallele == alTop || FAlignParallele == alBottom) {
        FHauteurControleParallele = FHauteurOrigineParallele + m->Top() + m->Bottom();
    } else if (FAlignParallele == alLeft || FAlignParallele == alRight) {
        FLargeurControleParallele = FLargeurOrigineParallele + m->Left() + m->Right();
        FListe->SetHauteurMin(FHauteurOrigineParallele);
    }
}

// --- placement and sizes --------------------------------------------------------------------

TRect TKtSelec::ZoneTravailPlacement() {
    TMonitor* moniteur = nullptr;
    if (Parent()) {
        if (TWinControl* f = GetParentForm(this); f && f != this)
            if (auto* forme = dynamic_cast<TCustomForm*>(f)) moniteur = forme->Monitor();
    } else if (!FRectProtege.IsEmpty() && Screen) {
        moniteur = Screen->MonitorFromRect(FRectProtege, mdNearest);
    } else if (Visible()) {
        // Shown already (its rectangle used): the monitor it stands on.
        moniteur = Monitor();
    }
    if (!moniteur)
        if (TCustomForm* reference = TrouverFormeReference(this)) moniteur = reference->Monitor();
    if (!moniteur && Screen) moniteur = Screen->PrimaryMonitor();
    return moniteur ? moniteur->WorkareaRect() : BoundsRect();
}

// Works once per rectangle: it is emptied after use, so a second call does nothing. Emptying it
// also changes the answer of ReferenceEstModale and the monitor chosen by ZoneTravailPlacement.
void TKtSelec::PlacerPresRectangle() {
    if (FRectProtege.IsEmpty()) return;
    const TRect r =
        KtSelec::PlacerPresRectangle(ZoneTravailPlacement(), FRectProtege, Width(), Height());
    {
        // Detached so that this move is not taken for a resize by the user, which would mark the
        // dialog as resized and refit the columns.
        const TCanResizeEvent garde = std::exchange(OnCanResize, nullptr);
        SetBounds(r.Left, r.Top, r.Width(), r.Height());
        OnCanResize = garde;
    }
    FPlaceePresRectangle = true;
    FRectProtege = TRect{};
}

// Returns true only when shrinking the list was enough, so false also covers a dialog that already
// fits. It does nothing while the can-resize check is detached, which lasts from the show handler
// until a resizeable dialog is activated.
bool TKtSelec::AjusterHauteurAEcran(int32_t AHauteurMin) {
    if (!Visible() || !PanelPrincipal->Parent() || !FListe || !OnCanResize) return false;
    const TCanResizeEvent garde = std::exchange(OnCanResize, nullptr);
    bool suffisant = false;
    const TRect zone = ZoneTravailPlacement();
    // Pixels below the work area: a top of 700, a height of 400 and a zone ending at 1040 give 60.
    // A list of 300 is then cut to 240, provided AHauteurMin is not above that.
    const int32_t c = Top() + Height() - zone.Bottom;
    if (c > 0) {
        // The first pass never shrinks the list, because FHauteurAjustee is set only at the end of
        // this method; it can only move the dialog.
        if (FHauteurAjustee && FListe->Height() - c >= AHauteurMin) {
            FListe->RafraichirAvecHauteur(FListe->Height() - c);
            suffisant = Top() + Height() <= zone.Bottom;
        }
        // Shrinking the list was not allowed or not enough: the dialog goes up.
        if (!suffisant) {
            // With no rectangle left, a one-pixel one is made up and to the left of a spot c
            // pixels higher, so that the common placement does the move. For left 100, top 700 and
            // c 60 it is {94, 634, 95, 635}.
            if (FRectProtege.IsEmpty())
                FRectProtege = TRect{Left() - 6, Top() - c - 6, Left() - 5, Top() - c - 5};
            PlacerPresRectangle();
            // The placement may have reduced the dialog's height, so the list is given what
            // remains.
            const int32_t hauteur = Height() - GetHauteurHorsListe();
            if (FListe->Height() != hauteur) FListe->SetHeight(hauteur);
        }
    }
    FHauteurAjustee = true;
    OnCanResize = garde;
    return suffisant;
}

void TKtSelec::AjusterTaille(int32_t AAncienneHauteurListe, int32_t ALargeur, int32_t AHauteur) {
    {
        // The scope ends before the call to AjusterHauteurAEcran, which gives up when OnCanResize
        // is empty and so needs the handler back.
        TSansRedimension sans(*this);
        // The list gets the size the dialog is fitted around, whatever resized it before.
        if (FListe->Width() != ALargeur || FListe->Height() != AHauteur)
            FListe->SetBounds(FListe->Left(), FListe->Top(), ALargeur, AHauteur);
        int32_t h = 0, v = 0;
        GetMargesListe(h, v);
        SetClientWidth(ALargeur + h);
        SetClientHeight(AHauteur + v);
    }
    AjusterHauteurAEcran(AAncienneHauteurListe);
}

void TKtSelec::AjusterAuContenu(bool AAppliquerParallele, bool AHauteurListe) {
    // Read first, because placing the parallel control can change the list's minimum height. It
    // becomes the height below which the screen adjustment may not shrink the list.
    const int32_t ancienne = FListe->Height();
    if (AAppliquerParallele) PlacerControleParallele();
    const int32_t largeur =
        FOptions.Contient(cSelecSansAdapterLargeur) ? FListe->Width() : FLargeurListe;
    const int32_t hauteur = AHauteurListe || FOptions.Contient(cSelecSansAdapterHauteur)
                                ? FListe->Height()
                                : FListe->GetHauteurIdeale();
    AjusterTaille(ancienne, largeur, hauteur);
}

// --- what the list tells ------------------------------------------------------------------

void TKtSelec::TailleDemandee(IListeSelec* /*AListe*/, int32_t ALargeur, int32_t AHauteur) {
    // The list is never made narrower than the buttons here: a request for 120 with buttons of 141
    // gives 141. With cSelecSansAdapterLargeur the request is ignored and the current width kept.
    int32_t largeur = FOptions.Contient(cSelecSansAdapterLargeur)
                          ? FListe->Width()
                          : std::max(ALargeur, GetLargeurBoutons());
    if (FControleParallele && (FAlignParallele == alTop || FAlignParallele == alBottom) &&
        ALargeur < FLargeurOrigineParallele)
        largeur = FLargeurOrigineParallele;
    int32_t hauteur = AHauteur;
    if (FOptions.Contient(cSelecSansAdapterHauteur))
        hauteur = FListe->Height();
    else if (FRempli)
        hauteur = std::max(AHauteur, FListe->Height());
    const int32_t ancienne = FListe->Height();
    FListe->SetBounds(FListe->Left(), FListe->Top(), largeur, hauteur);
    // Before the dialog is shown only the list is resized; FLargeurListe keeps the width for
    // AjusterAuContenu, which the show handler calls.
    if (Visible()) AjusterTaille(ancienne, largeur, hauteur);
    FLargeurListe = largeur;
    // An empty list leaves the panel's caption, set by the caller, in view.
    FListe->SetVisible(FListe->NombreLignes() > 0 || PanelPrincipal->Caption().empty());
}

void TKtSelec::SelectionModifiee(IListeSelec* /*AListe*/) {
    BoutonValider->SetEnabled(FListe->EstValidable());
}

// Any other state leaves the dialog open, so the user can correct the entry and validate again.
void TKtSelec::ValidationTerminee(IListeSelec* /*AListe*/, TypeEtatValidation AEtat) {
    if (AEtat == cValidationAbort)
        FermerAvecResultat(KtSelec::ResultatAbandon);
    else if (AEtat == cValidationOk)
        FermerAvecResultat(KtSelec::ResultatValide);
}

void TKtSelec::RequeteTerminee(IListeSelec* /*AListe*/, int32_t /*AGenre*/, int32_t /*ALigne*/) {}

// The three buttons are blocked during an edit, so none of them can close the dialog or reload the
// list in the middle of it. Afterwards Valider comes back only if the list can be validated.
void TKtSelec::EditionEnCours(IListeSelec* /*AListe*/, bool AEnCours) {
    BoutonCustom->SetEnabled(!AEnCours);
    BoutonFermer->SetEnabled(!AEnCours);
    BoutonValider->SetEnabled(!AEnCours && FListe->EstValidable());
}

// --- the form base ----------------------------------------------------------------------------

bool TKtSelec::ReferenceEstModale() {
    // True as well once the dialog has been placed, since the rectangle is emptied then.
    return FRectProtege.IsEmpty();
}

void TKtSelec::PeutAjusterAEcran(bool& APeut) {
    APeut = false;
}

void TKtSelec::AppliquerPosition() {
    // A position computed from the protected rectangle is kept; otherwise the base class would
    // move the dialog again.
    if (!FPlaceePresRectangle) TKtSkinForm::AppliquerPosition();
}

// --- events -------------------------------------------------------------------------------------

void TKtSelec::KtSkinFormArrondieShow(TObject* /*Sender*/) {
    {
        TSansRedimension sans(*this);
        if (BoutonCustom->Visible()) FListe->SetWidth(FLargeurListe);
        BoutonValider->SetEnabled(FListe->EstValidable());
        PanelPrincipal->SetAlign(alClient);
        FListe->SetAlign(alNone);
        FListe->SetAlignWithMargins(true);
        // Validation makes no sense when the selection is neither coloured, checked nor editable,
        // when a plain closing button was asked for, or when the list is only for editing. Hiding
        // Valider has a second effect: BoutonFermerClick tests its visibility to decide whether
        // closing validates.
        const TypeOptionsListeSelec o = FListe->Options();
        const bool sansValidation =
            (o.Contient(cSelecSansColorierSelection) && !o.Contient(cSelecAvecCheck) &&
             !o.Contient(cSelecEditableDoubleClic) && !o.Contient(cSelecEditableCrayon)) ||
            FOptions.Contient(cSelecAvecBoutonFermer) || o.Contient(cSelecEditionPure);
        if (sansValidation) {
            BoutonValider->SetVisible(false);
            BoutonFermer->SetCaption(RS_Fermer);
        }
    }
    // The resize event stays the dialog's own from now on; the can-resize check comes back
    // at activation when the dialog is resizeable.
    OnCanResize = nullptr;
    // Assigned after the guard's scope, whose destructor would otherwise put the old handlers back
    // over these.
    OnResize = [this](TObject* S) { KtSkinFormResize(S); };
    AjusterAuContenu(true, false);
    AjusterHauteurAEcran(FListe->Height());
    // Comes after the size adjustments, because the placement uses the final width and height.
    PlacerPresRectangle();
    try {
        if (FListe->ListeChoix->CanFocus()) FListe->ListeChoix->SetFocus();
    } catch (...) {
        // The focus is a comfort: a list that cannot take it leaves the dialog usable.
    }
}

// A dialog of fixed size keeps the check detached, so AjusterHauteurAEcran has no effect on it.
void TKtSelec::KtSkinFormActivate(TObject* /*Sender*/) {
    if (Resizeable())
        OnCanResize = [this](TObject* S, int32_t& W, int32_t& H, bool& R) {
            SelecCanResize(S, W, H, R);
        };
}

void TKtSelec::KtSkinFormArrondieClose(TObject* /*Sender*/, TCloseAction& Action) {
    // Closing without a button, for instance by losing the focus, counts as a cancel. Hiding
    // rather than freeing lets the entry points still read the list's selection after the wait.
    if (ModalResult() == mrNone) SetModalResult(KtSelec::ResultatAnnule);
    Action = FOptions.Contient(cSelecAutodetruire) ? caFree : caHide;
}

void TKtSelec::KtSkinFormArrondieDeactivate(TObject* /*Sender*/) {
    // A modal dialog must survive losing activation, for example to a message box opened above it.
    if (FOptions.Contient(cSelecResterSurPerteFocus) || FOptions.Contient(cSelecModale)) return;
    if (FFermetureEnCours || !Visible()) return;
    // Close hides the form, which calls this handler again through OnHide; the flag stops that
    // second pass. It is also reset on an exception, or the dialog could no longer close on losing
    // the focus.
    FFermetureEnCours = true;
    try {
        Close();
    } catch (...) {
        FFermetureEnCours = false;
        throw;
    }
    FFermetureEnCours = false;
}

// The resize is accepted in every case; the handler only uses the moment to prepare the list for
// the new size.
void TKtSelec::SelecCanResize(TObject* /*Sender*/, int32_t& NewWidth, int32_t& NewHeight,
                              bool& Resize) {
    Resize = true;
    if (!FRempli || !PanelPrincipal->Parent()) return;
    if (NewWidth != Width() || NewHeight != Height()) FRedimensionne = true;
    if (NewHeight != Height()) FListe->CalculerNombreLignesVisibles();
    // The new width is not applied yet, so the list's future width is worked out from it: 400
    // outside less 22 around the list leaves 378 for the columns.
    if ((NewWidth != Width() || NewHeight != Height()) &&
        !FListe->Options().Contient(cSansAjusterLargeurAuto))
        FListe->AjusterLargeursColonnes(NewWidth - GetLargeurHorsListe(), false, 0);
}

// The list is not aligned by the form once shown (alNone), so this handler is what makes it follow
// the panel. It is skipped when the list sits in another parent.
void TKtSelec::KtSkinFormResize(TObject* /*Sender*/) {
    if (!FListe || FListe->Parent() != PanelPrincipal) return;
    FListe->SetBounds(FListe->Left(), FListe->Top(), PanelPrincipal->Width(),
                      PanelPrincipal->Height());
}

void TKtSelec::KtSkinFormConstrainedResize(TObject* /*Sender*/, int32_t& MinWidth,
                                           int32_t& MinHeight, int32_t& /*MaxWidth*/,
                                           int32_t& /*MaxHeight*/) {
    // Sizing can happen before DoCreate has created the list.
    if (!FListe) return;
    const int32_t tri = FListe->PanelTri->Visible() ? FListe->LargeurRegroupement() : 0;
    const int32_t hauteurMinListe = FListe->Constraints()->MinHeight();
    // Above or below, the control's width competes with the buttons and the sort panel; beside the
    // list, its height competes with the list's minimum. Its other dimension is already in the
    // room outside the list. For a control of 160, buttons of 141 and 22 around, the minimum width
    // is 182.
    if (FControleParallele && (FAlignParallele == alTop || FAlignParallele == alBottom)) {
        MinWidth = std::max(FLargeurOrigineParallele, std::max(GetLargeurBoutons(), tri)) +
                   GetLargeurHorsListe();
        MinHeight = hauteurMinListe + GetHauteurHorsListe();
    } else {
        MinHeight = std::max(FControleParallele ? FHauteurOrigineParallele : 0, hauteurMinListe) +
                    GetHauteurHorsListe();
        MinWidth = std::max(GetLargeurBoutons(), tri) + GetLargeurHorsListe();
    }
}

void TKtSelec::BoutonValiderClick(TObject* /*Sender*/) {
    // The list answers through ValidationTerminee.
    FListe->Valider();
}

void TKtSelec::BoutonFermerClick(TObject* /*Sender*/) {
    // "Fermer" alone: closing keeps what was done in the list.
    if (!FListe->Options().Contient(cSelecEditionPure) && !BoutonValider->Visible())
        FListe->Valider();
    // Comes last, so the dialog ends with ResultatAnnule even if the validation above has already
    // set another result.
    FermerAvecResultat(KtSelec::ResultatAnnule);
}

void TKtSelec::BoutonCustomClick(TObject* /*Sender*/) {
    if (!FActionCustom) return;
    // The action receives the list's client rectangle, in the list's own coordinates, and its
    // answer decides whether the list is reloaded and whether the selection is kept. Other answers
    // leave the list as it is.
    const TypeResultatActionCustom r = FActionCustom(FListe->ListeChoix->ClientRect());
    bool ok = true;
    if (r == cActionMajGarderSelection)
        ok = FListe->Actualiser(true);
    else if (r == cActionMajOublierSelection)
        ok = FListe->Actualiser(false);
    // A failed reload closes the dialog as abandoned, since the list no longer has content to
    // choose from reliably.
    if (!ok) FermerAvecResultat(KtSelec::ResultatAbandon);
}
