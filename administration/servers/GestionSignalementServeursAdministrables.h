#pragma once
// The pipes through which the local servers tell the consoles of this machine that they
// started. One console serves "Declaration" (the servers call IServiceSignalerServeurAdministrable
// on it) and "Diffusion", on which it re-broadcasts each signal; the other consoles are
// clients of "Diffusion". Both pipes are made as first instances only, so that a single
// console can serve them; when the serving console goes, a client loses its connection and
// tries to serve them itself at its next idle time.
//
// States: no pipe (until the first idle time, or after a failed client connection), server,
// client. Main thread only; the pipes' end points run on the communication threads.
//
//   // the set of servers, in local mode (it implements IEnsembleServeursSignales):
//   auto* signalement = Creer<TGestionSignalementServeursAdministrables>(
//       this, gestionTraitementDiffere, NomTubeNommeApplication(informationConsole), attente,
//       identite);
//   ...
//   signalement->Free();   // when the set stops

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <memory>

class IAbonneInterlocuteur;
class IAttente;
class IGestionTraitementDiffere;
class IInterlocuteur;
class IRefJsonObject;
struct TCelluleSignalement;

// The notification that the serving console broadcasts on "Diffusion".
class INotifieurSignalementServeurAdministrable : public virtual IInterface {
    KT_INTERFACE(INotifieurSignalementServeurAdministrable,
                 "{DFE4F734-E8CA-4C06-9EAC-4F37C600DB45}")
public:
    virtual void SignalerDemarrageServeur() = 0;
};
KT_INFOS_INTERFACE(INotifieurSignalementServeurAdministrable, IInterface,
                   KT_METHODE(SignalerDemarrageServeur))

// What the signalling object asks of the set of servers, which implements it.
class IEnsembleServeursSignales {
public:
    // Re-reads the persisted list of the local servers; ANotifier: the entities of the
    // servers found send their signalling notice.
    virtual void ActualiserServeursSignales(bool ANotifier) = 0;

protected:
    ~IEnsembleServeursSignales() = default;
};

// The pipes' names: the base and the pipe joined by a backslash.
inline constexpr const Char* KNomTubeDeclaration = u"Declaration";
inline constexpr const Char* KNomTubeDiffusion = u"Diffusion";

class TGestionSignalementServeursAdministrables
    : public TObjetInterfacable,
      public virtual INotifieurSignalementServeurAdministrable {
    KT_CLASSE(TGestionSignalementServeursAdministrables, TObjetInterfacable)
public:
    // Keeps its arguments (the set and the manager are not owned), builds the pipes' names
    // and posts the opening of the pipes to the manager's idle queue. The set frees it.
    TGestionSignalementServeursAdministrables(IEnsembleServeursSignales* AServeurs,
                                              IGestionTraitementDiffere* AGestionTraitementDiffere,
                                              const String& ABaseNomsTubes, IAttente* AAttente,
                                              IRefJsonObject* AIdentite);
    // Closes the pipes served, then the client connection.
    ~TGestionSignalementServeursAdministrables() override;

    // --- INotifieurSignalementServeurAdministrable: the broadcast of the serving console.
    // Re-reads the list with notifications, at once.
    void SignalerDemarrageServeur() override;

    // Serves both pipes; when that fails (another console serves them), closes what it made
    // and posts the client connection to the idle queue. Nothing while terminating.
    void OuvrirTubesServeur();
    // Becomes a client of the serving console's "Diffusion". Raises when it cannot.
    void ConnecterClientDiffusion();
    // The client connection was lost: it goes, and serving the pipes is posted.
    void TraiterPerteRoleClient();
    // The broadcast to the client consoles, when this console serves "Diffusion".
    void DiffuserDemarrageServeur();

    const String& GetNomTubeDeclaration() const { return FNomTubeDeclaration; }
    const String& GetNomTubeDiffusion() const { return FNomTubeDiffusion; }
    IEnsembleServeursSignales* GetServeurs() const { return FServeurs; }
    IGestionTraitementDiffere* GetGestionTraitementDiffere() const;
    // Serves both pipes.
    bool EstServeur() const { return FInterlocuteurDeclaration && FInterlocuteurDiffusion; }
    // Is a client of another console's "Diffusion".
    bool EstClient() const { return static_cast<bool>(FInterlocuteurClientDiffusion); }

private:
    void FermerTubesServeur();
    void FermerClientDiffusion();
    // This object and the subscriber leave the client interlocutor.
    void OublierClient(IInterlocuteur* AClient, IAbonneInterlocuteur* AAbonne);

    Ref<IAttente> FAttente;
    Ref<IRefJsonObject> FIdentite;
    String FNomTubeDeclaration;
    String FNomTubeDiffusion;
    Ref<IGestionTraitementDiffere> FGestionTraitementDiffere;
    IEnsembleServeursSignales* FServeurs; // not owned
    Ref<IInterlocuteur> FInterlocuteurDeclaration;
    Ref<IInterlocuteur> FInterlocuteurDiffusion;
    Ref<IInterlocuteur> FInterlocuteurClientDiffusion;
    Ref<IAbonneInterlocuteur> FAbonneClient;
    // What the treatments, the service and the subscriber reach this object through.
    std::shared_ptr<TCelluleSignalement> FCellule;
};
