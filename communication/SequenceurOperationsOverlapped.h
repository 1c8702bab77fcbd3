#pragma once
// Drives overlapped I/O from one thread: each started operation owns its OVERLAPPED record
// and its end handler; the sequencer keeps the operations in flight, waits on one completion
// port and hands each completion to its operation. A command operation, posted by hand to the
// same port, lets other threads wake the loop.

#include "platform/rtl/Objets.h"
#include "platform/system/PortCompletion.h"

#include <cstdint>
#include <unordered_map>

class TParamOperationOverlapped : public TObject {
    KT_CLASSE(TParamOperationOverlapped, TObject)
public:
    TParamOperationOverlapped();
    TParamOperationOverlapped(const TParamOperationOverlapped&) = delete;
    TParamOperationOverlapped& operator=(const TParamOperationOverlapped&) = delete;

    plateforme::OVERLAPPED* PtrOverlapped() const { return FPtrOverlapped; }
    int32_t CodeDebut() const { return FCodeDebut; }
    void SetCodeDebut(int32_t AValeur) { FCodeDebut = AValeur; }
    uint32_t NbOctetsDebut() const { return FNbOctetsDebut; }
    void SetNbOctetsDebut(uint32_t AValeur) { FNbOctetsDebut = AValeur; }
    bool OperationAnnulee() const { return FOperationAnnulee; }
    void SetOperationAnnulee(bool AValeur) { FOperationAnnulee = AValeur; }

    virtual void TraiterFinOperation(int32_t ACode, uint32_t ANbOctets) = 0;

protected:
    plateforme::OVERLAPPED FOverlapped{};
    // 0: completed at its start; 997: completion will come through the port; else the
    // start failed with that code.
    int32_t FCodeDebut = 0;
    uint32_t FNbOctetsDebut = 0;
    bool FOperationAnnulee = false;
    plateforme::OVERLAPPED* FPtrOverlapped;
};

class TSequenceurOperationsOverlapped : public TObject {
    KT_CLASSE(TSequenceurOperationsOverlapped, TObject)
public:
    // Raises "Erreur interne (CreateIoCompletionPort, ...)" when the port cannot be made.
    TSequenceurOperationsOverlapped();
    // Closes the port first, so that nothing refers to the operations still in the table
    // (left by a loop that raised), then frees them and a command operation left installed.
    ~TSequenceurOperationsOverlapped() override;
    TSequenceurOperationsOverlapped(const TSequenceurOperationsOverlapped&) = delete;
    TSequenceurOperationsOverlapped& operator=(const TSequenceurOperationsOverlapped&) = delete;

    plateforme::HANDLE PortTerminaison() const { return FPortTerminaison; }
    TParamOperationOverlapped* ParamCommandes() const { return FParamCommandes; }
    int64_t AttenteMax() const { return FAttenteMax; }
    void SetAttenteMax(int64_t AValeur) { FAttenteMax = AValeur; }

    // Just before the platform call that starts the I/O.
    void AjouterParamOperation(TParamOperationOverlapped* AParam);
    void EnleverParamOperation(TParamOperationOverlapped* AParam);

    // Any thread: a packet of 0 bytes, key 0, for that pointer.
    void SignalerPtrOverlapped(plateforme::OVERLAPPED* APtrOverlapped);
    void SignalerParamOperation(TParamOperationOverlapped* AParam);
    void SignalerCommandes();

    // Owner thread: serves the completions until no operation is in flight.
    void Boucler();

    void DetruireParamCommandes();
    // Installs the command operation, which the sequencer then owns (a previous one is freed).
    void SetParamCommandes(TParamOperationOverlapped* AParam);

    virtual void TraiterFinOperationInconnue(plateforme::OVERLAPPED* APtrOverlapped, int32_t ACode,
                                             uint32_t ANbOctets);

protected:
    // Takes the operation out of the table, calls its handler unless it was cancelled, and
    // frees it, also when the handler raises.
    void TerminerOperation(TParamOperationOverlapped* AParam, int32_t ACode, uint32_t ANbOctets);

    plateforme::HANDLE FPortTerminaison = plateforme::INVALID_HANDLE_VALUE;
    TParamOperationOverlapped* FParamCommandes = nullptr;
    int64_t FAttenteMax = 0;

    struct TEntreeOperation {
        TParamOperationOverlapped* Param;
        uint64_t Rang; // order of entry: operations that ended at their start go oldest first
    };
    std::unordered_map<plateforme::OVERLAPPED*, TEntreeOperation> FDicParamOperations;

private:
    uint64_t FRangSuivant = 0;
};
