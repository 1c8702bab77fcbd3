#pragma once
// The test side of the simulated administered server (tests/peers/ServeurAdministrePair.h):
// starts the peer process from a table, on a pipe of the test's own or on TCP loopback, kills
// it and starts it again on the same address, sends it steering lines and reads its state.
//
//   essais::TTableServeurSimule table;
//   table.Utilisateurs.push_back({"Élodie", "secret"});       // login, password, the rest
//   essais::TPiloteServeurSimule serveur(table, essais::TransportSimule::Tcp);
//   ASSERT_TRUE(serveur.Demarrer());
//   Ref<IConnecteurServiceCommunication> c = serveur.CreerConnecteurConsole(attente, fabrique);
//   ...                                                      // the console connects, logs on
//   EXPECT_EQ("1", serveur.Etat()["sessions"]);
//   serveur.Tuer(); ASSERT_TRUE(serveur.Demarrer());         // same pipe, same port
//
// What the peer is, as a console sees it:
// - an interlocutor of role 0x100 whose identity carries its application description as
//   application/IdentiteInformationApplication.h writes it: by default the console's product
//   (InformationApplicationCommuneKorva::kProduitConsole), kind GAI_ServeurHttp, the version
//   of the running executable, its platform, FRANCE; the table line "application" changes it;
// - the services IServiceASAuthentification and ...Async (left out with Authentification
//   "aucune") under the fixed key, the others (user management, application administration,
//   journal, data-server connection and its Async, publication, and the dynamic options and
//   the test services of ProtocolePairServeur.h) under the channel key unless
//   ServicesSousCleFixe; the console's declarations to match are
//   OptionsServicesServeurAdministre::Declarer (administration/servers/; SousCleFixe of its
//   Options with ServicesSousCleFixe) and, for the test services,
//   pair_serveur::OptionsServicesConsole;
// - the notifications INotifieurCSAdministrationApplicatifServeur, IFabriqueProgressionAsync
//   and IAbonneClientSvcMaj, under the fixed key.
// Log-in: see ServeurAdministrePair.h. The secret of a successful answer becomes the channel
// key on the peer's side (Etat()["cle"] gives it in hexadecimal), SeDeloguer takes it away;
// it goes on the channel of every console connected, so the peer serves one console at a
// time. A restart starts again from the table (what the calls changed is gone).
//
// Table and steering lines (Commander; each answered "ok", or "invalide ..." / "inconnu ..."):
//   authentification aucune|automatique|identifiants      utilisateur <7 fields, tabs>
//   cleauto <64 hex digits>        the automatic-login key (automatic mode)
//   defivide 0|1                   the challenge comes empty (log-ins refused for now)
//   tentatives <n>                 after n wrong proofs, challenges come empty (0: never)
//   forgee 0|1                     the answers are no cipher text ("non authentique")
//   superadmin 0|1                 answers say a first super-administrator is needed
//   hebergement <0|1|2>            the special-hosting unlock mode
//   base <0|1|2>                   BaseUtilisateursPrete's answer
//   echec <message>                the next AuthentifierUtilisateur raises ESAEchecAuthentification
//   refus <message>                the next SeLoguer refuses with that message
//   panne <method> <message>       the next call of that method (of any of these services)
//                                  raises EErreurPairServeur with the message (the test
//                                  process calls pair_serveur::Declarer to rebuild it)
//   secondaire <actif>\t<connecte>\t<reconnexion>\t<base chargée>[\t<nom>[\t<id>]]
//   publication <publié>\t<base chargée>[\t<nom>[\t<url saisie>[\t<url calculée>]]]
//   application <module>\t<produit>\t<genre>\t<a.b.c.d>\t<plateforme>\t<pays> (ordinals)
//   services fixe|canal
//   liste <composant> <identifiant de service>   at its start, the peer writes its entry
//                                  (this pipe, its executable, its version) in the list of
//                                  administrable servers of that component, under the lock
// Steering only:
//   libelles <nom>\t<descriptif>   notifies SurChangementsLibelles
//   progression <instancier|afficher|masquer|liberer|valeur|min|max|titre|info> <{GUID}> [v]
//   arretmaj                       notifies SurArretPourMaj
//   message <texte>\t<titre>\t<html 0|1>   notifies SurAjoutMessage
//   utilisateursbase 1|0           a second interlocutor of role 8 (the user base's server)
//                                  joins the peer, or goes
//   joint <role> 1|0               the same for a peer of that role (2: a further peer)
//   signaler <pipe name>           as a server starting up, calls SignalerDemarrageServeur on
//                                  the console serving that pipe ("Declaration"): "ok", or
//                                  "echec <reason>"
// The journal (also table lines): pages of events, page 0 the current one, served in the
// console journal's page form (filtered by the same XPath); a fresh peer holds three events in
// page 0 (HIST "Démarrage du serveur", SECURITE, HIST), dated 2026-01-15T10:30:00.000Z.
//   journalvide                    one empty current page, nothing else
//   journalevenement <page>\t<date>\t<categories by commas>\t<status>\t<message>
//                                  appends the event to that page (pages up to it are made);
//                                  the date is served as given (LigneEvenementJournal)
//   journaldate <page>\t<index>\t<text>   the DATE of that event becomes the text
// Etat(): journal (the last page asked, "<index>:<categories by commas>", or
// "extraction:<fields>"), journaldemandes (every one, by ";"), journalpages (the events of each
// page, by commas).
// and those of ProtocolePairServeur.h (exception, couper, delai, retenir, ...).
// StopperApplication ends the peer after its answer, with the code
// pair_serveur::KCodeArretDemande (ArreteParLaConsole).

#include "communication/ConnecteurServiceCommunication.h"
#include "communication/OptionsServicesDeclarees.h"
#include "tests/support/ProcessusPair.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/socket.h>

class IAttente;
class IFabriqueInvocateursInterlocuteurs;

namespace essais {

enum class TransportSimule { Tube, Tcp };

// A user of the server's base. The codes are the comparison options' storage codes (bit 0
// case ignored, bit 1 accents ignored); Sel is the salt of the password's digest.
struct TUtilisateurSimule {
    std::string Login;
    std::string MotDePasse;
    uint32_t CodeLogin = 3;
    uint32_t CodeMotDePasse = 0;
    std::string Sel = "5E1F";
    uint32_t Ident = 1;
    bool Autorise = true;
};

struct TTableServeurSimule {
    std::string Authentification = "identifiants"; // "aucune", "automatique"
    std::vector<TUtilisateurSimule> Utilisateurs;
    // The automatic-login key in hexadecimal; empty for none.
    std::string CleAutomatique;
    bool ServicesSousCleFixe = false;
    // Any further line of the table (see above), written after the others.
    std::vector<std::string> Lignes;
};

class TPiloteServeurSimule {
public:
    // The pipe is the current test's own (ASuffixe told apart); the port is chosen at the first
    // start and kept.
    TPiloteServeurSimule(TTableServeurSimule ATable, TransportSimule ATransport,
                         const char* ASuffixe = "");
    ~TPiloteServeurSimule();
    TPiloteServeurSimule(const TPiloteServeurSimule&) = delete;
    TPiloteServeurSimule& operator=(const TPiloteServeurSimule&) = delete;

    // Starts the peer from the table and waits until it listens; false when it does not.
    bool Demarrer();
    // Kills it at once (SIGKILL) and reaps it.
    void Tuer();
    // Closes its input (it stops) and reaps it; its exit code.
    int Arreter();
    bool EnMarche() const { return FPair != nullptr; }
    // The peer ended by itself within the delay with the code of StopperApplication.
    bool ArreteParLaConsole(std::chrono::milliseconds ADelai = std::chrono::seconds(10));

    // One steering line and its answer.
    std::string Commander(const std::string& ALigne);
    // The same in two steps, for a line whose answer waits on this process's loop (the test
    // turns it in between): false when the peer's input is closed; "" when no answer comes.
    bool Envoyer(const std::string& ALigne);
    std::string LireReponse();
    // Its state: sessions, delogues, echecs, appels (method names in order, by commas), cle
    // (the last channel key it installed, hexadecimal; empty after SeDeloguer), arrete, nom,
    // descriptif, superadmin, utilisateurs, journal, secondaire..., publie, ...
    std::map<std::string, std::string> Etat();
    // The names of the methods called, in order.
    std::vector<std::string> Appels();

    TransportSimule Transport() const { return FTransport; }
    const String& NomTube() const { return FTube; }
    uint16_t Port() const { return FPort; }
    // 127.0.0.1 and the port.
    sockaddr_storage AdresseTcp() const;
    // The console's connector toward the peer (pipe or TCP client, exchange format 17).
    Ref<IConnecteurServiceCommunication>
    CreerConnecteurConsole(IAttente* AAttente, IFabriqueInvocateursInterlocuteurs* AFabrique) const;

private:
    TTableServeurSimule FTable;
    TransportSimule FTransport;
    String FTube;
    std::string FFichierTable;
    uint16_t FPort = 0;
    std::unique_ptr<TProcessusPair> FPair;
};

// The table line of a user.
std::string LigneUtilisateur(const TUtilisateurSimule& AUtilisateur);
// The line that appends an event to a page of the peer's journal.
std::string LigneEvenementJournal(int APage, const std::string& ADate,
                                  const std::string& ACategories, int AStatut,
                                  const std::string& AMessage);

// The same declarations with every service under the fixed key: what a console declares for
// a peer whose table says ServicesSousCleFixe (so that a test calls without logging on).
std::vector<std::pair<TGUID, OptionsServicesDeclarees::TOptionsService>>
SousCleFixe(std::vector<std::pair<TGUID, OptionsServicesDeclarees::TOptionsService>> AOptions);

} // namespace essais
