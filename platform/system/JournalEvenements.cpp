/*
 * Sends event entries to syslog or to a tab-separated file, the environment being consulted at
 * each call. A source is a heap object holding the name in UTF-8; it must outlive the reports made
 * with it and is freed by DesenregistrerSourceEvenements. For the file, the texts are escaped,
 * joined into one line and appended under a file lock; the reader splits the line on tabs first
 * and only then undoes the escapes. The group membership test at the end shares no state with the
 * journal.
 */
#include "platform/system/JournalEvenements.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/RacineMachine.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <syslog.h>
#include <unistd.h>

// Callers see this type only as a declared name and hold it by pointer. Ident is both the syslog
// ident and the first field of a line in the file.
struct plateforme::TSourceEvenements {
    std::string Ident;
};

namespace plateforme {

namespace {

// syslog's ident is process-wide: each report opens and closes it under this lock, so no
// source keeps a pointer into a freed name.
std::mutex verrouSyslog;

// Only whether the variable has text matters: "0" also selects the file, and the value is not used
// as a path.
bool JournalEnFichier() {
    const char* valeur = std::getenv("KT_JOURNAL_EVENEMENTS_FICHIER");
    return valeur != nullptr && *valeur != '\0';
}

// One entry is one line: tabs separate the fields, so tabs, line breaks and backslashes in
// the texts are escaped.
std::string Echapper(const std::string& texte) {
    // The backslash has to be escaped too, otherwise a text holding a backslash followed by "t"
    // would come back as a tab.
    std::string resultat;
    for (char c : texte) {
        switch (c) {
        case '\\':
            resultat += "\\\\";
            break;
        case '\t':
            resultat += "\\t";
            break;
        case '\n':
            resultat += "\\n";
            break;
        case '\r':
            resultat += "\\r";
            break;
        default:
            resultat += c;
        }
    }
    return resultat;
}

// The inverse of Echapper, in one pass from left to right, so an escaped backslash followed by "t"
// gives a backslash and a "t", not a tab. A backslash at the very end is kept, and one before any
// other character yields that character.
std::string Desechapper(const std::string& texte) {
    std::string resultat;
    for (size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != '\\' || i + 1 == texte.size()) {
            resultat += texte[i];
            continue;
        }
        char suivant = texte[++i];
        resultat += suivant == 't' ? '\t' : suivant == 'n' ? '\n' : suivant == 'r' ? '\r' : suivant;
    }
    return resultat;
}

// The audit types carry their own facility, LOG_AUTHPRIV, which takes precedence over the LOG_USER
// given to openlog. The other priorities name no facility and so fall under LOG_USER. Information
// and unknown types share LOG_INFO.
int PrioriteSyslog(uint16_t AType) {
    switch (AType) {
    case EVENTLOG_ERROR_TYPE:
        return LOG_ERR;
    case EVENTLOG_WARNING_TYPE:
        return LOG_WARNING;
    case EVENTLOG_AUDIT_SUCCESS:
        return LOG_AUTHPRIV | LOG_NOTICE;
    case EVENTLOG_AUDIT_FAILURE:
        return LOG_AUTHPRIV | LOG_WARNING;
    default:
        return LOG_INFO;
    }
}

bool EcrireDansFichier(const TSourceEvenements& ASource, uint16_t AType, uint16_t ACategorie,
                       uint32_t AIdMessage, const String& AMessage) {
    const std::string dossier = EnUtf8(RacineMachine()) + "/journal";
    // Every program of the suite writes there.
    if (!CreerDossiers(DeUtf8(dossier), kDroitsDossierPartageSuite, kDroitsDossierPartageSuite))
        return false;
    const std::string chemin = dossier + "/evenements.log";
    // O_APPEND places each write at the current end of the file, wherever other processes have
    // moved it since the open.
    int fd = open(chemin.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        MemoriserErrno();
        return false;
    }
    // Whole lines between processes: one write under an exclusive lock.
    std::string ligne = Echapper(ASource.Ident) + '\t' + std::to_string(AType) + '\t' +
                        std::to_string(ACategorie) + '\t' + std::to_string(AIdMessage) + '\t' +
                        Echapper(EnUtf8(AMessage)) + '\n';
    bool ok = flock(fd, LOCK_EX) == 0 &&
              write(fd, ligne.data(), ligne.size()) == static_cast<ssize_t>(ligne.size());
    // The error is recorded before close, which may change errno. Closing the descriptor also
    // releases the lock.
    if (!ok) MemoriserErrno();
    close(fd);
    return ok;
}

} // namespace

TSourceEvenements* EnregistrerSourceEvenements(const String& ANomSource) {
    if (ANomSource.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return new TSourceEvenements{EnUtf8(ANomSource)};
}

void DesenregistrerSourceEvenements(TSourceEvenements* ASource) {
    // A null source is accepted: deleting a null pointer does nothing.
    delete ASource;
}

bool SignalerEvenement(TSourceEvenements* ASource, uint16_t AType, uint16_t ACategorie,
                       uint32_t AIdMessage, const String& AMessage) {
    if (ASource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    // The file branch does not take verrouSyslog; its writers are kept apart by the lock on the
    // file itself.
    if (JournalEnFichier())
        return EcrireDansFichier(*ASource, AType, ACategorie, AIdMessage, AMessage);
    std::lock_guard<std::mutex> garde(verrouSyslog);
    // openlog may keep the pointer to the ident without copying it, so the source must stay alive
    // until closelog.
    openlog(ASource->Ident.c_str(), LOG_PID, LOG_USER);
    // The message is passed as an argument, never as the format, so a "%" in it is printed as is.
    // Category 2 and id 1001 give "[2/1001] " before the text. syslog returns no status, so the
    // result is true once the call is made.
    syslog(PrioriteSyslog(AType), "[%u/%u] %s", static_cast<unsigned>(ACategorie),
           static_cast<unsigned>(AIdMessage), EnUtf8(AMessage).c_str());
    closelog();
    return true;
}

String FichierJournalEvenements() {
    if (!JournalEnFichier()) return String();
    // Must name the same file as the one EcrireDansFichier builds, or the reader and the viewer
    // would look elsewhere.
    return RacineMachine() + u"/journal/evenements.log";
}

String DocumentObservateurEvenements() {
    const String fichier = FichierJournalEvenements();
    return fichier.empty() ? String(u"/var/log/syslog") : fichier;
}

std::vector<TEntreeJournalEvenements> LireJournalEvenementsFichier() {
    std::vector<TEntreeJournalEvenements> entrees;
    const String fichier = FichierJournalEvenements();
    if (fichier.empty()) return entrees;
    std::ifstream flux(EnUtf8(fichier), std::ios::binary);
    std::string ligne;
    while (std::getline(flux, ligne)) {
        std::vector<std::string> champs;
        size_t debut = 0;
        // Cuts at each tab and keeps empty fields; the push after the loop adds what follows the
        // last tab. Four tabs therefore make the five fields expected, and tabs inside a text do
        // not count because they were escaped when written.
        for (size_t fin; (fin = ligne.find('\t', debut)) != std::string::npos; debut = fin + 1)
            champs.push_back(ligne.substr(debut, fin - debut));
        champs.push_back(ligne.substr(debut));
        if (champs.size() != 5) continue;
        // A line cut by a crash or edited by hand is skipped, the others still read.
        // A number field is read up to its first other character, as it was written.
        const auto nombre = [](const std::string& AChamp) {
            std::string_view reste(AChamp);
            uint64_t valeur = 0;
            if (!ConsommerNaturel(reste, {.BlancsEnTete = true, .Signe = true}, valeur))
                throw std::invalid_argument(AChamp);
            return valeur;
        };
        // The entry is added only after all its fields are converted, so a number that cannot be
        // read drops the whole line and leaves no half-filled entry.
        try {
            TEntreeJournalEvenements entree;
            entree.Source = DeUtf8(Desechapper(champs[0]));
            entree.Type = static_cast<uint16_t>(nombre(champs[1]));
            entree.Categorie = static_cast<uint16_t>(nombre(champs[2]));
            entree.IdMessage = static_cast<uint32_t>(nombre(champs[3]));
            entree.Message = DeUtf8(Desechapper(champs[4]));
            entrees.push_back(std::move(entree));
        } catch (const std::exception&) {
        }
    }
    return entrees;
}

bool EffectifEstMembreGroupe(const String& ANomGroupe, bool& AMembre) {
    AMembre = false;
    // Root counts as a member before any lookup, even of a group that does not exist.
    if (geteuid() == 0) {
        AMembre = true;
        return true;
    }
    const std::string nom = EnUtf8(ANomGroupe);
    std::vector<char> tampon(16384);
    group groupe{};
    group* trouve = nullptr;
    // getgrnam_r returns the error code itself, so that value is translated rather than errno. A
    // missing group is normally 0 with a null result; ENOENT is treated the same way.
    int erreur = getgrnam_r(nom.c_str(), &groupe, tampon.data(), tampon.size(), &trouve);
    if (erreur != 0 && erreur != ENOENT) {
        SetLastError(ErreurWindowsDepuisErrno(erreur));
        return false;
    }
    // An unknown group is an answer, not a failure: the call succeeds with AMembre false.
    if (trouve == nullptr) return true;
    // The effective group is compared separately because getgroups is not bound to include it.
    if (getegid() == groupe.gr_gid) {
        AMembre = true;
        return true;
    }
    int nombre = getgroups(0, nullptr);
    if (nombre < 0) {
        MemoriserErrno();
        return false;
    }
    // The extra slot keeps the size above 0: with no supplementary group, a size of 0 would make
    // the second call another request for the count.
    std::vector<gid_t> groupes(static_cast<size_t>(nombre) + 1);
    nombre = getgroups(static_cast<int>(groupes.size()), groupes.data());
    if (nombre < 0) {
        MemoriserErrno();
        return false;
    }
    for (int i = 0; i < nombre; ++i)
        if (groupes[static_cast<size_t>(i)] == groupe.gr_gid) AMembre = true;
    return true;
}

} // namespace plateforme
