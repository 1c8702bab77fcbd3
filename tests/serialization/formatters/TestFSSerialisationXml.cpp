/*
 * Checks the writing of an object into an XML element and its reading back, where the element's
 * metainfo attribute names the class to make. TEvenementEssai supports XML and counts its living
 * instances, so the tests can see objects freed at the right moment; TObjetNu and the journal
 * object stand for those that must be refused. The last test covers the renderings as text or XML,
 * which return a message instead of throwing.
 */
#include "serialization/formatters/FSSerialisationXml.h"

#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/serialization/formats/EssaisFormateurs.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <string>

using essais::MessageDe;
using plateforme::EnUtf8;

namespace {

// Raised by the constructor and lowered by the destructor. The tests expect it back at 0, which
// shows both that nothing leaked and that no hidden reference remains.
int gEvenementsVivants = 0;

// An event of the journal: writes its fields as child elements.
class TEvenementEssai : public TObjetSerialisable, public virtual IFSSerialisableXml {
    KT_CLASSE(TEvenementEssai, TObjetSerialisable)
public:
    explicit TEvenementEssai(bool ALibererAZero) : TObjetSerialisable(ALibererAZero) {
        ++gEvenementsVivants;
    }
    ~TEvenementEssai() override { --gEvenementsVivants; }

    int32_t Code = 0;
    String Libelle;
    // Static because the object is made inside DeserialiserDepuisXml: a test has no instance on
    // which to set this before the read begins.
    static bool RefuserLecture;

    void EcrireDansNoeud(const Ref<IElementXml>& ANoeud) override {
        TXMLUtils::AjouterNoeudInt(ANoeud, u"Code", Code);
        TXMLUtils::AjouterNoeudTexte(ANoeud, u"Libelle", Libelle);
    }
    // Has to work on an element without these children too: NomsVenusDuDocument reads a bare
    // EVENT.
    void LireDepuisNoeud(const Ref<IElementXml>& ANoeud) override {
        if (RefuserLecture) throw Exception(u"lecture refusée");
        Code = TXMLUtils::ValeurInt(ANoeud, u"Code", -1);
        Libelle = TXMLUtils::ValeurTexte(ANoeud, u"Libelle");
    }
};
bool TEvenementEssai::RefuserLecture = false;

// Offers no interface of its own.
class TObjetNu : public TObjetInterfacable {
    KT_CLASSE(TObjetNu, TObjetInterfacable)
public:
    TObjetNu() : TObjetInterfacable(true) {}
};

// The reference to the document ends with this function; the caller holds just the root element
// and works through it.
Ref<IElementXml> Evenement() {
    return TXMLUtils::NouveauDocumentAvecRacine(u"EVENT")->RacineDocument();
}

Ref<IInterface> NouvelEvenement(int32_t ACode, const String& ALibelle) {
    auto* e = Creer<TEvenementEssai>(true);
    e->Code = ACode;
    e->Libelle = ALibelle;
    // Once wrapped, the object lives by its references, so callers must keep the result as long as
    // they use the raw pointer from Get().
    return Ref<IInterface>(static_cast<IFSSerialisableXml*>(e));
}

} // namespace

// The event lists IFSSerialisableXml as an interface it offers, whereas TObjetNu below lists none;
// the refusal of TObjetNu rests on that difference.
KT_DEFINIR_OBJET_SERIALISABLE(TEvenementEssai, TObjetSerialisable, IFSSerialisableXml)
KT_DEFINIR_CLASSE(TObjetNu, TObjetInterfacable)

TEST(FSSerialisationXml, InterfaceRecenseeAuDemarrage) {
    // Nothing in this test declares the interface beforehand, so its name must already be known to
    // the registry, with the same GUID as the constant in the code.
    const Ref<IMetaInfo> info = TSingletonMetaInfo::GetMetaInfoParNom(u"IFSSerialisableXml");
    ASSERT_TRUE(info);
    const Ref<ICacheGuid> guid = Interroger<ICacheGuid>(info);
    ASSERT_TRUE(guid);
    EXPECT_EQ(IFSSerialisableXml::IID, guid->GetGuid());
}

TEST(FSSerialisationXml, AllerRetourDansUnElement) {
    const Ref<IElementXml> noeud = Evenement();
    {
        const Ref<IInterface> objet = NouvelEvenement(42, u"Mise à jour <terminée> & vérifiée");
        TFSSerialisationXml::SerialiserDansXml(noeud, objet.Get());
    }
    // The block above held the sole reference of the test. A count of 0 shows that the serialiser
    // kept none of its own.
    EXPECT_EQ(0, gEvenementsVivants);
    EXPECT_EQ(u"TEVENEMENTESSAI", noeud->LireAttribut(u"metainfo"));
    // The children come in the order in which EcrireDansNoeud adds them, and <, > and & in the
    // text are escaped when the element is printed.
    EXPECT_EQ(u"<EVENT metainfo=\"TEVENEMENTESSAI\"><Code>42</Code><Libelle>Mise à jour "
              u"&lt;terminée&gt; &amp; vérifiée</Libelle></EVENT>",
              noeud->Xml());

    {
        const Ref<IFSSerialisableXml> lu = TFSSerialisationXml::DeserialiserDepuisXml(noeud);
        ASSERT_TRUE(lu);
        EXPECT_EQ(1, gEvenementsVivants);
        // The reference is to the interface, so the cast checks that the class named by the
        // attribute was really made before its fields are read.
        auto* evenement = dynamic_cast<TEvenementEssai*>(lu.Get());
        ASSERT_NE(nullptr, evenement);
        EXPECT_EQ(42, evenement->Code);
        EXPECT_EQ(u"Mise à jour <terminée> & vérifiée", evenement->Libelle);
    }
    // The object read lives by its references only.
    EXPECT_EQ(0, gEvenementsVivants);
}

// Having nothing to do is not an error: a null object leaves the element as it was, and a missing
// or empty metainfo gives a null reference. A null element, on the other hand, throws.
TEST(FSSerialisationXml, SansObjetNiNom) {
    const Ref<IElementXml> noeud = Evenement();
    const String avant = noeud->Xml();
    TFSSerialisationXml::SerialiserDansXml(noeud, nullptr);
    EXPECT_EQ(avant, noeud->Xml());
    EXPECT_FALSE(TFSSerialisationXml::DeserialiserDepuisXml(noeud));
    noeud->AffecterAttribut(u"metainfo", u"");
    EXPECT_FALSE(TFSSerialisationXml::DeserialiserDepuisXml(noeud));
    EXPECT_THROW(TFSSerialisationXml::DeserialiserDepuisXml(nullptr), EArgumentException);
}

TEST(FSSerialisationXml, ObjetsQuiNeSEcriventPasEnXml) {
    const Ref<IElementXml> noeud = Evenement();
    const String avant = noeud->Xml();
    // Meta-information but no XML writing; neither.
    auto* journal = Creer<TEssaiJournal>(true);
    // The reference is taken before the call that throws, so the object is still released when the
    // test ends.
    const Ref<IInterface> sansXml(static_cast<IFSTout*>(journal));
    EXPECT_THROW(TFSSerialisationXml::SerialiserDansXml(noeud, sansXml.Get()), EIntfCastError);
    const Ref<IInterface> nu(static_cast<IAvecConteneur*>(Creer<TObjetNu>()));
    EXPECT_THROW(TFSSerialisationXml::SerialiserDansXml(noeud, nu.Get()), EIntfCastError);
    // Refused before the element is touched.
    EXPECT_EQ(avant, noeud->Xml());
}

TEST(FSSerialisationXml, NomsVenusDuDocument) {
    // If the registry did not know TESSAIJOURNAL, the loop below would meet the unknown-name error
    // instead of the refused cast it is about.
    TObjetSerialisable::DeclarerMetaInfoClasse(TEssaiJournal::ClassInfo());
    const Ref<IElementXml> noeud = Evenement();

    noeud->AffecterAttribut(u"metainfo", u"TINCONNUE");
    EXPECT_EQ(u"Meta info inconnue TINCONNUE",
              MessageDe([&] { TFSSerialisationXml::DeserialiserDepuisXml(noeud); }));

    // A class that does not read itself from XML is not even made; nor an interface.
    const int journaux = TEssaiJournal::Vivants;
    for (const char16_t* nom : {u"TESSAIJOURNAL", u"tessaijournal", u"IFSSerialisableXml"}) {
        noeud->AffecterAttribut(u"metainfo", nom);
        EXPECT_THROW(TFSSerialisationXml::DeserialiserDepuisXml(noeud), EIntfCastError)
            << EnUtf8(nom);
    }
    EXPECT_EQ(journaux, TEssaiJournal::Vivants);

    // Names are compared without case, as the registry does.
    TObjetSerialisable::DeclarerMetaInfoClasse(TEvenementEssai::ClassInfo());
    noeud->AffecterAttribut(u"metainfo", u"TEvenementEssai");
    EXPECT_TRUE(TFSSerialisationXml::DeserialiserDepuisXml(noeud));

    // A failing read frees the object made.
    TEvenementEssai::RefuserLecture = true;
    EXPECT_EQ(u"lecture refusée",
              MessageDe([&] { TFSSerialisationXml::DeserialiserDepuisXml(noeud); }));
    // The flag outlives the test, so it must be put back or later reads of events in this process
    // would throw as well.
    TEvenementEssai::RefuserLecture = false;
    EXPECT_EQ(0, gEvenementsVivants);
}

TEST(FSSerialisationXml, RendusPourLeDebogueur) {
    auto* trace = Creer<TEssaiTrace>(true);
    trace->Texte = u"a<b";
    const Ref<IInterface> objet(static_cast<IFSTout*>(trace));
    // In the text form, nesting shows as two more spaces per level and the content is left
    // unescaped: a<b here, but a&lt;b in the XML form below.
    EXPECT_EQ(u"Objet\r\n  NomMetaInfo\r\n    TESSAITRACE\r\n  trace:a<b\r\n",
              FSSerialisationXml::ObjetEnTexte(objet.Get()));
    EXPECT_EQ(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Objet><NomMetaInfo>TESSAITRACE"
              u"</NomMetaInfo>trace:a&lt;b</Objet>",
              FSSerialisationXml::ObjetEnXml(objet.Get()));
    // One function takes the interface and the other the object itself; both must lead to the same
    // rendering.
    EXPECT_EQ(FSSerialisationXml::ObjetEnXml(objet.Get()),
              FSSerialisationXml::InstanceEnXml(trace));
    EXPECT_EQ(FSSerialisationXml::ObjetEnTexte(objet.Get()),
              FSSerialisationXml::InstanceEnTexte(trace));
    EXPECT_EQ(u"Objet\r\n  NomMetaInfo\r\n    NIL\r\n",
              FSSerialisationXml::InstanceEnTexte(nullptr));
    EXPECT_EQ(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Objet><NomMetaInfo>NIL</NomMetaInfo>"
              u"</Objet>",
              FSSerialisationXml::ObjetEnXml(nullptr));

    // An exception on the way gives its message.
    TEssaiSansInterface* sansInterface = Creer<TEssaiSansInterface>();
    EXPECT_EQ(u"La classe TEssaiSansInterface n'implémente pas IInterface",
              FSSerialisationXml::InstanceEnXml(sansInterface));
    // No reference was ever taken on this object, so it has to be freed by hand.
    sansInterface->Free();
    // XML 1.0 has no way to carry U+0001, not even as a character reference, so the rendering
    // fails and its message becomes the result.
    trace->Texte = String(u"\x01");
    EXPECT_EQ(u"Le caractère U+0001 ne peut pas figurer dans un document XML.",
              FSSerialisationXml::ObjetEnXml(objet.Get()));
}
