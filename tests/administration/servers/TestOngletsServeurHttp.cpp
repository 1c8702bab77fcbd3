// The tabs of an HTTP server: six for a remote server, seven for a local one, in order with
// their captions, help topics and screens; the tabs that need the data server are disabled
// while its connection is off or being made.

#include "administration/servers/OngletsServeurHttp.h"

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/screens/FrameAS_AdministrationADistance.h"
#include "administration/screens/FrameAS_ChoixServeurDonnees.h"
#include "administration/screens/FrameAS_ParametresPublicationHttpVar.h"
#include "administration/screens/FrameDelegationAuthentificationHttpVellary.h"
#include "administration/screens/Frame_ConfigMajAS.h"
#include "administration/screens/Frame_HttpParametresSecuriteAS.h"
#include "administration/screens/Frame_JournalEvenementsAS.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Turns a library string into UTF-8 so that the checks compare contents with the narrow literals
// of kOnglets: with a std::string on one side, EXPECT_EQ compares text, not pointers.
std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// One expected tab. Classe is checked against ClassType() of the tab's instantiator, so a tab with
// the right texts but another screen class still fails.
struct TOngletAttendu {
    const char* Identifiant;
    const char* Libelle;
    const char* Aide;
    TClass Classe;
};

// Row i is compared with the tab at index i, so the order here is part of what is tested. The row
// only a local server has must stay last: a remote server's six tabs are matched with rows 0 to 5
// and never reach it.
const TOngletAttendu kOnglets[] = {
    {"CHOIXSERVEUR", "Choix du serveur", "ConsoleChoixServeur",
     TInstanciateurChoixServeurAS::ClassInfo()},
    {"PARAMETRESCONNEXION", "Paramètres de publication", "ConsoleParametreConnexion",
     TInstanciateurParametresPublicationHttpAS::ClassInfo()},
    {"DELEGUERAUTHENTIFICATION", "Déléguer l'authentification", "ConsoleDeleguerAuthentification",
     TInstanciateurFrameASDelegationAuthentificationVelHttp::ClassInfo()},
    {"PARAMETRESSECURITE", "Paramètres de sécurité", "ConsoleParametreSecurite",
     TInstanciateurParametresSecuriteAS::ClassInfo()},
    {"MISEAJOUR", "Mise à jour automatique", "ConsoleMiseAJour",
     TInstanciateurConfigMajAS::ClassInfo()},
    {"JOURNALADMIN", "Journal des opérations", "ConsoleJournal",
     TInstanciateurJournalDesEvenements::ClassInfo()},
    {"ADMINISTRATIONDISTANCE", "Administration à distance", "ConsoleServeurDistant",
     TInstanciateurFrameAdministrationADistance::ClassInfo()},
};

// A made-up address with no object behind it. The tests only compare it as a pointer, so creating
// or updating the tabs must not read through it.
TEntiteAdministrable* const kEntite = reinterpret_cast<TEntiteAdministrable*>(0x1000);

// The tabs whose screens are built: their instantiators need a real server (their own
// tests make them against the simulated one).
bool EcranConstruit(const std::string& AIdentifiant) {
    // Tabs listed here are left out of the CreerFrame check, which would otherwise run their
    // instantiator on kEntite.
    static const std::set<std::string> construits = {
        "CHOIXSERVEUR",       "PARAMETRESCONNEXION", "DELEGUERAUTHENTIFICATION",
        "PARAMETRESSECURITE", "MISEAJOUR",           "ADMINISTRATIONDISTANCE",
        "JOURNALADMIN"};
    return construits.count(AIdentifiant) != 0;
}

} // namespace

TEST(OngletsServeurHttp, SixOngletsADistanceSeptEnLocal) {
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "distant");
        std::unique_ptr<TCollectionAffichage> onglets =
            OngletsServeurHttp::Creer(kEntite, local, {}, [] { return uint8_t{3}; });
        // Fatal on purpose: the loop below indexes kOnglets with the tab's position, and an eighth
        // tab would read past the end of the array.
        ASSERT_EQ(local ? 7 : 6, onglets->Nombre());
        for (int32_t i = 0; i < onglets->Nombre(); ++i) {
            const TOngletAttendu& attendu = kOnglets[i];
            SCOPED_TRACE(attendu.Identifiant);
            auto* onglet = dynamic_cast<TOngletAS*>(onglets->GetItemFromIndex(i));
            ASSERT_TRUE(onglet);
            EXPECT_EQ(attendu.Identifiant, U8(onglet->Identifiant()));
            EXPECT_EQ(attendu.Libelle, U8(onglet->Libelle()));
            EXPECT_EQ(attendu.Aide, U8(onglet->RubriqueAide()));
            EXPECT_EQ(kEntite, onglet->Entite());
            ASSERT_TRUE(onglet->Instanciateur());
            auto* instanciateur = dynamic_cast<TInstanciateurFrameAS*>(onglet->Instanciateur());
            ASSERT_TRUE(instanciateur);
            EXPECT_EQ(attendu.Classe, instanciateur->ClassType());
            EXPECT_EQ(kEntite, instanciateur->Entite());
            // Not built yet: no frame.
            if (!EcranConstruit(attendu.Identifiant)) {
                EXPECT_EQ(nullptr, instanciateur->CreerFrame(nullptr));
            }
            // Each tab has its sub-collection even with nothing in it: present, with a count of 0.
            EXPECT_TRUE(onglet->SousCollection());
            EXPECT_EQ(0, onglet->SousCollection()->Nombre());
        }
    }
}

TEST(OngletsServeurHttp, LesEcransRecoiventLeursArguments) {
    OngletsServeurHttp::TypeServicesEcrans services;
    // Another made-up address, different from kEntite, so that handing one pointer over in place
    // of the other would show in the last check.
    services.ParametreJournal = reinterpret_cast<TSessionClientsHttp*>(0x2000);
    std::unique_ptr<TCollectionAffichage> onglets =
        OngletsServeurHttp::Creer(kEntite, true, services, [] { return uint8_t{3}; });
    // Goes from a tab's identifier to its instantiator. The identifier must be that of a tab in
    // the collection, because the result of the cast is used directly.
    const auto instanciateur = [&](const char16_t* AIdentifiant) {
        return dynamic_cast<TAffichageAS*>(onglets->GetItemFromID(AIdentifiant))->Instanciateur();
    };
    auto* choix = dynamic_cast<TInstanciateurChoixServeurAS*>(instanciateur(u"CHOIXSERVEUR"));
    ASSERT_TRUE(choix);
    // Copied into a vector so that one comparison covers the number of values, their order and the
    // values themselves.
    EXPECT_EQ((std::vector<int32_t>{2, 8, 12}),
              std::vector<int32_t>(std::begin(choix->Valeurs), std::end(choix->Valeurs)));
    auto* securite =
        dynamic_cast<TInstanciateurParametresSecuriteAS*>(instanciateur(u"PARAMETRESSECURITE"));
    ASSERT_TRUE(securite);
    EXPECT_TRUE(securite->SansAdressesAutorisees);
    auto* journal =
        dynamic_cast<TInstanciateurJournalDesEvenements*>(instanciateur(u"JOURNALADMIN"));
    ASSERT_TRUE(journal);
    EXPECT_EQ(256, journal->Role);
    EXPECT_EQ(services.ParametreJournal, journal->ParametreJournal);
}

// By data-server connection state: which tabs are enabled after an update; all are shown.
TEST(OngletsServeurHttp, EtatsSelonLaConnexionAuServeurDeDonnees) {
    // Captured by reference below: the collection keeps the function, and a new value here is seen
    // at the next Update without creating the tabs again.
    uint8_t etat = 3;
    std::unique_ptr<TCollectionAffichage> onglets =
        OngletsServeurHttp::Creer(kEntite, true, {}, [&] { return etat; });
    struct TCas {
        uint8_t Etat;
        bool DependantsActifs;
    };
    // The expected result changes at each step (off, on, off, on), so tabs left in the state of
    // the previous case would fail.
    for (const TCas c : {TCas{1, false}, TCas{3, true}, TCas{2, false}, TCas{0, true}}) {
        SCOPED_TRACE(int(c.Etat));
        etat = c.Etat;
        // Set back to 0 for each case, since Update reports its changes through this variable.
        TypeChangementsUpdateCollectionAffichage changements = 0;
        onglets->Update(nullptr, changements);
        for (int32_t i = 0; i < onglets->Nombre(); ++i) {
            const TObjetAffichage* onglet = onglets->GetItemFromIndex(i);
            // Positions 1 to 3 are PARAMETRESCONNEXION, DELEGUERAUTHENTIFICATION and
            // PARAMETRESSECURITE, in the order of kOnglets. In state 1 these three are not
            // accessible while 0 and 4 to 6 still are; moving a tab means changing this range.
            const bool dependant = i >= 1 && i <= 3;
            SCOPED_TRACE(U8(onglet->Identifiant()));
            EXPECT_TRUE(onglet->VisibleDroitAcces());
            EXPECT_EQ(dependant ? c.DependantsActifs : true, onglet->Accessible());
        }
    }
}

// A current tab that becomes disabled gives way to the data-server choice, which stays.
TEST(OngletsServeurHttp, LOngletCourantDesactiveLaissePlaceAuChoixDuServeur) {
    uint8_t etat = 3;
    std::unique_ptr<TCollectionAffichage> onglets =
        OngletsServeurHttp::Creer(kEntite, false, {}, [&] { return etat; });
    // Chosen while the state is 3, when this tab is still accessible. It is one of the three that
    // depend on the connection, so state 1 then disables it while it is current.
    onglets->SetObjetAffichageCourant(onglets->GetItemFromID(u"PARAMETRESSECURITE"));
    etat = 1;
    TypeChangementsUpdateCollectionAffichage changements = 0;
    onglets->Update(nullptr, changements);
    // An exact comparison: starting from 0, Update must report this change and no other.
    EXPECT_EQ(CUCA_Structure, changements);
    EXPECT_EQ(u"CHOIXSERVEUR", onglets->ObjetAffichageCourant()->Identifiant());
}
