#pragma once
// A small display table of numbered names and its column, for the skinned list's tests: each
// line a code, a name, its sort value and a level; a column shows the code as a number or the
// name as text, at the line's level.

#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"

struct TypeLigneCodeNom {
    Integer Code;
    String Nom;
    Integer ChampTri;
    Integer Niveau; // 0 unless a test groups its cells
};

KT_INFOS_RECORD(TypeLigneCodeNom, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom),
                KT_CHAMP(ChampTri), KT_CHAMP(Niveau))

namespace essais {

using TTableCodeNom = TXiTableAffListe<TypeLigneCodeNom>;

class TColonneCodeNom : public TInfoColonne {
    KT_CLASSE(TColonneCodeNom, TInfoColonne)
public:
    TColonneCodeNom(const String& ANom, TTableCodeNom* ATable, bool ACode, int32_t ALargeur);
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override;

private:
    TTableCodeNom* FTable;
    bool FCode;
};

} // namespace essais
