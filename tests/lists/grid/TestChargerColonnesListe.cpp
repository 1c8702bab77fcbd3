// A skinned list's column layout read from a store: each option bit on its own, the order by
// position then number, a store that knows none of the columns, the sort keys made again
// (shown, with their directions, told to the interfacer, the screen's handlers kept out), the
// grouping levels, a layout written then read back, and the batch closed when the store fails.

#include "lists/data/I_PersistanceColonnesKtSkinListe.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/CurseursTri.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "tests/lists/grid/SkinListeEssai.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

struct TypeLigneCharge {
    Integer Code;
    String Nom;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneCharge, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom),
                KT_CHAMP(ChampTri))

namespace {

// Sorts on the list's columns 1 (Code) and 2 (Nom).
class TTableCharge : public TXiTableAffListe<TypeLigneCharge> {
public:
    bool ComparerLignesSurColonne(const TypeLigneCharge& A, const TypeLigneCharge& B,
                                  Integer AColonne, Integer& AResultat) override {
        if (AColonne == 1)
            AResultat = A.Code < B.Code ? -1 : A.Code > B.Code ? 1 : 0;
        else if (AColonne == 2)
            AResultat = A.Nom < B.Nom ? -1 : A.Nom > B.Nom ? 1 : 0;
        else
            AResultat = 0;
        return true;
    }
};

class TColonneCharge : public TInfoColonne {
    KT_CLASSE(TColonneCharge, TInfoColonne)
public:
    explicit TColonneCharge(const String& ANom) : TInfoColonne(ANom, 60, {}) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        AInfosCell.CreateStd(Nom, taLeftJustify, {});
        return true;
    }
};

// What a store keeps of a column: each item may be missing.
struct TypeColonneStockee {
    std::optional<int32_t> Rang = {}, Largeur = {}, LargeurMM = {};
    std::optional<bool> Visible = {}, Autorisee = {}, Editable = {};
    // Key number, and the direction when one is stored.
    std::optional<int32_t> Tri = {};
    std::optional<int8_t> Sens = {};
};

// A store in memory: a column is known when it has an entry. It writes what it is told in
// the same entries, so that a written layout reads back.
class TStoreMemoire : public TObjetInterfacable, public virtual IPersistanceColonnes {
    KT_CLASSE(TStoreMemoire, TObjetInterfacable)
public:
    TStoreMemoire() : TObjetInterfacable(true) {}

    std::map<String, TypeColonneStockee> Colonnes;
    std::optional<int32_t> RangMin;
    std::optional<std::pair<int32_t, int32_t>> Niveaux;
    int32_t DpiLu = 0;
    // Raises on the first read of that column's sort key.
    String EchecTri;

    bool EstConnue(const String& N) override { return Colonnes.count(N) > 0; }
    bool LireLargeur(const String& N, int32_t& L, int32_t ADpi) override {
        DpiLu = ADpi;
        return Lire(N, &TypeColonneStockee::Largeur, L);
    }
    bool LireLargeurMM(const String& N, int32_t& L) override {
        return Lire(N, &TypeColonneStockee::LargeurMM, L);
    }
    bool LireAutorisee(const String& N, bool& A) override {
        return Lire(N, &TypeColonneStockee::Autorisee, A);
    }
    bool LireEditable(const String& N, bool& E) override {
        return Lire(N, &TypeColonneStockee::Editable, E);
    }
    bool LireRang(const String& N, int32_t& R) override {
        return Lire(N, &TypeColonneStockee::Rang, R);
    }
    bool LireVisible(const String& N, bool& V) override {
        return Lire(N, &TypeColonneStockee::Visible, V);
    }
    bool LireTri(const String& N, int32_t& ACle, bool& AAvecSens, int8_t& ASens) override {
        if (!EchecTri.empty() && N == EchecTri) throw std::runtime_error("store lost");
        auto it = Colonnes.find(N);
        if (it == Colonnes.end() || !it->second.Tri) return false;
        ACle = *it->second.Tri;
        AAvecSens = it->second.Sens.has_value();
        if (AAvecSens) ASens = *it->second.Sens;
        return true;
    }
    bool LireRangMinDeplacement(int32_t& R) override {
        if (RangMin) R = *RangMin;
        return RangMin.has_value();
    }
    bool LireNiveaux(int32_t& ANombre, int32_t& ACourant) override {
        if (Niveaux) std::tie(ANombre, ACourant) = *Niveaux;
        return Niveaux.has_value();
    }

    void EcrireDpi(int32_t) override {}
    void EcrireRang(const String& N, int32_t R) override { Colonnes[N].Rang = R; }
    void EcrireLargeur(const String& N, int32_t L, int32_t LMM) override {
        Colonnes[N].Largeur = L;
        Colonnes[N].LargeurMM = LMM;
    }
    void EcrireVisible(const String& N, bool V) override { Colonnes[N].Visible = V; }
    void EcrireAutorisee(const String& N, bool A) override { Colonnes[N].Autorisee = A; }
    void EcrireEditable(const String& N, bool E) override { Colonnes[N].Editable = E; }
    void EcrireTri(const String& N, int32_t ACle, bool AAvecSens, int8_t ASens) override {
        TypeColonneStockee& c = Colonnes[N];
        c.Tri.reset();
        c.Sens.reset();
        if (ACle == 1 || ACle == 2) c.Tri = ACle;
        if (AAvecSens) c.Sens = ASens;
    }
    void EcrireRangMinDeplacement(int32_t R) override { RangMin = R; }
    void EcrireNiveaux(int32_t ANombre, int32_t ACourant) override {
        Niveaux = std::make_pair(ANombre, ACourant);
    }

private:
    template <class T, class U>
    bool Lire(const String& N, std::optional<T> TypeColonneStockee::*AChamp, U& AValeur) {
        auto it = Colonnes.find(N);
        if (it == Colonnes.end() || !(it->second.*AChamp)) return false;
        AValeur = *(it->second.*AChamp);
        return true;
    }
};

KT_DEFINIR_CLASSE(TColonneCharge, TInfoColonne)
KT_DEFINIR_CLASSE(TStoreMemoire, TObjetInterfacable, IPersistanceColonnes)

class ChargerColonnes : public TSkinListeEssai<TKtSkinListe> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        Colonnes();
        store_ = Ref<TStoreMemoire>{Creer<TStoreMemoire>()};
    }
    // Columns A to E, numbered 1 to 5 in that order.
    void Colonnes() {
        for (const char16_t* nom : {u"A", u"B", u"C", u"D", u"E"})
            liste_->AjouterColonne(new TColonneCharge(nom));
    }
    // A new list in the form, with its columns, and an empty store.
    void NouvelleListe() {
        liste_->Free();
        liste_ = Creer<TKtSkinListe>(fiche_);
        liste_->SetParent(fiche_);
        liste_->SetBounds(0, 0, 400, 300);
        Colonnes();
        store_ = Ref<TStoreMemoire>{Creer<TStoreMemoire>()};
    }
    void TearDown() override {
        if (liste_) liste_->SetInterfaceur(nullptr);
        LibererFiche();
        if (table_) table_->Free();
        TSkinListeEssai::TearDown();
    }
    void Lier() {
        table_ = new TTableCharge();
        table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        table_->AjouterLigne({3, u"b", 0});
        table_->AjouterLigne({1, u"c", 0});
        table_->AjouterLigne({2, u"a", 0});
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(3, 0);
    }
    // The displayed columns' names, in display order.
    String Affichees() {
        String noms;
        for (int32_t r = 1; !liste_->GetNomColonneAffichee(r).empty(); ++r)
            noms += liste_->GetNomColonneAffichee(r);
        return noms;
    }
    // Every column's name in display order, a hidden one in lower case.
    String Ordre() {
        const TTableInfoColonneOrdonnee& ordre = Grille().ColonnesOrdonnees();
        String noms;
        for (int32_t i = 0; i < ordre.Count(); ++i) {
            const TAbstractInfoColonne* c = ordre[i];
            noms += Grille().EstColonneVisible(c->Numero) ? c->Nom
                                                          : plateforme::MinusculesAscii(c->Nom);
        }
        return noms;
    }
    TAbstractInfoColonne* Col(const String& ANom) { return liste_->GetColonneParNom(ANom); }
    bool Charger(int32_t AOptions) { return liste_->ChargerColonnes(store_.Get(), AOptions); }

    Ref<TStoreMemoire> store_;
    TTableCharge* table_ = nullptr;
};

// Each option reads its own item and nothing else; the store knows B, D and E.
TEST_F(ChargerColonnes, ChaqueOptionLitSonElement) {
    const int32_t largeurA = Col(u"A")->Largeur;
    const struct {
        int32_t Options;
        bool Redimensionnable;
        const char16_t* Ordre;
        int32_t LargeurB, LargeurMMB;
        bool AutoriseeD, EditableB;
        int32_t RangMin;
    } cas[] = {
        {0, true, u"ABCDE", 60, 0, true, true, 0},
        // A, C (own numbers 1 and 3) around D (1), E (2) and B (5): ties by number.
        {1, true, u"ADECB", 60, 0, true, true, 0},
        {2, true, u"ABCDE", 90, 24, true, true, 0},
        {2, false, u"ABCDE", 60, 0, true, true, 0}, // widths only with goColSizing
        {4, true, u"AbCDE", 60, 0, true, true, 0},
        {8 | 1, true, u"AdECB", 60, 0, false, true, 0}, // D may no longer be shown
        {16, true, u"ABCDE", 60, 0, true, false, 0},
        {64, true, u"ABCDE", 60, 0, true, true, 3},
        {1 | 2 | 4 | 8 | 16 | 64, true, u"AdECb", 90, 24, false, false, 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Options);
        NouvelleListe();
        store_->Colonnes[u"B"] = {.Rang = 5,
                                  .Largeur = 90,
                                  .LargeurMM = 24,
                                  .Visible = false,
                                  .Autorisee = true,
                                  .Editable = false};
        store_->Colonnes[u"D"] = {.Rang = 1, .Largeur = 110, .Visible = true, .Autorisee = false};
        store_->Colonnes[u"E"] = {.Rang = 2, .Visible = true};
        store_->RangMin = 3;
        TListOptions options = liste_->Options();
        if (c.Redimensionnable)
            options.Inclure(goColSizing);
        else
            options.Exclure(goColSizing);
        liste_->SetOptions(options);

        EXPECT_TRUE(Charger(c.Options));
        EXPECT_EQ(String(c.Ordre), Ordre());
        EXPECT_EQ(c.LargeurB, Col(u"B")->Largeur);
        EXPECT_EQ(c.LargeurMMB, Col(u"B")->LargeurMM);
        EXPECT_EQ(c.LargeurB != 60, Col(u"B")->LargeurLuePersistance());
        EXPECT_EQ(largeurA, Col(u"A")->Largeur) << "a column the store does not know";
        EXPECT_EQ(c.AutoriseeD, Col(u"D")->Autorisee);
        EXPECT_EQ(c.EditableB, Col(u"B")->GetEditable());
        EXPECT_EQ(c.RangMin, liste_->GetRangMinDeplacement());
    }
}

// The grid's columns take the stored widths; a width is read at the list's density.
TEST_F(ChargerColonnes, LesLargeursLuesVontALaGrille) {
    TListOptions options = liste_->Options();
    options.Inclure(goColSizing);
    liste_->SetOptions(options);
    store_->Colonnes[u"C"] = {.Largeur = 123};
    EXPECT_TRUE(Charger(2));
    EXPECT_EQ(123, liste_->GetColWidths(2));
    EXPECT_EQ(Grille().CurrentPPI(), store_->DpiLu);
}

// A column that may not be hidden stays shown whatever the store says; a stored hidden
// column shown again comes back at its stored place.
TEST_F(ChargerColonnes, UneColonneToujoursVisibleResteAffichee) {
    Col(u"C")->ToujoursVisible = true;
    liste_->SetColonneVisible(u"E", false);
    store_->Colonnes[u"C"] = {.Rang = 1, .Visible = false};
    store_->Colonnes[u"E"] = {.Rang = 2, .Visible = true};
    EXPECT_TRUE(Charger(1 | 4));
    // A and C share position 1, B and E position 2: the lower number first.
    EXPECT_EQ(u"ACBED", Ordre());
}

// A store that knows none of the columns changes no width, place or visibility, and leaves
// the grouping levels; the sort keys are still made again, from the current names.
TEST_F(ChargerColonnes, UnStoreQuiNeConnaitAucuneColonne) {
    Lier();
    TListOptions options = liste_->Options();
    options.Inclure(goColSizing);
    liste_->SetOptions(options);
    liste_->SetNombreTris(1);
    liste_->GetCurseurTri(1)->SetNomColonne(u"B");
    liste_->SetColonneVisible(u"D", false);
    liste_->SetNombreNiveaux(2);
    store_->Niveaux = std::make_pair(0, 0);
    store_->RangMin = 4;

    EXPECT_FALSE(Charger(1 | 2 | 4 | 8 | 16 | 32 | 64 | 128));
    EXPECT_EQ(u"ABCdE", Ordre());
    EXPECT_EQ(60, Col(u"A")->Largeur);
    EXPECT_EQ(2, liste_->NombreNiveaux());
    EXPECT_EQ(0, liste_->GetRangMinDeplacement());
    EXPECT_EQ(1, liste_->NombreTris());
    EXPECT_EQ(u"B", liste_->GetNomColonneTri(1));
    EXPECT_EQ(2, table_->Interfaceur()->GetColonnesTri()[0]);
}

// With the levels option, a store that knows a column gives its levels, or none when it
// has no value; without the option the levels stay.
TEST_F(ChargerColonnes, NiveauxDeRegroupement) {
    store_->Colonnes[u"A"] = {};
    const struct {
        int32_t Options;
        std::optional<std::pair<int32_t, int32_t>> Stockes;
        int32_t Nombre, Courant;
    } cas[] = {
        {128, std::make_pair(3, 2), 3, 2},
        {128, std::nullopt, 0, 0},
        {0, std::make_pair(3, 2), 2, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Options);
        liste_->SetNombreNiveaux(0);
        liste_->SetNombreNiveaux(2);
        ASSERT_EQ(1, liste_->GetNiveauCourant());
        store_->Niveaux = c.Stockes;
        EXPECT_TRUE(Charger(c.Options));
        EXPECT_EQ(c.Nombre, liste_->NombreNiveaux());
        EXPECT_EQ(c.Courant, liste_->GetNiveauCourant());
    }
}

// The stored key columns are shown and taken with their directions; the interfacer hears
// the directions and the columns; the screen's sort handlers hear nothing of it and are
// there again after.
TEST_F(ChargerColonnes, LesClesDeTriLuesSontRefaites) {
    Lier();
    liste_->SetColonneVisible(u"B", false);
    int32_t autorisations = 0;
    liste_->SurAutoriserTri = [&](TObject*, int32_t, int32_t, const String&, bool&) {
        ++autorisations;
    };
    store_->Colonnes[u"B"] = {.Tri = 1, .Sens = -1};
    store_->Colonnes[u"A"] = {.Tri = 2};

    EXPECT_TRUE(Charger(32));
    EXPECT_EQ(0, autorisations);
    EXPECT_TRUE(liste_->SurAutoriserTri) << "attached again";
    EXPECT_EQ(2, liste_->NombreTris()) << "two key columns found";
    EXPECT_TRUE(Grille().EstColonneVisible(2)) << "a key column is shown";
    EXPECT_EQ(u"B", liste_->GetNomColonneTri(1));
    EXPECT_EQ(-1, liste_->GetCurseurTri(1)->SensTri());
    EXPECT_EQ(u"A", liste_->GetNomColonneTri(2));
    EXPECT_EQ(1, liste_->GetCurseurTri(2)->SensTri());
    EXPECT_EQ((TypeSensTris{-1, 1}), table_->Interfaceur()->GetSensTris());
    EXPECT_EQ((TypeColonnesTri{2, 1}), table_->Interfaceur()->GetColonnesTri());
    EXPECT_NE(nullptr, liste_->MenuTris()) << "the sort menu follows the keys";
}

// With the screen sorting itself, the interfacer's key columns are the screen's business,
// and the screen hears nothing of the keys made again.
TEST_F(ChargerColonnes, AvecLeTriDeLEcranLInterfaceurGardeSesColonnes) {
    Lier();
    liste_->SetNombreTris(2);
    liste_->GetCurseurTri(1)->SetNomColonne(u"B");
    liste_->GetCurseurTri(2)->SetNomColonne(u"A");
    int32_t tris = 0;
    liste_->SurTrierColonnes = [&](TObject*, const TypeTrisChanges&) { ++tris; };
    table_->Interfaceur()->SetColonnesTri({1, -1});
    store_->Colonnes[u"A"] = {.Tri = 1, .Sens = 1};
    store_->Colonnes[u"B"] = {};
    EXPECT_TRUE(Charger(32));
    EXPECT_EQ(0, tris);
    EXPECT_TRUE(liste_->SurTrierColonnes);
    EXPECT_EQ(u"A", liste_->GetNomColonneTri(1));
    EXPECT_EQ((TypeColonnesTri{1, -1}), table_->Interfaceur()->GetColonnesTri());
}

// The key count never drops below the list's; a key the store leaves gets its former
// column, or the displayed column of its rank when it had none.
TEST_F(ChargerColonnes, UneCleSansColonneStockeePrendSaPlace) {
    Lier();
    liste_->SetNombreTris(2);
    liste_->GetCurseurTri(1)->SetNomColonne(u"C");
    // Key 2 has no column yet.
    store_->Colonnes[u"E"] = {.Tri = 1};
    EXPECT_TRUE(Charger(32));
    EXPECT_EQ(2, liste_->NombreTris());
    EXPECT_EQ(u"E", liste_->GetNomColonneTri(1));
    EXPECT_EQ(u"B", liste_->GetNomColonneTri(2)) << "the second displayed column";
    EXPECT_EQ((TypeColonnesTri{5, -1}), table_->Interfaceur()->GetColonnesTri());

    store_->Colonnes[u"E"] = {};
    store_->Colonnes[u"D"] = {.Tri = 2, .Sens = -1};
    EXPECT_TRUE(Charger(32));
    EXPECT_EQ(u"E", liste_->GetNomColonneTri(1)) << "kept from before";
    EXPECT_EQ(u"D", liste_->GetNomColonneTri(2));
    EXPECT_EQ(-1, table_->Interfaceur()->GetSensTris()[1]);
}

// A layout written by the list reads back into another arrangement of the same columns.
TEST_F(ChargerColonnes, UneDispositionEcriteSeRelit) {
    TListOptions options = liste_->Options();
    options.Inclure(goColSizing);
    liste_->SetOptions(options);
    liste_->SetRangColonne(u"E", 1);
    liste_->SetRangColonne(u"C", 2);
    liste_->SetColonneVisible(u"B", false);
    liste_->SetLargeurColonne(4, 140);
    liste_->SetNombreNiveaux(3);
    liste_->SetRangMinDeplacement(2);
    const String ecrit = Ordre();
    ASSERT_EQ(u"ECAbD", ecrit);
    liste_->SauverColonnes(store_.Get(), 1 | 2 | 4 | 64 | 128);

    Ref<TStoreMemoire> ecrits = store_;
    NouvelleListe();
    store_ = ecrits;
    liste_->SetOptions(options);
    ASSERT_EQ(u"ABCDE", Ordre());
    EXPECT_TRUE(Charger(1 | 2 | 4 | 64 | 128));
    EXPECT_EQ(ecrit, Ordre());
    EXPECT_EQ(u"ECAD", Affichees());
    EXPECT_EQ(140, Col(u"D")->Largeur);
    EXPECT_EQ(140, liste_->GetColWidths(3));
    EXPECT_EQ(3, liste_->NombreNiveaux());
    EXPECT_EQ(2, liste_->GetRangMinDeplacement());
}

// A store that fails midway leaves no batch open, the grid laid out and the sort keys as
// they were.
TEST_F(ChargerColonnes, UnStoreQuiEchoueFermeLeLot) {
    Lier();
    liste_->SetNombreTris(1);
    liste_->GetCurseurTri(1)->SetNomColonne(u"B");
    store_->Colonnes[u"A"] = {.Rang = 3, .Tri = 1};
    store_->EchecTri = u"C";
    EXPECT_THROW(Charger(1 | 32), std::runtime_error);
    EXPECT_TRUE(liste_->BeginUpdate()) << "the batch was closed";
    liste_->EndUpdate();
    EXPECT_EQ(5, liste_->ColCount());
    EXPECT_EQ(1, liste_->NombreTris());
    EXPECT_EQ(u"B", liste_->GetNomColonneTri(1));
}

// A key whose direction the store does not give keeps its own, and the display table sorts
// that way.
TEST_F(ChargerColonnes, SansSensStockeLaCleGardeLeSien) {
    Lier();
    liste_->SetNombreTris(1);
    liste_->GetCurseurTri(1)->SetNomColonne(u"B");
    liste_->AppliquerTri(liste_->GetCurseurTri(1), 2, -1);
    ASSERT_EQ(-1, table_->Interfaceur()->GetSensTris()[0]);
    store_->Colonnes[u"B"] = {.Tri = 1};
    EXPECT_TRUE(Charger(32));
    EXPECT_EQ(-1, liste_->GetCurseurTri(1)->SensTri());
    EXPECT_EQ(-1, table_->Interfaceur()->GetSensTris()[0]);
    // Names b, c, a under codes 3, 1, 2: descending by name.
    std::vector<Integer> codes;
    for (Integer l = 1; l <= table_->GetNombreLignes(); ++l)
        codes.push_back(table_->GetLigne(table_->GetNumeroALaLigne(l)).Code);
    EXPECT_EQ((std::vector<Integer>{1, 3, 2}), codes);
}

} // namespace
