/*
 * Checks the table that pairs glyph names with character codes: its size, its uniqueness, the code
 * ranges it covers, its agreement with the C_icon_ constants, and its use by the image traces. In
 * each line the name is the string and the code is an integer stored in the object slot. Most
 * checks read a fresh copy of the table, while the last test also reads the list that the trace
 * class already holds.
 */
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ListeChaines.h"
#include "serialization/tracing/TracePngEcran.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// CreerTableGlyphes hands over a new list that the caller must free; the smart pointer does so at
// the end of each test.
std::unique_ptr<TStringList> Table() {
    return std::unique_ptr<TStringList>(KtTessFontCodes::CreerTableGlyphes());
}

} // namespace

TEST(TableGlyphes, LignesUniquesEtBlocsDeCodes) {
    const auto table = Table();
    ASSERT_EQ(table->Count(), 565);
    std::set<int32_t> codes;
    std::set<String> noms;
    int bloc_e = 0;
    for (int i = 0; i < table->Count(); ++i) {
        const String nom = table->Strings(i);
        // The slot holds a number and not an object, so it must be converted and never
        // dereferenced.
        const int32_t code = ObjetVersEntier(table->Objects(i));
        EXPECT_TRUE(nom.starts_with(u"C_icon_")) << plateforme::EnUtf8(nom);
        // insert reports false in second when the value is already there, which catches a
        // duplicate code.
        EXPECT_TRUE(codes.insert(code).second) << code;
        EXPECT_TRUE(noms.insert(nom).second) << plateforme::EnUtf8(nom);
        if (code >= 0xE900 && code <= 0xEA52)
            ++bloc_e;
        else
            EXPECT_TRUE(code >= 0xF000 && code <= 0xF2D4) << code;
    }
    // The first block has no gap.
    EXPECT_EQ(bloc_e, 0xEA52 - 0xE900 + 1);
}

TEST(TableGlyphes, NomDuCode) {
    const auto table = Table();
    const struct {
        TypeCodeChar Code;
        const char16_t* Nom;
    } cas[] = {
        {0xF188, u"C_icon_bug"},
        {0xE900, u"C_icon_observation_attention_parents"},
        {0xEA52, u"C_icon_chaise_ergo"},
        {0xE975, u"C_icon_ormel_permanence"},
        {0xE9B6, u"C_icon_radio_on"},
        {0xF0FE, u"C_icon_f0fe"},
        {0xF2D4, u"C_icon_uniF2D4"},
        {0xF012, u""}, // a gap of the second block
        {0xEA53, u""},
        {0, u""},
    };
    // A code without a line gives an empty name: a gap, the code just past the first block, or
    // zero.
    for (const auto& c : cas)
        EXPECT_EQ(KtTessFontCodes::NomDuCode(*table, c.Code), c.Nom) << int(c.Code);
}

TEST(TableGlyphes, ConstantesEtLignesConcordent) {
    const auto table = Table();
    const struct {
        TypeCodeChar Constante;
        TypeCodeChar Attendu;
        const char16_t* Nom;
    } cas[] = {
        {C_icon_fermeture_widget, 0xE98A, u"C_icon_fermeture_widget"},
        {C_icon_ok, 0xF00C, u"C_icon_ok"},
        {C_icon_editeur, 0xE919, u"C_icon_editeur"},
        {C_icon_tel_fax, 0xE936, u"C_icon_tel_fax"},
        {C_icon_papillon_notif, 0xE971, u"C_icon_papillon_notif"},
        {C_icon_info_sign, 0xF05A, u"C_icon_info_sign"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(c.Constante, c.Attendu) << plateforme::EnUtf8(c.Nom);
        EXPECT_EQ(KtTessFontCodes::NomDuCode(*table, c.Constante), c.Nom);
    }
}

// The toolkit's module initialisation hands the whole table to the image traces below it.
TEST(TableGlyphes, LesTracesDImagesNommentLesGlyphesDeLaTableEntiere) {
    const TStringList* noms = TDebuggerListeImage::NomsIcones();
    // Nothing in this test fills the list, so a null here means that the initialisation did not
    // run.
    ASSERT_NE(nullptr, noms);
    const auto table = Table();
    EXPECT_EQ(table->Count(), noms->Count());
    struct Cas {
        Char Code;
        const Char* Libelle;
    };
    const Cas cas[] = {
        {Char(C_icon_ormel_permanence), u"#E975 C_icon_ormel_permanence"},
        {Char(C_icon_observation_attention_parents), u"#E900 C_icon_observation_attention_parents"},
        {Char(C_icon_home), u"#F015 C_icon_home"},
        {u'A', u"#0041"},
    };
    // A label is # and four hexadecimal digits, then a space and the name if the table has one.
    // The letter A is 0x41 and has no line, so its label stops at #0041.
    for (const Cas& c : cas)
        EXPECT_EQ(String(c.Libelle), TDebuggerListeImage::LibelleCaractere(c.Code));
    for (int i = 0; i < table->Count(); ++i) {
        // The cast to a 16-bit Char loses nothing, since the highest code in the table is 0xF2D4.
        const auto code = static_cast<Char>(ObjetVersEntier(table->Objects(i)));
        // The leading space makes the whole name match, not just the tail of a longer one.
        EXPECT_TRUE(TDebuggerListeImage::LibelleCaractere(code).ends_with(u" " + table->Strings(i)))
            << i;
    }
}
