#pragma once
// Stand-in of the support subsystem's strategy for the sending method of support mails: the
// console installs a static one process-wide, which the support-mail wizard will read once
// it exists.

#include "foundation/objects/ObjetInterfacable.h"

#include <cstdint>

enum TypeStrategieMethodeEnvoiCA : uint8_t {
    SME_Applicative,
    SME_ForcerEnvoiHttp,
    SME_PermettreChoix,
};

class TCalculateurStrategieApplicativeMethodeEnvoiCAStatique : public TObjetInterfacable {
    KT_CLASSE(TCalculateurStrategieApplicativeMethodeEnvoiCAStatique, TObjetInterfacable)
public:
    explicit TCalculateurStrategieApplicativeMethodeEnvoiCAStatique(
        TypeStrategieMethodeEnvoiCA AStrategie);

    TypeStrategieMethodeEnvoiCA Strategie() const { return FStrategie; }

private:
    TypeStrategieMethodeEnvoiCA FStrategie;
};

namespace StrategieMethodeEnvoiCA {

// Replaces the process-wide strategy (null: none).
void Installer(TCalculateurStrategieApplicativeMethodeEnvoiCAStatique* ACalculateur);
// Null until one is installed.
TCalculateurStrategieApplicativeMethodeEnvoiCAStatique* Courante();

} // namespace StrategieMethodeEnvoiCA
