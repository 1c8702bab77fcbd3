/*
 * Checks the XML helpers: exact output to strings, files and streams, formatting, encoding
 * declarations, typed reads with defaults, node writing and date conversion. DocumentExemple feeds
 * the layout and saving tests, and kExempleFormate is its expected formatted text. Many
 * comparisons are made in UTF-8 so that failures print readably. Tests that change the time zone,
 * a signal or the file size limit first call DansUnProcessusAPart and return when it gives true,
 * because those settings hold for a whole process. Tables of cases carry the limits and the
 * refusals.
 */
#include "serialization/xml/XMLUtils.h"

#include "platform/rtl/Flux.h"
#include "tests/serialization/xml/OutilsXml.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <string>
#include <sys/resource.h>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;

Ref<IDocumentXml> Charger(const String& AXml) {
    Ref<IDocumentXml> doc = TXMLUtils::NouveauDocument();
    doc->ChargerXml(AXml);
    return doc;
}

// The document every golden output below is made from.
Ref<IDocumentXml> DocumentExemple() {
    // The content gathers what the layout must handle: a negative number, nesting, an attribute,
    // characters to escape, accented letters and an element with empty text.
    Ref<IDocumentXml> doc = TXMLUtils::NouveauDocumentAvecRacine(u"Options");
    Ref<IElementXml> racine = doc->RacineDocument();
    TXMLUtils::AjouterNoeudInt(racine, u"Seuil", -10);
    Ref<IElementXml> trace = TXMLUtils::AjouterNoeudFils(racine, u"Trace");
    TXMLUtils::AffecterAttribut(trace, u"actif", u"true");
    TXMLUtils::AjouterNoeudTexte(trace, u"Fichier", u"journal & <été>");
    TXMLUtils::AjouterNoeudTexte(racine, u"Vide", u"");
    return doc;
}

// One tab per level and CR LF between lines. An empty text gives a self-closed element, and
// nothing follows the root's end tag, whereas the unformatted text ends with CR LF.
const char* const kExempleFormate = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                    "<Options>\r\n"
                                    "\t<Seuil>-10</Seuil>\r\n"
                                    "\t<Trace actif=\"true\">\r\n"
                                    "\t\t<Fichier>journal &amp; &lt;été&gt;</Fichier>\r\n"
                                    "\t</Trace>\r\n"
                                    "\t<Vide/>\r\n"
                                    "</Options>";

TEST(XMLUtils, DocumentFormateOctetPourOctet) {
    Ref<IDocumentXml> doc = DocumentExemple();
    EXPECT_EQ(EnUtf8(TXMLUtils::DocumentEnChaine(doc, true)), kExempleFormate);
    EXPECT_EQ(EnUtf8(TXMLUtils::DocumentEnChaine(doc, false)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Options><Seuil>-10</Seuil>"
              "<Trace actif=\"true\"><Fichier>journal &amp; &lt;été&gt;</Fichier></Trace>"
              "<Vide/></Options>\r\n");

    const std::string chemin = essais::CheminEssaiXml("exemple.xml");
    TXMLUtils::SauverDocument(doc, DeUtf8(chemin));
    const std::vector<uint8_t> octets = essais::Octets(essais::LireFichier(chemin));
    // The file begins with the UTF-8 byte order mark, EF BB BF, which DocumentEnChaine does not
    // include.
    EXPECT_EQ(std::string(octets.begin(), octets.end()),
              "\xEF\xBB\xBF" + std::string(kExempleFormate));
    EXPECT_EQ(essais::RefusXmllint(chemin), "");

    // What was saved reads back to the same text.
    Ref<IDocumentXml> relu = TXMLUtils::NouveauDocument();
    relu->ChargerFichier(DeUtf8(chemin));
    EXPECT_EQ(EnUtf8(TXMLUtils::DocumentEnChaine(relu, true)), kExempleFormate);

    TBytesStream flux;
    // The two bytes already in the stream show that saving continues from the current position and
    // keeps what is there. Unlike the file, the stream gets no byte order mark.
    flux.WriteBuffer("ab", 2);
    TXMLUtils::SauverDocument(doc, &flux, false);
    const TBytes ecrits = flux.Bytes();
    EXPECT_EQ(std::string(ecrits.begin(), ecrits.end()),
              "ab" + EnUtf8(TXMLUtils::DocumentEnChaine(doc, false)));
}

TEST(XMLUtils, UnDocumentSansDeclarationEnGagneUne) {
    Ref<IDocumentXml> doc = TXMLUtils::NouveauDocument();
    // The element is added to the document itself and becomes its root; no declaration node
    // exists, so the one expected comes from the writing.
    TXMLUtils::AjouterNoeudFils(doc, u"r");
    EXPECT_EQ(TXMLUtils::DocumentEnChaine(doc, true),
              u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r/>");
    // An existing declaration has its encoding replaced, because the output is UTF-8 whatever
    // encoding the source announced.
    Ref<IDocumentXml> latin = Charger(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>");
    EXPECT_EQ(TXMLUtils::DocumentEnChaine(latin, true),
              u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r/>");
}

TEST(XMLUtils, SauvegardeAtomique) {
    const std::string chemin = essais::CheminEssaiXml("atomique.xml");
    essais::EcrireFichier(chemin, "ancien");
    Ref<IDocumentXml> doc = DocumentExemple();
    try {
        // The parent folder does not exist, so no file can be created there and the failure must
        // come out as EFichierXml.
        TXMLUtils::SauverDocument(doc, DeUtf8(essais::CheminEssaiXml("absent/x.xml")));
        FAIL() << "écrit dans un dossier absent";
    } catch (const EFichierXml& e) {
        EXPECT_EQ(e.Message.rfind(u"Impossible d'écrire le fichier ", 0), 0u);
    }

    // The ignored signal and the size limit below apply to the whole process, and without
    // privileges a lowered hard limit cannot be raised again, so later tests in the same process
    // would fail to write.
    if (essais::DansUnProcessusAPart()) return;
    // A disk that fills up in the middle of the write: the old file stays whole and no
    // temporary file is left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    // 100 bytes is less than the example document takes, so the write begins and then fails. With
    // SIGXFSZ ignored, going past the limit makes the write return an error instead of ending the
    // process.
    const rlimit limite{100, 100};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    EXPECT_THROW(TXMLUtils::SauverDocument(doc, DeUtf8(chemin)), EFichierXml);
    const std::vector<uint8_t> octets = essais::Octets(essais::LireFichier(chemin));
    // The target still holds its six old bytes, which a direct write over it would have destroyed.
    EXPECT_EQ(std::string(octets.begin(), octets.end()), "ancien");
    DIR* dossier = ::opendir(essais::DossierEssai().c_str());
    ASSERT_TRUE(dossier);
    while (dirent* entree = ::readdir(dossier))
        EXPECT_EQ(std::string(entree->d_name).find(".tmp"), std::string::npos) << entree->d_name;
    ::closedir(dossier);
}

TEST(XMLUtils, FormaterXML) {
    struct Cas {
        const char16_t* Entree;
        const char16_t* Sortie;
    };
    // An element holding just text stays on one line with the blanks around the text trimmed.
    // Child elements and comments go on lines of their own, one tab deeper, and the final break is
    // dropped. Blanks inside CDATA are not trimmed, and an empty text stays empty.
    const Cas cas[] = {
        {u"<a><b/></a>", u"<a>\r\n\t<b/>\r\n</a>"},
        {u"<a>  texte\r\n </a>", u"<a>texte</a>"},
        {u"<a><b><c>1</c></b></a>", u"<a>\r\n\t<b>\r\n\t\t<c>1</c>\r\n\t</b>\r\n</a>"},
        {u"<a><!-- c --><b>x</b></a>", u"<a>\r\n\t<!-- c -->\r\n\t<b>x</b>\r\n</a>"},
        {u"<?xml version=\"1.0\"?>\r\n<a/>\r\n", u"<?xml version=\"1.0\"?>\r\n<a/>"},
        // CDATA sections stay in their text, "<" and ">" inside them included.
        {u"<a><![CDATA[ <x> ]]><![CDATA[<y>]]></a>", u"<a><![CDATA[ <x> ]]><![CDATA[<y>]]></a>"},
        {u"", u""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EnUtf8(TXMLUtils::FormaterXML(c.Entree)), EnUtf8(c.Sortie)) << EnUtf8(c.Entree);

    // In this table Sortie holds the expected error message. A closing tag too many is caught even
    // at the very start, and an unfinished CDATA section is reported as an unclosed tag, while an
    // unfinished comment has its own message.
    const Cas erreurs[] = {
        {u"</a>", u"Trop de balises fermantes"},
        {u"<a></a></b>", u"Trop de balises fermantes"},
        {u"<a><b", u"Balise non fermée"},
        {u"<a><![CDATA[x</a>", u"Balise non fermée"},
        {u"<a><!-- sans fin</a>", u"Commentaire non fermé"},
    };
    for (const Cas& c : erreurs) {
        try {
            TXMLUtils::FormaterXML(c.Entree);
            ADD_FAILURE() << "accepté : " << EnUtf8(c.Entree);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.Sortie) << EnUtf8(c.Entree);
        }
    }
}

TEST(XMLUtils, ForcerEncodageUTF8) {
    struct Cas {
        const char16_t* Entree;
        const char16_t* Sortie;
    };
    // An encoding already there is replaced within its own quotes, but utf-8 in lower case is left
    // as it is. A missing one is inserted after version and before standalone, or right after xml
    // when there is no version. Without a declaration, a whole one is put in front, followed by CR
    // LF.
    const Cas cas[] = {
        {u"<a/>", u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>"},
        {u"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>",
         u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"},
        {u"<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>",
         u"<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>"},
        {u"<?xml version=\"1.0\" standalone=\"yes\"?><a/>",
         u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>"},
        {u"<?xml?><a/>", u"<?xml encoding=\"UTF-8\"?><a/>"},
        // A single-quoted encoding is replaced, never doubled.
        {u"<?xml version='1.0' encoding='latin1'?><a/>",
         u"<?xml version='1.0' encoding='UTF-8'?><a/>"},
        {u"<?xml version='1.0'?><a/>", u"<?xml version='1.0' encoding=\"UTF-8\"?><a/>"},
    };
    for (const Cas& c : cas) {
        // The function edits its argument in place, so it works on a copy of the table's text.
        String texte = c.Entree;
        XMLUtils::ForcerEncodageUTF8(texte);
        EXPECT_EQ(EnUtf8(texte), EnUtf8(c.Sortie)) << EnUtf8(c.Entree);
    }
}

TEST(XMLUtils, ValeurTexteEtSesDefauts) {
    Ref<IDocumentXml> doc =
        Charger(u"<r v=\"\" w=\"2\"><t>x</t><vide/><cd><![CDATA[c]]></cd><m>un<e/>deux</m></r>");
    Ref<IElementXml> r = doc->RacineDocument();
    EXPECT_EQ(TXMLUtils::ValeurTexte(r, u"t", u"d"), u"x");
    EXPECT_EQ(TXMLUtils::ValeurTexte(r, u"absent", u"d"), u"d");
    // An attribute that is present but empty gives its empty value; an empty element, two lines
    // below, gives the default instead.
    EXPECT_EQ(TXMLUtils::ValeurTexte(r, u"@v", u"d"), u"");
    EXPECT_EQ(TXMLUtils::ValeurTexte(r, u"@w", u"d"), u"2");
    EXPECT_EQ(TXMLUtils::ValeurTexte(r, u"vide", u"d"), u"d");
    // A CDATA section does not count as text here, so the default comes back. In mixed content the
    // first text alone is returned: un, not undeux.
    EXPECT_EQ(TXMLUtils::ValeurTexte(r, u"cd", u"d"), u"d");
    EXPECT_EQ(TXMLUtils::ValeurTexte(r, u"m", u"d"), u"un");
    // An empty path reads the node itself.
    EXPECT_EQ(TXMLUtils::ValeurTexte(r->SelectionnerNoeud(u"t"), u"", u"d"), u"x");
    // A null node is accepted: this reader gives its default, and ValeurAttribut gives an empty
    // string.
    EXPECT_EQ(TXMLUtils::ValeurTexte(nullptr, u"t", u"d"), u"d");
    EXPECT_EQ(TXMLUtils::ValeurAttribut(r, u"w"), u"2");
    EXPECT_EQ(TXMLUtils::ValeurAttribut(r, u"absent"), u"");
    EXPECT_EQ(TXMLUtils::ValeurAttribut(nullptr, u"w"), u"");
    // A text node has no attributes.
    EXPECT_EQ(TXMLUtils::ValeurAttribut(r->PremierFils()->PremierFils(), u"w"), u"");
}

TEST(XMLUtils, ValeursTypees) {
    // A row holds one text and what the four readers make of it. In the number columns a 7 means
    // that the text does not fit the type: 4294967295 suits the unsigned and 64-bit readers but
    // not the signed 32-bit one, and -1 fails for the unsigned one alone. $1F is read as
    // hexadecimal, 31.
    struct Cas {
        const char16_t* Texte;
        bool Bool;
        int32_t Int;
        uint32_t Card;
        int64_t I64;
    };
    // Defaults: true, 7, 7, 7.
    const Cas cas[] = {
        {u"TRUE", true, 7, 7, 7},
        {u"true", true, 7, 7, 7},
        {u"1", true, 1, 1, 1},
        {u"0", false, 0, 0, 0},
        {u"oui", false, 7, 7, 7},
        {u"-1", false, -1, 7, -1},
        {u"4294967295", false, 7, 4294967295u, 4294967295ll},
        {u"4294967296", false, 7, 7, 4294967296ll},
        {u"2147483647", false, 2147483647, 2147483647u, 2147483647ll},
        {u"-2147483648", false, -2147483648, 7, -2147483648ll},
        {u"2147483648", false, 7, 2147483648u, 2147483648ll},
        {u"-9223372036854775808", false, 7, 7, INT64_MIN},
        {u"9223372036854775808", false, 7, 7, 7},
        {u"$1F", false, 31, 31, 31},
        {u"12a", false, 7, 7, 7},
        {u"1.5", false, 7, 7, 7},
    };
    for (const Cas& c : cas) {
        Ref<IDocumentXml> doc = TXMLUtils::NouveauDocumentAvecRacine(u"r");
        // The same text is stored as content and as an attribute, so both families of readers face
        // the same table.
        Ref<IElementXml> v = TXMLUtils::AjouterNoeudTexte(doc->RacineDocument(), u"v", c.Texte);
        TXMLUtils::AffecterAttribut(v, u"a", c.Texte);
        const std::string quoi = EnUtf8(c.Texte);
        // The boolean reader does not fall back on its default when the text is present but
        // unknown: oui gives false although the default is true.
        EXPECT_EQ(TXMLUtils::ValeurBool(doc, u"/r/v", true), c.Bool) << quoi;
        EXPECT_EQ(TXMLUtils::ValeurAttributBool(v, u"a", true), c.Bool) << quoi;
        EXPECT_EQ(TXMLUtils::ValeurInt(doc, u"/r/v", 7), c.Int) << quoi;
        // This form takes the element itself, while ValeurInt finds it through an XPath from the
        // document; both must agree.
        EXPECT_EQ(TXMLUtils::ValeurTexteInt(v, 7), c.Int) << quoi;
        EXPECT_EQ(TXMLUtils::ValeurAttributInt(v, u"a", 7), c.Int) << quoi;
        EXPECT_EQ(TXMLUtils::ValeurCardinal(doc, u"/r/v", 7), c.Card) << quoi;
        EXPECT_EQ(TXMLUtils::ValeurTexteCardinal(v, 7), c.Card) << quoi;
        EXPECT_EQ(TXMLUtils::ValeurInt64(doc, u"/r/v", 7), c.I64) << quoi;
    }
    // An absent node or attribute gives the default.
    Ref<IDocumentXml> doc = TXMLUtils::NouveauDocumentAvecRacine(u"r");
    // With no node at all the default does apply, and true comes back, unlike the unknown texts in
    // the table.
    EXPECT_TRUE(TXMLUtils::ValeurBool(doc, u"/r/absent", true));
    EXPECT_FALSE(TXMLUtils::ValeurAttributBool(doc->RacineDocument(), u"a", false));
    // A null document is treated like an absent node.
    EXPECT_EQ(TXMLUtils::ValeurInt(nullptr, u"/r", 3), 3);
}

TEST(XMLUtils, EcrituresDeValeurs) {
    Ref<IDocumentXml> doc = TXMLUtils::NouveauDocumentAvecRacine(u"r");
    Ref<IElementXml> r = doc->RacineDocument();
    TXMLUtils::AffecterAttribut(r, u"a", u"1");
    // An empty value removes the attribute, and giving one to an attribute that does not exist
    // creates nothing, so neither name appears in the expected text.
    TXMLUtils::AffecterAttribut(r, u"a", u"");
    TXMLUtils::AffecterAttribut(r, u"absent", u"");
    TXMLUtils::AffecterAttributNS(r, u"urn:x", u"b", u"2");
    TXMLUtils::AjouterNoeudTexte(r, u"vide", u"");
    // A date of value 0 is written as an empty element, not as a day in the calendar.
    TXMLUtils::AjouterNoeudDatetime(r, u"date", TDateTime(0), false);
    TXMLUtils::AjouterNoeudCard(r, u"c", 4294967295u);
    TXMLUtils::AjouterNoeudInt64(r, u"i", INT64_MIN);
    TXMLUtils::AjouterNoeudBool(r, u"b", false);
    // Added and then removed, x must leave no trace in the text below.
    Ref<INoeudXml> supprime = TXMLUtils::AjouterNoeudFils(r, u"x");
    TXMLUtils::SupprimerNoeud(supprime);
    EXPECT_EQ(EnUtf8(r->Xml()), "<r b=\"2\"><vide/><date/><c>4294967295</c>"
                                "<i>-9223372036854775808</i><b>false</b></r>");

    // On the declaration the attributes are its pseudo-attributes.
    Ref<INoeudXml> declaration = doc->PremierFils();
    TXMLUtils::AffecterAttribut(declaration, u"standalone", u"yes");
    // As on an element, an empty value removes the attribute, here from the declaration's text.
    TXMLUtils::AffecterAttribut(declaration, u"encoding", u"");
    EXPECT_EQ(TXMLUtils::ValeurAttribut(declaration, u"standalone"), u"yes");
    EXPECT_EQ(declaration->ValeurNoeud(), u"version=\"1.0\" standalone=\"yes\"");
    // Writing an attribute on a text node throws, whereas ValeurAttribut on such a node returns an
    // empty string.
    EXPECT_THROW(TXMLUtils::AffecterAttribut(doc->CreerNoeudTexte(u"t"), u"a", u"1"),
                 EIntfCastError);
}

TEST(XMLUtils, AffecterTexteNeToucheQueLePremierTexte) {
    Ref<IDocumentXml> doc = Charger(u"<r><e/></r>");
    Ref<IElementXml> r = doc->RacineDocument();
    // Gives r two texts separated by e, so that a change to the first can be told from a change to
    // both.
    r->InsererAvant(doc->CreerNoeudTexte(u"un"), r->PremierFils());
    r->AjouterFils(doc->CreerNoeudTexte(u"deux"));
    TXMLUtils::AffecterTexte(r, u"UN");
    EXPECT_EQ(r->Xml(), u"<r>UN<e/>deux</r>");
    // An empty text clears the first text and leaves deux alone.
    TXMLUtils::AffecterTexte(r, u"");
    EXPECT_EQ(r->Xml(), u"<r><e/>deux</r>");

    Ref<IElementXml> vide = TXMLUtils::AjouterNoeudFils(r, u"v");
    // With no text to clear, an empty value creates no node and the element stays childless; the
    // next call, with a real text, creates one.
    TXMLUtils::AffecterTexte(vide, u"");
    EXPECT_FALSE(vide->AFils());
    TXMLUtils::AffecterTexte(vide, u"texte");
    EXPECT_EQ(vide->Xml(), u"<v>texte</v>");
}

TEST(XMLUtils, DateXsd) {
    Ref<IDocumentXml> doc = TXMLUtils::NouveauDocumentAvecRacine(u"r");
    Ref<IElementXml> r = doc->RacineDocument();
    // The last argument is in milliseconds and must be padded to three digits: 45 is written .045,
    // not .45.
    const TDateTime date = plateforme::DateTimeDepuisElements(2024, 3, 5, 7, 8, 9, 45);
    // With false the date's fields are written as they stand and marked Z, without looking at the
    // local zone.
    EXPECT_EQ(TXMLUtils::ValeurTexte(TXMLUtils::AjouterNoeudDatetime(r, u"d", date, false), u""),
              u"2024-03-05T07:08:09.045Z");

    // TZ and tzset change the zone for the whole process, so the rest must not run alongside tests
    // that rely on another one.
    if (essais::DansUnProcessusAPart()) return;
    // The offset of the local zone at that date, signed as from UTC.
    ::setenv("TZ", "XST+05:30", 1);
    ::tzset();
    // In a POSIX TZ string a positive offset lies west of Greenwich, so +05:30 means 5 h 30 behind
    // UTC and is written -05:30. The clock time itself is not shifted.
    EXPECT_EQ(TXMLUtils::ValeurTexte(TXMLUtils::AjouterNoeudDatetime(r, u"l", date, true), u""),
              u"2024-03-05T07:08:09.045-05:30");
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    // A zero offset is written Z, not +00:00.
    EXPECT_EQ(TXMLUtils::ValeurTexte(TXMLUtils::AjouterNoeudDatetime(r, u"u", date, true), u""),
              u"2024-03-05T07:08:09.045Z");
}

// Texts read back as local date-times: the zone brought to the machine's, no zone taken as
// local, fractions to the millisecond; anything else refused, the date left as it was.
TEST(XMLUtils, LectureDateXsd) {
    if (essais::DansUnProcessusAPart()) return;
    ::setenv("TZ", "XST+05:30", 1);
    ::tzset();
    // Year and month are fixed at March 2024, so the rows give the day and the time alone.
    const auto date = [](int j, int h, int mi, int s, int ms) {
        return plateforme::DateTimeDepuisElements(2024, 3, j, h, mi, s, ms).Valeur;
    };
    // The zone is 5 h 30 behind UTC, so 12:38:09Z becomes 07:08:09. 14:38:09+02:00 is that same
    // 12:38:09 in UTC and gives the same result. 02:00Z falls back to 20:30 the day before. A
    // fraction is cut, not rounded: .0456789 gives 45 ms, not 46.
    struct TCas {
        const char16_t* Texte;
        bool Lu;
        double Attendu;
    } cas[] = {
        {u"2024-03-05T07:08:09.045-05:30", true, date(5, 7, 8, 9, 45)},
        {u"2024-03-05T12:38:09.045Z", true, date(5, 7, 8, 9, 45)},
        {u"2024-03-05T14:38:09+02:00", true, date(5, 7, 8, 9, 0)},
        {u"2024-03-05T02:00:00.000Z", true, date(4, 20, 30, 0, 0)},
        {u"2024-03-05T07:08:09", true, date(5, 7, 8, 9, 0)},
        {u"2024-03-05T07:08:09.5", true, date(5, 7, 8, 9, 500)},
        {u"2024-03-05T07:08:09.0456789", true, date(5, 7, 8, 9, 45)},
        {u"", false, 0},
        {u"pas une date", false, 0},
        {u"2024-13-05T07:08:09Z", false, 0},
        {u"2024-02-30T07:08:09Z", false, 0},
        {u"2024-03-05T24:00:00Z", false, 0},
        {u"2024-03-05 07:08:09Z", false, 0},
        {u"2024-03-05T07:08:09.Z", false, 0},
        {u"2024-03-05T07:08:09+0200", false, 0},
        {u"2024-03-05T07:08:09+15:00", false, 0},
        {u"2024-03-05T07:08:09Z ", false, 0},
        {u"2024-3-05T07:08:09Z", false, 0},
    };
    // The refused rows keep the format strict: no impossible day or month, no hour 24, a T between
    // date and time, digits after the dot, a colon in the offset, no offset of 15 hours, two-digit
    // months and no trailing blank.
    for (const TCas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Texte));
        // -1 serves as a marker: a refused text must leave it in place, even if part of the text
        // could be read.
        TDateTime lue(-1);
        EXPECT_EQ(c.Lu, XMLUtils::LireDateTimeXsd(c.Texte, lue));
        // The values are in days, so a tolerance of 1e-9 is about 0.09 ms, fine enough to notice
        // an error of one millisecond.
        if (c.Lu)
            EXPECT_NEAR(c.Attendu, lue.Valeur, 1e-9);
        else
            EXPECT_EQ(-1, lue.Valeur);
    }
    // What the journal writes is read back as the same moment.
    Ref<IElementXml> r = TXMLUtils::NouveauDocumentAvecRacine(u"r")->RacineDocument();
    // Written with the local offset and read in the same zone, the date must come back unchanged,
    // milliseconds included.
    const TDateTime ecrite = plateforme::DateTimeDepuisElements(2026, 12, 30, 4, 5, 6, 789);
    TDateTime relue;
    ASSERT_TRUE(XMLUtils::LireDateTimeXsd(
        TXMLUtils::ValeurTexte(TXMLUtils::AjouterNoeudDatetime(r, u"d", ecrite, true), u""),
        relue));
    EXPECT_NEAR(ecrite.Valeur, relue.Valeur, 1e-9);
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
}

TEST(XMLUtils, SelectionEtBooleensXsd) {
    Ref<IDocumentXml> doc = Charger(u"<r xmlns:s=\"urn:s\"><s:a>1</s:a><s:a>2</s:a></r>");
    // The prefixes are bound to the document, and the later selections made on it use them.
    TExtensionsMsxml::SetSelectionNamespaces(doc, u"xmlns:s=\"urn:s\"");
    EXPECT_EQ(XMLUtils::SelectionnerNoeuds(doc, u"/r/s:a")->Nombre(), 2);
    // XPath positions start at 1, so [2] is the second element, which Noeud would give at index 1.
    EXPECT_EQ(XMLUtils::SelectionnerNoeud(doc, u"/r/s:a[2]")->Texte(), u"2");
    EXPECT_TRUE(XMLUtils::NoeudExiste(doc, u"//s:a"));
    EXPECT_FALSE(XMLUtils::NoeudExiste(doc, u"//a"));
    // No match gives an empty list, so Nombre can be called without a null test.
    EXPECT_EQ(XMLUtils::SelectionnerNoeuds(doc, u"//a")->Nombre(), 0);

    EXPECT_FALSE(XMLUtils::ConvertirBooleenXsd(u"false"));
    EXPECT_FALSE(XMLUtils::ConvertirBooleenXsd(u"0"));
    EXPECT_TRUE(XMLUtils::ConvertirBooleenXsd(u"true"));
    EXPECT_TRUE(XMLUtils::ConvertirBooleenXsd(u"1"));
    try {
        // Case matters here: True is refused with an exception, while ValeurBool accepts TRUE and
        // turns unknown texts into false.
        XMLUtils::ConvertirBooleenXsd(u"True");
        FAIL() << "True accepté";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, u"True n'est pas une valeur correcte pour un type xsd:boolean.");
    }
}

} // namespace
