#include "communication/PilesActionsCommunication.h"

#include <exception>
#include <utility>

KT_DEFINIR_CLASSE(TPilesActionsCommunication, TObject)

namespace {

// An action whose run raised is freed on the way out; that error is the one reported.
void LibererApresErreur(TObjetEmpilable* AAction) noexcept {
    try {
        AAction->Free();
    } catch (...) {
        // noexcept: the action's own failure is the one reported.
    }
}

} // namespace

TPilesActionsCommunication::TPilesActionsCommunication(TNotification AReveiller,
                                                       TNotification ASurEmpilement,
                                                       TNotification ASurTransfert)
    : FReveiller(std::move(AReveiller)), FSurEmpilement(std::move(ASurEmpilement)),
      FSurTransfert(std::move(ASurTransfert)) {}

TPilesActionsCommunication::~TPilesActionsCommunication() {
    // The members' destructors free what is left; the inner queue holds the older actions.
    FPileInterne.TransfererDepuis(FPilePropre);
    FPileInterne.TransfererDepuis(FPileExterne);
}

bool TPilesActionsCommunication::Ajouter(TObjetEmpilable* AAction) {
    const std::lock_guard<std::mutex> verrou(FVerrou);
    const bool etaitVide = FPileExterne.EstVide();
    FPileExterne.Empiler(AAction);
    FExterneOccupee.store(true, std::memory_order_release);
    if (FSurEmpilement) FSurEmpilement();
    return etaitVide;
}

bool TPilesActionsCommunication::Empiler(TObjetEmpilable* AAction, bool AReveiller) {
    if (AAction == nullptr) return false;
    const bool etaitVide = Ajouter(AAction);
    // Those that follow rely on the wake-up already under way.
    if (!AReveiller) return false;
    if (etaitVide && FReveiller) FReveiller();
    return etaitVide;
}

bool TPilesActionsCommunication::EmpilerDuReceveur(TObjetEmpilable* AAction) {
    if (AAction == nullptr) return false;
    // An append that happened before this call is seen here; one that races it has no
    // order with it.
    if (!FExterneOccupee.load(std::memory_order_acquire)) {
        FPilePropre.Empiler(AAction);
        return true;
    }
    return Ajouter(AAction);
}

void TPilesActionsCommunication::TransfererActions() {
    if (!FPilePropre.EstVide()) FPileInterne.TransfererDepuis(FPilePropre);
    // Usually empty; its appender wakes this thread when it comes after this look.
    if (!FExterneOccupee.load(std::memory_order_acquire)) return;
    const std::lock_guard<std::mutex> verrou(FVerrou);
    FPileInterne.TransfererDepuis(FPileExterne);
    FExterneOccupee.store(false, std::memory_order_relaxed);
    if (FSurTransfert) FSurTransfert();
}

void TPilesActionsCommunication::ExecuterActions(
    const std::function<void(TObjetEmpilable*)>& AExecuter) {
    TransfererActions();
    TObjetEmpilable* action;
    while (FPileInterne.TryDepiler(action)) {
        try {
            AExecuter(action);
        } catch (...) {
            LibererApresErreur(action);
            throw;
        }
        action->Free();
    }
}

void TPilesActionsCommunication::AnnulerActions(
    const std::function<void(TObjetEmpilable*)>& AAnnuler) {
    TransfererActions();
    std::exception_ptr premiere;
    TObjetEmpilable* action;
    while (FPileInterne.TryDepiler(action)) {
        try {
            AAnnuler(action);
        } catch (...) {
            if (!premiere) premiere = std::current_exception();
            LibererApresErreur(action);
            continue;
        }
        try {
            action->Free();
        } catch (...) {
            if (!premiere) premiere = std::current_exception();
        }
    }
    if (premiere) std::rethrow_exception(premiere);
}
