/*
 * Turns the grid, or its selection, into lines of delimited text, then returns them or puts them
 * on the clipboard. A copy first settles the range of rows and columns, then builds titles, data
 * lines and fixed bottom rows in that order, and last appends the fixed right columns to the lines
 * already built. Cell texts come from the columns' descriptions where there is one, else from
 * painting the cell on an export canvas. That canvas and a copy flag are set on the grid for each
 * pass and taken back by guard objects, so an exception leaves the grid usable for display.
 */
#include "lists/grid/CopieListe.h"

#include "lists/data/CanvasExportCSV.h"
#include "lists/data/TypeInfoColonne.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/MetaInfosCell.h"
#include "lists/grid/SelectionListe.h"
#include "platform/vcl/PressePapiers.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

KT_CHAINE_RESSOURCE(RS_ClipboardCountOk, u"La sélection a été copiée dans le presse-papiers");
KT_CHAINE_RESSOURCE(RS_ClipboardList, u"La liste a été copiée dans le presse-papiers");
KT_CHAINE_RESSOURCE(RS_ClipboardCumul, u"Les lignes ont été copiées dans le presse-papiers");

namespace CopieListe {

namespace {

// Codes 1 to 32 take in the space, TAB, CR and LF, so "a b" is quoted whatever the delimiter is.
// An empty item is not.
bool AQuoter(const String& AItem, Char ADelimiteur) {
    for (const Char c : AItem)
        if (c == ADelimiteur || c == u'"' || (c >= 1 && c <= 32)) return true;
    return false;
}

// The text of a described cell whose record is not read again: a plain text is taken from
// it as it is (the text the record would give), the rest asked of the grid.
String TexteCelluleDecrite(TKorvaListe& AGrille, TypeInfosCell& AInfos) {
    // The move empties FTexte, so the caller may still read the span and the other fields
    // afterwards, but not the text. The record must be made blank before it describes another
    // cell.
    if (AInfos.CustomExportCSV.empty() && AInfos.FToStringCsv.empty() && AInfos.TexteDirect())
        return std::move(AInfos.FTexte);
    return AGrille.TexteInfosCell(AInfos);
}

} // namespace

void AjouterItem(String& ALigne, const String& AItem, Char ADelimiteur) {
    if (!AQuoter(AItem, ADelimiteur)) {
        ALigne += AItem;
        return;
    }
    ALigne += u'"';
    for (const Char c : AItem) {
        // A quote inside a quoted item is doubled: a"b becomes "a""b".
        if (c == u'"') ALigne += u'"';
        ALigne += c;
    }
    ALigne += u'"';
}

String JoindreItems(const std::vector<String>& AItems, Char ADelimiteur) {
    // A line made of one empty item is written as a pair of quotes, which tells it from a blank
    // line. No items at all still give an empty line.
    if (AItems.size() == 1 && AItems.front().empty()) return u"\"\"";
    // Taken once: the line would otherwise grow a few times over its items.
    size_t taille = AItems.size();
    // Two more per item leave room for the surrounding quotes. Doubled quotes may pass this
    // estimate, and the string then simply grows.
    for (const String& item : AItems)
        taille += item.size() + 2;
    String ligne;
    ligne.reserve(taille);
    for (size_t i = 0; i < AItems.size(); ++i) {
        if (i > 0) ligne += ADelimiteur;
        AjouterItem(ligne, AItems[i], ADelimiteur);
    }
    return ligne;
}

// The last line ends with CR LF too. No lines give an empty text, which CopierDansPressePapiers
// takes as nothing to copy.
String TexteLignes(const std::vector<String>& ALignes) {
    size_t taille = 0;
    for (const String& l : ALignes)
        taille += l.size() + 2;
    String texte;
    texte.reserve(taille);
    for (const String& l : ALignes) {
        texte += l;
        texte += u"\r\n";
    }
    return texte;
}

// The range in cell mode is the box around the selected cells, so a cell inside it may still be
// unselected. In row mode the answer is true for any cell; the caller tests the row itself against
// the keys of Lignes.
bool TPlageCopie::ColonneRetenue(int32_t ARow, int32_t ACol) const {
    if (!ModeCellules) return true;
    const auto l = Lignes.find(ARow);
    return l != Lignes.end() &&
           std::find(l->second.begin(), l->second.end(), ACol) != l->second.end();
}

TPlageCopie PlageSelection(bool ACellSelect, const TSelectionCellules& ACellules,
                           const std::vector<Cardinal>& ALignes, int32_t AFixedRows) {
    TPlageCopie plage;
    // Cell selection without any selected cell falls through to the selected lines.
    if (ACellSelect && !ACellules.Vide()) {
        plage.ModeCellules = true;
        // The extreme starting values make the first cell set both ends. Cells (2,5) and (4,7)
        // give columns 2 to 4 and rows 5 to 7, with column 2 listed under row 5 and column 4 under
        // row 7.
        plage.PremiereColonne = plage.PremiereLigne = INT32_MAX;
        plage.DerniereColonne = plage.DerniereLigne = INT32_MIN;
        for (const TListCoord& c : ACellules) {
            std::vector<int32_t>& colonnes = plage.Lignes[c.Y];
            if (std::find(colonnes.begin(), colonnes.end(), c.X) == colonnes.end())
                colonnes.push_back(c.X);
            plage.PremiereColonne = std::min(plage.PremiereColonne, c.X);
            plage.DerniereColonne = std::max(plage.DerniereColonne, c.X);
            plage.PremiereLigne = std::min(plage.PremiereLigne, c.Y);
            plage.DerniereLigne = std::max(plage.DerniereLigne, c.Y);
        }
        return plage;
    }
    if (ALignes.empty()) return plage;
    plage.PremiereLigne = INT32_MAX;
    plage.DerniereLigne = INT32_MIN;
    for (const Cardinal l : ALignes) {
        const int32_t row = int32_t(l) + AFixedRows - 1;
        // The subscript creates the key with an empty column list; the key alone marks the row as
        // selected.
        plage.Lignes[row];
        plage.PremiereLigne = std::min(plage.PremiereLigne, row);
        plage.DerniereLigne = std::max(plage.DerniereLigne, row);
    }
    return plage;
}

// ASelection must be the value left after the range is worked out: an empty selection has become a
// copy of the whole list by then. A level of 0 or more means a copy filtered on that level.
String MessageCopie(bool ASelection, int32_t ANiveau) {
    if (ASelection) return String(RS_ClipboardCountOk);
    if (ANiveau < 0) return String(RS_ClipboardList);
    return String(RS_ClipboardCumul);
}

namespace {

// The copy's export canvas installed on the grid for a pass, and the grid's canvas and copy
// flag given back after it, also when a cell raises.
class TPasseCopie {
public:
    explicit TPasseCopie(TKorvaListe& AGrille) : FGrille(AGrille) {
        FGrille.CreerCanvasExport(meCSV);
    }
    ~TPasseCopie() {
        // The flag is cleared here as well, so that it cannot outlive the pass that uses it.
        FGrille.SetDescriptionsPourCopie(false);
        FGrille.LibererCanvasExport();
    }
    TPasseCopie(const TPasseCopie&) = delete;
    TPasseCopie& operator=(const TPasseCopie&) = delete;

private:
    TKorvaListe& FGrille;
};

// The flag in-cell controls read while a description is asked for the copy.
class TDescriptionPourCopie {
public:
    explicit TDescriptionPourCopie(TKorvaListe& AGrille) : FGrille(AGrille) {
        FGrille.SetDescriptionsPourCopie(true);
    }
    // The flag is set to false, not put back to an earlier value, so these guards must not be
    // nested: the inner one would end the outer one's effect.
    ~TDescriptionPourCopie() { FGrille.SetDescriptionsPourCopie(false); }
    TDescriptionPourCopie(const TDescriptionPourCopie&) = delete;
    TDescriptionPourCopie& operator=(const TDescriptionPourCopie&) = delete;

private:
    TKorvaListe& FGrille;
};

// The owner's hourglass hidden after the data pass, also when a cell raises.
class TMasquageProgression {
public:
    explicit TMasquageProgression(IProprietaireCopie& AListe) : FListe(AListe) {}
    // This runs even when the copy was too short for any progress to be shown.
    ~TMasquageProgression() { FListe.MasquerProgression(); }
    TMasquageProgression(const TMasquageProgression&) = delete;
    TMasquageProgression& operator=(const TMasquageProgression&) = delete;

private:
    IProprietaireCopie& FListe;
};

// A subtotal drawn in one of these two ways takes the whole line, and its one text then stands for
// the cells it covers.
bool DessinLigneEntiere(const TypeInfoCumul& ACumul) {
    return ACumul.DessinCumul == dcLigne || ACumul.DessinCumul == dcTitre;
}

// The working state of one extraction: the finished lines, the items of the line being built, and
// the last titles by column. It holds references to the caller's objects and must not outlive the
// call.
class TExtraction {
public:
    TExtraction(TKorvaListe& AGrille, Char ADelimiteur, IProprietaireCopie& AListe,
                const TSurAccederHintEvent& ASurAccederHint)
        : G(AGrille), FDelimiteur(ADelimiteur), FListe(AListe), FHint(ASurAccederHint) {}

    TKorvaListe& G;
    Char FDelimiteur;
    IProprietaireCopie& FListe;
    const TSurAccederHintEvent& FHint;
    std::vector<String> FResultat;
    // Shared by the passes as a scratch list, so each line clears or assigns it before adding
    // items.
    std::vector<String> FItems;
    std::vector<String> FDerniersTitres;

    String Ligne() const { return JoindreItems(FItems, FDelimiteur); }

    String TexteCellule(int32_t ACol, int32_t ARow) {
        return G.TexteCellule(ACol, ARow, FHint, FListe.Expediteur());
    }

    // A title cell under its column group on row ARow: the group's title, or its painted
    // title, then one empty item for each following column of the group; the columns it
    // took. 0 when no group covers the column there.
    int32_t ItemsGroupe(const TAbstractInfoColonne* AColonne, int32_t ACol, int32_t ARow,
                        const std::function<const TAbstractInfoColonne*(int32_t)>& AColonneA,
                        int32_t ADerniere, const std::function<String()>& ATitrePeint) {
        // The items go to FItems and the count tells the caller how many columns to step over. A
        // group over columns 2 to 4, asked at column 2, adds its title and two empty items and
        // returns 3, so the caller goes on at column 5.
        TGroupeColonne groupe;
        if (!G.AvecGroupesColonnes() || !AColonne ||
            !G.GroupeDeColonne(AColonne->Nom, groupe, ARow))
            return 0;
        FItems.push_back(!groupe.Titre.empty() ? groupe.Titre : ATitrePeint());
        int32_t pris = 1;
        for (int32_t c = ACol + 1; c <= ADerniere; ++c) {
            const TAbstractInfoColonne* suivante = AColonneA(c);
            // The run stops at the first column outside the group. If the group's columns are not
            // side by side, its title is written again where it resumes.
            if (!suivante || !groupe.NomsColonnes.Contient(suivante->Nom)) break;
            FItems.emplace_back();
            ++pris;
        }
        return pris;
    }
};

} // namespace

// The lines are built in full before anything reaches the clipboard. With APressePapiers they go
// there and the returned list is empty; without it they are returned. ASelection is a working
// variable here, cleared when the selection holds nothing.
std::vector<String> ExtraireLignesTexte(TKorvaListe& G, Char ADelimiteur,
                                        IProprietaireCopie& AListe,
                                        const TSurAccederHintEvent& ASurAccederHint,
                                        int32_t ANiveau, bool ASelection, bool APressePapiers,
                                        const std::vector<TypeInfosCell>& ANiveaux,
                                        std::vector<int32_t>* ALignesGrille) {
    // Cleared before the first return, so the caller does not keep rows from an earlier call.
    if (ALignesGrille) ALignesGrille->clear();
    // 1. The grid's columns must be the display table's.
    if (G.ColCount() != G.ColonnesVisibles().Count()) return {};

    // 2. Preparation.
    const bool avecCreation = G.OrmelOptions().Contient(AvecCreation);
    // The creation row is one of the fixed rows but not a title: 3 fixed rows with it give 2 title
    // lines.
    const int32_t lignesTitre = std::max(0, G.FixedRows() - (avecCreation ? 1 : 0));
    TExtraction x(G, ADelimiteur, AListe, ASurAccederHint);
    x.FResultat.reserve(size_t(std::max(0, G.RowCount() - (avecCreation ? 1 : 0))));
    x.FItems.reserve(size_t(std::max(0, G.ColCount())) + 4);
    x.FDerniersTitres.resize(size_t(std::max(0, G.ColCount())));
    const auto debut = std::chrono::steady_clock::now();
    IInterfaceurListe* interfaceur = G.Interfaceur();
    const bool groupage = interfaceur && interfaceur->GetIndexAffichage();

    // 3. and 4. The range, shrunk to the selection.
    int32_t col0 = 0, col1 = G.ColCount() - 1;
    // The fixed rows stay out of the data range; the title pass reads them separately.
    int32_t row0 = G.FixedRows(), row1 = G.RowCount() - 1;
    TPlageCopie plage;
    if (ASelection) {
        std::vector<Cardinal> lignes;
        for (const Cardinal l : G.Selection())
            lignes.push_back(l);
        plage = PlageSelection(G.Options().Contient(goCellSelect), G.CellsSelection(), lignes,
                               G.FixedRows());
        if (plage.Vide()) {
            // An empty selection copies the whole list, and so brings back the titles, the bottom
            // rows and the message for a list.
            ASelection = false;
        } else {
            row0 = plage.PremiereLigne;
            row1 = plage.DerniereLigne;
            // Selected lines keep all columns; selected cells narrow the columns to their box.
            if (plage.ModeCellules) {
                col0 = plage.PremiereColonne;
                col1 = plage.DerniereColonne;
            }
        }
    }
    // Taken after ASelection may have been cleared, since the tests below rely on it.
    const bool modeCellules = ASelection && plage.ModeCellules;
    const auto colonneA = [&G](int32_t c) -> const TAbstractInfoColonne* {
        return G.ColonneVisibleA(c);
    };

    // Rows kept in order, with the index of their line in the result (for the fixed right
    // columns).
    std::vector<std::pair<int32_t, size_t>> lignesDonnees;
    size_t premiereLigneBas = 0;
    {
        // The enclosing block gives this canvas back before the later passes create theirs.
        TPasseCopie passe(G);
        // 5. Title lines.
        if (!ASelection) {
            for (int32_t t = 0; t < lignesTitre; ++t) {
                x.FItems.clear();
                for (int32_t c = 0; c < G.ColCount();) {
                    const TAbstractInfoColonne* colonne = G.ColonneVisibleA(c);
                    // The painted title is passed as a function, so the cell is painted only when
                    // the group has no title of its own.
                    const int32_t pris = x.ItemsGroupe(colonne, c, t, colonneA, G.ColCount() - 1,
                                                       [&] { return x.TexteCellule(c, t); });
                    if (pris > 0) {
                        c += pris;
                        continue;
                    }
                    x.FItems.push_back(G.TexteCelluleSansRepetition(
                        c, t, x.FDerniersTitres, ASurAccederHint, AListe.Expediteur()));
                    ++c;
                }
                x.FResultat.push_back(x.Ligne());
            }
        }

        // 6. Data lines.
        TMasquageProgression masquage(AListe);
        if (G.SurSauverPointeurs) G.SurSauverPointeurs();
        if (G.SurAccederAuPremier) G.SurAccederAuPremier(TListCoord{0, row0});
        bool premiere = true;
        bool progression = false;
        // The level filter needs both a level and the table of levels. That table is indexed by
        // grid row, fixed rows included, not by line number.
        const bool filtreNiveau = ANiveau >= 0 && !ANiveaux.empty();
        // One record for every cell, made blank again for each: its strings and lists keep
        // their buffers (a record made and freed per cell was a fifth of a whole list's copy).
        TypeInfosCell infos;
        for (int32_t r = row0; r <= row1; ++r) {
            // The clock is read once every 256 rows, counted from row0, until the copy has lasted
            // 500 ms. From then on the progress is updated at the same pace, at row0 + 256, row0 +
            // 512 and so on. The test stands before the row filters so that rows left out count
            // too.
            if (progression || ((r - row0) & 255) == 0) {
                if (progression ||
                    std::chrono::steady_clock::now() - debut > std::chrono::milliseconds(500)) {
                    progression = true;
                    if (((r - row0) & 255) == 0) AListe.AfficherProgression(row0, row1, r);
                }
            }
            // Rows of zero height do not show in the grid and are left out of the copy.
            if (G.GetRowHeight(r) == 0) continue;
            // The bounds of a selection may enclose rows that are not part of it: with rows 3 and
            // 9 selected, rows 4 to 8 are passed over here.
            if (ASelection && plage.Lignes.find(r) == plage.Lignes.end()) continue;
            if (filtreNiveau) {
                // Rows past the end of the table have no level, and neither do those after them.
                if (size_t(r) >= ANiveaux.size()) break;
                if (ANiveaux[size_t(r)].Level != ANiveau) continue;
            }
            const Cardinal numero = G.NumeroDeLigne(r);
            // Fetched once per line and released after its last cell; the cells work on copies of
            // it.
            TypeInfoCumul cumul;
            bool avecCumul = false;
            if (groupage) {
                if (numero != 0) avecCumul = interfaceur->GetInfoCumul(numero, cumul);
            } else if (!premiere && G.SurAvancer) {
                G.SurAvancer(TListCoord{0, r});
            }
            premiere = false;
            x.FItems.clear();
            // The loop has no step of its own because a cell may take several columns. A new
            // branch that continues must advance c itself, or the loop does not end.
            for (int32_t c = col0; c <= col1;) {
                // 7.1 The owner's indexation.
                TypeIndexation indexation = idxAjouter;
                String indexe;
                // The owner gets the row counted from the first data row. Its text is an extra
                // item before the cell with idxAjouter, stands in for the cell with
                // idxRemplacerCellule, and ends the line with idxRemplacerLigne.
                AListe.IndexationLigne(c, r - G.FixedRows(), indexation, indexe);
                if (!indexe.empty()) x.FItems.push_back(indexe);
                if (indexation == idxRemplacerLigne) break;
                if (indexation == idxRemplacerCellule) {
                    ++c;
                    continue;
                }
                const bool retenue = plage.ColonneRetenue(r, c);
                // 7.2 and 7.3 The cell's description.
                TAbstractInfoColonne* colonne = G.ColonneVisibleA(c);
                // Without a line number or a column there is nothing to describe, and the cell
                // goes straight to its painted text.
                if (numero != 0 && colonne) {
                    // The record still holds the previous cell's data, and its text may have been
                    // moved out.
                    infos.Vider();
                    bool decrite = false;
                    bool groupee = false;
                    // The column may adjust the line's record: each cell has its copy.
                    std::optional<TypeInfoCumul> copie;
                    {
                        // The flag covers the description alone; the texts below are read once it
                        // is off again.
                        TDescriptionPourCopie drapeau(G);
                        if (avecCumul) {
                            copie = cumul;
                            groupee = colonne->CompleterInfosCumul(numero, *copie, infos);
                            // The two results differ: a cell can belong to a subtotal without
                            // having a description of its own.
                            decrite = groupee && infos.Initialized();
                        } else {
                            TListOrmelDrawState etat{};
                            decrite =
                                colonne->GetInfosCell(numero, etat, infos) && infos.Initialized();
                        }
                    }
                    if (groupee && DessinLigneEntiere(*copie)) {
                        String texte = decrite ? G.TexteInfosCell(infos) : String();
                        // The subtotal's own text is the second choice. If that is empty too, the
                        // cell falls through to its painted text.
                        if (texte.empty()) texte = copie->Texte;
                        if (!texte.empty()) {
                            x.FItems.push_back(texte);
                            // The selection check box goes on to the cells after it.
                            if (G.AvecCocheSelection() && c == 0 && infos.FDrawCell == dwCoche) {
                                // The check box in column 0 does not end the line, so the
                                // subtotal's text can still follow from the next cells. Elsewhere
                                // the text closes the line.
                                c += std::max(1, infos.ColSpan);
                                continue;
                            }
                            break;
                        }
                    } else if (decrite && !groupee) {
                        // This branch leaves out subtotal cells that do not take the whole line:
                        // those are read from their painted text. An unselected cell inside the
                        // box leaves an empty item.
                        if (modeCellules && !retenue) {
                            x.FItems.emplace_back();
                        } else {
                            x.FItems.push_back(TexteCelluleDecrite(G, infos));
                            // A cell spanning 3 columns adds its text and two empty items, which
                            // keeps the next texts under their titles. The size test stops a span
                            // that runs past the last column.
                            for (int32_t k = 1;
                                 k < infos.ColSpan && int32_t(x.FItems.size()) < G.ColCount(); ++k)
                                x.FItems.emplace_back();
                        }
                        // A span of 0 counts as 1; otherwise the loop would stay on this cell.
                        c += std::max(1, infos.ColSpan);
                        continue;
                    }
                }
                // 7.4 The painted text.
                x.FItems.push_back(modeCellules && !retenue ? String() : x.TexteCellule(c, r));
                ++c;
            }
            if (avecCumul) LibererInfosCumul(cumul);
            // The index is noted before the line is added, so it is that line's own place in the
            // result.
            lignesDonnees.emplace_back(r, x.FResultat.size());
            x.FResultat.push_back(x.Ligne());
        }
    }

    // The caller gets one grid row per data line. Title and bottom lines have no entry, so the
    // positions here are not those of the returned lines.
    if (ALignesGrille) {
        ALignesGrille->reserve(lignesDonnees.size());
        for (const auto& [r, indice] : lignesDonnees)
            ALignesGrille->push_back(r);
    }

    // 10. Fixed bottom rows.
    premiereLigneBas = x.FResultat.size();
    const int32_t lignesBas = ASelection ? 0 : AListe.NombreFixedBottomRows();
    if (lignesBas > 0) {
        TPasseCopie passe(G);
        const int32_t n = std::max(0, AListe.DecalageFixedBottomRows());
        for (int32_t b = 0; b < lignesBas; ++b) {
            // The items before column n are n - 1 blanks and then the row's title: with n = 3, two
            // blanks, the title, and column 3's value as the fourth item. With n = 0 there are
            // neither blanks nor a title.
            x.FItems.assign(size_t(std::max(0, n - 1)), String());
            for (int32_t c = n; c < G.ColCount();) {
                TAbstractInfoColonne* colonne = G.ColonneVisibleA(c);
                if (!colonne) {
                    x.FItems.emplace_back();
                    ++c;
                    continue;
                }
                TListOrmelDrawState etat{};
                if (c == n && n > 0) {
                    TypeInfosCell titre;
                    x.FItems.push_back(colonne->GetFixedBottomTitleInfosCell(b, etat, titre)
                                           ? G.TexteInfosCell(titre)
                                           : String());
                }
                TypeInfosCell infos;
                int32_t span = 1;
                // Bottom rows belong to no line of data, so the line number is 0 and b tells which
                // row is meant.
                if (colonne->GetFixedInfosCell(0, fckFixedBottomRow, b, etat, infos) &&
                    infos.Initialized()) {
                    x.FItems.push_back(G.TexteInfosCell(infos));
                    span = std::max(1, infos.ColSpan);
                    for (int32_t k = 1; k < span && int32_t(x.FItems.size()) < G.ColCount(); ++k)
                        x.FItems.emplace_back();
                } else {
                    const TRect rect{0, 0, G.GetColWidth(c), AListe.HauteurFixedBottomRow(b)};
                    // Without a description the column paints its cell and the text is picked up
                    // from the export canvas. The canvas must be prepared before the drawing and
                    // read after it.
                    G.PreparerCelluleExport(rect);
                    colonne->DessinerFixedBottomRow(c - n, b, rect, TListOrmelDrawState{});
                    x.FItems.push_back(G.TexteExport());
                }
                c += span;
            }
            x.FResultat.push_back(x.Ligne());
        }
    }

    // 11. Fixed right columns: each text after a TAB, quoted like every other item so that a
    // TAB or a line break in it keeps the table's shape.
    const int32_t droites = modeCellules ? 0 : AListe.NombreFixedRightCols();
    if (droites > 0) {
        TPasseCopie passe(G);
        const auto ajouter = [&](size_t ALigne, const String& ATexte) {
            String& ligne = x.FResultat[ALigne];
            ligne += u'\t';
            // The separator written is a TAB even when ADelimiteur is another character. A TAB in
            // the text is still quoted, because the quoting test covers codes 1 to 32.
            AjouterItem(ligne, ATexte, ADelimiteur);
        };
        const auto colonneDroite = [&AListe](int32_t k) -> const TAbstractInfoColonne* {
            return AListe.ColonneFixedRightCol(k);
        };
        if (!ASelection) {
            // The title lines come first in the result, so title row t is line t. The size test
            // guards that index.
            for (int32_t t = 0; t < lignesTitre && size_t(t) < x.FResultat.size(); ++t) {
                for (int32_t k = 0; k < droites;) {
                    TAbstractInfoColonne* colonne = AListe.ColonneFixedRightCol(k);
                    if (!colonne) {
                        ++k;
                        continue;
                    }
                    // The items list is free again now that its lines are joined; here it just
                    // collects the group's items before they are appended one by one.
                    x.FItems.clear();
                    const int32_t pris = x.ItemsGroupe(colonne, k, t, colonneDroite, droites - 1,
                                                       [&] { return colonne->TitreLong; });
                    if (pris > 0) {
                        for (const String& item : x.FItems)
                            ajouter(size_t(t), item);
                        k += pris;
                        continue;
                    }
                    String texte =
                        !colonne->TitreLong.empty() ? colonne->TitreLong : colonne->TitreCourt;
                    // The column is asked for a described title only when both its long and short
                    // titles are empty.
                    if (texte.empty()) {
                        TListOrmelDrawState etat{};
                        TypeInfosCell infos;
                        if (colonne->GetTitleInfosCellAtypique(t, etat, infos))
                            texte = G.TexteInfosCell(infos);
                    }
                    ajouter(size_t(t), texte);
                    ++k;
                }
            }
        }
        for (const auto& [r, indice] : lignesDonnees) {
            const Cardinal numero = G.NumeroDeLigne(r);
            TypeInfoCumul cumul;
            // The subtotal is fetched again because the data pass has released its own. A true
            // groupage implies an interfacer, and it is tested first, so the pointer can be
            // followed.
            const bool avecCumul =
                groupage && numero != 0 && interfaceur->GetInfoCumul(numero, cumul);
            for (int32_t k = 0; k < droites; ++k) {
                TAbstractInfoColonne* colonne = AListe.ColonneFixedRightCol(k);
                if (!colonne) continue;
                String texte;
                TypeInfosCell infos;
                TypeInfoCumul copie = cumul;
                bool groupee = false;
                {
                    TDescriptionPourCopie drapeau(G);
                    groupee = avecCumul && colonne->CompleterInfosCumul(numero, copie, infos) &&
                              copie.FLevel < copie.FLevelMax;
                }
                if (groupee) {
                    texte = infos.Initialized() ? G.TexteInfosCell(infos) : String();
                    if (texte.empty()) texte = copie.Texte;
                } else {
                    TListOrmelDrawState etat{};
                    // The subtotal call may have filled the record even when its result is not
                    // used, so it is replaced by a blank one.
                    infos = TypeInfosCell();
                    TDescriptionPourCopie drapeau(G);
                    if (colonne->GetFixedInfosCell(numero, fckFixedRightCol, r, etat, infos))
                        texte = G.TexteInfosCell(infos);
                }
                // The stored index finds the line again even though hidden and unselected rows
                // have left gaps.
                ajouter(indice, texte);
            }
            if (avecCumul) LibererInfosCumul(cumul);
        }
        if (!ASelection) {
            int32_t pied = 0;
            for (int32_t k = 0; k < droites; ++k)
                if (AListe.ColonneFixedRightCol(k)) pied = std::max(pied, AListe.FooterCellCnt(k));
            // Footers are appended to bottom rows that already exist, so they cannot outnumber
            // them: footer counts of 1 and 3 with 2 bottom rows give 2.
            pied = std::min(pied, lignesBas);
            for (int32_t l = 0; l < pied; ++l) {
                for (int32_t k = 0; k < droites; ++k) {
                    TAbstractInfoColonne* colonne = AListe.ColonneFixedRightCol(k);
                    String texte;
                    // A column with fewer footer cells adds an empty text, so the columns after it
                    // stay in place.
                    if (colonne && l < AListe.FooterCellCnt(k)) {
                        TListOrmelDrawState etat{};
                        TypeInfosCell infos;
                        // The footer index is shifted by one when the grid has a creation row: the
                        // first footer is then asked as 1, not 0.
                        if (colonne->GetFixedInfosCell(0, fckFooter, l + (avecCreation ? 1 : 0),
                                                       etat, infos))
                            texte = G.TexteInfosCell(infos);
                    }
                    ajouter(premiereLigneBas + size_t(l), texte);
                }
            }
        }
    }

    // 13. The clipboard.
    if (!APressePapiers) return std::move(x.FResultat);
    // The message follows what was really copied, since ASelection has been cleared for an empty
    // selection.
    CopierDansPressePapiers(AListe, TexteLignes(x.FResultat), MessageCopie(ASelection, ANiveau));
    return {};
}

void CopierDansPressePapiers(IProprietaireCopie& AListe, const String& ATexte,
                             const String& AMessage) {
    // With nothing to copy, the clipboard keeps its content and no notice appears.
    if (ATexte.empty()) return;
    Clipboard()->SetAsText(ATexte);
    AListe.AfficherNotice(AMessage);
}

// Places without a column are skipped, so an index in the result may differ from the column's
// index in the grid.
std::vector<String> GetNomsColonnes(const TKorvaListe& AGrille) {
    std::vector<String> noms;
    for (int32_t c = 0; c < AGrille.ColonnesVisibles().Count(); ++c)
        if (const TAbstractInfoColonne* colonne = AGrille.ColonneVisibleA(c))
            noms.push_back(colonne->Nom);
    return noms;
}

} // namespace CopieListe
