// The HTML source memo: indentation, colouring read back from the rich edit, proposals and
// insertion typed on the peer, the Home and Backspace keys over indentation, the recolouring
// timer, the source window driven inside its modal loop, and the memo factory.

#include "debug/KtHTMLMemoDebug.h"

#include "debug/InstanciateurMemoDebugger.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Saisies.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/HorlogeEssai.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The memo with its peer reachable, to type on it as a user would.
class TMemoEssai : public TKtHTMLMemoDebug {
public:
    using TKtHTMLMemoDebug::TKtHTMLMemoDebug;
    QWidget* Pair() { return Widget(); }
};

constexpr TColor Noir = 0x000000;
constexpr TColor Bleu = 0xFF0000; // $BBGGRR
constexpr TColor Rouge = 0x0000FF;
constexpr TColor Violet = 0x800080;

class MemoDebug : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TKtSkinForm>(app_, u"Source", 1);
        fiche_->SetBounds(0, 0, 500, 300);
        memo_ = Creer<TMemoEssai>(fiche_);
        memo_->SetParent(fiche_);
        memo_->SetAlign(alClient);
        fiche_->Show();
        memo_->SetFocus();
    }
    void TearDown() override { FreeAndNil(app_); }

    void Taper(const char* ATexte) {
        QTest::keyClicks(memo_->Pair(), ATexte);
        essais::THorlogeEssai::Pomper();
    }
    void Touche(Qt::Key ATouche) {
        QTest::keyClick(memo_->Pair(), ATouche);
        essais::THorlogeEssai::Pomper();
    }
    std::vector<String> Propositions() {
        std::vector<String> r;
        for (int i = 0; i < memo_->ListeSuggestions()->Count(); ++i)
            r.push_back(memo_->ListeSuggestions()->Items()->Strings(i));
        return r;
    }
    // The colour and the weight of one character (0-based position).
    std::pair<TColor, bool> Format(int32_t APosition) {
        memo_->SetSelStart(APosition);
        memo_->SetSelLength(1);
        return {memo_->SelAttributes()->Color(), memo_->SelAttributes()->Style().Contient(fsBold)};
    }
    std::vector<std::pair<int32_t, int32_t>> Ondulations() {
        std::vector<std::pair<int32_t, int32_t>> r;
        for (const auto& s : memo_->Soulignements())
            if (s.Type == CFU_UNDERLINEWAVE) r.emplace_back(s.Debut, s.Fin);
        return r;
    }

    essais::THorlogeEssai horloge_;
    TApplication* app_ = nullptr;
    TKtSkinForm* fiche_ = nullptr;
    TMemoEssai* memo_ = nullptr;
};

TEST(MemoDebugTexte, IndentationDeLExempleDeSeptLignes) {
    // a (depth 0), <div> at 0 then depth 1, <p> at 2 then 2, b at 4, </p> at 2*2-2 then 1,
    // <br/> self-closed at 2, </div> at 2*1-2 = 0.
    EXPECT_EQ(KtHTMLMemoDebug::TexteIndente(u"a<div>\t<p>b</p><br/></div>"),
              u"a\r\n<div>\r\n  <p>\r\n    b\r\n  </p>\r\n  <br/>\r\n</div>\r\n");
    // Runs of spaces shrink to one; a plain br opens a level; unbalanced closings go below 0.
    EXPECT_EQ(KtHTMLMemoDebug::TexteIndente(u"<br>x   y</p></p>z"),
              u"<br>\r\n  x y\r\n</p>\r\n</p>\r\nz\r\n");
    // 5000 unclosed levels: the indentation stops at 200 spaces (depth 100), so the text
    // stays linear in the input: 100 lines below the cap, 4900 at it, each line 6 characters
    // besides.
    String profond;
    for (int i = 0; i < 5000; ++i)
        profond += u"<br>";
    const String indente = KtHTMLMemoDebug::TexteIndente(profond);
    EXPECT_EQ(indente.size(), size_t(2 * (99 * 100 / 2) + 200 * 4900 + 5000 * (4 + 2)));
    EXPECT_TRUE(indente.ends_with(String(200, u' ') + u"<br>\r\n"));
}

TEST(MemoDebugTexte, ExpressionSourceSansDoublerLesApostrophes) {
    TStringList lignes;
    lignes.SetText(u"<div>\r\n  it's\r\n</div>");
    EXPECT_EQ(KtHTMLMemoDebug::ExpressionSource(lignes), u"  '<div>'\r\n+ '  it's'\r\n+ '</div>';");
}

TEST_F(MemoDebug, VocabulaireDuRendu) {
    memo_->ChargerVocabulaire();
    TStringList& mots = *memo_->Mots();
    // 23 + 28 + 41 + 40 lists of the renderer, then 7 + 4 + 5 + 12 + 6 + 5 + 6 + 9 + 5 + 4 +
    // 3 + 3 + 3 value words.
    ASSERT_EQ(mots.Count(), 204);
    EXPECT_EQ(mots.Strings(0), u"div");
    EXPECT_EQ(mots.Strings(132), u"data:image/png;base64,");
    EXPECT_EQ(mots.Strings(203), u"inherit");
    EXPECT_GE(mots.IndexOf(u""), 0);
    EXPECT_GE(mots.IndexOf(u"DIV"), 0);
}

TEST_F(MemoDebug, IndenterSurLeTexteDuMemo) {
    memo_->SetText(u"a<div><p>b</p><br/></div>");
    memo_->Indenter();
    const std::vector<String> attendu = {u"a",      u"<div>",   u"  <p>", u"    b",
                                         u"  </p>", u"  <br/>", u"</div>"};
    ASSERT_EQ(memo_->Lines()->Count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(memo_->Lines()->Strings(i), attendu[i]) << i;
}

TEST_F(MemoDebug, CouleursEtNomsInconnusLusDansLeRichEdit) {
    memo_->SetText(u"<dvi class=\"a\">\r\n<DIV>\r\n</dvi>\r\nsans balise");
    memo_->ColorerTout();
    EXPECT_TRUE(memo_->ColorationVivante());
    // Line 0: "<" and ">" blue; "dvi" (1..3) red, bold, wavy; the space after it blue (the
    // "<" to space span); " class=" then red from "class" to "="; "\"a\"" purple.
    struct TCas {
        int32_t Position;
        TColor Couleur;
        bool Gras;
    };
    const TCas cas[] = {{0, Bleu, true},
                        {1, Rouge, true},
                        {4, Bleu, true},
                        {5, Rouge, true},
                        {10, Rouge, true},
                        {11, Violet, true},
                        {13, Violet, true},
                        {14, Bleu, true},
                        // Line 1 (offset 16): the upper-case known tag, blue, not marked.
                        {17, Bleu, true},
                        // Line 3 (offset 16 + 6 + 7 = 29): no "<", black and plain.
                        {29, Noir, false},
                        {39, Noir, false}};
    for (const TCas& c : cas) {
        const auto [couleur, gras] = Format(c.Position);
        EXPECT_EQ(couleur, c.Couleur) << c.Position;
        EXPECT_EQ(gras, c.Gras) << c.Position;
    }
    // Only the misspelt name is waved: not the closing tag (empty name), not "DIV".
    EXPECT_EQ(Ondulations(), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));
}

TEST_F(MemoDebug, ProposerUneBaliseEtLaFermer) {
    Taper("<di");
    ASSERT_TRUE(memo_->ListeSuggestions()->Visible());
    EXPECT_EQ(Propositions(), (std::vector<String>{u"div", u"disabled", u"disc"}));
    EXPECT_EQ(memo_->ListeSuggestions()->ItemIndex(), 0);
    essais::CapturerEcran("propositions");
    // Down then Up keep the list, Enter chooses the first word.
    Touche(Qt::Key_Down);
    EXPECT_EQ(memo_->ListeSuggestions()->ItemIndex(), 1);
    Touche(Qt::Key_Up);
    Touche(Qt::Key_Return);
    EXPECT_FALSE(memo_->ListeSuggestions()->Visible());
    EXPECT_EQ(memo_->Text(), u"<div></div>");
    EXPECT_EQ(memo_->CaretPos(), (TPoint{4, 0}));
}

TEST_F(MemoDebug, ProposerUnAttributSansFermeture) {
    Taper("<div cl");
    EXPECT_EQ(Propositions(), (std::vector<String>{u"class", u"clip"}));
    memo_->InsererSuggestion(u"class");
    EXPECT_EQ(memo_->Text(), u"<div class");
    EXPECT_EQ(memo_->CaretPos(), (TPoint{10, 0}));
    // Outside a tag nothing is proposed; Escape hides a shown list.
    Taper(" x=\"a\">di");
    EXPECT_FALSE(memo_->ListeSuggestions()->Visible());
    Taper(" <di");
    ASSERT_TRUE(memo_->ListeSuggestions()->Visible());
    Touche(Qt::Key_Escape);
    EXPECT_FALSE(memo_->ListeSuggestions()->Visible());
    EXPECT_EQ(memo_->Text(), u"<div class x=\"a\">di <di");
}

TEST_F(MemoDebug, DoubleClicSurUnePropositionEtAnnulation) {
    Taper("<di");
    ASSERT_TRUE(memo_->ListeSuggestions()->Visible());
    // Cancel-mode (a capture taken elsewhere) hides the list; typing shows it again.
    memo_->Perform(WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(memo_->ListeSuggestions()->Visible());
    Taper("s");
    EXPECT_EQ(Propositions(), (std::vector<String>{u"disabled", u"disc"}));
    QListWidget* l = memo_->ListeSuggestions()->Liste();
    const QPoint centre = l->visualItemRect(l->item(1)).center();
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centre);
    essais::THorlogeEssai::Pomper();
    EXPECT_FALSE(memo_->ListeSuggestions()->Visible());
    EXPECT_EQ(memo_->Text(), u"<disc></disc>");
    EXPECT_EQ(memo_->CaretPos(), (TPoint{5, 0}));
    // The focus leaving the memo takes the list away too.
    Taper(" <di");
    ASSERT_TRUE(memo_->ListeSuggestions()->Visible());
    auto* autre = Creer<TEdit>(fiche_);
    autre->SetParent(fiche_);
    autre->SetFocus();
    essais::THorlogeEssai::Pomper();
    EXPECT_FALSE(memo_->ListeSuggestions()->Visible());
}

TEST_F(MemoDebug, LaListeSousLeCurseurOuAuDessusPresDuBas) {
    // The caret's top on the screen, from the rich edit's own position of the caret.
    const auto hautCaret = [this] {
        POINTL p;
        memo_->Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), memo_->SelStart());
        return memo_->ClientToScreen({p.x, p.y});
    };
    Taper("<di");
    TSuggestListBoxHTMLMemoDebug* l = memo_->ListeSuggestions();
    const TPoint haut = hautCaret();
    EXPECT_EQ(l->Left(), haut.X);
    // One text line below the caret's top.
    EXPECT_GT(l->Top(), haut.Y);
    EXPECT_LT(l->Top(), haut.Y + 30);
    // Near the memo's bottom edge the list stands above the caret's line.
    String lignes;
    for (int i = 0; i < 40; ++i)
        lignes += u"\r\n";
    memo_->SetText(lignes);
    memo_->SetSelStart(memo_->GetTextLen());
    Taper("<di");
    ASSERT_TRUE(l->Visible());
    EXPECT_LE(l->Top() + l->Height(), hautCaret().Y);
    EXPECT_GE(l->Top(), memo_->ClientToScreen({0, 0}).Y);
}

TEST_F(MemoDebug, DebutDeLigneApresLIndentation) {
    memo_->SetText(u"    x");
    memo_->SetCaretPos({5, 0});
    Touche(Qt::Key_Home);
    EXPECT_EQ(memo_->CaretPos(), (TPoint{4, 0}));
    Touche(Qt::Key_Home);
    EXPECT_EQ(memo_->CaretPos(), (TPoint{0, 0}));
}

TEST_F(MemoDebug, RetourArriereDansLIndentation) {
    struct TCas {
        const char16_t* Texte;
        TPoint Caret;
        const char16_t* Apres;
        int32_t Colonne;
    };
    const TCas cas[] = {
        // Back to the previous line's 2 spaces.
        {u"  a\r\n      ", {6, 1}, u"  a\r\n  ", 2},
        // The previous line is deeper: all 6 go.
        {u"        a\r\n      ", {6, 1}, u"        a\r\n", 0},
        // Text before the run: it shrinks to one space.
        {u"x    y", {5, 0}, u"x y", 2},
        // One space only: the editor's own Backspace.
        {u"x y", {2, 0}, u"xy", 1},
    };
    for (const TCas& c : cas) {
        memo_->SetText(c.Texte);
        memo_->SetCaretPos(c.Caret);
        Touche(Qt::Key_Backspace);
        EXPECT_EQ(memo_->Text(), c.Apres) << plateforme::EnUtf8(c.Texte);
        EXPECT_EQ(memo_->CaretPos().X, c.Colonne) << plateforme::EnUtf8(c.Texte);
    }
}

TEST_F(MemoDebug, EntreeGardeLIndentation) {
    memo_->SetText(u"    <p>");
    memo_->SetCaretPos({7, 0});
    Touche(Qt::Key_Return);
    EXPECT_EQ(memo_->Lines()->Strings(1), u"    ");
    EXPECT_EQ(memo_->CaretPos(), (TPoint{4, 1}));
}

TEST_F(MemoDebug, LaMinuterieRecoloreLaLigneCourante) {
    memo_->SetText(u"abc");
    memo_->ColorerTout();
    memo_->SetCaretPos({3, 0});
    Taper("<dvi>");
    EXPECT_TRUE(Ondulations().empty());
    horloge_.Avancer(KtHTMLMemoDebug::DelaiColorationMs - 1);
    EXPECT_TRUE(Ondulations().empty());
    horloge_.Avancer(1);
    EXPECT_EQ(Ondulations(), (std::vector<std::pair<int32_t, int32_t>>{{4, 7}}));
    EXPECT_EQ(memo_->CaretPos(), (TPoint{8, 0}));
    EXPECT_EQ(Format(3).first, Bleu);
}

// The receiver of "Apply": what it was handed.
class TReceveurEssai : public TInterfacedObject, public virtual TApplyProc {
    KT_CLASSE(TReceveurEssai, TInterfacedObject)
public:
    void Appliquer(const String& ATexte) override { Recus.push_back(ATexte); }
    std::vector<String> Recus;
};

} // namespace

KT_DEFINIR_CLASSE(TReceveurEssai, TInterfacedObject, TApplyProc)

namespace {

TEST_F(MemoDebug, FenetreSourceModale) {
    TReceveurEssai* objet = Creer<TReceveurEssai>();
    Ref<TApplyProc> receveur = objet;
    TRect rect{100, 80, 800, 580};
    const String indente = u"<div class=\"x\">\r\n  <dvi>\r\n    b\r\n  </dvi>\r\n</div>\r\n";
    bool vu = false;
    essais::TGardeBoucle garde;
    plateforme::PosterAppelThreadPrincipal([&] {
        TShowSourceForm* f = nullptr;
        for (int32_t i = 0; i < Screen->CustomFormCount() && !f; ++i)
            f = dynamic_cast<TShowSourceForm*>(Screen->CustomForms(i));
        ASSERT_NE(f, nullptr);
        vu = true;
        // Formatted and coloured before it was drawn; at the given place and size.
        EXPECT_TRUE(f->Memo->ColorationVivante());
        EXPECT_EQ(f->BoundsRect(), (TRect{100, 80, 800, 580}));
        EXPECT_EQ(f->Memo->Text(), indente);
        EXPECT_LT(f->BtnConvertir->Top(), f->BtnApply->Top());
        essais::CapturerEcran("fenetre");
        f->BtnApply->Click();
        f->BtnConvertir->Click();
        f->BtnApply->Click();
        f->SetBounds(120, 90, 650, 450);
        // Escape, the proposal list hidden, goes on to the form's preview: Cancel.
        f->Memo->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_FALSE(memo_->AfficherSource(u"<div class=\"x\"><dvi>b</dvi></div>", rect, receveur));
    EXPECT_TRUE(vu);
    ASSERT_EQ(objet->Recus.size(), 2u);
    EXPECT_EQ(objet->Recus[0], indente);
    EXPECT_EQ(objet->Recus[1],
              u"  '<div class=\"x\">'\r\n+ '  <dvi>'\r\n+ '    b'\r\n+ '  </dvi>'\r\n+ "
              u"'</div>';");
    EXPECT_EQ(rect, (TRect{120, 90, 770, 540}));
}

TEST_F(MemoDebug, FabriqueDuMemo) {
    Ref<IInstanciateurMemoDebugger> fabrique = Creer<TInstanciateurMemoDebugger>();
    const int32_t avant = fiche_->ComponentCount();
    Ref<IHTMLMemoDebug> memo = fabrique->Instancier(fiche_);
    ASSERT_TRUE(memo);
    ASSERT_EQ(fiche_->ComponentCount(), avant + 1);
    EXPECT_NE(dynamic_cast<TKtHTMLMemoDebug*>(fiche_->Components(avant)), nullptr);
}

} // namespace
