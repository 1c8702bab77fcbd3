#pragma once
// The kinds of user space that the product's HTTP server publishes, one web page each, and
// the page name of each kind for the product and distribution country at hand.

#include "foundation/declarations/Type_PaysDistribution.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <vector>

class IInformationApplication;

enum TypeGenreEspace : uint8_t {
    Espace_Commun,
    Espace_Professeur,
    Espace_Parent,
    Espace_Eleve,
    Espace_Entreprise,
    Espace_Academie,
    Mobile_Eleve,
    Mobile_Parent,
    Mobile_Professeur,
    Mobile_Commun,
    _Administration_Inutilise,
    _Administration_Serveur_Inutilise,
    _Administration_ServeurHttp_Inutilise,
    Espace_Etablissement,
    Mobile_Etablissement,
    Espace_GestionSSO,
    Espace_Administrateur,
    Mobile_Administrateur,
    Espace_Inscription,
    Espace_PrimProfesseur,
    Espace_PrimParent,
    Mobile_PrimProfesseur,
    Mobile_PrimParent,
    Espace_PrimEleve,
    Mobile_PrimEleve,
    Espace_Accompagnant,
    Mobile_Accompagnant,
    Espace_PrimAccompagnant,
    Mobile_PrimAccompagnant,
    Espace_Tuteur,
    Mobile_Tuteur,
    Espace_PrimPeriscolaire,
    Mobile_PrimPeriscolaire,
    Espace_PagePubliqueEtablissement,
    Mobile_PagePubliqueEtablissement,
    Espace_PrimMairie,
    Mobile_PrimMairie,
    Espace_PrimDirection,
    Mobile_PrimDirection,
    Mobile_Entreprise,
};
KT_INFOS_ENUMERATION(TypeGenreEspace, Espace_Commun, Espace_Professeur, Espace_Parent, Espace_Eleve,
                     Espace_Entreprise, Espace_Academie, Mobile_Eleve, Mobile_Parent,
                     Mobile_Professeur, Mobile_Commun, _Administration_Inutilise,
                     _Administration_Serveur_Inutilise, _Administration_ServeurHttp_Inutilise,
                     Espace_Etablissement, Mobile_Etablissement, Espace_GestionSSO,
                     Espace_Administrateur, Mobile_Administrateur, Espace_Inscription,
                     Espace_PrimProfesseur, Espace_PrimParent, Mobile_PrimProfesseur,
                     Mobile_PrimParent, Espace_PrimEleve, Mobile_PrimEleve, Espace_Accompagnant,
                     Mobile_Accompagnant, Espace_PrimAccompagnant, Mobile_PrimAccompagnant,
                     Espace_Tuteur, Mobile_Tuteur, Espace_PrimPeriscolaire, Mobile_PrimPeriscolaire,
                     Espace_PagePubliqueEtablissement, Mobile_PagePubliqueEtablissement,
                     Espace_PrimMairie, Mobile_PrimMairie, Espace_PrimDirection,
                     Mobile_PrimDirection, Mobile_Entreprise)

using TypeListeEspaces = Ensemble<TypeGenreEspace>;

extern const TChaineRessource RS_IlFautInitialiser; // "Il faut initialiser !!"

// Process-wide: the product's kinds, in order, and their page names, filled once by the first
// Initialiser and never changed afterwards.
class TTypeGenreEspace {
public:
    // Later calls do nothing, whatever information they give.
    static void Initialiser(IInformationApplication* AInformationApplication);
    // Raises Exception(RS_IlFautInitialiser) before Initialiser.
    static String GetUrl(TypeGenreEspace AGenreEspace);
    // The product's kinds: the non-mobile ones with AAvecEspace, the mobile ones with
    // AAvecMobile; the common pages (Commun, PagePubliqueEtablissement) also need AAvecCommun.
    static TypeListeEspaces GetListeEspaces(bool AAvecEspace, bool AAvecMobile, bool AAvecCommun);
    // The product's kinds in their order (empty before Initialiser).
    static std::vector<TypeGenreEspace> Espaces();
    static bool EstUnEspaceMobile(TypeGenreEspace AGenreEspace);
};

namespace Type_GenreEspace {

// The kinds that a product publishes, in order: the products of ordinals 2 and 11 have their
// own lists; Espace_Inscription closes the others' in France.
std::vector<TypeGenreEspace> EspacesDuProduit(TypeProduitKorvaTessaline AProduit,
                                              TypePaysDistribution APays);
// The page name of a kind: the Italian names in ITALIE, the French ones elsewhere; empty for
// a kind without a page.
String NomPage(TypeGenreEspace AGenre, TypePaysDistribution APays);

} // namespace Type_GenreEspace
