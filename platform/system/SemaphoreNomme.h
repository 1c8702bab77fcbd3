#pragma once
// Named semaphores of one place (initial count 0, maximum 1) created only when new, as the
// instance limit uses them: holding one is holding a place.
//
// A semaphore is a `flock` lock on the lock file of its name (platform/system/MutexNomme.h:
// "Global\" names machine-wide, the others the user's own). It "exists" while some object,
// in this process or another, holds it; the kernel drops the lock of a process that dies,
// so a dead holder frees its place.

#include "platform/rtl/Chaines.h"

#include <memory>

namespace plateforme {

class TSemaphoreNomme {
public:
    // The semaphore, new; null with the last error ERROR_ALREADY_EXISTS when it exists,
    // else the reason it could not be made (ERROR_ACCESS_DENIED for a refused folder).
    static std::unique_ptr<TSemaphoreNomme> CreerNouveau(const String& ANom,
                                                         std::u16string_view ASddl);
    ~TSemaphoreNomme();
    TSemaphoreNomme(const TSemaphoreNomme&) = delete;
    TSemaphoreNomme& operator=(const TSemaphoreNomme&) = delete;

    const String& Nom() const { return FNom; }

private:
    TSemaphoreNomme(String ANom, int ADescripteur)
        : FNom(std::move(ANom)), FDescripteur(ADescripteur) {}
    String FNom;
    int FDescripteur;
};

} // namespace plateforme
