/*
 * Shares one immutable string between holders by counting references. Non-empty text gets a record
 * with count one, copies raise the count, and the release that ends it deletes the record. Empty
 * text has no record, so Prendre needs a non-null pointer.
 */
#include "CommunProduits/Affichage/html/KtHtmlTexteRare.h"

#include <atomic>
#include <utility>

struct TTexteRare::TRecord {
    explicit TRecord(String ATexte) : Texte(std::move(ATexte)) {}
    // The records of one tree may be copied into another tree read on another thread.
    std::atomic<int> References{1};
    const String Texte;
};

namespace {

const String& Vide() {
    static const String vide;
    return vide;
}

} // namespace

TTexteRare::TTexteRare(const String& ATexte)
    : FRecord(ATexte.empty() ? nullptr : new TRecord(ATexte)) {}

TTexteRare::TTexteRare(String&& ATexte)
    : FRecord(ATexte.empty() ? nullptr : new TRecord(std::move(ATexte))) {}

TTexteRare::TTexteRare(const char16_t* ATexte)
    : FRecord(ATexte == nullptr || *ATexte == 0 ? nullptr : new TRecord(String(ATexte))) {}

void TTexteRare::Prendre() noexcept {
    FRecord->References.fetch_add(1, std::memory_order_relaxed);
}

void TTexteRare::Affecter(const TTexteRare& AAutre) noexcept {
    TTexteRare copie(AAutre);
    // The temporary now holds the old record, which its destructor releases.
    std::swap(FRecord, copie.FRecord);
}

TTexteRare& TTexteRare::operator=(TTexteRare&& AAutre) noexcept {
    // The source receives this object's former record, so nothing is released here.
    if (this != &AAutre) std::swap(FRecord, AAutre.FRecord);
    return *this;
}

const String& TTexteRare::Texte() const noexcept {
    return FRecord != nullptr ? FRecord->Texte : Vide();
}

void TTexteRare::Lacher() noexcept {
    TRecord* r = std::exchange(FRecord, nullptr);
    // With two holders, the first release reads 2, the second reads 1 and deletes.
    if (r != nullptr && r->References.fetch_sub(1, std::memory_order_acq_rel) == 1) delete r;
}
