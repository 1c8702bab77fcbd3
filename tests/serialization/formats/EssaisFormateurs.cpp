/*
 * Supplies the formatter tests with an in-memory token formatter and with small objects that
 * record which operation ran on them. Writing appends typed pieces to Ecrits, Relire copies them
 * to ALire, and reading consumes ALire from the front, so Relire has to come between writing and
 * reading. The objects derived from TEssaiJournal share one static journal and one static instance
 * count, which carry over from one object to the next.
 */
#include "tests/serialization/formats/EssaisFormateurs.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"

KT_DEFINIR_CLASSE(TFormateurJetons, TCustomFormateurTexte)
KT_DEFINIR_OBJET_SERIALISABLE(TEssaiJournal, TObjetSerialisable)
KT_DEFINIR_OBJET_SERIALISABLE(TEssaiTrace, TEssaiJournal, IFSPourTrace)
KT_DEFINIR_OBJET_SERIALISABLE(TEssaiV1, TEssaiJournal, IFSSerialisationGeneriqueV1)
KT_DEFINIR_OBJET_SERIALISABLE(TEssaiSousParametre, TEssaiJournal,
                              IFSSerialisationGeneriqueV1SousParametre)
KT_DEFINIR_CLASSE(TEssaiMuet, TObjetInterfacable, IAvecMetaInfoClasse)
KT_DEFINIR_CLASSE(TEssaiSansInterface, TObject)

namespace essais {

PObjet<TFormateurTexte> NouveauFormateurTexte(const String& AEntete) {
    return PObjet<TFormateurTexte>(
        Creer<TFormateurTexte>(TEncoding::UTF8(), nullptr, true, AEntete, u"  "));
}

// Needs a formatter whose stream is a TBytesStream, since the cast relies on that type. The bytes
// are decoded as UTF-8, the encoding that NouveauFormateurTexte passes.
String TexteEcrit(TCustomFormateur& AFormateur) {
    auto* flux = static_cast<TBytesStream*>(AFormateur.GetFlux());
    return TEncoding::UTF8()->GetString(flux->Bytes());
}

} // namespace essais

// --- TFormateurJetons ----------------------------------------------------------------------

TFormateurJetons::TFormateurJetons()
    : TCustomFormateurTexte(TEncoding::UTF8(), nullptr, true, String()) {}

// Replaces whatever was left unread and keeps Ecrits, so a second call starts again at the first
// piece: with three pieces written and one consumed, ALire holds three again.
void TFormateurJetons::Relire() {
    ALire.assign(Ecrits.begin(), Ecrits.end());
}

void TFormateurJetons::EcrireJeton(const String& AJeton) {
    // Raised before the push, so a refused token leaves Ecrits as it was. Element markers ignore
    // the flag.
    if (RefuserJetons) throw Exception(u"refusé");
    Ecrits.push_back(Jeton(AJeton));
}

String TFormateurJetons::LireJeton() {
    return Prendre(TPieceEcrite::pJeton).Texte;
}

void TFormateurJetons::DebutEcritureElement(const String& ANom) {
    Ecrits.push_back(Debut(ANom));
}

void TFormateurJetons::DebutLectureElement(const String& ANom) {
    // The marker is already consumed when its name is compared, so a wrong name raises with ALire
    // one piece shorter.
    if (Prendre(TPieceEcrite::pDebut).Texte != ANom) throw EReadError(u"élément inattendu");
}

void TFormateurJetons::FinEcritureElement() {
    Ecrits.push_back(Fin());
}

void TFormateurJetons::FinLectureElement() {
    Prendre(TPieceEcrite::pFin);
}

TPieceEcrite TFormateurJetons::Prendre(TPieceEcrite::TGenre AGenre) {
    // The empty test must come first, as front() needs an element. On a mismatch nothing is
    // removed: asking for a token when an end marker is next raises and leaves that marker in
    // front.
    if (ALire.empty() || ALire.front().Genre != AGenre) throw EReadError(u"pièce inattendue");
    TPieceEcrite piece = ALire.front();
    ALire.pop_front();
    return piece;
}

// --- serialisable test classes -------------------------------------------------------------

std::vector<String> TEssaiJournal::Journal;
int TEssaiJournal::Vivants = 0;

TEssaiJournal::TEssaiJournal(bool ALibererAZero) : TObjetSerialisable(ALibererAZero) {
    ++Vivants;
}

TEssaiJournal::~TEssaiJournal() {
    --Vivants;
}

// An entry is the operation, a colon and the class name of the format, so a test can check both
// which method ran and which format it was given.
void TEssaiJournal::Noter(const char16_t* AOperation, TypeClasseFormatSerialisation AFormat) {
    Journal.push_back(String(AOperation) + u":" + AFormat->ClassName());
}

// Entier goes before Texte, and Deserialiser reads them in that order; both must change together.
// The entry is logged first, so it remains even if the formatter raises.
void TEssaiJournal::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    Noter(u"Tout", AFormat);
    AFormateur->EcrireInteger(Entier);
    AFormateur->EcrireString(Texte);
}

void TEssaiJournal::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    Noter(u"LireTout", AFormat);
    Entier = AFormateur->LireInteger();
    Texte = AFormateur->LireString();
}

void TEssaiTrace::SerialiserPourTrace(IFormatter* AFormateur,
                                      TypeClasseFormatSerialisation AFormat) {
    Noter(u"Trace", AFormat);
    AFormateur->EcrireString(u"trace:" + Texte);
}

// Entier does not travel in this form: an object read back keeps the value it had, 0 if new.
void TEssaiV1::SerialiserGeneriqueV1(IFormatter* AFormateur,
                                     TypeClasseFormatSerialisation AFormat) {
    Noter(u"V1", AFormat);
    AFormateur->EcrireString(Texte);
}

void TEssaiV1::DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                       TypeClasseFormatSerialisation AFormat) {
    Noter(u"LireV1", AFormat);
    Texte = AFormateur->LireString();
}

// Writes the same content as the V1 form, so only the journal prefix, SP instead of V1, tells the
// two apart.
void TEssaiSousParametre::SerialiserSousParametre(IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation AFormat) {
    Noter(u"SP", AFormat);
    AFormateur->EcrireString(Texte);
}

void TEssaiSousParametre::DeserialiserSousParametre(IFormatter* AFormateur,
                                                    TypeClasseFormatSerialisation AFormat) {
    Noter(u"LireSP", AFormat);
    Texte = AFormateur->LireString();
}

Ref<IMetaInfoClasse> TEssaiMuet::GetMetaInfoClasse() {
    return TSingletonMetaInfo::GetMetaInfoClasse(ClassType());
}
