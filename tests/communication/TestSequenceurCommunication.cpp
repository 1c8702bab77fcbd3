/*
 * Drives a TSequenceurCommunication over real connected sockets and checks the exact order of what
 * it reports. A fake end point hands one end of each socket pair to the sequencer while the test
 * reads and writes the other end. End point and subscriber append lines to one shared journal, so
 * most tests compare a whole run with one expected list. Executer runs start, loop and finish on
 * the calling thread, and hooks on the subscriber send, close or stop from inside that loop. The
 * last tests run the loop on a second thread instead, and serve the channel's reads from the
 * test's own thread.
 */
#include "communication/SequenceurCommunication.h"
#include "communication/TrameCommunication.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/system/PortCompletion.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

using namespace plateforme;
using essais::Octets;

namespace {

using TJournal = std::vector<std::string>;

std::string Utf8(const String& ATexte) {
    return EnUtf8(ATexte);
}

// Prints the invalid channel as -1, so a report tied to no channel reads "Erreur -1 ..." in the
// journal.
std::string Canal(uint64_t ACanal) {
    return ACanal == CANAL_INVALIDE ? "-1" : std::to_string(ACanal);
}

// Hands out prepared socket ends, one per opening, each connected at once, as a client end
// point does; with none left an opening has nothing to open.
class TPointDAttacheEssai : public TInterfacedObject,
                            public virtual IPointDAttacheCanauxCommunication {
    KT_CLASSE(TPointDAttacheEssai, TInterfacedObject)
public:
    explicit TPointDAttacheEssai(TJournal& AJournal) : FJournal(AJournal) {}
    bool GetVerrouille() override { return FVerrouille; }
    void SetVerrouille(bool AValeur) override { FVerrouille = AValeur; }
    bool AvecVerificationInactivite() override { return false; }
    int32_t Initialiser(HANDLE) override { return CodeInitialiser; }
    int32_t Finaliser() override { return CodeFinaliser; }
    int32_t OuvrirCanal(HANDLE APort, OVERLAPPED*, void*, THandleCanal& ACanal) override {
        // The failure code is used up by the exchange: one opening fails with it, and a later one
        // would go on to the queue.
        if (CodeEchecOuverture != 0) return std::exchange(CodeEchecOuverture, 0);
        // Success with ACanal left untouched is how "nothing to open" is told. A run in which this
        // happens still goes through activation and deactivation.
        if (Descripteurs.empty()) return 0;
        const int fd = Descripteurs.front();
        Descripteurs.pop_front();
        // The channel number is the descriptor itself, which lets the fixture know the number in
        // advance and build the expected journal lines from it.
        ACanal = static_cast<THandleCanal>(fd);
        // Channels are attached to the port with the same completion key, 0, so the key cannot
        // tell them apart.
        if (CreateIoCompletionPort(HandleDepuisDescripteur(fd), APort, 0, 0) == nullptr)
            return static_cast<int32_t>(GetLastError());
        return 0;
    }
    bool DecrireCanal(THandleCanal ACanal, String& ADescription) override {
        ADescription = u"{\"id\":\"CN_" + UIntToStr(ACanal) + u"\"}";
        return true;
    }
    int32_t FermerCanal(THandleCanal ACanal) override {
        // Journaled before the close, so the line appears even if CloseHandle fails. This close is
        // also what lets the peer read the end of the stream.
        FJournal.push_back("FermerCanal " + Canal(ACanal));
        return CloseHandle(HandleDepuisDescripteur(static_cast<int>(ACanal)))
                   ? 0
                   : static_cast<int32_t>(GetLastError());
    }
    bool EstEnModeMessage() override { return ModeMessage; }
    void CompleterMessageErreur(String&, int32_t) override {}
    bool EstErreurSignificative(int32_t) override { return Significative; }

    // Openings take descriptors from the front, in the order the pairs were made. One that is
    // still queued has not been closed by FermerCanal.
    std::deque<int> Descripteurs;
    int32_t CodeInitialiser = 0, CodeFinaliser = 0, CodeEchecOuverture = 0;
    bool ModeMessage = false, Significative = true;

private:
    // Held by reference: the journal must outlive this object.
    TJournal& FJournal;
    bool FVerrouille = false;
};

// Writes each event; hooks let a test act on the sequencer's thread, as an owner would.
class TAbonneJournal : public TInterfacedObject, public virtual IAbonneCommunication {
    KT_CLASSE(TAbonneJournal, TInterfacedObject)
public:
    explicit TAbonneJournal(TJournal& AJournal) : FJournal(AJournal) {}
    void TraiterActivation() override { FJournal.push_back("Activation"); }
    void TraiterDesactivation() override { FJournal.push_back("Desactivation"); }
    void TraiterOuvertureCanal(uint64_t ACanal, const String& ANomCanal) override {
        // The line is written before the hook runs, so whatever the hook sets off, such as a close
        // or an error, comes after it in the journal.
        FJournal.push_back("Ouverture " + Canal(ACanal) + " " + Utf8(ANomCanal));
        if (SurOuverture) SurOuverture(ACanal);
    }
    void TraiterFermetureCanal(uint64_t ACanal) override {
        FJournal.push_back("Fermeture " + Canal(ACanal));
    }
    void TraiterEnvoiDonnees(uint64_t ACanal, int32_t AIdEchange) override {
        FJournal.push_back("Envoi " + Canal(ACanal) + " " + std::to_string(AIdEchange));
        if (SurEnvoi) SurEnvoi(ACanal, AIdEchange);
    }
    void TraiterReceptionDonnees(uint64_t ACanal, TBytes& ADonnees) override {
        // The size is noted before the bytes are moved out, as it could not be read from the
        // buffer afterwards. The buffer is then handed back empty to the sequencer.
        FJournal.push_back("Reception " + Canal(ACanal) + " " + std::to_string(ADonnees.size()));
        Recues.push_back(std::move(ADonnees));
        ADonnees.clear();
        if (SurReception) SurReception(ACanal);
    }
    void TraiterErreur(uint64_t ACanal, const String& AMessage,
                       TypeGraviteErreurCommunication AGravite) override {
        // The severity is written as its number, so an expected line reads "Erreur", channel,
        // number, then the text.
        FJournal.push_back("Erreur " + Canal(ACanal) + " " + std::to_string(AGravite) + " " +
                           Utf8(AMessage));
    }
    void TraiterTrace(const String& ATrace) override {
        FJournal.push_back("Trace " + Utf8(ATrace));
    }

    std::function<void(uint64_t)> SurOuverture, SurReception;
    std::function<void(uint64_t, int32_t)> SurEnvoi;
    std::vector<TBytes> Recues;

private:
    TJournal& FJournal;
};

// Seven times 256 is a multiple of 256, so without the i / 251 term the pattern would repeat every
// 256 bytes and a block shifted by that much would go unseen. With seed 3, byte 0 is 3 while byte
// 256 is 3 + 1792 + 1, which is 4 modulo 256.
TBytes Motif(size_t ATaille, uint8_t AGraine) {
    TBytes octets(ATaille);
    for (size_t i = 0; i < ATaille; ++i)
        octets[i] = static_cast<uint8_t>(AGraine + i * 7 + i / 251);
    return octets;
}

// A write may take just part of the bytes, hence the loop; an empty buffer writes nothing. A
// failed assertion leaves this function but not its caller, which goes on with a short stream.
void EcrireTout(int AFd, const TBytes& AOctets) {
    size_t fait = 0;
    while (fait < AOctets.size()) {
        const ssize_t n = write(AFd, AOctets.data() + fait, AOctets.size() - fait);
        ASSERT_GT(n, 0);
        fait += static_cast<size_t>(n);
    }
}

// Blocks until the other end is closed or shut down for writing, so it is called on its own thread
// or after the sequencer has closed the channel. A read error ends it like the end of the stream,
// and the bytes already read are returned.
TBytes LireJusquALaFin(int AFd) {
    TBytes octets;
    uint8_t tampon[4096];
    ssize_t n;
    while ((n = read(AFd, tampon, sizeof tampon)) > 0)
        octets.insert(octets.end(), tampon, tampon + n);
    return octets;
}

class SequenceurCommunication : public ::testing::Test {
protected:
    void SetUp() override {
        // The raw pointers give the tests access to the hooks and settings of the concrete
        // classes, while the Ref members below keep both objects alive from one sequencer to the
        // next.
        FPoint = Creer<TPointDAttacheEssai>(FJournal);
        FAbonne = Creer<TAbonneJournal>(FJournal);
        FRefPoint = FPoint;
        FRefAbonne = FAbonne;
    }
    void TearDown() override {
        // The sequencer goes first, while the end point and the subscriber it works with are still
        // held by the Ref members. The peers' ends are closed here because the sequencer's side
        // never owns them.
        FreeAndNil(FSequenceur);
        for (int fd : FPairs)
            close(fd);
    }

    // Does not free an earlier sequencer. Free that one first, since the end point accepts a
    // single sequencer at a time and the second construction would raise.
    void CreerSequenceur(bool AEncapsuler = true) {
        FSequenceur = Creer<TSequenceurCommunication>(FPoint, FAbonne, AEncapsuler);
    }

    // A connected pair: one end for the end point to hand out, the other for the test.
    int Paire() {
        int fds[2];
        // A non-fatal check, because the ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds));
        // The end point's side is closed through FermerCanal once it has been opened; the test's
        // side stays open until TearDown, even in tests that make a pair per case.
        FPoint->Descripteurs.push_back(fds[0]);
        FPairs.push_back(fds[1]);
        // Holds the latest pair's channel, so the expected lines built from it must be compared
        // before the next call to Paire.
        FCanal = static_cast<uint64_t>(fds[0]);
        return fds[1];
    }

    // As the communication thread runs it; Finaliser also after a loop that raised.
    void Executer() {
        // Creates a framing sequencer if the test has not made one. A test that needs settings
        // beforehand, or that runs this on another thread, creates it first.
        if (FSequenceur == nullptr) CreerSequenceur();
        FSequenceur->Initialiser();
        try {
            FSequenceur->Boucler();
        } catch (...) {
            // Finishing before the exception goes on means the journal already holds the closing
            // lines when the test catches it.
            FSequenceur->Finaliser();
            throw;
        }
        FSequenceur->Finaliser();
    }

    // Lends the channel's reads to this thread once it is open and its first read waits.
    void PreterLecture() {
        // Polls because the loan is refused until the other thread has got far enough. After
        // twenty seconds it gives up without failing, and the checks that follow show it.
        const auto echeance = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!FSequenceur->PreterLectureDirecte(FCanal) &&
               std::chrono::steady_clock::now() < echeance)
            std::this_thread::yield();
    }

    std::string Ouverture() const {
        // Mirrors DecrireCanal: channel 7 gives Ouverture 7 {"id":"CN_7"}.
        return "Ouverture " + Canal(FCanal) + " {\"id\":\"CN_" + Canal(FCanal) + "\"}";
    }
    std::string Fermeture() const { return "Fermeture " + Canal(FCanal); }
    std::string FermerCanal() const { return "FermerCanal " + Canal(FCanal); }

    TFormatTrame Format() const {
        TFormatTrame format;
        // The multiplier must be the one the sequencer uses, as a length that is not a multiple of
        // it is refused as an incorrect header.
        format.Multiplicateur = MultiplicateurIntegriteTrame();
        return format;
    }

    // Declared before the Ref members, so it is destroyed after them: the objects they hold keep a
    // reference to this journal.
    TJournal FJournal;
    TPointDAttacheEssai* FPoint = nullptr;
    TAbonneJournal* FAbonne = nullptr;
    Ref<IPointDAttacheCanauxCommunication> FRefPoint;
    Ref<IAbonneCommunication> FRefAbonne;
    TSequenceurCommunication* FSequenceur = nullptr;
    std::vector<int> FPairs;
    uint64_t FCanal = CANAL_INVALIDE;
};

TEST_F(SequenceurCommunication, ReceptionDeTramesGroupeesEtDecoupees) {
    const int pair = Paire();
    const TFormatTrame format = Format();
    const TBytes grande = Motif(100000, 3); // several reads, the read size growing
    TBytes flux;
    // The empty payload is deliberate: a frame with no content must still be delivered, as a
    // reception of 0 bytes.
    for (const TBytes& charge : {Octets("un"), TBytes{}, Octets("trois"), grande}) {
        TBytes t = charge;
        format.Encapsuler(t);
        flux.insert(flux.end(), t.begin(), t.end());
    }
    // Written from another thread because the stream may exceed what the socket holds, and nothing
    // reads it until Executer runs; writing it here first could block for good.
    std::thread ecrivain([&] {
        EcrireTout(pair, flux);
        shutdown(pair, SHUT_WR); // the peer goes away: closed without a report
    });
    Executer();
    ecrivain.join();
    EXPECT_EQ((TJournal{"Activation", Ouverture(), "Reception " + Canal(FCanal) + " 2",
                        "Reception " + Canal(FCanal) + " 0", "Reception " + Canal(FCanal) + " 5",
                        "Reception " + Canal(FCanal) + " 100000", Fermeture(), FermerCanal(),
                        "Desactivation"}),
              FJournal);
    ASSERT_EQ(4u, FAbonne->Recues.size());
    EXPECT_EQ(Octets("trois"), FAbonne->Recues[2]);
    EXPECT_EQ(grande, FAbonne->Recues[3]);
    // The bound is tied to what really arrived, so a buffer that keeps growing beyond twice the
    // stream plus one read fails the test.
    EXPECT_LE(FSequenceur->TailleMaxTamponReception(), 2 * flux.size() + KTailleLectureTrame);
}

TEST_F(SequenceurCommunication, GrandeTrameLueEnPlaceParMorceaux) {
    // Every frame arrives in pieces, so that it takes several reads: each frame's bytes kept
    // move at most once, into a buffer of its size, whatever the number of reads.
    struct CasMorceaux {
        const char* Nom;
        std::vector<size_t> Charges;
        size_t Morceau;
        bool TamponEtroit = false;
    };
    const CasMorceaux cas[] = {
        {"64 Kio seule", {65536}, 4096},
        {"grande puis petite", {200000, 3}, 7000},
        {"petite, grande, grande", {1, 65536, 100000}, 16384},
        {"au-delà de la réserve", {KTailleTrameReservee + 1}, 65536},
        // Small reads (a narrow send buffer keeps them under a few KiB), copied out of a
        // buffer that stays: frames cut anywhere, a header alone, a large frame begun by them.
        {"petites lectures", {100, 1, 3000, 0, 200, 65536, 50}, 1000, true},
        {"lectures d'un en-tête", {20, 5000, 7}, 16, true},
    };
    for (const CasMorceaux& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Frees the previous case's sequencer so that the end point is unlocked and Executer
        // creates a new one, with its counters starting afresh.
        FreeAndNil(FSequenceur);
        FJournal.clear();
        FAbonne->Recues.clear();
        const int pair = Paire();
        if (c.TamponEtroit) {
            const int taille = 4096;
            // Narrows the writer's side, which limits how many bytes can wait in the socket and so
            // how much one read can find.
            ASSERT_EQ(0, setsockopt(pair, SOL_SOCKET, SO_SNDBUF, &taille, sizeof taille));
        }
        const TFormatTrame format = Format();
        std::vector<TBytes> charges;
        TBytes flux;
        size_t reservees = 0;
        for (size_t taille : c.Charges) {
            charges.push_back(Motif(taille, static_cast<uint8_t>(charges.size())));
            TBytes t = charges.back();
            format.Encapsuler(t);
            flux.insert(flux.end(), t.begin(), t.end());
            // Counts frames with their header included, since t has been framed by now. A payload
            // of exactly the reserved size would therefore not count.
            if (t.size() <= KTailleTrameReservee) ++reservees;
        }
        std::thread ecrivain([&] {
            for (size_t fait = 0; fait < flux.size(); fait += c.Morceau) {
                // The last piece is cut at the end of the stream. For the first case, 65536 bytes
                // plus a 16-byte header make sixteen pieces of 4096 and one of 16.
                const auto fin = flux.begin() + std::min(flux.size(), fait + c.Morceau);
                EcrireTout(pair, TBytes(flux.begin() + fait, fin));
            }
            shutdown(pair, SHUT_WR);
        });
        Executer();
        ecrivain.join();
        EXPECT_EQ(charges, FAbonne->Recues);
        // The limit on moved bytes, one read size per frame, is checked just for cases in which
        // all frames fit the reserved size. The case one byte above it skips this check.
        if (reservees == c.Charges.size()) {
            EXPECT_LE(FSequenceur->OctetsDeplacesReception(), reservees * KTailleLectureTrame);
        }
        // Beyond the reserved size, memory still follows what arrives.
        EXPECT_LE(FSequenceur->TailleMaxTamponReception(), 2 * flux.size() + KTailleLectureTrame);
    }
}

TEST_F(SequenceurCommunication, EnTeteDUneGrandeTrameNeReservePasSaTaille) {
    const int pair = Paire();
    // A header announcing the largest frame allowed, then one byte, and the peer goes.
    TBytes debut = {0xA0, 'K', 'o', 'r', 'v', 'T', 'e', 's'};
    debut.resize(16);
    // The length travels multiplied by the integrity multiplier, in the second half of the 16-byte
    // header.
    const uint64_t mot =
        static_cast<uint64_t>(int64_t{KTailleMaxTrameParDefaut} * MultiplicateurIntegriteTrame());
    // Lowest byte first: a word of 0x0102 would be stored as 02, 01, then six zeros.
    for (int i = 0; i < 8; ++i)
        debut[8 + i] = static_cast<uint8_t>(mot >> (8 * i));
    debut.push_back('x');
    EcrireTout(pair, debut);
    shutdown(pair, SHUT_WR);
    Executer();
    // A frame cut short by the end of the stream is neither delivered nor reported; the channel
    // just closes.
    EXPECT_EQ((TJournal{"Activation", Ouverture(), Fermeture(), FermerCanal(), "Desactivation"}),
              FJournal);
    // Memory follows the 17 bytes received, not the 64 MiB announced.
    EXPECT_LE(FSequenceur->TailleMaxTamponReception(), 2 * size_t{KTailleLectureTrame});
}

// One damaged header and the report it must cause. Message holds the start of the text, as the
// comparison stops there.
struct CasEnTete {
    const char* Nom;
    uint8_t Octet0;
    char Lettre1;
    int64_t Longueur; // times the multiplier, plus Ecart
    int64_t Ecart;
    TypeGraviteErreurCommunication Gravite;
    std::string Message;
};

TEST_F(SequenceurCommunication, EnTeteEndommageSignaleEtFermeLeCanal) {
    // Each case spoils one thing: a letter of the tag, the version byte on either side of 160
    // (0xA0), or the length. An Ecart of 1 makes the length word no longer a multiple, -3 makes it
    // negative, and the last length is one byte above 67108864.
    const CasEnTete cas[] = {
        {"tag", 0xA0, 'X', 3, 0, gecIncompatibilite,
         "Tentative de connexion à une application inconnue (a0586f7276546573"},
        {"ancienne", 159, 'K', 3, 0, gecProtocoleCommunicationKorvaObsolete,
         "Tentative de connexion à une version qui n'est plus prise en charge (159)."},
        {"récente", 161, 'K', 3, 0, gecProtocoleCommunicationKorvaNonEncoreSupporte,
         "Tentative de connexion à une version plus récente (161)."},
        {"multiple", 0xA0, 'K', 3, 1, gecIncompatibilite, "En-tête de message incorrect."},
        {"négative", 0xA0, 'K', -3, 0, gecIncompatibilite, "En-tête de message incorrect."},
        {"trop longue", 0xA0, 'K', 64 * 1024 * 1024 + 1, 0, gecIncompatibilite,
         "Message trop volumineux (67108865 octets, au plus 67108864)."},
    };
    for (const CasEnTete& c : cas) {
        SCOPED_TRACE(c.Nom);
        FJournal.clear();
        const int pair = Paire();
        TBytes entete = {c.Octet0, static_cast<uint8_t>(c.Lettre1), 'o', 'r', 'v', 'T', 'e', 's'};
        entete.resize(16);
        // The product is computed signed and then converted, so a negative length ends up in its
        // two's complement form on the wire.
        const uint64_t mot =
            static_cast<uint64_t>(c.Longueur * MultiplicateurIntegriteTrame() + c.Ecart);
        for (int i = 0; i < 8; ++i)
            entete[8 + i] = static_cast<uint8_t>(mot >> (8 * i));
        EcrireTout(pair, entete); // the peer stays: it is the sequencer that closes
        Executer();
        // Fatal on purpose, because the lines below index the journal. The six are activation,
        // opening, error, the two closing lines and deactivation.
        ASSERT_EQ(6u, FJournal.size());
        EXPECT_EQ(Ouverture(), FJournal[1]);
        const std::string debut =
            "Erreur " + Canal(FCanal) + " " + std::to_string(c.Gravite) + " " + c.Message;
        // Searching backwards from position 0 can match at the very start alone, so a result of 0
        // means "begins with".
        EXPECT_EQ(0u, FJournal[2].rfind(debut, 0)) << FJournal[2];
        EXPECT_EQ(Fermeture(), FJournal[3]);
        EXPECT_EQ(FermerCanal(), FJournal[4]);
        EXPECT_EQ(0, read(pair, entete.data(), 1)) << "the peer sees the end of the stream";
        // Executer creates a sequencer when there is none, so without this the next case would run
        // again on one that has already finished.
        FreeAndNil(FSequenceur);
    }
}

TEST_F(SequenceurCommunication, EcrituresEnOrdreMalgreDesEcrituresPartielles) {
    const int pair = Paire();
    const int petit = 4096;
    // Both directions are narrowed so that the 300000-byte frame cannot leave in one write. FCanal
    // is the sequencer's own descriptor, not yet opened at this point.
    ASSERT_EQ(0, setsockopt(static_cast<int>(FCanal), SOL_SOCKET, SO_SNDBUF, &petit, sizeof petit));
    ASSERT_EQ(0, setsockopt(pair, SOL_SOCKET, SO_RCVBUF, &petit, sizeof petit));
    const std::vector<TBytes> charges = {Motif(300000, 1), Octets("sans accusé"), TBytes{},
                                         Motif(200000, 2)};
    // An identifier of 0 asks for no acknowledgement: the second frame reaches the peer, but no
    // Envoi line is expected for it.
    const int32_t ids[] = {1, 0, 3, 4};
    FAbonne->SurOuverture = [&](uint64_t ACanal) {
        // All four sends are asked for within one callback, so the later ones must wait behind the
        // long first one and keep their order.
        for (size_t i = 0; i < charges.size(); ++i)
            FSequenceur->DemanderEnvoiDonnees(ACanal, charges[i], ids[i]);
    };
    FAbonne->SurEnvoi = [&](uint64_t ACanal, int32_t AId) {
        // Closes once the last frame is acknowledged, which ends the loop. The empty reason is why
        // no Erreur line is expected.
        if (AId == 4) FSequenceur->DemanderFermetureCanal(ACanal, u"", gecPonctuelle);
    };
    TBytes recu;
    // The peer has to be drained while the sequencer runs, or the long writes would never
    // complete. The buffer recu is looked at after the join, when the thread no longer touches it.
    std::thread lecteur([&] { recu = LireJusquALaFin(pair); });
    Executer();
    lecteur.join();
    EXPECT_EQ((TJournal{"Activation", Ouverture(), "Envoi " + Canal(FCanal) + " 1",
                        "Envoi " + Canal(FCanal) + " 3", "Envoi " + Canal(FCanal) + " 4",
                        Fermeture(), FermerCanal(), "Desactivation"}),
              FJournal);
    std::vector<TBytes> trames;
    TBytes trame;
    uint32_t taille = 0;
    TRefusTrame refus;
    // Each successful call takes one frame off the front of recu, with taille carried from call to
    // call. Any other result ends the loop, a refused header included, so the check that recu is
    // empty catches leftovers.
    while (Format().Extraire(recu, taille, trame, refus) == ietTrame)
        trames.push_back(trame);
    EXPECT_EQ(charges, trames);
    EXPECT_TRUE(recu.empty());
}

// Longer than a frame may carry: refused before anything is written (the peer would close
// the channel on its header), the channel kept; the next send goes.
TEST_F(SequenceurCommunication, EnvoiTropLongRefuseCanalGarde) {
    const int pair = Paire();
    CreerSequenceur();
    // The limit applies to the payload without its header: 9 bytes are refused and 8 pass. It is
    // set on the instance, hence the explicit creation before Executer.
    FSequenceur->SetTailleMaxTrame(8);
    FAbonne->SurOuverture = [&](uint64_t ACanal) {
        FSequenceur->DemanderEnvoiDonnees(ACanal, Motif(9, 1), 1);
        FSequenceur->DemanderEnvoiDonnees(ACanal, Motif(8, 2), 2);
    };
    FAbonne->SurEnvoi = [&](uint64_t ACanal, int32_t) {
        // The refused send gets no acknowledgement, so this runs for the second one and closes
        // after its frame has been written.
        FSequenceur->DemanderFermetureCanal(ACanal, u"", gecPonctuelle);
    };
    TBytes recu;
    std::thread lecteur([&] { recu = LireJusquALaFin(pair); });
    Executer();
    lecteur.join();
    EXPECT_EQ(
        (TJournal{"Activation", Ouverture(),
                  "Erreur " + Canal(FCanal) + " 0 Message trop volumineux (9 octets, au plus 8).",
                  "Envoi " + Canal(FCanal) + " 2", Fermeture(), FermerCanal(), "Desactivation"}),
        FJournal);
    TBytes trame;
    uint32_t taille = 0;
    TRefusTrame refus;
    ASSERT_EQ(ietTrame, Format().Extraire(recu, taille, trame, refus));
    EXPECT_EQ(Motif(8, 2), trame);
    EXPECT_TRUE(recu.empty());
}

TEST_F(SequenceurCommunication, ArretNonForceAttendLesEcrituresArretForceAnnule) {
    Paire(); // the peer reads nothing: the write stays pending
    const int petit = 4096;
    ASSERT_EQ(0, setsockopt(static_cast<int>(FCanal), SOL_SOCKET, SO_SNDBUF, &petit, sizeof petit));
    bool ouvertApresArretNonForce = false;
    FAbonne->SurOuverture = [&](uint64_t ACanal) {
        // One mebibyte cannot fit the narrowed buffer, so this write is still pending when the two
        // stops are asked for.
        FSequenceur->DemanderEnvoiDonnees(ACanal, Motif(1 << 20, 5), 7);
        FSequenceur->DemanderArret(false);
        // Taken between the two stops: the unforced one must leave a channel with a pending write
        // open, and the forced one closes it at once, before the requests below.
        ouvertApresArretNonForce = FSequenceur->EstCanalOuvert(ACanal);
        FSequenceur->DemanderArret(true);
        // The channel is gone: a send or a close is reported and closes nothing.
        FSequenceur->DemanderEnvoiDonnees(ACanal, Octets("x"), 8);
        // A reason given for a closed channel is still reported, with its own severity, and is
        // followed by the closed-channel error. That makes three Erreur lines for the two
        // requests.
        FSequenceur->DemanderFermetureCanal(ACanal, u"Raison donnée.", gecFatale);
    };
    Executer();
    EXPECT_TRUE(ouvertApresArretNonForce);
    const std::string ferme =
        "Erreur " + Canal(FCanal) + " 0 Impossible d'accéder à un canal de communication fermé.";
    // No Envoi 7 and no error for the cancelled write and read.
    EXPECT_EQ((TJournal{"Activation", Ouverture(), Fermeture(), FermerCanal(), ferme,
                        "Erreur " + Canal(FCanal) + " 1 Raison donnée.", ferme, "Desactivation"}),
              FJournal);
}

TEST_F(SequenceurCommunication, ArretNonForceFermeLesCanauxSansEcriture) {
    const int pair = Paire();
    // With no write pending, the unforced stop need not wait: the channel closes although the peer
    // has neither sent nor closed anything.
    FAbonne->SurOuverture = [&](uint64_t) { FSequenceur->DemanderArret(false); };
    Executer();
    EXPECT_EQ((TJournal{"Activation", Ouverture(), Fermeture(), FermerCanal(), "Desactivation"}),
              FJournal);
    uint8_t octet;
    EXPECT_EQ(0, read(pair, &octet, 1));
}

TEST_F(SequenceurCommunication, EchecDEcritureSelonLaGraviteDuPointDAttache) {
    for (const bool significative : {true, false}) {
        SCOPED_TRACE(significative);
        FJournal.clear();
        FPoint->Significative = significative;
        const int pair = Paire();
        // The peer's sending side stays open, so the failure can come from the write alone and not
        // from the end of the stream.
        shutdown(pair, SHUT_RD); // writes fail, the read stays pending
        FAbonne->SurOuverture = [&](uint64_t ACanal) {
            FSequenceur->DemanderEnvoiDonnees(ACanal, Octets("perdu"), 1);
        };
        Executer();
        const std::string erreur =
            "Erreur " + Canal(FCanal) + " " +
            std::to_string(significative ? gecFatale : gecPonctuelle) + " " +
            Utf8(::Format(u"Erreur d'écriture (WriteFile, 0x%0:.8x) : %1:s",
                          {ERROR_BROKEN_PIPE, SysErrorMessage(ERROR_BROKEN_PIPE)}));
        // The end point's answer changes the severity of the report and nothing else: the channel
        // is closed in both cases.
        EXPECT_EQ((TJournal{"Activation", Ouverture(), erreur, Fermeture(), FermerCanal(),
                            "Desactivation"}),
                  FJournal);
        FreeAndNil(FSequenceur);
    }
}

TEST_F(SequenceurCommunication, OuvertureEchoueeSansCanal) {
    // No pair is made, so no channel ever exists and the report carries -1.
    FPoint->CodeEchecOuverture = static_cast<int32_t>(ERROR_FILE_NOT_FOUND);
    Executer();
    EXPECT_EQ((TJournal{"Activation",
                        "Erreur -1 0 " + Utf8(::Format(u"Erreur de connexion (0x%0:.8x) : %1:s",
                                                       {2u, SysErrorMessage(2)})),
                        "Desactivation"}),
              FJournal);
    // Checks the text again without going through Format. The prefix "Erreur -1 0 " is 12
    // characters long, and code 2 must show as eight hexadecimal digits.
    EXPECT_EQ(u"Erreur de connexion (0x00000002) : " + SysErrorMessage(2),
              DeUtf8(FJournal[1].substr(12)));
}

TEST_F(SequenceurCommunication, PointDAttacheQuiNeDemarreNiNeFinitPas) {
    FPoint->CodeInitialiser = 5;
    FPoint->CodeFinaliser = 6;
    Executer();
    // A failed start is reported in place of the Activation line, yet finishing still takes place,
    // with its own error and the deactivation.
    EXPECT_EQ(
        (TJournal{"Erreur -1 0 Communication impossible (0x00000005) : " + Utf8(SysErrorMessage(5)),
                  "Erreur -1 0 La communication ne s'est pas terminée correctement "
                  "(0x00000006) : " +
                      Utf8(SysErrorMessage(6)),
                  "Desactivation"}),
        FJournal);
}

TEST_F(SequenceurCommunication, UnSeulSequenceurParPointDAttache) {
    CreerSequenceur();
    try {
        // The refusal comes from the construction itself, so FSequenceur still points to the first
        // sequencer.
        Creer<TSequenceurCommunication>(FPoint, FAbonne, true);
        FAIL() << "a second sequencer took the end point";
    } catch (const ESequenceurCommunication& e) {
        EXPECT_EQ(u"Impossible d'accéder aux mêmes canaux de communication depuis plusieurs "
                  u"threads.",
                  e.Message);
    }
    EXPECT_TRUE(FPoint->GetVerrouille()) << "the refused one leaves the lock to the first";
    FreeAndNil(FSequenceur);
    EXPECT_FALSE(FPoint->GetVerrouille());
    // Shows that the end point can be taken again after its release; TearDown frees this one.
    CreerSequenceur();
}

TEST_F(SequenceurCommunication, SansEncapsulationLesOctetsPassentTelsQuels) {
    struct Cas {
        bool Demande, ModeMessage, Encapsule;
    };
    // Frames are used when they are asked for and the end point works as a stream. In message mode
    // the request is overridden, as the second case shows.
    for (const Cas c : {Cas{true, false, true}, Cas{true, true, false}, Cas{false, false, false}}) {
        // Set before the sequencer is created, so that it finds the mode in place.
        FPoint->ModeMessage = c.ModeMessage;
        CreerSequenceur(c.Demande);
        EXPECT_EQ(c.Encapsule, FSequenceur->EncapsulerMessages());
        FreeAndNil(FSequenceur);
    }
    const int pair = Paire();
    FPoint->ModeMessage = false;
    CreerSequenceur(false);
    FAbonne->SurOuverture = [&](uint64_t ACanal) {
        FSequenceur->DemanderEnvoiDonnees(ACanal, Octets("EHLO x\r\n"), 0);
    };
    FAbonne->SurReception = [&](uint64_t ACanal) {
        FSequenceur->DemanderFermetureCanal(ACanal, u"", gecPonctuelle);
    };
    // Short enough to wait in the socket's buffer, so no writer thread is needed before the loop
    // starts.
    EcrireTout(pair, Octets("220 prêt\r\n"));
    Executer();
    ASSERT_EQ(1u, FAbonne->Recues.size());
    EXPECT_EQ(Octets("220 prêt\r\n"), FAbonne->Recues[0]);
    // The channel is closed by now, so this reads the bytes sent at the opening and then meets the
    // end of the stream instead of blocking.
    EXPECT_EQ(Octets("EHLO x\r\n"), LireJusquALaFin(pair));
}

TEST_F(SequenceurCommunication, AbonneQuiLeveFinaliserFermeQuandMeme) {
    const int pair = Paire();
    TBytes t = Octets("a");
    Format().Encapsuler(t);
    EcrireTout(pair, t);
    // Raised on the sequencer's thread, which here is the test's own, so it passes through Boucler
    // to the handler in Executer.
    FAbonne->SurReception = [](uint64_t) { throw Exception(u"refusé"); };
    EXPECT_THROW(Executer(), Exception);
    EXPECT_EQ((TJournal{"Activation", Ouverture(), "Reception " + Canal(FCanal) + " 1", Fermeture(),
                        FermerCanal(), "Desactivation"}),
              FJournal);
}

TEST_F(SequenceurCommunication, FinDOperationInconnueTracee) {
    const int pair = Paire();
    OVERLAPPED etranger;
    FAbonne->SurOuverture = [&](uint64_t) {
        // This address belongs to no read or write of the channel. Its completion must be traced
        // and otherwise ignored, with the loop going on.
        FSequenceur->SignalerPtrOverlapped(&etranger);
        // Gives the loop a normal end: with the peer still open, the channel's read would stay
        // pending and Executer would not return.
        shutdown(pair, SHUT_WR);
    };
    Executer();
    EXPECT_EQ((TJournal{"Activation", Ouverture(),
                        "Trace {\"Event\":\"Com_Erreur\",\"Message\":\"Signalement inattendu de "
                        "fin d'opération overlapped\"}",
                        Fermeture(), FermerCanal(), "Desactivation"}),
              FJournal);
}

} // namespace

KT_DEFINIR_CLASSE(TPointDAttacheEssai, TInterfacedObject, IPointDAttacheCanauxCommunication)
KT_DEFINIR_CLASSE(TAbonneJournal, TInterfacedObject, IAbonneCommunication)

// The owner serves the reads lent to it: whole frames and a frame split over several writes
// reach its hands in order, and nothing of them reaches the communication thread's
// subscriber. What it does not handle (the end of the stream, a refused header behind a
// frame in the same read) goes to the communication thread, after the frames before it, and
// that thread reports and closes as it always does; a loan given back leaves the next frames
// to that thread.
TEST_F(SequenceurCommunication, LecturesPreteesServiesParLeProprietaire) {
    struct CasFin {
        const char* Nom;
        bool Rendre;                // the loan given back before the end
        bool EnTeteRefuse;          // the end is a refused header, else the end of the stream
        const char* ErreurAttendue; // the start of the report, or null
    };
    const CasFin cas[] = {
        {"fin du flux", false, false, nullptr},
        {"en-tête refusé", false, true,
         "Tentative de connexion à une application inconnue (00000000000000000000000000000000"},
        {"prêt rendu", true, false, nullptr},
    };
    for (const CasFin& c : cas) {
        SCOPED_TRACE(c.Nom);
        FreeAndNil(FSequenceur);
        FJournal.clear();
        FAbonne->Recues.clear();
        const int pair = Paire();
        // Created before the second thread starts, because PreterLecture uses the pointer at once
        // and would otherwise race with Executer creating it.
        CreerSequenceur();
        const TFormatTrame format = Format();
        // Takes the payload by value, so the caller's bytes stay as they are and the framed copy
        // is returned.
        const auto trame = [&](TBytes ACharge) {
            format.Encapsuler(ACharge);
            return ACharge;
        };
        std::thread boucle([&] { Executer(); });
        PreterLecture();

        // The journal is this thread's while the channel is lent: its thread raises nothing.
        std::vector<TBytes> recues;
        const auto livrer = [&](TBytes& ATrame) {
            FJournal.push_back("Direct " + std::to_string(ATrame.size()));
            recues.push_back(std::move(ATrame));
        };
        // Nothing has been sent yet, so a service finds nothing, delivers nothing and keeps the
        // loan.
        EXPECT_EQ(TSequenceurCommunication::rldRien, FSequenceur->LireDirectement(FCanal, livrer));
        TAttenteDescripteur objet(HandleDepuisDescripteur(static_cast<int>(FCanal)));
        TObjetAttente* objets[] = {&objet};
        // Until the read gives the frames wanted, or the loan ends.
        const auto lire = [&](size_t ANombre) {
            auto r = TSequenceurCommunication::rldRien;
            while (recues.size() < ANombre && r != TSequenceurCommunication::rldRendu) {
                // A wait that times out leaves the loop with the last result, so a missing frame
                // fails the checks instead of hanging the test.
                if (AttendrePlusieurs(objets, 20000) != WAIT_OBJECT_0) break;
                r = FSequenceur->LireDirectement(FCanal, livrer);
            }
            return r;
        };
        const TBytes grande = Motif(40000, 5);
        TBytes flux = trame(Octets("un"));
        const TBytes t2 = trame(grande);
        // The second frame is cut at 20000 bytes: the first service must deliver the first frame
        // alone and keep this beginning for the next reads.
        flux.insert(flux.end(), t2.begin(), t2.begin() + 20000);
        EcrireTout(pair, flux);
        EXPECT_EQ(TSequenceurCommunication::rldLu, lire(1));
        flux.assign(t2.begin() + 20000, t2.end());
        const TBytes t3 = trame(Octets("trois"));
        flux.insert(flux.end(), t3.begin(), t3.end());
        EcrireTout(pair, flux);
        EXPECT_EQ(TSequenceurCommunication::rldLu, lire(3));
        ASSERT_EQ(3u, recues.size());
        EXPECT_EQ(Octets("un"), recues[0]);
        EXPECT_EQ(grande, recues[1]);
        EXPECT_EQ(Octets("trois"), recues[2]);

        // Given back before the fourth frame is written, so that this frame reaches the
        // subscriber, as a Reception line, instead of the direct handler.
        if (c.Rendre) FSequenceur->RendreLectureDirecte(FCanal);
        flux = trame(Octets("quatre"));
        // Sixteen zero bytes form a complete header with a wrong tag, placed right behind a valid
        // frame that must be delivered first.
        if (c.EnTeteRefuse) flux.insert(flux.end(), 16, 0);
        EcrireTout(pair, flux);
        // With a refused header the sequencer closes the channel by itself; in the other cases the
        // peer has to end the stream.
        if (!c.EnTeteRefuse) shutdown(pair, SHUT_WR);
        if (!c.Rendre) {
            // Four frames are sent in all, so five can never be reached and the loop ends by the
            // loan being returned.
            EXPECT_EQ(TSequenceurCommunication::rldRendu, lire(5));
        }
        // The communication thread writes to the journal again after the loan, and the journal has
        // no lock, so it is read after the join.
        boucle.join();
        TJournal attendu{"Activation", Ouverture(),
                         "Direct 2",   "Direct 40000",
                         "Direct 5",   c.Rendre ? "Reception " + Canal(FCanal) + " 6" : "Direct 6"};
        if (c.ErreurAttendue != nullptr) {
            ASSERT_GE(FJournal.size(), 7u);
            EXPECT_EQ(0u,
                      FJournal[6].rfind("Erreur " + Canal(FCanal) + " 2 " + c.ErreurAttendue, 0))
                << FJournal[6];
            // The start of the report was checked just above; the line is then copied as it came,
            // so the full comparison still verifies its place and the lines around it.
            attendu.push_back(FJournal[6]);
        }
        for (const std::string& e : {Fermeture(), FermerCanal(), std::string("Desactivation")})
            attendu.push_back(e);
        EXPECT_EQ(attendu, FJournal);
    }
}

// A frame longer than a first read, all there when its owner is woken: one service reads it
// to its end, the rest read on at once rather than after another wait.
TEST_F(SequenceurCommunication, TrameLongueDejaLaLueDUnSeulService) {
    const int pair = Paire();
    // Made on this thread before the loop's thread starts, as PreterLecture needs the pointer
    // straight away.
    CreerSequenceur();
    const TFormatTrame format = Format();
    std::thread boucle([&] { Executer(); });
    PreterLecture();
    std::vector<TBytes> recues;
    const auto livrer = [&](TBytes& ATrame) { recues.push_back(std::move(ATrame)); };

    const TBytes grande = Motif(100000, 3);
    TBytes trame = grande;
    format.Encapsuler(trame);
    // Nothing reads while this thread writes, so the whole frame has to fit in the socket's
    // buffers. That is also what makes it all present at the wake-up below.
    EcrireTout(pair, trame);
    TAttenteDescripteur objet(HandleDepuisDescripteur(static_cast<int>(FCanal)));
    TObjetAttente* objets[] = {&objet};
    ASSERT_EQ(WAIT_OBJECT_0, AttendrePlusieurs(objets, 20000));
    // A single call, with no loop around it: had the service stopped after a first partial read,
    // recues would still be empty at the next check.
    EXPECT_EQ(TSequenceurCommunication::rldLu, FSequenceur->LireDirectement(FCanal, livrer));
    ASSERT_EQ(1u, recues.size());
    EXPECT_EQ(grande, recues[0]);

    shutdown(pair, SHUT_WR);
    // The starting value just lets the loop begin. It services the end of the stream until the
    // loan returns to the communication thread, which then closes the channel and lets the join
    // complete.
    auto r = TSequenceurCommunication::rldLu;
    while (r != TSequenceurCommunication::rldRendu &&
           AttendrePlusieurs(objets, 20000) == WAIT_OBJECT_0)
        r = FSequenceur->LireDirectement(FCanal, livrer);
    boucle.join();
    // The end of the stream must not deliver a further frame, empty or repeated.
    EXPECT_EQ(1u, recues.size());
}
