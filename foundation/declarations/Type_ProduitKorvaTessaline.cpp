/*
 * Turns a product ordinal into its code or display name: both lookups go through Description,
 * which bounds the index into one constant table.
 */
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"

#include <array>

namespace {

struct TDescriptionProduit {
    const Char* Code;
    const Char* Libelle;
};

// The row number is the ordinal, so rows keep the order of the enumeration: row 2 is PKT_Ormel,
// row 11 PKT_VellaryPrimaire.
constexpr std::array<TDescriptionProduit, 18> kProduits = {{
    {u"", u""},
    {u"PRODUIT1", u"Produit 1"},
    {u"ORMEL", u"Ormel"},
    {u"VELLARY", u"Vellary"},
    {u"ZENTARO", u"Zentaro"},
    {u"PRODUIT5", u"Produit 5"},
    {u"PRODUIT6", u"Produit 6"},
    {u"PRODUIT7", u"Produit 7"},
    {u"PRODUIT8", u"Produit 8"},
    {u"HEBERGEMENT9", u"Console d'hébergement 9"},
    {u"HEBERGEMENT10", u"Console d'hébergement 10"},
    {u"VELLARYPRIMAIRE", u"Vellary Primaire"},
    {u"PRODUIT12", u"Produit 12"},
    {u"PRODUIT13", u"Produit 13"},
    {u"PRODUIT14", u"Produit 14"},
    {u"PRODUIT15", u"Produit 15"},
    {u"HEBERGEMENT16", u"Console d'hébergement 16"},
    {u"HEBERGEMENT17", u"Console d'hébergement 17"},
}};
// Checks the count only, 17 + 1 = 18 rows: two swapped rows would still compile.
static_assert(kProduits.size() == PKT_ConsoleHebergement17 + 1);

// A product byte comes from peers and files: any value may arrive.
const TDescriptionProduit* Description(TypeProduitKorvaTessaline AProduit) {
    // Ordinal 17 gives the last row; 18 to 255 give null, which callers must test.
    return AProduit < kProduits.size() ? &kProduits[AProduit] : nullptr;
}

} // namespace

namespace Type_ProduitKorvaTessaline {

String EnChaine(TypeProduitKorvaTessaline AProduit) {
    const TDescriptionProduit* d = Description(AProduit);
    return d ? String(d->Code) : String();
}

String Libelle(TypeProduitKorvaTessaline AProduit) {
    const TDescriptionProduit* d = Description(AProduit);
    return d ? String(d->Libelle) : String();
}

} // namespace Type_ProduitKorvaTessaline
