/*
 * Writes values as XML text tokens and reads them back from a parsed document. Writing is
 * streamed: each element name is checked, its tag goes out at once, and a stack of open names
 * supplies the closing tags. Reading is not streamed: the first read made at stream position 0
 * loads the whole stream into a DOM and flattens its elements and texts into one list in document
 * order. A cursor then moves through that list, so the reader must ask for elements and values in
 * the order they were written.
 */
#include "serialization/formatters/FormateurXml.h"

#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"

#include <cstdint>

KT_CHAINE_RESSOURCE(RS_BalisesXmlDiscordantes,
                    u"Des balises XML ouvrantes et fermantes ne concordent pas.");
KT_CHAINE_RESSOURCE(RS_XmlMalForme, u"XML mal formé");
KT_CHAINE_RESSOURCE(RS_TypeNoeudInattendu, u"Type de noeud inattendu");
KT_CHAINE_RESSOURCE(RS_NomElementXmlIncorrect_S, u"Le nom d'élément XML \"%s\" est incorrect.");
KT_CHAINE_RESSOURCE(RS_CaractereInterditXml_S,
                    u"Le caractère U+%s ne peut pas figurer dans un document XML.");

// The leading U+FEFF is the byte order mark, which UTF-8 encodes as EF BB BF.
const Char* const TFormateurXml::Entete = u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

KT_DEFINIR_CLASSE(EFormateurXml, Exception)
KT_DEFINIR_CLASSE(TFormateurXml, TCustomFormateurTexte)

namespace {

// The DOM refuses larger documents anyway.
constexpr int64_t kTailleMaximale = INT32_MAX;

bool EstSurrogateHaut(Char c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool EstSurrogateBas(Char c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// XML 1.0 NameStartChar and NameChar.
bool EstDebutNom(uint32_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u':' ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}
bool EstCaractereNom(uint32_t c) {
    return EstDebutNom(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool EstNomXml(const String& ANom) {
    if (ANom.empty()) return false;
    for (size_t i = 0; i < ANom.size(); ++i) {
        uint32_t c = ANom[i];
        // A valid pair counts as one character: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. A half without its partner fails the whole name.
        if (EstSurrogateHaut(ANom[i]) && i + 1 < ANom.size() && EstSurrogateBas(ANom[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(ANom[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return false;
        }
        // "a-1" passes and "1a" fails, since a digit may follow but not start a name. A pair at
        // the start has already moved i to 1 and takes the second test, which agrees with the
        // first above U+FFFF.
        if (!(i == 0 ? EstDebutNom(c) : EstCaractereNom(c))) return false;
    }
    return true;
}

// The escaping of the markup characters, plus what keeps the value whole through a parser.
String EchapperValeur(const String& AValeur) {
    for (size_t i = 0; i < AValeur.size(); ++i) {
        const Char c = AValeur[i];
        // XML 1.0 has no form for the other control characters, not even a numeric reference, so
        // they are refused rather than escaped.
        const bool controle = c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        bool seul = false;
        if (EstSurrogateHaut(c)) {
            if (i + 1 < AValeur.size() && EstSurrogateBas(AValeur[i + 1]))
                ++i;
            else
                seul = true;
        } else if (EstSurrogateBas(c)) {
            seul = true;
        }
        if (controle || seul || c == 0xFFFE || c == 0xFFFF)
            throw EFormateurXml(Format(RS_CaractereInterditXml_S, {IntToHex(c, 4)}));
    }
    String texte = FragmentSgml::EchapperTexte(AValeur, false);
    // A parser turns a bare carriage return into a line feed, so it must go out as a reference.
    // This comes after the markup escaping, which would otherwise escape the ampersand of "&#13;"
    // itself.
    if (texte.find(u'\r') == String::npos) return texte;
    String r;
    r.reserve(texte.size() + 8);
    for (const Char c : texte)
        if (c == u'\r')
            r += u"&#13;";
        else
            r.push_back(c);
    return r;
}

} // namespace

TFormateurXml::TFormateurXml(TStream* AFlux, bool AProprietaireFlux)
    : TCustomFormateurTexte(TEncoding::UTF8(), AFlux, AProprietaireFlux, Entete) {}

TFormateurXml::~TFormateurXml() = default;

void TFormateurXml::EcrireString(const String& AValeur) {
    EcrireJeton(EchapperValeur(AValeur));
}

void TFormateurXml::EcrireChar(Char AValeur) {
    // Each half of a surrogate pair passed here alone is refused; such a character has to go
    // through EcrireString.
    EcrireJeton(EchapperValeur(String(1, AValeur)));
}

void TFormateurXml::DebutEcritureElement(const String& ANom) {
    // Checked before anything is written, so a refused name leaves both the output and the stack
    // of open names unchanged.
    if (!EstNomXml(ANom)) throw EFormateurXml(Format(RS_NomElementXmlIncorrect_S, {ANom}));
    EcrireJeton(u"<" + ANom + u">");
    FNomsOuverts.push_back(ANom);
}

void TFormateurXml::FinEcritureElement() {
    if (FNomsOuverts.empty()) throw EFormateurXml(RS_BalisesXmlDiscordantes);
    const String nom = std::move(FNomsOuverts.back());
    FNomsOuverts.pop_back();
    EcrireJeton(u"</" + nom + u">");
}

void TFormateurXml::ChargerSiDebut() {
    if (FCharge || FFlux->Position() != 0) return;
    // Set before the read, so a load that throws is not tried again by a later call.
    FCharge = true;
    TBytes octets;
    uint8_t tampon[65536];
    for (;;) {
        const int64_t lus = FFlux->Read(tampon, sizeof tampon);
        if (lus <= 0) break;
        // Tested before the block is added, in 64 bits, so the buffer cannot grow past the limit
        // and the sum cannot overflow.
        if (static_cast<int64_t>(octets.size()) + lus > kTailleMaximale)
            throw EFormateurXml(RS_XmlMalForme);
        octets.insert(octets.end(), tampon, tampon + lus);
    }
    const Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    // The writer puts nothing between tags, so a text of blanks is a value of blanks.
    document->SetConserverBlancs(true);
    try {
        document->ChargerOctets(octets);
    } catch (const EErreurXml&) {
        throw EFormateurXml(RS_XmlMalForme);
    }
    // What "//*|//text()" selects, in document order, walked here: the XPath union would
    // compare every element with every text node.
    Ref<INoeudXml> noeud = document->PremierFils();
    // For <a><b>1</b><c></c></a> the list becomes a, b, "1", c: a parent precedes its children,
    // and closing tags leave no entry.
    while (noeud) {
        const TypeNoeudXml genre = noeud->TypeNoeud();
        if (genre == TypeNoeudXml::Element || genre == TypeNoeudXml::Texte ||
            genre == TypeNoeudXml::SectionCData)
            FNoeuds.push_back(noeud);
        if (genre == TypeNoeudXml::Element)
            if (Ref<INoeudXml> fils = noeud->PremierFils()) {
                noeud = std::move(fils);
                continue;
            }
        // The next sibling, or that of the nearest ancestor that has one.
        for (;;) {
            if (Ref<INoeudXml> suivant = noeud->Suivant()) {
                noeud = std::move(suivant);
                break;
            }
            // Climbing ends at the document node or at a missing parent; the null node then stops
            // the outer loop too.
            noeud = noeud->Parent();
            if (!noeud || noeud->TypeNoeud() == TypeNoeudXml::Document) {
                noeud = nullptr;
                break;
            }
        }
    }
    FCurseur = 0;
}

void TFormateurXml::DebutLectureElement(const String& ANom) {
    ChargerSiDebut();
    if (FCurseur < 0 || static_cast<size_t>(FCurseur) >= FNoeuds.size())
        throw EFormateurXml(RS_TypeNoeudInattendu);
    const Ref<INoeudXml>& noeud = FNoeuds[static_cast<size_t>(FCurseur)];
    // The name must match exactly, case included. The cursor advances only after a match, so a
    // refused element remains the current one.
    if (noeud->TypeNoeud() != TypeNoeudXml::Element || noeud->NomNoeud() != ANom)
        throw EFormateurXml(RS_TypeNoeudInattendu);
    ++FCurseur;
}

String TFormateurXml::LireJeton() {
    ChargerSiDebut();
    if (FCurseur < 0 || static_cast<size_t>(FCurseur) >= FNoeuds.size()) return String();
    const Ref<INoeudXml>& noeud = FNoeuds[static_cast<size_t>(FCurseur)];
    // An empty value produces no text node, so the cursor already stands on the next element, or
    // past the end. Returning an empty string without advancing keeps that element for the next
    // DebutLectureElement.
    if (noeud->TypeNoeud() == TypeNoeudXml::Element) return String();
    ++FCurseur;
    return noeud->ValeurNoeud();
}
