#pragma once
// The check of a password against the constraints of a password policy: a minimum length,
// the kinds of characters it must hold, strings it must not contain, and the current password
// it must differ from.

#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/text/Codage.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Ensemble.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum TypeOptionGenerationMotDePasse : uint8_t {
    OGMDP_AvecAuMoinsUneLettre,
    OGMDP_AvecAuMoinsUnChiffre,
    OGMDP_AvecAuMoinsUnCaractereSpecial,
    OGMDP_AvecMelangeMinusculeMajuscule,
    OGMDP_AvecControleIdentifiantDifferent
};
KT_INFOS_ENUMERATION(TypeOptionGenerationMotDePasse, OGMDP_AvecAuMoinsUneLettre,
                     OGMDP_AvecAuMoinsUnChiffre, OGMDP_AvecAuMoinsUnCaractereSpecial,
                     OGMDP_AvecMelangeMinusculeMajuscule, OGMDP_AvecControleIdentifiantDifferent)
using TypeOptionsGenerationMotDePasse = Ensemble<TypeOptionGenerationMotDePasse>;

// A server's password policy as the password inputs take it.
struct TypeParametresSaisieMotsDePasse {
    int32_t TailleMin = 0;
    TypeOptionsGenerationMotDePasse CaracteresObligatoires;
};

// The kinds of characters (digit, letter, lower case, upper case, special: neither letter nor
// digit) are the password generator's, TypePwdChar.

namespace UtilitaireMotDePasse {
extern const TChaineRessource RS_MotDePasseTropLong_D;        // the longest, in characters
extern const TChaineRessource RS_MotDePasseCaractereInvalide; // a lone surrogate
// The longest password looked at, in characters: a longer one is refused before its
// characters are read, so that judging it costs nothing.
constexpr size_t TailleMaxMotDePasse = 256;
} // namespace UtilitaireMotDePasse

class TUtilitaireMotDePasse : public TClasseNonInstanciable {
public:
    // True when the password is acceptable. AErrTypesManquants: the kinds the options ask
    // for and the password lacks (the case mix asks for both tcMin and tcMaj). A minimum
    // length of 0 or less asks for none. A forbidden string (blanks at its ends ignored,
    // empty ones skipped) breaks the rule when the password contains it, case ignored.
    // No repetition rule is set: AErrRepetitions is always false. Lengths count characters
    // (code points), not UTF-16 units. A password that DefautSaisie refuses is not
    // acceptable; when it is too long, nothing else is looked at and the four indications
    // stay clear.
    static bool VerifContrainte(int32_t ATailleMinMotDePasse,
                                TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse,
                                const String& AMotDePasse,
                                const std::vector<String>& AChainesInterdites,
                                bool AInterdireMDPIdentique, bool AMotDePasseIdentique,
                                TypesPwdChar& AErrTypesManquants, bool& AErrTropCourt,
                                bool& AErrRepetitions, bool& AErrChaines);

    // The kinds of characters the text holds.
    static TypesPwdChar TypesPresents(const String& ATexte);

    // The characters (code points) of the text: a surrogate pair counts one, a lone half one.
    static size_t NombreCaracteres(std::u16string_view ATexte);

    // Why the password can't be taken whatever the policy, as the message to show, or empty:
    // longer than TailleMaxMotDePasse characters (told from its length alone when its units
    // are more than twice that), or holding half a surrogate pair, which could not be kept
    // (it would be stored as U+FFFD, another password than the one typed).
    static String DefautSaisie(std::u16string_view AMotDePasse);
    // True when the text holds half a surrogate pair.
    static bool ContientDemiPaire(std::u16string_view ATexte);
};
