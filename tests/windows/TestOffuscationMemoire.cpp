#include "windows/OffuscationMemoire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(OffuscationMemoire, AllerRetourSansClairEnMemoire) {
    for (const char16_t* texte : {u"", u"a", u"mot de passe très secret 😀"}) {
        const TypeMotDePasseOffusque t = TypeMotDePasseOffusque::DepuisClair(texte);
        EXPECT_EQ(t.EnClair(), texte);
        const std::string utf8 = plateforme::EnUtf8(texte);
        if (!utf8.empty()) {
            EXPECT_EQ(std::search(t.Octets.begin(), t.Octets.end(), utf8.begin(), utf8.end()),
                      t.Octets.end());
        }
    }
    // A holder never set reads as empty.
    EXPECT_EQ(TypeLoginOffusque{}.EnClair(), u"");
    const TBytes repetes(64, 'a');
    const TBytes o = OffuscationMemoire::Offusquer(repetes);
    EXPECT_EQ(OffuscationMemoire::Desoffusquer(o), repetes);
    EXPECT_NE(std::count(o.begin(), o.end(), o[10]), 60);
}

TEST(OffuscationMemoire, OctetsEndommagesRefuses) {
    const TBytes o = OffuscationMemoire::Offusquer(TBytes{1, 2, 3, 4, 5});
    for (size_t i = 0; i < o.size(); ++i) {
        TBytes abime = o;
        abime[i] ^= 0x10;
        EXPECT_THROW(OffuscationMemoire::Desoffusquer(abime), EDesoffuscation) << i;
    }
    try {
        OffuscationMemoire::Desoffusquer(TBytes{1, 2});
        ADD_FAILURE();
    } catch (const EDesoffuscation& e) {
        EXPECT_EQ(e.Message, u"Les données offusquées sont endommagées");
    }
    TBytes b{1, 2, 3};
    OffuscationMemoire::Effacer(b);
    EXPECT_TRUE(b.empty());
}

} // namespace
