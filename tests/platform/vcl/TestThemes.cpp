// Themes: a style loaded from its text, made active (its palette on the application's
// widgets, its colours through the style services), refused when it is no style, and the
// style hooks that see a control's messages first while a custom style is active.

#include "platform/vcl/Themes.h"

#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/BarresOutils.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/EditionRiche.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/Saisies.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPalette>
#include <QTest>

#include <cstring>
#include <functional>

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
        auto* barre = new TToolBar(fiche);
        barre->SetParent(fiche);
        barre->SetAlign(alNone);
        barre->SetBounds(10, 40, 80, 26);
        if (c.ElementsVides)
            for (TControl* controle :
                 std::initializer_list<TControl*>{fiche, panneau, libelle, barre})
                controle->StyleElements = {};
        if (!c.Style.empty()) TStyleManager::SetStyle(Charger(c.Style));
        fiche->Show();
        const QImage image = fiche->Widget()->grab().toImage();
        const TColorRef face = c.Sombre ? TColorRef(0x303030) : GetSysColor(COLOR_BTNFACE);
        const TColorRef texte = c.Sombre ? TColorRef(0xF0F0F0) : GetSysColor(COLOR_WINDOWTEXT);
        EXPECT_EQ(rvb(image, 50, 20), face) << "form";
        EXPECT_EQ(rvb(image, 140, 40), face) << "panel";
        EXPECT_EQ(rvb(image, 50, 55), face) << "tool bar";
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

// The editing controls set their own Qt colours from Color and Font: system colours among
// them follow the active custom style (the background with seClient, the text with seFont),
// already made or made under the style, and come back when the style goes.
TEST_F(Themes, LesSaisiesPrennentLesCouleursDuStyleSelonLeursElements) {
    struct TCas {
        const char* Nom;
        std::function<TWinControl*(TWinControl*)> Creer;
    };
    const auto creer = [](auto* AControle, TWinControl* AParent) -> TWinControl* {
        AControle->SetParent(AParent);
        AControle->SetBounds(10, 10, 120, 40);
        return AControle;
    };
    const TCas cas[] = {
        {"edit", [&](TWinControl* P) { return creer(new TEdit(P), P); }},
        {"masked edit", [&](TWinControl* P) { return creer(new TMaskEdit(P), P); }},
        {"memo", [&](TWinControl* P) { return creer(new TMemo(P), P); }},
        {"rich edit", [&](TWinControl* P) { return creer(new TRichEdit(P), P); }},
    };
    const auto couleur = [](TColorRef ARgb) {
        return QColor(GetRValue(ARgb), GetGValue(ARgb), GetBValue(ARgb));
    };
    const auto paletteDe = [](TWinControl* AControle) { return AControle->Widget()->palette(); };
    const QColor fondSysteme = couleur(GetSysColor(COLOR_WINDOW));
    const QColor texteSysteme = couleur(GetSysColor(COLOR_WINDOWTEXT));
    const QColor fondSombre(0x20, 0x20, 0x20), texteSombre(0xF0, 0xF0, 0xF0);
    TStyleServicesHandle sombre = Charger(plateforme::TexteStyleSombre());
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TWinControl* avant = c.Creer(FFiche);
        EXPECT_EQ(fondSysteme, paletteDe(avant).color(QPalette::Base));
        EXPECT_EQ(texteSysteme, paletteDe(avant).color(QPalette::Text));
        TWinControl* sansFond = c.Creer(FFiche);
        sansFond->StyleElements = {seFont};
        TWinControl* couleurPropre = c.Creer(FFiche);
        couleurPropre->SetColor(clYellow);

        TStyleManager::SetStyle(sombre);
        TWinControl* apres = c.Creer(FFiche);
        for (TWinControl* controle : {avant, apres}) {
            EXPECT_EQ(fondSombre, paletteDe(controle).color(QPalette::Base));
            EXPECT_EQ(texteSombre, paletteDe(controle).color(QPalette::Text));
        }
        EXPECT_EQ(fondSysteme, paletteDe(sansFond).color(QPalette::Base));
        EXPECT_EQ(texteSombre, paletteDe(sansFond).color(QPalette::Text));
        EXPECT_EQ(QColor(Qt::yellow), paletteDe(couleurPropre).color(QPalette::Base));

        TStyleManager::SetStyle(u"Windows");
        for (TWinControl* controle : {avant, apres, sansFond}) {
            EXPECT_EQ(fondSysteme, paletteDe(controle).color(QPalette::Base));
            EXPECT_EQ(texteSysteme, paletteDe(controle).color(QPalette::Text));
        }
        for (TWinControl* controle : {avant, apres, sansFond, couleurPropre})
            delete controle;
    }
}

// The box of a check box and the circle of a radio button stand out from the background under
// any style: a dark style's background would otherwise give Qt's frame no contrast.
TEST_F(Themes, LesCasesEtLesBoutonsRadioSeDetachentDuFond) {
    struct TCas {
        const char* Nom;
        std::string_view Style; // empty: the system's
        bool Radio;
    };
    const TCas cas[] = {
        {"check box, dark", plateforme::TexteStyleSombre(), false},
        {"radio button, dark", plateforme::TexteStyleSombre(), true},
        {"check box, system", {}, false},
        {"radio button, system", {}, true},
        {"check box, light", plateforme::TexteStyleClair(), false},
        {"radio button, light", plateforme::TexteStyleClair(), true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        plateforme::ReinitialiserStyles();
        if (!c.Style.empty()) TStyleManager::SetStyle(Charger(c.Style));
        // The focus elsewhere: Qt frames a focused box in the highlight colour.
        auto* champ = new TEdit(FFiche);
        champ->SetParent(FFiche);
        champ->SetBounds(150, 10, 100, 24);
        TButtonControl* bouton = c.Radio ? static_cast<TButtonControl*>(new TRadioButton(FFiche))
                                         : new TCheckBox(FFiche);
        bouton->SetParent(FFiche);
        bouton->SetBounds(10, 10, 120, 20);
        bouton->SetCaption(u"Option");
        FFiche->Show();
        const QImage image = FFiche->Widget()->grab().toImage();
        // Along the middle row, from the left: the first pixel off the background is the
        // frame's.
        const int y = 20;
        const int fond = qGray(image.pixel(5, y));
        int contraste = 0;
        for (int x = 10; x < 40 && contraste == 0; ++x)
            contraste = std::abs(qGray(image.pixel(x, y)) - fond);
        EXPECT_GE(contraste, 0x20);
        FFiche->Hide();
        delete bouton;
        delete champ;
    }
}

} // namespace
