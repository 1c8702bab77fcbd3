#pragma once
// The frozen sessions of a sessions manager: the key derived from a reconnection token, the
// entries kept under it, and the task that purges the old ones. The manager's own frozen-
// session operations (freeze, thaw, lookup by digest, purge) are defined with this unit.

#include "foundation/declarations/I_SessionUtilisateur.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"
#include "windows/TachePlanifiee.h"

#include <cstdint>
#include <utility>
#include <vector>

class IGestionSessionsUtilisateurs;

namespace SessionsGelees {

using TEntree = std::pair<TBytes, Ref<ISessionUtilisateur>>;
using TEntrees = std::vector<TEntree>;

// SHA-256 of the UTF-8 bytes of the token's GUID text (braces, upper case): 32 bytes.
TBytes EmpreinteJeton(const TGUID& AJeton);
// SHA-256 of a token digest (a digest of another size gives a key no token has).
TBytes CleEmpreinte(const TBytes& AEmpreinte);
// The key of the frozen session of that token: CleEmpreinte(EmpreinteJeton(AJeton)).
TBytes CleJeton(const TGUID& AJeton);

// What traces and journals show of a session identifier or a token: the first 8 hexadecimal
// digits of the SHA-256 of its GUID text, never the value itself (Hachage::EmpreinteCourte,
// which the floors below the sessions call).
String EmpreinteCourte(const TGUID& AValeur);

// Keys compared by length and content; entries kept in the order of their freezing.
ISessionUtilisateur* Chercher(const TEntrees& AEntrees, const TBytes& ACle);
bool ContientIdSession(const TEntrees& AEntrees, const TGUID& AIdSession);
// EListError "Doublons non autorisés" for a key already present; nothing is then changed.
void Ajouter(TEntrees& AEntrees, const TBytes& ACle, ISessionUtilisateur* ASession);
// The entry's session (nil when absent), no longer held by the entries.
Ref<ISessionUtilisateur> Retirer(TEntrees& AEntrees, const TBytes& ACle);
// Removes the entry only while it still holds ASession (not thawed nor replaced meanwhile);
// true when it did.
bool RetirerSiToujours(TEntrees& AEntrees, const TBytes& ACle, const ISessionUtilisateur* ASession);

} // namespace SessionsGelees

// Every 30 seconds, purges the manager's old frozen sessions. Run by the application's
// scheduled-task services; freed by the manager's Terminer, never by its reference count.
class TTacheAutoPurgeVieillesSessionsGelees : public TTachePlanifiee {
    KT_CLASSE(TTacheAutoPurgeVieillesSessionsGelees, TTachePlanifiee)
public:
    explicit TTacheAutoPurgeVieillesSessionsGelees(IGestionSessionsUtilisateurs* AGestion);
    void Executer() override;

private:
    Ref<IGestionSessionsUtilisateurs> FGestion;
};
