#include "communication/TamponEnvoi.h"

#include "platform/rtl/OrdreOctets.h"

TTamponEnvoi::TTamponEnvoi(size_t AReserve, size_t ACharge)
    : FOctets(plateforme::PrendreTampon(AReserve + ACharge)), FDebut(AReserve) {
    FOctets.resize(AReserve);
}

TTamponEnvoi TTamponEnvoi::Copier(const uint8_t* AOctets, size_t ANombre) {
    TTamponEnvoi tampon(KReserveEnTetesEnvoi, ANombre + KRembourrageEnvoi);
    tampon.Ajouter(AOctets, ANombre);
    return tampon;
}

uint8_t* TTamponEnvoi::Etendre(size_t ANombre) {
    const size_t fin = FOctets.size();
    FOctets.resize(fin + ANombre);
    return FOctets.data() + fin;
}

void TTamponEnvoi::Ajouter(const void* AOctets, size_t ANombre) {
    // Copied straight behind the bytes, the room not zeroed first.
    const auto* octets = static_cast<const uint8_t*>(AOctets);
    if (ANombre != 0) FOctets.insert(FOctets.end(), octets, octets + ANombre);
}

void TTamponEnvoi::Ajouter32(uint32_t AValeur) {
    plateforme::EcrireLE32(Etendre(4), AValeur);
}

void TTamponEnvoi::AjouterGuid(const TGUID& AGuid) {
    Ajouter(&AGuid, sizeof AGuid);
}

uint8_t* TTamponEnvoi::Prefixer(size_t ANombre) {
    if (FDebut < ANombre) {
        const size_t ajout = ANombre - FDebut + KReserveEnTetesEnvoi;
        FOctets.insert(FOctets.begin(), ajout, uint8_t(0));
        FDebut += ajout;
    }
    FDebut -= ANombre;
    return FOctets.data() + FDebut;
}

TBytes TTamponEnvoi::Extraire() && {
    if (FDebut != 0)
        FOctets.erase(FOctets.begin(), FOctets.begin() + static_cast<ptrdiff_t>(FDebut));
    FDebut = 0;
    return std::move(FOctets);
}
