/*
 * Keeps one process-wide list of top-level window handles, bottom first, and answers the window
 * queries from it and from the controls themselves. The list changes through PlacerFenetreEnHaut
 * and PlacerFenetreEnBas, and stale entries are dropped when GetWindow or an enumeration reads it.
 * Child windows never enter it: their order is rebuilt from the parent's controls at each call. A
 * handle is first resolved with FindControl in most queries, so one that has no control gives
 * null, false or an empty string.
 */
#include "platform/vcl/PileFenetres.h"

#include "platform/rtl/Synchro.h"
#include "platform/vcl/Controles.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// The top-level windows, the bottom one first. Handles are never given twice, so an entry
// whose window is gone or now has a parent is simply dropped.
std::vector<HWND>& Pile() {
    static std::vector<HWND> pile;
    return pile;
}

// One test covers both reasons to drop an entry: no control is found for the handle, or the
// control now has a parent.
bool EstFenetreSommet(HWND AFenetre) {
    const TWinControl* controle = FindControl(AFenetre);
    return controle && !controle->Parent();
}

// Returns the live list, not a copy, so a caller that runs other code while reading it must copy
// it first.
std::vector<HWND>& PileNettoyee() {
    std::erase_if(Pile(), [](HWND AFenetre) { return !EstFenetreSommet(AFenetre); });
    return Pile();
}

void Retirer(HWND AFenetre) {
    std::erase(Pile(), AFenetre);
}

// Keeps the parent's index order, which Voisine reads as bottom first; controls without a window
// are skipped by the cast.
std::vector<HWND> Soeurs(TWinControl* AParent) {
    std::vector<HWND> soeurs;
    for (int32_t i = 0; i < AParent->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(AParent->Controls(i)))
            soeurs.push_back(w->Handle());
    return soeurs;
}

// The neighbour in a list ordered bottom first.
HWND Voisine(const std::vector<HWND>& AOrdre, HWND AFenetre, uint32_t ACommande) {
    // Must come first: back() and front() are undefined on an empty vector.
    if (AOrdre.empty()) return nullptr;
    if (ACommande == GW_HWNDFIRST) return AOrdre.back();
    if (ACommande == GW_HWNDLAST) return AOrdre.front();
    const auto it = std::find(AOrdre.begin(), AOrdre.end(), AFenetre);
    if (it == AOrdre.end()) return nullptr;
    // With {A, B, C}, C on top: NEXT of B is A, PREV of B is C, NEXT of A and PREV of C are null.
    if (ACommande == GW_HWNDNEXT) return it == AOrdre.begin() ? nullptr : *(it - 1);
    if (ACommande == GW_HWNDPREV) return it + 1 == AOrdre.end() ? nullptr : *(it + 1);
    return nullptr;
}

// The top-level control whose window the given one stays above.
HWND Proprietaire(TWinControl* AControle) {
    if (AControle->Parent() || !AControle->WidgetAllocated()) return nullptr;
    // A widget has no QWindow until its native window is made, hence the null test.
    const QWindow* fenetre = AControle->Widget()->windowHandle();
    const QWindow* parent = fenetre ? fenetre->transientParent() : nullptr;
    if (!parent) return nullptr;
    // Qt gives the owner as a QWindow, so the way back to a control is to find the top-level
    // widget that has this window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == parent)
            if (TWinControl* c = TWinControl::ControleDeWidget(w)) return c->Handle();
    return nullptr;
}

} // namespace

HWND GetWindow(HWND AFenetre, uint32_t ACommande) {
    TWinControl* controle = FindControl(AFenetre);
    if (!controle) return nullptr;
    if (ACommande == GW_OWNER) return Proprietaire(controle);
    if (TWinControl* parent = controle->Parent())
        return Voisine(Soeurs(parent), AFenetre, ACommande);
    return Voisine(PileNettoyee(), AFenetre, ACommande);
}

bool IsWindowVisible(HWND AFenetre) {
    TWinControl* controle = FindControl(AFenetre);
    return controle && controle->Showing();
}

bool IsWindowEnabled(HWND AFenetre) {
    TWinControl* controle = FindControl(AFenetre);
    if (!controle || !controle->Enabled()) return false;
    // Qt marks a widget disabled by its own call apart from one disabled with its parent.
    return !controle->WidgetAllocated() || !controle->Widget()->testAttribute(Qt::WA_ForceDisabled);
}

bool EnableWindow(HWND AFenetre, bool AActiver) {
    TWinControl* controle = FindControl(AFenetre);
    if (!controle) return false;
    // Read before setEnabled, which would change the answer. A control whose own Enabled is false
    // counts as disabled here too.
    const bool etaitInactive = !IsWindowEnabled(AFenetre);
    controle->Widget()->setEnabled(AActiver);
    return etaitInactive;
}

bool IsWindow(HWND AFenetre) {
    return plateforme::FenetreValide(AFenetre);
}

bool EnumThreadWindows(uint64_t AIdThread, const WNDENUMPROC& AProcedure, LPARAM AParametre) {
    if (AIdThread != plateforme::IdThreadPrincipal() || !plateforme::EstThreadPrincipal())
        return false;
    // A copy, topmost first: the procedure may show, hide or free windows.
    std::vector<HWND> fenetres = PileNettoyee();
    std::reverse(fenetres.begin(), fenetres.end());
    // Each handle is tested again just before its call, since an earlier call may have freed or
    // reparented it; such a handle is skipped without ending the loop.
    for (HWND h : fenetres)
        if (EstFenetreSommet(h) && !AProcedure(h, AParametre)) break;
    // Also true when the procedure stopped the enumeration; false is kept for a refused thread.
    return true;
}

bool EnumWindows(const WNDENUMPROC& AProcedure, LPARAM AParametre) {
    return EnumThreadWindows(plateforme::IdThreadPrincipal(), AProcedure, AParametre);
}

String GetClassName(HWND AFenetre) {
    const TWinControl* controle = FindControl(AFenetre);
    return controle ? String(controle->ClassName()) : String();
}

String GetWindowText(HWND AFenetre) {
    const TWinControl* controle = FindControl(AFenetre);
    return controle ? controle->Caption() : String();
}

namespace plateforme {

bool FenetreAffichee(HWND AFenetre) {
    TWinControl* controle = FindControl(AFenetre);
    return controle && controle->WidgetAllocated() && controle->Widget()->isVisible();
}

void PlacerFenetreEnHaut(TWinControl* AFenetre) {
    if (!AFenetre || AFenetre->Parent()) return;
    const HWND h = AFenetre->Handle();
    // Removed first so that a handle is in the list once: {A, B, C} with A raised becomes {B, C,
    // A}.
    Retirer(h);
    Pile().push_back(h);
}

void PlacerFenetreEnBas(TWinControl* AFenetre) {
    if (!AFenetre || AFenetre->Parent()) return;
    const HWND h = AFenetre->Handle();
    Retirer(h);
    // The front is the bottom: {A, B, C} with C sent back becomes {C, A, B}.
    Pile().insert(Pile().begin(), h);
}

} // namespace plateforme
