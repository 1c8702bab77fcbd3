#pragma once
// The toolkit's modal dialog for typing a multi-line text: a title line, the text, a help
// line, and the buttons "Annuler" and "Valider". Enter validates unless asked otherwise;
// Shift+Enter always makes a new line. The text is typed in the spell-checking rich edit.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

class TKtButton;
class TKtLabel;
class TKtSkinPanel;
class TKtSpellRichEdit;

extern const TChaineRessource RS_SaisirMemoValider;           // "Valider"
extern const TChaineRessource RS_SaisirMemoAnnuler;           // "Annuler"
extern const TChaineRessource RS_SaisirMemoAideRetourChariot; // "Pour insérer un retour ..."

class TFicheMemo : public TKtSkinForm {
    KT_CLASSE(TFicheMemo, TKtSkinForm)
public:
    // CreateAvecSkin, kind 1.
    explicit TFicheMemo(TComponent* AOwner);

    // --- published, as the form lays them out ---
    TKtSkinPanel* PanelMilieu = nullptr;
    TKtSkinPanel* PanelTitreEtMemo = nullptr;
    TKtLabel* LabelRetourALaLigne = nullptr;
    TKtSkinPanel* PanelTitre = nullptr;
    TKtLabel* LabelMemo = nullptr;
    TKtSpellRichEdit* MemoTexte = nullptr;
    TKtSkinPanel* PanelBas = nullptr;
    TKtButton* BtnAnnule = nullptr;
    TKtButton* BtnValider = nullptr;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormCanResize(TObject* Sender, int32_t& NewWidth, int32_t& NewHeight, bool& Resize);
    void MemoTexteKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    // Drops the character of the Enter that validated.
    void MemoTexteKeyPress(TObject* Sender, Char& Key);
    void PanelMilieuClick(TObject* /*Sender*/) {}
    void KtSkinFormArrondieDestroy(TObject* /*Sender*/) {}

    // The settings of SaisirMemo, before the dialog is shown.
    void Preparer(const String& ACaption, const String& ATitre, int32_t AMaxLength,
                  const String& AText, bool AEditable, const String& AAide,
                  bool AEntreeSansValidation);
    // The memo's final text (trimmed when the rich edit trims).
    String GetTexteFinal() const;
    bool EntreeSansValidation() const { return FEntreeSansValidation; }

private:
    bool FEntreeSansValidation = false;
    // The Enter just taken as a validation: its character follows the key.
    bool FEntreeValidee = false;
};

namespace FicheMemo {

// The dialog, modal; true when the user validated, with AText the memo's final text and
// AModifie whether it differs from the text given.
bool SaisirMemo(const String& ACaption, const String& ATitre, int32_t AMaxLength, String& AText,
                bool& AModifie, bool AEditable, const String& AAide, bool AEntreeSansValidation);
bool SaisirMemo(const String& ACaption, const String& ATitre, int32_t AMaxLength, String& AText,
                bool AEditable, const String& AAide, bool AEntreeSansValidation);

} // namespace FicheMemo
