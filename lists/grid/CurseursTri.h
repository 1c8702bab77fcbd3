#pragma once
// The sort keys of a skinned list: one or two, each on a column (by its number) with a
// direction. A key that is asked for a column it may not take (hidden, or the other key's)
// moves to the nearest column it may take in the user's order, searching first towards the
// beginning. The list applies a key's change (the display table sorts again).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>
#include <vector>

class TCurseurTri;

// The keys a sort changed, in increasing order (1, 2 or both).
using TypeTrisChanges = std::vector<int32_t>;

// What a sort key asks of the list that holds it.
class IHoteCurseursTri {
public:
    // The number of column descriptions of the list.
    virtual int32_t NombreColonnesTri() = 0;
    // Whether key ACle may take column ANumero: not the other key's column (with two keys)
    // and either displayed or one of the fixed right columns.
    virtual bool ColonneAcceptableTri(int32_t ACle, int32_t ANumero) = 0;
    // The column numbers in the user's order.
    virtual std::vector<int32_t> OrdreColonnesTri() = 0;
    // The list's SurAutoriserTri for that column (no handler allows).
    virtual bool AutoriserColonneTri(int32_t ANumero) = 0;
    // Empty, and -1, when there is no such column.
    virtual String NomColonneTri(int32_t ANumero) = 0;
    virtual int32_t NumeroColonneTri(const String& ANom) = 0;
    // The key takes the column and the direction, and the list sorts again.
    virtual void AppliquerTri(TCurseurTri* ACurseur, int32_t ANumeroColonne, int8_t ASens) = 0;

protected:
    ~IHoteCurseursTri() = default;
};

class TCurseurTri {
public:
    TCurseurTri() = default;
    TCurseurTri(const TCurseurTri&) = delete;
    TCurseurTri& operator=(const TCurseurTri&) = delete;

    // Once, after creation: which key of which list.
    void Init(int32_t AIdxTri, IHoteCurseursTri* AListe);
    int32_t NumeroTri() const { return FNumeroTri; }

    // 0 for none.
    int32_t NumeroColonne() const { return FNumeroColonne; }
    // Out of 1 .. the number of columns: nothing. Else the column, or the nearest acceptable
    // one; the list applies a change, ascending. Unchanged when no column passes.
    void SetNumeroColonne(int32_t AValue);
    String NomColonne() const;
    // A name of no column leaves the key as it is.
    void SetNomColonne(const String& AValue);

    // 1 ascending, -1 descending.
    int8_t SensTri() const { return FSensTri; }
    // What the list's application of a sort writes: no rule, no sort.
    void Prendre(int32_t ANumeroColonne, int8_t ASens);

    // Marked by the sort menu when it moved this key to make room for the other one.
    bool InversionPopup() const { return FInversionPopup; }
    void SetInversionPopup(bool AValue) { FInversionPopup = AValue; }
    bool Dragging() const { return FDragging; }
    void SetDragging(bool AValue) { FDragging = AValue; }
    // Kept for the sort menu's drawing.
    TRect ArrowRect;
    TRect TextRect;

private:
    IHoteCurseursTri* FKtSkinListe = nullptr;
    int32_t FNumeroTri = 0;
    int32_t FNumeroColonne = 0;
    bool FInversionPopup = false;
    bool FDragging = false;
    int8_t FSensTri = 1;
};
