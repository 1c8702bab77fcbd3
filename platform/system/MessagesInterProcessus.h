#pragma once
// Window messages between the processes of one user: a small local message bus.
//
// Registered message numbers: the same name (compared without regard to case) gives the same
// number, 0xC000 to 0xFFFF, in every process of the user. The names and their numbers are a
// table file in the user's named-objects folder "messages" (platform/system/ObjetsNommes.h),
// read and extended under a lock and rewritten atomically.
//
// Each listening process has a datagram socket of its own in that folder, named after its
// pid. A message is accepted only from a process of the same user: the kernel stamps each
// datagram with its sender's credentials (SO_PASSCRED), and another user's are dropped. A
// sender that finds a socket nobody listens on any more removes it.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace plateforme {

constexpr uint32_t kPremierMessageEnregistre = 0xC000;
constexpr uint32_t kDernierMessageEnregistre = 0xFFFF;

// The number of the name, registered when new; 0 (with the last error) for an empty name,
// a full table or a folder refused.
uint32_t EnregistrerMessageNomme(const String& ANom);

// Called on the listening thread for each accepted message, with the sender's pid.
using TRecepteurMessagesInterProcessus =
    std::function<void(uint32_t AMessage, uint64_t AWParam, int64_t ALParam, uint32_t APid)>;

// Starts listening (once per process; a second call replaces the receiver). False with the
// last error when the socket could not be made.
bool DemarrerEcouteMessagesInterProcessus(TRecepteurMessagesInterProcessus ARecepteur);
// Stops listening and removes this process's socket; the receiver is not called once this
// returns.
void ArreterEcouteMessagesInterProcessus();

// Sends to the process's socket; false when it does not listen (its stale socket is then
// removed) or the message could not be sent.
bool PosterMessageInterProcessus(uint32_t APid, uint32_t AMessage, uint64_t AWParam,
                                 int64_t ALParam);
// Sends on a datagram socket already connected to a listener's socket (what the two above do
// once they have connected one); false when it could not be sent.
bool EnvoyerMessageSurSocket(int ADescripteur, uint32_t AMessage, uint64_t AWParam,
                             int64_t ALParam);
// Sends to every listening process of the user but this one; the number reached.
uint32_t DiffuserMessageInterProcessus(uint32_t AMessage, uint64_t AWParam, int64_t ALParam);

// The pids of the processes of the user that listen (the sockets of the folder).
std::vector<uint32_t> ProcessusEcoutant();
// The path of the process's socket ("" when the folder is unknown).
String CheminSocketMessages(uint32_t APid);

} // namespace plateforme
