/*
 * Makes several annex-data managers behave as one, and several transactions behave as one. Writing
 * and opening both walk the managers in list order, so the reading side needs the same managers in
 * the same order as the writing side. The transactions that opening yields are combined into none,
 * a single one or a composite, which begins them forwards and ends them backwards. The list of
 * managers can itself be serialised as a count followed by objects.
 */
#include "communication/GestionDonneesAnnexesComposee.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "serialization/formats/CustomFormateur.h"
#include "serialization/formats/ExceptionSerialisable.h"

#include <exception>
#include <utility>

KT_DEFINIR_OBJET_SERIALISABLE(TGestionDonneesAnnexesComposee, TObjetSerialisable,
                              IGestionDonneesAnnexes)
KT_DEFINIR_CLASSE(TTransactionBackendServicesComposee, TObjetInterfacable,
                  ITransactionBackendServices)

// --- TGestionDonneesAnnexesComposee ---------------------------------------------------------

void TGestionDonneesAnnexesComposee::AjouterGestion(IGestionDonneesAnnexes* AGestion) {
    if (AGestion != nullptr) FGestions.emplace_back(AGestion);
}

void TGestionDonneesAnnexesComposee::EcrireDonneesAnnexes(TCustomFormateur* AFormateur,
                                                          uint32_t AAutorisations) {
    // The composite adds no count or separator of its own between the shares, so each manager must
    // read back exactly what its counterpart wrote.
    for (const Ref<IGestionDonneesAnnexes>& gestion : FGestions)
        gestion->EcrireDonneesAnnexes(AFormateur, AAutorisations);
}

void TGestionDonneesAnnexesComposee::OuvrirTransaction(
    Ref<ITransactionBackendServices>& ATransaction, TCustomFormateur* AFormateur,
    uint32_t AAutorisations) {
    // Cleared first, so the caller holds null if a manager raises below.
    ATransaction = nullptr;
    TypeTableauTransactionsBackendServices transactions;
    transactions.reserve(FGestions.size());
    for (const Ref<IGestionDonneesAnnexes>& gestion : FGestions) {
        Ref<ITransactionBackendServices> transaction;
        gestion->OuvrirTransaction(transaction, AFormateur, AAutorisations);
        // A manager that gives no transaction leaves a null entry here, which CombinerTransactions
        // drops. Nothing has begun yet at this stage.
        transactions.push_back(std::move(transaction));
    }
    ATransaction = GestionDonneesAnnexesComposee::CombinerTransactions(transactions);
}

void TGestionDonneesAnnexesComposee::Serialiser(IFormatter* AFormateur,
                                                TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    // AjouterGestion and Deserialiser both leave nulls out, so the count equals the number of real
    // managers written.
    AFormateur->EcrireInteger(static_cast<int32_t>(FGestions.size()));
    for (const Ref<IGestionDonneesAnnexes>& gestion : FGestions)
        AFormateur->EcrireObjet(gestion.Get(), AFormat);
}

void TGestionDonneesAnnexesComposee::Deserialiser(IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    const int32_t nombre = AFormateur->LireInteger();
    // Without this test a negative count would skip the loop and pass for an empty list.
    if (nombre < 0) throw EReadError(plateforme::RS_ErreurLectureFlux);
    // Nothing is sized by the count: each object read consumes its own bytes, so a count
    // larger than the payload ends in the formatter's read error.
    TypeTableauGestionsDonneesAnnexes gestions;
    // The managers gather in a local list that replaces FGestions only after the last one is read,
    // so a failure midway leaves the former managers in place. A dropped element still uses up one
    // turn: a count of 3 with one null object gives 2 managers.
    for (int32_t i = 0; i < nombre; ++i) {
        Ref<IInterface> objet = AFormateur->LireObjet(AFormat);
        if (!objet) continue;
        Ref<IGestionDonneesAnnexes> gestion;
        if (!Supports<IGestionDonneesAnnexes>(objet.Get(), gestion)) {
            ExceptionSerialisable::AbandonnerObjetLu(objet);
            throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
        }
        gestions.push_back(std::move(gestion));
    }
    FGestions = std::move(gestions);
}

// --- TTransactionBackendServicesComposee ----------------------------------------------------

TTransactionBackendServicesComposee::TTransactionBackendServicesComposee(
    TypeTableauTransactionsBackendServices ATransactions)
    : TObjetInterfacable(true), FTransactions(std::move(ATransactions)) {
    // The check reads the member because the parameter has already been moved from. Debuter and
    // Terminer rely on it and call each entry without testing it.
    for (const Ref<ITransactionBackendServices>& transaction : FTransactions)
        if (!transaction) throw EArgumentException(plateforme::RS_ArgumentNonValide);
}

bool TTransactionBackendServicesComposee::Debuter(IJournalInvocationsServices* AJournal) {
    // With three transactions where the third fails to begin, k is 2: Terminer(false) goes to
    // index 1, then 0, and not to index 2, which never began. If the first fails, k is 0 and the
    // roll-back loop does not run; testing before decrementing keeps the unsigned index from
    // wrapping.
    for (size_t k = 0; k < FTransactions.size(); ++k) {
        try {
            FTransactions[k]->Debuter(AJournal);
        } catch (...) {
            // The begin failure is what the caller must see: a failing roll-back neither
            // replaces it nor keeps the earlier transactions from ending.
            for (size_t j = k; j-- > 0;) {
                try {
                    FTransactions[j]->Terminer(false);
                } catch (...) {
                    // The begin failure is rethrown below: a failing roll-back does not replace it.
                }
            }
            // The inner handlers are finished by now, so this rethrows the begin failure itself,
            // with its original type.
            throw;
        }
    }
    return true;
}

void TTransactionBackendServicesComposee::Terminer(bool ASucces) {
    // First means first met in reverse order: if the last and the first of three transactions both
    // fail to end, the error of the last is kept and the other is dropped.
    std::exception_ptr premiereErreur;
    for (size_t j = FTransactions.size(); j-- > 0;) {
        try {
            FTransactions[j]->Terminer(ASucces);
        } catch (...) {
            if (!premiereErreur) premiereErreur = std::current_exception();
        }
    }
    // Raised only once the loop is over, when every transaction has been asked to end.
    if (premiereErreur) std::rethrow_exception(premiereErreur);
}

// --- unit routines ----------------------------------------------------------------------------

Ref<ITransactionBackendServices> GestionDonneesAnnexesComposee::CombinerTransactions(
    const TypeTableauTransactionsBackendServices& ATransactions) {
    TypeTableauTransactionsBackendServices presentes;
    for (const Ref<ITransactionBackendServices>& transaction : ATransactions)
        if (transaction) presentes.push_back(transaction);
    if (presentes.empty()) return nullptr;
    // A lone transaction is returned unwrapped, so a composite built here holds at least two, none
    // of them null.
    if (presentes.size() == 1) return presentes.front();
    return Creer<TTransactionBackendServicesComposee>(std::move(presentes));
}

void GestionDonneesAnnexesComposee::Initialiser() {
    TObjetSerialisable::DeclarerMetaInfoClasse(TGestionDonneesAnnexesComposee::ClassInfo());
}
