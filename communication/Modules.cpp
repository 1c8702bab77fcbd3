/*
 * Lists the communication units with their start-up functions in a constant table, which
 * ModulesCommunication hands out as a span. Nothing is initialised here: the caller walks the
 * table, and the order of the rows matters, so a new unit belongs after those its Initialiser
 * relies on.
 */
#include "communication/Modules.h"

#include "communication/GestionDonneesAnnexesComposee.h"
#include "communication/I_Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/ProxyServiceInvocable.h"
#include "communication/SerialisateurParametreCallback.h"
#include "communication/SerialisateursParametres.h"
#include "communication/ServiceCommunication.h"
#include "communication/ServiceGestionProxies.h"

namespace {
// The first row has a name but no function, so code that walks the table must allow for null
// pointers.
constexpr plateforme::TModule kModules[] = {
    {"Communication", nullptr, nullptr},
    {"GestionDonneesAnnexesComposee", &GestionDonneesAnnexesComposee::Initialiser, nullptr},
    {"ProxyServiceInvocable", &ProxyServiceInvocable::Initialiser, nullptr},
    {"ServiceGestionProxies", &ServiceGestionProxies::Initialiser, nullptr},
    // The generic proxy's class is registered before the serialisers'.
    {"ProxyGeneriqueServiceInvocable", &ProxyGeneriqueServiceInvocable::Initialiser, nullptr},
    {"SerialisateursParametres", &SerialisateursParametres::Initialiser, nullptr},
    {"SerialisateurParametreCallback", &SerialisateurParametreCallback::Initialiser, nullptr},
    {"ServiceCommunication", &ServiceCommunication::Initialiser, nullptr},
    {"MessagesInterlocuteur", &MessagesInterlocuteur::Initialiser, nullptr},
    {"I_Interlocuteur", &I_Interlocuteur::Initialiser, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesCommunication() {
    // The table has static storage, so the span stays valid after the return.
    return kModules;
}
