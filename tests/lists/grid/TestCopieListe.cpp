// The text copy of a list: the bytes of the joined and quoted items, then a skinned list over
// a small table copied whole, by selection of lines or of cells, with its fixed right column,
// its owner's line indexation and its notice; on a real X display another program reads the
// clipboard and Python's csv module reads every cell back.

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "CommunProduits/Application/InstanciateursServicesComposants.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/CopieListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/PressePapiers.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurXEssai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct TypeLigneCopie {
    Integer Code;
    String Nom;
    String Ville;
    Integer ChampTri;
};

KT_INFOS_RECORD(TypeLigneCopie, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom), KT_CHAMP(Ville),
                KT_CHAMP(ChampTri))

namespace {

// --- the bytes ----------------------------------------------------------------------------

TEST(CopieListeOctets, ItemsJointsEtQuotesCommeLesLitUnTableur) {
    const struct {
        std::vector<String> Items;
        Char Delimiteur;
        String Attendu;
    } cas[] = {
        {{u"a", u"b"}, u'\t', u"a\tb"},
        {{u"deux mots"}, u'\t', u"\"deux mots\""},
        {{u"dit \"oui\""}, u'\t', u"\"dit \"\"oui\"\"\""},
        {{u""}, u'\t', u"\"\""},
        {{u"", u""}, u'\t', u"\t"},
        {{u"a\tb", u"c"}, u'\t', u"\"a\tb\"\tc"},
        {{u"l1\r\nl2"}, u'\t', u"\"l1\r\nl2\""},
        {{String(1, Char(1)), u"!"}, u'\t', String(u"\"") + Char(1) + u"\"\t!"},
        // Code 33 and above, and letters past ASCII, go as they are.
        {{u"é€!~"}, u'\t', u"é€!~"},
        // Texts that a spreadsheet would take for formulas keep their bytes.
        {{u"=1+2", u"+x", u"-y", u"@z"}, u'\t', u"=1+2\t+x\t-y\t@z"},
        // The search's space delimiter: a space quotes, a TAB too.
        {{u"a b", u"c", u"d\te"}, u' ', u"\"a b\" c \"d\te\""},
        {{u"a;b"}, u';', u"\"a;b\""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendu, CopieListe::JoindreItems(c.Items, c.Delimiteur))
            << plateforme::EnUtf8(c.Attendu);
    EXPECT_EQ(u"a\r\n\"\"\r\nb\tc\r\n", CopieListe::TexteLignes({u"a", u"\"\"", u"b\tc"}));
    EXPECT_EQ(u"", CopieListe::TexteLignes({}));
}

// --- a list -------------------------------------------------------------------------------

using TTableCopie = TXiTableAffListe<TypeLigneCopie>;

class TColonneCopie : public TInfoColonne {
    KT_CLASSE(TColonneCopie, TInfoColonne)
public:
    TColonneCopie(const String& ANom, const String& ATitre, TTableCopie* ATable, int32_t AChamp)
        : TInfoColonne(ANom, 90, {}), FTable(ATable), FChamp(AChamp) {
        TitreLong = TitreCourt = ATitre;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const TypeLigneCopie* l = FTable->Contenu(ANumero);
        if (!l) return false;
        if (l->Code == CodeEnErreur) throw Exception(u"cellule illisible");
        if (FChamp == 0)
            AInfosCell.CreateStd(IntToStr(l->Code), taLeftJustify, {});
        else
            AInfosCell.CreateStd(FChamp == 1 ? l->Nom : l->Ville, taLeftJustify, {});
        // Odd codes on level 1, even ones on level 0.
        AInfosCell.Level = l->Code % 2;
        return true;
    }
    Integer CodeEnErreur = -1;
    bool GetFixedInfosCell(uint32_t ANumero, TypeFixedCellKind AGenre, int32_t,
                           TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        if (AGenre == fckFixedBottomRow) {
            AInfosCell.CreateStd(u"Σ " + Nom, taLeftJustify, {});
            return true;
        }
        const TypeLigneCopie* l = FTable->Contenu(ANumero);
        if (AGenre != fckFixedRightCol || !l) return false;
        // A server text with a TAB and a line break.
        AInfosCell.CreateStd(u"n°" + IntToStr(l->Code) + u"\tfin\r\nsuite", taLeftJustify, {});
        return true;
    }

private:
    TTableCopie* FTable;
    int32_t FChamp;
};

class TGrilleCopie : public TKorvaListeSkin {
    KT_CLASSE(TGrilleCopie, TKorvaListeSkin)
public:
    using TKorvaListeSkin::RemplacerSelection;
    using TKorvaListeSkin::TKorvaListeSkin;
};

class TListeCopie : public TKtSkinListe {
    KT_CLASSE(TListeCopie, TKtSkinListe)
public:
    using TKtSkinListe::AjouterFixedRightCol;
    using TKtSkinListe::TKtSkinListe;

protected:
    TKorvaListe* CreerListe() override { return Creer<TGrilleCopie>(this); }
};

struct TJournalNotices {
    std::vector<String> Textes;
    bool Visible = false;
};

class TNoticeFactice : public TInterfacedObject, public IToast {
    KT_CLASSE(TNoticeFactice, TInterfacedObject)
public:
    TJournalNotices* Journal = nullptr;
    void Afficher(uint8_t, const String& ATexte, uint8_t) override {
        Journal->Textes.push_back(ATexte);
        Journal->Visible = true;
    }
    void Masquer() override { Journal->Visible = false; }
    void DemanderPosition(const TPoint&) override {}
    void AfficherToastTemporaire(uint8_t, const String&, uint8_t, uint32_t) override {}
    bool Visible() override { return Journal->Visible; }
};

class TNoticesFactices : public TInterfacedObject,
                         public IInstanciateursServicesComposants,
                         public IInstanciateurToast {
    KT_CLASSE(TNoticesFactices, TInterfacedObject)
public:
    TJournalNotices Journal;
    Ref<IInstanciateurToast> GetInstanciateurToast() override { return this; }
    Ref<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() override {
        return nullptr;
    }
    Ref<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() override { return nullptr; }
    Ref<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() override { return nullptr; }
    Ref<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() override {
        return nullptr;
    }
    void Instancier(Ref<IToast>& AToast, TControl*) override {
        auto* notice = Creer<TNoticeFactice>();
        notice->Journal = &Journal;
        AToast = notice;
    }
};

KT_DEFINIR_CLASSE(TColonneCopie, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleCopie, TKorvaListeSkin)
KT_DEFINIR_CLASSE(TListeCopie, TKtSkinListe)
KT_DEFINIR_CLASSE(TNoticeFactice, TInterfacedObject, IToast)
KT_DEFINIR_CLASSE(TNoticesFactices, TInterfacedObject, IInstanciateursServicesComposants,
                  IInstanciateurToast)

// The lines of the table: plain texts, a space, a double quote, a TAB, a line break, an
// empty text, texts a spreadsheet would take for formulas.
const TypeLigneCopie kLignes[] = {
    {1, u"Alpha", u"Besançon", 0}, {2, u"deux mots", u"dit \"oui\"", 0},
    {3, u"a\tb", u"l1\r\nl2", 0},  {4, u"", u"=1+2", 0},
    {5, u"-3", u"@moi", 0},
};

class CopiePressePapiers : public TSkinListeEssai<TListeCopie> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        notices_ = Creer<TNoticesFactices>();
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
            static_cast<IInstanciateursServicesComposants*>(notices_.Get()));
        table_ = new TTableCopie();
        table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        for (const TypeLigneCopie& l : kLignes)
            table_->AjouterLigne(l);
        liste_->AjouterColonne(new TColonneCopie(u"Code", u"Code", table_, 0));
        liste_->AjouterColonne(new TColonneCopie(u"Nom", u"Nom", table_, 1));
        liste_->AjouterColonne(new TColonneCopie(u"Ville", u"Ville", table_, 2));
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(int32_t(std::size(kLignes)), 0);
        Clipboard()->Clear();
    }
    void TearDown() override {
        if (liste_) liste_->SetInterfaceur(nullptr);
        LibererFiche();
        if (table_) table_->Free();
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        TSkinListeEssai::TearDown();
    }
    TGrilleCopie& G() { return static_cast<TGrilleCopie&>(Grille()); }
    // The data row of a line (1 = the first).
    int32_t Rang(int32_t ALigne) { return G().FixedRows() + ALigne - 1; }
    const std::vector<String>& Notices() { return notices_->Journal.Textes; }

    TTableCopie* table_ = nullptr;
    Ref<TNoticesFactices> notices_;
};

const String kListeEntiere = u"Code\tNom\tVille\r\n"
                             u"1\tAlpha\tBesançon\r\n"
                             u"2\t\"deux mots\"\t\"dit \"\"oui\"\"\"\r\n"
                             u"3\t\"a\tb\"\t\"l1\r\nl2\"\r\n"
                             u"4\t\t=1+2\r\n"
                             u"5\t-3\t@moi\r\n";

TEST_F(CopiePressePapiers, LaListeEntiereVaAuPressePapiersAvecSaNotice) {
    essais::THorlogeEssai horloge;
    liste_->Handle();
    liste_->CopierListePressePapier(-1);
    EXPECT_EQ(kListeEntiere, Clipboard()->AsText());
    ASSERT_EQ((std::vector<String>{u"La liste a été copiée dans le presse-papiers"}), Notices());
    // The notice stays 2.5 s.
    horloge.Avancer(2400);
    EXPECT_TRUE(liste_->ToastVisible());
    horloge.Avancer(150);
    EXPECT_FALSE(liste_->ToastVisible());
}

// Hidden rows give no line; the creation line is never copied.
TEST_F(CopiePressePapiers, LesLignesCacheesEtLaLigneDeCreationRestentDehors) {
    // The creation line is the last fixed row.
    liste_->SetOrmelOptions(TOrmelOptions(liste_->OrmelOptions()).Inclure(AvecCreation));
    G().SetFixedRows(2);
    G().SetRowCount(G().FixedRows() + int32_t(std::size(kLignes)));
    G().SetRowHeight(Rang(2), 0);
    G().SetRowHeight(Rang(4), 0);
    liste_->CopierListePressePapier(-1);
    EXPECT_EQ(CopieListe::TexteLignes({u"Code\tNom\tVille", u"1\tAlpha\tBesançon",
                                       u"3\t\"a\tb\"\t\"l1\r\nl2\"", u"5\t-3\t@moi"}),
              Clipboard()->AsText());
}

TEST_F(CopiePressePapiers, LaSelectionDeLignesSeCopieSansTitre) {
    G().SelectionnerLigne(4);
    G().SelectionnerLigne(1);
    liste_->CopierSelectionPressePapier();
    EXPECT_EQ(u"1\tAlpha\tBesançon\r\n4\t\t=1+2\r\n", Clipboard()->AsText());
    EXPECT_EQ((std::vector<String>{u"La sélection a été copiée dans le presse-papiers"}),
              Notices());

    // Nothing selected: the whole list, under the list's notice.
    G().ViderSelection();
    liste_->CopierSelectionPressePapier();
    EXPECT_EQ(kListeEntiere, Clipboard()->AsText());
    EXPECT_EQ(u"La liste a été copiée dans le presse-papiers", Notices().back());
}

// In cell mode the lines span the columns of the selected cells' bounding rectangle, the
// cells it holds that are not selected being empty items; a row without a selected cell
// gives no line.
TEST_F(CopiePressePapiers, LaSelectionDeCellulesCopieSonRectangle) {
    G().SetOptions(TListOptions(G().Options()).Inclure(goCellSelect));
    G().RemplacerSelection({}, TSelectionCellules{{1, Rang(2)}, {2, Rang(4)}, {1, Rang(4)}});
    liste_->CopierSelectionPressePapier();
    EXPECT_EQ(u"\"deux mots\"\t\r\n\t=1+2\r\n", Clipboard()->AsText());
}

TEST_F(CopiePressePapiers, LIndexationDuProprietaireRemplaceOuAjoute) {
    liste_->OnIndexationLigne = [](TObject*, int32_t ACol, int32_t ARow, TypeIndexation& AGenre,
                                   String& AText) {
        if (ARow == 0 && ACol == 1) {
            AGenre = idxRemplacerLigne;
            AText = u"fin de ligne";
        } else if (ARow == 1 && ACol == 0) {
            AGenre = idxRemplacerCellule;
            AText = u"deux";
        } else if (ARow == 2 && ACol == 2) {
            AText = u"avant";
        }
    };
    liste_->CopierListePressePapier(-1);
    EXPECT_EQ(u"Code\tNom\tVille\r\n"
              u"1\t\"fin de ligne\"\r\n"
              u"deux\t\"deux mots\"\t\"dit \"\"oui\"\"\"\r\n"
              u"3\t\"a\tb\"\tavant\t\"l1\r\nl2\"\r\n"
              u"4\t\t=1+2\r\n"
              u"5\t-3\t@moi\r\n",
              Clipboard()->AsText());
}

// A fixed right column's text with a TAB and a line break is quoted like every other item:
// the table keeps its shape.
TEST_F(CopiePressePapiers, LaColonneFixeADroiteEstQuoteeCommeLesAutres) {
    auto* droite = new TColonneCopie(u"Ref", u"Réf. client", table_, 0);
    liste_->AjouterFixedRightCol(droite);
    G().SetRowHeight(Rang(3), 0);
    liste_->CopierListePressePapier(-1);
    EXPECT_EQ(u"Code\tNom\tVille\t\"Réf. client\"\r\n"
              u"1\tAlpha\tBesançon\t\"n°1\tfin\r\nsuite\"\r\n"
              u"2\t\"deux mots\"\t\"dit \"\"oui\"\"\"\t\"n°2\tfin\r\nsuite\"\r\n"
              u"4\t\t=1+2\t\"n°4\tfin\r\nsuite\"\r\n"
              u"5\t-3\t@moi\t\"n°5\tfin\r\nsuite\"\r\n",
              Clipboard()->AsText());
    delete droite;
}

// The fixed bottom rows follow the data lines; the leading columns their caption takes give
// the caption (none here) as their item. A selection copies none of them.
TEST_F(CopiePressePapiers, LesLignesFixesDuBasSuiventLesDonnees) {
    liste_->SetNombreFixedBottomRows(1);
    liste_->CopierListePressePapier(-1);
    EXPECT_EQ(kListeEntiere + u"\"Σ Code\"\t\"Σ Nom\"\t\"Σ Ville\"\r\n", Clipboard()->AsText());
    liste_->SetDecalageFixedBottomRows(1);
    liste_->CopierListePressePapier(-1);
    EXPECT_EQ(kListeEntiere + u"\t\"Σ Nom\"\t\"Σ Ville\"\r\n", Clipboard()->AsText());
    G().SelectionnerLigne(5);
    liste_->CopierSelectionPressePapier();
    EXPECT_EQ(u"5\t-3\t@moi\r\n", Clipboard()->AsText());
}

// The list's fixed bottom rows count in a column's optimal width; the room they are told
// of is the list's width less its lines and vertical bar.
TEST_F(CopiePressePapiers, LesLignesDuBasComptentDansLaLargeurOptimale) {
    const int32_t sans = G().LargeurOptimaleColonne(0, false);
    liste_->SetNombreFixedBottomRows(1);
    EXPECT_GT(G().LargeurOptimaleColonne(0, false), sans) << "\"Σ Code\" is wider than the codes";
    int32_t largeur = 0, dispo = 0;
    G().MesurerLignesBas(G().ColonneVisibleA(0), 0, largeur, dispo);
    EXPECT_GT(largeur, 0);
    EXPECT_EQ(liste_->Width() - liste_->GetLargeurHorsCellules(), dispo);
    EXPECT_LT(dispo, liste_->Width());
}

TEST_F(CopiePressePapiers, UnNiveauNeCopieQueSesLignes) {
    liste_->CopierListePressePapier(1);
    EXPECT_EQ(
        u"Code\tNom\tVille\r\n1\tAlpha\tBesançon\r\n3\t\"a\tb\"\t\"l1\r\nl2\"\r\n5\t-3\t@moi\r\n",
        Clipboard()->AsText());
    EXPECT_EQ((std::vector<String>{u"Les lignes ont été copiées dans le presse-papiers"}),
              Notices());
}

// A caption the same on two title rows is written once, on the first.
TEST_F(CopiePressePapiers, UnTitreRepeteSurDeuxLignesDeTitreSEcritUneFois) {
    G().SetFixedRows(2);
    G().SetRowCount(G().FixedRows() + int32_t(std::size(kLignes)));
    liste_->CopierListePressePapier(-1);
    const String debut = u"Code\tNom\tVille\r\n\t\t\r\n1\tAlpha\tBesançon\r\n";
    EXPECT_EQ(debut, Clipboard()->AsText().substr(0, debut.size()));
}

// A cell that raises leaves the grid's canvas and copy flag as they were; the clipboard and
// the notices are untouched and the next copy works.
TEST_F(CopiePressePapiers, UneCelluleQuiLeveLaisseLaGrilleUtilisable) {
    auto* colonne = static_cast<TColonneCopie*>(G().ColonneVisibleA(1));
    colonne->CodeEnErreur = 3;
    Clipboard()->SetAsText(u"avant");
    EXPECT_EQ(u"cellule illisible",
              essais::MessageDe([&] { liste_->CopierListePressePapier(-1); }));
    EXPECT_EQ(nullptr, G().CanvasExport());
    EXPECT_FALSE(G().DescriptionsPourCopie());
    EXPECT_EQ(u"avant", Clipboard()->AsText());
    EXPECT_TRUE(Notices().empty());
    colonne->CodeEnErreur = -1;
    liste_->CopierListePressePapier(-1);
    EXPECT_EQ(kListeEntiere, Clipboard()->AsText());
}

// The open search made again over a cell that raises: the error goes to the caller and the
// list's batch is closed behind it, so that the list lays out and repaints again.
TEST_F(CopiePressePapiers, UneCelluleQuiLeveFermeLeLotDeLaRechercheRelancee) {
    liste_->SetAvecBoutonRecherche(true);
    liste_->OuvrirRecherche();
    ASSERT_TRUE(liste_->RechercheAffichee());
    auto* colonne = static_cast<TColonneCopie*>(G().ColonneVisibleA(1));
    colonne->CodeEnErreur = 3;
    EXPECT_EQ(u"cellule illisible", essais::MessageDe([&] { liste_->RelancerRecherche(); }));
    EXPECT_FALSE(liste_->EnMiseAJour());
    EXPECT_FALSE(G().DescriptionsPourCopie());
    colonne->CodeEnErreur = -1;
    liste_->RelancerRecherche();
    EXPECT_FALSE(liste_->EnMiseAJour());
    liste_->FermerRecherche(true);
}

// Nothing to copy (no title row, every row hidden): the clipboard keeps what it held and no
// notice shows.
TEST_F(CopiePressePapiers, UnResultatVideNeTouchePasAuPressePapiers) {
    G().SetFixedRows(0);
    for (int32_t r = 0; r < G().RowCount(); ++r)
        G().SetRowHeight(r, 0);
    Clipboard()->SetAsText(u"avant");
    liste_->CopierListePressePapier(-1);
    EXPECT_EQ(u"avant", Clipboard()->AsText());
    EXPECT_TRUE(Notices().empty());
}

// --- on a real X display --------------------------------------------------------------------

TEST_F(CopiePressePapiers, SousXUnAutreProgrammeLitLaCopieEtCsvRelitChaqueCellule) {
    if (essais::SousServeurX()) return;
    ASSERT_TRUE(essais::SurServeurX());
    liste_->CopierListePressePapier(-1);
    const auto lu = essais::ExecuterCommande({"xclip", "-o", "-selection", "clipboard"});
    ASSERT_EQ(0, lu.Code);
    EXPECT_EQ(plateforme::EnUtf8(kListeEntiere), lu.Sortie);
    const std::string dossier = essais::SousDossierEssai("csv");
    essais::EcrireFichier(dossier + "/copie.txt", lu.Sortie);
    EXPECT_TRUE(essais::ExecuterPython(dossier, R"(
import csv
attendu = [["Code", "Nom", "Ville"],
           ["1", "Alpha", "Besançon"],
           ["2", "deux mots", 'dit "oui"'],
           ["3", "a\tb", "l1\r\nl2"],
           ["4", "", "=1+2"],
           ["5", "-3", "@moi"]]
with open("copie.txt", newline="", encoding="utf-8") as f:
    lu = list(csv.reader(f, dialect="excel-tab"))
assert lu == attendu, lu
)"));
}

// The program's own notice over the shown list, in both themes: captured for a person to look
// at (scripts/capture-ecran.sh), and shown for its 2.5 s.
TEST_F(CopiePressePapiers, SousXLaNoticeDuProgrammeSeMontreSurLaListe) {
    if (essais::SousServeurX()) return;
    for (const bool sombre : {false, true}) {
        LibererFiche();
        ChargerTheme(sombre);
        Monter(TRect{40, 40, 540, 440}, TRect{0, 0, 400, 300});
        liste_->AjouterColonne(new TColonneCopie(u"Code", u"Code", table_, 0));
        liste_->AjouterColonne(new TColonneCopie(u"Nom", u"Nom", table_, 1));
        liste_->AjouterColonne(new TColonneCopie(u"Ville", u"Ville", table_, 2));
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(int32_t(std::size(kLignes)), 0);
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
            Ref<IInstanciateursServicesComposants>(Creer<TInstanciateursServicesComposants>()));
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        liste_->CopierListePressePapier(-1);
        EXPECT_TRUE(liste_->ToastVisible());
        essais::CapturerEcran(sombre ? "notice-sombre" : "notice-claire");
        liste_->MasquerToast();
        liste_->SetInterfaceur(nullptr);
    }
}

} // namespace
