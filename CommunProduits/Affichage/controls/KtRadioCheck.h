#pragma once
// The toolkit's check box and radio button: the class library's buttons whose caption is a
// document of the HTML renderer (a plain caption converted, its accelerator underlined; an
// HTML caption taken as it is). The control lays its caption out itself (word wrap,
// automatic size, a target size that follows its dpi), paints glyph, caption and focus
// through a buffer, opens the caption's links on click (http, https and mailto only), shows
// the title of the caption part under the mouse as hint and reports mouse actions on caption
// nodes. Under a custom style, the unit's style hooks paint the same picture.

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Themes.h"

#include <functional>
#include <memory>
#include <vector>

class TBitmap;
class TCanvas;
class THtmlBlock;
class THtmlContent;
class THtmlDocument;
class THtmlInLine;

// The state given to the check and radio painters.
using TypeEtatDessinCoche = TEtatCoche;

// The nodes of the caption under the mouse; the answer of HitNodeMouseUp decides whether a
// click on the caption is taken by the handler (the control does not toggle).
using THitNodeEvent = std::function<bool(TObject* ASender, const TShiftState& AShiftState,
                                         const std::vector<THtmlBlock*>& AHtmlBlocks,
                                         const std::vector<THtmlInLine*>& AHtmlInlines)>;
// Before a link of the caption opens: AExecute false keeps it closed, ACheck true lets the
// control toggle as well.
using TOnBeforeBrowse =
    std::function<void(TObject* ASender, THtmlContent* AHC, bool& AExecute, bool& ACheck)>;

// What the two controls share: the caption document and its layout, the buffer, the
// rectangles, the mouse and the caption events. Held by each control.
class TLegendeCoche {
public:
    TLegendeCoche(TButtonControl* AControle, bool ARadio);
    ~TLegendeCoche();
    TLegendeCoche(const TLegendeCoche&) = delete;
    TLegendeCoche& operator=(const TLegendeCoche&) = delete;

    // The caption rebuilt from the control's Caption and HTMLCaption, then the layout.
    void AffecterLegende();
    // The drawing state, then the layout on the buffer: measuring (the control resizes) when
    // AutoSize, painting otherwise.
    void MajDisposition();
    void MajEtatDessin();
    // Lays out (AMesure) or paints the control on ACanevas with its data; the rectangles
    // follow.
    void DisposerEtDessiner(TCanvas& ACanevas, bool AMesure);
    // The whole control painted through the buffer onto ACanevas; false when a custom style
    // paints it instead (the style hook).
    bool Peindre(TCanvas* ACanevas);
    // The buffer sized to the control and painted.
    void PeindreTampon();

    // The messages seen before the base handling; true when consumed.
    bool AvantMessage(TMessage& AMessage);
    void ApresMessage(TMessage& AMessage);
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY);
    void MouseMove(TShiftState AShift, int32_t AX, int32_t AY);
    void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY);
    // A click at APoint: true when the caption took it (a link opened, or HitNodeMouseUp).
    bool TraiterClicLegende(const TPoint& APoint, TShiftState AShift);

    TButtonControl* Controle;
    bool Radio;
    bool AutoSize = true;
    TypeEtatDessinCoche EtatDessin;
    bool FocusDernierePeinture = false;
    TypeDimensionsDpi TailleCible;
    TRect RectLegende;
    TRect RectCoche;
    std::unique_ptr<THtmlDocument> Document;
    bool HTMLCaption = false;
    std::unique_ptr<TBitmap> Tampon;
    TPoint PointEnfoncement;
    // The link node under the mouse (a node of Document), null when none.
    THtmlContent* Lien = nullptr;
    THitNodeEvent HitNodeMouseDown;
    THitNodeEvent HitNodeMouseMove;
    THitNodeEvent HitNodeMouseUp;
    TOnBeforeBrowse OnBeforeBrowse;

private:
    bool DeclencherHitNode(const THitNodeEvent& AEvent, TShiftState AShift, int32_t AX, int32_t AY);
    void HintTitreNoeud(TMessage& AMessage);
    TSize Disponible(bool AMesure);
    bool LienOuvert(TShiftState AShift, bool& AResultat);
    void PeindreFondEtCoche(TCanvas& ACanevas, int32_t AG);
    // AN pixels at 96 dpi at the control's dpi.
    int32_t Echelle(int32_t AN) const;
    TRect RectMiseEnPage(bool AMesure);
    void AppliquerTailleMesuree(const TRect& ATexte, bool AAvecTexte, int32_t AG);
    // Alignment taLeftJustify: the glyph on the right.
    bool CocheADroite() const;
    // Unless designing, a custom style with style elements paints through the style hook.
    bool PeintureParLeControle() const;

    // The left release that the button's click notification follows: the click is the
    // mouse's at that point (a key's click has none and never opens a link).
    bool FClicSouris = false;
    TPoint FPointClic;
    // Measuring resizes the control, whose resize lays it out again.
    bool FEnDisposition = false;
};

// --- TKtCustomCheckBox ----------------------------------------------------------------------

class TKtCustomCheckBox : public TCustomCheckBox {
    KT_CLASSE(TKtCustomCheckBox, TCustomCheckBox)
public:
    // Arial 8, 17 x 17, AutoSize, no word wrap, ParentColor.
    explicit TKtCustomCheckBox(TComponent* AOwner);
    ~TKtCustomCheckBox() override;

    bool AutoSize() const { return FLegende.AutoSize; }
    void SetAutoSize(bool AValue) override;
    bool HTMLCaption() const { return FLegende.HTMLCaption; }
    void SetHTMLCaption(bool AValue);
    // At 96 dpi; read at the control's current dpi.
    int32_t TargetWidth() const { return FLegende.TailleCible.GetLargeur(); }
    void SetTargetWidth(int32_t AValue);
    int32_t TargetHeight() const { return FLegende.TailleCible.GetHauteur(); }
    void SetTargetHeight(int32_t AValue);
    const TRect& RectLegende() const { return FLegende.RectLegende; }
    const TRect& RectCoche() const { return FLegende.RectCoche; }
    THtmlDocument* Document() const { return FLegende.Document.get(); }
    THtmlContent* LienSurvole() const { return FLegende.Lien; }
    TLegendeCoche& Legende() { return FLegende; }

    THitNodeEvent& HitNodeMouseDown() { return FLegende.HitNodeMouseDown; }
    THitNodeEvent& HitNodeMouseMove() { return FLegende.HitNodeMouseMove; }
    THitNodeEvent& HitNodeMouseUp() { return FLegende.HitNodeMouseUp; }
    TOnBeforeBrowse& OnBeforeBrowse() { return FLegende.OnBeforeBrowse; }

    // Both lay the control out again.
    void SetWordWrap(bool AValue) override;
    void SetAlignment(TLeftRight AValue) override;
    void SetParent(TWinControl* AParent) override;
    void ChangeScale(int32_t AM, int32_t AD) override;
    void WndProc(TMessage& AMessage) override;

protected:
    void Loaded() override;
    void Resize() override;
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseMove(TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;

private:
    TLegendeCoche FLegende;
};

class TKtCheckBox : public TKtCustomCheckBox {
    KT_CLASSE(TKtCheckBox, TKtCustomCheckBox)
public:
    using TKtCustomCheckBox::TKtCustomCheckBox;
};

// --- TKtRadioButton -------------------------------------------------------------------------

class TKtRadioButton : public TRadioButton {
    KT_CLASSE(TKtRadioButton, TRadioButton)
public:
    explicit TKtRadioButton(TComponent* AOwner);
    ~TKtRadioButton() override;

    bool AutoSize() const { return FLegende.AutoSize; }
    void SetAutoSize(bool AValue) override;
    bool HTMLCaption() const { return FLegende.HTMLCaption; }
    void SetHTMLCaption(bool AValue);
    int32_t TargetWidth() const { return FLegende.TailleCible.GetLargeur(); }
    void SetTargetWidth(int32_t AValue);
    int32_t TargetHeight() const { return FLegende.TailleCible.GetHauteur(); }
    void SetTargetHeight(int32_t AValue);
    const TRect& RectLegende() const { return FLegende.RectLegende; }
    const TRect& RectCoche() const { return FLegende.RectCoche; }
    THtmlDocument* Document() const { return FLegende.Document.get(); }
    THtmlContent* LienSurvole() const { return FLegende.Lien; }
    TLegendeCoche& Legende() { return FLegende; }
    // Radio buttons of one parent uncheck each other only with equal values.
    int32_t GroupeIndex() const { return FGroupeIndex; }
    void SetGroupeIndex(int32_t AValue) { FGroupeIndex = AValue; }

    THitNodeEvent& HitNodeMouseDown() { return FLegende.HitNodeMouseDown; }
    THitNodeEvent& HitNodeMouseMove() { return FLegende.HitNodeMouseMove; }
    THitNodeEvent& HitNodeMouseUp() { return FLegende.HitNodeMouseUp; }
    TOnBeforeBrowse& OnBeforeBrowse() { return FLegende.OnBeforeBrowse; }

    // Unchanged: nothing. TabStop follows; when checked, the radio buttons of the parent
    // with the same GroupeIndex are unchecked (their auto-check action first), CM_CHANGED,
    // then Click unless clicks are disabled.
    void SetChecked(bool AValue) override;
    // Checked without OnClick.
    void SetCheckedSansEvenement(bool AValue);

    // Both lay the control out again.
    void SetWordWrap(bool AValue) override;
    void SetAlignment(TLeftRight AValue) override;
    void SetParent(TWinControl* AParent) override;
    void ChangeScale(int32_t AM, int32_t AD) override;
    void WndProc(TMessage& AMessage) override;

protected:
    bool GetChecked() override { return FCoche; }
    // Checks the button (never unchecks it), then OnClick.
    void Click() override;
    void CreateWnd() override;
    void Loaded() override;
    void Resize() override;
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseMove(TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;

private:
    TLegendeCoche FLegende;
    bool FCoche = false;
    int32_t FGroupeIndex = 0;
};

// --- style hooks ------------------------------------------------------------------------------

class THtmlRadioCheckBoxStyleHook : public TCheckBoxStyleHook {
    KT_CLASSE(THtmlRadioCheckBoxStyleHook, TCheckBoxStyleHook)
public:
    explicit THtmlRadioCheckBoxStyleHook(TWinControl* AControl);
    void WndProc(TMessage& AMessage) override;

protected:
    // The control drawn into the buffer with its own data, then the drawing state.
    virtual void DessinerDansTampon(TCanvas& ACanevas);
    virtual void MajEtatDessin();
    virtual TLegendeCoche* Legende() = 0;

    TBitmap* FBmpBuffer = nullptr;

private:
    void WMPaint(TMessage& AMessage);
};

class THtmlCheckBoxStyleHook : public THtmlRadioCheckBoxStyleHook {
    KT_CLASSE(THtmlCheckBoxStyleHook, THtmlRadioCheckBoxStyleHook)
public:
    explicit THtmlCheckBoxStyleHook(TWinControl* AControl);

protected:
    TLegendeCoche* Legende() override;
    TKtCustomCheckBox* FCB;
};

class THtmlRadioStyleHook : public THtmlRadioCheckBoxStyleHook {
    KT_CLASSE(THtmlRadioStyleHook, THtmlRadioCheckBoxStyleHook)
public:
    explicit THtmlRadioStyleHook(TWinControl* AControl);

protected:
    TLegendeCoche* Legende() override;
    TKtRadioButton* FRB;
};

namespace KtRadioCheck {

// The caption as the document's HTML: an HTML caption unchanged; a plain one with its
// accelerator resolved (the first single "&" underlines the next character, "&&" is one
// "&", later single ones and a final one disappear), escaped, in a <pre> in Arial.
String LegendeVersHtml(const String& ACaption, bool AHTMLCaption);
// Checked set with the check box's OnClick detached for the call.
void SetCheckedSansEvenement(TCustomCheckBox* ACheckBox, bool AValue);

// The unit's style hooks, registered at the first call and removed at the matching last.
void Initialiser();
void Finaliser();

} // namespace KtRadioCheck
