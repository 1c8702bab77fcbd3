/*
 * Holds the helpers the delegation settings share: storing each kind of user's values in XML,
 * converting those values to and from a ";" line, building the direct login address and finding
 * identifiers used twice. The XML functions all take element names from one table indexed by
 * TypeProfilUtilisateur, so writing and reading cannot disagree. The functions keep no state
 * between calls.
 */
#include "administration/delegations/UtilitaireAuthentification.h"

#include "foundation/containers/GenericsEnsemble.h"
#include "platform/rtl/DomXml.h"
#include "serialization/xml/XMLUtils.h"

namespace {

// The last one is misspelt in the files the server and older consoles share.
const Char* const KElementsFiltres[KNombreProfilsUtilisateur] = {u"FiltresInconnu",
                                                                 u"FiltresProfesseurs",
                                                                 u"FiltresEleves",
                                                                 u"FiltresParents",
                                                                 u"FiltresMaitresDeStage",
                                                                 u"FiltresInspecteurs",
                                                                 u"FiltresPersonnelsAdministratifs",
                                                                 u"FiltresPersonnelsTechinques"};

} // namespace

namespace UtilitaireAuthentification {

const Char* NomElementFiltre(TypeProfilUtilisateur AProfil) {
    // No bounds check: AProfil must be a declared enumerator. A new kind of user needs its name at
    // the same position in the table.
    return KElementsFiltres[AProfil];
}

void AjouterElementFiltre(IElementXml* AParent, TypeProfilUtilisateur AProfil,
                          const std::vector<String>& AValeurs) {
    // The element is created even when AValeurs is empty; a caller that wants none must test
    // first.
    const Ref<IElementXml> filtre =
        TXMLUtils::AjouterNoeudFils(Ref<INoeudXml>(AParent), KElementsFiltres[AProfil]);
    for (const String& valeur : AValeurs)
        TXMLUtils::AjouterNoeudTexte(filtre, u"Valeur", valeur);
}

std::vector<String> ValeursElementFiltre(IElementXml* AElement, TypeProfilUtilisateur AProfil) {
    std::vector<String> valeurs;
    // For puEleves the path is "FiltresEleves/Valeur/text ()", relative to AElement. It selects
    // text nodes, so a Valeur without text contributes nothing.
    const Ref<IListeNoeudsXml> noeuds =
        AElement->SelectionnerNoeuds(String(KElementsFiltres[AProfil]) + u"/Valeur/text ()");
    // A null list counts as empty.
    for (int32_t n = 0; noeuds && n < noeuds->Nombre(); ++n)
        valeurs.push_back(noeuds->Noeud(n)->ValeurNoeud());
    return valeurs;
}

String ValeursEnChaine(const std::vector<String>& AValeurs) {
    String r;
    for (size_t i = 0; i < AValeurs.size(); ++i) {
        // A value that itself contains ";" would come back from ChaineEnValeurs as two.
        if (i > 0) r += u';';
        r += AValeurs[i];
    }
    return r;
}

std::vector<String> ChaineEnValeurs(const String& ATexte) {
    // The set does the sorting and removes duplicates: " b ;a;;b" is cut into "b", "a", "" and
    // "b", and gives "a", "b".
    TypeEnsemble<String> ensemble;
    size_t debut = 0;
    for (;;) {
        const size_t fin = ATexte.find(u';', debut);
        const std::u16string_view morceau = Trim(std::u16string_view(ATexte).substr(
            debut, fin == String::npos ? String::npos : fin - debut));
        if (!morceau.empty()) ensemble.Ajouter(String(morceau));
        // Tested after the piece is added, so the text behind the last ";" is kept.
        if (fin == String::npos) break;
        debut = fin + 1;
    }
    std::vector<String> r;
    r.reserve(static_cast<size_t>(ensemble.Nombre()));
    for (int32_t i = 0; i < ensemble.Nombre(); ++i)
        r.push_back(ensemble[i]);
    return r;
}

String AdresseLoginDirect(const String& AAdresse) {
    String r = AAdresse;
    // The empty test comes first because back() needs at least one character. "x/espace" and
    // "x/espace/" both give "x/espace/?login=true".
    if (r.empty() || r.back() != u'/') r += u'/';
    return r + u"?" + u"login" + u"=true";
}

std::vector<std::vector<size_t>> IdentifiantsEnCollision(const std::vector<TGUID>& AIds) {
    std::vector<std::vector<size_t>> groupes;
    // Marks positions already placed in a group, so they do not start another. For A, B, A, C, B
    // the groups are {0, 2} and {1, 4}; C stays alone and is dropped.
    std::vector<bool> pris(AIds.size(), false);
    for (size_t i = 0; i < AIds.size(); ++i) {
        if (pris[i]) continue;
        std::vector<size_t> groupe{i};
        for (size_t j = i + 1; j < AIds.size(); ++j) {
            if (AIds[j] != AIds[i]) continue;
            groupe.push_back(j);
            pris[j] = true;
        }
        if (groupe.size() > 1) groupes.push_back(std::move(groupe));
    }
    return groupes;
}

} // namespace UtilitaireAuthentification
