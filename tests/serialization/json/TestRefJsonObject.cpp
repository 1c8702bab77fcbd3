/*
 * Checks the holder that gives a JSON object reference-counted lifetime, then the conversions
 * between such a holder and UTF-8 bytes or text. Each test builds its holders from local values,
 * so no state passes from one test to the next. Malformed JSON and well-formed JSON that is not an
 * object must fail with two different exceptions.
 */
#include "serialization/json/I_RefJsonObject.h"

#include "tests/support/Outils.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

using essais::Octets;

namespace {

using namespace I_RefJsonObject;

TEST(RefJsonObject, TientEtLibereSonObjet) {
    Ref<IRefJsonObject> vide = RefJsonObject(nullptr, false);
    ASSERT_TRUE(vide);
    ASSERT_NE(vide->GetJsonObject(), nullptr);
    EXPECT_EQ(*vide->GetJsonObject(), TJSONValue::object());

    // Not owned: the caller's object outlives the holder.
    TJSONValue local = {{"a", 1}};
    {
        Ref<IRefJsonObject> r = RefJsonObject(&local, false);
        EXPECT_EQ(r->GetJsonObject(), &local);
    }
    EXPECT_EQ(local["a"], 1);

    // Owned: freed with the last reference (the leak checker would report otherwise).
    Ref<IRefJsonObject> possede = RefJsonObject(new TJSONValue(TJSONValue::object()), true);
    Ref<IRefJsonObject> copie = possede;
    possede = nullptr;
    EXPECT_EQ(*copie->GetJsonObject(), TJSONValue::object());

    // The kind check applies whether or not the holder is to own the value; a borrowed value that
    // is refused stays unchanged.
    EXPECT_THROW(RefJsonObject(new TJSONValue(TJSONValue::array()), true), EInvalidCast);
    TJSONValue nombre = 3;
    EXPECT_THROW(RefJsonObject(&nombre, false), EInvalidCast);
    EXPECT_EQ(nombre, 3);
}

TEST(RefJsonObject, OctetsAllerRetour) {
    EXPECT_EQ(RefJsonObjectEnOctets(nullptr), TBytes());
    EXPECT_FALSE(RefJsonObjectDepuisOctets(TBytes()));

    // The member z comes before a, so a parser that sorted its members would break the byte
    // comparison below.
    const std::string texte = "{\"z\":[1,{\"b\":null}],\"a\":\"élève\\n\"}";
    Ref<IRefJsonObject> r = RefJsonObjectDepuisOctets(Octets(" \r\n" + texte + "\t"));
    ASSERT_TRUE(r);
    // Compact, members in their order, no byte-order mark.
    EXPECT_EQ(RefJsonObjectEnOctets(r), Octets(texte));
    Ref<IRefJsonObject> t = RefJsonObjectDepuisTexte(plateforme::DeUtf8(texte));
    EXPECT_EQ(*t->GetJsonObject(), *r->GetJsonObject());
}

TEST(RefJsonObject, OctetsIncorrectsSontUneErreur) {
    // Bytes that are not JSON raise: an empty object would lose them silently.
    for (const char* texte : {"{", "{\"a\":1", "x", "{\"a\":\"\xff\"}", "\xEF\xBB\xBF{}x"}) {
        try {
            RefJsonObjectDepuisOctets(Octets(texte));
            ADD_FAILURE() << texte;
        } catch (const EJsonIncorrect& e) {
            EXPECT_EQ(e.Message.rfind(u"Texte JSON incorrect (octet ", 0), 0u)
                << plateforme::EnUtf8(e.Message);
        }
    }
    try {
        RefJsonObjectDepuisTexte(u"{\"a\":1,}");
        ADD_FAILURE();
    } catch (const EJsonIncorrect& e) {
        // The position counts from one: in {"a":1,} the closing brace, which cannot follow a
        // comma, is the eighth byte.
        EXPECT_EQ(e.Message, u"Texte JSON incorrect (octet 8)");
    }
    EXPECT_THROW(
        {
            try {
                RefJsonObjectDepuisOctets(Octets("{\"a\":1e400}"));
            } catch (const EJsonIncorrect& e) {
                EXPECT_EQ(e.Message, u"Nombre hors limites dans le texte JSON");
                // Rethrown so that the enclosing EXPECT_THROW still sees the exception once its
                // message is checked.
                throw;
            }
        },
        EJsonIncorrect);
    // Valid JSON whose root is not an object is a cast error, not a syntax error.
    for (const char* texte : {"[1]", "\"x\"", "12", "null"})
        EXPECT_THROW(RefJsonObjectDepuisOctets(Octets(texte)), EInvalidCast) << texte;

    TJSONValue mauvais = {{"a", std::string("\xff")}};
    EXPECT_THROW(RefJsonObjectEnOctets(RefJsonObject(&mauvais, false)), EJsonIncorrect);
}

} // namespace
