// A simulated administered server in a process of its own: a pipe-server connector with a
// communication interlocutor offering the built-in services and the dynamic-options service
// over in-memory state, on the pipe named by its first argument. Its main thread runs the
// idle turns until its standard input closes or it is told to stop; the lines it reads arm
// the next call (an exception, a cut channel, a delayed answer). See ProtocolePairServeur.h.

#include "application/Modules.h"
#include "communication/ConnecteurServiceCommunication.h"
#include "communication/EchangesCanal.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurInterlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/Modules.h"
#include "communication/ServiceInvocable.h"
#include "communication/UtilitaireInterlocuteursDistants.h"
#include "foundation/Modules.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/OrdreOctets.h"
#include "serialization/Modules.h"
#include "serialization/json/I_RefJsonObject.h"
#include "sessions/Modules.h"
#include "tests/peers/PointDAttacheServeurSocket.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/peers/ServeurAdministrePair.h"
#include "tests/peers/ServiceRappelsPair.h"
#include "tests/peers/SessionsPair.h"
#include "tests/peers/VersionsPair.h"
#include "windows/Modules.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The idle turns of every wait run the idle services, so that the communication service
// delivers its events.
class TAttentePair : public TAttenteBloquante {
    KT_CLASSE(TAttentePair, TAttenteBloquante)
protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override {
        const bool fait = TServicesApplication::Invoquer(dsiIdle);
        ADormir = fait;
        AInactif = fait;
    }
};

// The last channel the connector opened: the one a cut closes; and the clear flag words of
// the request packets received, as they came on the wire.
class TAbonneCanal : public TObjetInterfacable, public virtual IAbonneCommunication {
    KT_CLASSE(TAbonneCanal, TObjetInterfacable)
public:
    TAbonneCanal() : TObjetInterfacable(true) {}
    void TraiterActivation() override {}
    void TraiterDesactivation() override {}
    void TraiterOuvertureCanal(uint64_t ACanal, const String&) override { Canal = ACanal; }
    void TraiterFermetureCanal(uint64_t) override {}
    void TraiterEnvoiDonnees(uint64_t, int32_t) override {}
    void TraiterReceptionDonnees(uint64_t, TBytes& ADonnees) override {
        try {
            for (const TBytes& paquet :
                 EchangesCanal::LireListePaquets(ADonnees.data(), ADonnees.size()))
                if (paquet.size() >= 4 && (plateforme::LireLE32(paquet.data()) & MSG_REQUETE))
                    Requetes.push_back(plateforme::LireLE32(paquet.data()));
        } catch (const Exception&) {
            // The channel refuses it in its turn.
        }
    }
    void TraiterErreur(uint64_t, const String&, TypeGraviteErreurCommunication) override {}
    void TraiterTrace(const String&) override {}

    uint64_t Canal = CANAL_INVALIDE;
    std::vector<uint32_t> Requetes;
};

// What the next call does besides its work; each arming lasts one call.
struct TArmement {
    String Exception;
    bool AvecException = false;
    bool Couper = false;
    int Delai = 0;
};

class TServiceOptionsPair : public TServiceInvocable,
                            public virtual IServiceASOptionsDynamiquesServeur {
    KT_CLASSE(TServiceOptionsPair, TServiceInvocable)
public:
    TServiceOptionsPair(TInterlocuteur* AInterlocuteur, int32_t AAutorisations,
                        IConnecteurServiceCommunication* AConnecteur, TAbonneCanal* ACanal)
        : TServiceInvocable(AInterlocuteur->GetListeProxies()), FAutorisations(AAutorisations),
          FConnecteur(AConnecteur), FCanal(ACanal) {}

    void GetFluxXML(String& AXml) override {
        Appliquer();
        AXml = FXml;
    }
    void SetFluxXML(String AXml, std::vector<String> AListe1,
                    std::vector<String> AListe2) override {
        Appliquer();
        FXml = std::move(AXml);
        for (const String& nom : AListe1) {
            Sauves.insert(nom);
            Supprimes.erase(nom);
        }
        for (const String& nom : AListe2) {
            Supprimes.insert(nom);
            Sauves.erase(nom);
        }
    }

    TArmement Arme;
    std::set<String> Sauves, Supprimes;
    pair_serveur::TRetenueReponses* Retenue = nullptr;

    // The description sent from now on carries ABits more on the method AMethode ("*": on
    // the service), and so do the calls received expect: a server whose description was
    // rewritten on the way. False for a method the service lacks.
    bool Reecrire(const String& AMethode, int32_t ABits) {
        Ref<TProxyGeneriqueServiceInvocable> proxy =
            CreerProxy<IServiceASOptionsDynamiquesServeur>(TYPE_CLIENT_TOUS, FAutorisations);
        auto* info = dynamic_cast<TInfoServiceInvocable*>(proxy->GetInfoService().Get());
        if (AMethode == u"*") {
            info->SetAutorisationsSpeciales(info->GetAutorisationsSpeciales() | ABits);
        } else if (TInfoMethodeServiceInvocable* methode = info->MethodeDeNom(AMethode)) {
            methode->SetAutorisationsSpeciales(methode->GetAutorisationsSpeciales() | ABits);
        } else {
            return false;
        }
        AjouterProxy(proxy.Get());
        return true;
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(
            CreerProxy<IServiceASOptionsDynamiquesServeur>(TYPE_CLIENT_TOUS, FAutorisations).Get());
    }

private:
    // Disarms before acting, so that an exception or a cut does not last.
    void Appliquer() {
        if (Retenue) Retenue->AvantReponse();
        const TArmement arme = std::exchange(Arme, TArmement{});
        if (arme.Delai > 0) std::this_thread::sleep_for(std::chrono::milliseconds(arme.Delai));
        if (arme.Couper)
            FConnecteur->DemanderFermetureCanal(FCanal->Canal, u"coupure", gecPonctuelle);
        if (arme.AvecException) throw EErreurPairServeur(arme.Exception);
    }

    int32_t FAutorisations;
    IConnecteurServiceCommunication* FConnecteur;
    TAbonneCanal* FCanal;
    String FXml = u"<OptionsDynamiques/>";
};

void Ecrire(const std::string& ALigne) {
    const std::string l = ALigne + "\n";
    size_t fait = 0;
    while (fait < l.size()) {
        const ssize_t n = write(STDOUT_FILENO, l.data() + fait, l.size() - fait);
        if (n <= 0) return;
        fait += static_cast<size_t>(n);
    }
}

std::string Joindre(const std::set<String>& ANoms) {
    std::string r;
    for (const String& nom : ANoms)
        r += (r.empty() ? "" : ",") + plateforme::EnUtf8(nom);
    return r;
}

// Reads the commands without blocking; false once the peer is to stop.
class TCommandes {
public:
    explicit TCommandes(TServiceOptionsPair* AService) : FService(AService) {
        fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    }

    // Run by the lines "sessions" and "versions".
    std::function<void()> OffrirSessions;
    // Run by the line "cle <hex>"; false when no key was set.
    std::function<bool(const std::string&)> InstallerCle;
    // The request flags received, which "requetes" reads and empties.
    std::vector<uint32_t>* Requetes = nullptr;
    // Set when the console asked the application to stop.
    bool ArretDemande = false;
    std::function<void(bool)> OffrirVersions;
    // The services in the order the peer sends its proxies.
    std::function<std::string()> Ordre;
    // The administered server's lines (ServeurAdministrePair.h): false for another line.
    std::function<bool(const std::string&, std::string&)> Administre;
    // Run by "joint <role> 0|1" and "utilisateursbase 0|1" (role 8).
    std::function<void(int32_t, bool)> PairJoint;

    bool Lire() {
        // Once told to stop, stays so: a nested wait may have read the last line.
        if (FFini || ArretDemande) return false;
        FFini = !LireLignes();
        return !FFini;
    }

private:
    bool LireLignes() {
        char tampon[512];
        for (;;) {
            const ssize_t n = read(STDIN_FILENO, tampon, sizeof tampon);
            if (n == 0) return false;
            if (n < 0) break;
            FLu.append(tampon, static_cast<size_t>(n));
        }
        for (size_t fin; (fin = FLu.find('\n')) != std::string::npos;) {
            const std::string ligne = FLu.substr(0, fin);
            FLu.erase(0, fin + 1);
            if (!Traiter(ligne)) return false;
        }
        return true;
    }

    bool Traiter(const std::string& ALigne) {
        const size_t espace = ALigne.find(' ');
        const std::string commande = ALigne.substr(0, espace);
        const std::string reste = espace == std::string::npos ? "" : ALigne.substr(espace + 1);
        TArmement& arme = FService->Arme;
        std::string reponse;
        if (Administre && Administre(ALigne, reponse)) {
            Ecrire(reponse);
            return true;
        }
        if (commande == pair_serveur::KException) {
            arme.AvecException = true;
            arme.Exception = plateforme::DeUtf8(reste);
        } else if (commande == pair_serveur::KCouper) {
            arme.Couper = true;
        } else if (commande == pair_serveur::KDelai) {
            arme.Delai = std::atoi(reste.c_str());
        } else if (commande == pair_serveur::KBaseUtilisateurs && PairJoint) {
            PairJoint(8, reste == "1");
        } else if (commande == pair_serveur::KPairJoint && PairJoint) {
            const size_t separation = reste.find(' ');
            const int32_t role = std::atoi(reste.c_str());
            if (role <= 0 || separation == std::string::npos) {
                Ecrire("invalide " + ALigne);
                return true;
            }
            PairJoint(role, reste.substr(separation + 1) == "1");
        } else if (commande == pair_serveur::KSessions && OffrirSessions) {
            OffrirSessions();
        } else if (commande == pair_serveur::KCle && InstallerCle) {
            Ecrire(InstallerCle(reste) ? pair_serveur::KOk : pair_serveur::KAucun);
            return true;
        } else if (commande == pair_serveur::KVersions && OffrirVersions) {
            OffrirVersions(false);
        } else if (commande == pair_serveur::KVersionsClasseNouvelle && OffrirVersions) {
            OffrirVersions(true);
        } else if (commande == pair_serveur::KOrdre && Ordre) {
            Ecrire(std::string(pair_serveur::KOk) + " " + Ordre());
            return true;
        } else if (FService->Retenue && FService->Retenue->Traiter(commande)) {
            // taken by the holding of answers
        } else if (commande == pair_serveur::KReecrire) {
            const size_t separation = reste.find(' ');
            const int32_t bits = separation == std::string::npos
                                     ? 0
                                     : static_cast<int32_t>(std::strtoul(
                                           reste.c_str() + separation + 1, nullptr, 16));
            const bool fait =
                bits != 0 &&
                FService->Reecrire(plateforme::DeUtf8(reste.substr(0, separation)), bits);
            Ecrire(fait ? pair_serveur::KOk : "inconnu " + reste);
            return true;
        } else if (commande == pair_serveur::KRequetes && Requetes) {
            std::string liste;
            for (const uint32_t drapeaux : *Requetes) {
                char hexa[16];
                std::snprintf(hexa, sizeof hexa, "%08x", drapeaux);
                liste += (liste.empty() ? "" : ",") + std::string(hexa);
            }
            Requetes->clear();
            Ecrire(std::string(pair_serveur::KOk) + " " + liste);
            return true;
        } else if (commande == pair_serveur::KEtat) {
            Ecrire(std::string(pair_serveur::KOk) + " " + Joindre(FService->Sauves) + "|" +
                   Joindre(FService->Supprimes));
            return true;
        } else if (commande == pair_serveur::KArret) {
            Ecrire(pair_serveur::KOk);
            return false;
        } else {
            Ecrire("inconnu " + commande);
            return true;
        }
        Ecrire(pair_serveur::KOk);
        return true;
    }

    TServiceOptionsPair* FService;
    std::string FLu;
    bool FFini = false;
};

class TConditionCommandes : public TObjetInterfacable, public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionCommandes, TObjetInterfacable)
public:
    explicit TConditionCommandes(TCommandes* ACommandes)
        : TObjetInterfacable(true), FCommandes(ACommandes) {}
    bool EstAtteinte(bool AArret, bool) override { return AArret || !FCommandes->Lire(); }

private:
    TCommandes* FCommandes;
};

// Listening on TCP in place of the pipe, on this port (0: the system chooses).
bool GEcouteTcp = false;
uint16_t GPortTcp = 0;
// The administered server's table, when the peer is one.
std::string GTable;

// The channel key of "cle <hex>" set on the channel toward every interlocutor the peer
// knows; false when the text is no key or nobody is known yet.
bool InstallerCleCanal(IInterlocuteur* AInterlocuteur, std::string AHexa) {
    TBytes cle(AHexa.size() / 2, 0);
    const bool lue = !AHexa.empty() && AHexa.size() % 2 == 0 &&
                     plateforme::HexaEnOctets(std::string_view(AHexa), cle.data(), cle.size());
    std::fill(AHexa.begin(), AHexa.end(), '\0');
    bool installee = false;
    if (lue)
        for (const Ref<IInterlocuteur>& i : AInterlocuteur->GetInterlocuteursConnectes())
            installee =
                UtilitaireInterlocuteursDistants::TransmettreCleCanal(i.Get(), cle) || installee;
    OffuscationMemoire::Effacer(cle);
    return installee;
}

// The pipe server, or the TCP one on 127.0.0.1 whose chosen port is written out.
Ref<IConnecteurServiceCommunication> CreerConnecteur(IAttente* AAttente, const String& ATube,
                                                     IFabriqueInvocateursInterlocuteurs* AFab) {
    if (!GEcouteTcp)
        return Ref<IConnecteurServiceCommunication>(Creer<TConnecteurServeurTubesNommes>(
            AAttente, ATube, AFab, VERSION_ECHANGES_ACTUELLE, MODE_OUVERTURE_SERVEUR_TUBES, 0));
    sockaddr_storage adresse{};
    auto* ipv4 = reinterpret_cast<sockaddr_in*>(&adresse);
    ipv4->sin_family = AF_INET;
    ipv4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ipv4->sin_port = htons(GPortTcp);
    Ref<IConnecteurSockets> connecteur(
        Creer<TConnecteurServeurSocket>(AAttente, adresse, AFab, VERSION_ECHANGES_ACTUELLE));
    const sockaddr_storage liee = connecteur->GetAdresse();
    if (liee.ss_family != AF_INET) throw Exception(u"Écoute TCP impossible.");
    Ecrire(std::string(pair_serveur::KPort) + " " +
           std::to_string(ntohs(reinterpret_cast<const sockaddr_in*>(&liee)->sin_port)));
    return Ref<IConnecteurServiceCommunication>(connecteur.Get());
}

int Servir(const String& ATube, int32_t AAutorisations) {
    Ref<TAttentePair> attente(Creer<TAttentePair>());
    Ref<TAbonneCanal> canal(Creer<TAbonneCanal>());
    Ref<TFabriqueInvocateursInterlocuteurs> fabrique(
        Creer<TFabriqueInvocateursInterlocuteurs>(128, attente.Get(), nullptr));
    Ref<IConnecteurServiceCommunication> connecteur(
        CreerConnecteur(attente.Get(), ATube, fabrique.Get()));
    connecteur->GetInvocateurAbonnes()->Abonner(canal.Get(), false);
    // An administered server is known by its role and its application description.
    const Ref<IRefJsonObject> identite =
        GTable.empty() ? nullptr : pair_serveur::IdentiteServeurAdministre(GTable);
    auto* objet = Creer<TInterlocuteurServiceCommunication>(
        GTable.empty() ? 2 : 0x100, connecteur.Get(), identite.Get(), false, nullptr, nullptr);
    Ref<IInterlocuteur> interlocuteur(static_cast<IInterlocuteur*>(objet));
    auto* service =
        Creer<TServiceOptionsPair>(objet, AAutorisations, connecteur.Get(), canal.Get());
    TCommandes commandes(service);
    commandes.Requetes = &canal->Requetes;
    pair_serveur::TRetenueReponses retenue(attente.Get(),
                                           [&commandes] { return commandes.Lire(); });
    service->Retenue = &retenue;
    pair_serveur::OffrirTravaux(objet, AAutorisations, &retenue);
    std::unique_ptr<pair_serveur::TBancSessions> sessions;
    commandes.OffrirSessions = [&] {
        if (sessions) return;
        sessions = std::make_unique<pair_serveur::TBancSessions>();
        pair_serveur::OffrirSessions(objet, AAutorisations, sessions.get());
    };
    commandes.InstallerCle = [&](const std::string& AHexa) {
        return InstallerCleCanal(interlocuteur.Get(), AHexa);
    };
    commandes.OffrirVersions = [&](bool AClasseNouvelle) {
        pair_serveur::OffrirVersions(objet, AAutorisations, AClasseNouvelle);
    };
    commandes.Ordre = [&] {
        std::string ordre;
        for (const Ref<IProxyServiceInvocable>& p : objet->GetListeProxies()->TousLesProxies())
            ordre +=
                (ordre.empty() ? "" : ",") + plateforme::EnUtf8(GUIDToString(p->GetGuidService()));
        return ordre;
    };
    pair_serveur::PServeurAdministre administre;
    if (!GTable.empty()) {
        administre =
            pair_serveur::CreerServeurAdministre(objet, GTable, plateforme::EnUtf8(ATube),
                                                 [&commandes] { commandes.ArretDemande = true; });
        commandes.Administre = [&](const std::string& ALigne, std::string& AReponse) {
            return pair_serveur::TraiterCommandeAdministre(*administre, ALigne, AReponse);
        };
    }
    // Further peers of the administered server (the user base's server of role 8, a peer of
    // role 2): each a second interlocutor of this process that connects to the first one as a
    // client, so that the consoles see it connected to the administered server.
    struct TPairJoint {
        Ref<IConnecteurServiceCommunication> Connecteur;
        TInterlocuteurServiceCommunication* Objet = nullptr;
        Ref<IInterlocuteur> Interlocuteur;
    };
    std::map<int32_t, TPairJoint> joints;
    const auto liberer = [](TPairJoint& AJoint) {
        if (AJoint.Objet) AJoint.Objet->Liberer();
        AJoint = TPairJoint{};
    };
    commandes.PairJoint = [&](int32_t ARole, bool AConnecte) {
        TPairJoint& joint = joints[ARole];
        if (!AConnecte) return liberer(joint);
        if (joint.Objet) return;
        if (GEcouteTcp)
            joint.Connecteur = Ref<IConnecteurServiceCommunication>(Creer<TConnecteurClientSocket>(
                attente.Get(), dynamic_cast<IConnecteurSockets*>(connecteur.Get())->GetAdresse(),
                fabrique.Get(), VERSION_ECHANGES_ACTUELLE));
        else
            joint.Connecteur = Ref<IConnecteurServiceCommunication>(
                Creer<TConnecteurClientTubeNomme>(attente.Get(), ATube, fabrique.Get(),
                                                  VERSION_ECHANGES_ACTUELLE, ACCES_CLIENT_TUBE, 0));
        joint.Objet = Creer<TInterlocuteurServiceCommunication>(ARole, joint.Connecteur.Get(),
                                                                nullptr, false, nullptr, nullptr);
        joint.Interlocuteur = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(joint.Objet));
        joint.Interlocuteur->ActiverConnecteur(true);
    };
    interlocuteur->ActiverConnecteur(true);
    Ecrire(pair_serveur::KPret);

    Ref<IConditionFinDAttente> condition(Creer<TConditionCommandes>(&commandes));
    attente->Attendre(condition.Get(), 10);
    const bool arretDemande = commandes.ArretDemande;

    commandes.Administre = nullptr;
    commandes.PairJoint = nullptr;
    for (auto& [role, joint] : joints)
        liberer(joint);
    objet->Liberer();
    administre.reset();
    sessions.reset();
    interlocuteur = nullptr;
    connecteur = nullptr;
    fabrique = nullptr;
    TServicesApplication::Finaliser();
    return arretDemande ? pair_serveur::KCodeArretDemande : 0;
}

} // namespace

KT_DEFINIR_CLASSE(TAttentePair, TAttenteBloquante)
KT_DEFINIR_CLASSE(TAbonneCanal, TObjetInterfacable, IAbonneCommunication)
KT_DEFINIR_CLASSE(TServiceOptionsPair, TServiceInvocable, IServiceASOptionsDynamiquesServeur)
KT_DEFINIR_CLASSE(TConditionCommandes, TObjetInterfacable, IConditionFinDAttente)

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage : %s <tube> [%s] [%s] [%s]\n", argv[0],
                     pair_serveur::KArgCompresse, pair_serveur::KArgCleCanal,
                     pair_serveur::KArgTcp);
        return 2;
    }
    bool compresse = false, sousCleCanal = false;
    for (int i = 2; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], pair_serveur::KArgAdministre) == 0)
            GTable = argv[++i];
        else if (i + 1 < argc && std::strcmp(argv[i], pair_serveur::KArgPort) == 0)
            GPortTcp = static_cast<uint16_t>(std::atoi(argv[++i]));
        compresse = compresse || std::strcmp(argv[i], pair_serveur::KArgCompresse) == 0;
        sousCleCanal = sousCleCanal || std::strcmp(argv[i], pair_serveur::KArgCleCanal) == 0;
        GEcouteTcp = GEcouteTcp || std::strcmp(argv[i], pair_serveur::KArgTcp) == 0;
    }
    plateforme::InitialiserModules(
        {plateforme::ModulesPlateforme(), ModulesFoundation(), ModulesSerialization(),
         ModulesWindows(), ModulesCommunication(), ModulesApplication(), ModulesSessions()});
    pair_serveur::Declarer();
    int code = 0;
    try {
        code = Servir(plateforme::DeUtf8(argv[1]),
                      pair_serveur::AutorisationsServices(compresse, sousCleCanal));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", plateforme::EnUtf8(e.Message).c_str());
        code = 1;
    }
    plateforme::FinaliserModules();
    return code;
}
