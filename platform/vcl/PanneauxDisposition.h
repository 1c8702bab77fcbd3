#pragma once
// The class library's flow panel: its children placed one after the other in the order they
// were put in it, along the lines of its flow style, wrapping at its edge with AutoWrap; and
// the grid panel, its children in the cells of its columns and rows.

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Panneaux.h"

#include <cstdint>
#include <memory>
#include <vector>

enum TFlowStyle : uint8_t {
    fsLeftRightTopBottom,
    fsRightLeftTopBottom,
    fsLeftRightBottomTop,
    fsRightLeftBottomTop,
    fsTopBottomLeftRight,
    fsBottomTopLeftRight,
    fsTopBottomRightLeft,
    fsBottomTopRightLeft
};
KT_INFOS_ENUMERATION(TFlowStyle, fsLeftRightTopBottom, fsRightLeftTopBottom, fsLeftRightBottomTop,
                     fsRightLeftBottomTop, fsTopBottomLeftRight, fsBottomTopLeftRight,
                     fsTopBottomRightLeft, fsBottomTopRightLeft)

class TCustomFlowPanel : public TCustomPanel {
    KT_CLASSE(TCustomFlowPanel, TCustomPanel)
    KT_TABLE_MESSAGES(TCustomFlowPanel)
public:
    explicit TCustomFlowPanel(TComponent* AOwner);

    TFlowStyle FlowStyle() const { return FFlowStyle; }
    void SetFlowStyle(TFlowStyle AValue);
    bool AutoWrap() const { return FAutoWrap; }
    void SetAutoWrap(bool AValue);
    // The place of a child in the flow; setting it moves the child there.
    int32_t GetControlIndex(TControl* AControl) const;
    void SetControlIndex(TControl* AControl, int32_t AIndex);

    void AlignControls(TControl* AControl, TRect& ARect) override;

protected:
    void CMControlListChange(TMessage& AMessage);

private:
    std::vector<TControl*> FOrdre;
    TFlowStyle FFlowStyle = fsLeftRightTopBottom;
    bool FAutoWrap = true;
};

class TFlowPanel : public TCustomFlowPanel {
    KT_CLASSE(TFlowPanel, TCustomFlowPanel)
public:
    using TCustomFlowPanel::TCustomFlowPanel;
};

// --- grid panel -------------------------------------------------------------------------------
// The class library's grid panel: columns and rows sized absolutely, by percent of the room
// the others leave, or to their widest (tallest) control; each child held by a control item
// at a cell, spanning columns and rows, placed in its cells by its Align or its anchors.

class TCustomGridPanel;
class TCellCollection;

enum TSizeStyle : uint8_t { ssAbsolute, ssPercent, ssAuto };
KT_INFOS_ENUMERATION(TSizeStyle, ssAbsolute, ssPercent, ssAuto)
enum TExpandStyle : uint8_t { emAddRows, emAddColumns, emFixedSize };
KT_INFOS_ENUMERATION(TExpandStyle, emAddRows, emAddColumns, emFixedSize)

class EGridPanelException : public Exception {
    KT_EXCEPTION(EGridPanelException, Exception)
};

// One column or row. Value: pixels with ssAbsolute, a share with ssPercent (the percents of a
// collection are weights over the room left by the absolute and auto items), unused with
// ssAuto. Size: the pixels it got from the last layout.
class TCellItem : public TPersistent {
    KT_CLASSE(TCellItem, TPersistent)
public:
    explicit TCellItem(TCellCollection* ACollection);

    TSizeStyle SizeStyle() const { return FSizeStyle; }
    void SetSizeStyle(TSizeStyle AValue);
    double Value() const { return FValue; }
    void SetValue(double AValue);
    // Added by the panel to make room for a control (ExpandStyle); such an item goes again
    // once it is the last one and empty.
    bool AutoAdded() const { return FAutoAdded; }
    int32_t Size() const { return FSize; }
    int32_t Index() const;
    TCellCollection* Collection() const { return FCollection; }

private:
    friend class TCellCollection;
    friend class TCustomGridPanel;
    TCellCollection* FCollection;
    TSizeStyle FSizeStyle = ssPercent;
    double FValue = 0;
    bool FAutoAdded = false;
    int32_t FSize = 0;
};

class TColumnItem : public TCellItem {
    KT_CLASSE(TColumnItem, TCellItem)
public:
    using TCellItem::TCellItem;
};

class TRowItem : public TCellItem {
    KT_CLASSE(TRowItem, TCellItem)
public:
    using TCellItem::TCellItem;
};

// The columns or the rows of a grid panel; every change realigns the panel, once at the last
// EndUpdate while updating.
class TCellCollection : public TPersistent {
    KT_CLASSE(TCellCollection, TPersistent)
public:
    TCellCollection(TCustomGridPanel* AOwner, bool AColonnes);
    ~TCellCollection() override;

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // EListError outside.
    TCellItem* Items(int32_t AIndex) const;
    TCellItem* Add();
    TCellItem* Insert(int32_t AIndex);
    // The control items after it move back one place; EGridPanelException when a control
    // still starts in it.
    void Delete(int32_t AIndex);
    void BeginUpdate();
    void EndUpdate();
    int32_t IndexOf(const TCellItem* AItem) const;
    TCustomGridPanel* Owner() const { return FOwner; }
    bool Colonnes() const { return FColonnes; }

private:
    friend class TCellItem;
    friend class TCustomGridPanel;
    void Changed();
    TCustomGridPanel* FOwner;
    bool FColonnes;
    int32_t FMiseAJour = 0;
    bool FChange = false;
    std::vector<std::unique_ptr<TCellItem>> FItems;
};

class TColumnCollection : public TCellCollection {
    KT_CLASSE(TColumnCollection, TCellCollection)
public:
    explicit TColumnCollection(TCustomGridPanel* AOwner) : TCellCollection(AOwner, true) {}
    TColumnItem* Items(int32_t AIndex) const;
    TColumnItem* Add();
};

class TRowCollection : public TCellCollection {
    KT_CLASSE(TRowCollection, TCellCollection)
public:
    explicit TRowCollection(TCustomGridPanel* AOwner) : TCellCollection(AOwner, false) {}
    TRowItem* Items(int32_t AIndex) const;
    TRowItem* Add();
};

class TControlCollection;

// A child of the panel at its cell (Column, Row), over ColumnSpan columns and RowSpan rows
// (cut at the grid's last column and row when placed).
class TControlItem : public TPersistent {
    KT_CLASSE(TControlItem, TPersistent)
public:
    explicit TControlItem(TControlCollection* ACollection);

    TControl* Control() const { return FControl; }
    // Makes the control a child of the panel.
    void SetControl(TControl* AValue);
    int32_t Column() const { return FColumn; }
    int32_t Row() const { return FRow; }
    // A control item already starting at the new cell takes this one's old cell.
    void SetColumn(int32_t AValue);
    void SetRow(int32_t AValue);
    void SetLocation(int32_t AColumn, int32_t ARow);
    int32_t ColumnSpan() const { return FColumnSpan; }
    int32_t RowSpan() const { return FRowSpan; }
    // At least 1.
    void SetColumnSpan(int32_t AValue);
    void SetRowSpan(int32_t AValue);
    TCustomGridPanel* GridPanel() const;

private:
    friend class TControlCollection;
    friend class TCustomGridPanel;
    friend class TCellCollection;
    TControlCollection* FCollection;
    TControl* FControl = nullptr;
    int32_t FColumn = -1, FRow = -1;
    int32_t FColumnSpan = 1, FRowSpan = 1;
};

class TControlCollection : public TPersistent {
    KT_CLASSE(TControlCollection, TPersistent)
public:
    explicit TControlCollection(TCustomGridPanel* AOwner);
    ~TControlCollection() override;

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // EListError outside.
    TControlItem* Items(int32_t AIndex) const;
    // An empty item, at no cell until set.
    TControlItem* Add();
    // AControl at (AColumn, ARow), or with -1 at the panel's next free cell (the grid grown
    // per ExpandStyle), made a child of the panel; an item already holding it is reused.
    void AddControl(TControl* AControl, int32_t AColumn = -1, int32_t ARow = -1);
    void RemoveControl(TControl* AControl);
    void Delete(int32_t AIndex);
    int32_t IndexOf(const TControl* AControl) const;
    // The item (or its control) covering the cell, spans included; null when none.
    TControlItem* ControlItems(int32_t AColumn, int32_t ARow) const;
    TControl* Controls(int32_t AColumn, int32_t ARow) const;
    void BeginUpdate();
    void EndUpdate();
    TCustomGridPanel* Owner() const { return FOwner; }

private:
    friend class TControlItem;
    friend class TCustomGridPanel;
    friend class TCellCollection;
    void Changed();
    TCustomGridPanel* FOwner;
    int32_t FMiseAJour = 0;
    bool FChange = false;
    std::vector<std::unique_ptr<TControlItem>> FItems;
};

class TCustomGridPanel : public TCustomPanel {
    KT_CLASSE(TCustomGridPanel, TCustomPanel)
    KT_TABLE_MESSAGES(TCustomGridPanel)
public:
    // Two columns and two rows of 50 %, rows added as controls come.
    explicit TCustomGridPanel(TComponent* AOwner);
    ~TCustomGridPanel() override;

    TColumnCollection* ColumnCollection() const { return FColonnes.get(); }
    TRowCollection* RowCollection() const { return FLignes.get(); }
    TControlCollection* ControlCollection() const { return FControles.get(); }
    TExpandStyle ExpandStyle() const { return FExpandStyle; }
    void SetExpandStyle(TExpandStyle AValue) { FExpandStyle = AValue; }

    int32_t ColumnCount() const { return FColonnes->Count(); }
    int32_t RowCount() const { return FLignes->Count(); }
    int32_t CellCount() const { return ColumnCount() * RowCount(); }
    // The cell in client coordinates and its size, from the sizes the columns and rows get in
    // the client area now; EListError outside the grid.
    TRect CellRect(int32_t AColumn, int32_t ARow);
    TPoint CellSize(int32_t AColumn, int32_t ARow);
    // No control starts in it.
    bool IsColumnEmpty(int32_t AColumn) const;
    bool IsRowEmpty(int32_t ARow) const;

    void AlignControls(TControl* AControl, TRect& ARect) override;

protected:
    void CMControlListChange(TMessage& AMessage);

private:
    friend class TCellCollection;
    friend class TControlCollection;
    friend class TControlItem;
    // The columns' and rows' Size set for the client rectangle ARect (already adjusted).
    void CalculerTailles(const TRect& ARect);
    // The next free cell, the grid grown per ExpandStyle; EGridPanelException when fixed.
    TPoint CelluleLibre();
    // The collections made long enough for the cell (auto-added items).
    void Etendre(int32_t AColumn, int32_t ARow);
    // The last auto-added columns and rows left empty go.
    void RetirerVidesAjoutees();
    void Changer();
    std::unique_ptr<TColumnCollection> FColonnes;
    std::unique_ptr<TRowCollection> FLignes;
    std::unique_ptr<TControlCollection> FControles;
    TExpandStyle FExpandStyle = emAddRows;
};

class TGridPanel : public TCustomGridPanel {
    KT_CLASSE(TGridPanel, TCustomGridPanel)
public:
    using TCustomGridPanel::TCustomGridPanel;
};
