/*
 * Pins down the address code from its lowest layer up: texts to bytes and back, order and
 * arithmetic on those bytes, blocks and ranges, then socket addresses, ports and the local host's
 * names. Small helpers turn texts into addresses and block lists into one text, so the cases are
 * tables of readable strings; the block tests therefore also depend on the parser and the writer
 * tested before them. Error messages are compared word for word. The resolution and local host
 * tests read the configuration of the machine they run on.
 */
#include "communication/AdresseIp.h"
#include "communication/UtilitairesIpHlpApi.h"
#include "communication/UtilitairesReseau.h"
#include "communication/UtilitairesWinsock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/Sockets.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace AdresseIp;
using namespace UtilitairesWinsock;
using namespace UtilitairesReseau;

namespace {

// Goes through the throwing parser, so a mistyped literal in a test raises an exception instead of
// passing on an empty address.
TypeAdresseIp Ip(const String& ATexte) {
    return ChaineVersAdresseIp(ATexte);
}

// Keeps the order of the list, so comparing the text checks the order of the blocks as well as
// their bounds. An empty list gives an empty text.
String Blocs(const std::vector<TypeBlocIp>& ABlocs) {
    String texte;
    for (const TypeBlocIp& bloc : ABlocs) {
        if (!texte.empty()) texte += u" ";
        texte += bloc.EnChaine(FormatIPv6Compresse);
    }
    return texte;
}

std::vector<TypeBlocIp> ListeBlocs(std::initializer_list<std::pair<const char16_t*, int>> ABlocs) {
    std::vector<TypeBlocIp> blocs;
    for (const auto& [adresse, bits] : ABlocs)
        blocs.push_back(TypeBlocIp::Create(Ip(adresse), bits));
    return blocs;
}

// --- reading and writing ---

TEST(AdresseIp, LectureDesTextesValides) {
    struct TCas {
        const char16_t* Texte;
        TypeAdresseIp Octets;
    };
    const TypeAdresseIp zeros16(16, 0);
    TypeAdresseIp boucle6(16, 0);
    boucle6[15] = 1;
    // A double colon fills in the missing groups: 1:2:3:4:5::8 writes six, so two zero groups go
    // before the 8. The number of digits in a decimal part is not limited, only its value. The
    // empty text is valid and gives the empty address.
    const TCas cas[] = {
        {u"10.0.0.1", {10, 0, 0, 1}},
        {u"255.255.255.255", {255, 255, 255, 255}},
        // Leading zeros are decimal, as the run time reads integers: never octal.
        {u"010.001.000.009", {10, 1, 0, 9}},
        {u"::", zeros16},
        {u"::1", boucle6},
        {u"2001:DB8::1", {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {u"fe80::", {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"1:2:3:4:5::8", {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0, 0, 0, 0, 8}},
        {u"1:2:3:4:5:6:7:8", {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8}},
        {u"00000000000000000001.2.3.0255", {1, 2, 3, 255}},
        {u"0000:00fF:Ab0::fFfF", {0, 0, 0, 0xff, 0x0a, 0xb0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff}},
        {u"", {}},
    };
    for (const TCas& c : cas) {
        // Starts with a stray byte, so that the cases prove the old content is replaced; for the
        // empty text it must be gone altogether.
        TypeAdresseIp adresse{9};
        EXPECT_TRUE(TryChaineVersAdresseIp(c.Texte, adresse)) << plateforme::EnUtf8(c.Texte);
        EXPECT_EQ(adresse, c.Octets) << plateforme::EnUtf8(c.Texte);
    }
}

TEST(AdresseIp, TextesRefuses) {
    const char16_t* const refuses[] = {
        u"10.0.0.256", u"10.0.0", u"10.0.0.1.2", u"10..0.1", u"10.0.0.",
        // Decimal digits only: the run time's integer reading would take these.
        u"0x7f.0.0.1", u"$7F.0.0.1", u"x7f.0.0.1", u"10.0.0.+1", u"10.0.0.-0", u" 10.0.0.1",
        u"10.0.0.1 ", u"1:2:3:4:5:6:7::", u"1:2:3:4:5:6::8", u"::2:3:4:5:6:7:8", u"1::2::3", u":::",
        u"1:::2", u":1::2", u"1::2:", u"1:2:3:4:5:6:7", u"1:2:3:4:5:6:7:8:9", u"12345::", u"g::",
        u"::ffff:1.2.3.4", u"[::1]", u"10.0.0.1:80", u"1.2.3.4294967296", u"1.2.3.\uFF11", u"+1::",
        u"-1::", u" 1::", u"1 ::", u"0x1::", u"$1::", u"00001::", u"::1g", u"::\uFF11"};
    for (const char16_t* texte : refuses) {
        TypeAdresseIp adresse;
        EXPECT_FALSE(TryChaineVersAdresseIp(texte, adresse)) << plateforme::EnUtf8(texte);
    }
    // The throwing form quotes the refused text as it was given.
    EXPECT_EQ(essais::MessageDe<EConvertError>([] { ChaineVersAdresseIp(u"10.0.0.256"); }),
              u"\"10.0.0.256\" n'est pas une adresse IP valide.");
}

TEST(AdresseIp, FormesEcrites) {
    struct TCas {
        const char16_t* Texte;
        // Format 0 writes four digits per group, 1 drops the leading zeros, 2 also shortens a run
        // of zero groups. A null expectation means that this format is not checked for the case.
        const char16_t* Format0;
        const char16_t* Format1;
        const char16_t* Format2;
    };
    // Format 2 shortens the longest run of zero groups: 1:0:0:2:0:0:0:3 has runs of two and three,
    // and the second goes. When the runs are equal, as in 1:0:0:2:3:0:0:4, the first one goes.
    const TCas cas[] = {
        {u"2001:db8::1", u"2001:0db8:0000:0000:0000:0000:0000:0001", u"2001:db8:0:0:0:0:0:1",
         u"2001:db8::1"},
        {u"1:0:0:2:0:0:0:3", nullptr, nullptr, u"1:0:0:2::3"},
        {u"1:0:0:2:3:0:0:4", nullptr, nullptr, u"1::2:3:0:0:4"},
        {u"::", nullptr, u"0:0:0:0:0:0:0:0", u"::"},
        {u"::1", nullptr, nullptr, u"::1"},
        {u"fe80::", nullptr, nullptr, u"fe80::"},
        // A single zero group stays written.
        {u"1:2:3:0:5:6:7:8", nullptr, nullptr, u"1:2:3:0:5:6:7:8"},
        {u"ABCD:EF01::", u"abcd:ef01:0000:0000:0000:0000:0000:0000", nullptr, u"abcd:ef01::"},
    };
    for (const TCas& c : cas) {
        const TypeAdresseIp adresse = Ip(c.Texte);
        if (c.Format0) {
            EXPECT_EQ(AdresseIpVersChaine(adresse, 0), c.Format0);
        }
        if (c.Format1) {
            EXPECT_EQ(AdresseIpVersChaine(adresse, 1), c.Format1);
        }
        if (c.Format2) {
            EXPECT_EQ(AdresseIpVersChaine(adresse, 2), c.Format2);
        }
    }
    EXPECT_EQ(AdresseIpVersChaine(Ip(u"192.168.001.010"), 2), u"192.168.1.10");
    // No bytes at all means no address and is written as an empty text; a length other than 0, 4
    // or 16, such as the three bytes below, is an error.
    EXPECT_EQ(AdresseIpVersChaine({}, 2), u"");
    EXPECT_EQ(essais::MessageDe<Exception>([] {
                  AdresseIpVersChaine({1, 2, 3}, 0);
              }),
              u"Adresse IP invalide.");
    EXPECT_EQ(essais::MessageDe<Exception>([] { VerifierLongueurIPv4(Ip(u"::1")); }),
              u"Adresse IP invalide.");
    EXPECT_EQ(essais::MessageDe<Exception>([] { VerifierLongueurIPv6(Ip(u"1.2.3.4")); }),
              u"Adresse IP invalide.");
    EXPECT_NO_THROW(VerifierLongueurIPv4(Ip(u"1.2.3.4")));
    EXPECT_NO_THROW(VerifierLongueurIPv6(Ip(u"::1")));
}

// --- order and arithmetic ---

TEST(AdresseIp, OrdreEtArithmetique) {
    EXPECT_LT(ComparerAdressesIp(Ip(u"255.255.255.255"), Ip(u"::")), 0);  // shorter first
    EXPECT_LT(ComparerAdressesIp(Ip(u"10.0.0.1"), Ip(u"10.0.0.200")), 0); // unsigned bytes
    EXPECT_GT(ComparerAdressesIp(Ip(u"128.0.0.0"), Ip(u"127.255.255.255")), 0);
    EXPECT_EQ(ComparerAdressesIp(Ip(u"::1"), Ip(u"0::0:1")), 0);

    TypeAdresseIp b;
    EXPECT_TRUE(AdresseSuivante(Ip(u"10.0.0.255"), b));
    EXPECT_EQ(b, Ip(u"10.0.1.0"));
    // Past the last address the answer is false, yet the result is still written, with the address
    // wrapped round to zero. A caller that ignores the answer goes on from 0.0.0.0.
    EXPECT_FALSE(AdresseSuivante(Ip(u"255.255.255.255"), b));
    EXPECT_EQ(b, Ip(u"0.0.0.0"));
    EXPECT_TRUE(AdressePrecedente(Ip(u"10.0.1.0"), b));
    EXPECT_EQ(b, Ip(u"10.0.0.255"));
    EXPECT_FALSE(AdressePrecedente(Ip(u"::"), b));

    EXPECT_TRUE(AdresseContigue(Ip(u"10.0.0.5"), Ip(u"10.0.0.6")));
    EXPECT_TRUE(AdresseContigue(Ip(u"10.0.0.5"), Ip(u"10.0.0.1")));
    EXPECT_FALSE(AdresseContigue(Ip(u"10.0.0.5"), Ip(u"10.0.0.7")));
    EXPECT_FALSE(AdresseContigue(Ip(u"10.0.0.5"), Ip(u"::")));
    EXPECT_TRUE(AdresseContigue(Ip(u"255.255.255.255"), Ip(u"255.255.255.255")));

    // Counts the bits up to the last one set: 10 is 00001010, whose last set bit is the seventh.
    // In ::8000:0 six zero groups make 96 bits and the next bit is set, hence 97. A block starting
    // at an address needs at least this prefix length.
    EXPECT_EQ(NombreBitsSignificatifs(Ip(u"10.0.0.0")), 7);
    EXPECT_EQ(NombreBitsSignificatifs(Ip(u"0.0.0.0")), 0);
    EXPECT_EQ(NombreBitsSignificatifs(Ip(u"10.0.0.1")), 32);
    EXPECT_EQ(NombreBitsSignificatifs(Ip(u"::8000:0")), 97);
}

// --- blocks and ranges ---

TEST(AdresseIp, Blocs) {
    // The bits after the prefix are cleared for the start and set for the end, so any address of
    // the block may be given to create it.
    const TypeBlocIp bloc = TypeBlocIp::Create(Ip(u"192.168.1.77"), 24);
    EXPECT_EQ(bloc.Plage.Debut, Ip(u"192.168.1.0"));
    EXPECT_EQ(bloc.Plage.Fin, Ip(u"192.168.1.255"));
    EXPECT_EQ(bloc.EnChaine(2), u"192.168.1.0/24");
    EXPECT_EQ(TypeBlocIp::Create(Ip(u"10.1.2.3"), 0).Plage.Fin, Ip(u"255.255.255.255"));
    // A prefix that ends inside a byte: /9 keeps one bit of the second byte, so 255 becomes 128 at
    // the start and 255 at the end.
    const TypeBlocIp impair = TypeBlocIp::Create(Ip(u"10.255.0.0"), 9);
    EXPECT_EQ(impair.Plage.Debut, Ip(u"10.128.0.0"));
    EXPECT_EQ(impair.Plage.Fin, Ip(u"10.255.255.255"));
    EXPECT_EQ(TypeBlocIp::Create(Ip(u"2001:db8::1"), 32).EnChaine(0),
              u"2001:0db8:0000:0000:0000:0000:0000:0000/32");

    // The upper bound in the message follows the family of the address, 32 or 128; both bounds are
    // themselves accepted.
    EXPECT_EQ(essais::MessageDe<Exception>([] { TypeBlocIp::Create(Ip(u"10.0.0.0"), 33); }),
              u"Le suffixe /33 est hors bornes, sa valeur doit être comprise entre 0 et 32.");
    EXPECT_EQ(essais::MessageDe<Exception>([] { TypeBlocIp::Create(Ip(u"::"), -1); }),
              u"Le suffixe /-1 est hors bornes, sa valeur doit être comprise entre 0 et 128.");
    EXPECT_NO_THROW(TypeBlocIp::Create(Ip(u"::"), 128));

    const TypeBlocIp multicast = TypeBlocIp::Create(Ip(u"224.0.0.0"), 4);
    EXPECT_TRUE(multicast.Contient(Ip(u"239.1.2.3")));
    EXPECT_TRUE(multicast.Contient(Ip(u"224.0.0.0")));
    EXPECT_FALSE(multicast.Contient(Ip(u"240.0.0.0")));
    EXPECT_FALSE(multicast.Contient(Ip(u"223.255.255.255")));
    EXPECT_FALSE(multicast.Contient(Ip(u"::e000:1")));
    // The sign places the address relative to the block: negative before it, positive after it. An
    // IPv6 address comes after any IPv4 block, because shorter addresses sort first.
    EXPECT_GT(multicast.Comparer(Ip(u"::")), 0);
    EXPECT_LT(multicast.Comparer(Ip(u"223.0.0.0")), 0);
    EXPECT_GT(multicast.Comparer(Ip(u"240.0.0.0")), 0);
    const TypeBlocIp hote = TypeBlocIp::Create(Ip(u"10.0.0.1"), 32);
    EXPECT_TRUE(hote.Contient(Ip(u"10.0.0.1")));
    EXPECT_FALSE(hote.Contient(Ip(u"10.0.0.2")));
    EXPECT_TRUE(TypeBlocIp::Create(Ip(u"1.2.3.4"), 0).Contient(Ip(u"200.0.0.1")));
}

TEST(AdresseIp, FusionDePlages) {
    TypePlageIp plage{Ip(u"10.0.0.0"), Ip(u"10.0.0.9")};
    // The added range lies inside the first one: the merge succeeds and must not pull the end back
    // from .9 to .5.
    EXPECT_TRUE(plage.Fusionner({Ip(u"10.0.0.3"), Ip(u"10.0.0.5")}));
    EXPECT_EQ(plage.Fin, Ip(u"10.0.0.9"));
    // Ranges that only touch are merged too: .10 directly follows .9.
    EXPECT_TRUE(plage.Fusionner({Ip(u"10.0.0.10"), Ip(u"10.0.0.20")}));
    EXPECT_EQ(plage.Fin, Ip(u"10.0.0.20"));
    // Address .21 is missing between the two ranges, so the merge is refused and the range keeps
    // its end.
    EXPECT_FALSE(plage.Fusionner({Ip(u"10.0.0.22"), Ip(u"10.0.0.30")}));
    EXPECT_EQ(plage.Fin, Ip(u"10.0.0.20"));
    EXPECT_FALSE(plage.Fusionner({Ip(u"::"), Ip(u"::1")}));
}

TEST(AdresseIp, DecompositionDePlages) {
    struct TCas {
        const char16_t* Debut;
        const char16_t* Fin;
        const char16_t* Blocs;
    };
    // Each block must start on its own boundary and stay within the range. From .0 to .5, a /30
    // covers .0 to .3 and a /31 the last two. From .1 to .2 no /31 fits, as it would have to start
    // on an even address, so two /32 remain. The full range must end after its single /0, although
    // the address after it wraps to zero.
    const TCas cas[] = {
        {u"10.0.0.0", u"10.0.0.5", u"10.0.0.0/30 10.0.0.4/31"},
        {u"10.0.0.1", u"10.0.0.2", u"10.0.0.1/32 10.0.0.2/32"},
        {u"10.0.0.7", u"10.0.0.7", u"10.0.0.7/32"},
        {u"10.0.0.0", u"10.0.0.255", u"10.0.0.0/24"},
        {u"0.0.0.0", u"255.255.255.255", u"0.0.0.0/0"},
        {u"10.0.0.1", u"10.0.1.0",
         u"10.0.0.1/32 10.0.0.2/31 10.0.0.4/30 10.0.0.8/29 10.0.0.16/28 10.0.0.32/27 10.0.0.64/26 "
         u"10.0.0.128/25 10.0.1.0/32"},
        {u"192.168.0.255", u"192.168.2.0", u"192.168.0.255/32 192.168.1.0/24 192.168.2.0/32"},
        {u"::", u"::ffff", u"::/112"},
        {u"2001:db8::", u"2001:db8::1:2", u"2001:db8::/112 2001:db8::1:0/127 2001:db8::1:2/128"},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(Blocs(DecomposerPlageIp({Ip(c.Debut), Ip(c.Fin)})), c.Blocs)
            << plateforme::EnUtf8(c.Debut);
    // Reversed bounds raise an error rather than giving an empty list; a range always holds at
    // least one address.
    EXPECT_EQ(essais::MessageDe<Exception>([] {
                  DecomposerPlageIp({Ip(u"10.0.0.5"), Ip(u"10.0.0.4")});
              }),
              u"Plage d'adresses IP vide.");
}

// Every decomposition covers its range exactly, with blocks that start on their boundary.
TEST(AdresseIp, DecompositionCouvreExactementLaPlage) {
    // Tries each pair of bounds from 0 to 63 in the last byte, 2080 ranges. The number of blocks
    // is not checked here, only that they cover the range in order.
    for (int debut = 0; debut < 64; ++debut) {
        for (int fin = debut; fin < 64; ++fin) {
            const TypePlageIp plage{{10, 0, 0, uint8_t(debut)}, {10, 0, 0, uint8_t(fin)}};
            // The address where the next block has to start; a gap, an overlap or a wrong order
            // shows at the first block that differs.
            TypeAdresseIp attendu = plage.Debut;
            for (const TypeBlocIp& bloc : DecomposerPlageIp(plage)) {
                ASSERT_EQ(bloc.Plage.Debut, attendu) << debut << "-" << fin;
                ASSERT_LE(NombreBitsSignificatifs(bloc.Plage.Debut), bloc.NombreBits);
                AdresseSuivante(bloc.Plage.Fin, attendu);
            }
            TypeAdresseIp apres;
            AdresseSuivante(plage.Fin, apres);
            // The walk must stop right after the end of the range, which catches a last block that
            // is missing or runs too far.
            ASSERT_EQ(attendu, apres) << debut << "-" << fin;
        }
    }
}

TEST(AdresseIp, FusionDeBlocs) {
    struct TCas {
        std::vector<TypeBlocIp> Existants;
        std::vector<TypeBlocIp> Nouveaux;
        const char16_t* Resultat;
    };
    // Blocks are joined into ranges, then decomposed again. In the bridging case, 0 to 63, 64 to
    // 127 and 128 to 255 become 0 to 255, one /24. In the backwards case, 8 to 15 touches the new
    // 16 to 31, and the /24 that contains them takes in the whole. Blocks 2 to 3 and 4 to 7 join
    // as well, but no single block can hold 2 to 7, so the same two come out.
    const TCas cas[] = {
        {ListeBlocs({{u"10.0.0.0", 25}}), ListeBlocs({{u"10.0.0.128", 25}}), u"10.0.0.0/24"},
        // Contained: the existing block stays.
        {ListeBlocs({{u"10.0.0.0", 24}}), ListeBlocs({{u"10.0.0.4", 30}}), u"10.0.0.0/24"},
        // A gap keeps both.
        {ListeBlocs({{u"10.0.0.0", 25}}), ListeBlocs({{u"10.0.1.0", 24}}),
         u"10.0.0.0/25 10.0.1.0/24"},
        // Blocks of one list that only touch each other stay apart.
        {ListeBlocs({{u"10.0.0.0", 25}, {u"10.0.0.128", 25}}), {}, u"10.0.0.0/25 10.0.0.128/25"},
        // A new block bridging two existing ones joins them all.
        {ListeBlocs({{u"10.0.0.0", 26}, {u"10.0.0.128", 25}}), ListeBlocs({{u"10.0.0.64", 26}}),
         u"10.0.0.0/24"},
        // A cluster grows backwards over an earlier block that covers it.
        {ListeBlocs({{u"10.0.0.0", 24}, {u"10.0.0.8", 29}}), ListeBlocs({{u"10.0.0.16", 28}}),
         u"10.0.0.0/24"},
        // Touching across the lists, not aligned: the joined range is decomposed again.
        {ListeBlocs({{u"10.0.0.2", 31}}), ListeBlocs({{u"10.0.0.4", 30}}),
         u"10.0.0.2/31 10.0.0.4/30"},
        {ListeBlocs({{u"10.0.0.4", 30}}), ListeBlocs({{u"10.0.0.0", 30}}), u"10.0.0.0/29"},
        // Families apart.
        {ListeBlocs({{u"10.0.0.0", 8}}), ListeBlocs({{u"::", 1}}), u"10.0.0.0/8 ::/1"},
        {ListeBlocs({{u"::", 1}}), ListeBlocs({{u"8000::", 1}}), u"::/0"},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(Blocs(FusionnerBlocsIp(c.Existants, c.Nouveaux)), c.Resultat)
            << plateforme::EnUtf8(c.Resultat);
}

// --- socket addresses ---

String TexteDe(int AFamille, const String& ATexte) {
    // A round trip through the binary socket address; the parser throws on an unreadable text,
    // which makes the calling test fail.
    return AdresseVersChaine(ChaineVersAdresse(AFamille, ATexte));
}

TEST(UtilitairesWinsock, AdressesDeSocketEnTexte) {
    // Comes first, because the next two lines look at the state that it sets up.
    UtilitairesWinsock::InitialiserWinsock();
    EXPECT_TRUE(TSingletonInitialisationWinsock::EstInitialise());
    EXPECT_EQ(TSingletonInitialisationWinsock::Donnees().wHighVersion, plateforme::MAKEWORD(2, 2));

    struct TCas {
        int Famille;
        const char16_t* Texte;
        const char16_t* Ecrit;
    };
    const TCas cas[] = {
        // Leading zeros removed first: no octal reading.
        {AF_INET, u"192.168.001.010", u"192.168.1.10"},
        {AF_INET, u"010.001.000.1", u"10.1.0.1"},
        {AF_INET, u"10..1.1", u"10.0.1.1"},
        {AF_INET, u"127.0.0.1:8080", u"127.0.0.1:8080"},
        {AF_INET, u"127.0.0.1:0", u"127.0.0.1"},
        {AF_INET, u"127.0.0.1:", u"127.0.0.1"},
        {AF_INET6, u"::1", u"::1"},
        {AF_INET6, u"2001:DB8:0:0:0:0:0:1", u"2001:db8::1"},
        {AF_INET6, u"[::1]:443", u"[::1]:443"},
        {AF_INET6, u"fe80::1%3", u"fe80::1%3"},
        {AF_INET6, u"[fe80::1%3]:80", u"[fe80::1%3]:80"},
        {AF_INET6, u"::ffff:1.2.3.4", u"::ffff:1.2.3.4"},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(TexteDe(c.Famille, c.Texte), c.Ecrit) << plateforme::EnUtf8(c.Texte);

    const sockaddr_storage v4 = ChaineVersAdresse(AF_INET, u"192.168.001.010:80");
    EXPECT_EQ(v4.ss_family, AF_INET);
    EXPECT_EQ(GetPortIPv4(v4), 80);
    const uint8_t attendu[4] = {192, 168, 1, 10};
    // The address is held in network order, so its bytes are compared in memory; comparing it as
    // an integer would depend on the processor's byte order.
    EXPECT_EQ(std::memcmp(&VerifierAdresseIPv4(v4).sin_addr, attendu, 4), 0);

    const char16_t* const refuses[][2] = {
        {u"0x7f.0.0.1", u"AF_INET"},    {u"256.0.0.1", u"AF_INET"}, {u"1.2.3", u"AF_INET"},
        {u"1.2.3.4:65536", u"AF_INET"}, {u"localhost", u"AF_INET"}, {u"::1", u"AF_INET"},
        {u"1::2::3", u"AF_INET6"},      {u"[::1", u"AF_INET6"},     {u"[::1]:x", u"AF_INET6"},
        {u"1.2.3.4", u"AF_INET6"}};
    for (const auto& refus : refuses) {
        sockaddr_storage adresse;
        // Index 7 is the digit of AF_INET6, or the terminating null of AF_INET, so it stays within
        // both texts.
        const int famille = refus[1][7] == u'6' ? AF_INET6 : AF_INET;
        EXPECT_FALSE(TryChaineVersAdresse(famille, refus[0], adresse))
            << plateforme::EnUtf8(refus[0]);
    }
    EXPECT_EQ(essais::MessageDe<Exception>([] { ChaineVersAdresse(AF_INET, u"1.2.3"); }),
              u"Adresse invalide (WSAStringToAddress, 10022) : " +
                  plateforme::SysErrorMessage(plateforme::WSAEINVAL));
    sockaddr_storage inconnue{};
    // A family that has no text form here: the error must carry the Winsock code 10022
    // (WSAEINVAL).
    inconnue.ss_family = AF_UNIX;
    EXPECT_EQ(essais::MessageDe<Exception>([&] { AdresseVersChaine(inconnue); }),
              u"Adresse invalide (WSAAddressToString, 10022) : " +
                  plateforme::SysErrorMessage(plateforme::WSAEINVAL));
}

TEST(UtilitairesWinsock, ChampsDesAdresses) {
    sockaddr_storage v4 = ChaineVersAdresse(AF_INET, u"10.0.0.1");
    sockaddr_storage v6 = ChaineVersAdresse(AF_INET6, u"::1");
    const String mauvais = u"L'adresse n'est pas une adresse valide pour ce protocole.";
    EXPECT_EQ(essais::MessageDe<Exception>([&] { VerifierAdresseIPv4(v6); }), mauvais);
    EXPECT_EQ(essais::MessageDe<Exception>([&] { VerifierAdresseIPv6(v4); }), mauvais);
    EXPECT_EQ(essais::MessageDe<Exception>([&] { GetPortIPv4(v6); }), mauvais);
    EXPECT_EQ(essais::MessageDe<Exception>([&] { SetPortIPv6(v4, 1); }), mauvais);

    // The port's two bytes differ, so a missing swap shows: the high byte 0x12 must come first in
    // memory, while the getter gives back the host's value.
    SetPortIPv4(v4, 0x1234);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&VerifierAdresseIPv4(v4).sin_port)[0], 0x12);
    EXPECT_EQ(GetPortIPv4(v4), 0x1234);
    SetPortIPv6(v6, 443);
    EXPECT_EQ(GetPortIPv6(v6), 443);

    SetAdresseIPv4(v4, {192, 0, 2, 7});
    // Changing the address keeps the port set earlier: 0x1234 is 4660.
    EXPECT_EQ(AdresseVersChaine(v4), u"192.0.2.7:4660");
    SetAdresseIPv6(v6, Ip(u"2001:db8::7"));
    EXPECT_EQ(AdresseVersChaine(v6), u"[2001:db8::7]:443");
    EXPECT_EQ(essais::MessageDe<Exception>([&] { SetAdresseIPv4(v4, Ip(u"::1")); }),
              u"Adresse IP invalide.");
    EXPECT_EQ(essais::MessageDe<Exception>([&] {
                  SetAdresseIPv6(v6, {1, 2, 3, 4});
              }),
              u"Adresse IP invalide.");
    // The family field is not touched.
    sockaddr_storage vide{};
    SetAdresseIPv4(vide, {1, 2, 3, 4});
    // A caller that fills a blank storage therefore has to set the family itself.
    EXPECT_EQ(vide.ss_family, AF_UNSPEC);
}

TEST(UtilitairesWinsock, Resolution) {
    // A literal: one complete entry, the rest of the storage zero.
    const auto litteral =
        ResoudreAdresses(u"::1", u"80", AI_NUMERICHOST, AF_UNSPEC, SOCK_STREAM, 0);
    // The stream socket type matters: without one, a resolver may return the same address once per
    // socket type.
    ASSERT_EQ(litteral.size(), 1u);
    EXPECT_EQ(AdresseVersChaine(litteral[0]), u"[::1]:80");
    const auto* octets = reinterpret_cast<const uint8_t*>(&litteral[0]);
    // An IPv6 address fills only the beginning of the storage; copying it into uninitialised
    // memory would leave stray bytes in the rest.
    for (size_t i = sizeof(sockaddr_in6); i < sizeof(sockaddr_storage); ++i)
        ASSERT_EQ(octets[i], 0);

    const auto locales = ResoudreAdresses(u"localhost", u"", AI_PASSIVE, AF_UNSPEC, SOCK_STREAM, 0);
    ASSERT_FALSE(locales.empty());
    // localhost may resolve to ::1 as well, in an order that depends on the machine; choosing the
    // IPv4 entry makes the result predictable.
    const sockaddr_storage choisie = ChoisirAdresseIPv4DePreference(locales);
    EXPECT_EQ(AdresseVersChaine(choisie), u"127.0.0.1");

    const String attendu = u"Échec de la résolution DNS du nom \"exemple.invalid\" (GetAddrInfoW, "
                           u"11001) : " +
                           plateforme::SysErrorMessage(plateforme::WSAHOST_NOT_FOUND) +
                           u".\r\nVeuillez vérifier que l'adresse saisie \"exemple.invalid\" est "
                           u"correcte.";
    // Numeric only: an unreadable literal fails without asking any name server.
    EXPECT_EQ(essais::MessageDe<Exception>([] {
                  ResoudreAdresses(u"exemple.invalid", u"", AI_NUMERICHOST, AF_UNSPEC, SOCK_STREAM,
                                   0);
              }),
              attendu);
}

TEST(UtilitairesWinsock, ChoixDeLAdresseIPv4) {
    const sockaddr_storage v6 = ChaineVersAdresse(AF_INET6, u"[::1]:25");
    const sockaddr_storage v4 = ChaineVersAdresse(AF_INET, u"127.0.0.1:25");
    const sockaddr_storage autreV4 = ChaineVersAdresse(AF_INET, u"127.0.0.2:25");
    // The IPv6 address comes first in the list, so picking the first entry would fail; of the two
    // IPv4 addresses the earlier one wins.
    EXPECT_EQ(AdresseVersChaine(ChoisirAdresseIPv4DePreference({v6, v4, autreV4})),
              u"127.0.0.1:25");
    // Without any IPv4 address the IPv6 one is returned; only an empty list is an error.
    EXPECT_EQ(AdresseVersChaine(ChoisirAdresseIPv4DePreference({v6})), u"[::1]:25");
    EXPECT_THROW(ChoisirAdresseIPv4DePreference({}), Exception);
}

// --- ports ---

TEST(UtilitairesReseau, ClassesEtLectureDesPorts) {
    struct TCas {
        const char16_t* Texte;
        TypeClassePort Classe;
        uint16_t Port;
    };
    // The cases sit on each side of the limits between classes. A whole number that does not fit,
    // even one beyond 32 bits, is out of bounds; any other text is looked up as a service name, so
    // 70000x is an unknown service and not a bad number.
    const TCas cas[] = {
        {u"", cpAucunPort, 0},
        {u"0", cpAucunPort, 0},
        {u"1", cpPortReserve, 1},
        {u"1023", cpPortReserve, 1023},
        {u"1024", cpPortEnregistre, 1024},
        {u"49151", cpPortEnregistre, 49151},
        {u"49152", cpPortDynamique, 49152},
        {u"65535", cpPortDynamique, 65535},
        {u"65536", cpHorsBornes, 0},
        {u"-1", cpHorsBornes, 0},
        {u"99999999999", cpHorsBornes, 0},
        {u"http", cpPortReserve, 80},
        {u"70000x", cpServiceInconnu, 0},
    };
    for (const TCas& c : cas) {
        // Starts at 7, so that an expected 0 proves the port is written even when the text gives
        // none.
        uint16_t port = 7;
        EXPECT_EQ(AnalyserPort(c.Texte, port), c.Classe) << plateforme::EnUtf8(c.Texte);
        EXPECT_EQ(port, c.Port) << plateforme::EnUtf8(c.Texte);
    }
    EXPECT_EQ(ClasserPort(0), cpAucunPort);
    EXPECT_EQ(ClasserPort(1023), cpPortReserve);
    EXPECT_EQ(ClasserPort(49152), cpPortDynamique);

    EXPECT_EQ(ChaineVersPort(u"http"), 80);
    EXPECT_EQ(ChaineVersPort(u"8080"), 8080);
    // No port, out of bounds and unknown service all end in the same message here. With the empty
    // text it simply begins with the space.
    for (const char16_t* texte : {u"0", u"65536", u"70000x", u""})
        EXPECT_EQ(essais::MessageDe<Exception>([&] { ChaineVersPort(texte); }),
                  String(texte) + u" n'est pas un numéro de port valide.");
    EXPECT_EQ(PortVersChaine(0), u"");
    EXPECT_EQ(PortVersChaine(8080), u"8080");
}

TEST(UtilitairesReseau, VerificationDesPorts) {
    String message = u"ancien";
    // True with a message is a warning: the port is accepted, but it is a reserved one. Callers
    // must read the result and the message separately.
    EXPECT_TRUE(VerifierPort(80, false, {}, message));
    EXPECT_EQ(message, u"80 est un numéro de port TCP réservé. Il est possible que cela pose des "
                       u"problèmes de compatibilité avec d'autres applications.");
    // The second argument accepts reserved ports without the warning, and the message left by the
    // previous call is cleared.
    EXPECT_TRUE(VerifierPort(80, true, {}, message));
    EXPECT_EQ(message, u"");
    // The third argument lists the ports that are refused in this context.
    EXPECT_FALSE(VerifierPort(49300, false, {49300, 49400}, message));
    EXPECT_EQ(message, u"Le port 49300 n'est pas autorisé dans ce contexte");
    // A listed port is refused even when it is also reserved; the refusal replaces the warning.
    EXPECT_FALSE(VerifierPort(80, false, {80}, message));
    EXPECT_EQ(message, u"Le port 80 n'est pas autorisé dans ce contexte");
    EXPECT_TRUE(VerifierPort(8080, false, {49300}, message));
    EXPECT_EQ(message, u"");
    EXPECT_FALSE(VerifierPort(0, false, {}, message));
    EXPECT_EQ(message, u"0 n'est pas un numéro de port valide.");

    uint16_t port;
    EXPECT_FALSE(VerifierSaisiePort(u"nimportequoi", false, {}, port, message));
    EXPECT_EQ(message, u"Impossible de trouver le service nimportequoi. Vérifier l'orthographe ou "
                       u"définir le service.");
    EXPECT_FALSE(VerifierSaisiePort(u"70000", false, {}, port, message));
    EXPECT_EQ(message, u"70000 n'est pas un numéro de port valide.");
    // An empty entry is read as port 0, and the message names that 0, whereas 70000 above is
    // quoted as typed.
    EXPECT_FALSE(VerifierSaisiePort(u"", false, {}, port, message));
    EXPECT_EQ(message, u"0 n'est pas un numéro de port valide.");
    EXPECT_TRUE(VerifierSaisiePort(u"http", true, {}, port, message));
    EXPECT_EQ(port, 80);
    EXPECT_EQ(message, u"");
    // The port is written although it is refused, so a caller must rely on the result and not on a
    // non-zero port.
    EXPECT_FALSE(VerifierSaisiePort(u"49300", true, {49300}, port, message));
    EXPECT_EQ(port, 49300);
}

// --- the local host ---

TEST(UtilitairesReseau, AdressesEtNomDuPoste) {
    const std::vector<String> adresses = AdressesIPLocales();
    ASSERT_FALSE(adresses.empty());
    for (const String& adresse : adresses) {
        TypeAdresseIp octets;
        EXPECT_TRUE(TryChaineVersAdresseIp(adresse, octets)) << plateforme::EnUtf8(adresse);
        // Four bytes each: the list holds IPv4 addresses only.
        EXPECT_EQ(octets.size(), 4u);
    }

    String hote, domaine;
    UtilitairesIpHlpApi::GetParametresReseau(hote, domaine);
    EXPECT_FALSE(hote.empty());
    // The host name comes without its domain, which is returned apart and may be empty.
    EXPECT_EQ(hote.find(u'.'), String::npos);
    // The dot is added only when there is a domain; otherwise the full name is the host name
    // alone.
    EXPECT_EQ(UtilitairesIpHlpApi::GetNomCompletPoste(),
              domaine.empty() ? hote : hote + u"." + domaine);
}

} // namespace
