/*
 * Pins down the behaviour of the XML document object: node identity, tree edits, blanks,
 * namespaces, XPath selection, escaping and the inputs it refuses. Tests load a text or build a
 * tree by hand, then compare the serialised text or the nodes selected. Refusals on loading mostly
 * go through MessageDeChargement, which hands back the exception's message. Texts are converted
 * from UTF-8 on the way in, and a written document is converted back before it is reloaded. Each
 * test makes its own documents, so the tests need no order between them.
 */
#include "platform/rtl/DomXml.h"

#include "tests/serialization/xml/OutilsXml.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;

// A loading exception is left to escape, so a text that should have loaded fails the calling test
// at once.
Ref<IDocumentXml> Charger(const std::string& AXml) {
    Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
    doc->ChargerXml(DeUtf8(AXml));
    return doc;
}

// Returns the message of a text that must not load. If it loads after all, the failure is recorded
// and an empty string goes back, which the callers' comparisons reject as well.
String MessageDeChargement(const std::string& AXml) {
    Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
    try {
        doc->ChargerXml(DeUtf8(AXml));
    } catch (const EDocumentXmlIncorrect& e) {
        // A refused document leaves the object empty, never half-loaded.
        EXPECT_FALSE(doc->RacineDocument());
        return e.Message;
    }
    ADD_FAILURE() << "document accepté : " << AXml;
    return {};
}

TEST(DomXml, UnNoeudResteLeMemeObjet) {
    Ref<IDocumentXml> doc = Charger("<a><b x=\"1\"/></a>");
    Ref<INoeudXml> b1 = doc->SelectionnerNoeud(u"/a/b");
    Ref<INoeudXml> b2 = doc->RacineDocument()->PremierFils();
    // Two routes to the same node, an XPath and a walk from the root, must compare equal.
    EXPECT_EQ(b1, b2);
    EXPECT_EQ(b1->Parent(), Ref<INoeudXml>(doc->RacineDocument()));
    EXPECT_EQ(b1->DocumentProprietaire(), doc);
    // A node keeps its document alive.
    Ref<INoeudXml> attribut = b1->SelectionnerNoeud(u"@x");
    // The other references are dropped first, so the reads below work only if the attribute by
    // itself holds the tree.
    doc = nullptr;
    b1 = b2 = nullptr;
    EXPECT_EQ(attribut->ValeurNoeud(), u"1");
    EXPECT_EQ(attribut->NomNoeud(), u"x");
}

TEST(DomXml, LesTextesAjoutesNeFusionnentPas) {
    Ref<IDocumentXml> doc = Charger("<a/>");
    Ref<IElementXml> a = doc->RacineDocument();
    a->AjouterFils(doc->CreerNoeudTexte(u"un"));
    a->AjouterFils(doc->CreerNoeudTexte(u"deux"));
    // The boundary between the two texts exists in the tree alone: there are two children, but the
    // written form is one run of text.
    EXPECT_EQ(a->Fils()->Nombre(), 2);
    EXPECT_EQ(a->Texte(), u"undeux");
    EXPECT_EQ(a->Xml(), u"<a>undeux</a>");
}

TEST(DomXml, ModificationsDeLArbre) {
    Ref<IDocumentXml> doc = Charger("<a><b>1</b><c/></a>");
    Ref<IElementXml> a = doc->RacineDocument();
    Ref<INoeudXml> b = a->PremierFils();
    Ref<INoeudXml> copie = b->Cloner(true);
    EXPECT_FALSE(copie->Parent());
    // The copy takes the place of c, the last child, so the original b and its copy stand side by
    // side.
    a->RemplacerFils(copie, a->DernierFils());
    EXPECT_EQ(a->Xml(), u"<a><b>1</b><b>1</b></a>");
    // Removing the original leaves the copy in the tree, while b stays usable with its content.
    // The shallow clone taken afterwards has no children and writes as an empty element.
    a->SupprimerFils(b);
    Ref<INoeudXml> sansFils = b->Cloner(false);
    EXPECT_EQ(a->Xml(), u"<a><b>1</b></a>");
    EXPECT_EQ(b->Xml(), u"<b>1</b>");
    EXPECT_EQ(sansFils->Xml(), u"<b/>");

    // Nodes held across a new load stay usable, outside the new content.
    doc->ChargerXml(u"<z/>");
    EXPECT_EQ(doc->RacineDocument()->NomNoeud(), u"z");
    EXPECT_EQ(a->Xml(), u"<a><b>1</b></a>");
    // b was detached from the old content before the reload; attaching it to the new root throws
    // instead of moving it across.
    EXPECT_THROW(doc->RacineDocument()->AjouterFils(b), EErreurXml);
}

TEST(DomXml, LesBlancsEntreElementsDisparaissentAuChargement) {
    const std::string xml = "<a>\r\n\t<b> x </b>\r\n\t<c>  </c>\r\n</a>";
    Ref<IDocumentXml> doc = Charger(xml);
    Ref<IElementXml> a = doc->RacineDocument();
    ASSERT_EQ(a->Fils()->Nombre(), 2);
    EXPECT_EQ(a->SelectionnerNoeud(u"b")->Texte(), u" x ");
    // A text that is the element's whole content is kept, blanks included.
    EXPECT_EQ(a->SelectionnerNoeud(u"c")->Texte(), u"  ");

    Ref<IDocumentXml> brut = plateforme::NouveauDocumentXml();
    // Set before the load, because that is when blanks are dropped.
    brut->SetConserverBlancs(true);
    brut->ChargerXml(DeUtf8(xml));
    // Three runs of blanks, before b, between b and c, and after c, plus the two elements make 5
    // children.
    EXPECT_EQ(brut->RacineDocument()->Fils()->Nombre(), 5);
}

TEST(DomXml, LaDeclarationEstUnNoeudAvecDesAttributs) {
    Ref<IDocumentXml> doc = Charger("<?xml version=\"1.0\" encoding='ISO-8859-1'?><a/>");
    Ref<INoeudXml> declaration = doc->PremierFils();
    // The declaration is the document's first child, so code that walks the children meets it
    // before the root.
    ASSERT_EQ(declaration->TypeNoeud(), TypeNoeudXml::InstructionTraitement);
    Ref<IAttributsXml> attributs = declaration->Attributs();
    ASSERT_TRUE(attributs);
    EXPECT_EQ(attributs->Nombre(), 2);
    EXPECT_EQ(attributs->NoeudNomme(u"encoding")->ValeurNoeud(), u"ISO-8859-1");
    attributs->SupprimerNoeudNomme(u"encoding");
    Ref<INoeudXml> standalone = doc->CreerAttribut(u"standalone");
    standalone->AffecterValeurNoeud(u"yes");
    attributs->AffecterNoeudNomme(standalone);
    // The edits show in the written declaration: encoding is gone and standalone follows version.
    // The text of a whole document has a CR LF after the declaration and after the root, while the
    // text of an element alone ends with its tag.
    EXPECT_EQ(doc->Xml(), u"<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<a/>\r\n");
}

TEST(DomXml, XPathAvecPrefixesDeSelection) {
    Ref<IDocumentXml> doc = Charger("<r xmlns=\"urn:un\" xmlns:d=\"urn:deux\">"
                                    "<e>1</e><d:e>2</d:e><e>3</e></r>");
    // In XPath an unprefixed name means no namespace, so the default namespace of r hides its
    // elements until a prefix is bound to it.
    EXPECT_FALSE(doc->SelectionnerNoeud(u"/r/e"));
    // Selection prefixes are independent of the document's: u stands for its default namespace and
    // x for the one it calls d.
    doc->SetNamespacesSelection(u"xmlns:u=\"urn:un\" xmlns:x=\"urn:deux\"");
    Ref<IListeNoeudsXml> liste = doc->SelectionnerNoeuds(u"/u:r/u:e");
    ASSERT_EQ(liste->Nombre(), 2);
    EXPECT_EQ(liste->Noeud(0)->Texte(), u"1");
    EXPECT_EQ(liste->Noeud(1)->Texte(), u"3");
    EXPECT_EQ(doc->SelectionnerNoeud(u"//x:e")->Texte(), u"2");
    EXPECT_EQ(doc->SelectionnerNoeud(u"//x:e")->UriEspaceNoms(), u"urn:deux");
    // An index past the end gives a null reference, not an exception.
    EXPECT_FALSE(liste->Noeud(2));

    // Broken syntax, an unbound prefix, an expression that yields a number instead of nodes, and a
    // binding not written as xmlns:prefix share one exception type.
    EXPECT_THROW(doc->SelectionnerNoeud(u"/u:r["), EXPathIncorrect);
    EXPECT_THROW(doc->SelectionnerNoeud(u"/z:r"), EXPathIncorrect); // unknown prefix
    EXPECT_THROW(doc->SelectionnerNoeud(u"count(/u:r)"), EXPathIncorrect);
    EXPECT_THROW(doc->SetNamespacesSelection(u"u=\"urn:un\""), EXPathIncorrect);
}

TEST(DomXml, LesEspacesDeNomsSontDeclaresOuIlsManquent) {
    Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
    Ref<IElementXml> racine = doc->CreerElementNS(u"urn:a", u"p:r");
    doc->AjouterFils(racine);
    racine->AjouterFils(doc->CreerElementNS(u"urn:a", u"p:f"));
    Ref<IElementXml> autre = doc->CreerElementNS(u"urn:b", u"g");
    racine->AjouterFils(autre);
    autre->AjouterFils(doc->CreerElement(u"sans"));
    // The writer adds the declarations itself. p is declared once on r and reused by p:f; sans has
    // no namespace, so it needs an empty xmlns to avoid inheriting urn:b from g.
    EXPECT_EQ(doc->Xml(), u"<p:r xmlns:p=\"urn:a\"><p:f/><g xmlns=\"urn:b\"><sans xmlns=\"\"/>"
                          u"</g></p:r>\r\n");
    // What is written reads back with the same namespaces.
    Ref<IDocumentXml> relu = Charger(EnUtf8(doc->Xml()));
    relu->SetNamespacesSelection(u"xmlns:a=\"urn:a\" xmlns:b=\"urn:b\"");
    // sans is selected without a prefix, which works only if its empty xmlns survived the round
    // trip.
    EXPECT_TRUE(relu->SelectionnerNoeud(u"/a:r/b:g/sans"));
}

TEST(DomXml, LesValeursSontEchappees) {
    Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
    Ref<IElementXml> a = doc->CreerElement(u"a");
    doc->AjouterFils(a);
    // CR, LF and tab must be written as character references: a parser turns the raw characters
    // into spaces inside an attribute, and the value read back below would differ.
    a->AffecterAttribut(u"v", u"<\"&'>\r\n\t");
    a->AffecterTexteNoeud(u"x<y&z>]]>");
    // A CDATA section cannot contain its own end mark, so c]]>d is split into two sections, c]]
    // and >d, which read back as one text.
    a->AjouterFils(doc->CreerSectionCData(u"c]]>d"));
    const String xml = a->Xml();
    EXPECT_EQ(xml, u"<a v=\"&lt;&quot;&amp;'&gt;&#13;&#10;&#9;\">x&lt;y&amp;z&gt;]]&gt;"
                   u"<![CDATA[c]]]]><![CDATA[>d]]></a>");
    Ref<IDocumentXml> relu = Charger(EnUtf8(xml));
    EXPECT_EQ(relu->RacineDocument()->LireAttribut(u"v"), u"<\"&'>\r\n\t");
    EXPECT_EQ(relu->RacineDocument()->Texte(), u"x<y&z>]]>c]]>d");
}

TEST(DomXml, LesEntreesInterditesSontRefusees) {
    Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
    // Bad input is refused when the node is made or linked, not when it is written. A name may not
    // start with a digit, be empty or hold a space; U+0001 and U+FFFE are not XML characters; a
    // comment may not hold two hyphens in a row.
    EXPECT_THROW(doc->CreerElement(u"1a"), EErreurXml);
    EXPECT_THROW(doc->CreerElement(u""), EErreurXml);
    Ref<IElementXml> a = doc->CreerElement(u"a");
    EXPECT_THROW(a->AffecterAttribut(u"b c", u"1"), EErreurXml);
    EXPECT_THROW(a->AffecterAttribut(u"v", String(1, Char(1))), EErreurXml);
    EXPECT_THROW(doc->CreerNoeudTexte(String(1, Char(0xFFFE))), EErreurXml);
    EXPECT_THROW(doc->CreerCommentaire(u"a--b"), EErreurXml);
    // An element cannot become its own child, nor join a document other than the one that created
    // it.
    EXPECT_THROW(a->AjouterFils(a), EErreurXml);
    Ref<IDocumentXml> autre = plateforme::NouveauDocumentXml();
    EXPECT_THROW(autre->AjouterFils(a), EErreurXml);
}

TEST(DomXml, LesEntitesDeclareesSontRefusees) {
    // Each entity names the previous one ten times, so l9 would expand to 10^9 copies of a
    // three-letter text, about 3 GB. The expected message names l0, the first declaration, so the
    // refusal needs no expansion.
    std::string bombe = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        bombe += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            bombe += "&l" + std::to_string(i - 1) + ";";
        bombe += "\">";
    }
    bombe += "]><l>&l9;</l>";
    EXPECT_EQ(MessageDeChargement(bombe),
              u"Document XML refusé : la déclaration d'entité « l0 » n'est pas admise.");

    // One general entity on a local file and one parameter entity on a URL: the message must blame
    // the declaration, not a failed read.
    const std::string externes[] = {
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/x.dtd\"> %p;]><a/>",
    };
    for (const std::string& xml : externes)
        EXPECT_NE(MessageDeChargement(xml).find(u"n'est pas admise"), String::npos) << xml;

    // A DTD named outside the document is neither fetched nor needed.
    Ref<IDocumentXml> doc = Charger("<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/x.dtd\"><a>1</a>");
    EXPECT_EQ(doc->RacineDocument()->Texte(), u"1");
}

TEST(DomXml, UnDocumentMalFormeDonneSaPosition) {
    Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
    try {
        doc->ChargerXml(u"<a>\n<b></a>");
        FAIL() << "document accepté";
    } catch (const EDocumentXmlIncorrect& e) {
        EXPECT_EQ(e.Ligne, 2);
        EXPECT_EQ(e.Message.rfind(u"Document XML incorrect (ligne 2, colonne ", 0), 0u);
    }
    // Empty input, text without a root, an unclosed element, mismatched tags and an undeclared
    // entity.
    for (const char* xml : {"", "texte", "<a>", "<a></b>", "<a>&inconnue;</a>"})
        EXPECT_EQ(MessageDeChargement(xml).rfind(u"Document XML incorrect", 0), 0u) << xml;
}

TEST(DomXml, ChargementDeFichiers) {
    const std::string chemin = essais::CheminEssaiXml("latin1.xml");
    // The declared encoding of bytes is honoured: "é" in ISO-8859-1.
    essais::EcrireFichier(chemin, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>");
    Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
    doc->ChargerFichier(DeUtf8(chemin));
    EXPECT_EQ(doc->RacineDocument()->Texte(), u"é");

    try {
        doc->ChargerFichier(DeUtf8(essais::CheminEssaiXml("absent.xml")));
        FAIL() << "fichier absent lu";
    } catch (const EFichierXml& e) {
        EXPECT_EQ(e.ErrorCode, 2u);
        // Only the start of the message is compared, since the rest depends on the test folder.
        EXPECT_EQ(e.Message.rfind(u"Impossible de lire le fichier ", 0), 0u);
    }
}

} // namespace
