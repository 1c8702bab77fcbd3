#include "foundation/system/Hachage.h"

#include "foundation/system/KtBCryptExcept.h"
#include "foundation/system/PseudoHandlesBCrypt.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Hexadecimal.h"

#include <algorithm>
#include <cstring>
#include <memory>

KT_CHAINE_RESSOURCE(RS_TailleHachageIncorrecte, u"La valeur de hachage n'a pas la taille attendue");

using namespace plateforme;

namespace Hachage {

namespace {

constexpr int64_t kTailleBloc = 16384;

[[noreturn]] void LeverErreurTaille() {
    std::unique_ptr<Exception> e(ErreurTaille());
    e->Lever();
    __builtin_unreachable();
}

ULONG LirePropriete(BCRYPT_ALG_HANDLE AHandle, const Char* APropriete) {
    ULONG valeur = 0;
    ULONG taille = 0;
    KtBCryptExcept::BCryptGetProperty(AHandle, APropriete, reinterpret_cast<PUCHAR>(&valeur),
                                      sizeof valeur, &taille, 0);
    if (taille != sizeof valeur) LeverErreurTaille();
    return valeur;
}

ULONG EnUlong(size_t ATaille) {
    if (ATaille > UINT32_MAX) throw Exception(plateforme::RS_ArgumentNonValide);
    return static_cast<ULONG>(ATaille);
}

// A hash object of the create/hash/finish path, destroyed with its buffer on every path.
class TObjetHachage {
public:
    // The vector's storage has the allocator's alignment, enough for the platform's object.
    explicit TObjetHachage(BCRYPT_ALG_HANDLE AHandle)
        : tampon_(LirePropriete(AHandle, BCRYPT_OBJECT_LENGTH)) {
        KtBCryptExcept::BCryptCreateHash(AHandle, &handle_, tampon_.data(),
                                         static_cast<ULONG>(tampon_.size()), nullptr, 0, 0);
    }
    ~TObjetHachage() {
        if (handle_ != nullptr) plateforme::BCryptDestroyHash(handle_);
    }
    TObjetHachage(const TObjetHachage&) = delete;
    TObjetHachage& operator=(const TObjetHachage&) = delete;

    void Ajouter(const void* AOctets, size_t ATaille) {
        KtBCryptExcept::BCryptHashData(handle_, static_cast<PUCHAR>(const_cast<void*>(AOctets)),
                                       EnUlong(ATaille), 0);
    }
    void Terminer(TBytes& AEmpreinte) {
        KtBCryptExcept::BCryptFinishHash(handle_, AEmpreinte.data(),
                                         static_cast<ULONG>(AEmpreinte.size()), 0);
    }

private:
    TBytes tampon_;
    BCRYPT_HASH_HANDLE handle_ = nullptr;
};

TBytes Fixe(BCRYPT_ALG_HANDLE AAlgorithme, const void* AOctets, size_t ATaille,
            size_t ATailleAttendue) {
    TBytes empreinte;
    HacherTampon(empreinte, AAlgorithme, AOctets, ATaille);
    if (empreinte.size() != ATailleAttendue) LeverErreurTaille();
    return empreinte;
}

} // namespace

uint32_t TailleEmpreinte(BCRYPT_ALG_HANDLE AAlgorithme) {
    return LirePropriete(PseudoHandlesBCrypt::ResoudrePseudoHandle(AAlgorithme),
                         BCRYPT_HASH_LENGTH);
}

void HacherTampon(TBytes& AEmpreinte, BCRYPT_ALG_HANDLE AAlgorithme, const void* ATampon,
                  size_t ATaille) {
    const BCRYPT_ALG_HANDLE handle = PseudoHandlesBCrypt::ResoudrePseudoHandle(AAlgorithme);
    // The handle is resolved: its length is read without resolving it again.
    AEmpreinte.assign(LirePropriete(handle, BCRYPT_HASH_LENGTH), 0);
    static uint8_t kVide = 0;
    auto* octets = ATaille == 0 ? &kVide : static_cast<PUCHAR>(const_cast<void*>(ATampon));
    if (RestrictionsApiWindows::Restrictions().SansBCryptHash) {
        TObjetHachage objet(handle);
        objet.Ajouter(octets, ATaille);
        objet.Terminer(AEmpreinte);
    } else {
        KtBCryptExcept::BCryptHash(handle, nullptr, 0, octets, EnUlong(ATaille), AEmpreinte.data(),
                                   static_cast<ULONG>(AEmpreinte.size()));
    }
}

void Hacher(TBytes& AEmpreinte, BCRYPT_ALG_HANDLE AAlgorithme, const TBytes& AOctets) {
    HacherTampon(AEmpreinte, AAlgorithme, AOctets.data(), AOctets.size());
}

void HacherChaine(TBytes& AEmpreinte, BCRYPT_ALG_HANDLE AAlgorithme, const String& AChaine) {
    const std::string utf8 = plateforme::EnUtf8(AChaine);
    HacherTampon(AEmpreinte, AAlgorithme, utf8.data(), utf8.size());
}

void HacherFlux(TBytes& AEmpreinte, BCRYPT_ALG_HANDLE AAlgorithme, TStream* AFlux) {
    const BCRYPT_ALG_HANDLE handle = PseudoHandlesBCrypt::ResoudrePseudoHandle(AAlgorithme);
    if (auto* memoire = dynamic_cast<TMemoryStream*>(AFlux)) {
        HacherTampon(AEmpreinte, handle, memoire->Memory(), static_cast<size_t>(memoire->Size()));
        return;
    }
    AEmpreinte.assign(LirePropriete(handle, BCRYPT_HASH_LENGTH), 0);
    TObjetHachage objet(handle);
    const int64_t position = AFlux->Position();
    struct TRestauration {
        TStream* Flux;
        int64_t Position;
        ~TRestauration() {
            try {
                Flux->SetPosition(Position);
            } catch (...) {
                // Destructor: the stream's position is restored when it can be.
            }
        }
    } restauration{AFlux, position};
    AFlux->SetPosition(0);
    int64_t reste = AFlux->Size();
    TBytes bloc(static_cast<size_t>(std::min(reste, kTailleBloc)));
    while (reste > 0) {
        const int64_t n = std::min(reste, kTailleBloc);
        AFlux->ReadBuffer(bloc.data(), n);
        objet.Ajouter(bloc.data(), static_cast<size_t>(n));
        reste -= n;
    }
    objet.Terminer(AEmpreinte);
}

TBytes Sha256(const TBytes& AOctets) {
    return Fixe(BCRYPT_SHA256_ALG_HANDLE, AOctets.data(), AOctets.size(), 32);
}

TBytes Sha256Chaine(const String& AChaine) {
    const std::string utf8 = plateforme::EnUtf8(AChaine);
    return Fixe(BCRYPT_SHA256_ALG_HANDLE, utf8.data(), utf8.size(), 32);
}

String EmpreinteCourte(const TGUID& AValeur) {
    const TBytes empreinte = Sha256Chaine(GUIDToString(AValeur));
    return plateforme::OctetsEnHexa(empreinte.data(), 4, true);
}

TBytes Sha256Octets(const void* AOctets, size_t ATaille) {
    return Fixe(BCRYPT_SHA256_ALG_HANDLE, AOctets, ATaille, 32);
}

TBytes Md5Chaine(const String& AChaine) {
    const std::string utf8 = plateforme::EnUtf8(AChaine);
    return Fixe(BCRYPT_MD5_ALG_HANDLE, utf8.data(), utf8.size(), 16);
}

TBytes Md5Flux(TStream* AFlux) {
    TBytes empreinte;
    HacherFlux(empreinte, BCRYPT_MD5_ALG_HANDLE, AFlux);
    if (empreinte.size() != 16) LeverErreurTaille();
    return empreinte;
}

bool ValeursEgales(const TBytes& A, const TBytes& B) {
    if (A.size() != B.size()) return false;
    return A.empty() || std::memcmp(A.data(), B.data(), A.size()) == 0;
}

Exception* ErreurTaille() {
    return new Exception(RS_TailleHachageIncorrecte);
}

} // namespace Hachage
