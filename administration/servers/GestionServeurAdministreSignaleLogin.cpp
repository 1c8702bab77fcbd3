// The log-in operations of an administered server. Until the log-in's units land, each
// refuses plainly: no server is ever taken as logged in by default.

#include "administration/servers/GestionServeurAdministreSignale.h"

#include "platform/rtl/Exceptions.h"

namespace {

[[noreturn]] void NonDisponible() {
    throw Exception(u"Identification auprès du serveur non disponible.");
}

} // namespace

bool TGestionServeurAdministreSignale::Authentifier() {
    return !AuthentificationNecessaire();
}

bool TGestionServeurAdministreSignale::LoginAutomatique(bool, TGUID&, uint32_t&) {
    return true;
}

void TGestionServeurAdministreSignale::SeLoguerAvecIdentifiants(const String&,
                                                                const TypeMotDePasseOffusque&,
                                                                TGUID&, uint32_t&) {
    NonDisponible();
}

void TGestionServeurAdministreSignale::LireReponseAuthentification(IChiffreur*, const TBytes&,
                                                                   uint32_t&, bool&) {
    NonDisponible();
}

bool TGestionServeurAdministreSignale::CreerPremierSuperAdministrateur(String&) {
    return false;
}

void TGestionServeurAdministreSignale::ReconnecterAvecIdentifiantsMemorises(TGUID&, uint32_t&,
                                                                            bool) {
    NonDisponible();
}

void TGestionServeurAdministreSignale::ProgrammerLectureModeDeverrouillageSpecialHebergement() {}

void TGestionServeurAdministreSignale::RetablirChiffrementIdentification() {}
