#include "communication/ConcentrateurDInterface.h"

#include "communication/InfoServiceInvocable.h"
#include "communication/InjecteurCode.h"
#include "platform/rtl/Exceptions.h"

#include <cstring>

KT_DEFINIR_CLASSE(TConcentrateurDInterface, TObjetInterfacable)

TConcentrateurDInterface::TConcentrateurDInterface() : TObjetInterfacable(false) {}

TConcentrateurDInterface::~TConcentrateurDInterface() {
    if (FImplementation != nullptr)
        TSingletonInjecteurCode::LibererMemoire(FImplementation, *FDeclaration);
}

void TConcentrateurDInterface::Initialiser(IInfoServiceInvocable* AInfoService,
                                           const plateforme::TDeclarationInterface* ADeclaration) {
    if (FImplementation != nullptr)
        throw EInvalidOperation(u"Concentrateur d'interface déjà initialisé");
    if (AInfoService == nullptr) throw EArgumentException(u"AInfoService");
    const TGUID guid = AInfoService->GetGuidService();
    if (ADeclaration == nullptr) ADeclaration = plateforme::TrouverDeclarationInterface(guid);
    if (ADeclaration == nullptr)
        throw EInvalidOperation(u"Interface sans déclaration locale : " + GUIDToString(guid));
    FInfoService = AInfoService;
    FDeclaration = ADeclaration;
    FImplementation = TSingletonInjecteurCode::AllouerMemoire(*ADeclaration);
    FImplementation->SetRelais(this);
}

Ref<IInterface> TConcentrateurDInterface::GetInterfaceGeneree() {
    if (FImplementation == nullptr) return nullptr;
    return Ref<IInterface>(FImplementation->CommeIInterface());
}

void* TConcentrateurDInterface::InterfaceGeneree() const {
    return FImplementation != nullptr ? FImplementation->Interface() : nullptr;
}

bool TConcentrateurDInterface::ChercherInterface(const TGUID& AIID, void*& AObj) {
    if (inherited::ChercherInterface(AIID, AObj)) return true;
    if (FInfoService && FImplementation != nullptr && AIID == FInfoService->GetGuidService()) {
        AObj = FImplementation->Interface();
        _AddRef();
        return true;
    }
    return false;
}

int32_t TConcentrateurDInterface::Executer(int32_t AIndiceMethode, uint8_t* ATrame) {
    switch (AIndiceMethode) {
    case 0: {
        const TGUID* iid;
        void** sortie;
        std::memcpy(&iid, ATrame + plateforme::kOffsetIidQueryInterface, sizeof iid);
        std::memcpy(&sortie, ATrame + plateforme::kOffsetSortieQueryInterface, sizeof sortie);
        const int64_t resultat = QueryInterface(*iid, sortie);
        std::memcpy(ATrame, &resultat, sizeof resultat);
        return 24;
    }
    case 1:
    case 2: {
        const int64_t resultat = AIndiceMethode == 1 ? _AddRef() : _Release();
        std::memcpy(ATrame, &resultat, sizeof resultat);
        return 8;
    }
    default:
        return 0;
    }
}

const plateforme::TDispositionMethode&
TConcentrateurDInterface::DispositionMethode(int32_t AIndiceMethode) {
    return FInfoService->GetMethode(AIndiceMethode)->Disposition();
}

int64_t TConcentrateurDInterface::TransmettreAppel(void* AInterface, int32_t AIndiceMethode,
                                                   uint8_t* ATrame) {
    if (FDeclaration == nullptr)
        throw EInvalidOperation(u"Concentrateur d'interface non initialisé");
    if (AInterface == nullptr) throw EArgumentException(u"AInterface");
    FDeclaration->Transmettre(AInterface, AIndiceMethode, ATrame,
                              DispositionMethode(AIndiceMethode));
    int64_t resultat;
    std::memcpy(&resultat, ATrame, sizeof resultat);
    return resultat;
}

int64_t TConcentrateurDInterface::TransmettreAppel(IInterface* AInterface, int32_t AIndiceMethode,
                                                   uint8_t* ATrame) {
    if (!FInfoService) throw EInvalidOperation(u"Concentrateur d'interface non initialisé");
    void* interface = nullptr;
    if (!Supports(AInterface, FInfoService->GetGuidService(), &interface))
        throw EIntfCastError(u"Interface non supportée");
    // The query counted one reference on the object: it is dropped after the call.
    int64_t resultat;
    try {
        resultat = TransmettreAppel(interface, AIndiceMethode, ATrame);
    } catch (...) {
        AInterface->_Release();
        throw;
    }
    AInterface->_Release();
    return resultat;
}
