// The column chooser window over its transfer control and over a real skinned list: the
// sides a list's columns start on, hiding, showing back in place, moving, the grouping levels
// with their marks and badges, the level count refused with its message, the over-columns,
// the fixed order and the hidden section, the decorator's notices, the family counts of the
// dynamic variant, and the list's columns after the user validated.

#include "lists/selection/FicheCP_ChoixColonne.h"
#include "lists/selection/InfoColChoixColonne.h"
#include "lists/selection/InstanciateurIFicheCPChoixColonne.h"
#include "lists/selection/KtSkinTransfert.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/base/Type_DescriptifColonne.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "lists/data/I_UtilitaireAffichageColonne.h"
#include "lists/grid/I_InstanciateursServicesListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/I_DecorateurChoixColonne.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>
#include <vector>

namespace {

class TColonneNommee : public TInfoColonne {
    KT_CLASSE(TColonneNommee, TInfoColonne)
public:
    explicit TColonneNommee(const String& ANom) : TInfoColonne(ANom, 60, String()) {
        TitreLong = u"Titre " + ANom;
        TitreCourt = ANom;
        ToujoursVisible = ANom == u"A";
    }
};

// Both holders, the list's with the real chooser factory.
class TServicesChoix : public TInterfacedObject,
                       public virtual IInstanciateursServicesComposants,
                       public virtual IInstanciateursServicesListe {
    KT_CLASSE(TServicesChoix, TInterfacedObject)
public:
    Ref<IInstanciateurToast> GetInstanciateurToast() override { return nullptr; }
    Ref<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() override {
        return nullptr;
    }
    Ref<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() override { return nullptr; }
    Ref<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() override { return nullptr; }
    Ref<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() override {
        return nullptr;
    }
    Ref<IInstanciateurFicheChoixColonne> GetInstanciateurFicheChoixColonne() override {
        return Ref<IInstanciateurFicheChoixColonne>(Creer<TInstanciateurFicheCPColonne>());
    }
    Ref<IInstanciateurVisuTableAff> GetInstanciateurVisuTableAff() override {
        throw std::logic_error("viewer asked");
    }
    Ref<IInstanciateurStatistiquesListe> GetInstanciateurStatistiquesListe() override {
        throw std::logic_error("statistics asked");
    }
};

// A control shown in the window and the notices heard.
class TDecorateurEssai : public TInterfacedObject, public virtual IDecorateurChoixColonne {
    KT_CLASSE(TDecorateurEssai, TInterfacedObject)
public:
    TDecorateurEssai(TComponent* AOwner, bool ANotification)
        : Panneau(Creer<TKtSkinPanel>(AOwner)), Notification(ANotification) {
        Panneau->SetAlign(alBottom);
        Panneau->SetHeight(30);
    }
    TControl* GetControle() override { return Panneau; }
    bool AvecNotification() override { return Notification; }
    void SurModificationColonnes(const std::vector<String>& ANoms, int32_t ANombre) override {
        Notices.push_back({ANoms, ANombre});
    }
    TKtSkinPanel* Panneau;
    bool Notification;
    std::vector<std::pair<std::vector<String>, int32_t>> Notices;
};

// A family of telephone columns, "tel1" to "tel3", one shown at first.
class TFamilleEssai : public TInterfacedObject,
                      public virtual IUtilitaireAffichageColonneDynamique {
    KT_CLASSE(TFamilleEssai, TInterfacedObject)
public:
    String GetLibelleCourt(const String& ANom) override { return u"T" + ANom.substr(3); }
    String GetLibelleLong(const String& ANom) override { return u"Téléphone " + ANom.substr(3); }
    String GetHint(const String&) override { return {}; }
    bool GetVisible(const String& ANom) override { return ANom != u"tel3"; }
    void Preparer() override { ++Preparations; }
    void Restaurer() override { ++Restaurations; }
    String GetCaption() override { return u"Téléphones"; }
    int32_t GetNombre() override { return Nombre; }
    int32_t GetNombreMax() override { return 3; }
    std::vector<String> GetNomsColonnes(int32_t ANombre) override {
        std::vector<String> noms;
        // The names added or removed between the current count and the new one.
        for (int32_t i = std::min(ANombre, Nombre) + 1; i <= std::max(ANombre, Nombre); ++i)
            noms.push_back(u"tel" + IntToStr(i));
        Nombre = ANombre;
        return noms;
    }
    int32_t Nombre = 1;
    int32_t Preparations = 0, Restaurations = 0;
};

KT_DEFINIR_CLASSE(TColonneNommee, TInfoColonne)
KT_DEFINIR_CLASSE(TServicesChoix, TInterfacedObject, IInstanciateursServicesComposants,
                  IInstanciateursServicesListe)
KT_DEFINIR_CLASSE(TDecorateurEssai, TInterfacedObject, IDecorateurChoixColonne)
KT_DEFINIR_CLASSE(TFamilleEssai, TInterfacedObject, IUtilitaireAffichageColonneDynamique)

// Flags: v Visible, t ToujoursVisible, f Fixe, c Cumulable, r FixedRight.
TypeDescriptifColonne D(const char16_t* ANom, const char* AFlags, int32_t ASurcolonne = 0) {
    TypeDescriptifColonne d = TypeDescriptifColonne::Create(
        ANom, ANom, u"Colonne " + String(ANom), String(), false, false, false, 0, ASurcolonne);
    for (const char* f = AFlags; *f; ++f) {
        if (*f == 'v') d.Visible = true;
        if (*f == 't') d.ToujoursVisible = true;
        if (*f == 'f') d.Fixe = true;
        if (*f == 'c') d.Cumulable = true;
        if (*f == 'r') d.FixedRight = true;
    }
    return d;
}

String Joindre(const std::vector<String>& ANoms) {
    String s;
    for (const String& n : ANoms)
        s += (s.empty() ? u"" : u",") + n;
    return s;
}

class FicheChoixColonne : public TSkinListeEssai<TKtSkinListe> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        ressources_ = std::make_unique<essais::TRessourcesAffichageEssai>();
        Ref<IGestionMessageSimple> gestion(Creer<essais::TBoitesNotees>());
        messages_ = dynamic_cast<essais::TBoitesNotees*>(gestion.Get());
        pile_ = Ref<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(gestion.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile_.Get());
        fiche_->Show();
        app_->DefinirFormePrincipale(fiche_);
    }
    void TearDown() override {
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(nullptr);
        services_ = nullptr;
        fiche_cp_ = nullptr;
        LibererFiche();
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        pile_ = nullptr;
        ressources_.reset();
        TSkinListeEssai::TearDown();
    }
    // A chooser of the factory, filled.
    TFicheCPChoixColonne* Ouvrir(const std::vector<TypeDescriptifColonne>& ADescriptifs,
                                 int32_t ANombreCumuls = 0, int32_t AMax = 0,
                                 bool ASansCumul = true, bool ACourts = false) {
        fiche_cp_ = TInstanciateurFicheCPColonne().CreerFiche(fiche_);
        fiche_cp_->ConstruireAffichage(ADescriptifs, 8, u"Personnalisation de la liste", ASansCumul,
                                       ANombreCumuls, AMax, ACourts);
        return dynamic_cast<TFicheCPChoixColonne*>(fiche_cp_.Get());
    }
    static String Cote(TFicheCPChoixColonne* AFiche, TypeListeSelection AZone) {
        std::vector<String> noms;
        for (int32_t l = 1;; ++l) {
            const String n = AFiche->GetNomColonneALaLigne(AZone, l);
            if (n.empty()) break;
            noms.push_back(n);
        }
        return Joindre(noms);
    }
    // Selects data lines of a side, as the user clicks them.
    static void Selectionner(TFicheCPChoixColonne* AFiche, TypeListeSelection AZone,
                             const std::vector<Cardinal>& ALignes) {
        TKtSkinListe* l = AFiche->ControleTransfert()->Liste(AZone);
        l->ViderSelection();
        l->AffecterTableauSelection(ALignes);
    }
    static void ChoisirNombre(TFicheCPChoixColonne* AFiche, int32_t AIndex) {
        AFiche->CBNombresCumuls->SetItemIndex(AIndex);
        AFiche->CBNombresCumulsChange(AFiche->CBNombresCumuls);
    }

    std::unique_ptr<essais::TRessourcesAffichageEssai> ressources_;
    essais::TBoitesNotees* messages_ = nullptr;
    Ref<IPileGestionMessageSimple> pile_;
    Ref<TServicesChoix> services_;
    Ref<IFicheCPChoixColonne> fiche_cp_;
};

// A list of five columns, A always shown and D hidden: the chooser opens on them, the
// user hides C, brings D back, moves E up, and validates; the list shows the new layout.
TEST_F(FicheChoixColonne, ChoixSurUneVraieListeValide) {
    for (const char16_t* nom : {u"A", u"B", u"C", u"D", u"E"})
        liste_->AjouterColonne(new TColonneNommee(nom));
    liste_->SetColonneVisible(u"D", false);
    services_ = Ref<TServicesChoix>(Creer<TServicesChoix>());
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(services_.Get());
    I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(services_.Get());

    essais::TGardeBoucle garde;
    struct TVu {
        String Affichees, Cachees, Caption, Apres;
        bool ASort = true, BoutonLargeurs = false;
    } vu;
    plateforme::PosterAppelThreadPrincipal([&] {
        TFicheCPChoixColonne* f = nullptr;
        for (int32_t i = 0; i < fiche_->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<TFicheCPChoixColonne*>(fiche_->Components(i))) f = c;
        if (!f) return;
        vu.Affichees = Cote(f, Destination);
        vu.Cachees = Cote(f, Origine);
        vu.Caption = f->Caption();
        vu.BoutonLargeurs = f->BtnLargeursParDefaut->Visible();
        TKtSkinTransfert* t = f->ControleTransfert();
        // A is always shown: it stays.
        Selectionner(f, Destination, {1});
        t->PasserSelectionVersOrigine();
        vu.ASort = Cote(f, Destination).find(u"A") == String::npos;
        Selectionner(f, Destination, {3});
        t->PasserSelectionVersOrigine();
        // The hidden side by label: C, then D.
        Selectionner(f, Origine, {2});
        t->PasserSelectionVersDestination();
        Selectionner(f, Destination, {4});
        t->DeplacerSelection(-1);
        vu.Apres = Cote(f, Destination);
        essais::CapturerEcran("liste");
        f->BtnFermer->Click();
    });
    int32_t valeur = 0;
    ASSERT_TRUE(liste_->PersonnaliserColonnes({}, {}, {}, {}, valeur, 0, 0, true));
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(u"A,B,C,E", vu.Affichees);
    EXPECT_EQ(u"D", vu.Cachees);
    EXPECT_TRUE(vu.BoutonLargeurs);
    EXPECT_FALSE(vu.ASort);
    // C hidden, D back at its place before E, then E above D.
    EXPECT_EQ(u"A,B,E,D", vu.Apres);
    EXPECT_EQ(u"A", liste_->GetNomColonneAffichee(1));
    EXPECT_EQ(u"B", liste_->GetNomColonneAffichee(2));
    EXPECT_EQ(u"E", liste_->GetNomColonneAffichee(3));
    EXPECT_EQ(u"D", liste_->GetNomColonneAffichee(4));
    EXPECT_FALSE(liste_->GetColonneVisibleParNom(u"C"));
    EXPECT_EQ(0, valeur);
    // The window is gone with its answer.
    for (int32_t i = 0; i < fiche_->ComponentCount(); ++i)
        EXPECT_FALSE(dynamic_cast<TFicheCPChoixColonne*>(fiche_->Components(i)));
}

// The window's answers: 1 validated, 2 cancelled; a cancelled choice leaves the list as it was.
TEST_F(FicheChoixColonne, ValiderOuAnnuler) {
    for (const char16_t* nom : {u"A", u"B", u"C"})
        liste_->AjouterColonne(new TColonneNommee(nom));
    services_ = Ref<TServicesChoix>(Creer<TServicesChoix>());
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(services_.Get());
    I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(services_.Get());
    essais::TGardeBoucle garde;
    plateforme::PosterAppelThreadPrincipal([&] {
        for (int32_t i = 0; i < fiche_->ComponentCount(); ++i)
            if (auto* f = dynamic_cast<TFicheCPChoixColonne*>(fiche_->Components(i))) {
                f->ControleTransfert()->PasserToutVersOrigine();
                f->BtnAnnuler->Click();
            }
    });
    int32_t valeur = 0;
    EXPECT_FALSE(liste_->PersonnaliserColonnes({}, {}, {}, {}, valeur, 0, 0, false));
    EXPECT_TRUE(liste_->GetColonneVisibleParNom(u"B"));
    EXPECT_TRUE(liste_->GetColonneVisibleParNom(u"C"));

    for (const bool valider : {true, false}) {
        SCOPED_TRACE(valider);
        TFicheCPChoixColonne* f = Ouvrir({D(u"a", "v")});
        plateforme::PosterAppelThreadPrincipal(
            [&] { (valider ? f->BtnFermer : f->BtnAnnuler)->Click(); });
        EXPECT_EQ(valider ? 1 : 2, f->ShowModal());
        // Closing takes the rows' columns away.
        EXPECT_EQ(0,
                  f->ControleTransfert()->Liste(Destination)->Liste()->ColonnesOrdonnees().Count());
    }
    EXPECT_FALSE(garde.Declenchee());
}

// Three shown columns, the third not cumulable: 2 levels are taken, 3 are refused with the
// message and the box goes back; the rows carry the Sigma mark and the level badges.
TEST_F(FicheChoixColonne, NiveauxDeCumulEtRefus) {
    TFicheCPChoixColonne* f =
        Ouvrir({D(u"pays", "vc"), D(u"ville", "vc"), D(u"nom", "v"), D(u"code", "c")}, 1, 3, false);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->GB_DefinitionCumul->Visible());
    // Counts 1 to 3 (0 not allowed), the current one chosen.
    ASSERT_EQ(3, f->CBNombresCumuls->Items()->Count());
    EXPECT_EQ(0, f->CBNombresCumuls->ItemIndex());
    EXPECT_EQ(u"pays", Joindre(f->GetColonnesCumulees()));

    ChoisirNombre(f, 1);
    EXPECT_EQ(2, f->GetNombreCumuls());
    EXPECT_EQ(u"pays,ville", Joindre(f->GetColonnesCumulees()));
    EXPECT_TRUE(messages_->Boites.empty());

    ChoisirNombre(f, 2);
    EXPECT_EQ(2, f->GetNombreCumuls());
    EXPECT_EQ(1, f->CBNombresCumuls->ItemIndex());
    ASSERT_EQ(1u, messages_->Boites.size());
    EXPECT_EQ(u"Seules les colonnes marquées de (Σ) peuvent être cumulables",
              messages_->Boites[0].Texte);
    EXPECT_EQ(u"Modification impossible", messages_->Boites[0].Titre);

    // The rows' levels: the shown list by row, the hidden one shows none.
    TKtSkinListe* l = f->ControleTransfert()->Liste(Destination);
    auto* colonne = dynamic_cast<TInfoColonneChoixColonne*>(l->Liste()->ColonnesOrdonnees()[0]);
    ASSERT_TRUE(colonne);
    EXPECT_EQ(1, colonne->NiveauCumul(u"pays", 1));
    EXPECT_EQ(2, colonne->NiveauCumul(u"ville", 2));
    EXPECT_EQ(0, colonne->NiveauCumul(u"nom", 3));
    ASSERT_NE(nullptr, colonne->ImageNiveau(3));
    EXPECT_EQ(nullptr, colonne->ImageNiveau(11));

    // A grouped column whose next shown one cannot be grouped does not leave.
    Selectionner(f, Destination, {2});
    f->ControleTransfert()->PasserSelectionVersOrigine();
    EXPECT_EQ(u"pays,ville,nom", Cote(f, Destination));
    f->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f->Widget()));
    // The section's texts; the explanation follows the mark's picture.
    EXPECT_EQ(u"Définition des cumuls", f->GB_DefinitionCumul->Caption());
    EXPECT_EQ(u"Nombre de rubriques à cumuler :", f->LabelNombreCumuls->Caption());
    EXPECT_NE(String::npos,
              f->HTMLViewerDefinitionCumuls->GetTexteBrut().find(
                  u": seules les colonnes marquées de ce symbole sont cumulables, leur ordre "
                  u"détermine leur niveau de cumul."));
    EXPECT_GT(f->HTMLViewerDefinitionCumuls->Height(), 16);
    essais::CapturerEcran("cumuls");
    f->Close();
}

// Moving a plain column to the lead shrinks the levels to the leading cumulable ones, and
// the box follows; the decorator hears every change and its control sits above the footer.
TEST_F(FicheChoixColonne, NiveauxSuiventLOrdreEtDecorateur) {
    TFicheCPChoixColonne* f = Ouvrir({D(u"a", "vc"), D(u"b", "vc"), D(u"c", "v")}, 2, 3, true);
    ASSERT_TRUE(f);
    Ref<TDecorateurEssai> deco(Creer<TDecorateurEssai>(f, true));
    f->AffecterDecorateur(Ref<IDecorateurChoixColonne>(deco.Get()));
    EXPECT_EQ(f, deco->Panneau->Parent());
    EXPECT_LE(deco->Panneau->Top() + deco->Panneau->Height(), f->PanelPiedDePage->Top());
    EXPECT_EQ(2, f->GetNombreCumuls());
    Selectionner(f, Destination, {3});
    // c onto b: b is then the third shown column, c the second.
    f->ControleTransfert()->DeplacerSelection(-1);
    EXPECT_EQ(u"a,c,b", Cote(f, Destination));
    EXPECT_EQ(1, f->GetNombreCumuls());
    EXPECT_EQ(1, f->CBNombresCumuls->ItemIndex());
    ASSERT_FALSE(deco->Notices.empty());
    EXPECT_EQ(u"a,c,b", Joindre(deco->Notices.back().first));
    f->RetirerDecorateur();
    EXPECT_EQ(nullptr, deco->Panneau->Parent());
    const size_t notices = deco->Notices.size();
    Selectionner(f, Destination, {2});
    f->ControleTransfert()->DeplacerSelection(1);
    EXPECT_EQ(notices, deco->Notices.size());
}

// The sides a column starts on and what may not pass; the fixed order, the hidden section,
// the help sheets and the results with hidden columns.
TEST_F(FicheChoixColonne, CotesFigeEtResultats) {
    TFicheCPChoixColonne* f = Ouvrir({D(u"a", "vt"), D(u"b", "v"), D(u"c", ""), D(u"total", "r")});
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->GB_DefinitionCumul->Visible());
    EXPECT_EQ(0, f->GetNombreCumuls());
    EXPECT_EQ(u"MFichePersonnaliserLaListe", f->FicheAide());
    EXPECT_EQ(u"a,b,total", Cote(f, Destination));
    EXPECT_EQ(u"c", Cote(f, Origine));
    // The drag titles, by 0-based index as the control asks them.
    TKtSkinTransfert* t = f->ControleTransfert();
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"Colonne b", 0), t->SurInfoDragDestination(t, 0, 1));
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"Colonne c", 0), t->SurInfoDragOrigine(t, 0, 0));
    EXPECT_EQ(u"", t->SurInfoDragDestination(t, 0, 3));
    t->PasserToutVersOrigine();
    // The always-shown and the right-fixed columns stay.
    EXPECT_EQ(u"a,total", Cote(f, Destination));
    IFicheCPChoixColonne::TypeDispositionColonnes disposition;
    EXPECT_EQ(2, f->GetColonnesOrdonnees(disposition));
    EXPECT_EQ((IFicheCPChoixColonne::TypeDispositionColonnes{
                  {u"a", true}, {u"b", false}, {u"c", false}, {u"total", true}}),
              disposition);
    const std::vector<TypeDescriptifColonne> r = f->GetDescriptifsColonnes();
    ASSERT_EQ(4u, r.size());
    EXPECT_EQ(3, r[2].Rang);
    EXPECT_FALSE(r[1].Visible);

    TFicheCPChoixColonne* fige = Ouvrir({D(u"x", "vf"), D(u"y", "vf")});
    EXPECT_TRUE(fige->GetOrdreFige());
    EXPECT_EQ(u"MFichePersoListeSaufOrdre", fige->FicheAide());
    Selectionner(fige, Destination, {2});
    fige->ControleTransfert()->DeplacerSelection(-1);
    EXPECT_EQ(u"x,y", Cote(fige, Destination));
}

// Columns grouped under over-columns: one row per over-column, expanded in the results.
TEST_F(FicheChoixColonne, Surcolonnes) {
    fiche_cp_ = TInstanciateurFicheCPColonne().CreerFiche(fiche_);
    auto* f = dynamic_cast<TFicheCPChoixColonne*>(fiche_cp_.Get());
    f->DefinirSurcolonnes({}, true);
    f->ConstruireAffichage({D(u"fixe", "vc", 2), D(u"portable", "vc", 2), D(u"nom", "v")}, 8,
                           u"Personnalisation de la liste", true, 1, 2, true);
    EXPECT_EQ(u"Surcol_2,nom", Cote(f, Destination));
    EXPECT_EQ(u"Surcol_2", Joindre(f->GetColonnesCumulees()));
    const std::vector<TypeDescriptifColonne> r = f->GetDescriptifsColonnes();
    ASSERT_EQ(3u, r.size());
    EXPECT_EQ(u"fixe", r[0].Nom);
    EXPECT_TRUE(r[0].Cumulee);
    EXPECT_EQ(u"portable", r[1].Nom);
    EXPECT_EQ(2, r[1].Rang);
    EXPECT_FALSE(r[1].Cumulee);
    EXPECT_EQ(u"nom", r[2].Nom);
}

// The rows on a recording canvas: the long label red over grey and the short one grey over
// red, the Sigma mark and the level badge, the colour swatch (none for the colour of none),
// and plain rows shifted by the mark's width only when the window has a grouping section.
TEST_F(FicheChoixColonne, PeintureDesLignes) {
    TypeDescriptifColonne lesDeux = D(u"lesdeux", "vt");
    lesDeux.Cachee = true;
    TypeDescriptifColonne cachee = D(u"cachee", "v");
    cachee.Cachee = true;
    TypeDescriptifColonne couleur = D(u"couleur", "v");
    couleur.Couleur = 0x00C000;
    TypeDescriptifColonne sans = D(u"sans", "v");
    sans.Couleur = 0x1FFFFFFF;
    const std::vector<TypeDescriptifColonne> descriptifs{D(u"cumul", "vc"), lesDeux, cachee,
                                                         couleur, sans};
    struct TTexte {
        TColor Couleur = 0;
        bool Gras = false;
        int32_t Gauche = -1;
        int32_t Images = 0, Rectangles = 0;
    };
    // What the cell of a side's column at a line wrote for a text.
    const auto peindre = [&](TFicheCPChoixColonne* AFiche, int32_t AColonne, int32_t ALigne,
                             const String& ATexte) {
        TKorvaListe& g = *AFiche->ControleTransfert()->Liste(Destination)->Liste();
        auto* c = dynamic_cast<TInfoColonneChoixColonne*>(g.ColonnesOrdonnees()[AColonne]);
        TBitmap bitmap;
        bitmap.SetSize(300, 40);
        essais::TCanevasEnregistreur canevas(bitmap.Canvas());
        g.SetCanvasSubstitut(&canevas);
        TRect r{0, 0, 200, 20};
        c->DessinerCellule(AColonne, ALigne + g.FixedRows() - 1, r, {});
        g.SetCanvasSubstitut(nullptr);
        TTexte t;
        for (const essais::TPrimitive& p : canevas.Primitives()) {
            if (p.Nom == "Rectangle") ++t.Rectangles;
            if (p.Nom == "DessinerImage") ++t.Images;
            if (p.Texte != ATexte) continue;
            t.Couleur = p.Etat.CouleurPolice;
            t.Gras = p.Etat.StylePolice.Contient(fsBold);
            t.Gauche = int32_t(p.Arguments[0]);
        }
        return t;
    };
    TFicheCPChoixColonne* f = Ouvrir(descriptifs, 1, 3, true, true);
    ASSERT_TRUE(f);
    EXPECT_EQ(TColor(0x0000FF), peindre(f, 1, 2, u"Colonne lesdeux").Couleur);
    EXPECT_EQ(TColor(0x808080), peindre(f, 0, 2, u"lesdeux").Couleur);
    EXPECT_EQ(TColor(0x808080), peindre(f, 1, 3, u"Colonne cachee").Couleur);
    const TTexte cumul = peindre(f, 1, 1, u"Colonne cumul");
    EXPECT_TRUE(cumul.Gras);
    // The mark and the badge.
    EXPECT_EQ(2, cumul.Images);
    EXPECT_TRUE(peindre(f, 0, 1, u"cumul").Gras);
    const TTexte pastille = peindre(f, 1, 4, u"Colonne couleur");
    EXPECT_EQ(1, pastille.Rectangles);
    const TTexte sansPastille = peindre(f, 1, 5, u"Colonne sans");
    EXPECT_EQ(0, sansPastille.Rectangles);
    EXPECT_EQ(0, sansPastille.Images);
    EXPECT_GT(pastille.Gauche, sansPastille.Gauche);

    // Without a grouping section the plain rows start further left.
    TFicheCPChoixColonne* sansSection = Ouvrir(descriptifs, 0, 0, true, true);
    EXPECT_LT(peindre(sansSection, 1, 5, u"Colonne sans").Gauche, sansPastille.Gauche);
    EXPECT_EQ(0, peindre(sansSection, 1, 1, u"Colonne cumul").Images);
}

// The dynamic variant: the family prepared, its count box, columns added and removed by
// count, and the family restored on cancel.
TEST_F(FicheChoixColonne, FamillesDynamiques) {
    Ref<TFamilleEssai> famille(Creer<TFamilleEssai>());
    fiche_cp_ = TInstanciateurFicheCPColonne().CreerFicheDynamique(
        fiche_, {Ref<IUtilitaireAffichageColonneDynamique>(famille.Get())});
    auto* f = dynamic_cast<TFicheCPChoixColonneDynamique*>(fiche_cp_.Get());
    ASSERT_TRUE(f);
    EXPECT_EQ(1, famille->Preparations);
    ASSERT_EQ(1u, f->BoitesFamilles().size());
    ASSERT_TRUE(f->BoitesFamilles()[0]);
    EXPECT_EQ(4, f->BoitesFamilles()[0]->Items()->Count());
    EXPECT_EQ(1, f->BoitesFamilles()[0]->ItemIndex());
    f->ConstruireAffichage({D(u"nom", "v"), D(u"tel1", "v")}, 8, u"Personnalisation", true, 0, 0,
                           false);
    f->ChoisirNombre(0, 3);
    EXPECT_EQ(u"nom,tel1,tel2", Cote(f, Destination));
    EXPECT_EQ(u"tel3", Cote(f, Origine));
    EXPECT_EQ(u"Téléphone 2", f->GetDescriptifs().at(u"tel2").LibelleLong);
    f->ChoisirNombre(0, 1);
    EXPECT_EQ(u"nom,tel1", Cote(f, Destination));
    EXPECT_EQ(u"", Cote(f, Origine));
    f->BtnAnnuler->Click();
    EXPECT_EQ(1, famille->Restaurations);
}

} // namespace
