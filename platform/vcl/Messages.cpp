#include "platform/vcl/Messages.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Horloge.h"
#include "platform/rtl/TableHandles.h"
#include "platform/system/MessagesInterProcessus.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace {

// Window handles come from the platform's handle table: never 0, unique among live windows
// and never given again once their window is gone.
using Fenetres =
    plateforme::THandlesDe<plateforme::TProcedureFenetre, plateforme::GenreHandle::Fenetre, HWND>;

struct TRegistre {
    std::mutex Verrou; // of the queue
    std::deque<TMsg> File;
    std::shared_mutex VerrouReveil;
    std::function<void()> Reveil;
};

// Never destroyed: threads still running at exit may post.
TRegistre& Registre() {
    static TRegistre* const registre = new TRegistre;
    return *registre;
}

uint32_t Instant() {
    return static_cast<uint32_t>(plateforme::TickCountMs());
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

// The windows that accept messages of other processes, by message.
struct TAcceptations {
    std::mutex Sequence; // starts and stops of the listening
    std::mutex Verrou;   // of the map
    std::map<HWND, std::set<uint32_t>> Fenetres;
    bool Ecoute = false;
};
TAcceptations& Acceptations() {
    static TAcceptations* const a = new TAcceptations;
    return *a;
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
    return DispatchMessage(TMsg{AFenetre, AMessage, AWParam, ALParam, Instant()});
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
    std::lock_guard<std::mutex> verrou(r.Verrou);
    std::erase_if(r.File, [&](const TMsg& m) { return m.hwnd == AFenetre; });
}

bool FenetreValide(HWND AFenetre) {
    return Fenetres::Contient(AFenetre);
}

bool ExtraireMessage(TMsg& AMessage) {
    TRegistre& r = Registre();
    std::lock_guard<std::mutex> verrou(r.Verrou);
    if (r.File.empty()) return false;
    AMessage = r.File.front();
    r.File.pop_front();
    return true;
}

bool FileMessagesVide() {
    TRegistre& r = Registre();
    std::lock_guard<std::mutex> verrou(r.Verrou);
    return r.File.empty();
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
