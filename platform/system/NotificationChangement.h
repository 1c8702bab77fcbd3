#pragma once
// A folder change notification as a waitable object, over inotify: signalled while changes
// matching its filter happened in the folder since it was last re-armed.
//
// Only the folder itself is watched: subfolders are refused (ERROR_NOT_SUPPORTED), the
// system's callers watch one folder. The filter is honoured as inotify allows: file and
// folder names share their events, so either flag signals for both.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Synchro.h"

#include <cstdint>
#include <memory>

namespace plateforme {

constexpr uint32_t FILE_NOTIFY_CHANGE_FILE_NAME = 0x1;
constexpr uint32_t FILE_NOTIFY_CHANGE_DIR_NAME = 0x2;
constexpr uint32_t FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x4;
constexpr uint32_t FILE_NOTIFY_CHANGE_SIZE = 0x8;
constexpr uint32_t FILE_NOTIFY_CHANGE_LAST_WRITE = 0x10;
constexpr uint32_t FILE_NOTIFY_CHANGE_LAST_ACCESS = 0x20;
constexpr uint32_t FILE_NOTIFY_CHANGE_CREATION = 0x40;
constexpr uint32_t FILE_NOTIFY_CHANGE_SECURITY = 0x100;

class TNotificationChangement : public TObjetAttente {
public:
    // Null with the last error set on failure (a missing folder gives 2 or 3, an empty or
    // unknown filter 87).
    static std::unique_ptr<TNotificationChangement> Ouvrir(const String& ADossier,
                                                           bool ASousDossiers, uint32_t AFiltre);
    ~TNotificationChangement() override;

    // Forgets the changes seen so far. False with the last error set on failure, and once
    // the folder itself is gone (3).
    bool Rearmer();

    int Descripteur() const override { return descripteur_; }
    bool Acquerir() override { return true; }

    // The inotify events that stand for a filter; 0 when the filter has no known flag.
    static uint32_t MasqueInotify(uint32_t AFiltre);

private:
    explicit TNotificationChangement(int ADescripteur) : descripteur_(ADescripteur) {}

    int descripteur_;
    bool dossierPerdu_ = false;
};

} // namespace plateforme
