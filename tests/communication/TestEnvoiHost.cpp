/*
 * Checks the XML description with which a host presents itself, and the verdict on whether two
 * installations can work together. One fully filled description is the base: TEnvoiHost writes it,
 * TEnvoiHostServeurAncien reads it back, and the refusal cases edit the written text before giving
 * it to the reader. The edits match the writer's exact output, so a change in how an element is
 * written also changes what these cases test. The compatibility test uses no XML: it compares a
 * fixed console with varying servers.
 */
#include "communication/EnvoiHost.h"
#include "platform/rtl/Chaines.h"
#include "windows/ReponseRechercheUDP.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills the description with values that a careless round trip would damage. GenreProcess is not
// set here, because the writer derives it from GenreApplication.
TEnvoiHost Description() {
    TEnvoiHost d;
    d.GenreProduit = PKT_Vellary;
    d.GenreApplication = GAI_Relais;
    d.Version = TypeVersion::Create({5, 1, 2, 3});
    d.StrVersion = u"5.1.2.3";
    d.PaysDistribution = BELGIQUE;
    d.VersionWindows = u"10";
    // Accents and guillemets take several bytes each in UTF-8, so a reader that treated bytes as
    // characters would not give this name back.
    d.NomFichier = u"Base « été »";
    d.Host = u"srv-é";
    d.PortTcp = 8092;
    // Above 2147483647, so passing through a signed 32-bit number would lose it.
    d.IdentServeurDonnees = 4000000000u;
    // The ampersand has to be escaped in XML; written as it stands, it would make the document
    // malformed.
    d.NomPlanning = u"Plan & co";
    d.IdentifiantBase = u"{ID}";
    d.EstUneBaseClient = true;
    d.UrlEspace = {u"https://a/1", u"https://a/2"};
    return d;
}

std::string Xml(const TEnvoiHost& AD) {
    const TBytes o = AD.Serialiser();
    return std::string(o.begin(), o.end());
}

TBytes Octets(const std::string& A) {
    return TBytes(A.begin(), A.end());
}

// Cuts from the first opening tag to its closing tag, both included. A text without the element
// comes back unchanged, so a misspelt name makes a case that expects a refusal fail instead of
// passing unnoticed.
std::string SansElement(std::string ATexte, const std::string& ANom) {
    const size_t debut = ATexte.find("<" + ANom + ">");
    const std::string fin = "</" + ANom + ">";
    const size_t f = ATexte.find(fin, debut);
    if (debut == std::string::npos || f == std::string::npos) return ATexte;
    return ATexte.erase(debut, f + fin.size() - debut);
}

// Replaces the first occurrence, and returns the text unchanged when ADe is absent. In a case that
// expects acceptance, such as port 65535, a pattern that no longer matched would go unnoticed,
// since the unedited text is accepted too.
std::string Remplacer(std::string ATexte, const std::string& ADe, const std::string& AVers) {
    const size_t p = ATexte.find(ADe);
    if (p != std::string::npos) ATexte.replace(p, ADe.size(), AVers);
    return ATexte;
}

} // namespace

// Every field written comes back; elements go in the writer's order after the declaration.
TEST(EnvoiHost, EcritPuisRelu) {
    const std::string xml = Xml(Description());
    // Searching backwards from position 0 can match only at the very start, so this requires the
    // declaration to be the first thing written.
    ASSERT_EQ(0u, xml.rfind("<?xml", 0));
    const char* ordre[] = {"GenreProduit",    "GenreApplication",    "GenreProcess",
                           "NumeroVersion",   "StrVersion",          "PaysDistribution",
                           "VersionWindows",  "NomFichier",          "Host",
                           "PortTcp",         "IdentServeurDonnees", "NomPlanning",
                           "IdentifiantBase", "EstUneBaseClient",    "UrlEspace"};
    size_t position = 0;
    for (const char* e : ordre) {
        // Each search starts where the previous element was found, so an element written too early
        // is missed and reported by name. The closing bracket in the pattern keeps a name from
        // matching a longer one that begins with it.
        const size_t p = xml.find(std::string("<") + e + ">", position);
        ASSERT_NE(std::string::npos, p) << e;
        position = p;
    }
    EXPECT_NE(std::string::npos, xml.find("<GenreProcess>GP_Relais</GenreProcess>"));

    TEnvoiHostServeurAncien lu;
    ASSERT_TRUE(lu.Deserialiser(Octets(xml)));
    const TEnvoiHost d = Description();
    EXPECT_EQ(VHS_HostServeur4, lu.VersionDeserialisation);
    EXPECT_EQ(d.GenreProduit, lu.GenreProduit);
    EXPECT_EQ(d.GenreApplication, lu.GenreApplication);
    EXPECT_EQ(d.Version, lu.Version);
    EXPECT_EQ(d.StrVersion, lu.StrVersion);
    EXPECT_EQ(d.PaysDistribution, lu.PaysDistribution);
    EXPECT_EQ(d.VersionWindows, lu.VersionWindows);
    EXPECT_EQ(d.NomFichier, lu.NomFichier);
    EXPECT_EQ(d.Host, lu.Host);
    EXPECT_EQ(d.PortTcp, lu.PortTcp);
    EXPECT_EQ(d.IdentServeurDonnees, lu.IdentServeurDonnees);
    EXPECT_EQ(d.NomPlanning, lu.NomPlanning);
    EXPECT_EQ(d.IdentifiantBase, lu.IdentifiantBase);
    EXPECT_TRUE(lu.EstUneBaseClient);
    EXPECT_EQ(d.UrlEspace, lu.UrlEspace);
}

// What the reader refuses, and the optional elements it does without.
TEST(EnvoiHost, DescriptionsRefuseesOuCompletees) {
    const std::string bon = Xml(Description());
    struct Cas {
        const char* Nom;
        std::string Texte;
        bool Accepte;
    };
    // Most texts are the good one with a single edit, so a refusal can be put down to that edit. A
    // declared entity is refused even when nothing refers to it, and the overlong text stays
    // well-formed, so its length is what is refused. The entry without the optional elements must
    // stay last, because the end of the test picks it by position.
    const Cas cas[] = {
        {"sans « <? »", bon.substr(bon.find("?>") + 2), false},
        {"« <? » seul", "<?", false},
        {"pas du XML", "<?xml version=\"1.0\"?><a>", false},
        {"sans GenreProduit", SansElement(bon, "GenreProduit"), false},
        {"sans NomFichier", SansElement(bon, "NomFichier"), false},
        {"sans Host", SansElement(bon, "Host"), false},
        {"sans PortTcp", SansElement(bon, "PortTcp"), false},
        {"sans IdentServeurDonnees", SansElement(bon, "IdentServeurDonnees"), false},
        {"sans IdentifiantBase", SansElement(bon, "IdentifiantBase"), false},
        {"sans genre ni GenreProcess",
         SansElement(SansElement(bon, "GenreApplication"), "GenreProcess"), false},
        {"numéro de version non entier",
         Remplacer(bon, "<NumeroVersion>1</NumeroVersion>", "<NumeroVersion>1a</NumeroVersion>"),
         false},
        {"numéro de version négatif",
         Remplacer(bon, "<NumeroVersion>1</NumeroVersion>", "<NumeroVersion>-1</NumeroVersion>"),
         false},
        // Never cut to 16 bits (70000 would have read as 4464).
        {"port 70000", Remplacer(bon, "<PortTcp>8092</PortTcp>", "<PortTcp>70000</PortTcp>"),
         false},
        {"port 0", Remplacer(bon, "<PortTcp>8092</PortTcp>", "<PortTcp>0</PortTcp>"), false},
        {"port 65535", Remplacer(bon, "<PortTcp>8092</PortTcp>", "<PortTcp>65535</PortTcp>"), true},
        {"entité déclarée", Remplacer(bon, "?>", "?><!DOCTYPE EnvoiHost [<!ENTITY e \"x\">]>"),
         false},
        {"entité externe",
         Remplacer(Remplacer(bon, "?>",
                             "?><!DOCTYPE EnvoiHost [<!ENTITY e SYSTEM "
                             "\"file:///etc/passwd\">]>"),
                   "<Host>srv-é</Host>", "<Host>&e;</Host>"),
         false},
        {"trop long", Remplacer(bon, "<UrlEspace>", "<UrlEspace>" + std::string(70000, 'u')),
         false},
        {"sans les facultatifs",
         SansElement(SansElement(SansElement(SansElement(SansElement(bon, "StrVersion"),
                                                         "PaysDistribution"),
                                             "VersionWindows"),
                                 "NomPlanning"),
                     "EstUneBaseClient"),
         true},
    };
    for (const Cas& c : cas) {
        // A new reader for each case, so that no field read from one text can be mistaken for the
        // result of the next.
        TEnvoiHostServeurAncien lu;
        EXPECT_EQ(c.Accepte, lu.Deserialiser(Octets(c.Texte))) << c.Nom;
    }
    TEnvoiHostServeurAncien minimal;
    // Reads the last case again to look at the values given to missing elements.
    ASSERT_TRUE(minimal.Deserialiser(Octets(cas[std::size(cas) - 1].Texte)));
    // A missing schedule name becomes three question marks, while a missing Windows version stays
    // empty.
    EXPECT_EQ(u"???", minimal.NomPlanning);
    // The base description says true, so false can only come from the element being absent.
    EXPECT_FALSE(minimal.EstUneBaseClient);
    EXPECT_EQ(u"", minimal.VersionWindows);
}

// Without GenreApplication the kind comes from GenreProcess; an unknown name is out of range.
TEST(EnvoiHost, GenreDepuisGenreProcess) {
    const struct {
        const char* Processus;
        TypeGenreApplicationKorva Genre;
    } cas[] = {
        {"GP_Controleur", GAI_Controleur},
        {"GP_Serveur", GAI_ServeurDonnees},
        {"GP_Client", GAI_Client},
        {"GP_ServeurHttp", GAI_ServeurHttp},
        {"GP_Relais", GAI_Relais},
        {"GP_ServiceWeb", GAI_ServiceWeb},
        {"GP_AdminClientControleur", GAI_AdminControleur},
        {"GP_ClientEchangeData", GAI_ClientEchangeData},
        {"GP_Inconnu", GAI_Indefini},
        {"GP_Martien", GAI_Indefini},
    };
    // GenreApplication has to go first: while it is present it decides the kind, and the table
    // would not be exercised.
    const std::string sansGenre = SansElement(Xml(Description()), "GenreApplication");
    for (const auto& c : cas) {
        TEnvoiHostServeurAncien lu;
        // An unknown process name does not make the reader refuse the description; it is accepted
        // with an undefined kind. This differs from leaving out both elements, which the previous
        // test shows to be refused.
        ASSERT_TRUE(lu.Deserialiser(
            Octets(Remplacer(sansGenre, "<GenreProcess>GP_Relais</GenreProcess>",
                             std::string("<GenreProcess>") + c.Processus + "</GenreProcess>"))))
            << c.Processus;
        EXPECT_EQ(c.Genre, lu.GenreApplication) << c.Processus;
    }
    // With both, GenreApplication wins; the written process kind follows the table.
    TEnvoiHost admin = Description();
    // The process name says less than the kind: this one is written as GP_AdminClientControleur,
    // which read alone gives GAI_AdminControleur. Hence the precedence of GenreApplication when
    // both are there.
    admin.GenreApplication = GAI_DarudEreraduHttp;
    EXPECT_NE(std::string::npos,
              Xml(admin).find("<GenreProcess>GP_AdminClientControleur</GenreProcess>"));
    // A kind without a process name of its own is written as GP_Inconnu, not left out.
    admin.GenreApplication = GAI_Monoposte;
    EXPECT_NE(std::string::npos, Xml(admin).find("<GenreProcess>GP_Inconnu</GenreProcess>"));
    TEnvoiHostServeurAncien lu;
    // An unknown product is read as KValeurEnumerationInconnue and the description is still
    // accepted; the compatibility check is what turns such a product away, as tested below.
    ASSERT_TRUE(lu.Deserialiser(Octets(Remplacer(Xml(Description()), "<GenreProduit>PKT_Vellary",
                                                 "<GenreProduit>PKT_Inexistant"))));
    EXPECT_EQ(KValeurEnumerationInconnue, lu.GenreProduit);
}

namespace {

TypeCompatibiliteApplications
Tester(std::initializer_list<Cardinal> AServeur, TypePaysDistribution APays = FRANCE,
       bool AControlerPays = true, TypeProduitKorvaTessaline AProduit = PKT_Vellary,
       TypeGenreApplicationKorva AGenre = GAI_ServeurDonnees, uint32_t AMasqueProduits = 0xFFFFFFFF,
       uint32_t AMasqueGenres = 0xFF, uint32_t AMontee = 0, uint32_t ADescente = 0) {
    return TesterCompatibiliteApplication(TypeVersion::Create({5, 1, 2, 3}), FRANCE, AControlerPays,
                                          TypeVersion::Create(AServeur), APays, AProduit, AGenre, 3,
                                          AMasqueProduits, AMasqueGenres, AMontee, ADescente);
}

} // namespace

// A console at 5.1.2.3 with N = 3.
TEST(EnvoiHost, Compatibilite) {
    // With N = 3 the first three numbers are compared before the fourth. Here they are equal, and
    // 7 against 3 offers an update; 1 against 3 is merely compatible.
    EXPECT_EQ(CA_MiseAJourPossible, Tester({5, 1, 2, 7}));
    EXPECT_EQ(CA_VersionsCompatibles, Tester({5, 1, 2, 1}));
    // The third number is lower, 1 against 2, and that settles it: the higher fourth number, 9
    // against 3, does not count.
    EXPECT_EQ(CA_VersionsIncompatibles, Tester({5, 1, 1, 9}));
    EXPECT_EQ(CA_MiseAJourObligatoire, Tester({5, 1, 3, 0}));
    EXPECT_EQ(CA_MiseAJourInutile, Tester({5, 1, 2, 3}));
    // Another vintage (major and minor number, the minor shifted right by 8 bits).
    EXPECT_EQ(CA_InstallationMillesimeObligatoire, Tester({6, 1, 2, 3}));
    // The same foreign server passes or fails depending on whether the country is checked.
    EXPECT_EQ(CA_MiseAJourInutile, Tester({5, 1, 2, 3}, BELGIQUE, false));
    EXPECT_EQ(CA_ApplicationsIncompatibles, Tester({5, 1, 2, 3}, BELGIQUE, true));
    // Kinds: only data servers, relays and controllers, and only when their bit is set.
    EXPECT_EQ(CA_ApplicationsIncompatibles,
              Tester({5, 1, 2, 3}, FRANCE, true, PKT_Vellary, GAI_ServeurHttp));
    EXPECT_EQ(CA_MiseAJourInutile, Tester({5, 1, 2, 3}, FRANCE, true, PKT_Vellary, GAI_Relais));
    // Clears the relay's bit alone, so the relay accepted just above is now refused because of the
    // mask.
    EXPECT_EQ(CA_ApplicationsIncompatibles, Tester({5, 1, 2, 3}, FRANCE, true, PKT_Vellary,
                                                   GAI_Relais, 0xFFFFFFFF, ~(1u << GAI_Relais)));
    EXPECT_EQ(CA_ApplicationsIncompatibles, Tester({5, 1, 2, 3}, FRANCE, true, PKT_Vellary,
                                                   GAI_ServeurDonnees, ~(1u << PKT_Vellary)));
    EXPECT_EQ(CA_ApplicationsIncompatibles,
              Tester({5, 1, 2, 3}, FRANCE, true,
                     static_cast<TypeProduitKorvaTessaline>(KValeurEnumerationInconnue)));
    // Windows on the third number turn a difference into N-equal, up to their width.
    EXPECT_EQ(CA_MiseAJourPossible, Tester({5, 1, 3, 0}, FRANCE, true, PKT_Vellary,
                                           GAI_ServeurDonnees, 0xFFFFFFFF, 0xFF, 1, 0));
    // An upward window of 1 reaches from 2 to 3, as in the case above, but not to 4, so the update
    // is mandatory again.
    EXPECT_EQ(CA_MiseAJourObligatoire, Tester({5, 1, 4, 0}, FRANCE, true, PKT_Vellary,
                                              GAI_ServeurDonnees, 0xFFFFFFFF, 0xFF, 1, 0));
    // A downward window of 1 accepts third number 1 against 2. The result is compatible and not an
    // update, although the fourth number is higher, because the server is still the older one.
    EXPECT_EQ(CA_VersionsCompatibles, Tester({5, 1, 1, 9}, FRANCE, true, PKT_Vellary,
                                             GAI_ServeurDonnees, 0xFFFFFFFF, 0xFF, 0, 1));
    // The windows work in one direction each: an upward one does nothing for a server that is
    // behind.
    EXPECT_EQ(CA_VersionsIncompatibles, Tester({5, 1, 1, 9}, FRANCE, true, PKT_Vellary,
                                               GAI_ServeurDonnees, 0xFFFFFFFF, 0xFF, 1, 0));
}
