// The selection content over a typed display table, on a real selection list offscreen:
// cumul-check states derived from the children and their propagation, the general check, an
// article shown under two groups, a co-selection rule, the choice found again by reference
// after a regrouping, creation through the creation row, cell edits, the typed search on the
// sort column, and a capture of a check list with grouping lines.

#include "lists/selection/KtSelecAff.h"

#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/InfoColonneListeSelec.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A line: a group (children below it) or a member. Ref is the key and the reference, so
// that one member may stand under two groups.
struct TypeLigneSelecAff {
    Integer Tri;
    Cardinal Pere;
    Boolean Deploye;
    Boolean Visible;
    Cardinal Ref;
    String Nom;
    // The member's own check state.
    Integer Etat;
    // 0 a member, 1 a cumul-check group, 2 a group with its own check that propagates it.
    Integer Genre;
};

} // namespace

// The states in failure messages as numbers, not as characters.
static void PrintTo(TypeEtatCoche AEtat, std::ostream* AFlux) {
    *AFlux << int(AEtat);
}

KT_INFOS_RECORD(TypeLigneSelecAff, KT_AUCUN_ATTRIBUT, KT_CHAMP(Tri), KT_CHAMP(Pere),
                KT_CHAMP(Deploye), KT_CHAMP(Visible), KT_CHAMP(Ref), KT_CHAMP(Nom), KT_CHAMP(Etat),
                KT_CHAMP(Genre))

namespace {

using TLigne = TypeLigneSelecAff;
using Lignes = std::vector<int32_t>;

Integer Signe(const String& A, const String& B) {
    return A < B ? -1 : (B < A ? 1 : 0);
}

// Column 0 shows and sorts the name, column 1 the reference. A member named "caché" is not
// shown; the filter refuses the references 50 to 99.
class TTableEssai : public TTableAff<TLigne> {
public:
    TTableEssai()
        : TTableAff<TLigne>(u"Tri", u"Visible", u"Pere", String(), u"Deploye", {u"Ref"},
                            [](const TLigne& L) { return L.Ref < 50 || L.Ref >= 100; }) {}
    String GetTexteCellule(const TLigne& L, Integer AColonne) override {
        if (AColonne == 0) return L.Nom;
        if (AColonne == 1) return IntToStr(Integer(L.Ref));
        return String();
    }
    Integer ComparerColonne(const TLigne& A, const TLigne& B, Integer AColonne) override {
        if (AColonne == 0) return Signe(A.Nom, B.Nom);
        if (AColonne == 1) return A.Ref < B.Ref ? -1 : (B.Ref < A.Ref ? 1 : 0);
        return 0;
    }
    bool EstVisible(const TLigne& L) override { return L.Nom != u"caché"; }
    bool AFils(Cardinal ANumero, const TLigne&) override { return Table().ExisteFils(ANumero); }
    void GetOptionsCumul(Cardinal, const TLigne& L, TypeOptionsAffichageCumul& AOptions) override {
        if (L.Genre == 0) return;
        AOptions.InitCumulLigne(L.Deploye, false, 1, 2);
        AOptions.FEstCheckCumul = L.Genre == 1;
    }
};

// What the tests set and read back of the typed hooks.
class TContenuEssai : public TContenuSelecAff<TLigne> {
public:
    explicit TContenuEssai(TMethodeSaisieCustom<TLigne> ASaisie = nullptr)
        : TContenuSelecAff<TLigne>(new TTableEssai(), std::move(ASaisie)) {}

    Cardinal Ajouter(const String& ANom, Cardinal ARef, Cardinal APere = 0,
                     TypeEtatCoche AEtat = cEtatDecoche, Integer AGenre = 0) {
        TLigne l{};
        l.Nom = ANom;
        l.Ref = ARef;
        l.Pere = APere;
        l.Etat = AEtat;
        l.Genre = AGenre;
        l.Deploye = AGenre != 0;
        l.Visible = true;
        return Xi().AjouterLigne(l);
    }
    void SetRegle(TypeMethodeComparaisonContenuLignes ARegle) {
        FMethodeComparaison = std::move(ARegle);
    }

    TypeEtatCoche GetEtatCocheArticle(TListeSelec*, Cardinal, const TLigne& L) override {
        return TypeEtatCoche(L.Etat);
    }
    void InitialiserNouveau(TLigne& AContenu) override {
        AContenu.Nom = u"Nouveau";
        AContenu.Ref = 40;
    }
    bool EditerCelluleArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t,
                              int32_t& ALigne, TLigne& AContenu) override {
        // What the creation row shows while the edit runs.
        TexteLigneNouveau = GetTexteCellule(AListe, 0, -1);
        Modes.push_back(AMode);
        if (EditionLeve) throw Exception(u"Saisie impossible");
        if (!Saisie) return false;
        AContenu.Nom = *Saisie;
        (void)ALigne;
        return true;
    }
    void ModifierColonne(Cardinal ANumero, const TLigne& AContenu, int32_t AColonne) override {
        ColonnesModifiees.push_back({ANumero, AColonne});
        Xi().ModifierLigne(ANumero, AContenu);
    }
    void DessinerCelluleArticle(TListeSelec*, Cardinal ANumero, const TLigne& AContenu,
                                int32_t AColonne, int32_t ALigne,
                                const TypeOptionsAffichageCellule&, TCanvas*,
                                const TRect&) override {
        Dessins.push_back(std::to_string(ANumero) + ":" + std::to_string(AColonne) + ":" +
                          std::to_string(ALigne) + ":" +
                          std::string(AContenu.Nom.begin(), AContenu.Nom.end()));
    }
    void ContenuRecherche(TLigne& AContenu, TListeSelec*, const String& ATexte,
                          int32_t AColonneTri) override {
        AContenu.Nom = ATexte;
        ColonneRecherche = AColonneTri;
    }

    void SetChoixInitial(const std::vector<Cardinal>& ARefs) { FChoixInitial = ARefs; }
    bool SurClicCelluleArticle(TListeSelec*, Cardinal, TLigne& AContenu, int32_t, int32_t,
                               TShiftState, const TPoint&) override {
        if (!Renommer) return false;
        AContenu.Nom = *Renommer;
        return true;
    }
    void ApresModification(Cardinal ANumero, const TLigne& AContenu) override {
        Modifications.push_back(std::to_string(ANumero) + ":" +
                                std::string(AContenu.Nom.begin(), AContenu.Nom.end()));
    }

    std::optional<String> Saisie;
    // The name a click on a cell gives its record.
    std::optional<String> Renommer;
    std::vector<std::string> Modifications;
    bool EditionLeve = false;
    String TexteLigneNouveau;
    std::vector<TypeModeEditionSelec> Modes;
    std::vector<std::pair<Cardinal, int32_t>> ColonnesModifiees;
    std::vector<std::string> Dessins;
    int32_t ColonneRecherche = -2;
};

TypeOptionsListeSelec Opts(std::initializer_list<TypeOptionListeSelec> AOptions) {
    TypeOptionsListeSelec o;
    for (auto x : AOptions)
        o.Inclure(x);
    return o;
}

constexpr int kDelaiDoubleClic = 400;

class KtSelecAff : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        app_ = Creer<TApplication>(nullptr);
        ressources_ = std::make_unique<essais::TRessourcesAffichageEssai>();
        delaiAvant_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(kDelaiDoubleClic);
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 420, 320);
        app_->DefinirFormePrincipale(fiche_);
    }
    void TearDown() override {
        horloge_.reset();
        app_->DefinirFormePrincipale(nullptr);
        fiche_->Free();
        for (TContenuEssai* c : contenus_)
            c->Free();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(delaiAvant_);
        FreeAndNil(app_);
        ressources_.reset();
        TOptionsXiEssai::TearDown();
    }
    // A content that the fixture frees after the lists.
    TContenuEssai& Contenu(TMethodeSaisieCustom<TLigne> ASaisie = nullptr) {
        contenus_.push_back(new TContenuEssai(std::move(ASaisie)));
        return *contenus_.back();
    }
    // The list over the content, columns "Nom" (0) and "Ref" (1), shown in its form.
    TListeSelec* Monter(TContenuEssai& AContenu, TypeOptionsListeSelec AOptions,
                        int32_t ATitres = 0, const Lignes& AEditables = {},
                        const Lignes& AChaine = {}, int32_t ATri = -1) {
        if (f_) {
            fiche_->Hide();
            f_->Free();
        }
        f_ = Creer<TListeSelec>(fiche_, nullptr);
        f_->SetParent(fiche_);
        f_->SetAlign(alClient);
        f_->SetNombreLignesTitre(ATitres);
        f_->DefinirColonnes({0, 1}, {30, 10}, {}, {u"Nom", u"Ref"});
        f_->DefinirColonnesEditables(AEditables, AChaine);
        if (ATri >= 0) f_->SetColonnesTri(ATri, -1);
        EXPECT_TRUE(f_->AffecterContenu(&AContenu, AOptions));
        fiche_->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        W_ = f_->ListeChoix->Liste()->Widget();
        horloge_.reset();
        horloge_ = std::make_unique<essais::THorlogeEssai>();
        return f_;
    }
    // A click on a line's check box (the title's for line -1), well apart from the last one.
    void CliquerCoche(int32_t ALigne) {
        horloge_->Sauter(1000);
        const TRect r = f_->ListeChoix->Liste()->CellRect(0, f_->GetLigneGrille(ALigne));
        QTest::mouseClick(W_, Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    int32_t Ligne(TContenuEssai& AContenu, Cardinal ANumero) {
        return AContenu.TableAff().GetLigneDeNumero(ANumero);
    }
    TypeEtatCoche Etat(TContenuEssai& AContenu, Cardinal ANumero) {
        return AContenu.GetEtatEffectif(f_, ANumero);
    }

    TApplication* app_ = nullptr;
    std::unique_ptr<essais::TRessourcesAffichageEssai> ressources_;
    int delaiAvant_ = 0;
    TForm* fiche_ = nullptr;
    std::vector<TContenuEssai*> contenus_;
    TListeSelec* f_ = nullptr;
    QWidget* W_ = nullptr;
    std::unique_ptr<essais::THorlogeEssai> horloge_;
};

// A cumul-check line shows the state derived from its children's: a child refused by the
// filter counts only when it is checked, a child that is not shown not at all. The general
// check follows.
TEST_F(KtSelecAff, EtatDeriveDUneLigneCumulCoche) {
    struct TEnfant {
        const char16_t* Nom;
        Cardinal Ref;
        TypeEtatCoche Etat;
    };
    struct TCas {
        const char* Nom;
        std::vector<TEnfant> Enfants;
        TypeEtatCoche Groupe, Generale;
    };
    const TCas cas[] = {
        {"un coché, un décoché",
         {{u"Alice", 1, cEtatCoche}, {u"Bruno", 2, cEtatDecoche}},
         cEtatPseudoMixte,
         cEtatMixte},
        {"tous cochés",
         {{u"Alice", 1, cEtatCoche}, {u"Bruno", 2, cEtatCoche}},
         cEtatPseudoCoche,
         cEtatCoche},
        {"aucun coché",
         {{u"Alice", 1, cEtatDecoche}, {u"Bruno", 2, cEtatDecoche}},
         cEtatDecoche,
         cEtatDecoche},
        {"un mixte",
         {{u"Alice", 1, cEtatMixte}, {u"Bruno", 2, cEtatDecoche}},
         cEtatPseudoMixte,
         cEtatMixte},
        {"le décoché refusé par le filtre ne compte pas",
         {{u"Alice", 1, cEtatCoche}, {u"Bruno", 60, cEtatDecoche}},
         cEtatPseudoCoche,
         cEtatCoche},
        {"le coché refusé par le filtre compte",
         {{u"Alice", 60, cEtatCoche}, {u"Bruno", 2, cEtatDecoche}},
         cEtatPseudoMixte,
         cEtatMixte},
        {"le décoché caché ne compte pas",
         {{u"Alice", 1, cEtatCoche}, {u"caché", 2, cEtatDecoche}},
         cEtatPseudoCoche,
         cEtatCoche},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TContenuEssai& contenu = Contenu();
        const Cardinal groupe = contenu.Ajouter(u"Groupe", 100, 0, cEtatDecoche, 1);
        for (const TEnfant& e : c.Enfants)
            contenu.Ajouter(e.Nom, e.Ref, groupe, e.Etat);
        TListeSelec* f = Monter(contenu, Opts({cSelecAvecCheck}));
        EXPECT_EQ(c.Groupe, f->GetEtatCocheEffectif(Ligne(contenu, groupe)));
        EXPECT_EQ(c.Generale, contenu.GetEtatCocheGenerale(f));
    }
}

// Clicks on a propagating cumul-check line and on the general check: checked from a mixed
// state, un-checked from a checked one, back to the children's own states from an
// un-checked line whose own derived state was mixed; the list's choice follows.
TEST_F(KtSelecAff, ClicsSurUneLigneCumulCocheEtSurLaCocheGenerale) {
    TContenuEssai& contenu = Contenu();
    const Cardinal groupe = contenu.Ajouter(u"Groupe", 100, 0, cEtatDecoche, 1);
    const Cardinal a = contenu.Ajouter(u"Alice", 1, groupe, cEtatCoche);
    const Cardinal b = contenu.Ajouter(u"Bruno", 2, groupe, cEtatDecoche);
    TListeSelec* f = Monter(contenu, Opts({cSelecAvecCheck}), 1);
    const int32_t la = Ligne(contenu, a), lb = Ligne(contenu, b);
    struct TEtape {
        const char* Nom;
        bool Generale; // the title's check, else the group's
        TypeEtatCoche A, B, Groupe;
        Lignes Choisies;
    };
    const TEtape etapes[] = {
        {"groupe mixte: coche tout", false, cEtatCoche, cEtatCoche, cEtatPseudoCoche, {la, lb}},
        {"groupe coché: décoche tout", false, cEtatDecoche, cEtatDecoche, cEtatDecoche, {}},
        {"groupe décoché, mixte au départ: retour à l'état initial",
         false,
         cEtatCoche,
         cEtatDecoche,
         cEtatPseudoMixte,
         {la}},
        {"coche générale mixte: coche tout",
         true,
         cEtatCoche,
         cEtatCoche,
         cEtatPseudoCoche,
         {la, lb}},
        {"coche générale cochée: décoche tout", true, cEtatDecoche, cEtatDecoche, cEtatDecoche, {}},
    };
    ASSERT_EQ(cEtatPseudoMixte, f->GetEtatCocheEffectif(Ligne(contenu, groupe)));
    for (const TEtape& e : etapes) {
        SCOPED_TRACE(e.Nom);
        CliquerCoche(e.Generale ? -1 : Ligne(contenu, groupe));
        EXPECT_EQ(e.A, Etat(contenu, a));
        EXPECT_EQ(e.B, Etat(contenu, b));
        EXPECT_EQ(e.Groupe, f->GetEtatCocheEffectif(Ligne(contenu, groupe)));
        EXPECT_EQ(e.Choisies, f->GetNumerosSelectionnes());
    }
}

// A group line with its own check that propagates it: checked with its children by a click;
// the general check's "un-check all" un-checks it too, not only its children, already in the
// content's own answer before the list toggles its lines.
TEST_F(KtSelecAff, LignePropagatriceDecocheeParLaCocheGenerale) {
    for (const bool parLeTitre : {true, false}) {
        SCOPED_TRACE(parLeTitre);
        TContenuEssai& contenu = Contenu();
        const Cardinal groupe = contenu.Ajouter(u"Groupe", 100, 0, cEtatDecoche, 2);
        const Cardinal a = contenu.Ajouter(u"Alice", 1, groupe);
        const Cardinal b = contenu.Ajouter(u"Bruno", 2, groupe);
        TListeSelec* f = Monter(contenu, Opts({cSelecAvecCheck}), 1);
        const int32_t lg = Ligne(contenu, groupe);
        CliquerCoche(lg);
        for (Cardinal n : {groupe, a, b})
            EXPECT_EQ(cEtatCoche, Etat(contenu, n)) << n;
        ASSERT_EQ(cEtatCoche, contenu.GetEtatCocheGenerale(f));
        if (parLeTitre) {
            CliquerCoche(-1);
            EXPECT_TRUE(f->GetNumerosSelectionnes().empty());
            EXPECT_EQ(cEtatDecoche, f->GetEtatCocheEffectif(lg));
            CliquerCoche(-1);
            for (Cardinal n : {groupe, a, b})
                EXPECT_EQ(cEtatCoche, Etat(contenu, n)) << "checked again: " << n;
            CliquerCoche(-1);
        } else {
            Lignes lignes = f->GetNumerosSelectionnes();
            EXPECT_TRUE(contenu.GetLignesCocheGenerale(f, cEtatCoche, lignes));
            EXPECT_TRUE(lignes.empty());
        }
        for (Cardinal n : {groupe, a, b})
            EXPECT_EQ(cEtatDecoche, Etat(contenu, n)) << n;
        EXPECT_EQ(0, contenu.Choisis().Nombre());
    }
}

// The labels: the number of counted groups (the references of the shown lines that are not
// grouping lines) and of the distinct references checked; a caption procedure that shows
// another text than the count, or none, stops the counting for good.
TEST_F(KtSelecAff, LibellesEtComptageDesGroupes) {
    struct TCas {
        const char* Nom;
        bool Appel;
        bool MemeTexte;
        bool Compte;
    };
    const TCas cas[] = {
        {"sans appel", false, false, true},
        {"le même texte", true, true, true},
        {"un autre texte", true, false, false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TContenuEssai& contenu = Contenu();
        const Cardinal g1 = contenu.Ajouter(u"Premier", 100, 0, cEtatDecoche, 1);
        contenu.Ajouter(u"Alice", 1, g1, cEtatCoche);
        contenu.Ajouter(u"Bruno", 2, g1);
        contenu.Ajouter(u"caché", 3, g1, cEtatCoche);
        const Cardinal g2 = contenu.Ajouter(u"Second", 200, 0, cEtatDecoche, 1);
        contenu.Ajouter(u"Alice", 1, g2, cEtatCoche);
        const Cardinal chloe = contenu.Ajouter(u"Chloé", 4, g2);
        TListeSelec* f = Monter(contenu, Opts({cSelecAvecCheck}));
        EXPECT_EQ(u"3", contenu.FTexteLibelleExtraction());
        // Alice counts once under both groups; the hidden member is checked too.
        EXPECT_EQ(u"2", contenu.FTexteLibelleSelection());
        const String texte = c.MemeTexte ? u"3" : u"autre";
        if (c.Appel) contenu.FProcLibelle(f, [texte] { return texte; });
        f->Actualiser(true);
        EXPECT_EQ(c.Compte, contenu.CompterGroupes());
        EXPECT_EQ(c.Compte ? u"3" : u"0", contenu.FTexteLibelleExtraction());
        CliquerCoche(Ligne(contenu, chloe));
        EXPECT_EQ(u"3", contenu.FTexteLibelleSelection());
    }
    TContenuEssai& sans = Contenu();
    sans.FProcLibelle(nullptr, nullptr);
    EXPECT_FALSE(sans.CompterGroupes()) << "no caption function given";
}

// The initial choice that a subclass sets is chosen at the first fill (and marked initially in
// a check list); validation by double click wants one chosen reference and none un-checked;
// a list is validable once something is chosen or checked.
TEST_F(KtSelecAff, ChoixInitialEtValidation) {
    for (const bool avecCheck : {false, true}) {
        SCOPED_TRACE(avecCheck);
        TContenuEssai& contenu = Contenu();
        contenu.Ajouter(u"Alice", 1);
        const Cardinal b = contenu.Ajouter(u"Bruno", 2);
        const Cardinal c = contenu.Ajouter(u"Chloé", 3);
        contenu.SetChoixInitial({2});
        TListeSelec* f =
            Monter(contenu, avecCheck ? Opts({cSelecAvecCheck}) : Opts({cSelecAvecMultiSelection}));
        EXPECT_EQ(Lignes{Ligne(contenu, b)}, f->GetNumerosSelectionnes());
        EXPECT_EQ(cEtatCoche, Etat(contenu, b));
        EXPECT_EQ(avecCheck ? 1 : 0, contenu.MarquesInitiaux().Nombre());
        EXPECT_TRUE(contenu.ValidationParDoubleClic(f));
        EXPECT_TRUE(contenu.EstValidableContenu(f, {}, {}));
        if (avecCheck)
            CliquerCoche(Ligne(contenu, c));
        else
            f->SetNumerosSelectionnes({Ligne(contenu, b), Ligne(contenu, c)});
        EXPECT_FALSE(contenu.ValidationParDoubleClic(f)) << "two references chosen";
        // Without initial choice, validable once the user chose or checked a line.
        TContenuEssai& sans = Contenu();
        const Cardinal a = sans.Ajouter(u"Alice", 1);
        f = Monter(sans, avecCheck ? Opts({cSelecAvecCheck}) : Opts({cSelecAvecMultiSelection}));
        EXPECT_FALSE(sans.EstValidableContenu(f, {}, {}));
        if (avecCheck)
            CliquerCoche(Ligne(sans, a));
        else
            f->SetNumerosSelectionnes({Ligne(sans, a)});
        EXPECT_TRUE(sans.EstValidableContenu(f, {}, {}));
    }
}

// Collapsing a group of a plain list: its hidden members leave the choice, and the chosen
// lines below it are chosen on their new lines.
TEST_F(KtSelecAff, ReplierUnGroupe) {
    TContenuEssai& contenu = Contenu();
    const Cardinal g1 = contenu.Ajouter(u"Premier", 100, 0, cEtatDecoche, 1);
    const Cardinal a = contenu.Ajouter(u"Alice", 1, g1);
    contenu.Ajouter(u"Bruno", 2, g1);
    const Cardinal g2 = contenu.Ajouter(u"Second", 200, 0, cEtatDecoche, 1);
    const Cardinal c = contenu.Ajouter(u"Chloé", 3, g2);
    TListeSelec* f = Monter(contenu, Opts({cSelecAvecMultiSelection}));
    f->SetNumerosSelectionnes({Ligne(contenu, a), Ligne(contenu, c)});
    ASSERT_EQ(2, contenu.Choisis().Nombre());
    const int32_t avant = Ligne(contenu, c);
    std::vector<Cardinal> numeros;
    contenu.Xi().Deployer(g1, false, nullptr, numeros);
    f->ListeChoixSurDeploiement(nullptr, false);
    ASSERT_LT(Ligne(contenu, c), avant);
    EXPECT_EQ(1, contenu.Choisis().Nombre());
    EXPECT_TRUE(contenu.Choisis().Contient(c));
    EXPECT_EQ(Lignes{Ligne(contenu, c)}, f->GetNumerosSelectionnes());
}

// A line edit: the line shows its edit content while the edit runs, the record is replaced
// at its end; a click on a cell whose hook changes the record writes it back.
TEST_F(KtSelecAff, EditionDUneLigneEtClicSurUneCellule) {
    TContenuEssai& contenu = Contenu();
    contenu.Ajouter(u"Alice", 1);
    const Cardinal b = contenu.Ajouter(u"Bruno", 2);
    TListeSelec* f = Monter(contenu, Opts({cSelecEditableCrayon}), 0, {0});
    int32_t ligne = Ligne(contenu, b);
    ASSERT_TRUE(contenu.SurEditionLigne(f, cValidationDebut, ligne));
    contenu.Editeur().FContenuEdition.Nom = u"Benoît";
    EXPECT_EQ(u"Benoît", contenu.GetTexteCellule(f, 0, ligne)) << "the edit content shows";
    EXPECT_EQ(u"Bruno", contenu.Xi().GetLigne(b).Nom);
    EXPECT_TRUE(contenu.SurEditionLigne(f, cValidationOk, ligne));
    EXPECT_EQ(u"Benoît", contenu.Xi().GetLigne(b).Nom);
    EXPECT_EQ(0u, contenu.Editeur().FNumeroArticleEnEdition);
    ASSERT_EQ(1u, contenu.Modifications.size());
    EXPECT_EQ(0u, contenu.Modifications[0].rfind(std::to_string(b) + ":Beno", 0));
    contenu.Modifications.clear();
    ligne = Ligne(contenu, b);
    ASSERT_TRUE(contenu.SurEditionLigne(f, cValidationDebut, ligne));
    EXPECT_FALSE(contenu.SurEditionLigne(f, cValidationAbort, ligne));
    EXPECT_EQ(u"Benoît", contenu.GetTexteCellule(f, 0, ligne)) << "the record again";
    EXPECT_TRUE(contenu.Modifications.empty());
    contenu.Renommer = u"Bernard";
    contenu.SurClicCellule(f, ligne, 0, TShiftState{}, TPoint{});
    EXPECT_EQ(u"Bernard", contenu.Xi().GetLigne(b).Nom);
    EXPECT_EQ(1u, contenu.Modifications.size());
}

// An article shown under two groups (the same key fields): choosing or checking one line
// takes both, in a check list and in a multiple selection.
TEST_F(KtSelecAff, ArticleSousDeuxGroupes) {
    for (const bool avecCheck : {true, false}) {
        SCOPED_TRACE(avecCheck);
        TContenuEssai& contenu = Contenu();
        const Cardinal g1 = contenu.Ajouter(u"Premier", 100, 0, cEtatDecoche, 1);
        const Cardinal a1 = contenu.Ajouter(u"Alice", 1, g1);
        contenu.Ajouter(u"Bruno", 2, g1);
        const Cardinal g2 = contenu.Ajouter(u"Second", 200, 0, cEtatDecoche, 1);
        const Cardinal a2 = contenu.Ajouter(u"Alice", 1, g2);
        TListeSelec* f =
            Monter(contenu, avecCheck ? Opts({cSelecAvecCheck}) : Opts({cSelecAvecMultiSelection}));
        const int32_t l1 = Ligne(contenu, a1), l2 = Ligne(contenu, a2);
        EXPECT_EQ((Lignes{l1, l2}), contenu.GetNumerosLies(l1));
        if (avecCheck)
            CliquerCoche(l1);
        else
            f->SetNumerosSelectionnes({l1});
        EXPECT_EQ((Lignes{std::min(l1, l2), std::max(l1, l2)}), f->GetNumerosSelectionnes());
        EXPECT_EQ(2, contenu.Choisis().Nombre());
        EXPECT_EQ(std::vector<Cardinal>{1}, contenu.RefsChoisies());
        if (avecCheck) {
            EXPECT_EQ(cEtatPseudoMixte, f->GetEtatCocheEffectif(Ligne(contenu, g1)));
            EXPECT_EQ(cEtatPseudoCoche, f->GetEtatCocheEffectif(Ligne(contenu, g2)));
        }
    }
}

// In a multiple selection, taking one line of an article shown twice out of the choice (a
// Ctrl click on it) takes out both, in the list as in the content.
TEST_F(KtSelecAff, ArticleSousDeuxGroupesRetireDuChoix) {
    TContenuEssai& contenu = Contenu();
    const Cardinal g1 = contenu.Ajouter(u"Premier", 100, 0, cEtatDecoche, 1);
    const Cardinal a1 = contenu.Ajouter(u"Alice", 1, g1);
    const Cardinal b = contenu.Ajouter(u"Bruno", 2, g1);
    const Cardinal g2 = contenu.Ajouter(u"Second", 200, 0, cEtatDecoche, 1);
    const Cardinal a2 = contenu.Ajouter(u"Alice", 1, g2);
    TListeSelec* f = Monter(contenu, Opts({cSelecAvecMultiSelection}));
    f->SetNumerosSelectionnes({Ligne(contenu, a1), Ligne(contenu, b)});
    ASSERT_EQ(3, contenu.Choisis().Nombre());
    horloge_->Sauter(1000);
    const TRect r = f->ListeChoix->Liste()->CellRect(0, f->GetLigneGrille(Ligne(contenu, a2)));
    QTest::mouseClick(W_, Qt::LeftButton, Qt::ControlModifier,
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    EXPECT_EQ(Lignes{Ligne(contenu, b)}, f->GetNumerosSelectionnes());
    EXPECT_EQ(1, contenu.Choisis().Nombre());
    EXPECT_EQ(std::vector<Cardinal>{2}, contenu.RefsChoisies());
}

// A co-selection rule that refuses two lines: checking the second un-checks the first, by a
// click and through the content's own application of a state; a third line goes with both.
TEST_F(KtSelecAff, RegleDeCoSelection) {
    for (const bool parClic : {true, false}) {
        SCOPED_TRACE(parClic);
        TContenuEssai& contenu = Contenu();
        const Cardinal x = contenu.Ajouter(u"Xavier", 1);
        const Cardinal y = contenu.Ajouter(u"Yves", 3);
        const Cardinal z = contenu.Ajouter(u"Zoé", 2);
        contenu.SetRegle([](const TLigne& A, const TLigne& B) { return A.Ref + B.Ref != 4; });
        TListeSelec* f = Monter(contenu, Opts({cSelecAvecCheck}));
        const auto cocher = [&](Cardinal ANumero) {
            if (parClic)
                CliquerCoche(Ligne(contenu, ANumero));
            else
                contenu.AppliquerEtatArticle(f, ANumero, EtatsCocheSelec::cCocher);
        };
        cocher(x);
        cocher(y);
        EXPECT_EQ(cEtatDecoche, Etat(contenu, x));
        EXPECT_EQ(cEtatCoche, Etat(contenu, y));
        EXPECT_EQ(Lignes{Ligne(contenu, y)}, f->GetNumerosSelectionnes());
        cocher(z);
        EXPECT_EQ(cEtatCoche, Etat(contenu, y));
        EXPECT_EQ(cEtatCoche, Etat(contenu, z));
        EXPECT_EQ(2, contenu.Choisis().Nombre());
    }
}

// A regrouping rebuilds the table: the lines chosen before are chosen again, found by their
// references on their new lines, and no other line is.
TEST_F(KtSelecAff, ChoixRetrouveApresRegroupement) {
    for (const bool avecCheck : {false, true}) {
        SCOPED_TRACE(avecCheck);
        TContenuEssai& contenu = Contenu();
        contenu.Ajouter(u"Alice", 1);
        const Cardinal b = contenu.Ajouter(u"Bruno", 2);
        contenu.Ajouter(u"Chloé", 3);
        TListeSelec* f =
            Monter(contenu, avecCheck ? Opts({cSelecAvecCheck}) : Opts({cSelecAvecMultiSelection}));
        if (avecCheck)
            CliquerCoche(Ligne(contenu, b));
        else
            f->SetNumerosSelectionnes({Ligne(contenu, b)});
        ASSERT_EQ(Lignes{Ligne(contenu, b)}, f->GetNumerosSelectionnes());
        Cardinal nouveauB = 0;
        f->DefinirRegroupements({u"Aucun", u"Par groupe"}, 0, [&](TListeSelec* AListe, int32_t) {
            contenu.Xi().Vider();
            const Cardinal g = contenu.Ajouter(u"Groupe", 100, 0, cEtatDecoche, 1);
            contenu.Ajouter(u"Chloé", 3, g);
            contenu.Ajouter(u"Alice", 1, g);
            nouveauB = contenu.Ajouter(u"Bruno", 2, g);
            AListe->Actualiser(true);
        });
        f->ComboBoxTri->SetItemIndex(1);
        f->ComboBoxTriChange(nullptr);
        ASSERT_NE(0u, nouveauB);
        EXPECT_EQ(1, contenu.Choisis().Nombre());
        EXPECT_TRUE(contenu.Choisis().Contient(nouveauB));
        EXPECT_EQ(Lignes{Ligne(contenu, nouveauB)}, f->GetNumerosSelectionnes());
        EXPECT_EQ(std::vector<Cardinal>{2}, contenu.RefsChoisies());
    }
}

// Creation through the creation row: the row shows the record being created while the
// creation runs and nothing otherwise; the created line is the chosen one unless the list
// iterates creations; a custom input creates several records at once and chooses none.
TEST_F(KtSelecAff, CreationParLaLigneNouvelle) {
    struct TCas {
        const char* Nom;
        bool Iterer;
        bool SaisieCustom;
        std::vector<String> Crees;
        bool Choisie;
    };
    const TCas cas[] = {
        {"créée, choisie", false, false, {u"Zoé"}, true},
        {"itérer la création", true, false, {u"Zoé"}, false},
        {"saisie personnalisée", false, true, {u"Un", u"Deux"}, false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TMethodeSaisieCustom<TLigne> saisie;
        if (c.SaisieCustom)
            saisie = [](TListeSelec*, const TRect&, std::vector<TLigne>& AContenus) {
                for (const char16_t* nom : {u"Un", u"Deux"}) {
                    TLigne l{};
                    l.Nom = nom;
                    l.Ref = nom[0] == u'U' ? 11 : 12;
                    AContenus.push_back(l);
                }
            };
        TContenuEssai& contenu = Contenu(saisie);
        contenu.Ajouter(u"Alice", 1);
        contenu.Saisie = u"Zoé";
        TypeOptionsListeSelec options = Opts({cSelecAvecLigneNouveau});
        if (c.Iterer) options.Inclure(cSelecItererCreation);
        TListeSelec* f = Monter(contenu, options, 0, {0}, {0});
        EXPECT_TRUE(contenu.GetTexteCellule(f, 0, -1).empty()) << "no creation yet";
        TypeOptionsAffichageCellule o{};
        contenu.Dessins.clear();
        contenu.ApresDessinCellule(f, 0, -1, o, nullptr, TRect{});
        EXPECT_TRUE(contenu.Dessins.empty()) << "the creation row draws nothing at rest";
        f->CreerNouvelleLigne(0, TRect{}, true);
        std::vector<String> noms;
        TLigne l{};
        for (Cardinal n : contenu.Xi().GetNumerosArticles())
            if (contenu.Xi().LireLigne(n, l) && l.Nom != u"Alice") noms.push_back(l.Nom);
        std::sort(noms.begin(), noms.end());
        std::vector<String> attendus = c.Crees;
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(attendus, noms);
        if (!c.SaisieCustom) {
            EXPECT_EQ(u"Nouveau", contenu.TexteLigneNouveau) << "the template while creating";
            EXPECT_EQ(std::vector<TypeModeEditionSelec>{cEditSelecNouveau}, contenu.Modes);
        }
        EXPECT_EQ(0u, contenu.Editeur().FNumeroArticleEnEdition);
        EXPECT_TRUE(contenu.GetTexteCellule(f, 0, -1).empty()) << "no creation any more";
        contenu.Dessins.clear();
        contenu.ApresDessinCellule(f, 0, -1, o, nullptr, TRect{});
        EXPECT_TRUE(contenu.Dessins.empty());
        EXPECT_EQ(3, f->NombreLignes() + (c.SaisieCustom ? 0 : 1));
        const Lignes choisies = f->GetNumerosSelectionnes();
        if (c.Choisie) {
            ASSERT_EQ(1u, choisies.size());
            EXPECT_EQ(u"Zoé", contenu.GetTexteCellule(f, 0, choisies[0]));
        } else {
            EXPECT_TRUE(choisies.empty());
        }
    }
}

// While a creation runs the creation row draws the record being created through the typed
// drawing hook, with article number 0.
TEST_F(KtSelecAff, LigneNouvelleDessineLaCreationEnCours) {
    TContenuEssai& contenu = Contenu();
    TListeSelec* f = Monter(contenu, Opts({cSelecAvecLigneNouveau}), 0, {0}, {0});
    contenu.SurFinRequete(f, cValidationDebut);
    TypeOptionsAffichageCellule o{};
    contenu.Dessins.clear();
    contenu.ApresDessinCellule(f, 1, -1, o, nullptr, TRect{});
    EXPECT_EQ(std::vector<std::string>{"0:1:-1:Nouveau"}, contenu.Dessins);
    EXPECT_EQ(u"40", contenu.GetTexteCellule(f, 1, -1));
    contenu.SurFinRequete(f, cValidationAbort);
    EXPECT_TRUE(contenu.GetTexteCellule(f, 1, -1).empty());
    EXPECT_EQ(0, contenu.Xi().GetNombreLignes()) << "an abandoned creation creates nothing";
}

// A cell edit is stored through ModifierColonne and makes the edited line the chosen one; a
// refused edit changes nothing; an edit that raises resumes the re-sorting before the list
// hands the exception on.
TEST_F(KtSelecAff, EditionDUneCellule) {
    struct TCas {
        const char* Nom;
        std::optional<String> Saisie;
        bool Leve;
        String Attendu;
        bool Editee;
    };
    const TCas cas[] = {
        {"acceptée", u"Benoît", false, u"Benoît", true},
        {"refusée", std::nullopt, false, u"Bruno", false},
        {"levée", u"Benoît", true, u"Bruno", false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TContenuEssai& contenu = Contenu();
        contenu.Ajouter(u"Alice", 1);
        const Cardinal b = contenu.Ajouter(u"Bruno", 2);
        contenu.Saisie = c.Saisie;
        contenu.EditionLeve = c.Leve;
        TListeSelec* f = Monter(contenu, Opts({cSelecEditableDoubleClic}), 0, {0});
        int32_t ligne = Ligne(contenu, b);
        if (c.Leve) {
            EXPECT_THROW(f->EditerCellule(ligne, 0, TRect{}, true), Exception);
        } else {
            EXPECT_EQ(c.Editee, f->EditerCellule(ligne, 0, TRect{}, true));
        }
        EXPECT_FALSE(contenu.TableAff().TriSuspendu()) << "re-sorting resumed";
        EXPECT_EQ(c.Attendu, contenu.Xi().GetLigne(b).Nom);
        using Modifs = std::vector<std::pair<Cardinal, int32_t>>;
        EXPECT_EQ((c.Editee ? Modifs{{b, 0}} : Modifs{}), contenu.ColonnesModifiees);
        EXPECT_EQ(c.Editee ? Lignes{Ligne(contenu, b)} : Lignes{}, f->GetNumerosSelectionnes());
    }
}

// The typed search with cSelecParseurSurColonneDeTri: the record made of the typed text on
// the first sort column, then the first line that compares equal or greater, else the last
// line; without the option the frame searches itself.
TEST_F(KtSelecAff, ChercherLigneSurLaColonneDeTri) {
    TContenuEssai& contenu = Contenu();
    for (const char16_t* nom : {u"Denis", u"Bruno", u"Alice", u"Chloé"})
        contenu.Ajouter(nom, Cardinal(nom[0]) - Cardinal(u'A') + 1);
    TListeSelec* f = Monter(contenu, Opts({cSelecParseurSurColonneDeTri}), 0, {}, {}, 0);
    ASSERT_EQ(u"Alice", contenu.GetTexteCellule(f, 0, 0));
    ASSERT_EQ(u"Denis", contenu.GetTexteCellule(f, 0, 3));
    struct TCas {
        const char16_t* Texte;
        int32_t Ligne;
    };
    for (const TCas& c : {TCas{u"", 0}, TCas{u"Alice", 0}, TCas{u"B", 1}, TCas{u"Bz", 2},
                          TCas{u"Ch", 2}, TCas{u"Cz", 3}, TCas{u"D", 3}, TCas{u"Zoé", 3}}) {
        SCOPED_TRACE(std::string(c.Texte, c.Texte + std::char_traits<char16_t>::length(c.Texte)));
        EXPECT_EQ(c.Ligne, contenu.ChercherLigne(f, c.Texte));
    }
    EXPECT_EQ(0, contenu.ColonneRecherche);
    Monter(contenu, Opts({}), 0, {}, {}, 0);
    EXPECT_EQ(-2, contenu.ChercherLigne(f_, u"B"));
}

// A check list with grouping lines: a group with one checked and one un-checked member shows
// the mixed box, a group whose members are all checked the checked box; captured.
TEST_F(KtSelecAff, CaptureDUneListeACochesGroupee) {
    TContenuEssai& contenu = Contenu();
    const Cardinal g1 = contenu.Ajouter(u"Serveurs de publication", 100, 0, cEtatDecoche, 1);
    contenu.Ajouter(u"Site élèves", 1, g1, cEtatCoche);
    contenu.Ajouter(u"Site familles", 2, g1);
    const Cardinal g2 = contenu.Ajouter(u"Établissements", 200, 0, cEtatDecoche, 1);
    contenu.Ajouter(u"Lycée Jean Moulin", 3, g2, cEtatCoche);
    contenu.Ajouter(u"Collège Victor Hugo", 4, g2, cEtatCoche);
    TListeSelec* f = Monter(contenu, Opts({cSelecAvecCheck}), 1, {}, {}, 0);
    ASSERT_EQ(cEtatPseudoMixte, f->GetEtatCocheEffectif(Ligne(contenu, g1)));
    ASSERT_EQ(cEtatPseudoCoche, f->GetEtatCocheEffectif(Ligne(contenu, g2)));
    essais::CapturerEcran("groupes");
    TKorvaListe* grille = f->ListeChoix->Liste();
    const QImage image = grille->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The colours of a line's check cell.
    const auto couleurs = [&](int32_t ALigne) {
        std::map<QRgb, int> r;
        const TRect c = grille->CellRect(0, f->GetLigneGrille(ALigne));
        for (int y = c.Top; y < c.Bottom; ++y)
            for (int x = c.Left; x < c.Right; ++x)
                ++r[image.pixel(x, y)];
        return r;
    };
    EXPECT_NE(couleurs(Ligne(contenu, g1)), couleurs(Ligne(contenu, g2)))
        << "mixed and checked groups show different boxes";
}

} // namespace
