// The inspector's debug texts and commands: joining of one kind's fragments, merging, the
// command records, and the two text helpers.

#include "CommunProduits/Affichage/base/I_InfoDebug.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TypeDicoDebug, LesFragmentsDUnGenreSontJointsParBr) {
    TypeDicoDebug dico;
    dico.Ajouter(dgInfos, u"<b>Largeur</b> 120");
    dico.Ajouter(dgErreur, u"sans parent");
    dico.Ajouter(dgInfos, u"Hauteur 30");
    EXPECT_EQ(2u, dico.Count());
    String texte;
    ASSERT_TRUE(dico.TryGetValue(dgInfos, texte));
    EXPECT_EQ(u"<b>Largeur</b> 120<br>Hauteur 30", texte);
    EXPECT_FALSE(dico.TryGetValue(dgInfosMenu, texte));
    // Enumerated in the kinds' order, whatever the order of addition.
    std::vector<TypeDebugGenerique> genres;
    for (const auto& [genre, t] : dico.Paires())
        genres.push_back(genre);
    EXPECT_EQ((std::vector<TypeDebugGenerique>{dgErreur, dgInfos}), genres);
}

TEST(TypeDicoDebug, FusionnerAjouteChaquePaireEtLibereLAutre) {
    TypeDicoDebug dico;
    dico.Ajouter(dgInfos, u"a");
    std::unique_ptr<TypeDicoDebug> rien;
    dico.Fusionner(rien);
    EXPECT_EQ(1u, dico.Count());

    auto autre = std::make_unique<TypeDicoDebug>();
    autre->Ajouter(dgInfos, u"b");
    autre->Ajouter(dgRecommande, u"c");
    dico.Fusionner(autre);
    EXPECT_EQ(nullptr, autre);
    String texte;
    ASSERT_TRUE(dico.TryGetValue(dgInfos, texte));
    EXPECT_EQ(u"a<br>b", texte);
    ASSERT_TRUE(dico.TryGetValue(dgRecommande, texte));
    EXPECT_EQ(u"c", texte);
}

class TCible {
public:
    void Executer(const TDbgCommand& ACmd) { Recus.push_back(ACmd.Tag); }
    void Autre(const TDbgCommand&) {}
    std::vector<int32_t> Recus;
};

TEST(TDbgCommandList, LesCommandesDansLOrdreEtComparéesParContenu) {
    TCible cible;
    // Data is only carried, never reached: any address will do.
    int marque = 0;
    TObject* const donnee = reinterpret_cast<TObject*>(&marque);
    TDbgCommandList liste;
    const auto executer = TDbgCommand::TCmdProc::De<&TCible::Executer>(&cible);
    liste.AjouterCommande(u"Voir le source", executer, 4, donnee);
    liste.AjouterCommandeClasse(u"Ouvrir l'unité", u"TKtHTMLViewer");
    ASSERT_EQ(2u, liste.Count());
    EXPECT_EQ(u"Voir le source", liste[0].Name);
    EXPECT_EQ(u"", liste[0].ClassName);
    EXPECT_EQ(4, liste[0].Tag);
    EXPECT_EQ(donnee, liste[0].Data);
    EXPECT_FALSE(static_cast<bool>(liste[0].Event));
    EXPECT_EQ(u"TKtHTMLViewer", liste[1].ClassName);
    EXPECT_FALSE(static_cast<bool>(liste[1].Execute));
    EXPECT_EQ(0, liste[1].Tag);
    EXPECT_EQ(nullptr, liste[1].Data);

    // The action receives the command itself.
    liste[0].Execute(liste[0]);
    EXPECT_EQ(std::vector<int32_t>{4}, cible.Recus);

    TDbgCommand meme{u"Voir le source", u"", executer, nullptr, 4, donnee};
    EXPECT_EQ(0, liste.IndexOf(meme));
    TDbgCommand autreAction = meme;
    autreAction.Execute = TDbgCommand::TCmdProc::De<&TCible::Autre>(&cible);
    EXPECT_EQ(-1, liste.IndexOf(autreAction));
    TDbgCommand autreTag = meme;
    autreTag.Tag = 5;
    EXPECT_EQ(-1, liste.IndexOf(autreTag));
}

TEST(InfoDebug, LesTextesDesAides) {
    EXPECT_EQ(u"(1,2) (30,40)", RectEnTexte(TRect{1, 2, 30, 40}));
    EXPECT_EQ(u"(-5,0) (0,-1)", RectEnTexte(TRect{-5, 0, 0, -1}));
    EXPECT_EQ(u"<div style=\"color: red; font-weight: bold;\">Pas de parent</div>",
              TexteErreurDebug(u"Pas de parent"));
    // A "%" in the text is text, not a format.
    EXPECT_EQ(u"<div style=\"color: red; font-weight: bold;\">100 %d</div>",
              TexteErreurDebug(u"100 %d"));
}

} // namespace
