#pragma once
// The serialisable exceptions of a server's authentication service: a server raises them
// during a log-in and the console rebuilds them with their class, so that it tells a wrong
// password (an attempt that counts) from a user who may not log in.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "serialization/formats/ExceptionSerialisable.h"

extern const TChaineRessource RS_ErreurAuthentification; // "Identifiant ou mot de passe incorrect"
extern const TChaineRessource RS_DroitsUtilisateurInsuffisants; // "Vos droits sont insuffisants."

// Wrong credentials; an empty message, given or read, gives RS_ErreurAuthentification.
class ESAEchecAuthentification : public EExceptionSerialisable {
    KT_EXCEPTION(ESAEchecAuthentification, EExceptionSerialisable)
public:
    // The virtual constructor (the default one leaves the message empty: use this one).
    explicit ESAEchecAuthentification(String AMessage);

    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
};

// The user may not log in; the message, given or read, is always
// RS_DroitsUtilisateurInsuffisants.
class ESANonAutorise : public EExceptionSerialisable {
    KT_EXCEPTION(ESANonAutorise, EExceptionSerialisable)
public:
    explicit ESANonAutorise(String AMessage);

    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
};

namespace ExceptionsServiceASAuthentification {
// Start-up: declares both exceptions' meta-information, so that a console rebuilds them.
void Initialiser();
} // namespace ExceptionsServiceASAuthentification
