#pragma once
// The base of every windowed mode: the class library's message loop is the run phase, and
// it drives the application services (idle services from its idle event, main-loop
// services from its wait condition). Registers the waiting service that keeps the loop
// turning during blocking waits.

#include "application/ApplicationKorva.h"

struct TMsg;
class TApplicationEvents;

class TApplicationKorvaVcl : public TApplicationKorva {
    KT_CLASSE(TApplicationKorvaVcl, TApplicationKorva)
public:
    using TApplicationKorva::TApplicationKorva;

protected:
    // Inherited; the short date format; the application's events and quit hook; the
    // waiting service under IAttente; the registry's BouclePrincipaleActive.
    void Initialiser() override;
    // The main window, then the message loop with the main-loop condition; the services
    // of both triggers are stopped and the main window released whatever happened.
    void Executer() override;
    void Finaliser() override;
    // The message, when there is one, in an untitled information box.
    void EchecInitialisation(TClass AClasse, const String& AMessage) override;
    void EchecExecution(TClass AClasse, const String& AMessage) override;
    void EchecFinalisation(TClass AClasse, const String& AMessage) override;

    // The virtual operations added after TitreAide, in this order.
    // The process-wide short date format, with four-digit years, in the locale's order.
    virtual void AppliquerFormatDateCourte();
    // Every message the loop takes: WM_ENDSESSION is kept from the class library,
    // WM_SETTINGCHANGE gets the short date format back.
    virtual void TraiterMessageApplication(TMsg& AMessage, bool& ATraite);
    virtual void CreerFenetrePrincipale() {}
    virtual void LibererFenetrePrincipale() {}
    // Once, when the loop takes the quit message.
    virtual void SurMessageQuitter() {}

    // The idle event: Done only when every idle service is done.
    void SurInactivite(TObject* Sender, bool& ADone);

    TApplicationEvents* FApplicationEvents = nullptr; // owned
};
