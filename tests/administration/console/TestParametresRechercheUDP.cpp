/*
 * Checks, against a real XML file on disk, how the UDP search settings are read, defaulted and
 * saved. A test writes the file first, then opens the settings over it, then compares two views:
 * the object's getters and the file as an outside XML reader sees it. The order matters, since
 * opening may itself rewrite the file. What the tests share is the path, which the fixture makes
 * different for each test.
 */
#include "administration/console/ParametresRechercheUDP.h"
#include "platform/rtl/Chaines.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/Xmllint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Leaves ROOT open: Ecrire adds the closing tag, so the content passed to it must be balanced by
// itself.
const std::string kDebut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\">";

std::string Element(const std::string& AEnfants) {
    return "<PARAMETRESCONNEXIONSCLIENT VERSION=\"1\">" + AEnfants +
           "</PARAMETRESCONNEXIONSCLIENT>";
}

class ParametresRechercheUDP : public ::testing::Test {
protected:
    // The running test's name is part of the path, so one test never reads a file left by another.
    // Only the folder is made here; the file exists once Ecrire has run.
    void SetUp() override {
        fichier_ = fs::path(essais::DossierEssai()) / "recherche-udp" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() / "console.xcfg";
        fs::create_directories(fichier_.parent_path());
    }

    void Ecrire(const std::string& AContenu) {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before Ouvrir reads it. Truncating lets a shorter content
        // replace a longer one.
        std::ofstream(fichier_, std::ios::binary | std::ios::trunc)
            << kDebut + AContenu + "</ROOT>";
    }

    // Builds new persistence and settings objects on each call, so a second call shows what the
    // file holds and not what an earlier object remembers.
    Ref<TParametresRechercheUDP> Ouvrir() {
        Ref<IPersistanceParametresApplicatif> persistance(
            TPersistanceParametresApplicatif::Create(plateforme::DeUtf8(fichier_.string()), u"1"));
        return Ref<TParametresRechercheUDP>(Creer<TParametresRechercheUDP>(
            persistance.Get(),
            TypeParametresRechercheUDPClient::Create(KPortRechercheUDPParDefaut)));
    }

    // XPath's string() gives an empty text for a missing node, so an element that was not written
    // fails the comparison with its expected value.
    std::string Valeur(const std::string& AEnfant) {
        return essais::XPathXmllint(fichier_,
                                    "string(/ROOT/PARAMETRESCONNEXIONSCLIENT/" + AEnfant + ")");
    }

    fs::path fichier_;
};

} // namespace

TEST_F(ParametresRechercheUDP, DefautsSansElementEtRienEcrit) {
    Ecrire("");
    // Taken before opening, so that a write made by the opening itself would show as a difference.
    const std::string avant = essais::LireFichier(fichier_.string());
    auto p = Ouvrir();
    const TypeParametresRechercheUDPClient r = p->GetParametres();
    EXPECT_EQ(55000, r.PortUDP);
    EXPECT_EQ((std::vector<uint8_t>{239, 192, 0, 48}), r.AdresseMulticastIPv4);
    // Bytes FF 88, then zeros, then 30: the address written ff88::30 in the table of unusable
    // values.
    std::vector<uint8_t> v6(16, 0);
    v6[0] = 0xFF;
    v6[1] = 0x88;
    v6[15] = 0x30;
    EXPECT_EQ(v6, r.AdresseMulticastIPv6);
    EXPECT_EQ(avant, essais::LireFichier(fichier_.string()));
}

// Usable stored values are taken and the file left alone; the setters save only a change.
TEST_F(ParametresRechercheUDP, ValeursLuesPuisEnregistrees) {
    Ecrire(Element("<PORTUDPSERVEUR>56000</PORTUDPSERVEUR>"
                   "<ADRESSEGROUPEMULTICASTV4>239.1.2.3</ADRESSEGROUPEMULTICASTV4>"
                   "<ADRESSEGROUPEMULTICASTV6>ff05::1</ADRESSEGROUPEMULTICASTV6>"));
    const std::string avant = essais::LireFichier(fichier_.string());
    auto p = Ouvrir();
    EXPECT_EQ(56000, p->GetParametres().PortUDP);
    EXPECT_EQ((std::vector<uint8_t>{239, 1, 2, 3}), p->GetParametres().AdresseMulticastIPv4);
    EXPECT_EQ(0xFF, p->GetParametres().AdresseMulticastIPv6[0]);
    EXPECT_EQ(0x05, p->GetParametres().AdresseMulticastIPv6[1]);
    EXPECT_EQ(avant, essais::LireFichier(fichier_.string()));
    // The defaults stay apart from the values read: 55000 here while the port in force is 56000.
    EXPECT_EQ(55000, p->GetParametresParDefaut().PortUDP);

    // The same port as the one read, so the file must stay identical to the byte.
    p->SetPortUDP(56000);
    EXPECT_EQ(avant, essais::LireFichier(fichier_.string()));
    p->SetPortUDP(56001);
    p->SetAdresseMulticastIPv4({239, 9, 9, 9});
    EXPECT_EQ("56001", Valeur("PORTUDPSERVEUR"));
    EXPECT_EQ("239.9.9.9", Valeur("ADRESSEGROUPEMULTICASTV4"));
    // Saving the other two settings must keep the stored IPv6 group.
    EXPECT_EQ("ff05::1", Valeur("ADRESSEGROUPEMULTICASTV6"));
    EXPECT_EQ(56001, Ouvrir()->GetParametres().PortUDP);
}

// A value that cannot be used is not, and the element is written again at once with the
// settings in force; a faulty port (not an integer, or outside 1 to 65535, which must not be
// cut to 16 bits) puts back all three defaults.
TEST_F(ParametresRechercheUDP, ValeursInutilisablesReecrites) {
    const struct {
        const char* Nom;
        std::string Enfants;
        const char* Port;
        const char* V4;
        const char* V6;
    } cas[] = {
        {"groupe v4 unicast",
         "<PORTUDPSERVEUR>56000</PORTUDPSERVEUR><ADRESSEGROUPEMULTICASTV4>192.168.1.1"
         "</ADRESSEGROUPEMULTICASTV4>",
         "56000", "239.192.0.48", "ff88::30"},
        {"groupe v4 illisible", "<ADRESSEGROUPEMULTICASTV4>239.1.2</ADRESSEGROUPEMULTICASTV4>",
         "55000", "239.192.0.48", "ff88::30"},
        {"groupe v4 en IPv6", "<ADRESSEGROUPEMULTICASTV4>ff05::1</ADRESSEGROUPEMULTICASTV4>",
         "55000", "239.192.0.48", "ff88::30"},
        {"groupe v6 unicast",
         "<ADRESSEGROUPEMULTICASTV4>239.1.1.1</ADRESSEGROUPEMULTICASTV4>"
         "<ADRESSEGROUPEMULTICASTV6>2001:db8::1</ADRESSEGROUPEMULTICASTV6>",
         "55000", "239.1.1.1", "ff88::30"},
        {"port abc",
         "<PORTUDPSERVEUR>abc</PORTUDPSERVEUR><ADRESSEGROUPEMULTICASTV4>239.1.1.1"
         "</ADRESSEGROUPEMULTICASTV4>",
         "55000", "239.192.0.48", "ff88::30"},
        {"port 70000", "<PORTUDPSERVEUR>70000</PORTUDPSERVEUR>", "55000", "239.192.0.48",
         "ff88::30"},
        {"port 65537", "<PORTUDPSERVEUR>65537</PORTUDPSERVEUR>", "55000", "239.192.0.48",
         "ff88::30"},
        {"port 0", "<PORTUDPSERVEUR>0</PORTUDPSERVEUR>", "55000", "239.192.0.48", "ff88::30"},
    };
    for (const auto& c : cas) {
        // The cases share one path, so each starts by replacing what the previous one left
        // rewritten.
        Ecrire(Element(c.Enfants));
        auto p = Ouvrir();
        EXPECT_EQ(c.Port, std::to_string(p->GetParametres().PortUDP)) << c.Nom;
        // Read from the file with no setter called: the opening alone must have written it.
        EXPECT_EQ(c.Port, Valeur("PORTUDPSERVEUR")) << c.Nom;
        EXPECT_EQ(c.V4, Valeur("ADRESSEGROUPEMULTICASTV4")) << c.Nom;
        EXPECT_EQ(c.V6, Valeur("ADRESSEGROUPEMULTICASTV6")) << c.Nom;
        EXPECT_EQ("1", essais::XPathXmllint(fichier_,
                                            "string(/ROOT/PARAMETRESCONNEXIONSCLIENT/@VERSION)"))
            << c.Nom;
    }
}
