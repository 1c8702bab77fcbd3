#pragma once
// Helpers of the tests that run real channels: the console's wait that runs the idle services
// on every turn, a wait through it with a deadline, and a subscriber that keeps what a
// connector's channels did.

#include "communication/I_AbonneCommunication.h"
#include "communication/OptionsServicesDeclarees.h"
#include "communication/PointsDAttacheCanaux.h"
#include "foundation/services/AttenteBloquante.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

// The console's wait without its end of the idle trigger: every turn runs the idle services,
// so that the communication services deliver their events.
class TAttenteTourInactif : public TAttenteBloquante {
    KT_CLASSE(TAttenteTourInactif, TAttenteBloquante)
protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override;
};

// The channels a connector opened (the last one kept) and closed, the reasons of the errors
// it reported and, when asked, the exchanges it received.
class TAbonneCanaux : public TObjetInterfacable, public virtual IAbonneCommunication {
    KT_CLASSE(TAbonneCanaux, TObjetInterfacable)
public:
    TAbonneCanaux() : TObjetInterfacable(true) {}
    void TraiterActivation() override {}
    void TraiterDesactivation() override {}
    void TraiterOuvertureCanal(uint64_t ACanal, const String&) override {
        Canal = ACanal;
        ++NbOuvertures;
    }
    void TraiterFermetureCanal(uint64_t) override { ++NbFermetures; }
    void TraiterEnvoiDonnees(uint64_t, int32_t) override {}
    // Subscribed first, it sees each exchange before the interlocutor takes it.
    void TraiterReceptionDonnees(uint64_t, TBytes& ADonnees) override {
        if (GarderEchanges) Echanges.push_back(ADonnees);
    }
    void TraiterErreur(uint64_t, const String& AMessage, TypeGraviteErreurCommunication) override {
        Raisons.push_back(AMessage);
    }
    void TraiterTrace(const String&) override {}

    uint64_t Canal = CANAL_INVALIDE;
    int NbOuvertures = 0;
    int NbFermetures = 0;
    std::vector<String> Raisons;
    bool GarderEchanges = false;
    std::vector<TBytes> Echanges;
};

namespace essais {

// The options this process declares for a service (OptionsServicesDeclarees.h) for the time
// of a test: the declaration found before comes back, or none, at the end.
class TOptionsDeclarees {
public:
    TOptionsDeclarees(const TGUID& AGuid,
                      const OptionsServicesDeclarees::TOptionsService& AOptions);
    ~TOptionsDeclarees();
    TOptionsDeclarees(const TOptionsDeclarees&) = delete;
    TOptionsDeclarees& operator=(const TOptionsDeclarees&) = delete;

private:
    TGUID FGuid;
    bool FAvant;
    OptionsServicesDeclarees::TOptionsService FOptionsAvant;
};

// Waits through AAttente, so that its idle turns deliver the events, until the function holds
// or the deadline passes; true when it held.
bool AttendrePar(TAttenteBloquante* AAttente, const std::function<bool()>& AFonction,
                 std::chrono::milliseconds ADelai = std::chrono::seconds(20));

} // namespace essais
