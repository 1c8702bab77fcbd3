/*
 * Exercises the reading and writing of text through file, memory and resource streams. Text is
 * written with an encoding, the raw bytes are checked without the stream, and the text is read
 * back with a default encoding that counts only when the content has no mark. The counts returned
 * by reads and writes are in bytes, mark included. The file cases share a fixture that gives each
 * of them an empty folder, because some count directory entries to prove that a write leaves
 * nothing behind. Streams are closed by scope before the file is examined from outside.
 */
#include "foundation/text/FluxTexte.h"
#include "platform/rtl/CodageTexte.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using plateforme::DeUtf8;
using plateforme::EnUtf8;

namespace {

class FluxTexte_ : public ::testing::Test {
protected:
    // The folder bears the name of the running test and is wiped first, so files left by an
    // earlier run cannot change the directory counts or the permissions checked below.
    void SetUp() override {
        dossier_ = fs::path(essais::DossierEssai()) / "flux-texte" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dossier_);
        fs::create_directories(dossier_);
    }

    String Chemin(const std::string& nom) const { return DeUtf8((dossier_ / nom).string()); }

    std::vector<uint8_t> Octets(const std::string& nom) const {
        return essais::Octets(essais::LireFichier(dossier_ / nom));
    }

    void Ecrire(const std::string& nom, const std::vector<uint8_t>& octets) const {
        essais::EcrireFichier(dossier_ / nom, octets);
    }

    // Opens a new stream for each call, so every read starts at the beginning of the file, and
    // returns the number of bytes consumed, not of characters.
    int64_t Lire(const std::string& nom, String& texte, const TEncoding* defaut) const {
        TFichierTexte f(Chemin(nom), fmOpenRead | fmShareDenyWrite);
        return f.LireContenu(texte, defaut);
    }

    fs::path dossier_;
};

// Mixes characters of two, three and four UTF-8 bytes (é, €, the emoji), the last being a
// surrogate pair in UTF-16, with a CR LF that must come back unchanged.
const String kTexte = u"Élève – œuvre à 5 € 😀\r\nligne 2";

} // namespace

TEST_F(FluxTexte_, AllerRetourAvecChaqueMarque) {
    struct Cas {
        const TEncoding* Encodage;
        std::vector<uint8_t> Marque;
    };
    const Cas cas[] = {
        {TEncoding::UTF8(), {0xEF, 0xBB, 0xBF}},
        {TEncoding::Unicode(), {0xFF, 0xFE}},
        {TEncoding::BigEndianUnicode(), {0xFE, 0xFF}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Encodage->EncodingName()));
        int64_t ecrits;
        {
            TFichierTexte f(Chemin("t.txt"), fmCreate);
            ecrits = f.EcrireContenu(kTexte, c.Encodage);
        }
        const std::vector<uint8_t> octets = Octets("t.txt");
        // The returned count must equal the whole file size, so it covers the mark as well as the
        // text.
        ASSERT_EQ(ecrits, static_cast<int64_t>(octets.size()));
        EXPECT_TRUE(std::equal(c.Marque.begin(), c.Marque.end(), octets.begin()));
        // The mark decides, whatever default the reader gives.
        for (const TEncoding* defaut :
             {TEncoding::ASCII(), TEncoding::UTF8(), (const TEncoding*)nullptr}) {
            String lu;
            EXPECT_EQ(ecrits, Lire("t.txt", lu, defaut));
            EXPECT_EQ(EnUtf8(kTexte), EnUtf8(lu));
        }
    }
}

TEST_F(FluxTexte_, SansMarqueLEncodageParDefaut) {
    // The same two bytes are one character in UTF-8 and two in the ANSI code page, where 0xC3 is Ã
    // and 0xA9 is ©. Without a mark, only the default tells them apart.
    Ecrire("sans.txt", {0xC3, 0xA9});
    String lu;
    EXPECT_EQ(2, Lire("sans.txt", lu, TEncoding::UTF8()));
    EXPECT_EQ(lu, u"é");
    EXPECT_EQ(2, Lire("sans.txt", lu, TEncoding::ANSI()));
    EXPECT_EQ(lu, u"Ã©");

    Ecrire("marque.txt", {0xEF, 0xBB, 0xBF});
    // The variable is filled beforehand, so the empty result proves that reading replaces the old
    // text even when there are no characters to store.
    lu = u"avant";
    EXPECT_EQ(3, Lire("marque.txt", lu, TEncoding::ANSI()));
    EXPECT_EQ(lu, u"");

    Ecrire("vide.txt", {});
    lu = u"avant";
    EXPECT_EQ(0, Lire("vide.txt", lu, TEncoding::ANSI()));
    EXPECT_EQ(lu, u"");
}

TEST_F(FluxTexte_, EcritureUtf8EtTexteVide) {
    {
        TFichierTexte f(Chemin("e.txt"), fmCreate);
        // Three bytes of mark and two for é make 5.
        EXPECT_EQ(5, f.EcrireContenu(u"é", TEncoding::UTF8()));
        // The stream stands on the new content.
        String relu;
        EXPECT_EQ(5, f.LireContenu(relu, nullptr));
        EXPECT_EQ(relu, u"é");
        // An empty text leaves an empty file, without mark.
        EXPECT_EQ(0, f.EcrireContenu(u"", TEncoding::UTF8()));
    }
    EXPECT_EQ(Octets("e.txt"), std::vector<uint8_t>{});
    {
        TFichierTexte f(Chemin("e.txt"), fmOpenReadWrite);
        f.EcrireContenu(u"é", TEncoding::UTF8());
    }
    EXPECT_EQ(Octets("e.txt"), (std::vector<uint8_t>{0xEF, 0xBB, 0xBF, 0xC3, 0xA9}));
    {
        // A stream opened for reading refuses the write, and the five bytes already in the file
        // stay as they were.
        TFichierTexte f(Chemin("e.txt"), fmOpenRead);
        EXPECT_THROW(f.EcrireContenu(u"x", TEncoding::UTF8()), EWriteError);
    }
    EXPECT_EQ(Octets("e.txt").size(), 5u);
}

TEST_F(FluxTexte_, EcritureAtomique) {
    // The file keeps its permissions, a link stays a link, and nothing is left beside.
    Ecrire("cible.txt", {'a'});
    ::chmod((dossier_ / "cible.txt").c_str(), 0640);
    // The link target is relative, so it is resolved from the link's own folder.
    fs::create_symlink("cible.txt", dossier_ / "lien.txt");
    {
        TFichierTexte f(Chemin("lien.txt"), fmOpenReadWrite);
        // ANSI text gets no mark and é takes one byte, 0xE9, so the target ends up with exactly
        // two bytes.
        f.EcrireContenu(u"bé", TEncoding::ANSI());
    }
    EXPECT_TRUE(fs::is_symlink(dossier_ / "lien.txt"));
    EXPECT_EQ(Octets("cible.txt"), (std::vector<uint8_t>{'b', 0xE9}));
    EXPECT_EQ(fs::status(dossier_ / "cible.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Two entries are the target and its link; a temporary file left behind would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier_), fs::directory_iterator()), 2);
}

TEST_F(FluxTexte_, EchecDEcritureLaisseLAncienFichier) {
    // The ignored signal and the size limit apply to the whole process and would reach the other
    // tests, so the body runs apart from them.
    if (!essais::DansUnProcessusAPart()) {
        Ecrire("ancien.txt", {'v', '1'});
        // A file-size limit makes the write fail half-way, as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        // The old file has 2 bytes and fits within 16, whereas the new content needs 3 + 100 =
        // 103. With SIGXFSZ ignored, the system call returns an error instead of ending the
        // process.
        const rlimit limite{16, 16};
        ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limite));
        {
            TFichierTexte f(Chemin("ancien.txt"), fmOpenReadWrite);
            EXPECT_THROW(f.EcrireContenu(String(100, u'x'), TEncoding::UTF8()), EWriteError);
            String lu;
            // After the failed write the same stream must still read the old content, not a part
            // of the new one.
            EXPECT_EQ(2, f.LireContenu(lu, TEncoding::ANSI()));
            EXPECT_EQ(lu, u"v1");
        }
        EXPECT_EQ(Octets("ancien.txt"), (std::vector<uint8_t>{'v', '1'}));
        EXPECT_EQ(std::distance(fs::directory_iterator(dossier_), fs::directory_iterator()), 1);
    }
}

TEST_F(FluxTexte_, PartageExclusif) {
    // This first stream must stay open while the second one is tried, since it is what holds the
    // exclusive share.
    TFichierTexte premier(Chemin("p.txt"), fmCreate | fmShareExclusive);
    try {
        TFichierTexte second(Chemin("p.txt"), fmOpenRead | fmShareDenyWrite);
        ADD_FAILURE() << "ouvert malgré le partage exclusif";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(EnUtf8(e.Message).rfind("Impossible d'ouvrir le fichier \"", 0), 0u)
            << EnUtf8(e.Message);
    }
    // A missing parent folder is not created; opening fails with the creation error, not the one
    // for opening.
    EXPECT_THROW(TFichierTexte(Chemin("absent/x.txt"), fmCreate), EFCreateError);
}

TEST(FluxTexte, MemoireEtRessource) {
    // The bytes are the little-endian UTF-16 mark followed by two units, six bytes in all, so the
    // ANSI default must be ignored.
    TFluxMemoireTexte memoire(TBytes{0xFF, 0xFE, 'o', 0, 'k', 0});
    String lu;
    EXPECT_EQ(6, memoire.LireContenu(lu, TEncoding::ANSI()));
    EXPECT_EQ(lu, u"ok");

    // Reading again starts over from the beginning and frees nothing shared.
    const TEncoding* detecte = TEncoding::ASCII();
    // The last argument returns the encoding found. It starts as ASCII, so the next check can pass
    // only if the call changed it.
    EXPECT_EQ(6, FluxTexte::LireTexteFluxEncodage(&memoire, lu, TEncoding::ANSI(), detecte));
    EXPECT_EQ(detecte, TEncoding::Unicode());
    EXPECT_EQ(lu, u"ok");

    static const uint8_t kPage[] = {0xEF, 0xBB, 0xBF, '<', 'p', '>', 0xC3, 0xA9};
    plateforme::EnregistrerRessource(u"PAGE_ESSAI", RT_RCDATA, kPage, sizeof kPage);
    {
        // The resource was registered in capitals and is found in lower case. Its eight bytes are
        // 3 of mark, 3 for the tag and 2 for é. The block ends the stream before the resource is
        // withdrawn.
        TRessourceTexte ressource(u"page_essai");
        EXPECT_EQ(8, ressource.LireContenu(lu));
        EXPECT_EQ(lu, u"<p>é");
    }
    plateforme::RetirerRessource(u"PAGE_ESSAI", RT_RCDATA);
    try {
        TRessourceTexte absente(u"PAGE_ESSAI");
        ADD_FAILURE();
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message, u"Ressource PAGE_ESSAI non trouvée");
    }
}
