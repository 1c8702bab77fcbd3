#pragma once
// The toolkit's edit for numbers: whole and decimal numbers, durations in hours and minutes
// and times of day. The text is kept a valid entry while typing (filtered characters, no
// leading zeros or stray signs, decimals and integer digits bounded), every refusal is
// explained in the info tip, the value steps with the arrow and page keys and the wheel,
// and a unit text can stand in the icon zone.

#include "CommunProduits/Affichage/controls/KtComCtrls.h"

#include <cstdint>
#include <functional>

enum TypeValueType : uint8_t { vtInteger, vtFloat, vtHours, vtTime };
// The number of decimals, 0 to 15.
using TypePrecision = uint8_t;

// For hours and times the value's integer part counts hours and its first two decimals
// minutes, as hundredths (8.30 is 8 h 30); an empty or unreadable text holds NaN.
class TKtNumericEdit : public TKtCustomEdit {
    KT_CLASSE(TKtNumericEdit, TKtCustomEdit)
public:
    using TMinute = uint8_t;
    // Lets the screen see the refusals and change or clear the message before it shows.
    using TInputErrorsProc =
        std::function<void(TKtNumericEdit* Sender, TInputErrors AErrors, String& AErrorsText)>;

    explicit TKtNumericEdit(TComponent* AOwner);
    ~TKtNumericEdit() override;

    // NaN gives 0 for hours and times, MinValue otherwise; with limits, brought into them.
    double Value() const;
    void SetValue(double AValue);
    // Set by the program, a time's or a duration's text holds to what leaving the edit
    // applies to a typed one (at most 59 minutes, the hours within the limits).
    void SetText(const String& AValue) override;
    // SetValue without OnChange.
    void SetValueSansEvenement(double AValue);
    int32_t Hours() const;
    void SetHours(int32_t AValue);
    TMinute Minutes() const;
    void SetMinutes(int32_t AValue);

    TypeValueType ValueType() const { return FValueType; }
    void SetValueType(TypeValueType AValue);
    TypePrecision Decimal() const { return FDecimal; }
    void SetDecimal(TypePrecision AValue);
    bool ShowDigits() const { return FShowDigits; }
    void SetShowDigits(bool AValue);
    // No limits when both are 0.
    double MinValue() const { return FMinValue; }
    void SetMinValue(double AValue);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double AValue);
    Char CustomSeparator() const { return FCustomSeparator; }
    // Refused silently for a digit, ',', '.', ';' and the decimal separator.
    void SetCustomSeparator(Char AValue);
    const String& UnitText() const { return FUnitText; }
    void SetUnitText(const String& AValue);
    void SetAutoSize(bool AValue) override;

    bool AvecLimites() const { return FMinValue != 0 || FMaxValue != 0; }
    bool NegatifsPermis() const { return !AvecLimites() || FMinValue < 0; }
    // The largest number of digits before the separator (10 without limits).
    int32_t ChiffresEntiers() const { return FChiffresEntiers; }
    // The separator shown between the integer part and the decimals (#0: none).
    Char SeparateurAffichage() const;
    String FormaterValeur(double AValue) const;
    // The text read as a number of this edit; false when it is not one.
    bool LireTexte(const String& ATexte, double& AValue) const;

    double Increment = 1;
    // Kept for the forms that set it: the page keys step by ten steps.
    double LargeIncrement = 10;
    bool SupportUpDownKeys = true;
    bool SupportUpDownWheel = true;
    TInputErrorsProc OnInputErrors;
    TNotifyEvent OnValueUp;
    TNotifyEvent OnValueDown;

protected:
    void DoInputErrors(TInputErrors AErrors) override;
    void WndProc(TMessage& AMessage) override;
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void KeyPress(Char& AKey) override;
    void Change() override;

private:
    // Brings a value into range and shows it (AApply), or only checks it.
    void AfficherValeur(double AValue, bool AApply);
    double Borner(double AValue) const;
    String TexteVide() const;
    bool EstToucheSeparateur(Char AKey) const;
    bool AvecSeparateur() const { return FValueType != vtInteger; }
    bool EstHoraire() const { return FValueType == vtHours || FValueType == vtTime; }
    void CalculerChiffresEntiers();
    void AjusterLargeur();
    void DessinerUnite();
    void ApresChangementFormat();
    String Normaliser(const String& ATexte, int32_t& ACaret, int32_t& ASelection,
                      TInputErrors& AErreurs) const;
    void NormaliserDecimal(String& ATexte, int32_t& ACaret, int32_t& ASelection,
                           TInputErrors& AErreurs) const;

    double TaillePas();
    void Monter(double APas);
    void Descendre(double APas);
    void ModifierValeur(double AValue);
    bool ToucheDePas(uint16_t AKey);
    bool Molette(TMessage& AMessage);
    void Quitter();

    bool FMiseAJour = false;
    double FMinValue = 0;
    double FMaxValue = 0;
    double FValeur = 0;
    TypeValueType FValueType = vtInteger;
    bool FShowDigits = false;
    TypePrecision FDecimal = 2;
    int32_t FChiffresEntiers = 10;
    String FUnitText;
    Char FCustomSeparator = 0;
};

namespace KtNumericEdit {

// The edits' style hook for the number edit, registered once however often it is asked.
void Initialiser();
void Finaliser();

} // namespace KtNumericEdit
