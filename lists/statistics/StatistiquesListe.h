#pragma once
// The data source of a list's statistics and charts: what the statistics of one list column
// read of the list, as seven operations a list implements, and the working lists the
// statistics fill. Reference-counted: whoever shows the statistics holds it. Beside it, what
// the statistics window and its pages read of a list through the source (IDataSourceListe,
// IDataAccess), the pages' own interface (IFicheStats), and the five column functions over
// the statistics data (CalculerFonctions).

#include "foundation/objects/ObjetInterfacable.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Interfaces.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class TAbstractInfoColonne;
class TControl;

// One value of the statistics display table: where it comes from and what it is.
struct TLigneDonneesStats {
    int32_t FChampTri = 0;
    int32_t FColonne = 0;
    int32_t FLevel = 0;
    TypeDrawCell FType = dwDefault;
    TypeInfosCell FValue;
};

// The values of the selected cells, one line per cell whose statistic value is a number or
// not (the functions filter), in selection order.
class TXiStatsData {
public:
    void Vider() { FLignes.clear(); }
    void Ajouter(TLigneDonneesStats ALigne) { FLignes.push_back(std::move(ALigne)); }
    int32_t NombreParType(TypeDrawCell AType) const;
    int32_t Nombre() const { return int32_t(FLignes.size()); }
    const std::vector<TLigneDonneesStats>& Lignes() const { return FLignes; }
    std::vector<TLigneDonneesStats>::const_iterator begin() const { return FLignes.begin(); }
    std::vector<TLigneDonneesStats>::const_iterator end() const { return FLignes.end(); }

private:
    std::vector<TLigneDonneesStats> FLignes;
};

class TGenStatsObject : public TObjetInterfacable {
    KT_CLASSE(TGenStatsObject, TObjetInterfacable)
public:
    static constexpr int32_t kNombreNiveaux = 9;

    TGenStatsObject();
    ~TGenStatsObject() override;

    // The column's cells gathered for the statistics, once.
    virtual void PreparerColonne(TAbstractInfoColonne* AColonne) = 0;
    // The displayed columns in display order, and the columns of sort keys 1 and 2 (empty
    // when none).
    virtual void GetColonnes(std::vector<TAbstractInfoColonne*>& AColonnes, String& ANomTri1,
                             String& ANomTri2) = 0;
    // The names of the grouping levels 1 to 9.
    virtual std::array<String, kNombreNiveaux> GetNomsNiveaux() = 0;
    // The displayed column at a position (from 0); null out of range.
    virtual TAbstractInfoColonne* GetColonne(int32_t AIndex) = 0;
    // The spreadsheet name of a cell ("B3").
    virtual void GetNomCellule(String& ANom, const TListCoord& ACoord) = 0;
    // The list shows a column as selected and another as highlighted (either null).
    virtual void MontrerColonnes(TAbstractInfoColonne* AColonneSelection,
                                 TAbstractInfoColonne* AColonneSurlignee) = 0;
    // The list points at those cells.
    virtual void MontrerCellules(const std::vector<TListCoord>& ACellules) = 0;

    // The statistics' working lists, empty at creation: the count of each value by its text,
    // the cells counted, the display table of the values, the values grouped by level.
    std::map<String, int32_t>& ValeursParTexte() { return FValeursParTexte; }
    std::vector<TypeInfosCell>& Cellules() { return FCellules; }
    TXiStatsData& Donnees() { return FDonnees; }
    std::map<int32_t, std::vector<TypeInfosCell>>& ValeursGroupees() { return FValeursGroupees; }

private:
    std::map<String, int32_t> FValeursParTexte;
    std::vector<TypeInfosCell> FCellules;
    TXiStatsData FDonnees;
    std::map<int32_t, std::vector<TypeInfosCell>> FValeursGroupees;
};

// What the statistics pages read of the source's data.
class IDataAccess : public virtual IInterface {
    KT_INTERFACE(IDataAccess, "{3A2BB027-14CC-46B1-BC3B-3711F0AA1AEE}")
public:
    virtual const TXiStatsData& GetDonnees() = 0;
    // In selection order.
    virtual const std::vector<TypeInfosCell>& GetCellulesSelectionnees() = 0;
};

// A list as its statistics window sees it.
class IDataSourceListe : public virtual IInterface {
    KT_INTERFACE(IDataSourceListe, "{24D2F7A6-5561-45EC-B997-638061354ECD}")
public:
    // "B3": the column's letters, then the row counted from the first data row.
    virtual String TexteReferenceCellule(const TPoint& APosition) = 0;
    // The same operations as the column statistics' base: one override answers both.
    virtual TAbstractInfoColonne* GetColonne(int32_t AIndex) = 0;
    virtual std::array<String, TGenStatsObject::kNombreNiveaux> GetNomsNiveaux() = 0;
    // Selected, the first scrolled into view, repainted.
    virtual void SelectionnerCellules(const std::vector<TPoint>& APositions) = 0;
    // A copy kept (IDataAccess gives it) and the statistics data made again from it.
    virtual void DefinirCellulesSelectionnees(const std::vector<TypeInfosCell>& ACellules) = 0;
};

// A statistics window or one of its pages.
class IFicheStats : public virtual IInterface {
    KT_INTERFACE(IFicheStats, "{D9B48DDB-5A05-4AEC-B21E-E0C05AB43D6F}")
public:
    // After a completed selection.
    virtual void Actualiser() = 0;
    virtual void Vider() = 0;
    virtual void SignalerSelectionEnCours() = 0;
    virtual bool AvecResultat() = 0;
};

enum TFuncType : uint8_t { ftMin, ftMax, ftSum, ftAvg, ftCnt };
KT_INFOS_ENUMERATION(TFuncType, ftMin, ftMax, ftSum, ftAvg, ftCnt)
constexpr int32_t kNombreFonctions = 5;
using TFuncResult = std::array<TypeInfosCell, kNombreFonctions>;

namespace StatistiquesListe {

// The five functions over the values of kind AType, of column AColonne (any when < 0) and
// of level ANiveau (any when < 0) whose statistic value is a number. False, with five zero
// number cells, for a kind that is not summable or when no value counts.
bool CalculerFonctions(const TXiStatsData& ADonnees, TypeDrawCell AType, int32_t AColonne,
                       int32_t ANiveau, TFuncResult& AResultats);
// Whether the functions apply to that kind.
bool TypeSommable(TypeDrawCell AType);

} // namespace StatistiquesListe

// The factory of the statistics window of a list's spreadsheet mode.
class IInstanciateurStatistiquesListe : public virtual IInterface {
    KT_INTERFACE(IInstanciateurStatistiquesListe, "{372E50A6-B275-4D43-A2F3-AE7CBA8C337E}")
public:
    // The window owned by AControle's form (the main form without one) over the list's
    // source.
    virtual Ref<IFicheStats> CreerFicheStatistiques(TControl* AControle,
                                                    IDataSourceListe* ASource) = 0;
};
