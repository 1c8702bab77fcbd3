#pragma once
// A program started from a network share runs from a local copy, started with words that say
// so and that name the original executable. This unit answers, for the whole process,
// whether the program runs from a disk that is not a fixed local disk, whether this process
// is such a local copy, and what the original executable and command line were.
//
// Switches (a leading "-" or "/", the value in the next parameter): "CopieLocale" in the
// copy's command line; "ExeOriginal" and the original executable's full path; "Contexte" and
// a start context that was not the user's; "DebugSimulerDistant" to behave as if run from a
// remote disk.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"

class TLancementADistance : public TObject {
    KT_CLASSE(TLancementADistance, TObject)
public:
    // Filled from the process's command line and the binary folder of the main executable.
    TLancementADistance();

    bool EstLanceSurDisqueDistant() const { return FEstLanceSurDisqueDistant; }
    bool EstInitialementLanceSurDisqueDistant() const {
        return FEstInitialementLanceSurDisqueDistant;
    }
    const String& ExeOriginalDistant() const { return FExeOriginalDistant; }
    // The original executable, a blank, then every parameter but "CopieLocale", "ExeOriginal"
    // and "Contexte" (the last two with their values), each followed by a blank.
    String LigneDeCommandeOriginale() const;

private:
    bool FEstLanceSurDisqueDistant = false;
    bool FEstInitialementLanceSurDisqueDistant = false;
    String FExeOriginalDistant;
};

// The process's one description, made on first use (any thread), freed with the late
// finalisable classes.
class TSingletonLancementADistance : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TSingletonLancementADistance)
public:
    static TLancementADistance* GetLancementADistance();
    static bool EstLanceSurDisqueDistant();
    static bool EstInitialementLanceSurDisqueDistant();
    static String ExeOriginalDistant();
    static String LigneDeCommandeOriginale();
};
