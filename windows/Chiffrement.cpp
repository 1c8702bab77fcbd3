#include "windows/Chiffrement.h"

#include "foundation/system/ExceptionChiffrement.h"
#include "foundation/system/Hachage.h"
#include "foundation/system/KtBCryptExcept.h"
#include "foundation/system/KtTickCount.h"
#include "foundation/system/OffuscationMemoire.h"
#include "foundation/system/PseudoHandlesBCrypt.h"
#include "platform/crypto/FluxCle.h"
#include "platform/rtl/Exceptions.h"
#include "windows/KtWinCryptExcept.h"
#include "windows/SingletonFournisseurCryptoMS.h"

#include <cstring>
#include <memory>

KT_CHAINE_RESSOURCE(RS_DechiffrementNonPermis, u"Ce chiffreur ne permet pas le déchiffrement.");

KT_DEFINIR_CLASSE(TChiffreur, TObjetInterfacable, IChiffreur)
KT_DEFINIR_CLASSE(TChiffreurSymetriqueCapi, TChiffreur)
KT_DEFINIR_CLASSE(TChiffreurSymetriqueCng, TChiffreur)

namespace {

[[noreturn]] void LeverEchec() {
    std::unique_ptr<EExceptionChiffrement> e(ExceptionChiffrement::CreerEchec());
    e->Lever();
    __builtin_unreachable();
}

// A valid address even for an empty array, as the buffer forms expect.
const void* Debut(const TBytes& AOctets) {
    static const uint8_t kVide = 0;
    return AOctets.empty() ? &kVide : AOctets.data();
}

using plateforme::BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO;
using plateforme::PUCHAR;
using plateforme::ULONG;

// The n div B + 1 blocks of a padded message; a mask for the usual powers of two.
uint32_t TaillePaddee(uint32_t ATaille, int32_t ABloc) {
    const auto b = static_cast<uint32_t>(ABloc);
    if ((b & (b - 1)) == 0) return (ATaille & ~(b - 1)) + b;
    return (ATaille / b + 1) * b;
}

// The IV of one message (the platform rewrites the one it is given): AES's 16 bytes on the
// stack, any other length in the working copy.
uint8_t* IvDuMessage(const TBytes& AInitial, TBytes& ATravail, uint8_t (&APile)[16]) {
    if (AInitial.size() == sizeof APile) {
        std::memcpy(APile, AInitial.data(), sizeof APile);
        return APile;
    }
    ATravail = AInitial;
    return ATravail.data();
}

BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO InfoAuthentifiee(uint8_t* ANonce, int32_t ALongueurNonce,
                                                       uint8_t* ATag, int32_t ALongueurTag) {
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info{};
    info.cbSize = sizeof info;
    info.dwInfoVersion = plateforme::BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO_VERSION;
    info.pbNonce = ANonce;
    info.cbNonce = static_cast<ULONG>(ALongueurNonce);
    info.pbTag = ATag;
    info.cbTag = static_cast<ULONG>(ALongueurTag);
    return info;
}

// Built-in values of the self-test, with no other use.
constexpr uint8_t kCleTest[16] = {0x4B, 0x74, 0x2D, 0x61, 0x75, 0x74, 0x6F, 0x2D,
                                  0x74, 0x65, 0x73, 0x74, 0x2D, 0x43, 0x4E, 0x47};
constexpr char kTexteTest[] = "Essai du chiffrement CNG"; // 24 bytes

} // namespace

TBytes TChiffreur::Chiffrer(const TBytes& ASource) {
    return Chiffrer(Debut(ASource), static_cast<uint32_t>(ASource.size()));
}

void TChiffreur::ChiffrerEnPlace(TBytes& ATampon, size_t ADebut) {
    if (ADebut > ATampon.size() || ATampon.size() - ADebut > UINT32_MAX) LeverEchec();
    const TBytes scelle =
        Chiffrer(ATampon.data() + ADebut, static_cast<uint32_t>(ATampon.size() - ADebut));
    ATampon.resize(ADebut);
    ATampon.insert(ATampon.end(), scelle.begin(), scelle.end());
}

bool TChiffreur::EssayerDechiffrer(const TBytes& ASource, TBytes& AResultat) {
    AResultat.clear();
    return EssayerDechiffrer(Debut(ASource), static_cast<uint32_t>(ASource.size()), AResultat);
}

bool TChiffreur::EssayerDechiffrerScinde(const void* ASource, uint32_t ATaille, uint8_t* AEntete,
                                         uint32_t ATailleEntete, TBytes& AReste) {
    TBytes clair;
    if (!EssayerDechiffrer(ASource, ATaille, clair) || clair.size() < ATailleEntete) {
        OffuscationMemoire::Effacer(clair);
        return false;
    }
    if (ATailleEntete != 0) std::memcpy(AEntete, clair.data(), ATailleEntete);
    AReste.assign(clair.begin() + ATailleEntete, clair.end());
    OffuscationMemoire::Effacer(clair);
    return true;
}

TBytes TChiffreur::Dechiffrer(const void* ASource, uint32_t ATaille) {
    if (!PermetDechiffrement()) throw Exception(RS_DechiffrementNonPermis);
    TBytes resultat;
    if (!EssayerDechiffrer(ASource, ATaille, resultat)) LeverEchec();
    return resultat;
}

TBytes TChiffreur::Dechiffrer(const TBytes& ASource) {
    if (!PermetDechiffrement()) throw Exception(RS_DechiffrementNonPermis);
    TBytes resultat;
    if (!EssayerDechiffrer(ASource, resultat)) LeverEchec();
    return resultat;
}

bool TChiffreur::EstChiffrementDe(const TBytes& AClair, const TBytes& AChiffre) {
    TBytes resultat;
    return EssayerDechiffrer(AChiffre, resultat) && resultat == AClair;
}

bool TChiffreur::VerifierChiffrementDe(const TBytes& AClair, const TBytes& AChiffre) {
    if (!EstChiffrementDe(AClair, AChiffre)) LeverEchec();
    return true;
}

namespace {

// The CryptoAPI algorithm of a block-cipher pseudo-handle and key length; 0 when none.
plateforme::ALG_ID AlgorithmeCapi(plateforme::BCRYPT_ALG_HANDLE AAlgorithme, size_t ATaille) {
    if (AAlgorithme == plateforme::BCRYPT_AES_CBC_ALG_HANDLE) {
        if (ATaille == 16) return plateforme::CALG_AES_128;
        if (ATaille == 24) return plateforme::CALG_AES_192;
        if (ATaille == 32) return plateforme::CALG_AES_256;
    }
    if (AAlgorithme == plateforme::BCRYPT_3DES_CBC_ALG_HANDLE && ATaille == 24)
        return plateforme::CALG_3DES;
    return 0;
}

void EcrireDword(uint8_t* ADestination, uint32_t AValeur) {
    for (size_t i = 0; i < 4; ++i)
        ADestination[i] = static_cast<uint8_t>(AValeur >> (8 * i));
}

} // namespace

TChiffreurSymetriqueCapi::TChiffreurSymetriqueCapi(plateforme::BCRYPT_ALG_HANDLE AAlgorithme,
                                                   const TBytes& ACle, int32_t ALongueurBloc)
    : FLongueurBloc(ALongueurBloc) {
    const plateforme::ALG_ID algorithme = AlgorithmeCapi(AAlgorithme, ACle.size());
    if (algorithme == 0 || ALongueurBloc <= 0) LeverEchec();
    // Plain-text key blob: header, key length, key bytes; wiped on every path.
    TBytes blob(ACle.size() + 12, 0);
    blob[0] = plateforme::PLAINTEXTKEYBLOB;
    blob[1] = plateforme::CUR_BLOB_VERSION;
    EcrireDword(blob.data() + 4, algorithme);
    EcrireDword(blob.data() + 8, static_cast<uint32_t>(ACle.size()));
    std::memcpy(blob.data() + 12, ACle.data(), ACle.size());
    try {
        KtWinCryptExcept::CryptImportKey(TSingletonFournisseurCryptoMS::GetContexte(), blob.data(),
                                         static_cast<plateforme::DWORD>(blob.size()), 0,
                                         plateforme::CRYPT_EXPORTABLE, &FCle);
        OffuscationMemoire::Effacer(blob);
        // No IV is set: the platform's zero IV applies.
        const plateforme::DWORD mode = plateforme::CRYPT_MODE_CBC;
        KtWinCryptExcept::CryptSetKeyParam(FCle, plateforme::KP_MODE,
                                           reinterpret_cast<const plateforme::BYTE*>(&mode), 0);
    } catch (...) {
        OffuscationMemoire::Effacer(blob);
        if (FCle != 0) (void)plateforme::CryptDestroyKey(FCle);
        FCle = 0;
        throw;
    }
}

TChiffreurSymetriqueCapi::~TChiffreurSymetriqueCapi() {
    if (FCle != 0) (void)plateforme::CryptDestroyKey(FCle);
}

TBytes TChiffreurSymetriqueCapi::Chiffrer(const void* ASource, uint32_t ATaille) {
    const uint64_t b = static_cast<uint64_t>(FLongueurBloc);
    const uint64_t taille = (ATaille / b + 1) * b;
    if (taille > UINT32_MAX) LeverEchec();
    TBytes resultat(static_cast<size_t>(taille), 0);
    if (ATaille != 0) std::memcpy(resultat.data(), ASource, ATaille);
    plateforme::DWORD longueur = ATaille;
    KtWinCryptExcept::CryptEncrypt(FCle, 0, 1, 0, resultat.data(), &longueur,
                                   static_cast<plateforme::DWORD>(taille));
    if (longueur != taille) LeverEchec();
    return resultat;
}

void TChiffreurSymetriqueCapi::ChiffrerEnPlace(TBytes& ATampon, size_t ADebut) {
    if (ADebut > ATampon.size() || ATampon.size() - ADebut > UINT32_MAX) LeverEchec();
    const auto clair = static_cast<uint32_t>(ATampon.size() - ADebut);
    const uint64_t b = static_cast<uint64_t>(FLongueurBloc);
    const uint64_t taille = (clair / b + 1) * b;
    if (taille > UINT32_MAX) LeverEchec();
    ATampon.resize(ADebut + static_cast<size_t>(taille));
    plateforme::DWORD longueur = clair;
    KtWinCryptExcept::CryptEncrypt(FCle, 0, 1, 0, ATampon.data() + ADebut, &longueur,
                                   static_cast<plateforme::DWORD>(taille));
    if (longueur != taille) LeverEchec();
}

bool TChiffreurSymetriqueCapi::EssayerDechiffrer(const void* ASource, uint32_t ATaille,
                                                 TBytes& AResultat) {
    static uint8_t kVide = 0;
    AResultat.assign(ATaille, 0);
    if (ATaille != 0) std::memcpy(AResultat.data(), ASource, ATaille);
    plateforme::DWORD longueur = ATaille;
    if (!plateforme::CryptDecrypt(FCle, 0, 1, 0, AResultat.empty() ? &kVide : AResultat.data(),
                                  &longueur))
        return false;
    AResultat.resize(longueur);
    return true;
}

TChiffreurSymetriqueCng::TChiffreurSymetriqueCng(plateforme::BCRYPT_ALG_HANDLE AAlgorithme,
                                                 const TBytes& ACle, const TBytes& AIv,
                                                 int32_t ALongueurBloc, int32_t ALongueurNonce,
                                                 int32_t ALongueurTag)
    : FLongueurBloc(ALongueurBloc), FLongueurNonce(ALongueurNonce), FLongueurTag(ALongueurTag) {
    if (ALongueurBloc < 0 || ALongueurNonce < 0 || ALongueurTag < 0 ||
        ((ALongueurNonce != 0 || ALongueurTag != 0) && ALongueurNonce < 8))
        LeverEchec();
    if (ALongueurBloc != 0) {
        FIvInitial.assign(static_cast<size_t>(ALongueurBloc), 0);
        FIvTravail.assign(static_cast<size_t>(ALongueurBloc), 0);
    }
    if (!AIv.empty()) {
        if (AIv.size() != static_cast<size_t>(ALongueurBloc)) LeverEchec();
        FIvInitial = AIv;
    }
    TBytes cle = ACle; // the guarded call takes a writable buffer; wiped at once
    try {
        KtBCryptExcept::BCryptGenerateSymmetricKey(
            PseudoHandlesBCrypt::ResoudrePseudoHandle(AAlgorithme), &FCle, nullptr, 0,
            cle.empty() ? nullptr : cle.data(), static_cast<ULONG>(cle.size()), 0);
    } catch (...) {
        OffuscationMemoire::Effacer(cle);
        throw;
    }
    OffuscationMemoire::Effacer(cle);
    FObjetCle = plateforme::CleSymetriqueDe(FCle);
    if (!FObjetCle) {
        (void)plateforme::BCryptDestroyKey(FCle);
        FCle = nullptr;
        LeverEchec();
    }
}

TChiffreurSymetriqueCng::~TChiffreurSymetriqueCng() {
    if (FCle != nullptr) (void)plateforme::BCryptDestroyKey(FCle);
}

TBytes TChiffreurSymetriqueCng::Chiffrer(const void* ASource, uint32_t ATaille) {
    const bool bloc = FLongueurBloc != 0;
    const uint32_t taille = bloc ? TaillePaddee(ATaille, FLongueurBloc) : ATaille;
    uint8_t pile[16];
    uint8_t* iv = bloc ? IvDuMessage(FIvInitial, FIvTravail, pile) : nullptr;
    const auto n = static_cast<size_t>(FLongueurNonce);
    TBytes resultat(n + taille + static_cast<size_t>(FLongueurTag));
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info; // filled, and read, in the authenticated mode only
    const bool authentifie = FLongueurNonce != 0 || FLongueurTag != 0;
    if (authentifie) {
        const int64_t heure = KtTickCount::HeureSysteme();
        for (size_t i = 0; i < 8; ++i)
            resultat[i] = static_cast<uint8_t>(heure >> (8 * i));
        Chiffrement::RemplirAleatoire(resultat.data() + 8, static_cast<uint32_t>(n - 8));
        info = InfoAuthentifiee(resultat.data(), FLongueurNonce, resultat.data() + n + taille,
                                FLongueurTag);
    }
    ULONG ecrits = 0;
    KtBCryptExcept::ChiffrerAvecCle(
        *FObjetCle, static_cast<PUCHAR>(const_cast<void*>(ASource)), ATaille,
        authentifie ? &info : nullptr, iv, bloc ? static_cast<ULONG>(FLongueurBloc) : 0,
        resultat.data() + n, taille, &ecrits, bloc ? plateforme::BCRYPT_BLOCK_PADDING : 0);
    if (ecrits != taille) LeverEchec();
    return resultat;
}

void TChiffreurSymetriqueCng::ChiffrerEnPlace(TBytes& ATampon, size_t ADebut) {
    if (FLongueurBloc == 0) {
        TChiffreur::ChiffrerEnPlace(ATampon, ADebut);
        return;
    }
    if (ADebut > ATampon.size() || ATampon.size() - ADebut > UINT32_MAX) LeverEchec();
    const auto clair = static_cast<uint32_t>(ATampon.size() - ADebut);
    const uint32_t taille = TaillePaddee(clair, FLongueurBloc);
    uint8_t pile[16];
    uint8_t* iv = IvDuMessage(FIvInitial, FIvTravail, pile);
    ATampon.resize(ADebut + taille);
    // CBC reads each block before it writes it: input and output may be the same bytes.
    uint8_t* octets = ATampon.data() + ADebut;
    ULONG ecrits = 0;
    KtBCryptExcept::ChiffrerAvecCle(*FObjetCle, octets, clair, nullptr, iv,
                                    static_cast<ULONG>(FLongueurBloc), octets, taille, &ecrits,
                                    plateforme::BCRYPT_BLOCK_PADDING);
    if (ecrits != taille) LeverEchec();
}

bool TChiffreurSymetriqueCng::EssayerDechiffrer(const void* ASource, uint32_t ATaille,
                                                TBytes& AResultat) {
    const bool bloc = FLongueurBloc != 0;
    const auto n = static_cast<uint32_t>(FLongueurNonce);
    const auto t = static_cast<uint32_t>(FLongueurTag);
    if (ATaille < n + t) plateforme::LeverErreurEtendue();
    uint8_t pile[16];
    uint8_t* iv = bloc ? IvDuMessage(FIvInitial, FIvTravail, pile) : nullptr;
    auto* source = static_cast<uint8_t*>(const_cast<void*>(ASource));
    const bool authentifie = n != 0 || t != 0;
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info; // filled, and read, in the authenticated mode only
    if (authentifie)
        info = InfoAuthentifiee(source, FLongueurNonce, source + ATaille - t, FLongueurTag);
    const uint32_t taille = ATaille - n - t;
    static uint8_t kVide = 0;
    AResultat.assign(taille, 0);
    ULONG lus = 0;
    const plateforme::NTSTATUS statut = plateforme::DechiffrerAvecCle(
        *FObjetCle, taille != 0 ? source + n : &kVide, taille, authentifie ? &info : nullptr, iv,
        bloc ? static_cast<ULONG>(FLongueurBloc) : 0, AResultat.empty() ? &kVide : AResultat.data(),
        taille, &lus, bloc ? plateforme::BCRYPT_BLOCK_PADDING : 0);
    if (!plateforme::NT_SUCCESS(statut)) return false;
    AResultat.resize(lus);
    return true;
}

bool TChiffreurSymetriqueCng::EssayerDechiffrerScinde(const void* ASource, uint32_t ATaille,
                                                      uint8_t* AEntete, uint32_t ATailleEntete,
                                                      TBytes& AReste) {
    const auto bloc = static_cast<uint32_t>(FLongueurBloc);
    // The header's whole blocks and the start of the rest open apart; the padding must lie
    // beyond them, in the rest, which opens where it will stay.
    uint8_t tete[64];
    const uint32_t blocsTete = bloc == 0 ? 0 : TaillePaddee(ATailleEntete, FLongueurBloc);
    if (bloc == 0 || FLongueurNonce != 0 || FLongueurTag != 0 || blocsTete > sizeof tete ||
        ATaille < blocsTete + bloc || ATaille % bloc != 0)
        return TChiffreur::EssayerDechiffrerScinde(ASource, ATaille, AEntete, ATailleEntete,
                                                   AReste);
    uint8_t pile[16];
    // The first call leaves in iv the last block it opened, the chaining of the second.
    uint8_t* iv = IvDuMessage(FIvInitial, FIvTravail, pile);
    auto* source = static_cast<uint8_t*>(const_cast<void*>(ASource));
    ULONG lus = 0;
    // A short message opens whole in one call, which costs more than moving its bytes: into
    // the rest's array, whose start, the header, is then taken out.
    constexpr uint32_t kCourt = 512;
    if (ATaille <= kCourt) {
        AReste.resize(ATaille);
        if (!plateforme::NT_SUCCESS(plateforme::DechiffrerAvecCle(
                *FObjetCle, source, ATaille, nullptr, iv, bloc, AReste.data(), ATaille, &lus,
                plateforme::BCRYPT_BLOCK_PADDING)) ||
            lus < ATailleEntete) {
            OffuscationMemoire::Effacer(AReste);
            return false;
        }
        std::memcpy(AEntete, AReste.data(), ATailleEntete);
        std::memmove(AReste.data(), AReste.data() + ATailleEntete, lus - ATailleEntete);
        AReste.resize(lus - ATailleEntete);
        return true;
    }
    if (!plateforme::NT_SUCCESS(plateforme::DechiffrerAvecCle(
            *FObjetCle, source, blocsTete, nullptr, iv, bloc, tete, blocsTete, &lus, 0)) ||
        lus != blocsTete) {
        plateforme::EffacerSecret(tete, sizeof tete);
        return false;
    }
    const uint32_t debordement = blocsTete - ATailleEntete;
    const uint32_t reste = ATaille - blocsTete;
    AReste.assign(debordement + reste, 0);
    std::memcpy(AEntete, tete, ATailleEntete);
    std::memcpy(AReste.data(), tete + ATailleEntete, debordement);
    plateforme::EffacerSecret(tete, sizeof tete);
    const plateforme::NTSTATUS statut = plateforme::DechiffrerAvecCle(
        *FObjetCle, source + blocsTete, reste, nullptr, iv, bloc, AReste.data() + debordement,
        reste, &lus, plateforme::BCRYPT_BLOCK_PADDING);
    if (!plateforme::NT_SUCCESS(statut)) {
        OffuscationMemoire::Effacer(AReste);
        return false;
    }
    AReste.resize(debordement + lus);
    return true;
}

namespace Chiffrement {

bool UtiliserCapi = false;

Ref<IChiffreur> CreerChiffreurSymetrique(plateforme::BCRYPT_ALG_HANDLE AAlgorithme,
                                         const TBytes& ACle, const TBytes& AIv,
                                         int32_t ALongueurBloc, int32_t ALongueurNonce,
                                         int32_t ALongueurTag) {
    if (AIv.empty() && ALongueurNonce == 0 && ALongueurTag == 0 && UtiliserCapi)
        return Ref<IChiffreur>(Creer<TChiffreurSymetriqueCapi>(AAlgorithme, ACle, ALongueurBloc));
    return Ref<IChiffreur>(Creer<TChiffreurSymetriqueCng>(AAlgorithme, ACle, AIv, ALongueurBloc,
                                                          ALongueurNonce, ALongueurTag));
}

Ref<IChiffreur> CreerChiffreurAES(const TBytes& ACle, const TBytes& AIv) {
    return CreerChiffreurSymetrique(plateforme::BCRYPT_AES_CBC_ALG_HANDLE, ACle, AIv, 16, 0, 0);
}

Ref<IChiffreur> CreerChiffreurAESDepuisSecret(const TBytes& ASecret) {
    TBytes empreinte;
    Hachage::Hacher(empreinte, plateforme::BCRYPT_SHA384_ALG_HANDLE, ASecret);
    if (empreinte.size() != 48) {
        std::unique_ptr<Exception> e(Hachage::ErreurTaille());
        OffuscationMemoire::Effacer(empreinte);
        e->Lever();
    }
    TBytes cle(empreinte.begin(), empreinte.begin() + 32);
    const TBytes iv(empreinte.begin() + 32, empreinte.end());
    struct TEffacement {
        TBytes& Cle;
        TBytes& Empreinte;
        ~TEffacement() {
            OffuscationMemoire::Effacer(Cle);
            OffuscationMemoire::Effacer(Empreinte);
        }
    } effacement{cle, empreinte};
    return CreerChiffreurAES(cle, iv);
}

Ref<IChiffreur> CreerChiffreurAESDepuisPhrase(const String& APhrase) {
    // Both copies of the phrase's bytes are overwritten, whatever way this leaves.
    std::string utf8 = plateforme::EnUtf8(APhrase);
    TBytes secret;
    struct TEffacement {
        std::string& Utf8;
        TBytes& Secret;
        ~TEffacement() {
            plateforme::EffacerSecret(Utf8.data(), Utf8.size());
            OffuscationMemoire::Effacer(Secret);
        }
    } effacement{utf8, secret};
    secret.assign(utf8.begin(), utf8.end());
    return CreerChiffreurAESDepuisSecret(secret);
}

void TesterChiffrementCng() {
    UtiliserCapi = false;
    const Ref<IChiffreur> chiffreur =
        CreerChiffreurAES(TBytes(std::begin(kCleTest), std::end(kCleTest)), TBytes{});
    const TBytes texte(kTexteTest, kTexteTest + sizeof kTexteTest - 1);
    const TBytes chiffre = chiffreur->Chiffrer(texte);
    const bool premier = chiffreur->EstChiffrementDe(texte, chiffre);
    const bool second = chiffreur->EstChiffrementDe(texte, chiffre);
    UtiliserCapi = !premier || !second;
}

void RemplirAleatoire(void* ATampon, uint32_t ATaille) {
    KtBCryptExcept::BCryptGenRandom(nullptr, static_cast<plateforme::PUCHAR>(ATampon), ATaille,
                                    plateforme::BCRYPT_USE_SYSTEM_PREFERRED_RNG);
}

} // namespace Chiffrement
