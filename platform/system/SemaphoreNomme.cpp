#include "platform/system/SemaphoreNomme.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/MutexNomme.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace plateforme {

std::unique_ptr<TSemaphoreNomme> TSemaphoreNomme::CreerNouveau(const String& ANom,
                                                               std::u16string_view ASddl) {
    const int fd = OuvrirFichierVerrouNomme(ANom, ASddl);
    if (fd < 0) return nullptr;
    // flock conflicts between open files of one process too, so a second creation in this
    // process finds the semaphore as another process would.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int e = errno;
        close(fd);
        if (e == EWOULDBLOCK) {
            SetLastError(ERROR_ALREADY_EXISTS);
        } else {
            errno = e;
            MemoriserErrno();
        }
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return std::unique_ptr<TSemaphoreNomme>(new TSemaphoreNomme(ANom, fd));
}

TSemaphoreNomme::~TSemaphoreNomme() {
    close(FDescripteur);
}

} // namespace plateforme
