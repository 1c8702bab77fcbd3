// The filters of the file dialogs and the filter string they build.

#include "CommunProduits/Affichage/base/I_GUISystemeFichiers.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/DialoguesFichiers.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TypeDefinitionFiltre Filtre(const char16_t* ATitre, const char16_t* AExtension,
                            const char16_t* AGroupe = u"") {
    return TypeDefinitionFiltre::Create(ATitre, AExtension, AGroupe);
}

TEST(TypeDefinitionsFiltre, DefinitionsGardeesEtLues) {
    TypeDefinitionFiltre f;
    f.Init(u"Images PNG", u".png", u"Images");
    EXPECT_EQ(u"Images PNG", f.Titre);
    EXPECT_EQ(u".png", f.Extension);
    EXPECT_EQ(u"Images", f.TitreRegroupement);
    const TypeDefinitionsFiltre d =
        TypeDefinitionsFiltre::Create({f, Filtre(u"Texte", u".txt")}, true);
    EXPECT_TRUE(d.FAvecFiltreTous);
    EXPECT_EQ(2, d.NombreFiltres());
    EXPECT_EQ(u"Texte", d.Get(1).Titre);
    EXPECT_EQ(u"Images", d.Get(0).TitreRegroupement);
    for (int32_t horsTable : {-1, 2})
        EXPECT_EQ(u"Erreur de vérification d'étendue",
                  essais::MessageDe<ERangeError>([&] { d.Get(horsTable); }));
}

TEST(TypeDefinitionsFiltre, ConstruireChaineFiltre) {
    struct Cas {
        const char* Nom;
        std::vector<TypeDefinitionFiltre> Definitions;
        bool AvecFiltreTous;
        const char16_t* Chaine;
    };
    const Cas cas[] = {
        {"deux filtres et tous les fichiers",
         {Filtre(u"Fichier XML", u".xml"), Filtre(u"Fichier texte", u".txt")},
         true,
         u"Tous les fichiers (*.xml;*.txt)|*.xml;*.txt|Fichier XML (*.xml)|*.xml|"
         u"Fichier texte (*.txt)|*.txt"},
        {"deux filtres sans tous les fichiers",
         {Filtre(u"Fichier XML", u".xml"), Filtre(u"Fichier texte", u".txt")},
         false,
         u"Fichier XML (*.xml)|*.xml|Fichier texte (*.txt)|*.txt"},
        {"un seul filtre : pas de tous les fichiers",
         {Filtre(u"Fichier XML", u".xml")},
         true,
         u"Fichier XML (*.xml)|*.xml"},
        {"aucun filtre", {}, true, u""},
        {"un groupe, une entrée avant son premier membre",
         {Filtre(u"PNG", u".png", u"Images"), Filtre(u"JPEG", u".jpg", u"Images")},
         false,
         u"Images (*.png;*.jpg)|*.png;*.jpg|PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg"},
        {"groupes entrelacés : chaque groupe prend ses membres suivants",
         {Filtre(u"Texte", u".txt"), Filtre(u"PNG", u".png", u"Images"),
          Filtre(u"CSV", u".csv", u"Tableaux"), Filtre(u"JPEG", u".jpg", u"Images")},
         true,
         u"Tous les fichiers (*.txt;*.png;*.csv;*.jpg)|*.txt;*.png;*.csv;*.jpg|"
         u"Texte (*.txt)|*.txt|"
         u"Images (*.png;*.jpg)|*.png;*.jpg|PNG (*.png)|*.png|"
         u"Tableaux (*.csv)|*.csv|CSV (*.csv)|*.csv|"
         u"JPEG (*.jpg)|*.jpg"},
        {"groupes comparés exactement",
         {Filtre(u"PNG", u".png", u"Images"), Filtre(u"JPEG", u".jpg", u"images")},
         false,
         u"Images (*.png)|*.png|PNG (*.png)|*.png|images (*.jpg)|*.jpg|JPEG (*.jpg)|*.jpg"},
        {"extension vide : le motif *", {Filtre(u"Tout", u"")}, false, u"Tout (*)|*"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TypeDefinitionsFiltre d =
            TypeDefinitionsFiltre::Create(c.Definitions, c.AvecFiltreTous);
        EXPECT_EQ(c.Chaine, d.ConstruireChaineFiltre());
    }
}

// What the file dialog reads back: one type per pair, the last one with its pattern.
TEST(TypeDefinitionsFiltre, LaChaineSeDecoupeEnPaires) {
    const TypeDefinitionsFiltre d = TypeDefinitionsFiltre::Create(
        {Filtre(u"PNG", u".png", u"Images"), Filtre(u"JPEG", u".jpg", u"Images"),
         Filtre(u"Texte", u".txt")},
        true);
    const std::vector<TFileTypeItem> types = DecouperFiltre(d.ConstruireChaineFiltre());
    ASSERT_EQ(5u, types.size());
    EXPECT_EQ(u"Tous les fichiers (*.png;*.jpg;*.txt)", types[0].DisplayName);
    EXPECT_EQ(u"*.png;*.jpg;*.txt", types[0].FileMask);
    EXPECT_EQ(u"*.png;*.jpg", types[1].FileMask);
    EXPECT_EQ(u"PNG (*.png)", types[2].DisplayName);
    EXPECT_EQ(u"Texte (*.txt)", types[4].DisplayName);
    EXPECT_EQ(u"*.txt", types[4].FileMask);
}

// A "|" in a caption or an extension would shift every later pair: refused, named.
TEST(TypeDefinitionsFiltre, SeparateurDansUnFiltreRefuse) {
    struct Cas {
        TypeDefinitionFiltre Fautif;
        const char16_t* Texte;
    };
    const Cas cas[] = {{Filtre(u"A|B", u".a"), u"A|B"},
                       {Filtre(u"A", u".a|*.exe"), u".a|*.exe"},
                       {Filtre(u"A", u".a", u"G|H"), u"G|H"}};
    for (const Cas& c : cas) {
        const TypeDefinitionsFiltre d =
            TypeDefinitionsFiltre::Create({Filtre(u"Texte", u".txt"), c.Fautif}, true);
        EXPECT_EQ(u"Le caractère « | » sépare les filtres et ne peut pas figurer dans « " +
                      String(c.Texte) + u" ».",
                  essais::MessageDe<EArgumentException>([&] { d.ConstruireChaineFiltre(); }));
    }
}

} // namespace
