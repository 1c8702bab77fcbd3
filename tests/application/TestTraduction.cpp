/*
 * Follows translated texts from a resource module file to what a thread reads. Attacher writes a
 * module with one CHAINES body for each language, attaches it to the program, supplies the
 * thread's preferred languages and installs the hooks. A resource string then comes from the first
 * preferred language that defines it, and from French otherwise. This state belongs to the
 * process, so TearDown undoes it after each test. Later tests cover modules that are missing,
 * wrong or too large, and the order in which start-up steps are removed.
 */
#include "application/HooksTraduction.h"
#include "application/Traduction.h"
#include "foundation/declarations/CodeLangueCourante.h"
#include "foundation/text/EntiteSgml.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/ModulesRessources.h"
#include "platform/rtl/Synchro.h"
#include "platform/system/ParametresProcessus.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The key of this text is TestTraduction_RS_Bonjour, the name of the source file followed by that
// of the constant. The modules built below spell it out, so renaming either one breaks them.
KT_CHAINE_RESSOURCE(RS_Bonjour, u"Bonjour");
KT_CHAINE_RESSOURCE(RS_AuRevoir, u"Au revoir");
// Holds accents, quotes and a line break, to check further down that escapes are decoded in the
// built-in French text.
KT_CHAINE_RESSOURCE(RS_Echappe, u"Caf\u00e9 \"cr\u00e8me\"\r\nfin");

using plateforme::DeUtf8;

namespace {

// One list for each thread: a new thread starts with an empty one and so reads French, whatever
// the main thread prefers.
thread_local TLangues tLanguesPreferees;

TLangues LanguesPrefereesEssai() {
    return tLanguesPreferees;
}

struct TChainesLangue {
    // A Windows language identifier, whose low ten bits name the language: 1033 = 1024 + 9 is a
    // regional form of English 9, 1031 = 1024 + 7 of German 7, and 1036 = 1024 + 12 of French 12.
    uint16_t Langue;
    std::string Texte; // the "CHAINES" body, UTF-8
};

// A resource module file built here, attached as the program's resource instance, with
// the dictionary built on it and the resource-string loader routed through it.
class Traduction : public ::testing::Test {
protected:
    // Takes things down from the top: the hooks, then the dictionary, then the link to the
    // resource module, and lastly the modules themselves, which must not be freed while the others
    // may still read them.
    void TearDown() override {
        HooksTraduction::Desinstaller();
        TSingletonDictionnaireTraductions::Reinitialiser();
        plateforme::DefinirInstanceRessources(plateforme::HandleProgramme(), 0);
        for (const auto module : FModules) {
            // Runs for every module in the list, including those that RecenserModule never
            // received and the one a test has already withdrawn, so it has to accept both.
            plateforme::RetirerModule(module);
            plateforme::LibererModuleDonnees(module);
        }
        DefinirLiensLangues({});
        tLanguesPreferees.clear();
    }

    // Writes the file and loads it back. The handle joins FModules so that TearDown frees it,
    // whatever the test does next; loading gives 0 for a refused file, which callers check.
    plateforme::THandleModule EcrireModule(const std::string& ANom,
                                           const std::vector<plateforme::TRessourceModule>& A) {
        const String chemin = DeUtf8(essais::SousDossierEssai("modules") + "/" + ANom);
        plateforme::EcrireModuleDonnees(chemin, A);
        const auto module = plateforme::ChargerModuleDonnees(chemin);
        FModules.push_back(module);
        return module;
    }

    void Attacher(const std::vector<TChainesLangue>& AChaines) {
        std::vector<plateforme::TRessourceModule> ressources;
        for (const auto& c : AChaines)
            ressources.push_back({u"RCDATA", u"CHAINES", c.Langue, c.Texte});
        const auto module = EcrireModule("Ressources.dat", ressources);
        // A failure here leaves Attacher alone, not the test that called it, which goes on with no
        // module attached.
        ASSERT_NE(module, 0u);
        plateforme::DefinirInstanceRessources(plateforme::HandleProgramme(), module);
        TLiensLangues liens;
        liens.LanguesPrefereesThread = &LanguesPrefereesEssai;
        DefinirLiensLangues(liens);
        // Installed last: the dictionary is built later, on first use, from the module and the
        // links set above.
        HooksTraduction::Installer();
    }

    std::vector<plateforme::THandleModule> FModules;
};

// The number attribute is left out when empty. Key and text are inserted as they are, so a caller
// that needs an ampersand or a quote has to write the entity itself.
std::string Element(const std::string& ACle, const std::string& ATexte,
                    const std::string& ANumero = "") {
    std::string e = "<chaine ";
    if (!ANumero.empty()) e += "numero=\"" + ANumero + "\" ";
    return e + "cle=\"" + ACle + "\">" + ATexte + "</chaine>\n";
}

// The second entry has its key in lower case and no content: it checks that case is ignored and
// that an empty translation counts as defined, unlike a missing one.
const std::string kAnglais = "<chaines>\n" + Element("TestTraduction_RS_Bonjour", "Hello", "412") +
                             "<chaine cle=\"testtraduction_rs_aurevoir\"/>\n</chaines>\n";
// Has no enclosing root element, which must be accepted too, and no text for RS_AuRevoir, which
// makes the lookup go on to the next language.
const std::string kAllemand = Element("TestTraduction_RS_Bonjour", "Guten Tag");

TEST_F(Traduction, TexteDansLesLanguesDuThreadAvecRepliSurLeFrancais) {
    Attacher({{9, kAnglais}, {7, kAllemand}});
    const auto dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    ASSERT_TRUE(dictionnaire);
    EXPECT_TRUE(dictionnaire->EstCharge());
    // The module's languages in its own order, then French 12, which is listed although the module
    // has no body for it.
    EXPECT_EQ(dictionnaire->GetLangues(), (TLangues{9, 7, 12}));

    struct Cas {
        TLangues Preferees;
        String Bonjour;
        String AuRevoir;
    };
    // The choice is made text by text. With {1031, 7, 9}, nothing is defined for 1031, so
    // RS_Bonjour stops at 7 with its German text; RS_AuRevoir is missing there too and goes on to
    // 9, whose empty entry ends the search with an empty text.
    const Cas cas[] = {
        {{7}, u"Guten Tag", u"Au revoir"},      // exact language; missing text: French
        {{1033, 9}, u"Hello", u""},             // through the neutral entry; empty entry
        {{1033}, u"Bonjour", u"Au revoir"},     // neutral not listed: no match
        {{1049, 25}, u"Bonjour", u"Au revoir"}, // unknown language
        {{}, u"Bonjour", u"Au revoir"},
        {{1036, 12, 9}, u"Bonjour", u"Au revoir"}, // French first
        {{1031, 7, 9}, u"Guten Tag", u""},         // first defined in order
    };
    for (const auto& c : cas) {
        tLanguesPreferees = c.Preferees;
        EXPECT_EQ(String(RS_Bonjour), c.Bonjour) << c.Preferees.size();
        EXPECT_EQ(RS_AuRevoir.Texte(), c.AuRevoir) << c.Preferees.size();
        // The key is given in capitals: a direct lookup ignores case and must agree with the
        // resource string.
        EXPECT_EQ(dictionnaire->TraductionDeCle(u"TESTTRADUCTION_RS_BONJOUR"), c.Bonjour);
    }
}

// Messages raised by the lowest floors, which know nothing of the dictionary, come out in
// the thread's language once it is built, and in French otherwise.
TEST_F(Traduction, MessagesDesCouchesBassesTraduits) {
    // Kept as lambdas so that the error is raised anew, and its message looked up, each time the
    // thread's languages change.
    const auto entier = [] { return essais::MessageDe<EConvertError>([] { StrToInt(u"x"); }); };
    const auto booleen = [] {
        return essais::MessageDe<EConvertError>([] { XMLUtils::ConvertirBooleenXsd(u"oui"); });
    };
    const String francaisEntier = u"'x' n'est pas une valeur enti\u00e8re correcte";
    const String francaisBooleen = u"oui n'est pas une valeur correcte pour un type xsd:boolean.";
    tLanguesPreferees = {9};
    EXPECT_EQ(entier(), francaisEntier); // no dictionary yet
    EXPECT_EQ(String(plateforme::RS_ArgumentNonValide), u"Argument non valide");

    // The translations keep the %s of the French originals, because the value is put in after the
    // lookup. German defines the first key alone, so in one and the same thread the other two
    // messages stay French.
    Attacher({{9, Element("Conversions_RS_EntierIncorrect_S", "'%s' is not a valid integer") +
                      Element("XMLUtils_RS_ValeurIncorrecteBooleenXml_S",
                              "%s is not a valid xsd:boolean value.") +
                      Element("Exceptions_RS_ArgumentNonValide", "Invalid argument")},
              {7, Element("Conversions_RS_EntierIncorrect_S", "'%s' ist keine Ganzzahl")}});
    ASSERT_TRUE(TSingletonDictionnaireTraductions::GetDictionnaire());
    struct Cas {
        TLangues Preferees;
        String Entier;
        String Booleen;
        String Argument;
    };
    const Cas cas[] = {
        {{9},
         u"'x' is not a valid integer",
         u"oui is not a valid xsd:boolean value.",
         u"Invalid argument"},
        {{7}, u"'x' ist keine Ganzzahl", francaisBooleen, u"Argument non valide"},
        {{}, francaisEntier, francaisBooleen, u"Argument non valide"},
    };
    for (const auto& c : cas) {
        tLanguesPreferees = c.Preferees;
        SCOPED_TRACE(c.Preferees.size());
        EXPECT_EQ(entier(), c.Entier);
        EXPECT_EQ(booleen(), c.Booleen);
        EXPECT_EQ(String(plateforme::RS_ArgumentNonValide), c.Argument);
        // An exception built from the resource string takes the text of the thread's language at
        // that moment.
        EXPECT_EQ(EArgumentException(plateforme::RS_ArgumentNonValide).Message, c.Argument);
    }
    // Another thread with no language of its own reads French.
    String autre;
    std::thread([&] { autre = entier(); }).join();
    EXPECT_EQ(autre, francaisEntier);
}

TEST_F(Traduction, ThreadsDeLanguesDifferentesEnMemeTemps) {
    Attacher({{9, kAnglais}, {7, kAllemand}});
    // Builds the dictionary on the main thread before the others start. They do not build it
    // themselves, as the next test shows, and would read French without this line.
    ASSERT_TRUE(TSingletonDictionnaireTraductions::GetDictionnaire());
    // Created unsignalled, and it stays signalled once set, so a single Signaler lets all three
    // threads go together.
    plateforme::TEvenement depart(true, false);
    // The list is thread-local, so it has to be set inside the thread that reads, and before the
    // wait. Each thread then reads the same text again and again while the two others use their
    // own languages.
    auto lire = [&](TLangues ALangues, String& ATexte) {
        tLanguesPreferees = ALangues;
        depart.Attendre(plateforme::INFINITE);
        for (int i = 0; i < 200; ++i) {
            ATexte = RS_Bonjour.Texte();
            if (ATexte != RS_Bonjour.Texte()) return;
        }
    };
    String anglais, allemand, francais;
    // std::thread copies its arguments; std::ref is what brings the result back to the local
    // variable, read after the join.
    std::thread t1(lire, TLangues{9}, std::ref(anglais));
    std::thread t2(lire, TLangues{7}, std::ref(allemand));
    std::thread t3(lire, TLangues{}, std::ref(francais));
    depart.Signaler();
    t1.join();
    t2.join();
    t3.join();
    EXPECT_EQ(anglais, u"Hello");
    EXPECT_EQ(allemand, u"Guten Tag");
    EXPECT_EQ(francais, u"Bonjour");
}

TEST_F(Traduction, UnThreadAvantLaCreationLitLeFrancais) {
    Attacher({{9, kAnglais}});
    String texte;
    // This thread asks for English, but its reading does not build the dictionary and gives
    // French. The first reading on the main thread, right after, builds it and gives the English
    // text.
    std::thread([&] {
        tLanguesPreferees = {9};
        texte = RS_Bonjour.Texte();
    }).join();
    EXPECT_EQ(texte, u"Bonjour");
    tLanguesPreferees = {9};
    EXPECT_EQ(RS_Bonjour.Texte(), u"Hello");
}

TEST_F(Traduction, SeuleLangueFrancaiseJamaisPrefixee) {
    // Replaced before Attacher, so the option is in place by the time the dictionary is built. The
    // same order is kept in the next test.
    plateforme::RemplacerParametres({u"/prog", u"-NumerosClesTraduction"});
    Attacher({{12, Element("TestTraduction_RS_Bonjour", "Salut", "7")}});
    tLanguesPreferees = {9};
    // The module has French alone: its text replaces the built-in one even for a thread that
    // prefers English, and the number 7 is not put in front despite the option.
    EXPECT_EQ(RS_Bonjour.Texte(), u"Salut");
    EXPECT_EQ(RS_AuRevoir.Texte(), u"Au revoir"); // the built-in text
    plateforme::RetablirParametres();
}

TEST_F(Traduction, NumerosDesClesEnTete) {
    plateforme::RemplacerParametres({u"/prog", u"-NumerosClesTraduction"});
    // The added entry comes after the closing root element of the English body and is read all the
    // same.
    Attacher({{9, kAnglais + Element("CodeLangueCourante_RS_SP_IdLangue", "1033", "5")}});
    tLanguesPreferees = {9};
    EXPECT_EQ(RS_Bonjour.Texte(), u"412 Hello");
    const auto dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    // This entry has number 5 but comes out without it, since the text is turned into a number: "5
    // 1033" could not give the 1033 expected on the next line.
    EXPECT_EQ(dictionnaire->TraductionDeCle(u"CodeLangueCourante_RS_SP_IdLangue"), u"1033");
    EXPECT_EQ(CodeLangueCourante::IdLangue(), 1033);
    EXPECT_EQ(String(RS_SP_CodeLangueIso639_1), u"fr"); // no English entry: French
    plateforme::RetablirParametres();
}

TEST_F(Traduction, LectureDesChaines) {
    // What goes in and what comes out: blanks and line breaks at both ends are dropped, the bare
    // line feed in the middle becomes CR LF, and entities are decoded once, so the doubly escaped
    // sign keeps one level of escape.
    Attacher(
        {{9, "<chaine cle=\"TestTraduction_RS_Bonjour\">\n  Ligne 1\nLigne 2 &amp;lt; &#233;\r\n "
             "</chaine><chaine cle=\"a&amp;b\">x</chaine>"}});
    tLanguesPreferees = {9};
    EXPECT_EQ(RS_Bonjour.Texte(), u"Ligne 1\r\nLigne 2 &lt; \u00e9");
    // The entity in the key is decoded as well, before the comparison that ignores case.
    EXPECT_EQ(TSingletonDictionnaireTraductions::GetDictionnaire()->TraductionDeCle(u"A&B"), u"x");
    // The French default from the "DRC" text, its escapes decoded.
    tLanguesPreferees = {};
    EXPECT_EQ(RS_Echappe.Texte(), u"Caf\u00e9 \"cr\u00e8me\"\r\nfin");
}

TEST_F(Traduction, CleInconnueAjouteeVide) {
    Attacher({{9, kAnglais}});
    const auto dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    // An unknown key gives an empty text instead of an error, and the dictionary still counts as
    // loaded. The same holds below for a resource number that has no text.
    EXPECT_EQ(dictionnaire->TraductionDeCle(u"Inconnue_RS_X"), u"");
    EXPECT_TRUE(dictionnaire->EstCharge());
    EXPECT_EQ(dictionnaire->TraductionDeRessource(plateforme::HandleProgramme(), 1), u"");
}

TEST_F(Traduction, LanguesEvaluees) {
    Attacher({{9, kAnglais}, {12, ""}});
    const auto dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    // The region 1033 has no body of its own and is dropped, and the repeated 9 is kept once. When
    // nothing in the list is known, as with 1049, French 12 stands alone.
    tLanguesPreferees = {1033, 9, 9, 9};
    EXPECT_EQ(dictionnaire->GetLanguesEvaluees(), TLangues{9});
    tLanguesPreferees = {1049};
    EXPECT_EQ(dictionnaire->GetLanguesEvaluees(), TLangues{12});
}

// Puts brackets around the text, so that a second application on an already changed text would
// show as doubled brackets.
class Majuscules : public TObjetInterfacable, public virtual IPersonnalisationTraductions {
    KT_CLASSE(Majuscules, TObjetInterfacable)
public:
    Majuscules() : TObjetInterfacable(true) {}
    void Personnaliser(String& ATraduction, uint16_t) override {
        ATraduction = u"[" + ATraduction + u"]";
    }
};

KT_DEFINIR_CLASSE(Majuscules, TObjetInterfacable, IPersonnalisationTraductions)

TEST_F(Traduction, PersonnalisationToujoursSurLeTexteInitial) {
    Attacher({{9, kAnglais}});
    const auto dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
    Ref<IPersonnalisationTraductions> p(Creer<Majuscules>());
    dictionnaire->PersonnaliserTraductions(p.Get(), 1033); // reaches the neutral 9
    // The second pass covers the language the first one has already changed. Each pass starts from
    // the initial text, hence one pair of brackets and not two.
    dictionnaire->PersonnaliserTraductions(p.Get(), 9);
    tLanguesPreferees = {9};
    EXPECT_EQ(RS_Bonjour.Texte(), u"[Hello]");
}

TEST_F(Traduction, EchecsDeCreation) {
    // No resource module attached.
    HooksTraduction::Installer();
    // Without a module the singleton gives a null reference and texts stay French; the failure is
    // raised by the explicit check alone.
    EXPECT_FALSE(TSingletonDictionnaireTraductions::GetDictionnaire());
    EXPECT_EQ(RS_Bonjour.Texte(), u"Bonjour");
    EXPECT_THROW(HooksTraduction::VerifierDictionnaireCharge(), Exception);
    // Clears the failed attempt, so that the following cases start with no hooks and no
    // dictionary. They then create the dictionary directly, to see its own exception.
    HooksTraduction::Desinstaller();
    TSingletonDictionnaireTraductions::Reinitialiser();

    // A module without "CHAINES".
    EXPECT_THROW(
        {
            const auto module = EcrireModule("Vide.dat", {{u"RCDATA", u"AUTRE", 9, "x"}});
            plateforme::DefinirInstanceRessources(plateforme::HandleProgramme(), module);
            Ref<IDictionnaireTraductions> d(Creer<TDictionnaireTraductions>());
        },
        Exception);

    // A second module whose "DRC" claims a key of the program again.
    Attacher({{9, kAnglais}});
    const auto second = EcrireModule(
        "Second.dat",
        {{u"RCDATA", u"DRC", 0,
          "#define TestTraduction_RS_Bonjour 63184\r\n\tTestTraduction_RS_Bonjour,\tL\"B\"\r\n"}});
    // Registering the module is what brings its key table in beside the program's, where the same
    // key is then found twice.
    plateforme::RecenserModule(second);
    try {
        Ref<IDictionnaireTraductions> d(Creer<TDictionnaireTraductions>());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"La clé de traduction TestTraduction_RS_Bonjour est en doublon.");
    }

    // A malformed entity.
    plateforme::RetirerModule(second);
    TDictionnaireTraductions* d = Creer<TDictionnaireTraductions>();
    // This reference owns the dictionary and frees it at the end; the plain pointer serves to
    // reach ChargerChaines.
    Ref<IDictionnaireTraductions> garde(d);
    // The entity has no closing semicolon, so the body is refused instead of being read as plain
    // text.
    EXPECT_THROW(d->ChargerChaines(0, u"<chaine cle=\"k\">a &amp b</chaine>"), Exception);
}

// A hostile language module costs no start: beyond its bounds it is not even read (a file of
// 256 MB, 100 000 entries, 65 MiB of contents: 27 to 74 s and 1.4 GB before), and the
// dictionary refuses one of too many languages or texts with the installation's message.
TEST_F(Traduction, UnModuleDeLangueHorsDeSesBornesEstRefuse) {
    // Three limits are passed one at a time: the size of the file, the number of entries and the
    // size of the contents. A refused module gives the handle 0, so there is nothing to free.
    const std::string dossier = essais::SousDossierEssai("modules-hostiles");
    const std::string enorme = dossier + "/256Mo.dat";
    // 256 shifted by 20 bits is 268,435,456 bytes.
    essais::EcrireArchiveCreuse(enorme, "RCDATA/CHAINES/1036", 256u << 20);
    EXPECT_EQ(0u, plateforme::ChargerModuleDonnees(DeUtf8(enorme)));

    std::vector<plateforme::TRessourceModule> entrees;
    for (int i = 0; i < 100000; ++i)
        entrees.push_back({u"RCDATA", u"E" + IntToStr(i), 1036, "x"});
    const String centMille = DeUtf8(dossier + "/100000-entrees.dat");
    plateforme::EcrireModuleDonnees(centMille, entrees);
    EXPECT_EQ(0u, plateforme::ChargerModuleDonnees(centMille));

    const String contenus = DeUtf8(dossier + "/65Mio-de-contenus.dat");
    plateforme::EcrireModuleDonnees(contenus,
                                    {{u"RCDATA", u"CHAINES", 1036, std::string(65u << 20, ' ')}});
    EXPECT_EQ(0u, plateforme::ChargerModuleDonnees(contenus));

    // Within its bounds, a module is read as ever.
    const String juste = DeUtf8(dossier + "/juste.dat");
    plateforme::EcrireModuleDonnees(juste, {{u"RCDATA", u"CHAINES", 1036, kAnglais}});
    const auto module = plateforme::ChargerModuleDonnees(juste);
    EXPECT_NE(0u, module);
    // Loaded without EcrireModule, so TearDown does not know this module and it has to be freed
    // here.
    plateforme::LibererModuleDonnees(module);
}

// Here the file itself loads, as the assertion on the handle shows; it is the dictionary that
// refuses 100 languages, or 100,000 texts in one language.
TEST_F(Traduction, TropDeLanguesOuDeTextesDonnentLeMessageDInstallation) {
    std::vector<plateforme::TRessourceModule> langues;
    for (uint16_t l = 1; l <= 100; ++l)
        langues.push_back({u"RCDATA", u"CHAINES", l, kAllemand});
    std::string textes = "<chaines>\n";
    for (int i = 0; i < 100000; ++i)
        textes += Element("Cle" + std::to_string(i), "t");
    textes += "</chaines>\n";
    const std::pair<const char*, std::vector<plateforme::TRessourceModule>> cas[] = {
        {"100 langues", langues},
        {"100 000 textes", {{u"RCDATA", u"CHAINES", 1036, textes}}},
    };
    // The links of this test alone: those the program installs at start would look for its
    // language file, which a test has not.
    TLiensLangues liens;
    liens.LanguesPrefereesThread = &LanguesPrefereesEssai;
    DefinirLiensLangues(liens);
    for (const auto& [nom, ressources] : cas) {
        SCOPED_TRACE(nom);
        const auto module = EcrireModule(std::string(nom) + ".dat", ressources);
        ASSERT_NE(0u, module);
        // Replaces the module of the previous case, which stays in FModules until TearDown.
        plateforme::DefinirInstanceRessources(plateforme::HandleProgramme(), module);
        EXPECT_EQ(u"Installation incorrecte : impossible de charger le module de ressources.",
                  essais::MessageDe(
                      [] { Ref<IDictionnaireTraductions> d(Creer<TDictionnaireTraductions>()); }));
    }
}

} // namespace

namespace {
// Counts the runs of the extra start-up step, to tell whether it was reached.
int gEtapesApresHooks = 0;
void EtapeApresHooks() {
    ++gEtapesApresHooks;
}
constexpr plateforme::TModule kApresHooks[] = {
    {"ApresHooks", nullptr, nullptr, &EtapeApresHooks, nullptr}};
} // namespace

// Checks that HooksTraduction and a step added after it can each be removed without taking the
// other away, whichever goes first.
TEST_F(Traduction, LeControleEtUneEtapeInstalleeApresSeRetirentDansLesDeuxOrdres) {
    if (essais::DansUnProcessusAPart()) return; // takes the process's start-up steps
    // No resource module: the check raises whenever it runs.
    plateforme::ExecuterDemarrage();
    for (const bool hooksDAbord : {true, false}) {
        SCOPED_TRACE(hooksDAbord);
        HooksTraduction::Installer();
        plateforme::InitialiserModules({kApresHooks});
        gEtapesApresHooks = 0;
        if (hooksDAbord) {
            // The check was installed first and leaves first; the later step must remain, so
            // start-up passes and the counter reaches 1.
            HooksTraduction::Desinstaller();
            EXPECT_NO_THROW(plateforme::ExecuterDemarrage());
            EXPECT_EQ(1, gEtapesApresHooks);
            plateforme::FinaliserModule(kApresHooks[0]);
        } else {
            // The other order: the later step is gone and the check remains, so start-up raises
            // and the counter stays at 0.
            plateforme::FinaliserModule(kApresHooks[0]);
            EXPECT_THROW(plateforme::ExecuterDemarrage(), Exception);
            EXPECT_EQ(0, gEtapesApresHooks);
            HooksTraduction::Desinstaller();
        }
        // Forgets the dictionary, or the failed attempt to build it, before the next round
        // installs the hooks again.
        TSingletonDictionnaireTraductions::Reinitialiser();
    }
}
