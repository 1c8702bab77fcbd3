#include "foundation/services/FabriqueProgression.h"

#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Synchro.h"
#include "platform/vcl/Messages.h"

#include <algorithm>
#include <limits>

KT_DEFINIR_CLASSE(TFabriqueProgression, TObjetInterfacable, IFabriqueProgression)
KT_DEFINIR_CLASSE(TProgressionFabriqueAsync, TObjetInterfacable, IProgression)

namespace {

constexpr uintptr_t kMinuterieValeur = 1;

TKtPatienceOptions EnEnsemble(uint8_t AOptions) {
    TKtPatienceOptions options;
    *options.Octets() = AOptions;
    return options;
}

} // namespace

// --- the factory ----------------------------------------------------------------------------

TFabriqueProgression::TFabriqueProgression(IFabriqueProgressionAsync* AFabriqueAsync)
    : TObjetInterfacable(true), FFabriqueAsync(AFabriqueAsync) {}

Ref<IProgression> TFabriqueProgression::CreerProgression(uint8_t AOptions, String ATitre) {
    return Ref<IProgression>(
        Creer<TProgressionFabriqueAsync>(FFabriqueAsync.Get(), AOptions, std::move(ATitre)));
}

Ref<IFabriqueProgression>
FabriqueProgression::CreerFabriqueProgression(IFabriqueProgressionAsync* AFabriqueAsync) {
    return Ref<IFabriqueProgression>(Creer<TFabriqueProgression>(AFabriqueAsync));
}

// --- the progress display -------------------------------------------------------------------

TProgressionFabriqueAsync::TProgressionFabriqueAsync(IFabriqueProgressionAsync* AFabrique,
                                                     uint8_t AOptions, String AParametre)
    : TObjetInterfacable(true), FFabrique(AFabrique), FOptions(AOptions) {
    if (!FFabrique) throw EArgumentException(plateforme::RS_ArgumentNonValide);
    FIdentifiant = plateforme::NouveauGuid();
    FFabriqueLocale = Interroger<IFabriqueProgressionAsyncLocale>(FFabrique);
    if (!FFabriqueLocale) FOptions &= static_cast<uint8_t>(~OptionInterruptible);
    FFabrique->Instancier(FIdentifiant, EnEnsemble(FOptions), std::move(AParametre));
}

TProgressionFabriqueAsync::~TProgressionFabriqueAsync() {
    // A destructor cannot raise: a factory that fails here (a channel gone) loses the call.
    try {
        EnvoyerValeurRetenue();
    } catch (...) {
    }
    if (FFenetreMinuterie) DeallocateHWnd(FFenetreMinuterie);
    try {
        FFabrique->Liberer(FIdentifiant);
    } catch (...) {
    }
}

Boolean TProgressionFabriqueAsync::EstInterrompu() {
    return FAffiche && FFabriqueLocale && FFabriqueLocale->Interruption(FIdentifiant);
}

void TProgressionFabriqueAsync::NettoyerInterruption() {
    if (FFabriqueLocale) FFabriqueLocale->NettoyerInterruption(FIdentifiant);
}

void TProgressionFabriqueAsync::SetTitre(String ATitre) {
    FFabrique->SetChangeTitre(FIdentifiant, std::move(ATitre));
}

void TProgressionFabriqueAsync::SetTexte(String ATexte) {
    FFabrique->SetTexteInfo(FIdentifiant, std::move(ATexte));
}

bool TProgressionFabriqueAsync::Borner(int32_t& AValeur) const {
    if (SansBornes()) return false;
    if (AValeur > FMin) {
        if (AValeur < FMax) return false;
        AValeur = FMax;
        return true;
    }
    AValeur = FMin;
    return true;
}

void TProgressionFabriqueAsync::SetValeur(int32_t AValeur) {
    const bool borne = Borner(AValeur);
    FValeur = AValeur;
    if (AValeur == FValeurEnvoyee) {
        AnnulerEnvoiDiffere();
        return;
    }
    const uint64_t maintenant = KtTickCount::TickCount();
    if (!borne && maintenant < FProchainEnvoi) {
        DiffererEnvoi(maintenant);
        return;
    }
    Envoyer(maintenant);
}

void TProgressionFabriqueAsync::Envoyer(uint64_t AMaintenant) {
    AnnulerEnvoiDiffere();
    FProchainEnvoi = AMaintenant + DelaiEnvoi;
    FValeurEnvoyee = FValeur;
    FFabrique->SetValeur(FIdentifiant, FValeur);
}

// The throttle alone would lose the last value of a burst: it is held and sent when the
// delay ends. Window timers live on the main thread; elsewhere the value waits for the next
// value, the hiding or the release.
void TProgressionFabriqueAsync::DiffererEnvoi(uint64_t AMaintenant) {
    if (FValeurRetenue) return;
    FValeurRetenue = true;
    if (!plateforme::EstThreadPrincipal()) return;
    if (!FFenetreMinuterie)
        FFenetreMinuterie = AllocateHWnd([this](TMessage& AMessage) { SurMinuterie(AMessage); });
    SetTimer(FFenetreMinuterie, kMinuterieValeur,
             static_cast<uint32_t>(FProchainEnvoi - AMaintenant));
}

void TProgressionFabriqueAsync::AnnulerEnvoiDiffere() {
    if (!FValeurRetenue) return;
    FValeurRetenue = false;
    if (FFenetreMinuterie) KillTimer(FFenetreMinuterie, kMinuterieValeur);
}

void TProgressionFabriqueAsync::EnvoyerValeurRetenue() {
    if (!FValeurRetenue) return;
    // A bound moved since may have brought the value back to the one sent.
    if (FValeur == FValeurEnvoyee)
        AnnulerEnvoiDiffere();
    else
        Envoyer(KtTickCount::TickCount());
}

void TProgressionFabriqueAsync::SurMinuterie(TMessage& AMessage) {
    if (AMessage.Msg == WM_TIMER) EnvoyerValeurRetenue();
}

int32_t TProgressionFabriqueAsync::GetMin() {
    return SansBornes() ? 0 : FMin;
}

void TProgressionFabriqueAsync::SetMin(int32_t AValeur) {
    if (AValeur == FMin || SansBornes()) return;
    FMin = AValeur;
    if (FValeur < FMin) FValeur = FMin;
    FFabrique->SetValeurMin(FIdentifiant, AValeur);
}

int32_t TProgressionFabriqueAsync::GetMax() {
    return SansBornes() ? std::numeric_limits<int32_t>::max() : FMax;
}

void TProgressionFabriqueAsync::SetMax(int32_t AValeur) {
    if (AValeur == FMax || SansBornes()) return;
    FMax = AValeur;
    if (FValeur > FMax) FValeur = FMax;
    FFabrique->SetValeurMax(FIdentifiant, AValeur);
}

void TProgressionFabriqueAsync::Avancer(int32_t ADelta) {
    // Worked out wide and held within the Integer range: a step past either end does not wrap
    // round to the other.
    const int64_t valeur = (FOptions & OptionDecroissante) != 0 ? int64_t{FValeur} - ADelta
                                                                : int64_t{FValeur} + ADelta;
    SetValeur(static_cast<int32_t>(std::clamp<int64_t>(valeur, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max())));
}

void TProgressionFabriqueAsync::SetOptions(uint8_t AOptions) {
    if (!FFabriqueLocale) AOptions &= static_cast<uint8_t>(~OptionInterruptible);
    if (AOptions == FOptions) return;
    FOptions = AOptions;
    FFabrique->SetOptions(FIdentifiant, EnEnsemble(FOptions));
}

void TProgressionFabriqueAsync::GetScreenRect(TRect& ARect) {
    ARect = FFabriqueLocale ? FFabriqueLocale->GetScreenRect(FIdentifiant) : TRect{};
}

void TProgressionFabriqueAsync::Afficher() {
    if (FAffiche) return;
    FAffiche = true;
    FFabrique->Afficher(FIdentifiant);
}

void TProgressionFabriqueAsync::Masquer() {
    if (!FAffiche) return;
    EnvoyerValeurRetenue();
    FAffiche = false;
    FFabrique->Masquer(FIdentifiant);
}
