#pragma once
// The least windowed peer that paints through the class library's canvas, for tests until
// the controls come: a Qt widget whose paint event hands a TCanvas over its painter, sized
// to the widget, to the test's paint code.

#include "platform/rtl/Geometrie.h"

#include <functional>
#include <memory>

class QImage;
class QWidget;
class TCanvas;

namespace essais {

using TPeintureEssai = std::function<void(TCanvas& ACanvas, const TRect& AClient)>;

class TFenetrePeinteEssai {
public:
    TFenetrePeinteEssai(int32_t ALargeur, int32_t AHauteur, TPeintureEssai APeinture);
    ~TFenetrePeinteEssai();
    TFenetrePeinteEssai(const TFenetrePeinteEssai&) = delete;
    TFenetrePeinteEssai& operator=(const TFenetrePeinteEssai&) = delete;

    QWidget* Widget() const;
    // The paint events taken so far.
    int32_t Peintures() const;
    // Shows the window at (X, Y) of the primary screen.
    void Montrer(int32_t X, int32_t Y);
    // What one paint event draws, on a fresh image of the widget's size (RGB32).
    QImage Rendre() const;

private:
    class TWidget;
    std::unique_ptr<TWidget> FWidget;
};

} // namespace essais
