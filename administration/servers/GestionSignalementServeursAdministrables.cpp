#include "administration/servers/GestionSignalementServeursAdministrables.h"

#include "administration/servers/InterfaceSignalementServeursAdministrables.h"
#include "application/I_GestionTraitementDiffere.h"
#include "communication/ConnecteurServiceCommunication.h"
#include "communication/DeclProxyNotification.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurInterlocuteur.h"
#include "communication/InvocateurMultiple.h"
#include "communication/InvocateurMultipleCS.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/NomsTubesNommes.h"
#include "communication/OptionsServicesDeclarees.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/SerialisationAuto.h"
#include "communication/ServiceInvocable.h"
#include "communication/TimeoutInterlocuteur.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "platform/vcl/Application.h"
#include "serialization/json/I_RefJsonObject.h"

#include <memory>
#include <utility>

namespace {

// The client-kind masks and roles of the pipes' ends.
constexpr uint32_t KTypeClientServeur = 1024;
constexpr uint32_t KTypeClientDiffusion = 512;
constexpr int32_t KRolesServeur = 1024;
constexpr int32_t KRolesClientDiffusion = 2048;
constexpr uint32_t KTypeClientDeclaration = 2048;

bool ApplicationTerminee() {
    return Application && Application->Terminated();
}

// Both operations go under the fixed key: the local servers and the other consoles have no
// channel key with this console.
void DeclarerInterfaces() {
    static const bool declare = [] {
        plateforme::DeclarerInterfaceInvocable<IServiceSignalerServeurAdministrable>();
        plateforme::DeclarerInterfaceInvocable<INotifieurSignalementServeurAdministrable>();
        // Their one operation carries the option: the whole service does.
        const OptionsServicesDeclarees::TOptionsService options{
            static_cast<int32_t>(MSG_CHIFFREMENT_FIXE), {}};
        OptionsServicesDeclarees::Declarer(IServiceSignalerServeurAdministrable::IID, options);
        OptionsServicesDeclarees::Declarer(INotifieurSignalementServeurAdministrable::IID, options);
        return true;
    }();
    (void)declare;
}

} // namespace

// The signalling object as the objects it makes see it: the treatments, the service and the
// subscriber may outlive it (a queue, a call in progress), so they reach it through this
// cell, which its destructor empties.
struct TCelluleSignalement {
    TGestionSignalementServeursAdministrables* Objet = nullptr;
};
using PCelluleSignalement = std::shared_ptr<TCelluleSignalement>;

namespace {

class TTraitementDiffereGestionSignalementServeur : public TTraitementDiffere {
    KT_CLASSE(TTraitementDiffereGestionSignalementServeur, TTraitementDiffere)
public:
    TTraitementDiffereGestionSignalementServeur(PCelluleSignalement ACellule, bool AServir)
        : TTraitementDiffere(u"GestionSignalementServeur"), FCellule(std::move(ACellule)),
          FServir(AServir) {}

    bool Executer() override {
        TGestionSignalementServeursAdministrables* objet = FCellule->Objet;
        if (!objet || ApplicationTerminee()) return true;
        try {
            if (FServir)
                objet->OuvrirTubesServeur();
            else
                objet->ConnecterClientDiffusion();
        } catch (...) {
            // Serving failed leads to the client role; a failed client stays without pipe.
        }
        return true;
    }

private:
    PCelluleSignalement FCellule;
    bool FServir;
};

class TTraitementDiffereSignalementDemarrageServeur : public TTraitementDiffere {
    KT_CLASSE(TTraitementDiffereSignalementDemarrageServeur, TTraitementDiffere)
public:
    explicit TTraitementDiffereSignalementDemarrageServeur(PCelluleSignalement ACellule)
        : TTraitementDiffere(u"SignalementDemarrageServeur"), FCellule(std::move(ACellule)) {}

    bool Executer() override {
        TGestionSignalementServeursAdministrables* objet = FCellule->Objet;
        if (!objet) return true;
        if (IEnsembleServeursSignales* serveurs = objet->GetServeurs())
            serveurs->ActualiserServeursSignales(true);
        // The set may have stopped meanwhile, freeing this object.
        if ((objet = FCellule->Objet)) {
            try {
                objet->DiffuserDemarrageServeur();
            } catch (const Exception&) {
                // A client console gone meanwhile: the others had theirs.
            }
        }
        return true;
    }

private:
    PCelluleSignalement FCellule;
};

void Poster(const PCelluleSignalement& ACellule, IGestionTraitementDiffere* AGestion,
            ITraitementDiffere* ATraitement, bool ABouclePrincipale) {
    Ref<ITraitementDiffere> traitement(ATraitement);
    if (ACellule->Objet && AGestion)
        AGestion->AjouterTraitement(traitement.Get(), ABouclePrincipale);
}

class TServiceSignalerServeurAdministrable : public TServiceInvocable,
                                             public virtual IServiceSignalerServeurAdministrable {
    KT_CLASSE(TServiceSignalerServeurAdministrable, TServiceInvocable)
public:
    TServiceSignalerServeurAdministrable(TListeProxiesServicesInvocables* AListe,
                                         PCelluleSignalement ACellule,
                                         IGestionTraitementDiffere* AGestion)
        : TServiceInvocable(AListe), FCellule(std::move(ACellule)), FGestion(AGestion) {}

    // The server's call does not wait for the re-reading.
    void SignalerDemarrageServeur() override {
        Poster(FCellule, FGestion.Get(),
               Creer<TTraitementDiffereSignalementDemarrageServeur>(FCellule), true);
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceSignalerServeurAdministrable>(
                         KTypeClientDeclaration, static_cast<int32_t>(MSG_CHIFFREMENT_FIXE))
                         .Get());
    }

private:
    PCelluleSignalement FCellule;
    Ref<IGestionTraitementDiffere> FGestion;
};

class TImplNotifieurSignalementServeurAdministrable : public TDeclProxyNotification {
    KT_CLASSE(TImplNotifieurSignalementServeurAdministrable, TDeclProxyNotification)
public:
    using TDeclProxyNotification::TDeclProxyNotification;

protected:
    void DefinirProxies() override {
        AjouterProxyNotification(
            Ref<TProxyGeneriqueServiceInvocable>(
                Creer<TProxyGeneriqueServiceInvocable>(
                    SerialisationAuto::DecrireInterface<INotifieurSignalementServeurAdministrable>(
                        static_cast<int32_t>(MSG_CHIFFREMENT_FIXE))
                        .Get(),
                    KTypeClientDiffusion, true))
                .Get());
    }
};

class TAbonneInterlocuteurRoleClient : public TObjetInterfacable,
                                       public virtual IAbonneInterlocuteur {
    KT_CLASSE(TAbonneInterlocuteurRoleClient, TObjetInterfacable)
public:
    TAbonneInterlocuteurRoleClient(PCelluleSignalement ACellule, IInterlocuteur* AClient)
        : TObjetInterfacable(true), FCellule(std::move(ACellule)), FClient(AClient) {}

    // The serving console's notifications reach the local receivers.
    void SurConnexion(IInterlocuteur* AInterlocuteur) override {
        if (!AInterlocuteur || !FClient || !FCellule->Objet) return;
        try {
            AInterlocuteur->ChargerProxies(FClient->GetGestionnaireInvocateursMultiples());
        } catch (const Exception&) {
            // Deaf to the broadcast, the connection is worth nothing: try to serve instead.
            Perdre();
        }
    }
    void SurDeconnexion(IInterlocuteur* AInterlocuteur) override {
        if (AInterlocuteur && FClient)
            FClient->GetGestionnaireInvocateursMultiples()->DesabonnerProxies(
                AInterlocuteur->GetGestionnaireInvocateursMultiples());
        Perdre();
    }
    void SurVerificationContraintesApplicatives(const TGUID&, Exception*&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID&) override {}
    void SurTrace(const String&) override {}
    // The connection itself failed or went (no interlocutor named).
    void SurErreur(IInterlocuteur* AInterlocuteur, const String&,
                   TypeGenresErreurInterlocuteur) override {
        if (!AInterlocuteur) Perdre();
    }
    void SurEnvoiNotification(IInterlocuteur*, const TGUID&, uint32_t, bool&) override {}
    void SurActivationConnecteur() override {}
    void SurDesactivationConnecteur() override {}

    void Oublier() { FClient = nullptr; }

private:
    void Perdre() {
        // Only while it is still the object's subscriber.
        if (!FClient) return;
        FClient = nullptr;
        if (TGestionSignalementServeursAdministrables* objet = FCellule->Objet)
            objet->TraiterPerteRoleClient();
    }

    PCelluleSignalement FCellule;
    IInterlocuteur* FClient; // not counted: the object holds it
};

// Closes and releases an interlocutor of the object; its connector goes with it.
void LibererInterlocuteur(Ref<IInterlocuteur>& AInterlocuteur) {
    Ref<IInterlocuteur> interlocuteur = std::move(AInterlocuteur);
    AInterlocuteur = nullptr;
    if (!interlocuteur) return;
    try {
        interlocuteur->Liberer();
    } catch (const Exception&) {
        // Released either way.
    }
}

} // namespace

KT_DEFINIR_CLASSE(TGestionSignalementServeursAdministrables, TObjetInterfacable,
                  INotifieurSignalementServeurAdministrable)
KT_DEFINIR_CLASSE(TTraitementDiffereGestionSignalementServeur, TTraitementDiffere)
KT_DEFINIR_CLASSE(TTraitementDiffereSignalementDemarrageServeur, TTraitementDiffere)
KT_DEFINIR_CLASSE(TServiceSignalerServeurAdministrable, TServiceInvocable,
                  IServiceSignalerServeurAdministrable)
KT_DEFINIR_CLASSE(TImplNotifieurSignalementServeurAdministrable, TDeclProxyNotification)
KT_DEFINIR_CLASSE(TAbonneInterlocuteurRoleClient, TObjetInterfacable, IAbonneInterlocuteur)

TGestionSignalementServeursAdministrables::TGestionSignalementServeursAdministrables(
    IEnsembleServeursSignales* AServeurs, IGestionTraitementDiffere* AGestionTraitementDiffere,
    const String& ABaseNomsTubes, IAttente* AAttente, IRefJsonObject* AIdentite)
    : TObjetInterfacable(false), FAttente(AAttente), FIdentite(AIdentite),
      FNomTubeDeclaration(NomTubeNommeSuffixe(ABaseNomsTubes, KNomTubeDeclaration)),
      FNomTubeDiffusion(NomTubeNommeSuffixe(ABaseNomsTubes, KNomTubeDiffusion)),
      FGestionTraitementDiffere(AGestionTraitementDiffere), FServeurs(AServeurs),
      FCellule(std::make_shared<TCelluleSignalement>()) {
    FCellule->Objet = this;
    DeclarerInterfaces();
    // Opened at the first idle time.
    Poster(FCellule, FGestionTraitementDiffere.Get(),
           Creer<TTraitementDiffereGestionSignalementServeur>(FCellule, true), false);
}

TGestionSignalementServeursAdministrables::~TGestionSignalementServeursAdministrables() {
    FCellule->Objet = nullptr;
    FermerTubesServeur();
    FermerClientDiffusion();
}

IGestionTraitementDiffere*
TGestionSignalementServeursAdministrables::GetGestionTraitementDiffere() const {
    return FGestionTraitementDiffere.Get();
}

void TGestionSignalementServeursAdministrables::SignalerDemarrageServeur() {
    if (FServeurs) FServeurs->ActualiserServeursSignales(true);
}

void TGestionSignalementServeursAdministrables::OuvrirTubesServeur() {
    if (ApplicationTerminee() || EstServeur()) return;
    try {
        Ref<IGestionAttenteMaxInterlocuteur> delai(Creer<TTimeoutInterlocuteur>());
        Ref<IFabriqueInvocateursInterlocuteurs> fabrique(Creer<TFabriqueInvocateursInterlocuteurs>(
            KTypeClientServeur, FAttente.Get(), delai.Get()));

        Ref<IConnecteurServiceCommunication> connecteurDeclaration(
            Creer<TConnecteurServeurTubesNommes>(FAttente.Get(), FNomTubeDeclaration,
                                                 fabrique.Get(), VERSION_ECHANGES_ACTUELLE,
                                                 MODE_OUVERTURE_SERVEUR_TUBES, 0));
        auto* declaration = Creer<TInterlocuteurServiceCommunication>(
            KRolesServeur, connecteurDeclaration.Get(), FIdentite.Get(), false, nullptr, nullptr);
        FInterlocuteurDeclaration = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(declaration));
        Creer<TServiceSignalerServeurAdministrable>(declaration->GetListeProxies(), FCellule,
                                                    FGestionTraitementDiffere.Get());
        FInterlocuteurDeclaration->ActiverConnecteur(true);

        Ref<IConnecteurServiceCommunication> connecteurDiffusion(
            Creer<TConnecteurServeurTubesNommes>(FAttente.Get(), FNomTubeDiffusion, fabrique.Get(),
                                                 VERSION_ECHANGES_ACTUELLE,
                                                 MODE_OUVERTURE_SERVEUR_TUBES, 0));
        auto* diffusion = Creer<TInterlocuteurServiceCommunication>(
            KRolesServeur, connecteurDiffusion.Get(), FIdentite.Get(), false, nullptr, nullptr);
        FInterlocuteurDiffusion = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(diffusion));
        Ref<IInvocateurService> invocateur =
            InvocateurInterlocuteur::CreerInvocateurNotification(diffusion, KTypeClientDiffusion);
        TDeclProxyNotification::Declarer<TImplNotifieurSignalementServeurAdministrable>(
            diffusion->GetGestionnaireInvocateursMultiples(), invocateur.Get());
        FInterlocuteurDiffusion->ActiverConnecteur(true);
    } catch (...) {
        // Typically another console serves the pipes: this one becomes its client.
        FermerTubesServeur();
        Poster(FCellule, FGestionTraitementDiffere.Get(),
               Creer<TTraitementDiffereGestionSignalementServeur>(FCellule, false), false);
    }
}

void TGestionSignalementServeursAdministrables::ConnecterClientDiffusion() {
    if (EstClient() || EstServeur()) return;
    Ref<IGestionAttenteMaxInterlocuteur> delai(Creer<TTimeoutInterlocuteur>());
    Ref<IFabriqueInvocateursInterlocuteurs> fabrique(Creer<TFabriqueInvocateursInterlocuteurs>(
        KTypeClientDiffusion, FAttente.Get(), delai.Get()));
    Ref<IConnecteurServiceCommunication> connecteur(
        Creer<TConnecteurClientTubeNomme>(FAttente.Get(), FNomTubeDiffusion, fabrique.Get(),
                                          VERSION_ECHANGES_ACTUELLE, ACCES_CLIENT_TUBE, 0));
    auto* client = Creer<TInterlocuteurServiceCommunication>(
        KRolesClientDiffusion, connecteur.Get(), FIdentite.Get(), false, nullptr, nullptr);
    FInterlocuteurClientDiffusion = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(client));
    FAbonneClient =
        Ref<IAbonneInterlocuteur>(Creer<TAbonneInterlocuteurRoleClient>(FCellule, client));
    FInterlocuteurClientDiffusion->GetAbonnes()->Abonner(FAbonneClient, false);
    client->GetGestionnaireInvocateursMultiples()
        ->GetInvocateur<INotifieurSignalementServeurAdministrable>()
        ->Abonner(Ref<INotifieurSignalementServeurAdministrable>(this), false);
    try {
        FInterlocuteurClientDiffusion->ActiverConnecteur(true);
    } catch (...) {
        // Nothing further is scheduled: the object stays without pipe.
        FermerClientDiffusion();
        throw;
    }
}

void TGestionSignalementServeursAdministrables::TraiterPerteRoleClient() {
    // Heard from inside the client interlocutor's own notices: it is released at the next
    // idle time, before the pipes are tried, not under its own feet.
    Ref<IInterlocuteur> client = FInterlocuteurClientDiffusion;
    Ref<IAbonneInterlocuteur> abonne = FAbonneClient;
    if (client && FGestionTraitementDiffere) {
        FInterlocuteurClientDiffusion = nullptr;
        FAbonneClient = nullptr;
        OublierClient(client.Get(), abonne.Get());
        FGestionTraitementDiffere->AjouterCallback(
            [client, abonne]() mutable {
                Ref<IInterlocuteur> c = std::move(client);
                LibererInterlocuteur(c);
                abonne = nullptr;
            },
            false);
    } else {
        FermerClientDiffusion();
    }
    Poster(FCellule, FGestionTraitementDiffere.Get(),
           Creer<TTraitementDiffereGestionSignalementServeur>(FCellule, true), false);
}

void TGestionSignalementServeursAdministrables::DiffuserDemarrageServeur() {
    if (!FInterlocuteurDiffusion) return;
    FInterlocuteurDiffusion->GetGestionnaireInvocateursMultiples()
        ->GetInvocateur<INotifieurSignalementServeurAdministrable>()
        ->Invocateur()
        ->SignalerDemarrageServeur();
}

void TGestionSignalementServeursAdministrables::FermerTubesServeur() {
    LibererInterlocuteur(FInterlocuteurDeclaration);
    LibererInterlocuteur(FInterlocuteurDiffusion);
}

void TGestionSignalementServeursAdministrables::FermerClientDiffusion() {
    Ref<IInterlocuteur> client = std::move(FInterlocuteurClientDiffusion);
    FInterlocuteurClientDiffusion = nullptr;
    Ref<IAbonneInterlocuteur> abonne = std::move(FAbonneClient);
    FAbonneClient = nullptr;
    if (!client) return;
    OublierClient(client.Get(), abonne.Get());
    LibererInterlocuteur(client);
}

void TGestionSignalementServeursAdministrables::OublierClient(IInterlocuteur* AClient,
                                                              IAbonneInterlocuteur* AAbonne) {
    if (auto* objet = dynamic_cast<TAbonneInterlocuteurRoleClient*>(AAbonne)) objet->Oublier();
    try {
        AClient->GetGestionnaireInvocateursMultiples()
            ->GetInvocateur<INotifieurSignalementServeurAdministrable>()
            ->Desabonner(Ref<INotifieurSignalementServeurAdministrable>(this));
        if (AAbonne) AClient->GetAbonnes()->Desabonner(Ref<IAbonneInterlocuteur>(AAbonne));
    } catch (const Exception&) {
        // Released either way.
    }
}
