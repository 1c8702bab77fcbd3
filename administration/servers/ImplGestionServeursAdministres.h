#pragma once
// The console's set of administered servers, in one of three modes fixed at start: one remote
// server named on the command line (key "tcp"), the remote-server list (keys: the list's
// identifiers, following its notices), or the servers of this machine that signalled their
// start (keys: their Windows-service identifiers, read from "ListeServeursAdministrables.xml",
// with the signalling pipes open).
//
// Host names are resolved on the set's resolver threads, never on the main thread: a remote
// entity enters the set at once without an address, and gets its address and its first
// connection attempt when the resolution comes back. The remote list's entries at the start
// and the answers of the resolutions are taken a few milliseconds' worth at a time, the rest
// on the next turns of the main loop, so that a long list never holds the loop for a frame.
// Main thread only otherwise.

#include "administration/servers/GestionSignalementServeursAdministrables.h"
#include "administration/servers/I_GestionServeursAdministres.h"
#include "administration/servers/I_ListeServeursAdministresADistance.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/system/Sockets.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class IAttente;
class IDossierSpecial;
class IGestionTraitementDiffere;
class IInformationApplication;
class IInstanciateurGestionServeurAdministre;
class IRefJsonObject;
class TFabriqueConnecteursClientsSockets;
class TPersistanceInfosServeursAdministres;

extern const TChaineRessource RS_ConfirmationSuppressionServeurADistance;
extern const TChaineRessource RS_ConfirmationSuppressionServeurSansSWin;
extern const TChaineRessource RS_ConfirmationSuppressionServeurAvecSWin;
extern const TChaineRessource RS_ExecutableCompatibleIntrouvable; // two lines, CR LF
extern const TChaineRessource RS_PatienceDemarrageApplication;
// "Aucun serveur n'a répondu dans les %d ms après l'installation de %s."
extern const TChaineRessource RS_AucunServeurDemarre_DS;

// From the command line.
struct TypeInfosAdministrationADistance {
    bool Active_MonoServeur = false;
    String AdresseServeur;
    uint16_t PortServeur = 0;
};

// The display texts given to the set.
struct TypeTextesGestionServeursAdministres {
    String TitreMenuAjoutServeur;
    String MessageConfirmationAjoutServeur;
    String MessageConfirmationSuppressionServeurSansSWin;
    String MessageConfirmationSuppressionServeurAvecSWin;
    // The defaults of the two removal questions, the others empty.
    static TypeTextesGestionServeursAdministres ParDefaut();
};

// What the set asks of the machine, replaced by the tests. A member left empty asks the
// machine: getaddrinfo (on a resolver thread), the running executable, the Windows-services
// administration.
struct TypeServicesGestionServeursAdministres {
    // Resolves the host (any family, stream sockets) and chooses the first IPv4 address,
    // else the first one; raises with the resolver's text. Runs on a resolver thread.
    std::function<sockaddr_storage(const String& AHote, uint16_t APort)> Resoudre;
    std::function<String()> CheminExecutableConsole;
    std::function<void(const String& ANomService)> SupprimerServiceWindows;
};

class TGestionServeursAdministres;

// The set's subscriber of the remote-server list.
class TAbonneListeServeursAdministresADistance
    : public TObjetInterfacable,
      public virtual IAbonneListeServeursAdministresADistance {
    KT_CLASSE(TAbonneListeServeursAdministresADistance, TObjetInterfacable)
public:
    explicit TAbonneListeServeursAdministresADistance(TGestionServeursAdministres* AGestion);
    void SurAjoutServeurAdministreADistance(String AIdentifiant) override;
    void SurModificationServeurAdministreADistance(String AIdentifiant) override;
    void SurSuppressionServeurAdministreADistance(String AIdentifiant) override;
    void Oublier() { FGestion = nullptr; }

private:
    TGestionServeursAdministres* FGestion; // plain: the set unregisters it before it goes
};

class TGestionServeursAdministres : public TObjetInterfacable,
                                    public virtual IGestionServeursAdministres,
                                    public IEnsembleServeursSignales {
    KT_CLASSE(TGestionServeursAdministres, TObjetInterfacable)
public:
    TGestionServeursAdministres(IInstanciateurGestionServeurAdministre* AInstanciateur,
                                const String& ABaseNomsTubes, int32_t ANombreMaximumServeurs,
                                const TypeTextesGestionServeursAdministres& ATextes,
                                const TypeInfosAdministrationADistance& AAdministrationADistance,
                                IListeServeursAdministresADistance* AListeServeursADistance,
                                IGestionTraitementDiffere* AGestionTraitementDiffere,
                                IInformationApplication* AInformationApplication,
                                IAttente* AAttente, IDossierSpecial* ADossierSpecial,
                                IRefJsonObject* AIdentite);
    // Arreter, then the persisted list goes.
    ~TGestionServeursAdministres() override;

    // --- IGestionServeursAdministres
    Ref<IInvocateurMultiple<IAbonneGestionServeursAdministres>> GetInvocateurAbonnes() override;
    TServeursAdministres GetServeurs() override;
    bool ExisteServeur(const String& ACle) override;
    TGestionServeurAdministreSignale* TrouverServeur(const String& ACle) override;
    void Demarrer(TEntiteAdministrable* AEntiteListeServeursADistance) override;
    void SupprimerServeur(TGestionServeurAdministreSignale* AServeur, bool AConfirmer) override;
    bool PeutAjouterServeur() override;
    void AjouterServeurLocal(const String& AGuid) override;
    String GetTitreMenuAjoutServeur() override { return FTextes.TitreMenuAjoutServeur; }
    String GetCheminExecutableCompatible() override;
    TypeEtatServeurAdministre GetEtatServeur(const String& ACle) override;
    TEntiteAdministrable* GetEntiteListeServeursADistance() override {
        return FEntiteListeServeursADistance;
    }
    void Arreter() override;

    // --- IEnsembleServeursSignales (local mode only)
    void ActualiserServeursSignales(bool ANotifier) override;

    // --- remote servers
    // A new entity under the key over TCP. A literal address is taken at once; a host name
    // is resolved on a resolver thread (the entity waits without address meanwhile). With
    // AAfficherErreur (one server named on the command line) nothing enters the set before
    // the resolution: a failure shows its text and ends the console, a success adds the
    // entity. False when the address is a literal that cannot be used and the error was
    // shown. A key already held raises "Doublons non autorisés".
    bool AjouterServeurADistance(const String& AHote, uint16_t APort, const String& ACle,
                                 const String& ANom, const String& ADescription,
                                 bool AAfficherErreur);
    void TraiterAjoutServeurADistance(const String& AIdentifiant, bool ADiffere);
    void TraiterModificationServeurADistance(const String& AIdentifiant);
    void TraiterSuppressionServeurADistance(const String& AIdentifiant);

    // The mode, fixed at construction.
    bool EstModeMonoServeur() const { return FAdministrationADistance.Active_MonoServeur; }
    bool EstModeListeADistance() const { return !EstModeMonoServeur() && FListeActive; }
    bool EstModeLocal() const { return !EstModeMonoServeur() && !FListeActive; }
    // Resolutions asked and not come back yet.
    int32_t ResolutionsEnCours() const { return FResolutionsEnCours; }
    // Entries of the start or answers of resolutions not taken yet.
    bool TravauxEnAttente() const { return !FTravaux.empty(); }
    TPersistanceInfosServeursAdministres* PersistanceInfosServeurs() const {
        return FPersistance.get();
    }
    TGestionSignalementServeursAdministrables* Signalement() const { return FSignalement.Get(); }

    static TypeServicesGestionServeursAdministres& Services();

    // The common folder prefix of two paths in whole '/' components, case-sensitive: the
    // number of characters up to and with the last common '/'.
    static size_t LongueurPrefixeCommun(const String& ACheminA, const String& ADossierB);

private:
    class TResolveur;
    struct TServeurTenu {
        Ref<TGestionServeurAdministreSignale> Entite;
        // The TCP factory of a remote server, to give it its address once resolved.
        Ref<TFabriqueConnecteursClientsSockets> Fabrique;
        uint64_t Demande = 0; // its resolution pending, 0 when none
    };

    void Ajouter(const String& ACle, TGestionServeurAdministreSignale* AEntite,
                 TFabriqueConnecteursClientsSockets* AFabrique);
    // SurSuppressionServeur, then the key goes and the entity is freed once no counted
    // reference is left.
    void Retirer(const String& ACle, bool ANotifier);
    void
    DemanderResolution(const String& ACle, const String& AHote, uint16_t APort,
                       std::function<void(bool, const sockaddr_storage&, const String&)> ASuite);
    void TerminerApplication();
    // Runs the pending work for a few milliseconds (one item at least), and posts the rest
    // to the main loop.
    void TraiterTravaux();
    // Posts one turn of the pending work to the main loop, unless one is posted.
    void PlanifierTravaux();

    Ref<IInformationApplication> FInformationApplication;
    Ref<IAttente> FAttente;
    Ref<IDossierSpecial> FDossierSpecial;
    std::unique_ptr<TPersistanceInfosServeursAdministres> FPersistance;
    Ref<IInstanciateurGestionServeurAdministre> FInstanciateur;
    Ref<IListeServeursAdministresADistance> FListeServeursADistance;
    Ref<IGestionTraitementDiffere> FGestionTraitementDiffere;
    TypeInfosAdministrationADistance FAdministrationADistance;
    int32_t FNombreMaximumServeurs;
    TypeTextesGestionServeursAdministres FTextes;
    std::map<String, TServeurTenu> FServeurs;
    TEntiteAdministrable* FEntiteListeServeursADistance = nullptr; // owned
    Ref<IInvocateurMultiple<IAbonneGestionServeursAdministres>> FInvocateurAbonnes;
    Ref<TGestionSignalementServeursAdministrables> FSignalement;
    Ref<TAbonneListeServeursAdministresADistance> FAbonneListe;
    bool FListeActive = false;
    std::shared_ptr<TResolveur> FResolveur;
    int32_t FResolutionsEnCours = 0;
    std::deque<std::function<void()>> FTravaux;
    bool FTravauxPostes = false;
    // Gone with Arreter: a posted turn of the work then does nothing.
    std::shared_ptr<int> FJeton = std::make_shared<int>(0);
};
