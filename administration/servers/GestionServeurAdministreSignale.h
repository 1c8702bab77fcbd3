#pragma once
// An administered server with a connection of its own: a connector made by a connector
// factory (a named pipe for a server on this machine, TCP for a remote one), the console's
// interlocutor over it, and the reactions to its events: the server joining (role 0x100) or
// going, errors, the notifications it sends (progress windows, label changes, update
// stops). While the entity lives, its reconnection service tries to connect every 4000 ms.
// Main thread only.
//
// The log-in operations (Authentifier to RetablirChiffrementIdentification below) are
// defined in GestionServeurAdministreSignaleLogin.cpp, with the log-in's own units.

#include "administration/servers/GestionServeurAdministre.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/declarations/Type_PaysDistribution.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>
#include <functional>

class IChiffreur;
class IClientSvcMajSecondaire;
class IConnecteurServiceCommunication;
class IContexteExecution;
class IFabriqueConnecteursServicesCommunication;
class IFabriqueInvocateursInterlocuteurs;
class IInterlocuteur;
class IRefJsonObject;
class IServiceKorva;
class TGestionnaireInvocateursMultiplesCS;

extern const TChaineRessource RS_ServeurIncompatible;           // "Serveur incompatible"
extern const TChaineRessource RS_ApplicationsIncompatibles_SS;  // "%s ne peut pas administrer ..."
extern const TChaineRessource RS_PaysDistributionDifferents_SS; // "Les deux applications ne ..."
extern const TChaineRessource RS_ServiceWindowsAssocie_S;       // "Service Windows associé : %s"
extern const TChaineRessource RS_ArreterApplication_S;          // "Arrêter l'application %s"
// "Arrêt pour mise à jour refusé : il ne vient pas du service de mise à jour (%s)."
extern const TChaineRessource RS_ArretPourMajRefuse_S;

// The roles of the peers of an administered server's connection.
inline constexpr int32_t KRoleServeurAdministre = 0x100;
inline constexpr int32_t KRoleAutreServeur = 0x200;
inline constexpr int32_t KRoleServeurBaseUtilisateurs = 8;
inline constexpr int32_t KRolePairSupplementaire = 2;
// The console's own roles on the connection.
inline constexpr int32_t KRolesConsole = 1024;
// Milliseconds between two connection attempts.
inline constexpr uint64_t KDelaiReconnexion = 4000;
// The server bar's groups of the stop and Windows-service actions.
inline constexpr int32_t KGroupeActionArretApplication = 40;
inline constexpr int32_t KGroupeActionServiceWindows = 41;

// What the entities need of the console around them, replaced by the tests. A member left
// empty takes the console's own (its wait and progress forms, its main form's state); an
// empty labels form is never validated.
struct TypeServicesConsoleServeurAdministre {
    // A progress display of the console (the wait and progress forms).
    std::function<Ref<IProgression>(TKtPatienceOptions AOptions, const String& ATitre)>
        CreerProgression;
    std::function<bool()> FenetrePrincipaleMinimisee;
    // The labels form, prefilled; True on OK with the new labels.
    std::function<bool(String& ANom, String& ADescriptif)> SaisirLibelles;
    // The application's terminate request (a stop for update that is obeyed).
    std::function<void()> TerminerApplication;
};

class TGestionServeurAdministreSignale : public TGestionServeurAdministre {
    KT_CLASSE(TGestionServeurAdministreSignale, TGestionServeurAdministre)
public:
    // AFabrique null: a remote entity that cannot connect (a TCP connector without address).
    // ACleContexte not empty: the server's execution context "Serveur" with that value.
    // AClientMiseAJour is kept for a remote server only. The first connection attempt is
    // made at once.
    TGestionServeurAdministreSignale(IFabriqueConnecteursServicesCommunication* AFabrique,
                                     bool AIndicateurContexte, const String& ACleContexte,
                                     IVerrouillageAdministrationAuthentification* AVerrouillage,
                                     IGestionTraitementDiffere* AGestionTraitementDiffere,
                                     IInformationApplication* AInformationApplicationConsole,
                                     IClientSvcMajSecondaire* AClientMiseAJour,
                                     bool AProposerCreationPremierSuperAdministrateur,
                                     const String& ANomIcone, const String& ANomIcone64,
                                     TypeGenreApplicationKorva AGenreApplication,
                                     IAttente* AAttente, IRefJsonObject* AIdentite);
    // The reconnection leaves the application services, the notification subscribers and
    // the interlocutor go (its channel closed), the actions are freed.
    ~TGestionServeurAdministreSignale() override;

    // --- overrides
    // The base behaviour; then, True and connected, the server's channel goes back to the
    // identification cipher (RetablirChiffrementIdentification).
    void SetAuthentificationNecessaire(bool AValeur) override;
    // 3 local, 2 remote.
    uint8_t GetGenreEntite() override;
    // The base text, then the Windows service's name when there is one.
    String GetIndication() override;
    String GetTitre() override;
    // The console's interlocutor reports an open channel.
    bool EstEnCommunication() override;
    bool Authentifier() override; // GestionServeurAdministreSignaleLogin.cpp
    TypeEtatServeurAdministre GetEtat() override;
    bool EstServiceRecense(const TGUID& AGuid) override;
    bool TryGetServiceDeGuid(const TGUID& AGuid, void*& AService) override;
    Ref<IInterlocuteur> GetInterlocuteurDeRole(int32_t ARole) override;

    // --- virtual operations added, in slot order
    // The Windows-service action's caption for AGenre 0 install, 1 start, 2 stop.
    virtual void GetLibelleActionServiceWindows(String& ATexte, uint8_t AGenre) = 0;
    // The description of the server's Windows service used to install it.
    virtual Ref<IInterface> GetDefinitionServiceWindows() = 0;
    // The update and execute events of the stop and Windows-service actions; here the
    // actions stay hidden and do nothing.
    virtual void ActualiserActionArretApplication(TObject* ASender);
    virtual void ExecuterActionArretApplication(TObject* ASender);
    virtual void ActualiserActionServiceWindows(TObject* ASender);
    virtual void ExecuterActionServiceWindows(TObject* ASender);
    // Installs the server's Windows service (nothing here).
    virtual void InstallerServiceWindows() {}

    // --- connection
    // Asks the connector to (re)establish its connection.
    void Connecter();
    // Ends the connection (its channel closed); the reconnection makes the next attempt.
    void FermerConnexion();
    // The service control manager reports state 4 (running) for the Windows service.
    bool EstServiceWindowsDemarre();
    // Byte 1 of the state record: 0 remote, 1 not installed, 2 installed.
    uint8_t GetEtatServiceWindows();
    // InformationApplication := AInformation; the stop action's caption follows.
    void SetInformationApplication(IInformationApplication* AInformation);
    // The expected description with this version, platform and country.
    void DefinirVersionApplication(const TypeVersion& AVersion, TypePlateforme APlateforme,
                                   TypePaysDistribution APays);
    // The notification manager of the console's interlocutor: the multicasts of the
    // server's notifications (the server messages subscribe there).
    TGestionnaireInvocateursMultiplesCS* GetNotifieurMessagesServeur();
    // When Authentifier succeeds: the labels form, then AffecterLibelles on the server and a
    // forced refresh; a failure is shown.
    void ModifierLibelles();
    // Whether AInformation may be administered; False sets DerniereErreur. A newer server
    // than any seen has the update client told.
    bool VerifierCompatibilite(IInformationApplication* AInformation);
    // The incompatibility text for AInformation.
    String TexteIncompatibilite(IInformationApplication* AInformation);

    // --- the interlocutor's events (from its subscriber)
    void SurConnexion(IInterlocuteur* AInterlocuteur);
    void SurDeconnexion(IInterlocuteur* AInterlocuteur);
    // The error becomes DerniereErreur, unless a refused server's reason is kept until the
    // next attempt.
    void SurErreur(const String& ATexte);

    // --- the server's notifications (from their subscribers)
    // From a server's channel the update stop is refused and journalled: it is obeyed only
    // from the update client's own channel, after confirmation.
    void SurArretPourMaj(const String& AOrigine);

    // --- log-in (GestionServeurAdministreSignaleLogin.cpp)
    // True when a log-in with credentials is still needed.
    bool LoginAutomatique(bool ADeverrouillageSpecial, TGUID& AIdSession,
                          uint32_t& AIdentUtilisateur);
    // Raises on failure.
    void SeLoguerAvecIdentifiants(const String& ALogin, const TypeMotDePasseOffusque& AMotDePasse,
                                  TGUID& AIdSession, uint32_t& AIdentUtilisateur);
    // Deciphers and decodes the server's answer, then gives its secret to the server's
    // channel as its key; raises "Ce serveur n'est pas authentique..." when it cannot.
    void LireReponseAuthentification(IChiffreur* AChiffreur, const TBytes& AReponseChiffree,
                                     uint32_t& AIdentUtilisateur, bool& ANecessiteCreation);
    bool CreerPremierSuperAdministrateur(String& ALogin);
    void ReconnecterAvecIdentifiantsMemorises(TGUID& AIdSession, uint32_t& AIdentUtilisateur,
                                              bool ANotifier);
    // Queues the reading of the special-hosting mode (at each connection of the server).
    void ProgrammerLectureModeDeverrouillageSpecialHebergement();
    // The server's channel back to the identification cipher; raises "Le canal de
    // communication à chiffrer n'a pas pu être identifié." when it cannot be identified.
    void RetablirChiffrementIdentification();

    // --- fields
    const String& CleContexte() const { return FCleContexte; }
    uint8_t ModeDeverrouillageSpecialHebergement() const {
        return FModeDeverrouillageSpecialHebergement;
    }
    void SetModeDeverrouillageSpecialHebergement(uint8_t AValeur) {
        FModeDeverrouillageSpecialHebergement = AValeur;
    }
    IServiceKorva* ServiceReconnexion() const { return FServiceReconnexion.Get(); }
    const String& IdentifiantServiceWindows() const { return FIdentifiantServiceWindows; }
    void SetIdentifiantServiceWindows(const String& AValeur) {
        FIdentifiantServiceWindows = AValeur;
    }
    IConnecteurServiceCommunication* Connecteur() const { return FConnecteur.Get(); }
    IInterlocuteur* InterlocuteurCommunication() const { return FInterlocuteurCommunication.Get(); }
    // The server's own interlocutor while connected, else null.
    IInterlocuteur* InterlocuteurServeur() const { return FInterlocuteurServeur.Get(); }
    IContexteExecution* ContexteExecution() const { return FContexteExecution.Get(); }
    const String& AdresseServeur() const { return FAdresseServeur; }
    void SetAdresseServeur(const String& AValeur) { FAdresseServeur = AValeur; }
    IClientSvcMajSecondaire* ClientMiseAJour() const { return FClientMiseAJour.Get(); }
    TActionServeurAdministre* ActionArretApplication() const { return FActionArretApplication; }
    TActionServeurAdministre* ActionServiceWindows() const { return FActionServiceWindows; }

    static TypeServicesConsoleServeurAdministre& ServicesConsole();

protected:
    // The state record as it stands, neither stored nor told.
    TypeEtatServeurAdministre CalculerEtat();

    String FCleContexte;
    uint8_t FModeDeverrouillageSpecialHebergement = 0;
    Ref<IServiceKorva> FServiceReconnexion;
    String FIdentifiantServiceWindows;
    Ref<IFabriqueInvocateursInterlocuteurs> FFabriqueInvocateurs;
    Ref<IInterface> FPatience;
    Ref<IConnecteurServiceCommunication> FConnecteur;
    Ref<IInterlocuteur> FInterlocuteurCommunication;
    Ref<IInterface> FAbonneInterlocuteur;
    Ref<IInterlocuteur> FInterlocuteurServeur;
    Ref<IContexteExecution> FContexteExecution;
    String FAdresseServeur;
    Ref<IClientSvcMajSecondaire> FClientMiseAJour;
    // The subscribers of the server's notifications: update client, progress, labels.
    Ref<IInterface> FAbonneClientSvcMaj;
    Ref<IInterface> FAbonneProgression;
    Ref<IInterface> FAbonneAdministrationApplicatif;
    TActionServeurAdministre* FActionArretApplication = nullptr; // owned
    TActionServeurAdministre* FActionServiceWindows = nullptr;   // owned
    // The incompatibility of a refused server stays DerniereErreur while its channel ends.
    bool FRaisonRefusGardee = false;
};
