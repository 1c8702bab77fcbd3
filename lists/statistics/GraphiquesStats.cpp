/*
 * Turns the selected cells into chart data and paints that data. A page's Actualiser reads the
 * cells, stores the computed parts or points, and invalidates the chart control. When the control
 * repaints, its Paint calls the page's Dessiner, which draws from the stored result without going
 * back to the source. A change in the selection therefore shows only after another Actualiser, and
 * the computing and drawing functions can be used without a form.
 */
#include "lists/statistics/GraphiquesStats.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"

#include <algorithm>
#include <cmath>
#include <map>

KT_DEFINIR_CLASSE(TFormGraphiqueStats, TKtSkinForm, IFicheStats)
KT_DEFINIR_CLASSE(TFormGenerationStatistiquesListe, TFormGraphiqueStats)
KT_DEFINIR_CLASSE(TFormGenerationGraphiquePointHisto, TFormGraphiqueStats)

// The control a page paints its chart on.
class TGraphiqueStats : public TCustomControl {
    KT_CLASSE(TGraphiqueStats, TCustomControl)
public:
    TGraphiqueStats(TComponent* AOwner, TFormGraphiqueStats* APage)
        : TCustomControl(AOwner), FPage(APage) {}

protected:
    void Paint() override {
        if (TCanvas* c = Canvas()) FPage->Dessiner(*c, ClientRect());
    }

private:
    // Points back to the page that creates this control and passes itself as its owner.
    TFormGraphiqueStats* FPage;
};

KT_DEFINIR_CLASSE(TGraphiqueStats, TCustomControl)

namespace GraphiquesStats {

namespace {

// Slices take these colours by index modulo the array size, so the ninth slice has the first
// colour again. The point cloud uses the first entry too.
constexpr TColor kCouleurs[] = {TColor(0xC07830), TColor(0x3C9A2E), TColor(0x2E8CE0),
                                TColor(0x9A3CA0), TColor(0x1C1CC8), TColor(0x909000),
                                TColor(0x5080B0), TColor(0x808080)};

// AValeur is written even when the result is false because the value is infinite or not a number,
// so callers may rely on it only after true.
bool Numerique(const TypeInfosCell& ACellule, double& AValeur) {
    if (!StatistiquesListe::TypeSommable(ACellule.FDrawCell)) return false;
    AValeur = ACellule.GetStatDouble();
    return std::isfinite(AValeur);
}

} // namespace

std::vector<TPart> PartsCamembert(const std::vector<TypeInfosCell>& ACellules) {
    std::vector<TPart> parts;
    std::map<String, size_t> indices;
    // Each cell is copied, so ToString is called on the copy rather than on the selection's own
    // cell.
    for (TypeInfosCell c : ACellules) {
        const String texte = c.ToString(iceStat);
        if (texte.empty()) continue;
        // The map gives each text its index in parts. For a known text emplace changes nothing and
        // returns the existing index: the texts A, B, A give A index 0 with count 2, and B index 1
        // with count 1.
        const auto [i, nouveau] = indices.emplace(texte, parts.size());
        if (nouveau) parts.push_back(TPart{texte, 0});
        ++parts[i->second].Nombre;
    }
    // Sorting makes the indices in the map stale, so it must stay after the counting loop. The
    // stable sort is what keeps ties in order of first appearance.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const TPart& A, const TPart& B) { return A.Nombre > B.Nombre; });
    return parts;
}

TNuagePoints NuagePoints(const std::vector<TypeInfosCell>& ACellules) {
    TNuagePoints nuage;
    double v = 0;
    for (const TypeInfosCell& c : ACellules) {
        if (!Numerique(c, v)) continue;
        const int32_t col = c.FCellPos.X;
        // The first numeric cell fixes X, and the first numeric cell of another column fixes Y.
        // Cells from columns 5, 5, 2 give X = 5 and Y = 2; -1 means not found yet.
        if (nuage.ColonneX < 0)
            nuage.ColonneX = col;
        else if (nuage.ColonneY < 0 && col != nuage.ColonneX)
            nuage.ColonneY = col;
    }
    if (nuage.ColonneY < 0) return nuage;
    // By row, in the order rows first appear.
    std::vector<int32_t> lignes;
    // Holds the X cell and the Y cell of each row as pointers into ACellules, which must not
    // change before the points are built.
    std::map<int32_t, std::pair<const TypeInfosCell*, const TypeInfosCell*>> parLigne;
    for (const TypeInfosCell& c : ACellules) {
        if (!Numerique(c, v)) continue;
        auto [i, nouveau] = parLigne.try_emplace(c.FCellPos.Y);
        if (nouveau) lignes.push_back(c.FCellPos.Y);
        // The null tests make the first cell win if the same position occurs twice in the
        // selection.
        if (c.FCellPos.X == nuage.ColonneX && !i->second.first) i->second.first = &c;
        if (c.FCellPos.X == nuage.ColonneY && !i->second.second) i->second.second = &c;
    }
    // Walking lignes instead of the map keeps the points in selection order; the map would give
    // them by row number. A row with only one of its two cells gives no point.
    for (const int32_t l : lignes) {
        const auto& [x, y] = parLigne[l];
        if (x && y) nuage.Points.push_back(TPointNuage{x->GetStatDouble(), y->GetStatDouble()});
    }
    return nuage;
}

void DessinerCamembert(TCanvas& ACanvas, const TRect& AZone, const std::vector<TPart>& AParts) {
    ACanvas.Brush()->SetColor(clWhite);
    ACanvas.FillRect(AZone);
    int32_t total = 0;
    for (const TPart& p : AParts)
        total += p.Nombre;
    // Leaves after the white fill, so an empty chart erases the previous one, and the division by
    // total below is never reached with zero.
    if (total <= 0) return;
    // Half the width is kept for the legend, and 16 covers an 8-pixel margin on both sides. A zone
    // of 520 by 300 gives min(300, 260) - 16 = 244; a tiny zone gives 0 rather than a negative
    // side.
    const int32_t cote = std::max(0, std::min(AZone.Height(), AZone.Width() / 2) - 16);
    const TRect disque{AZone.Left + 8, AZone.Top + 8, AZone.Left + 8 + cote, AZone.Top + 8 + cote};
    const double cx = (disque.Left + disque.Right) / 2.0, cy = (disque.Top + disque.Bottom) / 2.0;
    const double pi = std::acos(-1.0);
    double angle = 0;
    int32_t y = AZone.Top + 8;
    for (size_t i = 0; i < AParts.size(); ++i) {
        // The product is already a double when divided, so no fraction is lost. Counts 3 and 1
        // give a first slice from 0 to 1.5 pi and a second ending at 2 pi.
        const double fin = angle + 2 * pi * AParts[i].Nombre / total;
        const TColor couleur = kCouleurs[i % std::size(kCouleurs)];
        ACanvas.Brush()->SetColor(couleur);
        ACanvas.Pen()->SetColor(clWhite);
        // A single part would have its start and end radials on the same point, so the full disc
        // is drawn as an ellipse.
        if (AParts.size() == 1) {
            ACanvas.Ellipse(disque);
        } else {
            // Counter-clockwise from the start radial to the end one.
            const auto px = [&](double a) { return int32_t(std::lround(cx + 100 * std::cos(a))); };
            // The sine is subtracted because canvas rows grow downwards. The distance of 100 only
            // sets the direction of the radial, not the size of the slice.
            const auto py = [&](double a) { return int32_t(std::lround(cy - 100 * std::sin(a))); };
            ACanvas.Pie(disque.Left, disque.Top, disque.Right, disque.Bottom, px(angle), py(angle),
                        px(fin), py(fin));
        }
        angle = fin;
        // The legend: a swatch, the text and its count.
        const int32_t x = disque.Right + 16;
        ACanvas.FillRect(TRect{x, y + 3, x + 10, y + 13});
        // The clear brush keeps the text from painting a background box; the solid style is
        // restored for the next slice and swatch.
        ACanvas.Brush()->SetStyle(bsClear);
        ACanvas.Font()->SetColor(clBlack);
        ACanvas.TextOut(x + 16, y, AParts[i].Texte + u" (" + IntToStr(AParts[i].Nombre) + u")");
        ACanvas.Brush()->SetStyle(bsSolid);
        y += 18;
    }
}

void DessinerNuage(TCanvas& ACanvas, const TRect& AZone, const TNuagePoints& ANuage) {
    ACanvas.Brush()->SetColor(clWhite);
    ACanvas.FillRect(AZone);
    if (ANuage.Points.empty()) return;
    const TRect axes{AZone.Left + 30, AZone.Top + 10, AZone.Right - 10, AZone.Bottom - 24};
    if (axes.Width() <= 0 || axes.Height() <= 0) return;
    ACanvas.Pen()->SetColor(TColor(0x808080));
    ACanvas.MoveTo(axes.Left, axes.Top);
    ACanvas.LineTo(axes.Left, axes.Bottom);
    ACanvas.LineTo(axes.Right, axes.Bottom);
    // The bounds start from the first point, which relies on the return above for an empty cloud.
    double x0 = ANuage.Points.front().X, x1 = x0, y0 = ANuage.Points.front().Y, y1 = y0;
    for (const TPointNuage& p : ANuage.Points) {
        x0 = std::min(x0, p.X);
        x1 = std::max(x1, p.X);
        y0 = std::min(y0, p.Y);
        y1 = std::max(y1, p.Y);
    }
    // One value alone sits in the middle of its axis.
    const auto place = [](double v, double a, double b, int32_t d, int32_t f) {
        // Maps a..b linearly onto d..f: 15 in 10..20 onto 34..234 gives 34 + 0.5 * 200 = 134.
        // Testing b > a also avoids dividing by zero.
        return b > a ? d + int32_t(std::lround((v - a) / (b - a) * (f - d))) : (d + f) / 2;
    };
    ACanvas.Brush()->SetColor(kCouleurs[0]);
    ACanvas.Pen()->SetColor(kCouleurs[0]);
    for (const TPointNuage& p : ANuage.Points) {
        const int32_t x = place(p.X, x0, x1, axes.Left + 4, axes.Right - 4);
        // Bottom is passed before top, so larger values are placed higher. The inset of 4 pixels
        // keeps the markers, which reach 3 pixels from their centre, off the axes.
        const int32_t y = place(p.Y, y0, y1, axes.Bottom - 4, axes.Top + 4);
        ACanvas.Ellipse(x - 3, y - 3, x + 4, y + 4);
    }
}

} // namespace GraphiquesStats

// --- the pages -----------------------------------------------------------------------------

TFormGraphiqueStats::TFormGraphiqueStats(TKtSkinForm* AProprietaire, IDataSourceListe* ASource)
    : TKtSkinForm(AProprietaire, u"Graphique", KtSkinForm::GenreSkinDefaut), FSource(ASource) {}

// The chart control is created here and not in the constructor, so FGraphique is null until this
// has run; Repeindre tests for that.
void TFormGraphiqueStats::AfterConstruction() {
    TKtSkinForm::AfterConstruction();
    FGraphique = Creer<TGraphiqueStats>(this, this);
    FGraphique->SetParent(this);
    FGraphique->SetAlign(alClient);
}

// The pointer leads to the source's own vector and is null without IDataAccess. The pages use it
// within Actualiser and do not keep it.
const std::vector<TypeInfosCell>* TFormGraphiqueStats::Cellules() {
    auto* acces = dynamic_cast<IDataAccess*>(FSource.Get());
    return acces ? &acces->GetCellulesSelectionnees() : nullptr;
}

void TFormGraphiqueStats::Vider() {
    Repeindre();
}

void TFormGraphiqueStats::Repeindre() {
    if (FGraphique) FGraphique->Invalidate();
}

void TFormGenerationStatistiquesListe::Actualiser() {
    const auto* cellules = Cellules();
    FParts = cellules ? GraphiquesStats::PartsCamembert(*cellules)
                      : std::vector<GraphiquesStats::TPart>{};
    Repeindre();
}

void TFormGenerationStatistiquesListe::Vider() {
    // The data is emptied before the base call asks for a repaint, so that the repaint finds
    // nothing to draw.
    FParts.clear();
    TFormGraphiqueStats::Vider();
}

void TFormGenerationStatistiquesListe::Dessiner(TCanvas& ACanvas, const TRect& AZone) {
    GraphiquesStats::DessinerCamembert(ACanvas, AZone, FParts);
}

void TFormGenerationGraphiquePointHisto::Actualiser() {
    const auto* cellules = Cellules();
    FNuage = cellules ? GraphiquesStats::NuagePoints(*cellules) : GraphiquesStats::TNuagePoints{};
    Repeindre();
}

void TFormGenerationGraphiquePointHisto::Vider() {
    // Also puts both column numbers back to -1.
    FNuage = {};
    TFormGraphiqueStats::Vider();
}

void TFormGenerationGraphiquePointHisto::Dessiner(TCanvas& ACanvas, const TRect& AZone) {
    GraphiquesStats::DessinerNuage(ACanvas, AZone, FNuage);
}
