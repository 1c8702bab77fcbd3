/*
 * Exercises the HTTP client configuration record, the small proxy and result types around it, and
 * its XML form split between a configuration file and a per-user store of passwords. The in-memory
 * tests drive setters that trim, feed the lists of known values and advance a revision counter, so
 * expected revisions are exact sums of those effects. The file tests go through a fixture whose
 * write fills the XML tree and the password store before saving, and whose read builds a new
 * record from both. Credential lookups change what the record answers next, so their order within
 * a test matters.
 */
#include "http/client/MagasinSecretsProxiesHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_DemandeAuthProxy.h"
#include "http/client/Type_PropositionModifConfigClientsHttp.h"
#include "http/client/Type_ProxiesHttp.h"
#include "http/client/Type_ResultatTestConfigClientsHttp.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/Xmllint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;
using Tab = std::vector<String>;

TypeInfoAuthHttp InfoAuth(uint32_t ASchema, const String& AIdentifiant, const String& AMotDePasse) {
    TypeInfoAuthHttp info;
    info.Schema = ASchema;
    info.Identifiant = TypeLoginOffusque::Create(AIdentifiant);
    info.MotDePasse = TypeMotDePasseOffusque::Create(AMotDePasse);
    return info;
}

// The file's root element from a text of Version1's children.
Ref<IElementXml> Racine(const std::string& AContenuVersion1) {
    // The argument is spliced in as raw markup, so a caller must pass well-formed, already escaped
    // XML in UTF-8. An empty string gives an empty Version1 element, which differs from having no
    // Version1 at all.
    Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
    doc->ChargerXml(
        DeUtf8("<ROOT VERSION=\"1\"><Version1>" + AContenuVersion1 + "</Version1></ROOT>"));
    return doc->RacineDocument();
}

// A configuration file and a user's store of passwords.
struct TEmplacement {
    // The two paths are independent: the same configuration file paired with another secrets path
    // stands for another user of the same machine configuration.
    std::string fichier, fichierSecrets;

    TMagasinSecretsProxiesHttp Magasin() const {
        return TMagasinSecretsProxiesHttp(DeUtf8(fichierSecrets));
    }
    // Returns void because a gtest fatal assertion needs it. A failed save leaves this helper
    // only; the calling test carries on.
    void Ecrire(const TypeConfigClientsHttp& AConfig) const {
        Ref<IPersistanceParametresApplicatif> p(
            TPersistanceParametresApplicatif::Create(DeUtf8(fichier), u"1"));
        // The store is a named local so that its address stays valid for the whole of EcrireXml.
        // That call fills the tree in memory; the configuration file changes only with
        // EcrireFichier after it.
        const TMagasinSecretsProxiesHttp magasin = Magasin();
        AConfig.EcrireXml(p->GetNodeRoot(), &magasin);
        ASSERT_TRUE(p->EcrireFichier());
    }
    // Opens the file again and fills a default record, so whatever a test finds in the result came
    // from the file or the store, not from an earlier object.
    TypeConfigClientsHttp Lire() const {
        Ref<IPersistanceParametresApplicatif> p(
            TPersistanceParametresApplicatif::Create(DeUtf8(fichier), u"1"));
        const TMagasinSecretsProxiesHttp magasin = Magasin();
        TypeConfigClientsHttp config;
        config.LireXml(p->GetNodeRoot(), &magasin);
        return config;
    }
};

// Inheriting from TEmplacement lets the tests call Ecrire and Lire directly on the paths set here.
struct TConfigFichier : ::testing::Test, TEmplacement {
    void SetUp() override {
        dossier = essais::DossierDuTestEnCours();
        fichier = dossier + "/commun/ConfigClientsHttp.xcfg";
        fichierSecrets = dossier + "/utilisateur/vellary/http/SecretsProxiesHttp.xml";
        // Only the configuration's directory is created. The user's one is left to the first write
        // of a password, whose directory mode a test checks.
        fs::create_directories(dossier + "/commun");
    }
    std::string dossier;
};

// The configuration the file tests write: every written field set, with credentials.
TypeConfigClientsHttp ConfigComplete() {
    // Each call builds a new record with equal values, so a test can write one and compare the
    // result with another. The system proxy is not itself written, but its name joins the known
    // proxies, which are.
    TypeConfigClientsHttp c;
    c.SetUserAgent(u"Agent/1.0");
    c.SetProxyHttpSysteme(u"systeme:3128");
    c.SetAnciennesVersionsTLS(true);
    c.SetGenreConfigProxy(gcpConfigKorva);
    // The blanks are trimmed by the setter, so the credentials set further down under the bare
    // name belong to this same proxy.
    c.SetProxyHttpKorva(u"  mandataire.exemple:8080 ");
    c.SetProxyHttpsKorva(u"securise.exemple:8443");
    c.SetTabExceptionsProxiesKorva({u"<local>", u"intranet.exemple", u"Étage"});
    c.SetUrlConfigProxies(u"http://pac.exemple/proxy.pac");
    // The characters special to XML make the write escape them and the read restore them.
    c.AjouterExceptionProxiesConnue(u"a&b<c>");
    c.AjouterUrlTest(u"https://test.exemple/page");
    c.SetInfoAuthProxy(u"mandataire.exemple:8080",
                       InfoAuth(kSchemaAuthBasic, u"jean", u"s3cret-Très"));
    return c;
}

// --- proxy lists --------------------------------------------------------------------------

TEST(ProxiesHttp, ChaineListeEtProtocoles) {
    using namespace Type_ProxiesHttp;
    // Semicolons, blanks and tabs all separate entries, and empty pieces vanish: "HTTP=a:1 ;;
    // ftp=c:3" gives two entries. The protocol's letter case is kept in the list but ignored in
    // the lookup. An entry without protocol answers for https too, whereas a list holding only
    // "http=" gives an empty string.
    const struct {
        const char16_t* chaine;
        TypeTabProxiesHttp proxies;
        const char16_t* enChaine;
        const char16_t* pourHttps;
    } cas[] = {
        {u"", {}, u"", u""},
        {u"h:1", {{u"", u"h:1"}}, u"h:1", u"h:1"},
        {u" http=a:1;https=b:2 ",
         {{u"http", u"a:1"}, {u"https", u"b:2"}},
         u"http=a:1;https=b:2",
         u"b:2"},
        {u"HTTP=a:1 ;; ftp=c:3\tHTTPS=b:2",
         {{u"HTTP", u"a:1"}, {u"ftp", u"c:3"}, {u"HTTPS", u"b:2"}},
         u"HTTP=a:1;ftp=c:3;HTTPS=b:2",
         u"b:2"},
        {u"http=a:1", {{u"http", u"a:1"}}, u"http=a:1", u""},
    };
    for (const auto& c : cas) {
        const TypeTabProxiesHttp lus = ProxiesDepuisChaine(c.chaine);
        EXPECT_EQ(lus, c.proxies) << EnUtf8(c.chaine);
        EXPECT_EQ(ProxiesEnChaine(lus), c.enChaine) << EnUtf8(c.chaine);
        EXPECT_EQ(ProxyPourProtocole(lus, u"https"), c.pourHttps) << EnUtf8(c.chaine);
    }
}

TEST(ProxiesHttp, DepuisHttpHttps) {
    using namespace Type_ProxiesHttp;
    EXPECT_TRUE(ProxiesDepuisHttpHttps(u"", u"").empty());
    EXPECT_EQ(ProxiesDepuisHttpHttps(u"a:1", u""), (TypeTabProxiesHttp{{u"http", u"a:1"}}));
    EXPECT_EQ(ProxiesDepuisHttpHttps(u"", u"b:2"), (TypeTabProxiesHttp{{u"https", u"b:2"}}));
    // The two proxies are compared exactly here: "A:1" and "a:1" stay two named entries, while
    // "a:1" twice collapses into one entry without protocol, which still answers for https.
    EXPECT_EQ(ProxiesDepuisHttpHttps(u"A:1", u"a:1"),
              (TypeTabProxiesHttp{{u"http", u"A:1"}, {u"https", u"a:1"}}));
    const TypeTabProxiesHttp meme = ProxiesDepuisHttpHttps(u"a:1", u"a:1");
    EXPECT_EQ(meme, (TypeTabProxiesHttp{{u"", u"a:1"}}));
    EXPECT_EQ(ProxiesEnChaine(meme), u"a:1");
    EXPECT_EQ(ProxyPourProtocole(meme, u"https"), u"a:1");
}

// --- the small types ----------------------------------------------------------------------

TEST(DemandeAuthProxy, FusionSansDoublonIgnorantLaCasse) {
    using namespace Type_DemandeAuthProxy;
    TypeTabDemandesAuthProxy dest;
    const TypeTabDemandesAuthProxy source{TypeDemandeAuthProxy::Create(u"P:1", 1),
                                          TypeDemandeAuthProxy::Create(u"q:2", 8)};
    // Merging into an empty list keeps the source's order and values.
    FusionnerTabDemandesAuthProxy(dest, source);
    EXPECT_EQ(dest, source);
    // "p:1" meets the "P:1" already there and is dropped, so scheme 1 stays and 8 is lost. "r:3"
    // is appended, and "R:3" then meets the entry added a moment before: duplicates inside the
    // source are caught as well.
    FusionnerTabDemandesAuthProxy(dest, {TypeDemandeAuthProxy::Create(u"p:1", 8),
                                         TypeDemandeAuthProxy::Create(u"r:3", 1),
                                         TypeDemandeAuthProxy::Create(u"R:3", 8)});
    EXPECT_EQ(dest, (TypeTabDemandesAuthProxy{{u"P:1", 1}, {u"q:2", 8}, {u"r:3", 1}}));
    EXPECT_EQ(DupliquerTabDemandesAuthProxy(dest), dest);
}

TEST(ResultatTestConfigClientsHttp, QuestionsSurLesResultats) {
    using namespace Type_ResultatTestConfigClientsHttp;
    // The additional text is the same in every result, so entries differ only by address and
    // state.
    auto r = [](const char16_t* AUrl, TypeEtatTestConfigClientsHttp AEtat) {
        TypeResultatTestConfigClientsHttp res;
        res.UrlTest = AUrl;
        res.Etat = AEtat;
        res.InfoCompl = u"détail";
        return res;
    };
    // Failure means that at least one result is a communication error or a proxy asking for
    // authentication; a server error is not one. For https access, a server error on an https
    // address counts as much as a success, and the address prefix is matched whatever its case.
    // The last row has one failure and one success, so both answers are true.
    const struct {
        TypeTabResultatsTestsConfigClientsHttp resultats;
        bool echec, https;
    } cas[] = {
        {{}, false, false},
        {{r(u"http://a", etcSucces)}, false, false},
        {{r(u"HTTPS://a", etcErreurServeur)}, false, true},
        {{r(u"https://a", etcAuthProxyNecessaire)}, true, false},
        {{r(u"https://a", etcErreurComm), r(u"Https://b/x", etcSucces)}, true, true},
    };
    for (size_t i = 0; i < std::size(cas); ++i) {
        EXPECT_EQ(AEchecCommunication(cas[i].resultats), cas[i].echec) << i;
        EXPECT_EQ(AAccesHttpsServeur(cas[i].resultats), cas[i].https) << i;
    }
    const auto tab = cas[4].resultats;
    TypeResultatTestConfigClientsHttp trouve;
    // The search ignores letter case and returns the stored entry, with its address as it was
    // first written.
    ASSERT_TRUE(TryGetResultatTest(tab, u"HTTPS://B/X", trouve));
    EXPECT_EQ(trouve, tab[1]);
    EXPECT_FALSE(TryGetResultatTest(tab, u"https://c", trouve));
    EXPECT_EQ(DupliquerTabResultatsTests(tab), tab);
    EXPECT_EQ(TextesEtatsTest(),
              (TypeTabStrEtatsTestsConfigClientsHttp{u"Échec", u"Authentification nécessaire",
                                                     u"Avertissement", u"Succès"}));
    EXPECT_EQ(String(RS_DescProxyTestConfigClientsHttp), u"Serveur proxy utilisé");
}

TEST(ResultatTestConfigClientsHttp, TextesAccesInternetNomsEchappes) {
    using namespace Type_ResultatTestConfigClientsHttp;
    EXPECT_EQ(TexteAccesAInternet(u"Console"), u"Console parvient à accéder à internet.");
    const String html = TexteAVerifier(u"<b>Console</b> & co", u"console\"x.exe");
    EXPECT_EQ(html.find(u"<b>"), String::npos);
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // text begins with the heading. The name's markup has become entities while the surrounding
    // div is real markup.
    EXPECT_EQ(html.rfind(u"<div style=\"font-weight: bold;\">&lt;b&gt;Console&lt;/b&gt; &amp; "
                         u"co ne parvient pas à accéder à internet.</div>",
                         0),
              0u);
    // The process name is escaped as well: its quote comes out as an entity, and the ".exe" ending
    // is kept.
    EXPECT_NE(html.find(u"autorise le processus console&quot;x.exe à utiliser les ports http "
                        u"(80) et https (443)"),
              String::npos);
    EXPECT_NE(html.find(u"<a href=\"ConfHtml\">« Configuration &gt; Configuration HTTP... »</a>"),
              String::npos);
}

TEST(PropositionModifConfigClientsHttp, CopiesProfondesEtApplication) {
    TypePropositionModifConfigClientsHttp p;
    p.GenreConfigProxy = gcpConfigKorva;
    p.ProxyHttpKorva = u"h:1";
    p.TabExceptionsProxiesKorva = {u"x"};
    p.UrlConfigProxies = u"http://non.utilise/pac";
    // The proposal carries a URL although its kind does not use one. The copy must keep it, since
    // equality is checked on the whole structure.
    const auto tab =
        Type_PropositionModifConfigClientsHttp::DupliquerTabPropositionsModifConfig({p});
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[0], p);
    // Equal content at a different address shows that the copy has its own buffer.
    EXPECT_NE(tab[0].ProxyHttpKorva.data(), p.ProxyHttpKorva.data());

    TypeConfigClientsHttp c;
    c.AppliquerPropositionModif(p);
    EXPECT_EQ(c.GetGenreConfigProxy(), gcpConfigKorva);
    EXPECT_EQ(c.GetProxyHttpKorva(), u"h:1");
    EXPECT_EQ(c.GetTabExceptionsProxiesKorva(), Tab{u"x"});
    EXPECT_EQ(c.GetUrlConfigProxies(), u"") << "a kind's unused fields are not applied";
    // The same proposal with another kind now brings its URL in, and the Korva proxy from the
    // first application stays. Applying a kind therefore writes that kind's fields and does not
    // clear the others.
    p.GenreConfigProxy = gcpUrlConfig;
    c.AppliquerPropositionModif(p);
    EXPECT_EQ(c.GetUrlConfigProxies(), u"http://non.utilise/pac");
    EXPECT_EQ(c.GetProxyHttpKorva(), u"h:1");
}

// --- setters and lists --------------------------------------------------------------------

// Reading settled: the new value counts 1, and joining the known proxies 1 more.
TEST(ConfigClientsHttp, ProxyRogneRejointLesConnusEtCompteLaRevision) {
    TypeConfigClientsHttp c;
    // Tabs and line ends are trimmed like spaces. The same name with trailing blanks, set next,
    // equals the stored value once trimmed and counts nothing.
    c.SetProxyHttpKorva(u"  \tproxy.exemple:3128 \r\n");
    EXPECT_EQ(c.GetProxyHttpKorva(), u"proxy.exemple:3128");
    EXPECT_EQ(c.GetTabProxiesConnus(), Tab{u"proxy.exemple:3128"});
    EXPECT_EQ(c.Revision(), 2);
    c.SetProxyHttpKorva(u"proxy.exemple:3128  ");
    EXPECT_EQ(c.Revision(), 2);
    // A change of case is a change of the field; the known list already holds the proxy.
    c.SetProxyHttpKorva(u"PROXY.exemple:3128");
    EXPECT_EQ(c.Revision(), 3);
    EXPECT_EQ(c.GetTabProxiesConnus(), Tab{u"proxy.exemple:3128"});
    c.SetProxyHttpKorva(u"   ");
    EXPECT_EQ(c.GetProxyHttpKorva(), u"");
    EXPECT_EQ(c.Revision(), 4);
    EXPECT_EQ(c.GetTabProxiesConnus(), Tab{u"proxy.exemple:3128"}) << "a known proxy stays";
    // A new URL behaves like a new proxy: 1 for the field and 1 for joining its known list, which
    // takes the revision from 4 to 6.
    c.SetUrlConfigProxies(u" http://pac/x ");
    EXPECT_EQ(c.GetTabUrlConfigProxiesConnues(), Tab{u"http://pac/x"});
    // These two calls give the values a new record already holds, so the revision stays at 6. The
    // opposite values below then count 1 each, up to 8.
    c.SetAnciennesVersionsTLS(false);
    c.SetGenreConfigProxy(gcpConfigSysteme);
    EXPECT_EQ(c.Revision(), 6);
    c.SetAnciennesVersionsTLS(true);
    c.SetGenreConfigProxy(gcpWpad);
    EXPECT_EQ(c.Revision(), 8);
}

TEST(ConfigClientsHttp, TableauTrieSansDoublonNiVide) {
    TypeConfigClientsHttp c;
    // Of seven entries, the empty one, the blank one and the upper-case repeat are dropped, which
    // leaves four, trimmed and sorted. Of two spellings of one address the first is kept.
    c.SetTabUrlTest({u"https://b.exemple/", u"https://a.exemple/x", u"HTTPS://A.EXEMPLE/X", u"",
                     u"  ", u" https://é.exemple/ ", u"https://e.exemple/"});
    EXPECT_EQ(c.GetTabUrlTest(), (Tab{u"https://a.exemple/x", u"https://b.exemple/",
                                      u"https://e.exemple/", u"https://é.exemple/"}));
    // 1 for the assignment, 1 per entry kept.
    EXPECT_EQ(c.Revision(), 5);
    // Passing back the record's own array has to be recognised before anything is cleared, or the
    // source would be emptied while being read. The equal copy below is a different array, so it
    // counts 1 + 4 again: 5 becomes 10.
    c.SetTabUrlTest(c.GetTabUrlTest());
    EXPECT_EQ(c.Revision(), 5) << "the very array it holds";
    const Tab copie = c.GetTabUrlTest();
    c.SetTabUrlTest(copie);
    EXPECT_EQ(c.Revision(), 10) << "another array, even equal, is assigned";
    // Both setters feed the one list of known exceptions. " a" is trimmed and enters first, so the
    // later "A" is a repeat and the lower-case form stays.
    c.SetTabExceptionsProxiesKorva({u"b", u" a"});
    c.SetTabExceptionsProxiesSysteme({u"A", u"c"});
    EXPECT_EQ(c.GetTabExceptionsProxiesConnues(), (Tab{u"a", u"b", u"c"}));
}

TEST(ConfigClientsHttp, InsertionEtRetraitIgnorantLaCasse) {
    TypeConfigClientsHttp c;
    c.AjouterUrlTest(u"http://z");
    c.AjouterUrlTest(u" http://Y ");
    c.AjouterUrlTest(u"HTTP://Z");
    c.AjouterUrlTest(u"");
    EXPECT_EQ(c.GetTabUrlTest(), (Tab{u"http://Y", u"http://z"}));
    EXPECT_EQ(c.Revision(), 2);
    EXPECT_TRUE(c.UrlTestModifiable(u"http://y"));
    EXPECT_FALSE(c.UrlTestModifiable(TypeConfigClientsHttp::UrlTestBuiltIn()));
    // A removal trims and ignores case like an insertion. Removing an absent address changes
    // nothing, so the two calls count 1 together.
    c.SupprimerUrlTest(u" HTTP://y");
    c.SupprimerUrlTest(u"http://absent");
    EXPECT_EQ(c.GetTabUrlTest(), Tab{u"http://z"});
    EXPECT_EQ(c.Revision(), 3);
    // The built-in address is put in front of the user's list when asked for; it is not stored in
    // that list.
    EXPECT_EQ(c.GetTabUrlTestPlusBuiltIn(), (Tab{u"https://www.vellary.fr/trs.html", u"http://z"}));
    // The built-in address is static, shared by every record in the process, so it must be put
    // back for the tests that follow. The check in between is a non-fatal one, so the restoring
    // line is reached even when it fails.
    TypeConfigClientsHttp::SetUrlTestBuiltIn(u"https://essai.exemple/trs.html");
    EXPECT_EQ(c.GetTabUrlTestPlusBuiltIn().front(), u"https://essai.exemple/trs.html");
    TypeConfigClientsHttp::SetUrlTestBuiltIn(u"https://www.vellary.fr/trs.html");

    // This static helper works on the caller's array and has no record to count a revision on. It
    // keeps the order sorted but leaves the text as given, unlike the record's own methods.
    Tab exceptions{u"b"};
    TypeConfigClientsHttp::InsererDansTabExceptions(u"A ", exceptions);
    TypeConfigClientsHttp::InsererDansTabExceptions(u"B", exceptions);
    EXPECT_EQ(exceptions, (Tab{u"A ", u"b"})) << "no trimming, case ignored";
}

TEST(ConfigClientsHttp, SuppressionsDesListesConnues) {
    TypeConfigClientsHttp c;
    c.SetProxyHttpSysteme(u"sys:1");
    c.SetProxyHttpKorva(u"k:1");
    c.SetProxyHttpsKorva(u"ks:1");
    // The credentials are filed under "KS:1" while the proxy field holds "ks:1"; the removal
    // further down has to match them across that difference.
    c.SetInfoAuthProxy(u"KS:1", InfoAuth(kSchemaAuthBasic, u"u", u"p"));
    c.SetInfoAuthProxy(u"k:1", InfoAuth(kSchemaAuthBasic, u"u", u"p"));
    // A proxy that the system settings use cannot be removed, and an empty name is refused too.
    // The removal of "sys:1" is then silently ignored: no exception, no revision.
    EXPECT_FALSE(c.ProxyConnuModifiable(u""));
    EXPECT_FALSE(c.ProxyConnuModifiable(u"SYS:1"));
    int32_t revision = c.Revision();
    c.SupprimerProxyConnu(u"sys:1");
    EXPECT_EQ(c.Revision(), revision);
    EXPECT_EQ(c.GetTabProxiesConnus(), (Tab{u"k:1", u"ks:1", u"sys:1"}));

    // Removing a known proxy also clears the Korva field that uses it and drops its credentials,
    // so no trace of it is left behind. The http field, which names another proxy, is untouched.
    c.SupprimerProxyConnu(u"Ks:1");
    EXPECT_EQ(c.GetProxyHttpsKorva(), u"");
    EXPECT_EQ(c.GetProxyHttpKorva(), u"k:1");
    EXPECT_EQ(c.GetTabProxiesConnus(), (Tab{u"k:1", u"sys:1"}));
    EXPECT_EQ(c.GetTabProxiesAvecInfoAuth(), Tab{u"k:1"});
    EXPECT_EQ(c.Revision(), revision + 3) << "list, field, credentials";

    // "s" is in both lists, and its presence in the system one is enough to block the removal. "k"
    // is in the Korva list only, so it leaves both that list and the known ones.
    c.SetTabExceptionsProxiesSysteme({u"s"});
    c.SetTabExceptionsProxiesKorva({u"k", u"s"});
    EXPECT_FALSE(c.ExceptionProxiesConnueModifiable(u"S"));
    c.SupprimerExceptionProxiesConnue(u"S");
    EXPECT_EQ(c.GetTabExceptionsProxiesConnues(), (Tab{u"k", u"s"}));
    // An unknown exception counts as modifiable: the test is whether the system uses it, not
    // whether it is listed.
    EXPECT_TRUE(c.ExceptionProxiesConnueModifiable(u"absente"));
    c.SupprimerExceptionProxiesConnue(u"K");
    EXPECT_EQ(c.GetTabExceptionsProxiesConnues(), Tab{u"s"});
    EXPECT_EQ(c.GetTabExceptionsProxiesKorva(), Tab{u"s"});

    c.SetUrlConfigProxies(u"http://pac/a");
    c.AjouterUrlConfigProxiesConnue(u"http://pac/b");
    revision = c.Revision();
    // Two changes are counted, the known list and the field that held this URL. The other known
    // URL stays.
    c.SupprimerUrlConfigProxiesConnue(u"HTTP://PAC/A");
    EXPECT_EQ(c.GetUrlConfigProxies(), u"");
    EXPECT_EQ(c.GetTabUrlConfigProxiesConnues(), Tab{u"http://pac/b"});
    EXPECT_EQ(c.Revision(), revision + 2);
}

TEST(ConfigClientsHttp, DupliquerSansIdentifications) {
    TypeConfigClientsHttp c = ConfigComplete();
    // Dupliquer carries everything compared here, the revision included, but leaves the
    // credentials out; the source keeps its own.
    const TypeConfigClientsHttp copie = c.Dupliquer();
    EXPECT_TRUE(copie.GetTabProxiesAvecInfoAuth().empty());
    EXPECT_EQ(copie.Revision(), c.Revision());
    EXPECT_EQ(copie.GetTabProxiesConnus(), c.GetTabProxiesConnus());
    EXPECT_EQ(copie.GetProxyHttpsKorva(), c.GetProxyHttpsKorva());
    EXPECT_EQ(c.GetTabProxiesAvecInfoAuth(), Tab{u"mandataire.exemple:8080"});
    uint32_t schema;
    TypeInfoAuthHttp info;
    // A lookup of credentials may modify the record, so it needs a copy that is not const.
    TypeConfigClientsHttp copieModifiable = copie;
    EXPECT_FALSE(
        copieModifiable.TryGetInfoAuthProxy(u"mandataire.exemple:8080", 1, 1, schema, info));
}

// --- effective proxies --------------------------------------------------------------------

TEST(ConfigClientsHttp, ProxyEffectifParGenre) {
    // The system and Korva settings are given different proxies and exceptions, so each expected
    // value tells which set was used.
    TypeConfigClientsHttp c;
    c.SetProxyHttpSysteme(u"sh:1");
    c.SetProxyHttpsSysteme(u"ss:1");
    c.SetTabExceptionsProxiesSysteme({u"<LOCAL>", u"Exclu.exemple", u"*.joker.exemple"});
    c.SetProxyHttpKorva(u"kh:1");
    c.SetTabExceptionsProxiesKorva({u"exclu.exemple"});
    // An answer of true means the choice is made here, and an empty proxy then means none. False
    // leaves the search to an automatic configuration, with its URL in the last output when one is
    // set. "<local>" covers a name without a dot: "hote" gets no proxy from the system settings,
    // but gets "kh:1" from Korva, which lacks that exception. A URL kind without URL and an
    // invalid kind both end as true with no proxy.
    const struct {
        TypeGenreConfigProxyClientsHttp genre;
        const char16_t* url;
        const char16_t* serveur;
        bool https;
        bool reponse;
        const char16_t* proxy;
        const char16_t* auto_;
    } cas[] = {
        {gcpConfigSysteme, u"", u"hote", false, true, u"", u""},
        {gcpConfigSysteme, u"", u"hote.exemple", false, true, u"sh:1", u""},
        {gcpConfigSysteme, u"", u"hote.exemple", true, true, u"ss:1", u""},
        {gcpConfigSysteme, u"", u"EXCLU.exemple", true, true, u"", u""},
        {gcpConfigSysteme, u"", u"a.joker.exemple", true, true, u"ss:1", u""}, // no wildcard
        {gcpConfigKorva, u"", u"hote", false, true, u"kh:1", u""},
        {gcpConfigKorva, u"", u"hote.exemple", true, true, u"", u""}, // no https proxy
        {gcpConfigKorva, u"", u"exclu.EXEMPLE", false, true, u"", u""},
        {gcpUrlConfig, u"", u"hote.exemple", false, true, u"", u""},
        {gcpUrlConfig, u"http://pac/p", u"hote.exemple", false, false, u"", u"http://pac/p"},
        {gcpWpad, u"", u"hote.exemple", false, false, u"", u""},
        {Type_GenreConfigProxyClientsHttp::kGenreConfigProxyInvalide, u"", u"hote.exemple", false,
         true, u"", u""},
    };
    for (const auto& k : cas) {
        c.SetGenreConfigProxy(k.genre);
        c.SetUrlConfigProxies(k.url);
        // Both outputs start with a marker, so a case that left one of them unwritten would show.
        String proxy = u"avant", autoProxy = u"avant";
        EXPECT_EQ(c.TryGetProxyEffectif(k.serveur, k.https, proxy, autoProxy), k.reponse)
            << int(k.genre) << " " << EnUtf8(k.serveur);
        EXPECT_EQ(proxy, k.proxy) << int(k.genre) << " " << EnUtf8(k.serveur);
        EXPECT_EQ(autoProxy, k.auto_) << int(k.genre) << " " << EnUtf8(k.serveur);
    }
    c.SetGenreConfigProxy(gcpWpad);
    // The system fields are used here whatever kind is selected, and their exceptions still apply:
    // "hote" has no dot and gets none.
    EXPECT_EQ(c.GetProxyEffectifConfigSysteme(u"hote.exemple", true), u"ss:1");
    EXPECT_EQ(c.GetProxyEffectifConfigSysteme(u"hote", true), u"");
}

TEST(ConfigClientsHttp, ReglageDesSessions) {
    TypeConfigClientsHttp c;
    c.SetProxyHttpSysteme(u"s:1");
    c.SetProxyHttpsSysteme(u"s:1");
    c.SetTabExceptionsProxiesSysteme({u"b", u"a"});
    c.SetProxyHttpKorva(u"k:1");
    c.SetProxyHttpsKorva(u"k:2");
    c.SetUrlConfigProxies(u"http://pac/p");
    // One proxy serving both protocols is written bare, as "s:1", while two different ones are
    // written with their protocols. The exceptions come out sorted and joined by semicolons: {"b",
    // "a"} gives "a;b". The two automatic kinds carry neither proxy nor exceptions, even with a
    // URL configured.
    const struct {
        TypeGenreConfigProxyClientsHttp genre;
        TypeInfoProxyHttp info;
    } cas[] = {
        {gcpConfigSysteme, {3, u"s:1", u"a;b"}},
        {gcpConfigKorva, {3, u"http=k:1;https=k:2", u""}},
        {gcpUrlConfig, {1, u"", u""}},
        {gcpWpad, {1, u"", u""}},
    };
    // The kind is passed as an argument, so the record's own kind, still the default one, plays no
    // part.
    for (const auto& k : cas)
        EXPECT_TRUE(c.ConstruireInfoProxyDeGenre(k.genre) == k.info) << int(k.genre);

    c.SetUserAgent(u"Agent");
    c.SetGenreConfigProxy(gcpConfigKorva);
    c.SetSansSupportTls1_3(true);
    c.SetAnciennesVersionsTLS(true);
    // The proxy settings follow the record's kind, now Korva, so they equal the second row above.
    const TypeInfoCreationSessionClientsHttp creation = c.ConstruireInfoCreation(false);
    EXPECT_EQ(creation.UserAgent, u"Agent");
    EXPECT_TRUE(creation.InfoProxy == cas[1].info);
    EXPECT_TRUE(creation.SansSupportTls1_3);
    EXPECT_FALSE(creation.UtiliserVersionsTLSDuSysteme);
    EXPECT_FALSE(creation.AnciennesVersionsTLS) << "the argument, not the field";
}

TEST(ConfigClientsHttp, ReprendLeReglageDuSysteme) {
    TypeConfigClientsHttp c;
    // Blanks and semicolons both separate proxies and exceptions. The ftp proxy has no field of
    // its own, yet it joins the known proxies with the other two.
    c.AffecterInfoProxySysteme({3, u"http=h:1 https=s:2;ftp=f:3", u"<local>; *.exemple  x"});
    EXPECT_EQ(c.GetProxyHttpSysteme(), u"h:1");
    EXPECT_EQ(c.GetProxyHttpsSysteme(), u"s:2");
    EXPECT_EQ(c.GetTabExceptionsProxiesSysteme(), (Tab{u"*.exemple", u"<local>", u"x"}));
    EXPECT_EQ(c.GetTabProxiesConnus(), (Tab{u"f:3", u"h:1", u"s:2"}));
    // A proxy without protocol fills both fields, and the empty exception text clears the previous
    // list.
    c.AffecterInfoProxySysteme({3, u"tous:8", u""});
    EXPECT_EQ(c.GetProxyHttpSysteme(), u"tous:8");
    EXPECT_EQ(c.GetProxyHttpsSysteme(), u"tous:8");
    EXPECT_TRUE(c.GetTabExceptionsProxiesSysteme().empty());
    // With this access type the two strings are not used: the fields are emptied and "ignore:1"
    // does not join the known proxies. Those learnt earlier remain.
    c.AffecterInfoProxySysteme({1, u"ignore:1", u"ignore"});
    EXPECT_EQ(c.GetProxyHttpSysteme(), u"");
    EXPECT_EQ(c.GetProxyHttpsSysteme(), u"");
    EXPECT_EQ(c.GetTabProxiesConnus(), (Tab{u"f:3", u"h:1", u"s:2", u"tous:8"}));
}

// --- credentials --------------------------------------------------------------------------

// The scheme rule, with Basic sent only where the user chose it or over TLS.
TEST(ConfigClientsHttp, IdentificationsSelonLesSchemas) {
    const uint32_t B = kSchemaAuthBasic, D = kSchemaAuthDigest, N = kSchemaAuthNtlm;
    // The stored scheme moves only when the proxy's offer allows it. Digest stored and Basic plus
    // Digest offered keeps Digest, even with Basic named first. With Basic alone offered, a plain
    // proxy gets a refusal and the stored Digest stays, while an https proxy is answered and the
    // stored scheme becomes Basic.
    const struct {
        const char16_t* proxy;
        uint32_t stocke; // 0: no credentials
        uint32_t schemas, premier;
        bool reponse;
        uint32_t retenu;
        uint32_t stockeApres;
    } cas[] = {
        {u"p:1", 0, B | D, B, false, B, 0},
        {u"p:1", B, N | B, N, true, B, B}, // NTLM is never chosen
        {u"p:1", B, B | D, D, true, D, D}, // Basic credentials go up to Digest
        {u"p:1", D, B | D, B, true, D, D}, // stored Digest is kept where offered
        {u"p:1", D, B, B, false, B, D},    // never Basic by itself: the user is asked
        {u"p:1", N, B, 0, false, B, N},
        {u"https://p:1", D, B, B, true, B, B}, // over TLS Basic may replace Digest
        {u"p:1", D, N, N, true, D, D},         // no scheme chosen: the stored one
        {u"p:1", N, N, N, false, 0, N},
    };
    for (size_t i = 0; i < std::size(cas); ++i) {
        const auto& k = cas[i];
        TypeConfigClientsHttp c;
        if (k.stocke) c.SetInfoAuthProxy(k.proxy, InfoAuth(k.stocke, u"jean", u"mdp"));
        const int32_t revision = c.Revision();
        // An impossible starting value shows that the retained scheme is written even when the
        // answer is false.
        uint32_t retenu = 99;
        TypeInfoAuthHttp info;
        // The proxy is asked for in capitals, so each row also needs a lookup that ignores case.
        EXPECT_EQ(c.TryGetInfoAuthProxy(plateforme::MajusculesAscii(k.proxy), k.schemas, k.premier,
                                        retenu, info),
                  k.reponse)
            << i;
        EXPECT_EQ(retenu, k.retenu) << i;
        if (k.reponse) {
            EXPECT_EQ(info.Identifiant.EnClair(), u"jean") << i;
            // The scheme handed out is the one stored after the call, so a change of scheme
            // reaches the caller and the record together.
            EXPECT_EQ(info.Schema, k.stockeApres) << i;
        }
        if (k.stocke) {
            TypeInfoAuthHttp apres;
            uint32_t r;
            c.TryGetInfoAuthProxy(k.proxy, 0, 0, r, apres);
            // Changing the stored scheme counts as one modification; handing credentials out or
            // refusing them counts none. In the third row Basic becomes Digest, so the revision
            // moves by 1; in the fourth Digest stays and it does not move.
            EXPECT_EQ(k.stockeApres == k.stocke ? revision : revision + 1, c.Revision()) << i;
        }
    }
}

TEST(ConfigClientsHttp, IdentificationsRefuseesNeSontPasRedonnees) {
    TypeConfigClientsHttp c;
    c.SetInfoAuthProxy(u"p:1", InfoAuth(kSchemaAuthBasic, u"jean", u"mdp"));
    uint32_t retenu;
    TypeInfoAuthHttp info;
    // NTLM is named first, but Basic is retained since it is what the credentials are stored for
    // and it is offered.
    ASSERT_TRUE(c.TryGetInfoAuthProxy(u"p:1", kSchemaAuthNtlm | kSchemaAuthBasic, kSchemaAuthNtlm,
                                      retenu, info));
    EXPECT_EQ(retenu, kSchemaAuthBasic);
    EXPECT_EQ(info.MotDePasse.EnClair(), u"mdp");
    // The same request a second time means that the proxy did not accept what it was given, so the
    // answer is false and the user has to be asked.
    EXPECT_FALSE(c.TryGetInfoAuthProxy(u"p:1", kSchemaAuthNtlm | kSchemaAuthBasic, kSchemaAuthNtlm,
                                       retenu, info));
    // New credentials from the user are offered again.
    c.SetInfoAuthProxy(u"P:1", InfoAuth(kSchemaAuthBasic, u"jean", u"autre"));
    // The new credentials replace the old ones under the name first stored, so there is one entry,
    // still in lower case.
    EXPECT_EQ(c.GetTabProxiesAvecInfoAuth(), Tab{u"p:1"});
    EXPECT_TRUE(c.TryGetInfoAuthProxy(u"p:1", kSchemaAuthBasic, kSchemaAuthBasic, retenu, info));
    EXPECT_EQ(info.MotDePasse.EnClair(), u"autre");
    const int32_t revision = c.Revision();
    // Removing credentials that do not exist is not a change; removing real ones counts 1 and
    // finds the proxy whatever its case.
    c.SupprimerInfoAuthDeProxy(u"absent:1");
    EXPECT_EQ(c.Revision(), revision);
    c.SupprimerInfoAuthDeProxy(u"P:1");
    EXPECT_EQ(c.Revision(), revision + 1);
    EXPECT_TRUE(c.GetTabProxiesAvecInfoAuth().empty());
}

// --- the file -----------------------------------------------------------------------------

// The stored form of a login changes at each write (its seed): the golden holds one, the
// comparison masks both.
std::string MasquerIdentifiants(const std::string& AXml) {
    // The pattern needs at least one upper-case hexadecimal digit, so an empty or otherwise formed
    // login is left as it is and makes the comparison fail.
    return std::regex_replace(AXml, std::regex("<Identifiant>[0-9A-F]+</Identifiant>"),
                              "<Identifiant>*</Identifiant>");
}

TEST_F(TConfigFichier, EcritCommeLaReferenceEtRelit) {
    Ecrire(ConfigComplete());
    const std::string ecrit = essais::LireFichier(fichier);
    const std::string reference = essais::LireFichier(
        essais::CheminSourceEssai("http/client/references/ConfigClientsHttp.xcfg"));
    // Stops here when the reference gives no text, rather than going on with a comparison that
    // could tell nothing.
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(MasquerIdentifiants(ecrit), MasquerIdentifiants(reference));
    const std::string v1 = "/ROOT/Version1";
    // The record set AnciennesVersionsTLS, and the file carries it under this other name. The read
    // below puts it back in the first field and leaves the field with the element's own name
    // false.
    EXPECT_EQ(essais::XPathXmllint(fichier, "string(" + v1 + "/UtiliserVersionsTLSDuSysteme)"),
              "true");
    // XPath counts from 1, so this is the first of the sorted exceptions; xmllint gives it back
    // with its angle brackets decoded.
    EXPECT_EQ(
        essais::XPathXmllint(fichier, "string(" + v1 + "/ExceptionsProxiesConnues/Exception[1])"),
        "<local>");

    const TypeConfigClientsHttp relue = Lire();
    EXPECT_TRUE(relue.GetAnciennesVersionsTLS());
    EXPECT_FALSE(relue.GetUtiliserVersionsTLSDuSysteme());
    EXPECT_EQ(relue.GetGenreConfigProxy(), gcpConfigKorva);
    EXPECT_EQ(relue.GetProxyHttpKorva(), u"mandataire.exemple:8080");
    EXPECT_EQ(relue.GetProxyHttpsKorva(), u"securise.exemple:8443");
    // The order is a linguistic one: by character code "Étage" would come after
    // "intranet.exemple".
    EXPECT_EQ(relue.GetTabExceptionsProxiesKorva(),
              (Tab{u"<local>", u"Étage", u"intranet.exemple"}));
    EXPECT_EQ(relue.GetUrlConfigProxies(), u"http://pac.exemple/proxy.pac");
    EXPECT_EQ(relue.GetTabUrlTest(), Tab{u"https://test.exemple/page"});
    // A freshly built record gives the expected lists. They include the system proxy's name,
    // although the system field itself comes back empty.
    const TypeConfigClientsHttp origine = ConfigComplete();
    EXPECT_EQ(relue.GetTabProxiesConnus(), origine.GetTabProxiesConnus());
    EXPECT_EQ(relue.GetTabExceptionsProxiesConnues(), origine.GetTabExceptionsProxiesConnues());
    EXPECT_EQ(relue.GetTabUrlConfigProxiesConnues(), origine.GetTabUrlConfigProxiesConnues());
    EXPECT_EQ(relue.GetUserAgent(), u"") << "not in the file";
    EXPECT_EQ(relue.GetProxyHttpSysteme(), u"");
    // A plain copy keeps the credentials, unlike Dupliquer, and gives the lookup an object it may
    // modify.
    TypeConfigClientsHttp avecAuth = relue;
    uint32_t retenu;
    TypeInfoAuthHttp info;
    ASSERT_TRUE(avecAuth.TryGetInfoAuthProxy(u"mandataire.exemple:8080", kSchemaAuthBasic,
                                             kSchemaAuthBasic, retenu, info));
    EXPECT_EQ(info.Identifiant.EnClair(), u"jean");
    EXPECT_EQ(info.MotDePasse.EnClair(), u"s3cret-Très") << "from the user's store";

    // The golden itself reads back (its login's stored form is a real one).
    Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
    doc->ChargerFichier(
        DeUtf8(essais::CheminSourceEssai("http/client/references/ConfigClientsHttp.xcfg")));
    TypeConfigClientsHttp depuisReference;
    const TMagasinSecretsProxiesHttp magasin = Magasin();
    // Only the login's presence is checked here: this entry's password would come from the store,
    // not from the reference file.
    depuisReference.LireXml(doc->RacineDocument(), &magasin);
    EXPECT_EQ(depuisReference.GetTabProxiesAvecInfoAuth(), Tab{u"mandataire.exemple:8080"});
    EXPECT_EQ(depuisReference.GetTabProxiesConnus(), origine.GetTabProxiesConnus());
}

TEST_F(TConfigFichier, LeMotDePasseResteDansLeMagasinDeLUtilisateur) {
    Ecrire(ConfigComplete());
    const std::string ecrit = essais::LireFichier(fichier);
    EXPECT_EQ(ecrit.find("s3cret"), std::string::npos);
    EXPECT_EQ(ecrit.find("jean"), std::string::npos);
    // The element is written empty rather than left out, because reading rejects credentials that
    // have no password element.
    EXPECT_EQ(essais::XPathXmllint(
                  fichier, "string(/ROOT/Version1/InfoAuthProxies/InfoAuthProxy/MotDePasse)"),
              "");
    EXPECT_EQ(essais::XPathXmllint(fichier,
                                   "string(/ROOT/Version1/InfoAuthProxies/InfoAuthProxy/Schema)"),
              "1");

    struct stat infos {};
    ASSERT_EQ(::stat(fichierSecrets.c_str(), &infos), 0);
    // The mask keeps the permission bits and drops the file type. The store must be readable and
    // writable by its owner alone, and the directory created for it open to its owner alone.
    EXPECT_EQ(infos.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(fs::path(fichierSecrets).parent_path().c_str(), &infos), 0);
    EXPECT_EQ(infos.st_mode & 07777, 0700u);
    EXPECT_EQ(essais::LireFichier(fichierSecrets).find("s3cret"), std::string::npos)
        << "kept obfuscated in the store too";

    // Another user (another store) reads the login but not the password.
    const TEmplacement autre{fichier, dossier + "/autre/SecretsProxiesHttp.xml"};
    TypeConfigClientsHttp vue = autre.Lire();
    ASSERT_EQ(vue.GetTabProxiesAvecInfoAuth(), Tab{u"mandataire.exemple:8080"});
    uint32_t retenu;
    TypeInfoAuthHttp info;
    // Credentials without a password are still handed out, so the caller receives the login and an
    // empty password.
    ASSERT_TRUE(vue.TryGetInfoAuthProxy(u"mandataire.exemple:8080", kSchemaAuthBasic,
                                        kSchemaAuthBasic, retenu, info));
    EXPECT_EQ(info.Identifiant.EnClair(), u"jean");
    EXPECT_EQ(info.MotDePasse.EnClair(), u"");
    // Its write keeps the first user's store untouched and creates none of its own.
    autre.Ecrire(vue);
    EXPECT_FALSE(fs::exists(autre.fichierSecrets));
    ASSERT_TRUE(Lire().TryGetInfoAuthProxy(u"mandataire.exemple:8080", 1, 1, retenu, info));
    EXPECT_EQ(info.MotDePasse.EnClair(), u"s3cret-Très");
}

TEST_F(TConfigFichier, AncienFichierAvecMotDePasseMigre) {
    const TypeLoginOffusque login = TypeLoginOffusque::Create(u"paul");
    const TypeMotDePasseOffusque mdp = TypeMotDePasseOffusque::Create(u"ancien-mdp");
    essais::EcrireFichier(fichier,
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\"><Version1>"
                          "<InfoAuthProxies><InfoAuthProxy Proxy=\"vieux:80\"><Schema>8</Schema>"
                          "<Identifiant>" +
                              EnUtf8(login.EnChaineStockage()) +
                              "</Identifiant>"
                              "<MotDePasse>" +
                              EnUtf8(mdp.EnChaineStockage()) +
                              "</MotDePasse>"
                              "</InfoAuthProxy></InfoAuthProxies></Version1></ROOT>");
    // The store does not exist at this point, so the password can only come from the configuration
    // file.
    TypeConfigClientsHttp c = Lire();
    uint32_t retenu;
    TypeInfoAuthHttp info;
    ASSERT_TRUE(
        c.TryGetInfoAuthProxy(u"vieux:80", kSchemaAuthDigest, kSchemaAuthDigest, retenu, info));
    EXPECT_EQ(info.MotDePasse.EnClair(), u"ancien-mdp");
    // The write moves the password into the user's store and empties its element. The credentials
    // were handed out just before, which does not keep them from being written.
    Ecrire(c);
    EXPECT_EQ(essais::XPathXmllint(fichier, "string(//MotDePasse)"), "");
    // Reset so that the values checked below can only come from the new read.
    info = TypeInfoAuthHttp();
    ASSERT_TRUE(Lire().TryGetInfoAuthProxy(u"vieux:80", kSchemaAuthDigest, kSchemaAuthDigest,
                                           retenu, info));
    EXPECT_EQ(info.Identifiant.EnClair(), u"paul");
    EXPECT_EQ(info.MotDePasse.EnClair(), u"ancien-mdp");
}

// A store others could have written, or a damaged one, gives no password and does not
// stop the configuration from being read.
TEST_F(TConfigFichier, MagasinDouteuxIgnore) {
    const std::string vrai = fichierSecrets + ".vrai";
    const struct {
        const char* cas;
        std::function<void()> preparer;
    } cas[] = {
        {"ouvert aux autres", [&] { ASSERT_EQ(::chmod(fichierSecrets.c_str(), 0640), 0); }},
        {"lien",
         [&] {
             // The link leads to the sound file just written, with its content and mode unchanged,
             // so the refusal is due to the link alone.
             fs::rename(fichierSecrets, vrai);
             fs::create_symlink(vrai, fichierSecrets);
         }},
        {"endommagé",
         [&] { essais::EcrireFichier(fichierSecrets, "<SecretsProxiesHttp><Secret"); }},
    };
    for (const auto& k : cas) {
        // Clears what the link case moved aside; nothing happens when there is no such file. The
        // write that follows gives each case a valid store to spoil.
        fs::remove(vrai);
        Ecrire(ConfigComplete());
        k.preparer();
        // Restores the owner-only mode after the file is rewritten, so that the broken content is
        // the reason for the refusal and not the permissions.
        if (std::string(k.cas) == "endommagé") ::chmod(fichierSecrets.c_str(), 0600);
        uint32_t retenu;
        TypeInfoAuthHttp info;
        TypeConfigClientsHttp c;
        ASSERT_NO_THROW(c = Lire()) << k.cas;
        ASSERT_TRUE(c.TryGetInfoAuthProxy(u"mandataire.exemple:8080", 1, 1, retenu, info)) << k.cas;
        EXPECT_EQ(info.Identifiant.EnClair(), u"jean") << k.cas;
        EXPECT_EQ(info.MotDePasse.EnClair(), u"") << k.cas;
        // The next write puts a sound file of the user's own in its place.
        Ecrire(ConfigComplete());
        // The write has to replace the link itself rather than write through it into the file it
        // points to.
        EXPECT_FALSE(fs::is_symlink(fichierSecrets)) << k.cas;
        // The assignment resets the structure and passes it on in one step, so the password below
        // comes from this read.
        ASSERT_TRUE(Lire().TryGetInfoAuthProxy(u"mandataire.exemple:8080", 1, 1, retenu,
                                               info = TypeInfoAuthHttp()))
            << k.cas;
        EXPECT_EQ(info.MotDePasse.EnClair(), u"s3cret-Très") << k.cas;
    }
}

TEST(ConfigClientsHttpXml, AnciennesVersionsTlsSousLeNomDuSysteme) {
    TypeConfigClientsHttp c;
    c.SetAnciennesVersionsTLS(true);
    Ref<IElementXml> racine = Racine("");
    const TMagasinSecretsProxiesHttp magasin(DeUtf8(essais::SousDossierEssai("tls") + "/s.xml"));
    c.EcrireXml(racine, &magasin);
    EXPECT_EQ(TXMLUtils::ValeurTexte(racine, u"Version1/UtiliserVersionsTLSDuSysteme"), u"true");
    // The root already held an empty Version1; the write must take its place instead of adding a
    // second one beside it.
    EXPECT_EQ(XMLUtils::SelectionnerNoeuds(racine, u"Version1")->Nombre(), 1) << "replaced";
    const struct {
        const char* texte;
        bool valeur;
    } cas[] = {{"true", true}, {"1", true}, {"false", false}, {"0", false}};
    for (const auto& k : cas) {
        TypeConfigClientsHttp lue;
        // Starts from the opposite value, so a read that did nothing would fail.
        lue.SetAnciennesVersionsTLS(!k.valeur);
        lue.LireXml(Racine(std::string("<UtiliserVersionsTLSDuSysteme>") + k.texte +
                           "</UtiliserVersionsTLSDuSysteme>"),
                    &magasin);
        EXPECT_EQ(lue.GetAnciennesVersionsTLS(), k.valeur) << k.texte;
        EXPECT_FALSE(lue.GetUtiliserVersionsTLSDuSysteme()) << k.texte;
    }
    // Absent: left as it was.
    TypeConfigClientsHttp lue;
    lue.SetAnciennesVersionsTLS(true);
    // The element is present but empty, and that counts as no value: the flag set before the read
    // survives.
    lue.LireXml(Racine("<UtiliserVersionsTLSDuSysteme/>"), &magasin);
    EXPECT_TRUE(lue.GetAnciennesVersionsTLS());
}

TEST(ConfigClientsHttpXml, LectureDansLOrdreEtGenres) {
    const TMagasinSecretsProxiesHttp magasin(DeUtf8(essais::SousDossierEssai("ordre") + "/s.xml"));
    TypeConfigClientsHttp c;
    // A kind other than the default is set first to show that a missing element resets it to the
    // system kind, unlike the TLS flag, which keeps its value.
    c.SetGenreConfigProxy(gcpWpad);
    c.LireXml(Racine("<ProxyHttpKorva> k:1 </ProxyHttpKorva><ProxiesConnus><Proxy>a:1</Proxy>"
                     "</ProxiesConnus><ExceptionsProxiesKorva><Exception>e</Exception>"
                     "</ExceptionsProxiesKorva><UrlConfigProxies>http://pac</UrlConfigProxies>"),
              &magasin);
    EXPECT_EQ(c.GetGenreConfigProxy(), gcpConfigSysteme) << "absent";
    EXPECT_EQ(c.GetProxyHttpKorva(), u"k:1");
    EXPECT_EQ(c.GetTabProxiesConnus(), (Tab{u"a:1", u"k:1"})) << "the Korva fields join after";
    EXPECT_EQ(c.GetTabExceptionsProxiesConnues(), Tab{u"e"});
    EXPECT_EQ(c.GetTabUrlConfigProxiesConnues(), Tab{u"http://pac"});

    const struct {
        const char* texte;
        TypeGenreConfigProxyClientsHttp genre;
    } cas[] = {{"gcpConfigKorva", gcpConfigKorva},
               {"gcpUrlConfig", gcpUrlConfig},
               {"gcpWpad", gcpWpad},
               {"gcpInconnu", Type_GenreConfigProxyClientsHttp::kGenreConfigProxyInvalide}};
    // The same record is read again each time, so every kind must replace the previous one. An
    // unknown name gives the invalid kind and raises nothing.
    for (const auto& k : cas) {
        c.LireXml(Racine(std::string("<GenreConfigProxy>") + k.texte + "</GenreConfigProxy>"),
                  &magasin);
        EXPECT_EQ(c.GetGenreConfigProxy(), k.genre) << k.texte;
    }
    const int32_t revision = c.Revision();
    Ref<IDocumentXml> doc = plateforme::NouveauDocumentXml();
    doc->ChargerXml(u"<ROOT><Autre/></ROOT>");
    // Without Version1 not even the kind is reset, though a Version1 lacking that element would
    // reset it.
    c.LireXml(doc->RacineDocument(), &magasin);
    EXPECT_EQ(c.Revision(), revision) << "no Version1: nothing read";
}

TEST(ConfigClientsHttpXml, BooleenIncorrect) {
    const TMagasinSecretsProxiesHttp magasin(
        DeUtf8(essais::SousDossierEssai("booleen") + "/s.xml"));
    // Only "true", "1", "false" and "0" are accepted, exactly as written: neither another letter
    // case nor a leading blank is tolerated.
    for (const char* texte : {"True", "oui", " true", "2"}) {
        TypeConfigClientsHttp c;
        c.AjouterProxyConnu(u"garde:1");
        // The message quotes the text as it was read, leading blank included.
        EXPECT_EQ(essais::MessageDe<EConvertError>([&] {
                      c.LireXml(
                          Racine(std::string("<ProxiesConnus><Proxy>lu:1</Proxy></ProxiesConnus>"
                                             "<UtiliserVersionsTLSDuSysteme>") +
                                 texte + "</UtiliserVersionsTLSDuSysteme>"),
                          &magasin);
                  }),
                  DeUtf8(texte) + u" n'est pas une valeur correcte pour un type xsd:boolean.");
        // The proxy list comes before the bad flag in the XML and is valid, yet nothing of it is
        // kept. Revision 1 is the one counted by adding "garde:1".
        EXPECT_EQ(c.GetTabProxiesConnus(), Tab{u"garde:1"}) << texte;
        EXPECT_EQ(c.Revision(), 1) << texte;
    }
}

// A bad credentials element fails the read and leaves the whole record as it was: no
// half-read lists, no credentials cleared that a later write would lose.
TEST(ConfigClientsHttpXml, InfoAuthProxyIncorrectLaisseLEnregistrementIntact) {
    const TMagasinSecretsProxiesHttp magasin(
        DeUtf8(essais::SousDossierEssai("incorrect") + "/s.xml"));
    const std::string login = EnUtf8(TypeLoginOffusque::Create(u"x").EnChaineStockage());
    // This valid element goes in front of each bad one, so a reader that stored entries as it met
    // them would already have changed the record when the error came.
    const std::string bon = "<InfoAuthProxy Proxy=\"bon:1\"><Schema>1</Schema><Identifiant>" +
                            login + "</Identifiant><MotDePasse/></InfoAuthProxy>";
    // The Proxy attribute and the three child elements must be present. The scheme must be a
    // non-negative decimal number; login and password may be empty, but any text in them must be a
    // valid stored form.
    const struct {
        const char* cas;
        std::string element;
    } cas[] = {
        {"sans Proxy",
         "<InfoAuthProxy><Schema>1</Schema><Identifiant/><MotDePasse/></InfoAuthProxy>"},
        {"sans Schema", "<InfoAuthProxy Proxy=\"p\"><Identifiant/><MotDePasse/></InfoAuthProxy>"},
        {"sans Identifiant",
         "<InfoAuthProxy Proxy=\"p\"><Schema>1</Schema><MotDePasse/></InfoAuthProxy>"},
        {"sans MotDePasse",
         "<InfoAuthProxy Proxy=\"p\"><Schema>1</Schema><Identifiant/></InfoAuthProxy>"},
        {"Schema vide",
         "<InfoAuthProxy Proxy=\"p\"><Schema/><Identifiant/><MotDePasse/></InfoAuthProxy>"},
        {"Schema non décimal",
         "<InfoAuthProxy "
         "Proxy=\"p\"><Schema>0x1</Schema><Identifiant/><MotDePasse/></InfoAuthProxy>"},
        {"Schema négatif",
         "<InfoAuthProxy "
         "Proxy=\"p\"><Schema>-1</Schema><Identifiant/><MotDePasse/></InfoAuthProxy>"},
        {"Identifiant incorrect", "<InfoAuthProxy "
                                  "Proxy=\"p\"><Schema>1</Schema><Identifiant>XYZ</"
                                  "Identifiant><MotDePasse/></InfoAuthProxy>"},
        {"MotDePasse incorrect", "<InfoAuthProxy "
                                 "Proxy=\"p\"><Schema>1</Schema><Identifiant/><MotDePasse>ABC</"
                                 "MotDePasse></InfoAuthProxy>"},
    };
    for (const auto& k : cas) {
        TypeConfigClientsHttp c;
        c.SetProxyHttpKorva(u"avant:1");
        // Credentials held before the read must survive it, along with the proxy and the revision,
        // for each bad element.
        c.SetInfoAuthProxy(u"garde:1", InfoAuth(kSchemaAuthDigest, u"u", u"p"));
        const int32_t revision = c.Revision();
        bool leve = false;
        try {
            c.LireXml(Racine("<ProxyHttpKorva>apres:1</ProxyHttpKorva><InfoAuthProxies>" + bon +
                             k.element + "</InfoAuthProxies>"),
                      &magasin);
        } catch (const Exception&) {
            leve = true;
        }
        EXPECT_TRUE(leve) << k.cas;
        EXPECT_EQ(c.Revision(), revision) << k.cas;
        EXPECT_EQ(c.GetProxyHttpKorva(), u"avant:1") << k.cas;
        EXPECT_EQ(c.GetTabProxiesConnus(), Tab{u"avant:1"}) << k.cas;
        EXPECT_EQ(c.GetTabProxiesAvecInfoAuth(), Tab{u"garde:1"}) << k.cas;
    }
    TypeConfigClientsHttp c;
    // The valid element alone is accepted, which shows that the failures above come from the
    // element added after it. It also replaces nothing but an empty list here.
    c.LireXml(Racine("<InfoAuthProxies>" + bon + "</InfoAuthProxies>"), &magasin);
    EXPECT_EQ(c.GetTabProxiesAvecInfoAuth(), Tab{u"bon:1"});
}

} // namespace
