#include "platform/rtl/Base64.h"

namespace plateforme {

namespace {
constexpr char16_t kAlphabet[] =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Valeur(Char c) {
    if (c >= u'A' && c <= u'Z') return c - u'A';
    if (c >= u'a' && c <= u'z') return c - u'a' + 26;
    if (c >= u'0' && c <= u'9') return c - u'0' + 52;
    if (c == u'+') return 62;
    if (c == u'/') return 63;
    return -1;
}
} // namespace

String EncoderBase64(const uint8_t* o, size_t n, bool ASautsDeLigne) {
    String r;
    r.reserve((n + 2) / 3 * 4 + (ASautsDeLigne ? n / 57 * 2 : 0));
    size_t ligne = 0;
    auto ajouter = [&](Char c) {
        if (ASautsDeLigne && ligne == 76) {
            r += u"\r\n";
            ligne = 0;
        }
        r.push_back(c);
        ++ligne;
    };
    size_t i = 0;
    for (; i + 2 < n; i += 3) {
        const uint32_t v = (o[i] << 16) | (o[i + 1] << 8) | o[i + 2];
        ajouter(kAlphabet[v >> 18]);
        ajouter(kAlphabet[(v >> 12) & 63]);
        ajouter(kAlphabet[(v >> 6) & 63]);
        ajouter(kAlphabet[v & 63]);
    }
    if (i < n) {
        const uint32_t v = (o[i] << 16) | (i + 1 < n ? o[i + 1] << 8 : 0);
        ajouter(kAlphabet[v >> 18]);
        ajouter(kAlphabet[(v >> 12) & 63]);
        ajouter(i + 1 < n ? kAlphabet[(v >> 6) & 63] : u'=');
        ajouter(u'=');
    }
    return r;
}

bool DecoderBase64(std::u16string_view t, std::vector<uint8_t>& octets) {
    octets.clear();
    octets.reserve(t.size() / 4 * 3);
    uint32_t accumulateur = 0;
    int bits = 0;
    size_t significatifs = 0, remplissage = 0;
    for (Char c : t) {
        if (c == u'\r' || c == u'\n' || c == u' ' || c == u'\t') continue;
        if (c == u'=') {
            ++remplissage;
            continue;
        }
        const int v = Valeur(c);
        if (v < 0 || remplissage > 0) {
            octets.clear();
            return false;
        }
        ++significatifs;
        accumulateur = (accumulateur << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            octets.push_back(static_cast<uint8_t>(accumulateur >> bits));
        }
    }
    // Whole groups of four, the last one padded exactly, and the leftover bits of a
    // padded group all zero: anything else was not written by an encoder.
    const bool valide = (significatifs + remplissage) % 4 == 0 && remplissage <= 2 &&
                        (remplissage == 0 || significatifs % 4 == 4 - remplissage) &&
                        (accumulateur & ((1u << bits) - 1)) == 0;
    if (!valide) octets.clear();
    return valide;
}

} // namespace plateforme
