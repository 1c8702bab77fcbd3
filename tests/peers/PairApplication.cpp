// A copy of an application in a process of its own, for the tests of the messages between
// processes: with the first word FERMETUREAPPSOEURS it runs the mode that closes its sister
// copies and ends with that mode's exit code; otherwise it has one window and runs a message
// loop steered through its standard input, one command a line, one answer a line:
//   limite <G|L> <max> <suffixe> <notifier 0|1> <version> <pays>
//       asks for one of <max> places: "oui <place>" or "non <reason>"; the window then accepts
//       the instance-limit message, reported as "instance <wParam>"
//   arret    the window accepts the stop message of this executable's path: "ok"; when it
//            comes, "arret" is written and the copy ends with code 0
//   pid      "pid <this process's id>"
// It ends when its input closes.

#include "application/ApplicationFermetureApplicationSoeurs.h"
#include "application/ImplGestionInstancesApplication.h"
#include "application/ImplInformationApplication.h"
#include "application/Modules.h"
#include "communication/Modules.h"
#include "foundation/Modules.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Modules.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Messages.h"
#include "serialization/Modules.h"
#include "windows/GestionMessagesWindowsInterProcessus.h"
#include "windows/Modules.h"

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

constexpr uint32_t KLigneRecue = WM_APP + 1;
constexpr uint32_t KEntreeFermee = WM_APP + 2;

std::mutex gGarde;
std::condition_variable gReveil;
bool gPoste = false;
std::deque<std::string> gLignes;

void Repondre(const std::string& ALigne) {
    const std::string l = ALigne + "\n";
    if (write(STDOUT_FILENO, l.data(), l.size()) < 0) std::exit(3);
}

struct TCopie {
    HWND Fenetre = nullptr;
    Ref<TGestionInstancesApplication> Instances;
    uint32_t MessageArret = 0;
    bool Fini = false;
    int Code = 0;

    void Commande(const std::string& ALigne) {
        std::istringstream mots(ALigne);
        std::string verbe;
        mots >> verbe;
        if (verbe == "limite") {
            std::string portee, suffixe, version;
            int max = 0, notifier = 0, pays = 0;
            mots >> portee >> max >> suffixe >> notifier >> version >> pays;
            TypeVersion v;
            TypeVersion::TryDepuisChaine(plateforme::DeUtf8(version), v);
            Ref<IInformationApplication> info(Creer<TInformationApplication>(
                u"PAIR", u"PAIRAPPLI", v, static_cast<TypePaysDistribution>(pays)));
            Instances = Ref<TGestionInstancesApplication>(Creer<TGestionInstancesApplication>(
                info.Get(), portee == "G", 4, plateforme::DeUtf8(suffixe)));
            String raison;
            if (Instances->VerifierInstances(max, raison, notifier != 0)) {
                GestionMessagesWindowsInterProcessus::AutoriserMessages(Fenetre,
                                                                        {Instances->GetMessage()});
                Repondre("oui " + plateforme::EnUtf8(Instances->NomPlace()));
            } else {
                Repondre("non " + plateforme::EnUtf8(raison));
            }
        } else if (verbe == "arret") {
            MessageArret = GestionMessagesWindowsInterProcessus::EnregistrerMessage(
                plateforme::CheminExecutable(), OIP_ArretDemande);
            GestionMessagesWindowsInterProcessus::AutoriserMessages(Fenetre, {MessageArret});
            Repondre(MessageArret ? "ok" : "echec");
        } else if (verbe == "pid") {
            Repondre("pid " + std::to_string(getpid()));
        } else {
            Repondre("inconnu " + verbe);
        }
    }

    void Traiter(TMessage& AMessage) {
        if (AMessage.Msg == KLigneRecue) {
            std::string ligne;
            {
                std::lock_guard<std::mutex> g(gGarde);
                if (gLignes.empty()) return;
                ligne = gLignes.front();
                gLignes.pop_front();
            }
            Commande(ligne);
        } else if (AMessage.Msg == KEntreeFermee) {
            Fini = true;
        } else if (MessageArret != 0 && AMessage.Msg == MessageArret) {
            Repondre("arret");
            Fini = true;
        } else if (Instances && AMessage.Msg == Instances->GetMessage()) {
            Repondre("instance " + std::to_string(AMessage.WParam));
        }
    }
};

int Boucle() {
    TCopie copie;
    copie.Fenetre = plateforme::RecenserFenetre([&copie](TMessage& m) { copie.Traiter(m); });
    plateforme::DefinirReveilFileMessages([] {
        std::lock_guard<std::mutex> g(gGarde);
        gPoste = true;
        gReveil.notify_one();
    });
    const HWND fenetre = copie.Fenetre;
    std::thread lecteur([fenetre] {
        std::string ligne;
        while (std::getline(std::cin, ligne)) {
            {
                std::lock_guard<std::mutex> g(gGarde);
                gLignes.push_back(ligne);
            }
            PostMessage(fenetre, KLigneRecue, 0, 0);
        }
        PostMessage(fenetre, KEntreeFermee, 0, 0);
    });
    while (!copie.Fini) {
        TMsg m;
        if (plateforme::ExtraireMessage(m)) {
            DispatchMessage(m);
            continue;
        }
        std::unique_lock<std::mutex> g(gGarde);
        gReveil.wait(g, [] { return gPoste; });
        gPoste = false;
    }
    plateforme::DefinirReveilFileMessages({});
    plateforme::RetirerFenetre(copie.Fenetre);
    copie.Instances = nullptr;
    // The reader stays blocked on an input that may remain open: end without it.
    std::fflush(stdout);
    _exit(copie.Code);
}

} // namespace

int main(int argc, char** argv) {
    plateforme::InitialiserModules({plateforme::ModulesPlateforme(), ModulesFoundation(),
                                    ModulesSerialization(), ModulesWindows(),
                                    ModulesCommunication(), ModulesApplication()});
    if (argc > 1 && std::strcmp(argv[1], "FERMETUREAPPSOEURS") == 0) {
        {
            TApplicationFermetureApplicationSoeurs mode;
            mode.Execute();
        }
        const int code = plateforme::CodeSortieProcessus();
        plateforme::FinaliserModules();
        return code;
    }
    return Boucle();
}
