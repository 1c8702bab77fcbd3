#include "sessions/manager/SessionsGelees.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/system/Hachage.h"
#include "platform/rtl/Exceptions.h"
#include "sessions/manager/I_GestionSessionsUtilisateurs.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TTacheAutoPurgeVieillesSessionsGelees, TTachePlanifiee)

namespace {

SessionsGelees::TEntrees::const_iterator Trouver(const SessionsGelees::TEntrees& AEntrees,
                                                 const TBytes& ACle) {
    return std::find_if(AEntrees.begin(), AEntrees.end(), [&](const SessionsGelees::TEntree& e) {
        return Hachage::ValeursEgales(e.first, ACle);
    });
}

} // namespace

namespace SessionsGelees {

TBytes EmpreinteJeton(const TGUID& AJeton) {
    return Hachage::Sha256Chaine(GUIDToString(AJeton));
}

TBytes CleEmpreinte(const TBytes& AEmpreinte) {
    return Hachage::Sha256(AEmpreinte);
}

TBytes CleJeton(const TGUID& AJeton) {
    return CleEmpreinte(EmpreinteJeton(AJeton));
}

String EmpreinteCourte(const TGUID& AValeur) {
    return Hachage::EmpreinteCourte(AValeur);
}

ISessionUtilisateur* Chercher(const TEntrees& AEntrees, const TBytes& ACle) {
    const auto it = Trouver(AEntrees, ACle);
    return it == AEntrees.end() ? nullptr : it->second.Get();
}

bool ContientIdSession(const TEntrees& AEntrees, const TGUID& AIdSession) {
    return std::any_of(AEntrees.begin(), AEntrees.end(), [&](const TEntree& e) {
        return e.second && e.second->GetIdSession() == AIdSession;
    });
}

void Ajouter(TEntrees& AEntrees, const TBytes& ACle, ISessionUtilisateur* ASession) {
    if (Trouver(AEntrees, ACle) != AEntrees.end()) throw EListError(RS_DoublonsNonAutorises);
    AEntrees.emplace_back(ACle, Ref<ISessionUtilisateur>(ASession));
}

Ref<ISessionUtilisateur> Retirer(TEntrees& AEntrees, const TBytes& ACle) {
    const auto it = Trouver(AEntrees, ACle);
    if (it == AEntrees.end()) return nullptr;
    Ref<ISessionUtilisateur> session = it->second;
    AEntrees.erase(it);
    return session;
}

bool RetirerSiToujours(TEntrees& AEntrees, const TBytes& ACle,
                       const ISessionUtilisateur* ASession) {
    const auto it = Trouver(AEntrees, ACle);
    if (it == AEntrees.end() || it->second.Get() != ASession) return false;
    AEntrees.erase(it);
    return true;
}

} // namespace SessionsGelees

// --- the task ---------------------------------------------------------------------------------

TTacheAutoPurgeVieillesSessionsGelees::TTacheAutoPurgeVieillesSessionsGelees(
    IGestionSessionsUtilisateurs* AGestion)
    : TTachePlanifiee(true, false, dsiBouclePrincApp), FGestion(AGestion) {
    SetPeriode(30.0 / 86400.0);
    SetDateDebut(Maintenant());
    SetActif(true);
}

void TTacheAutoPurgeVieillesSessionsGelees::Executer() {
    if (FGestion) FGestion->PurgerSessionsGelees(true);
}
