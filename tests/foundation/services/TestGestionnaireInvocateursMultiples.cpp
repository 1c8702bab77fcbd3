/*
 * Checks a manager that keeps one invoker per event type, each with its own subscribers called in
 * order of subscription. The tests cover looking up and creating invokers, changing the
 * subscriptions while an event is being fired, and the policy for exceptions, which the manager
 * receives at construction and passes on to its invokers.
 */
#include "foundation/services/GestionnaireInvocateursMultiples.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TNotifA : TTypeEvenement<void(int)> {};
struct TNotifB : TTypeEvenement<void(int)> {}; // same signature, another event

} // namespace

TEST(GestionnaireInvocateursMultiples, UnInvocateurParTypeDEvenement) {
    TGestionnaireInvocateursMultiples gestionnaire(geiAbandonner);
    EXPECT_EQ(nullptr, gestionnaire.TrouverInvocateur<TNotifA>());
    // The first GetInvocateur creates the invoker. The reference must stay valid when others are
    // added, as it is used below after the one for TNotifB exists.
    auto& a = gestionnaire.GetInvocateur<TNotifA>();
    EXPECT_EQ(&a, &gestionnaire.GetInvocateur<TNotifA>());
    EXPECT_EQ(&a, gestionnaire.TrouverInvocateur<TNotifA>());
    EXPECT_NE(static_cast<void*>(&a), &gestionnaire.GetInvocateur<TNotifB>());
    EXPECT_EQ(geiAbandonner, a.GestionExceptions());

    std::vector<std::string> appels;
    a.Abonner([&](int v) { appels.push_back("a1:" + std::to_string(v)); });
    const TAbonnementInvocateur deux =
        a.Abonner([&](int v) { appels.push_back("a2:" + std::to_string(v)); });
    gestionnaire.GetInvocateur<TNotifB>().Abonner([&](int) { appels.push_back("b"); });
    // An empty subscriber is refused with 0, so 0 never stands for a real subscription.
    EXPECT_EQ(0u, a.Abonner(nullptr));
    a.Invoquer(4);
    EXPECT_EQ((std::vector<std::string>{"a1:4", "a2:4"}), appels);
    a.Desabonner(deux);
    // Removing a subscription twice, or one never handed out, has no effect.
    a.Desabonner(deux);
    a.Desabonner(12345);
    appels.clear();
    a.Invoquer(5);
    EXPECT_EQ((std::vector<std::string>{"a1:5"}), appels);
    EXPECT_EQ(1u, a.NombreAbonnes());
}

TEST(GestionnaireInvocateursMultiples, AbonnementsPendantLInvocation) {
    TGestionnaireInvocateursMultiples gestionnaire(geiAbandonner);
    auto& a = gestionnaire.GetInvocateur<TNotifA>();
    std::vector<std::string> appels;
    // Captured by reference because the first subscriber is written before the second one's
    // identifier is known.
    TAbonnementInvocateur second = 0;
    a.Abonner([&](int) {
        appels.push_back("1");
        a.Desabonner(second);                                 // not called anymore in this firing
        a.Abonner([&](int) { appels.push_back("nouveau"); }); // called from the next one
    });
    second = a.Abonner([&](int) { appels.push_back("2"); });
    a.Invoquer(0);
    EXPECT_EQ((std::vector<std::string>{"1"}), appels);
    appels.clear();
    // The first subscriber adds another "nouveau" here too, but only the one added during the
    // previous firing is called.
    a.Invoquer(0);
    EXPECT_EQ((std::vector<std::string>{"1", "nouveau"}), appels);
}

TEST(GestionnaireInvocateursMultiples, PolitiqueDesExceptions) {
    for (const auto politique : {geiAbandonner, geiIgnorer}) {
        SCOPED_TRACE(static_cast<int>(politique));
        TGestionnaireInvocateursMultiples gestionnaire(politique);
        auto& a = gestionnaire.GetInvocateur<TNotifA>();
        int suivants = 0;
        // The throwing subscriber must come first: the counter of the second then tells whether
        // the firing went on, 0 when it is abandoned and 1 when the exception is ignored.
        a.Abonner([](int) { throw EAbort(u"abonné"); });
        a.Abonner([&](int) { ++suivants; });
        if (politique == geiAbandonner) {
            EXPECT_THROW(a.Invoquer(0), EAbort);
            EXPECT_EQ(0, suivants);
        } else {
            EXPECT_NO_THROW(a.Invoquer(0));
            EXPECT_EQ(1, suivants);
        }
    }
}
