#pragma once
// The progress of a list's long grid operations (a text extraction, a long pass): nothing
// shows for an operation that ends within half a second; past that, an hourglass dial,
// made at its first use, sits centred on the grid until the operation ends. The half second
// is counted on the clock that timers read (tests drive it).

#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>

class THourglass;
class TWinControl;

class TProgressionListe {
public:
    // 0.5 s, the 5.787037E-6 day of the operations' start time.
    static constexpr uint64_t kDelaiAffichageMs = 500;

    // AHote: the list, parent of the dial.
    explicit TProgressionListe(TWinControl* AHote) : FHote(AHote) {}

    // A long operation starts now.
    void Debuter();
    bool EnCours() const { return FEnCours; }
    TDateTime Debut() const { return FDebut; }
    // Shows the dial over AGrille (the grid's rectangle in the list) once the delay has
    // passed, placed when it was hidden, with the progress; an operation not started is
    // started by its first step. True when the dial shows.
    bool Afficher(const TRect& AGrille, int32_t ADpi, double AMin, double AMax, double APosition);
    // The operation ended: the dial hides, the next operation starts afresh.
    void Masquer();
    // Null until shown once.
    THourglass* Sablier() const { return FSablier; }

    // A square centred on the grid, of half-side min(min(width, height) div 4, 60 at the
    // density).
    static TRect RectSablier(const TRect& AGrille, int32_t ADpi);

private:
    TWinControl* FHote;
    THourglass* FSablier = nullptr;
    uint64_t FDebutMs = 0;
    TDateTime FDebut = 0;
    bool FEnCours = false;
};
