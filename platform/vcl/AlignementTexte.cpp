/*
 * Translates a horizontal text alignment into its DrawText flag, with DT_LEFT for any value not
 * listed.
 */
#include "platform/vcl/AlignementTexte.h"

#include "platform/vcl/TexteGdi.h"

namespace AlignementTexte {

uint32_t DrapeauDrawText(TAlignment AAlignement) {
    switch (AAlignement) {
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

} // namespace AlignementTexte
