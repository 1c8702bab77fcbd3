// The selection-list provider alone: the defaults a provider that overrides only Remplir and
// Valider keeps, the defaults that read the frame (through a fake frame view), the general
// check's lines, the simple provider, the deletion message and the scripted provider the
// frame's tests stand on.

#include "lists/selection/ContenuSelec.h"

#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "tests/lists/selection/ContenuSelecEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using essais::TContenuSelecEssai;
using essais::TexteLignes;

// Overrides nothing but the two abstract operations.
class TContenuMinimal : public TContenuSelec {
public:
    bool Valider(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override {
        return true;
    }
    bool Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&, int32_t& ANombre,
                 bool) override {
        // Three lines and a false answer, which means success; the chosen and unchecked sets are
        // left as they came.
        ANombre = 3;
        return false;
    }
};

// Stands for a frame: the provider only compares its address, never reads it.
TListeSelec* AdresseCadre(int& AMarque) {
    // The integer must outlive the pointer made from it. Two integers alive together have
    // different addresses and so stand for two different frames.
    return reinterpret_cast<TListeSelec*>(&AMarque);
}

// The frame's view as a test sets it; records the check changes asked of it.
class TCadreEssai : public ICadreContenuSelec {
public:
    TypeOptionsListeSelec Options;
    int32_t NombreLignes = 0;
    // Returned as set; recording a check change does not update them.
    TypeLignesSelec Selection, Deselection;
    TypeEtatCoche EtatGeneral = cEtatDecoche;
    // Initial states (read at build) and effective states by line; unchecked when absent.
    std::map<int32_t, TypeEtatCoche> EtatsInitiaux, EtatsEffectifs;
    // Just the panel's reported state. Setting it filters nothing here: the provider has to read
    // it and then call FiltrerVisibles.
    bool Recherche = false;
    std::set<int32_t> Visibles;
    // Differs from 0 and from the 21 used by the linking test, so a height read from the wrong
    // place shows.
    int32_t HauteurDefaut = 17;
    // Counts the calls, so a test can tell none from one.
    int ViderCellules = 0;
    // One entry per SetEtatCoche, in call order: line, state, mode, then the unique flag.
    std::vector<std::tuple<int32_t, uint8_t, uint8_t, bool>> EtatsCoche;

    TypeOptionsListeSelec GetOptions() const override { return Options; }
    int32_t GetNombreLignes() const override { return NombreLignes; }
    TypeLignesSelec GetSelection() const override { return Selection; }
    TypeLignesSelec GetDeselection() const override { return Deselection; }
    void SetEtatCoche(int32_t ALigne, uint8_t AEtat, uint8_t AMode, bool AUnique) override {
        // The change is recorded but not applied to EtatsEffectifs, so later reads still give the
        // states the test set.
        EtatsCoche.emplace_back(ALigne, AEtat, AMode, AUnique);
    }
    // Gives the value set by the test, not one worked out from the lines, so the two can be varied
    // independently.
    TypeEtatCoche GetEtatCocheGeneraleStd() override { return EtatGeneral; }
    TypeLignesSelec GetLignesDEtatCocheInitial(TypeEtatCoche AEtat) const override {
        TypeLignesSelec lignes;
        // Walks the map in ascending line order and sees just the lines present in it. A line
        // without an entry is therefore not returned, even when cEtatDecoche is asked for, which
        // differs from GetLignesDEtatsCoches.
        for (const auto& [ligne, etat] : EtatsInitiaux)
            if (etat == AEtat) lignes.push_back(ligne);
        return lignes;
    }
    TypeLignesSelec GetLignesDEtatsCoches(TypeEtatsCoche AEtats) override {
        TypeLignesSelec lignes;
        for (int32_t ligne = 0; ligne < NombreLignes; ++ligne) {
            const auto etat = EtatsEffectifs.find(ligne);
            if (AEtats.Contient(etat != EtatsEffectifs.end() ? etat->second : cEtatDecoche))
                lignes.push_back(ligne);
        }
        return lignes;
    }
    bool RechercheVisible() const override { return Recherche; }
    TypeLignesSelec FiltrerVisibles(const TypeLignesSelec& ALignes) override {
        // Keeps the order of ALignes and drops those missing from Visibles; an empty Visibles
        // therefore drops everything.
        TypeLignesSelec lignes;
        for (const int32_t ligne : ALignes)
            if (Visibles.count(ligne)) lignes.push_back(ligne);
        return lignes;
    }
    void ViderCellulesSelectionnees() override { ++ViderCellules; }
    int32_t GetHauteurLigneDefaut() const override { return HauteurDefaut; }
};

// No frame view is linked in this test, so the answers checked here must not depend on one.
TEST(ContenuSelec, AMinimalProviderShowsEmptyUncheckedEditableLinesAndDeletesNothing) {
    TContenuMinimal contenu;
    int marque = 0;
    TListeSelec* cadre = AdresseCadre(marque);

    EXPECT_FALSE(contenu.GetInterfaceur());
    // Line -1 stands for the general check, so the defaults are checked for it as well as for
    // ordinary lines.
    for (const int32_t ligne : {0, 2, -1}) {
        SCOPED_TRACE(ligne);
        EXPECT_TRUE(contenu.GetTexteCellule(cadre, 0, ligne).empty());
        EXPECT_EQ(cEtatDecoche, contenu.GetEtatCoche(cadre, ligne));
        EXPECT_TRUE(contenu.EstLigneAvecCoche(ligne));
        EXPECT_TRUE(contenu.EstCocheModifiable(ligne));
        EXPECT_FALSE(contenu.EstCocheDiscrete(ligne));
        EXPECT_FALSE(contenu.EstLigneCumul(cadre, ligne));
        EXPECT_FALSE(contenu.EstLectureSeule(cadre, 0, ligne));
        EXPECT_FALSE(contenu.EstLectureSeule(cadre, -1, ligne));
        EXPECT_TRUE(contenu.EstSelectionnable(cadre, ligne, -1));
        EXPECT_EQ(TypeLignesSelec{ligne}, contenu.GetNumerosLies(ligne));
    }
    EXPECT_FALSE(contenu.ConfirmerSuppression(cadre, {0, 1}));
    EXPECT_TRUE(contenu.AutoriserCreation(cadre, TListCoord::Create(0, 1)));
    EXPECT_TRUE(contenu.AccepterDepot(cadre, {0, 1}, {0, 2}, true));
    EXPECT_EQ(-1, contenu.Deplacer(cadre, {0, 1}, {0, 2}));
    EXPECT_EQ(-2, contenu.ChercherLigne(cadre, u"abc"));
    EXPECT_TRUE(contenu.GetTitreGlisser(cadre, {0, 1}).empty());
    EXPECT_TRUE(contenu.AutoriserTri(cadre, 0, TPoint{}));
    EXPECT_TRUE(contenu.AutoriserCoSelection(cadre, 1, 2));
    EXPECT_TRUE(contenu.AutoriserLargeurAuto(0));
    EXPECT_TRUE(contenu.EstLigneRecherchable(cadre, 0));
    EXPECT_TRUE(contenu.SurDessinCoche(cadre, 0, TRect{}, cEtatCoche, nullptr));
    EXPECT_EQ(nullptr, contenu.GetDocumentHtmlCellule(cadre, 0, 0));

    // Passed by reference to both edit calls, then compared with 7 to show that neither wrote to
    // it.
    int32_t ligne = 7;
    EXPECT_FALSE(contenu.Editer(cadre, cEditSelecCellule, 0, ligne));
    EXPECT_FALSE(contenu.SurEditionLigne(cadre, cValidationDebut, ligne));
    EXPECT_EQ(7, ligne) << "an edit the provider does not handle moves no line";
    Exception erreur(u"boom");
    EXPECT_FALSE(contenu.GererExceptionRequete(GenresRequeteSelec::cCreation, erreur));

    // Out values are given even when the answer is no.
    int32_t sortie = 9;
    EXPECT_FALSE(contenu.GetLigneDeNumero(4, sortie));
    EXPECT_EQ(0, sortie);
    // Set back to 9 so that the second 0 cannot be left over from the first call.
    sortie = 9;
    EXPECT_FALSE(contenu.GetNumeroArticle(4, sortie));
    EXPECT_EQ(0, sortie);
    // Starts from a different kind than the one expected, so the check fails if the call writes
    // nothing.
    TypeCellSelectKind genre = ctkCell;
    contenu.GetGenreSelectionCellule(cadre, 0, 1, genre);
    EXPECT_EQ(ctkRow, genre);
    int32_t precedent = 0, suivant = 0;
    contenu.GetVoisins(cadre, 0, precedent, suivant);
    EXPECT_EQ(-1, precedent);
    EXPECT_EQ(1, suivant);

    // The selection hooks change nothing and say so.
    TypeLignesSelec choix{1}, decoches{2};
    EXPECT_FALSE(contenu.CompleterSelection(cadre, true, true, choix, decoches));
    EXPECT_FALSE(contenu.VerifierSelection(cadre, choix, decoches));
    EXPECT_EQ(TypeLignesSelec{1}, choix);
    EXPECT_EQ(TypeLignesSelec{2}, decoches);
    // Starts true and must stay so: the default does not withdraw a permission the caller already
    // gave.
    bool autorise = true;
    contenu.AutoriserSelection(cadre, 0, -1, autorise);
    EXPECT_TRUE(autorise);
}

TEST(ContenuSelec, ValidatableOnlyOnceTheUserChangedSomething) {
    TContenuMinimal contenu;
    const struct {
        TypeLignesSelec Choix, Decoches;
        bool Validable;
    } cas[] = {
        {{}, {}, false},
        {{3}, {}, true},
        {{}, {0}, true},
        {{1, 2}, {4}, true},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Validable, contenu.EstValidableContenu(nullptr, c.Choix, c.Decoches))
            << TexteLignes(c.Choix) << " " << TexteLignes(c.Decoches);
}

TEST(ContenuSelec, ACheckMayChangeWhenTheLineHasOneAndItIsNotLocked) {
    TContenuSelecEssai contenu;
    contenu.SansCoche = {1, 3};
    contenu.CochesVerrouillees = {2, 3};
    const bool attendu[] = {true, false, false, false, true};
    for (int32_t ligne = 0; ligne < 5; ++ligne)
        EXPECT_EQ(attendu[ligne], contenu.EstCocheModifiable(ligne)) << "line " << ligne;
}

TEST(ContenuSelec, HintsAreTheCellsTextsExceptOnTheCheckColumn) {
    TContenuSelecEssai contenu;
    // Keys are (column, line). The entry for column -1 is there on purpose: it shows that the
    // empty hint comes from the column being excluded, not from a missing text.
    contenu.Textes = {{{-1, 2}, u"coche"}, {{0, 2}, u"Dupont"}, {{1, 2}, u"Lyon"}};
    contenu.Titres = {{{0, -2}, u"Nom"}, {{-1, -2}, u"Tout"}};
    const struct {
        int32_t Colonne, Ligne;
        const char16_t* Bulle;
    } cas[] = {
        {-1, 2, u""},  // the check column, though the line has a text there
        {-1, -2, u""}, // nor on the title's general check
        {0, 2, u"Dupont"}, {1, 2, u"Lyon"}, {0, -2, u"Nom"}, // a title row shows its title
        {1, 5, u""},
    };
    for (const auto& c : cas) {
        // Starts true so that the false expected below proves the call writes it, in the cases
        // with an empty hint too.
        bool force = true;
        EXPECT_EQ(String(c.Bulle), contenu.GetHintCellule(nullptr, c.Colonne, c.Ligne, force))
            << c.Colonne << "," << c.Ligne;
        EXPECT_FALSE(force);
    }
    EXPECT_EQ(String(u"Lyon"), contenu.GetTexteRecherche(nullptr, 1, 2));
}

TEST(ContenuSelec, DefaultsThatReadTheFrameAskTheLinkedOne) {
    TContenuMinimal contenu;
    TCadreEssai vue;
    // These values differ from the answers given without a link (0 lines, unchecked) and from the
    // fake's own defaults, so a match can only come from this view.
    vue.NombreLignes = 12;
    vue.EtatGeneral = cEtatMixte;
    vue.HauteurDefaut = 21;
    int marque = 0, autre = 0;
    TListeSelec* cadre = AdresseCadre(marque);
    // Ties the address to the view. Later calls pass the address, and the view is consulted when
    // it is the linked one.
    contenu.LierCadre(cadre, &vue);

    EXPECT_EQ(12, contenu.GetNombreLignes(cadre));
    EXPECT_EQ(cEtatMixte, contenu.GetEtatCocheGenerale(cadre));
    EXPECT_EQ(21, contenu.GetHauteurLigne(cadre, 4));

    // Another frame, or none (a sort at attachment gets none), is not the linked frame.
    for (TListeSelec* etranger : {AdresseCadre(autre), static_cast<TListeSelec*>(nullptr)}) {
        EXPECT_EQ(0, contenu.GetNombreLignes(etranger));
        EXPECT_EQ(cEtatDecoche, contenu.GetEtatCocheGenerale(etranger));
        // The 5 must survive: with a false answer the list is left as the caller gave it, neither
        // emptied nor extended.
        TypeLignesSelec lignes{5};
        EXPECT_FALSE(contenu.GetLignesCocheGenerale(etranger, cEtatDecoche, lignes));
        EXPECT_EQ(TypeLignesSelec{5}, lignes);
        // With a frame that is not linked, these two must do nothing; the empty record checked
        // after the loop shows that no check change reached the view.
        contenu.AppliquerEtatCoche(etranger, EtatsCocheSelec::cCocher, {1, 2});
        contenu.Trier(etranger, 0, -1);
    }
    EXPECT_TRUE(vue.EtatsCoche.empty());

    // Letting go from another frame keeps the link; from the linked one, drops it.
    contenu.DelierCadre(AdresseCadre(autre));
    // The count is still 12, so the link survived being released from the wrong frame; after the
    // right one it falls back to 0.
    EXPECT_EQ(12, contenu.GetNombreLignes(cadre));
    contenu.DelierCadre(cadre);
    EXPECT_EQ(0, contenu.GetNombreLignes(cadre));
}

TEST(ContenuSelec, DoubleClickValidatesExactlyOneChosenLineAndNoneUnchecked) {
    TContenuMinimal contenu;
    TCadreEssai vue;
    int marque = 0;
    TListeSelec* cadre = AdresseCadre(marque);
    contenu.LierCadre(cadre, &vue);
    // Exactly one chosen line and no unchecked line is the one combination accepted. {3} with {1}
    // is refused although a single line is chosen, because a pending uncheck is also a change to
    // validate.
    const struct {
        TypeLignesSelec Selection, Deselection;
        bool Valide;
    } cas[] = {
        {{3}, {}, true}, {{}, {}, false}, {{3, 4}, {}, false}, {{3}, {1}, false}, {{}, {1}, false},
    };
    // The view is linked once and changed between cases, which works because the provider reads
    // the selection again at each question.
    for (const auto& c : cas) {
        vue.Selection = c.Selection;
        vue.Deselection = c.Deselection;
        EXPECT_EQ(c.Valide, contenu.ValidationParDoubleClic(cadre))
            << TexteLignes(c.Selection) << " " << TexteLignes(c.Deselection);
    }
}

TEST(ContenuSelec, DeletionDragAndFoldingFollowTheFramesOptions) {
    TContenuMinimal contenu;
    TCadreEssai vue;
    int marque = 0;
    TListeSelec* cadre = AdresseCadre(marque);
    contenu.LierCadre(cadre, &vue);
    // Each of the three deletion options allows deletion, but just cSelecSupprAvecInfoFantome also
    // allows dragging. The last row holds options unrelated to deletion, among them
    // cSelecDropAvecInfoFantome, and allows neither.
    const struct {
        TypeOptionsListeSelec Options;
        bool Suppression, Glisser;
    } cas[] = {
        {{}, false, false},
        {{cSelecSupprPoubelle}, true, false},
        {{cSelecSupprAvecInfoFantome}, true, true},
        {{cSelecSupprSansInfoFantome}, true, false},
        {{cSelecAvecCheck, cSelecEditableCrayon, cSelecDropAvecInfoFantome}, false, false},
    };
    for (const auto& c : cas) {
        vue.Options = c.Options;
        // Starts with text so that the empty message expected below shows it was cleared, whether
        // deletion is allowed or refused.
        String message = u"reste";
        EXPECT_EQ(c.Suppression, contenu.AutoriserSuppression(cadre, {1}, message));
        EXPECT_TRUE(message.empty());
        EXPECT_EQ(c.Glisser, contenu.AutoriserGlisser(cadre, nullptr, {0, 1}));
    }

    // Folding in cell selection empties the selected cells; unfolding, or rows, keep them.
    const struct {
        TypeOptionsListeSelec Options;
        bool Deployer;
        int Vidages;
    } deploiements[] = {
        {{cSelecSelectionCellule}, false, 1},
        {{cSelecSelectionCellule}, true, 0},
        {{}, false, 0},
    };
    for (const auto& d : deploiements) {
        vue.Options = d.Options;
        // The view is shared by all the cases, so its counter must restart or the first folding
        // would be counted in the next ones.
        vue.ViderCellules = 0;
        contenu.Deployer(cadre, nullptr, d.Deployer);
        EXPECT_EQ(d.Vidages, vue.ViderCellules) << d.Deployer;
    }
}

TEST(ContenuSelec, ApplyingACheckStateSkipsTheLinesThatCannotBeSelected) {
    TContenuSelecEssai contenu;
    contenu.NonSelectionnables = {2, 4};
    // AutoriserSelection has the last word, both ways.
    contenu.AutorisationsSelection = {{3, false}, {4, true}};
    TCadreEssai vue;
    int marque = 0;
    TListeSelec* cadre = AdresseCadre(marque);
    contenu.LierCadre(cadre, &vue);

    contenu.AppliquerEtatCoche(cadre, EtatsCocheSelec::cDecocher, {1, 2, 3, 4});

    using Appel = std::tuple<int32_t, uint8_t, uint8_t, bool>;
    EXPECT_EQ((std::vector<Appel>{{1, 0, 1, true}, {4, 0, 1, true}}), vue.EtatsCoche);
    EXPECT_EQ((std::vector<std::string>{"EstSelectionnable(1,-1)", "AutoriserSelection(1,-1)",
                                        "EstSelectionnable(2,-1)", "AutoriserSelection(2,-1)",
                                        "EstSelectionnable(3,-1)", "AutoriserSelection(3,-1)",
                                        "EstSelectionnable(4,-1)", "AutoriserSelection(4,-1)"}),
              contenu.Appels);
}

// The general check's click on a list of five lines (0 .. 4).
struct TCasCocheGenerale {
    const char* Nom;
    // Passed directly to GetLignesCocheGenerale; the view's own EtatGeneral stays at its default
    // in this test.
    TypeEtatCoche EtatGeneral;
    // Initiaux are the states given by the provider at build, used when nothing is chosen.
    // Effectifs are the current ones, used to decide which locked lines keep their check.
    std::map<int32_t, TypeEtatCoche> Initiaux, Effectifs;
    std::set<int32_t> SansCoche, Verrouillees;
    TypeOptionsListeSelec Options;
    bool Recherche;
    std::set<int32_t> Visibles;
    // The expected return value. When it is false, Lignes holds the {9} put there before the call,
    // meaning the list was not touched.
    bool Agit;
    TypeLignesSelec Lignes;
};

// The state decides the lines. Unchecked gives the lines checked at build, or the whole list when
// there are none. Checked keeps just the locked lines that are checked. Mixed gives the whole
// list, with locked lines kept as they are. Lines without a box stay out of the whole list, and a
// visible search panel then limits the result to the shown lines.
TEST(ContenuSelec, GeneralCheckLines) {
    const TCasCocheGenerale cas[] = {
        {"nothing checked at build nor chosen: the whole list",
         cEtatDecoche,
         {},
         {},
         {},
         {},
         {},
         false,
         {},
         true,
         {0, 1, 2, 3, 4}},
        {"nothing chosen: back to the provider's checks",
         cEtatDecoche,
         {{1, cEtatCoche}, {3, cEtatCoche}, {4, cEtatMixte}},
         {},
         {},
         {},
         {},
         false,
         {},
         true,
         {1, 3}},
        {"nothing chosen, no provider check: lines without a box or locked stay out",
         cEtatDecoche,
         {{2, cEtatMixte}},
         {},
         {1},
         {3},
         {},
         false,
         {},
         true,
         {0, 2, 4}},
        {"all chosen: only the checked locked lines stay",
         cEtatCoche,
         {},
         {{0, cEtatCoche}, {2, cEtatCoche}, {3, cEtatPseudoCoche}, {4, cEtatCoche}},
         {},
         {2, 3},
         {},
         false,
         {},
         true,
         {2, 3}},
        {"all chosen, nothing locked: everything unchecked",
         cEtatCoche,
         {},
         {{0, cEtatCoche}, {1, cEtatCoche}},
         {},
         {},
         {},
         false,
         {},
         true,
         {}},
        {"some chosen: the whole list, locked lines as they are",
         cEtatMixte,
         {},
         {{1, cEtatCoche}},
         {0},
         {1, 2},
         {},
         false,
         {},
         true,
         {1, 3, 4}},
        {"the search panel keeps the shown lines",
         cEtatMixte,
         {},
         {},
         {},
         {},
         {},
         true,
         {0, 3},
         true,
         {0, 3}},
        {"the search panel hidden: no filter",
         cEtatMixte,
         {},
         {},
         {},
         {},
         {},
         false,
         {0},
         true,
         {0, 1, 2, 3, 4}},
        {"without the general check option",
         cEtatMixte,
         {},
         {},
         {},
         {},
         {cSelecSansCocheGenerale},
         false,
         {},
         false,
         {9}},
        {"no general check box", cEtatDecoche, {}, {}, {-1}, {}, {}, false, {}, false, {9}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A new provider and view for each case, so no script or link carries over to the next
        // one.
        TContenuSelecEssai contenu;
        contenu.SansCoche = c.SansCoche;
        contenu.CochesVerrouillees = c.Verrouillees;
        TCadreEssai vue;
        vue.NombreLignes = 5;
        vue.EtatsInitiaux = c.Initiaux;
        vue.EtatsEffectifs = c.Effectifs;
        vue.Options = c.Options;
        vue.Recherche = c.Recherche;
        vue.Visibles = c.Visibles;
        int marque = 0;
        TListeSelec* cadre = AdresseCadre(marque);
        contenu.LierCadre(cadre, &vue);

        TypeLignesSelec lignes{9};
        EXPECT_EQ(c.Agit, contenu.GetLignesCocheGenerale(cadre, c.EtatGeneral, lignes));
        // Compared as text so that a failure prints the lists in the form {1,3}.
        EXPECT_EQ(TexteLignes(c.Lignes), TexteLignes(lignes));
    }
}

TEST(ContenuSelec, TheSimpleProviderAcceptsNeverFillsAndEditsNothing) {
    TContenuSelecSimple contenu;
    TypeLignesSelec choix{1}, decoches{2};
    int32_t nombre = 4;
    // True means that the filling failed, so the count and both sets must come back unchanged.
    EXPECT_TRUE(contenu.Remplir(nullptr, choix, decoches, nombre, false));
    EXPECT_EQ(4, nombre);
    EXPECT_EQ(TypeLignesSelec{1}, choix);
    EXPECT_EQ(TypeLignesSelec{2}, decoches);
    EXPECT_TRUE(contenu.Valider(nullptr, {}, {}));
    EXPECT_TRUE(contenu.Valider(nullptr, {0, 1}, {3}));
    // Naming std::pair on the first element fixes the type of the list; it could not be deduced
    // from the bare braces alone. The three pairs cover an ordinary cell, column -1 and line -1.
    for (const auto& [colonne, ligne] : {std::pair{0, 0}, {-1, 3}, {2, -1}})
        EXPECT_TRUE(contenu.EstLectureSeule(nullptr, colonne, ligne)) << colonne << "," << ligne;
    // The other defaults stand.
    EXPECT_FALSE(contenu.ConfirmerSuppression(nullptr, {0}));
    EXPECT_TRUE(contenu.EstCocheModifiable(0));
}

// Information boxes, kept instead of shown.
class TBoitesEssai : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TBoitesEssai, TObjetInterfacable)
public:
    TBoitesEssai() : TObjetInterfacable(true) {}
    int32_t AfficherMessage(bool, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons, TControl*,
                            bool, bool, TypeMiseEnAttenteMessage,
                            TypeOptionsMessageSimple) override {
        // Keeps the four values the test checks and ignores the other parameters. The fixed answer
        // 1 lets the caller go on without anyone closing a box.
        Boites.push_back({ATexte, ATitre, AGenre, ABoutons});
        return 1;
    }
    int32_t AfficherMessageAvecDelai(const String&, const String&, int32_t, TypeMessageSimple,
                                     TypeBoutonsMessageSimple, bool, TypeMiseEnAttenteMessage,
                                     TypeOptionsMessageSimple) override {
        // A delayed box is not expected, so receiving one marks the running test as failed, but
        // returns normally so that the test can still clean up.
        ADD_FAILURE() << "no delayed box";
        return 0;
    }
    int32_t GetModeGestion() override { return 1; }

    struct TBoite {
        String Texte, Titre;
        TypeMessageSimple Genre;
        TypeBoutonsMessageSimple Boutons;
    };
    std::vector<TBoite> Boites;
};

KT_DEFINIR_CLASSE(TBoitesEssai, TObjetInterfacable, IGestionMessageSimple)

TEST(ContenuSelec, ARefusedDeletionIsToldInAnInformationBox) {
    Ref<IGestionMessageSimple> boites(Creer<TBoitesEssai>());
    // A plain pointer for reading the kept boxes; it stays valid because boites holds the object
    // until the test ends.
    auto* releve = dynamic_cast<TBoitesEssai*>(boites.Get());
    Ref<IPileGestionMessageSimple> pile =
        TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>(true);
    // Remembers which of the two ways was taken, because the cleanup must undo exactly that one:
    // remove a stack added here, or take one entry off a stack that already existed.
    const bool pileAjoutee = !pile;
    if (pileAjoutee) {
        // With no stack registered, one is created around the test's handler and registered, so
        // that the provider's message can find it.
        pile = Ref<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(boites.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
    } else {
        // Put on top of the existing stack, which is left in place for whoever registered it.
        pile->Empiler(boites.Get());
    }

    TContenuMinimal contenu;
    // A null frame is enough, as the message does not depend on the list.
    contenu.SignalerSuppressionImpossible(nullptr, {2});

    if (pileAjoutee)
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    else
        pile->Depiler();
    // Comes after the cleanup because ASSERT_EQ leaves the test function on failure, which would
    // otherwise keep the test's handler registered for later tests. It also protects the access to
    // the first box below.
    ASSERT_EQ(1u, releve->Boites.size());
    const auto& boite = releve->Boites[0];
    EXPECT_EQ(String(u"La sélection ne peut pas être supprimée."), boite.Texte);
    EXPECT_EQ(String(u"Suppression impossible !"), boite.Titre);
    EXPECT_EQ(tmsInformation, boite.Genre);
    EXPECT_FALSE(I_MessageSimple::EstUneQuestion(boite.Genre, boite.Boutons)) << "a Close button";
}

// The scripted provider the frame's tests rely on.
TEST(ContenuSelecEssai, FillsValidatesOrRaisesAsScriptedAndRecordsTheCalls) {
    TContenuSelecEssai contenu;
    int marque = 0;
    TListeSelec* cadre = AdresseCadre(marque);
    contenu.NombreLignes = 4;
    contenu.ChoixRemplir = {2};
    contenu.DecochesRemplir = {3};

    TypeLignesSelec choix{0}, decoches;
    int32_t nombre = 0;
    EXPECT_FALSE(contenu.Remplir(cadre, choix, decoches, nombre, true));
    EXPECT_EQ(4, nombre);
    EXPECT_EQ((TypeLignesSelec{0, 2}), choix) << "added to what the frame gave";
    EXPECT_EQ(TypeLignesSelec{3}, decoches);

    contenu.RemplirEchoue = true;
    // A value different from NombreLignes, so that a failed filling that still wrote the count
    // would show.
    nombre = 9;
    EXPECT_TRUE(contenu.Remplir(cadre, choix, decoches, nombre, false));
    EXPECT_EQ(9, nombre);

    contenu.ValidationAcceptee = false;
    EXPECT_FALSE(contenu.Valider(cadre, {1}, {}));
    // ValidationAcceptee is still false here, so this also shows that the raise wins over the
    // plain refusal.
    contenu.ValidationLeve = String(u"refus du serveur");
    try {
        contenu.Valider(cadre, {1, 2}, {3});
        // Reached just when nothing was raised. It records a failure without throwing, so the
        // handler below does not hide it.
        ADD_FAILURE() << "Valider should raise";
    } catch (const Exception& e) {
        EXPECT_EQ(String(u"refus du serveur"), e.Message);
    }
    // These are the lines of the call that raised, which shows they were kept before the exception
    // left Valider.
    EXPECT_EQ((TypeLignesSelec{1, 2}), contenu.ChoixValides);

    contenu.Trier(nullptr, 1, -1);
    // Earlier calls stored a real address, so null here shows that a sort without a frame replaces
    // it.
    EXPECT_EQ(nullptr, contenu.DernierCadre);
    // Five calls, five entries, including the failed filling and the validation that raised.
    EXPECT_EQ((std::vector<std::string>{"Remplir(True)", "Remplir(False)", "Valider({1},{})",
                                        "Valider({1,2},{3})", "Trier(nil,1,-1)"}),
              contenu.Appels);
    // The filter goes by name but returns the entries with their arguments, in the order they were
    // received.
    EXPECT_EQ((std::vector<std::string>{"Valider({1},{})", "Valider({1,2},{3})"}),
              contenu.AppelsDe({"Valider"}));
}

} // namespace
