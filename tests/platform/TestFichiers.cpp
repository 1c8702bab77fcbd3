/*
 * Runs the file functions on small files made in the test folder: reading whole, reading
 * information, renaming, and copying without overwriting. Each failure shows in the returned
 * value, often with the thread's last error giving the cause. The version checks set file times to
 * the nanosecond through utimensat, and the last test needs a second file system and is skipped
 * without one.
 */
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FichiersProvisoires.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/system/InfosFichier.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

using namespace plateforme;

namespace {

// An empty name gives the test folder itself, which the last test uses to stat and list it.
String Chemin(const std::string& ANom) {
    return DeUtf8(essais::DossierEssai() + "/" + ANom);
}

// Replaces any earlier content. The stream is a temporary, closed at the end of the statement, so
// the bytes are in the file before the next call.
void Ecrire(const std::string& ANom, const std::string& AOctets) {
    std::ofstream(EnUtf8(Chemin(ANom)), std::ios::binary) << AOctets;
}

} // namespace

TEST(Fichiers, LectureDUnFichierEntier) {
    // Longer than one read, with every byte value.
    std::string gros;
    // 7 is odd, so the low byte of i * 7 runs through all 256 values in every 256 steps.
    for (size_t i = 0; i < 200000; ++i)
        gros += static_cast<char>(i * 7);
    Ecrire("gros", gros);
    Ecrire("vide", "");
    ::mkdir(EnUtf8(Chemin("dossier")).c_str(), 0700);
    struct Cas {
        std::string nom;
        bool lu;
        std::string attendu;
        uint32_t erreur;
    };
    const Cas cas[] = {{"gros", true, gros, 0},
                       {"vide", true, "", 0},
                       {"absent", false, "", ERROR_FILE_NOT_FOUND},
                       {"dossier", false, "", ERROR_ACCESS_DENIED}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Starts with three bytes, so the empty file also shows that old content is replaced and
        // not kept.
        TBytes octets{1, 2, 3};
        ASSERT_EQ(c.lu, LireFichier(Chemin(c.nom), octets));
        if (c.lu)
            EXPECT_EQ(c.attendu, std::string(octets.begin(), octets.end()));
        else
            EXPECT_EQ(c.erreur, GetLastError());
    }
}

TEST(Fichiers, InfosEtExistence) {
    Ecrire("f", "12345");
    TInfosFichier infos;
    ASSERT_TRUE(LireInfosFichier(Chemin("f"), infos));
    EXPECT_TRUE(infos.EstFichier);
    EXPECT_EQ(5, infos.Taille);
    EXPECT_TRUE(EntreeExiste(Chemin("f")));
    EXPECT_FALSE(EntreeExiste(Chemin("absent")));
}

// "Not found" is told from the other failures, and a version of a file from the next.
TEST(Fichiers, ErreursEtVersionDesInfos) {
    Ecrire("v", "12345");
    ::symlink("boucle", EnUtf8(Chemin("boucle")).c_str());
    struct Cas {
        std::string chemin;
        uint32_t erreur;
    };
    // "boucle" is a link to itself, so resolving anything below it fails with ELOOP. That errno
    // has no named code, hence the expected value taken from the translation.
    const Cas cas[] = {{"absent", ERROR_FILE_NOT_FOUND},
                       {"v/dessous", ERROR_PATH_NOT_FOUND},
                       {"boucle/dessous", ErreurWindowsDepuisErrno(ELOOP)}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin);
        TInfosFichier infos;
        EXPECT_FALSE(LireInfosFichier(Chemin(c.chemin), infos));
        EXPECT_EQ(c.erreur, GetLastError());
    }

    TInfosFichier avant, apres;
    ASSERT_TRUE(LireInfosFichier(Chemin("v"), avant));
    EXPECT_NE(0u, avant.Inode);
    ASSERT_TRUE(LireInfosFichier(Chemin("v"), apres));
    EXPECT_TRUE(MemeVersionFichier(avant, apres));
    // A new file at the name with the same size and time is another version.
    Ecrire("w", "54321");
    const std::string v = EnUtf8(Chemin("v")), w = EnUtf8(Chemin("w"));
    struct stat etat {};
    ASSERT_EQ(0, ::stat(v.c_str(), &etat));
    // Both times are copied with their nanoseconds, and both files hold 5 bytes. After the rename,
    // size and modification time agree with the old file, leaving the inode to tell them apart.
    const timespec dates[2] = {etat.st_atim, etat.st_mtim};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, w.c_str(), dates, 0));
    ASSERT_TRUE(RenommerEntree(Chemin("w"), Chemin("v")));
    ASSERT_TRUE(LireInfosFichier(Chemin("v"), apres));
    EXPECT_EQ(avant.DateModification, apres.DateModification);
    EXPECT_FALSE(MemeVersionFichier(avant, apres));
    // So is the same file one nanosecond later.
    avant = apres;
    // UTIME_OMIT leaves the access time alone. The modulo keeps the nanoseconds in range:
    // 999999999 wraps to 0, which is still a different time.
    timespec plusTard[2] = {{0, UTIME_OMIT}, etat.st_mtim};
    plusTard[1].tv_nsec = (plusTard[1].tv_nsec + 1) % 1000000000;
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, v.c_str(), plusTard, 0));
    ASSERT_TRUE(LireInfosFichier(Chemin("v"), apres));
    EXPECT_FALSE(MemeVersionFichier(avant, apres));
}

TEST(Fichiers, RenommerRemplaceLaCible) {
    Ecrire("ancien", "nouveau contenu");
    Ecrire("cible", "perdu");
    ASSERT_TRUE(RenommerEntree(Chemin("ancien"), Chemin("cible")));
    EXPECT_FALSE(EntreeExiste(Chemin("ancien")));
    EXPECT_EQ("nouveau contenu", essais::LireFichier(EnUtf8(Chemin("cible"))));
    // The old name is gone after the first rename, so using it again must fail.
    EXPECT_FALSE(RenommerEntree(Chemin("ancien"), Chemin("autre")));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
}

TEST(Fichiers, CopieSansEcraserGardeLAncienContenu) {
    Ecrire("source", "version 1");
    ASSERT_TRUE(CopierFichierSansEcraser(Chemin("source"), Chemin("copie")));
    // The source's name replaced by a new file, as a save does: the copy keeps version 1.
    Ecrire("neuf", "version 2");
    // A rename gives the name to another file and leaves the old one untouched, so the copy holds
    // even if it is a second name for that old file. Writing into the source in place would not
    // show this.
    ASSERT_TRUE(RenommerEntree(Chemin("neuf"), Chemin("source")));
    EXPECT_EQ("version 1", essais::LireFichier(EnUtf8(Chemin("copie"))));

    Ecrire("occupe", "intact");
    EXPECT_FALSE(CopierFichierSansEcraser(Chemin("source"), Chemin("occupe")));
    EXPECT_EQ("intact", essais::LireFichier(EnUtf8(Chemin("occupe"))));
    // A missing source must not leave an empty target behind.
    EXPECT_FALSE(CopierFichierSansEcraser(Chemin("absent"), Chemin("rien")));
    EXPECT_FALSE(EntreeExiste(Chemin("rien")));
}

// Across file systems no second name can be made: the copy appears whole, with the source's
// rights, or not at all, and leaves nothing beside it.
TEST(Fichiers, CopieSansEcraserDUnAutreSystemeDeFichiers) {
    const std::string source = essais::DossierEssaiEnMemoire() + "/source-copie";
    essais::EcrireFichier(source, std::string(200000, 'v'));
    ASSERT_EQ(0, ::chmod(source.c_str(), 0640));
    struct stat a {
    }, b{};
    ASSERT_EQ(0, ::stat(source.c_str(), &a));
    ASSERT_EQ(0, ::stat(EnUtf8(Chemin("")).c_str(), &b));
    // Equal device numbers mean one file system, where the case under test cannot arise.
    if (a.st_dev == b.st_dev)
        GTEST_SKIP() << "le dossier d'essai et /dev/shm sont sur le même disque";

    ASSERT_TRUE(CopierFichierSansEcraser(DeUtf8(source), Chemin("copie-disque")));
    EXPECT_EQ(std::string(200000, 'v'), essais::LireFichier(EnUtf8(Chemin("copie-disque"))));
    ASSERT_EQ(0, ::stat(EnUtf8(Chemin("copie-disque")).c_str(), &b));
    EXPECT_EQ(0640u, b.st_mode & 07777);

    Ecrire("occupe-disque", "intact");
    EXPECT_FALSE(CopierFichierSansEcraser(DeUtf8(source), Chemin("occupe-disque")));
    EXPECT_EQ("intact", essais::LireFichier(EnUtf8(Chemin("occupe-disque"))));
    // No temporary left beside the copies.
    size_t provisoires = 0;
    // Runs after one successful copy and one refused copy, so it covers what either might leave
    // behind.
    for (const String& nom : NomsDansDossier(Chemin(""), u"*"))
        if (EnUtf8(nom).find(kMarqueProvisoire) != std::string::npos) ++provisoires;
    EXPECT_EQ(0u, provisoires);
}
