#pragma once
// A grouped list for the paint's captures, probes and benchmark: a display table whose data
// lines are grouped on three levels (region, department, agency), each grouping line
// carrying its group's totals, and a grid over it whose columns show check boxes, a glyph,
// an HTML text, totals, and a column whose painting raises on one line in four (the error
// cell). Every value comes from the line's index alone, so a small table and one of a
// million lines hold the same kinds of cells, and both sides of a benchmark can make them.

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TypeLigneGroupee {
    Integer Code;   // display order
    Integer Indice; // a data line's index among the data lines, a group's among its level's
    Integer Niveau; // 1 to 3 for a grouping line, 4 for a data line
    String Libelle; // a grouping line's caption, a data line's name
    String Ville;
    Integer Etat; // 0 done, 1 waiting, 2 refused
    Boolean Coche;
    Integer Quantite; // a grouping line: the sum of its data lines
    Double Montant;   // the same
    Integer NbLignes; // a grouping line: its data lines
    Cardinal NumeroPere;
    Boolean Deploye;
    Boolean Visible;
    Boolean Cumul;
    Integer ChampTri;
};

KT_INFOS_RECORD(TypeLigneGroupee, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Indice),
                KT_CHAMP(Niveau), KT_CHAMP(Libelle), KT_CHAMP(Ville), KT_CHAMP(Etat),
                KT_CHAMP(Coche), KT_CHAMP(Quantite), KT_CHAMP(Montant), KT_CHAMP(NbLignes),
                KT_CHAMP(NumeroPere), KT_CHAMP(Deploye), KT_CHAMP(Visible), KT_CHAMP(Cumul),
                KT_CHAMP(ChampTri))

namespace essais {

// The number of groups at each level (per group of the level above) and of data lines per
// agency.
struct TDimensionsListeGroupee {
    int32_t Regions = 10;
    int32_t Departements = 20;
    int32_t Agences = 500;
    int32_t Lignes = 10;

    int64_t LignesDeDonnees() const { return int64_t(Regions) * Departements * Agences * Lignes; }
};

// The value of a data line of global index AIndice (0-based, in display order).
struct TValeursLigne {
    String Nom;
    String Ville;
    int32_t Etat;
    bool Coche;
    int32_t Quantite;
    double Montant;
};
TValeursLigne ValeursLigne(int64_t AIndice);
// The comment shown as HTML, made when the cell is painted.
String HtmlLigne(int64_t AIndice);
// The check column's painting raises on that line (the second of every four).
inline bool LigneEnErreur(int64_t AIndice) {
    return AIndice % 4 == 1;
}
// A grouping line's caption: "Région …", "Département …", "Agence …".
String LibelleGroupe(int32_t ANiveau, int32_t AIndice);

class TTableGroupee : public TXiTableAffListe<TypeLigneGroupee> {
public:
    bool ComparerLignesSurColonne(const TypeLigneGroupee& A, const TypeLigneGroupee& B,
                                  Integer AColonne, Integer& AResultat) override;
    void RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal ANumero,
                               const TypeLigneGroupee& ALigne) override;

    // The sums of the whole table, for the bottom row.
    int64_t QuantiteTotale = 0;
    double MontantTotal = 0;
    int64_t NombreLignesDonnees = 0;
};

// Fills a table with the grouping lines expanded unless ARepliee (level, index of the group
// among all groups of its level) says otherwise; the display index is up to date.
TTableGroupee* CreerTableGroupee(const TDimensionsListeGroupee& ADimensions,
                                 const std::function<bool(int32_t, int32_t)>& ARepliee = {});

// The grid: the owner's one fixed bottom row of grand totals, and the focus the caller sets.
class TGrilleGroupee : public TKorvaListe {
    KT_CLASSE(TGrilleGroupee, TKorvaListe)
public:
    TGrilleGroupee() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    int32_t NombreFixedBottomRows() override { return AvecTotalGeneral ? 1 : 0; }
    int32_t GetHauteurFixedBottomRow(int32_t) override { return DefaultRowHeight(); }
    bool SelectionActive() const override { return Focus; }
    int32_t DerniereHaute() { return TopRowMax(); }

    bool Focus = false;
    bool AvecTotalGeneral = true;
};

// What each column shows.
enum class TGenreColonneGroupee {
    Coche,
    Libelle,
    Ville,
    Etat,
    Quantite,
    Montant,
    Commentaire,
    Controle
};

class TColonneGroupee : public TInfoColonne {
    KT_CLASSE(TColonneGroupee, TInfoColonne)
public:
    TColonneGroupee(TGenreColonneGroupee AGenre, const String& ATitre, int32_t ALargeur,
                    TTableGroupee* ATable, TKorvaListe* AGrille);

    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState& AState,
                      TypeInfosCell& AInfosCell) override;
    bool CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul,
                             TypeInfosCell& ACellule) override;
    bool GetFixedInfosCell(uint32_t ANumero, TypeFixedCellKind ACellKind, int32_t AIndex,
                           TListOrmelDrawState& AState, TypeInfosCell& AInfosCell) override;
    // The check column only: raises on one data line in four, else paints its verdict.
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect,
                         TListOrmelDrawState AState) override;
    void DessinerFixedBottomRow(int32_t ACol, int32_t ARow, const TRect& ACellRect,
                                TListOrmelDrawState AState) override;
    // The quantity and amount columns paint their totals over a grouping line.
    void DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect, const TRect& ALineRect,
                                   TListOrmelDrawState AState,
                                   const TypeInfoCumul& AInfosCumul) override;
    // The total a grouping line shows in this column (empty in the others).
    String TexteTotal(const TypeLigneGroupee& ALigne) const;

    TGenreColonneGroupee Genre() const { return FGenre; }
    // The cells painted by DessinerCellule, and how many raised.
    int64_t Peintes = 0;
    int64_t Levees = 0;

private:
    TGenreColonneGroupee FGenre;
    TTableGroupee* FTable;
    TKorvaListe* FGrille;
};

// The check-box pictures the image cache reads, drawn once and registered as resources.
void EnregistrerImagesCoches();

// What the program's start installs for its drawings, for this object's life: the icon font
// of the glyphs, and the image cache the grid's pictures come from when the process has none.
class TRessourcesAffichageEssai {
public:
    TRessourcesAffichageEssai();
    ~TRessourcesAffichageEssai();
    TRessourcesAffichageEssai(const TRessourcesAffichageEssai&) = delete;
    TRessourcesAffichageEssai& operator=(const TRessourcesAffichageEssai&) = delete;

private:
    Ref<IGestionCacheImages> FCache;
    void* FPolice = nullptr;
};

// The grid over the table: the eight columns (894 px and their lines at 96 dpi, or sharing
// ALargeurTotale), the selection check boxes, four levels, the neutral colour set, the row
// count; the grid's size is the caller's.
void PreparerGrilleGroupee(TGrilleGroupee& AGrille, TTableGroupee& ATable,
                           int32_t ALargeurTotale = 0);

// The columns in display order, as PreparerGrilleGroupee made them.
TColonneGroupee* ColonneGroupee(TKorvaListe& AGrille, TGenreColonneGroupee AGenre);

} // namespace essais
