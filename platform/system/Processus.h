#pragma once
// Starting programs the way the shell does, with an argument vector and never through a
// shell: detached (their end reaped in the background), or held by a process handle that can
// be waited for with a deadline, asked for its exit code and terminated. Also the opening of
// documents and the showing of files through the desktop.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Synchro.h"
#include "platform/system/PortCompletion.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plateforme {

// Starts the program (an absolute path, or a name found in PATH) with its words, from the
// folder when given, its standard input on /dev/null, and with ACache its outputs too.
// False when it could not be started.
bool LancerProgrammeDetache(const std::string& AProgramme, const std::vector<std::string>& AMots,
                            const std::string& ADossier, bool ACache);

// --- process handles -------------------------------------------------------------------
// A process handle is a pidfd (a descriptor: CloseHandle closes it). A thread of ours reaps
// every child started here, so closing the handle before the end leaves no zombie.

constexpr uint32_t STILL_ACTIVE = 259;

// Starts the program as LancerProgrammeDetache does and gives its handle, or
// INVALID_HANDLE_VALUE with the last error set: ERROR_FILE_NOT_FOUND (2) for a program that
// does not exist, ERROR_ACCESS_DENIED for one that may not be run, ERROR_DIRECTORY for a
// folder that cannot be entered.
HANDLE LancerProcessus(const String& AProgramme, const std::vector<String>& AMots,
                       const String& ADossier, bool ACache);

// The process's number; 0 with ERROR_INVALID_HANDLE for a handle that is not one of these.
uint32_t GetProcessId(HANDLE AProcessus);

// Waits for the end of the process at most AMillisecondes (INFINITE: no limit), on the
// descriptor itself (poll), never by sleeping: WAIT_OBJECT_0 once it has ended, WAIT_TIMEOUT,
// or WAIT_FAILED with the last error set (a handle that is not one of these processes).
uint32_t AttendreProcessus(HANDLE AProcessus, uint32_t AMillisecondes);

// STILL_ACTIVE while the process runs, then its exit status; a process ended by a signal
// gives 128 plus the signal's number, as shells say, unless TerminerProcessus gave its code.
bool CodeSortieProcessus(HANDLE AProcessus, uint32_t& ACode);

// Kills the process (SIGKILL); its exit code is then ACode. True when it had already ended.
bool TerminerProcessus(HANDLE AProcessus, uint32_t ACode);

// Splits a command line into words by the Windows rules (those of CommandLineToArgvW for the
// words after the program's name): blanks (space, tab) separate words outside double quotes;
// a double quote opens or closes a quoted part and is dropped; inside a quoted part, two
// double quotes give one and keep the part open; 2n backslashes before a double quote give n
// backslashes and the quote keeps its meaning, 2n+1 give n backslashes and a literal quote;
// backslashes before anything else are literal. An empty quoted part ("") is an empty word.
std::vector<String> DecouperLigneDeCommande(const String& ALigne);

// --- the desktop ---------------------------------------------------------------------------
// The desktop's opener is xdg-open. When the environment variable KT_LANCEUR_BUREAU is set and
// not empty (tests, or a desktop without xdg-utils), it names the program started instead of
// xdg-open, with the same words, and the D-Bus interface of the file manager is not used.

// The program that stands for xdg-open.
std::string ProgrammeOuvreurBureau();

// Opens a document, folder or URL with the desktop's opener, not waited for.
bool OuvrirAvecBureau(const String& ACible);

// Whether a text from elsewhere (a cell, a server's HTML) is a web or mail address the
// desktop may open, read as a URL: "http://" or "https://" (the scheme in any case) with a
// host of letters, digits, "-", "." or "_" (or a bracketed IPv6 address) and an optional
// numeric port, then nothing or a path, query or fragment; or "mailto:" and a non-empty
// address. No user part before the host (it hides the real host), no blank, control
// character or backslash anywhere (the system's parsers read "\\" as "/"). Local paths,
// "file:", addresses without a scheme and every other scheme are refused.
bool AdresseOuvrableParBureau(const String& AAdresse);

// Opens an address that AdresseOuvrableParBureau accepts with the desktop's opener, given as its
// one argument (never through a shell, never with "http://" put in front of a refused
// text). False when refused or when the opener could not be started.
bool OuvrirAdresseWeb(const String& AAdresse);
// OuvrirAdresseWeb for a web page only (an http or https address, "mailto:" refused too): a
// link whose text comes from a server.
bool OuvrirPageWeb(const String& AAdresse);

// What starts the desktop's opener (ProgrammeOuvreurBureau and its words) for
// OuvrirAvecBureau, OuvrirAdresseWeb and AfficherDansGestionnaireFichiers: by default
// LancerProgrammeDetache with the outputs hidden. A test sets a recording one so that no
// browser starts; setting one gives the former, an empty one restores the default.
using TLanceurBureau =
    std::function<bool(const std::string& AProgramme, const std::vector<std::string>& AMots)>;
TLanceurBureau DefinirLanceurBureau(TLanceurBureau ALanceur);

// Shows the file (or folder) selected in the file manager: ShowItems of
// org.freedesktop.FileManager1 on the session bus when it answers, else the opener on the
// folder that holds it. A path ending with "/" is a folder given to the opener itself.
bool AfficherDansGestionnaireFichiers(const String& AChemin);

} // namespace plateforme
