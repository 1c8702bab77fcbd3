#pragma once
// The run time's plane types: points, sizes and rectangles in integer pixels, the right
// and bottom edges excluded, with the class library's free functions over them. The types
// stay aggregates: their layout is described for the type-information layer. Edges, extents
// and moves saturate at the int's bounds: coordinates may come from a document.

#include "platform/rtl/EntiersSatures.h"
#include "platform/rtl/InfosTypes.h"

#include <algorithm>
#include <cstdint>

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;

    constexpr void Offset(int32_t DX, int32_t DY) {
        X = plateforme::SommeSaturee(X, DX);
        Y = plateforme::SommeSaturee(Y, DY);
    }
    constexpr bool IsZero() const { return X == 0 && Y == 0; }

    friend bool operator==(const TPoint&, const TPoint&) = default;
    friend constexpr TPoint operator+(const TPoint& A, const TPoint& B) {
        return {plateforme::SommeSaturee(A.X, B.X), plateforme::SommeSaturee(A.Y, B.Y)};
    }
    friend constexpr TPoint operator-(const TPoint& A, const TPoint& B) {
        return {plateforme::SommeSaturee(A.X, -int64_t{B.X}),
                plateforme::SommeSaturee(A.Y, -int64_t{B.Y})};
    }
};
KT_INFOS_RECORD(TPoint, KT_AUCUN_ATTRIBUT, KT_CHAMP(X), KT_CHAMP(Y))

struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;

    constexpr int32_t Width() const { return cx; }
    constexpr int32_t Height() const { return cy; }
    constexpr bool IsZero() const { return cx == 0 && cy == 0; }

    friend bool operator==(const TSize&, const TSize&) = default;
};
KT_INFOS_RECORD(TSize, KT_AUCUN_ATTRIBUT, KT_CHAMP(cx), KT_CHAMP(cy))

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    constexpr int32_t Width() const { return plateforme::SommeSaturee(Right, -int64_t{Left}); }
    constexpr int32_t Height() const { return plateforme::SommeSaturee(Bottom, -int64_t{Top}); }
    constexpr void SetWidth(int32_t AValeur) { Right = plateforme::SommeSaturee(Left, AValeur); }
    constexpr void SetHeight(int32_t AValeur) { Bottom = plateforme::SommeSaturee(Top, AValeur); }
    constexpr TSize Size() const { return {Width(), Height()}; }
    // Empty when it covers no pixel: a zero or negative width or height.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    // The middle, rounded toward the top left for an odd extent (integer halving).
    constexpr TPoint CenterPoint() const {
        return {static_cast<int32_t>((int64_t{Right} - Left) / 2 + Left),
                static_cast<int32_t>((int64_t{Bottom} - Top) / 2 + Top)};
    }
    // The right and bottom edges are outside.
    constexpr bool Contains(const TPoint& P) const {
        return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom;
    }
    // Every pixel of R is inside; an empty R at any place counts when inside the bounds.
    constexpr bool Contains(const TRect& R) const {
        return Left <= R.Left && Top <= R.Top && Right >= R.Right && Bottom >= R.Bottom;
    }
    // True when the two share at least one pixel.
    constexpr bool IntersectsWith(const TRect& R) const {
        return std::max(Left, R.Left) < std::min(Right, R.Right) &&
               std::max(Top, R.Top) < std::min(Bottom, R.Bottom);
    }
    constexpr void Offset(int32_t DX, int32_t DY) {
        Left = plateforme::SommeSaturee(Left, DX);
        Right = plateforme::SommeSaturee(Right, DX);
        Top = plateforme::SommeSaturee(Top, DY);
        Bottom = plateforme::SommeSaturee(Bottom, DY);
    }
    constexpr void Inflate(int32_t DX, int32_t DY) {
        Left = plateforme::SommeSaturee(Left, -int64_t{DX});
        Right = plateforme::SommeSaturee(Right, DX);
        Top = plateforme::SommeSaturee(Top, -int64_t{DY});
        Bottom = plateforme::SommeSaturee(Bottom, DY);
    }
    // Swaps the edges given in the wrong order.
    constexpr void NormalizeRect() {
        if (Left > Right) std::swap(Left, Right);
        if (Top > Bottom) std::swap(Top, Bottom);
    }
    static constexpr TRect Empty() { return {}; }

    friend bool operator==(const TRect&, const TRect&) = default;
};
KT_INFOS_RECORD(TRect, KT_AUCUN_ATTRIBUT, KT_CHAMP(Left), KT_CHAMP(Top), KT_CHAMP(Right),
                KT_CHAMP(Bottom))

constexpr TPoint Point(int32_t AX, int32_t AY) {
    return {AX, AY};
}
constexpr TRect Rect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) {
    return {ALeft, ATop, ARight, ABottom};
}
constexpr TRect Rect(const TPoint& ATopLeft, const TPoint& ABottomRight) {
    return {ATopLeft.X, ATopLeft.Y, ABottomRight.X, ABottomRight.Y};
}
constexpr TRect Bounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    return {ALeft, ATop, plateforme::SommeSaturee(ALeft, AWidth),
            plateforme::SommeSaturee(ATop, AHeight)};
}
constexpr TPoint CenterPoint(const TRect& R) {
    return R.CenterPoint();
}
constexpr bool PtInRect(const TRect& R, const TPoint& P) {
    return R.Contains(P);
}
constexpr bool IsRectEmpty(const TRect& R) {
    return R.IsEmpty();
}
constexpr bool EqualRect(const TRect& A, const TRect& B) {
    return A == B;
}
constexpr bool InflateRect(TRect& R, int32_t DX, int32_t DY) {
    R.Inflate(DX, DY);
    return true;
}
constexpr bool OffsetRect(TRect& R, int32_t DX, int32_t DY) {
    R.Offset(DX, DY);
    return true;
}
// The common part; when they share no pixel the result is the zero rectangle and false.
constexpr bool IntersectRect(TRect& ADest, const TRect& A, const TRect& B) {
    const TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                  std::min(A.Bottom, B.Bottom)};
    ADest = r.IsEmpty() ? TRect{} : r;
    return !r.IsEmpty();
}
// The smallest rectangle holding both; an empty one is ignored, two empty ones give the
// zero rectangle and false.
constexpr bool UnionRect(TRect& ADest, const TRect& A, const TRect& B) {
    if (A.IsEmpty() && B.IsEmpty()) {
        ADest = {};
        return false;
    }
    if (A.IsEmpty()) {
        ADest = B;
    } else if (B.IsEmpty()) {
        ADest = A;
    } else {
        ADest = {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                 std::max(A.Bottom, B.Bottom)};
    }
    return true;
}
