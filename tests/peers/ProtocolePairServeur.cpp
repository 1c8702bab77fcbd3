/*
 * Builds what the peer and its tests must agree on: the exception that crosses between them and
 * the option bits of each service. A console passes the result of AutorisationsServices to
 * OptionsServicesConsole to obtain its matching declarations.
 */
#include "tests/peers/ProtocolePairServeur.h"

#include "communication/MessagesInterlocuteur.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "sessions/annexes/GestionDonneesAnnexesSession.h"
#include "tests/peers/ServiceRappelsPair.h"
#include "tests/peers/SessionsPair.h"
#include "tests/peers/VersionsPair.h"

KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurPairServeur, EExceptionSerialisable)

namespace pair_serveur {

// The static's initialiser runs once per process, so repeated calls declare the class a single
// time.
void Declarer() {
    static const bool declare = [] {
        EExceptionSerialisable::DeclarerMetaInfoClasse(EErreurPairServeur::ClassInfo());
        return true;
    }();
    (void)declare;
}

// Compressed under the fixed key gives both bits; uncompressed under the channel key gives 0.
int32_t AutorisationsServices(bool ACompresse, bool ASousCleCanal) {
    return (ASousCleCanal ? 0 : static_cast<int32_t>(MSG_CHIFFREMENT_FIXE)) |
           (ACompresse ? static_cast<int32_t>(MSG_COMPRESSE) : 0);
}

// Clears only the bits that leave the session out; key and compression choices pass through.
int32_t AutorisationsSessionAppel(int32_t AAutorisations) {
    return AAutorisations & ~static_cast<int32_t>(AUTORISATIONS_SANS_SESSION_ANNEXE);
}

std::vector<std::pair<TGUID, OptionsServicesDeclarees::TOptionsService>>
OptionsServicesConsole(int32_t AAutorisations) {
    // Shared by every entry except ISessionAppelPair, whose calls need the caller's session.
    const OptionsServicesDeclarees::TOptionsService options{AAutorisations, {}};
    return {
        {IServiceASOptionsDynamiquesServeur::IID, options},
        {ITravauxPair::IID, options},
        {IRappelPair::IID, options},
        {IFabriqueProgressionAsync::IID, options},
        {IVersionPair::IID, options},
        {IParametrePair::IID, options},
        {IOuvertureSessionsPair::IID, options},
        {ISessionAppelPair::IID, {AutorisationsSessionAppel(AAutorisations), {}}},
    };
}

} // namespace pair_serveur
