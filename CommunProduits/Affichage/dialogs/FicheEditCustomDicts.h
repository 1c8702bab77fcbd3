#pragma once
// The editor of the user dictionaries: one "default.dic" per language known to the spell
// checker. The user picks a language, adds, changes and deletes its words, and validation
// saves every dictionary changed. Created, shown modally and freed by its caller.

#include "CommunProduits/Affichage/base/KtSkinForm.h"

#include <cstdint>
#include <vector>

class TFileDicObj;
class TKtButton;
class TKtComboBox;
class TKtLabel;
class TKtListBox;
class TKtSkinPanel;

class TFormEditCustomDicts : public TKtSkinForm {
    KT_CLASSE(TFormEditCustomDicts, TKtSkinForm)
public:
    explicit TFormEditCustomDicts(TComponent* AOwner);

    // --- published, as the form lays them out ---
    TKtSkinPanel* PanelObject = nullptr;
    TKtLabel* LblDictNames = nullptr;
    TKtComboBox* CBDictNames = nullptr;
    TKtListBox* LBWords = nullptr;
    TKtSkinPanel* PanelCmd = nullptr;
    TKtButton* BtnAdd = nullptr;
    TKtButton* BtnMod = nullptr;
    TKtButton* BtnDel = nullptr;
    TKtSkinPanel* PanelBtns = nullptr;
    TKtButton* BtnOK = nullptr;
    TKtButton* BtnCancel = nullptr;

    void KtSkinFormCreate(TObject* Sender);
    void FormKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void CBDictNamesChange(TObject* Sender);
    void LBWordsClick(TObject* Sender);
    void BtnAddClick(TObject* Sender);
    void BtnModClick(TObject* Sender);
    void BtnDelClick(TObject* Sender);
    void BtnOKClick(TObject* Sender);

    // The language shown, or null; the checker owns it.
    TFileDicObj* DictionnaireEdite() const { return FDictionnaireEdite; }

    // The language of each line of CBDictNames, line for line (the checker owns them).
    const std::vector<TFileDicObj*>& DictionnairesListes() const { return FDictionnairesListes; }

private:
    void RemplirDictionnaires();
    void MettreAJourBoutons();
    // Only line AIndex selected (and current).
    void SelectionnerSeul(int32_t AIndex);

    TFileDicObj* FDictionnaireEdite = nullptr;
    std::vector<TFileDicObj*> FDictionnairesListes;
};
