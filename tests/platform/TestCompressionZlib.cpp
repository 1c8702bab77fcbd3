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

// Appended behind bytes that stay: the same stream, and room left for a cipher's padding.
TEST(CompressionZlib, AjouteDerriereUnEnTete) {
    for (const size_t taille : {size_t{0}, size_t{3000}, size_t{300000}}) {
        SCOPED_TRACE(taille);
        TBytes clair(taille);
        for (size_t i = 0; i < taille; ++i)
            clair[i] = static_cast<uint8_t>(i * i >> 3);
        TBytes tampon{1, 2, 3};
        plateforme::AjouterCompresseZlib(clair.data(), clair.size(), tampon);
        EXPECT_EQ((TBytes{1, 2, 3}), TBytes(tampon.begin(), tampon.begin() + 3));
        EXPECT_EQ(plateforme::CompresserZlib(clair.data(), clair.size()),
                  TBytes(tampon.begin() + 3, tampon.end()));
        EXPECT_GE(tampon.capacity(), tampon.size() + 16);
    }
}

} // namespace
