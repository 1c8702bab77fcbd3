/*
 * Converts between UTF-16 strings and bytes through one abstract encoding with three private
 * implementations: UTF-8, UTF-16 and single-byte. A constructor flag picks the byte order of the
 * second and chooses ASCII or Windows-1252 for the third. Callers reach them through the static
 * accessors, which return shared constant instances, or through DetecterPreambule, which picks one
 * from the leading bytes. Decoding UTF-16 does not strip a byte-order mark, so the caller skips
 * the reported length first.
 */
#include "platform/rtl/CodageTexte.h"

KT_DEFINIR_CLASSE(TEncoding, TObject)

namespace {

class TEncodageUtf8 : public TEncoding {
public:
    std::vector<uint8_t> GetBytes(std::u16string_view t) const override {
        const std::string s = plateforme::EnUtf8(t);
        return std::vector<uint8_t>(s.begin(), s.end());
    }
    String GetString(const uint8_t* o, size_t n) const override {
        return plateforme::DeUtf8(std::string_view(reinterpret_cast<const char*>(o), n));
    }
    std::vector<uint8_t> GetPreamble() const override { return {0xEF, 0xBB, 0xBF}; }
    String EncodingName() const override { return u"UTF-8"; }
    uint32_t CodePage() const override { return 65001; }
};

class TEncodageUtf16 : public TEncoding {
public:
    explicit TEncodageUtf16(bool AGrandBoutiste) : grandBoutiste_(AGrandBoutiste) {}
    // Splits each unit without looking at surrogates, so even a lone one survives a round trip.
    // U+20AC gives AC 20 in little-endian, 20 AC in big-endian.
    std::vector<uint8_t> GetBytes(std::u16string_view t) const override {
        std::vector<uint8_t> r;
        r.reserve(t.size() * 2);
        for (Char c : t) {
            const uint8_t bas = static_cast<uint8_t>(c & 0xFF), haut = static_cast<uint8_t>(c >> 8);
            r.push_back(grandBoutiste_ ? haut : bas);
            r.push_back(grandBoutiste_ ? bas : haut);
        }
        return r;
    }
    String GetString(const uint8_t* o, size_t n) const override {
        String r;
        // The extra unit leaves room for the U+FFFD that stands for an odd last byte.
        r.reserve(n / 2 + 1);
        // Testing i + 1 keeps the second read inside the buffer: 5 bytes give two units here, then
        // one U+FFFD below.
        for (size_t i = 0; i + 1 < n; i += 2)
            r.push_back(grandBoutiste_ ? static_cast<Char>((o[i] << 8) | o[i + 1])
                                       : static_cast<Char>(o[i] | (o[i + 1] << 8)));
        if (n % 2 != 0) r.push_back(u'\uFFFD');
        return r;
    }
    std::vector<uint8_t> GetPreamble() const override {
        return grandBoutiste_ ? std::vector<uint8_t>{0xFE, 0xFF} : std::vector<uint8_t>{0xFF, 0xFE};
    }
    String EncodingName() const override {
        return grandBoutiste_ ? u"Unicode (Big-Endian)" : u"Unicode";
    }
    uint32_t CodePage() const override { return grandBoutiste_ ? 1201 : 1200; }

private:
    bool grandBoutiste_;
};

// Windows-1252: the 0x80-0x9F range differs from Latin-1.
constexpr char16_t kCp1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                  0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

class TEncodageMonoOctet : public TEncoding {
public:
    explicit TEncodageMonoOctet(bool AAscii) : ascii_(AAscii) {}
    // Gives one byte per character, so the result can be shorter than the text in units.
    std::vector<uint8_t> GetBytes(std::u16string_view t) const override {
        std::vector<uint8_t> r;
        r.reserve(t.size());
        for (size_t i = 0; i < t.size(); ++i) {
            const Char c = t[i];
            // A surrogate pair is one character: one replacement byte.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 &&
                t[i + 1] <= 0xDFFF)
                ++i;
            // For a pair, c is still the high half, which Octet turns into '?'; a lone surrogate
            // ends the same way.
            r.push_back(Octet(c));
        }
        return r;
    }
    String GetString(const uint8_t* o, size_t n) const override {
        String r;
        r.reserve(n);
        // In Windows-1252 only 0x80 to 0x9F need the table: 0x80 gives U+20AC, while 0xE9 is
        // already U+00E9.
        for (size_t i = 0; i < n; ++i) {
            const uint8_t b = o[i];
            if (b < 0x80)
                r.push_back(b);
            else if (ascii_)
                r.push_back(u'?');
            else if (b < 0xA0)
                r.push_back(kCp1252[b - 0x80]);
            else
                r.push_back(b);
        }
        return r;
    }
    String EncodingName() const override { return ascii_ ? u"US-ASCII" : u"Windows-1252"; }
    uint32_t CodePage() const override { return ascii_ ? 20127 : 1252; }

private:
    // Reverse of the decoding above. U+00E9 passes straight through as 0xE9; U+0178 is found at
    // index 31 and gives 0x9F. A character with no byte becomes '?', U+0080 to U+009F included.
    uint8_t Octet(Char c) const {
        if (c < 0x80) return static_cast<uint8_t>(c);
        if (ascii_) return '?';
        if (c >= 0xA0 && c <= 0xFF) return static_cast<uint8_t>(c);
        // U+FFFD fills the table's unassigned slots; without the exclusion, a U+FFFD in the text
        // would match index 1 and be written as 0x81.
        for (int i = 0; i < 32; ++i)
            if (kCp1252[i] == c && c != 0xFFFD) return static_cast<uint8_t>(0x80 + i);
        return '?';
    }
    bool ascii_;
};

} // namespace

// The instance is built on the first call, which C++ makes thread-safe, and later calls return the
// same pointer; the caller must not delete it.
const TEncoding* TEncoding::UTF8() {
    static const TEncodageUtf8 instance;
    return &instance;
}
const TEncoding* TEncoding::Unicode() {
    static const TEncodageUtf16 instance(false);
    return &instance;
}
const TEncoding* TEncoding::BigEndianUnicode() {
    static const TEncodageUtf16 instance(true);
    return &instance;
}
const TEncoding* TEncoding::ASCII() {
    static const TEncodageMonoOctet instance(true);
    return &instance;
}
const TEncoding* TEncoding::ANSI() {
    static const TEncodageMonoOctet instance(false);
    return &instance;
}

// Each size test comes before the reads it guards, so an empty or short buffer is never read past
// its end. Without a mark the result is null and longueur 0, leaving the choice of a fallback
// encoding to the caller.
const TEncoding* TEncoding::DetecterPreambule(const uint8_t* o, size_t n, size_t& longueur) {
    longueur = 0;
    if (n >= 3 && o[0] == 0xEF && o[1] == 0xBB && o[2] == 0xBF) {
        longueur = 3;
        return UTF8();
    }
    if (n >= 2 && o[0] == 0xFF && o[1] == 0xFE) {
        longueur = 2;
        return Unicode();
    }
    if (n >= 2 && o[0] == 0xFE && o[1] == 0xFF) {
        longueur = 2;
        return BigEndianUnicode();
    }
    return nullptr;
}
