#pragma once
// The caller's preferred user-interface languages, carried in the annex data of every call
// and made the executing thread's for the time of the call.

#include "communication/I_GestionDonneesAnnexes.h"
#include "serialization/formats/ObjetSerialisable.h"

#include <cstdint>
#include <vector>

// The option bit that leaves the languages out of a call.
constexpr uint32_t AUTORISATION_SANS_LANGUES_ANNEXES = 0x10;

class TGestionDonneesAnnexesPreferencesLinguistiques : public TObjetSerialisable,
                                                       public virtual IGestionDonneesAnnexes {
    KT_CLASSE(TGestionDonneesAnnexesPreferencesLinguistiques, TObjetSerialisable)
public:
    explicit TGestionDonneesAnnexesPreferencesLinguistiques(bool ALibererAZero = true)
        : TObjetSerialisable(ALibererAZero) {}

    // The calling thread's languages with their fallbacks: a signed 32-bit count, then each
    // identifier on 16 bits.
    void EcrireDonneesAnnexes(TCustomFormateur* AFormateur, uint32_t AAutorisations) override;
    // A negative count, or one larger than the bytes left allow, raises "Erreur de lecture du
    // flux" before anything is allocated.
    void OuvrirTransaction(Ref<ITransactionBackendServices>& ATransaction,
                           TCustomFormateur* AFormateur, uint32_t AAutorisations) override;
};

class TTransactionBackendServicesPreferencesLinguistiques
    : public TObjetInterfacable,
      public virtual ITransactionBackendServices {
    KT_CLASSE(TTransactionBackendServicesPreferencesLinguistiques, TObjetInterfacable)
public:
    explicit TTransactionBackendServicesPreferencesLinguistiques(std::vector<uint16_t> ALangues);

    // Saves the thread's own list, then sets the received one.
    bool Debuter(IJournalInvocationsServices* AJournal) override;
    // The saved list back, whatever the outcome.
    void Terminer(bool ASucces) override;

    const std::vector<uint16_t>& GetLanguesRecues() const { return FLanguesRecues; }

private:
    std::vector<uint16_t> FLanguesRecues;
    std::vector<uint16_t> FLanguesSauvees;
};

namespace GestionDonneesAnnexesPreferencesLinguistiques {

// Start-up: the meta-information, so that a peer's piece can be rebuilt.
void Initialiser();

} // namespace GestionDonneesAnnexesPreferencesLinguistiques
