/*
 * Carries a thread's preferred languages along with serialized data, as a count followed by one
 * word per language. The reading side turns them into a transaction: Debuter saves the thread's
 * current list and installs the received one, and Terminer puts the saved list back. Both must
 * therefore run on the same thread, Debuter first.
 */
#include "sessions/annexes/GestionDonneesAnnexesPreferencesLinguistiques.h"

#include "application/ChangementDeLangue.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/system/LanguesPreferees.h"
#include "serialization/formats/CustomFormateur.h"

#include <utility>

KT_DEFINIR_OBJET_SERIALISABLE(TGestionDonneesAnnexesPreferencesLinguistiques, TObjetSerialisable,
                              IGestionDonneesAnnexes)
KT_DEFINIR_CLASSE(TTransactionBackendServicesPreferencesLinguistiques, TObjetInterfacable,
                  ITransactionBackendServices)

void TGestionDonneesAnnexesPreferencesLinguistiques::EcrireDonneesAnnexes(
    TCustomFormateur* AFormateur, uint32_t AAutorisations) {
    // With this flag not even a count is written, so the reader needs the same flag to stay
    // aligned in the stream.
    if (AAutorisations & AUTORISATION_SANS_LANGUES_ANNEXES) return;
    const TLangues langues = GetLanguesPrefereesThread();
    AFormateur->EcrireInteger(static_cast<int32_t>(langues.size()));
    for (uint16_t langue : langues)
        AFormateur->EcrireWord(langue);
}

void TGestionDonneesAnnexesPreferencesLinguistiques::OuvrirTransaction(
    Ref<ITransactionBackendServices>& ATransaction, TCustomFormateur* AFormateur,
    uint32_t AAutorisations) {
    // Cleared first, so the caller holds no transaction if the flag is set or reading throws.
    ATransaction = nullptr;
    if (AAutorisations & AUTORISATION_SANS_LANGUES_ANNEXES) return;
    const int32_t nombre = AFormateur->LireInteger();
    // The count comes from a peer: it must fit in what is left before it sizes anything.
    TStream* flux = AFormateur->GetFlux();
    const int64_t restants = flux->Size() - flux->Position();
    // Each language takes two bytes: a count of 3 needs 6, so 5 remaining bytes raise EReadError.
    // The 64-bit product cannot overflow, and a negative count would become a huge size below.
    if (nombre < 0 || static_cast<int64_t>(nombre) * 2 > restants)
        throw EReadError(plateforme::RS_ErreurLectureFlux);
    std::vector<uint16_t> langues(static_cast<size_t>(nombre));
    for (uint16_t& langue : langues)
        langue = AFormateur->LireWord();
    ATransaction = Creer<TTransactionBackendServicesPreferencesLinguistiques>(std::move(langues));
}

TTransactionBackendServicesPreferencesLinguistiques::
    TTransactionBackendServicesPreferencesLinguistiques(std::vector<uint16_t> ALangues)
    : TObjetInterfacable(true), FLanguesRecues(std::move(ALangues)) {}

bool TTransactionBackendServicesPreferencesLinguistiques::Debuter(IJournalInvocationsServices*) {
    // The thread's own list, not the merged one: putting it back must not pin the fallbacks.
    FLanguesSauvees = plateforme::LanguesThread();
    DefinirLanguesPrefereesThread(FLanguesRecues);
    return true;
}

// The argument is ignored: the saved list returns whichever value is passed.
void TTransactionBackendServicesPreferencesLinguistiques::Terminer(bool) {
    DefinirLanguesPrefereesThread(FLanguesSauvees);
}

void GestionDonneesAnnexesPreferencesLinguistiques::Initialiser() {
    TObjetSerialisable::DeclarerMetaInfoClasse(
        TGestionDonneesAnnexesPreferencesLinguistiques::ClassInfo());
}
