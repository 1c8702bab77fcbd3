/*
 * Checks that global component lookup asks the registered finder functions in order of
 * registration and stops asking those unregistered.
 */
#include "platform/vcl/Composants.h"
#include "platform/vcl/ComposantsGlobaux.h"

#include <gtest/gtest.h>

namespace {

// The finders are plain functions that capture nothing, so they reach the test's components
// through these globals.
TComponent* gPremier = nullptr;
TComponent* gSecond = nullptr;

TComponent* ChercheurPremier(const String& ANom) {
    return ANom == u"Premier" ? gPremier : nullptr;
}

TComponent* ChercheurSecond(const String& ANom) {
    // Also answers to "Premier", so registration order decides: premier while both are registered,
    // second once ChercheurPremier is gone.
    return ANom == u"Premier" || ANom == u"Second" ? gSecond : nullptr;
}

// The first finder registered that knows the name answers; unregistered ones are no longer
// asked.
TEST(ComposantsGlobaux, LePremierChercheurQuiConnaitLeNomRepond) {
    auto* premier = Creer<TComponent>(nullptr);
    auto* second = Creer<TComponent>(nullptr);
    gPremier = premier;
    gSecond = second;
    RegisterFindGlobalComponentProc(&ChercheurPremier);
    RegisterFindGlobalComponentProc(&ChercheurSecond);
    EXPECT_EQ(FindGlobalComponent(u"Premier"), premier);
    EXPECT_EQ(FindGlobalComponent(u"Second"), second);
    EXPECT_EQ(FindGlobalComponent(u"Inconnu"), nullptr);
    UnregisterFindGlobalComponentProc(&ChercheurPremier);
    EXPECT_EQ(FindGlobalComponent(u"Premier"), second);
    // Both finders are withdrawn before the components they return are freed.
    UnregisterFindGlobalComponentProc(&ChercheurSecond);
    EXPECT_EQ(FindGlobalComponent(u"Second"), nullptr);
    premier->Free();
    second->Free();
}

} // namespace
