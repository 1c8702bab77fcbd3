/*
 * Implements a point that also serves as a vector, and a line made of two of them, a direction and
 * an origin. Setting the line only rewrites the coordinates of the points it owns; the implicit
 * equation is computed from them on each request.
 */
#include "foundation/values/Geometrie2D.h"

KT_DEFINIR_CLASSE(TPoint2D, TObject)
KT_DEFINIR_CLASSE(TDroite2D, TObject)

TPoint2D::TPoint2D(const TPoint2D* APoint) {
    Assign(APoint);
}

void TPoint2D::Assign(const TPoint2D* APoint) {
    if (APoint != nullptr) FCoord = APoint->FCoord;
}

TPoint2D* TPoint2D::Moins(const TPoint2D& APoint) const {
    return Creer<TPoint2D>(FCoord[0] - APoint.FCoord[0], FCoord[1] - APoint.FCoord[1]);
}

void TPoint2D::SetNull() {
    FCoord = {0, 0};
}

bool TPoint2D::EstVecteurNul() const {
    return FCoord[0] == 0 && FCoord[1] == 0;
}

TDroite2D::TDroite2D() {
    FVecteur = Creer<TPoint2D>();
    try {
        FPoint = Creer<TPoint2D>();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the vector must be released
        // here.
        FreeAndNil(FVecteur);
        throw;
    }
}

TDroite2D::~TDroite2D() {
    FreeAndNil(FPoint);
    FreeAndNil(FVecteur);
}

void TDroite2D::ConstructFrom2Point(const TPoint2D& AP1, const TPoint2D& AP2) {
    FVecteur->SetX(AP2.X() - AP1.X());
    FVecteur->SetY(AP2.Y() - AP1.Y());
    FPoint->Assign(&AP1);
}

bool TDroite2D::GetEquationForme(double& AA, double& AB, double& AC) const {
    if (FVecteur->EstVecteurNul()) {
        AA = AB = AC = 0;
        return false;
    }
    const double vx = FVecteur->X(), vy = FVecteur->Y();
    const double px = FPoint->X(), py = FPoint->Y();
    AA = vy;
    AB = -vx;
    // Chosen so that the origin satisfies the equation: through (1, 2) along (3, 4) it is 4x - 3y
    // + 2 = 0.
    AC = vx * py - px * vy;
    return true;
}

bool TDroite2D::CalcXFromY(double AY, double& AX) const {
    double a, b, c;
    if (!GetEquationForme(a, b, c) || a == 0) return false;
    AX = -(b * AY + c) / a;
    return true;
}
