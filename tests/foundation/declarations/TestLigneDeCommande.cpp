/*
 * Checks how a program reads its command line: which parameters count, how a switch finds its
 * value, and how an execution context gets its identifier. The fixture replaces the process's
 * parameters with a test line and makes TLigneDeCommande forget the count it keeps. Both steps
 * belong together, because a count above 0 survives a change of line. The suite whose name has no
 * final underscore does without the fixture: it tests a rule on a single text, or the real line of
 * the process.
 */
#include "foundation/declarations/LigneDeCommande.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/SectionVersion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LigneDeCommande_ : public ::testing::Test {
protected:
    // The program's path first, then the parameters.
    void Lancer(std::vector<String> ligne) {
        // Replacing the line does not touch the kept count. Without the call that follows,
        // ParamCount could still answer for the line of an earlier test.
        plateforme::RemplacerParametres(std::move(ligne));
        TLigneDeCommande::OublierNombreParametres();
    }
    // GoogleTest calls this after a failed assertion too, so a replaced line does not reach the
    // next test.
    void TearDown() override {
        plateforme::RetablirParametres();
        TLigneDeCommande::OublierNombreParametres();
    }
};

// Goes in at index 0, which ParamCount leaves out.
const String kProgramme = u"/opt/vellary/console";

} // namespace

TEST_F(LigneDeCommande_, ParametresApresDoubleTiretInvisibles) {
    // Five parameters follow the program, but counting stops at the "--" in position 3, which
    // leaves 2.
    Lancer({kProgramme, u"-AdresseServeur", u"host", u"--", u"-PortServeur", u"1"});
    EXPECT_EQ(2, TLigneDeCommande::ParamCount());
    EXPECT_EQ(kProgramme, TLigneDeCommande::ParamStr(0));
    EXPECT_EQ(u"host", TLigneDeCommande::ParamStr(2));
    // Index 3 is the "--" itself, 4 the switch hidden behind it and -1 lies before the line.
    // Outside the counted range the answer is an empty text, not an exception.
    EXPECT_EQ(u"", TLigneDeCommande::ParamStr(3));
    EXPECT_EQ(u"", TLigneDeCommande::ParamStr(4));
    EXPECT_EQ(u"", TLigneDeCommande::ParamStr(-1));
    // A starting value that no parameter holds shows that a failed search leaves the variable as
    // it was.
    String valeur = u"inchangée";
    EXPECT_FALSE(TLigneDeCommande::ValeurParam(u"PortServeur", valeur));
    EXPECT_EQ(u"inchangée", valeur);
    EXPECT_FALSE(TLigneDeCommande::ParametrePresent(u"PortServeur"));
    EXPECT_TRUE(TLigneDeCommande::ValeurParam(u"AdresseServeur", valeur));
    EXPECT_EQ(u"host", valeur);
}

TEST_F(LigneDeCommande_, ValeursDesCommutateurs) {
    // A false Resultat covers two situations, and Valeur tells them apart: "inchangée" when the
    // switch is absent, another text when it was found but its value looks like an option.
    struct Cas {
        std::vector<String> Parametres;
        const char16_t* Commutateur;
        bool Resultat;
        const char16_t* Valeur;
    };
    // A parameter matches when it is one "-" or "/" followed by exactly the switch name. Just one
    // character is taken off, so "--AdresseServeur" answers to "-AdresseServeur" and "/-lang" to
    // "-lang". When a switch is repeated, the first one gives the value, as the "-env" row with a
    // and b shows. An empty value in the middle of the line is accepted.
    const Cas cas[] = {
        {{u"/AdresseServeur", u"x"}, u"AdresseServeur", true, u"x"},
        {{u"-AdresseServeur", u"x"}, u"AdresseServeur", true, u"x"},
        {{u"-adresseserveur", u"x"}, u"AdresseServeur", false, u"inchangée"}, // case matters
        {{u"AdresseServeur", u"x"}, u"AdresseServeur", false, u"inchangée"},
        {{u"-AdresseServeurX", u"x"}, u"AdresseServeur", false, u"inchangée"},
        {{u"--AdresseServeur", u"x"}, u"AdresseServeur", false, u"inchangée"},
        {{u"--AdresseServeur", u"x"}, u"-AdresseServeur", true, u"x"},
        {{u"/-lang", u"fr"}, u"-lang", true, u"fr"},
        // The last counted parameter has an empty value, even before a "--".
        {{u"-AdresseServeur"}, u"AdresseServeur", true, u""},
        {{u"-AdresseServeur", u"--", u"x"}, u"AdresseServeur", true, u""},
        // A value that looks like an option is not one; it is still given.
        {{u"-AdresseServeur", u"-PortServeur", u"1"}, u"AdresseServeur", false, u"-PortServeur"},
        {{u"-AdresseServeur", u"/x"}, u"AdresseServeur", false, u"/x"},
        {{u"-env", u"a", u"-env", u"b"}, u"env", true, u"a"},
        {{u"-env", u"", u"x"}, u"env", true, u""},
    };
    for (const Cas& c : cas) {
        std::vector<String> ligne{kProgramme};
        std::string trace;
        // Builds the line and, alongside it, a readable copy for the failure message.
        for (const String& p : c.Parametres) {
            ligne.push_back(p);
            trace += plateforme::EnUtf8(p) + " ";
        }
        SCOPED_TRACE(trace + "/ " + plateforme::EnUtf8(c.Commutateur));
        Lancer(ligne);
        String valeur = u"inchangée";
        EXPECT_EQ(c.Resultat, TLigneDeCommande::ValeurParam(c.Commutateur, valeur));
        EXPECT_EQ(String(c.Valeur), valeur);
        // Presence follows the same switch rule, whatever the value.
        EXPECT_EQ(String(c.Valeur) != u"inchangée",
                  TLigneDeCommande::ParametrePresent(c.Commutateur));
    }
}

TEST_F(LigneDeCommande_, ParametresParPosition) {
    // Here the program path itself looks like a switch. The counted parameters are -CopieLocale,
    // /ExeOriginal, x and Contexte, in positions 1 to 4.
    Lancer({u"/maj", u"-CopieLocale", u"/ExeOriginal", u"x", u"Contexte"});
    EXPECT_TRUE(TLigneDeCommande::IemeParametreEst(1, u"CopieLocale"));
    EXPECT_TRUE(TLigneDeCommande::IemeParametreEst(2, u"ExeOriginal"));
    // Position 4 holds the right word but without "-" or "/", so it is not a switch. Position 5 is
    // past the end, and an empty name does not match either.
    EXPECT_FALSE(TLigneDeCommande::IemeParametreEst(4, u"Contexte"));
    EXPECT_FALSE(TLigneDeCommande::IemeParametreEst(5, u"Contexte"));
    EXPECT_FALSE(TLigneDeCommande::IemeParametreEst(1, u""));
    // Same question as at the start, asked after the refusals: they leave the answer unchanged.
    EXPECT_TRUE(TLigneDeCommande::IemeParametreEst(1, u"CopieLocale"));
    // The program's own path is parameter 0 and counts for presence.
    EXPECT_TRUE(TLigneDeCommande::ParametrePresent(u"maj"));
}

TEST_F(LigneDeCommande_, NombreDeParametresRetenu) {
    Lancer({kProgramme, u"a", u"b"});
    // This first reading is what makes the count stick.
    EXPECT_EQ(2, TLigneDeCommande::ParamCount());
    // A count above 0 is kept for the process...
    plateforme::RemplacerParametres({kProgramme, u"a"});
    // The line now has one parameter, yet the answer is still 2, since RemplacerParametres was
    // called without forgetting the count.
    EXPECT_EQ(2, TLigneDeCommande::ParamCount());
    // ...a count of 0 is made again on every call.
    Lancer({kProgramme});
    EXPECT_EQ(0, TLigneDeCommande::ParamCount());
    plateforme::RemplacerParametres({kProgramme, u"a"});
    EXPECT_EQ(1, TLigneDeCommande::ParamCount());
    // A "--" in first position hides the whole line: the count is 0 and parameter 1 reads as
    // empty.
    Lancer({kProgramme, u"--", u"a"});
    EXPECT_EQ(0, TLigneDeCommande::ParamCount());
    EXPECT_EQ(u"", TLigneDeCommande::ParamStr(1));
}

TEST(LigneDeCommande, ParametreEstUneOption) {
    // The first character alone decides. A lone "-" or "/" is already an option, while a leading
    // space or a dash at the end makes an ordinary text.
    EXPECT_FALSE(TLigneDeCommande::ParametreEstUneOption(u""));
    EXPECT_TRUE(TLigneDeCommande::ParametreEstUneOption(u"-"));
    EXPECT_TRUE(TLigneDeCommande::ParametreEstUneOption(u"/"));
    EXPECT_TRUE(TLigneDeCommande::ParametreEstUneOption(u"--x"));
    EXPECT_FALSE(TLigneDeCommande::ParametreEstUneOption(u"x-"));
    EXPECT_FALSE(TLigneDeCommande::ParametreEstUneOption(u" -x"));
}

TEST(LigneDeCommande, LigneDuProcessus) {
    // Parameter 0 is the executable's full path, not argv[0].
    EXPECT_EQ(plateforme::CheminExecutable(), plateforme::ParamStr(0));
    ASSERT_FALSE(plateforme::ParamStr(0).empty());
    EXPECT_EQ(u'/', plateforme::ParamStr(0)[0]);
    EXPECT_EQ(u"", plateforme::ParamStr(plateforme::ParamCount() + 1));
    // Less or equal, not equal: TLigneDeCommande stops counting at a "--", the platform's own
    // count does not have to.
    EXPECT_LE(TLigneDeCommande::ParamCount(), plateforme::ParamCount());
}

TEST_F(LigneDeCommande_, ContexteExecution) {
    Lancer({kProgramme, u"-Serveur", u"depuis-ligne", u"-Vide", u"-Autre"});
    using LigneDeCommande::FabriquerContexteExecution;

    // An explicit identifier wins over the "depuis-ligne" found on the command line. When neither
    // source gives one, the last two arguments decide: the fourth accepts the default identifier,
    // the fifth accepts an empty reference as the result, and with both false the call raises.
    Ref<IContexteExecution> c =
        FabriquerContexteExecution(u"Serveur", true, u"explicite", false, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(u"explicite", c->GetIdentifiant());
    EXPECT_TRUE(c->GetIndicateur());
    EXPECT_EQ(u"", c->GetInformation());
    c->SetInformation(u"info");
    EXPECT_EQ(u"info", c->GetInformation());
    // Goes back to the bare IInterface and asks for the context again, to check that the object
    // answers queries for its own interface.
    EXPECT_TRUE(Interroger<IContexteExecution>(static_cast<IInterface*>(c.Get())));

    // An empty explicit identifier counts as none.
    for (const std::optional<String>& aucun :
         {std::optional<String>(), std::optional<String>(u"")}) {
        c = FabriquerContexteExecution(u"Serveur", false, aucun, false, false);
        ASSERT_TRUE(c);
        EXPECT_EQ(u"depuis-ligne", c->GetIdentifiant());
        EXPECT_FALSE(c->GetIndicateur());
    }

    // A switch whose value is an option gives no identifier.
    c = FabriquerContexteExecution(u"Vide", false, std::nullopt, true, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(LigneDeCommande::IdentifiantContexteParDefaut(), c->GetIdentifiant());
    EXPECT_FALSE(FabriquerContexteExecution(u"Vide", false, std::nullopt, false, true));
    // Written out instead of using EXPECT_THROW because the exact class and the message matter.
    // The handler would also catch a derived exception, and ClassType rules that out.
    try {
        FabriquerContexteExecution(u"Absent", false, std::nullopt, false, false);
        FAIL() << "aucune exception";
    } catch (const Exception& e) {
        EXPECT_EQ(Exception::ClassInfo(), e.ClassType());
        EXPECT_EQ(u"ATTENTION !!! L'application a été lancée sans les paramètres d'éxécution !",
                  e.Message);
    }
}

TEST_F(LigneDeCommande_, IdentifiantParDefaut) {
    // MD5 of the upper-cased path's UTF-8 bytes, laid out as a GUID.
    Lancer({u"/opt/vellary/école/console"});
    // The test line holds nothing but the program path, the input of the identifier.
    const String identifiant = LigneDeCommande::IdentifiantContexteParDefaut();
    EXPECT_EQ(u"{96E3B993-01AC-578C-9B80-969E530E2DED}", identifiant);
    // Same path in another case, accented letter included: upper-casing must turn "é" into "É", or
    // the identifiers would differ.
    Lancer({u"/OPT/Vellary/ÉCOLE/Console"});
    EXPECT_EQ(identifiant, LigneDeCommande::IdentifiantContexteParDefaut());
    // Without the accent it is another path, hence another identifier.
    Lancer({u"/opt/vellary/ecole/console"});
    EXPECT_NE(identifiant, LigneDeCommande::IdentifiantContexteParDefaut());
}
