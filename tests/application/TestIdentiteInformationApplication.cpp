/*
 * Checks that an application description written into a JSON identity can be read back, and that
 * an incomplete or malformed one yields null. Both directions work on the same JSON object, which
 * may already hold other keys.
 */
#include "application/IdentiteInformationApplication.h"

#include "application/ImplInformationApplication.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "serialization/json/I_RefJsonObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Ref<IRefJsonObject> Identite(const std::string& ATexte) {
    return I_RefJsonObject::RefJsonObjectDepuisTexte(plateforme::DeUtf8(ATexte));
}

} // namespace

// Written beside what the identity holds already, the description reads back whole.
TEST(IdentiteInformationApplication, EcritePuisLue) {
    // Four version parts are given so that a dropped or reordered one shows in the text read back.
    const Ref<IInformationApplication> info(
        Creer<TInformationApplication>(u"VELLARY", PKT_Vellary, GAI_ServeurHttp,
                                       TypeVersion::Create({2025, 3, 1, 40}), win64, BELGIQUE, 0));
    const Ref<IRefJsonObject> identite = Identite(R"({"type":"endpoint"})");
    IdentiteInformationApplication::Ecrire(identite.Get(), info.Get());
    // Writing must add to the object and not replace it: the key present beforehand is still
    // there.
    EXPECT_EQ(u"endpoint",
              plateforme::DeUtf8((*identite->GetJsonObject())["type"].get<std::string>()));
    const Ref<IInformationApplication> lue = IdentiteInformationApplication::Lire(identite.Get());
    ASSERT_NE(nullptr, lue.Get());
    EXPECT_EQ(u"VELLARY", lue->GetNomModule());
    EXPECT_EQ(PKT_Vellary, lue->GetProduit());
    EXPECT_EQ(GAI_ServeurHttp, lue->GetGenre());
    EXPECT_EQ(u"2025.3.1.40", lue->GetVersion().EnChaine());
    EXPECT_EQ(win64, lue->GetPlateforme());
    EXPECT_EQ(BELGIQUE, lue->GetPays());
}

// A peer's identity without a readable description gives none, never a description made up
// of defaults.
TEST(IdentiteInformationApplication, DescriptionIllisible) {
    // After the empty object, each row spoils one thing: description not an object, version
    // missing, version not numeric, kind too large, kind negative, kind fractional, module not a
    // string. One bad field is enough to refuse the whole.
    const char* kCas[] = {
        R"({})",
        R"({"application":"VELLARY"})",
        R"({"application":{"module":"V","produit":3,"genre":4,"plateforme":1,"pays":0}})",
        R"({"application":{"module":"V","produit":3,"genre":4,"version":"a.b","plateforme":1,"pays":0}})",
        R"({"application":{"module":"V","produit":3,"genre":99,"version":"1.0","plateforme":1,"pays":0}})",
        R"({"application":{"module":"V","produit":3,"genre":-1,"version":"1.0","plateforme":1,"pays":0}})",
        R"({"application":{"module":"V","produit":3,"genre":4.5,"version":"1.0","plateforme":1,"pays":0}})",
        R"({"application":{"module":7,"produit":3,"genre":4,"version":"1.0","plateforme":1,"pays":0}})",
    };
    for (const char* texte : kCas)
        EXPECT_EQ(nullptr, IdentiteInformationApplication::Lire(Identite(texte).Get()).Get())
            << texte;
    // A null identity is accepted as input and gives null as well.
    EXPECT_EQ(nullptr, IdentiteInformationApplication::Lire(nullptr).Get());
}
