/*
 * Defines two authentication failures that cross from server to console, and fixes their message
 * both at construction and after deserialisation. One falls back to a default text when the
 * message is empty; the other imposes its text every time.
 */
#include "sessions/identities/ExceptionsServiceASAuthentification.h"

KT_CHAINE_RESSOURCE(RS_ErreurAuthentification, u"Identifiant ou mot de passe incorrect");
KT_CHAINE_RESSOURCE(RS_DroitsUtilisateurInsuffisants, u"Vos droits sont insuffisants.");

KT_DEFINIR_EXCEPTION_SERIALISABLE(ESAEchecAuthentification, EExceptionSerialisable)
KT_DEFINIR_EXCEPTION_SERIALISABLE(ESANonAutorise, EExceptionSerialisable)

ESAEchecAuthentification::ESAEchecAuthentification(String AMessage)
    : EExceptionSerialisable(AMessage.empty() ? RS_ErreurAuthentification.Texte() : AMessage) {}

void ESAEchecAuthentification::Deserialiser(IFormatter* AFormateur,
                                            TypeClasseFormatSerialisation AFormat) {
    // The inherited call reads the message, so the fallback can be applied only after it.
    inherited::Deserialiser(AFormateur, AFormat);
    if (Message.empty()) Message = RS_ErreurAuthentification.Texte();
}

// The parameter is unnamed because its value is deliberately ignored.
ESANonAutorise::ESANonAutorise(String)
    : EExceptionSerialisable(RS_DroitsUtilisateurInsuffisants.Texte()) {}

void ESANonAutorise::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    // Replaces whatever text the stream carried, so the reader shows its own wording.
    Message = RS_DroitsUtilisateurInsuffisants.Texte();
}

// Must run before such an exception is received, so that its class can be found.
void ExceptionsServiceASAuthentification::Initialiser() {
    EExceptionSerialisable::DeclarerMetaInfoClasse(ESAEchecAuthentification::ClassInfo());
    EExceptionSerialisable::DeclarerMetaInfoClasse(ESANonAutorise::ClassInfo());
}
