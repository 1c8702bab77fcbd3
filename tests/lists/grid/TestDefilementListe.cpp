// Scrolling a list in pixels over rows of varying height: the running sums against a plain
// sum on random sizes (with zeros), the scroll codes of both bars on a table of cases (hidden
// rows neither count nor stop a step, the thumb past the last reachable position shows the
// last row whole), the bar disabled when everything fits, a range past the scroll bar's own
// scaled and mapped back, the horizontal bar's zoom buttons and their rule, the real scroll
// bar's thumb dragged to the end through the platform, and the horizontal bar captured in
// both themes.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "lists/grid/EtenduesListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// --- the running sums ------------------------------------------------------------------------

int64_t SommeNaive(const std::vector<int32_t>& ATailles, int32_t ADebut, int32_t AFin,
                   const TEtenduesListe::TPas& APas) {
    int64_t s = 0;
    for (int32_t i = std::max(0, ADebut); i < std::min<int32_t>(AFin, int32_t(ATailles.size()));
         ++i) {
        const int32_t t = std::max(0, ATailles[size_t(i)]);
        s += int64_t(APas.PoidsTaille) * t + (t > 0 || APas.VidesComptent ? APas.Ligne : 0);
    }
    return s;
}

// Random sizes, a third of them 0 and some negative (read as 0), counts on and off the
// block size; every query against the plain sum, then changes followed in place.
TEST(EtenduesListe, CommeUneSommeSimple) {
    std::mt19937 alea(4242);
    for (const int32_t n : {0, 1, 63, 64, 65, 1000, 4097}) {
        std::vector<int32_t> tailles(static_cast<size_t>(n));
        for (int32_t& t : tailles)
            t = alea() % 3 == 0 ? (alea() % 5 == 0 ? -2 : 0) : int32_t(1 + alea() % 40);
        TEtenduesListe e([&] { return int32_t(tailles.size()); },
                         [&](int32_t i) { return tailles[size_t(i)]; });
        const auto verifier = [&] {
            for (const TEtenduesListe::TPas pas :
                 {TEtenduesListe::TPas{0, false}, TEtenduesListe::TPas{1, false},
                  TEtenduesListe::TPas{3, true}, TEtenduesListe::TPas{1, false, 0}}) {
                for (int k = 0; k < 60; ++k) {
                    const int32_t a = n ? int32_t(alea() % uint32_t(n + 1)) : 0;
                    const int32_t b = n ? int32_t(alea() % uint32_t(n + 1)) : 0;
                    ASSERT_EQ(SommeNaive(tailles, a, b, pas), e.Somme(a, b, pas)) << n;
                    // The smallest m whose prefix reaches the value.
                    const int64_t total = SommeNaive(tailles, 0, n, pas);
                    const int64_t valeur = int64_t(alea() % uint32_t(total + 3));
                    int32_t m = 0;
                    for (int64_t prefixe = 0; m <= n && prefixe < valeur; ++m)
                        if (m < n) prefixe += SommeNaive(tailles, m, m + 1, pas);
                    ASSERT_EQ(m, e.PremierAtteignant(valeur, pas)) << n << " " << valeur;
                }
            }
            for (int32_t i = -1; i <= n; i += std::max(1, n / 97)) {
                int32_t suivante = std::max(0, i);
                while (suivante < n && tailles[size_t(suivante)] <= 0)
                    ++suivante;
                ASSERT_EQ(suivante, e.AfficheeSuivante(i)) << i;
                int32_t precedente = std::max(-1, std::min(i, n) - 1);
                while (precedente >= 0 && tailles[size_t(precedente)] <= 0)
                    --precedente;
                ASSERT_EQ(precedente, e.AfficheePrecedente(i)) << i;
            }
        };
        verifier();
        const int64_t constructions = e.Constructions();
        for (int k = 0; k < 50 && n > 0; ++k) {
            const int32_t i = int32_t(alea() % uint32_t(n));
            tailles[size_t(i)] = alea() % 2 ? 0 : int32_t(alea() % 90);
            e.TailleChangee(i);
        }
        verifier();
        EXPECT_EQ(constructions, e.Constructions()) << "followed in place";
        // A count that moved without a word is caught at the next query.
        tailles.push_back(7);
        EXPECT_EQ(SommeNaive(tailles, 0, n + 1, {1, false}), e.Somme(0, n + 1, {1, false}));
    }
}

// --- a list to scroll ------------------------------------------------------------------------

class TColonneDefilement : public TInfoColonne {
    KT_CLASSE(TColonneDefilement, TInfoColonne)
public:
    TColonneDefilement(const String& ANom, int32_t ALargeur) : TInfoColonne(ANom, ALargeur, {}) {
        TitreLong = TitreCourt = ANom;
    }
};

// A grid whose search panel, when open, hides every other data row.
class TGrilleRecherche : public TKorvaListeSkin {
    KT_CLASSE(TGrilleRecherche, TKorvaListeSkin)
public:
    using TKorvaListeSkin::TKorvaListeSkin;
    bool Ouverte = false;

protected:
    bool RechercheVisible() const override { return Ouverte; }
    bool LigneMasqueeParRecherche(int32_t ARow) const override {
        return (ARow - GetFixedRows()) % 2 == 1;
    }
};

class TListeRecherche : public TKtCustomSkinListe {
    KT_CLASSE(TListeRecherche, TKtCustomSkinListe)
public:
    using TKtCustomSkinListe::TKtCustomSkinListe;

protected:
    TKorvaListe* CreerListe() override { return Creer<TGrilleRecherche>(this); }
};

} // namespace

KT_DEFINIR_CLASSE(TColonneDefilement, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleRecherche, TKorvaListeSkin)
KT_DEFINIR_CLASSE(TListeRecherche, TKtCustomSkinListe)

namespace {

class Defilement : public TSkinListeEssai<TKtSkinListe> {
protected:
    void Remplir(std::initializer_list<int32_t> ALargeurs, int32_t ALignes) {
        int32_t i = 0;
        for (int32_t w : ALargeurs) {
            liste_->AjouterColonne(new TColonneDefilement(u"C" + IntToStr(i), w));
            liste_->SetLargeurColonne(i + 1, w);
            ++i;
        }
        liste_->SetNombreLignes(ALignes, 0);
    }
    TKtAscenseurVListe& V() { return *liste_->AscenseurV(); }
    TKtAscenseurHListe& H() { return *liste_->AscenseurH(); }
    int32_t Pas() { return Grille().DefaultRowHeight() + Grille().ListLineWidth(); }
    // The room for scrolling rows.
    int32_t Page() {
        const TListOrmelDrawInfo info = liste_->CalcDrawInfo();
        return info.ListHeight - info.FixedBoundaryY - info.FSumFixedBottom;
    }
    int32_t DerniereComplete() {
        return liste_->CalcDrawInfo().GetIndexRow(plTopFixedCenter, vComplete);
    }
};

enum TypeMasque : uint8_t { mAucune, mTroisApresLaPremiere, mUneSurDeux, mToutesSaufTrois };

// The vertical bar's codes on 200 rows of one height: offsets in pixels (a row and its
// line), hidden rows skipped by every step and counted nowhere.
TEST_F(Defilement, CodesDeLaBarreVerticale) {
    Remplir({60, 80}, 200);
    const int32_t F = Grille().FixedRows();
    const int32_t p = Pas();
    const int32_t k = Page() / p; // rows the page holds whole
    struct TCas {
        const char* Nom;
        TypeMasque Masque;
        int32_t Depart; // first visible, from F
        TScrollCode Code;
        int32_t Position; // given to the bar
        int32_t Attendu;  // first visible, from F; -1: the end (checked by what shows)
        int32_t PositionAttendue;
    };
    const TCas cas[] = {
        {"line down", mAucune, 0, scLineDown, 0, 1, p},
        {"line down over hidden rows", mTroisApresLaPremiere, 0, scLineDown, 0, 4, p},
        {"line up over hidden rows", mTroisApresLaPremiere, 4, scLineUp, 0, 0, 0},
        {"line up", mAucune, 10, scLineUp, 0, 9, 9 * p},
        {"line up at the start", mAucune, 0, scLineUp, 0, 0, 0},
        {"page down", mAucune, 0, scPageDown, 0, k, k * p},
        {"page up", mAucune, 50, scPageUp, 0, 50 - k, (50 - k) * p},
        {"page up near the start", mAucune, 2, scPageUp, 0, 0, 0},
        {"top", mAucune, 50, scTop, 0, 0, 0},
        {"thumb inside a row", mAucune, 0, scTrack, 10 * p + 5, 10, 10 * p},
        {"thumb over hidden rows", mUneSurDeux, 0, scTrack, 10 * p + 5, 20, 10 * p},
        {"thumb on the first row", mAucune, 30, scPosition, 3, 0, 0},
        {"bottom", mAucune, 0, scBottom, 0, -1, 0},
        {"page down at the end", mAucune, 200 - k - 1, scPageDown, 0, -1, 0},
        {"line down with only hidden rows left", mToutesSaufTrois, 0, scLineDown, 0, 0, 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        liste_->BeginUpdate();
        Grille().SetDefaultRowHeight(22);
        for (int32_t r = F; r < Grille().RowCount(); ++r) {
            const int32_t i = r - F;
            const bool masquee = (c.Masque == mTroisApresLaPremiere && i >= 1 && i <= 3) ||
                                 (c.Masque == mUneSurDeux && i % 2 == 1) ||
                                 (c.Masque == mToutesSaufTrois && i >= 3);
            if (masquee) Grille().SetRowHeight(r, 0);
        }
        liste_->EndUpdate();
        Grille().SetTopRow(F + c.Depart);
        int32_t position = c.Position;
        V().DoScroll(c.Code, position);
        if (c.Masque == mToutesSaufTrois) {
            EXPECT_FALSE(V().ScrollerActif()) << "three rows fit: the hidden ones count nowhere";
            continue;
        }
        if (c.Attendu >= 0) {
            EXPECT_EQ(F + c.Attendu, Grille().TopLeft().Y);
            EXPECT_EQ(c.PositionAttendue, position);
        } else {
            EXPECT_EQ(Grille().RowCount() - 1, DerniereComplete()) << "the last row whole";
            EXPECT_EQ(V().ScrollBar()->PositionMaxAtteignable(), position);
            // One row higher and the last one would not show whole.
            Grille().SetTopRow(Grille().TopLeft().Y - 1);
            EXPECT_LT(DerniereComplete(), Grille().RowCount() - 1);
        }
    }
}

// The range counts only the rows that show; rows that all fit disable the bar, however many
// hidden rows there are; the thumb past the last reachable position shows the last row.
TEST_F(Defilement, EtendueEtFinDeLaBarreVerticale) {
    Remplir({60, 80}, 3);
    EXPECT_FALSE(V().ScrollerActif());
    liste_->SetNombreLignes(300, 0);
    const int32_t F = Grille().FixedRows();
    liste_->BeginUpdate();
    for (int32_t r = F + 100; r < F + 300; ++r)
        Grille().SetRowHeight(r, 0);
    liste_->EndUpdate();
    // Only row N - 1 goes without its line, as the geometry lays it: here it is hidden.
    EXPECT_EQ(100 * Pas(), V().GetEtendueTotale());
    EXPECT_EQ(100 * Pas(), V().ScrollBar()->Max());
    EXPECT_EQ(Page(), V().ScrollBar()->PageSize());
    EXPECT_EQ(0, V().GetTailleElement(F + 150));
    EXPECT_EQ(0, V().GetTailleElement(-1));
    EXPECT_EQ(0, V().GetTailleElement(Grille().RowCount()));

    for (const int32_t depassement : {0, 1, 500}) {
        Grille().SetTopRow(F);
        int32_t position = V().ScrollBar()->Max() - V().ScrollBar()->PageSize() + 1 + depassement;
        V().DoScroll(scTrack, position);
        EXPECT_EQ(F + 99, DerniereComplete()) << "the last row that shows, whole";
        EXPECT_LT(Grille().TopLeft().Y, F + 100) << "never a hidden row first";
    }
    // Just before the end: the row at that offset, whole.
    Grille().SetTopRow(F);
    const int32_t avantLaFin = V().ScrollBar()->Max() - V().ScrollBar()->PageSize() - Pas();
    int32_t position = avantLaFin;
    V().DoScroll(scTrack, position);
    EXPECT_EQ(F + avantLaFin / Pas(), Grille().TopLeft().Y);
    EXPECT_EQ(avantLaFin / Pas() * Pas(), position);

    // The bar's position follows a first visible row set by the program.
    Grille().SetTopRow(F + 40);
    EXPECT_EQ(40 * Pas(), V().ScrollBar()->Position());

    // One row's new height is followed in place; a new row count rebuilds the sums.
    const int64_t constructions = Grille().EtenduesLignes().Constructions();
    Grille().SetRowHeight(F + 5, 50);
    EXPECT_EQ(100 * Pas() + 28, V().GetEtendueTotale());
    EXPECT_EQ(constructions, Grille().EtenduesLignes().Constructions());
    liste_->SetNombreLignes(400, 0);
    EXPECT_EQ(200 * Pas() + 28 - Grille().ListLineWidth(), V().GetEtendueTotale());
    EXPECT_GT(Grille().EtenduesLignes().Constructions(), constructions);
}

// The rows the open search panel hides take no room in the bar's range; closing the panel
// brings them back.
TEST_F(Defilement, LignesMasqueesParLaRecherche) {
    auto* liste = Creer<TListeRecherche>(fiche_);
    liste->SetParent(fiche_);
    liste->SetBounds(0, 0, 400, 300);
    liste->AjouterColonne(new TColonneDefilement(u"C0", 60));
    liste->SetNombreLignes(100, 0);
    auto& g = static_cast<TGrilleRecherche&>(*liste->Liste());
    const int32_t pas = g.DefaultRowHeight() + g.ListLineWidth();
    EXPECT_EQ(100 * pas - g.ListLineWidth(), liste->AscenseurV()->GetEtendueTotale());
    g.Ouverte = true;
    EXPECT_EQ(50 * pas, liste->AscenseurV()->GetEtendueTotale()) << "the last row is hidden";
    EXPECT_EQ(0, liste->AscenseurV()->GetTailleElement(g.FixedRows() + 1));
    int32_t position = 0;
    liste->AscenseurV()->DoScroll(scLineDown, position);
    EXPECT_EQ(g.FixedRows() + 2, g.TopLeft().Y);
    g.Ouverte = false;
    EXPECT_EQ(100 * pas - g.ListLineWidth(), liste->AscenseurV()->GetEtendueTotale());
}

// The horizontal bar over columns of different widths: a step is one column and its line,
// the end shows the last column whole.
TEST_F(Defilement, CodesDeLaBarreHorizontale) {
    Remplir({50, 90, 120, 70, 160, 100, 80, 140}, 5);
    const int32_t F = Grille().FixedCols();
    ASSERT_TRUE(H().ScrollerActif());
    const int32_t l = liste_->CalcDrawInfo().EffectiveHorzLineWidth;
    int32_t position = 0;
    H().DoScroll(scLineDown, position);
    EXPECT_EQ(F + 1, Grille().TopLeft().X);
    EXPECT_EQ(Grille().GetColWidth(F) + l, position);
    H().DoScroll(scLineUp, position);
    EXPECT_EQ(F, Grille().TopLeft().X);
    EXPECT_EQ(0, position);
    position = Grille().GetColWidth(F) + l + 3;
    H().DoScroll(scTrack, position);
    EXPECT_EQ(F + 1, Grille().TopLeft().X) << "the column under the thumb's offset";
    H().DoScroll(scBottom, position);
    EXPECT_EQ(Grille().ColCount() - 1, liste_->CalcDrawInfo().GetIndexCol(pcLeftCenter, vComplete));
    int64_t total = 0;
    for (int32_t c = F; c < Grille().ColCount(); ++c)
        total += Grille().GetColWidth(c) + l;
    EXPECT_EQ(total - l, H().GetEtendueTotale());
}

// Rows whose extent passes the scroll bar's range: the bar counts two pixels a unit, its
// positions are multiplied back, and the end still shows the last row.
TEST_F(Defilement, EtenduePasseeLaPlageDeLaBarre) {
    Remplir({60, 80}, 3);
    liste_->BeginUpdate();
    Grille().SetDefaultRowHeight(1000);
    liste_->SetNombreLignes(1500000, 0);
    liste_->EndUpdate();
    const int64_t total = V().GetEtendueTotale();
    ASSERT_GT(total, TKtAscenseurListe::kPlageBarre);
    EXPECT_EQ(2, V().Echelle());
    EXPECT_LE(V().ScrollBar()->Max(), TKtAscenseurListe::kPlageBarre);
    EXPECT_EQ((total + 1) / 2, V().ScrollBar()->Max());
    const int32_t F = Grille().FixedRows();
    int32_t position = 600000000; // pixel 1 200 000 000
    V().DoScroll(scTrack, position);
    EXPECT_EQ(F + 1200000000 / 1001, Grille().TopLeft().Y);
    EXPECT_EQ(int64_t(Grille().TopLeft().Y - F) * 1001 / 2, position);
    EXPECT_EQ(position, V().ScrollBar()->Position());
    // A row higher than the page: the end shows the last one from its top.
    V().DoScroll(scBottom, position);
    EXPECT_EQ(Grille().RowCount() - 1, Grille().TopLeft().Y);
    EXPECT_EQ(V().ScrollBar()->PositionMaxAtteignable(), position);
}

// Widths spread to fill the list: with or without fixed columns, the vertical bar, lines
// or the spreadsheet margins, every column shows whole and the horizontal bar has no range
// (an empty one, its thumb filling the groove, not the one of the wider columns before).
// One pixel more on the last column and the bar scrolls, its end showing that column whole.
TEST_F(Defilement, LargeursRepartiesSansPlageHorizontale) {
    struct TCas {
        const char* Nom;
        int32_t Fixes;
        TScrollStyle Barres;
        int32_t Trait;
        bool Tableur;
    } cas[] = {
        {"no fixed column", 0, ssBoth, 1, false},
        {"one fixed column", 1, ssBoth, 1, false},
        {"two fixed columns", 2, ssBoth, 1, false},
        {"no vertical bar", 1, ssHorizontal, 1, false},
        {"lines 3 wide", 1, ssBoth, 3, false},
        {"no lines", 0, ssBoth, 0, false},
        {"spreadsheet margins", 1, ssBoth, 1, true},
        {"spreadsheet margins, no fixed column", 0, ssBoth, 1, true},
    };
    Remplir({50, 90, 120, 70, 160}, 40);
    fiche_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
    TKorvaListe& g = Grille();
    TKtScrollBar& barre = *H().ScrollBar();
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (liste_->EstModeTableur()) liste_->QuitterModeTableur();
        liste_->SetScrollBars(c.Barres);
        g.SetListLineWidth(c.Trait);
        g.SetFixedCols(c.Fixes);
        if (c.Tableur) liste_->EntrerModeTableur();
        g.SetLeftCol(g.FixedCols());
        // Too wide first: the bar has a range of its own.
        for (int32_t i = 0; i < g.ColCount(); ++i)
            g.SetColWidth(i, 200);
        ASSERT_TRUE(H().ScrollerActif());

        liste_->AjusterLargeursColonnes();
        const int32_t N = g.ColCount();
        const int32_t F = g.FixedCols();
        // The columns' cells end at the grid's right edge; the last line is past it.
        int64_t fin = -c.Trait;
        for (int32_t i = 0; i < N; ++i)
            fin += g.GetColWidth(i) + c.Trait;
        EXPECT_EQ(g.ClientWidth(), fin);
        EXPECT_EQ(g.Left() + g.Width(), liste_->AscenseurV()->Left() - (c.Tableur ? 1 : 0));
        EXPECT_EQ(c.Barres == ssBoth, liste_->AscenseurV()->Visible());
        ASSERT_TRUE(barre.Visible());
        EXPECT_FALSE(barre.Enabled());
        EXPECT_EQ(0, barre.Max());
        EXPECT_EQ(0, barre.PageSize());
        EXPECT_EQ(0, barre.Position());
        int32_t position = 0;
        H().DoScroll(scBottom, position);
        EXPECT_EQ(F, g.TopLeft().X) << "nothing to scroll";

        g.SetColWidth(N - 1, g.GetColWidth(N - 1) + 1);
        ASSERT_TRUE(barre.Enabled());
        EXPECT_EQ(1, barre.Max() - barre.PageSize()) << "one pixel past the page";
        H().DoScroll(scBottom, position);
        H().SynchroniserPosition();
        EXPECT_EQ(F + 1, g.TopLeft().X);
        EXPECT_EQ(N - 1, liste_->CalcDrawInfo().GetIndexCol(pcLeftCenter, vComplete));
        EXPECT_EQ(barre.PositionMaxAtteignable(), barre.Position());
        H().DoScroll(scTop, position);
        EXPECT_EQ(F, g.TopLeft().X);
    }
}

// The real scroll bar, light then dark: with a range its thumb stands out of the groove;
// once the widths are spread its thumb takes the whole groove, so that the middle row of
// pixels between the two arrows is one colour. Captured for a person to look at.
TEST_F(Defilement, PouceSansPlageClairEtSombre) {
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre);
        ChargerTheme(sombre);
        RefaireFiche();
        Remplir({150, 190, 220, 170}, 40);
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        auto* barre = qobject_cast<QScrollBar*>(H().ScrollBar()->Widget());
        ASSERT_NE(nullptr, barre);
        const auto zone = [&](QStyle::SubControl AZone) {
            QStyleOptionSlider option;
            option.initFrom(barre);
            option.orientation = barre->orientation();
            option.minimum = barre->minimum();
            option.maximum = barre->maximum();
            option.sliderPosition = barre->sliderPosition();
            option.sliderValue = barre->value();
            option.pageStep = barre->pageStep();
            option.subControls = QStyle::SC_All;
            return barre->style()->subControlRect(QStyle::CC_ScrollBar, &option, AZone, barre);
        };
        // The colours along the groove's middle row, its two end pixels left out.
        const auto couleurs = [&] {
            const QImage image = barre->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect gorge = zone(QStyle::SC_ScrollBarGroove);
            std::set<QRgb> vues;
            for (int x = gorge.left() + 2; x <= gorge.right() - 2; ++x)
                vues.insert(image.pixel(x, gorge.center().y()));
            return vues.size();
        };
        ASSERT_TRUE(H().ScrollerActif());
        EXPECT_NE(zone(QStyle::SC_ScrollBarGroove), zone(QStyle::SC_ScrollBarSlider));
        EXPECT_GT(couleurs(), 1u) << "a thumb within the groove";

        liste_->AjusterLargeursColonnes();
        EXPECT_FALSE(H().ScrollBar()->Enabled());
        EXPECT_EQ(zone(QStyle::SC_ScrollBarGroove), zone(QStyle::SC_ScrollBarSlider));
        EXPECT_EQ(1u, couleurs()) << "the thumb fills the groove";
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        liste_->SetInterfaceur(nullptr);
    }
}

// The zoom buttons sit after the added buttons, "ZoomMoins" then "ZoomPlus", and the scroll
// bar after them; they go with the vertical scroll bar, without room, or without zoom.
TEST_F(Defilement, BoutonsDeZoom) {
    Remplir({50, 90, 120, 70, 160, 100, 80, 140}, 40);
    TKtAscenseurHListe& h = H();
    TKtSkinListeBoutonImage* moins = h.BoutonZoomMoins();
    TKtSkinListeBoutonImage* plus = h.BoutonZoomPlus();
    EXPECT_EQ(u"ZoomMoins", moins->Name());
    EXPECT_EQ(u"ZoomPlus", plus->Name());
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(String(RS_HintZoom), 0), plus->Hint());
    EXPECT_NE(String::npos, plus->Hint().find(u"Zoom : maintenir la touche Ctrl enfoncée puis"));
    EXPECT_FALSE(plus->TabStop());
    TKtSkinListeBoutonImage* ajoute = liste_->AjouterBoutonAscenseur(false, -1);
    h.Positionner();
    ASSERT_TRUE(moins->Visible());
    ASSERT_TRUE(plus->Visible());
    EXPECT_EQ(ajoute->Left() + ajoute->Width() + 1 + 1, moins->Left());
    EXPECT_EQ(moins->Left() + moins->Width() + 1, plus->Left());
    EXPECT_EQ(plus->Left() + plus->Width() + 1, h.ScrollBar()->Left());
    EXPECT_EQ(h.Width() - (h.ColonnesAjustees() ? 1 : 0),
              h.ScrollBar()->Left() + h.ScrollBar()->Width());
    plus->Click();
    EXPECT_EQ(2, Grille().Zoom());
    moins->Click();
    EXPECT_EQ(1, Grille().Zoom());

    struct TCas {
        const char* Nom;
        TScrollStyle Barres;
        int32_t Largeur;
        bool Zoom;
        bool Attendu;
    } cas[] = {
        {"room and both bars", ssBoth, 400, true, true},
        {"no vertical bar", ssHorizontal, 400, true, false},
        {"no room", ssBoth, 150, true, false},
        {"zoom off", ssBoth, 400, false, false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        liste_->SetAvecZoom(c.Zoom);
        liste_->SetScrollBars(c.Barres);
        liste_->SetBounds(0, 0, c.Largeur, 300);
        h.MettreAJourVisibilite();
        EXPECT_EQ(c.Attendu, plus->Visible());
        EXPECT_EQ(c.Attendu, moins->Visible());
        if (!c.Attendu && h.ScrollBar()->Visible()) {
            EXPECT_EQ(ajoute->Left() + ajoute->Width() + 1, h.ScrollBar()->Left());
        }
    }
}

// The Qt scroll bar's thumb dragged by the mouse to the end of its groove: the platform turns
// the drag into the bar's scroll codes and the last row shows whole.
TEST_F(Defilement, LePouceTireJusquAuBout) {
    Remplir({60, 80}, 500);
    Grille().SetRowHeight(Grille().FixedRows() + 7, 60);
    Grille().SetRowHeight(Grille().RowCount() - 1, 40);
    fiche_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
    ASSERT_TRUE(V().ScrollerActif());
    ASSERT_TRUE(GlisserPouceAuBout(V().ScrollBar()));
    EXPECT_EQ(Grille().RowCount() - 1, DerniereComplete());
    EXPECT_EQ(V().ScrollBar()->PositionMaxAtteignable(), V().ScrollBar()->Position());
}

// The horizontal bar with its two captions, an added button and the zoom buttons, light then
// dark, for a person to look at under the capture script.
TEST_F(Defilement, BarreHorizontaleClaireEtSombre) {
    for (const bool sombre : {false, true}) {
        ChargerTheme(sombre);
        auto* fiche = Creer<TForm>(app_, CreateNew);
        fiche->SetBounds(40, 40, 560, 260);
        fiche->SetColor(KtJeuxCouleurs::CouleurFond());
        auto* liste = Creer<TKtSkinListe>(fiche);
        liste->SetParent(fiche);
        liste->SetBounds(8, 8, 540, 240);
        ASSERT_TRUE(liste->BeginUpdate());
        for (int32_t i = 0; i < 8; ++i) {
            liste->AjouterColonne(new TColonneDefilement(u"Colonne " + IntToStr(i), 110));
            liste->SetLargeurColonne(i + 1, 110);
        }
        liste->SetNombreLignes(1234, 0);
        liste->LibelleSelection()->SetVisible(true);
        liste->LibelleSelection()->SetAutomatique(false);
        liste->LibelleSelection()->SetCaption(u"3x2");
        TKtSkinListeBoutonImage* b = liste->AjouterBoutonAscenseur(false, -1);
        b->SetGlyphe(0xF067, clNone);
        liste->EndUpdate();
        fiche->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche->Widget()));
        TKtAscenseurHListe* h = liste->AscenseurH();
        EXPECT_TRUE(h->Visible());
        EXPECT_TRUE(h->BoutonZoomPlus()->Visible());
        EXPECT_LT(h->LabelSelection()->Left(), h->LabelExtraction()->Left());
        EXPECT_EQ(h->LabelSelection()->Canvas()->TextWidth(u"3x2") + 10,
                  h->LabelSelection()->Width());
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        fiche->Free();
    }
}

} // namespace
