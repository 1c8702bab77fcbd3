/*
 * Builds message boxes with their own title bar and shows them either at once or through a queue.
 * Each of the three kinds sets its colour, its icon and whether it waits. Afficher opens a box
 * that does not wait directly, while one that waits goes into FAttente and moves to FAffiches for
 * as long as its modal loop runs. A modal caller waits for its turn, whereas a non-modal one
 * returns and leaves the box to the queue's idle-time call. The queue keeps plain pointers, so a
 * box takes itself out of both lists when destroyed.
 */
#include "CommunProduits/Affichage/dialogs/KtMessages.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/I_TaskbarNotifications.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtForm.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/base/KtTessFontImage.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>
#include <memory>

KT_DEFINIR_CLASSE(TKtCustomMessage, TKtCustomBoiteDeDialogue, IGestionEmpilable)
KT_DEFINIR_CLASSE(TKtInformation, TKtCustomMessage)
KT_DEFINIR_CLASSE(TKtConfirmation, TKtCustomMessage)
KT_DEFINIR_CLASSE(TKtMrFiche, TKtCustomMessage)
KT_DEFINIR_CLASSE(TPileMessagesEnAttente, TServiceKorvaNonReentrant)
KT_DEFINIR_CLASSE_FINALISABLE(TSingletonPileMessagesEnAttente)
KT_DEFINIR_MESSAGES(TKtCustomMessage, KT_MESSAGE(WM_NCPAINT, WMNCPaint))

KT_CHAINE_RESSOURCE(RS_KtMessageInformation, u"Information");
KT_CHAINE_RESSOURCE(RS_KtMessageConfiramtion, u"Confirmation");

namespace KtMessages {

namespace {

// The application service's display name, else the executable's name without extension.
String NomApplication() {
    if (Ref<IInformationApplication> info =
            TSingletonDictionnaireExtensions::Get<IInformationApplication>(true))
        return info->GetLibelleApplication();
    String nom = plateforme::ParamStr(0);
    // Keeps what follows the last separator of either kind, then drops the last extension only:
    // "C:\Apps\Outil.v2.exe" becomes "Outil.v2.exe", then "Outil.v2".
    const size_t barre = nom.find_last_of(u"/\\");
    if (barre != String::npos) nom.erase(0, barre + 1);
    const size_t point = nom.rfind(u'.');
    // A dot in first place is part of the name, so ".outil" is kept whole rather than emptied.
    if (point != String::npos && point > 0) nom.erase(point);
    return nom;
}

} // namespace

String CaptionAvecApplication(const String& AEntete) {
    return AEntete + u" - " + NomApplication();
}

} // namespace KtMessages

namespace {

// The main form's task-bar notifications; null when it has none.
ITaskbarNotifications* NotificationsBarreTaches() {
    if (!Application || !Application->MainForm()) return nullptr;
    return dynamic_cast<ITaskbarNotifications*>(Application->MainForm());
}

// A missing Application counts as terminating, so the loops that test this stop before they use
// it.
bool ApplicationSeTermine() {
    return !Application || Application->Terminated();
}

// White, normal state, ratio 1.
TypeInfoChar Icone(TypeCodeChar ACode) {
    TypeInfoChar icone;
    icone.CreateBasic(ACode, 0xFFFFFF, efsNormal, rNormal);
    return icone;
}

} // namespace

// --- the box -------------------------------------------------------------------------------

TKtCustomMessage::~TKtCustomMessage() {
    // Existante rather than Get: destroying a box must not create a queue, for instance once the
    // queue has been finalised.
    if (TPileMessagesEnAttente* pile = TSingletonPileMessagesEnAttente::Existante())
        pile->Retirer(this);
    if (ITaskbarNotifications* n = NotificationsBarreTaches()) n->FenetreTerminee();
}

void TKtCustomMessage::ApresConstructionBoite() {
    OnShow = [this](TObject* Sender) { SurAffichage(Sender); };
    // The title bar must exist by now, because SetCouleurTitre and SetIconeTitre do nothing
    // without one.
    InitialiserApparence();
    SetColor(KtJeuxCouleurs::CouleurFondSecondaire());
    PanneauBoutons()->SetColor(KtJeuxCouleurs::CouleurFondSecondaire());
    if (Contenu()) Contenu()->SetParentColor(true);
    SetBorderWidth(LargeurFrame());
    SetSansBordure(true);
    // With no style element left on, a VCL style does not replace the colours set above.
    StyleElements = {};
    DeplacerSurClic(this);
}

// Replaces the control's OnMouseDown with one that moves the whole box, not the control. The
// handler holds the box's pointer, so the control must not take clicks after the box is gone.
void TKtCustomMessage::DeplacerSurClic(TControl* AControle) {
    AControle->OnMouseDown = [this](TObject*, TMouseButton AButton, TShiftState, int32_t, int32_t) {
        DemarrerDeplacement(AButton != mbLeft);
    };
}

// The title bar: coloured, bold white caption, no help nor settings button.
void TKtCustomMessage::CreerEntete() {
    FPanelTitre = Creer<TKtPanelTitre>(this);
    FPanelTitre->SetAlign(alTop);
    FPanelTitre->SetParent(this);
    FPanelTitre->SetAlignWithMargins(false);
    TMargins* m = FPanelTitre->Margins();
    m->SetLeft(0);
    m->SetTop(0);
    m->SetRight(0);
    m->SetBottom(0);
    FPanelTitre->Font()->SetSize(9);
    FPanelTitre->SetStylePoliceTitre(TFontStyles{fsBold});
    FPanelTitre->SetCouleurPoliceTitre(0xFFFFFF);
    FPanelTitre->SetBoutonAide(false);
    // Connected even though the button starts hidden: MettreAJourAide may show it each time the
    // box appears.
    FPanelTitre->OnAideClick = [this](TObject* Sender) { ClicAide(Sender); };
    FPanelTitre->SetBoutonConfiguration(false);
    FPanelTitre->SetColor(KtMessages::CouleurTitreInitiale);
    DeplacerSurClic(FPanelTitre);
    // Made after the box was scaled to its screen: brought to the box's scale.
    KtControlsUtils::AmenerAEchelle(FPanelTitre, CurrentPPI());
}

int32_t TKtCustomMessage::HauteurEntete() {
    if (!FPanelTitre) return 0;
    return FPanelTitre->Top() + FPanelTitre->Height() + FPanelTitre->Margins()->Bottom();
}

void TKtCustomMessage::SetTitre(const String& ATitre) {
    if (FPanelTitre) FPanelTitre->SetCaption(ATitre);
}

const String& TKtCustomMessage::Titre() const {
    return FPanelTitre ? FPanelTitre->Caption() : Caption();
}

void TKtCustomMessage::SetCouleurTitre(TColor AColor) {
    if (!FPanelTitre) return;
    FPanelTitre->SetColor(AColor);
    // WMNCPaint draws the box's frame in the title's colour, so recolouring the bar alone is not
    // enough.
    Invalidate();
}

TColor TKtCustomMessage::CouleurTitre() const {
    return FPanelTitre ? FPanelTitre->Color() : KtMessages::CouleurTitreInitiale;
}

void TKtCustomMessage::SetIconeTitre(const TypeInfoChar& AInfoChar) {
    if (!FPanelTitre) return;
    FPanelTitre->SetIcone(AInfoChar);
    // The image covers part of the bar and takes the clicks there, so it needs its own move
    // handler. It is fetched after SetIcone, to get the image then in use.
    DeplacerSurClic(FPanelTitre->ImageGauche());
}

const TypeInfoChar& TKtCustomMessage::IconeTitre() const {
    // Static because a reference is returned: the empty icon has to outlive the call.
    static const TypeInfoChar aucune;
    const auto* image =
        FPanelTitre ? dynamic_cast<const TKtTessFontImage*>(FPanelTitre->ImageGauche()) : nullptr;
    return image ? image->InfoChar() : aucune;
}

// The help button shows when a help sheet is named and the help-sheet service is there, with
// the sheet's title as hint.
void TKtCustomMessage::MettreAJourAide() {
    if (!FPanelTitre) return;
    Ref<IMonsieurFiche> service;
    const bool aide = !FicheAide().empty() && KtForm::TrouverMonsieurFiche(service);
    FPanelTitre->SetBoutonAide(aide);
    // The service is read only when it was found; otherwise an empty hint clears any earlier sheet
    // title.
    FPanelTitre->SetHintBouton(
        NumBoutonAide, aide ? KtForm::TitreFicheOuVide(service.Get(), FicheAide()) : String());
}

// A named sheet with its service available comes first; OnAide is called only when one of the two
// is missing.
void TKtCustomMessage::ClicAide(TObject* Sender) {
    Ref<IMonsieurFiche> service;
    if (!FicheAide().empty() && KtForm::TrouverMonsieurFiche(service)) {
        service->AfficherFiche(FicheAide());
        return;
    }
    if (OnAide) OnAide(Sender);
}

void TKtCustomMessage::SurAffichage(TObject*) {
    // A help sheet may have been named since the box was made.
    MettreAJourAide();
    DonnerFocusBoutonDefaut();
}

void TKtCustomMessage::DonnerFocusBoutonDefaut() {
    // This compares the whole set, so the close button gets the focus only when it stands alone. A
    // set with neither that exact content nor KtBYes leaves the focus where it is.
    if (Boutons() == TKtBDBoutons{KtBFermer})
        DonnerFocusBouton(KtBFermer);
    else if (Boutons().Contient(KtBYes))
        DonnerFocusBouton(KtBYes);
}

// After the default border: a frame in the title's colour over it.
void TKtCustomMessage::WMNCPaint(TMessage& AMessage) {
    DispatchHerite(TKtCustomMessage::ClassInfo(), AMessage);
    // The message carries a canvas pointer in WParam here, and nothing is drawn when it is null.
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    const int32_t b = LargeurFrame();
    // The pen is b - 1 wide, so a frame narrower than 2 would leave no width to draw with.
    if (!canevas || b < 2) return;
    canevas->Brush()->SetStyle(bsClear);
    canevas->Pen()->SetColor(CouleurTitre());
    canevas->Pen()->SetWidth(b - 1);
    // With b = 4 and a box of 300 by 200, the pen is 3 wide and the rectangle runs from (3, 3) to
    // (298, 198). The clear brush leaves the inside untouched.
    canevas->Rectangle(b - 1, b - 1, Width() - b + 2, Height() - b + 2);
}

// --- showing through the queue -------------------------------------------------------------

void TKtCustomMessage::Afficher(bool AModal) {
    TPileMessagesEnAttente& pile = TSingletonPileMessagesEnAttente::Get();
    if (!FMiseEnAttente) {
        pile.MontrerMessage(this);
    } else {
        // Queued before waiting, so the box keeps its place among those asked for later.
        pile.Empiler(this);
        if (!AModal) {
            // The caller goes on without waiting for an answer, so the box asks for its own
            // release when it closes.
            OnClose = [](TObject*, TCloseAction& AAction) { AAction = caFree; };
            return;
        }
        // Terminating: what waits stays queued, not flashed up and cancelled at once.
        if (!AttendreSonTour(pile)) return;
    }
    // Shows all that is queued, this box included on the modal path, so a modal call may return
    // only after several boxes were answered. Only the queue is used here, as the box may have
    // been freed during its loop.
    if (pile.EstNonVide()) pile.AfficherTous();
}

bool TKtCustomMessage::AttendreSonTour(TPileMessagesEnAttente& APile) {
    TKtCustomMessage* visible = nullptr;
    while (APile.TrouverMessageVisible(visible)) {
        if (ApplicationSeTermine()) return false;
        if (visible->ModalResult() != mrNone) {
            // Answered, its own loop not back yet: no message may come to wake us.
            visible->Hide();
            continue;
        }
        // Sleeps until the next message: a turn that only pumped would spin.
        Application->HandleMessage();
    }
    // Tested again because the last visible box may have gone precisely because the application is
    // terminating.
    return !ApplicationSeTermine();
}

// --- the three kinds -----------------------------------------------------------------------

TKtInformation::TKtInformation(TComponent* AOwner, TControl* AContenu)
    : TKtInformation(AOwner, TKtBDBoutons{KtBFermer}, AContenu) {}

TKtInformation::TKtInformation(TComponent* AOwner, TKtBDBoutons ABoutons, TControl* AContenu)
    : TKtCustomMessage(AOwner, ABoutons,
                       KtMessages::CaptionAvecApplication(RS_KtMessageInformation), AContenu) {}

void TKtInformation::InitialiserApparence() {
    SetCouleurTitre(KtMessages::CouleurInformation);
    SetIconeTitre(Icone(C_icon_info_sign));
    // Information boxes take their turn: Afficher queues them instead of opening them over a
    // visible one.
    SetMiseEnAttente(true);
    if (ITaskbarNotifications* n = NotificationsBarreTaches()) n->InformationCreee();
}

TKtConfirmation::TKtConfirmation(TComponent* AOwner, TKtBDBoutons ABoutons, TControl* AContenu)
    : TKtCustomMessage(AOwner, ABoutons,
                       KtMessages::CaptionAvecApplication(RS_KtMessageConfiramtion), AContenu) {}

void TKtConfirmation::InitialiserApparence() {
    SetCouleurTitre(KtMessages::CouleurConfirmation);
    SetIconeTitre(Icone(C_icon_exclamation_sign));
    // Not queued: Afficher opens a confirmation at once, even over a box already on screen.
    SetMiseEnAttente(false);
    if (ITaskbarNotifications* n = NotificationsBarreTaches()) n->ConfirmationCreee();
}

// The title is used as given, without the application's name that the other two kinds add.
TKtMrFiche::TKtMrFiche(TComponent* AOwner, const String& ATitre, TControl* AContenu)
    : TKtCustomMessage(AOwner, TKtBDBoutons{KtBFermer}, ATitre, AContenu) {}

void TKtMrFiche::InitialiserApparence() {
    SetCouleurTitre(KtMessages::CouleurFiche);
    SetIconeTitre(Icone(C_icon_question_sign));
    SetMiseEnAttente(false);
    if (ITaskbarNotifications* n = NotificationsBarreTaches()) n->InformationCreee();
}

// --- the queue -----------------------------------------------------------------------------

TPileMessagesEnAttente::TPileMessagesEnAttente() : TServiceKorvaNonReentrant(false) {
    // Once the idle trigger stops, the queue still shows what is asked modally.
    try {
        // From here on the application calls Executer when idle, which brings up non-modal
        // messages whose callers have already returned. A failure to register is swallowed, and
        // the queue then lives without that trigger.
        TServicesApplication::Ajouter(this, dsiIdle, psiEnPremier, true);
    } catch (const Exception&) {
    }
}

TPileMessagesEnAttente::~TPileMessagesEnAttente() {
    TServicesApplication::Enlever(this);
}

// The queue does not own the box; the box's destructor calls Retirer so that no dangling pointer
// stays behind.
void TPileMessagesEnAttente::Empiler(TKtCustomMessage* AMessage) {
    FAttente.push_back(AMessage);
}

TKtCustomMessage* TPileMessagesEnAttente::Depiler() {
    if (FAttente.empty()) return nullptr;
    TKtCustomMessage* message = FAttente.front();
    FAttente.pop_front();
    return message;
}

bool TPileMessagesEnAttente::TrouverMessageVisible(TKtCustomMessage*& AMessage) const {
    // Searched from the end, so the box shown last is found first when several are nested.
    const auto it = std::find_if(FAffiches.rbegin(), FAffiches.rend(),
                                 [](TKtCustomMessage* m) { return m->Visible(); });
    AMessage = it == FAffiches.rend() ? nullptr : *it;
    return AMessage != nullptr;
}

void TPileMessagesEnAttente::MontrerMessage(TKtCustomMessage* AMessage) {
    // Listed before ShowModal, so code run in the modal loop finds this box visible and waits
    // behind it.
    FAffiches.push_back(AMessage);
    // The box may go away while shown (freed by code run in its loop): it then left already.
    struct TSortie {
        std::vector<TKtCustomMessage*>& Affiches;
        // Only compared with the list's entries and never dereferenced, since the box may no
        // longer exist at that point.
        TKtCustomMessage* Message;
        ~TSortie() {
            const auto it = std::find(Affiches.rbegin(), Affiches.rend(), Message);
            // A reverse iterator's base lies one past its element, so one more step gives the
            // element itself: for B in [A, B], it.base() is the end and std::next(it).base()
            // points at B. The destructor does this even when ShowModal throws.
            if (it != Affiches.rend()) Affiches.erase(std::next(it).base());
        }
    } sortie{FAffiches, AMessage};
    AMessage->ShowModal();
}

// Not while the application terminates: a box shown then would be cancelled at once; the
// queue keeps it.
void TPileMessagesEnAttente::AfficherTous() {
    // Termination is checked again before each box, and a box queued while another is up is picked
    // up by this same loop.
    while (!ApplicationSeTermine())
        if (TKtCustomMessage* message = Depiler())
            MontrerMessage(message);
        else
            return;
}

void TPileMessagesEnAttente::Retirer(TKtCustomMessage* AMessage) {
    FAttente.erase(std::remove(FAttente.begin(), FAttente.end(), AMessage), FAttente.end());
    FAffiches.erase(std::remove(FAffiches.begin(), FAffiches.end(), AMessage), FAffiches.end());
}

bool TPileMessagesEnAttente::Executer() {
    TKtCustomMessage* visible = nullptr;
    // Idle time also occurs inside a shown box's modal loop; this test keeps the next message from
    // opening on top of it.
    if (!TrouverMessageVisible(visible)) AfficherTous();
    return true;
}

namespace {

std::unique_ptr<TPileMessagesEnAttente, void (*)(TPileMessagesEnAttente*)> gPile{
    nullptr, [](TPileMessagesEnAttente* APile) { APile->Free(); }};

} // namespace

TPileMessagesEnAttente& TSingletonPileMessagesEnAttente::Get() {
    if (!gPile) {
        // After Finaliser the pointer is null again, so a later call makes a new queue and
        // registers its finalisation anew.
        gPile.reset(Creer<TPileMessagesEnAttente>());
        TClasseFinalisable::RecenserFinalisation(&ClasseFinalisable, cfFinalisationPrecoce);
    }
    return *gPile;
}

TPileMessagesEnAttente* TSingletonPileMessagesEnAttente::Existante() {
    return gPile.get();
}

void TSingletonPileMessagesEnAttente::Finaliser() {
    // Destroying the queue unregisters it from idle time but does not free the boxes still
    // waiting. The pointer is null before the deleter runs, so a box destroyed from then on finds
    // no queue and skips Retirer.
    gPile.reset();
}
