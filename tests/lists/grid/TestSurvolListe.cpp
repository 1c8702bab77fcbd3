// The grid's hover tracking on the window over its bitmap: hot in-cell controls entering and
// leaving, a move inside the same cell, the owner's selection kind and rectangles per stage,
// the left column's frame, the Ctrl highlight and its key up, the column's own overlay, the
// titles (veil of a movable one, preview arrow of a sortable one), the selection marks of the
// fixed left column and the hover timer once the mouse has left.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/ControlesCellule.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Messages.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace {

struct TypeLigneSurvol {
    Integer Code;
    String Nom;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneSurvol, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom),
                KT_CHAMP(ChampTri))

namespace {

using TTableSurvol = TXiTableAffListe<TypeLigneSurvol>;

// A text column; with AOverlay it paints its own overlay (a red square in the cell) and asks
// to be painted again while ARefreshGarde.
class TColonneSurvol : public TInfoColonne {
    KT_CLASSE(TColonneSurvol, TInfoColonne)
public:
    TColonneSurvol(const String& ANom, TTableSurvol* ATable, int32_t AChamp)
        : TInfoColonne(ANom, 80, ANom), FTable(ATable), FChamp(AChamp) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& C) override {
        const TypeLigneSurvol* l = FTable->Contenu(ANumero);
        if (!l) return false;
        if (FChamp == 0) {
            C.CreateNombre(l->Code, 0, azDefaut, false);
        } else if (Grille && ANumero == NumeroBouton) {
            if (!Bouton)
                Bouton = Grille->AjouterBoutonGlyphe(u"b", 0xF013, u"Réglages", nullptr, 0, 0,
                                                     dckInnerCells);
            C.CreateDrawControl(Bouton, taLeftJustify, taVerticalCenter);
        } else
            C.CreateStd(l->Nom, taLeftJustify, u"");
        return true;
    }
    void DessinerCelluleOverlay(int32_t, int32_t, const TRect& ARect, TCanvas* ACanvas, bool,
                                bool& ARefresh) override {
        if (!AvecOverlay) return;
        ++Demandes;
        ARefresh = RefreshGarde;
        if (!ACanvas) return;
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(clRed);
        ACanvas->FillRect(TRect{ARect.Left + 2, ARect.Top + 2, ARect.Left + 8, ARect.Top + 8});
    }
    // A button in the cell of line NumeroBouton, made through the grid.
    TKorvaListe* Grille = nullptr;
    uint32_t NumeroBouton = 0;
    TCellButton* Bouton = nullptr;
    bool AvecOverlay = false;
    bool RefreshGarde = true;
    int32_t Demandes = 0;

private:
    TTableSurvol* FTable;
    int32_t FChamp;
};
KT_DEFINIR_CLASSE(TColonneSurvol, TInfoColonne)

TColor Pixel(const QImage& AImage, int32_t X, int32_t Y) {
    const QRgb p = AImage.pixel(X, Y);
    return TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
}

class SurvolListe : public TSkinListeEssai<TKtCustomSkinListe> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        Remplir();
    }
    // The form and its list made again (after a change of theme).
    void Refaire() {
        RefaireFiche();
        table_->Free();
        Remplir();
    }
    void Remplir() {
        table_ = Creer<TTableSurvol>();
        table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        for (int32_t i = 1; i <= 5; ++i)
            table_->AjouterLigne({i, u"Élément " + IntToStr(i), i});
        colonnes_[0] = new TColonneSurvol(u"Code", table_, 0);
        colonnes_[1] = new TColonneSurvol(u"Nom", table_, 1);
        colonnes_[2] = new TColonneSurvol(u"Autre", table_, 1);
        for (TColonneSurvol* c : colonnes_)
            liste_->AjouterColonne(c);
        for (int32_t i = 1; i <= 3; ++i)
            liste_->SetLargeurColonne(i, 80);
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(5, 0);
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        Peindre();
    }
    // The pass a change asked for, done before hovering (a new pass ends the hover).
    void Peindre() { Fenetre(); }
    // The key released on the grid itself.
    void Relacher(Qt::Key ATouche) {
        QKeyEvent e(QEvent::KeyRelease, ATouche, Qt::NoModifier);
        QApplication::sendEvent(Grille().Widget(), &e);
    }
    void TearDown() override {
        liste_->SetInterfaceur(nullptr);
        LibererFiche();
        if (table_) table_->Free();
        TSkinListeEssai::TearDown();
    }
    TPoint Centre(int32_t ACol, int32_t ARow) {
        const TRect r = Grille().CellRect(ACol, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // A move sent to the grid, the keys held; the cursor stays where it is (under a real X
    // server it would move asynchronously and come with its own enter and leave).
    void Survoler(const TPoint& P, Qt::KeyboardModifiers AModif = {}) {
        // The cursor put there too, for the captures of a real X server.
        const TPoint ecran = Grille().ClientToScreen(P);
        SetCursorPos(ecran.X, ecran.Y);
        Envoyer(P, AModif);
    }
    void Envoyer(const TPoint& P, Qt::KeyboardModifiers AModif = {}) {
        QWidget* w = Grille().Widget();
        QMouseEvent e(QEvent::MouseMove, QPointF(P.X, P.Y), w->mapToGlobal(QPointF(P.X, P.Y)),
                      Qt::NoButton, Qt::NoButton, AModif);
        QApplication::sendEvent(w, &e);
    }
    // Another cell first, so that the next move enters its cell.
    void Ailleurs() { Survoler(Centre(0, 5)); }
    QImage Fenetre() {
        return Grille().Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    TTableSurvol* table_ = nullptr;
    TColonneSurvol* colonnes_[3] = {};
};

// A control in a cell turns hot under the mouse, drawn over the bitmap with the hover canvas,
// and cools when the mouse goes to a plain cell; the bitmap keeps it cold.
TEST_F(SurvolListe, ControleChaudEntreEtSort) {
    for (const bool sombre : {false, true}) {
        const std::string theme = sombre ? "sombre" : "clair";
        if (sombre) {
            ChargerTheme(true);
            Refaire();
        }
        colonnes_[2]->Grille = &Grille();
        colonnes_[2]->NumeroBouton = Grille().NumeroDeLigne(2);
        Grille().PeindreBitmap();
        TCellButton* b = colonnes_[2]->Bouton;
        ASSERT_NE(nullptr, b);
        ASSERT_TRUE(b->GetVisible());
        // No selection kind: the control still reacts.
        liste_->OnSelectKind = [](TObject*, int32_t, int32_t, TypeCellSelectKind& AGenre) {
            AGenre = ctkNoSelection;
        };
        const QImage froid = Fenetre();
        Survoler(TPoint{b->GetRect().Left + 5, b->GetRect().Top + 5});
        EXPECT_EQ(static_cast<TDrawControl*>(b), Grille().ControleSurvole()) << theme;
        EXPECT_TRUE(b->EstSurvole());
        EXPECT_TRUE(Grille().OverlayAffiche());
        EXPECT_EQ((TListCoord{-1, -1}), Grille().CelluleSurvol());
        const QImage chaud = Fenetre();
        int32_t changes = 0;
        const TRect rb = b->GetRect();
        for (int32_t y = rb.Top; y < rb.Bottom; ++y)
            for (int32_t x = rb.Left; x < rb.Right; ++x)
                if (chaud.pixel(x, y) != froid.pixel(x, y)) ++changes;
        EXPECT_GT(changes, 10) << theme << ": drawn hot on the window";
        essais::CapturerEcran("survol-controle-chaud-" + theme);

        liste_->OnSelectKind = nullptr;
        Survoler(Centre(1, 3));
        EXPECT_EQ(nullptr, Grille().ControleSurvole());
        EXPECT_FALSE(b->EstSurvole());
        const QImage apres = Fenetre();
        int32_t restes = 0;
        for (int32_t y = rb.Top; y < rb.Bottom; ++y)
            for (int32_t x = rb.Left; x < rb.Right; ++x)
                if (froid.pixel(x, y) != apres.pixel(x, y)) ++restes;
        EXPECT_EQ(0, restes) << theme << ": cold again";
        // The hover frame in the theme's selection colour.
        const TRect cadre = Grille().CadreSurvolAffiche();
        ASSERT_FALSE(cadre.IsEmpty()) << theme;
        EXPECT_EQ(ColorToRGB(Grille().CouleurCadreSurvol()),
                  Pixel(apres, cadre.Left, (cadre.Top + cadre.Bottom) / 2))
            << theme;
        essais::CapturerEcran("survol-cadre-" + theme);
    }
}

// A hovered control removed from its layer is forgotten: the next move and the overlay's
// erasing do not reach it.
TEST_F(SurvolListe, ControleSurvoleSupprime) {
    colonnes_[2]->Grille = &Grille();
    colonnes_[2]->NumeroBouton = Grille().NumeroDeLigne(2);
    Peindre();
    TCellButton* b = colonnes_[2]->Bouton;
    ASSERT_NE(nullptr, b);
    Survoler(TPoint{b->GetRect().Left + 5, b->GetRect().Top + 5});
    ASSERT_EQ(static_cast<TDrawControl*>(b), Grille().ControleSurvole());
    colonnes_[2]->NumeroBouton = 0;
    colonnes_[2]->Bouton = nullptr;
    Grille().SupprimerControle(b);
    EXPECT_EQ(nullptr, Grille().ControleSurvole());
    Survoler(Centre(1, 3));
    EXPECT_FALSE(Grille().CadreSurvolAffiche().IsEmpty());
}

// Inside the same cell the selection kind is not asked again and nothing is redrawn; a new
// cell asks it. The owner's rectangle per stage: emptying one stage drops only that frame.
TEST_F(SurvolListe, EtapesDuRectangleDuProprietaire) {
    Grille().SetFixedCols(1);
    Grille().SetColWidth(0, 30);
    Peindre();
    int32_t genres = 0;
    TypeCellSelectKind genre = ctkRow;
    liste_->OnSelectKind = [&](TObject*, int32_t, int32_t, TypeCellSelectKind& AGenre) {
        ++genres;
        AGenre = genre;
    };
    std::vector<TypeSelectRectDrawing> videes;
    std::vector<TypeSelectRectDrawing> vues;
    liste_->OnSelectCustomRect = [&](TObject*, int32_t, int32_t, TypeCellSelectKind,
                                     TypeSelectRectDrawing AEtape, TRect& ARect) {
        vues.push_back(AEtape);
        for (TypeSelectRectDrawing v : videes)
            if (v == AEtape) ARect = TRect();
    };
    const struct {
        TypeCellSelectKind Genre;
        std::vector<TypeSelectRectDrawing> Videes;
        bool Cadre, Gauche;
        const char* Cas;
    } cas[] = {
        {ctkCell, {}, true, true, "both frames"},
        {ctkCell, {srdCellOverlay}, false, true, "cell stage emptied"},
        {ctkCell, {srdLeftColOverlay}, true, false, "left column stage emptied"},
        {ctkCol, {}, true, false, "a column frame has no left frame"},
        {ctkNoSelection, {}, false, false, "no selection: no frame"},
    };
    for (const auto& c : cas) {
        genre = c.Genre;
        videes = c.Videes;
        vues.clear();
        Ailleurs();
        Survoler(Centre(2, 3));
        EXPECT_EQ(c.Cadre, !Grille().CadreSurvolAffiche().IsEmpty()) << c.Cas;
        EXPECT_EQ(c.Gauche, !Grille().CadreColonneGauche().IsEmpty()) << c.Cas;
        const QImage image = Fenetre();
        const TColor cadre = ColorToRGB(Grille().CouleurCadreSurvol());
        const TRect g = Grille().RectColonneGauche(3);
        EXPECT_EQ(0, g.Left);
        EXPECT_EQ(Grille().CellRect(0, 3).Right, g.Right);
        EXPECT_EQ(c.Gauche, Pixel(image, g.Left, (g.Top + g.Bottom) / 2) == cadre) << c.Cas;
        if (c.Cadre) {
            const TRect r = Grille().CadreSurvolAffiche();
            EXPECT_EQ(cadre, Pixel(image, r.Left, (r.Top + r.Bottom) / 2)) << c.Cas;
            if (c.Genre == ctkCol) {
                EXPECT_EQ(Grille().CellRect(2, 0).Bottom, r.Top) << c.Cas;
            }
        }
    }
    genre = ctkCell;
    videes.clear();
    Survoler(Centre(2, 4));
    const int32_t avant = genres;
    const TRect cadre = Grille().CadreSurvolAffiche();
    Survoler({Centre(2, 4).X + 3, Centre(2, 4).Y + 1});
    EXPECT_EQ(avant, genres) << "same cell: not asked again";
    EXPECT_EQ(cadre, Grille().CadreSurvolAffiche());
    Survoler(Centre(1, 4));
    EXPECT_EQ(avant + 1, genres);
}

// Ctrl down frames the cell with rings, the frame colour and white in turn, growing outwards;
// the key up takes them away. Column 0 and the titles get none.
TEST_F(SurvolListe, SurlignageCtrl) {
    Survoler(Centre(2, 2), Qt::ControlModifier);
    ASSERT_TRUE(Grille().FlagsSurvol() & TKorvaListe::kSurvolCtrl);
    const TRect r = Grille().RectSurlignage();
    EXPECT_EQ(Grille().CellRect(2, 2), r);
    const QImage image = Fenetre();
    const int32_t y = (r.Top + r.Bottom) / 2;
    const TColor cadre = ColorToRGB(Grille().CouleurCadre());
    EXPECT_EQ(cadre, Pixel(image, r.Left, y));
    EXPECT_EQ(TColor(0xFFFFFF), Pixel(image, r.Left - 1, y));
    EXPECT_EQ(cadre, Pixel(image, r.Left - 2, y));
    EXPECT_EQ(cadre, Pixel(image, r.Right - 1, y));
    essais::CapturerEcran("survol-ctrl");

    Relacher(Qt::Key_Control);
    EXPECT_FALSE(Grille().FlagsSurvol() & TKorvaListe::kSurvolCtrl);
    EXPECT_TRUE(Grille().RectSurlignage().IsEmpty());
    const QImage apres = Fenetre();
    EXPECT_NE(cadre, Pixel(apres, r.Left - 2, y));

    // The key pressed with the mouse resting on a cell highlights it.
    const TPoint ecran = Grille().ClientToScreen(Centre(1, 4));
    ASSERT_TRUE(SetCursorPos(ecran.X, ecran.Y));
    Grille().SurlignerCelluleSouris();
    EXPECT_EQ(Grille().CellRect(1, 4), Grille().RectSurlignage());

    Relacher(Qt::Key_Control);
    for (const TPoint p : {Centre(0, 2), Centre(2, 0)}) {
        Ailleurs();
        Survoler(p, Qt::ControlModifier);
        EXPECT_FALSE(Grille().FlagsSurvol() & TKorvaListe::kSurvolCtrl) << p.X << "," << p.Y;
    }
}

// The column's own overlay: painted on the window while it asks for it (flag 2), not when it
// gives the refresh back.
TEST_F(SurvolListe, OverlayDeLaColonne) {
    colonnes_[1]->AvecOverlay = true;
    for (const bool garde : {true, false}) {
        colonnes_[1]->RefreshGarde = garde;
        Ailleurs();
        Survoler(Centre(1, 3));
        EXPECT_EQ(garde, (Grille().FlagsSurvol() & TKorvaListe::kSurvolColonne) != 0);
        const TRect c = Grille().CellRect(1, 3);
        const QImage image = Fenetre();
        EXPECT_EQ(garde, Pixel(image, c.Left + 4, c.Top + 4) == TColor(0x0000FF)) << garde;
    }
}

// Titles: a movable one is veiled, a sortable one framed with the preview arrow in the
// selection colour; an owner refusing the sort, or the sorted column of a one-key list
// without interfacer, shows no arrow; a plain title shows nothing.
TEST_F(SurvolListe, Titres) {
    bool refuser = false;
    liste_->SurAutoriserTri = [&](TObject*, int32_t, int32_t, const String&, bool& AAccepter) {
        AAccepter = !refuser;
    };
    const struct {
        bool Deplacable;
        int32_t Tris;
        bool Refus, SansInterfaceur;
        int32_t Colonne;
        bool Voile, Fleche;
        const char* Cas;
    } cas[] = {
        {false, 0, false, false, 2, false, false, "plain"},
        {true, 0, false, false, 2, true, false, "movable"},
        {false, 1, false, false, 2, false, true, "sortable"},
        {false, 1, true, false, 2, false, false, "refused"},
        {false, 1, false, true, 0, false, false, "sorted column, one key, no interfacer"},
        {false, 1, false, true, 2, false, true, "other column, one key, no interfacer"},
    };
    for (const auto& c : cas) {
        TListOptions o = Grille().Options();
        if (c.Deplacable)
            o.Inclure(goColMoving);
        else
            o.Exclure(goColMoving);
        Grille().SetOptions(o);
        liste_->SetNombreTris(c.Tris);
        if (c.Tris > 0) liste_->SetNomColonneTri(1, u"Code");
        refuser = c.Refus;
        Grille().SetInterfaceur(c.SansInterfaceur ? nullptr : table_->Interfaceur());
        Peindre();
        Ailleurs();
        Survoler(Centre(c.Colonne, 0));
        EXPECT_EQ(c.Voile, !Grille().TitreVoile().IsEmpty()) << c.Cas;
        const TRect f = Grille().FlecheTriApercu();
        EXPECT_EQ(c.Fleche, !f.IsEmpty()) << c.Cas;
        if (c.Fleche) {
            EXPECT_TRUE(Grille().FlecheApercuMontante()) << c.Cas;
            const TRect t = Grille().CellRect(c.Colonne, 0);
            EXPECT_EQ(t.Left + (t.Width() - f.Width()) / 2, f.Left) << c.Cas;
            const QImage image = Fenetre();
            EXPECT_EQ(ColorToRGB(Grille().Peintres().CouleurSelectionCourante()),
                      Pixel(image, (f.Left + f.Right) / 2, f.Top + f.Height() * 2 / 3))
                << c.Cas;
            essais::CapturerEcran("survol-titre");
        }
    }
    Grille().SetInterfaceur(table_->Interfaceur());
}

// Selected rows are marked in the fixed left column (veil frame and a 2-pixel line on its
// right edge); an owner emptying the stage stops the marks.
TEST_F(SurvolListe, MarquesDeSelection) {
    Grille().SetFixedCols(1);
    Grille().SetColWidth(0, 30);
    bool vider = false;
    liste_->OnSelectCustomRect = [&](TObject*, int32_t, int32_t, TypeCellSelectKind,
                                     TypeSelectRectDrawing AEtape, TRect& ARect) {
        if (vider && AEtape == srdLeftColFixedDraw) ARect = TRect();
    };
    // Cell selection: the fixed cell of the row keeps its background.
    TListOptions o = Grille().Options();
    o.Inclure(goCellSelect);
    Grille().SetOptions(o);
    Grille().SelectionnerCelluleSeule(TListCoord{2, 3});
    for (const bool vide : {false, true}) {
        vider = vide;
        Grille().PeindreBitmap();
        const TRect g = Grille().RectColonneGauche(3);
        const TColor selection = ColorToRGB(Grille().Peintres().CouleurSelectionCourante());
        const TColor bord = Pixel(Fenetre(), g.Right - 1, (g.Top + g.Bottom) / 2);
        EXPECT_EQ(!vide, bord == selection) << vide;
        const TRect autre = Grille().RectColonneGauche(4);
        EXPECT_NE(selection, Pixel(Fenetre(), autre.Right - 1, (autre.Top + autre.Bottom) / 2));
    }
}

// The hover timer starts with the frame; on the test clock it keeps the frame while the
// cursor is over the grid and erases a stale one, the cursor being elsewhere (its leave
// missed), at the next tick.
TEST_F(SurvolListe, MinuterieDeSurvol) {
    // A real X server tells the cursor's moves when it likes: the leave could come first.
    if (QGuiApplication::platformName() != u"offscreen") GTEST_SKIP() << "offscreen only";
    essais::THorlogeEssai horloge;
    auto envoyer = [&](const TPoint& P) { Envoyer(P); };
    const TPoint dedans = Grille().ClientToScreen(Centre(2, 2));
    ASSERT_TRUE(SetCursorPos(dedans.X, dedans.Y));
    envoyer(Centre(2, 2));
    ASSERT_FALSE(Grille().CadreSurvolAffiche().IsEmpty());
    EXPECT_TRUE(Grille().TimerActif(TKorvaListe::kTimerSurvol));
    horloge.Avancer(300);
    EXPECT_FALSE(Grille().CadreSurvolAffiche().IsEmpty()) << "the cursor is over the grid";

    const TPoint dehors = Grille().ClientToScreen(TPoint{Grille().ClientWidth() + 30, 50});
    ASSERT_TRUE(SetCursorPos(dehors.X, dehors.Y));
    // The leave the cursor's move gives is taken before the grid is hovered again.
    essais::THorlogeEssai::Pomper();
    envoyer(Centre(1, 3));
    ASSERT_FALSE(Grille().CadreSurvolAffiche().IsEmpty());
    horloge.Avancer(149);
    EXPECT_FALSE(Grille().CadreSurvolAffiche().IsEmpty()) << "not yet";
    horloge.Avancer(1);
    EXPECT_TRUE(Grille().CadreSurvolAffiche().IsEmpty());
    EXPECT_FALSE(Grille().TimerActif(TKorvaListe::kTimerSurvol));
}

// The creation line is framed as a whole and, with modification on, outlined in the creation
// colour; without modification it is only framed.
TEST_F(SurvolListe, LigneDeCreation) {
    Grille().SetFixedRows(2);
    for (const bool modification : {true, false}) {
        Grille().SetOrmelOptions(modification ? TOrmelOptions{AvecCreation, AvecModification}
                                              : TOrmelOptions{AvecCreation});
        Peindre();
        Ailleurs();
        Survoler(Centre(1, 1));
        ASSERT_TRUE(Grille().EstLigneCreation(TListCoord{1, 1}));
        const TRect cadre = Grille().CadreSurvolAffiche();
        EXPECT_EQ(0, cadre.Left) << modification;
        EXPECT_EQ(Grille().CellRect(1, 1).Top, cadre.Top) << modification;
        const TRect contour = Grille().ContourCreation();
        EXPECT_EQ(modification, !contour.IsEmpty());
        if (modification) {
            const TColor creation =
                ColorToRGB(Grille().Peintres().Couleur(TPeintresCellules::ccPlusCreation));
            EXPECT_EQ(creation, Pixel(Fenetre(), contour.Left + 20, contour.Top));
        }
    }
}

// A window control inserted into a grid that has its shared drop-down list stops the hover
// tracking; removing it starts it again.
TEST_F(SurvolListe, ControleFenetreEnfant) {
    Grille().AjouterComboBox(u"choix", {}, nullptr, dckInnerCells);
    EXPECT_FALSE(Grille().AvecControleFenetre()) << "the drop-down list does not count";
    auto* enfant = Creer<TCustomControl>(static_cast<TComponent*>(nullptr));
    enfant->SetParent(&Grille());
    EXPECT_TRUE(Grille().AvecControleFenetre());
    Survoler(Centre(1, 2));
    EXPECT_TRUE(Grille().CadreSurvolAffiche().IsEmpty());
    enfant->SetParent(nullptr);
    EXPECT_FALSE(Grille().AvecControleFenetre());
    Survoler(Centre(1, 3));
    EXPECT_FALSE(Grille().CadreSurvolAffiche().IsEmpty());
    enfant->Free();
}

// --- grouping lines ---------------------------------------------------------------------

class SurvolCumuls : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        ressources_ = std::make_unique<essais::TRessourcesAffichageEssai>();
        table_.reset(essais::CreerTableGroupee({2, 2, 2, 3}));
        fiche_ = ::Creer<TForm>(nullptr, CreateNew);
        fiche_->SetBounds(20, 20, 700, 400);
        grille_ = ::Creer<essais::TGrilleGroupee>();
        grille_->SetParent(fiche_);
        grille_->SetBounds(0, 0, 700, 400);
        essais::PreparerGrilleGroupee(*grille_, *table_);
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        Fenetre();
    }
    void TearDown() override {
        grille_->SetParent(nullptr);
        fiche_->Free();
        grille_->Free();
        table_.reset();
        ressources_.reset();
        TOptionsXiEssai::TearDown();
    }
    void Envoyer(const TPoint& P) {
        QWidget* w = grille_->Widget();
        QMouseEvent e(QEvent::MouseMove, QPointF(P.X, P.Y), w->mapToGlobal(QPointF(P.X, P.Y)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    QImage Fenetre() {
        return grille_->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<essais::TRessourcesAffichageEssai> ressources_;
    std::unique_ptr<essais::TTableGroupee> table_;
    TForm* fiche_ = nullptr;
    essais::TGrilleGroupee* grille_ = nullptr;
};

// A grouping line's button turns hot (flag 32, veiled, the pointing cursor), once per zone;
// leaving it for the line's text ends the hot zone and gives the normal cursor back.
TEST_F(SurvolCumuls, BoutonDeCumulChaud) {
    int32_t rangee = -1;
    TypeInfoCumul cumul;
    for (int32_t r = grille_->FixedRows(); r < grille_->RowCount() && rangee < 0; ++r)
        if (grille_->InfosCumulLigne(r, cumul) && cumul.FLevel < cumul.FLevelMax &&
            !cumul.BoutonsCumul.empty())
            rangee = r;
    ASSERT_GE(rangee, 0);
    const QImage avant = Fenetre();
    const TRect ligne = grille_->CellRect(1, rangee);
    const int32_t gauche = grille_->GaucheBoutonCumul(cumul, 0);
    const int32_t droite = grille_->DroiteBoutonCumul(cumul, 0);
    const int32_t y = (ligne.Top + ligne.Bottom) / 2;
    Envoyer({(gauche + droite) / 2, y});
    ASSERT_TRUE(grille_->FlagsSurvol() & TKorvaListe::kSurvolCumul);
    const TRect zone = grille_->ZoneCumulChaude();
    EXPECT_EQ(gauche, zone.Left);
    EXPECT_EQ(droite, zone.Right);
    EXPECT_EQ(TCursor(25), grille_->CurseurSurvol());
    EXPECT_TRUE(grille_->CadreSurvolAffiche().IsEmpty()) << "no cell frame over the button";
    const QImage chaud = Fenetre();
    int32_t voiles = 0;
    for (int32_t x = zone.Left; x < zone.Right; ++x)
        if (chaud.pixel(x, zone.Top + 1) != avant.pixel(x, zone.Top + 1)) ++voiles;
    EXPECT_GT(voiles, zone.Width() / 2);
    Envoyer({(gauche + droite) / 2 + 1, y});
    EXPECT_EQ(zone, grille_->ZoneCumulChaude());

    // The line's text, past its buttons.
    Envoyer({grille_->DebutTexteCumul(cumul) + 20, y});
    EXPECT_FALSE(grille_->FlagsSurvol() & TKorvaListe::kSurvolCumul);
    EXPECT_TRUE(grille_->ZoneCumulChaude().IsEmpty());
    EXPECT_EQ(grille_->NormalCursor, grille_->CurseurSurvol());
}

} // namespace
