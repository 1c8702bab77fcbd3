#pragma once
// The two chart pages of a list's statistics window: the pie of the selected cells' values
// (how many cells show each text) and the point cloud of two number columns (one point per
// row where both hold a number). Each page reads the cells through the source's
// IDataAccess; what it draws is worked out on plain values first.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "lists/statistics/StatistiquesListe.h"

#include <vector>

class TCanvas;
class TGraphiqueStats;

namespace GraphiquesStats {

struct TPart {
    String Texte;
    int32_t Nombre = 0;
};
// The distinct statistics texts of the cells (empty ones left out) with their counts, most
// frequent first, ties in order of first appearance.
std::vector<TPart> PartsCamembert(const std::vector<TypeInfosCell>& ACellules);

struct TPointNuage {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TPointNuage&, const TPointNuage&) = default;
};
struct TNuagePoints {
    int32_t ColonneX = -1;
    int32_t ColonneY = -1;
    std::vector<TPointNuage> Points;
};
// The first two columns (in selection order) holding numbers of a summable kind, and a point
// for each row where both do. No point without two such columns.
TNuagePoints NuagePoints(const std::vector<TypeInfosCell>& ACellules);

void DessinerCamembert(TCanvas& ACanvas, const TRect& AZone, const std::vector<TPart>& AParts);
void DessinerNuage(TCanvas& ACanvas, const TRect& AZone, const TNuagePoints& ANuage);

} // namespace GraphiquesStats

// The base of both pages: the source held, a chart control filling the page.
class TFormGraphiqueStats : public TKtSkinForm, public virtual IFicheStats {
    KT_CLASSE(TFormGraphiqueStats, TKtSkinForm)
public:
    TFormGraphiqueStats(TKtSkinForm* AProprietaire, IDataSourceListe* ASource);
    void AfterConstruction() override;

    void Vider() override;
    void SignalerSelectionEnCours() override {}
    // Draws the chart on a canvas of the page's size.
    virtual void Dessiner(TCanvas& ACanvas, const TRect& AZone) = 0;

    TGraphiqueStats* Graphique() const { return FGraphique; }

protected:
    const std::vector<TypeInfosCell>* Cellules();
    void Repeindre();

private:
    Ref<IDataSourceListe> FSource;
    TGraphiqueStats* FGraphique = nullptr; // owned by the page
};

class TFormGenerationStatistiquesListe : public TFormGraphiqueStats {
    KT_CLASSE(TFormGenerationStatistiquesListe, TFormGraphiqueStats)
public:
    using TFormGraphiqueStats::TFormGraphiqueStats;
    void Actualiser() override;
    void Vider() override;
    bool AvecResultat() override { return !FParts.empty(); }
    void Dessiner(TCanvas& ACanvas, const TRect& AZone) override;
    const std::vector<GraphiquesStats::TPart>& Parts() const { return FParts; }

private:
    std::vector<GraphiquesStats::TPart> FParts;
};

class TFormGenerationGraphiquePointHisto : public TFormGraphiqueStats {
    KT_CLASSE(TFormGenerationGraphiquePointHisto, TFormGraphiqueStats)
public:
    using TFormGraphiqueStats::TFormGraphiqueStats;
    void Actualiser() override;
    void Vider() override;
    bool AvecResultat() override { return !FNuage.Points.empty(); }
    void Dessiner(TCanvas& ACanvas, const TRect& AZone) override;
    const GraphiquesStats::TNuagePoints& Nuage() const { return FNuage; }

private:
    GraphiquesStats::TNuagePoints FNuage;
};
