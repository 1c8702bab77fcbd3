#include "application/Registre.h"

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/objects/DictionnaireExtensions.h"

namespace Registre {

Ref<IDossierSpecial> GetDossierSpecial(bool AAutoriserNil) {
    return TSingletonDictionnaireExtensions::Get<IDossierSpecial>(AAutoriserNil);
}

} // namespace Registre
