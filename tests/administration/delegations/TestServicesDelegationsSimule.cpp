// The delegation services of the HTTP server against the simulated server, through the
// product's HTTP server entity and the real channel: the numbers the operations go by on the
// wire, each settings record there and back, the server's state steered and read back, and
// the notifications that answer the checks, on the main thread.

#include "administration/delegations/NotifAS_IntegrationWsFed.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/delegations/ParametresASDelegationCAS.h"
#include "administration/delegations/ParametresASDelegationSaml.h"
#include "administration/delegations/ServiceASGestionDelegationsAuthentifications.h"
#include "administration/delegations/ServiceASModelesDelegations.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "communication/I_Interlocuteur.h"
#include "communication/InvocateurMultipleCS.h"
#include "communication/ProxyServiceInvocable.h"
#include "foundation/declarations/NotifAS_IntegrationEduConnect.h"
#include "foundation/declarations/NotifAS_IntegrationSaml.h"
#include "foundation/declarations/ServiceASIntegrationEduConnect.h"
#include "foundation/declarations/ServiceASIntegrationSaml.h"
#include "foundation/declarations/ServiceASIntegrationWsFed.h"
#include "foundation/rtti/ChampsRTTI.h"
#include "platform/rtl/Aleatoire.h"
#include "serialization/formats/I_ContexteSerialisation.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// A described value as text, field by field: two records are equal when their texts are.
template <class T>
std::string Texte(const T& AValeur) {
    // The value is read through its type information, so T must be a described type. When two
    // records differ, the failure message shows both texts and therefore the field at fault.
    return U8(TValeurTypee::Lire(&AValeur, TypeInfo<T>()).ToString());
}

// Notes the method number of every call that goes through it, then passes it on.
class TInvocateurEspion : public TObjetInterfacable, public virtual IInvocateurService {
    KT_CLASSE(TInvocateurEspion, TObjetInterfacable)
public:
    explicit TInvocateurEspion(IInvocateurService* AOrigine)
        : TObjetInterfacable(true), FOrigine(AOrigine) {}
    // The queries are passed on too, so the proxy gets the same answers about its client, waiting
    // mode and serialisation context with the spy in place as without it.
    uint32_t GetTypeDeClient() override { return FOrigine->GetTypeDeClient(); }
    bool GetSansAttenteReponse() override { return FOrigine->GetSansAttenteReponse(); }
    Ref<IContexteSerialisation> GetContexteSerialisation() override {
        return FOrigine->GetContexteSerialisation();
    }
    void Invoquer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                  TBytes& ARequete, uint32_t AOptions, bool AAsynchronePossible) override {
        // Noted before the call is passed on, so the number is kept even when the call throws, as
        // it does for the operations refused for an unknown identifier.
        Indices.push_back(AIndiceMethode);
        FOrigine->Invoquer(AReponse, AGuidService, AIndiceMethode, ARequete, AOptions,
                           AAsynchronePossible);
    }

    std::vector<int32_t> Indices;

private:
    // A counted reference: the original invoker stays alive while the proxy points to the spy
    // instead.
    Ref<IInvocateurService> FOrigine;
};

// The notifications received, each with whether it came on the test's (main) thread.
struct TRecu {
    // The protocol and the outcome, such as "saml erreur" or "wsfed reussite"; for EduConnect, the
    // name followed by two digits.
    std::string Quoi;
    TGUID IdAppel;
    // The error message after a failure, or the text built by TexteClaims after a success.
    std::string Texte;
    TypeStatutContactServeur Statut;
    bool FilPrincipal;
};

class TRecus {
public:
    void Noter(const std::string& AQuoi, const TGUID& AId, const std::string& ATexte,
               TypeStatutContactServeur AStatut) {
        // The thread is compared here, at the moment of the notification, because that is what the
        // tests check; by the time they read the list, the calling thread could no longer be
        // known.
        Liste.push_back({AQuoi, AId, ATexte, AStatut, std::this_thread::get_id() == FPrincipal});
    }
    std::vector<TRecu> Liste;

private:
    // Taken when the object is built. TRecus is a member of the fixture, so this is the thread on
    // which the fixture is constructed, the one that also runs the test.
    std::thread::id FPrincipal = std::this_thread::get_id();
};

// Flattens the result into one line, the login address and then " uri=description" for each claim
// in order, such as "address urn:oid:1=uid urn:oid:2=mail". Without claims, the address stands
// alone. SAML and WS-Federation successes share this form, so the tests check both in the same
// way.
std::string TexteClaims(const String& AUrlLogin, const std::vector<TypeClaim>& AClaims) {
    std::string texte = U8(AUrlLogin);
    for (const TypeClaim& c : AClaims)
        texte += " " + U8(c.Uri) + "=" + U8(c.Description);
    return texte;
}

class TAbonneSaml : public TObjetInterfacable, public virtual INotifASIntegrationSaml {
    KT_CLASSE(TAbonneSaml, TObjetInterfacable)
public:
    explicit TAbonneSaml(TRecus* ARecus) : TObjetInterfacable(true), FRecus(*ARecus) {}
    void SurErreurVerificationMetadata(TGUID AIdAppel, String AMessage,
                                       TypeStatutContactServeur AStatut) override {
        FRecus.Noter("saml erreur", AIdAppel, U8(AMessage), AStatut);
    }
    void SurReussiteVerificationMetadata(TGUID AIdAppel, String AUrlLogin,
                                         std::vector<TypeClaim> AClaims,
                                         TypeStatutContactServeur AStatut) override {
        FRecus.Noter("saml reussite", AIdAppel, TexteClaims(AUrlLogin, AClaims), AStatut);
    }

private:
    // A reference to the fixture's record, which must outlive the subscriber. In the fixture it is
    // declared before the references to the subscribers, so it is destroyed after them.
    TRecus& FRecus;
};

class TAbonneWsFed : public TObjetInterfacable, public virtual INotifASIntegrationWsFed {
    KT_CLASSE(TAbonneWsFed, TObjetInterfacable)
public:
    explicit TAbonneWsFed(TRecus* ARecus) : TObjetInterfacable(true), FRecus(*ARecus) {}
    void SurErreurVerificationMetadata(TGUID AIdAppel, String AMessage,
                                       TypeStatutContactServeur AStatut) override {
        FRecus.Noter("wsfed erreur", AIdAppel, U8(AMessage), AStatut);
    }
    // The success arrives here as a whole settings record, where SAML passes the address and the
    // claims separately. The login address and the claims are what is kept of it.
    void SurReussiteVerificationMetadata(TGUID AIdAppel, TypeParamAuthWsFed AParamAuthWsFed,
                                         TypeStatutContactServeur AStatut) override {
        FRecus.Noter("wsfed reussite", AIdAppel,
                     TexteClaims(AParamAuthWsFed.UrlLogin, AParamAuthWsFed.Claims), AStatut);
    }

private:
    TRecus& FRecus;
};

class TAbonneEduConnect : public TObjetInterfacable, public virtual INotifASIntegrationEduConnect {
    KT_CLASSE(TAbonneEduConnect, TObjetInterfacable)
public:
    explicit TAbonneEduConnect(TRecus* ARecus) : TObjetInterfacable(true), FRecus(*ARecus) {}
    void SurResulatDeclarationUrl(bool AUrlDeclaree, bool AEstPilote) override {
        // This notification carries neither call identifier nor contact state, so an empty
        // identifier and scs_Inconnu fill their places. The first digit says whether the address
        // was declared, the second whether the school is a pilot: "educonnect 11" means both.
        FRecus.Noter(std::string("educonnect ") + (AUrlDeclaree ? "1" : "0") +
                         (AEstPilote ? "1" : "0"),
                     {}, "", scs_Inconnu);
    }

private:
    TRecus& FRecus;
};

KT_DEFINIR_CLASSE(TInvocateurEspion, TObjetInterfacable, IInvocateurService)
KT_DEFINIR_CLASSE(TAbonneSaml, TObjetInterfacable, INotifASIntegrationSaml)
KT_DEFINIR_CLASSE(TAbonneWsFed, TObjetInterfacable, INotifASIntegrationWsFed)
KT_DEFINIR_CLASSE(TAbonneEduConnect, TObjetInterfacable, INotifASIntegrationEduConnect)

const TGUID kIdCas = StringToGUID(u"{6F1C2A3B-0D4E-4F51-8A62-7B3C4D5E6F70}");
// Fixed values, so that Table() can name the delegations in the server's starting lines and the
// tests can ask for those same ones later.
const TGUID kIdEduConnect = StringToGUID(u"{1A2B3C4D-5E6F-4071-8293-A4B5C6D7E8F9}");

// Gives each test its own bench and its own simulated server, connected through a pipe and
// starting with one CAS and one EduConnect delegation. Tests steer the server with Commander, act
// through the services as the console would, then read what the server recorded with Etat. Those
// waiting for notifications call Abonner first.
class ServicesDelegationsSimule_ : public ::testing::Test {
protected:
    void SetUp() override {
        // Declared before the connection, so the delegation classes are known by the time one of
        // their objects comes through the channel.
        ParametresASDelegationAuthentification::DeclarerClassesSerialisables();
        ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube, Table()));
    }
    void TearDown() override {
        // FSaml tells whether Abonner was called, since the three references are set together. The
        // entity is tested as well because TearDown also runs when the connection in SetUp failed.
        if (http.Entite && FSaml) {
            TGestionnaireInvocateursMultiplesCS* n = http.Entite->GetNotifieurMessagesServeur();
            n->GetInvocateur<INotifASIntegrationSaml>()->Desabonner(FSaml);
            n->GetInvocateur<INotifASIntegrationWsFed>()->Desabonner(FWsFed);
            n->GetInvocateur<INotifASIntegrationEduConnect>()->Desabonner(FEduConnect);
        }
        FSaml = nullptr;
        FWsFed = nullptr;
        FEduConnect = nullptr;
        // The connection was built on the bench, so it is closed while the bench still exists, and
        // the bench is destroyed last.
        http.Deconnecter();
        banc.reset();
    }

    // Lines that set the server's starting state: protocol, identifier and name separated by tabs,
    // then 1 for an active delegation. The CAS line gives that last field and the EduConnect line
    // leaves it out.
    virtual std::vector<std::string> Table() const {
        return {"delegation ajouter cas\t" + U8(GUIDToString(kIdCas)) + "\tENT de l'académie\t1",
                "delegation ajouter educonnect\t" + U8(GUIDToString(kIdEduConnect)) +
                    "\tEduConnect"};
    }

    template <class I>
    Ref<I> Service() {
        return http.Entite->GetService<I>();
    }
    Ref<IServiceASGestionDelegationsAuthentifications> Delegations() {
        return Service<IServiceASGestionDelegationsAuthentifications>();
    }
    std::string Etat(const std::string& ANom) { return http.Serveur->Etat()[ANom]; }
    // Insists on "ok", so a mistyped command is reported where it is sent and not as a puzzling
    // result later. A failed ASSERT leaves this method but not the test that called it. A command
    // expected to be refused has to go to http.Serveur directly.
    void Commander(const std::string& ALigne) { ASSERT_EQ("ok", http.Serveur->Commander(ALigne)); }

    // The subscribers of the three notifications, as the editing windows subscribe.
    std::vector<TRecu>& Abonner() {
        // To be called once per test, after the connection: a second call would replace the
        // references that TearDown needs to unsubscribe the first subscribers. The list returned
        // is the live one, so a test can keep the reference and watch it grow.
        TGestionnaireInvocateursMultiplesCS* n = http.Entite->GetNotifieurMessagesServeur();
        FSaml = Ref<INotifASIntegrationSaml>(Creer<TAbonneSaml>(&FRecus));
        FWsFed = Ref<INotifASIntegrationWsFed>(Creer<TAbonneWsFed>(&FRecus));
        FEduConnect = Ref<INotifASIntegrationEduConnect>(Creer<TAbonneEduConnect>(&FRecus));
        n->GetInvocateur<INotifASIntegrationSaml>()->Abonner(FSaml, false);
        n->GetInvocateur<INotifASIntegrationWsFed>()->Abonner(FWsFed, false);
        n->GetInvocateur<INotifASIntegrationEduConnect>()->Abonner(FEduConnect, false);
        return FRecus.Liste;
    }

    // Held by pointer so that TearDown can destroy it at a chosen moment, after the disconnection.
    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    // Initialised from *banc, so it must stay declared after it: members are built in the order of
    // their declaration.
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    TRecus FRecus;
    Ref<INotifASIntegrationSaml> FSaml;
    Ref<INotifASIntegrationWsFed> FWsFed;
    Ref<INotifASIntegrationEduConnect> FEduConnect;
};

TypePremiereReconnaissance PremiereReconnaissance() {
    TypePremiereReconnaissance r;
    r.ModePremiereConnexion = mpcDoubleAuth;
    // Gives each name its own letter, attributA, attributB and so on, so that two names exchanged
    // on the way would change the text compared.
    for (size_t i = 0; i < r.NomsAttributs.size(); ++i)
        r.NomsAttributs[i] = u"attribut" + String(1, static_cast<Char>(u'A' + i));
    r.FiltresCategories[puEleves].Valeurs = {u"eleve", u"National_elv"};
    r.FiltresCategories[puPersonnelsTechniques].Valeurs = {u"tech"};
    return r;
}

// A CAS record filled for the round trip, with distinct addresses, a model number and a non-ASCII
// mail address, so that a lost, moved or badly encoded field changes its text.
TypeParamAuthCas ParamAuthCas() {
    TypeParamAuthCas r;
    r.IDModeleConfig = 42;
    r.ModelePersonnalisee = true;
    // These four neighbouring flags alternate between true and false, so a shift by one place
    // would show.
    r.LoginDirect = true;
    r.DirectToutLeTemps = false;
    r.DirectPasDeReponse = true;
    r.ConfigStandard = false;
    r.UrlServeurCas = u"https://cas.ex/cas";
    r.UrlLoginCas = u"https://cas.ex/cas/login";
    r.UrlValidationCas = u"https://cas.ex/cas/serviceValidate";
    r.UtiliserAttributLogin = true;
    r.AttributLogin = u"uid";
    r.ActiverEMail = true;
    r.AdresseEMail = u"admin@école.fr";
    r.ErreursAEnvoyer = {eCAS_IdentifiantSujet, eCAS_Conf_RNE, eCAS_ErreurFormatDateNaissance};
    return r;
}

TypeParamAuthWsFed ParamAuthWsFed() {
    TypeParamAuthWsFed r;
    r.FEmpreinteSHA1Chiffrement = u"A1B2C3";
    r.FEntityId = u"urn:essai";
    r.RechercheParIdentite = true;
    r.DirectPasDeReponse = true;
    r.AccesInviteSansWsFed = true;
    // Set by index, with the other entries left as built, so a name that came back in another
    // position would be noticed. The group filters below work the same way, one profile having one
    // value and another two.
    r.NamespacesAttributs[auwfIdentifiantUnique] = u"http://schemas/upn";
    r.NamespacesAttributs[auwfGroupe] = u"http://schemas/group";
    r.Claims = {{u"http://schemas/upn", u"UPN"}, {u"http://schemas/group", u"Groupe"}};
    r.FiltresGroupes[puProfesseurs].Valeurs = {u"profs"};
    r.FiltresGroupes[puPersonnelsTechniques].Valeurs = {u"agents", u"techniciens"};
    r.URLMetadataServeur = u"https://adfs.ex/FederationMetadata/2007-06/FederationMetadata.xml";
    r.UrlLogin = u"https://adfs.ex/adfs/ls";
    return r;
}

// The operations go by their numbers, after the three of the base interface: the number each
// call carries on the wire, and the operation the server ran for it.
TEST_F(ServicesDelegationsSimule_, NumerosDesOperationsSurLeFil) {
    struct Cas {
        TGUID Service;
        const char* Operation;
        // Counted from 1 within the service's own interface, without the operations of the base
        // interface.
        int32_t Numero;
        std::function<void()> Appeler;
    };
    const Ref<IServiceASGestionDelegationsAuthentifications> d = Delegations();
    const Ref<IServiceASModelesDelegations> m = Service<IServiceASModelesDelegations>();
    const Ref<IServiceASIntegrationSaml> saml = Service<IServiceASIntegrationSaml>();
    const Ref<IServiceASIntegrationWsFed> wsfed = Service<IServiceASIntegrationWsFed>();
    const Ref<IServiceASIntegrationEduConnect> edu = Service<IServiceASIntegrationEduConnect>();
    const TGUID g = IServiceASGestionDelegationsAuthentifications::IID;
    // An empty identifier, which matches no delegation. The operations that look one up may refuse
    // it, but by then the number has been sent and the server has noted the operation.
    const TGUID id{};
    // Arguments and results for the calls in the table. Their contents do not matter here, but
    // they have to live as long as the table, whose functions capture them by reference.
    TBytes empreinte;
    bool booleen = false;
    TArrayDelegationAuthentification objets;
    TypeParamAuthCas cas;
    TypePremiereReconnaissance premiere;
    TypeParamAuthWsFed ws;
    String texte;
    TypeStatutContactServeur statut = scs_Inconnu;
    TypeParametresSaml ps;
    TypeParametresEduconnect pe;
    TypeParametresOidc po;
    const Cas table[] = {
        {g, "GetInfos", 1, [&] { d->GetInfos(empreinte, booleen, objets); }},
        {g, "RecupererParametresCas", 2,
         [&] { d->RecupererParametresCas(id, cas, premiere, texte); }},
        {g, "RecupererParametresWsFed", 3,
         [&] { d->RecupererParametresWsFed(id, ws, texte, statut); }},
        {g, "RecupererParametresSaml", 4, [&] { d->RecupererParametresSaml(id, ps); }},
        {g, "RecupererParametresEduConnect", 5, [&] { d->RecupererParametresEduConnect(id, pe); }},
        {g, "RecupererParametresOidc", 6, [&] { d->RecupererParametresOidc(id, po); }},
        {g, "CreerParametresCas", 7, [&] { d->CreerParametresCas(u"n", u"u", cas, premiere); }},
        {g, "ModifierParametresCas", 8,
         [&] { d->ModifierParametresCas(id, u"n", u"u", cas, premiere); }},
        {g, "CreerParametresWsFed", 9, [&] { d->CreerParametresWsFed(u"n", u"u", ws); }},
        {g, "ModifierParametresWsFed", 10,
         [&] { d->ModifierParametresWsFed(id, u"n", u"u", ws, true); }},
        {g, "CreerParametresSaml", 11, [&] { d->CreerParametresSaml(ps); }},
        {g, "ModifierParametresSaml", 12, [&] { d->ModifierParametresSaml(ps); }},
        {g, "CreerParametresOidc", 13, [&] { d->CreerParametresOidc(po); }},
        {g, "ModifierParametresOidc", 14, [&] { d->ModifierParametresOidc(po); }},
        {g, "AffecterEmpreinteCertificat", 15,
         [&] {
             d->AffecterEmpreinteCertificat({1, 2});
         }},
        {g, "AffecterActif", 16, [&] { d->AffecterActif(daCAS, id, true); }},
        {g, "AffecterModesDeLoginOuEspaces", 17, [&] { d->AffecterModesDeLoginOuEspaces({}); }},
        {g, "SupprimerConfiguration", 18, [&] { d->SupprimerConfiguration(daSAML, id); }},
        {g, "GetFederationMetadata", 19, [&] { d->GetFederationMetadata(); }},
        {IServiceASModelesDelegations::IID, "GetTypeInfosModelesConfiguration", 1,
         [&] { m->GetTypeInfosModelesConfiguration(daCAS); }},
        {IServiceASModelesDelegations::IID, "MettreAJourModelesConfiguration", 2,
         [&] { m->MettreAJourModelesConfiguration(false); }},
        {IServiceASModelesDelegations::IID, "GetModeleConfigurationCas", 3,
         [&] { m->GetModeleConfigurationCas(7); }},
        {IServiceASModelesDelegations::IID, "GetModeleConfigurationOidc", 4,
         [&] { m->GetModeleConfigurationOidc(7); }},
        {IServiceASModelesDelegations::IID, "EstUnModeleCasPersonnalise", 5,
         [&] { m->EstUnModeleCasPersonnalise({}, 7); }},
        {IServiceASIntegrationSaml::IID, "VerifierUrlMetadata", 1,
         [&] { saml->VerifierUrlMetadata(id, id, u"n", u"https://idp"); }},
        {IServiceASIntegrationWsFed::IID, "GetFederationMetadata", 1,
         [&] { wsfed->GetFederationMetadata(id, u"n"); }},
        {IServiceASIntegrationWsFed::IID, "VerifierUrlMetadata", 2,
         [&] { wsfed->VerifierUrlMetadata(id, id, u"n", u"https://idp"); }},
        {IServiceASIntegrationEduConnect::IID, "DeclarerUrlDeService", 1,
         [&] { edu->DeclarerUrlDeService(); }},
        {IServiceASIntegrationEduConnect::IID, "GetUrlDeServiceDeclaree", 2,
         [&] { edu->GetUrlDeServiceDeclaree(); }},
    };
    for (const Cas& c : table) {
        SCOPED_TRACE(c.Operation);
        // The services obtained above call through the proxy registered for their interface, so
        // replacing that proxy's invoker diverts their calls without obtaining them again.
        const Ref<IProxyServiceInvocable> proxy =
            http.Entite->InterlocuteurServeur()->GetListeProxies()->GetProxy(c.Service);
        ASSERT_TRUE(proxy);
        const Ref<IInvocateurService> origine = proxy->GetInvocateur();
        const Ref<TInvocateurEspion> espion(Creer<TInvocateurEspion>(origine.Get()));
        proxy->SetInvocateur(espion.Get());
        try {
            c.Appeler();
        } catch (const Exception&) {
            // An unknown identifier is refused, after the server ran the operation.
        }
        // Put back after a refusal as well as after a success. Otherwise the next row for the same
        // service would take this spy for the original, and the spies would pile up one behind
        // another.
        proxy->SetInvocateur(origine.Get());
        // The base interface takes 0, 1 and 2, so an operation's wire number is its own number
        // plus 2: GetInfos, number 1, goes as 3 and AffecterActif, number 16, as 18. Comparing the
        // whole list also proves that the operation made exactly one call.
        ASSERT_EQ(std::vector<int32_t>{c.Numero + 2}, espion->Indices);
        EXPECT_EQ(c.Operation, http.Serveur->Appels().back());
    }
}

TEST_F(ServicesDelegationsSimule_, GetInfosDonneLesProtocolesEtLeursDelegations) {
    Commander("delegation empreinte 0A1B2C");
    Commander("delegation gereentityid 1");
    // Login modes 0 and 2, spaces 3 and 200, then 0 for no multiple delegations and 1 for a forced
    // entity identifier. The checks on the SAML object below read back these same values.
    Commander("delegation protocole saml 0,2 3,200 0 1");
    // Takes OIDC away, which leaves the four protocols expected below.
    Commander("delegation sansprotocole oidc");
    TBytes empreinte;
    bool gere = false;
    TArrayDelegationAuthentification objets;
    Delegations()->GetInfos(empreinte, gere, objets);

    EXPECT_EQ((TBytes{0x0A, 0x1B, 0x2C}), empreinte);
    EXPECT_TRUE(gere);
    ASSERT_EQ(4u, objets.size());
    // The later checks pick protocols by position, so this order is settled first. The size is
    // asserted before the loop, which would otherwise read past the end of this array if a fifth
    // object came back.
    const TypeDelegationAuthentification ordre[] = {daCAS, daWsFed, daEduConnect, daSAML};
    for (size_t i = 0; i < objets.size(); ++i)
        EXPECT_EQ(ordre[i], objets[i]->GetProtocole()) << i;
    // Each protocol's description as the server's class of it.
    EXPECT_TRUE(Interroger<IDelegationCASAS>(objets[0].Get()));
    EXPECT_TRUE(Interroger<IDelegationSamlAS>(objets[3].Get()));
    const Ref<IDelegationAuthentificationAS>& saml = objets[3];
    EXPECT_TRUE(
        (saml->GetModesDeLogin() == TypeModesDeLogin{ML_ModeAdministratif, ML_VieScolaire}));
    TypeOrdinauxEspaces espaces;
    espaces.Inclure(3).Inclure(200);
    EXPECT_TRUE(saml->GetEspaces() == espaces);
    EXPECT_FALSE(saml->AccepteDelegationsMultiples());
    EXPECT_TRUE(saml->GereEntityIdForce());
    EXPECT_FALSE(objets[2]->AccepteDelegationsMultiples());
    EXPECT_TRUE(objets[0]->AccepteDelegationsMultiples());

    const auto cas = objets[0]->GetParametres();
    ASSERT_EQ(1u, cas->size());
    EXPECT_EQ(kIdCas, (*cas)[0].IdParametres);
    EXPECT_EQ(u"ENT de l'académie", (*cas)[0].Nom);
    EXPECT_TRUE((*cas)[0].Actif);
    EXPECT_EQ(1u, objets[2]->GetParametres()->size());
    // WS-Federation has no delegation yet is still listed: a protocol's object is present whether
    // or not it holds any settings.
    EXPECT_TRUE(objets[1]->GetParametres()->empty());
}

// Each settings record goes to the server and comes back whole, field by field; the server
// saw the names and addresses in their places.
TEST_F(ServicesDelegationsSimule_, ChaqueEnregistrementFaitLAllerRetour) {
    const Ref<IServiceASGestionDelegationsAuthentifications> d = Delegations();

    // The server chooses the identifier and returns it, and the reading below has to use that one.
    const TGUID idCas = d->CreerParametresCas(u"CAS académique", u"https://h/hp", ParamAuthCas(),
                                              PremiereReconnaissance());
    TypeParamAuthCas cas;
    TypePremiereReconnaissance premiere;
    String url;
    ASSERT_TRUE(d->RecupererParametresCas(idCas, cas, premiere, url));
    EXPECT_EQ(Texte(ParamAuthCas()), Texte(cas));
    EXPECT_EQ(Texte(PremiereReconnaissance()), Texte(premiere));
    EXPECT_EQ(u"https://h/hp", url);

    const TGUID idWsFed = d->CreerParametresWsFed(u"ADFS", u"https://h/ws", ParamAuthWsFed());
    TypeParamAuthWsFed ws;
    // Starts as unknown, so the contacted state checked below must have come from the server.
    TypeStatutContactServeur statut = scs_Inconnu;
    ASSERT_TRUE(d->RecupererParametresWsFed(idWsFed, ws, url, statut));
    EXPECT_EQ(Texte(ParamAuthWsFed()), Texte(ws));
    EXPECT_EQ(u"https://h/ws", url);
    EXPECT_EQ(scs_Contacte, statut);

    TypeParametresSaml saml;
    saml.Nom = u"Fédération";
    saml.UrlDeService = u"https://h/saml";
    // This state and the identifier set below are deliberately not what the server will answer.
    // They show that it does not simply send back what the client claimed for these two fields.
    saml.ServeurContacte = scs_Erreur;
    saml.LoginDirect = saml.DirectPasDeReponse = true;
    saml.URLMetadataServeur = u"https://idp.ex/metadata";
    saml.IdentifiantUnique = u"urn:oid:0.9.2342.19200300.100.1.1";
    saml.Claims = {{u"urn:oid:1", u"uid"}, {u"urn:oid:2", u"mail"}};
    saml.IdParametres = plateforme::NouveauGuid();
    const TGUID idSaml = d->CreerParametresSaml(saml);
    TypeParametresSaml samlLu;
    ASSERT_TRUE(d->RecupererParametresSaml(idSaml, samlLu));
    // The server gives its own identifier and its own contact state.
    saml.IdParametres = idSaml;
    saml.ServeurContacte = scs_Contacte;
    EXPECT_EQ(Texte(saml), Texte(samlLu));

    TypeParametresOidc oidc;
    oidc.Nom = u"Connect";
    oidc.UrlDeService = u"https://h/oidc";
    oidc.PremierReconnaissance = PremiereReconnaissance();
    // This is 4294967294, beyond the range of a signed 32-bit integer, so the texts would differ
    // if the number were clipped on the way.
    oidc.IDModeleConfig = 0xFFFFFFFE;
    oidc.UrlWellKnown = u"https://op.ex/.well-known/openid-configuration";
    oidc.DirectToutLeTemps = true;
    const TGUID idOidc = d->CreerParametresOidc(oidc);
    // The identifier is the one field adjusted here; the rest must come back exactly as it was
    // sent.
    oidc.IdParametres = idOidc;
    TypeParametresOidc oidcLu;
    ASSERT_TRUE(d->RecupererParametresOidc(idOidc, oidcLu));
    EXPECT_EQ(Texte(oidc), Texte(oidcLu));

    // The first argument, 1, makes the school a pilot; the addresses declared for it follow,
    // separated by commas.
    Commander("delegation educonnect 1 https://h/hp,https://autre");
    TypeParametresEduconnect edu;
    ASSERT_TRUE(d->RecupererParametresEduConnect(kIdEduConnect, edu));
    EXPECT_EQ(kIdEduConnect, edu.IdParametres);
    EXPECT_EQ(u"EduConnect", edu.Nom);
    EXPECT_TRUE(edu.EstPilote);
    EXPECT_EQ((std::vector<String>{u"https://h/hp", u"https://autre"}),
              edu.UrlsDeServicesDeclarees);

    // Creations are listed in call order as protocol:name:address. The EduConnect delegation is
    // absent because it came from the starting table and not from a creation call.
    EXPECT_EQ("cas:CAS académique:https://h/hp,wsfed:ADFS:https://h/ws,"
              "saml:Fédération:https://h/saml,oidc:Connect:https://h/oidc",
              Etat("delegationcreees"));

    // Modifications keep the identifier.
    d->ModifierParametresWsFed(idWsFed, u"ADFS 2", u"https://h/ws2", ParamAuthWsFed(), true);
    // A SAML record carries its own identifier, so the one just read is changed and sent back,
    // whereas the WS-Federation call above takes the identifier as a separate argument.
    samlLu.Nom = u"Fédération 2";
    d->ModifierParametresSaml(samlLu);
    EXPECT_EQ("wsfed:ADFS 2:https://h/ws2,saml:Fédération 2:https://h/saml",
              Etat("delegationmodifiees"));
    // An identifier the server does not know is refused, and nothing is found for it.
    EXPECT_THROW(d->ModifierParametresCas(plateforme::NouveauGuid(), u"x", u"y", cas, premiere),
                 Exception);
    EXPECT_FALSE(d->RecupererParametresCas(TGUID{}, cas, premiere, url));
}

TEST_F(ServicesDelegationsSimule_, AffectationsActivationsEtSuppressionsAtteignentLeServeur) {
    const Ref<IServiceASGestionDelegationsAuthentifications> d = Delegations();
    TypeOrdinauxEspaces espaces;
    espaces.Inclure(1).Inclure(4);
    d->AffecterModesDeLoginOuEspaces({{daCAS, {ML_ModeEnseignant}, espaces},
                                      {daWsFed, {}, {}},
                                      {daEduConnect, {ML_VieScolaire}, {}},
                                      {daSAML, {}, {}},
                                      {daOidc, {ML_ModeAdministratif, ML_VieScolaire}, {}}});
    // A second call naming CAS alone, with nothing assigned. It must clear CAS without touching
    // the other protocols, which is why EduConnect still has its login mode when it is read back
    // below.
    d->AffecterModesDeLoginOuEspaces({{daCAS, {}, {}}});
    // Each entry is protocol/modes/spaces, with numbers joined by dots, entries by semicolons and
    // calls by a bar. So "cas/1/1.4" is teacher mode with spaces 1 and 4, and the "cas//" after
    // the bar is the second call.
    EXPECT_EQ("cas/1/1.4;wsfed//;educonnect/2/;saml//;oidc/0.2/|cas//",
              Etat("delegationaffectations"));
    d->AffecterActif(daCAS, kIdCas, false);
    d->AffecterActif(daEduConnect, kIdEduConnect, true);
    d->AffecterEmpreinteCertificat({0xDE, 0xAD});
    EXPECT_EQ("cas:ENT de l'académie:0,educonnect:EduConnect:1", Etat("delegationactivations"));
    EXPECT_EQ("DEAD", Etat("delegationempreinte"));
    // The same protocol, another delegation's identifier: refused.
    EXPECT_THROW(d->AffecterActif(daCAS, kIdEduConnect, true), Exception);

    TBytes empreinte;
    bool gere = false;
    TArrayDelegationAuthentification objets;
    d->GetInfos(empreinte, gere, objets);
    // EduConnect is third in the order that GetInfos gives. The activation and the login mode sent
    // above must now be visible through an ordinary reading, not just in the server's log.
    const TypeParametresASDelegation edu = (*objets[2]->GetParametres())[0];
    EXPECT_TRUE(edu.Actif);
    EXPECT_TRUE((edu.ModesDeLogin == TypeModesDeLogin{ML_VieScolaire}));

    d->SupprimerConfiguration(daCAS, kIdCas);
    EXPECT_EQ("cas:ENT de l'académie", Etat("delegationsuppressions"));
    EXPECT_EQ("educonnect:EduConnect:1", Etat("delegations"));
    // EduConnect takes one delegation only.
    Commander("delegation protocole educonnect 0 - 0");
    // Sent straight to the server, since the fixture's Commander accepts nothing but "ok". A
    // refusal repeats the line after "invalide". The CAS delegation that had this identifier has
    // been deleted, so the refusal comes from the limit of one delegation and not from an
    // identifier already in use.
    EXPECT_EQ("invalide delegation ajouter educonnect\t" + U8(GUIDToString(kIdCas)) + "\tDeux",
              http.Serveur->Commander("delegation ajouter educonnect\t" + U8(GUIDToString(kIdCas)) +
                                      "\tDeux"));
}

// A new SAML or WS-Federation delegation reports the state the server was steered to for as
// many reads as it was told, then the contact is made.
TEST_F(ServicesDelegationsSimule_, LeContactDUneNouvelleDelegationSeFaitApresLesLectures) {
    Commander("delegation contact encours 2");
    const Ref<IServiceASGestionDelegationsAuthentifications> d = Delegations();
    TypeParametresSaml saml;
    saml.Nom = u"IdP";
    const TGUID id = d->CreerParametresSaml(saml);
    std::vector<TypeStatutContactServeur> lus;
    // With a count of 2, the first and second readings report the contact in progress, and the
    // third and fourth report it made. Each reading uses up one of the count, so an extra one
    // added here would move the result.
    for (int i = 0; i < 4; ++i) {
        TypeParametresSaml lu;
        ASSERT_TRUE(d->RecupererParametresSaml(id, lu));
        lus.push_back(lu.ServeurContacte);
    }
    EXPECT_EQ((std::vector<TypeStatutContactServeur>{scs_EnCours, scs_EnCours, scs_Contacte,
                                                     scs_Contacte}),
              lus);

    // A count of -1 does not run out: the error is still reported at the third reading.
    Commander("delegation contact erreur -1");
    const TGUID ws = d->CreerParametresWsFed(u"ADFS", u"", {});
    TypeParamAuthWsFed p;
    String url;
    TypeStatutContactServeur statut = scs_Inconnu;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(d->RecupererParametresWsFed(ws, p, url, statut));
        EXPECT_EQ(scs_Erreur, statut);
    }
    // Readings of both protocols are counted together: four for SAML and three for WS-Federation.
    EXPECT_EQ("7", Etat("delegationlectures"));
}

TEST_F(ServicesDelegationsSimule_, ModelesDeConfiguration) {
    // The fields are separated by tabs: number, label, description, documentation address and
    // domain.
    Commander("modeles ajouter cas\t12\tENT Île-de-France\tLe CAS régional\thttps://doc\tent.idf");
    Commander("modeles ajouter oidc\t3\tConnect\tOpenID\thttps://doc/o\top.ex");
    const Ref<IServiceASModelesDelegations> m = Service<IServiceASModelesDelegations>();
    TypeInfosModelesConfiguration infos = m->GetTypeInfosModelesConfiguration(daCAS);
    ASSERT_EQ(1u, infos.Modeles.size());
    EXPECT_EQ(12u, infos.Modeles[0].IDModeleConfig);
    EXPECT_EQ(u"ENT Île-de-France", infos.Modeles[0].Libelle);
    EXPECT_EQ(u"Le CAS régional", infos.Modeles[0].Description);
    EXPECT_EQ(u"https://doc", infos.Modeles[0].URLDocumentation);
    EXPECT_EQ(u"ent.idf", infos.Modeles[0].DomaineENT);
    // Before the first update, the models are listed but marked as not up to date, with a date of
    // zero.
    EXPECT_FALSE(infos.EstAJour);
    EXPECT_EQ(0.0, static_cast<double>(infos.Date));

    m->MettreAJourModelesConfiguration(true);
    // The update was asked for without naming a protocol. It is checked on OIDC, whereas the state
    // before it was read on CAS.
    infos = m->GetTypeInfosModelesConfiguration(daOidc);
    EXPECT_TRUE(infos.EstAJour);
    EXPECT_NE(0.0, static_cast<double>(infos.Date));
    EXPECT_EQ("1", Etat("modelesmaj"));

    TypeParametresCas cas = m->GetModeleConfigurationCas(12);
    EXPECT_EQ(u"ENT Île-de-France", cas.Nom);
    EXPECT_EQ(12u, cas.ParamAuthCas.IDModeleConfig);
    // The model line gave a domain and no CAS address: the address is built from that domain. The
    // OIDC discovery address below comes from its own model in the same way.
    EXPECT_EQ(u"https://ent.idf/cas", cas.ParamAuthCas.UrlServeurCas);
    // The answer depends on the settings passed in, compared with the model of that number: as
    // received they are not customised, and changing one address is enough to make them so.
    EXPECT_FALSE(m->EstUnModeleCasPersonnalise(cas, 12));
    cas.ParamAuthCas.UrlServeurCas = u"https://autre/cas";
    EXPECT_TRUE(m->EstUnModeleCasPersonnalise(cas, 12));
    EXPECT_EQ(u"https://op.ex/.well-known/openid-configuration",
              m->GetModeleConfigurationOidc(3).UrlWellKnown);
    // Number 3 exists, but as an OIDC model. Asking for it as a CAS model must fail, so a number
    // has meaning only within its protocol.
    EXPECT_THROW(m->GetModeleConfigurationCas(3), Exception);
}

// A metadata check is answered later, by a notification that carries the caller's call
// identifier and reaches the console's subscribers on the main thread.
TEST_F(ServicesDelegationsSimule_, LesVerificationsRepondentParNotificationSurLeFilPrincipal) {
    // Subscribed before any check is requested, so that no answer can come before there is
    // somebody to receive it.
    std::vector<TRecu>& recus = Abonner();
    // Makes the server hold its answer until it is told to reply, so the test can look at the time
    // between the request and the notification.
    Commander("integration differer 1");
    Commander("integration reussite https://idp.ex/sso\turn:oid:1=uid\turn:oid:2=mail");
    const TGUID appel = plateforme::NouveauGuid();
    Service<IServiceASIntegrationSaml>()->VerifierUrlMetadata(appel, kIdCas, u"IdP",
                                                              u"https://idp.ex/metadata");
    EXPECT_EQ("saml:IdP:https://idp.ex/metadata", Etat("integrationverifications"));
    // One answer is waiting on the server although the call has already returned: the request does
    // not wait for the check's result.
    EXPECT_EQ("1", Etat("integrationattente"));
    EXPECT_TRUE(recus.empty());

    Commander("integration repondre");
    // Notifications are delivered on the thread that runs this test, so they can be noted while
    // Attendre is running but not during a plain loop over the list.
    ASSERT_TRUE(http.Attendre([&] { return !recus.empty(); }));
    ASSERT_EQ(1u, recus.size());
    EXPECT_EQ("saml reussite", recus[0].Quoi);
    EXPECT_EQ(appel, recus[0].IdAppel);
    EXPECT_EQ("https://idp.ex/sso urn:oid:1=uid urn:oid:2=mail", recus[0].Texte);
    EXPECT_EQ(scs_Contacte, recus[0].Statut);
    EXPECT_TRUE(recus[0].FilPrincipal);

    // A failure, for WS-Federation, sent at the server's next turn without being asked.
    Commander("integration differer 0");
    Commander("integration erreur Métadonnées illisibles");
    const TGUID autre = plateforme::NouveauGuid();
    Service<IServiceASIntegrationWsFed>()->VerifierUrlMetadata(autre, kIdCas, u"ADFS",
                                                               u"https://adfs.ex/md");
    // The list is not cleared between steps, so each wait counts from the start: this one expects
    // a second entry, the next a third.
    ASSERT_TRUE(http.Attendre([&] { return recus.size() == 2; }));
    EXPECT_EQ("wsfed erreur", recus[1].Quoi);
    EXPECT_EQ(autre, recus[1].IdAppel);
    EXPECT_EQ("Métadonnées illisibles", recus[1].Texte);
    EXPECT_EQ(scs_Erreur, recus[1].Statut);
    EXPECT_TRUE(recus[1].FilPrincipal);

    // A notification for a call nobody made.
    Commander("integration fauxid wsfed");
    ASSERT_TRUE(http.Attendre([&] { return recus.size() == 3; }));
    EXPECT_EQ("wsfed reussite", recus[2].Quoi);
    // The subscriber receives it all the same: notifications are not filtered by call, and it is
    // for the receiver to compare IdAppel with the identifier it sent.
    EXPECT_NE(appel, recus[2].IdAppel);
    EXPECT_NE(autre, recus[2].IdAppel);
}

TEST_F(ServicesDelegationsSimule_, DeclarationEduConnect) {
    std::vector<TRecu>& recus = Abonner();
    // Sets the address that the server will declare, since the declaration call itself takes no
    // argument.
    Commander("integration urlservice https://h/hp");
    const Ref<IServiceASIntegrationEduConnect> edu = Service<IServiceASIntegrationEduConnect>();
    EXPECT_FALSE(edu->GetUrlDeServiceDeclaree());
    // Returns no result: the outcome comes with the notification awaited on the next line.
    edu->DeclarerUrlDeService();
    ASSERT_TRUE(http.Attendre([&] { return !recus.empty(); }));
    EXPECT_EQ("educonnect 11", recus[0].Quoi);
    EXPECT_TRUE(recus[0].FilPrincipal);
    EXPECT_TRUE(edu->GetUrlDeServiceDeclaree());
    TypeParametresEduconnect p;
    ASSERT_TRUE(Delegations()->RecupererParametresEduConnect(kIdEduConnect, p));
    // The declaration also shows in the EduConnect settings, so the notification, the service's
    // own answer and the settings agree.
    EXPECT_EQ(std::vector<String>{u"https://h/hp"}, p.UrlsDeServicesDeclarees);

    // Not a pilot school: declared nowhere.
    Commander("delegation educonnect 0");
    edu->DeclarerUrlDeService();
    ASSERT_TRUE(http.Attendre([&] { return recus.size() == 2; }));
    EXPECT_EQ("educonnect 00", recus[1].Quoi);
    // Both requests are counted, including the second, which declared nothing.
    EXPECT_EQ("2", Etat("integrationdeclarations"));
}

} // namespace
