#include "application/ChangementDeLangue.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "http/client/ExceptionWinhttp.h"
#include "platform/rtl/Condensats.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/rtl/ModulesRessources.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/LanguesPreferees.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/Registre.h"
#include "platform/system/RequetesHttp.h"
#include "platform/system/SectionVersion.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using plateforme::DeUtf8;

// A resource module file that carries a version and a mark telling its contents apart.
std::string OctetsModule(const std::string& AMarque) {
    const std::string chemin = essais::SousDossierEssai("fabrique") + "/m.dat";
    plateforme::EcrireModuleDonnees(
        DeUtf8(chemin), {{u"VERSION", u"1", 0, "1.0.0.0"}, {u"TEXTE", u"MARQUE", 1036, AMarque}});
    return essais::LireFichier(chemin);
}

std::string Md5Hexa(const std::string& AOctets, bool AMajuscules = true) {
    const auto md5 = plateforme::Condenser(plateforme::TypeAlgorithmeCondensat::Md5, AOctets.data(),
                                           AOctets.size());
    return plateforme::EnUtf8(plateforme::OctetsEnHexa(md5.data(), md5.size(), AMajuscules));
}

// The mark of the module file, "" when it does not load.
std::string MarqueDe(const std::string& AChemin) {
    const auto h = plateforme::ChargerModuleDonnees(DeUtf8(AChemin));
    if (h == 0) return {};
    std::string marque;
    plateforme::LireRessource(h, u"MARQUE", u"TEXTE", 1036, marque);
    plateforme::LibererModuleDonnees(h);
    return marque;
}

// The folder emptied: the tests of one process share their folders.
std::string DossierNeuf(const std::string& ANom) {
    std::filesystem::remove_all(essais::SousDossierEssai(ANom));
    return essais::SousDossierEssai(ANom);
}

// A test authority ("ac") and server keys and certificates: "bon" signed by it for
// 127.0.0.1, "autre" signed by it for another host name, "seul" signed by itself.
const char* const kCertificats =
    "set -e; k='-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1'; "
    "openssl req -x509 $k -subj /CN=Autorite-essai -keyout ac.key -out ac.pem; "
    "openssl req -x509 -CA ac.pem -CAkey ac.key $k -subj /CN=127.0.0.1 "
    "-addext subjectAltName=IP:127.0.0.1 -keyout bon.key -out bon.pem; "
    "openssl req -x509 -CA ac.pem -CAkey ac.key $k -subj /CN=autre.exemple "
    "-addext subjectAltName=DNS:autre.exemple -keyout autre.key -out autre.pem; "
    "openssl req -x509 $k -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
    "-keyout seul.key -out seul.pem";

const std::string& DossierCertificats() {
    static const std::string dossier = [] {
        const std::string d = essais::SousDossierEssai("certificats");
        EXPECT_TRUE(essais::ExecuterDans(d, kCertificats));
        return d;
    }();
    return dossier;
}

std::string Certificat(const std::string& ANom) {
    return DossierCertificats() + "/" + ANom + ".pem";
}
std::string Cle(const std::string& ANom) {
    return DossierCertificats() + "/" + ANom + ".key";
}

// The module is served over https by a server whose certificate the test authority signed;
// the client trusts that authority instead of the system's store. Journal entries go to the
// test file.
class MiseAJourModule : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::DefinirAutoritesTls(Certificat("ac"));
        setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    }
    void TearDown() override {
        plateforme::DefinirAutoritesTls("");
        unsetenv("KT_JOURNAL_EVENEMENTS_FICHIER");
    }

    std::string FServi = DossierNeuf("servi");
    std::string FLocal = DossierNeuf("programme") + "/Ressources.dll";
    essais::TServeurHttpEssai FServeur{FServi, Certificat("bon"), Cle("bon")};

    bool MettreAJour() {
        TModuleDeRessources module(DeUtf8(FLocal));
        return module.MettreAJour(DeUtf8(FServeur.Url()));
    }
    void Servir(const std::string& AOctets, const std::string& ADossier = {}) {
        essais::EcrireFichier((ADossier.empty() ? FServi : ADossier) + "/Ressources.dll", AOctets);
    }
    // Nothing but the module is left in its folder.
    void VerifierDossierPropre() {
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::path(FLocal).parent_path()))
            EXPECT_EQ(e.path().filename(), "Ressources.dll");
    }
};

TEST_F(MiseAJourModule, UnModuleAJourNEstPasTelecharge) {
    const std::string local = OctetsModule("ancien");
    // The server holds the same module: a download is seen in the requests only.
    Servir(local);
    // The digest in either case counts; a trailing line break does not.
    const struct {
        std::string Md5;
        bool Telecharge;
    } cas[] = {
        {Md5Hexa(local, true), false},
        {Md5Hexa(local, false), false},
        {Md5Hexa(local) + "\n", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Md5);
        essais::EcrireFichier(FLocal, local);
        essais::EcrireFichier(FServi + "/Ressources.dll.md5", c.Md5);
        std::filesystem::remove(FServi + "/requetes.log");
        EXPECT_TRUE(MettreAJour());
        const std::vector<std::string> attendues =
            c.Telecharge ? std::vector<std::string>{"/Ressources.dll.md5", "/Ressources.dll"}
                         : std::vector<std::string>{"/Ressources.dll.md5"};
        EXPECT_EQ(FServeur.Requetes(), attendues);
        EXPECT_EQ(MarqueDe(FLocal), "ancien");
        VerifierDossierPropre();
    }
}

TEST_F(MiseAJourModule, UnModuleChangeEstTelechargeEtSeCharge) {
    essais::EcrireFichier(FLocal, OctetsModule("ancien"));
    const std::string nouveau = OctetsModule("nouveau");
    Servir(nouveau);
    essais::EcrireFichier(FServi + "/Ressources.dll.md5", Md5Hexa(nouveau));
    EXPECT_TRUE(MettreAJour());
    EXPECT_EQ(essais::LireFichier(FLocal), nouveau);
    EXPECT_EQ(MarqueDe(FLocal), "nouveau");
    VerifierDossierPropre();

    // A missing local file is downloaded without asking for the digest.
    std::filesystem::remove(FLocal);
    std::filesystem::remove(FServi + "/requetes.log");
    EXPECT_TRUE(MettreAJour());
    EXPECT_EQ(FServeur.Requetes(), std::vector<std::string>{"/Ressources.dll"});
    EXPECT_EQ(MarqueDe(FLocal), "nouveau");
}

TEST_F(MiseAJourModule, UnTelechargementInterrompuLaisseLAncienModule) {
    const std::string ancien = OctetsModule("ancien");
    essais::EcrireFichier(FLocal, ancien);
    Servir(OctetsModule("nouveau"));
    essais::EcrireFichier(FServi + "/Ressources.dll.coupe", "");
    EXPECT_ANY_THROW(MettreAJour());
    EXPECT_EQ(essais::LireFichier(FLocal), ancien);
    VerifierDossierPropre();
}

TEST_F(MiseAJourModule, UnModuleIncorrectNeRemplacePasLAncien) {
    const std::string ancien = OctetsModule("ancien");
    const std::string nouveau = OctetsModule("nouveau");
    struct TCas {
        const char* Nom;
        std::string Servi;
        std::string Md5; // "" : no digest served
        std::string Statut;
    };
    const TCas cas[] = {
        {"erreur HTTP", nouveau, "", "500"},
        {"pas un module", "pas un module", "", ""},
        {"autre condensat annoncé", nouveau, Md5Hexa("autre chose") + "\r\n", ""},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        essais::EcrireFichier(FLocal, ancien);
        Servir(c.Servi);
        std::filesystem::remove(FServi + "/Ressources.dll.md5");
        std::filesystem::remove(FServi + "/Ressources.dll.statut");
        if (!c.Md5.empty()) essais::EcrireFichier(FServi + "/Ressources.dll.md5", c.Md5);
        if (!c.Statut.empty()) essais::EcrireFichier(FServi + "/Ressources.dll.statut", c.Statut);
        EXPECT_FALSE(MettreAJour());
        EXPECT_EQ(essais::LireFichier(FLocal), ancien);
        VerifierDossierPropre();
    }
}

// Over plain http (or another scheme) a server on the way could replace the module: nothing
// is asked, and the journal says why once, without the address's credentials.
TEST_F(MiseAJourModule, SeuleUneAdresseHttpsEstDemandee) {
    const std::string servi = DossierNeuf("servi-http");
    essais::TServeurHttpEssai clair(servi);
    Servir(OctetsModule("nouveau"), servi);
    const std::string hote = "127.0.0.1:" + std::to_string(clair.Port()) + "/";
    const struct {
        std::string Url;
        std::string Note;
    } cas[] = {
        {"http://" + hote, "http://" + hote + "Ressources.dll"},
        {"HTTP://" + hote, "http://" + hote + "Ressources.dll"},
        {"http://utilisateur:secret@" + hote, "http://" + hote + "Ressources.dll"},
        {"ftp://" + hote, "ftp://" + hote + "Ressources.dll"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Url);
        essais::EcrireFichier(FLocal, OctetsModule("ancien"));
        for (int fois = 0; fois < 2; ++fois) {
            TModuleDeRessources module(DeUtf8(FLocal));
            EXPECT_FALSE(module.MettreAJour(DeUtf8(c.Url)));
        }
        EXPECT_TRUE(clair.Requetes().empty());
        EXPECT_EQ(MarqueDe(FLocal), "ancien");
        const String note = u"Le module de langue n'est pas mis à jour depuis « " + DeUtf8(c.Note) +
                            u" » : seule une adresse https est admise.";
        size_t notes = 0;
        for (const plateforme::TEntreeJournalEvenements& e :
             plateforme::LireJournalEvenementsFichier()) {
            EXPECT_EQ(e.Message.find(u"secret"), String::npos);
            if (e.Message == note) {
                ++notes;
                EXPECT_EQ(e.Type, plateforme::EVENTLOG_WARNING_TYPE);
            }
        }
        EXPECT_EQ(notes, 1u);
    }
}

// A certificate that the client cannot verify refuses the server before any request.
TEST_F(MiseAJourModule, UnCertificatNonVerifieLaisseLeModule) {
    const struct {
        const char* Nom;
        std::string Certificat;
        std::string Autorites;
    } cas[] = {
        {"signé par lui-même", "seul", Certificat("ac")},
        {"pour un autre nom d'hôte", "autre", Certificat("ac")},
        {"autorité absente du magasin du système", "bon", ""},
    };
    const std::string ancien = OctetsModule("ancien");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const std::string servi = DossierNeuf(std::string("servi-") + c.Certificat);
        essais::TServeurHttpEssai serveur(servi, Certificat(c.Certificat), Cle(c.Certificat));
        Servir(OctetsModule("nouveau"), servi);
        plateforme::DefinirAutoritesTls(c.Autorites);
        for (const bool present : {true, false}) {
            if (present)
                essais::EcrireFichier(FLocal, ancien);
            else
                std::filesystem::remove(FLocal);
            TModuleDeRessources module(DeUtf8(FLocal));
            try {
                module.MettreAJour(DeUtf8(serveur.Url()));
                ADD_FAILURE() << "un certificat non vérifié passe";
            } catch (const EExceptionWinhttp& e) {
                EXPECT_EQ(e.Code, plateforme::ERROR_WINHTTP_SECURE_FAILURE);
            }
            EXPECT_EQ(essais::LireFichier(FLocal), present ? ancien : "");
            EXPECT_EQ(std::filesystem::exists(FLocal), present);
        }
        EXPECT_TRUE(serveur.Requetes().empty());
        VerifierDossierPropre();
    }
}

// The whole start: the module named by the .lng file is downloaded over https, loaded and
// attached; with an http address the local module is loaded as it is.
TEST_F(MiseAJourModule, ChargerModuleDeRessourcesTelechargeEtAttache) {
    const std::string nouveau = OctetsModule("nouveau");
    const std::string ancien = OctetsModule("ancien");
    Servir(nouveau);
    const std::string servi = DossierNeuf("servi-http");
    essais::TServeurHttpEssai clair(servi);
    Servir(nouveau, servi);
    const struct {
        std::string Url;
        std::string Local; // "" : no local file
        std::string Charge;
        std::string Marque;
    } cas[] = {
        {FServeur.Url(), "", nouveau, "nouveau"},
        {clair.Url(), ancien, ancien, "ancien"},
    };
    const std::string dossier = std::filesystem::path(FLocal).parent_path().string();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Url);
        std::filesystem::remove(FLocal);
        if (!c.Local.empty()) essais::EcrireFichier(FLocal, c.Local);
        essais::EcrireFichier(dossier + "/Programme.lng",
                              "[Configuration]\nCheminMiseAJour=" + c.Url +
                                  "\n[Module_Principal]\nFichier=Ressources.dll\nLangues=1036\n");
        TChangementDeLangue l(DeUtf8(dossier + "/Programme.lng"));
        ASSERT_TRUE(l.ChargerModuleDeRessources());
        EXPECT_EQ(essais::LireFichier(FLocal), c.Charge);
        const auto instance = plateforme::InstanceRessources(plateforme::HandleProgramme());
        EXPECT_NE(instance, plateforme::HandleProgramme());
        std::string marque;
        EXPECT_TRUE(plateforme::LireRessource(instance, u"MARQUE", u"TEXTE", 1036, marque));
        EXPECT_EQ(marque, c.Marque);
        plateforme::DefinirInstanceRessources(plateforme::HandleProgramme(), 0);
        plateforme::LibererModuleDonnees(instance);
    }
    EXPECT_TRUE(clair.Requetes().empty());
}

// --- the .lng file and the start-up language ---

class FichierLng : public ::testing::Test {
protected:
    void TearDown() override {
        plateforme::DefinirLanguesProcessus({});
        plateforme::DefinirLanguesThread({});
        for (const bool machine : {false, true})
            ChangementDeLangue::EffacerLangueRegistre(machine, plateforme::CheminExecutable());
    }
    String Ecrire(const std::string& ATexte) {
        essais::EcrireFichier(FDossier + "/Programme.lng", ATexte);
        return DeUtf8(FDossier + "/Programme.lng");
    }
    std::string FDossier = DossierNeuf("bin");
};

TEST_F(FichierLng, ChoisitLaPremiereSectionDontLeFichierExiste) {
    essais::EcrireFichier(FDossier + "/B.dll", OctetsModule("b"));
    const std::string texte = "[Module_A]\nFichier=A.dll\nLangues=1036\n"
                              "[Module_B]\nFichier=B.dll\nLangues=1036, 1033\n"
                              "LangueParDefaut=1033\n";
    TChangementDeLangue c(Ecrire(texte));
    EXPECT_EQ(c.NomFichierDll(), DeUtf8(FDossier + "/B.dll"));
    EXPECT_EQ(c.LanguesLng(), (TLangues{1036, 1033}));
    EXPECT_EQ(c.LangueDemarrage(), 1033);
    EXPECT_TRUE(c.CheminMiseAJour().empty());
    // The process's list gets the language and its neutral form.
    EXPECT_EQ(plateforme::LanguesProcessus(), (TLangues{1033, 9}));
    EXPECT_EQ(GetLanguesPrefereesThread().front(), 1033);

    // With a refresh configured, the first section is chosen even without its file.
    TChangementDeLangue d(Ecrire("[Configuration]\nCheminMiseAJour=https://h/m/\n" + texte));
    EXPECT_EQ(d.NomFichierDll(), DeUtf8(FDossier + "/A.dll"));
    EXPECT_EQ(d.CheminMiseAJour(), u"https://h/m/");
}

TEST_F(FichierLng, UnModuleDUneAutreVersionNEstPasCharge) {
    const std::string chemin = FDossier + "/A.dll";
    const String lng = Ecrire("[Module_A]\nFichier=A.dll\n");
    plateforme::EcrireModuleDonnees(DeUtf8(chemin), {{u"VERSION", u"1", 0, "2.0.0.0"}});
    EXPECT_FALSE(TChangementDeLangue(lng).ChargerModuleDeRessources());
    // The one-number version 1 loads whatever the program's version.
    plateforme::EcrireModuleDonnees(DeUtf8(chemin), {{u"VERSION", u"1", 0, "1.0.0.0"}});
    EXPECT_TRUE(TChangementDeLangue(lng).ChargerModuleDeRessources());
    // A file that is not a module loads nothing.
    essais::EcrireFichier(FDossier + "/B.dll", "x");
    EXPECT_FALSE(
        TChangementDeLangue(Ecrire("[Module_B]\nFichier=B.dll\n")).ChargerModuleDeRessources());
    const auto instance = plateforme::InstanceRessources(plateforme::HandleProgramme());
    plateforme::DefinirInstanceRessources(plateforme::HandleProgramme(), 0);
    if (instance != plateforme::HandleProgramme()) plateforme::LibererModuleDonnees(instance);
}

TEST_F(FichierLng, ErreursDuFichier) {
    EXPECT_EQ(
        essais::MessageDe([&] { TChangementDeLangue c(Ecrire("[Module_A]\nFichier=A.dll\n")); }),
        u"Module de ressource introuvable");
    EXPECT_EQ(essais::MessageDe([&] { TChangementDeLangue c(DeUtf8(FDossier + "/absent.lng")); }),
              u"Module de ressource introuvable");
    essais::EcrireFichier(FDossier + "/A.dll", "x");
    EXPECT_ANY_THROW(TChangementDeLangue c(Ecrire("[Module_A]\nFichier=A.dll\nLangues=fr\n")));
}

TEST_F(FichierLng, LeRegistreDeLUtilisateurPasseAvantCeluiDeLaMachine) {
    essais::EcrireFichier(FDossier + "/A.dll", "x");
    const String lng = Ecrire("[Module_A]\nFichier=A.dll\nLangueParDefaut=1033\n");
    const String programme = plateforme::CheminExecutable();
    ChangementDeLangue::EcrireLangueRegistre(true, programme, 3082);
    EXPECT_EQ(TChangementDeLangue(lng).LangueDemarrage(), 3082);
    ChangementDeLangue::EcrireLangueRegistre(false, programme, 1036);
    EXPECT_EQ(TChangementDeLangue(lng).LangueDemarrage(), 1036);
    EXPECT_EQ(plateforme::LanguesProcessus(), (TLangues{1036, 12}));
}

// A language the installation does not have, given with -Locale, is no broken installation:
// the installed language starts, and the event journal says which was asked for.
TEST_F(FichierLng, UneLangueInconnueOuVideDonneLaLangueInstallee) {
    essais::EcrireFichier(FDossier + "/A.dll", "x");
    const String lng =
        Ecrire("[Module_A]\nFichier=A.dll\nLangues=1036,1033\nLangueParDefaut=1036\n");
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    struct Cas {
        const char* Valeur;
        uint16_t Attendue;
        bool Notee;
    };
    const Cas cas[] = {
        {"abc", 1036, true},   {"", 1036, true},      {"9999", 1036, true},
        {"70000", 1036, true}, {"1033", 1033, false}, {" 1033 ", 1033, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string("-Locale [") + c.Valeur + "]");
        plateforme::RemplacerParametres(
            {plateforme::CheminExecutable(), u"-Locale", DeUtf8(c.Valeur)});
        TLigneDeCommande::OublierNombreParametres();
        const size_t avant = plateforme::LireJournalEvenementsFichier().size();
        std::unique_ptr<TChangementDeLangue> changement;
        EXPECT_NO_THROW(changement = std::make_unique<TChangementDeLangue>(lng));
        plateforme::RetablirParametres();
        TLigneDeCommande::OublierNombreParametres();
        ASSERT_TRUE(changement);
        EXPECT_EQ(c.Attendue, changement->LangueDemarrage());
        const auto journal = plateforme::LireJournalEvenementsFichier();
        ASSERT_EQ(avant + (c.Notee ? 1 : 0), journal.size());
        if (c.Notee) {
            EXPECT_EQ(u"La langue « " + DeUtf8(c.Valeur) +
                          u" » demandée par -Locale est inconnue : la langue installée est prise "
                          u"à sa place.",
                      journal.back().Message);
        }
    }
}

TEST(LanguesRegistre, EcrireLireEffacerPurger) {
    const String programme = plateforme::CheminExecutable();
    const String disparu = u"/nulle/part/Programme";
    uint16_t langue = 0;
    EXPECT_FALSE(ChangementDeLangue::LireLangueRegistre(false, programme, langue));
    ChangementDeLangue::EcrireLangueRegistre(false, programme, 1036);
    ChangementDeLangue::EcrireLangueRegistre(false, disparu, 1033);
    ASSERT_TRUE(ChangementDeLangue::LireLangueRegistre(false, programme, langue));
    EXPECT_EQ(langue, 1036);
    EXPECT_FALSE(ChangementDeLangue::LireLangueRegistre(true, programme, langue));

    ChangementDeLangue::PurgerLanguesRegistre(false);
    EXPECT_FALSE(ChangementDeLangue::LireLangueRegistre(false, disparu, langue));
    EXPECT_TRUE(ChangementDeLangue::LireLangueRegistre(false, programme, langue));

    // The last value gone, the key goes too.
    ChangementDeLangue::EffacerLangueRegistre(false, programme);
    EXPECT_FALSE(ChangementDeLangue::LireLangueRegistre(false, programme, langue));
    plateforme::HKEY cle = nullptr;
    EXPECT_NE(plateforme::RegOpenKeyExW(plateforme::HKEY_CURRENT_USER,
                                        u"Software\\Korva Tessaline\\Locales", 0,
                                        plateforme::KEY_READ, &cle),
              plateforme::ERROR_SUCCESS);
}

TEST(LanguesPreferees, FormeMultiChaine) {
    using namespace std::string_literals;
    EXPECT_EQ(MultiChaineDepuisLangues({1036, 12}), u"040C\0"
                                                    u"000C\0\0"s);
    EXPECT_EQ(MultiChaineDepuisLangues({}), u"\0\0"s);
    EXPECT_EQ(LanguesDepuisMultiChaine(u"040C\0"
                                       u"0009\0\0"s,
                                       2),
              (TLangues{1036, 9}));
    // Only the count given is read.
    EXPECT_EQ(LanguesDepuisMultiChaine(u"040C\0"
                                       u"0009\0\0"s,
                                       1),
              (TLangues{1036}));
    // Entries of neutral form 0 are dropped from the end.
    EXPECT_EQ(LanguesDepuisMultiChaine(u"0409\0"
                                       u"0400\0"
                                       u"0000\0\0"s,
                                       3),
              (TLangues{1033}));
}

TEST(LanguesPreferees, ThreadPuisProcessusAvecLesFormesNeutres) {
    DefinirLanguesPrefereesProcessus({1033, 9});
    DefinirLanguesPrefereesThread({1036});
    const TLangues l = GetLanguesPrefereesThread();
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(TLangues(l.begin(), l.begin() + 4), (TLangues{1036, 12, 1033, 9}));
    EXPECT_EQ(GetLanguesInterfaceThread(), (TLangues{1036, 12}));
    const std::vector<String> noms = GetNomsLanguesPrefereesThread();
    ASSERT_GE(noms.size(), 2u);
    EXPECT_EQ(noms[0], u"fr-FR");
    EXPECT_EQ(noms[1], u"fr");
    DefinirLanguesPrefereesThread({});
    EXPECT_TRUE(GetLanguesInterfaceThread().empty());
    DefinirLanguesPrefereesProcessus({});
}

TEST_F(FichierLng, LanguesOffertesTriees) {
    essais::EcrireFichier(FDossier + "/A.dll", "x");
    // French and English installed on the machine, and a language the dictionary lacks.
    for (const auto& [nom, lcid] :
         {std::pair{u"fr-FR", 1036u}, {u"en-US", 1033u}, {u"de-DE", 1031u}}) {
        plateforme::HKEY cle = nullptr;
        ASSERT_EQ(plateforme::RegCreateKeyExW(
                      plateforme::HKEY_LOCAL_MACHINE,
                      String(u"SYSTEM\\CurrentControlSet\\Control\\MUI\\UILanguages\\") + nom, 0,
                      plateforme::KEY_WRITE, &cle),
                  plateforme::ERROR_SUCCESS);
        plateforme::EcrireEntierRegistre(cle, u"LCID", lcid);
        plateforme::RegCloseKey(cle);
    }
    TChangementDeLangue c(Ecrire("[Module_A]\nFichier=A.dll\nLangues=1036,1033\n"));
    c.ConstruireDefinitionsLangues({12, 1033});
    const TypeDefinitionsLangues& d = c.DefinitionsLangues();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].IdLangue, 1033);
    EXPECT_EQ(d[0].Description, u"English");
    EXPECT_EQ(d[1].IdLangue, 1036);
    EXPECT_EQ(d[1].Description, u"Français");
    EXPECT_TRUE(d[1].SeuleLangueDeCetteLangueNeutre);
    EXPECT_EQ(d[1].IdLangueNeutre, 12);
}

} // namespace
