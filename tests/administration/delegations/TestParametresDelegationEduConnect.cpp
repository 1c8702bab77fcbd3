/*
 * Checks the EduConnect delegation settings: the CAS settings they hold inside, their XML and
 * stream forms, equality, copying and instantiation. Nouveaux builds bare settings and Pleins
 * fills them, so that tests can read one into the other and see what travels. Inner CAS settings
 * exist only if a factory is registered when the settings are built, and their server URL depends
 * on a global option. Tests that need either therefore create a guard object first, which puts the
 * shared state back when it dies.
 */
#include "administration/delegations/ParametresDelegationEduConnect.h"

#include "administration/delegations/ParametresDelegationCas.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/options/OptionsCommunProduits.h"
#include "tests/administration/delegations/EssaisDelegations.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

namespace {

using essais_delegations::AttendreReluParSaClasse;
using essais_delegations::AttendreTronquesRefuses;
using essais_delegations::FluxDe;
using essais_delegations::kId;
using essais_delegations::kIdSource;
using essais_delegations::LireFlux;
using essais_delegations::Lu;
using essais_delegations::Reference;
using essais_delegations::ReferenceOctets;
using essais_delegations::XmlDelegation;

// Has to differ from both kId and kIdSource, or the checks on which identifier was passed on would
// prove nothing.
constexpr TGUID kAutreSource = TGUID::Lire("{99999999-8888-7777-6666-555555555555}");

// The CAS factory a server registers; the console has none.
class TFabriqueCas {
public:
    TFabriqueCas() {
        // The registration is static and not tied to an object, so the guard must be created
        // before the first settings of a test.
        TFabriqueDelegationAuthentification::RecenserInstanciateur(
            daCAS, Creer<TInstanciateurParametresDelegationCas>());
    }
    // Registering null brings back the state that SansFabriqueCasPasDeParametresCas expects; a
    // factory left behind would make that test depend on the order of execution.
    ~TFabriqueCas() { TFabriqueDelegationAuthentification::RecenserInstanciateur(daCAS, nullptr); }
    // A copy would unregister the factory when it died, while the first guard still needed it.
    TFabriqueCas(const TFabriqueCas&) = delete;
    TFabriqueCas& operator=(const TFabriqueCas&) = delete;
};

// The hub option of the common products, restored after the test.
class TOptionHub {
public:
    TOptionHub(bool AActive, const String& AUrl)
        : FSauvegarde(OptionsCommunProduitsCourantes.HubDelegationAuthentification) {
        // The whole record was saved in the initializer list, before this body overwrites two of
        // its fields.
        OptionsCommunProduitsCourantes.HubDelegationAuthentification.urlTestsActives = AActive;
        OptionsCommunProduitsCourantes.HubDelegationAuthentification.urlTestHub = AUrl;
    }
    // Also runs when an ASSERT leaves the test early, so a failing case does not pass its test URL
    // on to the next ones.
    ~TOptionHub() { OptionsCommunProduitsCourantes.HubDelegationAuthentification = FSauvegarde; }
    TOptionHub(const TOptionHub&) = delete;
    TOptionHub& operator=(const TOptionHub&) = delete;

private:
    TypeOptionsCommunProduits_HubDelegationAuthentification FSauvegarde;
};

Ref<TParametresDelegationEduConnect>
Nouveaux(TypeEnvironnementDeploiement AEnvironnement = ED_Production) {
    return Ref<TParametresDelegationEduConnect>(Creer<TParametresDelegationEduConnect>(
        nullptr, AEnvironnement, kId, u"EduConnect", kIdSource));
}

// The values differ from those of Nouveaux so that a field lost on the way is noticed.
// EgaliteEtCopieIgnorentLesChampsEduConnect repeats the active flag and the forced entity
// identifier by hand; keep them in step.
Ref<TParametresDelegationEduConnect> Pleins() {
    Ref<TParametresDelegationEduConnect> p = Nouveaux(ED_PreProduction);
    p->SetActif(true);
    p->SetEntityIdForce(u"urn:entite:forcee");
    p->SetEstPilote(true);
    p->AjouterUrlDeServiceDeclaree(u"https://ecole.essai.invalid/vellary/");
    p->AjouterUrlDeServiceDeclaree(u"https://autre.essai.invalid/");
    // Appending an URL already there keeps both copies.
    p->AjouterUrlDeServiceDeclaree(u"https://ecole.essai.invalid/vellary/");
    return p;
}

// Call it only on settings built under a TFabriqueCas: without one GetParametresCas is null.
String UrlServeurCas(TParametresDelegationEduConnect& AParametres) {
    return AParametres.GetParametresCas()->GetParamAuthCas().UrlServeurCas;
}

} // namespace

// In the console no CAS factory is registered: no inner settings, and nothing that needs
// them fails.
TEST(ParametresDelegationEduConnect, SansFabriqueCasPasDeParametresCas) {
    Ref<TParametresDelegationEduConnect> p = Nouveaux();
    EXPECT_EQ(daEduConnect, p->GetProtocole());
    EXPECT_FALSE(p->GetParametresCas());
    EXPECT_FALSE(p->Reserve());
    EXPECT_FALSE(p->GetAccesInvite());
    // The setter is accepted without an error but has no effect here.
    p->SetAccesInvite(true);
    EXPECT_FALSE(p->GetAccesInvite());
    EXPECT_FALSE(p->EstLoginDirect());
    // With a factory, both this call and the stream reading update the inner settings. Without one
    // they have to skip that part and still do the rest, which the change from production to
    // pre-production confirms.
    p->Initialiser(kId, u"EduConnect", kAutreSource);
    LireFlux(*p, FluxDe(*Pleins()));
    EXPECT_FALSE(p->GetParametresCas());
    EXPECT_EQ(ED_PreProduction, p->GetEnvironnement());
}

TEST(ParametresDelegationEduConnect, HubSelonEnvironnementEtOption) {
    TFabriqueCas fabrique;
    struct Cas {
        const char* nom;
        TypeEnvironnementDeploiement environnement;
        bool optionTest;
        String attendue;
    };
    const String test = u"https://hub-test.essai.invalid/EduConnect/cas";
    // The first three rows also put the test URL in the option but leave its flag off: the flag
    // decides, not the presence of a URL.
    const std::vector<Cas> cas = {
        {"production", ED_Production, false,
         TParametresDelegationEduConnect::UrlHub(ED_Production)},
        {"préproduction", ED_PreProduction, false,
         TParametresDelegationEduConnect::UrlHub(ED_PreProduction)},
        {"développement", ED_Developpement, false,
         TParametresDelegationEduConnect::UrlHub(ED_Developpement)},
        {"test en production", ED_Production, true, test},
        {"test en développement", ED_Developpement, true, test},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Must precede the settings, which pick their hub while being built. It dies at the end of
        // each turn, so the next one saves the real option again.
        TOptionHub option(c.optionTest, test);
        Ref<TParametresDelegationEduConnect> p = Nouveaux(c.environnement);
        ASSERT_TRUE(p->GetParametresCas());
        const TypeParamAuthCas r = p->GetParametresCas()->GetParamAuthCas();
        EXPECT_EQ(c.attendue, r.UrlServeurCas);
        EXPECT_TRUE(r.LoginDirect);
        // The other fields keep a new record's values: every CAS URL derives from the hub.
        EXPECT_TRUE(r.ConfigStandard);
        EXPECT_EQ(kId, p->GetParametresCas()->GetId());
        EXPECT_EQ(u"EduConnect", p->GetParametresCas()->GetNom());
    }
    // Three distinct https hubs, each on the relay's path.
    std::vector<String> hubs;
    for (TypeEnvironnementDeploiement e : {ED_Production, ED_PreProduction, ED_Developpement}) {
        const String url = TParametresDelegationEduConnect::UrlHub(e);
        // A search backwards from position 0 can match only at index 0, so this is a test of the
        // prefix.
        EXPECT_EQ(0u, url.rfind(u"https://", 0));
        // The path has 15 characters, so a last match at size - 15 means that the URL ends with
        // it.
        EXPECT_EQ(url.size() - 15, url.rfind(u"/EduConnect/cas"));
        // Each hub is compared with those already seen, which covers each pair once.
        for (const String& autre : hubs)
            EXPECT_NE(autre, url);
        hubs.push_back(url);
    }
}

// A new source identifier reaches the inner settings through Initialiser only; their
// identifier and name stay those of the construction.
TEST(ParametresDelegationEduConnect, SourceDesParametresCas) {
    TFabriqueCas fabrique;
    Ref<TParametresDelegationEduConnect> p = Nouveaux();
    EXPECT_EQ(kIdSource, p->GetParametresCas()->GetIdSourceIdentifiant());
    p->SetIdSourceIdentifiant(kAutreSource);
    EXPECT_EQ(kIdSource, p->GetParametresCas()->GetIdSourceIdentifiant());
    // The three arguments differ from those of the construction, so the checks below separate what
    // is passed on, the source, from what is not.
    p->Initialiser(kAutreSource, u"Autre nom", kAutreSource);
    EXPECT_EQ(kAutreSource, p->GetParametresCas()->GetIdSourceIdentifiant());
    EXPECT_EQ(kId, p->GetParametresCas()->GetId());
    EXPECT_EQ(u"EduConnect", p->GetParametresCas()->GetNom());
    EXPECT_EQ(u"Autre nom", p->GetNom());
}

TEST(ParametresDelegationEduConnect, XmlReferencesEtRelecture) {
    // No CAS factory is registered in this test, so the reference files hold what settings without
    // inner CAS settings write.
    Ref<TParametresDelegationEduConnect> neufs = Nouveaux();
    EXPECT_EQ(Reference("ParametresEduConnectNeufs.xml"), XmlDelegation(*neufs, true));
    Ref<TParametresDelegationEduConnect> pleins = Pleins();
    const String xml = XmlDelegation(*pleins, true);
    EXPECT_EQ(Reference("ParametresEduConnectPleins.xml"), xml);
    // The pilot flag and the URLs are written also without the full flag.
    EXPECT_EQ(Reference("ParametresEduConnectPleinsResume.xml"), XmlDelegation(*pleins, false));

    // Starts with the pilot flag off and no URL, so what is found after the reading can only come
    // from the XML.
    Ref<TParametresDelegationEduConnect> lu = Nouveaux();
    lu->DeserialiserDepuisXml(Lu(xml).Get(), 3);
    EXPECT_TRUE(lu->GetEstPilote());
    EXPECT_EQ(pleins->GetUrlsDeServicesDeclarees(), lu->GetUrlsDeServicesDeclarees());
    // Three and not two: the duplicate added by Pleins survives writing and reading.
    EXPECT_EQ(3u, lu->GetUrlsDeServicesDeclarees().size());
    // The environment is not in the XML.
    EXPECT_EQ(ED_Production, lu->GetEnvironnement());

    // Read back from the new settings' XML: both cleared.
    lu->DeserialiserDepuisXml(Lu(XmlDelegation(*neufs, true)).Get(), 3);
    EXPECT_FALSE(lu->GetEstPilote());
    // Reading replaces the list and does not append to it: three URLs before, none after.
    EXPECT_TRUE(lu->GetUrlsDeServicesDeclarees().empty());

    lu->SetUrlsDeServicesDeclarees({u"https://une.essai.invalid/"});
    EXPECT_EQ(std::vector<String>{u"https://une.essai.invalid/"}, lu->GetUrlsDeServicesDeclarees());
}

TEST(ParametresDelegationEduConnect, FluxTypeReferenceEtTronque) {
    TFabriqueCas fabrique;
    Ref<TParametresDelegationEduConnect> pleins = Pleins();
    const TBytes octets = FluxDe(*pleins);
    // Building the string from two iterators keeps zero bytes, where a C string would stop at the
    // first one.
    EXPECT_EQ(ReferenceOctets("ParametresEduConnectPleins.flux"),
              std::string(octets.begin(), octets.end()));

    // Read by production settings: the pre-production hub, and the stream's source.
    Ref<TParametresDelegationEduConnect> lu = Nouveaux(ED_Production);
    // Another source is set first, so finding kIdSource afterwards shows that it came from the
    // stream and reached the inner settings.
    lu->Initialiser(kId, u"EduConnect", kAutreSource);
    LireFlux(*lu, octets);
    EXPECT_EQ(ED_PreProduction, lu->GetEnvironnement());
    // The inner settings were built with the production hub; reading the environment has to
    // refresh them or they would keep it.
    EXPECT_EQ(TParametresDelegationEduConnect::UrlHub(ED_PreProduction), UrlServeurCas(*lu));
    EXPECT_EQ(kIdSource, lu->GetParametresCas()->GetIdSourceIdentifiant());
    // Neither the pilot flag nor the URLs travel in the stream.
    EXPECT_FALSE(lu->GetEstPilote());
    EXPECT_TRUE(lu->GetUrlsDeServicesDeclarees().empty());

    AttendreTronquesRefuses(
        octets,
        [] {
            // Name and environment both differ from those in the stream, so a truncated reading
            // that applied either before failing would be caught.
            Ref<TParametresDelegationEduConnect> p = Nouveaux(ED_Developpement);
            p->Initialiser(kId, u"Intacte", kAutreSource);
            return p;
        },
        [](TParametresDelegationEduConnect& p) {
            EXPECT_EQ(u"Intacte", p.GetNom());
            EXPECT_EQ(ED_Developpement, p.GetEnvironnement());
        });
}

// Pilot flag, URLs and environment are neither compared nor copied.
TEST(ParametresDelegationEduConnect, EgaliteEtCopieIgnorentLesChampsEduConnect) {
    Ref<TParametresDelegationEduConnect> pleins = Pleins();
    Ref<TParametresDelegationEduConnect> neufs = Nouveaux(ED_Developpement);
    // Only these two values are aligned with Pleins; the pilot flag, the URLs and the environment
    // still differ when equality is asked.
    neufs->SetActif(true);
    neufs->SetEntityIdForce(u"urn:entite:forcee");
    EXPECT_TRUE(neufs->EstEgal(pleins.Get()));
    neufs->CopierDepuis(pleins.Get());
    EXPECT_FALSE(neufs->GetEstPilote());
    EXPECT_TRUE(neufs->GetUrlsDeServicesDeclarees().empty());
    EXPECT_EQ(ED_Developpement, neufs->GetEnvironnement());
}

TEST(ParametresDelegationEduConnect, Instanciateurs) {
    TFabriqueCas fabrique;
    TInstanciateurParametresDelegationEduConnect developpement(nullptr, ED_Developpement);
    const Ref<IParametresDelegationAuthentification> vide =
        developpement.Instancier(kId, u"", kIdSource);
    // No default name.
    EXPECT_TRUE(vide->GetNom().empty());
    Ref<IParametresDelegationAuthentificationEduConnect> edu;
    ASSERT_TRUE(Supports<IParametresDelegationAuthentificationEduConnect>(vide.Get(), edu));
    EXPECT_EQ(TParametresDelegationEduConnect::UrlHub(ED_Developpement),
              edu->GetParametresCas()->GetParamAuthCas().UrlServeurCas);
    EXPECT_EQ(kIdSource, edu->GetIdSourceIdentifiant());
    EXPECT_EQ(kId, edu->GetId());

    // The overload without arguments does not pass on the environment of the instantiator: a
    // development one yields production settings.
    TObject* blanc = developpement.Instancier();
    auto* p = dynamic_cast<TParametresDelegationEduConnect*>(blanc);
    ASSERT_NE(nullptr, p);
    // Takes charge of the raw pointer once its type is checked; p stays usable as long as this
    // reference lives.
    const Ref<TParametresDelegationEduConnect> garde(p);
    EXPECT_EQ(ED_Production, p->GetEnvironnement());

    Ref<TParametresDelegationEduConnect> pleins = Pleins();
    AttendreReluParSaClasse<IParametresDelegationAuthentificationEduConnect>(*pleins);
}
