// The delegation protocols of the product's HTTP server: each kind pairs the information
// providers' factory of its protocol with its editing window's factory and what that window
// is given; another kind has none.

#include "administration/delegations/DelegationsServeurHttpVellary.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/delegations/FournisseurFrameParametresDelegationWsFedVelHttp.h"
#include "administration/delegations/FournisseursFramesDelegation.h"
#include "administration/delegations/ImplFournisseurFrameConfigOidcVar.h"
#include "administration/delegations/ImplFournisseurInformationsCasHttpVellary.h"
#include "administration/delegations/ImplFournisseurInformationsEduConnect.h"
#include "administration/delegations/ImplFournisseurInformationsOidcVar.h"
#include "administration/delegations/ImplFournisseurInformationsSamlHttpVellary.h"
#include "administration/delegations/ImplFournisseurInformationsWsFedHttpVellary.h"
#include "foundation/declarations/I_ParametresASDelegationAuthentification.h"

#include <gtest/gtest.h>

namespace {

// Stub with fixed answers: 0 for a shown sheet and an empty title. The tests compare its address
// to see which object was handed on, and do not read these answers themselves.
class TMonsieurFicheEssai : public TObjetInterfacable, public virtual IMonsieurFiche {
    KT_CLASSE(TMonsieurFicheEssai, TObjetInterfacable)
public:
    TMonsieurFicheEssai() : TObjetInterfacable(true) {}
    int32_t AfficherFiche(const String&) override { return 0; }
    String TitreFiche(const String&) override { return {}; }
};

// An address with no object behind it: it may be stored, passed on and compared, but not
// dereferenced. Being non-null, it lets the comparisons tell a pointer that was passed on from one
// that was dropped. Code reached from these tests that starts reading the entity would need a real
// one here.
TEntiteAdministrable* const kEntite = reinterpret_cast<TEntiteAdministrable*>(0x1000);

} // namespace

KT_DEFINIR_CLASSE(TMonsieurFicheEssai, TObjetInterfacable, IMonsieurFiche)

TEST(DelegationsServeurHttpVellary, UnFournisseurParGenre) {
    // One row is one kind: the number given to the function, then the protocol, the exact factory
    // class and the exact window factory class expected back. For kind 2, that is daWsFed with the
    // two WsFedVelHttp classes.
    struct TCas {
        uint8_t Genre;
        TypeDelegationAuthentification Protocole;
        TClass Instanciateur;
        TClass Fenetre;
        bool AvecEntite;
    };
    const TCas cas[] = {
        {1, daCAS, TInstanciateurFournisseurInformationsCasHttpVellary::ClassInfo(),
         TFournisseurFrameParametresDelegationCasVelHttp::ClassInfo(), false},
        {2, daWsFed, TInstanciateurFournisseurInformationsWsFedVelHttp::ClassInfo(),
         TFournisseurFrameParametresDelegationWsFedVelHttp::ClassInfo(), true},
        {3, daEduConnect, TInstanciateurFournisseurInformationsEduConnect::ClassInfo(),
         TFournisseurFrameParametresDelegationEduConnect::ClassInfo(), true},
        {4, daSAML, TInstanciateurFournisseurInformationsSamlVelHttp::ClassInfo(),
         TFournisseurFrameParametresDelegationSamlHttp::ClassInfo(), true},
        {5, daOidc, TInstanciateurFournisseurInformationsOidc::ClassInfo(),
         TFournisseurFrameConfigOidcVar::ClassInfo(), false},
    };
    Ref<IMonsieurFiche> fiche(Creer<TMonsieurFicheEssai>());
    for (const TCas& c : cas) {
        // The cast prints the kind as a number; a uint8_t would be streamed as a character.
        SCOPED_TRACE(int(c.Genre));
        Ref<IInstanciateurFournisseurInformationDelegation> i =
            DelegationsServeurHttpVellary::InstanciateurFournisseur(c.Genre, kEntite, fiche.Get(),
                                                                    nullptr);
        // The class, protocol, entity and window factory are read through the concrete base class,
        // and a null cast result stops the test before it is dereferenced.
        auto* instanciateur =
            dynamic_cast<TCustomInstanciateurFournisseurInformationsProtocole*>(i.Get());
        ASSERT_TRUE(instanciateur);
        // Comparing ClassType asks for this very class, where the cast above would also accept
        // another class derived from the same base.
        EXPECT_EQ(c.Instanciateur, instanciateur->ClassType());
        EXPECT_EQ(c.Protocole, instanciateur->Protocole());
        EXPECT_EQ(kEntite, instanciateur->Entite());
        auto* fenetre =
            dynamic_cast<TFournisseurFrameDelegationAS*>(instanciateur->FournisseurFrame());
        ASSERT_TRUE(fenetre);
        EXPECT_EQ(c.Fenetre, fenetre->ClassType());
        EXPECT_EQ(fiche.Get(), fenetre->MonsieurFiche.Get());
        EXPECT_EQ(nullptr, fenetre->CreerFrameParametres(nullptr));
        // No blank provider without the server's delegation object; a listed delegation gets
        // a provider of the protocol, over the entity and the window factory.
        EXPECT_FALSE(instanciateur->CreerFournisseurVierge(nullptr));
        Ref<IFournisseurInformationDelegation> fournisseur =
            instanciateur->CreerFournisseur(nullptr, TypeParametresASDelegation{});
        ASSERT_TRUE(fournisseur);
        EXPECT_EQ(c.Protocole, fournisseur->GetProtocole());
        auto* impl = dynamic_cast<TFournisseurInformationsDelegation*>(fournisseur.Get());
        ASSERT_TRUE(impl);
        // Both are compared by address: the provider must share its factory's window factory
        // rather than hold another one of the same class.
        EXPECT_EQ(kEntite, impl->Entite());
        EXPECT_EQ(fenetre, impl->FournisseurFrame());
    }
    Ref<IInstanciateurFournisseurInformationDelegation> pourSaml =
        DelegationsServeurHttpVellary::InstanciateurFournisseur(4, kEntite, nullptr, nullptr);
    auto* saml = dynamic_cast<TFournisseurFrameParametresDelegationSamlHttp*>(
        dynamic_cast<TCustomInstanciateurFournisseurInformationsProtocole*>(pourSaml.Get())
            ->FournisseurFrame());
    ASSERT_TRUE(saml);
    EXPECT_EQ(u"MFicheUrlServeurSaml", saml->FichesAide[CA_UrlServeurIdp]);
    EXPECT_EQ(u"", saml->FichesAide[CA_LoginDirect]);
    EXPECT_EQ(kEntite, saml->Entite);
}

TEST(DelegationsServeurHttpVellary, AucunPourUnAutreGenre) {
    // 0 and 6 lie just outside the known range 1 to 5, and 255 is the largest value the type
    // holds.
    for (const uint8_t genre : {uint8_t{0}, uint8_t{6}, uint8_t{255}})
        EXPECT_FALSE(DelegationsServeurHttpVellary::InstanciateurFournisseur(genre, kEntite,
                                                                             nullptr, nullptr))
            << int(genre);
}

// The WS-Federation window of this server gets the six kinds of user with their labels, the
// server's mode and the identity provider's help sheet only.
TEST(DelegationsServeurHttpVellary, CeQueRecoitLaFenetreWsFed) {
    Ref<IMonsieurFiche> fiche(Creer<TMonsieurFicheEssai>());
    const Ref<TFournisseurFrameParametresDelegationWsFedVelHttp> f(
        Creer<TFournisseurFrameParametresDelegationWsFedVelHttp>(kEntite, fiche.Get()));
    EXPECT_EQ(kEntite, f->Entite);
    EXPECT_EQ(fiche.Get(), f->MonsieurFiche.Get());
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Vector equality checks the order as well as the contents.
    EXPECT_EQ(
        (std::vector<TypeProfilUtilisateur>{puProfesseurs, puEleves, puParents, puMaitresDeStage,
                                            puInspecteurs, puPersonnelsAdministratifs}),
        f->Profils());
    // The resources are turned into their texts first, so the comparison is between strings and
    // not between resource addresses.
    std::vector<String> libelles;
    for (const TChaineRessource* l : f->LibellesProfils())
        libelles.push_back(l->Texte());
    // The order must follow that of Profils(), so that a position means the same kind of user in
    // both lists: the second is puEleves there and "Élèves" here.
    EXPECT_EQ((std::vector<String>{u"Enseignants", u"Élèves", u"Parents",
                                   u"Entreprise (Maîtres de stage)",
                                   u"Académie (Inspecteurs pédagogiques)",
                                   u"Vie Scolaire ou Direction (Personnels)"}),
              libelles);
    // Starts from a table of default entries and sets one. Comparing whole tables makes a sheet
    // added for another context fail the test, not just a wrong or absent one.
    TypeTableauContexteAide attendues;
    attendues[CA_UrlServeurIdp] = u"MFicheUrlServeurAdfs";
    EXPECT_EQ(attendues, f->FichesAide());
    EXPECT_TRUE(f->KModeServeurHttp);
}
