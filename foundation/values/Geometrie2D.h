#pragma once
// A point (or vector) and a line of the plane in doubles, for the charts.

#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Objets.h"

#include <array>
#include <cstdint>

enum TypeSensRotation : uint8_t { srHoraire, srTrigonometrique, srAucun };
KT_INFOS_ENUMERATION(TypeSensRotation, srHoraire, srTrigonometrique, srAucun)

class TPoint2D : public TObject {
    KT_CLASSE(TPoint2D, TObject)
public:
    // (0, 0).
    TPoint2D() = default;
    // A copy of the point; (0, 0) for a null point.
    explicit TPoint2D(const TPoint2D* APoint);
    TPoint2D(double AX, double AY) : FCoord{AX, AY} {}

    double X() const { return FCoord[0]; }
    double Y() const { return FCoord[1]; }
    void SetX(double AValeur) { FCoord[0] = AValeur; }
    void SetY(double AValeur) { FCoord[1] = AValeur; }

    // Takes the coordinates of the point; a null point is ignored.
    void Assign(const TPoint2D* APoint);
    // A new point, this one minus APoint, owned by the caller.
    TPoint2D* Moins(const TPoint2D& APoint) const;
    void SetNull();
    bool EstVecteurNul() const;

private:
    std::array<double, 2> FCoord{0, 0};
};

// The line through Point along Vecteur; it owns both points.
class TDroite2D : public TObject {
    KT_CLASSE(TDroite2D, TObject)
public:
    TDroite2D();
    ~TDroite2D() override;
    TDroite2D(const TDroite2D&) = delete;
    TDroite2D& operator=(const TDroite2D&) = delete;

    const TPoint2D* Vecteur() const { return FVecteur; }
    const TPoint2D* Point() const { return FPoint; }
    // Copy the coordinates into the owned point; a null point is ignored.
    void SetVecteur(const TPoint2D* APoint) { FVecteur->Assign(APoint); }
    void SetPoint(const TPoint2D* APoint) { FPoint->Assign(APoint); }

    // Vector AP2 - AP1, point AP1.
    void ConstructFrom2Point(const TPoint2D& AP1, const TPoint2D& AP2);
    // AA x + AB y + AC = 0: AA = vy, AB = -vx, AC = vx py - px vy; false (all three 0)
    // when the vector is null.
    bool GetEquationForme(double& AA, double& AB, double& AC) const;
    // The x of the line at AY; false for a null vector or a horizontal line.
    bool CalcXFromY(double AY, double& AX) const;

private:
    TPoint2D* FVecteur = nullptr;
    TPoint2D* FPoint = nullptr;
};
