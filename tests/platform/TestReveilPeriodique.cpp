#include "platform/rtl/ReveilPeriodique.h"
#include "platform/rtl/Synchro.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using plateforme::InscrireReveilPeriodique;
using plateforme::RetirerReveilPeriodique;
using plateforme::TEvenement;
using plateforme::WAIT_OBJECT_0;

namespace {
constexpr uint32_t KDelaiMax = 20000; // a wait that outlasts this is a failure, not a slow run
} // namespace

// An inscribed event is signalled again and again, each at its own period; once withdrawn and
// reset, an event inscribed at a period longer than any test is not signalled meanwhile.
TEST(ReveilPeriodique, SignaleChaqueEvenementASaPeriode) {
    TEvenement rapide(false, false);
    TEvenement autre(false, false);
    ASSERT_TRUE(rapide.Valide());
    ASSERT_TRUE(autre.Valide());
    InscrireReveilPeriodique(&rapide, 1);
    InscrireReveilPeriodique(&autre, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(WAIT_OBJECT_0, rapide.Attendre(KDelaiMax)) << i;
        EXPECT_EQ(WAIT_OBJECT_0, autre.Attendre(KDelaiMax)) << i;
    }
    RetirerReveilPeriodique(&rapide);
    RetirerReveilPeriodique(&autre);
    RetirerReveilPeriodique(&autre); // not inscribed any more: ignored
    RetirerReveilPeriodique(nullptr);

    // Inscribed again with a period of an hour: the new period holds from now.
    InscrireReveilPeriodique(&rapide, 1);
    EXPECT_EQ(WAIT_OBJECT_0, rapide.Attendre(KDelaiMax));
    InscrireReveilPeriodique(&rapide, 3600 * 1000);
    rapide.Reinitialiser();
    EXPECT_EQ(plateforme::WAIT_TIMEOUT, rapide.Attendre(0));
    RetirerReveilPeriodique(&rapide);
}

// Events withdrawn and destroyed while others are being signalled: the thread never touches
// one after its withdrawal returned (AddressSanitizer and ThreadSanitizer watch).
TEST(ReveilPeriodique, RetraitPendantLesSignaux) {
    TEvenement temoin(false, false);
    InscrireReveilPeriodique(&temoin, 1);
    for (int tour = 0; tour < 50; ++tour) {
        std::vector<std::unique_ptr<TEvenement>> evenements;
        for (int i = 0; i < 4; ++i) {
            evenements.push_back(std::make_unique<TEvenement>(false, false));
            InscrireReveilPeriodique(evenements.back().get(), 1);
        }
        EXPECT_EQ(WAIT_OBJECT_0, temoin.Attendre(KDelaiMax));
        for (auto& e : evenements) {
            RetirerReveilPeriodique(e.get());
            e.reset();
        }
    }
    RetirerReveilPeriodique(&temoin);
}
