#pragma once
// Registered window messages by which the suite's programs ask each other to do things (so
// far: to stop), their broadcast, and the windows that accept them from other processes.
// Only the processes of the same user reach each other (platform/vcl/Messages.h).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <initializer_list>

struct HWND__;
using HWND = HWND__*;

enum TypeOperationInterProcessus : uint8_t { OIP_ArretDemande };
KT_INFOS_ENUMERATION(TypeOperationInterProcessus, OIP_ArretDemande)

namespace GestionMessagesWindowsInterProcessus {

// "%s#%s": the text lower-cased in the user's locale and the operation's name.
String NomMessage(const String& ATexte, TypeOperationInterProcessus AOperation);
// The number of that name; 0 when the platform refuses it.
uint32_t EnregistrerMessage(const String& ATexte, TypeOperationInterProcessus AOperation);
// Posted to the other processes' windows that accept it, not to this process's; wParam the
// session of this process when AAvecSession, else 0; lParam 0.
void DiffuserMessage(uint32_t AMessage, bool AAvecSession);
// The window accepts each non-zero message of the list from other processes.
void AutoriserMessages(HWND AFenetre, std::initializer_list<uint32_t> AMessages);

} // namespace GestionMessagesWindowsInterProcessus
