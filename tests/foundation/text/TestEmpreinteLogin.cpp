#include "foundation/text/EmpreinteLogin.h"

#include "foundation/text/Hexa.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace EmpreinteLogin;

String HexaLogin(const String& ATexte) {
    return Hexa::OctetsEnHexa(EmpreinteTexteLogin(ATexte), false);
}

String MotDePasse(const String& AMotDePasse, const String& ASel, bool ANormaliser) {
    return EmpreinteMotDePasse(TypeMotDePasseOffusque::Create(AMotDePasse),
                               TypeMotDePasseOffusque::Create(ASel), ANormaliser)
        .EnClair();
}

TEST(EmpreinteLogin, LoginNormaliseEtEncadre) {
    const String attendu = u"ac2deea473cc29e8c54c84423fc329dfd73f0e7f58c5fa767f849d6b0010d73e";
    essais::SousChaqueLocale([&](const char* locale) {
        // SHA-256 of "$eleve ii$": case, accents and both Turkish i fold away.
        for (const char16_t* login : {u"eleve ii", u"ÉLÈVE II", u"Élève İı", u"eleve ıi"})
            EXPECT_EQ(HexaLogin(login), attendu) << locale << " " << plateforme::EnUtf8(login);
        EXPECT_NE(HexaLogin(u"$eleve ii"), attendu) << locale;
        EXPECT_NE(HexaLogin(u"eleve ii$"), attendu) << locale;
    });

    const TBytes offusque = EmpreinteLogin::EmpreinteLogin(TypeLoginOffusque::Create(u"Élève İı"));
    EXPECT_EQ(Hexa::OctetsEnHexa(OffuscationMemoire::Desoffusquer(offusque), false), attendu);
}

TEST(EmpreinteLogin, MotDePasseSaleEnHexaMajuscule) {
    EXPECT_EQ(MotDePasse(u"MotDePasse", u"sel", false),
              u"2CEEC9FEE13E9EB44D8A2725A36A58570648A59CC2BCD2C99F274DFCC1945730");
    EXPECT_NE(MotDePasse(u"motdepasse", u"sel", false), MotDePasse(u"MotDePasse", u"sel", false));
    const String normalise = u"8112412953782D561563F0B65375A9CA9F848A76C6351F384E7A728C2EEEE4F3";
    EXPECT_EQ(MotDePasse(u"MotDePasse", u"sel", true), normalise);
    EXPECT_EQ(MotDePasse(u"MÔTDEPASSE", u"sel", true), normalise);
    // The salt itself is never normalised.
    EXPECT_NE(MotDePasse(u"motdepasse", u"SEL", true), normalise);
    EXPECT_EQ(MotDePasse(u"", u"sel", false),
              u"69110CEFBFEA018DFEF9E466ADFC18174F85539AE281711825C1C186CB448384");
}

TEST(EmpreinteLogin, DetenteurEndommage) {
    TypeMotDePasseOffusque abime = TypeMotDePasseOffusque::Create(u"secret");
    abime.ValeurOffusquee.back() ^= 1;
    const TypeMotDePasseOffusque sel = TypeMotDePasseOffusque::Create(u"sel");
    EXPECT_THROW(EmpreinteMotDePasse(abime, sel, false), Exception);
    EXPECT_THROW(EmpreinteMotDePasse(sel, abime, true), Exception);
    TypeLoginOffusque login = TypeLoginOffusque::Create(u"x");
    login.ValeurOffusquee.resize(2);
    EXPECT_THROW(EmpreinteLogin::EmpreinteLogin(login), Exception);
}

} // namespace
