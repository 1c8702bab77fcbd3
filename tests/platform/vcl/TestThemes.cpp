// Themes: a style loaded from its text, made active (its palette on the application's
// widgets, its colours through the style services), refused when it is no style, and the
// style hooks that see a control's messages first while a custom style is active.

#include "platform/vcl/Themes.h"

#include "platform/rtl/Flux.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/Panneaux.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPalette>
#include <QTest>

#include <cstring>

namespace {

TStyleServicesHandle Charger(std::string_view ATexte) {
    TMemoryStream flux;
    flux.WriteBuffer(ATexte.data(), static_cast<int64_t>(ATexte.size()));
    flux.SetPosition(0);
    return TStyleManager::LoadFromStream(flux);
}

class Themes : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        FFiche = Creer<TForm>(FApplication, CreateNew);
        FFiche->SetBounds(0, 0, 300, 200);
    }
    void TearDown() override {
        FreeAndNil(FFiche);
        plateforme::ReinitialiserStyles();
        FreeAndNil(FApplication);
    }
    TApplication* FApplication = nullptr;
    TForm* FFiche = nullptr;
};

TEST_F(Themes, LeStyleSombreColoreLesWidgetsPuisLeSystemeRevient) {
    const QColor baseSysteme = QApplication::palette().color(QPalette::Base);
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
    EXPECT_TRUE(StyleServices()->IsSystemStyle());
    EXPECT_EQ(clWindow, StyleServices()->GetSystemColor(clWindow));

    TStyleServicesHandle sombre = Charger(plateforme::TexteStyleSombre());
    TStyleManager::SetStyle(sombre);
    EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
    EXPECT_TRUE(StyleServices()->IsDark());
    EXPECT_EQ(u"Sombre", StyleServices()->Name());
    EXPECT_EQ(TColor(0x202020), StyleServices()->GetSystemColor(clWindow));
    EXPECT_EQ(TColor(0xF0F0F0), StyleServices()->GetStyleFontColor(sfWindowTextNormal));
    // A plain colour is not the style's.
    EXPECT_EQ(clRed, StyleServices()->GetSystemColor(clRed));
    auto* bouton = new TButton(FFiche);
    bouton->SetParent(FFiche);
    EXPECT_EQ(QColor(0x20, 0x20, 0x20), bouton->Widget()->palette().color(QPalette::Base));
    EXPECT_EQ(QColor(0x30, 0x30, 0x30), QApplication::palette().color(QPalette::Button));

    // The popup menus keep the system's look once their system hook is gone.
    TCustomStyleEngine::UnRegisterSysStyleHook(u"#32768", TSysPopupStyleHook::ClassInfo());
    QMenu menu;
    menu.ensurePolished();
    EXPECT_EQ(baseSysteme, QApplication::palette("QMenu").color(QPalette::Base));
    EXPECT_EQ(baseSysteme, menu.palette().color(QPalette::Base));

    EXPECT_EQ((std::vector<String>{u"Windows", u"Sombre"}), TStyleManager::StyleNames());
    TStyleManager::SetStyle(u"Windows");
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
    EXPECT_EQ(baseSysteme, QApplication::palette().color(QPalette::Base));
    EXPECT_FALSE(TStyleManager::TrySetStyle(u"Inconnu"));
    EXPECT_THROW(TStyleManager::SetStyle(u"Inconnu"), EStyleEngineException);
}

TEST_F(Themes, UnTexteQuiNEstPasUnStyleEstRefuse) {
    struct TCas {
        const char* Texte;
        const char16_t* Message;
    };
    const TCas cas[] = {
        {"Base=sombre\n", u"Le style n'est pas valide : Nom"},
        {"Nom=X\nBase=gris\n", u"Le style n'est pas valide : Base=gris"},
        {"Nom=X\nclInconnu=$00FFFFFF\n", u"Le style n'est pas valide : clInconnu=$00FFFFFF"},
        {"Nom=X\nclRed=$00FFFFFF\n", u"Le style n'est pas valide : clRed=$00FFFFFF"},
        {"Nom=X\nclWindow=pas une couleur\n",
         u"Le style n'est pas valide : clWindow=pas une couleur"},
        {"Nom=X\nune ligne sans égal\n", u"Le style n'est pas valide : une ligne sans égal"},
    };
    for (const TCas& c : cas) {
        try {
            Charger(c.Texte);
            ADD_FAILURE() << c.Texte;
        } catch (const ECustomStyleException& e) {
            EXPECT_EQ(String(c.Message), e.Message) << c.Texte;
        }
    }
    Charger("# commentaire\nNom=Deux\n");
    EXPECT_THROW(Charger("Nom=Deux\n"), EStyleEngineException);
}

// A hook that swallows BM_CLICK and counts what it saw.
class TCrochetEssai : public TButtonStyleHook {
    KT_CLASSE(TCrochetEssai, TButtonStyleHook)
public:
    using TButtonStyleHook::TButtonStyleHook;
    void WndProc(TMessage& AMessage) override {
        if (AMessage.Msg == BM_CLICK) {
            ++Avales;
            Handled = true;
        }
    }
    inline static int Avales = 0;
};
KT_DEFINIR_CLASSE(TCrochetEssai, TButtonStyleHook)

class TBoutonDerive : public TButton {
    KT_CLASSE(TBoutonDerive, TButton)
public:
    using TButton::TButton;
};
KT_DEFINIR_CLASSE(TBoutonDerive, TButton)

TEST_F(Themes, LeCrochetDeLaClasseVoitLesMessagesSousUnStylePersonnalise) {
    TCustomStyleEngine::RegisterStyleHook(TButton::ClassInfo(),
                                          ClasseCrochetStyle<TCrochetEssai>());
    EXPECT_THROW(TCustomStyleEngine::RegisterStyleHook(TButton::ClassInfo(),
                                                       ClasseCrochetStyle<TCrochetEssai>()),
                 EStyleEngineException);
    auto* bouton = new TBoutonDerive(FFiche);
    bouton->SetParent(FFiche);
    int clics = 0;
    bouton->OnClick = [&](TObject*) { ++clics; };
    FFiche->Show();

    // The system style: no hook.
    EXPECT_EQ(nullptr, TCustomStyleEngine::StyleHookOf(bouton));
    bouton->Perform(BM_CLICK, 0, 0);
    EXPECT_EQ(1, clics);

    // A custom style: the derived class finds its ancestor's hook, which takes BM_CLICK.
    TStyleManager::SetStyle(Charger(plateforme::TexteStyleClair()));
    ASSERT_NE(nullptr, TCustomStyleEngine::StyleHookOf(bouton));
    EXPECT_EQ(TCrochetEssai::ClassInfo(), TCustomStyleEngine::StyleHookOf(bouton)->ClassType());
    TCrochetEssai::Avales = 0;
    bouton->Perform(BM_CLICK, 0, 0);
    EXPECT_EQ(1, clics);
    EXPECT_EQ(1, TCrochetEssai::Avales);
    // A control made later gets it when its widget is polished.
    auto* second = new TButton(FFiche);
    second->SetParent(FFiche);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FFiche->Widget()));
    second->Widget()->ensurePolished();
    EXPECT_NE(nullptr, TCustomStyleEngine::StyleHookOf(second));

    TStyleManager::SetStyle(u"Windows");
    EXPECT_EQ(nullptr, TCustomStyleEngine::StyleHookOf(bouton));
    bouton->Perform(BM_CLICK, 0, 0);
    EXPECT_EQ(2, clics);
}

// Our own painting of system colours follows the active custom style for the controls whose
// style elements ask for it, and the fixed scheme otherwise (no style, the light one, or
// style elements without client nor font).
TEST_F(Themes, LaPeintureDesCouleursSystemeSuitLeStyleActifSelonLesStyleElements) {
    struct TCas {
        const char* Nom;
        std::string_view Style; // empty: the system's
        bool ElementsVides;
        bool Sombre;
    };
    const TCas cas[] = {
        {"systeme", {}, false, false},
        {"clair", plateforme::TexteStyleClair(), false, false},
        {"sombre", plateforme::TexteStyleSombre(), false, true},
        {"sombre sans elements", plateforme::TexteStyleSombre(), true, false},
    };
    const auto rvb = [](const QImage& AImage, int x, int y) {
        const QColor c = AImage.pixelColor(x, y);
        return RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                   static_cast<uint8_t>(c.blue()));
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        plateforme::ReinitialiserStyles();
        auto* fiche = Creer<TForm>(FApplication, CreateNew);
        fiche->SetBounds(0, 0, 200, 120);
        auto* panneau = new TPanel(fiche);
        panneau->SetParent(fiche);
        panneau->SetBounds(100, 10, 80, 60);
        panneau->SetCaption(u"");
        auto* libelle = new TLabel(fiche);
        libelle->SetParent(fiche);
        libelle->SetBounds(10, 80, 100, 30);
        libelle->Font()->SetColor(clWindowText);
        libelle->Font()->SetSize(20);
        libelle->SetCaption(u"\u2588\u2588");
        if (c.ElementsVides)
            for (TControl* controle : std::initializer_list<TControl*>{fiche, panneau, libelle})
                controle->StyleElements = {};
        if (!c.Style.empty()) TStyleManager::SetStyle(Charger(c.Style));
        fiche->Show();
        const QImage image = fiche->Widget()->grab().toImage();
        const TColorRef face = c.Sombre ? TColorRef(0x303030) : GetSysColor(COLOR_BTNFACE);
        const TColorRef texte = c.Sombre ? TColorRef(0xF0F0F0) : GetSysColor(COLOR_WINDOWTEXT);
        EXPECT_EQ(rvb(image, 50, 20), face) << "form";
        EXPECT_EQ(rvb(image, 140, 40), face) << "panel";
        bool texteVu = false;
        for (int x = 10; x < 110 && !texteVu; ++x)
            for (int y = 80; y < 110 && !texteVu; ++y)
                texteVu = rvb(image, x, y) == texte;
        EXPECT_TRUE(texteVu) << "label";
        // Outside painting, the colour translation stays the fixed scheme's.
        EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
        FreeAndNil(fiche);
    }
}

} // namespace
