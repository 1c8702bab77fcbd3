/*
 * Checks the bounds of the IPv4 and IPv6 multicast ranges, through the two predicates on parsed
 * texts, then through the two verifiers, which throw outside their range. Both forms work on raw
 * address bytes, whose count, four or sixteen, gives the family.
 */
#include "communication/AdresseMulticast.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace AdresseMulticast;

TEST(AdresseMulticast, BornesDesPlages) {
    const struct {
        const char16_t* Adresse;
        bool V4;
        bool V6;
    } cas[] = {
        {u"223.255.255.255", false, false},
        {u"224.0.0.0", true, false},
        {u"239.192.0.48", true, false},
        {u"239.255.255.255", true, false},
        {u"240.0.0.0", false, false},
        {u"ff00::", false, true},
        {u"ff88::30", false, true},
        {u"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", false, true},
        {u"feff:ffff::", false, false},
        {u"::ffff:e000:0", false, false},
    };
    for (const auto& c : cas) {
        TypeAdresseIp a;
        ASSERT_TRUE(AdresseIp::TryChaineVersAdresseIp(c.Adresse, a));
        EXPECT_EQ(c.V4, EstAdresseMulticastIPv4(a)) << plateforme::EnUtf8(c.Adresse);
        EXPECT_EQ(c.V6, EstAdresseMulticastIPv6(a)) << plateforme::EnUtf8(c.Adresse);
    }
    // An empty address has no first byte to test; the answer must be false.
    EXPECT_FALSE(EstAdresseMulticastIPv4({}));
}

TEST(AdresseMulticast, MessageHorsPlage) {
    try {
        VerifierAdresseMulticastIPv4({192, 168, 1, 1});
        // Reached only when nothing was thrown; without it a verifier that accepts everything
        // would pass.
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(u"L'adresse du groupe multicast doit être dans la plage d'adresses IP "
                  u"224.0.0.0 - 239.255.255.255.",
                  e.Message);
    }
    try {
        VerifierAdresseMulticastIPv6(TypeAdresseIp(16, 0));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(u"L'adresse du groupe multicast doit être dans la plage d'adresses IP ff00:: - "
                  u"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff.",
                  e.Message);
    }
    EXPECT_NO_THROW(
        VerifierAdresseMulticastIPv6({0xFF, 0x88, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x30}));
}
