#pragma once
// The incremental-search edit: the owner gives candidate strings (each with an object); 150 ms
// after the last keystroke the typed words are matched against them without regard to case or
// accents, the matches are ranked and the best ones shown in a drop-down under the edit with
// the matched letters highlighted. Choosing a row makes it the selected entry.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/controls/I_SmartSearch.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "foundation/containers/GenericsListe.h"
#include "platform/vcl/DessinElements.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class TCanvas;
class TGraphic;
class TKtListBox;
class TKtSmartSearch;
class TStringList;
class TStrings;
struct TMessage;

enum TMatchType : uint8_t { mtPerfect, mtMediumPos, mtLow };

enum TypeSearchDepth : uint8_t { sdExactContains, sdPosDependant, sdPosIndependant, sdCustom };

// One match.
struct TResultInfo {
    TObject* FObject = nullptr; // not owned
    String FString;
    int32_t FMatchLevel = 0; // higher is better
    TMatchType FMatchType = mtLow;
    // One value per character of the candidate's normalised form: 1 inside a matched word.
    // A whole or contiguous match keeps only its run and makes the mask when it is first read
    // (a search may match half of a long list, of which a few rows are ever painted).
    const TypeListe<int32_t>& WordMask() const;
    void SetWordMask(std::span<const int32_t> AMasque);
    // The run of 1s: 0-based start and length, in a normalised form of ALongueur characters.
    void SetPlageMasque(int32_t ADebut, int32_t ALongueurPlage, int32_t ALongueur);

private:
    mutable TypeListe<int32_t> FWordMask;
    int32_t FDebutPlage = 0;
    mutable int32_t FLongueurPlage = -1; // -1: FWordMask is the mask
    int32_t FLongueurTexte = 0;
};

// The matches, kept in the order given at creation.
class TSearchResults {
public:
    using TComparateur = std::function<bool(const TResultInfo&, const TResultInfo&)>;
    explicit TSearchResults(TComparateur AOrdre = {});

    int32_t Count() const { return static_cast<int32_t>(FResultats.size()); }
    const TResultInfo& Items(int32_t AIndex) const { return FResultats.at(size_t(AIndex)); }
    void Clear() { FResultats.clear(); }
    void Reserver(size_t ANombre) { FResultats.reserve(ANombre); }
    void Add(TResultInfo&& AResultat) { FResultats.push_back(std::move(AResultat)); }
    // Not stable.
    void Sort();
    void SetOrdre(TComparateur AOrdre) { FOrdre = std::move(AOrdre); }

private:
    std::vector<TResultInfo> FResultats;
    TComparateur FOrdre;
};

namespace KtSmartSearch {

// Timer and private messages of the edit and its drop-down.
constexpr uintptr_t IdMinuterieRecherche = 300;
constexpr uint32_t DelaiRechercheMs = 150;
constexpr uint32_t WM_LIGNELISTE = 0x1401;   // to the drop-down: wParam flag, lParam row
constexpr uint32_t WM_LIGNECHOISIE = 0x1402; // to the edit, same parameters
constexpr uint32_t WM_PERTEFOCUS = 0x1403;   // to the edit, posted when it loses the focus
// The light theme's highlight; painting asks KtJeuxCouleurs::CouleurSurlignageRecherche.
constexpr TColor CouleurSurlignage = 0xE6D8AD;

// What the ranking keeps of a candidate list, made once for it: the normalised forms end to
// end in one buffer (each search reads them in order), and each given string's rank in
// code-unit order (the sort compares numbers, not strings).
class TTextesNormalises {
public:
    // From the candidates' given strings.
    void Preparer(const TStrings& ACandidats);
    void Vider() {
        FTextes.clear();
        FFins.clear();
        FRangs.clear();
    }
    size_t Nombre() const { return FFins.size(); }
    bool EstVide() const { return FFins.empty(); }
    std::u16string_view Texte(size_t AIndex) const {
        const size_t debut = AIndex == 0 ? 0 : FFins[AIndex - 1];
        return std::u16string_view(FTextes).substr(debut, FFins[AIndex] - debut);
    }
    uint32_t Rang(size_t AIndex) const { return FRangs[AIndex]; }

private:
    void Ajouter(const String& ATexte) {
        FTextes += ATexte;
        FFins.push_back(FTextes.size());
    }

    String FTextes;
    std::vector<size_t> FFins;
    std::vector<uint32_t> FRangs;
};

// Upper case (the user's locale), then without diacritics; the length stays for Latin texts.
String Normaliser(const String& ATexte);
// The words of a normalised query: split at runs of blanks, a double-quoted group one word.
std::vector<String> Mots(const String& AQuery);
// Higher level first, equal levels by string in code-unit order.
bool OrdreResultats(const TResultInfo& A, const TResultInfo& B);
// The ranking of the trimmed text ATexte over the candidates (ANormalises holds their
// normalised forms, in order); AResultats is emptied first. The best AMaxResults matches come
// first, in order (every match when AMaxResults is not positive); the others follow in the
// candidates' order.
void Classer(const String& ATexte, const TStrings& ACandidats, const TTextesNormalises& ANormalises,
             TypeSearchDepth AProfondeur, int32_t AMaxResults, TSearchResults& AResultats);
// The [start, end) ranges of the runs of 1 in a mask.
std::vector<std::pair<int32_t, int32_t>> PlagesMasque(const TypeListe<int32_t>& AMasque);
// The ranges of every occurrence of every word in a normalised text.
std::vector<std::pair<int32_t, int32_t>> PlagesMots(const String& ANormalise,
                                                    const std::vector<String>& AMots);

// The module's start and end: the edits' style hook for the class.
void Initialiser();
void Finaliser();

} // namespace KtSmartSearch

using TUpdateValueEvent = std::function<void(TObject* ASender, const String& AText)>;
using TDropDownChangeEvent =
    std::function<void(TObject* ASender, const String& AItemString, TObject* AItemObject,
                       TObject* APreviewer, int32_t& APreviewHeight)>;
using TDropDownDrawItemEvent = std::function<void(
    TObject* ASender, TCanvas* ACnvs, int32_t ARow, const String& AItemString, TObject* AItemObject,
    const TRect& ATxtRect, TOwnerDrawState AState, TGraphic*& AItemGraphic,
    TypeInfoChar& ATessFontInfo, bool& ADefaultDrawing)>;
using TSearchDoneEvent =
    std::function<void(TObject* ASender, const String& AText, TSearchResults* ASearchResults)>;

// The drop-down: a borderless popup owned by the edit, holding the list, the candidates and
// their normalised forms, and the results of the last search.
class TKtListBoxForm : public TKtSkinPanel {
    KT_CLASSE(TKtListBoxForm, TKtSkinPanel)
public:
    TKtListBoxForm(TComponent* AOwner, TKtSmartSearch* AEdit);
    ~TKtListBoxForm() override;

    TKtListBox* ListBox() const { return FListBox; }
    TStringList* Candidats() const { return FCandidats.get(); }
    TSearchResults* Resultats() const { return FResultats.get(); }
    // Rebuilt when empty or of another count than the candidates.
    const KtSmartSearch::TTextesNormalises& Normalises();
    void ViderNormalises() { FNormalises.Vider(); }
    const String& TexteRecherche() const { return FTexteRecherche; }
    void SetTexteRecherche(const String& AValue) { FTexteRecherche = AValue; }
    bool GarderOuvert() const { return FGarderOuvert; }
    void SetGarderOuvert(bool AValue) { FGarderOuvert = AValue; }
    // Whether the drop-down, its list or one of theirs has the focus.
    bool AFocus();

protected:
    void CreateParams(TCreateParams& AParams) override;
    void CreateWnd() override;
    void WndProc(TMessage& AMessage) override;

private:
    void DessinerLigne(TWinControl* AControl, int32_t AIndex, const TRect& ARect,
                       TOwnerDrawState AState);

    TKtSmartSearch* FEdit;
    TKtListBox* FListBox; // owned by the drop-down
    std::unique_ptr<TStringList> FCandidats;
    KtSmartSearch::TTextesNormalises FNormalises;
    std::unique_ptr<TSearchResults> FResultats;
    String FTexteRecherche;
    bool FGarderOuvert = false;
};

class TKtSmartSearch : public TKtEdit, public virtual IAccesSmartSearch {
    KT_CLASSE(TKtSmartSearch, TKtEdit)
public:
    using TypeSearchDepth = ::TypeSearchDepth;

    explicit TKtSmartSearch(TComponent* AOwner);
    ~TKtSmartSearch() override;

    // Components are owned, not counted.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // --- IAccesSmartSearch ---
    void BeginUpdateItems() override;
    void ClearItems() override;
    void EndUpdateItems() override;
    void AddItem(const String& AItem, TObject* AObject) override;
    void RelaunchSearch() override { StartSearchTimer(); }

    // The candidates; the normalised forms are made again at the next search.
    TStrings* GetItems();
    // The text set without a search, a timer or OnChange.
    void SetTextWithoutSearch(const String& AText);
    // The list's current row becomes the selected entry.
    void SelectItem();
    bool DropDownVisible() const;
    TKtListBoxForm* DropDown() const { return FDropDown; }
    // The search right now, as timer 300 runs it.
    void Search(const String& AText);

    virtual void StartSearchTimer();
    virtual void CloseDropDown(bool AAccept);
    // The clear button of the icon zone (the edit base's handling replaced: no OnButtonDown).
    bool ButtonVisible() override;
    void DoButtonDown() override;

    // --- published ---
    int32_t DropDownItemHeight() const { return FDropDownItemHeight; }
    void SetDropDownItemHeight(int32_t AValue) { FDropDownItemHeight = std::max(AValue, 16); }
    int32_t MaxResults = 8;
    bool AutosizeListWidth = true;
    TypeSearchDepth SearchDepth = sdPosIndependant;
    bool AcceptDropDown = true;
    bool AutoComplete = false;
    bool ShowResetButton() const { return FShowResetButton; }
    void SetShowResetButton(bool AValue);
    bool AlwaysShowButton() const { return FAlwaysShowButton; }
    void SetAlwaysShowButton(bool AValue);
    // The clear glyph in the icon zone, or none.
    void AfficherBoutonEffacer(bool AValue);
    bool HighLightWords = true;
    int32_t MinSearchLength = 2;
    TUpdateValueEvent OnUpdateValueNeeded;
    TNotifyEvent OnItemSelected;
    TDropDownChangeEvent OnDropDownChange;
    TDropDownDrawItemEvent OnDropDownDrawItem;
    TSearchDoneEvent OnSearchDone;

    // --- public state ---
    bool FillDropDown = true;
    const String& SelectedText() const { return FSelectedText; }
    TObject* SelectedObject() const { return FSelectedObject; }
    // The drop-down's screen rectangle for its rows as the Part places it.
    TRect RectangleDropDown();

protected:
    friend class TKtListBoxForm;

    void Change() override;
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void WndProc(TMessage& AMessage) override;

private:
    void MinuterieRecherche();
    void AfficherOuMasquer();
    void AfficherDropDown();
    void MasquerDropDown();
    void PlacerDropDown();
    void PosterLigne(WPARAM AFlag, int32_t ARow);
    void LigneChoisie(WPARAM AFlag, int32_t ARow);
    void Accepter();
    int32_t LargeurLignes();

    TKtListBoxForm* FDropDown; // owned
    uintptr_t FMinuterie = 0;
    String FDernierTexte;
    bool FSansRecherche = false;
    int32_t FDropDownItemHeight = 16;
    bool FShowResetButton = true;
    bool FAlwaysShowButton = false;
    String FSelectedText;
    TObject* FSelectedObject = nullptr;
};
