// The client's interlocutor joining the simulated server in another process over TCP on the
// loopback (port 0). Before the channel has a key of its own, the announcements cross under
// the machine's fixed key, the built-in one or the one its setting gives, as on pipes; the
// calls of a service sealed with the channel key pass once both ends have installed it. The
// exchanges the console receives are opened here with each key to show which one sealed them.

#include "communication/EchangesCanal.h"
#include "communication/MessagesInterlocuteur.h"
#include "platform/rtl/CompressionZlib.h"
#include "platform/rtl/OrdreOctets.h"
#include "tests/communication/EssaisPairServeur.h"
#include "tests/support/SecretMachineEssai.h"
#include "windows/Chiffrement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The packets of layout-17 exchanges, in order.
std::vector<TBytes> Paquets(const std::vector<TBytes>& AEchanges) {
    std::vector<TBytes> paquets;
    for (const TBytes& e : AEchanges)
        for (TBytes& p : EchangesCanal::LireListePaquets(e.data(), e.size()))
            paquets.push_back(std::move(p));
    return paquets;
}

// The cipher opens the packet's sealed block (inflated when compressed), and the block
// repeats the clear flags.
bool Ouvre(IChiffreur* AChiffreur, const TBytes& APaquet) {
    TBytes bloc;
    if (APaquet.size() <= 4 ||
        !AChiffreur->EssayerDechiffrer(APaquet.data() + 4,
                                       static_cast<uint32_t>(APaquet.size() - 4), bloc))
        return false;
    const uint32_t drapeaux = plateforme::LireLE32(APaquet.data());
    TBytes inflate;
    if ((drapeaux & MSG_COMPRESSE) &&
        !plateforme::EssayerDecompresserZlib(bloc.data(), bloc.size(), 1 << 24, inflate))
        return false;
    const TBytes& clair = (drapeaux & MSG_COMPRESSE) ? inflate : bloc;
    return clair.size() >= KTailleEnTeteBlocEchange &&
           plateforme::LireLE32(clair.data()) == drapeaux;
}

Ref<IChiffreur> ChiffreurFixe(const TBytes& ACle) {
    return Chiffrement::CreerChiffreurAES(ACle, TBytes{});
}

struct TCasCleFixe {
    const char* Nom;
    std::string Hexa; // empty: no setting, the built-in key
};

// Its name, not its bytes, in the test's listing.
void PrintTo(const TCasCleFixe& ACas, std::ostream* AFlux) {
    *AFlux << ACas.Nom;
}

} // namespace

class PairServeurTcpCleFixe_ : public EssaiPairServeur,
                               public ::testing::WithParamInterface<TCasCleFixe> {};

TEST_P(PairServeurTcpCleFixe_, AnnoncesSousLaCleFixePuisAppelsSousLaCleDuCanal) {
    const TBytes parDefaut(std::begin(KCleFixeEchangesParDefaut),
                           std::end(KCleFixeEchangesParDefaut));
    essais::TSecretMachineEssai reglage("CleFixeEchanges");
    TBytes cleFixe = parDefaut;
    if (!GetParam().Hexa.empty()) {
        ASSERT_TRUE(reglage.Ecrire(GetParam().Hexa));
        cleFixe = OctetsDeHexa(GetParam().Hexa);
    }
    FCanaux->GarderEchanges = true;
    ASSERT_NO_FATAL_FAILURE(ConnecterTcp(false, true));
    ASSERT_TRUE(AttendreQue([&] { return ImageDuServeur() != nullptr; }));
    FDistant = ImageDuServeur();

    // The server announced itself before any key: fixed-cipher packets under the setting.
    const std::vector<TBytes> annonces = Paquets(FCanaux->Echanges);
    ASSERT_FALSE(annonces.empty());
    const Ref<IChiffreur> fixe = ChiffreurFixe(cleFixe);
    const Ref<IChiffreur> autreFixe =
        ChiffreurFixe(GetParam().Hexa.empty() ? OctetsDeHexa(KCleCanalHexa) : parDefaut);
    for (const TBytes& p : annonces) {
        EXPECT_NE(0u, plateforme::LireLE32(p.data()) & MSG_CHIFFREMENT_FIXE);
        EXPECT_TRUE(Ouvre(fixe.Get(), p));
        EXPECT_FALSE(Ouvre(autreFixe.Get(), p));
    }

    ASSERT_NO_FATAL_FAILURE(InstallerCleCanal(KCleCanalHexa));
    FCanaux->Echanges.clear();
    FDistant->ChargerProxies(nullptr);
    ASSERT_TRUE(FDistant->GetListeProxies()->TryGetService(FAppel));
    String xml;
    FAppel->GetFluxXML(xml);
    EXPECT_EQ(u"<OptionsDynamiques/>", xml);
    EXPECT_TRUE(FCanaux->Raisons.empty()) << plateforme::EnUtf8(FCanaux->Raisons.front());

    // The answer to the call came sealed with the channel key, not the fixed one.
    const Ref<IChiffreur> duCanal =
        Chiffrement::CreerChiffreurAESDepuisSecret(OctetsDeHexa(KCleCanalHexa));
    int reponsesSousCleCanal = 0;
    for (const TBytes& p : Paquets(FCanaux->Echanges)) {
        const uint32_t drapeaux = plateforme::LireLE32(p.data());
        if ((drapeaux & MSG_CHIFFREMENT_FIXE) || !(drapeaux & MSG_REPONSE)) continue;
        ++reponsesSousCleCanal;
        EXPECT_TRUE(Ouvre(duCanal.Get(), p));
        EXPECT_FALSE(Ouvre(fixe.Get(), p));
    }
    EXPECT_GT(reponsesSousCleCanal, 0);
}

INSTANTIATE_TEST_SUITE_P(Reglages, PairServeurTcpCleFixe_,
                         ::testing::Values(TCasCleFixe{"CleIntegree", ""},
                                           TCasCleFixe{"CleDuReglage",
                                                       "00112233445566778899aabbccddeeff"}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Nom); });
