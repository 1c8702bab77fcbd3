#include "foundation/declarations/RoutinesPartagees.h"

#include "platform/system/Debogueur.h"

#include <array>
#include <atomic>

namespace {

// A light desktop theme, by the platform's colour index, as $00BBGGRR.
constexpr std::array<int32_t, 31> kCouleursSysteme = {
    0xC8C8C8, // scroll bar
    0x000000, // desktop
    0xD1B499, // active caption
    0xDBCDBF, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xFCF7F4, // inactive border
    0xABABAB, // application workspace
    0xD77800, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // info text
    0xE1FFFF, // info background
    0x000000, // unused index
    0xCC6600, // hot light
    0xEAD1B9, // gradient of the active caption
    0xF2E4D7, // gradient of the inactive caption
    0xFF9933, // menu highlight
    0xF0F0F0, // menu bar
};

int32_t CouleurSystemeParDefaut(uint8_t AIndice) {
    return AIndice < kCouleursSysteme.size() ? kCouleursSysteme[AIndice] : 0;
}

// Set once by the class library, read from any thread.
std::atomic<RoutinesPartagees::TFournisseurCouleurSysteme> gFournisseur{&CouleurSystemeParDefaut};

} // namespace

namespace RoutinesPartagees {

int32_t CouleurEnRGB(int32_t ACouleur) {
    if (ACouleur >= 0) return ACouleur;
    return gFournisseur.load(std::memory_order_acquire)(static_cast<uint8_t>(ACouleur & 0xFF));
}

void DefinirFournisseurCouleurSysteme(TFournisseurCouleurSysteme AFournisseur) {
    gFournisseur.store(AFournisseur ? AFournisseur : &CouleurSystemeParDefaut,
                       std::memory_order_release);
}

void TracerEtapeModule(const String&) {}

void TracerEtapeInvocation() {}

bool EchecIcu(int32_t AStatut) {
    return AStatut > 0;
}

void PointArretDebogueur() {
    plateforme::DebugBreak();
}

} // namespace RoutinesPartagees
