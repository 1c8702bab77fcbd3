// The propositions of the search for a better configuration, derived from reach matrices
// written by hand; the search itself against real local servers and squid.

#include "http/client/TraitementRechercheAutresConfigClientsHttp.h"
#include "http/client/Type_PropositionModifConfigClientsHttp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;

// One test address of a matrix: its server, its scheme, the system's proxy for it.
struct TUrl {
    const char* Serveur;
    bool Https;
    const char* ProxySysteme;
};

struct TCasMatrice {
    const char* Nom;
    std::vector<TUrl> Urls;
    std::vector<std::string> Proxies; // direct access ("") first
    std::vector<std::string> Atteint; // per proxy, one '1' per address reached
    std::string ProxyHttpSysteme, ProxyHttpsSysteme;
    std::vector<std::string> UrlsConfig; // "" for automatic detection
    std::vector<std::vector<std::string>> Trouves;
    std::vector<std::string> Attendues;
};

// "systeme", "korva <http> <https> [servers]" ("-" for direct access), "url <address>",
// "wpad".
std::string Texte(const TypePropositionModifConfigClientsHttp& AProposition) {
    const auto nom = [](const String& AProxy) {
        return AProxy.empty() ? std::string("-") : EnUtf8(AProxy);
    };
    switch (AProposition.GenreConfigProxy) {
    case gcpConfigSysteme:
        return "systeme";
    case gcpConfigKorva: {
        std::string s =
            "korva " + nom(AProposition.ProxyHttpKorva) + " " + nom(AProposition.ProxyHttpsKorva);
        if (!AProposition.TabExceptionsProxiesKorva.empty()) {
            s += " [";
            for (size_t i = 0; i < AProposition.TabExceptionsProxiesKorva.size(); ++i)
                s += (i ? " " : "") + EnUtf8(AProposition.TabExceptionsProxiesKorva[i]);
            s += "]";
        }
        return s;
    }
    case gcpUrlConfig:
        return "url " + EnUtf8(AProposition.UrlConfigProxies);
    case gcpWpad:
        return "wpad";
    }
    return "?";
}

TypeMatriceAccesConfigClientsHttp Matrice(const TCasMatrice& ACas) {
    TypeMatriceAccesConfigClientsHttp m;
    for (const std::string& p : ACas.Proxies)
        m.Proxies.push_back(DeUtf8(p));
    for (const TUrl& u : ACas.Urls) {
        m.Serveurs.push_back(DeUtf8(u.Serveur));
        m.Https.push_back(u.Https);
        m.ProxiesSysteme.push_back(DeUtf8(u.ProxySysteme));
    }
    for (const std::string& ligne : ACas.Atteint) {
        std::vector<bool> l;
        for (char c : ligne)
            l.push_back(c == '1');
        m.Atteint.push_back(l);
    }
    m.ProxyHttpSysteme = DeUtf8(ACas.ProxyHttpSysteme);
    m.ProxyHttpsSysteme = DeUtf8(ACas.ProxyHttpsSysteme);
    for (const std::string& u : ACas.UrlsConfig)
        m.UrlsConfig.push_back(DeUtf8(u));
    for (const std::vector<std::string>& t : ACas.Trouves) {
        std::vector<String> l;
        for (const std::string& p : t)
            l.push_back(DeUtf8(p));
        m.ProxiesTrouves.push_back(l);
    }
    return m;
}

TEST(PropositionsRechercheConfigClientsHttp, OrdreEtConditionsDesPropositions) {
    const TCasMatrice cas[] = {
        {"accès direct partout, système sans proxy, aucun script",
         {{"h", false, ""}, {"s", true, ""}},
         {"", "A"},
         {"11", "00"},
         "",
         "",
         {""},
         {{}},
         {"systeme"}},
        {"toutes les adresses en https : aucune paire",
         {{"s1", true, ""}, {"s2", true, ""}},
         {"", "A", "B"},
         {"00", "11", "10"},
         "",
         "",
         {"http://cfg/p.pac", ""},
         {{"A", "A"}, {}},
         {"url http://cfg/p.pac"}},
        {"http seulement par A, https seulement par B",
         {{"h", false, ""}, {"s", true, ""}},
         {"", "A", "B"},
         {"00", "10", "01"},
         "",
         "",
         {""},
         {{}},
         {"korva A B"}},
        {"accès direct partout, le proxy du système échoue pour une adresse",
         {{"h", false, "A"}, {"s", true, "A"}},
         {"", "A"},
         {"11", "10"},
         "A",
         "A",
         {""},
         {{}},
         {"korva - -"}},
        {"un proxy apte aux deux schémas manque une adresse que l'accès direct atteint",
         {{"h1", false, ""}, {"h2", false, ""}, {"s", true, ""}},
         {"", "A"},
         {"011", "101"},
         "",
         "",
         {""},
         {{}},
         {"korva A A [h2]"}},
        {"détection échouée pour une adresse, script vers un proxy inconnu",
         {{"h1", false, ""}, {"h2", false, ""}},
         {"", "A"},
         {"00", "11"},
         "",
         "",
         {"http://u1/", "http://u2/", ""},
         {{"A", "C"}, {"A", "A"}, {}},
         {"url http://u2/"}},
        {"rien n'atteint rien",
         {{"h", false, ""}, {"s", true, ""}},
         {"", "A"},
         {"00", "00"},
         "",
         "",
         {"http://u/", ""},
         {{"", ""}, {"A", "A"}},
         {}},
        {"l'ordre entier, casse ignorée",
         {{"h", false, ""}, {"s", true, ""}},
         {"", "A", "B"},
         {"11", "11", "11"},
         "",
         "",
         {"http://u/", ""},
         {{"a", "b"}, {"B", "b"}},
         {"systeme", "korva A A", "korva B B", "url http://u/", "wpad"}},
        {"un proxy du système qui n'a pas été testé ne compte pas",
         {{"h", false, "Z"}},
         {"", "A"},
         {"1", "0"},
         "Z",
         "Z",
         {""},
         {{}},
         {"systeme"}},
        {"le système passe par A pour tout : sa paire n'est pas répétée",
         {{"h", false, "A"}, {"s", true, "a"}},
         {"", "A"},
         {"00", "11"},
         "a",
         "A",
         {""},
         {{"A", "A"}},
         {"systeme", "wpad"}},
    };
    for (const TCasMatrice& c : cas) {
        SCOPED_TRACE(c.Nom);
        std::vector<std::string> obtenues;
        for (const TypePropositionModifConfigClientsHttp& p :
             RechercheAutresConfigClientsHttp::CalculerPropositions(Matrice(c)))
            obtenues.push_back(Texte(p));
        EXPECT_EQ(obtenues, c.Attendues);
    }
}

} // namespace
