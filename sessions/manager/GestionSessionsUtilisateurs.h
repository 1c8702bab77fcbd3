#pragma once
// The user-sessions manager of one administered server: creates sessions through the
// registered identity instantiators and fillers, keeps the open ones by identifier and the
// frozen ones by token key, tracks the current session and answers lists and counts. No
// lock: used from the thread that created it.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Flux.h"
#include "sessions/manager/I_GestionSessionsUtilisateurs.h"

#include <utility>
#include <vector>

class IAbonneDeconnexions;
class IDossierSpecial;
class IInformationApplication;
class INotifImpactSessionsUtilisateur;
class INotifieurChangementSession;
class INotifieurEventImpactantSession;
class ITraceurSessionsUtilisateurs;
struct TypeContexteImpersonnalisation;

// Lets a server follow the interlocutors its sessions use; nothing implements it here.
class IGestionDeconnexions : public virtual IInterface {
    KT_INTERFACE(IGestionDeconnexions, "{8F10641A-F5DF-46BA-BAC2-35453C1256CB}")
public:
    // A session created, thawed or moved for an interlocutor.
    virtual void AssocierInterlocuteur(const TGUID& AIdInterlocuteur,
                                       IInterlocuteur* AInterlocuteur, const String& ARaison) = 0;
    // A session closed: the interlocutor's own identifier as it reports it.
    virtual void DissocierInterlocuteur(const TGUID& AIdInterlocuteur,
                                        const TGUID& AIdPropreInterlocuteur,
                                        const String& ARaison) = 0;
    virtual void AbonnerDeconnexions(IAbonneDeconnexions* AAbonne) = 0;
    virtual void DesabonnerDeconnexions(IAbonneDeconnexions* AAbonne) = 0;
};

class IAbonneDeconnexions : public virtual IInterface {
    KT_INTERFACE(IAbonneDeconnexions, "{116812E6-6801-4EFB-9877-9D00C3BC14E9}")
public:
    virtual void SurSuppressionIdentifiantImageClient(const TGUID& AIdInterlocuteur,
                                                      IInterlocuteur* AInterlocuteur) = 0;
};

class TGestionSessionsUtilisateurs : public TObjetInterfacable,
                                     public virtual IGestionSessionsUtilisateurs {
    KT_CLASSE(TGestionSessionsUtilisateurs, TObjetInterfacable)
public:
    using TSessionsOuvertes = std::vector<std::pair<TGUID, Ref<ISessionUtilisateur>>>;
    using TSessionsGelees = std::vector<std::pair<TBytes, Ref<ISessionUtilisateur>>>;

    // AConfigurationTraceur: the folders of the sessions journal, or null for no tracer.
    TGestionSessionsUtilisateurs(IInformationApplication* AApplication,
                                 IAccesseurLectureEcritureSessionCourante* AAccesseur,
                                 INotifieurChangementSession* ANotifieurChangement,
                                 INotifieurEventImpactantSession* ANotifieurEvent,
                                 int64_t ADureeVieGelee, IGestionDeconnexions* AGestionDeconnexions,
                                 IDossierSpecial* AConfigurationTraceur);
    ~TGestionSessionsUtilisateurs() override;

    Ref<IAccesseurLectureEcritureSessionCourante> GetAccesseurSessionCourante() override;
    Ref<IAccesseurLectureEcritureSessionCourante>
    CreerAccesseurSessionCourante(int32_t AParametreInstanciation) override;
    void InterdireSessionCourante() override;
    void AutoriserSessionCourante() override;
    Ref<ISessionUtilisateur>
    SubstituerCopieSession(IAccesseurLectureEcritureSessionCourante* AAccesseur,
                           ISessionUtilisateur* ASession, int32_t AParametreInstanciation,
                           int32_t AIdentUtilisateur) override;
    TGUID GetIdSessionCourante() override;
    void AffecterSessionAccesseur(IAccesseurLectureEcritureSessionCourante* AAccesseur,
                                  ISessionUtilisateur* ASession) override;
    Ref<ISessionUtilisateur> GetSession(const TGUID& AIdSession) override;
    bool ExisteSession(const TGUID& AIdSession, bool AInclureGelees) override;
    void AjouterInstanciateurQui(IInstanciateurQui* AInstanciateur) override;
    void AjouterRemplisseur(IRemplisseurSessionUtilisateur* ARemplisseur) override;
    void ViderRegistres() override;
    void OuvrirSessionApplicative() override;
    Ref<ISessionUtilisateur> CreerSessionClientExecutable(
        TypeProduitKorvaTessaline AProduit, TypeGenreApplicationKorva AGenreApplication,
        const TypeVersion& AVersion, const String& ANomPoste, bool AConnexionDirecte,
        const TGUID& AIdPasserelle, bool ASessionLocale, const TGUID& AIdSession,
        const TGUID& AJetonReconnexion, const TGUID& AIdInterlocuteur,
        IInterlocuteur* AInterlocuteur, const TypeProfilSession& AProfil,
        TypeModeDeLogin AModeDeLogin, bool ARendreCourante,
        int32_t AParametreInstanciation) override;
    Ref<ISessionUtilisateur>
    CreerSessionClientHttp(const TGUID& AIdSession, const TGUID& AIdInterlocuteur,
                           IInterlocuteur* AInterlocuteur, const TypeProfilSession& AProfil,
                           bool ARendreCourante, const String& ANomEspace) override;
    Ref<ISessionUtilisateur> CreerSessionApi(const TGUID& AIdSession, bool AOptionConnexion,
                                             int32_t AIdentUtilisateur,
                                             const TypeEnsemble<String>& ADroits) override;
    Ref<ISessionUtilisateur> CopierSession(ISessionUtilisateur* ASource) override;
    Ref<ISessionUtilisateur> CopierSessionCourante() override;
    void QuitterSessionClientCourante() override;
    std::vector<TGUID>
    FermerSessionsInterlocuteur(const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
                                const std::vector<Ref<IActionSurSession>>& AActions,
                                bool ADefinitivement) override;
    void FermerSessionsClientsHttp() override;
    void SupprimerSessionsInterlocuteur(const TGUID& AIdInterlocuteur,
                                        IInterlocuteur* AInterlocuteur) override;
    void FermerSessionApi(const TGUID& AIdSession) override;
    Ref<ISessionUtilisateur> ActiverSession(const TGUID& AIdSession, bool AExigee) override;
    void AffecterSessionCourante(ISessionUtilisateur* ASession, int32_t ANiveau) override;
    void ReaffecterInterlocuteur(const TGUID& AAncien, const TGUID& ANouveau,
                                 IInterlocuteur* AInterlocuteur, const TGUID& AIdSession) override;
    TypeEtatSessionCourante GetEtatSessionCourante() override;
    void RestaurerEtatSessionCourante(const TypeEtatSessionCourante& AEtat) override;
    void PoursuivreRemplissageSessions() override;
    void PurgerSessionsGelees(bool AVieillesSeulement) override;
    void Terminer() override;
    Ref<ISessionUtilisateur> ChercherSession(TypeGenreSession AGenre, uint8_t AProduit,
                                             uint8_t AGenreApplication, uint8_t AGenreUtilisateur,
                                             int32_t AIdentUtilisateur) override;
    TypeDecompteSessions GetDecompteSessions() override;
    std::vector<Ref<ISessionUtilisateur>> ListerSessions(TypeGenresSession AGenres) override;
    std::vector<TypeAffichageSession>
    GetAffichageSessions(TypeFiltresAffichageSessions AFiltre) override;
    std::vector<TypeDecompteSurveillanceSessions> GetDecompteSurveillanceSessions() override;
    void NettoyerSessions() override;
    Ref<ISessionUtilisateur>
    GetSessionGeleeParEmpreinte(const std::vector<uint8_t>& AEmpreinteOffusquee) override;
    Ref<ISessionUtilisateur> DegelerSession(const TGUID& AJeton, const TGUID& ANouvelInterlocuteur,
                                            IInterlocuteur* AInterlocuteur,
                                            const TGUID& ANouveauJeton,
                                            const TypeProfilSession& AProfil) override;

    // The impersonation sections, as the event subscriber answers them.
    void EntrerSectionImpersonnalisationEnTantQueApp(TypeContexteImpersonnalisation& AContexte);
    void
    EntrerSectionImpersonnalisationEnTantQueClientLocale(TypeContexteImpersonnalisation& AContexte,
                                                         bool ASeulementSiSessionLocale);
    void SortirSectionImpersonnalisation(const TypeContexteImpersonnalisation& AContexte);
    // Raises "Erreur. Session applicative invalide" when no applicative session is open.
    void BasculerSurLaSessionApplicative();

    // Read by the frozen-session and listing code (open sessions in the dictionary's order).
    const TSessionsOuvertes& SessionsOuvertes() const { return FSessionsOuvertes; }
    const TSessionsGelees& SessionsGelees() const { return FSessionsGelees; }
    const TGUID& IdSessionLocale() const { return FIdSessionLocale; }
    int64_t DureeVieGelee() const { return FDureeVieGelee; }
    // The sessions journal, nil without a tracer configuration.
    ITraceurSessionsUtilisateurs* Traceur() const { return FTraceur.Get(); }
    // The purge task while the manager has one (a frozen lifetime above 0, until Terminer).
    TObject* TachePurge() const { return FTachePurge; }

    // Closes a session; the current one is only marked for closing at the next change.
    void RetirerSession(ISessionUtilisateur* ASession, bool ADefinitivement);

private:
    Ref<ISessionUtilisateur> CreerSession(TypeGenreSession AGenre, const TGUID& AIdSession,
                                          const TGUID& AJeton, const TGUID& AIdInterlocuteur,
                                          const TypeProfilSession& AProfil,
                                          const std::vector<Ref<IInterface>>& ADroits,
                                          int32_t AParametreInstanciation, uint8_t AOptions);
    Ref<ISessionUtilisateur> CreerSessionApplicative(int32_t AParametreInstanciation);
    Ref<ISessionUtilisateur>
    CreerSessionEnregistree(TypeGenreSession AGenre, bool ASessionLocale, const TGUID& AIdSession,
                            const TGUID& AJeton, const TGUID& AIdInterlocuteur,
                            IInterlocuteur* AInterlocuteur, const TypeProfilSession& AProfil,
                            bool ARendreCourante, int32_t AParametreInstanciation);
    Ref<ISessionUtilisateur> CopierSessionPourUtilisateur(ISessionUtilisateur* ASource,
                                                          int32_t AParametreInstanciation,
                                                          int32_t AIdentUtilisateur);
    void EnregistrerSession(ISessionUtilisateur* ASession);
    void FermerSessionAvecRaison(ISessionUtilisateur* ASession, const TGUID& AIdInterlocuteur,
                                 IInterlocuteur* AInterlocuteur, bool ADefinitivement);
    void Geler(ISessionUtilisateur* ASession, const TGUID& AJeton);
    // One pass over a snapshot of the frozen sessions; announces only what it removed.
    void PasserPurge(bool AVieillesSeulement);
    // The tick before which a frozen session has stayed frozen for the lifetime.
    int64_t LimiteGel() const;
    std::vector<Ref<ISessionUtilisateur>>
    CollecterSessionsInterlocuteur(const TGUID& AIdInterlocuteur);
    Ref<ISessionUtilisateur> SessionApplicative();
    Ref<ISessionUtilisateur> ChercherOuverte(const TGUID& AIdSession);
    int32_t NbOuvertes() const;
    int32_t NbGelees() const;

    Ref<IInformationApplication> FApplication;
    Ref<IAccesseurLectureEcritureSessionCourante> FAccesseur;
    Ref<INotifieurChangementSession> FNotifieurChangement;
    Ref<INotifieurEventImpactantSession> FNotifieurEvent;
    Ref<IGestionDeconnexions> FGestionDeconnexions;
    std::vector<Ref<IInstanciateurQui>> FInstanciateurs;
    std::vector<Ref<IRemplisseurSessionUtilisateur>> FRemplisseurs;
    TSessionsOuvertes FSessionsOuvertes;
    TSessionsGelees FSessionsGelees;
    Ref<INotifImpactSessionsUtilisateur> FAbonneEvent;
    Ref<IAbonneDeconnexions> FAbonneDeconnexions;
    TGUID FIdSessionLocale;
    Ref<ISessionUtilisateur> FSessionDifferee;
    String FNomPoste;
    int64_t FDureeVieGelee;
    Ref<ITraceurSessionsUtilisateurs> FTraceur;
    TObject* FTachePurge = nullptr; // owned, freed by Terminer
    // A purge asked from inside a purge's announcements is folded into it: the running one
    // makes one more pass when it ends (of every frozen session when one such ask said so).
    bool FPurgeEnCours = false;
    bool FPurgeRedemandee = false;
    bool FPurgeRedemandeeToutes = false;
};
