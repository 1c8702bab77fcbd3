#pragma once
// The developers' editor of the HTML texts the renderer draws: shows a text as indented
// source, colours tags, attribute names and quoted values, marks the tag names the renderer
// does not know with a wavy red underline, proposes the renderer's words while the user types
// inside a tag, and keeps the indentation while editing. TShowSourceForm is the window that
// shows one on its own (AfficherSource).

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/controls/KtSuggestListBox.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "platform/vcl/EditionRiche.h"

#include <cstdint>
#include <memory>
#include <vector>

class TButton;
class TKtHTMLMemoDebug;
class TStringList;

// The memo's proposal list: the chosen word goes to the memo's InsererSuggestion.
class TSuggestListBoxHTMLMemoDebug : public TSuggestListBox {
    KT_CLASSE(TSuggestListBoxHTMLMemoDebug, TSuggestListBox)
public:
    TSuggestListBoxHTMLMemoDebug(TComponent* AOwner, IHTMLMemoDebug* AMemo);
    // Hides the list when no item is selected, else inserts the selected one.
    void ValiderSuggestion() override;

private:
    // The memo owns the list: a plain pointer, no count.
    IHTMLMemoDebug* FMemo;
};

class TKtHTMLMemoDebug : public TCustomRichEdit, public virtual IHTMLMemoDebug {
    KT_CLASSE(TKtHTMLMemoDebug, TCustomRichEdit)
public:
    // A tag of one line: the 1-based positions of its "<" and of its ">" (of the line's last
    // character while the tag is unclosed).
    struct TypeMatch {
        int32_t Start = 0;
        int32_t Stop = 0;
    };

    explicit TKtHTMLMemoDebug(TComponent* AOwner);
    ~TKtHTMLMemoDebug() override;

    // Owned by its owner, not counted.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    void InsererSuggestion(const String& AMot) override;
    bool AfficherSource(const String& AText, TRect& ARect, const Ref<TApplyProc>& AApply) override;

    // The renderer's words (204, one empty), in their lists' order.
    void ChargerVocabulaire();
    // Indents, then colours when asked, under the hourglass, the caret kept.
    void FormaterSource(bool AColorer);
    void Indenter();
    void ColorerTout();
    void ColorerLigne(int32_t AOffset, const String& ALigne);
    // Colours each AOuvrant..AFermant span of the line (inside one of APlages when given);
    // true when it coloured one.
    bool ColorerEntre(const String& ALigne, int32_t AOffset, Char AOuvrant, Char AFermant,
                      TColor ACouleur, const std::vector<TypeMatch>* APlages);
    void ProposerSuggestions();
    // Home and Backspace over indentation; false when they leave the key to the editor.
    bool ToucheDebut();
    bool ToucheRetourArriere();
    void IndenterNouvelleLigne();
    void ColorerLigneCourante();

    TStringList* Mots() const { return FMots.get(); }
    TSuggestListBoxHTMLMemoDebug* ListeSuggestions() const { return FListe; }
    bool ColorationVivante() const { return FColorationVivante; }

protected:
    void WndProc(TMessage& AMessage) override;

private:
    // The word at the caret; remembers its bounds. Empty (list hidden) on an empty line or a
    // caret past the line's end.
    String MotSousCurseur();
    void ToucheBas(TMessage& AMessage);
    bool ToucheListe(uint16_t ATouche);
    void ApresCaractere(Char ACaractere);
    void RelancerMinuterie();
    void MasquerListe();
    void PlacerListe();
    void Colorer(int32_t ADebut, int32_t AFin, TColor ACouleur, uint8_t ASoulignement, bool AGras);
    void RemplacerDansLigne(int32_t ALigne, int32_t AColonne, int32_t ALongueur,
                            const String& ATexte);

    bool FColorationVivante = false;
    uintptr_t FMinuterie = 0;
    std::unique_ptr<TStringList> FMots;
    TSuggestListBoxHTMLMemoDebug* FListe = nullptr;
    int32_t FDebutMot = 0;
    int32_t FFinMot = 0;
    // The character that follows a key this memo took is not the editor's either.
    bool FAvalerCaractere = false;
};

// The window that shows a memo on its own, with "Apply" and the conversion to a source string.
class TShowSourceForm : public TKtSkinForm {
    KT_CLASSE(TShowSourceForm, TKtSkinForm)
public:
    using TKtSkinForm::TKtSkinForm;

    TButton* BtnApply = nullptr;
    TButton* BtnConvertir = nullptr;
    TKtHTMLMemoDebug* Memo = nullptr;
    Ref<TApplyProc> Receveur;
    // The place and size asked by the caller; empty for the designed ones.
    TRect Bornes;

protected:
    void DoShow() override;
};

namespace KtHTMLMemoDebug {

// The recolouring timer of the memo and its delay.
constexpr uintptr_t IdMinuterieColoration = 10;
constexpr uint32_t DelaiColorationMs = 200;

// The indentation of a text: one tag or text run a line, two spaces a level.
String TexteIndente(const String& ATexte);
// The lines as a source-code string expression: "  'l1'", then "+ 'l2'" a line, then ";".
String ExpressionSource(const TStrings& ALignes);

} // namespace KtHTMLMemoDebug
