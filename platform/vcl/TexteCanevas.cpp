#include "platform/vcl/TexteCanevas.h"

#include "platform/vcl/ChainesQt.h"

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/TexteGdi.h"

#include <QFont>

#include <memory>
#include <mutex>

using plateforme::VersQString;

namespace {

void PreparerPolice(const TFont& AFont, QFont& AQtFont) {
    const TPoliceGdi police = plateforme::PoliceGdi(AFont);
    const TMetriquesPoliceGdi m = TexteGdi::Metriques(police);
    AQtFont = QFont(
        VersQString(m.Famille.empty() ? plateforme::FamilleSubstituee(police.Nom) : m.Famille));
    AQtFont.setPixelSize(std::max(1, m.Em));
    AQtFont.setBold(police.Gras);
    AQtFont.setItalic(police.Italique);
    AQtFont.setUnderline(police.Souligne);
    AQtFont.setStrikeOut(police.Barre);
    AQtFont.setKerning(false);
}

TSize MesurerTexte(const TFont& AFont, const String& ATexte) {
    const TPoliceGdi police = plateforme::PoliceGdi(AFont);
    return {TexteGdi::LargeurTexte(police, ATexte), TexteGdi::MetriquesTexte(police).tmHeight};
}

// The canvas's lines in one font, resolved once.
class TTexteGdiCanevas final : public plateforme::TTextePolice {
public:
    explicit TTexteGdiCanevas(const TFont& AFont) : FPolice(plateforme::PoliceGdi(AFont)) {}

    bool Perimee() const override { return FPolice.Perimee(); }
    int32_t Ascendante() const override { return FPolice.Metriques().Texte.tmAscent; }
    int32_t HauteurLigne() const override { return FPolice.Metriques().Texte.tmHeight; }
    int32_t Placer(std::u16string_view ATexte) override { return FPolice.Placer(ATexte); }
    void Dessiner(QPainter& APeintre, int32_t AX, int32_t AY) const override {
        FPolice.Dessiner(APeintre, AX, AY);
    }

private:
    TexteGdi::TPoliceResolue FPolice;
};

std::unique_ptr<plateforme::TTextePolice> TextePolice(const TFont& AFont) {
    return std::make_unique<TTexteGdiCanevas>(AFont);
}

// DrawText's pieces drawn as TextOut draws them, clipped to the rectangle when asked.
class TSurfaceCanevas final : public TSurfaceTexteGdi {
public:
    explicit TSurfaceCanevas(TCanvas& ACanvas) : FCanvas(ACanvas) {}

    TPoliceGdi PoliceTexte() const override { return plateforme::PoliceGdi(*FCanvas.Font()); }

    void DessinerMorceauTexte(int32_t AX, int32_t AY, std::u16string_view ATexte,
                              const TRect* ADecoupe) override {
        const TPoint stylo = FCanvas.PenPos();
        const int32_t niveau = ADecoupe ? FCanvas.SaveDC() : 0;
        if (ADecoupe) FCanvas.IntersectClipRect(*ADecoupe);
        FCanvas.TextOut(AX, AY, String(ATexte));
        if (ADecoupe) FCanvas.RestoreDC(niveau);
        // DrawText leaves the pen where it was.
        FCanvas.MoveTo(stylo.X, stylo.Y);
    }

    void RemplirSoulignement(const TRect& ARect, const TRect* ADecoupe) override {
        TRect r = ARect;
        if (ADecoupe && !IntersectRect(r, ARect, *ADecoupe)) return;
        TBrush* pinceau = FCanvas.Brush();
        const TColor couleur = pinceau->Color();
        const TBrushStyle style = pinceau->Style();
        const int32_t mode = FCanvas.BkMode();
        pinceau->SetColor(FCanvas.Font()->Color());
        pinceau->SetStyle(bsSolid);
        FCanvas.FillRect(r);
        pinceau->SetColor(couleur);
        pinceau->SetStyle(style);
        FCanvas.SetBkMode(mode);
    }

private:
    TCanvas& FCanvas;
};

} // namespace

namespace plateforme {

void InstallerTexteGdiCanevas() {
    static std::once_flag une;
    std::call_once(une, [] {
        TCrochetsTexteCanevas crochets;
        crochets.PreparerPolice = &PreparerPolice;
        crochets.MesurerTexte = &MesurerTexte;
        crochets.TextePolice = &TextePolice;
        DefinirCrochetsTexteCanevas(crochets);
    });
}

TPoliceGdi PoliceGdi(const TFont& AFont) {
    TPoliceGdi police;
    police.Nom = AFont.Name();
    police.Hauteur = AFont.Height();
    police.Gras = AFont.Style().Contient(fsBold);
    police.Italique = AFont.Style().Contient(fsItalic);
    police.Souligne = AFont.Style().Contient(fsUnderline);
    police.Barre = AFont.Style().Contient(fsStrikeOut);
    return police;
}

} // namespace plateforme

int32_t DrawText(TCanvas& ACanvas, std::u16string_view ATexte, TRect& ARect, uint32_t AFormat) {
    TSurfaceCanevas surface(ACanvas);
    return TexteGdi::DrawText(surface, ATexte, ARect, AFormat);
}

int32_t DrawText(TCanvas& ACanvas, String& ATexte, TRect& ARect, uint32_t AFormat) {
    TSurfaceCanevas surface(ACanvas);
    return TexteGdi::DrawText(surface, ATexte, ARect, AFormat);
}
