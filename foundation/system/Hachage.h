#pragma once
// Digests through the platform's CNG hash algorithms, named by their algorithm handles
// (pseudo-handles such as BCRYPT_SHA256_ALG_HANDLE, or real handles).

#include "platform/crypto/Cng.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Guid.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Exception;
class TStream;

extern const TChaineRessource RS_TailleHachageIncorrecte; // "La valeur de hachage n'a pas ..."

namespace Hachage {

using TBytes = std::vector<uint8_t>;

// The digest length of the algorithm (16 for MD5, 20 SHA-1, 32 SHA-256, 48 SHA-384).
uint32_t TailleEmpreinte(plateforme::BCRYPT_ALG_HANDLE AAlgorithme);

void HacherTampon(TBytes& AEmpreinte, plateforme::BCRYPT_ALG_HANDLE AAlgorithme,
                  const void* ATampon, size_t ATaille);
void Hacher(TBytes& AEmpreinte, plateforme::BCRYPT_ALG_HANDLE AAlgorithme, const TBytes& AOctets);
// Over the text's UTF-8 bytes.
void HacherChaine(TBytes& AEmpreinte, plateforme::BCRYPT_ALG_HANDLE AAlgorithme,
                  const String& AChaine);
// The whole stream from its start, in blocks of 16 KiB unless it is a memory stream; the
// stream's position is left where it was.
void HacherFlux(TBytes& AEmpreinte, plateforme::BCRYPT_ALG_HANDLE AAlgorithme, TStream* AFlux);

// Fixed algorithms; the digest size is checked.
TBytes Sha256(const TBytes& AOctets);
TBytes Sha256Chaine(const String& AChaine);
TBytes Sha256Octets(const void* AOctets, size_t ATaille);
TBytes Md5Chaine(const String& AChaine);
TBytes Md5Flux(TStream* AFlux);

// What traces and journals show of a secret or an identifier given as a GUID (a session
// identifier, a reconnection token): the first 8 upper-case hexadecimal digits of the SHA-256
// of its GUID text, never the value itself.
String EmpreinteCourte(const TGUID& AValeur);

// Same length and same bytes; two empty arrays are equal.
bool ValeursEgales(const TBytes& A, const TBytes& B);

// A new exception, raised by the caller: "La valeur de hachage n'a pas la taille attendue".
Exception* ErreurTaille();

} // namespace Hachage
