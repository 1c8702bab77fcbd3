/*
 * Checks how errno values become Windows codes, what French text each code has, and how the last
 * error is kept for each thread. A code enters through MemoriserErrno, SetLastError or
 * DefinirErreurDetaillee and is read back with GetLastError. MessageDerniereErreur then gives the
 * detail if the latest error carried one, otherwise the text SysErrorMessage has for the code. A
 * new thread starts at ERROR_SUCCESS.
 */
#include "platform/rtl/ErreursSysteme.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

using namespace plateforme;

TEST(ErreursSysteme, ErrnoTraduitEnCodeWindows) {
    // Several numbers may share a code: EACCES and EPERM both mean access denied, and EAGAIN has
    // the same value as EWOULDBLOCK on Linux, so their rows must agree. ENOENT and ENOTDIR must
    // stay apart, because callers tell a missing entry from a path blocked by a file through them.
    const struct {
        int Numero;
        uint32_t Code;
    } cas[] = {
        {0, ERROR_SUCCESS},
        {ENOENT, ERROR_FILE_NOT_FOUND},
        {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},
        {EBADF, ERROR_INVALID_HANDLE},
        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
        {EEXIST, ERROR_FILE_EXISTS},
        {EINVAL, ERROR_INVALID_PARAMETER},
        {EPIPE, ERROR_BROKEN_PIPE},
        {ENOSPC, ERROR_DISK_FULL},
        {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
        {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
        {EBUSY, ERROR_BUSY},
        {ECANCELED, ERROR_CANCELLED},
        {ECONNRESET, WSAECONNRESET},
        {ECONNREFUSED, WSAECONNREFUSED},
        {ECONNABORTED, WSAECONNABORTED},
        {ENOTCONN, WSAENOTCONN},
        {EADDRINUSE, WSAEADDRINUSE},
        {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
        {ENETUNREACH, WSAENETUNREACH},
        {EHOSTUNREACH, WSAEHOSTUNREACH},
        {ETIMEDOUT, WSAETIMEDOUT},
        {EWOULDBLOCK, WSAEWOULDBLOCK},
        {EAGAIN, WSAEWOULDBLOCK},
        {EINPROGRESS, WSAEINPROGRESS},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Code, ErreurWindowsDepuisErrno(c.Numero)) << c.Numero;

    // An errno without counterpart never takes the code of another error.
    const uint32_t inconnu = ErreurWindowsDepuisErrno(ELOOP);
    // ELOOP is not in the table. Its code must differ from every row, ERROR_SUCCESS included, so
    // an unlisted failure can be taken neither for a success nor for a known error.
    for (const auto& c : cas)
        EXPECT_NE(c.Code, inconnu);
    // Neither errno is in the table, yet their texts must differ: a message has to show which
    // unlisted error occurred.
    EXPECT_NE(SysErrorMessage(inconnu), SysErrorMessage(ErreurWindowsDepuisErrno(EXDEV)));
}

TEST(ErreursSysteme, MessagesFrancais) {
    // Codes are written as figures, which ties each sentence to the number itself rather than to a
    // constant's name. The last row is a code without a text: the fallback sentence carries the
    // number.
    const struct {
        uint32_t Code;
        const Char* Texte;
    } cas[] = {
        {2, u"Le fichier spécifié est introuvable."},
        {5, u"Accès refusé."},
        {6, u"Descripteur non valide."},
        {87, u"Paramètre incorrect."},
        {109, u"Canal de communication fermé."},
        {258, u"Délai d'attente dépassé."},
        {997, u"Opération d'E/S avec chevauchement en cours."},
        {10054, u"Une connexion existante a dû être fermée par l'hôte distant."},
        {10061, u"Aucune connexion n'a pu être établie car l'ordinateur cible l'a expressément "
                u"refusée."},
        {123456, u"Erreur système inconnue (123456)."},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Texte, SysErrorMessage(c.Code)) << c.Code;

    // Every declared code has a text of its own, a sentence ending with a period.
    const uint32_t declares[] = {ERROR_SUCCESS,
                                 ERROR_INVALID_FUNCTION,
                                 ERROR_FILE_NOT_FOUND,
                                 ERROR_PATH_NOT_FOUND,
                                 ERROR_TOO_MANY_OPEN_FILES,
                                 ERROR_ACCESS_DENIED,
                                 ERROR_INVALID_HANDLE,
                                 ERROR_NOT_ENOUGH_MEMORY,
                                 ERROR_OUTOFMEMORY,
                                 ERROR_NOT_READY,
                                 ERROR_SHARING_VIOLATION,
                                 ERROR_HANDLE_EOF,
                                 ERROR_NOT_SUPPORTED,
                                 ERROR_NETNAME_DELETED,
                                 ERROR_FILE_EXISTS,
                                 ERROR_INVALID_PARAMETER,
                                 ERROR_BROKEN_PIPE,
                                 ERROR_DISK_FULL,
                                 ERROR_SEM_TIMEOUT,
                                 ERROR_INSUFFICIENT_BUFFER,
                                 ERROR_INVALID_NAME,
                                 ERROR_DIR_NOT_EMPTY,
                                 ERROR_BUSY,
                                 ERROR_ALREADY_EXISTS,
                                 ERROR_FILENAME_EXCED_RANGE,
                                 ERROR_PIPE_BUSY,
                                 ERROR_NO_DATA,
                                 ERROR_PIPE_NOT_CONNECTED,
                                 ERROR_MORE_DATA,
                                 WAIT_TIMEOUT_CODE,
                                 ERROR_DIRECTORY,
                                 ERROR_OPERATION_ABORTED,
                                 ERROR_IO_INCOMPLETE,
                                 ERROR_IO_PENDING,
                                 ERROR_NOACCESS,
                                 ERROR_CANCELLED,
                                 ERROR_CONNECTION_REFUSED,
                                 ERROR_CONNECTION_ABORTED,
                                 ERROR_TIMEOUT,
                                 WSAEINTR,
                                 WSAEACCES,
                                 WSAEINVAL,
                                 WSAEWOULDBLOCK,
                                 WSAEINPROGRESS,
                                 WSAEADDRINUSE,
                                 WSAEADDRNOTAVAIL,
                                 WSAENETDOWN,
                                 WSAENETUNREACH,
                                 WSAECONNABORTED,
                                 WSAECONNRESET,
                                 WSAENOTCONN,
                                 WSAETIMEDOUT,
                                 WSAECONNREFUSED,
                                 WSAEHOSTUNREACH,
                                 WSAHOST_NOT_FOUND};
    // "inconnue" appears in the fallback sentence, so finding it here means a declared code was
    // given no text of its own.
    for (uint32_t code : declares) {
        const String texte = SysErrorMessage(code);
        EXPECT_EQ(String::npos, texte.find(u"inconnue")) << code;
        // Must stop the test, since back() on an empty string is undefined.
        ASSERT_FALSE(texte.empty());
        EXPECT_EQ(u'.', texte.back()) << code;
        for (uint32_t autre : declares) {
            // Compares values, not positions, so two names for one number could stand in the list
            // without failing.
            if (autre != code) {
                EXPECT_NE(texte, SysErrorMessage(autre)) << code << " " << autre;
            }
        }
    }
}

TEST(ErreursSysteme, DerniereErreurParThread) {
    // errno is set by hand to stand for a failed system call.
    errno = ECONNRESET;
    EXPECT_EQ(WSAECONNRESET, MemoriserErrno());
    EXPECT_EQ(WSAECONNRESET, GetLastError());
    // Recording the error leaves errno as it was, so code that still reads it afterwards sees the
    // original number.
    EXPECT_EQ(ECONNRESET, errno);

    // Starts at a value other than ERROR_SUCCESS, so the 0 expected below must come from the
    // thread's own read.
    uint32_t vueAilleurs = 1;
    // Joined at once, so the thread has finished writing before the value is read here. It reads
    // its last error before setting one, then sets a different code, which must not replace
    // WSAECONNRESET in this thread.
    std::thread([&] {
        vueAilleurs = GetLastError();
        SetLastError(ERROR_ACCESS_DENIED);
    }).join();
    EXPECT_EQ(ERROR_SUCCESS, vueAilleurs);
    EXPECT_EQ(WSAECONNRESET, GetLastError());
}

TEST(ErreursSysteme, UneErreurDetailleeGardeSonCodeJusquALaSuivante) {
    const String detail = u"Accès refusé : le dossier « /x » est un lien symbolique.";
    // Sets the code and its text together. The text is a sentence SysErrorMessage could not give,
    // as it names a folder.
    DefinirErreurDetaillee(ERROR_ACCESS_DENIED, detail);
    EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
    EXPECT_EQ(detail, MessageDerniereErreur());
    // The code's own text is unchanged; another thread sees none of it.
    EXPECT_EQ(u"Accès refusé.", SysErrorMessage(ERROR_ACCESS_DENIED));
    String ailleurs;
    std::thread([&] { ailleurs = MessageDerniereErreur(); }).join();
    // The other thread has no error at all, so it gets the text for success rather than the detail
    // or the code set here.
    EXPECT_EQ(SysErrorMessage(ERROR_SUCCESS), ailleurs);
    // Any later error, even of the same code, forgets the detail.
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(u"Accès refusé.", MessageDerniereErreur());
    // The detail is set again because SetLastError has just dropped it. This time MemoriserErrno
    // must drop it, and ENOENT also changes the code, so the text becomes the one for a missing
    // file.
    DefinirErreurDetaillee(ERROR_ACCESS_DENIED, detail);
    errno = ENOENT;
    MemoriserErrno();
    EXPECT_EQ(SysErrorMessage(ERROR_FILE_NOT_FOUND), MessageDerniereErreur());
}
