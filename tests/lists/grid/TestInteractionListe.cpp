// The skinned list keeping its surroundings in step with the grid: the arrow, deployment and
// search buttons, the selection-changed processing, the caption labels (cell blocks, counts
// grouped by thousands, colours in both themes), the list's keys, the hints of title and data
// cells with the hint-fits rule, the progress dial of long operations under a driven clock,
// the drop target of a file drag, the drag notifications handed to the list, the painting of
// the frame and of the square between the bars on a recording canvas, and the whole list in a
// shown window, light and dark, for a person to look at.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "CommunProduits/Affichage/controls/KtHourglass.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "foundation/text/FormaterEntierMilliers.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/BullesListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/ProgressionListe.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TypeLigneInteraction {
    Integer Code;
    String Nom;
    String Aide;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneInteraction, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom),
                KT_CHAMP(Aide), KT_CHAMP(ChampTri))

namespace {

using TTableInteraction = TXiTableAffListe<TypeLigneInteraction>;

// Column 0 the code, 1 the name with the line's own hint when it has one.
class TColonneInteraction : public TInfoColonne {
    KT_CLASSE(TColonneInteraction, TInfoColonne)
public:
    TColonneInteraction(const String& ANom, int32_t ALargeur, TTableInteraction* ATable,
                        int32_t AChamp, const String& AHintTitre = String())
        : TInfoColonne(ANom, ALargeur, AHintTitre), FTable(ATable), FChamp(AChamp) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const TypeLigneInteraction* l = FTable ? FTable->Contenu(ANumero) : nullptr;
        if (!l) return false;
        if (FChamp == 0)
            AInfosCell.CreateNombre(l->Code, 0, azDefaut, false);
        else
            AInfosCell.CreateStd(l->Nom, taLeftJustify, l->Aide);
        AInfosCell.Alterne = true;
        return true;
    }

private:
    TTableInteraction* FTable;
    int32_t FChamp;
};

// The grid with the selection replaced as the grid's own operations do it, and the key hook
// reachable.
class TGrilleInteraction : public TKorvaListeSkin {
    KT_CLASSE(TGrilleInteraction, TKorvaListeSkin)
public:
    using TKorvaListeSkin::TKorvaListeSkin;
    void Choisir(const std::vector<Cardinal>& ALignes, const std::vector<TListCoord>& ACellules) {
        TypeEnsemble<Cardinal> lignes;
        lignes.Assigner(ALignes);
        RemplacerSelection(lignes, ACellules);
    }
    void Touche(uint16_t& AKey, TShiftState AShift) { DoToucheProprietaire(AKey, AShift); }
    void SelectionChangee() { DoSelectionChangee(); }
};

// A list with a spreadsheet mode, a search panel and a copy that only tell what was asked.
class TListeInteraction : public TKtCustomSkinListe {
    KT_CLASSE(TListeInteraction, TKtCustomSkinListe)
public:
    using TKtCustomSkinListe::TKtCustomSkinListe;
    bool Tableur = false;
    bool Recherche = false;
    int Ouvertures = 0;
    int Fermetures = 0;
    std::vector<bool> Copies;

    TGrilleInteraction& Grille() { return *static_cast<TGrilleInteraction*>(Liste()); }
    bool EstModeTableur() const override { return Tableur; }
    bool RechercheAffichee() const override { return Recherche; }
    void OuvrirRecherche() override {
        ++Ouvertures;
        Recherche = true;
    }
    void FermerRecherche(bool) override {
        if (!Recherche) return;
        ++Fermetures;
        Recherche = false;
    }
    void CopierDansPressePapier(bool AToutLaListe) override { Copies.push_back(AToutLaListe); }

protected:
    TKorvaListe* CreerListe() override { return Creer<TGrilleInteraction>(this); }
};

KT_DEFINIR_CLASSE(TColonneInteraction, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleInteraction, TKorvaListeSkin)
KT_DEFINIR_CLASSE(TListeInteraction, TKtCustomSkinListe)

constexpr uint16_t kA = 0x41, kC = 0x43, kF = 0x46, k0 = 0x30, kPlus = 0x6B, kMoins = 0x6D;

class InteractionListe : public TSkinListeEssai<TListeInteraction> {
protected:
    void TearDown() override {
        liste_->SetInterfaceur(nullptr);
        LibererFiche();
        if (table_) table_->Free();
        FormatSettings.ThousandSeparator = separateur_;
        TSkinListeEssai::TearDown();
    }
    // Columns of the given widths (no fixed column), ALignes data lines.
    void Remplir(std::initializer_list<int32_t> ALargeurs, int32_t ALignes) {
        Grille().SetFixedCols(0);
        int32_t i = 0;
        for (int32_t w : ALargeurs) {
            liste_->AjouterColonne(new TColonneInteraction(u"C" + IntToStr(i), w, nullptr, 0));
            liste_->SetLargeurColonne(i + 1, w);
            ++i;
        }
        liste_->SetNombreLignes(ALignes, 0);
    }
    // A bound table: a code column and a name column of AWidth.
    void RemplirTable(const std::vector<TypeLigneInteraction>& ALignes, int32_t ALargeurNom,
                      const String& AHintTitre = String()) {
        table_ = Creer<TTableInteraction>();
        table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        for (const TypeLigneInteraction& l : ALignes)
            table_->AjouterLigne(l);
        Grille().SetFixedCols(0);
        liste_->AjouterColonne(new TColonneInteraction(u"Code", 50, table_, 0, AHintTitre));
        liste_->AjouterColonne(new TColonneInteraction(u"Nom", ALargeurNom, table_, 1));
        liste_->SetLargeurColonne(1, 50);
        liste_->SetLargeurColonne(2, ALargeurNom);
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(int32_t(ALignes.size()), 0);
        // Hints are asked over a painted grid.
        Grille().ConstruireStructPaint();
    }
    TGrilleInteraction& Grille() { return liste_->Grille(); }

    TTableInteraction* table_ = nullptr;
    Char separateur_ = FormatSettings.ThousandSeparator;
};

// --- tool buttons -----------------------------------------------------------------------------

// The single selected line L: up when max(1, FixedRows) < L (+1 with a creation line), down
// when L < the line count; no single line, no arrow. The handler replaces the rule; the
// spreadsheet mode turns both off whatever they say.
TEST_F(InteractionListe, FlechesSelonLaLigneSeule) {
    Remplir({60, 80}, 4);
    liste_->SetAvecBoutonsFleches(true);
    const struct {
        int32_t FixedRows;
        bool Creation;
        std::vector<Cardinal> Lignes;
        bool Haut, Bas;
    } cas[] = {
        {1, false, {1}, false, true},
        {1, false, {2}, true, true},
        {1, false, {4}, true, false},
        {1, false, {1, 2}, false, false},
        {1, false, {}, false, false},
        // A title row and the creation line: the first data line still cannot go up.
        {2, true, {1}, false, true},
        {2, true, {2}, true, true},
        {2, false, {2}, false, true},
    };
    for (const auto& c : cas) {
        Grille().SetFixedRows(c.FixedRows);
        Grille().SetOrmelOptions(c.Creation ? TOrmelOptions{AvecMultiSelec, AvecCreation}
                                            : TOrmelOptions{AvecMultiSelec});
        liste_->SetNombreLignes(4, 0);
        liste_->AffecterTableauSelection(c.Lignes);
        liste_->MettreAJourBoutons();
        const std::string titre = std::to_string(c.FixedRows) + (c.Creation ? " creation " : " ") +
                                  std::to_string(c.Lignes.empty() ? 0 : c.Lignes[0]) + " of " +
                                  std::to_string(c.Lignes.size());
        EXPECT_EQ(c.Haut, liste_->GetBoutonInterne(bFlecheHaut)->Enabled()) << titre;
        EXPECT_EQ(c.Bas, liste_->GetBoutonInterne(bFlecheBas)->Enabled()) << titre;
    }

    liste_->SurUpdateEtatBoutonsFleches = [](TObject*, bool& ABas, bool& AHaut) {
        ABas = true;
        AHaut = true;
    };
    liste_->AffecterTableauSelection({1, 2});
    liste_->MettreAJourBoutons();
    EXPECT_TRUE(liste_->GetBoutonInterne(bFlecheHaut)->Enabled()) << "the handler decides";
    liste_->Tableur = true;
    liste_->MettreAJourBoutons();
    EXPECT_FALSE(liste_->GetBoutonInterne(bFlecheHaut)->Enabled());
    EXPECT_FALSE(liste_->GetBoutonInterne(bFlecheBas)->Enabled());
}

// The search button follows the lines; the deployment button shows the table's state.
TEST_F(InteractionListe, RechercheEtDeploiement) {
    RemplirTable({{1, u"a", u"", 1}, {2, u"b", u"", 2}}, 80);
    liste_->SetAvecBoutonRecherche(true);
    liste_->SetAvecBoutonDeploiement(true);
    liste_->MettreAJourBoutons();
    EXPECT_TRUE(liste_->GetBoutonInterne(bRecherche)->Enabled());
    EXPECT_EQ(table_->Interfaceur()->EstToutDeploye(),
              liste_->GetBoutonInterne(bDeploiement)->EstEnfonce());
    liste_->SetInterfaceur(nullptr);
    liste_->SetNombreLignes(0, 0);
    EXPECT_FALSE(liste_->GetBoutonInterne(bRecherche)->Enabled()) << "no line to search";
}

// --- selection changed ------------------------------------------------------------------------

// The captions' event, then SurSelection, then the buttons; in the spreadsheet mode no
// SurSelection.
TEST_F(InteractionListe, SelectionChangee) {
    Remplir({60, 80}, 3);
    liste_->SetAvecBoutonsFleches(true);
    std::vector<std::string> ordre;
    liste_->SurAfficherInfos = [&](TObject*) { ordre.push_back("infos"); };
    liste_->SurSelection = [&](TObject*) {
        ordre.push_back("selection");
        EXPECT_FALSE(liste_->GetBoutonInterne(bFlecheBas)->Enabled()) << "buttons come last";
    };
    Grille().Choisir({2}, {});
    Grille().SelectionChangee();
    EXPECT_EQ((std::vector<std::string>{"infos", "selection"}), ordre);
    EXPECT_TRUE(liste_->GetBoutonInterne(bFlecheBas)->Enabled());
    ordre.clear();
    liste_->Tableur = true;
    Grille().SelectionChangee();
    EXPECT_EQ(std::vector<std::string>{"infos"}, ordre);
}

// --- captions ---------------------------------------------------------------------------------

// Cells over 3 rows and 2 columns read "3x2", rows first; one row of cells or one column
// gives the cell count. The block's sides stay plain, a count alone is grouped by thousands.
TEST_F(InteractionListe, LibelleDeSelectionDeCellules) {
    FormatSettings.ThousandSeparator = u'\u202F';
    Remplir({60, 80, 60}, 2000);
    Grille().SetOptions(Grille().Options() + TListOptions{goCellSelect});
    auto bloc = [](int32_t ALigne1, int32_t ALigne2, int32_t ACol1, int32_t ACol2) {
        std::vector<TListCoord> r;
        for (int32_t y = ALigne1; y <= ALigne2; ++y)
            for (int32_t x = ACol1; x <= ACol2; ++x)
                r.push_back({x, y});
        return r;
    };
    const struct {
        std::vector<TListCoord> Cellules;
        const char16_t* Attendu;
    } cas[] = {
        {bloc(1, 3, 0, 1), u"3x2"},
        {bloc(2, 2, 0, 2), u"3"},
        {bloc(1, 2, 1, 1), u"2"},
        {{{0, 1}, {2, 5}, {1, 9}}, u"3x3"},
        {bloc(1, 1200, 0, 1), u"1200x2"},
        {bloc(1, 1500, 1, 1), u"1\u202F500"},
        {{}, u"0"},
    };
    for (const auto& c : cas) {
        Grille().Choisir({}, c.Cellules);
        liste_->MettreAJourLibelles();
        EXPECT_EQ(String(c.Attendu), liste_->LibelleSelection()->Caption())
            << plateforme::EnUtf8(c.Attendu);
    }
}

// Line selection counts lines; the extraction counts the data lines: 12 345 with the
// locale's separator, fixed rows not counted.
TEST_F(InteractionListe, ComptesEnMilliers) {
    FormatSettings.ThousandSeparator = u'.';
    Remplir({60, 80}, 12345);
    EXPECT_EQ(u"12.345", liste_->LibelleExtraction()->Caption());
    std::vector<Cardinal> lignes;
    for (Cardinal l = 1; l <= 1001; ++l)
        lignes.push_back(l);
    Grille().Choisir(lignes, {});
    liste_->MettreAJourLibelles();
    EXPECT_EQ(u"1.001", liste_->LibelleSelection()->Caption());
    Grille().SetFixedRows(2);
    liste_->SetNombreLignes(7, 0);
    EXPECT_EQ(u"7", liste_->LibelleExtraction()->Caption());
}

// The colours: the extraction on its bar's colour with a contrasting font; the selection in
// the grid's selection colour when something is selected, black on grey otherwise, and a
// custom colour with its contrast colour.
TEST_F(InteractionListe, CouleursDesLibelles) {
    Remplir({60, 80}, 5);
    TKtLabel* extraction = liste_->LibelleExtraction()->Label();
    TKtLabel* selection = liste_->LibelleSelection()->Label();
    liste_->MettreAJourLibelles();
    EXPECT_EQ(liste_->AscenseurH()->Color(), extraction->Color());
    EXPECT_EQ(CouleurTexteContrastee(liste_->AscenseurH()->Color()), extraction->Font()->Color());
    EXPECT_EQ(clGray, selection->Color());
    EXPECT_EQ(clBlack, selection->Font()->Color());
    Grille().Choisir({2}, {});
    liste_->MettreAJourLibelles();
    EXPECT_EQ(Grille().Peintres().CouleurSelectionCourante(), selection->Color());
    EXPECT_EQ(clHighlightText, selection->Font()->Color());
    liste_->LibelleSelection()->SetCustomColor(TColor(0x00FFFF));
    EXPECT_EQ(TColor(0x00FFFF), selection->Color());
    EXPECT_EQ(clBlack, selection->Font()->Color()) << "yellow takes black";
    liste_->LibelleExtraction()->SetFontColor(clRed);
    EXPECT_EQ(clRed, extraction->Font()->Color());
}

// --- keys -------------------------------------------------------------------------------------

// OnKeyDown first, then the list's own keys; a key acted on becomes 0.
TEST_F(InteractionListe, ToucheDeLaListe) {
    Remplir({60, 80}, 5);
    liste_->SetAvecBoutonRecherche(true);
    std::vector<uint16_t> vues;
    liste_->OnKeyDown = [&](TObject* ASender, uint16_t& AKey, TShiftState) {
        EXPECT_EQ(liste_, ASender);
        vues.push_back(AKey);
    };
    auto touche = [&](uint16_t AKey, TShiftState AShift) {
        Grille().Touche(AKey, AShift);
        return AKey;
    };
    EXPECT_EQ(0, touche(kF, {ssCtrl}));
    EXPECT_EQ(1, liste_->Ouvertures);
    EXPECT_EQ(kF, touche(kF, {ssCtrl})) << "already open";
    EXPECT_EQ(0, touche(VK_ESCAPE, {}));
    EXPECT_EQ(1, liste_->Fermetures);
    EXPECT_EQ(VK_ESCAPE, touche(VK_ESCAPE, {})) << "nothing to close";
    EXPECT_EQ(kF, touche(kF, {})) << "F alone";
    EXPECT_EQ((std::vector<uint16_t>{kF, kF, VK_ESCAPE, VK_ESCAPE, kF}), vues);

    liste_->SetNombreLignes(0, 0);
    EXPECT_EQ(kF, touche(kF, {ssCtrl})) << "the search button is disabled";
    liste_->SetNombreLignes(5, 0);

    EXPECT_EQ(0, touche(kC, {ssCtrl}));
    EXPECT_EQ(0, touche(kC, {ssCtrl, ssShift}));
    EXPECT_EQ((std::vector<bool>{false, true}), liste_->Copies);

    EXPECT_EQ(kA, touche(kA, {ssCtrl})) << "outside the spreadsheet mode";
    EXPECT_EQ(0, liste_->GetNombreSelections());
    liste_->Tableur = true;
    EXPECT_EQ(0, touche(kA, {ssCtrl}));
    EXPECT_EQ(5, liste_->GetNombreSelections());
    EXPECT_EQ(VK_CONTROL, touche(VK_CONTROL, {ssCtrl})) << "the hover is not in this list";
}

TEST_F(InteractionListe, ToucheDeZoom) {
    Remplir({60, 80}, 5);
    auto touche = [&](uint16_t AKey) {
        liste_->ToucheListe(AKey, {ssCtrl});
        return AKey;
    };
    EXPECT_EQ(0, touche(kPlus));
    EXPECT_EQ(0, touche(kPlus));
    EXPECT_EQ(3, Grille().Zoom());
    EXPECT_EQ(0, touche(kMoins));
    EXPECT_EQ(2, Grille().Zoom());
    EXPECT_EQ(0, touche(k0));
    EXPECT_EQ(1, Grille().Zoom());
    touche(kPlus);
    EXPECT_EQ(0, touche(0x60)) << "the keypad's 0";
    EXPECT_EQ(1, Grille().Zoom());
    uint16_t plus = kPlus;
    liste_->ToucheListe(plus, {});
    EXPECT_EQ(1, Grille().Zoom()) << "without Ctrl";
    touche(kPlus);
    liste_->SetAvecZoom(false);
    EXPECT_EQ(kPlus, touche(kPlus)) << "no zoom offered";
    EXPECT_EQ(k0, touche(k0));
    EXPECT_EQ(2, Grille().Zoom());
}

// --- hints ------------------------------------------------------------------------------------

// The rule alone: the width plus the correction against the inner width, the wrapped height
// against the cell's height.
TEST(BullesListe, LeTexteDepasse) {
    // Measuring needs the font database, which comes with the application.
    plateforme::CreerApplicationQt();
    const struct {
        int32_t Largeur, Hauteur, Correction, Interieure, HauteurCellule;
        bool Depasse;
    } cas[] = {
        {50, 14, 0, 60, 22, false}, {60, 14, 0, 60, 22, false},   {61, 14, 0, 60, 22, true},
        {50, 14, 11, 60, 22, true}, {50, 14, -20, 40, 22, false}, {50, 28, 0, 60, 22, true},
        {0, 0, 0, 0, 0, false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Depasse, BullesListe::TexteDepasse({c.Largeur, c.Hauteur}, c.Correction,
                                                       c.Interieure, c.HauteurCellule))
            << c.Largeur << " " << c.Correction << " " << c.Interieure << " " << c.Hauteur;
    const BullesListe::TMesureTexte court = BullesListe::MesurerTexte(u"Nîmes", 200, 1, 96);
    const BullesListe::TMesureTexte zoome = BullesListe::MesurerTexte(u"Nîmes", 200, 4, 96);
    EXPECT_GT(court.Largeur, 0);
    EXPECT_GT(zoome.Largeur, court.Largeur) << "the zoom's larger font";
    EXPECT_GT(BullesListe::MesurerTexte(u"Nîmes Nîmes", 20, 1, 96).HauteurEnveloppee,
              court.HauteurEnveloppee)
        << "wrapped";
}

// A data cell whose text fits shows no hint unless SurAccederHint gives one or SurForcerHint
// forces it; a text that does not fit (its width, the correction, its wrapped height) shows
// itself; the record's own hint shows as it is.
TEST_F(InteractionListe, BulleSiLeTexteNeTientPas) {
    RemplirTable({{1, u"Nîmes", u"", 1},
                  {2, u"Saint-Étienne-de-Montluc-sur-Loire", u"", 2},
                  {3, u"Deux\r\nlignes", u"", 3},
                  {4, u"Orléans", u"Une aide", 4}},
                 150);
    String accede;
    int32_t correction = 0;
    bool forcer = false;
    std::vector<std::string> demandes;
    liste_->SurAccederHint = [&](TObject*, int32_t, int32_t ALigne, const String& ANom,
                                 int32_t& ALargeurSup) {
        demandes.push_back(plateforme::EnUtf8(ANom) + std::to_string(ALigne));
        ALargeurSup = correction;
        return accede;
    };
    liste_->SurForcerHint = [&](TObject*, int32_t, const String&) { return forcer; };
    const struct {
        int32_t Ligne;
        const char16_t* Accede;
        int32_t Correction;
        bool Forcer;
        const char16_t* Attendu; // null: no hint
    } cas[] = {
        {1, u"", 0, false, nullptr},
        {1, u"Texte de l'écran", 0, false, u"Texte de l'écran"},
        {1, u"", 0, true, u"Nîmes"},
        {1, u"", 200, false, u"Nîmes"},
        {2, u"", 0, false, u"Saint-Étienne-de-Montluc-sur-Loire"},
        {3, u"", 0, false, u"Deux\r\nlignes"},
        {4, u"", 0, false, u"Une aide"},
    };
    for (const auto& c : cas) {
        accede = c.Accede;
        correction = c.Correction;
        forcer = c.Forcer;
        String hint, texte;
        const bool montre =
            liste_->GetHintCellule(1, Grille().FixedRows() + c.Ligne - 1, crDefault, hint, texte);
        EXPECT_EQ(c.Attendu != nullptr, montre) << c.Ligne << " " << plateforme::EnUtf8(c.Accede);
        if (c.Attendu) {
            EXPECT_EQ(String(c.Attendu), hint) << c.Ligne;
        }
    }
    EXPECT_EQ("Nom1", demandes.front()) << "the column's name and the line";
}

// A title cell: the double-click hint only with goColSizing and the column-resize cursor;
// otherwise only with ShowHintTitre, OnHintTitre before the column's own title hint.
TEST_F(InteractionListe, BulleDesTitres) {
    RemplirTable({{1, u"a", u"", 1}}, 80, u"Le code de l'élément");
    auto bulle = [&](TCursor ACurseur) {
        String hint, texte;
        liste_->GetHintCellule(0, 0, ACurseur, hint, texte);
        return hint;
    };
    const String dblClic = RS_DblClicColAutoSize;
    EXPECT_EQ(u"Double-cliquer pour redimensionner automatiquement la colonne", dblClic);
    Grille().SetOptions(Grille().Options() - TListOptions{goColSizing});
    EXPECT_EQ(u"", bulle(crHSplit)) << "no column sizing";
    Grille().SetOptions(Grille().Options() + TListOptions{goColSizing});
    EXPECT_EQ(dblClic, bulle(crHSplit));
    EXPECT_EQ(u"", bulle(crDefault)) << "not over a column's edge, no title hints";
    EXPECT_EQ(u"", bulle(crVSplit));
    liste_->SetShowHintTitre(true);
    EXPECT_EQ(u"Le code de l'élément", bulle(crDefault));
    EXPECT_EQ(dblClic, bulle(crHSplit));
    liste_->OnHintTitre = [](TObject*, int32_t ACol, int32_t ARow) {
        return Format(u"Titre %d,%d", {ACol, ARow});
    };
    EXPECT_EQ(u"Titre 0,0", bulle(crDefault));
}

// --- progress ---------------------------------------------------------------------------------

// An operation that ends within 0.5 s never shows the dial; past 0.5 s it shows, centred on
// the grid, and hides at the end.
TEST_F(InteractionListe, ProgressionApresUneDemiSeconde) {
    Remplir({60, 80}, 50);
    essais::THorlogeEssai horloge;
    liste_->DebuterTraitementLong();
    for (int i = 0; i < 5; ++i) {
        liste_->AfficherProgression(0, 100, i * 20);
        horloge.Sauter(99);
    }
    liste_->AfficherProgression(0, 100, 100);
    liste_->MasquerProgression();
    EXPECT_EQ(nullptr, liste_->Progression()->Sablier()) << "495 ms: never made";

    liste_->DebuterTraitementLong();
    liste_->AfficherProgression(0, 100, 10);
    horloge.Sauter(500);
    liste_->AfficherProgression(0, 100, 40);
    THourglass* sablier = liste_->Progression()->Sablier();
    ASSERT_NE(nullptr, sablier);
    EXPECT_TRUE(sablier->Visible());
    EXPECT_EQ(liste_, sablier->Parent());
    EXPECT_EQ(40, sablier->Position());
    EXPECT_EQ(TProgressionListe::RectSablier(Grille().BoundsRect(), 96), sablier->BoundsRect());
    liste_->MasquerProgression();
    EXPECT_FALSE(sablier->Visible());

    // A new operation counts from its own start.
    liste_->DebuterTraitementLong();
    liste_->AfficherProgression(0, 100, 1);
    EXPECT_FALSE(sablier->Visible());
}

TEST(ProgressionListe, CarreCentreSurLaGrille) {
    const struct {
        TRect Grille;
        int32_t Dpi;
        TRect Attendu;
    } cas[] = {
        {{1, 1, 401, 301}, 96, {141, 91, 261, 211}},   // 60 at 96 dpi
        {{0, 0, 200, 100}, 96, {75, 25, 125, 75}},     // a quarter of 100
        {{0, 0, 800, 600}, 144, {310, 210, 490, 390}}, // 90 at 144 dpi
        {{0, 0, 0, 0}, 96, {0, 0, 0, 0}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendu, TProgressionListe::RectSablier(c.Grille, c.Dpi))
            << c.Grille.Width() << "x" << c.Grille.Height();
}

// --- file drag --------------------------------------------------------------------------------

// A data row's target is its row across the columns; the creation line spans the whole line;
// no cell or a title row above the last fixed row gives none; OnFileCustomDrag has the last
// word; the mark is kept until the drag leaves.
TEST_F(InteractionListe, CibleDUnDepotDeFichiers) {
    Remplir({60, 80, 70}, 5);
    TKorvaListe& g = Grille();
    g.SetFixedRows(2);
    g.SetOrmelOptions({AvecMultiSelec, AvecCreation});
    liste_->SetNombreLignes(5, 0);
    TListOrmelDrawInfo info;
    g.CalcDrawInfo(info);
    auto centre = [&](int32_t ACol, int32_t ARow) {
        const TRect r = g.CellRect(ACol, ARow);
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    };
    const TRect ligne3 = g.BoxRect(0, 3, 2, 3);
    EXPECT_EQ(0, ligne3.Left);
    EXPECT_EQ(g.CellRect(2, 3).Right, ligne3.Right);
    EXPECT_EQ(ligne3, liste_->RectCibleFichiers(centre(1, 3)));
    const TRect creation = g.CellRect(1, 1);
    EXPECT_EQ(
        (TRect{0, creation.Top, std::min(info.ListBoundaryX, info.ListWidth), creation.Bottom}),
        liste_->RectCibleFichiers(centre(1, 1)))
        << "the creation line";
    EXPECT_TRUE(IsRectEmpty(liste_->RectCibleFichiers(centre(1, 0)))) << "the title row";
    EXPECT_TRUE(IsRectEmpty(liste_->RectCibleFichiers({g.Width() - 2, g.Height() - 2})))
        << "past the last row";

    int32_t colonne = -1, rang = -1;
    liste_->OnFileCustomDrag = [&](TObject*, TPoint, int32_t ACol, int32_t ARow, TRect& ARect) {
        colonne = ACol;
        rang = ARow;
        ARect.Right = ARect.Left + 10;
    };
    const TRect perso = liste_->RectCibleFichiers(centre(2, 4));
    EXPECT_EQ(2, colonne);
    EXPECT_EQ(4, rang);
    EXPECT_EQ(10, perso.Width());
    liste_->OnFileCustomDrag = nullptr;

    TCursor curseur = crDefault;
    bool surEntree = false;
    liste_->OnFileDragEnter = [&](TObject*, TShiftState, TPoint, TCursor&) {
        surEntree = true;
        return true;
    };
    liste_->OnFileDragOver = [](TObject*, TShiftState, TPoint, TCursor& ACurseur) {
        ACurseur = crDrag;
        return true;
    };
    EXPECT_TRUE(liste_->FileDragEnter({}, {5, 5}, curseur));
    EXPECT_TRUE(surEntree);
    const TPoint p = centre(1, 3);
    EXPECT_TRUE(liste_->FileDragOver({}, {p.X + g.Left(), p.Y + g.Top()}, curseur));
    EXPECT_EQ(crDrag, curseur);
    EXPECT_EQ(ligne3, liste_->RectDragFichier()) << "in the list's coordinates, less the grid's";
    EXPECT_TRUE(liste_->FileDragLeave()) << "no handler: the panel's answer";
    EXPECT_TRUE(IsRectEmpty(liste_->RectDragFichier()));
}

// --- drag forwarding --------------------------------------------------------------------------

// A child without drag handlers hands its notifications to the list, the point through the
// screen, a source inside the list given as the list; a child's own handler stays.
TEST_F(InteractionListe, GlisserRelayeALaListe) {
    Remplir({60, 80}, 5);
    TKtLabel* label = liste_->LibelleExtraction()->Label();
    TObject* source = nullptr;
    TPoint point{-1, -1};
    int appels = 0;
    liste_->OnDragOver = [&](TObject*, TObject* ASource, int32_t X, int32_t Y, TDragState,
                             bool& AAccept) {
        source = ASource;
        point = {X, Y};
        AAccept = true;
        ++appels;
    };
    liste_->OnDragDrop = [&](TObject*, TObject* ASource, int32_t X, int32_t Y) {
        source = ASource;
        point = {X, Y};
        ++appels;
    };
    bool accepte = false;
    label->DragOver(&Grille(), 3, 4, dsDragMove, accepte);
    EXPECT_TRUE(accepte);
    EXPECT_EQ(liste_, source) << "the grid inside the list";
    const TPoint attendu = liste_->ScreenToClient(label->ClientToScreen({3, 4}));
    EXPECT_EQ(attendu, point);
    EXPECT_EQ(liste_->AscenseurH()->Left() + label->Left() + 3, point.X);

    auto* dehors = Creer<TKtLabel>(fiche_);
    Grille().DragDrop(dehors, 7, 8);
    EXPECT_EQ(dehors, source) << "a source outside stays";
    EXPECT_EQ((TPoint{Grille().Left() + 7, Grille().Top() + 8}), point);

    int propres = 0;
    auto* bouton = liste_->AjouterBoutonAscenseur(true, -1);
    bouton->OnDragDrop = [&](TObject*, TObject*, int32_t, int32_t) { ++propres; };
    liste_->InstallerRelaisGlisser();
    bouton->DragDrop(dehors, 1, 1);
    EXPECT_EQ(1, propres);
    EXPECT_EQ(2, appels) << "its own handler, not the list's";
}

// --- painting ---------------------------------------------------------------------------------

// The frame from the check-box column's end to the vertical bar's right edge and the
// horizontal bar's bottom, in the border colour; a list breaker's mark on the top edge; the
// square between the bars in the horizontal bar's colour, framed, closed on the vertical bar.
TEST_F(InteractionListe, CadreEtCoinSurUnCanevasEnregistreur) {
    Remplir({60, 80, 70}, 40);
    Grille().ColonneVisibleA(1)->SetIsListBreaker(true);
    liste_->Invalidate();
    ASSERT_TRUE(liste_->AscenseurV()->Visible());
    ASSERT_TRUE(liste_->AscenseurH()->Visible());
    TKorvaListe& g = Grille();
    const TColor cadre = g.Peintres().Couleur(TPeintresCellules::ccCadre);
    TKtAscenseurVListe* v = liste_->AscenseurV();
    TKtAscenseurHListe* h = liste_->AscenseurH();

    essais::TCanevasEnregistreur canevas;
    liste_->PeindreSurface(canevas);
    const auto cadres = canevas.Avec("FrameRect");
    ASSERT_EQ(2u, cadres.size());
    EXPECT_EQ((TRect{0, 0, v->Left() + v->Width(), h->Top() + h->Height()}), cadres[0]->Rect());
    EXPECT_EQ(cadre, cadres[0]->Etat.CouleurPinceau);

    const TRect coin{v->Left(), v->Top() + v->Height(), v->Left() + v->Width(),
                     h->Top() + h->Height()};
    EXPECT_EQ(coin, cadres[1]->Rect());
    EXPECT_EQ(cadre, cadres[1]->Etat.CouleurPinceau);
    const auto fonds = canevas.Avec("FillRect");
    ASSERT_FALSE(fonds.empty());
    EXPECT_EQ(coin, fonds.back()->Rect());
    EXPECT_EQ(h->Color(), fonds.back()->Etat.CouleurPinceau);

    const auto traits = canevas.Avec("LineTo");
    ASSERT_EQ(2u, traits.size());
    const int32_t fin = g.Left() + g.CellRect(1, 0).Right + g.ListLineWidth();
    EXPECT_EQ((std::vector<int64_t>{fin - 2 * g.MargeCellule(), 0, fin, 0}), traits[0]->Arguments)
        << "the breaker's mark";
    EXPECT_EQ(g.CouleurTrait(), traits[0]->Etat.CouleurStylo);
    EXPECT_EQ((std::vector<int64_t>{coin.Left + 1, coin.Top, coin.Right - 1, coin.Top}),
              traits[1]->Arguments);
    EXPECT_EQ(v->Color(), traits[1]->Etat.CouleurStylo);

    // Without bars: the grid's edges + 1, no square.
    liste_->SetScrollBars(ssNone);
    canevas.Vider();
    liste_->PeindreSurface(canevas);
    const auto seul = canevas.Avec("FrameRect");
    ASSERT_EQ(1u, seul.size());
    EXPECT_EQ((TRect{0, 0, g.Left() + g.Width() + 1, g.Top() + g.Height() + 1}), seul[0]->Rect());
    liste_->SetAvecCadre(false);
    canevas.Vider();
    liste_->PeindreSurface(canevas);
    EXPECT_TRUE(canevas.Avec("FrameRect").empty());
}

// --- context menu -----------------------------------------------------------------------------

// The list's menu opens for the grid over a selected line, at the message's point; over a
// line not selected, or from the keyboard with nothing selected, nothing opens and the
// message is taken; from the keyboard it opens at the first selected line; OnContextPopup
// that takes it leaves the menu shut.
TEST_F(InteractionListe, MenuContextuelParLaGrille) {
    Remplir({60, 80}, 5);
    liste_->Show();
    TKtPopupMenu* menu = liste_->GetMenuContextuel();
    auto* item = new TMenuItem(menu);
    item->Caption = u"Ouvrir la fiche";
    menu->Items()->Add(item);
    TKorvaListe& g = Grille();
    auto demander = [&](TControl* AControle, TPoint AEcran, LRESULT& AResultat) {
        QPoint ou(-1, -1);
        plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
            if (AQMenu->parentWidget() != nullptr) return;
            ou = AQMenu->pos();
            EndMenu();
        });
        AResultat = AControle->Perform(WM_CONTEXTMENU, 0, PointVersLParam(AEcran.X, AEcran.Y));
        plateforme::DefinirSurMenuAffiche({});
        app_->ProcessMessages();
        return TPoint{ou.x(), ou.y()};
    };
    const TRect ligne2 = g.CellRect(1, g.FixedRows() + 1);
    const TPoint sur2 = g.ClientToScreen({ligne2.Left + 5, ligne2.Top + 5});
    const TPoint clavier{-1, -1};
    LRESULT resultat = 0;
    EXPECT_EQ(clavier, demander(&g, clavier, resultat)) << "nothing selected";
    EXPECT_EQ(1, resultat);
    EXPECT_EQ(clavier, demander(&g, sur2, resultat)) << "line 2 not selected";
    EXPECT_EQ(1, resultat);

    liste_->AffecterTableauSelection({2, 4});
    EXPECT_EQ(sur2, demander(&g, sur2, resultat));
    EXPECT_EQ(1, resultat);
    EXPECT_EQ(&g, menu->PopupComponent());
    const TRect premiere = g.CellRect(0, g.FixedRows() + 1);
    EXPECT_EQ(g.ClientToScreen({premiere.Left, premiere.Bottom}),
              demander(liste_, clavier, resultat))
        << "at the first selected line";

    liste_->OnContextPopup = [](TObject*, TPoint, bool& AHandled) { AHandled = true; };
    EXPECT_EQ(clavier, demander(&g, sur2, resultat));
}

// --- debug report -----------------------------------------------------------------------------

// Title rows of their own heights cannot be computed; the menu is described after its
// OnPopup, only when menus are asked for.
TEST_F(InteractionListe, RapportDesTitresEtDuMenu) {
    Remplir({60, 80}, 3);
    const String incompatible = u"Calcul automatique des hauteurs titre incompatible";
    String infos;
    ASSERT_TRUE(liste_->GetInfosDebug({dgInfos})->TryGetValue(dgInfos, infos));
    EXPECT_EQ(String::npos, infos.find(incompatible));
    liste_->SetRowHeights(0, 47);
    ASSERT_TRUE(liste_->GetInfosDebug({dgInfos})->TryGetValue(dgInfos, infos));
    EXPECT_NE(String::npos, infos.find(incompatible));

    TKtPopupMenu* menu = liste_->GetMenuContextuel();
    auto* item = new TMenuItem(menu);
    item->Caption = u"Ouvrir la fiche";
    menu->Items()->Add(item);
    int ouvertures = 0;
    menu->OnPopup = [&](TObject*) { ++ouvertures; };
    String html;
    ASSERT_TRUE(liste_->GetInfosDebug({dgInfosMenu})->TryGetValue(dgInfosMenu, html));
    EXPECT_NE(String::npos, html.find(u"Ouvrir la fiche"));
    EXPECT_EQ(1, ouvertures);
    EXPECT_FALSE(liste_->GetInfosDebug({dgInfos})->ContainsKey(dgInfosMenu));
}

// --- the list shown, light and dark -----------------------------------------------------------

// The whole list in a window, both themes: the captions' pixels take their colours (the
// selection's colour, the bar's colour under the extraction, each with its contrasting
// text); under the capture script, the screens.
TEST_F(InteractionListe, VitrineClaireEtSombre) {
    for (const bool sombre : {false, true}) {
        ChargerTheme(sombre);
        auto* table = Creer<TTableInteraction>();
        table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        static const char16_t* noms[] = {u"Besançon", u"Nîmes", u"Saint-Étienne", u"Orléans"};
        for (int32_t i = 1; i <= 1500; ++i)
            table->AjouterLigne(TypeLigneInteraction{i, noms[i % 4], u"", i});
        auto* fiche = Creer<TForm>(app_, CreateNew);
        fiche->SetBounds(40, 40, 560, 400);
        fiche->SetColor(KtJeuxCouleurs::CouleurFond());
        auto* liste = Creer<TListeInteraction>(fiche);
        liste->SetParent(fiche);
        liste->SetBounds(8, 8, 540, 380);
        ASSERT_TRUE(liste->BeginUpdate());
        liste->Liste()->SetFixedCols(0);
        liste->AjouterColonne(new TColonneInteraction(u"Code", 70, table, 0));
        liste->AjouterColonne(new TColonneInteraction(u"Nom", 160, table, 1));
        liste->AjouterColonne(new TColonneInteraction(u"Ville", 160, table, 1));
        liste->SetLargeurColonne(1, 70);
        liste->SetLargeurColonne(2, 160);
        liste->SetLargeurColonne(3, 160);
        liste->Liste()->ColonneVisibleA(0)->SetIsListBreaker(true);
        liste->SetInterfaceur(table->Interfaceur());
        liste->SetNombreLignes(1500, 0);
        liste->SetRowHeights(0, liste->Liste()->HauteurTitre());
        liste->SetAvecBoutonRecherche(true);
        liste->SetAvecBoutonDeploiement(true);
        liste->SetAvecBoutonsFleches(true);
        liste->SetAvecBoutonExportCSV(true);
        liste->GetZoneLibre()->SetCaption(u"Mille cinq cents éléments, triés par code.");
        liste->GetZoneLibre()->SetVisible(true);
        std::vector<Cardinal> choisies;
        for (Cardinal l = 2; l <= 1201; ++l)
            choisies.push_back(l);
        liste->Grille().Choisir(choisies, {});
        liste->EndUpdate();
        liste->MettreAJourLibelles();
        fiche->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche->Widget()));
        EXPECT_EQ(FormaterEntierMilliers(1500), liste->LibelleExtraction()->Caption());
        EXPECT_EQ(FormaterEntierMilliers(1200), liste->LibelleSelection()->Caption());

        const QImage image =
            liste->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        auto couleurEn = [&](TControl* AControle, int32_t X, int32_t Y) {
            const TPoint p = liste->ScreenToClient(AControle->ClientToScreen({X, Y}));
            const QRgb c = image.pixel(p.X, p.Y);
            return TColor(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16);
        };
        auto ecart = [](TColor A, TColor B) {
            return std::abs((A & 0xFF) - (B & 0xFF)) + std::abs((A >> 8 & 0xFF) - (B >> 8 & 0xFF)) +
                   std::abs((A >> 16 & 0xFF) - (B >> 16 & 0xFF));
        };
        // The text is smoothed: some pixel of the caption lies nearer its font colour than
        // its background does.
        auto contient = [&](TControl* AControle, TColor ACouleur) {
            const int32_t fond = ecart(couleurEn(AControle, 1, 1), ACouleur);
            for (int32_t y = 0; y < AControle->Height(); ++y)
                for (int32_t x = 0; x < AControle->Width(); ++x)
                    if (2 * ecart(couleurEn(AControle, x, y), ACouleur) < fond) return true;
            return false;
        };
        TKtLabel* selection = liste->LibelleSelection()->Label();
        TKtLabel* extraction = liste->LibelleExtraction()->Label();
        ASSERT_TRUE(selection->Visible());
        const TColor fondSelection = ColorToRGB(selection->Color());
        EXPECT_EQ(fondSelection, couleurEn(selection, 1, 1)) << sombre;
        EXPECT_TRUE(contient(selection, ColorToRGB(selection->Font()->Color()))) << sombre;
        EXPECT_EQ(ColorToRGB(liste->AscenseurH()->Color()), couleurEn(extraction, 1, 1)) << sombre;
        EXPECT_TRUE(contient(extraction, ColorToRGB(extraction->Font()->Color()))) << sombre;
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        liste->SetInterfaceur(nullptr);
        fiche->Free();
        table->Free();
    }
}

} // namespace
