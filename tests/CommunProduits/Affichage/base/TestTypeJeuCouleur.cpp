// The colour set is declared once, in the foundation with its type information (the options
// serialise it), and the toolkit's headers give that same type: one unit may include both.
#include "CommunProduits/Affichage/base/I_GestionSkin.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/Couleurs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <type_traits>

static_assert(std::is_same_v<decltype(TJeuxCouleurs::CouleurClaire), TColor>);
static_assert(std::is_same_v<decltype(TJeuxCouleurs::CouleurSombre), TColor>);

TEST(TypeJeuCouleur, UnSeulTypeDecrit) {
    const PTypeInfo t = TypeInfo<TJeuxCouleurs>();
    ASSERT_EQ(tkRecord, t->Kind);
    EXPECT_EQ(u"TJeuxCouleurs", t->Nom);
    ASSERT_EQ(5u, t->NombreChamps);
    const auto champs = t->ChampsRecord();
    const std::u16string_view noms[] = {u"CouleurClaire", u"CouleurMoyen", u"CouleurFoncee",
                                        u"CouleurSombre", u"Nom"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(noms[i], champs[i].Nom) << i;
    // A colour is described as the 32-bit integer it is.
    EXPECT_EQ(TypeInfo<int32_t>(), champs[0].Type);
    EXPECT_EQ(TypeInfo<TColor>(), champs[3].Type);
    EXPECT_EQ(TypeInfo<String>(), champs[4].Type);
    EXPECT_EQ(offsetof(TJeuxCouleurs, Nom), champs[4].Offset);

    const PTypeInfo drapeaux = TypeInfo<TypeEnumFlagCouleurs>();
    EXPECT_EQ(tkEnumeration, drapeaux->Kind);
    EXPECT_EQ(static_cast<int64_t>(fcFoncee), drapeaux->MaxValue);
}

TEST(TypeJeuCouleur, EgaliteChampParChamp) {
    const TJeuxCouleurs reference = KtJeuxCouleurs::JeuCouleursIdentite();
    EXPECT_TRUE(reference == KtJeuxCouleurs::JeuCouleursIdentite());
    // (the field changed) each one, the name included, makes two sets differ.
    const std::function<void(TJeuxCouleurs&)> changements[] = {
        [](TJeuxCouleurs& j) { ++j.CouleurClaire; }, [](TJeuxCouleurs& j) { ++j.CouleurMoyen; },
        [](TJeuxCouleurs& j) { ++j.CouleurFoncee; }, [](TJeuxCouleurs& j) { ++j.CouleurSombre; },
        [](TJeuxCouleurs& j) { j.Nom += u"*"; },
    };
    for (size_t i = 0; i < std::size(changements); ++i) {
        TJeuxCouleurs autre = reference;
        changements[i](autre);
        EXPECT_FALSE(reference == autre) << i;
        EXPECT_TRUE(reference != autre) << i;
    }
}
