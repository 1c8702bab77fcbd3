#pragma once
// Type-ahead search of a list: the line that best answers what the user types, among the
// cells of the column by which the list is sorted. Values are compared for number, time,
// duration and date columns, texts for the others; when nothing begins with the typed
// text, the nearest line in sort order answers.

#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <deque>
#include <span>
#include <unordered_map>
#include <vector>

// How a candidate matched; apValeurTexte is declared and never produced.
enum TypeMethodeParseur : uint8_t {
    apValeur,
    apValeurPresque,
    apValeurTexte,
    apValeurTextePresque,
    apStartsWith,
    apOrd,
    apPire
};
KT_INFOS_ENUMERATION(TypeMethodeParseur, apValeur, apValeurPresque, apValeurTexte,
                     apValeurTextePresque, apStartsWith, apOrd, apPire)

// One candidate, and the result.
struct TMatchParse {
    TypeMethodeParseur Methode = apPire;
    // 4 an equal value or a beginning, 3 a first greater value, 1 the fallback, 0 none.
    uint8_t Ponderation = 0;
    // The cell's row; -1 for none.
    int32_t Index = -1;
    double Distance = 0;
    // For apOrd: one more than the length of the common beginning.
    int32_t Profondeur = 0;
    bool Avant = false;
    TypeDrawCell TypeCell = dwDefault;
};

// What the search reads of one cell, small enough to be kept for a whole column: the row,
// the kind, the value, the suffix of a value text, and the text in the parser's form.
struct TCelluleParseur {
    int32_t Ligne = -1;
    TypeDrawCell Genre = dwDefault;
    double Valeur = 0;
    String Suffixe;
    String Texte;

    // The parser text is ACellule.ToString(iceParseur), built without the record's general
    // path (and its cache left as it is) for a plain text that is all ASCII.
    static TCelluleParseur De(TypeInfosCell& ACellule);
};

// A line as the search walks it: its row, and its cell kept elsewhere.
struct TLigneParseur {
    int32_t Ligne = -1;
    const TCelluleParseur* Cellule = nullptr;
};

// The cells of one column kept by article number, so that a change of the lines (their
// count, their order, a few articles) reads again only the articles that changed. A kept
// cell stays where it is until its number is forgotten or everything is. Numbers close
// together (as a table hands them out) are found by their offset, others by a hash.
class TCellulesParNumero {
public:
    // The numbers from AMin to AMax (ANombre of them) are about to be asked for.
    void Preparer(Cardinal AMin, Cardinal AMax, size_t ANombre);
    const TCelluleParseur* Trouver(Cardinal ANumero) const;
    const TCelluleParseur* Garder(Cardinal ANumero, TCelluleParseur ACellule);
    void Oublier(std::span<const Cardinal> ANumeros);
    void Vider();
    size_t Nombre() const { return FCellules.size() - FLibres.size(); }

private:
    // The cell's place plus one, 0 for none.
    uint32_t Place(Cardinal ANumero) const;
    void Placer(Cardinal ANumero, uint32_t APlace);

    std::deque<TCelluleParseur> FCellules;
    std::vector<uint32_t> FLibres;
    Cardinal FBase = 0;
    std::vector<uint32_t> FProches;
    std::unordered_map<Cardinal, uint32_t> FEloignes;
};

namespace ParseurListe {

// The cells come in line order (their parser texts get cached); ATypeCell is the column's
// most frequent kind. The result's Index is the row to select, -1 when no line answers.
// A part of a longer list may be searched on its own.
TMatchParse ChercherLigne(const String& ATexte, std::span<TypeInfosCell> ACellules,
                          TypeDrawCell ATypeCell);
// The same over cells reduced to what the search reads.
TMatchParse ChercherLigne(const String& ATexte, std::span<const TCelluleParseur> ACellules,
                          TypeDrawCell ATypeCell);
// The same over lines whose cells are kept apart; the rows are the lines' own.
TMatchParse ChercherLigne(const String& ATexte, std::span<const TLigneParseur> ALignes,
                          TypeDrawCell ATypeCell);

} // namespace ParseurListe
