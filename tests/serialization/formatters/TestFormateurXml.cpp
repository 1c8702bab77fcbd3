/*
 * Checks a formatter that writes values and objects as a UTF-8 XML document and reads them back as
 * a sequence of nodes. The helpers take the bytes out of a writer's memory stream and hand them to
 * a new reader, so most round trips pass through real document text. The document is parsed whole
 * at the first read, which is why malformed input gives the same error whichever read comes first.
 * Other tests look at refused names and characters, nesting depth, and streams that are not at
 * their start or refuse bytes.
 */
#include "serialization/formatters/FormateurXml.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Guid.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "tests/serialization/formats/EssaisFormateurs.h"
#include "tests/serialization/formatters/OutilsBinaire.h"
#include "tests/serialization/xml/OutilsXml.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

using essais::MessageDe;
using essais::PObjet;
using plateforme::EnUtf8;

namespace {

// The UTF-8 byte order mark and the declaration, with no line break after them: the first element
// follows directly.
const std::string kEntete = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// No stream is given, so the formatter supplies its own, which Octets below takes to be a
// TBytesStream.
PObjet<TFormateurXml> NouveauFormateur() {
    return PObjet<TFormateurXml>(Creer<TFormateurXml>(nullptr, true));
}

// A formatter reading these bytes (the header is not added).
PObjet<TFormateurXml> Lecteur(const std::string& AOctets) {
    auto* flux = Creer<TBytesStream>(TBytes(AOctets.begin(), AOctets.end()));
    return PObjet<TFormateurXml>(Creer<TFormateurXml>(flux, true));
}

// The cast is not checked: pass only formatters whose stream is a TBytesStream. The formatter on a
// TFluxGeneral at the end of the tests must not come through here.
std::string Octets(TFormateurXml& AFormateur) {
    const TBytes octets = static_cast<TBytesStream*>(AFormateur.GetFlux())->Bytes();
    return std::string(octets.begin(), octets.end());
}

// A formatter reading what another wrote.
PObjet<TFormateurXml> Relecteur(TFormateurXml& AEcrivain) {
    // The bytes are copied into a new stream, so the reader starts at position 0 and the writer's
    // stream is left alone.
    return Lecteur(Octets(AEcrivain));
}

// Whether the standard checker finds the document well-formed.
bool BienForme(const std::string& AOctets) {
    // The counter gives each document a file of its own within the run. The check relies on
    // xmllint, whose lack of complaint means the document is accepted.
    static int numero = 0;
    const std::string chemin =
        essais::DossierEssai() + "/document-" + std::to_string(++numero) + ".xml";
    essais::EcrireFichier(chemin, AOctets);
    return essais::RefusXmllint(chemin).empty();
}

// Counts the living nodes, so the nesting tests can see a whole chain of objects freed, or none
// left after a failure.
int gNoeudsVivants = 0;

// Holds an object of its own class, as a result holds its sub-results.
class TNoeudXmlEssai : public TObjetSerialisable {
    KT_CLASSE(TNoeudXmlEssai, TObjetSerialisable)
public:
    explicit TNoeudXmlEssai(bool ALibererAZero) : TObjetSerialisable(ALibererAZero) {
        ++gNoeudsVivants;
    }
    ~TNoeudXmlEssai() override { --gNoeudsVivants; }
    Ref<IInterface> FEnfant;
    // LireObjet makes the child and calls its Deserialiser in turn, so each level of nesting in
    // the document is also a level of recursion here. An object named NIL gives a null child and
    // ends the descent.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        FEnfant = AFormateur->LireObjet(AFormat);
    }
};

} // namespace

KT_DEFINIR_OBJET_SERIALISABLE(TNoeudXmlEssai, TObjetSerialisable)

TEST(FormateurXml, ObjetSurUneLigneApresLEntete) {
    auto ecrivain = NouveauFormateur();
    {
        TEssaiJournal* o = Creer<TEssaiJournal>(true);
        const Ref<IInterface> r(static_cast<IFSTout*>(o));
        o->Entier = 7;
        o->Texte = u"a<b&c \"x\" 'y'";
        ecrivain->EcrireObjet(r.Get(), TFSTout::Classe());
    }
    const std::string ecrit = Octets(*ecrivain);
    // The number 7 and the text follow each other without a separator. Quotes stay as they are,
    // since they need no escaping in element content.
    EXPECT_EQ(kEntete + "<Objet><NomMetaInfo>TESSAIJOURNAL</NomMetaInfo>7a&lt;b&amp;c \"x\" "
                        "'y'</Objet>",
              ecrit);
    EXPECT_EQ("\xEF\xBB\xBF", ecrit.substr(0, 3));
    EXPECT_TRUE(BienForme(ecrit));
    EXPECT_EQ(0u, ecrivain->NombreElementsOuverts());
    EXPECT_EQ(TEncoding::UTF8(), ecrivain->GetEncodage());

    // No object: the meta name NIL, read back as no object without calling the format.
    auto nil = NouveauFormateur();
    nil->EcrireObjet(nullptr, TFSTout::Classe());
    EXPECT_EQ(kEntete + "<Objet><NomMetaInfo>NIL</NomMetaInfo></Objet>", Octets(*nil));
    // The journal is static, so entries left by the writing above would hide whether the reading
    // of NIL called anything.
    TEssaiJournal::Journal.clear();
    EXPECT_FALSE(Relecteur(*nil)->LireObjet(TFSTout::Classe()));
    EXPECT_TRUE(TEssaiJournal::Journal.empty());
}

TEST(FormateurXml, ValeursDansLeursElementsAllerRetour) {
    auto e = NouveauFormateur();
    // Each value is i * 7 cut to 8 bits: index 36 gives 252, and index 37 gives 259, stored as 3.
    // The bytes thus range over low and high values.
    TBytes octets(200);
    for (size_t i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<uint8_t>(i * 7);
    const uint8_t tampon[5] = {1, 2, 3, 0, 255};
    const TGUID guid = StringToGUID(u"{23BB7126-8B8B-4CB9-BE79-090D70ECFAD3}");
    const TDateTime date = plateforme::DateTimeDepuisElements(2024, 2, 29, 23, 59, 58, 123);
    // Texts that XML tends to alter: markup characters, blanks alone, the end mark of a CDATA
    // section, something that looks like an entity already, a character outside the 16-bit range,
    // and the empty text.
    const String textes[] = {u"a<b&c", u"  ",           u"\r\n\tx\r", u"]]>",
                             u"&amp;", u"é€\U0001F600", u"'\"",       u""};

    e->DebutEcritureElement(u"R");
    // Gives every value an element of its own. Without it, neighbouring values would merge into
    // one text and could not be told apart when read.
    auto valeur = [&](auto AEcrire) {
        e->DebutEcritureElement(u"V");
        AEcrire();
        e->FinEcritureElement();
    };
    valeur([&] { e->EcrireBoolean(true); });
    valeur([&] { e->EcrireShortInt(-128); });
    valeur([&] { e->EcrireInt64(std::numeric_limits<int64_t>::min()); });
    valeur([&] { e->EcrireUInt64(std::numeric_limits<uint64_t>::max()); });
    valeur([&] { e->EcrireDouble(0.1); });
    valeur([&] { e->EcrireSingle(1.5f); });
    valeur([&] { e->EcrireDateTime(date, true); });
    valeur([&] { e->EcrireChar(u'<'); });
    valeur([&] { e->EcrireChar(u'&'); });
    valeur([&] { e->EcrireChar(u'\r'); });
    valeur([&] { e->EcrireGUID(guid); });
    valeur([&] { e->EcrireOctets(octets); });
    valeur([&] { e->EcrireBuffer(tampon, 5); });
    // Written as the count 2, then 3, then -4 with nothing between them; read as a string further
    // down, that gives 23-4.
    valeur([&] { e->EcrireTableauInteger({3, -4}); });
    for (const String& t : textes)
        valeur([&] { e->EcrireString(t); });
    e->DebutEcritureElement(u"élève.nom-2");
    e->FinEcritureElement();
    e->FinEcritureElement();
    ASSERT_EQ(0u, e->NombreElementsOuverts());
    const std::string ecrit = Octets(*e);
    EXPECT_TRUE(BienForme(ecrit)) << ecrit;
    // A raw CR would come back as LF, because an XML parser normalises line ends. Written as a
    // character reference, it survives.
    EXPECT_NE(std::string::npos, ecrit.find("<V>&lt;</V><V>&amp;</V><V>&#13;</V>")) << ecrit;

    auto l = Relecteur(*e);
    l->DebutLectureElement(u"R");
    // Reads in the order of writing. The elements are all named V, so nothing but the order links
    // a read to its value.
    auto lire = [&](auto ALire) {
        l->DebutLectureElement(u"V");
        ALire();
        l->FinLectureElement();
    };
    lire([&] { EXPECT_TRUE(l->LireBoolean()); });
    lire([&] { EXPECT_EQ(-128, l->LireShortInt()); });
    lire([&] { EXPECT_EQ(std::numeric_limits<int64_t>::min(), l->LireInt64()); });
    lire([&] { EXPECT_EQ(std::numeric_limits<uint64_t>::max(), l->LireUInt64()); });
    // Compared exactly: the text must carry enough digits to give back the same double.
    lire([&] { EXPECT_EQ(0.1, l->LireDouble()); });
    lire([&] { EXPECT_EQ(1.5f, l->LireSingle()); });
    // The value counts days, so 1e-9 is about 0.09 ms: the 123 milliseconds have to survive the
    // trip.
    lire([&] { EXPECT_NEAR(date.Valeur, l->LireDateTime(true).Valeur, 1e-9); });
    lire([&] { EXPECT_EQ(u'<', l->LireChar()); });
    lire([&] { EXPECT_EQ(u'&', l->LireChar()); });
    lire([&] { EXPECT_EQ(u'\r', l->LireChar()); });
    lire([&] { EXPECT_EQ(guid, l->LireGUID()); });
    lire([&] { EXPECT_EQ(octets, l->LireOctets()); });
    lire([&] {
        uint8_t lu[5] = {};
        l->LireBuffer(lu, 5);
        EXPECT_EQ(0, std::memcmp(tampon, lu, 5));
    });
    // Values one after another without elements make one text.
    lire([&] { EXPECT_EQ(u"23-4", l->LireString()); });
    for (const String& t : textes)
        lire([&] { EXPECT_EQ(t, l->LireString()) << EnUtf8(t); });
    l->DebutLectureElement(u"élève.nom-2");
    l->FinLectureElement();
    l->FinLectureElement();
    EXPECT_EQ(u"", l->LireString()); // the end: the empty text
    EXPECT_EQ(u"Type de noeud inattendu", MessageDe([&] { l->DebutLectureElement(u"V"); }));
}

TEST(FormateurXml, ValeurVideEtElementSuivant) {
    auto e = NouveauFormateur();
    e->DebutEcritureElement(u"A");
    e->EcrireString(String());
    e->FinEcritureElement();
    e->DebutEcritureElement(u"B");
    e->EcrireString(u"x");
    e->FinEcritureElement();
    // Two top-level elements do not make a document: wrapped for the checker only.
    EXPECT_EQ(kEntete + "<A></A><B>x</B>", Octets(*e));

    // Wrapped in R because a document has a single root. C is added as an empty element for the
    // conversion below.
    auto l = Lecteur(kEntete + "<R><A></A><B>x</B><C/></R>");
    l->DebutLectureElement(u"R");
    l->DebutLectureElement(u"A");
    EXPECT_EQ(u"", l->LireString());
    EXPECT_EQ(u"", l->LireString()); // the cursor stays on the next element
    l->FinLectureElement();
    l->DebutLectureElement(u"B");
    EXPECT_EQ(u"x", l->LireString());
    l->FinLectureElement();
    l->DebutLectureElement(u"C");
    // The empty element reads as the empty text, which is not a number: the result is an error and
    // not 0.
    EXPECT_THROW(l->LireInteger(), EConvertError);
}

TEST(FormateurXml, EquilibreDesBalisesEtNomsDElements) {
    auto e = NouveauFormateur();
    e->DebutEcritureElement(u"A");
    e->FinEcritureElement();
    try {
        // A was opened once and closed once, so this second close has nothing left to match.
        e->FinEcritureElement();
        FAIL() << "rien levé";
    } catch (const EFormateurXml& x) {
        EXPECT_EQ(u"Des balises XML ouvrantes et fermantes ne concordent pas.", x.Message);
    }
    // A name may not be empty, start with a digit or a hyphen, or contain blanks, markup
    // characters or half of a surrogate pair. The message quotes the name as it was given.
    for (const String& nom :
         {String(), String(u"a b"), String(u"1a"), String(u"a<b"), String(u"a>"), String(u"-a"),
          String(u"a/"), String(u"a&b"), String(u"a\"b"), String(1, Char(0xD800))})
        EXPECT_EQ(u"Le nom d'élément XML \"" + nom + u"\" est incorrect.",
                  MessageDe([&] { e->DebutEcritureElement(nom); }))
            << EnUtf8(nom);
    // Nothing was written or pushed by the refused names.
    EXPECT_EQ(0u, e->NombreElementsOuverts());
    EXPECT_EQ(kEntete + "<A></A>", Octets(*e));
}

TEST(FormateurXml, CaracteresQueXmlNePeutPorter) {
    auto e = NouveauFormateur();
    e->DebutEcritureElement(u"A");
    // Outside XML 1.0 are the control characters other than tab, LF and CR, the surrogates that
    // have no partner, and U+FFFE and U+FFFF. The high half stands last in its text and the low
    // half first, so both ways of lacking a partner are met.
    const String interdits[] = {String(1, Char(0)),
                                String(u"a\x01"),
                                String(u"\x1F"),
                                String(u"x") + Char(0xD800),
                                String(1, Char(0xDC00)) + u"y",
                                String(1, Char(0xFFFE)),
                                String(1, Char(0xFFFF))};
    for (const String& t : interdits) {
        const String message = MessageDe([&] { e->EcrireString(t); });
        // The code differs from one text to the next, so just the beginning and the end of the
        // message are compared.
        EXPECT_EQ(0u, message.rfind(u"Le caractère U+", 0)) << EnUtf8(message);
        EXPECT_NE(String::npos, message.find(u" ne peut pas figurer dans un document XML."));
    }
    EXPECT_EQ(u"Le caractère U+0001 ne peut pas figurer dans un document XML.",
              MessageDe([&] { e->EcrireChar(u'\x01'); }));
    e->FinEcritureElement();
    // The "a" before U+0001 was not written either: a text is checked whole before any part of it
    // goes out.
    EXPECT_EQ(kEntete + "<A></A>", Octets(*e));
}

TEST(FormateurXml, LectureDesElementsExacte) {
    auto e = NouveauFormateur();
    e->DebutEcritureElement(u"Nom");
    e->EcrireString(u"v");
    e->FinEcritureElement();
    auto l = Relecteur(*e);
    // Names are compared with their case. The failed attempt does not move the cursor, so the next
    // line can still open Nom.
    EXPECT_EQ(u"Type de noeud inattendu", MessageDe([&] { l->DebutLectureElement(u"nom"); }));
    l->DebutLectureElement(u"Nom");
    // A text where an element is expected, then the end of the document.
    EXPECT_EQ(u"Type de noeud inattendu", MessageDe([&] { l->DebutLectureElement(u"v"); }));
    // The text is still there after the refused DebutLectureElement above.
    EXPECT_EQ(u"v", l->LireString());
    EXPECT_THROW(l->DebutLectureElement(u"Nom"), EFormateurXml);
}

TEST(FormateurXml, DocumentsMalFormes) {
    std::string profond;
    for (int i = 0; i < 5000; ++i)
        profond += "<a>";
    // Properly closed, unlike the previous string, so nothing but its depth can have it refused.
    std::string profondFerme = profond;
    for (int i = 0; i < 5000; ++i)
        profondFerme += "</a>";
    // Well-formed by the standard, with &b; expanding to 10 times 10 letters, yet expected to be
    // refused like the broken documents. So is the next one, which declares an external entity.
    const std::string rires = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
                              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><r>&b;</r>";
    const std::string externe =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>";
    // The last entry gives its length because a NUL would end the literal early: 3 bytes for the
    // opening tag, 1 for the NUL and 4 for the closing tag make 8.
    const std::string documents[] = {
        "",
        kEntete,
        "n'importe quoi",
        kEntete + "<Objet><NomMetaInfo>NIL</NomMetaInfo>",
        kEntete + "<Objet></NomMetaInfo></Objet>",
        kEntete + "<Objet>&inconnue;</Objet>",
        kEntete + "<Objet>&#0;</Objet>",
        kEntete + "<a>\xFF\xFE</a>",
        "<a/><b/>",
        rires,
        externe,
        profond,
        profondFerme,
        std::string("<a>\0</a>", 8),
    };
    for (const std::string& d : documents) {
        // Every kind of read parses first and reports the same error.
        for (int genre = 0; genre < 3; ++genre) {
            // A new reader for each kind of read: parsing happens at the first read only, so each
            // kind has to be the first one on its own formatter.
            auto l = Lecteur(d);
            try {
                if (genre == 0) l->DebutLectureElement(u"Objet");
                if (genre == 1) l->LireString();
                if (genre == 2) l->LireObjet(TFSTout::Classe());
                ADD_FAILURE() << "rien levé pour " << d.substr(0, 60);
            } catch (const EFormateurXml& x) {
                EXPECT_EQ(u"XML mal formé", x.Message) << d.substr(0, 60);
            }
            // Parsed once: the next read finds no node instead of parsing again.
            EXPECT_EQ(u"", l->LireString());
        }
    }
}

TEST(FormateurXml, DocumentsVenusDAilleurs) {
    // Comments and processing instructions are not nodes of the sequence; a CDATA section
    // is a text; attributes are not read.
    auto l = Lecteur("<?xml version=\"1.0\"?><!--c--><Objet a=\"NIL\"><?pi x?><NomMetaInfo>"
                     "<![CDATA[NIL]]><!--d--></NomMetaInfo></Objet>");
    // NIL is recognised through the comments, the processing instruction and the CDATA section
    // around it.
    EXPECT_FALSE(l->LireObjet(TFSTout::Classe()));

    // A meta name that nothing has, and one of a class that is not the one expected.
    EXPECT_EQ(u"Les méta-informations de nom \"INCONNUE\" sont incomplètes ou manquantes.",
              MessageDe([&] {
                  Lecteur("<Objet><NomMetaInfo>INCONNUE</NomMetaInfo></Objet>")
                      ->LireObjet(TFSTout::Classe());
              }));
    TObjetSerialisable::DeclarerMetaInfoClasse(TEssaiJournal::ClassInfo());
    const int vivants = TEssaiJournal::Vivants;
    // The content 1x would fail to convert, as 7texte does below. Getting EReadError instead shows
    // that the class is refused before its values are read.
    EXPECT_THROW(Lecteur("<Objet><NomMetaInfo>TESSAIJOURNAL</NomMetaInfo>1x</Objet>")
                     ->LireObjetDeClasse(TFSTout::Classe(), TEssaiTrace::ClassInfo()),
                 EReadError);
    // A value that does not convert: the error of the conversion, the object freed.
    EXPECT_THROW(Lecteur("<Objet><NomMetaInfo>TESSAIJOURNAL</NomMetaInfo>douze</Objet>")
                     ->LireObjet(TFSTout::Classe()),
                 EConvertError);
    // Both failed reads are covered by this count, taken before them.
    EXPECT_EQ(vivants, TEssaiJournal::Vivants);
    // The journal object's two values are one text: they cannot be read back apart.
    EXPECT_THROW(Lecteur("<Objet><NomMetaInfo>TESSAIJOURNAL</NomMetaInfo>7texte</Objet>")
                     ->LireObjet(TFSTout::Classe()),
                 EConvertError);

    // Objects inside objects: as deep as the parser allows, then refused by it.
    auto imbrique = [](int ANiveaux) {
        // Every level is an object whose child is the next one; the NIL object in the middle stops
        // the recursion.
        std::string d;
        for (int i = 0; i < ANiveaux; ++i)
            d += "<Objet><NomMetaInfo>TNOEUDXMLESSAI</NomMetaInfo>";
        d += "<Objet><NomMetaInfo>NIL</NomMetaInfo></Objet>";
        for (int i = 0; i < ANiveaux; ++i)
            d += "</Objet>";
        return d;
    };
    TObjetSerialisable::DeclarerMetaInfoClasse(TNoeudXmlEssai::ClassInfo());
    // 200 levels put the innermost NomMetaInfo at depth 202, below the 200 objects and the NIL
    // one. With 300 levels it is at 302, so the parser's limit has to lie between the two.
    EXPECT_TRUE(Lecteur(imbrique(200))->LireObjet(TFSTout::Classe()));
    // The result was a temporary: its end frees the first node, and each node frees the next
    // through FEnfant.
    EXPECT_EQ(0, gNoeudsVivants);
    EXPECT_EQ(u"XML mal formé",
              MessageDe([&] { Lecteur(imbrique(300))->LireObjet(TFSTout::Classe()); }));
    EXPECT_EQ(0, gNoeudsVivants);

    // A stream that is not at its start at the first read is not parsed.
    auto decale = Lecteur("<A>x</A>");
    // Nothing is parsed from here, so there are no nodes: a text reads as empty and an element
    // cannot be opened.
    decale->GetFlux()->SetPosition(1);
    EXPECT_EQ(u"", decale->LireString());
    EXPECT_THROW(decale->DebutLectureElement(u"A"), EFormateurXml);
}

TEST(FormateurXml, EnteteSeulementEnDebutDeFlux) {
    auto* flux = Creer<TBytesStream>(TBytes{'<', 'R', '>'});
    // Writing begins at position 3, so the stream counts as already begun and gets neither byte
    // order mark nor declaration.
    flux->Seek(0, soEnd);
    PObjet<TFormateurXml> e(Creer<TFormateurXml>(flux, true));
    e->DebutEcritureElement(u"A");
    e->FinEcritureElement();
    EXPECT_EQ("<R><A></A>", Octets(*e));

    // A stream that refuses bytes: the stream's write error.
    auto* refusant = Creer<TFluxGeneral>();
    // The header alone takes 41 bytes, 3 for the mark and 38 for the declaration, so opening the
    // first element already goes past 10.
    refusant->Limite = 10;
    PObjet<TFormateurXml> r(Creer<TFormateurXml>(refusant, true));
    EXPECT_EQ(u"Erreur d'écriture dans le flux", MessageDe([&] { r->DebutEcritureElement(u"A"); }));
}
