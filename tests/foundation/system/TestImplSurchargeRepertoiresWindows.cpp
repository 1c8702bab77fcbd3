/*
 * Checks the in-memory list of folder overrides: names are kept in the order they were added, and
 * the first folder given for a name stays. Asking for an unknown name raises a list error instead
 * of returning an empty string. The last test creates the class through its class information and
 * reaches its interface by query.
 */
#include "foundation/system/ImplSurchargeRepertoiresWindows.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

TEST(SurchargeRepertoiresWindows, LePremierDossierDUnNomEstGarde) {
    Ref<ISurchargeRepertoiresWindows> surcharges = Creer<TSurchargeRepertoireWindows>();
    EXPECT_TRUE(surcharges->NomsSurcharges().empty());
    EXPECT_TRUE(surcharges->AjouterSurcharge(u"CSIDL_COMMON_APPDATA", u"/srv/commun"));
    EXPECT_TRUE(surcharges->AjouterSurcharge(u"/opt/suite/serveur", u"/srv/serveur"));
    // A repeated name is refused with false and the first folder is kept, so the list below holds
    // two names, not three.
    EXPECT_FALSE(surcharges->AjouterSurcharge(u"CSIDL_COMMON_APPDATA", u"/ailleurs"));
    EXPECT_EQ(u"/srv/commun", surcharges->DossierSurcharge(u"CSIDL_COMMON_APPDATA"));
    EXPECT_EQ((std::vector<String>{u"CSIDL_COMMON_APPDATA", u"/opt/suite/serveur"}),
              surcharges->NomsSurcharges());
}

TEST(SurchargeRepertoiresWindows, UnNomInconnuEstLErreurDeListe) {
    Ref<ISurchargeRepertoiresWindows> surcharges = Creer<TSurchargeRepertoireWindows>();
    surcharges->AjouterSurcharge(u"A", u"/a");
    try {
        surcharges->DossierSurcharge(u"B");
        FAIL() << "EListError attendue";
    } catch (const EListError& e) {
        EXPECT_EQ(u"Élément introuvable", e.Message);
    }
}

TEST(SurchargeRepertoiresWindows, CreeeParSaClasseEtTrouveeParSonGuid) {
    // Application objects create their services from the class alone.
    ASSERT_NE(nullptr, TSurchargeRepertoireWindows::ClassInfo()->Fabrique);
    TObject* objet = TSurchargeRepertoireWindows::ClassInfo()->Fabrique();
    TSurchargeRepertoireWindows* service = nullptr;
    // The factory returns a plain TObject, which has to be converted to the concrete class before
    // an interface can be taken from it.
    ASSERT_TRUE(EssayerConvertirObjet(objet, service));
    Ref<IInterface> interface = static_cast<ISurchargeRepertoiresWindows*>(service);
    Ref<ISurchargeRepertoiresWindows> surcharges;
    // Starts from the base interface, so the query itself has to find the specific one.
    ASSERT_TRUE(Supports(interface.Get(), surcharges));
    EXPECT_TRUE(surcharges->NomsSurcharges().empty());
}
