#pragma once
// The synchronous progress factory over an asynchronous one, and the progress displays it
// makes: each forwards its changes to the asynchronous factory under a GUID of its own, with
// its bounds kept here and its values sent at most every 250 ms of the tick count.

#include "foundation/declarations/KtPatience.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <cstdint>

struct HWND__;
struct TMessage;

class TFabriqueProgression : public TObjetInterfacable, public virtual IFabriqueProgression {
    KT_CLASSE(TFabriqueProgression, TObjetInterfacable)
public:
    explicit TFabriqueProgression(IFabriqueProgressionAsync* AFabriqueAsync);

    Ref<IFabriqueProgressionAsync> GetFabriqueAsync() override { return FFabriqueAsync; }
    // Raises EArgumentException over no asynchronous factory.
    Ref<IProgression> CreerProgression(uint8_t AOptions, String ATitre) override;

private:
    Ref<IFabriqueProgressionAsync> FFabriqueAsync;
};

class TProgressionFabriqueAsync : public TObjetInterfacable, public virtual IProgression {
    KT_CLASSE(TProgressionFabriqueAsync, TObjetInterfacable)
public:
    // The option bits of TKtPatienceOption used here.
    static constexpr uint8_t OptionInterruptible = 1u << KtPOAvecInterruption;
    static constexpr uint8_t OptionSansBornes = 1u << KtPOInfinie;
    static constexpr uint8_t OptionDecroissante = 1u << KtPODecroissant;
    // The least time between two values sent, in milliseconds.
    static constexpr uint64_t DelaiEnvoi = 250;

    // A new GUID (the system's failure raises), then the factory's Instancier. Without the
    // factory's local part the display cannot be interrupted. Raises EArgumentException
    // over no factory.
    TProgressionFabriqueAsync(IFabriqueProgressionAsync* AFabrique, uint8_t AOptions,
                              String AParametre);
    // A value held back is sent first, then the factory's Liberer.
    ~TProgressionFabriqueAsync() override;

    Boolean EstInterrompu() override;
    void NettoyerInterruption() override;
    void SetTitre(String ATitre) override;
    void SetTexte(String ATexte) override;
    int32_t GetValeur() override { return FValeur; }
    // Kept within the bounds unless without bounds; sent at once when it reaches a bound,
    // else at most every DelaiEnvoi ms. A value held back is sent when that delay ends (a
    // timer, on the main thread), or else before the display is hidden or released.
    void SetValeur(int32_t AValeur) override;
    int32_t GetMin() override;
    void SetMin(int32_t AValeur) override;
    int32_t GetMax() override;
    void SetMax(int32_t AValeur) override;
    void Avancer(int32_t ADelta) override;
    uint8_t GetOptions() override { return FOptions; }
    void SetOptions(uint8_t AOptions) override;
    Boolean EstAffiche() override { return FAffiche; }
    // An empty rectangle when the factory has no local part.
    void GetScreenRect(TRect& ARect) override;
    void Afficher() override;
    void Masquer() override;

    TGUID Identifiant() const { return FIdentifiant; }

private:
    bool SansBornes() const { return (FOptions & OptionSansBornes) != 0; }
    // Lowers or raises the value into the bounds; true when it reaches one.
    bool Borner(int32_t& AValeur) const;
    void Envoyer(uint64_t AMaintenant);
    void DiffererEnvoi(uint64_t AMaintenant);
    void AnnulerEnvoiDiffere();
    void EnvoyerValeurRetenue();
    void SurMinuterie(TMessage& AMessage);

    TGUID FIdentifiant;
    Ref<IFabriqueProgressionAsync> FFabrique;
    Ref<IFabriqueProgressionAsyncLocale> FFabriqueLocale;
    uint64_t FProchainEnvoi = 0;
    int32_t FValeur = 0;
    int32_t FValeurEnvoyee = 0;
    int32_t FMin = 0;
    int32_t FMax = 100;
    uint8_t FOptions = 0;
    bool FAffiche = false;
    // A value stored but not sent yet.
    bool FValeurRetenue = false;
    // The window of the held value's timer, made on the main thread at first need.
    HWND__* FFenetreMinuterie = nullptr;
};

namespace FabriqueProgression {
// A new factory wrapping AFabriqueAsync (which may be null).
Ref<IFabriqueProgression> CreerFabriqueProgression(IFabriqueProgressionAsync* AFabriqueAsync);
} // namespace FabriqueProgression
