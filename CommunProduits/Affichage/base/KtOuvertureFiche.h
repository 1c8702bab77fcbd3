#pragma once
// The opening of a form or frame description: the window's own properties, given as one
// value and applied in the one order that keeps them. The border modes set the border style
// and icons, which an explicit style or icon set then overrides; the client size is measured
// inside the border width and the shown bars, and against the outer size (the client of an
// empty window reads 0: a client size given alone becomes the outer size, the border inside
// it); the minimum size then bounds the size.
//
//   OuvrirFiche(AFiche, {.Caption = u"Mémo", .Resizeable = true,
//                        .ClientSize = TSize{539, 165}, .DefaultMonitor = dmMainForm});
//
// A toolkit form starts with what a description need not repeat: the keys previewed, a
// border width of 1, a single border without maximise button, the designed position.

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Fiches.h"

#include <cstdint>
#include <optional>

// What a description sets on its form or frame before making the children; what is left
// empty keeps the value it has. The fields stand in the order OuvrirFiche applies them,
// which their designated initialisers keep.
struct TypeOuvertureFiche {
    const Char* Caption = nullptr;
    // The toolkit's border modes, then the class library's border (forms).
    std::optional<bool> SansBordure = std::nullopt;
    std::optional<bool> Resizeable = std::nullopt;
    std::optional<bool> Maximiser = std::nullopt;
    std::optional<TFormBorderStyle> BorderStyle = std::nullopt;
    std::optional<TBorderIcons> BorderIcons = std::nullopt;
    // What lies between the outer and the client size.
    std::optional<int32_t> BorderWidth = std::nullopt;
    std::optional<bool> HorzScrollBarVisible = std::nullopt;
    std::optional<bool> VertScrollBarVisible = std::nullopt;
    // The outer size, at the current place.
    std::optional<TSize> Size = std::nullopt;
    std::optional<TSize> ClientSize = std::nullopt;
    std::optional<TSize> MinSize = std::nullopt;
    std::optional<TRect> Padding = std::nullopt;
    std::optional<bool> TabStop = std::nullopt;
    std::optional<bool> ShowHint = std::nullopt;
    // Where the form shows and the keys it sees first (forms).
    std::optional<TDefaultMonitor> DefaultMonitor = std::nullopt;
    std::optional<bool> KeyPreview = std::nullopt;
    std::optional<TPosition> Position = std::nullopt;
    std::optional<TPopupMode> PopupMode = std::nullopt;
};

// Applies AOuverture to a toolkit form or to a frame; a form's field given to anything but a
// toolkit form raises EInvalidOperation, before anything is applied.
void OuvrirFiche(TScrollingWinControl& AFiche, const TypeOuvertureFiche& AOuverture);
