#pragma once
// The caller's current user session, carried in the annex data of every call: the executing
// side makes that session current for the time of the call and puts the previous one back.

#include "communication/I_GestionDonneesAnnexes.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Guid.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "sessions/manager/GestionSessionCourante.h"
#include "sessions/manager/I_GestionSessionsUtilisateurs.h"

#include <cstdint>
#include <functional>

// Any of these option bits leaves the session out of a call.
constexpr uint32_t AUTORISATIONS_SANS_SESSION_ANNEXE = 0x10 | 0x100 | 0x800000;

// "L'accès est interdit aux utilisateurs non authentifiés."
extern const TChaineRessource RS_AccesInterditUtilisateursNonAuthentifies;
// "Erreur. Session utilisateur %s invalide"
extern const TChaineRessource RS_SessionUtilisateurAnnexeInvalide;
// "Invocation de service pour la session "
extern const TChaineRessource RS_InvocationServicePourSession;

class TGestionDonneesAnnexesSession : public TObjetSerialisable,
                                      public virtual IGestionDonneesAnnexes {
    KT_CLASSE(TGestionDonneesAnnexesSession, TObjetSerialisable)
public:
    // The executing side's knowledge of who calls: the identifier of the calling interlocutor
    // during a call (IInterlocuteur::GetIdAppelant of the interlocutor that received it).
    using TypeIdentificationAppelant = std::function<TGUID()>;

    explicit TGestionDonneesAnnexesSession(bool ALibererAZero = true)
        : TObjetSerialisable(ALibererAZero) {}

    // Without a manager of its own, the piece takes the process-wide registry's.
    Ref<IGestionSessionsUtilisateurs> GetGestionSessions();
    void SetGestionSessions(IGestionSessionsUtilisateurs* AGestion);
    // A received session is made current only when it belongs to the calling interlocutor;
    // without this, no received session is accepted.
    void SetIdentificationAppelant(TypeIdentificationAppelant AIdentification);

    // Nothing under AUTORISATIONS_SANS_SESSION_ANNEXE; else the current session's GUID.
    // Raises "L'accès est interdit aux utilisateurs non authentifiés." without one.
    void EcrireDonneesAnnexes(TCustomFormateur* AFormateur, uint32_t AAutorisations) override;
    // The same exclusion; an empty GUID raises the same text.
    void OuvrirTransaction(Ref<ITransactionBackendServices>& ATransaction,
                           TCustomFormateur* AFormateur, uint32_t AAutorisations) override;

    // Nothing of its own travels; reading takes the manager from the formatter's context.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
    friend class TTransactionBackendServicesIdSession;
    // The calling interlocutor, or the null GUID when unknown.
    TGUID IdAppelant() const;

    Ref<IGestionSessionsUtilisateurs> FGestionSessions;
    TypeIdentificationAppelant FIdentificationAppelant;
};

class TTransactionBackendServicesIdSession : public TObjetInterfacable,
                                             public virtual ITransactionBackendServices {
    KT_CLASSE(TTransactionBackendServicesIdSession, TObjetInterfacable)
public:
    TTransactionBackendServicesIdSession(TGestionDonneesAnnexesSession* AGestion,
                                         const TGUID& AIdSession);

    // Saves the current state, then makes the session current. A session the manager does not
    // know, or that belongs to another interlocutor, raises "Erreur. Session utilisateur %s
    // invalide" (the identifier as its short hash) and changes nothing.
    bool Debuter(IJournalInvocationsServices* AJournal) override;
    // The saved state back, whatever the outcome.
    void Terminer(bool ASucces) override;

    const TGUID& GetIdSession() const { return FIdSession; }

private:
    Ref<TGestionDonneesAnnexesSession> FGestion;
    TGUID FIdSession;
    TypeEtatSessionCourante FContexteSauve;
};

namespace GestionDonneesAnnexesSession {

// Start-up: the meta-information, so that a peer's piece can be rebuilt.
void Initialiser();

} // namespace GestionDonneesAnnexesSession
