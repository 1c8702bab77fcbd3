#include "serialization/tracing/TracePngEcran.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "serialization/options/OptionsLibrairies.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TraceImages : public ::testing::Test {
protected:
    void SetUp() override {
        avant_ = OptionsLibrairiesCourantes.EspionStructureKorva;
        TDebuggerListeImage::Reset();
    }
    void TearDown() override {
        TDebuggerListeImage::Reset();
        OptionsLibrairiesCourantes.EspionStructureKorva = avant_;
    }

    static std::vector<String> Valeurs(TDebuggerListeImage::TDebugType AGenre) {
        std::vector<String> v;
        auto it = TDebuggerListeImage::Traces()->find(AGenre);
        if (it != TDebuggerListeImage::Traces()->end())
            for (const String& s : it->second)
                v.push_back(s);
        return v;
    }

private:
    bool avant_ = false;
};

} // namespace

TEST_F(TraceImages, RienQuandLEspionEstArrete) {
    OptionsLibrairiesCourantes.EspionStructureKorva = false;
    TDebuggerListeImage::TraceImgRessource(u"LOGO");
    TDebuggerListeImage::TraceTexteBrut(u"Bonjour");
    TDebuggerListeImage::TraceTessFontChar(u"\uE001");
    ASSERT_NE(nullptr, TDebuggerListeImage::Traces());
    EXPECT_TRUE(TDebuggerListeImage::Traces()->empty());
}

TEST_F(TraceImages, EnsemblesTriesSansDoublonsParGenre) {
    OptionsLibrairiesCourantes.EspionStructureKorva = true;
    for (const Char* nom : {u"ZOOM", u"ACCUEIL", u"ZOOM", u"MENU"})
        TDebuggerListeImage::TraceImgRessource(nom);
    TDebuggerListeImage::TraceTexteBrut(u"Élève");
    TDebuggerListeImage::TraceTessFontChar(u"\uE001\uE002");
    // Empty values and the lone NUL character are not traced.
    TDebuggerListeImage::TraceImgRessource(u"");
    TDebuggerListeImage::TraceTexteBrut(String(1, u'\0'));
    EXPECT_EQ((std::vector<String>{u"ACCUEIL", u"MENU", u"ZOOM"}),
              Valeurs(TDebuggerListeImage::dtPng));
    EXPECT_EQ((std::vector<String>{u"Élève"}), Valeurs(TDebuggerListeImage::dtTextBrut));
    EXPECT_EQ((std::vector<String>{u"\uE001\uE002"}), Valeurs(TDebuggerListeImage::dtTessChar));
    EXPECT_EQ(3u, TDebuggerListeImage::Traces()->size());

    TDebuggerListeImage::Reset();
    EXPECT_TRUE(TDebuggerListeImage::Traces()->empty());
    TDebuggerListeImage::TraceTexteBrut(String(u"a\0b", 3)); // a NUL inside is a text
    EXPECT_EQ(1u, TDebuggerListeImage::Traces()->size());
    EXPECT_EQ((std::vector<String>{String(u"a\0b", 3)}), Valeurs(TDebuggerListeImage::dtTextBrut));
}

TEST_F(TraceImages, NomsDesGlyphesDeLaPoliceIcones) {
    const TStringList* noms = TDebuggerListeImage::NomsIcones();
    ASSERT_NE(nullptr, noms);
    ASSERT_GT(noms->Count(), 0);
    for (int i = 0; i < noms->Count(); ++i)
        EXPECT_TRUE(noms->Strings(i).starts_with(u"C_icon_"));
    const auto code = static_cast<Char>(ObjetVersEntier(noms->Objects(0)));
    EXPECT_EQ(Format(u"#%.4x", {int32_t(code)}) + u" " + noms->Strings(0),
              TDebuggerListeImage::LibelleCaractere(code));
    EXPECT_EQ(String(u"#0041"), TDebuggerListeImage::LibelleCaractere(u'A'));
}
