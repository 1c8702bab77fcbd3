#include "communication/ConnecteurServiceCommunication.h"

#include "foundation/services/AttenteBloquante.h"

KT_DEFINIR_CLASSE(TConnecteurServiceCommunication, TObjetInterfacable, IConnecteurInterlocuteur,
                  IConnecteurServiceCommunication)
KT_DEFINIR_CLASSE(TConnecteurServeurTubesNommes, TConnecteurServiceCommunication)
KT_DEFINIR_CLASSE(TConnecteurClientTubeNomme, TConnecteurServiceCommunication)
KT_DEFINIR_CLASSE(TConnecteurClientSocket, TConnecteurServiceCommunication, IConnecteurSockets)

TConnecteurServiceCommunication::TConnecteurServiceCommunication(
    IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs, int32_t AVersionEchanges)
    : TObjetInterfacable(true), FFabriqueInvocateurs(AFabriqueInvocateurs),
      FVersionEchanges(AVersionEchanges),
      FPileInvocations(std::make_unique<TPileInvocationsMultiples>()) {
    FInvocateurAbonnes =
        TInvocateurMultiple::Creer<IAbonneCommunication>(geiPoursuivre, FPileInvocations.get());
    FInvocateurDemandesDifferees = TInvocateurMultiple::Creer<IAbonneServiceAvecDemandesDifferees>(
        geiPoursuivre, FPileInvocations.get());
}

TConnecteurServiceCommunication::~TConnecteurServiceCommunication() {
    AttacherService(nullptr);
    FInvocateurAbonnes = nullptr;
    FInvocateurDemandesDifferees = nullptr;
    FPileInvocations.reset();
}

bool TConnecteurServiceCommunication::EstActif() {
    return FService && FService->GetActif();
}

void TConnecteurServiceCommunication::Activer(bool AActif) {
    if (FService) FService->Activer(AActif);
}

void TConnecteurServiceCommunication::Demarrer() {
    if (FService) FService->Demarrer();
}

void TConnecteurServiceCommunication::DemanderEnvoiDonnees(THandleCanal ACanal, TBytes& ADonnees,
                                                           int32_t AIdEchange) {
    if (FService) FService->DemanderEnvoiDonnees(ACanal, ADonnees, AIdEchange);
}

void TConnecteurServiceCommunication::EnvoyerDonnees(THandleCanal ACanal, TTamponEnvoi ADonnees,
                                                     int32_t AIdEchange) {
    if (FService) FService->EnvoyerDonnees(ACanal, std::move(ADonnees), AIdEchange);
}

void TConnecteurServiceCommunication::DemanderExecutionDifferee(
    TypeOptionExecutionDemandeDiffereeService AOption) {
    if (FService) FService->DemanderExecutionDifferee(AOption);
}

void TConnecteurServiceCommunication::DemanderFermetureCanal(
    THandleCanal ACanal, const String& ARaison, TypeGraviteErreurCommunication AGravite) {
    if (FService) FService->DemanderFermetureCanal(ACanal, ARaison, AGravite);
}

void TConnecteurServiceCommunication::AttacherService(IServiceCommunication* AService) {
    if (AService == FService.Get()) return;
    if (Ref<IServiceCommunication> ancien = FService) {
        // Each deactivation waits; a service may come back active meanwhile.
        while (ancien->EstActif())
            ancien->SetActif(false);
        ServiceCommunication::Retirer(ancien.Get());
        ancien->SetPileInvocations(nullptr);
        ancien->SetInvocateurAbonnes(nullptr);
        ancien->SetInvocateurDemandesDifferees(nullptr);
        FService = nullptr;
    }
    FService = AService;
    if (FService) {
        FService->SetPileInvocations(FPileInvocations.get());
        FService->SetInvocateurAbonnes(FInvocateurAbonnes.Get());
        FService->SetInvocateurDemandesDifferees(FInvocateurDemandesDifferees.Get());
        ServiceCommunication::Recenser(FService.Get());
    }
}

// --- the three connectors ---------------------------------------------------------------------

TConnecteurServeurTubesNommes::TConnecteurServeurTubesNommes(
    IAttente* AAttente, const String& ANom,
    IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs, int32_t AVersionEchanges,
    uint32_t AModeOuverture, uint32_t AModeDonnees)
    : TConnecteurServiceCommunication(AFabriqueInvocateurs, AVersionEchanges) {
    if (ANom.empty()) return;
    Ref<IPointDAttacheCanauxCommunication> point(Creer<TPointDAttacheServeurTubesNommes>(
        ANom, AModeOuverture, AModeDonnees, 255, 65536, 65536, 50, u"D:(D;;GA;;;NU)(A;;GA;;;WD)"));
    AttacherService(TServiceCommPointDAttache::CreerService(point.Get(), AAttente, true).Get());
}

TConnecteurClientTubeNomme::TConnecteurClientTubeNomme(
    IAttente* AAttente, const String& ANom,
    IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs, int32_t AVersionEchanges,
    uint32_t AAccesDesire, uint32_t AMode, bool AVerifierServeurLocal)
    : TConnecteurServiceCommunication(AFabriqueInvocateurs, AVersionEchanges) {
    if (ANom.empty()) return;
    Ref<IPointDAttacheCanauxCommunication> point(
        Creer<TPointDAttacheClientTubeNomme>(ANom, AAccesDesire, AMode, AVerifierServeurLocal));
    AttacherService(TServiceCommPointDAttache::CreerService(point.Get(), AAttente, true).Get());
}

TConnecteurClientSocket::TConnecteurClientSocket(
    IAttente* AAttente, const sockaddr_storage& AAdresse,
    IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs, int32_t AVersionEchanges,
    uint32_t ADelaiConnexion)
    : TConnecteurServiceCommunication(AFabriqueInvocateurs, AVersionEchanges), FAttente(AAttente),
      FDelaiConnexion(ADelaiConnexion) {
    SetAdresse(AAdresse);
}

void TConnecteurClientSocket::SetAdresse(const sockaddr_storage& AAdresse) {
    FAdresse = AAdresse;
    if (FAdresse.ss_family == 0) {
        AttacherService(nullptr);
        return;
    }
    Ref<IPointDAttacheCanauxCommunication> point(
        Creer<TPointDAttacheClientSocket>(FAdresse, FDelaiConnexion));
    AttacherService(
        TServiceCommPointDAttache::CreerService(point.Get(), FAttente.Get(), true).Get());
}
