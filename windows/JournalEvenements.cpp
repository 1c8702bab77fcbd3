#include "windows/JournalEvenements.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/tracing/EventLogger.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/SectionVersion.h"
#include "windows/ProcessusExterne.h"

KT_DEFINIR_CLASSE(TJournalEvenementsWindows, TObjetInterfacable, IJournalEvenements)

TJournalEvenementsWindows::TJournalEvenementsWindows(
    IInformationApplication* AInformationApplication)
    : TObjetInterfacable(true),
      FJournal(std::make_unique<TEventLogger>(
          plateforme::CheminExecutable(),
          AInformationApplication ? AInformationApplication->GetAnnee() : String())) {}

TJournalEvenementsWindows::~TJournalEvenementsWindows() = default;

void TJournalEvenementsWindows::EcrireEvenement(const String& ACategorie, const String& APriorite,
                                                const String& ATitre, const String& ADetail) {
    try {
        const String message = ACategorie + u"\r\n" + ATitre + u"\r\n" + ADetail + u"\r\n";
        const uint32_t identifiant = ACategorie == u"Application" ? 10 : 1;
        uint16_t type = plateforme::EVENTLOG_ERROR_TYPE;
        if (APriorite == RS_PrioriteInfo)
            type = plateforme::EVENTLOG_INFORMATION_TYPE;
        else if (APriorite == RS_PrioriteWarning)
            type = plateforme::EVENTLOG_WARNING_TYPE;
        else if (APriorite == RS_PrioriteSuccesSecurite)
            type = plateforme::EVENTLOG_AUDIT_SUCCESS;
        else if (APriorite == RS_PrioriteEchecSecurite)
            type = plateforme::EVENTLOG_AUDIT_FAILURE;
        FJournal->LogMessage(message, type, identifiant, 0);
    } catch (...) {
        // Reporting an event never makes the caller fail.
    }
}

bool TJournalEvenementsWindows::AfficherObservateurEvenements() {
    return ProcessusExterne::LancerShellExecute(plateforme::DocumentObservateurEvenements(), u"",
                                                u"", u"open", false, 5, true, nullptr, nullptr);
}
