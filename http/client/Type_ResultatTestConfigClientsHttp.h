#pragma once
// The results of the HTTP configuration tests: one per test address, with its state, and
// the texts that show them.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/InfosTypes.h"

#include <array>
#include <cstdint>
#include <vector>

enum TypeEtatTestConfigClientsHttp : uint8_t {
    etcErreurComm,
    etcAuthProxyNecessaire,
    etcErreurServeur,
    etcSucces
};
KT_INFOS_ENUMERATION(TypeEtatTestConfigClientsHttp, etcErreurComm, etcAuthProxyNecessaire,
                     etcErreurServeur, etcSucces)

using TypeTabStrEtatsTestsConfigClientsHttp = std::array<String, 4>;

extern const TChaineRessource RS_ErreurComm;          // "Échec"
extern const TChaineRessource RS_AuthProxyNecessaire; // "Authentification nécessaire"
extern const TChaineRessource RS_ErreurServeur;       // "Avertissement"
extern const TChaineRessource RS_Succes;              // "Succès"

extern const TChaineRessource RS_DescUrlTestConfigClientsHttp;       // "Adresse de test"
extern const TChaineRessource RS_DescEtatTestConfigClientsHttp;      // "Résultat"
extern const TChaineRessource RS_DescInfoComplTestConfigClientsHttp; // "Détail"
extern const TChaineRessource RS_DescProxyTestConfigClientsHttp;     // "Serveur proxy utilisé"

// "%s parvient à accéder à internet."
extern const TChaineRessource RS_AccesAInternet_S;
// HTML: "%0:s ne parvient pas à accéder à internet." and the advice, naming the process %1:s.
extern const TChaineRessource RS_AVerifier_S;

struct TypeResultatTestConfigClientsHttp {
    String UrlTest;
    TypeEtatTestConfigClientsHttp Etat = etcErreurComm;
    String InfoCompl;
    String Proxy;           // the proxy used
    String TracesAutoProxy; // the trace of the proxy detection

    TypeResultatTestConfigClientsHttp Dupliquer() const {
        return TypeResultatTestConfigClientsHttp{String(UrlTest), Etat, String(InfoCompl),
                                                 String(Proxy), String(TracesAutoProxy)};
    }
    bool operator==(const TypeResultatTestConfigClientsHttp&) const = default;
};

using TypeTabResultatsTestsConfigClientsHttp = std::vector<TypeResultatTestConfigClientsHttp>;

namespace Type_ResultatTestConfigClientsHttp {

TypeTabResultatsTestsConfigClientsHttp
DupliquerTabResultatsTests(const TypeTabResultatsTestsConfigClientsHttp& AResultats);
// The first result whose address is AUrlTest, case ignored.
bool TryGetResultatTest(const TypeTabResultatsTestsConfigClientsHttp& AResultats,
                        const String& AUrlTest, TypeResultatTestConfigClientsHttp& AResultat);
// A result that failed to communicate or that needs proxy credentials.
bool AEchecCommunication(const TypeTabResultatsTestsConfigClientsHttp& AResultats);
// A result that reached a server (warning or success) over an "https://" address.
bool AAccesHttpsServeur(const TypeTabResultatsTestsConfigClientsHttp& AResultats);
TypeTabStrEtatsTestsConfigClientsHttp TextesEtatsTest();

// The internet-access texts for a program's name and its process: plain text for the
// success, HTML for the advice, in which both names are escaped.
String TexteAccesAInternet(const String& ANomProgramme);
String TexteAVerifier(const String& ANomProgramme, const String& ANomProcessus);

} // namespace Type_ResultatTestConfigClientsHttp
