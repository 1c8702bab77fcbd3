// The skinned list in a shown window, bound to a display table and driven only by Qt's test
// input on its grid and its vertical bar: click, Shift range and Ctrl toggle, arrows over rows
// of height 0, the title click that sorts the table or opens the sort menu, the wheel one
// shown row per notch, the thumb dragged to its end, a block of cells read by the caption;
// then the whole list with its tool buttons and level buttons, light and dark.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "foundation/text/FormaterEntierMilliers.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/EtenduesListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct TypeLigneSaisie {
    Integer Code;
    String Nom;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneSaisie, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom),
                KT_CHAMP(ChampTri))

namespace {

// Sorts on the column numbers 1 (Code) and 2 (Nom).
class TTableSaisie : public TXiTableAffListe<TypeLigneSaisie> {
public:
    bool ComparerLignesSurColonne(const TypeLigneSaisie& A, const TypeLigneSaisie& B,
                                  Integer AColonne, Integer& AResultat) override {
        if (AColonne == 1)
            AResultat = A.Code < B.Code ? -1 : A.Code > B.Code;
        else if (AColonne == 2)
            AResultat = A.Nom < B.Nom ? -1 : A.Nom > B.Nom;
        else
            return false;
        return true;
    }
};

class TColonneSaisie : public TInfoColonne {
    KT_CLASSE(TColonneSaisie, TInfoColonne)
public:
    TColonneSaisie(const String& ANom, int32_t ALargeur, TTableSaisie* ATable, bool ACode)
        : TInfoColonne(ANom, ALargeur, {}), FTable(ATable), FCode(ACode) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const TypeLigneSaisie* l = FTable->Contenu(ANumero);
        if (!l) return false;
        AInfosCell.CreateStd(FCode ? IntToStr(l->Code) : l->Nom, taLeftJustify, {});
        return true;
    }

private:
    TTableSaisie* FTable;
    bool FCode;
};

} // namespace

KT_DEFINIR_CLASSE(TColonneSaisie, TInfoColonne)

namespace {

class SaisieSkinListe : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
    }
    void TearDown() override {
        plateforme::DefinirSurMenuAffiche({});
        Liberer();
        plateforme::ReinitialiserStyles();
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombre_;
        TOptionsXiEssai::TearDown();
    }
    // ALignes lines, line i with the code (7 i mod n) + 1 (every code once when n is prime to
    // 7) and a name whose order is not the codes'; columns Code (grid column 0) and Nom, no
    // fixed column; the window shown.
    void Montrer(int32_t ALignes, int32_t ALargeur = 400, int32_t AHauteur = 300) {
        table_ = new TTableSaisie();
        table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        for (int32_t i = 1; i <= ALignes; ++i) {
            const int32_t code = (7 * i) % ALignes + 1;
            table_->AjouterLigne({code, u"Nom " + IntToStr(1000 + (code * 13) % ALignes), i});
        }
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(40, 40, ALargeur + 16, AHauteur + 16);
        fiche_->SetColor(KtJeuxCouleurs::CouleurFond());
        liste_ = Creer<TKtSkinListe>(fiche_);
        liste_->SetParent(fiche_);
        liste_->SetBounds(8, 8, ALargeur, AHauteur);
        ASSERT_TRUE(liste_->BeginUpdate());
        G().SetFixedCols(0);
        liste_->AjouterColonne(new TColonneSaisie(u"Code", 70, table_, true));
        liste_->AjouterColonne(new TColonneSaisie(u"Nom", 160, table_, false));
        liste_->SetLargeurColonne(1, 70);
        liste_->SetLargeurColonne(2, 160);
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(ALignes, 0);
        liste_->EndUpdate();
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        W = G().Widget();
    }
    void Liberer() {
        if (liste_) liste_->SetInterfaceur(nullptr);
        if (fiche_) fiche_->Free();
        if (table_) table_->Free();
        fiche_ = nullptr;
        liste_ = nullptr;
        table_ = nullptr;
    }

    TKorvaListe& G() { return *liste_->Liste(); }
    int32_t Rang(int32_t ALigne) { return G().FixedRows() + ALigne - 1; }
    QPoint Centre(int32_t ACol, int32_t ARang) {
        const TRect r = G().CellRect(ACol, ARang);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // The click, then the loop's repaint: the captions follow the selection in the paint pass.
    void Clic(int32_t ACol, int32_t ARang, Qt::KeyboardModifiers AModif = Qt::NoModifier) {
        QTest::mouseClick(W, Qt::LeftButton, AModif, Centre(ACol, ARang));
        app_->ProcessMessages();
    }
    void Roue(int32_t ADelta) {
        const QPointF ici(100, 60);
        QWheelEvent e(ici, W->mapToGlobal(ici), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(W, &e);
    }
    int32_t Haut() { return G().TopLeft().Y; }
    int32_t DerniereComplete() {
        return liste_->CalcDrawInfo().GetIndexRow(plTopFixedCenter, vComplete);
    }
    // The values of column AColonne (1 codes, 2 names) in the lines' order.
    std::vector<String> Valeurs(int32_t AColonne) {
        std::vector<String> v;
        for (Integer l = 1; l <= table_->GetNombreLignes(); ++l) {
            const TypeLigneSaisie& x = table_->GetLigne(table_->GetNumeroALaLigne(l));
            v.push_back(AColonne == 1 ? IntToStr(1000 + x.Code) : x.Nom);
        }
        return v;
    }

    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TKtSkinListe* liste_ = nullptr;
    TTableSaisie* table_ = nullptr;
    QWidget* W = nullptr;
    void* police_ = nullptr;
    bool sombre_ = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
};

// Click, Shift+click and Ctrl+click in turn; the caption follows with the count of lines, the
// extraction counts the table's lines grouped by thousands.
TEST_F(SaisieSkinListe, ClicMajEtCtrl) {
    Montrer(1201);
    EXPECT_EQ(FormaterEntierMilliers(1201), liste_->LibelleExtraction()->Caption());
    const struct {
        int32_t Ligne;
        Qt::KeyboardModifiers Modif;
        std::vector<Cardinal> Attendu;
    } etapes[] = {
        {3, Qt::NoModifier, {3}},
        {6, Qt::ShiftModifier, {3, 4, 5, 6}},
        {4, Qt::ControlModifier, {3, 5, 6}},
        {9, Qt::ControlModifier, {3, 5, 6, 9}},
        {4, Qt::ControlModifier, {3, 4, 5, 6, 9}},
        {2, Qt::ShiftModifier, {2, 3, 4}},
        {8, Qt::NoModifier, {8}},
    };
    for (const auto& e : etapes) {
        Clic(1, Rang(e.Ligne), e.Modif);
        EXPECT_EQ(e.Attendu, liste_->GetTableauSelection()) << e.Ligne;
        EXPECT_EQ(FormaterEntierMilliers(int64_t(e.Attendu.size())),
                  liste_->LibelleSelection()->Caption())
            << e.Ligne;
    }
}

// Down and Up go to the next line that shows: rows of height 0 are passed over, a hidden
// last line leaves Down where it is, Shift+Down extends the range over the shown lines only.
TEST_F(SaisieSkinListe, FlechesSautentLesLignesDeHauteurNulle) {
    Montrer(12);
    for (const int32_t l : {3, 4, 6, 12})
        G().SetRowHeight(Rang(l), 0);
    Clic(1, Rang(2));
    const struct {
        Qt::Key Touche;
        Qt::KeyboardModifiers Modif;
        std::vector<Cardinal> Attendu;
    } etapes[] = {
        {Qt::Key_Down, Qt::NoModifier, {5}},       {Qt::Key_Down, Qt::NoModifier, {7}},
        {Qt::Key_Up, Qt::NoModifier, {5}},         {Qt::Key_Up, Qt::NoModifier, {2}},
        {Qt::Key_Up, Qt::NoModifier, {1}},         {Qt::Key_Up, Qt::NoModifier, {1}},
        {Qt::Key_Down, Qt::ShiftModifier, {1, 2}}, {Qt::Key_Down, Qt::ShiftModifier, {1, 2, 5}},
        {Qt::Key_End, Qt::NoModifier, {11}},       {Qt::Key_Down, Qt::NoModifier, {11}},
    };
    int i = 0;
    for (const auto& e : etapes) {
        QTest::keyClick(W, e.Touche, e.Modif);
        const std::vector<Cardinal> lignes = liste_->GetTableauSelection();
        // A Shift range keeps the lines between; only the shown ones count here.
        std::vector<Cardinal> montrees;
        for (const Cardinal l : lignes)
            if (G().GetRowHeight(Rang(int32_t(l))) > 0) montrees.push_back(l);
        EXPECT_EQ(e.Attendu, montrees) << "step " << i;
        ++i;
    }
}

// One sort key: a title click sorts the display table on that column ascending, a second
// click on it reverses it, another title sorts on its own column.
TEST_F(SaisieSkinListe, LeClicSurUnTitreRetrieLaTable) {
    Montrer(30);
    liste_->SetNombreTris(1);
    const struct {
        int32_t Col; // grid column: 0 Code, 1 Nom
        int32_t Sens;
    } clics[] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}, {0, 1}};
    for (const auto& c : clics) {
        Clic(c.Col, 0);
        std::vector<String> v = Valeurs(c.Col + 1);
        if (c.Sens < 0) std::reverse(v.begin(), v.end());
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << c.Col << " " << c.Sens;
        EXPECT_EQ(c.Col + 1, liste_->GetCurseurTri(1)->NumeroColonne());
        EXPECT_EQ(c.Sens, liste_->GetCurseurTri(1)->SensTri());
    }
    EXPECT_TRUE(liste_->GetTableauSelection().empty()) << "a title click selects nothing";
}

// Two sort keys: the title click shows the sort menu with each key in both directions.
TEST_F(SaisieSkinListe, DeuxClesLeClicMontreLeMenuDeTri) {
    Montrer(30);
    liste_->SetNombreTris(2);
    std::vector<String> montrees;
    plateforme::DefinirSurMenuAffiche([&](QMenu* AMenu) {
        for (QAction* a : AMenu->actions())
            if (TMenuItem* item = plateforme::ElementDeLAction(a))
                montrees.push_back(item->Caption);
        EndMenu();
    });
    Clic(1, 0);
    plateforme::DefinirSurMenuAffiche({});
    EXPECT_EQ((std::vector<String>{u"Tri 1 croissant", u"Tri 1 décroissant", u"Tri 2 croissant",
                                   u"Tri 2 décroissant"}),
              montrees);
    EXPECT_EQ(2, liste_->ColonneMenuTris());
}

// One notch steps one shown row, whatever lies hidden between, and stops once the last shown
// row is whole; notches up come back the same way to the first line.
TEST_F(SaisieSkinListe, LaRoueAvanceDUneLigneMontree) {
    const struct {
        const char* Nom;
        int32_t Lignes;
        std::function<bool(int32_t)> Montree; // by line
    } cas[] = {
        {"none hidden", 60, [](int32_t) { return true; }},
        {"99 % hidden between", 3001, [](int32_t l) { return l % 100 == 1; }},
        {"hidden last lines", 1000, [](int32_t l) { return l <= 40; }},
        {"hidden first lines", 500, [](int32_t l) { return l > 450; }},
    };
    for (const auto& c : cas) {
        Montrer(c.Lignes);
        std::vector<int32_t> montres;
        for (int32_t l = 1; l <= c.Lignes; ++l) {
            if (c.Montree(l))
                montres.push_back(Rang(l));
            else
                G().SetRowHeight(Rang(l), 0);
        }
        TEtenduesListe& e = G().EtenduesLignes();
        const int32_t dernier = montres.back();
        int32_t pas = 0;
        for (size_t k = 0; k < montres.size() + 2; ++k) {
            const int32_t avant = Haut();
            const bool entiere = DerniereComplete() >= dernier;
            Roue(-120);
            if (entiere) {
                EXPECT_EQ(avant, Haut()) << c.Nom << " notch " << k;
                continue;
            }
            const int32_t courant = e.Taille(avant) > 0 ? avant : e.AfficheeSuivante(avant);
            ASSERT_EQ(e.AfficheeSuivante(courant + 1), Haut()) << c.Nom << " notch " << k;
            ++pas;
        }
        // Fewer notches than shown rows: a page of them was on screen from the start.
        EXPECT_GT(pas, 0) << c.Nom;
        EXPECT_LT(size_t(pas), montres.size()) << c.Nom;
        EXPECT_GE(DerniereComplete(), dernier) << c.Nom;
        EXPECT_GT(G().GetRowHeight(Haut()), 0) << c.Nom << ": the top row shows";
        EXPECT_EQ(liste_->AscenseurV()->ScrollBar()->PositionMaxAtteignable(),
                  liste_->AscenseurV()->ScrollBar()->Position())
            << c.Nom << ": the thumb at its end";
        for (int32_t k = 0; k < pas; ++k) {
            const int32_t avant = Haut();
            Roue(120);
            // Back to the first row from the first shown one.
            const int32_t p = e.AfficheePrecedente(avant);
            const bool premiere = p < G().FixedRows() || e.AfficheePrecedente(p) < G().FixedRows();
            ASSERT_EQ(premiere ? G().FixedRows() : p, Haut()) << c.Nom << " up " << k;
        }
        EXPECT_EQ(G().FixedRows(), Haut()) << c.Nom;
        Roue(120);
        EXPECT_EQ(G().FixedRows(), Haut()) << c.Nom;
        Liberer();
    }
}

// The Qt bar's thumb dragged past the end of its groove shows the last shown row whole, with
// or without hidden last rows.
TEST_F(SaisieSkinListe, LePouceTireAuBoutMontreLaDerniereLigne) {
    for (const int32_t cachees : {0, 300}) {
        Montrer(600);
        for (int32_t l = 600 - cachees + 1; l <= 600; ++l)
            G().SetRowHeight(Rang(l), 0);
        G().SetRowHeight(Rang(5), 60);
        ASSERT_TRUE(GlisserPouceAuBout(liste_->AscenseurV()->ScrollBar()));
        const int32_t dernier = Rang(600 - cachees);
        EXPECT_GE(DerniereComplete(), dernier) << cachees;
        // One shown row higher and the last one would not be whole.
        G().SetTopRow(G().EtenduesLignes().AfficheePrecedente(Haut()));
        EXPECT_LT(DerniereComplete(), dernier) << cachees;
        Liberer();
    }
}

// In cell selection a Shift+click block over 3 rows and 2 columns reads "3x2", rows first;
// a Ctrl+click adds a cell of a third column and a fourth row.
TEST_F(SaisieSkinListe, BlocDeCellulesLuParLeLibelle) {
    Montrer(40);
    G().SetOptions(G().Options() + TListOptions{goCellSelect});
    Clic(0, Rang(2));
    EXPECT_EQ(u"1", liste_->LibelleSelection()->Caption());
    Clic(1, Rang(4), Qt::ShiftModifier);
    EXPECT_EQ(6, G().CellsSelection().Nombre());
    EXPECT_EQ(u"3x2", liste_->LibelleSelection()->Caption());
    Clic(1, Rang(6), Qt::ControlModifier);
    EXPECT_EQ(u"4x2", liste_->LibelleSelection()->Caption());
    EXPECT_EQ(u"40", liste_->LibelleExtraction()->Caption());
}

// --- the whole list, light and dark -----------------------------------------------------------

// Some pixel of the control lies nearer ACouleur than its corner pixel does (smoothed text).
bool Contient(const QImage& AImage, const QRect& AZone, TColor ACouleur) {
    const auto ecart = [](QRgb A, TColor B) {
        return std::abs(qRed(A) - int(B & 0xFF)) + std::abs(qGreen(A) - int(B >> 8 & 0xFF)) +
               std::abs(qBlue(A) - int(B >> 16 & 0xFF));
    };
    const int fond = ecart(AImage.pixel(AZone.topLeft() + QPoint(1, 1)), ACouleur);
    for (int y = AZone.top(); y <= AZone.bottom(); ++y)
        for (int x = AZone.left(); x <= AZone.right(); ++x)
            if (2 * ecart(AImage.pixel(x, y), ACouleur) < fond) return true;
    return false;
}

TColor EnTColor(QRgb C) {
    return TColor(qRed(C) | qGreen(C) << 8 | qBlue(C) << 16);
}

// The list with lines chosen by Ctrl+clicks, the search, deployment, export and arrow buttons
// and three level buttons on the vertical bar, both captions on the horizontal one: the
// selected lines take the selection's colour, the others not; each tool button shows a glyph
// on its face; under the capture script, the screens.
TEST_F(SaisieSkinListe, VitrineClaireEtSombre) {
    for (const bool sombre : {false, true}) {
        ChargerTheme(sombre);
        Montrer(1500, 520, 380);
        ASSERT_TRUE(liste_->BeginUpdate());
        liste_->SetAvecBoutonRecherche(true);
        liste_->SetAvecBoutonDeploiement(true);
        liste_->SetAvecBoutonExportCSV(true);
        liste_->SetAvecBoutonsFleches(true);
        liste_->SetNombreNiveaux(3);
        liste_->EndUpdate();
        for (const int32_t l : {2, 3, 5})
            Clic(1, Rang(l), l == 2 ? Qt::NoModifier : Qt::ControlModifier);
        ASSERT_EQ((std::vector<Cardinal>{2, 3, 5}), liste_->GetTableauSelection()) << sombre;
        app_->ProcessMessages();
        const QImage image =
            liste_->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto zone = [&](TControl* AControle) {
            const TPoint p = liste_->ScreenToClient(AControle->ClientToScreen({0, 0}));
            return QRect(p.X, p.Y, AControle->Width(), AControle->Height());
        };
        const auto pixel = [&](int32_t ACol, int32_t ARang) {
            const TRect r = G().CellRect(ACol, ARang);
            const TPoint p = liste_->ScreenToClient(G().ClientToScreen({r.Right - 4, r.Top + 3}));
            return EnTColor(image.pixel(p.X, p.Y));
        };
        const TColor selection = ColorToRGB(G().Peintres().CouleurFondEtat({gdSelected}));
        for (const int32_t l : {2, 3, 5})
            EXPECT_EQ(selection, pixel(1, Rang(l))) << sombre << " line " << l;
        for (const int32_t l : {1, 4, 6})
            EXPECT_NE(selection, pixel(1, Rang(l))) << sombre << " line " << l;

        TKtAscenseurVListe* v = liste_->AscenseurV();
        ASSERT_TRUE(v->Visible());
        for (const TypeBoutonInterne b :
             {bRecherche, bDeploiement, bExport, bFlecheHaut, bFlecheBas}) {
            TControl* bouton = liste_->GetBoutonInterne(b);
            ASSERT_TRUE(bouton->Visible()) << sombre << " button " << int(b);
            // The face is the button's commonest colour; inside its edge, the glyph's pixels
            // differ from it.
            const QRect r = zone(bouton);
            std::map<QRgb, int> couleurs;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ++couleurs[image.pixel(x, y)];
            const QRgb face =
                std::max_element(couleurs.begin(), couleurs.end(),
                                 [](const auto& A, const auto& B) { return A.second < B.second; })
                    ->first;
            const QRect dedans = r.adjusted(3, 3, -3, -3);
            int glyphe = 0;
            for (int y = dedans.top(); y <= dedans.bottom(); ++y)
                for (int x = dedans.left(); x <= dedans.right(); ++x)
                    glyphe += image.pixel(x, y) != face;
            EXPECT_GE(glyphe, 12) << sombre << ": a glyph on button " << int(b);
        }
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_TRUE(v->BoutonNiveau(i)->Visible()) << sombre << " level " << i;
        TKtLabel* libelle = liste_->LibelleSelection()->Label();
        EXPECT_EQ(u"3", libelle->Caption());
        EXPECT_TRUE(Contient(image, zone(libelle), ColorToRGB(libelle->Font()->Color()))) << sombre;
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        Liberer();
    }
}

} // namespace
