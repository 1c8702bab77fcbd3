#pragma once
// The user-sessions manager of one administered server, as the rest of the system reaches
// it. Operations keep their slot order.

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/I_SessionUtilisateur.h"
#include "foundation/declarations/Type_ModeDeLogin.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "platform/rtl/Ensemble.h"

#include <cstdint>
#include <vector>

class IAccesseurLectureEcritureSessionCourante;
class IInstanciateurQui;
class IInterlocuteur;
class IRemplisseurSessionUtilisateur;
struct TypeAffichageSession;
struct TypeDecompteSessions;
struct TypeDecompteSurveillanceSessions;
struct TypeEtatSessionCourante;
struct TypeProfilSession;
struct TypeVersion;

// An action run on each session FermerSessionsInterlocuteur closes, before it closes it.
class IActionSurSession : public virtual IInterface {
    KT_INTERFACE(IActionSurSession, "{8ECE32AF-22B1-4A69-B3C9-4687745C6645}")
public:
    virtual void Executer(ISessionUtilisateur* ASession) = 0;
};

// Flags of GetAffichageSessions: 0 executable clients, 1 HTTP clients (one byte).
enum TypeFiltreAffichageSession : uint8_t {
    FAS_ClientsExecutables = 0,
    FAS_ClientsHttp = 1,
};
KT_INFOS_ENUMERATION(TypeFiltreAffichageSession, FAS_ClientsExecutables, FAS_ClientsHttp)
using TypeFiltresAffichageSessions = Ensemble<TypeFiltreAffichageSession>;
using TypeGenresSession = Ensemble<TypeGenreSession>;

class IGestionSessionsUtilisateurs : public virtual IInterface {
    KT_INTERFACE(IGestionSessionsUtilisateurs, "{59D87A08-083F-4770-AC2B-2CB3ED9982C1}")
public:
    // --- current session and holders
    virtual Ref<IAccesseurLectureEcritureSessionCourante> GetAccesseurSessionCourante() = 0;
    virtual Ref<IAccesseurLectureEcritureSessionCourante>
    CreerAccesseurSessionCourante(int32_t AParametreInstanciation) = 0;
    virtual void InterdireSessionCourante() = 0;
    virtual void AutoriserSessionCourante() = 0;
    // Returns the holder's previous session.
    virtual Ref<ISessionUtilisateur>
    SubstituerCopieSession(IAccesseurLectureEcritureSessionCourante* AAccesseur,
                           ISessionUtilisateur* ASession, int32_t AParametreInstanciation,
                           int32_t AIdentUtilisateur) = 0;
    virtual TGUID GetIdSessionCourante() = 0;
    virtual void AffecterSessionAccesseur(IAccesseurLectureEcritureSessionCourante* AAccesseur,
                                          ISessionUtilisateur* ASession) = 0;

    // --- registry
    // The null identifier raises "Erreur interne ! Session applicative usurpée ?".
    virtual Ref<ISessionUtilisateur> GetSession(const TGUID& AIdSession) = 0;
    virtual bool ExisteSession(const TGUID& AIdSession, bool AInclureGelees) = 0;
    virtual void AjouterInstanciateurQui(IInstanciateurQui* AInstanciateur) = 0;
    virtual void AjouterRemplisseur(IRemplisseurSessionUtilisateur* ARemplisseur) = 0;
    virtual void ViderRegistres() = 0;

    // --- creation
    virtual void OuvrirSessionApplicative() = 0;
    virtual Ref<ISessionUtilisateur> CreerSessionClientExecutable(
        TypeProduitKorvaTessaline AProduit, TypeGenreApplicationKorva AGenreApplication,
        const TypeVersion& AVersion, const String& ANomPoste, bool AConnexionDirecte,
        const TGUID& AIdPasserelle, bool ASessionLocale, const TGUID& AIdSession,
        const TGUID& AJetonReconnexion, const TGUID& AIdInterlocuteur,
        IInterlocuteur* AInterlocuteur, const TypeProfilSession& AProfil,
        TypeModeDeLogin AModeDeLogin, bool ARendreCourante, int32_t AParametreInstanciation) = 0;
    virtual Ref<ISessionUtilisateur>
    CreerSessionClientHttp(const TGUID& AIdSession, const TGUID& AIdInterlocuteur,
                           IInterlocuteur* AInterlocuteur, const TypeProfilSession& AProfil,
                           bool ARendreCourante, const String& ANomEspace) = 0;
    virtual Ref<ISessionUtilisateur> CreerSessionApi(const TGUID& AIdSession, bool AOptionConnexion,
                                                     int32_t AIdentUtilisateur,
                                                     const TypeEnsemble<String>& ADroits) = 0;
    // New sessions, not registered.
    virtual Ref<ISessionUtilisateur> CopierSession(ISessionUtilisateur* ASource) = 0;
    virtual Ref<ISessionUtilisateur> CopierSessionCourante() = 0;

    // --- closing
    virtual void QuitterSessionClientCourante() = 0;
    // The identifiers of the sessions closed, in the order found.
    virtual std::vector<TGUID>
    FermerSessionsInterlocuteur(const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
                                const std::vector<Ref<IActionSurSession>>& AActions,
                                bool ADefinitivement) = 0;
    virtual void FermerSessionsClientsHttp() = 0;
    virtual void SupprimerSessionsInterlocuteur(const TGUID& AIdInterlocuteur,
                                                IInterlocuteur* AInterlocuteur) = 0;
    virtual void FermerSessionApi(const TGUID& AIdSession) = 0;

    // --- current session
    virtual Ref<ISessionUtilisateur> ActiverSession(const TGUID& AIdSession, bool AExigee) = 0;
    // ANiveau -1: a borrowing switch (the session left keeps its volatile extensions).
    virtual void AffecterSessionCourante(ISessionUtilisateur* ASession, int32_t ANiveau) = 0;
    virtual void ReaffecterInterlocuteur(const TGUID& AAncien, const TGUID& ANouveau,
                                         IInterlocuteur* AInterlocuteur,
                                         const TGUID& AIdSession) = 0;
    virtual TypeEtatSessionCourante GetEtatSessionCourante() = 0;
    virtual void RestaurerEtatSessionCourante(const TypeEtatSessionCourante& AEtat) = 0;

    virtual void PoursuivreRemplissageSessions() = 0;
    virtual void PurgerSessionsGelees(bool AVieillesSeulement) = 0;
    virtual void Terminer() = 0;

    // --- listings and counts
    virtual Ref<ISessionUtilisateur> ChercherSession(TypeGenreSession AGenre, uint8_t AProduit,
                                                     uint8_t AGenreApplication,
                                                     uint8_t AGenreUtilisateur,
                                                     int32_t AIdentUtilisateur) = 0;
    virtual TypeDecompteSessions GetDecompteSessions() = 0;
    virtual std::vector<Ref<ISessionUtilisateur>> ListerSessions(TypeGenresSession AGenres) = 0;
    virtual std::vector<TypeAffichageSession>
    GetAffichageSessions(TypeFiltresAffichageSessions AFiltre) = 0;
    virtual std::vector<TypeDecompteSurveillanceSessions> GetDecompteSurveillanceSessions() = 0;

    virtual void NettoyerSessions() = 0;

    // --- frozen sessions
    // AEmpreinteOffusquee: the token digest in its obfuscated in-memory form.
    virtual Ref<ISessionUtilisateur>
    GetSessionGeleeParEmpreinte(const std::vector<uint8_t>& AEmpreinteOffusquee) = 0;
    virtual Ref<ISessionUtilisateur> DegelerSession(const TGUID& AJeton,
                                                    const TGUID& ANouvelInterlocuteur,
                                                    IInterlocuteur* AInterlocuteur,
                                                    const TGUID& ANouveauJeton,
                                                    const TypeProfilSession& AProfil) = 0;
};
