// The clipboard: text as the Parts copy it (TAB-separated lines), HTML beside its plain
// text under the registered "HTML Format", and the formats it says it holds.

#include "platform/vcl/PressePapiers.h"

#include "platform/vcl/Application.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/ServeurXEssai.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>

namespace {

class PressePapiers : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Clipboard()->Clear();
    }
};

TEST_F(PressePapiers, LeTexteVaEtRevientTelQuel) {
    EXPECT_FALSE(Clipboard()->HasFormat(CF_UNICODETEXT));
    EXPECT_EQ(u"", Clipboard()->AsText());
    const String texte = u"Nom\tÉtat\r\n\"a b\"\t€ 12\r\n";
    Clipboard()->SetAsText(texte);
    EXPECT_EQ(texte, Clipboard()->AsText());
    EXPECT_TRUE(Clipboard()->HasFormat(CF_UNICODETEXT));
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_HTML()));
    // What other programs read is the same text.
    EXPECT_EQ(QString::fromUtf16(texte.data(), qsizetype(texte.size())),
              QGuiApplication::clipboard()->text());
    Clipboard()->Clear();
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
}

TEST_F(PressePapiers, LeHtmlVientAvecSonTexte) {
    Clipboard()->SetAsHtml(u"<b>Résultat</b>", u"Résultat");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_HTML()));
    EXPECT_TRUE(Clipboard()->HasFormat(CF_UNICODETEXT));
    EXPECT_EQ(u"<b>Résultat</b>", Clipboard()->AsHtml());
    EXPECT_EQ(u"Résultat", Clipboard()->AsText());
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasHtml());
    // Text put after replaces the HTML.
    Clipboard()->SetAsText(u"brut");
    EXPECT_FALSE(Clipboard()->HasFormat(CF_HTML()));
    EXPECT_EQ(u"", Clipboard()->AsHtml());
}

TEST_F(PressePapiers, LesFormatsEnregistresGardentLeurNumero) {
    const uint32_t html = RegisterClipboardFormat(u"HTML Format");
    EXPECT_GE(html, 0xC000u);
    EXPECT_EQ(html, CF_HTML());
    EXPECT_EQ(html, RegisterClipboardFormat(u"html format"));
    const uint32_t autre = RegisterClipboardFormat(u"Rich Text Format");
    EXPECT_NE(html, autre);
    EXPECT_EQ(0u, RegisterClipboardFormat(u""));
    EXPECT_FALSE(Clipboard()->HasFormat(autre));
}

// On a real X display, another process reads the very bytes (UTF-8, TAB, CR LF kept), and
// the mouse that xdotool moves is where the application sees it.
TEST(PressePapiersSousX, UnAutreProgrammeLitLeTexteEtLaSourisSuitXdotool) {
    if (essais::SousServeurX()) return;
    plateforme::CreerApplicationQt();
    ASSERT_EQ(QStringLiteral("xcb"), QGuiApplication::platformName());
    Clipboard()->SetAsText(u"Nom\tÉtat\r\n\"a b\"\t€ 12\r\n");
    const auto lu = essais::ExecuterCommande({"xclip", "-o", "-selection", "clipboard"});
    EXPECT_EQ(0, lu.Code);
    EXPECT_EQ("Nom\tÉtat\r\n\"a b\"\t€ 12\r\n", lu.Sortie);

    EXPECT_EQ(0, essais::ExecuterCommande({"xdotool", "mousemove", "123", "45"}).Code);
    EXPECT_EQ(QPoint(123, 45), QCursor::pos());
}

} // namespace
