/*
 * Checks the value types that describe a glyph and the sign or text laid over it: how each
 * creation call fills them, what counts as initialised, which characters they yield, and when an
 * update or a comparison sees a difference. A description draws either a single code or a string,
 * and its overlay is either a sign or a text. Several tests reuse one object on purpose, so that
 * values left from the previous call would be noticed.
 */
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"

#include <gtest/gtest.h>

#include <functional>

TEST(CombinaisonsGlyphes, CodesDesSignes) {
    const struct {
        TypeTessFontSuperposition Genre;
        TypeCodeChar Code;
    } cas[] = {
        {fsNone, 0},          {fsCheckNone, 0xE98A},    {fsCheckPartial, 0xF00C},
        {fsCheckAll, 0xF00C}, {fsLock, 0xF023},         {fsQuestionRond, 0xF128},
        {fsCircle, 0xE9B7},   {fsSablier, 0xE975},      {fsDeploye, 0xE96C},
        {fsReploye, 0xE9AA},  {fsFicheTPleine, 0xE9D0}, {fsFood, 0xF0F5},
        {fsLaurier, 0xEA08},  {fsBulleVide, 0xEA1F},    {fsEnvoyer, 0xF1D9},
    };
    // The mapping cannot be reversed: fsCheckPartial and fsCheckAll both give 0xF00C.
    for (const auto& c : cas)
        EXPECT_EQ(KtTessFontCombinaisons::CodeSuperposition(c.Genre), c.Code) << int(c.Genre);
    // A value outside the listed kinds gives 0, the same answer as fsNone.
    EXPECT_EQ(KtTessFontCombinaisons::CodeSuperposition(TypeTessFontSuperposition(60)), 0);
}

TEST(CombinaisonsGlyphes, CreationsEmptyEtReset) {
    TypeInfoChar info;
    // Down state and small ratio are chosen so that the calls to Empty and Reset below have
    // something to change.
    info.CreateBasic(C_icon_ok, 0x123456, efsDown, rPetit);
    EXPECT_EQ(info.FCodeChar, 0xF00C);
    EXPECT_EQ(info.FontColor, 0x123456);
    EXPECT_EQ(info.BkgColor, clNone);
    EXPECT_EQ(info.PictoState, efsDown);
    EXPECT_EQ(info.FRatio, rPetit);
    EXPECT_EQ(info.DetourageColor, clBlack);
    EXPECT_FALSE(info.DetourageForce);

    // Empty and Reset differ in the background and the ratio.
    info.Empty();
    EXPECT_EQ(info.BkgColor, clNone);
    EXPECT_EQ(info.FRatio, rNormal);
    EXPECT_EQ(info.FontColor, clNone);
    EXPECT_FALSE(info.Initialized());
    info.Reset();
    EXPECT_EQ(info.BkgColor, 0);
    EXPECT_EQ(info.FRatio, rGrand);
    // The font colour differs as well: clNone after Empty, clBlack after Reset.
    EXPECT_EQ(info.FontColor, clBlack);

    // A lone NUL is no string; other strings are kept.
    info.CreateBaseString(String(1, u'\0'), clNone, efsNormal);
    EXPECT_TRUE(info.FTessString.empty());
    // With the string dropped and no code set, the description has nothing to draw.
    EXPECT_FALSE(info.Initialized());
    info.CreateBaseString(u"\uF00C\uF00D", 0xFF, efsDisabled);
    EXPECT_EQ(info.FTessString, u"\uF00C\uF00D");
    // A string description has no single code, so Initialized cannot rely on FCodeChar alone: here
    // it is true with a code of 0.
    EXPECT_EQ(info.FCodeChar, 0);
    EXPECT_EQ(info.FRatio, rNormal);
    EXPECT_TRUE(info.Initialized());

    // The object still holds the two-character string from above, and CreateFull must clear it.
    info.CreateFull(C_icon_home, fsLock, taAlignBottom, fcRed, efsNormal);
    EXPECT_EQ(info.FontColor, clNone);
    EXPECT_EQ(info.InfoSuperposition.Superposition, fsLock);
    EXPECT_EQ(info.InfoSuperposition.SuperposVAlign, taAlignBottom);
    EXPECT_EQ(info.InfoSuperposition.SuperposClr, fcRed);
    EXPECT_TRUE(info.FTessString.empty());

    info.CreateFullSupText(C_icon_home, u"3", taVerticalCenter, fcBlue, efsDisabled);
    // The lock set by the previous call has to go, as the overlay is now the text.
    EXPECT_EQ(info.InfoSuperposition.Superposition, fsNone);
    EXPECT_EQ(info.InfoSuperposition.SuperposText, u"3");
    EXPECT_EQ(info.InfoSuperposition.SuperposClr, fcBlue);
    EXPECT_EQ(info.PictoState, efsDisabled);
}

TEST(CombinaisonsGlyphes, ChaineDesCaracteres) {
    TypeInfoChar info;
    info.CreateBasic(0xF00C, clNone, efsNormal, rNormal);
    EXPECT_EQ(info.CharsString(), String(1, u'\uF00C'));
    // The code 0xF00C is still set at this point, so the result shows that a non-empty string
    // takes precedence over the code.
    info.FTessString = u"abc";
    EXPECT_EQ(info.CharsString(), u"abc");

    TypeFullFrameSuperpositionInfoChar ff;
    // A non-zero code is planted first, otherwise the check after Empty would prove nothing.
    ff.FFFCodeChar = 7;
    ff.Empty();
    EXPECT_EQ(ff.FFFCodeChar, 0);
    EXPECT_EQ(ff.Ratio, rNormal);
    EXPECT_TRUE(ff.Detoure);
    EXPECT_FALSE(ff.FFInitialized());
    ff.CreateFFBasic(C_icon_lock, rMoyen, fcOrange);
    EXPECT_EQ(ff.FullFrameCharsString(), String(1, u'\uF023'));
    EXPECT_EQ(ff.Ratio, rMoyen);
    EXPECT_EQ(ff.TessFontColor, fcOrange);
    EXPECT_TRUE(ff.Detoure);
    EXPECT_TRUE(ff.FFInitialized());
    ff.FFFTessString = u"xy";
    // The same precedence as in TypeInfoChar: the string hides the code of the lock, which is
    // still set.
    EXPECT_EQ(ff.FullFrameCharsString(), u"xy");
}

// Each row is applied to a red lock aligned to the top. A colour of fcNone means keep the current
// one: with the same sign and alignment it changes nothing and returns false, while with
// taAlignBottom it returns true and the colour stays red.
TEST(CombinaisonsGlyphes, MiseAJourDuSigne) {
    const struct {
        TypeTessFontSuperposition Genre;
        TypeTessFontColor Couleur;
        TVerticalAlignment Alignement;
        bool Change;
        TypeTessFontColor CouleurApres;
    } cas[] = {
        {fsLock, fcNone, taAlignTop, false, fcRed},   {fsLock, fcRed, taAlignTop, false, fcRed},
        {fsLock, fcGreen, taAlignTop, true, fcGreen}, {fsLock, fcNone, taAlignBottom, true, fcRed},
        {fsUnlock, fcNone, taAlignTop, true, fcRed},
    };
    for (const auto& c : cas) {
        TypeInfoChar info;
        // The starting point is rebuilt for each row, so no row depends on the one before.
        info.CreateFull(C_icon_home, fsLock, taAlignTop, fcRed, efsNormal);
        EXPECT_EQ(info.UpdateSuperposition(c.Genre, c.Couleur, c.Alignement), c.Change);
        EXPECT_EQ(info.InfoSuperposition.Superposition, c.Change ? c.Genre : fsLock);
        EXPECT_EQ(info.InfoSuperposition.SuperposVAlign, c.Change ? c.Alignement : taAlignTop);
        EXPECT_EQ(info.InfoSuperposition.SuperposClr, c.CouleurApres);

        TypeInfoChar texte;
        texte.CreateFullSupText(C_icon_home, u"1", taAlignTop, fcRed, efsNormal);
        // The sign column is reused for the text: fsLock stands for the unchanged "1", any other
        // kind for a new "2". This lets one Change column serve both update methods.
        const String nouveau = c.Genre == fsLock ? u"1" : u"2";
        EXPECT_EQ(texte.UpdateSuperpositionText(nouveau, c.Couleur, c.Alignement), c.Change);
        EXPECT_EQ(texte.InfoSuperposition.SuperposText, c.Change ? nouveau : String(u"1"));
        EXPECT_EQ(texte.InfoSuperposition.SuperposClr, c.CouleurApres);
    }
}

// Equality covers the code, the string, the font colour, the state and the overlay. Two
// descriptions that compare equal may still differ in background, ratio, outline, white disc,
// full-frame overlays or hint, so == cannot be used to detect a change in those.
TEST(CombinaisonsGlyphes, EgaliteSurLesChampsDuDessin) {
    TypeInfoChar a;
    a.CreateFull(C_icon_home, fsLock, taAlignTop, fcRed, efsNormal);
    const TypeInfoChar b = a;
    // Fields left out of the comparison.
    const std::function<void(TypeInfoChar&)> ignores[] = {
        [](TypeInfoChar& x) { x.BkgColor = 0x00FF00; },
        [](TypeInfoChar& x) { x.FRatio = rPetit; },
        [](TypeInfoChar& x) {
            x.DetourageForce = true;
            x.DetourageColor = 0xFF;
        },
        [](TypeInfoChar& x) { x.AvecRondBlancDessous = true; },
        [](TypeInfoChar& x) { x.FullFrameSuperpositionInfo.resize(1); },
        [](TypeInfoChar& x) { x.HintTessFont = u"aide"; },
    };
    for (const auto& changer : ignores) {
        // Each change is made on a fresh copy, so a failure points to one field and not to a mix
        // of them.
        TypeInfoChar c = b;
        changer(c);
        EXPECT_TRUE(c == a);
        EXPECT_FALSE(c != a);
    }
    const std::function<void(TypeInfoChar&)> comptes[] = {
        [](TypeInfoChar& x) { x.FCodeChar = C_icon_lock; },
        [](TypeInfoChar& x) { x.InfoSuperposition.Superposition = fsUnlock; },
        [](TypeInfoChar& x) { x.InfoSuperposition.SuperposVAlign = taAlignBottom; },
        [](TypeInfoChar& x) { x.InfoSuperposition.SuperposText = u"1"; },
        [](TypeInfoChar& x) { x.InfoSuperposition.SuperposClr = fcBlue; },
        [](TypeInfoChar& x) { x.InfoSuperposition.SuperposHorsCadre = hcACote; },
        [](TypeInfoChar& x) { x.FTessString = u"z"; },
        [](TypeInfoChar& x) { x.FontColor = 0x10; },
        [](TypeInfoChar& x) { x.PictoState = efsDown; },
    };
    // The loop runs by index because the functions have no printable name: the number in the
    // message tells which field was missed.
    for (size_t i = 0; i < std::size(comptes); ++i) {
        TypeInfoChar c = b;
        comptes[i](c);
        EXPECT_FALSE(c == a) << i;
        // Both operators are checked, so that one cannot drift away from the other when a field is
        // added.
        EXPECT_TRUE(c != a) << i;
    }
}
