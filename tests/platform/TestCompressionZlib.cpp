#include "platform/rtl/CompressionZlib.h"

#include <gtest/gtest.h>

namespace {

TEST(CompressionZlib, FluxEntierEtPlafond) {
    const TBytes clair(100000, 'q');
    const TBytes z = plateforme::CompresserZlib(clair.data(), clair.size());
    EXPECT_EQ(0x78, z[0]);
    TBytes r;
    ASSERT_TRUE(plateforme::EssayerDecompresserZlib(z.data(), z.size(), clair.size(), r));
    EXPECT_EQ(clair, r);
    EXPECT_FALSE(plateforme::EssayerDecompresserZlib(z.data(), z.size(), clair.size() - 1, r));
    EXPECT_TRUE(r.empty());
    EXPECT_FALSE(plateforme::EssayerDecompresserZlib(z.data(), z.size() - 1, clair.size(), r));
    TBytes suite = z;
    suite.push_back(0);
    EXPECT_FALSE(plateforme::EssayerDecompresserZlib(suite.data(), suite.size(), clair.size(), r));
    const TBytes vide = plateforme::CompresserZlib(nullptr, 0);
    ASSERT_TRUE(plateforme::EssayerDecompresserZlib(vide.data(), vide.size(), 0, r));
    EXPECT_TRUE(r.empty());
}

} // namespace
