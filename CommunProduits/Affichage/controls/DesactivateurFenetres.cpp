/*
 * Turns off input to the application's forms by disabling their windows, then restores it.
 * Desactiver filters the screen's forms and keeps window handles rather than form pointers, so
 * Reactiver can test each one before touching it. Reactiver empties the record, so running it
 * again, as the destructor does, changes nothing.
 */
#include "CommunProduits/Affichage/controls/DesactivateurFenetres.h"

#include "foundation/declarations/KtPatience.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/PileFenetres.h"

KT_DEFINIR_CLASSE(TDesactivateurFenetres, TObjetInterfacable, IDesactivateurFenetres)

namespace {

// The form's answer, not counted: forms are owned.
bool DoitResterActive(TCustomForm* AForme) {
    const TEntreeInterface* entree =
        AForme->ClassType()->ChercherEntreeInterface(IRequeteFenetreDesactivable::IID);
    return entree &&
           static_cast<IRequeteFenetreDesactivable*>(entree->Convertir(AForme))->DoitResterActive();
}

bool EstADesactiver(TCustomForm* AForme) {
    // A window already disabled is left out, so Reactiver does not enable one that something else
    // had disabled. HandleAllocated is tested before Handle, which in the VCL would create the
    // window.
    return AForme->Visible() && AForme->HandleAllocated() && IsWindowEnabled(AForme->Handle()) &&
           !DoitResterActive(AForme);
}

} // namespace

TDesactivateurFenetres::TDesactivateurFenetres() : TObjetInterfacable(true) {}

TDesactivateurFenetres::~TDesactivateurFenetres() {
    Reactiver();
}

void TDesactivateurFenetres::Desactiver() {
    FFenetres.clear();
    FRangFenetreActive = -1;
    if (!Screen) return;
    FFenetres.reserve(size_t(Screen->CustomFormCount()));
    TCustomForm* active = Screen->ActiveCustomForm();
    for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* forme = Screen->CustomForms(i);
        if (!EstADesactiver(forme)) continue;
        // The active window: the form activated last (the screen's follows the focus).
        if (FRangFenetreActive < 0 && (forme->Active() || forme == active))
            FRangFenetreActive = int32_t(FFenetres.size());
        // The rank counts recorded windows, not screen positions: if form 0 is skipped and form 1
        // is active, the rank is 0.
        FFenetres.push_back(forme->Handle());
    }
    // A second loop, so the search for the active form is over before any window is disabled.
    for (HWND h : FFenetres)
        EnableWindow(h, false);
}

void TDesactivateurFenetres::Reactiver() {
    for (auto it = FFenetres.rbegin(); it != FFenetres.rend(); ++it)
        if (IsWindow(*it)) EnableWindow(*it, true);
    if (FRangFenetreActive >= 0 && size_t(FRangFenetreActive) < FFenetres.size())
        if (auto* forme = dynamic_cast<TCustomForm*>(FindControl(FFenetres[FRangFenetreActive])))
            forme->BringToFront();
    FFenetres.clear();
    FRangFenetreActive = -1;
}

Ref<IDesactivateurFenetres> DesactivateurFenetres::CreerDesactivateurFenetres() {
    return Ref<IDesactivateurFenetres>(Creer<TDesactivateurFenetres>());
}
