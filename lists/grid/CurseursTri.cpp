/*
 * Turns a request to sort on a column into a column the key may take, then hands it to the list. A
 * name is first changed into a number, so both kinds of request meet in SetNumeroColonne. The
 * key's own column and direction are written in Prendre, so they still hold the old values when
 * AppliquerTri is called.
 */
#include "lists/grid/CurseursTri.h"

#include <algorithm>

void TCurseurTri::Init(int32_t AIdxTri, IHoteCurseursTri* AListe) {
    FNumeroTri = AIdxTri;
    FKtSkinListe = AListe;
}

void TCurseurTri::SetNumeroColonne(int32_t AValue) {
    IHoteCurseursTri* liste = FKtSkinListe;
    if (!liste || AValue < 1 || AValue > liste->NombreColonnesTri()) return;
    int32_t prise = -1;
    if (liste->ColonneAcceptableTri(FNumeroTri, AValue)) {
        prise = AValue;
    } else {
        const std::vector<int32_t> ordre = liste->OrdreColonnesTri();
        const auto it = std::find(ordre.begin(), ordre.end(), AValue);
        if (it == ordre.end()) return;
        const auto passe = [&](int32_t ANumero) {
            return liste->ColonneAcceptableTri(FNumeroTri, ANumero) &&
                   liste->AutoriserColonneTri(ANumero);
        };
        // Towards the beginning first, from the asked column itself, then after it.
        const ptrdiff_t depart = it - ordre.begin();
        // With the order 3, 1, 4, 2 and column 4 refused, the tries go 4, 1, 3, then 2; the first
        // that passes ends both loops.
        for (ptrdiff_t i = depart; i >= 0 && prise < 0; --i)
            if (passe(ordre[size_t(i)])) prise = ordre[size_t(i)];
        for (size_t i = size_t(depart) + 1; i < ordre.size() && prise < 0; ++i)
            if (passe(ordre[i])) prise = ordre[i];
    }
    // Asking again for the current column sorts nothing, so a descending key stays descending.
    if (prise < 0 || prise == FNumeroColonne) return;
    liste->AppliquerTri(this, prise, 1);
}

String TCurseurTri::NomColonne() const {
    return FKtSkinListe && FNumeroColonne > 0 ? FKtSkinListe->NomColonneTri(FNumeroColonne)
                                              : String();
}

void TCurseurTri::SetNomColonne(const String& AValue) {
    if (FKtSkinListe) SetNumeroColonne(FKtSkinListe->NumeroColonneTri(AValue));
}

void TCurseurTri::Prendre(int32_t ANumeroColonne, int8_t ASens) {
    FNumeroColonne = ANumeroColonne;
    FSensTri = ASens < 0 ? int8_t(-1) : int8_t(1);
}
