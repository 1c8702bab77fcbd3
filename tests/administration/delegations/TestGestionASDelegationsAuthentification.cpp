// The delegation manager of the HTTP server entity against the simulated server, over the
// real channel: what a refresh builds, what each operation sends, the wait for the identity
// provider's contact under the test's clock, the failures shown through the message facade,
// and the providers' settings read once.

#include "administration/delegations/GestionASDelegationsAuthentification.h"

#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/ImplFournisseursInformationProtocoleDelegation.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/delegations/Type_ParametresDelegations.h"
#include "administration/screens/GestionASAdminEcouteHttp.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Format.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/support/HorlogeEssai.h"
#include "windows/Certificat.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kG1 = "{11111111-1111-4111-8111-111111111111}";
const char* const kG2 = "{22222222-2222-4222-8222-222222222222}";
const char* const kG3 = "{33333333-3333-4333-8333-333333333333}";
const char* const kG4 = "{44444444-4444-4444-8444-444444444444}";

TGUID Guid(const char* AGuid) {
    return StringToGUID(plateforme::DeUtf8(AGuid));
}

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// The bench's wait, except for the manager's pauses: those move the test's clock to their
// end at once, and are counted with the milliseconds they took.
class TAttentePausesVirtuelles : public essais_serveurs::TAttenteEssai {
public:
    void Attendre(IConditionFinDAttente* ACondition, int64_t ADelaiMaxAvantVerif) override {
        if (!Horloge || !dynamic_cast<TConditionAttenteDelai*>(ACondition)) {
            essais_serveurs::TAttenteEssai::Attendre(ACondition, ADelaiMaxAvantVerif);
            return;
        }
        ++Pauses;
        const uint64_t debut = Horloge->Maintenant();
        if (ADelaiMaxAvantVerif > 0) Horloge->Avancer(static_cast<uint64_t>(ADelaiMaxAvantVerif));
        while (!ACondition->EstAtteinte(false, false))
            Horloge->Avancer(1);
        DureePausesMs += Horloge->Maintenant() - debut;
    }
    essais::THorlogeEssai* Horloge = nullptr;
    int Pauses = 0;
    uint64_t DureePausesMs = 0;
};

// The product's HTTP server without the CAS providers' factory.
class TServeurHttpSansCas : public TGestionServeurAdministreServeurHttpVellary {
public:
    using TGestionServeurAdministreServeurHttpVellary::TGestionServeurAdministreServeurHttpVellary;
    Ref<IInstanciateurFournisseurInformationDelegation>
    GetInstanciateurFournisseurDelegation(uint8_t AGenre) override {
        if (AGenre == 1) return {};
        return TGestionServeurAdministreServeurHttpVellary::GetInstanciateurFournisseurDelegation(
            AGenre);
    }
};

class GestionASDelegations_ : public ::testing::Test {
protected:
    void SetUp() override {
        // The server's descriptions of its protocols travel as serialisable objects.
        ParametresASDelegationAuthentification::DeclarerClassesSerialisables();
        Ref<TAttentePausesVirtuelles> attente(Creer<TAttentePausesVirtuelles>());
        FAttente = attente.Get();
        banc->Attente = Ref<IAttente>(attente.Get());
    }
    void Demarrer(const std::vector<std::string>& ALignes = {}) {
        // The peer's refusals come back as its own exception class.
        pair_serveur::Declarer();
        ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube, ALignes));
        gestion = http.Entite->GetObjet<TGestionASDelegationsAuthentification>();
        ASSERT_TRUE(gestion);
    }
    void TearDown() override {
        gestion = nullptr;
        http.Deconnecter();
        banc.reset();
    }
    std::string Etat(const std::string& ACle) { return http.Serveur->Etat()[ACle]; }
    // The boxes shown since the last call.
    std::vector<std::string> Boites() {
        std::vector<std::string> r;
        for (const String& b : banc->Boites)
            r.push_back(U8(b));
        banc->Boites.clear();
        return r;
    }
    Ref<IFournisseurInformationDelegation> Fournisseur(size_t AIndex) {
        return gestion->Delegations().at(AIndex).FournisseurInformation;
    }

    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    TGestionASDelegationsAuthentification* gestion = nullptr;
    TAttentePausesVirtuelles* FAttente = nullptr;
};

const std::vector<std::string> kTroisDelegations = {
    "delegation protocole cas 0,1 2,3 1",
    std::string("delegation ajouter cas\t") + kG1 + "\tENT un\t1",
    std::string("delegation ajouter cas\t") + kG2 + "\tENT deux\t0",
    std::string("delegation ajouter saml\t") + kG3 + "\tFédération\t1",
};

} // namespace

// One entry per delegation, in the server's order, each with a provider of its protocol;
// the protocol's modes and spaces from the server's object; the queries over them.
TEST_F(GestionASDelegations_, ActualiserConstruitLesEntrees) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(kTroisDelegations));
    gestion->Actualiser();
    const auto& d = gestion->Delegations();
    ASSERT_EQ(3u, d.size());
    const struct {
        TypeDelegationAuthentification Protocole;
        const char* Id;
        const char* Nom;
        bool Actif;
    } attendu[] = {{daCAS, kG1, "ENT un", true},
                   {daCAS, kG2, "ENT deux", false},
                   {daSAML, kG3, "Fédération", true}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(attendu[i].Protocole, d[i].Protocole);
        EXPECT_EQ(Guid(attendu[i].Id), d[i].IdParametres);
        EXPECT_EQ(attendu[i].Nom, U8(d[i].Nom));
        EXPECT_EQ(attendu[i].Actif, d[i].Actif);
        ASSERT_TRUE(d[i].FournisseurInformation);
        EXPECT_EQ(attendu[i].Protocole, d[i].FournisseurInformation->GetProtocole());
        EXPECT_EQ(d[i].IdParametres, d[i].FournisseurInformation->GetIdParametres());
        EXPECT_EQ(d[i].Nom, d[i].FournisseurInformation->GetNom());
    }
    EXPECT_EQ((TypeModesDeLogin{ML_ModeAdministratif, ML_ModeEnseignant}),
              gestion->GetModesDeLoginProtocole(daCAS));
    EXPECT_EQ((TypeOrdinauxEspaces{2, 3}), gestion->GetEspacesProtocole(daCAS));
    EXPECT_TRUE(gestion->AccepteDelegationsMultiples(daCAS));
    EXPECT_FALSE(gestion->AccepteDelegationsMultiples(daEduConnect));
    EXPECT_TRUE(gestion->ExisteDelegation(daCAS));
    EXPECT_TRUE(gestion->ExisteDelegation(daSAML));
    EXPECT_FALSE(gestion->ExisteDelegation(daEduConnect));
    EXPECT_FALSE(gestion->ExisteDelegation(daOidc));
    // The first delegation of a protocol decides.
    ASSERT_TRUE(gestion->GetPremierFournisseur(daCAS));
    EXPECT_EQ(Guid(kG1), gestion->GetPremierFournisseur(daCAS)->GetIdParametres());
    EXPECT_FALSE(gestion->GetPremierFournisseur(daOidc));
    EXPECT_EQ(Fournisseur(0)->GetModesDeLogin(), gestion->GetModesDeLoginDelegation(daCAS));
    EXPECT_TRUE(gestion->GetModesDeLoginDelegation(daOidc).EstVide());
    EXPECT_TRUE(gestion->GetEspacesDelegation(daEduConnect).EstVide());
    // A blank provider for a protocol the server offers.
    Ref<IFournisseurInformationDelegation> vierge = gestion->CreerNouveauFournisseur(daOidc);
    ASSERT_TRUE(vierge);
    EXPECT_EQ(daOidc, vierge->GetProtocole());
    EXPECT_EQ(TGUID{}, vierge->GetIdParametres());
    // No certificate thumbprint on the server: none here.
    EXPECT_TRUE(gestion->EmpreinteCertificat().empty());
    EXPECT_FALSE(gestion->Certificat());

    // Every refresh makes new providers.
    const Ref<IFournisseurInformationDelegation> avant = Fournisseur(0);
    gestion->Actualiser();
    EXPECT_NE(avant.Get(), Fournisseur(0).Get());
}

// A protocol whose factory is missing contributes nothing and gets no blank provider; the
// first assignments read back come from the first delegation of each protocol.
TEST_F(GestionASDelegations_, ProtocoleSansInstanciateurIgnore) {
    Ref<IVerrouillageAdministrationAuthentification> verrou(banc->Verrou.Get());
    http.CreerEntite = [&](IFabriqueConnecteursServicesCommunication* AFabrique, const String& ACle,
                           IInformationApplication* AConsole) {
        return static_cast<TGestionServeurAdministreServeurHttpVellary*>(Creer<TServeurHttpSansCas>(
            AFabrique, ACle, verrou.Get(), banc->Gestion.Get(), AConsole, nullptr, nullptr,
            banc->Attente.Get(), nullptr, nullptr, nullptr));
    };
    ASSERT_NO_FATAL_FAILURE(Demarrer(kTroisDelegations));
    EXPECT_FALSE(gestion->Instanciateurs()[0]);
    gestion->Actualiser();
    ASSERT_EQ(1u, gestion->Delegations().size());
    EXPECT_EQ(daSAML, gestion->Delegations()[0].Protocole);
    EXPECT_FALSE(gestion->ExisteDelegation(daCAS));
    EXPECT_FALSE(gestion->DelegationAS(daCAS));
    EXPECT_TRUE(gestion->GetModesDeLoginProtocole(daCAS).EstVide());
    EXPECT_FALSE(gestion->CreerNouveauFournisseur(daCAS));
    EXPECT_TRUE(gestion->CreerNouveauFournisseur(daSAML));
}

// Two delegations of one identifier (version-2 settings of one name) are told to the journal
// once, naming both; the next refreshes do not repeat it.
TEST_F(GestionASDelegations_, CollisionSignaleeUneFois) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({std::string("delegation ajouter cas\t") + kG1 + "\tENT",
                                      std::string("delegation ajouter saml\t") + kG2 + "\tAutre",
                                      std::string("delegation ajouter saml\t") + kG1 + "\tENT"}));
    // The entity's refresh service may have refreshed it already.
    gestion->Actualiser();
    gestion->Actualiser();
    std::vector<std::string> avertissements;
    for (const String& l : banc->Journal->Lignes)
        if (U8(l).find("Délégations") != std::string::npos) avertissements.push_back(U8(l));
    EXPECT_EQ(
        std::vector<std::string>{std::string("Avertissement Délégations de même identifiant (") +
                                 kG1 + ") : « ENT », « ENT »"},
        avertissements);
}

// The assignments go in one call of five entries, CAS to OpenID Connect, each with its own
// protocol's modes and spaces; the refresh then reads them back.
TEST_F(GestionASDelegations_, AffectationsEnCinqEntrees) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(kTroisDelegations));
    TGestionASDelegationsAuthentification::TypeModesParProtocole modes{};
    TGestionASDelegationsAuthentification::TypeEspacesParProtocole espaces{};
    modes[daAucune] = TypeModesDeLogin{ML_VieScolaire}; // not sent
    modes[daCAS] = TypeModesDeLogin{ML_ModeEnseignant};
    espaces[daCAS] = TypeOrdinauxEspaces{1, 4};
    modes[daSAML] = TypeModesDeLogin{ML_ModeAdministratif, ML_VieScolaire};
    espaces[daOidc] = TypeOrdinauxEspaces{7};
    gestion->AffecterModesDeLoginOuEspaces(modes, espaces);
    EXPECT_EQ("cas/1/1.4;wsfed//;educonnect//;saml/0.2/;oidc//7", Etat("delegationaffectations"));
    EXPECT_EQ((TypeModesDeLogin{ML_ModeEnseignant}), gestion->GetModesDeLoginDelegation(daCAS));
    EXPECT_EQ((TypeOrdinauxEspaces{1, 4}), gestion->GetEspacesDelegation(daCAS));
    EXPECT_EQ((TypeModesDeLogin{ML_ModeAdministratif, ML_VieScolaire}),
              gestion->GetModesDeLoginDelegation(daSAML));
    EXPECT_TRUE(Boites().empty());
}

// Activation, deletion and the certificate reach the server, each followed by a refresh.
TEST_F(GestionASDelegations_, ActivationSuppressionCertificat) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(kTroisDelegations));
    gestion->Actualiser();
    gestion->AffecterActif(daCAS, Guid(kG1), false);
    EXPECT_EQ("cas:ENT un:0", Etat("delegationactivations"));
    EXPECT_FALSE(gestion->Delegations().at(0).Actif);
    gestion->SupprimerConfiguration(daCAS, Guid(kG2));
    EXPECT_EQ("cas:ENT deux", Etat("delegationsuppressions"));
    ASSERT_EQ(2u, gestion->Delegations().size());
    EXPECT_EQ(daSAML, gestion->Delegations()[1].Protocole);
    // No certificate: an empty thumbprint is sent and none is kept.
    gestion->AffecterCertificat(nullptr);
    EXPECT_EQ("", Etat("delegationempreinte"));
    EXPECT_FALSE(gestion->Certificat());
    // These catch nothing: the server's refusal reaches the caller.
    EXPECT_THROW(gestion->AffecterActif(daCAS, Guid(kG4), true), Exception);
    EXPECT_TRUE(Boites().empty());
}

// Creating a delegation: CAS and OpenID Connect make no pause; SAML and WS-Federation pause
// 1000 ms per pass until the server reached the identity provider, at most 16 passes.
TEST_F(GestionASDelegations_, CreationAttendLeContact) {
    essais::THorlogeEssai horloge;
    FAttente->Horloge = &horloge;
    const struct {
        TypeDelegationAuthentification Protocole;
        std::string Contact; // the steering line's state and count, empty for the default
        int Pauses;
    } cas[] = {
        {daCAS, "", 0},
        {daOidc, "", 0},
        // Already contacted: one pass.
        {daSAML, "", 1},
        {daSAML, "encours 2", 3},
        {daWsFed, "erreur 1", 1},
        // Never contacted: the sixteen passes.
        {daSAML, "encours -1", 16},
        {daWsFed, "encours -1", 16},
    };
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    gestion->Actualiser();
    int numero = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.Protocole));
        SCOPED_TRACE(c.Contact);
        http.Serveur->Commander("delegation contact " +
                                (c.Contact.empty() ? std::string("contacte 0") : c.Contact));
        Ref<IFournisseurInformationDelegation> f = gestion->CreerNouveauFournisseur(c.Protocole);
        ASSERT_TRUE(f);
        const String nom = Format(u"Nouvelle %d", {++numero});
        f->SetNom(nom);
        Ref<IFournisseurInformationSaml> saml;
        Ref<IFournisseurInformationWsFed> wsfed;
        Ref<IFournisseurInformationCas> casP;
        Ref<IFournisseurInformationOidc> oidc;
        if (Supports(f, saml)) {
            TypeParametresSaml p = saml->GetParametres();
            p.Nom = nom;
            p.URLMetadataServeur = u"https://idp.ex/metadata";
            saml->SetParametres(p);
        } else if (Supports(f, wsfed)) {
            TypeParametresWsFed p = wsfed->GetParametres();
            p.Nom = nom;
            wsfed->SetParametres(p);
        } else if (Supports(f, casP)) {
            TypeParametresCas p = casP->GetParametres();
            p.Nom = nom;
            casP->SetParametres(p);
        } else if (Supports(f, oidc)) {
            TypeParametresOidc p = oidc->GetParametres();
            p.Nom = nom;
            oidc->SetParametres(p);
        }
        FAttente->Pauses = 0;
        FAttente->DureePausesMs = 0;
        TGUID id{};
        gestion->CreerParametres(id, f.Get());
        EXPECT_TRUE(Boites().empty());
        EXPECT_NE(TGUID{}, id);
        EXPECT_EQ(c.Pauses, FAttente->Pauses);
        EXPECT_GE(FAttente->DureePausesMs, 1000u * c.Pauses);
        EXPECT_LT(FAttente->DureePausesMs, 1001u * c.Pauses + 1);
        // The new delegation is listed.
        bool listee = false;
        for (const auto& d : gestion->Delegations())
            listee = listee || (d.IdParametres == id && d.Nom == nom && d.Protocole == c.Protocole);
        EXPECT_TRUE(listee);
    }
}

// A failed modification or creation is shown once with the server's message, no title; a
// failed modification does not refresh.
TEST_F(GestionASDelegations_, EchecsMontres) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(kTroisDelegations));
    gestion->Actualiser();
    Boites();
    http.Serveur->Commander("panne ModifierParametresCas refusé par le serveur");
    const Ref<IFournisseurInformationDelegation> avant = Fournisseur(0);
    gestion->ModifierParametres(avant.Get());
    EXPECT_EQ(std::vector<std::string>{"refusé par le serveur"}, Boites());
    EXPECT_EQ(avant.Get(), Fournisseur(0).Get());
    EXPECT_EQ("", Etat("delegationmodifiees"));

    http.Serveur->Commander("panne CreerParametresCas création impossible");
    Ref<IFournisseurInformationDelegation> f = gestion->CreerNouveauFournisseur(daCAS);
    f->SetNom(u"Nouvelle");
    TGUID id{};
    gestion->CreerParametres(id, f.Get());
    EXPECT_EQ(std::vector<std::string>{"création impossible"}, Boites());
    EXPECT_EQ(TGUID{}, id);
    EXPECT_EQ(3u, gestion->Delegations().size());
    EXPECT_EQ("", Etat("delegationcreees"));
}

// A modification reaches the server with the provider's settings and refreshes; EduConnect's
// changes nothing, not even the providers.
TEST_F(GestionASDelegations_, ModificationEtEduConnect) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer({std::string("delegation ajouter cas\t") + kG1 + "\tENT un",
                  std::string("delegation ajouter educonnect\t") + kG2 + "\tÉduc",
                  "ecoute url https://h/hp"}));
    http.Entite->GetObjet<TGestionASAdminEcouteHttp>()->Actualiser();
    gestion->Actualiser();
    ASSERT_EQ(2u, gestion->Delegations().size());
    const Ref<IFournisseurInformationDelegation> cas = Fournisseur(0);
    gestion->ModifierParametres(cas.Get());
    // The HTTP server's provider gives its public address as service address.
    EXPECT_EQ("cas:ENT un:https://h/hp", Etat("delegationmodifiees"));
    EXPECT_NE(cas.Get(), Fournisseur(0).Get());

    const Ref<IFournisseurInformationDelegation> edu = Fournisseur(1);
    ASSERT_EQ(daEduConnect, edu->GetProtocole());
    const std::string lectures = Etat("delegationlectures");
    gestion->ModifierParametres(edu.Get());
    EXPECT_EQ(edu.Get(), Fournisseur(1).Get());
    EXPECT_EQ("cas:ENT un:https://h/hp", Etat("delegationmodifiees"));
    EXPECT_EQ(lectures, Etat("delegationlectures"));
    EXPECT_TRUE(Boites().empty());
}

// A server gone: the modification shows "Service non recensé" with the service's GUID, and
// neither it nor a refresh changes the data.
TEST_F(GestionASDelegations_, ServeurDeconnecte) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(kTroisDelegations));
    gestion->Actualiser();
    const Ref<IFournisseurInformationDelegation> avant = Fournisseur(0);
    http.Serveur->Tuer();
    ASSERT_TRUE(http.Attendre([&] { return http.Entite->EstDeconnecte(); }));
    Boites();
    gestion->ModifierParametres(avant.Get());
    EXPECT_EQ(
        std::vector<std::string>{"Service non recensé {05EECDF0-2C02-4F37-8679-E54776E8E939}"},
        Boites());
    gestion->Actualiser();
    ASSERT_EQ(3u, gestion->Delegations().size());
    EXPECT_EQ(avant.Get(), Fournisseur(0).Get());
    // The provider asks nothing and keeps its flag clear.
    Ref<IFournisseurInformationCas> casP;
    ASSERT_TRUE(Supports(avant, casP));
    EXPECT_EQ(u"", casP->GetParametres().UrlDeService);
    ASSERT_TRUE(http.Serveur->Demarrer());
}

// The providers read their settings from the server the first time only (the loaded flag);
// the HTTP server's ones give its public address as service address, the server's own while
// that is empty; a new SAML delegation shows the public address; EduConnect's declared
// address is the public one whatever the case of its letters.
TEST_F(GestionASDelegations_, ParametresDesFournisseurs) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(
        {std::string("delegation ajouter educonnect\t") + kG4 + "\tÉduc",
         "delegation educonnect 1 https://autre.ex,https://H.ex/HP", "ecoute urlcalculee"}));
    auto* ecoute = http.Entite->GetObjet<TGestionASAdminEcouteHttp>();
    ecoute->Actualiser();
    ASSERT_EQ(u"", ecoute->GetUrlPubliqueServeur());
    gestion->Actualiser();

    // No public address: the address the server keeps.
    Ref<IFournisseurInformationDelegation> f = gestion->CreerNouveauFournisseur(daCAS);
    Ref<IFournisseurInformationCas> cas;
    ASSERT_TRUE(Supports(f, cas));
    TypeParametresCas p = cas->GetParametres();
    p.Nom = u"ENT";
    p.UrlDeService = u"https://serveur.ex/ent";
    cas->SetParametres(p);
    f->SetNom(u"ENT");
    TGUID id{};
    gestion->CreerParametres(id, f.Get());
    ASSERT_EQ("cas:ENT:https://serveur.ex/ent", Etat("delegationcreees"));
    ASSERT_TRUE(gestion->GetPremierFournisseur(daCAS));
    ASSERT_TRUE(Supports(gestion->GetPremierFournisseur(daCAS), cas));
    auto* impl = dynamic_cast<TFournisseurInformationsCas*>(cas.Get());
    ASSERT_TRUE(impl);
    EXPECT_FALSE(impl->ParametresCharges());
    const int lectures = std::stoi(Etat("delegationlectures"));
    EXPECT_EQ(u"https://serveur.ex/ent", cas->GetParametres().UrlDeService);
    EXPECT_TRUE(impl->ParametresCharges());
    EXPECT_EQ(id, cas->GetParametres().IdParametres);
    EXPECT_EQ(u"ENT", cas->GetParametres().Nom);
    EXPECT_EQ(std::to_string(lectures + 1), Etat("delegationlectures"));

    // With a public address, the next refresh's providers show it.
    http.Serveur->Commander("ecoute url https://h.ex/hp");
    ecoute->Actualiser();
    gestion->Actualiser();
    ASSERT_TRUE(Supports(gestion->GetPremierFournisseur(daCAS), cas));
    EXPECT_EQ(u"https://h.ex/hp", cas->GetParametres().UrlDeService);
    Ref<IFournisseurInformationSaml> saml;
    ASSERT_TRUE(Supports(gestion->CreerNouveauFournisseur(daSAML), saml));
    EXPECT_EQ(u"https://h.ex/hp", saml->GetParametres().UrlDeService);
    EXPECT_FALSE(dynamic_cast<TFournisseurInformationsSaml*>(saml.Get())->ParametresCharges());

    Ref<IFournisseurInformationsEduConnect> edu;
    ASSERT_TRUE(Supports(gestion->GetPremierFournisseur(daEduConnect), edu));
    EXPECT_TRUE(edu->GetParametres().UrlDeServiceDeclaree);
    EXPECT_TRUE(edu->GetParametres().EstPilote);
    http.Serveur->Commander("delegation educonnect 0 https://autre.ex,https://h.ex/hp/x");
    gestion->Actualiser();
    ASSERT_TRUE(Supports(gestion->GetPremierFournisseur(daEduConnect), edu));
    EXPECT_FALSE(edu->GetParametres().UrlDeServiceDeclaree);
    EXPECT_FALSE(edu->GetParametres().EstPilote);
    EXPECT_TRUE(Boites().empty());
}

// The providers' template, metadata, check and declaration calls reach the server's services
// with the delegation's identity; a failure of one is shown, without title, and answers what
// it had.
TEST_F(GestionASDelegations_, ServicesDesFournisseurs) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer({std::string("delegation ajouter cas\t") + kG1 + "\tENT",
                  std::string("delegation ajouter saml\t") + kG2 + "\tFédé",
                  std::string("delegation ajouter wsfed\t") + kG3 + "\tAdfs",
                  std::string("delegation ajouter educonnect\t") + kG4 + "\tÉduc",
                  "modeles ajouter cas\t7\tENT Sud\tL'ENT du sud\thttps://doc.ex\tsud.ex",
                  "modeles ajouter oidc\t9\tENT Nord\tL'ENT du nord\thttps://doc.ex\tnord.ex",
                  "delegation metadata <EntityDescriptor/>"}));
    gestion->Actualiser();
    Ref<IFournisseurInformationCas> cas;
    Ref<IFournisseurInformationSaml> saml;
    Ref<IFournisseurInformationWsFed> wsfed;
    Ref<IFournisseurInformationsEduConnect> edu;
    ASSERT_TRUE(Supports(gestion->GetPremierFournisseur(daCAS), cas));
    ASSERT_TRUE(Supports(gestion->GetPremierFournisseur(daSAML), saml));
    ASSERT_TRUE(Supports(gestion->GetPremierFournisseur(daWsFed), wsfed));
    ASSERT_TRUE(Supports(gestion->GetPremierFournisseur(daEduConnect), edu));
    Ref<IFournisseurInformationOidc> oidc;
    ASSERT_TRUE(Supports(gestion->CreerNouveauFournisseur(daOidc), oidc));

    const TypeInfosModelesConfiguration modelesCas = cas->GetInfosModelesConfiguration();
    ASSERT_EQ(1u, modelesCas.Modeles.size());
    EXPECT_EQ(7u, modelesCas.Modeles[0].IDModeleConfig);
    EXPECT_EQ(u"sud.ex", modelesCas.Modeles[0].DomaineENT);
    const TypeParametresCas modele = cas->GetModeleConfigurationCas(7);
    EXPECT_EQ(u"ENT Sud", modele.Nom);
    EXPECT_EQ(u"https://sud.ex/cas", modele.ParamAuthCas.UrlServeurCas);
    EXPECT_FALSE(cas->EstUnModeleCasPersonnalise(modele, 7));
    TypeParametresCas change = modele;
    change.ParamAuthCas.UrlServeurCas = u"https://autre.ex/cas";
    EXPECT_TRUE(cas->EstUnModeleCasPersonnalise(change, 7));
    cas->MettreAJourModelesConfiguration(true);
    const TypeInfosModelesConfiguration modelesOidc = oidc->GetInfosModelesConfiguration();
    ASSERT_EQ(1u, modelesOidc.Modeles.size());
    EXPECT_EQ(9u, oidc->GetModeleConfigurationOidc(9).IDModeleConfig);
    oidc->MettreAJourModelesConfiguration(false);
    EXPECT_EQ("1,0", Etat("modelesmaj"));

    EXPECT_EQ(u"<EntityDescriptor/>", saml->GetFederationMetadata());
    EXPECT_EQ(u"<EntityDescriptor/>", wsfed->GetFederationMetadata());
    saml->VerifierUrlMetadata(Guid(kG4), u"https://idp.ex/saml");
    wsfed->VerifierUrlMetadata(Guid(kG4), u"https://idp.ex/wsfed");
    EXPECT_EQ("saml:Fédé:https://idp.ex/saml,wsfed:Adfs:https://idp.ex/wsfed",
              Etat("integrationverifications"));
    edu->DeclarerUrlDeService();
    EXPECT_EQ("1", Etat("integrationdeclarations"));
    EXPECT_TRUE(Boites().empty());

    // A failure: shown, and the empty answer.
    http.Serveur->Commander("panne GetTypeInfosModelesConfiguration modèles indisponibles");
    EXPECT_TRUE(cas->GetInfosModelesConfiguration().Modeles.empty());
    http.Serveur->Commander("panne GetFederationMetadata métadonnées indisponibles");
    EXPECT_EQ(u"", saml->GetFederationMetadata());
    EXPECT_EQ((std::vector<std::string>{"modèles indisponibles", "métadonnées indisponibles"}),
              Boites());
    EXPECT_TRUE(banc->Boites.empty());
}
