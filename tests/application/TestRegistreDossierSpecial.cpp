/*
 * Checks that Registre::GetDossierSpecial finds its service through the extension dictionary
 * shared by the whole process. The test goes through a full cycle: nothing registered, a stub
 * registered, the stub removed. The boolean decides what a missing service gives, null for true
 * and an exception for false. The order matters, since the first checks need a dictionary without
 * this service.
 */
#include "application/Registre.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <gtest/gtest.h>

namespace {

// A stand-alone service whose answers do not matter here: the test compares the object returned,
// not the folders.
class TDossierSpecialEssai : public TObjetInterfacable, public virtual IDossierSpecial {
    KT_CLASSE(TDossierSpecialEssai, TObjetInterfacable)
public:
    TDossierSpecialEssai() : TObjetInterfacable(true) {}
    String GetDossier(int32_t, TypeNiveauDossierSpecial, uint8_t, const String&) override {
        return u"/essai";
    }
    String GetDossierNomme(const String&, int32_t, TypeNiveauDossierSpecial, uint8_t,
                           const String&) override {
        return String();
    }
    String GetDossierInstance() override { return String(); }
    bool SetDossierInstance(const String&) override { return false; }
};

} // namespace

KT_DEFINIR_CLASSE(TDossierSpecialEssai, TObjetInterfacable, IDossierSpecial)

TEST(RegistreDossierSpecial, ServiceDuDictionnaireDExtensions) {
    ASSERT_FALSE(TSingletonDictionnaireExtensions::Connait(IDossierSpecial::IID));
    EXPECT_EQ(nullptr, Registre::GetDossierSpecial(true));
    try {
        Registre::GetDossierSpecial(false);
        FAIL() << "l'erreur du dictionnaire est attendue";
    } catch (const EExtensionNonSupportee_GraveNePasIgnorer& e) {
        EXPECT_NE(String::npos, e.Message.find(u"Extension non recensée"));
    }

    Ref<IDossierSpecial> service = Creer<TDossierSpecialEssai>();
    TSingletonDictionnaireExtensions::AjouterExtensions({IDossierSpecial::IID}, service.Get());
    EXPECT_EQ(service, Registre::GetDossierSpecial(false));
    EXPECT_EQ(service, Registre::GetDossierSpecial(true));
    // Leaves the shared dictionary as the first assertion wants it, so the test can run again in
    // the same process.
    TSingletonDictionnaireExtensions::SupprimerExtension(IDossierSpecial::IID);
    EXPECT_EQ(nullptr, Registre::GetDossierSpecial(true));
}
