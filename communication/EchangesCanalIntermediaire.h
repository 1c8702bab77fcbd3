#pragma once
// The exchange codec of a channel intermediary: the exchanges of one channel (layouts,
// ciphers, batching, bounced messages) behind the intermediary's codec interface.

#include "communication/InterlocuteurServiceCommunication.h"

namespace EchangesCanalIntermediaire {
// Start-up: every intermediary made from now on gets this codec.
void Initialiser();
} // namespace EchangesCanalIntermediaire
