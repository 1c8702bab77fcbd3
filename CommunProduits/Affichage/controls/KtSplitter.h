#pragma once
// The toolkit's splitter, drawn as a two-line groove that darkens under the pointer, and its
// 2-pixel separator line.

#include "platform/vcl/Panneaux.h"
#include "platform/vcl/Separateurs.h"

class TKtSplitter : public TSplitter {
    KT_CLASSE(TKtSplitter, TSplitter)
    KT_TABLE_MESSAGES(TKtSplitter)
public:
    // The class library's splitter resizing its neighbour as it is dragged (rsUpdate).
    explicit TKtSplitter(TComponent* AOwner);

    // After the class library's cursor choice: 8 pixels across (never scaled) while the cursor
    // is a split one.
    void RequestAlign() override;

protected:
    void Paint() override;
    void CMMouseEnter(TMessage& AMessage);
    void CMMouseLeave(TMessage& AMessage);

private:
    bool PointeurDessus();
};

class TKtLineSep : public TBevel {
    KT_CLASSE(TKtLineSep, TBevel)
public:
    explicit TKtLineSep(TComponent* AOwner);

    bool Vertical() const { return FVertical; }
    // A left line 2 pixels wide, or a top line 2 pixels high.
    void SetVertical(bool AValue);

    // What a form sees of the bevel's shape and style: always false, and no setter, so that
    // no form can change the line.
    bool Shape() const { return FToujoursFaux; }
    bool Style() const { return FToujoursFaux; }

protected:
    void Resize() override;

private:
    bool FVertical = false;
    bool FToujoursFaux = false;
};
