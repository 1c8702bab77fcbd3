/*
 * Gives tests a fixed-size Qt widget whose paint event runs a function of the test on a canvas
 * laid over the widget's painter. Showing the window and rendering it to an image both lead to the
 * same paint event, and each such event raises the count.
 */
#include "tests/support/FenetrePeinteEssai.h"

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Canevas.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace essais {

class TFenetrePeinteEssai::TWidget : public QWidget {
public:
    explicit TWidget(TPeintureEssai APeinture) : FPeinture(std::move(APeinture)) {
        // The paint code draws every pixel, as a custom control does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    TPeintureEssai FPeinture;
    int32_t FPeintures = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++FPeintures;
        QPainter peintre(this);
        TCanevasQt canevas;
        canevas.AttacherPeintre(&peintre, TSize{width(), height()});
        FPeinture(canevas, TRect{0, 0, width(), height()});
        canevas.Detacher();
    }
};

TFenetrePeinteEssai::TFenetrePeinteEssai(int32_t ALargeur, int32_t AHauteur,
                                         TPeintureEssai APeinture)
    : FWidget(std::make_unique<TWidget>(std::move(APeinture))) {
    FWidget->setFixedSize(ALargeur, AHauteur);
}

// Defined here, where TWidget is a complete type: the unique_ptr cannot delete it from the header.
TFenetrePeinteEssai::~TFenetrePeinteEssai() = default;

QWidget* TFenetrePeinteEssai::Widget() const {
    return FWidget.get();
}

int32_t TFenetrePeinteEssai::Peintures() const {
    return FWidget->FPeintures;
}

void TFenetrePeinteEssai::Montrer(int32_t X, int32_t Y) {
    FWidget->move(X, Y);
    FWidget->show();
}

QImage TFenetrePeinteEssai::Rendre() const {
    QImage image(FWidget->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels. After this fill, those the paint code does not draw
    // stay magenta.
    image.fill(Qt::magenta);
    FWidget->render(&image);
    return image;
}

} // namespace essais
