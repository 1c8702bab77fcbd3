#include "platform/vcl/Alignement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Alignement;

namespace {

Element Enfant(uint8_t AAlign, TRect ABornes) {
    Element e;
    e.Align = AAlign;
    e.Ancres = AAlign == Aucun ? AncresParDefaut : AncresDeAlign(AAlign);
    e.Bornes = ABornes;
    return e;
}

std::string Texte(const TRect& R) {
    return "(" + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," +
           std::to_string(R.Width()) + "x" + std::to_string(R.Height()) + ")";
}

// One table of the parent's children: what each child was, what it becomes, and the room
// left in the parent's client rectangle afterwards.
struct CasAlignement {
    const char* Nom;
    std::vector<Element> Enfants;
    TRect Piece;                 // the client rectangle, padding taken off
    std::vector<TRect> Attendus; // the children's bounds after the alignment
    TRect PieceRestante;
};

std::vector<CasAlignement> Cas() {
    std::vector<CasAlignement> cas;
    {
        // A 200 x 100 client with a padding of 5: room (5,5)-(195,95), 190 x 90.
        // Top first: T1 (top 0) before T2 (top 50) by their tops: T1 at 5, 20 high, room
        // top 25; T2 at 25, 10 high, room top 35. Bottom: B at 95 - 15 = 80. Left: L from
        // 35 to 80 (45 high), room left 35. Right: R at 195 - 40 = 155. Client: what is
        // left, (35,35)-(155,80). The unaligned one stays.
        CasAlignement c{"TousLesAlignements", {}, Rect(5, 5, 195, 95), {}, {}};
        c.Enfants = {Enfant(Client, Bounds(0, 0, 10, 10)), Enfant(Haut, Bounds(0, 50, 10, 10)),
                     Enfant(Droite, Bounds(0, 0, 40, 10)), Enfant(Bas, Bounds(0, 0, 10, 15)),
                     Enfant(Gauche, Bounds(0, 0, 30, 10)), Enfant(Haut, Bounds(0, 0, 10, 20)),
                     Enfant(Aucun, Bounds(1, 2, 3, 4))};
        c.Attendus = {Bounds(35, 35, 120, 45), Bounds(5, 25, 190, 10), Bounds(155, 35, 40, 45),
                      Bounds(5, 80, 190, 15),  Bounds(5, 35, 30, 45),  Bounds(5, 5, 190, 20),
                      Bounds(1, 2, 3, 4)};
        c.PieceRestante = Rect(35, 35, 155, 80);
        cas.push_back(c);
    }
    {
        // Controls of one alignment sorted by position: bottom and right ones by their far
        // edge, the greater first (it stays against the parent's edge); with equal edges the
        // later in the z-order goes first, for tops and lefts the earlier.
        // Bottoms: A (bottom 10) and B (bottom 10, later) -> B at 90, A at 80; C (bottom 60)
        // goes before both: C at 90, B at 80, A at 70.
        CasAlignement c{"OrdreParPosition", {}, Rect(0, 0, 200, 100), {}, {}};
        c.Enfants = {Enfant(Bas, Bounds(0, 0, 5, 10)),     Enfant(Bas, Bounds(0, 0, 5, 10)),
                     Enfant(Bas, Bounds(0, 50, 5, 10)),    Enfant(Haut, Bounds(0, 7, 5, 10)),
                     Enfant(Haut, Bounds(0, 7, 5, 10)),    Enfant(Droite, Bounds(0, 0, 10, 5)),
                     Enfant(Droite, Bounds(100, 0, 10, 5))};
        // Tops: equal tops keep the z-order: 0 then 10. Rights: the one at 100 first: 190,
        // then 180; both from the room's top 20 to its bottom 70.
        c.Attendus = {Bounds(0, 70, 200, 10), Bounds(0, 80, 200, 10), Bounds(0, 90, 200, 10),
                      Bounds(0, 0, 200, 10),  Bounds(0, 10, 200, 10), Bounds(180, 20, 10, 50),
                      Bounds(190, 20, 10, 50)};
        c.PieceRestante = Rect(0, 20, 180, 70);
        cas.push_back(c);
    }
    {
        // Margins of AlignWithMargins are kept around the control inside its span: the top
        // one (margins 3) spans 26 pixels for its 20, so it lies at (3,3) 194 wide; the
        // client one (margins 2, 4, 6, 8) fills (0,26)-(200,100) less its margins.
        // Margins without AlignWithMargins are ignored (the left one, margins 9).
        CasAlignement c{"Marges", {}, Rect(0, 0, 200, 100), {}, {}};
        Element haut = Enfant(Haut, Bounds(0, 0, 10, 20));
        haut.AvecMarges = true;
        Element client = Enfant(Client, Bounds(0, 0, 10, 10));
        client.AvecMarges = true;
        client.Marges = Rect(2, 4, 6, 8);
        Element gauche = Enfant(Gauche, Bounds(0, 0, 30, 10));
        gauche.Marges = Rect(9, 9, 9, 9);
        c.Enfants = {haut, client, gauche};
        // The left one takes (0,26) 30 wide down to 100; the client the rest from x 30.
        c.Attendus = {Bounds(3, 3, 194, 20), Bounds(32, 30, 162, 62), Bounds(0, 26, 30, 74)};
        c.PieceRestante = Rect(30, 26, 200, 100);
        cas.push_back(c);
    }
    {
        // Constraints: the top one may not be wider than 120 (its height stays 10); the
        // next top one must be 30 high with its margins of 3: its span grows from 26 to 36
        // and pushes the room's top to 10 + 36 = 46; the left one may not be higher than
        // 40; the client one must be 200 wide, more than the 170 left.
        CasAlignement c{"Contraintes", {}, Rect(0, 0, 200, 100), {}, {}};
        Element etroit = Enfant(Haut, Bounds(0, 0, 10, 10));
        etroit.Limites.MaxWidth = 120;
        Element haut = Enfant(Haut, Bounds(0, 5, 10, 20));
        haut.AvecMarges = true;
        haut.Limites.MinHeight = 30;
        Element gauche = Enfant(Gauche, Bounds(0, 0, 30, 10));
        gauche.Limites.MaxHeight = 40;
        Element client = Enfant(Client, Bounds(0, 0, 10, 10));
        client.Limites.MinWidth = 200;
        c.Enfants = {etroit, haut, gauche, client};
        // Room after the tops: (0,46)-(200,100). Left: 30 x 40 at (0,46). Client: asked
        // (30,46) 170 x 54, takes 200 x 54; the room's right grows by 170 - 200.
        c.Attendus = {Bounds(0, 0, 120, 10), Bounds(3, 13, 194, 30), Bounds(0, 46, 30, 40),
                      Bounds(30, 46, 200, 54)};
        c.PieceRestante = Rect(30, 46, 170, 100);
        cas.push_back(c);
    }
    {
        // The panels that a parent with a top padding of 5 stacks: heights 20, 30, 40 at
        // 5, 25 and 55, whatever their z-order.
        CasAlignement c{"PilePanneaux", {}, Rect(0, 5, 300, 200), {}, {}};
        c.Enfants = {Enfant(Haut, Bounds(0, 60, 50, 40)), Enfant(Haut, Bounds(0, 0, 50, 20)),
                     Enfant(Haut, Bounds(0, 30, 50, 30))};
        c.Attendus = {Bounds(0, 55, 300, 40), Bounds(0, 5, 300, 20), Bounds(0, 25, 300, 30)};
        c.PieceRestante = Rect(0, 95, 300, 200);
        cas.push_back(c);
    }
    {
        // Hidden aligned controls take no room and keep their bounds; a custom one stays.
        CasAlignement c{"CachesEtPersonnalises", {}, Rect(0, 0, 100, 100), {}, {}};
        Element cache = Enfant(Haut, Bounds(1, 1, 10, 30));
        cache.Visible = false;
        c.Enfants = {cache, Enfant(Haut, Bounds(0, 50, 10, 10)),
                     Enfant(Personnalise, Bounds(7, 8, 9, 10))};
        c.Attendus = {Bounds(1, 1, 10, 30), Bounds(0, 0, 100, 10), Bounds(7, 8, 9, 10)};
        c.PieceRestante = Rect(0, 10, 100, 100);
        cas.push_back(c);
    }
    {
        // No room left: the client one keeps its own size where the room is negative, a
        // window never takes a negative size (margins larger than the span).
        CasAlignement c{"PlusDePlace", {}, Rect(0, 0, 50, 40), {}, {}};
        Element marges = Enfant(Gauche, Bounds(0, 0, 4, 10));
        marges.AvecMarges = true;
        marges.Marges = Rect(0, 0, 0, 0);
        Element large = Enfant(Gauche, Bounds(0, 0, 60, 10));
        Element client = Enfant(Client, Bounds(0, 0, 7, 9));
        Element serre = Enfant(Haut, Bounds(0, 0, 10, 10));
        serre.AvecMarges = true;
        serre.Marges = Rect(30, 0, 30, 0);
        c.Enfants = {marges, large, client, serre};
        // Top first: asked 50 - 60 = -10 wide, takes 0; its span is 60 instead of 50: the
        // room's top still goes to 10. Lefts: 4 then 60, the room's left reaches 64 > 50:
        // the client keeps 7 wide (the room is negative), 30 high (40 - 10).
        c.Attendus = {Bounds(0, 10, 4, 30), Bounds(4, 10, 60, 30), Bounds(64, 10, 7, 30),
                      Bounds(30, 0, 0, 10)};
        c.PieceRestante = Rect(64, 10, 50, 40);
        cas.push_back(c);
    }
    return cas;
}

TEST(Alignement, TablesDesEnfantsAlignes) {
    for (CasAlignement& c : Cas()) {
        TRect piece = c.Piece;
        ASSERT_TRUE(Aligner(c.Enfants, -1, piece, c.Piece.BottomRight())) << c.Nom;
        for (std::size_t i = 0; i < c.Enfants.size(); ++i)
            EXPECT_EQ(Texte(c.Attendus[i]), Texte(c.Enfants[i].Bornes)) << c.Nom << " #" << i;
        EXPECT_EQ(Texte(c.PieceRestante), Texte(piece)) << c.Nom;
    }
}

// The control whose change asked for the alignment starts its alignment's list: the others
// go before it only when strictly before by position, so a tie goes its way (it was moved
// onto the other one's place). The order of placement is given back.
TEST(Alignement, LeControleDemandeurGagneLesEgalites) {
    std::vector<Element> enfants = {Enfant(Haut, Bounds(0, 0, 10, 10)),
                                    Enfant(Haut, Bounds(0, 0, 10, 15)),
                                    Enfant(Gauche, Bounds(0, 0, 5, 5))};
    TRect piece = Rect(0, 0, 100, 100);
    std::vector<std::size_t> ordre;
    ASSERT_TRUE(Aligner(enfants, 1, piece, {100, 100}, {}, &ordre));
    EXPECT_EQ(Bounds(0, 0, 100, 15), enfants[1].Bornes);
    EXPECT_EQ(Bounds(0, 15, 100, 10), enfants[0].Bornes);
    EXPECT_EQ((std::vector<std::size_t>{1, 0, 2}), ordre);
}

// Without an aligned child or a child anchored otherwise than left and top, nothing is
// done, not even the room.
TEST(Alignement, RienAFaire) {
    std::vector<Element> enfants = {Enfant(Aucun, Bounds(5, 5, 10, 10))};
    TRect piece = Rect(1, 2, 3, 4);
    EXPECT_FALSE(Aligner(enfants, -1, piece, {100, 100}));
    EXPECT_EQ(Rect(1, 2, 3, 4), piece);
    EXPECT_EQ(Bounds(5, 5, 10, 10), enfants[0].Bornes);
}

// Anchors keep, after the parent grows from 200 x 100 to 300 x 160, the distances taken at
// 200 x 100: a right anchor the distance to the right edge, left and right together the
// width grows, no anchor on an axis keeps the middle at the same proportion.
TEST(Alignement, AncresSuiventLaTailleDuParent) {
    struct CasAncre {
        uint8_t Ancres;
        TRect Attendu;
    };
    const TRect depart = Bounds(150, 10, 40, 20);
    const CasAncre cas[] = {
        {AncreGauche | AncreHaut, depart},
        // 300 - (200 - 150) = 250.
        {AncreDroite | AncreHaut, Bounds(250, 10, 40, 20)},
        // Width 300 - (200 - 40) = 140; height 160 - (100 - 20) = 80.
        {AncreGauche | AncreDroite | AncreHaut | AncreBas, Bounds(150, 10, 140, 80)},
        // Top 160 - (100 - 10) = 70.
        {AncreGauche | AncreBas, Bounds(150, 70, 40, 20)},
        // Middles 170 and 20: MulDiv(170, 300, 200) - 20 = 235; MulDiv(20, 160, 100) - 10 = 22.
        {0, Bounds(235, 22, 40, 20)},
    };
    for (const CasAncre& c : cas) {
        std::vector<Element> enfants = {Enfant(Aucun, depart)};
        enfants[0].Ancres = c.Ancres;
        MettreAJourReglesAncrage(enfants[0], {200, 100});
        TRect piece = Rect(0, 0, 300, 160);
        Aligner(enfants, -1, piece, {300, 160});
        EXPECT_EQ(Texte(c.Attendu), Texte(enfants[0].Bornes)) << int(c.Ancres);
    }
    // A control aligned to the top and also anchored at the bottom is first moved by its
    // anchors (height 20 + 60), then placed at the top with that height.
    std::vector<Element> enfants = {Enfant(Haut, Bounds(0, 0, 200, 20))};
    enfants[0].Ancres = AncreGauche | AncreHaut | AncreDroite | AncreBas;
    MettreAJourReglesAncrage(enfants[0], {200, 100});
    TRect piece = Rect(0, 0, 300, 160);
    Aligner(enfants, -1, piece, {300, 160});
    EXPECT_EQ(Bounds(0, 0, 300, 80), enfants[0].Bornes);
    // Without a parent size when the rules were taken the anchors do nothing.
    enfants = {Enfant(Aucun, depart)};
    enfants[0].Ancres = AncreDroite;
    piece = Rect(0, 0, 300, 160);
    Aligner(enfants, -1, piece, {300, 160});
    EXPECT_EQ(depart, enfants[0].Bornes);
}

// The fixer stands for the control's SetBounds: what it takes is what the room follows.
TEST(Alignement, LeFixeurDecideDeLaTaille) {
    std::vector<Element> enfants = {Enfant(Haut, Bounds(0, 0, 10, 10)),
                                    Enfant(Haut, Bounds(0, 10, 10, 10))};
    std::vector<std::size_t> appels;
    TRect piece = Rect(0, 0, 100, 100);
    Aligner(enfants, -1, piece, {100, 100}, [&](std::size_t AIndex, TRect& ABornes, bool AAligne) {
        EXPECT_TRUE(AAligne);
        appels.push_back(AIndex);
        if (AIndex == 0) ABornes.SetHeight(25); // an edit that keeps its own height
    });
    EXPECT_EQ((std::vector<std::size_t>{0, 1}), appels);
    EXPECT_EQ(Bounds(0, 0, 100, 25), enfants[0].Bornes);
    EXPECT_EQ(Bounds(0, 25, 100, 10), enfants[1].Bornes);
    EXPECT_EQ(35, piece.Top);
}

TEST(Alignement, ContraintesMaximumAvantMinimum) {
    Contraintes l{50, 20, 40, 0}; // a maximum below the minimum wins
    int32_t w = 100, h = 5;
    Contraindre(l, w, h);
    EXPECT_EQ(40, w);
    EXPECT_EQ(20, h);
    w = 10;
    h = 1000;
    Contraindre(Contraintes{}, w, h);
    EXPECT_EQ(10, w);
    EXPECT_EQ(1000, h);
}

// AutoSize: the children's extents (a child aligned with margins counts them) with the inner
// room on each side and the non-client widths; the children move to the inner top left.
TEST(Alignement, TailleAutomatiqueDesEnfantsVisibles) {
    Element a = Enfant(Aucun, Bounds(10, 10, 50, 20));
    Element b = Enfant(Aucun, Bounds(10, 40, 80, 20));
    b.AvecMarges = true;
    Element cache = Enfant(Aucun, Bounds(0, 0, 500, 500));
    cache.Visible = false;
    const std::vector<Element> enfants = {a, b, cache};
    int32_t w = 0, h = 0;
    TPoint decalage;
    // Extents (7,10)-(93,63): 86 x 53, plus 4 + 4 inside and 2 outside each way.
    ASSERT_TRUE(TailleAutomatique(enfants, Rect(4, 4, 4, 4), {2, 2}, w, h, decalage));
    EXPECT_EQ(96, w);
    EXPECT_EQ(63, h);
    EXPECT_EQ(Point(-3, -6), decalage);
    w = h = 7;
    EXPECT_FALSE(TailleAutomatique(std::vector<Element>{cache}, {}, {}, w, h, decalage));
    EXPECT_EQ(7, w);
}

TEST(Alignement, MulDivArrondiLoinDeZero) {
    EXPECT_EQ(23, MulDiv(15, 144, 96)); // 22.5
    EXPECT_EQ(-23, MulDiv(-15, 144, 96));
    EXPECT_EQ(22, MulDiv(29, 3, 4)); // 21.75
    EXPECT_EQ(-1, MulDiv(5, 5, 0));
    EXPECT_EQ(3000000000LL / 1000, MulDiv(2000000, 1500, 1000)); // no overflow inside
}

// ChangeScale from 96 to 144: the edges scale, so two neighbours stay joined and a right
// edge stays where the parent's scaled edge is; fixed sizes are kept.
TEST(Alignement, MiseAEchelleDesBornes) {
    // (10,15) 33 x 21: left 15, top MulDiv(15) = 23 (22.5), right MulDiv(43) = 65 (64.5),
    // bottom MulDiv(36) = 54.
    EXPECT_EQ(Rect(15, 23, 65, 54), BornesAEchelle(Bounds(10, 15, 33, 21), 144, 96));
    EXPECT_EQ(Bounds(15, 23, 33, 21), BornesAEchelle(Bounds(10, 15, 33, 21), 144, 96, true, true));
    const TRect a = BornesAEchelle(Bounds(0, 0, 33, 10), 144, 96);
    const TRect b = BornesAEchelle(Bounds(33, 0, 33, 10), 144, 96);
    EXPECT_EQ(a.Right, b.Left);
    EXPECT_EQ(Rect(5, 9, 15, 0), CotesAEchelle(Rect(3, 6, 10, 0), 144, 96));
    const Contraintes l = ContraintesAEchelle(Contraintes{100, 0, 0, 33}, 144, 96);
    EXPECT_EQ(150, l.MinWidth);
    EXPECT_EQ(0, l.MinHeight); // none stays none
    EXPECT_EQ(50, l.MaxHeight);
}

// Nested panels scaled from 96 to 144 then realigned give the layout designed at 144: the
// inner panel's children scale with it and the alignment joins them again.
TEST(Alignement, PanneauxImbriquesAEchelle) {
    // Outer client 300 x 200, padding 4: a top bar 30 high and a client panel; inside the
    // client panel (its own client) a left list 100 wide and a client memo, padding 2.
    auto disposer = [](int32_t M, int32_t D, std::vector<Element>& AExterieur,
                       std::vector<Element>& AInterieur) {
        const TRect paddingExt = CotesAEchelle(Rect(4, 4, 4, 4), M, D);
        const TRect paddingInt = CotesAEchelle(Rect(2, 2, 2, 2), M, D);
        const TRect client = BornesAEchelle(Bounds(0, 0, 300, 200), M, D);
        AExterieur = {Enfant(Haut, BornesAEchelle(Bounds(4, 4, 292, 30), M, D)),
                      Enfant(Client, BornesAEchelle(Bounds(4, 34, 292, 162), M, D))};
        TRect piece = Rect(paddingExt.Left, paddingExt.Top, client.Right - paddingExt.Right,
                           client.Bottom - paddingExt.Bottom);
        Aligner(AExterieur, -1, piece, client.BottomRight());
        const TRect inner = AExterieur[1].Bornes;
        AInterieur = {Enfant(Gauche, BornesAEchelle(Bounds(2, 2, 100, 158), M, D)),
                      Enfant(Client, BornesAEchelle(Bounds(102, 2, 188, 158), M, D))};
        piece = Rect(paddingInt.Left, paddingInt.Top, inner.Width() - paddingInt.Right,
                     inner.Height() - paddingInt.Bottom);
        Aligner(AInterieur, -1, piece, {inner.Width(), inner.Height()});
    };
    std::vector<Element> ext, inte;
    disposer(144, 96, ext, inte);
    // At 144: client 450 x 300, padding 6: bar (6,6) 438 x 45; panel (6,51) 438 x 243;
    // inside, padding 3: list (3,3) 150 x 237, memo (153,3) 282 x 237.
    EXPECT_EQ(Bounds(6, 6, 438, 45), ext[0].Bornes);
    EXPECT_EQ(Bounds(6, 51, 438, 243), ext[1].Bornes);
    EXPECT_EQ(Bounds(3, 3, 150, 237), inte[0].Bornes);
    EXPECT_EQ(Bounds(153, 3, 282, 237), inte[1].Bornes);
}

} // namespace
