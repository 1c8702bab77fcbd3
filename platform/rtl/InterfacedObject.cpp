#include "platform/rtl/InterfacedObject.h"

KT_DEFINIR_CLASSE(TInterfacedObject, TObject, IInterface)

HRESULT TInterfacedObject::QueryInterface(const TGUID& AIID, void** AObj) {
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    if (entree == nullptr) {
        *AObj = nullptr;
        return E_NOINTERFACE;
    }
    *AObj = entree->Convertir(this);
    _AddRef();
    return S_OK;
}

int32_t TInterfacedObject::_AddRef() {
    return ++refCount_;
}

int32_t TInterfacedObject::_Release() {
    const int32_t compte = --refCount_;
    if (compte == 0) Free();
    return compte;
}

void TInterfacedObject::AfterConstruction() {
    inherited::AfterConstruction();
    --refCount_;
}
