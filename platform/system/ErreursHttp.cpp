#include "platform/system/ErreursHttp.h"

namespace plateforme {

std::string TexteErreurHttp(uint32_t ACode) {
    switch (ACode) {
    case ERROR_NOT_ENOUGH_MEMORY:
        return "Mémoire insuffisante pour traiter cette commande.";
    case ERROR_MOD_NOT_FOUND:
        return "La bibliothèque du client HTTP est introuvable.";
    case ERROR_WINHTTP_TIMEOUT:
        return "Le délai d'attente de la requête a expiré.";
    case ERROR_WINHTTP_INTERNAL_ERROR:
        return "Une erreur interne s'est produite.";
    case ERROR_WINHTTP_INVALID_URL:
        return "L'URL n'est pas valide.";
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
        return "Le schéma de l'URL n'est pas reconnu ou n'est pas pris en charge.";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
        return "Le nom ou l'adresse du serveur n'a pas pu être résolu.";
    case ERROR_WINHTTP_LOGIN_FAILURE:
        return "L'authentification auprès du serveur a échoué.";
    case ERROR_WINHTTP_OPERATION_CANCELLED:
        return "L'opération a été annulée.";
    case ERROR_WINHTTP_CANNOT_CONNECT:
        return "Impossible d'établir une connexion avec le serveur.";
    case ERROR_WINHTTP_CONNECTION_ERROR:
        return "La connexion avec le serveur a été réinitialisée ou interrompue.";
    case ERROR_WINHTTP_RESEND_REQUEST:
        return "La requête HTTP doit être renvoyée.";
    case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED:
        return "Le serveur demande un certificat client.";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
        return "La réponse du serveur n'est pas valide.";
    case ERROR_WINHTTP_BAD_AUTO_PROXY_SCRIPT:
        return "Une erreur s'est produite lors de l'exécution du code de script dans le fichier "
               "de configuration automatique du proxy.";
    case ERROR_WINHTTP_UNABLE_TO_DOWNLOAD_SCRIPT:
        return "Impossible de télécharger le fichier de configuration automatique du proxy.";
    case ERROR_WINHTTP_AUTODETECTION_FAILED:
        return "Impossible de découvrir l'adresse du fichier de configuration automatique du "
               "proxy.";
    case ERROR_WINHTTP_SECURE_FAILURE:
        return "Une ou plusieurs erreurs ont été trouvées dans le certificat Secure Sockets Layer "
               "(SSL) envoyé par le serveur.";
    case ERROR_WINHTTP_RESPONSE_DRAIN_OVERFLOW:
        return "La réponse du serveur dépasse la taille maximale admise.";
    default:
        return {};
    }
}

} // namespace plateforme
