#include "administration/delegations/ParametresDelegationAuthentification.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/administration/delegations/EssaisDelegations.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The shared part of a protocol's settings, as a protocol class makes it.
class TParametresEssai : public TParametresDelegationAuthentification {
    KT_CLASSE(TParametresEssai, TParametresDelegationAuthentification)
public:
    explicit TParametresEssai(TypeDelegationAuthentification AProtocole)
        : TParametresDelegationAuthentification(nullptr) {
        FProtocole = AProtocole;
    }
};

// Spaces named "E<ordinal>", as a server would name its own.
class TAccesseurEssai : public TObjetInterfacable, public virtual IAccesseurEspacesModesDeLogin {
    KT_CLASSE(TAccesseurEssai, TObjetInterfacable)
public:
    TAccesseurEssai() : TObjetInterfacable(true) {}
    String NomEspace(TypeOrdinalEspace AOrdinal) override { return u"E" + IntToStr(AOrdinal); }
    TypeOrdinalEspace OrdinalEspace(const String& ANom) override {
        if (ANom.size() < 2 || ANom[0] != u'E') throw Exception(u"Espace inconnu");
        return static_cast<TypeOrdinalEspace>(std::stoi(plateforme::EnUtf8(ANom.substr(1))));
    }
};

class TParametresAvecEspaces : public TParametresDelegationAuthentification {
    KT_CLASSE(TParametresAvecEspaces, TParametresDelegationAuthentification)
public:
    TParametresAvecEspaces() : TParametresDelegationAuthentification(Creer<TAccesseurEssai>()) {
        FProtocole = daCAS;
    }
};

} // namespace

KT_DEFINIR_CLASSE(TParametresEssai, TParametresDelegationAuthentification)
KT_DEFINIR_CLASSE(TAccesseurEssai, TObjetInterfacable, IAccesseurEspacesModesDeLogin)
KT_DEFINIR_CLASSE(TParametresAvecEspaces, TParametresDelegationAuthentification)

namespace {

constexpr TGUID kIdSource = TGUID::Lire("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
constexpr TGUID kId = TGUID::Lire("{11223344-5566-7788-99AA-BBCCDDEEFF00}");

Ref<TParametresEssai> Nouveaux(TypeDelegationAuthentification AProtocole = daCAS) {
    return Ref<TParametresEssai>(Creer<TParametresEssai>(AProtocole));
}

Ref<IElementXml> Element(const Ref<IDocumentXml>& ADocument) {
    Ref<IElementXml> racine = ADocument->CreerElement(u"Delegation");
    ADocument->AffecterRacineDocument(racine);
    return racine;
}

String XmlDe(TParametresDelegationAuthentification& AParametres, bool AComplet) {
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    AParametres.SerialiserDansXml(Element(document).Get(), AComplet);
    return document->Xml();
}

using essais_delegations::FluxDe;
using essais_delegations::LireFlux;
using essais_delegations::Lu;
using essais_delegations::Reference;

// Every field the XML and the stream may carry, for comparing what came back.
void AttendreEgaux(TParametresDelegationAuthentification& AAttendu,
                   TParametresDelegationAuthentification& ALu, bool AXml) {
    EXPECT_EQ(AAttendu.GetProtocole(), ALu.GetProtocole());
    EXPECT_EQ(AAttendu.GetId(), ALu.GetId());
    EXPECT_EQ(AAttendu.GetNom(), ALu.GetNom());
    EXPECT_EQ(AAttendu.GetIdSourceIdentifiant(), ALu.GetIdSourceIdentifiant());
    EXPECT_EQ(AAttendu.GetEntityIdForce(), ALu.GetEntityIdForce());
    if (!AXml) return;
    EXPECT_EQ(AAttendu.EntityIdForceTexte(), ALu.EntityIdForceTexte());
    EXPECT_EQ(AAttendu.GetActif(), ALu.GetActif());
    EXPECT_TRUE(AAttendu.GetModesDeLogin() == ALu.GetModesDeLogin());
}

} // namespace

TEST(ParametresDelegationAuthentification, NouveauxCasEnXmlCompletEtAllerRetour) {
    Ref<TParametresEssai> neufs = Nouveaux();
    EXPECT_EQ(Reference("ParametresCasNeufs.xml"), XmlDe(*neufs, true));
    // Without the full flag: the attributes only.
    EXPECT_EQ(Reference("ParametresCasNeufsResume.xml"), XmlDe(*neufs, false));

    Ref<TParametresEssai> pleins = Nouveaux();
    pleins->Initialiser(kId, u"Académie é", kIdSource);
    pleins->SetActif(true);
    pleins->SetModesDeLogin({ML_VieScolaire, ML_ModeAdministratif});
    pleins->SetEntityIdForce(u"urn:entite:forcee");
    const String xml = XmlDe(*pleins, true);
    EXPECT_EQ(Reference("ParametresCasPleins.xml"), xml);
    // Read by another parser: the element's attributes and children as written.
    const std::string dossier = essais::DossierDuTestEnCours();
    essais::EcrireFichier(dossier + "/pleins.xml", plateforme::EnUtf8(xml));
    ASSERT_TRUE(essais::ExecuterDans(
        dossier, "xmllint --xpath 'concat(/Delegation/@Modes,\"|\",/Delegation/@Nom,\"|\","
                 "/Delegation/EntityIdForce/@Actif)' pleins.xml | tr -d '\\n' >lu.txt"));
    EXPECT_EQ("ML_ModeAdministratif ML_VieScolaire|Académie é|true",
              essais::LireFichier(dossier + "/lu.txt"));

    Ref<TParametresEssai> relus = Nouveaux(daAucune);
    EXPECT_FALSE(relus->DeserialiserDepuisXml(Lu(xml).Get(), 3));
    AttendreEgaux(*pleins, *relus, true);
}

TEST(ParametresDelegationAuthentification, LectureXmlDesAttributs) {
    struct TCas {
        const char* Nom;
        const char16_t* Xml;
        TypeDelegationAuthentification Protocole;
        TypeModesDeLogin Modes;
        bool Actif;
        const char16_t* EntityId; // as GetEntityIdForce gives it
    };
    const TCas cas[] = {
        {"casse du protocole",
         u"<D Protocole='DASAML' Id='{11223344-5566-7788-99AA-BBCCDDEEFF00}'/>",
         daSAML,
         {},
         false,
         u""},
        {"mode inconnu ignoré",
         u"<D Protocole='daCAS' Id='{11223344-5566-7788-99AA-BBCCDDEEFF00}' "
         u"Modes='ML_VieScolaire Rien'/>",
         daCAS,
         {ML_VieScolaire},
         false,
         u""},
        {"actif en majuscules, modes sans casse",
         u"<D Protocole='daOidc' Id='{11223344-5566-7788-99AA-BBCCDDEEFF00}' Actif='TRUE' "
         u"Modes='ml_modeenseignant  ML_ModeAdministratif'/>",
         daOidc,
         {ML_ModeEnseignant, ML_ModeAdministratif},
         true,
         u""},
        {"actif autre valeur",
         u"<D Protocole='daCAS' Id='{11223344-5566-7788-99AA-BBCCDDEEFF00}' Actif='oui'/>",
         daCAS,
         {},
         false,
         u""},
        {"entité sans attribut Actif",
         u"<D Protocole='daCAS' Id='{11223344-5566-7788-99AA-BBCCDDEEFF00}'>"
         u"<EntityIdForce>urn:x</EntityIdForce></D>",
         daCAS,
         {},
         false,
         u"urn:x"},
        {"entité Actif=1",
         u"<D Protocole='daCAS' Id='{11223344-5566-7788-99AA-BBCCDDEEFF00}'>"
         u"<EntityIdForce Actif='1'>urn:x</EntityIdForce></D>",
         daCAS,
         {},
         false,
         u"urn:x"},
        {"entité hors service",
         u"<D Protocole='daCAS' Id='{11223344-5566-7788-99AA-BBCCDDEEFF00}'>"
         u"<EntityIdForce Actif='false'>urn:x</EntityIdForce></D>",
         daCAS,
         {},
         false,
         u""},
    };
    for (const TCas& c : cas) {
        Ref<TParametresEssai> p = Nouveaux(daAucune);
        p->DeserialiserDepuisXml(Lu(c.Xml).Get(), 3);
        EXPECT_EQ(c.Protocole, p->GetProtocole()) << c.Nom;
        EXPECT_EQ(kId, p->GetId()) << c.Nom;
        EXPECT_TRUE(c.Modes == p->GetModesDeLogin()) << c.Nom;
        EXPECT_EQ(c.Actif, p->GetActif()) << c.Nom;
        EXPECT_EQ(String(c.EntityId), p->GetEntityIdForce()) << c.Nom;
    }
}

TEST(ParametresDelegationAuthentification, ElementSansProtocoleOuIncorrectNeToucheARien) {
    const char16_t* elements[] = {
        u"<D Id='{11223344-5566-7788-99AA-BBCCDDEEFF00}' Nom='x' Actif='true'/>",
        u"<D Protocole='daKerberos' Id='pas un guid' Nom='x' Modes='ML_VieScolaire'/>",
        u"<D Protocole='' Nom='x'/>",
    };
    for (const char16_t* xml : elements) {
        Ref<TParametresEssai> p = Nouveaux();
        p->Initialiser(kIdSource, u"garde", kIdSource);
        EXPECT_FALSE(p->DeserialiserDepuisXml(Lu(xml).Get(), 3));
        EXPECT_EQ(daAucune, p->GetProtocole());
        EXPECT_EQ(kIdSource, p->GetId());
        EXPECT_EQ(u"garde", p->GetNom());
        EXPECT_FALSE(p->GetActif());
        EXPECT_TRUE(p->GetModesDeLogin().EstVide());
    }
}

TEST(ParametresDelegationAuthentification, GuidMalformeRefuseSansRienPerdre) {
    const char16_t* elements[] = {
        u"<D Protocole='daCAS' Id='{1122}' Nom='nouveau'/>",
        u"<D Protocole='daCAS' Id='{11223344-5566-7788-99AA-BBCCDDEEFF00}' Nom='nouveau'>"
        u"<IdSourceIdentifiant>{zz}</IdSourceIdentifiant></D>",
    };
    for (const char16_t* xml : elements) {
        Ref<TParametresEssai> p = Nouveaux(daSAML);
        p->Initialiser(kIdSource, u"garde", kIdSource);
        EXPECT_THROW(p->DeserialiserDepuisXml(Lu(xml).Get(), 3), Exception)
            << plateforme::EnUtf8(xml);
        EXPECT_EQ(daSAML, p->GetProtocole());
        EXPECT_EQ(kIdSource, p->GetId());
        EXPECT_EQ(u"garde", p->GetNom());
    }
}

// Version 2 documents kept the source identifier in Id; the Id comes from the name.
TEST(ParametresDelegationAuthentification, LectureVersion2) {
    const std::string dossier = essais::DossierDuTestEnCours();
    ASSERT_TRUE(essais::ExecuterDans(dossier, "printf CAS | openssl dgst -md5 -binary | "
                                              "od -An -tx1 | tr -d ' \\n' >md5.txt"));
    const std::string hexa = essais::LireFichier(dossier + "/md5.txt");
    ASSERT_EQ(32u, hexa.size());
    // The digest as the GUID's memory image: the first three groups little-endian.
    auto octet = [&](int i) { return hexa.substr(2 * i, 2); };
    std::string attendu = "{";
    for (int i : {3, 2, 1, 0, -1, 5, 4, -1, 7, 6, -1, 8, 9, -1, 10, 11, 12, 13, 14, 15})
        attendu += i < 0 ? "-" : octet(i);
    attendu += "}";
    std::transform(attendu.begin(), attendu.end(), attendu.begin(), ::toupper);

    const String xml = u"<D Protocole='daCAS' Id='{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}' "
                       u"Nom='CAS' Actif='true'><IdSourceIdentifiant>"
                       u"{11223344-5566-7788-99AA-BBCCDDEEFF00}</IdSourceIdentifiant></D>";
    Ref<TParametresEssai> v2 = Nouveaux();
    v2->DeserialiserDepuisXml(Lu(xml).Get(), 2);
    EXPECT_EQ(kIdSource, v2->GetIdSourceIdentifiant());
    EXPECT_EQ(plateforme::DeUtf8(attendu), GUIDToString(v2->GetId()));
    // Neither the child source identifier nor Actif existed then.
    EXPECT_FALSE(v2->GetActif());

    Ref<TParametresEssai> v3 = Nouveaux();
    v3->DeserialiserDepuisXml(Lu(xml).Get(), 3);
    EXPECT_EQ(kIdSource, v3->GetId());
    EXPECT_EQ(kId, v3->GetIdSourceIdentifiant());
    EXPECT_TRUE(v3->GetActif());

    // Two version-2 delegations of one name get one Id: the collision is reported.
    Ref<TParametresEssai> autre = Nouveaux();
    autre->DeserialiserDepuisXml(Lu(xml).Get(), 2);
    Ref<TParametresEssai> distinct = Nouveaux();
    distinct->DeserialiserDepuisXml(
        Lu(u"<D Protocole='daCAS' Id='{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}' Nom='ENT'/>").Get(),
        2);
    const std::vector<String> collisions = TParametresDelegationAuthentification::NomsEnCollision(
        {v2.Get(), distinct.Get(), autre.Get()});
    EXPECT_EQ(std::vector<String>{u"CAS"}, collisions);
}

TEST(ParametresDelegationAuthentification, EntityIdForce) {
    Ref<TParametresEssai> p = Nouveaux();
    EXPECT_TRUE(p->SetEntityIdForce(u"urn:premier"));
    EXPECT_TRUE(p->SetEntityIdForce(u"urn:second"));
    EXPECT_EQ(u"urn:premier", p->GetEntityIdForce());
    EXPECT_FALSE(p->SetEntityIdForce(u""));
    EXPECT_EQ(u"", p->GetEntityIdForce());
    // Still held, and written with its flag off.
    Ref<IElementXml> relu = Lu(XmlDe(*p, true));
    Ref<INoeudXml> entite = relu->SelectionnerNoeud(u"EntityIdForce");
    ASSERT_TRUE(entite);
    EXPECT_EQ(u"urn:premier", entite->Texte());
    EXPECT_EQ(u"false", Interroger<IElementXml>(entite)->LireAttribut(u"Actif"));
    // The stream carries the identifier only when in force.
    Ref<TParametresEssai> lu = Nouveaux();
    LireFlux(*lu, FluxDe(*p));
    EXPECT_EQ(u"", lu->EntityIdForceTexte());

    // Copying takes the source's text only when none is held.
    Ref<TParametresEssai> source = Nouveaux();
    source->SetEntityIdForce(u"urn:source");
    p->CopierDepuis(source.Get());
    EXPECT_EQ(u"urn:premier", p->GetEntityIdForce());
    Ref<TParametresEssai> vide = Nouveaux();
    vide->CopierDepuis(source.Get());
    EXPECT_EQ(u"urn:source", vide->GetEntityIdForce());
}

TEST(ParametresDelegationAuthentification, FluxTypeAllerRetourEtTronque) {
    Ref<TParametresEssai> p = Nouveaux(daSAML);
    p->Initialiser(kId, u"Fédération", kIdSource);
    p->SetEntityIdForce(u"urn:e");
    p->SetActif(true);
    const TBytes octets = FluxDe(*p);
    EXPECT_EQ(essais::LireFichier(essais::CheminSourceEssai(
                  "administration/delegations/references/ParametresSaml.flux")),
              std::string(octets.begin(), octets.end()));

    Ref<TParametresEssai> lu = Nouveaux(daAucune);
    LireFlux(*lu, octets);
    AttendreEgaux(*p, *lu, false);
    // Not part of the stream.
    EXPECT_FALSE(lu->GetActif());

    // Every cut short stream is refused and leaves the settings as they were.
    for (size_t taille = 0; taille < octets.size(); ++taille) {
        Ref<TParametresEssai> garde = Nouveaux(daOidc);
        garde->Initialiser(kIdSource, u"garde", kId);
        EXPECT_THROW(LireFlux(*garde, TBytes(octets.begin(), octets.begin() + taille)), Exception)
            << taille;
        EXPECT_EQ(daOidc, garde->GetProtocole()) << taille;
        EXPECT_EQ(kIdSource, garde->GetId()) << taille;
        EXPECT_EQ(u"garde", garde->GetNom()) << taille;
        EXPECT_EQ(u"", garde->EntityIdForceTexte()) << taille;
    }
}

TEST(ParametresDelegationAuthentification, ComparaisonsEtSuppression) {
    Ref<TParametresEssai> cas = Nouveaux(daCAS);
    Ref<TParametresEssai> saml = Nouveaux(daSAML);
    EXPECT_TRUE(cas->EstEgal(Nouveaux(daCAS).Get()));
    EXPECT_EQ(u"Protocole incorrect :daCAS <> daSAML",
              essais::MessageDe([&] { cas->EstEgal(saml.Get()); }));
    EXPECT_FALSE(cas->EstMemeServeur(saml.Get()));
    EXPECT_TRUE(cas->EstMemeServeur(Nouveaux(daCAS).Get()));
    EXPECT_FALSE(cas->EstLoginDirect());
    EXPECT_FALSE(cas->GetAccesInvite());
    cas->SetAccesInvite(true);
    EXPECT_FALSE(cas->GetAccesInvite());
    EXPECT_FALSE(cas->EstSupprime());
    cas->Supprimer();
    EXPECT_TRUE(cas->EstSupprime());
}

TEST(ParametresDelegationAuthentification, DecorationRepondPourLesParametres) {
    Ref<TParametresEssai> p = Nouveaux(daWsFed);
    Ref<IParametresDelegationAuthentification> interface = p.Get();
    interface->AjouterDecoration(IDecorationParametresAvecEntityId::IID,
                                 Creer<TDecorationParametresAvecEntityId>(u"urn:fournisseur"));
    ASSERT_EQ(1u, p->Decorations().size());
    EXPECT_EQ(IDecorationParametresAvecEntityId::IID, p->Decorations()[0]);
    Ref<IDecorationParametresAvecEntityId> decoration =
        Interroger<IDecorationParametresAvecEntityId>(interface);
    ASSERT_TRUE(decoration);
    EXPECT_EQ(u"urn:fournisseur", decoration->GetEntityId());
    // It writes nothing into the element.
    const String sans = XmlDe(*Nouveaux(daWsFed), true);
    EXPECT_EQ(sans, XmlDe(*p, true));
}

TEST(ParametresDelegationAuthentification, FabriqueParProtocole) {
    for (auto protocole : {daAucune, daCAS, daWsFed, daEduConnect, daSAML, daOidc})
        EXPECT_FALSE(TFabriqueDelegationAuthentification::InstancierParametres(protocole, kId, u"x",
                                                                               kIdSource));
}

TEST(ParametresDelegationAuthentification, EspacesParLAccesseur) {
    Ref<TParametresAvecEspaces> p(Creer<TParametresAvecEspaces>());
    TypeOrdinauxEspaces espaces;
    espaces.Inclure(200).Inclure(3).Inclure(0);
    p->SetEspaces(espaces);
    Ref<IElementXml> ecrit = Lu(XmlDe(*p, false));
    EXPECT_EQ(u"E0 E3 E200", ecrit->LireAttribut(u"Espaces"));
    // Without an accessor the spaces are not written.
    Ref<TParametresEssai> sans = Nouveaux();
    sans->SetEspaces(espaces);
    String rien;
    EXPECT_FALSE(Lu(XmlDe(*sans, false))->ChercherAttribut(u"Espaces", rien));

    // Reading adds to the set and skips the names the accessor refuses.
    Ref<TParametresAvecEspaces> lu(Creer<TParametresAvecEspaces>());
    TypeOrdinauxEspaces avant;
    avant.Inclure(7);
    lu->SetEspaces(avant);
    lu->DeserialiserDepuisXml(
        Lu(u"<D Protocole='daCAS' Id='{11223344-5566-7788-99AA-BBCCDDEEFF00}' "
           u"Espaces='E3 Inconnu E255'/>")
            .Get(),
        3);
    TypeOrdinauxEspaces attendu;
    attendu.Inclure(7).Inclure(3).Inclure(255);
    EXPECT_TRUE(attendu == lu->GetEspaces());
}
