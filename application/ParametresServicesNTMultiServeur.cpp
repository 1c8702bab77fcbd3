#include "application/ParametresServicesNTMultiServeur.h"

#include "foundation/values/Mathematique.h"
#include "platform/rtl/Format.h"

String TParametresServicesNTMultiServeurInfosXFCG::NomService() const {
    return Format(u"%s_%s_%.8X",
                  {IdentifiantGenre, TypeVersion::Create(Version, 2, true).EnChaine(),
                   TMethodesMathematique::Crc32_Old(NomServeur)});
}
