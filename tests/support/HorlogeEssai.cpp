#include "tests/support/HorlogeEssai.h"

#include "platform/rtl/Horloge.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Messages.h"

namespace essais {

THorlogeEssai::THorlogeEssai(uint64_t ADepartMs) : FMaintenant(ADepartMs) {
    plateforme::PiloterHorloge(FMaintenant);
}

THorlogeEssai::~THorlogeEssai() {
    plateforme::LibererHorloge();
}

void THorlogeEssai::Pomper() {
    if (Application) {
        Application->ProcessMessages();
        return;
    }
    TMsg message;
    while (plateforme::ExtraireMessage(message))
        DispatchMessage(message);
}

void THorlogeEssai::Sauter(uint64_t AMs) {
    FMaintenant += AMs;
    plateforme::PiloterHorloge(FMaintenant);
}

void THorlogeEssai::Avancer(uint64_t AMs) {
    const uint64_t fin = FMaintenant + AMs;
    Pomper();
    uint64_t echeance = 0;
    while (plateforme::ProchaineEcheanceMinuterie(echeance) && echeance <= fin) {
        // Taken at the previous stop, a timer is due later: a due instant not in the
        // future means nothing takes it, and the clock would not move.
        if (echeance <= FMaintenant) break;
        FMaintenant = echeance;
        plateforme::PiloterHorloge(FMaintenant);
        Pomper();
    }
    FMaintenant = fin;
    plateforme::PiloterHorloge(FMaintenant);
    Pomper();
}

} // namespace essais
