#pragma once
// The one interface of every encrypted exchange, and the base of its implementations: each
// call is a whole message, independent of the previous ones.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/crypto/Cng.h"
#include "platform/crypto/CryptoApi.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <memory>
#include <vector>

using TBytes = std::vector<uint8_t>;

extern const TChaineRessource RS_DechiffrementNonPermis; // "Ce chiffreur ne permet pas le ..."

class IChiffreur : public virtual IInterface {
    KT_INTERFACE(IChiffreur, "{AEFB2AB8-A4F1-437F-9E91-6694BBEFD430}")
public:
    virtual TBytes Chiffrer(const void* ASource, uint32_t ATaille) = 0;
    virtual TBytes Chiffrer(const TBytes& ASource) = 0;
    // Seals the bytes of ATampon from ADebut to its end where they stand: the array then ends
    // with the sealed bytes. With the padding's room reserved beforehand, nothing moves.
    virtual void ChiffrerEnPlace(TBytes& ATampon, size_t ADebut) = 0;
    virtual bool PermetDechiffrement() = 0;
    // False, with the result not to be used, when the data do not decrypt.
    virtual bool EssayerDechiffrer(const void* ASource, uint32_t ATaille, TBytes& AResultat) = 0;
    virtual bool EssayerDechiffrer(const TBytes& ASource, TBytes& AResultat) = 0;
    // The same clear text in two parts, its first ATailleEntete bytes into AEntete and the rest
    // into AReste, so that a message behind a header is not copied out of the whole. False, as
    // for a clear text shorter than the header, with neither part to be used.
    virtual bool EssayerDechiffrerScinde(const void* ASource, uint32_t ATaille, uint8_t* AEntete,
                                         uint32_t ATailleEntete, TBytes& AReste) = 0;
    // Raise EExceptionChiffrement where EssayerDechiffrer gives False.
    virtual TBytes Dechiffrer(const void* ASource, uint32_t ATaille) = 0;
    virtual TBytes Dechiffrer(const TBytes& ASource) = 0;
    virtual bool EstChiffrementDe(const TBytes& AClair, const TBytes& AChiffre) = 0;
    // Always true: raises EExceptionChiffrement where EstChiffrementDe is false.
    virtual bool VerifierChiffrementDe(const TBytes& AClair, const TBytes& AChiffre) = 0;
};

// Implementations give the buffer forms; the array forms and the checks are built on them.
class TChiffreur : public TObjetInterfacable, public virtual IChiffreur {
    KT_CLASSE(TChiffreur, TObjetInterfacable)
public:
    TChiffreur() : TObjetInterfacable(true) {}

    TBytes Chiffrer(const void* ASource, uint32_t ATaille) override = 0;
    bool PermetDechiffrement() override = 0;
    bool EssayerDechiffrer(const void* ASource, uint32_t ATaille, TBytes& AResultat) override = 0;

    TBytes Chiffrer(const TBytes& ASource) override;
    // Through Chiffrer and one copy back; the block ciphers seal where the bytes stand.
    void ChiffrerEnPlace(TBytes& ATampon, size_t ADebut) override;
    bool EssayerDechiffrer(const TBytes& ASource, TBytes& AResultat) override;
    // Through EssayerDechiffrer and a copy of the rest; the block ciphers open in two parts.
    bool EssayerDechiffrerScinde(const void* ASource, uint32_t ATaille, uint8_t* AEntete,
                                 uint32_t ATailleEntete, TBytes& AReste) override;
    TBytes Dechiffrer(const void* ASource, uint32_t ATaille) override;
    TBytes Dechiffrer(const TBytes& ASource) override;
    bool EstChiffrementDe(const TBytes& AClair, const TBytes& AChiffre) override;
    bool VerifierChiffrementDe(const TBytes& AClair, const TBytes& AChiffre) override;
};

// AES or triple DES in CBC mode on the legacy CryptoAPI, zero IV, PKCS #5 padding. The key is
// imported into the calling thread's provider context and lives there only.
class TChiffreurSymetriqueCapi : public TChiffreur {
    KT_CLASSE(TChiffreurSymetriqueCapi, TChiffreur)
public:
    // AES with a 16, 24 or 32-byte key, or triple DES with 24 bytes; the block length is the
    // creator's (16 for AES).
    TChiffreurSymetriqueCapi(plateforme::BCRYPT_ALG_HANDLE AAlgorithme, const TBytes& ACle,
                             int32_t ALongueurBloc);
    ~TChiffreurSymetriqueCapi() override;
    TChiffreurSymetriqueCapi(const TChiffreurSymetriqueCapi&) = delete;
    TChiffreurSymetriqueCapi& operator=(const TChiffreurSymetriqueCapi&) = delete;

    using TChiffreur::Chiffrer;
    using TChiffreur::EssayerDechiffrer;
    // n bytes give (n div B + 1) x B bytes.
    TBytes Chiffrer(const void* ASource, uint32_t ATaille) override;
    void ChiffrerEnPlace(TBytes& ATampon, size_t ADebut) override;
    bool PermetDechiffrement() override { return true; }
    bool EssayerDechiffrer(const void* ASource, uint32_t ATaille, TBytes& AResultat) override;

private:
    int32_t FLongueurBloc;
    plateforme::HCRYPTKEY FCle = 0;
};

// Block modes with padding (block length not 0) and authenticated modes (nonce and tag
// lengths not 0, block length 0). The key lives in the platform's key object only. The IV
// restarts for every message; one object serves one thread at a time.
class TChiffreurSymetriqueCng : public TChiffreur {
    KT_CLASSE(TChiffreurSymetriqueCng, TChiffreur)
public:
    // An IV, when given, has the block length; an empty one stands for zeros.
    TChiffreurSymetriqueCng(plateforme::BCRYPT_ALG_HANDLE AAlgorithme, const TBytes& ACle,
                            const TBytes& AIv, int32_t ALongueurBloc, int32_t ALongueurNonce,
                            int32_t ALongueurTag);
    ~TChiffreurSymetriqueCng() override;
    TChiffreurSymetriqueCng(const TChiffreurSymetriqueCng&) = delete;
    TChiffreurSymetriqueCng& operator=(const TChiffreurSymetriqueCng&) = delete;

    using TChiffreur::Chiffrer;
    using TChiffreur::EssayerDechiffrer;
    // Authenticated mode: nonce (8 bytes of system time, then random bytes) | cipher | tag.
    TBytes Chiffrer(const void* ASource, uint32_t ATaille) override;
    // In place in the block modes; the authenticated mode, whose nonce comes first, copies.
    void ChiffrerEnPlace(TBytes& ATampon, size_t ADebut) override;
    bool PermetDechiffrement() override { return true; }
    bool EssayerDechiffrer(const void* ASource, uint32_t ATaille, TBytes& AResultat) override;
    // CBC without a tag: the header's blocks open apart, the rest straight into AReste.
    bool EssayerDechiffrerScinde(const void* ASource, uint32_t ATaille, uint8_t* AEntete,
                                 uint32_t ATailleEntete, TBytes& AReste) override;

private:
    int32_t FLongueurBloc;
    int32_t FLongueurNonce;
    int32_t FLongueurTag;
    plateforme::BCRYPT_KEY_HANDLE FCle = nullptr;
    // The key's object, each message's way to it: destroyed with FCle, by this object only.
    std::shared_ptr<plateforme::TCleSymetrique> FObjetCle;
    TBytes FIvInitial;
    TBytes FIvTravail; // the platform rewrites the IV it is given (AES's is copied on the stack)
};

namespace Chiffrement {

// The CryptoAPI cipher when UtiliserCapi is set and neither IV, nonce nor tag is asked for;
// the CNG cipher otherwise.
Ref<IChiffreur> CreerChiffreurSymetrique(plateforme::BCRYPT_ALG_HANDLE AAlgorithme,
                                         const TBytes& ACle, const TBytes& AIv,
                                         int32_t ALongueurBloc, int32_t ALongueurNonce,
                                         int32_t ALongueurTag);
// AES-CBC: a 16, 24 or 32-byte key; the IV, when given, 16 bytes.
Ref<IChiffreur> CreerChiffreurAES(const TBytes& ACle, const TBytes& AIv);
// AES-256-CBC, key and IV from the SHA-384 digest of the secret.
Ref<IChiffreur> CreerChiffreurAESDepuisSecret(const TBytes& ASecret);
// The same over the text's UTF-8 bytes.
Ref<IChiffreur> CreerChiffreurAESDepuisPhrase(const String& APhrase);

// The start-up self-test: encrypts a fixed text with the CNG cipher and checks it twice;
// UtiliserCapi becomes true when a check fails.
void TesterChiffrementCng();

// Written once by the start-up self-test; false at load.
extern bool UtiliserCapi;

// Bytes of the system's preferred random generator; a refusal raises the guarded call's
// error for "BCryptGenRandom".
void RemplirAleatoire(void* ATampon, uint32_t ATaille);

} // namespace Chiffrement
