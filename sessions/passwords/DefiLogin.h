#pragma once
// The challenge and response of a log-in on an administered server, pure routines that both
// ends compute alike: neither the login nor the password crosses the channel, only their
// digests and the challenge enciphered with a key drawn from them. The server's answer,
// enciphered with that key (or with the automatic-login key), carries the user and the
// channel key of the session.

#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class IChiffreur;

// The deciphered answer of a successful authentication. Byte form: IdentUtilisateur (4 bytes,
// little-endian), NecessiteCreationSuperAdministrateur (1 byte), then SecretChiffrement (all
// the remaining bytes).
struct TypeReponseAuthentificationASUtilisateur {
    uint32_t IdentUtilisateur = 0;
    bool NecessiteCreationSuperAdministrateur = false;
    TBytes SecretChiffrement;
};

namespace DefiLogin {

// The options of the login digest and of a normalised password: case and accents ignored.
inline const TCompareOptions KModeNormalisation{coIgnoreCase, coIgnoreNonSpace};

// SHA-256 of the UTF-8 text "$" + the login normalised + "$", held obfuscated.
TBytes EmpreinteLogin(const TypeLoginOffusque& ALogin);
// The 64 upper-case hexadecimal digits of SHA-256 of the UTF-8 text salt + password, the
// password normalised when the server compares passwords with any option.
TypeMotDePasseOffusque EmpreinteMotDePasse(const TypeMotDePasseOffusque& AMotDePasse,
                                           const TypeMotDePasseOffusque& ASel,
                                           const TCompareOptions& AModeComparaisonMotDePasse);
// AES-256-CBC whose key and IV are the first 32 and next 16 bytes of SHA-384 of the UTF-8 text
// "$" + the login normalised with the server's login options + "-" + the password digest + "$".
Ref<IChiffreur> CreerChiffreurAuthentification(const TypeLoginOffusque& ALogin,
                                               const TCompareOptions& AModeComparaisonLogin,
                                               const TypeMotDePasseOffusque& AEmpreinteMotDePasse);
// AES-256-CBC with a zero IV under the 32-byte automatic-login key.
Ref<IChiffreur> CreerChiffreurLoginAutomatique(const TBytes& ACle);

// The proof of the password: the challenge enciphered with the login cipher.
TBytes CalculerPreuve(IChiffreur& AChiffreur, const TBytes& AAlea);
// The server's check: the proof deciphers to the challenge, which is not empty.
bool VerifierPreuve(IChiffreur& AChiffreur, const TBytes& AAlea, const TBytes& APreuve);

// The record cleared first; false when fewer than 5 bytes, the record then left cleared.
bool DecoderReponseAuthentification(const TBytes& AOctets,
                                    TypeReponseAuthentificationASUtilisateur& AReponse);
TBytes EncoderReponseAuthentification(const TypeReponseAuthentificationASUtilisateur& AReponse);
// Deciphers then decodes; false when either fails, the answer then not to be used.
bool LireReponseChiffree(IChiffreur& AChiffreur, const TBytes& AReponseChiffree,
                         TypeReponseAuthentificationASUtilisateur& AReponse);

} // namespace DefiLogin
