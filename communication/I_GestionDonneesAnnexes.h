#pragma once
// The annex data of a service request: the context that the serving side needs around the
// call (user session, languages...). A manager writes it on the calling side and, on the
// serving side, reads it back and opens the transaction that frames the call.

#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

class TCustomFormateur;
class IJournalInvocationsServices;

class ITransactionBackendServices : public virtual IInterface {
    KT_INTERFACE(ITransactionBackendServices, "{64581BE2-A6FB-4FC4-ADB0-9FC845844877}")
public:
    // Before the service method runs; the journal may be null. The result is not used.
    virtual bool Debuter(IJournalInvocationsServices* AJournal) = 0;
    // After it, once the transaction has begun.
    virtual void Terminer(bool ASucces) = 0;
};

class IGestionDonneesAnnexes : public virtual IInterface {
    KT_INTERFACE(IGestionDonneesAnnexes, "{92CBCDB6-8F4A-44B7-BB23-2BEBB36FE65E}")
public:
    // Writes this manager's annex data of an outgoing request.
    virtual void EcrireDonneesAnnexes(TCustomFormateur* AFormateur, uint32_t AAutorisations) = 0;
    // Reads what EcrireDonneesAnnexes wrote, from the same formatter, and gives the
    // transaction of the call, or null.
    virtual void OuvrirTransaction(Ref<ITransactionBackendServices>& ATransaction,
                                   TCustomFormateur* AFormateur, uint32_t AAutorisations) = 0;
};

using TypeTableauTransactionsBackendServices = std::vector<Ref<ITransactionBackendServices>>;
using TypeTableauGestionsDonneesAnnexes = std::vector<Ref<IGestionDonneesAnnexes>>;
