#include "foundation/system/OffuscationMemoire.h"

#include "foundation/system/FluxOffuscation.h"
#include "foundation/text/Hexa.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Essais.h"
#include "tests/support/Locales.h"
#include "tests/support/Outils.h"
#include "tests/support/SecretMachineEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

using namespace OffuscationMemoire;

// A form built by hand: the seed, then the given body (clear bytes and padding) XORed with
// the stream, as Offusquer lays it out.
TBytes FormeDe(uint32_t AGraine, const TBytes& ACorps) {
    TBytes r{static_cast<uint8_t>(AGraine), static_cast<uint8_t>(AGraine >> 8),
             static_cast<uint8_t>(AGraine >> 16), static_cast<uint8_t>(AGraine >> 24)};
    r.resize(4 + ACorps.size());
    AppliquerFlux(ACorps.data(), r.data() + 4, static_cast<int>(ACorps.size()), r.data(), 4);
    return r;
}

TBytes Corps(const TBytes& AClair, size_t ATaille, uint8_t ARemplissage) {
    TBytes r = AClair;
    r.resize(ATaille, ARemplissage);
    return r;
}

void AttendreErreurDesoffuscation(const std::function<void()>& AAction) {
    EXPECT_EQ(u"Erreur de déssoffuscation.", essais::MessageDeClasse<Exception>(AAction));
}

void AttendreErreurHexa(const String& ATexte) {
    EXPECT_EQ(u"Valeur héxadécimale incorrecte",
              essais::MessageDe<EConvertError>([&] { TypeLoginOffusque::CreateHexa(ATexte); }))
        << plateforme::EnUtf8(ATexte);
}

TEST(FluxOffuscation, DeterministePrefixeEtLongueursImpaires) {
    const uint8_t graine[4] = {1, 2, 3, 4};
    TBytes long_, court, autre;
    FluxOffuscation::GenererFlux(long_, graine, 4, 64);
    ASSERT_EQ(long_.size(), 64u);
    // Settings files and peers rely on this exact stream: it must never change.
    EXPECT_EQ(Hexa::OctetsEnHexa(TBytes(long_.begin(), long_.begin() + 16), true),
              u"00AF37EFF90B7D9BA5152B9F5503E38C");
    for (int n : {1, 2, 15, 16, 17, 63}) {
        FluxOffuscation::GenererFlux(court, graine, 4, n);
        EXPECT_EQ(court, TBytes(long_.begin(), long_.begin() + n)) << n;
    }
    const uint8_t graine2[4] = {1, 2, 3, 5};
    FluxOffuscation::GenererFlux(autre, graine2, 4, 64);
    EXPECT_NE(autre, long_);
    for (int n : {0, -3}) {
        FluxOffuscation::GenererFlux(court, graine, 4, n);
        EXPECT_TRUE(court.empty()) << n;
    }

    // In place or not, the same XOR; nothing written for a count of 0 or less.
    TBytes source(33);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(i * 7);
    TBytes destination(33), surPlace = source;
    AppliquerFlux(source.data(), destination.data(), 33, graine, 4);
    AppliquerFlux(surPlace.data(), surPlace.data(), 33, graine, 4);
    EXPECT_EQ(destination, surPlace);
    for (size_t i = 0; i < source.size(); ++i)
        EXPECT_EQ(destination[i], source[i] ^ long_[i]) << i;
    TBytes intact = source;
    AppliquerFlux(source.data(), intact.data(), 0, graine, 4);
    AppliquerFlux(source.data(), intact.data(), -1, graine, 4);
    EXPECT_EQ(intact, source);
}

TEST(OffuscationMemoire, TaillesRemplissageEtAllerRetour) {
    const struct {
        size_t Longueur;
        size_t TailleForme;
    } cas[] = {{0, 20}, {1, 20}, {15, 20}, {16, 36}, {17, 36}, {31, 36}, {32, 52}};
    for (const auto& c : cas) {
        TBytes clair(c.Longueur);
        for (size_t i = 0; i < clair.size(); ++i)
            clair[i] = static_cast<uint8_t>('a' + i % 26);
        const TBytes forme = Offusquer(clair);
        ASSERT_EQ(forme.size(), c.TailleForme) << c.Longueur;
        EXPECT_EQ(Desoffusquer(forme), clair) << c.Longueur;
        // The layout: the body under the seed's stream is the value then P - L bytes of P - L.
        const size_t p = c.TailleForme - 4;
        TBytes corps(p);
        AppliquerFlux(forme.data() + 4, corps.data(), static_cast<int>(p), forme.data(), 4);
        EXPECT_EQ(corps, Corps(clair, p, static_cast<uint8_t>(p - c.Longueur))) << c.Longueur;
        if (c.Longueur >= 4) {
            EXPECT_EQ(std::search(forme.begin(), forme.end(), clair.begin(), clair.end()),
                      forme.end());
        }
    }
    for (const char16_t* texte : {u"", u"a", u"mot de passe très secret 😀"})
        EXPECT_EQ(DesoffusquerChaine(OffusquerChaine(texte)), texte);
}

TEST(OffuscationMemoire, DeuxFormesDUneValeurSontEgales) {
    const TBytes a = OffusquerChaine(u"Identique");
    const TBytes b = OffusquerChaine(u"Identique");
    EXPECT_NE(a, b);
    EXPECT_EQ(ComparerOffusques(a, b, {}), 0);
    EXPECT_EQ(ComparerOffusques(a, a, {}), 0);

    essais::SousChaqueLocale([&](const char* locale) {
        const struct {
            const char16_t* A;
            const char16_t* B;
            TCompareOptions Options;
            int Attendu;
        } cas[] = {
            {u"a", u"b", {}, -1},
            {u"b", u"a", {}, 1},
            {u"", u"a", {}, -1},
            {u"Istanbul", u"istanbul", {}, 1},
            {u"Istanbul", u"istanbul", {coIgnoreCase}, 0},
            {u"élève", u"eleve", {coIgnoreCase}, 1},
            {u"élève", u"ELEVE", {coIgnoreCase, coIgnoreNonSpace}, 0},
        };
        for (const auto& c : cas) {
            EXPECT_EQ(ComparerOffusques(OffusquerChaine(c.A), OffusquerChaine(c.B), c.Options),
                      c.Attendu)
                << locale << " " << plateforme::EnUtf8(c.A) << " " << plateforme::EnUtf8(c.B);
        }
    });
}

TEST(OffuscationMemoire, FormesEndommageesRefusees) {
    const TBytes clair{'a', 'b', 'c'};
    const TBytes refusees[] = {
        {},
        {1, 2, 3, 4},                      // seed only
        TBytes(21, 7),                     // 17 bytes after the seed
        TBytes(19, 7),                     // 15 bytes after the seed
        FormeDe(42, Corps(clair, 16, 0)),  // padding count 0
        FormeDe(42, Corps(clair, 16, 17)), // padding count 17
        FormeDe(42,
                [&] { // padding bytes not all equal to their count
                    TBytes c = Corps(clair, 16, 13);
                    c[5] = 12;
                    return c;
                }()),
    };
    for (const TBytes& forme : refusees) {
        TBytes octets{9, 9};
        EXPECT_FALSE(EssayerDesoffusquer(forme, octets)) << forme.size();
        EXPECT_TRUE(octets.empty());
        String texte = u"reste";
        EXPECT_FALSE(EssayerDesoffusquerChaine(forme, texte)) << forme.size();
        EXPECT_TRUE(texte.empty());
        AttendreErreurDesoffuscation([&] { Desoffusquer(forme); });
        AttendreErreurDesoffuscation([&] { DesoffusquerChaine(forme); });
    }
    // Built the same way with the right padding, the form reads.
    EXPECT_EQ(Desoffusquer(FormeDe(42, Corps(clair, 16, 13))), clair);
    EXPECT_EQ(Desoffusquer(FormeDe(7, TBytes(16, 16))), TBytes{});

    // A holder never assigned is no valid form; a damaged one fails when made clear or
    // compared with another value, not when it is identical to the other form.
    AttendreErreurDesoffuscation([] { TypeLoginOffusque{}.EnClair(); });
    TypeMotDePasseOffusque abime = TypeMotDePasseOffusque::Create(u"secret");
    abime.ValeurOffusquee.resize(19);
    const TypeMotDePasseOffusque sain = TypeMotDePasseOffusque::Create(u"secret");
    AttendreErreurDesoffuscation([&] { abime.EnClair(); });
    AttendreErreurDesoffuscation([&] { TypeMotDePasseOffusque::Comparer(abime, sain); });
    AttendreErreurDesoffuscation([&] { sain.MemeValeurQue(abime); });
    EXPECT_TRUE(abime.MemeValeurQue(abime.Dupliquer()));
}

TEST(OffuscationMemoire, LoginsSansCasseMotsDePasseExacts) {
    EXPECT_TRUE(
        TypeLoginOffusque::Create(u"Dupont").MemeValeurQue(TypeLoginOffusque::Create(u"DUPONT")));
    EXPECT_FALSE(TypeMotDePasseOffusque::Create(u"Secret").MemeValeurQue(
        TypeMotDePasseOffusque::Create(u"SECRET")));
    EXPECT_TRUE(TypeMotDePasseOffusque::Create(u"Secret").MemeValeurQue(
        TypeMotDePasseOffusque::Create(u"Secret")));
    EXPECT_EQ(TypeLoginOffusque::Comparer(TypeLoginOffusque::Create(u"alice"),
                                          TypeLoginOffusque::Create(u"Bob")),
              -1);
    EXPECT_TRUE(TypeLoginOffusque::Create(u"x").ModeComparaison == TCompareOptions{coIgnoreCase});
    EXPECT_TRUE(TypeMotDePasseOffusque::Create(u"x").ModeComparaison.EstVide());

    // The modes of both sides add up.
    TypeMotDePasseOffusque a = TypeMotDePasseOffusque::Create(u"élève");
    const TypeMotDePasseOffusque b = TypeMotDePasseOffusque::Create(u"eleve");
    EXPECT_FALSE(a.MemeValeurQue(b));
    a.ModeComparaison = {coIgnoreNonSpace};
    EXPECT_TRUE(a.MemeValeurQue(b));
    EXPECT_TRUE(b.MemeValeurQue(a));

    // Blanks and control characters at both ends are dropped, inner ones kept.
    EXPECT_EQ(TypeLoginOffusque::Create(u" \t\x01\r\n jean  dupont \x1F ").EnClair(),
              u"jean  dupont");
    EXPECT_EQ(TypeMotDePasseOffusque::Create(u" \t ").EnClair(), u"");
    EXPECT_EQ(TypeMotDePasseOffusque::Create(u" \t ").ValeurOffusquee.size(), 20u);
}

TEST(OffuscationMemoire, FormeStockeeEnHexadecimal) {
    const String login = TypeLoginOffusque::Create(u"").EnChaineStockage();
    EXPECT_EQ(login.size(), 48u);
    EXPECT_EQ(login.substr(40), u"01000000");
    const String motDePasse =
        TypeMotDePasseOffusque::Create(u"0123456789abcdef").EnChaineStockage();
    EXPECT_EQ(motDePasse.size(), 80u);
    EXPECT_EQ(motDePasse.substr(72), u"00000000");
    for (const String& s : {login, motDePasse})
        EXPECT_EQ(s.find_first_not_of(u"0123456789ABCDEF"), String::npos);

    // Round trips, lower-case digits accepted, modes kept.
    for (const char16_t* texte : {u"", u"Dupont", u"élève 😀 ", u"0123456789abcdef"}) {
        const TypeLoginOffusque l = TypeLoginOffusque::Create(texte);
        const String stocke = l.EnChaineStockage();
        String minuscules = stocke;
        std::transform(minuscules.begin(), minuscules.end(), minuscules.begin(),
                       [](Char c) { return c >= u'A' && c <= u'F' ? Char(c + 32) : c; });
        for (const String& s : {stocke, minuscules}) {
            const TypeLoginOffusque relu = TypeLoginOffusque::CreateHexa(s);
            EXPECT_EQ(relu.ValeurOffusquee, l.ValeurOffusquee);
            EXPECT_TRUE(relu.ModeComparaison == TCompareOptions{coIgnoreCase});
            EXPECT_EQ(relu.EnChaineStockage(), stocke);
            EXPECT_TRUE(relu.MemeValeurQue(TypeLoginOffusque::Create(String(texte) + u"  ")));
        }
        const TypeMotDePasseOffusque m = TypeMotDePasseOffusque::Create(texte);
        const TypeMotDePasseOffusque mRelu =
            TypeMotDePasseOffusque::CreateHexa(m.EnChaineStockage());
        EXPECT_EQ(mRelu.ValeurOffusquee, m.ValeurOffusquee);
        EXPECT_TRUE(mRelu.ModeComparaison.EstVide());
    }

    // A value stored by an earlier run reads back the same.
    EXPECT_EQ(TypeLoginOffusque::CreateHexa(u"78563412A49D66BEFDE2EA58D061361CF4932C8D01000000")
                  .EnClair(),
              u"Dupont");

    // Stored codes: bit 0 ignores case, bit 1 accents; other bits are not kept.
    const String forme = Hexa::OctetsEnHexa(OffusquerChaine(u"élève"), true);
    const struct {
        const char16_t* Code;
        TCompareOptions Mode;
    } codes[] = {{u"00000000", {}},
                 {u"01000000", {coIgnoreCase}},
                 {u"02000000", {coIgnoreNonSpace}},
                 {u"03000000", {coIgnoreCase, coIgnoreNonSpace}},
                 {u"FCFFFFFF", {}}};
    for (const auto& c : codes) {
        const TypeMotDePasseOffusque m = TypeMotDePasseOffusque::CreateHexa(forme + c.Code);
        EXPECT_TRUE(m.ModeComparaison == c.Mode) << plateforme::EnUtf8(c.Code);
        EXPECT_EQ(m.EnClair(), u"élève");
    }
    EXPECT_TRUE(TypeMotDePasseOffusque::CreateHexa(forme + u"02000000")
                    .MemeValeurQue(TypeMotDePasseOffusque::Create(u"eleve")));
    EXPECT_TRUE(ModeEnCodeStockage(
                    {coIgnoreCase, coIgnoreNonSpace, coIgnoreSymbols, coLingIgnoreCase}) == 3u);
}

TEST(OffuscationMemoire, TexteStockeMalForme) {
    const String valide = TypeLoginOffusque::Create(u"x").EnChaineStockage();
    for (const String& texte : {valide.substr(1), valide + u"0", String(u"0"), String(u""),
                                String(u"0100000"), valide.substr(0, 10) + u"G" + valide.substr(11),
                                valide.substr(0, valide.size() - 1) + u"z"})
        AttendreErreurHexa(texte);
    // Only the code: an empty form, refused when made clear.
    EXPECT_TRUE(TypeLoginOffusque::CreateHexa(u"01000000").ValeurOffusquee.empty());

    // A refused text leaves the holder as it was.
    TypeLoginOffusque l = TypeLoginOffusque::Create(u"garde");
    EXPECT_THROW(l.ChargerChaineStockage(u"ABC01000000"), EConvertError);
    EXPECT_EQ(l.EnClair(), u"garde");
    EXPECT_TRUE(l.ModeComparaison == TCompareOptions{coIgnoreCase});
}

TEST(OffuscationMemoire, CopiesEtFormesDeTrace) {
    const TypeMotDePasseOffusque original = TypeMotDePasseOffusque::Create(u"s3cr3t");
    TypeMotDePasseOffusque copie = original.Dupliquer();
    EXPECT_EQ(copie.ValeurOffusquee, original.ValeurOffusquee);
    EXPECT_NE(copie.ValeurOffusquee.data(), original.ValeurOffusquee.data());
    copie.ValeurOffusquee[5] ^= 0xFF;
    EXPECT_EQ(original.EnClair(), u"s3cr3t");
    const TypeLoginOffusque login = TypeLoginOffusque::Create(u"dupont").Dupliquer();
    EXPECT_TRUE(login.ModeComparaison == TCompareOptions{coIgnoreCase});

    EXPECT_EQ(original.EnChaineTrace(), u"********");
    EXPECT_EQ(login.EnChaineTrace(), u"********");
    std::ostringstream flux;
    flux << original << " " << login;
    EXPECT_EQ(flux.str(), "******** ********");
    EXPECT_EQ(testing::PrintToString(login), "********");

    String texte = u"clair";
    Effacer(texte);
    EXPECT_TRUE(texte.empty());
    TBytes octets{1, 2, 3};
    Effacer(octets);
    EXPECT_TRUE(octets.empty());
}

} // namespace

namespace {
String DebutDuFlux() {
    const uint8_t graine[4] = {1, 2, 3, 4};
    TBytes flux;
    FluxOffuscation::GenererFlux(flux, graine, 4, 16);
    return Hexa::OctetsEnHexa(flux, true);
}

} // namespace

// The key is read once per process: each case runs in a process of its own.
TEST(FluxOffuscation, CleReglageDeLaMachine) {
    if (essais::DansUnProcessusAPart()) return;
    essais::TSecretMachineEssai secret("CleOffuscation");
    ASSERT_TRUE(secret.Ecrire(std::string(64, '7'), 0400));
    EXPECT_NE(u"00AF37EFF90B7D9BA5152B9F5503E38C", DebutDuFlux());
}

TEST(FluxOffuscation, CleLisibleParDAutresIgnoree) {
    if (essais::DansUnProcessusAPart()) return;
    essais::TSecretMachineEssai secret("CleOffuscation");
    ASSERT_TRUE(secret.Ecrire(std::string(64, '7'), 0404));
    EXPECT_EQ(u"00AF37EFF90B7D9BA5152B9F5503E38C", DebutDuFlux());
}

// The key's 64 digits in either case: 0xAB for each byte here.
TEST(FluxOffuscation, CleEnChiffresDesDeuxCasses) {
    if (essais::DansUnProcessusAPart()) return;
    std::string cle;
    for (int i = 0; i < 16; ++i)
        cle += "aBAb";
    essais::TSecretMachineEssai secret("CleOffuscation");
    ASSERT_TRUE(secret.Ecrire(cle, 0400));
    EXPECT_EQ(u"CD40DBF4CAE7EF628834EAE7FB57588A", DebutDuFlux());
}

TEST(FluxOffuscation, CleAvecUnChiffreIncorrectIgnoree) {
    if (essais::DansUnProcessusAPart()) return;
    essais::TSecretMachineEssai secret("CleOffuscation");
    ASSERT_TRUE(secret.Ecrire(std::string(63, '7') + "g", 0400));
    EXPECT_EQ(u"00AF37EFF90B7D9BA5152B9F5503E38C", DebutDuFlux());
}

TEST(FluxOffuscation, CleMalFormeeIgnoree) {
    if (essais::DansUnProcessusAPart()) return;
    essais::TSecretMachineEssai secret("CleOffuscation");
    ASSERT_TRUE(secret.Ecrire("pas une clé", 0400));
    EXPECT_EQ(u"00AF37EFF90B7D9BA5152B9F5503E38C", DebutDuFlux());
}
