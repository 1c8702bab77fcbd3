// The statistics window: its title over the selected range, the waiting line during a
// selection, the page it opens on, its factory's owner, the console's list-service holder
// (the viewer's failure messages through it), and a list's statistics button opening the
// real window beside the list, which follows the user's selection.

#include "lists/statistics/FicheCP_SkinListeStats.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/I_FicheCPChoixColonne.h"
#include "lists/grid/I_InstanciateursServicesListe.h"
#include "lists/grid/I_VisualisateurTableAffXi.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/InstanciateurIFicheCPChoixColonne.h"
#include "lists/selection/InstanciateursServicesListe.h"
#include "lists/statistics/FicheCP_FonctionsStats.h"
#include "lists/statistics/GraphiquesStats.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Onglets.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/lists/grid/TableCodeNomEssai.h"
#include "tests/lists/statistics/StatistiquesEssai.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using essais::TSourceStatsEssai;

// The toolkit's component holder, with nothing in it: the lists offer their windows only
// while it is set.
class TComposantsEssai : public TInterfacedObject,
                         public virtual IInstanciateursServicesComposants {
    KT_CLASSE(TComposantsEssai, TInterfacedObject)
public:
    // The factories are null: only the presence of the holder matters to the test that sets it.
    Ref<IInstanciateurToast> GetInstanciateurToast() override { return nullptr; }
    Ref<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() override {
        return nullptr;
    }
    Ref<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() override { return nullptr; }
    Ref<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() override { return nullptr; }
    Ref<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() override {
        return nullptr;
    }
};

KT_DEFINIR_CLASSE(TComposantsEssai, TInterfacedObject, IInstanciateursServicesComposants)

// A source that is no statistics data.
class TSourceSansDonnees : public TObjetInterfacable, public virtual IDataSourceListe {
    KT_CLASSE(TSourceSansDonnees, TObjetInterfacable)
public:
    TSourceSansDonnees() : TObjetInterfacable(true) {}
    // The interface is met with empty answers. What matters is that the class does not derive from
    // TGenStatsObjectListe, so the window finds no statistics data behind it and builds no page.
    String TexteReferenceCellule(const TPoint&) override { return String(); }
    TAbstractInfoColonne* GetColonne(int32_t) override { return nullptr; }
    std::array<String, TGenStatsObject::kNombreNiveaux> GetNomsNiveaux() override { return {}; }
    void SelectionnerCellules(const std::vector<TPoint>&) override {}
    void DefinirCellulesSelectionnees(const std::vector<TypeInfosCell>&) override {}
};

KT_DEFINIR_CLASSE(TSourceSansDonnees, TObjetInterfacable, IDataSourceListe)

// The list with its panel's mouse handlers reachable.
class TListeStats : public TKtSkinListe {
    KT_CLASSE(TListeStats, TKtSkinListe)
public:
    using TKtCustomSkinListe::MouseDown;
    using TKtCustomSkinListe::MouseMove;
    using TKtCustomSkinListe::MouseUp;
    using TKtSkinListe::TKtSkinListe;
};

KT_DEFINIR_CLASSE(TListeStats, TKtSkinListe)

class FenetreStatistiques : public TSkinListeEssai<TListeStats> {
protected:
    // The base fixture goes first: it provides app_, fiche_ and liste_, which the steps below and
    // the tests use.
    void SetUp() override {
        TSkinListeEssai::SetUp();
        source_ = Creer<TSourceStatsEssai>();
        Ref<IGestionMessageSimple> gestion(Creer<essais::TBoitesNotees>());
        // A plain pointer for reading the recorded texts. The local gestion goes at the end of
        // this method, so the recorder then lives through the stack built on it in pile_.
        messages_ = dynamic_cast<essais::TBoitesNotees*>(gestion.Get());
        pile_ = Ref<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(gestion.Get()));
        // Registered under the interface's identifier, so that code asking the dictionary for the
        // message stack reaches the recorder and its texts can be checked.
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile_.Get());
        // The factory falls back to the main form when it is given no control, so fiche_ has to be
        // that form.
        app_->DefinirFormePrincipale(fiche_);
    }
    // The global holders go first, then the link between list and table, then the objects
    // themselves, with the base fixture last.
    void TearDown() override {
        I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(nullptr);
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        // The list lets go of the table's interfacer while both still exist; the table is freed
        // only after the form, since the list's columns were built with a pointer to it.
        if (liste_) liste_->SetInterfaceur(nullptr);
        LibererFiche();
        if (table_) table_->Free();
        // Unregistered before pile_ drops its reference, as the dictionary was given the same
        // object.
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        pile_ = nullptr;
        source_ = nullptr;
        TSkinListeEssai::TearDown();
    }
    // Gives the cells to the source, then builds the window over it and refreshes it. The window
    // is owned by fiche_, but the tests free each one before asking for the next.
    TFormSkinListeStats& Fenetre(const std::vector<TypeInfosCell>& ACellules) {
        source_->DefinirCellulesSelectionnees(ACellules);
        auto* f = Creer<TFormSkinListeStats>(fiche_, source_.Get());
        f->Actualiser();
        return *f;
    }
    // The text counterpart of TSourceStatsEssai::Cellule: texts have no sum, so they lead to the
    // pie and not to the functions page.
    static TypeInfosCell Texte(const String& ATexte, int32_t X, int32_t Y) {
        TypeInfosCell c;
        c.CreateStd(ATexte, taLeftJustify, {});
        c.FCellPos = TPoint{X, Y};
        return c;
    }

    Ref<TSourceStatsEssai> source_;
    // Not owned; it relies on pile_ to keep the recorder alive.
    essais::TBoitesNotees* messages_ = nullptr;
    Ref<IPileGestionMessageSimple> pile_;
    // Set by the button test alone, which leaves it to TearDown to free; null in the other tests.
    essais::TTableCodeNom* table_ = nullptr;
};

// The title runs from the first cell with a position to the last cell, in the order given: 0:0,
// 0:0, 2:1, 3:4 starts at 2:1, while 2:1, 0:0 ends at 0:0. If no cell has a position there is no
// start, and the prompt is shown.
TEST_F(FenetreStatistiques, LeTitreNommeLaPlageSelectionnee) {
    const auto n = [](int32_t X, int32_t Y) { return TSourceStatsEssai::Cellule(1, X, Y); };
    const struct {
        std::vector<TypeInfosCell> Cellules;
        String Titre;
    } cas[] = {
        {{n(2, 3)}, u"Plage de sélection de 2:3 à 2:3"},
        // Cells without a position are skipped for the first reference only.
        {{n(0, 0), n(0, 0), n(2, 1), n(3, 4)}, u"Plage de sélection de 2:1 à 3:4"},
        {{n(2, 1), n(0, 0)}, u"Plage de sélection de 2:1 à 0:0"},
        {{n(0, 0)}, u"Sélectionner des cellules"},
        {{}, u"Sélectionner des cellules"},
    };
    for (const auto& c : cas) {
        TFormSkinListeStats& f = Fenetre(c.Cellules);
        EXPECT_EQ(c.Titre, f.PanelTitre->Caption()) << plateforme::EnUtf8(c.Titre);
        f.Free();
    }
    // Emptied, the window asks for cells again; waiting while the user selects.
    TFormSkinListeStats& f = Fenetre({n(2, 3)});
    // Vider clears what the window shows, not the source's cells: the Actualiser below gets its
    // results back without a new selection.
    f.Vider();
    EXPECT_EQ(u"Sélectionner des cellules", f.PanelTitre->Caption());
    f.SignalerSelectionEnCours();
    EXPECT_TRUE(f.LblAttente->Visible());
    EXPECT_EQ(u"En cours de sélection", f.LblAttente->Caption());
    f.Actualiser();
    EXPECT_FALSE(f.LblAttente->Visible());
    EXPECT_TRUE(f.AvecResultat());
    f.Free();
}

// The page the window opens on: the point cloud with points, else the functions with
// results, else the pie.
TEST_F(FenetreStatistiques, LaPageOuverteSuitLesResultats) {
    const auto n = [](double V, int32_t X, int32_t Y) {
        return TSourceStatsEssai::Cellule(V, X, Y);
    };
    // Points pair two columns on the same row: rows 1 and 2 of the first case give (1, 5) and (2,
    // 7). When the two columns have values on different rows no pair forms, so the functions page
    // is next; with nothing at all the pie is the last choice.
    const struct {
        const char* Nom;
        std::vector<TypeInfosCell> Cellules;
        int32_t Page; // 0 functions, 1 pie, 2 point / histogram
    } cas[] = {
        {"two number columns", {n(1, 2, 1), n(5, 3, 1), n(2, 2, 2), n(7, 3, 2)}, 2},
        {"one number column", {n(1, 2, 1), n(2, 2, 2)}, 0},
        {"numbers on no common row", {n(1, 2, 1), n(2, 3, 2)}, 0},
        {"texts", {Texte(u"a", 1, 1), Texte(u"b", 1, 2), Texte(u"a", 1, 3)}, 1},
        {"nothing", {}, 1},
    };
    for (const auto& c : cas) {
        TFormSkinListeStats& f = Fenetre(c.Cellules);
        // In the order of the Page numbers above; the two must change together.
        TTabSheet* const pages[] = {f.TSFunc, f.TSPie, f.TSHistoBase};
        // Checked before Show, then again as the active page, so that a wrong choice can be told
        // from a choice not applied.
        EXPECT_EQ(pages[c.Page], f.PageAOuvrir()) << c.Nom;
        // Shown, the window places itself and opens on that page.
        f.Show();
        EXPECT_EQ(pages[c.Page], f.PageCtrlStats->ActivePage()) << c.Nom;
        f.Free();
    }
    TFormSkinListeStats& f = Fenetre({Texte(u"a", 1, 1), Texte(u"b", 1, 2), Texte(u"a", 1, 3)});
    auto* camembert = dynamic_cast<TFormGenerationStatistiquesListe*>(f.FicheCamembert());
    ASSERT_TRUE(camembert);
    // Equal texts share one part: "a" occurs twice, so three cells make two parts. The size is
    // asserted first because the first part is read next.
    ASSERT_EQ(2u, camembert->Parts().size());
    EXPECT_EQ(u"a", camembert->Parts()[0].Texte);
    EXPECT_EQ(2, camembert->Parts()[0].Nombre);
    f.Free();
}

// The factory's window is owned by the control's form, else by the main form; over a source
// without statistics data it has no pages.
TEST_F(FenetreStatistiques, LaFabriqueEtSonProprietaire) {
    Ref<IInstanciateurStatistiquesListe> fabrique(Creer<TInstanciateurStatistiquesListe>());
    // A second form beside the main one, so that an owner taken from the control can be told from
    // the fallback.
    auto* autre = Creer<TForm>(app_, CreateNew);
    auto* bouton = Creer<TKtLabel>(autre);
    bouton->SetParent(autre);
    const struct {
        TControl* Controle;
        TComponent* Proprietaire;
    } cas[] = {{liste_, fiche_}, {bouton, autre}, {nullptr, fiche_}};
    for (const auto& c : cas) {
        // Forms are not counted: the reference goes before the form.
        auto* f = dynamic_cast<TFormSkinListeStats*>(
            fabrique->CreerFicheStatistiques(c.Controle, source_.Get()).Get());
        ASSERT_TRUE(f);
        EXPECT_EQ(c.Proprietaire, f->Owner());
        EXPECT_TRUE(f->FicheFonctions() && f->FicheCamembert() && f->FichePointHisto());
        // Freed within the loop, so the window owned by autre is gone before autre itself is freed
        // at the end.
        f->Free();
    }
    Ref<IDataSourceListe> sansDonnees(Creer<TSourceSansDonnees>());
    auto* f = dynamic_cast<TFormSkinListeStats*>(
        fabrique->CreerFicheStatistiques(liste_, sansDonnees.Get()).Get());
    ASSERT_TRUE(f);
    // The pages stay null, and the calls below must still work without them: no result, and the
    // pie sheet as the last choice.
    EXPECT_FALSE(f->FicheFonctions() || f->FicheCamembert() || f->FichePointHisto());
    f->Actualiser();
    EXPECT_FALSE(f->AvecResultat());
    EXPECT_EQ(f->TSPie, f->PageAOuvrir());
    f->Free();
    autre->Free();
}

// The console's holder: the column chooser's factory, the statistics factory and the viewer's
// factory (which says why it opens no window).
TEST_F(FenetreStatistiques, LeDetenteurDesFabriquesDeLaConsole) {
    Ref<IInstanciateursServicesListe> detenteur(Creer<TInstanciateursServicesListe>());
    // The casts check the concrete class behind each interface; a null factory fails them too.
    EXPECT_TRUE(dynamic_cast<TInstanciateurFicheCPColonne*>(
        detenteur->GetInstanciateurFicheChoixColonne().Get()));
    EXPECT_TRUE(dynamic_cast<TInstanciateurStatistiquesListe*>(
        detenteur->GetInstanciateurStatistiquesListe().Get()));
    Ref<IInstanciateurVisuTableAff> visu = detenteur->GetInstanciateurVisuTableAff();
    ASSERT_TRUE(visu);
    // An interfacer that exists but was given no table, for the second failure; the first call
    // passes no interfacer at all.
    Ref<TInterfaceurListe> sansTable(Creer<TInterfaceurListe>(nullptr));
    EXPECT_FALSE(
        visu->CreerFicheVisualisation(liste_, TPoint{1, 1}, nullptr, nullptr, nullptr, true));
    EXPECT_FALSE(visu->CreerFicheVisualisation(liste_, TPoint{1, 1}, sansTable.Get(), nullptr,
                                               nullptr, true));
    // One text per refused call, in call order; comparing the whole list also rules out further
    // messages.
    EXPECT_EQ(messages_->Textes(),
              (std::vector<String>{
                  u"La table d'affichage de cette liste n'implémente pas IInterfaceurListe",
                  u"Attention ! FXi de l'interfaceur n'est pas assigné !"}));
}

// With the holders set, the list's statistics button opens the real window beside the list;
// a selection dragged over two code columns fills its pages, and closing it leaves the mode.
TEST_F(FenetreStatistiques, LeBoutonStatistiquesOuvreLaFenetre) {
    // Both holders are in place before the button is clicked. TearDown clears them, as they are
    // global and would otherwise reach the next test.
    Ref<IInstanciateursServicesComposants> composants(Creer<TComposantsEssai>());
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(composants);
    I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(
        Ref<IInstanciateursServicesListe>(Creer<TInstanciateursServicesListe>()));
    table_ = Creer<essais::TTableCodeNom>();
    table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
    // Codes are the squares 1, 4, 9, 16, 25, 36 and ranks run from 1 to 6, so the two columns have
    // different sums, 91 and 21.
    for (int32_t i = 1; i <= 6; ++i)
        table_->AjouterLigne(TypeLigneCodeNom{i * i, u"n" + IntToStr(i), i, 0});
    // Without fixed columns the code column has grid index 0, which centre(0) and the letter A in
    // the title below rely on.
    liste_->Liste()->SetFixedCols(0);
    liste_->AjouterColonne(new essais::TColonneCodeNom(u"Code", table_, true, 70));
    liste_->AjouterColonne(new essais::TColonneCodeNom(u"Nom", table_, false, 90));
    liste_->AjouterColonne(new essais::TColonneCodeNom(u"Rang", table_, true, 70));
    liste_->SetInterfaceur(table_->Interfaceur());
    liste_->SetNombreLignes(6, 0);
    fiche_->Show();

    liste_->ClicBoutonInterne(bStat);
    ASSERT_TRUE(liste_->EstModeTableur());
    auto* f = dynamic_cast<TFormSkinListeStats*>(liste_->FicheStatistiques());
    ASSERT_TRUE(f);
    EXPECT_EQ(fiche_, f->Owner());
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(u"Sélectionner des cellules", f->PanelTitre->Caption());

    TKorvaListe& g = *liste_->Liste();
    // A point in the list's coordinates, in the middle of the column and halfway up the band above
    // the grid (g.Top() / 2). The drag therefore runs above the cells, not over them, and selects
    // whole columns: all six rows, hence A1 to C6 below.
    const auto centre = [&](int32_t ACol) {
        const TRect r = g.CellRect(ACol, 0);
        return TPoint{g.Left() + (r.Left + r.Right) / 2, g.Top() / 2};
    };
    const TPoint a = centre(0), b = centre(2);
    liste_->MouseDown(mbLeft, TShiftState{ssLeft}, a.X, a.Y);
    // The button is still down, so the window shows its waiting line; the range appears in the
    // title after MouseUp.
    liste_->MouseMove(TShiftState{ssLeft}, b.X, b.Y);
    EXPECT_TRUE(f->LblAttente->Visible());
    liste_->MouseUp(mbLeft, {}, b.X, b.Y);
    EXPECT_FALSE(f->LblAttente->Visible());
    EXPECT_EQ(u"Plage de sélection de A1 à C6", f->PanelTitre->Caption());
    ASSERT_TRUE(f->FicheFonctions()->AvecResultat());

    auto* fonctions = dynamic_cast<TFormFonctionsStats*>(f->FicheFonctions());
    ASSERT_TRUE(fonctions);
    // The codes (1 + 4 + ... + 36) and the ranks sum, grouped; the names get no column.
    EXPECT_EQ(4, fonctions->ListeFunc->GetNombreColonnes());
    // ListeFunc counts its columns from 1: 1 holds the function names, 2 the codes, 3 the ranks
    // and 4 the grouped calculation.
    TInfoColStat* colonne = dynamic_cast<TInfoColStat*>(fonctions->ListeFunc->GetColonne(2));
    ASSERT_TRUE(colonne);
    EXPECT_EQ(u"Code", colonne->TitreLong);
    TKorvaListe& gf = *fonctions->ListeFunc->Liste();
    TypeInfosCell somme;
    TListOrmelDrawState etat;
    // The rows after the fixed ones are the hidden level line, Min, Max and Somme, so + 3 is the
    // sum: 1 + 4 + 9 + 16 + 25 + 36 = 91.
    colonne->GetInfosCell(gf.NumeroDeLigne(gf.FixedRows() + 3), etat, somme);
    EXPECT_DOUBLE_EQ(91, somme.GetStatDouble());

    auto* points = dynamic_cast<TFormGenerationGraphiquePointHisto*>(f->FichePointHisto());
    ASSERT_TRUE(points);
    // Codes and ranks pair up row by row: six rows, six points.
    EXPECT_EQ(6u, points->Nuage().Points.size());

    // The window beside the list, on each page.
    f->SetBounds(fiche_->Left() + 420, fiche_->Top(), 520, 300);
    // Each sheet is made active before its capture, as a page control shows one sheet at a time.
    f->PageCtrlStats->SetActivePage(f->TSFunc);
    essais::CapturerEcran("fonctions");
    f->PageCtrlStats->SetActivePage(f->TSPie);
    essais::CapturerEcran("camembert");
    f->PageCtrlStats->SetActivePage(f->TSHistoBase);
    essais::CapturerEcran("points");

    f->Close();
    // Lets work that Close left in the message queue run before the checks. From here on f must
    // not be used, as the window may be gone.
    app_->ProcessMessages();
    EXPECT_FALSE(liste_->EstModeTableur());
    EXPECT_EQ(nullptr, liste_->FicheStatistiques());
}

} // namespace
