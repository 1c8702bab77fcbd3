#include "communication/RoutageInterlocuteur.h"
#include "platform/rtl/Flux.h"
#include "serialization/json/I_RefJsonObject.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using essais::MessageDe;
using plateforme::EnUtf8;
using plateforme::RS_ErreurLectureFlux;

namespace {

// The GUID whose 16 bytes in memory are APremier, APremier + 1, ...
TGUID GuidSuite(uint8_t APremier) {
    uint8_t octets[16];
    for (int i = 0; i < 16; ++i)
        octets[i] = static_cast<uint8_t>(APremier + i);
    TGUID guid;
    std::memcpy(&guid, octets, 16);
    return guid;
}

void Ajouter(TBytes& AOctets, std::initializer_list<uint8_t> AValeurs) {
    AOctets.insert(AOctets.end(), AValeurs);
}
void AjouterSuite(TBytes& AOctets, uint8_t APremier) {
    for (int i = 0; i < 16; ++i)
        AOctets.push_back(static_cast<uint8_t>(APremier + i));
}
void AjouterZeros(TBytes& AOctets, size_t ANombre) {
    AOctets.insert(AOctets.end(), ANombre, 0);
}
void AjouterTexte(TBytes& AOctets, const std::string& ATexte) {
    AOctets.insert(AOctets.end(), ATexte.begin(), ATexte.end());
}

// One entry with an identity and an itinerary of a channel step then an interlocutor step.
TypeInfoInterlocuteursConnectesPortableEtDeclarant AnnonceExemple() {
    TypeInfoInterlocuteursConnectesPortableEtDeclarant annonce;
    annonce.IdInterlocuteurDeclarant = GuidSuite(0x10);
    TypeInfoInterlocuteurConnectePortable entree;
    entree.Identifiant = GuidSuite(0x20);
    entree.IdCible = GuidSuite(0x30);
    entree.IdInterlocuteurOrig = GuidSuite(0x40);
    entree.IdInterlocuteurDeclarant = GuidSuite(0x50);
    entree.Roles = 0x105;
    entree.InfoProtection = I_RefJsonObject::RefJsonObjectDepuisTexte(u"{\"a\":1}");
    TypeInfoEtapeItineraire canal;
    canal.InfoProtection_ = I_RefJsonObject::RefJsonObjectDepuisTexte(u"{\"c\":2}");
    TypeInfoEtapeItineraire interlocuteur;
    interlocuteur.EstInterlocuteur = true;
    interlocuteur.IDInterlocuteur = GuidSuite(0x60);
    entree.InfoItineraire = {canal, interlocuteur};
    annonce.InfoConnectes.push_back(entree);
    return annonce;
}

// Worked out from the layout: version 2 as a 32-bit little-endian integer; the declarant's
// 16 bytes; the count 1; the entry's four GUIDs (identifier, target, origin, declarant);
// roles 0x105 -> 05 01 00 00; the identity as a byte array (length 7, then {"a":1}); a
// null isolation GUID as 16 zeros; 2 steps: the channel's (length 7, {"c":2}, Boolean 0, no
// GUID) and the interlocutor's (length 0, Boolean 1, its GUID). 4+16+4+64+4+11+16+4+12+21.
TBytes OctetsAnnonceExemple() {
    TBytes o;
    Ajouter(o, {2, 0, 0, 0});
    AjouterSuite(o, 0x10);
    Ajouter(o, {1, 0, 0, 0});
    AjouterSuite(o, 0x20);
    AjouterSuite(o, 0x30);
    AjouterSuite(o, 0x40);
    AjouterSuite(o, 0x50);
    Ajouter(o, {0x05, 0x01, 0, 0});
    Ajouter(o, {7, 0, 0, 0});
    AjouterTexte(o, "{\"a\":1}");
    AjouterZeros(o, 16);
    Ajouter(o, {2, 0, 0, 0});
    Ajouter(o, {7, 0, 0, 0});
    AjouterTexte(o, "{\"c\":2}");
    Ajouter(o, {0});
    Ajouter(o, {0, 0, 0, 0, 1});
    AjouterSuite(o, 0x60);
    return o;
}

String TexteJson(const Ref<IRefJsonObject>& AJson) {
    const TBytes octets = I_RefJsonObject::RefJsonObjectEnOctets(AJson);
    return plateforme::DecoderUtf8(octets.data(), octets.size());
}

} // namespace

TEST(AnnonceInterlocuteurs, OctetsEcritsCommeDecritEtRelus) {
    const TBytes octets = AnnonceExemple().Serialiser();
    ASSERT_EQ(156u, octets.size());
    EXPECT_EQ(OctetsAnnonceExemple(), octets);

    const auto relue = TypeInfoInterlocuteursConnectesPortableEtDeclarant::Deserialiser(octets);
    EXPECT_EQ(GuidSuite(0x10), relue.IdInterlocuteurDeclarant);
    ASSERT_EQ(1u, relue.InfoConnectes.size());
    const TypeInfoInterlocuteurConnectePortable& entree = relue.InfoConnectes[0];
    EXPECT_EQ(GuidSuite(0x20), entree.Identifiant);
    EXPECT_EQ(GuidSuite(0x30), entree.IdCible);
    EXPECT_EQ(GuidSuite(0x40), entree.IdInterlocuteurOrig);
    EXPECT_EQ(GuidSuite(0x50), entree.IdInterlocuteurDeclarant);
    EXPECT_EQ(0x105, entree.Roles);
    EXPECT_EQ(u"{\"a\":1}", TexteJson(entree.InfoProtection));
    EXPECT_TRUE(entree.IdIsolation.EstVide());
    ASSERT_EQ(2u, entree.InfoItineraire.size());
    EXPECT_FALSE(entree.InfoItineraire[0].EstInterlocuteur);
    EXPECT_EQ(u"{\"c\":2}", TexteJson(entree.InfoItineraire[0].InfoProtection_));
    EXPECT_TRUE(entree.InfoItineraire[0].IDInterlocuteur.EstVide());
    EXPECT_TRUE(entree.InfoItineraire[1].EstInterlocuteur);
    EXPECT_FALSE(entree.InfoItineraire[1].InfoProtection_);
    EXPECT_EQ(GuidSuite(0x60), entree.InfoItineraire[1].IDInterlocuteur);
}

TEST(AnnonceInterlocuteurs, SansEntreeNiIdentite) {
    // Version, declarant and a count of 0: 24 bytes; an entry without identity has an empty
    // byte array, read back as no JSON.
    TypeInfoInterlocuteursConnectesPortableEtDeclarant vide;
    vide.IdInterlocuteurDeclarant = GuidSuite(1);
    TBytes attendu;
    Ajouter(attendu, {2, 0, 0, 0});
    AjouterSuite(attendu, 1);
    Ajouter(attendu, {0, 0, 0, 0});
    EXPECT_EQ(attendu, vide.Serialiser());

    vide.InfoConnectes.resize(1);
    const auto relue =
        TypeInfoInterlocuteursConnectesPortableEtDeclarant::Deserialiser(vide.Serialiser());
    ASSERT_EQ(1u, relue.InfoConnectes.size());
    EXPECT_FALSE(relue.InfoConnectes[0].InfoProtection);
    EXPECT_TRUE(relue.InfoConnectes[0].InfoItineraire.empty());
}

namespace {

struct CasAnnonceAbimee {
    const char* Nom;
    void (*Abimer)(TBytes& AOctets);
    const TChaineRessource& Message;
};

// Offsets in the example: the count of entries at 20, the entry at 24, its count of steps
// at 24 + 64 + 4 + 11 + 16 = 119.
constexpr size_t kNombreEntrees = 20;
constexpr size_t kNombreEtapes = 119;

void EcrireEntier(TBytes& AOctets, size_t APosition, int32_t AValeur) {
    std::memcpy(AOctets.data() + APosition, &AValeur, 4);
}

const CasAnnonceAbimee kCasAbimes[] = {
    {"version 1", [](TBytes& o) { EcrireEntier(o, 0, 1); }, RS_InformationsRoutageIncorrectes},
    {"version 3", [](TBytes& o) { EcrireEntier(o, 0, 3); }, RS_InformationsRoutageIncorrectes},
    {"nombre negatif", [](TBytes& o) { EcrireEntier(o, kNombreEntrees, -1); },
     RS_InformationsRoutageIncorrectes},
    {"nombre plus grand que la charge",
     [](TBytes& o) { EcrireEntier(o, kNombreEntrees, 0x7FFFFFFF); },
     RS_InformationsRoutageIncorrectes},
    // 2 entries of at least 92 bytes cannot be in the 136 bytes left.
    {"entrees au-dela des octets restants", [](TBytes& o) { EcrireEntier(o, kNombreEntrees, 2); },
     RS_InformationsRoutageIncorrectes},
    {"etapes en nombre negatif", [](TBytes& o) { EcrireEntier(o, kNombreEtapes, -2); },
     RS_InformationsRoutageIncorrectes},
    // 8 steps of at least 5 bytes cannot be in the 33 bytes left.
    {"etapes au-dela des octets restants", [](TBytes& o) { EcrireEntier(o, kNombreEtapes, 8); },
     RS_InformationsRoutageIncorrectes},
    {"octets apres les entrees", [](TBytes& o) { o.push_back(0); },
     RS_InformationsRoutageIncorrectes},
    {"charge tronquee", [](TBytes& o) { o.resize(o.size() - 1); }, RS_ErreurLectureFlux},
    {"charge vide", [](TBytes& o) { o.clear(); }, RS_ErreurLectureFlux},
    {"longueur d'identite trop grande", [](TBytes& o) { EcrireEntier(o, 92, 1000); },
     RS_ErreurLectureFlux},
};

} // namespace

TEST(AnnonceInterlocuteurs, ChargesAbimeesRefusees) {
    for (const CasAnnonceAbimee& cas : kCasAbimes) {
        SCOPED_TRACE(cas.Nom);
        TBytes octets = OctetsAnnonceExemple();
        cas.Abimer(octets);
        EXPECT_EQ(cas.Message.Texte(), MessageDe([&] {
                      TypeInfoInterlocuteursConnectesPortableEtDeclarant::Deserialiser(octets);
                  }));
    }
}

TEST(AnnonceInterlocuteurs, IdentiteQuiNEstPasDuJsonRefusee) {
    TBytes octets = OctetsAnnonceExemple();
    octets[96] = 'x'; // the identity's first byte
    EXPECT_FALSE(MessageDe<EJsonIncorrect>([&] {
                     TypeInfoInterlocuteursConnectesPortableEtDeclarant::Deserialiser(octets);
                 }).empty());
}
