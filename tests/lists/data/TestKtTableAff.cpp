// Selection-list display tables: the model answers the line decisions, the special fields
// found by name and type, the grouping info built from display options, and the emptied
// flag.

#include "lists/data/KtTableAff.h"

#include "lists/data/Type_ListeSelec.h"
#include "tests/lists/data/OptionsXiEssai.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TypeLigneSelec {
    Integer Tri;
    Cardinal Pere;
    Boolean Deploye;
    Boolean Visible;
    Boolean Cumul;
    Cardinal Ref;
    Integer Code;
    String Nom;
    Integer Niveau;
    Integer NiveauMax;
    Boolean Selectionnable;
};

} // namespace

KT_INFOS_RECORD(TypeLigneSelec, KT_AUCUN_ATTRIBUT, KT_CHAMP(Tri), KT_CHAMP(Pere), KT_CHAMP(Deploye),
                KT_CHAMP(Visible), KT_CHAMP(Cumul), KT_CHAMP(Ref), KT_CHAMP(Code), KT_CHAMP(Nom),
                KT_CHAMP(Niveau), KT_CHAMP(NiveauMax), KT_CHAMP(Selectionnable))

namespace {

// Lines of Niveau > 0 are grouping lines of that level; the model notes what it was asked.
class TModeleEssai : public TTableAff<TypeLigneSelec> {
public:
    using TTableAff<TypeLigneSelec>::TTableAff;

    void GetOptionsCumul(Cardinal, const TypeLigneSelec& L,
                         TypeOptionsAffichageCumul& AOptions) override {
        ++DemandesOptions;
        if (L.Niveau <= 0) return;
        AOptions.InitCumulLigne(L.Deploye, false, L.Niveau, L.NiveauMax);
        AOptions.FEstSelectionnable = L.Selectionnable;
        AOptions.FCustomColIndex = 3;
        AOptions.FCustomIndentNegatif = 7;
        AOptions.FAvecCouleurs = false;
        AOptions.FBoutonsCumul = Boutons;
    }
    bool EstVisible(const TypeLigneSelec& L) override { return L.Nom != u"filtré"; }
    bool ToutDeployer(bool AValeur) override {
        Deploiements.push_back(AValeur);
        return TTableAff<TypeLigneSelec>::ToutDeployer(AValeur);
    }
    bool EstCumulSelectionnable(const void* AContenu) override {
        return static_cast<const TypeLigneSelec*>(AContenu)->Code == 99;
    }

    int DemandesOptions = 0;
    std::vector<bool> Deploiements;
    std::vector<TypeBoutonCumul> Boutons;
};

TypeLigneSelec Ligne(Integer ATri, Cardinal APere = 0, Integer ANiveau = 0,
                     Integer ANiveauMax = 0) {
    TypeLigneSelec l{};
    l.Tri = ATri;
    l.Pere = APere;
    l.Niveau = ANiveau;
    l.NiveauMax = ANiveauMax;
    l.Visible = true;
    return l;
}

class KtTableAff : public TOptionsXiEssai {};

// The fields are looked up by name and type; only one reference name declares FChampRef.
TEST_F(KtTableAff, ChampsDeclaresParNomEtType) {
    TModeleEssai m(u"Tri", u"Visible", u"Pere", String(), u"Deploye", {u"Ref"});
    TXiTableAffListeSelec_* xi = &m.Table();
    struct TCas {
        const char* Nom;
        String Deploiement, Pere, Visible;
        std::vector<String> Refs;
        bool AvecDeploiement, AvecPere, AvecVisible, AvecRef;
    };
    const TCas cas[] = {
        {"tous", u"Deploye", u"Pere", u"Visible", {u"Ref"}, true, true, true, true},
        {"noms vides", String(), String(), String(), {}, false, false, false, false},
        {"noms inconnus", u"X", u"Y", u"Z", {u"W"}, false, false, false, false},
        // Deploye and Visible must be Boolean, Pere Cardinal; the reference takes any type.
        {"types autres", u"Code", u"Nom", u"Ref", {u"Nom"}, false, false, false, true},
        {"deux références",
         u"Deploye",
         u"Pere",
         u"Visible",
         {u"Ref", u"Code"},
         true,
         true,
         true,
         false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        m.DeclarerChamps(c.Deploiement, c.Refs, c.Pere, c.Visible, xi);
        EXPECT_EQ(m.FXi, xi);
        EXPECT_EQ(m.FChampDeploiement != nullptr, c.AvecDeploiement);
        EXPECT_EQ(m.FChampParent != nullptr, c.AvecPere);
        EXPECT_EQ(m.FChampVisible != nullptr, c.AvecVisible);
        EXPECT_EQ(m.FChampRef != nullptr, c.AvecRef);
    }
    // Undeclared fields read as false or 0 and are not written.
    m.DeclarerChamps(String(), {u"Ref", u"Code"}, String(), String(), xi);
    TypeLigneSelec l = Ligne(1, 4);
    l.Ref = 12;
    l.Deploye = true;
    EXPECT_EQ(m.GetRef(&l), 0u);
    m.SetRef(&l, 40);
    EXPECT_EQ(l.Ref, 12u);
    EXPECT_FALSE(m.EstDeploye(&l));
    EXPECT_EQ(m.GetPere(&l), 0u);
    m.DeclarerChamps(u"Deploye", {u"Ref"}, u"Pere", u"Visible", xi);
    EXPECT_EQ(m.GetRef(&l), 12u);
    m.SetRef(&l, 40);
    EXPECT_EQ(l.Ref, 40u);
    EXPECT_TRUE(m.EstDeploye(&l));
    EXPECT_EQ(m.GetPere(&l), 4u);
}

// Without a grouping-line field the model answers; with one, the table answers itself from
// the field (through the model's filling).
TEST_F(KtTableAff, InfoCumulParLeModeleOuParLaTable) {
    {
        TModeleEssai m(u"Tri", String(), u"Pere", String(), u"Deploye", {u"Ref"});
        const Cardinal groupe = m.Table().AjouterLigne(Ligne(1, 0, 1, 3));
        const Cardinal simple = m.Table().AjouterLigne(Ligne(2, groupe));
        TypeInfoCumul info;
        EXPECT_TRUE(m.Table().GetInfoCumul(groupe, info));
        EXPECT_EQ(info.FLevel, 1);
        EXPECT_EQ(info.FLevelMax, 3);
        EXPECT_FALSE(m.Table().GetInfoCumul(simple, info));
        EXPECT_GT(m.DemandesOptions, 0);
        // No has-children field: a line gets no children through its grouping info.
        TypeLigneSelec l;
        ASSERT_TRUE(m.Table().LireLigne(groupe, l));
        EXPECT_FALSE(m.Table().AFils(groupe, &l));
    }
    {
        TModeleEssai m(u"Tri", String(), u"Pere", u"Cumul", u"Deploye", {u"Ref"});
        TypeLigneSelec marque = Ligne(1, 0, 0, 0);
        marque.Cumul = true;
        const Cardinal parChamp = m.Table().AjouterLigne(marque);
        const Cardinal parOptions = m.Table().AjouterLigne(Ligne(2, 0, 2, 3));
        TypeInfoCumul info;
        // The field decides: the line the options call a group but not the field is none.
        EXPECT_TRUE(m.Table().GetInfoCumul(parChamp, info));
        EXPECT_FALSE(m.Table().GetInfoCumul(parOptions, info));
    }
}

// The grouping info from display options: one level gives a single-line info, expanded
// only with children; the options' look is copied; the deployable and selectable options.
TEST_F(KtTableAff, CreerInfoCumulDepuisOptions) {
    TModeleEssai m(u"Tri", String(), u"Pere", String(), u"Deploye", {u"Ref"});
    m.Boutons = {TypeBoutonCumul{}};
    TypeLigneSelec seul = Ligne(1, 0, 1, 1);
    seul.Deploye = true;
    const Cardinal vide = m.Table().AjouterLigne(seul);
    const Cardinal pere = m.Table().AjouterLigne(seul);
    m.Table().AjouterLigne(Ligne(3, pere));
    TypeLigneSelec niveaux = Ligne(4, 0, 2, 3);
    niveaux.Deploye = true;
    niveaux.Selectionnable = true;
    const Cardinal groupe = m.Table().AjouterLigne(niveaux);
    m.Table().AjouterLigne(Ligne(5, groupe));
    TypeLigneSelec choisi = Ligne(6, 0, 2, 3);
    choisi.Code = 99;
    const Cardinal selectionnable = m.Table().AjouterLigne(choisi);

    struct TCas {
        const char* Nom;
        Cardinal Numero;
        bool Deploye;
        int32_t Niveau, NiveauMax;
        bool Selectionnable;
    };
    const TCas cas[] = {
        {"un niveau sans enfant", vide, false, 1, 2, false},
        {"un niveau avec enfant", pere, true, 1, 2, false},
        {"niveaux, options sélectionnables", groupe, true, 2, 3, true},
        {"niveaux, modèle sélectionnable", selectionnable, false, 2, 3, true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TypeInfoCumul info;
        ASSERT_TRUE(m.Table().GetInfoCumul(c.Numero, info));
        EXPECT_EQ(info.FEstDeploye, c.Deploye);
        EXPECT_EQ(info.FLevel, c.Niveau);
        EXPECT_EQ(info.FLevelMax, c.NiveauMax);
        EXPECT_EQ(info.DessinCumul, dcLigne);
        EXPECT_FALSE(info.AvecCouleurs);
        EXPECT_EQ(info.CustomColIndex, 3);
        EXPECT_EQ(info.CustomIndentNegatif, 7);
        EXPECT_EQ(info.BoutonsCumul.size(), 1u);
        // Deployable needs children and the table's has-children answer, which a selection
        // table without has-children field never gives.
        EXPECT_FALSE(info.OptionsCumul.Contient(ocDeployable));
        EXPECT_EQ(info.OptionsCumul.Contient(ocSelectionnable), c.Selectionnable);
    }
}

// A model whose table says a line has children: the deployable option comes with children.
class TModeleAvecFils : public TModeleEssai {
public:
    using TModeleEssai::TModeleEssai;
    bool AFils(Cardinal, const TypeLigneSelec&) override { return true; }
};

TEST_F(KtTableAff, DeployableAvecEnfantsSeulement) {
    TModeleAvecFils m(u"Tri", String(), u"Pere", String(), u"Deploye", {u"Ref"});
    const Cardinal pere = m.Table().AjouterLigne(Ligne(1, 0, 1, 2));
    m.Table().AjouterLigne(Ligne(2, pere));
    const Cardinal seul = m.Table().AjouterLigne(Ligne(3, 0, 1, 2));
    TypeInfoCumul info;
    ASSERT_TRUE(m.Table().GetInfoCumul(pere, info));
    EXPECT_TRUE(info.OptionsCumul.Contient(ocDeployable));
    ASSERT_TRUE(m.Table().GetInfoCumul(seul, info));
    EXPECT_FALSE(info.OptionsCumul.Contient(ocDeployable));
}

// Expanding everything goes through the model, whose default is the table's own; the out
// values are emptied; the model's filter and children list come through.
TEST_F(KtTableAff, DeploiementEtFiltreParLeModele) {
    TModeleAvecFils m(u"Tri", u"Visible", u"Pere", String(), u"Deploye", {u"Ref"});
    const Cardinal a = m.Table().AjouterLigne(Ligne(1, 0, 1, 2));
    const Cardinal b = m.Table().AjouterLigne(Ligne(2, a));
    TypeLigneSelec filtre = Ligne(3, a);
    filtre.Nom = u"filtré";
    const Cardinal c = m.Table().AjouterLigne(filtre);
    EXPECT_FALSE(m.Table().EstToutDeploye());
    std::vector<Cardinal> numeros{77, 78};
    EXPECT_TRUE(m.Table().DeployerTout(true, nullptr, numeros));
    EXPECT_TRUE(numeros.empty());
    EXPECT_EQ(m.Deploiements, std::vector<bool>{true});
    EXPECT_TRUE(m.Table().EstToutDeploye());
    TypeLigneSelec l;
    ASSERT_TRUE(m.Table().LireLigne(a, l));
    EXPECT_TRUE(l.Deploye);
    EXPECT_EQ(m.GetListeFils(a, true), (std::vector<Cardinal>{b, c}));
    EXPECT_FALSE(m.Table().FiltrerArticle(m.Table().Contenu(c)));
    EXPECT_TRUE(m.Table().FiltrerArticle(m.Table().Contenu(b)));
    EXPECT_TRUE(m.Table().EstLigneAffichee(b));
    EXPECT_FALSE(m.Table().EstLigneAffichee(c));
    Integer r = 5;
    EXPECT_FALSE(m.Table().ComparerSurColonne(&l, &l, 0, r));
    EXPECT_EQ(r, 0);
}

// FVidee is cleared by the model's construction and set by every emptying, of an empty
// table too.
TEST_F(KtTableAff, ViderMarqueLaTable) {
    TModeleEssai m(u"Tri", String(), String(), String(), String(), {u"Ref"});
    EXPECT_FALSE(m.Table().FVidee);
    m.Table().Vider();
    EXPECT_TRUE(m.Table().FVidee);
    m.Table().FVidee = false;
    m.Table().AjouterLigne(Ligne(1));
    m.Table().Vider();
    EXPECT_TRUE(m.Table().FVidee);
    EXPECT_EQ(m.Table().GetNombreLignes(), 0);
}

} // namespace
