#pragma once
// The event journal service over the event logger: one source named after the executable
// and the application's year ("Console 2024"), registered at the first entry.

#include "foundation/objects/ObjetInterfacable.h"
#include "windows/I_JournalEvenements.h"

#include <memory>

class IInformationApplication;
class TEventLogger;

class TJournalEvenementsWindows : public TObjetInterfacable, public virtual IJournalEvenements {
    KT_CLASSE(TJournalEvenementsWindows, TObjetInterfacable)
public:
    explicit TJournalEvenementsWindows(IInformationApplication* AInformationApplication);
    ~TJournalEvenementsWindows() override;

    // One entry: the category, the title and the detail, each on a line ended by CR LF;
    // identifier 10 for the category "Application" (exactly), else 1; category 0.
    void EcrireEvenement(const String& ACategorie, const String& APriorite, const String& ATitre,
                         const String& ADetail) override;
    bool AfficherObservateurEvenements() override;

    const TEventLogger& Journal() const { return *FJournal; }

private:
    std::unique_ptr<TEventLogger> FJournal;
};
