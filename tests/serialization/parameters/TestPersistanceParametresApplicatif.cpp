/*
 * Drives the XML parameter file class through real files: writing and reading back, setting an
 * unreadable file aside, dated copies on reset, detection of another writer, and the named mutex
 * between processes. The fixture gives a test its own path, and opening that path again stands for
 * a restart or a second user of the same file, so state passes between objects through the disk. A
 * counting handler records whether a foreign change was noticed during a write or outside one.
 * Three tests involve a second process: two run this same test body again under a child role, and
 * the last forks writers and kills them. Static settings and command-line parameters changed by a
 * test are put back before it ends.
 */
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
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The three bytes of the UTF-8 byte order mark. Written files are expected to start with it,
// followed by the declaration, while several tests below show that a file without either is still
// read.
const std::string kBom = "\xEF\xBB\xBF";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The class takes its paths as String, whereas the tests handle them as fs::path; this converts
// from the path's UTF-8 bytes.
String U(const fs::path& AChemin) {
    return plateforme::DeUtf8(AChemin.string());
}

// SetUp computes the two paths without touching the disk, so a test starts with no folder unless
// it creates one. FichierAbsentDonneUnRootVideSansRienCreer depends on this.
class PersistanceParametres : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: the tests of one run of the binary share the test folder.
        dossier = fs::path(essais::DossierEssai()) / "parametres" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fichier = dossier / "config.xcfg";
    }

    // Can be called repeatedly in a test: a new object is built on the same path and sees what was
    // last written there. The version goes into the root of a new document; a file that already
    // has a version keeps it, as the reopening with "9" in the first test shows.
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
        // The conditional yields the chosen field itself, not a copy, so the increment lands in
        // one of the two counters.
        ++(APendant ? pendantEcriture : horsEcriture);
    }
    int pendantEcriture = 0, horsEcriture = 0;
};

// Shifts from the file's present time, not from the clock, so the date is sure to differ even when
// the file was written an instant ago. Repeated calls add up.
void DecalerDateFichier(const fs::path& AChemin, int ASecondes) {
    fs::last_write_time(AChemin, fs::last_write_time(AChemin) + std::chrono::seconds(ASecondes));
}

// The entries of a folder, sorted.
std::vector<fs::path> Entrees(const fs::path& ADossier) {
    std::vector<fs::path> entrees;
    for (const auto& entree : fs::directory_iterator(ADossier))
        entrees.push_back(entree.path());
    // The directory iterator gives no defined order; without the sort, comparing the result with
    // an expected list could fail at random.
    std::sort(entrees.begin(), entrees.end());
    return entrees;
}

// Uses stat to get the time as seconds and nanoseconds, which the 100 ns case needs. A failed stat
// is reported as a test failure and the zero time is returned.
timespec DateModification(const fs::path& AChemin) {
    struct stat etat {};
    EXPECT_EQ(0, ::stat(AChemin.c_str(), &etat));
    return etat.st_mtim;
}

void FixerDateModification(const fs::path& AChemin, timespec ADate) {
    // utimensat takes the access time first, then the modification time; UTIME_OMIT leaves the
    // access time as it is.
    const timespec dates[2] = {{0, UTIME_OMIT}, ADate};
    EXPECT_EQ(0, ::utimensat(AT_FDCWD, AChemin.c_str(), dates, 0));
}

// Replaces bytes of the file in place, from the given offset.
void RecouvrirSurPlace(const fs::path& AChemin, off_t ADebut, const std::string& AOctets) {
    // Opened without O_TRUNC or O_CREAT: the file keeps its identity and its length, which is the
    // point of changing it in place.
    const int fd = ::open(AChemin.c_str(), O_WRONLY);
    // A fatal assertion leaves this function at once, so nothing is written to an invalid
    // descriptor; the calling test itself goes on.
    ASSERT_LE(0, fd);
    EXPECT_EQ(static_cast<ssize_t>(AOctets.size()),
              ::pwrite(fd, AOctets.data(), AOctets.size(), ADebut));
    ::close(fd);
}

} // namespace

TEST_F(PersistanceParametres, FichierEcritOctetPourOctetEtRelu) {
    auto p = Ouvrir();
    // A version of 2 appears as the VERSION attribute of the section, while the 0 given for VIDE
    // below writes no attribute.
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
              essais::LireFichier(fichier));
    EXPECT_EQ("", essais::RefusXmllint(fichier.string()));

    auto relu = Ouvrir(u"9");
    EXPECT_FALSE(relu->GetCorrompu());
    EXPECT_EQ(TypeVersion::Create({1, 2, 3, 4}), relu->GetVersion());
    Ref<INoeudXml> noeud;
    // Starts at true so that the expectation below proves the call really sets it to false for a
    // section that already exists.
    bool cree = true;
    int32_t version = 0;
    ASSERT_TRUE(relu->AtteindreNoeud(u"RESEAU", noeud, cree, version));
    EXPECT_FALSE(cree);
    EXPECT_EQ(2, version);
    EXPECT_EQ(u"proxy.exemple:3128", TXMLUtils::ValeurTexte(noeud, u"Proxy"));
    ASSERT_TRUE(relu->AtteindreNoeud(u"VIDE", noeud, cree, version));
    // VIDE was written without a VERSION attribute, and a section without one reads as version 1,
    // not 0.
    EXPECT_EQ(1, version);
    // noeud still holds VIDE from the previous call; a failed search must clear it, not leave the
    // old node behind.
    EXPECT_FALSE(relu->AtteindreNoeud(u"ABSENT", noeud, cree, version));
    EXPECT_FALSE(noeud);
}

TEST_F(PersistanceParametres, FichierAbsentDonneUnRootVideSansRienCreer) {
    auto p = Ouvrir();
    ASSERT_TRUE(p->GetNodeRoot());
    EXPECT_EQ(u"ROOT", p->GetNodeRoot()->NomNoeud());
    EXPECT_FALSE(p->GetNodeRoot()->AFils());
    EXPECT_FALSE(p->GetCorrompu());
    // Checked before the write: opening a missing file must leave the disk alone, including the
    // parent folder.
    EXPECT_FALSE(fs::exists(dossier));
    EXPECT_TRUE(p->EcrireFichier()); // creates the folder
    EXPECT_EQ(kBom + kDeclaration + "\r\n<ROOT VERSION=\"1.2.3.4\"/>",
              essais::LireFichier(fichier));
}

TEST_F(PersistanceParametres, FichierIlliibleMisDeCoteAvecSonMessage) {
    struct Cas {
        std::string contenu;
        // The text expected in the message file next to the copy; it also decides which half of
        // the loop body runs.
        const char16_t* message; // nullptr: accepted
    };
    // An empty file counts as a read error, like badly nested tags. Well-formed XML under another
    // root name gets its own message. The last case shows that a lower-case root is accepted.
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
        // Clears the message and copy left by the previous case, which would otherwise satisfy
        // this one's expectations.
        fs::remove_all(dossier);
        // The older copy serves both outcomes: a refused file must replace it, and with an
        // accepted file it must still make GetCorrompu answer true.
        essais::EcrireFichier(copie, "ancienne copie");
        essais::EcrireFichier(fichier, c.contenu);
        auto p = Ouvrir();
        if (!c.message) {
            EXPECT_TRUE(fs::exists(fichier));
            EXPECT_EQ(TypeVersion::Create({3}), p->GetVersion());
            EXPECT_TRUE(p->GetCorrompu()); // the older copy is still there
            continue;
        }
        // The bad file is moved, not duplicated: its name is free again and its bytes are found
        // unchanged in the copy.
        EXPECT_FALSE(fs::exists(fichier));
        EXPECT_EQ(c.contenu, essais::LireFichier(copie));
        EXPECT_EQ(kBom + plateforme::EnUtf8(c.message), essais::LireFichier(message));
        EXPECT_TRUE(p->GetCorrompu());
        // After the refusal the object stays usable, with the same empty ROOT as for a missing
        // file.
        EXPECT_FALSE(p->GetNodeRoot()->AFils());
        EXPECT_EQ(u"ROOT", p->GetNodeRoot()->NomNoeud());

        // Clearing removes the copy, which is what GetCorrompu goes by, but the message file
        // stays.
        p->EffacerCorruption();
        EXPECT_FALSE(p->GetCorrompu());
        EXPECT_FALSE(fs::exists(copie));
        EXPECT_TRUE(fs::exists(message));
    }
}

TEST_F(PersistanceParametres, FichierVerrouilleParUnAutreProcessusNEstPasCorrompu) {
    // The two flag files lie beside the test's folder, not in it, and carry the handshake: the
    // child creates the first once it has the mutex, the parent creates the second to let it go.
    const fs::path tenu = dossier.parent_path() / "mutex-tenu";
    const fs::path fini = dossier.parent_path() / "mutex-fini";
    // The child process enters the same test, and its role sends it into this branch. It must
    // return from here, or it would start a child of its own.
    if (essais::RoleEnfant() == "detenteur") {
        // The local variable keeps the mutex open until the branch returns, so it has to outlive
        // the wait for the second flag file.
        auto mutex =
            plateforme::TMutexNomme::Ouvrir(TPersistanceParametresApplicatif::NomMutex(U(fichier)),
                                            plateforme::kSddlAccesTous, true);
        ASSERT_TRUE(mutex);
        essais::EcrireFichier(tenu, "");
        // The wait is bounded, so a child whose parent has died ends by itself with a failure
        // after two minutes.
        ASSERT_TRUE(essais::AttendreQue([&] { return fs::exists(fini); }, std::chrono::minutes(2)));
        return;
    }
    const std::string contenu = kBom + kDeclaration + "\r\n<ROOT VERSION=\"1\"/>";
    essais::EcrireFichier(fichier, contenu);
    essais::TProcessusEnfant enfant("detenteur");
    // Without this wait the parent could open the file before the child has the mutex, and no
    // exception would come.
    ASSERT_TRUE(essais::AttendreQue([&] { return fs::exists(tenu); }));

    // The delay is a static member shared by the other tests of the process, hence saved here and
    // restored right after. EXPECT_THROW does not leave the test when it fails, so the restoring
    // line is still reached.
    const uint32_t delai = TPersistanceParametresApplicatif::DelaiMaxVerrou;
    TPersistanceParametresApplicatif::DelaiMaxVerrou = 50;
    EXPECT_THROW(Ouvrir(), EFichierParametresVerrouille);
    TPersistanceParametresApplicatif::DelaiMaxVerrou = delai;
    // A lock that cannot be had says nothing about the content: the file must not be set aside the
    // way an unreadable one is.
    EXPECT_EQ(contenu, essais::LireFichier(fichier));
    EXPECT_FALSE(fs::exists(dossier / "config.corrompu.xcfg"));

    essais::EcrireFichier(fini, "");
    EXPECT_EQ(0, enfant.Attendre());
    // Runs after the child has ended, when the mutex is free again, and the same file opens
    // normally.
    EXPECT_FALSE(Ouvrir()->GetCorrompu());
}

TEST_F(PersistanceParametres, AjouterNoeudGardeOuRemplaceLaSection) {
    auto p = Ouvrir();
    Ref<INoeudXml> a = p->AjouterNoeud(u"A", 0, false);
    TXMLUtils::AjouterNoeudTexte(a, u"Valeur", u"1");
    p->AjouterNoeud(u"B", 0, false);

    // With false as the last argument an existing section is returned with its content; only its
    // version is brought to 4.
    Ref<INoeudXml> memeA = p->AjouterNoeud(u"A", 4, false);
    EXPECT_EQ(a, memeA);
    EXPECT_EQ(u"1", TXMLUtils::ValeurTexte(memeA, u"Valeur"));
    EXPECT_EQ(u"4", TXMLUtils::ValeurAttribut(memeA, u"VERSION"));

    // With true the old section is dropped and a new empty one is added at the end, so the order
    // A, B becomes B, A. The version 4 set before does not carry over.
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
    // Worked values: -1 keeps its 32 bits and comes back as 4294967295, and -2147483648 as
    // 2147483648. One step beyond either signed limit is an error, but the 23-digit form of 1 is
    // not, since leading zeros do not count. Spaces, hexadecimal forms, lone signs and empty parts
    // are refused.
    const Cas cas[] = {
        {"", {}, false},
        {"2024.1.0.12", {2024, 1, 0, 12}, false},
        {"7", {7}, false},
        {"1.x", {}, true},
        {"1..2", {}, true},
        // Each number a 32-bit signed decimal, its bits kept.
        {"+1.-1", {1, 4294967295u}, false},
        {"2147483647.-2147483648", {2147483647u, 2147483648u}, false},
        {"00000000000000000000001", {1}, false},
        {"2147483648", {}, true},
        {"-2147483649", {}, true},
        {"99999999999999999999", {}, true},
        {" 1", {}, true},
        {"1 ", {}, true},
        {"0x1", {}, true},
        {"$1", {}, true},
        {"+", {}, true},
        {"-", {}, true},
        {"1.", {}, true},
        {"+-1", {}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.version);
        // The file is opened without error even when its version is malformed; the exception comes
        // later, from GetVersion. An empty attribute gives an empty list.
        essais::EcrireFichier(fichier, "<ROOT VERSION=\"" + c.version + "\"/>");
        auto p = Ouvrir();
        if (c.erreur) {
            EXPECT_THROW(p->GetVersion(), EConvertError);
        } else {
            EXPECT_EQ(c.numeros, p->GetVersion().Numeros);
        }
    }
}

TEST_F(PersistanceParametres, ReinitialisationGardeLaPremiereCopieDatee) {
    essais::EcrireFichier(fichier, "<ROOT VERSION=\"1\"><A/></ROOT>");
    const std::string premier = essais::LireFichier(fichier);
    auto p = Ouvrir();
    // The times taken before the first reset and after the second give the copy names to look for,
    // as the class reads the clock itself.
    const TDateTime avant = plateforme::MaintenantLocal();
    p->ReInitialiserDocument(true);
    const String copie1 = TPersistanceParametresApplicatif::NomCopieDatee(U(fichier), avant);
    // Makes the second version differ from the first, so that the copies show which of the two
    // they hold.
    p->AjouterNoeud(u"B", 0, false);
    p->EcrireFichier();
    p->ReInitialiserDocument(true);
    const TDateTime apres = plateforme::MaintenantLocal();
    const String copie2 = TPersistanceParametresApplicatif::NomCopieDatee(U(fichier), apres);

    EXPECT_FALSE(p->GetNodeRoot()->AFils());
    EXPECT_EQ(kBom + kDeclaration + "\r\n<ROOT VERSION=\"1.2.3.4\"/>",
              essais::LireFichier(fichier));
    // Names go down to the minute, so both resets normally aim at the same copy; the second must
    // then leave the first one as it is, keeping the oldest content.
    if (copie1 == copie2) {
        EXPECT_EQ(premier, essais::LireFichier(plateforme::EnUtf8(copie1)));
    } else { // the minute turned between the two resets
        EXPECT_EQ(premier, essais::LireFichier(plateforme::EnUtf8(copie1)));
        EXPECT_NE(std::string::npos, essais::LireFichier(plateforme::EnUtf8(copie2)).find("<B/>"));
    }
    // The 59 seconds are dropped, not rounded: 17:05:59 gives 17_05.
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

    // The object's own write must not count as an external change.
    p->VerifierModifExterne();
    EXPECT_EQ(0, traitement->horsEcriture);

    const std::string autre = kBom + "<ROOT VERSION=\"autre\"/>";
    essais::EcrireFichier(fichier, autre);
    // Makes the date differ for certain, since both writes could fall within one tick of the file
    // system's clock.
    DecalerDateFichier(fichier, 5);
    p->AjouterNoeud(u"A", 0, false);
    // The write is refused once: the handler is told, with the flag for "during a write", and the
    // other writer's content stays on disk.
    EXPECT_FALSE(p->EcrireFichier());
    EXPECT_EQ(1, traitement->pendantEcriture);
    EXPECT_EQ(autre, essais::LireFichier(fichier));
    p->VerifierModifExterne(); // the new time was remembered by the refused write
    EXPECT_EQ(0, traitement->horsEcriture);
    // A second attempt does go through and replaces the other version with the document in memory.
    // The refusal is a single warning, not a lasting lock.
    EXPECT_TRUE(p->EcrireFichier());
    EXPECT_NE(std::string::npos, essais::LireFichier(fichier).find("<A/>"));

    DecalerDateFichier(fichier, 10);
    p->VerifierModifExterne();
    EXPECT_EQ(1, traitement->horsEcriture);
    // The first check remembered the new date, so one change is signalled once.
    p->VerifierModifExterne();
    EXPECT_EQ(1, traitement->horsEcriture);
}

// Another writer's version is seen even when the file system's clock did not move between the
// two (its time is kept to a few milliseconds) or when its time was put back: a new file, a
// time that differs by a nanosecond or another size all tell it from this object's own.
TEST_F(PersistanceParametres, ModificationExterneVueSansChangementDeDate) {
    // Swaps the seven characters of the version for seven others: the content changes but the size
    // does not. It relies on the file having been written with the default version of Ouvrir.
    const auto autreVersion = [](const std::string& AContenu) {
        std::string autre = AContenu;
        autre.replace(autre.find("1.2.3.4"), 7, "9.9.9.9");
        return autre;
    };
    struct Cas {
        const char* nom;
        std::function<void(const fs::path&)> modifier;
    };
    // The three cases isolate one clue at a time: file identity, then size, then date, with the
    // other two left equal.
    const Cas cas[] = {
        {"nouveau fichier de même taille et de même date",
         [&](const fs::path& AFichier) {
             // Prepared outside the watched folder but under the same parent, so that the rename
             // replaces the file directly. Its date is set before the rename, which leaves the
             // modification time alone.
             const fs::path nouveau = AFichier.parent_path().parent_path() / "nouveau.xcfg";
             essais::EcrireFichier(nouveau, autreVersion(essais::LireFichier(AFichier)));
             FixerDateModification(nouveau, DateModification(AFichier));
             fs::rename(nouveau, AFichier);
         }},
        {"même fichier allongé sur place, date remise",
         [&](const fs::path& AFichier) {
             const timespec date = DateModification(AFichier);
             // The temporary stream is closed at the end of this statement, so the text is on the
             // file before the next line puts the date back.
             std::ofstream(AFichier, std::ios::binary | std::ios::app) << "\r\n";
             FixerDateModification(AFichier, date);
         }},
        {"même fichier et même taille, date avancée de 100 ns",
         [&](const fs::path& AFichier) {
             timespec date = DateModification(AFichier);
             RecouvrirSurPlace(AFichier, 0, autreVersion(essais::LireFichier(AFichier)));
             // The nanoseconds must stay below one billion: 999999950 + 100 gives 1000000050,
             // which becomes 50 with one second carried.
             date.tv_nsec += 100;
             if (date.tv_nsec >= 1000000000) {
                 date.tv_nsec -= 1000000000;
                 ++date.tv_sec;
             }
             FixerDateModification(AFichier, date);
         }},
    };
    for (const Cas& c : cas) {
        // A change can be noticed on two paths, a plain check and a write attempt; each case is
        // run through both.
        for (const bool pendantEcriture : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (pendantEcriture ? ", écriture" : ", vérification"));
            fs::remove_all(dossier);
            auto p = Ouvrir();
            ASSERT_TRUE(p->EcrireFichier());
            Ref<TTraitementCompteur> traitement(Creer<TTraitementCompteur>());
            p->SetTraitementModifExterne(traitement.Get());
            c.modifier(fichier);
            // Read after the change, to prove below that the refused write left the other version
            // byte for byte.
            const std::string modifie = essais::LireFichier(fichier);
            if (pendantEcriture) {
                p->AjouterNoeud(u"A", 0, false);
                EXPECT_FALSE(p->EcrireFichier());
                EXPECT_EQ(1, traitement->pendantEcriture);
                EXPECT_EQ(modifie, essais::LireFichier(fichier));
            } else {
                p->VerifierModifExterne();
                EXPECT_EQ(1, traitement->horsEcriture);
            }
        }
    }
}

// A read-change-write starts from the file as it is: another writer's section is kept, the
// handler hears of that change (not during a write), and a change that gives false writes
// nothing.
TEST_F(PersistanceParametres, MettreAJourPartDuFichierTelQuIlEst) {
    // Held through the narrower interface to show that a read-change-write needs nothing more; the
    // handler is set through another interface of the same object.
    Ref<IPersistanceParametresApplicatif> p(Ouvrir());
    ASSERT_TRUE(p->EcrireFichier());
    Ref<TTraitementCompteur> traitement(Creer<TTraitementCompteur>());
    Interroger<IPersistanceParametresApplicatifPartages>(p)->SetTraitementModifExterne(
        traitement.Get());
    // A second object plays the other writer, after p has already loaded and written its own
    // version.
    auto autre = Ouvrir();
    autre->AjouterNoeud(u"AUTRE", 0, false);
    ASSERT_TRUE(autre->EcrireFichier());

    // p had not seen AUTRE in memory. Had the function been given the old document, the write
    // would have erased that section.
    EXPECT_TRUE(p->MettreAJour([](IPersistanceParametresApplicatif* AParametres) {
        AParametres->AjouterNoeud(u"MIENNE", 0, false);
        return true;
    }));
    EXPECT_EQ(1, traitement->horsEcriture);
    EXPECT_EQ(0, traitement->pendantEcriture);
    auto relu = Ouvrir();
    EXPECT_TRUE(XMLUtils::NoeudExiste(relu->GetNodeRoot(), u"AUTRE"));
    EXPECT_TRUE(XMLUtils::NoeudExiste(relu->GetNodeRoot(), u"MIENNE"));

    const std::string avant = essais::LireFichier(fichier);
    // The section is added to the document in memory, but the false return keeps it from the disk.
    // The unchanged counter also shows that p does not take its own previous write for a foreign
    // one.
    EXPECT_FALSE(p->MettreAJour([](IPersistanceParametresApplicatif* AParametres) {
        AParametres->AjouterNoeud(u"JAMAIS", 0, false);
        return false;
    }));
    EXPECT_EQ(avant, essais::LireFichier(fichier));
    EXPECT_EQ(1, traitement->horsEcriture);
    EXPECT_EQ(0, traitement->pendantEcriture);
}

TEST_F(PersistanceParametres, SurveillanceSignaleLesChangementsAuxServicesInactifs) {
    auto p = Ouvrir();
    ASSERT_TRUE(p->EcrireFichier());
    Ref<TTraitementCompteur> traitement(Creer<TTraitementCompteur>());
    p->SetTraitementModifExterne(traitement.Get());
    // From here the file is watched in the background, without any call to VerifierModifExterne by
    // the test.
    p->SetAvecServiceKorvaSurveillance(true);
    EXPECT_TRUE(p->GetAvecServiceKorvaSurveillance());

    essais::EcrireFichier(fichier, kBom + "<ROOT VERSION=\"autre\"/>");
    // Touched again at each turn: the watching thread may not be watching yet at first.
    EXPECT_TRUE(essais::AttendreQue([&] {
        DecalerDateFichier(fichier, 1);
        // Runs a round of the idle services, through which the signal is expected; without it the
        // wait would not see the counter move.
        TServicesApplication::Invoquer(dsiIdle);
        return traitement->horsEcriture > 0;
    }));
    // No write by p was under way, so the change must not be reported as met during one.
    EXPECT_EQ(0, traitement->pendantEcriture);
    p->SetAvecServiceKorvaSurveillance(false);
    EXPECT_FALSE(p->GetAvecServiceKorvaSurveillance());
}

TEST_F(PersistanceParametres, NomDuMutex) {
    const String nom = TPersistanceParametresApplicatif::NomMutex(u"/Données/Config.XCFG");
    // Seven characters of prefix, then the 32 hexadecimal digits of an MD5.
    ASSERT_EQ(7u + 32u, nom.size());
    EXPECT_EQ(u"Global\\", nom.substr(0, 7));
    for (Char c : nom.substr(7))
        EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
    // Case is folded before hashing, accented letters included, so two spellings of the path share
    // one mutex. The path is not normalised, however: the "/./" on the next line gives another
    // name, and users of a file must name it alike.
    EXPECT_EQ(nom, TPersistanceParametresApplicatif::NomMutex(u"/dONNÉES/config.xcfg"));
    EXPECT_NE(nom, TPersistanceParametresApplicatif::NomMutex(u"/./Données/Config.XCFG"));
    // MD5 of the UTF-8 bytes of "abc".
    EXPECT_EQ(u"Global\\900150983CD24FB0D6963F7D28E17F72",
              TPersistanceParametresApplicatif::NomMutex(u"ABC"));
}

TEST_F(PersistanceParametres, NomsDerivesDuFichier) {
    EXPECT_EQ(u"/d/config.corrompu.xcfg",
              TPersistanceParametresApplicatif::NomCopieCorrompue(u"/d/config.xcfg"));
    // The dot belongs to the folder, not to the file name; with no extension, the suffix goes at
    // the end.
    EXPECT_EQ(u"/d.x/sans.corrompu",
              TPersistanceParametresApplicatif::NomCopieCorrompue(u"/d.x/sans"));
    EXPECT_EQ(u"/d/config.corrompu.xcfg.txt",
              TPersistanceParametresApplicatif::NomMessageCorruption(u"/d/config.xcfg"));
}

TEST_F(PersistanceParametres, ConstructeursNommentLeFichier) {
    const String exe = plateforme::CheminExecutable();
    // Everything after the last slash, as default file names are built from the executable's own
    // name.
    const String nomExe = exe.substr(exe.rfind(u'/') + 1);
    Ref<TInformationEssai> info(Creer<TInformationEssai>());
    Ref<TDossierEssai> dossiers(Creer<TDossierEssai>(U(dossier)));

    // An empty path falls back to a file beside the executable. Given a folder, as in the next
    // check, the class cleans the path and adds the executable's name.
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
    // Checked before any write: creating the object is enough to make the folder.
    EXPECT_TRUE(fs::is_directory(dossier / "APPLI/N3/BE/Commun"));
    config->EcrireFichier();
    // No version was passed to CreateConfig, so these numbers come from the application
    // information object.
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
    // Replaces the parameters of the whole process. The second call goes with the first, so that
    // the parser does not keep a count belonging to the former list.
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
        // A plain try is used instead of EXPECT_THROW because the message must be read: it has to
        // name both the switch and the refused value. Another exception type would escape and fail
        // the test.
        try {
            Ref<TPersistanceParametresApplicatif> accepte(
                TPersistanceParametresApplicatif::CreateApplication(info.Get(), dossiers.Get()));
            ADD_FAILURE() << "valeur acceptée";
        } catch (const EValeurCheminRefusee& e) {
            EXPECT_NE(String::npos, e.Message.find(u"ForcerSuffixeXFCGApp"));
            EXPECT_NE(String::npos, e.Message.find(valeur));
        }
    }
    // The parameters are shared by the whole process, so later tests would otherwise run with the
    // last refused suffix.
    plateforme::RetablirParametres();
    TLigneDeCommande::OublierNombreParametres();
    // Neither the accepted suffix nor the refused ones may have created the folder, since nothing
    // was written.
    EXPECT_FALSE(fs::exists(dossier / "instance"));
}

// Two processes each count their own writes in their own section, one read-change-write at a
// time through the interface alone: with the mutex held across the whole of each, no update
// of either is lost.
TEST_F(PersistanceParametres, DeuxProcessusNePerdentAucuneMiseAJour) {
    constexpr int kTours = 1000;
    // The many writes measure the mutex, not the disk.
    dossier = fs::path(essais::DossierEssaiEnMemoire()) / "parametres" / "deux-processus";
    // Must be computed again, because SetUp derived it from the former folder.
    fichier = dossier / "config.xcfg";
    // Run by both processes under different section names. They never touch the same counter, but
    // each write replaces the whole file, so an overlap would bring back an old value of the other
    // one.
    const auto compter = [&](const String& ASection) {
        Ref<IPersistanceParametresApplicatif> p(Ouvrir());
        for (int i = 0; i < kTours; ++i)
            ASSERT_TRUE(p->MettreAJour([&](IPersistanceParametresApplicatif* AParametres) {
                Ref<INoeudXml> section = AParametres->AjouterNoeud(ASection, 0, false);
                // Read inside the update, from the document just reloaded. A missing N counts as
                // 0, so the first turn writes 1 and the last one 1000.
                const int32_t n = TXMLUtils::ValeurInt(section, u"N", 0);
                TXMLUtils::AffecterTexte(
                    XMLUtils::NoeudExiste(section, u"N")
                        ? XMLUtils::SelectionnerNoeud(section, u"N")
                        : Ref<INoeudXml>(TXMLUtils::AjouterNoeudFils(section, u"N")),
                    IntToStr(n + 1));
                return true;
            }));
    };
    // The child does its own turns and returns, without the final checks, which need both
    // processes to have finished.
    if (essais::RoleEnfant() == "compteur") {
        compter(u"ENFANT");
        return;
    }
    // Started before the parent's own loop so that the two can compete for the mutex.
    essais::TProcessusEnfant enfant("compteur");
    compter(u"PARENT");
    EXPECT_EQ(0, enfant.Attendre());
    auto p = Ouvrir();
    EXPECT_FALSE(p->GetCorrompu());
    // The default of -1 tells a section that is missing from one that merely lost some turns.
    EXPECT_EQ(kTours, TXMLUtils::ValeurInt(p->GetNodeRoot(), u"PARENT/N", -1));
    EXPECT_EQ(kTours, TXMLUtils::ValeurInt(p->GetNodeRoot(), u"ENFANT/N", -1));
    EXPECT_EQ("", essais::RefusXmllint(fichier.string()));
    // The file must be alone in its folder: no temporary may remain from the 2000 writes.
    EXPECT_EQ(std::vector<fs::path>{fichier}, Entrees(dossier));
}

// Writers killed at random points, half of them while their new version is being written:
// the file is always one whole version, and what the killed writers left beside it goes with
// the next write.
TEST_F(PersistanceParametres, EcrivainsTuesAuHasardLaissentUneVersionEntiere) {
    constexpr int kSections = 100;
    constexpr int kVictimes = 50;
    // Every section carries the round of its version, so that a mix of two would show.
    const auto ecrireSansFin = [&](int ATube) {
        auto p = Ouvrir();
        std::vector<Ref<INoeudXml>> sections;
        for (int i = 0; i < kSections; ++i)
            sections.push_back(p->AjouterNoeud(u"S" + IntToStr(i), 1, false));
        for (int tour = 0;; ++tour) {
            TXMLUtils::AffecterAttribut(p->GetNodeRoot(), u"TOUR", IntToStr(tour));
            for (const Ref<INoeudXml>& section : sections)
                TXMLUtils::AffecterAttribut(section, u"TOUR", IntToStr(tour));
            p->EcrireFichier();
            // The byte goes out after the first complete write, so the parent does not strike
            // before a whole file exists.
            if (tour == 0 && ::write(ATube, "x", 1) != 1) return;
        }
    };
    // The seed is random but appears in the trace of a failure, so the same series of delays can
    // be drawn again.
    std::random_device graine;
    const unsigned valeurGraine = graine();
    SCOPED_TRACE("graine " + std::to_string(valeurGraine));
    std::mt19937 alea(valeurGraine);
    std::uniform_int_distribution<int> pointDeMort(0, 4000); // microseconds into the writes
    // The temporaries of a writer carry its pid.
    const auto temporairesDe = [&](pid_t APid) {
        // The dashes on both sides keep pid 12 from matching the temporary of pid 123.
        const std::string marque = "-" + std::to_string(APid) + "-";
        size_t n = 0;
        for (const fs::path& entree : Entrees(dossier))
            n += entree.filename().string().find(marque) != std::string::npos;
        return n;
    };
    int tuesEnEcrivant = 0;
    for (int victime = 0; victime < kVictimes; ++victime) {
        int tube[2];
        ASSERT_EQ(0, ::pipe(tube));
        const pid_t pid = ::fork();
        ASSERT_LE(0, pid);
        // The child leaves through _exit whatever happens, so it runs neither the rest of the test
        // nor the exit handlers inherited from the parent.
        if (pid == 0) {
            ::close(tube[0]);
            try {
                ecrireSansFin(tube[1]);
            } catch (...) {
                // The forked child leaves by _exit: nothing may unwind into the test.
            }
            ::_exit(3);
        }
        ::close(tube[1]);
        // The parent has closed its writing end, so a writer that dies early closes the pipe and
        // ends the wait at once, not after 20 seconds. Such a death is then caught by the
        // WIFSIGNALED check.
        pollfd attente{tube[0], POLLIN, 0};
        const bool pret = ::poll(&attente, 1, 20000) == 1;
        ::close(tube[0]);
        if (pret && victime % 2 == 0) {
            // Not a guess at any timing: only where in its loop the writer dies.
            std::this_thread::sleep_for(std::chrono::microseconds(pointDeMort(alea)));
        } else if (pret) {
            // Stopped at random points until caught with its temporary open, then killed.
            for (int essai = 0; essai < 10000; ++essai) {
                // A shorter pause, at most 500 microseconds, to sample the write loop often enough
                // to land inside a write.
                std::this_thread::sleep_for(std::chrono::microseconds(pointDeMort(alea) / 8));
                ::kill(pid, SIGSTOP);
                // WUNTRACED makes this return once the child has really stopped; looking at the
                // folder earlier could find a temporary that is gone a moment later.
                int etat = 0;
                ::waitpid(pid, &etat, WUNTRACED);
                // Leaves the child stopped with its temporary in place. SIGKILL also acts on a
                // stopped process, so it gets no chance to finish.
                if (temporairesDe(pid) > 0) break;
                ::kill(pid, SIGCONT);
            }
        }
        ::kill(pid, SIGKILL);
        int statut = 0;
        // Kill and wait come before the other assertions, so a failing test leaves no endless
        // writer or zombie behind.
        ASSERT_EQ(pid, ::waitpid(pid, &statut, 0));
        ASSERT_TRUE(pret) << "l'écrivain n'a pas écrit sa première version";
        ASSERT_TRUE(WIFSIGNALED(statut)) << "l'écrivain s'est arrêté seul";
        // A temporary still there after the death means that the writer was struck in mid-write.
        // The total is printed, not checked, since it depends on chance.
        tuesEnEcrivant += temporairesDe(pid) > 0;

        // Opening must also succeed although the writer may have died holding the mutex.
        auto p = Ouvrir();
        ASSERT_FALSE(p->GetCorrompu()) << "victime " << victime;
        const String tour = TXMLUtils::ValeurAttribut(p->GetNodeRoot(), u"TOUR");
        // Counts the sections bearing the root's round. If the root said 7 and some sections still
        // said 6, fewer than 100 would match.
        ASSERT_EQ(
            kSections,
            XMLUtils::SelectionnerNoeuds(p->GetNodeRoot(), u"*[@TOUR='" + tour + u"']")->Nombre())
            << "victime " << victime;
    }
    // One entry is the parameter file itself, hence the subtraction.
    std::cout << tuesEnEcrivant << " écrivains sur " << kVictimes << " tués en pleine écriture, "
              << Entrees(dossier).size() - 1 << " temporaires restants\n";

    // A last complete write must clear away what the dead writers left, leaving the file alone in
    // the folder.
    auto p = Ouvrir();
    ASSERT_TRUE(p->EcrireFichier());
    EXPECT_EQ(std::vector<fs::path>{fichier}, Entrees(dossier));
}
