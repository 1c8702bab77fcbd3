#pragma once
// The text copy of a grid on plain values: the items of a line joined and quoted as a
// spreadsheet reads a TAB-separated paste, the lines of a copy, the rows and columns a
// selection keeps, the notice of each kind of copy.

#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <map>
#include <vector>

class TAbstractInfoColonne;
class TKorvaListe;
class TObject;
class TSelectionCellules;

namespace CopieListe {

// The items separated by ADelimiteur; an item holding the delimiter, a double quote or any
// character from 1 to 32 goes between double quotes with its double quotes doubled; a line
// of one empty item is two double quotes (else it would read as no line at all).
String JoindreItems(const std::vector<String>& AItems, Char ADelimiteur);
// Appends one item's bytes as JoindreItems writes it.
void AjouterItem(String& ALigne, const String& AItem, Char ADelimiteur);
// The lines, each followed by CR LF, the last one included.
String TexteLignes(const std::vector<String>& ALignes);

// What a selection copy keeps: per grid row, the selected columns (cell mode) or none (line
// mode), and the bounding rows and columns. Empty when nothing is selected.
struct TPlageCopie {
    std::map<int32_t, std::vector<int32_t>> Lignes;
    bool ModeCellules = false;
    int32_t PremiereColonne = 0;
    int32_t DerniereColonne = -1;
    int32_t PremiereLigne = 0;
    int32_t DerniereLigne = -1;
    bool Vide() const { return Lignes.empty(); }
    // In cell mode, whether the column is selected in that row (line mode: always).
    bool ColonneRetenue(int32_t ARow, int32_t ACol) const;
};
// Cell mode when ACellSelect and cells are selected; else the selected line numbers (1 =
// the first row after the fixed rows) as grid rows.
TPlageCopie PlageSelection(bool ACellSelect, const TSelectionCellules& ACellules,
                           const std::vector<Cardinal>& ALignes, int32_t AFixedRows);

// The notice of a copy: a selection, the whole list (level -1), or the lines of one level.
String MessageCopie(bool ASelection, int32_t ANiveau);

// What the copy asks of the list that owns the grid: its line-indexation event, its fixed
// bottom rows and fixed right columns, its hourglass and its notice.
class IProprietaireCopie {
public:
    virtual ~IProprietaireCopie() = default;
    // The Sender of the hint callback.
    virtual TObject* Expediteur() = 0;
    virtual void IndexationLigne(int32_t ACol, int32_t ARow, TypeIndexation& ATypeIndexation,
                                 String& AText) = 0;
    virtual int32_t NombreFixedBottomRows() = 0;
    virtual int32_t HauteurFixedBottomRow(int32_t AIndice) = 0;
    // The leading columns the bottom rows' caption takes.
    virtual int32_t DecalageFixedBottomRows() = 0;
    virtual int32_t NombreFixedRightCols() = 0;
    // Null for a fixed right column without a description.
    virtual TAbstractInfoColonne* ColonneFixedRightCol(int32_t AIndice) = 0;
    virtual int32_t FooterCellCnt(int32_t AIndice) = 0;
    virtual void AfficherProgression(double AMin, double AMax, double APosition) = 0;
    virtual void MasquerProgression() = 0;
    // Shows the message over the list for a while.
    virtual void AfficherNotice(const String& AMessage) = 0;
};

// How long the notice of a copy shows, in ms.
constexpr int32_t kDureeNotice = 2500;

// The grid's displayed lines as text, one item per column joined by ADelimiteur: the title
// lines (not the creation line), the data rows (hidden ones left out; with ANiveau >= 0 only
// those whose record in ANiveaux, one per grid row, has that Level), the owner's fixed bottom
// rows, and its fixed right columns' texts after a TAB on each line. With ASelection only the
// selected lines or the bounding rectangle of the selected cells, without titles, bottom rows
// or footer (nothing selected: the whole list). Empty when the grid's columns and its display
// table disagree. With APressePapiers the text goes to the clipboard with the notice of its
// kind and no line is returned. An exception of a cell propagates, the grid's canvas and copy
// flag restored. ALignesGrille, when given, receives the grid row of each data line, in the
// order of the lines (the title lines come before them).
std::vector<String> ExtraireLignesTexte(TKorvaListe& AGrille, Char ADelimiteur,
                                        IProprietaireCopie& AListe,
                                        const TSurAccederHintEvent& ASurAccederHint,
                                        int32_t ANiveau, bool ASelection, bool APressePapiers,
                                        const std::vector<TypeInfosCell>& ANiveaux = {},
                                        std::vector<int32_t>* ALignesGrille = nullptr);
// A non-empty text goes to the system clipboard and the message shows; an empty one changes
// nothing.
void CopierDansPressePapiers(IProprietaireCopie& AListe, const String& ATexte,
                             const String& AMessage);
// The Nom of every visible column, in display order.
std::vector<String> GetNomsColonnes(const TKorvaListe& AGrille);

} // namespace CopieListe

// "La sélection a été copiée dans le presse-papiers"
extern const TChaineRessource RS_ClipboardCountOk;
// "La liste a été copiée dans le presse-papiers"
extern const TChaineRessource RS_ClipboardList;
// "Les lignes ont été copiées dans le presse-papiers"
extern const TChaineRessource RS_ClipboardCumul;
