/*
 * Builds a list of open windows from three sources, then asks its entries to close. The
 * application's forms go in first, then the main thread's other visible windows, then top-level
 * windows owned by one already listed. FermerFenetresOuvertes works on that snapshot: entries with
 * a form go to FermerFiche, the others to FermerFenetre. Initialiser plugs this closing, followed
 * by the end of the input, into the shared GestionSaisies routines, and Finaliser unplugs it.
 */
#include "CommunProduits/Affichage/controls/Fiche.h"

#include "CommunProduits/Affichage/base/I_KtForm.h"
#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "platform/rtl/Synchro.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PileFenetres.h"

#include <algorithm>

namespace {

// The answers a dialog takes as "cancel" and "close".
constexpr WPARAM IDCANCEL = 2;
constexpr WPARAM IDCLOSE = 8;
// At most this many characters of a class name or a window text are read.
constexpr size_t LongueurLue = 254;

// Reading Handle creates a missing window in the VCL, so a control without one gives null here
// instead.
HWND HandleSiAlloue(TWinControl* AControle) {
    return AControle && AControle->HandleAllocated() ? AControle->Handle() : nullptr;
}

TypeParametreConstructionListeFenetres PremierEnregistrement(TCustomForm* AExclue) {
    TypeParametreConstructionListeFenetres p;
    p.HandleFichePrincipale = HandleSiAlloue(Application ? Application->MainForm() : nullptr);
    p.HandleExclu = HandleSiAlloue(AExclue);
    return p;
}

// The form the caller keeps open: the excluded control's own form.
TCustomForm* FicheDe(TControl* AControle) {
    return dynamic_cast<TCustomForm*>(GetParentForm(AControle));
}

bool EstFicheRetenue(TCustomForm* AFiche, TCustomForm* AExclue, TCustomForm* APrincipale) {
    // A form with a parent is embedded in another window and closes with it. The handle test also
    // protects the Handle read below from creating a window.
    if (AFiche == AExclue || AFiche->Parent() || AFiche == APrincipale ||
        !AFiche->HandleAllocated())
        return false;
    return AFiche->Visible() || plateforme::FenetreAffichee(AFiche->Handle());
}

// A form of the list may have gone while others were closed (a form freed on closing).
bool FicheToujoursLa(const TypeInfosFenetre& AInfos) {
    // A handle can be reused after its window is destroyed, so the control found must also be the
    // recorded form. The recorded pointer is only compared, not dereferenced, as the form may be
    // freed.
    return IsWindow(AInfos.Handle) && FindControl(AInfos.Handle) == AInfos.CustomForm;
}

bool EnumererDans(HWND AHandle, LPARAM AParametre) {
    return Fiche::EnumererFenetre(
        AHandle, *reinterpret_cast<TypeParametreConstructionListeFenetres*>(AParametre));
}

} // namespace

namespace Fiche {

bool FenetreDansListe(HWND AHandle, const std::vector<TypeInfosFenetre>& AListe) {
    return std::any_of(AListe.begin(), AListe.end(),
                       [AHandle](const TypeInfosFenetre& f) { return f.Handle == AHandle; });
}

bool EstClasseFenetreRetenue(const String& ANomClasse) {
    static const Char* const refusees[] = {u"Internet Explorer_Hidden", u"NviewButtonWnd",
                                           u"UltraMonWndExtInproc",
                                           u"CaptionButton_Floating_Window"};
    // Compares the first 11 characters, so whatever follows the prefix is refused too; the names
    // in the table must match whole.
    if (ANomClasse.substr(0, 11) == u"TeamViewer_") return false;
    return std::none_of(std::begin(refusees), std::end(refusees),
                        [&](const Char* r) { return ANomClasse == r; });
}

bool EnumererFenetre(HWND AHandle, TypeParametreConstructionListeFenetres& AParametre) {
    const String classe = GetClassName(AHandle).substr(0, LongueurLue);
    if (AHandle == AParametre.HandleExclu || AHandle == AParametre.HandleFichePrincipale ||
        (Application && AHandle == Application->Handle()))
        return true;
    if (!IsWindowVisible(AHandle) || !EstClasseFenetreRetenue(classe) ||
        FenetreDansListe(AHandle, AParametre.Liste))
        return true;
    // The form is left null: forms retained by ListerFenetresOuvertes are already in its first
    // list and were skipped by the duplicate test above.
    AParametre.Liste.push_back(
        {AHandle, classe, GetWindowText(AHandle).substr(0, LongueurLue), nullptr});
    return true;
}

void AjouterFenetresPossedees(std::vector<TypeInfosFenetre>& AListe,
                              const std::vector<TypeInfosFenetre>& AFenetresBureau) {
    bool ajout = true;
    // Repeats until a pass adds nothing, because an owned window may come before its owner in the
    // enumeration. With A listed, A owning B, B owning C and the order C, B: the first pass adds
    // B, the second adds C, the third ends the loop.
    while (ajout) {
        ajout = false;
        for (const TypeInfosFenetre& f : AFenetresBureau) {
            if (FenetreDansListe(f.Handle, AListe)) continue;
            const HWND proprietaire = GetWindow(f.Handle, GW_OWNER);
            if (proprietaire && FenetreDansListe(proprietaire, AListe)) {
                AListe.push_back(f);
                ajout = true;
            }
        }
    }
}

std::vector<TypeInfosFenetre> ListerFenetresOuvertes(TControl* AFicheExclue) {
    TCustomForm* exclue = FicheDe(AFicheExclue);
    TypeParametreConstructionListeFenetres premier = PremierEnregistrement(exclue);
    TCustomForm* principale = Application ? Application->MainForm() : nullptr;
    // The forms must be listed before the thread's windows are enumerated. Otherwise their handles
    // would be recorded without a form, and FermerFenetre would post messages to them instead of
    // FermerFiche hiding them or ending their modal loop.
    for (int32_t i = 0; Screen && i < Screen->CustomFormCount(); ++i) {
        TCustomForm* f = Screen->CustomForms(i);
        if (EstFicheRetenue(f, exclue, principale))
            premier.Liste.push_back({f->Handle(), f->ClassName(), f->Caption(), f});
    }
    EnumThreadWindows(plateforme::IdThreadPrincipal(), &EnumererDans,
                      reinterpret_cast<LPARAM>(&premier));
    // Only the process's own windows: a window of another process that one of ours owns
    // is never answered for.
    TypeParametreConstructionListeFenetres bureau = PremierEnregistrement(exclue);
    EnumWindows(&EnumererDans, reinterpret_cast<LPARAM>(&bureau));
    AjouterFenetresPossedees(premier.Liste, bureau.Liste);
    return premier.Liste;
}

bool FermerFenetresOuvertes(TControl* AFicheExclue) {
    const std::vector<TypeInfosFenetre> liste = ListerFenetresOuvertes(AFicheExclue);
    EndMenu();
    if (Application) Application->CancelHint();
    TCustomForm* principale = Application ? Application->MainForm() : nullptr;
    if (AFicheExclue && AFicheExclue != principale) AFicheExclue->Perform(CM_CANCELMODE, 0, 0);
    if (principale) principale->Perform(CM_CANCELMODE, 0, 0);
    for (const TypeInfosFenetre& f : liste) {
        if (!f.CustomForm)
            FermerFenetre(f.Handle, f.NomClasse);
        else if (FicheToujoursLa(f))
            FermerFiche(f.CustomForm);
    }
    // Tells that there was something to close, not that it is closed: FermerFenetre only posts its
    // messages, which are handled later.
    return !liste.empty();
}

bool SortirSaisieEtFermerFenetres(TControl* AFicheExclue) {
    const bool fenetres = FermerFenetresOuvertes(AFicheExclue);
    // The call stands on the left of the "or" so that the input is ended even when windows were
    // closed.
    return TSingletonGestionSaisies::SortirSiEnSaisie(true) || fenetres;
}

void FermerFiche(TCustomForm* AFiche) {
    if (!AFiche || (Application && AFiche == Application->MainForm())) return;
    // Set first, so the forced closing is already known when the cancel message, the modal result
    // or the hiding reaches the form.
    if (IKtForm* kt = I_KtForm::KtFormDe(AFiche)) kt->SetFermetureForcee(true);
    AFiche->Perform(CM_CANCELMODE, 0, 0);
    // A modal form is ended by its result, which lets its ShowModal loop finish and return
    // mrCancel to the caller; it is not hidden here.
    if (AFiche->FormState().Contient(fsModal)) {
        AFiche->SetModalResult(mrCancel);
        return;
    }
    // EstFicheRetenue also keeps a form whose window is displayed while Visible is false. Hiding
    // it directly would change no property value, so Visible is raised first to make Hide take
    // effect.
    if (!AFiche->Visible()) AFiche->SetVisible(true);
    AFiche->Hide();
}

void FermerFenetre(HWND AHandle, const String& ANomClasse) {
    // Only a window of the process's own is asked to close.
    if (!FindControl(AHandle)) return;
    // A system menu has no cancel or close button to answer for, so it gets the close message
    // alone.
    if (ANomClasse == u"#32768") {
        PostMessage(AHandle, WM_CLOSE, 0, 0);
        return;
    }
    // TerminerDialogue answers 0 here, so control goes on to the posted messages, from a dialog's
    // cancel answer to the general close request.
    if (TerminerDialogue(AHandle, int32_t(IDCANCEL)) != 0) return;
    // Cancel and close only: a "No" or "Abort" answer would be taken as the user's choice.
    PostMessage(AHandle, WM_COMMAND, IDCANCEL, 0);
    PostMessage(AHandle, WM_COMMAND, IDCLOSE, 0);
    PostMessage(AHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessage(AHandle, WM_CLOSE, 0, 0);
}

int32_t TerminerDialogue(HWND /*AHandle*/, int32_t /*AResultat*/) {
    // The platform's dialog boxes are forms, which FermerFiche ends through their modal
    // result: no window here is a system dialog box that EndDialog could end.
    return 0;
}

} // namespace Fiche

void Fiche::Initialiser() {
    // The current routines are read, one is changed and the set is registered again, so those set
    // by other units, such as I_Saisies, are kept.
    TRoutinesGestionSaisies routines = GestionSaisies::Routines();
    routines.FermerFichesEtSortirSaisie = [](TComponent* AControle) {
        return SortirSaisieEtFermerFenetres(dynamic_cast<TControl*>(AControle));
    };
    GestionSaisies::Enregistrer(routines);
}

void Fiche::Finaliser() {
    TRoutinesGestionSaisies routines = GestionSaisies::Routines();
    routines.FermerFichesEtSortirSaisie = nullptr;
    GestionSaisies::Enregistrer(routines);
}
