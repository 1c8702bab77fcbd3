#pragma once
// The overview of any Xi table as a list, for debugging: one line per article, a number
// column then one column per field, each value shown by its kind; lines grouped by the
// values of fields (one level per field), sorted by a column, hidden one by one by a filter.
// The overview copies the table: later changes show at the next ChargerTable.

#include "foundation/rtti/ChampsRTTI.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/selection/KtInfoColonneClientGraphique.h"

#include <cstdint>
#include <functional>
#include <vector>

class TAffichageTableXi;
class TCustomXi;
class TInfoChamp;
class TKtSkinListe;

// How a value is shown.
enum TypeAffichable : uint8_t {
    sDate,
    sTime,
    sDuree,
    sColor,
    sFloat,
    sInt,
    sInt64,
    sUInt,
    sUInt64,
    sPointer,
    sString,
    sDynArray,
    sOther
};
KT_INFOS_ENUMERATION(TypeAffichable, sDate, sTime, sDuree, sColor, sFloat, sInt, sInt64, sUInt,
                     sUInt64, sPointer, sString, sDynArray, sOther)

// One cell. Which value counts follows from TypeAff: Value for dates, times, durations and
// floats; IntValue for colours and ints; UIntValue, Int64Value (also pointers), UInt64Value;
// Champ alone otherwise.
struct TChampInfo {
    String Champ;
    String Vue; // shown instead of the value when not empty
    Boolean RefInvalide = false;
    TypeAffichable TypeAff = sDate;
    double Value = 0;
    int32_t IntValue = 0;
    uint32_t UIntValue = 0;
    int64_t Int64Value = 0;
    uint64_t UInt64Value = 0;
};
KT_INFOS_RECORD(TChampInfo, KT_AUCUN_ATTRIBUT, KT_CHAMP(Champ), KT_CHAMP(Vue),
                KT_CHAMP(RefInvalide), KT_CHAMP(TypeAff), KT_CHAMP(Value), KT_CHAMP(IntValue),
                KT_CHAMP(UIntValue), KT_CHAMP(Int64Value), KT_CHAMP(UInt64Value))

// One line: a data line (an article of the inspected table, its cells in column order,
// number column first) or a group line (FEstUnPere, the value it stands for in FTitle).
struct TypeLigneTable {
    Integer FChampTri = 0;
    Boolean FVisible = false;
    TInfoChamp* FGroupByChamp = nullptr; // not owned
    Cardinal FNumeroPere = 0;
    Boolean FEstDeploye = false;
    Boolean FFiltre = false;
    TChampInfo FTitle;
    Integer FCntFils = 0;
    Boolean FEstUnPere = false;
    Cardinal FNumeroDistant = 0;
    Boolean FReference = false;
    std::vector<TChampInfo> Champs;

    // "#ErrField" out of range.
    String GetStrChamp(Integer ACol) const;
    // False out of range.
    bool GetRefInvalide(Integer ACol) const;
    // Raises ERangeError "Erreur de vérification d'étendue" out of range.
    const TChampInfo& Champ(Integer ACol) const;
};
KT_INFOS_RECORD(TypeLigneTable, KT_AUCUN_ATTRIBUT, KT_CHAMP(FChampTri), KT_CHAMP(FVisible),
                KT_CHAMP(FGroupByChamp), KT_CHAMP(FNumeroPere), KT_CHAMP(FEstDeploye),
                KT_CHAMP(FFiltre), KT_CHAMP(FTitle), KT_CHAMP(FCntFils), KT_CHAMP(FEstUnPere),
                KT_CHAMP(FNumeroDistant), KT_CHAMP(FReference), KT_CHAMP(Champs))

// (text, position, total); the end is reported with no text at position -1.
using TOnProgressProc =
    std::function<void(const String& ATexte, Integer APosition, Integer ATotal)>;

namespace KtXiTableOverview {
// The kind of a field from its type; null (the number column) gives sUInt.
TypeAffichable TypeAffichableDeChamp(const TInfoChamp* AChamp);
// sOther for no type information.
TypeAffichable TypeAffichableDeType(PTypeInfo AType);
// "Numero", then the names of the table's fields a reader sees, in field order.
std::vector<String> NomsColonnes(const TCustomXi* ATable);
} // namespace KtXiTableOverview

class TTableXiData : public TXiTableAffListe<TypeLigneTable> {
    KT_CLASSE(TTableXiData, TXiTableAffListe<TypeLigneTable>)
public:
    explicit TTableXiData(TOnProgressProc AProgression = {});

    // Fills the overview from the table (see the .cpp). A failure ends the filling, keeps
    // the lines made so far and marks the overview partial.
    virtual void ChargerTable(TCustomXi* ATable);

    bool EstLigneAffichee(Cardinal ANumero) override;

    // True when the value was formatted into ACellule.
    static bool FormaterChamp(const TChampInfo& AChamp, TypeInfosCell& ACellule);
    // True for a data line.
    bool GetLigneDonnee(Cardinal ANumero, TypeLigneTable& ALigne);
    // False (and nothing written) for a group line or no line.
    bool MarquerFiltre(Cardinal ANumero, bool AFiltre);
    void AnnulerFiltre();

    TCustomXi* TableInspectee() const { return FTable; }
    // The last filling stopped on a failure: the overview holds only the lines before it.
    bool EstPartiel() const { return FPartiel; }
    // The failure's message, empty when the filling was whole.
    const String& MessageEchec() const { return FMessageEchec; }

protected:
    void Progression(const String& ATexte, Integer APosition, Integer ATotal);

    TOnProgressProc FProgression;
    TCustomXi* FTable = nullptr; // not owned
    bool FPartiel = false;
    String FMessageEchec;
};

class TAffichageTableXi : public TTableXiData {
    KT_CLASSE(TAffichageTableXi, TTableXiData)
public:
    explicit TAffichageTableXi(TOnProgressProc AProgression = {});

    // Empties the overview and its grouping, sort column 0, then fills it.
    void ChargerTable(TCustomXi* ATable) override;
    bool GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) override;
    // Group lines by their titles; data lines reference lines first, then by the sort
    // column; times the direction of sort key 1.
    Integer ComparerLignesTypees(const TypeLigneTable& A, const TypeLigneTable& B) override;
    // By A's kind. Floating-point values compare exactly; a NaN comes after every number and
    // equals another NaN.
    static Integer ComparerChamps(const TChampInfo& A, const TChampInfo& B);

    // Groups by AChamp (values from cell ACol), or ungroups when it groups already.
    void GrouperPar(TInfoChamp* AChamp, Integer ACol);
    bool EstRegroupePar(const TInfoChamp* AChamp) const;
    // Grouping fields + 1.
    Integer GetNombreNiveaux() const { return Integer(FGroupes.size()) + 1; }
    void SetColonneTri(Integer ACol);
    Integer ColonneTri() const { return FColonneTri; }
    const std::vector<TInfoChamp*>& Groupes() const { return FGroupes; }

protected:
    // Groups the direct data children of APere by the text of their cell ACol.
    void GrouperLignes(Cardinal APere, TInfoChamp* AChamp, Integer ACol);

private:
    Integer FColonneTri = 0;
    std::vector<TInfoChamp*> FGroupes; // not owned, in the order added
};

// A column of the overview list.
class TInfoColXi : public TKtInfoColonneClientGraphique {
    KT_CLASSE(TInfoColXi, TKtInfoColonneClientGraphique)
public:
    // A column of AListe over AAffichage; moved to display position APosition + 1 when
    // APosition >= 0. AChamp null: the number column.
    virtual void CreateCol(TKtSkinListe* AListe, TAffichageTableXi* AAffichage, Integer APosition,
                           const String& ATitre, TInfoChamp* AChamp, TCustomXi* ATable,
                           TInfoChamp* AParent);

    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState& AEtat,
                      TypeInfosCell& ACellule) override;
    bool CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfo,
                             TypeInfosCell& ACellule) override;

    TInfoChamp* FChamp = nullptr; // not owned; null for the number column
    TCustomXi* FTable = nullptr;  // not owned
    TInfoChamp* FParent = nullptr;
    TypeAffichable FTypeAff = sUInt;
    Integer FIndexChamp = 0;
    TAffichageTableXi* FAffichageXi = nullptr; // not owned
};
