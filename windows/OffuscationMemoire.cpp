#include "windows/OffuscationMemoire.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <random>

const Char* const RS_OffuscationEndommagee = u"Les données offusquées sont endommagées";

KT_DEFINIR_CLASSE(EDesoffuscation, Exception)

namespace {

constexpr size_t KTailleCle = 32;
constexpr size_t KTailleControle = 4;

const std::array<uint8_t, KTailleCle>& Cle() {
    static const std::array<uint8_t, KTailleCle> cle = [] {
        std::array<uint8_t, KTailleCle> c{};
        std::random_device alea;
        for (auto& octet : c)
            octet = static_cast<uint8_t>(alea());
        return c;
    }();
    return cle;
}

// The key stream also depends on the position, so that repeated bytes do not show.
uint8_t Masque(size_t APosition) {
    return static_cast<uint8_t>(Cle()[APosition % KTailleCle] ^ (APosition * 167u + 13u));
}

uint32_t Controle(const uint8_t* AOctets, size_t ATaille) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt; secrets are far below that, but stay safe.
    while (ATaille > 0) {
        const uInt morceau = ATaille > 0x40000000u ? 0x40000000u : static_cast<uInt>(ATaille);
        crc = crc32(crc, AOctets, morceau);
        AOctets += morceau;
        ATaille -= morceau;
    }
    return static_cast<uint32_t>(crc) ^ 0xA5C3E1F7u;
}

template <class T>
void EffacerMemoire(T* ADebut, size_t ANombre) {
    volatile T* p = ADebut;
    for (size_t i = 0; i < ANombre; ++i)
        p[i] = T{};
}

} // namespace

namespace OffuscationMemoire {

TBytes Offusquer(const TBytes& AClair) {
    TBytes r(KTailleControle + AClair.size());
    const uint32_t controle = Controle(AClair.data(), AClair.size());
    for (size_t i = 0; i < KTailleControle; ++i)
        r[i] = static_cast<uint8_t>((controle >> (8 * i)) ^ Masque(i));
    for (size_t i = 0; i < AClair.size(); ++i)
        r[KTailleControle + i] = AClair[i] ^ Masque(KTailleControle + i);
    return r;
}

TBytes Desoffusquer(const TBytes& AOffusque) {
    if (AOffusque.size() < KTailleControle) throw EDesoffuscation(RS_OffuscationEndommagee);
    uint32_t controle = 0;
    for (size_t i = 0; i < KTailleControle; ++i)
        controle |= static_cast<uint32_t>(AOffusque[i] ^ Masque(i)) << (8 * i);
    TBytes clair(AOffusque.size() - KTailleControle);
    for (size_t i = 0; i < clair.size(); ++i)
        clair[i] = AOffusque[KTailleControle + i] ^ Masque(KTailleControle + i);
    if (Controle(clair.data(), clair.size()) != controle) {
        Effacer(clair);
        throw EDesoffuscation(RS_OffuscationEndommagee);
    }
    return clair;
}

void Effacer(String& ATexte) {
    EffacerMemoire(ATexte.data(), ATexte.size());
    ATexte.clear();
}

void Effacer(TBytes& AOctets) {
    EffacerMemoire(AOctets.data(), AOctets.size());
    AOctets.clear();
}

} // namespace OffuscationMemoire

TypeTexteOffusque TypeTexteOffusque::DepuisClair(const String& ATexte) {
    std::string utf8 = plateforme::EnUtf8(ATexte);
    TBytes clair(utf8.begin(), utf8.end());
    EffacerMemoire(utf8.data(), utf8.size());
    TypeTexteOffusque r{OffuscationMemoire::Offusquer(clair)};
    OffuscationMemoire::Effacer(clair);
    return r;
}

String TypeTexteOffusque::EnClair() const {
    if (Octets.empty()) return String();
    TBytes clair = OffuscationMemoire::Desoffusquer(Octets);
    String r = plateforme::DeUtf8(
        std::string_view(reinterpret_cast<const char*>(clair.data()), clair.size()));
    OffuscationMemoire::Effacer(clair);
    return r;
}
