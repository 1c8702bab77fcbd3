#include "communication/SequenceurCommunication.h"

#include "foundation/system/ExceptionSysteme.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/TamponsRecycles.h"

#include <algorithm>
#include <exception>
#include <utility>

using namespace plateforme;

KT_DEFINIR_CLASSE(ESequenceurCommunication, Exception)
KT_DEFINIR_CLASSE(TParamCommunication, TParamOperationOverlapped)
KT_DEFINIR_CLASSE(TParamOuvertureCanal, TParamCommunication)
KT_DEFINIR_CLASSE(TParamReadFile, TParamCommunication)
KT_DEFINIR_CLASSE(TParamWriteFile, TParamCommunication)
KT_DEFINIR_CLASSE(TSequenceurCommunication, TSequenceurOperationsOverlapped)

KT_CHAINE_RESSOURCE(
    RS_AccesMultiThreadCanaux,
    u"Impossible d'accéder aux mêmes canaux de communication depuis plusieurs threads.");
KT_CHAINE_RESSOURCE(RS_ErreurConnexion_DS, u"Erreur de connexion (0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_ErreurLecture_DS, u"Erreur de lecture (ReadFile, 0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_ErreurEcriture_DS, u"Erreur d'écriture (WriteFile, 0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_ErreurDeconnexion_DS, u"Erreur de déconnexion (0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_CommunicationImpossible_DS, u"Communication impossible (0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_FinCommunicationIncorrecte_DS,
                    u"La communication ne s'est pas terminée correctement (0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_NombreOctetsRecusIncorrect, u"Le nombre d'octets reçus n'est pas correct.");
KT_CHAINE_RESSOURCE(RS_CanalFerme, u"Impossible d'accéder à un canal de communication fermé.");

namespace {

const Char* const KTraceFinOperationInconnue =
    u"{\"Event\":\"Com_Erreur\",\"Message\":\"Signalement inattendu de fin d'opération "
    u"overlapped\"}";

HANDLE HandleDeCanal(THandleCanal ACanal) {
    return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(ACanal));
}

int32_t CodeDerniereErreur() {
    return static_cast<int32_t>(GetLastError());
}

} // namespace

// --- operations ----------------------------------------------------------------------------

TParamOuvertureCanal::TParamOuvertureCanal(TSequenceurCommunication* ASequenceur)
    : TParamCommunication(CANAL_INVALIDE), FSequenceur(ASequenceur),
      FTampon(TAILLE_TAMPON_OUVERTURE_CANAL) {}

void TParamOuvertureCanal::TraiterFinOperation(int32_t ACode, uint32_t) {
    FSequenceur->TerminerOuvertureCanal(this, ACode);
}

TParamReadFile::TParamReadFile(TSequenceurCommunication* ASequenceur, THandleCanal ACanal,
                               TBytes ADonneesDejaRecues, uint32_t ATaille, size_t ACharge,
                               TBytes ATamponLibre)
    : TParamCommunication(ACanal), FSequenceur(ASequenceur), FDonnees(std::move(ATamponLibre)) {
    Preparer(std::move(ADonneesDejaRecues), ATaille, ACharge);
}

void TParamReadFile::Preparer(TBytes ADonneesDejaRecues, uint32_t ATaille, size_t ACharge) {
    if (ADonneesDejaRecues.empty() && ACharge == 0 && ATaille != 0 && FDonnees.size() == ATaille) {
        // The buffer whose bytes were copied out: read into it again, neither allocated
        // nor zeroed.
        FNbDejaRecus = 0;
        FTailleLecture = ATaille;
        FCharge = 0;
        return;
    }
    FDonnees = std::move(ADonneesDejaRecues);
    FNbDejaRecus = FDonnees.size();
    FTailleLecture = ATaille;
    FCharge = ACharge;
    const size_t total = FNbDejaRecus + ATaille;
    // A buffer that a frame larger than the reserved size grew is given back once it has
    // gone; any other keeps its capacity.
    if (FDonnees.capacity() < total ||
        (FDonnees.capacity() > KTailleTrameReservee && FDonnees.capacity() / 2 > total)) {
        TBytes tampon;
        tampon.reserve(total);
        tampon.assign(FDonnees.begin(), FDonnees.end());
        FDonnees.swap(tampon);
        FSequenceur->NoterDeplacementReception(FNbDejaRecus);
    }
    FDonnees.resize(total);
}

void TParamReadFile::TraiterFinOperation(int32_t ACode, uint32_t ANbOctets) {
    FSequenceur->TerminerLecture(this, ACode, ANbOctets);
}

TParamWriteFile::TParamWriteFile(TSequenceurCommunication* ASequenceur, THandleCanal ACanal,
                                 TTamponEnvoi ADonnees, int32_t AIdEchange)
    : TParamCommunication(ACanal), FSequenceur(ASequenceur), FDonnees(std::move(ADonnees)),
      FIdEchange(AIdEchange) {}

void TParamWriteFile::TraiterFinOperation(int32_t ACode, uint32_t) {
    FSequenceur->TerminerEcriture(this, ACode);
}

// --- sequencer -------------------------------------------------------------------------------

TSequenceurCommunication::TSequenceurCommunication(
    IPointDAttacheCanauxCommunication* APointDAttache, IAbonneCommunication* AAbonne,
    bool AEncapsulerMessagesEnModeFlux)
    : FAbonne(AAbonne), FPointDAttache(APointDAttache) {
    FEncapsulerMessages = AEncapsulerMessagesEnModeFlux && !FPointDAttache->EstEnModeMessage();
    // The destructor does not run when this raises, so the other sequencer keeps its lock.
    if (FPointDAttache->GetVerrouille()) throw ESequenceurCommunication(RS_AccesMultiThreadCanaux);
    FPointDAttache->SetVerrouille(true);
    FFormatTrame.Multiplicateur = MultiplicateurIntegriteTrame();
}

TSequenceurCommunication::~TSequenceurCommunication() {
    FPointDAttache->SetVerrouille(false);
    FCanaux.clear();
    std::lock_guard<std::mutex> verrou(FVerrouDirect);
    FEcrituresConfiees.clear();
}

bool TSequenceurCommunication::EstCanalOuvert(THandleCanal ACanal) const {
    return std::find(FCanaux.begin(), FCanaux.end(), ACanal) != FCanaux.end();
}

String TSequenceurCommunication::MessageErreur(const String& AFormat, uint32_t ACode) {
    String message = Format(AFormat, {ACode, SysErrorMessage(ACode)});
    FPointDAttache->CompleterMessageErreur(message, static_cast<int32_t>(ACode));
    return message;
}

TypeGraviteErreurCommunication TSequenceurCommunication::GraviteErreurES(int32_t ACode) {
    return FPointDAttache->EstErreurSignificative(ACode) ? gecFatale : gecPonctuelle;
}

void TSequenceurCommunication::SignalerErreur(THandleCanal ACanal, const String& AMessage,
                                              TypeGraviteErreurCommunication AGravite,
                                              bool AFermer) {
    if (!AMessage.empty()) FAbonne->TraiterErreur(ACanal, AMessage, AGravite);
    if (AFermer && ACanal != CANAL_INVALIDE) FermerCanalSequenceur(ACanal, true);
}

void TSequenceurCommunication::Initialiser() {
    const int32_t code = FPointDAttache->Initialiser(FPortTerminaison);
    if (code != 0) {
        SignalerErreur(CANAL_INVALIDE,
                       MessageErreur(RS_CommunicationImpossible_DS, static_cast<uint32_t>(code)),
                       gecPonctuelle, false);
        return;
    }
    // Two, so that a server end point always has an instance waiting while it serves one.
    DemarrerOuvertureCanal();
    DemarrerOuvertureCanal();
    FAbonne->TraiterActivation();
}

void TSequenceurCommunication::Finaliser() {
    std::exception_ptr erreur;
    try {
        DemanderArret(true);
    } catch (...) {
        erreur = std::current_exception();
    }
    const int32_t code = FPointDAttache->Finaliser();
    if (code != 0)
        SignalerErreur(CANAL_INVALIDE,
                       MessageErreur(RS_FinCommunicationIncorrecte_DS, static_cast<uint32_t>(code)),
                       gecPonctuelle, false);
    FAbonne->TraiterDesactivation();
    if (erreur) std::rethrow_exception(erreur);
}

void TSequenceurCommunication::DemanderEnvoiDonnees(THandleCanal ACanal, const TBytes& ADonnees,
                                                    int32_t AIdEchange) {
    TTamponEnvoi tampon(KTailleEnTeteTrame, ADonnees.size());
    tampon.Ajouter(ADonnees.data(), ADonnees.size());
    DemanderEnvoiDonnees(ACanal, std::move(tampon), AIdEchange);
}

void TSequenceurCommunication::DemanderEnvoiDonnees(THandleCanal ACanal, TTamponEnvoi ADonnees,
                                                    int32_t AIdEchange) {
    String refus;
    if (!EstCanalOuvert(ACanal) || EncadrerEnvoi(ADonnees, refus)) {
        DemarrerEcriture(ACanal, std::move(ADonnees), AIdEchange);
        return;
    }
    // Refused here, the channel kept.
    SignalerErreur(ACanal, refus, gecPonctuelle, false);
    TerminerEcritureConfiee(ACanal);
}

void TSequenceurCommunication::DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                                      TypeGraviteErreurCommunication AGravite) {
    if (!ARaison.empty()) FAbonne->TraiterErreur(ACanal, ARaison, AGravite);
    FermerCanalSequenceur(ACanal, true);
}

void TSequenceurCommunication::DemanderArret(bool AForcerFermeture) {
    const std::vector<THandleCanal> canaux = FCanaux;
    for (auto it = canaux.rbegin(); it != canaux.rend(); ++it)
        // A subscriber may have closed it while another one was being closed.
        if (EstCanalOuvert(*it)) FermerCanalSequenceur(*it, AForcerFermeture);
}

void TSequenceurCommunication::TraiterFinOperationInconnue(OVERLAPPED*, int32_t, uint32_t) {
    FAbonne->TraiterTrace(KTraceFinOperationInconnue);
}

// --- opening -------------------------------------------------------------------------------

void TSequenceurCommunication::DemarrerOuvertureCanal() {
    auto* param = Creer<TParamOuvertureCanal>(this);
    AjouterParamOperation(param);
    THandleCanal canal = CANAL_INVALIDE;
    param->SetCodeDebut(FPointDAttache->OuvrirCanal(FPortTerminaison, param->PtrOverlapped(),
                                                    param->Tampon(), canal));
    // Listed at once, connected or not, so that a stop closes it.
    if (canal != CANAL_INVALIDE) {
        param->FCanal = canal;
        FCanaux.push_back(canal);
    }
}

void TSequenceurCommunication::TerminerOuvertureCanal(TParamOuvertureCanal* AParam, int32_t ACode) {
    const THandleCanal canal = AParam->FCanal;
    if (ACode != 0) {
        SignalerErreur(canal, MessageErreur(RS_ErreurConnexion_DS, static_cast<uint32_t>(ACode)),
                       gecPonctuelle, true);
        return;
    }
    // A client end point already open has nothing more to open.
    if (canal == CANAL_INVALIDE) return;
    DemarrerOuvertureCanal();
    String description;
    if (FPointDAttache->DecrireCanal(canal, description)) {
        OuvrirEcritureDirecte(canal);
        FAbonne->TraiterOuvertureCanal(canal, description);
        if (EstCanalOuvert(canal)) DemarrerLecture(canal, {}, KTailleLectureTrame);
    } else {
        FCanaux.erase(std::find(FCanaux.begin(), FCanaux.end(), canal));
        FPointDAttache->FermerCanal(canal);
    }
}

// --- reading ---------------------------------------------------------------------------------

bool TSequenceurCommunication::LectureACopier(const TParamReadFile& AParam,
                                              uint32_t ANbOctets) const {
    return FEncapsulerMessages && AParam.FNbDejaRecus == 0 && AParam.FCharge == 0 &&
           ANbOctets <= KLectureCopiee && ANbOctets <= AParam.FDonnees.size();
}

void TSequenceurCommunication::DemarrerLecture(THandleCanal ACanal, TBytes ADonneesDejaRecues,
                                               uint32_t ATaille, size_t ACharge,
                                               TBytes ATamponLibre) {
    auto* param = Creer<TParamReadFile>(this, ACanal, std::move(ADonneesDejaRecues), ATaille,
                                        ACharge, std::move(ATamponLibre));
    AjouterParamOperation(param);
    NoterTamponReception(param->CapaciteTampon());
    {
        std::lock_guard<std::mutex> verrou(FVerrouDirect);
        if (FEcrituresConfiees.count(ACanal) != 0)
            FLecturesDirectes[ACanal] = {param->PtrOverlapped(), param};
    }
    DWORD lus = 0;
    if (ReadFile(HandleDeCanal(ACanal), param->TamponLecture(), ATaille, &lus,
                 param->PtrOverlapped())) {
        param->SetCodeDebut(0);
        param->SetNbOctetsDebut(lus);
    } else {
        param->SetCodeDebut(CodeDerniereErreur());
    }
}

size_t TSequenceurCommunication::DimensionnerLecture(TBytes& ADonnees, uint32_t& ATailleLecture) {
    if (!FEncapsulerMessages) return 0;
    const size_t trame = FFormatTrame.TailleAnnoncee(ADonnees);
    if (trame == 0 || trame > KTailleTrameReservee || trame <= ADonnees.size()) return 0;
    const size_t charge = trame - KTailleEnTeteTrame;
    // The one move of the bytes kept, which takes the header off on the way.
    TBytes tampon;
    tampon.reserve(charge);
    tampon.assign(ADonnees.begin() + KTailleEnTeteTrame, ADonnees.end());
    NoterDeplacementReception(tampon.size());
    ADonnees.swap(tampon);
    // Up to the frame's end: the bytes of the next frame never land behind it.
    ATailleLecture = static_cast<uint32_t>(charge - ADonnees.size());
    return charge;
}

bool TSequenceurCommunication::TerminerCharge(size_t ACharge, TBytes& ADonnees,
                                              uint32_t& ATailleLecture, TBytes& ATrame) {
    if (ADonnees.size() < ACharge) {
        ATailleLecture = static_cast<uint32_t>(ACharge - ADonnees.size());
        return false;
    }
    ATrame.clear();
    ATrame.swap(ADonnees);
    ATailleLecture = KTailleLectureTrame;
    return true;
}

bool TSequenceurCommunication::ExtraireTrame(THandleCanal ACanal, TBytes& ADonnees,
                                             uint32_t& ATailleLecture, TBytes& ATrame) {
    TRefusTrame refus;
    switch (FFormatTrame.Extraire(ADonnees, ATailleLecture, ATrame, refus)) {
    case ietTrame:
        return true;
    case ietRefus:
        SignalerErreur(ACanal, refus.Message, refus.Gravite, true);
        return false;
    default:
        return false;
    }
}

void TSequenceurCommunication::TerminerLecture(TParamReadFile* AParam, int32_t ACode,
                                               uint32_t ANbOctets) {
    const THandleCanal canal = AParam->FCanal;
    // The peer went away: no report.
    if ((ACode == 0 && ANbOctets == 0) || ACode == static_cast<int32_t>(ERROR_BROKEN_PIPE) ||
        ACode == static_cast<int32_t>(ERROR_PIPE_NOT_CONNECTED)) {
        FermerCanalSequenceur(canal, true);
        return;
    }
    if (ACode == 0 || ACode == static_cast<int32_t>(ERROR_MORE_DATA)) {
        const uint32_t tailleTampon = AParam->TailleLecture();
        if (ANbOctets > tailleTampon) {
            SignalerErreur(canal, RS_NombreOctetsRecusIncorrect, gecFatale, true);
            return;
        }
        // A message-mode pipe filled the buffer and its message goes on.
        const size_t recus = ACode == 0 ? ANbOctets : tailleTampon;
        TBytes donnees, libre;
        if (ACode == 0 && LectureACopier(*AParam, ANbOctets)) {
            donnees.assign(AParam->FDonnees.begin(), AParam->FDonnees.begin() + ANbOctets);
            libre = std::move(AParam->FDonnees);
        } else {
            donnees = std::move(AParam->FDonnees);
            donnees.resize(AParam->FNbDejaRecus + recus);
        }
        auto tailleLecture = tailleTampon;
        size_t charge = 0;
        if (ACode == 0) {
            if (FEncapsulerMessages && AParam->Charge() != 0) {
                TBytes trame;
                if (TerminerCharge(AParam->Charge(), donnees, tailleLecture, trame))
                    FAbonne->TraiterReceptionDonnees(canal, trame);
                else
                    charge = AParam->Charge();
            } else if (FEncapsulerMessages) {
                TBytes trame;
                while (ExtraireTrame(canal, donnees, tailleLecture, trame)) {
                    FAbonne->TraiterReceptionDonnees(canal, trame);
                    if (!EstCanalOuvert(canal)) return;
                }
            } else {
                FAbonne->TraiterReceptionDonnees(canal, donnees);
                // Taken by the subscriber: never handed over twice.
                donnees.clear();
            }
            if (!EstCanalOuvert(canal)) return;
        }
        if (charge == 0) charge = DimensionnerLecture(donnees, tailleLecture);
        DemarrerLecture(canal, std::move(donnees), tailleLecture, charge, std::move(libre));
        return;
    }
    SignalerErreur(canal, MessageErreur(RS_ErreurLecture_DS, static_cast<uint32_t>(ACode)),
                   GraviteErreurES(ACode), true);
}

// --- writing ---------------------------------------------------------------------------------

bool TSequenceurCommunication::EncadrerEnvoi(TTamponEnvoi& ADonnees, String& ARefus) const {
    if (!FEncapsulerMessages) return true;
    if (ADonnees.Taille() > static_cast<size_t>(FFormatTrame.TailleMax)) {
        ARefus = Format(RS_MessageTropVolumineux_DD,
                        {static_cast<int64_t>(ADonnees.Taille()), FFormatTrame.TailleMax});
        return false;
    }
    FFormatTrame.Encapsuler(ADonnees);
    return true;
}

void TSequenceurCommunication::EnvoyerTrame(THandleCanal ACanal, TTamponEnvoi ADonnees,
                                            int32_t AIdEchange) {
    DemarrerEcriture(ACanal, std::move(ADonnees), AIdEchange);
}

void TSequenceurCommunication::DemarrerEcriture(THandleCanal ACanal, TTamponEnvoi ADonnees,
                                                int32_t AIdEchange) {
    if (!EstCanalOuvert(ACanal)) {
        SignalerErreur(ACanal, RS_CanalFerme, gecPonctuelle, false);
        TerminerEcritureConfiee(ACanal);
        return;
    }
    auto* param = Creer<TParamWriteFile>(this, ACanal, std::move(ADonnees), AIdEchange);
    AjouterParamOperation(param);
    DWORD ecrits = 0;
    if (WriteFile(HandleDeCanal(ACanal), param->PtrDonnees(), param->TailleDonnees(), &ecrits,
                  param->PtrOverlapped())) {
        param->SetCodeDebut(0);
        param->SetNbOctetsDebut(ecrits);
    } else {
        param->SetCodeDebut(CodeDerniereErreur());
    }
}

void TSequenceurCommunication::TerminerEcriture(TParamWriteFile* AParam, int32_t ACode) {
    const THandleCanal canal = AParam->FCanal;
    if (ACode != 0) {
        // ERROR_INVALID_HANDLE: the handle is already gone, nothing to close.
        SignalerErreur(canal, MessageErreur(RS_ErreurEcriture_DS, static_cast<uint32_t>(ACode)),
                       GraviteErreurES(ACode), ACode != static_cast<int32_t>(ERROR_INVALID_HANDLE));
    } else if (AParam->IdEchange() != 0) {
        FAbonne->TraiterEnvoiDonnees(canal, AParam->IdEchange());
    }
    // After its event, so that the completion of a direct write that follows comes after it.
    TerminerEcritureConfiee(canal);
}

// --- direct writes ---------------------------------------------------------------------------

void TSequenceurCommunication::OuvrirEcritureDirecte(THandleCanal ACanal) {
    std::lock_guard<std::mutex> verrou(FVerrouDirect);
    FEcrituresConfiees[ACanal] = 0;
}

void TSequenceurCommunication::FermerEcritureDirecte(THandleCanal ACanal) {
    std::lock_guard<std::mutex> verrou(FVerrouDirect);
    FEcrituresConfiees.erase(ACanal);
    FLecturesDirectes.erase(ACanal);
}

void TSequenceurCommunication::TerminerEcritureConfiee(THandleCanal ACanal) {
    std::lock_guard<std::mutex> verrou(FVerrouDirect);
    const auto it = FEcrituresConfiees.find(ACanal);
    // None counted: one handed over to an earlier channel of the same handle.
    if (it != FEcrituresConfiees.end() && it->second > 0) --it->second;
}

void TSequenceurCommunication::InterdireEcritureDirecte(THandleCanal ACanal) {
    FermerEcritureDirecte(ACanal);
}

void TSequenceurCommunication::InterdireEcrituresDirectes() {
    std::lock_guard<std::mutex> verrou(FVerrouDirect);
    FEcrituresConfiees.clear();
    FLecturesDirectes.clear();
}

TSequenceurCommunication::TResultatEcritureDirecte
TSequenceurCommunication::EcrireDirectement(THandleCanal ACanal, TTamponEnvoi& ADonnees,
                                            TAvantEcriture AAvantEcriture, void* AContexte) {
    std::lock_guard<std::mutex> verrou(FVerrouDirect);
    const auto it = FEcrituresConfiees.find(ACanal);
    if (it == FEcrituresConfiees.end()) return redConfie;
    // An empty message and one behind other writes take the usual way.
    if (it->second > 0 || ADonnees.Vide()) {
        ++it->second;
        return redConfie;
    }
    if (AAvantEcriture != nullptr) AAvantEcriture(AContexte);
    const auto taille = static_cast<DWORD>(ADonnees.Taille());
    DWORD ecrits = 0;
    // The channel stays open while the lock is held: its handle cannot go meanwhile. A
    // failure is left to the usual way, which reports it.
    EcrireSansAttente(HandleDeCanal(ACanal), ADonnees.Donnees(), taille, &ecrits);
    if (ecrits == taille) return redEcrit;
    ++it->second;
    if (ecrits == 0) return redConfie;
    ADonnees.Retirer(ecrits);
    return redSuite;
}

// --- direct reads --------------------------------------------------------------------------

void TSequenceurCommunication::NoterTamponReception(size_t ATaille) {
    size_t actuelle = FTailleMaxTamponReception.load(std::memory_order_relaxed);
    while (actuelle < ATaille && !FTailleMaxTamponReception.compare_exchange_weak(
                                     actuelle, ATaille, std::memory_order_relaxed)) {
    }
}

void TSequenceurCommunication::NoterDeplacementReception(size_t AOctets) {
    FOctetsDeplacesReception.fetch_add(AOctets, std::memory_order_relaxed);
}

bool TSequenceurCommunication::PreterLectureDirecte(THandleCanal ACanal) {
    std::lock_guard<std::mutex> verrou(FVerrouDirect);
    // The channel stays open while the lock is held.
    if (FLecturesDirectes.count(ACanal) == 0 || FEcrituresConfiees.count(ACanal) == 0) return false;
    return PreterLecture(HandleDeCanal(ACanal)) != 0;
}

void TSequenceurCommunication::RendreLectureDirecte(THandleCanal ACanal) {
    std::lock_guard<std::mutex> verrou(FVerrouDirect);
    // Closed meanwhile: the loan went with the handle's binding.
    if (FEcrituresConfiees.count(ACanal) != 0) RendreLecture(HandleDeCanal(ACanal));
}

TSequenceurCommunication::TResultatLectureDirecte
TSequenceurCommunication::LireDirectement(THandleCanal ACanal,
                                          const std::function<void(TBytes&)>& ALivrer) {
    std::lock_guard<std::mutex> verrou(FVerrouDirect);
    const HANDLE handle = HandleDeCanal(ACanal);
    // A frame whose rest is owed is read on at once: that rest is most often there already,
    // and a wait's turn would cost a poll for it.
    for (bool suite = false;; suite = true) {
        const auto it = FLecturesDirectes.find(ACanal);
        if (it == FLecturesDirectes.end() || FEcrituresConfiees.count(ACanal) == 0) {
            // Closing or stopping: the communication thread watches the channel again.
            RendreLecture(handle);
            return rldRendu;
        }
        OVERLAPPED* ov = nullptr;
        DWORD nbOctets = 0, code = 0;
        if (!ServirLecturePretee(handle, &ov, &nbOctets, &code)) {
            if (GetLastError() != ERROR_IO_PENDING) return rldRendu;
            return suite ? rldLu : rldRien;
        }
        TParamReadFile* param = it->second.Overlapped == ov ? it->second.Param : nullptr;
        // Anything but data goes to the communication thread's own handling, untouched.
        if (param == nullptr || code != 0 || nbOctets == 0 || nbOctets > param->FTailleLecture) {
            RendreCompletionPretee(handle, ov, nbOctets, code);
            return rldRendu;
        }
        TBytes donnees;
        if (LectureACopier(*param, nbOctets)) {
            // The buffer stays with the record for the next read; the copy goes into a vector
            // kept on the thread.
            donnees = plateforme::PrendreTampon(nbOctets);
            donnees.assign(param->FDonnees.begin(), param->FDonnees.begin() + nbOctets);
        } else {
            donnees = std::move(param->FDonnees);
            donnees.resize(param->FNbDejaRecus + nbOctets);
        }
        uint32_t tailleLecture = param->FTailleLecture;
        size_t charge = 0;
        if (FEncapsulerMessages && param->FCharge != 0) {
            TBytes trame;
            if (TerminerCharge(param->FCharge, donnees, tailleLecture, trame))
                ALivrer(trame);
            else
                charge = param->FCharge;
        } else if (FEncapsulerMessages) {
            TBytes trame;
            TRefusTrame refus;
            for (;;) {
                const TypeIssueExtractionTrame issue =
                    FFormatTrame.Extraire(donnees, tailleLecture, trame, refus);
                if (issue == ietIncomplete) break;
                if (issue == ietTrame) {
                    ALivrer(trame);
                    continue;
                }
                // The refused header and what follows it, as a read of the communication
                // thread's own, which reports it and closes the channel.
                const auto taille = static_cast<DWORD>(donnees.size());
                param->Preparer(std::move(donnees), 0);
                param->FNbDejaRecus = 0;
                param->FTailleLecture = taille;
                RendreCompletionPretee(handle, ov, taille, 0);
                return rldRendu;
            }
        } else {
            ALivrer(donnees);
            donnees.clear();
        }
        if (charge == 0) charge = DimensionnerLecture(donnees, tailleLecture);
        param->Preparer(std::move(donnees), tailleLecture, charge);
        NoterTamponReception(param->CapaciteTampon());
        // Lent: it waits for this thread without a try.
        if (!ReadFile(handle, param->TamponLecture(), tailleLecture, nullptr, ov) &&
            GetLastError() != ERROR_IO_PENDING) {
            RendreCompletionPretee(handle, ov, 0, GetLastError());
            return rldLu;
        }
        if (param->Charge() == 0) return rldLu;
    }
}

// --- closing ---------------------------------------------------------------------------------

void TSequenceurCommunication::FermerCanalSequenceur(THandleCanal ACanal, bool AForcer) {
    std::vector<TParamCommunication*> operations;
    for (const auto& [ptr, entree] : FDicParamOperations) {
        TParamCommunication* param = nullptr;
        if (EssayerConvertirObjet(entree.Param, param) && param->FCanal == ACanal)
            operations.push_back(param);
    }
    if (!AForcer && std::any_of(operations.begin(), operations.end(),
                                [](TParamCommunication* p) { return p->EmpecheFermetureCanal(); }))
        return;
    const auto it = std::find(FCanaux.begin(), FCanaux.end(), ACanal);
    if (it == FCanaux.end()) {
        SignalerErreur(ACanal, RS_CanalFerme, gecPonctuelle, false);
        return;
    }
    FCanaux.erase(it);
    // Before its handle goes: the owner no longer writes to it.
    FermerEcritureDirecte(ACanal);
    try {
        FAbonne->TraiterFermetureCanal(ACanal);
    } catch (...) {
        // No longer listed: the handle must go all the same.
        for (TParamCommunication* param : operations)
            param->SetOperationAnnulee(true);
        CancelIoEx(HandleDeCanal(ACanal), nullptr);
        FPointDAttache->FermerCanal(ACanal);
        throw;
    }
    // Nothing pending is no failure.
    if (!CancelIoEx(HandleDeCanal(ACanal), nullptr) && GetLastError() != ERROR_NOT_FOUND) {
        const uint32_t code = GetLastError();
        String message = Format(RS_ErreurInterne_DSS, {code, SysErrorMessage(code), u"CancelIo"});
        FPointDAttache->CompleterMessageErreur(message, static_cast<int32_t>(code));
        SignalerErreur(ACanal, message, gecPonctuelle, false);
    }
    // Their completions, normally aborted, free them without their handlers.
    for (TParamCommunication* param : operations)
        param->SetOperationAnnulee(true);
    const int32_t code = FPointDAttache->FermerCanal(ACanal);
    if (code != 0)
        SignalerErreur(ACanal, MessageErreur(RS_ErreurDeconnexion_DS, static_cast<uint32_t>(code)),
                       gecPonctuelle, false);
}
