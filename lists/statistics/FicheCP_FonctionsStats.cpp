/*
 * Shows minimum, maximum, sum, average and occurrences of a list's cells in a small grid, with one
 * block of rows per level or a single block for all. Actualiser rebuilds everything: it reads the
 * source's cells, creates the columns, has each block computed and stores the rows, from which
 * TInfoColStat then answers the grid cell by cell. The rows of a block share one result object,
 * owned by the block's level row. KtSkinFormCreate must run first, since it creates the row table.
 * Selecting cells in the grid sends positions back to the source.
 */
#include "lists/statistics/FicheCP_FonctionsStats.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>
#include <set>

KT_DEFINIR_CLASSE(TResultatsFonctions, TObject)
KT_DEFINIR_CLASSE(TInfoColStat, TInfoColonne)
KT_DEFINIR_CLASSE(TFormFonctionsStats, TKtSkinForm, IFicheStats)

namespace {

// Indexed by TFuncType, so the texts must stay in the order of that enumeration.
const Char* const kNomsFonctions[kNombreFonctions] = {u"Min", u"Max", u"Somme", u"Moyenne",
                                                      u"Occurence"};

// Kinds without a title give an empty string, on which the column's constructor leaves TitreLong
// alone.
String TitreDuType(TypeDrawCell AType) {
    switch (AType) {
    case dwDefault:
        return u"Fonctions";
    case dwNombre:
        return u"Nombre";
    case dwDate:
        return u"Date";
    case dwTime:
        return u"Heures";
    case dwDuree:
        return u"Volume horaire";
    case dwValTexte:
        return u"Valeur";
    default:
        return String();
    }
}

// Its design at 96 dpi.
void RessourceFonctionsStats(TFormFonctionsStats& AFiche) {
    OuvrirFiche(AFiche, {.Caption = u"Graphique",
                         .SansBordure = true,
                         .ClientSize = TSize{480, 220},
                         .Position = poDesigned});
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.KtSkinFormCreate(S); };
    AFiche.OnDestroy = [&AFiche](TObject* S) { AFiche.KtSkinFormDestroy(S); };

    AFiche.PanelTitre =
        plateforme::EnfantFiche<TKtPanelTitre>(AFiche, &AFiche, u"PanelTitre", alTop);
    AFiche.PanelTitre->SetHeight(26);
    AFiche.PanelTitre->SetBoutonPresent(NumBoutonAide, true);
    AFiche.CBSepLvl = plateforme::EnfantFiche<TKtCheckBox>(AFiche, &AFiche, u"CBSepLvl", alNone);
    AFiche.CBSepLvl->SetCaption(u"Détailler par niveau");
    AFiche.CBSepLvl->SetWidth(150);
    AFiche.CBSepLvl->OnClick = [&AFiche](TObject* S) { AFiche.CBSepColClick(S); };

    AFiche.ListeFunc =
        plateforme::EnfantFiche<TKtSkinListe>(AFiche, &AFiche, u"ListeFunc", alClient);
    TKtSkinListe& l = *AFiche.ListeFunc;
    TListOptions options = l.Options();
    options.Inclure(goVertLine);
    options.Inclure(goHorzLine);
    options.Inclure(goCellSelect);
    options.Inclure(goRangeSelect);
    l.SetOptions(options);
    TOrmelOptions ormel = l.OrmelOptions();
    ormel.Inclure(AvecMultiSelec);
    ormel.Inclure(AvecSelectionFixedCol);
    l.SetOrmelOptions(ormel);
    l.SetShowHintTitre(true);
    l.SurSelection = [&AFiche](TObject* S) { AFiche.ListeFuncSurSelection(S); };
}

} // namespace

KT_RESSOURCE_FICHE(TFormFonctionsStats, RessourceFonctionsStats)

// --- the display table ---------------------------------------------------------------------

TXiLignesAffichage::TXiLignesAffichage() {
    // The fields are given as text, so the compiler does not notice when one of them is renamed in
    // the row type.
    DeclarerChampTri(u"FNumeroPere", u"FCumul", {}, u"FEstDeploye", u"FChampTri", u"FVisible");
}

// The base destructor can no longer reach this class's Vider, so the result objects have to be
// deleted from here.
TXiLignesAffichage::~TXiLignesAffichage() {
    TXiLignesAffichage::Vider();
}

void TXiLignesAffichage::Vider() {
    // Must come before the base empties the table, while the rows still hold the pointers. Only
    // level rows delete: a block has 1 level row and 5 function rows with the same pointer, and
    // must free it once.
    for (const Cardinal n : GetNumerosArticles())
        if (const TLigneAffichage* l = Contenu(n); l && l->FCumul) delete l->FFuncResults;
    TXiTableAffListe<TLigneAffichage>::Vider();
}

void TXiLignesAffichage::RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal,
                                               const TLigneAffichage& ALigne) {
    AInfo = TypeInfoCumul::CreateLigneSeule(ALigne.FEstDeploye, TypeDessinCumul(0));
    AInfo.Texte = ALigne.FLevelString;
}

Integer TXiLignesAffichage::ComparerLignesTypees(const TLigneAffichage& A,
                                                 const TLigneAffichage& B) {
    // Rank keeps blocks together, then the level row comes before its functions, which follow in
    // enumeration order. Two blocks therefore read: level 1, Min to Occurence, level 2, Min to
    // Occurence.
    if (A.FRangAffiche != B.FRangAffiche) return A.FRangAffiche < B.FRangAffiche ? -1 : 1;
    if (A.FCumul != B.FCumul) return A.FCumul ? -1 : 1;
    if (A.FFuncType != B.FFuncType) return A.FFuncType < B.FFuncType ? -1 : 1;
    return 0;
}

// --- the column ----------------------------------------------------------------------------

TInfoColStat::TInfoColStat(TypeDrawCell AType, TFormFonctionsStats* AForm, int32_t AIndexOrigine)
    : FType(AType), FForm(AForm), FIndexColOrigine(AIndexOrigine) {
    // The number of columns already in the list serves as the name, so a column must be added
    // before the next one is built, or both would get the same name.
    const int32_t numero = AForm && AForm->ListeFunc ? AForm->ListeFunc->GetNombreColonnes() : 0;
    CreateNom(IntToStr(numero), 150, {});
    NombreMinChar = 12;
    NombreMaxChar = 20;
    const String titre = TitreDuType(AType);
    if (!titre.empty()) TitreLong = titre;
}

bool TInfoColStat::GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) {
    TXiLignesAffichage* lignes = FForm ? FForm->Lignes() : nullptr;
    const TLigneAffichage* l = lignes ? lignes->Contenu(ANumero) : nullptr;
    if (!l) return false;
    if (FType == dwDefault) {
        AInfosCell.CreateStd(kNomsFonctions[l->FFuncType], taLeftJustify, {});
        return true;
    }
    if (l->FCumul) {
        AInfosCell.CreateStd(IntToStr(l->FRangAffiche), taLeftJustify, {});
        AInfosCell.ColSpan = FForm->ListeFunc->ColCount();
        return true;
    }
    // The pointer is set on every row that Actualiser adds, function rows included, so it needs no
    // test here.
    const auto& resultats = l->FFuncResults->Resultats;
    const auto r = resultats.find(FIndexColOrigine);
    // A column may have no result in this block, for example when none of its cells belong to the
    // level; its cell is then blank.
    if (r == resultats.end()) {
        AInfosCell.CreateStd(String(), taLeftJustify, {});
        return true;
    }
    AInfosCell = r->second[l->FFuncType];
    // Index -1 marks the grouped calculation column. Its value is turned into text first, because
    // the cell is built anew to align it right and give it the look of a total.
    if (FIndexColOrigine == -1) {
        const String texte = AInfosCell.ToString(iceStat);
        AInfosCell.CreateStd(texte, taRightJustify, {});
        AInfosCell.AppliquerLookTotal(tsAverage);
    }
    return true;
}

// --- the page ------------------------------------------------------------------------------

TFormFonctionsStats::TFormFonctionsStats(TKtSkinForm* AProprietaire, IDataSourceListe* ASource)
    : TKtSkinForm(AProprietaire, KtSkinForm::GenreSkinDefaut), FSource(ASource) {}

TFormFonctionsStats::~TFormFonctionsStats() {
    // FLignes is null once OnDestroy has done its work, so the teardown does not run twice.
    if (FLignes) KtSkinFormDestroy(this);
}

void TFormFonctionsStats::KtSkinFormCreate(TObject*) {
    // A source may lack IDataAccess; FAcces is then null and Actualiser produces no data column
    // and no row.
    FAcces = dynamic_cast<IDataAccess*>(FSource.Get());
    // The box was created as a child of the form; here it moves into the title panel, which stays
    // hidden until Actualiser meets several levels.
    PanelTitre->AjouterControle(CBSepLvl, 1, 4);
    PanelTitre->SetVisible(false);
    FLignes = Creer<TXiLignesAffichage>();
    ListeFunc->SetInterfaceur(FLignes->Interfaceur());
}

void TFormFonctionsStats::KtSkinFormDestroy(TObject*) {
    if (!FLignes) return;
    // The list lets go of the interfacer before the table behind it is emptied and freed.
    if (ListeFunc) ListeFunc->SetInterfaceur(nullptr);
    FLignes->Vider();
    FLignes->Free();
    FLignes = nullptr;
}

void TFormFonctionsStats::CBSepColClick(TObject*) {
    Actualiser();
}

bool TFormFonctionsStats::AvecResultat() {
    return FLignes && FLignes->GetNombreArticles() > 0;
}

// Works in four steps whose order matters: columns from the kinds of cells present, levels to
// show, rows computed for those columns, then the grid's sizes from the rows. It can be called
// again at any time after creation, as a click on the box does.
void TFormFonctionsStats::Actualiser() {
    if (!FLignes) return;
    FNomsNiveaux =
        FSource ? FSource->GetNomsNiveaux() : std::array<String, TGenStatsObject::kNombreNiveaux>{};
    TKtSkinListe& l = *ListeFunc;
    // Remembers whether this call opened the update, so that only then it is closed at the end.
    const bool lot = l.BeginUpdate();
    l.ViderColonnes();
    l.Liste()->ViderGroupesColonnes(false);
    // The column of function names comes first; data columns are those after it.
    l.AjouterColonne(new TInfoColStat(dwDefault, this, 0));

    std::set<int32_t> niveaux;
    if (FAcces) {
        const TXiStatsData& donnees = FAcces->GetDonnees();
        for (int32_t k = dwDefault; k <= dwSplittedCell; ++k) {
            const auto genre = TypeDrawCell(k);
            // Only the kinds the functions sum get columns: a column of texts would stay
            // empty, and one of cells without kind would read as the function names.
            if (donnees.NombreParType(genre) <= 0) continue;
            // Kinds that cannot be summed get no column, but their cells' levels still count when
            // deciding whether there are several.
            if (!StatistiquesListe::TypeSommable(genre)) {
                for (const TLigneDonneesStats& d : donnees)
                    niveaux.insert(d.FLevel);
                continue;
            }
            // The set removes duplicates and puts the columns in ascending order of their origin
            // index.
            std::set<int32_t> colonnes;
            for (const TLigneDonneesStats& d : donnees) {
                if (d.FType == genre) colonnes.insert(d.FColonne);
                niveaux.insert(d.FLevel);
            }
            // A single column needs no common heading and no grouped calculation, which would only
            // repeat it. Numbers in source columns 2 and 5 give three columns under one heading:
            // 2, 5 and the grouped one.
            const bool groupe = colonnes.size() > 1;
            // Built only to read the title of the kind, then deleted; it never enters the list, so
            // it uses up no column name.
            auto* modele = new TInfoColStat(genre, this, -1);
            const String titreGenre = modele->TitreLong;
            delete modele;
            for (const int32_t c : colonnes) {
                auto* colonne = new TInfoColStat(genre, this, c);
                l.AjouterColonne(colonne);
                if (groupe) l.Liste()->DeclarerGroupeColonnes(colonne->Nom, k, 0, titreGenre);
                // The source column's own title replaces that of the kind, which remains as the
                // group heading.
                if (FSource)
                    if (TAbstractInfoColonne* source = FSource->GetColonne(c))
                        colonne->TitreLong = source->TitreLong;
            }
            if (groupe) {
                auto* calculs = new TInfoColStat(genre, this, -1);
                calculs->TitreLong = u"Calculs groupés";
                l.AjouterColonne(calculs);
                l.Liste()->DeclarerGroupeColonnes(calculs->Nom, k, 0, titreGenre);
            }
        }
    }

    const bool plusieurs = niveaux.size() > 1;
    // The panel is not hidden again here: if a later refresh finds one level, the box is merely
    // disabled and may still be checked.
    if (plusieurs) PanelTitre->SetVisible(true);
    CBSepLvl->SetEnabled(plusieurs);
    const bool detail = CBSepLvl->Checked();
    l.SetAvecBouton(bDeploiement, detail);
    std::vector<int32_t> ordre;
    if (detail) {
        ordre.assign(niveaux.begin(), niveaux.end());
        // Level 0 (cells outside any group) comes last.
        if (!ordre.empty() && ordre.front() == 0) {
            // The set is ascending, so 0 is at the front when present: {0, 1, 2} becomes {1, 2,
            // 0}.
            ordre.erase(ordre.begin());
            ordre.push_back(0);
        }
    } else {
        // One block only, computed with -1 in place of a level.
        ordre = {-1};
    }

    // Also deletes the results of the previous refresh, since Vider is overridden for that.
    FLignes->Vider();
    FNiveauxBlocs.clear();
    // The first column holds only function names, so a count of 1 means there is nothing to
    // compute.
    if (l.GetNombreColonnes() > 1 && FAcces) {
        const TXiStatsData& donnees = FAcces->GetDonnees();
        for (size_t j = 0; j < ordre.size(); ++j) {
            TLigneAffichage niveau;
            niveau.FCumul = true;
            // The rank is the place in ordre, not the level's number; it is what the sort uses to
            // keep level 0 last. A block skipped below leaves a gap in the ranks, which does not
            // disturb the order.
            niveau.FRangAffiche = Integer(j + 1);
            niveau.FLevelString =
                j < FNomsNiveaux.size() ? FNomsNiveaux[j] : IntToStr(int32_t(j + 1));
            // Held by a unique_ptr until the block is known to have results, so that skipping an
            // empty block frees it.
            auto resultats = std::make_unique<TResultatsFonctions>();
            for (int32_t c = 1; c <= l.GetNombreColonnes(); ++c) {
                auto* colonne = dynamic_cast<TInfoColStat*>(l.GetColonne(c));
                if (!colonne || colonne->FType == dwDefault ||
                    resultats->Resultats.count(colonne->FIndexColOrigine))
                    continue;
                TFuncResult r;
                // The grouped calculation covers every column of its kind.
                const int32_t filtre = colonne->FIndexColOrigine;
                if (StatistiquesListe::CalculerFonctions(donnees, colonne->FType, filtre, ordre[j],
                                                         r))
                    resultats->Resultats[colonne->FIndexColOrigine] = std::move(r);
            }
            if (resultats->Resultats.empty()) continue;
            // From here the level row owns the object, through a plain pointer that Vider deletes.
            niveau.FFuncResults = resultats.release();
            // The level row goes in first because its number is the parent of the function rows.
            const Cardinal pere = FLignes->AjouterLigne(niveau);
            for (int32_t f = 0; f < kNombreFonctions; ++f) {
                TLigneAffichage ligne = niveau;
                // Needed for ownership as well as display: the copy shares the result pointer, and
                // a second row with FCumul set would delete it again.
                ligne.FCumul = false;
                ligne.FNumeroPere = pere;
                ligne.FFuncType = TFuncType(f);
                FLignes->AjouterLigne(ligne);
            }
            // Records only the levels that really got a block, in display order.
            FNiveauxBlocs.push_back(ordre[j]);
        }
        FLignes->RecalculerChampBool();
        FLignes->RecalculerTri();
    }

    const bool avecLignes = FLignes->GetNombreArticles() > 0;
    l.SetVisible(avecLignes);
    if (avecLignes) {
        TKorvaListe& g = *l.Liste();
        // Column groups take a heading row of their own above the titles.
        l.SetFixedRows(g.AvecGroupesColonnes() ? 2 : 1);
        l.SetNombreLignesEtPosition(FLignes->GetNombreLignes(), 0, 0);
        // Restores the first data row, which an earlier refresh may have reduced to height 0.
        l.SetRowHeights(g.FixedRows(), l.DefaultRowHeight());
        l.AjusterLargeursColonnes();
        l.SetFixedCols(1);
        // With one block its level row, the first data row, says nothing useful and is hidden.
        // Both conditions count, because the box can remain checked while only one level is left.
        if (!(detail && plusieurs)) l.SetRowHeights(g.FixedRows(), 0);
    }
    // The list asks for its ideal height but at most ten rows: with rows of 20 and lines of 1 the
    // limit is 210.
    const int32_t ideale =
        std::min((l.DefaultRowHeight() + l.Liste()->ListLineWidth()) * 10, l.GetHauteurIdeale());
    // The list fills the form's client area, so the form changes by the difference: a client
    // height of 220, a list of 180 and an ideal of 150 give 190.
    SetClientHeight(ClientHeight() + ideale - l.Height());
    if (lot) l.EndUpdate();
}

// Turns the selected cells into positions in the source. Only minimum and maximum come from one
// particular cell; sum, average and occurrence rows are passed over.
void TFormFonctionsStats::ListeFuncSurSelection(TObject*) {
    if (!FLignes || !FSource) return;
    TKorvaListe& g = *ListeFunc->Liste();
    std::vector<TPoint> positions;
    for (const TListCoord& c : g.CellsSelection()) {
        const TLigneAffichage* l = FLignes->Contenu(g.NumeroDeLigne(c.Y));
        auto* colonne = dynamic_cast<TInfoColStat*>(g.ColonneVisibleA(c.X));
        // A level line counts with its ftMin; its results are its block's.
        if (!l || !colonne || !l->FFuncResults || (l->FFuncType != ftMin && l->FFuncType != ftMax))
            continue;
        const auto& resultats = l->FFuncResults->Resultats;
        // Blank cells have no entry in the results and add no position.
        const auto r = resultats.find(colonne->FIndexColOrigine);
        if (r != resultats.end()) positions.push_back(r->second[l->FFuncType].FCellPos);
    }
    // Called even when no position was found, so the source also receives an empty choice.
    FSource->SelectionnerCellules(positions);
}
