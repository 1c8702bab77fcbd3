/*
 * Chooses the public address; any non-empty typed text wins, unchecked.
 */
#include "foundation/declarations/ServiceASAdminEcouteHttp.h"

String TypeParametresEcouteHttp::GetUrlPublique() const {
    return UrlPubliqueSaisie.empty() ? UrlPubliqueCalculee : UrlPubliqueSaisie;
}
