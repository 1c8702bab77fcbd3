/*
 * Derives lookup keys from reconnection tokens by hashing, and keeps frozen sessions in a vector
 * searched by those keys. Lookups by key, additions and removals all go through Trouver, so they
 * agree on what an equal key is. The registry holds a counted reference to a session from Ajouter
 * until Retirer or Vider.
 */
#include "sessions/gestion/SessionsGelees.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/system/Hachage.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace SessionsGelees {

TBytes EmpreinteJeton(const TGUID& AJeton) {
    return Hachage::Sha256Chaine(GUIDToString(AJeton));
}

// Hashing the digest again lets a caller that has just the digest, not the token, reach the same
// entry.
TBytes CleEmpreinte(const TBytes& AEmpreinte) {
    return Hachage::Sha256(AEmpreinte);
}

TBytes CleJeton(const TGUID& AJeton) {
    return CleEmpreinte(EmpreinteJeton(AJeton));
}

String EmpreinteCourte(const TGUID& AValeur) {
    static constexpr char16_t kChiffres[] = u"0123456789ABCDEF";
    const TBytes empreinte = Hachage::Sha256Chaine(GUIDToString(AValeur));
    String texte;
    for (size_t i = 0; i < 4; ++i) {
        // High half first: a byte 0xA7 gives 10, then 7, hence "A7"; four bytes make the eight
        // digits.
        texte += kChiffres[empreinte[i] >> 4];
        texte += kChiffres[empreinte[i] & 0x0F];
    }
    return texte;
}

} // namespace SessionsGelees

std::vector<TRegistreSessionsGelees::TEntree>::const_iterator
TRegistreSessionsGelees::Trouver(const TBytes& ACle) const {
    return std::find_if(FEntrees.begin(), FEntrees.end(),
                        [&](const TEntree& e) { return Hachage::ValeursEgales(e.first, ACle); });
}

bool TRegistreSessionsGelees::Contient(const TBytes& ACle) const {
    return Trouver(ACle) != FEntrees.end();
}

ISessionUtilisateur* TRegistreSessionsGelees::Chercher(const TBytes& ACle) const {
    const auto it = Trouver(ACle);
    // The pointer returned is borrowed: a caller that goes on using it after the entry is removed
    // needs its own reference.
    return it == FEntrees.end() ? nullptr : it->second.Get();
}

bool TRegistreSessionsGelees::ContientIdSession(const TGUID& AIdSession) const {
    return std::any_of(FEntrees.begin(), FEntrees.end(), [&](const TEntree& e) {
        // The null test matters because Ajouter stores whatever session it is given, null
        // included.
        return e.second && e.second->GetIdSession() == AIdSession;
    });
}

void TRegistreSessionsGelees::Ajouter(const TBytes& ACle, ISessionUtilisateur* ASession) {
    if (Contient(ACle)) throw EListError(RS_DoublonsNonAutorises);
    FEntrees.emplace_back(ACle, Ref<ISessionUtilisateur>(ASession));
}

Ref<ISessionUtilisateur> TRegistreSessionsGelees::Retirer(const TBytes& ACle) {
    const auto it = Trouver(ACle);
    if (it == FEntrees.end()) return nullptr;
    // The reference is taken before the erase, which destroys the entry's own and could otherwise
    // release the session.
    Ref<ISessionUtilisateur> session = it->second;
    FEntrees.erase(it);
    return session;
}
