#pragma once
// The formatter interface: every serialisable object, exception and result writes and reads
// its fields through these operations only, whatever the representation (binary, XML, text).

#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

class TStream;
class TEncoding;
class TObject;
class IContexteSerialisation;
class TCustomFormatSerialisation;
class TMethodesParametreesFormateur;

// A format class (a class reference: the format's one shared instance).
using TypeClasseFormatSerialisation = TCustomFormatSerialisation*;
using TBytes = std::vector<uint8_t>;

// Options of the writing and reading of values by type information.
constexpr uint8_t OPTION_VALEUR_PAR_NOM = 1;          // enumerations and sets by name
constexpr uint8_t OPTION_VALEUR_TOLERER_INCONNUS = 2; // unknown names / values out of range

class IFormatter : public virtual IInterface {
    KT_INTERFACE(IFormatter, "{C69B3581-A8CD-40B4-A22A-2E1B4DFB30B3}")
public:
    virtual TStream* GetFlux() = 0;
    virtual TMethodesParametreesFormateur* GetMethodesParametrees() = 0;
    virtual const TEncoding* GetEncodage() = 0;
    virtual void SetEncodage(const TEncoding* AEncodage) = 0;
    virtual Ref<IContexteSerialisation> GetContexte() = 0;
    virtual void SetContexte(IContexteSerialisation* AContexte) = 0;
    virtual void EcrireBoolean(bool AValeur) = 0;
    virtual bool LireBoolean() = 0;
    virtual void EcrireShortInt(int8_t AValeur) = 0;
    virtual int8_t LireShortInt() = 0;
    virtual void EcrireSmallInt(int16_t AValeur) = 0;
    virtual int16_t LireSmallInt() = 0;
    virtual void EcrireLongInt(int32_t AValeur) = 0;
    virtual int32_t LireLongInt() = 0;
    virtual void EcrireInt64(int64_t AValeur) = 0;
    virtual int64_t LireInt64() = 0;
    virtual void EcrireInteger(int32_t AValeur) = 0;
    virtual int32_t LireInteger() = 0;
    virtual void EcrireByte(uint8_t AValeur) = 0;
    virtual uint8_t LireByte() = 0;
    virtual void EcrireWord(uint16_t AValeur) = 0;
    virtual uint16_t LireWord() = 0;
    virtual void EcrireLongWord(uint32_t AValeur) = 0;
    virtual uint32_t LireLongWord() = 0;
    virtual void EcrireUInt64(uint64_t AValeur) = 0;
    virtual uint64_t LireUInt64() = 0;
    virtual void EcrireCardinal(uint32_t AValeur) = 0;
    virtual uint32_t LireCardinal() = 0;
    virtual void EcrireSingle(float AValeur) = 0;
    virtual float LireSingle() = 0;
    virtual void EcrireDouble(double AValeur) = 0;
    virtual double LireDouble() = 0;
    // AEnUtc: the value is in UTC (writing), the value is wanted in UTC (reading).
    virtual void EcrireDateTime(TDateTime AValeur, bool AEnUtc) = 0;
    virtual TDateTime LireDateTime(bool AEnUtc) = 0;
    virtual void EcrireChar(Char AValeur) = 0;
    virtual Char LireChar() = 0;
    virtual void EcrireString(const String& AValeur) = 0;
    virtual String LireString() = 0;
    virtual void EcrireClasse(TClass AClasse) = 0;
    virtual TClass LireClasse() = 0;
    virtual void EcrireGUID(const TGUID& AValeur) = 0;
    virtual TGUID LireGUID() = 0;
    virtual void EcrireOctets(const TBytes& AValeur) = 0;
    virtual TBytes LireOctets() = 0;
    // A count and the elements, each formatter in one operation of its own (a binary form
    // as one block), never one call per element.
    virtual void EcrireTableauInteger(const std::vector<int32_t>& AValeur) = 0;
    virtual std::vector<int32_t> LireTableauInteger() = 0;
    virtual void EcrireTableauCardinal(const std::vector<uint32_t>& AValeur) = 0;
    virtual std::vector<uint32_t> LireTableauCardinal() = 0;
    virtual void EcrireBuffer(const void* ABuffer, int32_t ATaille) = 0;
    virtual void LireBuffer(void* ABuffer, int32_t ATaille) = 0;
    // LireBuffer's ATaille bytes appended to ADestination (a binary form over memory reads
    // them where they stand, without zero-filling the room first).
    virtual void LireBufferVers(TBytes& ADestination, int32_t ATaille) = 0;
    virtual void DebutEcritureElement(const String& ANom) = 0;
    virtual void DebutLectureElement(const String& ANom) = 0;
    virtual void FinEcritureElement() = 0;
    virtual void FinLectureElement() = 0;
    virtual void EcrireObjet(IInterface* AObjet, TypeClasseFormatSerialisation AFormat) = 0;
    virtual Ref<IInterface> LireObjet(TypeClasseFormatSerialisation AFormat) = 0;
    virtual void EcrireInstance(TObject* AObjet, TypeClasseFormatSerialisation AFormat) = 0;
    // The new object is the caller's.
    virtual TObject* LireInstance(TypeClasseFormatSerialisation AFormat) = 0;
    virtual void ReserverPlace(int64_t ANombreOctets) = 0;

    // Beyond the 59: reads as LireObjet and LireInstance, but creates nothing unless the
    // class read is AClasseAttendue or derives from it (a payload comes from another
    // process); any other class ends in "Erreur de lecture du flux".
    virtual Ref<IInterface> LireObjetDeClasse(TypeClasseFormatSerialisation AFormat,
                                              TClass AClasseAttendue) = 0;
    virtual TObject* LireInstanceDeClasse(TypeClasseFormatSerialisation AFormat,
                                          TClass AClasseAttendue) = 0;
};

// Values known by their type information (enumerations, sets, record fields).
class TMethodesParametreesFormateur {
public:
    virtual ~TMethodesParametreesFormateur() = default;
    virtual void EcrireValeur(const void* AValeur, uint8_t AOptions, PTypeInfo AType) = 0;
    virtual void LireValeur(void* AValeur, uint8_t AOptions, PTypeInfo AType) = 0;
};

// The typed convenience over the two operations above.
template <class T>
void EcrireValeurTypee(IFormatter* AFormateur, const T& AValeur, uint8_t AOptions = 0) {
    // The value itself: a copy would cost an array's or a text's allocation per write.
    AFormateur->GetMethodesParametrees()->EcrireValeur(&AValeur, AOptions, TypeInfo<T>());
}

template <class T>
T LireValeurTypee(IFormatter* AFormateur, uint8_t AOptions = 0) {
    T valeur{};
    AFormateur->GetMethodesParametrees()->LireValeur(&valeur, AOptions, TypeInfo<T>());
    return valeur;
}
