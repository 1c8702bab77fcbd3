#pragma once
// The registry: a hierarchical store of keys and typed values reached through the
// Windows-like calls the system's logic uses. Each hive is one SQLite database shared by
// every process of the machine (WAL journal, busy time-out, one transaction per write):
//   HKEY_LOCAL_MACHINE  <machine root>/registre/HKLM.sqlite
//   HKEY_CURRENT_USER   $XDG_CONFIG_HOME/vellary/registre/HKCU.sqlite ($HOME/.config)
// Key paths use "\" between names; key and value names are compared without case (the
// invariant simple upper-case mapping, so "É" and "é" are the same name) and keep the case
// they were created with. Every call gives a Windows error code (ERROR_SUCCESS on success).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>

namespace plateforme {

struct TCleRegistre;
using HKEY = TCleRegistre*;
using REGSAM = uint32_t;
using LSTATUS = uint32_t;

// The predefined roots, with the platform's values; they are never closed. Any other key is a
// handle of the platform's handle table: once closed it is refused (ERROR_INVALID_HANDLE).
extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;

// Access rights, with the platform's values.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100; // accepted and ignored: there is one view
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Value types.
constexpr uint32_t REG_NONE = 0;
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_EXPAND_SZ = 2;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;
constexpr uint32_t REG_MULTI_SZ = 7;
constexpr uint32_t REG_QWORD = 11;

// What RegCreateKeyExW did.
constexpr uint32_t REG_CREATED_NEW_KEY = 1;
constexpr uint32_t REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key below AKey (an empty path opens AKey again). ERROR_FILE_NOT_FOUND
// when a name of the path is missing, ERROR_ACCESS_DENIED when write access is asked of a
// hive this process cannot write, ERROR_BAD_PATHNAME for an empty name inside the path,
// ERROR_INVALID_PARAMETER for a name longer than 255 characters.
LSTATUS RegOpenKeyExW(HKEY AKey, const String& ASousCle, uint32_t AOptions, REGSAM AAcces,
                      HKEY* AResultat);
// Opens the key, creating it and its missing parents first (in one transaction).
// ADisposition, when given, receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LSTATUS RegCreateKeyExW(HKEY AKey, const String& ASousCle, uint32_t AOptions, REGSAM AAcces,
                        HKEY* AResultat, uint32_t* ADisposition = nullptr);
LSTATUS RegCloseKey(HKEY AKey);

// The platform's contract: with AData null, ACbData receives the size; when the buffer is
// too small, ERROR_MORE_DATA and ACbData receives the size needed. Strings are UTF-16 with
// their final null, as written. Each of AType, AData, ACbData may be null (AData only with
// ACbData).
LSTATUS RegQueryValueExW(HKEY AKey, const String& ANom, uint32_t* AReserve, uint32_t* AType,
                         uint8_t* AData, uint32_t* ACbData);
// Writes or replaces the value. REG_DWORD takes 4 bytes, REG_QWORD 8, strings an even count;
// another size, an unknown type, or a name longer than 16383 characters gives
// ERROR_INVALID_PARAMETER.
LSTATUS RegSetValueExW(HKEY AKey, const String& ANom, uint32_t AReserve, uint32_t AType,
                       const uint8_t* AData, uint32_t ACbData);
LSTATUS RegDeleteValueW(HKEY AKey, const String& ANom);
// Deletes a key that has no sub-key (ERROR_ACCESS_DENIED otherwise, as the platform does),
// with its values. Handles still open on it then give ERROR_KEY_DELETED.
LSTATUS RegDeleteKeyW(HKEY AKey, const String& ASousCle);

// The names of the sub-keys and values by index, in the order of their creation;
// ERROR_NO_MORE_ITEMS past the last one.
LSTATUS RegEnumKeyExW(HKEY AKey, uint32_t AIndex, String& ANom);
LSTATUS RegEnumValueW(HKEY AKey, uint32_t AIndex, String& ANom, uint32_t* AType = nullptr);

// Typed forms of the value calls. Reading a value of another type gives
// ERROR_DATATYPE_MISMATCH; a string is read up to its first null.
LSTATUS LireChaineRegistre(HKEY AKey, const String& ANom, String& AValeur);
LSTATUS EcrireChaineRegistre(HKEY AKey, const String& ANom, const String& AValeur);
LSTATUS LireEntierRegistre(HKEY AKey, const String& ANom, uint32_t& AValeur);
LSTATUS EcrireEntierRegistre(HKEY AKey, const String& ANom, uint32_t AValeur);

// The database file of a predefined root (empty for another handle). The place follows the
// machine root and XDG_CONFIG_HOME at the time of the call: a hive whose place has changed
// is opened again there.
String FichierRegistre(HKEY ARacine);
// Closes this process's connections to the hives (they are opened again when needed).
void FermerRegistre();

// The user's folders the registry records on the platform. XDG_CONFIG_HOME, else
// $HOME/.config.
String DossierConfigurationUtilisateur();
// xdg-user-dir's DOCUMENTS: XDG_DOCUMENTS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, else of
// the environment, else $HOME/Documents. No final delimiter.
String DossierDocumentsUtilisateur();

} // namespace plateforme

extern const TChaineRessource
    RS_EcritureRegistreImpossible_S; // "Impossible d'écrire la valeur ..."

// The run time's registry error: a value the registry refused, with the refusal's code.
class ERegistryException : public Exception {
    KT_EXCEPTION(ERegistryException, Exception)
public:
    uint32_t ErrorCode = 0;
};
