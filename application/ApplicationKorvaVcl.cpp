/*
 * Connects the class library's Application object to the application services and runs its message
 * loop as the execution phase. Initialiser installs the idle, message and quit callbacks; Executer
 * creates the main window, turns the loop, and goes through ArreterServices on each way out. The
 * steps that need Application are skipped when it is absent.
 */
#include "application/ApplicationKorvaVcl.h"

#include "application/AttenteApplicationVcl.h"
#include "application/I_MessageSimple.h"
#include "application/ServiceKorvaActualisation.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/services/ServiceKorva.h"
#include "foundation/values/DateFormat.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ListesDeroulantes.h"

#include <exception>

KT_DEFINIR_CLASSE(TApplicationKorvaVcl, TApplicationKorva)

void TApplicationKorvaVcl::Initialiser() {
    TApplicationKorva::Initialiser();
    AppliquerFormatDateCourte();
    if (Application) {
        FApplicationEvents = Creer<TApplicationEvents>(nullptr);
        FApplicationEvents->OnIdle = [this](TObject* Sender, bool& ADone) {
            SurInactivite(Sender, ADone);
        };
        FApplicationEvents->OnMessage = [this](TMsg& AMessage, bool& ATraite) {
            TraiterMessageApplication(AMessage, ATraite);
        };
        Application->CrochetMessageQuitter = [this] { SurMessageQuitter(); };
        Application->Initialize();
        Application->MainFormOnTaskBar = true;
    }
    AjouterExtension(IAttente::IID, Creer<TAttenteApplicationVcl>());
    // No refresh pass while a combo box's list is dropped under the user's pointer.
    TServiceKorvaActualisation::EnregistrerListeDerouleeOuverte(
        [] { return plateforme::UneListeDerouleeOuverte(); });
    TServicesApplication::BouclePrincipaleActive = true;
}

void TApplicationKorvaVcl::SurInactivite(TObject*, bool& ADone) {
    // The services are invoked on the left of the test, so they run even when ADone arrives false;
    // in that case the result stays false whatever they answer.
    ADone = TServicesApplication::Invoquer(dsiIdle) && ADone;
}

void TApplicationKorvaVcl::AppliquerFormatDateCourte() {
    // The call fills three strings, of which the format alone is used here.
    String format, masque, vide;
    DateFormat::FormatsDateCourte(format, masque, vide);
    FormatSettings.ShortDateFormat = format;
}

void TApplicationKorvaVcl::TraiterMessageApplication(TMsg& AMessage, bool& ATraite) {
    switch (AMessage.message) {
    case WM_ENDSESSION:
        ATraite = true;
        break;
    case WM_SETTINGCHANGE:
        // ATraite is left as it came, so the message is not claimed as handled.
        AppliquerFormatDateCourte();
        break;
    default:
        break;
    }
}

namespace {

void Terminer() {
    if (Application) Application->Terminate();
}

// Stops both triggers and releases the main window, the idle trigger last whatever the
// release raises.
template <class F>
void ArreterServices(F ALibererFenetrePrincipale) {
    TServicesApplication::Arreter(dsiBouclePrincApp);
    TServicesApplication::BouclePrincipaleActive = false;
    try {
        ALibererFenetrePrincipale();
    } catch (...) {
        // The exception still reaches the caller, but with the idle services already stopped.
        TServicesApplication::Arreter(dsiIdle);
        throw;
    }
    TServicesApplication::Arreter(dsiIdle);
}

} // namespace

void TApplicationKorvaVcl::Executer() {
    const auto liberer = [this] { LibererFenetrePrincipale(); };
    // Stays false when a creation failure was dealt with below. Those two branches do not rethrow,
    // so the base sees a normal run and EchecExecution is not called.
    bool fenetreCreee = false;
    try {
        CreerFenetrePrincipale();
        fenetreCreee = true;
    } catch (const EAbort&) {
        // Caught ahead of Exception because an abort is a silent one: the program ends without a
        // message box.
        Terminer();
    } catch (const Exception& e) {
        if (!e.Message.empty()) I_MessageSimple::MessageSansTitre(e.Message);
        Terminer();
    } catch (...) {
        ArreterServices(liberer);
        throw;
    }
    if (!fenetreCreee) {
        ArreterServices(liberer);
        return;
    }
    try {
        if (Application) {
            // The loop's callback holds this by reference and the last pass uses it after Run, so
            // it is declared outside both.
            Ref<IConditionFinDAttente> condition = CreerConditionAttenteBouclePrincipale();
            Application->SingleBufferingInRemoteSessions = false;
            Application->Run([&condition](bool ATermine, bool AInactif) {
                return condition->EstAtteinte(ATermine, AInactif);
            });
            // The main-loop services get a last pass.
            condition->EstAtteinte(Application->Terminated(), true);
        }
    } catch (...) {
        // Unlike a creation failure, nothing is shown here: the exception goes on to the base,
        // whose hook displays it once the services are stopped.
        ArreterServices(liberer);
        throw;
    }
    ArreterServices(liberer);
}

void TApplicationKorvaVcl::Finaliser() {
    SupprimerExtension(IAttente::IID);
    if (Application) {
        // The handlers capture this object, so they are freed before the inherited finalisation
        // takes the base services down.
        FreeAndNil(FApplicationEvents);
        // No popup window exists yet to hide.
        Application->ShowHint = false;
        Application->DestroyComponents();
    }
    TApplicationKorva::Finaliser();
}

void TApplicationKorvaVcl::EchecInitialisation(TClass, const String& AMessage) {
    if (!AMessage.empty()) I_MessageSimple::MessageSansTitre(AMessage);
}

void TApplicationKorvaVcl::EchecExecution(TClass, const String& AMessage) {
    if (!AMessage.empty()) I_MessageSimple::MessageSansTitre(AMessage);
}

// A failure this late is dropped, with neither a box nor an exit code.
void TApplicationKorvaVcl::EchecFinalisation(TClass, const String&) {}
