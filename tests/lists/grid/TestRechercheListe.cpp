// The search panel of a skinned list, over the grouped list of the captures: opening it
// (Ctrl+F, the button), typing (the field's wait run by the test clock), the rows a search
// hides and the groups it keeps, choosing a proposal, and closing it with the selection
// given back.

#include "CommunProduits/Affichage/controls/KtSmartSearch.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Fiches.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

using essais::TGenreColonneGroupee;

constexpr uint16_t kF = 0x46;

// Two regions of two departments of two agencies of three lines; the second department of
// each region and every second agency are collapsed.
essais::TTableGroupee* TableRepliee() {
    return essais::CreerTableGroupee({2, 2, 2, 3}, [](int32_t ANiveau, int32_t AIndice) {
        return (ANiveau == 3 && AIndice % 2 == 1) || (ANiveau == 2 && AIndice % 2 == 1);
    });
}

class RechercheListe : public TSkinListeEssai<TKtSkinListe> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        ressources_ = std::make_unique<essais::TRessourcesAffichageEssai>();
        fiche_->SetBounds(0, 0, 1000, 500);
        liste_->SetBounds(0, 0, 960, 400);
    }
    void TearDown() override {
        liste_->SetInterfaceur(nullptr);
        LibererFiche();
        table_.reset();
        ressources_.reset();
        TSkinListeEssai::TearDown();
    }

    // The grouped columns over the skinned list's grid, bound to the table, shown.
    void Monter(essais::TTableGroupee* ATable) {
        table_.reset(ATable);
        struct TColonne {
            TGenreColonneGroupee Genre;
            const char16_t* Titre;
            int32_t Largeur;
        };
        static const TColonne colonnes[] = {
            {TGenreColonneGroupee::Coche, u"", 24},
            {TGenreColonneGroupee::Libelle, u"Libellé", 230},
            {TGenreColonneGroupee::Ville, u"Ville", 120},
            {TGenreColonneGroupee::Etat, u"État", 50},
            {TGenreColonneGroupee::Quantite, u"Quantité", 80},
            {TGenreColonneGroupee::Montant, u"Montant", 110},
            {TGenreColonneGroupee::Commentaire, u"Commentaire", 190},
        };
        essais::EnregistrerImagesCoches();
        TKorvaListe& g = Grille();
        g.SetFixedCols(0);
        for (const TColonne& c : colonnes) {
            liste_->AjouterColonne(
                new essais::TColonneGroupee(c.Genre, c.Titre, c.Largeur, table_.get(), &g));
            liste_->SetLargeurColonne(liste_->GetNombreColonnes(), c.Largeur);
        }
        liste_->SetAvecCocheSelection(true);
        liste_->SetNombreNiveaux(4);
        liste_->SetAvecBoutonRecherche(true);
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(table_->GetNombreLignes(), 0);
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
    }

    // Ctrl+F as the grid hands it to the list; the key, 0 when taken.
    uint16_t CtrlF() {
        uint16_t touche = kF;
        liste_->ToucheListe(touche, TShiftState{ssCtrl});
        return touche;
    }
    // The field's text, then its wait.
    void Taper(const String& ATexte) {
        liste_->ChampRecherche()->SetText(ATexte);
        horloge_.Avancer(KtSmartSearch::DelaiRechercheMs);
    }
    // The data rows that show, each as the caption of its line ("Région …", a name).
    std::vector<std::string> LignesAffichees() {
        TKorvaListe& g = Grille();
        std::vector<std::string> lignes;
        for (int32_t r = g.FixedRows(); r < g.RowCount(); ++r) {
            if (g.HauteurLigneAffichee(r) <= 0) continue;
            const Cardinal numero = g.NumeroDeLigne(r);
            TypeLigneGroupee l{};
            table_->LireArticle(numero, l);
            lignes.push_back(plateforme::EnUtf8(l.Libelle));
        }
        return lignes;
    }
    // The grid row of the line whose caption is ALibelle; -1 when it is not a row.
    int32_t RowDe(const String& ALibelle) {
        TKorvaListe& g = Grille();
        for (int32_t r = g.FixedRows(); r < g.RowCount(); ++r) {
            TypeLigneGroupee l{};
            if (table_->LireArticle(g.NumeroDeLigne(r), l) && l.Libelle == ALibelle) return r;
        }
        return -1;
    }
    Cardinal LigneDe(const String& ALibelle) {
        const int32_t r = RowDe(ALibelle);
        return r < 0 ? 0 : Cardinal(r - Grille().FixedRows() + 1);
    }

    struct TSupprimeur {
        void operator()(essais::TTableGroupee* T) const {
            if (T) T->Free();
        }
    };
    std::unique_ptr<essais::TTableGroupee, TSupprimeur> table_;
    std::unique_ptr<essais::TRessourcesAffichageEssai> ressources_;
    essais::THorlogeEssai horloge_;
};

// A line inside collapsed groups: opening expands every group; the search keeps that line
// and its agency, department and region, hides every other row; Esc gives every row back
// and, the search having left no selection, the selection of the opening.
TEST_F(RechercheListe, GardeLesAncetresEtEchapRendLaSelection) {
    Monter(TableRepliee());
    ASSERT_TRUE(liste_->GetInterfaceur()->EstArbre());
    // Line 7 of the data is in the first region's second department, which is collapsed.
    const String nom = essais::ValeursLigne(7).Nom;
    ASSERT_EQ(-1, RowDe(nom)) << "collapsed before the search";
    const Cardinal region = LigneDe(u"Région Auvergne");
    ASSERT_TRUE(liste_->SelectionnerLigne(region));

    EXPECT_EQ(0, CtrlF());
    ASSERT_TRUE(liste_->RechercheAffichee());
    EXPECT_EQ(u"Rechercher dans les lignes affichées (Ctrl + F)",
              liste_->ChampRecherche()->TexteIndicatif());
    EXPECT_TRUE(liste_->ChampRecherche()->Focused());
    EXPECT_EQ(std::vector<Cardinal>{region}, liste_->SelectionAvantRecherche());
    // Every line expanded, and one proposal per data row.
    const int32_t lignes = 2 + 4 + 8 + 24;
    EXPECT_EQ(lignes, Grille().RowCount() - Grille().FixedRows());
    EXPECT_EQ(lignes, liste_->ChampRecherche()->GetItems()->Count());
    EXPECT_EQ(kF, CtrlF()) << "Ctrl+F does nothing while the panel shows";
    // No line is created while the panel shows.
    EXPECT_FALSE(Grille().SurRequeteCreation(&Grille(), TListCoord{0, 0}));

    const int32_t hauteurAvant = liste_->AscenseurV()->GetEtendueTotale();
    // Lines and grouping lines out of view match as well as those in view.
    const struct {
        const char16_t* Texte;
        std::vector<std::string> Affichees;
    } cas[] = {
        {u"francois dupont",
         {"Région Auvergne", "Département 2", "Agence n° 3", plateforme::EnUtf8(nom)}},
        {u"bretagne", {"Région Bretagne"}},
        {u"zoe lefevre", {"Région Bretagne", "Département 4", "Agence n° 8", "Zoé Lefèvre"}},
    };
    for (const auto& c : cas) {
        Taper(c.Texte);
        EXPECT_EQ(c.Affichees, LignesAffichees()) << plateforme::EnUtf8(c.Texte);
    }
    EXPECT_EQ(0, liste_->GetNombreSelections()) << "the search empties the selection";
    EXPECT_FALSE(liste_->GetBoutonInterne(bRecherche)->Enabled())
        << "the bar's buttons stay off while the panel shows";
    EXPECT_LT(liste_->AscenseurV()->GetEtendueTotale(), hauteurAvant)
        << "hidden rows take no room in the bar";
    EXPECT_FALSE(liste_->LigneMasqueeRecherche(0)) << "title rows are never hidden";
    // The paint's geometry gives the hidden rows no room either: the region's row follows
    // the titles.
    EXPECT_EQ(liste_->CellRect(1, 0, false).Bottom + Grille().ListLineWidth(),
              liste_->CellRect(1, RowDe(u"Région Bretagne"), false).Top);

    uint16_t echap = VK_ESCAPE;
    liste_->ToucheListe(echap, {});
    EXPECT_EQ(0, echap);
    EXPECT_FALSE(liste_->RechercheAffichee());
    EXPECT_EQ(size_t(lignes), LignesAffichees().size());
    EXPECT_EQ(std::vector<Cardinal>{region}, liste_->GetTableauSelection());
    EXPECT_TRUE(Grille().Focused());
    EXPECT_EQ(u"Rechercher dans les lignes affichées (Ctrl + F)",
              liste_->GetBoutonInterne(bRecherche)->Hint());
    EXPECT_TRUE(liste_->GetBoutonInterne(bRecherche)->Enabled()) << "the bar's buttons back";
}

// Lines selected in the filtered list stay selected when the panel closes, and are scrolled
// to; a proposal chosen in the drop-down goes to the top as the only selection.
TEST_F(RechercheListe, LaSelectionFaiteDansLaRechercheReste) {
    Monter(essais::CreerTableGroupee({4, 4, 3, 4}));
    liste_->OuvrirRecherche();
    ASSERT_TRUE(liste_->RechercheAffichee());
    Taper(essais::ValeursLigne(150).Nom);
    const int32_t r = RowDe(essais::ValeursLigne(150).Nom);
    ASSERT_GT(r, 0);
    ASSERT_FALSE(liste_->LigneMasqueeRecherche(r));

    // The drop-down's proposal.
    TKtSmartSearch& champ = *liste_->ChampRecherche();
    ASSERT_TRUE(champ.DropDownVisible());
    essais::THorlogeEssai::Pomper();
    champ.SelectItem();
    EXPECT_EQ(r, liste_->GetTopRow());
    EXPECT_EQ(std::vector<Cardinal>{Cardinal(r - Grille().FixedRows() + 1)},
              liste_->GetTableauSelection());
    EXPECT_EQ(1, Grille().Current().X);

    liste_->FermerRecherche(true);
    EXPECT_EQ(std::vector<Cardinal>{Cardinal(r - Grille().FixedRows() + 1)},
              liste_->GetTableauSelection());
    const int32_t haut = liste_->GetTopRow();
    EXPECT_LE(haut, r);
    EXPECT_GT(liste_->CellRect(1, r, true).Height(), 0) << "scrolled into view";
}

// The field's own clearing is the list's: its button closes the panel, emptying the text
// while the field has the focus closes it too, and so does Esc in the field (once its
// drop-down is closed); once closed the rows are all back.
TEST_F(RechercheListe, BoutonTexteVideEtEchapFerment) {
    Monter(TableRepliee());
    for (const char* facon : {"button", "emptied", "escape"}) {
        liste_->ClicBoutonInterne(bRecherche);
        ASSERT_TRUE(liste_->RechercheAffichee());
        Taper(u"agence");
        ASSERT_LT(LignesAffichees().size(), size_t(38));
        TKtSmartSearch& champ = *liste_->ChampRecherche();
        ASSERT_TRUE(champ.Focused());
        if (facon == std::string("button")) {
            champ.DoButtonDown();
            EXPECT_EQ(u"agence", champ.Text()) << "the field does not clear itself";
        } else if (facon == std::string("emptied")) {
            champ.SetText(String());
        } else {
            // The field's own Esc closes its drop-down first; the next one is the list's.
            ASSERT_TRUE(champ.DropDownVisible());
            champ.Perform(WM_KEYDOWN, VK_ESCAPE, 0);
            essais::THorlogeEssai::Pomper();
            EXPECT_FALSE(champ.DropDownVisible());
            EXPECT_TRUE(liste_->RechercheAffichee());
            champ.Perform(WM_KEYDOWN, VK_ESCAPE, 0);
        }
        EXPECT_FALSE(liste_->RechercheAffichee()) << facon;
        EXPECT_EQ(size_t(38), LignesAffichees().size()) << facon;
    }
    // Opened again: the text of the last search is gone, nothing is hidden.
    liste_->OuvrirRecherche();
    EXPECT_TRUE(liste_->ChampRecherche()->Text().empty());
    EXPECT_EQ(size_t(38), LignesAffichees().size());
}

// No data row: the button is disabled, Ctrl+F is not taken and the panel does not open.
TEST_F(RechercheListe, SansLignePasDeRecherche) {
    Monter(essais::CreerTableGroupee({0, 1, 1, 1}));
    ASSERT_EQ(Grille().FixedRows(), Grille().RowCount());
    liste_->MettreAJourBoutons();
    EXPECT_FALSE(liste_->GetBoutonInterne(bRecherche)->Enabled());
    EXPECT_EQ(kF, CtrlF());
    liste_->OuvrirRecherche();
    EXPECT_FALSE(liste_->RechercheAffichee());
    EXPECT_EQ(nullptr, liste_->PanneauRecherche()) << "nothing made for nothing to search";
}

// Rows whose lines all have the height 0: no line is shown, so none to search.
TEST_F(RechercheListe, SansLigneAfficheePasDeRecherche) {
    Monter(essais::CreerTableGroupee({1, 1, 1, 2}));
    TKorvaListe& g = Grille();
    for (int32_t r = g.FixedRows(); r < g.RowCount(); ++r)
        g.SetRowHeight(r, 0);
    liste_->OuvrirRecherche();
    EXPECT_FALSE(liste_->RechercheAffichee());
}

// Each proposal knows its row: a row of height 0 at the opening is no proposal and does not
// shift the rows after it, the creation line and the fixed bottom rows are none either.
TEST_F(RechercheListe, ChaquePropositionPorteSaLigne) {
    Monter(essais::CreerTableGroupee({1, 1, 2, 5}));
    TKorvaListe& g = Grille();
    g.SetOrmelOptions(g.OrmelOptions() + TOrmelOptions{AvecCreation});
    g.SetFixedRows(2);
    liste_->SetNombreLignes(table_->GetNombreLignes(), 0);
    liste_->SetNombreFixedBottomRows(1);
    const String cachee = essais::ValeursLigne(2).Nom;
    const String cherchee = essais::ValeursLigne(6).Nom;
    g.SetRowHeight(RowDe(cachee), 0);
    liste_->OuvrirRecherche();
    ASSERT_TRUE(liste_->RechercheAffichee());
    EXPECT_EQ(int32_t(table_->GetNombreLignes()) - 1,
              liste_->ChampRecherche()->GetItems()->Count());
    Taper(cherchee);
    const std::vector<std::string> affichees = LignesAffichees();
    ASSERT_FALSE(affichees.empty());
    EXPECT_EQ(plateforme::EnUtf8(cherchee), affichees.back());
    EXPECT_EQ((std::vector<std::string>{"Région Auvergne", "Département 1", "Agence n° 2",
                                        plateforme::EnUtf8(cherchee)}),
              affichees);
}

// A proposal is the line as the text copy writes it, its items joined by spaces: an item
// holding a space is between double quotes, a checked box reads "[X]", an empty box is an
// empty item.
TEST_F(RechercheListe, LaPropositionEstLaLigneCopiee) {
    Monter(essais::CreerTableGroupee({1, 1, 1, 2}));
    liste_->OuvrirRecherche();
    ASSERT_TRUE(liste_->RechercheAffichee());
    TStrings& items = *liste_->ChampRecherche()->GetItems();
    const auto proposition = [&](const String& ANom) {
        for (int i = 0; i < items.Count(); ++i)
            if (items.Strings(i).find(ANom) != String::npos) return items.Strings(i);
        return String();
    };
    struct TCas {
        int64_t Indice;
        const char16_t* Tete; // before the quoted name
    };
    for (const TCas& c : {TCas{0, u"[X] "}, TCas{1, u" "}}) {
        const String nom = essais::ValeursLigne(c.Indice).Nom;
        SCOPED_TRACE(plateforme::EnUtf8(nom));
        const String p = proposition(nom);
        EXPECT_EQ(String(c.Tete) + u"\"" + nom + u"\" " + essais::ValeursLigne(c.Indice).Ville,
                  p.substr(0, std::char_traits<char16_t>::length(c.Tete) + nom.size() + 3 +
                                  essais::ValeursLigne(c.Indice).Ville.size()));
    }
}

// Below the field's least length the results would be an earlier text's: a single letter
// after a search shows every row again.
TEST_F(RechercheListe, UneLettreNeFiltrePas) {
    Monter(TableRepliee());
    liste_->OuvrirRecherche();
    Taper(u"agence");
    ASSERT_LT(LignesAffichees().size(), size_t(38));
    Taper(u"a");
    EXPECT_EQ(size_t(38), LignesAffichees().size());
    EXPECT_TRUE(liste_->RechercheAffichee());
}

// The grouped list with the panel open over a search, light and dark, for a person to look
// at; the panel is a one-pixel frame in the secondary text colour around the field, at the
// list's top right.
class CaptureRechercheListe : public RechercheListe, public ::testing::WithParamInterface<bool> {};

TEST_P(CaptureRechercheListe, ListeGroupeeAvecRecherche) {
    const bool sombre = GetParam();
    if (sombre) {
        ChargerTheme(true);
        RefaireFiche();
        fiche_->SetBounds(0, 0, 1000, 500);
        liste_->SetBounds(0, 0, 960, 400);
    }
    Monter(TableRepliee());
    liste_->OuvrirRecherche();
    Taper(u"lefèvre");
    liste_->Repaint();
    QTest::qWait(0);
    essais::CapturerEcran(sombre ? "sombre" : "clair");
    TKtSkinPanel* panneau = liste_->PanneauRecherche();
    const TRect r = panneau->BoundsRect();
    EXPECT_EQ(0, r.Top);
    EXPECT_EQ(liste_->AscenseurV()->Left() + liste_->AscenseurV()->Width(), r.Right);
    const QImage image = panneau->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TColor cadre = KtJeuxCouleurs::CouleurTexteSecondaire();
    const QRgb attendu = qRgb(GetRValue(cadre), GetGValue(cadre), GetBValue(cadre));
    EXPECT_EQ(attendu, image.pixel(0, image.height() / 2)) << "left frame";
    EXPECT_EQ(attendu, image.pixel(image.width() / 2, 0)) << "top frame";
    EXPECT_EQ(attendu, image.pixel(image.width() / 2, image.height() - 1)) << "bottom frame";
}

INSTANTIATE_TEST_SUITE_P(Themes, CaptureRechercheListe, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                             return AInfo.param ? "Sombre" : "Clair";
                         });

} // namespace
