#include "foundation/system/PseudoHandlesBCrypt.h"

#include "foundation/system/KtBCryptExcept.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <memory>

KT_DEFINIR_CLASSE(TCacheHandlesBCrypt, TObject)
KT_DEFINIR_CLASSE_FINALISABLE(TSingletonCacheHandlesBCrypt)

KT_CHAINE_RESSOURCE(RS_PseudoHandleNonGere,
                    u"Le pseudo-handle cryptographique %x n'est pas géré sur ce système");

using namespace plateforme;

namespace {

// The thread's cache; the thread-local owner also closes it when a thread ends without
// running the thread finalisation list.
thread_local std::unique_ptr<TCacheHandlesBCrypt> tCache;

void Fermer(BCRYPT_ALG_HANDLE AHandle) {
    if (AHandle != nullptr) plateforme::BCryptCloseAlgorithmProvider(AHandle, 0);
}

BCRYPT_ALG_HANDLE Ouvrir(const Char* ANom, bool ACbc) {
    BCRYPT_ALG_HANDLE handle = nullptr;
    KtBCryptExcept::BCryptOpenAlgorithmProvider(&handle, ANom, nullptr, 0);
    if (ACbc) {
        try {
            const std::u16string_view mode(BCRYPT_CHAIN_MODE_CBC);
            KtBCryptExcept::BCryptSetProperty(
                handle, BCRYPT_CHAINING_MODE,
                reinterpret_cast<PUCHAR>(const_cast<Char*>(mode.data())),
                static_cast<ULONG>(mode.size() * sizeof(Char)), 0);
        } catch (...) {
            Fermer(handle);
            throw;
        }
    }
    return handle;
}

} // namespace

TCacheHandlesBCrypt::~TCacheHandlesBCrypt() {
    Fermer(FMd5);
    Fermer(FSha1);
    Fermer(FSha256);
    Fermer(FSha384);
    Fermer(FAesCbc);
    Fermer(F3DesCbc);
    Fermer(FChacha20);
}

BCRYPT_ALG_HANDLE TCacheHandlesBCrypt::Substituer(BCRYPT_ALG_HANDLE AHandle) {
    BCRYPT_ALG_HANDLE* champ = nullptr;
    const Char* nom = nullptr;
    bool cbc = false;
    switch (reinterpret_cast<uintptr_t>(AHandle)) {
    case 0x21:
        champ = &FMd5;
        nom = BCRYPT_MD5_ALGORITHM;
        break;
    case 0x31:
        champ = &FSha1;
        nom = BCRYPT_SHA1_ALGORITHM;
        break;
    case 0x41:
        champ = &FSha256;
        nom = BCRYPT_SHA256_ALGORITHM;
        break;
    case 0x51:
        champ = &FSha384;
        nom = BCRYPT_SHA384_ALGORITHM;
        break;
    case 0x141:
        champ = &F3DesCbc;
        nom = BCRYPT_3DES_ALGORITHM;
        cbc = true;
        break;
    case 0x1A1:
        champ = &FAesCbc;
        nom = BCRYPT_AES_ALGORITHM;
        cbc = true;
        break;
    case 0x3A1:
        champ = &FChacha20;
        nom = BCRYPT_CHACHA20_POLY1305_ALGORITHM;
        break;
    default:
        throw Exception(Format(RS_PseudoHandleNonGere,
                               {static_cast<uint64_t>(reinterpret_cast<uintptr_t>(AHandle))}));
    }
    if (*champ == nullptr) *champ = Ouvrir(nom, cbc);
    return *champ;
}

BCRYPT_ALG_HANDLE TSingletonCacheHandlesBCrypt::Substituer(BCRYPT_ALG_HANDLE AHandle) {
    if (!tCache) {
        tCache = std::make_unique<TCacheHandlesBCrypt>();
        TClasseFinalisable::RecenserFinalisation(&ClasseFinalisable, cfFinalisationThread);
    }
    return tCache->Substituer(AHandle);
}

void TSingletonCacheHandlesBCrypt::Finaliser() {
    tCache.reset();
}

namespace PseudoHandlesBCrypt {

BCRYPT_ALG_HANDLE ResoudrePseudoHandle(BCRYPT_ALG_HANDLE AHandle) {
    if (RestrictionsApiWindows::Restrictions().SansSupportPseudoHandlesBCrypt &&
        (reinterpret_cast<uintptr_t>(AHandle) & 0xF) == 1)
        return TSingletonCacheHandlesBCrypt::Substituer(AHandle);
    return AHandle;
}

} // namespace PseudoHandlesBCrypt
