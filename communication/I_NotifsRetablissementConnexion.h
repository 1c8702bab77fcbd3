#pragma once
// The events of a connection re-establishment and the base of their subscribers, which
// subscribe themselves to the re-establishment manager's multicast invoker.

#include "communication/InvocateurMultiple.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class TDictionnaireObjetParClasse;

enum TypeRaisonSortieModeRetablissementConnexion : uint8_t {
    RSMRC_Connecte,
    RSMRC_ReconnexionImpossible,
    RSMRC_AbandonUtilisateur,
};
KT_INFOS_ENUMERATION(TypeRaisonSortieModeRetablissementConnexion, RSMRC_Connecte,
                     RSMRC_ReconnexionImpossible, RSMRC_AbandonUtilisateur)

// The re-establishment in progress.
class IInfosRetablissementConnexion : public virtual IInterface {
    KT_INTERFACE(IInfosRetablissementConnexion, "{75CDC098-5C75-4DCB-A958-2862E6D847B9}")
public:
    // The objects that the subscribers keep for the re-establishment's duration.
    virtual TDictionnaireObjetParClasse* GetDictionnaire() = 0;
};

class IAbonneGestionRetablissementConnexion_ : public virtual IInterface {
    KT_INTERFACE(IAbonneGestionRetablissementConnexion_, "{025CDE1F-8CB7-4245-AA2C-996B880245E4}")
public:
    virtual void SurEntreeModeRetablissementConnexion(
        IInfosRetablissementConnexion* AInfosRetablissementConnexion, int32_t ANbMaxSecondes) = 0;
    virtual void SurSortieModeRetablissementConnexion(
        TypeRaisonSortieModeRetablissementConnexion ARaison,
        IInfosRetablissementConnexion* AInfosRetablissementConnexion) = 0;
};
KT_INFOS_INTERFACE(IAbonneGestionRetablissementConnexion_, IInterface,
                   KT_METHODE(SurEntreeModeRetablissementConnexion, AInfosRetablissementConnexion,
                              ANbMaxSecondes),
                   KT_METHODE(SurSortieModeRetablissementConnexion, ARaison,
                              AInfosRetablissementConnexion))

class IAbonneGestionRetablissementConnexion
    : public virtual IAbonneGestionRetablissementConnexion_ {
    KT_INTERFACE(IAbonneGestionRetablissementConnexion, "{3F6510E0-A2F2-4A2F-9424-AEADD9363CC8}")
public:
    // Ends the subscription.
    virtual void Desabonner() = 0;
};

using TypeInvocateurRetablissementConnexion =
    IInvocateurMultiple<IAbonneGestionRetablissementConnexion_>;

// Subscribes itself, last, to the invoker it is given (none: to nothing) once made; the
// subscription holds it until Desabonner.
class TAbonneGestionRetablissementConnexion : public TObjetInterfacable,
                                              public virtual IAbonneGestionRetablissementConnexion {
    KT_CLASSE(TAbonneGestionRetablissementConnexion, TObjetInterfacable)
public:
    explicit TAbonneGestionRetablissementConnexion(
        TypeInvocateurRetablissementConnexion* AInvocateur);

    void AfterConstruction() override;
    void Desabonner() override;

protected:
    Ref<TypeInvocateurRetablissementConnexion> FInvocateur;
};
