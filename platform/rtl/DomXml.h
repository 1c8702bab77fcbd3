#pragma once
// The platform's XML DOM: documents, elements, attributes, text, comments, processing
// instructions, and XPath 1.0 selection with namespace prefixes. Nodes are counted
// interface references; one node of a document is always the same object, so references
// compare by identity. Every node keeps its document alive.
//
//   Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
//   doc->ChargerXml(u"<a><b x=\"1\">t</b></a>");
//   Ref<INoeudXml> b = doc->SelectionnerNoeud(u"/a/b");
//   Ref<IElementXml> e = Interroger<IElementXml>(b);
//   e->AffecterAttribut(u"x", u"2");
//
// Parsing never loads a DTD or an external entity and never touches the network; a
// document that declares entities is refused. The text of a node (`Xml`) is written by our
// own serialiser, without any indentation.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

class EErreurXml : public Exception {
    KT_EXCEPTION(EErreurXml, Exception)
};

// A text that is not a well-formed document, or one that the parser refuses.
class EDocumentXmlIncorrect : public EErreurXml {
    KT_EXCEPTION(EDocumentXmlIncorrect, EErreurXml)
public:
    int32_t Ligne = 0;   // 1-based; 0 when unknown
    int32_t Colonne = 0; // 1-based; 0 when unknown
};

// An XPath that does not compile or that does not select nodes.
class EXPathIncorrect : public EErreurXml {
    KT_EXCEPTION(EXPathIncorrect, EErreurXml)
};

// A file that cannot be read or written.
class EFichierXml : public EErreurXml {
    KT_EXCEPTION(EFichierXml, EErreurXml)
public:
    uint32_t ErrorCode = 0; // the Windows-numbered code
};

namespace plateforme {
extern const TChaineRessource RS_XmlIncorrect_DDS;        // "Document XML incorrect (ligne %d, ..."
extern const TChaineRessource RS_XmlEntitesInterdites_S;  // a DOCTYPE that declares an entity
extern const TChaineRessource RS_XmlVide;                 // no document element
extern const TChaineRessource RS_XPathIncorrect_S;        // "Expression XPath incorrecte : %s"
extern const TChaineRessource RS_XmlOperationInterdite_S; // an operation the node refuses
extern const TChaineRessource RS_XmlLectureFichier_SS;    // "Impossible de lire le fichier %s : %s"
extern const TChaineRessource RS_XmlEcritureFichier_SS; // "Impossible d'écrire le fichier %s : %s"
} // namespace plateforme

// The W3C DOM node type numbers.
enum class TypeNoeudXml : uint8_t {
    Element = 1,
    Attribut = 2,
    Texte = 3,
    SectionCData = 4,
    ReferenceEntite = 5,
    Entite = 6,
    InstructionTraitement = 7,
    Commentaire = 8,
    Document = 9,
    TypeDocument = 10,
    FragmentDocument = 11,
    Notation = 12,
};

class INoeudXml;
class IElementXml;
class IDocumentXml;

class IListeNoeudsXml : public virtual IInterface {
    KT_INTERFACE(IListeNoeudsXml, "{76F5EAC9-F616-4FCF-BECD-7837FFD7108B}")
public:
    virtual int32_t Nombre() = 0;
    // Null when out of range.
    virtual Ref<INoeudXml> Noeud(int32_t AIndice) = 0;
};

// The attributes of an element, or the pseudo-attributes of the XML declaration
// (version, encoding, standalone), by qualified name.
class IAttributsXml : public virtual IInterface {
    KT_INTERFACE(IAttributsXml, "{DBF91170-D676-41B1-8B33-6DDC65174298}")
public:
    virtual int32_t Nombre() = 0;
    virtual Ref<INoeudXml> Noeud(int32_t AIndice) = 0;
    // Null when there is none of that name.
    virtual Ref<INoeudXml> NoeudNomme(const String& ANom) = 0;
    // Puts an attribute node made by the same document, replacing one of the same name;
    // gives the replaced one (null when none).
    virtual Ref<INoeudXml> AffecterNoeudNomme(const Ref<INoeudXml>& AAttribut) = 0;
    // Removes the named attribute; gives it (null when none).
    virtual Ref<INoeudXml> SupprimerNoeudNomme(const String& ANom) = 0;
};

class INoeudXml : public virtual IInterface {
    KT_INTERFACE(INoeudXml, "{45EFECBC-DA92-43B6-91BD-252432085CE0}")
public:
    virtual TypeNoeudXml TypeNoeud() = 0;
    // The qualified name ("#text", "#comment", "#cdata-section", "#document" for those).
    virtual String NomNoeud() = 0;
    // The name without its prefix.
    virtual String NomLocal() = 0;
    virtual String Prefixe() = 0;
    virtual String UriEspaceNoms() = 0;

    // The value of an attribute, a text, a CDATA section, a comment, the data of a
    // processing instruction; empty for elements and documents.
    virtual String ValeurNoeud() = 0;
    // Refused (EErreurXml) on elements and documents.
    virtual void AffecterValeurNoeud(const String& AValeur) = 0;
    // The concatenated text of the node and its descendants.
    virtual String Texte() = 0;
    // Replaces the children by one text (or the value, for a node that has one).
    virtual void AffecterTexteNoeud(const String& AValeur) = 0;

    virtual Ref<INoeudXml> Parent() = 0;
    virtual Ref<INoeudXml> PremierFils() = 0;
    virtual Ref<INoeudXml> DernierFils() = 0;
    virtual Ref<INoeudXml> Suivant() = 0;
    virtual Ref<INoeudXml> Precedent() = 0;
    virtual bool AFils() = 0;
    // A snapshot of the children in order.
    virtual Ref<IListeNoeudsXml> Fils() = 0;
    // Null for a node that has no attribute map (everything but elements and the XML
    // declaration).
    virtual Ref<IAttributsXml> Attributs() = 0;
    // Null for a document.
    virtual Ref<IDocumentXml> DocumentProprietaire() = 0;

    // Tree changes; the node must come from the same document. Appending a node that
    // is elsewhere in the tree moves it. Adjacent texts are never merged.
    virtual Ref<INoeudXml> AjouterFils(const Ref<INoeudXml>& ANoeud) = 0;
    // Before AReference; at the end when AReference is null.
    virtual Ref<INoeudXml> InsererAvant(const Ref<INoeudXml>& ANoeud,
                                        const Ref<INoeudXml>& AReference) = 0;
    virtual Ref<INoeudXml> SupprimerFils(const Ref<INoeudXml>& ANoeud) = 0;
    virtual Ref<INoeudXml> RemplacerFils(const Ref<INoeudXml>& ANouveau,
                                         const Ref<INoeudXml>& AAncien) = 0;
    // A copy not yet in the tree, with its descendants when deep.
    virtual Ref<INoeudXml> Cloner(bool AProfond) = 0;

    // XPath 1.0 from this node, with the document's selection namespaces; an empty XPath
    // selects the node itself. EXPathIncorrect when the XPath does not compile or does not
    // give a node set.
    virtual Ref<INoeudXml> SelectionnerNoeud(const String& AXPath) = 0;
    virtual Ref<IListeNoeudsXml> SelectionnerNoeuds(const String& AXPath) = 0;

    // The XML text of the node and its descendants, unindented. A document gives each of
    // its top-level nodes followed by CR LF.
    virtual String Xml() = 0;
};

class IElementXml : public virtual INoeudXml {
    KT_INTERFACE(IElementXml, "{13005D49-4497-4823-905F-492F0024AD6C}")
public:
    virtual String NomBalise() = 0;
    // By qualified name; "xmlns" and "xmlns:p" give namespace declarations as well.
    virtual bool ChercherAttribut(const String& ANom, String& AValeur) = 0;
    // Empty when absent.
    virtual String LireAttribut(const String& ANom) = 0;
    virtual void AffecterAttribut(const String& ANom, const String& AValeur) = 0;
    virtual void SupprimerAttribut(const String& ANom) = 0;
    virtual Ref<INoeudXml> NoeudAttribut(const String& ANom) = 0;
    // The descendant elements of that name ("*" for all), in document order.
    virtual Ref<IListeNoeudsXml> ElementsParNom(const String& ANom) = 0;
};

class IDocumentXml : public virtual INoeudXml {
    KT_INTERFACE(IDocumentXml, "{E81AEB03-E6B1-49E6-970A-604F1A71E476}")
public:
    // Null when the document has none.
    virtual Ref<IElementXml> RacineDocument() = 0;
    // Replaces the document element (or appends it when there is none).
    virtual void AffecterRacineDocument(const Ref<IElementXml>& ARacine) = 0;

    virtual Ref<IElementXml> CreerElement(const String& ANom) = 0;
    // The namespace is declared on the element when it is not in scope where it lands.
    virtual Ref<IElementXml> CreerElementNS(const String& AUri, const String& ANomQualifie) = 0;
    virtual Ref<INoeudXml> CreerNoeudTexte(const String& ATexte) = 0;
    virtual Ref<INoeudXml> CreerSectionCData(const String& ATexte) = 0;
    virtual Ref<INoeudXml> CreerCommentaire(const String& ATexte) = 0;
    virtual Ref<INoeudXml> CreerInstructionTraitement(const String& ACible,
                                                      const String& ADonnees) = 0;
    virtual Ref<INoeudXml> CreerAttribut(const String& ANom) = 0;
    virtual Ref<INoeudXml> CreerAttributNS(const String& AUri, const String& ANomQualifie) = 0;

    // Whether the white-space-only texts between elements are kept by the next load
    // (false by default: they are dropped).
    virtual bool ConserverBlancs() = 0;
    virtual void SetConserverBlancs(bool AConserver) = 0;

    // Replace the whole content. A text is read as UTF-16, whatever its declaration says;
    // bytes and files by their byte-order mark or declaration (UTF-8 by default).
    // EDocumentXmlIncorrect on a bad document (the document is then left empty);
    // EFichierXml when the file cannot be read.
    virtual void ChargerXml(const String& ATexte) = 0;
    virtual void ChargerOctets(const TBytes& AOctets) = 0;
    virtual void ChargerFichier(const String& ANomFichier) = 0;

    // The prefixes of XPath selections: declarations xmlns:p="uri" separated by blanks.
    // EXPathIncorrect when the text is not such a list.
    virtual String NamespacesSelection() = 0;
    virtual void SetNamespacesSelection(const String& ADeclarations) = 0;
};

namespace plateforme {

Ref<IDocumentXml> NouveauDocumentXml();

// The rights of the file replaced are kept; a new file gets the process's default.
constexpr uint32_t kDroitsFichierConserves = 0xFFFFFFFF;

// Writes the bytes in place of the file, atomically: into a file beside it, flushed to
// disk, then renamed over it. On failure the old file is intact and EFichierXml raised.
// ADroits other than kDroitsFichierConserves are the new file's exact rights, whatever the
// umask and the old file's: the file beside is created with them, so no other account can
// open it even before it is complete.
void EcrireFichierAtomique(const String& ANomFichier, const uint8_t* AOctets, size_t ATaille,
                           uint32_t ADroits = kDroitsFichierConserves);

} // namespace plateforme
