#pragma once
// A small square dial of the progress of a long operation on a list, with the time that
// remains: a ring of 8-degree segments filling clockwise from the top, a glyph in its middle
// and the estimate under it.

#include "CommunProduits/Affichage/controls/KtDoubleBufferedCtrl.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/DateHeure.h"

#include <cstdint>
#include <functional>

// "%ds restante(s)"
extern const TChaineRessource RS_KtHourglassRestant;

class THourglass : public TKtDoubleBufferedCtrl {
    KT_CLASSE(THourglass, TKtDoubleBufferedCtrl)
public:
    explicit THourglass(TComponent* AOwner);

    // Repaints at once only after a step forward of more than 1/90 of the range.
    void SetProgression(TDateTime AStartTime, double AMin, double AMax, double APosition);
    void Reinitialiser() { FDernierePosition = 0; }

    double Min() const { return FMin; }
    double Max() const { return FMax; }
    double Position() const { return FPosition; }
    double DernierePosition() const { return FDernierePosition; }
    TDateTime Debut() const { return FDebut; }
    // Where "now" is read for the estimate (the wall clock by default).
    std::function<TDateTime()> Maintenant;

    // The filled angle in degrees, within 0..360; 0 for an empty range.
    static double AngleRempli(double AMin, double AMax, double APosition);
    // The segments drawn for that angle (one every 10 degrees).
    static int32_t NombreSegments(double AAngle);
    // The seconds left, plus one; false when no estimate can be made (no progress yet, an
    // empty range, a value that is not a number).
    static bool SecondesRestantes(TDateTime ADebut, TDateTime AMaintenant, double AMin, double AMax,
                                  double APosition, int32_t& ASecondes);

protected:
    void DessinerBuffer(int32_t AWidth, int32_t AHeight) override;

private:
    double FMin = 0;
    double FMax = 0;
    double FPosition = 0;
    double FDernierePosition = 0;
    TDateTime FDebut = 0;
};
