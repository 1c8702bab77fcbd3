#include "foundation/text/Encodage.h"
#include "platform/rtl/CodageTexte.h"

#include <gtest/gtest.h>

#include <vector>

using plateforme::EnUtf8;

namespace {

// An encoding of the caller's own, which LibererEncodage must free (the sanitizer tells).
class TEncodageEssai : public TEncoding {
public:
    std::vector<uint8_t> GetBytes(std::u16string_view t) const override {
        return TEncoding::UTF8()->GetBytes(t);
    }
    String GetString(const uint8_t* o, size_t n) const override {
        return TEncoding::UTF8()->GetString(o, n);
    }
    String EncodingName() const override { return u"essai"; }
    uint32_t CodePage() const override { return 65001; }
};

} // namespace

TEST(Encodage, DetecterEncodage) {
    struct Cas {
        std::vector<Byte> Octets;
        const TEncoding* Attendu;
        Integer Longueur;
    };
    const Cas cas[] = {
        {{0xEF, 0xBB, 0xBF, 0x41}, TEncoding::UTF8(), 3},
        {{0xEF, 0xBB, 0xBF}, TEncoding::UTF8(), 3},
        {{0xFF, 0xFE, 0x41, 0x00}, TEncoding::Unicode(), 2},
        {{0xFE, 0xFF, 0x00, 0x41}, TEncoding::BigEndianUnicode(), 2},
        {{0xEF, 0xBB}, TEncoding::ANSI(), 0},
        {{0x41, 0xEF, 0xBB, 0xBF}, TEncoding::ANSI(), 0},
        {{}, TEncoding::ANSI(), 0},
    };
    for (const Cas& c : cas) {
        const TEncoding* e = TEncoding::ASCII();
        EXPECT_EQ(c.Longueur, Encodage::DetecterEncodage(c.Octets, e, TEncoding::ANSI()));
        EXPECT_EQ(c.Attendu, e) << c.Octets.size();
    }
}

TEST(Encodage, LibererEncodage) {
    const TEncoding* e = TEncoding::UTF8();
    Encodage::LibererEncodage(e);
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(TEncoding::UTF8()->CodePage(), 65001u); // still there
    e = Creer<TEncodageEssai>();
    EXPECT_FALSE(Encodage::EstEncodageStandard(e));
    Encodage::LibererEncodage(e);
    EXPECT_EQ(e, nullptr);
    Encodage::LibererEncodage(e); // nothing to free
}

TEST(Encodage, ConvertirSelonEncodage) {
    struct Cas {
        String Texte;
        const TEncoding* Encodage;
        String Attendu;
    };
    const Cas cas[] = {
        {u"déjà vu, ø Ł – “x”", TEncoding::ASCII(), u"deja vu, o L - \"x\""},
        {u"œ € 日", TEncoding::ASCII(), u"? ? ?"},
        {u"œ € ő 日", TEncoding::ANSI(), u"œ € o ?"}, // the code page carries œ and €
        {u"日本 😀 é", TEncoding::UTF8(), u"日本 😀 é"},
        {u"日本 😀 é", TEncoding::BigEndianUnicode(), u"日本 😀 é"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EnUtf8(c.Attendu), EnUtf8(Encodage::ConvertirSelonEncodage(c.Texte, c.Encodage)))
            << EnUtf8(c.Encodage->EncodingName());
}

TEST(Encodage, NomsDeFichiersAscii) {
    EXPECT_EQ(Encodage::NomFichierAscii(u"Relevé de notes: 1/2"), u"Releve_de_notes_12");
    EXPECT_EQ(Encodage::NomFichierAsciiSansEspaces(u"Relevé de notes: 1/2"), u"Releve de notes 12");
    EXPECT_EQ(Encodage::NomFichierAscii(u"Cœur d'Ætna?*,\"~/\\<>:|"), u"Coeur_d'AEtna");
    EXPECT_EQ(Encodage::NomFichierAscii(u"日本"), u""); // nothing fits: every "?" removed
}
