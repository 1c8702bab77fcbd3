/*
 * Wraps libxml2 trees in reference-counted DOM objects that can load, navigate, edit, query with
 * XPath and serialise XML, and writes byte buffers to files by way of a temporary file. A raw node
 * has at most one object, found again through the node's _private pointer, and a node object holds
 * its document alive. The document object owns the current tree, the trees replaced while nodes
 * were still held, and a register of nodes outside the tree. Edits relink raw nodes by hand and
 * register the removed ones rather than freeing them. Loading parses the bytes, strips blanks,
 * puts the XML declaration back as a first node and then swaps the new tree in. Messages of
 * libxml2 are gathered by a capture object that lives on the stack of the calling thread.
 */
#include "platform/rtl/DomXml.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FichiersProvisoires.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InterfacedObject.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

KT_DEFINIR_CLASSE(EErreurXml, Exception)
KT_DEFINIR_CLASSE(EDocumentXmlIncorrect, EErreurXml)
KT_DEFINIR_CLASSE(EXPathIncorrect, EErreurXml)
KT_DEFINIR_CLASSE(EFichierXml, EErreurXml)

namespace plateforme {
// The arguments given to Format must keep this order and these types: line, column, then the
// message text.
KT_CHAINE_RESSOURCE(RS_XmlIncorrect_DDS, u"Document XML incorrect (ligne %d, colonne %d) : %s");
KT_CHAINE_RESSOURCE(RS_XmlEntitesInterdites_S,
                    u"Document XML refusé : la déclaration d'entité « %s » n'est pas admise.");
KT_CHAINE_RESSOURCE(RS_XmlVide, u"Document XML incorrect : aucun élément racine.");
KT_CHAINE_RESSOURCE(RS_XPathIncorrect_S, u"Expression XPath incorrecte : %s");
KT_CHAINE_RESSOURCE(RS_XmlOperationInterdite_S, u"Opération XML non permise : %s");
KT_CHAINE_RESSOURCE(RS_XmlLectureFichier_SS, u"Impossible de lire le fichier %s : %s");
KT_CHAINE_RESSOURCE(RS_XmlEcritureFichier_SS, u"Impossible d'écrire le fichier %s : %s");
} // namespace plateforme

using namespace plateforme;

namespace {

KT_CHAINE_RESSOURCE(RS_NomXmlIncorrect_S, u"Nom XML incorrect : « %s »");
KT_CHAINE_RESSOURCE(RS_CaractereInterdit_D, u"Caractère interdit dans un document XML (U+%.4x)");
KT_CHAINE_RESSOURCE(RS_AutreDocument, u"le nœud appartient à un autre document");
KT_CHAINE_RESSOURCE(RS_PasUnFils, u"le nœud n'est pas un fils de ce nœud");
KT_CHAINE_RESSOURCE(RS_Ancetre, u"un nœud ne peut pas devenir son propre descendant");
KT_CHAINE_RESSOURCE(RS_SansValeur, u"ce nœud n'a pas de valeur");
KT_CHAINE_RESSOURCE(RS_PasDeFils, u"ce nœud ne peut pas avoir de fils");
KT_CHAINE_RESSOURCE(RS_PasUnAttribut, u"le nœud n'est pas un attribut");
KT_CHAINE_RESSOURCE(RS_NamespacesSelection_S, u"déclarations d'espaces de noms incorrectes : %s");

const char* const kUriXml = "http://www.w3.org/XML/1998/namespace";

// libxml2 reports through handlers of each thread, which print on the standard error unless
// replaced. Ours hand the messages to the capture of the call in progress on the thread and drop
// the others (a document freed, a node changed): nothing is ever printed.
class TCaptureLibxml;
// Points at a capture object on the thread's stack. The capture's constructor sets it and its
// destructor puts the former value back, so it does not outlive the object.
thread_local TCaptureLibxml* tCapture = nullptr;

void MessageGenerique(void*, const char* AFormat, ...);
void MessageStructure(void*, xmlErrorPtr AErreur);

// Works in two stages: once per process for the parser and the defaults of later threads, then
// once per thread for the handlers of that thread.
void InitialiserLibxml() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        xmlInitParser();
        // For the threads that reach libxml2 later; those already there are set below.
        xmlThrDefSetGenericErrorFunc(nullptr, &MessageGenerique);
        xmlThrDefSetStructuredErrorFunc(nullptr, &MessageStructure);
    });
    // The handlers are per-thread state in libxml2, so the process-wide flag cannot tell whether
    // this thread has them. After the first call on a thread this costs one test.
    thread_local bool installes = false;
    if (!installes) {
        xmlSetGenericErrorFunc(nullptr, &MessageGenerique);
        xmlSetStructuredErrorFunc(nullptr, &MessageStructure);
        installes = true;
    }
}

// Keeps libxml2's messages of the calls made while it lives on this thread.
class TCaptureLibxml {
public:
    // Captures nest: the former one is remembered before this one takes over, and it receives
    // messages again when this one is destroyed. That requires destruction in reverse order of
    // construction, which local variables give.
    TCaptureLibxml() : FPrecedente(tCapture) {
        InitialiserLibxml();
        tCapture = this;
    }
    ~TCaptureLibxml() { tCapture = FPrecedente; }
    // A copy would have its own destructor, which would reset tCapture a second time and at the
    // wrong moment.
    TCaptureLibxml(const TCaptureLibxml&) = delete;
    TCaptureLibxml& operator=(const TCaptureLibxml&) = delete;

    // The first error reported, else what was written as plain messages; without the final
    // line break.
    std::string Message() const {
        std::string message = FPremiereErreur.empty() ? FTexte : FPremiereErreur;
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        return message;
    }

private:
    friend void MessageGenerique(void*, const char*, ...);
    friend void MessageStructure(void*, xmlErrorPtr);
    TCaptureLibxml* FPrecedente;
    std::string FPremiereErreur;
    std::string FTexte;
};

void MessageGenerique(void*, const char* AFormat, ...) {
    if (tCapture == nullptr || AFormat == nullptr) return;
    char tampon[1024];
    va_list arguments;
    va_start(arguments, AFormat);
    const int n = std::vsnprintf(tampon, sizeof tampon, AFormat, arguments);
    va_end(arguments);
    // vsnprintf returns the length the whole text would have had, not what fitted. A message of
    // 1500 bytes returns 1500 while the buffer holds 1023 plus the terminator, so the length is
    // capped at 1023. Texts are appended because libxml2 may deliver one message in several
    // pieces.
    if (n > 0) tCapture->FTexte.append(tampon, std::min(static_cast<size_t>(n), sizeof tampon - 1));
}

void MessageStructure(void*, xmlErrorPtr AErreur) {
    if (tCapture == nullptr || AErreur == nullptr || AErreur->message == nullptr) return;
    // The first error stays; those reported later during the same capture leave it unchanged.
    if (tCapture->FPremiereErreur.empty()) tCapture->FPremiereErreur = AErreur->message;
}

// The pointer is borrowed from the string, so it is valid while that string lives unchanged. A
// temporary, as in X(Texte8(t)), lasts until the end of the full expression, which is enough for
// libxml2 functions that copy their argument.
const xmlChar* X(const std::string& s) {
    return reinterpret_cast<const xmlChar*>(s.c_str());
}
// Turns null into an empty string, so absent prefixes, names and contents can be compared or
// copied without a test. The result is borrowed and must not be freed.
const char* C(const xmlChar* s) {
    return s ? reinterpret_cast<const char*>(s) : "";
}
String DeX(const xmlChar* s) {
    return DeUtf8(C(s));
}
// Takes over a string that libxml2 allocated.
String DeXLibere(xmlChar* s) {
    // The copy has to be made before the original is released.
    String r = DeX(s);
    if (s) xmlFree(s);
    return r;
}

// Only what XML 1.0 allows in a document, so that what we write can be read again.
void VerifierCaracteres(const String& ATexte) {
    for (size_t i = 0; i < ATexte.size(); ++i) {
        const Char c = ATexte[i];
        // Halves of surrogate pairs lie inside the permitted range, so characters beyond U+FFFF
        // pass as two units. A NUL is refused, which also matters for the conversions to C strings
        // later: they would stop there. U+0001 gives the message "U+0001".
        const bool permis = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xFFFE);
        if (!permis) throw EErreurXml(Format(RS_CaractereInterdit_D, {static_cast<int>(c)}));
    }
}
std::string Texte8(const String& ATexte) {
    VerifierCaracteres(ATexte);
    return EnUtf8(ATexte);
}
std::string Nom8(const String& ANom) {
    // xmlValidateQName returns 0 for a valid name, and its second argument 0 refuses surrounding
    // spaces. "a" and "p:a" pass; "1a", " a" and "p:a:b" throw.
    std::string n = EnUtf8(ANom);
    if (ANom.empty() || xmlValidateQName(X(n), 0) != 0)
        throw EErreurXml(Format(RS_NomXmlIncorrect_S, {ANom}));
    return n;
}
[[noreturn]] void Interdit(const String& ARaison) {
    throw EErreurXml(Format(RS_XmlOperationInterdite_S, {ARaison}));
}

// Gives the form in which names are compared and written here. A node with prefix "p" and name "a"
// gives "p:a", and so does a node without a namespace whose stored name is "p:a", so both are
// found by the same lookup.
std::string NomQualifie(const xmlChar* APrefixe, const xmlChar* ANom) {
    std::string r;
    if (APrefixe && *APrefixe) {
        r = C(APrefixe);
        r.push_back(':');
    }
    r += C(ANom);
    return r;
}
std::string NomQualifieAttribut(xmlAttrPtr a) {
    return NomQualifie(a->ns ? a->ns->prefix : nullptr, a->name);
}
std::string NomQualifieNoeud(xmlNodePtr n) {
    return NomQualifie(n->ns ? n->ns->prefix : nullptr, n->name);
}

// Splits at the first colon: "p:a" gives "p" and "a", while "a" gives an empty prefix and "a".
void DecouperNomQualifie(const std::string& AQName, std::string& APrefixe, std::string& ALocal) {
    const size_t p = AQName.find(':');
    if (p == std::string::npos) {
        APrefixe.clear();
        ALocal = AQName;
    } else {
        APrefixe = AQName.substr(0, p);
        ALocal = AQName.substr(p + 1);
    }
}

// The value of an attribute, entity references of a parsed document included.
std::string ValeurAttribut8(xmlAttrPtr a) {
    // xmlNodeGetContent allocates a new string that the caller owns, hence the copy and the
    // xmlFree.
    xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
    std::string r = C(v);
    if (v) xmlFree(v);
    return r;
}
// Replaces the value by one text child (no entity parsing of the value).
void DefinirValeurAttribut(xmlAttrPtr a, const std::string& AValeur) {
    // The old value can be freed at once because the navigation methods give out no children of an
    // attribute, so no object points at these nodes. The new text holds the value literally, with
    // "&" as one character; escaping is left to the serialiser. Both children and last must point
    // at it.
    if (a->children) xmlFreeNodeList(a->children);
    a->children = a->last = nullptr;
    xmlNodePtr t = xmlNewDocText(a->doc, X(AValeur));
    t->parent = reinterpret_cast<xmlNodePtr>(a);
    a->children = a->last = t;
}

// Links an unlinked node under the parent, before AAvant or last. Done by hand because
// libxml2's own insertions merge adjacent texts, and a DOM keeps them apart.
void Lier(xmlNodePtr AParent, xmlNodePtr ANoeud, xmlNodePtr AAvant) {
    // ANoeud must be unlinked already and AAvant, if given, must be a child of AParent. Inserting
    // N before B in the list A, B sets N between them on both sides: A.next and B.prev become N.
    // AParent may be a document cast to a node, since libxml2 gives both structures the same
    // leading link fields. The node's doc is not changed here.
    ANoeud->parent = AParent;
    if (AAvant) {
        ANoeud->next = AAvant;
        ANoeud->prev = AAvant->prev;
        if (AAvant->prev)
            AAvant->prev->next = ANoeud;
        else
            AParent->children = ANoeud;
        AAvant->prev = ANoeud;
    } else {
        ANoeud->next = nullptr;
        ANoeud->prev = AParent->last;
        if (AParent->last)
            AParent->last->next = ANoeud;
        else
            AParent->children = ANoeud;
        AParent->last = ANoeud;
    }
}
// Adds at the end, so attributes keep the order in which they were added. The list is walked
// because an element stores its first attribute but no pointer to the last.
void LierAttribut(xmlNodePtr AElement, xmlAttrPtr AAttribut) {
    AAttribut->parent = AElement;
    AAttribut->next = nullptr;
    AAttribut->prev = nullptr;
    if (!AElement->properties) {
        AElement->properties = AAttribut;
        return;
    }
    xmlAttrPtr dernier = AElement->properties;
    while (dernier->next)
        dernier = dernier->next;
    dernier->next = AAttribut;
    AAttribut->prev = dernier;
}

// The XML declaration is kept in the tree as a processing instruction named "xml", the form in
// which Charger inserts it.
bool EstDeclaration(xmlNodePtr n) {
    return n->type == XML_PI_NODE && xmlStrEqual(n->name, BAD_CAST "xml");
}
bool PeutAvoirFils(xmlNodePtr n) {
    return n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE ||
           n->type == XML_DOCUMENT_FRAG_NODE;
}

// Compares the qualified name as text, prefix included; namespace URIs play no part. "p:a" and
// "q:a" are different names here even when both prefixes stand for the same URI.
xmlAttrPtr ChercherAttribut(xmlNodePtr AElement, const std::string& ANom) {
    for (xmlAttrPtr a = AElement->properties; a; a = a->next)
        if (NomQualifieAttribut(a) == ANom) return a;
    return nullptr;
}
// "xmlns" gives true with an empty prefix, "xmlns:a" gives true with "a", and "xmlnsa" gives
// false. APrefixe is left untouched when the result is false.
bool EstNomDeclarationNs(const std::string& ANom, std::string& APrefixe) {
    if (ANom == "xmlns") {
        APrefixe.clear();
        return true;
    }
    if (ANom.rfind("xmlns:", 0) == 0) {
        APrefixe = ANom.substr(6);
        return true;
    }
    return false;
}
// Looks at the declarations made on this element itself, not those of its ancestors. The default
// namespace has a null prefix, which C turns into the empty string that is searched for.
xmlNsPtr ChercherDeclarationNs(xmlNodePtr AElement, const std::string& APrefixe) {
    for (xmlNsPtr ns = AElement->nsDef; ns; ns = ns->next)
        if (C(ns->prefix) == APrefixe) return ns;
    return nullptr;
}

// The pseudo-attributes of the XML declaration: name="value" pairs of its data.
std::vector<std::pair<std::string, std::string>> LirePseudoAttributs(const std::string& AData) {
    // For version="1.0" encoding='UTF-8' the first "=" is at 7, the quotes at 8 and 12, so the
    // value is the 3 characters from 9 and the scan resumes at 13. The closing quote must be of
    // the same kind as the opening one, so the other kind may occur inside a value. On malformed
    // input the loop ends and the pairs read so far are returned.
    std::vector<std::pair<std::string, std::string>> r;
    size_t i = 0;
    while (i < AData.size()) {
        while (i < AData.size() && std::isspace(static_cast<unsigned char>(AData[i])))
            ++i;
        const size_t egal = AData.find('=', i);
        if (egal == std::string::npos) break;
        std::string nom = AData.substr(i, egal - i);
        while (!nom.empty() && std::isspace(static_cast<unsigned char>(nom.back())))
            nom.pop_back();
        size_t q = egal + 1;
        while (q < AData.size() && std::isspace(static_cast<unsigned char>(AData[q])))
            ++q;
        if (q >= AData.size() || (AData[q] != '"' && AData[q] != '\'')) break;
        const size_t fin = AData.find(AData[q], q + 1);
        if (fin == std::string::npos) break;
        r.emplace_back(nom, AData.substr(q + 1, fin - q - 1));
        i = fin + 1;
    }
    return r;
}
// Writes double quotes whichever kind was read, with one space between pairs.
std::string EcrirePseudoAttributs(const std::vector<std::pair<std::string, std::string>>& A) {
    std::string r;
    for (const auto& [nom, valeur] : A) {
        if (!r.empty()) r.push_back(' ');
        r += nom + "=\"" + valeur + "\"";
    }
    return r;
}

// ---- Serialisation ----

// & < > everywhere; in an attribute value also the quote, and the breaks and TABs, which a
// reader would otherwise normalise. Null: the character stands as it is.
const char* EntiteEchappee(char c, bool AAttribut) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    }
    if (!AAttribut) return nullptr;
    switch (c) {
    case '"':
        return "&quot;";
    case '\r':
        return "&#13;";
    case '\n':
        return "&#10;";
    case '\t':
        return "&#9;";
    }
    return nullptr;
}

// Working byte by byte suits UTF-8: the characters to escape are ASCII, and the bytes of a longer
// sequence are all 0x80 or above.
void Echapper(std::string& s, const char* t, bool AAttribut) {
    for (; *t; ++t) {
        if (const char* e = EntiteEchappee(*t, AAttribut))
            s += e;
        else
            s.push_back(*t);
    }
}

// Walks a node recursively and appends UTF-8 text to Sortie, tracking in FPortee which namespace
// declarations the text written so far has in force. Starting at an inner node begins with an
// empty scope, so the prefixes it uses are declared again in its own text.
class TSerialiseur {
public:
    std::string Sortie;

    void Noeud(xmlNodePtr n) {
        switch (n->type) {
        case XML_ELEMENT_NODE:
            Element(n);
            break;
        case XML_TEXT_NODE:
            Echapper(Sortie, C(n->content), false);
            break;
        case XML_CDATA_SECTION_NODE:
            CData(C(n->content));
            break;
        case XML_COMMENT_NODE:
            // Comment text is written unescaped, since XML has no escaping there.
            // AffecterValeurNoeud refuses the sequences that would end the comment early.
            Sortie += "<!--";
            Sortie += C(n->content);
            Sortie += "-->";
            break;
        case XML_PI_NODE:
            Sortie += "<?";
            Sortie += C(n->name);
            if (n->content && *n->content) {
                Sortie.push_back(' ');
                Sortie += C(n->content);
            }
            Sortie += "?>";
            break;
        case XML_ENTITY_REF_NODE:
            Sortie.push_back('&');
            Sortie += C(n->name);
            Sortie.push_back(';');
            break;
        case XML_ATTRIBUTE_NODE: {
            xmlAttrPtr a = reinterpret_cast<xmlAttrPtr>(n);
            // No leading space is written: Element adds it, so that an attribute serialised alone
            // gives just name="value".
            Sortie += NomQualifieAttribut(a) + "=\"";
            Echapper(Sortie, ValeurAttribut8(a).c_str(), true);
            Sortie.push_back('"');
            break;
        }
        case XML_DTD_NODE:
            Doctype(reinterpret_cast<xmlDtdPtr>(n));
            break;
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE:
            // A line break follows each top-level node, the last one included. The XML declaration
            // comes out with the others when it is in the tree as a processing instruction.
            for (xmlNodePtr f = n->children; f; f = f->next) {
                Noeud(f);
                Sortie += "\r\n";
            }
            break;
        case XML_DOCUMENT_FRAG_NODE:
            for (xmlNodePtr f = n->children; f; f = f->next)
                Noeud(f);
            break;
        default:
            break;
        }
    }

private:
    // In-scope prefixes (empty: the default namespace), innermost last.
    std::vector<std::pair<std::string, std::string>> FPortee;

    // Searches from the innermost declaration outwards, and the first entry with this prefix
    // decides. With "a" bound to u1 outside and to u2 inside, asking for a and u1 gives false,
    // because the inner declaration hides the outer. With no entry found, only the empty prefix
    // with the empty URI counts as in force. The prefix "xml" is bound by the standard and needs
    // no declaration.
    bool EnPortee(const std::string& APrefixe, const std::string& AUri) const {
        if (APrefixe == "xml") return true;
        for (auto it = FPortee.rbegin(); it != FPortee.rend(); ++it)
            if (it->first == APrefixe) return it->second == AUri;
        return APrefixe.empty() && AUri.empty();
    }
    void Declarer(const std::string& APrefixe, const std::string& AUri) {
        Sortie += APrefixe.empty() ? " xmlns" : " xmlns:" + APrefixe;
        Sortie += "=\"";
        Echapper(Sortie, AUri.c_str(), true);
        Sortie.push_back('"');
        FPortee.emplace_back(APrefixe, AUri);
    }
    // A moved node can refer to a namespace that was declared elsewhere, so the decision rests on
    // what has been written above it rather than on where libxml2 holds the declaration.
    void DeclarerSiBesoin(xmlNsPtr ns) {
        const std::string prefixe = C(ns->prefix), uri = C(ns->href);
        if (!EnPortee(prefixe, uri)) Declarer(prefixe, uri);
    }

    void Element(xmlNodePtr n) {
        // Declarations added for this element go beyond this mark and are dropped at the end, so
        // that its following siblings do not take them as being in force.
        const size_t marque = FPortee.size();
        const std::string nom = NomQualifieNoeud(n);
        Sortie.push_back('<');
        Sortie += nom;
        for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next)
            DeclarerSiBesoin(ns);
        // An element without a namespace placed below xmlns="u" would be read back as belonging to
        // u. Writing xmlns="" cancels the inherited default; an element named b made by
        // CreerElement comes out there as <b xmlns="">.
        if (n->ns)
            DeclarerSiBesoin(n->ns);
        else if (!EnPortee("", ""))
            Declarer("", "");
        // Attributes without a prefix belong to no namespace, even below a default one, so they
        // need no declaration. This pass comes before the values are written so that the
        // declarations stand together.
        for (xmlAttrPtr a = n->properties; a; a = a->next)
            if (a->ns && a->ns->prefix) DeclarerSiBesoin(a->ns);
        for (xmlAttrPtr a = n->properties; a; a = a->next) {
            Sortie.push_back(' ');
            Noeud(reinterpret_cast<xmlNodePtr>(a));
        }
        // The short form depends on having no child node at all. An element holding one empty text
        // node is written with separate start and end tags.
        if (!n->children) {
            Sortie += "/>";
        } else {
            Sortie.push_back('>');
            for (xmlNodePtr f = n->children; f; f = f->next)
                Noeud(f);
            Sortie += "</" + nom + ">";
        }
        FPortee.resize(marque);
    }
    void CData(const char* t) {
        // "]]>" cannot stay inside one section: it is split over two.
        std::string s = t;
        Sortie += "<![CDATA[";
        size_t debut = 0, p;
        while ((p = s.find("]]>", debut)) != std::string::npos) {
            // The cut falls between "]]" and ">". For "x]]>y" the match is at 1, so "x]]" is
            // written, the section is closed and reopened, and the search goes on from 3 with
            // ">y".
            Sortie += s.substr(debut, p + 2 - debut);
            Sortie += "]]><![CDATA[";
            debut = p + 2;
        }
        Sortie += s.substr(debut);
        Sortie += "]]>";
    }
    // Writes the name and the external identifiers; declarations inside the DTD are not part of
    // the output. With a public identifier and no system one, the system literal is written empty.
    void Doctype(xmlDtdPtr d) {
        Sortie += "<!DOCTYPE ";
        Sortie += C(d->name);
        if (d->ExternalID) {
            Sortie += " PUBLIC \"";
            Sortie += C(d->ExternalID);
            Sortie += "\" \"";
            Sortie += C(d->SystemID);
            Sortie += "\"";
        } else if (d->SystemID) {
            Sortie += " SYSTEM \"";
            Sortie += C(d->SystemID);
            Sortie += "\"";
        }
        Sortie += ">";
    }
};

// ---- Node objects ----

class TDocumentXmlImpl;

// A snapshot, not a live view: later changes to the tree do not alter it, and its references keep
// the listed nodes and their document alive. An index outside the range gives null instead of an
// exception.
class TListeNoeudsXml : public TInterfacedObject, public virtual IListeNoeudsXml {
    KT_CLASSE(TListeNoeudsXml, TInterfacedObject)
public:
    std::vector<Ref<INoeudXml>> Noeuds;

    int32_t Nombre() override { return static_cast<int32_t>(Noeuds.size()); }
    Ref<INoeudXml> Noeud(int32_t AIndice) override {
        if (AIndice < 0 || AIndice >= Nombre()) return nullptr;
        return Noeuds[static_cast<size_t>(AIndice)];
    }
};

// While an object lives, its FNoeud and that node's _private point at each other. Freeing the raw
// node meanwhile would leave the object dangling, which is why the edit methods hand removed nodes
// to Detache instead of freeing them.
class TNoeudXmlImpl : public TInterfacedObject, public virtual INoeudXml {
    KT_CLASSE(TNoeudXmlImpl, TInterfacedObject)
public:
    TNoeudXmlImpl(TDocumentXmlImpl* ADocument, xmlNodePtr ANoeud);
    ~TNoeudXmlImpl() override;

    xmlNodePtr Brut() const { return FNoeud; }
    TDocumentXmlImpl* Document() const { return FDocument; }

    TypeNoeudXml TypeNoeud() override;
    String NomNoeud() override;
    String NomLocal() override;
    String Prefixe() override;
    String UriEspaceNoms() override;
    String ValeurNoeud() override;
    void AffecterValeurNoeud(const String& AValeur) override;
    String Texte() override;
    void AffecterTexteNoeud(const String& AValeur) override;
    Ref<INoeudXml> Parent() override;
    Ref<INoeudXml> PremierFils() override;
    Ref<INoeudXml> DernierFils() override;
    Ref<INoeudXml> Suivant() override;
    Ref<INoeudXml> Precedent() override;
    bool AFils() override;
    Ref<IListeNoeudsXml> Fils() override;
    Ref<IAttributsXml> Attributs() override;
    Ref<IDocumentXml> DocumentProprietaire() override;
    Ref<INoeudXml> AjouterFils(const Ref<INoeudXml>& ANoeud) override;
    Ref<INoeudXml> InsererAvant(const Ref<INoeudXml>& ANoeud,
                                const Ref<INoeudXml>& AReference) override;
    Ref<INoeudXml> SupprimerFils(const Ref<INoeudXml>& ANoeud) override;
    Ref<INoeudXml> RemplacerFils(const Ref<INoeudXml>& ANouveau,
                                 const Ref<INoeudXml>& AAncien) override;
    Ref<INoeudXml> Cloner(bool AProfond) override;
    Ref<INoeudXml> SelectionnerNoeud(const String& AXPath) override;
    Ref<IListeNoeudsXml> SelectionnerNoeuds(const String& AXPath) override;
    String Xml() override;

protected:
    // The document object itself: no guard, no count.
    explicit TNoeudXmlImpl(xmlNodePtr ANoeud);

    // Fixed for ordinary nodes. In the document object it changes with each load, when Remplacer
    // points it at the new tree.
    xmlNodePtr FNoeud;
    // A plain pointer, kept valid by FGarde. In the document object it points at the object
    // itself.
    TDocumentXmlImpl* FDocument;

private:
    xmlNodePtr BrutDe(const Ref<INoeudXml>& ANoeud, bool AMemeDocument) const;
    Ref<IDocumentXml> FGarde; // every node keeps its document alive
};

class TElementXmlImpl : public TNoeudXmlImpl, public virtual IElementXml {
    KT_CLASSE(TElementXmlImpl, TNoeudXmlImpl)
public:
    using TNoeudXmlImpl::TNoeudXmlImpl;

    String NomBalise() override { return NomNoeud(); }
    bool ChercherAttribut(const String& ANom, String& AValeur) override;
    String LireAttribut(const String& ANom) override;
    void AffecterAttribut(const String& ANom, const String& AValeur) override;
    void SupprimerAttribut(const String& ANom) override;
    Ref<INoeudXml> NoeudAttribut(const String& ANom) override;
    Ref<IListeNoeudsXml> ElementsParNom(const String& ANom) override;
};

// Owner of the raw memory: the current tree, the older trees in FAnciens and the loose nodes in
// FDetaches. It is itself the object of the tree's document node, so loading new content changes
// FDoc and FNoeud together while callers keep the same object.
class TDocumentXmlImpl : public TNoeudXmlImpl, public virtual IDocumentXml {
    KT_CLASSE(TDocumentXmlImpl, TNoeudXmlImpl)
public:
    explicit TDocumentXmlImpl(xmlDocPtr ADoc);
    ~TDocumentXmlImpl() override;

    xmlDocPtr Doc() const { return FDoc; }
    // A node made outside the tree, or taken out of it: freed with the document unless it
    // is back in a tree by then.
    void Detache(xmlNodePtr ANoeud) { FDetaches.insert(ANoeud); }
    void CompterEnveloppe(int ADelta) { FEnveloppes += ADelta; }
    const std::vector<std::pair<std::string, std::string>>& PrefixesSelection() const {
        return FPrefixes;
    }

    Ref<IElementXml> RacineDocument() override;
    void AffecterRacineDocument(const Ref<IElementXml>& ARacine) override;
    Ref<IElementXml> CreerElement(const String& ANom) override;
    Ref<IElementXml> CreerElementNS(const String& AUri, const String& ANomQualifie) override;
    Ref<INoeudXml> CreerNoeudTexte(const String& ATexte) override;
    Ref<INoeudXml> CreerSectionCData(const String& ATexte) override;
    Ref<INoeudXml> CreerCommentaire(const String& ATexte) override;
    Ref<INoeudXml> CreerInstructionTraitement(const String& ACible,
                                              const String& ADonnees) override;
    Ref<INoeudXml> CreerAttribut(const String& ANom) override;
    Ref<INoeudXml> CreerAttributNS(const String& AUri, const String& ANomQualifie) override;
    bool ConserverBlancs() override { return FConserverBlancs; }
    // Read during a load, so a change takes effect at the next load and leaves the present tree as
    // it is.
    void SetConserverBlancs(bool AConserver) override { FConserverBlancs = AConserver; }
    void ChargerXml(const String& ATexte) override;
    void ChargerOctets(const TBytes& AOctets) override;
    void ChargerFichier(const String& ANomFichier) override;
    String NamespacesSelection() override { return FTexteNamespaces; }
    void SetNamespacesSelection(const String& ADeclarations) override;

    Ref<INoeudXml> Cloner(bool AProfond) override;

private:
    void Charger(const uint8_t* AOctets, size_t ATaille, bool ATexteUtf16);
    void Remplacer(xmlDocPtr ANouveau);
    void LibererDetaches(xmlDocPtr ADoc);
    void RetirerBlancs(xmlNodePtr ANoeud);

    xmlDocPtr FDoc;
    std::vector<xmlDocPtr> FAnciens; // replaced by a load while nodes of them were held
    // A node stays registered after it has been put back in a tree; whether it has a parent is
    // looked at when freeing. Being a set, it holds a node removed several times just once, so the
    // node is not freed twice.
    std::unordered_set<xmlNodePtr> FDetaches;
    // Counts the living node objects over the current and the older trees, the document object
    // excepted. Remplacer reads it to decide whether the old tree can be freed.
    int FEnveloppes = 0;
    bool FConserverBlancs = false;
    String FTexteNamespaces;
    std::vector<std::pair<std::string, std::string>> FPrefixes;
};

// Serves two kinds of node. For an element it works on the real attribute list; for the XML
// declaration it parses the node's text anew on each call. Attribute objects handed out for a
// declaration are detached copies, so changing one has no effect on the declaration until it is
// passed to AffecterNoeudNomme.
class TAttributsXml : public TInterfacedObject, public virtual IAttributsXml {
    KT_CLASSE(TAttributsXml, TInterfacedObject)
public:
    explicit TAttributsXml(TNoeudXmlImpl* ANoeud)
        : FPorteur(ANoeud), FImpl(ANoeud), FNoeud(ANoeud->Brut()) {}

    int32_t Nombre() override;
    Ref<INoeudXml> Noeud(int32_t AIndice) override;
    Ref<INoeudXml> NoeudNomme(const String& ANom) override;
    Ref<INoeudXml> AffecterNoeudNomme(const Ref<INoeudXml>& AAttribut) override;
    Ref<INoeudXml> SupprimerNoeudNomme(const String& ANom) override;

private:
    // A detached attribute carrying a pseudo-attribute of the declaration.
    Ref<INoeudXml> Pseudo(const std::string& ANom, const std::string& AValeur);

    Ref<INoeudXml> FPorteur; // keeps the node alive
    TNoeudXmlImpl* FImpl;
    xmlNodePtr FNoeud;
};

KT_DEFINIR_CLASSE(TListeNoeudsXml, TInterfacedObject, IListeNoeudsXml)
KT_DEFINIR_CLASSE(TNoeudXmlImpl, TInterfacedObject, INoeudXml)
KT_DEFINIR_CLASSE(TElementXmlImpl, TNoeudXmlImpl, IElementXml)
KT_DEFINIR_CLASSE(TDocumentXmlImpl, TNoeudXmlImpl, IDocumentXml)
KT_DEFINIR_CLASSE(TAttributsXml, TInterfacedObject, IAttributsXml)

// The one object of a node: made on first use, found again through the node's _private.
Ref<INoeudXml> Envelopper(xmlNodePtr n) {
    // XPath can return namespace records cast to nodes. Their structure is not that of xmlNode, so
    // reading _private from them would be wrong; they get no object.
    if (!n || n->type == XML_NAMESPACE_DECL) return nullptr;
    if (n->_private) return static_cast<TNoeudXmlImpl*>(n->_private);
    // The document's own _private leads to the owner. Trees kept in FAnciens still carry it, so
    // nodes of replaced content can be wrapped too and belong to the same document object.
    TDocumentXmlImpl* document =
        static_cast<TDocumentXmlImpl*>(static_cast<TNoeudXmlImpl*>(n->doc->_private));
    // Only elements get the class with the attribute methods. A document node does not come this
    // far, since its _private is set when its object is made.
    if (n->type == XML_ELEMENT_NODE) return Creer<TElementXmlImpl>(document, n);
    return Creer<TNoeudXmlImpl>(document, n);
}
template <class I>
Ref<I> EnvelopperEn(xmlNodePtr n) {
    return Interroger<I>(Envelopper(n));
}

TNoeudXmlImpl::TNoeudXmlImpl(TDocumentXmlImpl* ADocument, xmlNodePtr ANoeud)
    : FNoeud(ANoeud), FDocument(ADocument), FGarde(ADocument) {
    // Stored as TNoeudXmlImpl*, the type with which Envelopper reads it back.
    FNoeud->_private = this;
    FDocument->CompterEnveloppe(1);
}

// FGarde stays empty, because a document counting a reference to itself would never be released.
// The derived constructor fills in FDocument afterwards.
TNoeudXmlImpl::TNoeudXmlImpl(xmlNodePtr ANoeud) : FNoeud(ANoeud), FDocument(nullptr) {}

TNoeudXmlImpl::~TNoeudXmlImpl() {
    // An empty guard marks the document object, which has nothing to undo here. For other nodes
    // the guard is released after this body, as members are destroyed last, so the raw node and
    // the document still exist while these lines use them, even if this was the last reference.
    if (FGarde) {
        FNoeud->_private = nullptr;
        FDocument->CompterEnveloppe(-1);
    }
}

TypeNoeudXml TNoeudXmlImpl::TypeNoeud() {
    switch (FNoeud->type) {
    case XML_ELEMENT_NODE:
        return TypeNoeudXml::Element;
    case XML_ATTRIBUTE_NODE:
        return TypeNoeudXml::Attribut;
    case XML_TEXT_NODE:
        return TypeNoeudXml::Texte;
    case XML_CDATA_SECTION_NODE:
        return TypeNoeudXml::SectionCData;
    case XML_ENTITY_REF_NODE:
        return TypeNoeudXml::ReferenceEntite;
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL:
        return TypeNoeudXml::Entite;
    case XML_PI_NODE:
        return TypeNoeudXml::InstructionTraitement;
    case XML_COMMENT_NODE:
        return TypeNoeudXml::Commentaire;
    case XML_DOCUMENT_TYPE_NODE:
    case XML_DTD_NODE:
        return TypeNoeudXml::TypeDocument;
    case XML_DOCUMENT_FRAG_NODE:
        return TypeNoeudXml::FragmentDocument;
    case XML_NOTATION_NODE:
        return TypeNoeudXml::Notation;
    // Covers document nodes, and also any libxml2 type without a case above.
    default:
        return TypeNoeudXml::Document;
    }
}

String TNoeudXmlImpl::NomNoeud() {
    switch (FNoeud->type) {
    case XML_ELEMENT_NODE:
        return DeUtf8(NomQualifieNoeud(FNoeud));
    case XML_ATTRIBUTE_NODE:
        return DeUtf8(NomQualifieAttribut(reinterpret_cast<xmlAttrPtr>(FNoeud)));
    case XML_TEXT_NODE:
        return u"#text";
    case XML_CDATA_SECTION_NODE:
        return u"#cdata-section";
    case XML_COMMENT_NODE:
        return u"#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return u"#document";
    case XML_DOCUMENT_FRAG_NODE:
        return u"#document-fragment";
    // For processing instructions, entity references and document types, libxml2 keeps the target
    // or name in this field.
    default:
        return DeX(FNoeud->name);
    }
}

String TNoeudXmlImpl::NomLocal() {
    if (FNoeud->type != XML_ELEMENT_NODE && FNoeud->type != XML_ATTRIBUTE_NODE) return NomNoeud();
    std::string prefixe, local;
    // The stored name can itself hold a prefix: CreerElement with "p:x" stores "p:x" and sets no
    // namespace. The split then gives "x" here and "p" in Prefixe, while UriEspaceNoms is empty.
    DecouperNomQualifie(C(FNoeud->name), prefixe, local);
    return DeUtf8(local);
}

String TNoeudXmlImpl::Prefixe() {
    if (FNoeud->type != XML_ELEMENT_NODE && FNoeud->type != XML_ATTRIBUTE_NODE) return {};
    if (FNoeud->ns && FNoeud->ns->prefix) return DeX(FNoeud->ns->prefix);
    std::string prefixe, local;
    DecouperNomQualifie(C(FNoeud->name), prefixe, local);
    return DeUtf8(prefixe);
}

String TNoeudXmlImpl::UriEspaceNoms() {
    if (FNoeud->type != XML_ELEMENT_NODE && FNoeud->type != XML_ATTRIBUTE_NODE) return {};
    return FNoeud->ns ? DeX(FNoeud->ns->href) : String();
}

String TNoeudXmlImpl::ValeurNoeud() {
    switch (FNoeud->type) {
    case XML_ATTRIBUTE_NODE:
        return DeUtf8(ValeurAttribut8(reinterpret_cast<xmlAttrPtr>(FNoeud)));
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return DeX(FNoeud->content);
    default:
        return {};
    }
}

void TNoeudXmlImpl::AffecterValeurNoeud(const String& AValeur) {
    // Conversion and character check come before the switch, so refused text leaves the node as it
    // was.
    const std::string v = Texte8(AValeur);
    // Attributes have their own path because xmlNodeSetContent would interpret entity references
    // in their value. For the other kinds handled below it stores the text literally.
    switch (FNoeud->type) {
    case XML_ATTRIBUTE_NODE:
        DefinirValeurAttribut(reinterpret_cast<xmlAttrPtr>(FNoeud), v);
        break;
    case XML_COMMENT_NODE:
        // XML forbids "--" inside a comment, and a final "-" would run into the closing mark.
        if (v.find("--") != std::string::npos || (!v.empty() && v.back() == '-'))
            throw EErreurXml(Format(RS_CaractereInterdit_D, {static_cast<int>(u'-')}));
        xmlNodeSetContent(FNoeud, X(v));
        break;
    case XML_PI_NODE:
        // The sequence "?>" would end the instruction in the middle of its data.
        if (v.find("?>") != std::string::npos)
            throw EErreurXml(Format(RS_CaractereInterdit_D, {static_cast<int>(u'?')}));
        [[fallthrough]];
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        // No children on these kinds: setting the content frees nothing that is held.
        xmlNodeSetContent(FNoeud, X(v));
        break;
    default:
        Interdit(RS_SansValeur);
    }
}

String TNoeudXmlImpl::Texte() {
    return DeXLibere(xmlNodeGetContent(FNoeud));
}

void TNoeudXmlImpl::AffecterTexteNoeud(const String& AValeur) {
    // Kinds without children take the text as their value. A document goes the same way and is
    // refused there, since it has no value; elements and fragments continue below.
    if (!PeutAvoirFils(FNoeud) || FNoeud->type == XML_DOCUMENT_NODE) {
        AffecterValeurNoeud(AValeur);
        return;
    }
    const std::string v = Texte8(AValeur);
    // Former children are registered instead of freed because objects may still hold them.
    // Unlinking the first child moves children on to the next, which ends the loop. An empty text
    // adds no node, so the element is then written in the short form.
    while (xmlNodePtr f = FNoeud->children) {
        xmlUnlinkNode(f);
        FDocument->Detache(f);
    }
    if (!v.empty()) Lier(FNoeud, xmlNewDocText(FNoeud->doc, X(v)), nullptr);
}

Ref<INoeudXml> TNoeudXmlImpl::Parent() {
    if (FNoeud->type == XML_DOCUMENT_NODE) return nullptr;
    return Envelopper(FNoeud->parent);
}
Ref<INoeudXml> TNoeudXmlImpl::PremierFils() {
    // libxml2 stores an attribute's value as child nodes. They are hidden here and in the
    // neighbouring methods, which lets DefinirValeurAttribut free them freely.
    return FNoeud->type == XML_ATTRIBUTE_NODE ? nullptr : Envelopper(FNoeud->children);
}
Ref<INoeudXml> TNoeudXmlImpl::DernierFils() {
    return FNoeud->type == XML_ATTRIBUTE_NODE ? nullptr : Envelopper(FNoeud->last);
}
Ref<INoeudXml> TNoeudXmlImpl::Suivant() {
    return Envelopper(FNoeud->next);
}
Ref<INoeudXml> TNoeudXmlImpl::Precedent() {
    return Envelopper(FNoeud->prev);
}
bool TNoeudXmlImpl::AFils() {
    return FNoeud->type != XML_ATTRIBUTE_NODE && FNoeud->children != nullptr;
}

Ref<IListeNoeudsXml> TNoeudXmlImpl::Fils() {
    Ref<TListeNoeudsXml> liste = Creer<TListeNoeudsXml>();
    if (FNoeud->type != XML_ATTRIBUTE_NODE)
        for (xmlNodePtr f = FNoeud->children; f; f = f->next)
            liste->Noeuds.push_back(Envelopper(f));
    return liste.Get();
}

Ref<IAttributsXml> TNoeudXmlImpl::Attributs() {
    // A new map is made on each call. It copies no attributes, so several maps of one node show
    // the same state.
    if (FNoeud->type == XML_ELEMENT_NODE || EstDeclaration(FNoeud))
        return Creer<TAttributsXml>(this);
    return nullptr;
}

Ref<IDocumentXml> TNoeudXmlImpl::DocumentProprietaire() {
    if (FNoeud->type == XML_DOCUMENT_NODE) return nullptr;
    return FDocument;
}

xmlNodePtr TNoeudXmlImpl::BrutDe(const Ref<INoeudXml>& ANoeud, bool AMemeDocument) const {
    if (!ANoeud) Interdit(u"nœud absent");
    TNoeudXmlImpl* impl = dynamic_cast<TNoeudXmlImpl*>(ANoeud.Get());
    if (!impl) Interdit(RS_AutreDocument);
    // Compares the raw trees, not the document objects. A node held from before a load belongs to
    // the older tree and is therefore refused, although its document object is the same.
    if (AMemeDocument && impl->FNoeud->doc != FNoeud->doc) Interdit(RS_AutreDocument);
    return impl->FNoeud;
}

// The checks come before the first relinking, so a refusal leaves both places unchanged. A null
// reference means insertion at the end. The node is moved, not copied, and the argument itself is
// returned.
Ref<INoeudXml> TNoeudXmlImpl::InsererAvant(const Ref<INoeudXml>& ANoeud,
                                           const Ref<INoeudXml>& AReference) {
    if (!PeutAvoirFils(FNoeud)) Interdit(RS_PasDeFils);
    xmlNodePtr n = BrutDe(ANoeud, true);
    xmlNodePtr avant = AReference ? BrutDe(AReference, true) : nullptr;
    if (avant && avant->parent != FNoeud) Interdit(RS_PasUnFils);
    if (n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE) Interdit(RS_PasDeFils);
    // Starts at this node itself, so it refuses inserting a node into itself as well as into one
    // of its descendants. Either would close the parent chain into a loop.
    for (xmlNodePtr a = FNoeud; a; a = a->parent)
        if (a == n) Interdit(RS_Ancetre);
    // Without this exit the node would be unlinked and then linked before itself.
    if (n == avant) return ANoeud;
    if (n->type == XML_DOCUMENT_FRAG_NODE) {
        // A fragment gives its children away.
        while (xmlNodePtr f = n->children) {
            xmlUnlinkNode(f);
            Lier(FNoeud, f, avant);
        }
        return ANoeud;
    }
    xmlUnlinkNode(n);
    Lier(FNoeud, n, avant);
    return ANoeud;
}

Ref<INoeudXml> TNoeudXmlImpl::AjouterFils(const Ref<INoeudXml>& ANoeud) {
    return InsererAvant(ANoeud, nullptr);
}

Ref<INoeudXml> TNoeudXmlImpl::SupprimerFils(const Ref<INoeudXml>& ANoeud) {
    xmlNodePtr n = BrutDe(ANoeud, true);
    // An attribute's parent is its element too, so the type has to be tested besides the parent.
    // Attributes are removed through the attribute methods.
    if (n->parent != FNoeud || n->type == XML_ATTRIBUTE_NODE) Interdit(RS_PasUnFils);
    xmlUnlinkNode(n);
    FDocument->Detache(n);
    return ANoeud;
}

Ref<INoeudXml> TNoeudXmlImpl::RemplacerFils(const Ref<INoeudXml>& ANouveau,
                                            const Ref<INoeudXml>& AAncien) {
    xmlNodePtr ancien = BrutDe(AAncien, true);
    if (ancien->parent != FNoeud || ancien->type == XML_ATTRIBUTE_NODE) Interdit(RS_PasUnFils);
    if (BrutDe(ANouveau, true) == ancien) return AAncien;
    // The old node serves as the position, so the new one goes in before it is taken out. If the
    // insertion is refused, the old node is still in place. A fragment can put several nodes in
    // the place of one.
    InsererAvant(ANouveau, AAncien);
    SupprimerFils(AAncien);
    return AAncien;
}

Ref<INoeudXml> TNoeudXmlImpl::Cloner(bool AProfond) {
    xmlNodePtr copie;
    if (FNoeud->type == XML_ATTRIBUTE_NODE) {
        // With no target element the copy belongs to no tree, so its document is set separately.
        xmlAttrPtr a = xmlCopyProp(nullptr, reinterpret_cast<xmlAttrPtr>(FNoeud));
        copie = reinterpret_cast<xmlNodePtr>(a);
        if (copie) xmlSetTreeDoc(copie, FNoeud->doc);
    } else {
        // The value 1 copies the whole subtree; 2 copies an element's attributes and namespaces
        // but none of its children.
        copie = xmlDocCopyNode(FNoeud, FNoeud->doc, AProfond ? 1 : 2);
    }
    if (!copie) throw EOutOfMemory(u"Mémoire insuffisante");
    // The copy has no parent yet. Registration lets the document free it if the caller does not
    // insert it.
    FDocument->Detache(copie);
    return Envelopper(copie);
}

Ref<IListeNoeudsXml> TNoeudXmlImpl::SelectionnerNoeuds(const String& AXPath) {
    Ref<TListeNoeudsXml> liste = Creer<TListeNoeudsXml>();
    // An empty expression selects the node itself, without calling libxml2.
    if (AXPath.empty()) {
        liste->Noeuds.push_back(this);
        return liste.Get();
    }
    const std::string xpath = EnUtf8(AXPath);
    // The context's own error hook would get libxml2's errors without their text.
    TCaptureLibxml capture;
    xmlXPathContextPtr contexte = xmlXPathNewContext(FNoeud->doc);
    if (!contexte) throw EOutOfMemory(u"Mémoire insuffisante");
    // Relative expressions start from this node; those beginning with "/" start from the root of
    // its tree.
    contexte->node = FNoeud;
    // The expression knows the prefixes given to SetNamespacesSelection, not those declared in the
    // document. In XPath 1.0 an unprefixed name matches elements without a namespace, so content
    // under a default namespace needs a prefix declared here.
    for (const auto& [prefixe, uri] : FDocument->PrefixesSelection())
        xmlXPathRegisterNs(contexte, X(prefixe), X(uri));
    xmlXPathObjectPtr resultat = xmlXPathEvalExpression(X(xpath), contexte);
    xmlXPathFreeContext(contexte);
    // A valid expression with another kind of result, such as count(a), is refused as well; it has
    // no libxml2 message and gets the fixed explanation below.
    if (!resultat || resultat->type != XPATH_NODESET) {
        if (resultat) xmlXPathFreeObject(resultat);
        String raison = AXPath;
        if (const std::string message = capture.Message(); !message.empty()) {
            raison += u" (" + DeUtf8(message) + u")";
        } else if (resultat) {
            raison += u" (ne sélectionne pas de nœuds)";
        }
        throw EXPathIncorrect(Format(RS_XPathIncorrect_S, {raison}));
    }
    if (xmlNodeSetPtr ensemble = resultat->nodesetval) {
        // Namespace records have no object and are left out, so the list can be shorter than the
        // set. Freeing the result afterwards releases the set, not the nodes of the tree.
        for (int i = 0; i < ensemble->nodeNr; ++i)
            if (Ref<INoeudXml> n = Envelopper(ensemble->nodeTab[i])) liste->Noeuds.push_back(n);
    }
    xmlXPathFreeObject(resultat);
    return liste.Get();
}

Ref<INoeudXml> TNoeudXmlImpl::SelectionnerNoeud(const String& AXPath) {
    // Evaluates the whole expression and keeps the first node. An empty list gives null for index
    // 0.
    return SelectionnerNoeuds(AXPath)->Noeud(0);
}

String TNoeudXmlImpl::Xml() {
    TSerialiseur s;
    s.Noeud(FNoeud);
    return DeUtf8(s.Sortie);
}

// ---- Elements ----

bool TElementXmlImpl::ChercherAttribut(const String& ANom, String& AValeur) {
    const std::string nom = EnUtf8(ANom);
    std::string prefixe;
    // libxml2 keeps namespace declarations apart from the attributes, so such names are looked up
    // there first.
    if (EstNomDeclarationNs(nom, prefixe)) {
        if (xmlNsPtr ns = ChercherDeclarationNs(FNoeud, prefixe)) {
            AValeur = DeX(ns->href);
            return true;
        }
    }
    // The leading :: is needed because the member of the same name hides the free function.
    if (xmlAttrPtr a = ::ChercherAttribut(FNoeud, nom)) {
        AValeur = DeUtf8(ValeurAttribut8(a));
        return true;
    }
    return false;
}

String TElementXmlImpl::LireAttribut(const String& ANom) {
    String valeur;
    // ChercherAttribut leaves the value untouched when it finds nothing, so a missing attribute
    // reads as empty, just like one that is present and empty. Callers who must tell them apart
    // use ChercherAttribut.
    ChercherAttribut(ANom, valeur);
    return valeur;
}

void TElementXmlImpl::AffecterAttribut(const String& ANom, const String& AValeur) {
    // Name and value are both checked before anything is changed.
    const std::string nom = Nom8(ANom);
    const std::string valeur = Texte8(AValeur);
    std::string prefixe;
    if (EstNomDeclarationNs(nom, prefixe)) {
        // A namespace declaration is a declaration, never a plain attribute, so that the
        // serialiser cannot write it twice.
        if (xmlNsPtr ns = ChercherDeclarationNs(FNoeud, prefixe)) {
            // The record is changed in place and keeps its address, so nodes already pointing at
            // it move to the new URI with it. It owns its href, hence the release and the fresh
            // copy.
            if (ns->href) xmlFree(const_cast<xmlChar*>(ns->href));
            ns->href = xmlStrdup(X(valeur));
        } else {
            xmlNewNs(FNoeud, X(valeur), prefixe.empty() ? nullptr : X(prefixe));
        }
        return;
    }
    if (xmlAttrPtr a = ::ChercherAttribut(FNoeud, nom)) {
        DefinirValeurAttribut(a, valeur);
        return;
    }
    // The whole qualified name is stored as the name, with no namespace: "p:a" stays "p:a".
    xmlAttrPtr a = xmlNewNsProp(nullptr, nullptr, X(nom), nullptr);
    if (!a) throw EOutOfMemory(u"Mémoire insuffisante");
    // The document must be set before the value, because DefinirValeurAttribut creates the text
    // node in a->doc.
    xmlSetTreeDoc(reinterpret_cast<xmlNodePtr>(a), FNoeud->doc);
    DefinirValeurAttribut(a, valeur);
    LierAttribut(FNoeud, a);
}

void TElementXmlImpl::SupprimerAttribut(const String& ANom) {
    if (xmlAttrPtr a = ::ChercherAttribut(FNoeud, EnUtf8(ANom))) {
        // The attribute is registered and not freed, as an object obtained earlier may still refer
        // to it. An absent name does nothing.
        xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(a));
        FDocument->Detache(reinterpret_cast<xmlNodePtr>(a));
    }
}

// Finds real attributes; a namespace declaration has no node object, so ChercherAttribut is the
// way to read one.
Ref<INoeudXml> TElementXmlImpl::NoeudAttribut(const String& ANom) {
    return Envelopper(reinterpret_cast<xmlNodePtr>(::ChercherAttribut(FNoeud, EnUtf8(ANom))));
}

Ref<IListeNoeudsXml> TElementXmlImpl::ElementsParNom(const String& ANom) {
    Ref<TListeNoeudsXml> liste = Creer<TListeNoeudsXml>();
    const std::string nom = EnUtf8(ANom);
    // Depth first, in document order.
    std::vector<xmlNodePtr> pile;
    // Children are pushed last to first so that the first one is popped first. With children a and
    // b, a is popped and its own children are pushed above b, which gives document order without
    // recursion. This element itself is not among the results.
    for (xmlNodePtr f = FNoeud->last; f; f = f->prev)
        pile.push_back(f);
    while (!pile.empty()) {
        xmlNodePtr n = pile.back();
        pile.pop_back();
        if (n->type != XML_ELEMENT_NODE) continue;
        if (nom == "*" || NomQualifieNoeud(n) == nom) liste->Noeuds.push_back(Envelopper(n));
        for (xmlNodePtr f = n->last; f; f = f->prev)
            pile.push_back(f);
    }
    return liste.Get();
}

// ---- Attribute maps ----

int32_t TAttributsXml::Nombre() {
    if (EstDeclaration(FNoeud))
        return static_cast<int32_t>(LirePseudoAttributs(C(FNoeud->content)).size());
    // Namespace declarations are held in another list and are not counted.
    int32_t n = 0;
    for (xmlAttrPtr a = FNoeud->properties; a; a = a->next)
        ++n;
    return n;
}

// Makes a new detached attribute on each call, freed with the document. The name and value pass
// the usual checks, so this can throw for a pair that is not valid XML.
Ref<INoeudXml> TAttributsXml::Pseudo(const std::string& ANom, const std::string& AValeur) {
    Ref<INoeudXml> a = FImpl->Document()->CreerAttribut(DeUtf8(ANom));
    a->AffecterValeurNoeud(DeUtf8(AValeur));
    return a;
}

Ref<INoeudXml> TAttributsXml::Noeud(int32_t AIndice) {
    if (AIndice < 0) return nullptr;
    if (EstDeclaration(FNoeud)) {
        const auto paires = LirePseudoAttributs(C(FNoeud->content));
        if (AIndice >= static_cast<int32_t>(paires.size())) return nullptr;
        const auto& [nom, valeur] = paires[static_cast<size_t>(AIndice)];
        return Pseudo(nom, valeur);
    }
    xmlAttrPtr a = FNoeud->properties;
    // An index past the end leaves a null, which Envelopper passes on as null.
    for (int32_t i = 0; a && i < AIndice; ++i)
        a = a->next;
    return Envelopper(reinterpret_cast<xmlNodePtr>(a));
}

Ref<INoeudXml> TAttributsXml::NoeudNomme(const String& ANom) {
    const std::string nom = EnUtf8(ANom);
    if (EstDeclaration(FNoeud)) {
        for (const auto& [n, v] : LirePseudoAttributs(C(FNoeud->content)))
            if (n == nom) return Pseudo(n, v);
        return nullptr;
    }
    return Envelopper(reinterpret_cast<xmlNodePtr>(::ChercherAttribut(FNoeud, nom)));
}

Ref<INoeudXml> TAttributsXml::AffecterNoeudNomme(const Ref<INoeudXml>& AAttribut) {
    // Testing the type first makes the later cast to an attribute correct.
    if (!AAttribut || AAttribut->TypeNoeud() != TypeNoeudXml::Attribut) Interdit(RS_PasUnAttribut);
    TNoeudXmlImpl* impl = dynamic_cast<TNoeudXmlImpl*>(AAttribut.Get());
    if (!impl || impl->Brut()->doc != FNoeud->doc) Interdit(RS_AutreDocument);
    xmlAttrPtr a = reinterpret_cast<xmlAttrPtr>(impl->Brut());
    const std::string nom = NomQualifieAttribut(a);
    if (EstDeclaration(FNoeud)) {
        auto paires = LirePseudoAttributs(C(FNoeud->content));
        Ref<INoeudXml> remplace;
        bool trouve = false;
        for (auto& [n, v] : paires)
            if (n == nom) {
                // The old value is copied into an attribute of its own before it is overwritten.
                remplace = Pseudo(n, v);
                v = ValeurAttribut8(a);
                trouve = true;
            }
        if (!trouve) paires.emplace_back(nom, ValeurAttribut8(a));
        // The declaration takes a copy of the name and value; the attribute passed in stays
        // detached and can be used elsewhere.
        xmlNodeSetContent(FNoeud, X(EcrirePseudoAttributs(paires)));
        return remplace;
    }
    // An attribute already on this element needs no change and replaces nothing, hence null.
    if (a->parent == FNoeud) return nullptr;
    // An attribute can be linked into one list at a time, so it must first be removed from its
    // present element.
    if (a->parent) Interdit(u"l'attribut appartient déjà à un autre élément");
    Ref<INoeudXml> remplace;
    if (xmlAttrPtr ancien = ::ChercherAttribut(FNoeud, nom)) {
        remplace = Envelopper(reinterpret_cast<xmlNodePtr>(ancien));
        xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(ancien));
        impl->Document()->Detache(reinterpret_cast<xmlNodePtr>(ancien));
    }
    // The new attribute goes to the end of the list, not to the place of the one it replaces.
    LierAttribut(FNoeud, a);
    return remplace;
}

Ref<INoeudXml> TAttributsXml::SupprimerNoeudNomme(const String& ANom) {
    const std::string nom = EnUtf8(ANom);
    if (EstDeclaration(FNoeud)) {
        auto paires = LirePseudoAttributs(C(FNoeud->content));
        for (auto it = paires.begin(); it != paires.end(); ++it)
            if (it->first == nom) {
                // The pair is copied before erase, which invalidates the iterator.
                Ref<INoeudXml> retire = Pseudo(it->first, it->second);
                paires.erase(it);
                xmlNodeSetContent(FNoeud, X(EcrirePseudoAttributs(paires)));
                return retire;
            }
        return nullptr;
    }
    xmlAttrPtr a = ::ChercherAttribut(FNoeud, nom);
    if (!a) return nullptr;
    Ref<INoeudXml> retire = Envelopper(reinterpret_cast<xmlNodePtr>(a));
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(a));
    FImpl->Document()->Detache(reinterpret_cast<xmlNodePtr>(a));
    return retire;
}

// ---- Documents ----

TDocumentXmlImpl::TDocumentXmlImpl(xmlDocPtr ADoc)
    : TNoeudXmlImpl(reinterpret_cast<xmlNodePtr>(ADoc)), FDoc(ADoc) {
    FDocument = this;
    // The cast matters: Envelopper reads _private back as TNoeudXmlImpl*, and a void pointer made
    // from another base or from the derived type could differ in address.
    FDoc->_private = static_cast<TNoeudXmlImpl*>(this);
}

// Frees the registered nodes of one tree, or of every tree when ADoc is null. Nodes with a parent
// are just struck off the register, since whatever holds them frees them. The register is emptied
// of them before the first release, because parent and doc could not be read from a node already
// freed.
void TDocumentXmlImpl::LibererDetaches(xmlDocPtr ADoc) {
    // Roots first collected, then freed: freeing one may free others held below it.
    std::vector<xmlNodePtr> racines;
    for (auto it = FDetaches.begin(); it != FDetaches.end();) {
        xmlNodePtr n = *it;
        if (ADoc && n->doc != ADoc) {
            ++it;
            continue;
        }
        if (!n->parent) racines.push_back(n);
        it = FDetaches.erase(it);
    }
    for (xmlNodePtr n : racines) {
        if (n->type == XML_ATTRIBUTE_NODE)
            xmlFreeProp(reinterpret_cast<xmlAttrPtr>(n));
        else
            xmlFreeNode(n);
    }
}

TDocumentXmlImpl::~TDocumentXmlImpl() {
    // Loose nodes go first: libxml2 looks at a node's document while freeing it, to tell which
    // strings belong to the shared dictionary. No node object is left at this point, since each
    // holds a reference to the document.
    LibererDetaches(nullptr);
    xmlFreeDoc(FDoc);
    for (xmlDocPtr d : FAnciens)
        xmlFreeDoc(d);
}

Ref<IElementXml> TDocumentXmlImpl::RacineDocument() {
    return EnvelopperEn<IElementXml>(xmlDocGetRootElement(FDoc));
}

void TDocumentXmlImpl::AffecterRacineDocument(const Ref<IElementXml>& ARacine) {
    Ref<INoeudXml> racine = ARacine;
    // Replacing the old root keeps its position among the declaration, comments and instructions
    // around it. Without a root the new one is added at the end. A null root is refused by the
    // methods called below.
    Ref<INoeudXml> ancienne = RacineDocument();
    if (ancienne)
        RemplacerFils(racine, ancienne);
    else
        AjouterFils(racine);
}

// A prefix in the name stays part of the stored name and gives no namespace; CreerElementNS is the
// one that binds it.
Ref<IElementXml> TDocumentXmlImpl::CreerElement(const String& ANom) {
    xmlNodePtr n = xmlNewDocNode(FDoc, nullptr, X(Nom8(ANom)), nullptr);
    if (!n) throw EOutOfMemory(u"Mémoire insuffisante");
    Detache(n);
    return EnvelopperEn<IElementXml>(n);
}

Ref<IElementXml> TDocumentXmlImpl::CreerElementNS(const String& AUri, const String& ANomQualifie) {
    std::string prefixe, local;
    DecouperNomQualifie(Nom8(ANomQualifie), prefixe, local);
    const std::string uri = Texte8(AUri);
    xmlNodePtr n = xmlNewDocNode(FDoc, nullptr, X(local), nullptr);
    if (!n) throw EOutOfMemory(u"Mémoire insuffisante");
    // Registered straight after creation, so that the refusal below does not leak the node.
    Detache(n);
    if (!uri.empty()) {
        // Declared here; the serialiser leaves the declaration out where it is in scope.
        xmlNsPtr ns = xmlNewNs(n, X(uri), prefixe.empty() ? nullptr : X(prefixe));
        xmlSetNs(n, ns);
    } else if (!prefixe.empty()) {
        // A prefix without a URI has nothing to stand for, so it is refused.
        throw EErreurXml(Format(RS_NomXmlIncorrect_S, {ANomQualifie}));
    }
    return EnvelopperEn<IElementXml>(n);
}

Ref<INoeudXml> TDocumentXmlImpl::CreerNoeudTexte(const String& ATexte) {
    xmlNodePtr n = xmlNewDocText(FDoc, X(Texte8(ATexte)));
    Detache(n);
    return Envelopper(n);
}

Ref<INoeudXml> TDocumentXmlImpl::CreerSectionCData(const String& ATexte) {
    const std::string t = Texte8(ATexte);
    // The length is in UTF-8 bytes, not in characters.
    xmlNodePtr n = xmlNewCDataBlock(FDoc, X(t), static_cast<int>(t.size()));
    Detache(n);
    return Envelopper(n);
}

Ref<INoeudXml> TDocumentXmlImpl::CreerCommentaire(const String& ATexte) {
    xmlNodePtr n = xmlNewDocComment(FDoc, X(""));
    Detache(n);
    Ref<INoeudXml> r = Envelopper(n);
    // Creating the node empty and setting its value afterwards uses the checks of
    // AffecterValeurNoeud. If they throw, the node is already registered and is freed with the
    // document.
    r->AffecterValeurNoeud(ATexte);
    return r;
}

Ref<INoeudXml> TDocumentXmlImpl::CreerInstructionTraitement(const String& ACible,
                                                            const String& ADonnees) {
    const std::string cible = Nom8(ACible);
    // Nom8 accepts a qualified name, but the target of an instruction may not contain a colon.
    if (cible.find(':') != std::string::npos)
        throw EErreurXml(Format(RS_NomXmlIncorrect_S, {ACible}));
    // The target "xml" makes a node that EstDeclaration recognises, so its data can be read as
    // attributes.
    xmlNodePtr n = xmlNewDocPI(FDoc, X(cible), nullptr);
    Detache(n);
    Ref<INoeudXml> r = Envelopper(n);
    r->AffecterValeurNoeud(ADonnees);
    return r;
}

Ref<INoeudXml> TDocumentXmlImpl::CreerAttribut(const String& ANom) {
    xmlAttrPtr a = xmlNewNsProp(nullptr, nullptr, X(Nom8(ANom)), nullptr);
    if (!a) throw EOutOfMemory(u"Mémoire insuffisante");
    xmlNodePtr n = reinterpret_cast<xmlNodePtr>(a);
    xmlSetTreeDoc(n, FDoc);
    Detache(n);
    return Envelopper(n);
}

Ref<INoeudXml> TDocumentXmlImpl::CreerAttributNS(const String& AUri, const String& ANomQualifie) {
    std::string prefixe, local;
    DecouperNomQualifie(Nom8(ANomQualifie), prefixe, local);
    // An attribute without a prefix is in no namespace, so the URI is dropped in that case. With a
    // prefix but no URI, the full name is kept as plain text.
    if (prefixe.empty() || AUri.empty()) return CreerAttribut(ANomQualifie);
    // The namespace is kept on a hidden holder, so that the attribute's ns stays valid
    // wherever it goes; the serialiser declares it where it lands.
    xmlNodePtr porteur = xmlNewDocNode(FDoc, nullptr, BAD_CAST "ns", nullptr);
    Detache(porteur);
    xmlNsPtr ns = xmlNewNs(porteur, X(Texte8(AUri)), X(prefixe));
    xmlAttrPtr a = xmlNewNsProp(nullptr, ns, X(local), nullptr);
    if (!a) throw EOutOfMemory(u"Mémoire insuffisante");
    xmlNodePtr n = reinterpret_cast<xmlNodePtr>(a);
    xmlSetTreeDoc(n, FDoc);
    Detache(n);
    return Envelopper(n);
}

void TDocumentXmlImpl::SetNamespacesSelection(const String& ADeclarations) {
    // Pairs are collected aside and swapped in when the whole text has been accepted, so an error
    // keeps the former set. The text xmlns:a="u1" xmlns:b="u2" gives a for u1 and b for u2. A
    // plain xmlns is refused, as XPath 1.0 has no default namespace.
    std::vector<std::pair<std::string, std::string>> prefixes;
    for (auto& [nom, uri] : LirePseudoAttributs(EnUtf8(ADeclarations))) {
        std::string prefixe;
        if (!EstNomDeclarationNs(nom, prefixe) || prefixe.empty())
            throw EXPathIncorrect(
                Format(RS_XPathIncorrect_S, {Format(RS_NamespacesSelection_S, {ADeclarations})}));
        prefixes.emplace_back(prefixe, uri);
    }
    FPrefixes = std::move(prefixes);
    FTexteNamespaces = ADeclarations;
}

Ref<INoeudXml> TDocumentXmlImpl::Cloner(bool AProfond) {
    // The copy is an independent document with its own object. Nodes cannot be moved between the
    // two, since BrutDe compares their trees.
    xmlDocPtr copie = xmlCopyDoc(FDoc, AProfond ? 1 : 0);
    if (!copie) throw EOutOfMemory(u"Mémoire insuffisante");
    Ref<TDocumentXmlImpl> document = Creer<TDocumentXmlImpl>(copie);
    document->FConserverBlancs = FConserverBlancs;
    document->FTexteNamespaces = FTexteNamespaces;
    document->FPrefixes = FPrefixes;
    return static_cast<INoeudXml*>(document.Get());
}

void TDocumentXmlImpl::Remplacer(xmlDocPtr ANouveau) {
    xmlDocPtr ancien = FDoc;
    FDoc = ANouveau;
    FNoeud = reinterpret_cast<xmlNodePtr>(ANouveau);
    FDoc->_private = static_cast<TNoeudXmlImpl*>(this);
    // The count covers older trees as well, so an object held from an earlier load also keeps this
    // one. Trees put aside are freed with the document object, not sooner. Loose nodes are freed
    // before the tree they refer to.
    if (FEnveloppes == 0) {
        LibererDetaches(ancien);
        xmlFreeDoc(ancien);
    } else {
        // Nodes of the old content are still held: it lives on, outside the document.
        FAnciens.push_back(ancien);
    }
}

void TDocumentXmlImpl::RetirerBlancs(xmlNodePtr ANoeud) {
    for (xmlNodePtr n = ANoeud; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        // xmlGetNsProp returns a copy to be freed, or null without the attribute. Searching by URI
        // finds xml:space itself.
        xmlChar* espace = xmlGetNsProp(n, BAD_CAST "space", BAD_CAST kUriXml);
        const bool preserver = espace && xmlStrEqual(espace, BAD_CAST "preserve");
        if (espace) xmlFree(espace);
        // Leaving out the recursion too keeps the blanks of the whole subtree.
        if (preserver) continue;
        // Blank text is dropped where the element has some other kind of child: <a> <b/> </a>
        // loses both blanks, while <a> </a> keeps its one. Text with other characters is kept
        // whole, its spaces included.
        bool autreQueTexte = false;
        for (xmlNodePtr f = n->children; f; f = f->next)
            if (f->type != XML_TEXT_NODE) autreQueTexte = true;
        if (autreQueTexte) {
            for (xmlNodePtr f = n->children; f;) {
                // The successor is read before the node is freed. Direct freeing is possible
                // because this runs on a tree fresh from the parser, for which no objects exist
                // yet.
                xmlNodePtr suivant = f->next;
                if (f->type == XML_TEXT_NODE && xmlIsBlankNode(f)) {
                    xmlUnlinkNode(f);
                    xmlFreeNode(f);
                }
                f = suivant;
            }
        }
        RetirerBlancs(n->children);
    }
}

// A declared entity stops the parse at once: internal ones can be expanded into a
// memory bomb, external ones read files or the network.
thread_local std::string* tEntiteRefusee = nullptr;

void RefuserEntite(void* AContexte, const xmlChar* ANom, int, const xmlChar*, const xmlChar*,
                   xmlChar*) {
    // The handler receives just the parser context, so the name travels through a pointer of the
    // thread set by Charger. The first refused name is the one kept.
    if (tEntiteRefusee && tEntiteRefusee->empty()) *tEntiteRefusee = ANom ? C(ANom) : "?";
    xmlStopParser(static_cast<xmlParserCtxtPtr>(AContexte));
}

// Builds the new tree completely and swaps it in at the end. A parse that fails, or finds no root
// element, leaves the document empty before throwing; the old content is not restored. ATexteUtf16
// means that the bytes were converted from a String and are UTF-8 whatever the declaration says.
void TDocumentXmlImpl::Charger(const uint8_t* AOctets, size_t ATaille, bool ATexteUtf16) {
    TCaptureLibxml capture;
    // The parser takes its length as an int. This refusal comes before any change, so the present
    // content stays.
    if (ATaille > static_cast<size_t>(INT32_MAX))
        throw EDocumentXmlIncorrect(Format(RS_XmlIncorrect_DDS, {0, 0, u"document trop grand"}));
    xmlParserCtxtPtr contexte = xmlNewParserCtxt();
    if (!contexte) throw EOutOfMemory(u"Mémoire insuffisante");
    contexte->sax->entityDecl = &RefuserEntite;
    std::string entite;
    tEntiteRefusee = &entite;
    // No DTD loading, no entity substitution, no network; a text keeps its own encoding.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // A String whose declaration says UTF-16 has already been converted, so the declared encoding
    // must be ignored and UTF-8 imposed. Raw bytes are left to the parser's own detection.
    if (ATexteUtf16) options |= XML_PARSE_IGNORE_ENC;
    xmlDocPtr nouveau = xmlCtxtReadMemory(contexte, reinterpret_cast<const char*>(AOctets),
                                          static_cast<int>(ATaille), nullptr,
                                          ATexteUtf16 ? "UTF-8" : nullptr, options);
    // The pointer refers to a local string and must not outlive this call.
    tEntiteRefusee = nullptr;
    String erreur;
    // Tested first because stopping the parser also makes the document count as malformed, and the
    // general message would hide the entity's name.
    if (!entite.empty()) {
        erreur = Format(RS_XmlEntitesInterdites_S, {DeUtf8(entite)});
    } else if (!nouveau || !contexte->wellFormed) {
        xmlErrorPtr e = xmlCtxtGetLastError(contexte);
        std::string message = e && e->message ? e->message : capture.Message();
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        if (message.empty()) message = "erreur inconnue";
        EDocumentXmlIncorrect ex(
            Format(RS_XmlIncorrect_DDS, {e ? e->line : 0, e ? e->int2 : 0, DeUtf8(message)}));
        ex.Ligne = e ? e->line : 0;
        ex.Colonne = e ? e->int2 : 0;
        // The error record belongs to the parser context. Its text, line and column are in the
        // exception by now, so the context can be freed.
        if (nouveau) xmlFreeDoc(nouveau);
        xmlFreeParserCtxt(contexte);
        Remplacer(xmlNewDoc(BAD_CAST "1.0"));
        throw ex;
    } else if (!xmlDocGetRootElement(nouveau)) {
        erreur = RS_XmlVide;
    }
    xmlFreeParserCtxt(contexte);
    if (!erreur.empty()) {
        if (nouveau) xmlFreeDoc(nouveau);
        Remplacer(xmlNewDoc(BAD_CAST "1.0"));
        throw EDocumentXmlIncorrect(erreur);
    }
    // Done before the declaration is added and before the swap, while no object can point into the
    // new tree.
    if (!FConserverBlancs) RetirerBlancs(nouveau->children);
    // The declaration stays in the tree as its first node, as written.
    size_t debut = 0;
    // A UTF-8 byte order mark would keep the text from starting with "<?xml".
    if (ATaille >= 3 && AOctets[0] == 0xEF && AOctets[1] == 0xBB && AOctets[2] == 0xBF) debut = 3;
    const std::string_view texte(reinterpret_cast<const char*>(AOctets) + debut, ATaille - debut);
    // libxml2 leaves standalone at -1 when there is no XML declaration and at -2 when the
    // declaration does not mention it. A node is thus made for a declaration that was really
    // there, and the test further down is ">= 0".
    if (nouveau->standalone != -1) {
        std::string donnees;
        if (texte.rfind("<?xml", 0) == 0) {
            const size_t fin = texte.find("?>");
            // In <?xml version="1.0"?> the end mark is at 19, so the 14 characters from 5 are
            // taken and the leading space is then trimmed.
            donnees = std::string(texte.substr(5, fin == std::string_view::npos ? 0 : fin - 5));
            while (!donnees.empty() && std::isspace(static_cast<unsigned char>(donnees.front())))
                donnees.erase(0, 1);
            while (!donnees.empty() && std::isspace(static_cast<unsigned char>(donnees.back())))
                donnees.pop_back();
        } else {
            // Another encoding than UTF-8 on the wire: rebuilt from what the parser read.
            donnees = "version=\"" + std::string(C(nouveau->version)) + "\"";
            if (nouveau->encoding)
                donnees += " encoding=\"" + std::string(C(nouveau->encoding)) + "\"";
            if (nouveau->standalone >= 0)
                donnees += nouveau->standalone ? " standalone=\"yes\"" : " standalone=\"no\"";
        }
        xmlNodePtr pi = xmlNewDocPI(nouveau, BAD_CAST "xml", X(donnees));
        if (nouveau->children)
            Lier(reinterpret_cast<xmlNodePtr>(nouveau), pi, nouveau->children);
        else
            Lier(reinterpret_cast<xmlNodePtr>(nouveau), pi, nullptr);
    }
    Remplacer(nouveau);
}

void TDocumentXmlImpl::ChargerXml(const String& ATexte) {
    const std::string octets = EnUtf8(ATexte);
    Charger(reinterpret_cast<const uint8_t*>(octets.data()), octets.size(), true);
}

void TDocumentXmlImpl::ChargerOctets(const TBytes& AOctets) {
    Charger(AOctets.data(), AOctets.size(), false);
}

void TDocumentXmlImpl::ChargerFichier(const String& ANomFichier) {
    TBytes octets;
    // The error code is fetched before other calls can change it. A file that cannot be read
    // leaves the present content in place, since no parse has begun.
    if (!LireFichier(ANomFichier, octets)) {
        const uint32_t code = GetLastError();
        EFichierXml e(Format(RS_XmlLectureFichier_SS, {ANomFichier, SysErrorMessage(code)}));
        e.ErrorCode = code;
        throw e;
    }
    ChargerOctets(octets);
}

[[noreturn]] void LeverEcriture(const String& ANomFichier) {
    const uint32_t code = MemoriserErrno();
    EFichierXml e(Format(RS_XmlEcritureFichier_SS, {ANomFichier, SysErrorMessage(code)}));
    e.ErrorCode = code;
    throw e;
}

} // namespace

namespace plateforme {

// Sets libxml2 up before its first use here. The new document has neither root nor declaration.
Ref<IDocumentXml> NouveauDocumentXml() {
    InitialiserLibxml();
    xmlDocPtr d = xmlNewDoc(BAD_CAST "1.0");
    if (!d) throw EOutOfMemory(u"Mémoire insuffisante");
    return Creer<TDocumentXmlImpl>(d);
}

// Writes a temporary file, gives it its rights, flushes it and renames it over the target, so a
// reader finds either the old content or the complete new one. On failure the temporary file is
// abandoned and an EFichierXml is thrown.
void EcrireFichierAtomique(const String& ANomFichier, const uint8_t* AOctets, size_t ATaille,
                           uint32_t ADroits) {
    const std::string chemin = EnUtf8(ANomFichier);
    const bool droitsDemandes = ADroits != kDroitsFichierConserves;
    // The umask can only narrow the rights asked; they are set exactly below. A link at that
    // name is replaced by the new file, as a rename does.
    const mode_t creation = droitsDemandes ? static_cast<mode_t>(ADroits & 0666) : 0644;
    TFichierProvisoire provisoire(chemin);
    if (!provisoire.Creer(creation)) LeverEcriture(ANomFichier);
    const int fd = provisoire.Descripteur();
    // Does not return, because LeverEcriture throws; the calls below rely on that and go on
    // without an else.
    auto abandonner = [&] {
        provisoire.Abandonner();
        LeverEcriture(ANomFichier);
    };
    if (droitsDemandes) {
        // Asking for 0755 creates the file with 0644, as creation is limited to read and write
        // bits; fchmod then sets 0755 itself, which the umask does not affect.
        if (::fchmod(fd, static_cast<mode_t>(ADroits & 07777)) != 0) abandonner();
    } else {
        // The mode of the file replaced is kept.
        struct stat etat {};
        // When there is no file to replace, stat fails and the mode from creation remains: 0644
        // less the umask.
        if (::stat(chemin.c_str(), &etat) == 0) ::fchmod(fd, etat.st_mode & 07777);
    }
    size_t ecrit = 0;
    while (ecrit < ATaille) {
        const ssize_t n = ::write(fd, AOctets + ecrit, ATaille - ecrit);
        // A signal before any byte was written is no error, so the same write is tried again. A
        // write may also take part of the data, in which case the loop continues from there. A
        // result of 0 counts as failure, since repeating it could go on forever.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandonner();
        ecrit += static_cast<size_t>(n);
    }
    // The data must be on the disk before the name points at it; otherwise a crash after the
    // rename could leave an incomplete file under the final name. The || keeps that order and
    // skips the rename when fsync fails.
    if (::fsync(fd) != 0 || !provisoire.Remplacer()) abandonner();
    // The rename itself reaches the disk with its folder.
    SynchroniserDossier(chemin);
}

} // namespace plateforme
