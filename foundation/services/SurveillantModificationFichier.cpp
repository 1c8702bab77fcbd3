/*
 * Waits on a file's folder in a worker thread and passes what it finds to a handler through a
 * service run by the registry. The thread sets the atomic FFichierModifie when the write date
 * moves, and ends with an exception on failure; Executer turns either into a call to the handler
 * on a later turn. After a failure it lets a delay pass over several turns, then starts a new
 * thread. Creating the watcher starts its thread but does not register the service.
 */
#include "foundation/services/SurveillantModificationFichier.h"

#include "foundation/system/ExceptionSysteme.h"
#include "foundation/system/KtPath.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Synchro.h"
#include "platform/system/NotificationChangement.h"

#include <cmath>

KT_DEFINIR_CLASSE(TThreadNotificationsFichier, TKtThread)
KT_DEFINIR_CLASSE(TSurveillantModificationFichier, TServiceKorvaNonReentrant,
                  IServiceKorvaSurveillantModificationFichier)

namespace {
constexpr double kUneMilliseconde = 1.0 / 86400000.0;

[[noreturn]] void LeverErreurSysteme(const Char* AFonction) {
    // Uses the platform's last error, so it has to come right after the failed call, with no other
    // platform call in between.
    ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS, AFonction);
}
} // namespace

// --- TThreadNotificationsFichier --------------------------------------------------------

TThreadNotificationsFichier::TThreadNotificationsFichier(const String& ANomFichier,
                                                         uint32_t AFlagNotifications)
    : TKtThread(nullptr, false), FNomFichier(ANomFichier),
      FEventFinThreadPrincipal(std::make_unique<plateforme::TEvenement>(false, false)),
      FFlagNotifications(AFlagNotifications) {
    if (!FEventFinThreadPrincipal->Valide()) LeverErreurSysteme(u"CreateEvent");
}

TThreadNotificationsFichier::~TThreadNotificationsFichier() = default;

void TThreadNotificationsFichier::Arreter() {
    // The signal must come first: Execute waits without a time limit, so WaitFor alone could block
    // for good.
    FEventFinThreadPrincipal->Signaler();
    WaitFor();
}

void TThreadNotificationsFichier::Execute() {
    std::unique_ptr<plateforme::TNotificationChangement> notification =
        plateforme::TNotificationChangement::Ouvrir(KtPath::DossierDe(FNomFichier), false,
                                                    FFlagNotifications);
    if (!notification) LeverErreurSysteme(u"FindFirstChangeNotification");
    // The order fixes the answers of the wait below: index 0 is the stop event, index 1 the folder
    // notification.
    plateforme::TObjetAttente* objets[] = {FEventFinThreadPrincipal.get(), notification.get()};
    for (;;) {
        switch (plateforme::AttendrePlusieurs(objets, plateforme::INFINITE)) {
        case plateforme::WAIT_OBJECT_0:
            return;
        case plateforme::WAIT_OBJECT_0 + 1: {
            // Re-armed before the file is read: a change made while it is read signals
            // again, instead of being drained with the ones already seen.
            if (!notification->Rearmer()) LeverErreurSysteme(u"FindNextChangeNotification");
            TDateTime date;
            // A file that cannot be read ends the watching: its owner is told and a new
            // thread watches again later.
            if (!plateforme::DateDerniereEcriture(FNomFichier, date))
                LeverErreurSysteme(u"GetFileTime");
            // The folder also signals for other files, which leave this date unmoved. Dates count
            // days: a rewrite 2 s later differs by 2/86400, about 2.3e-5, well above the 1.16e-8
            // of one millisecond. With fabs an older date, as after restoring a copy, counts too.
            if (std::fabs(date - FLastWriteTime.load()) >= kUneMilliseconde) {
                FLastWriteTime.store(date);
                FFichierModifie.store(1);
                NotifierFinThread();
            }
            break;
        }
        default:
            LeverErreurSysteme(u"WaitForMultipleObjects");
        }
    }
}

// --- TSurveillantModificationFichier ----------------------------------------------------

TSurveillantModificationFichier::TSurveillantModificationFichier(
    const String& ANomFichier, ITraitementSurModificationFichier* ATraitement,
    uint32_t AFiltreNotifications)
    : TServiceKorvaNonReentrant(true), FTraitement(ATraitement), FNomFichier(ANomFichier),
      FFiltreNotifications(AFiltreNotifications) {
    DemarrerThread();
}

TSurveillantModificationFichier::~TSurveillantModificationFichier() {
    if (FThread != nullptr && !FThread->Finished()) FThread->Arreter();
    FreeAndNil(FThread);
}

void TSurveillantModificationFichier::DemarrerThread() {
    FThread = Creer<TThreadNotificationsFichier>(FNomFichier, FFiltreNotifications);
    FThread->Start();
}

bool TSurveillantModificationFichier::Executer() {
    if (!FTraitement) return true;
    if (FThread != nullptr && FThread->Finished()) {
        // The error belongs to the thread, so the handler is called before the thread is freed. It
        // is freed even if the handler throws, or the same error would be reported again on the
        // next turn.
        try {
            if (Exception* erreur = FThread->GetExceptionNonGeree(false, false))
                FTraitement->SurErreurSurveillance(FNomFichier, erreur);
        } catch (...) {
            FreeAndNil(FThread);
            FMomentRedemarrage = 0;
            throw;
        }
        FreeAndNil(FThread);
        FMomentRedemarrage = 0;
    } else if (FThread != nullptr) {
        // Several changes between two turns give one notice.
        if (FThread->FFichierModifie.exchange(0) != 0)
            FTraitement->SurModificationFichier(FNomFichier);
    } else if (FMomentRedemarrage == 0) {
        // 0 stands for no deadline yet. The turn after the failure was handled sets it, for
        // example 5000 + 60000 = 65000, and the first turn at or after 65000 starts a new thread.
        FMomentRedemarrage = KtTickCount::TickCount() + static_cast<uint64_t>(FDelaiRedemarrage);
    } else if (KtTickCount::TickCount() >= FMomentRedemarrage) {
        DemarrerThread();
    }
    return true;
}

// The thread goes on watching until the destructor, but Executer now returns at once, so a failed
// thread is not replaced either.
void TSurveillantModificationFichier::DetacherTraitement() {
    FTraitement = nullptr;
}
