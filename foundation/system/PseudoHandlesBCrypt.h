#pragma once
// CNG pseudo-handles on systems that do not accept them: real providers opened on demand
// and kept per thread, closed when the thread ends.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/crypto/Cng.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Objets.h"

class TCacheHandlesBCrypt : public TObject {
    KT_CLASSE(TCacheHandlesBCrypt, TObject)
public:
    TCacheHandlesBCrypt() = default;
    ~TCacheHandlesBCrypt() override;
    TCacheHandlesBCrypt(const TCacheHandlesBCrypt&) = delete;
    TCacheHandlesBCrypt& operator=(const TCacheHandlesBCrypt&) = delete;

    // The real handle standing for the pseudo-handle, opened on first use.
    plateforme::BCRYPT_ALG_HANDLE Substituer(plateforme::BCRYPT_ALG_HANDLE AHandle);

private:
    plateforme::BCRYPT_ALG_HANDLE FMd5 = nullptr;
    plateforme::BCRYPT_ALG_HANDLE FSha1 = nullptr;
    plateforme::BCRYPT_ALG_HANDLE FSha256 = nullptr;
    plateforme::BCRYPT_ALG_HANDLE FSha384 = nullptr;
    plateforme::BCRYPT_ALG_HANDLE FAesCbc = nullptr;
    plateforme::BCRYPT_ALG_HANDLE F3DesCbc = nullptr;
    plateforme::BCRYPT_ALG_HANDLE FChacha20 = nullptr;
};

// One cache per thread; no lock, since a thread only sees its own.
class TSingletonCacheHandlesBCrypt : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TSingletonCacheHandlesBCrypt)
public:
    static plateforme::BCRYPT_ALG_HANDLE Substituer(plateforme::BCRYPT_ALG_HANDLE AHandle);
};

extern const TChaineRessource RS_PseudoHandleNonGere; // "Le pseudo-handle cryptographique %x ..."

namespace PseudoHandlesBCrypt {

// The handle to pass to CNG: a real one in place of a pseudo-handle where the system does
// not support them, otherwise the value unchanged.
plateforme::BCRYPT_ALG_HANDLE ResoudrePseudoHandle(plateforme::BCRYPT_ALG_HANDLE AHandle);

} // namespace PseudoHandlesBCrypt
