/*
 * Pairs each pending exchange id with its subscriber and routes what comes back to it. A callback
 * response leaves the entry in place, while a final response, an exception or an end first takes
 * it out through Retirer and then calls the subscriber. Thanks to that order, a subscriber that
 * ends its own exchange again from inside the call finds nothing. A separate list of recently
 * given ids lets them be interrupted as a group.
 */
#include "communication/GestionnaireReponsesServicesInvocables.h"

#include "foundation/objects/DictionnaireExtensions.h"

#include <exception>
#include <utility>

KT_DEFINIR_CLASSE(TGestionnaireReponsesServicesInvocables, TObjetInterfacable,
                  IGestionnaireReponsesServicesInvocables)

namespace {
constexpr int32_t kDernierIdEchange = 2147483647;
}

TGestionnaireReponsesServicesInvocables::TGestionnaireReponsesServicesInvocables()
    : TObjetInterfacable(true) {}

TGestionnaireReponsesServicesInvocables::~TGestionnaireReponsesServicesInvocables() = default;

// The counter moves on even when the id is refused: if id 1 is still pending after 2147483647, the
// call raises with FDernierId at 1, and the next call tries 2.
int32_t TGestionnaireReponsesServicesInvocables::EnregistrerAbonne(
    IAbonneReponseServiceInvocable* AAbonne) {
    if (FDernierId == kDernierIdEchange) FDernierId = 0;
    ++FDernierId;
    const int32_t id = FDernierId;
    if (FNoeudLibre.empty()) {
        if (!FAbonnes.try_emplace(id, AAbonne).second) throw EListError(RS_DoublonsNonAutorises);
    } else {
        FNoeudLibre.key() = id;
        FNoeudLibre.mapped() = AAbonne;
        auto issue = FAbonnes.insert(std::move(FNoeudLibre));
        if (!issue.inserted) {
            // A refused insert hands the node back; it stays the spare, emptied so that it keeps
            // no reference to the refused subscriber.
            FNoeudLibre = std::move(issue.node);
            FNoeudLibre.mapped() = nullptr;
            throw EListError(RS_DoublonsNonAutorises);
        }
    }
    FIdsRecents.push_back(id);
    return id;
}

void TGestionnaireReponsesServicesInvocables::OublierEchangesRecents() {
    FIdsRecents.clear();
}

void TGestionnaireReponsesServicesInvocables::InterrompreEchangesRecents(const String& AMessage) {
    // Moved to a local list because SurFin may register an exchange, which would grow FIdsRecents
    // during the loop. Ids already ended are still listed; Retirer finds nothing for them.
    const std::vector<int32_t> ids = std::move(FIdsRecents);
    FIdsRecents.clear();
    for (int32_t id : ids)
        TerminerEchange(id, true, AMessage);
}

Ref<IAbonneReponseServiceInvocable>
TGestionnaireReponsesServicesInvocables::Retirer(int32_t AIdEchange) {
    auto it = FAbonnes.find(AIdEchange);
    if (it == FAbonnes.end()) return nullptr;
    // extract unlinks the node without freeing it, so EnregistrerAbonne can reuse its memory. A
    // single spare is kept: storing this one frees any earlier one.
    auto noeud = FAbonnes.extract(it);
    Ref<IAbonneReponseServiceInvocable> abonne = std::move(noeud.mapped());
    noeud.mapped() = nullptr;
    FNoeudLibre = std::move(noeud);
    return abonne;
}

void TGestionnaireReponsesServicesInvocables::TransmettreReponse(int32_t AIdEchange,
                                                                 int32_t AIndiceMethode,
                                                                 IContexteSerialisation* AContexte,
                                                                 const TBytes& ADonnees,
                                                                 uint32_t AFlags) {
    if (AIndiceMethode == INDICE_METHODE_REPONSE_FINALE) {
        const Ref<IAbonneReponseServiceInvocable> abonne = Retirer(AIdEchange);
        if (!abonne) return;
        abonne->SurReponse(AIndiceMethode, AContexte, ADonnees, AFlags);
        abonne->SurFin(false, String());
        return;
    }
    auto it = FAbonnes.find(AIdEchange);
    if (it == FAbonnes.end()) return;
    // Our own reference: the subscriber may end its exchange from inside the call.
    const Ref<IAbonneReponseServiceInvocable> abonne = it->second;
    abonne->SurReponse(AIndiceMethode, AContexte, ADonnees, AFlags);
}

void TGestionnaireReponsesServicesInvocables::TransmettreReponseAPrendre(
    int32_t AIdEchange, IContexteSerialisation* AContexte, TBytes& ADonnees, uint32_t AFlags,
    size_t ADebut) {
    const Ref<IAbonneReponseServiceInvocable> abonne = Retirer(AIdEchange);
    if (!abonne) return;
    // Unlike the interface's default, this shifts no bytes: with ADebut 16 and 100 bytes, the
    // subscriber gets all 100 and the response starts at index 16.
    abonne->SurReponseAPrendre(AContexte, ADonnees, AFlags, ADebut);
    abonne->SurFin(false, String());
}

void TGestionnaireReponsesServicesInvocables::TransmettreException(
    int32_t AIdEchange, std::unique_ptr<Exception> AException) {
    const Ref<IAbonneReponseServiceInvocable> abonne = Retirer(AIdEchange);
    if (!abonne) return; // the exception is freed with AException
    abonne->SurException(std::move(AException));
    // Flagged as no error, since SurException has already carried the failure.
    abonne->SurFin(false, String());
}

void TGestionnaireReponsesServicesInvocables::TerminerEchange(int32_t AIdEchange, bool AErreur,
                                                              const String& AMessage) {
    if (AIdEchange != 0) {
        const Ref<IAbonneReponseServiceInvocable> abonne = Retirer(AIdEchange);
        if (abonne) abonne->SurFin(AErreur, AMessage);
        return;
    }
    // Taken out first: exchanges registered by a subscriber meanwhile are new ones, and a
    // subscriber that raises leaves none of the others pending forever.
    std::unordered_map<int32_t, Ref<IAbonneReponseServiceInvocable>> abonnes;
    abonnes.swap(FAbonnes);
    std::exception_ptr premiere;
    for (auto& [id, abonne] : abonnes) {
        try {
            abonne->SurFin(AErreur, AMessage);
        } catch (...) {
            // Later exceptions are dropped; the first is rethrown once every subscriber has had
            // its end.
            if (!premiere) premiere = std::current_exception();
        }
    }
    if (premiere) std::rethrow_exception(premiere);
}
