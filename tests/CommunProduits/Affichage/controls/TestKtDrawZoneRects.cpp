// The zone bar in a double-buffered host: the layout of its four display modes (proportional
// widths and their percentages, numbered boxes and their overflow, equal segments with the
// leftover spread, day-like boxes and their colours), the value format, hints, the clamp of
// a point, selection by click and by drag from the press's snapshot, and a capture.

#include "CommunProduits/Affichage/controls/KtDrawZoneRects.h"

#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "tests/CommunProduits/Affichage/controls/HoteDessinEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using TZoneRect = TDrawZoneRects::TZoneRect;
using TSelection = std::tuple<int32_t, int32_t, bool>;

TColor Rgb(TColor C) {
    return static_cast<TColor>(ColorToRGB(C) & 0xFFFFFF);
}

struct DrawZoneRects : ::testing::Test {
    TDrawZoneRects* Barre(const TRect& ARect, std::initializer_list<double> AValeurs) {
        auto* b = Hote->Ajouter<TDrawZoneRects>(ARect);
        for (double v : AValeurs) {
            TZoneRect z;
            z.FValue = v;
            b->Zones.push_back(z);
        }
        b->OnSelection = [this](TObject*, int32_t A, int32_t B, bool S) {
            Selections.push_back({A, B, S});
        };
        b->OnClicZone = [this](TObject*, int32_t I) { Clics.push_back(I); };
        return b;
    }
    static std::vector<TRect> Rects(const TDrawZoneRects& B) {
        std::vector<TRect> r;
        for (const TZoneRect& z : B.Zones)
            r.push_back(z.FRect);
        return r;
    }
    static std::vector<bool> Selectionnees(const TDrawZoneRects& B) {
        std::vector<bool> r;
        for (const TZoneRect& z : B.Zones)
            r.push_back(z.FStates.Contient(zsSelected));
        return r;
    }
    static TPoint Centre(const TDrawZoneRects& B, int I) { return CenterPoint(B.Zones[I].FRect); }

    essais::THorlogeEssai Horloge;
    essais::TBancDessin Banc{320, 200};
    essais::THoteDessinEssai* Hote = Banc.Hote;
    std::vector<TSelection> Selections;
    std::vector<int32_t> Clics;
};

} // namespace

TEST(DrawZoneRectsFormat, FormatValeur) {
    const struct {
        double V;
        int32_t Decimales;
        const char16_t* Attendu;
    } cas[] = {
        {75, 1, u"75"},          {25, 3, u"25"},     {100.0 / 3, 1, u"33,3"}, {0.5, 3, u"0,5"},
        {12.3456, 3, u"12,346"}, {-2.5, 1, u"-2,5"}, {66.666666, 1, u"66,7"}, {0, 1, u"0"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendu, TDrawZoneRects::FormatValeur(c.V, c.Decimales)) << c.V;
}

// Values 1 and 3 on 100 pixels: 25 and 75 pixels, the first overlapping the second by one,
// the second ending at the right edge; captions 25% and 75%; the hint of a zone with a
// caption ends with its percentage and values.
TEST_F(DrawZoneRects, ProportionnellePourcentagesEtBulles) {
    TDrawZoneRects* b = Barre(Bounds(0, 10, 100, 20), {1, 3});
    b->LibellesARecalculer = true;
    b->AfficherNumeros = true;
    b->Zones[1].FCaption = u"Trois";
    Banc.Peindre();
    const int32_t haut = 11;
    const int32_t bas = 10 + b->GetHauteur() - 1;
    EXPECT_EQ((std::vector<TRect>{{0, haut, 26, bas}, {25, haut, 100, bas}}), Rects(*b));
    EXPECT_EQ(4, b->Total);
    EXPECT_EQ(u"25%", b->Zones[0].FNumCaption);
    EXPECT_EQ(u"75%", b->Zones[1].FNumCaption);
    EXPECT_FALSE(b->LibellesARecalculer);

    EXPECT_EQ(u"", Banc.Bulle(10, 15)) << "no caption, no hint";
    EXPECT_EQ(u" 75 (3/4)", Banc.Bulle(60, 15));
    b->Zones[1].FCaption = u"Une légende bien plus large que sa zone";
    EXPECT_EQ(u"Une légende bien plus large que sa zone\r\n 75 (3/4)", Banc.Bulle(60, 15));
    b->Zones[1].FHint = u"Bulle propre";
    EXPECT_EQ(u"Bulle propre", Banc.Bulle(60, 15));

    // Without a total the zones keep their places; numbers replace the percentages.
    b->Zones[0].FValue = b->Zones[1].FValue = 0;
    b->Zones[0].FNumeroAffiche = 7;
    b->LibellesARecalculer = true;
    Hote->Invalider();
    Banc.Peindre();
    EXPECT_EQ((std::vector<TRect>{{0, haut, 26, bas}, {25, haut, 100, bas}}), Rects(*b));
    EXPECT_EQ(u"7", b->Zones[0].FNumCaption);
}

// Equal segments: the leftover pixels go to the last zones; day-like boxes keep theirs.
TEST_F(DrawZoneRects, SegmentsEgauxEtReste) {
    const struct {
        uint8_t Mode;
        int32_t Largeur;
        std::vector<std::pair<int32_t, int32_t>> Attendu;
    } cas[] = {
        {2, 100, {{0, 33}, {33, 66}, {66, 100}}},
        {2, 101, {{0, 33}, {33, 67}, {67, 101}}},
        {3, 101, {{0, 33}, {33, 66}, {66, 99}}},
    };
    TDrawZoneRects* b = Barre(Bounds(0, 10, 100, 20), {0, 0, 0});
    for (const auto& c : cas) {
        Hote->Places[0] = Bounds(0, 10, c.Largeur, 20);
        b->ModeAffichage = c.Mode;
        Hote->Invalider();
        Banc.Peindre();
        for (size_t i = 0; i < c.Attendu.size(); ++i) {
            EXPECT_EQ(c.Attendu[i].first, b->Zones[i].FRect.Left) << int(c.Mode) << " " << i;
            EXPECT_EQ(c.Attendu[i].second, b->Zones[i].FRect.Right) << int(c.Mode) << " " << i;
        }
    }
}

// Numbered boxes one sample text wide with one-pixel gaps; cut by a narrower place, the
// boxes that do not fit are not laid out and a red triangle tells it, unless only the end of
// the last box is lost.
TEST_F(DrawZoneRects, BoitesNumeroteesEtDebordement) {
    TDrawZoneRects* b = Barre(Bounds(0, 10, 300, 20), {0, 0, 0, 0, 0});
    b->ModeAffichage = 1;
    b->TexteLargeurZone = u"000";
    b->AfficherNumeros = true;
    b->LibellesARecalculer = true;
    for (int i = 0; i < 5; ++i)
        b->Zones[i].FNumeroAffiche = i + 1;
    Banc.Peindre();
    const int32_t lz = Hote->GetCanvas()->TextWidth(u"000");
    EXPECT_EQ(lz, b->LargeurZone);
    EXPECT_EQ((lz + 1) * 5, b->LargeurMax);
    EXPECT_EQ((lz + 1) * 5, b->GetLargeur());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ((TRect{i * (lz + 1), 11, i * (lz + 1) + lz, b->Zones[i].FRect.Bottom}),
                  b->Zones[i].FRect);
    EXPECT_EQ(u"3", b->Zones[2].FNumCaption);

    const TColor rouge = KtJeuxCouleurs::CouleurRouge(false);
    const auto triangle = [&](int32_t ALargeur) {
        for (int x = 0; x < ALargeur + 5; ++x)
            for (int y = 11; y < 30; ++y)
                if (Banc.Pixel(x, y) == Rgb(rouge)) return true;
        return false;
    };
    EXPECT_FALSE(triangle(b->GetLargeur()));

    // Two boxes and a half: the third is cut at the edge, the others are not laid out.
    const int32_t coupe = 2 * (lz + 1) + lz / 2;
    Hote->Places[0] = Bounds(0, 10, coupe, 20);
    Hote->Invalider();
    Banc.Peindre();
    EXPECT_EQ(coupe, b->Zones[2].FRect.Right);
    EXPECT_TRUE(b->Zones[3].FRect.IsEmpty());
    EXPECT_TRUE(b->Zones[4].FRect.IsEmpty());
    EXPECT_TRUE(triangle(coupe));

    // The last box losing at most its width less 4 is only cut.
    Hote->Places[0] = Bounds(0, 10, 4 * (lz + 1) + 4, 20);
    Hote->Invalider();
    Banc.Peindre();
    EXPECT_EQ(4 * (lz + 1) + 4, b->Zones[4].FRect.Right);
    EXPECT_FALSE(triangle(4 * (lz + 1) + 4));
}

// Day-like boxes: even and odd colours, dulled when unselected, the inactive colour for a
// disabled zone or a holiday; with one colour for both, selected zones take their own.
TEST_F(DrawZoneRects, CouleursDesJours) {
    TDrawZoneRects* b = Barre(Bounds(0, 10, 300, 20), {0, 0, 0, 0, 0, 0});
    b->ModeAffichage = 3;
    b->CouleurPaire = 0x20A040;
    b->CouleurImpaire = 0xC06020;
    b->CouleurInactive = 0xC0C0C0;
    for (int i : {0, 1, 4, 5})
        b->Zones[i].FStates.Inclure(zsSelected);
    b->Zones[4].FStates.Inclure(zsDisabled);
    b->Zones[5].FStates.Inclure(zsFerie);
    Banc.Peindre();
    const TColor attendu[] = {0x20A040,
                              0xC06020,
                              ModulerLuminositeSaturation(true, 0x20A040, 41, 83),
                              ModulerLuminositeSaturation(true, 0xC06020, 41, 83),
                              0xC0C0C0,
                              0xC0C0C0};
    for (int i = 0; i < 6; ++i) {
        const TPoint p = Centre(*b, i);
        EXPECT_EQ(Rgb(attendu[i]), Banc.Pixel(p.X, p.Y)) << i;
    }

    b->CouleurImpaire = b->CouleurPaire;
    b->Zones[1].FColor = 0x3030D0;
    Hote->Invalider();
    Banc.Peindre();
    const TColor memes[] = {0x20A040, 0x3030D0, 0x776E6B};
    for (int i = 0; i < 3; ++i) {
        const TPoint p = Centre(*b, i);
        EXPECT_EQ(memes[i], Banc.Pixel(p.X, p.Y)) << i;
    }
}

// One zone per click in mode 1; in mode 2 a range from the pressed zone, each move starting
// again from the press's snapshot; one click per press and release, also after a drag.
TEST_F(DrawZoneRects, SelectionParClicEtParGlisser) {
    TDrawZoneRects* b = Barre(Bounds(0, 10, 250, 20), {0, 0, 0, 0, 0});
    b->ModeAffichage = 2;
    b->ModeSelection = 1;
    Banc.Peindre();
    EXPECT_EQ(crHandPoint, b->GetCurseur(Centre(*b, 0).X, Centre(*b, 0).Y, crDefault));
    Banc.Cliquer(Centre(*b, 2).X, Centre(*b, 2).Y);
    EXPECT_EQ((std::vector<bool>{false, false, true, false, false}), Selectionnees(*b));
    EXPECT_EQ((std::vector<TSelection>{{2, 2, true}}), Selections);
    EXPECT_EQ((std::vector<int32_t>{2}), Clics);
    EXPECT_EQ(-1, b->ZoneAppuyee);

    b->ModeSelection = 2;
    Selections.clear();
    Clics.clear();
    const auto vers = [&](int I) { Banc.Bouger(Centre(*b, I).X, Centre(*b, I).Y, true); };
    Banc.Bouger(Centre(*b, 1).X, Centre(*b, 1).Y);
    Banc.Appuyer(Centre(*b, 1).X, Centre(*b, 1).Y);
    EXPECT_EQ(1, b->ZoneAppuyee);
    vers(3);
    EXPECT_EQ((std::vector<bool>{false, true, true, true, false}), Selectionnees(*b));
    vers(2);
    EXPECT_EQ((std::vector<bool>{false, true, true, false, false}), Selectionnees(*b));
    vers(1);
    EXPECT_EQ((std::vector<bool>{false, true, false, false, false}), Selectionnees(*b));
    vers(4);
    Banc.Relacher(Centre(*b, 4).X, Centre(*b, 4).Y);
    EXPECT_EQ((std::vector<bool>{false, true, true, true, true}), Selectionnees(*b));
    EXPECT_EQ((std::vector<TSelection>{
                  {1, 1, true}, {1, 3, true}, {1, 2, true}, {1, 1, true}, {1, 4, true}}),
              Selections);
    EXPECT_EQ((std::vector<int32_t>{1}), Clics);
    EXPECT_EQ(-1, b->ZoneAppuyee);
    EXPECT_EQ(-1, b->ZoneSurvolee);
}

// Hovering frames the zone under the mouse in the colour that stands out from the border;
// the frame goes back to the border colour when the mouse moves to another zone.
TEST_F(DrawZoneRects, SurvolEncadreLaZone) {
    TDrawZoneRects* b = Barre(Bounds(0, 10, 99, 20), {0, 0, 0});
    b->ModeAffichage = 2;
    b->ModeSelection = 1;
    for (TZoneRect& z : b->Zones)
        z.FColor = 0x3080E0;
    Banc.Peindre();
    const TColor bord = b->Colors.FBorderColor;
    const int32_t y = Centre(*b, 0).Y;
    Banc.Bouger(Centre(*b, 0).X, y);
    Banc.Peindre();
    EXPECT_EQ(CouleurTexteContrastee(bord), Banc.Pixel(b->Zones[0].FRect.Left, y));
    Banc.Bouger(Centre(*b, 1).X, y);
    Banc.Peindre();
    EXPECT_EQ(bord, Banc.Pixel(b->Zones[0].FRect.Left, y));
    EXPECT_EQ(CouleurTexteContrastee(bord), Banc.Pixel(b->Zones[1].FRect.Left, y));
    EXPECT_EQ(1, b->ZoneSurvolee);
}

// Toggling: the press toggles its zone, and a drag gives the whole range the state the
// press left it in; the zones outside the range keep theirs.
TEST_F(DrawZoneRects, BasculeEtPlagesPeintes) {
    TDrawZoneRects* b = Barre(Bounds(0, 10, 250, 20), {0, 0, 0, 0, 0});
    b->ModeAffichage = 3;
    b->ModeSelection = 3;
    b->Zones[4].FStates.Inclure(zsSelected);
    Banc.Peindre();
    const auto glisser = [&](int De, int A) {
        Banc.Bouger(Centre(*b, De).X, Centre(*b, De).Y);
        Banc.Appuyer(Centre(*b, De).X, Centre(*b, De).Y);
        Banc.Bouger(Centre(*b, A).X, Centre(*b, A).Y, true);
        Banc.Relacher(Centre(*b, A).X, Centre(*b, A).Y);
    };
    glisser(1, 3);
    EXPECT_EQ((std::vector<bool>{false, true, true, true, true}), Selectionnees(*b));
    glisser(2, 0);
    EXPECT_EQ((std::vector<bool>{false, false, false, true, true}), Selectionnees(*b));
    EXPECT_EQ((std::vector<TSelection>{{1, 1, true}, {1, 3, true}, {2, 2, false}, {0, 2, false}}),
              Selections);
    EXPECT_EQ((std::vector<int32_t>{1, 2}), Clics);
}

// Disabled and invisible zones are never hit; without a selection mode nothing is selected
// and the cursor stays the default.
TEST_F(DrawZoneRects, ZonesInactivesEtSansSelection) {
    TDrawZoneRects* b = Barre(Bounds(0, 10, 240, 20), {0, 0, 0});
    b->ModeAffichage = 2;
    b->ModeSelection = 2;
    b->Zones[0].FStates.Inclure(zsDisabled);
    b->Zones[1].FStates.Inclure(zsInvisible);
    b->Zones[0].FHint = b->Zones[1].FHint = u"Jamais";
    Banc.Peindre();
    for (int i : {0, 1}) {
        const TPoint p = Centre(*b, i);
        EXPECT_EQ(-1, b->ZoneEn(p.X, p.Y)) << i;
        EXPECT_EQ(crDefault, b->GetCurseur(p.X, p.Y, crDefault)) << i;
        EXPECT_EQ(u"", Banc.Bulle(p.X, p.Y)) << i;
        Banc.Cliquer(p.X, p.Y);
    }
    EXPECT_TRUE(Selections.empty());
    EXPECT_TRUE(Clics.empty());
    EXPECT_EQ((std::vector<bool>{false, false, false}), Selectionnees(*b));

    b->ModeSelection = 0;
    const TPoint p = Centre(*b, 2);
    EXPECT_EQ(crDefault, b->GetCurseur(p.X, p.Y, crDefault));
    Banc.Cliquer(p.X, p.Y);
    EXPECT_TRUE(Selections.empty());
    EXPECT_TRUE(Clics.empty());
}

// Segments with a button at their right: the zones leave it a square of the bar's height and
// a gap; it takes its own hover, press, click and hint, and no zone is clicked.
TEST_F(DrawZoneRects, ControleAssocieADroite) {
    TDrawZoneRects* b = Barre(Bounds(0, 10, 100, 20), {0, 0, 0});
    b->ModeAffichage = 2;
    // Without a selection mode the button works all the same.
    b->ModeSelection = 0;
    auto* bouton =
        Creer<TDrawButton>(Hote, Hote->GetCanvas(), Hote->CanvasFenetre(), false, crHandPoint);
    bouton->SetGlyphe(C_icon_calendar, 10);
    bouton->SetHint(u"Choisir une date");
    int clics = 0;
    bouton->OnClick = [&](TObject*) { ++clics; };
    b->ControleAssocie = bouton;
    Banc.Peindre();
    const int32_t h = b->GetHauteur() - 2;
    const int32_t zw = (100 - (h + 1) - h) / 3;
    EXPECT_EQ(zw, b->Zones[0].FRect.Width());
    EXPECT_EQ((TPoint{3 * zw + 1, 11}), bouton->GetPosition());
    EXPECT_EQ(h, bouton->LargeurPicto);
    EXPECT_EQ(h, bouton->GetHauteur());
    EXPECT_TRUE(bouton->GetVisible());

    const TPoint p = CenterPoint(bouton->GetRect());
    EXPECT_EQ(u"Choisir une date", Banc.Bulle(p.X, p.Y));
    Banc.Bouger(p.X, p.Y);
    EXPECT_TRUE(bouton->EstSurvole());
    Banc.Appuyer(p.X, p.Y);
    EXPECT_TRUE(bouton->Appuye);
    Banc.Relacher(p.X, p.Y);
    EXPECT_EQ(1, clics);
    EXPECT_FALSE(bouton->Appuye);
    EXPECT_TRUE(Clics.empty());
    EXPECT_TRUE(Selections.empty());
    Banc.Bouger(Centre(*b, 0).X, Centre(*b, 0).Y);
    EXPECT_FALSE(bouton->EstSurvole()) << "left for a zone";
}

TEST_F(DrawZoneRects, AjusterPointBorneLesZones) {
    TDrawZoneRects* b = Barre(Bounds(20, 10, 100, 20), {1, 1});
    int32_t x = 5, y = 5;
    auto* vide = Hote->Ajouter<TDrawZoneRects>(Bounds(0, 50, 100, 20));
    EXPECT_FALSE(vide->AjusterPoint(x, y));
    Banc.Peindre();
    const TRect premiere = b->Zones[0].FRect;
    const struct {
        int32_t X, Y, AX, AY;
    } cas[] = {
        {5, 5, premiere.Left + 1, premiere.Top + 1},
        {500, 500, b->Zones[1].FRect.Right - 1, premiere.Bottom - 1},
        {60, 15, 60, 15},
    };
    for (const auto& c : cas) {
        x = c.X;
        y = c.Y;
        EXPECT_TRUE(b->AjusterPoint(x, y));
        EXPECT_EQ(c.AX, x);
        EXPECT_EQ(c.AY, y);
    }
}

TEST_F(DrawZoneRects, CaptureQuatreModes) {
    Banc.Fiche->Show();
    TDrawZoneRects* proportions = Barre(Bounds(10, 10, 300, 22), {1, 3, 2});
    proportions->AfficherNumeros = true;
    proportions->LibellesARecalculer = true;
    proportions->Zones[0].FColor = 0x3080E0;
    proportions->Zones[1].FColor = 0x40B040;
    proportions->Zones[2].FColor = 0xC06020;
    proportions->Zones[2].FBrushStyle = bsBDiagonal;
    proportions->Zones[2].FHatchColor = clWhite;

    TDrawZoneRects* numeros = Barre(Bounds(10, 50, 120, 22), {0, 0, 0, 0, 0, 0, 0, 0});
    numeros->ModeAffichage = 1;
    numeros->TexteLargeurZone = u"000";
    numeros->AfficherNumeros = true;
    numeros->LibellesARecalculer = true;
    for (int i = 0; i < 8; ++i) {
        numeros->Zones[i].FNumeroAffiche = i + 1;
        numeros->Zones[i].FColor = 0xF0E0D0;
    }

    TDrawZoneRects* segments = Barre(Bounds(10, 90, 300, 22), {0, 0, 0, 0});
    segments->ModeAffichage = 2;
    segments->ModeSelection = 2;
    const TColor teintes[] = {0x3030D0, 0x30A0E0, 0x40B040, 0xC06020};
    for (int i = 0; i < 4; ++i)
        segments->Zones[i].FColor = teintes[i];
    segments->Zones[0].FCaption = u"Lundi";

    TDrawZoneRects* jours = Barre(Bounds(10, 130, 300, 22), {0, 0, 0, 0, 0, 0, 0});
    jours->ModeAffichage = 3;
    jours->ModeSelection = 3;
    jours->AfficherNumeros = true;
    jours->LibellesARecalculer = true;
    jours->CouleurPaire = 0x20A040;
    jours->CouleurImpaire = 0x40C060;
    jours->CouleurInactive = 0xC5C5C5;
    for (int i = 0; i < 7; ++i) {
        jours->Zones[i].FNumeroAffiche = 10 + i;
        if (i != 3) jours->Zones[i].FStates.Inclure(zsSelected);
    }
    jours->Zones[5].FStates.Inclure(zsFerie);
    Banc.Peindre();
    EXPECT_EQ(u"16,7%", proportions->Zones[0].FNumCaption);
    EXPECT_EQ(u"50%", proportions->Zones[1].FNumCaption);

    // A drag across the segments, caught before the release: the range's frame on the window.
    Banc.Bouger(Centre(*segments, 1).X, Centre(*segments, 1).Y);
    Banc.Appuyer(Centre(*segments, 1).X, Centre(*segments, 1).Y);
    Banc.Bouger(Centre(*segments, 3).X, Centre(*segments, 3).Y, true);
    Banc.Peindre();
    EXPECT_EQ(Rgb(KtJeuxCouleurs::CouleurSelection()),
              Banc.Pixel(segments->Zones[1].FRect.Left, Centre(*segments, 1).Y));
    essais::CapturerEcran("zones");
    Banc.Relacher(Centre(*segments, 3).X, Centre(*segments, 3).Y);
    EXPECT_EQ((std::vector<bool>{false, true, true, true}), Selectionnees(*segments));
}
