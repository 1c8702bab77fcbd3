#pragma once
// The channel frame of stream mode: every exchange travels as a 16-byte header followed by
// its payload. All multi-byte fields are little-endian:
//   0   1  version (160)
//   1   7  tag: the ASCII letters "KorvTes"
//   8   8  length word: the payload length times the integrity multiplier (64-bit signed)
//   16  n  payload
// Bytes 0 to 7 read as one 64-bit word are the tag constant OR the version.
//
// The integrity multiplier must be the same at both ends of a channel: it is read from the
// machine setting <machine root>/parametres/MultiplicateurIntegriteTrame (decimal, or
// hexadecimal with 0x; a positive value below 2^31; readable by its owner only), and is
// KMultiplicateurIntegriteTrameParDefaut otherwise.

#include "communication/TamponEnvoi.h"
#include "communication/TypeGraviteErreurCommunication.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Flux.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr uint8_t KVersionProtocoleTrame = 160;
// "KorvTes" in bytes 1 to 7, 0 in byte 0.
constexpr uint64_t KConstanteTagTrame =
    uint64_t('K') << 8 | uint64_t('o') << 16 | uint64_t('r') << 24 | uint64_t('v') << 32 |
    uint64_t('T') << 40 | uint64_t('e') << 48 | uint64_t('s') << 56;
constexpr uint64_t KMasqueTagTrame = 0xFFFFFFFFFFFFFF00ull;
constexpr size_t KTailleEnTeteTrame = 16;
// The usual read size; a frame still incomplete is read by multiples of it.
constexpr uint32_t KTailleLectureTrame = 16384;
// Odd, so that multiplying is one-to-one modulo 2^64 and every bit of the length shows in
// the low bits of the word; large, so that a stray word is seldom an exact multiple.
constexpr int32_t KMultiplicateurIntegriteTrameParDefaut = 0x2F6B3A4D;
constexpr int32_t KTailleMaxTrameParDefaut = 64 * 1024 * 1024;

extern const TChaineRessource
    RS_ApplicationInconnue_S; // "Tentative de connexion à une application inconnue (%s)."
extern const TChaineRessource RS_VersionObsolete_D;    // "... qui n'est plus prise en charge (%d)."
extern const TChaineRessource RS_VersionPlusRecente_D; // "... à une version plus récente (%d)."
extern const TChaineRessource RS_EnTeteMessageIncorrect; // "En-tête de message incorrect."
extern const TChaineRessource
    RS_MessageTropVolumineux_DD; // "Message trop volumineux (%d octets, au plus %d)."

// The multiplier of the machine setting, read at each call; the default when the setting is
// missing or not a valid value.
int32_t MultiplicateurIntegriteTrame();
// A setting's text: decimal, or hexadecimal after 0x, blanks around allowed; False, AValeur
// untouched, unless it is a value from 1 to 2^31 - 1.
bool LireMultiplicateurIntegriteTrame(std::string_view ATexte, int32_t& AValeur);

enum TypeIssueExtractionTrame : uint8_t {
    ietIncomplete, // more bytes are needed
    ietTrame,      // a frame was taken off the front of the data
    ietRefus,      // the header fails a check: the channel must be closed
};

struct TRefusTrame {
    String Message;
    TypeGraviteErreurCommunication Gravite = gecIncompatibilite;
};

// Writes and reads frames with one multiplier and one maximal payload length.
struct TFormatTrame {
    int32_t Multiplicateur = KMultiplicateurIntegriteTrameParDefaut;
    // Longer payloads are refused from their header, before anything of their size exists.
    int32_t TailleMax = KTailleMaxTrameParDefaut;

    // Puts the header in front of the payload held in ADonnees (at most 2^31 - 1 bytes): in
    // the room kept in front of a send's bytes, where nothing moves.
    void Encapsuler(TTamponEnvoi& ADonnees) const;
    void Encapsuler(TBytes& ADonnees) const;

    // Takes at most one frame off the front of ADonnees (the bytes received and not yet
    // used) into ATrame; call again as long as it answers ietTrame. ATailleLecture gets the
    // size of the next read: KTailleLectureTrame after a frame, unchanged while the header is
    // incomplete, else the bytes still missing of the frame, at most as many as ADonnees
    // holds, rounded up to a multiple of KTailleLectureTrame (so a reader's memory at most
    // doubles per read, whatever the header announces). A payload of 0 bytes is delivered as
    // soon as its header is there.
    TypeIssueExtractionTrame Extraire(TBytes& ADonnees, uint32_t& ATailleLecture, TBytes& ATrame,
                                      TRefusTrame& ARefus) const;
    // The size of the whole frame (header and payload) whose header is at the front of
    // ADonnees, once the header is all there and passes Extraire's checks; 0 otherwise.
    size_t TailleAnnoncee(const TBytes& ADonnees) const;
};
