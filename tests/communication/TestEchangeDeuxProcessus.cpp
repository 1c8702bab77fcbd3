// Two processes exchanging framed blocks through the real end points and the real
// communication sequencer, each side running its own loop: over a named pipe and over
// loopback TCP, both directions at once, small, empty and large blocks, every byte checked.

#include "communication/I_AbonneCommunication.h"
#include "communication/PointsDAttacheCanaux.h"
#include "communication/SequenceurCommunication.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/system/PortCompletion.h"
#include "platform/system/Sockets.h"
#include "tests/support/EcouteBoucle.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/PointDAttacheSocketAcceptee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/socket.h>

using namespace plateforme;
using essais::NomTubeDuTest;

namespace {

constexpr int KNbBlocs = 200;
// Writes in flight at once on each side: reads and writes of both sides overlap.
constexpr int KFenetreEcriture = 8;
constexpr auto KDelaiEchange = std::chrono::seconds(20);
constexpr uint8_t KCoteServeur = 1;
constexpr uint8_t KCoteClient = 2;
const char* const KVariablePort = "KT_ESSAI_PORT_ECHANGE";

// Four blocks of 1 to 4 MiB, some empty ones, the others up to 9000 bytes.
size_t TailleBloc(int AIndex) {
    if (AIndex % 50 == 10) return static_cast<size_t>(1 + AIndex / 50) << 20;
    if (AIndex % 9 == 0) return 0;
    return 1 + (static_cast<uint32_t>(AIndex) * 2654435761u >> 7) % 9000;
}

// Deterministic contents by side and index: a slipped, lost or repeated block shows.
TBytes ContenuBloc(uint8_t ACote, int AIndex) {
    TBytes octets(TailleBloc(AIndex));
    uint32_t x = (uint32_t{ACote} << 24 ^ static_cast<uint32_t>(AIndex) * 0x9E3779B9u) | 1;
    for (uint8_t& octet : octets) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        octet = static_cast<uint8_t>(x >> 11);
    }
    return octets;
}

// One side of the exchange: sends its own series, checks the peer's. The closing side
// closes its channel once everything went both ways; the other one stops when the peer
// has gone.
class TAbonneEchange : public TInterfacedObject, public virtual IAbonneCommunication {
    KT_CLASSE(TAbonneEchange, TInterfacedObject)
public:
    TAbonneEchange(uint8_t ACoteLocal, uint8_t ACoteDistant, bool AFermeQuandFini)
        : FCoteLocal(ACoteLocal), FCoteDistant(ACoteDistant), FFermeQuandFini(AFermeQuandFini) {}

    void TraiterActivation() override { Activee = true; }
    void TraiterDesactivation() override { Desactivee = true; }
    void TraiterOuvertureCanal(uint64_t ACanal, const String&) override {
        ++NbOuvertures;
        FCanal = ACanal;
        while (Envoyes < KFenetreEcriture)
            EnvoyerSuivant();
    }
    void TraiterFermetureCanal(uint64_t ACanal) override {
        if (ACanal != FCanal) return;
        ++NbFermetures;
        // The spare openings of a server end point would keep the loop alive.
        if (!FFermeQuandFini) Sequenceur->SignalerCommandes();
    }
    void TraiterEnvoiDonnees(uint64_t ACanal, int32_t AIdEchange) override {
        if (ACanal != FCanal || AIdEchange != Confirmes + 1)
            Ecarts.push_back("envoi " + std::to_string(AIdEchange) + " après " +
                             std::to_string(Confirmes));
        ++Confirmes;
        EnvoyerSuivant();
        FermerSiFini();
    }
    void TraiterReceptionDonnees(uint64_t ACanal, TBytes& ADonnees) override {
        if (Recus >= KNbBlocs || ACanal != FCanal) {
            Ecarts.push_back("bloc en trop de " + std::to_string(ADonnees.size()) + " octets");
        } else {
            const TBytes attendu = ContenuBloc(FCoteDistant, Recus);
            if (ADonnees.size() != attendu.size()) {
                Ecarts.push_back("bloc " + std::to_string(Recus) + " : " +
                                 std::to_string(ADonnees.size()) + " octets au lieu de " +
                                 std::to_string(attendu.size()));
            } else {
                const auto ecart = std::mismatch(attendu.begin(), attendu.end(), ADonnees.begin());
                if (ecart.first != attendu.end())
                    Ecarts.push_back("bloc " + std::to_string(Recus) + " : octet " +
                                     std::to_string(ecart.first - attendu.begin()) + " faux");
            }
        }
        ++Recus;
        ADonnees.clear();
        FermerSiFini();
    }
    void TraiterErreur(uint64_t, const String& AMessage,
                       TypeGraviteErreurCommunication AGravite) override {
        Erreurs.push_back(std::to_string(AGravite) + " " + EnUtf8(AMessage));
    }
    void TraiterTrace(const String& ATrace) override { Erreurs.push_back(EnUtf8(ATrace)); }

    TSequenceurCommunication* Sequenceur = nullptr;
    bool Activee = false, Desactivee = false;
    int NbOuvertures = 0, NbFermetures = 0, Envoyes = 0, Confirmes = 0, Recus = 0;
    std::vector<std::string> Erreurs, Ecarts;

private:
    void EnvoyerSuivant() {
        if (Envoyes >= KNbBlocs) return;
        ++Envoyes;
        Sequenceur->DemanderEnvoiDonnees(FCanal, ContenuBloc(FCoteLocal, Envoyes - 1), Envoyes);
    }
    void FermerSiFini() {
        if (!FFermeQuandFini || FFermetureDemandee || Recus < KNbBlocs || Confirmes < KNbBlocs)
            return;
        // Everything of the peer was read: closing now loses nothing on either side.
        FFermetureDemandee = true;
        Sequenceur->DemanderFermetureCanal(FCanal, String(), gecPonctuelle);
    }

    uint8_t FCoteLocal, FCoteDistant;
    bool FFermeQuandFini;
    bool FFermetureDemandee = false;
    uint64_t FCanal = CANAL_INVALIDE;
};

// Woken when the loop idles or when asked: stops everything once asked or past the
// deadline.
class TCommandesEchange : public TParamOperationOverlapped {
public:
    std::function<void()> Action;
    void TraiterFinOperation(int32_t, uint32_t) override { Action(); }
};

class TSequenceurEchange : public TSequenceurCommunication {
public:
    using TSequenceurCommunication::TSequenceurCommunication;
    void InstallerCommandes(std::function<void()> AAction) {
        auto* commandes = Creer<TCommandesEchange>();
        commandes->Action = std::move(AAction);
        FParamCommandes = commandes;
    }
};

struct TBilanEchange {
    bool DelaiDepasse = false;
    Ref<IAbonneCommunication> RefAbonne;
    TAbonneEchange* Abonne = nullptr;
};

// Runs one side as its communication thread would; AApresInitialisation runs between the
// start of the end point and the loop (the peer process may be started there).
TBilanEchange Echanger(IPointDAttacheCanauxCommunication* APointDAttache, uint8_t ACoteLocal,
                       uint8_t ACoteDistant, bool AFermeQuandFini,
                       const std::function<void()>& AApresInitialisation = {}) {
    TBilanEchange bilan;
    bilan.Abonne = Creer<TAbonneEchange>(ACoteLocal, ACoteDistant, AFermeQuandFini);
    bilan.RefAbonne = bilan.Abonne;
    auto* sequenceur = Creer<TSequenceurEchange>(APointDAttache, bilan.Abonne, true);
    bilan.Abonne->Sequenceur = sequenceur;
    const auto echeance = std::chrono::steady_clock::now() + KDelaiEchange;
    sequenceur->SetAttenteMax(100);
    sequenceur->InstallerCommandes([&bilan, sequenceur, echeance, AFermeQuandFini] {
        const bool pairParti = !AFermeQuandFini && bilan.Abonne->NbFermetures > 0;
        if (!pairParti && std::chrono::steady_clock::now() < echeance) return;
        bilan.DelaiDepasse = !pairParti;
        sequenceur->DemanderArret(true);
    });
    try {
        sequenceur->Initialiser();
        if (AApresInitialisation) AApresInitialisation();
        sequenceur->Boucler();
        sequenceur->Finaliser();
    } catch (...) {
        sequenceur->Finaliser();
        sequenceur->Free();
        throw;
    }
    sequenceur->Free();
    return bilan;
}

void VerifierBilan(const TBilanEchange& ABilan) {
    const TAbonneEchange& a = *ABilan.Abonne;
    EXPECT_FALSE(ABilan.DelaiDepasse);
    EXPECT_EQ(std::vector<std::string>(), a.Erreurs);
    EXPECT_EQ(std::vector<std::string>(), a.Ecarts);
    EXPECT_TRUE(a.Activee);
    EXPECT_TRUE(a.Desactivee);
    EXPECT_EQ(1, a.NbOuvertures);
    EXPECT_EQ(1, a.NbFermetures);
    EXPECT_EQ(KNbBlocs, a.Confirmes);
    EXPECT_EQ(KNbBlocs, a.Recus);
}

} // namespace

TEST(EchangeDeuxProcessus, TubeNomme) {
    if (essais::RoleEnfant() == "client") {
        Ref<IPointDAttacheCanauxCommunication> client =
            Creer<TPointDAttacheClientTubeNomme>(NomTubeDuTest(), 0xC0000000, 0);
        VerifierBilan(Echanger(client.Get(), KCoteClient, KCoteServeur, true));
        return;
    }
    Ref<IPointDAttacheCanauxCommunication> serveur = Creer<TPointDAttacheServeurTubesNommes>(
        NomTubeDuTest(), 0x40080003, 0, 255, 65536, 65536, 50, u"D:(D;;GA;;;NU)(A;;GA;;;WD)");
    std::unique_ptr<essais::TProcessusEnfant> enfant;
    // The instances exist once the sequencer has started: the client finds them at once.
    const TBilanEchange bilan = Echanger(serveur.Get(), KCoteServeur, KCoteClient, false, [&] {
        enfant = std::make_unique<essais::TProcessusEnfant>("client");
    });
    VerifierBilan(bilan);
    ASSERT_TRUE(enfant);
    EXPECT_EQ(0, enfant->Attendre());
}

TEST(EchangeDeuxProcessus, Tcp) {
    if (essais::RoleEnfant() == "client") {
        const char* port = std::getenv(KVariablePort);
        ASSERT_NE(nullptr, port);
        const sockaddr_storage cible =
            essais::AdresseBoucle(AF_INET, static_cast<uint16_t>(std::atoi(port)));
        Ref<IPointDAttacheCanauxCommunication> client = Creer<TPointDAttacheClientSocket>(cible);
        VerifierBilan(Echanger(client.Get(), KCoteClient, KCoteServeur, true));
        return;
    }
    essais::TEcouteBoucle ecoute;
    ASSERT_NE(INVALID_SOCKET, ecoute.Socket());
    ::setenv(KVariablePort, std::to_string(ecoute.Port()).c_str(), 1);
    essais::TProcessusEnfant enfant("client");
    ::unsetenv(KVariablePort);
    const int accepte = ecoute.Accepter(KDelaiEchange);
    ecoute.Fermer();
    ASSERT_GE(accepte, 0);
    Ref<IPointDAttacheCanauxCommunication> serveur = Creer<TPointDAttacheSocketAcceptee>(accepte);
    VerifierBilan(Echanger(serveur.Get(), KCoteServeur, KCoteClient, false));
    EXPECT_EQ(0, enfant.Attendre());
}

KT_DEFINIR_CLASSE(TAbonneEchange, TInterfacedObject, IAbonneCommunication)
