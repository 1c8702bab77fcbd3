// The display engine of the server screens: a change of display asks the entity's log-in only
// when the user makes it, a tab keeps its picture in three states, the navigation bar names
// the display to show (the tab's current sub-display, or the tab itself) also on a click on
// the current tab, and draws its tabs: the current one a shape rounded on its left in the dark
// colour, the hovered one in the light colour, the others flat without separator; with a
// capture of the HTTP server's seven tabs.

#include "administration/screens/MoteurAffichageAS.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "administration/servers/EntiteAdministrable.h"
#include "administration/servers/OngletsServeurHttp.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/ImagesEssai.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An entity whose log-in the test answers, and counts.
class TEntiteEssai : public TEntiteAdministrable {
    KT_CLASSE(TEntiteEssai, TEntiteAdministrable)
public:
    TEntiteEssai() : TEntiteAdministrable(nullptr, nullptr, u"", u"") {}
    std::unique_ptr<TCollectionAffichage> CreerCollectionAffichage() override { return nullptr; }
    void SetAuthentificationNecessaire(bool) override {}
    uint8_t GetGenreEntite() override { return 2; }
    bool EstConnecte() override { return true; }
    void GetDescriptionErreurConnexion(String&) override {}
    bool Authentifier() override {
        ++Logins;
        return Accepter;
    }
    int Logins = 0;
    bool Accepter = true;
};
KT_DEFINIR_CLASSE(TEntiteEssai, TEntiteAdministrable)

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

LPARAM Point(int32_t X, int32_t Y) {
    return LPARAM((Y << 16) | (X & 0xFFFF));
}

TColor Rgb(TCanvas* ACanevas, int32_t X, int32_t Y) {
    return TColor(ColorToRGB(ACanevas->Pixel(X, Y)) & 0xFFFFFF);
}

// A strip of three 20 x 20 states: red, green, blue.
void EnregistrerImageTroisEtats() {
    QImage bande(60, 20, QImage::Format_ARGB32);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 20; ++y)
            bande.setPixel(x, y,
                           x < 20   ? qRgb(255, 0, 0)
                           : x < 40 ? qRgb(0, 255, 0)
                                    : qRgb(0, 0, 255));
    essais::EnregistrerRessourceGardee(u"ONGLET3ETATS", essais::OctetsImage(bande));
}

struct MoteurAffichage : ::testing::Test {
    void SetUp() override {
        plateforme::CreerApplicationQt();
        police_ = InstallerPoliceTessFont();
        Entite = Creer<TEntiteEssai>();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(100, 100, 500, 500);
        Jeu.CouleurClaire = 0xF0D8B8;
        Jeu.CouleurFoncee = 0x9C5A1E;
    }
    void TearDown() override {
        Fiche->Free();
        Onglets.reset();
        Entite->Liberer();
        if (police_) RemoveFontMemResourceEx(police_);
    }
    TOngletAS* Onglet(const char16_t* AId, const char16_t* ALibelle) {
        if (!Onglets) Onglets = std::make_unique<TOnglets>(nullptr);
        auto* o = Creer<TOngletAS>(Onglets.get(), AId, Entite);
        o->SetLibelle(ALibelle);
        return o;
    }
    TKtControleCollectionAffichageAS* Barre() {
        auto* b = Creer<TKtControleCollectionAffichageAS>(Fiche);
        b->SetParent(Fiche);
        b->SetBounds(0, 0, 220, 460);
        b->SetJeuxCouleurs(Jeu);
        b->OnChangementAffichage = [this](TKtControleCollectionAffichageAS*, TAffichageAS* A) {
            Montres.push_back(A ? U8(A->Identifiant()) : std::string("-"));
        };
        return b;
    }
    static TGraphicOngletAS* Graphique(TKtControleCollectionAffichageAS* B, TObjetAffichage* O) {
        return dynamic_cast<TGraphicOngletAS*>(B->OngletDeObjet(O));
    }
    static void Cliquer(TGraphicTab* T) {
        T->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 10));
        T->Perform(WM_LBUTTONUP, 0, Point(10, 10));
    }

    TEntiteEssai* Entite = nullptr;
    std::unique_ptr<TCollectionAffichage> Onglets;
    TForm* Fiche = nullptr;
    TJeuxCouleurs Jeu;
    std::vector<std::string> Montres;

private:
    void* police_ = nullptr;
};

// The user's change asks the entity's log-in and follows its answer; the program's change
// never asks.
TEST_F(MoteurAffichage, LeLoginNEstDemandeQuAuChangementDeLUtilisateur) {
    struct Cas {
        const char* Nom;
        bool DeLUtilisateur, LoginAccepte;
        bool Change;
        int Logins;
    };
    const Cas cas[] = {
        {"by code, log-in refused", false, false, true, 0},
        {"by the user, log-in accepted", true, true, true, 1},
        {"by the user, log-in refused", true, false, false, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Onglets.reset();
        TOngletAS* a = Onglet(u"A", u"a");
        TOngletAS* b = Onglet(u"B", u"b");
        Onglets->SetObjetAffichageCourant(a);
        Entite->Logins = 0;
        Entite->Accepter = c.LoginAccepte;
        EXPECT_EQ(c.Change, b->Selectionner(false, c.DeLUtilisateur));
        EXPECT_EQ(c.Change ? b : a, Onglets->ObjetAffichageCourant());
        EXPECT_EQ(c.Logins, Entite->Logins);
    }
}

// The three states are cut from one picture; none freed by nil, and the caption then starts
// at the tab's left edge.
TEST_F(MoteurAffichage, ImageDeLOngletEnTroisEtats) {
    EnregistrerImageTroisEtats();
    TOngletAS* o = Onglet(u"A", u"Avec image");
    o->SetImage(u"ONGLET3ETATS");
    const TColor attendues[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (uint8_t e = 0; e < 3; ++e) {
        SCOPED_TRACE(int(e));
        TKtPngImage* image = o->ImageEtat(TOngletAS::EtatImage(e));
        ASSERT_TRUE(image);
        EXPECT_EQ(20, image->Width());
        TBitmap bitmap(20, 20);
        bitmap.Canvas()->Draw(0, 0, image);
        EXPECT_EQ(attendues[e], Rgb(bitmap.Canvas(), 10, 10));
    }
    TKtControleCollectionAffichageAS* b = Barre();
    b->SetCollection(Onglets.get());
    TGraphicOngletAS* g = Graphique(b, o);
    ASSERT_TRUE(g);
    EXPECT_EQ(22, g->RectTexte().Left) << "1.1 x the picture's width";

    o->SetImage(nullptr);
    for (uint8_t e = 0; e < 3; ++e)
        EXPECT_EQ(nullptr, o->ImageEtat(TOngletAS::EtatImage(e)));
    EXPECT_EQ(0, g->RectTexte().Left);
    EXPECT_EQ(g->Width(), g->RectTexte().Right);
}

// The picture a tab draws on its left: highlighted for the current and the hovered tab, normal
// for the others, disabled for a disabled tab or bar.
TEST_F(MoteurAffichage, ImageSelonLEtatDeLOnglet) {
    EnregistrerImageTroisEtats();
    TOngletAS* courant = Onglet(u"A", u"Courant");
    TOngletAS* survole = Onglet(u"B", u"Survolé");
    TOngletAS* normal = Onglet(u"C", u"Normal");
    TOngletAS* inactif = Onglet(u"D", u"Inactif");
    for (TOngletAS* o : {courant, survole, normal, inactif})
        o->SetImage(u"ONGLET3ETATS");
    inactif->SetVisible(false);
    Onglets->SetObjetAffichageCourant(courant);
    TKtControleCollectionAffichageAS* b = Barre();
    b->SetCollection(Onglets.get());
    Graphique(b, survole)->Perform(CM_MOUSEENTER, 0, 0);

    constexpr TColor rouge = 0x0000FF, vert = 0x00FF00, bleu = 0xFF0000;
    struct Cas {
        const char* Nom;
        TOngletAS* Onglet;
        bool BarreActive;
        TColor Attendue;
    };
    const Cas cas[] = {
        {"current", courant, true, bleu},      {"hovered", survole, true, bleu},
        {"other", normal, true, rouge},        {"disabled tab", inactif, true, vert},
        {"disabled bar", normal, false, vert},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        b->SetEnabled(c.BarreActive);
        TGraphicOngletAS* g = Graphique(b, c.Onglet);
        EXPECT_EQ(c.Onglet->ImageEtat(c.Attendue == bleu    ? TOngletAS::eiSurbrillance
                                      : c.Attendue == rouge ? TOngletAS::eiNormal
                                                            : TOngletAS::eiDesactive),
                  g->ImageAffichee());
        TBitmap bitmap(g->Width(), g->Height());
        g->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bitmap.Canvas()), 0);
        EXPECT_EQ(c.Attendue, Rgb(bitmap.Canvas(), 10, g->Height() / 2));
    }
}

// Which display the bar names, given at once for the current tab and on each choice: the tab
// itself without sub-displays or when none is visible by access right, else the current
// sub-display; a click on the current tab names it again.
TEST_F(MoteurAffichage, LAffichageMontreSelonLaSousCollection) {
    TOngletAS* seul = Onglet(u"SEUL", u"Seul");
    TOngletAS* caches = Onglet(u"CACHES", u"Sous-affichages cachés");
    TOngletAS* avec = Onglet(u"AVEC", u"Avec sous-affichages");
    Creer<TAffichageAS>(caches->SousCollection(), u"C1", Entite)->SetVisibleDroitAcces(false);
    Creer<TAffichageAS>(avec->SousCollection(), u"S1", Entite);
    auto* s2 = Creer<TAffichageAS>(avec->SousCollection(), u"S2", Entite);
    avec->SousCollection()->SetObjetAffichageCourant(s2);
    TOngletAS* sansCourant = Onglet(u"SANSCOURANT", u"Aucun sous-affichage courant");
    Creer<TAffichageAS>(sansCourant->SousCollection(), u"N1", Entite);
    Onglets->SetObjetAffichageCourant(seul);

    TKtControleCollectionAffichageAS* b = Barre();
    b->SetCollection(Onglets.get());
    EXPECT_EQ((std::vector<std::string>{"SEUL"}), Montres);
    Cliquer(Graphique(b, caches));
    Cliquer(Graphique(b, sansCourant));
    Cliquer(Graphique(b, avec));
    Cliquer(Graphique(b, avec));
    EXPECT_EQ((std::vector<std::string>{"SEUL", "CACHES", "SANSCOURANT", "S2", "S2"}), Montres);
    EXPECT_EQ(s2, b->AffichageChoisi());
    // Each click is the user's: the tab and its current sub-display are both asked.
    EXPECT_EQ(6, Entite->Logins);

    // A refused log-in shows nothing new; an empty bar forgets its choice.
    Entite->Accepter = false;
    Cliquer(Graphique(b, seul));
    EXPECT_EQ(5u, Montres.size());
    EXPECT_EQ(avec, Onglets->ObjetAffichageCourant());
    b->SetCollection(nullptr);
    EXPECT_EQ(nullptr, b->AffichageChoisi());
    EXPECT_TRUE(b->Onglets().empty());
}

// The tabs are stacked, each as high as the larger of 1.1 x its picture and three lines of
// "0".
TEST_F(MoteurAffichage, OngletsEmpilesALeurHauteur) {
    EnregistrerImageTroisEtats();
    Onglet(u"A", u"Sans image");
    Onglet(u"B", u"Avec image")->SetImage(u"ONGLET3ETATS");
    TKtControleCollectionAffichageAS* b = Barre();
    b->SetCollection(Onglets.get());
    int32_t y = 0;
    for (TGraphicTab* t : b->Onglets()) {
        auto* g = dynamic_cast<TGraphicOngletAS*>(t);
        ASSERT_TRUE(g);
        EXPECT_EQ(y, t->Top());
        EXPECT_EQ(b->Width(), t->Width());
        const int32_t texte = 3 * t->Canvas()->TextHeight(u"0");
        EXPECT_EQ(std::max(texte, g->ImageAffichee() ? 22 : 0), g->HauteurOnglet());
        EXPECT_EQ(std::max(40, g->HauteurOnglet()), t->Height());
        y += t->Height();
    }
}

// The look of a tab on pixels and on the recording canvas, in both themes.
TEST_F(MoteurAffichage, AspectDesOnglets) {
    const bool ancien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre ? "dark" : "light");
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombre;
        const TColor fond = KtJeuxCouleurs::CouleurFondPanneau();
        Onglets.reset();
        TOngletAS* courant = Onglet(u"A", u"Courant");
        TOngletAS* survole = Onglet(u"B", u"Survolé");
        TOngletAS* normal = Onglet(u"C", u"Normal");
        Onglets->SetObjetAffichageCourant(courant);
        TKtControleCollectionAffichageAS* b = Barre();
        b->SetCollection(Onglets.get());
        Graphique(b, survole)->Perform(CM_MOUSEENTER, 0, 0);

        struct Cas {
            const char* Nom;
            TOngletAS* Onglet;
            TColor Forme; // across the tab and at its square right corners
            TColor Texte;
        };
        const Cas cas[] = {
            {"current", courant, Jeu.CouleurFoncee, 0xFFFFFF},
            {"hovered", survole, Jeu.CouleurClaire, 0x4B4B4B},
            {"other", normal, fond, 0x4B4B4B},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.Nom);
            TGraphicOngletAS* g = Graphique(b, c.Onglet);
            TBitmap bitmap(g->Width(), g->Height());
            essais::TCanevasEnregistreur canevas(bitmap.Canvas());
            g->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&canevas)), 0);
            TCanvas* px = bitmap.Canvas();
            const int32_t w = g->Width(), h = g->Height();
            // Beyond the caption, which starts at the left edge.
            EXPECT_EQ(c.Forme, Rgb(px, w - 3, h / 2));
            EXPECT_EQ(c.Forme, Rgb(px, w - 1, 0));
            EXPECT_EQ(c.Forme, Rgb(px, w - 1, h - 1));
            // Rounded on the left: the corners keep the panel's background.
            EXPECT_EQ(fond, Rgb(px, 0, 0));
            EXPECT_EQ(fond, Rgb(px, 0, h - 1));
            // No separator line between tabs.
            EXPECT_TRUE(canevas.Avec("LineTo").empty());
            const auto textes = canevas.Textes();
            ASSERT_FALSE(textes.empty());
            for (const essais::TPrimitive* t : textes) {
                EXPECT_EQ(c.Texte, t->Etat.CouleurPolice);
                EXPECT_EQ(b->Font()->Name(), t->Etat.Police);
                EXPECT_TRUE(t->Etat.StylePolice == TFontStyles{});
                EXPECT_EQ(U8(c.Onglet->Libelle()), U8(t->Texte));
            }
        }
        b->Free();
    }
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ancien;
}

// The bar with the seven tabs of a local HTTP server, the security settings current and the
// journal under the mouse.
TEST_F(MoteurAffichage, CaptureOngletsServeurHttp) {
    const bool ancien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    for (const bool sombre : {false, true}) {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombre;
        Fiche->Free();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(100, 100, 260, 420);
        Fiche->SetColor(KtJeuxCouleurs::CouleurFondPanneau());
        Onglets = OngletsServeurHttp::Creer(Entite, true, {}, [] { return uint8_t{3}; });
        ASSERT_EQ(7, Onglets->Nombre());
        Onglets->SetObjetAffichageCourant(Onglets->GetItemFromID(u"PARAMETRESSECURITE"));
        TKtControleCollectionAffichageAS* b = Barre();
        b->SetBounds(10, 10, 230, 390);
        b->SetCollection(Onglets.get());
        ASSERT_EQ(7u, b->Onglets().size());
        EXPECT_EQ((std::vector<std::string>{"PARAMETRESSECURITE"}), Montres);
        Montres.clear();
        Graphique(b, Onglets->GetItemFromID(u"JOURNALADMIN"))->Perform(CM_MOUSEENTER, 0, 0);
        Fiche->Show();
        essais::CapturerEcran(sombre ? "sombre" : "clair");
    }
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ancien;
}

} // namespace
