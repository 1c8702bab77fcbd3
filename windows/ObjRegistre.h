#pragma once
// Single string values of the registry read and written with failures reported through a
// flag and a message, never by an exception.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"

class TRegistre : public TObject {
    KT_CLASSE(TRegistre, TObject)
public:
    TRegistre() = default;

    // The value AKey of the key APath under HKEY_LOCAL_MACHINE (HKEY_CURRENT_USER), as text:
    // its bytes up to the first NUL character, whatever its type, read whole however long.
    // A failure gives "" with WasError.
    String LireClef(const String& APath, const String& AKey);
    String LireUserClef(const String& APath, const String& AKey);
    // Writes AValue as the REG_SZ value AKey of the key APath under HKEY_CURRENT_USER,
    // creating the missing keys of the path.
    void EcrireUserClef(const String& APath, const String& AKey, const String& AValue);

    // Whether the last operation failed.
    bool WasError() const { return fWasError; }
    // The text of the last failure, kept by the operations that succeed after it.
    const String& ErrorMessage() const { return fErrorMessage; }

private:
    String Lire(bool AMachine, const String& APath, const String& AKey);
    void Echec(const String& AMessage);

    bool fWasError = false;
    String fErrorMessage;
};
