/*
 * Gives the exception classes their descriptors, exposes Message as UTF-8 through what(), and
 * turns whatever is being caught into an Exception object. A clone made there keeps its dynamic
 * class, so a handler can hold it and raise it again with Lever.
 */
#include "platform/rtl/Exceptions.h"

KT_DEFINIR_CLASSE(Exception, TObject)
KT_DEFINIR_CLASSE(EAbort, Exception)
KT_DEFINIR_CLASSE(EConvertError, Exception)
KT_DEFINIR_CLASSE(EListError, Exception)
KT_DEFINIR_CLASSE(EArgumentException, Exception)
KT_DEFINIR_CLASSE(EArgumentOutOfRangeException, EArgumentException)
KT_DEFINIR_CLASSE(ENotSupportedException, Exception)
KT_DEFINIR_CLASSE(EInvalidOperation, Exception)
KT_DEFINIR_CLASSE(EIntfCastError, Exception)
KT_DEFINIR_CLASSE(EHeapException, Exception)
KT_DEFINIR_CLASSE(EOutOfMemory, EHeapException)
KT_DEFINIR_CLASSE(EExternal, Exception)
KT_DEFINIR_CLASSE(EIntError, EExternal)
KT_DEFINIR_CLASSE(ERangeError, EIntError)
KT_DEFINIR_CLASSE(EOSError, Exception)

const char* Exception::what() const noexcept {
    try {
        // Converted at each call since Message can change; the returned pointer is good until the
        // next what() or assignment.
        utf8_ = plateforme::EnUtf8(Message);
    } catch (...) {
        return "";
    }
    return utf8_.c_str();
}

namespace plateforme {

KT_CHAINE_RESSOURCE(RS_ErreurEtendue, u"Erreur de vérification d'étendue");
KT_CHAINE_RESSOURCE(RS_ArgumentNonValide, u"Argument non valide");
KT_CHAINE_RESSOURCE(RS_InterfaceNonSupportee, u"Interface non supportée");

std::unique_ptr<Exception> CapturerExceptionCourante() {
    try {
        // Raises the current exception again to sort it by type; outside a catch block this ends
        // the program. Exception must be tested before std::exception, its base.
        throw;
    } catch (const Exception& e) {
        return std::unique_ptr<Exception>(e.Cloner());
    } catch (const std::bad_alloc&) {
        return std::make_unique<EOutOfMemory>(u"Mémoire insuffisante");
    } catch (const std::exception& e) {
        return std::make_unique<Exception>(DeUtf8(e.what()));
    } catch (...) {
        return std::make_unique<Exception>(u"Exception inconnue");
    }
}

void LeverErreurEtendue() {
    throw ERangeError(RS_ErreurEtendue);
}

} // namespace plateforme
