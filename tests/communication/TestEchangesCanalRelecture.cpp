// The exchange reader keeps its packet and message lists from one exchange to the next: an
// exchange received while the messages of another are handed over (a delivery that runs the
// loop) must neither overwrite them nor lose its own, and a refused exchange leaves nothing
// behind for the next one.

#include "communication/EchangesCanal.h"
#include "communication/MessagesInterlocuteur.h"
#include "platform/rtl/OrdreOctets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class TBout : public ISortieEchangesCanal, public IRemiseMessagesCanal {
public:
    TBout() : Echanges(*this, *this, KVersionEchanges17, TGUID{}) {}

    void EnvoyerEchange(TTamponEnvoi AEchange, int32_t) override {
        Envois.push_back(std::move(AEchange).Extraire());
    }
    void DemanderExecutionDifferee(TypeOptionExecutionDemandeDiffereeService) override {}
    void FermerCanalSurRefus(const String&, TypeGraviteErreurCommunication) override { ++Refus; }
    void RemettreMessage(const TGUID&, const TGUID&, int32_t, uint32_t,
                         const TBytes& ADonnees) override {
        Recus.emplace_back(ADonnees.begin(), ADonnees.end());
        if (PendantRemise) std::exchange(PendantRemise, nullptr)();
    }

    void Envoyer(uint32_t AAutorisations, const std::string& ATexte) {
        Echanges.EnvoyerMessage(TGUID{}, TGUID{}, 7, MSG_CHIFFREMENT_FIXE | AAutorisations,
                                TBytes(ATexte.begin(), ATexte.end()));
    }

    std::vector<TBytes> Envois;
    std::vector<std::string> Recus;
    int Refus = 0;
    std::function<void()> PendantRemise;
    TEchangesCanal Echanges;
};

} // namespace

TEST(EchangesCanalRelecture, UnEchangeRecuPendantUneRemiseGardeLesSiensEtLesAutres) {
    TBout a, b;
    a.Envoyer(MSG_GROUPE, "un");
    a.Envoyer(MSG_REQUETE, "deux");
    a.Envoyer(MSG_REQUETE, "trois");
    a.Envoyer(MSG_REQUETE, "quatre");
    ASSERT_EQ(3u, a.Envois.size());
    // The second exchange comes in while the first one's first message is handed over.
    b.PendantRemise = [&] { b.Echanges.TraiterReceptionEchange(a.Envois[1]); };
    b.Echanges.TraiterReceptionEchange(a.Envois[0]);
    EXPECT_EQ((std::vector<std::string>{"un", "trois", "deux"}), b.Recus);

    // A refused exchange (a packet cut short) delivers nothing, and leaves nothing to the next.
    TBytes tronque = a.Envois[0];
    tronque.resize(tronque.size() - 16);
    b.Echanges.TraiterReceptionEchange(tronque);
    EXPECT_EQ(1, b.Refus);
    EXPECT_EQ(3u, b.Recus.size());
}

// A refusal at the second packet, the first one read already: nothing of it is delivered,
// then or with the next exchange.
TEST(EchangesCanalRelecture, UnRefusNeLaissePasSesMessagesAuSuivant) {
    TBout a, b;
    a.Envoyer(MSG_GROUPE, "un");
    a.Envoyer(MSG_REQUETE, "deux");
    a.Envoyer(MSG_REQUETE, "trois");
    ASSERT_EQ(2u, a.Envois.size());
    TBytes abime = a.Envois[0];
    // The clear flags of the second packet no longer match its sealed block's.
    const size_t longueur = plateforme::LireLE32(abime.data() + 8);
    abime[8 + 4 + longueur + 4 + 3] ^= 0x40;
    b.Echanges.TraiterReceptionEchange(abime);
    EXPECT_EQ(1, b.Refus);
    EXPECT_TRUE(b.Recus.empty());
    b.Echanges.TraiterReceptionEchange(a.Envois[1]);
    EXPECT_EQ(std::vector<std::string>{"trois"}, b.Recus);
}
