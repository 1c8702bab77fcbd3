#pragma once
// A typical payload of an exchange, as the fuzz target reads it and as the seeds of its
// corpus are written: the routing's version, a GUID, texts, numbers, byte arrays, values
// and arrays by type information, conditional reads, whole streams and objects by meta
// name, objects inside objects. The reader mirrors the writer, field by field.

#include "serialization/formatters/I_BinaryFormatter.h"

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The units of the program, then what the payload needs registered.
void Initialiser();

// The variant chooses the values (empty texts and arrays, a nil object, ...); the
// options are those of writing by type information.
void EcrireChargeUtile(IBinaryFormatter* AFormateur, int AVariante, uint8_t AOptions);
// Reads a payload with those options of reading by type information; any failure is an
// exception of the system.
void LireChargeUtile(IBinaryFormatter* AFormateur, uint8_t AOptions);

// A seed of the corpus: the choice byte, then the payload of the variant.
TBytes Graine(int AVariante, uint8_t AChoix);
// True when the seed reads whole without an exception.
bool GraineLisible(const TBytes& AGraine);

// Reads the bytes as a payload: the first byte chooses the kind of stream (bit 0) and the
// options (bits 1 and 2). Exceptions of the system are the expected outcome of bad bytes.
void LireOctets(const uint8_t* AOctets, size_t ATaille);

constexpr int kNombreVariantes = 8;
// Variants at the reader's limits: objects holding one another as deep as it allows; from
// kPremiereVarianteRefusee on, payloads it refuses: one level deeper, a byte array's count
// and then a stream's length larger than the bytes that follow.
constexpr int kVarianteProfonde = 4;
constexpr int kVarianteTropProfonde = 5;
constexpr int kVarianteCompteExcessif = 6;
constexpr int kVarianteFluxExcessif = 7;
constexpr int kPremiereVarianteRefusee = kVarianteTropProfonde;

} // namespace fuzz
