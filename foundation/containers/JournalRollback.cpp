#include "foundation/containers/JournalRollback.h"

#include <cstdlib>
#include <cstring>
#include <new>

KT_DEFINIR_CLASSE(TJournalRollback, TAllocateurParBloc)
KT_DEFINIR_CLASSE(TJournalRollbackCollection, TJournalRollback)

bool TypeOpRollback::ReleaseBackup(const TMemFree& AMemFree) {
    TDonneesRestore& r = Restore();
    if (r.Count == -1) return false;
    if (r.Data != nullptr) {
        if (AMemFree)
            AMemFree(r.Data);
        else
            std::free(r.Data);
    }
    r.Count = -1;
    r.Data = nullptr;
    return true;
}

TJournalRollback::TJournalRollback(size_t ATailleMaxAuxData, TMemFree ABackupMemFree)
    : TAllocateurParBloc(sizeof(TypeOpRollback) + ATailleMaxAuxData, 3),
      FBackupMemFree(ABackupMemFree) {}

TJournalRollback::~TJournalRollback() {
    while (FTransactionCourante != nullptr)
        EndTrans();
}

void TJournalRollback::InitNewTrans() {
    auto* t = new TTransaction;
    t->Next = FTransactionCourante;
    t->PrevOp = FOp;
    FTransactionCourante = t;
    ++FNbTrans;
}

void TJournalRollback::EndTrans() {
    TTransaction* t = FTransactionCourante;
    if (t == nullptr) return;
    if (t->FullBackup != nullptr && t->FullBackup->ReleaseBackup(FBackupMemFree)) --FNbBackups;
    FTransactionCourante = t->Next;
    delete t;
    --FNbTrans;
}

void TJournalRollback::DiscardOpsSinceFullBackup() {
    TOpRollback sauvegarde = FTransactionCourante->FullBackup;
    if (sauvegarde == nullptr) return;
    while (FOp != sauvegarde) {
        TOpRollback op = FOp;
        FOp = op->Next;
        // A nested backup dropped here still owns its data.
        if (op->Genre == TypeGenreRollback::opRestore && op->ReleaseBackup(FBackupMemFree))
            --FNbBackups;
        ReleaseOp(op);
    }
}

void TJournalRollback::CommitTrans() {
    TTransaction* t = FTransactionCourante;
    if (t->FullBackup != nullptr) {
        TTransaction* englobante = t->Next;
        if (englobante != nullptr && englobante->FullBackup == nullptr)
            englobante->FullBackup = t->FullBackup;
        else if (t->FullBackup->ReleaseBackup(FBackupMemFree))
            --FNbBackups;
        t->FullBackup = nullptr;
    }
    EndTrans();
}

TOpRollback TJournalRollback::AjouterRestore(int32_t ACount, void* AData) {
    auto* op = static_cast<TOpRollback>(Allouer());
    op->Genre = TypeGenreRollback::opRestore;
    op->Next = FOp;
    op->Restore() = {ACount, AData};
    FOp = op;
    FTransactionCourante->FullBackup = op;
    ++FNbBackups;
    return op;
}

void TJournalRollbackCollection::AddRestore(int32_t& ACount, int32_t& ACapacity, void*& AData,
                                            size_t AItemSize) {
    if (FTransactionCourante->FullBackup == nullptr) {
        if (AItemSize != 0) {
            void* copie = nullptr;
            if (ACount > 0) {
                copie = std::malloc(size_t(ACount) * AItemSize);
                if (copie == nullptr) throw std::bad_alloc();
                std::memcpy(copie, AData, size_t(ACount) * AItemSize);
            }
            AjouterRestore(ACount, copie);
        } else {
            AjouterRestore(ACount, AData);
        }
    } else if (AItemSize == 0) {
        std::free(AData);
    }
    if (AItemSize == 0) {
        ACount = 0;
        ACapacity = 0;
        AData = nullptr;
    }
}

bool TJournalRollback::AnnulerTransaction(const std::function<void(TypeOpRollback&)>& AAnnuler) {
    DiscardOpsSinceFullBackup();
    TTransaction* t = FTransactionCourante;
    const TOpRollback arret = t->PrevOp;
    TOpRollback op = FOp;
    while (op != arret) {
        const TOpRollback suivante = op->Next;
        AAnnuler(*op);
        if (op->Genre == TypeGenreRollback::opRestore) {
            TDonneesRestore& r = op->Restore();
            r.Count = -1;
            r.Data = nullptr;
            t->FullBackup = nullptr;
            --FNbBackups;
        }
        ReleaseOp(op);
        op = suivante;
    }
    FOp = arret;
    if (FNbTrans == 1) return false;
    EndTrans();
    return true;
}
