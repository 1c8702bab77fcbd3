// The skinned list around its grid: what the construction leaves (names, parents, defaults,
// the colour set handed over once, a descendant's grid class), the layout of the grid and
// the bars (no bars, narrow and wide columns, fixed bottom rows, the free zone), batches
// that defer it, the geometry queries against their formulas, the selection and column
// operations answered by the grid, the tool buttons' rules, and the list in a shown window,
// light and dark, for a person to look at.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "CommunProduits/Affichage/controls/KtDrawZoneRects.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "CommunProduits/Affichage/dialogs/MenuContextuel.h"
#include "foundation/text/FormaterEntierMilliers.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/ControlesCellule.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TypeLigneVitrine {
    Integer Code;
    String Nom;
    String Ville;
    Double Montant;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneVitrine, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom), KT_CHAMP(Ville),
                KT_CHAMP(Montant), KT_CHAMP(ChampTri))

namespace {

using TTableVitrine = TXiTableAffListe<TypeLigneVitrine>;

class TColonneVitrine : public TInfoColonne {
    KT_CLASSE(TColonneVitrine, TInfoColonne)
public:
    TColonneVitrine(const String& ANom, int32_t ALargeur, TTableVitrine* ATable, int32_t AChamp)
        : TInfoColonne(ANom, ALargeur, {}), FTable(ATable), FChamp(AChamp) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const TypeLigneVitrine* l = FTable ? FTable->Contenu(ANumero) : nullptr;
        if (!l) return false;
        if (FChamp == 0)
            AInfosCell.CreateNombre(l->Code, 0, azDefaut, false);
        else if (FChamp == 1)
            AInfosCell.CreateStd(l->Nom, taLeftJustify, {});
        else if (FChamp == 2)
            AInfosCell.CreateStd(l->Ville, taLeftJustify, {});
        else
            AInfosCell.CreateNombre(l->Montant, 2, azDefaut, false);
        AInfosCell.Alterne = true;
        return true;
    }

private:
    TTableVitrine* FTable;
    int32_t FChamp;
};

// A descendant: its own grid class, and the colour records it is handed.
class TGrilleDescendante : public TKorvaListeSkin {
    KT_CLASSE(TGrilleDescendante, TKorvaListeSkin)
public:
    using TKorvaListeSkin::TKorvaListeSkin;
};

class TListeDescendante : public TKtCustomSkinListe {
    KT_CLASSE(TListeDescendante, TKtCustomSkinListe)
public:
    using TKtCustomSkinListe::TKtCustomSkinListe;
    int Couleurs = 0;
    String Nom;

protected:
    TKorvaListe* CreerListe() override { return Creer<TGrilleDescendante>(this); }
    void DoCouleursAppliquees(const TJeuxCouleurs& A, const TJeuxCouleurs& B) override {
        EXPECT_EQ(&A, &B);
        EXPECT_EQ(&Liste()->Peintres().JeuCouleurs(), &A) << "the grid's own records";
        Nom = A.Nom;
        ++Couleurs;
    }
};

KT_DEFINIR_CLASSE(TColonneVitrine, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleDescendante, TKorvaListeSkin)
KT_DEFINIR_CLASSE(TListeDescendante, TKtCustomSkinListe)

class SkinListe : public TSkinListeEssai<TKtSkinListe> {
protected:
    // Columns of the given widths, the first one fixed; ALignes data lines.
    void Remplir(std::initializer_list<int32_t> ALargeurs, int32_t ALignes) {
        int32_t i = 0;
        for (int32_t w : ALargeurs) {
            liste_->AjouterColonne(new TColonneVitrine(u"C" + IntToStr(i), w, nullptr, 0));
            liste_->SetLargeurColonne(i + 1, w);
            ++i;
        }
        liste_->SetNombreLignes(ALignes, 0);
    }
};

// The grid "Liste" and both bars are the list's children; the defaults of the constructor.
TEST_F(SkinListe, ConstructionEtDefauts) {
    TKorvaListe* g = liste_->Liste();
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(u"Liste", g->Name());
    EXPECT_EQ(liste_, g->Parent());
    EXPECT_EQ(liste_, g->SkinListe());
    EXPECT_EQ(u"AscenseurV", liste_->AscenseurV()->Name());
    EXPECT_EQ(u"AscenseurH", liste_->AscenseurH()->Name());
    EXPECT_EQ(liste_, liste_->AscenseurV()->Parent());
    EXPECT_EQ(u"Extraction", liste_->LibelleExtraction()->Label()->Name());
    EXPECT_EQ(u"Selection", liste_->LibelleSelection()->Label()->Name());
    EXPECT_EQ(liste_->AscenseurH(), liste_->LibelleSelection()->Label()->Parent());

    EXPECT_EQ(GetSystemMetricsForDpi(SM_CXVSCROLL, 96) + 2, liste_->GetLargeurAscenseur());
    EXPECT_EQ(GetSystemMetricsForDpi(SM_CYHSCROLL, 96) + 2, liste_->GetHauteurAscenseur());
    EXPECT_EQ(ssBoth, liste_->ScrollBars());
    EXPECT_FALSE(liste_->ShowHintTitre());
    EXPECT_EQ(0, liste_->GetNiveauCourant());
    EXPECT_EQ(0, liste_->GetRangMinDeplacement());
    EXPECT_EQ(0, liste_->NombreTris());
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondPanneau(), liste_->Color());
    EXPECT_TRUE(liste_->ShowHint());
    EXPECT_TRUE(liste_->AvecBoutonExportCSV());
    EXPECT_TRUE(liste_->OptionVisuTableAff());
    EXPECT_TRUE(liste_->AvecCadre());
    EXPECT_FALSE(liste_->EnMiseAJour());
    EXPECT_EQ(22, g->DefaultRowHeight()) << "row-height level 1";
    EXPECT_EQ(1, g->NiveauHauteurLignes());
    EXPECT_EQ(30, g->HauteurTitre());
    EXPECT_EQ(18, g->HauteurGroupeColonnes());
    EXPECT_EQ(TColor(0xFFFFFF), g->CouleurLigneCreation());
    EXPECT_FALSE(liste_->GetZoneLibre()->Visible());
    EXPECT_TRUE(liste_->GetZoneLibre()->Caption().empty());
    EXPECT_EQ(1, liste_->GetLargeurBordure());
}

TEST_F(SkinListe, LigneDeCreationNoireEnThemeSombre) {
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = true;
    auto* l = Creer<TKtSkinListe>(fiche_);
    EXPECT_EQ(TColor(0), l->Liste()->CouleurLigneCreation());
    l->Free();
}

// CreerListe runs once the object is whole: a descendant's grid class is the one made, and
// the colour set reaches the descendant's hook once.
TEST_F(SkinListe, UnDescendantCreeSaGrilleEtRecoitLesCouleurs) {
    auto* l = Creer<TListeDescendante>(fiche_);
    EXPECT_NE(nullptr, dynamic_cast<TGrilleDescendante*>(l->Liste()));
    EXPECT_EQ(1, l->Couleurs);
    l->Free();
}

// The skin's colour set goes to the grid, the descendant hears of it, the grid repaints,
// and only then the panel's OnPostInitSkinData fires.
TEST_F(SkinListe, LaPeauDonneSesCouleursALaGrille) {
    auto* l = Creer<TListeDescendante>(fiche_);
    l->SetParent(fiche_);
    auto* peau = Creer<TKtSkinData>(fiche_);
    TJeuxCouleurs jeu = KtJeuxCouleurs::JeuCouleurs(KtJeuxCouleurs::jcBleu);
    jeu.Nom = u"Bleu de l'essai";
    peau->SetJeuxCouleurs(jeu);
    String vuParLEvenement;
    l->OnPostInitSkinData = [&](TObject*) {
        vuParLEvenement = l->Liste()->Peintres().JeuCouleurs().Nom;
    };
    l->KtSkinInformations()->SetKtSkinData(peau);
    EXPECT_EQ(2, l->Couleurs);
    EXPECT_EQ(u"Bleu de l'essai", l->Nom);
    EXPECT_EQ(u"Bleu de l'essai", vuParLEvenement);
    l->Free();
}

// The display table's viewer button follows the debug option when a table is bound.
TEST_F(SkinListe, LeBoutonDuVisualiseurSuitLOptionDeDebug) {
    const bool ancien = OptionsLibrairiesCourantes.debug;
    TTableVitrine* table = Creer<TTableVitrine>();
    for (const bool debug : {true, false}) {
        OptionsLibrairiesCourantes.debug = debug;
        liste_->SetInterfaceur(table->Interfaceur());
        EXPECT_EQ(debug, liste_->GetAvecBouton(bVisuTableAff));
        liste_->SetInterfaceur(nullptr);
        EXPECT_EQ(debug, liste_->GetAvecBouton(bVisuTableAff)) << "unbinding leaves it";
    }
    OptionsLibrairiesCourantes.debug = ancien;
    table->Free();
}

// A list freed while its display table lives on: the grid lets go of the table first.
TEST_F(SkinListe, LaListeDetruiteAvantSaTable) {
    TTableVitrine* table = Creer<TTableVitrine>();
    table->AjouterLigne(TypeLigneVitrine{1, u"a", u"b", 1.0, 1});
    auto* l = Creer<TKtSkinListe>(fiche_);
    l->SetInterfaceur(table->Interfaceur());
    l->Free();
    EXPECT_EQ(nullptr, table->Interfaceur()->GetSelectionManager().Get());
    EXPECT_EQ(nullptr, table->Interfaceur()->GetDrawControlManager().Get());
    table->Free();
}

// The list's and the display table's control manager make the grid's controls: each lands in
// the grid's layer of its zone with the grid's callbacks (the picture button keeps the title
// buttons' first layer); removal through either reaches the grid's layers.
TEST_F(SkinListe, LesControlesParLesDeuxGestionnaires) {
    TTableVitrine* table = Creer<TTableVitrine>();
    TKorvaListe* g = liste_->Liste();
    liste_->SetInterfaceur(table->Interfaceur());
    Ref<IDrawControlManager> parTable = table->Interfaceur()->GetDrawControlManager();
    ASSERT_EQ(static_cast<IDrawControlManager*>(g), parTable.Get()) << "the grid's own manager";
    IDrawControlManager* parListe = liste_;

    TypeInfoChar picto;
    picto.CreateBasic(0xF013, clNone, efsNormal, rNormal);
    using TFaire = std::function<TDrawControl*(IDrawControlManager&, int32_t)>;
    struct TypeCas {
        const char* Nom;
        TFaire Faire;
        int32_t Couche = -1; // -1: the zone's layer
    };
    const std::vector<TypeCas> cas{
        {"Bouton", [](auto& m, int32_t z) { return m.AjouterBouton(u"Bouton", u"", u"h", {}, z); }},
        {"Groupe", [](auto& m, int32_t z) { return m.AjouterBoutonGroupe(u"Groupe", {}, z); }},
        {"", [](auto& m, int32_t z) { return m.AjouterZoneRects({}, z); }},
        {"Combo", [](auto& m, int32_t z) { return m.AjouterComboBox(u"Combo", u"h", {}, z); }},
        {"Ellipse",
         [](auto& m, int32_t z) { return m.AjouterBoutonEllipse(u"Ellipse", u"h", {}, z); }},
        {"Glyphe",
         [](auto& m, int32_t z) {
             return m.AjouterBoutonGlyphe(u"Glyphe", 0xF013, u"h", {}, 0, 0, z);
         }},
        {"Glyphes",
         [](auto& m, int32_t z) {
             return m.AjouterBoutonGlyphes(u"Glyphes", 0xF013, 0xF141, u"h", {}, 20, 20, z);
         }},
        {"Pictos",
         [&](auto& m, int32_t z) {
             return m.AjouterBoutonPictos(u"Pictos", picto, picto, u"h", {}, 0, 0, z);
         }},
        {"Picto",
         [&](auto& m, int32_t z) {
             return m.AjouterBoutonPicto(u"Picto", picto, u"h", {}, 0, 0, z);
         },
         0},
        {"Case",
         [](auto& m, int32_t z) { return m.AjouterCaseACocher(u"Case", u"Actif", u"h", {}, z); }},
        {"Radio",
         [](auto& m, int32_t z) { return m.AjouterBoutonRadio(u"Radio", u"Un", u"h", 1, {}, z); }},
        {"Inter",
         [](auto& m, int32_t z) {
             return m.AjouterInterrupteur(u"Inter", u"Oui", u"Non", u"h", {}, z);
         }},
        {"Image",
         [](auto& m, int32_t z) { return m.AjouterImageRessource(u"Image", u"", u"h", z); }},
        {"ImageGlyphe",
         [&](auto& m, int32_t z) {
             return m.AjouterImageGlyphe(u"ImageGlyphe", picto, u"h", 0, z);
         }},
        {"Clic", [](auto& m, int32_t z) { return m.AjouterZoneClic(u"Clic", u"h", {}, z); }},
        {"Edit", [](auto& m, int32_t z) { return m.AjouterEdit(u"Edit", u"h", {}, z); }},
    };
    auto coucheDe = [g](TDrawControl* AControle) {
        for (int32_t c = 0; c < 3; ++c)
            for (auto& e : g->Couche(c))
                if (e.Controle.get() == AControle) return c;
        return -1;
    };
    std::vector<TDrawControl*> faits;
    for (IDrawControlManager* m : {parListe, parTable.Get()})
        for (int32_t zone : {int32_t(dckFixedRightCells), int32_t(dckFixedBottomCells)})
            for (const TypeCas& c : cas) {
                const char* par = m == parListe ? "list" : "table";
                TDrawControl* fait = c.Faire(*m, zone);
                ASSERT_NE(nullptr, fait) << c.Nom << " by the " << par;
                EXPECT_EQ(c.Couche >= 0 ? c.Couche : TKorvaListe::CoucheDeZone(zone),
                          coucheDe(fait))
                    << c.Nom << " by the " << par << ", zone " << zone;
                const std::string nom = c.Nom;
                EXPECT_EQ(String(nom.begin(), nom.end()), fait->Nom) << c.Nom;
                EXPECT_TRUE(fait->OnPeutDessiner && fait->OnPeutDeplacer && fait->OnZoom)
                    << c.Nom << " by the " << par;
                faits.push_back(fait);
            }
    // Both combo boxes share the grid's one drop-down list.
    auto* combo1 = static_cast<TCellComboBox*>(faits[3]);
    auto* combo2 = static_cast<TCellComboBox*>(faits[3 + 3 * cas.size()]);
    ASSERT_NE(nullptr, combo1->Liste);
    EXPECT_EQ(combo1->Liste, combo2->Liste);

    // Removal: the former index in its layer, negative (and nothing changed) when absent.
    TDrawControl* edit = faits.back();
    const size_t avant = g->Couche(2).size();
    EXPECT_EQ(int32_t(avant) - 1, parTable->SupprimerControle(edit));
    EXPECT_EQ(avant - 1, g->Couche(2).size());
    EXPECT_GT(0, parListe->SupprimerControle(edit));
    EXPECT_EQ(avant - 1, g->Couche(2).size());
    // A class and its descendants: every button goes, the images stay.
    parListe->SupprimerControlesClasse(TDrawButton::ClassInfo());
    EXPECT_EQ(nullptr, g->TrouverControle(u"Glyphe", TDrawControl::ClassInfo()));
    EXPECT_EQ(nullptr, g->TrouverControle(u"Picto", TDrawControl::ClassInfo()));
    EXPECT_NE(nullptr, g->TrouverControle(u"Image", TCellImage::ClassInfo()));
    parTable->ViderControles();
    for (int32_t c = 0; c < 3; ++c)
        EXPECT_TRUE(g->Couche(c).empty()) << "layer " << c;

    liste_->SetInterfaceur(nullptr);
    EXPECT_EQ(nullptr, table->Interfaceur()->GetDrawControlManager().Get());
    table->Free();
}

// The context menu is made once and becomes PopupMenu; a menu given later is kept without
// touching PopupMenu, and the model made after it fills that one.
TEST_F(SkinListe, MenuContextuel) {
    EXPECT_EQ(nullptr, liste_->PopupMenu());
    TKtPopupMenu* menu = liste_->GetMenuContextuel();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(menu, liste_->GetMenuContextuel());
    EXPECT_EQ(menu, liste_->PopupMenu());
    auto* autre = Creer<TKtPopupMenu>(fiche_);
    liste_->SetMenuContextuel(autre);
    EXPECT_EQ(autre, liste_->GetMenuContextuel());
    EXPECT_EQ(menu, liste_->PopupMenu());
    EXPECT_EQ(autre, liste_->GetMenuContextuelItems()->PopupMenu());
    EXPECT_EQ(liste_->GetMenuContextuelItems(), liste_->GetMenuContextuelItems());
}

// The captions: a custom colour with its contrast colour, a caption of the application's
// own kept; a narrow bar overlaps its labels rather than hide its added buttons.
TEST_F(SkinListe, LibellesDeLaBarreHorizontale) {
    Remplir({60, 80}, 1234);
    TInfosLibelle* extraction = liste_->LibelleExtraction();
    EXPECT_EQ(FormaterEntierMilliers(1234), extraction->Caption()) << "thousands separated";
    extraction->SetCustomColor(clRed);
    EXPECT_EQ(clRed, extraction->Label()->Color());
    EXPECT_EQ(CouleurTexteContrastee(clRed), extraction->Label()->Font()->Color());
    liste_->LibelleSelection()->SetAutomatique(false);
    liste_->LibelleSelection()->SetCaption(u"Choisis");
    liste_->SelectionnerLigne(2);
    EXPECT_EQ(u"Choisis", liste_->LibelleSelection()->Caption());

    liste_->SetBounds(0, 0, 150, 300);
    std::vector<TKtSkinListeBoutonImage*> boutons;
    for (int i = 0; i < 5; ++i)
        boutons.push_back(liste_->AjouterBoutonAscenseur(false, -1));
    TKtAscenseurHListe* barre = liste_->AscenseurH();
    barre->Positionner();
    for (size_t i = 1; i < boutons.size(); ++i)
        EXPECT_EQ(boutons[i - 1]->Left() + boutons[i - 1]->Width() + 1, boutons[i]->Left());
    EXPECT_LE(boutons.back()->Left() + boutons.back()->Width(), barre->Width());
    EXPECT_LT(boutons.front()->Left(), extraction->Label()->Left() + extraction->Label()->Width())
        << "over the labels";
}

// The report holds the grid's lines and the list's own.
TEST_F(SkinListe, RapportDeDebug) {
    Remplir({60, 80}, 3);
    liste_->SetNombreFixedBottomRows(2);
    liste_->SetNombreTris(1);
    liste_->SetCalculHauteursTitreDesactive(true);
    String infos;
    ASSERT_TRUE(liste_->GetInfosDebug({dgInfos})->TryGetValue(dgInfos, infos));
    for (const char16_t* attendu :
         {u"RowCount: 4", u"<div>2 FixedBottomRows</div>", u"NombreTris: 1",
          u"Calcul automatique des hauteurs titre désactivé"})
        EXPECT_NE(String::npos, infos.find(attendu)) << plateforme::EnUtf8(attendu);
}

// Level 2 at 120 dpi: rows of 32, titles of 37 and 22 (truncated); the check boxes make one
// fixed column.
TEST_F(SkinListe, NiveauDeHauteurEtCochesDeSelection) {
    liste_->SetCurrentPPI(120);
    liste_->SetHauteurLignes(2);
    EXPECT_EQ(32, Grille().DefaultRowHeight());
    EXPECT_EQ(37, Grille().HauteurTitre());
    EXPECT_EQ(22, Grille().HauteurGroupeColonnes());
    EXPECT_EQ(2, Grille().NiveauHauteurLignes());
    liste_->SetCurrentPPI(96);
    Grille().SetFixedCols(0);
    liste_->SetAvecCocheSelection(true);
    EXPECT_TRUE(liste_->GetAvecCocheSelection());
    EXPECT_EQ(1, Grille().FixedCols());
}

TEST_F(SkinListe, NombreTrisBorneDe0A2) {
    const struct { int32_t Donne, Garde; } cas[] = {{5, 2}, {-1, 0}, {1, 1}, {2, 2}, {0, 0}};
    for (const auto& c : cas) {
        liste_->SetNombreTris(c.Donne);
        EXPECT_EQ(c.Garde, liste_->NombreTris()) << c.Donne;
    }
}

// Without bars the grid starts at (1, 1) and fills the list less one pixel on each side.
TEST_F(SkinListe, SansAscenseursLaGrilleRemplitLaListe) {
    Remplir({60, 80}, 3);
    liste_->SetScrollBars(ssNone);
    EXPECT_EQ(ssNone, liste_->ScrollBars());
    EXPECT_FALSE(liste_->AscenseurV()->Visible());
    EXPECT_FALSE(liste_->AscenseurH()->Visible());
    EXPECT_EQ(TRect(1, 1, 399, 299), Grille().BoundsRect());

    liste_->SetScrollBars(ssVertical);
    EXPECT_EQ(ssVertical, liste_->ScrollBars());
    EXPECT_TRUE(liste_->AscenseurV()->Visible());
    EXPECT_FALSE(liste_->AscenseurH()->Visible());
}

// Narrow columns: the grid is no wider than its columns and the vertical bar follows the
// last one; once the columns need scrolling sideways the bar goes to the right edge.
TEST_F(SkinListe, LAscenseurVerticalSuitLaDerniereColonne) {
    Remplir({60, 80}, 3);
    const int32_t lv = liste_->CalcDrawInfo().EffectiveHorzLineWidth;
    const int32_t colonnes = Grille().GetColWidth(0) + Grille().GetColWidth(1) + 2 * lv;
    EXPECT_EQ(colonnes, Grille().Width());
    EXPECT_EQ(Grille().Left() + Grille().Width(), liste_->AscenseurV()->Left())
        << "right after the grid";
    EXPECT_TRUE(liste_->AscenseurH()->ColonnesAjustees());

    liste_->SetLargeurColonne(2, 600);
    EXPECT_FALSE(liste_->AscenseurH()->ColonnesAjustees());
    EXPECT_EQ(400 - liste_->GetLargeurAscenseur(), liste_->AscenseurV()->Left());
    EXPECT_TRUE(liste_->AscenseurH()->ScrollerActif());
    EXPECT_EQ(liste_->AscenseurV()->Left(),
              liste_->AscenseurH()->Left() + liste_->AscenseurH()->Width());
    // The vertical bar runs down to the horizontal one, which sits at the bottom.
    EXPECT_EQ(300 - liste_->GetHauteurAscenseur(), liste_->AscenseurH()->Top());
    EXPECT_EQ(Grille().Height() + 2, liste_->AscenseurV()->Height());
}

// Rows that all fit leave the vertical scroll bar disabled; more rows enable it, and the
// bar's thumb (in pixels: a row and its line) moves the grid's first visible row.
TEST_F(SkinListe, LaBarreVerticaleSuitLesLignes) {
    Remplir({60, 80}, 3);
    EXPECT_FALSE(liste_->AscenseurV()->ScrollerActif());
    liste_->SetNombreLignes(200, 0);
    ASSERT_TRUE(liste_->AscenseurV()->ScrollerActif());
    const int32_t pas = Grille().DefaultRowHeight() + Grille().ListLineWidth();
    int32_t position = 50 * pas;
    liste_->AscenseurV()->DoScroll(scTrack, position);
    EXPECT_EQ(Grille().FixedRows() + 50, liste_->GetTopRow());
    position = 0;
    liste_->AscenseurV()->DoScroll(scBottom, position);
    const TListOrmelDrawInfo info = liste_->CalcDrawInfo();
    EXPECT_EQ(Grille().RowCount() - 1, info.GetIndexRow(plTopFixedCenter, vComplete))
        << "the last row shows whole";
    liste_->AscenseurV()->DoScroll(scLineUp, position);
    EXPECT_EQ(position / pas + Grille().FixedRows(), liste_->GetTopRow());
}

// A line step over hidden rows (0 high) lands on the next row that shows, both ways.
TEST_F(SkinListe, UnPasDeLigneSauteLesLignesMasquees) {
    Remplir({60, 80}, 100);
    const int32_t f = Grille().FixedRows();
    for (int32_t r = f + 1; r <= f + 3; ++r)
        Grille().SetRowHeight(r, 0);
    int32_t position = 0;
    liste_->AscenseurV()->DoScroll(scLineDown, position);
    EXPECT_EQ(f + 4, liste_->GetTopRow());
    EXPECT_EQ(Grille().DefaultRowHeight() + Grille().ListLineWidth(), position)
        << "the hidden rows take no room";
    liste_->AscenseurV()->DoScroll(scLineUp, position);
    EXPECT_EQ(f, liste_->GetTopRow()) << "back over the hidden rows to the first";
}

// A batch records the layout and does it once at its end; a second BeginUpdate inside it
// answers False; EndUpdate after such a False still does the deferred work.
TEST_F(SkinListe, LesLotsDifferentLaDisposition) {
    Remplir({60, 80}, 3);
    liste_->SetScrollBars(ssNone);
    ASSERT_TRUE(liste_->BeginUpdate());
    EXPECT_TRUE(Grille().MiseAJourBloquee()) << "the grid's batch opens too";
    liste_->SetBounds(0, 0, 300, 200);
    EXPECT_EQ(TRect(1, 1, 399, 299), Grille().BoundsRect()) << "not laid out yet";
    EXPECT_TRUE(liste_->MisesAJourDifferees() & TKtCustomSkinListe::mdDisposition);
    EXPECT_FALSE(liste_->BeginUpdate());
    liste_->EndUpdate();
    EXPECT_FALSE(liste_->EnMiseAJour());
    EXPECT_FALSE(Grille().MiseAJourBloquee());
    EXPECT_EQ(TRect(1, 1, 299, 199), Grille().BoundsRect());
    EXPECT_EQ(0, liste_->MisesAJourDifferees());
}

// Inside a batch the bars' visibility waits too; the batch's end shows the result.
TEST_F(SkinListe, LesLotsDifferentLesAscenseurs) {
    Remplir({60, 80}, 3);
    ASSERT_TRUE(liste_->BeginUpdate());
    liste_->SetScrollBars(ssNone);
    EXPECT_TRUE(liste_->AscenseurV()->Visible()) << "waits for the batch";
    EXPECT_TRUE(liste_->MisesAJourDifferees() & TKtCustomSkinListe::mdAscenseurs);
    liste_->EndUpdate();
    EXPECT_FALSE(liste_->AscenseurV()->Visible());
    EXPECT_FALSE(liste_->AscenseurH()->Visible());
    EXPECT_EQ(TRect(1, 1, 399, 299), Grille().BoundsRect());
}

// The grid column whose span holds X: among the fixed columns in the fixed part, else from
// the first visible scrolled column; -1 past the columns.
TEST_F(SkinListe, ColonneAuX) {
    Remplir({50, 60, 70}, 3);
    const TListOrmelDrawInfo info = liste_->CalcDrawInfo();
    const int32_t lv = info.EffectiveHorzLineWidth;
    const int32_t w0 = Grille().GetColWidth(0), w1 = Grille().GetColWidth(1);
    const struct {
        int32_t X, Colonne;
    } cas[] = {{0, 0}, {w0 - 1, 0}, {w0 + lv, 1}, {w0 + lv + w1 + lv, 2}, {390, -1}};
    for (const auto& c : cas)
        EXPECT_EQ(c.Colonne, liste_->GetColonneAuX(c.X, 5, info)) << c.X;
    Grille().SetLeftCol(2);
    EXPECT_EQ(2, liste_->GetColonneAuX(w0 + lv, 5, liste_->CalcDrawInfo())) << "scrolled";
}

// At 144 dpi the bars take the metrics of that density; a fixed bottom row given 40 px at
// 96 dpi reads 60, scaled once.
TEST_F(SkinListe, ChangementDEchelle) {
    Remplir({60, 80}, 3);
    liste_->SetNombreFixedBottomRows(1);
    liste_->FixedBottomRow(0)->SetRowHeight(40);
    liste_->ChangeScale(144, 96);
    EXPECT_EQ(144, liste_->CurrentPPI());
    EXPECT_EQ(GetSystemMetricsForDpi(SM_CXVSCROLL, 144) + 2, liste_->GetLargeurAscenseur());
    EXPECT_EQ(liste_->GetLargeurAscenseur(), liste_->AscenseurV()->Width());
    EXPECT_EQ(GetSystemMetricsForDpi(SM_CYHSCROLL, 144) + 2, liste_->AscenseurH()->Height());
    EXPECT_EQ(60, liste_->GetHauteurFixedBottomRow(0));
}

// The queries against their formulas on a list of three columns and five lines.
TEST_F(SkinListe, RequetesDeGeometrie) {
    Remplir({50, 60, 70}, 5);
    TKorvaListe& g = Grille();
    const TListOrmelDrawInfo info = liste_->CalcDrawInfo();
    const int32_t lv = info.EffectiveHorzLineWidth;
    const int32_t lh = info.EffectiveVertLineWidth;
    const int32_t l = liste_->GetLargeurAscenseur();
    const int32_t h = liste_->GetHauteurAscenseur();
    EXPECT_EQ(1 + lv * (g.ColCount() - 1) + l, liste_->GetLargeurHorsCellules());
    EXPECT_EQ(liste_->GetLargeurHorsCellules() + int32_t(g.SommeLargeurs()),
              liste_->GetLargeurIdeale());
    EXPECT_EQ(3 * lh + 4 * 22 + 1 + h, liste_->GetHauteurPourLignes(4));
    EXPECT_EQ(22 + 1 + h, liste_->GetHauteurPourLignes(1));
    EXPECT_EQ(400 + liste_->GetLargeurColonne(2) - liste_->GetLargeurIdeale(),
              liste_->GetLargeurColonnePourRemplir(2));
    EXPECT_EQ(liste_->GetLargeurColonnePourRemplir(2),
              liste_->GetLargeurColonnePourRemplirParNom(u"C1"));
    EXPECT_EQ(0, liste_->GetLargeurColonnePourRemplirParNom(u"absente"));

    const int32_t base = 1 + lh * (g.RowCount() - 1) + h;
    const int32_t plancher = liste_->AscenseurV()->HauteurMinimale() + h;
    EXPECT_EQ(std::max(base + int32_t(g.SommeHauteurs()), liste_->GetHauteurMinimale()),
              liste_->GetHauteurIdeale());
    // The rows' sum passes the floor: the floor is the answer.
    EXPECT_LE(liste_->GetHauteurMinimale(), plancher);
    liste_->SetScrollBars(ssNone);
    EXPECT_EQ(base - h + 1 + int32_t(g.SommeHauteurs()), liste_->GetHauteurIdeale());
}

// A fixed bottom row on the default height is the default row height high; one given 40 px
// at 144 dpi is 60; removing them all puts the horizontal bar back at the bottom.
TEST_F(SkinListe, LignesFixesDuBas) {
    Remplir({60, 80}, 3);
    liste_->SetNombreFixedBottomRows(2);
    EXPECT_EQ(2, Grille().NombreFixedBottomRows()) << "the grid asks the list";
    EXPECT_EQ(22, liste_->GetHauteurFixedBottomRow(0));
    EXPECT_EQ(0, liste_->GetHauteurFixedBottomRow(2));
    liste_->FixedBottomRow(1)->SetRowHeight(40);
    EXPECT_EQ(40, liste_->GetHauteurFixedBottomRow(1));
    Grille().SetCurrentPPI(144);
    EXPECT_EQ(60, liste_->GetHauteurFixedBottomRow(1));
    Grille().SetCurrentPPI(96);
    EXPECT_EQ(62, liste_->GetHauteurFixedBottomRows());
    // Few lines: the grid ends with its fixed bottom rows and the bar sits just under it.
    EXPECT_EQ(Grille().Top() + Grille().Height(), liste_->AscenseurH()->Top());
    EXPECT_LT(liste_->AscenseurH()->Top() + liste_->GetHauteurAscenseur(), 300);
    liste_->SetNombreLignes(60, 0);
    EXPECT_EQ(300 - liste_->GetHauteurAscenseur(), liste_->AscenseurH()->Top())
        << "the lines fill the list";

    liste_->SetNombreFixedBottomRows(0);
    EXPECT_EQ(300 - liste_->GetHauteurAscenseur(), liste_->AscenseurH()->Top());
}

// The caption is stored with the system's line breaks; shown, it takes its room from the
// grid: at least one and a half rows.
TEST_F(SkinListe, ZoneLibre) {
    Remplir({60, 80}, 3);
    const int32_t hauteur = Grille().Height();
    TInfosZoneLibre* z = liste_->GetZoneLibre();
    z->SetCaption(u"Première\nligne");
    EXPECT_EQ(u"Première\r\nligne", z->Caption());
    EXPECT_EQ(hauteur, Grille().Height()) << "hidden: no room";
    z->SetVisible(true);
    const int32_t zone = hauteur - Grille().Height();
    EXPECT_GE(zone, 33);
    EXPECT_EQ(zone, liste_->HauteurZoneLibre(Grille().Width()));
    z->SetCaption(String());
    EXPECT_EQ(hauteur, Grille().Height()) << "empty: no room";
}

// The selection lives on the grid; the list adds, removes, replaces and reads it.
TEST_F(SkinListe, OperationsDeSelection) {
    Remplir({60, 80}, 10);
    EXPECT_TRUE(liste_->SelectionnerLigne(3));
    EXPECT_FALSE(liste_->SelectionnerLigne(3));
    EXPECT_TRUE(liste_->SelectionnerLigne(1));
    EXPECT_EQ(2, liste_->GetNombreSelections());
    EXPECT_EQ(1u, liste_->GetLigneSelectionnee(1));
    EXPECT_EQ(3u, liste_->GetLigneSelectionnee(2));
    EXPECT_EQ(0u, liste_->GetLigneSelectionnee(3));
    EXPECT_EQ(0u, liste_->GetLigneSelectionnee(0));
    EXPECT_EQ(u"2", liste_->LibelleSelection()->Caption()) << "the automatic caption follows";
    EXPECT_TRUE(liste_->DeselectionnerLigne(1));
    EXPECT_FALSE(liste_->DeselectionnerLigne(1));
    EXPECT_EQ(std::vector<Cardinal>{3}, liste_->GetTableauSelection());
    liste_->AffecterTableauSelection({7, 2});
    EXPECT_EQ((std::vector<Cardinal>{2, 7}), liste_->GetTableauSelection());
    EXPECT_TRUE(Grille().Selection().Contient(7));
    liste_->SelectionnerTout();
    EXPECT_EQ(10, liste_->GetNombreSelections());
    liste_->ViderSelection();
    EXPECT_EQ(0, liste_->GetNombreSelections());
    EXPECT_EQ(u"10", liste_->LibelleExtraction()->Caption());
}

// Names not found answer -1, empty or the default width; a position is clamped to the last.
TEST_F(SkinListe, OperationsDeColonnes) {
    Remplir({50, 60, 70}, 2);
    EXPECT_EQ(3, liste_->GetNombreColonnes());
    EXPECT_EQ(2, liste_->GetNumeroColonne(u"C1"));
    EXPECT_EQ(-1, liste_->GetNumeroColonne(u"absente"));
    EXPECT_EQ(Grille().DefaultColWidth(), liste_->GetLargeurColonneParNom(u"absente"));
    EXPECT_EQ(u"C2", liste_->GetNomColonneAffichee(3));
    EXPECT_EQ(-1, liste_->GetNumeroColonneAuRang(9));
    liste_->SetRangColonne(u"C0", 99);
    EXPECT_EQ(u"C0", liste_->GetNomColonneAffichee(3));
    liste_->SetRangColonne(u"C0", 0);
    EXPECT_EQ(u"C0", liste_->GetNomColonneAffichee(3)) << "positions below 1 are ignored";
    liste_->SetColonneVisible(u"C1", false);
    EXPECT_FALSE(liste_->GetColonneVisibleParNom(u"C1"));
    EXPECT_EQ(-1, liste_->GetRangAfficheColonne(2));
    liste_->ViderColonnes();
    EXPECT_EQ(0, liste_->GetNombreColonnes());
}

// With exactly the first line selected the up arrow is off and the down arrow on; with two
// lines selected both are off. The switch keeps the export button hidden.
TEST_F(SkinListe, ReglesDesBoutons) {
    Remplir({60, 80}, 4);
    liste_->SetAvecBoutonsFleches(true);
    EXPECT_TRUE(liste_->GetAvecBouton(bFlecheBas));
    const struct {
        std::vector<Cardinal> Lignes;
        bool Haut, Bas;
    } cas[] = {{{1}, false, true}, {{2}, true, true}, {{4}, true, false}, {{1, 2}, false, false}};
    for (const auto& c : cas) {
        liste_->AffecterTableauSelection(c.Lignes);
        liste_->MettreAJourBoutons();
        EXPECT_EQ(c.Haut, liste_->GetBoutonInterne(bFlecheHaut)->Enabled()) << c.Lignes[0];
        EXPECT_EQ(c.Bas, liste_->GetBoutonInterne(bFlecheBas)->Enabled()) << c.Lignes[0];
    }
    int tag = 0;
    liste_->OnBoutonFlecheClick = [&](TObject*, int32_t ATag) { tag = ATag; };
    liste_->GetBoutonInterne(bFlecheBas)->Click();
    EXPECT_EQ(1, tag);

    TKtCustomSkinListe::BoutonsExportMasques = true;
    liste_->SetAvecBoutonExportCSV(false);
    liste_->SetAvecBoutonExportCSV(true);
    EXPECT_FALSE(liste_->AvecBoutonExportCSV());
}

// The list in a window, light then dark: the frame in the grid's border colour at the left
// edge, the bars beside the grid; under the capture script, the screens.
class VitrineListe : public SkinListe {};

TEST_F(VitrineListe, LaListeClaireEtSombre) {
    for (const bool sombre : {false, true}) {
        ChargerTheme(sombre);
        TTableVitrine* table = Creer<TTableVitrine>();
        table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        static const char16_t* villes[] = {u"Besançon", u"Nîmes", u"Saint-Étienne", u"Orléans"};
        for (int32_t i = 1; i <= 40; ++i)
            table->AjouterLigne(TypeLigneVitrine{i, u"Élément " + IntToStr(i),
                                                 villes[i % std::size(villes)], i * 1.25, i});
        auto* fiche = Creer<TForm>(app_, CreateNew);
        fiche->SetBounds(40, 40, 560, 380);
        fiche->SetColor(KtJeuxCouleurs::CouleurFond());
        auto* liste = Creer<TKtSkinListe>(fiche);
        liste->SetParent(fiche);
        liste->SetBounds(8, 8, 540, 360);
        ASSERT_TRUE(liste->BeginUpdate());
        liste->Liste()->SetFixedCols(0);
        liste->AjouterColonne(new TColonneVitrine(u"Code", 60, table, 0));
        liste->AjouterColonne(new TColonneVitrine(u"Nom", 150, table, 1));
        liste->AjouterColonne(new TColonneVitrine(u"Ville", 130, table, 2));
        liste->AjouterColonne(new TColonneVitrine(u"Montant", 90, table, 3));
        liste->SetInterfaceur(table->Interfaceur());
        liste->SetNombreLignes(40, 0);
        liste->SetRowHeights(0, liste->Liste()->HauteurTitre());
        liste->SetAvecBoutonRecherche(true);
        liste->SetAvecBoutonDeploiement(true);
        liste->SetAvecBoutonsFleches(true);
        liste->GetZoneLibre()->SetCaption(u"Quarante éléments, triés par code.");
        liste->GetZoneLibre()->SetVisible(true);
        liste->SelectionnerLigne(3);
        liste->EndUpdate();
        fiche->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche->Widget()));
        EXPECT_TRUE(liste->AscenseurV()->Visible());
        EXPECT_TRUE(liste->AscenseurH()->Visible());
        EXPECT_EQ(u"40", liste->LibelleExtraction()->Caption());
        const QImage image =
            liste->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb p = image.pixel(0, 100);
        const TColor cadre =
            ColorToRGB(liste->Liste()->Peintres().Couleur(TPeintresCellules::ccCadre));
        EXPECT_EQ(cadre, TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16)) << sombre;
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        liste->SetInterfaceur(nullptr);
        fiche->Free();
        table->Free();
    }
}

} // namespace
