/*
 * Starts tinyproxy on a port found free just before, with a configuration file written for that
 * port, and waits for the message that says it accepts connections. Demarrer makes one try and
 * tells a taken port, which the constructor answers with another try, from other failures, which
 * it throws with the program's output.
 */
#include "tests/support/MandataireTinyproxyEssai.h"

#include "tests/support/Outils.h"

#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace essais {

namespace {

const char* const kTinyproxy = "/usr/bin/tinyproxy";
// Printed once the listening socket is open.
const char* const kPret = "Accepting connections";

} // namespace

std::string TMandataireTinyproxyEssai::Absence() {
    return access(kTinyproxy, X_OK) == 0 ? std::string() : "tinyproxy n'est pas installé";
}

TMandataireTinyproxyEssai::TMandataireTinyproxyEssai(const std::string& ADossier)
    : FDossier(ADossier) {
    std::filesystem::create_directories(FDossier);
    // The port is free when PortLibre looks, but another process may take it before tinyproxy
    // binds it; each try picks a port again and rewrites the configuration.
    for (int essai = 0; essai < 10; ++essai)
        if (Demarrer()) return;
    throw std::runtime_error("tinyproxy ne trouve pas de port libre");
}

TMandataireTinyproxyEssai::~TMandataireTinyproxyEssai() = default;

bool TMandataireTinyproxyEssai::Demarrer() {
    FPort = TProgrammeJournalEssai::PortLibre();
    const std::string configuration = FDossier + "/tinyproxy.conf";
    EcrireFichier(configuration, "Port " + std::to_string(FPort) +
                                     "\nListen 127.0.0.1\nTimeout 60\nLogLevel Info\n"
                                     "MaxClients 20\nAllow 127.0.0.1\n");
    // In the foreground (-d), its log on its error output.
    FProgramme.Lancer("tinyproxy", {kTinyproxy, "-d", "-c", configuration}, false);
    std::string sortieTinyproxy;
    if (FProgramme.AttendreTexte(kPret, sortieTinyproxy)) return true;
    FProgramme.Arreter();
    // These messages are taken to mean that the port could not be opened, which is worth another
    // try. Anything else ends the constructor at once.
    if (sortieTinyproxy.find("Address already in use") != std::string::npos ||
        sortieTinyproxy.find("Could not create listening") != std::string::npos ||
        sortieTinyproxy.find("Unable to create") != std::string::npos)
        return false;
    throw std::runtime_error("tinyproxy ne démarre pas :\n" + sortieTinyproxy);
}

std::string TMandataireTinyproxyEssai::Adresse() const {
    return "127.0.0.1:" + std::to_string(FPort);
}

std::string TMandataireTinyproxyEssai::Journal() const {
    return FProgramme.Sortie();
}

} // namespace essais
