#pragma once
// Named mutexes shared between processes, as the platform's global-namespace mutexes are.
//
// A mutex is a `flock` lock on a file named after the mutex: names beginning "Global\" lie
// in the machine-wide folder "verrous" of platform/system/ObjetsNommes.h
// ($KT_RACINE_MACHINE/verrous/, shared with the suite's group), the others (a session's own,
// "Local\" or no prefix) in the user's own folder; every folder of the path is checked
// before use, and a refused one gives ERROR_ACCESS_DENIED. The file name is the name made safe
// (bytes outside [A-Za-z0-9_-] written %XX), cut and completed by a digest when long. The kernel
// drops the lock of a process that dies, so a dead holder never blocks the others.
//
// Ownership is per thread, as the platform's: the owning thread may acquire again (one
// release per acquisition); other threads of the process wait as other processes do. The
// objects of one process that name the same mutex share one lock.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <memory>

namespace plateforme {

constexpr uint32_t ERROR_NOT_OWNER = 288;

// The security descriptor that lets every account open the object.
inline constexpr const Char* kSddlAccesTous = u"D:NO_ACCESS_CONTROL";

// The rights of a lock file for a security descriptor in SDDL, by the rule of ModeDepuisSddl
// (platform/system/Sddl.h): access for everyone becomes the suite's group (0660); a text
// that grants nothing to the owner's group, or none, the owner only (0600).
uint32_t ModeFichierDepuisSddl(std::u16string_view ASddl);

// The lock file of a mutex name; "" (last error ERROR_INVALID_NAME) for an empty name.
String CheminFichierVerrou(const String& ANom);

// Opens (creating it when missing) the lock file of a named object, its folder prepared and
// checked as a mutex's: a descriptor of the caller's own, -1 with the last error set. The
// named semaphores (platform/system/SemaphoreNomme.h) share this namespace, as the
// platform's kernel objects do.
int OuvrirFichierVerrouNomme(const String& ANom, std::u16string_view ASddl);

struct TEtatMutexNomme;

class TMutexNomme {
public:
    // Creates or opens the mutex. Null with the last error set on failure; on success the
    // last error is ERROR_ALREADY_EXISTS when the mutex existed, else 0. With
    // APossedeInitialement the calling thread acquires it (without limit) before return.
    static std::unique_ptr<TMutexNomme> Ouvrir(const String& ANom, std::u16string_view ASddl,
                                               bool APossedeInitialement);
    // The lock itself is dropped with the last object of the process that names it, even
    // when still owned (as a mutex whose owner ended is abandoned).
    ~TMutexNomme();
    TMutexNomme(const TMutexNomme&) = delete;
    TMutexNomme& operator=(const TMutexNomme&) = delete;

    // WAIT_OBJECT_0 when acquired, WAIT_TIMEOUT, or WAIT_FAILED with the last error set.
    // The time-out is in milliseconds, INFINITE for none.
    uint32_t Attendre(uint32_t ATimeout);
    // False with ERROR_NOT_OWNER when the calling thread does not own the mutex.
    bool Liberer();

    const String& Nom() const { return nom_; }
    bool PossedeParThreadCourant() const;

private:
    TMutexNomme(String ANom, std::shared_ptr<TEtatMutexNomme> AEtat);

    String nom_;
    std::shared_ptr<TEtatMutexNomme> etat_;
};

} // namespace plateforme
