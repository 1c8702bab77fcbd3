#pragma once
// The XML formatter: a text formatter whose element markers become tags, so that an object
// written through it is an XML document (for traces and debugging). Tokens follow one
// another with nothing between them; the stream starts with the UTF-8 byte-order mark and
// the declaration. Reading parses the whole document with the platform's DOM at the first
// read made at the stream's start, then walks its elements and text nodes in document
// order: an element read takes one element node, a value the text node that follows (an
// empty value has none and reads as the empty text).
//
// Values written one after another without an element between them become one text and
// cannot be read back apart: a format read back from XML puts each value in an element.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/formats/FormateurTexte.h"

#include <cstdint>
#include <vector>

class INoeudXml;

extern const TChaineRessource RS_BalisesXmlDiscordantes; // "Des balises XML ouvrantes et ..."
extern const TChaineRessource RS_XmlMalForme;            // "XML mal formé"
extern const TChaineRessource RS_TypeNoeudInattendu;     // "Type de noeud inattendu"
extern const TChaineRessource RS_NomElementXmlIncorrect_S;
extern const TChaineRessource RS_CaractereInterditXml_S;

// The formatter's own errors: tag balance, a document that does not parse, a node that is
// not the one expected, a name or a character that XML cannot carry.
class EFormateurXml : public Exception {
    KT_EXCEPTION(EFormateurXml, Exception)
};

class TFormateurXml : public TCustomFormateurTexte {
    KT_CLASSE(TFormateurXml, TCustomFormateurTexte)
public:
    // UTF-8, with the header below; a null stream gives a private byte stream.
    TFormateurXml(TStream* AFlux, bool AProprietaireFlux);
    ~TFormateurXml() override;

    // The byte-order mark and the XML declaration.
    static const Char* const Entete;

    // "&", "<" and ">" as entities (quotes as they are); a carriage return as "&#13;", so
    // that the parser's line-end handling does not turn it into a line feed. A character
    // that XML 1.0 cannot carry (controls other than tab, line feed and carriage return, a
    // lone surrogate, U+FFFE, U+FFFF) raises RS_CaractereInterditXml_S.
    void EcrireString(const String& AValeur) override;
    // Escaped as a string: a character of markup would break the document otherwise.
    void EcrireChar(Char AValeur) override;

    // "<name>", the name pushed; RS_NomElementXmlIncorrect_S for a name that is not an XML
    // name.
    void DebutEcritureElement(const String& ANom) override;
    // "</name>" of the name on top; RS_BalisesXmlDiscordantes when none is open.
    void FinEcritureElement() override;
    // The node at the cursor must be an element of exactly that name, else
    // RS_TypeNoeudInattendu (also past the last node).
    void DebutLectureElement(const String& ANom) override;
    // Closing tags are not nodes: nothing to do.
    void FinLectureElement() override {}
    // The text node at the cursor, which moves on; otherwise the empty text and the cursor
    // stays.
    String LireJeton() override;

    // Elements still open on the writing side.
    size_t NombreElementsOuverts() const { return FNomsOuverts.size(); }

private:
    // Parses the stream once, at the first read made while it is at position 0.
    void ChargerSiDebut();

    std::vector<String> FNomsOuverts;
    std::vector<Ref<INoeudXml>> FNoeuds;
    int32_t FCurseur = 0;
    bool FCharge = false;
};
