/*
 * Checks how key sets and discovery documents of an OpenID Connect provider are read, from files
 * and from text. Small helpers load keys and signed tokens from the data directory, rebuild key
 * sets after editing a key, and reduce the results to kids or to a yes or no. The tests then go
 * from the whole path, where a file with its address and issuer becomes keys that verify
 * signatures, to the search for keys inside one text, and end with discovery documents. The tables
 * pair an input with its expected result, and SCOPED_TRACE names the failing row.
 */
#include "administration/delegations/InterpreteurOidc.h"
#include "foundation/system/ExceptionChiffrement.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Json.h"
#include "serialization/json/I_RefJsonObject.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using plateforme::DeUtf8;
using plateforme::EnUtf8;
using plateforme::TJson;

namespace {

constexpr const Char* kEmetteur = u"https://idp.essai.invalid";
// The issuer followed by the well-known suffix; the discovery cases below vary one part of this
// address or of the document at a time.
constexpr const Char* kDecouverte = u"https://idp.essai.invalid/.well-known/openid-configuration";
constexpr const Char* kUrlJwks = u"https://idp.essai.invalid/jwks";

std::string Donnee(const std::string& ANom) {
    return essais::CheminSourceEssai("administration/delegations/donnees/" + ANom);
}

TJson JsonDe(const std::string& ANom) {
    return TJson::parse(essais::LireFichier(Donnee(ANom)));
}

// Turns unpadded base64url into bytes by way of the ordinary base64 decoder. The text is taken by
// value because it is rewritten in place.
std::vector<uint8_t> Base64Url(std::string ATexte) {
    for (char& c : ATexte) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    // The ordinary alphabet comes in groups of four characters: a text of 342, which encodes 256
    // bytes, gets two '=' to reach 344.
    while (ATexte.size() % 4 != 0)
        ATexte += '=';
    std::vector<uint8_t> octets;
    EXPECT_TRUE(plateforme::DecoderBase64(DeUtf8(ATexte), octets));
    return octets;
}

// A compact token of the data: what is signed (header and payload) and the signature.
struct Jeton {
    TBytes Donnees;
    TBytes Signature;
};

// Splits at the last dot: "h.p.s" gives "h.p" as signed data and "s" as signature. The signed data
// stays as encoded text, since a compact token is signed over those characters and not over the
// decoded JSON. A kid missing from the data file throws.
Jeton JetonDe(const std::string& AKid) {
    const std::string compact = JsonDe("jetons-oidc.json").at(AKid).get<std::string>();
    const size_t fin = compact.rfind('.');
    Jeton jeton;
    jeton.Donnees.assign(compact.begin(), compact.begin() + static_cast<std::ptrdiff_t>(fin));
    jeton.Signature = Base64Url(compact.substr(fin + 1));
    return jeton;
}

// VerifierSignature reports a bad signature by throwing, so returning normally means success. Only
// EExceptionChiffrement counts as a refusal; another exception goes through and fails the test.
bool Verifie(const Ref<IJwk>& ACle, const Jeton& AJeton) {
    try {
        ACle->VerifierSignature(AJeton.Donnees, AJeton.Signature,
                                plateforme::BCRYPT_SHA256_ALG_HANDLE);
        return true;
    } catch (const EExceptionChiffrement&) {
        return false;
    }
}

// The key of the data set with that kid, as a JSON object to edit.
TJson CleDuJeu(const std::string& AKid) {
    // The file is parsed again on each call and the key returned as a copy, so a test may edit its
    // key without touching the others. An unknown kid records a failure and gives an empty object.
    const TJson jeu = JsonDe("jwks-essai.json");
    for (const TJson& cle : jeu.at("keys"))
        if (cle.value("kid", "") == AKid) return cle;
    ADD_FAILURE() << AKid;
    return TJson::object();
}

std::string JeuDe(std::initializer_list<TJson> ACles) {
    TJson jeu = TJson::object();
    jeu["keys"] = TJson::array();
    for (const TJson& cle : ACles)
        jeu["keys"].push_back(cle);
    return jeu.dump();
}

// Keeps the order of the keys, which the tests compare too. A key without kid shows as an empty
// string.
std::vector<std::string> Kids(const std::vector<Ref<IJwk>>& ACles) {
    std::vector<std::string> kids;
    for (const Ref<IJwk>& cle : ACles)
        kids.push_back(EnUtf8(cle->GetKid()));
    return kids;
}

} // namespace

// Keys by modulus and exponent and by certificate, made by jwcrypto, verify the RS256 tokens
// it signed with them and no other. Skipped on the way: the upper-case use, the RS384 key
// without certificate and the 1024-bit keys, by exponent or by certificate.
TEST(InterpreteurOidc, LesClesDuJeuVerifientLesJetonsSignesAvecElles) {
    const std::vector<Ref<IJwk>> cles =
        TInterpreteurOidc::InterpreterJwks(DeUtf8(Donnee("jwks-essai.json")), kUrlJwks, kEmetteur);
    // Stops the test on a mismatch, because the indexes below rely on these three keys in this
    // order. The encryption key is kept among them.
    ASSERT_EQ(Kids(cles), (std::vector<std::string>{"cle-sig", "cle-enc", "cle-x5c"}));
    EXPECT_TRUE(cles[0]->EstSignature());
    EXPECT_FALSE(cles[1]->EstSignature());
    EXPECT_TRUE(cles[2]->EstSignature());
    for (const Ref<IJwk>& cle : cles)
        EXPECT_EQ(cle->GetEmetteur(), kEmetteur);

    // The first three kids line up with the keys, so kids[i] == kid is true for a key's own token
    // alone. The fourth has no key in the result, so its token must be refused by all three.
    const std::vector<std::string> kids = {"cle-sig", "cle-enc", "cle-x5c", "cle-majuscules"};
    for (size_t i = 0; i < cles.size(); ++i) {
        for (const std::string& kid : kids) {
            SCOPED_TRACE(EnUtf8(cles[i]->GetKid()) + " / " + kid);
            EXPECT_EQ(Verifie(cles[i], JetonDe(kid)), kids[i] == kid);
        }
        Jeton altere = JetonDe(kids[i]);
        // Flipping the lowest bit of the last signed byte, with the signature unchanged, must be
        // enough for a refusal.
        altere.Donnees.back() ^= 1;
        EXPECT_FALSE(Verifie(cles[i], altere));
    }
    // The key's own refusal names the platform call that refused.
    try {
        cles[0]->VerifierSignature(JetonDe("cle-enc").Donnees, JetonDe("cle-enc").Signature,
                                   plateforme::BCRYPT_SHA256_ALG_HANDLE);
        ADD_FAILURE();
    } catch (const EExceptionChiffrement& e) {
        // rfind with position 0 can match only at the start, so this checks a prefix and leaves
        // the error code after "0x" open.
        EXPECT_EQ(EnUtf8(e.Message).rfind(
                      "La vérification de la signature a échoué (BCryptVerifySignature, 0x", 0),
                  0u)
            << EnUtf8(e.Message);
    }
    // Read without an issuer, the keys are tied to none.
    const std::vector<Ref<IJwk>> sansEmetteur =
        TInterpreteurOidc::InterpreterJwks(DeUtf8(Donnee("jwks-essai.json")), kUrlJwks);
    ASSERT_EQ(sansEmetteur.size(), 3u);
    EXPECT_TRUE(sansEmetteur[0]->GetEmetteur().empty());
}

// A first key without kid ends the search: an encryption one leaves no key at all.
TEST(InterpreteurOidc, UnePremiereCleDeChiffrementSansKidNeLaisseAucuneCle) {
    EXPECT_TRUE(TInterpreteurOidc::InterpreterJwks(DeUtf8(Donnee("jwks-enc-sans-kid.json")),
                                                   kUrlJwks, kEmetteur)
                    .empty());
}

TEST(InterpreteurOidc, OrigineDuJeuDeCles) {
    const String fichier = DeUtf8(Donnee("jwks-essai.json"));
    const String absent = DeUtf8(essais::DossierDuTestEnCours() + "/absent.json");
    struct Cas {
        const char* nom;
        String fichier;
        String url;
        String emetteur;
        size_t cles;
    };
    // The rows expecting 0 with the real file differ from the "https" row by an address alone.
    // Both the key set's address and the issuer must therefore be https, the scheme's case being
    // ignored, before the file yields its 3 keys.
    const std::vector<Cas> cas = {
        {"rien de configuré", u"", u"", u"", 0},
        {"pas encore de fichier", absent, kUrlJwks, kEmetteur, 0},
        {"https", fichier, kUrlJwks, kEmetteur, 3},
        {"schéma en majuscules", fichier, u"HTTPS://idp.essai.invalid/jwks", kEmetteur, 3},
        {"jeu en http", fichier, u"http://idp.essai.invalid/jwks", kEmetteur, 0},
        {"jeu sans adresse", fichier, u"", kEmetteur, 0},
        {"émetteur en http", fichier, kUrlJwks, u"http://idp.essai.invalid", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(TInterpreteurOidc::InterpreterJwks(c.fichier, c.url, c.emetteur).size(), c.cles);
    }
}

// One key set per case, made from the keys of the data set.
TEST(InterpreteurOidc, RechercheDesClesCasParCas) {
    // Each variant changes one member of a key that is otherwise accepted, so the result can be
    // put down to that member.
    TJson sansKid = CleDuJeu("cle-sig");
    sansKid.erase("kid");
    TJson sansUsage = CleDuJeu("cle-sig");
    sansUsage.erase("use");
    TJson algMinuscules = CleDuJeu("cle-sig");
    algMinuscules["alg"] = "rs256";
    TJson nIncorrect = CleDuJeu("cle-sig");
    // '+' and '/' belong to ordinary base64 and not to the URL alphabet, so this modulus must be
    // rejected and not decoded leniently.
    nIncorrect["n"] = "pas+du/base64url=";
    TJson eNombre = CleDuJeu("cle-sig");
    eNombre["e"] = 65537;
    TJson x5cVide = CleDuJeu("cle-sig");
    x5cVide["x5c"] = TJson::array();
    struct Cas {
        const char* nom;
        std::string texte;
        std::vector<std::string> kids;
    };
    // With no kid wanted, the requested signature use does not filter out "cle-enc". In the row
    // with a signature key lacking its kid, "cle-enc" is kept, the nameless key is added as "",
    // and the search ends before "cle-x5c". Text that is not a usable key set gives an empty list,
    // without an exception.
    const std::vector<Cas> cas = {
        {"use en majuscules", JeuDe({CleDuJeu("cle-majuscules")}), {}},
        {"sans use", JeuDe({sansUsage, CleDuJeu("cle-enc")}), {"cle-enc"}},
        {"RS256 seulement sans certificat", JeuDe({CleDuJeu("cle-rs384"), algMinuscules}), {}},
        {"module de 1024 bits", JeuDe({CleDuJeu("cle-courte")}), {}},
        {"certificat de 1024 bits", JeuDe({CleDuJeu("cle-x5c-courte")}), {}},
        {"n qui n'est pas du base64url", JeuDe({nIncorrect}), {}},
        {"e qui n'est pas un texte", JeuDe({eNombre}), {}},
        {"x5c vide : n et e", JeuDe({x5cVide}), {"cle-sig"}},
        {"une signature sans kid arrête la recherche",
         JeuDe({CleDuJeu("cle-enc"), sansKid, CleDuJeu("cle-x5c")}),
         {"cle-enc", ""}},
        {"pas un objet JSON", "[1, 2]", {}},
        {"pas de JSON", "{\"keys\": [", {}},
        {"keys n'est pas un tableau", "{\"keys\": {}}", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Kids(TInterpreteurOidc::ChercherCles(DeUtf8(c.texte), u"", kUsageJwkSignature)),
                  c.kids);
    }

    // Unlike a key with a bad "n" or "e", which is merely skipped, a certificate entry that is not
    // text raises an exception, as does an entry of "keys" that is not an object.
    TJson x5cNombre = CleDuJeu("cle-x5c");
    x5cNombre["x5c"] = TJson::array({1});
    EXPECT_THROW(
        TInterpreteurOidc::ChercherCles(DeUtf8(JeuDe({x5cNombre})), u"", kUsageJwkSignature),
        EInvalidCast);
    EXPECT_THROW(TInterpreteurOidc::ChercherCles(u"{\"keys\": [\"cle\"]}", u"", kUsageJwkSignature),
                 EInvalidCast);
    // The good key placed first does not save the call: a certificate that cannot be read makes
    // the whole search throw.
    TJson x5cFaux = CleDuJeu("cle-x5c");
    x5cFaux["x5c"] = TJson::array({"AAECAw=="});
    EXPECT_THROW(TInterpreteurOidc::ChercherCles(DeUtf8(JeuDe({CleDuJeu("cle-sig"), x5cFaux})), u"",
                                                 kUsageJwkSignature),
                 Exception);
}

// A wanted kid is compared without regard to case; found with another use, the search stops.
TEST(InterpreteurOidc, RechercheDUnKid) {
    // ChercherCles takes the JSON text itself, where InterpreterJwks takes the path of a file.
    const String jeu = DeUtf8(essais::LireFichier(Donnee("jwks-essai.json")));
    EXPECT_EQ(Kids(TInterpreteurOidc::ChercherCles(jeu, u"CLE-ENC", kUsageJwkChiffrement)),
              std::vector<std::string>{"cle-enc"});
    EXPECT_TRUE(TInterpreteurOidc::ChercherCles(jeu, u"cle-enc", kUsageJwkSignature).empty());
    EXPECT_EQ(Kids(TInterpreteurOidc::ChercherCles(jeu, u"cle-x5c", kUsageJwkSignature)),
              std::vector<std::string>{"cle-x5c"});
    EXPECT_TRUE(TInterpreteurOidc::ChercherCles(jeu, u"inconnue", kUsageJwkSignature).empty());
}

TEST(InterpreteurOidc, DocumentDeDecouverte) {
    const std::string dossier = essais::DossierDuTestEnCours();
    const std::string complet =
        R"({"issuer": "https://idp.essai.invalid", "jwks_uri": "https://idp.essai.invalid/jwks",
            "end_session_endpoint": "https://idp.essai.invalid/fin",
            "userinfo_endpoint": "https://idp.essai.invalid/moi",
            "claims_supported": ["sub", "email", "given_name"]})";
    struct Cas {
        const char* nom;
        std::string texte;
        String url;
        TypeStatutContactServeur statut;
        std::string issuer;
        std::string jwks;
        size_t claims;
    };
    const std::vector<Cas> cas = {
        {"complet", complet, kDecouverte, scs_Contacte, "https://idp.essai.invalid",
         "https://idp.essai.invalid/jwks", 3},
        {"sans claims", R"({"issuer": "https://idp.essai.invalid/", "jwks_uri": "https://k/j"})",
         kDecouverte, scs_Contacte, "https://idp.essai.invalid/", "https://k/j", 0},
        {"jwks_uri nombre", R"({"issuer": "https://idp.essai.invalid", "jwks_uri": 3})",
         kDecouverte, scs_Contacte, "https://idp.essai.invalid", "", 0},
        {"hôte en majuscules", complet,
         u"https://IDP.essai.invalid/.well-known/openid-configuration", scs_Contacte,
         "https://idp.essai.invalid", "https://idp.essai.invalid/jwks", 3},
        {"émetteur d'une autre origine", complet,
         u"https://autre.essai.invalid/.well-known/openid-configuration", scs_Erreur, "", "", 0},
        {"émetteur sous un autre chemin", complet,
         u"https://idp.essai.invalid/tenant/.well-known/openid-configuration", scs_Erreur, "", "",
         0},
        {"découverte en http", complet,
         u"http://idp.essai.invalid/.well-known/openid-configuration", scs_Erreur, "", "", 0},
        {"émetteur en http",
         R"({"issuer": "http://idp.essai.invalid", "jwks_uri": "https://idp.essai.invalid/j"})",
         u"http://idp.essai.invalid/.well-known/openid-configuration", scs_Erreur, "", "", 0},
        {"clés en http",
         R"({"issuer": "https://idp.essai.invalid", "jwks_uri": "http://idp.essai.invalid/j"})",
         kDecouverte, scs_Erreur, "", "", 0},
        {"sans émetteur", "[]", kDecouverte, scs_Erreur, "", "", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string fichier = dossier + "/decouverte.json";
        essais::EcrireFichier(fichier, c.texte);
        const TypeResultatInterpretationWellKnown r =
            TInterpreteurOidc::InterpreterWellKnown(DeUtf8(fichier), c.url);
        EXPECT_EQ(r.ServeurContacte, c.statut);
        EXPECT_EQ(EnUtf8(r.Issuer), c.issuer);
        EXPECT_EQ(EnUtf8(r.JwksUri), c.jwks);
        EXPECT_EQ(r.Claims.size(), c.claims);
    }

    // The full document, member by member, in a UTF-16 file with its byte-order mark.
    std::vector<uint8_t> utf16 = {0xFF, 0xFE};
    // Low byte first, as the mark FF FE announces: '{' is written 7B 00.
    for (Char c : DeUtf8(complet)) {
        utf16.push_back(static_cast<uint8_t>(c & 0xFF));
        utf16.push_back(static_cast<uint8_t>(c >> 8));
    }
    essais::EcrireFichier(dossier + "/utf16.json", utf16);
    const TypeResultatInterpretationWellKnown r =
        TInterpreteurOidc::InterpreterWellKnown(DeUtf8(dossier + "/utf16.json"), kDecouverte);
    EXPECT_EQ(r.ServeurContacte, scs_Contacte);
    EXPECT_EQ(r.UrlLogout, u"https://idp.essai.invalid/fin");
    EXPECT_EQ(r.UserInfoEndPoint, u"https://idp.essai.invalid/moi");
    ASSERT_EQ(r.Claims.size(), 3u);
    EXPECT_EQ(r.Claims[0].Uri, u"sub");
    EXPECT_EQ(r.Claims[2].Uri, u"given_name");
    EXPECT_TRUE(r.Claims[2].Description.empty());

    // Nothing configured; configured without a file yet.
    EXPECT_EQ(TInterpreteurOidc::InterpreterWellKnown(u"", u"").ServeurContacte, scs_Inconnu);
    EXPECT_EQ(TInterpreteurOidc::InterpreterWellKnown(DeUtf8(dossier + "/absent.json"), kDecouverte)
                  .ServeurContacte,
              scs_Erreur);

    // Long members are cut, their line breaks made CR LF.
    essais::EcrireFichier(
        dossier + "/long.json",
        R"({"issuer": "https://idp.essai.invalid", "end_session_endpoint": "a\nb)" +
            std::string(20000, 'x') + "\"}");
    // In the raw string \n is a JSON escape, so the parser makes it a single line feed and the
    // member has 3 + 20000 characters.
    const TypeResultatInterpretationWellKnown longs =
        TInterpreteurOidc::InterpreterWellKnown(DeUtf8(dossier + "/long.json"), kDecouverte);
    // The cut comes before the line breaks are converted: 10000 characters are kept, then the one
    // line feed becomes CR LF, giving 10001. The opposite order would not exceed the limit.
    EXPECT_EQ(longs.UrlLogout.size(), 10001u);
    EXPECT_EQ(longs.UrlLogout.substr(0, 4), u"a\r\nb");

    // A number among the claims throws, whereas a number as jwks_uri was read as empty above.
    essais::EcrireFichier(dossier + "/claims.json",
                          R"({"issuer": "https://idp.essai.invalid", "claims_supported": [1]})");
    EXPECT_THROW(
        TInterpreteurOidc::InterpreterWellKnown(DeUtf8(dossier + "/claims.json"), kDecouverte),
        EInvalidCast);
}
