/*
 * Gives each thread its own CryptoAPI context, acquired lazily because GetContexte goes through
 * Initialiser first. Finaliser and the thread_local's destructor both release it through Liberer.
 */
#include "windows/SingletonFournisseurCryptoMS.h"

#include "windows/KtWinCryptExcept.h"

KT_DEFINIR_CLASSE_FINALISABLE(TSingletonFournisseurCryptoMS)

using namespace plateforme;

namespace {

// The thread's context; the owner also releases it when a thread ends without running the
// thread finalisation list.
struct TContexteThread {
    HCRYPTPROV Contexte = 0;
    ~TContexteThread() { Liberer(); }
    void Liberer() {
        const HCRYPTPROV contexte = Contexte;
        // Cleared before the release, so the second of the two release paths finds 0 and does
        // nothing.
        Contexte = 0;
        if (contexte != 0) (void)CryptReleaseContext(contexte, 0);
    }
};

thread_local TContexteThread tContexte;

} // namespace

void TSingletonFournisseurCryptoMS::Initialiser() {
    if (tContexte.Contexte != 0) return;
    HCRYPTPROV contexte = 0;
    KtWinCryptExcept::CryptAcquireContextW(&contexte, nullptr, MS_ENH_RSA_AES_PROV_W, PROV_RSA_AES,
                                           CRYPT_VERIFYCONTEXT);
    // Reached only when the acquisition succeeded: after an error the field is still 0 and the
    // next call tries again.
    tContexte.Contexte = contexte;
    TClasseFinalisable::RecenserFinalisation(&ClasseFinalisable, cfFinalisationThread);
}

HCRYPTPROV TSingletonFournisseurCryptoMS::GetContexte() {
    Initialiser();
    return tContexte.Contexte;
}

void TSingletonFournisseurCryptoMS::Finaliser() {
    tContexte.Liberer();
}
