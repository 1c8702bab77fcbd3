// The toolkit's combo box: its fixed height at 96 and 144 dpi, the drop-down list's width
// (two thirds of the monitor at most, never narrower than the box, measured once per change),
// the grey placeholder, the items drawn by the screen and the truncated choice in the hint.

#include "CommunProduits/Affichage/controls/KtComboBox.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/CouleursQt.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets its own application and a shown form. The form is owned by App and the boxes by
// the form, so freeing App in TearDown releases them all, and a pointer from Nouvelle must not
// outlive its test.
class BoiteKt : public ::testing::Test {
protected:
    void SetUp() override {
        App = Creer<TApplication>(nullptr);
        Forme = Creer<TForm>(App, CreateNew);
        Forme->SetBounds(100, 100, 420, 200);
        Forme->Show();
    }
    void TearDown() override { FreeAndNil(App); }
    TKtComboBox* Nouvelle(int32_t ALeft, int32_t ATop, int32_t AWidth,
                          std::initializer_list<String> AItems = {}) {
        auto* b = Creer<TKtComboBox>(Forme);
        b->SetParent(Forme);
        // The 20 passed here is already the fixed height at 96 dpi; the tests themselves ask for
        // other heights.
        b->SetBounds(ALeft, ATop, AWidth, 20);
        for (const String& s : AItems)
            b->Items()->Add(s);
        return b;
    }
    // The rightmost column of the edit field (the arrow left out) holding ink: pixels clearly
    // darker than the field's background (the style shades it); -1 when none.
    static int EncreChamp(TKtComboBox* ABoite) {
        const QImage image = ABoite->Widget()->grab().toImage();
        // The reference is a single pixel at mid-height, 45 from the right edge, which lies inside
        // the scanned columns. Text has to end before it: in a box 240 wide it is column 195, and
        // ink there would falsify the comparison.
        const int fond = qGray(image.pixel(image.width() - 45, image.height() / 2));
        int r = -1;
        for (int x = 4; x < image.width() - 40; ++x)
            for (int y = 4; y < image.height() - 4; ++y)
                if (fond - qGray(image.pixel(x, y)) > 40) {
                    // Columns are visited left to right and the break leaves only the inner loop,
                    // so each later column with ink overwrites r and the last one written is the
                    // rightmost.
                    r = x;
                    break;
                }
        return r;
    }
    // What the list's width adds to the widest text: the vertical scroll bar and 10 pixels. It
    // holds at 96 dpi only, so the 144 dpi test computes its own.
    static int32_t Barre() { return GetSystemMetricsForDpi(SM_CXVSCROLL, 96) + 10; }

    TApplication* App = nullptr;
    TForm* Forme = nullptr;
};

TEST_F(BoiteKt, LaHauteurResteVingtPixelsA96Dpi) {
    TKtComboBox* b = Nouvelle(10, 10, 150, {u"Français", u"English"});
    EXPECT_EQ(20, b->Height());
    b->SetHeight(50);
    EXPECT_EQ(20, b->Height());
    // One call carries a height that is refused and a width that is taken: 7 comes back as 20
    // while 180 is kept.
    b->SetBounds(10, 10, 180, 7);
    EXPECT_EQ(20, b->Height());
    EXPECT_EQ(180, b->Width());
    // Nothing above sets these properties, so they are the values a new box starts with.
    EXPECT_EQ(csDropDownList, b->Style());
    EXPECT_EQ(30, b->DropDownCount());
    EXPECT_TRUE(b->ShowHint());
    EXPECT_EQ(u"Arial", b->Font()->Name());
}

TEST_F(BoiteKt, LaHauteurEtLaListeSuiventLaResolutionA144Dpi) {
    // When this returns true the test ends here, and none of the checks below run in this call.
    if (essais::AvecEcrans("144")) return;
    TKtComboBox* b = Nouvelle(10, 10, 150, {u"Français", u"English"});
    KtControlsUtils::AmenerAEchelle(b, KtControlsUtils::DpiCourant());
    EXPECT_EQ(144, b->CurrentPPI());
    // The fixed height follows the dpi: 20 * 144 / 96 = 30. Asking for 20 afterwards changes
    // nothing, as the value is not taken as a height to keep.
    EXPECT_EQ(30, b->Height());
    b->SetHeight(20);
    EXPECT_EQ(30, b->Height());
    // The scroll bar of the list at the box's dpi; the monitor's two thirds in its pixels.
    b->Items()->Add(String(400, u'W'));
    const int32_t barre = GetSystemMetricsForDpi(SM_CXVSCROLL, 144) + 10;
    EXPECT_EQ(Forme->Monitor()->Width() * 2 / 3 + barre, b->AjusterLargeurListe());
    b->SetDefaultText(u"Choisir une langue");
    b->SetItemIndex(-1);
    essais::CapturerEcran("boite-144");
}

TEST_F(BoiteKt, LaListeSElargitAuPlusLargeDansLesDeuxTiersDuMoniteur) {
    // Multiplying before the integer division keeps the rounding to the last step: a monitor 1920
    // wide gives 3840 / 3 = 1280.
    const int32_t tiers = Forme->Monitor()->Width() * 2 / 3;
    auto mesure = plateforme::CanevasDeMesure();
    TKtComboBox* b = Nouvelle(10, 10, 120, {u"Court"});
    // The measuring canvas needs the box's own font, otherwise its TextWidth could not be compared
    // with the list's width.
    mesure->SetFont(b->Font());
    const String moyen = u"Une entrée plus longue que la boîte elle-même";
    b->Items()->Add(moyen);
    EXPECT_EQ(mesure->TextWidth(moyen) + Barre(), b->AjusterLargeurListe());
    b->Items()->Add(String(400, u'W'));
    // A shorter item behind the one that reaches the limit must not bring the width back down.
    b->Items()->Add(u"Après la trop longue");
    EXPECT_EQ(tiers + Barre(), b->AjusterLargeurListe()) << "cut at two thirds";

    // Without items, the box's own text.
    TKtComboBox* vide = Nouvelle(10, 40, 120);
    // This box has no text either, so the measured width is 0 and only the scroll bar's allowance
    // remains.
    EXPECT_EQ(Barre(), vide->AjusterLargeurListe());
    // The screen's measure has no cut.
    b->OnCalcItemWidth = [](TWinControl*, TCanvas*, int32_t AIndex) {
        return AIndex == 1 ? 5000 : 10;
    };
    // The largest value returned wins wherever it stands: index 1 gives 5000, the three other
    // items 10.
    EXPECT_EQ(5000 + Barre(), b->AjusterLargeurListe());
}

TEST_F(BoiteKt, LaListeOuverteNEstJamaisPlusEtroiteQueLaBoiteEtSeMesureUneFoisParChangement) {
    TKtComboBox* b = Nouvelle(10, 10, 300, {u"Un", u"Deux"});
    int mesures = 0;
    b->OnCalcItemWidth = [&](TWinControl*, TCanvas*, int32_t) {
        ++mesures;
        return 20;
    };
    // The items added by Nouvelle are enough to make the width out of date before the first
    // opening.
    EXPECT_TRUE(b->LargeurListePerimee());
    b->SetDroppedDown(true);
    b->SetDroppedDown(false);
    EXPECT_EQ(300, b->DroppedWidth()) << "at least the box";
    // One call per item: two items, one measure of the list. The 20 returned is far below the
    // box's 300, which therefore sets the dropped width.
    EXPECT_EQ(2, mesures);
    EXPECT_FALSE(b->LargeurListePerimee());
    b->SetDroppedDown(true);
    b->SetDroppedDown(false);
    EXPECT_EQ(2, mesures) << "no change of the items, no new measure";

    b->OnCalcItemWidth = [&](TWinControl*, TCanvas*, int32_t) { return 500; };
    // The unary plus turns each lambda, which captures nothing, into a plain function pointer;
    // without it the three would have different types and could not share one braced list.
    for (auto changer : {+[](TKtComboBox* B) { B->Items()->Add(u"Trois"); },
                         +[](TKtComboBox* B) { B->Items()->Insert(0, u"Zéro"); },
                         +[](TKtComboBox* B) { B->Items()->Delete(0); }}) {
        changer(b);
        // Each pass ends with the width up to date, so the next one shows that its own change, and
        // not an earlier one, made it stale.
        EXPECT_TRUE(b->LargeurListePerimee());
        b->SetDroppedDown(true);
        b->SetDroppedDown(false);
        EXPECT_FALSE(b->LargeurListePerimee());
        EXPECT_EQ(500 + Barre(), b->DroppedWidth());
    }
}

TEST_F(BoiteKt, LeTexteParDefautSAfficheTantQueRienNEstChoisi) {
    TKtComboBox* b = Nouvelle(10, 10, 240, {u"Fr", u"En"});
    // Taken before any text is set: -1 proves that the style's shading alone does not count as
    // ink.
    const int sansRien = EncreChamp(b);
    b->SetDefaultText(u"Choisir une langue dans la liste");
    const int indicatif = EncreChamp(b);
    EXPECT_EQ(-1, sansRien);
    EXPECT_GT(indicatif, 120);
    b->SetItemIndex(0);
    const int choix = EncreChamp(b);
    // The placeholder reaches beyond column 120 and "Fr" stops before 40, so the long text is
    // really gone and not merely drawn over.
    EXPECT_LT(choix, 40) << "the choice replaces it";
    b->SetItemIndex(-1);
    EXPECT_EQ(indicatif, EncreChamp(b)) << "and -1 brings it back";
    // The grey of the placeholder: no pixel as dark as the choice's black.
    const QImage image = b->Widget()->grab().toImage();
    // Starts from white, 255, and keeps the darkest grey found up to the placeholder's last inked
    // column. Black text would come down close to 0, hence the floor of 60.
    int plusSombre = 255;
    for (int x = 4; x < indicatif; ++x)
        for (int y = 4; y < image.height() - 4; ++y)
            plusSombre = std::min(plusSombre, qGray(image.pixel(x, y)));
    EXPECT_GT(plusSombre, 60);
    essais::CapturerEcran("texte-par-defaut");
}

TEST_F(BoiteKt, SelectionnerTexteChoisitLePremierEgal) {
    struct Cas {
        const char16_t* Texte;
        int32_t Position;
        int32_t Choix;
    };
    TKtComboBox* b = Nouvelle(10, 10, 150, {u"Lundi", u"Mardi", u"Mardi"});
    // The cases share one box and their order counts. "Mardi" stands at 1 and 2 and gives 1;
    // "Dimanche" is not found, returns -1 and leaves the choice at 1; "Lundi" then moves it to 0.
    for (const Cas& c : {Cas{u"Mardi", 1, 1}, Cas{u"Dimanche", -1, 1}, Cas{u"Lundi", 0, 0}}) {
        SCOPED_TRACE(std::u16string(c.Texte).size());
        EXPECT_EQ(c.Position, b->SelectionnerTexte(c.Texte));
        EXPECT_EQ(c.Choix, b->ItemIndex());
    }
}

TEST_F(BoiteKt, LaBoiteFermeeEtLesElementsSontDessinesParLEcran) {
    TKtComboBox* b = Nouvelle(10, 10, 150, {u"Un", u"Deux"});
    b->SetStyle(csOwnerDrawFixed);
    b->SetItemIndex(1);
    std::vector<std::string> journal;
    auto noter = [&](const char* AQui) {
        // AQui is copied because it is a parameter of noter, gone once the handler is returned; b
        // and the journal live as long as the test and are taken by reference.
        return [&, AQui](TWinControl* AControl, TCanvas* ACnvs, int32_t AIndex, int32_t AW,
                         int32_t AH, const TRect& ARect, TOwnerDrawState AState) {
            EXPECT_EQ(b, AControl);
            EXPECT_NE(nullptr, ACnvs);
            EXPECT_EQ(ARect.Width(), AW);
            EXPECT_EQ(ARect.Height(), AH);
            journal.push_back(std::string(AQui) + " " + std::to_string(AIndex) +
                              (AState.Contient(odComboBoxEdit) ? " boite" : " liste"));
        };
    };
    b->OnClosedBoxDrawItem = noter("fermee");
    b->OnComboBoxDrawItem = noter("element");
    b->Widget()->grab();
    ASSERT_FALSE(journal.empty());
    // Only the last entry is compared, since a grab may paint the box more than once.
    EXPECT_EQ("fermee 1 boite", journal.back());

    // A list item goes to the item handler, its rectangle remembered 2 pixels in.
    TBitmap image;
    image.SetSize(150, 16);
    TDrawItemStruct ds;
    ds.CtlType = ODT_COMBOBOX;
    ds.itemID = 0;
    ds.hDC = image.Canvas();
    ds.rcItem = TRect{0, 0, 150, 16};
    // The message is sent directly, so the item is drawn without opening the list. Perform returns
    // after the handling, which lets ds stay a local variable.
    b->Perform(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&ds));
    EXPECT_EQ("element 0 liste", journal.back());
    EXPECT_EQ((TRect{2, 0, 150, 16}), b->DernierRectElement());
}

TEST_F(BoiteKt, UnChoixTronqueSAfficheEnEntierEnTeteDeLaBulle) {
    const String long_ = u"Une langue au nom vraiment bien trop long pour la boîte";
    // Avant is the hint before the message and Apres the one expected after it. The line break
    // appears only when a truncated choice meets an existing hint; a choice that fits leaves the
    // hint alone.
    struct Cas {
        int32_t Choix;
        const char16_t* Avant;
        String Apres;
    };
    // Owner-drawn or not, the closed box's rectangle is the measure.
    for (const TComboBoxStyle style : {csOwnerDrawFixed, csDropDownList})
        for (const Cas& c : {Cas{1, u"Langue", long_ + u"\r\nLangue"}, Cas{1, u"", long_},
                             Cas{0, u"Langue", u"Langue"}, Cas{0, u"", u""}}) {
            SCOPED_TRACE(testing::Message()
                         << style << " " << c.Choix << " " << std::u16string(c.Avant).size());
            TKtComboBox* b = Nouvelle(10, 10, 120, {u"Fr", long_});
            b->SetStyle(style);
            b->SetItemIndex(c.Choix);
            b->Widget()->grab();
            THintInfo info;
            info.HintStr = c.Avant;
            // The handler changes HintStr inside the structure whose address it receives, so the
            // result is read from the same variable.
            b->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
            EXPECT_EQ(c.Apres, info.HintStr);
            // Freed in each pass because the next box takes the same place on the form.
            b->Free();
        }
}

TEST_F(BoiteKt, LaSortiePrevientLaValidation) {
    TKtComboBox* b = Nouvelle(10, 10, 150, {u"Un"});
    std::vector<String> journal;
    b->OnExit = [&](TObject*) { journal.push_back(u"exit"); };
    // The handler receives true and an empty message to start with; any other starting value would
    // put "?" in the journal. The order counts too, exit before validation.
    b->OnValidate = [&](TObject*, bool& AValide, String& AErreur) {
        journal.push_back(AValide && AErreur.empty() ? u"validate" : u"?");
    };
    b->DoExit();
    EXPECT_EQ((std::vector<String>{u"exit", u"validate"}), journal);
}

TEST_F(BoiteKt, CaptureDesBoites) {
    TKtComboBox* vide = Nouvelle(20, 20, 180, {u"Français", u"English"});
    vide->SetDefaultText(u"Choisir une langue");
    TKtComboBox* choisie = Nouvelle(20, 50, 180, {u"Français", u"English"});
    choisie->SetItemIndex(0);
    TKtComboBox* ouverte =
        Nouvelle(220, 20, 120, {u"Court", u"Une entrée bien plus large que la boîte"});
    // The list has to be open while the picture is taken, and is closed again before the form is
    // torn down.
    ouverte->SetDroppedDown(true);
    essais::CapturerEcran("boites");
    ouverte->SetDroppedDown(false);
}

} // namespace
