#pragma once
// What a sessions manager announces to its subscribers (INotifSession) and what other
// components send to the sessions managers (INotifImpactSessionsUtilisateur), with the
// notifiers that hold the multicast invokers of both.

#include "foundation/declarations/I_SessionUtilisateur.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

template <class T>
class IInvocateurMultiple;

class INotifSession : public virtual IInterface {
    KT_INTERFACE(INotifSession, "{B735F2A3-1154-4141-B0E6-FF63AF2F78BD}")
public:
    virtual void NouvelleSession(ISessionUtilisateur* ASession) = 0;
    virtual void ChangementSessionCourante(ISessionUtilisateur* ASession,
                                           int32_t ANiveauImpersonnalisation) = 0;
    virtual void FermetureSession(ISessionUtilisateur* ASession) = 0;
    virtual void SuppressionSession(ISessionUtilisateur* ASession) = 0;
};
KT_INFOS_INTERFACE(INotifSession, IInterface, KT_METHODE(NouvelleSession, ASession),
                   KT_METHODE(ChangementSessionCourante, ASession, ANiveauImpersonnalisation),
                   KT_METHODE(FermetureSession, ASession), KT_METHODE(SuppressionSession, ASession))

enum TypeEventImpactantSession : uint8_t {
    EIS_ChargementBase, // the database is loaded
};
KT_INFOS_ENUMERATION(TypeEventImpactantSession, EIS_ChargementBase)

class INotifImpactSessionsUtilisateur : public virtual IInterface {
    KT_INTERFACE(INotifImpactSessionsUtilisateur, "{37417EDD-CA17-4BDB-8828-6AA4A11216F2}")
public:
    virtual void SurEvenementImpactantSessions(TypeEventImpactantSession AEvenement) = 0;
    // The entry level comes back in the context, to be given to the exit.
    virtual void
    EntrerSectionImpersonnalisationEnTantQueApp(TypeContexteImpersonnalisation& AContexte) = 0;
    virtual void
    EntrerSectionImpersonnalisationEnTantQueClientLocale(TypeContexteImpersonnalisation& AContexte,
                                                         bool ATolererAbsenceSession) = 0;
    virtual void
    SortirSectionImpersonnalisation(const TypeContexteImpersonnalisation& AContexte) = 0;
    virtual void BasculerSurLaSessionApplicative() = 0;
};
KT_INFOS_INTERFACE(INotifImpactSessionsUtilisateur, IInterface,
                   KT_METHODE(SurEvenementImpactantSessions, AEvenement),
                   KT_METHODE(EntrerSectionImpersonnalisationEnTantQueApp, out AContexte),
                   KT_METHODE(EntrerSectionImpersonnalisationEnTantQueClientLocale, out AContexte,
                              ATolererAbsenceSession),
                   KT_METHODE(SortirSectionImpersonnalisation, AContexte),
                   KT_METHODE(BasculerSurLaSessionApplicative))

class INotifieurChangementSession : public virtual IInterface {
    KT_INTERFACE(INotifieurChangementSession, "{7F00CF3C-C63D-4367-BB73-D198B3503666}")
public:
    // The same invoker for the notifier's whole life.
    virtual Ref<IInvocateurMultiple<INotifSession>> GetInvocateur() = 0;
};

class INotifieurEventImpactantSession : public virtual IInterface {
    KT_INTERFACE(INotifieurEventImpactantSession, "{BD42DB71-76A4-49D6-A729-2EAE90E3CF8D}")
public:
    virtual Ref<IInvocateurMultiple<INotifImpactSessionsUtilisateur>> GetInvocateur() = 0;
};
