#include "platform/rtl/CodagePourcent.h"

#include <gtest/gtest.h>

using plateforme::EncoderPourcent;

TEST(CodagePourcent, OctetsHorsDesCaracteresNonReserves) {
    EXPECT_EQ(u"", EncoderPourcent(u""));
    EXPECT_EQ(u"AZaz09-._~", EncoderPourcent(u"AZaz09-._~"));
    EXPECT_EQ(u"%20%25%2B%2F%3F%26%3D%00%7F",
              EncoderPourcent(String(u" %+/?&=") + Char(0) + u"\x7F"));
    EXPECT_EQ(u"%C3%A9%E2%82%AC%F0%9F%98%80", EncoderPourcent(u"é€\U0001F600"));
    EXPECT_EQ(u"a%EF%BF%BDb", EncoderPourcent(u"a" + String(1, Char(0xD800)) + u"b"));
}

// A format may escape some of the unreserved characters too; the others stay.
TEST(CodagePourcent, NonReservesEchappesEnPlus) {
    EXPECT_EQ(u"a%2Eb%7Ec-d_e", EncoderPourcent(u"a.b~c-d_e", ".~"));
    EXPECT_EQ(u"AbC%20", EncoderPourcent(u"AbC ", "xyz"));
}
