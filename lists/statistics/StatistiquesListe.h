#pragma once
// The data source of a list's statistics and charts: what the statistics of one list column
// read of the list, as seven operations a list implements, and the working lists the
// statistics fill. Reference-counted: whoever shows the statistics holds it.

#include "foundation/objects/ObjetInterfacable.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Interfaces.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class IWindowForm;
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
    std::vector<TLigneDonneesStats>& Donnees() { return FDonnees; }
    std::map<int32_t, std::vector<TypeInfosCell>>& ValeursGroupees() { return FValeursGroupees; }

private:
    std::map<String, int32_t> FValeursParTexte;
    std::vector<TypeInfosCell> FCellules;
    std::vector<TLigneDonneesStats> FDonnees;
    std::map<int32_t, std::vector<TypeInfosCell>> FValeursGroupees;
};

// The factory of the statistics form of a list's spreadsheet mode.
class IInstanciateurStatistiquesListe : public virtual IInterface {
    KT_INTERFACE(IInstanciateurStatistiquesListe, "{372E50A6-B275-4D43-A2F3-AE7CBA8C337E}")
public:
    // The form beside AControle (owned as its windows are) over the list's source.
    virtual Ref<IWindowForm> CreerFicheStatistiques(TControl* AControle,
                                                    TGenStatsObject* ASource) = 0;
};
