#include "foundation/services/CallbackAvecAttente.h"

#include "foundation/declarations/KtPatience.h"
#include "foundation/services/ServiceKorva.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Exceptions.h"

KT_CHAINE_RESSOURCE(RS_Interrupted, u"Interrompu par l'utilisateur");
KT_CHAINE_RESSOURCE(RS_Timeout, u"Délai d'attente dépassé");

KT_DEFINIR_CLASSE(TCallbackAvecAttente, TObjetInterfacable, IConditionFinDAttente,
                  ICallbackStatutOperationResult, ICallbackStatutOperation,
                  ICallbackServiceAsynchrone)

TCallbackAvecAttente::TCallbackAvecAttente() : TObjetInterfacable(true) {}

bool TCallbackAvecAttente::Terminer(bool ASucces, uint32_t ACode, const String& AErreur) {
    std::lock_guard<std::mutex> verrou(FVerrou);
    if (FFait) return false;
    FSucces = ASucces;
    FEchec = !ASucces;
    FFait = true;
    // A success keeps the code as it was.
    if (!ASucces) FCodeErreur = ACode;
    FMessageErreur = AErreur;
    // The signal may come from another thread: the wait must test its condition again.
    if (FAttente != nullptr) FAttente->Reveiller(this);
    return true;
}

void TCallbackAvecAttente::SignalerSucces() {
    Terminer(true, 0, String());
}

void TCallbackAvecAttente::SignalerEchec(String AErreur) {
    SignalerCodeEchec(CodeEchecSignale, std::move(AErreur));
}

void TCallbackAvecAttente::SignalerCodeEchec(uint32_t ACode, String AErreur) {
    Terminer(false, ACode, AErreur);
}

void TCallbackAvecAttente::SignalerFinSansReponse(uint8_t, String AMessage) {
    SignalerCodeEchec(CodeEchecFinSansReponse, std::move(AMessage));
}

bool TCallbackAvecAttente::EstUnSucces() {
    std::lock_guard<std::mutex> verrou(FVerrou);
    return FSucces;
}

bool TCallbackAvecAttente::EstUnEchec() {
    std::lock_guard<std::mutex> verrou(FVerrou);
    return FEchec;
}

bool TCallbackAvecAttente::EstFait() {
    std::lock_guard<std::mutex> verrou(FVerrou);
    return FFait;
}

String TCallbackAvecAttente::Erreur() {
    std::lock_guard<std::mutex> verrou(FVerrou);
    return FMessageErreur;
}

uint32_t TCallbackAvecAttente::CodeErreur() {
    std::lock_guard<std::mutex> verrou(FVerrou);
    return FCodeErreur;
}

uint64_t TCallbackAvecAttente::TickCourant() {
    return KtTickCount::TickCount();
}

bool TCallbackAvecAttente::EstAtteinte(bool AArretApplication, bool) {
    if (EstFait()) return true;
    if (AArretApplication) {
        SignalerCodeEchec(CodeEchecArretApplication, RS_ArretApplication);
        return true;
    }
    if (FProgression && FProgression->EstInterrompu()) {
        FProgression->NettoyerInterruption();
        SignalerCodeEchec(CodeEchecInterruption, RS_Interrupted);
    } else {
        const uint64_t maintenant = TickCourant();
        if (maintenant > FEcheance)
            SignalerCodeEchec(CodeEchecDelaiDepasse, RS_Timeout);
        else if (FProgression && !FProgression->EstAffiche() && maintenant >= FMomentProgression)
            FProgression->Afficher();
    }
    return EstFait();
}

void TCallbackAvecAttente::LibererProgression() {
    {
        std::lock_guard<std::mutex> verrou(FVerrou);
        FAttente = nullptr;
    }
    if (!FProgression) return;
    Ref<IProgression> progression = std::move(FProgression);
    progression->Masquer();
}

void TCallbackAvecAttente::Attendre(IAttente* AAttente, IProgression* AProgression,
                                    uint32_t ATimeOutMsec) {
    const uint64_t debut = TickCourant();
    FEcheance = debut + ATimeOutMsec;
    FMomentProgression = debut + DelaiAffichageProgression;
    FProgression = Ref<IProgression>(AProgression);
    {
        std::lock_guard<std::mutex> verrou(FVerrou);
        FAttente = AAttente;
    }
    try {
        // A waiting service that sleeps until woken must still see the deadline pass.
        AAttente->Attendre(this, DelaiVerificationCallback);
    } catch (...) {
        try {
            LibererProgression();
        } catch (...) {
            // The wait's own failure is rethrown below: this clean-up must not replace it.
        }
        throw;
    }
    LibererProgression();
    std::unique_lock<std::mutex> verrou(FVerrou);
    if (FEchec) {
        String message = FMessageErreur;
        verrou.unlock();
        throw Exception(message);
    }
}

Ref<ICallbackStatutOperationResult> CreerCallbackAvecAttente() {
    return Ref<ICallbackStatutOperationResult>(Creer<TCallbackAvecAttente>());
}
