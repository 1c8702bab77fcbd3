#pragma once
// One legacy CryptoAPI provider context per thread, for the legacy code paths: acquired on the
// thread's first use, released when the thread ends.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/crypto/CryptoApi.h"

// No lock: a thread only ever sees its own context. Keys made in a context belong to the
// thread that made them.
class TSingletonFournisseurCryptoMS : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TSingletonFournisseurCryptoMS)
public:
    // Acquires the calling thread's context when it has none; a refusal raises the guarded
    // call's error for "CryptAcquireContext".
    static void Initialiser();
    static plateforme::HCRYPTPROV GetContexte();
};
