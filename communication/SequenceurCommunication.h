#pragma once
// The one object that touches the channels of one end point, on its communication thread:
// it keeps channels being opened, keeps one read pending on every open channel, writes what
// it is asked to send and closes channels. In stream mode it cuts the byte stream into frames
// (communication/TrameCommunication.h). Everything that happens goes to one subscriber, on
// this thread; every platform failure becomes a report with its gravity.
//
// On the way down it adds the frame header (stream mode) in the room kept in front of the
// bytes, once (EncadrerEnvoi), and writes them as they are; the rest of a partial write is
// the same bytes from further on.

#include "communication/I_AbonneCommunication.h"
#include "communication/PointsDAttacheCanaux.h"
#include "communication/SequenceurOperationsOverlapped.h"
#include "communication/TrameCommunication.h"
#include "communication/TypeGraviteErreurCommunication.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Interfaces.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

class TSequenceurCommunication;

extern const TChaineRessource
    RS_AccesMultiThreadCanaux; // "Impossible d'accéder aux mêmes canaux ..."
extern const TChaineRessource RS_ErreurConnexion_DS;   // "Erreur de connexion (0x%0:.8x) : %1:s"
extern const TChaineRessource RS_ErreurLecture_DS;     // "Erreur de lecture (ReadFile, ...) ..."
extern const TChaineRessource RS_ErreurEcriture_DS;    // "Erreur d'écriture (WriteFile, ...) ..."
extern const TChaineRessource RS_ErreurDeconnexion_DS; // "Erreur de déconnexion (0x%0:.8x) : %1:s"
extern const TChaineRessource
    RS_CommunicationImpossible_DS; // "Communication impossible (...) : %1:s"
extern const TChaineRessource
    RS_FinCommunicationIncorrecte_DS; // "La communication ne s'est pas ..."
extern const TChaineRessource
    RS_NombreOctetsRecusIncorrect; // "Le nombre d'octets reçus n'est pas correct."
extern const TChaineRessource
    RS_CanalFerme; // "Impossible d'accéder à un canal de communication fermé."

class ESequenceurCommunication : public Exception {
    KT_EXCEPTION(ESequenceurCommunication, Exception)
};

// An operation of the sequencer on one channel.
class TParamCommunication : public TParamOperationOverlapped {
    KT_CLASSE(TParamCommunication, TParamOperationOverlapped)
public:
    THandleCanal Canal() const { return FCanal; }
    // True when closing the channel without forcing must wait for this operation.
    virtual bool EmpecheFermetureCanal() = 0;

protected:
    explicit TParamCommunication(THandleCanal ACanal) : FCanal(ACanal) {}
    THandleCanal FCanal;
    friend class TSequenceurCommunication;
};

class TParamOuvertureCanal : public TParamCommunication {
    KT_CLASSE(TParamOuvertureCanal, TParamCommunication)
public:
    explicit TParamOuvertureCanal(TSequenceurCommunication* ASequenceur);
    bool EmpecheFermetureCanal() override { return false; }
    void TraiterFinOperation(int32_t ACode, uint32_t ANbOctets) override;
    void* Tampon() { return FTampon.data(); }

private:
    TSequenceurCommunication* FSequenceur;
    TBytes FTampon;
};

// Frames up to this size get their whole buffer as soon as their header is there, so that
// the reads that follow fill it in place; a longer one grows with what arrives, since its
// header alone would make any peer able to have that much memory held.
constexpr size_t KTailleTrameReservee = 1024 * 1024;

// The buffer of a read: the bytes kept of a frame still incomplete, then the room of the read.
// It goes on from one read to the next, grown only where its capacity is short. A frame of
// at most KTailleTrameReservee has, once its header is there, a buffer of its payload's size
// (the header taken off as the bytes kept move into it), filled in place up to its end and
// handed over as the frame, without a copy.
class TParamReadFile : public TParamCommunication {
    KT_CLASSE(TParamReadFile, TParamCommunication)
public:
    TParamReadFile(TSequenceurCommunication* ASequenceur, THandleCanal ACanal,
                   TBytes ADonneesDejaRecues, uint32_t ATaille, size_t ACharge,
                   TBytes ATamponLibre = {});
    bool EmpecheFermetureCanal() override { return false; }
    void TraiterFinOperation(int32_t ACode, uint32_t ANbOctets) override;
    uint8_t* TamponLecture() { return FDonnees.data() + FNbDejaRecus; }
    // The buffer of the next read on the same record: the bytes kept, then ATaille of room.
    // ACharge, when not 0: the bytes kept are the start of a payload of that size, whose
    // header is gone, and the buffer holds all of it. Never shrunk to less than
    // KTailleTrameReservee. With nothing kept, no payload, and a buffer of ATaille bytes
    // still there (its bytes copied out), that buffer is the next read's as it stands.
    void Preparer(TBytes ADonneesDejaRecues, uint32_t ATaille, size_t ACharge = 0);
    uint32_t TailleLecture() const { return FTailleLecture; }
    size_t CapaciteTampon() const { return FDonnees.capacity(); }
    size_t Charge() const { return FCharge; }

private:
    TSequenceurCommunication* FSequenceur;
    TBytes FDonnees;
    size_t FNbDejaRecus;
    uint32_t FTailleLecture;
    size_t FCharge = 0;
    friend class TSequenceurCommunication;
};

// The bytes are written as they are: framed already when framing is on.
class TParamWriteFile : public TParamCommunication {
    KT_CLASSE(TParamWriteFile, TParamCommunication)
public:
    TParamWriteFile(TSequenceurCommunication* ASequenceur, THandleCanal ACanal,
                    TTamponEnvoi ADonnees, int32_t AIdEchange);
    bool EmpecheFermetureCanal() override { return true; }
    void TraiterFinOperation(int32_t ACode, uint32_t ANbOctets) override;
    const void* PtrDonnees() const { return FDonnees.Donnees(); }
    uint32_t TailleDonnees() const { return static_cast<uint32_t>(FDonnees.Taille()); }
    int32_t IdEchange() const { return FIdEchange; }

private:
    TSequenceurCommunication* FSequenceur;
    TTamponEnvoi FDonnees;
    int32_t FIdEchange;
};

class TSequenceurCommunication : public TSequenceurOperationsOverlapped {
    KT_CLASSE(TSequenceurCommunication, TSequenceurOperationsOverlapped)
public:
    // Framing is on when asked and the end point is not in message mode. Raises
    // ESequenceurCommunication when another sequencer holds the end point's lock; else
    // takes it.
    TSequenceurCommunication(IPointDAttacheCanauxCommunication* APointDAttache,
                             IAbonneCommunication* AAbonne, bool AEncapsulerMessagesEnModeFlux);
    // Gives the lock back.
    ~TSequenceurCommunication() override;

    // Communication thread, before Boucler: starts the end point and two openings.
    void Initialiser();
    // Communication thread, after Boucler (also when it raised): closes every channel,
    // stops the end point, then TraiterDesactivation.
    void Finaliser();

    // AIdEchange 0 asks for no completion event. The data is framed (EncadrerEnvoi) and
    // written; a refusal is reported, the channel kept.
    void DemanderEnvoiDonnees(THandleCanal ACanal, const TBytes& ADonnees, int32_t AIdEchange);
    void DemanderEnvoiDonnees(THandleCanal ACanal, TTamponEnvoi ADonnees, int32_t AIdEchange);

    // The one framing of a send, on whichever thread asks for it (the format does not change
    // once the thread runs): with framing on, the frame header goes into the room in front
    // of the bytes. False, nothing framed, with the refusal's text, for a payload longer than
    // TailleMaxTrame: the peer would refuse it and close the channel.
    bool EncadrerEnvoi(TTamponEnvoi& ADonnees, String& ARefus) const;
    // Writes bytes framed already, as they are (the one write of the communication thread).
    void EnvoyerTrame(THandleCanal ACanal, TTamponEnvoi ADonnees, int32_t AIdEchange);

    // Owner thread (the one thread that asks for the sends), to save the hand-over to the
    // communication thread: writes the framed bytes itself when the channel is open and none
    // of the writes it handed over is queued or pending, so that the order of the sends holds.
    //  redEcrit: all written; the caller reports the completion.
    //  redSuite: part written; ADonnees now begins with the rest, to be handed over.
    //  redConfie: nothing written; ADonnees as it was, to be handed over.
    // Every result but redEcrit counts one write handed over, until its completion.
    // AAvantEcriture, when given, runs with AContexte under the lock just before this thread
    // writes (never when the bytes are handed over at once), so that what it queues comes
    // before anything the write brings back.
    enum TResultatEcritureDirecte : uint8_t { redEcrit, redSuite, redConfie };
    using TAvantEcriture = void (*)(void* AContexte);
    TResultatEcritureDirecte EcrireDirectement(THandleCanal ACanal, TTamponEnvoi& ADonnees,
                                               TAvantEcriture AAvantEcriture = nullptr,
                                               void* AContexte = nullptr);
    // Owner thread, before it hands over a close (of one channel, or of all for a stop):
    // the sends that follow must not overtake it, so they take the usual way.
    void InterdireEcritureDirecte(THandleCanal ACanal);
    void InterdireEcrituresDirectes();
    // Owner thread, while it sleeps in a wait: the channel's reads are lent to it, so that an
    // arrival wakes it alone and it reads the frames itself (LireDirectement). False when the
    // channel takes no direct writes (closing, stopping) or has no read pending now.
    bool PreterLectureDirecte(THandleCanal ACanal);
    void RendreLectureDirecte(THandleCanal ACanal);
    //  rldRien: nothing came; the read still waits for the owner.
    //  rldLu: ALivrer got the frames that came, in order (none while a frame is incomplete);
    //         the next read waits for the owner.
    //  rldRendu: the loan is over: what came (an end, an error, a refused header, after the
    //         frames before it) went to the communication thread, which handles it as its
    //         own, or the channel no longer takes direct work.
    // ALivrer runs under the lock, before any hand-over, so that what it queues comes before
    // the events that the communication thread raises next on the channel.
    enum TResultatLectureDirecte : uint8_t { rldRien, rldLu, rldRendu };
    TResultatLectureDirecte LireDirectement(THandleCanal ACanal,
                                            const std::function<void(TBytes&)>& ALivrer);
    // Reports ARaison (when not empty) with AGravite, then closes the channel (forced).
    void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                TypeGraviteErreurCommunication AGravite);
    // Every channel, the last first; not forced, a channel with a write pending stays.
    void DemanderArret(bool AForcerFermeture);

    bool EncapsulerMessages() const { return FEncapsulerMessages; }
    const std::vector<THandleCanal>& Canaux() const { return FCanaux; }
    bool EstCanalOuvert(THandleCanal ACanal) const;
    // The frame format: the multiplier comes from the machine setting at creation; longer
    // payloads than TailleMaxTrame are refused, received or sent. Set before the thread
    // starts: the owner's direct writes read the format too.
    int32_t MultiplicateurIntegrite() const { return FFormatTrame.Multiplicateur; }
    int32_t TailleMaxTrame() const { return FFormatTrame.TailleMax; }
    void SetTailleMaxTrame(int32_t AValeur) { FFormatTrame.TailleMax = AValeur; }
    // The most memory one read has held so far: the bytes kept of a frame still incomplete
    // and the room of the read.
    size_t TailleMaxTamponReception() const { return FTailleMaxTamponReception; }
    void NoterTamponReception(size_t ATaille);
    // The bytes received moved so far from a read buffer into a larger one.
    size_t OctetsDeplacesReception() const { return FOctetsDeplacesReception; }
    void NoterDeplacementReception(size_t AOctets);

    void TraiterFinOperationInconnue(plateforme::OVERLAPPED* APtrOverlapped, int32_t ACode,
                                     uint32_t ANbOctets) override;

protected:
    void DemarrerOuvertureCanal();
    void TerminerOuvertureCanal(TParamOuvertureCanal* AParam, int32_t ACode);
    // ATamponLibre: the buffer of the read before, whose bytes were copied out, reused
    // when nothing is kept and the read has its size.
    void DemarrerLecture(THandleCanal ACanal, TBytes ADonneesDejaRecues, uint32_t ATaille,
                         size_t ACharge = 0, TBytes ATamponLibre = {});
    // A read of at most this many bytes at the start of a frame is copied out of the buffer,
    // which stays for the next read: no buffer of the read's size allocated and zeroed per
    // small message. A larger one takes the buffer with it, as the frame's start.
    static constexpr uint32_t KLectureCopiee = 4096;
    // True when the read AParam just ended (ANbOctets) is one to copy out.
    bool LectureACopier(const TParamReadFile& AParam, uint32_t ANbOctets) const;
    // After the frames were taken off ADonnees: when what is left begins a frame of at most
    // KTailleTrameReservee whose header is there, ADonnees becomes the start of its payload
    // in a buffer of the payload's size, ATailleLecture the bytes still missing of it, and
    // the payload's size is returned; else 0, nothing changed.
    size_t DimensionnerLecture(TBytes& ADonnees, uint32_t& ATailleLecture);
    // A read into a payload's own buffer (ACharge bytes): true, the buffer moved into ATrame,
    // when the payload is all there; else ATailleLecture is the bytes still missing.
    static bool TerminerCharge(size_t ACharge, TBytes& ADonnees, uint32_t& ATailleLecture,
                               TBytes& ATrame);
    void TerminerLecture(TParamReadFile* AParam, int32_t ACode, uint32_t ANbOctets);
    void DemarrerEcriture(THandleCanal ACanal, TTamponEnvoi ADonnees, int32_t AIdEchange);
    // Under FVerrouDirect, on this thread: the channels the owner may write to, and the
    // writes handed over and not completed on each.
    void OuvrirEcritureDirecte(THandleCanal ACanal);
    void FermerEcritureDirecte(THandleCanal ACanal);
    void TerminerEcritureConfiee(THandleCanal ACanal);
    void TerminerEcriture(TParamWriteFile* AParam, int32_t ACode);
    void FermerCanalSequenceur(THandleCanal ACanal, bool AForcer);
    bool ExtraireTrame(THandleCanal ACanal, TBytes& ADonnees, uint32_t& ATailleLecture,
                       TBytes& ATrame);
    void SignalerErreur(THandleCanal ACanal, const String& AMessage,
                        TypeGraviteErreurCommunication AGravite, bool AFermer);
    // A resource text with the code as %0 and the system's message as %1, completed by the
    // end point.
    String MessageErreur(const String& AFormat, uint32_t ACode);
    TypeGraviteErreurCommunication GraviteErreurES(int32_t ACode);

    Ref<IAbonneCommunication> FAbonne;
    Ref<IPointDAttacheCanauxCommunication> FPointDAttache;
    bool FEncapsulerMessages = false;
    std::vector<THandleCanal> FCanaux;
    TFormatTrame FFormatTrame;
    std::atomic<size_t> FTailleMaxTamponReception{0}; // both threads read into buffers
    std::atomic<size_t> FOctetsDeplacesReception{0};
    std::mutex FVerrouDirect;
    std::unordered_map<THandleCanal, uint32_t> FEcrituresConfiees;
    // Under FVerrouDirect: the pending read of each channel open to direct work, which the
    // owner may serve while the reads are lent to it.
    struct TLectureDirecte {
        plateforme::OVERLAPPED* Overlapped;
        TParamReadFile* Param;
    };
    std::unordered_map<THandleCanal, TLectureDirecte> FLecturesDirectes;

    friend class TParamOuvertureCanal;
    friend class TParamReadFile;
    friend class TParamWriteFile;
};
