// The browsers' proxy settings: Firefox profiles under a home folder of the test's own, and
// the desktop's settings from the environment.

#include "http/client/TraitementRechercheParamProxyNavigateurs.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "platform/system/ParametresProxyBureau.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using plateforme::DeUtf8;
using TypeTabChaines = TypeConfigClientsHttp::TypeTabChaines;

TypeTabChaines Chaines(std::initializer_list<const char*> AChaines) {
    TypeTabChaines tab;
    for (const char* c : AChaines)
        tab.push_back(DeUtf8(c));
    return tab;
}

struct TListes {
    TypeTabChaines UrlsConfig, Proxies, Exceptions;
};

// The record keeps its lists sorted: compared as sets.
TypeTabChaines Triees(TypeTabChaines ATab) {
    std::sort(ATab.begin(), ATab.end());
    return ATab;
}

void AttendreListes(const TypeConfigClientsHttp& AConfig, const TListes& AAttendues) {
    EXPECT_EQ(Triees(AConfig.GetTabUrlConfigProxiesConnues()), Triees(AAttendues.UrlsConfig));
    EXPECT_EQ(Triees(AConfig.GetTabProxiesConnus()), Triees(AAttendues.Proxies));
    EXPECT_EQ(Triees(AConfig.GetTabExceptionsProxiesConnues()), Triees(AAttendues.Exceptions));
}

TEST(PreferencesFirefox, LesClesSontLuesDansLOrdreDuFichier) {
    const struct {
        const char* Nom;
        const char* Texte;
        TListes Attendues;
    } cas[] = {
        {"manuel",
         "user_pref(\"network.proxy.http\", \"mandataire.ecole.fr\");\n"
         "user_pref(\"network.proxy.http_port\", 3128);\n"
         "user_pref(\"network.proxy.no_proxies_on\", \"localhost, .ecole.fr,intranet\");\n"
         "user_pref(\"network.proxy.ssl\", \"securise.ecole.fr\");\n"
         "user_pref(\"network.proxy.ssl_port\", 3129);\n"
         "user_pref(\"network.proxy.type\", 1);\n",
         {{},
          Chaines({"mandataire.ecole.fr:3128", "securise.ecole.fr:3129"}),
          Chaines({"localhost", ".ecole.fr", "intranet"})}},
        {"script",
         "user_pref(\"network.proxy.autoconfig_url\", \"http://config.ecole.fr/p.pac\");\n"
         "user_pref(\"network.proxy.type\", 2);\n",
         {Chaines({"http://config.ecole.fr/p.pac"}), {}, {}}},
        {"sans proxy", "user_pref(\"browser.startup.page\", 3);\n", {}},
        // A host without its port gives no HTTP proxy; what follows is still read.
        {"hote sans port",
         "user_pref(\"network.proxy.http\", \"seul.ecole.fr\");\n"
         "user_pref(\"network.proxy.no_proxies_on\", \"intranet\");\n"
         "user_pref(\"network.proxy.ssl\", \"securise.ecole.fr\");\n"
         "user_pref(\"network.proxy.ssl_port\", 443);\n",
         {{}, Chaines({"securise.ecole.fr:443"}), Chaines({"intranet"})}},
        // The script address written after the HTTP proxy: found, it moves the position past
        // the proxy, which is then not found.
        {"ordre",
         "user_pref(\"network.proxy.http\", \"avant.ecole.fr\");\n"
         "user_pref(\"network.proxy.http_port\", 8080);\n"
         "user_pref(\"network.proxy.autoconfig_url\", \"http://config.ecole.fr/p.pac\");\n",
         {Chaines({"http://config.ecole.fr/p.pac"}), {}, {}}},
        // Without the blank after the comma, the marker is not there.
        {"sans blanc",
         "user_pref(\"network.proxy.http\",\"h.ecole.fr\");\n"
         "user_pref(\"network.proxy.http_port\",80);\n",
         {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TypeConfigClientsHttp config;
        TraitementRechercheParamProxyNavigateurs::AjouterPreferencesFirefox(DeUtf8(c.Texte),
                                                                            config);
        AttendreListes(config, c.Attendues);
    }
}

TEST(ParametresProxyBureau, LesVariablesDonnentHoteEtPortSansIdentifiants) {
    const struct {
        const char* Valeur;
        const char* Adresse;
    } cas[] = {{"http://mandataire:3128/", "mandataire:3128"},
               {"http://eleve:secret@mandataire:3128", "mandataire:3128"},
               {"mandataire:8080", "mandataire:8080"}};
    for (const auto& c : cas)
        EXPECT_EQ(plateforme::AdresseDepuisVariableProxy(c.Valeur), c.Adresse) << c.Valeur;
}

// The environment of a desktop without a session bus, kept and given back.
class RechercheParamProxyNavigateurs : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* nom : kNoms) {
            const char* v = std::getenv(nom);
            anciennes_.push_back(v != nullptr ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(nom);
        }
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        maison_ = essais::DossierEssai() + "/navigateurs/" + test->name();
        std::filesystem::remove_all(maison_);
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kNoms); ++i) {
            if (anciennes_[i]) {
                ::setenv(kNoms[i], anciennes_[i]->c_str(), 1);
            } else {
                ::unsetenv(kNoms[i]);
            }
        }
    }
    void Profil(const std::string& ADossier, const std::string& ATexte) {
        std::filesystem::create_directories(maison_ + "/" + ADossier);
        essais::EcrireFichier(maison_ + "/" + ADossier + "/prefs.js", ATexte);
    }
    void Rechercher(TypeConfigClientsHttp& AConfig, const std::string& AMaison) {
        Ref<TTraitementRechercheParamProxyNavigateurs> t(
            Creer<TTraitementRechercheParamProxyNavigateurs>(nullptr, DeUtf8(AMaison)));
        t->Traiter(AConfig);
        EXPECT_TRUE(t->GetAcheve());
    }

    // The desktop's settings in a key file of the test's own (GIO's key-file back end), read
    // by the real gsettings; the bus address only says that a desktop session is there.
    void Bureau(const std::vector<std::string>& AReglages) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + maison_ + "/bus").c_str(), 1);
        ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
        ::setenv("XDG_CONFIG_HOME", (maison_ + "/config").c_str(), 1);
        for (const std::string& reglage : AReglages)
            ASSERT_EQ(std::system(("gsettings set " + reglage).c_str()), 0) << reglage;
    }

    static constexpr const char* kNoms[] = {
        "DBUS_SESSION_BUS_ADDRESS", "http_proxy",     "https_proxy", "no_proxy", "HOME",
        "GSETTINGS_BACKEND",        "XDG_CONFIG_HOME"};
    std::vector<std::optional<std::string>> anciennes_;
    std::string maison_;
};

TEST_F(RechercheParamProxyNavigateurs, LEnvironnementPuisChaqueProfilEnrichissentLesListes) {
    ::setenv("http_proxy", "http://eleve:secret@env.ecole.fr:3128/", 1);
    ::setenv("https_proxy", "http://env.ecole.fr:3129", 1);
    ::setenv("no_proxy", "localhost,.interne.fr", 1);
    Profil(".mozilla/firefox/a.default",
           "user_pref(\"network.proxy.autoconfig_url\", \"http://config.ecole.fr/p.pac\");\n");
    Profil(".mozilla/firefox/b.travail", "user_pref(\"network.proxy.http\", \"ff.ecole.fr\");\n"
                                         "user_pref(\"network.proxy.http_port\", 8080);\n");
    std::filesystem::create_directories(maison_ + "/.mozilla/firefox/c.sans-prefs");
    // A prefs.js that cannot be read as a file: the next profiles are still read.
    std::filesystem::create_directories(maison_ + "/.mozilla/firefox/0.illisible/prefs.js");
    Profil("snap/firefox/common/.mozilla/firefox/s.snap",
           "user_pref(\"network.proxy.no_proxies_on\", \"snap.ecole.fr\");\n");
    TypeConfigClientsHttp config;
    Rechercher(config, maison_);
    AttendreListes(config, {Chaines({"http://config.ecole.fr/p.pac"}),
                            Chaines({"env.ecole.fr:3128", "env.ecole.fr:3129", "ff.ecole.fr:8080"}),
                            Chaines({"localhost", ".interne.fr", "snap.ecole.fr"})});
}

TEST_F(RechercheParamProxyNavigateurs, SansDossierPersonnelLesProfilsNeSontPasLus) {
    Profil(".mozilla/firefox/a.default", "user_pref(\"network.proxy.http\", \"ff.ecole.fr\");\n"
                                         "user_pref(\"network.proxy.http_port\", 8080);\n");
    TypeConfigClientsHttp config;
    // HOME unset, no folder given: nothing read, yet achieved.
    Rechercher(config, "");
    AttendreListes(config, {});
    // The same folder as HOME is read.
    ::setenv("HOME", maison_.c_str(), 1);
    Rechercher(config, "");
    EXPECT_EQ(config.GetTabProxiesConnus(), Chaines({"ff.ecole.fr:8080"}));
}

TEST_F(RechercheParamProxyNavigateurs, SousUnBureauSesReglagesPassentAvantLEnvironnement) {
    if (std::system("command -v gsettings >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gsettings n'est pas installé";
    ::setenv("http_proxy", "http://env.ecole.fr:3128/", 1);
    const struct {
        const char* Nom;
        std::vector<std::string> Reglages;
        TListes Attendues;
    } cas[] = {
        {"manuel",
         {"org.gnome.system.proxy mode manual", "org.gnome.system.proxy.http host gs.ecole.fr",
          "org.gnome.system.proxy.http port 3128", "org.gnome.system.proxy.https host gss.ecole.fr",
          "org.gnome.system.proxy.https port 3129",
          "org.gnome.system.proxy ignore-hosts \"['localhost', '*.interne.fr']\""},
         {{},
          Chaines({"gs.ecole.fr:3128", "gss.ecole.fr:3129"}),
          Chaines({"localhost", "*.interne.fr"})}},
        {"script",
         {"org.gnome.system.proxy mode auto",
          "org.gnome.system.proxy autoconfig-url http://config.ecole.fr/p.pac"},
         {Chaines({"http://config.ecole.fr/p.pac"}), {}, {}}},
        // No proxy on the desktop: the environment's variables are not its settings.
        {"aucun", {"org.gnome.system.proxy mode none"}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        std::filesystem::remove_all(maison_);
        Bureau(c.Reglages);
        TypeConfigClientsHttp config;
        Rechercher(config, maison_);
        AttendreListes(config, c.Attendues);
    }
}

} // namespace
