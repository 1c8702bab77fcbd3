#include "foundation/declarations/ServiceASPublicationDataServeurHttp.h"

String TypeInfosPublicationDataServeurHttp::GetUrlPublique() const {
    return UrlPubliqueSaisie.empty() ? UrlPubliqueCalculee : UrlPubliqueSaisie;
}
