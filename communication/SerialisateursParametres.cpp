/*
 * Moves parameter values between their in-memory image and a formatter's stream, and does the same
 * for the descriptions of those values. A container gives a value an address and storage; its
 * serialiser creates it, copies values in and out, writes or reads it, and releases what it holds.
 * Records and arrays hand each field or element to that item's own serialiser through
 * sub-containers. Within a class, the overloads taking a container handle a value, while those
 * taking only a formatter and a format handle the description, which has to be complete before
 * containers are made from it. Counts and sizes from a stream are checked before memory is
 * reserved.
 */
#include "communication/SerialisateursParametres.h"

#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "serialization/formatters/BinaryFormatter.h"

#include <cstring>
#include <limits>
#include <typeinfo>

KT_DEFINIR_CLASSE(TConteneurParametreRaw, TConteneurParametre)
KT_DEFINIR_CLASSE(TConteneurParametreString, TConteneurParametre)
KT_DEFINIR_CLASSE(TConteneurParametreInterface, TConteneurParametre)
KT_DEFINIR_CLASSE(TConteneurParametreObjet, TConteneurParametre)
KT_DEFINIR_CLASSE(TConteneurParametreRecord, TConteneurParametre)
KT_DEFINIR_CLASSE(TConteneurParametreTableauDynamique, TConteneurParametre)
KT_DEFINIR_CLASSE(TConteneurParametreTableauOuvert, TConteneurParametre)
KT_DEFINIR_CLASSE(TConteneurParametreTableauTailleFixe, TConteneurParametre)

KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreRaw, TSerialisateurParametre,
                              IFSSerialisationGeneriqueV1)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreFlottant, TSerialisateurParametreRaw)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreTickCountRel, TSerialisateurParametreRaw)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreString, TSerialisateurParametre)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreInterface, TSerialisateurParametre,
                              ISerialisateurParametreInterface)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreObject, TSerialisateurParametre)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreRecord, TSerialisateurParametre,
                              IFSSerialisationGeneriqueV1, ISerialisateurAvecSousParametres)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreTableau, TSerialisateurParametre,
                              IFSSerialisationGeneriqueV1, ISerialisateurAvecSousParametres)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreTableauDynamique,
                              TSerialisateurParametreTableau)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreTableauOuvert, TSerialisateurParametreTableau)
KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametreTableauTailleFixe,
                              TSerialisateurParametreTableau)

using SerialisateurParametre::TracerInt64;
using SerialisateurParametre::TracerInteger;
using SerialisateurParametre::TracerString;

namespace {

// Sizes are computed in 64 bits and compared with this bound before being narrowed, because
// formatter buffer lengths, record offsets and stored sizes are int32_t.
constexpr int64_t kTailleMax = std::numeric_limits<int32_t>::max();

// Common exit for a stream whose content cannot be accepted. It does not return, so the code after
// a failed test may rely on the tested condition.
[[noreturn]] void LeverLecture() {
    throw EReadError(plateforme::RS_ErreurLectureFlux);
}

// Gives a byte pointer to the value so that field offsets and element positions can be added to it
// directly.
uint8_t* Octets(TConteneurParametre* AConteneur) {
    return static_cast<uint8_t*>(AConteneur->GetAdresseValeur());
}

// Rounding to an alignment read from a peer: one below 1 counts as 1.
int64_t ArrondirA(int64_t AValeur, int64_t AAlignement) {
    // With an alignment of 4, a value of 5 gives (5 + 3) / 4 * 4 = 8, and 8 gives 11 / 4 * 4 = 8,
    // so an aligned value does not move. This early return also keeps a zero alignment out of the
    // division.
    if (AAlignement <= 1) return AValeur;
    return (AValeur + AAlignement - 1) / AAlignement * AAlignement;
}

// Wrapping arithmetic: instants from a peer may be anything, and overflow must not be UB.
int64_t Plus(int64_t a, int64_t b) {
    // Unsigned addition wraps modulo 2^64, so the largest int64_t plus 1 comes back as the
    // smallest one.
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
// Same wrapping as Plus; the pair lets ValeurFil and ValeurLocale shift by a clock difference and
// shift back without losing bits.
int64_t Moins(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

// Elements that are raw bytes without padding, written by the binary formatter (whose buffers
// are their bytes, nothing around them): ANombre of them are the same bytes as one block of
// ANombre × their size, which is moved whole. 0 when each must go through its serialiser.
int64_t TailleElementsEnBloc(ISerialisateurParametre* AElements, IFormatter* AFormateur) {
    // A positive answer is the byte size of one element and means its memory image is also its
    // wire image.
    const int32_t taille = AElements->TailleEnBloc();
    // Zero or less means the elements need individual treatment, whatever the formatter is.
    if (taille <= 0) return 0;
    // The exact class first: the cast through the virtual bases costs more than a call.
    const bool binaire = typeid(*AFormateur) == typeid(TBinaryFormatter) ||
                         dynamic_cast<TBinaryFormatter*>(AFormateur) != nullptr;
    // Another formatter may put something around each value, so a single block would not read back
    // as separate elements.
    return binaire ? taille : 0;
}

// Stores the current position in an array's index container. That container is made by a 4-byte
// raw serialiser, so exactly one int32_t may be written there.
void EcrireIndice(TConteneurParametre* AIndice, int64_t AValeur) {
    const int32_t indice = static_cast<int32_t>(AValeur);
    std::memcpy(AIndice->GetAdresseValeur(), &indice, sizeof indice);
}

} // namespace

// --- containers ---------------------------------------------------------------------------------

TConteneurParametreRaw::TConteneurParametreRaw(const String& ANom, int32_t ATaille)
    : TConteneurParametre(ANom, nullptr) {
    // A negative size counts as zero; converted directly to size_t it would become a huge
    // allocation.
    const size_t taille = static_cast<size_t>(ATaille < 0 ? 0 : ATaille);
    // A value of up to KTailleEnLigne bytes, that size included, stays in the buffer inside the
    // container. A larger one gets its own heap block, which the trailing parentheses fill with
    // zeros.
    if (taille > KTailleEnLigne) FGrande.reset(new uint8_t[taille]());
    FAdresseValeur = FGrande ? FGrande.get() : FEnLigne;
}
TConteneurParametreString::TConteneurParametreString(const String& ANom)
    : TConteneurParametre(ANom, nullptr) {
    // The base is built with a null address because the member does not exist yet at that point.
    // The address then refers to this very object, so a bytewise copy of the container would still
    // point at the first one.
    FAdresseValeur = &FValeur;
}
TConteneurParametreInterface::TConteneurParametreInterface(const String& ANom)
    : TConteneurParametre(ANom, nullptr) {
    // The value is the interface pointer itself: the address leads to the slot holding it, which
    // is why the serialiser casts it to IInterface**.
    FAdresseValeur = &FValeur;
}
TConteneurParametreObjet::TConteneurParametreObjet(const String& ANom)
    : TConteneurParametre(ANom, nullptr) {
    // As for interfaces, the address is that of the pointer slot, but the object reference in it
    // is not counted.
    FAdresseValeur = &FValeur;
}
TConteneurParametreRecord::TConteneurParametreRecord(const String& ANom, int32_t ATaille)
    : TConteneurParametre(ANom, nullptr), FValeur(static_cast<size_t>(ATaille < 0 ? 0 : ATaille)) {
    // The record lies inside the vector's buffer. The vector must not be resized afterwards, since
    // FAdresseValeur would keep pointing at the old buffer.
    FAdresseValeur = FValeur.data();
}
TConteneurParametreTableauDynamique::TConteneurParametreTableauDynamique(const String& ANom)
    : TConteneurParametre(ANom, nullptr) {
    // Designates the slot with the pointer to the array block, not the elements; a null pointer in
    // it stands for an empty array.
    FAdresseValeur = &FValeur;
}
TConteneurParametreTableauOuvert::TConteneurParametreTableauOuvert(const String& ANom)
    : TConteneurParametre(ANom, nullptr) {
    // Designates the open array's image, a pointer to the elements and the last index. Elements
    // read from a stream are kept separately in FStockage.
    FAdresseValeur = &FValeur;
}
TConteneurParametreTableauTailleFixe::TConteneurParametreTableauTailleFixe(const String& ANom,
                                                                           int32_t ATaille)
    : TConteneurParametre(ANom, nullptr), FValeur(static_cast<size_t>(ATaille < 0 ? 0 : ATaille)) {
    // Elements lie one after the other in this buffer, so here the address is that of element 0,
    // with no pointer in between.
    FAdresseValeur = FValeur.data();
}

// --- raw
// ------------------------------------------------------------------------------------------

TSerialisateurParametreRaw::TSerialisateurParametreRaw(bool ALibererAZero)
    : TSerialisateurParametre(ALibererAZero) {}

// An alignment of -1 means "same as the size": (8, -1) gives an alignment of 8.
TSerialisateurParametreRaw::TSerialisateurParametreRaw(int32_t ATailleUtile, int32_t AAlignement)
    : TSerialisateurParametre(true) {
    // The size comes from calling code here, hence an argument error; the same test on a size read
    // from a stream raises a read error instead.
    if (ATailleUtile < 0) throw EArgumentException(plateforme::RS_ArgumentNonValide);
    DefinirTaille(ATailleUtile, AAlignement == -1 ? ATailleUtile : AAlignement);
}

// Only place that sets the three sizes, so that FTaille stays derived from FTailleUtile.
// FTailleUtile is the number of bytes on the wire, FTaille the number occupied in memory;
// Deserialiser relies on the second being at least as large as the first.
void TSerialisateurParametreRaw::DefinirTaille(int32_t ATailleUtile, int32_t AAlignement) {
    FTailleUtile = ATailleUtile;
    FTaille = static_cast<int32_t>(plateforme::TailleStockage(static_cast<uint32_t>(ATailleUtile)));
    FAlignement = AAlignement;
}

// Sized with FTaille rather than FTailleUtile, since copying, releasing and the zero fill after a
// read all touch the full storage size.
TConteneurParametre* TSerialisateurParametreRaw::CreerConteneur(const String& ANom) {
    return Creer<TConteneurParametreRaw>(ANom, FTaille);
}

// Copies the whole storage, including bytes beyond the useful size. The release flag has no effect
// because raw bytes own nothing.
void TSerialisateurParametreRaw::CopierValeur(const void* ASource, void* ADestination, bool) {
    if (ASource != ADestination) std::memmove(ADestination, ASource, static_cast<size_t>(FTaille));
}

// Releasing raw bytes amounts to zeroing the storage; the address itself stays the caller's.
void TSerialisateurParametreRaw::LibererValeur(void* AAdresse, bool) {
    std::memset(AAdresse, 0, static_cast<size_t>(FTaille));
}

void TSerialisateurParametreRaw::Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                                            TypeClasseFormatSerialisation, bool) {
    // Only the useful bytes travel; the rest of the storage is filled again by the reader.
    AFormateur->EcrireBuffer(AConteneur->GetAdresseValeur(), FTailleUtile);
}

void TSerialisateurParametreRaw::Deserialiser(TConteneurParametre* AConteneur,
                                              IFormatter* AFormateur, TypeClasseFormatSerialisation,
                                              bool) {
    uint8_t* valeur = Octets(AConteneur);
    AFormateur->LireBuffer(valeur, FTailleUtile);
    // Clears the storage bytes that did not come from the stream. With 3 useful bytes in a 4-byte
    // storage, the byte at offset 3 becomes zero, so no earlier content shows through when the
    // full storage is copied.
    std::memset(valeur + FTailleUtile, 0, static_cast<size_t>(FTaille - FTailleUtile));
}

void TSerialisateurParametreRaw::Serialiser(IFormatter* AFormateur,
                                            TypeClasseFormatSerialisation AFormat) {
    // Description of the type: base part, useful size, alignment. Deserialiser reads in the same
    // order, and FTaille is left out because DefinirTaille derives it.
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireInteger(FTailleUtile);
    AFormateur->EcrireInteger(FAlignement);
}

void TSerialisateurParametreRaw::Deserialiser(IFormatter* AFormateur,
                                              TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    const int32_t tailleUtile = AFormateur->LireInteger();
    const int32_t alignement = AFormateur->LireInteger();
    // Both integers are consumed before this test. A negative size must stop here, as it would
    // become a huge length once cast for the memory calls.
    if (tailleUtile < 0) LeverLecture();
    DefinirTaille(tailleUtile, alignement);
}

void TSerialisateurParametreRaw::SerialiserGeneriqueV1(IFormatter* AFormateur,
                                                       TypeClasseFormatSerialisation) {
    // The generic form carries the useful size alone; the reader works out an alignment for
    // itself.
    AFormateur->EcrireInteger(FTailleUtile);
}

void TSerialisateurParametreRaw::DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                                         TypeClasseFormatSerialisation) {
    const int32_t tailleUtile = AFormateur->LireInteger();
    if (tailleUtile < 0) LeverLecture();
    // The storage size is known only once DefinirTaille has run, so the alignment is given as 0
    // first and then set to that size.
    DefinirTaille(tailleUtile, 0);
    FAlignement = FTaille;
}

void TSerialisateurParametreRaw::SerialiserPourTrace(IFormatter* AFormateur,
                                                     TypeClasseFormatSerialisation AFormat) {
    // Unlike the wire description, the trace also shows the storage size, which helps when
    // comparing record layouts.
    inherited::SerialiserPourTrace(AFormateur, AFormat);
    TracerInteger(AFormateur, u"TailleUtile", FTailleUtile);
    TracerInteger(AFormateur, u"Taille", FTaille);
    TracerInteger(AFormateur, u"Alignement", FAlignement);
}

// --- relative tick count
// --------------------------------------------------------------------------

TSerialisateurParametreTickCountRel::TSerialisateurParametreTickCountRel(bool ALibererAZero)
    : TSerialisateurParametreRaw(ALibererAZero) {
    // An instant is an int64_t, so size and alignment are fixed at 8 from the start; Serialiser
    // and Deserialiser copy 8 bytes whatever the description says.
    DefinirTaille(8, 8);
}

TSerialisateurParametreTickCountRel::TSerialisateurParametreTickCountRel(
    TypeGenreConversionTickCountRel AGenre, int64_t APrecision)
    : TSerialisateurParametreRaw(8, 8), FGenre(AGenre), FPrecision(APrecision) {}

// Makes a local tick count meaningful on another machine, whose counter has a different origin.
// With a value of 1500, a tick count of 1000 and a system time of 50000, gctTickCountAbsolu gives
// 1500 + (50000 - 1000) = 50500 and gctRelatifAMaintenant gives 1500 - 1000 = 500.
int64_t TSerialisateurParametreTickCountRel::ValeurFil(int64_t AValeur, int64_t ATickCount,
                                                       int64_t AHeureSysteme) const {
    switch (FGenre) {
    case gctTickCountAbsolu:
        return Plus(AValeur, Moins(AHeureSysteme, ATickCount));
    case gctRelatifAMaintenant:
        return Moins(AValeur, ATickCount);
    }
    // Reached when FGenre holds neither of the two kinds; the wire value is then 0.
    return 0;
}

// Inverse of ValeurFil, using the reader's clocks. A wire value of 50500 read with a tick count of
// 200 and a system time of 50100 gives 50500 + (200 - 50100) = 600, which is 400 after now on both
// scales.
int64_t TSerialisateurParametreTickCountRel::ValeurLocale(int64_t AFil, int64_t ATickCount,
                                                          int64_t AHeureSysteme) const {
    int64_t v = 0;
    switch (FGenre) {
    case gctTickCountAbsolu:
        v = Plus(AFil, Moins(ATickCount, AHeureSysteme));
        break;
    case gctRelatifAMaintenant:
        v = Plus(AFil, ATickCount);
        break;
    }
    // Rounds to the nearest multiple of the precision. With 10, 1234 becomes d = 1239, less 9, so
    // 1230, while 1236 becomes d = 1241, less 1, so 1240. Zero would divide by zero. With -1 there
    // is nothing to round, and the remainder of the smallest int64_t by -1 overflows.
    if (FPrecision != 0 && FPrecision != -1) {
        const int64_t d = Plus(v, FPrecision / 2);
        v = Moins(d, d % FPrecision);
    }
    return v;
}

void TSerialisateurParametreTickCountRel::Serialiser(TConteneurParametre* AConteneur,
                                                     IFormatter* AFormateur,
                                                     TypeClasseFormatSerialisation, bool) {
    // Copied out bytewise, since the address is untyped and need not be aligned for an int64_t.
    int64_t valeur;
    std::memcpy(&valeur, AConteneur->GetAdresseValeur(), sizeof valeur);
    // The clocks are sampled at the moment of writing. In the relative kind the same stored
    // instant therefore gives a different wire value each time the clock has advanced.
    AFormateur->EcrireInt64(ValeurFil(valeur, static_cast<int64_t>(KtTickCount::TickCount()),
                                      KtTickCount::HeureSysteme()));
}

void TSerialisateurParametreTickCountRel::Deserialiser(TConteneurParametre* AConteneur,
                                                       IFormatter* AFormateur,
                                                       TypeClasseFormatSerialisation, bool) {
    // The wire value is obtained before the clocks are sampled, so time spent reading it does not
    // shorten a relative delay: "now" is the moment after the read.
    const int64_t fil = AFormateur->LireInt64();
    const int64_t valeur = ValeurLocale(fil, static_cast<int64_t>(KtTickCount::TickCount()),
                                        KtTickCount::HeureSysteme());
    std::memcpy(AConteneur->GetAdresseValeur(), &valeur, sizeof valeur);
}

void TSerialisateurParametreTickCountRel::Serialiser(IFormatter* AFormateur,
                                                     TypeClasseFormatSerialisation AFormat) {
    // The raw description comes first, then the kind and the precision, in the order Deserialiser
    // expects.
    inherited::Serialiser(AFormateur, AFormat);
    EcrireValeurTypee(AFormateur, FGenre);
    AFormateur->EcrireInt64(FPrecision);
}

void TSerialisateurParametreTickCountRel::Deserialiser(IFormatter* AFormateur,
                                                       TypeClasseFormatSerialisation AFormat) {
    // The size is the one the stream gave, so it can be tested only after this call and before
    // anything relies on it.
    inherited::Deserialiser(AFormateur, AFormat);
    // The value is an Int64 whatever a peer says: another size would be read past.
    if (FTaille != 8) LeverLecture();
    FGenre = LireValeurTypee<TypeGenreConversionTickCountRel>(AFormateur);
    FPrecision = AFormateur->LireInt64();
}

void TSerialisateurParametreTickCountRel::DeserialiserGeneriqueV1(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    // The generic form holds no kind or precision: FGenre and FPrecision keep the values they had.
    // The size is still tested, as the inherited code takes it from the stream.
    inherited::DeserialiserGeneriqueV1(AFormateur, AFormat);
    if (FTaille != 8) LeverLecture();
}

void TSerialisateurParametreTickCountRel::SerialiserPourTrace(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    // Adds the kind and the precision after the sizes traced by the raw serialiser.
    inherited::SerialiserPourTrace(AFormateur, AFormat);
    AFormateur->DebutEcritureElement(u"Genre");
    EcrireValeurTypee(AFormateur, FGenre);
    AFormateur->FinEcritureElement();
    TracerInt64(AFormateur, u"Precision", FPrecision);
}

// --- string
// ---------------------------------------------------------------------------------------

TConteneurParametre* TSerialisateurParametreString::CreerConteneur(const String& ANom) {
    return Creer<TConteneurParametreString>(ANom);
}

void TSerialisateurParametreString::CopierValeur(const void* ASource, void* ADestination, bool) {
    // The platform call takes the destination first, the reverse of this method's parameters.
    plateforme::AffecterChaine(ADestination, ASource);
}

// The release flag is ignored: a string slot gives up its text whoever the surrounding value
// belongs to.
void TSerialisateurParametreString::LibererValeur(void* AAdresse, bool) {
    plateforme::LibererChaine(AAdresse);
}

void TSerialisateurParametreString::Serialiser(TConteneurParametre* AConteneur,
                                               IFormatter* AFormateur,
                                               TypeClasseFormatSerialisation, bool) {
    // The text is written in full in both modes; unlike an object, a string has no existing
    // instance for an in-out call to fill.
    AFormateur->EcrireString(plateforme::TexteChaine(AConteneur->GetAdresseValeur()));
}

void TSerialisateurParametreString::Deserialiser(TConteneurParametre* AConteneur,
                                                 IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation, bool) {
    // Replaces whatever text the slot held. The string is read completely before the assignment,
    // so a failing read leaves the previous text in place.
    plateforme::AffecterTexteChaine(AConteneur->GetAdresseValeur(), AFormateur->LireString());
}

// --- interface
// ------------------------------------------------------------------------------------

TSerialisateurParametreInterface::TSerialisateurParametreInterface(const TGUID& AGuid)
    : TSerialisateurParametre(true), FGuid(AGuid) {}

// The container holds its own counted reference, which LibererValeur gives back.
TConteneurParametre* TSerialisateurParametreInterface::CreerConteneur(const String& ANom) {
    return Creer<TConteneurParametreInterface>(ANom);
}

// Makes the destination one more holder of the same object; the object is not duplicated. The flag
// is not consulted because reference counting already decides the lifetime.
void TSerialisateurParametreInterface::CopierValeur(const void* ASource, void* ADestination, bool) {
    IInterface* source = *static_cast<IInterface* const*>(ASource);
    IInterface*& destination = *static_cast<IInterface**>(ADestination);
    // Counted before the old one goes, so that a copy onto itself is safe.
    if (source != nullptr) source->_AddRef();
    // The slot receives the new pointer before the old reference is given up: _Release may run a
    // destructor, and code called from there must not find the dying object in the slot.
    IInterface* ancienne = destination;
    destination = source;
    if (ancienne != nullptr) ancienne->_Release();
}

void TSerialisateurParametreInterface::LibererValeur(void* AAdresse, bool) {
    // The slot is emptied before _Release for the same reason as in CopierValeur, and a second
    // call then finds null and does nothing.
    IInterface*& valeur = *static_cast<IInterface**>(AAdresse);
    IInterface* ancienne = valeur;
    valeur = nullptr;
    if (ancienne != nullptr) ancienne->_Release();
}

void TSerialisateurParametreInterface::Serialiser(TConteneurParametre* AConteneur,
                                                  IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation AFormat,
                                                  bool AEntreeSortie) {
    // Borrowed from the container, without an extra reference, for the duration of the write.
    IInterface* valeur = *static_cast<IInterface**>(AConteneur->GetAdresseValeur());
    // Outside in-out mode the object is written as a whole, null included. In in-out mode only its
    // content is written, because the reader already has the object. A null then writes nothing,
    // so both ends must agree on which references are null for the stream to stay in step.
    if (!AEntreeSortie)
        AFormateur->EcrireObjet(valeur, AFormat);
    else if (valeur != nullptr)
        AFormat->Serialiser(valeur, AFormateur);
}

void TSerialisateurParametreInterface::Deserialiser(TConteneurParametre* AConteneur,
                                                    IFormatter* AFormateur,
                                                    TypeClasseFormatSerialisation AFormat,
                                                    bool AEntreeSortie) {
    void* adresse = AConteneur->GetAdresseValeur();
    if (AEntreeSortie) {
        // Mirror of the in-out write: the content goes into the object already held, and a null
        // reference consumes nothing. The slot itself does not change.
        if (IInterface* valeur = *static_cast<IInterface**>(adresse))
            AFormat->Deserialiser(valeur, AFormateur);
        return;
    }
    // The new object is read before the old one is released, so an exception from the read leaves
    // the container's value as it was.
    Ref<IInterface> objet = AFormateur->LireObjet(AFormat);
    // The image is an IInterface of the object, kept only when the object has the interface.
    if (objet && FGuid != TGUID{}) {
        // The pointer obtained here serves only to test for the interface. Its value is not
        // stored, but the reference that came with it has to be given back.
        void* p = nullptr;
        if (!Supports(objet.Get(), FGuid, &p)) {
            // An object without the expected interface is dropped and the parameter becomes null;
            // no error is raised.
            objet = nullptr;
        } else {
            // The reference the interface pointer carries goes back through the object's
            // identity (a delegated interface answers for its container).
            Ref<IInterface> identite = Interroger<IInterface>(objet.Get());
            (identite ? identite : objet)->_Release();
        }
    }
    // Detaching hands the reference over to the slot without counting it again. LibererValeur must
    // run before the store, since it would otherwise release the new object.
    IInterface* nouvelle = objet.Detacher();
    LibererValeur(adresse, false);
    *static_cast<IInterface**>(adresse) = nouvelle;
}

// On top of the inherited rule, both sides must be interface serialisers with the same GUID: two
// different interfaces are not interchangeable even though their slots look alike.
bool TSerialisateurParametreInterface::EstCompatible(ISerialisateurParametre* AAutre) {
    if (!inherited::EstCompatible(AAutre)) return false;
    Ref<ISerialisateurParametreInterface> autre;
    return Supports(AAutre, autre) && autre->GetGuid() == FGuid;
}

void TSerialisateurParametreInterface::Serialiser(IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    // The GUID follows the inherited part; it decides, on the reading side, which objects
    // Deserialiser of a value accepts.
    AFormateur->EcrireGUID(FGuid);
}

void TSerialisateurParametreInterface::Deserialiser(IFormatter* AFormateur,
                                                    TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    FGuid = AFormateur->LireGUID();
}

void TSerialisateurParametreInterface::SerialiserPourTrace(IFormatter* AFormateur,
                                                           TypeClasseFormatSerialisation AFormat) {
    inherited::SerialiserPourTrace(AFormateur, AFormat);
    // Named element, so that the GUID can be told apart from the inherited fields in the trace.
    AFormateur->DebutEcritureElement(u"Guid");
    AFormateur->EcrireGUID(FGuid);
    AFormateur->FinEcritureElement();
}

// --- object
// ---------------------------------------------------------------------------------------

TConteneurParametre* TSerialisateurParametreObject::CreerConteneur(const String& ANom) {
    return Creer<TConteneurParametreObjet>(ANom);
}

// Copies a bare reference, without any count. AAvecLiberation tells whether the destination owns
// the object it is about to lose; with false, that object is simply forgotten.
void TSerialisateurParametreObject::CopierValeur(const void* ASource, void* ADestination,
                                                 bool AAvecLiberation) {
    TObject* source = *static_cast<TObject* const*>(ASource);
    TObject*& destination = *static_cast<TObject**>(ADestination);
    // Without this test, copying a reference onto itself with release would free the object and
    // then store a dangling pointer.
    if (source == destination) return;
    if (AAvecLiberation && destination != nullptr) destination->Free();
    destination = source;
}

// Empties the slot in both cases, and destroys the object only when the caller says the slot owned
// it.
void TSerialisateurParametreObject::LibererValeur(void* AAdresse, bool AAvecLiberation) {
    TObject*& valeur = *static_cast<TObject**>(AAdresse);
    TObject* ancien = valeur;
    valeur = nullptr;
    if (AAvecLiberation && ancien != nullptr) ancien->Free();
}

namespace {
// Finds an object's IInterface through its class's interface table, or returns null if the class
// has no such entry. Callers use the result at once and do not release it.
IInterface* InterfaceObjet(TObject* AObjet) {
    const TEntreeInterface* entree = AObjet->ClassType()->ChercherEntreeInterface(IInterface::IID);
    return entree ? static_cast<IInterface*>(entree->Convertir(AObjet)) : nullptr;
}
} // namespace

void TSerialisateurParametreObject::Serialiser(TConteneurParametre* AConteneur,
                                               IFormatter* AFormateur,
                                               TypeClasseFormatSerialisation AFormat,
                                               bool AEntreeSortie) {
    TObject* valeur = *static_cast<TObject**>(AConteneur->GetAdresseValeur());
    // Same two modes as for interfaces: a whole instance, or only the content for an in-out
    // parameter.
    if (!AEntreeSortie) {
        AFormateur->EcrireInstance(valeur, AFormat);
    } else if (valeur != nullptr) {
        // An object whose class offers no IInterface writes nothing in in-out mode. Deserialiser
        // applies the same test, so it reads nothing for such an object either.
        if (IInterface* interface = InterfaceObjet(valeur))
            AFormat->Serialiser(interface, AFormateur);
    }
}

void TSerialisateurParametreObject::Deserialiser(TConteneurParametre* AConteneur,
                                                 IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation AFormat,
                                                 bool AEntreeSortie) {
    // Taken by reference, since the normal path replaces the pointer in the container while the
    // in-out path keeps it and fills the object.
    TObject*& valeur = *static_cast<TObject**>(AConteneur->GetAdresseValeur());
    if (AEntreeSortie) {
        if (valeur != nullptr)
            if (IInterface* interface = InterfaceObjet(valeur))
                AFormat->Deserialiser(interface, AFormateur);
        // The container keeps its reference; falling through would read a second object from the
        // stream.
        return;
    }
    // The container holds a copy of the reference: the object it replaces is not its own.
    valeur = AFormateur->LireInstance(AFormat);
}

// --- record
// ---------------------------------------------------------------------------------------

void TSerialisateurParametreRecord::DisposerChamps() {
    // Places the fields in order and derives the record's size and alignment. Fields with size and
    // alignment 1, 4 and 2 land at offsets 0, 4 and 8; the end at 10 is rounded to 12. When
    // compact, they land at 0, 1 and 5, and the size is 7. It must run again after the fields or
    // FCompacte change, as the offsets are used by each copy and release.
    int64_t taille = 0;
    int64_t alignement = 1;
    for (TInfoParametreServiceInvocable* champ : FChamps.FInfoParametres) {
        // A field read from a stream may come without a serialiser, and neither its size nor its
        // value could be handled then.
        if (!champ->GetSerialisateur()) LeverLecture();
        const int64_t tailleChamp = champ->Taille();
        // A negative size would move the next field back over this one.
        if (tailleChamp < 0) LeverLecture();
        int64_t offset = taille;
        if (!FCompacte) {
            const int64_t alignementChamp = champ->Alignement();
            // Keeps the sum inside ArrondirA far from the int64_t limit and the later cast of the
            // alignment within int32_t.
            if (alignementChamp > kTailleMax) LeverLecture();
            offset = ArrondirA(taille, alignementChamp);
            // The record takes its strictest field's alignment. A field alignment below 1 leaves
            // the starting value of 1 in place.
            if (alignementChamp > alignement) alignement = alignementChamp;
        }
        taille = offset + tailleChamp;
        // Tested before the offset is stored: since the field size is not negative, the offset is
        // no larger than this total and its cast cannot lose bits.
        if (taille > kTailleMax) LeverLecture();
        champ->SetOffset(static_cast<int32_t>(offset));
    }
    if (FCompacte) alignement = 1;
    // Padding at the end makes the size a multiple of the alignment, so in an array, where element
    // i starts at i times the size, the fields of each record stay aligned. This rounding can pass
    // the limit, hence the second test.
    taille = ArrondirA(taille, alignement);
    if (taille > kTailleMax) LeverLecture();
    FTaille = static_cast<int32_t>(taille);
    FAlignement = static_cast<int32_t>(alignement);
}

TConteneurParametre* TSerialisateurParametreRecord::CreerConteneur(const String& ANom) {
    // Besides the record's bytes, the container gets one sub-container for each field, where that
    // field is placed while it is written or read.
    auto* conteneur = Creer<TConteneurParametreRecord>(ANom, FTaille);
    conteneur->SetNombreSousConteneurs(FChamps.Nombre());
    // Creating a field's container can fail halfway. The ones already attached are then released
    // with the record's container before the exception goes on.
    try {
        for (int32_t i = 0; i < FChamps.Nombre(); ++i)
            conteneur->SetSousConteneurs(i, FChamps.Get(i)->CreerConteneur());
    } catch (...) {
        LibererConteneur(conteneur, false);
        throw;
    }
    return conteneur;
}

void TSerialisateurParametreRecord::LibererConteneur(TConteneurParametre* AConteneur,
                                                     bool AAvecLiberation) {
    if (AConteneur == nullptr) return;
    // The smaller count is used so that neither the container nor the field list is indexed past
    // its end.
    const int32_t nombre = std::min(AConteneur->GetNombreSousConteneurs(), FChamps.Nombre());
    for (int32_t i = 0; i < nombre; ++i)
        if (TConteneurParametre* sous = AConteneur->GetSousConteneurs(i)) {
            // A field's container holds a copy only: never owned.
            FChamps.Get(i)->GetSerialisateur()->LibererConteneur(sous, false);
            // Detached once released, so the inherited call that follows cannot reach a freed
            // sub-container.
            AConteneur->SetSousConteneurs(i, nullptr);
        }
    // Comes last because the sub-containers are reached through the container it disposes of. Here
    // the caller's flag applies, as this value may own its objects.
    inherited::LibererConteneur(AConteneur, AAvecLiberation);
}

// Goes field by field instead of copying the block, because strings, interfaces and dynamic arrays
// need their references counted. Padding between fields is not copied.
void TSerialisateurParametreRecord::CopierValeur(const void* ASource, void* ADestination,
                                                 bool AAvecLiberation) {
    const auto* source = static_cast<const uint8_t*>(ASource);
    auto* destination = static_cast<uint8_t*>(ADestination);
    for (TInfoParametreServiceInvocable* champ : FChamps.FInfoParametres)
        champ->CopierValeur(source + champ->GetOffset(), destination + champ->GetOffset(),
                            AAvecLiberation);
}

// Each field is released at its offset with the caller's flag; the record's memory itself stays
// where it is.
void TSerialisateurParametreRecord::LibererValeur(void* AAdresse, bool AAvecLiberation) {
    auto* valeur = static_cast<uint8_t*>(AAdresse);
    for (TInfoParametreServiceInvocable* champ : FChamps.FInfoParametres)
        champ->LibererValeur(valeur + champ->GetOffset(), AAvecLiberation);
}

void TSerialisateurParametreRecord::Serialiser(TConteneurParametre* AConteneur,
                                               IFormatter* AFormateur,
                                               TypeClasseFormatSerialisation AFormat,
                                               bool AEntreeSortie) {
    // Each field makes a detour through its own container, since a serialiser works on a container
    // and not on an address. The field copy is made without release, so an object left there by an
    // earlier pass is not freed.
    uint8_t* valeur = Octets(AConteneur);
    for (int32_t i = 0; i < FChamps.Nombre(); ++i) {
        TInfoParametreServiceInvocable* champ = FChamps.Get(i);
        TConteneurParametre* sous = AConteneur->GetSousConteneurs(i);
        champ->CopierValeur(valeur + champ->GetOffset(), sous->GetAdresseValeur(), false);
        champ->Serialiser(sous, AFormateur, AFormat, AEntreeSortie);
    }
}

void TSerialisateurParametreRecord::Deserialiser(TConteneurParametre* AConteneur,
                                                 IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation AFormat,
                                                 bool AEntreeSortie) {
    // Reverse path of Serialiser: each field is read into its sub-container, then copied to its
    // offset in the record.
    uint8_t* valeur = Octets(AConteneur);
    for (int32_t i = 0; i < FChamps.Nombre(); ++i) {
        TInfoParametreServiceInvocable* champ = FChamps.Get(i);
        TConteneurParametre* sous = AConteneur->GetSousConteneurs(i);
        // In-out reads into the objects the record holds.
        if (AEntreeSortie)
            champ->CopierValeur(valeur + champ->GetOffset(), sous->GetAdresseValeur(), false);
        champ->Deserialiser(sous, AFormateur, AFormat, AEntreeSortie);
        // The copy gives the record its own reference to counted values; the sub-container keeps
        // the other until it is reused or released.
        champ->CopierValeur(sous->GetAdresseValeur(), valeur + champ->GetOffset(), false);
    }
}

// One managed field is enough to make the whole record managed; an empty record is not.
bool TSerialisateurParametreRecord::EstGere() {
    for (const TInfoParametreServiceInvocable* champ : FChamps.FInfoParametres)
        if (champ->EstGere()) return true;
    return false;
}

// Sum of the smallest wire sizes of the fields. VerifierNombreLu uses it, through
// TailleMinimaleFilDe, to bound the number of records a stream can announce.
int64_t TSerialisateurParametreRecord::TailleMinimaleFil() {
    int64_t taille = 0;
    for (const TInfoParametreServiceInvocable* champ : FChamps.FInfoParametres)
        taille += TailleMinimaleFilDe(champ->GetSerialisateur().Get());
    return taille;
}

void TSerialisateurParametreRecord::Serialiser(IFormatter* AFormateur,
                                               TypeClasseFormatSerialisation AFormat) {
    // Neither size nor offsets are written here: the reader recomputes them from the compact flag
    // and the fields.
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireBoolean(FCompacte);
    FChamps.Serialiser(AFormateur, AFormat);
}

void TSerialisateurParametreRecord::Deserialiser(IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    // The flag and the fields must both be in place before DisposerChamps, which uses them to
    // compute the offsets.
    FCompacte = AFormateur->LireBoolean();
    FChamps.Deserialiser(AFormateur, AFormat);
    DisposerChamps();
}

void TSerialisateurParametreRecord::SerialiserGeneriqueV1(IFormatter* AFormateur,
                                                          TypeClasseFormatSerialisation) {
    // The generic form puts the total size ahead of the fields, and does not carry the compact
    // flag.
    AFormateur->EcrireInteger(FTaille);
    FChamps.Serialiser(AFormateur, TFSSerialisationGeneriqueV1SousParametre::Classe());
}

void TSerialisateurParametreRecord::DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                                            TypeClasseFormatSerialisation) {
    // The announced size is read only to move past it; DisposerChamps computes the one that is
    // used from the fields themselves.
    AFormateur->LireInteger();
    // This record only: nothing read here changes how later records are laid out.
    FCompacte = false;
    FChamps.Deserialiser(AFormateur, TFSSerialisationGeneriqueV1SousParametre::Classe());
    DisposerChamps();
}

void TSerialisateurParametreRecord::SerialiserPourTrace(IFormatter* AFormateur,
                                                        TypeClasseFormatSerialisation AFormat) {
    inherited::SerialiserPourTrace(AFormateur, AFormat);
    // Shows the computed size, then the fields grouped under one named element.
    TracerInteger(AFormateur, u"Taille", FTaille);
    AFormateur->DebutEcritureElement(u"InfoChamps");
    FChamps.SerialiserPourTrace(AFormateur, AFormat);
    AFormateur->FinEcritureElement();
}

// --- arrays, common part
// --------------------------------------------------------------------------

TSerialisateurParametreTableau::TSerialisateurParametreTableau(bool ALibererAZero)
    : TSerialisateurParametre(ALibererAZero) {
    // Sub-parameter 0 describes the element and sub-parameter 1 its index. These positions are
    // used as constants throughout the array classes, so their order must not change.
    FSousParametres.CreerInfoParametres(2);
    TInfoParametreServiceInvocable* elements = FSousParametres.Get(0);
    elements->SetNom(u"Elements");
    elements->SetPlusieursParametres(true);
    TInfoParametreServiceInvocable* indices = FSousParametres.Get(1);
    indices->SetNom(u"Elements.@Indice");
    // Four bytes, matching the int32_t that EcrireIndice stores in this sub-parameter's container.
    indices->SetSerialisateur(Creer<TSerialisateurParametreRaw>(4, 4));
    indices->SetPlusieursParametres(true);
}

void TSerialisateurParametreTableau::SetSerialisateurElements(
    ISerialisateurParametre* ASerialisateur) {
    // Until this is called or a description is read, sub-parameter 0 may have no serialiser, and
    // Elements() then throws.
    FSousParametres.Get(0)->SetSerialisateur(ASerialisateur);
}

Ref<ISerialisateurParametre> TSerialisateurParametreTableau::GetSerialisateurElements() const {
    return FSousParametres.Get(0)->GetSerialisateur();
}

// Returns a borrowed pointer, or throws when the element type has not been set, so its callers
// need no null test of their own.
ISerialisateurParametre* TSerialisateurParametreTableau::Elements() const {
    ISerialisateurParametre* elements = FSousParametres.Get(0)->GetSerialisateur().Get();
    if (elements == nullptr) throw EInvalidOperation(plateforme::RS_ArgumentNonValide);
    return elements;
}

int32_t TSerialisateurParametreTableau::TailleElement() const {
    return Elements()->GetTaille();
}

TConteneurParametre* TSerialisateurParametreTableau::CreerConteneur(const String& ANom) {
    // The concrete array class decides the kind of container; the sub-containers are the same for
    // all of them.
    TConteneurParametre* conteneur = CreerConteneurTableau(ANom);
    // Element and index: made when the elements go one by one, or for a coupling.
    conteneur->DifererSousConteneurs(2, this);
    return conteneur;
}

// Makes one of the two deferred sub-containers: 0 for the element, 1 for the index.
TConteneurParametre* TSerialisateurParametreTableau::CreerSousConteneur(int32_t AIndice) {
    return FSousParametres.Get(AIndice)->CreerConteneur();
}

void TSerialisateurParametreTableau::LibererConteneur(TConteneurParametre* AConteneur,
                                                      bool AAvecLiberation) {
    if (AConteneur == nullptr) return;
    // Asks only for sub-containers that were really made, so that releasing an array moved as one
    // block does not create them just to destroy them.
    for (int32_t i = std::min(AConteneur->GetNombreSousConteneurs(), 2); i-- > 0;)
        if (TConteneurParametre* sous = AConteneur->SousConteneurFait(i)) {
            // The element container holds a copy of the last element handled, so its objects
            // belong to the array and are not freed here.
            FSousParametres.Get(i)->GetSerialisateur()->LibererConteneur(sous, false);
            AConteneur->SetSousConteneurs(i, nullptr);
        }
    // Called through a virtual method because an open array also has storage to empty. The value
    // has to go before the container that holds it.
    LibererValeurConteneur(AConteneur, AAvecLiberation);
    AConteneur->Free();
}

void TSerialisateurParametreTableau::LibererValeurConteneur(TConteneurParametre* AConteneur,
                                                            bool AAvecLiberation) {
    LibererValeur(AConteneur->GetAdresseValeur(), AAvecLiberation);
}

void TSerialisateurParametreTableau::SerialiserElements(TConteneurParametre* AConteneur,
                                                        const uint8_t* AElements, int64_t ANombre,
                                                        IFormatter* AFormateur,
                                                        TypeClasseFormatSerialisation AFormat,
                                                        bool AEntreeSortie) {
    // Two ways of writing the same elements: one block when their bytes are already the wire form,
    // otherwise one by one through the element's container.
    ISerialisateurParametre* elements = Elements();
    const int64_t taille = elements->GetTaille();
    // For example, 1000 elements of 4 bytes become a single write of 4000 bytes. A total above
    // kTailleMax takes the loop instead, as EcrireBuffer receives an int32_t length.
    if (TailleElementsEnBloc(elements, AFormateur) > 0 && ANombre * taille <= kTailleMax) {
        // One write, which grows the stream once: room reserved first would be zero-filled.
        AFormateur->EcrireBuffer(AElements, static_cast<int32_t>(ANombre * taille));
        return;
    }
    // The memory size serves as an estimate here; elements written one by one may take more or
    // less room.
    AFormateur->ReserverPlace(ANombre * taille);
    // Asked for only now, so the block path above does without sub-containers.
    TConteneurParametre* element = AConteneur->GetSousConteneurs(0);
    TConteneurParametre* indice = AConteneur->GetSousConteneurs(1);
    for (int64_t i = 0; i < ANombre; ++i) {
        // Set before the element is handled, so that whatever reads the index container during the
        // call finds the current position.
        EcrireIndice(indice, i);
        // The element is placed in the shared container without releasing what it replaces: the
        // previous object still belongs to the array.
        elements->CopierValeur(AElements + i * taille, element->GetAdresseValeur(), false);
        elements->Serialiser(element, AFormateur, AFormat, AEntreeSortie);
    }
}

void TSerialisateurParametreTableau::DeserialiserElements(TConteneurParametre* AConteneur,
                                                          uint8_t* AElements, int64_t ANombre,
                                                          IFormatter* AFormateur,
                                                          TypeClasseFormatSerialisation AFormat,
                                                          bool AEntreeSortie) {
    // Reads ANombre elements into memory the caller has already sized. Slots must hold valid
    // values, such as zeros, because copying a counted element into one releases what was there.
    ISerialisateurParametre* elements = Elements();
    const int64_t taille = elements->GetTaille();
    if (TailleElementsEnBloc(elements, AFormateur) > 0 && ANombre * taille <= kTailleMax) {
        // Checked against what remains before anything is read.
        TStream* flux = AFormateur->GetFlux();
        // The length must fit in the bytes between the position and the end, which requires a
        // stream whose size can be asked.
        if (flux == nullptr || ANombre * taille > flux->Size() - flux->Position()) LeverLecture();
        AFormateur->LireBuffer(AElements, static_cast<int32_t>(ANombre * taille));
        return;
    }
    // Both containers are reused for each element of the loop, and keep the last one until they
    // are released.
    TConteneurParametre* element = AConteneur->GetSousConteneurs(0);
    TConteneurParametre* indice = AConteneur->GetSousConteneurs(1);
    for (int64_t i = 0; i < ANombre; ++i) {
        EcrireIndice(indice, i);
        // In-out reads into the objects the array holds.
        if (AEntreeSortie)
            elements->CopierValeur(AElements + i * taille, element->GetAdresseValeur(), false);
        elements->Deserialiser(element, AFormateur, AFormat, AEntreeSortie);
        // Copying back gives the array its own reference to a counted element, so reusing the
        // container on the next turn does not take it away.
        elements->CopierValeur(element->GetAdresseValeur(), AElements + i * taille, false);
    }
}

// Rejects counts that the stream could not plausibly hold, and returns the byte size of the
// elements in memory. Callers run it before allocating anything for them.
int64_t TSerialisateurParametreTableau::VerifierNombreLu(int64_t ANombre,
                                                         IFormatter* AFormateur) const {
    if (ANombre < 0) LeverLecture();
    // At least 1, which keeps the division below valid for elements that may take no bytes on the
    // wire.
    const int64_t fil = std::max<int64_t>(1, TailleMinimaleFilDe(Elements()));
    TStream* flux = AFormateur->GetFlux();
    // The bound is four times the whole stream size, divided by the smallest wire size of an
    // element. A stream of 1000 bytes with elements of at least 8 bytes admits 4000 / 8 = 500 of
    // them. Without a stream the limit is 0 and only an empty array passes.
    const int64_t limite = flux ? 4 * std::max<int64_t>(0, flux->Size()) : 0;
    if (ANombre > limite / fil) LeverLecture();
    const int64_t taille = TailleElement();
    // Dividing the largest int64_t by the element size tells whether the product would overflow
    // without computing it.
    if (taille > 0 && ANombre > std::numeric_limits<int64_t>::max() / taille) LeverLecture();
    return ANombre * taille;
}

void TSerialisateurParametreTableau::Serialiser(IFormatter* AFormateur,
                                                TypeClasseFormatSerialisation AFormat) {
    // Only the element is described; the index sub-parameter has the same form in each array and
    // is built by the constructor.
    inherited::Serialiser(AFormateur, AFormat);
    AFormat->Serialiser(static_cast<IFSTout*>(FSousParametres.Get(0)), AFormateur);
}

void TSerialisateurParametreTableau::Deserialiser(IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    // Reads into the existing sub-parameter 0, so the name set by the constructor may be replaced
    // by what the stream gives, while sub-parameter 1 stays untouched.
    AFormat->Deserialiser(static_cast<IFSTout*>(FSousParametres.Get(0)), AFormateur);
}

void TSerialisateurParametreTableau::SerialiserGeneriqueV1(IFormatter* AFormateur,
                                                           TypeClasseFormatSerialisation) {
    // Same content as the native description, but the element goes through the generic V1 format,
    // whatever format the caller passed.
    TFSSerialisationGeneriqueV1SousParametre::Classe()->Serialiser(
        static_cast<IFSTout*>(FSousParametres.Get(0)), AFormateur);
}

void TSerialisateurParametreTableau::DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                                             TypeClasseFormatSerialisation) {
    TFSSerialisationGeneriqueV1SousParametre::Classe()->Deserialiser(
        static_cast<IFSTout*>(FSousParametres.Get(0)), AFormateur);
}

void TSerialisateurParametreTableau::SerialiserPourTrace(IFormatter* AFormateur,
                                                         TypeClasseFormatSerialisation AFormat) {
    // The trace shows the index sub-parameter too, although it does not appear in the wire
    // description.
    inherited::SerialiserPourTrace(AFormateur, AFormat);
    AFormateur->DebutEcritureElement(u"SousParametreElements");
    AFormat->Serialiser(static_cast<IFSPourTrace*>(FSousParametres.Get(0)), AFormateur);
    AFormateur->FinEcritureElement();
    AFormateur->DebutEcritureElement(u"SousParametreIndices");
    AFormat->Serialiser(static_cast<IFSPourTrace*>(FSousParametres.Get(1)), AFormateur);
    AFormateur->FinEcritureElement();
}

// --- dynamic array
// --------------------------------------------------------------------------------

namespace {
// Gives up one reference to an array block. The elements are released and the block destroyed only
// when RelacherBloc reports that no holder is left, so another array sharing the block keeps its
// elements intact.
void RelacherTableau(plateforme::TBlocTableau* ABloc, ISerialisateurParametre* AElements,
                     bool AAvecLiberation) {
    if (ABloc == nullptr || !plateforme::RelacherBloc(ABloc)) return;
    // The element size comes from the serialiser, so it must be the one the block was created for.
    const int64_t taille = AElements->GetTaille();
    // Raw elements hold nothing: their release would only zero bytes freed just after.
    if (typeid(*AElements) != typeid(TSerialisateurParametreRaw))
        for (int64_t i = 0; i < ABloc->Longueur; ++i)
            AElements->LibererValeur(ABloc->Elements() + i * taille, AAvecLiberation);
    // Has to follow the loop: the elements lie inside the block.
    plateforme::DetruireBloc(ABloc);
}
} // namespace

TConteneurParametre*
TSerialisateurParametreTableauDynamique::CreerConteneurTableau(const String& ANom) {
    return Creer<TConteneurParametreTableauDynamique>(ANom);
}

// Shares the block: after the copy both slots point at the same elements, and the block counts one
// more holder.
void TSerialisateurParametreTableauDynamique::CopierValeur(const void* ASource, void* ADestination,
                                                           bool AAvecLiberation) {
    plateforme::TBlocTableau* source = *static_cast<plateforme::TBlocTableau* const*>(ASource);
    plateforme::TBlocTableau*& destination = *static_cast<plateforme::TBlocTableau**>(ADestination);
    // Counted before the old block is given up, so copying a slot onto itself cannot destroy the
    // block in between.
    if (source != nullptr) plateforme::AjouterReferenceBloc(source);
    plateforme::TBlocTableau* ancien = destination;
    destination = source;
    // The flag matters only if this was the last reference; it then tells whether objects held by
    // the elements are freed with them.
    RelacherTableau(ancien, Elements(), AAvecLiberation);
}

void TSerialisateurParametreTableauDynamique::LibererValeur(void* AAdresse, bool AAvecLiberation) {
    plateforme::TBlocTableau*& valeur = *static_cast<plateforme::TBlocTableau**>(AAdresse);
    plateforme::TBlocTableau* ancien = valeur;
    // Emptied first, so the slot no longer leads to the block while its elements are being
    // released.
    valeur = nullptr;
    RelacherTableau(ancien, Elements(), AAvecLiberation);
}

void TSerialisateurParametreTableauDynamique::Serialiser(TConteneurParametre* AConteneur,
                                                         IFormatter* AFormateur,
                                                         TypeClasseFormatSerialisation AFormat,
                                                         bool AEntreeSortie) {
    plateforme::TBlocTableau* bloc =
        *static_cast<plateforme::TBlocTableau**>(AConteneur->GetAdresseValeur());
    // A null pointer is written as length 0, exactly like an array with no elements.
    const int64_t longueur = bloc ? bloc->Longueur : 0;
    // The count travels as an int32_t; a longer array is refused before anything is written.
    if (longueur > kTailleMax) throw EWriteError(plateforme::RS_ErreurEcritureFlux);
    AFormateur->EcrireInteger(static_cast<int32_t>(longueur));
    if (bloc != nullptr)
        SerialiserElements(AConteneur, bloc->Elements(), longueur, AFormateur, AFormat,
                           AEntreeSortie);
}

void TSerialisateurParametreTableauDynamique::Deserialiser(TConteneurParametre* AConteneur,
                                                           IFormatter* AFormateur,
                                                           TypeClasseFormatSerialisation AFormat,
                                                           bool AEntreeSortie) {
    void* adresse = AConteneur->GetAdresseValeur();
    // The old array goes first, so if the read fails the container holds null and not a value from
    // an earlier call.
    LibererValeur(adresse, false);
    const int32_t longueur = AFormateur->LireInteger();
    // Called for its tests alone; the byte size it returns is not needed, as the block is created
    // from the count and the element size.
    VerifierNombreLu(longueur, AFormateur);
    // The slot stays null, which is how an empty array is represented.
    if (longueur == 0) return;
    if (TailleElement() == 1 && TailleElementsEnBloc(Elements(), AFormateur) > 0) {
        // A byte array becomes a vector that its block holds: the generated code takes it
        // whole or reads it where it lies, and nothing is zero-filled before the read.
        TStream* flux = AFormateur->GetFlux();
        // The one-byte elements make the count equal to the byte length. It is compared with what
        // remains before memory is reserved, so a false length costs no allocation.
        if (flux == nullptr || longueur > flux->Size() - flux->Position()) LeverLecture();
        // Filled first and handed to the slot only when complete: if the read throws, the vector
        // frees itself and the slot is still null.
        TBytes octets;
        octets.reserve(static_cast<size_t>(longueur));
        AFormateur->LireBufferVers(octets, longueur);
        *static_cast<plateforme::TBlocTableau**>(adresse) =
            plateforme::AdopterOctets(std::move(octets));
        return;
    }
    // General case: the block is stored in the slot before its elements are read.
    plateforme::TBlocTableau* bloc =
        plateforme::CreerBlocTableau(longueur, static_cast<uint32_t>(TailleElement()));
    *static_cast<plateforme::TBlocTableau**>(adresse) = bloc;
    // The container already holds the block at this point, so after a failure halfway through,
    // releasing the container also releases the block.
    DeserialiserElements(AConteneur, bloc->Elements(), longueur, AFormateur, AFormat,
                         AEntreeSortie);
}

// --- open array
// -----------------------------------------------------------------------------------

TConteneurParametre*
TSerialisateurParametreTableauOuvert::CreerConteneurTableau(const String& ANom) {
    return Creer<TConteneurParametreTableauOuvert>(ANom);
}

void TSerialisateurParametreTableauOuvert::CopierValeur(const void* ASource, void* ADestination,
                                                        bool) {
    // Copies the image only, that is the pointer and the last index. Both images then describe the
    // same elements, which must outlive the copy.
    std::memmove(ADestination, ASource, sizeof(plateforme::TTableauOuvertImage));
}

void TSerialisateurParametreTableauOuvert::LibererValeur(void* AAdresse, bool AAvecLiberation) {
    // The image does not own its elements, so without the flag there is nothing to release. With
    // it, each element is finalised in place but the memory is not freed.
    if (!AAvecLiberation) return;
    plateforme::TTableauOuvertImage valeur;
    std::memcpy(&valeur, AAdresse, sizeof valeur);
    if (valeur.PtrValeurs == nullptr) return;
    ISerialisateurParametre* elements = Elements();
    const int64_t taille = elements->GetTaille();
    // The image stores the last index, hence the inclusive bound: 2 covers three elements and -1
    // covers none.
    for (int64_t i = 0; i <= valeur.TailleMoinsUn; ++i)
        elements->LibererValeur(static_cast<uint8_t*>(valeur.PtrValeurs) + i * taille, true);
}

// Replaces the inherited step because two sets of elements may be involved: those of a caller,
// reached through FValeur, and those read from a stream, kept in FStockage.
void TSerialisateurParametreTableauOuvert::LibererValeurConteneur(TConteneurParametre* AConteneur,
                                                                  bool AAvecLiberation) {
    auto* conteneur = static_cast<TConteneurParametreTableauOuvert*>(AConteneur);
    LibererValeur(&conteneur->FValeur, AAvecLiberation);
    // The elements read from the wire are the container's own: whatever the flag, what they
    // hold by reference goes with it (a value finalised above is already zero).
    if (!conteneur->FStockage.empty()) {
        ISerialisateurParametre* elements = Elements();
        const int64_t taille = elements->GetTaille();
        // With a size of zero the loop would not advance.
        if (taille > 0)
            for (size_t k = 0; k + static_cast<size_t>(taille) <= conteneur->FStockage.size();
                 k += static_cast<size_t>(taille))
                elements->LibererValeur(conteneur->FStockage.data() + k, false);
        // Only once the elements have been released: clearing the bytes alone would lose the
        // references they hold.
        conteneur->FStockage.clear();
    }
    // FValeur may point into the storage just cleared, so the image is reset along with it.
    conteneur->FValeur = {};
}

void TSerialisateurParametreTableauOuvert::Serialiser(TConteneurParametre* AConteneur,
                                                      IFormatter* AFormateur,
                                                      TypeClasseFormatSerialisation AFormat,
                                                      bool AEntreeSortie) {
    plateforme::TTableauOuvertImage valeur;
    std::memcpy(&valeur, AConteneur->GetAdresseValeur(), sizeof valeur);
    // -1 denotes an empty array and is the lowest value allowed. The upper bound is strict so that
    // the count, one more than the last index, still fits in an int32_t.
    if (valeur.TailleMoinsUn < -1 || valeur.TailleMoinsUn >= kTailleMax)
        throw EWriteError(plateforme::RS_ErreurEcritureFlux);
    // The wire carries the last index, unlike a dynamic array, which carries its length: three
    // elements are written as 2, and an empty array as -1.
    AFormateur->EcrireInteger(static_cast<int32_t>(valeur.TailleMoinsUn));
    if (valeur.TailleMoinsUn >= 0)
        SerialiserElements(AConteneur, static_cast<const uint8_t*>(valeur.PtrValeurs),
                           valeur.TailleMoinsUn + 1, AFormateur, AFormat, AEntreeSortie);
}

void TSerialisateurParametreTableauOuvert::Deserialiser(TConteneurParametre* AConteneur,
                                                        IFormatter* AFormateur,
                                                        TypeClasseFormatSerialisation AFormat,
                                                        bool AEntreeSortie) {
    auto* conteneur = static_cast<TConteneurParametreTableauOuvert*>(AConteneur);
    // Widened before adding 1, so the largest int32_t does not overflow. A wire value of -1 gives
    // 0 elements, while -5 gives -4, which VerifierNombreLu refuses.
    const int64_t nombre = static_cast<int64_t>(AFormateur->LireInteger()) + 1;
    // Done before the earlier value is released, so a refused count leaves the container as it
    // was.
    const int64_t octets = VerifierNombreLu(nombre, AFormateur);
    // Elements of an earlier read are released before their storage is replaced.
    LibererValeurConteneur(conteneur, false);
    // Filled with zeros because copying a counted element into its slot releases the previous
    // content, which has to be null.
    conteneur->FStockage.assign(static_cast<size_t>(octets), 0);
    // The pointer is taken after the assignment, which may move the buffer. An empty array gets a
    // null pointer and a last index of -1.
    conteneur->FValeur.PtrValeurs = nombre > 0 ? conteneur->FStockage.data() : nullptr;
    conteneur->FValeur.TailleMoinsUn = nombre - 1;
    if (nombre > 0)
        DeserialiserElements(AConteneur, conteneur->FStockage.data(), nombre, AFormateur, AFormat,
                             AEntreeSortie);
}

// --- fixed-size array
// -----------------------------------------------------------------------------

TSerialisateurParametreTableauTailleFixe::TSerialisateurParametreTableauTailleFixe(
    int32_t ANombreElements)
    : TSerialisateurParametreTableau(true), FNombreElements(ANombreElements) {
    // The count belongs to the type and not to the value, so it is fixed here or by a description
    // read later.
    if (ANombreElements < 0) throw EArgumentException(plateforme::RS_ArgumentNonValide);
}

// The product is made in 64 bits. 70000 elements of 40000 bytes give 2800000000, above kTailleMax,
// and the method then answers 0 instead of a truncated size.
int32_t TSerialisateurParametreTableauTailleFixe::GetTaille() {
    const int64_t taille = static_cast<int64_t>(FNombreElements) * TailleElement();
    return taille > kTailleMax ? 0 : static_cast<int32_t>(taille);
}

int32_t TSerialisateurParametreTableauTailleFixe::GetAlignement() {
    // The array starts with an element, so it needs the same alignment as one.
    return Elements()->GetAlignement();
}

// No count precedes the elements on the wire, so the minimum is just that of one element times
// their number: 10 elements of at least 4 bytes need 40.
int64_t TSerialisateurParametreTableauTailleFixe::TailleMinimaleFil() {
    return static_cast<int64_t>(FNombreElements) * TailleMinimaleFilDe(Elements());
}

// Repeats the multiplication instead of calling GetTaille alone, since the 0 returned on overflow
// looks the same as the size of an empty array.
TConteneurParametre*
TSerialisateurParametreTableauTailleFixe::CreerConteneurTableau(const String& ANom) {
    // Every element is reached inside the container: a size that overflowed is refused.
    if (static_cast<int64_t>(FNombreElements) * TailleElement() > kTailleMax)
        throw ERangeError(plateforme::RS_ErreurEtendue);
    return Creer<TConteneurParametreTableauTailleFixe>(ANom, GetTaille());
}

void TSerialisateurParametreTableauTailleFixe::CopierValeur(const void* ASource, void* ADestination,
                                                            bool AAvecLiberation) {
    // The elements are stored in place, so each is copied by its own serialiser, which keeps
    // reference counts right, and the flag goes down to it.
    ISerialisateurParametre* elements = Elements();
    const int64_t taille = elements->GetTaille();
    for (int64_t i = 0; i < FNombreElements; ++i)
        elements->CopierValeur(static_cast<const uint8_t*>(ASource) + i * taille,
                               static_cast<uint8_t*>(ADestination) + i * taille, AAvecLiberation);
}

void TSerialisateurParametreTableauTailleFixe::LibererValeur(void* AAdresse, bool AAvecLiberation) {
    // Finalises each element where it lies; the buffer remains allocated.
    ISerialisateurParametre* elements = Elements();
    const int64_t taille = elements->GetTaille();
    for (int64_t i = 0; i < FNombreElements; ++i)
        elements->LibererValeur(static_cast<uint8_t*>(AAdresse) + i * taille, AAvecLiberation);
}

void TSerialisateurParametreTableauTailleFixe::Serialiser(TConteneurParametre* AConteneur,
                                                          IFormatter* AFormateur,
                                                          TypeClasseFormatSerialisation AFormat,
                                                          bool AEntreeSortie) {
    // The number of elements is not written with the value: the reader has it from the
    // description, so both ends must use the same one.
    SerialiserElements(AConteneur, Octets(AConteneur), FNombreElements, AFormateur, AFormat,
                       AEntreeSortie);
}

void TSerialisateurParametreTableauTailleFixe::Deserialiser(TConteneurParametre* AConteneur,
                                                            IFormatter* AFormateur,
                                                            TypeClasseFormatSerialisation AFormat,
                                                            bool AEntreeSortie) {
    // No plausibility test on the count is needed at this point, as the buffer was sized from
    // FNombreElements when the container was created.
    DeserialiserElements(AConteneur, Octets(AConteneur), FNombreElements, AFormateur, AFormat,
                         AEntreeSortie);
}

void TSerialisateurParametreTableauTailleFixe::Serialiser(IFormatter* AFormateur,
                                                          TypeClasseFormatSerialisation AFormat) {
    // The element description comes before the count, because the reader needs the element size to
    // judge the count.
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireInteger(FNombreElements);
}

void TSerialisateurParametreTableauTailleFixe::Deserialiser(IFormatter* AFormateur,
                                                            TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    const int32_t nombre = AFormateur->LireInteger();
    // Elements() must already have its serialiser here, so this test has to follow the inherited
    // read. It bounds the total size as CreerConteneurTableau does.
    if (nombre < 0 || static_cast<int64_t>(nombre) * TailleElement() > kTailleMax) LeverLecture();
    // Assigned only after the test, so a refused description does not change the number of
    // elements.
    FNombreElements = nombre;
}

void TSerialisateurParametreTableauTailleFixe::SerialiserPourTrace(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    // The count is added after the element and index sub-parameters traced by the common part.
    inherited::SerialiserPourTrace(AFormateur, AFormat);
    TracerInteger(AFormateur, u"NombreElements", FNombreElements);
}

// --- registration
// ---------------------------------------------------------------------------------

void SerialisateursParametres::Initialiser() {
    // The generic proxy's class comes before these, the callback kinds after them; their
    // own units register them (see communication/Modules.cpp). The registry is keyed by
    // class: the order only keeps the start-up readable.
    for (TClass classe :
         {TSerialisateurParametreFlottant::ClassInfo(),
          TSerialisateurParametreInterface::ClassInfo(), TSerialisateurParametreObject::ClassInfo(),
          TSerialisateurParametreRaw::ClassInfo(), TSerialisateurParametreRecord::ClassInfo(),
          TSerialisateurParametreString::ClassInfo(),
          TSerialisateurParametreTableauDynamique::ClassInfo(),
          TSerialisateurParametreTableauOuvert::ClassInfo(),
          TSerialisateurParametreTableauTailleFixe::ClassInfo(),
          TSerialisateurParametreTickCountRel::ClassInfo()})
        TObjetSerialisable::DeclarerMetaInfoClasse(classe);
}
