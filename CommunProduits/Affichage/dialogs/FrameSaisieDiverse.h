#pragma once
// The entry of one value of one of seven kinds in a dialog box, with the control that suits
// the kind and a list of choices when one is given: how the option-tree editor edits an
// option value.
//
// Kinds and the value's storage (AValue points to it):
//   0 int32_t   (choices: a combo whose item index is value - offset; else a number edit)
//   1 uint32_t  (choices: a combo whose item index is the value; else a number edit)
//   2 int64_t   (an edit of its decimal text)
//   3 double    (a number edit with decimals)
//   4 String    (an edit)
//   5 a set of bytes, set-size bytes long (choices: one check box per choice, box i for
//     element i + offset; else an edit of its text, "1..3,7")
//   6 TDateTime (a date edit)

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "serialization/options/SauvegardeurProprietes.h"

#include <cstdint>
#include <vector>

class TCheckBox;
class TComboBox;
class TEdit;
class TKtEditDateCalendar;
class TKtNumericEdit;
class TPanel;
class TScrollBox;

class TFrameDeSaisieDiverse : public TKtSkinFrame {
    KT_CLASSE(TFrameDeSaisieDiverse, TKtSkinFrame)
public:
    // The frame grows with its content up to this height, then its box scrolls.
    static constexpr int32_t HauteurMaximale = 800;
    // The widest set: 256 elements.
    static constexpr int32_t TailleSetMaximale = 32;

    explicit TFrameDeSaisieDiverse(TComponent* AOwner);
    ~TFrameDeSaisieDiverse() override;

    // Asks for the value in a general dialog box owned by the main form, placed at the
    // centre of AReference when given; true when the box closed on OK and the entry was
    // read, AValue then holding it. ASetSize is brought into 0..32.
    static bool Saisir(void* AValue, const String& ACaption, TControl* AReference, uint8_t AKind,
                       const std::vector<String>& AChoices, int32_t AOffset, int32_t ASetSize);
    // The kind from the value's type (a set being 32 bytes long); false without a dialog for
    // a Boolean, a sub-tree or a blob. On success AValeur holds the new value, of its type.
    static bool SaisirValeurPropriete(TProprietes::TypeValeurProp& AValeur, const String& ACaption,
                                      TControl* AReference, const std::vector<String>& AChoices,
                                      int32_t AOffset);

    // Shows the control of the kind with the value, and sizes the frame to it.
    void Initialiser(uint8_t AKind, const void* AValue, const std::vector<String>& AChoices,
                     int32_t AOffset, int32_t ASetSize);
    // The entry written to AValue; false, AValue untouched, when it cannot be read.
    bool Valider(void* AValue);

    // The controls (stand-ins until the toolkit's own exist).
    TPanel* PanelScrollBox = nullptr;
    TScrollBox* ScrollBoxSaisie = nullptr;
    TComboBox* ComboSaisie = nullptr;
    TEdit* EditChaine = nullptr;
    TKtNumericEdit* EditNumerique = nullptr;
    TKtEditDateCalendar* EditDate = nullptr;

    const std::vector<TCheckBox*>& CasesACocher() const { return FCasesACocher; }
    TWinControl* ControleFocus() const { return FControleFocus; }

    // Enter in the edits presses the OK button of the box that holds the frame.
    void EditKeyDown(TObject* Sender, uint16_t& AKey, TShiftState AShift);
    void KtSkinFrameShowingChanged();

private:
    void ViderCasesACocher();
    void Montrer(TWinControl* AControle);
    void InitialiserIndice(int64_t AValeur);
    void InitialiserSet(const void* AValue);
    bool ValiderSet(void* AValue);
    bool ValiderIndice(int64_t& AValeur);
    void AjusterHauteur();

    uint8_t FGenre = 0;
    std::vector<String> FChoix;
    int32_t FDecalage = 0;
    int32_t FTailleSet = 0;
    TWinControl* FControleFocus = nullptr;
    // Made by the frame and freed by it when the list is emptied.
    std::vector<TCheckBox*> FCasesACocher;
};
