/*
 * Carries a disconnection reason and a title along with the exception's message, written and read
 * back in the same order.
 */
#include "sessions/session/ExceptionDeconnexionClient.h"

KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionDeconnexionClient, EExceptionSerialisable)

EExceptionDeconnexionClient::EExceptionDeconnexionClient(
    TypeModeDeconnexionApplicatif AModeDeconnexion, const String& ATitre, const String& AMessage)
    : EExceptionSerialisable(AMessage), FModeDeconnexion(AModeDeconnexion), FTitre(ATitre) {}

void EExceptionDeconnexionClient::Serialiser(IFormatter* AFormateur,
                                             TypeClasseFormatSerialisation AFormat) {
    // The inherited part goes first; Deserialiser must mirror any change to this sequence.
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireByte(static_cast<uint8_t>(FModeDeconnexion));
    AFormateur->EcrireString(FTitre);
}

void EExceptionDeconnexionClient::Deserialiser(IFormatter* AFormateur,
                                               TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    // The enumeration's underlying type is uint8_t, so any byte read is kept as it is, without a
    // range check.
    FModeDeconnexion = static_cast<TypeModeDeconnexionApplicatif>(AFormateur->LireByte());
    FTitre = AFormateur->LireString();
}

void ExceptionDeconnexionClient::Initialiser() {
    EExceptionSerialisable::DeclarerMetaInfoClasse(EExceptionDeconnexionClient::ClassInfo());
}
