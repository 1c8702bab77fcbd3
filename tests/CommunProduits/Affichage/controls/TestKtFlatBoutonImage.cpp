// The flat picture button: the six states' face colours on its rendered image, the speed-button
// groups, the auto-repeat on the test's clock, the picture click that opens the menu, the
// caption layouts and the forced down state; and a capture of its faces.

#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Polices.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"
#include "tests/support/ImagesEssai.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kGlyphe = 0xF128;

// Packs the coordinates as mouse messages carry them, X in the low 16 bits and Y above: Point(5,
// 5) is 0x00050005. The mask on X keeps the sign bits of a negative X out of Y's half.
LPARAM Point(int32_t X, int32_t Y) {
    return LPARAM((Y << 16) | (X & 0xFFFF));
}

// A menu that records where it was asked to open instead of tracking.
class TMenuEssai : public TPopupMenu {
    KT_CLASSE(TMenuEssai, TPopupMenu)
public:
    using TPopupMenu::TPopupMenu;
    // Returns at once, so a test goes on without anyone closing a menu. The "menu" entry shares
    // one journal with the button's handlers, which lets a test check the order of the calls as
    // well as their number.
    void Popup(int32_t X, int32_t Y) override {
        Ouvertures.push_back({X, Y});
        if (Journal) Journal->push_back("menu");
    }
    std::vector<TPoint> Ouvertures;
    // Borrowed from the test, which keeps the vector alive as long as the menu may open. When
    // null, only the positions are recorded.
    std::vector<std::string>* Journal = nullptr;
};
KT_DEFINIR_CLASSE(TMenuEssai, TPopupMenu)

struct FlatBouton : ::testing::Test {
    // The Qt application comes first because widgets and fonts need it. The form is created but
    // not shown; tests that depend on focus, the cursor or painting show it themselves.
    void SetUp() override {
        plateforme::CreerApplicationQt();
        police_ = InstallerPoliceTessFont();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(100, 100, 400, 200);
        Fiche->SetColor(0xFFFFFF);
    }
    // Freeing the form also frees the buttons and menus it owns, so nothing is left to draw with
    // the icon font when it is removed. A null handle means there is no font to remove.
    void TearDown() override {
        Fiche->Free();
        if (police_) RemoveFontMemResourceEx(police_);
    }
    // The form is both owner and parent: a test may free the button early or leave it to TearDown.
    // A button holding only a glyph is 20 pixels wide at 96 dpi, so the tests' X values of 10, 40
    // and 70 leave gaps of 10 pixels.
    TKtFlatBoutonImage* Bouton(int32_t X = 10, int32_t Y = 10) {
        auto* b = Creer<TKtFlatBoutonImage>(Fiche);
        b->SetParent(Fiche);
        b->SetLeft(X);
        b->SetTop(Y);
        b->SetGlyphe(kGlyphe, clNone);
        return b;
    }
    // Renders the widget into an image instead of reading the screen. RGB32 pixels are opaque, as
    // are the values built by Rgb, so the two can be compared directly.
    static QRgb Pixel(TKtFlatBoutonImage* B, int32_t X, int32_t Y) {
        return B->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(X, Y);
    }
    // A TColor holds red in its low byte and QRgb holds it in the high colour byte, so the
    // channels are swapped: 0x776E6B becomes red 0x6B, green 0x6E, blue 0x77.
    static QRgb Rgb(TColor C) { return qRgb(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }
    // A real press on the peer: the input state sees the button held.
    static void Souris(TKtFlatBoutonImage* B, QEvent::Type AType, QPoint APoint) {
        const QPointF global = B->Widget()->mapToGlobal(QPointF(APoint));
        // In Qt the pressed-buttons argument is the state after the event, so a release names the
        // left button as its cause but carries NoButton as what is still held.
        QMouseEvent e(AType, QPointF(APoint), global, Qt::LeftButton,
                      AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(B->Widget(), &e);
    }

    TForm* Fiche = nullptr;

private:
    void* police_ = nullptr;
};

// Each state from what the user or the code does, and the face colour it paints.
TEST_F(FlatBouton, LesSixEtatsPeignentLeursCouleurs) {
    Fiche->Show();
    struct Cas {
        const char* Nom;
        EnumFBITypeImage Etat;
        TColor SansFace;
        TColor AvecFace;
        // Brings a fresh button into the state by the route a user or the code would take, rather
        // than by setting the state itself.
        void (*Amener)(TKtFlatBoutonImage*);
    };
    const Cas cas[] = {
        {"normal", FBITI_Normal, 0xF8F8F8, 0xEDEDED, [](TKtFlatBoutonImage*) {}},
        {"disabled", FBITI_Disabled, 0xEDEDED, 0xF6F6F6,
         [](TKtFlatBoutonImage* B) { B->SetEnabled(false); }},
        {"click", FBITI_Click, 0x776E6B, 0x776E6B,
         [](TKtFlatBoutonImage* B) { B->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5)); }},
        {"down", FBITI_Down, 0x776E6B, 0x776E6B,
         [](TKtFlatBoutonImage* B) { B->SetEnfonce(true); }},
        {"mouse on", FBITI_MouseOn, 0xE2E2E2, 0xE2E2E2,
         [](TKtFlatBoutonImage* B) { B->Perform(CM_MOUSEENTER, 0, 0); }},
        {"down mouse on", FBITI_DownMouseOn, 0x4B4B4B, 0xE2E2E2,
         [](TKtFlatBoutonImage* B) {
             B->SetEnfonce(true);
             B->Perform(CM_MOUSEENTER, 0, 0);
         }},
    };
    for (const Cas& c : cas) {
        for (const bool face : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Nom << (face ? " with face" : " flat"));
            TKtFlatBoutonImage* b = Bouton();
            // Outside a group SetEnfonce(true) leaves the button up, so the two "down" cases need
            // a group index.
            b->SetGroupIndex(1);
            b->SetDrawButtonFace(face);
            c.Amener(b);
            EXPECT_EQ(c.Etat, b->EtatDessin());
            // The point (2, 2) lies near the corner, on the face and clear of the glyph, so it
            // gives the background colour of the state.
            EXPECT_EQ(Rgb(face ? c.AvecFace : c.SansFace), Pixel(b, 2, 2));
            // The next case starts with a new button: no hover, press or down state carries over,
            // and no other member of group 1 is left to influence it.
            b->Free();
        }
    }
}

// A glyph with no colour of its own takes the theme's pictogram colour on a face of the
// panel's colour: in the dark theme a white glyph on black, never a white square.
TEST_F(FlatBouton, LeGlypheSansCouleurSeVoitDansLesDeuxThemes) {
    // The theme flag is global to the process, so it is put back at the end for the tests that
    // follow. The loop uses EXPECT, not ASSERT, so a failed check still reaches that restoring
    // line.
    const bool ancien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    Fiche->Show();
    struct Cas {
        bool Sombre;
        bool Face;
        TColor Fond;
        TColor Encre;
    };
    const Cas cas[] = {
        {false, false, 0xF8F8F8, 0x4B4B4B},
        {false, true, 0xEDEDED, 0x4B4B4B},
        {true, false, 0x000000, 0xFFFFFF},
        {true, true, 0x000000, 0xFFFFFF},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << (c.Sombre ? "dark" : "light") << (c.Face ? " with face" : " flat"));
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = c.Sombre;
        TKtFlatBoutonImage* b = Bouton();
        b->SetDrawButtonFace(c.Face);
        const QImage image = b->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Rgb(c.Fond), image.pixel(2, 2));
        const TRect r = b->RectImage();
        // Only pixels of exactly the ink colour count. Smoothed edges blend into the background
        // and are left out, which is why the check asks for more than 10 pixels and not for an
        // exact number.
        int encre = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (image.pixel(x, y) == Rgb(c.Encre)) ++encre;
        EXPECT_GT(encre, 10) << "the glyph is drawn in the theme's pictogram colour";
        b->Free();
    }
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ancien;
}

TEST_F(FlatBouton, LesGroupesNeGardentQuUnBoutonEnfonce) {
    TKtFlatBoutonImage* premier = Bouton();
    TKtFlatBoutonImage* second = Bouton(40);
    TKtFlatBoutonImage* libre = Bouton(70);
    premier->SetGroupIndex(1);
    second->SetGroupIndex(1);
    premier->SetEnfonce(true);
    // A click in a group works as a choice: the second button goes down and the first, which was
    // down, goes up. Clicking the chosen one again changes nothing until AllowAllUp is set.
    second->Click();
    EXPECT_TRUE(second->EstEnfonce());
    EXPECT_FALSE(premier->EstEnfonce());
    EXPECT_EQ(FBITI_Normal, premier->EtatDessin());
    second->Click();
    EXPECT_TRUE(second->EstEnfonce()) << "stays down without AllowAllUp";

    // AllowAllUp reaches the whole group.
    second->SetAllowAllUp(true);
    EXPECT_TRUE(premier->AllowAllUp());
    second->Click();
    EXPECT_FALSE(second->EstEnfonce());

    // Outside any group a button stays up, and goes up when it was down.
    libre->SetEnfonce(true);
    EXPECT_FALSE(libre->EstEnfonce());
    premier->SetEnfonceSansEvenement(true);
    EXPECT_TRUE(premier->EstEnfonce());
    // The button leaves the group while down. The state is read only after both calls, so the test
    // fixes the result, up even though true was asked for, and not which call raised it.
    premier->SetGroupIndex(0);
    premier->SetEnfonce(true);
    EXPECT_FALSE(premier->EstEnfonce());
}

TEST_F(FlatBouton, LaRepetitionCliqueA450PuisToutesLes150Ms) {
    // Created before the press so that the repeat timer starts and runs on the test's time; no
    // real waiting takes place.
    essais::THorlogeEssai horloge;
    Fiche->Show();
    TKtFlatBoutonImage* b = Bouton();
    b->SetAutoRepeat(true);
    int clics = 0;
    b->OnClick = [&](TObject*) { ++clics; };
    const TPoint centre = b->ClientToScreen(TPoint{10, 10});
    // The press event alone is not enough: the repetition also looks at where the cursor is, as
    // the move outside further down shows. The point is the centre of the 20-pixel button.
    ASSERT_TRUE(SetCursorPos(centre.X, centre.Y));
    Souris(b, QEvent::MouseButtonPress, QPoint(10, 10));
    const std::pair<uint64_t, int> attendus[] = {{449, 0}, {450, 1}, {600, 2}, {750, 3}};
    uint64_t ecoule = 0;
    for (const auto& [instant, nombre] : attendus) {
        // The table holds times since the press while the clock advances by steps, so the steps
        // are 449, 1, 150 and 150 ms. The first two pin the 450 ms delay to the millisecond.
        horloge.Avancer(instant - ecoule);
        ecoule = instant;
        EXPECT_EQ(nombre, clics) << "at " << instant << " ms";
    }
    // Out of the client area while held: the repetition ends.
    ASSERT_TRUE(SetCursorPos(centre.X + 200, centre.Y));
    // Long enough for four more clicks at 150 ms if the repetition had gone on.
    horloge.Avancer(600);
    EXPECT_EQ(3, clics);
    Souris(b, QEvent::MouseButtonRelease, QPoint(300, 10));
    EXPECT_EQ(3, clics) << "released outside: no ordinary click";
    EXPECT_FALSE(b->Etats() & TKtFlatBoutonImage::etPresse);
}

TEST_F(FlatBouton, UnClicSurLImageOuvreLeMenuSousLeBouton) {
    Fiche->Show();
    TKtFlatBoutonImage* b = Bouton(30, 40);
    auto* menu = Creer<TMenuEssai>(Fiche);
    std::vector<std::string> journal;
    menu->Journal = &journal;
    b->OnClick = [&](TObject*) { journal.push_back("click"); };
    b->OnImageClick = [&](TObject*) { journal.push_back("image"); };
    b->AssocierMenu(menu);
    const TPoint centre = b->RectImage().CenterPoint();
    // The pointer is brought over the picture before the press, in the order real mouse messages
    // arrive.
    b->Perform(WM_MOUSEMOVE, 0, Point(centre.X, centre.Y));
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(centre.X, centre.Y));
    b->Perform(WM_LBUTTONUP, 0, Point(centre.X, centre.Y));
    // The order matters: the button's ordinary click handler runs first, then the picture handler,
    // and the menu opens last.
    EXPECT_EQ((std::vector<std::string>{"click", "image", "menu"}), journal);
    ASSERT_EQ(1u, menu->Ouvertures.size());
    // The menu's corner is the button's bottom left, the client point (0, Height), turned into
    // screen coordinates.
    EXPECT_EQ(b->ClientToScreen(TPoint{0, b->Height()}), menu->Ouvertures[0]);
    EXPECT_TRUE(b->Focused()) << "the click gave the focus";

    // Off the picture: the click alone.
    journal.clear();
    // Click() takes no point, so the button can only go by what earlier mouse messages told it.
    // The leave message ends the hover on the picture left by the first part.
    b->Perform(CM_MOUSELEAVE, 0, 0);
    b->Click();
    EXPECT_EQ(std::vector<std::string>{"click"}, journal);
}

TEST_F(FlatBouton, UnBoutonEnfonceParLaCommandeNeLevePasLeClicSuivant) {
    Fiche->Show();
    TKtFlatBoutonImage* b = Bouton();
    int clics = 0;
    b->OnClick = [&](TObject*) { ++clics; };
    IActionCmd* commande = b;
    // While the command shows the button down, a full press and release raises no OnClick.
    // Relacher ends this, and the same two messages then count as one click.
    commande->Enfoncer();
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    b->Perform(WM_LBUTTONUP, 0, Point(5, 5));
    EXPECT_EQ(0, clics);
    commande->Relacher();
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    b->Perform(WM_LBUTTONUP, 0, Point(5, 5));
    EXPECT_EQ(1, clics);
}

TEST_F(FlatBouton, LesDispositionsDeLaLegende) {
    struct Cas {
        const char* Nom;
        String Legende;
        TypeFlatTextLayout Disposition;
        int32_t Lignes;
        // Whether turning autosize on changes the 120 x 50 bounds. With a caption this happens
        // only for one line to the right, left or centre; a caption below, or on two lines, keeps
        // the bounds.
        bool Redimensionne;
    };
    const Cas cas[] = {
        {"no caption", u"", ftlBottom, 2, true},
        {"caption equal to the name", u"Bouton", ftlRight, 1, true},
        {"two lines below", u"Ajouter", ftlBottom, 2, false},
        {"one line below", u"Ajouter", ftlBottom, 1, false},
        {"two lines right", u"Ajouter", ftlRight, 2, false},
        {"one line right", u"Ajouter", ftlRight, 1, true},
        {"one line left", u"Ajouter", ftlLeft, 1, true},
        {"one line centred", u"Ajouter", ftlCenter, 1, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TKtFlatBoutonImage* b = Bouton();
        b->SetName(u"Bouton");
        // Autosize stays off while the bounds and caption are set, so that each case starts from
        // exactly 120 x 50 and the resize seen comes from switching it on again.
        b->SetAutosize(false);
        b->SetBounds(10, 10, 120, 50);
        b->SetCaptionLayout(c.Disposition);
        b->SetCaptionLineCount(c.Lignes);
        b->SetCaption(c.Legende);
        b->SetAutosize(true);
        // A caption equal to the component's name counts as no caption, so "Bouton" gives the same
        // square face as an empty text.
        const bool avecLegende = !c.Legende.empty() && c.Legende != u"Bouton";
        EXPECT_EQ(avecLegende, b->AvecCaption());
        EXPECT_EQ(c.Redimensionne, b->Width() != 120 || b->Height() != 50);
        if (c.Redimensionne && !avecLegende) {
            EXPECT_EQ(20, b->Width()) << "a square face";
            EXPECT_EQ(20, b->Height());
        } else if (c.Redimensionne) {
            EXPECT_EQ(20, b->Height());
            const int32_t texte = b->Canvas()->TextWidth(c.Legende);
            EXPECT_GT(b->Width(), 40 + texte) << "room for the picture, the text and margins";
            const TRect image = b->RectImage();
            // Only the left layout puts the text first. The centred one is checked like the right
            // one, with the picture before the text.
            if (c.Disposition == ftlLeft)
                EXPECT_GT(image.Left, texte) << "the picture after the text";
            else
                EXPECT_LT(image.Right, b->Width() - texte) << "the text after the picture";
        }
        b->Free();
    }
}

// A strip of six 16-pixel squares, one colour per state in the drawing order.
TEST_F(FlatBouton, LaBandePngDonneUneImageParEtat) {
    // Indexed by the state's enum value, which is also the position of its square in the strip.
    const QRgb couleurs[] = {qRgb(200, 0, 0),   qRgb(0, 200, 0),   qRgb(0, 0, 200),
                             qRgb(200, 200, 0), qRgb(0, 200, 200), qRgb(200, 0, 200)};
    QImage bande(16 * 6, 16, QImage::Format_ARGB32);
    {
        // The inner block ends the painter before the image is encoded as a resource.
        QPainter peintre(&bande);
        for (int i = 0; i < 6; ++i)
            peintre.fillRect(16 * i, 0, 16, 16, QColor::fromRgb(couleurs[i]));
    }
    essais::EnregistrerRessourceGardee(u"BANDE_BOUTON_ESSAI", essais::OctetsImage(bande));
    Fiche->Show();
    TKtFlatBoutonImage* b = Bouton();
    b->SetGroupIndex(1);
    b->SetImageRessource(u"BANDE_BOUTON_ESSAI");
    EXPECT_EQ(1, b->GenreImage());
    EXPECT_FALSE(b->InfoChar().Initialized()) << "the glyphs are cleared";
    // The width is one sixth of the 96-pixel strip: the button takes the size of a single state's
    // picture.
    EXPECT_EQ(16, b->Width());
    EXPECT_EQ(16, b->Height());
    EXPECT_EQ(couleurs[FBITI_Normal], Pixel(b, 8, 8));
    b->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(couleurs[FBITI_MouseOn], Pixel(b, 8, 8));
    b->SetEnfonce(true);
    EXPECT_EQ(couleurs[FBITI_DownMouseOn], Pixel(b, 8, 8));
    b->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(couleurs[FBITI_Down], Pixel(b, 8, 8));
    // The button is still down here, so this also shows that the disabled picture wins over the
    // down one.
    b->SetEnabled(false);
    EXPECT_EQ(couleurs[FBITI_Disabled], Pixel(b, 8, 8));

    // A missing strip: the 20-pixel error picture.
    TKtFlatBoutonImage* manquant = Bouton(40);
    manquant->SetImageRessource(u"BANDE_ABSENTE");
    EXPECT_EQ(20, manquant->Width());
    EXPECT_EQ(20, manquant->Height());
}

TEST_F(FlatBouton, EntreeEtEspaceCliquentUnBoutonActif) {
    struct Cas {
        uint16_t Touche;
        bool Actif;
        int Clics;
    };
    const Cas cas[] = {
        {VK_RETURN, true, 1}, {VK_SPACE, true, 1}, {VK_TAB, true, 0}, {VK_RETURN, false, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Touche << (c.Actif ? " enabled" : " disabled"));
        TKtFlatBoutonImage* b = Bouton();
        int clics = 0;
        b->OnClick = [&](TObject*) { ++clics; };
        b->SetEnabled(c.Actif);
        // Perform hands the key straight to the control, without focus or a shown form. A disabled
        // button therefore receives it too and has to refuse it itself.
        b->Perform(WM_KEYDOWN, c.Touche, 0);
        EXPECT_EQ(c.Clics, clics);
        b->Free();
    }
}

TEST_F(FlatBouton, LaBulleSuitLEtatEnfonce) {
    TKtFlatBoutonImage* b = Bouton();
    b->SetGroupIndex(1);
    b->HintRelache = u"Afficher";
    b->HintEnfonce = u"Masquer";
    int appels = 0;
    b->OnHint = [&](THintInfo&) { ++appels; };
    auto bulle = [&]() {
        THintInfo info;
        // A text that neither hint uses, so that getting it back proves the button left the hint
        // alone.
        info.HintStr = u"autre";
        b->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        return info.HintStr;
    };
    EXPECT_EQ(u"Afficher", bulle());
    b->SetEnfonce(true);
    EXPECT_EQ(u"Masquer", bulle());
    EXPECT_EQ(2, appels);
    b->Enfoncer();
    EXPECT_EQ(u"autre", bulle()) << "nothing changes while shown down by the command";
    EXPECT_EQ(2, appels);
}

TEST_F(FlatBouton, UnFocusRefuseAnnuleLeClic) {
    Fiche->Show();
    TKtFlatBoutonImage* garde = Bouton(40);
    garde->SetFocus();
    ASSERT_TRUE(garde->Focused());
    // The control that has the focus takes it back when it loses it.
    garde->OnExit = [&](TObject*) { garde->SetFocus(); };
    TKtFlatBoutonImage* b = Bouton();
    int clics = 0;
    b->OnClick = [&](TObject*) { ++clics; };
    // The press asks for the focus, but the other control's OnExit takes it back. Finding itself
    // without focus, the button drops the press, and the release that follows has nothing to
    // complete.
    b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    EXPECT_FALSE(b->Etats() & TKtFlatBoutonImage::etPresse) << "no press";
    b->Perform(WM_LBUTTONUP, 0, Point(5, 5));
    EXPECT_EQ(0, clics);
    EXPECT_TRUE(garde->Focused());
}

TEST_F(FlatBouton, LeMessagePriveLibereLeBoutonEtPrevientLaCommande) {
    TKtFlatBoutonImage* b = Bouton();
    int destructions = 0;
    // The handler is set through the command interface but receives the button as a TObject, hence
    // the cast before the addresses are compared.
    static_cast<IActionCmd*>(b)->SetOnDestruction([&](TObject* Sender) {
        EXPECT_EQ(static_cast<TObject*>(b), Sender);
        ++destructions;
    });
    const int32_t avant = Fiche->ControlCount();
    ASSERT_TRUE(PostMessage(b->Handle(), WM_LIBERER_BOUTON, 0, 0));
    EXPECT_EQ(avant, Fiche->ControlCount()) << "not before the loop takes it";
    // The posted message is handled here and frees the button; b must not be used after this line.
    essais::THorlogeEssai::Pomper();
    EXPECT_EQ(avant - 1, Fiche->ControlCount());
    EXPECT_EQ(1, destructions);
}

TEST_F(FlatBouton, UneNouvelleEchelleRetailleLeBouton) {
    TKtFlatBoutonImage* b = Bouton();
    ASSERT_EQ(20, b->Width());
    static_cast<TControl*>(b)->ChangeScale(144, 96);
    EXPECT_EQ(144, b->CurrentPPI());
    EXPECT_EQ(30, b->Width()) << "20 pixels at 96 dpi";
    EXPECT_EQ(30, b->Height());
}

TEST_F(FlatBouton, CaptureDesEtats) {
    Fiche->SetBounds(100, 100, 460, 140);
    int32_t x = 10;
    TKtFlatBoutonImage* precedent = nullptr;
    auto suivant = [&]() {
        // The place is worked out at the next call, not when the button is made, so the width a
        // caption has given the previous button by then is counted. With 20-pixel buttons the
        // lefts run 10, 40, 70.
        if (precedent) x = precedent->Left() + precedent->Width() + 10;
        precedent = Bouton(x, 10);
        return precedent;
    };
    suivant();
    suivant()->SetEnabled(false);
    TKtFlatBoutonImage* enfonce = suivant();
    enfonce->SetGroupIndex(1);
    enfonce->SetEnfonce(true);
    suivant()->Perform(CM_MOUSEENTER, 0, 0);
    suivant()->SetSansImage();
    for (const auto& [style, couleur] :
         {std::pair{TKtFlatBoutonImage::fsRoundRect, TColor(0xB06A2A)},
          std::pair{TKtFlatBoutonImage::fsRounded, TColor(0x2A8A3A)}}) {
        TKtFlatBoutonImage* b = suivant();
        b->SetFaceStyle(style);
        b->SetFaceColor(couleur);
        b->CouleurGlypheSurFace = true;
        b->SetCaptionLineCount(1);
        b->SetCaptionLayout(ftlRight);
        b->SetCaption(u"Valider");
    }
    TKtFlatBoutonImage* dessous = Bouton(10, 50);
    // Without autosize the 80 x 60 bounds hold, leaving room for the longer caption.
    dessous->SetAutosize(false);
    dessous->SetBounds(10, 50, 80, 60);
    dessous->SetCaption(u"Ajouter un élément");
    Fiche->Show();
    essais::CapturerEcran("etats");
    // The test compares nothing itself; its product is the capture.
    SUCCEED();
}

} // namespace
