#pragma once
// A periodic journal: one file per day or per month, named after the local date, each line
// stamped with the date and time.

#include "serialization/tracing/CustomJournal.h"

#include <functional>

// Date modes of the lines.
constexpr uint8_t kModeDateAucune = 0;
constexpr uint8_t kModeDateLocale = 1; // "dd/mm/yyyy hh:nn:ss:zzz"
constexpr uint8_t kModeDateIso8601 = 2;

// Where the journal reads the local time and its offset from UTC (minutes east); tests set
// their own.
struct TypeHorlogeJournal {
    std::function<TDateTime()> MaintenantLocal;
    std::function<int(TDateTime)> DecalageUtcLocal;
    static TypeHorlogeJournal Systeme();
};

class TJournalHttpPeriodiqueSimple : public TCustomJournal {
    KT_CLASSE(TJournalHttpPeriodiqueSimple, TCustomJournal)
public:
    // Files ordered by name, trace mode off.
    TJournalHttpPeriodiqueSimple(const String& ANom, const String& AModeleFichier, bool AQuotidien,
                                 uint8_t AModeDate, bool AAnnoncerChangements,
                                 uint32_t ATailleMaxTotaleMo, int32_t AParametre,
                                 const String& ASuffixe);

    // Announces the change ("Trace activée" / "Trace désactivée" + suffix) when asked to,
    // whatever the new mode.
    void SetModeTrace(bool AModeTrace) override;
    String GetTypeContenu() override;
    // The file of the current local date: "yyyy-mm-dd" when daily, "yyyy-mm" otherwise.
    String GetNomFichierCourant() override;

    void SetHorloge(TypeHorlogeJournal AHorloge) { FHorloge = std::move(AHorloge); }

    // The date text of the mode 2: ISO 8601 with milliseconds and the local offset ("Z"
    // when none).
    static String DateIso8601(TDateTime ALocal, int ADecalageMinutes);

protected:
    // Swallows every error: a line that cannot be written is lost.
    void TracerLigne(const String& ATexte) override;

    // The clock, or the moment of the line being written, so that a line written at
    // midnight goes to the file of the date it carries.
    TDateTime Maintenant();

    uint8_t FModeDate;
    bool FAnnoncerChangements;
    bool FQuotidien;
    String FSuffixe;
    TypeHorlogeJournal FHorloge;
    bool FLigneEnCours = false;
    TDateTime FMomentLigne;
};
