#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/system/InfosFichier.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

using namespace plateforme;

namespace {

String Chemin(const std::string& ANom) {
    return DeUtf8(essais::DossierEssai() + "/" + ANom);
}

void Ecrire(const std::string& ANom, const std::string& AOctets) {
    std::ofstream(EnUtf8(Chemin(ANom)), std::ios::binary) << AOctets;
}

} // namespace

TEST(Fichiers, LectureDUnFichierEntier) {
    // Longer than one read, with every byte value.
    std::string gros;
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

TEST(Fichiers, RenommerRemplaceLaCible) {
    Ecrire("ancien", "nouveau contenu");
    Ecrire("cible", "perdu");
    ASSERT_TRUE(RenommerEntree(Chemin("ancien"), Chemin("cible")));
    EXPECT_FALSE(EntreeExiste(Chemin("ancien")));
    EXPECT_EQ("nouveau contenu", essais::LireFichier(EnUtf8(Chemin("cible"))));
    EXPECT_FALSE(RenommerEntree(Chemin("ancien"), Chemin("autre")));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
}

TEST(Fichiers, CopieSansEcraserGardeLAncienContenu) {
    Ecrire("source", "version 1");
    ASSERT_TRUE(CopierFichierSansEcraser(Chemin("source"), Chemin("copie")));
    // The source's name replaced by a new file, as a save does: the copy keeps version 1.
    Ecrire("neuf", "version 2");
    ASSERT_TRUE(RenommerEntree(Chemin("neuf"), Chemin("source")));
    EXPECT_EQ("version 1", essais::LireFichier(EnUtf8(Chemin("copie"))));

    Ecrire("occupe", "intact");
    EXPECT_FALSE(CopierFichierSansEcraser(Chemin("source"), Chemin("occupe")));
    EXPECT_EQ("intact", essais::LireFichier(EnUtf8(Chemin("occupe"))));
    EXPECT_FALSE(CopierFichierSansEcraser(Chemin("absent"), Chemin("rien")));
    EXPECT_FALSE(EntreeExiste(Chemin("rien")));
}
