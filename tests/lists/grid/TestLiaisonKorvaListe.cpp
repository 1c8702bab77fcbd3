// The grid bound to a real display table through its interfacer: what binding hands over,
// unbinding on rebinding, on the table's destruction and on the grid's, the change kinds
// that close the search panel, and interfaces that count no reference.
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/KorvaListe.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A one-field row is enough here, because these tests count notifications and never read a row
// back.
struct TypeLigneLiaison {
    Integer A;
};

} // namespace

KT_INFOS_RECORD(TypeLigneLiaison, KT_AUCUN_ATTRIBUT, KT_CHAMP(A))

namespace {

using TTableLiaison = TXiTableAffListe<TypeLigneLiaison>;
using TRefTable = std::unique_ptr<TTableLiaison, void (*)(TTableLiaison*)>;

// The deleter calls Free, so leaving a scope or calling reset() on this pointer is what destroys
// the table in the tests below.
TRefTable NouvelleTable() {
    return TRefTable(Creer<TTableLiaison>(), [](TTableLiaison* t) { t->Free(); });
}

// A grid that counts what it tells its owner.
class TGrilleLiee : public TKorvaListe {
    KT_CLASSE(TGrilleLiee, TKorvaListe)
public:
    // No owner is passed, so each test that creates a grid must end it with Free itself.
    TGrilleLiee() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    int Contenus = 0, Interfaceurs = 0, Fermetures = 0;
    bool Recherche = false;

protected:
    // The overrides below only count and do not call the base versions, so a counter's value is
    // the exact number of calls since that grid was created.
    void ContenuChange() override { ++Contenus; }
    void InterfaceurChange() override { ++Interfaceurs; }
    bool RechercheVisible() const override { return Recherche; }
    // Closing leaves Recherche as it was: the flag is an input set by the test, and Fermetures is
    // the result it reads.
    void FermerRecherche(bool) override { ++Fermetures; }
    bool BarreVerticaleVisible() const override { return true; }
};

} // namespace

KT_DEFINIR_CLASSE(TGrilleLiee, TKorvaListe)

namespace {

class LiaisonKorvaListe : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
    }
};

// True when both managers are AGrille and both handlers are set. Anything between that and a
// wholly empty interfacer fails the test as half bound. Each pointer is compared after a cast to
// its own interface, as the interface parts of one object can have different addresses. With a
// null AGrille, empty managers count as a match, and the answer then rests on the handlers.
bool Lie(IInterfaceurListe* AInterfaceur, TKorvaListe* AGrille) {
    Ref<ISelectionManagerListe> selection = AInterfaceur->GetSelectionManager();
    Ref<IDrawControlManager> dessin = AInterfaceur->GetDrawControlManager();
    const bool gere = selection.Get() == static_cast<ISelectionManagerListe*>(AGrille) &&
                      dessin.Get() == static_cast<IDrawControlManager*>(AGrille);
    const bool vide = !selection && !dessin && !AInterfaceur->GetSurModification() &&
                      !AInterfaceur->GetSurDestruction();
    EXPECT_TRUE(gere || vide) << "half bound";
    return gere && AInterfaceur->GetSurModification() && AInterfaceur->GetSurDestruction();
}

TEST_F(LiaisonKorvaListe, BindRebindAndUnbind) {
    TRefTable t1 = NouvelleTable(), t2 = NouvelleTable();
    auto* grille = Creer<TGrilleLiee>();
    grille->SetInterfaceur(t1->Interfaceur());
    EXPECT_EQ(grille->Interfaceur(), t1->Interfaceur());
    EXPECT_TRUE(Lie(t1->Interfaceur(), grille));
    EXPECT_EQ(grille->Interfaceurs, 1);

    t1->AjouterLigne({7});
    // Exactly 1 also shows that binding alone does not report a content change.
    EXPECT_EQ(grille->Contenus, 1);

    grille->SetInterfaceur(t2->Interfaceur());
    EXPECT_FALSE(Lie(t1->Interfaceur(), grille));
    EXPECT_TRUE(Lie(t2->Interfaceur(), grille));
    t1->AjouterLigne({8});
    EXPECT_EQ(grille->Contenus, 1) << "the old table still reaches the grid";

    grille->SetInterfaceur(nullptr);
    EXPECT_EQ(grille->Interfaceur(), nullptr);
    EXPECT_FALSE(Lie(t2->Interfaceur(), grille));
    // One call for each change of interfacer: to t1, to t2, then to nullptr.
    EXPECT_EQ(grille->Interfaceurs, 3);
    grille->Free();
}

TEST_F(LiaisonKorvaListe, EitherSideGoingFirst) {
    {
        TRefTable table = NouvelleTable();
        auto* grille = Creer<TGrilleLiee>();
        grille->SetInterfaceur(table->Interfaceur());
        // The table goes while still bound, so the grid has to drop its pointer here; otherwise
        // the Free below would work with a destroyed interfacer.
        table.reset();
        EXPECT_EQ(grille->Interfaceur(), nullptr);
        grille->Free();
    }
    {
        TRefTable table = NouvelleTable();
        auto* grille = Creer<TGrilleLiee>();
        grille->SetInterfaceur(table->Interfaceur());
        grille->Free();
        // The grid is gone, so nullptr stands in its place: the check passes when the interfacer
        // is empty again.
        EXPECT_FALSE(Lie(table->Interfaceur(), nullptr));
        table->AjouterLigne({1}); // must not reach the freed grid
    }
}

TEST_F(LiaisonKorvaListe, ChangeKindsThatCloseTheSearch) {
    struct {
        uint8_t Genre;
        bool Visible;
        int Fermetures;
    } const cas[] = {
        {GenresModificationListe::cAjout, true, 1},
        {GenresModificationListe::cModification, true, 0},
        {GenresModificationListe::cSuppression, true, 1},
        {GenresModificationListe::cVidage, true, 1},
        {GenresModificationListe::cAjout, false, 0},
    };
    // One table serves all the cases; each grid is freed before the next one is bound, which
    // leaves the interfacer empty for it.
    TRefTable table = NouvelleTable();
    for (const auto& c : cas) {
        auto* grille = Creer<TGrilleLiee>();
        grille->SetInterfaceur(table->Interfaceur());
        grille->Recherche = c.Visible;
        // The handler installed by the binding is called directly, so the kind can be chosen
        // freely while the table's rows stay untouched.
        table->Interfaceur()->GetSurModification()({1}, c.Genre);
        EXPECT_EQ(grille->Fermetures, c.Fermetures) << int(c.Genre) << ' ' << c.Visible;
        // The content change is reported once whatever the kind and whether or not the panel is
        // shown; only the closing depends on them.
        EXPECT_EQ(grille->Contenus, 1);
        grille->Free();
    }
}

TEST_F(LiaisonKorvaListe, InterfacesDoNotFreeTheGrid) {
    auto* grille = Creer<TGrilleLiee>();
    {
        // Both references end with this block. If they counted, the last release would destroy the
        // grid before the checks that follow.
        Ref<ISelectionManagerListe> s;
        ASSERT_TRUE(Supports(static_cast<ISelectionManagerListe*>(grille), s));
        Ref<IDrawControlManager> d;
        // The second interface is asked of the first, so one must be reachable from the other.
        ASSERT_TRUE(Supports(static_cast<ISelectionManagerListe*>(grille), d));
        TypeEnsemble<Cardinal> lignes;
        lignes.Ajouter(3);
        lignes.Ajouter(1);
        s->AjouterLignesSelection(lignes);
    }
    // Still alive: the references above released nothing.
    EXPECT_TRUE(grille->Selection().Contient(1));
    EXPECT_TRUE(grille->Selection().Contient(3));
    EXPECT_EQ(grille->GetLignesSelection().Nombre(), 2);
    grille->Free();
}

TEST_F(LiaisonKorvaListe, SizeChangeWithoutTableClosesTheSearch) {
    auto* grille = Creer<TGrilleLiee>();
    grille->SetColCount(7);
    grille->SetInterfaceur(nullptr);
    // Taken after SetInterfaceur(nullptr), so closings caused by that call are already included
    // and the later comparison covers just the binding and the row count change.
    const int avant = grille->Fermetures;
    EXPECT_GE(avant, 1);
    TRefTable table = NouvelleTable();
    grille->SetInterfaceur(table->Interfaceur());
    grille->SetRowCount(9);
    EXPECT_EQ(grille->Fermetures, avant) << "a bound table keeps its search open";
    grille->SetInterfaceur(nullptr);
    grille->Free();
}

TEST_F(LiaisonKorvaListe, PaintersFollowTheGrid) {
    auto* grille = Creer<TGrilleLiee>();
    // Held by reference across the zooms, so the checks read the same painters the grid updates,
    // not a copy taken earlier.
    TPeintresCellules& p = grille->Peintres();
    grille->Zoomer(+3);
    EXPECT_GT(p.FFacteurZoom, 1.0);
    EXPECT_EQ(p.FFacteurZoom, grille->FacteurZoom());
    grille->Zoomer(-3);
    // Compared without tolerance: three steps up and three down must land on exactly 1.0.
    EXPECT_EQ(p.FFacteurZoom, 1.0);
    EXPECT_EQ(p.FTailleChiffre.cy, grille->TailleChiffre().cy);
    EXPECT_GT(p.FTailleChiffre.cy, 0);

    EXPECT_FALSE(grille->AvecCanvasSubstitut());
    TCanvas substitut;
    grille->SetCanvasSubstitut(&substitut);
    EXPECT_TRUE(grille->AvecCanvasSubstitut());
    EXPECT_EQ(static_cast<IGrillePeintre*>(grille)->GetCanvas(), &substitut);
    // The substitute is a local of this test that the grid knows by address, so it is withdrawn
    // before the grid is used further.
    grille->SetCanvasSubstitut(nullptr);

    static_cast<IGrillePeintre*>(grille)->NoterZoneHint(true, u"bulle", TRect(1, 2, 3, 4));
    ASSERT_EQ(grille->DrawHints().size(), 1u);
    EXPECT_TRUE(grille->DrawHints()[0].FPicto);
    EXPECT_EQ(grille->DrawHints()[0].FTexte, u"bulle");
    EXPECT_FALSE(grille->SelectionActive());
    grille->Free();
}

} // namespace
