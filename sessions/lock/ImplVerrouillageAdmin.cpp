/*
 * Applies lock changes in one pattern: the derived class does the locking through
 * AppliquerVerrouillage, the inactivity controller is stopped or restarted, then the subscribers
 * are told. When the controller expires, SurInactivite queues a TTraitementVerrouillageDiffere,
 * which holds a reference to the lock and ends in VerrouillerTout once its state allows it. A
 * right click on the attached button opens the delay menu, whose choices come back through
 * ChoisirDelai to the same controller. The button shows the lock state as it was when
 * ActualiserBouton last ran.
 */
#include "sessions/lock/ImplVerrouillageAdmin.h"

#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/I_MessageSimple.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "serialization/json/I_RefJsonObject.h"

#include <exception>

KT_CHAINE_RESSOURCE(RS_Delai3Min, u"3 min");
KT_CHAINE_RESSOURCE(RS_Delai5Min, u"5 min");
KT_CHAINE_RESSOURCE(RS_Delai10Min, u"10 min");
KT_CHAINE_RESSOURCE(RS_Delai20Min, u"20 min");
KT_CHAINE_RESSOURCE(RS_Delai30Min, u"30 min");
KT_CHAINE_RESSOURCE(RS_Delai60Min, u"60 min");
KT_CHAINE_RESSOURCE(RS_VerrouillerAccesApplication, u"Verrouiller l'accès à l'application.");
KT_CHAINE_RESSOURCE(RS_DeverrouillerAccesApplication, u"Déverrouiller l'accès à l'application.");
KT_CHAINE_RESSOURCE(RS_ClicDroitDelaiVerrouillage,
                    u"Clic droit pour paramétrer le délais de verrouillage automatique.");

KT_DEFINIR_CLASSE(TCustomVerrouillageAdmin, TObjetInterfacable,
                  IVerrouillageAdministrationAuthentification)
KT_DEFINIR_CLASSE(TControleurActiviteUtilisateurVerrouillageIU, TControleurActiviteUtilisateur)
KT_DEFINIR_CLASSE(TTraitementVerrouillageDiffere,
                  TTraitementDiffereApresSortieSaisieEtFermetureFiches)

namespace {

struct TChoixDelai {
    int32_t Secondes;
    const TChaineRessource* Libelle;
};

// In increasing seconds.
constexpr TChoixDelai kChoixDelais[] = {
    {180, &RS_Delai3Min},   {300, &RS_Delai5Min},   {600, &RS_Delai10Min},
    {1200, &RS_Delai20Min}, {1800, &RS_Delai30Min}, {3600, &RS_Delai60Min},
};

constexpr int32_t kGroupeBouton = 1;

String HintBouton(const TChaineRessource& APremiere) {
    return String(APremiere) + u"\r\n" + String(RS_ClicDroitDelaiVerrouillage);
}

// A null control fails the cast as well and raises EInvalidCast, so callers use the result without
// testing it.
TKtFlatBoutonImage* BoutonDe(TWinControl* AControle) {
    auto* bouton = dynamic_cast<TKtFlatBoutonImage*>(AControle);
    if (bouton == nullptr) throw EInvalidCast(String(RS_TranstypageIncorrect));
    return bouton;
}

} // namespace

// --- the lock ---------------------------------------------------------------------------

TCustomVerrouillageAdmin::TCustomVerrouillageAdmin(IPersistanceParametresApplicatif* AParametres,
                                                   IControleurActiviteUtilisateur* AControleur)
    : TObjetInterfacable(true) {
    FControleur =
        AControleur != nullptr
            ? Ref<IControleurActiviteUtilisateur>(AControleur)
            : Ref<IControleurActiviteUtilisateur>(
                  Creer<TControleurActiviteUtilisateurVerrouillageIU>(this, AParametres, 0));
    FNotificateur =
        TInvocateurMultiple::Creer<TEvenementNotificationChangementVerrouillageIU>(geiAbandonner);
}

TCustomVerrouillageAdmin::~TCustomVerrouillageAdmin() {
    // A controller held elsewhere too must not reach this lock once it is gone.
    if (auto* propre =
            dynamic_cast<TControleurActiviteUtilisateurVerrouillageIU*>(FControleur.Get())) {
        // Forgetting comes before stopping: an expiry arriving in between finds a null lock in
        // SurInactivite and queues nothing. A supplied controller of another class fails the cast
        // and is left as it is.
        propre->Oublier();
        propre->Arreter();
    }
    FreeAndNil(FMenuDelais);
}

void TCustomVerrouillageAdmin::AfterConstruction() {
    TObjetInterfacable::AfterConstruction();
    // Must not move to the constructor, where the pure virtual AppliquerVerrouillage could not
    // reach the derived class. This first unlock neither starts the controller nor tells the
    // subscribers.
    AppliquerVerrouillage(false, true);
}

void TCustomVerrouillageAdmin::Notifier(bool AVerrou) {
    FNotificateur->Invocateur()(AVerrou);
}

void TCustomVerrouillageAdmin::DefinirVerrouillage(bool AVerrouille) {
    // Asking for the state already in force does nothing, whereas ChangerVerrouillage applies and
    // notifies at each call.
    if (EstVerrouille() != AVerrouille) ChangerVerrouillage(AVerrouille);
}

void TCustomVerrouillageAdmin::VerrouillerTout() {
    AppliquerVerrouillage(true, true);
    // With everything locked there is no inactivity left to watch.
    FControleur->Arreter();
    Notifier(true);
}

void TCustomVerrouillageAdmin::ChangerVerrouillage(bool AVerrouille) {
    try {
        AppliquerVerrouillage(AVerrouille, false);
        // A lock applied without ATous may leave something unlocked, so the controller stops only
        // when the derived class reports everything locked; otherwise it is started.
        if (TousVerrouilles())
            FControleur->Arreter();
        else
            FControleur->Demarrer(nullptr);
    } catch (...) {
        // The error is kept so that subscribers hear of the attempt before the caller receives it.
        // The normal notification stays outside the try block, otherwise a subscriber that raises
        // would trigger a second one.
        const std::exception_ptr erreur = std::current_exception();
        Notifier(AVerrouille);
        std::rethrow_exception(erreur);
    }
    Notifier(AVerrouille);
}

int32_t TCustomVerrouillageAdmin::GetDelaiVerrouillage() {
    return FControleur->GetDelai();
}

void TCustomVerrouillageAdmin::SetDelaiVerrouillage(int32_t ASecondes) {
    // When SetDelai raises, the controller is not restarted; ChoisirDelai turns the
    // EDelaiInactivite case into a message.
    FControleur->SetDelai(ASecondes);
    FControleur->Demarrer(nullptr);
}

void TCustomVerrouillageAdmin::ActiverControleActivite(bool AActif) {
    if (AActif)
        FControleur->Demarrer(nullptr);
    else
        FControleur->Arreter();
}

TDateTime TCustomVerrouillageAdmin::GetEcheanceVerrouillage() {
    return FControleur->GetEcheance();
}

Ref<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>>
TCustomVerrouillageAdmin::GetNotificateur() {
    return FNotificateur;
}

// --- the delay menu ---------------------------------------------------------------------

void TCustomVerrouillageAdmin::RemplirMenuDelais(TKtPopupMenu* AMenu) {
    // The check mark needs an exact match: a delay of 600 checks "10 min", while 450 would leave
    // all the choices unchecked.
    const int32_t courant = FControleur->GetDelai();
    AMenu->Items()->Clear();
    for (const TChoixDelai& choix : kChoixDelais) {
        TDrawMenuItem* element =
            AMenu->AddMenuItem(String(*choix.Libelle), [this](TObject* S) { ChoisirDelai(S); });
        element->Tag = choix.Secondes;
        element->SetChecked(choix.Secondes == courant);
    }
}

void TCustomVerrouillageAdmin::ChoisirDelai(TObject* ASender) {
    auto* element = dynamic_cast<TMenuItem*>(ASender);
    // Choosing the delay already in force is ignored: with 300 seconds set, a click on "5 min"
    // carries the tag 300 and returns without restarting the controller.
    if (element == nullptr || element->Tag == FControleur->GetDelai()) return;
    try {
        SetDelaiVerrouillage(static_cast<int32_t>(element->Tag));
    } catch (const EDelaiInactivite& E) {
        I_MessageSimple::MessageInformation(E.Message, String());
        return;
    }
    if (auto* menu = dynamic_cast<TKtPopupMenu*>(element->GetParentMenu())) RemplirMenuDelais(menu);
}

void TCustomVerrouillageAdmin::AfficherMenuDelais(const TPoint& APoint) {
    if (FMenuDelais == nullptr) {
        // Made without an owner, so the destructor of the lock has to free it.
        FMenuDelais = Creer<TKtPopupMenu>(nullptr);
        RemplirMenuDelais(FMenuDelais);
    }
    FMenuDelais->Popup(APoint.X, APoint.Y);
}

// --- the toggle button ------------------------------------------------------------------

void TCustomVerrouillageAdmin::AttacherBouton(TWinControl* AControle) {
    TKtFlatBoutonImage* bouton = BoutonDe(AControle);
    // The handler keeps plain pointers to the lock and the button, so the lock must live as long
    // as the button can be clicked.
    bouton->OnMouseDown = [this, bouton](TObject*, TMouseButton AButton, TShiftState, int32_t,
                                         int32_t) {
        if (AButton != mbRight || EstVerrouille()) return;
        // The menu opens under the button's lower left corner, first computed in the parent's
        // coordinates. Left 40, Top 10 and Height 24 give (40, 34), which the parent then converts
        // to screen coordinates.
        TPoint coin{bouton->Left(), bouton->Top() + bouton->Height()};
        if (TWinControl* parent = bouton->Parent()) coin = parent->ClientToScreen(coin);
        AfficherMenuDelais(coin);
    };
    bouton->SetShowHint(true);
    bouton->SetVisible(true);
    bouton->CouleurGlypheSurFace = true;
    bouton->SetGlyphes(C_icon_lock, C_icon_unlock, clNone, clNone);
    // Each hint names what a click would do, not the current state: the button is down while
    // unlocked, so its pressed hint offers to lock.
    bouton->HintEnfonce = HintBouton(RS_VerrouillerAccesApplication);
    bouton->HintRelache = HintBouton(RS_DeverrouillerAccesApplication);
    bouton->SetGroupIndex(kGroupeBouton);
    bouton->SetAllowAllUp(true);
    bouton->SetDrawButtonFace(false);
    bouton->SetTabStop(false);
    ActualiserBouton(bouton);
}

// Down means unlocked, hence the negation. The methods that change the lock here do not call this,
// so the button must be refreshed after a change.
void TCustomVerrouillageAdmin::ActualiserBouton(TWinControl* AControle) {
    BoutonDe(AControle)->SetEnfonce(!EstVerrouille());
}

// --- the lock's controller --------------------------------------------------------------

TControleurActiviteUtilisateurVerrouillageIU::TControleurActiviteUtilisateurVerrouillageIU(
    TCustomVerrouillageAdmin* AVerrouillage, IPersistanceParametresApplicatif* AParametres,
    int32_t ADelai)
    : TControleurActiviteUtilisateur(AParametres, ADelai), FVerrouillage(AVerrouillage) {}

void TControleurActiviteUtilisateurVerrouillageIU::SurInactivite() {
    if (FVerrouillage == nullptr) return;
    // The manager is fetched before the treatment is built, because building it can already close
    // windows; without a manager the call raises first and nothing is closed.
    Ref<IGestionTraitementDiffere> gestion =
        TSingletonDictionnaireExtensions::Get<IGestionTraitementDiffere>();
    Ref<ITraitementDiffere> traitement(Creer<TTraitementVerrouillageDiffere>(FVerrouillage));
    gestion->AjouterTraitement(traitement.Get(), false);
}

// --- the deferred lock ------------------------------------------------------------------

namespace {

TComponent* FormePrincipale() {
    return Application != nullptr ? static_cast<TComponent*>(Application->MainForm()) : nullptr;
}

} // namespace

// The base closes the other windows from its creation: not while a wait is in progress.
TTraitementVerrouillageDiffere::TTraitementVerrouillageDiffere(
    IVerrouillageAdministrationAuthentification* AVerrouillage)
    : TTraitementDiffereApresSortieSaisieEtFermetureFiches(
          AttenteEnCours() ? nullptr : FormePrincipale(), u"VerrouillageDiffere"),
      FVerrouillage(AVerrouillage) {
    // The base received null if a wait was in progress at creation; the main window is set here in
    // both cases.
    FControle = FormePrincipale();
}

// Static because the constructor calls it while choosing the base's argument, before the object
// exists.
bool TTraitementVerrouillageDiffere::AttenteEnCours() {
    return TSingletonDictionnaireExtensions::Get<IAttente>()->EstEnAttente();
}

int32_t TTraitementVerrouillageDiffere::EtatExecution(bool ATermine) {
    if (ATermine) return eeAbandonner;
    // Tested before the base is asked, so a wait that began after creation also postpones the
    // lock.
    if (AttenteEnCours()) return eePasEncore;
    return TTraitementDiffereApresSortieSaisieEtFermetureFiches::EtatExecution(ATermine);
}

bool TTraitementVerrouillageDiffere::Executer() {
    FVerrouillage->VerrouillerTout();
    return true;
}
