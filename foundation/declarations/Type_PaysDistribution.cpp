#include "foundation/declarations/Type_PaysDistribution.h"

namespace Type_PaysDistribution {

String NomImageDrapeau(TypePaysDistribution APays) {
    String nom = u"flag";
    // The field may hold any byte read from a peer: never index past the table.
    if (APays < CodesPaysDistribution.size()) nom += CodesPaysDistribution[APays];
    return nom;
}

bool EstHorsFrance(TypePaysDistribution APays) {
    return APays != FRANCE;
}

} // namespace Type_PaysDistribution
