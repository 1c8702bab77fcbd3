/*
 * Checks which spaces a product offers in a country, what page each space is served under, and the
 * process-wide table built from that data. The first three tests call functions that need no
 * set-up and compare them with literal tables. The last one fills the shared table through
 * Initialiser, and the lookups after it read that state, so its steps depend on their order.
 */
#include "application/ImplInformationApplication.h"
#include "application/Type_GenreEspace.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interfaces.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Type_GenreEspace::EspacesDuProduit;
using Type_GenreEspace::NomPage;

// Only product and country vary between tests; the name, the third argument and the final 0 are
// fixed. Callers pass Get() on the returned temporary, which lives until the end of that full
// statement.
Ref<IInformationApplication> Information(TypeProduitKorvaTessaline AProduit,
                                         TypePaysDistribution APays) {
    return Ref<IInformationApplication>(
        Creer<TInformationApplication>(u"Essai", AProduit, GAI_DarudEreraduHttp, APays, 0));
}

bool Contient(const std::vector<TypeGenreEspace>& AListe, TypeGenreEspace AGenre) {
    return std::find(AListe.begin(), AListe.end(), AGenre) != AListe.end();
}

TEST(TypeGenreEspace, EspacesDesProduits) {
    struct Cas {
        TypeProduitKorvaTessaline Produit;
        TypePaysDistribution Pays;
        size_t Nombre;
        TypeGenreEspace Premier, Deuxieme, Dernier;
    };
    // Each product appears with France and with another country. For PKT_VellaryPrimaire the count
    // drops from 19 to 18 and the last entry changes, because Espace_Inscription closes the French
    // list only; PKT_Ormel keeps 10 in both.
    const Cas cas[] = {
        {PKT_Ormel, FRANCE, 10, Espace_Commun, Mobile_Commun, Mobile_Eleve},
        {PKT_Ormel, ITALIE, 10, Espace_Commun, Mobile_Commun, Mobile_Eleve},
        {PKT_VellaryPrimaire, FRANCE, 19, Espace_Commun, Mobile_Commun, Espace_Inscription},
        {PKT_VellaryPrimaire, ITALIE, 18, Espace_Commun, Mobile_Commun, Mobile_PrimMairie},
        {PKT_Vellary, FRANCE, 20, Espace_Commun, Espace_PagePubliqueEtablissement,
         Espace_Inscription},
        {PKT_Vellary, BELGIQUE, 19, Espace_Commun, Espace_PagePubliqueEtablissement,
         Mobile_Entreprise},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << int(c.Produit) << " " << int(c.Pays));
        const auto l = EspacesDuProduit(c.Produit, c.Pays);
        // Must be an ASSERT: the indexing and back() below would read out of bounds on a list that
        // is too short.
        ASSERT_EQ(l.size(), c.Nombre);
        EXPECT_EQ(l[0], c.Premier);
        EXPECT_EQ(l[1], c.Deuxieme);
        EXPECT_EQ(l.back(), c.Dernier);
        // Checks presence both ways: PKT_Vellary in France gives true, while PKT_Ormel in France
        // and PKT_Vellary in Belgium give false.
        EXPECT_EQ(Contient(l, Espace_Inscription), c.Pays == FRANCE && c.Produit != PKT_Ormel);
    }
}

TEST(TypeGenreEspace, NomsDesPages) {
    struct Cas {
        TypeGenreEspace Genre;
        const Char* Francais;
        const Char* Italien;
    };
    // An empty name means no page in that language. Names are not unique keys:
    // Mobile_Administrateur and Mobile_PrimDirection share the same French page.
    const Cas cas[] = {
        {Espace_Commun, u"", u""},
        {_Administration_ServeurHttp_Inutilise, u"", u""},
        {Espace_GestionSSO, u"", u""},
        {Espace_Professeur, u"professeur.html", u"docenti.html"},
        {Espace_Etablissement, u"viescolaire.html", u"segreteria.html"},
        {Espace_Academie, u"academie.html", u"academie.html"},
        {Mobile_Commun, u"mobile.html", u"mobile.html"},
        {Mobile_Administrateur, u"mobile.direction.html", u"mobile.direzione.html"},
        {Mobile_PagePubliqueEtablissement, u"mobile.pageetablissement.html",
         u"mobile.pageetablissement.html"},
        {Espace_Inscription, u"inscription.html", u""},
        // The primary-school pages exist in French only.
        {Espace_PrimProfesseur, u"enseignant.html", u""},
        {Mobile_PrimDirection, u"mobile.direction.html", u""},
        {Mobile_PrimMairie, u"mobile.mairie.html", u""},
        {Espace_Tuteur, u"tuteur.html", u"tutore.html"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(NomPage(c.Genre, FRANCE), c.Francais) << int(c.Genre);
        EXPECT_EQ(NomPage(c.Genre, SUISSE), c.Francais) << int(c.Genre);
        EXPECT_EQ(NomPage(c.Genre, ITALIE), c.Italien) << int(c.Genre);
    }
}

TEST(TypeGenreEspace, EspacesMobiles) {
    size_t mobiles = 0;
    // Each bool adds 0 or 1, so the sum counts the mobile genres among values 0 to 39. A mobile
    // genre added in that range changes the 17.
    for (int i = 0; i < 40; ++i)
        mobiles += TTypeGenreEspace::EstUnEspaceMobile(static_cast<TypeGenreEspace>(i));
    EXPECT_EQ(mobiles, 17u);
    EXPECT_TRUE(TTypeGenreEspace::EstUnEspaceMobile(Mobile_Entreprise));
    EXPECT_FALSE(TTypeGenreEspace::EstUnEspaceMobile(Espace_PrimMairie));
}

// The process-wide table: filled once, the first information wins.
TEST(TypeGenreEspace, InitialiseUneFoisParProcessus) {
    // Needs a process in which nothing has called Initialiser yet, so this check comes before the
    // two calls below.
    EXPECT_EQ(essais::MessageDe([] { TTypeGenreEspace::GetUrl(Espace_Eleve); }),
              u"Il faut initialiser !!");
    TTypeGenreEspace::Initialiser(Information(PKT_Vellary, ITALIE).Get());
    TTypeGenreEspace::Initialiser(Information(PKT_Ormel, FRANCE).Get());
    EXPECT_EQ(TTypeGenreEspace::GetUrl(Espace_Eleve), u"alunni.html");
    // 19 is the PKT_Vellary list without the French-only Espace_Inscription; had the second call
    // won, it would be 10 and the page name French.
    EXPECT_EQ(TTypeGenreEspace::Espaces().size(), 19u);

    // With these flags the list holds non-mobile spaces, minus the common one and the public page.
    const TypeListeEspaces espaces = TTypeGenreEspace::GetListeEspaces(true, false, false);
    EXPECT_TRUE(espaces.Contient(Espace_Administrateur));
    EXPECT_TRUE(espaces.Contient(Espace_Academie));
    EXPECT_FALSE(espaces.Contient(Espace_Commun));
    EXPECT_FALSE(espaces.Contient(Espace_PagePubliqueEtablissement));
    EXPECT_FALSE(espaces.Contient(Mobile_Eleve));

    // The opposite flags give mobile spaces, this time with their common space and public page
    // included.
    const TypeListeEspaces mobiles = TTypeGenreEspace::GetListeEspaces(false, true, true);
    EXPECT_TRUE(mobiles.Contient(Mobile_Commun));
    EXPECT_TRUE(mobiles.Contient(Mobile_PagePubliqueEtablissement));
    EXPECT_FALSE(mobiles.Contient(Espace_Commun));
    EXPECT_FALSE(mobiles.Contient(Espace_Eleve));
}

} // namespace
