/*
 * Builds a waitable object on one non-blocking inotify descriptor that holds a single folder
 * watch. Ouvrir checks the filter, turns it into inotify events and hands the descriptor to the
 * object, which closes it when destroyed. The descriptor stays readable while events are queued
 * and Acquerir consumes nothing, so it is Rearmer that brings the object back to rest, by draining
 * the queue. Once dossierPerdu_ is set it is not cleared, and Rearmer keeps failing.
 */
#include "platform/system/NotificationChangement.h"

#include "platform/rtl/ErreursSysteme.h"

#include <cerrno>

#include <sys/inotify.h>
#include <unistd.h>

namespace plateforme {

namespace {
// These flags add up to 0x17F, so Ouvrir refuses 0x80 and any bit above 0x100 instead of ignoring
// them.
constexpr uint32_t kFiltresConnus = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                    FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                    FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_LAST_ACCESS |
                                    FILE_NOTIFY_CHANGE_CREATION | FILE_NOTIFY_CHANGE_SECURITY;
}

uint32_t TNotificationChangement::MasqueInotify(uint32_t AFiltre) {
    uint32_t masque = 0;
    if (AFiltre & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME))
        masque |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (AFiltre & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY))
        masque |= IN_ATTRIB;
    // inotify has no event for the size alone: a write that keeps the length signals too.
    if (AFiltre & FILE_NOTIFY_CHANGE_SIZE) masque |= IN_MODIFY;
    // A write, a truncation, new timestamps (touch) and a file replaced by a rename (the
    // atomic save of editors) all change what the last-write time of a name gives.
    if (AFiltre & FILE_NOTIFY_CHANGE_LAST_WRITE)
        masque |= IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO | IN_CREATE;
    if (AFiltre & FILE_NOTIFY_CHANGE_LAST_ACCESS) masque |= IN_ACCESS | IN_ATTRIB;
    if (AFiltre & FILE_NOTIFY_CHANGE_CREATION) masque |= IN_CREATE | IN_MOVED_TO;
    return masque;
}

std::unique_ptr<TNotificationChangement>
TNotificationChangement::Ouvrir(const String& ADossier, bool ASousDossiers, uint32_t AFiltre) {
    if (ASousDossiers) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    if (AFiltre == 0 || (AFiltre & ~kFiltresConnus) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Rearmer reads until EAGAIN; on a blocking descriptor it would hang once the queue is empty.
    const int descripteur = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descripteur < 0) {
        MemoriserErrno();
        return nullptr;
    }
    const std::string dossier = EnUtf8(ADossier);
    if (inotify_add_watch(descripteur, dossier.c_str(), MasqueInotify(AFiltre) | IN_ONLYDIR) < 0) {
        // Saved first, since close may change errno.
        const int numero = errno;
        close(descripteur);
        // The watch limit of the user is a resource, not disk space.
        SetLastError(numero == ENOSPC ? ERROR_NOT_ENOUGH_MEMORY : ErreurWindowsDepuisErrno(numero));
        return nullptr;
    }
    return std::unique_ptr<TNotificationChangement>(new TNotificationChangement(descripteur));
}

TNotificationChangement::~TNotificationChangement() {
    close(descripteur_);
}

bool TNotificationChangement::Rearmer() {
    // Aligned for the cast below, and larger than the longest single event, without which read
    // would fail with EINVAL.
    alignas(inotify_event) char tampon[4096];
    for (;;) {
        const ssize_t n = read(descripteur_, tampon, sizeof tampon);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) break;
            MemoriserErrno();
            return false;
        }
        for (ssize_t i = 0; i < n;) {
            const auto* evenement = reinterpret_cast<const inotify_event*>(tampon + i);
            // The folder was deleted, moved or unmounted: its watch is gone.
            if (evenement->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT))
                dossierPerdu_ = true;
            // len counts the padding after the name, so the sum lands on the next header: with len
            // 16, the step is 16 + 16 = 32 bytes.
            i += static_cast<ssize_t>(sizeof(inotify_event) + evenement->len);
        }
    }
    if (dossierPerdu_) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    return true;
}

} // namespace plateforme
