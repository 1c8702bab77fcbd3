#pragma once
// The class library's rich edit over QTextEdit: TCustomRichEdit / TRichEdit with Lines,
// the selection, character formats through EM_SETCHARFORMAT (underline kinds and colours
// kept as extra selections, so they never become undo steps), the position and word-break
// messages, the event mask with its EN_ notifications reflected as CN_COMMAND/CN_NOTIFY,
// and no OLE document (EM_GETOLEINTERFACE gives no interface); EM_SETOLECALLBACK registers a
// callback whose QueryAcceptData is asked before any paste or drop.
// Positions count a line break as one character, as the rich edit's do; with WordWrap the
// lines are the displayed ones.

#include "platform/rtl/Interfaces.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Saisies.h" // TScrollStyle, shared with the memo

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTextEdit;
class TCustomRichEdit;
class TLignesRichEdit;

namespace plateforme {
class TEditeurRicheQt;
}

// --- the rich edit's structures and constants ---------------------------------------------

struct CHARRANGE {
    int32_t cpMin = 0;
    int32_t cpMax = 0;
};

struct POINTL {
    int32_t x = 0;
    int32_t y = 0;
};

struct GETTEXTLENGTHEX {
    uint32_t flags = 0;
    uint32_t codepage = 0;
};

struct NMHDR {
    HWND hwndFrom = nullptr;
    uintptr_t idFrom = 0;
    uint32_t code = 0;
};

struct SELCHANGE {
    NMHDR nmhdr;
    CHARRANGE chrg;
    uint16_t seltyp = 0;
};

struct ENLINK {
    NMHDR nmhdr;
    uint32_t msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CHARRANGE chrg;
};

// The character format with the system's layout: 92 bytes up to szFaceName (CHARFORMAT),
// 116 with the second part; cbSize says which one the sender gives.
struct CHARFORMAT2 {
    uint32_t cbSize = sizeof(CHARFORMAT2);
    uint32_t dwMask = 0;
    uint32_t dwEffects = 0;
    int32_t yHeight = 0; // twips
    int32_t yOffset = 0;
    uint32_t crTextColor = 0;
    uint8_t bCharSet = 0;
    uint8_t bPitchAndFamily = 0;
    char16_t szFaceName[32] = {};
    uint16_t wWeight = 0;
    int16_t sSpacing = 0;
    uint32_t crBackColor = 0;
    uint32_t lcid = 0;
    uint32_t dwReserved = 0;
    int16_t sStyle = 0;
    uint16_t wKerning = 0;
    uint8_t bUnderlineType = 0;
    uint8_t bAnimation = 0;
    uint8_t bRevAuthor = 0;
    uint8_t bUnderlineColor = 0;
};
static_assert(sizeof(CHARFORMAT2) == 116, "the system's CHARFORMAT2W is 116 bytes");
constexpr uint32_t TAILLE_CHARFORMAT = 92;

// EM_SETCHARFORMAT's scope.
constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_WORD = 0x0002;
constexpr WPARAM SCF_ALL = 0x0004;

constexpr uint32_t CFM_BOLD = 0x00000001;
constexpr uint32_t CFM_ITALIC = 0x00000002;
constexpr uint32_t CFM_UNDERLINE = 0x00000004;
constexpr uint32_t CFM_STRIKEOUT = 0x00000008;
constexpr uint32_t CFM_WEIGHT = 0x00400000;
constexpr uint32_t CFM_UNDERLINETYPE = 0x00800000;
constexpr uint32_t CFM_BACKCOLOR = 0x04000000;
constexpr uint32_t CFM_FACE = 0x20000000;
constexpr uint32_t CFM_COLOR = 0x40000000;
constexpr uint32_t CFM_SIZE = 0x80000000;

constexpr uint32_t CFE_BOLD = 0x00000001;
constexpr uint32_t CFE_ITALIC = 0x00000002;
constexpr uint32_t CFE_UNDERLINE = 0x00000004;
constexpr uint32_t CFE_STRIKEOUT = 0x00000008;
constexpr uint32_t CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
constexpr uint32_t CFE_AUTOCOLOR = CFM_COLOR;

// The underline kinds of bUnderlineType.
constexpr uint8_t CFU_UNDERLINENONE = 0;
constexpr uint8_t CFU_UNDERLINE = 1;
constexpr uint8_t CFU_UNDERLINEWORD = 2;
constexpr uint8_t CFU_UNDERLINEDOUBLE = 3;
constexpr uint8_t CFU_UNDERLINEDOTTED = 4;
constexpr uint8_t CFU_UNDERLINEDASH = 5;
constexpr uint8_t CFU_UNDERLINEDASHDOT = 6;
constexpr uint8_t CFU_UNDERLINEDASHDOTDOT = 7;
constexpr uint8_t CFU_UNDERLINEWAVE = 8;
constexpr uint8_t CFU_UNDERLINETHICK = 9;
constexpr uint8_t CFU_UNDERLINEHAIRLINE = 10;
constexpr uint8_t CFU_UNDERLINEDOUBLEWAVE = 11;
constexpr uint8_t CFU_UNDERLINEHEAVYWAVE = 12;
constexpr uint8_t CFU_UNDERLINELONGDASH = 13;

// The margins of the text, and their sides.
constexpr uint32_t EM_SETMARGINS = 0x00D3;
constexpr uint32_t EM_GETMARGINS = 0x00D4;
constexpr WPARAM EC_LEFTMARGIN = 0x0001;
constexpr WPARAM EC_RIGHTMARGIN = 0x0002;

// EM_GETTEXTLENGTHEX's flags.
constexpr uint32_t GTL_DEFAULT = 0;
constexpr uint32_t GTL_USECRLF = 1;
constexpr uint32_t GTL_PRECISE = 2;
constexpr uint32_t GTL_CLOSE = 4;
constexpr uint32_t GTL_NUMCHARS = 8;
constexpr uint32_t GTL_NUMBYTES = 16;

// EM_FINDWORDBREAK's codes.
constexpr WPARAM WB_LEFT = 0;
constexpr WPARAM WB_RIGHT = 1;
constexpr WPARAM WB_ISDELIMITER = 2;
constexpr WPARAM WB_CLASSIFY = 3;
constexpr WPARAM WB_MOVEWORDLEFT = 4;
constexpr WPARAM WB_MOVEWORDRIGHT = 5;
constexpr WPARAM WB_LEFTBREAK = 6;
constexpr WPARAM WB_RIGHTBREAK = 7;
// WB_CLASSIFY's answer bits.
constexpr LRESULT WBF_ISWHITE = 0x10;
constexpr LRESULT WBF_BREAKLINE = 0x20;

// The event mask and its notifications.
constexpr uint32_t ENM_NONE = 0x00000000;
constexpr uint32_t ENM_CHANGE = 0x00000001;
constexpr uint32_t ENM_UPDATE = 0x00000002;
constexpr uint32_t ENM_SCROLL = 0x00000004;
constexpr uint32_t ENM_KEYEVENTS = 0x00010000;
constexpr uint32_t ENM_MOUSEEVENTS = 0x00020000;
constexpr uint32_t ENM_REQUESTRESIZE = 0x00040000;
constexpr uint32_t ENM_SELCHANGE = 0x00080000;
constexpr uint32_t ENM_PROTECTED = 0x00200000;
constexpr uint32_t ENM_LINK = 0x04000000;

constexpr uint16_t EN_CHANGE = 0x0300;
constexpr uint16_t EN_UPDATE = 0x0400;
constexpr uint16_t EN_MAXTEXT = 0x0501;
constexpr uint32_t EN_SELCHANGE = 0x0702;
constexpr uint32_t EN_LINK = 0x070B;

constexpr uint16_t SEL_EMPTY = 0x0000;
constexpr uint16_t SEL_TEXT = 0x0001;
constexpr uint16_t SEL_MULTICHAR = 0x0004;

// EM_GETTEXTLENGTHEX given no structure: the system's E_INVALIDARG.
constexpr LRESULT E_INVALIDARG_RICHE = static_cast<LRESULT>(static_cast<int32_t>(0x80070057));

// --- the OLE callback ------------------------------------------------------------------------

// What QueryAcceptData is asked for.
constexpr uint32_t RECO_PASTE = 0;
constexpr uint32_t RECO_DROP = 1;
constexpr uint32_t RECO_COPY = 2;
constexpr uint32_t RECO_CUT = 3;
constexpr uint32_t RECO_DRAG = 4;

// The rich edit's OLE callback, in the system's slot order. Objects, storages and data
// objects have no stand-in here: those parameters stay untyped and are given null. The
// layer asks only QueryAcceptData: before a paste (RECO_PASTE) or a drop (RECO_DROP), with
// fReally set; any answer but S_OK inserts nothing (the callback may have inserted itself).
class IRichEditOleCallback : public virtual IInterface {
    KT_INTERFACE(IRichEditOleCallback, "{00020D03-0000-0000-C000-000000000046}")
public:
    virtual HRESULT GetNewStorage(void** lplpstg) = 0;
    virtual HRESULT GetInPlaceContext(void** lplpFrame, void** lplpDoc, void* lpFrameInfo) = 0;
    virtual HRESULT ShowContainerUI(bool fShow) = 0;
    virtual HRESULT QueryInsertObject(TGUID* lpclsid, void* lpstg, int32_t cp) = 0;
    virtual HRESULT DeleteObject(void* lpoleobj) = 0;
    virtual HRESULT QueryAcceptData(void* lpdataobj, uint32_t* lpcfFormat, uint32_t reco,
                                    bool fReally, void* hMetaPict) = 0;
    virtual HRESULT ContextSensitiveHelp(bool fEnterMode) = 0;
    virtual HRESULT GetClipboardData(CHARRANGE* lpchrg, uint32_t reco, void** lplpdataobj) = 0;
    virtual HRESULT GetDragDropEffect(bool fDrag, uint32_t grfKeyState, uint32_t* pdwEffect) = 0;
    virtual HRESULT GetContextMenu(uint16_t seltype, void* lpoleobj, CHARRANGE* lpchrg,
                                   void** lphmenu) = 0;
};

// --- attributes ----------------------------------------------------------------------------

enum TAttributeType : uint8_t { atSelected, atDefaultText };

// SelAttributes and DefAttributes: the character format of the selection (or the control's
// default one), read and written through EM_GETCHARFORMAT / EM_SETCHARFORMAT.
class TTextAttributes : public TPersistent {
    KT_CLASSE(TTextAttributes, TPersistent)
public:
    TTextAttributes(TCustomRichEdit* ARichEdit, TAttributeType AType);

    TColor Color() const;
    void SetColor(TColor AValue);
    String Name() const;
    void SetName(const String& AValue);
    int32_t Size() const; // points
    void SetSize(int32_t AValue);
    int32_t Height() const; // pixels at the screen's density
    void SetHeight(int32_t AValue);
    TFontStyles Style() const;
    void SetStyle(TFontStyles AValue);
    void Assign(TPersistent* ASource) override;

private:
    CHARFORMAT2 Lire() const;
    void Ecrire(const CHARFORMAT2& AFormat);
    TCustomRichEdit* FRichEdit;
    TAttributeType FType;
};

// OnLinkClick: a click on an address of the text, with EnableURLs.
using TRichEditLinkClickEvent =
    std::function<void(TCustomRichEdit* Sender, const String& URLText, TMouseButton Button)>;

// --- the rich edit ---------------------------------------------------------------------------

class TCustomRichEdit : public TWinControl {
    KT_CLASSE(TCustomRichEdit, TWinControl)
    KT_TABLE_MESSAGES(TCustomRichEdit)
public:
    explicit TCustomRichEdit(TComponent* AOwner);
    ~TCustomRichEdit() override;

    // --- text ---
    // The lines (displayed lines with WordWrap); Text is the whole text with CR LF.
    TStrings* Lines() const { return FLignes.get(); }
    void SetText(const String& AValue) override;
    // The length as the window counts it: a line break is one character.
    int32_t GetTextLen();
    void Clear();

    // --- selection ---
    int32_t SelStart();
    void SetSelStart(int32_t AValue);
    int32_t SelLength();
    void SetSelLength(int32_t AValue);
    String SelText();
    void SetSelText(const String& AValue);
    void SelectAll();
    void ClearSelection();
    // The caret's column (X) and line (Y).
    TPoint CaretPos();
    void SetCaretPos(const TPoint& AValue);
    TTextAttributes* SelAttributes() const { return FSelAttributes.get(); }
    TTextAttributes* DefAttributes() const { return FDefAttributes.get(); }

    // --- editing ---
    bool Modified();
    void SetModified(bool AValue);
    bool CanUndo();
    void Undo();
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

    // --- properties ---
    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool AValue) { FPlainText = AValue; }
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t AValue);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool AValue) { FWantReturns = AValue; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool AValue);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValue);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle AValue);
    bool HideScrollBars() const { return FHideScrollBars; }
    void SetHideScrollBars(bool AValue);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool AValue);
    bool EnableURLs() const { return FEnableURLs; }
    void SetEnableURLs(bool AValue) { FEnableURLs = AValue; }
    // The address under the mouse as hint (with EnableURLs and the control's ShowHint).
    bool ShowURLHint = false;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelectionChange;
    TRichEditLinkClickEvent OnLinkClick;

    // The extra selections that draw the underlines, for tests and painting checks: each
    // with its range, its Qt underline style and colour (0xAARRGGBB, 0 for the text's).
    struct TSoulignement {
        int32_t Debut;
        int32_t Fin;
        uint8_t Type; // CFU_ kind as given
        int32_t StyleQt;
        uint32_t Couleur;
    };
    std::vector<TSoulignement> Soulignements();

    // One underline to set: its range, its CFU_ kind and its colour number (CHARFORMAT2's).
    struct TMarque {
        int32_t Debut;
        int32_t Fin;
        uint8_t Type;
        uint8_t Couleur;
    };
    // The underlines lying in ADebut..AFin (those across a bound cut at it) replaced by
    // AMarques, each within the range, in one pass over the underlines and one repaint of
    // those that changed: the same as clearing the range and setting each mark through
    // EM_SETCHARFORMAT, which goes over every underline at each call.
    void RemplacerSoulignements(int32_t ADebut, int32_t AFin, const std::vector<TMarque>& AMarques);

    // The part of the text changed since the last OublierModifications (or since the
    // window was made), in today's positions: cpMin..cpMax, {-1, -1} when none; a change of
    // format alone is none.
    CHARRANGE PlageModifiee() const { return FModifiee; }
    void OublierModifications() { FModifiee = {-1, -1}; }

    // The underline colour index of CHARFORMAT2 as 0xAARRGGBB; 0 for 0 (the text's colour)
    // and for an unknown index.
    static uint32_t CouleurSoulignement(uint8_t AIndex);

protected:
    friend class plateforme::TEditeurRicheQt;
    friend class TTextAttributes;
    friend class TLignesRichEdit;

    void CreerWidget() override;
    void CreateWnd() override;
    // EN_CHANGE: OnChange. EN_SELCHANGE: OnSelectionChange.
    virtual void Change();
    virtual void SelectionChange();
    // A click on an address (EN_LINK), with EnableURLs: OnLinkClick.
    virtual void DoLinkClick(const String& AURLText, TMouseButton AButton);

    void CNCommand(TMessage& AMessage);
    void CNNotify(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
    void CMColorChanged(TMessage& AMessage);
    void CMStyleChanged(TMessage& AMessage);
    // The non-client inset (WM_NCCALCSIZE) set around the text and its scroll bars.
    void CMBorderChanged(TMessage& AMessage);
    // The text's paint, offered first; the Qt widget draws it unless a derived class's
    // WM_PAINT takes it (does not call the inherited handler).
    void WMPaint(TMessage& AMessage);
    void CMHintShow(TMessage& AMessage);
    void WndProc(TMessage& AMessage) override;

private:
    QTextEdit* Editeur();
    void ChangementDocument(int APosition, int ARetires, int AAjoutes);
    void ChangementSelection();
    void AppliquerBarres();
    void AppliquerPolice();
    void AppliquerSelectionMasquee();
    void AppliquerEncart();
    void AppliquerMarges();
    // WM_PAINT on the canvas: whether the Qt widget paints the text.
    bool PeindrePeer(TCanvas& ACanevas);
    void ReconstruireSoulignements();
    int32_t LongueurFenetre();
    void ChoisirFenetre(int32_t AAncre, int32_t APosition);
    void RemplacerSelection(const String& ATexte, bool AAnnulable);
    bool AppliquerFormat(WPARAM AEtendue, const CHARFORMAT2* AFormat);
    void AppliquerSoulignements(uint32_t AMasque, const CHARFORMAT2& AFormat,
                                std::pair<uint8_t, uint8_t> ADonne, int32_t ADebut, int32_t AFin);
    void LireFormat(WPARAM AEtendue, CHARFORMAT2* AFormat);
    bool CliqueLien(int32_t APosition, TMouseButton AButton);
    // The address around the character at APosition; {-1, -1} when none.
    CHARRANGE PlageLien(int32_t APosition);
    // The registered callback's word on a paste or a drop: true lets the layer insert.
    bool DonneesAcceptees(uint32_t AReco);

    // The window's own messages, in the class's table.
    void EMGetSel(TMessage& AMessage);
    void EMSetSel(TMessage& AMessage);
    void EMExGetSel(TMessage& AMessage);
    void EMExSetSel(TMessage& AMessage);
    void EMReplaceSel(TMessage& AMessage);
    void WMGetDlgCode(TMessage& AMessage);
    void WMGetTextLength(TMessage& AMessage);
    void EMGetTextLengthEx(TMessage& AMessage);
    void EMGetLineCount(TMessage& AMessage);
    void EMLineFromChar(TMessage& AMessage);
    void EMExLineFromChar(TMessage& AMessage);
    void EMLineIndex(TMessage& AMessage);
    void EMLineLength(TMessage& AMessage);
    void EMCharFromPos(TMessage& AMessage);
    void EMPosFromChar(TMessage& AMessage);
    void EMFindWordBreak(TMessage& AMessage);
    void EMLineScroll(TMessage& AMessage);
    void EMScrollCaret(TMessage& AMessage);
    void EMGetFirstVisibleLine(TMessage& AMessage);
    void EMGetModify(TMessage& AMessage);
    void EMSetModify(TMessage& AMessage);
    void EMSetReadOnly(TMessage& AMessage);
    void EMCanUndo(TMessage& AMessage);
    void WMUndo(TMessage& AMessage); // and EM_UNDO
    void WMCut(TMessage& AMessage);
    void WMCopy(TMessage& AMessage);
    void WMPaste(TMessage& AMessage);
    void WMClear(TMessage& AMessage);
    void EMLimitText(TMessage& AMessage); // and EM_EXLIMITTEXT
    void EMGetEventMask(TMessage& AMessage);
    void EMSetEventMask(TMessage& AMessage);
    void EMGetOleInterface(TMessage& AMessage);
    void EMSetOleCallback(TMessage& AMessage);
    void EMSetBkgndColor(TMessage& AMessage);
    void EMSetCharFormat(TMessage& AMessage);
    // The left and right margins of the text (LOWORD and HIWORD of LParam), kept across new
    // texts; EM_GETMARGINS gives them back.
    void EMSetMargins(TMessage& AMessage);
    void EMGetMargins(TMessage& AMessage);
    void EMGetCharFormat(TMessage& AMessage);

    std::unique_ptr<TStrings> FLignes;
    std::unique_ptr<TTextAttributes> FSelAttributes;
    std::unique_ptr<TTextAttributes> FDefAttributes;
    plateforme::TEditeurRicheQt* FEditeur = nullptr;
    struct TPlages;
    std::unique_ptr<TPlages> FPlages;
    uint32_t FMasqueEvenements = 0;
    CHARRANGE FDerniereSelection{-1, -1};
    CHARRANGE FModifiee{-1, -1};
    bool FPlainText = false;
    int32_t FMaxLength = 0;
    bool FReadOnly = false;
    bool FWantReturns = true;
    bool FWantTabs = false;
    bool FWordWrap = true;
    TScrollStyle FScrollBars = ssNone;
    bool FHideScrollBars = true;
    bool FHideSelection = true;
    bool FEnableURLs = false;
    int32_t FMiseAJourTexte = 0;
    Ref<IRichEditOleCallback> FRappelOle;
    bool FPeintureNative = false;
    // Set by EM_SETMARGINS; until then Qt's own document margin.
    bool FMargesDonnees = false;
    uint16_t FMargeGauche = 0;
    uint16_t FMargeDroite = 0;
};

class TRichEdit : public TCustomRichEdit {
    KT_CLASSE(TRichEdit, TCustomRichEdit)
public:
    using TCustomRichEdit::TCustomRichEdit;
};
