// The drag manager: the threshold, the target's enter, move and leave, the drop and the end
// of the drag in order, a refused drop and Escape, the cursor of each state, and a drag
// image that follows the mouse and changes while the drag goes on.

#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Curseurs.h"
#include "platform/vcl/GlisserDeposer.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <string>
#include <vector>

namespace {

std::string Etat(TDragState AEtat) {
    switch (AEtat) {
    case dsDragEnter:
        return "entree";
    case dsDragLeave:
        return "sortie";
    default:
        return "deplacement";
    }
}

class Glisser : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        // A window at (100, 100), 400 x 200: the source on the left, the target on the right.
        fenetre_ = Creer<TWinControl>(nullptr);
        fenetre_->SetBounds(100, 100, 400, 200);
        source_ = Creer<TWinControl>(fenetre_);
        source_->SetParent(fenetre_);
        source_->SetBounds(0, 0, 100, 200);
        cible_ = Creer<TWinControl>(fenetre_);
        cible_->SetParent(fenetre_);
        cible_->SetBounds(200, 0, 200, 200);
        fenetre_->Show();

        source_->OnStartDrag = [this](TObject*, TDragObject*& AObjet) {
            journal_.push_back("debut");
            if (objet_) AObjet = objet_;
        };
        source_->OnEndDrag = [this](TObject*, TObject* ACible, int32_t AX, int32_t AY) {
            journal_.push_back("fin " +
                               std::string(!ACible            ? "rien"
                                           : ACible == cible_ ? "cible"
                                                              : "?") +
                               " " + std::to_string(AX) + "," + std::to_string(AY));
        };
        cible_->OnDragOver = [this](TObject*, TObject* ASource, int32_t AX, int32_t AY,
                                    TDragState AEtat, bool& AAccepte) {
            journal_.push_back(Etat(AEtat) + " " + std::to_string(AX) + "," + std::to_string(AY));
            sourcesVues_.push_back(ASource);
            AAccepte = accepter_;
            if (SurDragOver) SurDragOver(AX, AY);
        };
        cible_->OnDragDrop = [this](TObject*, TObject* ASource, int32_t AX, int32_t AY) {
            journal_.push_back("depot " + std::to_string(AX) + "," + std::to_string(AY));
            sourcesVues_.push_back(ASource);
        };
    }
    void TearDown() override {
        plateforme::TerminerGlisser(false);
        fenetre_->Free();
    }

    // A screen point of the window's client area.
    TPoint Ecran(int32_t AX, int32_t AY) { return fenetre_->ClientToScreen({AX, AY}); }
    static Qt::CursorShape Curseur() {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? c->shape() : Qt::ArrowCursor;
    }

    TWinControl* fenetre_ = nullptr;
    TWinControl* source_ = nullptr;
    TWinControl* cible_ = nullptr;
    TDragObject* objet_ = nullptr;
    bool accepter_ = true;
    std::function<void(int32_t, int32_t)> SurDragOver;
    std::vector<std::string> journal_;
    std::vector<TObject*> sourcesVues_;
};

TEST_F(Glisser, PastTheThresholdTheTargetIsAskedThenTheDropEndsTheDrag) {
    plateforme::CommencerGlisser(source_, false, -1, Ecran(50, 50));
    EXPECT_EQ(source_, plateforme::SourceGlisser());
    EXPECT_EQ(nullptr, plateforme::ObjetGlisser());
    // Four pixels: not yet a drag.
    plateforme::DeplacerGlisser(Ecran(54, 46));
    EXPECT_EQ(nullptr, plateforme::ObjetGlisser());
    plateforme::DeplacerGlisser(Ecran(55, 50));
    ASSERT_NE(nullptr, plateforme::ObjetGlisser());
    // Over a control that takes no drop.
    EXPECT_EQ(Qt::ForbiddenCursor, Curseur());

    plateforme::DeplacerGlisser(Ecran(210, 30));
    EXPECT_TRUE(plateforme::CibleAccepte());
    EXPECT_EQ(Qt::DragMoveCursor, Curseur()); // the source's DragCursor, crDrag
    plateforme::DeplacerGlisser(Ecran(250, 60));
    plateforme::TerminerGlisser(true);
    EXPECT_EQ((std::vector<std::string>{"debut", "entree 10,30", "deplacement 50,60", "depot 50,60",
                                        "fin cible 50,60"}),
              journal_);
    // The manager's own object stands for the source control itself.
    for (TObject* vu : sourcesVues_)
        EXPECT_EQ(source_, vu);
    EXPECT_EQ(nullptr, plateforme::SourceGlisser());
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
}

TEST_F(Glisser, ARefusedDropOrEscapeEndsWithoutTarget) {
    accepter_ = false;
    plateforme::CommencerGlisser(source_, true, -1, Ecran(50, 50));
    plateforme::DeplacerGlisser(Ecran(300, 100));
    EXPECT_EQ(Qt::ForbiddenCursor, Curseur());
    plateforme::TerminerGlisser(true);
    EXPECT_EQ(
        (std::vector<std::string>{"debut", "entree 100,100", "sortie 100,100", "fin rien 0,0"}),
        journal_);

    // Escape, through Qt's key event, while over an accepting target.
    journal_.clear();
    accepter_ = true;
    plateforme::CommencerGlisser(source_, true, -1, Ecran(50, 50));
    plateforme::DeplacerGlisser(Ecran(300, 100));
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(fenetre_->Widget(), &echap);
    EXPECT_EQ(nullptr, plateforme::SourceGlisser());
    EXPECT_EQ(
        (std::vector<std::string>{"debut", "entree 100,100", "sortie 100,100", "fin rien 0,0"}),
        journal_);

    // Leaving the target for the source gives the target its leave.
    journal_.clear();
    plateforme::CommencerGlisser(source_, true, -1, Ecran(50, 50));
    plateforme::DeplacerGlisser(Ecran(300, 100));
    plateforme::DeplacerGlisser(Ecran(20, 100));
    plateforme::TerminerGlisser(true);
    EXPECT_EQ(
        (std::vector<std::string>{"debut", "entree 100,100", "sortie -180,100", "fin rien 0,0"}),
        journal_);
}

// An automatic drag started by Qt's press on the source's peer, carried by Qt's moves and
// dropped by its release.
TEST_F(Glisser, AnAutomaticDragFollowsQtsMouseEvents) {
    source_->DragMode = dmAutomatic;
    QWidget* pair = source_->Widget();
    auto envoyer = [](QWidget* AW, QEvent::Type AType, const TPoint& AEcran,
                      Qt::MouseButtons ABoutons) {
        const QPointF global(AEcran.X, AEcran.Y);
        QMouseEvent e(AType, AW->mapFromGlobal(global), global, Qt::LeftButton, ABoutons,
                      Qt::NoModifier);
        QApplication::sendEvent(AW, &e);
    };
    const TPoint depart = Ecran(50, 50);
    QCursor::setPos(depart.X, depart.Y);
    envoyer(pair, QEvent::MouseButtonPress, depart, Qt::LeftButton);
    // Automatic drags start at once, as the mouse's immediate setting says.
    ASSERT_EQ(source_, plateforme::SourceGlisser());
    EXPECT_NE(nullptr, plateforme::ObjetGlisser());
    envoyer(pair, QEvent::MouseMove, Ecran(250, 60), Qt::LeftButton);
    EXPECT_TRUE(plateforme::CibleAccepte());
    envoyer(pair, QEvent::MouseButtonRelease, Ecran(260, 70), Qt::NoButton);
    EXPECT_EQ(nullptr, plateforme::SourceGlisser());
    EXPECT_EQ((std::vector<std::string>{"debut", "entree 50,60", "deplacement 60,70", "depot 60,70",
                                        "fin cible 60,70"}),
              journal_);
}

TEST_F(Glisser, ATargetOrASourceFreedDuringTheDragIsForgotten) {
    plateforme::CommencerGlisser(source_, true, -1, Ecran(50, 50));
    plateforme::DeplacerGlisser(Ecran(300, 100));
    ASSERT_TRUE(plateforme::CibleAccepte());
    cible_->Free();
    cible_ = nullptr;
    plateforme::TerminerGlisser(true);
    EXPECT_EQ((std::vector<std::string>{"debut", "entree 100,100", "fin rien 0,0"}), journal_);

    // The source goes: the drag ends, nothing refers to it any more.
    plateforme::CommencerGlisser(source_, true, -1, Ecran(50, 50));
    ASSERT_EQ(source_, plateforme::SourceGlisser());
    source_->Free();
    source_ = nullptr;
    EXPECT_EQ(nullptr, plateforme::SourceGlisser());
    plateforme::DeplacerGlisser(Ecran(60, 60));
    plateforme::TerminerGlisser(true);
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
}

// A drag object of the program's own with an image list, as list drags build theirs.
class TObjetImage : public TDragControlObjectEx {
    KT_CLASSE(TObjetImage, TDragControlObjectEx)
public:
    TObjetImage(TControl* AControle, TDragImageList* AImages)
        : TDragControlObjectEx(AControle), FImages(AImages) {
        AlwaysShowDragImages = true;
    }
    ~TObjetImage() override { ++Liberes; }
    TDragImageList* GetDragImages() override { return FImages; }
    TCursor GetDragCursor(bool, int32_t, int32_t) override { return crDefault; }
    static inline int Liberes = 0;

private:
    TDragImageList* FImages;
};
KT_DEFINIR_CLASSE(TObjetImage, TDragControlObjectEx)

void Remplir(TDragImageList& AListe, int32_t ALargeur, int32_t AHauteur, TColor ACouleur,
             int32_t AXPoint, int32_t AYPoint) {
    TBitmap image(ALargeur, AHauteur);
    image.Canvas()->Brush()->SetColor(ACouleur);
    image.Canvas()->FillRect(TRect{0, 0, ALargeur, AHauteur});
    // A fuchsia corner: the list's transparent colour.
    image.Canvas()->Brush()->SetColor(clFuchsia);
    image.Canvas()->FillRect(TRect{0, 0, 2, 2});
    AListe.Clear();
    AListe.SetSize(ALargeur, AHauteur);
    ASSERT_EQ(0, AListe.AddMasked(&image, clFuchsia));
    ASSERT_TRUE(AListe.SetDragImage(0, AXPoint, AYPoint));
}

TEST_F(Glisser, TheDragImageFollowsTheMouseAndShowsItsChangesDuringTheDrag) {
    TDragImageList images(nullptr);
    Remplir(images, 30, 20, clRed, 5, 4);
    objet_ = Creer<TObjetImage>(source_, &images);
    TObjetImage::Liberes = 0;

    plateforme::CommencerGlisser(source_, true, -1, Ecran(50, 50));
    const TPoint p = Ecran(60, 70);
    plateforme::DeplacerGlisser(p);
    ASSERT_TRUE(images.ImageVisible());
    QWidget* f = images.FenetreImage();
    EXPECT_EQ(QRect(p.X - 5, p.Y - 4, 30, 20), f->geometry());
    QImage vue = f->grab().toImage();
    EXPECT_EQ(qRgb(255, 0, 0), vue.pixel(10, 10) | 0xFF000000u);

    // The target rebuilds the image on entering: another size, colour and hot spot.
    SurDragOver = [&](int32_t, int32_t) { Remplir(images, 40, 12, clBlue, -6, -6); };
    const TPoint q = Ecran(300, 100);
    plateforme::DeplacerGlisser(q);
    ASSERT_TRUE(images.ImageVisible());
    f = images.FenetreImage();
    EXPECT_EQ(QRect(q.X + 6, q.Y + 6, 40, 12), f->geometry());
    vue = f->grab().toImage();
    EXPECT_EQ(qRgb(0, 0, 255), vue.pixel(20, 6) | 0xFF000000u);
    // The object's cursor (crDefault: the image carries the information).
    EXPECT_EQ(Qt::ArrowCursor, Curseur());
    // The drag source is the program's object, not the control.
    EXPECT_EQ(objet_, sourcesVues_.back());

    plateforme::TerminerGlisser(true);
    EXPECT_FALSE(images.ImageVisible());
    EXPECT_EQ(1, TObjetImage::Liberes); // an Ex object goes with the drag
    EXPECT_EQ("fin cible 100,100", journal_.back());
}

TEST_F(Glisser, ImagesShowOnlyOverControlsThatDisplayThemUnlessAlwaysShown) {
    TDragImageList images(nullptr);
    Remplir(images, 8, 8, clGreen, 0, 0);
    objet_ = Creer<TObjetImage>(source_, &images);
    objet_->AlwaysShowDragImages = false;
    cible_->ControlStyle.Inclure(csDisplayDragImage);
    plateforme::CommencerGlisser(source_, true, -1, Ecran(50, 50));
    plateforme::DeplacerGlisser(Ecran(60, 60));
    EXPECT_FALSE(images.ImageVisible());
    plateforme::DeplacerGlisser(Ecran(300, 60));
    EXPECT_TRUE(images.ImageVisible());
    plateforme::TerminerGlisser(false);
    EXPECT_FALSE(images.ImageVisible());
}

TEST(ListeImagesGlisser, BoundsOfItsIndexes) {
    plateforme::CreerApplicationQt();
    TDragImageList images(nullptr);
    EXPECT_FALSE(images.SetDragImage(0, 0, 0));
    EXPECT_EQ(-1, images.AddMasked(nullptr, clFuchsia));
    TBitmap grand(50, 50);
    images.SetSize(10, 10);
    EXPECT_EQ(0, images.Add(&grand)); // cut to the list's size
    EXPECT_EQ(1, images.Count());
    EXPECT_FALSE(images.SetDragImage(1, 0, 0));
    EXPECT_FALSE(images.SetDragImage(-1, 0, 0));
    EXPECT_TRUE(images.SetDragImage(0, 3, 3));
    EXPECT_EQ(TPoint(3, 3), images.DragHotspot());
    images.Clear();
    EXPECT_EQ(0, images.Count());
}

} // namespace
