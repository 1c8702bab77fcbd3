#pragma once
// A right-aligned edit that takes only an integer, optionally bounded, negative or empty, and
// that can show a text standing for several different values (the indeterminate text).

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Saisies.h"

#include <cstdint>

class TKtEditEntier : public TCustomEdit {
    KT_CLASSE(TKtEditEntier, TCustomEdit)
    KT_TABLE_MESSAGES(TKtEditEntier)
public:
    explicit TKtEditEntier(TComponent* AOwner);

    int32_t Valeur() const { return FValeur; }
    void SetValeur(int32_t A);
    // A minimum of 0 or more with distinct bounds refuses the minus sign.
    void SetBornes(bool ANegatifAutorise, int32_t AMin, int32_t AMax);
    // The bounds apply only when they differ.
    bool AvecBornes() const { return FMin != FMax; }
    bool DansLesBornes() const;
    bool EstVide() const { return Text().empty(); }
    // ATexte, when not empty, becomes the indeterminate text; the value becomes 0.
    void AfficherIndetermine(const String& ATexte);
    bool EstIndetermine() const;

protected:
    void KeyPress(Char& AKey) override;
    void Change() override;
    void CMWantSpecialKey(TMessage& AMessage);
    void WMKillFocus(TMessage& AMessage);

    bool SigneValide(const String& S) const;
    bool TexteNumerique(const String& S) const;
    bool LongueurValide(const String& S) const;
    // The typed character keeps the text an integer within the bounds' length.
    bool ToucheAcceptee(Char AKey);
    // The text set by the control itself: change handling skipped.
    void EcrireTexte(const String& ATexte);

    int32_t FValeur = 0;
    int32_t FMin = 0;
    int32_t FMax = 0;
    bool FNegatifAutorise = false;
    String FTexteIndetermine = u"XXX";
    bool FVideAutorise = false;
    bool FMajInterne = false;
};
