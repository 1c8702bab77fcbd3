#pragma once
// One administered server: its user sessions, its state record and the subscribers told
// when it changes, its log-in subscribers, its progress objects, and typed access to the
// services the server offers on the current connection, found by interface GUID. The
// connection itself is TGestionServeurAdministreSignale's. Main thread only.

#include "administration/servers/EntiteAdministrable.h"
#include "administration/servers/I_GestionServeurAdministre.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Guid.h"

#include <cstdint>
#include <map>

class IAttente;
class IDroitAdministrationServeur;
class IGestionSessionsUtilisateurs;
class IInterlocuteur;
class INotifieurChangementSession;
class INotifieurEventImpactantSession;
class IProgression;
class TActionServeurAdministre;

extern const TChaineRessource RS_ServiceNonRecense_S; // "Service non recensé %s"
extern const TChaineRessource RS_Eteint;              // "Eteint"
extern const TChaineRessource RS_Inaccessible;        // "Inaccessible"
extern const TChaineRessource RS_EnService;           // "En service"
extern const TChaineRessource RS_Arrete;              // "Arrêté"
// "Droits insuffisants" (the graphical application's own text).
extern const TChaineRessource RS_DroitsInsuffisants;
inline constexpr const Char* KDiodeVerte = u"DiodeVerte";
inline constexpr const Char* KDiodeRouge = u"DiodeRouge";
// The server bar's group of the connect action.
inline constexpr int32_t KGroupeActionConnexion = 42;

class TGestionServeurAdministre : public TEntiteAdministrable,
                                  public virtual IGestionServeurAdministre {
    KT_CLASSE(TGestionServeurAdministre, TEntiteAdministrable)
public:
    // AGenreApplication: the kind expected of the server (the console's own product name,
    // code, version, platform and country otherwise).
    TGestionServeurAdministre(IVerrouillageAdministrationAuthentification* AVerrouillage,
                              IGestionTraitementDiffere* AGestionTraitementDiffere,
                              IInformationApplication* AInformationApplicationConsole,
                              IAttente* AAttente, bool AProposerCreationPremierSuperAdministrateur,
                              const String& ANomIcone, const String& ANomIcone64,
                              TypeGenreApplicationKorva AGenreApplication);
    ~TGestionServeurAdministre() override;

    // The displays, the session instantiators, the display refresh and the connect action.
    void AfterConstruction() override;

    // --- IGestionServeurAdministre
    Ref<IInvocateurMultiple<IAbonneGestionServeurAdministre>>
    GetAbonnesGestionServeurAdministre() override;
    TGestionOptionsDynamiques* CreerGestionOptionsDynamiques() override = 0;
    TGestionServeurAdministre* GetServeur() override { return this; }

    // --- overrides
    // Stores the flag; True also tells the log-in subscribers (SurDeLogin (True)), leaves the
    // current session and clears the kept credentials.
    void SetAuthentificationNecessaire(bool AValeur) override;
    bool EstConnecte() override { return !EstDeconnecte(); }
    // By GetProblemeAcces: empty, the access problem's text, the local server's text, or the
    // HTML fragment of an unreachable remote server.
    void GetDescriptionErreurConnexion(String& ATexte) override;

    // --- virtual operations added, in slot order
    virtual void DeclarerInstanciateursSessions() = 0;
    // The connect action's update and execute events.
    virtual void ActualiserActionConnexion(TObject* ASender) = 0;
    virtual void ExecuterActionConnexion(TObject* ASender) = 0;
    // The three service flags of the state record.
    virtual void GetEtatService(bool& AActif, bool& ABaseChargee, bool& APublie) = 0;
    virtual uint8_t GetProblemeAcces() = 0;
    virtual bool ArretServiceWindowsToujoursPossible() { return false; }
    virtual uint8_t GetEtatConnexionServeurDonnees() = 0;
    virtual String GetTexteProblemeAcces() = 0;
    virtual String GetTexteServeurLocalInaccessible() = 0;
    // The state record, made afresh; a change of the notified bytes is stored and told.
    virtual TypeEtatServeurAdministre GetEtat() = 0;
    // Icon name and text of the state lamp.
    virtual void GetDiodeEtat(String& ANomIcone, String& ATexte);
    virtual bool EstServiceRecense(const TGUID& AGuid) = 0;
    // False, and null, when not connected or the server lacks the service; else the
    // interface of AGuid, counted (the caller owns it).
    virtual bool TryGetServiceDeGuid(const TGUID& AGuid, void*& AService) = 0;
    // The server's interlocutor, or one connected to it, whose roles meet ARole; null when
    // none.
    virtual Ref<IInterlocuteur> GetInterlocuteurDeRole(int32_t ARole) = 0;

    // --- remote services
    // The interface of AGuid, counted (the caller owns it, as with QueryInterface); raises
    // EProxyNonRecense_GraveNePasIgnorer "Service non recensé %s" when absent.
    void* GetServiceDeGuid(const TGUID& AGuid);
    template <class I>
    Ref<I> GetService() {
        return Ref<I>::Adopter(static_cast<I*>(GetServiceDeGuid(I::IID)));
    }
    template <class I>
    bool TryGetService(Ref<I>& AService) {
        void* p = nullptr;
        const bool trouve = TryGetServiceDeGuid(I::IID, p);
        AService = Ref<I>::Adopter(static_cast<I*>(p));
        return trouve;
    }

    // --- state
    bool EstDeconnecte() { return !GetEtat().Connecte; }
    // The record last stored.
    const TypeEtatServeurAdministre& Etat() const { return FEtat; }

    // --- labels and credentials
    // When either differs: both stored, then SurModificationLibelles.
    void SetLibelles(const String& ANom, const String& ADescriptif);
    // Kept obfuscated for one automatic re-login; an empty login or password clears both.
    void MemoriserIdentifiants(const String& ALogin, const TypeMotDePasseOffusque& AMotDePasse);
    // False when nothing is kept; else the pair, the login in clear, which is then cleared.
    bool ExtraireIdentifiants(String& ALogin, TypeMotDePasseOffusque& AMotDePasse);
    void EffacerIdentifiants();

    // --- actions on the server
    // Stops the server application, then locks the console. A failed stop is shown through
    // the message facade (and the console is not locked).
    void ArreterApplication();
    // The administration right of the current user session; False without session or right.
    bool GetDroitAdministration(Ref<IDroitAdministrationServeur>& ADroit);
    // The right exists and its query allows acting on the server.
    bool DroitAdministrationAccorde();

    // --- progress objects
    void AjouterProgression(const TGUID& AGuid, IProgression* AProgression);
    void RetirerProgression(const TGUID& AGuid);
    bool TryGetProgression(const TGUID& AGuid, Ref<IProgression>& AProgression);
    bool ProgressionAffichee();
    void FermerProgressions();
    size_t NombreProgressions() const { return FProgressions.size(); }

    // --- fields
    uint8_t PaysConsole() const { return FPaysConsole; }
    IAttente* Attente() const { return FAttente.Get(); }
    bool DossierSpecialPrepare() const { return FDossierSpecialPrepare; }
    const String& DerniereErreur() const { return FDerniereErreur; }
    void SetDerniereErreur(const String& ATexte) { FDerniereErreur = ATexte; }
    bool ProposerCreationPremierSuperAdministrateur() const {
        return FProposerCreationPremierSuperAdministrateur;
    }
    INotifieurChangementSession* NotifieurChangementSession() const {
        return FNotifieurChangementSession.Get();
    }
    INotifieurEventImpactantSession* NotifieurEventImpactantSession() const {
        return FNotifieurEventImpactantSession.Get();
    }
    IGestionSessionsUtilisateurs* GestionSessions() const { return FGestionSessions.Get(); }
    TActionServeurAdministre* ActionConnexion() const { return FActionConnexion; }
    IInformationApplication* InformationApplicationConsole() const {
        return FInformationApplicationConsole.Get();
    }
    IInformationApplication* InformationApplicationAttendue() const {
        return FInformationApplicationAttendue.Get();
    }
    const TypeLoginOffusque& LoginPrecedent() const { return FLoginPrecedent; }
    void SetLoginPrecedent(const String& ALogin);
    Ref<IInvocateurMultiple<IAbonneEvenementLoginServeurAdministre>> AbonnesEvenementLogin() const;
    // The server's executable as the list of signalled servers records it.
    const String& CheminExecutable() const { return FCheminExecutable; }
    void SetCheminExecutable(const String& AChemin) { FCheminExecutable = AChemin; }

protected:
    // Compares ANouvel with the stored record on the notified bytes; a difference stores all
    // seven and calls SurChangementEtat. Answers ANouvel.
    TypeEtatServeurAdministre EnregistrerEtat(const TypeEtatServeurAdministre& ANouvel);
    // SurChangementEtat (Self) to the state subscribers.
    void NotifierChangementEtat();

    uint8_t FPaysConsole = 0;
    Ref<IAttente> FAttente;
    bool FDossierSpecialPrepare = false;
    String FDerniereErreur;
    TypeLoginOffusque FLoginMemorise;
    TypeMotDePasseOffusque FMotDePasseMemorise;
    bool FProposerCreationPremierSuperAdministrateur;
    Ref<INotifieurChangementSession> FNotifieurChangementSession;
    Ref<INotifieurEventImpactantSession> FNotifieurEventImpactantSession;
    Ref<IGestionSessionsUtilisateurs> FGestionSessions;
    TypeEtatServeurAdministre FEtat;
    Ref<IInvocateurMultiple<IAbonneGestionServeurAdministre>> FAbonnesGestionServeurAdministre;
    std::map<TGUID, Ref<IProgression>> FProgressions;
    TActionServeurAdministre* FActionConnexion = nullptr; // owned
    Ref<IInformationApplication> FInformationApplicationConsole;
    Ref<IInformationApplication> FInformationApplicationAttendue;
    TypeLoginOffusque FLoginPrecedent;
    Ref<IInvocateurMultiple<IAbonneEvenementLoginServeurAdministre>> FAbonnesEvenementLogin;
    String FCheminExecutable;
};
