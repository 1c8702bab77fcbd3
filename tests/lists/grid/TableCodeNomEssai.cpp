/*
 * Builds each cell on request from the display table's line of that number; the column holds only
 * a pointer to the table, which must outlive its use.
 */
#include "tests/lists/grid/TableCodeNomEssai.h"

namespace essais {

KT_DEFINIR_CLASSE(TColonneCodeNom, TInfoColonne)

TColonneCodeNom::TColonneCodeNom(const String& ANom, TTableCodeNom* ATable, bool ACode,
                                 int32_t ALargeur)
    : TInfoColonne(ANom, ALargeur, {}), FTable(ATable), FCode(ACode) {
    TitreLong = TitreCourt = ANom;
}

bool TColonneCodeNom::GetInfosCell(uint32_t ANumero, TListOrmelDrawState&,
                                   TypeInfosCell& AInfosCell) {
    const TypeLigneCodeNom* l = FTable->Contenu(ANumero);
    // Without a line, AInfosCell stays untouched.
    if (!l) return false;
    if (FCode)
        AInfosCell.CreateNombre(l->Code, 0, azDefaut, false);
    else
        AInfosCell.CreateStd(l->Nom, taLeftJustify, {});
    // A line at level 0 leaves the cell's Level as it was.
    if (l->Niveau) AInfosCell.Level = l->Niveau;
    return true;
}

} // namespace essais
