#include "sessions/manager/OperationsSessionsGelees.h"

#include "application/tracing/TraceurSessionsUtilisateurs.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/system/KtTickCount.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Exceptions.h"
#include "sessions/information/I_InformationsSession.h"
#include "sessions/manager/GestionSessionsUtilisateurs.h"
#include "sessions/manager/SessionsGelees.h"
#include "sessions/session/I_NotifieurChangementSession.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_RaisonDegelSession, u"Dégel de la session");

namespace {

// The information extension handed out as the interface its GUID names, seen as IInterface
// (the interfaces derive virtually: the pointer must be converted from its own type).
Ref<IInterface> InformationsCommeInterface(const TGUID& AIID, void* AExtension) {
    if (!AExtension) return nullptr;
    if (AIID == IInformationsSessionApplicative::IID)
        return Ref<IInterface>(Ref<IInformationsSessionApplicative>::Adopter(
            static_cast<IInformationsSessionApplicative*>(AExtension)));
    if (AIID == IInformationsSessionClientExecutable::IID)
        return Ref<IInterface>(Ref<IInformationsSessionClientExecutable>::Adopter(
            static_cast<IInformationsSessionClientExecutable*>(AExtension)));
    if (AIID == IInformationsSessionClientHttp::IID)
        return Ref<IInterface>(Ref<IInformationsSessionClientHttp>::Adopter(
            static_cast<IInformationsSessionClientHttp*>(AExtension)));
    if (AIID == IInformationsSessionApi::IID)
        return Ref<IInterface>(Ref<IInformationsSessionApi>::Adopter(
            static_cast<IInformationsSessionApi*>(AExtension)));
    return nullptr;
}

} // namespace

// --- the manager's frozen sessions --------------------------------------------------------

void TGestionSessionsUtilisateurs::Geler(ISessionUtilisateur* ASession, const TGUID& AJeton) {
    SessionsGelees::Ajouter(FSessionsGelees, SessionsGelees::CleJeton(AJeton), ASession);
    if (FTraceur)
        FTraceur->TracerSessionGelee(ASession->GetIdSession(),
                                     static_cast<int32_t>(FSessionsOuvertes.size()),
                                     static_cast<int32_t>(FSessionsGelees.size()));
}

Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::DegelerSession(
    const TGUID& AJeton, const TGUID& ANouvelInterlocuteur, IInterlocuteur* AInterlocuteur,
    const TGUID& ANouveauJeton, const TypeProfilSession& AProfil) {
    const TBytes cle = SessionsGelees::CleJeton(AJeton);
    Ref<ISessionUtilisateur> session = SessionsGelees::Chercher(FSessionsGelees, cle);
    if (!session) return nullptr;
    const TGUID id = session->GetIdSession();
    // Refused while nothing has changed: the session stays frozen as it was.
    if (std::any_of(FSessionsOuvertes.begin(), FSessionsOuvertes.end(),
                    [&](const auto& e) { return e.first == id; }))
        throw EListError(RS_DoublonsNonAutorises);

    TGUID iidInformations{};
    void* brut = nullptr;
    const bool avecInformations = session->GetInformationsSession(iidInformations, brut);
    const Ref<IInterface> informations = InformationsCommeInterface(iidInformations, brut);

    SessionsGelees::Retirer(FSessionsGelees, cle);
    session->Revalider(ANouveauJeton, ANouvelInterlocuteur, AProfil);
    FSessionsOuvertes.emplace_back(id, session);
    if (FGestionDeconnexions)
        FGestionDeconnexions->AssocierInterlocuteur(ANouvelInterlocuteur, AInterlocuteur,
                                                    RS_RaisonDegelSession);
    if (FTraceur)
        FTraceur->TracerSessionDegelee(id, static_cast<int32_t>(FSessionsOuvertes.size()),
                                       static_cast<int32_t>(FSessionsGelees.size()));
    if (avecInformations && informations)
        session->EnregistrerExtension(iidInformations, informations.Get());
    return session;
}

Ref<ISessionUtilisateur> TGestionSessionsUtilisateurs::GetSessionGeleeParEmpreinte(
    const std::vector<uint8_t>& AEmpreinteOffusquee) {
    PurgerSessionsGelees(true);
    TBytes empreinte;
    if (!OffuscationMemoire::EssayerDesoffusquer(AEmpreinteOffusquee, empreinte)) return nullptr;
    const TBytes cle = SessionsGelees::CleEmpreinte(empreinte);
    OffuscationMemoire::Effacer(empreinte);
    ISessionUtilisateur* session = SessionsGelees::Chercher(FSessionsGelees, cle);
    // Asked during a purge, the purge above was only folded into it: a session it is due to
    // drop is not handed out.
    if (session && session->EstGeleeAvant(LimiteGel())) return nullptr;
    return session;
}

int64_t TGestionSessionsUtilisateurs::LimiteGel() const {
    return static_cast<int64_t>(KtTickCount::TickCount()) - FDureeVieGelee + 1;
}

void TGestionSessionsUtilisateurs::PurgerSessionsGelees(bool AVieillesSeulement) {
    if (FSessionsGelees.empty()) return;
    if (FPurgeEnCours) {
        // Re-entered from an announcement of the running purge (a listener that creates a
        // session, say): a nested purge would re-announce what the outer one still holds.
        FPurgeRedemandee = true;
        FPurgeRedemandeeToutes = FPurgeRedemandeeToutes || !AVieillesSeulement;
        return;
    }
    struct TFinPurge {
        TGestionSessionsUtilisateurs* G;
        ~TFinPurge() { G->FPurgeEnCours = G->FPurgeRedemandee = G->FPurgeRedemandeeToutes = false; }
    } fin{this};
    FPurgeEnCours = true;
    bool vieillesSeulement = AVieillesSeulement;
    for (;;) {
        PasserPurge(vieillesSeulement);
        if (!FPurgeRedemandee) return;
        vieillesSeulement = !FPurgeRedemandeeToutes;
        FPurgeRedemandee = FPurgeRedemandeeToutes = false;
    }
}

void TGestionSessionsUtilisateurs::PasserPurge(bool AVieillesSeulement) {
    if (FSessionsGelees.empty()) return;
    const int64_t limite = LimiteGel();
    bool purge = false;
    for (const auto& [cle, session] : SessionsGelees::TEntrees(FSessionsGelees)) {
        if (AVieillesSeulement && !session->EstGeleeAvant(limite)) continue;
        // An earlier announcement's listener may have thawed it: then it is not deleted.
        if (!SessionsGelees::RetirerSiToujours(FSessionsGelees, cle, session.Get())) continue;
        purge = true;
        if (FNotifieurChangement)
            FNotifieurChangement->GetInvocateur()->Invocateur()->SuppressionSession(session.Get());
    }
    if (purge && FTraceur)
        FTraceur->TracerPurgeSessionsGelees(static_cast<int32_t>(FSessionsOuvertes.size()),
                                            static_cast<int32_t>(FSessionsGelees.size()));
}
