#pragma once
// The application-constraints service of an interlocutor: the peer asks through it whether
// this side's application conditions for the exchange are met; a refusal comes back as the
// exception that one of the interlocutor's subscribers supplied.

#include "communication/ServiceInvocable.h"
#include "foundation/declarations/ServiceVerificationContraintesApplicatives.h"

// Method options of VerifierContraintesApplicatives.
constexpr int32_t kAutorisationsVerifierContraintesApplicatives = 0x100;

// What the service needs of its interlocutor: the check of the current caller's
// constraints, which raises the exception a subscriber supplied.
class IVerificateurContraintesAppelant : public virtual IInterface {
    KT_INTERFACE(IVerificateurContraintesAppelant, "{5D1C3E0A-8B47-4F29-9E61-2A7C4B90D3F5}")
public:
    virtual void VerifierContraintesAppelant() = 0;
};

class TServiceVerificationContraintesApplicatives
    : public TServiceInvocable,
      public virtual IServiceVerificationContraintesApplicatives {
    KT_CLASSE(TServiceVerificationContraintesApplicatives, TServiceInvocable)
public:
    TServiceVerificationContraintesApplicatives(TListeProxiesServicesInvocables* AListeProxies,
                                                IVerificateurContraintesAppelant* AInterlocuteur);

    void VerifierContraintesApplicatives() override;

protected:
    // No service option, the method's 0x100, every client kind, TFSTout.
    void DeclarerProxies() override;

private:
    // Not counted: the interlocutor owns the list that holds this service.
    IVerificateurContraintesAppelant* FInterlocuteur;
};
