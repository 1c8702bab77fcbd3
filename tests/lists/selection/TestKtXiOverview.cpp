// The window over a list's Xi table: where it opens, the warning of a list without display
// index, the operator filters (by kind, accumulating, numbers that do not read), the column
// menu, grouping, the first size of a large table, the line of a list's article, the search
// back in the calling list, and the table-viewer factory opening it from a list's button.

#include "lists/selection/KtXiOverview.h"
#include "lists/selection/VisualisateurTableAffXi.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtSmartSearch.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/I_InstanciateursServicesListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/statistics/StatistiquesListe.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Polices.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <stdexcept>
#include <vector>

namespace {

// The calling list's article. Its field names are the keys the tests pass to ColonneDuChamp, and
// ChampTri is the one named to DeclarerChampTri as the display index.
struct TypeArticleSource {
    Integer Code;
    Double Prix;
    String Nom;
    Integer ChampTri;
};

// Used just for the large table of the size test: three String fields, so that long texts can push
// the window past its greatest width.
struct TypeArticleLarge {
    Integer Code;
    String A;
    String B;
    String C;
    Integer ChampTri;
};

} // namespace

// The order of the fields here sets the column indexes. The window puts its number column first,
// so Code is cell 1, Prix 2 and Nom 3, as in the enum below. Inserting a field before Nom means
// changing that enum and the column count of 5 the first test expects.
KT_INFOS_RECORD(TypeArticleSource, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Prix), KT_CHAMP(Nom),
                KT_CHAMP(ChampTri))
KT_INFOS_RECORD(TypeArticleLarge, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(A), KT_CHAMP(B),
                KT_CHAMP(C), KT_CHAMP(ChampTri))

namespace {

using TTableSource = TXiTableAffListe<TypeArticleSource>;
using TTableLarge = TXiTableAffListe<TypeArticleLarge>;

// The calling list grouped: code 2 heads a group (level 1 of 2), code 3 is on the last
// level, the others have no grouping.
class TTableSourceGroupee : public TTableSource {
    KT_CLASSE(TTableSourceGroupee, TTableSource)
public:
    // Answers for one article number of this table. With false, AInfo is left as it came. Code 2
    // gives level 1 of 2, above the last level, and code 3 gives level 2 of 2, so one table holds
    // the coloured case, the last-level case and the ungrouped case.
    bool GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) override {
        // An unknown number gives null, which must be ruled out before Code is read.
        const TypeArticleSource* a = Contenu(ANumero);
        if (!a || (a->Code != 2 && a->Code != 3)) return false;
        AInfo = TypeInfoCumul::CreateLevel(true, a->Code == 2 ? 1 : 2, 2, dcLigne);
        return true;
    }
};

// The calling list as the window sees it: the numbers asked for, answered with Reponse.
class TAppelantEssai : public TObjetInterfacable, public virtual IHandlerEventFicheVisuTableAff {
    KT_CLASSE(TAppelantEssai, TObjetInterfacable)
public:
    TAppelantEssai() : TObjetInterfacable(true) {}
    bool SelectionnerArticle(Cardinal ANumero) override {
        // Noted before answering, so a search that is refused (Reponse false) is recorded as well.
        Numeros.push_back(ANumero);
        return Reponse;
    }
    std::vector<Cardinal> Numeros;
    bool Reponse = true;
};

// Both holders, the list's with the real table-viewer factory.
class TServicesEssai : public TInterfacedObject,
                       public virtual IInstanciateursServicesComposants,
                       public virtual IInstanciateursServicesListe {
    KT_CLASSE(TServicesEssai, TInterfacedObject)
public:
    Ref<IInstanciateurToast> GetInstanciateurToast() override { return nullptr; }
    Ref<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() override {
        return nullptr;
    }
    Ref<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() override { return nullptr; }
    Ref<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() override { return nullptr; }
    Ref<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() override {
        return nullptr;
    }
    // Throws where the other unneeded services return null: a test that reaches the column chooser
    // stops there with a clear reason.
    Ref<IInstanciateurFicheChoixColonne> GetInstanciateurFicheChoixColonne() override {
        throw std::logic_error("no column chooser here");
    }
    // Hands out a new factory at each call; the Ref returned is its sole owner here.
    Ref<IInstanciateurVisuTableAff> GetInstanciateurVisuTableAff() override {
        return Ref<IInstanciateurVisuTableAff>(Creer<TInstanciateurVisualisateurTableAffXi>());
    }
    Ref<IInstanciateurStatistiquesListe> GetInstanciateurStatistiquesListe() override {
        return nullptr;
    }
};

KT_DEFINIR_CLASSE(TTableSourceGroupee, TTableSource)
KT_DEFINIR_CLASSE(TAppelantEssai, TObjetInterfacable, IHandlerEventFicheVisuTableAff)
KT_DEFINIR_CLASSE(TServicesEssai, TInterfacedObject, IInstanciateursServicesComposants,
                  IInstanciateursServicesListe)

enum { cNumero, cCode, cPrix, cNom };

// Fixture that holds a main form, the calling list on it, the list's table and the window under
// test. A test calls Remplir or RemplirStandard first, then Ouvrir, because Ouvrir reads table_.
// The helpers below work on fenetre_, so a window opened by other means has to be stored there
// before they are used. Three kinds of number meet here: a line's rank in the display, an
// article's number in the window's own table, and its number in the calling table
// (FNumeroDistant).
class FenetreXiOverview : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
        Ref<IGestionMessageSimple> gestion(Creer<essais::TBoitesNotees>());
        // A plain pointer for reading back the noted texts. It owns nothing: once the local
        // gestion is gone, the object lives through the stack held by pile_.
        messages_ = dynamic_cast<essais::TBoitesNotees*>(gestion.Get());
        pile_ = Ref<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(gestion.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile_.Get());
        appelant_ = Ref<IHandlerEventFicheVisuTableAff>(Creer<TAppelantEssai>());
        // This position is static and outlives the window that wrote it. Without the reset, a
        // window would open where the previous test left its own instead of at the caller's point.
        TXiOverview::PositionPrecedente = TXiOverview::PositionInitiale;
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 500, 400);
        fiche_->Show();
        // The form windows open above, as the program's main window.
        app_->DefinirFormePrincipale(fiche_);
        liste_ = Creer<TKtSkinListe>(fiche_);
        liste_->SetParent(fiche_);
        liste_->SetBounds(0, 0, 400, 300);
    }
    // The order matters: the window goes before the table it shows, the list lets go of the table,
    // then the form takes the list with it, and the table is freed once neither can read it. The
    // application goes after the forms.
    void TearDown() override {
        // The holders are global, so they are emptied here; otherwise the services of one test
        // would still be installed in the next.
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(nullptr);
        // Does nothing when the test has already closed its window or never opened one.
        Fermer();
        // Cuts the list's link to the table, which is freed a few lines further down.
        if (liste_) liste_->SetInterfaceur(nullptr);
        fiche_->Free();
        if (table_) table_->Free();
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        pile_ = nullptr;
        appelant_ = nullptr;
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
        TOptionsXiEssai::TearDown();
    }

    // The calling list's table: one article per code, with a display index unless told.
    void Remplir(const std::vector<TypeArticleSource>& AArticles, bool AIndex = true,
                 TTableSource* ATable = nullptr) {
        // A table passed in now belongs to the fixture, and TearDown frees it. The caller must not
        // free it.
        table_ = ATable ? ATable : Creer<TTableSource>();
        // Leaving this out is what makes a list without display index, the case where the window
        // shows its warning.
        if (AIndex) table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        // numeros_ follows the order of AArticles, so with the standard articles numeros_[i] is
        // the number of code i + 1: numeros_[4] is code 5.
        for (const TypeArticleSource& a : AArticles)
            numeros_.push_back(table_->AjouterLigne(a));
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(table_->GetNombreLignes(), 0);
    }
    // Values picked to tell cases apart. Price 2.5 appears twice, so six articles have five
    // distinct prices; 10.0 comes after 2.5 as a number but before it as text; Alpha, ALPHABET and
    // alpha differ by case; the codes follow ChampTri, so the starting order is 1 to 6.
    void RemplirStandard(bool AIndex = true, TTableSource* ATable = nullptr) {
        Remplir({{1, 1.5, u"Alpha", 1},
                 {2, 2.5, u"beta", 2},
                 {3, 2.5, u"ALPHABET", 3},
                 {4, 10.0, u"gamma", 4},
                 {5, -1.0, u"Bêta", 5},
                 {6, 3.25, u"alpha", 6}},
                AIndex, ATable);
    }
    // The rectangle has no extent: both corners are APosition, so it only carries a point. Call
    // Fermer before opening a second window, since fenetre_ is simply overwritten.
    TXiOverview* Ouvrir(TPoint APosition = {300, 200}) {
        fenetre_ =
            Creer<TXiOverview>(fiche_, TRect{APosition.X, APosition.Y, APosition.X, APosition.Y},
                               table_, table_->Interfaceur(), appelant_.Get(), nullptr, true);
        return fenetre_;
    }
    // Freeing the window is also what stores its position in PositionPrecedente. The pointer is
    // then cleared, so that a second call, such as the one in TearDown, finds nothing to do.
    void Fermer() {
        if (!fenetre_) return;
        fenetre_->Free();
        fenetre_ = nullptr;
    }
    TAppelantEssai& Appelant() { return *dynamic_cast<TAppelantEssai*>(appelant_.Get()); }
    // Finds a column by its field name; the empty name is the number column. A missing column is
    // recorded as a failure but does not stop the test, and null is returned.
    TInfoColonneDebug* Colonne(const char16_t* AChamp) {
        TInfoColonneDebug* c = fenetre_->ColonneDuChamp(AChamp);
        EXPECT_NE(c, nullptr);
        return c;
    }
    // The operator AOperateur applied on the column of AChamp with the text ATexte, as the
    // user does it: title button, operator, suggestion chosen.
    void Filtrer(const char16_t* AChamp, TMenuItem* AOperateur, const String& ATexte) {
        // Must come first: it makes this column the current one, and the operator click that
        // follows works on the current column.
        fenetre_->SurClicBoutonTitre(Colonne(AChamp));
        fenetre_->MnuOperatorClick(AOperateur);
        // Puts the text in without starting a search, so that the filter is applied once, by the
        // selection on the next line.
        fenetre_->EdFilter->SetTextWithoutSearch(ATexte);
        fenetre_->EdFilterItemSelected(fenetre_->EdFilter);
    }
    // The codes of the data lines shown, in display order; the list has as many rows.
    std::vector<Integer> CodesAffiches() {
        std::vector<Integer> codes;
        TTableAffDebug* t = fenetre_->Table();
        // The row count includes group lines but not the title row, hence FixedRows is taken off.
        // The comparison is made against the table's lines, before group lines are left out of the
        // result.
        EXPECT_EQ(fenetre_->ListeValeurs->RowCount() - fenetre_->ListeValeurs->FixedRows(),
                  t->GetNombreLignes());
        for (Integer i = 1; i <= t->GetNombreLignes(); ++i) {
            // Lines are counted from 1 in display order, and GetNumeroALaLigne turns that rank
            // into an article number. Using the rank directly as a number would go wrong as soon
            // as the window is sorted or filtered.
            const TypeLigneTable* l = t->Contenu(t->GetNumeroALaLigne(i));
            // A group line (FEstUnPere) is not an article of the calling list, so its code cell is
            // not collected.
            if (l && !l->FEstUnPere) codes.push_back(l->Champs[cCode].IntValue);
        }
        return codes;
    }
    // The calling list's article of the window's first selected line, 0 for none.
    Cardinal ArticleSelectionne() {
        // Selections are counted from 1, and a line of 0 means there is none. The test on it must
        // come before the conversion to an article number.
        const Cardinal ligne = fenetre_->ListeValeurs->GetLigneSelectionnee(1);
        if (!ligne) return 0;
        TTableAffDebug* t = fenetre_->Table();
        return t->Contenu(t->GetNumeroALaLigne(Integer(ligne)))->FNumeroDistant;
    }
    // Selects the line by the calling list's article number, so tests do not depend on the current
    // sort. The selection is emptied first, leaving this line as the sole one selected.
    void SelectionnerLigneDe(Cardinal AArticle) {
        TTableAffDebug* t = fenetre_->Table();
        for (Integer i = 1; i <= t->GetNombreLignes(); ++i)
            if (t->Contenu(t->GetNumeroALaLigne(i))->FNumeroDistant == AArticle) {
                fenetre_->ListeValeurs->ViderSelection();
                fenetre_->ListeValeurs->SelectionnerLigne(Cardinal(i));
                return;
            }
        // Reached when no displayed line carries the article, for example when a filter has
        // removed it.
        ADD_FAILURE() << AArticle;
    }

    TApplication* app_ = nullptr;
    // Handle of the font installed for the test, given back in TearDown if there is one.
    void* police_ = nullptr;
    essais::TBoitesNotees* messages_ = nullptr;
    Ref<IPileGestionMessageSimple> pile_;
    Ref<IHandlerEventFicheVisuTableAff> appelant_;
    TForm* fiche_ = nullptr;
    TKtSkinListe* liste_ = nullptr;
    TTableSource* table_ = nullptr;
    std::vector<Cardinal> numeros_;
    // Not null means that TearDown still has to free the window.
    TXiOverview* fenetre_ = nullptr;
};

TEST_F(FenetreXiOverview, BuiltFromTheTableOfTheList) {
    RemplirStandard();
    TXiOverview* f = Ouvrir();
    EXPECT_EQ(f->Caption(), u"Contenu de la table xi");
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->Table()->GetNombreArticles(), 6);
    EXPECT_EQ(f->Table()->InterfaceurSource(), table_->Interfaceur());
    // The number column, then one per field, each reading its own cell.
    ASSERT_EQ(f->ListeValeurs->GetNombreColonnes(), 5);
    // The enum's indexes are checked against the real columns here; CodesAffiches and other tests
    // rely on them.
    EXPECT_EQ(Colonne(u"")->FIndexChamp, cNumero);
    EXPECT_EQ(Colonne(u"Code")->FIndexChamp, cCode);
    EXPECT_EQ(Colonne(u"Nom")->FIndexChamp, cNom);
    EXPECT_EQ(f->ListeValeurs->GetNomColonneTri(1), Colonne(u"")->Nom);
    EXPECT_EQ(f->ListeValeurs->LibelleExtraction()->Caption(), u"6");
    EXPECT_FALSE(f->ListeValeurs->GetAvecBouton(bVisuTableAff));
    EXPECT_TRUE(f->ListeValeurs->GetAvecBouton(bCle));
    EXPECT_TRUE(f->ListeValeurs->GetAvecBouton(bRecherche));
    EXPECT_FALSE(f->PanelSearch->Visible());
    // The title row twice a line's height.
    EXPECT_EQ(f->ListeValeurs->GetRowHeights(0), 2 * f->ListeValeurs->GetRowHeights(1));
    // The list's line of each article shows that article.
    EXPECT_EQ(CodesAffiches(), (std::vector<Integer>{1, 2, 3, 4, 5, 6}));
    TListOrmelDrawState etat;
    TypeInfosCell cellule;
    // The second line shows code 2, whose article is numeros_[1]. The checks go from line to cell
    // text, to the calling list's number, and back again through NumerosDuDistant.
    const Cardinal ligne = f->Table()->GetNumeroALaLigne(2);
    ASSERT_TRUE(Colonne(u"Nom")->GetInfosCell(ligne, etat, cellule));
    EXPECT_EQ(cellule.ToString(iceDefault), u"beta");
    EXPECT_EQ(f->Table()->Contenu(ligne)->FNumeroDistant, numeros_[1]);
    EXPECT_EQ(f->Table()->NumerosDuDistant(numeros_[1]), (std::vector<Cardinal>{ligne}));
}

TEST_F(FenetreXiOverview, FirstOpensAtTheCallersPointThenWhereTheLastClosed) {
    RemplirStandard();
    TXiOverview* f = Ouvrir({300, 200});
    EXPECT_EQ(f->Left(), 300);
    EXPECT_EQ(f->Top(), 200);
    // Moved away from both caller's points, so that 420, 260 can only come from the stored
    // position.
    f->SetBounds(420, 260, f->Width(), f->Height());
    Fermer();
    EXPECT_EQ(TXiOverview::PositionPrecedente, (TPoint{420, 260}));
    // The caller's point no longer counts.
    f = Ouvrir({50, 60});
    EXPECT_EQ(f->Left(), 420);
    EXPECT_EQ(f->Top(), 260);
}

TEST_F(FenetreXiOverview, WithoutDisplayIndexWarnsAndTheOriginSearchSaysSo) {
    RemplirStandard(false);
    TXiOverview* f = Ouvrir();
    EXPECT_TRUE(f->LBlPasDIndex->Visible());
    // The warning's room counts in the first height.
    EXPECT_EQ(f->LBlPasDIndex->Height(), 112);
    // The same sum without the 112 is expected when the list has a display index, in the test of
    // the first size.
    EXPECT_EQ(f->ClientHeight(), f->ListeValeurs->GetHauteurIdeale() + 112);
    essais::CapturerEcran("sans-index");
    EXPECT_EQ(f->LBlPasDIndex->Caption().substr(0, 60),
              u"Il n'y a aucun index affichage défini dans la TXiTableAffLis");
    // A line has to be selected and the menu prepared before the click, as a user would do; the
    // message expected is then the one about the index, not the effect of an empty selection.
    SelectionnerLigneDe(numeros_[2]);
    f->ListeValeursInitBeforePopup(nullptr);
    f->MenuItemListeOrigineClick(f->MenuListeOrigine());
    EXPECT_EQ(messages_->Textes(),
              (std::vector<String>{u"Il faut déclarer un index affichage (SetChamps ou "
                                   u"SetIndexAffichage) pour bénéficier de la résolution "
                                   u"numéro/rang"}));
    EXPECT_EQ(messages_->Titres(), (std::vector<String>{u""}));
    // The refusal comes before the calling list is asked anything.
    EXPECT_TRUE(Appelant().Numeros.empty());
}

TEST_F(FenetreXiOverview, WithDisplayIndexNoWarning) {
    RemplirStandard();
    EXPECT_FALSE(Ouvrir()->LBlPasDIndex->Visible());
}

// Each case: filters applied in turn from the whole table, and the codes left.
struct TypeEtapeFiltre {
    const char16_t* Champ;
    // A pointer to member, because the menu items belong to a window that does not exist yet when
    // the cases are written. The test resolves it with f->*e.Operateur.
    TMenuItem* TXiOverview::*Operateur;
    const char16_t* Texte;
};
struct TypeCasFiltre {
    const char* Nom;
    std::vector<TypeEtapeFiltre> Etapes;
    std::vector<Integer> Restent;
};

TEST_F(FenetreXiOverview, FiltersByOperatorAccumulate) {
    using F = TXiOverview;
    // Worked cases: above 2 leaves 3, 4, 5, 6, then below 5 leaves 3 and 4, so steps intersect. A
    // text that does not read as a number ("abc", "2,5x") or is blank filters nothing. All six
    // names contain an "a", so in the last case only the code filter removes lines, leaving 4, 5,
    // 6.
    const std::vector<TypeCasFiltre> cas{
        {"int strictly above", {{u"Code", &F::MnuMoreThan, u"3"}}, {4, 5, 6}},
        {"then below: intersection",
         {{u"Code", &F::MnuMoreThan, u"2"}, {u"Code", &F::MnuLessThan, u"5"}},
         {3, 4}},
        {"int at least, at most", {{u"Code", &F::MnuMoreThanOrEqual, u"5"}}, {5, 6}},
        {"int at most", {{u"Code", &F::MnuLessThanOrEqual, u"2"}}, {1, 2}},
        {"int equal, not equal",
         {{u"Code", &F::MnuNotEqual, u"1"}, {u"Code", &F::MnuNotEqual, u"6"}},
         {2, 3, 4, 5}},
        {"int text that does not read", {{u"Code", &F::MnuMoreThan, u"abc"}}, {1, 2, 3, 4, 5, 6}},
        {"int empty text", {{u"Code", &F::MnuEqual, u"  "}}, {1, 2, 3, 4, 5, 6}},
        {"float with a point", {{u"Prix", &F::MnuEqual, u"2.5"}}, {2, 3}},
        {"float above", {{u"Prix", &F::MnuMoreThan, u"2.5"}}, {4, 6}},
        {"float text that does not read",
         {{u"Prix", &F::MnuLessThan, u"2,5x"}},
         {1, 2, 3, 4, 5, 6}},
        {"contains ignores case", {{u"Nom", &F::MnuContains, u"alpha"}}, {1, 3, 6}},
        {"not contains", {{u"Nom", &F::MnuNotContains, u"ALPHA"}}, {2, 4, 5}},
        {"contains with case", {{u"Nom", &F::MnuContainsStrict, u"alpha"}}, {6}},
        {"not contains with case", {{u"Nom", &F::MnuNotContainsStrict, u"alpha"}}, {1, 2, 3, 4, 5}},
        {"text equal ignores case", {{u"Nom", &F::MnuEqual, u"ALPHA"}}, {1, 6}},
        {"text not equal", {{u"Nom", &F::MnuNotEqual, u"alpha"}}, {2, 3, 4, 5}},
        {"text then number",
         {{u"Nom", &F::MnuContains, u"a"}, {u"Code", &F::MnuMoreThan, u"3"}},
         {4, 5, 6}},
    };
    RemplirStandard();
    TXiOverview* f = Ouvrir();
    for (const TypeCasFiltre& c : cas) {
        SCOPED_TRACE(c.Nom);
        for (const TypeEtapeFiltre& e : c.Etapes)
            Filtrer(e.Champ, f->*e.Operateur, e.Texte);
        EXPECT_EQ(CodesAffiches(), c.Restent);
        // Steps add up within a case, so the filters must be dropped before the next one. The full
        // list checked just after proves that each case starts from the whole table.
        f->BtnCancelFilterClick(nullptr);
        EXPECT_FALSE(f->PanelSearch->Visible());
        EXPECT_EQ(CodesAffiches(), (std::vector<Integer>{1, 2, 3, 4, 5, 6}));
    }
}

TEST_F(FenetreXiOverview, ColumnMenuShowsTheOperatorsOfTheFieldKind) {
    RemplirStandard();
    TXiOverview* f = Ouvrir();
    const std::vector<String> numeriques{u"=", u">", u">=", u"<>", u"<=", u"<"};
    const std::vector<String> textes{u"=",
                                     u"<>",
                                     u"Contains",
                                     u"NOT Contains",
                                     u"Contains (Case sensitive)",
                                     u"NOT Contains (Case sensitive)"};
    // The number column, with its empty name, offers the text operators although it shows numbers.
    // It also has no title button, which is what the test on *champ checks.
    const std::vector<std::pair<const char16_t*, std::vector<String>>> cas{
        {u"Code", numeriques}, {u"Prix", numeriques}, {u"Nom", textes}, {u"", textes}};
    for (const auto& [champ, attendus] : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(champ));
        f->SurClicBoutonTitre(Colonne(champ));
        EXPECT_EQ(f->ColonneCourante(), Colonne(champ));
        std::vector<String> montres;
        for (TMenuItem* m : f->Operateurs())
            if (m->Visible) montres.push_back(m->Caption);
        EXPECT_EQ(montres, attendus);
        EXPECT_EQ(Colonne(champ)->BtnTitlePopupMenu() != nullptr, *champ != 0);
    }
    // A click on the title button prepares the menu for its column, then opens it.
    std::vector<String> menu;
    TInfoColonneDebug* courante = nullptr;
    TPoint ouverture{-1, -1};
    // Runs while the menu is on screen, the moment when its items and position can be read.
    // EndMenu then closes it, so that no user is needed for the test to go on. Separators are
    // skipped, as they have no caption to compare.
    plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
        courante = f->ColonneCourante();
        ouverture = TPoint{AQMenu->x(), AQMenu->y()};
        for (const QAction* action : AQMenu->actions()) {
            const TMenuItem* m = plateforme::ElementDeLAction(action);
            if (m && action->isVisible() && !m->IsLine()) menu.push_back(m->Caption);
        }
        essais::CapturerEcran("menu-colonne");
        EndMenu();
    });
    TDrawButton* bouton = Colonne(u"Code")->BtnTitlePopupMenu();
    // Painted: the button stands on its title.
    f->ListeValeurs->Liste()->Repaint();
    // Worked out after the repaint, since painting is what places the button on its title.
    const TPoint sous = f->ListeValeurs->Liste()->ClientToScreen(bouton->PointBasGauche());
    EXPECT_GT(bouton->PointBasGauche().X, Colonne(u"")->Largeur);
    bouton->Appuye = true;
    bouton->Click();
    // The callback captures local variables by reference, so it must be removed before they go out
    // of scope.
    plateforme::DefinirSurMenuAffiche({});
    EXPECT_EQ(courante, Colonne(u"Code"));
    // Under the button, on the screen.
    EXPECT_EQ(ouverture, sous);
    std::vector<String> attendu{u"GroupBy"};
    attendu.insert(attendu.end(), numeriques.begin(), numeriques.end());
    EXPECT_EQ(menu, attendu);

    // The operator chosen opens the search with the column's distinct texts, sorted.
    f->SurClicBoutonTitre(Colonne(u"Prix"));
    f->MnuOperatorClick(f->MnuMoreThanOrEqual);
    EXPECT_EQ(f->Operateur(), f->MnuMoreThanOrEqual);
    EXPECT_TRUE(f->PanelSearch->Visible());
    EXPECT_EQ(f->EdFilter->TextHint(), u">=");
    EXPECT_EQ(f->EdFilter->Text(), u"");
    // Six articles but five texts: price 2.5 is shared by codes 2 and 3 and is suggested once.
    EXPECT_EQ(f->EdFilter->GetItems()->Count(), 5);
    EXPECT_EQ(f->TextesColonneCourante().size(), 5u);
}

TEST_F(FenetreXiOverview, GroupByTicksItsFieldAndGroupLinesAreNeverFiltered) {
    RemplirStandard();
    TXiOverview* f = Ouvrir();
    f->SurClicBoutonTitre(Colonne(u"Prix"));
    EXPECT_FALSE(f->MnuGroupBy->Checked());
    f->MnuGroupByClick(f->MnuGroupBy);
    // One level for the groups and one for the data lines.
    EXPECT_EQ(f->ListeValeurs->NombreNiveaux(), 2);
    // The tick follows the current column, so it is read again after a click on each title: set
    // for Prix, which is grouped, and clear for Nom.
    f->SurClicBoutonTitre(Colonne(u"Prix"));
    EXPECT_TRUE(f->MnuGroupBy->Checked());
    f->SurClicBoutonTitre(Colonne(u"Nom"));
    EXPECT_FALSE(f->MnuGroupBy->Checked());
    // Five prices: five group lines above the six data lines.
    EXPECT_EQ(f->Table()->GetNombreLignes(), 11);
    Filtrer(u"Code", f->MnuLessThan, u"4");
    // Codes 1, 2 and 3 remain, with prices 1.5 and 2.5, yet all five group lines stay, including
    // those of 10.0, -1.0 and 3.25 that no longer have a data line below them.
    EXPECT_EQ(f->Table()->GetNombreLignes(), 5 + 3);
    essais::CapturerEcran("groupee-filtree");
    // Grouping again by the same field takes the level away.
    f->SurClicBoutonTitre(Colonne(u"Prix"));
    f->MnuGroupByClick(f->MnuGroupBy);
    EXPECT_EQ(f->ListeValeurs->NombreNiveaux(), 1);
    // Removing the level leaves the filter on Code in force.
    EXPECT_EQ(CodesAffiches(), (std::vector<Integer>{1, 2, 3}));
}

TEST_F(FenetreXiOverview, SortsOnTheColumnOfTheFirstKey) {
    RemplirStandard();
    TXiOverview* f = Ouvrir();
    f->ListeValeurs->SetNomColonneTri(1, Colonne(u"Prix")->Nom);
    f->ListeValeursSurTrierColonnes(f->ListeValeurs, {1});
    // By price: -1.0, 1.5, 2.5, 2.5, 3.25, 10.0. Sorting the texts would have put 10 before 2.5.
    // Codes 2 and 3 have equal prices and stay in their first order.
    EXPECT_EQ(CodesAffiches(), (std::vector<Integer>{5, 1, 2, 3, 6, 4}));
    f->ListeValeurs->SetNomColonneTri(1, Colonne(u"")->Nom);
    f->ListeValeursSurTrierColonnes(f->ListeValeurs, {1});
    EXPECT_EQ(CodesAffiches(), (std::vector<Integer>{1, 2, 3, 4, 5, 6}));
}

TEST_F(FenetreXiOverview, FirstShowingFitsTheContentUpTo900By700) {
    RemplirStandard();
    TXiOverview* petite = Ouvrir();
    EXPECT_LT(petite->ClientWidth(), 900);
    EXPECT_LT(petite->ClientHeight(), 700);
    EXPECT_EQ(petite->ClientHeight(), petite->ListeValeurs->GetHauteurIdeale());
    Fermer();
    // Three long texts a line, three hundred lines.
    TTableLarge* large = Creer<TTableLarge>();
    large->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
    const String long_ = String(150, u'x');
    for (Integer i = 1; i <= 300; ++i)
        large->AjouterLigne({i, long_ + u"a", long_ + u"b", long_ + u"c", i});
    // Built directly, as Ouvrir is tied to table_. This window and its table therefore belong to
    // the test, which frees the window first because it shows the table.
    auto* grande = Creer<TXiOverview>(fiche_, TRect{10, 10, 10, 10}, large, large->Interfaceur(),
                                      appelant_.Get(), nullptr, true);
    EXPECT_EQ(grande->ClientWidth(), 900);
    EXPECT_EQ(grande->ClientHeight(), 700);
    grande->Free();
    large->Free();
}

TEST_F(FenetreXiOverview, CellsTakeTheCallingListsGroupingColourAboveTheLastLevel) {
    RemplirStandard(true, Creer<TTableSourceGroupee>());
    TXiOverview* f = Ouvrir();
    TInfoColonneDebug* nom = Colonne(u"Nom");
    TTableAffDebug* t = f->Table();
    // The group colour depends on the drawing state, so the cells are compared with the list's
    // colour for the same state, unselected and then selected.
    for (const bool selection : {false, true}) {
        TListOrmelDrawState etat;
        if (selection) etat.Inclure(gdSelected);
        SCOPED_TRACE(selection);
        // The window is still in its opening order, so the line of rank n shows code n and the
        // code can serve as the rank.
        for (Integer code = 1; code <= 4; ++code) {
            TypeInfosCell cellule;
            ASSERT_TRUE(nom->GetInfosCell(t->GetNumeroALaLigne(code), etat, cellule));
            // Code 3 does have grouping information but is on level 2 of 2, the last one, so like
            // the ungrouped codes 1 and 4 it gets no colour of its own.
            const TColor attendue =
                code == 2 ? f->ListeValeurs->Liste()->CouleurFondCumul(etat, 1, 2) : TColor(0);
            EXPECT_EQ(cellule.FCustomBkgColor, attendue) << code;
        }
    }
    // Without this, the loop would also pass if the group colour were 0, the value that stands for
    // no colour.
    EXPECT_NE(f->ListeValeurs->Liste()->CouleurFondCumul({}, 1, 2), TColor(0));
}

TEST_F(FenetreXiOverview, SelectsTheLineOfTheListsArticle) {
    RemplirStandard();
    TXiOverview* f = Ouvrir();
    // Sorted by name so that ranks no longer match article numbers; confusing one with the other
    // would then select a wrong line.
    f->ListeValeurs->SetNomColonneTri(1, Colonne(u"Nom")->Nom);
    f->ListeValeursSurTrierColonnes(f->ListeValeurs, {1});
    for (size_t i : {size_t(3), size_t(0), size_t(5)}) {
        f->SelectionnerNumeroDistant(numeros_[i]);
        EXPECT_EQ(f->ListeValeurs->GetNombreSelections(), 1);
        EXPECT_EQ(ArticleSelectionne(), numeros_[i]) << i;
    }
    // An article the window does not know: the selection is only emptied.
    f->SelectionnerNumeroDistant(999999);
    EXPECT_EQ(f->ListeValeurs->GetNombreSelections(), 0);
}

TEST_F(FenetreXiOverview, OriginSearchAsksTheCallingList) {
    RemplirStandard();
    TXiOverview* f = Ouvrir();
    ASSERT_NE(f->MenuListeOrigine(), nullptr);
    TKtPopupMenu* menu = f->ListeValeurs->GetMenuContextuel();
    EXPECT_EQ(menu->Items()->Items(0), f->MenuListeOrigine());
    EXPECT_EQ(f->MenuListeOrigine()->Caption, u"Rechercher et trouver dans liste appelante");

    // No selection: nothing to look for.
    f->ListeValeurs->ViderSelection();
    // The entry's visibility and NumeroSource are both settled as the menu is about to open, from
    // the selection at that moment. Each change of selection therefore needs this call before the
    // next check.
    menu->OnInitBeforePopup(menu);
    EXPECT_FALSE(f->MenuListeOrigine()->Visible);
    EXPECT_EQ(f->NumeroSource(), 0u);

    SelectionnerLigneDe(numeros_[4]);
    menu->OnInitBeforePopup(menu);
    EXPECT_TRUE(f->MenuListeOrigine()->Visible);
    EXPECT_EQ(f->NumeroSource(), numeros_[4]);
    f->MenuListeOrigine()->OnClick(f->MenuListeOrigine());
    EXPECT_EQ(Appelant().Numeros, (std::vector<Cardinal>{numeros_[4]}));
    EXPECT_TRUE(messages_->Textes().empty());

    // The menu is not prepared again, so the click uses the same article as before. The answer
    // alone changes, and false is what brings the message.
    Appelant().Reponse = false;
    f->MenuListeOrigine()->OnClick(f->MenuListeOrigine());
    EXPECT_EQ(messages_->Textes(),
              (std::vector<String>{u"L'article n'est pas visible dans la liste"}));
}

TEST_F(FenetreXiOverview, FactorySaysWhyItOpensNoWindow) {
    TInstanciateurVisualisateurTableAffXi* brut = Creer<TInstanciateurVisualisateurTableAffXi>();
    Ref<IInstanciateurVisuTableAff> fabrique(brut);
    // An interfaceur that exists but has no table behind it, to tell this case from the null
    // interfaceur of the first call. Each has its own message.
    Ref<TInterfaceurListe> sansTable(Creer<TInterfaceurListe>(nullptr));
    EXPECT_FALSE(
        fabrique->CreerFicheVisualisation(liste_, TPoint{1, 1}, nullptr, nullptr, nullptr, true));
    EXPECT_FALSE(fabrique->CreerFicheVisualisation(liste_, TPoint{1, 1}, sansTable.Get(), nullptr,
                                                   nullptr, true));
    EXPECT_EQ(messages_->Textes(),
              (std::vector<String>{
                  u"La table d'affichage de cette liste n'implémente pas IInterfaceurListe",
                  u"Attention ! FXi de l'interfaceur n'est pas assigné !"}));
}

TEST_F(FenetreXiOverview, ModalWindowFromTheFactoryIsGoneWhenItCloses) {
    RemplirStandard();
    Ref<IInstanciateurVisuTableAff> fabrique(Creer<TInstanciateurVisualisateurTableAffXi>());
    TXiOverview* vue = nullptr;
    // Starts at true, so the false expected at the end must have been written by the posted call.
    bool menuOrigine = true;
    essais::TGardeBoucle garde;
    // Posted before the window is opened, because the factory call below does not return until the
    // modal window closes. The call runs inside the modal loop, inspects the window and closes it.
    plateforme::PosterAppelThreadPrincipal([&] {
        // The factory has not returned yet, so the window is looked up among the components of its
        // owner.
        for (int32_t i = 0; i < fiche_->ComponentCount(); ++i)
            if (auto* f = dynamic_cast<TXiOverview*>(fiche_->Components(i))) vue = f;
        ASSERT_NE(vue, nullptr);
        EXPECT_TRUE(vue->FormState().Contient(fsModal));
        menuOrigine = vue->MenuListeOrigine() != nullptr;
        vue->SetBounds(333, 222, vue->Width(), vue->Height());
        vue->Close();
    });
    EXPECT_FALSE(fabrique->CreerFicheVisualisation(liste_, TPoint{5, 5}, table_->Interfaceur(),
                                                   appelant_.Get(), nullptr, false));
    EXPECT_FALSE(garde.Declenchee());
    // Shows that the posted call found the window. It has been freed by now, so the pointer may be
    // compared but not followed.
    EXPECT_NE(vue, nullptr);
    EXPECT_FALSE(menuOrigine);
    EXPECT_EQ(TXiOverview::PositionPrecedente, (TPoint{333, 222}));
    for (int32_t i = 0; i < fiche_->ComponentCount(); ++i)
        EXPECT_EQ(dynamic_cast<TXiOverview*>(fiche_->Components(i)), nullptr);
}

TEST_F(FenetreXiOverview, ListsTableViewerButtonOpensTheWindowOverItsTable) {
    Ref<TServicesEssai> services(Creer<TServicesEssai>());
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(services.Get());
    I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(services.Get());
    RemplirStandard();
    fiche_->Show();
    liste_->ClicBoutonInterne(bVisuTableAff);
    auto* f = dynamic_cast<TXiOverview*>(liste_->FicheVisuTableAff());
    ASSERT_NE(f, nullptr);
    // Lets the helpers work on this window, and has TearDown free it if the test stops early.
    fenetre_ = f;
    EXPECT_EQ(f->Owner(), fiche_);
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->Table()->GetNombreArticles(), 6);

    // The list's selection shows in the window...
    liste_->SelectionnerLigne(4);
    // Called by hand to pass the selection made in code on to the window.
    liste_->DoSelectionChangee();
    EXPECT_EQ(ArticleSelectionne(), table_->GetNumeroALaLigne(4));
    // ... and the window's line is found back in the list.
    SelectionnerLigneDe(numeros_[1]);
    f->ListeValeursInitBeforePopup(nullptr);
    f->MenuItemListeOrigineClick(f->MenuListeOrigine());
    EXPECT_EQ(liste_->GetNombreSelections(), 1);
    EXPECT_EQ(table_->GetNumeroALaLigne(Integer(liste_->GetLigneSelectionnee(1))), numeros_[1]);
    EXPECT_TRUE(messages_->Textes().empty());

    // Closed, the window is freed and the list forgets it.
    fenetre_ = nullptr;
    f->Close();
    // Closing leaves the freeing to a message, so the queue has to be run before the list can be
    // seen to have forgotten the window.
    app_->ProcessMessages();
    EXPECT_EQ(liste_->FicheVisuTableAff(), nullptr);
}

} // namespace
