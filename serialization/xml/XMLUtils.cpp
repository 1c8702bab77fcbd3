/*
 * Builds, reads, changes, lays out and saves XML documents, and stores a TProprietes tree as XML
 * elements. Saving takes the document's text through FormaterXML when layout is wanted, then
 * ForcerEncodageUTF8, then the conversion to UTF-8 bytes, so the declaration agrees with the bytes
 * written. Typed readers rest on ValeurTexte and ValeurAttribut and fall back to a default, while
 * typed writers rest on AffecterTexte. TSauvegardeurXML writes one element per property, named
 * through kNomsTypes by type ordinal, and reads it back through the same table; nested trees
 * recurse with a new saver on the child element.
 */
#include "serialization/xml/XMLUtils.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Hexadecimal.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

KT_DEFINIR_CLASSE(EExceptionSauvegardeurXML, EExceptionSauvegardeur)
KT_DEFINIR_CLASSE(TSauvegardeurXML, TSauvegardeur)

KT_CHAINE_RESSOURCE(RS_ValeurIncorrecteBooleenXml_S,
                    u"%s n'est pas une valeur correcte pour un type xsd:boolean.");
KT_CHAINE_RESSOURCE(RS_BaliseNonFermee, u"Balise non fermée");
KT_CHAINE_RESSOURCE(RS_CommentaireNonFerme, u"Commentaire non fermé");
KT_CHAINE_RESSOURCE(RS_TropDeBalisesFermantes, u"Trop de balises fermantes");
// Filled with the type ordinal when writing and with the element name when reading.
KT_CHAINE_RESSOURCE(RS_TagDeTypeInconnu_S, u"Tag de type inconnu : %s");

namespace {

// The run time's conversion messages.
KT_CHAINE_RESSOURCE(RS_FlottantIncorrect_S,
                    u"'%s' n'est pas une valeur en virgule flottante correcte");
KT_CHAINE_RESSOURCE(RS_BooleenIncorrect_S, u"'%s' n'est pas une valeur booléenne");
KT_CHAINE_RESSOURCE(RS_HexaIncorrect_S, u"'%s' n'est pas une valeur hexadécimale correcte");

const Char* const kDeclarationUtf8 = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const Char* const kCrLf = u"\r\n";

// Element names by kind ordinal.
const Char* const kNomsTypes[] = {u"Integer", u"Cardinal",   u"Int64", u"Double", u"String",
                                  u"Boolean", u"Proprietes", u"Set",   u"Blob",   u"TDateTime"};

// ---- Number texts ----

// A number with "." as decimal separator, spaces around it allowed; the words of infinities
// and NaN too, and a '+' before the '-', as this reading has always taken them.
bool EssayerDouble(const String& ATexte, double& AValeur) {
    return plateforme::LireReel(
        ATexte,
        {.Blancs = plateforme::TBlancsReel::Espaces, .PlusAvantMoins = true, .InfiniEtNan = true},
        AValeur);
}
double VersDouble(const String& ATexte) {
    double v;
    // Unlike the readers with a default, this one raises: the saver uses it for Double and
    // TDateTime values, where a silent replacement would change the data.
    if (!EssayerDouble(ATexte, v)) throw EConvertError(Format(RS_FlottantIncorrect_S, {ATexte}));
    return v;
}

// The general format: the shortest digits that read back to the same value, fixed
// notation for exponents from -5 to 14, otherwise "E" and the exponent.
String TexteDouble(double AValeur) {
    // Special values leave before the digit work below, which expects a scientific text with an
    // 'e'.
    if (std::isnan(AValeur)) return u"NAN";
    if (std::isinf(AValeur)) return AValeur < 0 ? u"-INF" : u"INF";
    // Also catches negative zero, which compares equal to 0 and so loses its sign.
    if (AValeur == 0) return u"0";
    char tampon[64];
    // Without a precision, to_chars gives the shortest digits that read back to the same double.
    // Such a text takes at most 24 characters, so the buffer cannot run out and r.ec needs no
    // test.
    const auto r =
        std::to_chars(tampon, tampon + sizeof tampon, AValeur, std::chars_format::scientific);
    const std::string s(tampon, r.ptr);
    const size_t e = s.find('e');
    const bool negatif = s[0] == '-';
    std::string chiffres;
    // Gathers the digits without sign or point: -1.25e+02 gives "125", with the exponent 2 read
    // separately below.
    for (size_t i = negatif ? 1 : 0; i < e; ++i)
        if (s[i] != '.') chiffres.push_back(s[i]);
    plateforme::TEntierLu lu;
    plateforme::LireEntier(std::string_view(s).substr(e + 1), {.Signe = true}, lu);
    const int exposant = static_cast<int>(lu.Negatif ? -static_cast<int64_t>(lu.Magnitude)
                                                     : static_cast<int64_t>(lu.Magnitude));
    std::string sortie = negatif ? "-" : "";
    // 1.5e20 becomes "1.5E20" and 1e15 becomes "1E15": the point appears when there is more than
    // one digit, and the exponent has no plus sign or padding.
    if (exposant < -5 || exposant >= 15) {
        sortie.push_back(chiffres[0]);
        if (chiffres.size() > 1) sortie += "." + chiffres.substr(1);
        sortie += "E" + std::to_string(exposant);
    } else if (exposant < 0) {
        // 0.00012 has the digits "12" and the exponent -4, so three zeros go between "0." and the
        // digits.
        sortie += "0." + std::string(static_cast<size_t>(-exposant - 1), '0') + chiffres;
    } else {
        // The number of digits before the point. 1200 has the digits "12" and needs 4, so two
        // zeros are added; 125.5 has "1255" and needs 3, so the point goes after "125".
        const size_t entiers = static_cast<size_t>(exposant) + 1;
        if (chiffres.size() <= entiers) {
            sortie += chiffres + std::string(entiers - chiffres.size(), '0');
        } else {
            sortie += chiffres.substr(0, entiers) + "." + chiffres.substr(entiers);
        }
    }
    return plateforme::DeUtf8(sortie);
}

String EnHexa(const uint8_t* AOctets, size_t ATaille) {
    return plateforme::OctetsEnHexa(AOctets, ATaille, true);
}
// Every digit is checked: a damaged value is an error, never a silently shorter one.
std::vector<uint8_t> DeHexa(const String& ATexte, size_t ATailleMax) {
    const auto refuser = [&] { return EConvertError(Format(RS_HexaIncorrect_S, {ATexte})); };
    // The size is tested before the buffer is allocated. Callers rely on the limit: the set reader
    // copies into a fixed array, and the blob reader passes the size on as an int32_t.
    if (ATexte.size() / 2 > ATailleMax) throw refuser();
    std::vector<uint8_t> r(ATexte.size() / 2);
    if (!plateforme::HexaEnOctets(ATexte, r.data(), r.size())) throw refuser();
    return r;
}

// CR LF, a lone CR and a lone LF all become CR LF.
String NormaliserSautsDeLigne(const String& ATexte) {
    return plateforme::UnifierSautsDeLigne(ATexte, kCrLf);
}

String Deux(int v) {
    String r = IntToStr(v);
    return r.size() < 2 ? u"0" + r : r;
}
String Chiffres(int v, size_t n) {
    String r = IntToStr(v);
    // Pads on the left and does not cut: 7 in three digits gives "007", and a longer number keeps
    // its length.
    while (r.size() < n)
        r.insert(r.begin(), u'0');
    return r;
}

String TexteDateTimeXsd(TDateTime ADate, bool ALocal) {
    // The digits written are ADate's own, with no conversion. With ALocal false the text ends in
    // "Z", so ADate must already be in UTC; with ALocal true the local offset is added after the
    // same digits.
    const plateforme::TElementsDateHeure e = plateforme::DecoderDateTime(ADate);
    String r = Chiffres(e.Annee, 4) + u"-" + Deux(e.Mois) + u"-" + Deux(e.Jour) + u"T" +
               Deux(e.Heure) + u":" + Deux(e.Minute) + u":" + Deux(e.Seconde) + u"." +
               Chiffres(e.Milliseconde, 3);
    const int decalage = ALocal ? plateforme::DecalageUtcLocal(ADate) : 0;
    if (decalage == 0) return r + u"Z";
    // The sign is set aside so that the division and the remainder stay positive: -210 minutes
    // gives 210, then "-03:30".
    const int absolu = decalage < 0 ? -decalage : decalage;
    return r + (decalage < 0 ? u"-" : u"+") + Deux(absolu / 60) + u":" + Deux(absolu % 60);
}

// Covers space, tab, CR, LF and the other characters below the space.
bool EstBlancOuControle(Char c) {
    return c <= u' ';
}

// The node's document; a document is its own.
Ref<IDocumentXml> DocumentDe(const Ref<INoeudXml>& ANoeud) {
    if (Ref<IDocumentXml> d = ANoeud->DocumentProprietaire()) return d;
    return Interroger<IDocumentXml>(ANoeud);
}

Ref<IElementXml> CommeElement(const Ref<INoeudXml>& ANoeud) {
    Ref<IElementXml> e = Interroger<IElementXml>(ANoeud);
    // Interroger answers null for a node that is not an element; raising here spares the callers a
    // null test.
    if (!e) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
    return e;
}

bool TexteBooleen(const String& ATexte) {
    // Lenient: "TRUE" and "1" are true, and other texts are false without an error, "-1" included.
    // The saver writes true as "-1", so its values need VersBooleen.
    return plateforme::EgalSansCasseAscii(ATexte, u"true") || ATexte == u"1";
}

// The run time's Boolean reading: a number is true when not 0, else True or False.
bool VersBooleen(const String& ATexte) {
    double v;
    // Numbers are tried first, which is how the saver's "-1" and "0" read back as true and false.
    if (EssayerDouble(ATexte, v)) return v != 0;
    if (plateforme::EgalSansCasseAscii(ATexte, u"true")) return true;
    if (plateforme::EgalSansCasseAscii(ATexte, u"false")) return false;
    throw EConvertError(Format(RS_BooleenIncorrect_S, {ATexte}));
}

} // namespace

// ---- Documents and text ----

Ref<IDocumentXml> TXMLUtils::NouveauDocument() {
    return plateforme::NouveauDocumentXml();
}

Ref<IDocumentXml> TXMLUtils::NouveauDocumentAvecRacine(const String& ANomRacine) {
    Ref<IDocumentXml> document = NouveauDocument();
    // The declaration is added before the root because XML allows nothing ahead of it.
    document->AjouterFils(
        document->CreerInstructionTraitement(u"xml", u"version=\"1.0\" encoding=\"UTF-8\""));
    document->AjouterFils(document->CreerElement(ANomRacine));
    return document;
}

String TXMLUtils::DocumentEnChaine(const Ref<IDocumentXml>& ADocument, bool AFormate) {
    // The declaration is adjusted last, on the final text. The returned String is still UTF-16;
    // the "UTF-8" it announces becomes true when the SauverDocument functions encode it.
    String xml = ADocument->Xml();
    if (AFormate) xml = FormaterXML(xml);
    XMLUtils::ForcerEncodageUTF8(xml);
    return xml;
}

void TXMLUtils::SauverDocument(const Ref<IDocumentXml>& ADocument, const String& ANomFichier,
                               uint32_t ADroits) {
    const std::string texte = plateforme::EnUtf8(DocumentEnChaine(ADocument, true));
    // The file starts with the UTF-8 byte order mark and is laid out in every case. The stream
    // version writes no mark and leaves the layout to its caller.
    std::vector<uint8_t> octets{0xEF, 0xBB, 0xBF};
    octets.insert(octets.end(), texte.begin(), texte.end());
    // Beside, flushed, renamed: a failed save leaves the previous file whole.
    plateforme::EcrireFichierAtomique(ANomFichier, octets.data(), octets.size(), ADroits);
}

void TXMLUtils::SauverDocument(const Ref<IDocumentXml>& ADocument, TStream* AFlux, bool AFormate) {
    const std::string texte = plateforme::EnUtf8(DocumentEnChaine(ADocument, AFormate));
    AFlux->WriteBuffer(texte.data(), static_cast<int64_t>(texte.size()));
}

String TXMLUtils::FormaterXML(const String& AXml) {
    // Works on the text, not on a tree. Each turn copies the text before the next tag, then the
    // tag, on a new line where needed. "<a><b>x</b><c/></a>" gives four lines: "<a>", then
    // "<b>x</b>" and "<c/>" with one tab, then "</a>".
    String resultat;
    // One tab per open element, so its length is the current depth.
    String indentation;
    // True from an opening tag until the next tag. It keeps the closing tag of a leaf on the same
    // line, so that no line break enters the element's text.
    bool justeOuvert = false;
    const size_t n = AXml.size();
    size_t p = 0;
    while (p < n) {
        size_t i = AXml.find(u'<', p);
        // CDATA sections stay inside the text around them, several in a row included.
        while (i != String::npos && AXml.compare(i + 1, 2, u"![") == 0) {
            // Searching for "]]>" steps over any '<' inside the section, which would otherwise be
            // taken for a tag.
            const size_t fin = AXml.find(u"]]>", i + 3);
            if (fin == String::npos) throw Exception(RS_BaliseNonFermee);
            i = AXml.find(u'<', fin + 3);
        }
        // Blanks at both ends of a text are dropped. This removes an earlier indentation, so
        // laid-out XML can go through again without growing, but it also turns " x " into "x".
        size_t debut = p, finTexte = i == String::npos ? n : i;
        while (debut < finTexte && EstBlancOuControle(AXml[debut]))
            ++debut;
        while (finTexte > debut && EstBlancOuControle(AXml[finTexte - 1]))
            --finTexte;
        resultat.append(AXml, debut, finTexte - debut);
        // No tag is left: the trailing text has been copied and the work is done.
        if (i == String::npos) break;

        size_t finBalise;
        if (AXml.compare(i + 1, 2, u"!-") == 0) {
            // A comment may hold a '>', so its end is sought as "->" rather than as the first '>'.
            const size_t f = AXml.find(u"->", i + 3);
            if (f == String::npos) throw Exception(RS_CommentaireNonFerme);
            finBalise = f + 2;
        } else {
            const size_t f = AXml.find(u'>', i + 1);
            if (f == String::npos) throw Exception(RS_BaliseNonFermee);
            finBalise = f + 1;
        }
        p = finBalise;
        // A view into AXml, which stays unchanged during the loop, so no tag is copied before the
        // append.
        const std::u16string_view balise(AXml.data() + i, finBalise - i);

        if (balise.size() > 1 && balise[1] == u'/') {
            // The depth is checked before pop_back, which must not be called on an empty string.
            if (indentation.empty()) throw Exception(RS_TropDeBalisesFermantes);
            // The depth drops before the line is written, so the closing tag lines up with its
            // opening tag.
            indentation.pop_back();
            if (justeOuvert) {
                justeOuvert = false;
            } else {
                resultat += kCrLf;
                resultat += indentation;
            }
        } else if (balise.size() >= 2 &&
                   (balise[balise.size() - 2] == u'?' || balise[balise.size() - 2] == u'-' ||
                    balise[balise.size() - 2] == u'/')) {
            // Tags ending in "?>", "->" or "/>" get a line of their own and leave the depth alone.
            // Nothing precedes the very first tag, so the result does not begin with an empty
            // line.
            if (!resultat.empty()) {
                resultat += kCrLf;
                resultat += indentation;
            }
            // After such a tag the parent is no longer a leaf, so its closing tag goes on a new
            // line.
            justeOuvert = false;
        } else {
            if (!resultat.empty()) {
                resultat += kCrLf;
                resultat += indentation;
            }
            // Added after the tag's own line break, so the deeper level applies from the next tag
            // on.
            indentation.push_back(u'\t');
            justeOuvert = true;
        }
        resultat.append(balise);
    }
    return resultat;
}

// ---- Reading values ----

String TXMLUtils::ValeurTexte(const Ref<INoeudXml>& ANoeud, const String& AXPath,
                              const String& ADefaut) {
    // The text readers below come through here. A null node, an XPath that finds nothing and an
    // element without a text child all give the default.
    if (!ANoeud) return ADefaut;
    // An empty XPath stands for the node itself; ValeurTexteInt and ValeurTexteCardinal depend on
    // it.
    Ref<INoeudXml> choisi = AXPath.empty() ? ANoeud : ANoeud->SelectionnerNoeud(AXPath);
    if (!choisi) return ADefaut;
    // An attribute or a text node returns its value as it is, even when empty. For an element the
    // first text child counts: "<a>x<b/>y</a>" gives "x".
    if (choisi->TypeNoeud() != TypeNoeudXml::Element) return choisi->ValeurNoeud();
    // Only plain text children count, a CDATA section is not read.
    for (Ref<INoeudXml> fils = choisi->PremierFils(); fils; fils = fils->Suivant())
        if (fils->TypeNoeud() == TypeNoeudXml::Texte) return fils->ValeurNoeud();
    return ADefaut;
}

String TXMLUtils::ValeurAttribut(const Ref<INoeudXml>& ANoeud, const String& ANomAttribut) {
    if (!ANoeud) return {};
    if (Ref<IElementXml> e = Interroger<IElementXml>(ANoeud)) return e->LireAttribut(ANomAttribut);
    // For nodes that are not elements but carry an attribute map, such as the XML declaration.
    // Without a map, or without the name in it, the result is empty.
    if (Ref<IAttributsXml> attributs = ANoeud->Attributs())
        if (Ref<INoeudXml> a = attributs->NoeudNomme(ANomAttribut)) return a->ValeurNoeud();
    return {};
}

bool TXMLUtils::ValeurBool(const Ref<INoeudXml>& ANoeud, const String& AXPath, bool ADefaut) {
    const String texte = ValeurTexte(ANoeud, AXPath, String());
    // The default stands in for an empty text, not for an unknown word: "yes" gives false even
    // when ADefaut is true.
    return texte.empty() ? ADefaut : TexteBooleen(texte);
}

bool TXMLUtils::ValeurAttributBool(const Ref<INoeudXml>& ANoeud, const String& ANomAttribut,
                                   bool ADefaut) {
    const String texte = ValeurAttribut(ANoeud, ANomAttribut);
    return texte.empty() ? ADefaut : TexteBooleen(texte);
}

int32_t TXMLUtils::ValeurInt(const Ref<INoeudXml>& ANoeud, const String& AXPath, int32_t ADefaut) {
    int32_t v;
    // A missing text, an unreadable one and a number beyond 32 bits give the default alike, so the
    // caller cannot tell them apart.
    return TryStrToInt(ValeurTexte(ANoeud, AXPath, String()), v) ? v : ADefaut;
}

int32_t TXMLUtils::ValeurTexteInt(const Ref<INoeudXml>& ANoeud, int32_t ADefaut) {
    return ValeurInt(ANoeud, String(), ADefaut);
}

int32_t TXMLUtils::ValeurAttributInt(const Ref<INoeudXml>& ANoeud, const String& ANomAttribut,
                                     int32_t ADefaut) {
    int32_t v;
    return TryStrToInt(ValeurAttribut(ANoeud, ANomAttribut), v) ? v : ADefaut;
}

uint32_t TXMLUtils::ValeurCardinal(const Ref<INoeudXml>& ANoeud, const String& AXPath,
                                   uint32_t ADefaut) {
    // Read in 64 bits because the upper half of the range does not fit an int32_t. 4294967295 is
    // accepted; -1 and 4294967296 give the default.
    int64_t v;
    if (!TryStrToInt64(ValeurTexte(ANoeud, AXPath, String()), v)) return ADefaut;
    return v >= 0 && v <= 0xFFFFFFFFll ? static_cast<uint32_t>(v) : ADefaut;
}

uint32_t TXMLUtils::ValeurTexteCardinal(const Ref<INoeudXml>& ANoeud, uint32_t ADefaut) {
    return ValeurCardinal(ANoeud, String(), ADefaut);
}

int64_t TXMLUtils::ValeurInt64(const Ref<INoeudXml>& ANoeud, const String& AXPath,
                               int64_t ADefaut) {
    int64_t v;
    return TryStrToInt64(ValeurTexte(ANoeud, AXPath, String()), v) ? v : ADefaut;
}

// ---- Writing values ----

void TXMLUtils::AffecterAttribut(const Ref<INoeudXml>& ANoeud, const String& ANomAttribut,
                                 const String& AValeur) {
    AffecterAttributNS(ANoeud, String(), ANomAttribut, AValeur);
}

void TXMLUtils::AffecterAttributNS(const Ref<INoeudXml>& ANoeud, const String& AUri,
                                   const String& ANomAttribut, const String& AValeur) {
    if (ANoeud->TypeNoeud() != TypeNoeudXml::Element) {
        // A node that is neither an element nor the holder of an attribute map goes on to
        // CommeElement, which raises EIntfCastError.
        if (Ref<IAttributsXml> attributs = ANoeud->Attributs()) {
            // The XML declaration: its pseudo-attributes are a map of attribute nodes.
            if (AValeur.empty()) {
                attributs->SupprimerNoeudNomme(ANomAttribut);
            } else {
                // The attribute node must be created by the document it will live in.
                Ref<IDocumentXml> document = DocumentDe(ANoeud);
                Ref<INoeudXml> attribut = AUri.empty()
                                              ? document->CreerAttribut(ANomAttribut)
                                              : document->CreerAttributNS(AUri, ANomAttribut);
                attribut->AffecterValeurNoeud(AValeur);
                attributs->AffecterNoeudNomme(attribut);
            }
            return;
        }
    }
    // On an element the namespace is not used.
    Ref<IElementXml> element = CommeElement(ANoeud);
    // An empty value removes the attribute, so this function cannot leave one that is present but
    // empty.
    if (AValeur.empty())
        element->SupprimerAttribut(ANomAttribut);
    else
        element->AffecterAttribut(ANomAttribut, AValeur);
}

void TXMLUtils::AffecterTexte(const Ref<INoeudXml>& ANoeud, const String& AValeur) {
    // Elements, documents and fragments hold text in a child node; other kinds carry it as their
    // own value.
    const TypeNoeudXml type = ANoeud->TypeNoeud();
    if (type != TypeNoeudXml::Element && type != TypeNoeudXml::Document &&
        type != TypeNoeudXml::FragmentDocument) {
        // A node without children carries its text as its value.
        ANoeud->AffecterValeurNoeud(AValeur);
        return;
    }
    // Changes the first text child and leaves the other children as they are. An empty value
    // removes that child, and the return follows at once, so the loop does not go on from a
    // removed node.
    for (Ref<INoeudXml> fils = ANoeud->PremierFils(); fils; fils = fils->Suivant()) {
        if (fils->TypeNoeud() != TypeNoeudXml::Texte) continue;
        if (AValeur.empty())
            ANoeud->SupprimerFils(fils);
        else
            fils->AffecterValeurNoeud(AValeur);
        return;
    }
    // Reached when there is no text child. The new one goes after the existing children:
    // "<a><b/></a>" with "x" becomes "<a><b/>x</a>". An empty value adds nothing.
    if (!AValeur.empty()) ANoeud->AjouterFils(DocumentDe(ANoeud)->CreerNoeudTexte(AValeur));
}

void TXMLUtils::AffecterDateTime(const Ref<INoeudXml>& ANoeud, TDateTime ADate, bool ALocal) {
    // Writes a zero date like another; AjouterNoeudDatetime is the one that treats zero as "no
    // date".
    AffecterTexte(ANoeud, TexteDateTimeXsd(ADate, ALocal));
}

Ref<INoeudXml> TXMLUtils::AjouterNoeudFils(const Ref<INoeudXml>& AParent,
                                           const Ref<INoeudXml>& ANoeud) {
    return AParent->AjouterFils(ANoeud);
}

Ref<IElementXml> TXMLUtils::AjouterNoeudFils(const Ref<INoeudXml>& AParent,
                                             const String& ANomElement) {
    // The parent's document creates the element, because a node belongs to the document that made
    // it. The element is returned attached, ready to be filled.
    Ref<IElementXml> element = DocumentDe(AParent)->CreerElement(ANomElement);
    AParent->AjouterFils(element);
    return element;
}

Ref<IElementXml> TXMLUtils::AjouterNoeudFilsNS(const Ref<INoeudXml>& AParent, const String& AUri,
                                               const String& ANomQualifie) {
    Ref<IElementXml> element = DocumentDe(AParent)->CreerElementNS(AUri, ANomQualifie);
    AParent->AjouterFils(element);
    return element;
}

Ref<IElementXml> TXMLUtils::AjouterNoeudTexte(const Ref<INoeudXml>& AParent,
                                              const String& ANomElement, const String& AValeur) {
    Ref<IElementXml> element = AjouterNoeudFils(AParent, ANomElement);
    // An empty value leaves an element without a text child, and ValeurTexte then returns its
    // default for it.
    if (!AValeur.empty()) AffecterTexte(element, AValeur);
    return element;
}

Ref<IElementXml> TXMLUtils::AjouterNoeudDatetime(const Ref<INoeudXml>& AParent,
                                                 const String& ANomElement, TDateTime ADate,
                                                 bool ALocal) {
    Ref<IElementXml> element = AjouterNoeudFils(AParent, ANomElement);
    // A date of 0 means none: the element is there but stays empty.
    if (ADate.Valeur != 0) AffecterDateTime(element, ADate, ALocal);
    return element;
}

Ref<IElementXml> TXMLUtils::AjouterNoeudCard(const Ref<INoeudXml>& AParent,
                                             const String& ANomElement, uint32_t AValeur) {
    return AjouterNoeudTexte(AParent, ANomElement, UIntToStr(AValeur));
}

Ref<IElementXml> TXMLUtils::AjouterNoeudInt(const Ref<INoeudXml>& AParent,
                                            const String& ANomElement, int32_t AValeur) {
    return AjouterNoeudTexte(AParent, ANomElement, IntToStr(AValeur));
}

Ref<IElementXml> TXMLUtils::AjouterNoeudInt64(const Ref<INoeudXml>& AParent,
                                              const String& ANomElement, int64_t AValeur) {
    return AjouterNoeudTexte(AParent, ANomElement, IntToStr(AValeur));
}

Ref<IElementXml> TXMLUtils::AjouterNoeudBool(const Ref<INoeudXml>& AParent,
                                             const String& ANomElement, bool AValeur) {
    // Both words are understood by ValeurBool and by ConvertirBooleenXsd.
    return AjouterNoeudTexte(AParent, ANomElement, AValeur ? u"true" : u"false");
}

void TXMLUtils::SupprimerNoeud(const Ref<INoeudXml>& ANoeud) {
    // A node without a parent is left alone.
    if (Ref<INoeudXml> parent = ANoeud->Parent()) parent->SupprimerFils(ANoeud);
}

// ---- Free operations ----

namespace XMLUtils {

Ref<INoeudXml> SelectionnerNoeud(const Ref<INoeudXml>& ANoeud, const String& AXPath) {
    // ANoeud must not be null here or in the two functions below; the value readers, by contrast,
    // accept a null node.
    return ANoeud->SelectionnerNoeud(AXPath);
}

Ref<IListeNoeudsXml> SelectionnerNoeuds(const Ref<INoeudXml>& ANoeud, const String& AXPath) {
    return ANoeud->SelectionnerNoeuds(AXPath);
}

bool NoeudExiste(const Ref<INoeudXml>& ANoeud, const String& AXPath) {
    return ANoeud->SelectionnerNoeud(AXPath) != nullptr;
}

bool ConvertirBooleenXsd(const String& ATexte) {
    // Strict, unlike ValeurBool: case counts and blanks are not removed, so "True" or " true"
    // raises EConvertError.
    if (ATexte == u"false" || ATexte == u"0") return false;
    if (ATexte == u"true" || ATexte == u"1") return true;
    throw EConvertError(Format(RS_ValeurIncorrecteBooleenXml_S, {ATexte}));
}

namespace {

// AN digits from APos; false when one is not a digit.
bool LireChiffres(const String& ATexte, size_t& APos, size_t AN, int& AValeur) {
    // The length is checked before the first character is read. APos moves after a full success,
    // but AValeur may hold part of a number after a failure and must then be ignored.
    if (APos + AN > ATexte.size()) return false;
    AValeur = 0;
    for (size_t i = 0; i < AN; ++i) {
        const Char c = ATexte[APos + i];
        if (c < u'0' || c > u'9') return false;
        AValeur = AValeur * 10 + (c - u'0');
    }
    APos += AN;
    return true;
}

bool Caractere(const String& ATexte, size_t& APos, Char AAttendu) {
    // Moves on when the character matches and leaves APos alone otherwise, so it serves both for
    // required separators and for testing the optional '.' and 'Z'.
    if (APos >= ATexte.size() || ATexte[APos] != AAttendu) return false;
    ++APos;
    return true;
}

} // namespace

// Reads from left to right and gives up at the first mismatch. ADate is written at the very end,
// so a refused text leaves it untouched. A text with a zone comes out in local time; a text
// without one keeps its digits.
bool LireDateTimeXsd(const String& ATexte, TDateTime& ADate) {
    plateforme::TElementsDateHeure e;
    size_t p = 0;
    if (!LireChiffres(ATexte, p, 4, e.Annee) || !Caractere(ATexte, p, u'-') ||
        !LireChiffres(ATexte, p, 2, e.Mois) || !Caractere(ATexte, p, u'-') ||
        !LireChiffres(ATexte, p, 2, e.Jour) || !Caractere(ATexte, p, u'T') ||
        !LireChiffres(ATexte, p, 2, e.Heure) || !Caractere(ATexte, p, u':') ||
        !LireChiffres(ATexte, p, 2, e.Minute) || !Caractere(ATexte, p, u':') ||
        !LireChiffres(ATexte, p, 2, e.Seconde))
        return false;
    if (Caractere(ATexte, p, u'.')) {
        // Milliseconds from the first three digits; the finer ones are dropped.
        const size_t debut = p;
        // The factor runs 100, 10, 1, then 0, so later digits add nothing: ".5" gives 500 and
        // ".1239" gives 100 + 20 + 3 = 123.
        int facteur = 100;
        while (p < ATexte.size() && ATexte[p] >= u'0' && ATexte[p] <= u'9') {
            e.Milliseconde += (ATexte[p] - u'0') * facteur;
            facteur /= 10;
            ++p;
        }
        // A point must be followed by at least one digit.
        if (p == debut) return false;
    }
    // Kept apart from the offset because "Z" and no zone at all both leave the offset at 0, yet
    // only the first is converted.
    bool avecZone = false;
    int decalage = 0;
    if (Caractere(ATexte, p, u'Z')) {
        avecZone = true;
    } else if (p < ATexte.size() && (ATexte[p] == u'+' || ATexte[p] == u'-')) {
        const int signe = ATexte[p] == u'-' ? -1 : 1;
        ++p;
        int heures = 0, minutes = 0;
        if (!LireChiffres(ATexte, p, 2, heures) || !Caractere(ATexte, p, u':') ||
            !LireChiffres(ATexte, p, 2, minutes) || heures > 14 || minutes > 59)
            return false;
        avecZone = true;
        // Minutes ahead of UTC: "-03:30" gives -210.
        decalage = signe * (heures * 60 + minutes);
    }
    // Leftover characters make the text invalid, and the parts are checked before they are turned
    // into a date.
    if (p != ATexte.size() || !plateforme::ElementsDateHeureValides(e)) return false;
    TDateTime date = plateforme::DateTimeDepuisElements(e.Annee, e.Mois, e.Jour, e.Heure, e.Minute,
                                                        e.Seconde, e.Milliseconde);
    // Removing the offset leads to UTC, then to local time: 12:00 with "+02:00" is 10:00 UTC.
    if (avecZone)
        date = plateforme::UtcVersLocal(plateforme::AjouterMinutes(date, -int64_t(decalage)));
    ADate = date;
    return true;
}

void ForcerEncodageUTF8(String& AXml) {
    // Edits the text in place. Without "<?" at the start a full declaration is put in front;
    // otherwise the encoding is corrected, or added when there is none.
    if (AXml.compare(0, 2, u"<?") != 0) {
        AXml.insert(0, String(kDeclarationUtf8) + kCrLf);
        return;
    }
    const size_t e = AXml.find(u"?>", 2);
    // Not a declaration we can read: left as it is rather than damaged.
    if (e == String::npos) return;
    // This view points into AXml and is no longer valid once the text is changed, so both searches
    // must run before the insertion or replacement on their path.
    const std::u16string_view d(AXml.data(), e);
    // Either quote is accepted, so that a single-quoted encoding is never doubled.
    auto chercherValeur = [&](std::u16string_view ANom, size_t& ADebut, size_t& AFin) {
        // A name that is not followed directly by a quote is passed over and the search goes on.
        // ADebut and AFin mark the value between the quotes; AFin is npos when no closing quote
        // follows.
        for (size_t p = d.find(ANom); p != std::u16string_view::npos; p = d.find(ANom, p + 1)) {
            const size_t q = p + ANom.size();
            if (q < d.size() && (d[q] == u'"' || d[q] == u'\'')) {
                ADebut = q + 1;
                AFin = AXml.find(d[q], ADebut);
                return true;
            }
        }
        return false;
    };
    size_t debut, fin;
    if (chercherValeur(u"encoding=", debut, fin)) {
        if (fin == String::npos) fin = e;
        // Case does not matter: "utf-8" stays as written, while "UTF-16" is replaced.
        if (!plateforme::EgalSansCasseAscii(std::u16string_view(AXml).substr(debut, fin - debut),
                                            u"UTF-8"))
            AXml.replace(debut, fin - debut, u"UTF-8");
        return;
    }
    const String insertion = u" encoding=\"UTF-8\"";
    // XML wants the encoding after the version and before "standalone", hence the place just
    // behind the version's closing quote. Without a usable version it goes right before "?>".
    if (chercherValeur(u"version=", debut, fin) && fin != String::npos && fin < e)
        AXml.insert(fin + 1, insertion);
    else
        AXml.insert(e, insertion);
}

} // namespace XMLUtils

void TExtensionsMsxml::SetSelectionNamespaces(const Ref<IDocumentXml>& ADocument,
                                              const String& AValeur) {
    ADocument->SetNamespacesSelection(AValeur);
}

// ---- The saver ----

TSauvegardeurXML::TSauvegardeurXML(const Ref<INoeudXml>& ANode) : FNode(ANode) {}

void TSauvegardeurXML::Ecrire(TProprietes* AProps) {
    // Adds to FNode without clearing it first, so writing twice to the same node gives the values
    // twice.
    const int32_t nombre = AProps->NbProprietes();
    for (int32_t i = 0; i < nombre; ++i) {
        String nom;
        TProprietes::TypeValeurProp valeur;
        AProps->GetPropNumero(i, nom, valeur);
        const auto type = valeur.TypeProp;
        // Must come before kNomsTypes is indexed: tvTDateTime is the last ordinal the table
        // covers.
        if (type > TProprietes::tvTDateTime)
            throw EExceptionSauvegardeurXML(
                Format(RS_TagDeTypeInconnu_S, {IntToStr(static_cast<int>(type))}));
        Ref<IElementXml> element = TXMLUtils::AjouterNoeudFils(FNode, kNomsTypes[type]);
        // Stays empty for strings, nested trees, sets and blobs, whose content goes inside the
        // element; no "val" attribute is then written.
        String v;
        switch (type) {
        case TProprietes::tvInteger:
            v = IntToStr(valeur.VInteger);
            break;
        case TProprietes::tvCardinal:
            v = UIntToStr(valeur.VCardinal);
            break;
        case TProprietes::tvInt64:
            v = IntToStr(valeur.VInt64);
            break;
        case TProprietes::tvDouble:
            v = TexteDouble(valeur.VDouble);
            break;
        case TProprietes::tvTDateTime:
            // A date is stored as its plain number, not as an xsd text, so no time zone comes into
            // play when it is read back.
            v = TexteDouble(valeur.VTDateTime);
            break;
        case TProprietes::tvBoolean:
            v = valeur.VersBoolean() ? u"-1" : u"0";
            break;
        case TProprietes::tvString:
            TXMLUtils::AffecterTexte(element, valeur.VersString());
            break;
        case TProprietes::tvProprietes:
            // The nested properties become children of this element, written by a new saver whose
            // FNode is the element.
            EcrireXML(valeur.VProprietes, element);
            break;
        case TProprietes::tvSet:
            // The whole set is written at its full size, empty parts included.
            TXMLUtils::AffecterTexte(element, EnHexa(valeur.VSet.Octets(), sizeof(valeur.VSet)));
            break;
        case TProprietes::tvBlob:
            // An empty blob leaves the element without text, which Lire turns back into an empty
            // blob.
            if (valeur.VTaille > 0)
                TXMLUtils::AffecterTexte(
                    element, EnHexa(valeur.VBuffer, static_cast<size_t>(valeur.VTaille)));
            break;
        }
        element->AffecterAttribut(u"nom", nom);
        if (!v.empty()) element->AffecterAttribut(u"val", v);
    }
}

int32_t TSauvegardeurXML::Lire(TProprietes* AProps) {
    // The old content goes first, so after an error AProps holds the values read before it, not
    // what it held earlier. The count returned covers this level and leaves out the values of
    // nested trees.
    AProps->Vider();
    int32_t lus = 0;
    for (Ref<INoeudXml> noeud = FNode->PremierFils(); noeud; noeud = noeud->Suivant()) {
        // Comments and processing instructions between values are not values.
        if (noeud->TypeNoeud() != TypeNoeudXml::Element) continue;
        Ref<IElementXml> element = Interroger<IElementXml>(noeud);
        // The local name ignores a namespace prefix.
        const String nomType = noeud->NomLocal();
        int type = -1;
        for (int k = 0; k <= TProprietes::tvTDateTime; ++k)
            if (nomType == kNomsTypes[k]) type = k;
        // An extra name accepted for doubles; Ecrire itself writes "Double".
        if (nomType == u"Extended") type = TProprietes::tvDouble;
        if (type < 0) throw EExceptionSauvegardeurXML(Format(RS_TagDeTypeInconnu_S, {nomType}));

        const String nom = element->LireAttribut(u"nom");
        const String val = element->LireAttribut(u"val");
        switch (static_cast<TProprietes::TypeTypeProp>(type)) {
        case TProprietes::tvInteger:
            // The type of the argument picks the overload of Ajouter, and with it the type of the
            // property. That is why the cases below cast or wrap their values.
            AProps->Ajouter(nom, StrToInt(val));
            break;
        case TProprietes::tvCardinal:
            // Goes through 64 bits because a cardinal such as 4000000000 is too large for
            // StrToInt.
            AProps->Ajouter(nom, static_cast<uint32_t>(StrToInt64(val)));
            break;
        case TProprietes::tvInt64:
            AProps->Ajouter(nom, StrToInt64(val));
            break;
        case TProprietes::tvDouble:
            AProps->Ajouter(nom, VersDouble(val));
            break;
        case TProprietes::tvTDateTime:
            AProps->Ajouter(nom, TDateTime(VersDouble(val)));
            break;
        case TProprietes::tvBoolean:
            AProps->Ajouter(nom, Boolean(VersBooleen(val)));
            break;
        case TProprietes::tvString:
            // An XML parser hands line ends over as a lone LF; this restores CR LF. A lone CR or
            // LF in the original text therefore comes back as CR LF too.
            AProps->Ajouter(nom, NormaliserSautsDeLigne(TXMLUtils::ValeurTexte(element, String())));
            break;
        case TProprietes::tvProprietes: {
            // Owned here until Ajouter, so a failed nested reading must free it before the
            // exception goes on. Ajouter stays outside the try: a Free after it would release the
            // tree twice.
            TProprietes* fils = Creer<TProprietes>();
            try {
                LireXML(fils, element);
            } catch (...) {
                fils->Free();
                throw;
            }
            // The tree takes the sub-tree over, also when it refuses the name.
            AProps->Ajouter(nom, TProprietes::TypeValeurProp(fils));
            break;
        }
        case TProprietes::tvSet: {
            const String texte = NormaliserSautsDeLigne(TXMLUtils::ValeurTexte(element, String()));
            // Starts at zero, so a shorter text fills the first bytes and leaves the rest of the
            // set empty. A text longer than the set is refused by DeHexa.
            uint8_t octets[sizeof(TProprietes::TypeByteSet)] = {};
            const std::vector<uint8_t> lu = DeHexa(texte, sizeof octets);
            if (!lu.empty()) std::memcpy(octets, lu.data(), lu.size());
            AProps->AjouterSet(nom, octets, static_cast<int32_t>(sizeof octets));
            break;
        }
        case TProprietes::tvBlob: {
            const String texte = NormaliserSautsDeLigne(TXMLUtils::ValeurTexte(element, String()));
            // The limit matches the int32_t size of a blob, so the cast below cannot cut the
            // length.
            const std::vector<uint8_t> lu =
                DeHexa(texte, static_cast<size_t>(std::numeric_limits<int32_t>::max()));
            AProps->SetValeur(nom,
                              lu.empty() ? TProprietes::TValeurProp::CreateBlobVide()
                                         : TProprietes::TValeurProp::CreateBlob(
                                               lu.data(), static_cast<int32_t>(lu.size())),
                              false);
            break;
        }
        }
        ++lus;
    }
    return lus;
}

void TSauvegardeurXML::EcrireXML(TProprietes* AProps, const Ref<INoeudXml>& ANode) {
    // The deleter calls Free, the counterpart of Creer, so the saver is released even when Ecrire
    // raises.
    std::unique_ptr<TSauvegardeurXML, void (*)(TSauvegardeurXML*)> sauvegardeur(
        Creer<TSauvegardeurXML>(ANode), [](TSauvegardeurXML* s) { s->Free(); });
    sauvegardeur->Ecrire(AProps);
}

void TSauvegardeurXML::LireXML(TProprietes* AProps, const Ref<INoeudXml>& ANode) {
    std::unique_ptr<TSauvegardeurXML, void (*)(TSauvegardeurXML*)> sauvegardeur(
        Creer<TSauvegardeurXML>(ANode), [](TSauvegardeurXML* s) { s->Free(); });
    // The count of values is dropped; a failure reaches the caller as an exception.
    sauvegardeur->Lire(AProps);
}
