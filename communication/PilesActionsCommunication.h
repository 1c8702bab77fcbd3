#pragma once
// The queue through which one thread hands actions to another: any thread appends to an
// outer queue under a lock; the receiving thread moves the outer queue to an inner one in
// one step and runs the inner queue without the lock. Only the action that finds the outer
// queue empty wakes the receiver, so a sleeping receiver is woken once per batch.

#include "foundation/declarations/ObjetEmpilable.h"
#include "platform/rtl/Objets.h"

#include <atomic>
#include <functional>
#include <mutex>

class TPilesActionsCommunication : public TObject {
    KT_CLASSE(TPilesActionsCommunication, TObject)
public:
    using TNotification = std::function<void()>;

    // AReveiller runs outside the lock, on the queuing thread. ASurEmpilement and
    // ASurTransfert, when given, run under the lock just after an append and just after a
    // transfer (a receiver keeps its drained flag there).
    explicit TPilesActionsCommunication(TNotification AReveiller, TNotification ASurEmpilement = {},
                                        TNotification ASurTransfert = {});
    TPilesActionsCommunication(const TPilesActionsCommunication&) = delete;
    TPilesActionsCommunication& operator=(const TPilesActionsCommunication&) = delete;
    // Frees the actions left in both queues without running them.
    ~TPilesActionsCommunication() override;

    // Any thread; takes ownership of AAction (none is ignored). True when this call woke
    // the receiver. Without AReveiller, only for the receiving thread itself when it is sure
    // to run its queue again before it sleeps: the actions queued after this one rely on it.
    bool Empiler(TObjetEmpilable* AAction, bool AReveiller = true);
    // Receiving thread only, for an action of its own, without the wake-up: true when it is
    // owed (the first of a batch), for the caller to run Reveiller later, outside its locks.
    // With the outer queue empty, no lock: the action waits in a queue of the receiver's own,
    // moved in ahead of the outer queue, since all there came after it. As anyone's, it runs
    // at the next run, not during the current one.
    bool EmpilerDuReceveur(TObjetEmpilable* AAction);
    void Reveiller() const {
        if (FReveiller) FReveiller();
    }

    // Receiving thread: moves its own queue, then the outer queue, to the end of the inner
    // one (no lock when the outer queue is empty; ASurTransfert then does not run).
    void TransfererActions();
    // Receiving thread: takes the head of the inner queue.
    bool TryDepilerAction(TObjetEmpilable*& AAction) { return FPileInterne.TryDepiler(AAction); }
    // Receiving thread: actions moved in and not run yet (left by an action that raised), or
    // of its own and not moved in yet.
    bool PileInterneVide() const { return FPileInterne.EstVide() && FPilePropre.EstVide(); }

    // Receiving thread: transfers, then hands each action of the inner queue to AExecuter
    // and frees it, first in first out. When AExecuter raises, that action is freed and the
    // exception leaves; the actions behind it stay for the next run.
    void ExecuterActions(const std::function<void(TObjetEmpilable*)>& AExecuter);
    // Receiving thread, when it goes away: transfers, then hands every action to AAnnuler
    // and frees it. All are freed even when one raises; the first error is raised after.
    void AnnulerActions(const std::function<void(TObjetEmpilable*)>& AAnnuler);

private:
    // Appends to the outer queue under the lock; true when it was empty.
    bool Ajouter(TObjetEmpilable* AAction);

    // Guards FPileExterne only; never taken twice by one thread (the notifications only set
    // flags), so a plain mutex: one lock and unlock per append and per transfer.
    std::mutex FVerrou;
    TPileObjetsEmpilables FPileExterne;
    // Written under the lock; read without it by the receiver, which then locks only when
    // something is there. An append that it misses is a racing one, which wakes it.
    std::atomic<bool> FExterneOccupee{false};
    TPileObjetsEmpilables FPileInterne; // receiving thread only
    TPileObjetsEmpilables FPilePropre;  // receiving thread only: older than the outer queue
    TNotification FReveiller;
    TNotification FSurEmpilement;
    TNotification FSurTransfert;
};
