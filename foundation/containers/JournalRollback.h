#pragma once
// Rollback journal: every change of a transactional container records its inverse; a
// rollback replays them from the newest to the oldest. Emptying a container records a full
// backup instead, after which nothing more needs recording in that transaction.

#include "foundation/containers/AllocateurObjets.h"

#include <cstdint>
#include <functional>

enum class TypeGenreRollback : uint8_t {
    opInsert = 0,
    opDel = 1,
    opMove = 2,
    opRestore = 3,
    opSet = 4
};

// Releases a saved backup.
struct TMemFree {
    void (*Fonction)(void* AContexte, void* APointer) = nullptr;
    void* Contexte = nullptr;
    explicit operator bool() const { return Fonction != nullptr; }
    void operator()(void* APointer) const { Fonction(Contexte, APointer); }
};

// Data of opInsert, opDel, opMove, opSet.
struct TDonneesOpRollback {
    int32_t Index;
    uintptr_t Valeur; // a value, a reference, or the second index of opMove
};

// Data of opRestore.
struct TDonneesRestore {
    int32_t Count; // -1 once released
    void* Data;
};

struct TypeOpRollback;
using TOpRollback = TypeOpRollback*;

struct TypeOpRollback {
    TypeGenreRollback Genre;
    TOpRollback Next; // older operation

    void* PData() { return this + 1; }
    TDonneesOpRollback& Donnees() { return *static_cast<TDonneesOpRollback*>(PData()); }
    TDonneesRestore& Restore() { return *static_cast<TDonneesRestore*>(PData()); }
    // False when already released; otherwise frees the saved data (heap when no callback).
    bool ReleaseBackup(const TMemFree& AMemFree);
};

class TTransaction {
public:
    TTransaction* Next = nullptr; // enclosing transaction
    TOpRollback PrevOp = nullptr; // undo stops there
    TOpRollback FullBackup = nullptr;
};

class TJournalRollback : public TAllocateurParBloc {
    KT_CLASSE(TJournalRollback, TAllocateurParBloc)
public:
    explicit TJournalRollback(size_t ATailleMaxAuxData, TMemFree ABackupMemFree = {});
    ~TJournalRollback() override;

    void InitNewTrans();
    void EndTrans();
    // Nothing while the current transaction holds a full backup.
    void AddOp(TypeGenreRollback AGenre, int32_t AValeur1, uintptr_t AValeur2) {
        if (!Enregistre()) return;
        auto* op = static_cast<TOpRollback>(Allouer());
        op->Genre = AGenre;
        op->Next = FOp;
        op->Donnees() = {AValeur1, AValeur2};
        FOp = op;
    }
    void DiscardOpsSinceFullBackup();
    void ReleaseOp(TOpRollback AOp) { Liberer(AOp); }
    // Closes the innermost transaction, its operations going to the enclosing one, and
    // its full backup too when that one has none.
    void CommitTrans();
    // Undoes the innermost transaction, newest operation first: AAnnuler gets each one (a
    // full backup as opRestore, whose data it takes over), then the transaction ends. False
    // when that was the outermost transaction: the journal is then done with.
    bool AnnulerTransaction(const std::function<void(TypeOpRollback&)>& AAnnuler);

    // Whether a change must be recorded now.
    bool Enregistre() const { return FTransactionCourante->FullBackup == nullptr; }

    int32_t FNbBackups = 0;
    TOpRollback FOp = nullptr;
    TTransaction* FTransactionCourante = nullptr;
    int32_t FNbTrans = 0;
    TMemFree FBackupMemFree;

protected:
    // Records a full backup for the current transaction.
    TOpRollback AjouterRestore(int32_t ACount, void* AData);
};

class TJournalRollbackCollection : public TJournalRollback {
    KT_CLASSE(TJournalRollbackCollection, TJournalRollback)
public:
    using TJournalRollback::TJournalRollback;
    // Item size 0: the caller's block becomes the backup (or is freed when one exists) and
    // its count, capacity and data are reset; otherwise a heap copy is saved.
    void AddRestore(int32_t& ACount, int32_t& ACapacity, void*& AData, size_t AItemSize);
};
