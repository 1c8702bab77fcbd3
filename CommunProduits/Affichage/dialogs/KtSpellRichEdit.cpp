/*
 * Implements a plain-text edit that checks spelling, limits its length, adapts its height and
 * paints its own frame with a title band and a counter band. User edits reach Change, which cuts,
 * recounts and restarts timers; WMTimer then does the delayed checking and sizing. The non-client
 * messages reserve the bands, paint them and pass the mouse to windowless controls inside them.
 * Flags and a set-aside OnChange keep the control's own changes from being taken for the user's.
 * The window may be destroyed and created again, with the text saved in between.
 */
#include "CommunProduits/Affichage/dialogs/KtSpellRichEdit.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtShowCaption.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/dialogs/KtSpellRichEditMenus.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/PressePapiers.h"

#include <algorithm>
#include <cstdlib>

KT_DEFINIR_CLASSE(TKtSpellRichEdit, TCustomRichEdit)

namespace {

const Char* const RS_LimiteCaracteres = u"Le nombre de caractères est limité à %d";
const Char* const RS_AideSautLigne = u"Saut de ligne : Maj+Entrée";
const Char* const RS_Remplacement = u"Remplacement";

constexpr uint32_t DelaiVerification = 500;
constexpr uint32_t DelaiHauteur = 50;
constexpr uint32_t PeriodeInfoBulle = 100;
// Counted in ticks of PeriodeInfoBulle: at 100 ms each, the tip goes at the 30th tick at the
// latest.
constexpr int32_t DureeMaxInfoBulle = 3000;

// The characters a full control still takes: select all, copy, paste, cut, undo, Enter, and
// Backspace (which only removes: refusing it would leave a full control stuck).
bool ToujoursAccepte(Char AKey) {
    return AKey == 1 || AKey == 3 || AKey == 22 || AKey == 24 || AKey == 26 || AKey == 13 ||
           AKey == 8;
}

// Cuts spaces and control characters only; a no-break space at the end stays.
String SansBlancsFinaux(const String& ATexte) {
    size_t fin = ATexte.size();
    while (fin > 0 && ATexte[fin - 1] <= u' ')
        --fin;
    return ATexte.substr(0, fin);
}

// One pass from left to right that does not search the inserted text again, so turning "\r" into
// "\r\n" ends. ADe must not be empty, or the index would stop advancing.
String Remplacer(const String& ATexte, std::u16string_view ADe, std::u16string_view AVers) {
    String r;
    r.reserve(ATexte.size());
    for (size_t i = 0; i < ATexte.size();) {
        if (ATexte.compare(i, ADe.size(), ADe) == 0) {
            r.append(AVers);
            i += ADe.size();
        } else
            r.push_back(ATexte[i++]);
    }
    return r;
}

// At most ALimite characters, a line break counting one and coming back as CR LF; never half
// of a surrogate pair.
String CouperALaLimite(const String& ATexte, int32_t ALimite) {
    // Breaks are reduced to one character before counting. With a limit of 4, "ab\r\ncd" becomes
    // "ab\rcd", is cut to "ab\rc" and comes back as "ab\r\nc". A text that fits is returned
    // untouched.
    const String cr = Remplacer(ATexte, u"\r\n", u"\r");
    if (static_cast<int32_t>(cr.size()) <= ALimite) return ATexte;
    return Remplacer(plateforme::DebutSansScinder(cr, static_cast<size_t>(std::max(ALimite, 0))),
                     u"\r", u"\r\n");
}

// A character never inside a word: the words lie between them.
bool Separateur(Char c) {
    // Punctuation, hyphens and apostrophes are not separators, so a run such as "l'arbre," counts
    // as one word here.
    return c <= u' ' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2028' || c == u'\u2029';
}

// The start of the run of characters between separators that holds AP or ends at it.
size_t DebutMot(const String& ATexte, size_t AP) {
    // In "un deux", 7 leads back to 3, and 3 stays 3 because a separator stands just before it.
    while (AP > 0 && !Separateur(ATexte[AP - 1]))
        --AP;
    return AP;
}

// The end of the run that holds AP or starts at it.
size_t FinMot(const String& ATexte, size_t AP) {
    while (AP < ATexte.size() && !Separateur(ATexte[AP]))
        ++AP;
    return AP;
}

// The start of the run before AP, AP at a run's start; AP when none.
size_t MotPrecedent(const String& ATexte, size_t AP) {
    size_t p = AP;
    // Crosses the separators first, then the run: in "un  deux", 4 goes back to 2, then to 0. When
    // only separators lie before AP, AP itself is returned.
    while (p > 0 && Separateur(ATexte[p - 1]))
        --p;
    return p == 0 ? AP : DebutMot(ATexte, p);
}

// The end of the run after AP, AP at a run's end; AP when none.
size_t MotSuivant(const String& ATexte, size_t AP) {
    size_t p = AP;
    while (p < ATexte.size() && Separateur(ATexte[p]))
        ++p;
    // Trailing separators with no word after them are not taken in: AP is returned unchanged.
    return p == ATexte.size() ? AP : FinMot(ATexte, p);
}

// The checker, when one is registered and on.
bool CorrecteurActif(Ref<IKorvaSpellChecker>& ACorrecteur) {
    return TSpellKorva::TryGet(ACorrecteur) && ACorrecteur->GetActif();
}

} // namespace

// Handlers that still want the inherited treatment pass the message on with DispatchHerite; where
// one returns without doing so, the message ends there.
KT_DEFINIR_MESSAGES(
    TKtSpellRichEdit, KT_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize), KT_MESSAGE(WM_NCPAINT, WMNCPaint),
    KT_MESSAGE(WM_NCHITTEST, WMNCHitTest), KT_MESSAGE(WM_NCMOUSEMOVE, WMNCMouseMove),
    KT_MESSAGE(WM_NCLBUTTONDOWN, WMNCLButtonDown), KT_MESSAGE(WM_NCLBUTTONUP, WMNCLButtonUp),
    KT_MESSAGE(CM_MOUSELEAVE, WMNCMouseLeave), KT_MESSAGE(WM_PAINT, WMPaint),
    KT_MESSAGE(WM_TIMER, WMTimer), KT_MESSAGE(WM_KILLFOCUS, WMKillFocus),
    KT_MESSAGE(WM_CONTEXTMENU, WMContextMenu), KT_MESSAGE(CM_CANCELMODE, CMCancelMode),
    KT_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged),
    KT_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged), KT_MESSAGE(CM_FONTCHANGED, CMFontChanged))

// --- the OLE callback ------------------------------------------------------------------------

HRESULT TRichEditOleCallback::QueryInterface(const TGUID& AIID, void** AObj) {
    if (AIID == IRichEditOleCallback::IID) {
        *AObj = static_cast<IRichEditOleCallback*>(this);
        // The caller receives a counted reference, as COM requires.
        _AddRef();
        return S_OK;
    }
    return TInterfacedObject::QueryInterface(AIID, AObj);
}

HRESULT TRichEditOleCallback::GetNewStorage(void** lplpstg) {
    // The out pointer is cleared even on refusal, so the caller does not read a leftover value.
    if (lplpstg) *lplpstg = nullptr;
    return E_NOTIMPL;
}

HRESULT TRichEditOleCallback::GetInPlaceContext(void** lplpFrame, void** lplpDoc, void*) {
    if (lplpFrame) *lplpFrame = nullptr;
    if (lplpDoc) *lplpDoc = nullptr;
    return E_NOTIMPL;
}

HRESULT TRichEditOleCallback::ShowContainerUI(bool) {
    return E_NOTIMPL;
}

HRESULT TRichEditOleCallback::QueryInsertObject(TGUID*, void*, int32_t) {
    return E_NOTIMPL;
}

HRESULT TRichEditOleCallback::DeleteObject(void*) {
    return E_NOTIMPL;
}

// Only plain text, put in by the control itself: the window's own insertion never runs.
HRESULT TRichEditOleCallback::QueryAcceptData(void*, uint32_t* lpcfFormat, uint32_t reco, bool,
                                              void*) {
    if (lpcfFormat) *lpcfFormat = CF_UNICODETEXT;
    // A drop is refused without inserting anything: CollerTexte reads the clipboard, which is not
    // what was dropped.
    if (!FRichEdit || FRichEdit->ReadOnly() || reco == RECO_DROP) return S_FALSE;
    FRichEdit->CollerTexte();
    return S_FALSE;
}

HRESULT TRichEditOleCallback::ContextSensitiveHelp(bool) {
    return E_NOTIMPL;
}

HRESULT TRichEditOleCallback::GetClipboardData(CHARRANGE*, uint32_t, void** lplpdataobj) {
    if (lplpdataobj) *lplpdataobj = nullptr;
    return E_NOTIMPL;
}

HRESULT TRichEditOleCallback::GetDragDropEffect(bool, uint32_t, uint32_t*) {
    return E_NOTIMPL;
}

// The control opens its own menu.
HRESULT TRichEditOleCallback::GetContextMenu(uint16_t, void*, CHARRANGE*, void**) {
    return S_FALSE;
}

// --- creation and destruction ------------------------------------------------------------------

TKtSpellRichEdit::TKtSpellRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner) {
    FTexteAide.clear();
    FCouleurBandeauTitre = KtJeuxCouleurs::CouleurFondPanneau();
    FBoutonCorrecteur = Creer<TDrawButton>(this, nullptr, nullptr, false, crDefault);
    FBoutonCorrecteur->SetGlyphe(C_icon_cog, 14);
    FBoutonCorrecteur->AvecCadre = false;
    FBoutonCorrecteur->OnClick = [this](TObject* ASender) {
        // FMenus is created at the end of the constructor and released before this button, so it
        // can be null here.
        if (FMenus) FMenus->BoutonCorrecteurClick(ASender);
    };
    // It draws only on the frame's canvas, while the frame is painted.
    FBoutonCorrecteur->OnPeutDessiner = [](TObject* ASender) {
        return static_cast<TDrawControl*>(ASender)->Canvas != nullptr;
    };
    FBoutonCorrecteur->SetVisible(true);
    // The setters of this class called from here on run without FMenus and before any window
    // exists. They test for the first, and a frame change is only noted until there is a window.
    SetSpellCheckingKorva(true);
    FShowCaption = false;
    SetPlainText(true);
    // The inherited version is named on purpose: this class's own one would measure the counter
    // text before the font below is set.
    TCustomRichEdit::SetWantReturns(true);
    SetWantTabs(false);
    SetScrollBars(ssVertical);
    SetShowCharCount(true);
    FAvecCorrecteurAvance = true;
    SetEnableURLs(true);
    ShowURLHint = true;
    SetShowHint(true);
    SetTabStop(true);
    FAutoTrim = true;
    FShowBorder = true;
    KtControlsUtils::PreparerControleTailleDefaut(this, TStyleElements{seFont, seClient, seBorder});
    KtJeuxCouleurs::InitialiserPolice(Font(), TFontStyles{}, 8, KtJeuxCouleurs::CouleurTexte(true));
    Font()->SetName(u"Segoe UI Emoji");
    // Must follow the font setup: the line height decides whether the counter band fits and how
    // high the control wants to be.
    MesurerLigne();
    OnLinkClick = [](TCustomRichEdit*, const String& AUrl, TMouseButton) { OuvrirUrl(AUrl); };
    FMenus = std::make_unique<TMenusSpellRichEdit>(this);
    FErreurs.clear();
    Ref<IKorvaSpellChecker> correcteur;
    if (TSpellKorva::TryGet(correcteur)) correcteur->Recharger(0);
}

TKtSpellRichEdit::~TKtSpellRichEdit() {
    MasquerInfoBulle();
    ArreterTimer(ID_TIMER_VERIFICATION);
    ArreterTimer(ID_TIMER_HAUTEUR);
    if (FRappelOle) {
        // The window lets go of the callback before the callback forgets the control. The same
        // order is kept in DestroyHandle.
        if (WidgetAllocated()) Perform(EM_SETOLECALLBACK, 0, 0);
        FRappelOle->Oublier();
        FRappelOle = nullptr;
    }
    FMenus.reset();
    // These two point at the button or at one of the title controls, so they are cleared before
    // those are freed.
    FControleSurvole = FControleEnfonce = nullptr;
    for (TDrawControl* c : FControlesTitre)
        c->Free();
    FControlesTitre.clear();
    // The member is null before the object goes, so code run by the freeing finds no button.
    if (FBoutonCorrecteur) std::exchange(FBoutonCorrecteur, nullptr)->Free();
}

void TKtSpellRichEdit::CreateWnd() {
    TCustomRichEdit::CreateWnd();
    SetHideSelection(false);
    // Left and right margins of 2 pixels.
    Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, PointVersLParam(2, 2));
    AppliquerCouleurFond();
    // Puts back the text kept by DestroyHandle, or the one assigned before this window existed.
    if (!FTexteSauve.empty() && Text() != FTexteSauve) AffecterTexte(FTexteSauve);
    MesurerLigne();
    // After MesurerLigne, because the frame calculation compares the height with the line height.
    Focus::RecalculerCadre(this);
    TronquerALaLimite();
    CompterCaracteres();
    // The restored text becomes the reference, so Change does not take it for an edit.
    FDernierTexte = Text();
    if (!ComponentState().Contient(csDesigning)) {
        FRappelOle = Ref<TRichEditOleCallback>(Creer<TRichEditOleCallback>(this));
        // The cast to the interface comes first: the window must receive the address of the
        // interface part, which may differ from that of the object.
        Perform(EM_SETOLECALLBACK, 0,
                reinterpret_cast<LPARAM>(static_cast<IRichEditOleCallback*>(FRappelOle.Get())));
    }
    // No text object model here (EM_GETOLEINTERFACE offers none): marks are extra formats of
    // the window that never enter its undo history, so nothing needs suspending.
    if (FMenus) {
        FMenus->ConstruireMenuDictionnaires();
        FMenus->MettreAJourBoutonCorrecteur();
    }
    Ref<IKorvaSpellChecker> correcteur;
    // A new window carries no marks, hence a request for a check of the whole text.
    if (CorrecteurActif(correcteur)) DemanderVerification();
}

void TKtSpellRichEdit::DestroyHandle() {
    // Only a live window can give its text; without one the earlier copy is kept.
    if (WidgetAllocated()) FTexteSauve = Text();
    // The timers belong to the window handle, so they are stopped while it still exists.
    MasquerInfoBulle();
    ArreterTimer(ID_TIMER_VERIFICATION);
    ArreterTimer(ID_TIMER_HAUTEUR);
    if (FRappelOle) {
        if (WidgetAllocated()) Perform(EM_SETOLECALLBACK, 0, 0);
        FRappelOle->Oublier();
        FRappelOle = nullptr;
    }
    TCustomRichEdit::DestroyHandle();
}

// --- text -------------------------------------------------------------------------------------

void TKtSpellRichEdit::SetTexte(const String& ATexte) {
    // A local copy: a nested SetTexte (the cut at the limit) must not lose the handler.
    TNotifyEvent sauve = std::move(OnChange);
    OnChange = nullptr;
    try {
        AffecterTexte(ATexte);
    } catch (...) {
        OnChange = std::move(sauve);
        throw;
    }
    OnChange = std::move(sauve);
    // Change may have set the state to 1 during the assignment. Back at 0, a text set by code does
    // not raise OnEndEdit when the focus leaves.
    FEtatModification = 0;
}

void TKtSpellRichEdit::AffecterTexte(const String& ATexte) {
    SetText(FAutoTrim ? String(Trim(ATexte)) : ATexte);
    // Reads back what the control holds, which may differ from what was passed in.
    FTexteSauve = Text();
}

String TKtSpellRichEdit::GetTexteFinal() {
    return FAutoTrim ? String(Trim(Text())) : Text();
}

String TKtSpellRichEdit::GetTexteLimite() {
    const String t = GetTexteFinal();
    // The soft limit cuts only here, in the returned text; the control itself goes on showing the
    // rest.
    return FLimiteSouple > 0 ? CouperALaLimite(t, FLimiteSouple) : t;
}

void TKtSpellRichEdit::SetTexteAide(const String& ATexte) {
    FTexteAide = ATexte;
    if (WidgetAllocated()) Invalidate();
}

bool TKtSpellRichEdit::DepasseLimite() {
    // MaxLength wins over the soft limit when both are set. A text exactly at the limit does not
    // exceed it.
    const int32_t limite = MaxLength() > 0 ? MaxLength() : FLimiteSouple;
    return limite > 0 && LongueurTexte() > limite;
}

int32_t TKtSpellRichEdit::LongueurTexte() {
    return GetTextLen();
}

// --- spell checking -----------------------------------------------------------------------------

bool TKtSpellRichEdit::VerifierOrthographe() {
    return Verifier(true);
}

bool TKtSpellRichEdit::VerifierModifications() {
    return Verifier(false);
}

// A check over the whole text, or only over the words around the part the user changed since
// the last one: with the word before (a word written twice is marked on its second writing)
// and the word after (which may have become, or stopped being, the second writing). The marks
// are extra formats of the window that follow its edits: those outside stay as they are, and
// the errors outside shift with the text.
bool TKtSpellRichEdit::Verifier(bool AToutLeTexte) {
    Ref<IKorvaSpellChecker> correcteur;
    // Returns false with the marks and the recorded errors left as they were.
    if (!TSpellKorva::TryGet(correcteur) || !Enabled() || ReadOnly()) return false;
    // The window's characters, a line break being one: the errors' positions.
    const String fenetre = Remplacer(Text(), u"\r\n", u"\r");
    const size_t n = fenetre.size();
    const CHARRANGE modifiee = PlageModifiee();
    // Words accepted or refused since (through another control's menu, say) may lie anywhere.
    const uint64_t etatMots = correcteur->EtatMots();
    // A length that disagrees with the window's own count makes positions in this copy unreliable
    // for a partial check, so the whole text is checked.
    const bool tout = AToutLeTexte || FVerificationComplete || etatMots != FEtatMotsVerifie ||
                      static_cast<int32_t>(n) != LongueurTexte();
    // No change since the last check: the recorded errors still hold.
    if (!tout && modifiee.cpMin < 0) return true;
    size_t debutTexte = 0;
    size_t debutMarques = 0;
    size_t fin = n;
    if (!tout) {
        // After a deletion the changed range can reach past the end of the text, so both ends are
        // held to n.
        const auto borner = [n](int32_t AP) { return std::min(static_cast<size_t>(AP), n); };
        // With "le chat noir dort" and a change inside "chat", marks are replaced from 3, the
        // checked text starts at 0 to include "le", and it ends at 12, after "noir".
        debutMarques = DebutMot(fenetre, borner(modifiee.cpMin));
        debutTexte = MotPrecedent(fenetre, debutMarques);
        fin = MotSuivant(fenetre, FinMot(fenetre, borner(modifiee.cpMax)));
    }
    std::vector<TSpellingErrorRec> trouvees;
    // The whole text as the window gives it, line breaks as CR LF; a part with the window's
    // own line breaks, which the checker takes as blanks as well.
    const bool verifie =
        tout ? correcteur->Verifier(Text(), trouvees)
             : correcteur->Verifier(fenetre.substr(debutTexte, fin - debutTexte), trouvees);
    // Nothing has been altered yet, so the changed range is still there for the next attempt.
    if (!verifie) return false;

    // The errors before the part, those found in it, those after it shifted by the change.
    std::vector<TSpellingErrorRec> erreurs;
    std::vector<TCustomRichEdit::TMarque> marques;
    if (!tout)
        for (const TSpellingErrorRec& e : FErreurs)
            if (e.Start < debutMarques) erreurs.push_back(e);
    for (TSpellingErrorRec& e : trouvees) {
        // The checker counts from the start of the part it was given; the stored position counts
        // from the start of the text.
        e.Start += static_cast<uint32_t>(debutTexte);
        // The word before serves only as context. Its errors were already copied from the old
        // list, so taking them here would record them twice.
        if (e.Start < debutMarques) continue;
        // An error without a corrective action is recorded but gets no mark.
        if (e.CorrectiveAction != CORRECTIVE_ACTION_NONE) {
            const bool doublon = e.CorrectiveAction == CORRECTIVE_ACTION_DELETE;
            marques.push_back(
                {static_cast<int32_t>(e.Start), static_cast<int32_t>(e.Start + e.Length),
                 static_cast<uint8_t>(doublon ? CFU_UNDERLINEDOTTED : CFU_UNDERLINEWAVE),
                 static_cast<uint8_t>(doublon ? 5 : 6)}); // magenta, red
        }
        erreurs.push_back(std::move(e));
    }
    if (!tout) {
        // If the text grew from 20 to 23 characters, an error recorded at 15 moves to 18. The
        // arithmetic is signed because the shift is negative when the text shrank.
        const int64_t decalage = static_cast<int64_t>(n) - FLongueurVerifiee;
        for (const TSpellingErrorRec& e : FErreurs) {
            // Compared after the shift, since fin is a position in the new text. Adding these last
            // keeps the old errors around the part in text order, which ErreurSuivante needs.
            if (int64_t(e.Start) + decalage < static_cast<int64_t>(fin)) continue;
            TSpellingErrorRec d = e;
            d.Start = static_cast<uint32_t>(int64_t(e.Start) + decalage);
            erreurs.push_back(std::move(d));
        }
    }

    TNotifyEvent sauve = std::move(OnChange);
    OnChange = nullptr;
    // Placing marks can raise change events: the flag makes Change return early, and OnChange is
    // set aside so the owner hears nothing.
    FVerificationEnCours = true;
    auto retablir = [&] {
        OnChange = std::move(sauve);
        FVerificationEnCours = false;
    };
    try {
        RemplacerSoulignements(static_cast<int32_t>(debutMarques), static_cast<int32_t>(fin),
                               marques);
    } catch (...) {
        retablir();
        throw;
    }
    retablir();
    // The new state is stored only once the marks are in place. After an exception the old list
    // and the changed range remain, and the next check starts again from them.
    FErreurs = std::move(erreurs);
    FLongueurVerifiee = static_cast<int32_t>(n);
    FEtatMotsVerifie = etatMots;
    FVerificationComplete = false;
    OublierModifications();
    return true;
}

void TKtSpellRichEdit::DemanderVerification() {
    // Set before the other tests, so even when no timer is started now, the next check covers the
    // whole text.
    FVerificationComplete = true;
    DemanderVerificationModifications();
}

void TKtSpellRichEdit::DemanderVerificationModifications() {
    Ref<IKorvaSpellChecker> correcteur;
    if (FVerificationEnCours || !FSpellCheckingKorva || !WidgetAllocated() ||
        !CorrecteurActif(correcteur))
        return;
    // Restarting the delay at each change means the check comes 500 ms after the last keystroke,
    // not during the typing.
    ArreterTimer(ID_TIMER_VERIFICATION);
    DemarrerTimer(ID_TIMER_VERIFICATION, DelaiVerification);
}

bool TKtSpellRichEdit::ErreurSuivante(TSpellingErrorRec& AErreur) {
    Ref<IKorvaSpellChecker> correcteur;
    // Checks the whole text at once instead of waiting for the timer, so the positions searched
    // below match the current text.
    if (!VerifierOrthographe() || !TSpellKorva::TryGet(correcteur)) return false;
    // Errors without a corrective action are never shown: the walk skips them.
    std::vector<const TSpellingErrorRec*> montrees;
    for (const TSpellingErrorRec& e : FErreurs)
        if (e.CorrectiveAction != CORRECTIVE_ACTION_NONE) montrees.push_back(&e);
    if (montrees.empty()) return false;
    const uint32_t debut = static_cast<uint32_t>(std::max(SelStart(), 0));
    // The first error is the fallback, which makes the walk wrap around: with errors at 4 and 20,
    // a caret at 10 gives 20 and a caret at 25 gives 4.
    const TSpellingErrorRec* choix = montrees.front();
    if (debut != 0)
        for (const TSpellingErrorRec* e : montrees)
            if (e->Start >= debut) {
                choix = e;
                break;
            }
    // Copied out, because the pointers refer to entries of FErreurs, which the next check
    // replaces.
    AErreur = *choix;
    return true;
}

// Returns false when nothing is selected. OnChange is silent during the replacement, and the
// caller learns of it from the result.
bool TKtSpellRichEdit::RemplacerSelection(const String& ATexte, bool AGarderPosition) {
    if (SelLength() <= 0) return false;
    TNotifyEvent sauve = std::move(OnChange);
    OnChange = nullptr;
    try {
        const int32_t debut = SelStart();
        const String choisi = SelText();
        const String sansBlancs = SansBlancsFinaux(choisi);
        // The blanks selected after the word are kept: replacing "chta " by "chat" gives "chat ".
        SetSelText(ATexte + choisi.substr(sansBlancs.size()));
        if (AGarderPosition) SetSelStart(debut);
    } catch (...) {
        OnChange = std::move(sauve);
        throw;
    }
    OnChange = std::move(sauve);
    DemanderHauteur();
    return true;
}

void TKtSpellRichEdit::SuggestionsSelection(std::vector<String>& ASuggestions, uint32_t& AAction) {
    ASuggestions.clear();
    AAction = CORRECTIVE_ACTION_NONE;
    Ref<IKorvaSpellChecker> correcteur;
    if (!TSpellKorva::TryGet(correcteur) || SelLength() <= 0) return;
    const uint32_t debut = static_cast<uint32_t>(SelStart());
    // Trimmed because a selection often takes the blank after the word: "chatt " selected at 3
    // still matches an error at 3 of length 5. The start must match exactly.
    const uint32_t longueur = static_cast<uint32_t>(Trim(SelText()).size());
    for (const TSpellingErrorRec& e : FErreurs) {
        if (e.Start != debut || e.Length != longueur) continue;
        // Set as soon as an error matches, so the caller can know the action even when there is no
        // suggestion.
        AAction = e.CorrectiveAction;
        std::vector<String> suggestions;
        if (correcteur->Suggerer(e.Word, suggestions) && !suggestions.empty()) {
            ASuggestions = std::move(suggestions);
            return;
        }
    }
}

// --- menus --------------------------------------------------------------------------------------

void TKtSpellRichEdit::OuvrirParametresLangues() {
    if (FMenus) FMenus->OuvrirParametresLangues();
}

void TKtSpellRichEdit::EditerDictionnairesPerso() {
    if (FMenus) FMenus->EditerDictionnairesPerso();
}

// --- properties ---------------------------------------------------------------------------------

void TKtSpellRichEdit::SetSpellCheckingKorva(bool AValue) {
    FSpellCheckingKorva = AValue;
    // The platform's rich edit has no proofing of its own: never on with ours.
    FCorrectionIntegree = false;
    if (FMenus) FMenus->MettreAJourBoutonCorrecteur();
}

void TKtSpellRichEdit::SetAutoTrim(bool AValue) {
    FAutoTrim = AValue;
    if (!AValue || !WidgetAllocated()) return;
    const String t = Text();
    if (String(Trim(t)) == t) return;
    // SetTexte resets this state to 0. Putting it back keeps an edit in progress, and its later
    // OnEndEdit, from being lost by the trimming.
    const uint8_t etat = FEtatModification;
    SetTexte(t);
    FEtatModification = etat;
}

void TKtSpellRichEdit::SetCaption(const String& AValue) {
    if (FCaption == AValue) return;
    FCaption = AValue;
    AppliquerChangementCadre();
}

void TKtSpellRichEdit::SetShowCaption(bool AValue) {
    if (FShowCaption == AValue) return;
    FShowCaption = AValue;
    AppliquerChangementCadre();
}

void TKtSpellRichEdit::SetShowCharCount(bool AValue) {
    FShowCharCount = AValue;
    if (AValue) SetShowHint(true);
    // The button is drawn inside the counter band, so it is hidden with the band.
    if (!AValue && FBoutonCorrecteur) FBoutonCorrecteur->SetVisible(false);
    if (FMenus) FMenus->MettreAJourBoutonCorrecteur();
    AppliquerChangementCadre();
}

void TKtSpellRichEdit::SetShowBorder(bool AValue) {
    if (FShowBorder == AValue) return;
    FShowBorder = AValue;
    AppliquerChangementCadre();
}

void TKtSpellRichEdit::SetMaxVisibleLines(int32_t AValue) {
    if (FMaxVisibleLines == AValue) return;
    FMaxVisibleLines = AValue;
    AppliquerChangementCadre();
}

void TKtSpellRichEdit::SetAutoSize(bool AValue) {
    FAutoSize = AValue;
    // Turning it off leaves the control at its present height.
    if (!AValue) return;
    SetHideScrollBars(true);
    CalculerHauteur(false);
    // The text scrolled to its top; the caret stays.
    if (WidgetAllocated() && Showing()) Perform(EM_LINESCROLL, 0, -Lines()->Count() - 1);
}

void TKtSpellRichEdit::SetMaxLength(int32_t AValue) {
    TCustomRichEdit::SetMaxLength(AValue);
    // Without a window, the cut and the count wait for CreateWnd, which does both.
    if (!WidgetAllocated()) return;
    TronquerALaLimite();
    CompterCaracteres();
    DessinerBandeaux();
}

void TKtSpellRichEdit::SetReadOnly(bool AValue) {
    TCustomRichEdit::SetReadOnly(AValue);
    AppliquerCouleurFond();
}

void TKtSpellRichEdit::SetWantReturns(bool AValue) {
    TCustomRichEdit::SetWantReturns(AValue);
    // The counter band shows the line-break hint only without WantReturns, and its width is
    // measured by the count.
    CompterCaracteres();
    DessinerBandeaux();
}

void TKtSpellRichEdit::SetLimiteSouple(int32_t AValue) {
    // A negative value becomes 0, which means no soft limit.
    FLimiteSouple = std::max(AValue, 0);
    CompterCaracteres();
    DessinerBandeaux();
}

void TKtSpellRichEdit::SetCouleurBandeauTitre(TColor AValue) {
    FCouleurBandeauTitre = AValue;
    DessinerBandeaux();
}

void TKtSpellRichEdit::AppliquerCouleurFond() {
    // Disabled and read-only share one background, so every change of either state has to come
    // through here.
    SetColor(KtJeuxCouleurs::CouleurFondSaisie(!Enabled() || ReadOnly()));
}

TColor TKtSpellRichEdit::CouleurMemo(TypeMemoFontColor ACouleur) {
    switch (ACouleur) {
    case mfcRed:
        return KtJeuxCouleurs::CouleurRouge(false);
    case mfcGreen:
        return KtJeuxCouleurs::CouleurVerte(false);
    case mfcBlue:
        return KtJeuxCouleurs::CouleurBleue(false);
    case mfcOrange:
        return KtJeuxCouleurs::CouleurOrange(false);
    case mfcGrayed:
        return KtJeuxCouleurs::CouleurTexte(false);
    default:
        return KtJeuxCouleurs::CouleurTexte(true);
    }
}

// --- frame --------------------------------------------------------------------------------------

int32_t TKtSpellRichEdit::HauteurBandeau() {
    // A font height may be negative, as for one given by character height: -11 gives a band of 15.
    return std::abs(Font()->Height()) + 4;
}

bool TKtSpellRichEdit::BandeauCompteurVisible() {
    // As WM_NCCALCSIZE decides: the client height inside the border, plus 4 with it.
    const int32_t client = Height() - (FShowBorder ? 2 : 0) + (FShowBorder ? 4 : 0);
    return FShowCharCount && client > 3 * FHauteurLigne;
}

void TKtSpellRichEdit::MesurerLigne() {
    auto canevas = plateforme::CanevasDeMesure();
    canevas->SetFont(Font());
    canevas->Font()->SetPixelsPerInch(CurrentPPI());
    // At least 1, because the band test and the wanted height multiply by it.
    FHauteurLigne = std::max(1, canevas->TextHeight(u"0"));
}

void TKtSpellRichEdit::AppliquerChangementCadre() {
    if (!WidgetAllocated()) {
        // Without a window the change is only noted; WMNCPaint applies it if no frame calculation
        // has come first.
        FChangementCadreAttendu = true;
        return;
    }
    // While this is set, Resize does not recalculate the frame again and DemanderHauteur starts no
    // timer.
    FChangementCadreEnCours = true;
    Focus::RecalculerCadre(this);
    FChangementCadreEnCours = false;
    FChangementCadreAttendu = false;
    Invalidate();
    // The bands are part of the wanted height, so it is worked out again once the frame has
    // changed.
    CalculerHauteur(false);
}

void TKtSpellRichEdit::WMNCCalcSize(TMessage& AMessage) {
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
    // With a zero WParam, LParam points to a single rectangle and not to this structure, so the
    // inherited result stands.
    if (AMessage.WParam == 0 || AMessage.LParam == 0) return;
    TRect& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(AMessage.LParam)->rgrc[0];
    const int32_t h = HauteurBandeau();
    if (FShowBorder) r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    // Tested before the title band is taken off, as BandeauCompteurVisible does. The max and min
    // here and below keep the rectangle from turning inside out in a very low control.
    if (FShowCharCount && r.Height() + (FShowBorder ? 4 : 0) > 3 * FHauteurLigne)
        r.Bottom = std::max(r.Top, r.Bottom - h);
    if (FShowCaption) r.Top = std::min(r.Bottom, r.Top + h);
    FChangementCadreAttendu = false;
    AMessage.Result = 0;
}

// The mouse point of a non-client message in the window's own coordinates.
TPoint TKtSpellRichEdit::PointFenetre(const TMessage& AMessage) {
    // With the client area at (100, 200) on screen and an inset of (1, 16), the screen point (110,
    // 190) becomes (11, 6), which lies in the title band.
    const TPoint ecran = LParamVersPoint(AMessage.LParam);
    const TRect e = Encart();
    return ecran - ClientOrigin() + TPoint{e.Left, e.Top};
}

void TKtSpellRichEdit::WMNCHitTest(TMessage& AMessage) {
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
    const TPoint p = PointFenetre(AMessage);
    const int32_t h = HauteurBandeau();
    const bool compteur = BandeauCompteurVisible() && p.Y >= Height() - h && p.Y < Height();
    const bool titre = !FControlesTitre.empty() && p.Y >= 0 && p.Y < Encart().Top;
    // Reported as border, the bands get non-client mouse messages, which the handlers below turn
    // into events for the controls drawn there. The title band counts only when it holds controls.
    if (compteur || titre) AMessage.Result = HTBORDER;
}

TDrawControl* TKtSpellRichEdit::ControleCadreEn(const TPoint& APoint) {
    if (FBoutonCorrecteur && FBoutonCorrecteur->ContientPoint(APoint)) return FBoutonCorrecteur;
    for (TDrawControl* c : FControlesTitre)
        if (c->ContientPoint(APoint)) return c;
    return nullptr;
}

void TKtSpellRichEdit::WMNCMouseMove(TMessage& AMessage) {
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
    const TPoint p = PointFenetre(AMessage);
    TDrawControl* c = ControleCadreEn(p);
    if (c != FControleSurvole) {
        // The old control is told of the leaving before the new one is entered, and the bands are
        // repainted only when the hovered control changes.
        if (FControleSurvole) FControleSurvole->MouseLeave();
        FControleSurvole = c;
        if (c) c->MouseEnter();
        DessinerBandeaux();
    }
    if (c) c->MouseMove(TShiftState{}, p.X, p.Y);
}

void TKtSpellRichEdit::WMNCLButtonDown(TMessage& AMessage) {
    MasquerInfoBulle();
    // Ends an earlier press whose release never arrived, so one control at most is held down.
    RelacherControleEnfonce();
    const TPoint p = PointFenetre(AMessage);
    FControleEnfonce = ControleCadreEn(p);
    // A control that cannot be clicked is treated like bare frame, and the message goes to the
    // inherited handling.
    if (FControleEnfonce && !FControleEnfonce->EstCliquable()) FControleEnfonce = nullptr;
    if (!FControleEnfonce) {
        DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
        return;
    }
    FControleEnfonce->MouseDown(TShiftState{ssLeft}, p.X, p.Y);
    DessinerBandeaux();
    AMessage.Result = 0;
}

void TKtSpellRichEdit::WMNCLButtonUp(TMessage& AMessage) {
    const TPoint p = PointFenetre(AMessage);
    if (!FControleEnfonce) {
        DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
        return;
    }
    try {
        // A click counts only when the button is released over the control it was pressed on;
        // sliding off before the release cancels it.
        if (TDrawControl* c = ControleCadreEn(p); c == FControleEnfonce) c->Click();
    } catch (...) {
        RelacherControleEnfonce();
        throw;
    }
    RelacherControleEnfonce();
    AMessage.Result = 0;
}

void TKtSpellRichEdit::RelacherControleEnfonce() {
    if (!FControleEnfonce) return;
    // The pointer is cleared first, so a nested call finds nothing pressed and returns.
    std::exchange(FControleEnfonce, nullptr)->MouseUp(TShiftState{}, 0, 0);
    DessinerBandeaux();
}

void TKtSpellRichEdit::WMNCMouseLeave(TMessage& AMessage) {
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
    if (FControleSurvole) {
        std::exchange(FControleSurvole, nullptr)->MouseLeave();
        DessinerBandeaux();
    }
    // Leaving the frame drops the press, so coming back with the button still down and releasing
    // it makes no click.
    RelacherControleEnfonce();
}

// --- painting -----------------------------------------------------------------------------------

void TKtSpellRichEdit::DessinerBandeaux(bool APartiel) {
    // The canvas is set only while WMNCPaint runs. Any other caller just gets a repaint requested,
    // so this can be called after every change of state.
    if (!FCanevasCadre) {
        // Drawing happens in paint events: ask for one.
        if (WidgetAllocated()) Invalidate();
        return;
    }
    TCanvas& c = *FCanevasCadre;
    const int32_t l = Width(), h = Height(), hb = HauteurBandeau();
    PreparerPoliceBandeau(c);
    c.Brush()->SetStyle(bsSolid);
    if (FShowCaption) {
        c.Brush()->SetColor(KtJeuxCouleurs::CouleurFondPanneau());
        c.FillRect(TRect{0, 0, l, hb});
    }
    const bool compteur = BandeauCompteurVisible();
    if (compteur) {
        c.Brush()->SetColor(KtJeuxCouleurs::CouleurGrisMoyen());
        c.FillRect(TRect{0, h - hb, l, h});
        c.Pen()->SetColor(KtJeuxCouleurs::CouleurTrait());
        c.Pen()->SetWidth(1);
        // The line lies one pixel above the band, at h - hb - 1.
        c.MoveTo(1, h - hb - 1);
        c.LineTo(l - 1, h - hb - 1);
    }
    if (FShowBorder) {
        c.Brush()->SetColor(KtJeuxCouleurs::CouleurTexteSecondaire());
        // With a title the border starts below its band, which stays outside the box.
        c.FrameRect(TRect{0, FShowCaption ? hb : 0, l, h});
    }
    // A partial drawing stops at the backgrounds, the separating line and the border.
    if (APartiel) return;
    if (compteur) DessinerCompteur(c, hb);
    if (FShowCaption && !FCaption.empty()) {
        TRect texte;
        KtShowCaption::DessinerCaption(c, FCouleurBandeauTitre, TRect{0, 0, l, hb}, FCaption,
                                       taLeftJustify, taVerticalCenter,
                                       static_cast<TypePCaptionFormat>(0), texte);
        // The title controls are placed and drawn only together with a title that is shown and not
        // empty.
        PlacerBoutonsTitre(c, hb);
    }
    if (OnApresDessinCadre) OnApresDessinCadre(this);
}

void TKtSpellRichEdit::PreparerPoliceBandeau(TCanvas& ACanvas) {
    // Drawing and LargeurTexte both use this font setup; a difference between them would make the
    // reserved widths wrong.
    KtJeuxCouleurs::InitialiserPolice(ACanvas.Font(), Font()->Style(), Font()->Size(),
                                      Font()->Color());
    ACanvas.Font()->SetPixelsPerInch(CurrentPPI());
}

int32_t TKtSpellRichEdit::LargeurTexte(const String& ATexte) {
    auto canevas = plateforme::CanevasDeMesure();
    PreparerPoliceBandeau(*canevas);
    return canevas->TextWidth(ATexte);
}

void TKtSpellRichEdit::DessinerCompteur(TCanvas& ACanvas, int32_t AH) {
    const int32_t l = Width(), haut = Height() - AH;
    // x is the right edge of the free room and moves left with each piece. In a bordered control
    // 200 wide with a band of 15 it starts at 196, the button takes 182 to 196, and the next piece
    // ends at 180.
    int32_t x = l - (FShowBorder ? 4 : 2);
    if (FBoutonCorrecteur && FBoutonCorrecteur->GetVisible()) {
        FBoutonCorrecteur->SetCouleurs(
            TCtrlColors::CreateMulti(clNone, KtJeuxCouleurs::CouleurGrisMoyen(), clNone, 0));
        FBoutonCorrecteur->SetTaille(AH - 1);
        FBoutonCorrecteur->SetPosition(TPoint{x - (AH - 1), haut});
        // The canvas is lent for this one drawing. Taken back right after, it makes OnPeutDessiner
        // refuse any drawing outside the frame's painting.
        FBoutonCorrecteur->SetCanvas(&ACanvas, &ACanvas);
        FBoutonCorrecteur->Redessiner();
        FBoutonCorrecteur->SetCanvas(nullptr, nullptr);
        x = FBoutonCorrecteur->GetPosition().X - 2;
    }
    PreparerPoliceBandeau(ACanvas);
    ACanvas.Brush()->SetStyle(bsClear);
    // The line-break hint is dropped when it would not fit beside the counter.
    if (!WantReturns() && FLargeurAideSautLigne + FLargeurCompteur + 8 < l) {
        ACanvas.Font()->SetColor(CouleurMemo(mfcGrayed));
        DessinerTexteAligne(ACanvas, x, haut, 0, AH, RS_AideSautLigne, atFinEnX, TFontStyles{}, 0,
                            clNone);
        x -= FLargeurAideSautLigne + 4;
    }
    ACanvas.Font()->SetColor(CouleurMemo(FInfosCompteur.FCaptionClr));
    const TRect compteur =
        DessinerTexteAligne(ACanvas, x, haut, FLargeurCompteur, AH, FInfosCompteur.FCaption,
                            atFinEnX, TFontStyles{}, 0, clNone);
    const int32_t limite = MaxLength() > 0 ? MaxLength() : FLimiteSouple;
    const int32_t curseur = SelStart();
    // The caret position appears only with a limit, away from the start of the text, and while the
    // owner's OnCountChar has not replaced the length.
    if (!FCompteurModifie && limite > 0 && curseur != 0) {
        const String position = Format(u"%d -", {curseur});
        const bool au_dela = FLimiteSouple > 0 && curseur > FLimiteSouple;
        if (au_dela) {
            const int32_t w = ACanvas.TextWidth(position);
            ACanvas.Brush()->SetStyle(bsSolid);
            ACanvas.Brush()->SetColor(KtJeuxCouleurs::CouleurRouge(false));
            // Past the soft limit the position is written in the background colour on a red box,
            // sized by the text's measured width and ending 4 pixels before the counter.
            ACanvas.FillRect(TRect{compteur.Left - 4 - w, haut, compteur.Left - 4, haut + AH});
            ACanvas.Brush()->SetStyle(bsClear);
            ACanvas.Font()->SetColor(KtJeuxCouleurs::CouleurFond());
        } else
            ACanvas.Font()->SetColor(CouleurMemo(mfcGrayed));
        DessinerTexteAligne(ACanvas, compteur.Left - 4, haut, 0, AH, position, atFinEnX,
                            TFontStyles{}, 0, clNone);
    }
    if (FModeRemplacement) {
        ACanvas.Font()->SetColor(KtJeuxCouleurs::CouleurTexte(true));
        DessinerTexteAligne(ACanvas, 2, haut, 0, AH, RS_Remplacement, atGauche, TFontStyles{}, 0,
                            clNone);
    }
}

void TKtSpellRichEdit::PlacerBoutonsTitre(TCanvas& ACanvas, int32_t AH) {
    int32_t x = Width() - (FShowBorder ? 4 : 2);
    for (TDrawControl* c : FControlesTitre) {
        if (!c->GetVisible()) continue;
        c->SetCouleurs(TCtrlColors::CreateMulti(KtJeuxCouleurs::CouleurTexte(true),
                                                FCouleurBandeauTitre, clNone, 0));
        // Squares set from right to left with a gap of 2: in a bordered control 200 wide with a
        // band of 15, the first added takes 182 to 196 and the second 166 to 180.
        c->SetBounds(TRect{x - (AH - 1), 0, x, AH - 1});
        c->SetCanvas(&ACanvas, &ACanvas);
        c->Redessiner();
        c->SetCanvas(nullptr, nullptr);
        x -= AH - 1 + 2;
    }
}

void TKtSpellRichEdit::WMNCPaint(TMessage& AMessage) {
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (!canevas) return;
    // Applies a change noted before the window existed, so the bands are painted in a frame that
    // has room for them.
    if (FChangementCadreAttendu) AppliquerChangementCadre();
    FCanevasCadre = canevas;
    try {
        DessinerBandeaux(false);
    } catch (...) {
        // Cleared on failure too: a later call would otherwise draw on a canvas whose painting is
        // over.
        FCanevasCadre = nullptr;
        throw;
    }
    FCanevasCadre = nullptr;
}

// The grey hint of the empty control stands for the text's painting.
void TKtSpellRichEdit::WMPaint(TMessage& AMessage) {
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (canevas && !FTexteAide.empty() && LongueurTexte() == 0) {
        const TRect r = ClientRect();
        canevas->Brush()->SetStyle(bsSolid);
        canevas->Brush()->SetColor(Color());
        canevas->FillRect(r);
        KtJeuxCouleurs::InitialiserPolice(canevas->Font(), TFontStyles{fsItalic}, 8,
                                          Font()->Color());
        canevas->Font()->SetPixelsPerInch(CurrentPPI());
        canevas->Brush()->SetStyle(bsClear);
        constexpr int32_t marge = 2;
        DessinerTexteDansRect(
            *canevas, TRect{r.Left + marge, r.Top, r.Right - marge, r.Top + FHauteurLigne + 4},
            FTexteAide, taLeftJustify, 0, clNone);
        // Remembered so that the first painting after text arrives can clear what is left of the
        // hint.
        FTexteAideDessine = true;
        return;
    }
    if (FTexteAideDessine) {
        // Reset before Invalidate, so the switch from hint to text costs one extra painting and
        // not an endless series.
        FTexteAideDessine = false;
        Invalidate();
    }
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
}

// --- counter and limits -------------------------------------------------------------------------

void TKtSpellRichEdit::CompterCaracteres() {
    FInfosCompteur.FTxtLength = LongueurTexte();
    FInfosCompteur.FCaptionClr = mfcGrayed;
    int32_t reservee = 0;
    const int32_t limite = MaxLength() > 0 ? MaxLength() : FLimiteSouple;
    const int32_t longueur = FInfosCompteur.FTxtLength;
    if (limite <= 0)
        FInfosCompteur.FCaption = Format(u"%d", {longueur});
    else {
        // Beyond 90 % of the limit.
        if (int64_t(longueur) * 10 > int64_t(limite) * 9) FInfosCompteur.FCaptionClr = mfcRed;
        FInfosCompteur.FCaption = Format(u"%d/%d", {longueur, limite});
        // Reserves room for a caret position as long as the limit, so the layout does not shift as
        // the caret moves.
        reservee = LargeurTexte(Format(u"%d - ", {limite}));
    }
    FCompteurModifie = false;
    if (OnCountChar) {
        const int32_t avant = FInfosCompteur.FTxtLength;
        // The handler may change the caption, the colour and the length. A changed length means
        // the owner counts in its own way, and the caret position is then no longer shown beside
        // it.
        OnCountChar(this, GetTexteFinal(), FInfosCompteur);
        FCompteurModifie = FInfosCompteur.FTxtLength != avant;
    }
    // Measured after the event, as the caption may have been replaced there.
    FLargeurCompteur = reservee + LargeurTexte(FInfosCompteur.FCaption);
    if (!WantReturns()) FLargeurAideSautLigne = LargeurTexte(RS_AideSautLigne);
}

bool TKtSpellRichEdit::LimiteAtteinte() {
    // With a selection the typed character replaces it, so the limit does not count as reached.
    // The test also has an effect: it shows the tip when it succeeds and hides it when it fails.
    const bool atteinte = MaxLength() > 0 && SelLength() == 0 && LongueurTexte() >= MaxLength();
    if (atteinte)
        AfficherInfoBulle(Format(RS_LimiteCaracteres, {MaxLength()}));
    else
        MasquerInfoBulle();
    return atteinte;
}

void TKtSpellRichEdit::TronquerALaLimite() {
    if (!WidgetAllocated() || MaxLength() <= 0 || LongueurTexte() <= MaxLength()) return;
    const int32_t position = SelStart();
    const String coupe = CouperALaLimite(Text(), MaxLength());
    AfficherInfoBulle(Format(RS_LimiteCaracteres, {MaxLength()}));
    // This raises Change, which calls this method again; the nested call returns at once because
    // the text now fits.
    SetTexte(coupe);
    // The assignment moves the caret, so its old place is restored, held to the new maximum.
    SetSelStart(std::min(MaxLength(), position));
    CompterCaracteres();
}

// The clipboard's plain text in place of the selection, within the room MaxLength leaves.
void TKtSpellRichEdit::CollerTexte() {
    // Line breaks become one character each, so the size compared with the room left counts them
    // once.
    String texte = Remplacer(Clipboard()->AsText(), u"\r\n", u"\r");
    if (MaxLength() > 0) {
        // The selection will be replaced, so its length is room too: a maximum of 100, a text of
        // 95 and a selection of 3 leave 8.
        const int32_t place = MaxLength() + SelLength() - LongueurTexte();
        if (place <= 0) {
            AfficherInfoBulle(Format(RS_LimiteCaracteres, {MaxLength()}));
            return;
        }
        if (static_cast<int32_t>(texte.size()) > place) {
            AfficherInfoBulle(Format(RS_LimiteCaracteres, {MaxLength()}));
            // The part that fits is still pasted, without splitting a surrogate pair.
            texte = plateforme::DebutSansScinder(texte, static_cast<size_t>(place));
        }
    }
    if (!texte.empty() || SelLength() > 0) SetSelText(texte);
}

// --- tip ----------------------------------------------------------------------------------------

void TKtSpellRichEdit::AfficherInfoBulle(const String& ATexte) {
    const String texte(Trim(ATexte));
    if (texte.empty()) {
        MasquerInfoBulle();
        return;
    }
    // Shown only for the focused control in a running form: not while loading, being destroyed or
    // being designed.
    if (!WidgetAllocated() || !Focused() || ComponentState().Contient(csReading) ||
        ComponentState().Contient(csDestroying) || ComponentState().Contient(csDesigning))
        return;
    TWinControl* fiche = GetParentForm(this);
    if (!fiche || !fiche->WidgetAllocated() || !fiche->Showing() || !Screen) return;
    const TPoint origine = ClientOrigin();
    TMonitor* moniteur = Screen->MonitorFromPoint(origine, mdNearest);
    if (!moniteur) return;
    if (!FInfoBulle) FInfoBulle.reset(Creer<TInfoTipWindow>(this));
    const int32_t hauteur = std::abs(SelAttributes()->Height());
    FInfoBulle->Font()->SetHeight(hauteur);
    POINTL p;
    // The rich edit form of this message: the point comes back through WPARAM and the character
    // index goes in LPARAM.
    Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), SelStart());
    const TPoint caret = origine + TPoint{p.x, p.y};
    // Half a character height to the right of the caret and two above it: a height of 12 and a
    // caret at (50, 100) give (56, 76).
    const TPoint ancre{caret.X + hauteur / 2, caret.Y - 2 * hauteur};
    const TPoint bulle = FInfoBulle->DisplayHint(texte, moniteur->BoundsRect(), ancre);
    // TickInfoBulle compares this distance at each tick and hides the tip once the control has
    // moved away from it.
    FDecalageInfoBulle = origine - bulle;
    FInfoBullesAffichees |= 1;
    if (!FTimerInfoBulle) DemarrerTimer(ID_TIMER_INFOBULLE, PeriodeInfoBulle);
    // A timer already running is left alone, but the elapsed time restarts, so a tip shown again
    // gets its full duration.
    FDureeInfoBulle = 0;
}

void TKtSpellRichEdit::MasquerInfoBulle() {
    FInfoBullesAffichees &= static_cast<uint8_t>(~1u);
    FInfoBulle.reset();
    // The timer goes on as long as another bit is set.
    if (FInfoBullesAffichees == 0) ArreterTimer(ID_TIMER_INFOBULLE);
}

void TKtSpellRichEdit::TickInfoBulle() {
    FDureeInfoBulle += static_cast<int32_t>(PeriodeInfoBulle);
    const bool reste = FInfoBulle && FDureeInfoBulle < DureeMaxInfoBulle && Showing() &&
                       ClientOrigin() - FInfoBulle->ClientOrigin() == FDecalageInfoBulle;
    if (!reste) MasquerInfoBulle();
}

// --- height -------------------------------------------------------------------------------------

void TKtSpellRichEdit::DemanderHauteur() {
    // A pending request is dropped first, even if the tests below refuse a new one. Successive
    // changes therefore give one calculation, 50 ms after the last.
    ArreterTimer(ID_TIMER_HAUTEUR);
    const TComponentState etat = ComponentState();
    if (etat.Contient(csLoading) || etat.Contient(csReading) || etat.Contient(csWriting) ||
        etat.Contient(csDestroying) || FChangementCadreEnCours || FChangementHauteurEnCours ||
        !WidgetAllocated() || (!OnHauteurSouhaitee && !FAutoSize))
        return;
    DemarrerTimer(ID_TIMER_HAUTEUR, DelaiHauteur);
}

void TKtSpellRichEdit::CalculerHauteur(bool ALigneEnPlus) {
    ArreterTimer(ID_TIMER_HAUTEUR);
    auto borner = [this](int32_t n) {
        return FMaxVisibleLines > 0 ? std::min(n, FMaxVisibleLines) : n;
    };
    int32_t lignes = Lines()->Count();
    const String& texte = Text();
    // A text that ends with a break has one more line, empty, where the caret can stand.
    if (!texte.empty() && (texte.back() == u'\n' || texte.back() == u'\r')) ++lignes;
    lignes = borner(lignes);
    // Enter asks for this line before the break is inserted, so the control has grown when the
    // text does. The second limiting keeps a control already at its maximum there.
    if (ALigneEnPlus && !ReadOnly()) lignes = borner(lignes + 1);
    FLignesVisibles = lignes;
    if (!OnHauteurSouhaitee && !FAutoSize) return;
    const int32_t hb = HauteurBandeau();
    // Room for three lines at least: one line of 17 with a border, a counter band of 15 and no
    // title gives 51 + 4 + 15 = 70.
    const int32_t hauteur = std::max(3, lignes) * FHauteurLigne + (FShowBorder ? 4 : 0) +
                            (FShowCharCount ? hb : 0) + (FShowCaption ? hb : 0);
    FHauteurSouhaitee = hauteur;
    if (hauteur == Height()) return;
    // Raised without FAutoSize as well, for an owner that does the sizing itself. An unchanged
    // height has already returned above.
    if (OnHauteurSouhaitee) OnHauteurSouhaitee(this, hauteur);
    if (!FAutoSize) return;
    // SetHeight leads to Resize, which must not ask for yet another height calculation.
    FChangementHauteurEnCours = true;
    try {
        SetHeight(hauteur);
    } catch (...) {
        FChangementHauteurEnCours = false;
        throw;
    }
    FChangementHauteurEnCours = false;
}

void TKtSpellRichEdit::Resize() {
    TCustomRichEdit::Resize();
    // Whether the counter band fits depends on the height.
    if (WidgetAllocated() && !FChangementCadreEnCours) {
        FChangementCadreEnCours = true;
        Focus::RecalculerCadre(this);
        FChangementCadreEnCours = false;
    }
    if (!FChangementHauteurEnCours && Showing()) DemanderHauteur();
}

// --- editing ------------------------------------------------------------------------------------

void TKtSpellRichEdit::Change() {
    TCustomRichEdit::Change();
    // The marks placed by Verifier are not edits.
    if (FVerificationEnCours) return;
    TronquerALaLimite();
    // Read after the cut, so what is compared and remembered is the text that stays.
    const String texte = Text();
    // Stops here when only the formatting changed, or when a nested Change during the cut has
    // already handled this text.
    if (texte == FDernierTexte) return;
    if (Parent() && WidgetAllocated()) DemanderHauteur();
    FEtatModification = 1;
    DemanderVerificationModifications();
    CompterCaracteres();
    if (Showing()) DessinerBandeaux();
    FDernierTexte = texte;
}

void TKtSpellRichEdit::KeyDown(uint16_t& AKey, TShiftState AShift) {
    TCustomRichEdit::KeyDown(AKey, AShift);
    const bool limite = MaxLength() > 0;
    switch (AKey) {
    case VK_TAB:
        if (WantTabs() && limite && LimiteAtteinte()) AKey = 0;
        break;
    case VK_RETURN:
        if (WantReturns() || AShift.Contient(ssShift)) {
            // Setting the key to 0 cancels it. Without WantReturns only Shift+Enter breaks the
            // line and a plain Enter is dropped.
            if (limite && LimiteAtteinte())
                AKey = 0;
            else
                CalculerHauteur(true);
        } else
            AKey = 0;
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        DessinerBandeaux();
        break;
    case VK_INSERT:
        if (AShift.EstVide()) {
            // The control follows the overwrite mode itself, from the plain Insert key only: with
            // Shift or Ctrl that key is a clipboard command.
            FModeRemplacement = !FModeRemplacement;
            DessinerBandeaux();
        }
        break;
    default:
        break;
    }
}

void TKtSpellRichEdit::KeyPress(Char& AKey) {
    TCustomRichEdit::KeyPress(AKey);
    if (AKey == 0 || MaxLength() <= 0 || ToujoursAccepte(AKey)) return;
    if (FModeRemplacement) {
        // Overwriting inside a line does not lengthen the text.
        const TPoint caret = CaretPos();
        const int32_t longueurLigne =
            static_cast<int32_t>(Perform(EM_LINELENGTH, static_cast<WPARAM>(SelStart()), 0));
        // At the end of a line, overwriting adds a character, so that case goes on to the limit
        // test.
        if (caret.X < longueurLigne) return;
    }
    if (LimiteAtteinte()) AKey = 0;
}

void TKtSpellRichEdit::KeyUp(uint16_t& AKey, TShiftState AShift) {
    TCustomRichEdit::KeyUp(AKey, AShift);
    // By the release of the key the caret has moved, so the position in the counter band is up to
    // date.
    DessinerBandeaux();
}

void TKtSpellRichEdit::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    TCustomRichEdit::MouseUp(AButton, AShift, AX, AY);
    if (AButton == mbLeft) DessinerBandeaux();
    // The menu opens on the release, at the release point.
    if (AButton == mbRight && WidgetAllocated()) {
        const TPoint ecran = ClientToScreen(TPoint{AX, AY});
        // Posted rather than called, so the menu opens after the handling of this mouse message is
        // over.
        PostMessage(Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()),
                    PointVersLParam(ecran.X, ecran.Y));
    }
}

void TKtSpellRichEdit::WndProc(TMessage& AMessage) {
    TCustomRichEdit::WndProc(AMessage);
}

// --- timers -------------------------------------------------------------------------------------

void TKtSpellRichEdit::DemarrerTimer(uintptr_t AId, uint32_t AMs) {
    if (!WidgetAllocated()) return;
    ArreterTimer(AId);
    // The flag is set only when the system accepted the timer, so it tells whether there is one to
    // stop.
    if (SetTimer(Handle(), AId, AMs) == 0) return;
    (AId == ID_TIMER_VERIFICATION ? FTimerVerification
     : AId == ID_TIMER_HAUTEUR    ? FTimerHauteur
                                  : FTimerInfoBulle) = true;
}

void TKtSpellRichEdit::ArreterTimer(uintptr_t AId) {
    // An identifier other than the checking and height ones falls to the tip's flag, so a new
    // timer needs its own branch here and in DemarrerTimer.
    bool& actif = AId == ID_TIMER_VERIFICATION ? FTimerVerification
                  : AId == ID_TIMER_HAUTEUR    ? FTimerHauteur
                                               : FTimerInfoBulle;
    if (!actif) return;
    // Cleared even when the handle is gone, so a new window can start the timer again.
    actif = false;
    if (HandleAllocated()) KillTimer(Handle(), AId);
}

void TKtSpellRichEdit::WMTimer(TMessage& AMessage) {
    switch (AMessage.WParam) {
    case ID_TIMER_VERIFICATION:
        // System timers repeat, so this one is stopped before the check to run once.
        // CalculerHauteur stops its own, while the tip's timer is meant to go on ticking.
        ArreterTimer(ID_TIMER_VERIFICATION);
        VerifierModifications();
        break;
    case ID_TIMER_HAUTEUR:
        CalculerHauteur(false);
        break;
    case ID_TIMER_INFOBULLE:
        TickInfoBulle();
        break;
    default:
        DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
        break;
    }
}

// --- focus, menus and states --------------------------------------------------------------------

void TKtSpellRichEdit::FinirEdition() {
    // 0 means untouched, 1 edited, 2 edit already reported. Both the loss of focus and
    // CMCancelMode come here, and the state moves to 2 before the event, so one edit raises
    // OnEndEdit once even if the handler moves the focus.
    if (FEtatModification != 1) return;
    FEtatModification = 2;
    if (OnEndEdit) OnEndEdit(this);
}

void TKtSpellRichEdit::WMKillFocus(TMessage& AMessage) {
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
    if (OnKillFocus) OnKillFocus(this);
    MasquerInfoBulle();
    FinirEdition();
}

void TKtSpellRichEdit::CMCancelMode(TMessage& AMessage) {
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
    MasquerInfoBulle();
    FinirEdition();
}

void TKtSpellRichEdit::WMContextMenu(TMessage& AMessage) {
    // Qt asks for the menu on the right button's press: the release posts the control's own.
    const TPoint p = LParamVersPoint(AMessage.LParam);
    // (-1, -1) is the position of a menu asked for by keyboard, which goes on whatever the mouse
    // button does.
    if ((p.X != -1 || p.Y != -1) && GetKeyState(VK_RBUTTON) < 0) {
        AMessage.Result = 1;
        return;
    }
    MasquerInfoBulle();
    if (FMenus && FMenus->OuvrirMenuContextuel(AMessage)) {
        AMessage.Result = 1;
        return;
    }
    // Reached when there are no menus or they did not open one: the inherited handling decides.
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
}

void TKtSpellRichEdit::CMVisibleChanged(TMessage& AMessage) {
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
    // The control itself shown, as the window's own show message comes: not each time its
    // form is shown, which would undo the caret its owner placed before showing the form.
    if (Visible() && WidgetAllocated()) Perform(EM_SETSEL, 0, 0);
}

void TKtSpellRichEdit::CMEnabledChanged(TMessage& AMessage) {
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
    AppliquerCouleurFond();
}

void TKtSpellRichEdit::CMFontChanged(TMessage& AMessage) {
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
    // Measured even without a window, and before the frame, whose calculation uses the new line
    // height. The count then measures its texts again in the new font.
    MesurerLigne();
    if (!WidgetAllocated()) return;
    CompterCaracteres();
    AppliquerChangementCadre();
}

void TKtSpellRichEdit::AjouterControleTitre(TDrawControl* AControle) {
    if (!AControle) return;
    // The control passes to this edit, whose destructor frees it, so the caller must not free it.
    // The order of adding is the order from right to left in the title band.
    FControlesTitre.push_back(AControle);
    DessinerBandeaux();
}
