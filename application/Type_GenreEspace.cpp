#include "application/Type_GenreEspace.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/Exceptions.h"

#include <array>
#include <string_view>

KT_CHAINE_RESSOURCE(RS_IlFautInitialiser, u"Il faut initialiser !!");

namespace {

constexpr size_t kNombreGenres = 40;

struct TypeNomPage {
    TypeGenreEspace Genre;
    const Char* Italien;
    const Char* Francais;
};

// Kinds not listed keep an empty page name.
constexpr TypeNomPage kNomsPages[] = {
    {Espace_Professeur, u"docenti.html", u"professeur.html"},
    {Espace_Parent, u"genitori.html", u"parent.html"},
    {Espace_Eleve, u"alunni.html", u"eleve.html"},
    {Espace_Entreprise, u"aziende.html", u"entreprise.html"},
    {Espace_Academie, u"academie.html", u"academie.html"},
    {Espace_Etablissement, u"segreteria.html", u"viescolaire.html"},
    {Espace_Administrateur, u"direzione.html", u"direction.html"},
    {Espace_Accompagnant, u"educatori.html", u"accompagnant.html"},
    {Espace_Tuteur, u"tutore.html", u"tuteur.html"},
    {Mobile_Commun, u"mobile.html", u"mobile.html"},
    {Mobile_Eleve, u"mobile.alunni.html", u"mobile.eleve.html"},
    {Mobile_Parent, u"mobile.genitori.html", u"mobile.parent.html"},
    {Mobile_Professeur, u"mobile.docenti.html", u"mobile.professeur.html"},
    {Mobile_Entreprise, u"mobile.aziende.html", u"mobile.entreprise.html"},
    {Mobile_Etablissement, u"mobile.segreteria.html", u"mobile.viescolaire.html"},
    {Mobile_Administrateur, u"mobile.direzione.html", u"mobile.direction.html"},
    {Mobile_Accompagnant, u"mobile.educatori.html", u"mobile.accompagnant.html"},
    {Mobile_Tuteur, u"mobile.tutore.html", u"mobile.tuteur.html"},
    {Espace_PagePubliqueEtablissement, u"pageetablissement.html", u"pageetablissement.html"},
    {Mobile_PagePubliqueEtablissement, u"mobile.pageetablissement.html",
     u"mobile.pageetablissement.html"},
    {Espace_Inscription, u"", u"inscription.html"},
    {Espace_PrimProfesseur, u"", u"enseignant.html"},
    {Mobile_PrimProfesseur, u"", u"mobile.enseignant.html"},
    {Espace_PrimParent, u"", u"parent.html"},
    {Mobile_PrimParent, u"", u"mobile.parent.html"},
    {Espace_PrimEleve, u"", u"eleve.html"},
    {Mobile_PrimEleve, u"", u"mobile.eleve.html"},
    {Espace_PrimAccompagnant, u"", u"accompagnant.html"},
    {Mobile_PrimAccompagnant, u"", u"mobile.accompagnant.html"},
    {Espace_PrimPeriscolaire, u"", u"periscolaire.html"},
    {Mobile_PrimPeriscolaire, u"", u"mobile.periscolaire.html"},
    {Espace_PrimMairie, u"", u"mairie.html"},
    {Mobile_PrimMairie, u"", u"mobile.mairie.html"},
    {Espace_PrimDirection, u"", u"direction.html"},
    {Mobile_PrimDirection, u"", u"mobile.direction.html"},
};

const std::vector<TypeGenreEspace> kEspacesOrmel = {
    Espace_Commun,     Mobile_Commun,     Espace_Administrateur, Mobile_Administrateur,
    Espace_Professeur, Mobile_Professeur, Espace_Parent,         Mobile_Parent,
    Espace_Eleve,      Mobile_Eleve};

const std::vector<TypeGenreEspace> kEspacesPrimaire = {Espace_Commun,
                                                       Mobile_Commun,
                                                       Espace_PagePubliqueEtablissement,
                                                       Mobile_PagePubliqueEtablissement,
                                                       Espace_PrimDirection,
                                                       Mobile_PrimDirection,
                                                       Espace_PrimProfesseur,
                                                       Mobile_PrimProfesseur,
                                                       Espace_PrimParent,
                                                       Mobile_PrimParent,
                                                       Espace_PrimAccompagnant,
                                                       Mobile_PrimAccompagnant,
                                                       Espace_PrimEleve,
                                                       Mobile_PrimEleve,
                                                       Espace_PrimPeriscolaire,
                                                       Mobile_PrimPeriscolaire,
                                                       Espace_PrimMairie,
                                                       Mobile_PrimMairie};

const std::vector<TypeGenreEspace> kEspacesAutres = {
    Espace_Commun,         Espace_PagePubliqueEtablissement,
    Espace_Administrateur, Espace_Professeur,
    Espace_Etablissement,  Espace_Parent,
    Espace_Accompagnant,   Espace_Eleve,
    Espace_Entreprise,     Espace_Academie,
    Mobile_Commun,         Mobile_PagePubliqueEtablissement,
    Mobile_Administrateur, Mobile_Professeur,
    Mobile_Etablissement,  Mobile_Parent,
    Mobile_Accompagnant,   Mobile_Eleve,
    Mobile_Entreprise};

struct TypeEtatEspaces {
    std::array<String, kNombreGenres> Urls;
    std::vector<TypeGenreEspace> Liste;
    bool Initialise = false;
};

TypeEtatEspaces& Etat() {
    static TypeEtatEspaces etat;
    return etat;
}

bool EstCommun(TypeGenreEspace AGenre) {
    return AGenre == Espace_Commun || AGenre == Espace_PagePubliqueEtablissement ||
           AGenre == Mobile_Commun || AGenre == Mobile_PagePubliqueEtablissement;
}

} // namespace

void TTypeGenreEspace::Initialiser(IInformationApplication* AInformationApplication) {
    TypeEtatEspaces& etat = Etat();
    if (etat.Initialise) return;
    const TypePaysDistribution pays = AInformationApplication->GetPays();
    etat.Liste = Type_GenreEspace::EspacesDuProduit(AInformationApplication->GetProduit(), pays);
    for (size_t i = 0; i < kNombreGenres; ++i)
        etat.Urls[i] = Type_GenreEspace::NomPage(static_cast<TypeGenreEspace>(i), pays);
    etat.Initialise = true;
}

String TTypeGenreEspace::GetUrl(TypeGenreEspace AGenreEspace) {
    const TypeEtatEspaces& etat = Etat();
    if (!etat.Initialise) throw Exception(RS_IlFautInitialiser);
    return etat.Urls.at(AGenreEspace);
}

TypeListeEspaces TTypeGenreEspace::GetListeEspaces(bool AAvecEspace, bool AAvecMobile,
                                                   bool AAvecCommun) {
    TypeListeEspaces resultat;
    for (const TypeGenreEspace genre : Etat().Liste) {
        const bool voulu = EstUnEspaceMobile(genre) ? AAvecMobile : AAvecEspace;
        if (voulu && (AAvecCommun || !EstCommun(genre))) resultat.Inclure(genre);
    }
    return resultat;
}

std::vector<TypeGenreEspace> TTypeGenreEspace::Espaces() {
    return Etat().Liste;
}

bool TTypeGenreEspace::EstUnEspaceMobile(TypeGenreEspace AGenreEspace) {
    // The mobile kinds are exactly those named "Mobile_...".
    const auto& noms = plateforme::NomsEnumeration<TypeGenreEspace>::Noms;
    return AGenreEspace < noms.size() &&
           std::u16string_view(noms[AGenreEspace]).starts_with(u"Mobile_");
}

namespace Type_GenreEspace {

std::vector<TypeGenreEspace> EspacesDuProduit(TypeProduitKorvaTessaline AProduit,
                                              TypePaysDistribution APays) {
    const auto produit = static_cast<uint8_t>(AProduit);
    if (produit == 2) return kEspacesOrmel;
    std::vector<TypeGenreEspace> liste = produit == 11 ? kEspacesPrimaire : kEspacesAutres;
    if (APays == FRANCE) liste.push_back(Espace_Inscription);
    return liste;
}

String NomPage(TypeGenreEspace AGenre, TypePaysDistribution APays) {
    for (const TypeNomPage& n : kNomsPages)
        if (n.Genre == AGenre) return APays == ITALIE ? n.Italien : n.Francais;
    return {};
}

} // namespace Type_GenreEspace
