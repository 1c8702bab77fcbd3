/*
 * Builds Windows named-pipe names from an application's identity and version. Two processes meet
 * on a pipe only if both supply the same values, so a change to the format or to the order of the
 * parts must reach both ends.
 */
#include "communication/NomsTubesNommes.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/Type_PaysDistribution.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Format.h"

String NomTubeNomme(const String& ANom1, const String& ANom2, const String& ANom3,
                    const TypeVersion& AVersion) {
    const TypeVersion v = TypeVersion::Create(AVersion, 3, true);
    return Format(u"\\\\.\\pipe\\KorvaTessaline\\%s\\%s\\%s\\%d.%d.%d",
                  {ANom1, ANom2, ANom3, static_cast<int64_t>(v.GetNumeroOuZero(0)),
                   static_cast<int64_t>(v.GetNumeroOuZero(1)),
                   static_cast<int64_t>(v.GetNumeroOuZero(2))});
}

String NomTubeNommeApplication(IInformationApplication* AInformationApplication) {
    // Used as an index below; a value past the end of the table gives an empty code.
    const TypePaysDistribution pays = AInformationApplication->GetPays();
    // The code of the country the application is distributed in, whichever it is.
    const String code =
        pays < CodesPaysDistribution.size() ? String(CodesPaysDistribution[pays]) : String();
    return NomTubeNomme(AInformationApplication->GetNomModule(),
                        AInformationApplication->GetIdentifiantGenre(), code,
                        AInformationApplication->GetVersion());
}

String NomTubeNommeSuffixe(const String& ABase, const String& ASuffixe) {
    return Format(u"%s\\%s", {ABase, ASuffixe});
}
