#pragma once
// The windowless controls that hold a value: check box and radio button, the on/off switch
// with a label on each side, a display-only edit that shows a text, number, time or date as
// an edit would (the host opens a real input on click), and a drop-down choice among strings
// whose list is the self-closing list box the host lends it.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/controls/KtDrawControls.h"
#include "platform/vcl/Canevas.h"

#include <cstdint>
#include <functional>
#include <memory>

class TStringList;

// The common base of the check box and the radio button: the box or circle, then the
// caption at its right.
class TDrawCBRB : public TDrawControl {
    KT_CLASSE(TDrawCBRB, TDrawControl)
public:
    using TDrawControl::TDrawControl;

    bool Checked = false;
    TFontStyles StyleCaption;

    void CalculerTailles() override;
    void Dessiner() override;
    int32_t LargeurCalculee() override;

    virtual void DessinerCase(const TRect& R, const TEtatCoche& AEtat) = 0;
    // Stores Checked.
    virtual void SetChecked(bool B) { Checked = B; }

protected:
    // The painters' state: checked, enabled, hovered.
    TEtatCoche EtatCoche(bool ACoche);
    // On a press: AAction, OnClick; the press is released and the control repainted even
    // when OnClick raises.
    void CliquerAvec(const std::function<void()>& AAction);
};

class TDrawCheckbox : public TDrawCBRB {
    KT_CLASSE(TDrawCheckbox, TDrawCBRB)
public:
    using TDrawCBRB::TDrawCBRB;

    int32_t GetHauteur() override;
    void Click() override;
    void DessinerCase(const TRect& R, const TEtatCoche& AEtat) override;
};

class TDrawRadioButton : public TDrawCBRB {
    KT_CLASSE(TDrawRadioButton, TDrawCBRB)
public:
    using TDrawCBRB::TDrawCBRB;

    // Raised instead of the repaint when the state is set: the host unchecks the other
    // radio buttons of Groupe and repaints.
    TNotifyEvent OnCocher;
    int32_t Groupe = 0;

    int32_t GetHauteur() override;
    // A checked radio button stays checked and raises OnClick again.
    void Click() override;
    void DessinerCase(const TRect& R, const TEtatCoche& AEtat) override;
    void SetChecked(bool B) override;
    void SetGroupe(int32_t G);
};

class TDrawToggleSwitch : public TDrawControl {
    KT_CLASSE(TDrawToggleSwitch, TDrawControl)
public:
    using TDrawControl::TDrawControl;

    bool Actif = false;
    // Where the labels were last drawn.
    TRect RectLibelleGauche;
    TRect RectLibelleDroit;
    TSize TailleLibelleGauche;
    TSize TailleLibelleGaucheGras;
    TSize TailleLibelleDroit;
    TSize TailleLibelleDroitGras;
    // The label of the off state, left of the switch, and that of the on state, right of it:
    // the state's own label is bold.
    String LibelleGauche;
    String LibelleDroit;

    void CalculerTailles() override;
    void Dessiner() override;
    int32_t GetHauteur() override;
    int32_t LargeurCalculee() override;
    String GetHintEn(int32_t X, int32_t Y) override;
    // Not animated: the repaint draws the knob at its new side.
    void Click() override;

    void SetActif(bool B);
};

// What a display-only edit shows (TDrawEdit::TypeValeur).
enum : uint8_t {
    tvTexte = 0,
    tvNombre = 1,         // Valeur with NbDecimales decimals
    tvEntier = 2,         // Trunc(Valeur)
    tvNombreUnite = 3,    // the number, a space, then Texte (its unit)
    tvHeure = 4,          // "hh:nn"
    tvHeuresCumulees = 5, // "36h03"
    tvDate = 6,           // the locale's short date when Valeur > 0, else nothing
};

class TDrawEdit : public TDrawControl {
    KT_CLASSE(TDrawEdit, TDrawControl)
public:
    using TDrawControl::TDrawControl;

    // The text, or the unit shown after a number.
    String Texte;
    TAlignment Alignement = taLeftJustify;
    // 96-dpi pixels.
    int32_t Marge = 2;
    // The width in average characters.
    int32_t NbCaracteres = 0;
    uint8_t TypeValeur = tvTexte;
    double Valeur = 0;
    // An optional icon at the right end.
    TypeInfoChar Glyphe;
    int32_t NbDecimales = 0;

    void Dessiner() override;
    TCursor GetCurseurActif() override;
    int32_t GetHauteur() override;
    int32_t LargeurCalculee() override;
    void Initialiser() override;

    // The number as the number kinds show it: Trunc for tvEntier, else NbDecimales decimals.
    String FormaterNombre(double V);
    // The text TypeValeur gives.
    String TexteAffiche();

private:
    // NbDecimales decimals, in the locale's separator.
    String NombreDecimal(double V);
    int32_t MargeH();
    int32_t MargeV();
};

class TDrawCombobox : public TDrawControl {
    KT_CLASSE(TDrawCombobox, TDrawControl)
public:
    using TChangeEvent = std::function<void(TObject* Sender, int32_t AIndex)>;
    using TDrawItemEvent = std::function<void(TObject* Sender, bool DansListe, TCanvas* ACanvas,
                                              int32_t AIndex, const TRect& ARect)>;
    // The host converts the point to its window's client coordinates.
    using TAvantDeroulementEvent = std::function<void(TObject* Sender, TPoint& APoint)>;

    TDrawCombobox(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol, bool AModeSurvol,
                  TCursor ACurseur);
    ~TDrawCombobox() override;

    int32_t ItemIndex = 0;
    int32_t NbCaracteres = 15;
    // Made by Initialiser, freed by Finaliser.
    std::unique_ptr<TStringList> Items;
    // Not owned: set by the host.
    TAbstractAutoCloseListBox* Liste = nullptr;
    // The list is open.
    bool Deroule = false;
    TChangeEvent OnChange;
    TDrawItemEvent OnDrawItem;
    TAvantDeroulementEvent OnAvantDeroulement;

    void CalculerTailles() override;
    void Dessiner() override;
    int32_t GetHauteur() override;
    int32_t LargeurCalculee() override;
    void Initialiser() override;
    void Finaliser() override;
    // A press on the open combo closes the list, and the release does not reopen it.
    void MouseDown(TShiftState AShift, int32_t X, int32_t Y) override;
    String GetHintEn(int32_t X, int32_t Y) override;
    // Opens the list after a press; OnClick is not raised.
    void Click() override;

    // The chosen entry's text; empty when ItemIndex is outside the items.
    String TexteElement();
    // Opens the list under the control; nothing without a list.
    void Derouler();

private:
    bool IndexValide();
    void ListeChoisie(TObject* Sender);
    void ListeCachee(TObject* Sender);
    void DessinerElementListe(TObject* Sender, int32_t AIndex, const TRect& ARect,
                              TOwnerDrawState AState);
};
