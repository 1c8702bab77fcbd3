/*
 * Keeps extensions in a map from interface GUID to a counted reference, where one extension may
 * sit under several GUIDs. Additions reach AjouterExtension one GUID at a time; removals first
 * collect the GUIDs of the extension concerned, then pass them to Retirer, which erases and tells
 * the observer. Lookups of an extension end in TryGetNonType, which queries the stored object for
 * the requested interface. The singleton creates one shared dictionary on first use, binds it to
 * that thread and registers its own finalisation.
 */
#include "foundation/objects/DictionnaireExtensions.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/Synchro.h"

#include <atomic>
#include <vector>

KT_CHAINE_RESSOURCE(RS_ExtensionIntrouvable_S, u"Extension non recensée %s");
// Also raised by TDictionnaireObjetParClasse for a class registered twice.
KT_CHAINE_RESSOURCE(RS_DoublonsNonAutorises, u"Doublons non autorisés");
KT_CHAINE_RESSOURCE(RS_AccesExtensionsPlusieursThreads,
                    u"On ne doit pas accéder aux extensions plusieurs threads.");

KT_DEFINIR_CLASSE(EExtensionNonSupportee_GraveNePasIgnorer, Exception)
KT_DEFINIR_CLASSE(TDictionnaireExtensions, TObject)
KT_DEFINIR_CLASSE_FINALISABLE(TSingletonDictionnaireExtensions)

// --- TDictionnaireExtensions ------------------------------------------------------------

TDictionnaireExtensions::~TDictionnaireExtensions() {
    Vider();
}

void TDictionnaireExtensions::SupprimerInstanceExtension(IInterface* AExtension) {
    std::vector<TGUID> cles;
    // Keys are collected first because erasing inside this loop would invalidate its iterator.
    for (const auto& [cle, extension] : FExtensions)
        if (extension.Get() == AExtension) cles.push_back(cle);
    Retirer(cles);
}

void TDictionnaireExtensions::Retirer(const std::vector<TGUID>& ACles) {
    for (const TGUID& cle : ACles) {
        // The entry is gone before the observer is told, so Connait already answers false for that
        // GUID.
        FExtensions.erase(cle);
        if (FObservateur) FObservateur(cle, false);
    }
}

void TDictionnaireExtensions::AjouterExtension(const TGUID& AIID, IInterface* AExtension) {
    if (AExtension == nullptr) return;
    if (!FExtensions.emplace(AIID, Ref<IInterface>(AExtension)).second)
        throw EListError(RS_DoublonsNonAutorises);
    if (FObservateur) FObservateur(AIID, true);
}

void TDictionnaireExtensions::AjouterExtensions(std::initializer_list<TGUID> AIIDs,
                                                IInterface* AExtension) {
    // On a duplicate the exception stops the loop, and the GUIDs before it stay registered.
    for (const TGUID& iid : AIIDs)
        AjouterExtension(iid, AExtension);
}

void TDictionnaireExtensions::SupprimerExtension(const TGUID& AIID) {
    const auto it = FExtensions.find(AIID);
    if (it == FExtensions.end()) return;
    // Held while the entries go, since the last of them may hold the only reference.
    const Ref<IInterface> extension = it->second;
    // With one extension under A and B, removing A collects A, then B, so both go.
    std::vector<TGUID> cles{AIID};
    for (const auto& [cle, autre] : FExtensions)
        if (autre.Get() == extension.Get() && !(cle == AIID)) cles.push_back(cle);
    Retirer(cles);
}

bool TDictionnaireExtensions::Connait(const TGUID& AIID) const {
    return FExtensions.count(AIID) != 0;
}

bool TDictionnaireExtensions::TryGetNonType(const TGUID& AIID, void*& AInterface) const {
    AInterface = nullptr;
    const auto it = FExtensions.find(AIID);
    if (it == FExtensions.end()) return false;
    // A registered GUID still gives false if the extension does not support that interface.
    return Supports(it->second.Get(), AIID, &AInterface);
}

void* TDictionnaireExtensions::GetNonType(const TGUID& AIID, bool AAutoriserNil) const {
    void* resultat = nullptr;
    if (!TryGetNonType(AIID, resultat) && !AAutoriserNil)
        throw EExtensionNonSupportee_GraveNePasIgnorer(
            Format(RS_ExtensionIntrouvable_S, {GUIDToString(AIID)}));
    return resultat;
}

void TDictionnaireExtensions::Vider() {
    // Released outside the map: an extension's destruction may reach the registry.
    auto extensions = std::move(FExtensions);
    // A moved-from map is valid but unspecified, hence the explicit clear.
    FExtensions.clear();
}

// --- TSingletonDictionnaireExtensions ---------------------------------------------------

namespace {
TDictionnaireExtensions* gDictionnaire = nullptr;
std::atomic<uint64_t> gThreadProprietaire{0};
} // namespace

TDictionnaireExtensions* TSingletonDictionnaireExtensions::GetDictionnaireExtensions() {
    const uint64_t thread = plateforme::IdThreadCourant();
    uint64_t attendu = 0;
    // The first caller, say thread 7, swaps 0 for 7. Its next call fails the exchange, but attendu
    // then holds 7 and passes; thread 9 also reads 7 there and gets the exception.
    if (!gThreadProprietaire.compare_exchange_strong(attendu, thread) && attendu != thread)
        throw Exception(RS_AccesExtensionsPlusieursThreads);
    if (gDictionnaire == nullptr) {
        gDictionnaire = Creer<TDictionnaireExtensions>();
        RecenserFinalisation(&ClasseFinalisable, cfFinalisationPrecoce);
    }
    return gDictionnaire;
}

void TSingletonDictionnaireExtensions::Finaliser() {
    FreeAndNil(gDictionnaire);
}

bool TSingletonDictionnaireExtensions::Connait(const TGUID& AIID) {
    return GetDictionnaireExtensions()->Connait(AIID);
}

void TSingletonDictionnaireExtensions::AjouterExtensions(std::initializer_list<TGUID> AIIDs,
                                                         IInterface* AExtension) {
    GetDictionnaireExtensions()->AjouterExtensions(AIIDs, AExtension);
}

void TSingletonDictionnaireExtensions::SupprimerExtension(const TGUID& AIID) {
    GetDictionnaireExtensions()->SupprimerExtension(AIID);
}
