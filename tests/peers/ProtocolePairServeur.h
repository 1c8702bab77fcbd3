#pragma once
// What the simulated administered server and its tests share: the exception its service
// raises when armed, and the lines that steer it. The test writes one command per line on the
// peer's standard input and reads one answer line on its standard output; the peer writes
// "pret" once its pipe listens, and stops when its input closes.

#include "communication/OptionsServicesDeclarees.h"
#include "serialization/formats/ExceptionSerialisable.h"

#include <cstdint>
#include <utility>
#include <vector>

class EErreurPairServeur : public EExceptionSerialisable {
    KT_EXCEPTION(EErreurPairServeur, EExceptionSerialisable)
};

namespace pair_serveur {

// Declares the exception for serialisation: both processes call it before any call.
void Declarer();

// The options the peer offers its services with, as its arguments choose them: the fixed
// key unless "clecanal", compression with "compresse".
int32_t AutorisationsServices(bool ACompresse, bool ASousCleCanal);
// Those of the service called under the caller's session: the bits that leave the session
// out are taken away.
int32_t AutorisationsSessionAppel(int32_t AAutorisations);
// What a console declares for the peer's services (and their callback kinds) when the peer
// offers them with AAutorisations.
std::vector<std::pair<TGUID, OptionsServicesDeclarees::TOptionsService>>
OptionsServicesConsole(int32_t AAutorisations);

// The peer's first line once its pipe server listens.
inline constexpr const char* KPret = "pret";
// "exception <message>": the next call raises EErreurPairServeur with that message.
inline constexpr const char* KException = "exception";
// "couper": the next call closes its channel before answering.
inline constexpr const char* KCouper = "couper";
// "delai <ms>": the next call waits that long before answering.
inline constexpr const char* KDelai = "delai";
// "retenir": the next call's answer is held, the peer reading its input meanwhile, until a
// line "liberer" (answered at once; it releases the held answer, or disarms).
inline constexpr const char* KRetenir = "retenir";
inline constexpr const char* KLiberer = "liberer";
// "etat": answered "ok <saved sets>|<deleted sets>", names joined by commas.
inline constexpr const char* KEtat = "etat";
// "sessions": the peer offers its sessions services (SessionsPair.h) and carries the
// caller's session and languages in the annex data of every call from then on.
inline constexpr const char* KSessions = "sessions";
// "cle <hex>": the channel key set on the channel toward every interlocutor the peer knows;
// answered "ok", or "aucun" when it knows none yet.
inline constexpr const char* KCle = "cle";
inline constexpr const char* KAucun = "aucun";
// "versions": the peer offers the services of VersionsPair.h in its own versions.
inline constexpr const char* KVersions = "versions";
// "versionsclasse": the same, the appended method's parameter going by a serialiser class
// that only the peer knows (VersionsPair.h).
inline constexpr const char* KVersionsClasseNouvelle = "versionsclasse";
// "ordre": answered "ok <GUID>,<GUID>...", the services of the peer's proxies in the order it
// sends them.
inline constexpr const char* KOrdre = "ordre";
// "reecrire <method|*> <hex>": from then on, the description of the dynamic-options service
// that the peer sends carries those option bits added to the named method's (or the
// service's, for "*"); the calls the peer receives expect the rewritten options.
inline constexpr const char* KReecrire = "reecrire";
// "requetes": answered "ok <flags>", the clear flag words of the request packets the peer
// received since the last "requetes", in hexadecimal, joined by commas.
inline constexpr const char* KRequetes = "requetes";
// "utilisateursbase 1": a second interlocutor of the peer's process, of role 8 (the server
// of the user base), connects to the first one as a client; "utilisateursbase 0" lets it go.
inline constexpr const char* KBaseUtilisateurs = "utilisateursbase";
// "joint <role> 1|0": the same for a peer of any role (2: a further peer of the server).
inline constexpr const char* KPairJoint = "joint";
// "arret": the peer stops after answering.
inline constexpr const char* KArret = "arret";
// The answer to every accepted command.
inline constexpr const char* KOk = "ok";
// Arguments after the pipe name, in any order. "compresse": its service's messages are
// compressed. "clecanal": they are sealed with the channel key (set by "cle"), not the fixed
// one. "tcp": the peer listens on TCP (127.0.0.1, a port the system chooses) in place of its
// pipe, and writes "port <n>" before "pret".
inline constexpr const char* KArgCompresse = "compresse";
inline constexpr const char* KArgCleCanal = "clecanal";
inline constexpr const char* KArgTcp = "tcp";
inline constexpr const char* KPort = "port";
// "administre <table>": the peer is an administered server (role 0x100, with the services,
// the table and the steering lines of ServeurAdministrePair.h). "port <n>": with "tcp", the
// peer listens on that port (a restart on the same address).
inline constexpr const char* KArgAdministre = "administre";
inline constexpr const char* KArgPort = "port";

} // namespace pair_serveur
