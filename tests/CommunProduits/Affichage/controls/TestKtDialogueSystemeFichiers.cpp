// The toolkit's file dialogs: filters and options as the dialogs get them, the open and save
// requests, the typed save in a prepared folder (made, cleaned up again unless the file went
// in it, never emptied, names kept inside it), the deletion of a file and the explorer.

#include "CommunProduits/Affichage/controls/KtDialogueSystemeFichiers.h"

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/system/InfosFichier.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

using plateforme::DeUtf8;
using plateforme::EnUtf8;
using namespace KtDialogueSystemeFichiers;
namespace fs = std::filesystem;

namespace {

// Runs the file dialogs without showing one. The first tests check the plain helpers on tables:
// filters, options, folder comparison and cleaned names. The fixture then installs a responder
// that records each dialog request, runs an optional gesture of the test and answers with the
// paths in reponse_, an empty answer being a cancel. Its tests work in a real folder of their own,
// so that folders made and removed by a call can be seen on disk. The class below is a
// special-folder service that records what it is asked; one test registers it in the extension
// dictionary.
class TDossierSpecialEssai : public TObjetInterfacable, public virtual IDossierSpecial {
    KT_CLASSE(TDossierSpecialEssai, TObjetInterfacable)
public:
    // ABase must end with a slash, because GetDossier joins it to the sub-folder as it is:
    // "special/" and "..pdf" give "special/..pdf/".
    explicit TDossierSpecialEssai(String ABase)
        : TObjetInterfacable(true), Base(std::move(ABase)) {}
    String GetDossier(int32_t ARacine, TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                      const String& ASousDossier) override {
        // Kept in call order, so a test can check both how many requests came and what each one
        // asked.
        Demandes.push_back({ARacine, ANiveau, AOptions, ASousDossier});
        return Base + ASousDossier + u"/";
    }
    // The tests look only at GetDossier; this override and the two after it answer with nothing.
    String GetDossierNomme(const String&, int32_t, TypeNiveauDossierSpecial, uint8_t,
                           const String&) override {
        return String();
    }
    String GetDossierInstance() override { return String(); }
    bool SetDossierInstance(const String&) override { return false; }

    struct TDemande {
        int32_t Racine;
        TypeNiveauDossierSpecial Niveau;
        uint8_t Options;
        String SousDossier;
    };
    String Base;
    std::vector<TDemande> Demandes;
};

TEST(KtDialogueFichiers, LesFiltresDonnentLesTypes) {
    struct Cas {
        String Filtre;
        bool ExtremeOrient;
        std::vector<std::pair<String, String>> Types;
    };
    // The parts of a filter are read in pairs, name then mask. A last name without its mask is
    // dropped under the ordinary rule; under the East Asian one it is kept with an empty mask, as
    // "Tous" is in the second case.
    const Cas cas[] = {
        {u"Texte|*.txt|Tous", false, {{u"Texte", u"*.txt"}}},
        {u"Texte|*.txt|Tous", true, {{u"Texte", u"*.txt"}, {u"Tous", u""}}},
        {u"A|*.a|B|*.b|C", false, {{u"A", u"*.a"}, {u"B", u"*.b"}}},
        // The East Asian rule wants at least two characters, and a name without its mask.
        {u"A|*.a|C", true, {{u"A", u"*.a"}}},
        {u"A|*.a|B|*.b", true, {{u"A", u"*.a"}, {u"B", u"*.b"}}},
        {u"Tous", true, {{u"Tous", u""}}},
    };
    for (const Cas& c : cas) {
        // The rule is picked by this global and not by an argument, so it has to be set before the
        // call.
        SysLocale.FarEast = c.ExtremeOrient;
        std::vector<std::pair<String, String>> vus;
        for (const TFileTypeItem& t : TypesDuFiltre(c.Filtre))
            vus.emplace_back(t.DisplayName, t.FileMask);
        EXPECT_EQ(c.Types, vus) << EnUtf8(c.Filtre) << " " << c.ExtremeOrient;
    }
    // Put back for the tests that follow in the same process. OuvrirDepuisLePremierFichier, for
    // one, expects "Texte|*.txt|Tous" to give a single type, and would get two with the flag left
    // on.
    SysLocale.FarEast = false;
}

TEST(KtDialogueFichiers, OptionsTraduites) {
    const std::pair<TOpenOption, TFileDialogOption> traduites[] = {
        {ofOverwritePrompt, fdoOverWritePrompt},
        {ofNoChangeDir, fdoNoChangeDir},
        {ofNoValidate, fdoNoValidate},
        {ofAllowMultiSelect, fdoAllowMultiSelect},
        {ofExtensionDifferent, fdoStrictFileTypes},
        {ofPathMustExist, fdoPathMustExist},
        {ofFileMustExist, fdoFileMustExist},
        {ofCreatePrompt, fdoCreatePrompt},
        {ofShareAware, fdoShareAware},
        {ofNoReadOnlyReturn, fdoNoReadOnlyReturn},
        {ofNoTestFileCreate, fdoNoTestFileCreate},
        {ofNoDereferenceLinks, fdoNoDereferenceLinks},
        {ofDontAddToRecent, fdoDontAddToRecent},
        {ofForceShowHidden, fdoForceShowHidden},
    };
    // Each option goes in alone and the whole result is compared, so an extra dialog option would
    // fail as well as a missing one.
    for (const auto& [o, d] : traduites)
        EXPECT_EQ(TFileDialogOptions{d}, OptionsDialogue(TOpenOptions{o})) << int(o);
    // These options have no counterpart in the dialog: alone, each one must translate to an empty
    // set.
    for (TOpenOption o : {ofReadOnly, ofHideReadOnly, ofShowHelp, ofNoNetworkButton, ofNoLongNames,
                          ofOldStyleDialog, ofEnableIncludeNotify, ofEnableSizing})
        EXPECT_TRUE(OptionsDialogue(TOpenOptions{o}).EstVide()) << int(o);
}

TEST(KtDialogueFichiers, DossiersComparesParComposant) {
    struct Cas {
        String Dossier, Reference;
        bool Dedans;
    };
    // A folder counts as inside itself, and a closing slash changes nothing. "/a/bc" starts with
    // the text "/a/b" but its second component is "bc", not "b", so it is outside. An empty
    // reference contains nothing, whereas "/" contains "/a/b".
    const Cas cas[] = {
        {u"/a/b", u"/a/b", true},   {u"/a/b/", u"/a/b", true}, {u"/a/b/c", u"/a/b/", true},
        {u"/a/bc", u"/a/b", false}, {u"/a", u"/a/b", false},   {u"/x/b", u"/a/b", false},
        {u"/a/b", u"", false},      {u"/a/b", u"/", true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Dedans, DossierDansDossier(c.Dossier, c.Reference))
            << EnUtf8(c.Dossier) << " dans " << EnUtf8(c.Reference);
}

TEST(KtDialogueFichiers, NomsSansChemin) {
    // Accents are reduced to the plain letter and both kinds of slash are taken out, not replaced:
    // "../../etc/passwd" keeps "..", "..", "etc" and "passwd", joined as "....etcpasswd". A result
    // of only "." or ".." would name a folder, so it becomes empty.
    const std::pair<String, String> cas[] = {
        {u"Rapport été.pdf", u"Rapport ete.pdf"},
        {u"../../etc/passwd", u"....etcpasswd"},
        {u"..\\..\\x", u"....x"},
        {u"..", u""},
        {u".", u""},
    };
    for (const auto& [nom, sur] : cas)
        EXPECT_EQ(sur, NomSansChemin(nom)) << EnUtf8(nom);
}

class DialoguesFichiers : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        // One folder per test, named after it. It is emptied first, since files left by an earlier
        // run would upset the checks on what exists.
        racine_ = fs::path(essais::DossierEssai()) /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(racine_);
        fs::create_directories(racine_);
        // The lambda holds this, so it must not stay installed after the fixture is gone; the
        // former responder is kept here for TearDown.
        precedent_ =
            plateforme::InstallerRepondeurFichiers([this](plateforme::TDemandeFichiers& D) {
                // A copy, so that a test can still read the request after the dialog call has
                // returned.
                demandes_.push_back(D);
                // What the dialog's folder held when it was shown.
                dossierVu_ = fs::is_directory(EnUtf8(D.Dossier));
                // Runs while the dialog counts as open: after the call has prepared its folder,
                // and before it learns the answer. A test can thus write a file there, as a user
                // would.
                if (geste_) geste_(D);
                return reponse_;
            });
    }
    void TearDown() override {
        plateforme::InstallerRepondeurFichiers(precedent_);
        // Most tests never register the service, and one removes it itself, so it is removed here
        // only if it is still known.
        if (TSingletonDictionnaireExtensions::Connait(IDossierSpecial::IID))
            TSingletonDictionnaireExtensions::SupprimerExtension(IDossierSpecial::IID);
    }
    String Chemin(const std::string& ANom) const { return DeUtf8((racine_ / ANom).string()); }

    fs::path racine_;
    plateforme::TRepondeurFichiers precedent_;
    std::vector<plateforme::TDemandeFichiers> demandes_;
    // What the user is taken to have chosen. Empty means cancelled.
    std::vector<String> reponse_;
    std::function<void(plateforme::TDemandeFichiers&)> geste_;
    bool dossierVu_ = false;
};

TEST_F(DialoguesFichiers, OuvrirDepuisLePremierFichier) {
    auto* fichiers = Creer<TStringList>();
    // The folder of this first file, "/srv/docs", must win over the initial folder "/srv/init"
    // passed below.
    fichiers->Add(u"/srv/docs/a.txt");
    reponse_ = {u"/srv/autres/b.txt", u"/srv/autres/c.txt"};
    EXPECT_TRUE(TKtDialogueFichiers::ChoisirFichiers(
        fichiers, u"Texte|*.txt|Tous", u"txt", u"/srv/init", u"Pièces jointes", u"Joindre",
        {ofAllowMultiSelect, ofFileMustExist}, nullptr));
    ASSERT_EQ(1u, demandes_.size());
    const plateforme::TDemandeFichiers& d = demandes_[0];
    EXPECT_FALSE(d.Sauvegarde);
    EXPECT_EQ(u"/srv/docs", d.Dossier);
    EXPECT_EQ(u"Pièces jointes", d.Titre);
    EXPECT_EQ(u"Joindre", d.LibelleBouton);
    EXPECT_EQ(u"txt", d.ExtensionParDefaut);
    EXPECT_EQ(1u, d.Types.size());
    EXPECT_TRUE(d.Multiple);
    EXPECT_TRUE(d.FichierDoitExister);
    // The choice replaces the list: a.txt is gone, so there are two entries and not three.
    ASSERT_EQ(2, fichiers->Count());
    EXPECT_EQ(u"/srv/autres/c.txt", fichiers->Strings(1));

    // Without a file, the initial folder; cancelled, the list stays.
    fichiers->Clear();
    reponse_.clear();
    EXPECT_FALSE(TKtDialogueFichiers::ChoisirFichiers(fichiers, u"", u"", u"/srv/init", u"", u"",
                                                      {}, nullptr));
    EXPECT_EQ(u"/srv/init", demandes_.back().Dossier);
    EXPECT_EQ(0, fichiers->Count());
    fichiers->Free();
}

TEST_F(DialoguesFichiers, SauvegardeProposeLeNomDansSonDossier) {
    String nom = u"/srv/rapports/bilan.pdf";
    // Chosen without an extension, so the default one has to be added to the result: "final" comes
    // back as "final.pdf".
    reponse_ = {u"/srv/autres/final"};
    EXPECT_TRUE(TKtDialogueFichiers::ChoisirFichierPourSauvegarde(
        nom, u"PDF|*.pdf", u".pdf", u"/srv/init", u"", u"", {ofOverwritePrompt}, nullptr));
    const plateforme::TDemandeFichiers& d = demandes_.back();
    EXPECT_TRUE(d.Sauvegarde);
    // The extension was passed as ".pdf"; the dialog gets it without its dot.
    EXPECT_EQ(u"pdf", d.ExtensionParDefaut);
    EXPECT_EQ(u"/srv/rapports", d.Dossier);
    EXPECT_EQ(u"bilan.pdf", d.NomPropose);
    EXPECT_TRUE(d.ConfirmerEcrasement);
    EXPECT_EQ(u"/srv/autres/final.pdf", nom);

    // A bare name opens in the initial folder; ".." proposes nothing.
    for (const auto& [donne, propose] :
         {std::pair<String, String>{u"bilan", u"bilan"}, {u"..", u""}}) {
        nom = donne;
        reponse_.clear();
        EXPECT_FALSE(TKtDialogueFichiers::ChoisirFichierPourSauvegarde(
            nom, u"", u"pdf", u"/srv/init", u"", u"", {}, nullptr));
        EXPECT_EQ(u"/srv/init", demandes_.back().Dossier);
        EXPECT_EQ(propose, demandes_.back().NomPropose);
        // A cancel leaves the caller's name as it was, even "..", for which nothing was proposed.
        EXPECT_EQ(donne, nom);
    }
}

TEST_F(DialoguesFichiers, EnregistrerSousDansUnDossierNouveau) {
    const String dossier = Chemin("rap");
    // Both variables are passed in and written back. The name loses its accents and its two
    // slashes, but its dots stay because the result is not just "..": "Bilan d'été/../x" is
    // proposed as "Bilan d'ete..x".
    String rep = dossier, nom = u"Bilan d'été/../x";
    EXPECT_FALSE(TKtDialogueFichiers::EnregistrerLeFichierSous(rep, nom, true, u"pdf", u".pdf"));
    ASSERT_EQ(1u, demandes_.size());
    const plateforme::TDemandeFichiers& d = demandes_[0];
    // The folder did not exist before the call, so it was made before the dialog opened. The check
    // after the cancel shows it removed again.
    EXPECT_TRUE(dossierVu_);
    // The title, the type's name and its mask are all built from the single argument "pdf".
    EXPECT_EQ(u"Enregistrer les fichiers *.pdf sous :", d.Titre);
    ASSERT_EQ(1u, d.Types.size());
    EXPECT_EQ(u"Fichiers PDF", d.Types[0].DisplayName);
    EXPECT_EQ(u"*.pdf", d.Types[0].FileMask);
    EXPECT_EQ(u"pdf", d.ExtensionParDefaut);
    EXPECT_EQ(dossier + u"/", d.Dossier);
    EXPECT_EQ(u"Bilan d'ete..x", d.NomPropose);
    EXPECT_TRUE(d.ConfirmerEcrasement);
    // Cancelled: the folder made goes again, the folder variable is empty.
    EXPECT_FALSE(fs::exists(EnUtf8(dossier)));
    EXPECT_EQ(u"", rep);
}

TEST_F(DialoguesFichiers, LeDossierFaitNeResteQueSiLeFichierYVa) {
    fs::create_directories(racine_ / "rap");
    struct Cas {
        std::string Choisi;
        bool Reste; // the folder made by the call
    };
    const Cas cas[] = {
        {"rap/nouveau/bilan.pdf", true},
        {"rap/nouveau/sous/bilan.pdf", true},
        // A sibling whose name starts the same is elsewhere.
        {"rap/nouveaux/bilan.pdf", false},
        {"rap/bilan.pdf", false},
    };
    for (const Cas& c : cas) {
        // Each pass starts without the folder, so the call has to make it: only a folder made by
        // the call may be removed by it.
        fs::remove_all(racine_ / "rap" / "nouveau");
        String rep = Chemin("rap/nouveau"), nom = u"bilan";
        // Nothing writes the chosen file, so "nouveau" is empty in all four cases. Whether it
        // stays depends on the chosen path alone; in the second case "sous" does not even exist.
        reponse_ = {Chemin(c.Choisi)};
        EXPECT_TRUE(
            TKtDialogueFichiers::EnregistrerLeFichierSous(rep, nom, false, u"pdf", u".pdf"));
        // On success the folder variable takes the folder of the chosen file, which may differ
        // from the one proposed.
        EXPECT_EQ(DeUtf8((racine_ / c.Choisi).parent_path().string()), rep) << c.Choisi;
        // The name comes back as a full path without its extension; dropping the last 4 characters
        // takes off ".pdf".
        EXPECT_EQ(Chemin(c.Choisi.substr(0, c.Choisi.size() - 4)), nom);
        EXPECT_FALSE(demandes_.back().ConfirmerEcrasement);
        EXPECT_EQ(c.Reste, fs::exists(racine_ / "rap" / "nouveau")) << c.Choisi;
        // The clean-up never leaves its folder: the parent stays.
        EXPECT_TRUE(fs::is_directory(racine_ / "rap"));
    }
}

TEST_F(DialoguesFichiers, UnDossierQuiContientQuelqueChoseReste) {
    const String dossier = Chemin("plein");
    // The user writes a file in the new folder, then cancels.
    geste_ = [&](plateforme::TDemandeFichiers&) {
        // The folder is no longer empty when the cancel comes, so the clean-up must leave both it
        // and the file.
        std::ofstream(EnUtf8(dossier) + "/garde.txt") << "x";
    };
    String rep = dossier, nom = u"a";
    EXPECT_FALSE(TKtDialogueFichiers::EnregistrerLeFichierSous(rep, nom, false, u"txt", u".txt"));
    EXPECT_TRUE(fs::exists(racine_ / "plein" / "garde.txt"));

    // An existing folder is never removed.
    geste_ = nullptr;
    fs::create_directories(racine_ / "existant");
    // Set again because the cancelled call above emptied it.
    rep = Chemin("existant");
    EXPECT_FALSE(TKtDialogueFichiers::EnregistrerLeFichierSous(rep, nom, false, u"txt", u".txt"));
    EXPECT_TRUE(fs::is_directory(racine_ / "existant"));
    // This request carries the folder with a closing slash, unlike those of ChoisirFichiers and
    // ChoisirFichierPourSauvegarde.
    EXPECT_EQ(Chemin("existant") + u"/", demandes_.back().Dossier);
}

TEST_F(DialoguesFichiers, DossierImpossibleDonneLeDossierDuType) {
    // A plain file takes the place of the parent folder, so making "fichier/sous" fails whatever
    // the user's rights are.
    std::ofstream(racine_ / "fichier") << "x";
    Ref<TDossierSpecialEssai> service = Creer<TDossierSpecialEssai>(Chemin("special") + u"/");
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IDossierSpecial::IID}, static_cast<IDossierSpecial*>(service.Get()));
    // Below a file, the folder cannot be made: the type's special folder, named safely.
    String rep = Chemin("fichier/sous"), nom = u"a";
    EXPECT_FALSE(
        TKtDialogueFichiers::EnregistrerLeFichierSous(rep, nom, false, u"../pdf", u".pdf"));
    // The fallback asks the service once. The type "../pdf" has lost its slash and become "..pdf",
    // an ordinary folder name, so the result stays below "special" and does not climb out of it.
    ASSERT_EQ(1u, service->Demandes.size());
    EXPECT_EQ(kBaseDonneesCommunes, service->Demandes[0].Racine);
    EXPECT_EQ(NDS_AppliVersionnee, service->Demandes[0].Niveau);
    EXPECT_EQ(3, service->Demandes[0].Options);
    EXPECT_EQ(u"..pdf", service->Demandes[0].SousDossier);
    EXPECT_EQ(Chemin("special/..pdf") + u"/", demandes_.back().Dossier);
    EXPECT_TRUE(dossierVu_);
    // It was empty: made by the call, it goes again.
    EXPECT_FALSE(fs::exists(racine_ / "special" / "..pdf"));

    // Without the service, nothing is asked.
    TSingletonDictionnaireExtensions::SupprimerExtension(IDossierSpecial::IID);
    demandes_.clear();
    // The cancelled call emptied the variable, so the impossible folder has to be given again.
    rep = Chemin("fichier/sous");
    EXPECT_FALSE(TKtDialogueFichiers::EnregistrerLeFichierSous(rep, nom, false, u"pdf", u".pdf"));
    // With no service there is no folder to offer, and only the closing slash is left.
    EXPECT_EQ(u"/", demandes_.back().Dossier);
}

TEST_F(DialoguesFichiers, SupprimerUnFichierExistant) {
    std::ofstream(racine_ / "f.txt") << "x";
    fs::create_directories(racine_ / "d");
    // True is for an ordinary file that was there and has been deleted. A missing path and a
    // folder both give false, and the folder is left in place.
    EXPECT_FALSE(TKtDialogueFichiers::SupprimerFichierExistant(Chemin("absent.txt")));
    EXPECT_FALSE(TKtDialogueFichiers::SupprimerFichierExistant(Chemin("d")));
    EXPECT_TRUE(fs::is_directory(racine_ / "d"));
    EXPECT_TRUE(TKtDialogueFichiers::SupprimerFichierExistant(Chemin("f.txt")));
    EXPECT_FALSE(fs::exists(racine_ / "f.txt"));
}

TEST_F(DialoguesFichiers, ExplorateurSansDossierLeve) {
    const String absent = Chemin("absent");
    // Caught by hand and not with EXPECT_THROW, because the message is checked too.
    try {
        TKtDialogueFichiers::OuvertureExplorateur(absent);
        FAIL() << "une erreur est attendue";
    } catch (const Exception& e) {
        // A position of 0 means that the message starts with this text; what follows the dash is
        // left free.
        EXPECT_EQ(0u, e.Message.find(u"Impossible de lancer " + absent + u" (3 - "))
            << EnUtf8(e.Message);
    }
}

} // namespace

KT_DEFINIR_CLASSE(TDossierSpecialEssai, TObjetInterfacable, IDossierSpecial)
