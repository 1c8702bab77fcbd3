/*
 * Packs bytes into one zlib stream, and unpacks one under a cap on its size. Both directions drive
 * a z_stream in a loop and use its total_out as the write position in a vector, which grows when
 * it is full and is cut to the real length at the end. The guard set up right after a successful
 * init ends the stream on every way out, exceptions included. A failed init throws std::bad_alloc,
 * while bad input to the unpacking gives false.
 */
#include "platform/rtl/CompressionZlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace plateforme {

namespace {
constexpr size_t kMorceau = 64 * 1024;
// zlib counts avail_in and avail_out in uInt, so no single call may be given more than this.
constexpr size_t kMaxEntreeZlib = std::numeric_limits<uInt>::max();
} // namespace

TBytes CompresserZlib(const uint8_t* ADonnees, size_t ATaille) {
    TBytes resultat;
    AjouterCompresseZlib(ADonnees, ATaille, resultat);
    return resultat;
}

void AjouterCompresseZlib(const uint8_t* ADonnees, size_t ATaille, TBytes& ASortie) {
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::bad_alloc();
    std::unique_ptr<z_stream, int (*)(z_stream*)> garde(&z, deflateEnd);
    const size_t debut = ASortie.size();
    // 16 more: a cipher's padding then fits without moving the stream.
    ASortie.resize(debut + deflateBound(&z, static_cast<uLong>(std::min(ATaille, kMaxEntreeZlib))) +
                   16);
    size_t restant = ATaille;
    z.next_in = const_cast<Bytef*>(ADonnees);
    int r = Z_OK;
    do {
        const size_t part = std::min(restant, kMaxEntreeZlib);
        z.avail_in = static_cast<uInt>(part);
        restant -= part;
        // Z_FINISH goes with the last piece only. An empty input still makes one pass, which
        // writes a complete stream with no content.
        const int vidage = restant == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            // deflateBound was asked about one piece at most, so a longer input may need more
            // room. Growing can move the data, hence next_out is worked out again on each pass.
            if (debut + z.total_out == ASortie.size()) ASortie.resize(ASortie.size() * 2);
            z.next_out = ASortie.data() + debut + z.total_out;
            z.avail_out =
                static_cast<uInt>(std::min(ASortie.size() - debut - z.total_out, kMaxEntreeZlib));
            r = deflate(&z, vidage);
        } while (z.avail_out == 0 || (vidage == Z_FINISH && r != Z_STREAM_END));
    } while (restant > 0);
    ASortie.resize(debut + z.total_out);
}

bool EssayerDecompresserZlib(const uint8_t* ADonnees, size_t ATaille, size_t ATailleMax,
                             TBytes& AResultat) {
    AResultat.clear();
    if (ATaille > kMaxEntreeZlib) return false;
    // Keeps ATailleMax + 1 from wrapping to 0 when the caller passes the largest size_t.
    ATailleMax = std::min(ATailleMax, std::numeric_limits<size_t>::max() - 1);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::bad_alloc();
    std::unique_ptr<z_stream, int (*)(z_stream*)> garde(&z, inflateEnd);
    z.next_in = const_cast<Bytef*>(ADonnees);
    z.avail_in = static_cast<uInt>(ATaille);
    // The buffer grows with what is actually inflated, never beyond the cap plus one byte
    // (that byte shows that the cap is passed).
    TBytes sortie(std::min(ATailleMax + 1, std::max<size_t>(kMorceau, ATaille * 4)));
    for (;;) {
        // With a cap of 100000 and 1000 bytes of input, the buffer starts at 65536 and then grows
        // to 100001, not 131072.
        if (z.total_out == sortie.size()) {
            if (sortie.size() > ATailleMax) return false;
            sortie.resize(std::min(ATailleMax + 1, sortie.size() * 2));
        }
        z.next_out = sortie.data() + z.total_out;
        z.avail_out = static_cast<uInt>(std::min(sortie.size() - z.total_out, kMaxEntreeZlib));
        const int r = inflate(&z, Z_NO_FLUSH);
        if (z.total_out > ATailleMax) return false;
        if (r == Z_STREAM_END) break;
        // Z_BUF_ERROR with a full output only asks for more room, which the next pass gives.
        if (r != Z_OK && !(r == Z_BUF_ERROR && z.avail_out == 0)) return false;
        if (z.avail_in == 0 && z.avail_out != 0) return false; // truncated
    }
    if (z.avail_in != 0) return false; // bytes after the stream
    sortie.resize(z.total_out);
    AResultat = std::move(sortie);
    return true;
}

} // namespace plateforme
