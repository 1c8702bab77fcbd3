#pragma once
// The frozen sessions of a sessions manager: the key derived from a reconnection token and
// the dictionary that keeps the frozen sessions under it. The manager drives freezing,
// thawing and purging; this unit keeps the entries and refuses a second one under a key
// before anything changes.

#include "foundation/declarations/I_SessionUtilisateur.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Flux.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace SessionsGelees {

// SHA-256 of the UTF-8 bytes of the token's GUID text (braces, upper case): 32 bytes.
TBytes EmpreinteJeton(const TGUID& AJeton);
// SHA-256 of a token digest (a digest of another size gives a key no token has).
TBytes CleEmpreinte(const TBytes& AEmpreinte);
// The key of the frozen session of that token: CleEmpreinte(EmpreinteJeton(AJeton)).
TBytes CleJeton(const TGUID& AJeton);

// What traces and journals show of a session identifier or a token: the first 8 hexadecimal
// digits of the SHA-256 of its GUID text, never the value itself.
String EmpreinteCourte(const TGUID& AValeur);

} // namespace SessionsGelees

// Keys compared by length and content; visited in the order of their freezing.
class TRegistreSessionsGelees {
public:
    using TEntree = std::pair<TBytes, Ref<ISessionUtilisateur>>;

    int32_t Nombre() const { return static_cast<int32_t>(FEntrees.size()); }
    bool Vide() const { return FEntrees.empty(); }
    bool Contient(const TBytes& ACle) const;
    // Nil when no entry has the key.
    ISessionUtilisateur* Chercher(const TBytes& ACle) const;
    // Whether a frozen session has that identifier.
    bool ContientIdSession(const TGUID& AIdSession) const;

    // EListError "Doublons non autorisés" for a key already present; the registry is then
    // left as it was.
    void Ajouter(const TBytes& ACle, ISessionUtilisateur* ASession);
    // The entry's session (nil when absent), no longer held by the registry.
    Ref<ISessionUtilisateur> Retirer(const TBytes& ACle);
    // A copy of the entries, safe to walk while entries are removed.
    std::vector<TEntree> Instantane() const { return FEntrees; }
    void Vider() { FEntrees.clear(); }

private:
    std::vector<TEntree>::const_iterator Trouver(const TBytes& ACle) const;

    std::vector<TEntree> FEntrees;
};
