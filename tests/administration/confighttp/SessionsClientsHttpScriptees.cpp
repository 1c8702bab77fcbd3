/*
 * Plays scripted answers and records the calls received. The answers and the recorded waits
 * advance together, one of each per configuration test, while unplanned operations all end in one
 * function that fails the test and raises.
 */
#include "tests/administration/confighttp/SessionsClientsHttpScriptees.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

KT_DEFINIR_CLASSE(essais::TSessionsClientsHttpScriptees, TObjetInterfacable, ISessionsClientsHttp,
                  IConfigClientsHttp, ISessionsClientsHttpAppGraphique)

namespace essais {

TSessionsClientsHttpScriptees::TypeReponseTest
TSessionsClientsHttpScriptees::Repondre(TypeTabResultatsTestsConfigClientsHttp AResultats) {
    // The table is moved into the closure, but each call returns a copy, so one answer can be
    // played several times.
    return [AResultats = std::move(AResultats)] { return AResultats; };
}

TypeTabResultatsTestsConfigClientsHttp TSessionsClientsHttpScriptees::Resultats(
    std::initializer_list<std::pair<const char16_t*, TypeEtatTestConfigClientsHttp>> AEtats) {
    TypeTabResultatsTestsConfigClientsHttp r;
    for (const auto& [url, etat] : AEtats) {
        TypeResultatTestConfigClientsHttp resultat;
        resultat.UrlTest = url;
        resultat.Etat = etat;
        r.push_back(std::move(resultat));
    }
    return r;
}

void TSessionsClientsHttpScriptees::TesterConfig(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                                                 IAttente* AReveil) {
    // Noted before the check, so the list's size is the number of this call: the first call gives
    // size 1 and plays Reponses[0]. With two answers, a third call gives 3 > 2 and raises.
    AttentesTests.push_back(AReveil);
    if (AttentesTests.size() > Reponses.size()) {
        // The failure is recorded apart from the exception, so the test fails even if the calling
        // code catches it.
        ADD_FAILURE() << "test de la configuration non prévu";
        throw Exception(u"test non prévu");
    }
    AResultats = Reponses[AttentesTests.size() - 1]();
}

void TSessionsClientsHttpScriptees::AfficherFicheConfig(TWinControl* AOwner, IAttente* AAttente,
                                                        bool ARechercher) {
    // Recorded before the gesture, which can therefore read its own opening; the entry also stays
    // if the gesture raises.
    Ouvertures.push_back({AOwner, AAttente, ARechercher});
    if (PendantFiche) PendantFiche();
}

void TSessionsClientsHttpScriptees::Imprevu() {
    ADD_FAILURE() << "opération du service non prévue";
    throw Exception(u"opération non prévue");
}

} // namespace essais
