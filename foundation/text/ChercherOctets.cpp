/*
 * Finds a byte sequence in a memory block with a Horspool search, which can skip several bytes
 * after a mismatch.
 */
#include "foundation/text/ChercherOctets.h"

#include <algorithm>
#include <functional>

NativeInt ChercherOctets(const void* ACherche, NativeInt ATailleCherche, const void* ABloc,
                         NativeInt ATailleBloc) {
    // Tested before the sizes are compared, so an empty sequence is found even in an empty block.
    if (ATailleCherche <= 0) return 0;
    if (ATailleBloc < ATailleCherche) return -1;
    const auto* bloc = static_cast<const unsigned char*>(ABloc);
    const auto* cherche = static_cast<const unsigned char*>(ACherche);
    const auto* fin = bloc + ATailleBloc;
    const auto* p = std::search(
        bloc, fin, std::boyer_moore_horspool_searcher(cherche, cherche + ATailleCherche));
    return p == fin ? -1 : static_cast<NativeInt>(p - bloc);
}
