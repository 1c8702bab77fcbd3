#include "administration/servers/RechercheServeurParUDP.h"

#include "application/I_MessageSimple.h"
#include "communication/EnvoiHost.h"
#include "communication/UtilitairesWinsock.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Horloge.h"
#include "platform/system/Sockets.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/SelectionSockets.h"
#include "windows/ReponseRechercheUDP.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uintptr_t kIdentifiantMinuterie = 1;
constexpr int kTailleReceptionMax = 100000;

KT_CHAINE_RESSOURCE(RS_AdresseIpInvalide, u"Adresse IP invalide.");
KT_CHAINE_RESSOURCE(RS_EchecInitialisation_DSS,
                    u"L'initialisation de la recherche UDP a échoué (%2:s, %0:d) : %1:s");
KT_CHAINE_RESSOURCE(RS_EchecRecherche_DSS, u"La recherche UDP a échoué (%2:s, %0:d) : %1:s");
KT_CHAINE_RESSOURCE(RS_NotificationNonAbonnee,
                    u"On a reçu une notification à laquelle on ne s'est pas abonné");
KT_CHAINE_RESSOURCE(RS_EchecRecvfrom_DS, u"Échec de la fonction recvfrom [%0:d] : %1:s");
KT_CHAINE_RESSOURCE(RS_ConnexionFermee, u"Connexion fermée");

using plateforme::INVALID_SOCKET;
using plateforme::SOCKET;
using plateforme::SOCKET_ERROR;

Exception ErreurWinsock(const TChaineRessource& AFormat, const Char* AFonction) {
    const int code = plateforme::WSAGetLastError();
    return Exception(
        Format(AFormat, {code, plateforme::SysErrorMessage(static_cast<uint32_t>(code)),
                         String(AFonction)}));
}

// Hote descending without regard to case, then the address, then the port, ascending.
bool AvantALAffichage(const TypeAffichageServeurUDP& A, const TypeAffichageServeurUDP& B) {
    const String a = plateforme::MinusculesUtilisateur(A.Hote);
    const String b = plateforme::MinusculesUtilisateur(B.Hote);
    if (a != b) return a > b;
    if (A.StrAdresseIp != B.StrAdresseIp) return A.StrAdresseIp < B.StrAdresseIp;
    return A.PortTCP < B.PortTCP;
}

// "Nom 1.2.3.4": the console's display name with its version in four numbers.
String NomApplicationConsole() {
    Ref<IInformationApplication> info = InformationApplication::Get(true);
    if (!info) return String();
    return info->LibelleVersion(4, 0);
}

} // namespace

struct TRechercheServeurParUDP::TEtat {
    TRechercheServeurParUDP* Proprietaire = nullptr;
    TypeParametresRechercheUDPClient Parametres;
    TypeCriteresRechercheUDP Criteres;
    bool MulticastSansReponse = true;
    bool DerniereCibleV4Groupe = true;
    SOCKET SocketV4 = INVALID_SOCKET;
    SOCKET SocketV6 = INVALID_SOCKET;
    sockaddr_storage GroupeV4{};
    sockaddr_storage DiffusionV4{};
    sockaddr_storage GroupeV6{};
    std::vector<TypeAffichageServeurUDP> Lignes;
    TBytes Demande;
    HWND Fenetre = nullptr;
    bool MinuterieActive = false;

    void CalculerDestinations() {
        const TypeAdresseIp& v4 = Parametres.AdresseMulticastIPv4;
        const TypeAdresseIp& v6 = Parametres.AdresseMulticastIPv6;
        if (v4.size() != 4 || v6.size() != 16) throw Exception(String(RS_AdresseIpInvalide));
        GroupeV4 = {};
        GroupeV4.ss_family = AF_INET;
        UtilitairesWinsock::SetAdresseIPv4(GroupeV4, v4);
        UtilitairesWinsock::SetPortIPv4(GroupeV4, Parametres.PortUDP);
        DiffusionV4 = {};
        DiffusionV4.ss_family = AF_INET;
        UtilitairesWinsock::SetAdresseIPv4(DiffusionV4, {255, 255, 255, 255});
        UtilitairesWinsock::SetPortIPv4(DiffusionV4, Parametres.PortUDP);
        GroupeV6 = {};
        GroupeV6.ss_family = AF_INET6;
        UtilitairesWinsock::SetAdresseIPv6(GroupeV6, v6);
        UtilitairesWinsock::SetPortIPv6(GroupeV6, Parametres.PortUDP);
    }

    SOCKET OuvrirSocket(int AFamille) {
        const SOCKET s = plateforme::socket(AFamille, SOCK_DGRAM, IPPROTO_UDP);
        if (s == INVALID_SOCKET) throw ErreurWinsock(RS_EchecInitialisation_DSS, u"socket");
        const Char* fonction = nullptr;
        if (plateforme::WSAAsyncSelect(s, Fenetre, KMessageNotificationSocketUDP,
                                       plateforme::FD_READ) == SOCKET_ERROR) {
            fonction = u"WSAAsyncSelect";
        } else {
            sockaddr_storage locale{};
            locale.ss_family = static_cast<sa_family_t>(AFamille);
            const int taille =
                AFamille == AF_INET ? sizeof(sockaddr_in) : static_cast<int>(sizeof(sockaddr_in6));
            const int un = 1;
            if (plateforme::bind(s, reinterpret_cast<sockaddr*>(&locale), taille) == SOCKET_ERROR)
                fonction = u"bind";
            else if (plateforme::setsockopt(s, SOL_SOCKET, SO_BROADCAST,
                                            reinterpret_cast<const char*>(&un),
                                            sizeof un) == SOCKET_ERROR)
                fonction = u"setsockopt";
        }
        if (fonction) {
            Exception e = ErreurWinsock(RS_EchecInitialisation_DSS, fonction);
            plateforme::closesocket(s);
            throw e;
        }
        return s;
    }

    void Envoyer(SOCKET ASocket, const sockaddr_storage& ADestination) {
        const int taille = ADestination.ss_family == AF_INET
                               ? sizeof(sockaddr_in)
                               : static_cast<int>(sizeof(sockaddr_in6));
        if (plateforme::sendto(ASocket, reinterpret_cast<const char*>(Demande.data()),
                               static_cast<int>(Demande.size()), 0,
                               reinterpret_cast<const sockaddr*>(&ADestination),
                               taille) != SOCKET_ERROR)
            return;
        // No route (no IPv6 on this network): the other family goes on alone.
        if (plateforme::WSAGetLastError() == static_cast<int>(plateforme::WSAEHOSTUNREACH)) return;
        throw ErreurWinsock(RS_EchecRecherche_DSS, u"sendto");
    }

    void EnvoyerV4(bool AGroupe) {
        DerniereCibleV4Groupe = AGroupe;
        Envoyer(SocketV4, AGroupe ? GroupeV4 : DiffusionV4);
    }

    void EnvoyerV6() { Envoyer(SocketV6, GroupeV6); }

    // A send failure outside the start: shown, and the search goes on at the next tick.
    void SignalerEchecEnvoi(const Exception& AErreur) {
        if (Fenetre && MinuterieActive) KillTimer(Fenetre, kIdentifiantMinuterie);
        if (Proprietaire->OnErreur)
            Proprietaire->OnErreur(AErreur.Message);
        else
            I_MessageSimple::MessageInformation(AErreur.Message, String());
        if (Fenetre && MinuterieActive)
            SetTimer(Fenetre, kIdentifiantMinuterie, KIntervalleRechercheUDPMs);
    }

    void Fermer() {
        if (Fenetre) {
            if (MinuterieActive) KillTimer(Fenetre, kIdentifiantMinuterie);
            MinuterieActive = false;
        }
        if (SocketV4 != INVALID_SOCKET) plateforme::closesocket(SocketV4);
        if (SocketV6 != INVALID_SOCKET) plateforme::closesocket(SocketV6);
        SocketV4 = SocketV6 = INVALID_SOCKET;
        if (Fenetre) DeallocateHWnd(Fenetre);
        Fenetre = nullptr;
    }

    void Procedure(TMessage& AMessage) {
        AMessage.Result = 0;
        if (AMessage.Msg == WM_TIMER && AMessage.WParam == kIdentifiantMinuterie) {
            Proprietaire->Tick();
        } else if (AMessage.Msg == KMessageNotificationSocketUDP) {
            Recevoir(static_cast<SOCKET>(AMessage.WParam), AMessage.LParam);
        }
    }

    void Recevoir(SOCKET ASocket, LPARAM AEvenement) {
        if (ASocket != SocketV4 && ASocket != SocketV6) return;
        // Reception failures and bad answers are dropped, the trace of them going nowhere.
        try {
            if (plateforme::WSAGETSELECTEVENT(AEvenement) != plateforme::FD_READ)
                throw Exception(String(RS_NotificationNonAbonnee));
            TBytes octets(kTailleReceptionMax);
            sockaddr_storage source{};
            int tailleSource = sizeof source;
            const int n = plateforme::recvfrom(ASocket, reinterpret_cast<char*>(octets.data()),
                                               kTailleReceptionMax, 0,
                                               reinterpret_cast<sockaddr*>(&source), &tailleSource);
            if (n == SOCKET_ERROR) {
                const int code = plateforme::WSAGetLastError();
                if (code == static_cast<int>(plateforme::WSAEMSGSIZE)) return;
                throw Exception(
                    Format(RS_EchecRecvfrom_DS,
                           {code, plateforme::SysErrorMessage(static_cast<uint32_t>(code))}));
            }
            if (n == 0) throw Exception(String(RS_ConnexionFermee));
            octets.resize(static_cast<size_t>(n));
            const TBytes charge = ReponseRechercheUDP::ExtraireReponseRechercheUDP(octets);
            if (charge.empty()) return;
            if (ASocket == SocketV4 && DerniereCibleV4Groupe) MulticastSansReponse = false;
            try {
                TraiterReponse(charge, source);
            } catch (...) {
            }
        } catch (const Exception&) {
        }
    }

    void TraiterReponse(const TBytes& ACharge, sockaddr_storage ASource) {
        TEnvoiHostServeurAncien description;
        if (!description.Deserialiser(ACharge)) return;
        if (ASource.ss_family == AF_INET)
            UtilitairesWinsock::SetPortIPv4(ASource, 0);
        else if (ASource.ss_family == AF_INET6)
            UtilitairesWinsock::SetPortIPv6(ASource, 0);
        else
            return;
        TypeAffichageServeurUDP ligne;
        ligne.Hote = description.Host;
        ligne.StrAdresseIp = UtilitairesWinsock::AdresseVersChaine(ASource);
        ligne.PortTCP = description.PortTcp;
        ligne.GenreProduit = description.GenreProduit;
        ligne.NomBase = description.NomFichier;
        ligne.StrVersion = description.StrVersion;
        ligne.VersionCompatible = description.TesterCompatibilite(
            Criteres.NbNumerosEgaux, Criteres.MasqueProduits, Criteres.MasqueGenres);
        ligne.TickcountMax = static_cast<int64_t>(plateforme::HorlogeMs()) + KDureeVieServeurUDPMs;
        const int32_t indice = Proprietaire->IndiceServeur(ligne.StrAdresseIp, ligne.PortTCP);
        if (indice >= 0) {
            Lignes[static_cast<size_t>(indice)] = std::move(ligne);
        } else {
            RetirerExpires();
            // Anyone may answer: past the cap, new pairs wait for rows to expire.
            if (Lignes.size() >= KMaxServeursUDP) return;
            Lignes.push_back(std::move(ligne));
        }
        std::stable_sort(Lignes.begin(), Lignes.end(), AvantALAffichage);
        Proprietaire->RafraichirListe();
    }

    void RetirerExpires() {
        const int64_t maintenant = static_cast<int64_t>(plateforme::HorlogeMs());
        std::erase_if(Lignes, [maintenant](const TypeAffichageServeurUDP& ALigne) {
            return ALigne.TickcountMax < maintenant;
        });
    }
};

TRechercheServeurParUDP::TRechercheServeurParUDP() : FEtat(std::make_unique<TEtat>()) {
    FEtat->Proprietaire = this;
}

TRechercheServeurParUDP::~TRechercheServeurParUDP() {
    FEtat->Fermer();
}

void TRechercheServeurParUDP::Demarrer(const TypeParametresRechercheUDPClient& AParametres,
                                       const TypeCriteresRechercheUDP& ACriteres) {
    TEtat& e = *FEtat;
    e.Fermer();
    e.Demande = ReponseRechercheUDP::ConstruireDemandeRechercheUDP(NomApplicationConsole());
    e.MulticastSansReponse = true;
    e.Criteres = ACriteres;
    e.Parametres = AParametres;
    try {
        e.CalculerDestinations();
        UtilitairesWinsock::InitialiserWinsock();
        e.Fenetre = AllocateHWnd([this](TMessage& AMessage) { FEtat->Procedure(AMessage); });
        e.SocketV4 = e.OuvrirSocket(AF_INET);
        e.SocketV6 = e.OuvrirSocket(AF_INET6);
        SetTimer(e.Fenetre, kIdentifiantMinuterie, KIntervalleRechercheUDPMs);
        e.MinuterieActive = true;
        e.EnvoyerV4(true);
        e.EnvoyerV6();
    } catch (...) {
        e.Fermer();
        throw;
    }
}

void TRechercheServeurParUDP::Redemarrer(const TypeParametresRechercheUDPClient& AParametres) {
    TEtat& e = *FEtat;
    e.Parametres = AParametres;
    try {
        e.CalculerDestinations();
    } catch (const Exception& erreur) {
        e.SignalerEchecEnvoi(erreur);
        return;
    }
    e.Lignes.clear();
    if (OnChangementLignes) OnChangementLignes();
    if (!Actif()) return;
    try {
        e.EnvoyerV4(true);
        e.EnvoyerV6();
    } catch (const Exception& erreur) {
        e.SignalerEchecEnvoi(erreur);
    }
}

void TRechercheServeurParUDP::Arreter() {
    FEtat->Fermer();
}

bool TRechercheServeurParUDP::Actif() const {
    return FEtat->SocketV4 != INVALID_SOCKET;
}

const TypeParametresRechercheUDPClient& TRechercheServeurParUDP::Parametres() const {
    return FEtat->Parametres;
}

const std::vector<TypeAffichageServeurUDP>& TRechercheServeurParUDP::Lignes() const {
    return FEtat->Lignes;
}

int32_t TRechercheServeurParUDP::IndiceServeur(const String& AStrAdresseIp,
                                               uint16_t APortTCP) const {
    const auto& lignes = FEtat->Lignes;
    for (size_t i = 0; i < lignes.size(); ++i)
        if (lignes[i].StrAdresseIp == AStrAdresseIp && lignes[i].PortTCP == APortTCP)
            return static_cast<int32_t>(i);
    return -1;
}

void TRechercheServeurParUDP::Tick() {
    TEtat& e = *FEtat;
    if (Actif()) {
        // Broadcast takes turns with the group until the group has answered once.
        const bool groupe = !(e.DerniereCibleV4Groupe && e.MulticastSansReponse);
        try {
            e.EnvoyerV4(groupe);
            e.EnvoyerV6();
        } catch (const Exception& erreur) {
            e.SignalerEchecEnvoi(erreur);
        }
    }
    RafraichirListe();
}

void TRechercheServeurParUDP::RafraichirListe() {
    FEtat->RetirerExpires();
    if (OnChangementLignes) OnChangementLignes();
}
