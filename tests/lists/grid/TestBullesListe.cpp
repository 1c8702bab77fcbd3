// The grid's hints and hover: the HTML form of a hint, the painters' hint zones, the text the
// hint request gives for each cell (HTML link and title, zones, the owner's cell and title
// hints), the reshow time-out through the application's hint handling on a driven clock, the
// HTML hint window fetching nothing from the network, and the hover frame following the mouse
// (entering, staying in a cell, leaving, no selection kind).

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/dialogs/KtHint.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/BullesListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/PeintresHtml.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/GlisserDeposer.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// --- the HTML form of a hint and the hint zones -------------------------------------------

TEST(BullesListeTexte, FormeHtmlDUneBulle) {
    const TColorsArray noir{clBlack, clNone, clNone};
    const String style = u"style=\"" + KtHTMLUtils::StyleCouleurs(noir) +
                         u" font-size: 9pt;\" "
                         u"overrideftsize";
    // A plain text is escaped and marked with size 0.
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"<div " + style + u">a &lt;b&gt; &amp; c</div>", 0),
              BullesListe::HtmlHint(u"a <b> & c", noir, nullptr, 9, true, 0));
    // Already HTML: its body kept, its marker's size kept.
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"<div " + style + u"><i>x</i></div>", 14),
              BullesListe::HtmlHint(KtHTMLUtils::MarquerHtml(u"<i>x</i>", 14), noir, nullptr, 9,
                                    true, 0));
    // Taken as HTML without escaping, marked with the size given.
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"<div " + style + u"><u>y</u></div>", 11),
              BullesListe::HtmlHint(u"<u>y</u>", noir, nullptr, 9, false, 11));
    // Font style flags come first in the style.
    const TFontStyles gras{fsBold};
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"<div style=\"" + KtHTMLUtils::StylePolice(gras) +
                                           KtHTMLUtils::StyleCouleurs(noir) +
                                           u" font-size: 9pt;\" overrideftsize>z</div>",
                                       0),
              BullesListe::HtmlHint(u"z", noir, &gras, 9, true, 0));
    EXPECT_EQ(u"", BullesListe::HtmlHint(u"  \t ", noir, nullptr, 9, true, 0));
}

TEST(BullesListeTexte, LienEtProceduresDePeinture) {
    // The address is escaped: a server's text never opens a tag in the hint.
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"<span style=\"color: #1452D2; text-decoration: "
                                       u"underline;\">http://a/?x=&lt;b&gt;&amp;y</span>",
                                       0),
              BullesListe::HintLien(u"http://a/?x=<b>&y"));
    EXPECT_EQ(u"texte", BullesListe::AjouterProceduresPeinture(u"texte", {}));
    const String liste = u"<b><u>Liste des proc peinture</b></u><ol><li>Fond</li><li>"
                         u"Texte</li></ol>";
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"<p>a&lt;b</p>" + liste, 0),
              BullesListe::AjouterProceduresPeinture(u"a<b", {u"Fond", u"Texte"}));
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"<i>h</i><br/>" + liste, 0),
              BullesListe::AjouterProceduresPeinture(KtHTMLUtils::MarquerHtml(u"<i>h</i>", 0),
                                                     {u"Fond", u"Texte"}));
    EXPECT_EQ(400, BullesListe::DelaiReaffichage(u"x"));
    EXPECT_EQ(0, BullesListe::DelaiReaffichage(u""));
}

TEST(BullesListeTexte, ZoneDeBulleAuPoint) {
    auto zone = [](bool APicto, const TRect& R) {
        TypeDrawHint z;
        z.CreateHint(u"", R, APicto);
        return z;
    };
    // 0 and 2 overlap at (15, 5); 1 a priority zone over (40, 5); 3 runs past the grid.
    const std::vector<TypeDrawHint> zones{
        zone(false, {0, 0, 20, 10}), zone(true, {30, 0, 50, 10}), zone(false, {10, 0, 20, 10}),
        zone(false, {35, 0, 60, 10}), zone(false, {90, 0, 200, 10})};
    const struct {
        TPoint P;
        int32_t Attendue;
    } cas[] = {
        {{15, 5}, 2},   // the last recorded wins
        {{5, 5}, 0},    //
        {{40, 5}, 1},   // the priority zone wins over the later one
        {{55, 5}, 3},   //
        {{95, 5}, 4},   //
        {{120, 5}, -1}, // past the grid's width
        {{25, 5}, -1},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendue, BullesListe::ZoneHintEnPoint(zones, c.P, 100)) << c.P.X;
}

// --- the grid -------------------------------------------------------------------------------

struct TypeLigneBulle {
    Integer Code;
    String Nom;
    String Html;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneBulle, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom), KT_CHAMP(Html),
                KT_CHAMP(ChampTri))

namespace {

using TTableBulle = TXiTableAffListe<TypeLigneBulle>;

// Column 0 the code, 1 the name, 2 an HTML cell.
class TColonneBulle : public TInfoColonne {
    KT_CLASSE(TColonneBulle, TInfoColonne)
public:
    TColonneBulle(const String& ANom, int32_t ALargeur, TTableBulle* ATable, int32_t AChamp)
        : TInfoColonne(ANom, ALargeur, u"Titre " + ANom), FTable(ATable), FChamp(AChamp) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const TypeLigneBulle* l = FTable->Contenu(ANumero);
        if (!l) return false;
        if (FChamp == 0)
            AInfosCell.CreateNombre(l->Code, 0, azDefaut, false);
        else if (FChamp == 1)
            AInfosCell.CreateStd(l->Nom, taLeftJustify, u"");
        else {
            // Kept documents: the grid hit-tests the ones it drew.
            std::unique_ptr<THtmlDocument>& document = Documents[ANumero];
            if (!document) {
                document = std::make_unique<THtmlDocument>();
                document->SetHTMLString(l->Html);
            }
            AInfosCell.CreateHtmlCache(document.get());
        }
        return true;
    }
    std::map<uint32_t, std::unique_ptr<THtmlDocument>> Documents;

private:
    TTableBulle* FTable;
    int32_t FChamp;
};
KT_DEFINIR_CLASSE(TColonneBulle, TInfoColonne)

class BullesListe_ : public TSkinListeEssai<TKtCustomSkinListe> {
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
        table_ = Creer<TTableBulle>();
        table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        table_->AjouterLigne({1, u"Nîmes", u"<b>gras</b>", 1});
        table_->AjouterLigne({2, u"Saint-Étienne-de-Montluc-sur-Loire",
                              u"<a href=\"https://exemple.fr/x?a=1\" title=\"Le lien\">lien</a> "
                              u"<span title=\"Une aide\">aide</span>",
                              2});
        table_->AjouterLigne({3, u"Orléans & <Loiret>", u"rien", 3});
        Grille().SetFixedCols(0);
        liste_->AjouterColonne(new TColonneBulle(u"Code", 50, table_, 0));
        liste_->AjouterColonne(new TColonneBulle(u"Nom", 90, table_, 1));
        liste_->AjouterColonne(new TColonneBulle(u"Html", 160, table_, 2));
        liste_->SetLargeurColonne(1, 50);
        liste_->SetLargeurColonne(2, 90);
        liste_->SetLargeurColonne(3, 160);
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(3, 0);
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        // The toolkit's hint window lays out only for an active form.
        Screen->DefinirFocus(fiche_, nullptr);
        // Hints are asked over a painted grid (its HTML documents laid out).
        Grille().PeindreBitmap();
    }
    void TearDown() override {
        plateforme::AnnulerBulle();
        liste_->SetInterfaceur(nullptr);
        LibererFiche();
        if (table_) table_->Free();
        TSkinListeEssai::TearDown();
    }
    // The centre of a cell, in the grid.
    TPoint Centre(int32_t ACol, int32_t ARow) {
        const TRect r = Grille().CellRect(ACol, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // The hint request as the application sends it.
    THintInfo Demander(const TPoint& P) {
        THintInfo info;
        info.HintControl = &Grille();
        info.CursorPos = P;
        info.HintStr = u"ancien";
        info.ReshowTimeout = -1;
        Grille().Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    }
    // The distinct hints met along the middle of a cell, left to right.
    std::vector<String> BullesLeLongDe(int32_t ACol, int32_t ARow) {
        const TRect r = Grille().CellRect(ACol, ARow);
        std::vector<String> vues;
        for (int32_t x = r.Left; x < r.Right; ++x) {
            // The window paints between two requests (400 ms apart).
            Grille().PeindreBitmap();
            const String h = Demander({x, (r.Top + r.Bottom) / 2}).HintStr;
            if (!h.empty() && (vues.empty() || vues.back() != h)) vues.push_back(h);
        }
        return vues;
    }

    TTableBulle* table_ = nullptr;
    essais::THorlogeEssai horloge_;
};

// Which text a cell shows, and the reshow time-out that goes with it.
TEST_F(BullesListe_, TexteSelonLaCellule) {
    liste_->SetShowHintTitre(true);
    String accede;
    liste_->SurAccederHint = [&](TObject*, int32_t, int32_t, const String&, int32_t&) {
        return accede;
    };
    const struct {
        int32_t Col, Row;
        const char16_t* Accede;
        const char16_t* Attendu;
    } cas[] = {
        {1, 1, u"", u""},                                   // fits in its cell
        {1, 2, u"", u"Saint-Étienne-de-Montluc-sur-Loire"}, // does not fit
        {1, 1, u"Texte de l'écran", u"Texte de l'écran"},   // the owner's own text
        {0, 0, u"", u"Titre Code"},                         // a title
    };
    for (const auto& c : cas) {
        accede = c.Accede;
        const THintInfo info = Demander(Centre(c.Col, c.Row));
        EXPECT_EQ(String(c.Attendu), info.HintStr) << c.Col << "," << c.Row;
        EXPECT_EQ(info.HintStr.empty() ? 0 : 400, info.ReshowTimeout) << c.Col << "," << c.Row;
    }
    // On a title's sizing edge: the double click that fits the column.
    Grille().SetOptions(Grille().Options() + TListOptions{goColSizing});
    const TRect titre = Grille().CellRect(0, 0);
    EXPECT_EQ(String(RS_DblClicColAutoSize),
              Demander({titre.Right, (titre.Top + titre.Bottom) / 2}).HintStr);
    // Outside every cell: nothing, and the old text is gone.
    const THintInfo dehors = Demander({Grille().ClientWidth() - 2, Grille().ClientHeight() - 2});
    EXPECT_EQ(u"", dehors.HintStr);
    EXPECT_EQ(0, dehors.ReshowTimeout);
}

// A painter's zone gives its text before the owner; a priority zone before a later one.
TEST_F(BullesListe_, ZonesDesPeintresAvantLeProprietaire) {
    const TPoint p = Centre(1, 2);
    std::vector<TypeDrawHint>& zones = Grille().DrawHints();
    zones.clear();
    TypeDrawHint a, b;
    a.CreateHint(u"Prioritaire", TRect{p.X - 5, p.Y - 5, p.X + 5, p.Y + 5}, true);
    b.CreateHint(u"Plus tard", TRect{p.X - 3, p.Y - 3, p.X + 3, p.Y + 3}, false);
    zones.push_back(a);
    zones.push_back(b);
    EXPECT_EQ(u"Prioritaire", Demander(p).HintStr);
    zones.erase(zones.begin());
    EXPECT_EQ(u"Plus tard", Demander(p).HintStr);
    EXPECT_EQ(400, Demander(p).ReshowTimeout);
}

// Over an HTML link with a title the hint is the link's address; over a titled span, its
// title; an HTML cell without titles gives the owner's hint rule (its text fits: none).
TEST_F(BullesListe_, LienEtTitresHtml) {
    const std::vector<String> vues = BullesLeLongDe(2, 2);
    ASSERT_EQ(2u, vues.size());
    EXPECT_EQ(BullesListe::HintLien(u"https://exemple.fr/x?a=1"), vues[0]);
    EXPECT_TRUE(KtHTMLUtils::EstMarqueHtml(vues[0]));
    EXPECT_EQ(u"Une aide", vues[1]);
    EXPECT_TRUE(BullesLeLongDe(2, 3).empty());
}

} // namespace

namespace {

// During a drag the grid computes no hint: the record stays as the application gave it.
TEST_F(BullesListe_, AucuneBullePendantUnGlisser) {
    const TPoint p = Centre(1, 2);
    ASSERT_EQ(u"Saint-Étienne-de-Montluc-sur-Loire", Demander(p).HintStr);
    // A removal drag, started as the user does: a press moved out of the click tolerance.
    liste_->SetOrmelOptions({AvecMultiSelec, AvecSuppression});
    QWidget* w = Grille().Widget();
    const QPoint q(p.X, p.Y);
    QCursor::setPos(w->mapToGlobal(q));
    QTest::mousePress(w, Qt::LeftButton, {}, q);
    QTest::mouseMove(w, q + QPoint(0, 12));
    ASSERT_TRUE(Grille().Dragging());
    const THintInfo pendant = Demander(p);
    plateforme::TerminerGlisser(false);
    // Released where the pointer went, so that a later move to the cell is a move.
    QTest::mouseRelease(w, Qt::LeftButton, {}, q + QPoint(0, 12));
    QCursor::setPos(w->mapToGlobal(QPoint(1, 1)));
    QTest::mouseMove(w, QPoint(1, 1));
    EXPECT_EQ(u"ancien", pendant.HintStr);
    EXPECT_EQ(-1, pendant.ReshowTimeout);
}

// Through the application's hint handling, on the driven clock: the grid's hint shows in the
// toolkit's window; 400 ms later it is asked again at the mouse's new cell, and a cell
// without a hint hides it and stops the asking.
TEST_F(BullesListe_, BulleRedemandeeApres400ms) {
    THintManager gestionnaire;
    gestionnaire.Installer(app_);
    plateforme::SourisSurControleBulle(&Grille(), Grille().ClientToScreen(Centre(1, 2)));
    plateforme::ActiverBulle();
    THintWindow* bulle = plateforme::FenetreBulle();
    ASSERT_NE(nullptr, bulle);
    EXPECT_EQ(TKtHintCommun::ClassInfo(), bulle->ClassType());
    EXPECT_TRUE(bulle->Active());
    EXPECT_EQ(u"Saint-Étienne-de-Montluc-sur-Loire", bulle->Caption());
    // The mouse goes to a cell whose text fits, within the grid.
    plateforme::SourisSurControleBulle(&Grille(), Grille().ClientToScreen(Centre(1, 1)));
    horloge_.Avancer(399);
    EXPECT_TRUE(bulle->Active());
    EXPECT_EQ(u"Saint-Étienne-de-Montluc-sur-Loire", bulle->Caption());
    horloge_.Avancer(1);
    EXPECT_FALSE(bulle->Active()) << "asked again: no hint there";
    plateforme::SourisSurControleBulle(&Grille(), Grille().ClientToScreen(Centre(1, 2)));
    horloge_.Avancer(100000);
    EXPECT_FALSE(bulle->Active()) << "no reshow without a hint";
}

// An HTML hint naming remote pictures, a style sheet, a script and a link shows in the
// toolkit's window without one request reaching the server, and the script's text is not
// shown. Captured over the list, light and dark.
TEST_F(BullesListe_, BulleHtmlSansRessourceDistante) {
    const std::string dossier = essais::SousDossierEssai("bulle-distante");
    essais::EcrireFichier(dossier + "/a.png", "pas une image");
    essais::EcrireFichier(dossier + "/s.css", "span { color: red; }");
    essais::TServeurHttpEssai serveur(dossier);
    const String url = plateforme::DeUtf8(serveur.Url());
    // (A leading link element would swallow the whole hint: it goes last.)
    const String html = u"<b>Saint-Étienne</b><img src=\"" + url + u"a.png\"><br/>" +
                        u"<span style=\"background-image: url(" + url +
                        u"a.png)\">de Montluc</span> <a href=\"" + url + u"c\">sur Loire</a>" +
                        u"<script src=\"" + url + u"x.js\">document.write('injecte')</script>" +
                        u"<iframe src=\"" + url + u"f\"></iframe>" +
                        u"<link rel=\"stylesheet\" href=\"" + url + u"s.css\">";
    const auto survol = [&](TObject*, int32_t, int32_t ALigne, const String&, int32_t&) {
        return ALigne == 2 ? KtHTMLUtils::MarquerHtml(html, 0) : String();
    };
    THintManager gestionnaire;
    gestionnaire.Installer(app_);
    for (bool sombre : {false, true}) {
        SCOPED_TRACE(sombre ? "dark" : "light");
        ChargerTheme(sombre);
        Refaire();
        liste_->SurAccederHint = survol;
        plateforme::SourisSurControleBulle(&Grille(), Grille().ClientToScreen(Centre(1, 2)));
        plateforme::ActiverBulle();
        auto* bulle = dynamic_cast<TKtHintCommun*>(plateforme::FenetreBulle());
        ASSERT_NE(nullptr, bulle);
        ASSERT_TRUE(bulle->Active());
        EXPECT_TRUE(KtHTMLUtils::EstMarqueHtml(bulle->Caption()));
        const String texte = bulle->Document().ToPlainText(false, false);
        EXPECT_NE(String::npos, texte.find(u"Saint-Étienne")) << plateforme::EnUtf8(texte);
        EXPECT_NE(String::npos, texte.find(u"sur Loire"));
        // The script is neither run nor shown: the hint paints as it would without it.
        String sans = html;
        sans.erase(sans.find(u"<script"), sans.find(u"</script>") + 9 - sans.find(u"<script"));
        const TRect rectSans =
            bulle->CalcHintRect(Screen->Width(), KtHTMLUtils::MarquerHtml(sans, 0), nullptr);
        const QImage imageSans = bulle->Tampon().ImageRendu();
        const TRect avec = bulle->CalcHintRect(Screen->Width(), bulle->Caption(), nullptr);
        EXPECT_EQ(avec, rectSans);
        EXPECT_GT(avec.Height(), 20);
        EXPECT_TRUE(imageSans == bulle->Tampon().ImageRendu());
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        plateforme::AnnulerBulle();
    }
    EXPECT_TRUE(serveur.Requetes().empty());
}

// --- hover ------------------------------------------------------------------------------------

// The mouse over a data cell frames its row in the current selection colour; moving inside the
// cell keeps it; another row moves it; leaving the grid erases it. A selection kind of
// ctkNoSelection shows no frame, ctkCell frames the cell alone.
TEST_F(BullesListe_, CadreDeSurvol) {
    QWidget* w = Grille().Widget();
    TypeCellSelectKind genre = ctkRow;
    liste_->OnSelectKind = [&](TObject*, int32_t, int32_t, TypeCellSelectKind& AGenre) {
        AGenre = genre;
    };
    auto survoler = [&](const TPoint& P) { QTest::mouseMove(w, QPoint(P.X, P.Y)); };
    const TRect c12 = Grille().CellRect(1, 2);
    survoler(Centre(1, 2));
    EXPECT_EQ((TListCoord{1, 2}), Grille().CelluleSurvol());
    const TRect cadre = Grille().CadreSurvolAffiche();
    EXPECT_EQ(0, cadre.Left);
    EXPECT_EQ(c12.Top, cadre.Top);
    EXPECT_GT(cadre.Bottom, c12.Bottom - 1);
    EXPECT_GE(cadre.Right, Grille().CellRect(2, 2).Right);
    EXPECT_LE(cadre.Right, Grille().ClientWidth());
    // Drawn on the window over the bitmap.
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb px = image.pixel(cadre.Left, (cadre.Top + cadre.Bottom) / 2);
    EXPECT_EQ(ColorToRGB(Grille().CouleurCadreSurvol()),
              TColor(qRed(px) | qGreen(px) << 8 | qBlue(px) << 16));
    survoler({c12.Left + 2, c12.Top + 3});
    EXPECT_EQ(cadre, Grille().CadreSurvolAffiche()) << "same cell";
    survoler(Centre(1, 3));
    EXPECT_EQ(Grille().CellRect(1, 3).Top, Grille().CadreSurvolAffiche().Top);
    Grille().Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(Grille().CadreSurvolAffiche().IsEmpty());
    EXPECT_EQ((TListCoord{-1, -1}), Grille().CelluleSurvol());

    genre = ctkNoSelection;
    survoler(Centre(2, 1));
    EXPECT_EQ((TListCoord{2, 1}), Grille().CelluleSurvol());
    EXPECT_TRUE(Grille().CadreSurvolAffiche().IsEmpty());
    genre = ctkCell;
    survoler(Centre(2, 2));
    EXPECT_EQ(Grille().CellRect(2, 2).Left, Grille().CadreSurvolAffiche().Left);
    EXPECT_EQ(Grille().CellRect(2, 2).Top, Grille().CadreSurvolAffiche().Top);
    // A button down erases it.
    QTest::mouseMove(w, QPoint(Centre(2, 3).X, Centre(2, 3).Y));
    QMouseEvent appui(QEvent::MouseMove, QPointF(Centre(1, 3).X, Centre(1, 3).Y),
                      w->mapToGlobal(QPointF(Centre(1, 3).X, Centre(1, 3).Y)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &appui);
    EXPECT_TRUE(Grille().CadreSurvolAffiche().IsEmpty());
}

} // namespace

namespace {

// --- grouping-line buttons and the fixed bottom row ----------------------------------------

// The grouped grid with the owner's button hint, counting the owner's cell hint requests.
class TGrilleGroupeeBulles : public essais::TGrilleGroupee {
    KT_CLASSE(TGrilleGroupeeBulles, essais::TGrilleGroupee)
public:
    bool AvecBoutonHint = true;
    std::vector<std::pair<uint32_t, TypeBoutonCumul>> Boutons;
    int DemandesCellule = 0;

protected:
    bool HintBoutonCumul(uint32_t ANumero, TypeBoutonCumul ABouton, String& AHint) override {
        if (!AvecBoutonHint) return false;
        Boutons.emplace_back(ANumero, ABouton);
        AHint = u"Ajouter au groupe";
        return true;
    }
    void HintProprietaire(THintInfo& AInfo, const TListCoord&) override {
        ++DemandesCellule;
        AInfo.HintStr = u"Cellule";
    }
};
KT_DEFINIR_CLASSE(TGrilleGroupeeBulles, essais::TGrilleGroupee)

class BullesCumuls : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        ressources_ = std::make_unique<essais::TRessourcesAffichageEssai>();
        table_.reset(essais::CreerTableGroupee({2, 2, 2, 3}));
        fiche_ = ::Creer<TForm>(nullptr, CreateNew);
        fiche_->SetBounds(20, 20, 700, 400);
        grille_ = ::Creer<TGrilleGroupeeBulles>();
        grille_->SetParent(fiche_);
        grille_->SetBounds(0, 0, 700, 400);
        essais::PreparerGrilleGroupee(*grille_, *table_);
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        grille_->PeindreBitmap();
    }
    void TearDown() override {
        grille_->SetParent(nullptr);
        fiche_->Free();
        grille_->Free();
        table_.reset();
        ressources_.reset();
        TOptionsXiEssai::TearDown();
    }
    THintInfo Demander(const TPoint& P) {
        THintInfo info;
        info.HintControl = grille_;
        info.CursorPos = P;
        info.ReshowTimeout = -1;
        grille_->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    }

    std::unique_ptr<essais::TRessourcesAffichageEssai> ressources_;
    std::unique_ptr<essais::TTableGroupee> table_;
    TForm* fiche_ = nullptr;
    TGrilleGroupeeBulles* grille_ = nullptr;
};

// Over a grouping line's button the owner's button hint shows (the line's number, the button)
// and the request ends, the reshow time-out left; without the owner's event the cell hint
// goes on. Over the fixed bottom row the column's bottom-row hint ends the request.
TEST_F(BullesCumuls, BoutonDeCumulEtLigneDuBas) {
    int32_t rangee = -1;
    TypeInfoCumul cumul;
    for (int32_t r = grille_->FixedRows(); r < grille_->RowCount() && rangee < 0; ++r)
        if (grille_->InfosCumulLigne(r, cumul) && cumul.FLevel < cumul.FLevelMax &&
            !cumul.BoutonsCumul.empty())
            rangee = r;
    ASSERT_GE(rangee, 0);
    const TRect ligne = grille_->CellRect(1, rangee);
    const int32_t x =
        (grille_->GaucheBoutonCumul(cumul, 0) + grille_->DroiteBoutonCumul(cumul, 0)) / 2;
    const TPoint surBouton{x, (ligne.Top + ligne.Bottom) / 2};
    const THintInfo bouton = Demander(surBouton);
    EXPECT_EQ(u"Ajouter au groupe", bouton.HintStr);
    EXPECT_EQ(-1, bouton.ReshowTimeout);
    ASSERT_EQ(1u, grille_->Boutons.size());
    EXPECT_EQ(grille_->NumeroDeLigne(rangee), grille_->Boutons[0].first);
    EXPECT_EQ(cumul.BoutonsCumul[0], grille_->Boutons[0].second);
    EXPECT_EQ(0, grille_->DemandesCellule);

    grille_->AvecBoutonHint = false;
    EXPECT_EQ(u"Cellule", Demander(surBouton).HintStr);
    EXPECT_EQ(1, grille_->DemandesCellule);

    // A cell of the fixed bottom row, with its column.
    TRect bas;
    auto& matrices = grille_->StructPaint().FMatricesInfosCells;
    for (int32_t l = 0; l < matrices.Count() && bas.IsEmpty(); ++l)
        for (int32_t j = 0; j < matrices[size_t(l)].Count(); ++j)
            if (matrices[size_t(l)][j].FCadran == cBottom && matrices[size_t(l)][j].FInfoCol &&
                matrices[size_t(l)][j].FInitialized) {
                bas = matrices[size_t(l)][j].FCellRect;
                break;
            }
    ASSERT_FALSE(bas.IsEmpty());
    const THintInfo total = Demander({(bas.Left + bas.Right) / 2, (bas.Top + bas.Bottom) / 2});
    EXPECT_EQ(-1, total.ReshowTimeout);
    EXPECT_EQ(1, grille_->DemandesCellule) << "the owner is not asked over the bottom row";
}

} // namespace

namespace {

// The debug description of a cell: the hint first (or the notice that there is none), then
// the column, the coordinates, the interfacer and the cell's record, every value escaped.
TEST_F(BullesListe_, DescriptionDeDebogage) {
    const String d = Grille().HintDebugCellule(u"", Centre(1, 1).X, Centre(1, 1).Y);
    ASSERT_TRUE(KtHTMLUtils::EstMarqueHtml(d));
    for (const char16_t* attendu :
         {u"<i>Pas de hint sur place suffisante</i><table style=\"border: 1px black solid;",
          u"<tr><th colspan=\"2\" style=\"font-weight: bold; background-color: gray; color: "
          u"white;\">Info colonne</th>",
          u"<tr><td>ClassName</td><td>TColonneBulle</td>", u"<tr><td>Nom</td><td>Nom</td>",
          u"<tr><td>Coord</td><td>Col 1, Row 1</td>", u"<tr><td>Rang</td><td>1</td>",
          u"<tr><td>Numero</td><td>1</td>", u"<tr><td>GestionParente</td><td>False</td>",
          u"<tr><td>TypeInfoCell</td><td>dwTexte</td>", u"<tr><td>ToString</td><td>Nîmes</td>",
          u"</table>"})
        EXPECT_NE(String::npos, d.find(attendu)) << plateforme::EnUtf8(attendu);
    // A hint and a cell's HTML text from elsewhere open no tag.
    const String h = Grille().HintDebugCellule(u"a<b", Centre(1, 3).X, Centre(1, 3).Y);
    EXPECT_NE(String::npos, h.find(u"]a&lt;b<table")) << plateforme::EnUtf8(h);
    EXPECT_NE(String::npos, h.find(u"<td>ToString</td><td>Orléans &amp; &lt;Loiret&gt;</td>"))
        << plateforme::EnUtf8(h);
}

} // namespace

namespace {

// The mouse over an HTML link veils the link's zone (not the row); off the link, the row's
// frame comes back.
TEST_F(BullesListe_, LienVoile) {
    QWidget* w = Grille().Widget();
    const TRect r = Grille().CellRect(2, 2);
    const int32_t y = (r.Top + r.Bottom) / 2;
    int32_t xLien = -1;
    for (int32_t x = r.Left; x < r.Right && xLien < 0; ++x) {
        Grille().PeindreBitmap();
        if (Grille().HintEnPoint({x, y}) == BullesListe::HintLien(u"https://exemple.fr/x?a=1"))
            xLien = x;
    }
    ASSERT_GE(xLien, 0);
    Grille().PeindreBitmap();
    QTest::mouseMove(w, QPoint(xLien + 1, y));
    const TRect voile = Grille().LienVeille();
    ASSERT_FALSE(voile.IsEmpty());
    EXPECT_TRUE(PtInRect(voile, TPoint{xLien + 1, y}));
    EXPECT_LT(voile.Width(), r.Width());
    EXPECT_TRUE(Grille().CadreSurvolAffiche().IsEmpty());
    QTest::mouseMove(w, QPoint(r.Right - 3, y));
    EXPECT_TRUE(Grille().LienVeille().IsEmpty());
    EXPECT_FALSE(Grille().CadreSurvolAffiche().IsEmpty());
}

} // namespace
