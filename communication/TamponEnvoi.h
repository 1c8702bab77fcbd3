#pragma once
// The bytes of one send, with room kept in front of them: each floor of the send path puts
// its header there (request, message block, packet, exchange, frame) without moving what the
// floors above wrote, as a network stack's headroom. A floor that seals seals in place.
//
//   TTamponEnvoi t(KReserveEnTetesEnvoi, taille);
//   t.Ajouter(charge.data(), charge.size());
//   plateforme::EcrireLE32(t.Prefixer(4), drapeaux); // a header in front, nothing moved

#include "platform/rtl/Flux.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/TamponsRecycles.h"

#include <cstddef>
#include <cstdint>
#include <utility>

// Enough room for every header of the send path: request (28), message block (44), packet
// flags and length (8), exchange list (8), frame (16); the older layout's 36 + 16 fit too.
inline constexpr size_t KReserveEnTetesEnvoi = 128;
// The room behind: a block cipher's padding (at most one block) seals in place.
inline constexpr size_t KRembourrageEnvoi = 16;

class TTamponEnvoi {
public:
    TTamponEnvoi() = default;
    // AReserve bytes of room in front, and capacity for ACharge bytes after them.
    explicit TTamponEnvoi(size_t AReserve, size_t ACharge = 0);
    // Bytes without room: the first header put in front moves them once.
    explicit TTamponEnvoi(TBytes AOctets) : FOctets(std::move(AOctets)) {}
    // The bytes' storage is kept on the thread for a next message (PrendreTampon).
    ~TTamponEnvoi() { plateforme::RendreTampon(std::move(FOctets)); }
    TTamponEnvoi(TTamponEnvoi&&) noexcept = default;
    TTamponEnvoi& operator=(TTamponEnvoi&&) noexcept = default;
    TTamponEnvoi(const TTamponEnvoi&) = default;
    TTamponEnvoi& operator=(const TTamponEnvoi&) = default;
    // ANombre bytes copied once behind the room of every header of the send path and before
    // the room of a cipher's padding: a payload written elsewhere joins the one-copy path.
    static TTamponEnvoi Copier(const uint8_t* AOctets, size_t ANombre);
    static TTamponEnvoi Copier(const TBytes& AOctets) {
        return Copier(AOctets.data(), AOctets.size());
    }

    const uint8_t* Donnees() const { return FOctets.data() + FDebut; }
    uint8_t* Donnees() { return FOctets.data() + FDebut; }
    size_t Taille() const { return FOctets.size() - FDebut; }
    bool Vide() const { return Taille() == 0; }
    const uint8_t* begin() const { return Donnees(); }
    const uint8_t* end() const { return FOctets.data() + FOctets.size(); }
    // The room left in front.
    size_t Reserve() const { return FDebut; }

    // ANombre bytes more at the end; their address.
    uint8_t* Etendre(size_t ANombre);
    void Ajouter(const void* AOctets, size_t ANombre);
    void Ajouter32(uint32_t AValeur); // little-endian
    void AjouterGuid(const TGUID& AGuid);
    // The last bytes go, ATaille are kept.
    void Tronquer(size_t ATaille) { FOctets.resize(FDebut + ATaille); }
    // A header of ANombre bytes in front; its address. Without room enough, the bytes move up
    // once, with KReserveEnTetesEnvoi more room.
    uint8_t* Prefixer(size_t ANombre);
    // The first ANombre bytes go (written already).
    void Retirer(size_t ANombre) { FDebut += ANombre; }

    // The whole array and where the bytes begin in it: a floor that seals in place works on
    // the array from that offset to its end.
    TBytes& Tableau() { return FOctets; }
    size_t Debut() const { return FDebut; }

    // The bytes alone; moved out without a copy when no room is left in front.
    TBytes Extraire() &&;

private:
    TBytes FOctets;
    size_t FDebut = 0;
};
