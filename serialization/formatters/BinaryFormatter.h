#pragma once
// The compact binary formatter: the payload of every exchange between processes. Values
// are concatenated with no header, tag or padding, multi-byte numbers little-endian,
// byte arrays and texts after a 4-byte length. A payload comes from another process, so
// every length or count read is checked against the bytes left before anything is sized
// by it; a payload that does not fit ends in EReadError "Erreur de lecture du flux".

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/StockageRecycle.h"
#include "serialization/formats/CustomFormateur.h"
#include "serialization/formatters/I_BinaryFormatter.h"

#include <cstddef>
#include <type_traits>
#include <vector>

class TMemoryStream;

extern const TChaineRessource RS_ElementsTropGrands_D; // "Les éléments de plus de %d Go ..."
extern const TChaineRessource
    RS_TableauSansInfosType_S; // "Les éléments d'un tableau de type %s ..."
extern const TChaineRessource RS_TableauNonDeclare_S;

// A dynamic array (a std::vector<T>) reached through its type information alone: the type
// information says what the elements are, these operations how to size and reach them.
using plateforme::TOperationsTableauDynamique;

class TBinaryFormatter : public TCustomFormateur, public virtual IBinaryFormatter {
    KT_CLASSE(TBinaryFormatter, TCustomFormateur)
public:
    // A null stream: a private byte stream, owned. The system uses UTF-8.
    TBinaryFormatter(const TEncoding* AEncodage, TStream* AFlux, bool AProprietaireFlux);
    // Made and freed around every call's parameters: the storage is reused on the thread.
    static void* operator new(size_t ATaille) {
        return TStockageRecycle<TBinaryFormatter>::Prendre(ATaille);
    }
    static void operator delete(void* AStockage, size_t ATaille) noexcept {
        TStockageRecycle<TBinaryFormatter>::Rendre(AStockage, ATaille);
    }

    // --- IBinaryFormatter
    void EcrireFlux(TStream* ASource) override;
    void LireFlux(TStream* ACible) override;
    bool LireSiOctets(const TBytes& AOctets) override;
    bool LireSiChaine(const String& AChaine) override;
    bool LireSiEntier(int32_t AValeur) override;

    // --- values by type information: enumerations on 4 bytes, sets as their bytes,
    // dynamic arrays as a count and their elements; the rest as every formatter does.
    void EcrireValeur(const void* AValeur, uint8_t AOptions, PTypeInfo AType) override;
    void LireValeur(void* AValeur, uint8_t AOptions, PTypeInfo AType) override;

    // --- the value operations
    void EcrireBoolean(bool AValeur) override;
    // Any byte other than 0 reads as True.
    bool LireBoolean() override;
    void EcrireShortInt(int8_t AValeur) override;
    int8_t LireShortInt() override;
    void EcrireSmallInt(int16_t AValeur) override;
    int16_t LireSmallInt() override;
    void EcrireLongInt(int32_t AValeur) override;
    int32_t LireLongInt() override;
    void EcrireInt64(int64_t AValeur) override;
    int64_t LireInt64() override;
    void EcrireByte(uint8_t AValeur) override;
    uint8_t LireByte() override;
    void EcrireWord(uint16_t AValeur) override;
    uint16_t LireWord() override;
    void EcrireLongWord(uint32_t AValeur) override;
    uint32_t LireLongWord() override;
    void EcrireUInt64(uint64_t AValeur) override;
    uint64_t LireUInt64() override;
    void EcrireSingle(float AValeur) override;
    float LireSingle() override;
    void EcrireDouble(double AValeur) override;
    double LireDouble() override;
    // The UTC flag is neither written nor used.
    void EcrireDateTime(TDateTime AValeur, bool AEnUtc) override;
    TDateTime LireDateTime(bool AEnUtc) override;
    void EcrireChar(Char AValeur) override;
    Char LireChar() override;
    void EcrireString(const String& AValeur) override;
    String LireString() override;
    void EcrireGUID(const TGUID& AValeur) override;
    TGUID LireGUID() override;
    void EcrireOctets(const TBytes& AValeur) override;
    TBytes LireOctets() override;
    // The bytes alone, nothing around them: the parameter serialisers move a run of raw
    // elements as one buffer on that ground, hence final.
    void EcrireBuffer(const void* ABuffer, int32_t ATaille) final;
    void LireBuffer(void* ABuffer, int32_t ATaille) final;
    void LireBufferVers(TBytes& ADestination, int32_t ATaille) final;
    // The count, then the elements' 4-byte values as one block.
    void EcrireTableauInteger(const std::vector<int32_t>& AValeur) override;
    std::vector<int32_t> LireTableauInteger() override;
    void EcrireTableauCardinal(const std::vector<uint32_t>& AValeur) override;
    std::vector<uint32_t> LireTableauCardinal() override;
    // Element markers leave no trace in this format.
    void DebutEcritureElement(const String&) override {}
    void DebutLectureElement(const String&) override {}
    void FinEcritureElement() override {}
    void FinLectureElement() override {}

private:
    // The bytes between the stream's position and its end (0 past the end).
    uint64_t OctetsRestants();
    // Whole writes and reads: EWriteError or EReadError otherwise.
    void EcrireBrut(const void* AOctets, size_t ATaille);
    void LireBrut(void* AOctets, size_t ATaille);
    template <class T>
    void EcrireScalaire(T AValeur);
    template <class T>
    T LireScalaire();
    // A length or count, refused when negative or when that many elements of at least
    // ATailleMinimale bytes each cannot be in the stream.
    int32_t LireNombre(uint64_t ATailleMinimale);
    // An array of elements written as their own bytes: the count and the elements in one
    // write (byte arrays, typed arrays, plain arrays by type information alike); read back
    // after the count is checked against the bytes left.
    void EcrireTableauBrut(const void* AElements, size_t ANombre, size_t ATailleElement);
    template <class T>
    std::vector<T> LireTableauBrut();
    // Fast path over a plain memory stream, through its in-place operations: room for
    // ATaille bytes at the position (committed by ValiderEcriture), or ATaille bytes read
    // in place.
    uint8_t* PlaceEcriture(size_t ATaille);
    void ValiderEcriture(size_t ATaille);
    const uint8_t* PlaceLecture(size_t ATaille);
    const TEncoding* Encodage() const;

    void EcrireEnumeration(const void* AValeur, PTypeInfo AType);
    void LireEnumeration(void* AValeur, uint8_t AOptions, PTypeInfo AType);
    void EcrireEnsemble(const void* AValeur, PTypeInfo AType);
    void LireEnsemble(void* AValeur, uint8_t AOptions, PTypeInfo AType);
    void EcrireTableau(const void* AValeur, uint8_t AOptions, PTypeInfo AType);
    void LireTableau(void* AValeur, uint8_t AOptions, PTypeInfo AType);

    // The stream when it is exactly a memory or byte stream, else null.
    TMemoryStream* FFluxMemoire;
};

namespace BinaryFormatter {

// The operations of a dynamic array type (from its type information); null when it has none.
const TOperationsTableauDynamique* OperationsTableau(PTypeInfo ATableau);

} // namespace BinaryFormatter
