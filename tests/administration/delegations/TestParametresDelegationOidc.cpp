/*
 * Checks the OIDC delegation settings, from the choices they store to what they learn about the
 * provider. The URL, the model, the login flags and the first-connection rules go through XML, the
 * stream and copies, while issuer, addresses, claims and keys come from two cached files.
 * TGestionnaireOidc plays the manager of those files: the settings subscribe to it, a test calls
 * their callbacks by hand, and a text log shows what they asked for and in which order. Settings
 * from Nouveaux and Pleins have no manager, so they discover nothing.
 */
#include "administration/delegations/ParametresDelegationOidc.h"

#include "administration/delegations/InterpreteurOidc.h"
#include "administration/delegations/ParametresDelegationSaml.h"
#include "administration/delegations/ReconnaissancePremiereConnexion.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "tests/administration/delegations/EssaisDelegations.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using essais_delegations::AttendreReferencesXml;
using essais_delegations::AttendreReluParSaClasse;
using essais_delegations::AttendreTronquesRefuses;
using essais_delegations::Donnee;
using essais_delegations::FluxDe;
using essais_delegations::kId;
using essais_delegations::kIdSource;
using essais_delegations::LireFlux;
using essais_delegations::Lu;
using essais_delegations::ReferenceOctets;
using essais_delegations::TEmplacementEssai;
using essais_delegations::XmlDelegation;

// The .invalid domain is reserved and does not resolve, so a test cannot reach a real server by
// mistake.
constexpr const Char* kUrl = u"https://idp.essai.invalid/.well-known/openid-configuration";
// Has to equal the jwks_uri of kDecouverte, with which EtatsDesFichiersCaches compares it.
constexpr const Char* kUrlJwks = u"https://idp.essai.invalid/jwks";

// A discovery document of the provider kUrl names.
constexpr std::string_view kDecouverte =
    R"({"issuer":"https://idp.essai.invalid","jwks_uri":"https://idp.essai.invalid/jwks",)"
    R"("end_session_endpoint":"https://idp.essai.invalid/fin",)"
    R"("userinfo_endpoint":"https://idp.essai.invalid/moi","claims_supported":["sub","email"]})";

// Built without a manager or a location provider, so setting a URL fetches nothing. Tests of the
// cached files call Creer with the full argument list instead.
Ref<TParametresDelegationOidc> Nouveaux() {
    return Ref<TParametresDelegationOidc>(Creer<TParametresDelegationOidc>());
}

// Every field set, none at its default.
Ref<TParametresDelegationOidc> Pleins() {
    Ref<TParametresDelegationOidc> p = Nouveaux();
    p->Initialiser(kId, u"Académie OIDC", kIdSource);
    p->SetActif(true);
    p->SetUrlWellKnown(kUrl);
    // Above 2147483647, the largest signed 32-bit value, so a signed conversion in the XML or in
    // the stream would show.
    p->SetIDModeleConfig(4000000001u);
    p->SetLoginDirect(true);
    p->SetDirectPasDeReponse(true);
    // This is the object the settings hold and not a copy of it, so the changes below reach p
    // without being set back.
    Ref<IReconnaissancePremiereConnexion> r = p->GetReconnaissancePremiereConnexion();
    r->SetModePremiereConnexion(mpcChercherParIdProduit);
    // The whole set is read, altered and set back, so the names other than auNom keep their
    // current values. The category filters are handled the same way.
    TypeNomsAttributs noms = r->GetNomsAttributs();
    noms[auNom] = u"sn";
    r->SetNomsAttributs(noms);
    TypeFiltresCategories filtres = r->GetFiltresCategories();
    filtres[puMaitresDeStage].Valeurs = {u"Tuteurs"};
    r->SetFiltresCategories(filtres);
    r->SetIdentifiantIntegrateur(1);
    return p;
}

// Compares the stored choices one by one, because the settings' own EstEgal ignores the URL, the
// login flags and the first-connection mode. Id, name and source are left out, so the two objects
// may have different identities.
void AttendreMemesChoix(TParametresDelegationOidc& AAttendu, TParametresDelegationOidc& ALu) {
    EXPECT_EQ(AAttendu.GetUrlWellKnown(), ALu.GetUrlWellKnown());
    EXPECT_EQ(AAttendu.GetIDModeleConfig(), ALu.GetIDModeleConfig());
    EXPECT_EQ(AAttendu.GetLoginDirect(), ALu.GetLoginDirect());
    EXPECT_EQ(AAttendu.GetDirectToutLeTemps(), ALu.GetDirectToutLeTemps());
    EXPECT_EQ(AAttendu.GetDirectPasDeReponse(), ALu.GetDirectPasDeReponse());
    EXPECT_TRUE(AAttendu.GetReconnaissancePremiereConnexion()->EstEgal(
        ALu.GetReconnaissancePremiereConnexion().Get()));
}

// Empty values mean that neither the discovery document nor the key set was interpreted. ANom
// names the case in the failure message, which would otherwise be the same for each caller.
void AttendreRienDeDecouvert(TParametresDelegationOidc& AParametres, const char* ANom) {
    EXPECT_TRUE(AParametres.GetIssuer().empty()) << ANom;
    EXPECT_TRUE(AParametres.GetJwksUri().empty()) << ANom;
    EXPECT_TRUE(AParametres.GetUrlLogout().empty()) << ANom;
    EXPECT_TRUE(AParametres.GetUserInfoEndPoint().empty()) << ANom;
    EXPECT_TRUE(AParametres.GetClaims().empty()) << ANom;
    EXPECT_TRUE(AParametres.GetJwks().empty()) << ANom;
}

// Keeps one local file for the discovery document (the settings' Id) and one for any other
// identifier (the key set), and records each call naming which of the two it was about.
class TGestionnaireOidc : public TObjetInterfacable, public virtual IGestionnaireMiseAjourFichiers {
    KT_CLASSE(TGestionnaireOidc, TObjetInterfacable)
public:
    TGestionnaireOidc() : TObjetInterfacable(true) {}
    void DeclarerFichier(const TGUID& AId, const String& ANom, const String& AEmplacement,
                         int32_t A1, int32_t A2, bool A3, bool A4) override {
        // The last four arguments are written as digits with no separator: 0001 in an expected log
        // means 0, 0, false, true.
        Noter(u"declarer " + Quoi(AId) + u" " + ANom + u" " + AEmplacement + u" " + IntToStr(A1) +
              IntToStr(A2) + IntToStr(A3) + IntToStr(A4));
        // The key-set identifier differs from one object to the next, so a test cannot know it
        // beforehand. It is kept here to be passed to the callbacks later.
        if (AId != kId) IdJwks = AId;
    }
    void AffecterUrl(const TGUID& AId, const String& AUrl) override {
        // Logged as "url", apart from the "urls" of AffecterUrls: reading XML goes through this
        // call, setting or copying a URL through the other.
        Noter(u"url " + Quoi(AId) + u" " + AUrl);
    }
    void AffecterUrls(const TGUID& AId, const std::vector<String>& AUrls) override {
        // With an empty list the line stops after the file's word, as in "urls jwks"; this is how
        // a log shows that an address was withdrawn.
        String t = u"urls " + Quoi(AId);
        for (const String& u : AUrls)
            t += u" " + u;
        Noter(t);
    }
    // Only logs. No download starts and no callback fires, so the settings wait in scs_EnCours
    // until the test calls SurReponse itself.
    void MettreAJourMaintenant(const TGUID& AId) override { Noter(u"maj " + Quoi(AId)); }
    // Gives whatever path the test last stored, empty at first. Changing the field makes a file
    // appear to move or vanish.
    String NomFichierLocal(const TGUID& AId) override {
        return AId == kId ? FichierWellKnown : FichierJwks;
    }
    void Retirer(const TGUID& AId) override { Noter(u"retirer " + Quoi(AId)); }
    // Holds a single subscriber, the latest one, and does not own it.
    void Abonner(INotifMiseAJourFichier* A) override {
        Abonne = A;
        Noter(u"abonner");
    }
    // Clears the field whoever leaves, so a test that calls back through Abonne should keep one
    // set of settings alive at a time.
    void Desabonner(INotifMiseAJourFichier*) override {
        Abonne = nullptr;
        Noter(u"desabonner");
    }

    // One line for each call, in order. Tests clear it after their setup, so that a comparison
    // covers one action.
    String Appels;
    String FichierWellKnown;
    String FichierJwks;
    // Stays empty until settings with an Id and a location provider declare their files.
    TGUID IdJwks{};
    INotifMiseAJourFichier* Abonne = nullptr;

private:
    // Fixed words replace the identifiers, so that expected logs can be written in advance
    // although the key-set identifier varies.
    static String Quoi(const TGUID& AId) { return AId == kId ? u"wk" : u"jwks"; }
    void Noter(const String& ALigne) { Appels += ALigne + u"\n"; }
};

void Ecrire(const std::string& AChemin, std::string_view AOctets) {
    plateforme::EcrireFichierAtomique(plateforme::DeUtf8(AChemin),
                                      reinterpret_cast<const uint8_t*>(AOctets.data()),
                                      AOctets.size());
}

} // namespace

KT_DEFINIR_CLASSE(TGestionnaireOidc, TObjetInterfacable, IGestionnaireMiseAjourFichiers)

TEST(ParametresDelegationOidc, NeufsVides) {
    Ref<TParametresDelegationOidc> p = Nouveaux();
    EXPECT_EQ(daOidc, p->GetProtocole());
    EXPECT_EQ(scs_Inconnu, p->GetServeurContacte());
    // The standard subject claim is the default, with no discovery document read.
    EXPECT_EQ(u"sub", p->GetNomClaimIdentifiant());
    EXPECT_TRUE(p->GetUrlWellKnown().empty());
    EXPECT_EQ(0u, p->GetIDModeleConfig());
    EXPECT_FALSE(p->GetLoginDirect() || p->GetDirectToutLeTemps() || p->GetDirectPasDeReponse());
    EXPECT_TRUE(p->FichierWellKnown().empty());
    EXPECT_TRUE(p->FichierJwks().empty());
    AttendreRienDeDecouvert(*p, "neufs");
    ASSERT_TRUE(p->GetReconnaissancePremiereConnexion());
    // This is the mode of a new object. Reading XML that lacks the element gives
    // mpcChercherParIdentite instead, so the two defaults must stay apart.
    EXPECT_EQ(mpcRefuserAcces, p->GetReconnaissancePremiereConnexion()->GetModePremiereConnexion());
    // Each object has its own key-set identifier, never the settings' Id.
    EXPECT_NE(TGUID{}, p->IdFichierJwks());
    EXPECT_NE(p->IdFichierJwks(), Nouveaux()->IdFichierJwks());
    // The settings hold a first-connection object whatever they are given.
    p->SetReconnaissancePremiereConnexion(nullptr);
    // Callers can thus use the result of the getter without testing it for null.
    EXPECT_TRUE(p->GetReconnaissancePremiereConnexion());
}

TEST(ParametresDelegationOidc, ConfigurationClientAutorisations) {
    Ref<TParametresDelegationOidc> p = Pleins();
    Ref<IConfigurationServeurAutorisationsOIDC> c;
    // The cast picks one interface to start from; Supports then has to find the other one on the
    // same object.
    ASSERT_TRUE(Supports<IConfigurationServeurAutorisationsOIDC>(
        static_cast<IParametresDelegationAuthentificationOidc*>(p.Get()), c));
    // Nothing was discovered, so both sides are empty; what is checked is that the two interfaces
    // agree.
    EXPECT_EQ(p->GetIssuer(), c->GetIssuer());
    EXPECT_EQ(String(kUrl), c->GetUrlWellKnown());
    // The authorization and token addresses stay empty, so through this interface the well-known
    // URL is what leads to them.
    EXPECT_TRUE(c->GetParWellKnown());
    EXPECT_TRUE(c->GetUrlAutorisation().empty());
    EXPECT_TRUE(c->GetUrlJeton().empty());
    EXPECT_TRUE(c->GetSecretClient().ValeurOffusquee.empty());
    EXPECT_TRUE(c->GetIdentifiantClient().empty());
    EXPECT_EQ(p->GetJwksUri(), c->GetJwksUri());
    EXPECT_TRUE(c->GetVerifierSignature());
    EXPECT_EQ(u"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", c->GetIdentifiantSource());
    // These settings do not keep a client identifier or a secret: both setters are accepted and
    // ignored, as the empty reads below show.
    c->SetIdentifiantClient(u"client");
    c->SetSecretClient(TypeMotDePasseOffusque::Create(u"secret"));
    EXPECT_TRUE(c->GetIdentifiantClient().empty());
    EXPECT_TRUE(c->GetSecretClient().ValeurOffusquee.empty());
}

TEST(ParametresDelegationOidc, XmlReferencesEtAllerRetour) {
    Ref<TParametresDelegationOidc> pleins = Pleins();
    Ref<TParametresDelegationOidc> lu = Nouveaux();
    // The helper is what fills lu from the XML; AttendreMemesChoix then covers the choices proper
    // to this class.
    AttendreReferencesXml("ParametresOidc", *Nouveaux(), *pleins, *lu, u"Académie OIDC");
    AttendreMemesChoix(*pleins, *lu);
    // Nothing of the discovery document comes from XML.
    EXPECT_EQ(scs_Inconnu, lu->GetServeurContacte());
    AttendreRienDeDecouvert(*lu, "lu");
}

TEST(ParametresDelegationOidc, XmlElementsAbsentsOuIllisibles) {
    // The model accepts up to 4294967295, the largest unsigned 32-bit value. One more gives 0, as
    // do a word, a negative number and an empty element, and none of them raises an error. For the
    // flags, "1" and lowercase "true" count as true, while "yes" and "TRUE" count as false.
    const struct {
        const char16_t* elements;
        uint32_t modele;
        bool loginDirect;
        bool toutLeTemps;
        bool pasDeReponse;
    } cas[] = {
        {u"", 0, false, false, false},
        {u"<IDModeleConfig>12</IDModeleConfig>", 12, false, false, false},
        {u"<IDModeleConfig>4294967295</IDModeleConfig>", 4294967295u, false, false, false},
        {u"<IDModeleConfig>4294967296</IDModeleConfig>", 0, false, false, false},
        {u"<IDModeleConfig>douze</IDModeleConfig>", 0, false, false, false},
        {u"<IDModeleConfig>-3</IDModeleConfig>", 0, false, false, false},
        {u"<IDModeleConfig/>", 0, false, false, false},
        {u"<LoginDirect>1</LoginDirect>", 0, true, false, false},
        {u"<LoginDirect>true</LoginDirect><LoginDirectToutLeTemps>1</LoginDirectToutLeTemps>", 0,
         true, true, false},
        {u"<LoginDirectPasDeReponse>true</LoginDirectPasDeReponse>", 0, false, false, true},
        {u"<LoginDirect>yes</LoginDirect><LoginDirectPasDeReponse>TRUE</LoginDirectPasDeReponse>",
         0, false, false, false},
    };
    for (const auto& c : cas) {
        const String xml = String(u"<Delegation Protocole=\"daOidc\" Id=\"") + GUIDToString(kId) +
                           u"\" Nom=\"n\">" + c.elements + u"</Delegation>";
        SCOPED_TRACE(plateforme::EnUtf8(xml));
        // Read whatever the flag the settings were written with, over full settings.
        Ref<TParametresDelegationOidc> p = Pleins();
        // Pleins starts with model 4000000001, two flags on and a URL. A 0, a false or an empty
        // URL below therefore shows that a missing or unreadable element resets its field and does
        // not leave the old value.
        p->DeserialiserDepuisXml(Lu(xml).Get(), 3);
        EXPECT_EQ(c.modele, p->GetIDModeleConfig());
        EXPECT_EQ(c.loginDirect, p->GetLoginDirect());
        EXPECT_EQ(c.toutLeTemps, p->GetDirectToutLeTemps());
        EXPECT_EQ(c.pasDeReponse, p->GetDirectPasDeReponse());
        EXPECT_TRUE(p->GetUrlWellKnown().empty());
        // The recognition's elements absent: its reading rules.
        EXPECT_EQ(mpcChercherParIdentite,
                  p->GetReconnaissancePremiereConnexion()->GetModePremiereConnexion());
        EXPECT_EQ(TReconnaissancePremiereConnexion::NomsAttributsParDefaut(),
                  p->GetReconnaissancePremiereConnexion()->GetNomsAttributs());
    }
}

TEST(ParametresDelegationOidc, XmlMalFormeRefuseSansPerte) {
    Ref<TParametresDelegationOidc> p = Pleins();
    // The Id is what makes the reading fail. The other elements carry values that differ from
    // Pleins, such as model 3, so any of them applied before the exception would be seen.
    const String xml = u"<Delegation Protocole=\"daOidc\" Id=\"pas-un-guid\" Nom=\"autre\">"
                       u"<IDModeleConfig>3</IDModeleConfig>"
                       u"<URLWellKnown>https://autre.invalid</URLWellKnown>"
                       u"<ModePremiereConnexion>DoubleAuth</ModePremiereConnexion>"
                       u"<LoginDirect>false</LoginDirect></Delegation>";
    EXPECT_THROW(p->DeserialiserDepuisXml(Lu(xml).Get(), 3), Exception);
    EXPECT_EQ(kId, p->GetId());
    EXPECT_EQ(u"Académie OIDC", p->GetNom());
    // A second Pleins gives the expected state, since p is the object that may have changed.
    AttendreMemesChoix(*Pleins(), *p);
}

TEST(ParametresDelegationOidc, FluxTypeAllerRetourEtTronque) {
    Ref<TParametresDelegationOidc> p = Pleins();
    const TBytes octets = FluxDe(*p);
    EXPECT_EQ(ReferenceOctets("ParametresOidcPleins.flux"),
              std::string(octets.begin(), octets.end()));

    Ref<TParametresDelegationOidc> lu = Nouveaux();
    // Holding a reference during the reading keeps the address from being reused, so the pointer
    // comparison below cannot match a new object by chance.
    const Ref<IReconnaissancePremiereConnexion> tenue = lu->GetReconnaissancePremiereConnexion();
    LireFlux(*lu, octets);
    EXPECT_EQ(kId, lu->GetId());
    EXPECT_EQ(u"Académie OIDC", lu->GetNom());
    EXPECT_EQ(kIdSource, lu->GetIdSourceIdentifiant());
    AttendreMemesChoix(*p, *lu);
    // The object held read the values; it was not replaced.
    EXPECT_EQ(tenue.Get(), lu->GetReconnaissancePremiereConnexion().Get());
    // The URL is stored as read, with nothing fetched or interpreted.
    EXPECT_EQ(scs_Inconnu, lu->GetServeurContacte());
    AttendreRienDeDecouvert(*lu, "lu");

    AttendreTronquesRefuses(
        octets,
        [] {
            Ref<TParametresDelegationOidc> garde = Nouveaux();
            // Id and source are swapped, the name is another, the model is 9 and the URL is empty,
            // so a truncated reading that applied a part of the stream would show in these values.
            garde->Initialiser(kIdSource, u"garde", kId);
            garde->SetIDModeleConfig(9);
            garde->SetLoginDirect(true);
            return garde;
        },
        [](TParametresDelegationOidc& AGarde) {
            EXPECT_EQ(daOidc, AGarde.GetProtocole());
            EXPECT_EQ(kIdSource, AGarde.GetId());
            EXPECT_EQ(u"garde", AGarde.GetNom());
            EXPECT_EQ(9u, AGarde.GetIDModeleConfig());
            EXPECT_TRUE(AGarde.GetLoginDirect());
            EXPECT_TRUE(AGarde.GetUrlWellKnown().empty());
            // The recognition is the same object before and after a successful reading, so it
            // needs its own check that a failed one left it alone.
            EXPECT_EQ(mpcRefuserAcces,
                      AGarde.GetReconnaissancePremiereConnexion()->GetModePremiereConnexion());
        });
}

TEST(ParametresDelegationOidc, ReluParSaClasse) {
    Ref<TParametresDelegationOidc> p = Pleins();
    AttendreReluParSaClasse<IParametresDelegationAuthentificationOidc>(*p);
}

TEST(ParametresDelegationOidc, EgaliteParLeSeulModele) {
    // Only the model decides equality, so EstEgal cannot tell whether the URL or a login choice
    // was edited. The changes are lambdas without capture, which convert to the plain function
    // pointer.
    const struct {
        const char* nom;
        void (*changer)(TParametresDelegationOidc&);
        bool egal;
    } cas[] = {
        {"identiques", [](TParametresDelegationOidc&) {}, true},
        {"autre URL", [](TParametresDelegationOidc& A) { A.SetUrlWellKnown(u"https://x.invalid"); },
         true},
        {"autres choix",
         [](TParametresDelegationOidc& A) {
             A.SetLoginDirect(false);
             A.SetDirectToutLeTemps(true);
             A.GetReconnaissancePremiereConnexion()->SetModePremiereConnexion(mpcDoubleAuth);
         },
         true},
        {"autre modele", [](TParametresDelegationOidc& A) { A.SetIDModeleConfig(7); }, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Ref<TParametresDelegationOidc> p = Pleins();
        Ref<TParametresDelegationOidc> autre = Pleins();
        c.changer(*autre);
        EXPECT_EQ(c.egal, p->EstEgal(autre.Get()));
        // Asked both ways, since an equality has to be symmetric.
        EXPECT_EQ(c.egal, autre->EstEgal(p.Get()));
    }
    Ref<TParametresDelegationSaml> saml(Creer<TParametresDelegationSaml>());
    // Another protocol makes the comparison throw and not answer false, whereas CopierDepuis
    // accepts such settings.
    EXPECT_THROW(Pleins()->EstEgal(saml.Get()), Exception);
}

// Without a file-update manager, as in the console.
TEST(ParametresDelegationOidc, EtatsSansGestionnaire) {
    // Setting a URL leaves the state unknown, but copying one ends in scs_Erreur. The same copy in
    // EtatsDesFichiersCaches reads the cached document at once, and here there is none to read.
    const struct {
        const char* nom;
        const char16_t* urlAvant;
        const char16_t* urlSource; // null: SetUrlWellKnown, else CopierDepuis
        const char16_t* urlApres;
        TypeStatutContactServeur contacte;
    } cas[] = {
        {"poser une URL", u"", nullptr, kUrl, scs_Inconnu},
        {"vider une URL", kUrl, nullptr, u"", scs_Inconnu},
        {"vider une URL vide", u"", nullptr, u"", scs_Inconnu},
        {"copier une URL", u"", kUrl, kUrl, scs_Erreur},
        {"copier sans URL", kUrl, u"", u"", scs_Inconnu},
    };
    for (const auto& c : cas) {
        Ref<TParametresDelegationOidc> p = Nouveaux();
        // An Id is given so that the missing manager alone accounts for the absent files.
        p->Initialiser(kId, u"n", kIdSource);
        p->SetUrlWellKnown(c.urlAvant);
        // The pointer is tested and not the text: an empty urlSource still means a copy, from
        // settings without a URL.
        if (c.urlSource) {
            Ref<TParametresDelegationOidc> source = Nouveaux();
            source->SetUrlWellKnown(c.urlSource);
            // The model and the flag prove that the copy took place, also when the source has no
            // URL.
            source->SetIDModeleConfig(5);
            source->SetDirectToutLeTemps(true);
            p->CopierDepuis(source.Get());
            EXPECT_EQ(5u, p->GetIDModeleConfig()) << c.nom;
            EXPECT_TRUE(p->GetDirectToutLeTemps()) << c.nom;
        } else {
            p->SetUrlWellKnown(c.urlApres);
        }
        EXPECT_EQ(String(c.urlApres), p->GetUrlWellKnown()) << c.nom;
        EXPECT_EQ(c.contacte, p->GetServeurContacte()) << c.nom;
        EXPECT_TRUE(p->FichierWellKnown().empty()) << c.nom;
        EXPECT_TRUE(p->FichierJwks().empty()) << c.nom;
        AttendreRienDeDecouvert(*p, c.nom);
    }
}

TEST(ParametresDelegationOidc, CopiePartageLaReconnaissance) {
    Ref<TParametresDelegationOidc> source = Pleins();
    Ref<TParametresDelegationOidc> copie = Nouveaux();
    // The recognition is shared and not duplicated, so whoever edits a copy must first give it a
    // clone, as below, or the source changes with it.
    copie->CopierDepuis(source.Get());
    AttendreMemesChoix(*source, *copie);
    // One object for both: a change through one is seen through the other.
    EXPECT_EQ(source->GetReconnaissancePremiereConnexion().Get(),
              copie->GetReconnaissancePremiereConnexion().Get());
    copie->GetReconnaissancePremiereConnexion()->SetModePremiereConnexion(mpcDoubleAuth);
    EXPECT_EQ(mpcDoubleAuth,
              source->GetReconnaissancePremiereConnexion()->GetModePremiereConnexion());
    // A window edits a clone given to its copy, and leaves the source's object alone.
    copie->SetReconnaissancePremiereConnexion(
        TReconnaissancePremiereConnexion::Cloner(copie->GetReconnaissancePremiereConnexion().Get())
            .Get());
    // Both sides show mpcDoubleAuth before this line; only the copy changes, so the clone is
    // detached.
    copie->GetReconnaissancePremiereConnexion()->SetModePremiereConnexion(mpcRefuserAcces);
    EXPECT_EQ(mpcDoubleAuth,
              source->GetReconnaissancePremiereConnexion()->GetModePremiereConnexion());
    // Settings of another protocol give nothing but the base's part.
    Ref<TParametresDelegationSaml> saml(Creer<TParametresDelegationSaml>());
    Ref<TParametresDelegationOidc> p = Pleins();
    // The source is new and p is full: had the copy reset one of the compared choices, the
    // comparison with Pleins would fail.
    p->CopierDepuis(saml.Get());
    AttendreMemesChoix(*Pleins(), *p);
}

TEST(ParametresDelegationOidc, DeclarationDesFichiers) {
    Ref<TGestionnaireOidc> g(Creer<TGestionnaireOidc>());
    Ref<IFournisseurEmplacement> e(Creer<TEmplacementEssai>());
    {
        // The empty Id declares nothing; no location provider neither.
        Ref<TParametresDelegationOidc> vide(
            Creer<TParametresDelegationOidc>(nullptr, TGUID{}, u"", TGUID{}, g.Get(), e.Get()));
        Ref<TParametresDelegationOidc> sansEmplacement(
            Creer<TParametresDelegationOidc>(nullptr, kId, u"n", kIdSource, g.Get(), nullptr));
    }
    // Subscribing depends on the manager alone: both objects subscribe, and leave at the end of
    // the block, without declaring a file.
    EXPECT_EQ(u"abonner\nabonner\ndesabonner\ndesabonner\n", g->Appels);
    g->Appels.clear();
    Ref<TParametresDelegationOidc> p(
        Creer<TParametresDelegationOidc>(nullptr, kId, u"n", kIdSource, g.Get(), e.Get()));
    // Both names carry the text of the settings' Id.
    const String id = GUIDToString(kId);
    // The subscription comes before the declarations, so a report on either file finds a
    // subscriber in place.
    EXPECT_EQ(u"abonner\ndeclarer wk oidc_" + id + u".json cache 0001\ndeclarer jwks oidc_jwks_" +
                  id + u".json cache 0001\n",
              g->Appels);
    // The key set is declared under an identifier of the object, yet its file name uses the
    // settings' Id. Another object with the same Id thus gets the same cache file name.
    EXPECT_EQ(p->IdFichierJwks(), g->IdJwks);
    EXPECT_NE(kId, g->IdJwks);
}

// The two cache files through a manager: each case starts from settings that read both, then
// makes one gesture.
TEST(ParametresDelegationOidc, EtatsDesFichiersCaches) {
    const std::string dossier = essais::DossierDuTestEnCours();
    const std::string wk = dossier + "/decouverte.json";
    const std::string jwks = dossier + "/jwks.json";
    const std::string jwksLu = essais::LireFichier(Donnee("oidc-jwks.json"));
    // Stops here if the data file gave nothing, as the key counts below would fail without a hint
    // at the cause.
    ASSERT_FALSE(jwksLu.empty());
    const String wkNom = plateforme::DeUtf8(wk);
    const String jwksNom = plateforme::DeUtf8(jwks);
    // No case writes this path, so it stands for a cache file that is gone.
    const String absent = plateforme::DeUtf8(dossier + "/absent.json");
    const String autre = u"https://autre.essai.invalid/.well-known/openid-configuration";
    // Reading a document that names kUrlJwks causes these two calls: the address is assigned, then
    // an update is asked for.
    const String lienJwks = String(u"urls jwks ") + kUrlJwks + u"\nmaj jwks\n";
    // Each gesture has one row in the table and one case in the switch; a new one needs both.
    enum Geste {
        PoserMeme,
        Poser,
        Vider,
        WkInchange,
        WkChange,
        WkDisparu,
        WkAutreJwks,
        JwksInchange,
        JwksChange,
        AutreId,
        Erreurs,
        Copier,
        RelireXml,
    };
    // What was discovered does not follow the contact state alone. Another URL moves the state
    // back to scs_EnCours but keeps the old issuer and key, whereas a document that vanished gives
    // scs_Erreur and clears the issuer.
    const struct {
        const char* nom;
        Geste geste;
        TypeStatutContactServeur contacte;
        String appels;
        bool decouvert; // issuer and URLs read
        // Keys held after the gesture. They live apart from the document: when it vanishes the one
        // key stays, while emptying the URL drops it.
        size_t cles;
    } cas[] = {
        {"la meme URL ne fait rien", PoserMeme, scs_Contacte, u"", true, 1},
        {"une autre URL se charge", Poser, scs_EnCours, u"urls wk " + autre + u"\nmaj wk\n", true,
         1},
        {"vider retire tout", Vider, scs_Inconnu, u"urls wk\nurls jwks\n", false, 0},
        {"document inchange", WkInchange, scs_Contacte, u"", true, 1},
        {"document change relu", WkChange, scs_Contacte, lienJwks, true, 1},
        {"document disparu", WkDisparu, scs_Erreur, u"urls jwks\n", false, 1},
        {"document vers un autre jeu de cles", WkAutreJwks, scs_Contacte,
         u"urls jwks https://idp.essai.invalid/jwks2\nmaj jwks\n", true, 1},
        {"jeu de cles inchange", JwksInchange, scs_Contacte, u"", true, 1},
        {"jeu de cles vide", JwksChange, scs_Contacte, u"", true, 0},
        {"autre fichier", AutreId, scs_Contacte, u"", true, 1},
        {"erreurs sans effet", Erreurs, scs_Contacte, u"", true, 1},
        {"copier declare et charge", Copier, scs_Contacte,
         u"declarer wk oidc_" + GUIDToString(kId) + u".json cache 0001\ndeclarer jwks oidc_jwks_" +
             GUIDToString(kId) + u".json cache 0001\nurls wk " + kUrl + u"\nmaj wk\n" + lienJwks,
         true, 1},
        {"relire le XML", RelireXml, scs_Contacte, String(u"url wk ") + kUrl + u"\n" + lienJwks,
         true, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Both files are written again for each row, because some gestures overwrite them.
        Ecrire(wk, kDecouverte);
        Ecrire(jwks, jwksLu);
        // The manager outlives the inner block, so its log can still be read once the settings are
        // gone.
        Ref<TGestionnaireOidc> g(Creer<TGestionnaireOidc>());
        Ref<IFournisseurEmplacement> e(Creer<TEmplacementEssai>());
        {
            Ref<TParametresDelegationOidc> p(
                Creer<TParametresDelegationOidc>(nullptr, kId, u"n", kIdSource, g.Get(), e.Get()));
            ASSERT_TRUE(g->Abonne);
            // The paths must be in place before the first SurReponse, which makes the settings
            // read the files.
            g->FichierWellKnown = wkNom;
            g->FichierJwks = jwksNom;
            p->SetUrlWellKnown(kUrl);
            EXPECT_EQ(scs_EnCours, p->GetServeurContacte());
            // Plays the manager's report, where true says that the content changed. The document
            // has to come before the key set, since it supplies the issuer to which the keys are
            // tied.
            ASSERT_TRUE(g->Abonne->SurReponse(kId, true));
            ASSERT_EQ(scs_Contacte, p->GetServeurContacte());
            ASSERT_EQ(String(kUrlJwks), p->GetJwksUri());
            ASSERT_TRUE(g->Abonne->SurReponse(g->IdJwks, true));
            ASSERT_EQ(1u, p->GetJwks().size());
            // Tied to the issuer of the discovery document that named the set.
            EXPECT_EQ(u"https://idp.essai.invalid", p->GetJwks()[0]->GetEmetteur());
            EXPECT_EQ(u"cle-1", p->GetJwks()[0]->GetKid());
            EXPECT_EQ(wkNom, p->FichierWellKnown());
            EXPECT_EQ(jwksNom, p->FichierJwks());
            // The calls of the setup are dropped here, so the log compared below is that of the
            // gesture alone.
            g->Appels.clear();
            switch (c.geste) {
            case PoserMeme:
                // The state stays scs_Contacte and the manager is not called; a needless reload
                // would show as "urls wk".
                p->SetUrlWellKnown(kUrl);
                break;
            case Poser:
                // No report follows, so the state waits in scs_EnCours and the values already read
                // remain.
                p->SetUrlWellKnown(autre);
                break;
            case Vider:
                // The two addresses are withdrawn through empty lists. Retirer is not called, so
                // the files stay declared.
                p->SetUrlWellKnown(u"");
                EXPECT_TRUE(p->FichierWellKnown().empty());
                EXPECT_TRUE(p->FichierJwks().empty());
                break;
            case WkInchange:
                // Even a rewritten file is not read again when the manager says it is the same.
                Ecrire(wk, "{}");
                // The result tells whether the identifier belongs to these settings, not whether a
                // file was read.
                EXPECT_TRUE(g->Abonne->SurReponse(kId, false));
                break;
            case WkChange:
                // The file is the same as before, but the word of the manager is enough: the
                // document is read again and the key set is requested again.
                EXPECT_TRUE(g->Abonne->SurReponse(kId, true));
                break;
            case WkDisparu:
                // The report says "changed" while the name leads nowhere, so the reading fails and
                // the key-set address is withdrawn.
                g->FichierWellKnown = absent;
                EXPECT_TRUE(g->Abonne->SurReponse(kId, true));
                break;
            case WkAutreJwks:
                // The key set follows; its keys stay until its own file is reported.
                Ecrire(wk, R"({"issuer":"https://idp.essai.invalid",)"
                           R"("jwks_uri":"https://idp.essai.invalid/jwks2"})");
                EXPECT_TRUE(g->Abonne->SurReponse(kId, true));
                EXPECT_EQ(u"https://idp.essai.invalid/jwks2", p->GetJwksUri());
                break;
            case JwksInchange:
                Ecrire(jwks, R"({"keys":[]})");
                // The empty set on disk must not be read, so the expected count stays at 1.
                EXPECT_TRUE(g->Abonne->SurReponse(g->IdJwks, false));
                break;
            case JwksChange:
                Ecrire(jwks, R"({"keys":[]})");
                // The same content as in the previous case, now reported as changed: the count
                // falls to 0, and an empty set is not an error.
                EXPECT_TRUE(g->Abonne->SurReponse(g->IdJwks, true));
                break;
            case AutreId:
                Ecrire(wk, "{}");
                // Had this foreign identifier caused a reading, the "{}" on disk would have wiped
                // the issuer.
                EXPECT_FALSE(g->Abonne->SurReponse(kIdSource, true));
                break;
            case Erreurs:
                // An error on either file is acknowledged, but the state and the values already
                // read stay as they were.
                EXPECT_TRUE(g->Abonne->SurErreur(kId));
                EXPECT_TRUE(g->Abonne->SurErreur(g->IdJwks));
                EXPECT_FALSE(g->Abonne->SurErreur(kIdSource));
                break;
            case Copier: {
                Ref<TParametresDelegationOidc> source = Nouveaux();
                source->SetUrlWellKnown(kUrl);
                // The source has no manager; p keeps its own along with its Id, and declares its
                // files again. Unlike SetUrlWellKnown, the copy then reads the cached document
                // without waiting for a report.
                p->CopierDepuis(source.Get());
                break;
            }
            case RelireXml: {
                Ref<TParametresDelegationOidc> pleins = Pleins();
                // The XML carries the same Id and URL. The address is assigned without a "maj wk",
                // and the cached document is read at once, which brings the key-set request.
                p->DeserialiserDepuisXml(Lu(XmlDelegation(*pleins, true)).Get(), 3);
                break;
            }
            }
            EXPECT_EQ(c.appels, g->Appels);
            EXPECT_EQ(c.contacte, p->GetServeurContacte());
            EXPECT_EQ(c.decouvert, !p->GetIssuer().empty());
            // The document of WkAutreJwks lists no claims, so they are empty although its issuer
            // is read; the second operand allows for that row.
            EXPECT_EQ(c.decouvert, !p->GetClaims().empty() || c.geste == WkAutreJwks);
            EXPECT_EQ(c.cles, p->GetJwks().size());
            // That document also lacks the logout and user-info addresses, so its row skips the
            // detailed checks.
            if (c.decouvert && c.geste != WkAutreJwks) {
                EXPECT_EQ(u"https://idp.essai.invalid", p->GetIssuer());
                EXPECT_EQ(u"https://idp.essai.invalid/fin", p->GetUrlLogout());
                EXPECT_EQ(u"https://idp.essai.invalid/moi", p->GetUserInfoEndPoint());
                // Asserted because two entries are indexed next; they keep the order of the
                // document.
                ASSERT_EQ(2u, p->GetClaims().size());
                EXPECT_EQ(u"sub", p->GetClaims()[0].Uri);
                EXPECT_EQ(u"email", p->GetClaims()[1].Uri);
                // The document gives the names of the claims only, so nothing fills the
                // description.
                EXPECT_TRUE(p->GetClaims()[1].Description.empty());
            }
            g->Appels.clear();
        }
        // The last reference gone, the object leaves the manager.
        EXPECT_EQ(u"desabonner\n", g->Appels);
        // The manager holds a bare pointer, which would dangle if the settings died without
        // unsubscribing.
        EXPECT_EQ(nullptr, g->Abonne);
    }
}

TEST(ParametresDelegationOidc, Instanciateurs) {
    Ref<TInstanciateurParametresDelegationOidc> inst(
        Creer<TInstanciateurParametresDelegationOidc>());
    Ref<IParametresDelegationAuthentification> p = inst->Instancier(kId, u"", kIdSource);
    ASSERT_TRUE(p);
    EXPECT_EQ(daOidc, p->GetProtocole());
    EXPECT_EQ(kId, p->GetId());
    EXPECT_EQ(kIdSource, p->GetIdSourceIdentifiant());
    // The empty name is kept as given and not replaced by a default.
    EXPECT_TRUE(p->GetNom().empty());
    EXPECT_TRUE(Supports<IParametresDelegationAuthentificationOidc>(p.Get()));

    Ref<IParametresDelegationAuthentificationOidc> oidc;
    ASSERT_TRUE(Supports<IParametresDelegationAuthentificationOidc>(
        inst->InstancierInterface().Get(), oidc));
    // Without arguments the Id is empty, the case in which DeclarationDesFichiers sees no file
    // declared.
    EXPECT_EQ(TGUID{}, oidc->GetId());
    EXPECT_TRUE(oidc->GetNom().empty());

    Ref<IInstanciateur> deLaClasse;
    // The class information is itself an instantiator, so code that knows only the class can build
    // new settings. The reference outlives the temporary object it was obtained from.
    ASSERT_TRUE(Supports<IInstanciateur>(Nouveaux()->GetMetaInfoClasse().Get(), deLaClasse));
    EXPECT_TRUE(Supports<IParametresDelegationAuthentificationOidc>(
        deLaClasse->InstancierInterface().Get(), oidc));
}
