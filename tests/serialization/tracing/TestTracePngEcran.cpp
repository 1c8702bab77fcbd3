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

// The glyph names come from a builder registered by a layer above; this binary has none.
TStringList* NomsEssai() {
    auto* noms = new TStringList;
    noms->AddObject(u"C_icon_essai", EntierVersObjet(0xE975));
    noms->AddObject(u"C_icon_autre", EntierVersObjet(0xF015));
    return noms;
}

TEST_F(TraceImages, NomsDesGlyphesDeLaPoliceIcones) {
    struct Cas {
        Char Code;
        const Char* SansNoms;
        const Char* AvecNoms;
    };
    const Cas cas[] = {
        {Char(0xE975), u"#E975", u"#E975 C_icon_essai"},
        {Char(0xF015), u"#F015", u"#F015 C_icon_autre"},
        {Char(0xE976), u"#E976", u"#E976"},
        {u'A', u"#0041", u"#0041"},
    };
    TracePngEcran::EnregistrerNomsIcones(nullptr);
    EXPECT_EQ(nullptr, TDebuggerListeImage::NomsIcones());
    for (const Cas& c : cas)
        EXPECT_EQ(String(c.SansNoms), TDebuggerListeImage::LibelleCaractere(c.Code));

    TracePngEcran::EnregistrerNomsIcones(&NomsEssai);
    ASSERT_NE(nullptr, TDebuggerListeImage::NomsIcones());
    EXPECT_EQ(2, TDebuggerListeImage::NomsIcones()->Count());
    for (const Cas& c : cas)
        EXPECT_EQ(String(c.AvecNoms), TDebuggerListeImage::LibelleCaractere(c.Code));

    // Dropped at finalisation, taken again at the next initialisation.
    TracePngEcran::Finaliser();
    EXPECT_EQ(nullptr, TDebuggerListeImage::NomsIcones());
    TracePngEcran::Initialiser();
    ASSERT_NE(nullptr, TDebuggerListeImage::NomsIcones());
    EXPECT_EQ(String(u"#E975 C_icon_essai"), TDebuggerListeImage::LibelleCaractere(Char(0xE975)));

    TracePngEcran::EnregistrerNomsIcones(nullptr);
    EXPECT_EQ(String(u"#E975"), TDebuggerListeImage::LibelleCaractere(Char(0xE975)));
}
