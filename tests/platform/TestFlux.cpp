#include "platform/rtl/Flux.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TBytes Octets(const std::string& ATexte) {
    return TBytes(ATexte.begin(), ATexte.end());
}

std::string Texte(TBytesStream& AFlux) {
    const TBytes octets = AFlux.Bytes();
    return std::string(octets.begin(), octets.end());
}

// Reserves ATaille bytes, writes ATexte into them and keeps only those.
void EcrireSurPlace(TMemoryStream& AFlux, size_t ATaille, const std::string& ATexte) {
    uint8_t* place = AFlux.Reserver(ATaille);
    std::memcpy(place, ATexte.data(), ATexte.size());
    AFlux.Valider(ATexte.size());
}

} // namespace

TEST(FluxMemoire, ReserverPuisValiderALaFinEtAuMilieu) {
    struct Cas {
        const char* Nom;
        int64_t Position;
        size_t Reserve;
        std::string Ecrit;
        std::string Attendu;
        int64_t PositionApres;
    };
    const Cas cas[] = {
        {"a la fin", 6, 3, "ghi", "abcdefghi", 9},
        {"au milieu", 2, 2, "XY", "abXYef", 4},
        {"au milieu jusqu'au-dela de la fin", 4, 4, "WXYZ", "abcdWXYZ", 8},
        {"moins que reserve", 6, 10, "gh", "abcdefgh", 8},
        {"moins que reserve au milieu", 1, 5, "Z", "aZcdef", 2},
        {"rien", 3, 8, "", "abcdef", 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBytesStream flux(Octets("abcdef"));
        flux.SetPosition(c.Position);
        EcrireSurPlace(flux, c.Reserve, c.Ecrit);
        EXPECT_EQ(c.Attendu, Texte(flux));
        EXPECT_EQ(c.PositionApres, flux.Position());
        EXPECT_EQ(static_cast<int64_t>(c.Attendu.size()), flux.Size());
        EXPECT_GE(flux.Capacity(), c.Position + static_cast<int64_t>(c.Reserve));
        // The bytes reserved but not kept are not part of the stream: a write goes on from
        // the position.
        flux.WriteBuffer("!", 1);
        EXPECT_EQ(c.PositionApres + 1, flux.Position());
        EXPECT_EQ('!', flux.Memory()[c.PositionApres]);
    }
}

TEST(FluxMemoire, ReserverGranditCommeWriteEtGardeLesOctets) {
    // The same pieces through Write and through Reserver/Valider: the same capacity after
    // each step, the same bytes; and few growths, each by a quarter at least.
    TMemoryStream parWrite;
    TMemoryStream surPlace;
    std::string attendu;
    int agrandissements = 0;
    for (size_t i = 0; i < 4000; ++i) {
        const std::string morceau(1 + i % 7, static_cast<char>('a' + i % 26));
        const int64_t capaciteAvant = surPlace.Capacity();
        parWrite.WriteBuffer(morceau.data(), static_cast<int64_t>(morceau.size()));
        EcrireSurPlace(surPlace, morceau.size(), morceau);
        attendu += morceau;
        ASSERT_EQ(parWrite.Capacity(), surPlace.Capacity()) << "morceau " << i;
        ASSERT_EQ(parWrite.Position(), surPlace.Position());
        ASSERT_EQ(parWrite.Size(), surPlace.Size());
        if (surPlace.Capacity() != capaciteAvant) {
            ++agrandissements;
            EXPECT_GE(surPlace.Capacity(), capaciteAvant + capaciteAvant / 4);
        }
    }
    ASSERT_EQ(static_cast<int64_t>(attendu.size()), surPlace.Size());
    EXPECT_EQ(0, std::memcmp(attendu.data(), surPlace.Memory(), attendu.size()));
    EXPECT_LT(agrandissements, 40);

    // Past the capacity (the position sought beyond the end): room from the position on.
    TMemoryStream loin;
    loin.SetPosition(1000);
    EcrireSurPlace(loin, 4, "abcd");
    EXPECT_EQ(1004, loin.Size());
    EXPECT_EQ(1004, loin.Position());
    EXPECT_EQ(0, std::memcmp(loin.Memory() + 1000, "abcd", 4));
}

TEST(FluxMemoire, ReserverSuitLaCapaciteAjustee) {
    // Room already there: no growth, the pointer is the buffer's own.
    TMemoryStream flux;
    flux.AjusterCapacite(100);
    EXPECT_EQ(100u, flux.PlaceLibre());
    EXPECT_EQ(flux.Memory(), flux.Reserver(100));
    EXPECT_EQ(100, flux.Capacity());
    flux.Valider(60);
    EXPECT_EQ(40u, flux.PlaceLibre());
    EXPECT_EQ(0u, flux.OctetsRestants());
    flux.SetPosition(10);
    EXPECT_EQ(50u, flux.OctetsRestants());
    flux.SetPosition(200);
    EXPECT_EQ(0u, flux.PlaceLibre());
    EXPECT_EQ(0u, flux.OctetsRestants());
}

TEST(FluxMemoire, LireSurPlace) {
    struct Cas {
        const char* Nom;
        int64_t Position;
        size_t Taille;
        bool Possible;
    };
    const Cas cas[] = {
        {"au debut", 0, 2, true},
        {"jusqu'a la fin", 2, 4, true},
        {"rien a la fin", 6, 0, true},
        {"un de trop", 3, 4, false},
        {"a la fin", 6, 1, false},
        {"au-dela de la fin", 9, 1, false},
        {"rien au-dela de la fin", 9, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBytesStream flux(Octets("abcdef"));
        flux.SetPosition(c.Position);
        if (c.Possible) {
            // In the buffer itself, not a copy.
            EXPECT_EQ(flux.Memory() + c.Position, flux.LireSurPlace(c.Taille));
            EXPECT_EQ(c.Position + static_cast<int64_t>(c.Taille), flux.Position());
        } else {
            EXPECT_EQ(plateforme::RS_ErreurLectureFlux,
                      essais::MessageDe<EReadError>([&] { flux.LireSurPlace(c.Taille); }));
            EXPECT_EQ(c.Position, flux.Position());
        }
        EXPECT_EQ(6, flux.Size());
    }
}

// Moved out: the bytes written, exactly, in the stream's own buffer; the stream empty after.
TEST(FluxMemoire, OctetsExtraitsSansCopie) {
    TBytesStream flux;
    for (int i = 0; i < 100; ++i)
        flux.Write("abc", 3);
    flux.SetPosition(10);
    const uint8_t* memoire = flux.Memory();
    const TBytes octets = flux.ExtraireOctets();
    EXPECT_EQ(memoire, octets.data());
    ASSERT_EQ(300u, octets.size());
    EXPECT_EQ(Octets("abc"), TBytes(octets.end() - 3, octets.end()));
    EXPECT_EQ(0, flux.Size());
    EXPECT_EQ(0, flux.Position());
    flux.Write("z", 1);
    EXPECT_EQ("z", Texte(flux));
}
