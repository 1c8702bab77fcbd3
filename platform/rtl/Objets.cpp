#include "platform/rtl/Objets.h"

constinit const TClasseInfo TObject::Descripteur{u"TObject", nullptr, nullptr, nullptr, 0, nullptr};

bool TClasseInfo::HeriteDe(const TClasseInfo* ancetre) const {
    for (const TClasseInfo* c = this; c != nullptr; c = c->Parent)
        if (c == ancetre) return true;
    return false;
}

const TEntreeInterface* TClasseInfo::ChercherEntreeInterface(const TGUID& iid) const {
    for (const TClasseInfo* c = this; c != nullptr; c = c->Parent)
        for (size_t i = 0; i < c->NombreInterfaces; ++i)
            if (c->Interfaces[i].IID == iid) return &c->Interfaces[i];
    return nullptr;
}

namespace {
thread_local bool tConserverStockage = false;
thread_local bool tStockageConserve = false;
} // namespace

void* TObject::operator new(size_t taille) {
    return ::operator new(taille);
}

bool TObject::GarderStockageDemande() noexcept {
    if (!tConserverStockage) return false;
    tConserverStockage = false;
    tStockageConserve = true;
    return true;
}

void TObject::operator delete(void* p) noexcept {
    if (GarderStockageDemande()) return;
    ::operator delete(p);
}

void TObject::ConserverStockage() noexcept {
    tConserverStockage = true;
}

bool TObject::StockageConserve() noexcept {
    const bool r = tStockageConserve;
    tStockageConserve = false;
    return r;
}

void TObject::DetruireInstance() {
    BeforeDestruction();
    delete this;
}
