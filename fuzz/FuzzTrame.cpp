// libFuzzer target: arbitrary bytes fed to the frame reader in chunks of random sizes, as
// reads would bring them. Input: one byte that seeds the chunk sizes, then the stream. Every
// outcome other than frames, a refusal or a need for more bytes is a fault, and so is a
// chunking that changes what is read: the reader must give the same frames and the same
// verdict as when it gets the whole stream at once.

#include "fuzz/FormatTrameFuzz.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

struct TLecture {
    std::vector<TBytes> Trames;
    TypeIssueExtractionTrame Fin = ietIncomplete;
    String Refus;
};

// AGraine 0: the whole stream in one chunk.
TLecture Lire(const TFormatTrame& AFormat, const uint8_t* AOctets, size_t ATaille,
              uint32_t AGraine) {
    TLecture lecture;
    TBytes recus, trame;
    uint32_t tailleLecture = KTailleLectureTrame;
    TRefusTrame refus;
    size_t position = 0;
    while (position < ATaille) {
        // A small generator of chunk sizes: 1 to 64 bytes, or a whole read now and then.
        size_t morceau = ATaille;
        if (AGraine != 0) {
            AGraine = AGraine * 1103515245u + 12345u;
            morceau = (AGraine >> 8) % 7 == 0 ? tailleLecture : 1 + (AGraine >> 16) % 64;
        }
        if (morceau > ATaille - position) morceau = ATaille - position;
        recus.insert(recus.end(), AOctets + position, AOctets + position + morceau);
        position += morceau;
        for (;;) {
            const size_t avant = recus.size();
            lecture.Fin = AFormat.Extraire(recus, tailleLecture, trame, refus);
            if (lecture.Fin != ietTrame) break;
            if (recus.size() + trame.size() + KTailleEnTeteTrame != avant) __builtin_trap();
            lecture.Trames.push_back(trame);
        }
        if (lecture.Fin == ietRefus) {
            lecture.Refus = refus.Message;
            if (refus.Message.empty()) __builtin_trap();
            return lecture;
        }
        // The next read is never sized beyond the largest frame allowed, nor beyond the bytes
        // held (rounded up to a read): memory follows what arrived, not what a header says.
        const uint64_t tenus =
            (recus.size() + KTailleLectureTrame - 1) / KTailleLectureTrame * KTailleLectureTrame;
        if (tailleLecture == 0 ||
            tailleLecture > static_cast<uint64_t>(AFormat.TailleMax) + 2 * KTailleLectureTrame ||
            tailleLecture > std::max<uint64_t>(KTailleLectureTrame, tenus))
            __builtin_trap();
    }
    return lecture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
    if (ATaille == 0) return 0;
    const TFormatTrame format = fuzz::FormatTrame();
    const uint32_t graine = AOctets[0];
    const TLecture parMorceaux = Lire(format, AOctets + 1, ATaille - 1, graine | 1);
    const TLecture dUnCoup = Lire(format, AOctets + 1, ATaille - 1, 0);
    if (parMorceaux.Fin != dUnCoup.Fin || parMorceaux.Refus != dUnCoup.Refus) __builtin_trap();
    // A refusal comes at the same header either way, after the same frames.
    if (parMorceaux.Trames != dUnCoup.Trames) __builtin_trap();

    // What the writer makes of each frame reads back to it.
    for (const TBytes& charge : dUnCoup.Trames) {
        TBytes trame = charge;
        format.Encapsuler(trame);
        uint32_t taille = 0;
        TBytes relue;
        TRefusTrame refus;
        if (format.Extraire(trame, taille, relue, refus) != ietTrame || relue != charge ||
            !trame.empty())
            __builtin_trap();
    }
    return 0;
}
