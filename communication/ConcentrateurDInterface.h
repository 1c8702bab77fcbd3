#pragma once
// The interface hub: implements, for whoever asks, an interface that no class of ours was
// written for, from its description. Its interface is a generated implementation
// (platform/rtl/InterfacesGenerees.h) whose every call reaches the hub's Executer with the
// method's number and the call frame laid out as the description says; subclasses turn
// that into a remote call or a multicast. TransmettreAppel does the reverse: it calls a real
// implementation of the interface from such a frame.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/InterfacesGenerees.h"

#include <cstdint>

class IInfoServiceInvocable;

class TConcentrateurDInterface : public TObjetInterfacable, public plateforme::TRelaisAppels {
    KT_CLASSE(TConcentrateurDInterface, TObjetInterfacable)
public:
    // The hub's counting is its owner's (the subclasses give it a container).
    TConcentrateurDInterface();
    // Its implementation is handed back to the shared injector, its calls raising
    // RS_AccesVTableLiberee from now on.
    ~TConcentrateurDInterface() override;

    // Once, by the owner: keeps the description and takes a generated implementation of the
    // interface it describes (ADeclaration, else the one declared under its GUID; none
    // raises EInvalidOperation).
    void Initialiser(IInfoServiceInvocable* AInfoService,
                     const plateforme::TDeclarationInterface* ADeclaration = nullptr);

    // The generated interface as a counted reference (counted on the hub, through it).
    Ref<IInterface> GetInterfaceGeneree();
    // The generated interface as its own type I (what QueryInterface gives for its GUID),
    // not counted; null before Initialiser.
    void* InterfaceGeneree() const;

    IInfoServiceInvocable* InfoService() const { return FInfoService.Get(); }
    const plateforme::TDeclarationInterface* Declaration() const { return FDeclaration; }

    // Methods 0 to 2: the hub's QueryInterface (the GUID's address in slot 32, the output's
    // in slot 40; the result, sign-extended, in the result slot; returns 24), _AddRef and
    // _Release (their result in the result slot; returns 8). Others: 0, the frame unchanged.
    int32_t Executer(int32_t AIndiceMethode, uint8_t* ATrame) override;
    const plateforme::TDispositionMethode& DispositionMethode(int32_t AIndiceMethode) override;

    // Calls method AIndiceMethode of a real implementation with the frame's arguments; its
    // written parameters and result go back into the frame. AInterface: the implementation
    // as the interface I (what QueryInterface gives for I's GUID). Gives the 8 bytes of the
    // result slot (a Double result's bits).
    int64_t TransmettreAppel(void* AInterface, int32_t AIndiceMethode, uint8_t* ATrame);
    // The same from any interface of the object, asked for the description's GUID first.
    int64_t TransmettreAppel(IInterface* AInterface, int32_t AIndiceMethode, uint8_t* ATrame);

protected:
    // Its own interfaces first, then the generated one for the description's GUID.
    bool ChercherInterface(const TGUID& AIID, void*& AObj) override;

    // Not counted: the object that owns the hub, set by the subclasses.
    TObject* FProprietaire = nullptr;

private:
    Ref<IInfoServiceInvocable> FInfoService;
    const plateforme::TDeclarationInterface* FDeclaration = nullptr;
    plateforme::TImplementationGeneree* FImplementation = nullptr;
};
