// A cell record painted by the grid on a recording canvas, in both themes: the back (state,
// custom, total, hatching, input field), the picture elements from either side or centred,
// an in-cell control held to its share, the kinds' painters (mail addresses in red), split
// cells, the CSV text of its own, the record's font, and which cells leave a hint zone.

#include "lists/grid/PeintreInfosCell.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtDrawControls.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/grid/KorvaListe.h"
#include "platform/vcl/Images.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/ImageEssai.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using essais::TCanevasEnregistreur;
using essais::TPrimitive;

namespace {

using E = TListOrmelDrawState;

using essais::TImageEssai;

// An in-cell control that notes its paintings.
class TControleEssai : public TDrawControl {
    KT_CLASSE(TControleEssai, TDrawControl)
public:
    using TDrawControl::TDrawControl;
    void Dessiner() override {
        ++Dessins;
        Rect = GetRect();
    }
    int32_t LargeurCalculee() override { return Naturelle; }
    int32_t Naturelle = 60;
    int Dessins = 0;
    TRect Rect;
};

// The grid with the image cache replaced by the test's pictures.
class TGrilleInfos : public TKorvaListe {
    KT_CLASSE(TGrilleInfos, TKorvaListe)
public:
    TGrilleInfos() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    std::map<String, TGraphic*> Images;
    TGraphic* ImageNommee(const String& ANom) override {
        auto it = Images.find(ANom);
        return it == Images.end() ? nullptr : it->second;
    }
};

} // namespace

KT_DEFINIR_CLASSE(TControleEssai, TDrawControl)
KT_DEFINIR_CLASSE(TGrilleInfos, TKorvaListe)

namespace {

class PeintreInfosCell : public testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Grille = Creer<TGrilleInfos>();
        Grille->SetCanvasSubstitut(&Canevas);
        KtJeuxCouleurs::InitialiserPolice(Canevas.Font(), {}, 8, clWindowText);
        Sombre(false);
        S = Grille->Peintres().EspaceElements();
        Cote = Grille->CarreInterieur(TRect{0, 0, 10, 10}, 1).Width();
    }
    void TearDown() override {
        Grille->SetCanvasSubstitut(nullptr);
        Grille->Free();
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = FAncien;
    }
    void Sombre(bool ASombre) {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre;
        Grille->Peintres().AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
        Grille->Peintres().PrendreCouleurSelection();
    }
    void Peindre(TypeInfosCell& C, E AEtat = {}, bool ACumulEditable = false) {
        C.FCellRect = Cellule;
        Canevas.Vider();
        Grille->DrawHints().clear();
        Grille->DessinerInfosCell(C, AEtat, ACumulEditable);
    }
    std::vector<const TPrimitive*> Avec(const std::string& ANom) const {
        return Canevas.Avec(ANom);
    }
    std::vector<const TPrimitive*> Textes() const { return Canevas.Textes(); }
    static TRect RectDe(const TPrimitive& P) { return P.Rect(); }
    static TypeInfoChar Glyphe(const String& AHint = {}) {
        TypeInfoChar g;
        g.CreateBasic(Char(0xE901), TColor(0x0000FF), efsNormal, rGrand);
        g.HintTessFont = AHint;
        return g;
    }

    bool FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    TCanevasEnregistreur Canevas;
    TGrilleInfos* Grille = nullptr;
    const TRect Cellule{20, 40, 220, 62};
    int32_t S = 0;
    int32_t Cote = 0;
};

// The back by the record and the state, in both themes.
TEST_F(PeintreInfosCell, FondsDansLesDeuxThemes) {
    for (const bool sombre : {false, true}) {
        Sombre(sombre);
        const std::string theme = sombre ? "dark" : "light";
        TypeInfosCell c;
        c.CreateStd(u"Texte", taLeftJustify, {});
        Peindre(c, E{gdAlternate1});
        EXPECT_EQ(sombre ? 0x9C9C9C : 0xF8F8F8, Avec("FillRect").at(0)->Etat.CouleurPinceau)
            << theme;
        EXPECT_EQ(Cellule, RectDe(*Avec("FillRect").at(0)));
        ASSERT_EQ(1u, Textes().size()) << theme;

        c.SetCustomBkgColor(0x00FFFF);
        Peindre(c, E{gdAlternate1});
        EXPECT_EQ(0x00FFFF, Avec("FillRect").at(0)->Etat.CouleurPinceau) << theme;

        // A total: the total's back and font over the state's.
        TypeInfosCell t;
        t.CreateStd(u"12", taRightJustify, {});
        t.AppliquerLookTotal(tsDarkTotal);
        Peindre(t, E{gdAlternate1});
        const auto remplis = Avec("FillRect");
        ASSERT_EQ(2u, remplis.size()) << theme;
        EXPECT_EQ(0x4B4B4B, remplis[1]->Etat.CouleurPinceau) << theme;
        EXPECT_EQ(TColor(0xFFFFFF), Textes().at(0)->Etat.CouleurPolice) << theme;
    }
}

TEST_F(PeintreInfosCell, HachuresEtChampSaisissable) {
    TypeInfosCell c;
    c.CreateStd(u"x", taLeftJustify, {});
    c.BrushHatch = cbhDiagCross;
    c.HatchColor = 0x0000C0;
    Peindre(c);
    const auto cadres = Avec("Rectangle");
    ASSERT_EQ(1u, cadres.size());
    EXPECT_EQ(Cellule, RectDe(*cadres[0]));
    EXPECT_EQ(bsDiagCross, cadres[0]->Etat.StylePinceau);
    EXPECT_EQ(0x0000C0, cadres[0]->Etat.CouleurPinceau);
    // The text after the hatching, on a clear brush.
    EXPECT_EQ(bsClear, Textes().at(0)->Etat.StylePinceau);

    // A fixed editable cell gets the input-field look: the fill, then the field and its bands.
    TypeInfosCell f;
    f.CreateStd(u"x", taLeftJustify, {});
    Peindre(f, E{gdFixed});
    EXPECT_EQ(4u, Avec("FillRect").size());
    Peindre(f, E{gdFixed, gdNotEditable});
    EXPECT_EQ(1u, Avec("FillRect").size());
}

// On an editable grouping line the back stays as painted and the text is bold, in the colour
// contrasting with the back.
TEST_F(PeintreInfosCell, SurUneLigneDeCumulSaisissable) {
    TypeInfosCell c;
    c.CreateStd(u"Groupe", taLeftJustify, {});
    Canevas.Brush()->SetColor(0x402010);
    Peindre(c, E{}, true);
    EXPECT_TRUE(Avec("FillRect").empty());
    ASSERT_EQ(1u, Textes().size());
    EXPECT_TRUE(Textes()[0]->Etat.StylePolice.Contient(fsBold));
    EXPECT_EQ(TColor(0xFFFFFF), Textes()[0]->Etat.CouleurPolice);
}

TEST_F(PeintreInfosCell, CelluleDesactiveeIgnoreLEnregistrement) {
    TypeInfosCell c;
    c.CreateStd(u"Texte", taLeftJustify, u"Indice");
    c.AddElementsToCell({TElementInfo::CreateTessFont(Glyphe(), taVerticalCenter)}, taLeftJustify);
    Peindre(c, E{gdDeactivate});
    EXPECT_TRUE(Textes().empty());
    ASSERT_EQ(1u, Avec("FillRect").size());
    EXPECT_EQ(Grille->Peintres().CouleursEtats()[8], Avec("FillRect")[0]->Etat.CouleurPinceau);
    EXPECT_EQ(1u, Avec("LineTo").size());
    EXPECT_TRUE(Grille->DrawHints().empty());
}

// Which records leave a hint zone over the cell.
TEST_F(PeintreInfosCell, ZonesDIndice) {
    struct Cas {
        const char* nom;
        std::function<void(TypeInfosCell&)> creer;
        bool zone;
    };
    const Cas cas[] = {
        {"text", [](TypeInfosCell& c) { c.CreateStd(u"a", taLeftJustify, u"h"); }, true},
        {"number 5", [](TypeInfosCell& c) { c.CreateNombre(5, 0, azVide, false); }, true},
        {"number 0", [](TypeInfosCell& c) { c.CreateNombre(0, 0, azDefaut, false); }, false},
        {"duration 0", [](TypeInfosCell& c) { c.CreateDuree(0, {}, azVide); }, false},
        {"value 0", [](TypeInfosCell& c) { c.CreateValTexte(0, u"kg", {}, 0, azDefaut); }, false},
        {"amount 0", [](TypeInfosCell& c) { c.CreateMonetaire(Currency{}, 2, {}, false); }, true},
        {"no kind", [](TypeInfosCell&) {}, false},
    };
    for (const Cas& c : cas) {
        TypeInfosCell cellule;
        c.creer(cellule);
        cellule.FHint = u"Indice";
        Peindre(cellule);
        const auto& zones = Grille->DrawHints();
        ASSERT_EQ(c.zone ? 1u : 0u, zones.size()) << c.nom;
        if (c.zone) {
            EXPECT_EQ(Cellule, zones[0].FRect) << c.nom;
            EXPECT_FALSE(zones[0].FPicto) << c.nom;
        }
    }
}

// A list of addresses that is not well formed shows in the toolkit red (its light variant on
// the selection, which only the dark theme keeps).
TEST_F(PeintreInfosCell, AdressesMail) {
    struct Cas {
        const char16_t* texte;
        bool sombre;
        E etat;
        TColor attendue;
    };
    // Markers for the toolkit red of the theme and its light variant.
    constexpr TColor rouge = 1, rougeClair = 2;
    const Cas cas[] = {
        {u"jean@exemple.fr", false, E{}, 0},
        {u"jean@exemple", false, E{}, rouge},
        {u"jean@exemple.fr; x", false, E{}, rouge},
        {u"jean@exemple", true, E{}, rouge},
        {u"jean@exemple", true, E{gdSelected}, rougeClair},
        {u"jean@exemple", false, E{gdSelected}, clHighlightText},
    };
    for (const Cas& c : cas) {
        Sombre(c.sombre);
        TypeInfosCell cellule;
        cellule.CreateMail(c.texte);
        Peindre(cellule, c.etat);
        ASSERT_EQ(1u, Textes().size());
        const TColor attendue = c.attendue == 0 ? Grille->Peintres().CouleurPoliceEtat(c.etat, 0)
                                : c.attendue == rouge      ? KtJeuxCouleurs::CouleurRouge(false)
                                : c.attendue == rougeClair ? KtJeuxCouleurs::CouleurRouge(true)
                                                           : c.attendue;
        EXPECT_EQ(attendue, Textes()[0]->Etat.CouleurPolice)
            << plateforme::EnUtf8(c.texte) << (c.sombre ? " dark" : " light");
    }
}

// Elements from the left and from the right take their room; the text goes between them.
TEST_F(PeintreInfosCell, ElementsAGaucheEtADroite) {
    TImageEssai image(12, 12);
    Grille->Images[u"pastille"] = &image;
    TypeInfosCell c;
    c.CreateStd(u"Milieu", taLeftJustify, {});
    c.AddElementsToCell({TElementInfo::CreatePng(u"pastille", u"Pastille", taVerticalCenter)},
                        taLeftJustify);
    c.AddElementsToCell({TElementInfo::CreatePng(u"pastille", {}, taVerticalCenter),
                         TElementInfo::CreatePng(u"pastille", {}, taVerticalCenter)},
                        taRightJustify);
    Peindre(c);
    ASSERT_EQ(3u, image.Dessins.size());
    EXPECT_EQ(Cellule.Left + S, image.Dessins[0].Left);
    EXPECT_EQ(Cellule.Right - S, image.Dessins[1].Right);
    EXPECT_EQ(image.Dessins[1].Left - S, image.Dessins[2].Right);
    ASSERT_EQ(1u, Textes().size());
    EXPECT_GE(Textes()[0]->Arguments[0], image.Dessins[0].Right + S);
    // The element's hint over the picture.
    const auto& zones = Grille->DrawHints();
    ASSERT_EQ(1u, zones.size());
    EXPECT_TRUE(zones[0].FPicto);
    EXPECT_EQ(image.Dessins[0], zones[0].FRect);
}

// Centre elements are centred as a group and no text is drawn.
TEST_F(PeintreInfosCell, ElementsAuCentreSansTexte) {
    TImageEssai image(10, 10);
    Grille->Images[u"p"] = &image;
    TypeInfosCell c;
    c.CreateStd(u"Caché", taLeftJustify, {});
    c.AddElementsToCell({TElementInfo::CreatePng(u"p", {}, taVerticalCenter),
                         TElementInfo::CreatePng(u"p", {}, taVerticalCenter)},
                        taCenter);
    Peindre(c);
    EXPECT_TRUE(Textes().empty());
    ASSERT_EQ(2u, image.Dessins.size());
    const int32_t gauche = Cellule.Left + (Cellule.Width() - 2 * Cote - S) / 2;
    // Each picture centred in its slot of the element box's width.
    EXPECT_EQ(gauche + (Cote - 10) / 2, image.Dessins[0].Left);
    EXPECT_EQ(gauche + Cote + S + (Cote - 10) / 2, image.Dessins[1].Left);
}

// An in-cell control is narrowed to its share, placed, shown, given the back and painted.
TEST_F(PeintreInfosCell, ControleDansLaCellule) {
    auto* controle = Creer<TControleEssai>(nullptr, nullptr, nullptr, false, crDefault);
    struct Cas {
        int32_t naturelle;
        int32_t largeur;
    };
    // Alone in a 200 px cell: the share is 200 - 2 S.
    const Cas cas[] = {{60, 60}, {500, 200 - 2 * S}};
    for (const Cas& k : cas) {
        controle->Naturelle = k.naturelle;
        controle->Dessins = 0;
        controle->SetVisible(false);
        TypeInfosCell c;
        c.CreateDrawControl(controle, taLeftJustify, taVerticalCenter);
        Peindre(c, E{gdAlternate1});
        EXPECT_TRUE(controle->Visible);
        EXPECT_EQ(1, controle->Dessins);
        EXPECT_EQ(k.largeur, controle->Rect.Width()) << k.naturelle;
        EXPECT_EQ(Cellule.Left + S, controle->Rect.Left);
        EXPECT_EQ(&Canevas, controle->Canvas);
        EXPECT_EQ(TColor(0xF8F8F8), controle->Colors.FBackgroundColor);
    }
    controle->Free();
}

TEST_F(PeintreInfosCell, CelluleDecoupee) {
    TypeInfosCell a, b;
    a.CreateStd(u"Gauche", taLeftJustify, {});
    b.CreateStd(u"Droite", taLeftJustify, {});
    TypeInfosCell c;
    c.CreateSplit({a, b}, {}, sHorizontal);
    c.FHint = u"Découpée";
    Peindre(c);
    const auto textes = Textes();
    ASSERT_EQ(2u, textes.size());
    EXPECT_EQ(String(u"Gauche"), textes[0]->Texte);
    EXPECT_LT(textes[0]->Arguments[0], Cellule.Left + 100);
    EXPECT_EQ(String(u"Droite"), textes[1]->Texte);
    EXPECT_GE(textes[1]->Arguments[0], Cellule.Left + 100);
    const auto& zones = Grille->DrawHints();
    ASSERT_EQ(1u, zones.size());
    EXPECT_EQ(Cellule, zones[0].FRect);
}

TEST_F(PeintreInfosCell, TexteExportCsvPropre) {
    TCanvasExportCSV export_(&Canevas, 0, 0, meCSV);
    Grille->SetCanvasExport(&export_);
    export_.PrepareNextCellExportCSV(Cellule);
    TypeInfosCell c;
    c.CreateStd(u"Affiché", taLeftJustify, {});
    c.CustomExportCSV = u"Exporté";
    Peindre(c);
    EXPECT_EQ(String(u"Exporté"), export_.GetTexte());
    EXPECT_EQ(TColor(0xFFFFFF), export_.Brush()->Color());
    Grille->SetCanvasExport(nullptr);
    EXPECT_TRUE(Canevas.Primitives().empty());
}

// The record's font by its kind at the global size level, then back to Arial.
TEST_F(PeintreInfosCell, PoliceDeLEnregistrement) {
    const uint8_t niveau = KtJeuxCouleurs::GetNiveauTaillePolice();
    KtJeuxCouleurs::SetNiveauTaillePolice(2);
    TypeInfosCell c;
    c.CreateStd(u"Petit", taLeftJustify, {});
    c.FontName = KtJeuxCouleurs::fontSmall;
    Peindre(c);
    ASSERT_EQ(1u, Textes().size());
    EXPECT_EQ(String(u"Small Fonts"), Textes()[0]->Etat.Police);
    EXPECT_EQ(String(u"Arial"), Canevas.Font()->Name());
    KtJeuxCouleurs::SetNiveauTaillePolice(niveau);
}

} // namespace
