#include "communication/I_Interlocuteur.h"

KT_DEFINIR_EXCEPTION_SERIALISABLE(EInterruptionAttenteReponse, EExceptionSerialisable)

void I_Interlocuteur::Initialiser() {
    EExceptionSerialisable::DeclarerMetaInfoClasse(EInterruptionAttenteReponse::ClassInfo());
}
