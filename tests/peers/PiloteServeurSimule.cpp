/*
 * Drives a simulated server running in a process of its own. The constructor writes the server's
 * table file; Demarrer then launches the process on that file and waits for its ready line, and
 * the commands and state reads go through its line dialogue. FPair is set only while a process is
 * held: starting requires it empty, and the stopping methods empty it again. The table and the
 * port outlive the process, so a stopped or killed server can be started again.
 */
#include "tests/peers/PiloteServeurSimule.h"

#include "communication/MessagesInterlocuteur.h"
#include "platform/rtl/Chaines.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/peers/ServeurAdministrePair.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace essais {

std::string LigneUtilisateur(const TUtilisateurSimule& AUtilisateur) {
    // Tabs separate the fields and nothing is escaped, so a value must contain neither a tab nor a
    // line break.
    return "utilisateur " + AUtilisateur.Login + "\t" + AUtilisateur.MotDePasse + "\t" +
           std::to_string(AUtilisateur.CodeLogin) + "\t" +
           std::to_string(AUtilisateur.CodeMotDePasse) + "\t" + AUtilisateur.Sel + "\t" +
           std::to_string(AUtilisateur.Ident) + "\t" + (AUtilisateur.Autorise ? "1" : "0");
}

std::string LigneEvenementJournal(int APage, const std::string& ADate,
                                  const std::string& ACategories, int AStatut,
                                  const std::string& AMessage) {
    return "journalevenement " + std::to_string(APage) + "\t" + ADate + "\t" + ACategories + "\t" +
           std::to_string(AStatut) + "\t" + AMessage;
}

std::vector<std::pair<TGUID, OptionsServicesDeclarees::TOptionsService>>
SousCleFixe(std::vector<std::pair<TGUID, OptionsServicesDeclarees::TOptionsService>> AOptions) {
    // AOptions is a copy, so the caller's list stays as it was; the flag is added to the bits
    // already set.
    for (auto& [guid, options] : AOptions)
        options.Options |= static_cast<int32_t>(MSG_CHIFFREMENT_FIXE);
    return AOptions;
}

TPiloteServeurSimule::TPiloteServeurSimule(TTableServeurSimule ATable, TransportSimule ATransport,
                                           const char* ASuffixe)
    : FTable(std::move(ATable)), FTransport(ATransport), FTube(NomTubeDuTest(ASuffixe)) {
    std::string nom = plateforme::EnUtf8(FTube);
    // Makes the pipe name a single file name: "\\.\pipe\x" becomes "____pipe_x".
    for (char& c : nom)
        if (c == '\\' || c == '/' || c == '.') c = '_';
    FFichierTable = SousDossierEssai("serveurs-simules") + "/" + nom + ".table";
    std::string texte = "authentification " + FTable.Authentification + "\n";
    for (const TUtilisateurSimule& u : FTable.Utilisateurs)
        texte += LigneUtilisateur(u) + "\n";
    if (!FTable.CleAutomatique.empty()) texte += "cleauto " + FTable.CleAutomatique + "\n";
    if (FTable.ServicesSousCleFixe) texte += "services fixe\n";
    for (const std::string& l : FTable.Lignes)
        texte += l + "\n";
    EcrireFichier(FFichierTable, texte);
}

TPiloteServeurSimule::~TPiloteServeurSimule() {
    if (FPair) Arreter();
}

bool TPiloteServeurSimule::Demarrer() {
    // A server already running is left alone.
    if (FPair) return false;
    std::vector<std::string> args{plateforme::EnUtf8(FTube), pair_serveur::KArgAdministre,
                                  FFichierTable};
    // The same table field writes "services fixe" in the constructor, so the services get either
    // that line or the channel key argument.
    if (FTable.ServicesSousCleFixe == false) args.emplace_back(pair_serveur::KArgCleCanal);
    if (FTransport == TransportSimule::Tcp) {
        args.emplace_back(pair_serveur::KArgTcp);
        // With port 0 the argument is left out and the system chooses; a restart asks for the port
        // read the first time, so the address stays the same.
        if (FPort != 0) {
            args.emplace_back(pair_serveur::KArgPort);
            args.push_back(std::to_string(FPort));
        }
    }
    FPair = std::make_unique<TProcessusPair>(KT_CHEMIN_PAIR_SERVEUR, args, true);
    std::string ligne = FPair->LireLigne();
    // Over TCP the server writes its port line before the ready line, so both must be read in this
    // order.
    if (FTransport == TransportSimule::Tcp) {
        const std::string prefixe = std::string(pair_serveur::KPort) + " ";
        if (ligne.rfind(prefixe, 0) != 0) {
            ADD_FAILURE() << "le serveur simulé n'écoute pas : " << ligne;
            Arreter();
            return false;
        }
        FPort = static_cast<uint16_t>(std::stoi(ligne.substr(prefixe.size())));
        ligne = FPair->LireLigne();
    }
    if (ligne != pair_serveur::KPret) {
        ADD_FAILURE() << "le serveur simulé n'a pas démarré : " << ligne;
        Arreter();
        return false;
    }
    return true;
}

void TPiloteServeurSimule::Tuer() {
    if (!FPair) return;
    // SIGKILL cannot be handled, so the server runs none of its shutdown steps.
    kill(FPair->Pid(), SIGKILL);
    FPair->Arreter();
    FPair.reset();
}

int TPiloteServeurSimule::Arreter() {
    // -1 means that no process was held.
    if (!FPair) return -1;
    const int code = FPair->Arreter();
    FPair.reset();
    return code;
}

bool TPiloteServeurSimule::ArreteParLaConsole(std::chrono::milliseconds ADelai) {
    if (!FPair) return false;
    const int code = FPair->AttendreFin(ADelai);
    // Still held after this return, so the caller may wait again or stop it; past this point the
    // process is released whatever its code.
    if (code < 0) return false;
    FPair->Arreter();
    FPair.reset();
    // The server exits with this code only when a console asked it to stop; closing its input
    // gives 0.
    return code == pair_serveur::KCodeArretDemande;
}

std::string TPiloteServeurSimule::Commander(const std::string& ALigne) {
    return FPair ? FPair->Commander(ALigne) : std::string();
}

bool TPiloteServeurSimule::Envoyer(const std::string& ALigne) {
    return FPair && FPair->Envoyer(ALigne);
}

std::string TPiloteServeurSimule::LireReponse() {
    return FPair ? FPair->LireLigne() : std::string();
}

// Parses the tab-separated pairs after the ok word, cutting at the first "=": "a=1", "b=x=y" and
// "c" give a→"1" and b→"x=y", while "c" is dropped. A repeated key keeps its last value, and an
// unreadable answer fails the test and gives an empty map.
std::map<std::string, std::string> TPiloteServeurSimule::Etat() {
    std::map<std::string, std::string> r;
    const std::string reponse = Commander("etatserveur");
    const std::string prefixe = std::string(pair_serveur::KOk) + " ";
    if (reponse.rfind(prefixe, 0) != 0) {
        ADD_FAILURE() << "état du serveur simulé illisible : " << reponse;
        return r;
    }
    std::istringstream flux(reponse.substr(prefixe.size()));
    for (std::string paire; std::getline(flux, paire, '\t');) {
        const size_t egal = paire.find('=');
        if (egal != std::string::npos) r[paire.substr(0, egal)] = paire.substr(egal + 1);
    }
    return r;
}

std::vector<std::string> TPiloteServeurSimule::Appels() {
    std::vector<std::string> r;
    // A missing "appels" key reads as empty text and gives no names.
    std::istringstream flux(Etat()["appels"]);
    for (std::string nom; std::getline(flux, nom, ',');)
        r.push_back(nom);
    return r;
}

sockaddr_storage TPiloteServeurSimule::AdresseTcp() const {
    sockaddr_storage adresse{};
    auto* ipv4 = reinterpret_cast<sockaddr_in*>(&adresse);
    ipv4->sin_family = AF_INET;
    ipv4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // FPort holds the port the server announced, so over TCP Demarrer must succeed before this
    // address is used.
    ipv4->sin_port = htons(FPort);
    return adresse;
}

Ref<IConnecteurServiceCommunication>
TPiloteServeurSimule::CreerConnecteurConsole(IAttente* AAttente,
                                             IFabriqueInvocateursInterlocuteurs* AFabrique) const {
    if (FTransport == TransportSimule::Tube)
        return Ref<IConnecteurServiceCommunication>(Creer<TConnecteurClientTubeNomme>(
            AAttente, FTube, AFabrique, VERSION_ECHANGES_ACTUELLE, ACCES_CLIENT_TUBE, 0));
    return Ref<IConnecteurServiceCommunication>(Creer<TConnecteurClientSocket>(
        AAttente, AdresseTcp(), AFabrique, VERSION_ECHANGES_ACTUELLE));
}

} // namespace essais
