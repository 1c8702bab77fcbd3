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
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/support/Outils.h"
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

// --- a description rewritten on the way ---------------------------------------------------------

namespace {

struct TCasReecriture {
    const char* Nom;
    const char* Commande;  // the rewriting the peer applies to what it sends
    const char16_t* Ecart; // the refusal's difference
};

void PrintTo(const TCasReecriture& ACas, std::ostream* AFlux) {
    *AFlux << ACas.Nom;
}

// The flag words of "ok <hex>,<hex>...".
std::vector<uint32_t> DrapeauxLus(const std::string& AReponse) {
    std::vector<uint32_t> drapeaux;
    const std::string prefixe = std::string(pair_serveur::KOk) + " ";
    EXPECT_EQ(prefixe, AReponse.substr(0, prefixe.size())) << AReponse;
    for (size_t debut = prefixe.size(); debut < AReponse.size();) {
        size_t fin = AReponse.find(',', debut);
        if (fin == std::string::npos) fin = AReponse.size();
        drapeaux.push_back(
            static_cast<uint32_t>(std::stoul(AReponse.substr(debut, fin - debut), nullptr, 16)));
        debut = fin + 1;
    }
    return drapeaux;
}

} // namespace

// The server's services go under the channel key; the description of one of them reaches the
// console rewritten (it crosses under the fixed key, whose default is public) so that one
// method, or the whole service, asks for the fixed key or for no answer. The console refuses
// that service with the reason, its other services stay usable, and none of the console's
// calls made afterwards reaches the server under the fixed key.
class PairServeurTcpReecriture_ : public EssaiPairServeur,
                                  public ::testing::WithParamInterface<TCasReecriture> {};

TEST_P(PairServeurTcpReecriture_, DescriptionReecriteRefusee) {
    // A call that is wrongly sent without waiting for its answer ends in time.
    FAttenteMax = Creer<TTimeoutInterlocuteur>(3000);
    ASSERT_NO_FATAL_FAILURE(ConnecterTcp(false, true));
    ASSERT_TRUE(AttendreQue([&] { return ImageDuServeur() != nullptr; }));
    FDistant = ImageDuServeur();
    ASSERT_NO_FATAL_FAILURE(InstallerCleCanal(KCleCanalHexa));
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(GetParam().Commande));

    FDistant->ChargerProxies(nullptr);
    ASSERT_TRUE(FDistant->ProxiesCharges());
    TListeProxiesServicesInvocables* liste = FDistant->GetListeProxies();
    EXPECT_EQ(u"La description reçue du service IServiceASOptionsDynamiquesServeur ne correspond "
              u"pas à sa déclaration locale : " +
                  String(GetParam().Ecart) + u".",
              essais::MessageDe([&] { liste->GetService<IServiceASOptionsDynamiquesServeur>(); }));
    // The loading itself goes under the fixed key: the built-in services' calls.
    for (const uint32_t d : DrapeauxLus(FPair->Commander(pair_serveur::KRequetes)))
        EXPECT_NE(0u, d & MSG_CHIFFREMENT_FIXE) << std::hex << d;

    // Whatever the console can still call goes under the channel key.
    if (liste->TryGetService(FAppel)) {
        String xml;
        essais::MessageDe([&] { FAppel->GetFluxXML(xml); });
        essais::MessageDe([&] { FAppel->SetFluxXML(u"<Reecrit/>", {}, {}); });
    }
    ASSERT_TRUE(liste->TryGetService(FTravaux));
    EXPECT_EQ(8, FTravaux->Doubler(4));
    const std::vector<uint32_t> apres = DrapeauxLus(FPair->Commander(pair_serveur::KRequetes));
    EXPECT_FALSE(apres.empty());
    for (const uint32_t d : apres)
        EXPECT_EQ(0u, d & (MSG_CHIFFREMENT_FIXE | 0x80000u)) << std::hex << d;
    EXPECT_TRUE(FCanaux->Raisons.empty()) << plateforme::EnUtf8(FCanaux->Raisons.front());
}

INSTANTIATE_TEST_SUITE_P(
    Reecritures, PairServeurTcpReecriture_,
    ::testing::Values(
        TCasReecriture{"MethodeSousLaCleFixe", "reecrire GetFluxXML 100",
                       u"méthode 3 (GetFluxXML), les options de communication diffèrent "
                       u"(0x00000100 reçues, 0x00000000 déclarées)"},
        TCasReecriture{"ServiceSousLaCleFixe", "reecrire * 100",
                       u"service, les options de communication diffèrent (0x00000100 reçues, "
                       u"0x00000000 déclarées)"},
        TCasReecriture{"MethodeSansReponse", "reecrire SetFluxXML 80000",
                       u"méthode 4 (SetFluxXML), les options de communication diffèrent "
                       u"(0x00080000 reçues, 0x00000000 déclarées)"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Nom); });
