// The sort keys of a skinned list: which column a key may take and where it goes instead,
// the handler that refuses columns, the title click on one key (the display table sorts
// again) and on two keys (the sort menu and its swap of the keys), the menu's entries, and
// the title arrows drawn by the grid.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/CurseursTri.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Arrondi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Polices.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <algorithm>
#include <vector>

namespace {

struct TypeLigneTri {
    Integer Code;
    String Nom;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneTri, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom), KT_CHAMP(ChampTri))

namespace {

// Sorts on the grid column numbers 1 (Code) and 2 (Nom).
class TTableTri : public TXiTableAffListe<TypeLigneTri> {
public:
    bool ComparerLignesSurColonne(const TypeLigneTri& A, const TypeLigneTri& B, Integer AColonne,
                                  Integer& AResultat) override {
        if (AColonne == 1)
            AResultat = A.Code < B.Code ? -1 : A.Code > B.Code ? 1 : 0;
        else if (AColonne == 2)
            AResultat = A.Nom < B.Nom ? -1 : A.Nom > B.Nom ? 1 : 0;
        else
            return false;
        return true;
    }
};

class TColonneTri : public TInfoColonne {
    KT_CLASSE(TColonneTri, TInfoColonne)
public:
    explicit TColonneTri(const String& ANom) : TInfoColonne(ANom, 60, {}) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        AInfosCell.CreateStd(Nom, taLeftJustify, {});
        return true;
    }
};

// A grid whose cell selection a test can set.
class TGrilleCellules : public TKorvaListeSkin {
    KT_CLASSE(TGrilleCellules, TKorvaListeSkin)
public:
    using TKorvaListeSkin::RemplacerSelection;
    using TKorvaListeSkin::TKorvaListeSkin;
};

class TListeCellules : public TKtSkinListe {
    KT_CLASSE(TListeCellules, TKtSkinListe)
public:
    using TKtSkinListe::TKtSkinListe;

protected:
    TKorvaListe* CreerListe() override { return Creer<TGrilleCellules>(this); }
};

KT_DEFINIR_CLASSE(TColonneTri, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleCellules, TKorvaListeSkin)
KT_DEFINIR_CLASSE(TListeCellules, TKtSkinListe)

class CurseursTri : public TSkinListeEssai<TListeCellules> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        // Columns A to E, numbered 1 to 5 in that order.
        for (const char16_t* nom : {u"A", u"B", u"C", u"D", u"E"})
            liste_->AjouterColonne(new TColonneTri(nom));
    }
    void TearDown() override {
        plateforme::DefinirSurMenuAffiche({});
        if (liste_) liste_->SetInterfaceur(nullptr);
        LibererFiche();
        if (table_) table_->Free();
        TSkinListeEssai::TearDown();
    }
    // Codes 3, 1, 2 under the names "b", "c", "a".
    void Lier() {
        table_ = new TTableTri();
        table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        table_->AjouterLigne({3, u"b", 0});
        table_->AjouterLigne({1, u"c", 0});
        table_->AjouterLigne({2, u"a", 0});
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(3, 0);
    }
    // The codes in the lines' order.
    std::vector<Integer> Codes() {
        std::vector<Integer> codes;
        for (Integer l = 1; l <= table_->GetNombreLignes(); ++l)
            codes.push_back(table_->GetLigne(table_->GetNumeroALaLigne(l)).Code);
        return codes;
    }

    TTableTri* table_ = nullptr;
};

// A key asked for a column it may not take goes to the nearest one it may, in the user's
// order, towards the beginning first; with none to go to it stays.
TEST_F(CurseursTri, UneCleDemandeeSurUneColonneInterditeVaALaPlusProche) {
    const struct {
        int32_t Cle1;
        std::vector<String> Cachees;
        int32_t Demande;
        int32_t Prise;
    } cas[] = {
        {3, {}, 3, 2},     // key 1's column: the one before it
        {3, {u"B"}, 3, 1}, // hidden columns are skipped
        {1, {}, 1, 2},     // nothing before: the one after
        {2, {u"A"}, 2, 3}, // the hidden first one is no candidate
        {5, {u"D"}, 4, 3}, // a hidden column asked for
        {2, {}, 4, 4},     // an acceptable column is taken as it is
        {2, {}, 6, 0},     // past the columns: nothing
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Demande);
        for (const char16_t* nom : {u"A", u"B", u"C", u"D", u"E"})
            liste_->SetColonneVisible(nom, true);
        liste_->SetNombreTris(2);
        liste_->GetCurseurTri(1)->Prendre(c.Cle1, 1);
        liste_->GetCurseurTri(2)->Prendre(0, 1);
        for (const String& nom : c.Cachees)
            liste_->SetColonneVisible(nom, false);
        liste_->GetCurseurTri(2)->SetNumeroColonne(c.Demande);
        EXPECT_EQ(c.Prise, liste_->GetCurseurTri(2)->NumeroColonne());
        EXPECT_EQ(c.Cle1, liste_->GetCurseurTri(1)->NumeroColonne());
    }
}

// The handler refusing every column: the key keeps its column; it is asked only for the
// candidates, with their own names. A name of no column changes nothing.
TEST_F(CurseursTri, UnRefusDuGestionnaireLaisseLaCle) {
    liste_->SetNombreTris(1);
    TCurseurTri* cle = liste_->GetCurseurTri(1);
    cle->SetNomColonne(u"B");
    EXPECT_EQ(2, cle->NumeroColonne());
    EXPECT_EQ(u"B", liste_->GetNomColonneTri(1));
    std::vector<String> demandes;
    liste_->SurAutoriserTri = [&](TObject* ASender, int32_t AX, int32_t AY, const String& ANom,
                                  bool& AAccept) {
        EXPECT_EQ(liste_, ASender);
        EXPECT_EQ(0, AX + AY);
        demandes.push_back(ANom);
        AAccept = false;
    };
    liste_->SetColonneVisible(u"D", false);
    cle->SetNumeroColonne(4);
    EXPECT_EQ(2, cle->NumeroColonne());
    EXPECT_EQ((std::vector<String>{u"C", u"B", u"A", u"E"}), demandes);
    cle->SetNomColonne(u"Z");
    EXPECT_EQ(2, cle->NumeroColonne());
    EXPECT_EQ(String(), liste_->GetNomColonneTri(2)) << "no key 2";
    EXPECT_EQ(nullptr, liste_->GetCurseurTri(3));
}

// Hiding the sorted column moves its key (the grid asks the list to set the keys again).
TEST_F(CurseursTri, CacherLaColonneTrieeDeplaceLaCle) {
    liste_->SetNombreTris(1);
    liste_->SetNomColonneTri(1, u"C");
    liste_->SetColonneVisible(u"C", false);
    EXPECT_EQ(u"B", liste_->GetNomColonneTri(1));
}

// One key: a click on another title sorts on it ascending, a second click on the sorted
// title reverses it, and the display table sorts again each time. A refusing handler stops
// the click.
TEST_F(CurseursTri, LeClicSurUnTitreRetrieLaTable) {
    Lier();
    liste_->SetNombreTris(1);
    liste_->ClicTitreTri(u"A", 10, 5);
    EXPECT_EQ(1, liste_->ColonneMenuTris());
    EXPECT_EQ((std::vector<Integer>{1, 2, 3}), Codes());
    liste_->ClicTitreTri(u"A", 10, 5);
    EXPECT_EQ(-1, liste_->GetCurseurTri(1)->SensTri());
    EXPECT_EQ(-1, table_->Interfaceur()->GetSensTris()[0]);
    EXPECT_EQ((std::vector<Integer>{3, 2, 1}), Codes());
    liste_->ClicTitreTri(u"B", 10, 5);
    EXPECT_EQ(1, liste_->GetCurseurTri(1)->SensTri());
    EXPECT_EQ((std::vector<Integer>{2, 3, 1}), Codes()) << "names a, b, c";

    liste_->SurAutoriserTri = [](TObject*, int32_t AX, int32_t, const String&, bool& AAccept) {
        EXPECT_EQ(10, AX);
        AAccept = false;
    };
    liste_->ClicTitreTri(u"A", 10, 5);
    EXPECT_EQ(2, liste_->GetCurseurTri(1)->NumeroColonne());
}

// The selected element stays selected at its new line, a selected cell follows its element,
// and a row's own height goes with its element.
TEST_F(CurseursTri, LaSelectionEtLesHauteursSuiventLeursElements) {
    Lier();
    liste_->SetNombreTris(1);
    TKorvaListe& g = *liste_->Liste();
    const int32_t fixes = g.FixedRows();
    const int32_t defaut = g.GetRowHeight(fixes);
    liste_->AffecterTableauSelection({1});
    static_cast<TGrilleCellules&>(g).RemplacerSelection(g.Selection(), {{1, fixes + 1}});
    g.SetRowHeight(fixes + 2, 40);
    const Cardinal premier = table_->GetNumeroALaLigne(1);
    const Cardinal deuxieme = table_->GetNumeroALaLigne(2);
    const Cardinal haut = table_->GetNumeroALaLigne(3);
    liste_->ClicTitreTri(u"A", 0, 0);
    ASSERT_EQ(1, liste_->GetNombreSelections());
    EXPECT_EQ(premier, table_->GetNumeroALaLigne(Integer(liste_->GetLigneSelectionnee(1))));
    ASSERT_EQ(1, g.CellsSelection().Nombre());
    EXPECT_EQ(1, g.CellsSelection().Element(0).X);
    EXPECT_EQ(deuxieme, g.NumeroDeLigne(g.CellsSelection().Element(0).Y));
    for (int32_t r = fixes; r < g.RowCount(); ++r)
        EXPECT_EQ(g.NumeroDeLigne(r) == haut ? 40 : defaut, g.GetRowHeight(r)) << r;
}

TEST_F(CurseursTri, SansInterfaceurLeSecondClicNeFaitRien) {
    liste_->SetNombreTris(1);
    int tris = 0;
    liste_->SurTrierColonnes = [&](TObject*, const TypeTrisChanges&) { ++tris; };
    liste_->ClicTitreTri(u"C", 0, 0);
    EXPECT_EQ(1, tris);
    liste_->ClicTitreTri(u"C", 0, 0);
    EXPECT_EQ(1, tris);
    EXPECT_EQ(1, liste_->GetCurseurTri(1)->SensTri());
}

// The sort menu: none with one key; with two keys and an interfacer, each key ascending then
// descending; without an interfacer, each key.
TEST_F(CurseursTri, EntreesDuMenuDeTri) {
    liste_->SetNombreTris(1);
    EXPECT_EQ(nullptr, liste_->MenuTris());
    liste_->SetNombreTris(2);
    ASSERT_NE(nullptr, liste_->MenuTris());
    const auto entrees = [&] {
        std::vector<std::pair<String, intptr_t>> e;
        for (int32_t i = 0; i < liste_->MenuTris()->Items()->Count(); ++i)
            e.emplace_back(liste_->MenuTris()->Items()->Items(i)->Caption,
                           liste_->MenuTris()->Items()->Items(i)->Tag);
        return e;
    };
    using E = std::vector<std::pair<String, intptr_t>>;
    EXPECT_EQ((E{{u"Tri 1", 1}, {u"Tri 2", 2}}), entrees());
    Lier();
    liste_->ConstruireMenuTris();
    EXPECT_EQ((E{{u"Tri 1 croissant", 1},
                 {u"Tri 1 décroissant", -1},
                 {u"Tri 2 croissant", 2},
                 {u"Tri 2 décroissant", -2}}),
              entrees());
    EXPECT_TRUE(liste_->MenuTris()->Items()->Items(0)->HasBitmap());
}

// Two keys: the title click opens the sort menu; key 1 ascending chosen on key 2's column
// swaps the keys and tells both; the entry of a key's own column and direction does nothing.
TEST_F(CurseursTri, LeMenuEchangeLesCles) {
    Lier();
    liste_->SetNombreTris(2);
    liste_->GetCurseurTri(1)->SetNumeroColonne(1);
    liste_->GetCurseurTri(2)->SetNumeroColonne(2);
    std::vector<TypeTrisChanges> tris;
    liste_->SurTrierColonnes = [&](TObject*, const TypeTrisChanges& A) { tris.push_back(A); };
    std::vector<String> montrees;
    plateforme::DefinirSurMenuAffiche([&](QMenu* AMenu) {
        for (QAction* a : AMenu->actions())
            if (TMenuItem* item = plateforme::ElementDeLAction(a))
                montrees.push_back(item->Caption);
        EndMenu();
    });
    liste_->GetCurseurTri(2)->SetInversionPopup(true);
    liste_->ClicTitreTri(u"B", 20, 5);
    plateforme::DefinirSurMenuAffiche({});
    EXPECT_EQ((std::vector<String>{u"Tri 1 croissant", u"Tri 1 décroissant", u"Tri 2 croissant",
                                   u"Tri 2 décroissant"}),
              montrees);
    EXPECT_FALSE(liste_->GetCurseurTri(2)->InversionPopup()) << "cleared by the click";
    EXPECT_EQ(2, liste_->ColonneMenuTris());

    liste_->MenuTris()->Items()->Items(0)->Click();
    EXPECT_EQ(2, liste_->GetCurseurTri(1)->NumeroColonne());
    EXPECT_EQ(1, liste_->GetCurseurTri(2)->NumeroColonne());
    EXPECT_TRUE(liste_->GetCurseurTri(2)->InversionPopup());
    ASSERT_EQ(1u, tris.size());
    EXPECT_EQ((TypeTrisChanges{1, 2}), tris[0]);

    liste_->MenuTris()->Items()->Items(0)->Click();
    EXPECT_EQ(1u, tris.size()) << "already key 1 ascending on that column";
    liste_->MenuTris()->Items()->Items(1)->Click();
    EXPECT_EQ(-1, liste_->GetCurseurTri(1)->SensTri());
    EXPECT_EQ(2u, tris.size());
}

// With the display table sorting (no screen handler), a swap reaches both of its keys.
TEST_F(CurseursTri, LEchangeAtteintLaTable) {
    Lier();
    liste_->SetNombreTris(2);
    liste_->GetCurseurTri(1)->SetNumeroColonne(1);
    liste_->GetCurseurTri(2)->SetNumeroColonne(2);
    plateforme::DefinirSurMenuAffiche([](QMenu*) { EndMenu(); });
    liste_->ClicTitreTri(u"B", 0, 0);
    plateforme::DefinirSurMenuAffiche({});
    liste_->MenuTris()->Items()->Items(0)->Click();
    EXPECT_EQ((TypeColonnesTri{2, 1}), table_->Interfaceur()->GetColonnesTri());
    EXPECT_EQ((std::vector<Integer>{2, 3, 1}), Codes());
}

// The title arrow: three quarters of a digit's height made odd; key 1 centred in the frame
// colour outlined in white, key 2 two pixels smaller in white outlined in the frame colour,
// both from the same top; down for a descending key.
TEST_F(CurseursTri, FlecheDeTitre) {
    Lier();
    TKorvaListe& g = *liste_->Liste();
    g.PeindreBitmap();
    const int32_t s = g.TailleFlecheTri();
    EXPECT_EQ(1, s % 2);
    EXPECT_EQ(KtDrawTypes::RendreImpair(Round(g.TailleChiffre().cy * 0.75), true), s);
    table_->Interfaceur()->SetSensTris({1, -1});
    essais::TCanevasEnregistreur canevas;
    const TRect cellule{100, 0, 161, 30};
    const TRect a = g.DessinerFlecheTri(canevas, cellule, 1);
    const TRect b = g.DessinerFlecheTri(canevas, cellule, 2);
    ASSERT_EQ(2u, canevas.Primitives().size());
    const essais::TPrimitive& p1 = canevas.Primitives()[0];
    const essais::TPrimitive& p2 = canevas.Primitives()[1];
    EXPECT_EQ(g.CouleurCadre(), p1.Etat.CouleurPinceau);
    EXPECT_EQ(TColor(0xFFFFFF), p1.Etat.CouleurStylo);
    EXPECT_EQ(TColor(0xFFFFFF), p2.Etat.CouleurPinceau);
    EXPECT_EQ(g.CouleurCadre(), p2.Etat.CouleurStylo);
    EXPECT_EQ((61 - s) / 2 + 100, a.Left);
    EXPECT_EQ((61 - s + 2) / 2 + 100, b.Left);
    EXPECT_EQ(30 - s * 3 / 4 + 1, a.Top);
    EXPECT_EQ(a.Top, b.Top);
    const auto largeur = [](const essais::TPrimitive& P) {
        const auto x = {P.Arguments[0], P.Arguments[2], P.Arguments[4]};
        return std::max(x) - std::min(x);
    };
    EXPECT_EQ(largeur(p1) - 2, largeur(p2));
    // Up: the apex (second point) above the base; down for key 2.
    EXPECT_LT(p1.Arguments[3], p1.Arguments[1]);
    EXPECT_GT(p2.Arguments[3], p2.Arguments[1]);
}

} // namespace
