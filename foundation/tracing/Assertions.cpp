/*
 * Routes false conditions to one process-wide handler, held in an atomic pointer so that one
 * thread can replace it while another asserts. KtAssert passes the call site to the current
 * handler; the standard one throws, whereas a replacement may return, and execution then goes on
 * after the assertion.
 */
#include "foundation/tracing/Assertions.h"

#include "platform/rtl/Format.h"

#include <atomic>

KT_CHAINE_RESSOURCE(RS_EchecAssertion, u"Echec de l'assertion");

KT_DEFINIR_CLASSE(EAssertionFailed, Exception)

namespace {
std::atomic<TGestionnaireAssertion> gGestionnaire{&Assertions::GestionStandard};
}

TGestionnaireAssertion Assertions::GestionnaireCourant() noexcept {
    return gGestionnaire.load();
}

void Assertions::DefinirGestionnaire(TGestionnaireAssertion AGestionnaire) noexcept {
    // Null is turned into the standard handler, so KtAssert can call the pointer without testing
    // it.
    gGestionnaire.store(AGestionnaire != nullptr ? AGestionnaire : &GestionStandard);
}

void Assertions::GestionStandard(const String& AMessage, const String& AFichier, int32_t ALigne,
                                 void*) {
    const String message = AMessage.empty() ? String(RS_EchecAssertion) : AMessage;
    throw EAssertionFailed(Format(u"%s (%s, ligne %d)", {message, AFichier, ALigne}));
}

// Not inlined: the return address is what tells one assertion from another.
[[gnu::noinline]] void KtAssert(bool ACondition, const String& AMessage, const char* AFichier,
                                int32_t ALigne) {
    if (ACondition) return;
    void* adresse = __builtin_return_address(0);
    Assertions::GestionnaireCourant()(AMessage, plateforme::DeUtf8(AFichier), ALigne, adresse);
}
