#include "platform/crypto/FluxCle.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>

namespace plateforme {

namespace {
struct TLibererContexte {
    void operator()(EVP_CIPHER_CTX* AContexte) const { EVP_CIPHER_CTX_free(AContexte); }
};
} // namespace

bool FluxChaCha20(const uint8_t (&ACle)[32], size_t ATaille, std::vector<uint8_t>& AFlux) {
    const std::array<uint8_t, 16> iv{};
    std::unique_ptr<EVP_CIPHER_CTX, TLibererContexte> contexte(EVP_CIPHER_CTX_new());
    bool reussi = contexte &&
                  EVP_EncryptInit_ex(contexte.get(), EVP_chacha20(), nullptr, ACle, iv.data()) == 1;
    // Enciphering zeros gives the key stream itself.
    AFlux.assign(ATaille, 0);
    // OpenSSL counts in int: large streams go by parts.
    for (size_t fait = 0; reussi && fait < ATaille;) {
        const int part = static_cast<int>(std::min<size_t>(ATaille - fait, size_t{1} << 30));
        int longueur = 0;
        reussi = EVP_EncryptUpdate(contexte.get(), AFlux.data() + fait, &longueur,
                                   AFlux.data() + fait, part) == 1 &&
                 longueur == part;
        fait += static_cast<size_t>(part);
    }
    if (!reussi) {
        EffacerSecret(AFlux.data(), AFlux.size());
        AFlux.clear();
    }
    return reussi;
}

void EffacerSecret(void* ADebut, size_t ATaille) {
    if (ADebut != nullptr && ATaille > 0) OPENSSL_cleanse(ADebut, ATaille);
}

} // namespace plateforme
