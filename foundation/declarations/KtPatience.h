#pragma once
// The options of the wait and progress forms.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>

enum TKtPatienceOption : uint8_t {
    KtPOAvecInterruption,
    KtPOInfinie,
    KtPODecroissant,
    KtPOInfoSecondaire,
    KtPOPourcentageProgression,
    KtPOChiffreProgression,
    KtPOAfficherRestant,
    KtPOForcerProcessMessage,
};
KT_INFOS_ENUMERATION(TKtPatienceOption, KtPOAvecInterruption, KtPOInfinie, KtPODecroissant,
                     KtPOInfoSecondaire, KtPOPourcentageProgression, KtPOChiffreProgression,
                     KtPOAfficherRestant, KtPOForcerProcessMessage)

using TKtPatienceOptions = Ensemble<TKtPatienceOption>;

// The progress factory through which a server drives the console's wait and progress forms
// during a long call, invoked by position.
class IFabriqueProgressionAsync : public virtual IInterface {
    KT_INTERFACE(IFabriqueProgressionAsync, "{894EF628-A664-48B0-9B11-8D16CFE8ECC8}")
public:
    virtual void Instancier(TGUID AIdentifiant, TKtPatienceOptions AOptions, String ACaption) = 0;
    virtual void Liberer(TGUID AIdentifiant) = 0;
    virtual void Afficher(TGUID AIdentifiant) = 0;
    virtual void Masquer(TGUID AIdentifiant) = 0;
    virtual void SetChangeTitre(TGUID AIdentifiant, String ATexte) = 0;
    virtual void SetTexteInfo(TGUID AIdentifiant, String ATexte) = 0;
    virtual void SetValeur(TGUID AIdentifiant, int32_t AValeur) = 0;
    virtual void SetValeurMin(TGUID AIdentifiant, int32_t AValeurMin) = 0;
    virtual void SetValeurMax(TGUID AIdentifiant, int32_t AValeurMax) = 0;
    virtual void SetOptions(TGUID AIdentifiant, TKtPatienceOptions AOptions) = 0;
};
KT_INFOS_INTERFACE(IFabriqueProgressionAsync, IInterface,
                   KT_METHODE(Instancier, AIdentifiant, AOptions, ACaption),
                   KT_METHODE(Liberer, AIdentifiant), KT_METHODE(Afficher, AIdentifiant),
                   KT_METHODE(Masquer, AIdentifiant),
                   KT_METHODE(SetChangeTitre, AIdentifiant, ATexte),
                   KT_METHODE(SetTexteInfo, AIdentifiant, ATexte),
                   KT_METHODE(SetValeur, AIdentifiant, AValeur),
                   KT_METHODE(SetValeurMin, AIdentifiant, AValeurMin),
                   KT_METHODE(SetValeurMax, AIdentifiant, AValeurMax),
                   KT_METHODE(SetOptions, AIdentifiant, AOptions))

class IProgression;

// The synchronous progress factory that service methods take: it gives the asynchronous
// factory it wraps, which is what crosses processes, and makes progress displays over it.
class IFabriqueProgression : public virtual IInterface {
    KT_INTERFACE(IFabriqueProgression, "{33FEF2AC-6559-4444-9872-F302E9D9EC63}")
public:
    virtual Ref<IFabriqueProgressionAsync> GetFabriqueAsync() = 0;
    // AOptions: the bits of TKtPatienceOption; ATitre goes to the factory's Instancier.
    virtual Ref<IProgression> CreerProgression(uint8_t AOptions, String ATitre) = 0;
};

// Its local part, offered by the console's own factory: the interruption asked by the user
// and the screen rectangle of a form.
class IFabriqueProgressionAsyncLocale : public virtual IFabriqueProgressionAsync {
    KT_INTERFACE(IFabriqueProgressionAsyncLocale, "{A16925AC-5AF5-4EB9-A1DC-C386ED34862B}")
public:
    virtual Boolean Interruption(TGUID AIdentifiant) = 0;
    virtual void NettoyerInterruption(TGUID AIdentifiant) = 0;
    virtual TRect GetScreenRect(TGUID AIdentifiant) = 0;
};
KT_INFOS_INTERFACE(IFabriqueProgressionAsyncLocale, IFabriqueProgressionAsync,
                   KT_METHODE(Interruption, AIdentifiant),
                   KT_METHODE(NettoyerInterruption, AIdentifiant),
                   KT_METHODE(GetScreenRect, AIdentifiant))

// A wait form as its holder drives it directly (not by GUID).
class IProgressable : public virtual IInterface {
    KT_INTERFACE(IProgressable, "{E57D0650-E704-4263-9663-C7D6D34DAC23}")
public:
    // The range 0..AMax at 0, no options, then shown.
    virtual void Initialiser(int32_t AMax) = 0;
    // The maximum raised by AAjoutMax (when not 0), the value moved by APas, then the
    // pending messages processed.
    virtual void Progresser(int32_t APas, int32_t AAjoutMax) = 0;
    virtual void SetTitre(String ATitre) = 0;
    virtual int32_t GetValeur() = 0;
    virtual void SetValeur(int32_t AValeur) = 0;
    // The screen's cursor: the hourglass, or the default one.
    virtual void SetSablier(Boolean AActif) = 0;
};

// A wait or progress display, driven by position. Options are the bits of
// TKtPatienceOption (bit 0: interruption allowed, bit 1: endless, bit 2: decreasing).
class IProgression : public virtual IInterface {
    KT_INTERFACE(IProgression, "{6690DAC9-3298-4B0B-85A8-3BD4688EC613}")
public:
    virtual Boolean EstInterrompu() = 0;
    virtual void NettoyerInterruption() = 0;
    virtual void SetTitre(String ATitre) = 0;
    virtual void SetTexte(String ATexte) = 0;
    virtual int32_t GetValeur() = 0;
    virtual void SetValeur(int32_t AValeur) = 0;
    virtual int32_t GetMin() = 0;
    virtual void SetMin(int32_t AValeur) = 0;
    virtual int32_t GetMax() = 0;
    virtual void SetMax(int32_t AValeur) = 0;
    virtual void Avancer(int32_t ADelta) = 0;
    virtual uint8_t GetOptions() = 0;
    virtual void SetOptions(uint8_t AOptions) = 0;
    virtual Boolean EstAffiche() = 0;
    virtual void GetScreenRect(TRect& ARect) = 0;
    virtual void Afficher() = 0;
    virtual void Masquer() = 0;
};
KT_INFOS_INTERFACE(IProgression, IInterface, KT_METHODE(EstInterrompu),
                   KT_METHODE(NettoyerInterruption), KT_METHODE(SetTitre, ATitre),
                   KT_METHODE(SetTexte, ATexte), KT_METHODE(GetValeur),
                   KT_METHODE(SetValeur, AValeur), KT_METHODE(GetMin), KT_METHODE(SetMin, AValeur),
                   KT_METHODE(GetMax), KT_METHODE(SetMax, AValeur), KT_METHODE(Avancer, ADelta),
                   KT_METHODE(GetOptions), KT_METHODE(SetOptions, AOptions), KT_METHODE(EstAffiche),
                   KT_METHODE(GetScreenRect, ARect), KT_METHODE(Afficher), KT_METHODE(Masquer))

// A form that the window disabler must leave enabled when it answers True (the wait form).
class IRequeteFenetreDesactivable : public virtual IInterface {
    KT_INTERFACE(IRequeteFenetreDesactivable, "{8C0F68B9-CDDA-4BA3-A017-61BD96EA5913}")
public:
    virtual bool DoitResterActive() = 0;
};
