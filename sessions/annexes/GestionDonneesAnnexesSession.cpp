#include "sessions/annexes/GestionDonneesAnnexesSession.h"

#include "communication/ProxyServiceInvocable.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "serialization/formats/CustomFormateur.h"
#include "serialization/formats/I_ContexteSerialisation.h"
#include "sessions/manager/I_GestionSessionsUtilisateurs.h"
#include "sessions/manager/SessionsGelees.h"
#include "sessions/session/ContexteSerialisationSessionUtilisateur.h"

#include <utility>

KT_CHAINE_RESSOURCE(RS_AccesInterditUtilisateursNonAuthentifies,
                    u"L'accès est interdit aux utilisateurs non authentifiés.");
KT_CHAINE_RESSOURCE(RS_SessionUtilisateurAnnexeInvalide,
                    u"Erreur. Session utilisateur %s invalide");
KT_CHAINE_RESSOURCE(RS_InvocationServicePourSession, u"Invocation de service pour la session ");

KT_DEFINIR_OBJET_SERIALISABLE(TGestionDonneesAnnexesSession, TObjetSerialisable,
                              IGestionDonneesAnnexes)
KT_DEFINIR_CLASSE(TTransactionBackendServicesIdSession, TObjetInterfacable,
                  ITransactionBackendServices)

// --- TGestionDonneesAnnexesSession ----------------------------------------------------------

Ref<IGestionSessionsUtilisateurs> TGestionDonneesAnnexesSession::GetGestionSessions() {
    if (!FGestionSessions)
        FGestionSessions = TSingletonDictionnaireExtensions::Get<IGestionSessionsUtilisateurs>();
    return FGestionSessions;
}

void TGestionDonneesAnnexesSession::SetGestionSessions(IGestionSessionsUtilisateurs* AGestion) {
    FGestionSessions = AGestion;
}

void TGestionDonneesAnnexesSession::SetIdentificationAppelant(
    TypeIdentificationAppelant AIdentification) {
    FIdentificationAppelant = std::move(AIdentification);
}

TGUID TGestionDonneesAnnexesSession::IdAppelant() const {
    return FIdentificationAppelant ? FIdentificationAppelant() : TGUID{};
}

void TGestionDonneesAnnexesSession::EcrireDonneesAnnexes(TCustomFormateur* AFormateur,
                                                         uint32_t AAutorisations) {
    if (AAutorisations & AUTORISATIONS_SANS_SESSION_ANNEXE) return;
    const TGUID idSession = GetGestionSessions()->GetIdSessionCourante();
    if (idSession == TGUID{}) throw Exception(RS_AccesInterditUtilisateursNonAuthentifies);
    AFormateur->EcrireGUID(idSession);
}

void TGestionDonneesAnnexesSession::OuvrirTransaction(
    Ref<ITransactionBackendServices>& ATransaction, TCustomFormateur* AFormateur,
    uint32_t AAutorisations) {
    ATransaction = nullptr;
    if (AAutorisations & AUTORISATIONS_SANS_SESSION_ANNEXE) return;
    const TGUID idSession = AFormateur->LireGUID();
    if (idSession == TGUID{}) throw Exception(RS_AccesInterditUtilisateursNonAuthentifies);
    ATransaction = Creer<TTransactionBackendServicesIdSession>(this, idSession);
}

void TGestionDonneesAnnexesSession::Deserialiser(IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    FGestionSessions = nullptr;
    // The context's lookup walks its parents.
    const Ref<IContexteSerialisation> contexte = AFormateur->GetContexte();
    Ref<IInterface> gestion;
    if (contexte && contexte->TryGetInterface(kNomContexteGestionSessionsUtilisateurs, gestion) &&
        gestion)
        Supports<IGestionSessionsUtilisateurs>(gestion.Get(), FGestionSessions);
}

// --- TTransactionBackendServicesIdSession ---------------------------------------------------

TTransactionBackendServicesIdSession::TTransactionBackendServicesIdSession(
    TGestionDonneesAnnexesSession* AGestion, const TGUID& AIdSession)
    : TObjetInterfacable(true), FGestion(AGestion), FIdSession(AIdSession) {}

bool TTransactionBackendServicesIdSession::Debuter(IJournalInvocationsServices* AJournal) {
    const Ref<IGestionSessionsUtilisateurs> gestion = FGestion->GetGestionSessions();
    // The identifier came from a peer: it names a session only of the interlocutor that
    // sent it, and neither the refusal nor the journal repeats it whole.
    const Ref<ISessionUtilisateur> session = gestion->GetSession(FIdSession);
    const TGUID appelant = FGestion->IdAppelant();
    if (!session || appelant == TGUID{} || session->GetIdInterlocuteur() != appelant)
        throw Exception(Format(RS_SessionUtilisateurAnnexeInvalide,
                               {SessionsGelees::EmpreinteCourte(FIdSession)}));
    FContexteSauve = gestion->GetEtatSessionCourante();
    gestion->ActiverSession(FIdSession, true);
    if (AJournal != nullptr)
        AJournal->TracerMessage(RS_InvocationServicePourSession +
                                SessionsGelees::EmpreinteCourte(FIdSession));
    return true;
}

void TTransactionBackendServicesIdSession::Terminer(bool) {
    FGestion->GetGestionSessions()->RestaurerEtatSessionCourante(FContexteSauve);
}

// --- unit routines ----------------------------------------------------------------------------

void GestionDonneesAnnexesSession::Initialiser() {
    TObjetSerialisable::DeclarerMetaInfoClasse(TGestionDonneesAnnexesSession::ClassInfo());
}
