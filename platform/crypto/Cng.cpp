#include "platform/crypto/Cng.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/TableHandles.h"

#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace plateforme {

namespace {

enum class TypeAlgo : uint8_t { Md5, Sha1, Sha256, Sha384, TripleDes, Aes, Chacha20, Rng, Rsa };

struct TDescripteurAlgo {
    TypeAlgo Algo;
    uintptr_t PseudoHandle;
    const Char* Nom;
    const char* NomOpenSsl; // digest name, or null for ciphers
    bool Cbc;               // chaining mode of the pseudo-handle
};

constexpr TDescripteurAlgo kAlgos[] = {
    {TypeAlgo::Md5, 0x21, BCRYPT_MD5_ALGORITHM, "MD5", false},
    {TypeAlgo::Sha1, 0x31, BCRYPT_SHA1_ALGORITHM, "SHA1", false},
    {TypeAlgo::Sha256, 0x41, BCRYPT_SHA256_ALGORITHM, "SHA256", false},
    {TypeAlgo::Sha384, 0x51, BCRYPT_SHA384_ALGORITHM, "SHA384", false},
    {TypeAlgo::TripleDes, 0x141, BCRYPT_3DES_ALGORITHM, nullptr, true},
    {TypeAlgo::Aes, 0x1A1, BCRYPT_AES_ALGORITHM, nullptr, true},
    {TypeAlgo::Chacha20, 0x3A1, BCRYPT_CHACHA20_POLY1305_ALGORITHM, nullptr, false},
    {TypeAlgo::Rng, 0x81, BCRYPT_RNG_ALGORITHM, nullptr, false},
    {TypeAlgo::Rsa, 0xE1, BCRYPT_RSA_ALGORITHM, nullptr, false},
};

bool EstChiffrement(TypeAlgo AAlgo) {
    return AAlgo == TypeAlgo::TripleDes || AAlgo == TypeAlgo::Aes || AAlgo == TypeAlgo::Chacha20;
}

// OpenSSL's algorithm objects, fetched once for the process and kept: fetching is costly and
// the fetched objects may be shared between threads.
const EVP_MD* Condensat(TypeAlgo AAlgo) {
    static EVP_MD* const kCondensats[] = {
        EVP_MD_fetch(nullptr, "MD5", nullptr),
        EVP_MD_fetch(nullptr, "SHA1", nullptr),
        EVP_MD_fetch(nullptr, "SHA256", nullptr),
        EVP_MD_fetch(nullptr, "SHA384", nullptr),
    };
    const auto i = static_cast<size_t>(AAlgo);
    return i < std::size(kCondensats) ? kCondensats[i] : nullptr;
}

enum class TypeChiffre : uint8_t {
    Aes128Cbc,
    Aes192Cbc,
    Aes256Cbc,
    Aes128Ecb,
    Aes192Ecb,
    Aes256Ecb,
    Des3Cbc,
    Des3Ecb,
    Chacha20Poly1305
};

const EVP_CIPHER* Chiffre(TypeChiffre AChiffre) {
    static EVP_CIPHER* const kChiffres[] = {
        EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr),
        EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr),
        EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr),
        EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr),
        EVP_CIPHER_fetch(nullptr, "AES-192-ECB", nullptr),
        EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr),
        EVP_CIPHER_fetch(nullptr, "DES-EDE3-CBC", nullptr),
        EVP_CIPHER_fetch(nullptr, "DES-EDE3-ECB", nullptr),
        EVP_CIPHER_fetch(nullptr, "ChaCha20-Poly1305", nullptr),
    };
    return kChiffres[static_cast<size_t>(AChiffre)];
}

// A real provider opened by BCryptOpenAlgorithmProvider; its mode may change while other
// threads use it.
struct TFournisseur {
    TFournisseur(const TDescripteurAlgo* ADescripteur, bool ACbc)
        : Descripteur(ADescripteur), Cbc(ACbc) {}
    const TDescripteurAlgo* Descripteur;
    std::atomic<bool> Cbc;
};

// An asymmetric key: the OpenSSL key, public part only or whole.
struct TCleAsymetrique {
    explicit TCleAsymetrique(EVP_PKEY* ACle) : Cle(ACle) { EVP_PKEY_up_ref(ACle); }
    ~TCleAsymetrique() { EVP_PKEY_free(Cle); }
    TCleAsymetrique(const TCleAsymetrique&) = delete;
    TCleAsymetrique& operator=(const TCleAsymetrique&) = delete;
    EVP_PKEY* Cle;
};

struct TObjetHachage;

// Real handles are values of the platform's handle table, checked there before they are
// trusted; the pseudo-handles are constants outside it.
using Fournisseurs = THandlesDe<TFournisseur, GenreHandle::FournisseurCng, BCRYPT_ALG_HANDLE>;
using Cles = THandlesDe<TCleSymetrique, GenreHandle::CleCng, BCRYPT_KEY_HANDLE>;
using ClesAsymetriques =
    THandlesDe<TCleAsymetrique, GenreHandle::CleAsymetriqueCng, BCRYPT_KEY_HANDLE>;
using Hachages = THandlesDe<TObjetHachage, GenreHandle::HachageCng, BCRYPT_HASH_HANDLE>;

// The key behind a live asymmetric handle, with one more reference (freed by the caller).
EVP_PKEY* PrendreCleAsymetrique(BCRYPT_KEY_HANDLE AHandle) {
    const std::shared_ptr<TCleAsymetrique> asym = ClesAsymetriques::Trouver(AHandle);
    if (!asym) return nullptr;
    EVP_PKEY_up_ref(asym->Cle);
    return asym->Cle;
}

const Char* NomAlgoCle(EVP_PKEY* ACle) {
    if (EVP_PKEY_is_a(ACle, "RSA")) return BCRYPT_RSA_ALGORITHM;
    if (EVP_PKEY_is_a(ACle, "EC")) {
        switch (EVP_PKEY_get_bits(ACle)) {
        case 256:
            return u"ECDSA_P256";
        case 384:
            return u"ECDSA_P384";
        case 521:
            return u"ECDSA_P521";
        default:
            return u"ECDSA";
        }
    }
    return u"";
}

NTSTATUS EcrireTexte(const Char* ATexte, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult) {
    const std::u16string_view valeur(ATexte);
    const auto taille = static_cast<ULONG>((valeur.size() + 1) * sizeof(Char));
    *pcbResult = taille;
    if (pbOutput == nullptr) return STATUS_SUCCESS;
    if (cbOutput < taille) return STATUS_BUFFER_TOO_SMALL;
    std::memcpy(pbOutput, valeur.data(), taille - sizeof(Char));
    std::memset(pbOutput + taille - sizeof(Char), 0, sizeof(Char));
    return STATUS_SUCCESS;
}

bool EstPseudoHandle(BCRYPT_HANDLE AHandle) {
    return (reinterpret_cast<uintptr_t>(AHandle) & 0xF) == 1;
}

// The algorithm and chaining mode behind a pseudo or real handle; false when it is neither.
bool Resoudre(BCRYPT_HANDLE AHandle, const TDescripteurAlgo*& ADescripteur, bool& ACbc) {
    if (AHandle == nullptr) return false;
    if (EstPseudoHandle(AHandle)) {
        for (const TDescripteurAlgo& d : kAlgos)
            if (d.PseudoHandle == reinterpret_cast<uintptr_t>(AHandle) && d.Algo != TypeAlgo::Rng) {
                ADescripteur = &d;
                ACbc = d.Cbc;
                return true;
            }
        return false;
    }
    const std::shared_ptr<TFournisseur> f = Fournisseurs::Trouver(AHandle);
    if (!f) return false;
    ADescripteur = f->Descripteur;
    ACbc = f->Cbc;
    return true;
}

// Failures of OpenSSL become a status; its error queue is emptied so that it never leaks
// into a later call.
NTSTATUS EchecOpenSsl(NTSTATUS AStatut = STATUS_UNSUCCESSFUL) {
    ERR_clear_error();
    return AStatut;
}

// The hash object. It is held by the platform, not in the caller's buffer: a use racing its
// destruction keeps it alive, and must never write into a buffer the caller has taken back.
struct TObjetHachage {
    explicit TObjetHachage(EVP_MD_CTX* AContexte) : Contexte(AContexte) {}
    ~TObjetHachage() { EVP_MD_CTX_free(Contexte); }
    TObjetHachage(const TObjetHachage&) = delete;
    TObjetHachage& operator=(const TObjetHachage&) = delete;
    EVP_MD_CTX* Contexte;
};
// The ObjectLength callers give a buffer of, and its alignment, as they always were.
constexpr ULONG kTailleObjetHachage = 16;
constexpr uintptr_t kAlignementObjetHachage = 8;

// A keyed context and, for the block modes, the last cipher block it chained on: a message's IV
// is folded into its first block against it, so that the context is never initialised again
// (an initialisation per message cost more than the cipher for short messages).
struct TContexteChiffre {
    explicit TContexteChiffre(EVP_CIPHER_CTX* AEvp) : Evp(AEvp) {}
    ~TContexteChiffre() {
        EVP_CIPHER_CTX_free(Evp);
        OPENSSL_cleanse(Chaine, sizeof Chaine);
    }
    TContexteChiffre(const TContexteChiffre&) = delete;
    TContexteChiffre& operator=(const TContexteChiffre&) = delete;
    EVP_CIPHER_CTX* Evp;
    uint8_t Chaine[16] = {};
};

// The keyed contexts of one direction of a key, each ready for its next message:
// keying (the key schedule, the provider's allocations) is paid once, not per message.
// A place holds a context ready for use, nothing, or the mark of a context out with a call: a
// call takes one with one compare-and-swap and alone puts it back, with a plain store. When
// other threads hold every one, a call keys one more, kept in a free place or freed.
class TContextesCle {
public:
    // As many threads as use one key at once, at most; beyond, each call keys its own.
    static constexpr size_t kNombrePlaces = 8;
    static constexpr size_t kAucunePlace = kNombrePlaces;

    TContextesCle() = default;
    ~TContextesCle() {
        for (auto& place : FPlaces) {
            const uintptr_t valeur = place.load(std::memory_order_acquire);
            if (valeur != kPris) delete reinterpret_cast<TContexteChiffre*>(valeur);
        }
    }
    TContextesCle(const TContextesCle&) = delete;
    TContextesCle& operator=(const TContextesCle&) = delete;

    // A context and its place; null and kAucunePlace when none is free.
    TContexteChiffre* Prendre(size_t& APlace) {
        for (APlace = 0; APlace < kNombrePlaces; ++APlace) {
            uintptr_t valeur = FPlaces[APlace].load(std::memory_order_relaxed);
            if (valeur != 0 && valeur != kPris &&
                FPlaces[APlace].compare_exchange_strong(valeur, kPris, std::memory_order_acquire,
                                                        std::memory_order_relaxed))
                return reinterpret_cast<TContexteChiffre*>(valeur);
        }
        return nullptr;
    }
    void Rendre(TContexteChiffre* AContexte, size_t APlace) {
        const auto valeur = reinterpret_cast<uintptr_t>(AContexte);
        if (APlace < kAucunePlace) {
            FPlaces[APlace].store(valeur, std::memory_order_release);
            return;
        }
        for (auto& place : FPlaces) {
            uintptr_t vide = 0;
            if (place.compare_exchange_strong(vide, valeur, std::memory_order_release,
                                              std::memory_order_relaxed))
                return;
        }
        delete AContexte;
    }
    // The place of a context the call has freed.
    void Liberer(size_t APlace) {
        if (APlace < kAucunePlace) FPlaces[APlace].store(0, std::memory_order_release);
    }

private:
    static constexpr uintptr_t kPris = 1;
    std::atomic<uintptr_t> FPlaces[kNombrePlaces] = {};
};

} // namespace

// The header names it for the holders of its object; it lives in this unit only.
struct TCleSymetrique {
    TCleSymetrique(const EVP_CIPHER* AChiffre, ULONG ATailleSecret, ULONG ATailleBloc)
        : Chiffre(AChiffre), TailleSecret(ATailleSecret), TailleBloc(ATailleBloc),
          TailleIv(static_cast<ULONG>(EVP_CIPHER_get_iv_length(AChiffre))),
          Authentifie(AChiffre == ::plateforme::Chiffre(TypeChiffre::Chacha20Poly1305)) {}
    ~TCleSymetrique() { OPENSSL_cleanse(Secret, sizeof Secret); }
    TCleSymetrique(const TCleSymetrique&) = delete;
    TCleSymetrique& operator=(const TCleSymetrique&) = delete;
    const EVP_CIPHER* Chiffre;
    uint8_t Secret[32] = {};
    ULONG TailleSecret;
    ULONG TailleBloc;
    ULONG TailleIv;
    bool Authentifie;           // nonce and tag instead of IV and padding
    TContextesCle Contextes[2]; // decryption, encryption
    // Set when the handle is destroyed, for the holders of the object; no data rides on it.
    std::atomic<bool> Detruite{false};
};

namespace {

// A context keyed with the key's secret for one direction; null on failure. A block mode's
// context chains from a zero IV and never pads: its messages' IV and padding are done by hand.
TContexteChiffre* ContexteCle(const TCleSymetrique& ACle, bool AChiffrer) {
    static constexpr uint8_t kIvNul[16] = {};
    auto contexte = std::make_unique<TContexteChiffre>(EVP_CIPHER_CTX_new());
    const bool bloc = !ACle.Authentifie;
    const uint8_t* iv = bloc && ACle.TailleIv > 0 ? kIvNul : nullptr;
    if (contexte->Evp == nullptr ||
        EVP_CipherInit_ex2(contexte->Evp, ACle.Chiffre, ACle.Secret, iv, AChiffrer ? 1 : 0,
                           nullptr) != 1 ||
        (bloc && EVP_CIPHER_CTX_set_padding(contexte->Evp, 0) != 1))
        return nullptr;
    return contexte.release();
}

// One message's keyed context; an authenticated one is reset to the message's nonce. It goes
// back to the key only when the message went through (Rendre): a failure may leave it in any
// state.
class TContexteMessage {
public:
    TContexteMessage(TCleSymetrique& ACle, bool AChiffrer, const uint8_t* ANonce)
        : FContextes(ACle.Contextes[AChiffrer]) {
        FContexte = FContextes.Prendre(FPlace);
        if (FContexte == nullptr) FContexte = ContexteCle(ACle, AChiffrer);
        if (FContexte != nullptr && ANonce != nullptr &&
            EVP_CipherInit_ex2(FContexte->Evp, nullptr, nullptr, ANonce, AChiffrer ? 1 : 0,
                               nullptr) != 1) {
            delete FContexte;
            FContextes.Liberer(FPlace);
            FContexte = nullptr;
        }
    }
    ~TContexteMessage() {
        if (FContexte == nullptr) return;
        delete FContexte;
        FContextes.Liberer(FPlace);
    }
    TContexteMessage(const TContexteMessage&) = delete;
    TContexteMessage& operator=(const TContexteMessage&) = delete;

    EVP_CIPHER_CTX* Contexte() const { return FContexte != nullptr ? FContexte->Evp : nullptr; }
    uint8_t* Chaine() const { return FContexte->Chaine; }
    void Rendre() {
        FContextes.Rendre(FContexte, FPlace);
        FContexte = nullptr;
    }

private:
    TContextesCle& FContextes;
    size_t FPlace = TContextesCle::kAucunePlace;
    TContexteChiffre* FContexte;
};

// The ObjectLength of a symmetric key, as it always was.
constexpr ULONG kTailleObjetCle = 48;

NTSTATUS EcrireUlong(ULONG AValeur, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult) {
    if (pcbResult != nullptr) *pcbResult = sizeof(ULONG);
    if (pbOutput == nullptr) return STATUS_SUCCESS;
    if (cbOutput < sizeof(ULONG)) return STATUS_BUFFER_TOO_SMALL;
    std::memcpy(pbOutput, &AValeur, sizeof AValeur);
    return STATUS_SUCCESS;
}

bool ValeurEgale(PUCHAR pbInput, ULONG cbInput, const Char* AValeur) {
    const size_t n = std::char_traits<Char>::length(AValeur);
    const size_t octets = n * sizeof(Char);
    if (cbInput != octets && cbInput != octets + sizeof(Char)) return false;
    if (cbInput == octets + sizeof(Char) && (pbInput[octets] != 0 || pbInput[octets + 1] != 0))
        return false;
    return std::memcmp(pbInput, AValeur, octets) == 0;
}

struct TStatutTexte {
    uint32_t Code;
    const Char* Texte;
};

constexpr TStatutTexte kTextesStatuts[] = {
    {0xC0000001u, u"Échec de l'opération."},
    {0xC0000008u, u"Un handle non valide a été spécifié."},
    {0xC000000Du, u"Un paramètre non valide a été transmis à un service ou à une fonction."},
    {0xC0000017u, u"Le quota de mémoire virtuelle ou de fichier d'échange est insuffisant pour "
                  u"terminer l'opération spécifiée."},
    {0xC0000023u, u"La mémoire tampon est trop petite pour contenir l'entrée."},
    {0xC000003Eu, u"Une erreur s'est produite dans les données transmises."},
    {0xC00000BBu, u"La demande n'est pas prise en charge."},
    {0xC0000206u, u"La taille de la mémoire tampon spécifiée contient des données non valides."},
    {0xC0000225u, u"L'objet est introuvable."},
    {0xC000A000u, u"La signature cryptographique n'est pas valide."},
};

} // namespace

NTSTATUS BCryptOpenAlgorithmProvider(BCRYPT_ALG_HANDLE* phAlgorithm, LPCWSTR pszAlgId,
                                     LPCWSTR pszImplementation, ULONG dwFlags) {
    if (phAlgorithm == nullptr || pszAlgId == nullptr) return STATUS_INVALID_PARAMETER;
    *phAlgorithm = nullptr;
    if (pszImplementation != nullptr || dwFlags != 0) return STATUS_NOT_SUPPORTED;
    for (const TDescripteurAlgo& d : kAlgos) {
        if (std::u16string_view(d.Nom) != pszAlgId) continue;
        // The default mode of a block cipher opened by name is CBC, as the platform's.
        *phAlgorithm =
            Fournisseurs::Ajouter(std::make_shared<TFournisseur>(&d, d.Algo != TypeAlgo::Chacha20));
        return *phAlgorithm != nullptr ? STATUS_SUCCESS : STATUS_NO_MEMORY;
    }
    return STATUS_NOT_FOUND;
}

NTSTATUS BCryptCloseAlgorithmProvider(BCRYPT_ALG_HANDLE hAlgorithm, ULONG dwFlags) {
    if (dwFlags != 0) return STATUS_INVALID_PARAMETER;
    return Fournisseurs::Retirer(hAlgorithm) ? STATUS_SUCCESS : STATUS_INVALID_HANDLE;
}

NTSTATUS BCryptGetProperty(BCRYPT_HANDLE hObject, LPCWSTR pszProperty, PUCHAR pbOutput,
                           ULONG cbOutput, ULONG* pcbResult, ULONG dwFlags) {
    if (pszProperty == nullptr || pcbResult == nullptr || dwFlags != 0)
        return STATUS_INVALID_PARAMETER;
    const std::u16string_view nom(pszProperty);
    if (EVP_PKEY* cle = PrendreCleAsymetrique(hObject)) {
        NTSTATUS statut = STATUS_NOT_SUPPORTED;
        if (nom == BCRYPT_ALGORITHM_NAME)
            statut = EcrireTexte(NomAlgoCle(cle), pbOutput, cbOutput, pcbResult);
        else if (nom == BCRYPT_KEY_LENGTH)
            statut = EcrireUlong(static_cast<ULONG>(EVP_PKEY_get_bits(cle)), pbOutput, cbOutput,
                                 pcbResult);
        EVP_PKEY_free(cle);
        return statut;
    }
    const TDescripteurAlgo* d = nullptr;
    bool cbc = false;
    if (!Resoudre(hObject, d, cbc)) return STATUS_INVALID_HANDLE;
    if (nom == BCRYPT_ALGORITHM_NAME) return EcrireTexte(d->Nom, pbOutput, cbOutput, pcbResult);
    const EVP_MD* md = Condensat(d->Algo);
    if (nom == BCRYPT_HASH_LENGTH) {
        if (md == nullptr) return STATUS_NOT_SUPPORTED;
        return EcrireUlong(static_cast<ULONG>(EVP_MD_get_size(md)), pbOutput, cbOutput, pcbResult);
    }
    if (nom == BCRYPT_OBJECT_LENGTH) {
        return EcrireUlong(md != nullptr ? kTailleObjetHachage : kTailleObjetCle, pbOutput,
                           cbOutput, pcbResult);
    }
    if (nom == BCRYPT_BLOCK_LENGTH) {
        if (md != nullptr)
            return EcrireUlong(static_cast<ULONG>(EVP_MD_get_block_size(md)), pbOutput, cbOutput,
                               pcbResult);
        if (d->Algo == TypeAlgo::Aes) return EcrireUlong(16, pbOutput, cbOutput, pcbResult);
        if (d->Algo == TypeAlgo::TripleDes) return EcrireUlong(8, pbOutput, cbOutput, pcbResult);
        return EcrireUlong(1, pbOutput, cbOutput, pcbResult);
    }
    if (nom == BCRYPT_CHAINING_MODE) {
        if (!EstChiffrement(d->Algo) || d->Algo == TypeAlgo::Chacha20) return STATUS_NOT_SUPPORTED;
        return EcrireTexte(cbc ? BCRYPT_CHAIN_MODE_CBC : BCRYPT_CHAIN_MODE_ECB, pbOutput, cbOutput,
                           pcbResult);
    }
    return STATUS_NOT_SUPPORTED;
}

NTSTATUS BCryptSetProperty(BCRYPT_HANDLE hObject, LPCWSTR pszProperty, PUCHAR pbInput,
                           ULONG cbInput, ULONG dwFlags) {
    if (pszProperty == nullptr || pbInput == nullptr || dwFlags != 0)
        return STATUS_INVALID_PARAMETER;
    // The ready-made providers are shared: their properties are fixed.
    if (EstPseudoHandle(hObject)) return STATUS_INVALID_HANDLE;
    const std::shared_ptr<TFournisseur> f = Fournisseurs::Trouver(hObject);
    if (!f) return STATUS_INVALID_HANDLE;
    if (std::u16string_view(pszProperty) != BCRYPT_CHAINING_MODE) return STATUS_NOT_SUPPORTED;
    if (f->Descripteur->Algo != TypeAlgo::Aes && f->Descripteur->Algo != TypeAlgo::TripleDes)
        return STATUS_NOT_SUPPORTED;
    if (ValeurEgale(pbInput, cbInput, BCRYPT_CHAIN_MODE_CBC)) {
        f->Cbc = true;
    } else if (ValeurEgale(pbInput, cbInput, BCRYPT_CHAIN_MODE_ECB)) {
        f->Cbc = false;
    } else {
        return STATUS_NOT_SUPPORTED;
    }
    return STATUS_SUCCESS;
}

NTSTATUS BCryptCreateHash(BCRYPT_ALG_HANDLE hAlgorithm, BCRYPT_HASH_HANDLE* phHash,
                          PUCHAR pbHashObject, ULONG cbHashObject, PUCHAR pbSecret, ULONG cbSecret,
                          ULONG dwFlags) {
    if (phHash == nullptr || dwFlags != 0) return STATUS_INVALID_PARAMETER;
    *phHash = nullptr;
    // Keyed hashes are not used by the system.
    if (pbSecret != nullptr || cbSecret != 0) return STATUS_NOT_SUPPORTED;
    const TDescripteurAlgo* d = nullptr;
    bool cbc = false;
    if (!Resoudre(hAlgorithm, d, cbc)) return STATUS_INVALID_HANDLE;
    const EVP_MD* md = Condensat(d->Algo);
    if (md == nullptr) return STATUS_INVALID_HANDLE;
    if (pbHashObject != nullptr && cbHashObject < kTailleObjetHachage)
        return STATUS_BUFFER_TOO_SMALL;
    if (reinterpret_cast<uintptr_t>(pbHashObject) % kAlignementObjetHachage != 0)
        return STATUS_INVALID_PARAMETER;
    EVP_MD_CTX* contexte = EVP_MD_CTX_new();
    if (contexte == nullptr) return EchecOpenSsl(STATUS_NO_MEMORY);
    if (EVP_DigestInit_ex2(contexte, md, nullptr) != 1) {
        EVP_MD_CTX_free(contexte);
        return EchecOpenSsl();
    }
    *phHash = Hachages::Ajouter(std::make_shared<TObjetHachage>(contexte));
    return *phHash != nullptr ? STATUS_SUCCESS : STATUS_NO_MEMORY;
}

NTSTATUS BCryptHashData(BCRYPT_HASH_HANDLE hHash, PUCHAR pbInput, ULONG cbInput, ULONG dwFlags) {
    const std::shared_ptr<TObjetHachage> o = Hachages::Trouver(hHash);
    if (!o) return STATUS_INVALID_HANDLE;
    if (dwFlags != 0 || (pbInput == nullptr && cbInput != 0)) return STATUS_INVALID_PARAMETER;
    if (cbInput != 0 && EVP_DigestUpdate(o->Contexte, pbInput, cbInput) != 1) return EchecOpenSsl();
    return STATUS_SUCCESS;
}

NTSTATUS BCryptFinishHash(BCRYPT_HASH_HANDLE hHash, PUCHAR pbOutput, ULONG cbOutput,
                          ULONG dwFlags) {
    const std::shared_ptr<TObjetHachage> o = Hachages::Trouver(hHash);
    if (!o) return STATUS_INVALID_HANDLE;
    if (dwFlags != 0 || pbOutput == nullptr) return STATUS_INVALID_PARAMETER;
    if (cbOutput != static_cast<ULONG>(EVP_MD_CTX_get_size(o->Contexte)))
        return STATUS_INVALID_PARAMETER;
    unsigned int taille = 0;
    if (EVP_DigestFinal_ex(o->Contexte, pbOutput, &taille) != 1) return EchecOpenSsl();
    return STATUS_SUCCESS;
}

NTSTATUS BCryptDestroyHash(BCRYPT_HASH_HANDLE hHash) {
    return Hachages::Retirer(hHash) ? STATUS_SUCCESS : STATUS_INVALID_HANDLE;
}

NTSTATUS BCryptHash(BCRYPT_ALG_HANDLE hAlgorithm, PUCHAR pbSecret, ULONG cbSecret, PUCHAR pbInput,
                    ULONG cbInput, PUCHAR pbOutput, ULONG cbOutput) {
    if (pbSecret != nullptr || cbSecret != 0) return STATUS_NOT_SUPPORTED;
    if ((pbInput == nullptr && cbInput != 0) || pbOutput == nullptr)
        return STATUS_INVALID_PARAMETER;
    const TDescripteurAlgo* d = nullptr;
    bool cbc = false;
    if (!Resoudre(hAlgorithm, d, cbc)) return STATUS_INVALID_HANDLE;
    const EVP_MD* md = Condensat(d->Algo);
    if (md == nullptr) return STATUS_INVALID_HANDLE;
    if (cbOutput != static_cast<ULONG>(EVP_MD_get_size(md))) return STATUS_INVALID_PARAMETER;
    static const uint8_t kVide = 0;
    unsigned int taille = 0;
    if (EVP_Digest(pbInput != nullptr ? pbInput : &kVide, cbInput, pbOutput, &taille, md,
                   nullptr) != 1)
        return EchecOpenSsl();
    return STATUS_SUCCESS;
}

NTSTATUS BCryptGenerateSymmetricKey(BCRYPT_ALG_HANDLE hAlgorithm, BCRYPT_KEY_HANDLE* phKey,
                                    PUCHAR pbKeyObject, ULONG cbKeyObject, PUCHAR pbSecret,
                                    ULONG cbSecret, ULONG dwFlags) {
    (void)cbKeyObject;
    if (phKey == nullptr || pbSecret == nullptr || dwFlags != 0) return STATUS_INVALID_PARAMETER;
    *phKey = nullptr;
    if (pbKeyObject != nullptr) return STATUS_NOT_SUPPORTED;
    const TDescripteurAlgo* d = nullptr;
    bool cbc = false;
    if (!Resoudre(hAlgorithm, d, cbc)) return STATUS_INVALID_HANDLE;
    const EVP_CIPHER* chiffre = nullptr;
    ULONG bloc = 0;
    if (d->Algo == TypeAlgo::Aes) {
        bloc = 16;
        if (cbSecret == 16)
            chiffre = Chiffre(cbc ? TypeChiffre::Aes128Cbc : TypeChiffre::Aes128Ecb);
        if (cbSecret == 24)
            chiffre = Chiffre(cbc ? TypeChiffre::Aes192Cbc : TypeChiffre::Aes192Ecb);
        if (cbSecret == 32)
            chiffre = Chiffre(cbc ? TypeChiffre::Aes256Cbc : TypeChiffre::Aes256Ecb);
    } else if (d->Algo == TypeAlgo::TripleDes) {
        bloc = 8;
        if (cbSecret == 24) chiffre = Chiffre(cbc ? TypeChiffre::Des3Cbc : TypeChiffre::Des3Ecb);
    } else if (d->Algo == TypeAlgo::Chacha20) {
        bloc = 1;
        if (cbSecret == 32) chiffre = Chiffre(TypeChiffre::Chacha20Poly1305);
    } else {
        return STATUS_NOT_SUPPORTED;
    }
    if (chiffre == nullptr) return STATUS_INVALID_PARAMETER;
    auto cle = std::make_shared<TCleSymetrique>(chiffre, cbSecret, bloc);
    std::memcpy(cle->Secret, pbSecret, cbSecret);
    // Keyed once here, for both directions; the messages only reset their IV.
    for (const bool chiffrer : {false, true}) {
        TContexteChiffre* contexte = ContexteCle(*cle, chiffrer);
        if (contexte == nullptr) return EchecOpenSsl();
        cle->Contextes[chiffrer].Rendre(contexte, TContextesCle::kAucunePlace);
    }
    *phKey = Cles::Ajouter(std::move(cle));
    return *phKey != nullptr ? STATUS_SUCCESS : STATUS_NO_MEMORY;
}

NTSTATUS BCryptDestroyKey(BCRYPT_KEY_HANDLE hKey) {
    // The secret is wiped when the last call or holder using the key is done with it.
    if (ClesAsymetriques::Retirer(hKey)) return STATUS_SUCCESS;
    const std::shared_ptr<TCleSymetrique> cle = Cles::Retirer(hKey);
    if (!cle) return STATUS_INVALID_HANDLE;
    cle->Detruite.store(true, std::memory_order_relaxed);
    return STATUS_SUCCESS;
}

namespace {

using TInfoAuth = BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO;

// The authenticated mode: nonce and tag through the information block, no padding, no IV.
NTSTATUS Authentifie(TCleSymetrique& ACle, bool AChiffrer, PUCHAR pbInput, ULONG cbInput,
                     void* pPaddingInfo, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult,
                     ULONG dwFlags) {
    auto* info = static_cast<TInfoAuth*>(pPaddingInfo);
    if (info == nullptr || info->cbSize != sizeof(TInfoAuth) ||
        info->dwInfoVersion != BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO_VERSION || dwFlags != 0 ||
        info->pbNonce == nullptr || info->cbNonce != 12 || info->pbTag == nullptr ||
        info->cbTag != 16 || info->pbMacContext != nullptr || info->dwFlags != 0 ||
        (info->pbAuthData == nullptr && info->cbAuthData != 0))
        return STATUS_INVALID_PARAMETER;
    *pcbResult = cbInput;
    if (pbOutput == nullptr) return STATUS_SUCCESS;
    if (cbOutput < cbInput) return STATUS_BUFFER_TOO_SMALL;
    TContexteMessage message(ACle, AChiffrer, info->pbNonce);
    EVP_CIPHER_CTX* contexte = message.Contexte();
    if (contexte == nullptr) return EchecOpenSsl(STATUS_NO_MEMORY);
    int ecrits = 0;
    int fin = 0;
    int aad = 0;
    bool reussi =
        (info->cbAuthData == 0 || EVP_CipherUpdate(contexte, nullptr, &aad, info->pbAuthData,
                                                   static_cast<int>(info->cbAuthData)) == 1) &&
        (cbInput == 0 ||
         EVP_CipherUpdate(contexte, pbOutput, &ecrits, pbInput, static_cast<int>(cbInput)) == 1);
    NTSTATUS statut = STATUS_UNSUCCESSFUL;
    if (reussi && AChiffrer) {
        reussi = EVP_CipherFinal_ex(contexte, pbOutput + ecrits, &fin) == 1 &&
                 EVP_CIPHER_CTX_ctrl(contexte, EVP_CTRL_AEAD_GET_TAG, 16, info->pbTag) == 1;
    } else if (reussi) {
        reussi = EVP_CIPHER_CTX_ctrl(contexte, EVP_CTRL_AEAD_SET_TAG, 16, info->pbTag) == 1;
        if (reussi && EVP_CipherFinal_ex(contexte, pbOutput + ecrits, &fin) != 1) {
            reussi = false;
            statut = STATUS_AUTH_TAG_MISMATCH;
            OPENSSL_cleanse(pbOutput, cbInput); // no unauthenticated clear text is left
        }
    }
    if (!reussi) return EchecOpenSsl(statut);
    message.Rendre();
    *pcbResult = static_cast<ULONG>(ecrits + fin);
    return STATUS_SUCCESS;
}

// An IV of AES (16 bytes) in registers, not through a call; 8 for triple DES.
void CopierIv(uint8_t* ADestination, const uint8_t* ASource, ULONG ATaille) {
    if (ATaille == 16)
        std::memcpy(ADestination, ASource, 16);
    else
        std::memcpy(ADestination, ASource, ATaille);
}

// ADestination = AGauche XOR ADroite over ATaille bytes (a block: 16 or 8).
void OuExclusif(uint8_t* ADestination, const uint8_t* AGauche, const uint8_t* ADroite,
                ULONG ATaille) {
    if (ATaille == 16) {
        // AES's block as two words: four of these per message.
        uint64_t g[2], d[2];
        std::memcpy(g, AGauche, 16);
        std::memcpy(d, ADroite, 16);
        g[0] ^= d[0];
        g[1] ^= d[1];
        std::memcpy(ADestination, g, 16);
        return;
    }
    for (ULONG i = 0; i < ATaille; ++i)
        ADestination[i] = AGauche[i] ^ ADroite[i];
}

// The padding's length at the end of a clear text of whole blocks, or 0 when it is not valid;
// every byte of the last block is looked at whatever their values, with neither a branch nor a
// lookup on them, so the time tells nothing of them. Eight bytes at a time: a byte a turn cost
// more than the rest of an opening.
ULONG LongueurRemplissage(const uint8_t* AClair, ULONG ATaille, ULONG ABloc) {
    if (ATaille < ABloc) return 0;
    if (ABloc % 8 == 0) {
        const uint8_t* bloc = AClair + ATaille - ABloc;
        const uint64_t n = bloc[ABloc - 1];
        uint64_t ecart = static_cast<uint64_t>(n == 0) | static_cast<uint64_t>(n > ABloc);
        for (ULONG debut = 0; debut < ABloc; debut += 8) {
            uint64_t mot;
            std::memcpy(&mot, bloc + debut, 8);
            // The word's first padding byte, kept within 0..8 without a branch.
            int64_t premier = static_cast<int64_t>(ABloc - debut) - static_cast<int64_t>(n);
            premier &= ~(premier >> 63);
            const int64_t depasse = premier - 8;
            premier = 8 + (depasse & (depasse >> 63));
            // Two shifts: one of 64 would be undefined.
            const auto moitie = static_cast<unsigned>(4 * premier);
            uint64_t masque = ~uint64_t{0};
            if constexpr (std::endian::native == std::endian::little)
                masque = (masque << moitie) << moitie;
            else
                masque = (masque >> moitie) >> moitie;
            ecart |= (mot ^ (n * 0x0101010101010101u)) & masque;
        }
        return ecart != 0 ? 0 : static_cast<ULONG>(n);
    }
    const uint8_t n = AClair[ATaille - 1];
    unsigned ecart = static_cast<unsigned>(n == 0) | static_cast<unsigned>(n > ABloc);
    for (ULONG i = 0; i < ABloc; ++i) {
        const unsigned dedans = static_cast<unsigned>(i < n);
        ecart |= dedans & static_cast<unsigned>(AClair[ATaille - 1 - i] != n);
    }
    return ecart != 0 ? 0 : n;
}

// One message encrypted by the kept context where it is to be sealed: the clear text is brought
// there, its padding block made (PKCS#7) and its first block folded with the IV against the
// last block the context chained on; then one update for them all, as each costs some hundreds
// of instructions beyond its blocks. No copy of the clear text is left anywhere else.
bool ChiffrerMessage(TContexteMessage& AMessage, const uint8_t* AIv, const uint8_t* AEntree,
                     ULONG ATaille, bool ARemplissage, uint8_t* ASortie, ULONG ABloc) {
    const ULONG total = ARemplissage ? (ATaille & ~(ABloc - 1)) + ABloc : ATaille;
    if (total == 0) return true;
    if (ASortie != AEntree) std::memmove(ASortie, AEntree, ATaille);
    if (ARemplissage) {
        const ULONG n = total - ATaille;
        std::memset(ASortie + ATaille, static_cast<int>(n), n);
    }
    if (AIv != nullptr) {
        OuExclusif(ASortie, ASortie, AIv, ABloc);
        OuExclusif(ASortie, ASortie, AMessage.Chaine(), ABloc);
    }
    int ecrits = 0;
    const auto taille = static_cast<int>(total);
    if (EVP_CipherUpdate(AMessage.Contexte(), ASortie, &ecrits, ASortie, taille) != 1) return false;
    if (AIv != nullptr) CopierIv(AMessage.Chaine(), ASortie + total - ABloc, ABloc);
    return true;
}

// One message decrypted by the kept context, its first block unfolded from the IV; the padding
// is checked here. AResultat is the clear text's length.
bool DechiffrerMessage(TContexteMessage& AMessage, const uint8_t* AIv, const uint8_t* AEntree,
                       ULONG ATaille, bool ARemplissage, uint8_t* ASortie, ULONG ABloc,
                       ULONG& AResultat) {
    AResultat = 0;
    if (ARemplissage && ATaille < ABloc) return false;
    if (ATaille == 0) return true;
    uint8_t dernier[16];
    CopierIv(dernier, AEntree + ATaille - ABloc, ABloc); // before an in-place write
    int ecrits = 0;
    if (EVP_CipherUpdate(AMessage.Contexte(), ASortie, &ecrits, AEntree,
                         static_cast<int>(ATaille)) != 1)
        return false;
    if (AIv != nullptr) {
        OuExclusif(ASortie, ASortie, AMessage.Chaine(), ABloc);
        OuExclusif(ASortie, ASortie, AIv, ABloc);
        CopierIv(AMessage.Chaine(), dernier, ABloc);
    }
    const ULONG retire = ARemplissage ? LongueurRemplissage(ASortie, ATaille, ABloc) : 0;
    if (ARemplissage && retire == 0) return false;
    AResultat = ATaille - retire;
    return true;
}

// The block modes, with or without padding.
NTSTATUS Bloc(TCleSymetrique& ACle, bool AChiffrer, PUCHAR pbInput, ULONG cbInput, PUCHAR pbIV,
              ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult, ULONG dwFlags) {
    const bool remplissage = (dwFlags & BCRYPT_BLOCK_PADDING) != 0;
    // Block lengths are powers of two (16, 8, 1): masks instead of divisions.
    const ULONG bloc = ACle.TailleBloc;
    const ULONG masque = bloc - 1;
    if ((!remplissage || !AChiffrer) && (cbInput & masque) != 0) return STATUS_INVALID_BUFFER_SIZE;
    const ULONG attendu = AChiffrer && remplissage ? (cbInput & ~masque) + bloc : cbInput;
    *pcbResult = attendu;
    if (pbOutput == nullptr) return STATUS_SUCCESS;
    if (cbOutput < attendu) return STATUS_BUFFER_TOO_SMALL;
    const ULONG tailleIv = ACle.TailleIv;
    if (tailleIv > 0 && (pbIV == nullptr || cbIV != tailleIv)) return STATUS_INVALID_PARAMETER;
    TContexteMessage message(ACle, AChiffrer, nullptr);
    if (message.Contexte() == nullptr) return EchecOpenSsl(STATUS_NO_MEMORY);
    const uint8_t* iv = tailleIv > 0 ? pbIV : nullptr;
    ULONG resultat = attendu;
    const bool reussi =
        AChiffrer ? ChiffrerMessage(message, iv, pbInput, cbInput, remplissage, pbOutput, bloc)
                  : DechiffrerMessage(message, iv, pbInput, cbInput, remplissage, pbOutput, bloc,
                                      resultat);
    if (!reussi) {
        // Neither an unchecked clear text nor the one brought to be sealed is left.
        OPENSSL_cleanse(pbOutput, cbOutput);
        return EchecOpenSsl(AChiffrer ? STATUS_UNSUCCESSFUL : STATUS_DATA_ERROR);
    }
    // The last cipher block, the IV of a chained call, as with the platform's CBC.
    if (iv != nullptr && attendu >= cbIV) CopierIv(pbIV, message.Chaine(), cbIV);
    message.Rendre();
    *pcbResult = resultat;
    return STATUS_SUCCESS;
}

bool ParametresValides(PUCHAR pbInput, ULONG* pcbResult, ULONG dwFlags) {
    return pcbResult != nullptr && (dwFlags & ~BCRYPT_BLOCK_PADDING) == 0 && pbInput != nullptr;
}

// The key's secret is never changed after its creation; its contexts are taken one per call.
NTSTATUS ChiffrementCle(bool AChiffrer, TCleSymetrique& ACle, PUCHAR pbInput, ULONG cbInput,
                        void* pPaddingInfo, PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput,
                        ULONG cbOutput, ULONG* pcbResult, ULONG dwFlags) {
    if (ACle.Authentifie)
        return Authentifie(ACle, AChiffrer, pbInput, cbInput, pPaddingInfo, pbOutput, cbOutput,
                           pcbResult, dwFlags);
    if (pPaddingInfo != nullptr) return STATUS_INVALID_PARAMETER;
    return Bloc(ACle, AChiffrer, pbInput, cbInput, pbIV, cbIV, pbOutput, cbOutput, pcbResult,
                dwFlags);
}

NTSTATUS Chiffrement(bool AChiffrer, BCRYPT_KEY_HANDLE hKey, PUCHAR pbInput, ULONG cbInput,
                     void* pPaddingInfo, PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput,
                     ULONG* pcbResult, ULONG dwFlags) {
    if (!ParametresValides(pbInput, pcbResult, dwFlags)) return STATUS_INVALID_PARAMETER;
    const std::shared_ptr<TCleSymetrique> cle = Cles::Trouver(hKey);
    if (!cle) return STATUS_INVALID_HANDLE;
    return ChiffrementCle(AChiffrer, *cle, pbInput, cbInput, pPaddingInfo, pbIV, cbIV, pbOutput,
                          cbOutput, pcbResult, dwFlags);
}

// The same through the key's object: its holder keeps it alive, so no lookup nor reference.
NTSTATUS ChiffrementObjet(bool AChiffrer, TCleSymetrique& ACle, PUCHAR pbInput, ULONG cbInput,
                          void* pPaddingInfo, PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput,
                          ULONG cbOutput, ULONG* pcbResult, ULONG dwFlags) {
    if (!ParametresValides(pbInput, pcbResult, dwFlags)) return STATUS_INVALID_PARAMETER;
    if (ACle.Detruite.load(std::memory_order_relaxed)) return STATUS_INVALID_HANDLE;
    return ChiffrementCle(AChiffrer, ACle, pbInput, cbInput, pPaddingInfo, pbIV, cbIV, pbOutput,
                          cbOutput, pcbResult, dwFlags);
}

// RSA public-key encryption; the IV has no use.
NTSTATUS ChiffrementAsymetrique(EVP_PKEY* ACle, PUCHAR pbInput, ULONG cbInput, void* pPaddingInfo,
                                PUCHAR pbIV, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult,
                                ULONG dwFlags) {
    if (pcbResult == nullptr || pbIV != nullptr || (pbInput == nullptr && cbInput != 0))
        return STATUS_INVALID_PARAMETER;
    if (!EVP_PKEY_is_a(ACle, "RSA")) return STATUS_NOT_SUPPORTED;
    const EVP_MD* oaep = nullptr;
    if (dwFlags == BCRYPT_PAD_OAEP) {
        const auto* info = static_cast<const BCRYPT_OAEP_PADDING_INFO*>(pPaddingInfo);
        if (info == nullptr || info->pszAlgId == nullptr) return STATUS_INVALID_PARAMETER;
        oaep = CondensatParNom(info->pszAlgId);
        if (oaep == nullptr) return STATUS_NOT_SUPPORTED;
    } else if (dwFlags != BCRYPT_PAD_PKCS1) {
        return STATUS_INVALID_PARAMETER;
    }
    const auto taille = static_cast<ULONG>(EVP_PKEY_get_size(ACle));
    *pcbResult = taille;
    if (pbOutput == nullptr) return STATUS_SUCCESS;
    if (cbOutput < taille) return STATUS_BUFFER_TOO_SMALL;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, ACle, nullptr);
    if (ctx == nullptr) return EchecOpenSsl(STATUS_NO_MEMORY);
    static const uint8_t kVide = 0;
    size_t ecrits = taille;
    bool reussi = EVP_PKEY_encrypt_init(ctx) == 1;
    if (reussi && oaep != nullptr) {
        const auto* info = static_cast<const BCRYPT_OAEP_PADDING_INFO*>(pPaddingInfo);
        reussi = EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) == 1 &&
                 EVP_PKEY_CTX_set_rsa_oaep_md(ctx, oaep) == 1 &&
                 EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, oaep) == 1;
        if (reussi && info->cbLabel != 0) {
            auto* label = static_cast<unsigned char*>(OPENSSL_memdup(info->pbLabel, info->cbLabel));
            reussi = label != nullptr && EVP_PKEY_CTX_set0_rsa_oaep_label(
                                             ctx, label, static_cast<int>(info->cbLabel)) == 1;
        }
    } else if (reussi) {
        reussi = EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1;
    }
    reussi = reussi && EVP_PKEY_encrypt(ctx, pbOutput, &ecrits,
                                        pbInput != nullptr ? pbInput : &kVide, cbInput) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!reussi) return EchecOpenSsl(STATUS_INVALID_PARAMETER);
    *pcbResult = static_cast<ULONG>(ecrits);
    return STATUS_SUCCESS;
}

} // namespace

NTSTATUS BCryptEncrypt(BCRYPT_KEY_HANDLE hKey, PUCHAR pbInput, ULONG cbInput, void* pPaddingInfo,
                       PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult,
                       ULONG dwFlags) {
    if (EVP_PKEY* cle = PrendreCleAsymetrique(hKey)) {
        const NTSTATUS statut = ChiffrementAsymetrique(cle, pbInput, cbInput, pPaddingInfo, pbIV,
                                                       pbOutput, cbOutput, pcbResult, dwFlags);
        EVP_PKEY_free(cle);
        return statut;
    }
    return Chiffrement(true, hKey, pbInput, cbInput, pPaddingInfo, pbIV, cbIV, pbOutput, cbOutput,
                       pcbResult, dwFlags);
}

NTSTATUS BCryptDecrypt(BCRYPT_KEY_HANDLE hKey, PUCHAR pbInput, ULONG cbInput, void* pPaddingInfo,
                       PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult,
                       ULONG dwFlags) {
    return Chiffrement(false, hKey, pbInput, cbInput, pPaddingInfo, pbIV, cbIV, pbOutput, cbOutput,
                       pcbResult, dwFlags);
}

std::shared_ptr<TCleSymetrique> CleSymetriqueDe(BCRYPT_KEY_HANDLE hKey) {
    return Cles::Trouver(hKey);
}

NTSTATUS ChiffrerAvecCle(TCleSymetrique& ACle, PUCHAR pbInput, ULONG cbInput, void* pPaddingInfo,
                         PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult,
                         ULONG dwFlags) {
    return ChiffrementObjet(true, ACle, pbInput, cbInput, pPaddingInfo, pbIV, cbIV, pbOutput,
                            cbOutput, pcbResult, dwFlags);
}

NTSTATUS DechiffrerAvecCle(TCleSymetrique& ACle, PUCHAR pbInput, ULONG cbInput, void* pPaddingInfo,
                           PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput,
                           ULONG* pcbResult, ULONG dwFlags) {
    return ChiffrementObjet(false, ACle, pbInput, cbInput, pPaddingInfo, pbIV, cbIV, pbOutput,
                            cbOutput, pcbResult, dwFlags);
}

NTSTATUS BCryptGenRandom(BCRYPT_ALG_HANDLE hAlgorithm, PUCHAR pbBuffer, ULONG cbBuffer,
                         ULONG dwFlags) {
    if (pbBuffer == nullptr && cbBuffer != 0) return STATUS_INVALID_PARAMETER;
    if (dwFlags == BCRYPT_USE_SYSTEM_PREFERRED_RNG) {
        if (hAlgorithm != nullptr) return STATUS_INVALID_PARAMETER;
    } else {
        if (dwFlags != 0 || EstPseudoHandle(hAlgorithm)) return STATUS_INVALID_PARAMETER;
        const std::shared_ptr<TFournisseur> f = Fournisseurs::Trouver(hAlgorithm);
        if (!f || f->Descripteur->Algo != TypeAlgo::Rng) return STATUS_INVALID_HANDLE;
    }
    if (cbBuffer != 0 && RAND_bytes(pbBuffer, static_cast<int>(cbBuffer)) != 1)
        return EchecOpenSsl();
    return STATUS_SUCCESS;
}

BCRYPT_KEY_HANDLE CleAsymetriqueDepuisEvp(evp_pkey_st* ACle) {
    if (ACle == nullptr) return nullptr;
    return ClesAsymetriques::Ajouter(std::make_shared<TCleAsymetrique>(ACle));
}

evp_pkey_st* EvpDeCleAsymetrique(BCRYPT_KEY_HANDLE hKey) {
    const std::shared_ptr<TCleAsymetrique> asym = ClesAsymetriques::Trouver(hKey);
    return asym ? asym->Cle : nullptr;
}

const evp_md_st* CondensatParNom(LPCWSTR ANom) {
    if (ANom == nullptr) return nullptr;
    const std::u16string_view nom(ANom);
    if (nom == BCRYPT_MD5_ALGORITHM) return Condensat(TypeAlgo::Md5);
    if (nom == BCRYPT_SHA1_ALGORITHM) return Condensat(TypeAlgo::Sha1);
    if (nom == BCRYPT_SHA256_ALGORITHM) return Condensat(TypeAlgo::Sha256);
    if (nom == BCRYPT_SHA384_ALGORITHM) return Condensat(TypeAlgo::Sha384);
    return nullptr;
}

NTSTATUS BCryptImportKeyPair(BCRYPT_ALG_HANDLE hAlgorithm, BCRYPT_KEY_HANDLE hImportKey,
                             LPCWSTR pszBlobType, BCRYPT_KEY_HANDLE* phKey, PUCHAR pbInput,
                             ULONG cbInput, ULONG dwFlags) {
    if (phKey == nullptr || pszBlobType == nullptr || pbInput == nullptr || hImportKey != nullptr ||
        dwFlags != 0)
        return STATUS_INVALID_PARAMETER;
    *phKey = nullptr;
    const TDescripteurAlgo* d = nullptr;
    bool cbc = false;
    if (!Resoudre(hAlgorithm, d, cbc) || d->Algo != TypeAlgo::Rsa) return STATUS_INVALID_HANDLE;
    if (std::u16string_view(pszBlobType) != BCRYPT_RSAPUBLIC_BLOB) return STATUS_NOT_SUPPORTED;
    BCRYPT_RSAKEY_BLOB entete{};
    if (cbInput < sizeof entete) return STATUS_INVALID_PARAMETER;
    std::memcpy(&entete, pbInput, sizeof entete);
    if (entete.Magic != BCRYPT_RSAPUBLIC_MAGIC || entete.cbPublicExp == 0 ||
        entete.cbModulus == 0 ||
        static_cast<uint64_t>(cbInput) !=
            sizeof entete + static_cast<uint64_t>(entete.cbPublicExp) + entete.cbModulus)
        return STATUS_INVALID_PARAMETER;
    const PUCHAR exposant = pbInput + sizeof entete;
    BIGNUM* e = BN_bin2bn(exposant, static_cast<int>(entete.cbPublicExp), nullptr);
    BIGNUM* n =
        BN_bin2bn(exposant + entete.cbPublicExp, static_cast<int>(entete.cbModulus), nullptr);
    OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY* cle = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    if (e != nullptr && n != nullptr && bld != nullptr && ctx != nullptr &&
        OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, n) == 1 &&
        OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, e) == 1 &&
        (params = OSSL_PARAM_BLD_to_param(bld)) != nullptr && EVP_PKEY_fromdata_init(ctx) == 1)
        EVP_PKEY_fromdata(ctx, &cle, EVP_PKEY_PUBLIC_KEY, params);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(bld);
    EVP_PKEY_CTX_free(ctx);
    BN_free(e);
    BN_free(n);
    if (cle == nullptr) return EchecOpenSsl(STATUS_INVALID_PARAMETER);
    *phKey = CleAsymetriqueDepuisEvp(cle);
    EVP_PKEY_free(cle);
    return *phKey != nullptr ? STATUS_SUCCESS : STATUS_NO_MEMORY;
}

NTSTATUS BCryptVerifySignature(BCRYPT_KEY_HANDLE hKey, void* pPaddingInfo, PUCHAR pbHash,
                               ULONG cbHash, PUCHAR pbSignature, ULONG cbSignature, ULONG dwFlags) {
    if (pbHash == nullptr || pbSignature == nullptr) return STATUS_INVALID_PARAMETER;
    EVP_PKEY* cle = PrendreCleAsymetrique(hKey);
    if (cle == nullptr) return STATUS_INVALID_HANDLE;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, cle, nullptr);
    NTSTATUS statut = STATUS_INVALID_SIGNATURE;
    std::vector<uint8_t> der;
    const uint8_t* signature = pbSignature;
    size_t tailleSignature = cbSignature;
    bool pret = ctx != nullptr && EVP_PKEY_verify_init(ctx) == 1;
    if (pret && EVP_PKEY_is_a(cle, "RSA")) {
        const auto* info = static_cast<const BCRYPT_PKCS1_PADDING_INFO*>(pPaddingInfo);
        const EVP_MD* md = info != nullptr ? CondensatParNom(info->pszAlgId) : nullptr;
        if (dwFlags != BCRYPT_PAD_PKCS1 || (info != nullptr && md == nullptr)) {
            pret = false;
            statut = STATUS_INVALID_PARAMETER;
        } else {
            pret = EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                   (md == nullptr || EVP_PKEY_CTX_set_signature_md(ctx, md) == 1);
        }
    } else if (pret && EVP_PKEY_is_a(cle, "EC")) {
        // r | s to the DER form OpenSSL checks.
        const ULONG moitie = cbSignature / 2;
        ECDSA_SIG* sig = ECDSA_SIG_new();
        BIGNUM* r = BN_bin2bn(pbSignature, static_cast<int>(moitie), nullptr);
        BIGNUM* s = BN_bin2bn(pbSignature + moitie, static_cast<int>(moitie), nullptr);
        if (sig != nullptr && r != nullptr && s != nullptr && cbSignature % 2 == 0 &&
            ECDSA_SIG_set0(sig, r, s) == 1) {
            r = s = nullptr;
            unsigned char* p = nullptr;
            const int n = i2d_ECDSA_SIG(sig, &p);
            if (n > 0) der.assign(p, p + n);
            OPENSSL_free(p);
        }
        BN_free(r);
        BN_free(s);
        ECDSA_SIG_free(sig);
        signature = der.data();
        tailleSignature = der.size();
        pret = !der.empty();
    } else {
        pret = false;
        statut = STATUS_NOT_SUPPORTED;
    }
    if (pret && EVP_PKEY_verify(ctx, signature, tailleSignature, pbHash, cbHash) == 1)
        statut = STATUS_SUCCESS;
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(cle);
    return NT_SUCCESS(statut) ? statut : EchecOpenSsl(statut);
}

String TexteStatut(uint32_t ACode) {
    for (const TStatutTexte& t : kTextesStatuts)
        if (t.Code == ACode) return t.Texte;
    return SysErrorMessage(ACode);
}

size_t NombreFournisseursOuverts() {
    return Fournisseurs::Nombre();
}

} // namespace plateforme
