/*
 * Keeps a process-wide table from service GUID to declared options and stamps those options onto
 * service descriptions. Appliquer works on a copy taken by Declarees, so the mutex guards the
 * table but not the description being changed. A later Declarer or Oublier does not alter a
 * description already stamped; Appliquer must be run on it again.
 */
#include "communication/OptionsServicesDeclarees.h"

#include "communication/SerialisationAuto.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <map>
#include <mutex>

KT_CHAINE_RESSOURCE(
    RS_MethodeOptionsInconnue_SS,
    u"Des options sont déclarées pour la méthode %s du service %s, qui ne l'a pas.");

namespace {

struct TRegistre {
    std::mutex Verrou;
    std::map<TGUID, OptionsServicesDeclarees::TOptionsService> Services;
};

TRegistre& Registre() {
    // Built on the first call, so it is ready even for a declaration made during static
    // initialisation.
    static TRegistre registre;
    return registre;
}

} // namespace

namespace OptionsServicesDeclarees {

void Declarer(const TGUID& AGuid, const TOptionsService& AOptions) {
    TRegistre& r = Registre();
    const std::lock_guard<std::mutex> verrou(r.Verrou);
    r.Services[AGuid] = AOptions;
}

void Oublier(const TGUID& AGuid) {
    TRegistre& r = Registre();
    const std::lock_guard<std::mutex> verrou(r.Verrou);
    r.Services.erase(AGuid);
}

TOptionsService Declarees(const TGUID& AGuid) {
    TRegistre& r = Registre();
    const std::lock_guard<std::mutex> verrou(r.Verrou);
    const auto it = r.Services.find(AGuid);
    // Copied while the lock is held, so the caller can read the result after another thread
    // replaces or erases the entry.
    return it != r.Services.end() ? it->second : TOptionsService{};
}

bool EstDeclare(const TGUID& AGuid) {
    TRegistre& r = Registre();
    const std::lock_guard<std::mutex> verrou(r.Verrou);
    return r.Services.count(AGuid) != 0;
}

void Appliquer(TInfoServiceInvocable* ADescription) {
    if (ADescription == nullptr) throw EArgumentException(plateforme::RS_ArgumentNonValide);
    const TOptionsService options = Declarees(ADescription->GetGuidService());
    ADescription->SetAutorisationsSpeciales(options.Options);
    // Clears every method first, so that bits already in the description do not survive on methods
    // the declaration leaves out.
    for (int32_t m = 0; m < ADescription->NombreMethodes(); ++m)
        ADescription->GetMethode(m)->SetAutorisationsSpeciales(0);
    for (const TOptionsMethode& methode : options.Methodes) {
        TInfoMethodeServiceInvocable* decrite = ADescription->MethodeDeNom(methode.Nom);
        if (decrite == nullptr)
            throw Exception(
                Format(RS_MethodeOptionsInconnue_SS, {methode.Nom, ADescription->GetNomService()}));
        decrite->SetAutorisationsSpeciales(methode.Options);
    }
}

Ref<IInfoServiceInvocable> DescriptionLocale(PTypeInfo AType) {
    auto* description = Creer<TInfoServiceInvocableAuto>(AType, 0);
    // Takes hold of the description before Appliquer, which can throw.
    Ref<IInfoServiceInvocable> resultat(description);
    Appliquer(description);
    return resultat;
}

} // namespace OptionsServicesDeclarees
