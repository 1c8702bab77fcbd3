#pragma once
// The server side of a TCP channel over a socket already accepted, for the exchanges between
// two processes (tests and benchmarks): its one channel, connected at once. The communication
// layer has no listening end point of its own.

#include "communication/PointsDAttacheCanaux.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/system/PortCompletion.h"

#include <cstdint>

class TPointDAttacheSocketAcceptee : public TInterfacedObject,
                                     public virtual IPointDAttacheCanauxCommunication {
    KT_CLASSE(TPointDAttacheSocketAcceptee, TInterfacedObject)
public:
    // Takes the descriptor: closed with the end point unless a channel took it.
    explicit TPointDAttacheSocketAcceptee(int ADescripteur) : FDescripteur(ADescripteur) {}
    ~TPointDAttacheSocketAcceptee() override;

    bool GetVerrouille() override { return FVerrouille; }
    void SetVerrouille(bool AValeur) override { FVerrouille = AValeur; }
    bool AvecVerificationInactivite() override { return true; }
    int32_t Initialiser(plateforme::HANDLE) override { return 0; }
    int32_t Finaliser() override { return 0; }
    int32_t OuvrirCanal(plateforme::HANDLE APort, plateforme::OVERLAPPED*, void*,
                        THandleCanal& ACanal) override;
    bool DecrireCanal(THandleCanal ACanal, String& ADescription) override;
    int32_t FermerCanal(THandleCanal ACanal) override;
    bool EstEnModeMessage() override { return false; }
    void CompleterMessageErreur(String&, int32_t) override {}
    bool EstErreurSignificative(int32_t) override { return true; }

private:
    int FDescripteur;
    bool FVerrouille = false;
};
