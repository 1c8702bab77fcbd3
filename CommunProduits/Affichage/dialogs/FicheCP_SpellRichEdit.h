#pragma once
// The spelling-correction dialog: walks through the errors of a text one at a time in its own
// spell-checking rich edit, lists the suggestions of each, and lets the user apply one,
// delete a repeated word, ignore a word everywhere, add it to the dictionary or correct the
// text by hand. When no error is left it closes by itself with the corrected text.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/DessinElements.h"

#include <cstdint>
#include <vector>

class TCanvas;
class TKtButton;
class TKtFlatBoutonImage;
class TKtLabel;
class TKtListBox;
class TKtSkinPanel;
class TKtSpellRichEdit;
class TTimer;

extern const TChaineRessource RS_CorrecteurCaption;          // "Correcteur orthographique"
extern const TChaineRessource RS_CorrecteurTexteErreurs;     // "Le texte ci-dessous contient ..."
extern const TChaineRessource RS_CorrecteurDoubleCliquer;    // "Double cliquer pour appliquer ..."
extern const TChaineRessource RS_CorrecteurDictionnaires;    // "Dictionnaires personnalisés"
extern const TChaineRessource RS_CorrecteurLangues;          // "Ajout/Suppression de Langues"
extern const TChaineRessource RS_CorrecteurFermer;           // "Fermer"
extern const TChaineRessource RS_CorrecteurAppliquer;        // "Appliquer la correction"
extern const TChaineRessource RS_CorrecteurAjouter;          // "Ajouter au dictionnaire"
extern const TChaineRessource RS_CorrecteurIgnorerTout;      // "Ignorer tout"
extern const TChaineRessource RS_CorrecteurSupprimerDoublon; // "Supprimer le mot en doublon"
extern const TChaineRessource RS_CorrecteurTexteTropLong; // "Le texte corrigé est plus long ..."

namespace FicheCP_SpellRichEdit {
// Posted to itself on each activation: the walk starts.
constexpr uint32_t WM_DEMARRER = 0x0400 + 256;
// The object of the one line that deletes a repeated word.
constexpr intptr_t MarqueurDoublon = 2;
// The lines of the suggestion list: the one cursor of the toolkit for a double click.
constexpr int16_t CurseurListe = 1;
} // namespace FicheCP_SpellRichEdit

class TFormSpellRichEdit : public TKtSkinForm, public virtual ISpellRichEditDialog {
    KT_CLASSE(TFormSpellRichEdit, TKtSkinForm)
    KT_TABLE_MESSAGES(TFormSpellRichEdit)
public:
    // Kind 1, from its form resource.
    explicit TFormSpellRichEdit(TComponent* AOwner);

    // Forms are owned, not counted.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override {
        return TKtSkinForm::QueryInterface(AIID, AObj);
    }
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // --- ISpellRichEditDialog ---
    void SetTexte(const String& ATexte) override;
    String GetTexte() override;
    bool EstModifie() override;
    void SetLimite(int32_t ALimite) override;

    // --- published, as the form lays them out ---
    TKtSkinPanel* PanelButtons = nullptr;
    TKtSkinPanel* PanelBoutonAlRight = nullptr;
    TKtButton* BtnFermer = nullptr;
    TKtSkinPanel* PanelBoutonAlClient = nullptr;
    TKtFlatBoutonImage* BtnDicos = nullptr;
    TKtFlatBoutonImage* BtnLangues = nullptr;
    TKtSkinPanel* PanelAlClient = nullptr;
    TKtLabel* LblNotFoundText = nullptr;
    TKtSpellRichEdit* RichEditCorrecteurSaisie = nullptr;
    TKtSkinPanel* PanelAlRight = nullptr;
    TKtLabel* LblSuggestions = nullptr;
    TKtListBox* ListboxSuggestions = nullptr;
    TKtButton* BtnAppliquerCorrection = nullptr;
    TKtButton* BtnIgnoreAll = nullptr;
    TKtButton* BtnAdd = nullptr;
    TTimer* NextTimer = nullptr;

    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void BtnFermerClick(TObject* Sender);
    void BtnAppliquerCorrectionClick(TObject* Sender);
    void BtnIgnoreAllClick(TObject* Sender);
    void BtnAddClick(TObject* Sender);
    void BtnDicosClick(TObject* Sender);
    void BtnLanguesClick(TObject* Sender);
    // Used by no control: every whole-word occurrence of the editor's selected text becomes
    // the selected line.
    void ChangeAllButtonClick(TObject* Sender);
    void NextTimerTimer(TObject* Sender);
    void ListboxSuggestionsDblClick(TObject* Sender);
    void ListboxSuggestionsKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void ListboxSuggestionsDrawItem(TWinControl* Control, int32_t Index, const TRect& Rect,
                                    TOwnerDrawState State);
    // One line of the suggestion list: a marked line in bold italic with a line under it.
    void DessinerLigne(TCanvas& ACanvas, int32_t AIndex, const TRect& ARect);
    void RichEditCorrecteurSaisieChange(TObject* Sender);
    void RichEditCorrecteurSaisieMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                           int32_t X, int32_t Y);
    void RichEditCorrecteurSaisieMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                         int32_t X, int32_t Y);
    void RichEditCorrecteurSaisieKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);

    // The settings of Executer, before the dialog is shown.
    TRect RectAncre;
    uint8_t AlignementH = 0;
    uint8_t AlignementV = 0;
    TOnVerifierFermetureDialogue OnVerifierFermeture;
    TNotifyEvent OnErreurAffichee;
    bool ToujoursAfficher = false;

    // The default placement, then beside RectAncre with the alignment codes.
    void AppliquerPosition() override;

    // NextTimer runs Next after AIntervalle milliseconds.
    void RelancerSuivant(uint32_t AIntervalle);
    // Selects the next error from the caret and lists its suggestions; closes when none.
    void Next();
    // The list and buttons for the corrective action of the error selected; 0 none.
    void AfficherEtat(uint32_t AAction);
    // The suggestions of the error exactly selected in the editor, after a user's move.
    void RafraichirSuggestions();

private:
    void WMDemarrer(TMessage& AMessage);
    // The selected line applied to the editor's selection; False when none is selected.
    bool AppliquerLigneSelectionnee();

    // The last mouse press in the editor was a double click.
    bool DoubleClic = false;
    // An error was shown once: a later activation does not hide the dialog again.
    bool FErreurMontree = false;
};

namespace FicheCP_SpellRichEdit {
// ATexte with every occurrence of AMot bounded by non-letters (or the text's ends) replaced
// by ARemplacement; case-sensitive. An empty AMot changes nothing.
String RemplacerMotsEntiers(const String& ATexte, const String& AMot, const String& ARemplacement);
} // namespace FicheCP_SpellRichEdit
