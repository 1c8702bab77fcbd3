#include "foundation/system/ImplSurchargeRepertoiresWindows.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_SurchargeIntrouvable, u"Élément introuvable");

KT_DEFINIR_CLASSE(TSurchargeRepertoireWindows, TObjetInterfacable, ISurchargeRepertoiresWindows)

TSurchargeRepertoireWindows::TSurchargeRepertoireWindows() : TObjetInterfacable(true) {}

TSurchargeRepertoireWindows::~TSurchargeRepertoireWindows() = default;

bool TSurchargeRepertoireWindows::AjouterSurcharge(const String& ANom, const String& ADossier) {
    std::lock_guard verrou(FVerrou);
    const bool present = std::any_of(FSurcharges.begin(), FSurcharges.end(),
                                     [&](const auto& paire) { return paire.first == ANom; });
    if (present) return false;
    FSurcharges.emplace_back(ANom, ADossier);
    return true;
}

std::vector<String> TSurchargeRepertoireWindows::NomsSurcharges() {
    std::lock_guard verrou(FVerrou);
    std::vector<String> noms;
    noms.reserve(FSurcharges.size());
    for (const auto& paire : FSurcharges)
        noms.push_back(paire.first);
    return noms;
}

String TSurchargeRepertoireWindows::DossierSurcharge(const String& ANom) {
    std::lock_guard verrou(FVerrou);
    for (const auto& paire : FSurcharges)
        if (paire.first == ANom) return paire.second;
    throw EListError(RS_SurchargeIntrouvable);
}
