// The check box and radio button with HTML captions: the conversion of plain captions (the
// accelerator underlined, the text escaped), the automatic size at 96 and 144 dpi, the
// glyph on the right, the links of the caption (opened through the safe opener only, the
// click not toggling), the caption-node events, the radio groups and the changes without
// OnClick; and a capture of both controls.

#include "CommunProduits/Affichage/controls/KtRadioCheck.h"

#include "CommunProduits/Affichage/base/ImplGestionSkin.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

LPARAM Point(int32_t X, int32_t Y) {
    return LPARAM((Y << 16) | (X & 0xFFFF));
}

class KtRadioCheck : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(100, 100, 420, 240);
        Fiche->Show();
        DefinirOuvreurUrl([this](const String& AUrl) {
            Ouvertes.push_back(AUrl);
            return true;
        });
    }
    void TearDown() override {
        DefinirOuvreurUrl(nullptr);
        Fiche->Free();
    }

    template <class T>
    T* Nouveau(const String& ACaption, int32_t AX, int32_t AY, bool AHtml = false) {
        auto* c = new T(Fiche);
        c->SetParent(Fiche);
        c->SetLeft(AX);
        c->SetTop(AY);
        c->SetHTMLCaption(AHtml);
        c->SetCaption(ACaption);
        c->Widget();
        return c;
    }

    // A left click at a point of the control, the mouse brought there first.
    static void Cliquer(TWinControl* AControle, TPoint APress, TPoint ARelache) {
        AControle->Perform(WM_MOUSEMOVE, 0, Point(APress.X, APress.Y));
        QTest::mousePress(AControle->Widget(), Qt::LeftButton, {}, QPoint(APress.X, APress.Y));
        AControle->Perform(WM_MOUSEMOVE, MK_LBUTTON, Point(ARelache.X, ARelache.Y));
        QTest::mouseRelease(AControle->Widget(), Qt::LeftButton, {},
                            QPoint(ARelache.X, ARelache.Y));
    }
    // The middle of the first text of the caption.
    static TPoint MilieuLegende(const TRect& ARect) {
        return {ARect.Left + ARect.Width() / 2, ARect.Top + ARect.Height() / 2};
    }

    TForm* Fiche = nullptr;
    std::vector<String> Ouvertes;
};

TEST_F(KtRadioCheck, LAccelerateurEstSouligneEtLeTexteEchappe) {
    const String u = u"<span style=\"text-decoration: underline;\">";
    const String pre = u"<pre style=\"font-family: Arial;\">";
    struct Cas {
        const char16_t* Legende;
        String Attendu;
    };
    const Cas cas[] = {
        {u"&Fichier", pre + u + u"F</span>ichier</pre>"},
        {u"Pile && face", pre + u"Pile &amp; face</pre>"},
        {u"&Un &deux", pre + u + u"U</span>n deux</pre>"},
        {u"Fin&", pre + u"Fin</pre>"},
        {u"a&&&b", pre + u"a&amp;" + u + u"b</span></pre>"},
        {u"<b>\"x\"</b>", pre + u"&lt;b&gt;&quot;x&quot;&lt;/b&gt;</pre>"},
        // The accelerated character keeps its whole entity.
        {u"&<", pre + u + u"&lt;</span></pre>"},
        {u"", pre + u"</pre>"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, ::KtRadioCheck::LegendeVersHtml(c.Legende, false))
            << std::string(c.Attendu.begin(), c.Attendu.end());
    EXPECT_EQ(u"<b>&x</b>", ::KtRadioCheck::LegendeVersHtml(u"<b>&x</b>", true));
}

TEST_F(KtRadioCheck, LaTailleAutomatiqueSuitLaLegendeA96EtA144Dpi) {
    auto* boite = Nouveau<TKtCheckBox>(u"Afficher les détails", 10, 10);
    auto* radio = Nouveau<TKtRadioButton>(u"Afficher les détails", 10, 40);
    EXPECT_TRUE(boite->AutoSize());
    EXPECT_EQ(14, boite->RectLegende().Left); // 11 + 5 - 2
    EXPECT_EQ(14, radio->RectLegende().Left); // 12 + 4 - 2
    EXPECT_EQ(boite->Width(), boite->RectLegende().Right);
    EXPECT_EQ(17, boite->Height());
    const int32_t largeur96 = boite->Width();
    EXPECT_GT(largeur96, 60);
    boite->ChangeScale(144, 96);
    ASSERT_EQ(144, boite->CurrentPPI());
    EXPECT_EQ(20, boite->RectLegende().Left); // 16 + 7 - 3
    EXPECT_EQ(boite->Width(), boite->RectLegende().Right);
    EXPECT_EQ(25, boite->Height());
    EXPECT_NEAR(largeur96 * 1.5, boite->Width(), largeur96 * 0.08);
}

// On a 144-dpi screen the form and its controls are scaled once: the caption is as wide as
// the control's scaled font writes it, not scaled a second time by the renderer.
TEST_F(KtRadioCheck, SurUnEcranA144DpiLaLegendeNEstMiseALEchelleQuUneFois) {
    if (essais::AvecEcrans("144")) return;
    auto* boite = Nouveau<TKtCheckBox>(u"Afficher les détails", 10, 10);
    boite->ChangeScale(144, boite->CurrentPPI());
    ASSERT_EQ(144, boite->CurrentPPI());
    auto canevas = plateforme::CanevasDeMesure();
    canevas->SetFont(boite->Font());
    const int32_t texte = canevas->TextWidth(u"Afficher les détails");
    EXPECT_EQ(20, boite->RectLegende().Left);
    EXPECT_NEAR(texte, boite->RectLegende().Width() - 2 * 3, texte * 0.08);
}

TEST_F(KtRadioCheck, LaTailleCibleEtLeRetourALaLigne) {
    const String longue = u"un deux trois quatre cinq six sept huit neuf dix onze douze treize "
                          u"quatorze quinze seize dix-sept dix-huit dix-neuf vingt";
    auto* seule = Nouveau<TKtCheckBox>(longue, 10, 10);
    EXPECT_EQ(17, seule->Height());
    EXPECT_GT(seule->Width(), Fiche->ClientWidth());
    // Without word wrap a target width changes nothing; turning it on wraps there.
    seule->SetTargetWidth(150);
    EXPECT_EQ(17, seule->Height());
    seule->SetWordWrap(true);
    EXPECT_LE(seule->Width(), 152);
    EXPECT_GT(seule->Height(), 17);
    auto* boite = new TKtCheckBox(Fiche);
    boite->SetParent(Fiche);
    boite->SetLeft(10);
    boite->SetWordWrap(true);
    boite->SetCaption(longue);
    // No target width: up to the parent's right edge (the caption's 2 pixels beyond it),
    // wrapped there.
    EXPECT_LE(boite->Width(), Fiche->ClientWidth() - 10 + 2);
    EXPECT_GT(boite->Width(), (Fiche->ClientWidth() - 10) * 3 / 4);
    EXPECT_GT(boite->Height(), 17);
    const int32_t hauteur = boite->Height();
    boite->SetTargetWidth(150);
    EXPECT_LE(boite->Width(), 152);
    EXPECT_GT(boite->Height(), hauteur);
}

TEST_F(KtRadioCheck, AlignementAGaucheMetLaCocheADroite) {
    auto* boite = Nouveau<TKtCheckBox>(u"Coche à droite", 10, 10);
    boite->SetAlignment(taLeftJustify);
    EXPECT_EQ(0, boite->RectLegende().Left);
    EXPECT_EQ(boite->Width(), boite->RectCoche().Right);
    EXPECT_EQ(boite->Width() - 11, boite->RectCoche().Left);
}

// A link of the caption opens through the safe opener and the box does not toggle; a
// scheme other than http, https or mailto is refused (the opener never sees it).
TEST_F(KtRadioCheck, UnLienDeLaLegendeSOuvreSansCocher) {
    struct Cas {
        const char16_t* Adresse;
        bool Ouvert;
    };
    const Cas cas[] = {{u"https://exemple.org/aide", true},
                       {u"mailto:support@exemple.org", true},
                       {u"javascript:alert(1)", false},
                       {u"file:///etc/passwd", false}};
    for (const Cas& c : cas) {
        Ouvertes.clear();
        auto* boite = Nouveau<TKtCheckBox>(
            String(u"<a href=\"") + c.Adresse + u"\">Voir l'aide</a>", 10, 10, true);
        const TPoint p = MilieuLegende(boite->RectLegende());
        boite->Perform(WM_MOUSEMOVE, 0, Point(p.X, p.Y));
        EXPECT_NE(nullptr, boite->LienSurvole());
        EXPECT_EQ(25, boite->Cursor());
        Cliquer(boite, p, p);
        EXPECT_FALSE(boite->Checked()) << std::u16string(c.Adresse).size();
        EXPECT_EQ(c.Ouvert ? std::vector<String>{c.Adresse} : std::vector<String>{}, Ouvertes);
        delete boite;
    }
}

// The space bar's click is the keyboard's: the link under the mouse stays closed and the box
// toggles. A new caption forgets the link of the former one.
TEST_F(KtRadioCheck, UnClicAuClavierNOuvrePasLeLienSousLaSouris) {
    auto* boite = Nouveau<TKtCheckBox>(u"<a href=\"https://exemple.org\">lien</a>", 10, 10, true);
    const TPoint p = MilieuLegende(boite->RectLegende());
    boite->Perform(WM_MOUSEMOVE, 0, Point(p.X, p.Y));
    ASSERT_NE(nullptr, boite->LienSurvole());
    boite->SetFocus();
    QTest::keyClick(boite->Widget(), Qt::Key_Space);
    EXPECT_TRUE(boite->Checked());
    EXPECT_TRUE(Ouvertes.empty());
    boite->SetCaption(u"<a href=\"https://autre.exemple.org\">autre</a>");
    EXPECT_EQ(nullptr, boite->LienSurvole());
    QTest::mouseClick(boite->Widget(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
    EXPECT_TRUE(Ouvertes.empty());
    EXPECT_FALSE(boite->Checked());
}

TEST_F(KtRadioCheck, AvantNavigationDecideDOuvrirEtDeCocher) {
    auto* boite = Nouveau<TKtCheckBox>(u"<a href=\"https://exemple.org\">lien</a>", 10, 10, true);
    bool executer = false;
    bool cocher = true;
    boite->OnBeforeBrowse() = [&](TObject*, THtmlContent* AHC, bool& AExecute, bool& ACheck) {
        EXPECT_EQ(u"https://exemple.org", AHC->URL());
        AExecute = executer;
        ACheck = cocher;
    };
    const TPoint p = MilieuLegende(boite->RectLegende());
    Cliquer(boite, p, p);
    EXPECT_TRUE(Ouvertes.empty());
    EXPECT_TRUE(boite->Checked());
    // A release farther than the double-click distance from the press opens nothing.
    executer = true;
    Cliquer(boite, p, {p.X + 12, p.Y});
    EXPECT_TRUE(Ouvertes.empty());
}

TEST_F(KtRadioCheck, UnClicDroitDonneLesNoeudsSansChangerLEtat) {
    auto* boite = Nouveau<TKtCheckBox>(u"<b title=\"Astuce\">gras</b>", 10, 10, true);
    TShiftState recu;
    int appels = 0;
    boite->HitNodeMouseUp() = [&](TObject*, const TShiftState& AShift,
                                  const std::vector<THtmlBlock*>&,
                                  const std::vector<THtmlInLine*>& AInlines) {
        recu = AShift;
        ++appels;
        EXPECT_FALSE(AInlines.empty());
        return true;
    };
    const TPoint p = MilieuLegende(boite->RectLegende());
    QTest::mouseClick(boite->Widget(), Qt::RightButton, {}, QPoint(p.X, p.Y));
    EXPECT_EQ(1, appels);
    EXPECT_TRUE(recu.Contient(ssRight));
    EXPECT_FALSE(boite->Checked());
    // The title of the node under the mouse is the hint.
    THintInfo info;
    info.HintControl = boite;
    info.CursorPos = p;
    boite->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(u"Astuce", info.HintStr);
    EXPECT_EQ(300, info.ReshowTimeout);
}

TEST_F(KtRadioCheck, UnClicSurLaLegendeOrdinaireCoche) {
    auto* boite = Nouveau<TKtCheckBox>(u"&Ordinaire", 10, 10);
    int clics = 0;
    boite->OnClick = [&](TObject*) { ++clics; };
    const TPoint p = MilieuLegende(boite->RectLegende());
    Cliquer(boite, p, p);
    EXPECT_TRUE(boite->Checked());
    EXPECT_EQ(1, clics);
    ::KtRadioCheck::SetCheckedSansEvenement(boite, false);
    EXPECT_FALSE(boite->Checked());
    EXPECT_EQ(1, clics);
    EXPECT_TRUE(boite->OnClick != nullptr);
}

TEST_F(KtRadioCheck, LesGroupesDeBoutonsRadioSExcluentParIndex) {
    TKtRadioButton* r[4];
    const int32_t groupes[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        r[i] = Nouveau<TKtRadioButton>(u"Choix " + String(1, char16_t(u'1' + i)), 10, 10 + 25 * i);
        r[i]->SetGroupeIndex(groupes[i]);
    }
    int clics = 0;
    r[0]->OnClick = [&](TObject*) { ++clics; };
    r[0]->SetChecked(true);
    r[2]->SetChecked(true);
    EXPECT_TRUE(r[0]->Checked());
    EXPECT_TRUE(r[2]->Checked());
    r[1]->SetChecked(true);
    EXPECT_FALSE(r[0]->Checked());
    EXPECT_TRUE(r[2]->Checked());
    EXPECT_EQ(1, clics);
    // A click checks, never unchecks.
    const TPoint p = MilieuLegende(r[0]->RectLegende());
    Cliquer(r[0], p, p);
    EXPECT_TRUE(r[0]->Checked());
    EXPECT_FALSE(r[1]->Checked());
    Cliquer(r[0], p, p);
    EXPECT_TRUE(r[0]->Checked());
    EXPECT_EQ(2, clics);
    r[0]->SetCheckedSansEvenement(false);
    r[0]->SetCheckedSansEvenement(true);
    EXPECT_TRUE(r[0]->Checked());
    EXPECT_EQ(2, clics);
}

// The styles as the tests find them: the system's, the built-in ones and the units' hooks.
void RemettreStyles() {
    plateforme::ReinitialiserStyles();
    ImplGestionSkin::EnregistrerStylesIntegres();
    ::KtStdCtrls::Finaliser();
    ::KtStdCtrls::Initialiser();
    ::KtRadioCheck::Finaliser();
    ::KtRadioCheck::Initialiser();
}

// Under a custom style the unit's hook paints the control: the same glyph as the control's
// own painting, not Qt's indicator.
TEST_F(KtRadioCheck, SousUnStyleLeCrochetPeintLaMemeCoche) {
    RemettreStyles();
    auto* boite = Nouveau<TKtCheckBox>(u"Sous un style", 10, 10);
    boite->SetChecked(true);
    auto* radio = Nouveau<TKtRadioButton>(u"Sous un style", 10, 40);
    radio->SetChecked(true);
    struct Cas {
        TButtonControl* Controle;
        TClass Crochet;
        TRect Coche;
        QImage Propre;
    };
    Cas cas[] = {{boite, THtmlCheckBoxStyleHook::ClassInfo(), boite->RectCoche(), {}},
                 {radio, THtmlRadioStyleHook::ClassInfo(), radio->RectCoche(), {}}};
    for (Cas& c : cas)
        c.Propre = c.Controle->Widget()->grab().toImage();
    TMemoryStream flux;
    const std::string_view texte = plateforme::TexteStyleClair();
    flux.WriteBuffer(texte.data(), static_cast<int64_t>(texte.size()));
    flux.SetPosition(0);
    TStyleManager::SetStyle(TStyleManager::LoadFromStream(flux));
    for (const Cas& c : cas) {
        TStyleHook* crochet = TCustomStyleEngine::StyleHookOf(c.Controle);
        ASSERT_NE(nullptr, crochet);
        EXPECT_EQ(c.Crochet, crochet->ClassType());
        const QImage style = c.Controle->Widget()->grab().toImage();
        int differents = 0;
        for (int32_t y = c.Coche.Top; y < c.Coche.Bottom; ++y)
            for (int32_t x = c.Coche.Left; x < c.Coche.Right; ++x)
                differents += c.Propre.pixel(x, y) != style.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, differents);
    }
    RemettreStyles();
}

TEST_F(KtRadioCheck, Capture) {
    auto* a = Nouveau<TKtCheckBox>(u"&Case à cocher ordinaire", 10, 10);
    a->SetChecked(true);
    auto* b = Nouveau<TKtCheckBox>(u"Texte <b>gras</b> et <a href=\"https://exemple.org\">lien</a>",
                                   10, 35, true);
    b->SetAllowGrayed(true);
    b->SetState(cbGrayed);
    auto* c = Nouveau<TKtCheckBox>(u"Désactivée", 10, 60);
    c->SetEnabled(false);
    auto* d = Nouveau<TKtRadioButton>(u"Premier &choix", 10, 90);
    d->SetChecked(true);
    Nouveau<TKtRadioButton>(u"Second choix", 10, 115);
    auto* e = Nouveau<TKtCheckBox>(u"Coche à droite", 200, 10);
    e->SetAlignment(taLeftJustify);
    auto* f = Nouveau<TKtCheckBox>(u"Un long texte qui passe à la ligne dans la largeur cible "
                                   u"donnée au contrôle",
                                   200, 40);
    f->SetWordWrap(true);
    f->SetTargetWidth(180);
    essais::CapturerEcran("coches");
    SUCCEED();
}

} // namespace
