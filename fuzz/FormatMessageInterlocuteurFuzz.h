#pragma once
// The input of the interlocutor dispatcher's fuzz target, shared with its seed writer:
// a selector byte for the node that hands the message over, one for its source and one for
// its destination, the exchange and the flag word (32-bit little-endian), then the payload.
// GUIDs are chosen among those of the target's two interlocutors, which are new each run.

#include <cstddef>
#include <cstdint>

namespace fuzz {

enum TypeChoixNoeud : uint8_t { cnCanal = 0, cnAucun = 1, cnInterlocuteur = 2, cnNombreNoeuds };
enum TypeChoixGuid : uint8_t {
    cgDistant = 0,   // the interlocutor across the channel
    cgLocal = 1,     // the interlocutor that takes the message
    cgInconnu = 2,   // routed nowhere
    cgDiffusion = 3, // the announcements' destination
    cgNombreGuids
};

constexpr size_t KTailleEnTeteMessageFuzz = 3 + 4 + 4;

} // namespace fuzz
