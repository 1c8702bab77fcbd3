#pragma once
// The root exception class and the run time's exceptions that the system raises.
//
// Exceptions are thrown by value and caught by reference. Each class declares itself with
// KT_EXCEPTION, which gives it a class descriptor (meta names, rebuilding by class) and the
// two operations through which an exception held as an object is copied and raised again
// as its own dynamic class.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Objets.h"

#include <exception>
#include <memory>
#include <string>

class Exception : public TObject, public std::exception {
    KT_CLASSE(Exception, TObject)
public:
    Exception() = default;
    explicit Exception(String AMessage) : Message(std::move(AMessage)) {}
    Exception(const Exception& autre)
        : TObject(autre), std::exception(autre), Message(autre.Message) {}
    Exception& operator=(const Exception& autre) {
        Message = autre.Message;
        utf8_.clear();
        return *this;
    }

    String Message;

    const char* what() const noexcept override;

    // A copy of the same dynamic class, owned by the caller.
    virtual Exception* Cloner() const { return new Exception(*this); }
    // Raises a copy of this exception as its own dynamic class.
    [[noreturn]] virtual void Lever() const { throw *this; }

private:
    mutable std::string utf8_;
};

#define KT_EXCEPTION(Classe, Parent)                                                               \
    KT_CLASSE(Classe, Parent)                                                                      \
public:                                                                                            \
    using Parent::Parent;                                                                          \
    Classe() = default;                                                                            \
    Exception* Cloner() const override {                                                           \
        return new Classe(*this);                                                                  \
    }                                                                                              \
    [[noreturn]] void Lever() const override {                                                     \
        throw *this;                                                                               \
    }                                                                                              \
                                                                                                   \
private:

// The run time's silent exception (raised to leave without an error message).
class EAbort : public Exception {
    KT_EXCEPTION(EAbort, Exception)
};

class EConvertError : public Exception {
    KT_EXCEPTION(EConvertError, Exception)
};

class EListError : public Exception {
    KT_EXCEPTION(EListError, Exception)
};

class EArgumentException : public Exception {
    KT_EXCEPTION(EArgumentException, Exception)
};

class EArgumentOutOfRangeException : public EArgumentException {
    KT_EXCEPTION(EArgumentOutOfRangeException, EArgumentException)
};

class ENotSupportedException : public Exception {
    KT_EXCEPTION(ENotSupportedException, Exception)
};

class EInvalidOperation : public Exception {
    KT_EXCEPTION(EInvalidOperation, Exception)
};

class EIntfCastError : public Exception {
    KT_EXCEPTION(EIntfCastError, Exception)
};

class EHeapException : public Exception {
    KT_EXCEPTION(EHeapException, Exception)
};

class EOutOfMemory : public EHeapException {
    KT_EXCEPTION(EOutOfMemory, EHeapException)
};

class EExternal : public Exception {
    KT_EXCEPTION(EExternal, Exception)
};

class EIntError : public EExternal {
    KT_EXCEPTION(EIntError, EExternal)
};

class ERangeError : public EIntError {
    KT_EXCEPTION(ERangeError, EIntError)
};

// An operating-system failure with its (Windows-numbered) error code.
class EOSError : public Exception {
    KT_EXCEPTION(EOSError, Exception)
public:
    uint32_t ErrorCode = 0;
};

namespace plateforme {

// The run time's own messages.
extern const TChaineRessource RS_ErreurEtendue;     // "Erreur de vérification d'étendue"
extern const TChaineRessource RS_ArgumentNonValide; // "Argument non valide"
extern const TChaineRessource RS_InterfaceNonSupportee;

// Inside a catch block: the exception being handled as an object owned by the caller.
// A C++ exception that is not an `Exception` becomes one with its text.
std::unique_ptr<Exception> CapturerExceptionCourante();

[[noreturn]] void LeverErreurEtendue();

} // namespace plateforme
