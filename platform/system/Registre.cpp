/*
 * Keeps a Windows-style registry in two SQLite files, one for the machine and one for the user,
 * and offers it through calls shaped like the Windows ones. A handle is first resolved to a copy
 * of its key record (hive, row id, rights, generation), then a TAcces locks the hive, connects it
 * where its path now points, opens a transaction and checks that the key still exists. The
 * statements then run inside that transaction, and a writer has to call Valider or its changes are
 * rolled back when the TAcces goes. The connections and their generations live in gRuches, shared
 * by all threads behind one mutex per hive. The helpers at the end read and write strings and
 * integers through the same calls, and find the user's configuration and documents folders from
 * the environment.
 */
#include "platform/system/Registre.h"

#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/TableHandles.h"
#include "platform/system/RacineMachine.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

KT_CHAINE_RESSOURCE(RS_EcritureRegistreImpossible_S,
                    u"Impossible d'écrire la valeur \"%s\" dans le registre");

KT_DEFINIR_CLASSE(ERegistryException, Exception)

namespace plateforme {

// What a handle stands for. The id is a row of the table cles, so it has a meaning only together
// with the hive and the generation it was read in.
struct TCleRegistre {
    int Ruche;
    int64_t Id; // 0: the root of the hive
    // The rights asked for at opening. Later calls test these bits, so a key opened for reading
    // refuses a write even when the file could take it.
    REGSAM Acces;
    uint64_t Generation; // of the hive file the key was opened in
    // Set on the two roots, which TAcces exempts from the generation check: they stay valid
    // wherever the hive moves.
    bool Predefinie;
};

namespace {

// These two numbers are indexes into gRuches, and Connecter gets them back from the position of
// the hive in that array.
constexpr int kRucheMachine = 0;
constexpr int kRucheUtilisateur = 1;
// Long enough for a writer of another process to finish, short enough to report a stuck one.
constexpr int kAttenteVerrouMs = 15000;

const TCleRegistre kRacineMachine{kRucheMachine, 0, KEY_ALL_ACCESS, 0, true};
const TCleRegistre kRacineUtilisateur{kRucheUtilisateur, 0, KEY_ALL_ACCESS, 0, true};

// Opened keys are values of the platform's handle table; the predefined roots are the
// platform's constants, outside it.
using ClesOuvertes = THandlesDe<TCleRegistre, GenreHandle::CleRegistre, HKEY>;

// The key a handle names, copied (a key never changes once opened); false when the handle is
// neither a root nor an open key.
bool Resoudre(HKEY AKey, TCleRegistre& ACle) {
    if (AKey == HKEY_LOCAL_MACHINE || AKey == HKEY_CURRENT_USER) {
        ACle = AKey == HKEY_LOCAL_MACHINE ? kRacineMachine : kRacineUtilisateur;
        return true;
    }
    // The shared pointer keeps the record alive during the copy, even if another thread closes the
    // handle meanwhile. After that the call works on its own copy.
    const std::shared_ptr<TCleRegistre> cle = ClesOuvertes::Trouver(AKey);
    if (!cle) return false;
    ACle = *cle;
    return true;
}

// One hive and its single connection. The mutex must be held to touch any other field, as the
// connection can be closed and replaced by whichever call comes next.
struct TRuche {
    std::mutex Verrou;
    sqlite3* Base = nullptr;
    std::string Chemin;
    bool LectureSeule = false;
    // Changes with the place of the hive: key ids of another file mean nothing.
    uint64_t Generation = 1;
    // The path the current generation was counted for. Fermer leaves it alone, so closing and
    // reopening the same file keeps the generation, and the open keys with it.
    std::string CheminGeneration;
};

TRuche gRuches[2];

std::string Variable(const char* ANom) {
    const char* valeur = std::getenv(ANom);
    return valeur ? std::string(valeur) : std::string();
}

// Worked out again on each connection, since it depends on environment variables: a change of HOME
// or XDG_CONFIG_HOME moves the user's hive while the program runs.
std::string CheminRuche(int ARuche) {
    if (ARuche == kRucheMachine) return EnUtf8(RacineMachine()) + "/registre/HKLM.sqlite";
    return EnUtf8(DossierConfigurationUtilisateur()) + "/vellary/registre/HKCU.sqlite";
}

uint32_t CodeSqlite(int ACode) {
    // Extended result codes keep the primary code in their low byte, and the mask brings them back
    // to it: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5, SQLITE_BUSY.
    switch (ACode & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return ERROR_SUCCESS;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ERROR_BUSY;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ERROR_ACCESS_DENIED;
    case SQLITE_FULL:
        return ERROR_DISK_FULL;
    case SQLITE_NOMEM:
        return ERROR_OUTOFMEMORY;
    case SQLITE_CANTOPEN:
        return ERROR_CANTOPEN;
    case SQLITE_IOERR:
        return ERROR_CANTWRITE;
    default:
        // A damaged file, a file that is no hive, a missing table.
        return ERROR_BADDB;
    }
}

// A prepared statement, finalised on every path.
class TRequete {
public:
    // A failed preparation leaves the statement null and its code in FCode. Callers may still bind
    // without checking, because Pas then returns that code instead of running anything.
    TRequete(sqlite3* ABase, const char* ATexte) {
        FCode = sqlite3_prepare_v2(ABase, ATexte, -1, &FRequete, nullptr);
    }
    ~TRequete() { sqlite3_finalize(FRequete); }
    TRequete(const TRequete&) = delete;
    TRequete& operator=(const TRequete&) = delete;

    bool Preparee() const { return FCode == SQLITE_OK; }
    int Code() const { return FCode; }
    // Parameters are numbered from 1, while the columns read by Entier, Texte and Octets are
    // numbered from 0.
    void Lier(int AIndice, int64_t AValeur) { sqlite3_bind_int64(FRequete, AIndice, AValeur); }
    void Lier(int AIndice, const std::string& ATexte) {
        // SQLITE_TRANSIENT makes SQLite take its own copy at once, which is what lets callers pass
        // temporaries such as the result of EnUtf8.
        sqlite3_bind_text(FRequete, AIndice, ATexte.data(), static_cast<int>(ATexte.size()),
                          SQLITE_TRANSIENT);
    }
    // The column donnees is NOT NULL and a null pointer binds as NULL, so without the replacement
    // pointer an empty value given with a null AData would be refused by the table.
    void LierOctets(int AIndice, const uint8_t* AOctets, uint32_t ATaille) {
        // A zero-length blob, not NULL: an empty value is still a value.
        sqlite3_bind_blob(FRequete, AIndice, ATaille ? AOctets : reinterpret_cast<const void*>(""),
                          static_cast<int>(ATaille), SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Pas() {
        if (FCode != SQLITE_OK) return FCode;
        return sqlite3_step(FRequete);
    }
    int64_t Entier(int AColonne) { return sqlite3_column_int64(FRequete, AColonne); }
    String Texte(int AColonne) {
        // The text is asked for before its size: sqlite3_column_text may convert the value, and
        // the byte count has to be that of the converted text.
        const auto* texte = reinterpret_cast<const char*>(sqlite3_column_text(FRequete, AColonne));
        return texte ? DeUtf8(std::string_view(texte, sqlite3_column_bytes(FRequete, AColonne)))
                     : String();
    }
    std::vector<uint8_t> Octets(int AColonne) {
        // SQLite gives a null pointer for a zero-length blob, so an empty value comes back as an
        // empty vector.
        const auto* octets = static_cast<const uint8_t*>(sqlite3_column_blob(FRequete, AColonne));
        const int taille = sqlite3_column_bytes(FRequete, AColonne);
        return octets ? std::vector<uint8_t>(octets, octets + taille) : std::vector<uint8_t>();
    }

private:
    sqlite3_stmt* FRequete = nullptr;
    int FCode;
};

uint32_t Executer(sqlite3* ABase, const char* ATexte) {
    return CodeSqlite(sqlite3_exec(ABase, ATexte, nullptr, nullptr, nullptr));
}

// A transaction rolled back unless committed; writers take the write lock at once so two
// writers never deadlock on a lock upgrade.
class TTransaction {
public:
    // A plain BEGIN takes no lock until the first read, and from then on the statements see one
    // state of the file. BEGIN IMMEDIATE waits for the write lock here, up to the busy timeout, so
    // a busy hive shows in Code before anything is changed.
    TTransaction(sqlite3* ABase, bool AEcriture) : FBase(ABase) {
        FCode = Executer(ABase, AEcriture ? "BEGIN IMMEDIATE" : "BEGIN");
    }
    ~TTransaction() {
        if (FCode == ERROR_SUCCESS && !FValidee) Executer(FBase, "ROLLBACK");
    }
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    uint32_t Code() const { return FCode; }
    // When COMMIT fails the transaction is not marked as validated, so the destructor still rolls
    // it back and the connection can begin another.
    uint32_t Valider() {
        const uint32_t code = Executer(FBase, "COMMIT");
        if (code == ERROR_SUCCESS) FValidee = true;
        return code;
    }

private:
    sqlite3* FBase;
    uint32_t FCode;
    bool FValidee = false;
};

// Keys form a tree through parent, where 0 stands for the root, which has no row. The name is kept
// as written for display, and nom_plie is its folded form used for lookup and uniqueness. Nothing
// ties valeurs to cles, so deleting a key must remove its values explicitly. The table valeurs
// keeps its implicit rowid, which RegEnumValueW sorts by.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS cles("
                                " id INTEGER PRIMARY KEY,"
                                " parent INTEGER NOT NULL,"
                                " nom TEXT NOT NULL,"
                                " nom_plie TEXT NOT NULL,"
                                " UNIQUE(parent, nom_plie));"
                                "CREATE TABLE IF NOT EXISTS valeurs("
                                " cle INTEGER NOT NULL,"
                                " nom TEXT NOT NULL,"
                                " nom_plie TEXT NOT NULL,"
                                " type INTEGER NOT NULL,"
                                " donnees BLOB NOT NULL,"
                                " PRIMARY KEY(cle, nom_plie));";

// Call with the hive's mutex held. The next access reconnects on its own.
void Fermer(TRuche& ARuche) {
    if (ARuche.Base) sqlite3_close_v2(ARuche.Base);
    ARuche.Base = nullptr;
    ARuche.Chemin.clear();
    ARuche.LectureSeule = false;
}

uint32_t Ouvrir(TRuche& ARuche, const std::string& AChemin, int AMode) {
    sqlite3* base = nullptr;
    const int code = sqlite3_open_v2(AChemin.c_str(), &base, AMode, nullptr);
    if (code != SQLITE_OK) {
        // The system error is read before the close because it belongs to the connection. SQLite
        // usually hands back a connection even when opening failed, and it has to be closed all
        // the same; closing a null one does nothing.
        const int numero = base ? sqlite3_system_errno(base) : 0;
        sqlite3_close_v2(base);
        return numero == EACCES || numero == EPERM ? ERROR_ACCESS_DENIED : CodeSqlite(code);
    }
    // Set before the first statement, so that the journal mode and the schema below also wait for
    // another process instead of failing at once.
    sqlite3_busy_timeout(base, kAttenteVerrouMs);
    sqlite3_extended_result_codes(base, 1);
    ARuche.Base = base;
    ARuche.Chemin = AChemin;
    // SQLite may open a write-protected file read-only although read-write was asked, and still
    // report success, so the real mode is asked of the connection.
    ARuche.LectureSeule = sqlite3_db_readonly(base, "main") == 1;
    if (!ARuche.LectureSeule) {
        // WAL lets readers of other processes go on while one writes.
        uint32_t resultat = Executer(base, "PRAGMA journal_mode=WAL");
        if (resultat == ERROR_SUCCESS) resultat = Executer(base, kSchema);
        if (resultat == ERROR_ACCESS_DENIED) {
            // The file opened for writing but refused the change: the connection is kept for
            // reading, and TAcces will turn writers away.
            ARuche.LectureSeule = true;
        } else if (resultat != ERROR_SUCCESS) {
            Fermer(ARuche);
            return resultat;
        }
    }
    return ERROR_SUCCESS;
}

// A connection that could only read the hive made its journal files with the hive's rights
// of then: once the hive may be written again, so must they, or every write fails.
void AlignerDroitsJournal(const std::string& AChemin, const struct stat& AEtat) {
    // Runs before the hive is opened. It does nothing while this process cannot write the hive
    // itself, and skips a journal that is missing or already writable. With a hive at 0660 and a
    // -wal left at 0440, the -wal is given 0660.
    if (::access(AChemin.c_str(), W_OK) != 0) return;
    for (const char* suffixe : {"-wal", "-shm"}) {
        const std::string journal = AChemin + suffixe;
        if (::access(journal.c_str(), F_OK) == 0 && ::access(journal.c_str(), W_OK) != 0)
            ::chmod(journal.c_str(), AEtat.st_mode & 07777);
    }
}

// Connects the hive at its current place. A hive file that does not exist is created only
// for writing; for reading, AAbsente tells that the hive is empty.
uint32_t Connecter(TRuche& ARuche, bool AEcriture, bool& AAbsente) {
    AAbsente = false;
    // ARuche must be an element of gRuches, since its index there says which hive it is.
    const std::string chemin = CheminRuche(static_cast<int>(&ARuche - gRuches));
    if (ARuche.Base && (ARuche.Chemin != chemin || (AEcriture && ARuche.LectureSeule)))
        // Moved, or the rights on the file may have changed since it was opened read-only.
        Fermer(ARuche);
    if (ARuche.Base) return ERROR_SUCCESS;
    // The generation grows when the path differs from the last one seen, even if no file is there
    // yet. It starts at 1 and the first connection makes it 2; going to another folder gives 3 and
    // coming back gives 4, so keys opened under 2 stay refused.
    if (chemin != ARuche.CheminGeneration) {
        ARuche.CheminGeneration = chemin;
        ++ARuche.Generation;
    }

    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) != 0) {
        if (!AEcriture) {
            AAbsente = true;
            return ERROR_SUCCESS;
        }
        // The machine's hive is the suite's; the user's is his alone.
        const uint32_t droits = &ARuche == &gRuches[kRucheMachine] ? kDroitsDossierPartageSuite
                                                                   : kDroitsDossierProprietaire;
        // SQLite creates the file but not the folders above it, so those are made first, with the
        // rights of the hive's kind.
        const size_t barre = chemin.rfind('/');
        if (barre != std::string::npos && barre > 0 &&
            !CreerDossiers(DeUtf8(chemin.substr(0, barre)), droits, droits))
            return GetLastError();
        return Ouvrir(ARuche, chemin, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    }
    AlignerDroitsJournal(chemin, etat);
    // Read-write is tried first even for a reader, so that a later writer finds a usable
    // connection. The read-only attempt follows for a refusal of rights or a file that could not
    // be opened, and other errors are returned as they are.
    const uint32_t code = Ouvrir(ARuche, chemin, SQLITE_OPEN_READWRITE);
    if (code == ERROR_ACCESS_DENIED || code == ERROR_CANTOPEN)
        return Ouvrir(ARuche, chemin, SQLITE_OPEN_READONLY);
    return code;
}

// Lookups compare this folded form with the one stored in the hive, so "Software" and "SOFTWARE"
// are one key. Changing the folding would leave names already stored under the old form out of
// reach.
String Plier(const String& ANom) {
    String plie;
    if (!LCMapStringInvariant(LCMAP_UPPERCASE, ANom, plie)) plie = MajusculesAscii(ANom);
    return plie;
}

// The platform's limits on names, in characters.
constexpr size_t kLongueurMaxNomCle = 255;
constexpr size_t kLongueurMaxNomValeur = 16383;

// The names of a path; an empty name is refused but after the last "\".
uint32_t Decouper(const String& AChemin, std::vector<String>& ANoms) {
    // "A\B" and "A\B\" both give A and B, while "\A" and "A\\B" are refused for their empty name.
    // An empty path gives no names and success, and so designates the starting key itself.
    ANoms.clear();
    size_t debut = 0;
    while (debut < AChemin.size()) {
        const size_t fin = AChemin.find(u'\\', debut);
        const size_t bout = fin == String::npos ? AChemin.size() : fin;
        if (bout == debut) return ERROR_BAD_PATHNAME;
        if (bout - debut > kLongueurMaxNomCle) return ERROR_INVALID_PARAMETER;
        ANoms.push_back(AChemin.substr(debut, bout - debut));
        if (fin == String::npos) break;
        debut = fin + 1;
    }
    return ERROR_SUCCESS;
}

uint32_t CleExiste(sqlite3* ABase, int64_t AId, bool& AExiste) {
    // The root has no row in cles, so looking it up would wrongly report it as deleted.
    if (AId == 0) {
        AExiste = true;
        return ERROR_SUCCESS;
    }
    TRequete requete(ABase, "SELECT 1 FROM cles WHERE id = ?");
    requete.Lier(1, AId);
    const int code = requete.Pas();
    AExiste = code == SQLITE_ROW;
    return code == SQLITE_ROW || code == SQLITE_DONE ? ERROR_SUCCESS : CodeSqlite(code);
}

// Walks the names below ADepart; with ACreer, adds the missing keys. AId is -1 when a name
// is missing and nothing may be created.
uint32_t Parcourir(sqlite3* ABase, int64_t ADepart, const std::vector<String>& ANoms, bool ACreer,
                   int64_t& AId, bool& ACree) {
    // With no names the result is ADepart itself. Each name found or added becomes the parent of
    // the next one.
    AId = ADepart;
    ACree = false;
    for (const String& nom : ANoms) {
        const std::string plie = EnUtf8(Plier(nom));
        TRequete cherche(ABase, "SELECT id FROM cles WHERE parent = ? AND nom_plie = ?");
        cherche.Lier(1, AId);
        cherche.Lier(2, plie);
        const int code = cherche.Pas();
        if (code == SQLITE_ROW) {
            AId = cherche.Entier(0);
            continue;
        }
        if (code != SQLITE_DONE) return CodeSqlite(code);
        // The first missing name ends the walk, as nothing can be stored below it.
        if (!ACreer) {
            AId = -1;
            return ERROR_SUCCESS;
        }
        // Has to run in a write transaction: a failure further down the path is then rolled back
        // together with the keys already added.
        TRequete ajoute(ABase, "INSERT INTO cles(parent, nom, nom_plie) VALUES(?, ?, ?)");
        ajoute.Lier(1, AId);
        ajoute.Lier(2, EnUtf8(nom));
        ajoute.Lier(3, plie);
        const int resultat = ajoute.Pas();
        if (resultat != SQLITE_DONE) return CodeSqlite(resultat);
        // The connection is used under the hive's mutex, so no other thread can have inserted in
        // between and this is the row just added.
        AId = sqlite3_last_insert_rowid(ABase);
        ACree = true;
    }
    return ERROR_SUCCESS;
}

// Asking for either of these rights makes the opening require a hive that can be written.
constexpr REGSAM kAccesEcriture = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

// The hive of a key, connected and locked for one call, with the key checked still there.
class TAcces {
public:
    // The mutex is declared first and the transaction last, so on destruction the rollback runs
    // while the hive is still locked. Statements declared after a TAcces are likewise finalised
    // before its transaction ends.
    TAcces(const TCleRegistre& AKey, bool AEcriture)
        : FVerrou(gRuches[AKey.Ruche].Verrou), FRuche(gRuches[AKey.Ruche]) {
        FCode = Connecter(FRuche, AEcriture, FAbsente);
        if (FCode != ERROR_SUCCESS) return;
        if (!AKey.Predefinie && AKey.Generation != FRuche.Generation) {
            // Opened on a connection since closed (the hive moved or was closed).
            FCode = ERROR_KEY_DELETED;
            return;
        }
        // The code stays a success but there is no connection and no transaction, so a reader must
        // test Absente before using Base. A writer never gets here, as Connecter creates the file
        // for it.
        if (FAbsente) return;
        if (AEcriture && FRuche.LectureSeule) {
            FCode = ERROR_ACCESS_DENIED;
            return;
        }
        FTransaction.emplace(FRuche.Base, AEcriture);
        FCode = FTransaction->Code();
        if (FCode != ERROR_SUCCESS) return;
        bool existe = false;
        FCode = CleExiste(FRuche.Base, AKey.Id, existe);
        if (FCode == ERROR_SUCCESS && !existe) FCode = ERROR_KEY_DELETED;
    }

    uint32_t Code() const { return FCode; }
    // The hive has no file yet: it reads as empty.
    bool Absente() const { return FAbsente; }
    sqlite3* Base() const { return FRuche.Base; }
    TRuche& Ruche() { return FRuche; }
    // Call only when Code is a success and Absente is false; otherwise there is no transaction to
    // commit.
    uint32_t Valider() { return FTransaction->Valider(); }

private:
    std::lock_guard<std::mutex> FVerrou;
    TRuche& FRuche;
    bool FAbsente = false;
    uint32_t FCode = ERROR_SUCCESS;
    std::optional<TTransaction> FTransaction;
};

uint32_t ValiderDonnees(uint32_t AType, const uint8_t* AData, uint32_t ACbData) {
    // A null pointer is accepted with a size of zero, which is an empty value.
    if (ACbData > 0 && !AData) return ERROR_INVALID_PARAMETER;
    switch (AType) {
    case REG_NONE:
    case REG_BINARY:
        return ERROR_SUCCESS;
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
        // Strings are made of 16-bit units, so 6 bytes pass and 7 do not. A missing final null is
        // not refused here; LireChaineRegistre copes with both forms.
        return ACbData % 2 == 0 ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    case REG_DWORD:
        return ACbData == 4 ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    case REG_QWORD:
        return ACbData == 8 ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    default:
        return ERROR_INVALID_PARAMETER;
    }
}

// Looks for the key in a read transaction, then takes the write path only if rights or creation
// call for it. The handle is set to null before any work, so a failure after that leaves none
// behind.
uint32_t OuvrirOuCreer(HKEY AHandle, const String& ASousCle, REGSAM AAcces, bool ACreer,
                       HKEY* AResultat, uint32_t* ADisposition) {
    if (!AResultat) return ERROR_INVALID_PARAMETER;
    *AResultat = nullptr;
    TCleRegistre cle;
    if (!Resoudre(AHandle, cle)) return ERROR_INVALID_HANDLE;
    std::vector<String> noms;
    if (const uint32_t code = Decouper(ASousCle, noms); code != ERROR_SUCCESS) return code;
    const bool ecriture = (AAcces & kAccesEcriture) != 0;

    // Reading first: opening an existing key needs no write lock, and a hive that cannot
    // be written still opens for reading.
    int64_t id = -1;
    bool cree = false;
    uint64_t generation = 0;
    {
        // The scope ends this access before the hive is locked again below: the mutex is not
        // recursive, and a second lock by the same thread would hang.
        TAcces acces(cle, false);
        if (acces.Code() != ERROR_SUCCESS) return acces.Code();
        if (acces.Absente()) {
            // A hive without a file still has its root, so an empty path from the root opens as id
            // 0 and anything below it counts as missing.
            id = noms.empty() && cle.Id == 0 ? 0 : -1;
        } else if (const uint32_t code = Parcourir(acces.Base(), cle.Id, noms, false, id, cree);
                   code != ERROR_SUCCESS) {
            return code;
        }
        generation = acces.Ruche().Generation;
    }
    if (id >= 0 && ecriture) {
        // Write access is granted only on a hive this process can write.
        TRuche& ruche = gRuches[cle.Ruche];
        // No TAcces here, because no row is needed: connecting for writing is itself the test. It
        // also creates the file when a root is opened with write rights on a hive that has none.
        std::lock_guard verrou(ruche.Verrou);
        bool absente = false;
        const uint32_t code = Connecter(ruche, true, absente);
        if (code != ERROR_SUCCESS) return code;
        if (ruche.LectureSeule) return ERROR_ACCESS_DENIED;
        generation = ruche.Generation;
    }
    if (id < 0) {
        if (!ACreer) return ERROR_FILE_NOT_FOUND;
        // The right to create is looked for on the key the path starts from, not in the rights
        // asked for the new one.
        if (!(cle.Acces & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
        TAcces acces(cle, true);
        if (acces.Code() != ERROR_SUCCESS) return acces.Code();
        // The walk starts over, since another process may have added some of the names since the
        // first one. If it added them all, cree stays false and the key is reported as opened, not
        // created.
        if (const uint32_t code = Parcourir(acces.Base(), cle.Id, noms, true, id, cree);
            code != ERROR_SUCCESS)
            return code;
        if (const uint32_t code = acces.Valider(); code != ERROR_SUCCESS) return code;
        generation = acces.Ruche().Generation;
    }
    if (ADisposition) *ADisposition = cree ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *AResultat = ClesOuvertes::Ajouter(
        std::make_shared<TCleRegistre>(TCleRegistre{cle.Ruche, id, AAcces, generation, false}));
    return *AResultat != nullptr ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}

bool LireFichier(const std::string& AChemin, std::string& AContenu) {
    std::ifstream flux(AChemin, std::ios::binary);
    if (!flux) return false;
    AContenu.assign(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
    return true;
}

// A value of user-dirs.dirs: "$HOME/..." or an absolute path, in double quotes.
std::string ValeurDossierUtilisateur(const std::string& AContenu, const std::string& ANom) {
    // Lines that are blank, commented, for another name or badly quoted are passed over. The first
    // one giving an absolute path wins, and an empty result means that none did.
    size_t debut = 0;
    while (debut < AContenu.size()) {
        size_t fin = AContenu.find('\n', debut);
        if (fin == std::string::npos) fin = AContenu.size();
        std::string ligne = AContenu.substr(debut, fin - debut);
        debut = fin + 1;
        const size_t premier = ligne.find_first_not_of(" \t");
        if (premier == std::string::npos || ligne[premier] == '#') continue;
        ligne.erase(0, premier);
        // Searching backwards from position 0 can match at the start of the line alone, so this is
        // a "begins with" test.
        if (ligne.rfind(ANom + "=", 0) != 0) continue;
        std::string valeur = ligne.substr(ANom.size() + 1);
        while (!valeur.empty() &&
               (valeur.back() == ' ' || valeur.back() == '\t' || valeur.back() == '\r'))
            valeur.pop_back();
        if (valeur.size() < 2 || valeur.front() != '"' || valeur.back() != '"') continue;
        valeur = valeur.substr(1, valeur.size() - 2);
        if (valeur.rfind("$HOME", 0) == 0) {
            // The 5 is the length of "$HOME": with HOME at /home/x, "$HOME/Papiers" becomes
            // /home/x/Papiers.
            valeur = Variable("HOME") + valeur.substr(5);
        }
        if (!valeur.empty() && valeur[0] == '/') return valeur;
    }
    return std::string();
}

} // namespace

// The platform's values, initialised statically (other units' initialisers may name them).
const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(uintptr_t{0x80000001});
const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t{0x80000002});

LSTATUS RegOpenKeyExW(HKEY AKey, const String& ASousCle, uint32_t AOptions, REGSAM AAcces,
                      HKEY* AResultat) {
    (void)AOptions;
    return OuvrirOuCreer(AKey, ASousCle, AAcces, false, AResultat, nullptr);
}

LSTATUS RegCreateKeyExW(HKEY AKey, const String& ASousCle, uint32_t AOptions, REGSAM AAcces,
                        HKEY* AResultat, uint32_t* ADisposition) {
    (void)AOptions;
    return OuvrirOuCreer(AKey, ASousCle, AAcces, true, AResultat, ADisposition);
}

LSTATUS RegCloseKey(HKEY AKey) {
    // The roots are constants outside the handle table, so closing one succeeds and changes
    // nothing: it can still be used afterwards.
    if (AKey == HKEY_LOCAL_MACHINE || AKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    return ClesOuvertes::Retirer(AKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Answers three kinds of question: the type alone when ACbData is null, the size when AData is
// null, or the data itself. The type and the size are filled in even when the buffer turns out too
// small.
LSTATUS RegQueryValueExW(HKEY AHandle, const String& ANom, uint32_t* AReserve, uint32_t* AType,
                         uint8_t* AData, uint32_t* ACbData) {
    TCleRegistre cle;
    if (!Resoudre(AHandle, cle)) return ERROR_INVALID_HANDLE;
    if (AReserve || (AData && !ACbData)) return ERROR_INVALID_PARAMETER;
    if (!(cle.Acces & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    TAcces acces(cle, false);
    if (acces.Code() != ERROR_SUCCESS) return acces.Code();
    if (acces.Absente()) return ERROR_FILE_NOT_FOUND;
    TRequete requete(acces.Base(),
                     "SELECT type, donnees FROM valeurs WHERE cle = ? AND nom_plie = ?");
    requete.Lier(1, cle.Id);
    requete.Lier(2, EnUtf8(Plier(ANom)));
    const int code = requete.Pas();
    if (code == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
    if (code != SQLITE_ROW) return CodeSqlite(code);
    const std::vector<uint8_t> donnees = requete.Octets(1);
    if (AType) *AType = static_cast<uint32_t>(requete.Entier(0));
    const auto taille = static_cast<uint32_t>(donnees.size());
    if (!ACbData) return ERROR_SUCCESS;
    // The capacity is saved before the real size overwrites it. A buffer of 4 bytes for a value of
    // 10 gets ERROR_MORE_DATA with *ACbData at 10 and is left untouched, so the caller can
    // allocate and ask again.
    const uint32_t capacite = *ACbData;
    *ACbData = taille;
    if (!AData) return ERROR_SUCCESS;
    if (capacite < taille) return ERROR_MORE_DATA;
    if (taille) std::memcpy(AData, donnees.data(), taille);
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY AHandle, const String& ANom, uint32_t AReserve, uint32_t AType,
                       const uint8_t* AData, uint32_t ACbData) {
    TCleRegistre cle;
    if (!Resoudre(AHandle, cle)) return ERROR_INVALID_HANDLE;
    if (AReserve) return ERROR_INVALID_PARAMETER;
    // The arguments and rights are all checked before TAcces, so a refused call neither creates
    // the hive file nor waits for the write lock.
    if (const uint32_t code = ValiderDonnees(AType, AData, ACbData); code != ERROR_SUCCESS)
        return code;
    if (ANom.size() > kLongueurMaxNomValeur) return ERROR_INVALID_PARAMETER;
    if (!(cle.Acces & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    TAcces acces(cle, true);
    if (acces.Code() != ERROR_SUCCESS) return acces.Code();
    // A value replaced keeps the name it was created with, and its place in the order.
    TRequete requete(acces.Base(),
                     "INSERT INTO valeurs(cle, nom, nom_plie, type, donnees) VALUES(?, ?, ?, ?, ?)"
                     " ON CONFLICT(cle, nom_plie) DO UPDATE SET type = excluded.type,"
                     " donnees = excluded.donnees");
    requete.Lier(1, cle.Id);
    requete.Lier(2, EnUtf8(ANom));
    requete.Lier(3, EnUtf8(Plier(ANom)));
    requete.Lier(4, static_cast<int64_t>(AType));
    requete.LierOctets(5, AData, ACbData);
    const int code = requete.Pas();
    if (code != SQLITE_DONE) return CodeSqlite(code);
    return acces.Valider();
}

LSTATUS RegDeleteValueW(HKEY AHandle, const String& ANom) {
    TCleRegistre cle;
    if (!Resoudre(AHandle, cle)) return ERROR_INVALID_HANDLE;
    if (!(cle.Acces & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    {
        // Nothing to delete in a hive that does not exist: no file is made for it.
        TAcces lecture(cle, false);
        // This first access must be over before the second one locks the same mutex. The second
        // checks the key again, as another process may have deleted it in between.
        if (lecture.Code() != ERROR_SUCCESS) return lecture.Code();
        if (lecture.Absente()) return ERROR_FILE_NOT_FOUND;
    }
    TAcces acces(cle, true);
    if (acces.Code() != ERROR_SUCCESS) return acces.Code();
    TRequete requete(acces.Base(), "DELETE FROM valeurs WHERE cle = ? AND nom_plie = ?");
    requete.Lier(1, cle.Id);
    requete.Lier(2, EnUtf8(Plier(ANom)));
    const int code = requete.Pas();
    if (code != SQLITE_DONE) return CodeSqlite(code);
    // The deletion succeeds even when no row matches, so the count of changed rows tells a missing
    // value. Returning without Valider merely rolls back an empty transaction.
    if (sqlite3_changes(acces.Base()) == 0) return ERROR_FILE_NOT_FOUND;
    return acces.Valider();
}

LSTATUS RegDeleteKeyW(HKEY AHandle, const String& ASousCle) {
    TCleRegistre cle;
    if (!Resoudre(AHandle, cle)) return ERROR_INVALID_HANDLE;
    std::vector<String> noms;
    if (const uint32_t code = Decouper(ASousCle, noms); code != ERROR_SUCCESS) return code;
    {
        TAcces lecture(cle, false);
        if (lecture.Code() != ERROR_SUCCESS) return lecture.Code();
        if (lecture.Absente()) return ERROR_FILE_NOT_FOUND;
    }
    TAcces acces(cle, true);
    if (acces.Code() != ERROR_SUCCESS) return acces.Code();
    int64_t id = -1;
    bool cree = false;
    // An empty path designates the key of the handle itself, which is then the one deleted.
    if (const uint32_t code = Parcourir(acces.Base(), cle.Id, noms, false, id, cree);
        code != ERROR_SUCCESS)
        return code;
    if (id < 0) return ERROR_FILE_NOT_FOUND;
    // The root of a hive is never deleted.
    if (id == 0) return ERROR_ACCESS_DENIED;
    TRequete enfant(acces.Base(), "SELECT 1 FROM cles WHERE parent = ? LIMIT 1");
    enfant.Lier(1, id);
    const int code = enfant.Pas();
    // A key with subkeys is refused rather than emptied, so a caller has to delete a tree from its
    // leaves up.
    if (code == SQLITE_ROW) return ERROR_ACCESS_DENIED;
    if (code != SQLITE_DONE) return CodeSqlite(code);
    // Values and key go in one transaction, so a failure on the second statement brings the values
    // back.
    for (const char* texte :
         {"DELETE FROM valeurs WHERE cle = ?", "DELETE FROM cles WHERE id = ?"}) {
        TRequete requete(acces.Base(), texte);
        requete.Lier(1, id);
        if (const int resultat = requete.Pas(); resultat != SQLITE_DONE)
            return CodeSqlite(resultat);
    }
    return acces.Valider();
}

namespace {

// The AIndex-th row the query gives for the key (the key's id and the index bound to it),
// read by ALire; ERROR_NO_MORE_ITEMS past the last one or for a key not stored.
template <typename TLecture>
LSTATUS Enumerer(HKEY AHandle, uint32_t AAccesRequis, uint32_t AIndex, const char* ARequete,
                 TLecture ALire) {
    // Each call is a transaction of its own and counts rows from the start, so changes between
    // calls shift the indexes. With keys A, B and C, deleting A after reading index 0 makes index
    // 1 give C, and B is missed.
    TCleRegistre cle;
    if (!Resoudre(AHandle, cle)) return ERROR_INVALID_HANDLE;
    if (!(cle.Acces & AAccesRequis)) return ERROR_ACCESS_DENIED;
    TAcces acces(cle, false);
    if (acces.Code() != ERROR_SUCCESS) return acces.Code();
    if (acces.Absente()) return ERROR_NO_MORE_ITEMS;
    TRequete requete(acces.Base(), ARequete);
    requete.Lier(1, cle.Id);
    requete.Lier(2, static_cast<int64_t>(AIndex));
    const int code = requete.Pas();
    if (code == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
    if (code != SQLITE_ROW) return CodeSqlite(code);
    // ALire runs while the row is current and the hive's mutex is held, so it must not call back
    // into the registry for that hive.
    ALire(requete);
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS RegEnumKeyExW(HKEY AHandle, uint32_t AIndex, String& ANom) {
    // A new row gets an id above the existing ones, so this is the order of creation and a key
    // added during an enumeration comes at its end.
    return Enumerer(AHandle, KEY_ENUMERATE_SUB_KEYS, AIndex,
                    "SELECT nom FROM cles WHERE parent = ? ORDER BY id LIMIT 1 OFFSET ?",
                    [&](TRequete& ARequete) { ANom = ARequete.Texte(0); });
}

LSTATUS RegEnumValueW(HKEY AHandle, uint32_t AIndex, String& ANom, uint32_t* AType) {
    return Enumerer(AHandle, KEY_QUERY_VALUE, AIndex,
                    "SELECT nom, type FROM valeurs WHERE cle = ? ORDER BY rowid LIMIT 1 OFFSET ?",
                    [&](TRequete& ARequete) {
                        ANom = ARequete.Texte(0);
                        if (AType) *AType = static_cast<uint32_t>(ARequete.Entier(1));
                    });
}

// The value is left empty on every failure. A REG_EXPAND_SZ is returned as stored, with its
// variables not replaced.
LSTATUS LireChaineRegistre(HKEY AKey, const String& ANom, String& AValeur) {
    AValeur.clear();
    uint32_t type = REG_NONE;
    uint32_t taille = 0;
    uint32_t code = RegQueryValueExW(AKey, ANom, nullptr, &type, nullptr, &taille);
    if (code != ERROR_SUCCESS) return code;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_DATATYPE_MISMATCH;
    // The value may grow between the two reads (another writer): read again when it did.
    for (;;) {
        std::vector<uint8_t> octets(taille);
        code = RegQueryValueExW(AKey, ANom, nullptr, &type, octets.data(), &taille);
        // The refused read has put the new size in taille, which the next pass allocates: if a
        // value of 10 bytes became 14, the second pass reads with a buffer of 14.
        if (code == ERROR_MORE_DATA) continue;
        if (code != ERROR_SUCCESS) return code;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_DATATYPE_MISMATCH;
        String texte(taille / 2, u'\0');
        if (!texte.empty()) std::memcpy(texte.data(), octets.data(), texte.size() * 2);
        // The stored size normally includes the final null, which must not become part of the
        // string. Cutting at the first null also accepts a value stored without one.
        const size_t nul = texte.find(u'\0');
        if (nul != String::npos) texte.resize(nul);
        AValeur = std::move(texte);
        return ERROR_SUCCESS;
    }
}

LSTATUS EcrireChaineRegistre(HKEY AKey, const String& ANom, const String& AValeur) {
    // The final null is counted in the size: "abc" is stored as (3 + 1) * 2 = 8 bytes.
    return RegSetValueExW(AKey, ANom, 0, REG_SZ, reinterpret_cast<const uint8_t*>(AValeur.c_str()),
                          static_cast<uint32_t>((AValeur.size() + 1) * sizeof(Char)));
}

LSTATUS LireEntierRegistre(HKEY AKey, const String& ANom, uint32_t& AValeur) {
    AValeur = 0;
    uint32_t type = REG_NONE;
    uint32_t valeur = 0;
    uint32_t taille = sizeof valeur;
    const uint32_t code =
        RegQueryValueExW(AKey, ANom, nullptr, &type, reinterpret_cast<uint8_t*>(&valeur), &taille);
    // A value over 4 bytes, such as a REG_QWORD, comes back as ERROR_MORE_DATA, which here means a
    // wrong type. A shorter one is read without error, so type and size are tested as well.
    if (code == ERROR_MORE_DATA || (code == ERROR_SUCCESS && (type != REG_DWORD || taille != 4)))
        return ERROR_DATATYPE_MISMATCH;
    if (code == ERROR_SUCCESS) AValeur = valeur;
    return code;
}

LSTATUS EcrireEntierRegistre(HKEY AKey, const String& ANom, uint32_t AValeur) {
    return RegSetValueExW(AKey, ANom, 0, REG_DWORD, reinterpret_cast<const uint8_t*>(&AValeur),
                          sizeof AValeur);
}

// Gives the place of the file whether or not it exists, and an empty string for a handle that is
// not one of the two roots.
String FichierRegistre(HKEY ARacine) {
    if (ARacine == HKEY_LOCAL_MACHINE) return DeUtf8(CheminRuche(kRucheMachine));
    if (ARacine == HKEY_CURRENT_USER) return DeUtf8(CheminRuche(kRucheUtilisateur));
    return String();
}

void FermerRegistre() {
    for (TRuche& ruche : gRuches) {
        // Waits for a call in progress on that hive to finish. Keys stay open: while the path is
        // unchanged, they work again as soon as the next call reconnects.
        std::lock_guard verrou(ruche.Verrou);
        Fermer(ruche);
    }
}

String DossierConfigurationUtilisateur() {
    const std::string xdg = Variable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like a missing one, as the path would otherwise depend
    // on the current folder.
    if (!xdg.empty() && xdg[0] == '/') return DeUtf8(xdg);
    return DeUtf8(Variable("HOME") + "/.config");
}

String DossierDocumentsUtilisateur() {
    std::string contenu;
    // The user's file comes before the environment variable, and Documents in the home folder is
    // the last resort. Whether the folder exists is not checked.
    if (LireFichier(EnUtf8(DossierConfigurationUtilisateur()) + "/user-dirs.dirs", contenu)) {
        const std::string dossier = ValeurDossierUtilisateur(contenu, "XDG_DOCUMENTS_DIR");
        if (!dossier.empty()) return DeUtf8(dossier);
    }
    const std::string variable = Variable("XDG_DOCUMENTS_DIR");
    if (!variable.empty() && variable[0] == '/') return DeUtf8(variable);
    return DeUtf8(Variable("HOME") + "/Documents");
}

} // namespace plateforme
