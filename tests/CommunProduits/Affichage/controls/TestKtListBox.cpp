// The toolkit's list boxes: the drop-down opens under (or above) its opener without taking the
// activation, takes the keys, and closes itself with its events in the order the combo boxes
// rely on; the linker is all the combo boxes see of it.

#include "CommunProduits/Affichage/controls/KtListBox.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Themes.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

class ListeDeroulante : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(100, 100, 400, 300);
        fiche_->Show();
        QApplication::setActiveWindow(fiche_->Widget());
        lien_ = new TAutoCloseListBoxAbstractLinker(fiche_);
        abstrait_ = lien_;
        abstrait_->SetOnHide([this](TObject*) { journal_ += "hide,"; });
        abstrait_->SetOnCloseAccept([this](TObject*) {
            journal_ += "accept=" + std::to_string(abstrait_->GetItemIndex()) + ",";
        });
        for (int i = 0; i < 5; ++i)
            items_.Add(u"Élément " + IntToStr(i));
    }
    void TearDown() override {
        delete lien_;
        FreeAndNil(app_);
    }

    TAutoCloseListBox* Liste() { return lien_->ListBox(); }
    // Opens under a 120 x 20 opener at (20, 30) of the form's client area.
    void Ouvrir(int32_t AIndex = 1) {
        abstrait_->SetComboRect(Rect(20, 30, 140, 50));
        abstrait_->DropDown(TPoint{20, 30}, &items_, 120, 20, AIndex);
        journal_.clear();
    }
    QPoint CentreItem(int32_t AIndex) {
        const TRect r = Liste()->ItemRect(AIndex);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // A client point of the form, in its widget's terms.
    QPoint PointFiche(const TPoint& AClient) {
        const TPoint e = fiche_->ClientToScreen(AClient);
        return fiche_->Widget()->mapFromGlobal(QPoint(e.X, e.Y));
    }
    int32_t HauteurItem() {
        TCanvas* c = Liste()->Canvas();
        c->SetFont(Liste()->Font());
        return c->TextHeight(u"0") + 4;
    }

    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TAutoCloseListBoxAbstractLinker* lien_ = nullptr;
    TAbstractAutoCloseListBox* abstrait_ = nullptr;
    TStringList items_;
    std::string journal_;
};

TEST_F(ListeDeroulante, PrepareeCommeLaBoiteALaBoiteAOutils) {
    TKtListBox simple(fiche_);
    EXPECT_EQ(simple.Font()->Name(), u"Arial");
    EXPECT_EQ(simple.Font()->Size(), 8);
    EXPECT_TRUE(simple.Font()->Style().Contient(fsBold));
    EXPECT_EQ(simple.Color(), KtJeuxCouleurs::CouleurFondSaisie(false));
    EXPECT_FALSE(simple.DoubleBuffered);
    EXPECT_TRUE(simple.StyleElements == TStyleElements{seBorder});
    // The style engine draws the border of every toolkit list box: registered once, from a
    // clean engine (the module's start counted already).
    const auto crochet = [] {
        return TCustomStyleEngine::FindStyleHook(TAutoCloseListBox::ClassInfo()).Classe;
    };
    KtListBox::Finaliser();
    plateforme::ReinitialiserStyles();
    EXPECT_EQ(crochet(), nullptr);
    KtListBox::Initialiser();
    EXPECT_EQ(crochet(), TListBoxStyleHook::ClassInfo());
    EXPECT_NO_THROW(KtListBox::Initialiser());
    KtListBox::Finaliser();
    EXPECT_EQ(crochet(), TListBoxStyleHook::ClassInfo());

    TAutoCloseListBox* l = Liste();
    EXPECT_FALSE(l->Visible());
    EXPECT_FALSE(abstrait_->DroppedDown());
    EXPECT_EQ(l->Style(), lbOwnerDrawFixed);
    EXPECT_FALSE(l->ExtendedSelect());
    EXPECT_EQ(l->DropDownCount(), 8);
    EXPECT_TRUE(l->ControlStyle.Contient(csCaptureMouse));
    l->Widget();
    EXPECT_TRUE(l->ParametresCreation().Style & WS_POPUP);
    EXPECT_TRUE(l->ParametresCreation().WindowClass.style & CS_DROPSHADOW);
}

// Under the opener, one pixel below; as wide as the items or the opener; eight items at most.
TEST_F(ListeDeroulante, TailleEtPlaceSousLOuvreur) {
    TCanvas* c = Liste()->Canvas();
    c->SetFont(Liste()->Font());
    const int32_t h0 = c->TextHeight(u"0");
    const int32_t h = h0 + 4;
    const TPoint origine = fiche_->ClientOrigin();
    TStringList vingt;
    int32_t plusLarge = 0;
    for (int i = 0; i < 20; ++i) {
        vingt.Add(u"Ligne assez longue numéro " + IntToStr(i));
        plusLarge = std::max(plusLarge, c->TextWidth(vingt.Strings(i)));
    }
    TStringList vide;
    struct TCas {
        TStringList* Items;
        int32_t LargeurRef;
        int32_t Largeur, Hauteur;
    };
    const int32_t barre = GetSystemMetricsForDpi(SM_CXVSCROLL, 96);
    const TCas cas[] = {
        {&vide, 10, 5 * h0, 4},
        {&vide, 200, 200, 4},
        {&vingt, 10, plusLarge + barre + h0, 8 * h + 4},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(&k - cas);
        abstrait_->DropDown(TPoint{20, 30}, k.Items, k.LargeurRef, 20, 0);
        const TRect b = Liste()->BoundsRect();
        EXPECT_EQ(b.Left, origine.X + 20);
        EXPECT_EQ(b.Top, origine.Y + 30 + 20 + 1);
        EXPECT_EQ(b.Width(), k.Largeur);
        EXPECT_EQ(b.Height(), k.Hauteur);
        EXPECT_EQ(Liste()->ItemHeight(), h);
        EXPECT_TRUE(abstrait_->DroppedDown());
        abstrait_->Hide();
    }
}

// Short of room under the opener, the list opens on the roomier side:
// upward it ends at the opener's top, and never leaves the work area; downward it is cut at
// the work area's bottom.
TEST_F(ListeDeroulante, OuvertureVersLeHautOuRaccourcie) {
    const int32_t h = HauteurItem();
    struct TCas {
        int32_t Nombre, Visibles;
        int32_t Haut; // the opener's top on the screen; 20 pixels high
        int32_t Top, Bottom;
    };
    const TRect zone = Screen->MonitorFromWindow(fiche_->Handle())->WorkareaRect();
    const int32_t bas = zone.Bottom, haut = zone.Top;
    const TCas cas[] = {
        // More room above: the full list, ending at the opener's top.
        {20, 8, bas - 60, bas - 60 - (8 * h + 4), bas - 60},
        // More room above, yet less than the list needs: cut at the work area's top.
        {100, 100, haut + 700, haut, haut + 700},
        // More room below: cut at the work area's bottom.
        {100, 100, haut + 300, haut + 321, bas},
    };
    const TPoint o = fiche_->ClientOrigin();
    for (const TCas& k : cas) {
        SCOPED_TRACE(&k - cas);
        TStringList items;
        for (int i = 0; i < k.Nombre; ++i)
            items.Add(u"x");
        abstrait_->SetDropDownCount(k.Visibles);
        abstrait_->DropDown(TPoint{20, k.Haut - o.Y}, &items, 100, 20, 0);
        const TRect b = Liste()->BoundsRect();
        EXPECT_EQ(b.Top, k.Top);
        EXPECT_EQ(b.Bottom, k.Bottom);
        abstrait_->Hide();
    }
}

TEST_F(ListeDeroulante, OuverteSansPrendreLActivationEtAvecLeClavier) {
    Ouvrir(1);
    EXPECT_TRUE(abstrait_->DroppedDown());
    EXPECT_EQ(QApplication::activeWindow(), fiche_->Widget());
    EXPECT_TRUE(Liste()->Focused());
    EXPECT_EQ(abstrait_->GetItemIndex(), 1);
    // Keys typed on the active window go to the list: down, then Enter.
    QWindow* fenetre = fiche_->Widget()->windowHandle();
    ASSERT_NE(fenetre, nullptr);
    QTest::keyClick(fenetre, Qt::Key_Down);
    EXPECT_EQ(abstrait_->GetItemIndex(), 2);
    essais::CapturerEcran("ouverte");
    QTest::keyClick(fenetre, Qt::Key_Return);
    EXPECT_EQ(journal_, "hide,accept=2,");
    EXPECT_FALSE(abstrait_->DroppedDown());
    EXPECT_FALSE(Liste()->Focused());
}

// The order of the events by the way the list closes.
TEST_F(ListeDeroulante, OrdreDesEvenementsALaFermeture) {
    struct TCas {
        const char* Nom;
        std::function<void()> Fermer;
        const char* Journal;
    };
    const TCas cas[] = {
        {"entree", [this] { QTest::keyClick(Liste()->Liste(), Qt::Key_Return); }, "hide,accept=3,"},
        {"clic",
         [this] {
             QTest::mouseClick(Liste()->Liste()->viewport(), Qt::LeftButton, {}, CentreItem(3));
         },
         "hide,accept=3,hide,"},
        {"echap", [this] { QTest::keyClick(Liste()->Liste(), Qt::Key_Escape); }, "hide,"},
        {"desactivation", [] { QApplication::setActiveWindow(nullptr); }, "hide,"},
        {"appel", [this] { abstrait_->Hide(); }, "hide,"},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        QApplication::setActiveWindow(fiche_->Widget());
        Ouvrir(3);
        k.Fermer();
        essais::THorlogeEssai::Pomper();
        EXPECT_EQ(journal_, k.Journal);
        EXPECT_FALSE(abstrait_->DroppedDown());
    }
}

// A press on the scroll bar followed by a release on an item chooses nothing; a press and a
// release on the items do.
TEST_F(ListeDeroulante, PressionSurLaBarreNeChoisitPas) {
    TStringList vingt;
    for (int i = 0; i < 20; ++i)
        vingt.Add(u"Ligne " + IntToStr(i));
    abstrait_->DropDown(TPoint{20, 30}, &vingt, 120, 20, 0);
    journal_.clear();
    QScrollBar* barre = Liste()->Liste()->verticalScrollBar();
    ASSERT_TRUE(barre->isVisible());
    QTest::mousePress(barre, Qt::LeftButton, {}, QPoint(barre->width() / 2, barre->height() - 5));
    QTest::mouseRelease(barre, Qt::LeftButton, {}, QPoint(barre->width() / 2, barre->height() - 5));
    EXPECT_GT(Liste()->TopItem(), 0);
    QTest::mouseRelease(Liste()->Liste()->viewport(), Qt::LeftButton, {},
                        CentreItem(Liste()->TopIndex()));
    EXPECT_EQ(journal_, "");
    EXPECT_TRUE(abstrait_->DroppedDown());
    const int32_t choisi = Liste()->TopIndex() + 1;
    QTest::mouseClick(Liste()->Liste()->viewport(), Qt::LeftButton, {}, CentreItem(choisi));
    EXPECT_EQ(journal_, "hide,accept=" + std::to_string(choisi) + ",hide,");
}

// A press elsewhere closes the list once the focus change is over; a press on the opener
// leaves it open for the opener to handle.
TEST_F(ListeDeroulante, PressionAilleursFermeMaisPasSurLOuvreur) {
    struct TCas {
        TPoint Client;
        bool ResteOuverte;
    };
    const TCas cas[] = {{{30, 40}, true}, {{300, 200}, false}};
    for (const TCas& k : cas) {
        SCOPED_TRACE(&k - cas);
        Ouvrir();
        QTest::mouseClick(fiche_->Widget(), Qt::LeftButton, {}, PointFiche(k.Client));
        EXPECT_TRUE(abstrait_->DroppedDown());
        EXPECT_FALSE(Liste()->Focused());
        essais::THorlogeEssai::Pomper();
        EXPECT_EQ(abstrait_->DroppedDown(), k.ResteOuverte);
        EXPECT_EQ(journal_, k.ResteOuverte ? "" : "hide,");
        abstrait_->Hide();
    }
}

TEST_F(ListeDeroulante, CadreDeSurvolEtDessinParLeLien) {
    int32_t dessins = 0;
    abstrait_->SetOnDrawItem(
        [&](TObject* ASender, int32_t AIndex, const TRect& R, TOwnerDrawState) {
            EXPECT_EQ(ASender, Liste());
            ++dessins;
            TCanvas* c = abstrait_->GetCanvas();
            c->Brush()->SetColor(clWhite);
            c->FillRect(R);
            c->TextOut(R.Left + 6, R.Top + 2, items_.Strings(AIndex));
        });
    Ouvrir(0);
    QTest::mouseMove(Liste()->Liste()->viewport(), CentreItem(2));
    Liste()->Perform(WM_MOUSEMOVE, 0, PointVersLParam(CentreItem(2).x(), CentreItem(2).y()));
    const QImage image = Liste()->Liste()->viewport()->grab().toImage();
    EXPECT_GT(dessins, 0);
    const TRect r = Liste()->ItemRect(2);
    const TRect autre = Liste()->ItemRect(3);
    EXPECT_EQ(image.pixelColor(r.Left, (r.Top + r.Bottom) / 2), QColor(0x01, 0x75, 0xE4));
    EXPECT_EQ(image.pixelColor(autre.Left, (autre.Top + autre.Bottom) / 2), QColor(Qt::white));
    essais::CapturerEcran("survol");
}

// The list box goes with its owner: the linker that outlives it frees nothing twice.
TEST_F(ListeDeroulante, LeLienSurvitASaListe) {
    auto* autre = Creer<TForm>(app_, CreateNew);
    auto* lien = new TAutoCloseListBoxAbstractLinker(autre);
    EXPECT_EQ(lien->ListBox()->Owner(), autre);
    autre->Free();
    EXPECT_EQ(lien->ListBox(), nullptr);
    EXPECT_FALSE(lien->DroppedDown());
    delete lien;
}

} // namespace
