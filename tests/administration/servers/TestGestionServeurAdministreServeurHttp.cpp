// The product's HTTP server entity, made by its instantiator: six tabs for a remote server and
// seven for a local one; the managers of its screens and of its delegations registered in it;
// a provider for the five delegation kinds and none for another; its bar actions while the
// server is not reached; its dynamic options over the eight sets; its Windows service's
// description.

#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/delegations/GestionASDelegationsAuthentification.h"
#include "administration/delegations/ImplFournisseursInformationProtocoleDelegation.h"
#include "administration/screens/GestionASAdminEcouteHttp.h"
#include "administration/screens/GestionASAdministrationADistance.h"
#include "administration/screens/GestionASConnexionServeurSecondaire.h"
#include "administration/screens/GestionASPublicationDataServeurHttp.h"
#include "administration/screens/GestionASSecuriteHttp.h"
#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/DefinitionServiceWindows.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/GestionOptionsDynamiques.h"
#include "application/ImplGestionTraitementDiffere.h"
#include "application/InstanciateursCommunsApplicationsServeurHttpVellary.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/ServiceKorva.h"
#include "serialization/options/OptionsWrapper.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/communication/EssaisCommunication.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// The console lock: what the entity asks of it is kept.
using essais_serveurs::TVerrouEssai;

class ServeurHttpVellary_ : public ::testing::Test {
protected:
    // The lock is registered in the shared extension dictionary before the instantiator is made,
    // so it can already be found when an entity is built. The entry outlives the fixture unless
    // TearDown removes it.
    void SetUp() override {
        TSingletonDictionnaireExtensions::AjouterExtensions(
            {IVerrouillageAdministrationAuthentification::IID},
            static_cast<IVerrouillageAdministrationAuthentification*>(verrou.Get()));
        instanciateur = Ref<IInstanciateurGestionServeurAdministre>(
            Creer<TInstanciateurGestionServeurAdministreServeurHttpVellary>(
                nullptr, attente.Get(), nullptr, nullptr, nullptr, file.Get(), information.Get(),
                nullptr));
    }
    // The order matters: the entities are released while the lock, the queue and the instantiator
    // still exist, then the instantiator goes, then the lock's registration, and last the queue is
    // stopped and the application services are finalised.
    void TearDown() override {
        // The vector holds plain pointers, so this call is what ends the entities. A test that
        // releases one itself must also take it out of the vector, or it would be released twice.
        for (TGestionServeurAdministreSignale* e : entites)
            e->Liberer();
        entites.clear();
        instanciateur = nullptr;
        TSingletonDictionnaireExtensions::SupprimerExtension(
            IVerrouillageAdministrationAuthentification::IID);
        file->Arreter();
        TServicesApplication::Finaliser();
    }

    // A local server on a pipe nobody serves, or a remote one without address.
    TGestionServeurAdministreServeurHttpVellary* Entite(bool ALocal) {
        // Stays null for a remote server; together with the empty key, that is what a remote
        // server without address looks like to the instantiator.
        Ref<IFabriqueConnecteursServicesCommunication> fabrique;
        if (ALocal)
            fabrique = Ref<IFabriqueConnecteursServicesCommunication>(
                Creer<TFabriqueConnecteursClientsTubesNommes>(u"/nulle/part/tube-absent"));
        TGestionServeurAdministreSignale* e =
            instanciateur->Instancier(fabrique.Get(), ALocal ? u"Essai" : u"");
        // Kept before the cast is checked, so that an entity of an unexpected type is still
        // released by TearDown.
        entites.push_back(e);
        auto* vellary = dynamic_cast<TGestionServeurAdministreServeurHttpVellary*>(e);
        // A fatal assertion cannot be used in a function that returns a value, so a failed cast is
        // noted here and null is returned; the tests stop on it with their own ASSERT_TRUE.
        EXPECT_TRUE(vellary);
        return vellary;
    }

    Ref<TVerrouEssai> verrou{Creer<TVerrouEssai>()};
    Ref<TAttenteTourInactif> attente{Creer<TAttenteTourInactif>()};
    Ref<IGestionTraitementDiffere> file{Creer<TGestionTraitementDiffere>()};
    Ref<IInformationApplication> information{
        InstanciateursCommunsApplicationsServeurHttpVellary::CreerInformationApplication()};
    Ref<IInstanciateurGestionServeurAdministre> instanciateur;
    std::vector<TGestionServeurAdministreSignale*> entites;
};

} // namespace

TEST_F(ServeurHttpVellary_, SixOngletsADistanceSeptEnLocal) {
    // One list serves both cases: the remote server is compared with the first six names, the
    // local one with all seven, so the last name is the tab that a local server has in addition.
    const char* const attendus[] = {
        "CHOIXSERVEUR", "PARAMETRESCONNEXION", "DELEGUERAUTHENTIFICATION", "PARAMETRESSECURITE",
        "MISEAJOUR",    "JOURNALADMIN",        "ADMINISTRATIONDISTANCE"};
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "distant");
        TGestionServeurAdministreServeurHttpVellary* e = Entite(local);
        ASSERT_TRUE(e);
        EXPECT_EQ(local, e->EstLocal());
        TCollectionAffichage* onglets = e->CollectionAffichage();
        ASSERT_TRUE(onglets);
        // Fatal on purpose: the loop below indexes the expected names by the collection's own
        // count, and an eighth tab would read past the array.
        ASSERT_EQ(local ? 7 : 6, onglets->Nombre());
        for (int32_t i = 0; i < onglets->Nombre(); ++i)
            EXPECT_EQ(attendus[i], U8(onglets->GetItemFromIndex(i)->Identifiant()));
        EXPECT_EQ(u"IconeNet", e->NomIcone());
        EXPECT_EQ(u"IconeNet64", e->NomIcone64());
    }
}

TEST_F(ServeurHttpVellary_, SesGestionnairesSontEnregistresEnLui) {
    TGestionServeurAdministreServeurHttpVellary* e = Entite(false);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->GetObjet<TGestionASAdminEcouteHttp>());
    EXPECT_TRUE(e->GetObjet<TGestionASPublicationDataServeurHttp>());
    EXPECT_TRUE(e->GetObjet<TGestionASConnexionServeurSecondaire>());
    EXPECT_TRUE(e->GetObjet<TGestionASSecuriteHttp>());
    EXPECT_TRUE(e->GetObjet<TGestionASAdministrationADistance>());
    auto* delegations = e->GetObjet<TGestionASDelegationsAuthentification>();
    ASSERT_TRUE(delegations);
    // The order is part of the check: position i here must match position i among the delegation
    // manager's instantiators, from daCAS at 0 to daOidc at 4.
    const TypeDelegationAuthentification protocoles[] = {daCAS, daWsFed, daEduConnect, daSAML,
                                                         daOidc};
    for (size_t i = 0; i < 5; ++i) {
        auto* fournisseur = dynamic_cast<TCustomInstanciateurFournisseurInformationsProtocole*>(
            delegations->Instanciateurs()[i].Get());
        ASSERT_TRUE(fournisseur) << i;
        EXPECT_EQ(protocoles[i], fournisseur->Protocole());
        // The provider must point back to the very entity that owns the manager, not merely to one
        // of the same type.
        EXPECT_EQ(e, fournisseur->Entite());
    }
    // Values without a provider give null and do not throw; 6 and 0 are both tried.
    EXPECT_FALSE(e->GetInstanciateurFournisseurDelegation(6));
    EXPECT_FALSE(e->GetInstanciateurFournisseurDelegation(0));
}

// Without the server's services: the security manager's operations raise the missing-service
// error, the remote-administration manager keeps its values.
TEST_F(ServeurHttpVellary_, SansServiceLesGestionnairesDeSecuriteEtDistance) {
    TGestionServeurAdministreServeurHttpVellary* e = Entite(false);
    ASSERT_TRUE(e);
    auto* securite = e->GetObjet<TGestionASSecuriteHttp>();
    auto* distance = e->GetObjet<TGestionASAdministrationADistance>();
    ASSERT_TRUE(securite && distance);
    const String absent = u"Service non recensé {1BBC9DEE-20E5-4BFF-A1C2-2A84951ECB55}";
    // Refreshing, adding an address and clearing the black list must all fail with the same text,
    // so none of them may quietly succeed or fail in another way first.
    EXPECT_EQ(absent, essais::MessageDe<Exception>([&] { securite->Actualiser(); }));
    EXPECT_EQ(absent, essais::MessageDe<Exception>(
                          [&] { securite->AjouterIPAdresseAutorisees(u"10.0.0.1"); }));
    EXPECT_EQ(absent, essais::MessageDe<Exception>([&] { securite->EffacerBlackList(); }));
    // Unlike the security manager, this one accepts a refresh without the service; it stays
    // disabled, with an empty list of allowed blocks.
    EXPECT_NO_THROW(distance->Actualiser());
    EXPECT_FALSE(distance->Parametres().Activer);
    EXPECT_TRUE(distance->BlocsIpAutorises().empty());
}

// Not reached: the data-server state is undetermined, the connection and the publication are
// offered disabled, the stop of the application is hidden; the Windows-service action is
// hidden for a remote server and offers the install, enabled, for a local one whose service
// is not installed and that is not in communication.
TEST_F(ServeurHttpVellary_, ActionsDuBandeauServeurInjoignable) {
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "distant");
        TGestionServeurAdministreServeurHttpVellary* e = Entite(local);
        ASSERT_TRUE(e);
        // The actions are updated by hand because the test runs no loop that would do it;
        // captions, visibility and enabled states are read after that.
        e->ActionConnexion()->Update();
        e->ActionPublication()->Update();
        e->ActionArretApplication()->Update();
        e->ActionServiceWindows()->Update();
        EXPECT_EQ(0, e->GetEtatConnexionServeurDonnees());
        EXPECT_EQ("Se connecter", U8(e->ActionConnexion()->Caption()));
        EXPECT_FALSE(e->ActionConnexion()->Enabled());
        EXPECT_EQ(42, e->ActionConnexion()->GroupIndex());
        EXPECT_EQ("Publier", U8(e->ActionPublication()->Caption()));
        EXPECT_FALSE(e->ActionPublication()->Enabled());
        EXPECT_EQ(0, e->ActionPublication()->GroupIndex());
        EXPECT_FALSE(e->ActionArretApplication()->Visible());
        EXPECT_EQ(41, e->ActionArretApplication()->GroupIndex());
        // The application's stop and the Windows service share group 41, while the connection is
        // in group 42 and the publication in group 0.
        EXPECT_EQ(41, e->ActionServiceWindows()->GroupIndex());
        EXPECT_EQ(local, e->ActionServiceWindows()->Visible());
        if (local) {
            // The expected caption is built from the same application information that the
            // instantiator received, so the check does not depend on the product's name.
            EXPECT_EQ("Installer le service Windows de " + U8(information->GetNomProduit()),
                      U8(e->ActionServiceWindows()->Caption()));
            // Compared with the entity's own communication state rather than a fixed true, since
            // the action is enabled exactly when the entity is not in communication.
            EXPECT_EQ(!e->EstEnCommunication(), e->ActionServiceWindows()->Enabled());
        }
        // Clicked in that state, the connection does nothing (no message, no tab).
        e->ActionConnexion()->Execute();
        e->ActionPublication()->Execute();
    }
}

namespace {
// A session creator that tells its end.
class TCreationSessionEssai : public TObject {
    KT_CLASSE(TCreationSessionEssai, TObject)
public:
    // The counter is borrowed: it must outlive the object, whose destructor writes to it.
    explicit TCreationSessionEssai(int* AFins) : FFins(AFins) {}
    ~TCreationSessionEssai() override { ++*FFins; }

private:
    int* FFins;
};
} // namespace

KT_DEFINIR_CLASSE(TCreationSessionEssai, TObject)

// The session creator the log-in binds is made for each entity and goes with it.
TEST_F(ServeurHttpVellary_, LaCreationDeSessionVitAvecLEntite) {
    int fins = 0;
    TGestionServeurAdministreServeurSecondaire* vue = nullptr;
    // The factory is shared by the whole process and its lambda captures this test's locals by
    // reference, so it may stay in place just for the one creation below.
    TGestionServeurAdministreServeurSecondaire::FabriqueCreationSession() =
        [&](TGestionServeurAdministreServeurSecondaire* AServeur) -> TObject* {
        vue = AServeur;
        return Creer<TCreationSessionEssai>(&fins);
    };
    TGestionServeurAdministreServeurHttpVellary* e = Entite(false);
    // Removed before the first assertion that can leave the test, so that no later entity calls a
    // lambda whose captured locals are gone.
    TGestionServeurAdministreServeurSecondaire::FabriqueCreationSession() = nullptr;
    ASSERT_TRUE(e);
    // The factory ran during the instantiation and was handed the entity under construction, seen
    // through its base type.
    EXPECT_EQ(e, vue);
    EXPECT_TRUE(dynamic_cast<TCreationSessionEssai*>(e->CreationSession()));
    // Released here rather than in TearDown, so that the count can be read while it is in scope;
    // the vector is then emptied to avoid a second release.
    e->Liberer();
    entites.clear();
    // Goes from 0 to exactly 1: a session creator left alive would give 0, a second one made and
    // destroyed would give 2.
    EXPECT_EQ(1, fins);
}

TEST_F(ServeurHttpVellary_, OptionsDynamiquesSurLesHuitJeux) {
    TGestionServeurAdministreServeurHttpVellary* e = Entite(false);
    ASSERT_TRUE(e);
    // The caller owns the returned object, hence the unique_ptr.
    std::unique_ptr<TGestionOptionsDynamiques> options(e->CreerGestionOptionsDynamiques());
    std::vector<std::string> noms;
    for (TOptionsWrapper* w : options->Wrappers())
        noms.push_back(U8(w->Nom()));
    EXPECT_EQ(8u, noms.size());
    // The count with the first and last names pins both ends of the order; the six names between
    // are not compared.
    EXPECT_EQ("Options Librairies", noms.front());
    EXPECT_EQ("Options VELLARY Impression", noms.back());
    // Not connected: the service is missing, and that reaches the caller.
    EXPECT_THROW(options->ChargerOptionsServeur(), Exception);
}

TEST_F(ServeurHttpVellary_, DefinitionDuServiceWindows) {
    TGestionServeurAdministreServeurHttpVellary* e = Entite(true);
    ASSERT_TRUE(e);
    // Set before the definition is asked for, which must carry this path.
    e->SetCheminExecutable(u"/opt/vellary/bin/serveur-http");
    Ref<IDefinitionServiceWindows> definition =
        Interroger<IDefinitionServiceWindows>(e->GetDefinitionServiceWindows());
    ASSERT_TRUE(definition);
    // A reference into the object held by the Ref above, which must therefore live until the last
    // comparison.
    const plateforme::TDefinitionService& d = definition->Definition();
    EXPECT_EQ(u"/opt/vellary/bin/serveur-http", d.CheminExecutable);
    // The name and the label are checked by their prefix, as what follows it is not fixed by this
    // test.
    EXPECT_TRUE(d.Nom.starts_with(u"ServeurVELNET_")) << U8(d.Nom);
    EXPECT_TRUE(d.Libelle.starts_with(u"Serveur VEL.NET (")) << U8(d.Libelle);
    EXPECT_EQ(u"", d.Compte);

    // Installed through the Windows-services administration, which a test replaces.
    auto& administration = TGestionServeurAdministreServeurHttp::AdministrationServicesWindows();
    // A copy, whereas the line above takes a reference to the shared services; copying it back
    // undoes the replacement.
    const auto ancienne = administration;
    std::vector<String> installes;
    administration.Installer = [&](const plateforme::TDefinitionService& ADefinition) {
        installes.push_back(ADefinition.Nom);
    };
    e->InstallerServiceWindows();
    // Put back before the check and before the list captured by the lambda goes away.
    administration = ancienne;
    // Comparing whole lists proves one single installation, under the name that the definition
    // gave earlier.
    EXPECT_EQ(std::vector<String>{d.Nom}, installes);
}
