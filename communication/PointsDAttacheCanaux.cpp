/*
 * Opens, describes and closes communication channels over three transports: the server end of a
 * named pipe, its client end, and an outgoing TCP connection. Each OuvrirCanal creates a handle,
 * attaches it to the caller's I/O completion port and connects it, returning 0 or a system error
 * code, which may be the one for an operation still pending. ACanal is filled in as soon as a
 * handle exists, so after a later failure the caller still has to pass it to FermerCanal. The
 * server end can open one instance after another, whereas a client end opens a single channel per
 * Initialiser.
 */
#include "communication/PointsDAttacheCanaux.h"

#include "communication/UtilitairesWinsock.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/system/Sockets.h"
#include "platform/system/TubesNommes.h"
#include "serialization/json/JSONUtilitaire.h"
#include "windows/I_DroitsWindows.h"

#include <string>

using namespace plateforme;

KT_DEFINIR_CLASSE(TPointDAttacheCanaux, TInterfacedObject, IPointDAttacheCanauxCommunication)
KT_DEFINIR_CLASSE(TPointDAttacheServeurTubesNommes, TPointDAttacheCanaux)
KT_DEFINIR_CLASSE(TPointDAttacheClientTubeNomme, TPointDAttacheCanaux)
KT_DEFINIR_CLASSE(TPointDAttacheClientSocket, TPointDAttacheCanaux)

namespace {

HANDLE HandleDuCanal(THandleCanal ACanal) {
    return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(ACanal));
}

// Both forms of "no handle" are matched here, so callers compare with CANAL_INVALIDE alone.
// HandleDuCanal does not do the reverse mapping.
THandleCanal CanalDuHandle(HANDLE AHandle) {
    return AHandle == INVALID_HANDLE_VALUE
               ? CANAL_INVALIDE
               : static_cast<THandleCanal>(reinterpret_cast<uintptr_t>(AHandle));
}

// The identifier is the decimal value of the handle: channel 420 gives "CN_420".
String Identifiant(THandleCanal ACanal) {
    return u"CN_" + DeUtf8(std::to_string(ACanal));
}

// The serializer escapes every character JSON requires. The name keeps its Windows form; its
// backslashes are doubled by the escaping, as the readers of the description expect.
String DescriptionTube(const String& ARole, const String& ANom, THandleCanal ACanal) {
    TJSONValue description = TJSONValue::object();
    description["type"] = "namedpipe";
    description["role"] = EnUtf8(ARole);
    description["name"] = EnUtf8(ANom);
    description["id"] = EnUtf8(Identifiant(ACanal));
    // The -1 keeps the JSON on one line, false leaves non-ASCII characters unescaped, and the
    // replace handler substitutes invalid UTF-8 instead of throwing.
    return DeUtf8(description.dump(-1, ' ', false, TJSONValue::error_handler_t::replace));
}

// Call it straight after the function that failed: a later system call may overwrite the code.
int32_t DernierCode() {
    return static_cast<int32_t>(GetLastError());
}

} // namespace

// --- server pipe ---

TPointDAttacheServeurTubesNommes::TPointDAttacheServeurTubesNommes(
    const String& ANom, uint32_t AModeOuverture, uint32_t AModeDonnees, uint32_t ANbInstancesMax,
    uint32_t ATailleTamponSortie, uint32_t ATailleTamponEntree, uint32_t ATimeoutParDefaut,
    const String& ASddl)
    : FNom(ANom), FModeOuverture(AModeOuverture), FModeDonnees(AModeDonnees),
      FNbInstancesMax(ANbInstancesMax), FTailleTamponSortie(ATailleTamponSortie),
      FTailleTamponEntree(ATailleTamponEntree), FTimeoutParDefaut(ATimeoutParDefaut) {
    // Without a descriptor FDroits stays unset, and the pipe is created with null attributes, that
    // is, with the system's default security.
    if (!ASddl.empty()) FDroits = CreerDroitsWindows(ASddl, false);
}

TPointDAttacheServeurTubesNommes::~TPointDAttacheServeurTubesNommes() {
    Finaliser();
}

// Creates an instance early only when the first-instance flag is set, so that a name already in
// use is reported here rather than at the first opening. The instance is kept for the first
// OuvrirCanal.
int32_t TPointDAttacheServeurTubesNommes::Initialiser(HANDLE) {
    if ((FModeOuverture & FILE_FLAG_FIRST_PIPE_INSTANCE) == 0) return 0;
    SECURITY_ATTRIBUTES* attributs = FDroits ? FDroits->AttributsSecurite() : nullptr;
    FPremiereInstance =
        CreateNamedPipeW(FNom.c_str(), FModeOuverture, FModeDonnees, FNbInstancesMax,
                         FTailleTamponSortie, FTailleTamponEntree, FTimeoutParDefaut, attributs);
    const int32_t code = DernierCode();
    // Only the very first instance asks to be the first, whatever its outcome.
    FModeOuverture &= ~FILE_FLAG_FIRST_PIPE_INSTANCE;
    // The code saved above means something only if the creation failed, so success returns an
    // explicit 0.
    return FPremiereInstance == INVALID_HANDLE_VALUE ? code : 0;
}

// Closes only an instance that no OuvrirCanal has taken; channels already handed out belong to the
// caller. The member is reset before the close, so a second call, such as the destructor's, finds
// nothing to do.
int32_t TPointDAttacheServeurTubesNommes::Finaliser() {
    if (FPremiereInstance == INVALID_HANDLE_VALUE) return 0;
    const HANDLE instance = FPremiereInstance;
    FPremiereInstance = INVALID_HANDLE_VALUE;
    return CloseHandle(instance) ? 0 : DernierCode();
}

int32_t TPointDAttacheServeurTubesNommes::OuvrirCanal(HANDLE APort, OVERLAPPED* APtrOverlapped,
                                                      void*, THandleCanal& ACanal) {
    // The instance made by Initialiser, if there is one, passes to the caller. Resetting the
    // member keeps Finaliser from closing it too, and makes the next call create a new instance.
    HANDLE canal = FPremiereInstance;
    FPremiereInstance = INVALID_HANDLE_VALUE;
    if (canal == INVALID_HANDLE_VALUE) {
        SECURITY_ATTRIBUTES* attributs = FDroits ? FDroits->AttributsSecurite() : nullptr;
        canal = CreateNamedPipeW(FNom.c_str(), FModeOuverture, FModeDonnees, FNbInstancesMax,
                                 FTailleTamponSortie, FTailleTamponEntree, FTimeoutParDefaut,
                                 attributs);
    }
    // Read before other calls can change it. If the instance came from Initialiser this value is
    // unrelated, but it is returned only when there is no handle.
    const int32_t codeCreation = DernierCode();
    ACanal = CanalDuHandle(canal);
    // Only the very first instance asks to be the first, whatever its outcome.
    FModeOuverture &= ~FILE_FLAG_FIRST_PIPE_INSTANCE;
    if (canal == INVALID_HANDLE_VALUE) return codeCreation;
    // The port must be attached before the connection starts, so that its completion is delivered
    // there. The completion key is 0 for every channel and cannot tell them apart.
    if (CreateIoCompletionPort(canal, APort, 0, 0) == nullptr) return DernierCode();
    if (ConnectNamedPipe(canal, APtrOverlapped)) return 0;
    const int32_t code = DernierCode();
    // ERROR_PIPE_CONNECTED means that a client arrived between the creation and ConnectNamedPipe:
    // the channel is ready and nothing is left to wait for, hence 0. ERROR_IO_PENDING, the usual
    // result while no client is there, is returned as it is.
    return code == static_cast<int32_t>(ERROR_PIPE_CONNECTED) ? 0 : code;
}

bool TPointDAttacheServeurTubesNommes::DecrireCanal(THandleCanal ACanal, String& ADescription) {
    ADescription = DescriptionTube(u"server", FNom, ACanal);
    return true;
}

int32_t TPointDAttacheServeurTubesNommes::FermerCanal(THandleCanal ACanal) {
    if (ACanal == CANAL_INVALIDE) return 0;
    const HANDLE canal = HandleDuCanal(ACanal);
    // Disconnecting cuts the client off and discards data it has not read. If it fails, the handle
    // is closed all the same, and the code saved before the close is the one returned.
    if (!DisconnectNamedPipe(canal)) {
        const int32_t code = DernierCode();
        CloseHandle(canal);
        return code;
    }
    return CloseHandle(canal) ? 0 : DernierCode();
}

bool TPointDAttacheServeurTubesNommes::EstEnModeMessage() {
    return (FModeDonnees & PIPE_TYPE_MESSAGE) != 0;
}

// --- client pipe ---

TPointDAttacheClientTubeNomme::TPointDAttacheClientTubeNomme(const String& ANom,
                                                             uint32_t AAccesDesire, uint32_t AMode,
                                                             bool AVerifierServeurLocal)
    : FNom(ANom), FAccesDesire(AAccesDesire), FMode(AMode),
      FVerifierServeurLocal(AVerifierServeurLocal) {}

// Allows one more opening; a channel opened earlier is not closed here.
int32_t TPointDAttacheClientTubeNomme::Initialiser(HANDLE) {
    FCanalOuvert = false;
    return 0;
}

int32_t TPointDAttacheClientTubeNomme::OuvrirCanal(HANDLE APort, OVERLAPPED*, void*,
                                                   THandleCanal& ACanal) {
    // A repeated call returns 0 without touching ACanal, so 0 alone does not prove that a channel
    // was opened. The flag is set before the attempt, so a failed one is not repeated either until
    // Initialiser runs again.
    if (FCanalOuvert) return 0;
    FCanalOuvert = true;
    // The open completes within the call, so the OVERLAPPED parameter is unused.
    // FILE_FLAG_OVERLAPPED is still needed for the completion port.
    const HANDLE canal = CreateFileW(FNom.c_str(), FAccesDesire, 0, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OVERLAPPED, nullptr);
    const int32_t codeCreation = DernierCode();
    ACanal = CanalDuHandle(canal);
    if (canal == INVALID_HANDLE_VALUE) return codeCreation;
    // The server's account is checked before the channel is attached to the port, so a refused
    // server never reaches the exchange of data. ACanal is already set, and the caller closes it.
    if (FVerifierServeurLocal) {
        uint32_t uid = 0;
        uint32_t pid = 0;
        if (!plateforme::LireIdentiteServeurTube(canal, uid, pid)) return DernierCode();
        if (!plateforme::ServeurLocalAdmis(uid)) {
            const String texte =
                u"Accès refusé : le serveur local du tube « " + FNom +
                u" » s'exécute sous un compte qui n'est ni root, ni le compte de service « " +
                plateforme::NomCompteServiceServeurs() + u" », ni celui de ce programme (uid " +
                IntToStr(static_cast<int64_t>(uid)) + u", processus " +
                IntToStr(static_cast<int64_t>(pid)) + u").";
            plateforme::NoterUneFois(plateforme::EVENTLOG_AUDIT_FAILURE, texte);
            plateforme::DefinirErreurDetaillee(ERROR_ACCESS_DENIED, texte);
            // The constant is returned rather than the last error, so the logging above cannot
            // alter the result.
            return static_cast<int32_t>(ERROR_ACCESS_DENIED);
        }
    }
    if (CreateIoCompletionPort(canal, APort, 0, 0) == nullptr) return DernierCode();
    // The client end of a pipe opens in byte-read mode whatever the server chose, so the wanted
    // mode is applied afterwards. The local copy is there because the call takes a pointer.
    DWORD mode = FMode;
    if (!SetNamedPipeHandleState(canal, &mode, nullptr, nullptr)) return DernierCode();
    return 0;
}

bool TPointDAttacheClientTubeNomme::DecrireCanal(THandleCanal ACanal, String& ADescription) {
    ADescription = DescriptionTube(u"client", FNom, ACanal);
    return true;
}

// There is no disconnect step as on the server side: DisconnectNamedPipe is for the server end
// only.
int32_t TPointDAttacheClientTubeNomme::FermerCanal(THandleCanal ACanal) {
    return CloseHandle(HandleDuCanal(ACanal)) ? 0 : DernierCode();
}

// The client tests the read mode that it sets itself, while the server tests the type given when
// the pipe was created.
bool TPointDAttacheClientTubeNomme::EstEnModeMessage() {
    return (FMode & PIPE_READMODE_MESSAGE) != 0;
}

// --- TCP client ---

TPointDAttacheClientSocket::TPointDAttacheClientSocket(const sockaddr_storage& AAdresse,
                                                       uint32_t ADelaiConnexion)
    : FAdresse(AAdresse), FDelaiConnexion(ADelaiConnexion) {
    // The local address must be of the same family as the remote one, or the bind in OuvrirCanal
    // would fail.
    FAdresseLocale.ss_family = FAdresse.ss_family;
    UtilitairesWinsock::InitialiserWinsock();
}

bool TPointDAttacheClientSocket::AvecVerificationInactivite() {
    return true;
}
int32_t TPointDAttacheClientSocket::Initialiser(HANDLE) {
    FCanalOuvert = false;
    return 0;
}

int32_t TPointDAttacheClientSocket::OuvrirCanal(HANDLE APort, OVERLAPPED* APtrOverlapped, void*,
                                                THandleCanal& ACanal) {
    if (FCanalOuvert) return 0;
    FCanalOuvert = true;
    const SOCKET s = plateforme::socket(FAdresse.ss_family, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return WSAGetLastError();
    // Set before the remaining steps, so that each error return below leaves the caller a socket
    // to close.
    ACanal = s;
    LPFN_CONNECTEX connecter = nullptr;
    TGUID guid = WSAID_CONNECTEX;
    DWORD octets = 0;
    // ConnectEx is an extension whose address has to be requested from the socket's provider at
    // run time.
    if (WSAIoctl(s, SIO_GET_EXTENSION_FUNCTION_POINTER, &guid, sizeof guid, &connecter,
                 sizeof connecter, &octets, nullptr, nullptr) == SOCKET_ERROR)
        return WSAGetLastError();
    if (CreateIoCompletionPort(HandleDepuisSocket(s), APort, 0, 0) == nullptr) return DernierCode();
    // ConnectEx refuses a socket that is not bound, unlike a plain connect, which binds it
    // implicitly.
    if (plateforme::bind(s, reinterpret_cast<const SOCKADDR*>(&FAdresseLocale),
                         sizeof FAdresseLocale) == SOCKET_ERROR)
        return WSAGetLastError();
    if (DefinirDelaiConnexion(s, FDelaiConnexion) == SOCKET_ERROR) return WSAGetLastError();
    // No data is sent with the connection. A false result is normal here: the pending code it
    // returns means that the outcome will arrive through APtrOverlapped on the port.
    if (!connecter(s, reinterpret_cast<const SOCKADDR*>(&FAdresse), sizeof FAdresse, nullptr, 0,
                   nullptr, APtrOverlapped))
        return WSAGetLastError();
    return 0;
}

bool TPointDAttacheClientSocket::DecrireCanal(THandleCanal ACanal, String& ADescription) {
    ADescription.clear();
    const SOCKET s = static_cast<SOCKET>(ACanal);
    sockaddr_storage locale{}, distante{};
    int tailleLocale = sizeof locale, tailleDistante = sizeof distante;
    // After ConnectEx, getsockname and getpeername work only once the socket's context is updated,
    // so that call comes first. This needs an established connection; on failure the description
    // stays empty.
    if (ActualiserContexteConnexion(s) == SOCKET_ERROR ||
        plateforme::getsockname(s, reinterpret_cast<SOCKADDR*>(&locale), &tailleLocale) ==
            SOCKET_ERROR ||
        plateforme::getpeername(s, reinterpret_cast<SOCKADDR*>(&distante), &tailleDistante) ==
            SOCKET_ERROR)
        return false;
    TJSONValue description = TJSONValue::object();
    description["type"] = "tcp";
    description["role"] = "client";
    description["localaddress"] = EnUtf8(UtilitairesWinsock::AdresseVersChaine(locale));
    description["remoteaddress"] = EnUtf8(UtilitairesWinsock::AdresseVersChaine(distante));
    description["id"] = EnUtf8(Identifiant(ACanal));
    ADescription = DeUtf8(description.dump(-1, ' ', false, TJSONValue::error_handler_t::replace));
    return true;
}

int32_t TPointDAttacheClientSocket::FermerCanal(THandleCanal ACanal) {
    const SOCKET s = static_cast<SOCKET>(ACanal);
    // Forgotten before the close, because the system may give the same socket number to a new
    // connection straight afterwards.
    OublierConnexion(s);
    return plateforme::closesocket(s) == SOCKET_ERROR ? WSAGetLastError() : 0;
}

bool TPointDAttacheClientSocket::EstEnModeMessage() {
    return false;
}

// Timeouts, resets and aborted connections are ordinary ends of a TCP link and return false; other
// codes return true. Aborts are listed in both their system and Winsock forms.
bool TPointDAttacheClientSocket::EstErreurSignificative(int32_t ACode) {
    switch (static_cast<uint32_t>(ACode)) {
    case ERROR_NETNAME_DELETED:
    case ERROR_SEM_TIMEOUT:
    case ERROR_CONNECTION_ABORTED:
    case WSAECONNABORTED:
    case WSAECONNRESET:
        return false;
    default:
        return true;
    }
}
