// The canvas without device: the texts, the extent and the cell record of a painted cell;
// and a list whose columns hold drawn controls, copied to the clipboard as the grid copies
// it (painted cells through this canvas, described ones by their CSV text).

#include "lists/data/CanvasExportCSV.h"

#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/controls/KtDrawSaisies.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "lists/data/TypeInfoColonne.h"
#include "lists/data/XiTableAffListe.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/PressePapiers.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct TypeLigneEleve {
    String Nom;
    Boolean Present;
    Integer Regime; // -1: none chosen
    Boolean Abonne;
    Integer Jours; // bit 0 Monday, bit 1 Wednesday
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneEleve, KT_AUCUN_ATTRIBUT, KT_CHAMP(Nom), KT_CHAMP(Present),
                KT_CHAMP(Regime), KT_CHAMP(Abonne), KT_CHAMP(Jours), KT_CHAMP(ChampTri))

namespace {

class CanvasExportCSV : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        FReference = plateforme::CanevasDeMesure();
    }

    std::unique_ptr<TCanvas> FReference;

    std::unique_ptr<TCanvasExportCSV> Canevas(TModeExport AMode) {
        auto c = TCanvasExportCSV::CreateCanvas(FReference.get(), 4, 2, AMode);
        c->PrepareNextCellExportCSV(TRect{10, 0, 200, 20});
        return c;
    }
};

TEST_F(CanvasExportCSV, TextesRognesEtJoints) {
    for (const TModeExport mode : {meCSV, meInfosCell}) {
        auto c = Canevas(mode);
        c->TextOut(10, 2, u"  a  ");
        c->TextRect(TRect{40, 2, 90, 18}, 45, 3, u"b");
        c->TextOut(10, 2, u"   ");
        EXPECT_EQ(u"a b", c->GetTexte());
        c->PrepareNextCellExportCSV(TRect{0, 0, 10, 10});
        EXPECT_EQ(u"", c->GetTexte());
    }
    // Measuring collects no text.
    auto mesure = Canevas(meCalcSize);
    mesure->TextOut(10, 0, u"abc");
    EXPECT_EQ(u"", mesure->GetTexte());
}

TEST_F(CanvasExportCSV, LargeurDeTextesCoteACoteOuSuperposes) {
    const int32_t lab = FReference->TextWidth(u"ab");
    const int32_t lcd = FReference->TextWidth(u"cd");
    const int32_t espace = FReference->TextHeight(u"0");
    ASSERT_GT(lab, 0);
    auto c = Canevas(meCalcSize);
    c->TextOut(10, 0, u"ab");
    c->TextOut(10 + lab, 0, u"cd"); // touching, not overlapping: the enclosing width
    EXPECT_EQ(lab + lcd, c->GetWidth());
    c->PrepareNextCellExportCSV(TRect{10, 0, 200, 20});
    c->TextOut(10, 0, u"ab");
    c->TextOut(12, 0, u"cd"); // overlapping: both widths and one spacing
    EXPECT_EQ(lab + lcd + espace, c->GetWidth());
    // From a text placed right of the cell's edge, the width counts the offset.
    c->PrepareNextCellExportCSV(TRect{10, 0, 200, 20});
    c->TextOut(15, 0, u"ab");
    EXPECT_EQ(lab + 5, c->GetWidth());
    // The spaces around a text are not measured; nothing but spaces measures nothing.
    c->PrepareNextCellExportCSV(TRect{10, 0, 200, 20});
    c->TextOut(10, 0, u"  ab ");
    EXPECT_EQ(lab, c->GetWidth());
    c->PrepareNextCellExportCSV(TRect{10, 0, 200, 20});
    c->TextOut(10, 0, u"   ");
    EXPECT_EQ(0, c->GetWidth());
}

TEST_F(CanvasExportCSV, ImagesAGaucheAvantLeTexteADroiteApres) {
    TKtPngImage avant, apres;
    avant.SetSize(16, 16);
    avant.SetNomRessource(u"IMG_AVANT");
    apres.SetSize(8, 8);
    apres.SetNomRessource(u"IMG_APRES");
    auto c = Canevas(meCalcInfoCell);
    c->Draw(10, 2, &avant);
    c->TextOut(30, 2, u"texte");
    c->StretchDraw(TRect{80, 2, 90, 12}, &apres);
    EXPECT_EQ(&apres, c->Graphic());
    const TypeInfosCell& cellule = c->InfoCell();
    ASSERT_EQ(1u, cellule.FLeftElementInfos.size());
    EXPECT_EQ(u"IMG_AVANT", cellule.FLeftElementInfos[0].FText);
    ASSERT_EQ(1u, cellule.FRightElementInfos.size());
    EXPECT_EQ(u"IMG_APRES", cellule.FRightElementInfos[0].FText);
    EXPECT_EQ(dwCustom, cellule.FDrawCell);
    // The picture's width counts its padding.
    auto mesure = Canevas(meCalcSize);
    mesure->Draw(10, 0, &avant);
    EXPECT_EQ(16 + 2, mesure->GetWidth());
    EXPECT_TRUE(mesure->InfoCell().FLeftElementInfos.size() == 1);
    // Collecting texts only: the graphic is noted, nothing else.
    auto csv = Canevas(meCSV);
    csv->Draw(10, 0, &avant);
    EXPECT_EQ(&avant, csv->Graphic());
    EXPECT_TRUE(csv->InfoCell().FLeftElementInfos.empty());
}

TEST_F(CanvasExportCSV, HtmlCollecteSeulementPourLaCelluleComplete) {
    auto csv = Canevas(meCSV);
    csv->AjouterHtml(u"<b>x</b>");
    EXPECT_EQ(u"", csv->GetTexte());
    EXPECT_FALSE(csv->InfoCell().Initialized());

    auto c = Canevas(meCalcInfoCell);
    c->TextOut(10, 0, u"a<b");
    const int32_t largeur = FReference->TextWidth(u"a<b");
    c->AjouterHtml(u"<i>x</i>");
    c->TextOut(200, 0, u"c&d"); // escaped, not measured
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"a&lt;b <i>x</i> c&amp;d", largeur), c->GetTexte());
    EXPECT_EQ(dwHtml, c->InfoCell().FDrawCell);
    EXPECT_EQ(u"<i>x</i>", c->InfoCell().FTexte);
    // The next cell starts empty but still collects HTML.
    c->PrepareNextCellExportCSV(TRect{0, 0, 10, 10});
    c->TextOut(0, 0, u"<p>");
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"&lt;p&gt;", 0), c->GetTexte());
}

// --- a list with drawn controls, copied -------------------------------------------------------

using TTableEleves = TXiTableAffListe<TypeLigneEleve>;

// A column of names, painted as a screen's column paints its text cells: on the grid's
// current canvas, which is the export canvas while a copy runs.
class TColonneNom : public TAbstractInfoColonneBase {
    KT_CLASSE(TColonneNom, TAbstractInfoColonneBase)
public:
    // ACanvas: where the grid paints now.
    TColonneNom(TTableEleves* ATable, TCanvas* const* ACanvas) : FTable(ATable), FCanvas(ACanvas) {}
    TCanvas* GetCanvas() override { return *FCanvas; }
    void DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOrmelDrawState) override {
        const TypeLigneEleve l = FTable->GetLigne(FTable->GetNumeroALaLigne(ARow));
        GetCanvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, l.Nom);
    }

private:
    TTableEleves* FTable;
    TCanvas* const* FCanvas;
};
KT_DEFINIR_CLASSE(TColonneNom, TAbstractInfoColonneBase)

// A column with one drawn control per line, as the grid's factories make them: set from the
// line when it is made, then the user's clicks change it; the cell describes the control.
class TColonneControles : public TAbstractInfoColonneBase {
    KT_CLASSE(TColonneControles, TAbstractInfoColonneBase)
public:
    using TFabrique = std::function<TDrawControl*(const TypeLigneEleve&)>;
    TColonneControles(TTableEleves* ATable, TFabrique AFabrique)
        : FTable(ATable), FFabrique(std::move(AFabrique)) {}
    ~TColonneControles() override {
        for (auto& [numero, controle] : FControles)
            controle->Free();
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        AInfosCell.CreateDrawControl(Controle(ANumero), taCenter, taVerticalCenter);
        return true;
    }
    TDrawControl* Controle(uint32_t ANumero) {
        TDrawControl*& c = FControles[ANumero];
        if (!c) c = FFabrique(FTable->GetLigne(ANumero));
        return c;
    }

private:
    TTableEleves* FTable;
    TFabrique FFabrique;
    std::map<uint32_t, TDrawControl*> FControles;
};
KT_DEFINIR_CLASSE(TColonneControles, TAbstractInfoColonneBase)

template <class C>
C* NouveauControle() {
    return Creer<C>(nullptr, nullptr, nullptr, false, TCursor(25));
}

// The user's click on a drawn control: the press, then the release over it.
void Cliquer(TDrawControl* AControle) {
    AControle->MouseDown({ssLeft}, 1, 1);
    AControle->Click();
}

class ListeAvecControles : public CanvasExportCSV {
protected:
    void SetUp() override {
        CanvasExportCSV::SetUp();
        FTable = Creer<TTableEleves>();
        FTable->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        Clipboard()->Clear();
    }
    void TearDown() override {
        for (TAbstractInfoColonneBase* c : FColonnes)
            c->Free();
        FTable->Free();
    }
    void AjouterColonne(TAbstractInfoColonneBase* AColonne, const String& ATitre) {
        AColonne->TitreCourt = ATitre;
        FColonnes.push_back(AColonne);
    }
    TColonneControles* Colonne(size_t AIndex) {
        return static_cast<TColonneControles*>(FColonnes[AIndex]);
    }

    // The grid's copy as far as the list data go (the grid itself is not built yet): the
    // title line, then each line of the display table in its order; a column that describes
    // its cell gives the description's CSV text, another is painted on the export canvas
    // and gives what the painting wrote. Items are joined by TAB and quoted where needed,
    // each line ends with CR LF, and the text goes to the clipboard.
    void CopierListe() {
        auto canevas = TCanvasExportCSV::CreateCanvas(FReference.get(), 4, 2, meCSV);
        FExport = canevas.get();
        String texte;
        TStringList ligne;
        ligne.Delimiter = u'\t';
        ligne.QuoteChar = u'"';
        for (TAbstractInfoColonneBase* c : FColonnes)
            ligne.Add(c->TitreCourt);
        texte += ligne.DelimitedText() + u"\r\n";
        for (Integer l = 1; l <= FTable->GetNombreLignes(); ++l) {
            ligne.Clear();
            const Cardinal numero = FTable->GetNumeroALaLigne(l);
            for (size_t c = 0; c < FColonnes.size(); ++c) {
                TListOrmelDrawState etat;
                TypeInfosCell cellule;
                if (FColonnes[c]->GetInfosCell(numero, etat, cellule)) {
                    ligne.Add(cellule.ToString(iceCsv));
                } else {
                    TRect r{0, 0, 120, 20};
                    canevas->PrepareNextCellExportCSV(r);
                    FColonnes[c]->DessinerCellule(int32_t(c), l, r, etat);
                    ligne.Add(canevas->GetTexte());
                }
            }
            texte += ligne.DelimitedText() + u"\r\n";
        }
        FExport = nullptr;
        Clipboard()->SetAsText(texte);
    }
    // The statistics number of a column's cells, summed over the lines.
    double Somme(size_t AColonne) {
        double s = 0;
        for (Integer l = 1; l <= FTable->GetNombreLignes(); ++l) {
            TListOrmelDrawState etat;
            TypeInfosCell cellule;
            if (FColonnes[AColonne]->GetInfosCell(FTable->GetNumeroALaLigne(l), etat, cellule))
                s += cellule.GetStatDouble();
        }
        return s;
    }

    TTableEleves* FTable = nullptr;
    std::vector<TAbstractInfoColonneBase*> FColonnes;
    // The canvas the name column paints on while a copy runs.
    TCanvas* FExport = nullptr;
};

TEST_F(ListeAvecControles, CopieeAvecLesTextesDesControles) {
    for (const TypeLigneEleve& l : {TypeLigneEleve{u"Dupont Marie", true, 0, true, 3, 0},
                                    TypeLigneEleve{u"Martin", false, 2, false, 2, 0},
                                    TypeLigneEleve{u"Leroy", false, -1, true, 0, 0}})
        FTable->AjouterLigne(l);
    AjouterColonne(Creer<TColonneNom>(FTable, &FExport), u"Nom");
    AjouterColonne(Creer<TColonneControles>(FTable,
                                            [](const TypeLigneEleve& l) {
                                                auto* c = NouveauControle<TDrawCheckbox>();
                                                c->Checked = l.Present;
                                                return c;
                                            }),
                   u"Présent");
    AjouterColonne(Creer<TColonneControles>(
                       FTable,
                       [](const TypeLigneEleve& l) {
                           auto* c = NouveauControle<TDrawCombobox>();
                           for (const char16_t* s : {u"Demi-pension", u"Externe", u"Interne"})
                               c->Items->Add(s);
                           c->ItemIndex = l.Regime;
                           return c;
                       }),
                   u"Régime");
    AjouterColonne(Creer<TColonneControles>(FTable,
                                            [](const TypeLigneEleve& l) {
                                                auto* c = NouveauControle<TDrawToggleSwitch>();
                                                c->LibelleGauche = u"Non abonné";
                                                c->LibelleDroit = u"Abonné";
                                                c->Actif = l.Abonne;
                                                return c;
                                            }),
                   u"Abonnement");
    AjouterColonne(Creer<TColonneControles>(FTable,
                                            [](const TypeLigneEleve& l) {
                                                auto* c = NouveauControle<TDrawGroupButtons>();
                                                c->ModeSelection = 2;
                                                c->Boutons.resize(2);
                                                c->Boutons[0].FCaption = u"Lun";
                                                c->Boutons[0].FChecked = l.Jours & 1;
                                                c->Boutons[1].FCaption = u"Mer";
                                                c->Boutons[1].FChecked = l.Jours & 2;
                                                return c;
                                            }),
                   u"Jours");

    // The user ticks Martin present and turns Dupont's subscription off.
    Cliquer(Colonne(1)->Controle(FTable->GetNumeroALaLigne(2)));
    Cliquer(Colonne(3)->Controle(FTable->GetNumeroALaLigne(1)));
    CopierListe();

    const std::string attendu =
        "Nom\tPrésent\tRégime\tAbonnement\tJours\r\n"
        "\"Dupont Marie\"\t\u25A1\tDemi-pension\t\"Non abonné\"\t\"[Lun] [Mer]\"\r\n"
        "Martin\t\u25A1\tInterne\t\"Non abonné\"\t[Mer]\r\n"
        "Leroy\t\u25A0\t\tAbonné\t\r\n";
    const std::string copie = plateforme::EnUtf8(Clipboard()->AsText());
    EXPECT_EQ(attendu, copie);
    // The box signs are these bytes, whatever the source file's encoding.
    EXPECT_NE(std::string::npos, copie.find("Martin\t\xE2\x96\xA1\t"));
    EXPECT_NE(std::string::npos, copie.find("Leroy\t\xE2\x96\xA0\t"));

    // A spreadsheet's reader (Python's csv, tab dialect) finds the same cells.
    const std::string dossier = essais::SousDossierEssai("copie-controles");
    essais::EcrireFichier(dossier + "/copie.txt", copie);
    EXPECT_TRUE(essais::ExecuterPython(dossier, R"(
import csv
with open("copie.txt", newline="", encoding="utf-8") as f:
    lignes = list(csv.reader(f, dialect="excel-tab"))
assert lignes == [
    ["Nom", "Présent", "Régime", "Abonnement", "Jours"],
    ["Dupont Marie", "\u25a1", "Demi-pension", "Non abonné", "[Lun] [Mer]"],
    ["Martin", "\u25a1", "Interne", "Non abonné", "[Mer]"],
    ["Leroy", "\u25a0", "", "Abonné", ""],
], lignes
)"));

    // The statistics count the ticked boxes and the switches on; a combo box or a group of
    // buttons is never "checked".
    EXPECT_EQ(2, Somme(1));
    EXPECT_EQ(1, Somme(3));
    EXPECT_EQ(0, Somme(2));
    EXPECT_EQ(0, Somme(4));
}

} // namespace
