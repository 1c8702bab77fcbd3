#pragma once
// The toolkit's multi-line text field with spell checking: the whole text is checked half a
// second after the last change, faulty words get a red wave and repeated words a dotted
// magenta line; around the text it draws an optional caption band, a counter band (count,
// caret position, overwrite mode, the line-break hint, the cog of the dictionaries menu) and
// a one-pixel border; it enforces a hard length limit on typing, pasting and any change,
// explains a refusal in a tip near the caret, sizes itself to its lines and draws a grey
// hint while empty. Its menus live in TMenusSpellRichEdit, which it owns.

#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Interfaces.h"
#include "platform/vcl/EditionRiche.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDrawButton;
class TDrawControl;
class TInfoTipWindow;
class TKtSpellRichEdit;
class TMenusSpellRichEdit;

// OnHauteurSouhaitee: the height computed from the lines differs from the current one.
using THauteurSouhaiteeEvent = std::function<void(TObject* Sender, int32_t AHauteur)>;

// The control's timers, window timers of its own window.
constexpr uintptr_t ID_TIMER_VERIFICATION = 100;
constexpr uintptr_t ID_TIMER_HAUTEUR = 101;
constexpr uintptr_t ID_TIMER_INFOBULLE = 102;

// The paste and drop filter registered with the window: only plain text goes in, cut to the
// room MaxLength leaves; a drop inserts nothing.
class TRichEditOleCallback : public TInterfacedObject, public virtual IRichEditOleCallback {
public:
    explicit TRichEditOleCallback(TKtSpellRichEdit* ARichEdit) : FRichEdit(ARichEdit) {}

    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return TInterfacedObject::_AddRef(); }
    int32_t _Release() override { return TInterfacedObject::_Release(); }

    HRESULT GetNewStorage(void** lplpstg) override;
    HRESULT GetInPlaceContext(void** lplpFrame, void** lplpDoc, void* lpFrameInfo) override;
    HRESULT ShowContainerUI(bool fShow) override;
    HRESULT QueryInsertObject(TGUID* lpclsid, void* lpstg, int32_t cp) override;
    HRESULT DeleteObject(void* lpoleobj) override;
    HRESULT QueryAcceptData(void* lpdataobj, uint32_t* lpcfFormat, uint32_t reco, bool fReally,
                            void* hMetaPict) override;
    HRESULT ContextSensitiveHelp(bool fEnterMode) override;
    HRESULT GetClipboardData(CHARRANGE* lpchrg, uint32_t reco, void** lplpdataobj) override;
    HRESULT GetDragDropEffect(bool fDrag, uint32_t grfKeyState, uint32_t* pdwEffect) override;
    HRESULT GetContextMenu(uint16_t seltype, void* lpoleobj, CHARRANGE* lpchrg,
                           void** lphmenu) override;

    // The control is going away: the callback no longer reaches it.
    void Oublier() { FRichEdit = nullptr; }

private:
    TKtSpellRichEdit* FRichEdit; // not owned
};

class TKtSpellRichEdit : public TCustomRichEdit {
    KT_CLASSE(TKtSpellRichEdit, TCustomRichEdit)
    KT_TABLE_MESSAGES(TKtSpellRichEdit)
public:
    explicit TKtSpellRichEdit(TComponent* AOwner);
    ~TKtSpellRichEdit() override;

    // --- text ---
    // With OnChange put aside, AffecterTexte; then the text counts as not modified.
    void SetTexte(const String& ATexte);
    // The text, trimmed first with AutoTrim; kept in TexteSauve too.
    void AffecterTexte(const String& ATexte);
    // The text, trimmed with AutoTrim.
    String GetTexteFinal();
    // GetTexteFinal cut to LimiteSouple characters (a line break counting one, given back as
    // CR LF), never inside a surrogate pair.
    String GetTexteLimite();
    // The user changed the text since SetTexte.
    bool EstModifie() const { return FEtatModification != 0; }
    uint8_t EtatModification() const { return FEtatModification; }
    // The grey hint of the empty control.
    const String& TexteAide() const { return FTexteAide; }
    void SetTexteAide(const String& ATexte);
    // The limit (MaxLength, else LimiteSouple) is positive and the text is longer.
    bool DepasseLimite();
    // The length as the window counts it (a line break is one character).
    int32_t LongueurTexte();

    // --- spell checking ---
    // Checks the whole text now and marks the errors; False when there is no checker, the
    // control is disabled or read-only, or the check failed (the former marks then stay).
    bool VerifierOrthographe();
    // A check of the whole text in 500 ms (timer 100 started again), when one may run: the
    // words, the language or the dictionaries changed.
    void DemanderVerification();
    // The timer's check after the user's changes: only the words around what changed since
    // the last check are checked again, the marks elsewhere stay where the text took them;
    // the whole text when a whole check is owed. True when nothing changed.
    bool VerifierModifications();
    // The next error from the caret, wrapping to the first.
    bool ErreurSuivante(TSpellingErrorRec& AErreur);
    // The selection replaced by ATexte, its trailing blanks kept; with AGarderPosition the
    // caret goes back to the former start. False when nothing is selected.
    bool RemplacerSelection(const String& ATexte, bool AGarderPosition);
    // The suggestions of the error that is exactly selected, and its corrective action.
    void SuggestionsSelection(std::vector<String>& ASuggestions, uint32_t& AAction);
    // The errors of the last check.
    const std::vector<TSpellingErrorRec>& Erreurs() const { return FErreurs; }
    // A check is applying its marks.
    bool VerificationEnCours() const { return FVerificationEnCours; }

    // --- menus (TMenusSpellRichEdit) ---
    void OuvrirParametresLangues();
    void EditerDictionnairesPerso();
    TMenusSpellRichEdit* Menus() const { return FMenus.get(); }
    TDrawButton* BoutonCorrecteur() const { return FBoutonCorrecteur; }
    // The rich edit's built-in proofing: never on together with SpellCheckingKorva; always
    // off here, the platform has none.
    bool CorrectionIntegree() const { return FCorrectionIntegree; }

    // --- published properties ---
    bool SpellCheckingKorva() const { return FSpellCheckingKorva; }
    void SetSpellCheckingKorva(bool AValue);
    bool AutoTrim() const { return FAutoTrim; }
    void SetAutoTrim(bool AValue);
    // The caption band's text (not the control's text).
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& AValue);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool AValue);
    bool ShowCharCount() const { return FShowCharCount; }
    void SetShowCharCount(bool AValue);
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool AValue);
    int32_t MaxVisibleLines() const { return FMaxVisibleLines; }
    void SetMaxVisibleLines(int32_t AValue);
    // The height of the lines (CalculerHauteur); the class library's own auto-size stays off.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValue) override;
    // The inherited MaxLength is the hard limit; setting it enforces and counts again.
    void SetMaxLength(int32_t AValue);
    void SetReadOnly(bool AValue);
    void SetWantReturns(bool AValue);

    bool AvecCorrecteurAvance() const { return FAvecCorrecteurAvance; }
    void SetAvecCorrecteurAvance(bool AValue) { FAvecCorrecteurAvance = AValue; }
    // Only shows in the counter and cuts GetTexteLimite; 0 none.
    int32_t LimiteSouple() const { return FLimiteSouple; }
    void SetLimiteSouple(int32_t AValue);
    TColor CouleurBandeauTitre() const { return FCouleurBandeauTitre; }
    void SetCouleurBandeauTitre(TColor AValue);

    TOnCountCharProc OnCountChar;
    TNotifyEvent OnKillFocus;
    // Once when the control loses the focus after the user changed its text; whoever opens
    // the correction dialog puts it aside meanwhile.
    TNotifyEvent OnEndEdit;
    TNotifyEvent OnApresDessinCadre;
    THauteurSouhaiteeEvent OnHauteurSouhaitee;

    // --- the frame, counter and limits ---
    const TCountCharInfo& InfosCompteur() const { return FInfosCompteur; }
    bool CompteurModifie() const { return FCompteurModifie; }
    bool ModeRemplacement() const { return FModeRemplacement; }
    // The text "0"'s height in the control's font.
    int32_t HauteurLigne() const { return FHauteurLigne; }
    // The band height: |font height| + 4.
    int32_t HauteurBandeau();
    // The counter band is shown: ShowCharCount and taller than three lines.
    bool BandeauCompteurVisible();
    int32_t HauteurSouhaitee() const { return FHauteurSouhaitee; }
    int32_t LignesVisibles() const { return FLignesVisibles; }
    // Drawn controls at the right of the caption band (made with Creer, hosted by this
    // control): owned, freed with it.
    void AjouterControleTitre(TDrawControl* AControle);
    const std::vector<TDrawControl*>& ControlesTitre() const { return FControlesTitre; }
    // The counter counted again.
    void CompterCaracteres();
    // Nothing selected and the length at MaxLength; shows the limit tip, else hides it.
    bool LimiteAtteinte();
    // A text longer than MaxLength cut to it.
    void TronquerALaLimite();
    // The bands drawn again (APartiel: only the fills and the border).
    void DessinerBandeaux(bool APartiel = false);
    // The height asked for (timer 101), or computed at once.
    void DemanderHauteur();
    void CalculerHauteur(bool ALigneEnPlus);
    // The tip near the caret; an empty text hides it.
    void AfficherInfoBulle(const String& ATexte);
    void MasquerInfoBulle();
    TInfoTipWindow* InfoBulle() const { return FInfoBulle.get(); }
    bool InfoBulleAffichee() const { return (FInfoBullesAffichees & 1) != 0; }
    // OnEndEdit when the user changed the text since the last one.
    void FinirEdition();
    // The background colour of the current enabled and read-only states.
    void AppliquerCouleurFond();
    // The colour of a counter colour.
    static TColor CouleurMemo(TypeMemoFontColor ACouleur);

    // The paste filter: the clipboard's plain text in place of the selection, cut to the
    // room MaxLength leaves. The OLE callback's QueryAcceptData.
    void CollerTexte();

protected:
    void CreateWnd() override;
    void DestroyHandle() override;
    void Change() override;
    void WndProc(TMessage& AMessage) override;
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void KeyPress(Char& AKey) override;
    void KeyUp(uint16_t& AKey, TShiftState AShift) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    void Resize() override;

    void WMNCCalcSize(TMessage& AMessage);
    void WMNCPaint(TMessage& AMessage);
    void WMNCHitTest(TMessage& AMessage);
    void WMNCMouseMove(TMessage& AMessage);
    void WMNCLButtonDown(TMessage& AMessage);
    void WMNCLButtonUp(TMessage& AMessage);
    void WMNCMouseLeave(TMessage& AMessage);
    void WMPaint(TMessage& AMessage);
    void WMTimer(TMessage& AMessage);
    void WMKillFocus(TMessage& AMessage);
    void WMContextMenu(TMessage& AMessage);
    void CMCancelMode(TMessage& AMessage);
    void CMVisibleChanged(TMessage& AMessage);
    void CMEnabledChanged(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);

private:
    bool Verifier(bool AToutLeTexte);
    void DemanderVerificationModifications();
    void ArreterTimer(uintptr_t AId);
    void DemarrerTimer(uintptr_t AId, uint32_t AMs);
    void TickInfoBulle();
    void AppliquerChangementCadre();
    void MesurerLigne();
    void PlacerBoutonsTitre(TCanvas& ACanvas, int32_t AH);
    void DessinerCompteur(TCanvas& ACanvas, int32_t AH);
    void PreparerPoliceBandeau(TCanvas& ACanvas);
    int32_t LargeurTexte(const String& ATexte);
    void RelacherControleEnfonce();
    TDrawControl* ControleCadreEn(const TPoint& APoint);
    TPoint PointFenetre(const TMessage& AMessage);

    String FTexteSauve;
    bool FTimerVerification = false;
    bool FTimerHauteur = false;
    bool FTimerInfoBulle = false;
    uint8_t FInfoBullesAffichees = 0; // set of 8 flags; only flag 0 (the limit tip) is used
    std::unique_ptr<TInfoTipWindow> FInfoBulle;
    int32_t FDureeInfoBulle = 0;
    TPoint FDecalageInfoBulle;
    bool FModeRemplacement = false;
    bool FShowCharCount = true;
    bool FShowBorder = true;
    bool FShowCaption = false;
    bool FAvecCorrecteurAvance = true;
    uint8_t FEtatModification = 0;
    int32_t FHauteurLigne = 13;
    String FTexteAide;
    String FCaption;
    TColor FCouleurBandeauTitre = 0;
    bool FVerificationEnCours = false;
    TCountCharInfo FInfosCompteur;
    bool FCompteurModifie = false;
    int32_t FLargeurCompteur = 0;
    int32_t FLargeurAideSautLigne = 0;
    TDrawButton* FBoutonCorrecteur = nullptr; // owned
    bool FAutoTrim = true;
    int32_t FLignesVisibles = 0;
    bool FChangementCadreEnCours = false;
    bool FChangementCadreAttendu = false;
    bool FTexteAideDessine = false;
    int32_t FHauteurSouhaitee = 0;
    bool FChangementHauteurEnCours = false;
    int32_t FMaxVisibleLines = 0;
    int32_t FLimiteSouple = 0;
    String FDernierTexte;
    std::vector<TDrawControl*> FControlesTitre; // owned
    std::vector<TSpellingErrorRec> FErreurs;
    // The next check goes over the whole text (the first, or the checker changed).
    bool FVerificationComplete = true;
    // The window's length when the errors were found: the shift of those after a change.
    int32_t FLongueurVerifiee = 0;
    // The checker's words when the errors were found (IKorvaSpellChecker::EtatMots).
    uint64_t FEtatMotsVerifie = 0;
    bool FSpellCheckingKorva = true;
    bool FCorrectionIntegree = false;
    Ref<TRichEditOleCallback> FRappelOle;
    std::unique_ptr<TMenusSpellRichEdit> FMenus;
    TDrawControl* FControleSurvole = nullptr; // not owned
    TDrawControl* FControleEnfonce = nullptr; // not owned
    bool FAutoSize = false;
    // The non-client canvas while WM_NCPAINT runs: the bands are drawn only then.
    TCanvas* FCanevasCadre = nullptr;
};
