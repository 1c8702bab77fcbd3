/*
 * Shows a small borderless window during a long operation and keeps its gauge, its texts and the
 * main form's task-bar display in step with one progress value. Setters store their state, then
 * run either the layout refresh (texts, button, skin) or the gauge refresh (position, task bar).
 * Some value changes also process pending messages, so other code can run inside a call on the
 * form. FTraitementEnCours stops that processing from nesting, while FProfondeur counts the
 * guarded operations so that a requested release waits for the outermost one. Showing the form
 * starts the gauge and disables the other windows; hiding it reverses both.
 */
#include "CommunProduits/Affichage/dialogs/KtMerePatience.h"

#include "CommunProduits/Affichage/base/I_TaskbarNotifications.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/controls/KtGaugeInfinie.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "foundation/text/ChainesStd.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_KtPatienceTraitementEnCours, u"Traitement en cours...");
KT_CHAINE_RESSOURCE(RS_KtPatienceVeuillezPatienter, u"Veuillez patienter.");

KT_DEFINIR_CLASSE(TKtMerePatience, TKtSkinForm, IProgressable, IRequeteFenetreDesactivable)

using KtControlsUtils::DpiEcran;

namespace {

// The three bytes are equal, so this is the same dark grey in either channel order.
constexpr TColor CouleurTextes = TColor(0x4B4B4B);

// The main form's task-bar notifications, read at each use: a form kept from the creation
// could be gone by the time this one is.
ITaskbarNotifications* NotificationBarreTaches() {
    if (!Application || !Application->MainForm()) return nullptr;
    // Null when the main form does not implement the interface, so callers test the result before
    // using it.
    return dynamic_cast<ITaskbarNotifications*>(Application->MainForm());
}

// Auto-sizing is off, so the given height holds whatever the caption, and a long title wraps
// inside the label instead of widening it.
TKtLabel* Libelle(TKtMerePatience& AFiche, const Char* ANom, TAlign AAlign, int32_t AHauteur) {
    auto* l = plateforme::EnfantFiche<TKtLabel>(AFiche, &AFiche, ANom, AAlign);
    l->SetAlignWithMargins(true);
    l->SetAutoSize(false);
    l->SetHeight(AHauteur);
    l->SetAlignment(taCenter);
    l->SetLayout(tlCenter);
    l->SetWordWrap(true);
    return l;
}

// Its design at 96 dpi.
void RessourceKtMerePatience(TKtMerePatience& AFiche) {
    // No name: several wait forms may share an owner.
    OuvrirFiche(AFiche, {.Caption = u"BoiteDeDialogue",
                         .SansBordure = true,
                         .Size = TSize{282, 282},
                         .ClientSize = TSize{280, 280},
                         .MinSize = TSize{100, 100},
                         .Padding = TRect{2, 2, 2, 2},
                         .Position = poMainFormCenter});
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.KtSkinFormCreate(S); };
    // Placed together at the end, as a streamed form is: the bottom ones by their tops.
    AFiche.DisableAlign();

    AFiche.FLabelTitre = Libelle(AFiche, u"FLabelTitre", alTop, 42);
    AFiche.FLabelTitre->SetTop(0);
    AFiche.FLabelPatientez = Libelle(AFiche, u"FLabelPatientez", alBottom, 14);
    // 200 is less than the button panel's 250, so bottom alignment stacks this text above the
    // panel.
    AFiche.FLabelPatientez->SetTop(200);

    auto* jauge =
        plateforme::EnfantFiche<TKtGaugeInfinie>(AFiche, &AFiche, u"FJaugeInfinie", alClient);
    jauge->SetAlignWithMargins(true);
    // The form's padding takes 2 on each side of the 280 client width, so side margins of 54 leave
    // the gauge 280 - 4 - 108 = 168.
    jauge->Margins()->SetBounds(54, 6, 54, 6);
    jauge->SetAnimationType(at3CarresAdmin);
    jauge->SetProgressCaptions(TProgressCaptions{});
    // The gauge does not start by itself: DoShow starts it and DoHide stops it, so it runs only
    // while the form is shown.
    jauge->SetStartAuto(false);
    AFiche.FJaugeInfinie = jauge;

    // Bottom-aligned controls keep the order of their tops: the button lowest.
    auto* panneau = plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche,
                                                          u"PanelPlaceBoutonStatique", alBottom);
    panneau->SetAlignWithMargins(true);
    panneau->Margins()->SetLeft(60);
    panneau->Margins()->SetRight(60);
    // Alignment narrows these 160 to 280 - 4 of padding - 120 of margins = 156, which is the
    // button's width.
    panneau->SetBounds(60, 250, 160, 22);
    AFiche.PanelPlaceBoutonStatique = panneau;

    auto* bouton =
        plateforme::EnfantFiche<TKtButton>(AFiche, panneau, u"FBoutonInterrompre", alBottom);
    bouton->SetAutoSize(false);
    bouton->SetBounds(0, 0, 156, 22);
    AFiche.FBoutonInterrompre = bouton;
    AFiche.EnableAlign();
}

} // namespace

KT_RESSOURCE_FICHE(TKtMerePatience, RessourceKtMerePatience)

// Counts one operation of the form under way; the last one out frees a form whose release
// was asked meanwhile. Nothing of the form may be touched once it is gone.
class TKtMerePatience::TGardeTraitement {
public:
    explicit TGardeTraitement(TKtMerePatience& AForme) : FForme(AForme) { ++FForme.FProfondeur; }
    ~TGardeTraitement() {
        // Only the outermost guard brings the count to 0. Progresser calls Incrementer, so the
        // depth goes 1, 2, 1, 0, and a pending release is carried out at the last step alone.
        if (--FForme.FProfondeur == 0 && FForme.FLiberationDemandee) FForme.Free();
    }
    // A copy would lower the count without having raised it, and could free the form in the middle
    // of an operation.
    TGardeTraitement(const TGardeTraitement&) = delete;
    TGardeTraitement& operator=(const TGardeTraitement&) = delete;

private:
    TKtMerePatience& FForme;
};

// --- creation -------------------------------------------------------------------------------

TKtMerePatience::TKtMerePatience(TComponent* AOwner, IDesactivateurFenetres* ADesactivateur,
                                 IFabriqueMerePatience* AFabrique, const TGUID& AIdentifiant,
                                 const String& ATitre, TKtPatienceOptions AOptions)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut), FDesactivateur(ADesactivateur),
      FFabrique(AFabrique), FIdentifiant(AIdentifiant),
      FTitreInitial(ATitre.empty() ? String(RS_KtPatienceTraitementEnCours) : ATitre),
      FOptions(AOptions) {
    if (!FDesactivateur) {
        FDesactivateur = DesactivateurFenetres::CreerDesactivateurFenetres();
        FDesactiverAAffichage = true;
    }
}

// The task bar is told here as well as in Masquer, because the form can be destroyed without
// having been hidden first.
TKtMerePatience::~TKtMerePatience() {
    if (ITaskbarNotifications* n = NotificationBarreTaches()) n->FenetreTerminee();
    if (FFabrique) FFabrique->OublierForme(FIdentifiant);
}

void TKtMerePatience::KtSkinFormCreate(TObject* /*Sender*/) {
    FLabelTitre->Font()->SetColor(CouleurTextes);
    FLabelPatientez->Font()->SetColor(CouleurTextes);
    SetColor(clWhite);
}

void TKtMerePatience::DoCreate() {
    TKtSkinForm::DoCreate();
    SetBorderStyle(bsNone);
    SetDefaultMonitor(dmMainForm);
    FInterrompu = false;
    // Without a border there is no caption to drag, so a press on the background, the gauge or
    // either label starts moving the window.
    const TMouseEvent deplacer = [this](TObject* S, TMouseButton B, TShiftState E, int32_t X,
                                        int32_t Y) { DebutDeplacement(S, B, E, X, Y); };
    OnMouseDown = deplacer;
    FJaugeInfinie->OnMouseDown = deplacer;
    FLabelTitre->OnMouseDown = deplacer;
    FLabelPatientez->OnMouseDown = deplacer;
    FValeurMin = 0;
    FValeurMax = 100;
    FValeur = 0;
    FLabelTitre->Font()->SetSize(9);
    SetTitre(FTitreInitial);
    FLabelPatientez->SetCaption(RS_KtPatienceVeuillezPatienter);
    FBoutonInterrompre->SetCaption(RS_Interrompre);
    // The click only raises a flag. Nothing is stopped here: the running operation has to poll
    // Interrompu and end by itself.
    FBoutonInterrompre->OnClick = [this](TObject*) { FInterrompu = true; };
    // SetTitre has already run the layout, but before the wait text and the button caption were
    // set; this pass takes them into account.
    RafraichirMiseEnPage();
}

void TKtMerePatience::DebutDeplacement(TObject*, TMouseButton AButton, TShiftState, int32_t,
                                       int32_t) {
    DemarrerDeplacement(AButton != mbLeft);
}

bool TKtMerePatience::CloseQuery() {
    // Alt+F4 and the like: only Masquer or the release make it go.
    return !Visible() && TKtSkinForm::CloseQuery();
}

// --- layout ---------------------------------------------------------------------------------

void TKtMerePatience::RafraichirMiseEnPage() {
    // The gauge is null until the form resource has run, so a setter called earlier only stores
    // its value. During destruction the controls may already be going, hence the first test.
    if (ComponentState().Contient(csDestroying) || !FJaugeInfinie) return;
    TProgressCaptions legendes;
    // An endless wait has no meaningful figures, so it gets no caption. When both caption options
    // are set, the min/max figures win over the percentage.
    if (!FOptions.Contient(KtPOInfinie)) {
        if (FOptions.Contient(KtPOChiffreProgression))
            legendes.Inclure(pcMinMax);
        else if (FOptions.Contient(KtPOPourcentageProgression))
            legendes.Inclure(pcPerCent);
    }
    FJaugeInfinie->SetProgressCaptions(legendes);

    // Title "Copie" and information "3 files" give two lines in one caption. With the option set
    // and no information text, the line break is still added.
    FTexteTitre = FOptions.Contient(KtPOInfoSecondaire) ? FTitre + u"\r\n" + FTexteInfo : FTitre;
    const bool titreChange = FLabelTitre->Caption() != FTexteTitre;
    if (titreChange) FLabelTitre->SetCaption(FTexteTitre);

    const bool avecBouton = FOptions.Contient(KtPOAvecInterruption);
    const bool boutonChange = FBoutonInterrompre->Visible() != avecBouton;
    FBoutonInterrompre->SetVisible(avecBouton);

    // The skin chooses the animation and its colours, with a fixed pair as fallback. Only
    // at3CarresAdmin switches to the compact layout, which is then applied again at each refresh.
    if (TKtSkinData* donnees =
            KtSkinInformations() ? KtSkinInformations()->GetKtSkinData() : nullptr) {
        FJaugeInfinie->SetAnimationType(donnees->TypeAnimation);
        FJaugeInfinie->SetJeuCouleur(donnees->JeuxCouleursAnimation);
        if (donnees->TypeAnimation == at3CarresAdmin) AppliquerMiseEnPageCompacte();
    } else {
        FJaugeInfinie->SetAnimationType(atComboPapillon);
        FJaugeInfinie->SetJeuCouleur(KtJeuxCouleurs::JeuCouleursIdentite());
    }
    if ((titreChange || boutonChange) && Visible()) Invalidate();
}

void TKtMerePatience::AppliquerMiseEnPageCompacte() {
    for (TKtLabel* l : {FLabelTitre, FLabelPatientez}) {
        l->SetAlignment(taLeftJustify);
        l->Margins()->SetTop(0);
        l->Margins()->SetBottom(DpiEcran(1));
    }
    FJaugeInfinie->Margins()->SetTop(0);
    PanelPlaceBoutonStatique->Margins()->SetTop(0);
    FJaugeInfinie->Margins()->SetBottom(FLabelTitre->Margins()->Bottom());
    PanelPlaceBoutonStatique->Margins()->SetBottom(0);
    // The width is fixed before the content is measured, because the height below is worked out
    // from the controls as they then stand.
    SetWidth(DpiEcran(360));
    SetClientWidth(DpiEcran(358));
    // The gauge fills whatever space is left, so its present height says nothing of what it needs:
    // it is swapped for the scaled preferred one. With a content of 150, a gauge now at 40 and a
    // preferred height of 60, the result is 150 + 60 - 40 = 170.
    const int32_t hauteur = TailleContenuAvecMarges(this, false).cy +
                            DpiEcran(FJaugeInfinie->HauteurPreferee()) - FJaugeInfinie->Height();
    // Set before the height, since an older and larger minimum would keep the form from shrinking
    // to the new one.
    Constraints()->SetMinHeight(hauteur);
    SetHeight(hauteur);
    SetClientHeight(hauteur);
    FJaugeInfinie->Margins()->SetLeft(FLabelTitre->Margins()->Left());
    FJaugeInfinie->Margins()->SetRight(FLabelTitre->Margins()->Right());
}

void TKtMerePatience::SetTitre(String ATitre) {
    FTitre = std::move(ATitre);
    RafraichirMiseEnPage();
}

void TKtMerePatience::SetTexteInfo(const String& ATexte) {
    FTexteInfo = ATexte;
    RafraichirMiseEnPage();
}

void TKtMerePatience::SetOptions(TKtPatienceOptions AOptions) {
    FOptions = AOptions;
    RafraichirMiseEnPage();
}

// --- values ---------------------------------------------------------------------------------

void TKtMerePatience::RafraichirJauge() {
    ITaskbarNotifications* n = NotificationBarreTaches();
    // A hidden form leaves the task bar alone; its gauge is still brought up to date below.
    if (n && HandleAllocated() && Visible()) {
        n->SetMaximumProgression(FValeurMax);
        n->SetValeurProgression(FValeur);
    }
    // With a maximum of 100 and a value of 30, the gauge stands at 70 while the task bar gets 30.
    // A decreasing value already counts what remains, so it is not turned round a second time.
    const bool restant =
        FOptions.Contient(KtPOAfficherRestant) && !FOptions.Contient(KtPODecroissant);
    FJaugeInfinie->DefinirPosition(FValeurMin, FValeurMax,
                                   restant ? FValeurMax - FValeur : FValeur);
}

void TKtMerePatience::RafraichirEtTraiter() {
    RafraichirJauge();
    // Messages are processed only when a click on the button has to get through or the caller
    // forces it; otherwise the change costs no more than a gauge refresh.
    if (FOptions.Contient(KtPOAvecInterruption) || FOptions.Contient(KtPOForcerProcessMessage))
        TraiterMessagesEnAttente();
}

void TKtMerePatience::TraiterMessagesEnAttente() {
    // A handler run by the processing that changes this form again would otherwise nest a
    // processing in it, and so on without end.
    if (FTraitementEnCours || !Application) return;
    FTraitementEnCours = true;
    // The flag has to drop on an exception too: left set, it would stop this form from processing
    // messages ever again.
    try {
        Application->ProcessMessages();
    } catch (...) {
        FTraitementEnCours = false;
        throw;
    }
    // The members can still be touched here because each path into this method holds a
    // TGardeTraitement, which makes DemanderLiberation wait.
    FTraitementEnCours = false;
}

// The value is stored as given; keeping it within the range is up to the caller, unlike in
// Incrementer.
void TKtMerePatience::SetValeur(int32_t AValeur) {
    if (AValeur == FValeur) return;
    TGardeTraitement garde(*this);
    FValeur = AValeur;
    // On reaching either end only the gauge is refreshed, and no pending message is processed.
    if (AValeur == FValeurMax || AValeur == FValeurMin)
        RafraichirJauge();
    else
        RafraichirEtTraiter();
}

// Moves the value to its starting point as well: the minimum when counting up. When counting down,
// SetValeurMax does this with the maximum.
void TKtMerePatience::SetValeurMin(int32_t AValeur) {
    FValeurMin = AValeur;
    if (!FOptions.Contient(KtPODecroissant)) FValeur = AValeur;
    RafraichirJauge();
}

void TKtMerePatience::SetValeurMax(int32_t AValeur) {
    // An unchanged maximum returns early, so a countdown under way is not sent back to its start.
    if (AValeur == FValeurMax) return;
    FValeurMax = AValeur;
    if (FOptions.Contient(KtPODecroissant)) FValeur = AValeur;
    RafraichirJauge();
}

// Counting up from 95 by 10 with a maximum of 100 gives 105, held to 100. Counting down, the step
// is cut to the value itself, so 5 less 8 gives 0.
void TKtMerePatience::Incrementer(int32_t APas) {
    TGardeTraitement garde(*this);
    // Worked out wide: a step near either end of the Integer range does not wrap.
    int64_t valeur = FOptions.Contient(KtPODecroissant)
                         ? int64_t{FValeur} - std::min<int64_t>(FValeur, APas)
                         : int64_t{FValeur} + APas;
    valeur = std::max<int64_t>(valeur, FValeurMin);
    // Applied after the minimum, so the maximum wins if the two bounds ever cross.
    valeur = std::min<int64_t>(valeur, FValeurMax);
    FValeur = static_cast<int32_t>(valeur);
    if (FOptions.Contient(KtPOInfinie) || FValeur != FValeurMax)
        RafraichirEtTraiter();
    else
        RafraichirJauge();
}

void TKtMerePatience::Progresser(int32_t APas, int32_t AAjoutMax) {
    TGardeTraitement garde(*this);
    // The maximum grows before the step, or the step would be held to the old one. Counting up
    // from 100 of 100 with a step of 5 and 10 added gives 105 of 110; in the other order the value
    // would stay at 100.
    if (AAjoutMax != 0) SetValeurMax(FValeurMax + AAjoutMax);
    Incrementer(APas);
    TraiterMessagesEnAttente();
}

// Options are cleared after the values, so a caller wanting interruption or captions must set them
// after this call. SetValeur(0) matters when counting down, where SetValeurMax has just put the
// value at AMax.
void TKtMerePatience::Initialiser(int32_t AMax) {
    TGardeTraitement garde(*this);
    SetValeurMax(AMax);
    SetValeurMin(0);
    SetValeur(0);
    SetOptions(TKtPatienceOptions{});
    Afficher();
}

void TKtMerePatience::SetSablier(bool AActif) {
    if (Screen) Screen->SetCursor(AActif ? crHourGlass : crDefault);
}

bool TKtMerePatience::Interrompu() {
    TGardeTraitement garde(*this);
    if (!FInterrompu) TraiterMessagesEnAttente();
    // The result is copied before the guard is destroyed, so it survives a release carried out at
    // that point; the form itself may then be gone for the caller.
    return FInterrompu;
}

void TKtMerePatience::DemanderLiberation() {
    if (FProfondeur == 0) {
        Free();
        return;
    }
    FLiberationDemandee = true;
    // Hiding goes through DoHide, so the other windows are enabled again at once even though the
    // object lives on until the outermost operation returns.
    if (Visible()) Masquer();
}

// --- showing and hiding ---------------------------------------------------------------------

void TKtMerePatience::Afficher() {
    // Forgets a click left from an earlier showing, which would otherwise interrupt the new
    // operation at its first poll.
    FInterrompu = false;
    RafraichirMiseEnPage();
    RafraichirJauge();
    Show();
    if (ITaskbarNotifications* n = NotificationBarreTaches()) {
        if (FOptions.Contient(KtPOInfinie))
            n->PatienceInfinieAffichee();
        else
            n->PatienceAffichee();
    }
    Invalidate();
}

void TKtMerePatience::Masquer() {
    Hide();
    if (ITaskbarNotifications* n = NotificationBarreTaches()) n->FenetreTerminee();
}

void TKtMerePatience::DoShow() {
    TKtSkinForm::DoShow();
    FJaugeInfinie->Demarrer();
    // Starting the gauge puts it back at its minimum: the form's value is given again.
    RafraichirJauge();
    if (!Parent()) CentrerSurParentPopup();
    // Keeps Desactiver and Reactiver paired. A disabler received from outside is already active,
    // so the first show skips this; DoHide then sets the flag, and the next show disables the
    // windows again.
    if (FDesactiverAAffichage) {
        FDesactiverAAffichage = false;
        FDesactivateur->Desactiver();
    }
}

void TKtMerePatience::DoHide() {
    FJaugeInfinie->Arreter();
    FDesactivateur->Reactiver();
    FDesactiverAAffichage = true;
    TKtSkinForm::DoHide();
}

void TKtMerePatience::AppliquerPosition() {
    CentrerSur(Screen ? Screen->ActiveForm() : nullptr);
}

void TKtMerePatience::Paint(TCanvas& ACanvas) {
    // The inherited painting comes first, or it could cover the frame that stands in for the
    // missing window border.
    TKtSkinForm::Paint(ACanvas);
    ACanvas.Brush()->SetColor(CouleurTextes);
    ACanvas.FrameRect(ClientRect());
}
