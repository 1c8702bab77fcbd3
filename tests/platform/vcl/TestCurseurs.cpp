// The cursors: stock numbers shown as Qt's shapes, the program's own loaded from cursor
// resources into the screen's table, malformed cursor files refused, and the screen's
// forced cursor.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Curseurs.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/ImagesEssai.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include <string>

namespace {

// Creates the Qt application that QCursor and QWidget need. There is no TearDown, so a test that
// fills the number table or forces the screen's cursor has to set it back itself.
class Curseurs : public ::testing::Test {
protected:
    void SetUp() override { plateforme::CreerApplicationQt(); }
};

TEST_F(Curseurs, StockNumbersShowQtShapesAndUnknownNumbersTheDefault) {
    const struct {
        TCursor Numero;
        Qt::CursorShape Forme;
    } cas[] = {{crDefault, Qt::ArrowCursor},    {crHandPoint, Qt::PointingHandCursor},
               {crIBeam, Qt::IBeamCursor},      {crHourGlass, Qt::WaitCursor},
               {crSizeWE, Qt::SizeHorCursor},   {crDrag, Qt::DragMoveCursor},
               {crNoDrop, Qt::ForbiddenCursor}, {crHSplit, Qt::SplitHCursor},
               {crNone, Qt::BlankCursor},       {crSizeAll, Qt::SizeAllCursor}};
    for (const auto& c : cas) {
        EXPECT_EQ(c.Forme, plateforme::CurseurQt(plateforme::CurseurDuNumero(c.Numero)).shape())
            << c.Numero;
    }
    // A number the program never filled shows the default cursor.
    EXPECT_EQ(plateforme::CurseurDuNumero(crDefault), plateforme::CurseurDuNumero(7));
    // Stock cursors are shared: loading by identifier gives the very handle that the number gives.
    // That is why DestroyCursor refuses one below.
    EXPECT_EQ(LoadCursor(0, IDC_HAND), plateforme::CurseurDuNumero(crHandPoint));
    EXPECT_EQ(nullptr, LoadCursor(0, uint16_t(1)));
    EXPECT_FALSE(DestroyCursor(LoadCursor(0, IDC_ARROW)));

    QWidget fenetre;
    plateforme::AppliquerCurseur(&fenetre, crSizeNS);
    EXPECT_EQ(Qt::SizeVerCursor, fenetre.cursor().shape());
}

TEST_F(Curseurs, ResourceCursorsFillTheTableAndAMissingOneLeavesTheDefault) {
    essais::EnregistrerRessourceGardee(u"CurseurClic", essais::OctetsCurseur(24, 5, 7), RT_CURSOR);
    const plateforme::THandleModule programme = plateforme::HandleProgramme();

    // Registered as CurseurClic and asked for in capitals: the lookup ignores case.
    HCURSOR clic = LoadCursor(programme, u"CURSEURCLIC");
    ASSERT_NE(nullptr, clic);
    int32_t x = 0, y = 0, l = 0, h = 0;
    ASSERT_TRUE(plateforme::InfosCurseur(clic, x, y, l, h));
    EXPECT_EQ(5, x);
    EXPECT_EQ(7, y);
    EXPECT_EQ(24, l);
    EXPECT_EQ(24, h);
    EXPECT_EQ(QPoint(5, 7), plateforme::CurseurQt(clic).hotSpot());
    EXPECT_EQ(Qt::BitmapCursor, plateforme::CurseurQt(clic).shape());

    // From here the table owns the handle and frees it when the number is given another.
    plateforme::DefinirCurseurDuNumero(25, clic);
    EXPECT_EQ(clic, plateforme::CurseurDuNumero(25));
    // A name without a resource gives no handle: its number stays on the default.
    HCURSOR absent = LoadCursor(programme, u"CurseurSuppression");
    EXPECT_EQ(nullptr, absent);
    // Storing a null handle is allowed and counts as an empty entry.
    plateforme::DefinirCurseurDuNumero(42, absent);
    EXPECT_EQ(plateforme::CurseurDuNumero(crDefault), plateforme::CurseurDuNumero(42));

    // Another handle for the number frees the one it had.
    HCURSOR second = LoadCursor(programme, u"CurseurClic");
    ASSERT_NE(nullptr, second);
    // Each load makes a handle of its own, even for the same resource, so the replacement below
    // can be seen to free the first and keep the second.
    ASSERT_NE(clic, second);
    plateforme::DefinirCurseurDuNumero(25, second);
    EXPECT_FALSE(plateforme::CurseurValide(clic));
    // Null empties the entry: the handle held there is freed and the number shows the default
    // again.
    plateforme::DefinirCurseurDuNumero(25, nullptr);
    EXPECT_FALSE(plateforme::CurseurValide(second));
    EXPECT_EQ(plateforme::CurseurDuNumero(crDefault), plateforme::CurseurDuNumero(25));
    plateforme::RetirerRessource(u"CurseurClic", RT_CURSOR);
}

TEST_F(Curseurs, MalformedCursorFilesGiveNoHandle) {
    // Each bad file is this good one cut short or with one field changed. The header takes 6
    // bytes, with the type at 2 and the image count at 4; the 16-byte directory entry follows,
    // with the image size at 14 and the image offset at 18, low byte first.
    const std::string bon = essais::OctetsCurseur(16, 1, 1);
    std::string icone = bon;
    icone[2] = 1; // an icon, not a cursor
    std::string sansImage = bon;
    sansImage[4] = 0;
    std::string horsFichier = bon;
    horsFichier[18] = static_cast<char>(0xF0); // image offset beyond the bytes
    std::string tropLongue = bon;
    // As the high byte, 0x7F makes the size at least 0x7F000000, still positive as a signed 32-bit
    // number, so a test for negative sizes would not catch it.
    tropLongue[17] = 0x7F; // image size beyond the bytes
    // Ends inside the directory entry, which runs to byte 22.
    std::string entetesTronques = bon.substr(0, 20);
    std::string compteEnorme = bon;
    // 65535 entries would need a directory of 6 + 65535 * 16 = 1048566 bytes.
    compteEnorme[4] = static_cast<char>(0xFF);
    compteEnorme[5] = static_cast<char>(0xFF);
    const std::string cas[] = {
        "",         "\0\0\2",        icone,        sansImage,        horsFichier,
        tropLongue, entetesTronques, compteEnorme, bon.substr(0, 40)};
    for (const std::string& octets : cas) {
        EXPECT_EQ(nullptr, plateforme::CurseurDepuisOctets(octets)) << octets.size();
    }
    // The unchanged bytes must load, or the refusals above would prove nothing.
    HCURSOR h = plateforme::CurseurDepuisOctets(bon);
    ASSERT_NE(nullptr, h);
    EXPECT_TRUE(DestroyCursor(h));
    // A handle already destroyed is recognised and answers false; it is not freed twice.
    EXPECT_FALSE(DestroyCursor(h));
}

TEST_F(Curseurs, TheScreensCursorIsForcedOnEveryWindowUntilDefaultAgain) {
    // Holds only if earlier tests in the process left the screen on crDefault.
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
    plateforme::DefinirCurseurEcran(crHourGlass);
    ASSERT_NE(nullptr, QGuiApplication::overrideCursor());
    EXPECT_EQ(Qt::WaitCursor, QGuiApplication::overrideCursor()->shape());
    // Qt stacks override cursors, but a new number replaces the last: after two settings, a single
    // crDefault leaves no override.
    plateforme::DefinirCurseurEcran(crSQLWait);
    EXPECT_EQ(Qt::BusyCursor, QGuiApplication::overrideCursor()->shape());
    EXPECT_EQ(crSQLWait, plateforme::CurseurEcran());
    plateforme::DefinirCurseurEcran(crDefault);
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
}

} // namespace
