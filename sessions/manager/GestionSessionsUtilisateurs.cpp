/*
 * Keeps the open sessions by identifier and the frozen ones by reconnection token, and decides
 * which session is current through a shared accessor. Creation runs through CreerSession, which
 * finds a TQui, builds the session and announces it; EnregistrerSession then makes it findable.
 * Closing runs through RetirerSession, which only sets the current session aside until
 * AffecterSessionCourante puts another in its place. Impersonation sections stack the previous
 * session on the one they enter and unstack it on exit. The application session is the one
 * registered under the null GUID, and Terminer must run before the manager can be destroyed when a
 * purge task exists.
 */
#include "sessions/manager/GestionSessionsUtilisateurs.h"

#include "application/tracing/TraceurSessionsUtilisateurs.h"
#include "communication/I_Interlocuteur.h"
#include "communication/InvocateurMultiple.h"
#include "communication/UtilitairesIpHlpApi.h"
#include "foundation/declarations/I_DroitsApi.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/Qui.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "serialization/options/OptionsCommunProduits.h"
#include "sessions/fillers/I_RemplisseurSessionUtilisateur.h"
#include "sessions/information/ImplInformationsSessionApi.h"
#include "sessions/information/ImplInformationsSessionApplicative.h"
#include "sessions/information/ImplInformationsSessionClientExecutable.h"
#include "sessions/information/ImplInformationsSessionClientHttp.h"
#include "sessions/manager/GestionSessionCourante.h"
#include "sessions/manager/SessionsGelees.h"
#include "sessions/manager/TypesListesSessions.h"
#include "sessions/session/DictExtensionsParcourable.h"
#include "sessions/session/I_NotifieurChangementSession.h"
#include "sessions/session/SessionUtilisateur.h"

#include <algorithm>

namespace {

// Marks a section that changed nothing, so that leaving it does nothing either. Real levels are
// counts of stacked sessions starting at 0, far below this largest 32-bit value.
constexpr int32_t kAucunNiveau = 2147483647;
constexpr uint8_t kOptionsApplicative = 1u << 0;

[[noreturn]] void LeverDoublon() {
    throw EListError(u"Doublons non autorisés");
}

// The change notifier is mandatory: it is used without a test at creation, closing and change of
// current session, unlike the tracer, the event notifier and the disconnection manager, which may
// be null.
INotifSession* Notif(INotifieurChangementSession* ANotifieur) {
    return ANotifieur->GetInvocateur()->Invocateur().Get();
}

// Answers the impersonation sections and the events on behalf of its manager, which it
// does not hold alive.
class TAbonneEventImpactantSession : public TObjetInterfacable,
                                     public virtual INotifImpactSessionsUtilisateur {
    KT_CLASSE(TAbonneEventImpactantSession, TObjetInterfacable)
public:
    explicit TAbonneEventImpactantSession(TGestionSessionsUtilisateurs* AGestion)
        : TObjetInterfacable(true), FGestion(AGestion) {}

    void SurEvenementImpactantSessions(TypeEventImpactantSession AEvenement) override {
        // Other events are ignored; a loaded base lets the open sessions go on with their filling.
        if (AEvenement == EIS_ChargementBase) FGestion->PoursuivreRemplissageSessions();
    }
    void EntrerSectionImpersonnalisationEnTantQueApp(
        TypeContexteImpersonnalisation& AContexte) override {
        FGestion->EntrerSectionImpersonnalisationEnTantQueApp(AContexte);
    }
    // ATolerer is passed on as ASeulementSiSessionLocale: when true, having no local session gives
    // a section without effect instead of an exception.
    void
    EntrerSectionImpersonnalisationEnTantQueClientLocale(TypeContexteImpersonnalisation& AContexte,
                                                         bool ATolerer) override {
        FGestion->EntrerSectionImpersonnalisationEnTantQueClientLocale(AContexte, ATolerer);
    }
    void SortirSectionImpersonnalisation(const TypeContexteImpersonnalisation& AContexte) override {
        FGestion->SortirSectionImpersonnalisation(AContexte);
    }
    void BasculerSurLaSessionApplicative() override { FGestion->BasculerSurLaSessionApplicative(); }

private:
    TGestionSessionsUtilisateurs* FGestion; // not counted
};

class TAbonneDeconnexions : public TObjetInterfacable, public virtual IAbonneDeconnexions {
    KT_CLASSE(TAbonneDeconnexions, TObjetInterfacable)
public:
    explicit TAbonneDeconnexions(TGestionSessionsUtilisateurs* AGestion)
        : TObjetInterfacable(true), FGestion(AGestion) {}

    void SurSuppressionIdentifiantImageClient(const TGUID& AIdInterlocuteur,
                                              IInterlocuteur* AInterlocuteur) override {
        // A lost client runs no action and is not closed definitively, so with a non-zero frozen
        // lifetime its sessions can be resumed later by their token.
        FGestion->FermerSessionsInterlocuteur(AIdInterlocuteur, AInterlocuteur, {}, false);
    }

private:
    TGestionSessionsUtilisateurs* FGestion; // not counted
};

} // namespace

KT_DEFINIR_CLASSE(TAbonneEventImpactantSession, TObjetInterfacable, INotifImpactSessionsUtilisateur)
KT_DEFINIR_CLASSE(TAbonneDeconnexions, TObjetInterfacable, IAbonneDeconnexions)
KT_DEFINIR_CLASSE(TGestionSessionsUtilisateurs, TObjetInterfacable, IGestionSessionsUtilisateurs)

TGestionSessionsUtilisateurs::TGestionSessionsUtilisateurs(
    IInformationApplication* AApplication, IAccesseurLectureEcritureSessionCourante* AAccesseur,
    INotifieurChangementSession* ANotifieurChangement,
    INotifieurEventImpactantSession* ANotifieurEvent, int64_t ADureeVieGelee,
    IGestionDeconnexions* AGestionDeconnexions, IDossierSpecial* AConfigurationTraceur)
    : TObjetInterfacable(true), FApplication(AApplication), FAccesseur(AAccesseur),
      FNotifieurChangement(ANotifieurChangement), FNotifieurEvent(ANotifieurEvent),
      FGestionDeconnexions(AGestionDeconnexions), FDureeVieGelee(ADureeVieGelee) {
    FNomPoste = UtilitairesIpHlpApi::GetNomCompletPoste();
    if (AConfigurationTraceur) {
        Ref<TTraceurSessionsUtilisateurs> t(
            Creer<TTraceurSessionsUtilisateurs>(AConfigurationTraceur));
        FTraceur = t.Get();
        // The tracer is set on the session class itself, so sessions trace through the same object
        // as the manager. Without a tracer configuration FTraceur stays null, which is why its
        // uses here are tested.
        TSessionUtilisateur::SetTraceur(FTraceur.Get());
        t->SetModeTrace(OptionsCommunProduitsCourantes.TracesSessionsUtilisateurs);
    }
    if (FGestionDeconnexions) {
        // The subscriber is kept in a field because the destructor needs the same object to
        // unsubscribe; it holds a plain pointer to this manager and must not be called after it.
        FAbonneDeconnexions = Creer<TAbonneDeconnexions>(this);
        FGestionDeconnexions->AbonnerDeconnexions(FAbonneDeconnexions.Get());
    }
    if (FNotifieurEvent) {
        FAbonneEvent = Creer<TAbonneEventImpactantSession>(this);
        FNotifieurEvent->GetInvocateur()->Abonner(FAbonneEvent, false);
    }
    // It holds the manager: Terminer frees it before the manager can go.
    if (FDureeVieGelee > 0) FTachePurge = Creer<TTacheAutoPurgeVieillesSessionsGelees>(this);
}

// Releases what is held without closing anything: no session is invalidated or announced as closed
// here, that is the work of Terminer. The two unsubscriptions have separate try blocks so that a
// failure of one does not prevent the other.
TGestionSessionsUtilisateurs::~TGestionSessionsUtilisateurs() {
    try {
        if (FNotifieurEvent && FAbonneEvent)
            FNotifieurEvent->GetInvocateur()->Desabonner(FAbonneEvent);
    } catch (...) {
        // Destructor: a notifier that fails to let go must not stop the release.
    }
    FInstanciateurs.clear();
    FRemplisseurs.clear();
    FSessionsOuvertes.clear();
    FSessionsGelees.clear();
    try {
        if (FGestionDeconnexions && FAbonneDeconnexions)
            FGestionDeconnexions->DesabonnerDeconnexions(FAbonneDeconnexions.Get());
    } catch (...) {
        // Destructor: a disconnection source that fails to let go must not stop it.
    }
}

// --- helpers --------------------------------------------------------------------------------

int32_t TGestionSessionsUtilisateurs::NbOuvertes() const {
    return static_cast<int32_t>(FSessionsOuvertes.size());
}

int32_t TGestionSessionsUtilisateurs::NbGelees() const {
    return static_cast<int32_t>(FSessionsGelees.size());
}

// Gives null when nothing matches. Unlike GetSession it accepts the null GUID, which is how the
// application session is found.
Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::ChercherOuverte(const TGUID& AIdSession) {
    for (auto& [id, s] : FSessionsOuvertes)
        if (id == AIdSession) return s;
    return nullptr;
}

Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::SessionApplicative() {
    return ChercherOuverte(TGUID{});
}

// --- creation -------------------------------------------------------------------------------

Ref<ISessionUtilisateur>
TGestionSessionsUtilisateurs::CreerSession(TypeGenreSession AGenre, const TGUID& AIdSession,
                                           const TGUID& AJeton, const TGUID& AIdInterlocuteur,
                                           const TypeProfilSession& AProfil,
                                           const std::vector<Ref<IInterface>>& ADroits,
                                           int32_t AParametreInstanciation, uint8_t AOptions) {
    // Purging at each creation completes the purge task, which exists only for a positive frozen
    // lifetime.
    PurgerSessionsGelees(true);
    TQui* qui = nullptr;
    // The first instantiator that accepts wins, so the order of the AjouterInstanciateurQui calls
    // is their priority. If none accepts, or the chosen one gives null, the exception below leaves
    // nothing created or announced.
    for (auto& inst : FInstanciateurs) {
        if (inst->Accepte(AGenre, AIdSession, nullptr, AProfil.OptionConnexion,
                          AProfil.IdentUtilisateur)) {
            qui = inst->Creer(AGenre, AIdSession, nullptr, AProfil.OptionConnexion,
                              AProfil.IdentUtilisateur);
            break;
        }
    }
    if (!qui) throw Exception(u"Aucun Qui trouvé pour cette session !");
    // A token is always drawn here from the platform's cryptographic source when none is
    // given, never left to a weaker one.
    const TGUID jeton = AJeton == TGUID{} ? plateforme::NouveauGuid() : AJeton;
    Ref<ISessionUtilisateur> s(Creer<TSessionUtilisateur>(
        AGenre, AIdSession, jeton, ADroits, AIdInterlocuteur, qui,
        TypeProfilSession::Creer(AProfil.Categorie, AProfil.Statut, AProfil.OptionConnexion,
                                 AProfil.IdentUtilisateur, AProfil.Marque),
        FRemplisseurs, AParametreInstanciation, AOptions));
    // Subscribers hear of the session before it is registered and before its information extension
    // is attached, so they must use the object they receive rather than look it up by identifier.
    // Copies that are never registered are announced too.
    Notif(FNotifieurChangement.Get())->NouvelleSession(s.Get());
    return s;
}

// Builds the session without registering it: OuvrirSessionApplicative makes it the manager's own,
// while CreerAccesseurSessionCourante places it only in a separate accessor.
Ref<ISessionUtilisateur>
TGestionSessionsUtilisateurs::CreerSessionApplicative(int32_t AParametreInstanciation) {
    Ref<ISessionUtilisateur> s =
        CreerSession(GS_Applicative, TGUID{}, plateforme::NouveauGuid(), TGUID{},
                     TypeProfilSession::Creer(3, TypeStatutConnexion{}, false, 0, 0), {},
                     AParametreInstanciation, kOptionsApplicative);
    Ref<IInterface> info(Creer<TInformationsSessionApplicative>(
        FApplication->GetProduit(), FApplication->GetGenre(), FApplication->GetVersion()));
    s->EnregistrerExtension(IInformationsSessionApplicative::IID, info.Get());
    return s;
}

void TGestionSessionsUtilisateurs::EnregistrerSession(ISessionUtilisateur* ASession) {
    const TGUID id = ASession->GetIdSession();
    // An open session with the same identifier is replaced, and closed without being frozen.
    if (Ref<ISessionUtilisateur> ancienne = ChercherOuverte(id))
        RetirerSession(ancienne.Get(), true);
    // A token must not designate both an open and a frozen session, so the frozen one under the
    // same token is dropped.
    SessionsGelees::Retirer(FSessionsGelees,
                            SessionsGelees::CleJeton(ASession->GetJetonReconnexion()));
    // Still found when the former session is the current one, since RetirerSession then only sets
    // it aside. Calling OuvrirSessionApplicative twice in a row shows it: the first application
    // session is current, stays under the null GUID, and the second registration raises
    // EListError.
    if (ChercherOuverte(id)) LeverDoublon();
    FSessionsOuvertes.emplace_back(id, ASession);
    if (FTraceur) FTraceur->TracerNouvelleSessionMemorisee(id, NbOuvertes(), NbGelees());
}

Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerSessionEnregistree(
    TypeGenreSession AGenre, bool ASessionLocale, const TGUID& AIdSession, const TGUID& AJeton,
    const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur, const TypeProfilSession& AProfil,
    bool ARendreCourante, int32_t AParametreInstanciation) {
    Ref<ISessionUtilisateur> s = CreerSession(AGenre, AIdSession, AJeton, AIdInterlocuteur, AProfil,
                                              {}, AParametreInstanciation, 0);
    if (ASessionLocale) {
        if (FTraceur) FTraceur->TracerAffectationSessionLocale(AIdSession);
        FIdSessionLocale = AIdSession;
    }
    EnregistrerSession(s.Get());
    // Without an interlocutor or a disconnection manager the session is still valid, but no
    // disconnection will close it through this association. The reason text carries
    // EmpreinteCourte of the identifier, not the identifier itself.
    if (FGestionDeconnexions && AInterlocuteur)
        FGestionDeconnexions->AssocierInterlocuteur(
            AIdInterlocuteur, AInterlocuteur,
            Format(u"pour TGestionSessionsUtilisateurs (suite à une création de la session %s)",
                   {SessionsGelees::EmpreinteCourte(AIdSession)}));
    // Comes last, once the session is registered and associated. Level 0 also empties the volatile
    // extensions of the session that was current before.
    if (ARendreCourante) AffecterSessionCourante(s.Get(), 0);
    return s;
}

void TGestionSessionsUtilisateurs::OuvrirSessionApplicative() {
    Ref<ISessionUtilisateur> s = CreerSessionApplicative(0);
    EnregistrerSession(s.Get());
    AffecterSessionCourante(s.Get(), 0);
}

Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerSessionClientExecutable(
    TypeProduitKorvaTessaline AProduit, TypeGenreApplicationKorva AGenreApplication,
    const TypeVersion& AVersion, const String& ANomPoste, bool AConnexionDirecte,
    const TGUID& AIdPasserelle, bool ASessionLocale, const TGUID& AIdSession,
    const TGUID& AJetonReconnexion, const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
    const TypeProfilSession& AProfil, TypeModeDeLogin AModeDeLogin, bool ARendreCourante,
    int32_t AParametreInstanciation) {
    // A token matching a frozen session resumes it instead of creating one. AIdSession takes no
    // part in that path, so callers must read the identifier from the session returned.
    if (Ref<ISessionUtilisateur> degelee = DegelerSession(
            AJetonReconnexion, AIdInterlocuteur, AInterlocuteur, AJetonReconnexion, AProfil))
        return degelee;
    Ref<ISessionUtilisateur> s = CreerSessionEnregistree(
        GS_ClientExecutable, ASessionLocale, AIdSession, AJetonReconnexion, AIdInterlocuteur,
        AInterlocuteur, AProfil, ARendreCourante, AParametreInstanciation);
    // A client on this machine is recorded as "localhost": if FNomPoste is "PC-A", a client named
    // "PC-A" is renamed and "PC-B" keeps its name.
    const String poste = ANomPoste == FNomPoste ? String(u"localhost") : ANomPoste;
    Ref<IInterface> info(Creer<TInformationsSessionClientExecutable>(
        AProduit, AGenreApplication, AVersion, AModeDeLogin, poste, AConnexionDirecte,
        AIdPasserelle));
    // Attached after registration and after the possible change of current session, so subscribers
    // to those steps cannot count on this extension yet.
    s->EnregistrerExtension(IInformationsSessionClientExecutable::IID, info.Get());
    return s;
}

// There is no attempt to resume a frozen session here: the token is drawn afresh, and the session
// is never marked as the local one.
Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::CreerSessionClientHttp(
    const TGUID& AIdSession, const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
    const TypeProfilSession& AProfil, bool ARendreCourante, const String& ANomEspace) {
    Ref<ISessionUtilisateur> s =
        CreerSessionEnregistree(GS_ClientHttp, false, AIdSession, plateforme::NouveauGuid(),
                                AIdInterlocuteur, AInterlocuteur, AProfil, ARendreCourante, 0);
    Ref<IInterface> info(Creer<TInformationsSessionClientHttp>(ANomEspace));
    s->EnregistrerExtension(IInformationsSessionClientHttp::IID, info.Get());
    return s;
}

// Does not go through CreerSessionEnregistree: the session has no interlocutor and does not become
// current. Its information is attached before registration, so a search by identifier finds it
// complete.
Ref<ISessionUtilisateur>
TGestionSessionsUtilisateurs::CreerSessionApi(const TGUID& AIdSession, bool AOptionConnexion,
                                              int32_t AIdentUtilisateur,
                                              const TypeEnsemble<String>& ADroits) {
    std::vector<Ref<IInterface>> droits{Ref<IInterface>(I_DroitsApi::CreerDroitsApi(ADroits))};
    Ref<ISessionUtilisateur> s = CreerSession(
        GS_ApiRest, AIdSession, plateforme::NouveauGuid(), TGUID{},
        TypeProfilSession::Creer(3, TypeStatutConnexion{}, AOptionConnexion, AIdentUtilisateur, 0),
        droits, 0, 0);
    Ref<IInterface> info(Creer<TInformationsSessionApi>(FApplication->GetProduit()));
    s->EnregistrerExtension(IInformationsSessionApi::IID, info.Get());
    EnregistrerSession(s.Get());
    return s;
}

// The copy has a new token, no interlocutor and the null GUID as identifier, the same as the
// application session. It is not registered, and must not be: EnregistrerSession would treat the
// application session as its former version and try to replace it.
Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::CopierSession(ISessionUtilisateur* ASource) {
    const TypeGenreSession genre = ASource->GetGenreSession();
    Ref<ISessionUtilisateur> c =
        CreerSession(genre, TGUID{}, plateforme::NouveauGuid(), TGUID{}, ASource->GetProfil(),
                     ASource->GetDroits(), 0, ASource->GetOptions());
    TDictExtensionsParcourable* ext = ASource->GetExtensions();
    Ref<IInterface> info;
    // The information object is rebuilt from its values, so source and copy do not share it. Each
    // kind has its own interface, and a new kind needs a case here or its copies will have no
    // information.
    switch (genre) {
    case GS_Applicative: {
        auto i = ext->Get<IInformationsSessionApplicative>();
        info = Creer<TInformationsSessionApplicative>(i->GetProduit(), i->GetGenreApplication(),
                                                      i->GetVersion());
        c->EnregistrerExtension(IInformationsSessionApplicative::IID, info.Get());
        break;
    }
    case GS_ClientExecutable: {
        auto i = ext->Get<IInformationsSessionClientExecutable>();
        info = Creer<TInformationsSessionClientExecutable>(
            i->GetProduit(), i->GetGenreApplication(), i->GetVersion(), i->GetModeDeLogin(),
            i->GetNomPoste(), i->GetConnexionDirecte(), i->GetIdentifiantPasserelle());
        c->EnregistrerExtension(IInformationsSessionClientExecutable::IID, info.Get());
        break;
    }
    case GS_ClientHttp: {
        auto i = ext->Get<IInformationsSessionClientHttp>();
        info = Creer<TInformationsSessionClientHttp>(i->GetNomEspace());
        c->EnregistrerExtension(IInformationsSessionClientHttp::IID, info.Get());
        break;
    }
    case GS_ApiRest: {
        auto i = ext->Get<IInformationsSessionApi>();
        info = Creer<TInformationsSessionApi>(i->GetProduit());
        c->EnregistrerExtension(IInformationsSessionApi::IID, info.Get());
        break;
    }
    }
    return c;
}

Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::CopierSessionCourante() {
    Ref<ISessionUtilisateur> s = FAccesseur->GetSessionCourante();
    if (!s) throw Exception(u"Erreur. Session applicative invalide");
    return CopierSession(s.Get());
}

// Differs from CopierSession: the user and the instantiation parameter are chosen by the caller,
// the options are those of an application session whatever the source had, and no information
// extension is attached.
Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::CopierSessionPourUtilisateur(
    ISessionUtilisateur* ASource, int32_t AParametreInstanciation, int32_t AIdentUtilisateur) {
    TypeProfilSession p = ASource->GetProfil();
    p.IdentUtilisateur = AIdentUtilisateur;
    return CreerSession(ASource->GetGenreSession(), TGUID{}, plateforme::NouveauGuid(), TGUID{}, p,
                        ASource->GetDroits(), AParametreInstanciation, kOptionsApplicative);
}

// --- closing --------------------------------------------------------------------------------

void TGestionSessionsUtilisateurs::RetirerSession(ISessionUtilisateur* ASession,
                                                  bool ADefinitivement) {
    // Null is accepted because Terminer may run without any application session.
    if (!ASession) return;
    // Removal from the registry may drop the last other reference, while the session is still
    // invalidated and possibly frozen afterwards.
    Ref<ISessionUtilisateur> garde(ASession);
    // Raises while use of the current session is forbidden, before anything has changed.
    Ref<ISessionUtilisateur> courante = FAccesseur->GetSessionCourante();
    if (courante.Get() == ASession) {
        // The current session stays open and registered, since code may still be running under it.
        // AffecterSessionCourante takes it from this field and closes it once another session is
        // current.
        FSessionDifferee = ASession;
        return;
    }
    // Closed right now, so the next change of current session must not close it a second time.
    if (FSessionDifferee.Get() == ASession) FSessionDifferee = nullptr;
    // Identifier and token are read before Invalider, because the trace and the freezing need them
    // afterwards.
    const TGUID id = ASession->GetIdSession();
    const TGUID jeton = ASession->GetJetonReconnexion();
    // A lifetime of zero turns freezing off, and every closing then becomes definitive.
    const bool geler = !ADefinitivement && FDureeVieGelee != 0;
    // Refused before anything changes: a session already frozen under this key.
    if (geler && SessionsGelees::Chercher(FSessionsGelees, SessionsGelees::CleJeton(jeton)))
        LeverDoublon();
    // Sent while the session is still registered and valid, so subscribers can read it and find
    // it.
    Notif(FNotifieurChangement.Get())->FermetureSession(ASession);
    bool local = false;
    try {
        local = ASession->GetGenreSession() == GS_ClientExecutable;
    } catch (const Exception&) {
        // An invalidated session cannot tell its kind: it is not the local one.
    }
    if (local && id == FIdSessionLocale) FIdSessionLocale = TGUID{};
    // Compares objects, not identifiers: retiring an unregistered copy, which has the null GUID,
    // does not remove the application session.
    std::erase_if(FSessionsOuvertes, [&](const auto& e) { return e.second.Get() == ASession; });
    ASession->Invalider();
    if (!geler) {
        if (FTraceur) FTraceur->TracerSessionDesenregistree(id, NbOuvertes(), NbGelees());
        return;
    }
    Geler(ASession, jeton);
}

// The session must not be null. Its identifier is read first for the reason text, since closing
// invalidates it. The interlocutor is dissociated even when RetirerSession only set the session
// aside because it was current.
void TGestionSessionsUtilisateurs::FermerSessionAvecRaison(ISessionUtilisateur* ASession,
                                                           const TGUID& AIdInterlocuteur,
                                                           IInterlocuteur* AInterlocuteur,
                                                           bool ADefinitivement) {
    const TGUID id = ASession->GetIdSession();
    RetirerSession(ASession, ADefinitivement);
    if (FGestionDeconnexions && AInterlocuteur)
        FGestionDeconnexions->DissocierInterlocuteur(
            AIdInterlocuteur, AInterlocuteur->GetIdentifiant(),
            Format(u"pour TGestionSessionsUtilisateurs suite à la fermeture de la session %s",
                   {SessionsGelees::EmpreinteCourte(id)}));
}

// Gives counted references in a separate list, so callers can close the sessions while the
// registry changes. Application and API sessions are left out even if their interlocutor matches.
std::vector<Ref<ISessionUtilisateur>>
TGestionSessionsUtilisateurs::CollecterSessionsInterlocuteur(const TGUID& AIdInterlocuteur) {
    std::vector<Ref<ISessionUtilisateur>> r;
    for (auto& [id, s] : FSessionsOuvertes) {
        const TypeGenreSession g = s->GetGenreSession();
        if ((g == GS_ClientExecutable || g == GS_ClientHttp) &&
            s->GetIdInterlocuteur() == AIdInterlocuteur)
            r.push_back(s);
    }
    return r;
}

std::vector<TGUID> TGestionSessionsUtilisateurs::FermerSessionsInterlocuteur(
    const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
    const std::vector<Ref<IActionSurSession>>& AActions, bool ADefinitivement) {
    std::vector<Ref<ISessionUtilisateur>> sessions =
        CollecterSessionsInterlocuteur(AIdInterlocuteur);
    std::vector<TGUID> ids;
    // The identifiers are all collected before the first closing, as a closed session is
    // invalidated.
    for (auto& s : sessions)
        ids.push_back(s->GetIdSession());
    for (auto& s : sessions) {
        // Actions run on a session that is still open, just before its own closing; they do not
        // see all the sessions closed together.
        for (auto& a : AActions)
            a->Executer(s.Get());
        FermerSessionAvecRaison(s.Get(), AIdInterlocuteur, AInterlocuteur, ADefinitivement);
    }
    return ids;
}

// Closes definitively, so none of these sessions is frozen and their tokens resume nothing.
void TGestionSessionsUtilisateurs::SupprimerSessionsInterlocuteur(const TGUID& AIdInterlocuteur,
                                                                  IInterlocuteur* AInterlocuteur) {
    for (auto& s : CollecterSessionsInterlocuteur(AIdInterlocuteur))
        FermerSessionAvecRaison(s.Get(), AIdInterlocuteur, AInterlocuteur, true);
}

void TGestionSessionsUtilisateurs::FermerSessionsClientsHttp() {
    // Collected first and closed afterwards: closing erases from FSessionsOuvertes, which would
    // break the loop over it.
    std::vector<Ref<ISessionUtilisateur>> r;
    for (auto& [id, s] : FSessionsOuvertes)
        if (s->GetGenreSession() == GS_ClientHttp) r.push_back(s);
    for (auto& s : r)
        FermerSessionAvecRaison(s.Get(), TGUID{}, nullptr, true);
}

void TGestionSessionsUtilisateurs::FermerSessionApi(const TGUID& AIdSession) {
    std::vector<Ref<ISessionUtilisateur>> r;
    // The kind is checked along with the identifier, so this call cannot close a client session
    // or, given the null GUID, the application session.
    for (auto& [id, s] : FSessionsOuvertes)
        if (id == AIdSession && s->GetGenreSession() == GS_ApiRest) r.push_back(s);
    for (auto& s : r)
        FermerSessionAvecRaison(s.Get(), TGUID{}, nullptr, true);
}

void TGestionSessionsUtilisateurs::ReaffecterInterlocuteur(const TGUID& AAncien,
                                                           const TGUID& ANouveau,
                                                           IInterlocuteur* AInterlocuteur,
                                                           const TGUID& AIdSession) {
    Ref<ISessionUtilisateur> s = GetSession(AIdSession);
    // A session that is unknown or already belongs to another interlocutor is left alone, so a
    // late call with an outdated AAncien has no effect. A null AIdSession raises in GetSession.
    if (!s || !(s->GetIdInterlocuteur() == AAncien)) return;
    s->SetIdInterlocuteur(ANouveau);
    if (FGestionDeconnexions && AInterlocuteur)
        FGestionDeconnexions->AssocierInterlocuteur(
            ANouveau, AInterlocuteur,
            Format(u"pour TGestionSessionsUtilisateurs (suite au partage du jeton %s)",
                   {SessionsGelees::EmpreinteCourte(AIdSession)}));
}

// --- registry -------------------------------------------------------------------------------

Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::GetSession(const TGUID& AIdSession) {
    // The application session lives under the null GUID, so an identifier received empty must not
    // reach it by mistake. Internal code that wants it uses SessionApplicative.
    if (AIdSession == TGUID{}) throw Exception(u"Erreur interne ! Session applicative usurpée ?");
    return ChercherOuverte(AIdSession);
}

// Unlike GetSession, does not raise on the null GUID: it then tells whether the application
// session is open.
bool TGestionSessionsUtilisateurs::ExisteSession(const TGUID& AIdSession, bool AInclureGelees) {
    if (ChercherOuverte(AIdSession)) return true;
    return AInclureGelees && SessionsGelees::ContientIdSession(FSessionsGelees, AIdSession);
}

void TGestionSessionsUtilisateurs::AjouterInstanciateurQui(IInstanciateurQui* AInstanciateur) {
    FInstanciateurs.emplace_back(AInstanciateur);
}

void TGestionSessionsUtilisateurs::AjouterRemplisseur(
    IRemplisseurSessionUtilisateur* ARemplisseur) {
    FRemplisseurs.emplace_back(ARemplisseur);
}

// Only drops the references: no notification, no invalidation, and the accessor keeps its current
// session.
void TGestionSessionsUtilisateurs::ViderRegistres() {
    FSessionsOuvertes.clear();
    FSessionsGelees.clear();
    FInstanciateurs.clear();
    FRemplisseurs.clear();
}

void TGestionSessionsUtilisateurs::PoursuivreRemplissageSessions() {
    // Works on a copy, because filling a session can run code that opens or closes others; the
    // copied references also keep each session alive during the loop.
    auto instantane = FSessionsOuvertes;
    for (auto& [id, s] : instantane)
        s->PoursuivreRemplissage();
}

void TGestionSessionsUtilisateurs::NettoyerSessions() {
    auto instantane = FSessionsOuvertes;
    for (auto& [id, s] : instantane)
        s->Nettoyer();
}

// The order matters throughout: stop the purge, close the application session, then the frozen
// ones, then the rest, and only then release the fillers and instantiators.
void TGestionSessionsUtilisateurs::Terminer() {
    if (FTachePurge) {
        // The field is emptied before the task is freed, so a second call finds nothing to free.
        // The task holds the manager, which could not go while it exists.
        TObject* t = std::exchange(FTachePurge, nullptr);
        t->Free();
    }
    Ref<ISessionUtilisateur> app = SessionApplicative();
    // Making the application session current first closes any session that was waiting to lose
    // that place.
    AffecterSessionCourante(app.Get(), -1);
    // The application session is current here, so this only sets it aside; the next line, by
    // making no session current, really closes it.
    RetirerSession(app.Get(), true);
    AffecterSessionCourante(nullptr, 0);
    // Comes after the application session is closed, since that deferred closing is not definitive
    // and can freeze it when the lifetime is not zero.
    PurgerSessionsGelees(false);
    auto instantane = FSessionsOuvertes;
    // No session is current any more, so each one is closed at once instead of being set aside.
    for (auto& [id, s] : instantane)
        RetirerSession(s.Get(), true);
    FRemplisseurs.clear();
    FInstanciateurs.clear();
}

// --- current session ------------------------------------------------------------------------

Ref<IAccesseurLectureEcritureSessionCourante>
TGestionSessionsUtilisateurs::GetAccesseurSessionCourante() {
    return FAccesseur;
}

// The new accessor has the manager's as parent and holds a fresh, unregistered application
// session. On destruction it allows the parent again unless it still holds an application session,
// so replacing its session by a client one changes what happens at the end.
Ref<IAccesseurLectureEcritureSessionCourante>
TGestionSessionsUtilisateurs::CreerAccesseurSessionCourante(int32_t AParametreInstanciation) {
    Ref<IAccesseurLectureEcritureSessionCourante> a(
        Creer<TGestionSessionCourante>(FAccesseur.Get()));
    Ref<ISessionUtilisateur> s = CreerSessionApplicative(AParametreInstanciation);
    a->SetSessionCourante(s.Get());
    return a;
}

// Until use is allowed again, operations that read the current session raise, including
// AffecterSessionCourante and RetirerSession. With TGestionSessionCourante this is a flag, not a
// count: one AutoriserSessionCourante undoes several calls.
void TGestionSessionsUtilisateurs::InterdireSessionCourante() {
    FAccesseur->InterdireUtilisation();
}

void TGestionSessionsUtilisateurs::AutoriserSessionCourante() {
    FAccesseur->AutoriserUtilisation();
}

// Gives back the session that was replaced, which the caller can restore with
// AffecterSessionAccesseur. The copy is made before the accessor is touched, so a failure leaves
// it unchanged. No change of current session is announced.
Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::SubstituerCopieSession(
    IAccesseurLectureEcritureSessionCourante* AAccesseur, ISessionUtilisateur* ASession,
    int32_t AParametreInstanciation, int32_t AIdentUtilisateur) {
    Ref<ISessionUtilisateur> precedente = AAccesseur->GetSessionCourante();
    Ref<ISessionUtilisateur> copie =
        CopierSessionPourUtilisateur(ASession, AParametreInstanciation, AIdentUtilisateur);
    AAccesseur->SetSessionCourante(copie.Get());
    return precedente;
}

// Asks for the identifier only, which TGestionSessionCourante still answers while use is
// forbidden. The null GUID means either no session or the application session.
TGUID TGestionSessionsUtilisateurs::GetIdSessionCourante() {
    Ref<IAccesseurIdSessionCourante> a;
    if (Supports(FAccesseur.Get(), a)) return a->GetIdSessionCourante();
    return TGUID{};
}

void TGestionSessionsUtilisateurs::AffecterSessionAccesseur(
    IAccesseurLectureEcritureSessionCourante* AAccesseur, ISessionUtilisateur* ASession) {
    AAccesseur->SetSessionCourante(ASession);
}

void TGestionSessionsUtilisateurs::AffecterSessionCourante(ISessionUtilisateur* ASession,
                                                           int32_t ANiveau) {
    Ref<ISessionUtilisateur> precedente = FAccesseur->GetSessionCourante();
    // Keeps the new session alive during the closing and the notifications below, which may drop
    // other references to it.
    Ref<ISessionUtilisateur> nouvelle(ASession);
    FAccesseur->SetSessionCourante(ASession);
    if (FTraceur) FTraceur->TracerChangementSessionCourante(precedente.Get(), ASession, ANiveau);
    // Must follow the change of accessor, as RetirerSession refuses to close the session it finds
    // current. Example: A was set aside; making B current closes A, while making A current again
    // keeps it waiting.
    if (FSessionDifferee) {
        Ref<ISessionUtilisateur> d = std::exchange(FSessionDifferee, nullptr);
        if (d.Get() != ASession)
            RetirerSession(d.Get(), false);
        else
            FSessionDifferee = d;
    }
    Notif(FNotifieurChangement.Get())->ChangementSessionCourante(ASession, ANiveau);
    // A level of -1 means the previous session may come back, as when entering an impersonation
    // section, so it keeps its volatile extensions. Levels from 0 up mean that it is left.
    if (ANiveau >= 0 && precedente) precedente->ViderExtensionsVolatiles();
}

// AExigee decides between an exception and null for an unknown identifier only; the null GUID
// raises in either case.
Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::ActiverSession(const TGUID& AIdSession,
                                                                      bool AExigee) {
    Ref<ISessionUtilisateur> s = GetSession(AIdSession);
    if (s) {
        AffecterSessionCourante(s.Get(), -1);
        return s;
    }
    if (AExigee)
        throw Exception(Format(u"Erreur. Session utilisateur %s invalide",
                               {SessionsGelees::EmpreinteCourte(AIdSession)}));
    return nullptr;
}

void TGestionSessionsUtilisateurs::QuitterSessionClientCourante() {
    Ref<ISessionUtilisateur> courante = FAccesseur->GetSessionCourante();
    if (!courante) return;
    const TypeGenreSession g = courante->GetGenreSession();
    if (g != GS_ClientExecutable && g != GS_ClientHttp && g != GS_ApiRest) return;
    // Switching first lets RetirerSession close the client session at once instead of setting it
    // aside. The closing is not definitive, so its token may resume it later.
    AffecterSessionCourante(SessionApplicative().Get(), 0);
    RetirerSession(courante.Get(), false);
}

TypeEtatSessionCourante TGestionSessionsUtilisateurs::GetEtatSessionCourante() {
    Ref<ISessionUtilisateur> s = FAccesseur->GetSessionCourante();
    if (!s) return {TGUID{}, -1};
    return {s->GetIdSession(), s->GetNombreSessionsEmpilees()};
}

void TGestionSessionsUtilisateurs::RestaurerEtatSessionCourante(
    const TypeEtatSessionCourante& AEtat) {
    // Uses ChercherOuverte because the saved identifier may be the null GUID of the application
    // session, which GetSession refuses. If the saved session was closed meanwhile, no session
    // becomes current.
    AffecterSessionCourante(ChercherOuverte(AEtat.IdSession).Get(), AEtat.Niveau);
}

void TGestionSessionsUtilisateurs::EntrerSectionImpersonnalisationEnTantQueApp(
    TypeContexteImpersonnalisation& AContexte) {
    Ref<ISessionUtilisateur> precedente = FAccesseur->GetSessionCourante();
    Ref<ISessionUtilisateur> app = SessionApplicative();
    if (!app) throw Exception(u"Erreur. Session applicative invalide");
    // Read before stacking, so it is the depth to return to: with 0 sessions stacked the context
    // gets 0, the stack grows to 1, and the exit brings it back to 0.
    const int32_t niveau = app->GetNombreSessionsEmpilees();
    // The change comes before the stacking, so if it raises, nothing is left on the stack and the
    // context is not written.
    AffecterSessionCourante(app.Get(), -1);
    app->EmpilerSession(precedente.Get());
    AContexte.NiveauImpersonnalisation = niveau;
}

void TGestionSessionsUtilisateurs::EntrerSectionImpersonnalisationEnTantQueClientLocale(
    TypeContexteImpersonnalisation& AContexte, bool ASeulementSiSessionLocale) {
    // Only this flag makes a missing local session acceptable; without it, GetSession raises on
    // the null GUID. An identifier whose session has since been closed raises in both cases.
    if (ASeulementSiSessionLocale && FIdSessionLocale == TGUID{}) {
        AContexte.NiveauImpersonnalisation = kAucunNiveau;
        return;
    }
    Ref<ISessionUtilisateur> precedente = FAccesseur->GetSessionCourante();
    Ref<ISessionUtilisateur> locale = GetSession(FIdSessionLocale);
    if (!locale)
        throw Exception(Format(u"Erreur. Session utilisateur %s invalide",
                               {SessionsGelees::EmpreinteCourte(FIdSessionLocale)}));
    // Already in the local session: nothing is stacked, and the marker stops the exit from
    // removing a session stacked by an outer section.
    if (precedente.Get() == locale.Get()) {
        AContexte.NiveauImpersonnalisation = kAucunNiveau;
        return;
    }
    const int32_t niveau = locale->GetNombreSessionsEmpilees();
    AffecterSessionCourante(locale.Get(), -1);
    locale->EmpilerSession(precedente.Get());
    AContexte.NiveauImpersonnalisation = niveau;
}

// Unstacks from whichever session is current, so sections must be left in the reverse order of
// their entry, each with its own context. The level is 0 or more, so the session being left loses
// its volatile extensions.
void TGestionSessionsUtilisateurs::SortirSectionImpersonnalisation(
    const TypeContexteImpersonnalisation& AContexte) {
    if (AContexte.NiveauImpersonnalisation == kAucunNiveau) return;
    Ref<ISessionUtilisateur> courante = FAccesseur->GetSessionCourante();
    if (!courante) return;
    if (Ref<ISessionUtilisateur> s = courante->DepilerSession())
        AffecterSessionCourante(s.Get(), AContexte.NiveauImpersonnalisation);
}

// Unlike entering a section, nothing is stacked, so there is no matching exit: the caller must
// choose the next current session itself.
void TGestionSessionsUtilisateurs::BasculerSurLaSessionApplicative() {
    Ref<ISessionUtilisateur> app = SessionApplicative();
    if (!app) throw Exception(u"Erreur. Session applicative invalide");
    AffecterSessionCourante(app.Get(), -1);
}
