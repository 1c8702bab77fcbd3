#include "platform/vcl/Messages.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Horloge.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/TableHandles.h"
#include "platform/rtl/Thread.h"
#include "platform/system/MessagesInterProcessus.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <shared_mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Window handles come from the platform's handle table: never 0, unique among live windows
// and never given again once their window is gone.
using Fenetres =
    plateforme::THandlesDe<plateforme::TProcedureFenetre, plateforme::GenreHandle::Fenetre, HWND>;

// A message another thread sends, waiting for the main thread.
struct TEnvoi {
    TMsg Message;
    LRESULT Resultat = 0;
    bool Fait = false;
};

struct TMinuterie {
    HWND Fenetre;
    uintptr_t Identifiant;
    uint32_t Periode;
    uint64_t Echeance;
    uint64_t Ordre; // of setting, for timers due at the same instant
};

// The windows that accept messages of other processes, by message.
struct TAcceptations {
    std::mutex Sequence; // starts and stops of the listening
    std::mutex Verrou;   // of the map
    std::map<HWND, std::set<uint32_t>> Fenetres;
    bool Ecoute = false;
};

// The unit's state.
struct TRegistre {
    std::mutex Verrou; // of the queue, the sends and the timers
    std::deque<TMsg> File;
    std::deque<std::shared_ptr<TEnvoi>> Envois;
    std::condition_variable EnvoiFait;
    std::vector<TMinuterie> Minuteries;
    uint64_t OrdreMinuteries = 0;
    std::shared_mutex VerrouReveil;
    std::function<void()> Reveil;
    // The Qt timer that wakes a sleeping loop when the first window timer is due (main thread
    // only); a child of the Qt application, so it goes with it.
    QPointer<QTimer> ReveilMinuteries;
    TAcceptations Acceptations;
};

// Never destroyed: threads still running at exit may post.
TRegistre& Registre() {
    static TRegistre* const registre = new TRegistre;
    return *registre;
}

uint32_t Instant() {
    return static_cast<uint32_t>(plateforme::HorlogeMs());
}

void Reveiller() {
    TRegistre& r = Registre();
    std::shared_lock<std::shared_mutex> verrou(r.VerrouReveil);
    if (r.Reveil) r.Reveil();
}

void Empiler(const TMsg& AMessage) {
    {
        std::lock_guard<std::mutex> verrou(Registre().Verrou);
        Registre().File.push_back(AMessage);
    }
    Reveiller();
}

void Terminer(TEnvoi& AEnvoi, LRESULT AResultat) {
    AEnvoi.Resultat = AResultat;
    AEnvoi.Fait = true;
}

// The timer due first at the instant; under the lock.
TMinuterie* MinuterieEchue(TRegistre& r, uint64_t AMaintenant) {
    TMinuterie* premiere = nullptr;
    for (TMinuterie& m : r.Minuteries) {
        if (m.Echeance > AMaintenant) continue;
        if (!premiere ||
            std::tie(m.Echeance, m.Ordre) < std::tie(premiere->Echeance, premiere->Ordre))
            premiere = &m;
    }
    return premiere;
}

// Not used while a test drives the clock.
QPointer<QTimer>& ReveilMinuteries() {
    return Registre().ReveilMinuteries;
}

// ASurReveil: called by the Qt timer itself, which arms again only when it came early (a
// due timer is left to the loop: spinning while a Qt dialog runs its own loop is no use).
void ArmerReveilMinuteries(bool ASurReveil = false) {
    if (!plateforme::EstThreadPrincipal()) return;
    QCoreApplication* const application = QCoreApplication::instance();
    uint64_t echeance = 0;
    const bool active =
        !plateforme::HorlogePilotee() && plateforme::ProchaineEcheanceMinuterie(echeance);
    QPointer<QTimer>& reveil = ReveilMinuteries();
    if (!active || !application) {
        if (reveil) reveil->stop();
        return;
    }
    if (!reveil) {
        reveil = new QTimer(application);
        reveil->setSingleShot(true);
        reveil->setTimerType(Qt::PreciseTimer);
        // Early by a rounding, it arms itself again.
        QObject::connect(reveil.data(), &QTimer::timeout, [] { ArmerReveilMinuteries(true); });
    }
    const uint64_t maintenant = plateforme::HorlogeMs();
    const uint64_t delai = echeance > maintenant ? echeance - maintenant : 0;
    if (ASurReveil && delai == 0) return;
    reveil->start(std::chrono::milliseconds(static_cast<int64_t>(delai)));
}

TAcceptations& Acceptations() {
    return Registre().Acceptations;
}

void RecevoirMessageAutreProcessus(uint32_t AMessage, uint64_t AWParam, int64_t ALParam, uint32_t) {
    std::vector<HWND> cibles;
    {
        TAcceptations& a = Acceptations();
        std::lock_guard<std::mutex> verrou(a.Verrou);
        for (const auto& [fenetre, messages] : a.Fenetres)
            if (messages.count(AMessage)) cibles.push_back(fenetre);
    }
    for (HWND fenetre : cibles)
        PostMessage(fenetre, AMessage, static_cast<WPARAM>(AWParam), static_cast<LPARAM>(ALParam));
}

void OublierFenetreAcceptante(HWND AFenetre) {
    TAcceptations& a = Acceptations();
    std::lock_guard<std::mutex> sequence(a.Sequence);
    bool vide;
    {
        std::lock_guard<std::mutex> verrou(a.Verrou);
        if (!a.Fenetres.erase(AFenetre)) return;
        vide = a.Fenetres.empty();
    }
    if (vide && a.Ecoute) {
        plateforme::ArreterEcouteMessagesInterProcessus();
        a.Ecoute = false;
    }
}

} // namespace

bool PostMessage(HWND AFenetre, uint32_t AMessage, WPARAM AWParam, LPARAM ALParam) {
    if (!plateforme::FenetreValide(AFenetre)) {
        plateforme::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    Empiler(TMsg{AFenetre, AMessage, AWParam, ALParam, Instant()});
    return true;
}

void PostQuitMessage(int32_t ACodeSortie) {
    Empiler(TMsg{nullptr, WM_QUIT, static_cast<WPARAM>(ACodeSortie), 0, Instant()});
}

LRESULT DispatchMessage(const TMsg& AMessage) {
    const auto procedure = Fenetres::Trouver(AMessage.hwnd);
    if (!procedure) return 0;
    TMessage message{AMessage.message, AMessage.wParam, AMessage.lParam, 0};
    (*procedure)(message);
    return message.Result;
}

LRESULT SendMessage(HWND AFenetre, uint32_t AMessage, WPARAM AWParam, LPARAM ALParam) {
    if (!plateforme::FenetreValide(AFenetre)) {
        plateforme::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const TMsg message{AFenetre, AMessage, AWParam, ALParam, Instant()};
    if (plateforme::EstThreadPrincipal()) return DispatchMessage(message);
    auto envoi = std::make_shared<TEnvoi>();
    envoi->Message = message;
    TRegistre& r = Registre();
    {
        std::lock_guard<std::mutex> verrou(r.Verrou);
        r.Envois.push_back(envoi);
    }
    // The loop takes it before any posted message; the main thread's waits for the calls of
    // other threads take it too.
    Reveiller();
    TThread::Queue(nullptr, [] { plateforme::TraiterMessagesEnvoyes(); });
    std::unique_lock<std::mutex> verrou(r.Verrou);
    r.EnvoiFait.wait(verrou, [&] { return envoi->Fait; });
    return envoi->Resultat;
}

uintptr_t SetTimer(HWND AFenetre, uintptr_t AIdentifiant, uint32_t AMs) {
    if (!plateforme::FenetreValide(AFenetre)) {
        plateforme::SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const uint32_t periode = std::max(AMs, USER_TIMER_MINIMUM);
    const uint64_t echeance = plateforme::HorlogeMs() + periode;
    {
        TRegistre& r = Registre();
        std::lock_guard<std::mutex> verrou(r.Verrou);
        const auto it =
            std::find_if(r.Minuteries.begin(), r.Minuteries.end(), [&](const TMinuterie& m) {
                return m.Fenetre == AFenetre && m.Identifiant == AIdentifiant;
            });
        if (it != r.Minuteries.end()) {
            it->Periode = periode;
            it->Echeance = echeance;
        } else {
            r.Minuteries.push_back(
                TMinuterie{AFenetre, AIdentifiant, periode, echeance, r.OrdreMinuteries++});
        }
    }
    ArmerReveilMinuteries();
    return AIdentifiant;
}

bool KillTimer(HWND AFenetre, uintptr_t AIdentifiant) {
    size_t retirees;
    {
        TRegistre& r = Registre();
        std::lock_guard<std::mutex> verrou(r.Verrou);
        retirees = std::erase_if(r.Minuteries, [&](const TMinuterie& m) {
            return m.Fenetre == AFenetre && m.Identifiant == AIdentifiant;
        });
    }
    if (retirees) ArmerReveilMinuteries();
    return retirees != 0;
}

HWND AllocateHWnd(TWndMethod AMethode) {
    return plateforme::RecenserFenetre(std::move(AMethode));
}

void DeallocateHWnd(HWND AFenetre) {
    plateforme::RetirerFenetre(AFenetre);
}

namespace plateforme {

HWND RecenserFenetre(TProcedureFenetre AProcedure) {
    const HWND fenetre =
        Fenetres::Ajouter(std::make_shared<TProcedureFenetre>(std::move(AProcedure)));
    if (fenetre == nullptr) throw std::bad_alloc();
    return fenetre;
}

void RetirerFenetre(HWND AFenetre) {
    // Released after the queue's lock: the procedure may hold objects that post.
    const std::shared_ptr<TProcedureFenetre> procedure = Fenetres::Retirer(AFenetre);
    if (!procedure) return;
    OublierFenetreAcceptante(AFenetre);
    TRegistre& r = Registre();
    {
        std::lock_guard<std::mutex> verrou(r.Verrou);
        std::erase_if(r.File, [&](const TMsg& m) { return m.hwnd == AFenetre; });
        std::erase_if(r.Minuteries, [&](const TMinuterie& m) { return m.Fenetre == AFenetre; });
        std::erase_if(r.Envois, [&](const std::shared_ptr<TEnvoi>& e) {
            if (e->Message.hwnd != AFenetre) return false;
            Terminer(*e, 0);
            return true;
        });
    }
    r.EnvoiFait.notify_all();
    ArmerReveilMinuteries();
}

bool FenetreValide(HWND AFenetre) {
    return Fenetres::Contient(AFenetre);
}

bool TraiterMessagesEnvoyes() {
    TRegistre& r = Registre();
    bool traite = false;
    for (;;) {
        std::shared_ptr<TEnvoi> envoi;
        {
            std::lock_guard<std::mutex> verrou(r.Verrou);
            if (r.Envois.empty()) return traite;
            envoi = std::move(r.Envois.front());
            r.Envois.pop_front();
        }
        traite = true;
        // The sender is released however the handler ends; a handler's exception goes on in
        // the main thread, as any handler's.
        struct TLiberation {
            TRegistre& Registre;
            TEnvoi& Envoi;
            LRESULT Resultat = 0;
            ~TLiberation() {
                {
                    std::lock_guard<std::mutex> verrou(Registre.Verrou);
                    Terminer(Envoi, Resultat);
                }
                Registre.EnvoiFait.notify_all();
            }
        } liberation{r, *envoi};
        liberation.Resultat = DispatchMessage(envoi->Message);
    }
}

bool ExtraireMessage(TMsg& AMessage) {
    TraiterMessagesEnvoyes();
    TRegistre& r = Registre();
    {
        std::lock_guard<std::mutex> verrou(r.Verrou);
        if (!r.File.empty()) {
            AMessage = r.File.front();
            r.File.pop_front();
            return true;
        }
        const uint64_t maintenant = HorlogeMs();
        TMinuterie* const minuterie = MinuterieEchue(r, maintenant);
        if (!minuterie) return false;
        // The period starts again from the message, as the system's.
        minuterie->Echeance = maintenant + minuterie->Periode;
        AMessage = TMsg{minuterie->Fenetre, WM_TIMER, minuterie->Identifiant, 0,
                        static_cast<uint32_t>(maintenant)};
    }
    ArmerReveilMinuteries();
    return true;
}

bool FileMessagesVide() {
    TRegistre& r = Registre();
    std::lock_guard<std::mutex> verrou(r.Verrou);
    return r.File.empty() && r.Envois.empty() && !MinuterieEchue(r, HorlogeMs());
}

size_t MessagesEnvoyesEnAttente() {
    TRegistre& r = Registre();
    std::lock_guard<std::mutex> verrou(r.Verrou);
    return r.Envois.size();
}

bool ProchaineEcheanceMinuterie(uint64_t& AInstantMs) {
    TRegistre& r = Registre();
    std::lock_guard<std::mutex> verrou(r.Verrou);
    if (r.Minuteries.empty()) return false;
    AInstantMs = std::min_element(r.Minuteries.begin(), r.Minuteries.end(),
                                  [](const TMinuterie& a, const TMinuterie& b) {
                                      return a.Echeance < b.Echeance;
                                  })
                     ->Echeance;
    return true;
}

void ViderFileMessages() {
    TRegistre& r = Registre();
    std::lock_guard<std::mutex> verrou(r.Verrou);
    r.File.clear();
}

void DefinirReveilFileMessages(std::function<void()> AReveil) {
    TRegistre& r = Registre();
    std::unique_lock<std::shared_mutex> verrou(r.VerrouReveil);
    r.Reveil = std::move(AReveil);
}

bool AccepterMessageInterProcessus(HWND AFenetre, uint32_t AMessage) {
    if (!FenetreValide(AFenetre)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    TAcceptations& a = Acceptations();
    std::lock_guard<std::mutex> sequence(a.Sequence);
    if (!a.Ecoute) {
        if (!DemarrerEcouteMessagesInterProcessus(RecevoirMessageAutreProcessus)) return false;
        a.Ecoute = true;
    }
    std::lock_guard<std::mutex> verrou(a.Verrou);
    a.Fenetres[AFenetre].insert(AMessage);
    return true;
}

} // namespace plateforme
