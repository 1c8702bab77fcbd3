#include "platform/rtl/FichiersProvisoires.h"

#include "platform/rtl/DomXml.h"
#include "platform/rtl/FluxFichier.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace plateforme;

namespace {

namespace fs = std::filesystem;

fs::path DossierDuTest() {
    const fs::path dossier = fs::path(essais::DossierEssai()) / "provisoires" /
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dossier);
    return dossier;
}

void Ecrire(const fs::path& AChemin, const std::string& AOctets) {
    std::ofstream(AChemin, std::ios::binary) << AOctets;
}

std::vector<std::string> Noms(const fs::path& ADossier) {
    std::vector<std::string> noms;
    for (const auto& entree : fs::directory_iterator(ADossier))
        noms.push_back(entree.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

// Puts the entry's last-write time that many seconds away from the file's.
void DaterParRapportA(const fs::path& AEntree, const fs::path& AFichier, int ASecondes) {
    fs::last_write_time(AEntree, fs::last_write_time(AFichier) + std::chrono::seconds(ASecondes));
}

} // namespace

TEST(FichiersProvisoires, NomPorteLeFichierLeProcessusEtLaMarque) {
    EXPECT_EQ(".config.xcfg.ktprov-1234-009F3A2B.tmp",
              NomProvisoire("config.xcfg", 1234, 0x009F3A2B));
    pid_t pid = 0;
    ASSERT_TRUE(EstNomProvisoire("config.xcfg", ".config.xcfg.ktprov-1234-009F3A2B.tmp", pid));
    EXPECT_EQ(1234, pid);

    const char* const autres[] = {
        "config.xcfg",
        ".config.xcfg.ktprov-1234-009F3A2B.tmp~",
        ".config.xcfg.ktprov-1234-009f3a2b.tmp", // digits of another writer's making
        ".config.xcfg.ktprov--009F3A2B.tmp",
        ".config.xcfg.ktprov-0-009F3A2B.tmp",
        ".config.xcfg.ktprov-12a4-009F3A2B.tmp",
        ".config.xcfg.ktprov-1234-09F3A2B.tmp",
        ".autre.xcfg.ktprov-1234-009F3A2B.tmp", // another file's
        ".config.xcfg.tmp-1234-009F3A2B",
        "config.xcfg.tmp-1234-3031725434",
    };
    for (const char* nom : autres) {
        SCOPED_TRACE(nom);
        EXPECT_FALSE(EstNomProvisoire("config.xcfg", nom, pid));
    }

    // A long name is cut so that the temporary's name stays within 255 bytes, and still
    // recognised.
    const std::string longNom(250, 'n');
    const std::string provisoire = NomProvisoire(longNom, 99999999, 0xFFFFFFFF);
    EXPECT_LE(provisoire.size(), 255u);
    EXPECT_TRUE(EstNomProvisoire(longNom, provisoire, pid));
    EXPECT_EQ(99999999, pid);
}

// Stale: nobody holds the lock, and the writer is gone or the temporary is older than the
// file. Everything else stays, above all a live writer's temporary.
TEST(FichiersProvisoires, SeulsLesProvisoiresAbandonnesSontSupprimes) {
    const fs::path dossier = DossierDuTest();
    const fs::path fichier = dossier / "config.xcfg";
    Ecrire(fichier, "version");
    const pid_t mort = essais::PidTermine();
    ASSERT_GT(mort, 0);
    const pid_t vivant = ::getpid();

    // A live writer of this process, in the middle of its write: it holds the lock.
    TFichierProvisoire enCours(fichier.string());
    ASSERT_TRUE(enCours.Creer(0600));
    const std::string nomEnCours = fs::path(enCours.Chemin()).filename().string();
    DaterParRapportA(enCours.Chemin(), fichier, -60);

    struct Cas {
        std::string nom;
        int decalage; // seconds from the file's time
        bool supprime;
    };
    const Cas cas[] = {
        {NomProvisoire("config.xcfg", mort, 1), +60, true}, // its writer is gone
        {NomProvisoire("config.xcfg", mort, 2), -60, true},
        {NomProvisoire("config.xcfg", vivant, 3), -60, true},  // older: the pid was reused
        {NomProvisoire("config.xcfg", vivant, 4), +60, false}, // may be a writer just begun
        {NomProvisoire("config.xcfg", vivant, 5), 0, false},
        {NomProvisoire("autre.xcfg", mort, 6), -60, false}, // another file's
        {"config.xcfg.bak", -60, false},
        {"config.xcfg.tmp-" + std::to_string(mort) + "-3031725434", -60, false},
    };
    for (const Cas& c : cas) {
        Ecrire(dossier / c.nom, "reste");
        DaterParRapportA(dossier / c.nom, fichier, c.decalage);
    }
    // Only regular files are removed.
    fs::create_directory(dossier / NomProvisoire("config.xcfg", mort, 7));
    fs::create_symlink(fichier, dossier / NomProvisoire("config.xcfg", mort, 8));

    EXPECT_EQ(3u, SupprimerProvisoiresAbandonnes(fichier.string()));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(!c.supprime, fs::exists(dossier / c.nom));
    }
    EXPECT_TRUE(fs::exists(enCours.Chemin()));
    EXPECT_TRUE(fs::is_directory(dossier / NomProvisoire("config.xcfg", mort, 7)));
    EXPECT_TRUE(fs::is_symlink(dossier / NomProvisoire("config.xcfg", mort, 8)));
    EXPECT_EQ("version", essais::LireFichier(fichier.string()));

    // Once its writer lets it go unrenamed, nothing of it is left.
    enCours.Abandonner();
    EXPECT_FALSE(fs::exists(dossier / nomEnCours));
}

TEST(FichiersProvisoires, ProvisoireVerrouilleJusquASonRenommage) {
    const fs::path dossier = DossierDuTest();
    const fs::path fichier = dossier / "f.txt";
    Ecrire(fichier, "ancien");
    {
        TFichierProvisoire provisoire(fichier.string());
        ASSERT_TRUE(provisoire.Creer(0640));
        pid_t pid = 0;
        EXPECT_TRUE(
            EstNomProvisoire("f.txt", fs::path(provisoire.Chemin()).filename().string(), pid));
        EXPECT_EQ(::getpid(), pid);
        const int autre = ::open(provisoire.Chemin().c_str(), O_RDONLY);
        ASSERT_LE(0, autre);
        EXPECT_NE(0, ::flock(autre, LOCK_EX | LOCK_NB)); // held by its writer
        ASSERT_EQ(3, ::write(provisoire.Descripteur(), "neu", 3));
        ASSERT_TRUE(provisoire.Remplacer());
        EXPECT_EQ(0, ::flock(autre, LOCK_EX | LOCK_NB)); // let go with the rename
        ::close(autre);
    }
    EXPECT_EQ("neu", essais::LireFichier(fichier.string()));
    EXPECT_EQ(std::vector<std::string>{"f.txt"}, Noms(dossier));

    {
        TFichierProvisoire provisoire(fichier.string());
        ASSERT_TRUE(provisoire.Creer(0600));
    } // never renamed: removed with its object
    EXPECT_EQ(std::vector<std::string>{"f.txt"}, Noms(dossier));
}

// Every atomic writer of the platform removes the stale temporaries of its file on its next
// write, where it makes its own: beside a link it replaces, beside the target of a link it
// follows. A live writer's temporary stays.
TEST(FichiersProvisoires, ChaqueEcrivainRetireLesProvisoiresAbandonnes) {
    struct Ecrivain {
        const char* nom;
        bool suitLeLien;
        std::function<void(const std::string&)> ecrire;
    };
    const Ecrivain ecrivains[] = {
        {"EcrireFichierAtomique", false,
         [](const std::string& AChemin) {
             const std::string octets = "nouveau";
             EcrireFichierAtomique(DeUtf8(AChemin), reinterpret_cast<const uint8_t*>(octets.data()),
                                   octets.size());
         }},
        {"RemplacerContenu", true,
         [](const std::string& AChemin) {
             TFileStream flux(DeUtf8(AChemin), fmOpenReadWrite);
             flux.RemplacerContenu("nouveau", 7);
         }},
    };
    for (const Ecrivain& e : ecrivains) {
        for (const bool parLien : {false, true}) {
            SCOPED_TRACE(std::string(e.nom) + (parLien ? " par un lien" : ""));
            const fs::path dossier = DossierDuTest() / (std::string(e.nom) + (parLien ? "-l" : ""));
            const fs::path reel = dossier / "reel" / "f.txt";
            fs::create_directories(reel.parent_path());
            Ecrire(reel, "ancien");
            fs::path nomme = reel;
            if (parLien) {
                nomme = dossier / "lien.txt";
                fs::create_symlink(reel, nomme);
            }
            // The temporaries lie beside the file the rename replaces.
            const fs::path remplace = parLien && e.suitLeLien ? reel : nomme;
            const std::string nomRemplace = remplace.filename().string();
            TFichierProvisoire vivant(remplace.string());
            ASSERT_TRUE(vivant.Creer(0600));
            const fs::path abandonne =
                remplace.parent_path() / NomProvisoire(nomRemplace, essais::PidTermine(), 1);
            Ecrire(abandonne, "morceau");

            e.ecrire(nomme.string());
            EXPECT_EQ("nouveau", essais::LireFichier(nomme.string()));
            EXPECT_FALSE(fs::exists(abandonne));
            EXPECT_TRUE(fs::exists(vivant.Chemin()));
            vivant.Abandonner();
            for (const fs::path& d : {remplace.parent_path(), reel.parent_path()})
                for (const std::string& nom : Noms(d)) {
                    pid_t pid = 0;
                    EXPECT_FALSE(EstNomProvisoire(nomRemplace, nom, pid)) << nom;
                }
            // A link is replaced by the file, or kept and followed, as each writer does.
            EXPECT_EQ(parLien && e.suitLeLien, fs::is_symlink(nomme));
        }
    }
}
