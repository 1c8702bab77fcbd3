#pragma once
// The toolkit's push button (sized to its caption, aligned in groups with its siblings), scroll
// bar (the beginning and end of a scroll, a change that may be refused), value panel drawn
// as an edit that opens an in-place input, and track bar; the unit registers their style
// hooks.

#include "foundation/declarations/I_ControleFacadeEdition.h"
#include "platform/vcl/BarresDefilement.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/InterfacesComposants.h"
#include "platform/vcl/Panneaux.h"

#include <cstdint>
#include <functional>

// --- TKtButton ----------------------------------------------------------------------------------

class TKtButton : public TCustomButton {
    KT_CLASSE(TKtButton, TCustomButton)
    KT_TABLE_MESSAGES(TKtButton)
public:
    explicit TKtButton(TComponent* AOwner);

    // The button's own sizing to its caption; the class library's stays off.
    bool AutoSize() const { return FAutoSizeBouton; }
    void SetAutoSize(bool AValue) override;
    // The side a group keeps: the right edge of its right-most button, or the left edge of
    // its left-most.
    TLeftRight GroupeAlignement() const { return FGroupeAlignement; }
    void SetGroupeAlignement(TLeftRight AValue);
    // -1: no group; the buttons of one parent with one index keep 6 pixels between them.
    int32_t GroupeAlignementIndex() const { return FGroupeAlignementIndex; }
    void SetGroupeAlignementIndex(int32_t AValue);
    TSize TailleCalculee() const { return FTailleCalculee; }

    void AjusterTaille();
    void AlignerGroupe();
    // The button's resolution follows its scale; its size is measured again.
    void ChangeScale(int32_t AM, int32_t AD) override;

protected:
    void Loaded() override;
    void CMTextChanged(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);

private:
    TSize MesurerCaption(int32_t ADpi);

    // Off until the constructor has prepared the button.
    bool FAutoSizeBouton = false;
    TLeftRight FGroupeAlignement = taRightJustify;
    int32_t FGroupeAlignementIndex = -1;
    TSize FTailleCalculee;
};

// --- TKtScrollBar -------------------------------------------------------------------------------

using TOnBeforeChange = std::function<void(TObject* ASender, bool& AAccept)>;

class TKtScrollBar : public TScrollBar {
    KT_CLASSE(TKtScrollBar, TScrollBar)
    KT_TABLE_MESSAGES(TKtScrollBar)
public:
    explicit TKtScrollBar(TComponent* AOwner);
    ~TKtScrollBar() override;

    // A scroll is under way: begun by its first step, ended by the end-scroll code or 250 ms
    // after its last line or page step.
    bool EnDefilement() const { return FEnDefilement; }
    // Position without OnChange nor OnScroll.
    void SetPositionSansEvenement(int32_t AP);
    // The range, position and page size together; a page size above the new maximum is
    // dropped first so that the range may shrink below it.
    void SetParametres(int32_t AMin, int32_t AMax, int32_t APosition, int32_t APageSize);

    TOnBeforeChange OnBeforeChange;
    TNotifyEvent OnBeginScroll;
    TNotifyEvent OnEndScroll;
    // The bar's own scroll event; the inherited one is the bar's.
    TScrollEvent OnScroll;

protected:
    virtual void DebutDefilement();
    virtual void FinDefilement();
    void Scroll(TScrollCode AScrollCode, int32_t& AScrollPos) override;
    void Change() override;
    void CreateWnd() override;
    void WMTimer(TMessage& AMessage);

private:
    void RelancerMinuterie();
    void ArreterMinuterie();

    TScrollCode FDernierCode = scEndScroll;
    uintptr_t FMinuterie = 0;
    bool FEnDefilement = false;
};

// --- TKtPanelEdit -------------------------------------------------------------------------------

class TKtPanelEdit : public TCustomPanel,
                     public TInterfacesComposant,
                     public virtual IControleFacadeEdition {
    KT_CLASSE(TKtPanelEdit, TCustomPanel)
    KT_TABLE_MESSAGES(TKtPanelEdit)
public:
    explicit TKtPanelEdit(TComponent* AOwner);

    // A line of the font's height, vertically centred, 3 pixels in from each side.
    void GetRectEdition(TRect& AR, int32_t AGenre) override;

protected:
    bool CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) override;
    void ConstrainedResize(int32_t& AMinWidth, int32_t& AMinHeight, int32_t& AMaxWidth,
                           int32_t& AMaxHeight) override;
    void Paint() override;
    void CMEnabledChanged(TMessage& AMessage);
};

// --- TKtTrackBar --------------------------------------------------------------------------------

class TKtTrackBar : public TTrackBar {
    KT_CLASSE(TKtTrackBar, TTrackBar)
public:
    explicit TKtTrackBar(TComponent* AOwner);
};

namespace KtStdCtrls {

// The style hooks of the unit's controls, registered at the first call and removed at the
// matching last one.
void Initialiser();
void Finaliser();

} // namespace KtStdCtrls
