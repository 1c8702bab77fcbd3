#pragma once
// The password check joined to its display: the rules viewer made without marks, and filled
// again with ticks and crosses after a check.

#include "sessions/passwords/UtilitaireMotDePasse.h"

#include <cstdint>
#include <vector>

class TViewerContraintesMDP;
class TWinControl;

class TUtilitaireMotDePasseFrame : public TUtilitaireMotDePasse {
public:
    // A viewer owned by AParent and shown in it, with a row for each rule the arguments ask
    // for, no marks. A minimum length of 0 or less shows no length row.
    static TViewerContraintesMDP*
    CreateViewerInitialiseSansCoches(TWinControl* AParent, int32_t ATailleMinMotDePasse,
                                     TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse,
                                     bool AChaineInterditesPresente, bool AInterdireMDPIdentique);

    // VerifContrainte, then AFrame filled with a mark on each rule; its result.
    static bool VerifContraintesUpdateFrame(
        int32_t ATailleMinMotDePasse, TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse,
        const String& AMotDePasse, const std::vector<String>& AChainesInterdites,
        bool AInterdireMDPIdentique, bool AMotDePasseIdentique, TViewerContraintesMDP* AFrame);
};
