// The grid's side of the control inspector: its commands, the paint-structure spy and the
// worst cell, the column and group tables, the evaluation of the owner's SurAccederHint, and
// the report's export into a private temporary file that alone is handed to the desktop. Every
// HTML section is read by xmllint's HTML parser.

#include "lists/grid/DebugListe.h"

#include "CommunProduits/Affichage/controls/KtHourglass.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/PeintresCellules.h"
#include "lists/grid/ProgressionListe.h"
#include "platform/rtl/Format.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Images.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/HorlogeEssai.h"
#include "tests/support/Xmllint.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using plateforme::DeUtf8;
using plateforme::EnUtf8;

namespace {

// One line of the display table. Code is what the automatic hint is built from, and ChampTri is
// the field that the fixture names to DeclarerChampTri as a string, so renaming it here means
// changing that string too.
struct TypeLigneDebug {
    Integer Code;
    String Nom;
    Integer ChampTri;
};

} // namespace

// The record is described at global scope: the unnamed namespace is closed just before and opened
// again just after.
KT_INFOS_RECORD(TypeLigneDebug, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom),
                KT_CHAMP(ChampTri))

namespace {

using TTableDebug = TXiTableAffListe<TypeLigneDebug>;

// A column of kind Auto gives each record a short text and the hint "auto <code>", but the
// line of code CodeLourd it paints itself with three painters; one of kind Muet paints its
// cells itself, without text, so that they have no automatic hint.
class TInfoColonneDebug : public TInfoColonne {
    KT_CLASSE(TInfoColonneDebug, TInfoColonne)
public:
    // ATable may be null, when Remplir is told to build no table. The long title adds " long" to
    // the name and the short one repeats it, so the inspector's Long and Court cells can be told
    // apart.
    TInfoColonneDebug(const String& ANom, bool AAuto, TTableDebug* ATable, TKorvaListe* AGrille)
        : TInfoColonne(ANom, 80, {}), FAuto(AAuto), FTable(ATable), FGrille(AGrille) {
        TitreLong = ANom + u" long";
        TitreCourt = ANom;
    }
    // Returning false hands the cell over to DessinerCellule. That happens when there is no
    // record, for a column of kind Muet and for the heavy line; the record is tested first because
    // its Code is read last. Otherwise code 7 gives the text "x" and the hint "auto 7".
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const TypeLigneDebug* l = FTable ? FTable->Contenu(ANumero) : nullptr;
        if (!l || !FAuto || l->Code == CodeLourd) return false;
        AInfosCell.CreateStd(u"x", taLeftJustify, {});
        AInfosCell.FHint = Format(u"auto %d", {l->Code});
        return true;
    }
    // The number of FillStdCell calls is what the spy measures: three for the heavy cell of an
    // Auto column, one for a cell of a Muet column.
    void DessinerCellule(int32_t, int32_t, TRect& ARect, TListOrmelDrawState AState) override {
        for (int i = 0; i < (FAuto ? 3 : 1); ++i)
            FGrille->Peintres().FillStdCell(ARect, AState);
    }
    // The default matches no record, since Remplir numbers its codes from 1; a test sets it to
    // make one line heavy.
    int32_t CodeLourd = -1;

private:
    bool FAuto;
    // Table and grid are borrowed: the column has no destructor that frees them, and the table has
    // to outlive the painting of its cells.
    TTableDebug* FTable;
    TKorvaListe* FGrille;
};
KT_DEFINIR_CLASSE(TInfoColonneDebug, TInfoColonne)

// A column class without the usual prefix.
class TColonneNue : public TInfoColonneDebug {
    KT_CLASSE(TColonneNue, TInfoColonneDebug)
public:
    using TInfoColonneDebug::TInfoColonneDebug;
};
KT_DEFINIR_CLASSE(TColonneNue, TInfoColonneDebug)

class TGrilleDebug : public TKorvaListeSkin {
    // Makes the spy's worst count and the cell that holds it public, so that a test can both plant
    // a stale value and read the result.
    KT_CLASSE(TGrilleDebug, TKorvaListeSkin)
public:
    using TKorvaListe::FTraceMax;
    using TKorvaListe::FTraceMaxCellule;
    using TKorvaListeSkin::TKorvaListeSkin;
};
KT_DEFINIR_CLASSE(TGrilleDebug, TKorvaListeSkin)

// Its export button copies the whole list, which paints every cell into the measuring canvas.
class TListeDebug : public TKtCustomSkinListe {
    KT_CLASSE(TListeDebug, TKtCustomSkinListe)
public:
    using TKtCustomSkinListe::TKtCustomSkinListe;
    // Counting the export clicks lets a test check that the worst-cell command goes through this
    // button exactly once. Buttons other than the export one keep the inherited behaviour.
    void ClicBoutonInterne(TypeBoutonInterne AKind) override {
        if (AKind != bExport) return TKtCustomSkinListe::ClicBoutonInterne(AKind);
        ++Exports;
        CopierListePressePapier(-1);
    }
    // The cast holds because CreerListe below creates a TGrilleDebug; changing the class there
    // means changing it here.
    TGrilleDebug& Grille() { return *static_cast<TGrilleDebug*>(Liste()); }
    int Exports = 0;

protected:
    TKorvaListe* CreerListe() override { return Creer<TGrilleDebug>(this); }
};
KT_DEFINIR_CLASSE(TListeDebug, TKtCustomSkinListe)

// xmllint's HTML parser on the section in a page: its complaints, empty when none.
std::string PlaintesXmllintHtml(const String& ASection) {
    // One fixed file name in the test's own directory: each call overwrites the section checked
    // before it.
    const fs::path chemin = fs::path(essais::DossierEssai()) / "section.html";
    {
        // The inner block closes the stream, and so flushes the page to disk, before xmllint opens
        // the file.
        std::ofstream f(chemin, std::ios::binary);
        // A section is only a fragment, so it is wrapped in a complete page; the charset is
        // declared because the texts hold accented letters in UTF-8.
        f << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>s</title></head><body>"
          << EnUtf8(ASection) << "</body></html>";
    }
    return essais::PlaintesXmllintHtml(chemin);
}

// A TColorRef keeps red in its lowest byte while HTML writes red first, so the bytes are taken
// from the low end up: 0x0000FF gives "#FF0000". System colours are turned into real ones
// beforehand.
String Hexa(TColor ACouleur) {
    const TColorRef c = ColorToRGB(ACouleur);
    // Exactly enough for the hash sign, six hexadecimal digits and the terminating zero.
    char texte[8];
    std::snprintf(texte, sizeof texte, "#%02X%02X%02X", unsigned(c & 0xFF),
                  unsigned((c >> 8) & 0xFF), unsigned((c >> 16) & 0xFF));
    return DeUtf8(texte);
}

class DebugListe_ : public TSkinListeEssai<TListeDebug> {
protected:
    // The order matters: the list lets go of the interfacer and the form is released before the
    // table is freed, because the columns and the interfacer still refer to that table. The base
    // fixture is torn down last.
    void TearDown() override {
        // The switch is static, so a test that leaves the spy on would change the painting and the
        // hints of the tests after it.
        TPeintresCellules::TracePeintureActive = false;
        if (liste_) liste_->SetInterfaceur(nullptr);
        LibererFiche();
        if (table_) table_->Free();
        TSkinListeEssai::TearDown();
    }
    // ALignes lines of codes 1..N, the columns given by (name, kind Auto).
    void Remplir(int32_t ALignes, std::initializer_list<std::pair<String, bool>> AColonnes,
                 bool AAvecTable = true) {
        // Without a table, table_ stays null, the columns receive that null pointer and no
        // interfacer is set; only the number of lines is given to the list.
        if (AAvecTable) {
            table_ = Creer<TTableDebug>();
            table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
            for (int32_t i = 1; i <= ALignes; ++i)
                table_->AjouterLigne(TypeLigneDebug{i, u"L" + IntToStr(i), i});
        }
        for (const auto& [nom, genre] : AColonnes) {
            // Table and grid have to exist before the columns, whose constructor takes both. The
            // pointers kept in colonnes_ follow the order of the arguments, so colonnes_[0] is the
            // first column; the fixture never frees them itself.
            auto* c = new TInfoColonneDebug(nom, genre, table_, &Grille());
            colonnes_.push_back(c);
            liste_->AjouterColonne(c);
        }
        if (table_) liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(ALignes, 0);
    }
    // Asks for a fresh dictionary at each call, so the text reflects the grid as it is now. A
    // missing section fails the test but still returns an empty string, and the caller goes on.
    String Section(TypesDebugGenerique AOptions, TypeDebugGenerique AGenre) {
        String texte;
        EXPECT_TRUE(Grille().GetInfosDebug(AOptions)->TryGetValue(AGenre, texte));
        return texte;
    }
    // The command list is built again for each call, which is how a test sees commands appear
    // after it sets an interfacer or a handler.
    std::vector<String> NomsCommandes() {
        std::vector<String> noms;
        const std::unique_ptr<TDbgCommandList> liste = Grille().GetCommandesDebug();
        for (const TDbgCommand& c : *liste)
            noms.push_back(c.Name);
        return noms;
    }
    // The pointer returned points into commandes_, which the next call replaces: run a command
    // before looking up another one. An unknown name gives null.
    const TDbgCommand* Commande(const String& ANom) {
        commandes_ = Grille().GetCommandesDebug();
        for (const TDbgCommand& c : *commandes_)
            if (c.Name == ANom) return &c;
        return nullptr;
    }

    TTableDebug* table_ = nullptr;
    std::vector<TInfoColonneDebug*> colonnes_;
    // Owns the list that the last pointer returned by Commande points into.
    std::unique_ptr<TDbgCommandList> commandes_;
};

// The spy commands and the worst cell's come first; then one unit per distinct column class
// (sorted), the display table's unit with an interfacer, and the export only with a handler.
TEST_F(DebugListe_, CommandesDansLOrdre) {
    // The grid is filled by hand rather than by Remplir, because the test needs two column classes
    // and has to set the interfacer later, between two checks.
    table_ = Creer<TTableDebug>();
    table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
    // Three columns but two classes, added as TColonneNue, TInfoColonneDebug, TColonneNue: the
    // repeated class must give one command, not two.
    liste_->AjouterColonne(new TColonneNue(u"B", false, table_, &Grille()));
    liste_->AjouterColonne(new TInfoColonneDebug(u"A", false, table_, &Grille()));
    liste_->AjouterColonne(new TColonneNue(u"C", false, table_, &Grille()));
    // Kept apart from the growing list, as these three names are also all that the bare grid at
    // the end of the test may offer.
    const std::vector<String> debut{u"Activer espion structure peintures",
                                    u"Désactiver espion structure peintures",
                                    u"ClampInView pire cellule"};
    std::vector<String> attendu = debut;
    attendu.push_back(u"Ouvrir unité infocolonne TColonneNue");
    attendu.push_back(u"Ouvrir unité infocolonne TInfoColonneDebug");
    EXPECT_EQ(NomsCommandes(), attendu);

    liste_->SetInterfaceur(table_->Interfaceur());
    const String classeTable = table_->Interfaceur()->GetNomClasseTable();
    attendu.push_back(u"Ouvrir unité table affichage " + classeTable);
    EXPECT_EQ(NomsCommandes(), attendu);
    liste_->SurAccederHint = [](TObject*, int32_t, int32_t, const String&, int32_t&) {
        return String();
    };
    attendu.push_back(u"Exporter le rapport éradication SurAccederHint");
    EXPECT_EQ(NomsCommandes(), attendu);

    // The unit commands carry their class and no action; the others an action and no class.
    commandes_ = Grille().GetCommandesDebug();
    // The places follow from the names checked above: 0 and 1 are the spy, 2 the worst cell, 3 and
    // 4 the column units, 5 the table's unit and 6 the export.
    const TDbgCommandList& l = *commandes_;
    // The shared procedure tells on from off by this tag alone, which is why Execute is given the
    // command itself.
    EXPECT_EQ(l[0].Tag, 1);
    EXPECT_EQ(l[1].Tag, 0);
    EXPECT_EQ(l[0].Execute, l[1].Execute) << "one procedure for both";
    EXPECT_EQ(l[3].ClassName, u"TColonneNue");
    EXPECT_FALSE(static_cast<bool>(l[3].Execute));
    EXPECT_EQ(l[5].ClassName, classeTable);
    EXPECT_TRUE(l[2].ClassName.empty());
    EXPECT_TRUE(static_cast<bool>(l[6].Execute));

    // A grid without columns or owner's handler: the three first commands only.
    auto* seule = Creer<TKtSkinListe>(fiche_);
    // A plain skinned list of its own is used here, since the fixture's list already has columns,
    // an interfacer and a handler.
    std::vector<String> noms;
    const std::unique_ptr<TDbgCommandList> liste = seule->GetCommandesDebug();
    for (const TDbgCommand& c : *liste)
        noms.push_back(c.Name);
    EXPECT_EQ(noms, debut);
    seule->Free();
}

// The spy switch follows the command's tag; the worst-cell command turns it on, has the
// export paint every cell, then scrolls to the worst cell and selects its line alone.
TEST_F(DebugListe_, EspionEtPireCellule) {
    // Forty lines put the heavy one well below the top, so that bringing it into view can be
    // checked at the end.
    Remplir(40, {{u"Code", true}, {u"Nom", true}});
    colonnes_[1]->CodeLourd = 35;
    fiche_->Show();
    Grille().PeindreBitmap();
    const TDbgCommand* activer = Commande(u"Activer espion structure peintures");
    ASSERT_NE(activer, nullptr);
    activer->Execute(*activer);
    EXPECT_TRUE(TPeintresCellules::TracePeintureActive);
    // This lookup replaces the command list, so the pointer held in activer must not be used from
    // here on.
    const TDbgCommand* desactiver = Commande(u"Désactiver espion structure peintures");
    desactiver->Execute(*desactiver);
    EXPECT_FALSE(TPeintresCellules::TracePeintureActive);

    // The command is started with the export button hidden, to prove that it shows the button
    // itself.
    liste_->SetAvecBoutonExportCSV(false);
    // A stale maximum that no cell can beat: had the command not reset it, it would still read 99
    // instead of 3.
    liste_->Grille().FTraceMax = 99;
    // Another line is selected first, so that a count of one afterwards shows that the old
    // selection was dropped and not added to.
    Grille().SelectionnerLigne(2);
    const TDbgCommand* pire = Commande(u"ClampInView pire cellule");
    pire->Execute(*pire);
    EXPECT_TRUE(TPeintresCellules::TracePeintureActive);
    EXPECT_TRUE(liste_->AvecBoutonExportCSV());
    EXPECT_EQ(liste_->Exports, 1);
    // Line 35 is grid row 35 (one title row), in column 1.
    EXPECT_EQ(liste_->Grille().FTraceMax, 3) << "reset, then the three painters of the heavy cell";
    EXPECT_EQ(liste_->Grille().FTraceMaxCellule, (TListCoord{1, 35}));
    EXPECT_EQ(Grille().GetNombreSelections(), 1);
    EXPECT_TRUE(Grille().EstLigneSelectionnee(35));
    EXPECT_FALSE(Grille().CellRect(1, 35).IsEmpty()) << "scrolled into view";

    // The paint procedures of a cell of the last pass.
    Grille().PeindreBitmap();
    EXPECT_EQ(Grille().ProceduresPeintureCellule({1, 35}),
              (std::vector<String>{u"FillStdCell", u"FillStdCell", u"FillStdCell"}));
    // The grid has columns 0 and 1 only; a cell that does not exist gives an empty list rather
    // than an error.
    EXPECT_EQ(Grille().ProceduresPeintureCellule({2, 35}), std::vector<String>{});
    // An ordinary cell, described by GetInfosCell and not painted by the column, leaves its
    // procedures in the trace as well.
    EXPECT_FALSE(Grille().ProceduresPeintureCellule({0, 36}).empty());
    // While the spy is on the hint lists them, with the cell's description.
    const TRect r = Grille().CellRect(1, 35);
    // The middle of the cell is used, so that the point falls inside it whatever the row height or
    // the column width.
    const String hint = Grille().HintEnPoint({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    EXPECT_NE(hint.find(u"<b><u>Liste des proc peinture</b></u><ol><li>FillStdCell</li><li>"
                        u"FillStdCell</li><li>FillStdCell</li></ol>"),
              String::npos)
        << EnUtf8(hint);
    EXPECT_NE(hint.find(u"Info colonne"), String::npos);
    TPeintresCellules::TracePeintureActive = false;
    EXPECT_EQ(Grille().HintEnPoint({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}).find(u"proc"),
              String::npos);
}

// The fixed counts; the column tables: visible columns with their rectangles, then the
// others with Null, one position counter; the colours of fixed and always-visible columns;
// texts escaped; every section read by the HTML parser.
TEST_F(DebugListe_, TablesDesColonnes) {
    // The three columns cover a fixed one, one whose name needs escaping and one that will be
    // hidden; being of kind Muet they have no automatic hint.
    Remplir(3, {{u"Fixe", false}, {u"<Nom & co>", false}, {u"Cachée", false}});
    colonnes_[1]->ToujoursVisible = true;
    // The changed width keeps two cells apart: DPI96 is expected to stay at the 80 given to the
    // constructor, while Largeur is read from the column.
    liste_->SetLargeurColonne(2, 90);
    Grille().SetFixedCols(1);
    Grille().SetColonneVisible(colonnes_[2]->Numero, false);
    // The rectangles compared below are filled in by painting, so this comes after the changes of
    // width, fixed columns and visibility.
    Grille().PeindreBitmap();

    String infos = Section({dgInfos}, dgInfos);
    // Finding the text at position 0 means that the section starts with these two counts, whatever
    // follows them.
    EXPECT_EQ(infos.find(u"FixedCols: 1<br>FixedRows: 1"), 0u) << EnUtf8(infos);

    const String html = Section({dgInfosColonnes}, dgInfosColonnes);
    EXPECT_EQ(PlaintesXmllintHtml(html), "");
    const TPeintresCellules& p = Grille().Peintres();
    // The expected colours are asked of the grid's own painters, so the test does not depend on
    // the skin in use.
    const String fondFixe = Hexa(p.CouleurFondEtat(TListOrmelDrawState{gdFixed}));
    const String fond = Hexa(p.CouleurFondEtat(TListOrmelDrawState{}));
    const String texteFixe = Hexa(p.CouleurPoliceEtat(TListOrmelDrawState{gdFixed}, clNone));
    const String titre = u"<div style=\"font-weight: bold; font-size: 11pt; margin-bottom: "
                         u"3px;\">";
    const String entete = u"<table border=\"1\"><tr><th>Rang</th><th>TInfoColonne</th><th>"
                          u"Numero</th><th>Nom</th><th>Long</th><th>Court</th><th>DPI96</th>"
                          u"<th>Largeur</th><th>LuePersistance</th><th>BtnPop</th><th>BtnAct</"
                          u"th><th>BtnPrm</th><th>Rect</th></tr>";
    // Builds one expected row. ANom must already be escaped and serves for the name and both
    // titles; ARect brings its own td tags. The class cell reads "Debug" because the usual prefix
    // is taken off TInfoColonneDebug.
    const auto ligne = [&](const String& AStyle, int32_t ARang, TInfoColonneDebug& C,
                           const String& ANom, const String& ARect) {
        return Format(u"<tr style=\"%s\"><td>%d</td><td>Debug</td><td>%d</td><td>%s</td><td>%s "
                      u"long</td><td>%s</td><td>80</td><td>%d</td><td>False</td><td></td><td></"
                      u"td><td></td>%s</tr>",
                      {AStyle, ARang, C.Numero, ANom, ANom, ANom, C.Largeur, ARect});
    };
    // The rank runs on from one table to the next: 1 and 2 for the visible columns, then 3 for the
    // hidden one. The fixed column has the fixed text and background colours, the always-visible
    // one is red, and the hidden one has a background only.
    const String attendu =
        titre + u"Triées visibles</div>" + entete +
        ligne(u"color: " + texteFixe + u";background-color: " + fondFixe + u";", 1, *colonnes_[0],
              u"Fixe", u"<td>" + RectEnTexte(colonnes_[0]->DisplayRect()) + u"</td>") +
        ligne(u"color: red;background-color: " + fond + u";", 2, *colonnes_[1],
              u"&lt;Nom &amp; co&gt;",
              u"<td>" + RectEnTexte(colonnes_[1]->DisplayRect()) + u"</td>") +
        u"</table>" + titre + u"Triées toutes</div>" + entete +
        ligne(u"background-color: " + fond + u";", 3, *colonnes_[2], u"Cachée", u"<td>Null</td>") +
        u"</table>";
    EXPECT_EQ(EnUtf8(html), EnUtf8(attendu));
    // The expected text was made from DisplayRect itself, so two empty rectangles would also have
    // matched; this rules that out.
    EXPECT_FALSE(colonnes_[1]->DisplayRect().IsEmpty());
}

// Without any column description, or without any column at all.
TEST_F(DebugListe_, SansDescriptionOuSansColonne) {
    // Remplir is not called, so the grid has no column description at any point in this test.
    Grille().SetColCount(0);
    std::unique_ptr<TypeDicoDebug> dico = Grille().GetInfosDebug({dgInfosColonnes});
    String texte;
    // Only the column section was asked for, yet the message is read from dgInfos: the dictionary
    // can hold sections beyond those requested.
    ASSERT_TRUE(dico->TryGetValue(dgInfos, texte));
    EXPECT_NE(texte.find(u"Aucune colonne"), String::npos);
    EXPECT_FALSE(dico->ContainsKey(dgInfosColonnes));

    // Now there are columns, but none with a description: the message about having no column must
    // go and the recommendation must take its place.
    Grille().SetColCount(3);
    dico = Grille().GetInfosDebug({dgInfosColonnes});
    EXPECT_FALSE(dico->ContainsKey(dgInfosColonnes));
    ASSERT_TRUE(dico->TryGetValue(dgRecommande, texte));
    EXPECT_EQ(texte, u"<div style=\"color: red; font-weight: bold;\">Liste codée sans "
                     u"InfoColonnes !");
    EXPECT_EQ(PlaintesXmllintHtml(texte), "");
    ASSERT_TRUE(dico->TryGetValue(dgInfos, texte));
    EXPECT_EQ(texte.find(u"Aucune colonne"), String::npos);
}

// The group table: an applied group with its rectangle; one not applied in red, with its
// rectangle while it has a width; titles and column names escaped.
TEST_F(DebugListe_, TableDesGroupes) {
    Remplir(3, {{u"A", false}, {u"B", false}, {u"C", false}});
    Grille().SetFixedCols(0);
    // The two calls share the identifier 7 and row 0, so they make one group holding A and B; C is
    // alone in group 9.
    Grille().DeclarerGroupeColonnes(u"A", 7, 0, u"Groupe <A&B>");
    Grille().DeclarerGroupeColonnes(u"B", 7, 0, u"Groupe <A&B>");
    Grille().DeclarerGroupeColonnes(u"C", 9, 0, u"Seul");
    Grille().PeindreBitmap();
    // These are copies of the grid's groups: a change to them has no effect until
    // RemplacerGroupeColonnes writes it back.
    TGroupeColonne applique, seul;
    ASSERT_TRUE(Grille().ChercherGroupeColonnes(7, 0, applique));
    ASSERT_TRUE(Grille().ChercherGroupeColonnes(9, 0, seul));
    ASSERT_TRUE(applique.PeintureOk);
    // The first half of the test needs a group that is not applied but still has a width, so this
    // stops the test if painting gave it none.
    ASSERT_GT(seul.Rect.Width(), 0);
    // The state is forced by hand, and nothing repaints between here and the reading of the table,
    // which could set it again.
    seul.PeintureOk = false;
    Grille().RemplacerGroupeColonnes(seul);
    // Returns the section from the group table's header onwards. When the header is missing it
    // returns an empty string, since substr would throw on npos; the searches that follow then
    // fail with a message.
    const auto table = [&] {
        const String html = Section({dgInfosColonnes}, dgInfosColonnes);
        EXPECT_EQ(PlaintesXmllintHtml(html), "");
        const size_t debut = html.find(u"<table border=\"1\"><caption>Groupes de colonnes</"
                                       u"caption><tr><th>ID</th><th>Titre</th><th>Rect</th><th>"
                                       u"BtnPop</th><th>BtnAct</th><th>BtnPrm</th><th>"
                                       u"NomsColonnes</th><th>Row</th></tr>");
        EXPECT_NE(debut, String::npos);
        return debut == String::npos ? String() : html.substr(debut);
    };
    const String rouge = u"<tr style=\"color: red; font-weight: bold;\"><td>9</td><td>Seul</td>";
    String html = table();
    EXPECT_NE(html.find(Format(u"<tr style=\"\"><td>7</td><td>Groupe &lt;A&amp;B&gt;</td><td>%s</"
                               u"td><td></td><td></td><td></td><td>A<br />B<br /></td><td>0</"
                               u"td></tr>",
                               {RectEnTexte(applique.Rect)})),
              String::npos)
        << EnUtf8(html);
    EXPECT_NE(html.find(rouge + u"<td>" + RectEnTexte(seul.Rect) +
                        u"<br/>DessinerCelluleTitre à éradiquer</td>"),
              String::npos)
        << EnUtf8(html);
    // An empty rectangle has no width, which switches the row from showing the rectangle to saying
    // that the group is not applied.
    seul.Rect = TRect();
    Grille().RemplacerGroupeColonnes(seul);
    html = table();
    EXPECT_NE(html.find(rouge + u"<td>Groupe non appliqué<br/>peinture écrasée</td><td></"
                                u"td><td></td><td></td><td>C<br /></td><td>0</td></tr></table>"),
              String::npos)
        << EnUtf8(html);
}

// The suggestion for every outcome of a column's counts.
TEST(DebugListeSuggestion, SelonLesComptes) {
    struct TCas {
        int32_t Differences, Doublons, Tests;
        bool Auto;
        const char16_t* Attendu;
    };
    // The limits are covered from both sides: 199 differences with 3 duplicates still count as a
    // mixture, while 200 differences mean that the count was stopped. For duplicates without
    // differences, 12 and 200 give the same text.
    const TCas cas[] = {
        {0, 0, 0, true, u"Le hint auto fonctionne"},
        {0, 0, 37, false, u"Stoppé à 37 test auto, pas de données !"},
        {0, 12, 0, false, u"DOUBLONS (100%) => SurAccederHint inutile ?"},
        {0, 200, 0, true, u"DOUBLONS (100%) => SurAccederHint inutile ?"},
        {5, 0, 0, false, u"Aucun doublon => SurAccederHint spécifique ?"},
        {199, 3, 0, false,
         u"Différence et doublons trouvés => SurAccederHint spécifique ou erreur ? ?"},
        {200, 0, 0, false,
         u"Stoppé à 200 différences trouvées => SurAccederHint spécifique (à conserver) ?"},
        {200, 4, 0, false,
         u"Stoppé à 200 différences trouvées, et 4 doublons => SurAccederHint "
         u"spécifique ou erreur ?"},
    };
    for (const TCas& c : cas) {
        // The evaluation is filled in by hand, so the wording is tested without a grid, a list or
        // a handler.
        DebugListe::TypeEvaluationColonne e;
        e.Differences = c.Differences;
        e.Doublons = c.Doublons;
        e.TestsAuto = c.Tests;
        e.HintAutoTrouve = c.Auto;
        // The arrow is plain "=>" here and "=&gt;" in the report tests below: escaping is the
        // report's work, not that of Suggestion.
        EXPECT_EQ(EnUtf8(DebugListe::Suggestion(e)), EnUtf8(c.Attendu));
    }
    EXPECT_EQ(DebugListe::Rapport({}, false), u"<div>Erreur données</div>");
}

// The report over a list: each column's handler against its automatic hint.
class DebugListeRapport : public DebugListe_ {
protected:
    void SetUp() override {
        DebugListe_::SetUp();
        // With 250 lines each column can go past the limit of 200 and show that counting stops
        // there. The columns then differ by their kind and by what the handler answers for them.
        Remplir(250, {{u"Vide", true},
                      {u"Rien", false},
                      {u"Double", true},
                      {u"Autre", false},
                      {u"Melange", true},
                      {u"Large", true},
                      {u"<b>Peu</b>", false}});
        liste_->SetName(u"ListeEssai");
        // Each column name selects one outcome. "Vide" and "Rien" get no text at all and differ
        // only by having an automatic hint or not, so they fall through to the empty string at the
        // end.
        liste_->SurAccederHint = [this](TObject* ASender, int32_t AColonne, int32_t ALigne,
                                        const String& ANom, int32_t& ALargeurSup) -> String {
            EXPECT_EQ(ASender, liste_);
            EXPECT_EQ(Grille().ColonneVisibleA(AColonne - 1)->Nom, ANom) << "column i + 1";
            // Equal to the automatic hint on every line, as the code is the line number; each line
            // tested counts as a duplicate.
            if (ANom == u"Double") return Format(u"auto %d", {ALigne});
            if (ANom == u"Autre") return u"<i>autre</i> & " + IntToStr(ALigne);
            // Odd lines repeat the automatic hint and even ones differ from it: over 250 lines
            // that makes 125 of each, below the limit on both sides.
            if (ANom == u"Melange")
                return ALigne % 2 ? Format(u"auto %d", {ALigne}) : String(u"autre");
            // Returns no text but asks for extra width, which the report has to point out even
            // though the hint is empty.
            if (ANom == u"Large") ALargeurSup = 5;
            // Text on the first three lines only: 3 differences, no duplicate, and a column name
            // whose markup has to be escaped.
            if (ANom == u"<b>Peu</b>" && ALigne <= 3) return u"peu";
            return String();
        };
    }
};

TEST_F(DebugListeRapport, ColonneParColonne) {
    const String glypheAuto = [] {
        TypeInfoChar g;
        g.CreateBasic(61553, clBlack, efsNormal, rGrand);
        return KtTessFont::GlypheEnHtml(16, g, clBlack);
    }();
    const String glypheSans = [] {
        TypeInfoChar g;
        g.CreateBasic(59713, clBlack, efsNormal, rGrand);
        return KtTessFont::GlypheEnHtml(16, g, clBlack);
    }();
    ASSERT_FALSE(glypheAuto.empty());
    // If both glyphs gave the same HTML, the automatic-hint column of the expected table would
    // prove nothing.
    ASSERT_NE(glypheAuto, glypheSans);
    const String html = Section({dgSurAccederHint}, dgSurAccederHint);
    EXPECT_EQ(PlaintesXmllintHtml(html), "");
    // Builds one expected row. The name, the handler's text and the suggestion are inserted as
    // HTML, so the caller passes them already escaped.
    const auto rang = [&](const String& ANom, int32_t ADoublons, int32_t ADifferences,
                          const String& AGestionnaire, bool AAuto, const String& ASuggestion) {
        return Format(u"<tr><td>%s</td><td>%d</td><td>%d</td><td>%s</td><td>%s</td><td>%s</td></"
                      u"tr>",
                      {ANom, ADoublons, ADifferences, AGestionnaire,
                       AAuto ? glypheAuto : glypheSans, ASuggestion});
    };
    const String rien = u"SurAccederHint ne renvoie rien";
    const String attendu =
        u"<div style=\"font-weight: bold; font-size: 11pt; margin-bottom: 3px;\">Evaluation "
        u"SurAccederHint</div>"
        u"<div>DessinerCellule : conserver seulement les hints non déductibles dans "
        u"SurAccederHint</div><div>GetInfosCell : renseigner seulement les hints non déductibles "
        u"dans TypeInfosCell.HintCell</div><div style=\"color: red;\">Pour être sûr : "
        u"pré-remplir qq lignes en entier, avec si possible toutes les combinaisons métiers "
        u"pouvant faire varier les hints</div><table border=\"1\"><tr><th>NomColonne</th><th>"
        u"Doublons</th><th>Différents</th><th>SurAccederHint</th><th>Hint auto</th><th>"
        u"Suggestion</th></tr>" +
        rang(u"Vide", 0, 0, rien, true, u"Le hint auto fonctionne") +
        rang(u"Rien", 0, 0, rien, false, u"Stoppé à 200 test auto, pas de données !") +
        rang(u"Double", 200, 0, String(), false,
             u"DOUBLONS (100%) =&gt; SurAccederHint inutile ?") +
        rang(u"Autre", 0, 200, u"Row 1, &lt;i&gt;autre&lt;/i&gt; &amp; 1\r\n", false,
             u"Stoppé à 200 différences trouvées =&gt; SurAccederHint spécifique (à conserver) ?") +
        rang(u"Melange", 125, 125, u"Row 2, autre\r\n", false,
             u"Différence et doublons trouvés =&gt; SurAccederHint spécifique ou erreur ? ?") +
        rang(u"Large", 0, 0, u"<span style=\"color: red;\"><b>LRG SUP !</b></span> " + rien, true,
             u"Le hint auto fonctionne") +
        rang(u"&lt;b&gt;Peu&lt;/b&gt;", 0, 3, u"Row 1, peu\r\n", false,
             u"Aucun doublon =&gt; SurAccederHint spécifique ?") +
        u"</table>";
    EXPECT_EQ(EnUtf8(html), EnUtf8(attendu));
    // Without the option, no report.
    EXPECT_FALSE(Grille().GetInfosDebug({dgInfos})->ContainsKey(dgSurAccederHint));
}

// The sections as the inspector shows them, in the toolkit's HTML viewer: the column table
// and the report lay out as tables; under the capture script, the screen.
TEST_F(DebugListeRapport, VuDansLaVisionneuse) {
    // A group is needed so that the column section also holds the group table, one of the three
    // counted below.
    Grille().DeclarerGroupeColonnes(u"Vide", 3, 0, u"Groupe");
    Grille().DeclarerGroupeColonnes(u"Rien", 3, 0, u"Groupe");
    Grille().PeindreBitmap();
    std::unique_ptr<TypeDicoDebug> dico =
        Grille().GetInfosDebug({dgInfos, dgInfosColonnes, dgSurAccederHint});
    String html;
    for (const auto& [genre, texte] : dico->Paires())
        html += u"<div>" + texte + u"</div>";
    EXPECT_EQ(PlaintesXmllintHtml(html), "");
    // A second form, so that the viewer does not cover the list being inspected; it is freed at
    // the end of the test.
    auto* fiche = Creer<TForm>(app_, CreateNew);
    fiche->SetBounds(0, 0, 1200, 900);
    auto* vue = Creer<TKtHTMLViewer>(fiche);
    vue->SetParent(fiche);
    vue->SetBounds(0, 0, 1200, 900);
    ASSERT_TRUE(vue->SetHTMLString(html));
    fiche->Show();
    // Counts the table blocks in the viewer's parsed document, not in the source text: each node
    // adds one when it is a table.
    int tables = 0;
    for (THtmlContent* n : vue->Document().FlatChildNodes())
        tables += THtmlDocument::TestBlockType(n, {hbTable});
    EXPECT_EQ(tables, 3) << "visible columns, groups, report (no hidden column)";
    essais::CapturerEcran("rapport");
    fiche->Free();
}

// The dial shows over the list once half a second has passed since the report started, and
// goes at its end; an automatic hint that raises counts as empty.
TEST_F(DebugListe_, ProgressionEtHintEnErreur) {
    // A clock moved by hand: the half second passes without waiting, and the result does not
    // depend on the machine's speed.
    essais::THorlogeEssai horloge;
    Remplir(4, {{u"Lente", true}, {u"Erreur", true}, {u"Fin", true}});
    fiche_->Show();
    // Its automatic hint fails on every line, so each text from the handler has to be compared
    // with an empty hint.
    struct TColonneErreur : TInfoColonneDebug {
        using TInfoColonneDebug::TInfoColonneDebug;
        bool GetInfosCell(uint32_t, TListOrmelDrawState&, TypeInfosCell&) override {
            throw Exception(u"panne");
        }
    };
    liste_->AjouterColonne(new TColonneErreur(u"Panne", true, table_, &Grille()));
    std::vector<bool> visible;
    liste_->SurAccederHint = [&](TObject*, int32_t, int32_t ALigne, const String& ANom,
                                 int32_t&) -> String {
        // Both the progression and its dial may still be null at the first calls, so each is
        // tested before use.
        THourglass* sablier = liste_->Progression() ? liste_->Progression()->Sablier() : nullptr;
        if (ALigne == 1) visible.push_back(sablier && sablier->Visible());
        // The jump comes on the last line of the first column and exceeds 500 ms, so the dial is
        // still absent when "Lente" starts and is there when "Erreur" starts.
        if (ANom == u"Lente" && ALigne == 4) horloge.Sauter(600);
        return ANom == u"Panne" ? String(u"texte") : String();
    };
    const String html = Section({dgSurAccederHint}, dgSurAccederHint);
    // In column order: "Lente" before the jump, then "Erreur", "Fin" and "Panne" after it.
    EXPECT_EQ(visible, (std::vector<bool>{false, true, true, true}));
    EXPECT_TRUE(static_cast<bool>(liste_->SurAccederHint)) << "given back after the exception";
    // The dial is hidden at the end, not destroyed, so the object can still be asked for its
    // visibility.
    ASSERT_NE(liste_->Progression()->Sablier(), nullptr);
    EXPECT_FALSE(liste_->Progression()->Sablier()->Visible());
    // Four lines with text against four empty hints: no duplicate and 4 differences.
    EXPECT_NE(html.find(u"<tr><td>Panne</td><td>0</td><td>4</td><td>Row 1, texte\r\n</td>"),
              String::npos)
        << EnUtf8(html);
}

// The owner's handler that raises once the dial shows: the error reaches the inspector and
// the dial goes all the same, rather than staying over the list.
TEST_F(DebugListe_, UnGestionnaireQuiLeveMasqueLeCadran) {
    essais::THorlogeEssai horloge;
    Remplir(4, {{u"Lente", true}, {u"Panne", true}});
    fiche_->Show();
    liste_->SurAccederHint = [&](TObject*, int32_t, int32_t ALigne, const String& ANom,
                                 int32_t&) -> String {
        // The clock jumps on the last line of "Lente", so the dial is already due when the next
        // column raises; without the jump there would be nothing to hide.
        if (ANom == u"Lente" && ALigne == 4) horloge.Sauter(600);
        if (ANom == u"Panne") throw Exception(u"gestionnaire en panne");
        return String();
    };
    bool levee = false;
    try {
        Grille().GetInfosDebug({dgSurAccederHint});
    } catch (const Exception& E) {
        // The message is compared too, so that an exception raised elsewhere does not pass for the
        // handler's own.
        levee = E.Message == u"gestionnaire en panne";
    }
    EXPECT_TRUE(levee);
    ASSERT_TRUE(liste_->Progression() && liste_->Progression()->Sablier());
    EXPECT_FALSE(liste_->Progression()->Sablier()->Visible());
}

// A handler equal to the automatic hint everywhere: no difference at all.
TEST_F(DebugListe_, AucuneDifference) {
    Remplir(5, {{u"Double", true}});
    liste_->SurAccederHint = [](TObject*, int32_t, int32_t ALigne, const String&, int32_t&) {
        return Format(u"auto %d", {ALigne});
    };
    const String html = Section({dgSurAccederHint}, dgSurAccederHint);
    // The search spans the neighbouring blocks on purpose: it fixes the place of this message,
    // after the general advice and before the red warning.
    EXPECT_NE(html.find(u"</div><div>AUCUNE DIFFERENCE TROUVEE - Supprimer SurAccederHint ???"
                        u"</div>"
                        u"<div style=\"color: red;\">Pour être sûr"),
              String::npos);
    // All 5 lines are duplicates and none differs.
    EXPECT_NE(html.find(u"<td>5</td><td>0</td>"), String::npos);
    EXPECT_NE(html.find(u"DOUBLONS (100%) =&gt; SurAccederHint inutile ?"), String::npos);
}

// The export: a new private file named after the list, 0600, holding the report, and only
// that file goes to the desktop (recorded, nothing started).
TEST_F(DebugListeRapport, ExportDansUnFichierPrive) {
    // An optional keeps a variable that was not set apart from one that was empty, so that the
    // environment is put back as it was.
    std::optional<std::string> ancien;
    if (const char* v = std::getenv("TMPDIR")) ancien = v;
    const std::string base = essais::DossierEssai() + "/tmp";
    fs::create_directories(base);
    ::chmod(base.c_str(), 0755);
    setenv("TMPDIR", base.c_str(), 1);
    std::vector<std::vector<std::string>> lancements;
    // Replaces the desktop launcher by a recorder: each start is stored as the program followed by
    // its arguments, and true reports that it succeeded.
    plateforme::DefinirLanceurBureau(
        [&](const std::string& AProgramme, const std::vector<std::string>& AMots) {
            std::vector<std::string> l{AProgramme};
            l.insert(l.end(), AMots.begin(), AMots.end());
            lancements.push_back(l);
            return true;
        });
    // Changes the name given in SetUp; the file name checked below has to start with this one.
    liste_->SetName(u"Liste_Essai");
    const TDbgCommand* exporter = Commande(u"Exporter le rapport éradication SurAccederHint");
    ASSERT_NE(exporter, nullptr);
    exporter->Execute(*exporter);
    plateforme::DefinirLanceurBureau({});
    // The environment is restored before the assertions that follow, because a failing ASSERT
    // leaves the test at once and would pass the changed TMPDIR on to the next ones.
    if (ancien)
        setenv("TMPDIR", ancien->c_str(), 1);
    else
        unsetenv("TMPDIR");

    ASSERT_EQ(lancements.size(), 1u);
    ASSERT_EQ(lancements[0].size(), 2u) << "the opener and the one file";
    const fs::path fichier = lancements[0][1];
    // The file sits in a directory of the user's own under TMPDIR, named with the user's number,
    // and not directly in the shared temporary directory.
    EXPECT_EQ(fichier.parent_path(), fs::path(base) / ("vellary-" + std::to_string(::getuid())));
    const std::string nom = fichier.filename().string();
    EXPECT_EQ(nom.rfind("Liste_Essai-", 0), 0u) << nom;
    EXPECT_EQ(nom.substr(nom.size() - 5), ".html");
    struct stat e {};
    ASSERT_EQ(::stat(fichier.c_str(), &e), 0);
    // The mask drops the bits that give the kind of file and keeps the permissions: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(e.st_mode & 0777, 0600u);
    std::ifstream f(fichier, std::ios::binary);
    const std::string contenu{std::istreambuf_iterator<char>(f), {}};
    // The report is built a second time for the comparison; this works because the handler gives
    // the same answers for the same lines.
    const String rapport = TDebugListe(Grille()).RapportSurAccederHint();
    // The file holds the UTF-8 byte order mark, the report and one final newline, compared byte
    // for byte.
    EXPECT_EQ(contenu, "\xEF\xBB\xBF" + EnUtf8(rapport) + "\n");
    EXPECT_EQ(PlaintesXmllintHtml(rapport), "");
}

} // namespace
