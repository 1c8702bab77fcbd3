#pragma once
// The exchanges of one channel, the floor between its intermediary and the connector. On the
// way down it turns one message into an exchange: it writes the message block (flags, source,
// target, exchange id, length) in front of the payload, compresses it when asked, seals it in
// place with the fixed cipher or the channel cipher, puts the clear flags in front (the
// packet), then the exchange's header, all in the room kept in front of the payload
// (communication/TamponEnvoi.h), and hands the exchange to the floor below (ISortieEchangesCanal)
// for its frame. It also holds batched packets back and parks bounced messages. On the way up
// it checks and unseals a received exchange and delivers its messages to the floor above
// (IRemiseMessagesCanal). Integers are 32-bit little-endian, GUIDs their 16 bytes in memory
// layout.
//
// Layout 17: version (17), packet count, then per packet its length and its bytes. A packet
// is the message's flags in clear followed by the sealed block: flags, source GUID, target
// GUID, exchange id, L, then the L payload bytes.
// Layout 3: version (3), flags, exchange id, L, kind byte (0 request, 1 response), 3 filler
// bytes, the layout's marker GUID, then the L sealed bytes; always the fixed cipher. A request
// payload is sealed after the request marker GUID; a response (status, L', data) as L',
// status, 3 filler bytes, data. The peer of this layout announces nothing: our announcement
// is answered, at the turn after the treatments, by one that stands for the peer.
//
// The fixed key is the machine setting <machine root>/parametres/CleFixeEchanges (its first
// line: 32, 48 or 64 hexadecimal digits, the AES key; readable by its owner and, when the file
// is in the suite's group, by that group, and by nobody else; writable by its owner only), the
// built-in KCleFixeEchangesParDefaut otherwise (a setting set aside is noted in the event
// journal once a process). Every peer must read the same, on pipes and on
// TCP alike: the announcements and route probes (0x100) cross under it before the channel has
// a key of its own. A deployment that wants them private sets its own key on both ends.
//
// The intermediary of a channel owns one TEchangesCanal and is both its floors:
//   TEchangesCanal echanges(sortie, remise, connecteur->GetVersionEchanges(),
//                           interlocuteur->GetIdentifiant());
//   echanges.EnvoyerMessage(...)              // a message of the interlocutor, down
//   echanges.TraiterReceptionEchange(octets)  // the channel's data; closes it on a fault
//   echanges.ExecuterDemandesDifferees(opt)   // the service's deferred turns

#include "communication/TamponEnvoi.h"
#include "communication/TypeGraviteErreurCommunication.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class IChiffreur;
enum TypeOptionExecutionDemandeDiffereeService : uint8_t;
using THandleCanal = uint64_t;

extern const TChaineRessource RS_CleChiffrementNonDefinie; // "Clé de chiffrement non définie."
extern const TChaineRessource RS_DonneesRecuesFormatIncorrect; // "Les données reçues ont un ..."

constexpr int32_t KVersionEchanges17 = 17;
constexpr int32_t KVersionEchanges3 = 3;
constexpr size_t KTailleEnTeteBlocEchange = 44;        // layout 17's message block before its data
constexpr size_t KTailleEnTeteEchangeV3 = 36;          // layout 3's exchange before its data
constexpr size_t KTailleEnTeteEchangesListe = 8;       // layout 17's version and count
constexpr THandleCanal KCanalAucun = ~THandleCanal(0); // the −1 of a released channel
// AES-256 key used when the machine gives none.
extern const uint8_t KCleFixeEchangesParDefaut[32];

// {7ADC2E09-730C-4963-8A5E-92A1C1D75FB8}: bytes 20 to 35 of a layout-3 exchange.
constexpr TGUID GuidMarqueurEchangeV3 = {
    0x7ADC2E09, 0x730C, 0x4963, {0x8A, 0x5E, 0x92, 0xA1, 0xC1, 0xD7, 0x5F, 0xB8}};
// {1776CAEA-EAFE-41E1-B08C-067413C03608}: before a layout-3 request's payload.
constexpr TGUID GuidMarqueurRequeteV3 = {
    0x1776CAEA, 0xEAFE, 0x41E1, {0xB0, 0x8C, 0x06, 0x74, 0x13, 0xC0, 0x36, 0x08}};

// One bounced message, kept until the turn after the received events.
struct TypeParamEchangeARenvoyer {
    TGUID IdSource{};
    TGUID IdCible{};
    int32_t IdEchange = 0;
    uint32_t Autorisations = 0;
    TBytes Donnees;
};

// The floor below: the channel, through its connector (the intermediary binds the handle).
class ISortieEchangesCanal {
public:
    // One exchange, with room in front for the frame header; AIdEchange as the connector's
    // DemanderEnvoiDonnees takes it.
    virtual void EnvoyerEchange(TTamponEnvoi AEchange, int32_t AIdEchange) = 0;
    // The connector's DemanderExecutionDifferee.
    virtual void DemanderExecutionDifferee(TypeOptionExecutionDemandeDiffereeService AOption) = 0;
    // A received exchange was refused: the channel is closed with AMessage and AGravite and
    // the intermediary released.
    virtual void FermerCanalSurRefus(const String& AMessage,
                                     TypeGraviteErreurCommunication AGravite) = 0;

protected:
    ~ISortieEchangesCanal() = default;
};

// The floor above: the interlocutor that takes the channel's messages, the intermediary
// being their source node.
class IRemiseMessagesCanal {
public:
    virtual void RemettreMessage(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                 uint32_t AAutorisations, const TBytes& ADonnees) = 0;
    // The same, the message's bytes free to be taken (the channel drops them afterwards).
    virtual void RemettreMessageAPrendre(const TGUID& AIdSource, const TGUID& AIdCible,
                                         int32_t AIdEchange, uint32_t AAutorisations,
                                         TBytes& ADonnees) {
        RemettreMessage(AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees);
    }

protected:
    ~IRemiseMessagesCanal() = default;
};

class TEchangesCanal {
public:
    // AIdLocal: the interlocutor's own GUID (layout 3).
    TEchangesCanal(ISortieEchangesCanal& ASortie, IRemiseMessagesCanal& ARemise,
                   int32_t AVersionEchanges, const TGUID& AIdLocal);
    ~TEchangesCanal();
    TEchangesCanal(const TEchangesCanal&) = delete;
    TEchangesCanal& operator=(const TEchangesCanal&) = delete;

    int32_t GetVersionEchanges() const { return FVersionEchanges; }
    // Layout 3: the GUID under which the peer is known, made at creation.
    const TGUID& GetIdPair() const { return FIdPair; }
    // What the compressed messages of one received exchange may inflate to in all (bytes);
    // more is refused as an inflate fault. KTailleMaxTrameParDefaut unless changed.
    size_t GetTailleMaxInflation() const { return FTailleMaxInflation; }
    void SetTailleMaxInflation(size_t ATaille) { FTailleMaxInflation = ATaille; }

    // Non-empty material makes the channel cipher (AES-256 from the secret); empty removes it.
    void DefinirCleChiffrement(const TBytes& ACle);
    bool AvecCleCanal() const;

    // Compresses when 0x400 is set, then seals: the fixed cipher for 0x100, the channel
    // cipher otherwise (Exception "Clé de chiffrement non définie." without one).
    TBytes ChiffrerEchange(const TBytes& AClair, uint32_t AAutorisations);
    // The same on a send's bytes: sealed in place, or compressed into a second buffer with
    // the same room in front and sealed there.
    void ChiffrerEchange(TTamponEnvoi& ADonnees, uint32_t AAutorisations);
    // The reverse. Without a channel key, a 0x10 message gives an empty result. Every fault
    // of decryption or inflation raises the one cipher failure, whatever its cause; the
    // inflated size is capped by GetTailleMaxInflation.
    TBytes DechiffrerEchange(const uint8_t* AData, size_t ALongueur, uint32_t AAutorisations);

    // Sends one message down the channel (the intermediary's EnvoyerMessage). Closed: a
    // disconnection announcement is dropped, anything else raises RS_CanalCommunicationFerme.
    // The payload is copied once, into a buffer with room for every header below.
    void EnvoyerMessage(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                        uint32_t AAutorisations, const TBytes& ADonnees);
    // The same for a payload written already with room in front (KReserveEnTetesEnvoi): the
    // headers go there, the sealing works in place, and nothing is copied (but compressed).
    void EnvoyerMessage(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                        uint32_t AAutorisations, TTamponEnvoi ADonnees);
    // The service's deferred turns: batched packets before the received events, bounced
    // messages after them; their failures are dropped.
    void ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption);
    // One exchange received on this channel. Every packet is checked and unsealed before any
    // message is handed over; a fault closes the channel (gecIncompatibilite) through the host
    // and nothing of the exchange reaches the interlocutor. A fault raised by the interlocutor
    // while processing closes it the same way. Since all its packets are held at once, their
    // inflated sizes share one budget, GetTailleMaxInflation for the whole exchange.
    void TraiterReceptionEchange(const TBytes& AEchange);
    // The pending packets at once as one layout-17 exchange (8 bytes when none), id 0; a
    // failure of the send is dropped (the inactivity check's keep-alive).
    void EnvoyerPaquetsEnAttente();
    // The release: pending packets and parked messages dropped; nothing is sent nor
    // delivered any more.
    void Fermer();
    bool EstFerme() const { return FFerme; }

    // The activity instant (tick count), 0 until the first inactivity check.
    int64_t GetInstantActivite() const { return FInstantActivite; }
    void SetInstantActivite(int64_t AInstant) { FInstantActivite = AInstant; }
    // Now, when the instant is not 0.
    void RafraichirInstantActivite();

    size_t NombrePaquetsEnAttente() const { return FPaquetsEnAttente.size(); }
    size_t NombreMessagesARenvoyer() const { return FMessagesARenvoyer.size(); }

private:
    struct TMessageEchange;
    IChiffreur& ChiffreurEnvoi(uint32_t AAutorisations);
    void EnvoyerEchange(TTamponEnvoi AEchange, int32_t AIdEchange);
    // DechiffrerEchange drawing its inflated bytes from ABudget (what is left of the cap).
    TBytes Desceller(const uint8_t* AData, size_t ALongueur, uint32_t AAutorisations,
                     size_t& ABudget);
    // The same for a message block: its header into AEntete, the message it carries into
    // AMessage, opened there rather than copied out of the whole block. False where the clear
    // block is shorter than its header.
    bool DescellerBloc(const uint8_t* AData, size_t ALongueur, uint32_t AAutorisations,
                       size_t& ABudget, uint8_t (&AEntete)[KTailleEnTeteBlocEchange],
                       TBytes& AMessage);
    // Layout 17's packet of one message: the block and the clear flags put in front.
    void EcrirePaquet17(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                        uint32_t AAutorisations, TTamponEnvoi& ADonnees);
    // Layout 3's exchange of one request or response; false for a message it drops.
    bool EcrireEchange3(const TGUID& AIdSource, int32_t AIdEchange, uint32_t AAutorisations,
                        TTamponEnvoi& ADonnees);
    void LireEchange17(const TBytes& AEchange, std::vector<TMessageEchange>& AMessages);
    void LireEchange3(const TBytes& AEchange, std::vector<TMessageEchange>& AMessages);

    ISortieEchangesCanal& FSortie;
    IRemiseMessagesCanal& FRemise;
    int32_t FVersionEchanges;
    size_t FTailleMaxInflation;
    bool FFerme = false;
    Ref<IChiffreur> FChiffreurCanal;
    Ref<IChiffreur> FChiffreurFixe;
    std::vector<TTamponEnvoi> FPaquetsEnAttente;
    std::vector<TypeParamEchangeARenvoyer> FMessagesARenvoyer;
    int64_t FInstantActivite = 0;
    TGUID FIdLocal{};
    TGUID FIdPair{};
    TGUID FIdSourceDerniereRequete{};
    // Layout 3: the announcement that stands for the peer, made at creation.
    TBytes FAnnoncePair;
    // Reused by every exchange read: its packets, and its messages until they are handed
    // over (FMessagesLusPris meanwhile).
    std::vector<std::span<const uint8_t>> FPlagesLues;
    std::vector<TMessageEchange> FMessagesLus;
    bool FMessagesLusPris = false;
};

namespace EchangesCanal {

// The fixed key of the machine setting (or the built-in default), obfuscated in memory.
TBytes CleFixeOffusquee();
// A setting's text: 32, 48 or 64 hexadecimal digits, blanks around allowed; False, AValeur
// untouched, otherwise.
bool LireCleFixe(std::string_view ATexte, TBytes& AValeur);
// The fixed cipher: AES-CBC without IV from the fixed key.
Ref<IChiffreur> CreerChiffreurFixe();

// Layout 17's exchange of the packets: in front of the only one where it stands, behind one
// header for several (batched packets, copied once).
TTamponEnvoi EcrireListePaquets(std::vector<TTamponEnvoi> APaquets);
// Raises "Les données reçues ont un format incorrect" for a short exchange, another
// version, a count below 0 or above (length - 8) / 4, a packet length below 0 or past the
// end, or bytes left after the last packet.
std::vector<TBytes> LireListePaquets(const uint8_t* ADonnees, size_t ATaille);
// The same checks; the packets where they stand in ADonnees, nothing copied.
std::vector<std::span<const uint8_t>> LirePlagesPaquets(const uint8_t* ADonnees, size_t ATaille);
// The same into APaquets, cleared first, whose storage is reused.
void LirePlagesPaquets(const uint8_t* ADonnees, size_t ATaille,
                       std::vector<std::span<const uint8_t>>& APaquets);
// Layout 17's exchange of one packet, its headers put in front where it stands: the bytes of
// EcrireListePaquets for a list of that one.
void EncadrerPaquetSeul(TTamponEnvoi& APaquet);

} // namespace EchangesCanal
