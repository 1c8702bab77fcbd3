#pragma once
// The toolkit's edit for numbers, as far as the value entry frame needs it: whole and
// decimal numbers, the value read and shown with the user's decimal separator, typed keys
// that are no part of a number refused, optional limits, and stepping with the arrow and
// page keys. The text is not normalised while typing (a pasted text stays as it is and
// reads as no value); durations and times of day, the unit text and the refusal tips come
// with the skinned edit base.

#include "platform/vcl/Saisies.h"

#include <cstdint>

enum TypeValueType : uint8_t { vtInteger, vtFloat };
// The number of decimals, 0 to 15.
using TypePrecision = uint8_t;

// Stands in over the class library's edit until the toolkit's skinned edit base exists.
class TKtNumericEdit : public TCustomEdit {
    KT_CLASSE(TKtNumericEdit, TCustomEdit)
public:
    explicit TKtNumericEdit(TComponent* AOwner);

    // NaN (an empty or unreadable text) gives MinValue; with limits, brought into them.
    double Value() const;
    // Brought into range and shown.
    void SetValue(double AValue);
    TypeValueType ValueType() const { return FValueType; }
    // The current value shown again in the new kind.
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
    bool AvecLimites() const { return FMinValue != 0 || FMaxValue != 0; }
    bool NegatifsPermis() const { return !AvecLimites() || FMinValue < 0; }

    // The separator shown between the integer and decimal parts: none for whole numbers,
    // the user's decimal separator otherwise.
    Char SeparateurAffichage() const;
    String FormaterValeur(double AValue) const;
    // The text read as a number of this edit (the display separator standing for the
    // decimal one); false when it is not one.
    bool LireTexte(const String& ATexte, double& AValue) const;

    double Increment = 1;
    double LargeIncrement = 10;
    bool SupportUpDownKeys = true;

protected:
    // The current value follows the text.
    void Change() override;
    // Digits pass; '-' toggles the sign; ',' '.' ';' and the separators become the display
    // separator (once); anything else is refused.
    void KeyPress(Char& AKey) override;
    // Up, Down, Page Up and Page Down step the value when SupportUpDownKeys.
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;

private:
    double Borner(double AValue) const;
    void AfficherValeur(double AValue);
    void Afficher();
    bool EstTouchesSeparateur(Char AKey) const;
    void Pas(double AEcart);

    TypeValueType FValueType = vtInteger;
    TypePrecision FDecimal = 2;
    bool FShowDigits = false;
    double FMinValue = 0;
    double FMaxValue = 0;
    double FValeur = 0;
    bool FMiseAJour = false;
};
