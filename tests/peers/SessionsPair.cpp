/*
 * Opens sessions on a simulated server and reports which session and languages a call runs under.
 * TBancSessions owns the sessions manager; both services and the session annex data work on that
 * one manager. A caller first obtains an identifier from Ouvrir, then makes calls under that
 * session, where Decrire shows what the serving thread sees. OffrirSessions ties the pieces to one
 * interlocutor, and the bench has to outlive everything it is passed to, as it is held by plain
 * pointer.
 */
#include "tests/peers/SessionsPair.h"

#include "application/ImplInformationApplication.h"
#include "communication/GestionDonneesAnnexesComposee.h"
#include "communication/Interlocuteur.h"
#include "communication/ServiceInvocable.h"
#include "foundation/declarations/Qui.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "platform/system/LanguesPreferees.h"
#include "sessions/annexes/GestionDonneesAnnexesPreferencesLinguistiques.h"
#include "sessions/annexes/GestionDonneesAnnexesSession.h"
#include "sessions/fillers/RemplisseurSessionDarudEreraduAnonyme.h"
#include "sessions/manager/GestionSessionCourante.h"
#include "sessions/manager/GestionSessionsUtilisateurs.h"
#include "sessions/manager/SessionsGelees.h"
#include "sessions/session/NotifieurChangementSession.h"
#include "tests/peers/ProtocolePairServeur.h"

namespace {

// Keeps the interlocutor and the bench as plain pointers and owns neither, so both must still
// exist whenever a call is served.
class TServiceOuvertureSessionsPair : public TServiceInvocable,
                                      public virtual IOuvertureSessionsPair {
    KT_CLASSE(TServiceOuvertureSessionsPair, TServiceInvocable)
public:
    TServiceOuvertureSessionsPair(TInterlocuteur* AInterlocuteur, int32_t AAutorisations,
                                  pair_serveur::TBancSessions* ABanc)
        : TServiceInvocable(AInterlocuteur->GetListeProxies()), FInterlocuteur(AInterlocuteur),
          FAutorisations(AAutorisations), FBanc(ABanc) {}

    TGUID Ouvrir(bool AEtrangere) override {
        const TGUID idSession = plateforme::NouveauGuid();
        // A foreign session gets a freshly generated owner, which matches no real interlocutor;
        // otherwise the owner is the caller of the request now being served, so the identifier has
        // to be read during the call.
        const TGUID proprietaire =
            AEtrangere ? plateforme::NouveauGuid() : FInterlocuteur->GetIdAppelant();
        // Passing false keeps the new session from becoming current: opening one does not alter
        // what Courante answers. The returned reference is dropped, and the caller gets only the
        // identifier.
        FBanc->OuvrirClient(idSession, proprietaire, false);
        return idSession;
    }
    TGUID Courante() override { return FBanc->Gestion()->GetIdSessionCourante(); }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IOuvertureSessionsPair>(TYPE_CLIENT_TOUS, FAutorisations).Get());
    }

private:
    TInterlocuteur* FInterlocuteur;
    int32_t FAutorisations;
    pair_serveur::TBancSessions* FBanc;
};

class TServiceSessionAppelPair : public TServiceInvocable, public virtual ISessionAppelPair {
    KT_CLASSE(TServiceSessionAppelPair, TServiceInvocable)
public:
    TServiceSessionAppelPair(TInterlocuteur* AInterlocuteur, int32_t AAutorisations,
                             pair_serveur::TBancSessions* ABanc)
        : TServiceInvocable(AInterlocuteur->GetListeProxies()), FAutorisations(AAutorisations),
          FBanc(ABanc) {}

    // Builds the text from the manager's current session and the languages of the thread serving
    // the call. With languages 1036 and 1033 it ends in "|1036,1033"; with none, nothing follows
    // the bar. The session part is passed through EmpreinteCourte, so an expected value has to be
    // made with the same function.
    String Decrire() override {
        String texte =
            SessionsGelees::EmpreinteCourte(FBanc->Gestion()->GetIdSessionCourante()) + u"|";
        bool premiere = true;
        for (uint16_t langue : plateforme::LanguesThread()) {
            if (!premiere) texte += u",";
            texte += plateforme::DeUtf8(std::to_string(langue));
            premiere = false;
        }
        return texte;
    }
    // Followed by a call to Courante, this shows whether the previous session is put back when a
    // call ends in an exception.
    void Echouer() override { throw EErreurPairServeur(u"échec sous session"); }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<ISessionAppelPair>(TYPE_CLIENT_TOUS, FAutorisations).Get());
    }

private:
    int32_t FAutorisations;
    pair_serveur::TBancSessions* FBanc;
};

} // namespace

KT_DEFINIR_CLASSE(TServiceOuvertureSessionsPair, TServiceInvocable, IOuvertureSessionsPair)
KT_DEFINIR_CLASSE(TServiceSessionAppelPair, TServiceInvocable, ISessionAppelPair)

namespace pair_serveur {

// OffrirSessions runs this each time it is called, so declaring the same interface again has to be
// harmless.
void DeclarerSessions() {
    plateforme::DeclarerInterfaceInvocable<IOuvertureSessionsPair>();
    plateforme::DeclarerInterfaceInvocable<ISessionAppelPair>();
}

// The manager is given plain pointers, so the local references keep each object alive until the
// constructor call has returned. The instantiator and the filler are added before the bench can be
// used, so OuvrirClient can rely on both.
TBancSessions::TBancSessions() {
    const Ref<IInformationApplication> application(Creer<TInformationApplication>(
        u"VELLARY", TypeProduitKorvaTessaline{}, TypeGenreApplicationKorva{}, TypeVersion{}, win64,
        FRANCE, kModeEnvironnementAucun));
    const Ref<IAccesseurLectureEcritureSessionCourante> accesseur =
        GestionSessionCourante::CreerGestionSessionCourante();
    const Ref<INotifieurChangementSession> changement(Creer<TNotifieurChangementSession>());
    const Ref<INotifieurEventImpactantSession> evenements(Creer<TNotifieurEventImpactantSession>());
    FGestion =
        Creer<TGestionSessionsUtilisateurs>(application.Get(), accesseur.Get(), changement.Get(),
                                            evenements.Get(), 0, nullptr, nullptr);
    FGestion->AjouterInstanciateurQui(
        Ref<IInstanciateurQui>(Creer<TInstanciateurQuiDarudEreraduAnonyme>()).Get());
    FGestion->AjouterRemplisseur(
        Ref<IRemplisseurSessionUtilisateur>(Creer<TRemplisseurSessionDarudEreraduAnonyme>()).Get());
}

// The manager is terminated before its registries are emptied, and both steps run while FGestion
// still holds it: the member is released only after this body.
TBancSessions::~TBancSessions() {
    FGestion->Terminer();
    FGestion->ViderRegistres();
}

// Lends the manager without adding a reference; the pointer should not be kept beyond the life of
// the bench.
IGestionSessionsUtilisateurs* TBancSessions::Gestion() const {
    return FGestion.Get();
}

// Only the two identifiers and ACourante vary. The rest of the profile is fixed, so sessions
// opened here differ by identifier and owner alone.
Ref<ISessionUtilisateur> TBancSessions::OuvrirClient(const TGUID& AIdSession,
                                                     const TGUID& AIdInterlocuteur,
                                                     bool ACourante) {
    return FGestion->CreerSessionClientExecutable(
        TypeProduitKorvaTessaline{}, TypeGenreApplicationKorva{}, TypeVersion{}, u"poste", false,
        TGUID{}, false, AIdSession, TGUID{}, AIdInterlocuteur, nullptr,
        TypeProfilSession::Creer(3, TypeStatutConnexion{}, false, kIdentAdministrateurAnonyme, 0),
        TypeModeDeLogin{}, ACourante, 0);
}

void OffrirSessions(TInterlocuteur* AInterlocuteur, int32_t AAutorisations, TBancSessions* ABanc) {
    DeclarerSessions();
    Creer<TServiceOuvertureSessionsPair>(AInterlocuteur, AAutorisations, ABanc);
    Creer<TServiceSessionAppelPair>(AInterlocuteur, AutorisationsSessionAppel(AAutorisations),
                                    ABanc);

    // The session piece reads the caller of the request being served, as the interlocutor
    // knows it during the call.
    Ref<TGestionDonneesAnnexesSession> session(Creer<TGestionDonneesAnnexesSession>());
    session->SetGestionSessions(ABanc->Gestion());
    // The caller is asked for at each use, not now, since no request is being served while the
    // services are offered. The capture is a plain pointer: the interlocutor is itself given these
    // annexes, and a counted reference back to it could keep both alive for good.
    session->SetIdentificationAppelant(
        [AInterlocuteur] { return AInterlocuteur->GetIdAppelant(); });
    Ref<TGestionDonneesAnnexesComposee> annexes(Creer<TGestionDonneesAnnexesComposee>());
    annexes->AjouterGestion(session.Get());
    annexes->AjouterGestion(
        Ref<IGestionDonneesAnnexes>(Creer<TGestionDonneesAnnexesPreferencesLinguistiques>()).Get());
    AInterlocuteur->SetGestionDonneesAnnexes(annexes.Get());
}

} // namespace pair_serveur
