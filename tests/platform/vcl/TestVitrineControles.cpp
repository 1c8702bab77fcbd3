// One form holding every standard control, shown in the light and the dark style: each
// control ends up showing, with its Qt peer where our bounds put it. Under the capture script
// (scripts/vitrine-controles.sh) the two screens are saved for a person to look at; offscreen
// the captures do nothing. Both looks are also compared with reference images, so that a change
// of the class library's inner structure shows when it changes what the controls paint.

#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/BarresDefilement.h"
#include "platform/vcl/BarresOutils.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/EditionRiche.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/ListesDeroulantes.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Onglets.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/PanneauxDisposition.h"
#include "platform/vcl/SaisieSpin.h"
#include "platform/vcl/Saisies.h"
#include "platform/vcl/Separateurs.h"
#include "platform/vcl/Themes.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/ComparaisonImages.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

class VitrineControles : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        FFiche = Creer<TForm>(FApplication, CreateNew);
        FFiche->SetCaption(u"Contrôles standard");
        FFiche->SetBounds(40, 40, 900, 560);
    }
    void TearDown() override {
        FreeAndNil(FFiche);
        plateforme::ReinitialiserStyles();
        FreeAndNil(FApplication);
    }

    template <class T>
    T* Placer(TWinControl* AParent, int32_t AX, int32_t AY, int32_t AL, int32_t AH) {
        auto* c = new T(FFiche);
        c->SetParent(AParent);
        c->SetBounds(AX, AY, AL, AH);
        FControles.push_back(c);
        return c;
    }

    // Two columns of controls, a tool bar on top, a page control and a splitter at the bottom.
    void Remplir() {
        auto* images = new TImageList(FFiche, 16, 16);
        for (const TColor couleur : {clRed, clGreen, clBlue}) {
            TBitmap carre;
            carre.SetSize(16, 16);
            carre.Canvas()->Brush()->SetColor(couleur);
            carre.Canvas()->FillRect({0, 0, 16, 16});
            images->Add(&carre, nullptr);
        }
        auto* barre = Placer<TToolBar>(FFiche, 0, 0, 900, 26);
        barre->SetAlign(alTop);
        barre->SetImages(images);
        for (int32_t i = 2; i >= 0; --i) {
            auto* bouton = new TToolButton(FFiche);
            bouton->SetParent(barre);
            bouton->SetImageIndex(i);
        }

        auto* edit = Placer<TEdit>(FFiche, 10, 40, 200, 23);
        edit->SetText(u"Texte saisi");
        Placer<TMaskEdit>(FFiche, 10, 70, 200, 23)->SetEditMask(u"!99/99/0000;1;_");
        auto* memo = Placer<TMemo>(FFiche, 10, 100, 200, 60);
        memo->Lines()->Add(u"Première ligne");
        memo->Lines()->Add(u"Deuxième ligne");
        auto* riche = Placer<TRichEdit>(FFiche, 10, 170, 200, 60);
        riche->SetText(u"Texte riche souligné");
        riche->SetSelStart(6);
        riche->SetSelLength(5);
        auto* combo = Placer<TComboBox>(FFiche, 10, 240, 200, 23);
        combo->Items()->Add(u"Premier");
        combo->Items()->Add(u"Second");
        combo->SetItemIndex(0);
        auto* liste = Placer<TListBox>(FFiche, 10, 270, 200, 70);
        for (const char16_t* texte : {u"Alpha", u"Bêta", u"Gamma", u"Delta"})
            liste->Items()->Add(texte);
        liste->SetItemIndex(1);
        Placer<TSpinEdit>(FFiche, 10, 350, 100, 23)->SetValue(42);

        Placer<TButton>(FFiche, 230, 40, 90, 25)->SetCaption(u"&Valider");
        auto* case_ = Placer<TCheckBox>(FFiche, 230, 75, 150, 20);
        case_->SetCaption(u"Case à cocher");
        case_->SetChecked(true);
        Placer<TRadioButton>(FFiche, 230, 100, 150, 20)->SetCaption(u"Option un");
        Placer<TRadioButton>(FFiche, 230, 122, 150, 20)->SetCaption(u"Option deux");
        auto* etiquette = new TLabel(FFiche);
        etiquette->SetParent(FFiche);
        // AutoSize would first fit the empty caption, leaving a width that wraps at every
        // word, as the class library's label does: the bounds stay as given.
        etiquette->SetAutoSize(false);
        etiquette->SetBounds(230, 150, 150, 34);
        etiquette->SetWordWrap(true);
        etiquette->SetCaption(u"Un libellé assez long pour passer à la ligne");
        auto* groupe = Placer<TGroupBox>(FFiche, 400, 40, 220, 90);
        groupe->SetCaption(u"Groupe");
        auto* panneau = Placer<TPanel>(groupe, 10, 25, 200, 50);
        panneau->SetCaption(u"Panneau");
        auto* bevel = new TBevel(FFiche);
        bevel->SetParent(FFiche);
        bevel->SetBounds(400, 140, 220, 4);
        bevel->SetShape(bsTopLine);
        auto* forme = new TShape(FFiche);
        forme->SetParent(FFiche);
        forme->SetBounds(400, 150, 60, 40);
        forme->SetShape(stRoundRect);
        forme->Brush()->SetColor(clYellow);
        auto* image = new TImage(FFiche);
        image->SetParent(FFiche);
        image->SetBounds(470, 150, 32, 32);
        TBitmap dessin;
        images->GetBitmap(2, &dessin);
        image->Picture()->SetBitmap(&dessin);
        image->SetStretch(true);
        Placer<TScrollBar>(FFiche, 230, 200, 160, 17)->SetParams(30, 0, 100);
        Placer<TTrackBar>(FFiche, 400, 200, 220, 30)->SetPosition(4);

        auto* flux = Placer<TFlowPanel>(FFiche, 640, 40, 240, 90);
        for (const char16_t* texte : {u"Un", u"Deux", u"Trois", u"Quatre"})
            Placer<TButton>(flux, 0, 0, 70, 25)->SetCaption(texte);
        auto* grille = Placer<TGridPanel>(FFiche, 640, 140, 240, 90);
        for (const char16_t* texte : {u"A1", u"B1", u"A2", u"B2"})
            Placer<TPanel>(grille, 0, 0, 60, 30)->SetCaption(texte);
        auto* defilement = Placer<TScrollBox>(FFiche, 640, 240, 240, 100);
        Placer<TPanel>(defilement, 0, 0, 400, 200)->SetCaption(u"Contenu plus grand que la boîte");

        auto* pages = Placer<TPageControl>(FFiche, 0, 0, 900, 150);
        pages->SetAlign(alBottom);
        for (const char16_t* titre : {u"Général", u"Sécurité", u"Journal"}) {
            auto* page = new TTabSheet(FFiche);
            page->SetPageControl(pages);
            page->SetCaption(titre);
        }
        pages->SetActivePageIndex(1);
        auto* separateur = new TSplitter(FFiche);
        separateur->SetParent(FFiche);
        separateur->SetAlign(alBottom);
        separateur->SetTop(pages->Top() - 5);
    }

    void VerifierMontre() {
        FFiche->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FFiche->Widget()));
        for (TWinControl* c : FControles) {
            EXPECT_TRUE(c->Showing()) << plateforme::EnUtf8(c->ClassName());
            const QWidget* w = c->Widget();
            EXPECT_TRUE(w->isVisible()) << plateforme::EnUtf8(c->ClassName());
            // The peer sits where the bounds put it, in the parent's client area.
            const TPoint attendu = c->Parent()->ClientToScreen({c->Left(), c->Top()});
            const QPoint place = w->mapToGlobal(QPoint(0, 0));
            EXPECT_EQ(place.x(), attendu.X) << plateforme::EnUtf8(c->ClassName());
            EXPECT_EQ(place.y(), attendu.Y) << plateforme::EnUtf8(c->ClassName());
            EXPECT_EQ(w->width(), c->Width()) << plateforme::EnUtf8(c->ClassName());
        }
    }

    // The form as painted, against its reference; a few antialiased pixels may move. The
    // references are the offscreen look: under a real display (the capture script) the active
    // window shows its focus otherwise, so only a person looks then.
    ::testing::AssertionResult CommeReference(const std::string& ANom) {
        if (QGuiApplication::platformName() != u"offscreen") return ::testing::AssertionSuccess();
        const QImage image =
            FFiche->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return essais::ImageCommeReference(image, "platform/vcl/images/vitrine-" + ANom + ".png",
                                           {/*Canal*/ 8, /*Pixels*/ 200});
    }

    TApplication* FApplication = nullptr;
    TForm* FFiche = nullptr;
    std::vector<TWinControl*> FControles;
};

TEST_F(VitrineControles, EveryControlShowsInTheLightAndTheDarkStyle) {
    Remplir();
    VerifierMontre();
    essais::CapturerEcran("clair");
    EXPECT_TRUE(CommeReference("clair"));

    TMemoryStream flux;
    const std::string_view sombre = plateforme::TexteStyleSombre();
    flux.WriteBuffer(sombre.data(), static_cast<int64_t>(sombre.size()));
    flux.SetPosition(0);
    TStyleManager::SetStyle(TStyleManager::LoadFromStream(flux));
    ASSERT_TRUE(TStyleManager::IsCustomStyleActive());
    VerifierMontre();
    essais::CapturerEcran("sombre");
    EXPECT_TRUE(CommeReference("sombre"));
}

} // namespace
