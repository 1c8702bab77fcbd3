#pragma once
// Secret settings of the machine: keys that the program would otherwise carry built in,
// each in a file of its own below the machine root, readable by its owner only.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace plateforme {

// Who may read a secret setting besides its owner.
enum class TLecteursSecret : uint8_t {
    Proprietaire, // nobody
    GroupeSuite,  // the suite's group (Sddl.h), when it exists and the file is in it: the
                  // accounts of the suite share one setting; nobody may write it but its owner
};

// The first line (without its line end) of <machine root>/parametres/<ANom>. False, and
// the value untouched, when the file is missing, empty, not a regular file, or readable or
// writable by anyone but its owner (a secret others can read or change is no setting).
bool LireSecretMachine(const String& ANom, std::string& AValeur);
// The same with the readers the setting admits; on false, ARaison says in French why a file
// that is there was not taken (it names the file), and is empty when there is no file.
bool LireSecretMachine(const String& ANom, std::string& AValeur, TLecteursSecret ALecteurs,
                       String& ARaison);
// The same, the file belonging moreover to root or to this process's account: a setting
// that decides whom or what this process trusts is no other account's choice, even one
// that may write into the settings' folder.
bool LireReglageMachineDeConfiance(const String& ANom, std::string& AValeur,
                                   TLecteursSecret ALecteurs, String& ARaison);
// The file of that setting.
String FichierSecretMachine(const String& ANom);
// A setting that is a whole number: the text with its blanks (space, TAB, CR, LF) around
// left out, decimal or after "0x", at most AMaximum.
bool LireNaturelSecret(std::string_view ATexte, uint64_t AMaximum, uint64_t& AValeur);

} // namespace plateforme
