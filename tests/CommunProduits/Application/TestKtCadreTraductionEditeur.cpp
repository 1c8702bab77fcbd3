// The translated message boxes: the document's members and their defaults, the kinds of box,
// the width and the height limit, the title with the structure spy on, the fallback to the
// French document when the translation is missing or unreadable, and the help-sheet service.

#include "CommunProduits/Application/KtCadreTraductionEditeur.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtMessages.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "CommunProduits/Application/ImplMonsieurFiche.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/ModulesRessources.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/Outils.h"

#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>

namespace {

using KtCadreTraductionEditeur::LireDocument;
using KtCadreTraductionEditeur::TypeDocumentTraduction;

// Lets a test register French documents in the program, attach a module of translations, and build
// editors from either. What it changes in the process is undone in TearDown, whichever helpers the
// test used.
class TraductionEditeur : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
        // Saved, then switched off, because the structure spy adds the resource's name to the
        // titles that the tests compare.
        espion_ = OptionsLibrairiesCourantes.EspionStructureKorva;
        OptionsLibrairiesCourantes.EspionStructureKorva = false;
    }
    void TearDown() override {
        // The resources go while their texts still exist: they were registered by address, and the
        // strings die with the fixture.
        for (const String& nom : ressources_)
            plateforme::RetirerRessource(nom, RT_HTML);
        DetacherModule();
        OptionsLibrairiesCourantes.EspionStructureKorva = espion_;
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
    }

    // The program's own (French) document.
    void Francais(const String& ANom, const std::string& AJson) {
        // The text is stored before it is registered, and the stored copy's address is the one
        // given away; the argument may be a temporary.
        textes_.push_back(AJson);
        plateforme::EnregistrerRessource(ANom, RT_HTML,
                                         reinterpret_cast<const uint8_t*>(textes_.back().data()),
                                         textes_.back().size());
        // Remembered so that TearDown can withdraw the resource even when the test stops early.
        ressources_.push_back(ANom);
    }
    // A language module holding these documents, attached as the program's resource instance.
    void Traductions(const std::vector<std::pair<String, std::string>>& ADocuments) {
        std::vector<plateforme::TRessourceModule> r;
        for (const auto& [nom, json] : ADocuments)
            r.push_back({RT_HTML, nom, 1033, json});
        // The module is written to a real file and loaded back, so the lookup goes through the
        // same kind of handle as a module read from the disk.
        const String chemin =
            plateforme::DeUtf8(essais::SousDossierEssai("traductions") + "/en.dat");
        plateforme::EcrireModuleDonnees(chemin, r);
        module_ = plateforme::ChargerModuleDonnees(chemin);
        ASSERT_NE(module_, 0);
        plateforme::DefinirInstanceRessources(plateforme::HandleProgramme(), module_);
    }
    void DetacherModule() {
        // Makes a second call harmless: a test may detach the module halfway, and TearDown calls
        // this again.
        if (!module_) return;
        // The program becomes its own resource instance again before the module is released; in
        // the other order, lookups would go to a released handle.
        plateforme::DefinirInstanceRessources(plateforme::HandleProgramme(),
                                              plateforme::HandleProgramme());
        plateforme::LibererModuleDonnees(module_);
        module_ = 0;
    }
    // The application owns the editor. The tests free it earlier, so that the boxes of successive
    // cases do not pile up.
    TKtTraductionEditeur* Editeur(const std::string& AJson) {
        auto* e = Creer<TKtTraductionEditeur>(app_);
        TMemoryStream flux;
        flux.WriteBuffer(AJson.data(), static_cast<int64_t>(AJson.size()));
        e->ChargerJson(flux);
        return e;
    }
    // The title shown, empty without a box.
    static String TitreDe(TKtTraductionEditeur* AEditeur) {
        // Message boxes carry a title of their own, read through Titre; for any other box the
        // caption is the title. The cast gives null without a box, and the second test then
        // returns an empty string.
        auto* m = dynamic_cast<TKtCustomMessage*>(AEditeur->BoiteDeDialogue());
        if (m) return m->Titre();
        return AEditeur->BoiteDeDialogue() ? AEditeur->BoiteDeDialogue()->Caption() : String();
    }

    TApplication* app_ = nullptr;
    void* police_ = nullptr;
    bool espion_ = false;
    plateforme::THandleModule module_ = 0;
    // A deque, because adding at its end does not move the strings already there. In a vector a
    // short text could move with its string and leave the registered address behind.
    std::deque<std::string> textes_;
    std::vector<String> ressources_;
};

TEST(DocumentTraduction, MembresEtDefauts) {
    struct Cas {
        const char* Json;
        int32_t Type, Largeur;
        TKtBDBoutons Boutons;
        const Char* Html;
        const Char* Titre;
    };
    // The button mask has one bit per button: 66 is 64 + 2, OK and Yes; "40" is 32 + 8, Cancel and
    // No, so the text is read as decimal. Without the member there is the Close button alone,
    // while 0 or a text that is no 32-bit unsigned number gives no button. The largest value,
    // 4294967295, is still accepted.
    const Cas cas[] = {
        {R"({"html":"<b>x</b>"})", 4, 800, {KtBFermer}, u"<b>x</b>", u""},
        {R"({"html":"a\r\nb","titre":"T","type":1,"width":500,"height":10,"boutons":66})",
         1,
         500,
         {KtBYes, KtBOK},
         u"a\r\nb",
         u"T"},
        {R"({"boutons":"40"})", 4, 800, {KtBNo, KtBCancel}, u"", u""},
        {R"({"boutons":"4294967295"})", 4, 800, KtCadreTraductionEditeur::BoutonsDepuisMasque(~0u),
         u"", u""},
        {R"({"boutons":"4294967296"})", 4, 800, {}, u"", u""},
        {R"({"boutons":"oui"})", 4, 800, {}, u"", u""},
        {R"({"boutons":"-1"})", 4, 800, {}, u"", u""},
        {R"({"boutons":0})", 4, 800, {}, u"", u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Json);
        const TypeDocumentTraduction d = LireDocument(plateforme::DeUtf8(c.Json));
        EXPECT_EQ(d.Type, c.Type);
        EXPECT_EQ(d.Largeur, c.Largeur);
        EXPECT_TRUE(d.Boutons == c.Boutons);
        EXPECT_EQ(d.Html, c.Html);
        EXPECT_EQ(d.Titre, c.Titre);
    }
}

TEST(DocumentTraduction, TextesIllisibles) {
    // A wrong type is an error, not a default. The last two entries differ from the table above
    // only by their quotes: -1 and 4294967296 as text give no button, as numbers they throw.
    for (const char* json : {"", "[1]", "{\"html\":", "\"texte\"", R"({"html":3})",
                             R"({"type":"1"})", R"({"width":1.5})", R"({"titre":null})",
                             R"({"boutons":-1})", R"({"boutons":4294967296})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(LireDocument(plateforme::DeUtf8(json)), Exception);
    }
}

TEST_F(TraductionEditeur, LesGenresDeBoites) {
    struct Cas {
        const char* Json;
        TClass Classe;
        TKtBDBoutons Boutons;
        const Char* Titre;
    };
    // A null class means that no box is expected, a null title that the title is not checked. The
    // mask 72 is 64 + 8, OK and No.
    const Cas cas[] = {
        {R"({"html":"g","type":1,"titre":"Générale","boutons":72})",
         TKtBoiteDeDialogueGenerale::ClassInfo(),
         {KtBNo, KtBOK},
         u"Générale"},
        {R"({"html":"i","type":2,"titre":"ignoré"})",
         TKtInformation::ClassInfo(),
         {KtBFermer},
         nullptr},
        // Without "boutons", a confirmation has the Close button alone.
        {R"({"html":"c","type":3})", TKtConfirmation::ClassInfo(), {KtBFermer}, nullptr},
        {R"({"html":"f"})", TKtMrFiche::ClassInfo(), {KtBFermer}, u""},
        {R"({"html":"aucune","type":7})", nullptr, {}, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Json);
        TKtTraductionEditeur* e = Editeur(c.Json);
        ASSERT_TRUE(e->Visualiseur());
        TKtCustomBoiteDeDialogue* b = e->BoiteDeDialogue();
        if (!c.Classe) {
            // An unknown type still builds the viewer and keeps its number; only the box is
            // missing.
            EXPECT_FALSE(b);
            EXPECT_EQ(e->Type(), 7);
        } else {
            ASSERT_TRUE(b);
            EXPECT_EQ(b->ClassType(), c.Classe);
            // The box shows the editor's own viewer, not a copy of it.
            EXPECT_EQ(b->Contenu(), e->Visualiseur());
            EXPECT_TRUE(b->Boutons() == c.Boutons);
            if (c.Titre) {
                EXPECT_EQ(TitreDe(e), c.Titre);
            }
        }
        e->Free();
    }
}

// An empty text is accepted here without an exception, although reading the same text as a
// document throws. The type keeps its default, 4.
TEST_F(TraductionEditeur, UnTexteVideNeConstruitRien) {
    TKtTraductionEditeur* e = Editeur("");
    EXPECT_FALSE(e->Visualiseur());
    EXPECT_FALSE(e->BoiteDeDialogue());
    EXPECT_EQ(e->Type(), 4);
    e->Free();
}

// The text is laid out 800 pixels wide at 96 dpi unless "width" says otherwise; the content
// is at most 768 pixels high, and the viewer scrolls.
TEST_F(TraductionEditeur, LargeurEtHauteurLimitee) {
    std::string mots, lignes;
    for (int i = 0; i < 200; ++i) {
        mots += "mot" + std::to_string(i) + " ";
        lignes += "Ligne " + std::to_string(i) + "<br>";
    }
    const int32_t dpi = Screen->PixelsPerInch();
    struct Cas {
        std::string Json;
        int32_t LargeurMin, LargeurMax, HauteurMin, HauteurMax; // at 96 dpi
    };
    // Ranges instead of exact sizes, since the layout depends on the font. The 200 words must fill
    // most of the 800 pixels, and a width of 300 makes the same words taller. The 200 separate
    // lines exceed any allowed height, so they test the limit of 768.
    const Cas cas[] = {
        {R"({"html":"Un texte court."})", 1, 200, 1, 40},
        {R"({"html":")" + mots + R"("})", 600, 800, 40, 400},
        {R"({"html":")" + mots + R"(","width":300})", 200, 300, 100, 768},
        {R"({"html":")" + lignes + R"(","width":300})", 1, 300, 700, 768},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Json.substr(0, 40));
        TKtTraductionEditeur* e = Editeur(c.Json);
        ASSERT_TRUE(e->BoiteDeDialogue());
        const TKtHTMLViewer* v = e->Visualiseur();
        // The bounds are given for 96 dpi and scaled to the screen: at 144 dpi, 768 becomes 1152.
        EXPECT_GE(v->Width(), c.LargeurMin * dpi / 96);
        EXPECT_LE(v->Width(), c.LargeurMax * dpi / 96);
        EXPECT_GE(v->Height(), c.HauteurMin * dpi / 96);
        EXPECT_LE(v->Height(), c.HauteurMax * dpi / 96);
        e->Free();
    }
}

TEST_F(TraductionEditeur, TitreAvecLEspionDeStructure) {
    Francais(u"MAideEleve", R"({"html":"h","titre":"Fiche de l'élève"})");
    auto* e = Creer<TKtTraductionEditeur>(app_);
    OptionsLibrairiesCourantes.EspionStructureKorva = true;
    e->AfficherRessource(u"MAideEleve");
    EXPECT_EQ(TitreDe(e), u"[MAideEleve] Fiche de l'élève");
    // The same editor loads the same resource again, which shows that the option is read at each
    // display and that the earlier title is replaced.
    OptionsLibrairiesCourantes.EspionStructureKorva = false;
    e->AfficherRessource(u"MAideEleve");
    EXPECT_EQ(TitreDe(e), u"Fiche de l'élève");
    e->Free();
}

// The translation when it reads, else the French document; never an empty box.
TEST_F(TraductionEditeur, TraductionAbsenteOuIllisible) {
    const std::string francais = R"({"html":"<p>Texte français</p>","titre":"Aide"})";
    // The six names share one French text, so any English in the result can only come from the
    // module.
    for (const char* nom : {"Bonne", "Absente", "Illisible", "Vide", "SansHtml", "MauvaisType"})
        Francais(plateforme::DeUtf8(nom), francais);
    // The French document is empty here, so the text shown has to be the translation.
    Francais(u"SeulementTraduite", "");
    // "Absente" is left out on purpose. The other faulty entries exist but are cut short, empty,
    // without "html", or hold a list in its place; each must lead back to the French text.
    Traductions({{u"Bonne", R"({"html":"<p>English text</p>","titre":"Help"})"},
                 {u"Illisible", R"({"html":"<p>English)"},
                 {u"Vide", ""},
                 {u"SansHtml", R"({"titre":"Help"})"},
                 {u"MauvaisType", R"({"html":["x"]})"},
                 {u"SeulementTraduite", R"({"html":"<p>Only English</p>"})"}});
    struct Cas {
        const Char* Nom;
        const Char* Texte; // nullptr: nothing is built
    };
    const Cas cas[] = {
        {u"Bonne", u"English text"},
        {u"Absente", u"Texte français"},
        {u"Illisible", u"Texte français"},
        {u"Vide", u"Texte français"},
        {u"SansHtml", u"Texte français"},
        {u"MauvaisType", u"Texte français"},
        {u"SeulementTraduite", u"Only English"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Nom));
        auto* e = Creer<TKtTraductionEditeur>(app_);
        e->AfficherRessource(c.Nom);
        ASSERT_TRUE(e->Visualiseur());
        ASSERT_TRUE(e->BoiteDeDialogue());
        EXPECT_EQ(Trim(e->Visualiseur()->GetTexteBrut()), c.Texte);
        e->Free();
    }
    // Neither document: the resource error; a French one unreadable: the parser's.
    auto* e = Creer<TKtTraductionEditeur>(app_);
    EXPECT_THROW(e->AfficherRessource(u"Inconnue"), EResNotFound);
    // Without the module only the French document is left, so the failure that follows comes from
    // that one.
    DetacherModule();
    Francais(u"FrancaisIllisible", "{");
    EXPECT_THROW(e->AfficherRessource(u"FrancaisIllisible"), Exception);
    // After both failures the editor holds no box, not even a partly built one.
    EXPECT_FALSE(e->BoiteDeDialogue());
    e->Free();
}

// The HTML given to the viewer is the document's, untouched; shown, the box is captured.
TEST_F(TraductionEditeur, BoiteTraduiteAffichee) {
    const std::string html = "<p><b>Attention</b> : la publication du serveur "
                             "s'arrête pendant la mise à jour.</p><p>Voulez-vous continuer ?</p>";
    // The French text differs from the translation, so the content shows which of the two was
    // used.
    Francais(u"MConfirmerArret", R"({"html":"<p>Arrêt</p>","type":3})");
    Traductions({{u"MConfirmerArret", R"({"html":")" + html +
                                          R"(","titre":"Publication","type":3,"width":420,)"
                                          R"("boutons":10})"}});
    auto* e = Creer<TKtTraductionEditeur>(app_);
    e->AfficherRessource(u"MConfirmerArret");
    ASSERT_TRUE(e->BoiteDeDialogue());
    // Compares the source as given to the viewer; the next check compares the text after layout,
    // where the bold word is followed by two spaces and the paragraphs by a line break.
    EXPECT_EQ(e->Visualiseur()->Document().HTMLString(), plateforme::DeUtf8(html));
    EXPECT_EQ(Trim(e->Visualiseur()->GetTexteBrut()),
              u"Attention  : la publication du serveur s'arrête pendant la mise à jour.\r\n"
              u" Voulez-vous continuer ?");
    // The mask 10 is 8 + 2, No and Yes.
    EXPECT_TRUE(e->BoiteDeDialogue()->Boutons() == (TKtBDBoutons{KtBYes, KtBNo}));
    e->BoiteDeDialogue()->Show();
    essais::CapturerEcran("confirmation");
    e->Free();
}

// The service shows the box modally and answers its result; 0 when nothing can be shown.
TEST_F(TraductionEditeur, ServiceDesFichesDAide) {
    Francais(u"MQuestion", R"({"html":"Continuer ?","titre":"Question","type":1,"boutons":10})");
    Francais(u"MRien", R"({"html":"x","type":9})");
    TMonsieurFiche service;
    // The service is a local object with a reference count. This extra reference keeps the count
    // above zero when the code under test releases its own.
    service._AddRef();
    bool clique = false;
    // AfficherFiche returns only once the box is closed, so the click has to come from inside the
    // modal loop, when it is idle. The flag limits it to one click, as the handler may run again
    // before the box has gone.
    app_->OnIdle = [&](TObject*, bool&) {
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            auto* b = dynamic_cast<TKtCustomBoiteDeDialogue*>(Screen->CustomForms(i));
            if (!b || !b->Visible() || clique) continue;
            clique = true;
            QTest::mouseClick(b->ControleBouton(KtBNo)->Widget(), Qt::LeftButton);
        }
    };
    essais::TGardeBoucle garde;
    // The box offers Yes and No; the value returned must be the modal result of the button
    // clicked.
    EXPECT_EQ(service.AfficherFiche(u"MQuestion"), TKtCustomBoiteDeDialogue::ResultatModal(KtBNo));
    EXPECT_TRUE(clique);
    EXPECT_EQ(service.TitreFiche(u"MQuestion"), u"Question");
    // An empty name, a type without a box and an unknown resource all give 0 here. The unknown
    // name raises no exception, unlike the title's lookup below.
    for (const Char* nom : {u"", u"MRien", u"Inconnue"})
        EXPECT_EQ(service.AfficherFiche(nom), 0);
    // A sheet without title, or not a JSON object, has an empty title; a missing one is
    // reported to the caller.
    Francais(u"MPasObjet", R"([1, 2])");
    EXPECT_EQ(service.TitreFiche(u"MRien"), u"");
    EXPECT_EQ(service.TitreFiche(u"MPasObjet"), u"");
    // Written out instead of using EXPECT_THROW because the message, which names the sheet, is
    // checked as well.
    try {
        service.TitreFiche(u"Inconnue");
        ADD_FAILURE() << "une fiche absente doit être signalée";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message, u"Ressource Inconnue non trouvée");
    }
    // The handler refers to a local of this test, so it is removed before that local goes.
    app_->OnIdle = nullptr;
}

} // namespace
