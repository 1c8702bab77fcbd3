#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "tests/serialization/xml/OutilsXml.h"

#include "foundation/declarations/LigneDeCommande.h"
#include "platform/rtl/Synchro.h"
#include "platform/system/MutexNomme.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/SectionVersion.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/serialization/parameters/DoublesApplication.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

std::string Lire(const fs::path& AChemin) {
    std::ifstream f(AChemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void Ecrire(const fs::path& AChemin, const std::string& AOctets) {
    fs::create_directories(AChemin.parent_path());
    std::ofstream(AChemin, std::ios::binary) << AOctets;
}

String U(const fs::path& AChemin) {
    return plateforme::DeUtf8(AChemin.string());
}

class PersistanceParametres : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: the tests of one run of the binary share the test folder.
        dossier = fs::path(essais::DossierEssai()) / "parametres" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fichier = dossier / "config.xcfg";
    }

    Ref<TPersistanceParametresApplicatif> Ouvrir(const String& AVersion = u"1.2.3.4") {
        return Ref<TPersistanceParametresApplicatif>(
            TPersistanceParametresApplicatif::Create(U(fichier), AVersion));
    }

    fs::path dossier, fichier;
};

// Counts the calls of the external-change handler by their "during a write" flag.
class TTraitementCompteur : public TObjetInterfacable,
                            public virtual ITraitementModifExternePersistanceApplicatif {
public:
    TTraitementCompteur() : TObjetInterfacable(true) {}
    void SurModificationExterne(IPersistanceParametresApplicatifPartages*, bool APendant) override {
        ++(APendant ? pendantEcriture : horsEcriture);
    }
    int pendantEcriture = 0, horsEcriture = 0;
};

void DecalerDateFichier(const fs::path& AChemin, int ASecondes) {
    fs::last_write_time(AChemin, fs::last_write_time(AChemin) + std::chrono::seconds(ASecondes));
}

} // namespace

TEST_F(PersistanceParametres, FichierEcritOctetPourOctetEtRelu) {
    auto p = Ouvrir();
    Ref<INoeudXml> section = p->AjouterNoeud(u"RESEAU", 2, false);
    TXMLUtils::AjouterNoeudTexte(section, u"Proxy", u"proxy.exemple:3128");
    TXMLUtils::AjouterNoeudFils(p->AjouterNoeud(u"VIDE", 0, false), u"Drapeau");
    ASSERT_TRUE(p->EcrireFichier());

    EXPECT_EQ(kBom + kDeclaration +
                  "\r\n<ROOT VERSION=\"1.2.3.4\">"
                  "\r\n\t<RESEAU VERSION=\"2\">"
                  "\r\n\t\t<Proxy>proxy.exemple:3128</Proxy>"
                  "\r\n\t</RESEAU>"
                  "\r\n\t<VIDE>"
                  "\r\n\t\t<Drapeau/>"
                  "\r\n\t</VIDE>"
                  "\r\n</ROOT>",
              Lire(fichier));
    EXPECT_EQ("", essais::RefusXmllint(fichier.string()));

    auto relu = Ouvrir(u"9");
    EXPECT_FALSE(relu->GetCorrompu());
    EXPECT_EQ(TypeVersion::Create({1, 2, 3, 4}), relu->GetVersion());
    Ref<INoeudXml> noeud;
    bool cree = true;
    int32_t version = 0;
    ASSERT_TRUE(relu->AtteindreNoeud(u"RESEAU", noeud, cree, version));
    EXPECT_FALSE(cree);
    EXPECT_EQ(2, version);
    EXPECT_EQ(u"proxy.exemple:3128", TXMLUtils::ValeurTexte(noeud, u"Proxy"));
    ASSERT_TRUE(relu->AtteindreNoeud(u"VIDE", noeud, cree, version));
    EXPECT_EQ(1, version);
    EXPECT_FALSE(relu->AtteindreNoeud(u"ABSENT", noeud, cree, version));
    EXPECT_FALSE(noeud);
}

TEST_F(PersistanceParametres, FichierAbsentDonneUnRootVideSansRienCreer) {
    auto p = Ouvrir();
    ASSERT_TRUE(p->GetNodeRoot());
    EXPECT_EQ(u"ROOT", p->GetNodeRoot()->NomNoeud());
    EXPECT_FALSE(p->GetNodeRoot()->AFils());
    EXPECT_FALSE(p->GetCorrompu());
    EXPECT_FALSE(fs::exists(dossier));
    EXPECT_TRUE(p->EcrireFichier()); // creates the folder
    EXPECT_EQ(kBom + kDeclaration + "\r\n<ROOT VERSION=\"1.2.3.4\"/>", Lire(fichier));
}

TEST_F(PersistanceParametres, FichierIlliibleMisDeCoteAvecSonMessage) {
    struct Cas {
        std::string contenu;
        const char16_t* message; // nullptr: accepted
    };
    const Cas cas[] = {
        {kBom + "<ROOT><A></ROOT>", u"Erreur lecture fichier XML"},
        {"", u"Erreur lecture fichier XML"},
        {kBom + kDeclaration + "<OPTIONS VERSION=\"1\"/>", u"root invalide"},
        {kDeclaration + "<root VERSION=\"3\"><A/></root>", nullptr},
    };
    const fs::path copie = dossier / "config.corrompu.xcfg";
    const fs::path message = dossier / "config.corrompu.xcfg.txt";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.contenu);
        fs::remove_all(dossier);
        Ecrire(copie, "ancienne copie");
        Ecrire(fichier, c.contenu);
        auto p = Ouvrir();
        if (!c.message) {
            EXPECT_TRUE(fs::exists(fichier));
            EXPECT_EQ(TypeVersion::Create({3}), p->GetVersion());
            EXPECT_TRUE(p->GetCorrompu()); // the older copy is still there
            continue;
        }
        EXPECT_FALSE(fs::exists(fichier));
        EXPECT_EQ(c.contenu, Lire(copie));
        EXPECT_EQ(kBom + plateforme::EnUtf8(c.message), Lire(message));
        EXPECT_TRUE(p->GetCorrompu());
        EXPECT_FALSE(p->GetNodeRoot()->AFils());
        EXPECT_EQ(u"ROOT", p->GetNodeRoot()->NomNoeud());

        p->EffacerCorruption();
        EXPECT_FALSE(p->GetCorrompu());
        EXPECT_FALSE(fs::exists(copie));
        EXPECT_TRUE(fs::exists(message));
    }
}

TEST_F(PersistanceParametres, FichierVerrouilleParUnAutreProcessusNEstPasCorrompu) {
    const fs::path tenu = dossier.parent_path() / "mutex-tenu";
    const fs::path fini = dossier.parent_path() / "mutex-fini";
    if (essais::RoleEnfant() == "detenteur") {
        auto mutex =
            plateforme::TMutexNomme::Ouvrir(TPersistanceParametresApplicatif::NomMutex(U(fichier)),
                                            plateforme::kSddlAccesTous, true);
        ASSERT_TRUE(mutex);
        Ecrire(tenu, "");
        ASSERT_TRUE(essais::AttendreQue([&] { return fs::exists(fini); }, std::chrono::minutes(2)));
        return;
    }
    const std::string contenu = kBom + kDeclaration + "\r\n<ROOT VERSION=\"1\"/>";
    Ecrire(fichier, contenu);
    essais::TProcessusEnfant enfant("detenteur");
    ASSERT_TRUE(essais::AttendreQue([&] { return fs::exists(tenu); }));

    const uint32_t delai = TPersistanceParametresApplicatif::DelaiMaxVerrou;
    TPersistanceParametresApplicatif::DelaiMaxVerrou = 50;
    EXPECT_THROW(Ouvrir(), EFichierParametresVerrouille);
    TPersistanceParametresApplicatif::DelaiMaxVerrou = delai;
    EXPECT_EQ(contenu, Lire(fichier));
    EXPECT_FALSE(fs::exists(dossier / "config.corrompu.xcfg"));

    Ecrire(fini, "");
    EXPECT_EQ(0, enfant.Attendre());
    EXPECT_FALSE(Ouvrir()->GetCorrompu());
}

TEST_F(PersistanceParametres, AjouterNoeudGardeOuRemplaceLaSection) {
    auto p = Ouvrir();
    Ref<INoeudXml> a = p->AjouterNoeud(u"A", 0, false);
    TXMLUtils::AjouterNoeudTexte(a, u"Valeur", u"1");
    p->AjouterNoeud(u"B", 0, false);

    Ref<INoeudXml> memeA = p->AjouterNoeud(u"A", 4, false);
    EXPECT_EQ(a, memeA);
    EXPECT_EQ(u"1", TXMLUtils::ValeurTexte(memeA, u"Valeur"));
    EXPECT_EQ(u"4", TXMLUtils::ValeurAttribut(memeA, u"VERSION"));

    Ref<INoeudXml> nouveauA = p->AjouterNoeud(u"A", 0, true);
    EXPECT_NE(a, nouveauA);
    EXPECT_FALSE(nouveauA->AFils());
    EXPECT_EQ(u"", TXMLUtils::ValeurAttribut(nouveauA, u"VERSION"));
    EXPECT_EQ(nouveauA, p->GetNodeRoot()->DernierFils());
    EXPECT_EQ(u"B", p->GetNodeRoot()->PremierFils()->NomNoeud());
}

TEST_F(PersistanceParametres, VersionDeLaRacine) {
    struct Cas {
        std::string version;
        std::vector<Cardinal> numeros;
        bool erreur;
    };
    const Cas cas[] = {
        {"", {}, false},    {"2024.1.0.12", {2024, 1, 0, 12}, false},
        {"7", {7}, false},  {"1.x", {}, true},
        {"1..2", {}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.version);
        Ecrire(fichier, "<ROOT VERSION=\"" + c.version + "\"/>");
        auto p = Ouvrir();
        if (c.erreur) {
            EXPECT_THROW(p->GetVersion(), EConvertError);
        } else {
            EXPECT_EQ(c.numeros, p->GetVersion().Numeros);
        }
    }
}

TEST_F(PersistanceParametres, ReinitialisationGardeLaPremiereCopieDatee) {
    Ecrire(fichier, "<ROOT VERSION=\"1\"><A/></ROOT>");
    const std::string premier = Lire(fichier);
    auto p = Ouvrir();
    const TDateTime avant = plateforme::MaintenantLocal();
    p->ReInitialiserDocument(true);
    const String copie1 = TPersistanceParametresApplicatif::NomCopieDatee(U(fichier), avant);
    p->AjouterNoeud(u"B", 0, false);
    p->EcrireFichier();
    p->ReInitialiserDocument(true);
    const TDateTime apres = plateforme::MaintenantLocal();
    const String copie2 = TPersistanceParametresApplicatif::NomCopieDatee(U(fichier), apres);

    EXPECT_FALSE(p->GetNodeRoot()->AFils());
    EXPECT_EQ(kBom + kDeclaration + "\r\n<ROOT VERSION=\"1.2.3.4\"/>", Lire(fichier));
    if (copie1 == copie2) {
        EXPECT_EQ(premier, Lire(plateforme::EnUtf8(copie1)));
    } else { // the minute turned between the two resets
        EXPECT_EQ(premier, Lire(plateforme::EnUtf8(copie1)));
        EXPECT_NE(std::string::npos, Lire(plateforme::EnUtf8(copie2)).find("<B/>"));
    }
    EXPECT_EQ(
        u"/d/config_2026_01_31_17_05.xcfg",
        TPersistanceParametresApplicatif::NomCopieDatee(
            u"/d/config.xcfg", plateforme::DateTimeDepuisElements(2026, 1, 31, 17, 5, 59, 0)));
}

TEST_F(PersistanceParametres, ModificationExterneNonEcrasee) {
    auto p = Ouvrir();
    ASSERT_TRUE(p->EcrireFichier());
    Ref<TTraitementCompteur> traitement(Creer<TTraitementCompteur>());
    p->SetTraitementModifExterne(traitement.Get());

    p->VerifierModifExterne();
    EXPECT_EQ(0, traitement->horsEcriture);

    const std::string autre = kBom + "<ROOT VERSION=\"autre\"/>";
    Ecrire(fichier, autre);
    DecalerDateFichier(fichier, 5);
    p->AjouterNoeud(u"A", 0, false);
    EXPECT_FALSE(p->EcrireFichier());
    EXPECT_EQ(1, traitement->pendantEcriture);
    EXPECT_EQ(autre, Lire(fichier));
    p->VerifierModifExterne(); // the new time was remembered by the refused write
    EXPECT_EQ(0, traitement->horsEcriture);
    EXPECT_TRUE(p->EcrireFichier());
    EXPECT_NE(std::string::npos, Lire(fichier).find("<A/>"));

    DecalerDateFichier(fichier, 10);
    p->VerifierModifExterne();
    EXPECT_EQ(1, traitement->horsEcriture);
    p->VerifierModifExterne();
    EXPECT_EQ(1, traitement->horsEcriture);
}

TEST_F(PersistanceParametres, SurveillanceSignaleLesChangementsAuxServicesInactifs) {
    auto p = Ouvrir();
    ASSERT_TRUE(p->EcrireFichier());
    Ref<TTraitementCompteur> traitement(Creer<TTraitementCompteur>());
    p->SetTraitementModifExterne(traitement.Get());
    p->SetAvecServiceKorvaSurveillance(true);
    EXPECT_TRUE(p->GetAvecServiceKorvaSurveillance());

    Ecrire(fichier, kBom + "<ROOT VERSION=\"autre\"/>");
    // Touched again at each turn: the watching thread may not be watching yet at first.
    EXPECT_TRUE(essais::AttendreQue([&] {
        DecalerDateFichier(fichier, 1);
        TServicesApplication::Invoquer(dsiIdle);
        return traitement->horsEcriture > 0;
    }));
    EXPECT_EQ(0, traitement->pendantEcriture);
    p->SetAvecServiceKorvaSurveillance(false);
    EXPECT_FALSE(p->GetAvecServiceKorvaSurveillance());
}

TEST_F(PersistanceParametres, NomDuMutex) {
    const String nom = TPersistanceParametresApplicatif::NomMutex(u"/Données/Config.XCFG");
    ASSERT_EQ(7u + 32u, nom.size());
    EXPECT_EQ(u"Global\\", nom.substr(0, 7));
    for (Char c : nom.substr(7))
        EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
    EXPECT_EQ(nom, TPersistanceParametresApplicatif::NomMutex(u"/dONNÉES/config.xcfg"));
    EXPECT_NE(nom, TPersistanceParametresApplicatif::NomMutex(u"/./Données/Config.XCFG"));
    // MD5 of the UTF-8 bytes of "abc".
    EXPECT_EQ(u"Global\\900150983CD24FB0D6963F7D28E17F72",
              TPersistanceParametresApplicatif::NomMutex(u"ABC"));
}

TEST_F(PersistanceParametres, NomsDerivesDuFichier) {
    EXPECT_EQ(u"/d/config.corrompu.xcfg",
              TPersistanceParametresApplicatif::NomCopieCorrompue(u"/d/config.xcfg"));
    EXPECT_EQ(u"/d.x/sans.corrompu",
              TPersistanceParametresApplicatif::NomCopieCorrompue(u"/d.x/sans"));
    EXPECT_EQ(u"/d/config.corrompu.xcfg.txt",
              TPersistanceParametresApplicatif::NomMessageCorruption(u"/d/config.xcfg"));
}

TEST_F(PersistanceParametres, ConstructeursNommentLeFichier) {
    const String exe = plateforme::CheminExecutable();
    const String nomExe = exe.substr(exe.rfind(u'/') + 1);
    Ref<TInformationEssai> info(Creer<TInformationEssai>());
    Ref<TDossierEssai> dossiers(Creer<TDossierEssai>(U(dossier)));

    EXPECT_EQ(exe + u".xcfg", Ref<TPersistanceParametresApplicatif>(
                                  TPersistanceParametresApplicatif::Create(u"", u"1"))
                                  ->NomFichier());
    EXPECT_EQ(U(dossier) + u"/" + nomExe + u".xcfg",
              Ref<TPersistanceParametresApplicatif>(
                  TPersistanceParametresApplicatif::Create(U(dossier) + u"/./", u"1"))
                  ->NomFichier());

    Ref<TPersistanceParametresApplicatif> config(TPersistanceParametresApplicatif::CreateConfig(
        info.Get(), dossiers.Get(), NDS_ApplicationCommun, u"Commun"));
    EXPECT_EQ(U(dossier) + u"/APPLI/N3/BE/Commun/config.xcfg", config->NomFichier());
    EXPECT_EQ(NDS_ApplicationCommun, config->GetNiveauDossierSpecial());
    EXPECT_TRUE(fs::is_directory(dossier / "APPLI/N3/BE/Commun"));
    config->EcrireFichier();
    EXPECT_EQ(TypeVersion::Create({2024, 513, 7, 9}), config->GetVersion());

    Ref<TPersistanceParametresApplicatif> appli(
        TPersistanceParametresApplicatif::CreateApplication(info.Get(), dossiers.Get()));
    EXPECT_EQ(U(dossier) + u"/instance/" + nomExe + u".xcfg", appli->NomFichier());
    EXPECT_EQ(NDS_Application, appli->GetNiveauDossierSpecial());
}

TEST_F(PersistanceParametres, SuffixeForceDuFichierApplication) {
    const String exe = plateforme::CheminExecutable();
    const String nomExe = exe.substr(exe.rfind(u'/') + 1);
    Ref<TInformationEssai> info(Creer<TInformationEssai>());
    Ref<TDossierEssai> dossiers(Creer<TDossierEssai>(U(dossier)));
    const auto avecSuffixe = [&](const String& AValeur) {
        plateforme::RemplacerParametres({exe, u"-ForcerSuffixeXFCGApp", AValeur});
        TLigneDeCommande::OublierNombreParametres();
    };

    avecSuffixe(u"TEST");
    EXPECT_EQ(U(dossier) + u"/instance/" + nomExe + u"_TEST.xcfg",
              Ref<TPersistanceParametresApplicatif>(
                  TPersistanceParametresApplicatif::CreateApplication(info.Get(), dossiers.Get()))
                  ->NomFichier());

    // ("/etc" would be read as another switch, never as the value.)
    for (const String valeur : {u"../../etc/passwd", u"a/b", u"..", u"x\\y", u".", u"a\nb"}) {
        SCOPED_TRACE(plateforme::EnUtf8(valeur));
        avecSuffixe(valeur);
        try {
            Ref<TPersistanceParametresApplicatif> accepte(
                TPersistanceParametresApplicatif::CreateApplication(info.Get(), dossiers.Get()));
            ADD_FAILURE() << "valeur acceptée";
        } catch (const EValeurCheminRefusee& e) {
            EXPECT_NE(String::npos, e.Message.find(u"ForcerSuffixeXFCGApp"));
            EXPECT_NE(String::npos, e.Message.find(valeur));
        }
    }
    plateforme::RetablirParametres();
    TLigneDeCommande::OublierNombreParametres();
    EXPECT_FALSE(fs::exists(dossier / "instance"));
}

// Two processes each add one to a counter many times: with the mutex held across the whole
// read-change-write, no increment is lost.
TEST_F(PersistanceParametres, DeuxProcessusNePerdentAucuneMiseAJour) {
    constexpr int kTours = 150;
    const auto incrementer = [&] {
        auto p = Ouvrir();
        for (int i = 0; i < kTours; ++i)
            ASSERT_TRUE(p->MettreAJour([](IPersistanceParametresApplicatif* AParametres) {
                Ref<INoeudXml> compteur = AParametres->AjouterNoeud(u"COMPTEUR", 0, false);
                const int32_t n = TXMLUtils::ValeurInt(compteur, u"Valeur", 0);
                TXMLUtils::AffecterTexte(
                    XMLUtils::NoeudExiste(compteur, u"Valeur")
                        ? XMLUtils::SelectionnerNoeud(compteur, u"Valeur")
                        : Ref<INoeudXml>(TXMLUtils::AjouterNoeudFils(compteur, u"Valeur")),
                    IntToStr(n + 1));
            }));
    };
    if (essais::RoleEnfant() == "incrementeur") {
        incrementer();
        return;
    }
    essais::TProcessusEnfant enfant("incrementeur");
    incrementer();
    EXPECT_EQ(0, enfant.Attendre());
    auto p = Ouvrir();
    EXPECT_FALSE(p->GetCorrompu());
    EXPECT_EQ(2 * kTours, TXMLUtils::ValeurInt(p->GetNodeRoot(), u"COMPTEUR/Valeur", -1));
}

// A writer killed while its new file is being written leaves the previous file whole.
TEST_F(PersistanceParametres, EcrivainTueEnPleineEcritureLaisseUnFichierLisible) {
    constexpr int kSections = 3000;
    if (essais::RoleEnfant() == "ecrivain") {
        auto p = Ouvrir();
        for (int i = 0; i < kSections; ++i)
            TXMLUtils::AjouterNoeudTexte(p->AjouterNoeud(u"S" + IntToStr(i), 1, false), u"Texte",
                                         u"une valeur assez longue pour que l'écriture dure");
        for (int tour = 0;; ++tour) {
            TXMLUtils::AffecterAttribut(p->GetNodeRoot(), u"TOUR", IntToStr(tour));
            p->EcrireFichier();
        }
    }
    essais::TProcessusEnfant enfant("ecrivain");
    const auto temporaireEnCours = [&] {
        std::error_code ec;
        if (!fs::exists(fichier, ec)) return false;
        for (const auto& entree : fs::directory_iterator(dossier, ec))
            if (entree.path().filename().string().rfind(".config.xcfg.ktprov-", 0) == 0)
                return true;
        return false;
    };
    ASSERT_TRUE(essais::AttendreQue(temporaireEnCours, std::chrono::seconds(60)));
    kill(enfant.Pid(), SIGKILL);
    EXPECT_EQ(128 + SIGKILL, enfant.Attendre());

    auto p = Ouvrir();
    EXPECT_FALSE(p->GetCorrompu());
    EXPECT_EQ(kSections, XMLUtils::SelectionnerNoeuds(p->GetNodeRoot(), u"*")->Nombre());
    EXPECT_EQ(u"1.2.3.4", TXMLUtils::ValeurAttribut(p->GetNodeRoot(), u"VERSION"));
}
