// The information providers without a server: what a blank provider answers, what its window
// gives it standing until the server answers, the fixed parts of each protocol, and the
// operations that a disconnected server makes return at once, without a message.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/delegations/ImplFournisseurInformationsCasHttpVellary.h"
#include "administration/delegations/ImplFournisseurInformationsEduConnect.h"
#include "administration/delegations/ImplFournisseurInformationsOidcVar.h"
#include "administration/delegations/ImplFournisseurInformationsSamlHttpVellary.h"
#include "administration/delegations/ImplFournisseurInformationsWsFedHttpVellary.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/delegations/Type_ParametresDelegations.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "windows/Certificat.h"
#include "windows/TestCertificatServeur.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const TGUID kId = StringToGUID(u"{6B0C3E52-1D2A-4F7B-9C8E-0A1B2C3D4E5F}");

// Builds the server's delegation object in memory with no server behind it; the protocol and the
// forced-entity capability are what the tests vary. The result is a second reference, taken before
// the local one is released, so the object outlives this function.
Ref<IDelegationAuthentificationAS> ObjetServeur(TypeDelegationAuthentification AProtocole,
                                                bool AEntityIdForce) {
    Ref<TDelegationAuthentificationAS> objet(Creer<TDelegationAuthentificationAS>(true));
    objet->Affecter(AProtocole, {}, {}, true, AEntityIdForce, {});
    return Ref<IDelegationAuthentificationAS>(objet.Get());
}

using TFabrique = std::function<Ref<IInstanciateurFournisseurInformationDelegation>()>;

template <class I>
TFabrique Fabrique() {
    return [] {
        return Ref<IInstanciateurFournisseurInformationDelegation>(Creer<I>(nullptr, nullptr));
    };
}

} // namespace

// Each protocol's blank provider: zero identifier, empty name until its window sets one, the
// forced-entity capability of the server's object, no fixed modes or spaces, no window
// without a factory.
TEST(FournisseursInformationsDelegation, FournisseurVierge) {
    struct TCas {
        TypeDelegationAuthentification Protocole;
        TFabrique Instanciateur;
    };
    const TCas cas[] = {
        {daCAS, Fabrique<TInstanciateurFournisseurInformationsCasHttpVellary>()},
        {daWsFed, Fabrique<TInstanciateurFournisseurInformationsWsFedVelHttp>()},
        {daEduConnect, Fabrique<TInstanciateurFournisseurInformationsEduConnect>()},
        {daSAML, Fabrique<TInstanciateurFournisseurInformationsSamlVelHttp>()},
        {daOidc, Fabrique<TInstanciateurFournisseurInformationsOidc>()},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(int(c.Protocole));
        Ref<IInstanciateurFournisseurInformationDelegation> instanciateur = c.Instanciateur();
        EXPECT_FALSE(instanciateur->CreerFournisseurVierge(nullptr));
        // Both values are tried, so a provider answering a constant would fail one of the two
        // passes.
        for (bool entityIdForce : {false, true}) {
            // The temporary reference ends with this statement, so the answers checked below rest
            // on what the provider itself has kept of the server's object.
            Ref<IFournisseurInformationDelegation> f = instanciateur->CreerFournisseurVierge(
                ObjetServeur(c.Protocole, entityIdForce).Get());
            ASSERT_TRUE(f);
            EXPECT_EQ(c.Protocole, f->GetProtocole());
            EXPECT_EQ(TGUID{}, f->GetIdParametres());
            EXPECT_EQ(u"", f->GetNom());
            EXPECT_EQ(entityIdForce, f->GetGereEntityIdForce());
            EXPECT_TRUE(f->GetModesDeLoginFixes().EstVide());
            EXPECT_TRUE(f->GetEspacesFixes().EstVide());
            EXPECT_FALSE(f->CreerFrameConfiguration());
            f->SetNom(u"ENT académique");
            EXPECT_EQ(u"ENT académique", f->GetNom());
        }
    }
}

// A listed delegation's provider answers from the server's record of it.
TEST(FournisseursInformationsDelegation, DelegationListee) {
    TypeParametresASDelegation p;
    p.IdParametres = kId;
    p.Nom = u"Fédération";
    p.Actif = true;
    p.ModesDeLogin = TypeModesDeLogin{ML_ModeEnseignant};
    p.Espaces = TypeOrdinauxEspaces{3, 5};
    // The first pair of parentheses makes the function, the second runs it to get the factory. The
    // record's identifier, name, modes and spaces must then come back unchanged.
    Ref<IFournisseurInformationDelegation> f =
        Fabrique<TInstanciateurFournisseurInformationsWsFedVelHttp>()()->CreerFournisseur(
            ObjetServeur(daWsFed, false).Get(), p);
    EXPECT_EQ(kId, f->GetIdParametres());
    EXPECT_EQ(u"Fédération", f->GetNom());
    EXPECT_EQ(TypeModesDeLogin{ML_ModeEnseignant}, f->GetModesDeLogin());
    EXPECT_EQ((TypeOrdinauxEspaces{3, 5}), f->GetEspaces());
}

// Without a server the settings stay what the window gave, and the next call asks again (the
// flag stays clear); the template, metadata and declaration operations return at once,
// empty, without a box.
TEST(FournisseursInformationsDelegation, ServeurDeconnecte) {
    // Its message facade notes the boxes.
    essais_serveurs::TBancServeurs banc;
    const Ref<IDelegationAuthentificationAS> objetCas = ObjetServeur(daCAS, false);

    // Built directly, not through its factory, because ParametresCharges() is called on the
    // concrete class. casRef owns the provider; cas is a plain reference to it, valid as long as
    // casRef holds it.
    Ref<TFournisseurInformationsCasVelHttp> casRef(Creer<TFournisseurInformationsCasVelHttp>(
        TypeParametresASDelegation{}, objetCas.Get(), nullptr, nullptr));
    TFournisseurInformationsCasVelHttp& cas = *casRef;
    TypeParametresCas saisis;
    saisis.Nom = u"CAS";
    saisis.UrlDeService = u"https://h/hp";
    cas.SetParametres(saisis);
    EXPECT_EQ(u"https://h/hp", cas.GetParametres().UrlDeService);
    // The getter above has just run without reaching a server. Had it set the flag, the provider
    // would take these values as loaded, and a later call with the server back would not read the
    // real ones.
    EXPECT_FALSE(cas.ParametresCharges());
    // With nothing read, the answer is an empty record: no template, not up to date, date zero.
    const TypeInfosModelesConfiguration infos = cas.GetInfosModelesConfiguration();
    EXPECT_TRUE(infos.Modeles.empty());
    EXPECT_FALSE(infos.EstAJour);
    EXPECT_EQ(0.0, static_cast<double>(infos.Date));
    // Template 3 cannot be read, so there is nothing to compare with, and the settings are not
    // reported as customised.
    EXPECT_FALSE(cas.EstUnModeleCasPersonnalise(saisis, 3));
    EXPECT_EQ(u"", cas.GetModeleConfigurationCas(3).Nom);
    // This returns nothing to check; the test of banc.Boites at the end covers it, as it does the
    // other calls without a result.
    cas.MettreAJourModelesConfiguration(true);

    Ref<IFournisseurInformationDelegation> oidc =
        Fabrique<TInstanciateurFournisseurInformationsOidc>()()->CreerFournisseurVierge(
            ObjetServeur(daOidc, false).Get());
    // Supports fills a second reference, of the protocol's own interface, to the same provider;
    // the common one stays in use for VerifierCertificat further down.
    Ref<IFournisseurInformationOidc> oidcP;
    ASSERT_TRUE(Supports(oidc, oidcP));
    EXPECT_TRUE(oidcP->GetInfosModelesConfiguration().Modeles.empty());
    // The record is a blank one: its identifier is 0, not the 1 that was asked for.
    EXPECT_EQ(0u, oidcP->GetModeleConfigurationOidc(1).IDModeleConfig);

    Ref<IFournisseurInformationDelegation> saml =
        Fabrique<TInstanciateurFournisseurInformationsSamlVelHttp>()()->CreerFournisseurVierge(
            ObjetServeur(daSAML, false).Get());
    Ref<IFournisseurInformationSaml> samlP;
    ASSERT_TRUE(Supports(saml, samlP));
    EXPECT_EQ(u"", samlP->GetFederationMetadata());
    EXPECT_EQ(u"", samlP->GetTexteComplementaire());
    EXPECT_FALSE(samlP->GetIndicateurComplementaire());
    samlP->VerifierUrlMetadata(kId, u"https://idp/metadata");

    Ref<IFournisseurInformationDelegation> edu =
        Fabrique<TInstanciateurFournisseurInformationsEduConnect>()()->CreerFournisseurVierge(
            ObjetServeur(daEduConnect, false).Get());
    Ref<IFournisseurInformationsEduConnect> eduP;
    ASSERT_TRUE(Supports(edu, eduP));
    // A pilot until the server says otherwise.
    EXPECT_TRUE(eduP->GetParametres().EstPilote);
    eduP->DeclarerUrlDeService();
    // EduConnect and OpenID Connect take any certificate.
    EXPECT_NO_THROW(edu->VerifierCertificat(nullptr));
    EXPECT_NO_THROW(oidc->VerifierCertificat(nullptr));

    // One check for the whole test: a box raised by a call above would still be in the list, as
    // nothing here empties it.
    EXPECT_TRUE(banc.Boites.empty());
}

// The HTTP server's CAS window never asks for the identification dialog: asking raises.
TEST(FournisseursInformationsDelegation, FicheConfigClientCasHttp) {
    Ref<IFournisseurInformationDelegation> f =
        Fabrique<TInstanciateurFournisseurInformationsCasHttpVellary>()()->CreerFournisseurVierge(
            ObjetServeur(daCAS, false).Get());
    Ref<IFournisseurInformationCas> cas;
    ASSERT_TRUE(Supports(f, cas));
    // Caught by hand rather than with EXPECT_THROW because the message is checked too. ADD_FAILURE
    // covers a normal return; an exception of another type leaves the test and fails it.
    try {
        cas->GetFicheConfigClient(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const ENotImplemented& e) {
        EXPECT_EQ(u"TFournisseurInformationsCasVelHttp.GetFicheConfigClient", e.Message);
    }
}

// CAS, SAML and WS-Federation delegations check the certificate against their service
// address, which must be https.
TEST(FournisseursInformationsDelegation, CertificatPourUnAdresseHttp) {
    Ref<IFournisseurInformationDelegation> cas =
        Fabrique<TInstanciateurFournisseurInformationsCasHttpVellary>()()->CreerFournisseurVierge(
            ObjetServeur(daCAS, false).Get());
    Ref<IFournisseurInformationDelegation> saml =
        Fabrique<TInstanciateurFournisseurInformationsSamlVelHttp>()()->CreerFournisseurVierge(
            ObjetServeur(daSAML, false).Get());
    Ref<IFournisseurInformationDelegation> wsfed =
        Fabrique<TInstanciateurFournisseurInformationsWsFedVelHttp>()()->CreerFournisseurVierge(
            ObjetServeur(daWsFed, false).Get());
    Ref<IFournisseurInformationCas> casP;
    Ref<IFournisseurInformationSaml> samlP;
    Ref<IFournisseurInformationWsFed> wsfedP;
    // Fatal as one condition, since the three pointers are used below without another check.
    ASSERT_TRUE(Supports(cas, casP) && Supports(saml, samlP) && Supports(wsfed, wsfedP));
    // The address goes in through the protocol's interface while the check runs through the common
    // one. With no server connected, SetParametres is what supplies the address that
    // VerifierCertificat sees.
    TypeParametresCas pc;
    pc.UrlDeService = u"http://h.ex/hp";
    casP->SetParametres(pc);
    TypeParametresSaml ps;
    ps.UrlDeService = u"http://h.ex/hp";
    samlP->SetParametres(ps);
    TypeParametresWsFed pw;
    pw.UrlDeService = u"http://h.ex/hp";
    wsfedP->SetParametres(pw);
    // Bare pointers are enough for the loop, as the references above keep the three providers
    // alive.
    for (IFournisseurInformationDelegation* f : {cas.Get(), saml.Get(), wsfed.Get()}) {
        SCOPED_TRACE(int(f->GetProtocole()));
        try {
            f->VerifierCertificat(nullptr);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            // Checking the text tells this refusal from an exception raised for another reason,
            // such as the null certificate.
            EXPECT_EQ(String(RS_UrlNonHttps), e.Message);
        }
    }
}
