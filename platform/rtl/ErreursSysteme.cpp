/*
 * Keeps one last error for each thread, as a Windows-numbered code with an optional text, and
 * turns codes into French sentences. A failed system call goes through MemoriserErrno, which maps
 * errno and stores the result with SetLastError; a caller that knows more uses
 * DefinirErreurDetaillee instead. On the reading side, GetLastError gives the bare code, and
 * MessageDerniereErreur picks the stored text or looks the code up in the table. The flag
 * tAvecDetail says which of the two applies, so it must change in step with the code. Threads
 * share only constant data, so no lock is needed.
 */
#include "platform/rtl/ErreursSysteme.h"

#include <cerrno>

namespace plateforme {

namespace {

// Each thread starts at ERROR_SUCCESS and sees only its own value, so a failure on one thread has
// to be carried to another by hand.
thread_local uint32_t tDerniereErreur = ERROR_SUCCESS;
// Whether the last error came with a text; the text itself is only built on that path, so
// that SetLastError stays a plain store.
thread_local bool tAvecDetail = false;

// The string lives inside the function so that a thread builds it on its first detailed error and
// not before. SetLastError leaves its content in place: an old text can remain here, and it means
// something only while tAvecDetail is true.
String& DetailDerniereErreur() {
    thread_local String detail;
    return detail;
}

// An errno that no Windows code stands for keeps its number under the application bit of
// the Windows codes (bit 29), so it never collides with a code the system's logic tests.
constexpr uint32_t kBitErrnoNonTraduit = 0x20000000u;

// One row of the table that SysErrorMessage searches. The same column holds small numbers such as
// 5 and security statuses such as 0x80090308, whose top bit is set, hence the unsigned 32-bit
// type.
struct TMessage {
    uint32_t Code;
    // Points at a string literal, which lasts as long as the program, so a row owns nothing and
    // the table can be a compile-time constant.
    const Char* Texte;
};

// The system's French texts, in the words of the Windows messages.
constexpr TMessage kMessages[] = {
    {ERROR_SUCCESS, u"L'opération a réussi."},
    {ERROR_INVALID_FUNCTION, u"Fonction incorrecte."},
    {ERROR_FILE_NOT_FOUND, u"Le fichier spécifié est introuvable."},
    {ERROR_PATH_NOT_FOUND, u"Le chemin d'accès spécifié est introuvable."},
    {ERROR_TOO_MANY_OPEN_FILES, u"Le système ne peut pas ouvrir le fichier."},
    {ERROR_ACCESS_DENIED, u"Accès refusé."},
    {ERROR_INVALID_HANDLE, u"Descripteur non valide."},
    {ERROR_NOT_ENOUGH_MEMORY,
     u"Les ressources mémoire disponibles sont insuffisantes pour traiter cette commande."},
    {ERROR_OUTOFMEMORY, u"Mémoire insuffisante pour terminer cette opération."},
    {ERROR_NOT_READY, u"Le périphérique n'est pas prêt."},
    {ERROR_SHARING_VIOLATION, u"Le processus ne peut pas accéder au fichier car ce fichier est "
                              u"utilisé par un autre processus."},
    {ERROR_HANDLE_EOF, u"Fin de fichier atteinte."},
    {ERROR_NOT_SUPPORTED, u"Cette demande n'est pas prise en charge."},
    {ERROR_NETNAME_DELETED, u"Le nom réseau spécifié n'est plus disponible."},
    {ERROR_FILE_EXISTS, u"Le fichier existe."},
    {ERROR_INVALID_PARAMETER, u"Paramètre incorrect."},
    {ERROR_BROKEN_PIPE, u"Canal de communication fermé."},
    {ERROR_DISK_FULL, u"Espace insuffisant sur le disque."},
    {ERROR_SEM_TIMEOUT, u"Le délai d'attente du sémaphore a expiré."},
    {ERROR_INSUFFICIENT_BUFFER, u"La zone de données passée à un appel système est trop petite."},
    {ERROR_INVALID_NAME,
     u"La syntaxe du nom de fichier, de répertoire ou de volume est incorrecte."},
    {ERROR_DIR_NOT_EMPTY, u"Le répertoire n'est pas vide."},
    {ERROR_BUSY, u"La ressource demandée est en cours d'utilisation."},
    {ERROR_ALREADY_EXISTS, u"Impossible de créer un fichier déjà existant."},
    {ERROR_FILENAME_EXCED_RANGE, u"Le nom de fichier ou l'extension est trop long."},
    {ERROR_PIPE_BUSY, u"Toutes les instances des canaux de communication sont occupées."},
    {ERROR_NO_DATA, u"Le canal de communication est en cours de fermeture."},
    {ERROR_PIPE_NOT_CONNECTED, u"Il n'y a pas de processus à l'autre extrémité du canal."},
    {ERROR_PIPE_CONNECTED, u"Il existe un processus à chaque extrémité du canal de communication."},
    {ERROR_ABANDONED_WAIT_0, u"L'attente a été abandonnée : l'objet attendu a été fermé."},
    {ERROR_MORE_DATA, u"Des données supplémentaires sont disponibles."},
    {ERROR_BAD_PATHNAME, u"Le chemin d'accès spécifié n'est pas valide."},
    {ERROR_NO_MORE_ITEMS, u"Il n'y a plus de données."},
    {WAIT_TIMEOUT_CODE, u"Délai d'attente dépassé."},
    {ERROR_DIRECTORY, u"Nom de répertoire non valide."},
    {ERROR_OPERATION_ABORTED, u"L'opération d'entrée/sortie a été abandonnée en raison de "
                              u"l'arrêt d'un thread ou d'une demande d'application."},
    {ERROR_IO_INCOMPLETE, u"L'événement d'E/S avec chevauchement n'est pas dans un état signalé."},
    {ERROR_IO_PENDING, u"Opération d'E/S avec chevauchement en cours."},
    {ERROR_NOACCESS, u"Accès non valide à l'emplacement de la mémoire."},
    {ERROR_BADDB, u"La base de données du Registre est endommagée."},
    {ERROR_BADKEY, u"La clé du Registre n'est pas valide."},
    {ERROR_CANTOPEN, u"Impossible d'ouvrir la clé du Registre."},
    {ERROR_CANTREAD, u"Impossible de lire la clé du Registre."},
    {ERROR_CANTWRITE, u"Impossible d'écrire dans la clé du Registre."},
    {ERROR_KEY_DELETED,
     u"Opération non conforme sur une clé du Registre marquée pour suppression."},
    // The service control manager's (platform/system/GestionnaireServices.h).
    {1056, u"Une instance du service s'exécute déjà."},
    {1060, u"Le service spécifié n'existe pas en tant que service installé."},
    {1062, u"Le service n'a pas été démarré."},
    {1073, u"Le service spécifié existe déjà."},
    {ERROR_NOT_FOUND, u"Élément introuvable."},
    {ERROR_INVALID_WINDOW_HANDLE, u"Handle de fenêtre non valide."},
    {ERROR_DATATYPE_MISMATCH, u"Le type de données ne correspond pas."},
    {ERROR_CANCELLED, u"L'opération a été annulée par l'utilisateur."},
    {ERROR_CONNECTION_REFUSED, u"L'ordinateur distant a refusé la connexion réseau."},
    {ERROR_CONNECTION_ABORTED, u"La connexion réseau a été abandonnée par le système local."},
    {ERROR_TIMEOUT, u"Cette opération a été interrompue car le délai d'expiration est dépassé."},
    {WSAEINTR, u"Un appel bloquant a été interrompu."},
    {WSAEACCES, u"Une tentative d'accès à un socket de manière interdite par ses autorisations "
                u"d'accès a été tentée."},
    {WSAEINVAL, u"Un argument non valide a été fourni."},
    {WSAEWOULDBLOCK,
     u"Une opération non bloquante sur un socket n'a pas pu être achevée immédiatement."},
    {WSAEINPROGRESS, u"Une opération bloquante est en cours d'exécution."},
    {WSAEADDRINUSE, u"Une seule utilisation de chaque adresse de socket (protocole/adresse "
                    u"réseau/port) est habituellement autorisée."},
    {WSAEADDRNOTAVAIL, u"L'adresse demandée n'est pas valide dans son contexte."},
    {WSAENETDOWN, u"Une opération de socket a rencontré un réseau inactif."},
    {WSAENETUNREACH,
     u"Une opération de socket a été tentée vers un réseau impossible à atteindre."},
    {WSAECONNABORTED,
     u"Une connexion établie a été abandonnée par un logiciel de votre ordinateur hôte."},
    {WSAECONNRESET, u"Une connexion existante a dû être fermée par l'hôte distant."},
    {WSAENOTCONN, u"Une requête d'envoi ou de réception de données n'a pas été autorisée car le "
                  u"socket n'est pas connecté."},
    {WSAETIMEDOUT, u"Une tentative de connexion a échoué car le correspondant n'a pas répondu "
                   u"convenablement au-delà d'un certain temps, ou une connexion établie a échoué "
                   u"car l'hôte connecté n'a pas répondu."},
    {WSAECONNREFUSED, u"Aucune connexion n'a pu être établie car l'ordinateur cible l'a "
                      u"expressément refusée."},
    {WSAEHOSTUNREACH, u"Une opération de socket a été tentée vers un hôte impossible à atteindre."},
    {WSAHOST_NOT_FOUND, u"Hôte inconnu."},
    {WSATRY_AGAIN, u"Il s'agit habituellement d'une erreur temporaire qui se produit durant la "
                   u"résolution du nom d'hôte et qui signifie que le serveur local n'a pas reçu de "
                   u"réponse d'un serveur faisant autorité."},
    {WSANO_RECOVERY, u"Une erreur irrécupérable s'est produite lors d'une recherche sur la base de "
                     u"données."},
    {WSANO_DATA, u"Le nom demandé est valide, mais aucune donnée du type requise n'a été trouvée."},
    {WSAEBADF, u"Le descripteur de fichier fourni n'est pas valide."},
    {WSAEFAULT, u"Le système a détecté une adresse de pointeur non valide en essayant d'utiliser "
                u"un argument pointeur dans un appel."},
    {WSAEMFILE, u"Trop de sockets ouverts."},
    {WSAEALREADY, u"Une opération a été tentée sur un socket non bloquant qui avait déjà une "
                  u"opération en cours."},
    {WSAENOTSOCK, u"Une opération a été tentée sur autre chose qu'un socket."},
    {WSAEMSGSIZE, u"Un message envoyé sur un socket datagramme était plus volumineux que la "
                  u"mémoire tampon de messages interne ou qu'une autre limite réseau."},
    {WSAENOPROTOOPT, u"Une option ou un niveau inconnu, non valide ou non pris en charge a été "
                     u"spécifié dans un appel getsockopt ou setsockopt."},
    {WSAEPROTONOSUPPORT, u"Le protocole demandé n'a pas été configuré dans le système ou aucune "
                         u"implémentation n'existe pour lui."},
    {WSAESOCKTNOSUPPORT, u"La prise en charge du type de socket spécifié n'existe pas dans cette "
                         u"famille d'adresses."},
    {WSAEOPNOTSUPP,
     u"L'opération tentée n'est pas prise en charge pour le type d'objet référencé."},
    {WSAEAFNOSUPPORT, u"Une adresse incompatible avec le protocole demandé a été utilisée."},
    {WSAENOBUFS, u"Une opération sur un socket n'a pas pu être effectuée car le système ne "
                 u"disposait pas de suffisamment d'espace dans la mémoire tampon ou parce que la "
                 u"file d'attente était saturée."},
    {WSAEISCONN, u"Une demande de connexion a été faite sur un socket déjà connecté."},
    {WSAESHUTDOWN, u"Une demande d'envoi ou de réception de données n'a pas été autorisée car le "
                   u"socket avait déjà été fermé dans cette direction."},
    {WSAVERNOTSUPPORTED, u"La version Windows Sockets demandée n'est pas prise en charge."},
    {WSANOTINITIALISED, u"Soit l'application n'a pas appelé WSAStartup, soit WSAStartup a échoué."},
    {WSATYPE_NOT_FOUND, u"La classe spécifiée est introuvable."},
    {ERROR_BUFFER_OVERFLOW, u"Le nom de fichier est trop long."},
    // Statuses of the TLS security package.
    {0x00090312u, u"La fonction a réussi, mais doit être appelée à nouveau pour terminer le "
                  u"contexte."},                                          // SEC_I_CONTINUE_NEEDED
    {0x00090317u, u"Le contexte a expiré et ne peut plus être utilisé."}, // SEC_I_CONTEXT_EXPIRED
    {0x00090320u, u"Les informations d'identification fournies étaient incomplètes et n'ont pas "
                  u"pu être vérifiées. Des informations supplémentaires peuvent être retournées "
                  u"à partir du contexte."}, // SEC_I_INCOMPLETE_CREDENTIALS
    {0x00090321u, u"Le contexte des données doit être renégocié avec l'homologue."},
    {0x80090300u, u"Mémoire insuffisante pour terminer cette demande."},
    {0x80090301u, u"Le handle spécifié n'est pas valide."},
    {0x80090302u, u"La fonction demandée n'est pas prise en charge."},
    {0x80090304u, u"L'autorité de sécurité locale ne peut pas être contactée."},
    {0x80090305u, u"Le package de sécurité demandé n'existe pas."},
    {0x80090308u, u"Le jeton fourni à la fonction n'est pas valide."},
    {0x8009030Du, u"Les informations d'identification fournies au package n'ont pas été "
                  u"reconnues."},
    {0x8009030Eu, u"Aucune information d'identification n'est disponible dans le package de "
                  u"sécurité."},
    {0x80090318u, u"Le message fourni est incomplet. La signature n'a pas été vérifiée."},
    {0x80090321u, u"Les mémoires tampons fournies à une fonction étaient trop petites."},
    {0x80090322u, u"Le nom principal cible est incorrect."},
    {0x80090325u, u"La chaîne de certificats a été émise par une autorité qui n'est pas "
                  u"approuvée."},
    {0x80090326u, u"Le message reçu était inattendu ou formaté de façon incorrecte."},
    {0x80090327u, u"Une erreur inconnue s'est produite lors du traitement du certificat."},
    {0x80090328u, u"Le certificat reçu a expiré."},
    {0x80090330u, u"Le message spécifié ne peut pas être déchiffré."},
    {0x80090331u, u"Le client et le serveur ne peuvent pas communiquer car ils ne possèdent pas "
                  u"d'algorithme commun."},
    // Statuses of the cryptographic providers and of the certificate functions.
    {0x80090001u, u"Handle de fournisseur non valide."},  // NTE_BAD_UID
    {0x80090002u, u"Hachage non valide."},                // NTE_BAD_HASH
    {0x80090003u, u"Clé non valide."},                    // NTE_BAD_KEY
    {0x80090004u, u"Longueur non valide."},               // NTE_BAD_LEN
    {0x80090005u, u"Données non valides."},               // NTE_BAD_DATA
    {0x80090006u, u"Signature non valide."},              // NTE_BAD_SIGNATURE
    {0x80090007u, u"Version de fournisseur incorrecte."}, // NTE_BAD_VER
    {0x80090008u, u"Algorithme spécifié non valide."},    // NTE_BAD_ALGID
    {0x80090009u, u"Indicateurs spécifiés non valides."}, // NTE_BAD_FLAGS
    {0x8009000Au, u"Type spécifié non valide."},          // NTE_BAD_TYPE
    {0x8009000Bu, u"Clé non valide pour une utilisation dans l'état spécifié."},
    {0x8009000Cu, u"Hachage non valide pour une utilisation dans l'état spécifié."},
    {0x8009000Du, u"La clé n'existe pas."}, // NTE_NO_KEY
    {0x8009000Eu, u"Mémoire insuffisante disponible pour cette opération."},
    {0x80090014u, u"Type de fournisseur spécifié non valide."},        // NTE_BAD_PROV_TYPE
    {0x80090016u, u"Le jeu de clés n'existe pas."},                    // NTE_BAD_KEYSET
    {0x80090020u, u"Une erreur interne s'est produite."},              // NTE_FAIL
    {0x80090029u, u"L'opération demandée n'est pas prise en charge."}, // NTE_NOT_SUPPORTED
    {0x80092004u, u"Objet ou propriété introuvable."},                 // CRYPT_E_NOT_FOUND
    {0x8009310Bu, u"Erreur ASN1 : étiquette incorrecte."},             // CRYPT_E_ASN1_BADTAG
};

} // namespace

// Reading clears nothing, and a success recorded by nobody leaves the old failure here. Look at
// the code only after a call has reported that it failed.
uint32_t GetLastError() noexcept {
    return tDerniereErreur;
}

void SetLastError(uint32_t code) noexcept {
    tDerniereErreur = code;
    // Without this reset, a text left by DefinirErreurDetaillee would be shown for the new code:
    // after a detailed 5, a plain SetLastError(2) has to give the sentence for 2.
    tAvecDetail = false;
}

void DefinirErreurDetaillee(uint32_t code, const String& texte) {
    // The text is copied first because it is the one step that can throw; if it does, code and
    // flag still have their previous values.
    DetailDerniereErreur() = texte;
    // Stored directly and not through SetLastError, so that the code and the raised flag are set
    // together in this one place.
    tDerniereErreur = code;
    tAvecDetail = true;
}

String MessageDerniereErreur() {
    // Only the chosen side is evaluated, so a thread without a detailed error does not build its
    // string here. The result is a copy, which stays valid when the next error replaces the stored
    // text.
    return tAvecDetail ? DetailDerniereErreur() : SysErrorMessage(tDerniereErreur);
}

// Rules: the errnos that only sockets raise give the Winsock codes (ETIMEDOUT included:
// on Linux it comes from connections); EEXIST gives ERROR_FILE_EXISTS (80), the code of a
// file created exclusively, and callers that create folders test 80 as well; an errno with
// no Windows counterpart keeps its number under the application bit.
uint32_t ErreurWindowsDepuisErrno(int numero) noexcept {
    // Several errnos share one code, so the mapping cannot be reversed: a caller that must tell
    // EPERM from EROFS has to look at errno itself. On Linux some names are the same number
    // (EWOULDBLOCK and EAGAIN, ENOTSUP and EOPNOTSUPP), and adding a case for the twin would be a
    // duplicate label that does not compile.
    switch (numero) {
    // Zero needs its own case: the default branch would turn it into 0x20000000, which a test
    // against ERROR_SUCCESS takes for a failure.
    case 0:
        return ERROR_SUCCESS;
    // Linux gives ENOENT for a missing file and for a missing folder on the way to it alike, so
    // both come out as 2. Here 3 comes only from ENOTDIR, where a part of the path exists but is
    // not a folder.
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    // EISDIR belongs here because Windows too answers 5 when a folder is opened as a plain file. A
    // socket call refused with EACCES also gets 5, not WSAEACCES.
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    // The errno does not say what kind of descriptor was used, so a bad socket gives 6 as well,
    // not WSAEBADF.
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOMEM:
    // Treated as a lack of memory: it gives 8, not WSAENOBUFS (10055).
    case ENOBUFS:
        return ERROR_NOT_ENOUGH_MEMORY;
    // Linux raises this when a program file is opened for writing while it runs, which is close to
    // a file held by another process.
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case ENOSYS:
    case EOPNOTSUPP:
        return ERROR_NOT_SUPPORTED;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    // An invalid argument gives 87 whatever the call, a socket's included, so WSAEINVAL does not
    // come from here.
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    // A write to a pipe or socket whose other end is closed. It arrives as an errno only when
    // SIGPIPE is suppressed or handled; by default that signal ends the process first.
    case EPIPE:
        return ERROR_BROKEN_PIPE;
    // An exhausted quota and a full volume look the same to callers.
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    // Library calls such as getcwd report a buffer that is too small with ERANGE, hence 122. A
    // number conversion such as strtol uses the same errno for overflow, and its error would get
    // this buffer text too.
    case ERANGE:
        return ERROR_INSUFFICIENT_BUFFER;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case EBUSY:
        return ERROR_BUSY;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EFAULT:
        return ERROR_NOACCESS;
    // Gives 1223, whose sentence speaks of the user, and not 995 (ERROR_OPERATION_ABORTED).
    case ECANCELED:
        return ERROR_CANCELLED;
    // A signal can interrupt many blocking calls, so 10004 may come from a file or a pipe and does
    // not prove that a socket was used.
    case EINTR:
        return WSAEINTR;
    // Means that the call would have had to wait. Non-blocking pipes raise it as well as sockets.
    case EAGAIN:
        return WSAEWOULDBLOCK;
    // On Linux a non-blocking connect that has started ends this way and is pending, not failed.
    // Windows reports WSAEWOULDBLOCK at that point, so code written to the Windows habit must test
    // 10036 as well.
    case EINPROGRESS:
        return WSAEINPROGRESS;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ECONNABORTED:
        return WSAECONNABORTED;
    case ECONNRESET:
        return WSAECONNRESET;
    case ENOTCONN:
        return WSAENOTCONN;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case EHOSTUNREACH:
        return WSAEHOSTUNREACH;
    default:
        // The number is kept in the low bits: ELOOP, 40 on Linux, gives 0x20000028.
        // SysErrorMessage recognises the result only while the number fits in 16 bits; a negative
        // one sets the upper bits too and gets the generic sentence.
        return kBitErrnoNonTraduit | static_cast<uint32_t>(numero);
    }
}

// Call it straight after the failing call, before anything that may set errno again, such as
// closing a descriptor. Since it stores through SetLastError, the detailed text of an earlier
// error no longer shows. An errno of 13 (EACCES on Linux) records and returns 5.
uint32_t MemoriserErrno() noexcept {
    const int numero = errno;
    const uint32_t code = ErreurWindowsDepuisErrno(numero);
    SetLastError(code);
    // Puts back the value read at the start, so the caller can still test the exact errno after
    // this call.
    errno = numero;
    return code;
}

// Tries an exact match, then an untranslated errno, then falls back on a generic sentence, so
// there is a text for every code. It neither reads nor changes the thread's last error.
String SysErrorMessage(uint32_t code) {
    // A plain scan from the top: the rows need no sorting, and if a code were entered twice the
    // first row would win.
    for (const TMessage& m : kMessages)
        if (m.Code == code) return m.Texte;
    // Tests the whole upper half and not just bit 29: 0x20000028 passes and reads as errno 40,
    // while 0xA0000001, which also has bit 29 set, goes on to the generic text.
    if ((code & 0xFFFF0000u) == kBitErrnoNonTraduit)
        return u"Erreur du système d'exploitation (errno " + IntToStr(code & ~kBitErrnoNonTraduit) +
               u").";
    // The number stays in the sentence so that the error can still be identified: 3000 gives
    // "Erreur système inconnue (3000).".
    return u"Erreur système inconnue (" + IntToStr(code) + u").";
}

} // namespace plateforme
