#include "platform/rtl/CopieMemoire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::vector<uint8_t> Motif(size_t ATaille) {
    std::vector<uint8_t> v(ATaille);
    for (size_t i = 0; i < ATaille; ++i)
        v[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return v;
}

} // namespace

// Every distance between source and destination, the slow ones of the library's block copy
// (1 to 63 bytes past a multiple of 4 KiB) among them, gives the same bytes, and nothing is
// written outside the destination.
TEST(CopieMemoire, LesOctetsArriventQuelsQueSoientLeursAdresses) {
    const std::vector<uint8_t> source = Motif(70000);
    for (const size_t taille : {size_t(0), size_t(100), size_t(2048), size_t(65536 + 13)}) {
        for (const size_t ecart : {0, 1, 8, 16, 63, 64, 200}) {
            SCOPED_TRACE(testing::Message() << taille << " octets, écart " << ecart);
            std::vector<uint8_t> cible(taille + 4096 + 128, 0xAA);
            uint8_t* dest = cible.data() + 64;
            // The destination brought to the wanted distance from the source modulo 4 KiB.
            const uintptr_t voulu = (reinterpret_cast<uintptr_t>(source.data()) + ecart) & 4095;
            while ((reinterpret_cast<uintptr_t>(dest) & 4095) != voulu)
                ++dest;
            plateforme::CopierMemoire(dest, source.data(), taille);
            EXPECT_TRUE(std::equal(source.begin(), source.begin() + taille, dest));
            EXPECT_EQ(0xAA, dest[taille]);
            EXPECT_EQ(0xAA, *(dest - 1));
        }
    }
}

TEST(CopieMemoire, AjouterOctetsProlongeLeVecteur) {
    const std::vector<uint8_t> source = Motif(65536 + 5);
    for (const size_t ecart : {0, 16, 64}) {
        SCOPED_TRACE(ecart);
        std::vector<uint8_t> v{1, 2, 3};
        v.reserve(source.size() + 4096 + 8);
        // Where the appended bytes go, at the wanted distance from the source modulo 4 KiB.
        const std::vector<uint8_t> debut = v;
        size_t avant = 3;
        while (((reinterpret_cast<uintptr_t>(v.data() + avant) -
                 reinterpret_cast<uintptr_t>(source.data())) &
                4095) != ecart) {
            v.push_back(9);
            ++avant;
        }
        plateforme::AjouterOctets(v, source.data(), source.size());
        ASSERT_EQ(avant + source.size(), v.size());
        EXPECT_TRUE(std::equal(debut.begin(), debut.end(), v.begin()));
        EXPECT_TRUE(std::equal(source.begin(), source.end(), v.begin() + avant));
    }
}
