/*
 * Lets a peer trigger a check that this side's interlocutor carries out. DeclarerProxies publishes
 * the service for every client kind, and the invoked method forwards to the interlocutor, whose
 * exception, if one is raised, passes through unchanged.
 */
#include "communication/ImplServiceVerificationContraintesApplicatives.h"

#include "communication/OptionsServicesDeclarees.h"
#include "platform/rtl/InterfacesGenerees.h"

KT_DEFINIR_CLASSE(TServiceVerificationContraintesApplicatives, TServiceInvocable,
                  IServiceVerificationContraintesApplicatives)

TServiceVerificationContraintesApplicatives::TServiceVerificationContraintesApplicatives(
    TListeProxiesServicesInvocables* AListeProxies,
    IVerificateurContraintesAppelant* AInterlocuteur)
    : TServiceInvocable(AListeProxies), FInterlocuteur(AInterlocuteur) {}

void TServiceVerificationContraintesApplicatives::DeclarerProxies() {
    // The interface is declared invocable before its description is asked for by type information;
    // the proxy is then built on that description.
    plateforme::DeclarerInterfaceInvocable<IServiceVerificationContraintesApplicatives>();
    const Ref<IInfoServiceInvocable> info = OptionsServicesDeclarees::DescriptionLocale(
        TypeInfo<Ref<IServiceVerificationContraintesApplicatives>>());
    AjouterProxy(Ref<TProxyGeneriqueServiceInvocable>(
                     Creer<TProxyGeneriqueServiceInvocable>(info.Get(), TYPE_CLIENT_TOUS, false))
                     .Get());
}

void TServiceVerificationContraintesApplicatives::VerifierContraintesApplicatives() {
    // With no interlocutor nothing is checked and the call returns normally.
    if (FInterlocuteur != nullptr) FInterlocuteur->VerifierContraintesAppelant();
}
