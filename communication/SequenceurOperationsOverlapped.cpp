/*
 * Runs overlapped operations from one loop over one completion port. An operation enters a table
 * keyed by the address of its OVERLAPPED; the loop takes a packet from the port, finds the
 * operation by that address, removes it, runs its handler and frees it. Handlers keep the loop
 * going by adding new operations, and it ends when the table is empty. The command operation stays
 * outside the table, so it can wake the loop but never keeps it running.
 */
#include "communication/SequenceurOperationsOverlapped.h"

#include "foundation/system/ExceptionSysteme.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Exceptions.h"

#include <memory>

using namespace plateforme;

KT_DEFINIR_CLASSE(TParamOperationOverlapped, TObject)
KT_DEFINIR_CLASSE(TSequenceurOperationsOverlapped, TObject)

TParamOperationOverlapped::TParamOperationOverlapped() : FPtrOverlapped(&FOverlapped) {}

TSequenceurOperationsOverlapped::TSequenceurOperationsOverlapped() {
    FPortTerminaison = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    if (FPortTerminaison == nullptr) {
        FPortTerminaison = INVALID_HANDLE_VALUE;
        ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS,
                                                       u"CreateIoCompletionPort");
    }
}

TSequenceurOperationsOverlapped::~TSequenceurOperationsOverlapped() {
    if (FPortTerminaison != INVALID_HANDLE_VALUE && FPortTerminaison != nullptr)
        CloseHandle(FPortTerminaison);
    for (auto& [ptr, entree] : FDicParamOperations)
        entree.Param->Free();
    FDicParamOperations.clear();
    DetruireParamCommandes();
}

void TSequenceurOperationsOverlapped::AjouterParamOperation(TParamOperationOverlapped* AParam) {
    // The rank only grows, so it gives the order of entry, which the unordered table does not
    // keep.
    FDicParamOperations[AParam->PtrOverlapped()] = {AParam, FRangSuivant++};
}

void TSequenceurOperationsOverlapped::EnleverParamOperation(TParamOperationOverlapped* AParam) {
    FDicParamOperations.erase(AParam->PtrOverlapped());
}

void TSequenceurOperationsOverlapped::SignalerPtrOverlapped(OVERLAPPED* APtrOverlapped) {
    PostQueuedCompletionStatus(FPortTerminaison, 0, 0, APtrOverlapped);
}

void TSequenceurOperationsOverlapped::SignalerParamOperation(TParamOperationOverlapped* AParam) {
    SignalerPtrOverlapped(AParam->PtrOverlapped());
}

void TSequenceurOperationsOverlapped::SignalerCommandes() {
    // A command operation must be installed first: its pointer is read without a test.
    SignalerParamOperation(FParamCommandes);
}

void TSequenceurOperationsOverlapped::DetruireParamCommandes() {
    FreeAndNil(FParamCommandes);
}

void TSequenceurOperationsOverlapped::SetParamCommandes(TParamOperationOverlapped* AParam) {
    // Installing the same object again must do nothing, or it would be freed and then kept as a
    // dangling pointer.
    if (AParam == FParamCommandes) return;
    DetruireParamCommandes();
    FParamCommandes = AParam;
}

void TSequenceurOperationsOverlapped::TraiterFinOperationInconnue(OVERLAPPED*, int32_t, uint32_t) {}

void TSequenceurOperationsOverlapped::TerminerOperation(TParamOperationOverlapped* AParam,
                                                        int32_t ACode, uint32_t ANbOctets) {
    // Removed before the handler runs, so that an operation the handler adds is alone in deciding
    // whether the loop goes on.
    EnleverParamOperation(AParam);
    try {
        if (!AParam->OperationAnnulee()) AParam->TraiterFinOperation(ACode, ANbOctets);
    } catch (...) {
        AParam->Free();
        throw;
    }
    AParam->Free();
}

void TSequenceurOperationsOverlapped::Boucler() {
    // Converted once: a change of FAttenteMax during the loop counts from the next call.
    const DWORD attente = KtTickCount::DelaiVersTimeout(FAttenteMax);
    while (!FDicParamOperations.empty()) {
        // An operation that ended or failed at its start gets no packet: it is served once
        // the port has nothing queued, the oldest first.
        TParamOperationOverlapped* memorise = nullptr;
        uint64_t rang = 0;
        for (const auto& [ptr, entree] : FDicParamOperations) {
            // With ranks 4 (pending), 5 (code 0) and 7 (failed), rank 5 is kept. The wait is then
            // 0; a packet found for rank 4 goes first, and rank 5 is chosen again on the next
            // pass.
            if (entree.Param->CodeDebut() != static_cast<int32_t>(ERROR_IO_PENDING) &&
                (memorise == nullptr || entree.Rang < rang)) {
                memorise = entree.Param;
                rang = entree.Rang;
            }
        }
        DWORD nbOctets = 0;
        ULONG_PTR cle = 0;
        OVERLAPPED* ptrOverlapped = nullptr;
        const BOOL ok = GetQueuedCompletionStatus(FPortTerminaison, &nbOctets, &cle, &ptrOverlapped,
                                                  memorise ? 0 : attente);
        // Read at once, before another call can replace the last error. A failure with a non-null
        // pointer is the packet of an I/O that failed, and its code goes to the handler.
        const int32_t code = ok ? 0 : static_cast<int32_t>(GetLastError());
        if (ptrOverlapped == nullptr) {
            if (code != static_cast<int32_t>(WAIT_TIMEOUT_CODE)) {
                std::unique_ptr<Exception> e(ExceptionSysteme::CreerException(
                    RS_ErreurInterne_DSS, static_cast<uint32_t>(code),
                    u"GetQueuedCompletionStatus"));
                e->Lever();
            }
            if (memorise != nullptr)
                TerminerOperation(memorise, memorise->CodeDebut(), memorise->NbOctetsDebut());
            else if (FParamCommandes != nullptr)
                // A finite wait is there to call the command operation now and then.
                FParamCommandes->TraiterFinOperation(code, nbOctets);
            continue;
        }
        // Unlike an operation of the table, the command operation is not freed after its handler,
        // so it can be signalled again.
        const auto it = FDicParamOperations.find(ptrOverlapped);
        if (it != FDicParamOperations.end())
            TerminerOperation(it->second.Param, code, nbOctets);
        else if (FParamCommandes != nullptr && ptrOverlapped == FParamCommandes->PtrOverlapped())
            FParamCommandes->TraiterFinOperation(code, nbOctets);
        else
            TraiterFinOperationInconnue(ptrOverlapped, code, nbOctets);
    }
}
