#include "platform/rtl/StockageRecycle.h"
#include "platform/rtl/TamponsRecycles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

using plateforme::PrendreTampon;
using plateforme::RendreTampon;

namespace {

constexpr bool KActif = KT_STOCKAGE_RECYCLE != 0;

// Empties the thread's kept vectors, so that each test starts from none.
void ViderLibres() {
    std::vector<std::vector<uint8_t>> pris;
    for (int i = 0; i < 16; ++i)
        pris.push_back(PrendreTampon(1));
}

} // namespace

// A vector taken is empty with the room asked, whether kept ones exist or not.
TEST(TamponsRecycles, PrisVideAvecLaPlaceDemandee) {
    ViderLibres();
    for (const size_t taille : {size_t{0}, size_t{1}, size_t{300}, size_t{70000}}) {
        std::vector<uint8_t> t = PrendreTampon(taille);
        EXPECT_TRUE(t.empty()) << taille;
        EXPECT_GE(t.capacity(), taille);
        t.assign(taille, 0xAB);
        RendreTampon(std::move(t));
        std::vector<uint8_t> u = PrendreTampon(taille);
        EXPECT_TRUE(u.empty()) << taille; // a kept one is emptied
        EXPECT_GE(u.capacity(), taille);
    }
}

// A vector given back is the next one with room enough on its thread, the last one first; one
// too small for the size asked is passed over, one too small to keep is left to its owner.
TEST(TamponsRecycles, RepriSurLeThreadQuiLaRendu) {
    if (!KActif) GTEST_SKIP() << "sous AddressSanitizer, chaque vecteur retourne au tas";
    ViderLibres();
    std::vector<uint8_t> petit = PrendreTampon(200);
    std::vector<uint8_t> grand = PrendreTampon(4000);
    const uint8_t* const pPetit = petit.data();
    const uint8_t* const pGrand = grand.data();
    RendreTampon(std::move(grand));
    RendreTampon(std::move(petit));
    EXPECT_EQ(petit.capacity(), 0u); // its storage went with it
    std::vector<uint8_t> a = PrendreTampon(1000);
    EXPECT_EQ(a.data(), pGrand); // the small one passed over
    std::vector<uint8_t> b = PrendreTampon(100);
    EXPECT_EQ(b.data(), pPetit);

    std::vector<uint8_t> minuscule;
    minuscule.reserve(8);
    const uint8_t* const pMinuscule = minuscule.data();
    RendreTampon(std::move(minuscule));
    EXPECT_EQ(minuscule.data(), pMinuscule);

    // Another thread never takes this thread's: it holds the block meanwhile, so the other's
    // storage cannot be it.
    RendreTampon(std::move(a));
    const uint8_t* ailleurs = nullptr;
    std::thread([&] { ailleurs = PrendreTampon(1000).data(); }).join();
    EXPECT_NE(ailleurs, pGrand);
    EXPECT_EQ(PrendreTampon(1000).data(), pGrand);
}

// Past eight vectors, or past the thread's total, what is given back goes to the heap: the
// kept ones are those given first, each taken once.
TEST(TamponsRecycles, BorneEnNombreEtEnTaille) {
    if (!KActif) GTEST_SKIP() << "sous AddressSanitizer, chaque vecteur retourne au tas";
    ViderLibres();
    std::vector<std::vector<uint8_t>> tampons;
    std::vector<const uint8_t*> adresses;
    for (int i = 0; i < 10; ++i) {
        tampons.push_back(PrendreTampon(1024));
        adresses.push_back(tampons.back().data());
    }
    for (auto& t : tampons)
        RendreTampon(std::move(t));
    std::vector<std::vector<uint8_t>> repris;
    for (int i = 0; i < 8; ++i) {
        repris.push_back(PrendreTampon(1024));
        // The eight kept, the last given first.
        EXPECT_EQ(repris.back().data(), adresses[static_cast<size_t>(7 - i)]) << i;
    }
    // The thread's total bounds the kept ones too: four of 80 KiB, of which three fit.
    ViderLibres();
    std::vector<std::vector<uint8_t>> grands;
    std::vector<const uint8_t*> adressesGrands;
    for (int i = 0; i < 4; ++i) {
        grands.push_back(PrendreTampon(80 * 1024));
        adressesGrands.push_back(grands.back().data());
    }
    for (auto& t : grands)
        RendreTampon(std::move(t));
    EXPECT_EQ(PrendreTampon(80 * 1024).data(), adressesGrands[2]);
    EXPECT_EQ(PrendreTampon(80 * 1024).data(), adressesGrands[1]);
    EXPECT_EQ(PrendreTampon(80 * 1024).data(), adressesGrands[0]);
}
