// The selection kept by reference line: keys of selected lines found again after re-sorts,
// hidden lines and deletions; the reference fields found by name in the record's type.

#include "lists/data/SelectionManagerLigneRef.h"

#include "lists/data/I_InterfaceurListe.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/InterfacedObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Eleve and Classe are Cardinal fields and can make a key. Rang is an Integer, there to be refused
// as a reference field.
struct TypeLigneEssai {
    Cardinal Eleve;
    Cardinal Classe;
    Integer Rang;
    String Nom;
};

} // namespace

// TChampsReference finds fields by name through this registration, so a field left out of it could
// not serve as a key.
KT_INFOS_RECORD(TypeLigneEssai, KT_AUCUN_ATTRIBUT, KT_CHAMP(Eleve), KT_CHAMP(Classe),
                KT_CHAMP(Rang), KT_CHAMP(Nom))

namespace {

// A display table: its articles in display order, some of them hidden; keys on two fields.
class TTableEssai : public TTableClesReference {
public:
    // The key follows the order of these names: the article {10, 1, 0, "a"} has the key {10, 1}.
    TTableEssai() : FChamps(TypeInfo<TypeLigneEssai>(), {u"Eleve", u"classe"}) {}

    // Tests sort, erase and hide directly in these vectors, and nothing tells the selection. It
    // has to find its lines again at each reading.
    std::vector<TypeLigneEssai> Articles;
    // Goes by position in Articles, not by article: after a sort the same flag hides whatever has
    // come to that position. It may be shorter than Articles, and positions beyond its end are
    // shown.
    std::vector<bool> Masques;
    // Not owned: the test keeps the grid alive for as long as it is set here.
    ISelectionManagerListe* Grille = nullptr;

    // The shown articles in order; lines from 1.
    std::vector<size_t> Affiches() const {
        std::vector<size_t> r;
        for (size_t i = 0; i < Articles.size(); ++i)
            if (i >= Masques.size() || !Masques[i]) r.push_back(i);
        return r;
    }
    TypeCleReference GetCleALaLigne(Cardinal ALigne) override {
        const std::vector<size_t> a = Affiches();
        if (ALigne == 0 || ALigne > a.size()) return {};
        return FChamps.GetCleArticle(&Articles[a[ALigne - 1]]);
    }
    // Searches the shown articles alone, so a hidden article and a deleted one both answer 0, a
    // number no line has.
    Cardinal GetLigneDeCle(const TypeCleReference& ACle) override {
        const std::vector<size_t> a = Affiches();
        for (size_t l = 0; l < a.size(); ++l)
            if (FChamps.GetCleArticle(&Articles[a[l]]) == ACle) return static_cast<Cardinal>(l + 1);
        return 0;
    }
    ISelectionManagerListe* SelectionGrille() override { return Grille; }

private:
    TChampsReference FChamps;
};

// Keeps the set's own order, so the expected lists below depend on it too.
std::vector<Cardinal> Lignes(const TypeEnsemble<Cardinal>& AEnsemble) {
    std::vector<Cardinal> r;
    for (int32_t i = 0; i < AEnsemble.Nombre(); ++i)
        r.push_back(AEnsemble.GetElement(i));
    return r;
}

TEST(TSelectionManagerLigneRef, ClesRetrouveesApresTriMasquageEtSuppression) {
    TTableEssai table;
    table.Articles = {{10, 1, 0, u"a"}, {11, 1, 0, u"b"}, {12, 2, 0, u"c"}, {13, 2, 0, u"d"}};
    TSelectionManagerLigneRef selection(&table);
    const Cardinal choisies[] = {2, 4, 9}; // line 9 shows no article: no key
    selection.Remplacer(choisies);
    EXPECT_EQ(2, selection.NombreCles());
    EXPECT_EQ((std::vector<Cardinal>{2, 4}), Lignes(selection.GetLignes(1)));

    // Re-sorted: the same articles on other lines.
    std::reverse(table.Articles.begin(), table.Articles.end());
    EXPECT_EQ((std::vector<Cardinal>{1, 3}), Lignes(selection.GetLignes(1)));

    // Hidden: mode 1 keeps the key, so the line comes back.
    table.Masques = {true};
    EXPECT_EQ((std::vector<Cardinal>{2}), Lignes(selection.GetLignes(1)));
    // With true, the keys whose article is shown; with false, the hidden one is counted too.
    EXPECT_EQ(1u, selection.GetCles(true).size());
    EXPECT_EQ(2u, selection.GetCles(false).size());
    table.Masques.clear();
    EXPECT_EQ((std::vector<Cardinal>{1, 3}), Lignes(selection.GetLignes(1)));

    // Deleted: mode 2 drops the key.
    table.Articles.erase(table.Articles.begin());
    EXPECT_EQ((std::vector<Cardinal>{2}), Lignes(selection.GetLignes(2)));
    EXPECT_EQ(1, selection.NombreCles());
}

TEST(TSelectionManagerLigneRef, UneOccurrenceParSelection) {
    TTableEssai table;
    table.Articles = {{10, 1, 0, u"a"}, {11, 1, 0, u"b"}};
    TSelectionManagerLigneRef selection(&table);
    selection.AjouterLigne(1);
    selection.AjouterLigne(1);
    EXPECT_EQ(2, selection.NombreCles());
    selection.RetirerLigne(1);
    EXPECT_EQ(1, selection.NombreCles());
    EXPECT_EQ((std::vector<Cardinal>{1}), Lignes(selection.GetLignes(2)));
    selection.RetirerLigne(2); // not selected: nothing
    EXPECT_EQ(1, selection.NombreCles());
}

TEST(TSelectionManagerLigneRef, ModeZeroLaSelectionDeLaGrille) {
    class TGrille : public TInterfacedObject, public virtual ISelectionManagerListe {
    public:
        void AjouterLignesSelection(const TypeEnsemble<Cardinal>&) override {}
        TypeEnsemble<Cardinal> GetLignesSelection() override {
            TypeEnsemble<Cardinal> e;
            e.Ajouter(7);
            return e;
        }
    };
    TTableEssai table;
    table.Articles = {{10, 1, 0, u"a"}};
    TSelectionManagerLigneRef selection(&table);
    selection.AjouterLigne(1);
    EXPECT_EQ((std::vector<Cardinal>{1}), Lignes(selection.GetLignes(0))); // no grid: the keys
    // This Ref owns the grid, while the table receives a plain pointer: it must live until the
    // last reading in mode 0.
    Ref<ISelectionManagerListe> grille(Creer<TGrille>());
    table.Grille = grille.Get();
    EXPECT_EQ((std::vector<Cardinal>{7}), Lignes(selection.GetLignes(0)));
}

TEST(TChampsReference, ChampsCardinalTrouvesParNom) {
    TTableEssai table; // "classe" found whatever its case
    TypeLigneEssai l{5, 6, 7, u"x"};
    // The names come in the reverse of the declaration order, and the key follows the names:
    // Classe 6, then Eleve 5. Writing a key uses the same order.
    TChampsReference champs(TypeInfo<TypeLigneEssai>(), {u"Classe", u"Eleve"});
    EXPECT_EQ((TypeCleReference{6, 5}), champs.GetCleArticle(&l));
    champs.EcrireCle(&l, {60, 50});
    EXPECT_EQ(60u, l.Classe);
    EXPECT_EQ(50u, l.Eleve);
    // Rang exists but is not a Cardinal, and Inconnu does not exist. Both are refused at
    // construction with the same message.
    for (const char16_t* nom : {u"Rang", u"Inconnu"}) {
        try {
            TChampsReference refuse(TypeInfo<TypeLigneEssai>(), {nom});
            // Reached when the constructor did not throw. ADD_FAILURE records the failure and lets
            // the loop try the next name.
            ADD_FAILURE() << "accepté";
        } catch (const EInvalidListOperation& e) {
            EXPECT_EQ(u"Sélection par référence : le champ \"" + String(nom) +
                          u"\" n'existe pas ou n'est pas un Cardinal",
                      e.Message);
        }
    }
}

} // namespace
