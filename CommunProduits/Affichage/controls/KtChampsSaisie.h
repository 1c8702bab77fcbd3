#pragma once
// The borderless one-line fields of the in-place inputs: a text field and an integer field.
// Both follow the protocol of the input in progress: Escape cancels, the caller's validator
// tells which keys validate (and which key it was), leaving the field validates it.

#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtEditEntier.h"
#include "platform/vcl/InterfacesComposants.h"

#include <cstdint>
#include <functional>

// True when Key (with Shift) validates the input; ATouche then says which key it was.
// AuDebut: the caret at 0 without a selection; AFin: after the last character without one.
using TypeValidationSaisie = std::function<bool(uint16_t Key, TShiftState Shift, bool AuDebut,
                                                bool AFin, TypeToucheDeValidation& ATouche)>;

class TChampsSaisieSimple : public TKtEdit,
                            public TInterfacesComposant,
                            public virtual IControleDynamiqueSaisie {
    KT_CLASSE(TChampsSaisieSimple, TKtEdit)
    KT_TABLE_MESSAGES(TChampsSaisieSimple)
public:
    explicit TChampsSaisieSimple(TComponent* AOwner);

    bool EstAffiche() override { return Visible(); }
    HWND GetHandleSaisie() override { return Handle(); }
    bool EstVide() override { return Text().empty(); }

    bool RefuserVide = false;
    TypeValidationSaisie Validation;
    TypeProcKeyOverride Filtre;
    TypeToucheDeValidation Touche = tvAucune;

protected:
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void KeyPress(Char& AKey) override;
    void Change() override;
    void CMFontChanged(TMessage& AMessage);
    void CMWantSpecialKey(TMessage& AMessage);

private:
    bool FFiltrage = false;
};

class TChampsSaisieEntier : public TKtEditEntier,
                            public TInterfacesComposant,
                            public virtual IControleDynamiqueSaisie {
    KT_CLASSE(TChampsSaisieEntier, TKtEditEntier)
    KT_TABLE_MESSAGES(TChampsSaisieEntier)
public:
    explicit TChampsSaisieEntier(TComponent* AOwner);

    bool EstAffiche() override { return Visible(); }
    HWND GetHandleSaisie() override { return Handle(); }
    bool EstVide() override { return Text().empty(); }

    // An empty R hides the field; otherwise placed on R, shown, repainted, focused when it can.
    void PlacerSur(const TRect& R, bool AFocus);
    void SetVideAutorise(bool AValue) { FVideAutorise = AValue; }

    bool RefuserVide = false;
    TypeValidationSaisie Validation;
    TypeToucheDeValidation Touche = tvAucune;

protected:
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void CMFontChanged(TMessage& AMessage);
};

namespace KtChampsSaisie {

// The key handling of an in-place field: Escape cancels; a key the validator takes ends the
// input unless ARefuserVide and the field is empty. The key is set to 0 when taken; true
// then.
bool TraiterTouche(TCustomEdit* AChamp, uint16_t& AKey, TShiftState AShift, bool ARefuserVide,
                   const TypeValidationSaisie& AValidation, TypeToucheDeValidation& ATouche);
// Leaving a field that is still in input validates it.
void QuitterChamp(TObject* Sender);
// Arial, regular, in its colour, at the size the host gives (the current size by default).
void AdapterPolice(TWinControl* AChamp);
// The claims of the text and duration fields: Tab, Enter, Escape, Left and Right.
bool EstToucheSpecialeTexte(WPARAM AKey);

} // namespace KtChampsSaisie
