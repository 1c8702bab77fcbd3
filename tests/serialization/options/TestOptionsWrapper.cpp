/*
 * Exercises the options wrapper through its visible effects: the captured view, the XML file on
 * disk, the journal, the dialogues and the file's rights. Values live in two places, the bound
 * record and the wrapper's property tree. CapturerOptions copies record to tree, EcrireFichier
 * saves the tree, AppliquerProprietes copies tree to record, and LireFichier goes from file to
 * record. The fixture's tests share one global record, so SetUp resets it and deletes the file
 * first. The start-up test runs in a process of its own, and the secrets tests bind a record held
 * by each wrapper.
 */
#include "serialization/options/OptionsWrapper.h"

#include "foundation/declarations/OptionsDynamiques.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Modules.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/RacineMachine.h"
#include "platform/vcl/Dialogues.h"
#include "serialization/Modules.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <fstream>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The ordinals 0, 1 and 2 matter to the tests: the file stores cBleu as 2, and the editing stub
// answers 2 to pick it.
enum TypeCouleurEssai : uint8_t { cRouge, cVert, cBleu };
KT_INFOS_ENUMERATION(TypeCouleurEssai, cRouge, cVert, cBleu)
using TypeCouleursEssai = Ensemble<TypeCouleurEssai>;

// Nested in TypeOptionsEssai to give dotted paths: its fields are seen as groupe.actif and
// groupe.Seuil, and the group itself is not an option line.
struct TypeGroupeEssai {
    Boolean actif = false;
    Integer Seuil = 0;
};
KT_INFOS_RECORD(TypeGroupeEssai, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(actif, KT_ATTRIBUT(DeclOption, u"activation")),
                KT_CHAMP(Seuil, KT_ATTRIBUT(DeclOption, u"un seuil")))

struct TypeOptionsEssai {
    Boolean debug = false;
    Cardinal Taille = 0;
    String Fichier;
    TypeCouleurEssai Couleur = cRouge;
    TypeCouleursEssai Couleurs;
    // A plain double is presented as a TDateTime, in the view's type column as well as in the
    // file's element name.
    double Reel = 0;
    int64_t Grand = 0;
    int16_t Court = 0; // a width no kind holds: not bound
    // Has no DeclOption in the description below, so it must not appear in the captured view.
    Integer SansOption = 0;
    TypeGroupeEssai groupe;
};
// DeclNomOptions supplies the name that Nom() returns. The fields are declared in an order that is
// not alphabetical, so the sorted view cannot come out right by accident.
KT_INFOS_RECORD(TypeOptionsEssai, KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options Essai")),
                KT_CHAMP(debug, KT_ATTRIBUT(DeclOption, u"mode de debug")),
                KT_CHAMP(Taille, KT_ATTRIBUT(DeclOption, u"une taille")),
                KT_CHAMP(Fichier, KT_ATTRIBUT(DeclOption, u"un fichier")),
                KT_CHAMP(Couleur, KT_ATTRIBUT(DeclOption, u"une couleur")),
                KT_CHAMP(Couleurs, KT_ATTRIBUT(DeclOption, u"des couleurs")),
                KT_CHAMP(Reel, KT_ATTRIBUT(DeclOption, u"un réel")),
                KT_CHAMP(Grand, KT_ATTRIBUT(DeclOption, u"un grand")),
                KT_CHAMP(Court, KT_ATTRIBUT(DeclOption, u"un court")), KT_CHAMP(SansOption),
                KT_CHAMP(groupe))

namespace {

// The one record that each TOptionsWrapperEssai binds by address. A second wrapper therefore reads
// into the same variables as the first, which the round trip relies on.
TypeOptionsEssai gOptionsEssai;

// These defaults differ from the member initialisers (Taille 1024 against 0, Seuil 20 against 0),
// so a test can tell a record holding defaults from one cleared with {}.
TypeOptionsEssai DefautEssai() {
    TypeOptionsEssai d;
    d.Taille = 1024;
    d.Fichier = u"défaut.txt";
    d.Couleur = cVert;
    d.Couleurs = {cRouge, cBleu};
    d.groupe.actif = true;
    d.groupe.Seuil = 20;
    return d;
}

class TOptionsWrapperEssai : public TOptionsWrapperRTTI<TypeOptionsEssai> {
    KT_CLASSE(TOptionsWrapperEssai, TOptionsWrapperRTTIBase)
public:
    // Binds the record and hands over the defaults, but captures nothing: NbOptions() stays 0
    // until CapturerOptions or a reading fills the tree.
    TOptionsWrapperEssai() { Initialiser(&gOptionsEssai, DefautEssai()); }
};

std::string LireTout(const String& ANom) {
    return essais::LireFichier(plateforme::EnUtf8(ANom));
}

void EcrireTout(const String& ANom, const std::string& AContenu) {
    essais::EcrireFichier(plateforme::EnUtf8(ANom), AContenu);
}

bool Existe(const String& ANom) {
    return std::filesystem::exists(plateforme::EnUtf8(ANom));
}

// The UTF-8 byte order mark, the XML declaration and a CRLF, compared byte for byte with the start
// of a saved file.
const std::string kEntete = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

class OptionsWrapper_ : public ::testing::Test {
protected:
    // The wrapper already exists here, since the fixture's members are built before SetUp. Filling
    // the record afterwards works because the wrapper was given its address. Deleting the file
    // keeps a previous test's save from being read.
    void SetUp() override {
        // Started with a parameter, as under ctest: nothing is asked before reading.
        plateforme::RemplacerParametres({u"/opt/vellary/console", u"--essai"});
        gOptionsEssai = DefautEssai();
        wrapper->SupprimerFichier();
    }
    // Clears the shared record and puts the real command line back, so that neither leaks into the
    // next test.
    void TearDown() override {
        gOptionsEssai = {};
        plateforme::RetablirParametres();
    }
    std::unique_ptr<TOptionsWrapperEssai> wrapper = std::make_unique<TOptionsWrapperEssai>();
};

// The editing service as a test answers it.
class TSaisieEssai : public TInterfacedObject, public virtual IOptionSaisiesDiverses {
    KT_CLASSE(TSaisieEssai, TInterfacedObject)
public:
    // Notes its arguments before deciding, so a test can check the title of a refused entry too.
    // On acceptance it answers the integer 2 whatever the option; on refusal AValeur is left
    // untouched.
    bool SaisirValeur(TProprietes::TypeValeurProp& AValeur, const String& ATitre, TObject*,
                      const std::vector<String>& AListeEnum, int32_t AMinEnum) override {
        Titre = ATitre;
        Noms = AListeEnum;
        Min = AMinEnum;
        if (!Accepter) return false;
        AValeur = TProprietes::TypeValeurProp(int32_t{2});
        return true;
    }
    String Titre;
    std::vector<String> Noms;
    int32_t Min = -1;
    bool Accepter = true;
};

} // namespace

KT_DEFINIR_CLASSE(TOptionsWrapperEssai, TOptionsWrapperRTTIBase)
KT_DEFINIR_CLASSE(TSaisieEssai, TInterfacedObject, IOptionSaisiesDiverses)

TEST_F(OptionsWrapper_, CaptureSortedViewTypesAndTexts) {
    EXPECT_EQ(u"Options Essai", wrapper->Nom());
    EXPECT_EQ(0, wrapper->NbOptions()); // bound, not captured
    // A whole number counts days and the fraction is the time of day, so .5 is noon.
    gOptionsEssai.Reel = 45000.5;       // 15/03/2023 12:00
    wrapper->CapturerOptions();

    // Sorted without regard to case at each level; the unbound and undeclared fields absent.
    struct Attendu {
        const Char* Path;
        const Char* Type;
        const Char* Valeur;
        const Char* Description;
    };
    // Ten fields give nine rows: Court and SansOption drop out, and groupe is replaced by its two
    // fields. The positions are reused by the editing test: Couleur is 0, debug 2 and groupe.Seuil
    // 6.
    const Attendu attendus[] = {
        {u"Couleur", u"TypeCouleurEssai", u"cVert", u"une couleur"},
        {u"Couleurs", u"TypeCouleurEssai", u"[cRouge, cBleu]", u"des couleurs"},
        {u"debug", u"Boolean", u"FALSE", u"mode de debug"},
        {u"Fichier", u"STRING", u"défaut.txt", u"un fichier"},
        {u"Grand", u"Int64", u"0", u"un grand"},
        {u"groupe.actif", u"Boolean", u"TRUE", u"activation"},
        {u"groupe.Seuil", u"Integer", u"20", u"un seuil"},
        {u"Reel", u"TDateTime", u"15/03/2023 12:00:00", u"un réel"},
        {u"Taille", u"Cardinal", u"1024", u"une taille"},
    };
    // An assertion rather than an expectation: the loop runs to NbOptions() and would index past
    // the table if there were more options than rows.
    ASSERT_EQ(static_cast<int32_t>(std::size(attendus)), wrapper->NbOptions());
    for (int32_t i = 0; i < wrapper->NbOptions(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(attendus[i].Path, wrapper->GetNomOption(i));
        EXPECT_EQ(attendus[i].Type, wrapper->GetTypeOption(i));
        EXPECT_EQ(attendus[i].Valeur, wrapper->GetValeurOption(i));
        EXPECT_EQ(attendus[i].Description, wrapper->GetDescriptionOption(i));
    }
    // The names come in declaration order and MinEnum is the ordinal of the first, so a name's
    // position plus MinEnum gives its value.
    const TOptionsWrapper::TAutreInfo* info = wrapper->InfoOption(u"Couleur");
    ASSERT_NE(nullptr, info);
    EXPECT_EQ((std::vector<String>{u"cRouge", u"cVert", u"cBleu"}), info->ListeEnum);
    EXPECT_EQ(0, info->MinEnum);

    // Beyond the end: empty path and value.
    String path = u"x";
    // Both outputs start with something other than the expected result, so the checks prove that
    // GetOption resets them.
    TProprietes::TypeValeurProp valeur(int32_t{5});
    wrapper->GetOption(wrapper->NbOptions(), path, valeur);
    EXPECT_EQ(u"", path);
    EXPECT_EQ(0, valeur.VInteger);
}

TEST_F(OptionsWrapper_, FileRoundTripAndElementKinds) {
    // 1.25 has an exact binary form, and the tests below compare with plain equality: the text
    // written for the moment must give back the same double.
    gOptionsEssai.Reel = 1.25;
    gOptionsEssai.Couleur = cBleu;
    // Minus 2 to the power 40 does not fit in 32 bits; its low 32 bits are zero, so a narrowing
    // anywhere on the way would come back as 0.
    gOptionsEssai.Grand = -(int64_t{1} << 40);
    wrapper->CapturerOptions();
    wrapper->EcrireFichier();
    const std::string texte = LireTout(wrapper->NomFichier());
    // rfind from position 0 can only match at the start, so this is a "begins with" test.
    EXPECT_EQ(0u, texte.rfind(kEntete, 0));
    // A float is a moment; an enumeration its ordinal.
    EXPECT_NE(std::string::npos, texte.find("<TDateTime nom=\"Reel\""));
    EXPECT_NE(std::string::npos, texte.find("<Integer nom=\"Couleur\" val=\"2\""));
    EXPECT_NE(std::string::npos, texte.find("<Proprietes nom=\"groupe\">"));

    // The expected values are copied before the shared record is cleared. Reel, Couleur and Grand
    // differ from both the cleared record and the defaults, so the reader can only have got them
    // from the file.
    const TypeOptionsEssai ecrit = gOptionsEssai;
    gOptionsEssai = {};
    TOptionsWrapperEssai lecteur;
    EXPECT_TRUE(lecteur.LireFichier());
    EXPECT_EQ(ecrit.Reel, gOptionsEssai.Reel);
    EXPECT_EQ(ecrit.Couleur, gOptionsEssai.Couleur);
    EXPECT_EQ(ecrit.Grand, gOptionsEssai.Grand);
    EXPECT_EQ(ecrit.Fichier, gOptionsEssai.Fichier);
    EXPECT_TRUE(gOptionsEssai.Couleurs == ecrit.Couleurs);
    EXPECT_EQ(20, gOptionsEssai.groupe.Seuil);
}

// A missing file is an ordinary case: LireFichier answers false, throws nothing and does not
// create the file.
TEST_F(OptionsWrapper_, MissingFileAndPartialFile) {
    EXPECT_FALSE(wrapper->LireFichier());
    EXPECT_FALSE(Existe(wrapper->NomFichier()));

    // An option absent from the file keeps the record's value; an unknown path is ignored.
    EcrireTout(wrapper->NomFichier(), "<Options><Cardinal nom=\"Taille\" val=\"7\"/>"
                                      "<Integer nom=\"Inconnue\" val=\"3\"/></Options>");
    // Neither the default text nor an empty one, so finding it again shows that the record's
    // current value was kept and not replaced by the default.
    gOptionsEssai.Fichier = u"gardé";
    EXPECT_TRUE(wrapper->LireFichier());
    EXPECT_EQ(7u, gOptionsEssai.Taille);
    EXPECT_EQ(u"gardé", gOptionsEssai.Fichier);
}

// Covers two ways of being unreadable: broken syntax, and a well-formed element whose kind does
// not match the option. Both return false, rename the file with its content intact and leave the
// record as it was.
TEST_F(OptionsWrapper_, UnreadableFilesAreMovedAsideAndTheRecordKept) {
    struct Cas {
        const char* Nom;
        std::string Contenu;
    };
    const Cas cas[] = {
        {"syntaxe", "<Options><Boolean nom=\"debug\" val=\"-1\"></Options"},
        // Taille applied first, then the mismatch: nothing of the file stays.
        {"genre", "<Options><Cardinal nom=\"Taille\" val=\"7\"/>"
                  "<String nom=\"groupe.Seuil\" val=\"abc\"/></Options>"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Restored in each round, so that the checks for 1024 and 20 do not depend on what the
        // previous case did.
        gOptionsEssai = DefautEssai();
        const String nom = wrapper->NomFichier();
        EcrireTout(nom, c.Contenu);
        EXPECT_FALSE(wrapper->LireFichier());
        EXPECT_FALSE(Existe(nom));
        EXPECT_EQ(c.Contenu, LireTout(nom + u".illisible"));
        EXPECT_EQ(1024u, gOptionsEssai.Taille);
        EXPECT_EQ(20, gOptionsEssai.groupe.Seuil);
        // Frees the plain .illisible name; otherwise the next file set aside would get a numbered
        // one and the check on that name would read the older content.
        std::filesystem::remove(plateforme::EnUtf8(nom + u".illisible"));
    }
    // A second unreadable file does not replace the first one set aside.
    const String nom = wrapper->NomFichier();
    // The two contents differ so that each can be recognised: the first stays under .illisible and
    // the second goes to .illisible.2.
    EcrireTout(nom, "<a");
    EXPECT_FALSE(wrapper->LireFichier());
    EcrireTout(nom, "<b");
    EXPECT_FALSE(wrapper->LireFichier());
    EXPECT_EQ("<a", LireTout(nom + u".illisible"));
    EXPECT_EQ("<b", LireTout(nom + u".illisible.2"));
}

// The options keep their defaults then: the event journal says which file went where, and why.
TEST_F(OptionsWrapper_, AFileSetAsideIsJournaled) {
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    struct Cas {
        const char* Nom;
        std::string Contenu;
        String Raison; // a part of the reason the entry gives
    };
    const Cas cas[] = {
        {"syntaxe", "<Options><Boolean nom=\"d\"", u"Document XML incorrect"},
        {"genre", "<Options><Boolean nom=\"Taille\" val=\"-1\"/></Options>", u"mismatch"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const String nom = wrapper->NomFichier();
        EcrireTout(nom, c.Contenu);
        // The journal may already hold entries from earlier readings, so the test counts from here
        // and expects exactly one more.
        const size_t avantLecture = plateforme::LireJournalEvenementsFichier().size();
        EXPECT_FALSE(wrapper->LireFichier());
        const auto entrees = plateforme::LireJournalEvenementsFichier();
        ASSERT_EQ(avantLecture + 1, entrees.size());
        // The message is taken apart as opening, reason, middle, new file name and ending. Only
        // the reason and the new name vary beyond what the test can predict in full.
        const String debut = u"Le fichier d'options \"" + nom + u"\" est incorrect (";
        const String milieu = u") : il a été mis de côté sous le nom \"";
        const String fin = u"\" et les options gardent leurs valeurs par défaut.";
        const String& m = entrees.back().Message;
        EXPECT_EQ(plateforme::EVENTLOG_WARNING_TYPE, entrees.back().Type);
        const size_t avant = m.find(milieu);
        // Must stop the test on failure: the substr below computes its bounds from the position of
        // the middle part and from the ending being there.
        ASSERT_TRUE(m.rfind(debut, 0) == 0 && avant != String::npos && m.size() >= fin.size() &&
                    m.compare(m.size() - fin.size(), fin.size(), fin) == 0)
            << plateforme::EnUtf8(m);
        EXPECT_NE(String::npos, m.find(c.Raison, debut.size())) << plateforme::EnUtf8(m);
        // What lies between the middle part and the ending is the new name. For example, with a
        // message of 200 characters, the middle at 80 and 40 long, and an ending of 55, the name
        // starts at 120 and has 200 - 55 - 80 - 40 = 25 characters.
        const String cible =
            m.substr(avant + milieu.size(), m.size() - fin.size() - avant - milieu.size());
        // Only the beginning is checked, so a numbered name such as .illisible.2 is accepted as
        // well.
        EXPECT_EQ(0u, cible.find(nom + u".illisible")) << plateforme::EnUtf8(cible);
        EXPECT_EQ(c.Contenu, LireTout(cible));
        std::filesystem::remove(plateforme::EnUtf8(cible));
    }
}

// A file that is there but cannot be read stops the reading, naming the file; it stays.
TEST_F(OptionsWrapper_, AnUnreadableFileIsNamed) {
    const String nom = wrapper->NomFichier();
    const std::string chemin = plateforme::EnUtf8(nom);
    // Removing the rights is enough for an ordinary account, but root ignores them, so the other
    // branch needs a file whose reading the system itself refuses.
    if (geteuid() != 0) {
        EcrireTout(nom, "<Options/>");
        ASSERT_EQ(0, chmod(chemin.c_str(), 0));
    } else {
        // Root reads any file by its rights: this one only its owner may write, and nobody read.
        const char* illisible = "/proc/sys/vm/drop_caches";
        // Comes before anything is created, so a skipped test leaves nothing behind.
        if (access(illisible, F_OK) != 0) GTEST_SKIP() << "aucun fichier que root ne peut lire";
        // Making a symbolic link does not create the folders above it, and nothing has been saved
        // under this name yet.
        std::filesystem::create_directories(std::filesystem::path(chemin).parent_path());
        std::filesystem::create_symlink(illisible, chemin);
    }
    // The exception must be an EFOpenError and leave LireFichier; a return of false would make
    // this look like a missing file or one set aside.
    const String message = essais::MessageDe<EFOpenError>([&] { wrapper->LireFichier(); });
    const String debut = u"Impossible de lire le fichier d'options \"" + nom + u"\" : ";
    EXPECT_EQ(debut, message.substr(0, debut.size())) << plateforme::EnUtf8(message);
    // Asks for at least two characters after the opening, so a message ending at the colon and its
    // space does not pass.
    EXPECT_GT(message.size(), debut.size() + 1) << "sans la raison";
    // Still there: not set aside.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(chemin)));
    // When the path is a link, this removes the link itself and not its target.
    std::filesystem::remove(chemin);
}

// An element name the saver does not know is neither ignored nor treated as an unreadable file:
// the exception goes through LireFichier and the file keeps its name.
TEST_F(OptionsWrapper_, SaverErrorsReachTheCallerAndTheFileStays) {
    EcrireTout(wrapper->NomFichier(), "<Options><Pomme nom=\"x\" val=\"1\"/></Options>");
    EXPECT_THROW(wrapper->LireFichier(), EExceptionSauvegardeurXML);
    EXPECT_TRUE(Existe(wrapper->NomFichier()));
}

TEST_F(OptionsWrapper_, EnumerationOutOfRangeKeepsTheDefault) {
    // Set to something other than the default, to show that an out-of-range ordinal falls back to
    // the default (cVert, 1) and not to the value the record held. The tree is corrected too, not
    // just the record.
    gOptionsEssai.Couleur = cBleu;
    EcrireTout(wrapper->NomFichier(), "<Options><Integer nom=\"Couleur\" val=\"7\"/></Options>");
    EXPECT_TRUE(wrapper->LireFichier());
    EXPECT_EQ(cVert, gOptionsEssai.Couleur);
    EXPECT_EQ(1, wrapper->Proprietes()->GetAvecException(u"Couleur").VersInteger());
}

// Edits change the tree; the record follows only when AppliquerProprietes is called. The default
// comparison also looks at the tree, which is why it turns false before the record has changed.
TEST_F(OptionsWrapper_, EditingWorksOnTheCurrentTreeOnly) {
    wrapper->CapturerOptions();
    // Positions in the sorted view, valid while no option is added to the tree; the next line
    // guards the first of them.
    const int32_t debug = 2, seuil = 6, couleur = 0;
    ASSERT_EQ(u"debug", wrapper->GetNomOption(debug));
    EXPECT_TRUE(wrapper->EstValeurParDefaut(debug));

    // A Boolean toggles at once, without the editing service.
    EXPECT_TRUE(wrapper->ModifierOption(debug, nullptr));
    EXPECT_EQ(u"TRUE", wrapper->GetValeurOption(debug));
    EXPECT_FALSE(wrapper->EstValeurParDefaut(debug));
    EXPECT_FALSE(gOptionsEssai.debug);
    wrapper->AppliquerProprietes();
    EXPECT_TRUE(gOptionsEssai.debug);
    EXPECT_TRUE(wrapper->RemettreValeurParDefaut(debug));
    EXPECT_TRUE(wrapper->EstValeurParDefaut(debug));

    // Other kinds need the service.
    EXPECT_THROW(wrapper->ModifierOption(seuil, nullptr), Exception);
    // The plain pointer is kept to steer the stub and read its notes. That relies on the wrapper
    // holding the reference it is given in the next line.
    TSaisieEssai* saisie = Creer<TSaisieEssai>();
    wrapper->SetServiceSaisie(Ref<IOptionSaisiesDiverses>(saisie));
    EXPECT_TRUE(wrapper->ModifierOption(couleur, nullptr));
    EXPECT_EQ(u"Modification de Couleur (TypeCouleurEssai)", saisie->Titre);
    EXPECT_EQ(3u, saisie->Noms.size());
    // The stub answered 2, which the view shows by its name and not as a number.
    EXPECT_EQ(u"cBleu", wrapper->GetValeurOption(couleur));
    // A refused entry still makes ModifierOption return true. The unchanged 20 is what shows that
    // nothing was written.
    saisie->Accepter = false;
    EXPECT_TRUE(wrapper->ModifierOption(seuil, nullptr));
    EXPECT_EQ(u"Modification de groupe.Seuil (Integer)", saisie->Titre);
    EXPECT_EQ(u"20", wrapper->GetValeurOption(seuil));

    // A path the defaults lack.
    wrapper->Proprietes()->Ajouter(u"zzz", TProprietes::TypeValeurProp(int32_t{1}));
    // zzz sorts after the nine declared options, so it is the last index, 9. It was added to the
    // current tree only, and having no default to compare with raises an exception instead of
    // answering false.
    EXPECT_THROW(wrapper->EstValeurParDefaut(wrapper->NbOptions() - 1),
                 EExceptionProprieteInexistante);
}

TEST_F(OptionsWrapper_, AskedBeforeReadingWithoutCommandLineParameters) {
    wrapper->CapturerOptions();
    // Changes the tree alone: the file gets 5 while the record stays at 1024, so the record later
    // tells whether the file was read.
    wrapper->Proprietes()->Affecter(u"Taille", TProprietes::TypeValeurProp(uint32_t{5}));
    wrapper->EcrireFichier();

    // Only the program's own path is left, that is, no parameter, which is the condition for the
    // question.
    plateforme::RemplacerParametres({u"/opt/vellary/console"});
    std::vector<plateforme::TDemandeDialogue> demandes;
    // The responder captures this by reference, so assigning it later changes the answer to the
    // next question without installing another one.
    int32_t reponse = mrNo;
    auto ancien =
        plateforme::InstallerRepondeurDialogues([&](const plateforme::TDemandeDialogue& d) {
            demandes.push_back(d);
            return reponse;
        });
    // Answering no gives false, as a missing file does, and leaves the record alone.
    EXPECT_FALSE(wrapper->LireFichier());
    EXPECT_EQ(1024u, gOptionsEssai.Taille);
    reponse = mrYes;
    EXPECT_TRUE(wrapper->LireFichier());
    EXPECT_EQ(5u, gOptionsEssai.Taille);
    ASSERT_EQ(2u, demandes.size());
    EXPECT_EQ(u"", demandes[0].Titre);
    EXPECT_EQ(mtError, demandes[0].Type);
    EXPECT_TRUE(demandes[0].Boutons == (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_EQ(u"Voulez-vous lire le fichier xml (TOptionsWrapperEssai) d'options alors que le "
              u"logiciel a été compilé en mode release\r\net que le fichier xml ne contient pas "
              u"forcément les options de production ?",
              demandes[0].Message);

    // With a parameter nothing is asked.
    plateforme::RemplacerParametres({u"/opt/vellary/console", u"-x"});
    EXPECT_TRUE(wrapper->LireFichier());
    EXPECT_EQ(2u, demandes.size());
    // The lambda refers to local variables of this test, so it must not stay installed once they
    // are gone.
    plateforme::InstallerRepondeurDialogues(ancien);
}

TEST_F(OptionsWrapper_, AFailedSaveIsReportedAndTheOldFileKept) {
    wrapper->CapturerOptions();
    wrapper->EcrireFichier();
    const std::string avant = LireTout(wrapper->NomFichier());
    // The file's place taken by a folder: the save cannot replace it.
    wrapper->SetNom(u"Options Bloquees");
    std::filesystem::create_directories(plateforme::EnUtf8(wrapper->NomFichier()));
    EXPECT_THROW(wrapper->EcrireFichier(), EEcritureOptions);
    wrapper->SetNom(u"Options Essai");
    EXPECT_EQ(avant, LireTout(wrapper->NomFichier()));
    wrapper->SupprimerFichier();
    EXPECT_FALSE(Existe(wrapper->NomFichier()));
    wrapper->SupprimerFichier(); // nothing to delete: ignored
}

TEST_F(OptionsWrapper_, NodesAndHandBoundGroups) {
    wrapper->CapturerOptions();
    Ref<IDocumentXml> document = TXMLUtils::NouveauDocumentAvecRacine(u"optionsdyn");
    wrapper->EcrireNoeud(document->RacineDocument());

    // With the record changed and the tree emptied, the 20 can only come back from the node, which
    // also shows that LireNoeud applies what it reads to the record.
    gOptionsEssai.groupe.Seuil = 99;
    wrapper->Proprietes()->Vider();
    wrapper->LireNoeud(document->RacineDocument());
    EXPECT_EQ(20, gOptionsEssai.groupe.Seuil);

    // A group added by hand goes into both the current and the default tree, and adding it twice
    // is harmless.
    wrapper->AjouterGroupe(u"vide");
    wrapper->AjouterGroupe(u"vide"); // already there
    EXPECT_TRUE(wrapper->Proprietes()->ProprieteExiste(u"vide"));
    EXPECT_TRUE(wrapper->ProprietesDefaut()->ProprieteExiste(u"vide"));
}

namespace {
// Never reset, so the second check for 1 proves that the module taken out did not run again.
int gPrecedentes = 0;
void ProcedurePrecedente() {
    ++gPrecedentes;
}
} // namespace

namespace {
// An array of one, because InitialiserModules takes runs of modules while FinaliserModule takes a
// single element of it.
constexpr plateforme::TModule kAvantOptions[] = {
    {"AvantOptions", nullptr, nullptr, &ProcedurePrecedente, nullptr}};
// The options module, as the serialisation table holds it.
const plateforme::TModule& ModuleOptions() {
    // Returns a reference into the table, whose address the test passes on as a run of one module.
    // A module that is not found raises an exception, so the test cannot go on with the wrong one.
    for (const plateforme::TModule& m : ModulesSerialization())
        if (std::string_view(m.Nom) == "OptionsWrapper") return m;
    throw Exception(u"OptionsWrapper absent de la table");
}
} // namespace

TEST(OptionsWrapperDemarrage, ReadsEveryRegisteredClassOnceAfterTheStepsBeforeIt) {
    // A true answer means the body is not to run in this process; the changes to the module list
    // stay out of the other tests.
    if (essais::DansUnProcessusAPart()) return; // changes the process's start-up
    plateforme::RemplacerParametres({u"/opt/vellary/console", u"--essai"});
    gOptionsEssai = DefautEssai();
    {
        // The wrapper lives only long enough to save. The record still holds the default Fichier,
        // so the text found after start-up must have come from the file through a wrapper made by
        // the start-up itself.
        TOptionsWrapperEssai w;
        w.CapturerOptions();
        w.Proprietes()->Affecter(u"Fichier", TProprietes::TypeValeurProp(u"lu au démarrage"));
        w.EcrireFichier();
    }
    // One more module in front of the options module.
    const plateforme::TModule& options = ModuleOptions();
    // Finalising empties the list of registered classes, so the registration has to come after the
    // modules are initialised again.
    plateforme::FinaliserModule(options);
    EXPECT_TRUE(OptionsWrapper::ClassesEnregistrees().empty());
    plateforme::InitialiserModules({kAvantOptions, {&options, 1}});
    OptionsWrapper::EnregistrerClasseWrapper(TOptionsWrapperEssai::ClassInfo());
    // A class that is not an options wrapper is refused on registration rather than at start-up.
    EXPECT_THROW(OptionsWrapper::EnregistrerClasseWrapper(TProprietes::ClassInfo()), Exception);

    plateforme::ExecuterDemarrage();
    EXPECT_EQ(1, gPrecedentes);
    EXPECT_EQ(u"lu au démarrage", gOptionsEssai.Fichier);
    // The list is emptied once read, which is why the second start has to register the class
    // again.
    EXPECT_TRUE(OptionsWrapper::ClassesEnregistrees().empty());
    // The module before it taken out: the options module reads on its own.
    plateforme::FinaliserModule(kAvantOptions[0]);
    plateforme::FinaliserModule(options);
    plateforme::InitialiserModules({{&options, 1}});
    // Clears the value left by the first start, so that the second one has to read the file again
    // to pass.
    gOptionsEssai = {};
    OptionsWrapper::EnregistrerClasseWrapper(TOptionsWrapperEssai::ClassInfo());
    plateforme::ExecuterDemarrage();
    EXPECT_EQ(1, gPrecedentes);
    EXPECT_EQ(u"lu au démarrage", gOptionsEssai.Fichier);
    gOptionsEssai = {};
}

// --- secrets ------------------------------------------------------------------------------

struct TypeGroupeServeurEssai {
    // Declared readable by the suite's group, where the other secrets name the owner or give no
    // reader.
    String Cle;
};
KT_INFOS_RECORD(TypeGroupeServeurEssai, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(Cle, KT_ATTRIBUT(DeclOption, u"clé du serveur"),
                         KT_ATTRIBUT(DeclOptionSecrete, lsGroupeSuite)))

struct TypeOptionsSecretesEssai {
    Boolean actif = false;
    String ApiKey;
};
// DeclOptionSecrete without an argument gives the same result as naming the owner: a file with
// rights 0600.
KT_INFOS_RECORD(TypeOptionsSecretesEssai,
                KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options Secretes Essai")),
                KT_CHAMP(actif, KT_ATTRIBUT(DeclOption, u"actif")),
                KT_CHAMP(ApiKey, KT_ATTRIBUT(DeclOption, u"clé d'api"),
                         KT_ATTRIBUT(DeclOptionSecrete)))

// An owner's secret beside one the suite's group reads, in a group.
struct TypeOptionsPartageesEssai {
    String ApiKey;
    TypeGroupeServeurEssai serveur;
};
KT_INFOS_RECORD(TypeOptionsPartageesEssai,
                KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options Partagees Essai")),
                KT_CHAMP(ApiKey, KT_ATTRIBUT(DeclOption, u"clé d'api"),
                         KT_ATTRIBUT(DeclOptionSecrete, lsProprietaire)),
                KT_CHAMP(serveur))

// Secret, but no option: never written.
struct TypeOptionsSansSecretEcritEssai {
    Boolean actif = false;
    String Jeton;
};
KT_INFOS_RECORD(TypeOptionsSansSecretEcritEssai,
                KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options Sans Secret Essai")),
                KT_CHAMP(actif, KT_ATTRIBUT(DeclOption, u"actif")),
                KT_CHAMP(Jeton, KT_ATTRIBUT(DeclOptionSecrete)))

namespace {

template <class T>
class TWrapperSecretEssai : public TOptionsWrapperRTTI<T> {
public:
    // Valeurs is already built when the constructor's body runs, so its address can be given and
    // the object filled. The this-> is needed because the base depends on T. Unlike the fixture's
    // wrapper, each object has a record of its own.
    TWrapperSecretEssai() { this->Initialiser(&Valeurs, T{}); }
    T Valeurs;
};

// Keeps the permission bits with setuid, setgid and sticky and drops the file type: 0100600 gives
// 0600, a folder's 042770 gives 02770. If stat fails, the expectation fails and 0 is returned.
uint32_t Droits(const String& AChemin) {
    struct stat infos {};
    EXPECT_EQ(0, ::stat(plateforme::EnUtf8(AChemin).c_str(), &infos))
        << plateforme::EnUtf8(AChemin);
    return infos.st_mode & 07777;
}

std::string DossierDe(const String& AFichier) {
    return std::filesystem::path(plateforme::EnUtf8(AFichier)).parent_path();
}

// The folders from the file's up to the test's own one opened to others' search, for the
// life of the object: only the files' own rights stand between them and another account.
class TCheminTraversable {
public:
    // Adds only the search right for others, so 02770 becomes 02771. The limit is the parent of
    // the test's folder: for /t/essai/a/b with the test in /t/essai, it opens b, a and essai and
    // stops at /t. The check on the root ends the walk for a path outside the test's folder, since
    // the root is its own parent.
    explicit TCheminTraversable(std::filesystem::path ADossier) {
        const std::filesystem::path limite =
            std::filesystem::path(essais::DossierEssai()).parent_path();
        for (; !ADossier.empty() && ADossier != limite && ADossier != ADossier.root_path();
             ADossier = ADossier.parent_path()) {
            struct stat infos {};
            // A folder that cannot be examined is skipped, and the loop still moves on to its
            // parent. It is not recorded either, so the destructor restores only rights that were
            // really read.
            if (::stat(ADossier.c_str(), &infos) != 0) continue;
            FAnciens.emplace_back(ADossier, infos.st_mode & 07777);
            ::chmod(ADossier.c_str(), (infos.st_mode & 07777) | 0001);
        }
    }
    ~TCheminTraversable() {
        for (const auto& [dossier, droits] : FAnciens)
            ::chmod(dossier.c_str(), droits);
    }
    // A copy would restore the rights when destroyed, while the original still needs the folders
    // open.
    TCheminTraversable(const TCheminTraversable&) = delete;
    TCheminTraversable& operator=(const TCheminTraversable&) = delete;

private:
    std::vector<std::pair<std::filesystem::path, mode_t>> FAnciens;
};

} // namespace

TEST(OptionsSecretes, LesDroitsDuFichierViennentDesDeclarations) {
    struct Cas {
        const char* Jeu;
        std::unique_ptr<TOptionsWrapper> Wrapper;
        uint32_t Droits;
    };
    // The wrappers are built but neither capture nor write: the rights must follow from the record
    // descriptions alone, whatever the values are.
    Cas cas[] = {
        {"sans secret", std::make_unique<TOptionsWrapperEssai>(),
         plateforme::kDroitsFichierConserves},
        {"secret du propriétaire",
         std::make_unique<TWrapperSecretEssai<TypeOptionsSecretesEssai>>(), 0600},
        // The widest readers win: both secrets share the file.
        {"secret du groupe dans un groupe",
         std::make_unique<TWrapperSecretEssai<TypeOptionsPartageesEssai>>(), 0640},
        {"secret sans option",
         std::make_unique<TWrapperSecretEssai<TypeOptionsSansSecretEcritEssai>>(),
         plateforme::kDroitsFichierConserves},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Jeu);
        EXPECT_EQ(c.Droits, c.Wrapper->DroitsFichier());
    }
}

TEST(OptionsSecretes, UnFichierDeSecretsNEstLisibleQueParSonProprietaire) {
    // The child process runs this same test with the role "autre" and takes only this branch. The
    // groups are dropped before the user, because a process that has given up root may no longer
    // change them.
    if (essais::RoleEnfant() == "autre") {
        // Another account, in no group of the owner's.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            FAIL() << "setresuid";
        for (const char* variable : {"KT_ESSAI_SECRET_PROPRIETAIRE", "KT_ESSAI_SECRET_GROUPE"}) {
            // The expected errno is EACCES: a missing file would give ENOENT, and would prove
            // nothing about rights. Clearing it first keeps an old value from passing for the
            // result of this open.
            errno = 0;
            EXPECT_EQ(-1, ::open(std::getenv(variable), O_RDONLY | O_CLOEXEC)) << variable;
            EXPECT_EQ(EACCES, errno) << variable;
        }
        // The same folder lets it read a file open to all.
        const int temoin = ::open(std::getenv("KT_ESSAI_TEMOIN"), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(temoin, 0);
        if (temoin >= 0) ::close(temoin);
        return;
    }
    TWrapperSecretEssai<TypeOptionsSecretesEssai> proprietaire;
    proprietaire.Valeurs.ApiKey = u"k-123";
    // Removes any earlier file, so the 0600 below is that of a newly created one.
    proprietaire.SupprimerFichier();
    proprietaire.CapturerOptions();
    proprietaire.EcrireFichier();
    const String fichier = proprietaire.NomFichier();
    EXPECT_EQ(0600u, Droits(fichier));
    // The format is the same as without a secret: the value in clear.
    EXPECT_NE(std::string::npos, LireTout(fichier).find("<String nom=\"ApiKey\">k-123</String>"));

    // Every folder made for the file, below the machine root, is the suite's alone.
    const std::string racine = plateforme::EnUtf8(plateforme::RacineMachine());
    // Climbs from the file's folder to the machine root, which is left out. The root of the file
    // system is its own parent, so without the assertion a file outside the machine root would
    // make this loop endless.
    for (std::filesystem::path d = DossierDe(fichier); d != racine; d = d.parent_path()) {
        ASSERT_NE(d, d.root_path()) << "hors de la racine de la machine";
        // Full rights for owner and group, none for others. The setgid bit makes a file created
        // inside take the folder's group.
        EXPECT_EQ(02770u, Droits(plateforme::DeUtf8(d.string()))) << d;
    }

    // A file of an earlier version, open to all, is narrowed on the next save.
    ASSERT_EQ(0, ::chmod(plateforme::EnUtf8(fichier).c_str(), 0644));
    proprietaire.EcrireFichier();
    EXPECT_EQ(0600u, Droits(fichier));

    // Saved under its own declared name, so the owner's file stays in place for the child to try
    // as well.
    TWrapperSecretEssai<TypeOptionsPartageesEssai> partage;
    partage.Valeurs.serveur.Cle = u"c-456";
    partage.CapturerOptions();
    partage.EcrireFichier();
    EXPECT_EQ(0640u, Droits(partage.NomFichier()));

    // The checks above hold for any account; only the part that changes identity is skipped.
    if (::geteuid() != 0) GTEST_SKIP() << "another account needs root";
    const std::string temoin = DossierDe(fichier) + "/temoin.txt";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the child starts.
    std::ofstream(temoin) << "public";
    // Set explicitly, as the rights given at creation depend on the process's umask.
    ASSERT_EQ(0, ::chmod(temoin.c_str(), 0644));
    // Must stay alive until the child has finished. With the folders closed to others, the child
    // would get EACCES on the way to the file, and the test would pass without the file's own
    // rights being tried.
    TCheminTraversable traversable(DossierDe(fichier));
    // Set before the child is created, which finds the three paths in the environment it inherits.
    setenv("KT_ESSAI_SECRET_PROPRIETAIRE", plateforme::EnUtf8(fichier).c_str(), 1);
    setenv("KT_ESSAI_SECRET_GROUPE", plateforme::EnUtf8(partage.NomFichier()).c_str(), 1);
    setenv("KT_ESSAI_TEMOIN", temoin.c_str(), 1);
    essais::TProcessusEnfant enfant("autre");
    // Expectations that fail in the child do not reach this process by themselves; its exit code
    // carries them.
    EXPECT_EQ(0, enfant.Attendre());
    std::filesystem::remove(temoin);
}
