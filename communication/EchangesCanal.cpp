/*
 * Turns messages into sealed exchanges and back, in one of two layouts fixed at construction: 17
 * carries a list of packets, 3 a single message. EnvoyerMessage writes the layout, seals it with
 * the fixed or the channel cipher as the flags say, and passes the buffer to FSortie. Grouped
 * packets and messages to hand back locally wait in two queues for ExecuterDemandesDifferees.
 * TraiterReceptionEchange unseals and checks a whole exchange before giving its messages to
 * FRemise, and a failure closes the channel through FSortie. Fermer empties both queues and stops
 * further deliveries.
 */
#include "communication/EchangesCanal.h"

#include "communication/I_Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/RoutageInterlocuteur.h"
#include "communication/ServiceCommunication.h"
#include "communication/TrameCommunication.h"
#include "foundation/system/ExceptionChiffrement.h"
#include "foundation/system/KtTickCount.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/CompressionZlib.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/rtl/OrdreOctets.h"
#include "platform/rtl/TamponsRecycles.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/system/SecretsMachine.h"
#include "windows/Chiffrement.h"

#include <cstring>
#include <memory>

KT_CHAINE_RESSOURCE(RS_CleChiffrementNonDefinie, u"Clé de chiffrement non définie.");
KT_CHAINE_RESSOURCE(RS_DonneesRecuesFormatIncorrect, u"Les données reçues ont un format incorrect");

// Used when the machine's setting is absent or ignored. Both ends must hold the same bytes:
// changing one here cuts off peers that still use the former key.
const uint8_t KCleFixeEchangesParDefaut[32] = {
    0x5B, 0xC2, 0x17, 0x8E, 0x93, 0x4A, 0xF0, 0x26, 0xD9, 0x61, 0x3C, 0xA7, 0x0E, 0xB5, 0x48, 0x7D,
    0xE2, 0x19, 0x84, 0x6F, 0x2A, 0xCD, 0x53, 0xB0, 0x97, 0x0C, 0x7E, 0x35, 0xF8, 0x41, 0xA6, 0x1B};

namespace {

constexpr Char kNomReglageCleFixe[] = u"CleFixeEchanges";

// Copies instead of casting the pointer, because a GUID inside an exchange may stand at an
// unaligned address. The writers copy the structure the same way.
TGUID LireGuid(const uint8_t* p) {
    TGUID g;
    std::memcpy(&g, p, sizeof g);
    return g;
}

[[noreturn]] void RefuserFormat() {
    throw Exception(RS_DonneesRecuesFormatIncorrect);
}

// The unique_ptr frees the created object while the exception leaves. Lever must not return, since
// the line after it tells the compiler that this point can't be reached.
[[noreturn]] void LeverEchecDechiffrement() {
    std::unique_ptr<EExceptionChiffrement> e(ExceptionChiffrement::CreerEchec());
    e->Lever();
    __builtin_unreachable();
}

// Without a channel key, a client/server notification not sealed with the fixed cipher is
// unreadable and is skipped.
bool NotificationIlisible(uint32_t AAutorisations, bool AAvecCle) {
    return !AAvecCle && !(AAutorisations & MSG_CHIFFREMENT_FIXE) &&
           (AAutorisations & MSG_NOTIFICATION_CS);
}

} // namespace

// One message after unsealing, in the same form for both layouts, so that delivery need not know
// which one carried it.
struct TEchangesCanal::TMessageEchange {
    TGUID IdSource{};
    TGUID IdCible{};
    int32_t IdEchange = 0;
    uint32_t Autorisations = 0;
    TBytes Donnees;
};

TEchangesCanal::TEchangesCanal(ISortieEchangesCanal& ASortie, IRemiseMessagesCanal& ARemise,
                               int32_t AVersionEchanges, const TGUID& AIdLocal)
    : FSortie(ASortie), FRemise(ARemise), FVersionEchanges(AVersionEchanges),
      FTailleMaxInflation(static_cast<size_t>(KTailleMaxTrameParDefaut)),
      FChiffreurFixe(EchangesCanal::CreerChiffreurFixe()) {
    // Layout 17 carries source and target GUIDs in its packets. Layout 3 carries neither, so the
    // identities of both ends are kept here, with a fresh GUID standing for the peer.
    if (FVersionEchanges != KVersionEchanges3) return;
    FIdLocal = AIdLocal;
    FIdPair = plateforme::NouveauGuid();
    // The peer of this layout announces nothing: it is represented by one portable
    // interlocutor under the peer GUID.
    TypeInfoInterlocuteursConnectesPortableEtDeclarant annonce;
    annonce.IdInterlocuteurDeclarant = FIdPair;
    TypeInfoInterlocuteurConnectePortable entree;
    entree.Identifiant = FIdPair;
    entree.IdCible = FIdPair;
    entree.IdInterlocuteurOrig = FIdPair;
    annonce.InfoConnectes.push_back(std::move(entree));
    // Serialised once and kept: each connection announcement sent in this layout is answered with
    // these same bytes.
    FAnnoncePair = annonce.Serialiser();
}

TEchangesCanal::~TEchangesCanal() = default;

// An empty key removes the channel cipher. Afterwards only messages flagged for the fixed cipher
// can be sealed, and sealing others throws.
void TEchangesCanal::DefinirCleChiffrement(const TBytes& ACle) {
    FChiffreurCanal =
        ACle.empty() ? Ref<IChiffreur>() : Chiffrement::CreerChiffreurAESDepuisSecret(ACle);
}

bool TEchangesCanal::AvecCleCanal() const {
    return static_cast<bool>(FChiffreurCanal);
}

IChiffreur& TEchangesCanal::ChiffreurEnvoi(uint32_t AAutorisations) {
    IChiffreur* chiffreur =
        (AAutorisations & MSG_CHIFFREMENT_FIXE) ? FChiffreurFixe.Get() : FChiffreurCanal.Get();
    if (!chiffreur) throw Exception(RS_CleChiffrementNonDefinie);
    return *chiffreur;
}

TBytes TEchangesCanal::ChiffrerEchange(const TBytes& AClair, uint32_t AAutorisations) {
    // No room is kept in front, as no header will be added to this block, but room is kept behind
    // for what sealing appends.
    TTamponEnvoi tampon(0, AClair.size() + KRembourrageEnvoi);
    tampon.Ajouter(AClair.data(), AClair.size());
    ChiffrerEchange(tampon, AAutorisations);
    return std::move(tampon).Extraire();
}

void TEchangesCanal::ChiffrerEchange(TTamponEnvoi& ADonnees, uint32_t AAutorisations) {
    // The cipher is chosen before anything is changed, so a missing key throws with the caller's
    // data still intact.
    IChiffreur& chiffreur = ChiffreurEnvoi(AAutorisations);
    if (AAutorisations & MSG_COMPRESSE) {
        // The second buffer keeps the same room; the clear block is wiped, as the sealing
        // in place overwrites it otherwise.
        TTamponEnvoi compresse(ADonnees.Reserve());
        plateforme::AjouterCompresseZlib(ADonnees.Donnees(), ADonnees.Taille(),
                                         compresse.Tableau());
        OffuscationMemoire::Effacer(ADonnees.Tableau());
        ADonnees = std::move(compresse);
    }
    // Sealing starts at Debut, after the room reserved in front, so that headers can later be
    // prefixed without moving the sealed bytes.
    chiffreur.ChiffrerEnPlace(ADonnees.Tableau(), ADonnees.Debut());
}

TBytes TEchangesCanal::DechiffrerEchange(const uint8_t* AData, size_t ALongueur,
                                         uint32_t AAutorisations) {
    // A lone block gets the full inflation limit to itself; LireEchange17 shares one limit among
    // its packets instead.
    size_t budget = FTailleMaxInflation;
    return Desceller(AData, ALongueur, AAutorisations, budget);
}

TBytes TEchangesCanal::Desceller(const uint8_t* AData, size_t ALongueur, uint32_t AAutorisations,
                                 size_t& ABudget) {
    IChiffreur* chiffreur =
        (AAutorisations & MSG_CHIFFREMENT_FIXE) ? FChiffreurFixe.Get() : FChiffreurCanal.Get();
    if (!chiffreur) {
        // Without a key such a notification gives an empty block instead of an error. A caller
        // that expects a header must therefore check the size.
        if (AAutorisations & MSG_NOTIFICATION_CS) return {};
        throw Exception(RS_CleChiffrementNonDefinie);
    }
    TBytes clair;
    // The cipher takes a 32-bit length; a longer block is refused before the cast could truncate
    // it.
    if (ALongueur > UINT32_MAX ||
        !chiffreur->EssayerDechiffrer(AData, static_cast<uint32_t>(ALongueur), clair))
        LeverEchecDechiffrement();
    if (!(AAutorisations & MSG_COMPRESSE)) return clair;
    // An inflate fault answers as a decryption fault: the peer learns nothing of which step
    // refused its bytes.
    TBytes inflate;
    if (!plateforme::EssayerDecompresserZlib(clair.data(), clair.size(), ABudget, inflate))
        LeverEchecDechiffrement();
    // What was inflated is taken off for the blocks that follow: with 100 bytes left and 60
    // inflated here, the next compressed block may give 40. Uncompressed blocks use up none of it.
    ABudget -= inflate.size();
    return inflate;
}

// Opens a layout 17 block, writing its header to AEntete and the rest to AMessage. Returns false
// when the clear block is shorter than the header, and throws when the cipher or the inflation
// refuses it.
bool TEchangesCanal::DescellerBloc(const uint8_t* AData, size_t ALongueur, uint32_t AAutorisations,
                                   size_t& ABudget, uint8_t (&AEntete)[KTailleEnTeteBlocEchange],
                                   TBytes& AMessage) {
    IChiffreur* chiffreur =
        (AAutorisations & MSG_CHIFFREMENT_FIXE) ? FChiffreurFixe.Get() : FChiffreurCanal.Get();
    // A compressed block has its header inside the compressed data, so it can't be split while
    // deciphering: it is opened whole, then copied apart. A missing cipher takes this path too,
    // for Desceller to answer.
    if (!chiffreur || (AAutorisations & MSG_COMPRESSE)) {
        const TBytes bloc = Desceller(AData, ALongueur, AAutorisations, ABudget);
        if (bloc.size() < KTailleEnTeteBlocEchange) return false;
        std::memcpy(AEntete, bloc.data(), KTailleEnTeteBlocEchange);
        AMessage.assign(bloc.begin() + KTailleEnTeteBlocEchange, bloc.end());
        return true;
    }
    if (ALongueur > UINT32_MAX) LeverEchecDechiffrement();
    // The message opens into a vector kept on the thread, when it has none yet.
    if (AMessage.capacity() < ALongueur) AMessage = plateforme::PrendreTampon(ALongueur);
    if (chiffreur->EssayerDechiffrerScinde(AData, static_cast<uint32_t>(ALongueur), AEntete,
                                           KTailleEnTeteBlocEchange, AMessage))
        return true;
    // Refused: opened whole again, so that a fault of the cipher and a block shorter than its
    // header are told apart as before.
    if (Desceller(AData, ALongueur, AAutorisations, ABudget).size() < KTailleEnTeteBlocEchange)
        return false;
    // Reached when the block opens whole and is long enough although the split opening refused it:
    // it still counts as a decryption failure.
    LeverEchecDechiffrement();
}

void TEchangesCanal::RafraichirInstantActivite() {
    // Zero means that activity is not being tracked, and it stays zero; only a running instant is
    // moved forward.
    if (FInstantActivite != 0) FInstantActivite = static_cast<int64_t>(KtTickCount::TickCount());
}

void TEchangesCanal::EnvoyerEchange(TTamponEnvoi AEchange, int32_t AIdEchange) {
    FSortie.EnvoyerEchange(std::move(AEchange), AIdEchange);
}

void TEchangesCanal::EnvoyerMessage(const TGUID& AIdSource, const TGUID& AIdCible,
                                    int32_t AIdEchange, uint32_t AAutorisations,
                                    const TBytes& ADonnees) {
    // The caller keeps its bytes: sealing works in place, so it is given a copy.
    EnvoyerMessage(AIdSource, AIdCible, AIdEchange, AAutorisations, TTamponEnvoi::Copier(ADonnees));
}

// Takes over ADonnees and either sends it, queues it or drops it. The early exits come in a
// deliberate order: closed channel, droppable notification, bounced reply, then the layout's own
// cases.
void TEchangesCanal::EnvoyerMessage(const TGUID& AIdSource, const TGUID& AIdCible,
                                    int32_t AIdEchange, uint32_t AAutorisations,
                                    TTamponEnvoi ADonnees) {
    // Announcing a disconnection on a closed channel has nothing left to do and is silently
    // dropped; any other message is an error for the caller.
    if (FFerme) {
        if (AAutorisations & MSG_ANNONCE_DECONNEXION) return;
        throw Exception(RS_CanalCommunicationFerme);
    }
    // A notification marked as droppable is given up when there is no channel key, instead of
    // raising the missing key error.
    if (!FChiffreurCanal && (AAutorisations & MSG_NOTIFICATION_CS) &&
        (AAutorisations & MSG_ABANDONNABLE))
        return;
    if (AAutorisations & MSG_REPONSE_RENVOYEE) {
        // Kept in clear and never sent: ExecuterDemandesDifferees hands it back to our own side
        // with source and target exchanged.
        FMessagesARenvoyer.push_back(
            {AIdSource, AIdCible, AIdEchange, AAutorisations, std::move(ADonnees).Extraire()});
        FSortie.DemanderExecutionDifferee(oedExecuterApresTraitements);
        return;
    }
    if (FVersionEchanges == KVersionEchanges17) {
        // The packet is sealed before the group test, so a queued packet is already complete and
        // only needs its place in a list.
        EcrirePaquet17(AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees);
        if (AAutorisations & MSG_GROUPE) {
            FPaquetsEnAttente.push_back(std::move(ADonnees));
            FSortie.DemanderExecutionDifferee(oedExecuterAvantTraitements);
            return;
        }
        if (FPaquetsEnAttente.empty()) {
            // The usual one: no list to make.
            EchangesCanal::EncadrerPaquetSeul(ADonnees);
        } else {
            // Waiting packets leave ahead of this one, in the order they were sent. With two
            // waiting, the exchange carries three packets and the pending queue is empty again.
            std::vector<TTamponEnvoi> paquets = std::move(FPaquetsEnAttente);
            FPaquetsEnAttente.clear();
            paquets.push_back(std::move(ADonnees));
            ADonnees = EchangesCanal::EcrireListePaquets(std::move(paquets));
        }
    } else if (FVersionEchanges == KVersionEchanges3) {
        if (AAutorisations & MSG_ANNONCE_CONNEXION) {
            // Answered in place of being sent by the peer's own announcement, handed up at the
            // turn after the treatments as a bounced message is: a send never calls up.
            FMessagesARenvoyer.push_back(
                {AIdCible, FIdPair, AIdEchange, AAutorisations, FAnnoncePair});
            FSortie.DemanderExecutionDifferee(oedExecuterApresTraitements);
            return;
        }
        // False means that this layout has no form for the message, a disconnection announcement,
        // and that nothing is to be sent.
        if (!EcrireEchange3(AIdSource, AIdEchange, AAutorisations, ADonnees)) return;
    } else {
        RefuserFormat();
    }
    RafraichirInstantActivite();
    EnvoyerEchange(std::move(ADonnees),
                   (AAutorisations & MSG_FERMETURE_NEGOCIEE) ? -1 : AIdEchange);
}

void TEchangesCanal::EcrirePaquet17(const TGUID& AIdSource, const TGUID& AIdCible,
                                    int32_t AIdEchange, uint32_t AAutorisations,
                                    TTamponEnvoi& ADonnees) {
    // Taken before the header is prefixed: the reader compares this field with the size of the
    // message alone.
    const size_t taille = ADonnees.Taille();
    if (taille > static_cast<size_t>(INT32_MAX)) RefuserFormat();
    // Header fields, all little-endian but for the GUIDs copied as they stand: flags at 0, source
    // at 4, target at 20, exchange number at 36, message size at 40, which makes 44 bytes.
    uint8_t* bloc = ADonnees.Prefixer(KTailleEnTeteBlocEchange);
    plateforme::EcrireLE32(bloc, AAutorisations);
    std::memcpy(bloc + 4, &AIdSource, sizeof(TGUID));
    std::memcpy(bloc + 20, &AIdCible, sizeof(TGUID));
    plateforme::EcrireLE32(bloc + 36, static_cast<uint32_t>(AIdEchange));
    plateforme::EcrireLE32(bloc + 40, static_cast<uint32_t>(taille));
    ChiffrerEchange(ADonnees, AAutorisations);
    // The flags are repeated in clear in front of the sealed block, because the reader needs them
    // to choose the cipher. It then checks them against the sealed copy.
    plateforme::EcrireLE32(ADonnees.Prefixer(4), AAutorisations);
}

bool TEchangesCanal::EcrireEchange3(const TGUID& AIdSource, int32_t AIdEchange,
                                    uint32_t AAutorisations, TTamponEnvoi& ADonnees) {
    uint8_t genre;
    if (AAutorisations & MSG_REQUETE) {
        genre = 0;
        std::memcpy(ADonnees.Prefixer(sizeof(TGUID)), &GuidMarqueurRequeteV3, sizeof(TGUID));
        // The layout has no field for the source, so it is remembered here; LireEchange3 addresses
        // the next reply to it. Only the latest request's source is kept.
        FIdSourceDerniereRequete = AIdSource;
    } else if (AAutorisations & MSG_REPONSE) {
        if (ADonnees.Taille() < TAILLE_ENTETE_REPONSE) RefuserFormat();
        genre = 1;
        // (status, L) becomes (L, status, 3 filler bytes) in front of the data.
        const uint8_t statut = ADonnees.Donnees()[0];
        // Both values are read before Prefixer, since the new header overwrites them. The 5 bytes
        // (status, L) grow by 3 to become 8: with status 1 and L = 6, 01 06 00 00 00 becomes 06 00
        // 00 00 01 00 00 00.
        const uint32_t longueur = plateforme::LireLE32(ADonnees.Donnees() + 1);
        uint8_t* entete = ADonnees.Prefixer(3);
        plateforme::EcrireLE32(entete, longueur);
        entete[4] = statut;
        std::memset(entete + 5, 0, 3);
    } else if (AAutorisations & MSG_ANNONCE_DECONNEXION) {
        return false;
    } else {
        RefuserFormat();
    }
    // This layout is always sealed with the fixed cipher; its header keeps the own flags.
    ChiffrerEchange(ADonnees, AAutorisations | MSG_CHIFFREMENT_FIXE);
    const size_t scelle = ADonnees.Taille();
    if (scelle > static_cast<size_t>(INT32_MAX) - KTailleEnTeteEchangeV3) RefuserFormat();
    // Header: version at 0, flags at 4, exchange number at 8, sealed length at 12, kind at 16 with
    // three zero bytes, marker GUID at 20. The length is that of the sealed block, so it can only
    // be written after sealing.
    uint8_t* entete = ADonnees.Prefixer(KTailleEnTeteEchangeV3);
    plateforme::EcrireLE32(entete, static_cast<uint32_t>(KVersionEchanges3));
    plateforme::EcrireLE32(entete + 4, AAutorisations);
    plateforme::EcrireLE32(entete + 8, static_cast<uint32_t>(AIdEchange));
    plateforme::EcrireLE32(entete + 12, static_cast<uint32_t>(scelle));
    entete[16] = genre;
    std::memset(entete + 17, 0, 3);
    std::memcpy(entete + 20, &GuidMarqueurEchangeV3, sizeof(TGUID));
    return true;
}

void TEchangesCanal::ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) {
    if (FFerme) return;
    if (AOption == oedExecuterAvantTraitements) {
        // The queue may have left meanwhile with an ungrouped message; then there is nothing to
        // send and the activity instant stays as it is.
        if (FPaquetsEnAttente.empty()) return;
        RafraichirInstantActivite();
        EnvoyerPaquetsEnAttente();
        return;
    }
    // The queue is emptied before the deliveries, since a delivery may queue new messages: those
    // wait for the next turn and the loop runs over a list that nobody else changes.
    std::vector<TypeParamEchangeARenvoyer> messages = std::move(FMessagesARenvoyer);
    FMessagesARenvoyer.clear();
    for (const TypeParamEchangeARenvoyer& m : messages) {
        // Tested at each turn, because a delivery may close the channel.
        if (FFerme) return;
        // A message whose delivery fails is lost alone; the following ones are still handed over.
        // The bounce flag is removed so that the receiver sees an ordinary message.
        try {
            FRemise.RemettreMessage(m.IdCible, m.IdSource, m.IdEchange,
                                    m.Autorisations & ~MSG_REPONSE_RENVOYEE, m.Donnees);
        } catch (const std::exception&) {
        }
    }
}

void TEchangesCanal::EnvoyerPaquetsEnAttente() {
    std::vector<TTamponEnvoi> paquets = std::move(FPaquetsEnAttente);
    FPaquetsEnAttente.clear();
    // The queue is already empty at this point, so packets whose sending fails are dropped, not
    // tried again. No caller waits for this send, hence the swallowed exception.
    try {
        EnvoyerEchange(EchangesCanal::EcrireListePaquets(std::move(paquets)), 0);
    } catch (const std::exception&) {
    }
}

void TEchangesCanal::Fermer() {
    FFerme = true;
    FPaquetsEnAttente.clear();
    FMessagesARenvoyer.clear();
}

void TEchangesCanal::LireEchange17(const TBytes& AEchange,
                                   std::vector<TMessageEchange>& AMessages) {
    // Read where they stand in the exchange: it outlives them. The list is the channel's
    // own, kept from one exchange to the next: nothing calls out while it is read.
    EchangesCanal::LirePlagesPaquets(AEchange.data(), AEchange.size(), FPlagesLues);
    // Every message is held until the last packet is unsealed: one budget for them all.
    size_t budget = FTailleMaxInflation;
    for (const std::span<const uint8_t> paquet : FPlagesLues) {
        // A packet needs its 4 bytes of clear flags and at least one sealed byte.
        if (paquet.size() <= 4) RefuserFormat();
        const uint32_t autorisations = plateforme::LireLE32(paquet.data());
        // The unreadable packet is passed over without refusing the exchange: its neighbours are
        // still read.
        if (NotificationIlisible(autorisations, AvecCleCanal())) continue;
        uint8_t entete[KTailleEnTeteBlocEchange];
        TMessageEchange m;
        // The sealed header must repeat the clear flags and give the exact message size. Clear
        // flags altered on the way are thus refused even if they lead to the same cipher.
        if (!DescellerBloc(paquet.data() + 4, paquet.size() - 4, autorisations, budget, entete,
                           m.Donnees) ||
            plateforme::LireLE32(entete) != autorisations ||
            plateforme::LireLE32(entete + 40) != m.Donnees.size())
            RefuserFormat();
        m.Autorisations = autorisations;
        m.IdSource = LireGuid(entete + 4);
        m.IdCible = LireGuid(entete + 20);
        m.IdEchange = static_cast<int32_t>(plateforme::LireLE32(entete + 36));
        AMessages.push_back(std::move(m));
    }
}

void TEchangesCanal::LireEchange3(const TBytes& AEchange, std::vector<TMessageEchange>& AMessages) {
    if (AEchange.size() < KTailleEnTeteEchangeV3) RefuserFormat();
    const uint8_t* p = AEchange.data();
    const uint32_t longueur = plateforme::LireLE32(p + 12);
    // The announced length must match the rest of the exchange exactly: missing bytes and extra
    // bytes are both refused.
    if (longueur > static_cast<uint32_t>(INT32_MAX) ||
        AEchange.size() - KTailleEnTeteEchangeV3 != longueur)
        RefuserFormat();
    if (!(LireGuid(p + 20) == GuidMarqueurEchangeV3)) RefuserFormat();
    // The kind comes from byte 16 alone, whatever the header's flags say.
    const bool reponse = p[16] != 0;
    // The fixed cipher flag is added because EcrireEchange3 seals with it while leaving it out of
    // the header it writes.
    uint32_t autorisations =
        (plateforme::LireLE32(p + 4) & ~(MSG_REQUETE | MSG_REPONSE)) | MSG_CHIFFREMENT_FIXE;
    autorisations |= reponse ? MSG_REPONSE : MSG_REQUETE;
    const TBytes donnees = DechiffrerEchange(p + KTailleEnTeteEchangeV3, longueur, autorisations);
    TMessageEchange m;
    m.Autorisations = autorisations;
    m.IdEchange = static_cast<int32_t>(plateforme::LireLE32(p + 8));
    m.IdSource = FIdPair;
    // Undoes the reply header of EcrireEchange3: from (L, status, 3 filler bytes) back to (status,
    // L), followed by the data.
    if (reponse) {
        if (donnees.size() < TAILLE_ENTETE_REPONSE) RefuserFormat();
        m.Donnees.reserve(donnees.size());
        m.Donnees.push_back(donnees[4]);
        m.Donnees.insert(m.Donnees.end(), donnees.begin(), donnees.begin() + 4);
        // A reply may stop before the end of the filler; the bound then gives empty data instead
        // of an iterator past the end.
        const size_t debut = std::min<size_t>(donnees.size(), 8);
        m.Donnees.insert(m.Donnees.end(), donnees.begin() + debut, donnees.end());
        m.IdCible = FIdSourceDerniereRequete;
    } else {
        // The marker GUID in front of a request is checked, then removed, so that the receiver
        // gets the same bytes as the sender supplied.
        if (donnees.size() < sizeof(TGUID) || !(LireGuid(donnees.data()) == GuidMarqueurRequeteV3))
            RefuserFormat();
        m.Donnees.assign(donnees.begin() + sizeof(TGUID), donnees.end());
        m.IdCible = FIdLocal;
    }
    AMessages.push_back(std::move(m));
}

void TEchangesCanal::TraiterReceptionEchange(const TBytes& AEchange) {
    RafraichirInstantActivite();
    try {
        // The size test comes first, because reading the version needs 4 bytes. A peer using
        // another layout is refused here.
        if (AEchange.size() < 4 ||
            plateforme::LireLE32(AEchange.data()) != static_cast<uint32_t>(FVersionEchanges))
            RefuserFormat();
        // Every packet is unsealed and checked before any message is handed over, so that a
        // refused exchange delivers nothing. The channel's own list, kept from one exchange to
        // the next, unless a delivery brought the next exchange in while it is in use.
        std::vector<TMessageEchange> locaux;
        // A delivery may bring in the next exchange before this loop ends. The inner call then
        // finds the list taken and uses its own, leaving the outer iteration valid.
        const bool reutilise = !FMessagesLusPris;
        std::vector<TMessageEchange>& messages = reutilise ? FMessagesLus : locaux;
        // Empties the shared list and gives it back on every way out, including an exception or a
        // close during delivery. A call that used its own list must not touch the shared one.
        struct TRestitution {
            std::vector<TMessageEchange>& Liste;
            bool& Pris;
            bool Reutilise;
            ~TRestitution() {
                if (!Reutilise) return;
                Liste.clear();
                Pris = false;
            }
        } restitution{messages, FMessagesLusPris, reutilise};
        if (reutilise) FMessagesLusPris = true;
        if (FVersionEchanges == KVersionEchanges17)
            LireEchange17(AEchange, messages);
        else if (FVersionEchanges == KVersionEchanges3)
            LireEchange3(AEchange, messages);
        else
            RefuserFormat();
        // Each message is dropped with the list once delivered: its bytes may be taken.
        for (TMessageEchange& m : messages) {
            // Once the channel is closed by a delivery, the remaining messages of the exchange are
            // dropped.
            if (FFerme) return;
            FRemise.RemettreMessageAPrendre(m.IdSource, m.IdCible, m.IdEchange, m.Autorisations,
                                            m.Donnees);
        }
    } catch (const Exception& e) {
        FSortie.FermerCanalSurRefus(e.Message, gecIncompatibilite);
    } catch (const std::exception& e) {
        FSortie.FermerCanalSurRefus(plateforme::DeUtf8(e.what()), gecIncompatibilite);
    }
}

namespace EchangesCanal {

// Accepts 32, 48 or 64 hexadecimal digits, that is a key of 16, 24 or 32 bytes, with blanks
// allowed around them. AValeur is changed only on success.
bool LireCleFixe(std::string_view ATexte, TBytes& AValeur) {
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!ATexte.empty() && blanc(ATexte.front()))
        ATexte.remove_prefix(1);
    while (!ATexte.empty() && blanc(ATexte.back()))
        ATexte.remove_suffix(1);
    if (ATexte.size() != 32 && ATexte.size() != 48 && ATexte.size() != 64) return false;
    TBytes cle(ATexte.size() / 2);
    if (!plateforme::HexaEnOctets(ATexte, cle.data(), cle.size())) {
        // A failed conversion may have filled part of the key, so the partial bytes are wiped.
        OffuscationMemoire::Effacer(cle);
        return false;
    }
    AValeur = std::move(cle);
    return true;
}

// Returns the key in masked form; CreerChiffreurFixe must unmask it before use.
TBytes CleFixeOffusquee() {
    std::string texte;
    TBytes cle;
    String raison;
    // The accounts of the suite share the setting through its group. A setting set aside
    // leaves the built-in key, which the peers may not share: the journal says why, once.
    if (!plateforme::LireSecretMachine(kNomReglageCleFixe, texte,
                                       plateforme::TLecteursSecret::GroupeSuite, raison)) {
        if (!raison.empty())
            plateforme::NoterUneFois(plateforme::EVENTLOG_WARNING_TYPE,
                                     raison + u" La clé fixe intégrée est utilisée.");
    } else if (!LireCleFixe(texte, cle)) {
        plateforme::NoterUneFois(
            plateforme::EVENTLOG_WARNING_TYPE,
            u"Le réglage « " + plateforme::FichierSecretMachine(kNomReglageCleFixe) +
                u" » est ignoré : sa première ligne doit tenir 32, 48 ou 64 chiffres "
                u"hexadécimaux. La clé fixe intégrée est utilisée.");
    }
    // Covers both an unreadable setting and a malformed one, since LireCleFixe leaves the key
    // empty when it refuses.
    if (cle.empty())
        cle.assign(std::begin(KCleFixeEchangesParDefaut), std::end(KCleFixeEchangesParDefaut));
    std::fill(texte.begin(), texte.end(), '\0');
    TBytes offusquee = OffuscationMemoire::Offusquer(cle);
    OffuscationMemoire::Effacer(cle);
    return offusquee;
}

Ref<IChiffreur> CreerChiffreurFixe() {
    TBytes cle = OffuscationMemoire::Desoffusquer(CleFixeOffusquee());
    // A destructor does the wiping so that the clear key is erased even if creating the cipher
    // throws.
    struct TEffacement {
        TBytes& Cle;
        ~TEffacement() { OffuscationMemoire::Effacer(Cle); }
    } effacement{cle};
    return Chiffrement::CreerChiffreurAES(cle, TBytes{});
}

// Frames in place, from the inside out: first the packet's length, then the version and the count
// of 1 in front of it. The result has the same form as a list of one packet.
void EncadrerPaquetSeul(TTamponEnvoi& APaquet) {
    const size_t taille = APaquet.Taille();
    if (taille > static_cast<size_t>(INT32_MAX) - KTailleEnTeteEchangesListe - 4) RefuserFormat();
    plateforme::EcrireLE32(APaquet.Prefixer(4), static_cast<uint32_t>(taille));
    uint8_t* entete = APaquet.Prefixer(KTailleEnTeteEchangesListe);
    plateforme::EcrireLE32(entete, static_cast<uint32_t>(KVersionEchanges17));
    plateforme::EcrireLE32(entete + 4, 1);
}

TTamponEnvoi EcrireListePaquets(std::vector<TTamponEnvoi> APaquets) {
    // Each packet costs its bytes plus 4 for its length: packets of 10 and 20 bytes add 14 + 24 =
    // 38 to the header.
    size_t total = KTailleEnTeteEchangesListe;
    for (const TTamponEnvoi& p : APaquets)
        total += 4 + p.Taille();
    if (APaquets.size() > static_cast<size_t>(INT32_MAX) || total > static_cast<size_t>(INT32_MAX))
        RefuserFormat();
    // A single packet is framed in its own buffer, which avoids copying it.
    if (APaquets.size() == 1) {
        TTamponEnvoi echange = std::move(APaquets.front());
        EncadrerPaquetSeul(echange);
        return echange;
    }
    TTamponEnvoi echange(KReserveEnTetesEnvoi, total);
    echange.Ajouter32(static_cast<uint32_t>(KVersionEchanges17));
    echange.Ajouter32(static_cast<uint32_t>(APaquets.size()));
    for (const TTamponEnvoi& p : APaquets) {
        echange.Ajouter32(static_cast<uint32_t>(p.Taille()));
        echange.Ajouter(p.Donnees(), p.Taille());
    }
    return echange;
}

// Copies each packet, so the result may outlive ADonnees, unlike the spans of LirePlagesPaquets.
std::vector<TBytes> LireListePaquets(const uint8_t* ADonnees, size_t ATaille) {
    std::vector<TBytes> paquets;
    for (const std::span<const uint8_t> plage : LirePlagesPaquets(ADonnees, ATaille))
        paquets.emplace_back(plage.begin(), plage.end());
    return paquets;
}

// The spans point into ADonnees, which must stay alive and unchanged as long as they are used.
std::vector<std::span<const uint8_t>> LirePlagesPaquets(const uint8_t* ADonnees, size_t ATaille) {
    std::vector<std::span<const uint8_t>> paquets;
    LirePlagesPaquets(ADonnees, ATaille, paquets);
    return paquets;
}

void LirePlagesPaquets(const uint8_t* ADonnees, size_t ATaille,
                       std::vector<std::span<const uint8_t>>& APaquets) {
    APaquets.clear();
    if (ATaille < KTailleEnTeteEchangesListe ||
        plateforme::LireLE32(ADonnees) != static_cast<uint32_t>(KVersionEchanges17))
        RefuserFormat();
    // The count comes from the peer and sizes the reservation below. As each packet takes at least
    // 4 bytes, 20 bytes after the header allow at most 5 packets.
    const int32_t nombre = static_cast<int32_t>(plateforme::LireLE32(ADonnees + 4));
    if (nombre < 0 || static_cast<size_t>(nombre) > (ATaille - KTailleEnTeteEchangesListe) / 4)
        RefuserFormat();
    APaquets.reserve(static_cast<size_t>(nombre));
    size_t position = KTailleEnTeteEchangesListe;
    for (int32_t i = 0; i < nombre; ++i) {
        // position never passes ATaille, so these subtractions can't wrap around. Comparing with
        // the remainder also avoids adding an unchecked length to position.
        if (ATaille - position < 4) RefuserFormat();
        const int32_t longueur = static_cast<int32_t>(plateforme::LireLE32(ADonnees + position));
        position += 4;
        if (longueur < 0 || static_cast<size_t>(longueur) > ATaille - position) RefuserFormat();
        APaquets.emplace_back(ADonnees + position, static_cast<size_t>(longueur));
        position += static_cast<size_t>(longueur);
    }
    // Bytes left after the last packet refuse the whole list.
    if (position != ATaille) RefuserFormat();
}

} // namespace EchangesCanal
