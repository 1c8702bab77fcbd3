#include "administration/delegations/ParametresDelegationCas.h"

#include "administration/delegations/ParametresDelegationSaml.h"
#include "administration/delegations/ReconnaissancePremiereConnexion.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/administration/delegations/EssaisDelegations.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

namespace {

using essais_delegations::AttendreEgalites;
using essais_delegations::AttendreNomsInstancies;
using essais_delegations::AttendreReferencesXml;
using essais_delegations::AttendreReluParSaClasse;
using essais_delegations::AttendreTronquesRefuses;
using essais_delegations::FluxDe;
using essais_delegations::kId;
using essais_delegations::kIdSource;
using essais_delegations::LireFlux;
using essais_delegations::Lu;
using essais_delegations::ReferenceOctets;

Ref<TParametresDelegationCas> Nouveaux() {
    return Ref<TParametresDelegationCas>(Creer<TParametresDelegationCas>());
}

// The full record, with a model, a validation method and errors of its own.
TypeParamAuthCas RecordPlein() {
    TypeParamAuthCas p = essais_delegations::CasPlein();
    p.IDModeleConfig = 7;
    p.UrlValidationCas = u"https://cas.essai.invalid/cas/samlValidate";
    p.ErreursAEnvoyer = {eCAS_TicketManquant, eEduConnect_Academie};
    return p;
}

// Every field set, none at its default.
Ref<TParametresDelegationCas> Pleins() {
    Ref<TParametresDelegationCas> p = Nouveaux();
    p->Initialiser(kId, u"Académie é", kIdSource);
    p->SetEntityIdForce(u"urn:entite:forcee");
    p->SetActif(true);
    p->SetParamAuthCas(RecordPlein());
    Ref<IReconnaissancePremiereConnexion> r = p->GetReconnaissancePremiereConnexion();
    r->SetModePremiereConnexion(mpcChercherParIdentite);
    TypeNomsAttributs noms = r->GetNomsAttributs();
    noms[auNom] = u"sn";
    r->SetNomsAttributs(noms);
    TypeFiltresCategories filtres = r->GetFiltresCategories();
    filtres[puMaitresDeStage].Valeurs = {u"Tuteurs"};
    r->SetFiltresCategories(filtres);
    r->SetIdentifiantIntegrateur(1);
    return p;
}

} // namespace

TEST(ParametresDelegationCas, NeufsEtInstanciateur) {
    Ref<TParametresDelegationCas> p = Nouveaux();
    EXPECT_EQ(daCAS, p->GetProtocole());
    const TypeParamAuthCas r = p->GetParamAuthCas();
    EXPECT_TRUE(r.DirectToutLeTemps && r.ConfigStandard);
    EXPECT_FALSE(r.LoginDirect || r.DirectPasDeReponse || r.AccesInviteSansCAS);
    EXPECT_TRUE(r.ErreursAEnvoyer == kErreursAuthentificationParDefaut);
    ASSERT_TRUE(p->GetReconnaissancePremiereConnexion());
    EXPECT_EQ(mpcRefuserAcces, p->GetReconnaissancePremiereConnexion()->GetModePremiereConnexion());
    // Each new settings object has its own.
    EXPECT_NE(p->GetReconnaissancePremiereConnexion().Get(),
              Nouveaux()->GetReconnaissancePremiereConnexion().Get());

    TInstanciateurParametresDelegationCas instanciateur;
    AttendreNomsInstancies(instanciateur, u"CAS");

    Ref<TParametresDelegationCas> pleins = Pleins();
    ASSERT_EQ(u"Académie é", pleins->GetNom());
    AttendreReluParSaClasse<IParametresDelegationAuthentificationCAS>(*pleins);
}

TEST(ParametresDelegationCas, XmlReferencesEtAllerRetour) {
    Ref<TParametresDelegationCas> pleins = Pleins();
    Ref<TParametresDelegationCas> lu = Nouveaux();
    AttendreReferencesXml("ParametresDelegationCas", *Nouveaux(), *pleins, *lu, u"Académie é");
    EXPECT_TRUE(lu->GetActif());
    EXPECT_TRUE(lu->EstEgal(pleins.Get()));
    EXPECT_EQ(1, lu->GetReconnaissancePremiereConnexion()->GetIdentifiantIntegrateur());
}

TEST(ParametresDelegationCas, XmlVersion2ActiverAuth) {
    const struct {
        const char16_t* enfants;
        int32_t version;
        bool actif;
    } cas[] = {
        {u"<ActiverAuth>true</ActiverAuth>", 2, true},   {u"<ActiverAuth>1</ActiverAuth>", 2, true},
        {u"<ActiverAuth>false</ActiverAuth>", 2, false}, {u"", 2, false},
        {u"<ActiverAuth>true</ActiverAuth>", 3, false},
    };
    for (const auto& c : cas) {
        const String xml = String(u"<Delegation Protocole=\"daCAS\" Id=\"") + GUIDToString(kId) +
                           u"\" Nom=\"n\">" + c.enfants + u"</Delegation>";
        Ref<TParametresDelegationCas> p = Nouveaux();
        p->DeserialiserDepuisXml(Lu(xml).Get(), c.version);
        EXPECT_EQ(c.actif, p->GetActif()) << plateforme::EnUtf8(xml) << " v" << c.version;
    }
}

TEST(ParametresDelegationCas, FluxTypeReferenceEtTronque) {
    Ref<TParametresDelegationCas> p = Pleins();
    const TBytes octets = FluxDe(*p);
    EXPECT_EQ(ReferenceOctets("ParametresDelegationCasPleins.flux"),
              std::string(octets.begin(), octets.end()));

    Ref<TParametresDelegationCas> lu = Nouveaux();
    const Ref<IReconnaissancePremiereConnexion> tenue = lu->GetReconnaissancePremiereConnexion();
    LireFlux(*lu, octets);
    EXPECT_EQ(kId, lu->GetId());
    EXPECT_EQ(u"Académie é", lu->GetNom());
    EXPECT_EQ(kIdSource, lu->GetIdSourceIdentifiant());
    EXPECT_EQ(u"urn:entite:forcee", lu->GetEntityIdForce());
    EXPECT_TRUE(lu->EstEgal(p.Get()));
    // Read in place: the object held is the one updated.
    EXPECT_EQ(tenue.Get(), lu->GetReconnaissancePremiereConnexion().Get());
    EXPECT_EQ(1, tenue->GetIdentifiantIntegrateur());

    AttendreTronquesRefuses(
        octets,
        [] {
            Ref<TParametresDelegationCas> garde = Nouveaux();
            garde->Initialiser(kIdSource, u"garde", kId);
            TypeParamAuthCas r;
            r.UrlServeurCas = u"https://garde.invalid";
            garde->SetParamAuthCas(r);
            return garde;
        },
        [](TParametresDelegationCas& AGarde) {
            EXPECT_EQ(kIdSource, AGarde.GetId());
            EXPECT_EQ(u"garde", AGarde.GetNom());
            EXPECT_EQ(u"https://garde.invalid", AGarde.GetParamAuthCas().UrlServeurCas);
            EXPECT_TRUE(AGarde.GetParamAuthCas().ConfigStandard);
            EXPECT_TRUE(AGarde.GetReconnaissancePremiereConnexion()->EstEgal(
                Nouveaux()->GetReconnaissancePremiereConnexion().Get()));
        });
}

// Assignment shares the first-connection object, as callers expect; a window edits a clone
// so that the settings it was opened on stay as they were until it is validated.
TEST(ParametresDelegationCas, CopieParPartageEtClone) {
    Ref<TParametresDelegationCas> source = Pleins();
    Ref<TParametresDelegationCas> copie = Nouveaux();
    copie->CopierDepuis(source.Get());
    EXPECT_TRUE(copie->EstEgal(source.Get()));
    EXPECT_EQ(u"https://cas.essai.invalid/cas/samlValidate",
              copie->GetParamAuthCas().UrlValidationCas);
    EXPECT_EQ(u"urn:entite:forcee", copie->GetEntityIdForce());
    ASSERT_EQ(source->GetReconnaissancePremiereConnexion().Get(),
              copie->GetReconnaissancePremiereConnexion().Get());
    copie->GetReconnaissancePremiereConnexion()->SetModePremiereConnexion(mpcDoubleAuth);
    EXPECT_EQ(mpcDoubleAuth,
              source->GetReconnaissancePremiereConnexion()->GetModePremiereConnexion());

    // The window's copy: changing it leaves the source alone.
    Ref<TParametresDelegationCas> edition = Nouveaux();
    edition->CopierDepuis(source.Get());
    edition->SetReconnaissancePremiereConnexion(
        TReconnaissancePremiereConnexion::Cloner(source->GetReconnaissancePremiereConnexion().Get())
            .Get());
    EXPECT_NE(source->GetReconnaissancePremiereConnexion().Get(),
              edition->GetReconnaissancePremiereConnexion().Get());
    EXPECT_TRUE(edition->EstEgal(source.Get()));
    const Ref<IReconnaissancePremiereConnexion> clone =
        edition->GetReconnaissancePremiereConnexion();
    clone->SetModePremiereConnexion(mpcChercherParIdProduit);
    TypeNomsAttributs noms = clone->GetNomsAttributs();
    noms[auLogin] = u"identifiant";
    clone->SetNomsAttributs(noms);
    TypeFiltresCategories filtres = clone->GetFiltresCategories();
    filtres[puEleves].Valeurs.push_back(u"Apprentis");
    clone->SetFiltresCategories(filtres);
    clone->SetIdentifiantIntegrateur(0);
    const Ref<IReconnaissancePremiereConnexion> originale =
        source->GetReconnaissancePremiereConnexion();
    EXPECT_EQ(mpcDoubleAuth, originale->GetModePremiereConnexion());
    EXPECT_EQ(u"login", originale->GetNomsAttributs()[auLogin]);
    EXPECT_EQ(u"sn", originale->GetNomsAttributs()[auNom]);
    EXPECT_EQ(std::vector<String>{u"National_1"},
              originale->GetFiltresCategories()[puEleves].Valeurs);
    EXPECT_EQ(1, originale->GetIdentifiantIntegrateur());
    EXPECT_FALSE(edition->EstEgal(source.Get()));

    // Nothing to clone gives nothing.
    EXPECT_EQ(nullptr, TReconnaissancePremiereConnexion::Cloner(nullptr).Get());
    // Null keeps the object held.
    edition->SetReconnaissancePremiereConnexion(nullptr);
    EXPECT_EQ(clone.Get(), edition->GetReconnaissancePremiereConnexion().Get());
}

TEST(ParametresDelegationCas, EgaliteEtMemeServeur) {
    const essais_delegations::TCasEgalite<TypeParamAuthCas> cas[] = {
        {"identiques", [](TypeParamAuthCas&) {}, true, true},
        {"modele", [](TypeParamAuthCas& r) { r.IDModeleConfig = 8; }, false, true},
        {"personnalise", [](TypeParamAuthCas& r) { r.ModelePersonnalisee = false; }, false, true},
        {"connexion directe", [](TypeParamAuthCas& r) { r.LoginDirect = false; }, false, true},
        {"invite", [](TypeParamAuthCas& r) { r.AccesInviteSansCAS = false; }, false, true},
        {"tout le temps", [](TypeParamAuthCas& r) { r.DirectToutLeTemps = true; }, false, true},
        {"sans reponse", [](TypeParamAuthCas& r) { r.DirectPasDeReponse = false; }, false, true},
        {"standard", [](TypeParamAuthCas& r) { r.ConfigStandard = true; }, false, false},
        {"serveur hors configuration standard",
         [](TypeParamAuthCas& r) { r.UrlServeurCas = u"https://autre.invalid"; }, false, true},
        {"connexion", [](TypeParamAuthCas& r) { r.UrlLoginCas = u"https://autre.invalid"; }, false,
         false},
        {"validation", [](TypeParamAuthCas& r) { r.UrlValidationCas = u"https://autre.invalid/v"; },
         false, false},
        {"attribut utilise", [](TypeParamAuthCas& r) { r.UtiliserAttributLogin = false; }, false,
         true},
        {"attribut", [](TypeParamAuthCas& r) { r.AttributLogin = u"mail"; }, false, true},
        {"courriel actif", [](TypeParamAuthCas& r) { r.ActiverEMail = false; }, false, true},
        {"adresse", [](TypeParamAuthCas& r) { r.AdresseEMail = u"x@essai.invalid"; }, false, true},
        {"erreurs", [](TypeParamAuthCas& r) { r.ErreursAEnvoyer.Exclure(eCAS_TicketManquant); },
         false, true},
    };
    AttendreEgalites(cas, &Pleins, &TParametresDelegationCas::GetParamAuthCas,
                     &TParametresDelegationCas::SetParamAuthCas);
    // The first-connection objects count for equality, not for the server.
    Ref<TParametresDelegationCas> p = Pleins();
    Ref<TParametresDelegationCas> autre = Pleins();
    autre->GetReconnaissancePremiereConnexion()->SetIdentifiantIntegrateur(0);
    EXPECT_FALSE(p->EstEgal(autre.Get()));
    EXPECT_TRUE(p->EstMemeServeur(autre.Get()));

    // In standard configuration only the server's URL names the server.
    const struct {
        bool standardAutre;
        const char16_t* serveurAutre;
        const char16_t* loginAutre;
        bool memeServeur;
    } standards[] = {{true, u"https://cas.ex", u"https://l.ex", true},
                     {true, u"https://cas.ex/", u"", false},
                     {false, u"https://cas.ex", u"", false}};
    for (const auto& c : standards) {
        Ref<TParametresDelegationCas> a = Nouveaux();
        Ref<TParametresDelegationCas> b = Nouveaux();
        TypeParamAuthCas ra;
        ra.UrlServeurCas = u"https://cas.ex";
        a->SetParamAuthCas(ra);
        TypeParamAuthCas rb;
        rb.ConfigStandard = c.standardAutre;
        rb.UrlServeurCas = c.serveurAutre;
        rb.UrlLoginCas = c.loginAutre;
        b->SetParamAuthCas(rb);
        EXPECT_EQ(c.memeServeur, a->EstMemeServeur(b.Get()))
            << c.standardAutre << plateforme::EnUtf8(c.serveurAutre);
    }
}

TEST(ParametresDelegationCas, ConnexionDirecteInviteEtAttributs) {
    Ref<TParametresDelegationCas> p = Nouveaux();
    TypeParamAuthCas r;
    r.LoginDirect = true;
    r.DirectToutLeTemps = false;
    p->SetParamAuthCas(r);
    // Unlike WS-Federation, the direct login alone is enough.
    EXPECT_TRUE(p->EstLoginDirect());
    p->SetAccesInvite(true);
    EXPECT_TRUE(p->GetParamAuthCas().AccesInviteSansCAS);
    EXPECT_TRUE(p->GetAccesInvite());

    EXPECT_EQ(u"", p->GetUrnAttributLogin());
    r.UtiliserAttributLogin = true;
    r.AttributLogin = u"uid";
    p->SetParamAuthCas(r);
    EXPECT_EQ(u"http://www.ja-sig.org/products/cas/uid", p->GetUrnAttributLogin());
    EXPECT_EQ(u"http://www.ja-sig.org/products/cas/categories", p->GetUrnAttribut(auCategories));
    EXPECT_EQ(u"http://www.ja-sig.org/products/cas/idVellary", p->GetUrnAttribut(auIdProduit));
}
