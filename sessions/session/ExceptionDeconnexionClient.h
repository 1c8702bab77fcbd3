#pragma once
// The serialisable exception by which a server tells a client that it disconnected it.

#include "serialization/formats/ExceptionSerialisable.h"

#include <cstdint>

// The reason, carried as one byte; its values are the servers'.
enum TypeModeDeconnexionApplicatif : uint8_t {};

class EExceptionDeconnexionClient : public EExceptionSerialisable {
    KT_EXCEPTION(EExceptionDeconnexionClient, EExceptionSerialisable)
public:
    EExceptionDeconnexionClient(TypeModeDeconnexionApplicatif AModeDeconnexion,
                                const String& ATitre, const String& AMessage);

    TypeModeDeconnexionApplicatif ModeDeconnexion() const { return FModeDeconnexion; }
    const String& Titre() const { return FTitre; }

    // After the message: the reason as one byte, then the title.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    TypeModeDeconnexionApplicatif FModeDeconnexion{};
    String FTitre;
};

namespace ExceptionDeconnexionClient {
// Start-up: declares the exception's meta-information, so that a client rebuilds it.
void Initialiser();
} // namespace ExceptionDeconnexionClient
