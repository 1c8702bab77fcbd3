/*
 * Gives a main window its shortcut filtering, its idle task and its orderly end. A key reaching a
 * child control comes through CMChildKey to IsShortCut, which goes through the overridable hooks
 * and the input tests before it searches the form's menus. Idle time goes through Executer to
 * TraiterIdle, which spaces out TraitementPeriodique with FProchainTraitement. The stop message is
 * registered in DoCreate and allowed on the window handle, whichever of the two comes first;
 * WndProc ends the application on it or on an accepted end of session.
 */
#include "CommunProduits/Application/KtFenetrePrincipaleCommune.h"

#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "application/GestionSaisies.h"
#include "platform/rtl/Horloge.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/EditionRiche.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/ListesDeroulantes.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Saisies.h"
#include "platform/vcl/ZonesListe.h"
#include "windows/GestionMessagesWindowsInterProcessus.h"

KT_DEFINIR_CLASSE(TKtFenetrePrincipaleCommune, TForm, IInterface, IServiceKorva)
KT_DEFINIR_MESSAGES(TKtFenetrePrincipaleCommune, KT_MESSAGE(CM_CHILDKEY, CMChildKey),
                    KT_MESSAGE(WM_QUERYENDSESSION, WMQueryEndSession))

namespace {

// The system command that moves a window by its caption (SC_MOVE + HTCAPTION).
constexpr WPARAM kDeplacementParTitre = 0xF012;

bool ToucheEnfoncee(int32_t AVirtKey) {
    return GetKeyState(AVirtKey) < 0;
}

// The enabled item of the tree with that shortcut, its parents enabled; null when none.
TMenuItem* ElementDuRaccourci(TMenuItem* AElement, uint16_t ARaccourci) {
    if (AElement == nullptr || !AElement->Enabled) return nullptr;
    // An item with children is a submenu and is not clicked itself; the search goes on into it.
    // The first match in menu order wins.
    if (AElement->ShortCut == ARaccourci && AElement->Count() == 0) return AElement;
    for (int32_t i = 0; i < AElement->Count(); ++i)
        if (TMenuItem* trouve = ElementDuRaccourci(AElement->Items(i), ARaccourci)) return trouve;
    return nullptr;
}

} // namespace

TKtFenetrePrincipaleCommune::TKtFenetrePrincipaleCommune(TComponent* AOwner) : TForm(AOwner) {}

TKtFenetrePrincipaleCommune::TKtFenetrePrincipaleCommune(TComponent* AOwner, TCreationNouvelle,
                                                         int32_t ADummy)
    : TForm(AOwner, CreateNew, ADummy) {}

HRESULT TKtFenetrePrincipaleCommune::QueryInterface(const TGUID& AIID, void** AObj) {
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    *AObj = entree ? entree->Convertir(this) : nullptr;
    return entree ? S_OK : E_NOINTERFACE;
}

bool TKtFenetrePrincipaleCommune::Entrer() {
    // The counter makes entry exclusive. Sortir belongs to a caller that got true: after a refused
    // entry it would bring the counter to 0 while the first caller is still inside.
    if (FCompteurEntree != 0) return false;
    FCompteurEntree = 1;
    return true;
}

bool TKtFenetrePrincipaleCommune::TraiterIdle() {
    const uint64_t maintenant = plateforme::HorlogeMs();
    // Zero means that the task has not run yet. After a run at 10000 the next time is 10500: a
    // call at 10500 still returns at once, one at 10501 runs the task.
    if (FProchainTraitement != 0 && FProchainTraitement >= maintenant) return true;
    // Set before the task runs: a long task does not push the next one further.
    FProchainTraitement = maintenant + kIntervalleTraitementMs;
    TraitementPeriodique();
    return true;
}

void TKtFenetrePrincipaleCommune::RestaurerApplication() {
    if (Application == nullptr) return;
    TForm* principale = Application->MainForm();
    if (principale != nullptr && principale->WindowState() == wsMinimized)
        principale->SetWindowState(wsNormal);
}

bool TKtFenetrePrincipaleCommune::EstRaccourciTraite(const TMessage&) {
    return false;
}

bool TKtFenetrePrincipaleCommune::EstRaccourciSpecifique(const TMessage&) {
    return false;
}

bool TKtFenetrePrincipaleCommune::EstControleSaisie(TControl* AControle) {
    // The tree has no tree view: the rich edit stands for the rich-text pack's control.
    return dynamic_cast<TCustomEdit*>(AControle) || dynamic_cast<TCustomComboBox*>(AControle) ||
           dynamic_cast<TCustomRichEdit*>(AControle) || dynamic_cast<TCustomListBox*>(AControle) ||
           dynamic_cast<TKtHTMLViewer*>(AControle);
}

bool TKtFenetrePrincipaleCommune::IsShortCut(TMessage& AToucheMsg) {
    // The order matters: this hook can claim a key even during input or for a hidden window, while
    // EstRaccourciSpecifique is asked once those tests have passed.
    if (EstRaccourciTraite(AToucheMsg)) return true;
    if (TSingletonGestionSaisies::EstEnSaisie() || !Visible()) return false;
    if (Screen != nullptr && EstControleSaisie(Screen->ActiveControl())) return false;
    if (EstRaccourciSpecifique(AToucheMsg)) return true;
    const auto touche = static_cast<uint16_t>(AToucheMsg.WParam);
    const TShiftState etat = KeyDataToShiftState(AToucheMsg.LParam);
    return RaccourciMenus(
        ::ShortCut(touche, etat.Contient(ssShift), etat.Contient(ssCtrl), etat.Contient(ssAlt)));
}

bool TKtFenetrePrincipaleCommune::RaccourciMenus(uint16_t ARaccourci) {
    // Items without a shortcut hold scNone too, so this value would click the first enabled leaf
    // item.
    if (ARaccourci == scNone) return false;
    for (int32_t i = 0; i < ComponentCount(); ++i) {
        auto* menu = dynamic_cast<TMenu*>(Components(i));
        if (menu == nullptr) continue;
        if (TMenuItem* element = ElementDuRaccourci(menu->Items(), ARaccourci)) {
            element->Click();
            return true;
        }
    }
    return false;
}

void TKtFenetrePrincipaleCommune::CMChildKey(TMessage& AMessage) {
    // The key's data: only the modifiers count for a shortcut.
    LPARAM donnees = 0;
    if (ToucheEnfoncee(VK_MENU)) donnees |= LPARAM{1} << 29;
    TMessage touche{WM_KEYDOWN, AMessage.WParam, donnees, 0};
    AMessage.Result = IsShortCut(touche) ? 1 : 0;
}

void TKtFenetrePrincipaleCommune::WMQueryEndSession(TMessage& AMessage) {
    AMessage.Result = CloseQuery() ? 1 : 0;
}

void TKtFenetrePrincipaleCommune::DeplacerFenetre(TMouseButton AButton) {
    if (BorderStyle() != bsNone || AButton != mbLeft) return;
    // The press captured the mouse for the clicked control; the capture must go before the
    // system's move loop can take over.
    ReleaseCapture();
    Perform(WM_SYSCOMMAND, kDeplacementParTitre, 0);
}

void TKtFenetrePrincipaleCommune::DoCreate() {
    TForm::DoCreate();
    FMessageArretDemande = GestionMessagesWindowsInterProcessus::EnregistrerMessage(
        plateforme::CheminExecutable(), OIP_ArretDemande);
    // A handle created before this step was set up while the message number was still 0, so the
    // permission is given again; handles created later get it in CreateHandle.
    if (HandleAllocated()) AutoriserMessageArret();
}

void TKtFenetrePrincipaleCommune::VisibleChanging() {
    TForm::VisibleChanging();
    // Runs before the state flips: Visible still false means that the window is about to show.
    if (!Visible()) AvantAffichage();
}

void TKtFenetrePrincipaleCommune::CreateHandle() {
    TForm::CreateHandle();
    // The platform has no session-change notifications to register for.
    AutoriserMessageArret();
}

void TKtFenetrePrincipaleCommune::AutoriserMessageArret() {
    GestionMessagesWindowsInterProcessus::AutoriserMessages(FHandle, {FMessageArretDemande});
}

void TKtFenetrePrincipaleCommune::WndProc(TMessage& AMessage) {
    // The inherited call comes first because it dispatches WM_QUERYENDSESSION to its handler,
    // whose Result is tested below. The test against 0 matters since an unregistered message
    // number would match WM_NULL.
    TForm::WndProc(AMessage);
    const bool arret = FMessageArretDemande != 0 && AMessage.Msg == FMessageArretDemande;
    const bool finSession = AMessage.Msg == WM_QUERYENDSESSION && AMessage.Result != 0;
    if ((arret || finSession) && Application != nullptr) Application->Terminate();
}
