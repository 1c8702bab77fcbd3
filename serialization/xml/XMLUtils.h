#pragma once
// The system's one way of touching XML: documents with their declaration, their indented
// text and their UTF-8 files, typed reads with defaults and typed writes of elements, XPath
// selection, and the saver of property trees as XML elements.
//
//   Ref<IDocumentXml> doc = TXMLUtils::NouveauDocumentAvecRacine(u"Options");
//   TXMLUtils::AjouterNoeudInt(doc->RacineDocument(), u"Seuil", 10);
//   TXMLUtils::SauverDocument(doc, u"/chemin/options.xml");
//   int32_t seuil = TXMLUtils::ValeurInt(doc, u"/Options/Seuil", 5);

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/TypesBase.h"
#include "serialization/options/SauvegardeurProprietes.h"

#include <cstdint>

class TStream;

extern const TChaineRessource RS_ValeurIncorrecteBooleenXml_S; // "%s n'est pas une valeur ..."
extern const TChaineRessource RS_BaliseNonFermee;              // "Balise non fermée"
extern const TChaineRessource RS_CommentaireNonFerme;          // "Commentaire non fermé"
extern const TChaineRessource RS_TropDeBalisesFermantes;       // "Trop de balises fermantes"
extern const TChaineRessource RS_TagDeTypeInconnu_S;           // "Tag de type inconnu : %s"

class TXMLUtils {
public:
    TXMLUtils() = delete;

    static Ref<IDocumentXml> NouveauDocument();
    // The declaration (version 1.0, UTF-8) then the root element.
    static Ref<IDocumentXml> NouveauDocumentAvecRacine(const String& ANomRacine);
    // The document's text, indented when asked, always declaring UTF-8.
    static String DocumentEnChaine(const Ref<IDocumentXml>& ADocument, bool AFormate);
    // The indented text as UTF-8 with a byte-order mark, replacing the file atomically; the
    // file gets ADroits when given (plateforme::EcrireFichierAtomique).
    static void SauverDocument(const Ref<IDocumentXml>& ADocument, const String& ANomFichier,
                               uint32_t ADroits = plateforme::kDroitsFichierConserves);
    // The UTF-8 bytes at the stream's position, without byte-order mark.
    static void SauverDocument(const Ref<IDocumentXml>& ADocument, TStream* AFlux, bool AFormate);
    // One TAB per level, CR LF between tags, text-only elements on one line. Raises
    // Exception "Balise non fermée", "Commentaire non fermé", "Trop de balises fermantes".
    static String FormaterXML(const String& AXml);

    // Reads: the XPath is evaluated from the node, an empty XPath being the node itself.
    // They never raise for a missing node, attribute or unconvertible text.
    static String ValeurTexte(const Ref<INoeudXml>& ANoeud, const String& AXPath,
                              const String& ADefaut = String());
    static String ValeurAttribut(const Ref<INoeudXml>& ANoeud, const String& ANomAttribut);
    static bool ValeurBool(const Ref<INoeudXml>& ANoeud, const String& AXPath, bool ADefaut);
    static bool ValeurAttributBool(const Ref<INoeudXml>& ANoeud, const String& ANomAttribut,
                                   bool ADefaut);
    static int32_t ValeurInt(const Ref<INoeudXml>& ANoeud, const String& AXPath, int32_t ADefaut);
    static int32_t ValeurTexteInt(const Ref<INoeudXml>& ANoeud, int32_t ADefaut);
    static int32_t ValeurAttributInt(const Ref<INoeudXml>& ANoeud, const String& ANomAttribut,
                                     int32_t ADefaut);
    static uint32_t ValeurCardinal(const Ref<INoeudXml>& ANoeud, const String& AXPath,
                                   uint32_t ADefaut);
    static uint32_t ValeurTexteCardinal(const Ref<INoeudXml>& ANoeud, uint32_t ADefaut);
    static int64_t ValeurInt64(const Ref<INoeudXml>& ANoeud, const String& AXPath, int64_t ADefaut);

    // Writes. An empty value removes the attribute, or the first text child.
    static void AffecterAttribut(const Ref<INoeudXml>& ANoeud, const String& ANomAttribut,
                                 const String& AValeur);
    static void AffecterAttributNS(const Ref<INoeudXml>& ANoeud, const String& AUri,
                                   const String& ANomAttribut, const String& AValeur);
    static void AffecterTexte(const Ref<INoeudXml>& ANoeud, const String& AValeur);
    // The xsd:dateTime text, with the local offset (or "Z") when local.
    static void AffecterDateTime(const Ref<INoeudXml>& ANoeud, TDateTime ADate, bool ALocal);
    static Ref<INoeudXml> AjouterNoeudFils(const Ref<INoeudXml>& AParent,
                                           const Ref<INoeudXml>& ANoeud);
    static Ref<IElementXml> AjouterNoeudFils(const Ref<INoeudXml>& AParent,
                                             const String& ANomElement);
    static Ref<IElementXml> AjouterNoeudFilsNS(const Ref<INoeudXml>& AParent, const String& AUri,
                                               const String& ANomQualifie);
    static Ref<IElementXml> AjouterNoeudTexte(const Ref<INoeudXml>& AParent,
                                              const String& ANomElement, const String& AValeur);
    static Ref<IElementXml> AjouterNoeudDatetime(const Ref<INoeudXml>& AParent,
                                                 const String& ANomElement, TDateTime ADate,
                                                 bool ALocal);
    static Ref<IElementXml> AjouterNoeudCard(const Ref<INoeudXml>& AParent,
                                             const String& ANomElement, uint32_t AValeur);
    static Ref<IElementXml> AjouterNoeudInt(const Ref<INoeudXml>& AParent,
                                            const String& ANomElement, int32_t AValeur);
    static Ref<IElementXml> AjouterNoeudInt64(const Ref<INoeudXml>& AParent,
                                              const String& ANomElement, int64_t AValeur);
    static Ref<IElementXml> AjouterNoeudBool(const Ref<INoeudXml>& AParent,
                                             const String& ANomElement, bool AValeur);
    static void SupprimerNoeud(const Ref<INoeudXml>& ANoeud);
};

namespace XMLUtils {

// The node must not be null.
Ref<INoeudXml> SelectionnerNoeud(const Ref<INoeudXml>& ANoeud, const String& AXPath);
Ref<IListeNoeudsXml> SelectionnerNoeuds(const Ref<INoeudXml>& ANoeud, const String& AXPath);
bool NoeudExiste(const Ref<INoeudXml>& ANoeud, const String& AXPath);
// "true"/"1" and "false"/"0", exactly; EConvertError otherwise.
bool ConvertirBooleenXsd(const String& ATexte);
// An xsd:dateTime text ("2026-12-30T04:05:06.789+01:00", fraction and zone optional) as a
// local date-time: a text with an offset or "Z" is brought to the machine's local time, one
// without is taken as local. False, ADate unchanged, for anything else (a real moment of
// the years 1 to 9999 only).
bool LireDateTimeXsd(const String& ATexte, TDateTime& ADate);
// Makes the declaration name UTF-8, adding a declaration when there is none.
void ForcerEncodageUTF8(String& AXml);

} // namespace XMLUtils

class TExtensionsMsxml {
public:
    TExtensionsMsxml() = delete;
    // Declarations xmlns:p="uri" separated by single blanks.
    static void SetSelectionNamespaces(const Ref<IDocumentXml>& ADocument, const String& AValeur);
};

class EExceptionSauvegardeurXML : public EExceptionSauvegardeur {
    KT_EXCEPTION(EExceptionSauvegardeurXML, EExceptionSauvegardeur)
};

// Writes a property tree as child elements of a node, one per value, named after its kind,
// with "nom" and "val" attributes, and reads it back.
class TSauvegardeurXML : public TSauvegardeur {
    KT_CLASSE(TSauvegardeurXML, TSauvegardeur)
public:
    explicit TSauvegardeurXML(const Ref<INoeudXml>& ANode);

    // Empties the tree, then fills it from the child elements; the number of values read
    // at this level. EExceptionSauvegardeurXML on an unknown element name; a conversion
    // error on a bad value (the tree keeps what was read before).
    int32_t Lire(TProprietes* AProps) override;
    void Ecrire(TProprietes* AProps) override;
    void Rewind() override {}

    static void EcrireXML(TProprietes* AProps, const Ref<INoeudXml>& ANode);
    static void LireXML(TProprietes* AProps, const Ref<INoeudXml>& ANode);

private:
    Ref<INoeudXml> FNode;
};
