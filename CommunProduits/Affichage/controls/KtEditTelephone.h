#pragma once
// Telephone-number fields: only digits, laid out in a template such as "99 99 99 99 99 99"
// grouped from the right; and the international dialling prefix of at most three digits with
// a "+" drawn before it. A refused key or paste is explained in the info tip.

#include "CommunProduits/Affichage/controls/KtComCtrls.h"

#include <cstdint>

class TKtNumTelephoneEdit : public TKtCustomEdit {
    KT_CLASSE(TKtNumTelephoneEdit, TKtCustomEdit)
    KT_TABLE_MESSAGES(TKtNumTelephoneEdit)
public:
    // AutoSelect, the mask "!99 99 99 99 99 99;0;–".
    explicit TKtNumTelephoneEdit(TComponent* AOwner);

    // The template is the mask's first part without "!", its digit count the maximum (12
    // with no part; kept when the template holds no digit). The text follows at its next
    // change.
    void SetMasque(const String& AMasque);
    const String& Masque() const { return FMasque; }
    const String& Gabarit() const { return FGabarit; }
    int32_t MaxChiffres() const { return FMaxChiffres; }

    // Set by the program, the text holds to typing's rules: its digits only, at most the
    // maximum (the first ones), laid out.
    void SetText(const String& AValue) override;

    virtual String MessageCaractereInterdit();
    // With %d for the maximum.
    virtual String MessageNombreMaxChiffres();

protected:
    void DoInputErrors(TInputErrors AErrors) override;
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void KeyPress(Char& AKey) override;
    // The text laid out again (not while the edit writes it itself), then OnChange.
    void Change() override;
    void WMPaste(TMessage& AMessage);

private:
    // The text set (laid out by Change), then the caret before the digit numbered
    // AChiffresAvant (from 0), past any literal; at the end when there is none.
    void EcrireEtPlacer(const String& ATexte, int32_t AChiffresAvant);
    void Effacer(bool AArriere, bool AGroupe);

    bool FMiseAJour = false;
    String FGabarit;
    String FMasque;
    int32_t FMaxChiffres = 12;
    // The first half of a character typed as a surrogate pair, waiting for the second.
    Char FDemiCaractere = 0;
};

class TKtIndiceTelephoniqueEdit : public TKtNumTelephoneEdit {
    KT_CLASSE(TKtIndiceTelephoniqueEdit, TKtNumTelephoneEdit)
    KT_TABLE_MESSAGES(TKtIndiceTelephoniqueEdit)
public:
    // The mask "999".
    explicit TKtIndiceTelephoniqueEdit(TComponent* AOwner);

    String MessageCaractereInterdit() override;
    String MessageNombreMaxChiffres() override;

    // Twice the width of "+" in the edit's font: the zone kept before the client area.
    int32_t LargeurZonePrefixe() const { return FLargeurZone; }

protected:
    void CreateWnd() override;
    void ChangeScale(int32_t AM, int32_t AD) override;
    void WMNCCalcSize(TMessage& AMessage);
    void WMNCPaint(TMessage& AMessage);
    void WMPaint(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);

private:
    void CalculerZone();

    bool FCadreRecalcule = false;
    int32_t FLargeurZone = 0;
};

namespace KtEditTelephone {

// The digits of ATexte (whole characters, a pair of surrogates counting for one), the first
// AMax laid out in AGabarit from its end, each literal met put before the digit that follows
// it; the others after, without literals. Any other character goes.
String MettreEnForme(const String& ATexte, const String& AGabarit, int32_t AMax);
// The first AMax digits of ATexte (whole characters), without anything else.
String ChiffresRetenus(const String& ATexte, int32_t AMax);
// The number of digits in ATexte before APosition.
int32_t ChiffresAvant(const String& ATexte, int32_t APosition);
// The position of the digit numbered ARang (from 0) in ATexte; its length when none.
int32_t PositionChiffre(const String& ATexte, int32_t ARang);

} // namespace KtEditTelephone
