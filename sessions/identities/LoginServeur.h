#pragma once
// The console's side of a log-in on an administered server, over the server's authentication
// service: the challenge, the login's digest, the proof of the password, the server's answer
// read and its secret made the channel's key, then the session opened. The administered-server
// entity runs it; nothing here keeps state.

#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Guid.h"

#include <cstdint>

class IChiffreur;
class IInterlocuteur;
class IServiceASAuthentification;

// "Ce serveur n'est pas authentique, veuillez contacter votre administrateur."
extern const TChaineRessource RS_ServeurNonAuthentique;
// "Vous n'êtes temporairement plus autorisé à vous authentifier, veuillez réessayer plus tard."
extern const TChaineRessource RS_AuthentificationTemporairementRefusee;

// The answer does not decipher or decode under the key the server should share: the server
// is not the one it claims to be. Never answered with a prompt for credentials.
class EServeurNonAuthentique : public Exception {
    KT_EXCEPTION(EServeurNonAuthentique, Exception)
};

namespace LoginServeur {

// Deciphers and decodes the answer (EServeurNonAuthentique when either fails), then gives its
// secret to the channel toward AServeur as its key ("Le canal de communication à chiffrer n'a
// pas pu être identifié." when that channel is not found, or AServeur is null).
void LireReponseAuthentification(IChiffreur& AChiffreur, const TBytes& AReponseChiffree,
                                 IInterlocuteur* AServeur, uint32_t& AIdentUtilisateur,
                                 bool& ANecessiteCreation);

// The whole sequence with credentials. An empty challenge raises RS_AuthentificationTemporaire-
// mentRefusee; a proof the server refuses, ESAEchecAuthentification without message; a session
// it does not open, ESAEchecAuthentification with its message; the service's own exceptions
// come through.
void SeLoguerAvecIdentifiants(IServiceASAuthentification& AService, IInterlocuteur* AServeur,
                              const TypeLoginOffusque& ALogin,
                              const TypeMotDePasseOffusque& AMotDePasse, TGUID& AIdSession,
                              uint32_t& AIdentUtilisateur, bool& ANecessiteCreation);

} // namespace LoginServeur
