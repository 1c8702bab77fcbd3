#include "CommunProduits/Affichage/controls/I_Saisies.h"

#include "platform/rtl/Synchro.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/PileFenetres.h"

#include <algorithm>

TEtatSaisie I_Saisies::EtatSaisie = esInit;
TypeFonctionTestEnSaisie I_Saisies::FonctionTestEnSaisie;

namespace {

// The registered field and the hook; the second reference is the field the default test
// asks.
TypeGestionSaisieEnCours gGestionSaisieEnCours;
Ref<IControleDynamiqueSaisie> gControleTest;

// The mouse messages that end an input: presses and double clicks of every button, the
// right and middle releases, a press on a frame; the left release and moves never.
bool EstMessageSurveille(WPARAM AMessage) {
    return AMessage == WM_NCLBUTTONDOWN || AMessage == WM_MENUSELECT ||
           AMessage == WM_LBUTTONDOWN ||
           (AMessage >= WM_LBUTTONDBLCLK && AMessage <= WM_MBUTTONDBLCLK);
}

void RetirerCrochet() {
    if (gGestionSaisieEnCours.Hook) UnhookWindowsHookEx(gGestionSaisieEnCours.Hook);
    gGestionSaisieEnCours.Hook = nullptr;
}

// The hosts' interface, not counted: controls are owned.
ISaisieCustomEdition* SaisieCustomEditionDe(TObject* AObjet) {
    if (!AObjet) return nullptr;
    const TEntreeInterface* entree =
        AObjet->ClassType()->ChercherEntreeInterface(ISaisieCustomEdition::IID);
    return entree ? static_cast<ISaisieCustomEdition*>(entree->Convertir(AObjet)) : nullptr;
}

bool SortirSiEnSaisie(bool AAbandonner) {
    const bool r = I_Saisies::FonctionTestEnSaisie && I_Saisies::FonctionTestEnSaisie();
    if (r)
        TSingletonGestionSaisies::SetEtatSaisie(AAbandonner ? esAnnulation
                                                            : esValidationParSortirSiEnSaisie);
    return r;
}

} // namespace

void TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie AEtat) {
    I_Saisies::EtatSaisie = AEtat;
}

bool TSingletonGestionSaisies::TestEnSaisieParDefaut() {
    return gControleTest && gControleTest->EstAffiche();
}

void TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(
    const Ref<IControleDynamiqueSaisie>& AControle) {
    // One input at a time: a field registered over another one takes the hook over, so the
    // first hook is never left installed behind.
    RetirerCrochet();
    if (!AControle) {
        gGestionSaisieEnCours.ControleDynamiqueSaisie = nullptr;
        gControleTest = nullptr;
        return;
    }
    gControleTest = AControle;
    SetEtatSaisie(esInit);
    gGestionSaisieEnCours.Hook = SetWindowsHookEx(WH_MOUSE, &I_Saisies::ProcedureCrochetSouris,
                                                  nullptr, plateforme::IdThreadPrincipal());
    gGestionSaisieEnCours.ControleDynamiqueSaisie = AControle;
}

namespace I_Saisies {

const TypeGestionSaisieEnCours& GestionSaisieEnCours() {
    return gGestionSaisieEnCours;
}

LRESULT ProcedureCrochetSouris(int32_t ACode, WPARAM AWParam, LPARAM ALParam) {
    const HHOOK crochet = gGestionSaisieEnCours.Hook;
    if (ACode != HC_ACTION || !EstMessageSurveille(AWParam))
        return CallNextHookEx(crochet, ACode, AWParam, ALParam);
    const auto* infos = reinterpret_cast<const MOUSEHOOKSTRUCT*>(ALParam);
    const HWND clique = infos ? infos->hwnd : nullptr;
    const Ref<IControleDynamiqueSaisie>& champ = gGestionSaisieEnCours.ControleDynamiqueSaisie;
    const HWND saisie = champ ? champ->GetHandleSaisie() : nullptr;
    if (IsWindowVisible(clique) && IsWindowEnabled(clique) &&
        !FenetreAppartientASaisie(clique, saisie)) {
        if (TSingletonGestionSaisies::EstEnSaisie())
            TSingletonGestionSaisies::SetEtatSaisie(esValidationParClickAilleurs);
        return 1;
    }
    return CallNextHookEx(crochet, ACode, AWParam, ALParam);
}

bool FenetreAppartientASaisie(HWND AFenetre, HWND AFenetreSaisie) {
    if (AFenetre == AFenetreSaisie) return true;
    // Under a modal window the input's form is disabled: the click is the modal window's.
    if (TWinControl* saisie = FindControl(AFenetreSaisie))
        if (TWinControl* forme = GetParentForm(saisie))
            if (!IsWindowEnabled(forme->Handle())) return true;
    if (TWinControl* controle = FindControl(AFenetre)) {
        for (TWinControl* c = controle; c; c = c->Parent())
            if (c->Handle() == AFenetreSaisie) return true;
        return false;
    }
    // The system's combo-box lists and menus. This platform gives them no handle (the hook
    // sees a null window there, which is not visible): a window of ours is named here only
    // by a caller that asks directly.
    const String classe = GetClassName(AFenetre).substr(0, 255);
    return classe == u"ComboLBox" || classe == u"#32768";
}

TRect RectSaisiePourControle(TControl* AControle, const TRect& ARectCellule) {
    ISaisieCustomEdition* hote = SaisieCustomEditionDe(AControle);
    if (!hote) return ARectCellule;
    TRect r;
    hote->GetRectSaisie(r, ARectCellule);
    return r;
}

int32_t TaillePoliceSaisiePourControle(TComponent* AControle, int32_t ATailleDefaut) {
    ISaisieCustomEdition* hote = SaisieCustomEditionDe(AControle);
    return hote ? hote->GetTaillePoliceSaisie() : ATailleDefaut;
}

void Initialiser() {
    FonctionTestEnSaisie = &TSingletonGestionSaisies::TestEnSaisieParDefaut;
    TRoutinesGestionSaisies routines = GestionSaisies::Routines();
    routines.EstEnSaisie = [] { return FonctionTestEnSaisie && FonctionTestEnSaisie(); };
    routines.SortirSiEnSaisie = &SortirSiEnSaisie;
    GestionSaisies::Enregistrer(routines);
}

void Finaliser() {
    TRoutinesGestionSaisies routines = GestionSaisies::Routines();
    routines.EstEnSaisie = nullptr;
    routines.SortirSiEnSaisie = nullptr;
    GestionSaisies::Enregistrer(routines);
    RetirerCrochet();
    gGestionSaisieEnCours.ControleDynamiqueSaisie = nullptr;
    gControleTest = nullptr;
}

} // namespace I_Saisies
