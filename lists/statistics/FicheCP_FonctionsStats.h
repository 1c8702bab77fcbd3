#pragma once
// The "Statistiques numériques" page of a list's statistics window: for the cells selected
// in the list, Min, Max, Somme, Moyenne and Occurence of each source column holding values
// of a summable kind, the columns grouped by kind (with a grouped calculation when a kind
// has several columns), in one block or one block per grouping level. Selecting a Min or Max
// result selects, in the list, the cell that gave it.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/statistics/StatistiquesListe.h"

#include <array>
#include <map>
#include <vector>

class TFormFonctionsStats;
class TKtCheckBox;
class TKtPanelTitre;
class TKtSkinListe;

// The results of one level block by source column (-1: the grouped calculation of a kind),
// shared by the block's lines and freed with its level line.
class TResultatsFonctions : public TObject {
    KT_CLASSE(TResultatsFonctions, TObject)
public:
    std::map<int32_t, TFuncResult> Resultats;
};

struct TLigneAffichage {
    Integer FChampTri = 0;
    Boolean FVisible = true;
    Boolean FEstDeploye = true;
    Cardinal FNumeroPere = 0;
    Boolean FCumul = false;
    TFuncType FFuncType = ftMin;
    Integer FRangAffiche = 0;
    String FLevelString;
    TResultatsFonctions* FFuncResults = nullptr;
};

KT_INFOS_RECORD(TLigneAffichage, KT_AUCUN_ATTRIBUT, KT_CHAMP(FChampTri), KT_CHAMP(FVisible),
                KT_CHAMP(FEstDeploye), KT_CHAMP(FNumeroPere), KT_CHAMP(FCumul), KT_CHAMP(FFuncType),
                KT_CHAMP(FRangAffiche), KT_CHAMP(FLevelString), KT_CHAMP(FFuncResults))

class TXiLignesAffichage : public TXiTableAffListe<TLigneAffichage> {
public:
    TXiLignesAffichage();
    ~TXiLignesAffichage() override;
    // The level lines' results freed first.
    void Vider() override;
    void RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal ANumero,
                               const TLigneAffichage& ALigne) override;
    // By block, then by function; a block's level line first.
    Integer ComparerLignesTypees(const TLigneAffichage& A, const TLigneAffichage& B) override;
};

class TInfoColStat : public TInfoColonne {
    KT_CLASSE(TInfoColStat, TInfoColonne)
public:
    // Named by the list's column count, 150 px, 12 to 20 characters, titled by kind.
    TInfoColStat(TypeDrawCell AType, TFormFonctionsStats* AForm, int32_t AIndexOrigine);

    // A result without a value at that level shows an empty cell.
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState& AState,
                      TypeInfosCell& AInfosCell) override;

    TypeDrawCell FType;
    TFormFonctionsStats* FForm;
    int32_t FIndexColOrigine;
};

class TFormFonctionsStats : public TKtSkinForm, public virtual IFicheStats {
    KT_CLASSE(TFormFonctionsStats, TKtSkinForm)
public:
    // ASource is held; without IDataAccess the page stays empty.
    TFormFonctionsStats(TKtSkinForm* AProprietaire, IDataSourceListe* ASource);
    ~TFormFonctionsStats() override;

    // IFicheStats.
    void Actualiser() override;
    void Vider() override {}
    void SignalerSelectionEnCours() override {}
    bool AvecResultat() override;

    // --- published, as the form lays them out ---
    TKtPanelTitre* PanelTitre = nullptr;
    TKtCheckBox* CBSepLvl = nullptr;
    TKtSkinListe* ListeFunc = nullptr;

    void KtSkinFormCreate(TObject* Sender);
    void KtSkinFormDestroy(TObject* Sender);
    void CBSepColClick(TObject* Sender);
    void ListeFuncSurSelection(TObject* Sender);

    TXiLignesAffichage* Lignes() const { return FLignes; }
    // The levels of the blocks in their order, as the last refresh made them (-1: one block
    // for all levels).
    const std::vector<int32_t>& NiveauxBlocs() const { return FNiveauxBlocs; }

private:
    friend class TInfoColStat;
    Ref<IDataSourceListe> FSource;
    std::array<String, TGenStatsObject::kNombreNiveaux> FNomsNiveaux;
    IDataAccess* FAcces = nullptr;
    TXiLignesAffichage* FLignes = nullptr;
    std::vector<int32_t> FNiveauxBlocs;
};
