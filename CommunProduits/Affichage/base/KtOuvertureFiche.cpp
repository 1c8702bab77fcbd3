/*
 * Applies the given fields of an opening description to a window one by one, in a fixed order,
 * after checking that the window can take them.
 */
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"

#include "CommunProduits/Affichage/base/KtForm.h"
#include "platform/rtl/Exceptions.h"

void OuvrirFiche(TScrollingWinControl& AFiche, const TypeOuvertureFiche& AOuverture) {
    const TypeOuvertureFiche& o = AOuverture;
    // Tests whether a field is given, not its value: SansBordure = false on a frame also raises. A
    // new field applied through forme belongs in this list, as it is what keeps the pointer from
    // being used when null.
    const bool champsDeFiche = o.SansBordure || o.Resizeable || o.Maximiser || o.BorderStyle ||
                               o.BorderIcons || o.DefaultMonitor || o.KeyPreview || o.Position ||
                               o.PopupMode;
    auto* forme = dynamic_cast<TKtCustomForm*>(&AFiche);
    if (champsDeFiche && !forme)
        throw EInvalidOperation(u"Propriété de fiche donnée à " + AFiche.ClassName() +
                                u", qui n'est pas une fiche");

    // A null pointer leaves the caption alone, while an empty text clears it.
    if (o.Caption) AFiche.SetCaption(o.Caption);
    if (o.SansBordure) forme->SetSansBordure(*o.SansBordure);
    if (o.Resizeable) forme->SetResizeable(*o.Resizeable);
    if (o.Maximiser) forme->SetMaximiser(*o.Maximiser);
    if (o.BorderStyle) forme->SetBorderStyle(*o.BorderStyle);
    if (o.BorderIcons) forme->SetBorderIcons(*o.BorderIcons);

    if (o.BorderWidth) AFiche.SetBorderWidth(*o.BorderWidth);
    if (o.HorzScrollBarVisible) AFiche.HorzScrollBar()->SetVisible(*o.HorzScrollBarVisible);
    if (o.VertScrollBarVisible) AFiche.VertScrollBar()->SetVisible(*o.VertScrollBarVisible);
    if (o.Size) AFiche.SetBounds(AFiche.Left(), AFiche.Top(), o.Size->cx, o.Size->cy);
    // Comes after the outer size, so when both are given the client size has the last word.
    if (o.ClientSize) {
        AFiche.SetClientWidth(o.ClientSize->cx);
        AFiche.SetClientHeight(o.ClientSize->cy);
    }
    if (o.MinSize) {
        AFiche.Constraints()->SetMinWidth(o.MinSize->cx);
        AFiche.Constraints()->SetMinHeight(o.MinSize->cy);
    }
    if (o.Padding)
        AFiche.Padding()->SetBounds(o.Padding->Left, o.Padding->Top, o.Padding->Right,
                                    o.Padding->Bottom);
    if (o.TabStop) AFiche.SetTabStop(*o.TabStop);
    if (o.ShowHint) AFiche.SetShowHint(*o.ShowHint);

    if (o.DefaultMonitor) forme->SetDefaultMonitor(*o.DefaultMonitor);
    if (o.KeyPreview) forme->KeyPreview = *o.KeyPreview;
    if (o.Position) forme->SetPosition(*o.Position);
    if (o.PopupMode) forme->SetPopupMode(*o.PopupMode);
}
