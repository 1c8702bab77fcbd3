#pragma once
// The windowless control: no window of its own, it paints on canvases that belong to its host
// (the double-buffered control, the list grid's cells, the spell-checking rich edit). The host
// keeps the list of its drawn controls, places them, forwards the mouse to the one under the
// cursor and asks it for hints and cursors. This base holds what every kind shares: place and
// size, caption, hint, colours, enabled and visible flags, hover and press, the click and the
// drawing entry points. The command framework drives it as it drives a flat button.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "foundation/declarations/I_ActionCommande.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/DessinElements.h"

#include <cstdint>
#include <functional>

class TCanvas;
class TFont;
class TStrings;
class TWinControl;

// Survol: the mouse is over the control. ModeSurvol: the control draws on the second canvas
// at all times.
enum TypeEtatDrawControl : uint8_t { edcSurvol, edcModeSurvol };
KT_INFOS_ENUMERATION(TypeEtatDrawControl, edcSurvol, edcModeSurvol)
using TypeEtatsDrawControl = Ensemble<TypeEtatDrawControl>;

class TDrawControl;
using TDrawControlPredicat = std::function<bool(TObject* ASender)>;
using TDrawControlZoom = std::function<double(TObject* ASender)>;
using TDrawControlPolice = std::function<void(TObject* ASender)>;

class TDrawControl : public TObjetInterfacable, public virtual IActionCmd {
    KT_CLASSE(TDrawControl, TObjetInterfacable)
public:
    // Owned by its host, which frees it: the interface count never frees it.
    TDrawControl(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol, bool AModeSurvol,
                 TCursor ACurseur);
    ~TDrawControl() override;

    // Initialiser once the whole constructor chain has run.
    void AfterConstruction() override;
    // OnDestruction, the base's check, then Finaliser.
    void BeforeDestruction() override;

    // --- fields, in the order the kinds and hosts know them ---
    TCanvas* Canvas = nullptr;       // not owned: the normal state's canvas
    TCanvas* CanvasSurvol = nullptr; // not owned: hovered, or always in hover mode
    TypeEtatsDrawControl Etats;
    TPoint Position;
    // The host canvas origin's offset, added to Position for host coordinates.
    TPoint Origine;
    uint8_t Marque = 0;
    int32_t TaillePoliceConnue = 0;
    // Where the caption was last drawn; emptied at each repaint through SetSurvol.
    TRect RectTexte;
    TSize TailleCaption;
    // The extent of "0" in the host's font: line height and average character width.
    TSize TailleCar;
    String Caption;
    String Nom;
    String Hint;
    TNotifyEvent OnClick;
    bool Enabled = true;
    bool Visible = false;
    TWinControl* Hote = nullptr; // not owned
    TDrawControlPredicat OnPeutDessiner;
    TDrawControlPredicat OnPeutDeplacer;
    TNotifyEvent OnApresDessin;
    TDrawControlZoom OnZoom;
    TDrawControlPolice OnPolice;
    TCtrlColors Colors;
    bool CouleurClientForcee = false;
    // Pixels; a width of 0 means the preferred width.
    int32_t Largeur = 0;
    int32_t Hauteur = 0;
    // Pixels at 96 dpi; above 0 it gives the preferred width.
    int32_t LargeurFixe = 0;
    TCursor Curseur = crDefault;
    bool Appuye = false;
    TPoint PointAppui{-1, -1};
    bool AppuiVisuel = false;
    bool AutoSize = true;
    bool CalculAvantDessin = false;
    TNotifyEvent OnDestruction;
    // Stored by hosts and screens, never used by the control.
    TObject* DonneeObjet = nullptr; // not owned
    int32_t DonneeEntiere1 = 0;
    int32_t DonneeEntiere2 = 0;
    bool OptionDessin = false;

    // --- virtual operations ---
    virtual void CalculerTailles() {}
    virtual TCursor GetCurseurActif();
    // The current canvas's brush colour, clNone under a clear brush.
    virtual TColor CouleurFondCourante();
    virtual void Dessiner() = 0;
    virtual void DessinerFond();
    virtual void DessinerZoneClient();
    virtual TPoint GetPosition() { return Position; }
    virtual String GetNom() { return Nom; }
    virtual String GetCaption() { return Caption; }
    virtual String GetHint() { return Hint; }
    virtual bool GetEnabled() { return Enabled; }
    virtual bool GetVisible() { return Visible; }
    virtual int32_t GetDonneeEntiere1() { return DonneeEntiere1; }
    virtual TObject* GetDonneeObjet() { return DonneeObjet; }
    virtual int32_t GetDonneeEntiere2() { return DonneeEntiere2; }
    virtual int32_t GetLargeur();
    virtual int32_t GetHauteur() { return Hauteur; }
    virtual TRect GetRect();
    virtual uint8_t GetMarque() { return Marque; }
    virtual int32_t LargeurCalculee() = 0;
    virtual void SetMarque(uint8_t AValeur) { Marque = AValeur; }
    virtual void SetPosition(const TPoint& P);
    virtual void SetCaption(const String& S);
    void SetHint(const String& S) override { Hint = S; }
    void SetEnabled(bool B) override;
    void SetVisible(bool B) override;
    virtual void SetLargeur(int32_t W) { Largeur = W; }
    virtual void SetHauteur(int32_t H) { Hauteur = H; }
    virtual void SetBounds(const TRect& R);
    virtual void Initialiser() {}
    virtual void Finaliser() {}
    virtual void Redessiner();
    virtual void MouseDown(TShiftState AShift, int32_t X, int32_t Y);
    virtual void MouseMove(TShiftState AShift, int32_t X, int32_t Y);
    // Whether the control was pressed.
    virtual bool MouseUp(TShiftState AShift, int32_t X, int32_t Y);
    virtual void MouseEnter() {}
    virtual void MouseLeave();
    // Brings a mouse point into the active area; the base keeps it and answers ContientPoint.
    virtual bool AjusterPoint(int32_t& X, int32_t& Y);
    virtual bool EstCliquable() { return true; }
    virtual String GetHintEn(int32_t X, int32_t Y);
    virtual TCursor GetCurseur(int32_t X, int32_t Y, TCursor ADefaut);
    // On mouse-up over the control: OnClick when enabled and pressed, the press reset in
    // every case.
    virtual void Click();

    // --- IActionCmd ---
    void SetOnClick(TNotifyEvent AEvent) override { OnClick = std::move(AEvent); }
    void SetShowHint(bool) override {}
    void SetOnDestruction(TNotifyEvent AEvent) override { OnDestruction = std::move(AEvent); }
    void Enfoncer() override;
    void Relacher() override;
    TRect GetRectDansHote() override { return RectDansHote(); }
    TPoint GetPointBasGauche() override { return PointBasGauche(); }

    // --- the host's side ---
    void SetCanvas(TCanvas* ACanvas, TCanvas* ACanvasSurvol);
    void SetOrigine(const TPoint& P) { Origine = P; }
    void SetCouleurs(const TCtrlColors& AColors);
    // Repaints the control, hovered or not, with the host's measure of "0".
    void SetSurvol(bool ASurvol, const TSize& ATailleCar);
    // Visible and P inside GetRect (right and bottom edges excluded).
    bool ContientPoint(const TPoint& P);
    // CanvasSurvol when hovered or in hover mode, else Canvas.
    TCanvas* GetCanvas();
    int32_t AppliquerZoom(int32_t V);
    int32_t LargeurSouhaitee();
    TColor CouleurPolice(bool AEnabled);
    // The toolkit font (or OnPolice) and the colours set on the current canvas.
    void PreparerCanvas();
    TPoint PositionDansHote() { return Origine + Position; }
    TPoint PointBasGauche();
    TRect RectDansHote();
    // AHint when set, else ATexte when it is wider than AR (drawn truncated), else "".
    String HintSiTronque(const String& AHint, const String& ATexte, const TRect& AR);

    bool EstSurvole() const { return Etats.Contient(edcSurvol); }

private:
    void MesurerCaractere();
    void ReinitialiserAppui();
};

// The drop-down list as windowless combo boxes know it: they open it under their own
// rectangle, read the chosen index when it closes with a choice, and never see its window.
class TAbstractAutoCloseListBox : public TObject {
    KT_CLASSE(TAbstractAutoCloseListBox, TObject)
public:
    using TDrawItemEvent = std::function<void(TObject* Sender, int32_t Index, const TRect& Rect,
                                              TOwnerDrawState State)>;

    virtual TNotifyEvent GetOnCloseAccept() = 0;
    virtual void SetOnCloseAccept(TNotifyEvent AValue) = 0;
    virtual TNotifyEvent GetOnHide() = 0;
    virtual void SetOnHide(TNotifyEvent AValue) = 0;
    virtual TDrawItemEvent GetOnDrawItem() = 0;
    virtual void SetOnDrawItem(TDrawItemEvent AValue) = 0;
    virtual int32_t GetItemIndex() = 0;
    virtual void SetItemIndex(int32_t AValue) = 0;
    virtual TFont* GetFont() = 0;
    virtual TCanvas* GetCanvas() = 0;
    virtual void SetDropDownCount(int32_t AValue) = 0;
    // Screen coordinates.
    virtual void SetBoundsRect(const TRect& AValue) = 0;
    // The opener's rectangle in its hosting window's client coordinates.
    virtual void SetComboRect(const TRect& AValue) = 0;
    virtual bool DroppedDown() = 0;
    virtual void Hide() = 0;
    // Opens under (or above) the reference rectangle at APos (hosting window's client
    // coordinates) of ARefWidth x ARefHeight, with a copy of AItems, AItemIndex chosen.
    virtual void DropDown(const TPoint& APos, const TStrings* AItems, int32_t ARefWidth,
                          int32_t ARefHeight, int32_t AItemIndex) = 0;
};
