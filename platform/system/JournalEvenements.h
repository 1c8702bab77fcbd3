#pragma once
// The machine's event journal: entries of a named source go to syslog (the source name as
// ident). When the environment variable KT_JOURNAL_EVENEMENTS_FICHIER is set and not empty
// (tests), they go instead to one file under the machine root, read back by
// LireJournalEvenementsFichier. Also the membership test of the administrators' group.
#include "platform/rtl/Chaines.h"
#include <cstdint>
#include <vector>

namespace plateforme {

// The event types, numbered as the Windows journal numbers them.
constexpr uint16_t EVENTLOG_ERROR_TYPE = 0x0001;
constexpr uint16_t EVENTLOG_WARNING_TYPE = 0x0002;
constexpr uint16_t EVENTLOG_INFORMATION_TYPE = 0x0004;
constexpr uint16_t EVENTLOG_AUDIT_SUCCESS = 0x0008;
constexpr uint16_t EVENTLOG_AUDIT_FAILURE = 0x0010;

struct TSourceEvenements;

// A registered source, owned by the caller until DesenregistrerSourceEvenements; nullptr
// with the last error set when the name is empty.
TSourceEvenements* EnregistrerSourceEvenements(const String& ANomSource);
void DesenregistrerSourceEvenements(TSourceEvenements* ASource);

// Reports one entry; false with the last error set when it could not be written.
bool SignalerEvenement(TSourceEvenements* ASource, uint16_t AType, uint16_t ACategorie,
                       uint32_t AIdMessage, const String& AMessage);

// The file that receives the entries under tests ($KT_RACINE_MACHINE/journal/evenements.log),
// or "" when entries go to syslog.
String FichierJournalEvenements();

// What the event viewer opens: the test file when entries go there, else the system's log
// file (/var/log/syslog).
String DocumentObservateurEvenements();

struct TEntreeJournalEvenements {
    String Source;
    uint16_t Type = 0;
    uint16_t Categorie = 0;
    uint32_t IdMessage = 0;
    String Message;
};

// The entries of the test file, oldest first (none when it does not exist).
std::vector<TEntreeJournalEvenements> LireJournalEvenementsFichier();

// Whether the effective user is root, or holds the group named ANomGroupe among its effective
// and supplementary groups. An unknown group gives false. False with the last error set when
// the groups cannot be read (AMembre is then false).
bool EffectifEstMembreGroupe(const String& ANomGroupe, bool& AMembre);

} // namespace plateforme
