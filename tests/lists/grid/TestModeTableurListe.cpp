// The skinned list's spreadsheet-and-statistics mode: entering and leaving it gives back the
// exact options; the statistics form of the list-service holder beside the list, whose
// closing leaves the mode and while open keeps it; the header margins and their painting
// (line numbers, column letters, the selection's bands); the header clicks and drags; and
// the showcase list captured in the mode, light and dark.

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_KtForm.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/GenStatsObjectListe.h"
#include "lists/grid/I_InstanciateursServicesListe.h"
#include "lists/grid/I_VisualisateurTableAffXi.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/statistics/StatistiquesListe.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/lists/grid/TableCodeNomEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TypeLigneTableur = TypeLigneCodeNom;
using TTableTableur = essais::TTableCodeNom;

// The code as a number, or the name.
struct TColonneTableur : essais::TColonneCodeNom {
    TColonneTableur(const String& ANom, TTableTableur* ATable, bool ACode)
        : TColonneCodeNom(ANom, ATable, ACode, 70) {}
};

// A form as the list sees it: it records what the list asks of it; Fermer closes it as its
// window would, telling its closing notice.
class TFicheEssai : public TInterfacedObject,
                    public virtual IKtForm,
                    public virtual IFicheVisuTableAff,
                    public virtual IFicheStats {
    KT_CLASSE(TFicheEssai, TInterfacedObject)
public:
    TPoint Position{-1, -1};
    int Montree = 0;
    bool Visible = false;
    bool Liberee = false;
    std::vector<Cardinal> Numeros;
    TCloseEvent SurFermeture;

    void Fermer() {
        // A copy: the notice may be removed while it runs. As a window closes: hidden unless
        // the notice asks for it to be freed.
        const TCloseEvent notice = SurFermeture;
        TCloseAction action = caHide;
        Visible = false;
        if (notice) notice(nullptr, action);
        if (action == caFree) Release();
    }

    void SetPosition(TPosition) override {}
    void Free() override {}
    void Release() override { Liberee = true; }
    void Show() override {
        ++Montree;
        Visible = true;
    }
    void Hide() override { Visible = false; }
    void SetOnClose(TCloseEvent AEvent) override { SurFermeture = std::move(AEvent); }
    void SetOnHide(TNotifyEvent) override {}
    bool GetVisible() override { return Visible; }
    int32_t GetWidth() override { return 200; }
    void SetBounds(int32_t, int32_t, int32_t, int32_t) override {}
    void DemanderPosition(const TPoint& APoint) override { Position = APoint; }
    void PlacerPresDe(const TRect&) override {}
    void SetFermetureForcee(bool) override {}
    bool GetFermetureForcee() override { return false; }
    bool EstModale() override { return false; }
    void SetShowCaptionFormat(TypePCaptionFormat) override {}
    void SetShowCaption(const String&) override {}
    void SetShowCaptionHAlign(TAlignment) override {}
    void SetShowCaptionVAlign(TVerticalAlignment) override {}
    void SetEncadre(bool) override {}
    void SelectionnerNumeroDistant(Cardinal ANumero) override { Numeros.push_back(ANumero); }
    // What the list asks of a statistics window, in order: 'V' Vider, 'S'
    // SignalerSelectionEnCours, 'A' Actualiser.
    std::string Appels;
    void Actualiser() override { Appels += 'A'; }
    void Vider() override { Appels += 'V'; }
    void SignalerSelectionEnCours() override { Appels += 'S'; }
    bool AvecResultat() override { return false; }
};

// Both holders and the two factories of the list's windows, each window a TFicheEssai.
class TServicesEssai : public TInterfacedObject,
                       public virtual IInstanciateursServicesComposants,
                       public virtual IInstanciateursServicesListe,
                       public virtual IInstanciateurStatistiquesListe,
                       public virtual IInstanciateurVisuTableAff {
    KT_CLASSE(TServicesEssai, TInterfacedObject)
public:
    Ref<TFicheEssai> Statistiques;
    IDataSourceListe* Source = nullptr;
    TControl* ControleStatistiques = nullptr;
    Ref<TFicheEssai> Visu;
    TControl* ControleVisu = nullptr;
    TPoint PositionVisu{-1, -1};
    IInterfaceurListe* Interfaceur = nullptr;
    Ref<IHandlerEventFicheVisuTableAff> Gestionnaire;
    bool NonModal = false;
    int Creations = 0;

    Ref<IInstanciateurToast> GetInstanciateurToast() override { return nullptr; }
    Ref<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() override {
        return nullptr;
    }
    Ref<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() override { return nullptr; }
    Ref<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() override { return nullptr; }
    Ref<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() override {
        return nullptr;
    }
    // The column chooser is not these tests' concern: asked for, the test fails (and no
    // chooser's declaration is needed here).
    Ref<IInstanciateurFicheChoixColonne> GetInstanciateurFicheChoixColonne() override {
        throw std::logic_error("no column chooser in the spreadsheet tests");
    }
    Ref<IInstanciateurVisuTableAff> GetInstanciateurVisuTableAff() override { return this; }
    Ref<IInstanciateurStatistiquesListe> GetInstanciateurStatistiquesListe() override {
        return this;
    }
    Ref<IFicheStats> CreerFicheStatistiques(TControl* AControle,
                                            IDataSourceListe* ASource) override {
        ++Creations;
        ControleStatistiques = AControle;
        Source = ASource;
        Statistiques = Creer<TFicheEssai>();
        return Statistiques.Get();
    }
    Ref<IKtForm> CreerFicheVisualisation(TControl* AControle, const TPoint& APosition,
                                         IInterfaceurListe* AInterfaceur,
                                         IHandlerEventFicheVisuTableAff* AGestionnaire,
                                         TKtSkinData*, bool ANonModal) override {
        ++Creations;
        ControleVisu = AControle;
        PositionVisu = APosition;
        Interfaceur = AInterfaceur;
        Gestionnaire = AGestionnaire;
        NonModal = ANonModal;
        Visu = Creer<TFicheEssai>();
        return Visu.Get();
    }
};

// The list with the panel's own mouse handlers reachable.
class TListeTableur : public TKtSkinListe {
    KT_CLASSE(TListeTableur, TKtSkinListe)
public:
    using TKtCustomSkinListe::MouseDown;
    using TKtCustomSkinListe::MouseMove;
    using TKtCustomSkinListe::MouseUp;
    using TKtSkinListe::TKtSkinListe;
};

KT_DEFINIR_CLASSE(TListeTableur, TKtSkinListe)
KT_DEFINIR_CLASSE(TFicheEssai, TInterfacedObject, IWindowForm, IKtForm, IFicheVisuTableAff,
                  IFicheStats)
KT_DEFINIR_CLASSE(TServicesEssai, TInterfacedObject, IInstanciateursServicesComposants,
                  IInstanciateursServicesListe, IInstanciateurStatistiquesListe,
                  IInstanciateurVisuTableAff)

class ModeTableurListe : public TSkinListeEssai<TListeTableur> {
protected:
    void TearDown() override {
        Retirer();
        if (liste_) liste_->SetInterfaceur(nullptr);
        LibererFiche();
        if (table_) table_->Free();
        TSkinListeEssai::TearDown();
    }
    // ALignes lines "n" with code n, a code and a name column (then AAutres more code
    // columns of AW pixels), no fixed column.
    void Remplir(int32_t ALignes, int32_t AAutres = 0, int32_t AW = 70, bool AInverse = false) {
        table_ = Creer<TTableTableur>();
        table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        for (int32_t i = 1; i <= ALignes; ++i)
            table_->AjouterLigne(
                TypeLigneTableur{i, u"n" + IntToStr(i), AInverse ? ALignes + 1 - i : i, 0});
        Grille().SetFixedCols(0);
        liste_->AjouterColonne(new TColonneTableur(u"Code", table_, true));
        liste_->AjouterColonne(new TColonneTableur(u"Nom", table_, false));
        for (int32_t i = 0; i < AAutres; ++i) {
            liste_->AjouterColonne(new TColonneTableur(u"K" + IntToStr(i), table_, true));
            liste_->SetLargeurColonne(3 + i, AW);
        }
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(ALignes, 0);
    }
    // The centre of the header of grid column ACol (AColonne) or of grid row ARow, in the
    // list.
    TPoint CentreEntete(int32_t AIndice, bool AColonne) {
        TKorvaListe& g = Grille();
        if (AColonne) {
            const TRect r = g.CellRect(AIndice, 0);
            return TPoint{g.Left() + (r.Left + r.Right) / 2, g.Top() / 2};
        }
        const TRect r = g.CellRect(0, AIndice);
        return TPoint{g.Left() / 2, g.Top() + (r.Top + r.Bottom) / 2};
    }
    void Cliquer(const TPoint& P, TShiftState AShift = {}) {
        liste_->MouseDown(mbLeft, AShift + TShiftState{ssLeft}, P.X, P.Y);
        liste_->MouseUp(mbLeft, AShift, P.X, P.Y);
    }
    std::vector<TListCoord> Cellules() { return Grille().CellsSelection().EnVecteur(); }
    std::vector<TListCoord> Bloc(int32_t AC0, int32_t AC1, int32_t AR0, int32_t AR1) {
        std::vector<TListCoord> v;
        for (int32_t r = AR0; r <= AR1; ++r)
            for (int32_t c = AC0; c <= AC1; ++c)
                v.push_back(TListCoord{c, r});
        return v;
    }
    static std::vector<TListCoord> Tries(std::vector<TListCoord> V) {
        std::sort(V.begin(), V.end(), [](const TListCoord& A, const TListCoord& B) {
            return A.Y != B.Y ? A.Y < B.Y : A.X < B.X;
        });
        return V;
    }
    // Both holders registered (the component holder alone with AListe false).
    void Installer(bool AListe = true) {
        services_ = Creer<TServicesEssai>();
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
            services_.Get());
        if (AListe)
            I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(services_.Get());
    }
    void Retirer() {
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(nullptr);
    }
    TMenuItem* EntreeMode() {
        OptionsLibrairiesCourantes.debug = true;
        liste_->GetBoutonInterne(bExport);
        liste_->AscenseurV()->PreparerMenuExport();
        return liste_->AscenseurV()->ElementModeTableur();
    }

    TTableTableur* table_ = nullptr;
    Ref<TServicesEssai> services_;
};

const String kActiver = u"DEBUG - Activer le mode \"Tableur et statistiques\"";
const String kQuitter = u"DEBUG - Quitter le mode \"Tableur et statistiques\"";

// Entering changes the options as the mode wants them and leaving gives back the exact sets
// the list had, whatever they were; entering twice keeps the first saved sets.
TEST_F(ModeTableurListe, EntrerEtQuitterRendentLesOptionsExactes) {
    Remplir(5);
    const TOrmelOptions gardees{AvecDragMulti, AvecCreation, AvecSuppression, AvecModification,
                                AvecDragDrop};
    const struct {
        TListOptions Options;
        TOrmelOptions Ormel;
    } cas[] = {
        {{goFixedVertLine, goVertLine, goHorzLine}, {AvecMultiSelec}},
        {{goColSizing, goRangeSelect}, {SansSelection}},
        {{goCellSelect}, {AvecCreation, AvecDragDrop, SansSelection, AvecModification}},
        {{}, {}},
        {{goRowMoving, goColMoving, goEditing, goThumbTracking},
         {AvecMultiSelec, AvecDragMulti, AvecCreation, AvecSuppression, AvecModification,
          SansSelection, AvecDragDrop, AvecSelectionFixedCol}},
    };
    int redimensions = 0;
    liste_->OnPostResize = [&](TObject* ASender) {
        EXPECT_EQ(liste_, ASender);
        ++redimensions;
    };
    for (const auto& c : cas) {
        const std::string titre = std::to_string(&c - cas);
        liste_->SetOptions(c.Options);
        liste_->SetOrmelOptions(c.Ormel);
        // What the grid made of them (it may drop a member that another excludes).
        const TListOptions avant = liste_->Options();
        const TOrmelOptions ormelAvant = liste_->OrmelOptions();
        const int32_t fixes = liste_->FixedRows();
        redimensions = 0;
        liste_->EntrerModeTableur();
        ASSERT_TRUE(liste_->EstModeTableur()) << titre;
        EXPECT_NE(nullptr, dynamic_cast<TGenStatsObjectListe*>(liste_->SourceStatistiques()));
        TListOptions attendues = avant;
        attendues.Inclure(goRangeSelect);
        attendues.Inclure(goCellSelect);
        EXPECT_EQ(attendues, liste_->Options()) << titre;
        TOrmelOptions ormel = ormelAvant * gardees;
        ormel.Inclure(AvecMultiSelec);
        ormel.Inclure(AvecSelectionFixedCol);
        EXPECT_EQ(ormel, liste_->OrmelOptions()) << titre;
        EXPECT_FALSE(liste_->OrmelOptions().Contient(SansSelection)) << titre;
        EXPECT_EQ(1, redimensions) << titre;

        TGenStatsObject* source = liste_->SourceStatistiques();
        liste_->EntrerModeTableur();
        EXPECT_EQ(source, liste_->SourceStatistiques()) << "already on: " << titre;
        EXPECT_EQ(1, redimensions) << titre;

        liste_->QuitterModeTableur();
        EXPECT_FALSE(liste_->EstModeTableur()) << titre;
        EXPECT_EQ(nullptr, liste_->SourceStatistiques()) << titre;
        EXPECT_EQ(avant, liste_->Options()) << titre;
        EXPECT_EQ(ormelAvant, liste_->OrmelOptions()) << titre;
        EXPECT_EQ(fixes, liste_->FixedRows()) << titre;
        EXPECT_EQ(2, redimensions) << titre;
        liste_->QuitterModeTableur();
        EXPECT_EQ(2, redimensions) << "already off: " << titre;
    }
}

// The margins: the grid leaves room on the left for two blanks and the row count, and on
// top for 1.2 cumul buttons; leaving the mode puts it back at (1, 1).
TEST_F(ModeTableurListe, LesMargesDesEntetes) {
    Remplir(120);
    ASSERT_EQ((TPoint{1, 1}), (TPoint{Grille().Left(), Grille().Top()}));
    const int32_t largeur = Grille().Width();
    const int32_t horsCellules = liste_->GetLargeurHorsCellules();
    const int32_t ideale = liste_->GetHauteurIdeale();
    liste_->EntrerModeTableur();
    liste_->Canvas()->Font()->Assign(Grille().Font());
    const int32_t gauche = liste_->Canvas()->TextWidth(u"  " + IntToStr(Grille().RowCount()));
    EXPECT_GT(gauche, liste_->Canvas()->TextWidth(u"  12")) << "three digits and two blanks";
    EXPECT_EQ(gauche, Grille().Left());
    EXPECT_EQ(int32_t(1.2 * Grille().CoteBoutonCumul()), Grille().Top());
    EXPECT_GT(Grille().Top(), 0);
    EXPECT_EQ(largeur, Grille().Width()) << "the columns fit: the grid is as wide as they are";
    EXPECT_EQ(gauche + largeur + 1, liste_->AscenseurV()->Left()) << "the bar follows them";
    // The margin counts, and so does the pixel the grid leaves before the bar in the mode.
    EXPECT_EQ(horsCellules + gauche, liste_->GetLargeurHorsCellules()) << "the margin counts";
    EXPECT_EQ(ideale + Grille().Top() - 1, liste_->GetHauteurIdeale());
    liste_->QuitterModeTableur();
    EXPECT_EQ((TPoint{1, 1}), (TPoint{Grille().Left(), Grille().Top()}));
    EXPECT_EQ(largeur, Grille().Width());
    EXPECT_EQ(horsCellules, liste_->GetLargeurHorsCellules());
}

// Leaving the mode takes the columns' gathered statistics and marks and the cell selection
// with it.
TEST_F(ModeTableurListe, QuitterEffaceLesMarquesEtLesCellules) {
    Remplir(4);
    liste_->EntrerModeTableur();
    TGenStatsObject* source = liste_->SourceStatistiques();
    TAbstractInfoColonne* code = Grille().ColonneVisibleA(0);
    TAbstractInfoColonne* nom = Grille().ColonneVisibleA(1);
    source->PreparerColonne(code);
    ASSERT_FALSE(code->FStatInfosCell.empty());
    source->MontrerColonnes(nom, code);
    ASSERT_TRUE(nom->Selected);
    ASSERT_TRUE(code->Highlighted);
    ASSERT_FALSE(Grille().CellsSelection().Vide());
    liste_->QuitterModeTableur();
    for (TAbstractInfoColonne* c : {code, nom}) {
        EXPECT_TRUE(c->FStatInfosCell.empty()) << (c == code ? "code" : "name");
        EXPECT_FALSE(c->Selected) << (c == code ? "code" : "name");
        EXPECT_FALSE(c->Highlighted) << (c == code ? "code" : "name");
    }
    EXPECT_TRUE(Grille().CellsSelection().Vide());
}

// The mode with its form: made by the statistics factory for this list and its source,
// placed at the list's top right corner and shown; the mode cannot be left while it is open;
// closing the form leaves the mode, and the debug entry's caption follows.
TEST_F(ModeTableurListe, LaFicheDeStatistiquesTientLeMode) {
    Remplir(4);
    Installer();
    TMenuItem* entree = EntreeMode();
    ASSERT_NE(nullptr, entree);
    EXPECT_EQ(kActiver, entree->Caption);
    liste_->ActiverModeTableur();
    ASSERT_TRUE(liste_->EstModeTableur());
    ASSERT_TRUE(services_->Statistiques);
    TFicheEssai& fiche = *services_->Statistiques;
    EXPECT_EQ(liste_, services_->ControleStatistiques);
    EXPECT_EQ(dynamic_cast<IDataSourceListe*>(liste_->SourceStatistiques()), services_->Source);
    const int32_t droite =
        std::max(Grille().Width(), liste_->AscenseurV()->Left() + liste_->AscenseurV()->Width());
    EXPECT_EQ(liste_->ClientToScreen(TPoint{droite, 0}), fiche.Position);
    EXPECT_EQ(1, fiche.Montree);
    EXPECT_TRUE(fiche.SurFermeture);
    EXPECT_EQ(kQuitter, entree->Caption);
    liste_->AscenseurV()->PreparerMenuExport();
    entree = liste_->AscenseurV()->ElementModeTableur();
    EXPECT_EQ(kQuitter, entree->Caption) << "a menu made again in the mode";
    liste_->ActiverModeTableur();
    EXPECT_EQ(1, services_->Creations) << "one form at a time";

    liste_->QuitterModeTableur();
    EXPECT_TRUE(liste_->EstModeTableur()) << "the form is open";
    fiche.Fermer();
    EXPECT_FALSE(liste_->EstModeTableur());
    EXPECT_EQ(nullptr, liste_->FicheStatistiques());
    EXPECT_TRUE(fiche.Liberee);
    EXPECT_FALSE(fiche.SurFermeture) << "its notice removed";
    EXPECT_EQ(kActiver, entree->Caption);

    // The debug entry and the statistics button switch it too.
    entree->Click();
    EXPECT_TRUE(liste_->EstModeTableur());
    EXPECT_EQ(2, services_->Creations);
    entree->Click();
    EXPECT_FALSE(liste_->EstModeTableur());
    EXPECT_TRUE(services_->Statistiques->Liberee);
    TKtSkinListeBoutonImage* bouton = liste_->GetBoutonInterne(bStat);
    liste_->ClicBoutonInterne(bStat);
    EXPECT_TRUE(liste_->EstModeTableur());
    EXPECT_TRUE(bouton->EstEnfonce());
    services_->Statistiques->Fermer();
    EXPECT_FALSE(bouton->EstEnfonce()) << "the form closed by itself raises the button";
    liste_->ClicBoutonInterne(bStat);
    liste_->ClicBoutonInterne(bStat);
    EXPECT_FALSE(liste_->EstModeTableur());
    EXPECT_FALSE(bouton->EstEnfonce());
    int stat = 0;
    liste_->OnBoutonStatClick = [&](TObject*) { ++stat; };
    liste_->ClicBoutonInterne(bStat);
    EXPECT_EQ(1, stat);
    EXPECT_FALSE(liste_->EstModeTableur()) << "the screen's statistics instead";
}

// Without the component holder no form is offered and the mode does not start; with it but
// without the list holder the mode starts without a form and leaves freely.
TEST_F(ModeTableurListe, SansLesDetenteursPasDeFiche) {
    Remplir(4);
    liste_->ActiverModeTableur();
    EXPECT_FALSE(liste_->EstModeTableur());
    Installer(false);
    liste_->ActiverModeTableur();
    EXPECT_TRUE(liste_->EstModeTableur());
    EXPECT_EQ(nullptr, liste_->FicheStatistiques());
    EXPECT_EQ(0, services_->Creations);
    liste_->DesactiverModeTableur(liste_);
    EXPECT_FALSE(liste_->EstModeTableur());
}

// The list destroyed with its forms open: their notices go, they are released, the mode ends
// without touching the freed grid, and the viewer's handler held on finds no line.
TEST_F(ModeTableurListe, LaDestructionFermeLaFiche) {
    Remplir(4);
    Installer();
    liste_->ActiverModeTableur();
    liste_->AfficherVisuTableAff();
    Ref<TFicheEssai> statistiques = services_->Statistiques;
    Ref<TFicheEssai> visu = services_->Visu;
    ASSERT_TRUE(statistiques && visu);
    liste_->SetInterfaceur(nullptr);
    LibererFiche();
    EXPECT_TRUE(statistiques->Liberee);
    EXPECT_FALSE(statistiques->SurFermeture);
    EXPECT_TRUE(visu->Liberee);
    EXPECT_FALSE(visu->SurFermeture);
    EXPECT_FALSE(services_->Gestionnaire->SelectionnerArticle(1)) << "the list is gone";
}

// A statistics form freed after the list (its release waits for the event loop) may still
// hold the source and clear its marks on the way out: the source then reaches no grid.
TEST_F(ModeTableurListe, LaSourceTenueApresLaListeNeTouchePlusLaGrille) {
    Remplir(4);
    Installer();
    liste_->ActiverModeTableur();
    ASSERT_TRUE(services_->Source);
    const Ref<TGenStatsObject> source = dynamic_cast<TGenStatsObject*>(services_->Source);
    ASSERT_TRUE(source);
    liste_->SetInterfaceur(nullptr);
    LibererFiche();
    source->MontrerColonnes(nullptr, nullptr);
    source->MontrerCellules({TListCoord{1, 1}});
    source->PreparerColonne(nullptr);
    std::vector<TAbstractInfoColonne*> colonnes{nullptr};
    String tri1 = u"x", tri2 = u"y";
    source->GetColonnes(colonnes, tri1, tri2);
    EXPECT_TRUE(colonnes.empty());
    EXPECT_EQ(u"", tri1 + tri2);
    EXPECT_EQ(nullptr, source->GetColonne(0));
    String nom = u"x";
    source->GetNomCellule(nom, TListCoord{1, 1});
    EXPECT_EQ(u"", nom);
    EXPECT_EQ(u"Niveau 1", source->GetNomsNiveaux()[0]);
    EXPECT_EQ(u"", services_->Source->TexteReferenceCellule(TPoint{1, 1}));
    services_->Source->SelectionnerCellules({TPoint{1, 1}});
}

// In the mode the arrows are off and the selection's changes fire neither SurSelection nor
// SurRequeteSelectionBloc.
TEST_F(ModeTableurListe, DansLeModeNiFlechesNiSurSelection) {
    Remplir(4);
    liste_->SetAvecBoutonsFleches(true);
    int selections = 0;
    liste_->SurSelection = [&](TObject*) { ++selections; };
    liste_->AffecterTableauSelection({2});
    liste_->DoSelectionChangee();
    EXPECT_EQ(1, selections);
    EXPECT_TRUE(liste_->GetBoutonInterne(bFlecheHaut)->Enabled());
    liste_->EntrerModeTableur();
    liste_->MettreAJourBoutons();
    EXPECT_FALSE(liste_->GetBoutonInterne(bFlecheHaut)->Enabled());
    EXPECT_FALSE(liste_->GetBoutonInterne(bFlecheBas)->Enabled());
    liste_->DoSelectionChangee();
    EXPECT_EQ(1, selections);

    int blocs = 0;
    liste_->SurRequeteSelectionBloc = [&](TObject*) { ++blocs; };
    Grille().SelectionnerPlageCellules(TListCoord{0, 1}, TListCoord{1, 3});
    EXPECT_EQ(0, blocs) << "no block request in the mode";
    liste_->QuitterModeTableur();
    liste_->SetOptions(TListOptions(liste_->Options()).Inclure(goCellSelect));
    Grille().SelectionnerPlageCellules(TListCoord{0, 1}, TListCoord{1, 3});
    EXPECT_EQ(1, blocs);
}

// The headers as painted: the line numbers from 1 on the first data row, the column letters
// A, B, ... Z, AA, AB from the grid column index, each in a header-coloured rectangle framed
// in the fixed line colour; the corner in the header colour; nothing outside the mode.
TEST_F(ModeTableurListe, LesEntetesLisentLettresEtNumeros) {
    liste_->SetBounds(0, 0, 1100, 300);
    Remplir(5, 28, 30);
    TKorvaListe& g = Grille();
    essais::TCanevasEnregistreur hors;
    liste_->PeindreSurface(hors);
    EXPECT_TRUE(hors.Textes().empty()) << "no headers outside the mode";

    liste_->EntrerModeTableur();
    ASSERT_EQ(30, g.ColCount());
    essais::TCanevasEnregistreur canevas;
    liste_->PeindreSurface(canevas);
    std::vector<String> textes;
    for (const essais::TPrimitive* t : canevas.Textes())
        textes.push_back(t->Texte);
    std::vector<String> attendus;
    for (int32_t l = 1; l <= 5; ++l)
        attendus.push_back(IntToStr(l));
    for (int32_t c = 0; c < 30; ++c)
        attendus.push_back(TKorvaListe::LettresColonne(c));
    EXPECT_EQ(attendus, textes);
    EXPECT_EQ(u"Z", attendus[5 + 25]);
    EXPECT_EQ(u"AD", attendus.back());

    const TColor fond = g.Peintres().CouleurFondEtat(TListOrmelDrawState{gdFixed});
    const auto fonds = canevas.Avec("FillRect");
    ASSERT_FALSE(fonds.empty());
    EXPECT_EQ((TRect{0, 0, g.Left(), g.Top() + g.CellRect(0, 1).Top}), fonds[0]->Rect())
        << "the corner, beside the titles too";
    EXPECT_EQ(fond, fonds[0]->Etat.CouleurPinceau);
    const TRect ligne1 = g.CellRect(0, 1);
    const TRect b = g.CellRect(1, 0);
    bool ligne = false, colonne = false;
    for (const essais::TPrimitive* f : fonds) {
        if (f->Rect() == TRect{0, g.Top() + ligne1.Top, g.Left(), g.Top() + ligne1.Bottom})
            ligne = f->Etat.CouleurPinceau == fond;
        if (f->Rect() == TRect{g.Left() + b.Left, 0, g.Left() + b.Right, g.Top()})
            colonne = f->Etat.CouleurPinceau == fond;
    }
    EXPECT_TRUE(ligne) << "line 1's header as high as its row";
    EXPECT_TRUE(colonne) << "B's header as wide as its column";
    const auto cadres = canevas.Avec("FrameRect");
    ASSERT_GT(cadres.size(), 35u);
    EXPECT_EQ(g.CouleurTraitFixe(), cadres[0]->Etat.CouleurPinceau);
}

// A selected cell puts a 2-pixel band in the selection colour on its row's header (right
// edge) and on its column's (bottom edge); the other headers have none.
TEST_F(ModeTableurListe, LesEntetesMarquentLaSelection) {
    Remplir(5, 2);
    liste_->EntrerModeTableur();
    TKorvaListe& g = Grille();
    g.SelectionnerPlageCellules(TListCoord{1, 2}, TListCoord{2, 3});
    const TColor marque = g.Peintres().CouleurFondEtat(TListOrmelDrawState{gdSelected});
    essais::TCanevasEnregistreur canevas;
    liste_->PeindreSurface(canevas);
    std::vector<TRect> bandes;
    for (const essais::TPrimitive* f : canevas.Avec("FillRect"))
        if (f->Etat.CouleurPinceau == marque) bandes.push_back(f->Rect());
    std::vector<TRect> attendues;
    for (int32_t r : {2, 3}) {
        const TRect c = g.CellRect(0, r);
        attendues.push_back(TRect{g.Left() - 2, g.Top() + c.Top, g.Left(), g.Top() + c.Bottom});
    }
    for (int32_t col : {1, 2}) {
        const TRect c = g.CellRect(col, 0);
        attendues.push_back(TRect{g.Left() + c.Left, g.Top() - 2, g.Left() + c.Right, g.Top()});
    }
    EXPECT_EQ(attendues, bandes);
}

// The header clicks: a column header selects its column alone, Ctrl toggles one more, Shift
// runs from the first marked one; a row header selects its row, Ctrl takes it out again,
// Shift spans from the first selected cell's row; the corner selects every cell. Each runs
// the selection-changed processing and fires OnMouseDown.
TEST_F(ModeTableurListe, LesClicsSurLesEntetes) {
    Remplir(6, 2);
    liste_->EntrerModeTableur();
    TKorvaListe& g = Grille();
    const int32_t der = g.RowCount() - 1;
    int appuis = 0, infos = 0;
    liste_->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++appuis; };
    liste_->SurAfficherInfos = [&](TObject*) { ++infos; };

    Cliquer(CentreEntete(1, true));
    EXPECT_EQ(Bloc(1, 1, 1, der), Tries(Cellules()));
    EXPECT_TRUE(g.ColonneVisibleA(1)->Selected);
    Cliquer(CentreEntete(3, true), TShiftState{ssCtrl});
    EXPECT_TRUE(g.ColonneVisibleA(1)->Selected);
    EXPECT_TRUE(g.ColonneVisibleA(3)->Selected);
    EXPECT_EQ(2 * (der), int32_t(Cellules().size()));
    Cliquer(CentreEntete(1, true), TShiftState{ssCtrl});
    EXPECT_FALSE(g.ColonneVisibleA(1)->Selected) << "Ctrl toggles";
    EXPECT_EQ(Bloc(3, 3, 1, der), Tries(Cellules()));
    Cliquer(CentreEntete(0, true), TShiftState{ssShift});
    EXPECT_EQ(Bloc(0, 3, 1, der), Tries(Cellules())) << "from the first marked column";

    Cliquer(CentreEntete(2, false));
    EXPECT_EQ(Bloc(0, 3, 2, 2), Tries(Cellules()));
    Cliquer(CentreEntete(4, false), TShiftState{ssShift});
    EXPECT_EQ(Bloc(0, 3, 2, 4), Tries(Cellules()));
    Cliquer(CentreEntete(3, false), TShiftState{ssCtrl});
    std::vector<TListCoord> sans = Bloc(0, 3, 2, 2);
    for (const TListCoord& c : Bloc(0, 3, 4, 4))
        sans.push_back(c);
    EXPECT_EQ(sans, Tries(Cellules())) << "Ctrl takes the selected row out";
    Cliquer(CentreEntete(3, false), TShiftState{ssCtrl});
    EXPECT_EQ(Bloc(0, 3, 2, 4), Tries(Cellules())) << "and puts it back";

    Cliquer(TPoint{1, 1});
    EXPECT_EQ(Bloc(0, 3, 1, der), Tries(Cellules())) << "the corner";
    EXPECT_EQ(9, appuis);
    EXPECT_EQ(9, infos) << "one selection-changed processing a click";
    EXPECT_EQ(0, g.EtatSuivi());
}

// A drag over column headers with the button held: the tracking state is selecting, the
// columns from the first header to the one under the mouse are selected; the release ends it.
TEST_F(ModeTableurListe, UnGlisserSurLesEntetes) {
    Remplir(4, 3);
    liste_->EntrerModeTableur();
    TKorvaListe& g = Grille();
    const int32_t der = g.RowCount() - 1;
    const TPoint a = CentreEntete(1, true), c = CentreEntete(3, true);
    liste_->MouseDown(mbLeft, TShiftState{ssLeft}, a.X, a.Y);
    liste_->MouseMove(TShiftState{ssLeft}, c.X, c.Y);
    EXPECT_EQ(5, g.EtatSuivi());
    EXPECT_EQ(Bloc(1, 3, 1, der), Tries(Cellules()));
    liste_->MouseUp(mbLeft, {}, c.X, c.Y);
    EXPECT_EQ(0, g.EtatSuivi());

    const TPoint l2 = CentreEntete(2, false), l3 = CentreEntete(3, false);
    liste_->MouseDown(mbLeft, TShiftState{ssLeft}, l2.X, l2.Y);
    liste_->MouseMove(TShiftState{ssLeft}, l3.X, l3.Y);
    EXPECT_EQ(Bloc(0, 4, 2, 3), Tries(Cellules()));
    liste_->MouseUp(mbLeft, {}, l3.X, l3.Y);
    EXPECT_EQ(0, g.EtatSuivi());
}

// Without a button the mouse over a header frames its whole column or row, over the corner
// the whole data area (once until it leaves it).
TEST_F(ModeTableurListe, LeSurvolDesEntetes) {
    Remplir(6, 2);
    liste_->EntrerModeTableur();
    TKorvaListe& g = Grille();
    const TRect premiere = g.CellRect(0, g.FixedRows());
    const TPoint b = CentreEntete(1, true);
    liste_->MouseMove({}, b.X, b.Y);
    const TRect cb = g.CellRect(1, 0);
    EXPECT_EQ((TRect{cb.Left, premiere.Top, cb.Right, g.Height()}), g.CadreSurvolAffiche());
    const TPoint l3 = CentreEntete(3, false);
    liste_->MouseMove({}, l3.X, l3.Y);
    const TRect c3 = g.CellRect(0, 3);
    EXPECT_EQ((TRect{0, c3.Top, g.Width(), c3.Bottom}), g.CadreSurvolAffiche());
    liste_->MouseMove({}, 1, 1);
    EXPECT_EQ((TRect{0, premiere.Top, g.Width(), g.Height()}), g.CadreSurvolAffiche());
    EXPECT_EQ(0, g.EtatSuivi()) << "no selection without the button";
    EXPECT_TRUE(Cellules().empty());
}

// The viewer: made once with the list as owner, its top right corner, the bound interfacer,
// a handler and the list's option; asked again it comes to the front; closing it lets a new
// one be made. Without the component holder none is offered.
TEST_F(ModeTableurListe, LeVisualisateurDeLaTable) {
    Remplir(5);
    liste_->AfficherVisuTableAff();
    EXPECT_EQ(nullptr, liste_->FicheVisuTableAff());
    Installer();
    liste_->SetOptionVisuTableAff(false);
    liste_->ClicBoutonInterne(bVisuTableAff);
    ASSERT_TRUE(services_->Visu);
    TFicheEssai& visu = *services_->Visu;
    EXPECT_EQ(liste_, services_->ControleVisu);
    const int32_t droite =
        std::max(Grille().Width(), liste_->AscenseurV()->Left() + liste_->AscenseurV()->Width());
    EXPECT_EQ(liste_->ClientToScreen(TPoint{droite, 0}), services_->PositionVisu);
    EXPECT_EQ(table_->Interfaceur(), services_->Interfaceur);
    EXPECT_TRUE(services_->Gestionnaire);
    EXPECT_FALSE(services_->NonModal) << "the list's option";
    EXPECT_EQ(visu.Montree, 0);
    liste_->AfficherVisuTableAff();
    EXPECT_EQ(1, services_->Creations);
    EXPECT_EQ(1, visu.Montree) << "brought to the front";
    visu.Fermer();
    EXPECT_EQ(nullptr, liste_->FicheVisuTableAff());
    EXPECT_TRUE(visu.Liberee) << "closed, the viewer is released, not left hidden";
    liste_->AfficherVisuTableAff();
    EXPECT_EQ(2, services_->Creations);
}

// The viewer follows the selection: the article of the first selected line, or of the first
// selected cell's row in cell selection; no selection tells nothing. Its handler selects the
// line of an article alone and shows it, and answers false for an article without a line.
TEST_F(ModeTableurListe, LeVisualisateurEtLaSelection) {
    // The display order is not the numbers' order.
    Remplir(30, 0, 70, true);
    Installer();
    liste_->AfficherVisuTableAff();
    ASSERT_TRUE(services_->Visu);
    TFicheEssai& visu = *services_->Visu;
    TKorvaListe& g = Grille();
    const Cardinal article3 = g.NumeroDeLigne(g.FixedRows() + 2);
    ASSERT_NE(3u, article3);
    liste_->AffecterTableauSelection({3, 5});
    liste_->DoSelectionChangee();
    EXPECT_EQ((std::vector<Cardinal>{article3}), visu.Numeros);
    liste_->ViderSelection();
    visu.Numeros.clear();
    liste_->DoSelectionChangee();
    EXPECT_TRUE(visu.Numeros.empty());
    liste_->EntrerModeTableur();
    g.SelectionnerPlageCellules(TListCoord{1, g.FixedRows() + 2}, TListCoord{1, g.FixedRows() + 4});
    EXPECT_EQ((std::vector<Cardinal>{article3}), visu.Numeros);
    liste_->QuitterModeTableur();

    const Cardinal article20 = g.NumeroDeLigne(g.FixedRows() + 19);
    visu.Numeros.clear();
    EXPECT_TRUE(services_->Gestionnaire->SelectionnerArticle(article20));
    EXPECT_EQ((std::vector<Cardinal>{20}), liste_->GetTableauSelection());
    EXPECT_LE(g.TopLeft().Y, g.FixedRows() + 19);
    EXPECT_GT(g.TopLeft().Y, g.FixedRows()) << "scrolled to it";
    EXPECT_EQ((std::vector<Cardinal>{article20}), visu.Numeros);
    EXPECT_FALSE(services_->Gestionnaire->SelectionnerArticle(999));
    EXPECT_FALSE(services_->Gestionnaire->SelectionnerArticle(0));
    EXPECT_EQ((std::vector<Cardinal>{20}), liste_->GetTableauSelection()) << "kept";
}

// The showcase list (three grouping levels with their totals, check boxes, a glyph, HTML and
// an error cell) in the mode, light and dark, two columns selected: the corner and the
// headers take the fixed state's colour, the selected columns' headers their band in the
// selection colour; under the capture script, the screens.
TEST_F(ModeTableurListe, VitrineEnModeTableurClaireEtSombre) {
    using essais::TGenreColonneGroupee;
    essais::TRessourcesAffichageEssai ressources;
    essais::EnregistrerImagesCoches();
    for (const bool sombre : {false, true}) {
        ChargerTheme(sombre);
        std::unique_ptr<essais::TTableGroupee> table(
            essais::CreerTableGroupee({2, 2, 2, 3}, [](int32_t ANiveau, int32_t AIndice) {
                return ANiveau == 2 && AIndice % 2 == 1;
            }));
        auto* fiche = Creer<TForm>(app_, CreateNew);
        fiche->SetBounds(30, 30, 1000, 440);
        fiche->SetColor(KtJeuxCouleurs::CouleurFond());
        auto* liste = Creer<TKtSkinListe>(fiche);
        liste->SetParent(fiche);
        liste->SetBounds(8, 8, 980, 420);
        ASSERT_TRUE(liste->BeginUpdate());
        TKorvaListe& g = *liste->Liste();
        g.SetFixedCols(0);
        const struct {
            TGenreColonneGroupee Genre;
            const char16_t* Titre;
            int32_t Largeur;
        } colonnes[] = {
            {TGenreColonneGroupee::Coche, u"", 24},
            {TGenreColonneGroupee::Libelle, u"Libellé", 210},
            {TGenreColonneGroupee::Ville, u"Ville", 110},
            {TGenreColonneGroupee::Etat, u"État", 50},
            {TGenreColonneGroupee::Quantite, u"Quantité", 80},
            {TGenreColonneGroupee::Montant, u"Montant", 100},
            {TGenreColonneGroupee::Commentaire, u"Commentaire", 170},
            {TGenreColonneGroupee::Controle, u"Contrôle", 90},
        };
        int32_t numero = 0;
        for (const auto& c : colonnes) {
            liste->AjouterColonne(
                new essais::TColonneGroupee(c.Genre, c.Titre, c.Largeur, table.get(), &g));
            liste->SetLargeurColonne(++numero, c.Largeur);
        }
        liste->SetAvecCocheSelection(true);
        liste->SetNombreNiveaux(4);
        liste->SetInterfaceur(table->Interfaceur());
        liste->SetNombreLignes(int32_t(table->GetNombreLignes()), 0);
        liste->SetAvecBoutonStat(true);
        liste->EndUpdate();
        liste->EntrerModeTableur();
        g.SelectionnerColonnes(4, 5);
        fiche->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche->Widget()));
        ASSERT_GT(g.Left(), 1);
        ASSERT_GT(g.Top(), 1);

        const QImage image =
            liste->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto pixel = [&](int32_t X, int32_t Y) {
            const QRgb c = image.pixel(X, Y);
            return TColor(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16);
        };
        const TColor fond = ColorToRGB(g.Peintres().CouleurFondEtat(TListOrmelDrawState{gdFixed}));
        const TColor marque =
            ColorToRGB(g.Peintres().CouleurFondEtat(TListOrmelDrawState{gdSelected}));
        const std::string theme = sombre ? "dark" : "light";
        EXPECT_EQ(fond, pixel(g.Left() / 2, g.Top() / 2)) << theme << ": the corner";
        const TRect ligne = g.CellRect(0, g.FixedRows() + 1);
        EXPECT_EQ(fond, pixel(2, g.Top() + ligne.Top + 2)) << theme << ": a line's header";
        const TRect quantite = g.CellRect(4, 0);
        const int32_t x = g.Left() + quantite.Left + 3;
        EXPECT_EQ(marque, pixel(x, g.Top() - 1)) << theme << ": the selected column's band";
        EXPECT_EQ(fond, pixel(x, g.Top() - 4)) << theme;
        const TRect etat = g.CellRect(3, 0);
        EXPECT_NE(marque, pixel(g.Left() + etat.Left + 3, g.Top() - 1)) << theme << ": no band";
        EXPECT_EQ(fond, pixel(g.Left() + etat.Left + 3, g.Top() - 4)) << theme;
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        liste->QuitterModeTableur();
        liste->SetInterfaceur(nullptr);
        fiche->Free();
    }
}

} // namespace

namespace {

// A selection of cells tells the statistics window as it starts (emptied, then waiting) and
// once it ends (refreshed), the source then holding the selected cells with their grid
// positions.
TEST_F(ModeTableurListe, LaSelectionDeCellulesInformeLaFicheStatistiques) {
    Remplir(4, 1);
    Installer();
    liste_->ActiverModeTableur();
    ASSERT_TRUE(services_->Statistiques);
    TFicheEssai& fiche = *services_->Statistiques;
    const TPoint a = CentreEntete(0, true), c = CentreEntete(2, true);
    liste_->MouseDown(mbLeft, TShiftState{ssLeft}, a.X, a.Y);
    liste_->MouseMove(TShiftState{ssLeft}, c.X, c.Y);
    EXPECT_EQ("VS", fiche.Appels);
    liste_->MouseUp(mbLeft, {}, c.X, c.Y);
    EXPECT_EQ("VSA", fiche.Appels);
    auto* acces = dynamic_cast<IDataAccess*>(services_->Source);
    ASSERT_TRUE(acces);
    const std::vector<TypeInfosCell>& cellules = acces->GetCellulesSelectionnees();
    EXPECT_EQ(Cellules().size(), cellules.size());
    EXPECT_EQ(int32_t(cellules.size()), acces->GetDonnees().Nombre());
    // Codes 1 to 4 in columns 0 and 2, names in column 1.
    EXPECT_EQ(8, acces->GetDonnees().NombreParType(dwNombre));
    EXPECT_EQ(u"C4", services_->Source->TexteReferenceCellule(TPoint{2, Grille().FixedRows() + 3}));
}

} // namespace
