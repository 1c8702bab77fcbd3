#pragma once
// The service through which the suite's applications report important events to the
// machine's event journal, and open its viewer.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"

extern const TChaineRessource RS_PrioriteInfo;           // "Informations"
extern const TChaineRessource RS_PrioriteWarning;        // "Avertissement"
extern const TChaineRessource RS_PrioriteErreur;         // "Anomalie"
extern const TChaineRessource RS_PrioriteSuccesSecurite; // "SuccesSecurite"
extern const TChaineRessource RS_PrioriteEchecSecurite;  // "EchecSecurite"

class IJournalEvenements : public virtual IInterface {
    KT_INTERFACE(IJournalEvenements, "{BE4C30A3-9420-45EA-9283-8518D5A630CE}")
public:
    // APriorite is one of the priority texts; any other text is an error. Never raises.
    virtual void EcrireEvenement(const String& ACategorie, const String& APriorite,
                                 const String& ATitre, const String& ADetail) = 0;
    // Opens the viewer of the journal; raises the start exception when it cannot be opened.
    virtual bool AfficherObservateurEvenements() = 0;
};
