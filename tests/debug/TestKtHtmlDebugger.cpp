// The HTML tree debugger: the tree filled from a viewer's document (kinds, captions, data),
// the details of a selected node and the viewer's scrolling to it, the selection without
// event, the differences between measured and drawn rectangles, the hint of a titled node,
// the factory's owner rule; and a capture of the debugger beside its viewer.

#include "debug/KtHtmlDebugger.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "lists/selection/KtTreeviewListe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Saisies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const char16_t* const Document =
    u"<div id=\"cadre\"><p title=\"Conseil\" style=\"background-color: #FFFF00; color: #0000FF\">"
    u"Le conseil &lt;jeudi&gt;</p><table><tr><td>A</td><td>B</td></tr></table></div>";

class Debogueur : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        police_ = InstallerPoliceTessFont();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 400, 300);
        app_->DefinirFormePrincipale(fiche_);
        vue_ = Creer<TKtHTMLViewer>(fiche_);
        vue_->SetParent(fiche_);
        vue_->SetBounds(0, 0, 400, 300);
        vue_->Handle();
        ASSERT_TRUE(vue_->SetHTMLString(Document));
        Ref<IInstanciateurTVDebugger> fabrique(Creer<TInstanciateurTVDebugger>());
        ref_ = fabrique->Instancier(vue_);
        deb_ = static_cast<TKtHtmlDebugger*>(ref_->GetFiche());
    }
    void TearDown() override {
        ref_ = nullptr;
        fiche_->Free();
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
    }
    THtmlContent* Noeud(size_t AIndice) const {
        return vue_->Document().FlatChildNodes().at(AIndice);
    }
    // The tree node whose data is AN.
    uint32_t NumeroDe(const THtmlContent* AN) const {
        for (uint32_t numero : deb_->TVDebug->GetNumerosNoeuds())
            if (deb_->TVDebug->GetNoeud(numero).Data == AN) return numero;
        return 0;
    }
    String Memo() const { return deb_->Memo->Lines()->Text(); }
    TApplication* app_ = nullptr;
    void* police_ = nullptr;
    TForm* fiche_ = nullptr;
    TKtHTMLViewer* vue_ = nullptr;
    Ref<IHtmlTVDebugger> ref_;
    TKtHtmlDebugger* deb_ = nullptr;
};

// One tree node per document node plus the root, whose caption is "html" and data the
// document; the first line is expanded. A node's caption is HTML: its kind in bold red, a
// chip in its colours (frame black when it has none), then its debug line, escaped.
TEST_F(Debogueur, ActualiserRemplitLArbre) {
    deb_->Actualiser();
    const auto& noeuds = vue_->Document().FlatChildNodes();
    EXPECT_EQ(int32_t(noeuds.size() + 1), deb_->TVDebug->NombreNoeuds());
    const uint32_t racine = deb_->TVDebug->NumeroPremierNoeud();
    const TypeTreeNode r = deb_->TVDebug->GetNoeud(racine);
    EXPECT_EQ(u"html", r.Caption);
    EXPECT_EQ(&vue_->Document(), r.Data);
    EXPECT_TRUE(r.EstDeploye);
    for (const THtmlContent* n : noeuds)
        EXPECT_NE(0u, NumeroDe(n)) << plateforme::EnUtf8(n->TypeToString());

    // The div with its id: under the root, its caption built from the rule.
    const THtmlContent* div = Noeud(0);
    ASSERT_EQ(u"div", div->TypeToString());
    const TypeTreeNode d = deb_->TVDebug->GetNoeud(NumeroDe(div));
    EXPECT_EQ(racine, d.NumeroPere);
    ASSERT_TRUE(d.HtmlDocument);
    const String attendu =
        u"<span style=\"font-weight: bold; color: red; font-family: Courier "
        u"New;\">div&nbsp;</span>" +
        KtHTMLUtils::SpanCouleurs(
            u"&nbsp;F&nbsp;",
            KtHTMLUtils::CouleursStyle(div->ColorBack(), div->ColorFont(), clBlack), String()) +
        div->DebugLine(false);
    EXPECT_EQ(attendu, d.HtmlDocument->HTMLString());
    EXPECT_NE(String::npos, attendu.find(u"ID: cadre"));

    // The text run's debug line holds "<jeudi>": it reaches the caption escaped.
    for (const THtmlContent* n : noeuds) {
        const String html = deb_->TVDebug->GetNoeud(NumeroDe(n)).HtmlDocument->HTMLString();
        EXPECT_EQ(String::npos, html.find(u"<jeudi>"));
    }
}

// Selecting the root shows the document's debug line and information; a block without
// rectangles does not scroll the viewer.
TEST_F(Debogueur, LaRacineSelectionneeMontreSesDetails) {
    deb_->Actualiser();
    vue_->VertScrollBar()->SetPosition(0);
    vue_->Document().Rects().clear();
    deb_->TVDebug->SelectionnerNoeud(deb_->TVDebug->NumeroPremierNoeud());
    const THtmlDocument& doc = vue_->Document();
    EXPECT_EQ(doc.DebugLine(false) + u"\r\n" + doc.InfosToString() + u"\r\n", Memo());
    EXPECT_EQ(0, vue_->VertScrollBar()->Position());
    EXPECT_EQ(&vue_->Document(), deb_->NoeudContoure());
}

// A node measured at one place and drawn at another lists both rectangles. Drawn at top 800
// of a long document, below the shown part (a 300-high viewer at position 0), the viewer
// scrolls to 800 - 20; drawn inside the shown part, it stays.
TEST_F(Debogueur, LesDetailsEtLeDefilementVersLeNoeud) {
    String long_;
    for (int i = 0; i < 80; ++i)
        long_ += u"<p>Le conseil de classe se réunit jeudi.</p>";
    ASSERT_TRUE(vue_->SetHTMLString(long_));
    ASSERT_GT(vue_->VertScrollBar()->Range(), 1200);
    deb_->Actualiser();
    THtmlContent* p = Noeud(3);
    p->CalcRects() = {TRect(10, 20, 110, 40)};
    p->Rects() = {TRect(10, 800, 110, 830)};
    vue_->VertScrollBar()->SetPosition(0);
    deb_->TVDebug->SelectionnerNoeud(NumeroDe(p));
    EXPECT_NE(String::npos,
              Memo().find(u"Calc rect [10,20,110,40] 100x20\r\nDraw rect [10,800,110,830] 100x30"));
    EXPECT_EQ(780, vue_->VertScrollBar()->Position());
    EXPECT_EQ(p, deb_->NoeudContoure());

    p->Rects() = {TRect(10, 900, 110, 930)};
    deb_->TVDebug->SelectionnerNoeud(NumeroDe(p));
    EXPECT_EQ(780, vue_->VertScrollBar()->Position()) << "900 lies within 780 .. 780 + 300";
}

// SelectionnerContenu selects the node of that data without the change event (the memo stays
// empty); the tree's event is attached again afterwards.
TEST_F(Debogueur, SelectionnerContenuSansEvenement) {
    deb_->Actualiser();
    THtmlContent* p = Noeud(1);
    deb_->SelectionnerContenu(p);
    EXPECT_EQ(NumeroDe(p), deb_->TVDebug->NumeroNoeudCourant());
    EXPECT_TRUE(Memo().empty());
    deb_->SelectionnerContenu(nullptr);
    EXPECT_EQ(NumeroDe(p), deb_->TVDebug->NumeroNoeudCourant()) << "no node has no data";
    deb_->TVDebug->SelectionnerNoeud(deb_->TVDebug->NumeroPremierNoeud());
    EXPECT_FALSE(Memo().empty());
}

// Marked: a node drawn elsewhere (same size), a node resized, a cell that got taller. Not
// marked: a node whose rectangles agree, a cell that only got wider. A marked node is checked,
// red and shown (its ancestors expanded); a mark from before is reset.
TEST_F(Debogueur, LesDifferences) {
    auto& plats = vue_->Document().FlatChildNodes();
    std::vector<THtmlBlock*> cellules;
    for (THtmlContent* n : plats)
        if (n->CommeBloc() && n->CommeBloc()->BlockType() == hbTd)
            cellules.push_back(n->CommeBloc());
    ASSERT_EQ(2u, cellules.size());
    for (THtmlContent* n : plats) {
        n->CalcRects() = {TRect(0, 0, 50, 20)};
        n->Rects() = {TRect(0, 0, 50, 20)};
    }
    THtmlContent* div = Noeud(0);
    THtmlContent* p = Noeud(1);
    div->Rects() = {TRect(0, 10, 50, 30)};        // moved
    p->Rects() = {TRect(0, 0, 60, 20)};           // resized
    cellules[0]->Rects() = {TRect(0, 0, 80, 20)}; // wider only
    cellules[1]->Rects() = {TRect(0, 0, 50, 25)}; // taller
    deb_->Actualiser();
    const uint32_t ancien = NumeroDe(cellules[0]);
    TypeTreeNode faux = deb_->TVDebug->GetNoeud(ancien);
    faux.Checked = true;
    faux.CheckType = ncCheck;
    deb_->TVDebug->AffecterNoeud(ancien, faux);

    deb_->Differences(nullptr);
    struct TCas {
        const THtmlContent* N;
        bool Marque;
    };
    const TCas cas[] = {{div, true}, {p, true}, {cellules[0], false}, {cellules[1], true}};
    for (const TCas& c : cas) {
        const TypeTreeNode n = deb_->TVDebug->GetNoeud(NumeroDe(c.N));
        EXPECT_EQ(c.Marque, n.Checked) << plateforme::EnUtf8(c.N->TypeToString());
        EXPECT_EQ(c.Marque ? ncCheck : ncNone, n.CheckType);
        EXPECT_EQ(c.Marque ? clRed : clBlack, n.FontColor);
        EXPECT_TRUE(n.HtmlDocument) << "the caption stays";
    }
    EXPECT_TRUE(deb_->TVDebug->GetNoeud(NumeroDe(cellules[1])).Visible);
    EXPECT_FALSE(deb_->TVDebug->GetNoeud(NumeroDe(Noeud(2))).Checked) << "unchanged text run";
}

// The user cannot change a mark; the hint of a titled node gets its title.
TEST_F(Debogueur, CochesRefuseesEtBulleDuTitre) {
    deb_->Actualiser();
    THtmlContent* p = Noeud(1);
    ASSERT_EQ(u"Conseil", p->Title());
    const uint32_t np = NumeroDe(p);
    deb_->Differences(nullptr);
    TypeTreeNode n = deb_->TVDebug->GetNoeud(np);
    n.CheckType = ncCheck;
    deb_->TVDebug->AffecterNoeud(np, n);
    // A click on the node's check box: the debugger refuses every toggle.
    deb_->TVDebug->AfficherNoeud(np);
    const TRect coche = deb_->TVDebug->RectCoche(np);
    ASSERT_FALSE(IsRectEmpty(coche));
    const TPoint p0{(coche.Left + coche.Right) / 2, (coche.Top + coche.Bottom) / 2};
    deb_->TVDebug->Liste()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointVersLParam(p0.X, p0.Y));
    deb_->TVDebug->Liste()->Perform(WM_LBUTTONUP, 0, PointVersLParam(p0.X, p0.Y));
    EXPECT_FALSE(deb_->TVDebug->GetNoeud(np).Checked);

    const String bulle = deb_->TVDebug->TexteBulleNoeud(np);
    const String suffixe = u"<div>Title: Conseil<div>";
    ASSERT_GE(bulle.size(), suffixe.size());
    EXPECT_EQ(suffixe, bulle.substr(bulle.size() - suffixe.size()));
    const String sansTitre = deb_->TVDebug->TexteBulleNoeud(NumeroDe(Noeud(0)));
    EXPECT_EQ(String::npos, sansTitre.find(u"Title:"));
}

// The window: its tree and memo as designed, the differences button in the tree's bar.
TEST_F(Debogueur, LaFenetreEtSonBouton) {
    EXPECT_EQ(deb_, ref_->GetFiche());
    EXPECT_EQ(fiche_, deb_->Owner());
    EXPECT_EQ(624, deb_->ClientWidth());
    EXPECT_EQ(441, deb_->ClientHeight());
    EXPECT_EQ(89, deb_->Memo->Height());
    EXPECT_EQ(alClient, deb_->TVDebug->Align());
    EXPECT_TRUE(deb_->TVDebug->AvecBoutonRecherche());
    EXPECT_FALSE(deb_->TVDebug->AvecBoutonExportCSV());
    EXPECT_TRUE(deb_->TVDebug->AvecBoutonDeploiement());
    const auto boutons = deb_->TVDebug->AscenseurV()->BoutonsAffiches();
    ASSERT_EQ(3u, boutons.size());
    EXPECT_EQ(0xE92Eu, boutons[2]->InfoChar().FCodeChar);
    vue_->Document().FlatChildNodes().at(0)->Rects() = {TRect(0, 1, 2, 3)};
    deb_->Actualiser();
    boutons[2]->Click();
    EXPECT_TRUE(deb_->TVDebug->GetNoeud(NumeroDe(Noeud(0))).Checked);
}

// Owner: the form that holds the control, else the main form; a control that is not a viewer
// is refused.
TEST_F(Debogueur, LaFabriqueEtSonProprietaire) {
    Ref<IInstanciateurTVDebugger> fabrique(Creer<TInstanciateurTVDebugger>());
    TKtHTMLViewer* seule = Creer<TKtHTMLViewer>(fiche_);
    Ref<IHtmlTVDebugger> d = fabrique->Instancier(seule);
    EXPECT_EQ(fiche_, d->GetFiche()->Owner()) << "no form holds it: the main form";
    auto* autre = Creer<TForm>(app_, CreateNew);
    seule->SetParent(autre);
    d = fabrique->Instancier(seule);
    EXPECT_EQ(autre, d->GetFiche()->Owner());
    auto* memo = Creer<TMemo>(fiche_);
    EXPECT_THROW(fabrique->Instancier(memo), EInvalidOperation);
    d = nullptr;
    autre->Free();
}

TEST_F(Debogueur, CaptureBesideTheViewer) {
    fiche_->Show();
    deb_->SetBounds(410, 0, deb_->Width(), deb_->Height());
    deb_->Actualiser();
    deb_->TVDebug->DeployerNoeud(deb_->TVDebug->NumeroPremierNoeud(), true);
    deb_->Show();
    deb_->TVDebug->SelectionnerNoeud(NumeroDe(Noeud(1)));
    essais::CapturerEcran("debogueur");
    EXPECT_EQ(Noeud(1), deb_->NoeudContoure());
}

} // namespace
