#include "foundation/containers/TypesUtiles.h"

KT_DEFINIR_CLASSE(TDynArray, TObject)

namespace TypesUtiles {

TTableauCardinaux TableauCardinaux(std::span<const Cardinal> AValeurs) {
    return TTableauCardinaux(AValeurs);
}

TTableauCardinaux TableauCardinaux(std::initializer_list<Cardinal> AValeurs) {
    return TTableauCardinaux(AValeurs);
}

TTableauChaines TableauChaines(std::span<const String> AValeurs) {
    return TTableauChaines(AValeurs);
}

TTableauChaines TableauChaines(std::initializer_list<String> AValeurs) {
    return TTableauChaines(AValeurs);
}

TTableauChaines CopieTableauChainesUniques(const TTableauChaines& ATableau) {
    // Our strings never share buffers between copies: a new array of copies is enough,
    // built element by element so that nothing of the source block is reused.
    TTableauChaines copie(ATableau.Longueur());
    for (NativeInt i = 0; i < ATableau.Longueur(); ++i)
        copie[i] = String(ATableau[i].data(), ATableau[i].size());
    return copie;
}

String JoindreNonVides(std::span<const String> AChaines, std::u16string_view ASeparateur) {
    String resultat;
    bool premier = true;
    for (const String& s : AChaines) {
        if (s.empty()) continue;
        if (!premier) resultat += ASeparateur;
        resultat += s;
        premier = false;
    }
    return resultat;
}

} // namespace TypesUtiles
