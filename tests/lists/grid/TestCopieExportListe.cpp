// The skinned list's copy and export commands: Ctrl+C and Ctrl+Shift+C copy through the
// export button when it shows and is enabled, else through a multi-list manager, else not at
// all; the export of the button and of its menu entries; each with the clipboard's bytes and
// the notice.

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PressePapiers.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/lists/grid/TableCodeNomEssai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TypeLigneExport = TypeLigneCodeNom;
using TTableExport = essais::TTableCodeNom;

// The code as a number, or the name.
struct TColonneExport : essais::TColonneCodeNom {
    TColonneExport(const String& ANom, TTableExport* ATable, bool ACode)
        : TColonneCodeNom(ANom, ATable, ACode, 60) {}
};

// The notices the list shows.
class TNoticeExport : public TInterfacedObject, public IToast {
    KT_CLASSE(TNoticeExport, TInterfacedObject)
public:
    std::vector<String>* Textes = nullptr;
    void Afficher(uint8_t, const String& ATexte, uint8_t) override { Textes->push_back(ATexte); }
    void Masquer() override {}
    void DemanderPosition(const TPoint&) override {}
    void AfficherToastTemporaire(uint8_t, const String&, uint8_t, uint32_t) override {}
    bool Visible() override { return false; }
};

class TServicesExport : public TInterfacedObject,
                        public IInstanciateursServicesComposants,
                        public IInstanciateurToast {
    KT_CLASSE(TServicesExport, TInterfacedObject)
public:
    std::vector<String> Textes;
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
        auto* notice = Creer<TNoticeExport>();
        notice->Textes = &Textes;
        AToast = notice;
    }
};

// A manager of several lists: its text, and the delimiters it was asked for.
class TGestionExport : public TInterfacedObject, public virtual IGestionExportCSVMultiListes {
    KT_CLASSE(TGestionExport, TInterfacedObject)
public:
    String Texte = u"L1\tx\r\nL2\ty\r\n";
    std::vector<Char> Delimiteurs;
    String TexteListes(Char ADelimiteur) override {
        Delimiteurs.push_back(ADelimiteur);
        return Texte;
    }
};

KT_DEFINIR_CLASSE(TNoticeExport, TInterfacedObject, IToast)
KT_DEFINIR_CLASSE(TServicesExport, TInterfacedObject, IInstanciateursServicesComposants,
                  IInstanciateurToast)
KT_DEFINIR_CLASSE(TGestionExport, TInterfacedObject, IGestionExportCSVMultiListes)

constexpr uint16_t kC = 0x43;

const String kToutes = u"Code\tNom\r\n1\tun\r\n2\tdeux\r\n3\ttrois\r\n";
const String kSelection = u"2\tdeux\r\n";
const String kManager = u"L1\tx\r\nL2\ty\r\n";
const String kNoticeListe = u"La liste a été copiée dans le presse-papiers";

class CopieExportListe : public TSkinListeEssai<TKtSkinListe> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        services_ = Creer<TServicesExport>();
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
            static_cast<IInstanciateursServicesComposants*>(services_.Get()));
        table_ = Creer<TTableExport>();
        table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        table_->AjouterLigne(TypeLigneExport{1, u"un", 1, 1});
        table_->AjouterLigne(TypeLigneExport{2, u"deux", 2, 2});
        table_->AjouterLigne(TypeLigneExport{3, u"trois", 3, 2});
        Grille().SetFixedCols(0);
        liste_->AjouterColonne(new TColonneExport(u"Code", table_, true));
        liste_->AjouterColonne(new TColonneExport(u"Nom", table_, false));
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(3, 0);
        liste_->AffecterTableauSelection({2});
        Clipboard()->Clear();
    }
    void TearDown() override {
        liste_->SetGestionExportCSVMultiListes(nullptr);
        liste_->SetInterfaceur(nullptr);
        LibererFiche();
        table_->Free();
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        TSkinListeEssai::TearDown();
    }
    // Ctrl+C (Ctrl+Shift+C with AToutes): whether the key was taken.
    bool Copier(bool AToutes) {
        uint16_t touche = kC;
        liste_->ToucheListe(touche, AToutes ? TShiftState{ssCtrl, ssShift} : TShiftState{ssCtrl});
        return touche == 0;
    }

    TTableExport* table_ = nullptr;
    Ref<TServicesExport> services_;
};

// The keys' routes: the export button shown and enabled copies the list's own lines (the
// selection, or every line with Shift); hidden or disabled, a manager's text is copied with
// the list's notice; without either nothing is copied.
TEST_F(CopieExportListe, LesTouchesDeCopieSelonLeBoutonEtLeGestionnaire) {
    const struct {
        bool Bouton, Actif, Gestion, Toutes;
        String Texte;
    } cas[] = {
        {true, true, false, false, kSelection}, {true, true, false, true, kToutes},
        {true, true, true, false, kSelection},  {false, true, false, false, u""},
        {true, false, false, true, u""},        {false, true, true, false, kManager},
        {true, false, true, true, kManager},
    };
    for (const auto& c : cas) {
        const std::string titre = std::to_string(&c - cas);
        Clipboard()->Clear();
        services_->Textes.clear();
        Ref<TGestionExport> gestion = c.Gestion ? Creer<TGestionExport>() : nullptr;
        liste_->SetGestionExportCSVMultiListes(gestion.Get());
        liste_->SetAvecBoutonExportCSV(true);
        liste_->GetBoutonInterne(bExport)->SetEnabled(c.Actif);
        liste_->SetAvecBoutonExportCSV(c.Bouton);
        EXPECT_TRUE(Copier(c.Toutes)) << titre;
        EXPECT_EQ(c.Texte, Clipboard()->AsText()) << titre;
        if (c.Texte.empty()) {
            EXPECT_TRUE(services_->Textes.empty()) << titre;
        }
        if (gestion && c.Texte == kManager) {
            EXPECT_EQ((std::vector<Char>{u'\t'}), gestion->Delimiteurs) << titre;
            EXPECT_EQ((std::vector<String>{kNoticeListe}), services_->Textes) << titre;
        }
    }
}

// A manager whose lists give no text copies nothing and shows no notice.
TEST_F(CopieExportListe, UnGestionnaireSansTexteNeCopieRien) {
    Ref<TGestionExport> gestion = Creer<TGestionExport>();
    gestion->Texte.clear();
    liste_->SetGestionExportCSVMultiListes(gestion.Get());
    liste_->SetAvecBoutonExportCSV(false);
    Clipboard()->SetAsText(u"avant");
    Copier(false);
    liste_->ExporterCSV(-1);
    EXPECT_EQ(u"avant", Clipboard()->AsText());
    EXPECT_TRUE(services_->Textes.empty());
    EXPECT_EQ(2u, gestion->Delimiteurs.size());
}

// The export: the whole list or one level through the list's own copy, the manager's text
// when there is one, nothing without columns or rows; the button fires OnBoutonCSVClick
// instead when it is assigned; the menu's entries copy every line and the selection.
TEST_F(CopieExportListe, LExportDuBoutonEtDeSonMenu) {
    liste_->ExporterCSV(-1);
    EXPECT_EQ(kToutes, Clipboard()->AsText());
    liste_->ExporterCSV(1);
    EXPECT_EQ(u"Code\tNom\r\n1\tun\r\n", Clipboard()->AsText()) << "the lines of level 1";

    Clipboard()->Clear();
    liste_->ClicBoutonInterne(bExport);
    EXPECT_EQ(kToutes, Clipboard()->AsText());
    int csv = 0;
    liste_->OnBoutonCSVClick = [&](TObject*) { ++csv; };
    Clipboard()->Clear();
    liste_->ClicBoutonInterne(bExport);
    EXPECT_EQ(1, csv);
    EXPECT_EQ(u"", Clipboard()->AsText());
    liste_->OnBoutonCSVClick = nullptr;

    liste_->GetBoutonInterne(bExport);
    TKtAscenseurVListe& barre = *liste_->AscenseurV();
    barre.PreparerMenuExport();
    barre.ElementCopieListe()->Click();
    EXPECT_EQ(kToutes, Clipboard()->AsText());
    barre.ElementCopieSelection()->Click();
    EXPECT_EQ(kSelection, Clipboard()->AsText());

    Ref<TGestionExport> gestion = Creer<TGestionExport>();
    liste_->SetGestionExportCSVMultiListes(gestion.Get());
    liste_->ExporterCSV(2);
    EXPECT_EQ(kManager, Clipboard()->AsText());

    Clipboard()->Clear();
    liste_->SetNombreLignes(0, 0);
    liste_->ExporterCSV(-1);
    EXPECT_EQ(u"", Clipboard()->AsText()) << "no rows";
    liste_->SetNombreLignes(3, 0);
    liste_->ViderColonnes();
    liste_->ExporterCSV(-1);
    EXPECT_EQ(u"", Clipboard()->AsText()) << "no columns";
}

} // namespace
