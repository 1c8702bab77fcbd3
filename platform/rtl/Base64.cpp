#include "platform/rtl/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <string>

namespace plateforme {

namespace {

constexpr size_t kLongueurLigne = 76;
// Whole groups per call, within the int sizes EVP takes.
constexpr size_t kGroupesParAppel = size_t(1) << 28;

std::string EncoderAscii(const uint8_t* AOctets, size_t ATaille) {
    std::string r((ATaille + 2) / 3 * 4 + 1, '\0'); // EVP ends with a NUL
    size_t ecrits = 0;
    for (size_t fait = 0; fait < ATaille; fait += 3 * kGroupesParAppel) {
        const size_t part = std::min(ATaille - fait, 3 * kGroupesParAppel);
        ecrits += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&r[ecrits]),
                                                      AOctets + fait, static_cast<int>(part)));
    }
    r.resize(ecrits);
    return r;
}

} // namespace

String EncoderBase64(const uint8_t* o, size_t n, bool ASautsDeLigne) {
    const std::string ascii = EncoderAscii(o, n);
    String r;
    r.reserve(ascii.size() + (ASautsDeLigne ? ascii.size() / kLongueurLigne * 2 : 0));
    for (size_t i = 0; i < ascii.size(); ++i) {
        if (ASautsDeLigne && i > 0 && i % kLongueurLigne == 0) r += u"\r\n";
        r.push_back(static_cast<Char>(ascii[i]));
    }
    return r;
}

bool DecoderBase64(std::u16string_view t, std::vector<uint8_t>& octets) {
    octets.clear();
    std::string ascii;
    ascii.reserve(t.size());
    for (Char c : t) {
        if (c == u'\r' || c == u'\n' || c == u' ' || c == u'\t') continue;
        if (c > 0x7F) return false;
        ascii.push_back(static_cast<char>(c));
    }
    const size_t dernier = ascii.find_last_not_of('=');
    const size_t remplissage = ascii.size() - (dernier == std::string::npos ? 0 : dernier + 1);
    if (ascii.size() % 4 != 0 || remplissage > 2) return false;
    octets.resize(ascii.size() / 4 * 3);
    for (size_t groupe = 0; groupe < ascii.size() / 4; groupe += kGroupesParAppel) {
        const size_t part = std::min(ascii.size() / 4 - groupe, kGroupesParAppel);
        if (EVP_DecodeBlock(octets.data() + 3 * groupe,
                            reinterpret_cast<const unsigned char*>(ascii.data() + 4 * groupe),
                            static_cast<int>(4 * part)) < 0) {
            octets.clear();
            return false;
        }
    }
    octets.resize(octets.size() - remplissage);
    // EVP reads "=" anywhere as zero bits and drops the bits left over: only the text an
    // encoder writes for these bytes is theirs.
    if (EncoderAscii(octets.data(), octets.size()) != ascii) {
        octets.clear();
        return false;
    }
    return true;
}

} // namespace plateforme
