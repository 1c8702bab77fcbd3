// Files dropped from outside: Qt's drop of file URLs on an accepting window becomes
// WM_DROPFILES, read through its drop handle; a window that does not accept, or no longer,
// gets nothing.

#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/DeposeFichiers.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Records what its WM_DROPFILES handler reads, for the tests to compare afterwards. Fichiers and
// Depots add up from one drop to the next. Dernier is kept past the handler only to show that the
// handle is dead by then.
class TFenetreDepot : public TWinControl {
    KT_CLASSE(TFenetreDepot, TWinControl)
    KT_TABLE_MESSAGES(TFenetreDepot)
public:
    using TWinControl::TWinControl;
    std::vector<String> Fichiers;
    TPoint Point;
    bool DansClient = false;
    int Depots = 0;
    bool Liberer = true;
    HDROP Dernier = nullptr;

    // Index 0xFFFFFFFF asks for the number of files. Each path then takes two calls: a null buffer
    // gives its length, and the second call copies it.
    void WMDropFiles(TMessage& AMessage) {
        HDROP depose = reinterpret_cast<HDROP>(AMessage.WParam);
        ++Depots;
        Dernier = depose;
        const uint32_t n = DragQueryFile(depose, 0xFFFFFFFFu, nullptr, 0);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t longueur = DragQueryFile(depose, i, nullptr, 0);
            String chemin(longueur, u'\0');
            // The length leaves out the final zero but the buffer size counts it, so a path of 10
            // characters needs a size of 11.
            EXPECT_EQ(longueur, DragQueryFile(depose, i, chemin.data(), longueur + 1));
            Fichiers.push_back(chemin);
        }
        DansClient = DragQueryPoint(depose, Point);
        // Comes last, because the handle can't be read once it is finished.
        if (Liberer) DragFinish(depose);
    }
};
KT_DEFINIR_CLASSE(TFenetreDepot, TWinControl)
KT_DEFINIR_MESSAGES(TFenetreDepot, KT_MESSAGE(WM_DROPFILES, WMDropFiles))

// Qt's drop of these URLs at a point of the widget.
bool Deposer(QWidget* APair, const QList<QUrl>& AUrls, QPoint APoint) {
    // The events only point to this data. sendEvent returns after delivery, so a local object
    // lives long enough.
    QMimeData donnees;
    donnees.setUrls(AUrls);
    QDragEnterEvent entree(APoint, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(APair, &entree);
    // As in a real drag, a refused entry means that no drop follows.
    if (!entree.isAccepted()) return false;
    QDropEvent depot(QPointF(APoint), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(APair, &depot);
    return depot.isAccepted();
}

class DeposeFichiers : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        fenetre_ = Creer<TFenetreDepot>(nullptr);
        fenetre_->SetBounds(50, 50, 300, 200);
        fenetre_->Show();
    }
    void TearDown() override {
        // Null when the test has freed the window itself.
        if (fenetre_) fenetre_->Free();
    }
    TFenetreDepot* fenetre_ = nullptr;
};

TEST_F(DeposeFichiers, QtsDropOfLocalFilesBecomesTheDropMessage) {
    QWidget* pair = fenetre_->Widget();
    // Not accepting yet: Qt's drop is refused and nothing comes.
    EXPECT_FALSE(Deposer(pair, {QUrl::fromLocalFile("/tmp/a.txt")}, {10, 10}));
    EXPECT_EQ(0, fenetre_->Depots);

    ASSERT_TRUE(DragAcceptFiles(fenetre_->Handle(), true));
    EXPECT_TRUE(plateforme::AccepteFichiers(fenetre_->Handle()));
    EXPECT_TRUE(pair->acceptDrops());
    // The web address between the two files is left out and does not make the whole drop fail.
    ASSERT_TRUE(Deposer(pair,
                        {QUrl::fromLocalFile("/tmp/dossier/été.pdf"),
                         QUrl("https://exemple.fr/page"), QUrl::fromLocalFile("/tmp/b c.txt")},
                        {40, 25}));
    EXPECT_EQ(1, fenetre_->Depots);
    // Only local files, in their order; the point in client coordinates.
    EXPECT_EQ((std::vector<String>{u"/tmp/dossier/été.pdf", u"/tmp/b c.txt"}), fenetre_->Fichiers);
    EXPECT_EQ(TPoint(40, 25), fenetre_->Point);
    EXPECT_TRUE(fenetre_->DansClient);
    // Released by the window: the handle is no longer live.
    EXPECT_EQ(0u, DragQueryFile(fenetre_->Dernier, 0xFFFFFFFFu, nullptr, 0));

    // Nothing but web addresses: refused.
    EXPECT_FALSE(Deposer(pair, {QUrl("https://exemple.fr/")}, {5, 5}));

    ASSERT_TRUE(DragAcceptFiles(fenetre_->Handle(), false));
    EXPECT_FALSE(plateforme::AccepteFichiers(fenetre_->Handle()));
    EXPECT_FALSE(Deposer(pair, {QUrl::fromLocalFile("/tmp/a.txt")}, {10, 10}));
    // Still the single drop from above: neither the web address nor the drop after acceptance
    // ended reached the window.
    EXPECT_EQ(1, fenetre_->Depots);
}

TEST_F(DeposeFichiers, TheDropHandleIsReadSafelyAndNeverLeaks) {
    fenetre_->Liberer = false; // a window that forgets DragFinish
    HWND h = fenetre_->Handle();
    // Sends the message without going through Qt. The final false says that the point lies outside
    // the client area, which DragQueryPoint then returns.
    ASSERT_TRUE(plateforme::DeposerFichiers(h, {u"/x/premier", u"/y"}, {3, 4}, false));
    EXPECT_FALSE(fenetre_->DansClient);
    EXPECT_EQ(TPoint(3, 4), fenetre_->Point);
    // Released after the message all the same.
    EXPECT_EQ(0u, DragQueryFile(fenetre_->Dernier, 0xFFFFFFFFu, nullptr, 0));
    EXPECT_EQ(String(), plateforme::FichierDepose(fenetre_->Dernier, 0));
    DragFinish(fenetre_->Dernier); // ignored
    DragFinish(nullptr);

    // Short buffers are cut and zero-ended; indexes out of range give 0.
    fenetre_->Liberer = true;
    struct TLecture {
        uint32_t Index, Taille, Longueur;
        String Lu;
    };
    // The procedure below refers to this vector and stays installed until TearDown frees the
    // window, after the vector is gone. It uses the vector only for WM_DROPFILES, so no drop may
    // come after the test body.
    std::vector<TLecture> lectures;
    // The old procedure is copied into the lambda before the assignment, so the call at its end
    // reaches the window's own handling and not the lambda again.
    fenetre_->WindowProc = [&, precedente = fenetre_->WindowProc](TMessage& AMessage) {
        if (AMessage.Msg == WM_DROPFILES) {
            HDROP d = reinterpret_cast<HDROP>(AMessage.WParam);
            for (TLecture l : {TLecture{0, 4, 0, {}}, TLecture{0, 1, 0, {}}, TLecture{1, 10, 0, {}},
                               TLecture{2, 10, 0, {}}}) {
                Char tampon[17];
                // The filler shows which characters were written, and the zero at index 16 ends
                // the text even if the call writes nothing.
                std::fill_n(tampon, 16, u'#');
                tampon[16] = 0;
                l.Longueur = DragQueryFile(d, l.Index, tampon, l.Taille);
                l.Lu = tampon;
                lectures.push_back(l);
            }
        }
        // Runs after the readings, since the window's handler finishes the handle.
        precedente(AMessage);
    };
    ASSERT_TRUE(plateforme::DeposerFichiers(h, {u"/x/premier", u"/y"}, {0, 0}));
    ASSERT_EQ(4u, lectures.size());
    // The result is the full length of /x/premier, 10, even when the buffer is too short. A size
    // of 4 holds three characters and the zero; a size of 1 holds the zero alone.
    EXPECT_EQ(10u, lectures[0].Longueur);
    EXPECT_EQ(u"/x/", lectures[0].Lu);
    EXPECT_EQ(10u, lectures[1].Longueur);
    EXPECT_EQ(u"", lectures[1].Lu);
    EXPECT_EQ(2u, lectures[2].Longueur);
    EXPECT_EQ(u"/y", lectures[2].Lu);
    EXPECT_EQ(0u, lectures[3].Longueur);
    // For an index out of range the buffer is left untouched, without even a final zero.
    EXPECT_EQ(u"################", lectures[3].Lu);
}

TEST_F(DeposeFichiers, TheAcceptanceGoesWithTheWindow) {
    HWND h = fenetre_->Handle();
    ASSERT_TRUE(DragAcceptFiles(h, true));
    fenetre_->Free();
    // Keeps TearDown from freeing the window a second time.
    fenetre_ = nullptr;
    // h now names a window that is gone; the query, a new acceptance and a direct drop must each
    // answer false.
    EXPECT_FALSE(plateforme::AccepteFichiers(h));
    EXPECT_FALSE(DragAcceptFiles(h, true));
    EXPECT_FALSE(plateforme::DeposerFichiers(h, {u"/a"}, {0, 0}));
}

} // namespace
