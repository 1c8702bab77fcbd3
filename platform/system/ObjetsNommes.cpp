/*
 * Works out the folder where named objects of a kind live, makes or checks it, and decides which
 * accounts may stand at the other end. PreparerDossierObjetsNommes takes the path from
 * DossierObjetsNommes, then follows a machine branch (shared rights, then an access check that
 * explains a refusal) or a user branch (private rights, home checked first). Failures travel
 * through the thread's last error and its detailed text, so the journal helpers put both back
 * after writing. The state shared between threads is the replaced home and the set of texts
 * already noted, each under its own mutex.
 */
#include "platform/system/ObjetsNommes.h"

#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/RacineMachine.h"
#include "platform/system/Sddl.h"
#include "platform/system/SecretsMachine.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace plateforme {

namespace {

constexpr const Char* kSourceJournal = u"vellary";
constexpr uint32_t kDroitsPartage = 02770;
// The folders made on the way (the machine root): every account of the suite passes.
constexpr uint32_t kDroitsParents = 0755;
constexpr uint32_t kDroitsPrive = 0700;

bool AdmisSurLaMachine(uint32_t AUid) {
    return CompteDuGroupeSuite(AUid);
}

// A relative XDG_RUNTIME_DIR counts as unset, which sends the per-user objects below the home.
String DossierExecution() {
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (run != nullptr && *run == '/') return DeUtf8(run) + u"/vellary";
    return String();
}

String Racine() {
    const String racine = RacineMachine();
    return !racine.empty() && racine[0] == u'/' ? racine : String();
}

// Below the home: only its account (or root) can make a folder there.
constexpr const Char* kSousDossierPersonnel = u"/.cache/vellary";

std::mutex gGardePersonnel;
String* gPersonnelRemplace = nullptr; // never destroyed: read up to the exit

// The entry's strings point into tampon, so the path is converted before the buffer goes.
// getpwuid_r also returns 0 for an unknown account, with trouve left null: both are tested.
String DossierPersonnelDuCompte() {
    passwd entree{};
    passwd* trouve = nullptr;
    std::vector<char> tampon(16384);
    if (getpwuid_r(geteuid(), &entree, tampon.data(), tampon.size(), &trouve) != 0 || !trouve ||
        trouve->pw_dir == nullptr || trouve->pw_dir[0] != '/')
        return String();
    return DeUtf8(trouve->pw_dir);
}

String DossierUtilisateur() {
    const String personnel = DossierPersonnel();
    return personnel.empty() ? String() : personnel + kSousDossierPersonnel;
}

// A group without a name in the database is shown by its number, such as "1005".
String NomDuGroupe(gid_t AGid) {
    group g{};
    group* trouve = nullptr;
    std::vector<char> tampon(16384);
    if (getgrgid_r(AGid, &g, tampon.data(), tampon.size(), &trouve) == 0 && trouve != nullptr)
        return DeUtf8(trouve->gr_name);
    return IntToStr(static_cast<int64_t>(AGid));
}

// Writes four octal digits, the special bits first: 02770 shifted by 9, 6, 3 and 0 gives "2770".
String Octal(uint32_t ADroits) {
    std::string texte;
    for (int decalage = 9; decalage >= 0; decalage -= 3)
        texte += static_cast<char>('0' + ((ADroits >> decalage) & 7));
    return DeUtf8(texte);
}

// Gives a shared folder that this account made the suite's group and the rights asked; a
// folder another member made is left as it is.
void PartagerAvecLaSuite(const String& ADossier, uint32_t ADroits) {
    // The checks and changes below go through this descriptor, so they all act on the same folder
    // even if the path is replaced meanwhile. O_NOFOLLOW refuses a symbolic link as the last
    // element.
    const int fd = open(EnUtf8(ADossier).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat infos {};
    if (fstat(fd, &infos) != 0) {
        close(fd);
        return;
    }
    if (infos.st_uid == geteuid()) {
        const gid_t groupe = GroupeSuite();
        if (infos.st_gid != groupe && fchown(fd, static_cast<uid_t>(-1), groupe) != 0)
            NoterUneFois(EVENTLOG_WARNING_TYPE, u"Le dossier « " + ADossier +
                                                    u" » n'a pas pu être donné au groupe « " +
                                                    NomGroupeSuite() + u" » de la suite : " +
                                                    SysErrorMessage(MemoriserErrno()));
        // A change of group may take the setgid bit away: the rights come after it.
        if (fstat(fd, &infos) == 0 && (infos.st_mode & 07777) != ADroits) {
            // The mask 07777 drops the file type and keeps the special bits: a folder at 0755
            // differs from 02770 and is changed. Unlike the mode given to mkdir, fchmod is not cut
            // by the umask.
            [[maybe_unused]] const int r = fchmod(fd, static_cast<mode_t>(ADroits));
        }
    }
    if (!GroupeSuiteExiste())
        NoterUneFois(EVENTLOG_WARNING_TYPE,
                     u"Le groupe « " + NomGroupeSuite() + u" » de la suite n'existe pas : le " +
                         u"dossier « " + ADossier + u" » garde le groupe « " +
                         NomDuGroupe(infos.st_gid) + u" » de son créateur (droits " +
                         Octal(ADroits) + u") ; seuls les comptes de ce groupe atteignent les " +
                         u"objets qu'il contient.");
    close(fd);
}

// The first folder of the path that this process may not enter (nor, the last one with
// ACreer, write into); "" when there is none.
std::string PremierDossierFerme(const std::string& AChemin, bool ACreer) {
    // The search starts at 1 to skip the leading slash: "/a/b/c" is tried as "/a", "/a/b", then
    // whole. Going from the top matters, since a closed parent makes everything below it fail with
    // EACCES too.
    for (size_t fin = AChemin.find('/', 1);; fin = AChemin.find('/', fin + 1)) {
        const bool dernier = fin == std::string::npos;
        const std::string dossier = dernier ? AChemin : AChemin.substr(0, fin);
        const int droits = X_OK | (dernier && ACreer ? W_OK : 0);
        // AT_EACCESS judges by the effective ids, those that open uses, not the real ones. Only
        // EACCES counts as closed; a missing folder is not reported here.
        if (faccessat(AT_FDCWD, dossier.c_str(), droits, AT_EACCESS) != 0 && errno == EACCES)
            return dossier;
        if (dernier) return std::string();
    }
}

// The machine-wide folders are kept for the suite's group: a process outside it is told
// which folder and which group, not the bare system text. False when refused so.
bool RefuserSiFerme(const String& ADossier, bool ACreer) {
    const std::string ferme = PremierDossierFerme(EnUtf8(ADossier), ACreer);
    if (ferme.empty()) return true;
    struct stat infos {};
    // The text names the group that the closed folder really has; the suite's group stands in when
    // the folder cannot be examined.
    const gid_t groupe = lstat(ferme.c_str(), &infos) == 0 ? infos.st_gid : GroupeSuite();
    String raison = u"est réservé aux comptes du groupe « " + NomDuGroupe(groupe) + u" »";
    // The database may list the account while the process lacks the group, because a process gets
    // its supplementary groups when its session starts. The two cases call for different advice.
    raison += groupe == GroupeSuite() && CompteDuGroupeSuite(geteuid())
                  ? u" : ce compte en est membre, mais ce processus a été lancé sans ce groupe "
                    u"(une nouvelle session le lui donne)."
                  : u" : ce compte n'en fait pas partie.";
    return RefuserDossier(DeUtf8(ferme), raison);
}

bool ErreurDetaillee() {
    // The two texts differ only when a detailed one was set for the current error.
    return MessageDerniereErreur() != SysErrorMessage(GetLastError());
}

bool PreparerMachine(const String& ADossier, bool ACreer) {
    const bool ok =
        ACreer ? CreerDossiersVerifies(ADossier, kDroitsPartage, kDroitsParents, AdmisSurLaMachine)
               : VerifierDossiers(ADossier, AdmisSurLaMachine);
    // Done before the access check below, so that this process is judged against the folder's
    // final group and rights.
    if (ok && ACreer) PartagerAvecLaSuite(ADossier, kDroitsPartage);
    // A bare "access denied" on the way is a closed folder; a refusal already told is kept.
    if (!ok && (GetLastError() != ERROR_ACCESS_DENIED || ErreurDetaillee())) return false;
    // Runs after a success as well, because a folder can pass the ownership checks and still be
    // closed to this process. "&& ok" keeps the first failure when no closed folder explains it.
    return RefuserSiFerme(ADossier, ACreer) && ok;
}

// Without a runtime folder, the home must be there already: it is never made here.
bool VerifierDossierPersonnel() {
    const String personnel = DossierPersonnel();
    if (VerifierDossiers(personnel)) return true;
    if (GetLastError() == ERROR_PATH_NOT_FOUND)
        DefinirErreurDetaillee(ERROR_PATH_NOT_FOUND,
                               u"Le dossier personnel « " + personnel +
                                   u" » de ce compte n'existe pas : sans dossier d'exécution " +
                                   u"(XDG_RUNTIME_DIR), ses objets nommés n'ont pas de place.");
    return false;
}

bool PreparerUtilisateur(const String& ADossier, bool ACreer) {
    // This check comes before any creation: CreerDossiersVerifies makes the missing parents, and
    // would otherwise make the home itself.
    if (DossierExecution().empty() && !VerifierDossierPersonnel()) return false;
    return ACreer ? CreerDossiersVerifies(ADossier, kDroitsPrive, kDroitsPrive)
                  : VerifierDossiers(ADossier);
}

} // namespace

String DossierPersonnel() {
    {
        // The inner block lets the lock go before the accounts database is read. The replacement
        // is copied while the lock is held, since RemplacerDossierPersonnel may delete or
        // overwrite it.
        std::lock_guard<std::mutex> verrou(gGardePersonnel);
        if (gPersonnelRemplace != nullptr) return *gPersonnelRemplace;
    }
    return DossierPersonnelDuCompte();
}

void RemplacerDossierPersonnel(const String& ADossier) {
    std::lock_guard<std::mutex> verrou(gGardePersonnel);
    if (ADossier.empty()) {
        delete gPersonnelRemplace;
        gPersonnelRemplace = nullptr;
    } else if (gPersonnelRemplace == nullptr) {
        gPersonnelRemplace = new String(ADossier);
    } else {
        *gPersonnelRemplace = ADossier;
    }
}

// For "pipes", a machine root of /srv/m gives /srv/m/pipes. A user gets
// /run/user/1000/vellary/pipes when that runtime folder is set, else /home/u/.cache/vellary/pipes
// for the home /home/u.
String DossierObjetsNommes(TPorteeObjet APortee, const String& ASorte) {
    if (APortee == TPorteeObjet::Machine) {
        const String racine = Racine();
        return racine.empty() ? String() : racine + u"/" + ASorte;
    }
    if (const String execution = DossierExecution(); !execution.empty())
        return execution + u"/" + ASorte;
    const String utilisateur = DossierUtilisateur();
    return utilisateur.empty() ? String() : utilisateur + u"/" + ASorte;
}

bool PreparerDossierObjetsNommes(TPorteeObjet APortee, const String& ASorte, bool ACreer) {
    const String dossier = DossierObjetsNommes(APortee, ASorte);
    if (dossier.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    const bool ok = APortee == TPorteeObjet::Machine ? PreparerMachine(dossier, ACreer)
                                                     : PreparerUtilisateur(dossier, ACreer);
    // Only a refusal with its own text reaches the journal; a plain system error is left to the
    // caller. The last error is still there for the caller afterwards, as NoterEvenement restores
    // it.
    if (!ok && ErreurDetaillee()) NoterUneFois(EVENTLOG_WARNING_TYPE, MessageDerniereErreur());
    return ok;
}

bool CompteDuGroupeSuite(uint32_t AUid) {
    passwd entree{};
    passwd* trouve = nullptr;
    std::vector<char> tampon(16384);
    if (getpwuid_r(AUid, &entree, tampon.data(), tampon.size(), &trouve) != 0 || !trouve)
        return false;
    const gid_t groupe = GroupeSuite();
    // The primary group settles it without listing the others.
    if (trouve->pw_gid == groupe) return true;
    int nombre = 64;
    std::vector<gid_t> groupes(static_cast<size_t>(nombre));
    // When the array is too small, getgrouplist returns -1 and puts the size needed in nombre: an
    // account in 80 groups fails at 64, then fits at the second call.
    if (getgrouplist(trouve->pw_name, trouve->pw_gid, groupes.data(), &nombre) < 0) {
        groupes.resize(static_cast<size_t>(nombre));
        if (getgrouplist(trouve->pw_name, trouve->pw_gid, groupes.data(), &nombre) < 0)
            return false;
    }
    // Cuts the slots that were not filled. They hold 0, and would otherwise read as membership of
    // group 0.
    groupes.resize(static_cast<size_t>(nombre));
    return std::find(groupes.begin(), groupes.end(), groupe) != groupes.end();
}

bool PairAdmis(TPorteeObjet APortee, uint32_t AUid, const std::vector<uint32_t>& AGroupes) {
    if (AUid == geteuid() || AUid == 0) return true;
    if (APortee != TPorteeObjet::Machine) return false;
    // Groups given by the peer's credentials win over the database: an account added to the
    // suite's group after the peer started is not admitted on that ground.
    if (AGroupes.empty()) return CompteDuGroupeSuite(AUid);
    return std::find(AGroupes.begin(), AGroupes.end(), GroupeSuite()) != AGroupes.end();
}

String NomCompteServiceServeurs() {
    std::string texte;
    String raison;
    if (LireReglageMachineDeConfiance(u"CompteServiceServeurs", texte, TLecteursSecret::GroupeSuite,
                                      raison))
        return DeUtf8(texte);
    // An empty reason means there is nothing to explain, and the default name is taken silently.
    if (!raison.empty())
        NoterUneFois(EVENTLOG_WARNING_TYPE,
                     raison + u" Le compte de service « vellary » est pris.");
    return u"vellary";
}

bool ServeurLocalAdmis(uint32_t AUid) {
    // Settled before the setting is read, so neither root nor this account depends on it.
    if (AUid == 0 || AUid == geteuid()) return true;
    const std::string nom = EnUtf8(NomCompteServiceServeurs());
    passwd entree{};
    passwd* trouve = nullptr;
    std::vector<char> tampon(16384);
    // The name is resolved at each call and the accounts are compared by number. A name that no
    // account has admits nobody.
    return getpwnam_r(nom.c_str(), &entree, tampon.data(), tampon.size(), &trouve) == 0 &&
           trouve != nullptr && trouve->pw_uid == AUid;
}

void NoterUneFois(uint16_t AType, const String& ATexte) {
    static std::mutex garde;
    static auto* notes = new std::set<String>; // never destroyed: noted up to the exit
    {
        std::lock_guard<std::mutex> verrou(garde);
        // The whole text is the key, so the same refusal about two folders is noted twice.
        // Inserting under the lock lets one thread through when several bring the same text; the
        // journal is written after the lock is released.
        if (!notes->insert(ATexte).second) return;
    }
    NoterEvenement(AType, ATexte);
}

void NoterEvenement(uint16_t AType, const String& ATexte) {
    // The caller's last error, detailed or not, survives the note.
    const uint32_t code = GetLastError();
    // Read before the journal calls, which may set an error of their own.
    const String message = MessageDerniereErreur();
    TSourceEvenements* source = EnregistrerSourceEvenements(kSourceJournal);
    SignalerEvenement(source, AType, 0, 0, ATexte);
    DesenregistrerSourceEvenements(source);
    // A text that differs from the system's for this code was a detailed one and must be set again
    // with it; SetLastError alone would lose it.
    if (message != SysErrorMessage(code))
        DefinirErreurDetaillee(code, message);
    else
        SetLastError(code);
}

} // namespace plateforme
