#pragma once
// The selection of a display table kept by reference line: for each selected line, the
// values of its reference fields (its key), so that after a re-sort, a hidden line or a
// deletion the lines of those keys are found again and given back to the grid.
//
// The display table declares its reference fields by name (TChampsReference, Cardinal
// fields of its record found through the record's type information) and answers the two
// key questions of TTableClesReference.

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/containers/GenericsListe.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/TypesBase.h"

#include <memory>
#include <span>
#include <vector>

class ISelectionManagerListe;
class TInfoChamp;
class TInfosChamps;

// "Sélection par référence : le champ \"%s\" n'existe pas ou n'est pas un Cardinal"
extern const TChaineRessource RS_ChampReferenceIncorrect_S;

// A key: the reference fields' values of one article, in their order.
using TypeCleReference = std::vector<Cardinal>;

// The reference fields of a record type.
class TChampsReference {
public:
    // Each name must be a Cardinal field of the record (nested fields as "A.B");
    // EInvalidListOperation with RS_ChampReferenceIncorrect_S otherwise.
    TChampsReference(PTypeInfo ATypeRecord, const std::vector<String>& ANoms);
    // The same over a field list that outlives this one (a table's own).
    TChampsReference(const TInfosChamps& AInfos, const std::vector<String>& ANoms);
    ~TChampsReference();
    TChampsReference(const TChampsReference&) = delete;
    TChampsReference& operator=(const TChampsReference&) = delete;

    size_t Nombre() const { return FChamps.size(); }
    TInfoChamp* Champ(size_t AIndice) const { return FChamps.at(AIndice); }
    TypeCleReference GetCleArticle(const void* ARecord) const;
    // Writes the key's values into the record's reference fields (as many as the key holds).
    void EcrireCle(void* ARecord, const TypeCleReference& ACle) const;

    const std::vector<TInfoChamp*>& Champs() const { return FChamps; }

private:
    void Trouver(const TInfosChamps& AInfos, const std::vector<String>& ANoms);
    std::unique_ptr<TInfosChamps> FInfos;
    std::vector<TInfoChamp*> FChamps;
};

// What the selection manager asks of its display table.
class TTableClesReference {
public:
    virtual ~TTableClesReference() = default;
    // Empty without reference fields or when the line shows no article.
    virtual TypeCleReference GetCleALaLigne(Cardinal ALigne) = 0;
    // 0 when the key's article is not shown (deleted or hidden).
    virtual Cardinal GetLigneDeCle(const TypeCleReference& ACle) = 0;
    // The bound grid's selection, null when none is bound.
    virtual ISelectionManagerListe* SelectionGrille() = 0;
};

class TSelectionManagerLigneRef : public TObject {
    KT_CLASSE(TSelectionManagerLigneRef, TObject)
public:
    explicit TSelectionManagerLigneRef(TTableClesReference* ATable);

    void Remplacer(std::span<const Cardinal> ALignes);
    // A line whose article has no key adds nothing.
    void AjouterLignes(std::span<const Cardinal> ALignes);
    void AjouterLigne(Cardinal ALigne) { AjouterLignes(std::span<const Cardinal>(&ALigne, 1)); }
    // Removes one occurrence of the line's key.
    void RetirerLigne(Cardinal ALigne);
    // Mode 0: the grid's own selection when it has one. Modes 1 and 2: the lines of the kept
    // keys; in mode 2 a key whose line is gone is dropped, in mode 1 it stays for later.
    TypeEnsemble<Cardinal> GetLignes(int32_t AMode);
    // All keys, or only those whose line shows, in list order.
    std::vector<TypeCleReference> GetCles(bool AAfficheesSeulement);
    int32_t NombreCles() const { return FCles.Nombre(); }

private:
    TTableClesReference* FTable; // not owned
    TypeListe<TypeCleReference> FCles;
};
