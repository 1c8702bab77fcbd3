/*
 * Keeps values in one growing array and, while a transaction is open, records for each change the
 * operation that reverses it. InitTrans creates the journal on first use, and Commit or Rollback
 * removes it once the outermost transaction ends. Rollback detaches the journal and has it call
 * back for the recorded operations, which AnnulerOperation applies through the same Insert, Delete
 * and Move that made the changes. The sorted set builds on this and must be changed by value,
 * since a positional Insert, Move or SetElement does not check the order.
 */
#pragma once
// Array collections whose changes can be rolled back inside nested transactions. Outside
// transactions no journal exists and a change costs one test.

#include "foundation/containers/JournalRollback.h"
#include "platform/rtl/TypesBase.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

template <class T>
class TCollection_Transactionnelle {
    // Values are moved with memmove and realloc, and each must fit in the one word an operation
    // holds.
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(uintptr_t),
                  "values are kept in journal operations");

public:
    TCollection_Transactionnelle() = default;
    virtual ~TCollection_Transactionnelle() {
        delete FJournal;
        std::free(FElements);
    }
    TCollection_Transactionnelle(const TCollection_Transactionnelle&) = delete;
    TCollection_Transactionnelle& operator=(const TCollection_Transactionnelle&) = delete;

    int32_t Count() const { return FCount; }
    int32_t Capacity() const { return FCapacity; }
    const T* Elements() const { return FElements; }
    TJournalRollbackCollection* Journal() const { return FJournal; }

    T GetElement(int32_t AIndex) const { return FElements[AIndex]; }

    // AIndex runs from 0 to Count(); when no array exists yet it is ignored and the value goes to
    // 0.
    void Insert(int32_t AIndex, T AValeur) {
        if (FElements == nullptr) {
            FElements = Reallouer(nullptr, 20);
            FCapacity = 20;
            FElements[0] = AValeur;
            FCount = 1;
            AIndex = 0;
        } else {
            if (FCount == FCapacity) {
                // Grows by half plus one: 20 becomes 31. The plus one lets a capacity of 0,
                // possible after a rollback, become 1.
                const int32_t capacite = FCapacity + FCapacity / 2 + 1;
                FElements = Reallouer(FElements, capacite);
                FCapacity = capacite;
            }
            std::memmove(FElements + AIndex + 1, FElements + AIndex,
                         size_t(FCount - AIndex) * sizeof(T));
            FElements[AIndex] = AValeur;
            ++FCount;
        }
        // The genre names the undo, not the change: an insertion is recorded as opDel.
        if (FJournal != nullptr) FJournal->AddOp(TypeGenreRollback::opDel, AIndex, EnMot(AValeur));
    }

    T Delete(int32_t AIndex) {
        const T valeur = FElements[AIndex];
        std::memmove(FElements + AIndex, FElements + AIndex + 1,
                     size_t(FCount - AIndex - 1) * sizeof(T));
        --FCount;
        FElements[FCount] = T{};
        if (FJournal != nullptr)
            FJournal->AddOp(TypeGenreRollback::opInsert, AIndex, EnMot(valeur));
        return valeur;
    }

    // Values between the two places shift by one: moving 0 to 2 in a, b, c gives b, c, a.
    void Move(int32_t ADe, int32_t AVers) {
        if (ADe == AVers) return;
        const T valeur = FElements[ADe];
        if (ADe < AVers)
            std::memmove(FElements + ADe, FElements + ADe + 1, size_t(AVers - ADe) * sizeof(T));
        else
            std::memmove(FElements + AVers + 1, FElements + AVers, size_t(ADe - AVers) * sizeof(T));
        FElements[AVers] = valeur;
        // Recorded with the ends swapped, so that the undo is Move(AVers, ADe).
        if (FJournal != nullptr) FJournal->AddOp(TypeGenreRollback::opMove, AVers, uintptr_t(ADe));
    }

    T SetElement(int32_t AIndex, T AValeur) {
        const T ancienne = FElements[AIndex];
        FElements[AIndex] = AValeur;
        if (FJournal != nullptr) FJournal->AddOp(TypeGenreRollback::opSet, AIndex, EnMot(ancienne));
        return ancienne;
    }

    void Clear() {
        if (FJournal != nullptr) {
            void* donnees = FElements;
            // The array goes to the journal so that Rollback can take it back; FElements then
            // takes what donnees holds after the call.
            FJournal->AddRestore(FCount, FCapacity, donnees, 0);
            FElements = static_cast<T*>(donnees);
        } else {
            FCount = 0;
        }
    }

    void InitTrans() {
        if (FJournal == nullptr) FJournal = new TJournalRollbackCollection(16);
        FJournal->InitNewTrans();
    }

    // Must follow an InitTrans. Ending the outermost transaction makes the changes final, so its
    // undo steps are dropped with the journal.
    void Commit() {
        if (FJournal->FNbTrans == 1) {
            delete FJournal;
            FJournal = nullptr;
        } else {
            FJournal->CommitTrans();
        }
    }

    void Rollback() {
        TJournalRollbackCollection* journal = FJournal;
        FJournal = nullptr; // undo calls record nothing
        const bool ouvert = journal->AnnulerTransaction([this](TypeOpRollback& AOp) {
            if (AOp.Genre != TypeGenreRollback::opRestore) {
                AnnulerOperation(AOp.Genre, AOp.PData());
                return;
            }
            const TDonneesRestore& r = AOp.Restore();
            FCount = r.Count;
            // Set to the number of values, so the next insertion reallocates.
            FCapacity = r.Count;
            std::free(FElements);
            // The collection owns the restored array from here on.
            FElements = static_cast<T*>(r.Data);
        });
        // A true result keeps the journal for the enclosing transactions.
        if (ouvert)
            FJournal = journal;
        else
            delete journal;
    }

    // Undoes one operation (opInsert, opDel, opMove, opSet).
    virtual void AnnulerOperation(TypeGenreRollback AGenre, void* AData) = 0;

protected:
    static uintptr_t EnMot(T AValeur) {
        // Cleared first so that bytes a smaller T does not fill are zero.
        uintptr_t mot = 0;
        std::memcpy(&mot, &AValeur, sizeof(T));
        return mot;
    }
    static T DepuisMot(uintptr_t AMot) {
        T valeur;
        std::memcpy(&valeur, &AMot, sizeof(T));
        return valeur;
    }
    // The common undo of the concrete collections.
    void AnnulerOperationStandard(TypeGenreRollback AGenre, void* AData) {
        // For opMove, Valeur is the original index; for opInsert and opSet it holds the bits of a
        // value.
        const auto& d = *static_cast<const TDonneesOpRollback*>(AData);
        switch (AGenre) {
        case TypeGenreRollback::opInsert:
            Insert(d.Index, DepuisMot(d.Valeur));
            break;
        case TypeGenreRollback::opDel:
            Delete(d.Index);
            break;
        case TypeGenreRollback::opMove:
            Move(d.Index, int32_t(d.Valeur));
            break;
        case TypeGenreRollback::opSet:
            FElements[d.Index] = DepuisMot(d.Valeur);
            break;
        default:
            break;
        }
    }

private:
    static T* Reallouer(T* ABloc, int32_t ACapacite) {
        void* p = std::realloc(ABloc, size_t(ACapacite) * sizeof(T));
        // A failed realloc leaves the old block valid, and the exception leaves FElements and
        // FCapacity unchanged.
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }

    int32_t FCount = 0;
    int32_t FCapacity = 0;
    T* FElements = nullptr;
    TJournalRollbackCollection* FJournal = nullptr;
};

class TCollection_Transactionnelle_Cardinal : public TCollection_Transactionnelle<Cardinal> {
public:
    void AnnulerOperation(TypeGenreRollback AGenre, void* AData) override;
    virtual bool Retirer(Cardinal AValeur) = 0;
};

// Sorted set of Cardinal, unsigned ascending, no duplicates.
class TEnsemble_Transactionnel : public TCollection_Transactionnelle_Cardinal {
public:
    // Position of the value, or where it would be inserted.
    bool Chercher(Cardinal AValeur, int32_t& APosition) const;
    bool Ajouter(Cardinal AValeur);
    bool Retirer(Cardinal AValeur) override;
};
