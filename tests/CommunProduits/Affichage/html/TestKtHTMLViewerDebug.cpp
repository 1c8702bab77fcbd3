// The viewer's developer commands: the inspector's list, the source and text windows and the
// tree debugger through recording factories set into the component-services holder, the
// saved copy's file and folder, the ancestors' frames, and the plain-text export.

#include "CommunProduits/Affichage/html/KtHTMLViewerDebug.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_KtForm.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "CommunProduits/Affichage/html/KtHtmlTexteBrut.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Objets.h"
#include "platform/system/InfosFichier.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/InterfacesComposants.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PressePapiers.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// --- plain text ---------------------------------------------------------------------------

String Traits(size_t N) {
    return String(N, u'─');
}
const String kHaut = u"┌" + Traits(49) + u"┐\r\n";
const String kBas = u"└" + Traits(49) + u"┘\r\n";

String TexteBrut(const String& AHtml) {
    THtmlDocument document;
    document.SetHTMLString(AHtml);
    document.PrepareDocument();
    return TexteBrutHtml(document);
}

// Expected values from the walk's rules: a text run gets a blank before it unless the text so
// far ends with one; a cell's text is followed by "│ "; a box puts its top line in front, then
// "│ " after each line break, breaks the line and adds its bottom line; a list item gets "● ".
TEST(TexteBrut, TablesCadresListesEtSauts) {
    const struct {
        const char16_t* Html;
        String Attendu;
    } cas[] = {
        // A two-cell table: " A" + "│ " then " B" + "│ ", boxed.
        {u"<table><tr><td>A</td><td>B</td></tr></table>", kHaut + u"│  A│  B│ \r\n" + kBas},
        {u"<fieldset>Nom</fieldset>", kHaut + u"│  Nom\r\n" + kBas},
        // The second item breaks the line the first left open.
        {u"<ul><li>Un</li><li>Deux</li></ul>", u"●  Un\r\n●  Deux"},
        // After a break the text does not end with a blank: one is added.
        {u"<p>Un<br>Deux</p><hr>", u" Un\r\n Deux" + Traits(51) + u"\r\n"},
        // The inner box ends with CR LF, which the outer box follows with "│ ".
        {u"<table><tr><td><table><tr><td>X</td></tr></table></td><td>Y</td></tr></table>",
         kHaut + u"│ " + kHaut.substr(0, kHaut.size() - 2) + u"\r\n│ │  X│ \r\n│ " +
             kBas.substr(0, kBas.size() - 2) + u"\r\n│ │  Y│ \r\n" + kBas},
        // Blocks without text leave nothing, not even a box.
        {u"<table><tr><td> </td></tr></table><p>Fin</p>", u" Fin"},
        {u"<p>Un</p><p>Deux</p>", u" Un\r\n Deux"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendu, TexteBrut(c.Html)) << plateforme::EnUtf8(c.Html);
}

// The walk keeps its own stack: a nesting far deeper than any call stack would take.
TEST(TexteBrut, UneImbricationProfondeNePesePasSurLaPile) {
    String html;
    constexpr int kProfondeur = 20000;
    for (int i = 0; i < kProfondeur; ++i)
        html += u"<div>";
    html += u"fond";
    for (int i = 0; i < kProfondeur; ++i)
        html += u"</div>";
    THtmlDocument document;
    document.SetHTMLString(html);
    ASSERT_TRUE(document.PrepareDocument());
    EXPECT_EQ(u" fond", TexteBrutHtml(document));
}

// Each box widens every line inside it: thousands of nested tables would give a text (and a
// time) of the cube of the nesting. The deep ones give their text without boxes.
TEST(TexteBrut, DesTablesImbriqueesSansFinRestentBornees) {
    String html;
    constexpr int kProfondeur = 3000;
    for (int i = 0; i < kProfondeur; ++i)
        html += u"<table><tr><td>";
    html += u"cœur";
    for (int i = 0; i < kProfondeur; ++i)
        html += u"</td></tr></table>";
    THtmlDocument document;
    document.SetHTMLString(html);
    ASSERT_TRUE(document.PrepareDocument());
    const String texte = TexteBrutHtml(document);
    EXPECT_NE(String::npos, texte.find(u"cœur"));
    EXPECT_LT(texte.size(), html.size());
    // The outer tables keep their boxes.
    EXPECT_EQ(0u, texte.find(kHaut + u"│ " + kHaut.substr(0, kHaut.size() - 2)));
}

// --- recording factories ------------------------------------------------------------------

struct TAffichageSource {
    String Texte;
    TRect Rect;
    Ref<TApplyProc> Appliquer;
};

class TMemoEssai : public TInterfacedObject, public virtual IHTMLMemoDebug {
    KT_CLASSE(TMemoEssai, TInterfacedObject)
public:
    explicit TMemoEssai(std::vector<TAffichageSource>& AJournal, TRect ARendu)
        : FJournal(AJournal), FRendu(ARendu) {}
    void InsererSuggestion(const String&) override {}
    bool AfficherSource(const String& AText, TRect& ARect, const Ref<TApplyProc>& AApply) override {
        FJournal.push_back({AText, ARect, AApply});
        ARect = FRendu;
        return true;
    }

private:
    std::vector<TAffichageSource>& FJournal;
    TRect FRendu;
};

// The debugger's window is itself the debugger, and a window form as the toolkit's are.
class TFicheDebuggerEssai : public TForm,
                            public TInterfacesComposant,
                            public virtual IHtmlTVDebugger,
                            public virtual IWindowForm {
    KT_CLASSE(TFicheDebuggerEssai, TForm)
public:
    TFicheDebuggerEssai(TComponent* AOwner, int& AActualisations, int& AFermetures)
        : TForm(AOwner, CreateNew), FActualisations(AActualisations), FFermetures(AFermetures) {
        SetBounds(500, 40, 200, 150);
    }
    void SelectionnerContenu(THtmlContent*) override {}
    void Actualiser() override { ++FActualisations; }
    TCustomForm* GetFiche() override { return this; }

    void SetPosition(TPosition AValue) override { TForm::SetPosition(AValue); }
    void Free() override { TForm::Free(); }
    void Release() override { TForm::Release(); }
    void Show() override { TForm::Show(); }
    void Hide() override { TForm::Hide(); }
    // Counts the handlers set through the interface.
    void SetOnClose(TCloseEvent AEvent) override {
        FFermetures += AEvent ? 1 : 0;
        OnClose = std::move(AEvent);
    }
    void SetOnHide(TNotifyEvent AEvent) override { OnHide = std::move(AEvent); }
    bool GetVisible() override { return Visible(); }
    int32_t GetWidth() override { return Width(); }
    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override {
        TForm::SetBounds(ALeft, ATop, AWidth, AHeight);
    }

private:
    int& FActualisations;
    int& FFermetures;
};

class TInstanciateursEssai : public TInterfacedObject,
                             public virtual IInstanciateursServicesComposants,
                             public virtual IInstanciateurMemoDebugger,
                             public virtual IInstanciateurTVDebugger {
    KT_CLASSE(TInstanciateursEssai, TInterfacedObject)
public:
    std::vector<TAffichageSource> Sources;
    TRect RenduMemo{10, 20, 310, 220};
    std::vector<TControl*> Debuggers;
    int Actualisations = 0;
    int GestionnairesFermeture = 0;

    Ref<IInstanciateurToast> GetInstanciateurToast() override { return nullptr; }
    Ref<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() override {
        return nullptr;
    }
    Ref<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() override { return this; }
    Ref<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() override { return this; }
    Ref<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() override {
        return nullptr;
    }
    Ref<IHTMLMemoDebug> Instancier(TComponent*) override {
        return Ref<IHTMLMemoDebug>(Creer<TMemoEssai>(Sources, RenduMemo));
    }
    Ref<IHtmlTVDebugger> Instancier(TControl* AControl) override {
        Debuggers.push_back(AControl);
        auto* fiche =
            Creer<TFicheDebuggerEssai>(Application, Actualisations, GestionnairesFermeture);
        return Ref<IHtmlTVDebugger>(static_cast<IHtmlTVDebugger*>(fiche));
    }
};

} // namespace

KT_DEFINIR_CLASSE(TMemoEssai, TInterfacedObject, IHTMLMemoDebug)
KT_DEFINIR_CLASSE(TFicheDebuggerEssai, TForm, IHtmlTVDebugger, IWindowForm)
KT_DEFINIR_CLASSE(TInstanciateursEssai, TInterfacedObject, IInstanciateursServicesComposants,
                  IInstanciateurMemoDebugger, IInstanciateurTVDebugger)

namespace {

class CommandesDebug : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        FFiche = Creer<TForm>(FApplication, CreateNew);
        FFiche->SetBounds(0, 0, 400, 300);
        FVue = Creer<TKtHTMLViewer>(FFiche);
        FVue->SetParent(FFiche);
        FVue->SetBounds(0, 0, 400, 300);
        FVue->Handle();
        FVue->PopupMenu()->AutoPopup = false;
        RectangleFenetresDebug() = TRect{};
    }
    void TearDown() override {
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        if (FFiche != nullptr) FFiche->Free();
        FreeAndNil(FApplication);
        RectangleFenetresDebug() = TRect{};
    }
    TInstanciateursEssai* Instanciateurs() {
        auto* i = Creer<TInstanciateursEssai>();
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
            Ref<IInstanciateursServicesComposants>(i));
        return i;
    }
    // The menu's popup point, at a point of the zone, without showing it: its items are hidden
    // as it is about to show.
    void PointMenu(int32_t AX, int32_t AY) {
        TPopupMenu* menu = FVue->PopupMenu();
        menu->OnPopup = [this](TObject*) {
            for (int i = 1; i <= 12; ++i)
                FVue->ElementMenu(i)->Visible = false;
        };
        const TPoint p = FVue->Zone()->ClientToScreen(TPoint{AX, AY});
        menu->Popup(p.X, p.Y);
        menu->OnPopup = nullptr;
    }
    TApplication* FApplication = nullptr;
    TForm* FFiche = nullptr;
    TKtHTMLViewer* FVue = nullptr;
};

// One command per item that has an action, in menu order, named by its caption, tagged with
// its index; running one clicks it.
TEST_F(CommandesDebug, LaListeDesCommandesEtLeurExecution) {
    // Found by its GUID, as the inspector finds it.
    ICommandesDebug* commandes = plateforme::InterfaceDeclaree<ICommandesDebug>(FVue);
    ASSERT_NE(nullptr, commandes);
    auto liste = commandes->GetCommandesDebug();
    ASSERT_NE(nullptr, liste);
    std::vector<String> noms;
    std::vector<int32_t> tags;
    for (const TDbgCommand& c : *liste) {
        noms.push_back(c.Name);
        tags.push_back(c.Tag);
        EXPECT_TRUE(static_cast<bool>(c.Execute));
    }
    EXPECT_EQ((std::vector<String>{u"Afficher les contours des blocs",
                                   u"Afficher les contours des inlines", u"Afficher les parents",
                                   u"Voir debugger", u"Voir le source", u"SaveToFile",
                                   u"Extraire le texte", u"Recharger", u"Copier la sélection",
                                   u"Transformer en texte brut"}),
              noms);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 8, 10, 11}), tags);

    const TDbgCommand& contours = (*liste)[0];
    contours.Execute(contours);
    EXPECT_TRUE(FVue->ElementMenu(1)->Checked());

    ASSERT_TRUE(FVue->SetHTMLString(u"<ul><li>Bilan</li></ul>"));
    Clipboard()->SetAsText(u"ancien");
    const TDbgCommand& brut = (*liste)[9];
    brut.Execute(brut);
    EXPECT_EQ(u"●  Bilan", Clipboard()->AsText());
}

TEST_F(CommandesDebug, LeTexteBrutPrepareLeDocument) {
    FVue->Document().SetHTMLString(u"<fieldset>Absences</fieldset>");
    EXPECT_FALSE(FVue->Document().DocumentReady());
    EXPECT_EQ(kHaut + u"│  Absences\r\n" + kBas, FVue->GetTexteBrut());
}

// Without the holder nothing opens; with it, the source with an apply step that loads the
// edited text, the node's text without one, both with the shared rectangle.
TEST_F(CommandesDebug, LeSourceEtLeTexteDansLaFenetreDeSource) {
    ASSERT_TRUE(FVue->SetHTMLString(u"<p id=\"x\">Conseil de classe</p>"));
    PointMenu(10, 8);
    for (int i : {5, 7})
        FVue->ElementMenu(i)->Click();
    EXPECT_EQ(0, FVue->Document().HTMLString().find(u"<p id")) << "nothing happened";

    TInstanciateursEssai* inst = Instanciateurs();
    FVue->ElementMenu(5)->Click();
    ASSERT_EQ(1u, inst->Sources.size());
    EXPECT_EQ(u"<p id=\"x\">Conseil de classe</p>", inst->Sources[0].Texte);
    EXPECT_TRUE(inst->Sources[0].Rect.IsEmpty());
    ASSERT_TRUE(inst->Sources[0].Appliquer);
    // The window's bounds are remembered for the next debug window.
    EXPECT_EQ(inst->RenduMemo, RectangleFenetresDebug());

    FVue->ElementMenu(7)->Click();
    ASSERT_EQ(2u, inst->Sources.size());
    THtmlContent* noeud = nullptr;
    ASSERT_TRUE(FVue->Document().HitTest(10, 8, noeud));
    EXPECT_EQ(THtmlDocument::GetNodeText(noeud), inst->Sources[1].Texte);
    EXPECT_FALSE(inst->Sources[1].Texte.empty());
    EXPECT_EQ(inst->RenduMemo, inst->Sources[1].Rect);
    EXPECT_FALSE(inst->Sources[1].Appliquer);

    inst->Sources[0].Appliquer->Appliquer(u"<p>Réunion</p>");
    EXPECT_EQ(u"<p>Réunion</p>", FVue->Document().HTMLString());
    EXPECT_EQ(u" Réunion", FVue->GetTexteBrut());

    // Outside the document no node, no text window.
    PointMenu(390, 290);
    FVue->ElementMenu(7)->Click();
    EXPECT_EQ(2u, inst->Sources.size());
}

// Opened and closed by its item; items 4 and 8 follow it; closed by the user, its bounds are
// remembered and the next one takes them; a new document closes it.
TEST_F(CommandesDebug, LeDebuggerSOuvreSeFermeEtGardeSaPlace) {
    ASSERT_TRUE(FVue->SetHTMLString(u"<p>Conseil</p>"));
    FVue->ElementMenu(4)->Click();
    EXPECT_FALSE(FVue->ElementMenu(4)->Checked()) << "no holder: nothing opens";
    EXPECT_FALSE(FVue->ElementMenu(8)->Enabled);

    TInstanciateursEssai* inst = Instanciateurs();
    auto ouvert = [&](bool AOuvert) {
        EXPECT_EQ(AOuvert, FVue->ElementMenu(4)->Checked());
        EXPECT_EQ(AOuvert, FVue->ElementMenu(8)->Checked());
        EXPECT_EQ(AOuvert, FVue->ElementMenu(8)->Enabled);
    };
    FVue->ElementMenu(4)->Click();
    ASSERT_EQ(1u, inst->Debuggers.size());
    EXPECT_EQ(FVue, inst->Debuggers[0]);
    EXPECT_EQ(1, inst->Actualisations);
    EXPECT_EQ(1, inst->GestionnairesFermeture) << "its OnClose set through IWindowForm";
    ouvert(true);
    // The menu about to show keeps them so.
    FVue->Perform(WM_CONTEXTMENU, 0, 0);
    ouvert(true);
    FVue->ElementMenu(8)->Click();
    ouvert(true);

    auto* fiche =
        dynamic_cast<TForm*>(FApplication->Components(FApplication->ComponentCount() - 1));
    ASSERT_NE(nullptr, fiche);
    EXPECT_TRUE(fiche->Visible());
    fiche->SetBounds(120, 80, 260, 190);
    fiche->Close();
    ouvert(false);
    EXPECT_EQ((TRect{120, 80, 380, 270}), RectangleFenetresDebug());
    FApplication->ProcessMessages();
    // The source window takes the same rectangle.
    FVue->ElementMenu(5)->Click();
    ASSERT_EQ(1u, inst->Sources.size());
    EXPECT_EQ((TRect{120, 80, 380, 270}), inst->Sources[0].Rect);
    RectangleFenetresDebug() = TRect{120, 80, 380, 270};

    FVue->ElementMenu(4)->Click();
    ASSERT_EQ(2u, inst->Debuggers.size());
    ouvert(true);
    auto* seconde =
        dynamic_cast<TForm*>(FApplication->Components(FApplication->ComponentCount() - 1));
    ASSERT_NE(nullptr, seconde);
    EXPECT_EQ((TRect{120, 80, 380, 270}), seconde->BoundsRect());

    const int32_t avant = FApplication->ComponentCount();
    ASSERT_TRUE(FVue->SetHTMLString(u"<p>Autre</p>"));
    ouvert(false);
    EXPECT_EQ(avant - 1, FApplication->ComponentCount()) << "the window freed";

    // Unchecking closes it as well.
    FVue->ElementMenu(4)->Click();
    ouvert(true);
    FVue->ElementMenu(4)->Click();
    ouvert(false);
    EXPECT_EQ(avant - 1, FApplication->ComponentCount());
    // Freed by its owner while open: the viewer forgets it.
    FVue->ElementMenu(4)->Click();
    ouvert(true);
    FApplication->Components(FApplication->ComponentCount() - 1)->Free();
    ouvert(false);
    EXPECT_EQ(avant - 1, FApplication->ComponentCount());
    // Left open: the viewer frees its window when it goes.
    FVue->ElementMenu(4)->Click();
    ouvert(true);
    FFiche->Free();
    FFiche = nullptr;
    EXPECT_EQ(avant - 2, FApplication->ComponentCount()) << "the form and the debugger gone";
}

// The copy: the source's lines in UTF-8 with CR LF, in a file of the user alone (0600) in a
// folder of the user alone (0700) below $TMPDIR, handed to the opener as one path.
TEST_F(CommandesDebug, LaCopieEnregistreeEstPrivee) {
    std::optional<std::string> ancien;
    if (const char* v = std::getenv("TMPDIR")) ancien = v;
    const std::string base = essais::DossierEssai() + "/copie-html";
    fs::create_directories(base);
    setenv("TMPDIR", base.c_str(), 1);
    std::vector<String> ouverts;
    DefinirOuvreurFichierDebug([&](const String& AChemin) {
        ouverts.push_back(AChemin);
        return true;
    });
    ASSERT_TRUE(FVue->SetHTMLString(u"<p>Élèves</p>\n<p>Délégués</p>"));
    FVue->ElementMenu(6)->Click();
    DefinirOuvreurFichierDebug(nullptr);
    if (ancien)
        setenv("TMPDIR", ancien->c_str(), 1);
    else
        unsetenv("TMPDIR");

    ASSERT_EQ(1u, ouverts.size());
    const fs::path chemin(plateforme::EnUtf8(ouverts[0]));
    const fs::path dossier =
        fs::path(base) / ("vellary-" + std::to_string(plateforme::UtilisateurCourant()));
    EXPECT_EQ(dossier, chemin.parent_path());
    const std::string nom = chemin.filename().string();
    EXPECT_EQ(0u, nom.find("Html ")) << nom;
    EXPECT_EQ(".html", chemin.extension().string());
    struct stat e {};
    ASSERT_EQ(0, ::stat(chemin.c_str(), &e));
    EXPECT_EQ(0600u, e.st_mode & 07777);
    ASSERT_EQ(0, ::stat(dossier.c_str(), &e));
    EXPECT_EQ(0700u, e.st_mode & 07777);
    std::ifstream f(chemin, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ("<p>\xC3\x89l\xC3\xA8ves</p>\r\n<p>D\xC3\xA9l\xC3\xA9gu\xC3\xA9s</p>\r\n", octets);
}

TEST(NomFichierSauvegardeHtml, LeNomDeLApplicationRenduSur) {
    EXPECT_EQ(u"Html Console - lun. 03 mars 09h05 07.html",
              NomFichierSauvegardeHtml(u"Console", u"lun. 03 mars 09h05 07"));
    // A separator in the name cannot lead into another folder.
    const String nom = NomFichierSauvegardeHtml(u"../../etc/x", u"m");
    EXPECT_EQ(String::npos, nom.find(u'/')) << plateforme::EnUtf8(nom);
}

// The node under the popup point and its ancestors framed in maroon, labelled "1", "2 [id]",
// ... against the left, top and right edges in turn.
TEST_F(CommandesDebug, LesParentsEncadresEtNumerotes) {
    ASSERT_TRUE(FVue->SetHTMLString(u"<div id=\"cadre\" style=\"padding: 20px\"><p>Conseil de "
                                    u"<b>classe</b></p></div>"));
    PointMenu(390, 290);
    essais::TCanevasEnregistreur vide;
    FVue->Zone()->CanevasExterne = &vide;
    FVue->ElementMenu(3)->Click();
    EXPECT_TRUE(vide.Primitives().empty()) << "no node at the point";

    // The word in bold: its text run, the bold mark, the paragraph, the frame.
    const THtmlContent* mot = nullptr;
    for (const THtmlContent* n : FVue->Document().FlatChildNodes())
        if (const THtmlInLine* in = n->CommeInline(); in != nullptr && in->ClearText() == u"classe")
            mot = n;
    ASSERT_NE(nullptr, mot);
    const TPoint centre{(mot->ZoneRect().Left + mot->ZoneRect().Right) / 2,
                        (mot->ZoneRect().Top + mot->ZoneRect().Bottom) / 2};
    THtmlContent* noeud = nullptr;
    ASSERT_TRUE(FVue->Document().HitTest(centre.X, centre.Y, noeud));
    std::vector<THtmlContent*> parents;
    for (THtmlContent* n = noeud; n != &FVue->Document(); n = n->Parent())
        parents.push_back(n);
    ASSERT_GE(parents.size(), 3u);
    PointMenu(centre.X, centre.Y);
    essais::TCanevasEnregistreur enregistreur;
    FVue->Zone()->CanevasExterne = &enregistreur;
    FVue->ElementMenu(3)->Click();
    FVue->Zone()->CanevasExterne = nullptr;

    std::vector<const essais::TPrimitive*> cadres, etiquettes;
    for (const auto& p : enregistreur.Primitives()) {
        if (p.Nom == "FrameRect") cadres.push_back(&p);
        if (p.Nom == "TextOut") etiquettes.push_back(&p);
    }
    ASSERT_EQ(parents.size(), cadres.size());
    ASSERT_EQ(parents.size(), etiquettes.size());
    for (size_t i = 0; i < parents.size(); ++i) {
        const TRect r = parents[i]->ZoneRect();
        EXPECT_EQ((std::vector<int64_t>{r.Left, r.Top, r.Right, r.Bottom}), cadres[i]->Arguments);
        EXPECT_EQ(clMaroon, cadres[i]->Etat.CouleurPinceau);
        const String attendu =
            parents[i]->Id().empty()
                ? plateforme::DeUtf8(std::to_string(i + 1))
                : plateforme::DeUtf8(std::to_string(i + 1)) + u" [" + parents[i]->Id() + u"]";
        EXPECT_EQ(attendu, etiquettes[i]->Texte);
        EXPECT_EQ(clWhite, etiquettes[i]->Etat.CouleurPolice);
        const TSize t = enregistreur.TextExtent(attendu);
        const int64_t x = etiquettes[i]->Arguments[0], y = etiquettes[i]->Arguments[1];
        switch (i % 3) {
        case 0:
            EXPECT_EQ(r.Left, x);
            EXPECT_EQ(r.Top + (r.Height() - t.cy) / 2, y);
            break;
        case 1:
            EXPECT_EQ(r.Left + (r.Width() - t.cx) / 2, x);
            EXPECT_EQ(r.Top, y);
            break;
        default:
            EXPECT_EQ(r.Right - t.cx, x);
            EXPECT_EQ(r.Top + (r.Height() - t.cy) / 2, y);
        }
    }
    EXPECT_EQ(u"cadre", parents.back()->Id());
}

// The frames drawn into the zone's buffer, shown on the screen.
TEST_F(CommandesDebug, LesParentsAffiches) {
    FVue->SetAlign(alClient);
    ASSERT_TRUE(FVue->SetHTMLString(
        u"<div id=\"conseil\" style=\"padding: 16px\"><h2>Conseil de classe</h2>"
        u"<table id=\"notes\" border=\"1\"><tr><td>Français</td><td><b>14,5</b></td></tr>"
        u"<tr><td>Mathématiques</td><td>12</td></tr></table></div>"));
    FFiche->Show();
    // The bold mark of the first row.
    THtmlInLine* gras = nullptr;
    for (THtmlContent* n : FVue->Document().FlatChildNodes())
        if (const THtmlInLine* in = n->CommeInline(); in != nullptr && in->InLineType() == hiB)
            gras = const_cast<THtmlInLine*>(in);
    ASSERT_NE(nullptr, gras);
    const TRect r = gras->ZoneRect();
    PointMenu((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    FVue->ElementMenu(3)->Click();
    const TColor bord = static_cast<TColor>(
        ColorToRGB(FVue->Zone()->Tampon()->Canvas()->Pixel(r.Left, (r.Top + r.Bottom) / 2)));
    EXPECT_EQ(static_cast<TColor>(ColorToRGB(clMaroon)), bord);
    essais::CapturerEcran("parents");
}

} // namespace
