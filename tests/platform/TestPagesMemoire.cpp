#include "platform/rtl/PagesMemoire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Sizes around the large page: below, exactly one, one and a bit (a tail of small pages).
TEST(PagesMemoire, RegionAligneeRemplieDeZerosEtUtilisableJusquAuBout) {
    const size_t tailles[] = {4096, plateforme::TailleGrandePage,
                              plateforme::TailleGrandePage + plateforme::TailleGrandePage / 2 + 5};
    for (size_t taille : tailles) {
        SCOPED_TRACE(taille);
        auto* p = static_cast<unsigned char*>(plateforme::AllouerPages(taille));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % plateforme::TailleGrandePage, 0u);
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[taille / 2], 0);
        EXPECT_EQ(p[taille - 1], 0);
        std::memset(p, 0xA5, taille);
        EXPECT_EQ(p[taille - 1], 0xA5);
        plateforme::LibererPages(p, taille);
    }
    plateforme::LibererPages(nullptr, 4096);
}

} // namespace
