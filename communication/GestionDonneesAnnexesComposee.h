#pragma once
// Several annex-data managers sharing one block: each writes its share in turn, and reads it
// back in the same order. A server hands its composite to its clients serialised, so its
// managers travel as objects rebuilt by their class.

#include "communication/I_GestionDonneesAnnexes.h"
#include "serialization/formats/ObjetSerialisable.h"

class TGestionDonneesAnnexesComposee : public TObjetSerialisable,
                                       public virtual IGestionDonneesAnnexes {
    KT_CLASSE(TGestionDonneesAnnexesComposee, TObjetSerialisable)
public:
    // Empty; filled by reading its serialised form, or by AjouterGestion on the serving side.
    explicit TGestionDonneesAnnexesComposee(bool ALibererAZero = true)
        : TObjetSerialisable(ALibererAZero) {}

    // A null manager is ignored.
    void AjouterGestion(IGestionDonneesAnnexes* AGestion);
    const TypeTableauGestionsDonneesAnnexes& GetGestions() const { return FGestions; }

    // Each manager in turn, with the same formatter and flags.
    void EcrireDonneesAnnexes(TCustomFormateur* AFormateur, uint32_t AAutorisations) override;
    // Each manager in turn, then the transactions obtained combined.
    void OuvrirTransaction(Ref<ITransactionBackendServices>& ATransaction,
                           TCustomFormateur* AFormateur, uint32_t AAutorisations) override;

    // The base fields, the number of managers, then each as an object with its meta name.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Replaces the managers. An element that is not a manager raises EIntfCastError; a
    // "NIL" element is dropped (it would have nothing to write).
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    TypeTableauGestionsDonneesAnnexes FGestions;
};

// Two transactions or more run as one: begun from the first, ended from the last.
class TTransactionBackendServicesComposee : public TObjetInterfacable,
                                            public virtual ITransactionBackendServices {
    KT_CLASSE(TTransactionBackendServicesComposee, TObjetInterfacable)
public:
    // Raises EArgumentException on a null transaction.
    explicit TTransactionBackendServicesComposee(
        TypeTableauTransactionsBackendServices ATransactions);

    // When one fails to begin, those already begun end with failure, the last first, and
    // the failure goes on unchanged; the later ones are not touched.
    bool Debuter(IJournalInvocationsServices* AJournal) override;
    // The last first, each with the flag; one that fails does not keep the earlier ones
    // from ending, and the first failure goes on afterwards.
    void Terminer(bool ASucces) override;

    const TypeTableauTransactionsBackendServices& GetTransactions() const { return FTransactions; }

private:
    TypeTableauTransactionsBackendServices FTransactions;
};

namespace GestionDonneesAnnexesComposee {

// Null entries dropped; none left gives null, one gives that very transaction, more give a
// composite over them in order.
Ref<ITransactionBackendServices>
CombinerTransactions(const TypeTableauTransactionsBackendServices& ATransactions);

// Start-up: the composite's meta-information, so that a peer's composite can be read.
void Initialiser();

} // namespace GestionDonneesAnnexesComposee
