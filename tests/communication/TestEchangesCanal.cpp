/*
 * Checks the exchanges of a channel without a network: two ends are built in memory, and the bytes
 * one hands down are fed to the other by the test itself. A send goes through Echanges into the
 * list Envois, LivrerA replays that list into the peer, and what the peer accepts ends in the Vus
 * of its interlocutor, while a refusal ends in Fermetures. Deferred work does not run by itself
 * here: a test sees the request in Differees and must call ExecuterDemandesDifferees. Expected
 * bytes are assembled by hand from small helpers, for layouts 17 and 3, so a change of the wire
 * format shows up as a failed comparison.
 */
#include "communication/EchangesCanal.h"

#include "communication/Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/RoutageInterlocuteur.h"
#include "communication/ServiceCommunication.h"
#include "communication/TrameCommunication.h"
#include "foundation/system/ExceptionChiffrement.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/RacineMachine.h"
#include "platform/system/Sddl.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/SecretMachineEssai.h"
#include "windows/Chiffrement.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using essais::MessageDe;

namespace {

// One message as the interlocutor received it. The payload is copied, so it can still be compared
// once the reception call has returned.
struct TMessageVu {
    TGUID IdSource, IdCible;
    int32_t IdEchange;
    uint32_t Autorisations;
    TBytes Donnees;
};

// Records what the intermediary hands over; may refuse.
class TInterlocuteurRecepteur : public TInterlocuteur {
    KT_CLASSE(TInterlocuteurRecepteur, TInterlocuteur)
public:
    TInterlocuteurRecepteur()
        : TInterlocuteur(0, nullptr, nullptr, false, nullptr, nullptr, false, nullptr, nullptr) {}
    void TraiterMessageRecu(IIntermediaire*, const TGUID& AIdSource, const TGUID& AIdCible,
                            int32_t AIdEchange, uint32_t AAutorisations,
                            const TBytes& ADonnees) override {
        // Thrown before the message is recorded, so a refused message leaves no trace in Vus and a
        // test can tell a refusal from a delivery by its size.
        if (Refuser) throw Exception(u"refusé par l'interlocuteur");
        Vus.push_back({AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees});
    }
    std::vector<TMessageVu> Vus;
    bool Refuser = false;
};
KT_DEFINIR_CLASSE(TInterlocuteurRecepteur, TInterlocuteur)

struct TEnvoi {
    THandleCanal Canal;
    TBytes Octets;
    int32_t IdEchange;
};

// One end of a channel: the exchanges, the floor below (what they asked of the connector)
// and the floor above (the interlocutor that takes their messages).
class TExtremite : public ISortieEchangesCanal, public IRemiseMessagesCanal {
public:
    // Echanges is given this same object twice, as its floor below and its floor above. Its
    // initializer also reads the identifier of Interlocuteur, which is why Interlocuteur must stay
    // declared before Echanges: members are built in the order of declaration, whatever the order
    // written here.
    explicit TExtremite(int32_t AVersion)
        : Interlocuteur(Creer<TInterlocuteurRecepteur>()),
          Echanges(*this, *this, AVersion, Interlocuteur->GetIdentifiant()) {}
    // The end holds its interlocutor through a plain pointer and gives up its reference here,
    // which pairs with Creer in the constructor.
    ~TExtremite() { Interlocuteur->Liberer(); }

    void EnvoyerEchange(TTamponEnvoi AEchange, int32_t AId) override {
        // The simulated failure comes before anything is noted, so a failed send adds nothing to
        // the three lists.
        if (EchouerEnvoi) throw Exception(u"envoi impossible");
        // The address and the reserve must be read before Extraire, which moves the buffer's
        // contents out. The address is kept only to be compared and is not dereferenced.
        Tableaux.push_back(AEchange.Tableau().data());
        Reserves.push_back(AEchange.Reserve());
        Envois.push_back({Canal, std::move(AEchange).Extraire(), AId});
    }
    void DemanderExecutionDifferee(TypeOptionExecutionDemandeDiffereeService AOption) override {
        // Only notes which turn was asked for. The test plays that turn later, which lets it look
        // at the state between the request and its execution.
        Differees.push_back(AOption);
    }
    void FermerCanalSurRefus(const String& AMessage, TypeGraviteErreurCommunication AG) override {
        Fermetures.push_back(AMessage);
        Gravite = AG;
        // The refusal closes the exchanges from within their own callback. After that, sends from
        // this end throw or are dropped, as CanalFermeEtFermetureNegociee shows for a closed
        // channel.
        Echanges.Fermer();
    }
    void RemettreMessage(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                         uint32_t AAutorisations, const TBytes& ADonnees) override {
        // An exception from the interlocutor is left to go up into Echanges;
        // UneFauteDeLInterlocuteurFermeLeCanal depends on that. No intermediary is needed, as the
        // override ignores that argument.
        Interlocuteur->TraiterMessageRecu(nullptr, AIdSource, AIdCible, AIdEchange, AAutorisations,
                                          ADonnees);
    }

    // Sends from Source to Cible with an identifier of 7 unless the test gives one, so tests that
    // check identifiers pass their own.
    void Envoyer(uint32_t AAutorisations, const TBytes& ADonnees, int32_t AId = 7) {
        Echanges.EnvoyerMessage(Source, Cible, AId, AAutorisations, ADonnees);
    }
    // Every exchange sent so far, received by APair.
    void LivrerA(TExtremite& APair) {
        for (TEnvoi& e : Envois)
            APair.Echanges.TraiterReceptionEchange(e.Octets);
        // Emptied so that a second call delivers only what was sent since. A test that needs the
        // bytes again must copy them before delivering.
        Envois.clear();
    }

    TInterlocuteurRecepteur* Interlocuteur;
    THandleCanal Canal = 42;
    // When set, the next exchanges handed down throw instead of being recorded.
    bool EchouerEnvoi = false;
    std::vector<TEnvoi> Envois;
    // Of each exchange handed down: its array, and the room left in front for the frame.
    std::vector<const uint8_t*> Tableaux;
    std::vector<size_t> Reserves;
    std::vector<TypeOptionExecutionDemandeDiffereeService> Differees;
    std::vector<String> Fermetures;
    TypeGraviteErreurCommunication Gravite = gecPonctuelle;
    // Declared after the lists its callbacks write to, so they are already built when it is and
    // still exist when it is destroyed.
    TEchangesCanal Echanges;
    TGUID Source = TGUID::Lire("{11111111-2222-3333-4444-555555555555}");
    TGUID Cible = TGUID::Lire("{66666666-7777-8888-9999-AAAAAAAAAAAA}");
};

const TGUID GuidServiceEssai = TGUID::Lire("{00112233-4455-6677-8899-AABBCCDDEEFF}");

// The bytes of the text without a terminating zero: "charge" gives 6 bytes.
TBytes Octets(const std::string& s) {
    return TBytes(s.begin(), s.end());
}
// Goes through memcpy because the offset need not be aligned for a 32-bit read. The value is in
// the machine's byte order, and the tests expect the low byte first.
uint32_t Lire32(const TBytes& b, size_t p) {
    uint32_t v;
    std::memcpy(&v, b.data() + p, 4);
    return v;
}
void Ecrire32(TBytes& b, size_t p, uint32_t v) {
    std::memcpy(b.data() + p, &v, 4);
}
// One 32-bit field of a hand-made exchange: Mot(17) gives 11 00 00 00. Negative lengths are
// written as their unsigned pattern, 0xFFFFFFFF for -1.
TBytes Mot(uint32_t v) {
    TBytes b(4);
    Ecrire32(b, 0, v);
    return b;
}
TBytes Concat(std::initializer_list<TBytes> l) {
    TBytes r;
    for (const TBytes& b : l)
        r.insert(r.end(), b.begin(), b.end());
    return r;
}
// Takes the 16 bytes as they lie in memory, which is the order found on the wire. It is not the
// order of the printed text: the first three fields have their low byte first, hence bytes_le in
// the Python decoder.
TBytes OctetsGuid(const TGUID& g) {
    const auto* p = reinterpret_cast<const uint8_t*>(&g);
    return TBytes(p, p + 16);
}
// The text shared by the different decryption failures, taken from the exception itself so that
// the tests do not repeat its wording. The exception is created on the heap and belongs to the
// caller.
String EchecChiffrement() {
    std::unique_ptr<EExceptionChiffrement> e(ExceptionChiffrement::CreerEchec());
    return e->Message;
}

// A layout-17 packet sealed with the fixed cipher, the block's flags and length given.
TBytes PaquetFixe(uint32_t AClair, uint32_t ADansBloc, const TBytes& ADonnees,
                  int32_t ALongueur = -1) {
    // The block is flags (4), two identifiers (32), exchange number (4), length (4), then the
    // data: 44 bytes before the payload. The identifiers are filler. A negative ALongueur means
    // the true size; any other value lets a test announce a false length.
    TBytes bloc =
        Concat({Mot(ADansBloc), TBytes(32, 0xAB), Mot(3),
                Mot(ALongueur < 0 ? uint32_t(ADonnees.size()) : uint32_t(ALongueur)), ADonnees});
    return Concat({Mot(AClair), EchangesCanal::CreerChiffreurFixe()->Chiffrer(bloc)});
}

// Pins the layout-17 exchange byte by byte, then checks that a peer reads back what was sent. The
// first 16 bytes are in clear: version, number of packets, packet length, and the flags, which are
// repeated inside the sealed block.
TEST(EchangesCanal, UnMessageEnUnPaquetSousLaCleFixe) {
    TExtremite a(17), b(17);
    a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_REQUETE, Octets("charge"));
    ASSERT_EQ(1u, a.Envois.size());
    const TBytes& e = a.Envois[0].Octets;
    EXPECT_EQ(42u, a.Envois[0].Canal);
    EXPECT_EQ(7, a.Envois[0].IdEchange);
    // 11 00 00 00, 01 00 00 00, 4 + S, the clear flags, then S sealed bytes: the 44 + 6 bytes
    // of the block padded to 64.
    ASSERT_EQ(12u + 4 + 64, e.size());
    EXPECT_EQ(Concat({Mot(17), Mot(1), Mot(68), Mot(0x104)}), TBytes(e.begin(), e.begin() + 16));
    // Opened with the built-in key directly instead of through the exchanges, so the check does
    // not lean on the code it tests. It holds only while no key setting has replaced the built-in
    // one.
    const TBytes bloc = Chiffrement::CreerChiffreurAES(TBytes(std::begin(KCleFixeEchangesParDefaut),
                                                              std::end(KCleFixeEchangesParDefaut)),
                                                       TBytes{})
                            ->Dechiffrer(e.data() + 16, 64);
    EXPECT_EQ(Concat({Mot(0x104), OctetsGuid(a.Source), OctetsGuid(a.Cible), Mot(7), Mot(6),
                      Octets("charge")}),
              bloc);

    a.LivrerA(b);
    ASSERT_EQ(1u, b.Interlocuteur->Vus.size());
    const TMessageVu& m = b.Interlocuteur->Vus[0];
    EXPECT_EQ(a.Source, m.IdSource);
    EXPECT_EQ(a.Cible, m.IdCible);
    EXPECT_EQ(7, m.IdEchange);
    EXPECT_EQ(0x104u, m.Autorisations);
    EXPECT_EQ(Octets("charge"), m.Donnees);
    EXPECT_TRUE(b.Fermetures.empty());
}

// A message flagged MSG_GROUPE waits for one of two events: the next ungrouped message, which
// takes it along, or the deferred turn. Both ways must keep the order of sending.
TEST(EchangesCanal, PaquetsGroupesPartentAvecLeSuivantOuAuTourDiffere) {
    TExtremite a(17), b(17);
    a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_GROUPE | MSG_ANNONCE_CONNEXION, Octets("un"));
    EXPECT_TRUE(a.Envois.empty());
    // Grouping asks for a turn before the treatments, so a grouped packet leaves even if no other
    // message follows it.
    EXPECT_EQ(std::vector{oedExecuterAvantTraitements}, a.Differees);
    a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_REQUETE, Octets("deux"), 9);
    ASSERT_EQ(1u, a.Envois.size());
    // The packet count sits at offset 4, after the version. The exchange takes the number of the
    // message that triggered it, here 9, and not that of the packet that was waiting.
    EXPECT_EQ(2u, Lire32(a.Envois[0].Octets, 4));
    EXPECT_EQ(9, a.Envois[0].IdEchange);
    EXPECT_EQ(0u, a.Echanges.NombrePaquetsEnAttente());

    a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_GROUPE, Octets("trois"));
    a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_GROUPE, Octets("quatre"));
    EXPECT_EQ(1u, a.Envois.size());
    a.Echanges.ExecuterDemandesDifferees(oedExecuterAvantTraitements);
    ASSERT_EQ(2u, a.Envois.size());
    // Flushed by the turn, the exchange goes out under number 0, although both messages were sent
    // with 7: no single message triggered it.
    EXPECT_EQ(0, a.Envois[1].IdEchange);
    EXPECT_EQ(2u, Lire32(a.Envois[1].Octets, 4));
    a.Echanges.ExecuterDemandesDifferees(oedExecuterAvantTraitements); // nothing left
    EXPECT_EQ(2u, a.Envois.size());

    a.LivrerA(b);
    ASSERT_EQ(4u, b.Interlocuteur->Vus.size());
    const char* attendus[] = {"un", "deux", "trois", "quatre"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Octets(attendus[i]), b.Interlocuteur->Vus[i].Donnees);
}

// An exchange of zero packets is valid: it is received without a refusal and without a delivery.
// EnvoyerPaquetsEnAttente sends one even when nothing waits, unlike the deferred turn, which then
// sends nothing.
TEST(EchangesCanal, EchangeVideAccepteEtEnvoiDesPaquetsEnAttente) {
    TExtremite a(17), b(17);
    b.Echanges.TraiterReceptionEchange(Concat({Mot(17), Mot(0)}));
    EXPECT_TRUE(b.Interlocuteur->Vus.empty());
    EXPECT_TRUE(b.Fermetures.empty());
    a.Echanges.EnvoyerPaquetsEnAttente();
    ASSERT_EQ(1u, a.Envois.size());
    EXPECT_EQ((TBytes{0x11, 0, 0, 0, 0, 0, 0, 0}), a.Envois[0].Octets);
    // A failure of the floor below must not come out of this call, whereas the caller of an
    // ordinary send may see an exception.
    a.EchouerEnvoi = true;
    EXPECT_NO_THROW(a.Echanges.EnvoyerPaquetsEnAttente());
}

// Several cases put a good packet before the bad one. An empty Vus then proves that the whole
// exchange is checked before its first packet is delivered.
TEST(EchangesCanal, EchangesMalFormesFermentLeCanalSansRienLivrer) {
    const TBytes bon = PaquetFixe(0x104, 0x104, Octets("ok"));
    const TBytes autre = PaquetFixe(0x104, 0x105, Octets("ok")); // flags differ inside
    const TBytes longueur = PaquetFixe(0x104, 0x104, Octets("ok"), 3);
    // One length serves the three packets, since they seal the same amount: 44 + 2 = 46 bytes,
    // padded to 48, plus 4 of clear flags, so 52. Only the contents of the block differ.
    const uint32_t n = uint32_t(bon.size());
    const struct {
        const char* Nom;
        TBytes Echange;
    } cas[] = {
        {"trop court", {0x11, 0, 0}},
        {"autre version", Concat({Mot(16), Mot(0)})},
        {"sans compte", Mot(17)},
        {"compte négatif", Concat({Mot(17), Mot(0xFFFFFFFF)})},
        {"compte trop grand", Concat({Mot(17), Mot(2), Mot(0)})},
        {"octets en trop", Concat({Mot(17), Mot(1), Mot(n), bon, Mot(n), bon})},
        {"longueur négative", Concat({Mot(17), Mot(1), Mot(0xFFFFFFFF)})},
        {"paquet hors limites", Concat({Mot(17), Mot(1), Mot(n + 1), bon})},
        {"paquet de 4 octets", Concat({Mot(17), Mot(2), Mot(n), bon, Mot(4), Mot(0x104)})},
        {"drapeaux différents", Concat({Mot(17), Mot(2), Mot(n), bon, Mot(n), autre})},
        {"longueur du bloc", Concat({Mot(17), Mot(2), Mot(n), bon, Mot(n), longueur})},
    };
    for (const auto& c : cas) {
        // A new receiver for each case, because a refusal closes the channel and would hide the
        // result of the next case.
        TExtremite b(17);
        b.Echanges.TraiterReceptionEchange(c.Echange);
        ASSERT_EQ(1u, b.Fermetures.size()) << c.Nom;
        EXPECT_EQ(String(RS_DonneesRecuesFormatIncorrect), b.Fermetures[0]) << c.Nom;
        EXPECT_EQ(gecIncompatibilite, b.Gravite) << c.Nom;
        EXPECT_TRUE(b.Interlocuteur->Vus.empty()) << c.Nom;
    }
}

// Without a channel key, sending depends on the flags: a plain request throws, while the
// notification that may be abandoned is dropped without a word. On reception, the same difference
// decides between skipping a packet and closing the channel.
TEST(EchangesCanal, SansCleSeulsLesMessagesALaCleFixePassent) {
    TExtremite a(17), b(17);
    EXPECT_EQ(String(RS_CleChiffrementNonDefinie),
              MessageDe([&] { a.Envoyer(MSG_REQUETE, Octets("x")); }));
    a.Envoyer(MSG_NOTIFICATION_CS | MSG_ABANDONNABLE | MSG_REQUETE, Octets("x"));
    EXPECT_TRUE(a.Envois.empty());

    // A received notification under a channel key is skipped; the other packets pass.
    TExtremite c(17);
    // Only the sender gets a key, so the receiver can open the packets sealed with the fixed key
    // and not the one in between.
    c.Echanges.DefinirCleChiffrement(Octets("secret"));
    c.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_GROUPE, Octets("avant"));
    c.Envoyer(MSG_NOTIFICATION_CS | MSG_GROUPE | MSG_REQUETE, Octets("notif"));
    // Not grouped, so it takes the two waiting packets with it. The three travel in one exchange,
    // which shows that the skipping is done packet by packet.
    c.Envoyer(MSG_CHIFFREMENT_FIXE, Octets("après"));
    c.LivrerA(b);
    EXPECT_TRUE(b.Fermetures.empty());
    ASSERT_EQ(2u, b.Interlocuteur->Vus.size());
    EXPECT_EQ(Octets("après"), b.Interlocuteur->Vus[1].Donnees);

    // A request (no 0x10) under a key the receiver lacks closes the channel.
    c.Envoyer(MSG_REQUETE, Octets("req"));
    c.LivrerA(b);
    EXPECT_EQ(std::vector<String>{RS_CleChiffrementNonDefinie}, b.Fermetures);
}

// Both ends must be given the same secret. Another secret, or damaged bytes, closes the channel
// with one common text, and an empty secret removes the key.
TEST(EchangesCanal, CleDuCanalInstalleeRetireeEtMauvaiseCle) {
    TExtremite a(17), b(17), c(17);
    a.Echanges.DefinirCleChiffrement(Octets("secret partagé"));
    b.Echanges.DefinirCleChiffrement(Octets("secret partagé"));
    c.Echanges.DefinirCleChiffrement(Octets("autre secret"));
    a.Envoyer(MSG_REQUETE | MSG_COMPRESSE, TBytes(5000, 'z'));
    ASSERT_EQ(1u, a.Envois.size());
    EXPECT_LT(a.Envois[0].Octets.size(), 200u); // compressed before sealing
    // Kept aside because LivrerA empties the list, and the same bytes are needed for the end with
    // the wrong key and for the damaged copy.
    const TBytes copie = a.Envois[0].Octets;
    a.LivrerA(b);
    ASSERT_EQ(1u, b.Interlocuteur->Vus.size());
    EXPECT_EQ(TBytes(5000, 'z'), b.Interlocuteur->Vus[0].Donnees);

    // Wrong key, or damaged bytes whether the padding or the inflation fails: one answer.
    c.Echanges.TraiterReceptionEchange(copie);
    EXPECT_EQ(std::vector<String>{EchecChiffrement()}, c.Fermetures);
    TBytes abime = copie;
    abime[abime.size() - 20] ^= 0x5A; // the last block's padding survives, the stream not
    TExtremite d(17);
    d.Echanges.DefinirCleChiffrement(Octets("secret partagé"));
    d.Echanges.TraiterReceptionEchange(abime);
    EXPECT_EQ(std::vector<String>{EchecChiffrement()}, d.Fermetures);
    EXPECT_TRUE(d.Interlocuteur->Vus.empty());

    // An empty secret puts the end back in its first state: a request that is not under the fixed
    // key throws again.
    a.Echanges.DefinirCleChiffrement({});
    EXPECT_FALSE(a.Echanges.AvecCleCanal());
    EXPECT_EQ(String(RS_CleChiffrementNonDefinie),
              MessageDe([&] { a.Envoyer(MSG_REQUETE, Octets("x")); }));
}

// Every packet of an exchange is unsealed before any is handed over, so the inflated sizes of
// one exchange share the cap: packets that each fit but together exceed it are refused like an
// inflate fault, and nothing of the exchange is delivered. The next exchange has its own budget.
TEST(EchangesCanal, InflationBorneeParEchangeEtNonParPaquet) {
    // With the 44 bytes of its block, a packet inflates to 30720 + 44 = 30764 bytes. Two make
    // 61528, under the cap of 65536; three make 92292 and are refused, though each one would pass
    // alone.
    constexpr size_t kPlafond = 64 * 1024;
    constexpr size_t kParPaquet = 30 * 1024; // the block's 44 bytes added: under the cap alone
    struct TCas {
        size_t NbPaquets;
        bool Accepte;
    };
    for (const TCas cas : {TCas{1, true}, TCas{2, true}, TCas{3, false}}) {
        TExtremite a(17), b(17);
        // Set on the receiver only, since the limit applies to what is inflated on reception.
        b.Echanges.SetTailleMaxInflation(kPlafond);
        for (size_t i = 0; i < cas.NbPaquets; ++i)
            a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_COMPRESSE | MSG_GROUPE, TBytes(kParPaquet, 'z'));
        // Every message was grouped, so this turn is what sends them, as a single exchange. Sent
        // one by one, each packet would have its own budget and the third case would pass.
        a.Echanges.ExecuterDemandesDifferees(oedExecuterAvantTraitements);
        ASSERT_EQ(1u, a.Envois.size());
        EXPECT_LT(a.Envois[0].Octets.size(), 1024u); // the peer sent little
        const TBytes echange = a.Envois[0].Octets;
        a.LivrerA(b);
        if (cas.Accepte) {
            EXPECT_TRUE(b.Fermetures.empty()) << cas.NbPaquets;
            EXPECT_EQ(cas.NbPaquets, b.Interlocuteur->Vus.size());
        } else {
            EXPECT_EQ(std::vector<String>{EchecChiffrement()}, b.Fermetures) << cas.NbPaquets;
            EXPECT_EQ(gecIncompatibilite, b.Gravite);
            EXPECT_TRUE(b.Interlocuteur->Vus.empty());
        }
        // After a refusal the channel is closed, so the second reception makes sense only for the
        // accepted cases.
        if (!cas.Accepte) continue;
        // Each exchange starts with the whole cap again.
        b.Echanges.TraiterReceptionEchange(echange);
        EXPECT_TRUE(b.Fermetures.empty());
        EXPECT_EQ(2 * cas.NbPaquets, b.Interlocuteur->Vus.size());
    }
    // By default the cap is the frame's maximal length.
    TExtremite c(17);
    EXPECT_EQ(static_cast<size_t>(KTailleMaxTrameParDefaut), c.Echanges.GetTailleMaxInflation());
}

// A reply flagged MSG_REPONSE_RENVOYEE does not go down to the connector. It is queued, then
// handed to this end's own interlocutor at the turn after the treatments, with source and target
// swapped.
TEST(EchangesCanal, ReponseRenvoyeeRevientApresLesEvenements) {
    TExtremite a(17);
    a.Envoyer(MSG_REPONSE | MSG_REPONSE_RENVOYEE | MSG_CHIFFREMENT_FIXE, Octets("r"), 5);
    EXPECT_TRUE(a.Envois.empty());
    EXPECT_EQ(std::vector{oedExecuterApresTraitements}, a.Differees);
    a.Interlocuteur->Refuser = true; // a failure of one message is dropped
    EXPECT_NO_THROW(a.Echanges.ExecuterDemandesDifferees(oedExecuterApresTraitements));
    a.Interlocuteur->Refuser = false;
    // No key is installed and the fixed one is not asked for, yet the send passes, as the message
    // stays on this side. The single entry found below also shows that the refused message was
    // dropped and not tried again.
    a.Envoyer(MSG_REPONSE | MSG_REPONSE_RENVOYEE, Octets("r"), 5);
    a.Echanges.ExecuterDemandesDifferees(oedExecuterApresTraitements);
    ASSERT_EQ(1u, a.Interlocuteur->Vus.size());
    const TMessageVu& m = a.Interlocuteur->Vus[0];
    EXPECT_EQ(a.Cible, m.IdSource);
    EXPECT_EQ(a.Source, m.IdCible);
    // Only MSG_REPONSE is left: the flag that asked for the return is removed before delivery.
    EXPECT_EQ(uint32_t(MSG_REPONSE), m.Autorisations);
    EXPECT_EQ(5, m.IdEchange);
    EXPECT_EQ(0u, a.Echanges.NombreMessagesARenvoyer());
}

TEST(EchangesCanal, CanalFermeEtFermetureNegociee) {
    TExtremite a(17);
    a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_FERMETURE_NEGOCIEE, OctetsGuid(a.Source), 12);
    ASSERT_EQ(1u, a.Envois.size());
    // The negotiated closing goes out under -1 whatever number the caller gave, here 12.
    EXPECT_EQ(-1, a.Envois[0].IdEchange);
    a.Echanges.Fermer();
    // On a closed channel, announcing a disconnection does nothing, while a request throws. The
    // single exchange counted at the end shows that neither one was sent.
    EXPECT_NO_THROW(a.Envoyer(MSG_AUTORISATIONS_ANNONCE_DECONNEXION, Octets("x")));
    EXPECT_EQ(String(RS_CanalCommunicationFerme),
              MessageDe([&] { a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_REQUETE, Octets("x")); }));
    EXPECT_EQ(1u, a.Envois.size());
}

// An exception from the interlocutor during a reception closes the channel with the text of that
// exception. For a returned reply, at the deferred turn, the exception is swallowed instead.
TEST(EchangesCanal, UneFauteDeLInterlocuteurFermeLeCanal) {
    TExtremite a(17), b(17);
    b.Interlocuteur->Refuser = true;
    a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_REQUETE, Octets("x"));
    a.LivrerA(b);
    EXPECT_EQ(std::vector<String>{u"refusé par l'interlocuteur"}, b.Fermetures);
    EXPECT_EQ(gecIncompatibilite, b.Gravite);
}

TEST(EchangesCanal, ActiviteRafraichieUneFoisAmorcee) {
    TExtremite a(17);
    a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_REQUETE, Octets("x"));
    // Zero means that the activity is not being followed, and a send leaves it so. Once a value
    // has been set, both sending and receiving move it forward, even for an exchange without
    // packets.
    EXPECT_EQ(0, a.Echanges.GetInstantActivite());
    a.Echanges.SetInstantActivite(1);
    a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_REQUETE, Octets("x"));
    EXPECT_GT(a.Echanges.GetInstantActivite(), 1);
    a.Echanges.SetInstantActivite(1);
    a.Echanges.TraiterReceptionEchange(Concat({Mot(17), Mot(0)}));
    EXPECT_GT(a.Echanges.GetInstantActivite(), 1);
}

// Layout 3 has a 36-byte clear header: version, flags, number, sealed length, a kind byte with
// three zeros, then a marker GUID. It is sealed with the fixed key without MSG_CHIFFREMENT_FIXE
// being asked for, and the receiver sees that flag added.
TEST(EchangesCanal, Disposition3RequeteEtReponse) {
    TExtremite a(3), b(3);
    const TBytes p = Octets("parametres");
    a.Envoyer(MSG_REQUETE, p, 21);
    ASSERT_EQ(1u, a.Envois.size());
    const TBytes e = a.Envois[0].Octets;
    ASSERT_EQ(36u + 32, e.size()); // 16 + 10 bytes padded to 32
    EXPECT_EQ(Concat({Mot(3), Mot(MSG_REQUETE), Mot(21), Mot(32), TBytes{0, 0, 0, 0},
                      OctetsGuid(GuidMarqueurEchangeV3)}),
              TBytes(e.begin(), e.begin() + 36));
    EXPECT_EQ(Concat({OctetsGuid(GuidMarqueurRequeteV3), p}),
              EchangesCanal::CreerChiffreurFixe()->Dechiffrer(e.data() + 36, 32));
    a.LivrerA(b);
    ASSERT_EQ(1u, b.Interlocuteur->Vus.size());
    EXPECT_EQ(p, b.Interlocuteur->Vus[0].Donnees);
    // The layout carries no source or target, so the receiver supplies them: the peer's identifier
    // as source, its own interlocutor as target.
    EXPECT_EQ(b.Echanges.GetIdPair(), b.Interlocuteur->Vus[0].IdSource);
    EXPECT_EQ(b.Interlocuteur->GetIdentifiant(), b.Interlocuteur->Vus[0].IdCible);
    EXPECT_EQ(uint32_t(MSG_REQUETE | MSG_CHIFFREMENT_FIXE), b.Interlocuteur->Vus[0].Autorisations);

    // The answer goes back to the source of the last request.
    const TBytes reponse = MessagesInterlocuteur::EcrireReponse(1, Octets("DDD"));
    b.Envoyer(MSG_REPONSE, reponse, 21);
    ASSERT_EQ(1u, b.Envois.size());
    // The kind byte at offset 16 is 1 for a reply and 0 for a request. The sealed reply is 4 + 4 +
    // 3 = 11 bytes, padded to 16.
    EXPECT_EQ(1, b.Envois[0].Octets[16]);
    EXPECT_EQ(Concat({Mot(3), TBytes{1, 0, 0, 0}, Octets("DDD")}),
              EchangesCanal::CreerChiffreurFixe()->Dechiffrer(b.Envois[0].Octets.data() + 36, 16));
    b.LivrerA(a);
    ASSERT_EQ(1u, a.Interlocuteur->Vus.size());
    EXPECT_EQ(reponse, a.Interlocuteur->Vus[0].Donnees);
    EXPECT_EQ(a.Source, a.Interlocuteur->Vus[0].IdCible);
    EXPECT_EQ(a.Echanges.GetIdPair(), a.Interlocuteur->Vus[0].IdSource);

    // The reply is rewritten for this layout, so its payload must be readable: 3 bytes are too few
    // and the send throws. A channel key is refused as well, while a disconnection announcement is
    // accepted.
    EXPECT_EQ(String(RS_DonneesRecuesFormatIncorrect), MessageDe([&] {
                  b.Envoyer(MSG_REPONSE, TBytes{1, 0, 0});
              }));
    EXPECT_EQ(String(RS_DonneesRecuesFormatIncorrect),
              MessageDe([&] { b.Envoyer(MSG_CLE_CANAL, TBytes{1}); }));
    EXPECT_NO_THROW(b.Envoyer(MSG_ANNONCE_DECONNEXION, TBytes{1}));
}

// In layout 3 a connection announcement is not sent. The exchanges answer it themselves with an
// announcement in the peer's name, so the interlocutor sees a connected peer; the payload given is
// not used.
TEST(EchangesCanal, Disposition3AnnonceEtRefus) {
    TExtremite a(3);
    a.Envoyer(MSG_AUTORISATIONS_ANNONCE_CONNEXION, Octets("ignoré"), 4);
    EXPECT_TRUE(a.Envois.empty());
    // The peer's announcement comes up at the turn after the treatments, not within the send.
    EXPECT_TRUE(a.Interlocuteur->Vus.empty());
    EXPECT_EQ(std::vector<TypeOptionExecutionDemandeDiffereeService>{oedExecuterApresTraitements},
              a.Differees);
    a.Echanges.ExecuterDemandesDifferees(oedExecuterApresTraitements);
    ASSERT_EQ(1u, a.Interlocuteur->Vus.size());
    const TMessageVu& m = a.Interlocuteur->Vus[0];
    EXPECT_EQ(a.Echanges.GetIdPair(), m.IdSource);
    EXPECT_EQ(a.Cible, m.IdCible);
    const auto annonce =
        TypeInfoInterlocuteursConnectesPortableEtDeclarant::Deserialiser(m.Donnees);
    EXPECT_EQ(a.Echanges.GetIdPair(), annonce.IdInterlocuteurDeclarant);
    ASSERT_EQ(1u, annonce.InfoConnectes.size());
    EXPECT_EQ(a.Echanges.GetIdPair(), annonce.InfoConnectes[0].IdInterlocuteurOrig);

    TExtremite source(3);
    source.Envoyer(MSG_REQUETE, Octets("p"));
    const TBytes bon = source.Envois[0].Octets;
    TBytes marqueur = bon;
    // Offset 20 is the first byte of the marker GUID and offset 12 holds the sealed length, 32
    // here. The other two cases are a header one byte short and one byte too many at the end.
    marqueur[20] ^= 1;
    TBytes longueur = bon;
    Ecrire32(longueur, 12, 31);
    const TBytes cas[] = {TBytes(bon.begin(), bon.begin() + 35), marqueur, longueur,
                          Concat({bon, TBytes{0}})};
    for (const TBytes& c : cas) {
        TExtremite b(3);
        b.Echanges.TraiterReceptionEchange(c);
        EXPECT_EQ(std::vector<String>{RS_DonneesRecuesFormatIncorrect}, b.Fermetures);
        EXPECT_TRUE(b.Interlocuteur->Vus.empty());
    }
}

// A payload written with the room of the headers goes down in its own array: its block,
// packet and exchange headers in front, sealed in place, room left for the frame; the bytes
// are those of the payload given apart. Compressed, it takes one second array.
TEST(EchangesCanal, ChargeEcriteAvecSaReserveDescendSansCopie) {
    // Each case sends the same payload twice, once with room in front for the headers and once
    // without. The two exchanges must be identical, so the number and flags must be the same in
    // both sends.
    const TBytes parametres(300, 'p');
    struct TCas {
        int32_t Version;
        uint32_t Autorisations;
        bool Reponse;
        bool MemeTableau;
    };
    const TCas cas[] = {
        {17, MSG_REQUETE | MSG_CHIFFREMENT_FIXE, false, true},
        {17, MSG_REQUETE, false, true},
        {17, MSG_REPONSE, true, true},
        {17, MSG_REQUETE | MSG_COMPRESSE, false, false},
        {3, MSG_REQUETE, false, true},
        {3, MSG_REPONSE, true, true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Version << " " << c.Autorisations);
        const auto ecrire = [&](size_t AReserve) {
            return c.Reponse ? MessagesInterlocuteur::EcrireReponse(1, parametres, AReserve)
                             : MessagesInterlocuteur::EcrireRequete(GuidServiceEssai, 3, parametres,
                                                                    Octets("annexe"), AReserve);
        };
        TExtremite a(c.Version), b(c.Version);
        // Both ends need the key, because some layout-17 cases do not ask for the fixed one.
        for (TExtremite* e : {&a, &b})
            e->Echanges.DefinirCleChiffrement(Octets("secret"));
        TTamponEnvoi tampon = ecrire(KReserveEnTetesEnvoi);
        // Read before the buffer is moved into the send, then compared with the address that
        // reached the floor below: equal addresses mean that the payload was not copied to another
        // array.
        const uint8_t* tableau = tampon.Tableau().data();
        a.Echanges.EnvoyerMessage(a.Source, a.Cible, 5, c.Autorisations, std::move(tampon));
        a.Envoyer(c.Autorisations, ecrire(0).Extraire(), 5);
        ASSERT_EQ(2u, a.Envois.size());
        EXPECT_EQ(c.MemeTableau, tableau == a.Tableaux[0]);
        // What is left in front must still hold the header of the frame, which is added further
        // down.
        EXPECT_GE(a.Reserves[0], KTailleEnTeteTrame);
        EXPECT_EQ(a.Envois[1].Octets, a.Envois[0].Octets);
        a.LivrerA(b);
        ASSERT_EQ(2u, b.Interlocuteur->Vus.size());
        // Compared with a payload written without reserve, which proves that the room for the
        // headers does not reach the peer.
        EXPECT_EQ(ecrire(0).Extraire(), b.Interlocuteur->Vus[0].Donnees);
    }
}

TEST(EchangesCanal, ReglageDeLaCleFixe) {
    TBytes cle;
    // Blanks around the digits are ignored, and 32 digits give 16 bytes. Too few digits, a
    // character that is not hexadecimal and an empty text are refused.
    EXPECT_TRUE(EchangesCanal::LireCleFixe("  000102030405060708090a0b0c0d0e0f\n", cle));
    EXPECT_EQ(16u, cle.size());
    for (const char* t : {"0001", "zz0102030405060708090a0b0c0d0e0f", ""})
        EXPECT_FALSE(EchangesCanal::LireCleFixe(t, cle)) << t;

    TExtremite defaut(17);
    // This end was made before the setting is written and keeps the built-in key, including for
    // its later send. The ends made afterwards show which key they took by whether they can open
    // its packets.
    defaut.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_REQUETE, Octets("x"));
    essais::TSecretMachineEssai reglage("CleFixeEchanges");
    ASSERT_TRUE(reglage.Ecrire(std::string(64, 'c')));
    TExtremite regle(17);
    defaut.LivrerA(regle);
    EXPECT_EQ(std::vector<String>{EchecChiffrement()}, regle.Fermetures);
    // A setting others may read is no setting: the default again.
    ASSERT_TRUE(reglage.Droits(0644));
    TExtremite ouvert(17);
    defaut.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_REQUETE, Octets("x"));
    defaut.LivrerA(ouvert);
    EXPECT_EQ(1u, ouvert.Interlocuteur->Vus.size());
}

// A group of the machine other than the test's own; "" when there is none.
std::string AutreGroupe() {
    std::string nom;
    setgrent();
    // The name is copied at once, since the entry belongs to the library and may be overwritten by
    // the next call. The walk stops at the first group whose number differs from the effective
    // one.
    for (const group* g = getgrent(); g != nullptr && nom.empty(); g = getgrent())
        if (g->gr_gid != getegid()) nom = g->gr_name;
    endgrent();
    return nom;
}

// The accounts of the suite share the fixed key through the suite's group: a file readable by
// its owner and that group is taken. Any other setting is set aside with the built-in key in
// its place, and the event journal says why, once a process.
TEST(EchangesCanal, LaCleFixeSePartageParLeGroupeDeLaSuite) {
    if (essais::DansUnProcessusAPart()) return; // a journal noted from the start
    // The environment changed here, and the group name changed near the end, stay in force until
    // the process ends.
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    const String fichier = plateforme::RacineMachine() + u"/parametres/CleFixeEchanges";
    const String ignore = u"Le réglage « " + fichier + u" » est ignoré : ";
    const String integree = u" La clé fixe intégrée est utilisée.";
    // The expected entries repeat the text in full, so a change of wording in the journal message
    // must be made here too.
    const String droits = ignore +
                          u"il ne doit être lisible que par son propriétaire et le groupe de la "
                          u"suite « " +
                          plateforme::NomGroupeSuite() +
                          u" », et modifiable que par son "
                          u"propriétaire." +
                          integree;
    struct TCas {
        const char* Nom;
        std::string Ligne;
        mode_t Droits;
        bool Prise;
        String Journal; // the entry it adds, when set aside
    };
    // The order matters. The case writable by the group expects no entry because the case before
    // it was already refused for the same reason, with the same text; placed first, it would add
    // one.
    const TCas cas[] = {
        {"propriétaire seul", std::string(64, 'c'), 0600, true, u""},
        {"propriétaire et groupe de la suite", std::string(32, 'd'), 0640, true, u""},
        {"lisible par les autres", std::string(64, 'c'), 0644, false, droits},
        {"modifiable par le groupe", std::string(64, 'c'), 0660, false, u""}, // the same text
        {"trop court", "0123", 0600, false,
         ignore + u"sa première ligne doit tenir 32, 48 ou 64 chiffres hexadécimaux." + integree},
        {"vide", "", 0600, false, ignore + u"sa première ligne est vide." + integree},
    };
    // Made before any setting: the built-in key. A peer that took the setting cannot open it.
    TExtremite defaut(17);
    essais::TSecretMachineEssai reglage("CleFixeEchanges");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The count is taken before the setting changes, so that only the entries added by this
        // case are judged.
        const size_t avant = plateforme::LireJournalEvenementsFichier().size();
        ASSERT_TRUE(reglage.Ecrire(c.Ligne, c.Droits));
        // Read twice: the same reason is noted once.
        TExtremite premiere(17), lue(17);
        defaut.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_REQUETE, Octets("x"));
        defaut.LivrerA(lue);
        // A setting that was taken differs from the built-in key, so the packet cannot be opened
        // and the channel closes. A setting that was set aside leaves the built-in key, and the
        // message arrives.
        if (c.Prise)
            EXPECT_EQ(std::vector<String>{EchecChiffrement()}, lue.Fermetures);
        else
            EXPECT_EQ(1u, lue.Interlocuteur->Vus.size());
        const auto entrees = plateforme::LireJournalEvenementsFichier();
        if (c.Journal.empty()) {
            EXPECT_EQ(avant, entrees.size());
            continue;
        }
        ASSERT_EQ(avant + 1, entrees.size());
        EXPECT_EQ(c.Journal, entrees.back().Message);
        EXPECT_EQ(plateforme::EVENTLOG_WARNING_TYPE, entrees.back().Type);
    }
    // In a group that is not the suite's, the group may not read it.
    const std::string autre = AutreGroupe();
    // On a machine with a single group this last part cannot be played and is skipped.
    if (autre.empty()) return;
    setenv("KT_GROUPE_SUITE", autre.c_str(), 1);
    // The same rights, 0640, were accepted above; only the name of the suite's group has changed.
    // The message names that group, so it counts as a new reason and gets its own entry.
    ASSERT_TRUE(reglage.Ecrire(std::string(64, 'c'), 0640));
    TExtremite lue(17);
    defaut.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_REQUETE, Octets("x"));
    defaut.LivrerA(lue);
    EXPECT_EQ(1u, lue.Interlocuteur->Vus.size());
    EXPECT_EQ(
        ignore + u"il ne doit être lisible que par son propriétaire et le groupe de la suite « " +
            plateforme::DeUtf8(autre) + u" », et modifiable que par son propriétaire." + integree,
        plateforme::LireJournalEvenementsFichier().back().Message);
}

// A decoder written apart from our code reads what it wrote: Python's zlib and the
// cryptography package, the layouts as the header comment of the unit gives them.
TEST(EchangesCanal, DecodeurIndependant) {
    TExtremite a(17), v3(3);
    // The script derives the channel key from this secret by itself: SHA-384 gives 48 bytes, the
    // first 32 being the AES key and the last 16 the initial vector.
    a.Echanges.DefinirCleChiffrement(Octets("secret du canal"));
    // Grouped, so it waits for the request and shares its exchange. The decoder thus meets both
    // keys, and both a compressed and a plain block, in one file.
    a.Envoyer(MSG_CHIFFREMENT_FIXE | MSG_COMPRESSE | MSG_GROUPE, TBytes(3000, 'a'), 0);
    a.Envoyer(MSG_REQUETE, Octets("requête"), 77);
    v3.Envoyer(MSG_REQUETE, Octets("ancien"), 5);
    const std::string d = essais::SousDossierEssai("decodeur");
    essais::EcrireFichier(d + "/e17.bin", a.Envois.at(0).Octets);
    essais::EcrireFichier(d + "/e3.bin", v3.Envois.at(0).Octets);
    const std::string cle = plateforme::OctetsEnHexaAscii(KCleFixeEchangesParDefaut,
                                                          sizeof KCleFixeEchangesParDefaut, false);
    // The script opens the files by their bare names, so it must run in the folder where they were
    // written. It expects the flags 0x520: 0x100 for the fixed key, 0x400 for compression and 0x20
    // for grouping. Decompression comes after decryption, and the length in the block is that of
    // the inflated data. A failed assert ends Python with an error.
    const std::string script = R"(import struct, zlib, hashlib, uuid
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
from cryptography.hazmat.primitives import padding
def ouvrir(cle, iv, c):
    d = Cipher(algorithms.AES(cle), modes.CBC(iv)).decryptor()
    u = padding.PKCS7(128).unpadder()
    return u.update(d.update(c) + d.finalize()) + u.finalize()
fixe = bytes.fromhex(')" + cle +
                               R"(')
h = hashlib.sha384(b'secret du canal').digest()
e = open('e17.bin', 'rb').read()
version, n = struct.unpack_from('<ii', e, 0)
assert (version, n) == (17, 2), (version, n)
pos, vus = 8, []
for i in range(n):
    (l,) = struct.unpack_from('<i', e, pos); pos += 4
    p = e[pos:pos + l]; pos += l
    (drapeaux,) = struct.unpack_from('<I', p, 0)
    bloc = ouvrir(fixe, bytes(16), p[4:]) if drapeaux & 0x100 else ouvrir(h[:32], h[32:], p[4:])
    if drapeaux & 0x400: bloc = zlib.decompress(bloc)
    d2, src, dst, ide, L = struct.unpack_from('<I16s16sii', bloc, 0)
    assert d2 == drapeaux and L == len(bloc) - 44
    assert uuid.UUID(bytes_le=src) == uuid.UUID('11111111-2222-3333-4444-555555555555')
    vus.append((drapeaux, ide, bloc[44:]))
assert pos == len(e)
assert vus == [(0x520, 0, b'a' * 3000), (0x4, 77, 'requête'.encode())], vus
e = open('e3.bin', 'rb').read()
version, drapeaux, ide, L, genre = struct.unpack_from('<iIiiB', e, 0)
assert (version, drapeaux, ide, genre, len(e)) == (3, 4, 5, 0, 36 + L)
assert uuid.UUID(bytes_le=e[20:36]) == uuid.UUID('7ADC2E09-730C-4963-8A5E-92A1C1D75FB8')
c = ouvrir(fixe, bytes(16), e[36:])
assert uuid.UUID(bytes_le=c[:16]) == uuid.UUID('1776CAEA-EAFE-41E1-B08C-067413C03608')
assert c[16:] == b'ancien'
)";
    EXPECT_TRUE(essais::ExecuterPython(d, script));
}

} // namespace
