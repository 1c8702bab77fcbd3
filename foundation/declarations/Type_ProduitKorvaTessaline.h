#pragma once
// The maker's products and tools. The ordinals are shared with the servers and with the
// other subsystems, which refer to several products by ordinal (2 Ormel, 3 Vellary,
// 4 Zentaro, 11 Vellary's second edition, 9, 10, 16 and 17 the hosting consoles); the
// values whose product no subsystem names yet keep a neutral name and their place.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeProduitKorvaTessaline : uint8_t {
    PKT_Aucun,
    PKT_Produit1,
    PKT_Ormel,
    PKT_Vellary,
    PKT_Zentaro,
    PKT_Produit5,
    PKT_Produit6,
    PKT_Produit7,
    PKT_Produit8,
    PKT_ConsoleHebergement9,
    PKT_ConsoleHebergement10,
    PKT_VellaryPrimaire,
    PKT_Produit12,
    PKT_Produit13,
    PKT_Produit14,
    PKT_Produit15,
    PKT_ConsoleHebergement16,
    PKT_ConsoleHebergement17,
};
KT_INFOS_ENUMERATION(TypeProduitKorvaTessaline, PKT_Aucun, PKT_Produit1, PKT_Ormel, PKT_Vellary,
                     PKT_Zentaro, PKT_Produit5, PKT_Produit6, PKT_Produit7, PKT_Produit8,
                     PKT_ConsoleHebergement9, PKT_ConsoleHebergement10, PKT_VellaryPrimaire,
                     PKT_Produit12, PKT_Produit13, PKT_Produit14, PKT_Produit15,
                     PKT_ConsoleHebergement16, PKT_ConsoleHebergement17)

using TypeProduitsKorvaTessaline = Ensemble<TypeProduitKorvaTessaline>;

// The operations the other subsystems call on a product value.
namespace Type_ProduitKorvaTessaline {

// The product's code text, empty for PKT_Aucun and for a byte outside the enumeration.
String EnChaine(TypeProduitKorvaTessaline AProduit);
// The product's display name, empty likewise.
String Libelle(TypeProduitKorvaTessaline AProduit);

} // namespace Type_ProduitKorvaTessaline
