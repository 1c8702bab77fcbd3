// The toolkit's popup menu: the search entry above 15 clickable entries (counted through
// sub-menus, without lines, hidden items or items lacking a click), put once and moved back on
// top; the events around the popup; clicks run once the menu has closed, the search entry's
// through the component-services holder; the item tree as HTML; glyph entries painted.

#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Application/InstanciateursServicesComposants.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TJournal = std::vector<std::string>;

// A TColor keeps red in its low byte, so 0x0000FF is pure red and not blue.
constexpr TColor cRouge = 0x0000FF;

// Turns a String into UTF-8, so that long texts are compared as plain std::string values, which a
// failed check prints legibly.
std::string Texte(const String& AChaine) {
    return plateforme::EnUtf8(AChaine);
}

// Looks at the direct actions of this menu and not into its sub-menus. Null when the entry has no
// action there.
QAction* ActionDe(QMenu* AMenu, const TMenuItem* AItem) {
    for (QAction* a : AMenu->actions())
        if (plateforme::ElementDeLAction(a) == AItem) return a;
    return nullptr;
}

// Red is far from the black and grey of the texts and from the backgrounds, so the glyph's pixels
// can be counted apart from the rest.
TypeInfoChar GlypheRouge() {
    TypeInfoChar g;
    g.CreateBasic(C_icon_search, cRouge, efsNormal, rNormal);
    return g;
}

// Pixels near the colour (within 40 on each channel) in the rectangle of a Qt picture.
int PixelsProches(const QImage& AImage, const QRect& ARect, TColor ACouleur) {
    // The rectangle must lie inside the picture, because Qt gives an invalid colour for a pixel
    // outside it. The bounds are inclusive, as a QRect's right and bottom are its last column and
    // row.
    const QColor c(GetRValue(ACouleur), GetGValue(ACouleur), GetBValue(ACouleur));
    int n = 0;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x) {
            const QColor p = AImage.pixelColor(x, y);
            // The tolerance lets part of the smoothed edges count. The callers therefore ask for a
            // minimum number of pixels or for none, not for an exact count.
            if (std::abs(p.red() - c.red()) <= 40 && std::abs(p.green() - c.green()) <= 40 &&
                std::abs(p.blue() - c.blue()) <= 40)
                ++n;
        }
    return n;
}

// A search that only writes to the journal. The words added say whether it was given a menu and
// whether a menu was still open: "recherche menu" means a menu was passed and had already closed.
class TRechercheEssai : public TObjetInterfacable,
                        public virtual IInstanciateurSearchPopupMenuItem {
    KT_CLASSE(TRechercheEssai, TObjetInterfacable)
public:
    explicit TRechercheEssai(TJournal& AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
    bool ChercherDansMenu(TKtPopupMenu* AMenu) override {
        FJournal.push_back(std::string("recherche") + (AMenu ? " menu" : "") +
                           (plateforme::MenuOuvert() ? " ouvert" : ""));
        return true;
    }

private:
    // The journal is the fixture's and must outlive this object; TearDown takes the holder out
    // while the fixture still exists.
    TJournal& FJournal;
};

// Holder of services that answers for the search with a new TRechercheEssai at each request, all
// writing to the same journal.
class TServicesEssai : public TInstanciateursServicesComposants {
    KT_CLASSE(TServicesEssai, TInstanciateursServicesComposants)
public:
    explicit TServicesEssai(TJournal& AJournal) : FJournal(AJournal) {}
    Ref<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() override {
        return Ref<IInstanciateurSearchPopupMenuItem>(Creer<TRechercheEssai>(FJournal));
    }

private:
    TJournal& FJournal;
};

KT_DEFINIR_CLASSE(TRechercheEssai, TObjetInterfacable)
KT_DEFINIR_CLASSE(TServicesEssai, TInstanciateursServicesComposants)

class KtPopupMenu_ : public ::testing::Test {
public: // the table of cases builds through it
    // The Qt application comes first, then TApplication, the font and the menu. The fixture makes
    // and owns a TApplication only when the global one is not there yet; otherwise FApplication
    // stays null and its reset does nothing.
    void SetUp() override {
        plateforme::CreerApplicationQt();
        if (!Application) FApplication.reset(Creer<TApplication>(nullptr));
        FPolice = InstallerPoliceTessFont();
        FMenu = std::make_unique<TKtPopupMenu>(nullptr);
    }
    // The popup hook and the services holder are global and may refer to this fixture, so they are
    // cleared first. The menu then goes before the font and the application.
    void TearDown() override {
        plateforme::DefinirSurMenuAffiche({});
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        FMenu.reset();
        if (FPolice) RemoveFontMemResourceEx(FPolice);
        FApplication.reset();
    }

    // Makes a handler that writes the entry's name, with " ouvert" added if a menu is still open
    // at that moment. The name is copied into the handler because the handler outlives this call.
    TNotifyEvent Clic(const std::string& ANom) {
        return [this, ANom](TObject*) {
            FJournal.push_back("clic " + ANom + (plateforme::MenuOuvert() ? " ouvert" : ""));
        };
    }
    // The numbers start again at 0 on each call, so a later call repeats captions and journal
    // names.
    void AjouterEntrees(int32_t ANombre) {
        for (int32_t i = 0; i < ANombre; ++i)
            FMenu->AddMenuItem(u"Entrée " + IntToStr(i), Clic(std::to_string(i)));
    }
    // The menu owns the new item while AParent displays it. Left without AClic, the item does not
    // count towards the search entry.
    TMenuItem* Sous(TMenuItem* AParent, const String& ACaption, TNotifyEvent AClic = {}) {
        auto* item = Creer<TMenuItem>(FMenu.get());
        item->Caption = ACaption;
        item->OnClick = std::move(AClic);
        AParent->Add(item);
        return item;
    }

    // Pops the menu up; AConduite drives it once shown, then it is closed. Whether it showed.
    bool Ouvrir(std::function<void(QMenu*)> AConduite = {}) {
        bool affiche = false;
        plateforme::DefinirSurMenuAffiche([&, AConduite](QMenu* AQMenu) {
            // A QMenu that has a parent widget is passed over, so that AConduite runs for the
            // popup itself.
            if (AQMenu->parentWidget() != nullptr) return;
            affiche = true;
            if (AConduite) AConduite(AQMenu);
            // A click made by AConduite may already have closed the menu. Otherwise it is closed
            // here, so that Popup can return.
            if (AQMenu->isVisible()) EndMenu();
        });
        FMenu->Popup(120, 60);
        // The hook refers to local variables, so it is removed before they go out of scope.
        plateforme::DefinirSurMenuAffiche({});
        // Handles what is still queued, so that work put off until the menu closed is in the
        // journal when Ouvrir returns.
        Application->ProcessMessages();
        return affiche;
    }

    // Recognised by its tag, not by its caption. More than one item is required because the search
    // entry comes with a line below it.
    bool AUneRecherche() const {
        const TMenuItem* racine = FMenu->Items();
        return racine->Count() > 1 && racine->Items(0)->Tag == TKtPopupMenu::cMarqueRecherche;
    }

    std::unique_ptr<TApplication> FApplication;
    std::unique_ptr<TKtPopupMenu> FMenu;
    void* FPolice = nullptr;
    // One list for clicks, menu events and services, so that their order can be compared as a
    // whole.
    TJournal FJournal;
};

// Each case starts from 15 clickable entries, one short of what brings the search entry. Recherche
// therefore says whether the single thing added by Ajout counts as the sixteenth.
TEST_F(KtPopupMenu_, LaRechercheVientAuDelaDeQuinzeEntreesCliquables) {
    struct TCas {
        const char* Nom;
        std::function<void(KtPopupMenu_&)> Ajout;
        bool Recherche;
    };
    const std::vector<TCas> cas = {
        {"quinze", [](KtPopupMenu_&) {}, false},
        {"seize", [](KtPopupMenu_& t) { t.AjouterEntrees(1); }, true},
        {"ligne", [](KtPopupMenu_& t) { t.FMenu->AddMenuItem(cLineCaption, t.Clic("l")); }, false},
        {"cachée",
         [](KtPopupMenu_& t) { t.FMenu->AddMenuItem(u"X", t.Clic("x"))->Visible = false; }, false},
        {"inactive",
         [](KtPopupMenu_& t) { t.FMenu->AddMenuItem(u"X", t.Clic("x"))->Enabled = false; }, true},
        {"sans clic", [](KtPopupMenu_& t) { t.FMenu->AddMenuItem(u"Titre", {}); }, false},
        {"dans un sous-menu",
         [](KtPopupMenu_& t) {
             // Parent and child both have a click, but only the child counts: 15 + 1 = 16. The
             // next case takes the child's click away and falls back to 15.
             t.Sous(t.FMenu->AddMenuItem(u"Sous", t.Clic("s")), u"Fille", t.Clic("f"));
         },
         true},
        {"un sous-menu ne compte pas lui-même",
         [](KtPopupMenu_& t) { t.Sous(t.FMenu->AddMenuItem(u"Sous", t.Clic("s")), u"Fille"); },
         false},
        {"sous-menu caché",
         [](KtPopupMenu_& t) {
             // Hiding the parent is enough: its child is visible and clickable in itself and still
             // does not count.
             TMenuItem* s = t.FMenu->AddMenuItem(u"Sous", {});
             s->Visible = false;
             t.Sous(s, u"Fille", t.Clic("f"));
         },
         false},
        {"fille cachée",
         [](KtPopupMenu_& t) {
             t.Sous(t.FMenu->AddMenuItem(u"Sous", {}), u"Fille", t.Clic("f"))->Visible = false;
         },
         false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A new menu for each case; the former one is freed with its entries, so nothing carries
        // over from one count to the next.
        FMenu = std::make_unique<TKtPopupMenu>(nullptr);
        AjouterEntrees(15);
        c.Ajout(*this);
        QString premier;
        EXPECT_TRUE(Ouvrir([&](QMenu* AQMenu) { premier = AQMenu->actions().value(0)->text(); }));
        // An assertion, because the lines below read the search entry through its pointer.
        ASSERT_EQ(c.Recherche, AUneRecherche());
        if (!c.Recherche) continue;
        auto* entree = FMenu->EntreeRecherche();
        ASSERT_EQ(FMenu->Items()->Items(0), entree);
        EXPECT_EQ(u"Chercher dans ce menu...", entree->Caption);
        EXPECT_EQ(TFontStyles{fsItalic}, entree->FontStyle);
        EXPECT_EQ(C_icon_search, entree->Glyphe.FCodeChar);
        EXPECT_TRUE(FMenu->Items()->Items(1)->IsLine());
        // Left as written: no accelerator letter added.
        EXPECT_EQ("Chercher dans ce menu...", premier.toStdString());
    }
}

TEST_F(KtPopupMenu_, LaRechercheResteUniqueEtRevientEnTete) {
    AjouterEntrees(16);
    ASSERT_TRUE(Ouvrir());
    TDrawMenuItem* ancienne = FMenu->EntreeRecherche();
    ASSERT_TRUE(AUneRecherche());
    ASSERT_TRUE(Ouvrir());
    // 16 entries, the search entry and its line make 18. The second popup found them in place and
    // added nothing.
    EXPECT_EQ(18, FMenu->Items()->Count());
    EXPECT_EQ(ancienne, FMenu->Items()->Items(0));

    // Items put above it: a new entry on top, the old one and its line taken out.
    FMenu->AddMenuItem(u"Nouvelle", Clic("n"), 0);
    // The insertion at 0 pushed the search entry down to index 1, so this popup builds a new one
    // on top.
    ASSERT_TRUE(Ouvrir());
    EXPECT_NE(ancienne, FMenu->EntreeRecherche());
    EXPECT_EQ(FMenu->EntreeRecherche(), FMenu->Items()->Items(0));
    EXPECT_TRUE(FMenu->Items()->Items(1)->IsLine());
    EXPECT_EQ(u"Nouvelle", FMenu->Items()->Items(2)->Caption);
    // 17 entries, one search entry and one line: the old pair must be gone, or the count would be
    // 21.
    EXPECT_EQ(19, FMenu->Items()->Count());
    EXPECT_EQ(-1, FMenu->Items()->IndexOf(ancienne));
    EXPECT_EQ(FMenu.get(), ancienne->Owner()); // freed with the menu

    // It stays on top with fewer entries.
    for (int32_t i = 0; i < 10; ++i)
        FMenu->Items()->Items(FMenu->Items()->Count() - 1)->Visible = false;
    ASSERT_TRUE(Ouvrir());
    EXPECT_TRUE(AUneRecherche());
}

TEST_F(KtPopupMenu_, EvenementsAvantEtApresLAffichage) {
    // An empty menu: the event before, nothing after.
    FMenu->OnInitBeforePopup = [&](TObject* ASender) {
        // The question mark would show up in the journal if the sender were not the menu.
        FJournal.push_back(ASender == FMenu.get() ? "avant" : "avant ?");
    };
    FMenu->OnPopup = [&](TObject*) { FJournal.push_back("popup"); };
    FMenu->OnPopupClosed = [&](TObject* ASender) {
        // The word " ouvert" would betray a closing event sent while a menu was still open.
        FJournal.push_back(std::string(ASender == FMenu.get() ? "fermé" : "fermé ?") +
                           (plateforme::MenuOuvert() ? " ouvert" : ""));
    };
    EXPECT_FALSE(Ouvrir());
    EXPECT_EQ((TJournal{"avant"}), FJournal);

    // Entries added before the popup count.
    FJournal.clear();
    AjouterEntrees(15);
    FMenu->OnInitBeforePopup = [&](TObject*) {
        FJournal.push_back("avant");
        // The sixteenth entry is added inside the event and the search entry appears in the same
        // popup, so the entries are counted after this event. The test on 15 keeps later popups
        // from adding more.
        if (FMenu->Items()->Count() == 15) AjouterEntrees(1);
    };
    EXPECT_TRUE(Ouvrir([&](QMenu*) { FJournal.push_back("affiché"); }));
    // The outer parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ((TJournal{"avant", "popup", "affiché", "fermé"}), FJournal);
    EXPECT_TRUE(AUneRecherche());

    // A failure of the platform's popup reaches the caller after the closing event.
    FJournal.clear();
    // Takes the place of the handler that wrote "popup", which is why that word is missing from
    // the journal below.
    FMenu->OnPopup = [](TObject*) { throw std::runtime_error("échec"); };
    // Popup is called directly, without the hook of Ouvrir, since the exception leaves it before a
    // normal return.
    EXPECT_THROW(FMenu->Popup(10, 10), std::runtime_error);
    EXPECT_EQ((TJournal{"avant", "fermé"}), FJournal);
}

TEST_F(KtPopupMenu_, LesClicsPartentMenuFerme) {
    AjouterEntrees(16);
    // Taken before the first popup, when index 3 is still "Entrée 3". Later the search entry and
    // its line shift every index by two, but the pointer stays good.
    TMenuItem* cible = FMenu->Items()->Items(3);
    // A click on an entry, then one on the search entry without and with the holder.
    const auto cliquer = [&](const TMenuItem* AItem) {
        // The geometry of the action is read while the menu is shown, in the coordinates that the
        // click uses.
        EXPECT_TRUE(Ouvrir([&](QMenu* AQMenu) {
            QTest::mouseClick(AQMenu, Qt::LeftButton, {},
                              AQMenu->actionGeometry(ActionDe(AQMenu, AItem)).center());
        }));
    };
    cliquer(cible);
    EXPECT_EQ((TJournal{"clic 3"}), FJournal);
    FJournal.clear();
    cliquer(FMenu->EntreeRecherche());
    // With no holder in place, a click on the search entry does nothing and raises no error.
    EXPECT_TRUE(FJournal.empty());
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
        Ref<IInstanciateursServicesComposants>(Creer<TServicesEssai>(FJournal)));
    cliquer(FMenu->EntreeRecherche());
    // The menu was passed to the search and had closed before it ran.
    EXPECT_EQ((TJournal{"recherche menu"}), FJournal);
}

TEST_F(KtPopupMenu_, ArbreEnHtml) {
    // A menu without items gives an empty string, not an empty table.
    EXPECT_EQ(u"", KtPopupMenu::MenuEnHtml(FMenu.get()));
    FMenu->AddMenuItem(u"&Ouvrir", Clic("o"))->ShortCut = ShortCut('O', false, true, false);
    FMenu->AddMenuItem(cLineCaption, {});
    FMenu->AddMenuItem(u"Titre <1>", {});
    TMenuItem* sous = FMenu->AddMenuItem(u"Sous", {});
    // A doubled & stands for one real ampersand, which is then escaped; the single one in
    // "&Ouvrir" marks the accelerator and disappears.
    Sous(sous, u"A && \"B\"", Clic("a"));
    Sous(sous, u"Caché", Clic("c"))->Visible = false;
    FMenu->AddMenuItem(u"Inactif", Clic("i"))->Enabled = false;
    TMenuItem* invisible = FMenu->AddMenuItem(u"Invisible", Clic("v"));
    invisible->Visible = false;
    // Disabled under a hidden parent: the row comes out red, not grey, so being hidden, even
    // through the parent, wins over being disabled.
    Sous(invisible, u"Enfant", Clic("e"))->Enabled = false;

    // This style has a bottom border and the next one has none. It goes to rows followed by a row
    // of another level or by no row: Sous, Caché, Invisible and Enfant.
    const String fin =
        u"border-color: gray; padding-left: 5px; padding-right: 5px;border-width: 0 1 1 1px;";
    const String suite =
        u"border-color: gray; padding-left: 5px; padding-right: 5px;border-width: 0 1 0 1px;";
    // Builds one expected row from the cell's style, the inner block's style and a text already
    // escaped. AApres holds the extra cell of a shortcut.
    const auto ligne = [](const String& AS1, const String& AS2, const String& AT,
                          const String& AApres = u"") {
        return u"<tr><td style=\"" + AS1 + u"\"><div style=\"" + AS2 + u"\">" + AT +
               u"</div></td>" + AApres + u"</tr>";
    };
    // Added for entries with neither click nor sub-entries, the line included. Sous has no click
    // either, but its children keep it from being a title.
    const String titre = u"text-align: center; font-weight: bold;";
    const String attendu =
        u"<table cellpadding=\"0\">" +
        ligne(u"padding-left: 0px;border-top: 1px;", suite, u"Ouvrir", u"<td>Ctrl+O</td>") +
        ligne(u"padding-left: 0px;" + titre, suite, u"-----------------") +
        ligne(u"padding-left: 0px;" + titre, suite, u"Titre &lt;1&gt;") +
        ligne(u"padding-left: 0px;", fin, u"Sous") +
        ligne(u"padding-left: 20px;", suite, u"A &amp; &quot;B&quot;") +
        ligne(u"padding-left: 20px;color: red;", fin, u"Caché") +
        ligne(u"padding-left: 0px;color: gray;", suite, u"Inactif") +
        ligne(u"padding-left: 0px;color: red;", fin, u"Invisible") +
        ligne(u"padding-left: 20px;color: red;", fin, u"Enfant") + u"</table>";
    EXPECT_EQ(Texte(attendu), Texte(KtPopupMenu::MenuEnHtml(FMenu.get())));
}

TEST_F(KtPopupMenu_, UneEntreeAGlypheSePeint) {
    TDrawMenuItem* item = FMenu->AddGlyphMenuItem(u"Rechercher", GlypheRouge(), Clic("r"));
    item->FontStyle = TFontStyles{fsBold};
    const TRect m = MargesContenuElementMenu(96);
    struct TCas {
        TOwnerDrawState Etat;
        TColor Fond;
        TColor Texte;
    };
    // clGrayText is a system colour, so it must be resolved to a real one before pixels are
    // compared with it.
    const TColor gris = static_cast<TColor>(ColorToRGB(clGrayText));
    // State, background, text colour. The values are in blue, green, red order: 0xF7C891 is red
    // 0x91, green 0xC8, blue 0xF7, a light blue.
    for (const TCas& c :
         {TCas{{}, 0xF9F9F9, clBlack}, TCas{{odSelected}, 0xF7C891, clBlack},
          TCas{{odSelected, odDisabled}, 0xFBCB95, gris}, TCas{{odGrayed}, 0xF9F9F9, gris}}) {
        TBitmap image(220, 24);
        image.SetPixelFormat(pf32bit);
        TCanvas& canevas = *image.Canvas();
        // The entry is painted straight onto a bitmap, with no menu open, so each state can be
        // chosen freely.
        TKtPopupMenu::DessinerElement(item, &canevas, TRect{0, 0, 220, 24}, c.Etat);
        const QImage& q = image.ImageQt();
        const int colonne = 24 - m.Top + m.Bottom;
        const int debutTexte = m.Left + colonne + m.Right;
        // A point near the top right corner, away from the glyph and the text, shows the
        // background alone.
        EXPECT_EQ(c.Fond, static_cast<TColor>(ColorToRGB(canevas.Pixel(218, 1))));
        // The glyph keeps its own red in all four states, even where the text turns grey.
        EXPECT_GT(PixelsProches(q, QRect(m.Left, m.Top, colonne, 24 - 2 * m.Top), cRouge), 10);
        // No red past the glyph's column: the glyph does not spill over and the text does not take
        // its colour.
        EXPECT_EQ(0, PixelsProches(q, QRect(debutTexte, 0, 220 - debutTexte, 24), cRouge));
        EXPECT_GT(PixelsProches(q, QRect(debutTexte, 0, 120, 24), c.Texte), 10);
        // The canvas keeps the font of the last drawing, which shows that the entry's bold style
        // was applied.
        EXPECT_TRUE(canevas.Font()->Style().Contient(fsBold));
    }
}

TEST_F(KtPopupMenu_, MenuOuvertAvecGlyphes) {
    AjouterEntrees(15);
    // The last argument is the position. With the disabled entry, which counts too, there are 17
    // clickable entries, so the search entry also heads this menu; the glyph entry is therefore
    // looked up by its item and not by index.
    TDrawMenuItem* glyphe = FMenu->AddGlyphMenuItem(u"&Rechercher", GlypheRouge(), Clic("r"), 1);
    TDrawMenuItem* inactif = FMenu->AddGlyphMenuItem(u"Inactive", GlypheRouge(), Clic("i"), 2);
    inactif->Enabled = false;
    QImage vue;
    QRect g;
    EXPECT_TRUE(Ouvrir([&](QMenu* AQMenu) {
        g = AQMenu->actionGeometry(ActionDe(AQMenu, glyphe));
        // grab draws the QMenu alone, so the geometry just read applies to the picture without an
        // offset.
        vue = AQMenu->grab().toImage();
        essais::CapturerEcran("menu");
    }));
    ASSERT_FALSE(vue.isNull());
    EXPECT_EQ(QColor(0xF9, 0xF9, 0xF9), vue.pixelColor(g.right() - 2, g.top() + 1));
    // The square at the left of the row, as wide as the row is high, is where the glyph is
    // expected.
    EXPECT_GT(PixelsProches(vue, QRect(g.left(), g.top(), g.height(), g.height()), cRouge), 10);
}

TEST_F(KtPopupMenu_, BitmapDUnGlyphe) {
    std::unique_ptr<TBitmap> image = TKtPopupMenu::BitmapGlyphe(GlypheRouge());
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(15, image->Width());
    EXPECT_EQ(15, image->Height());
    EXPECT_EQ(TColor(0xF9F9F9), static_cast<TColor>(ColorToRGB(image->Canvas()->Pixel(0, 0))));
    // The transparent colour is the background found at pixel (0, 0), so a transparent drawing
    // leaves the glyph alone.
    EXPECT_EQ(TColor(0xF9F9F9), image->TransparentColor());
    EXPECT_GT(PixelsProches(image->ImageQt(), QRect(0, 0, 15, 15), cRouge), 5);
}

} // namespace
