// The HTML viewer: its layout and automatic size, the scroll range cap, the zoom steps on the
// test's clock, the link click, the addresses OuvrirUrl refuses or opens with "http://",
// and the bounded back buffer of a tall document.

#include "CommunProduits/Affichage/html/KtHTMLViewer.h"

#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/PressePapiers.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The label routine is the viewer's own; a test class reaches it.
class TVisionneuseEssai : public TKtHTMLViewer {
public:
    using TKtHTMLViewer::LibelleZoom;
    using TKtHTMLViewer::LibelleZoomAffiche;
    using TKtHTMLViewer::TKtHTMLViewer;
};

String TexteLong(int ANombre) {
    String t;
    for (int i = 0; i < ANombre; ++i)
        t += u"<p>Le conseil de classe se réunit jeudi en salle des professeurs.</p>";
    return t;
}

class Visionneuse : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        FFiche = Creer<TForm>(FApplication, CreateNew);
        FFiche->SetBounds(0, 0, 400, 300);
        FVue = Creer<TVisionneuseEssai>(FFiche);
        FVue->SetParent(FFiche);
        FVue->SetBounds(0, 0, 400, 300);
        FVue->Handle();
    }
    void TearDown() override {
        DefinirOuvreurUrl(nullptr);
        FFiche->Free();
        FreeAndNil(FApplication);
    }
    int32_t Barre() const { return GetSystemMetricsForDpi(SM_CXVSCROLL, 96); }
    void Molette(bool ACtrl, int16_t ADelta) {
        const WPARAM touches = ACtrl ? MK_CONTROL : 0;
        FVue->Perform(WM_MOUSEWHEEL,
                      touches | (static_cast<WPARAM>(static_cast<uint16_t>(ADelta)) << 16),
                      PointVersLParam(10, 10));
    }
    TApplication* FApplication = nullptr;
    TForm* FFiche = nullptr;
    TVisionneuseEssai* FVue = nullptr;
};

TEST_F(Visionneuse, SansTexteSaCouleurSansBarreEtLaHauteurAutoMaximale) {
    FVue->DefinirTailleAuto(0, 120);
    EXPECT_FALSE(FVue->SetHTMLString(u""));
    EXPECT_TRUE(FVue->ParentColor());
    EXPECT_FALSE(FVue->VertScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(0, FVue->VertScrollBar()->Range());
    EXPECT_EQ(120, FVue->Height());
    EXPECT_EQ(TRect(0, 0, 400, 120), FVue->Zone()->BoundsRect());
    EXPECT_TRUE(FVue->MisEnPage());
}

// DefinirTailleAuto(300, 200) with alTop: the document is measured 300 − s wide (s the bar's
// width, 17 at 96 dpi); a long text makes the viewer 200 high with a bar whose range is the
// document's height, a short one makes it exactly as high as the text, without a bar.
TEST_F(Visionneuse, TailleAutomatiqueEnHaut) {
    FVue->SetAlign(alTop);
    FVue->DefinirTailleAuto(300, 200);
    const int32_t s = Barre();
    ASSERT_EQ(17, s);

    ASSERT_TRUE(FVue->SetHTMLString(TexteLong(12)));
    EXPECT_EQ(200, FVue->Height());
    EXPECT_EQ(400, FVue->Width()) << "alTop: only the height follows";
    EXPECT_TRUE(FVue->VertScrollBar()->IsScrollBarVisible());
    const TRect mesure = FVue->CalculerTailleDocument(300, nullptr, true);
    EXPECT_GT(mesure.Bottom, 200);
    EXPECT_EQ(mesure.Bottom, FVue->VertScrollBar()->Range());
    EXPECT_EQ(mesure.Bottom, FVue->Zone()->Height());
    // The zone is W − s wide, W being the used width plus s: the used width itself.
    EXPECT_EQ(mesure.Right, FVue->Zone()->Width());
    EXPECT_LE(mesure.Right, 300 - s);
    for (const THtmlContent* n : FVue->Document().FlatChildNodes())
        EXPECT_LE(n->ZoneRect().Right, 300 - s);

    ASSERT_TRUE(FVue->SetHTMLString(u"<p>Une ligne.</p>"));
    const TRect court = FVue->CalculerTailleDocument(300, nullptr, true);
    EXPECT_LT(court.Bottom, 200);
    EXPECT_EQ(court.Bottom, FVue->Height());
    EXPECT_FALSE(FVue->VertScrollBar()->IsScrollBarVisible());
    FVue->DefinirTailleAuto(0, 0);
}

// The measure is unclipped: a viewer still 0 px high measures its first document as one
// that already has room, and a short document makes it exactly that high.
TEST_F(Visionneuse, LaMesureNeDependPasDeLaHauteurCourante) {
    FVue->SetAlign(alTop);
    FVue->DefinirTailleAuto(300, 200);
    const String court = u"<p>Une ligne.</p>";
    ASSERT_TRUE(FVue->SetHTMLString(court));
    const int32_t attendue = FVue->Height();
    ASSERT_GT(attendue, 10);
    const int32_t hauteurs[] = {0, 1, 6};
    for (const int32_t h : hauteurs) {
        SCOPED_TRACE(h);
        FVue->SetAlign(alNone);
        FVue->SetHeight(h);
        FVue->SetHTMLString(u"");
        FVue->SetHeight(h);
        FVue->SetAlign(alTop);
        ASSERT_TRUE(FVue->SetHTMLString(court));
        EXPECT_EQ(attendue, FVue->Height());
        EXPECT_EQ(attendue, FVue->CalculerTailleDocument(300, nullptr, true).Bottom);
    }
    FVue->DefinirTailleAuto(0, 0);
}

TEST_F(Visionneuse, RemoveScrollUtiliseToutELaLargeurSansBarre) {
    FVue->SetRemoveScroll(true);
    ASSERT_TRUE(FVue->SetHTMLString(TexteLong(30)));
    EXPECT_FALSE(FVue->VertScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(400, FVue->Zone()->Width());
    EXPECT_EQ(300, FVue->Zone()->Height()) << "the document is cut at the viewer";
}

// A document taller than 65535 pixels (800 lines of 72 points): measuring stops at the line that
// crosses 65535, so the zone and the range end within one line of the bound, never past it.
TEST_F(Visionneuse, LaPlageEtLaZoneBorneesA65535) {
    FVue->SetBounds(0, 0, 60, 300);
    String lignes = u"<p style=\"font-size:72pt\">";
    for (int i = 0; i < 800; ++i)
        lignes += u"a<br>";
    ASSERT_TRUE(FVue->SetHTMLString(lignes + u"</p>"));
    const int32_t bas = FVue->CalculerTailleDocument(60, nullptr, true).Bottom;
    EXPECT_LE(bas, 65535);
    EXPECT_GT(bas, 65535 - 150) << "within one line of the bound";
    EXPECT_EQ(bas, FVue->VertScrollBar()->Range());
    EXPECT_EQ(bas, FVue->Zone()->Height());
    // Scrolled to the bottom, the zone is moved up by the position.
    FVue->MettreEnPage(1);
    EXPECT_EQ(-FVue->VertScrollBar()->Position(), FVue->Zone()->Top());
    EXPECT_EQ(bas - FVue->ClientHeight(), FVue->VertScrollBar()->Position());
}

// Ctrl+wheel: at or below 1 the factor doubles or halves, above 1 it steps by 1; 0.25 is the
// smallest factor the document keeps. The layout comes 500 ms after the last step.
TEST_F(Visionneuse, PasDeZoomEtLeRechargementApres500Ms) {
    essais::THorlogeEssai horloge;
    ASSERT_TRUE(FVue->SetHTMLString(TexteLong(3)));
    int postZoom = 0;
    FVue->OnPostZoom = [&](TObject*) { ++postZoom; };
    struct Cas {
        float Depart;
        std::vector<int16_t> Crans;
        std::vector<float> Facteurs;
    };
    const Cas cas[] = {{1.0f, {120, 120, 120}, {2.0f, 3.0f, 4.0f}},
                       {1.0f, {-120, -120, -120}, {0.5f, 0.25f, 0.25f}},
                       {2.0f, {-120, -120}, {1.0f, 0.5f}}};
    for (const Cas& c : cas) {
        FVue->Document().SetZoomFactor(c.Depart);
        for (size_t i = 0; i < c.Crans.size(); ++i) {
            Molette(true, c.Crans[i]);
            EXPECT_FLOAT_EQ(c.Facteurs[i], FVue->Document().ZoomFactor) << i;
        }
    }
    EXPECT_EQ(0, postZoom);
    horloge.Avancer(499);
    EXPECT_EQ(0, postZoom);
    horloge.Avancer(1);
    EXPECT_EQ(1, postZoom);
    horloge.Avancer(1000);
    EXPECT_EQ(1, postZoom) << "the timer is stopped";
}

TEST_F(Visionneuse, LibellesDuZoom) {
    const TFormatSettings ancien = FormatSettings;
    FormatSettings = TFormatSettings::FrancaisFrance();
    const struct {
        float Facteur;
        const char16_t* Libelle;
    } cas[] = {{2.0f, u"X 2"}, {3.0f, u"X 3"}, {0.5f, u"X 0,50"}, {0.25f, u"X 0,25"}};
    for (const auto& c : cas)
        EXPECT_EQ(String(c.Libelle), TVisionneuseEssai::LibelleZoom(c.Facteur)) << c.Facteur;
    FormatSettings = ancien;
}

// The wheel without Ctrl scrolls by the bar's increment (the height of "0") times the zoom.
TEST_F(Visionneuse, LaMoletteDefileDUnIncrement) {
    ASSERT_TRUE(FVue->SetHTMLString(TexteLong(30)));
    const int32_t pas = FVue->VertScrollBar()->Increment() + FVue->Document().LineSpacingPx;
    ASSERT_GT(pas, 0);
    Molette(false, -120);
    EXPECT_EQ(pas, FVue->VertScrollBar()->Position());
    EXPECT_EQ(-pas, FVue->Zone()->Top());
    Molette(false, 120);
    EXPECT_EQ(0, FVue->VertScrollBar()->Position());
}

// Page keys move by the client height, End and Home to the ends, the arrows the form offers
// by 10 pixels; Ctrl+0 (main keyboard or keypad, read from the keyboard's state) resets the zoom.
TEST_F(Visionneuse, LeClavierDefileEtRemetLeZoom) {
    ASSERT_TRUE(FVue->SetHTMLString(TexteLong(30)));
    TControlScrollBar* barre = FVue->VertScrollBar();
    const int32_t page = FVue->ClientHeight();
    const int32_t fin = barre->Range() - page;
    ASSERT_GT(fin, 2 * page);
    const struct {
        uint32_t Message;
        uint16_t Touche;
        int32_t Position;
    } cas[] = {{WM_KEYDOWN, VK_NEXT, page},      {WM_KEYDOWN, VK_NEXT, 2 * page},
               {WM_KEYDOWN, VK_PRIOR, page},     {WM_KEYDOWN, VK_END, fin},
               {WM_KEYDOWN, VK_HOME, 0},         {CM_WANTSPECIALKEY, VK_DOWN, 10},
               {CM_WANTSPECIALKEY, VK_DOWN, 20}, {CM_WANTSPECIALKEY, VK_UP, 10},
               {WM_KEYDOWN, VK_ESCAPE, 10}};
    for (const auto& c : cas) {
        FVue->Perform(c.Message, c.Touche, 0);
        EXPECT_EQ(c.Position, barre->Position()) << c.Touche;
        EXPECT_EQ(-c.Position, FVue->Zone()->Top()) << c.Touche;
    }
    for (Qt::KeyboardModifiers touches :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::KeypadModifier}) {
        FVue->Document().SetZoomFactor(3.0f);
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_0, touches, QStringLiteral("0"));
        QCoreApplication::sendEvent(FVue->Widget(), &appui);
        EXPECT_FLOAT_EQ(1.0f, FVue->Document().ZoomFactor);
        EXPECT_EQ(0, barre->Position()) << "laid out again from the top";
    }
    // Without Ctrl, 0 is only a key.
    FVue->Document().SetZoomFactor(3.0f);
    QKeyEvent seul(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    QCoreApplication::sendEvent(FVue->Widget(), &seul);
    EXPECT_FLOAT_EQ(3.0f, FVue->Document().ZoomFactor);
}

// Sizes in a row lay out once, 50 ms after the last, for the new width.
TEST_F(Visionneuse, UnRetaillageRemetEnPage50MsApres) {
    essais::THorlogeEssai horloge;
    ASSERT_TRUE(FVue->SetHTMLString(TexteLong(30)));
    const int32_t s = Barre();
    EXPECT_EQ(400 - s, FVue->Zone()->Width());
    FVue->SetBounds(0, 0, 250, 300);
    horloge.Avancer(30);
    FVue->SetBounds(0, 0, 200, 300);
    horloge.Avancer(49);
    EXPECT_EQ(400 - s, FVue->Zone()->Width()) << "not before 50 ms";
    horloge.Avancer(1);
    EXPECT_EQ(200 - s, FVue->Zone()->Width());
    EXPECT_EQ(200, FVue->Width());
}

// The hint is the title of the innermost node under the point that has one; OnHint sees the
// nodes from the innermost out and may change the text.
TEST_F(Visionneuse, LaBulleEstLeTitreDuNoeudSousLaSouris) {
    ASSERT_TRUE(FVue->SetHTMLString(u"<p title=\"Paragraphe\">Classe de <span title=\"Troisième "
                                    u"B\">3e B</span> et <span>rien</span></p>"));
    const THtmlContent* classe = nullptr;
    const THtmlContent* rien = nullptr;
    for (const THtmlContent* n : FVue->Document().FlatChildNodes()) {
        if (THtmlDocument::GetNodeText(n) == u"3e B") classe = n;
        if (THtmlDocument::GetNodeText(n) == u"rien") rien = n;
    }
    ASSERT_NE(nullptr, classe);
    ASSERT_NE(nullptr, rien);
    auto bulle = [&](const THtmlContent* AN) {
        String t = u"avant";
        FVue->Zone()->OnTexteBulle(FVue->Zone(), AN->ZoneRect().CenterPoint().X,
                                   AN->ZoneRect().CenterPoint().Y, t);
        return t;
    };
    EXPECT_EQ(u"Troisième B", bulle(classe));
    EXPECT_EQ(u"Paragraphe", bulle(rien));
    size_t vus = 0;
    FVue->OnHint = [&](TObject*, const std::vector<THtmlContent*>& AHCs, String& AHint) {
        vus = AHCs.size();
        if (!AHCs.empty() && AHCs.back()->Title() == u"Paragraphe") AHint = u"changé";
    };
    EXPECT_EQ(u"changé", bulle(classe));
    EXPECT_GE(vus, 2u);
}

// The selection's text: pieces in order, empty ones skipped, CR LF where the top changes.
TEST_F(Visionneuse, LeTexteDeLaSelection) {
    TListTxtInfo& l = FVue->Selection();
    l.Entrees = {{u"jeudi", {60, 20, 90, 34}},
                 {u"Le ", {0, 0, 20, 14}},
                 {u"", {25, 0, 30, 14}},
                 {u"conseil", {30, 0, 70, 14}},
                 {u"salle", {0, 20, 40, 34}}};
    l.Sort();
    EXPECT_EQ(u"Le conseil\r\nsallejeudi", FVue->GetTexteSelection());
    FVue->EffacerSelection();
    EXPECT_EQ(u"", FVue->GetTexteSelection());
}

// The context menu's items are shown by the debug flag, the copy by SelectText and enabled
// by a selection, recomputed before OnBeforePopup each time the menu is asked for.
TEST_F(Visionneuse, LeMenuContextuelSelonLeModeDebugEtLaSelection) {
    FVue->PopupMenu()->AutoPopup = false;
    ASSERT_EQ(FVue->PopupMenu(), FVue->ElementMenu(1)->GetParentMenu());
    EXPECT_EQ(u"Afficher les contours des blocs", FVue->ElementMenu(1)->Caption);
    EXPECT_EQ(u"Navigation automatique", FVue->ElementMenu(8)->Caption);
    EXPECT_TRUE(FVue->ElementMenu(10)->IsLine());
    EXPECT_EQ(u"Copier la sélection", FVue->ElementMenu(11)->Caption);
    EXPECT_EQ(u"Transformer en texte brut", FVue->ElementMenu(12)->Caption);
    EXPECT_EQ(nullptr, FVue->ElementMenu(13));

    const bool debugAvant = OptionsLibrairiesCourantes.debug;
    std::vector<bool> vus;
    FVue->OnBeforePopup = [&](TObject*) {
        for (int i = 1; i <= 12; ++i)
            vus.push_back(FVue->ElementMenu(i)->Visible);
        vus.push_back(FVue->ElementMenu(11)->Enabled);
    };
    const struct {
        bool Debug;
        bool SelectText;
        bool Selection;
        bool DebugVisible;
        bool CopieVisible;
        bool CopieActive;
    } cas[] = {{false, true, false, false, true, false},
               {false, true, true, false, true, true},
               {false, false, true, false, false, true},
               {true, true, false, true, true, false}};
    for (const auto& c : cas) {
        OptionsLibrairiesCourantes.debug = c.Debug;
        FVue->SetSelectText(c.SelectText);
        FVue->EffacerSelection();
        if (c.Selection) FVue->Selection().Entrees = {{u"mot", {0, 0, 10, 10}}};
        vus.clear();
        FVue->Perform(WM_CONTEXTMENU, 0, PointVersLParam(5, 5));
        ASSERT_EQ(13u, vus.size());
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12})
            EXPECT_EQ(c.DebugVisible, vus[i - 1]) << i;
        EXPECT_TRUE(vus[9]);
        EXPECT_EQ(c.CopieVisible, vus[10]);
        EXPECT_EQ(c.CopieActive, vus[12]);
        EXPECT_FALSE(FVue->ElementMenu(8)->Enabled) << "no tree debugger";
    }
    OptionsLibrairiesCourantes.debug = debugAvant;

    // The copy item puts the selection's text on the clipboard.
    Clipboard()->SetAsText(u"ancien");
    FVue->Selection().Entrees = {{u"Le conseil", {0, 0, 50, 10}}};
    FVue->Perform(WM_CONTEXTMENU, 0, PointVersLParam(5, 5));
    FVue->ElementMenu(11)->Click();
    EXPECT_EQ(u"Le conseil", Clipboard()->AsText());
    FVue->ElementMenu(1)->Click();
    EXPECT_TRUE(FVue->ElementMenu(1)->Checked());
}

// The overlay follows each paint of the zone: the selection's lines tinted at 48 of 255 with
// the selection colour (one pixel around each line), the zoom label until the new layout.
TEST_F(Visionneuse, LaSurcouchePeintSelectionEtLibelleDeZoom) {
    essais::THorlogeEssai horloge;
    ASSERT_TRUE(FVue->SetHTMLString(u"<p>Le conseil de classe.</p>"));
    TBitmap ecran;
    ecran.SetPixelFormat(pf32bit);
    ecran.SetSize(400, 300);
    auto peindre = [&] { FVue->Perform(WM_PAINT, reinterpret_cast<WPARAM>(ecran.Canvas()), 0); };
    auto pixel = [&](int x, int y) {
        return static_cast<TColor>(ColorToRGB(ecran.Canvas()->Pixel(x, y)));
    };
    peindre();
    const TColor fond = pixel(300, 100);
    FVue->Selection().Entrees = {{u"x", {290, 95, 320, 110}}, {u"y", {330, 95, 350, 110}}};
    peindre();
    const TColor sel = static_cast<TColor>(ColorToRGB(KtJeuxCouleurs::CouleurSelection()));
    auto melange = [&](int ADecalage) {
        const int f = (fond >> ADecalage) & 0xFF, c = (sel >> ADecalage) & 0xFF;
        return (f * (255 - 48) + c * 48) / 255;
    };
    // Inside the line, between the two pieces too, and on the pixel added around it.
    for (const TPoint p : {TPoint{300, 100}, TPoint{325, 100}, TPoint{350, 110}}) {
        const TColor vu = pixel(p.X, p.Y);
        for (int d : {0, 8, 16})
            EXPECT_NEAR(melange(d), (vu >> d) & 0xFF, 1) << p.X << "," << p.Y << " " << d;
    }
    EXPECT_EQ(fond, pixel(352, 100)) << "outside the inflated line";
    FVue->EffacerSelection();

    auto blancs = [&] {
        int n = 0;
        for (int y = 100; y < 200; ++y)
            for (int x = 100; x < 300; ++x)
                n += pixel(x, y) == clWhite ? 1 : 0;
        return n;
    };
    peindre();
    ASSERT_NE(clWhite, fond);
    EXPECT_EQ(0, blancs());
    Molette(true, 120);
    EXPECT_EQ(u"X 2", FVue->LibelleZoomAffiche());
    peindre();
    EXPECT_GT(blancs(), 50) << "the label in white at the centre";
    horloge.Avancer(500);
    EXPECT_EQ(u"", FVue->LibelleZoomAffiche());
    peindre();
    EXPECT_EQ(0, blancs());
}

// OnPostScroll comes once, 500 ms after the last of several scrolls.
TEST_F(Visionneuse, OnPostScroll500MsApresLeDernierDefilement) {
    essais::THorlogeEssai horloge;
    ASSERT_TRUE(FVue->SetHTMLString(TexteLong(30)));
    int postScroll = 0;
    FVue->OnPostScroll = [&](TObject*) { ++postScroll; };
    Molette(false, -120);
    horloge.Avancer(300);
    FVue->Perform(WM_KEYDOWN, VK_NEXT, 0);
    horloge.Avancer(499);
    EXPECT_EQ(0, postScroll);
    horloge.Avancer(1);
    EXPECT_EQ(1, postScroll);
    horloge.Avancer(1000);
    EXPECT_EQ(1, postScroll);
}

// The skin's colour set, the viewer's colour and font reach the document and the zone; a
// load raises OnDocumentLoaded once laid out.
TEST_F(Visionneuse, CouleursPoliceEtSkinDonnesAuDocument) {
    int charges = 0;
    FVue->OnDocumentLoaded = [&](TObject*) {
        EXPECT_TRUE(FVue->MisEnPage());
        ++charges;
    };
    ASSERT_TRUE(FVue->SetHTMLString(u"<p>Texte</p>"));
    EXPECT_EQ(1, charges);

    TKtSkinData* skin = Creer<TKtSkinData>(FFiche);
    TJeuxCouleurs jeu;
    jeu.Nom = u"Essai";
    jeu.CouleurClaire = static_cast<TColor>(0x123456);
    skin->SetJeuxCouleurs(jeu);
    FVue->SetKtSkinData(skin);
    EXPECT_EQ(jeu, FVue->Document().JeuCouleur());

    FVue->SetColor(clYellow);
    EXPECT_EQ(clYellow, FVue->Zone()->Color());
    EXPECT_EQ(clYellow, FVue->Document().ColorBack());
    FVue->Font()->SetColor(clMaroon);
    FVue->Font()->SetName(u"Verdana");
    EXPECT_EQ(clMaroon, FVue->Document().ColorFont());
    EXPECT_EQ(u"Verdana", FVue->Document().FontName());
    EXPECT_EQ(u"Verdana", FVue->Zone()->Font()->Name());
}

TEST_F(Visionneuse, AjouterHtmlDefileEnBas50MsPlusTard) {
    essais::THorlogeEssai horloge;
    ASSERT_TRUE(FVue->SetHTMLString(TexteLong(2)));
    ASSERT_TRUE(FVue->AjouterHTML(TexteLong(30)));
    EXPECT_EQ(0, FVue->VertScrollBar()->Position());
    horloge.Avancer(50);
    TControlScrollBar* barre = FVue->VertScrollBar();
    EXPECT_TRUE(barre->IsScrollBarVisible());
    EXPECT_EQ(barre->Range() - FVue->ClientHeight(), barre->Position());
}

// A click on a link hands its address, once and unchanged, to the opener; OnBeforeBrowse,
// given the anchor, may keep it from opening.
TEST_F(Visionneuse, UnClicSurUnLienOuvreSonAdresse) {
    std::vector<String> ouvertes;
    DefinirOuvreurUrl([&](const String& AUrl) {
        ouvertes.push_back(AUrl);
        return true;
    });
    ASSERT_TRUE(FVue->SetHTMLString(
        u"<p>Consulter <a href=\"https://exemple.fr/aide?page=2\">l'aide</a> en ligne.</p>"));
    TRect lien;
    for (const THtmlContent* n : FVue->Document().FlatChildNodes())
        if (!n->URL().empty() && !n->FRects.empty()) lien = n->FRects[0];
    ASSERT_FALSE(lien.IsEmpty());
    const TPoint p = lien.CenterPoint();
    auto cliquer = [&](TPoint AOu) {
        FVue->Zone()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointVersLParam(AOu.X, AOu.Y));
        FVue->Zone()->Perform(WM_LBUTTONUP, 0, PointVersLParam(AOu.X, AOu.Y));
    };
    // The viewer's own mouse events carry the zone's (document) coordinates.
    std::vector<TPoint> hauts;
    int clics = 0;
    FVue->OnMouseUp = [&](TObject* S, TMouseButton, TShiftState, int32_t X, int32_t Y) {
        EXPECT_EQ(FVue, S);
        hauts.push_back(TPoint{X, Y});
    };
    FVue->OnClick = [&](TObject*) { ++clics; };
    cliquer(p);
    ASSERT_EQ(1u, ouvertes.size());
    EXPECT_EQ(u"https://exemple.fr/aide?page=2", ouvertes[0]);
    EXPECT_TRUE(hauts.empty()) << "the link click is consumed";
    EXPECT_EQ(1, clics);

    // Outside the link: nothing opened, the mouse-up handed on.
    const TPoint dehors{lien.Right + 200, lien.Bottom + 100};
    cliquer(dehors);
    EXPECT_EQ(1u, ouvertes.size());
    EXPECT_EQ(std::vector<TPoint>{dehors}, hauts);

    THtmlContent* ancre = nullptr;
    FVue->OnBeforeBrowse = [&](TObject*, THtmlContent* AHC, bool& AExecute) {
        ancre = AHC;
        AExecute = false;
    };
    cliquer(p);
    EXPECT_EQ(1u, ouvertes.size());
    ASSERT_NE(nullptr, ancre);
    EXPECT_EQ(u"https://exemple.fr/aide?page=2", ancre->URL());
}

// Only http, https and mailto go to the opener, unchanged; an address without a scheme goes
// with "http://" in front, and no other scheme is ever made into an http address.
TEST(OuvrirUrl, SeulsHttpHttpsEtMailtoSontOuverts) {
    std::vector<String> ouvertes;
    DefinirOuvreurUrl([&](const String& AUrl) {
        ouvertes.push_back(AUrl);
        return true;
    });
    const struct {
        const char16_t* Adresse;
        const char16_t* Ouverte; // null: refused
    } cas[] = {{u"https://exemple.fr/aide", u"https://exemple.fr/aide"},
               {u"HTTP://exemple.fr", u"HTTP://exemple.fr"},
               {u"mailto:secretariat@exemple.fr", u"mailto:secretariat@exemple.fr"},
               {u"www.exemple.fr", u"http://www.exemple.fr"},
               {u"exemple.fr/aide?page=2#haut", u"http://exemple.fr/aide?page=2#haut"},
               {u"www.exemple.fr/a:b@c", u"http://www.exemple.fr/a:b@c"},
               {u"   \t ", nullptr},
               {u"", nullptr},
               {u" www.exemple.fr", nullptr},
               {u"file:///etc/passwd", nullptr},
               {u"javascript:alert(1)", nullptr},
               {u"JavaScript:alert(1)", nullptr},
               {u"smb://serveur/partage", nullptr},
               {u"ms-settings:", nullptr},
               {u"com.exemple.app:ouvrir", nullptr},
               {u"www.exemple.fr:8080/aide", nullptr},
               {u"secretariat@exemple.fr", nullptr},
               {u"www.banque.fr@autre.exemple/", nullptr},
               {u"//exemple.fr/aide", nullptr},
               {u"/etc/passwd", nullptr},
               {u"..\\partage", nullptr},
               {u"www.exemple.fr\nautre", nullptr},
               {u"https://exemple.fr/\nautre", nullptr}};
    std::vector<String> attendues;
    for (const auto& c : cas) {
        EXPECT_EQ(c.Ouverte != nullptr, OuvrirUrl(c.Adresse)) << String(c.Adresse).size();
        if (c.Ouverte != nullptr) attendues.push_back(c.Ouverte);
    }
    EXPECT_EQ(attendues, ouvertes);
    DefinirOuvreurUrl(nullptr);
}

// A link written without a scheme opens with "http://" in front; a link of another scheme
// opens nothing, and the click is consumed all the same.
TEST_F(Visionneuse, UnLienSansSchemaSOuvreEnHttp) {
    std::vector<String> ouvertes;
    DefinirOuvreurUrl([&](const String& AUrl) {
        ouvertes.push_back(AUrl);
        return true;
    });
    ASSERT_TRUE(FVue->SetHTMLString(u"<p><a href=\"www.exemple.fr/aide\">l'aide</a></p>"
                                    u"<p><a href=\"javascript:alert(1)\">le script</a></p>"
                                    u"<p><a href=\"file:///etc/passwd\">le fichier</a></p>"));
    std::vector<TRect> liens;
    for (const THtmlContent* n : FVue->Document().FlatChildNodes())
        if (n->CommeInline() != nullptr && n->CommeInline()->FInLineType == hiText &&
            !n->URL().empty() && !n->FRects.empty())
            liens.push_back(n->FRects[0]);
    ASSERT_EQ(3u, liens.size());
    int hauts = 0;
    FVue->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++hauts; };
    for (const TRect& r : liens) {
        const TPoint p = r.CenterPoint();
        FVue->Zone()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointVersLParam(p.X, p.Y));
        FVue->Zone()->Perform(WM_LBUTTONUP, 0, PointVersLParam(p.X, p.Y));
    }
    EXPECT_EQ(std::vector<String>{u"http://www.exemple.fr/aide"}, ouvertes);
    EXPECT_EQ(0, hauts) << "each link click is consumed";
}

// A shown viewer paints once and then rests: its paint never asks for another one.
TEST_F(Visionneuse, UnePeintureNEnDemandePasUneAutre) {
    ASSERT_TRUE(FVue->SetHTMLString(u"<p>Le conseil de classe.</p>"));
    int peintures = 0;
    FVue->OnAfterDraw = [&](TObject*) { ++peintures; };
    FFiche->Show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_GT(peintures, 0) << "the shown viewer painted its overlay";
    peintures = 0;
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(0, peintures);
}

TEST_F(Visionneuse, UnDocumentAffiche) {
    FVue->SetAlign(alClient);
    ASSERT_TRUE(FVue->SetHTMLString(
        u"<h1>Conseil de classe</h1><p>Le conseil de la <b>3e B</b> se réunit le "
        u"<i>jeudi 14 mars</i> à 17 h.</p><ul><li>Bilan du trimestre</li><li>Orientation</li>"
        u"</ul><p>Voir <a href=\"https://exemple.fr/aide\">l'aide en ligne</a>.</p>" +
        TexteLong(6)));
    FFiche->Show();
    EXPECT_TRUE(FVue->VertScrollBar()->IsScrollBarVisible());
    essais::CapturerEcran("document");
    // The zoom label over the document, kept by the test's clock until the layout.
    essais::THorlogeEssai horloge;
    Molette(true, -120);
    essais::CapturerEcran("zoom");
}

// --- the back buffer of a tall document

// What the viewer shows, grabbed from its window (RGB32).
QImage Capture(TKtCustomHTMLViewer* AVue) {
    return AVue->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The whole document drawn at once onto one bitmap as tall as the zone, as the zone's
// buffer was before it held only a band; the zone then draws again, so that the document's
// canvas is the zone's.
QImage DessinEntier(TKtCustomHTMLViewer* AVue) {
    TKtDrawingZone* z = AVue->Zone();
    TBitmap entier(z->Width(), z->Height());
    TCanvas* c = entier.Canvas();
    c->Font()->Assign(z->Font());
    c->Brush()->SetColor(z->Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(TRect{0, 0, z->Width(), z->Height()});
    THtmlDocument::TypeDrawErrors erreurs;
    AVue->Document().Draw(c, z->ClientRect(), THtmlDocument::TypeDrawOptions{doViewerMode},
                          erreurs);
    QImage image = entier.ImageQt().convertToFormat(QImage::Format_RGB32);
    z->Invalidate();
    return image;
}

// The pixels of the zone's part of the window, against the rows of the whole drawing from
// the scroll position: how many differ.
int64_t PixelsDifferents(TKtCustomHTMLViewer* AVue, const QImage& AEntier) {
    const QImage vu = Capture(AVue);
    const int32_t p = AVue->VertScrollBar()->Position();
    const int32_t w = AVue->Zone()->Width();
    const int32_t h = AVue->ClientHeight();
    EXPECT_GE(AEntier.height(), p + h);
    int64_t n = 0;
    for (int32_t y = 0; y < h && p + y < AEntier.height(); ++y)
        for (int32_t x = 0; x < w; ++x)
            n += vu.pixel(x, y) != AEntier.pixel(x, p + y) ? 1 : 0;
    return n;
}

String DocumentEncadre(int ANombre) {
    return u"<div style=\"background-color:#FF0000\">Haut de la page</div>" + TexteLong(ANombre) +
           u"<div style=\"background-color:#0000FF\">Bas de la page</div>";
}

// The back buffer holds a band of the zone around what shows, within the pixel budget; the
// window shows the same pixels as a drawing of the whole document, at the top, across bands
// and at the bottom.
TEST_F(Visionneuse, UnDocumentHautSeDessineParBandesAuxMemesPixels) {
    ASSERT_TRUE(FVue->SetHTMLString(DocumentEncadre(400)));
    TControlScrollBar* barre = FVue->VertScrollBar();
    ASSERT_TRUE(barre->IsScrollBarVisible());
    ASSERT_GT(FVue->Zone()->Height(), 4 * FVue->ClientHeight());
    const QImage entier = DessinEntier(FVue);
    const int32_t fin = barre->Range() - FVue->ClientHeight();
    for (const int32_t position : {0, 1, 350, 4321, fin / 2, fin - 1, fin}) {
        barre->SetPosition(position);
        ASSERT_EQ(position, barre->Position());
        EXPECT_EQ(0, PixelsDifferents(FVue, entier)) << position;
        const TBitmap* tampon = FVue->Zone()->Tampon();
        EXPECT_LT(tampon->Height(), FVue->Zone()->Height()) << position;
        EXPECT_LE(int64_t(tampon->Width()) * tampon->Height(), kPixelsMaxTamponVisionneuse);
    }
}

// A viewer whose visible part passes the budget paints it in several bands, each through the
// same bounded buffer.
TEST_F(Visionneuse, UneGrandeVisionneusePeintPlusieursBandes) {
    FFiche->SetBounds(0, 0, 1000, 4500);
    FVue->SetBounds(0, 0, 1000, 4500);
    ASSERT_TRUE(FVue->SetHTMLString(DocumentEncadre(500)));
    TControlScrollBar* barre = FVue->VertScrollBar();
    ASSERT_TRUE(barre->IsScrollBarVisible());
    ASSERT_GT(int64_t(FVue->Zone()->Width()) * FVue->ClientHeight(), kPixelsMaxTamponVisionneuse);
    const QImage entier = DessinEntier(FVue);
    for (const int32_t position : {0, barre->Range() - FVue->ClientHeight()}) {
        barre->SetPosition(position);
        EXPECT_EQ(0, PixelsDifferents(FVue, entier)) << position;
        const TBitmap* tampon = FVue->Zone()->Tampon();
        EXPECT_LE(int64_t(tampon->Width()) * tampon->Height(), kPixelsMaxTamponVisionneuse);
    }
}

// Past 65535 pixels: the top shows its first lines, the bottom of the range its last ones,
// and the buffer stays within the budget whatever the zone's height.
TEST_F(Visionneuse, UnDocumentTresHautSeDessineEnHautEtEnBas) {
    FVue->SetAlign(alClient);
    ASSERT_TRUE(FVue->SetHTMLString(DocumentEncadre(4000)));
    FFiche->Show();
    TControlScrollBar* barre = FVue->VertScrollBar();
    // The measure stops at 65535 pixels: the zone ends with the last line that fits.
    const int32_t e = barre->Range();
    ASSERT_GT(e, 65000);
    ASSERT_EQ(e, FVue->Zone()->Height());
    const int32_t w = FVue->Zone()->Width();
    auto bornes = [&] {
        const TBitmap* tampon = FVue->Zone()->Tampon();
        EXPECT_EQ(w, tampon->Width());
        EXPECT_LE(int64_t(tampon->Width()) * tampon->Height(), kPixelsMaxTamponVisionneuse);
        EXPECT_LE(tampon->Height(), 3 * FVue->ClientHeight());
    };
    // The red band of the first line, where it stands.
    QImage vu = Capture(FVue);
    const THtmlContent* haut = nullptr;
    for (const THtmlContent* n : FVue->Document().FlatChildNodes())
        if (n->CommeBloc() != nullptr && !n->FRects.empty()) {
            haut = n;
            break;
        }
    ASSERT_NE(nullptr, haut);
    const TPoint centre = haut->FRects[0].CenterPoint();
    EXPECT_EQ(qRgb(255, 0, 0), vu.pixel(haut->FRects[0].Left + 1, haut->FRects[0].Top + 1));
    EXPECT_EQ(qRgb(255, 0, 0), vu.pixel(w - 5, centre.Y));
    bornes();
    essais::CapturerEcran("haut");

    barre->SetPosition(barre->Range());
    const int32_t p = barre->Position();
    ASSERT_EQ(e - FVue->ClientHeight(), p);
    vu = Capture(FVue);
    // Every line of text wholly above the zone's end shows ink where the layout put it.
    int lignes = 0;
    for (const THtmlContent* n : FVue->Document().FlatChildNodes()) {
        const THtmlInLine* t = n->CommeInline();
        if (t == nullptr || t->FInLineType != hiText) continue;
        for (const TRect& r : n->FRects) {
            if (r.Top < p || r.Bottom > e) continue;
            bool encre = false;
            for (int32_t y = r.Top - p; y < r.Bottom - p && !encre; ++y)
                for (int32_t x = r.Left; x < r.Right && !encre; ++x)
                    encre = qGray(vu.pixel(x, y)) < 128;
            EXPECT_TRUE(encre) << r.Top;
            ++lignes;
        }
    }
    EXPECT_GT(lignes, 5);
    bornes();
    essais::CapturerEcran("bas");
}

} // namespace
