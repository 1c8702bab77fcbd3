// The drawn buttons in a double-buffered host: the six looks, the face alone, the picture
// strip, the content layout of glyph and caption, hover, press and click through the host's
// mouse messages, the passive picture and the click zone; the grouped buttons' layout, their
// four selection modes with a veto, their hints; and a capture of them all.

#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"

#include "CommunProduits/Affichage/base/KtDraw6Etats.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/CommunProduits/Affichage/controls/HoteDessinEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"
#include "tests/support/ImagesEssai.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TGroupButton = TDrawGroupButtons::TGroupButton;

// A button that records where its menu would open.
class TBoutonMenuEssai : public TDrawButton {
    KT_CLASSE(TBoutonMenuEssai, TDrawButton)
public:
    using TDrawButton::TDrawButton;
    void AfficherMenu(int32_t X, int32_t Y) override { Ouvertures.push_back({X, Y}); }
    std::vector<TPoint> Ouvertures;
};
KT_DEFINIR_CLASSE(TBoutonMenuEssai, TDrawButton)

struct DrawBoutons : ::testing::Test {
    essais::THorlogeEssai Horloge;
    essais::TBancDessin Banc{300, 120};
    essais::THoteDessinEssai* Hote = Banc.Hote;
};

TGroupButton Bouton(const String& ACaption) {
    TGroupButton b;
    b.FCaption = ACaption;
    return b;
}

} // namespace

TEST(DrawBoutonsEtat, SixEtatsSelonLesDrapeaux) {
    const struct {
        bool Actif, Appuye, Enfonce, Survole;
        EnumFBITypeImage Attendu;
    } cas[] = {
        {false, true, true, true, FBITI_Disabled}, {true, true, false, true, FBITI_Click},
        {true, true, true, false, FBITI_Down},     {true, false, true, true, FBITI_DownMouseOn},
        {true, false, true, false, FBITI_Down},    {true, false, false, true, FBITI_MouseOn},
        {true, false, false, false, FBITI_Normal},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendu, KtDrawBoutons::EtatBouton(c.Actif, c.Appuye, c.Enfonce, c.Survole))
            << c.Actif << c.Appuye << c.Enfonce << c.Survole;
}

// Without glyph nor caption the button is its face and nothing else; a caption measures the
// width, a glyph the height, and the picture option puts the glyph before the caption.
TEST_F(DrawBoutons, FaceSeuleTaillesEtContenu) {
    auto* nu = Hote->Ajouter<TDrawButton>(Bounds(10, 10, 40, 20));
    auto* texte = Hote->Ajouter<TDrawButton>(Bounds(60, 10, 0, 0));
    texte->SetCaption(u"Valider");
    auto* glyphe = Hote->Ajouter<TDrawButton>(Bounds(160, 10, 0, 0));
    glyphe->SetGlyphe(C_icon_cog, 24, 24);
    glyphe->SetCaption(u"Régler");
    Banc.Peindre();

    EXPECT_TRUE(nu->AvecCadre);
    EXPECT_EQ(nu->TailleCar.cy, nu->HauteurPicto) << "the line height for a missing picture";
    EXPECT_EQ(nu->HauteurPicto, nu->LargeurPicto);
    TBitmap reference;
    reference.SetPixelFormat(pf32bit);
    reference.SetSize(300, 120);
    reference.Canvas()->Brush()->SetColor(clWhite);
    reference.Canvas()->FillRect({0, 0, 300, 120});
    KtDraw6Etats::DessinerFondEtat(reference.Canvas(), nu->GetRect(), FBITI_Normal, true, true);
    const TRect r = nu->GetRect();
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            ASSERT_EQ(TColor(ColorToRGB(reference.Canvas()->Pixel(x, y)) & 0xFFFFFF),
                      Banc.Pixel(x, y))
                << x << "," << y;

    const TSize t = Hote->GetCanvas()->TextExtent(u"Valider");
    EXPECT_EQ(t, texte->TailleCaption);
    EXPECT_EQ(texte->LargeurPicto + t.cx + t.cy, texte->GetLargeur());
    EXPECT_EQ(2 * 2 + texte->TailleCar.cy, texte->GetHauteur());

    EXPECT_EQ(24, glyphe->GetHauteur());
    EXPECT_FALSE(glyphe->RectImage.IsEmpty());
    EXPECT_LE(glyphe->RectTexte.Right, glyphe->RectImage.Left) << "the caption first";
    glyphe->OptionPicto = 1;
    glyphe->Redessiner();
    EXPECT_LE(glyphe->RectImage.Right, glyphe->RectTexte.Left) << "the picture first";
    EXPECT_TRUE(glyphe->GetRect().Contains(glyphe->RectTexte));
}

// An icon-only button whose glyph has no colour of its own: the theme's pictogram colour on
// the panel's colour, so that the dark theme shows a white glyph on black, not a white square.
TEST_F(DrawBoutons, GlypheSansCouleurDansLesDeuxThemes) {
    const bool ancien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    auto* b = Hote->Ajouter<TDrawButton>(Bounds(10, 10, 0, 0));
    b->SetGlyphe(C_icon_cog, 24, 40);
    struct Cas {
        bool Sombre;
        TColor Fond;
        TColor Encre;
    };
    const Cas cas[] = {{false, 0xEDEDED, 0x4B4B4B}, {true, 0x000000, 0xFFFFFF}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Sombre ? "dark" : "light");
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = c.Sombre;
        Hote->Invalider();
        Banc.Peindre();
        const TRect r = b->GetRect();
        EXPECT_EQ(c.Fond, Banc.Pixel(r.Left + 3, r.Top + r.Height() / 2));
        int encre = 0;
        for (int y = b->RectImage.Top; y < b->RectImage.Bottom; ++y)
            for (int x = b->RectImage.Left; x < b->RectImage.Right; ++x)
                if (Banc.Pixel(x, y) == c.Encre) ++encre;
        EXPECT_GT(encre, 10) << "the glyph is drawn in the theme's pictogram colour";
    }
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ancien;
}

// A strip of six state pictures: the picture is one sixth of it, each look takes its own;
// a missing resource gives the 16-pixel error strip.
TEST_F(DrawBoutons, BandeDeSixImages) {
    const QRgb couleurs[] = {qRgb(200, 0, 0),   qRgb(0, 200, 0),   qRgb(0, 0, 200),
                             qRgb(200, 200, 0), qRgb(0, 200, 200), qRgb(200, 0, 200)};
    QImage bande(12 * 6, 12, QImage::Format_ARGB32);
    {
        QPainter peintre(&bande);
        for (int i = 0; i < 6; ++i)
            peintre.fillRect(12 * i, 0, 12, 12, QColor::fromRgb(couleurs[i]));
    }
    essais::EnregistrerRessourceGardee(u"BANDE_DRAWBUTTON_ESSAI", essais::OctetsImage(bande));
    auto* b = Hote->Ajouter<TDrawButton>(Bounds(10, 10, 0, 0));
    b->SetGlyphe(C_icon_home, 20);
    b->SetImageRessource(u"BANDE_DRAWBUTTON_ESSAI");
    EXPECT_FALSE(b->Glyphe.Initialized()) << "the picture replaces the glyph";
    EXPECT_EQ(12, b->LargeurPicto);
    EXPECT_EQ(12, b->HauteurPicto);
    Banc.Peindre();
    const auto couleur = [&](EnumFBITypeImage AEtat) {
        const QRgb q = couleurs[AEtat];
        return TColor(RGB(qRed(q), qGreen(q), qBlue(q)));
    };
    const TPoint centre = CenterPoint(b->RectImage);
    EXPECT_EQ(couleur(FBITI_Normal), Banc.Pixel(centre.X, centre.Y));
    Banc.Bouger(centre.X, centre.Y);
    Banc.Peindre();
    EXPECT_EQ(couleur(FBITI_MouseOn), Banc.Pixel(centre.X, centre.Y));
    // The press repaints the button in its normal place, the host's picture.
    Banc.Appuyer(centre.X, centre.Y);
    EXPECT_EQ(couleur(FBITI_Click),
              TColor(ColorToRGB(Hote->Buffer()->Canvas()->Pixel(centre.X, centre.Y)) & 0xFFFFFF));
    Banc.Relacher(centre.X, centre.Y);

    // Another strip of the same size: the state pictures are cut from it, not kept.
    QImage autre(12 * 6, 12, QImage::Format_ARGB32);
    autre.fill(QColor::fromRgb(qRgb(90, 90, 90)));
    essais::EnregistrerRessourceGardee(u"BANDE_DRAWBUTTON_AUTRE", essais::OctetsImage(autre));
    b->SetImageRessource(u"BANDE_DRAWBUTTON_AUTRE");
    Hote->Invalider();
    Banc.Peindre();
    EXPECT_EQ(TColor(RGB(90, 90, 90)), Banc.Pixel(centre.X, centre.Y));

    auto* manquant = Hote->Ajouter<TDrawButton>(Bounds(60, 10, 0, 0));
    manquant->SetImageRessource(u"RESSOURCE_ABSENTE_ESSAI");
    ASSERT_NE(nullptr, manquant->Png);
    EXPECT_EQ(16, manquant->LargeurPicto);
    EXPECT_EQ(16, manquant->HauteurPicto);
}

// Hover and press follow the host's mouse; a click raises OnClick then opens the menu under
// the button; a disabled button stays unpressed; a picture is never pressed; the click zone
// takes clicks without drawing anything.
TEST_F(DrawBoutons, SurvolAppuiClicDansLHote) {
    auto* b = Hote->Ajouter<TBoutonMenuEssai>(Bounds(10, 10, 80, 24));
    b->SetCaption(u"Ouvrir");
    b->Menu = reinterpret_cast<TKtPopupMenu*>(b); // only compared with null
    auto* inactif = Hote->Ajouter<TDrawButton>(Bounds(100, 10, 80, 24));
    inactif->SetCaption(u"Inactif");
    inactif->SetEnabled(false);
    auto* image = Hote->Ajouter<TDrawImage>(Bounds(190, 10, 0, 24));
    image->SetGlyphe(C_icon_star, 24);
    auto* zone = Hote->Ajouter<TTransparentZoneClick>(Bounds(0, 0, 0, 0));
    std::vector<std::string> clics;
    b->OnClick = [&](TObject*) { clics.push_back("bouton"); };
    inactif->OnClick = [&](TObject*) { clics.push_back("inactif"); };
    image->OnClick = [&](TObject*) { clics.push_back("image"); };
    zone->OnClick = [&](TObject*) { clics.push_back("zone"); };
    Banc.Peindre();
    zone->Placer(230, 60, 40, 30);
    EXPECT_TRUE(zone->GetVisible());
    EXPECT_EQ(Bounds(230, 60, 40, 30), zone->GetRect());
    EXPECT_EQ(24, image->GetHauteur());
    EXPECT_EQ(24, image->GetLargeur());

    EXPECT_EQ(FBITI_Normal, b->Etat());
    Banc.Bouger(20, 20);
    EXPECT_EQ(FBITI_MouseOn, b->Etat());
    Banc.Peindre();
    EXPECT_EQ(KtDraw6Etats::CouleurFondEtat(FBITI_MouseOn), Banc.Pixel(14, 20));
    Banc.Appuyer(20, 20);
    EXPECT_EQ(FBITI_Click, b->Etat());
    b->Enfonce = true;
    EXPECT_EQ(FBITI_Down, b->Etat());
    b->Enfonce = false;
    Banc.Relacher(20, 20);
    EXPECT_EQ((std::vector<std::string>{"bouton"}), clics);
    EXPECT_EQ((std::vector<TPoint>{b->PointBasGauche()}), b->Ouvertures);
    EXPECT_FALSE(b->Appuye);

    Banc.Bouger(21, 21);
    EXPECT_EQ(FBITI_MouseOn, b->Etat()) << "the hover look again";

    EXPECT_EQ(FBITI_Disabled, inactif->Etat());
    inactif->MouseDown(TShiftState{ssLeft}, 110, 20);
    EXPECT_FALSE(inactif->Appuye);
    inactif->Click();
    Banc.Cliquer(110, 20);

    Banc.Bouger(200, 20);
    Banc.Appuyer(200, 20);
    EXPECT_EQ(nullptr, Hote->ControleEnfonce()) << "a picture is never pressed";
    EXPECT_FALSE(image->Appuye);
    Banc.Relacher(200, 20);

    // A handler that raises: the error reaches the host, the press ends all the same.
    b->OnClick = [](TObject*) { throw std::runtime_error("clic"); };
    Banc.Bouger(20, 20);
    Banc.Appuyer(20, 20);
    EXPECT_THROW(Banc.Relacher(20, 20), std::runtime_error);
    EXPECT_FALSE(b->Appuye);
    EXPECT_EQ(1u, b->Ouvertures.size()) << "no menu after an error";

    const TColor avant = Banc.Pixel(250, 75);
    Banc.Cliquer(250, 75);
    EXPECT_EQ(avant, Banc.Pixel(250, 75)) << "the click zone draws nothing";
    EXPECT_EQ((std::vector<std::string>{"bouton", "zone"}), clics);
}

TEST_F(DrawBoutons, BoutonPointsEtCaptionVide) {
    auto* b = Hote->Ajouter<TDrawButton>(Bounds(10, 10, 30, 20));
    b->AvecCadre = false;
    b->SetCaption(u"");
    EXPECT_FALSE(b->AvecCadre) << "an empty caption leaves the frame alone";
    b->SetCaption(u"...");
    EXPECT_TRUE(b->AvecCadre);
    b->SetBoutonPoints(true);
    EXPECT_EQ(C_icon_ellipsis_horizontal, b->Glyphe.FCodeChar);
    EXPECT_TRUE(b->BoutonPoints);
}

// Three buttons in 100 pixels: gap 2, shared width 30, at 0, 34 and 68, the last to the end;
// a button with its own width keeps it.
TEST_F(DrawBoutons, GroupeDisposition) {
    auto* g = Hote->Ajouter<TDrawGroupButtons>(Bounds(0, 10, 100, 20));
    g->AutoSize = false;
    g->Boutons = {Bouton(u"Un"), Bouton(u"Deux"), Bouton(u"Trois")};
    Banc.Peindre();
    const int32_t h = g->GetHauteur();
    EXPECT_EQ(2 * 2 + g->TailleCar.cy, h);
    EXPECT_EQ(TRect(0, 10, 30, 10 + h), g->Boutons[0].FRect);
    EXPECT_EQ(TRect(34, 10, 64, 10 + h), g->Boutons[1].FRect);
    EXPECT_EQ(TRect(68, 10, 100, 10 + h), g->Boutons[2].FRect);
    EXPECT_EQ(1, g->BoutonEn(34, 12));
    EXPECT_EQ(-1, g->BoutonEn(32, 12)) << "the gaps belong to no button";

    g->Boutons[0].FWidth = 20;
    g->CalculerRects();
    EXPECT_EQ(TRect(0, 10, 20, 10 + h), g->Boutons[0].FRect);
    EXPECT_EQ(24, g->Boutons[1].FRect.Left);

    // Auto-sized, the row is no wider than its widest caption needs.
    g->AutoSize = true;
    g->Boutons[0].FWidth = 0;
    TCanvas* c = Hote->GetCanvas();
    c->Font()->SetStyle({fsBold});
    const int32_t d = int32_t(c->TextWidth(u"Trois") * 1.4);
    EXPECT_EQ(3 * d + 4 * 2, g->LargeurCalculee());
    g->Boutons.clear();
    EXPECT_EQ(0, g->LargeurCalculee());
}

// Each mode from the same start (button 0 checked), a click on a button, with and without
// a veto.
TEST_F(DrawBoutons, GroupeModesDeSelectionEtVeto) {
    auto* g = Hote->Ajouter<TDrawGroupButtons>(Bounds(0, 10, 100, 20));
    g->AutoSize = false;
    const struct {
        uint8_t Mode;
        int Clic;
        std::vector<bool> Attendu;
        const char* Quoi;
    } cas[] = {
        {0, 0, {false, false, false}, "exclusive: the checked button unchecks"},
        {0, 2, {false, false, true}, "exclusive: another takes the check"},
        {1, 0, {true, false, false}, "one always checked: it stays"},
        {1, 1, {false, true, false}, "one always checked: moves"},
        {2, 1, {true, true, false}, "independent: the others keep theirs"},
        {2, 0, {false, false, false}, "independent: toggles"},
        {3, 1, {true, false, false}, "momentary: nothing checked"},
        {7, 1, {true, false, false}, "other values: nothing changes"},
    };
    for (const auto& c : cas) {
        for (bool veto : {false, true}) {
            g->Boutons = {Bouton(u"A"), Bouton(u"B"), Bouton(u"C")};
            g->Boutons[0].FChecked = true;
            g->ModeSelection = c.Mode;
            int appels = 0;
            g->OnChange = [&](TObject* S, int32_t I, bool& Accepter) {
                EXPECT_EQ(g, S);
                EXPECT_EQ(c.Clic, I);
                ++appels;
                Accepter = !veto;
            };
            Hote->Invalider();
            Banc.Peindre();
            const TPoint p = CenterPoint(g->Boutons[c.Clic].FRect);
            Banc.Bouger(p.X, p.Y);
            Banc.Appuyer(p.X, p.Y);
            if (c.Mode == 3) {
                EXPECT_TRUE(g->Boutons[c.Clic].FDown) << c.Quoi;
            }
            const std::vector<bool> attendu =
                veto ? std::vector<bool>{true, false, false} : c.Attendu;
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(attendu[i], g->GetChecked(i)) << c.Quoi << (veto ? " (veto)" : "") << i;
            Banc.Relacher(p.X, p.Y);
            EXPECT_EQ(1, appels) << c.Quoi;
            for (const TGroupButton& b : g->Boutons)
                EXPECT_FALSE(b.FDown) << c.Quoi;
        }
    }

    // Disabled buttons and a disabled row take no click.
    g->ModeSelection = 2;
    g->Boutons[1].FEnabled = false;
    int appels = 0;
    g->OnChange = [&](TObject*, int32_t, bool&) { ++appels; };
    Banc.Peindre();
    const TPoint p = CenterPoint(g->Boutons[1].FRect);
    Banc.Cliquer(p.X, p.Y);
    EXPECT_EQ(0, appels);
    EXPECT_EQ(crDefault, g->GetCurseur(p.X, p.Y, crDefault));
    const TPoint q = CenterPoint(g->Boutons[2].FRect);
    EXPECT_EQ(crHandPoint, g->GetCurseur(q.X, q.Y, crDefault));
    g->SetEnabled(false);
    Banc.Cliquer(q.X, q.Y);
    EXPECT_EQ(0, appels);
}

TEST_F(DrawBoutons, GroupeAccesHorsBornesEtSetChecked) {
    auto* g = Hote->Ajouter<TDrawGroupButtons>(Bounds(0, 10, 100, 20));
    g->Boutons = {Bouton(u"A"), Bouton(u"B")};
    EXPECT_FALSE(g->GetChecked(-1));
    EXPECT_FALSE(g->GetChecked(2));
    EXPECT_EQ(u"", g->GetCaption(5));
    EXPECT_EQ(u"B", g->GetCaption(1));
    g->SetChecked(2, true);
    g->SetChecked(-1, true);
    EXPECT_FALSE(g->GetChecked(0) || g->GetChecked(1));
    g->ModeSelection = 1;
    g->SetChecked(0, true);
    g->SetChecked(0, false);
    EXPECT_TRUE(g->GetChecked(0)) << "mode 1 keeps one checked";
    g->ModeSelection = 2;
    g->SetChecked(1, true);
    EXPECT_TRUE(g->GetChecked(0) && g->GetChecked(1));
    EXPECT_EQ(2, g->Count());
}

// A caption cut by its button shows whole in the hint, with its count; a hint of its own wins;
// a disabled button has none.
TEST_F(DrawBoutons, GroupeBulles) {
    auto* g = Hote->Ajouter<TDrawGroupButtons>(Bounds(0, 10, 240, 20));
    g->AutoSize = false;
    g->Boutons = {Bouton(u"Une légende bien trop longue"), Bouton(u"Court"), Bouton(u"Aide"),
                  Bouton(u"Éteint")};
    g->Boutons[0].FCompteurMulti = 3;
    g->Boutons[2].FHint = u"Afficher l'aide";
    g->Boutons[3].FEnabled = false;
    Banc.Peindre();
    const auto bulle = [&](int I) {
        const TPoint p = CenterPoint(g->Boutons[I].FRect);
        return Banc.Bulle(p.X, p.Y);
    };
    EXPECT_EQ(u"Une légende bien trop longue x3", bulle(0));
    EXPECT_EQ(u"", bulle(1));
    EXPECT_EQ(u"Afficher l'aide", bulle(2));
    EXPECT_EQ(u"", bulle(3));
}

TEST_F(DrawBoutons, Capture) {
    Banc.Fiche->Show();
    auto* valider = Hote->Ajouter<TDrawButton>(Bounds(10, 10, 0, 0));
    valider->SetCaption(u"Valider");
    auto* regler = Hote->Ajouter<TDrawButton>(Bounds(90, 10, 0, 0));
    regler->SetGlyphe(C_icon_cog, 22, 22);
    regler->SetCaption(u"Régler");
    auto* enfonce = Hote->Ajouter<TDrawButton>(Bounds(180, 10, 0, 0));
    enfonce->SetGlyphe(C_icon_star, 22, 22);
    enfonce->Enfonce = true;
    auto* inactif = Hote->Ajouter<TDrawButton>(Bounds(215, 10, 0, 0));
    inactif->SetCaption(u"Inactif");
    inactif->SetEnabled(false);
    auto* g = Hote->Ajouter<TDrawGroupButtons>(Bounds(10, 50, 280, 22));
    g->AutoSize = false;
    g->Boutons = {Bouton(u"Jour"), Bouton(u"Semaine"), Bouton(u"Mois"), Bouton(u"Année")};
    g->Boutons[1].FChecked = true;
    g->Boutons[1].FActiveClr = TDrawGroupButtons::clrBlue;
    g->Boutons[2].FChecked = true;
    g->Boutons[2].FActiveClr = TDrawGroupButtons::clrGreen;
    g->Boutons[2].FCompteurMulti = 2;
    g->Boutons[3].FInfoChar.CreateBasic(C_icon_calendar, clNone, efsNormal, rNormal);
    g->ModeSelection = 2;
    Banc.Peindre();
    Banc.Bouger(20, 20);
    Banc.Peindre();
    EXPECT_EQ(KtDraw6Etats::CouleurFondEtat(FBITI_MouseOn), Banc.Pixel(13, 20));
    essais::CapturerEcran("boutons");
}
