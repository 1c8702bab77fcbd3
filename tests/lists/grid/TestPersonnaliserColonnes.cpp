// A skinned list's column chooser, through a fake chooser: offered only with both holders,
// what it is given (descriptors, counts, caption, value, option), a confirmed choice applied
// with its value and events, a cancelled one changing nothing, the default command, the key
// button's default call, and the descriptors themselves (group path, fixed columns, flags).

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/Type_DescriptifColonne.h"
#include "CommunProduits/Affichage/controls/I_SearchPopupMenuItem.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/I_FicheCPChoixColonne.h"
#include "lists/grid/I_InstanciateursServicesListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

struct TypeLigneChoix {
    Integer Code;
    String Nom;
    String Ville;
    Double Montant;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneChoix, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom), KT_CHAMP(Ville),
                KT_CHAMP(Montant), KT_CHAMP(ChampTri))

namespace {

using TTableChoix = TXiTableAffListe<TypeLigneChoix>;

// One field of the line, in bands.
class TColonneVitrineChoix : public TInfoColonne {
    KT_CLASSE(TColonneVitrineChoix, TInfoColonne)
public:
    TColonneVitrineChoix(const String& ANom, int32_t ALargeur, TTableChoix* ATable, int32_t AChamp)
        : TInfoColonne(ANom, ALargeur, {}), FTable(ATable), FChamp(AChamp) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const TypeLigneChoix* l = FTable->Contenu(ANumero);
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
    TTableChoix* FTable;
    int32_t FChamp;
};

class TColonneChoix : public TInfoColonne {
    KT_CLASSE(TColonneChoix, TInfoColonne)
public:
    TColonneChoix(const String& ANom, const String& ACourt)
        : TInfoColonne(ANom, 60, u"bulle " + ANom) {
        TitreLong = u"Titre " + ANom;
        TitreCourt = ACourt;
    }
};

// What the list told the chooser, and what the chooser answers.
struct TypeScenarioChoix {
    // Given.
    std::vector<TypeDescriptifColonne> Descriptifs;
    int32_t IndexMax = -2, NombreCumulables = -1, Valeur = -1, Parametre = -1, Option = -1;
    String Caption;
    bool Flag = true, LibellesCourts = false, AvecCommande = false;
    std::vector<String> Appels;
    // Answered.
    int32_t Resultat = 2;
    bool LancerCommande = false;
    IFicheCPChoixColonne::TypeDispositionColonnes Choix;
    int32_t ValeurRendue = 0;
    std::vector<TComponent*> Parents;
    int32_t Vivants = 0;
};

class TChoixEssai : public TInterfacedObject, public virtual IFicheCPChoixColonne {
    KT_CLASSE(TChoixEssai, TInterfacedObject)
public:
    explicit TChoixEssai(TypeScenarioChoix* AScenario) : S(AScenario) { ++S->Vivants; }
    ~TChoixEssai() override { --S->Vivants; }

    void Initialiser(const std::vector<TypeDescriptifColonne>& ADescriptifs, int32_t AIndexMax,
                     int32_t ANombreCumulables, const String& ACaption, bool AFlag, int32_t AValeur,
                     int32_t AParametre, bool AAvecLibellesCourts) override {
        S->Appels.push_back(u"Initialiser");
        S->Descriptifs = ADescriptifs;
        S->IndexMax = AIndexMax;
        S->NombreCumulables = ANombreCumulables;
        S->Caption = ACaption;
        S->Flag = AFlag;
        S->Valeur = AValeur;
        S->Parametre = AParametre;
        S->LibellesCourts = AAvecLibellesCourts;
    }
    void DefinirCommandeDefaut(std::function<void()> ACommande) override {
        S->Appels.push_back(u"DefinirCommandeDefaut");
        S->AvecCommande = bool(ACommande);
        Commande = std::move(ACommande);
    }
    void SetOption(int32_t AOption) override {
        S->Appels.push_back(u"SetOption");
        S->Option = AOption;
    }
    int32_t ShowModal() override {
        S->Appels.push_back(u"ShowModal");
        if (S->LancerCommande && Commande) Commande();
        return S->Resultat;
    }
    TypeDispositionColonnes ColonnesChoisies() override {
        S->Appels.push_back(u"ColonnesChoisies");
        return S->Choix;
    }
    int32_t Valeur() override {
        S->Appels.push_back(u"Valeur");
        return S->ValeurRendue;
    }

    // The chooser's own operations: the list goes through the entry points above.
    void ConstruireAffichage(const std::vector<TypeDescriptifColonne>&, int32_t, const String&,
                             bool, int32_t, int32_t, bool) override {
        Hors(u"ConstruireAffichage");
    }
    void DefinirActionLargeursParDefaut(TNotifyEvent) override {
        Hors(u"DefinirActionLargeursParDefaut");
    }
    void AffecterDecorateur(const Ref<IDecorateurChoixColonne>&) override {
        Hors(u"AffecterDecorateur");
    }
    void RetirerDecorateur() override { Hors(u"RetirerDecorateur"); }
    void ViderDescriptifs() override { Hors(u"ViderDescriptifs"); }
    void SetCumulsSelonMarques(bool) override { Hors(u"SetCumulsSelonMarques"); }
    void SetAvecSurcolonnes(bool) override { Hors(u"SetAvecSurcolonnes"); }
    void DefinirSurcolonnes(const TypeSurcolonnes&, bool) override { Hors(u"DefinirSurcolonnes"); }
    int32_t GetColonnesOrdonnees(TypeDispositionColonnes&) override {
        return Hors(u"GetColonnesOrdonnees");
    }
    std::vector<String> GetNomsColonnesAffichees() override {
        Hors(u"GetNomsColonnesAffichees");
        return {};
    }
    std::vector<TypeDescriptifColonne> GetDescriptifsColonnes() override {
        Hors(u"GetDescriptifsColonnes");
        return {};
    }
    int32_t GetNombreCumuls() override { return Hors(u"GetNombreCumuls"); }
    int32_t GetNombreCumulsMax() override { return Hors(u"GetNombreCumulsMax"); }
    bool GetOrdreFige() override { return Hors(u"GetOrdreFige"); }
    String GetNomColonneALaLigne(TypeListeSelection, int32_t) override {
        Hors(u"GetNomColonneALaLigne");
        return {};
    }
    const std::vector<String>& GetColonnesCumulees() override {
        Hors(u"GetColonnesCumulees");
        return Cumulees;
    }
    const TypeDescriptifs& GetDescriptifs() override {
        Hors(u"GetDescriptifs");
        return Descriptifs;
    }
    bool GetCumulsSelonMarques() override { return Hors(u"GetCumulsSelonMarques"); }
    int32_t Hors(const String& AOperation) {
        S->Appels.push_back(AOperation);
        return 0;
    }

    TypeScenarioChoix* S;
    std::function<void()> Commande;
    std::vector<String> Cumulees;
    TypeDescriptifs Descriptifs;
};

// Both holders in one object: only the chooser's factory gives something.
class TServicesEssai : public TInterfacedObject,
                       public virtual IInstanciateursServicesComposants,
                       public virtual IInstanciateursServicesListe,
                       public virtual IInstanciateurFicheChoixColonne {
    KT_CLASSE(TServicesEssai, TInterfacedObject)
public:
    explicit TServicesEssai(TypeScenarioChoix* AScenario) : S(AScenario) {}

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
        return this;
    }
    // Never asked by the chooser's path.
    Ref<IInstanciateurVisuTableAff> GetInstanciateurVisuTableAff() override {
        throw std::logic_error("viewer asked");
    }
    Ref<IInstanciateurStatistiquesListe> GetInstanciateurStatistiquesListe() override {
        throw std::logic_error("statistics asked");
    }
    Ref<IFicheCPChoixColonne> Creer(TComponent* AFicheParente) override {
        S->Parents.push_back(AFicheParente);
        return Ref<IFicheCPChoixColonne>(::Creer<TChoixEssai>(S));
    }

    TypeScenarioChoix* S;
};

KT_DEFINIR_CLASSE(TColonneChoix, TInfoColonne)
KT_DEFINIR_CLASSE(TColonneVitrineChoix, TInfoColonne)
KT_DEFINIR_CLASSE(TChoixEssai, TInterfacedObject, IFicheCPChoixColonne)
KT_DEFINIR_CLASSE(TServicesEssai, TInterfacedObject, IInstanciateursServicesComposants,
                  IInstanciateursServicesListe, IInstanciateurFicheChoixColonne)

class PersonnaliserColonnes : public TSkinListeEssai<TKtSkinListe> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        // A to E, numbered 1 to 5; only B and D have short titles.
        for (const char16_t* nom : {u"A", u"B", u"C", u"D", u"E"})
            liste_->AjouterColonne(new TColonneChoix(
                nom, String(nom) == u"B" || String(nom) == u"D" ? String(nom) : String()));
        liste_->OnActionPersoColonne = [this](TObject*, TActionPersoColonne AAction) {
            Actions.push_back(AAction);
            return AAction == pcParDefaut && ParDefautPris;
        };
        services_ = Ref<TServicesEssai>(Creer<TServicesEssai>(&S));
    }
    void TearDown() override {
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(nullptr);
        services_ = nullptr;
        TSkinListeEssai::TearDown();
    }
    void Installer(bool AComposants, bool AListe) {
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
            AComposants ? Ref<IInstanciateursServicesComposants>(services_.Get()) : nullptr);
        I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(
            AListe ? Ref<IInstanciateursServicesListe>(services_.Get()) : nullptr);
    }
    bool Personnaliser(int32_t& AValeur, bool AAvecDefaut,
                       const std::vector<String>& ACumulables = {}) {
        return liste_->PersonnaliserColonnes({}, {}, {}, ACumulables, AValeur, 7, 3, AAvecDefaut);
    }
    // Every column's name in display order, a hidden one in lower case.
    String Ordre() {
        const TTableInfoColonneOrdonnee& ordre = Grille().ColonnesOrdonnees();
        String noms;
        for (int32_t i = 0; i < ordre.Count(); ++i) {
            const TAbstractInfoColonne* c = ordre[i];
            noms += Grille().EstColonneVisible(c->Numero) ? c->Nom
                                                          : plateforme::MinusculesAscii(c->Nom);
        }
        return noms;
    }

    TypeScenarioChoix S;
    Ref<TServicesEssai> services_;
    std::vector<TActionPersoColonne> Actions;
    bool ParDefautPris = false;
};

// Without both holders no chooser is made: the zoom is reset and only pcAvantModale fires.
TEST_F(PersonnaliserColonnes, SansLesDeuxDetenteursPasDeChoix) {
    for (const auto& [composants, liste] :
         {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(testing::Message() << composants << liste);
        Actions.clear();
        Grille().Zoomer(1);
        ASSERT_NE(1, Grille().Zoom());
        Installer(composants, liste);
        int32_t valeur = 5;
        EXPECT_FALSE(Personnaliser(valeur, true));
        EXPECT_EQ(5, valeur);
        EXPECT_EQ(1, Grille().Zoom());
        EXPECT_EQ((std::vector<TActionPersoColonne>{pcAvantModale}), Actions);
        EXPECT_TRUE(S.Parents.empty());
    }
}

// Confirmed: the chooser got the descriptors and the caller's values, the chosen layout is
// applied (columns moved and shown or hidden in that order), the value comes back, and the
// chooser is released.
TEST_F(PersonnaliserColonnes, UnChoixConfirmeSAppliquer) {
    Installer(true, true);
    std::vector<std::pair<int32_t, int32_t>> deplacements;
    liste_->OnColumnMoved = [&](TObject*, int32_t AOrigine, int32_t ACible) {
        deplacements.push_back({AOrigine, ACible});
    };
    S.Resultat = 1;
    S.Choix = {{u"C", true}, {u"A", true}, {u"E", false}, {u"B", true}, {u"D", true}};
    S.ValeurRendue = 42;
    int32_t valeur = 5;

    EXPECT_TRUE(Personnaliser(valeur, false, {u"B", u"C"}));
    EXPECT_EQ(u"CAeBD", Ordre());
    EXPECT_FALSE(deplacements.empty());
    EXPECT_EQ(42, valeur);
    EXPECT_EQ((std::vector<TActionPersoColonne>{pcAvantModale, pcApresModale}), Actions);
    EXPECT_EQ(0, S.Vivants) << "released";
    EXPECT_EQ((std::vector<TComponent*>{fiche_}), S.Parents) << "for the list's form";
    EXPECT_EQ((std::vector<String>{u"Initialiser", u"SetOption", u"ShowModal", u"ColonnesChoisies",
                                   u"Valeur"}),
              S.Appels);
    ASSERT_EQ(5u, S.Descriptifs.size());
    EXPECT_EQ(4, S.IndexMax);
    EXPECT_EQ(2, S.NombreCumulables);
    EXPECT_EQ(u"Personnalisation de la liste", S.Caption);
    EXPECT_FALSE(S.Flag);
    EXPECT_EQ(5, S.Valeur);
    EXPECT_EQ(7, S.Parametre);
    EXPECT_EQ(3, S.Option);
    EXPECT_TRUE(S.LibellesCourts);
    EXPECT_FALSE(S.AvecCommande);
}

// Cancelled: nothing changes and only pcAvantModale fires.
TEST_F(PersonnaliserColonnes, UnChoixAnnuleNeChangeRien) {
    Installer(true, true);
    S.Resultat = 2;
    S.Choix = {{u"E", true}, {u"A", false}};
    int32_t valeur = 5;
    EXPECT_FALSE(Personnaliser(valeur, true));
    EXPECT_EQ(u"ABCDE", Ordre());
    EXPECT_EQ(5, valeur);
    EXPECT_EQ((std::vector<TActionPersoColonne>{pcAvantModale}), Actions);
    EXPECT_EQ(0, S.Vivants);
    EXPECT_EQ(S.Appels.end(), std::find(S.Appels.begin(), S.Appels.end(), u"ColonnesChoisies"));
}

// The default command asks the screen first; unless it answers true, the columns go back to
// the order they were added in, each shown (except one that may not be).
TEST_F(PersonnaliserColonnes, LaCommandeParDefaut) {
    Installer(true, true);
    S.Resultat = 2;
    S.LancerCommande = true;
    for (const bool pris : {false, true}) {
        SCOPED_TRACE(pris);
        Actions.clear();
        ParDefautPris = pris;
        liste_->SetRangColonne(u"E", 1);
        liste_->SetColonneVisible(u"B", false);
        liste_->GetColonneParNom(u"C")->Autorisee = false;
        liste_->SetColonneVisible(u"C", false);
        ASSERT_EQ(u"EAbcD", Ordre());
        int32_t valeur = 0;
        EXPECT_FALSE(Personnaliser(valeur, true));
        EXPECT_TRUE(S.AvecCommande);
        EXPECT_EQ(pris ? u"EAbcD" : u"ABcDE", Ordre());
        EXPECT_EQ((std::vector<TActionPersoColonne>{pcAvantModale, pcParDefaut}), Actions);
    }
}

// The key button opens the chooser itself unless the screen handles it, naming the fixed
// columns as they are displayed; it leaves the spreadsheet mode first.
TEST_F(PersonnaliserColonnes, LeBoutonClef) {
    Installer(true, true);
    liste_->SetFixedCols(2);
    liste_->SetRangColonne(u"D", 1);
    S.Resultat = 2;
    liste_->ClicBoutonInterne(bCle);
    ASSERT_EQ(1u, S.Parents.size());
    EXPECT_TRUE(S.AvecCommande);
    std::vector<String> fixes;
    for (const TypeDescriptifColonne& d : S.Descriptifs)
        if (d.Fixe) fixes.push_back(d.Nom);
    // D and A by their places, A by its number too.
    EXPECT_EQ((std::vector<String>{u"D", u"A", u"B"}), fixes);

    // The spreadsheet mode is left first, whoever answers the button.
    int32_t clics = 0;
    bool modeAuClic = true;
    liste_->OnBoutonCleClick = [&](TObject*) {
        ++clics;
        modeAuClic = liste_->EstModeTableur();
    };
    liste_->EntrerModeTableur();
    ASSERT_TRUE(liste_->EstModeTableur());
    liste_->ClicBoutonInterne(bCle);
    EXPECT_EQ(1, clics);
    EXPECT_FALSE(modeAuClic);
    EXPECT_EQ(1u, S.Parents.size()) << "the screen's handler instead";
}

// The descriptors: titles after the column-group path, as plain text; fixed columns by
// number and by name; the lists' flags; visibility and places; the chooser's order.
TEST_F(PersonnaliserColonnes, DescriptifsDesColonnes) {
    liste_->SetFixedCols(1);
    liste_->GetColonneParNom(u"C")->TitreLong = u"<b>Titre</b> C";
    liste_->GetColonneParNom(u"E")->ToujoursVisible = true;
    liste_->GetColonneParNom(u"D")->FCadran = cRight;
    liste_->SetColonneVisible(u"B", false);
    liste_->SetRangColonne(u"E", 2);
    bool courts = false;
    int32_t visibles = -1;
    const std::vector<TypeDescriptifColonne> d =
        liste_->DecrireColonnes({u"C"}, {u"D"}, {u"E"}, {u"A", u"D"}, courts, visibles);
    ASSERT_EQ(5u, d.size());
    EXPECT_TRUE(courts);
    EXPECT_EQ(4, visibles);
    const struct {
        const char16_t *Nom, *Titre;
        int32_t Rang;
        bool Visible, Toujours, Fixe, Cachee, Cumulable, Palette, Droite;
    } attendus[] = {
        // The fixed right column last; the others by place, the visible first.
        {u"A", u"Titre A", 0, true, true, true, false, true, false, false},
        {u"E", u"Titre E", 1, true, true, false, false, false, true, false},
        {u"B", u"Titre B", 2, false, false, false, false, false, false, false},
        {u"C", u"Titre C", 3, true, true, true, false, false, false, false},
        {u"D", u"Titre D", 4, true, false, false, true, true, false, true},
    };
    for (size_t i = 0; i < 5; ++i) {
        const auto& a = attendus[i];
        SCOPED_TRACE(plateforme::EnUtf8(a.Nom));
        EXPECT_EQ(a.Nom, d[i].Nom);
        EXPECT_EQ(a.Titre, d[i].LibelleLong);
        EXPECT_EQ(u"bulle " + String(a.Nom), d[i].Hint);
        EXPECT_EQ(a.Rang, d[i].Rang);
        EXPECT_EQ(a.Visible, d[i].Visible);
        EXPECT_EQ(a.Toujours, d[i].ToujoursVisible);
        EXPECT_EQ(a.Fixe, d[i].Fixe);
        EXPECT_EQ(a.Cachee, d[i].Cachee);
        EXPECT_EQ(a.Cumulable, d[i].Cumulable);
        EXPECT_EQ(a.Palette, d[i].AvecImgPaletteCouleur);
        EXPECT_EQ(a.Droite, d[i].FixedRight);
        EXPECT_EQ(0, d[i].IndexSurcolonne);
    }
}

// The group path: level 0's title, then the next levels only while their number is not
// below the title rows' count (with group rows there are always more: level 0 alone).
TEST_F(PersonnaliserColonnes, CheminDesGroupesDeColonnes) {
    Grille().DeclarerGroupeColonnes(u"A", 1, 0, u"Haut");
    Grille().DeclarerGroupeColonnes(u"B", 1, 0, u"Haut");
    Grille().DeclarerGroupeColonnes(u"A", 2, 1, u"Bas");
    ASSERT_EQ(3, liste_->FixedRows());
    bool courts = false;
    int32_t visibles = 0;
    const std::vector<TypeDescriptifColonne> d =
        liste_->DecrireColonnes({}, {}, {}, {}, courts, visibles);
    ASSERT_EQ(5u, d.size());
    EXPECT_EQ(u"Haut > Titre A", d[0].LibelleLong);
    EXPECT_EQ(u"Haut > Titre B", d[1].LibelleLong);
    EXPECT_EQ(u"Titre C", d[2].LibelleLong);
}

// In a window, light then dark: the columns chosen (Montant hidden, Ville first) and the
// width spread over the others; the background past the columns before, the last column's
// band up to the vertical bar after. Under the capture script, the screens before and after.
class VitrinePersonnalisation : public PersonnaliserColonnes {};

TEST_F(VitrinePersonnalisation, ChoixPuisRepartitionDansLesDeuxThemes) {
    Installer(true, true);
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre);
        ChargerTheme(sombre);
        TTableChoix* table = Creer<TTableChoix>();
        table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        static const char16_t* villes[] = {u"Besançon", u"Nîmes", u"Saint-Étienne", u"Orléans"};
        for (int32_t i = 1; i <= 30; ++i)
            table->AjouterLigne(TypeLigneChoix{i, u"Élément " + IntToStr(i),
                                               villes[i % std::size(villes)], i * 1.25, i});
        auto* fiche = Creer<TForm>(app_, CreateNew);
        fiche->SetBounds(40, 40, 560, 380);
        fiche->SetColor(KtJeuxCouleurs::CouleurFond());
        auto* liste = Creer<TKtSkinListe>(fiche);
        liste->SetParent(fiche);
        liste->SetBounds(8, 8, 540, 360);
        ASSERT_TRUE(liste->BeginUpdate());
        liste->Liste()->SetFixedCols(0);
        liste->AjouterColonne(new TColonneVitrineChoix(u"Code", 50, table, 0));
        liste->AjouterColonne(new TColonneVitrineChoix(u"Nom", 110, table, 1));
        liste->AjouterColonne(new TColonneVitrineChoix(u"Ville", 90, table, 2));
        liste->AjouterColonne(new TColonneVitrineChoix(u"Montant", 80, table, 3));
        liste->SetInterfaceur(table->Interfaceur());
        liste->SetNombreLignes(30, 0);
        liste->EndUpdate();
        fiche->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche->Widget()));

        TKorvaListe& g = *liste->Liste();
        // The list's pixels; the grid's cells at the grid's place in the list.
        const auto pixel = [&](int32_t X, int32_t Y) {
            const QImage image =
                liste->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb p = image.pixel(X, Y);
            return TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
        };
        const auto bande = [&](int32_t ARow) {
            const TRect r = g.CellRect(0, ARow, false);
            return pixel(g.Left() + r.Left + 2, g.Top() + r.Top + 2);
        };
        // A data row whose band differs from the list's background there.
        const int32_t x = liste->Width() - liste->GetLargeurAscenseur() - 4;
        const auto aDroite = [&](int32_t ARow) {
            return pixel(x, g.Top() + g.CellRect(0, ARow, false).Top + 2);
        };
        int32_t ligne = g.FixedRows();
        if (bande(ligne) == aDroite(ligne)) ++ligne;
        EXPECT_NE(bande(ligne), aDroite(ligne)) << "past the columns";
        essais::CapturerEcran(sombre ? "sombre-avant" : "clair-avant");

        S = {};
        S.Resultat = 1;
        S.Choix = {{u"Ville", true}, {u"Code", true}, {u"Nom", true}, {u"Montant", false}};
        int32_t valeur = 0;
        ASSERT_TRUE(liste->PersonnaliserColonnes({}, {}, {}, {}, valeur, 0, 0, true));
        liste->AjusterLargeursColonnes();
        EXPECT_EQ(u"Ville", liste->GetNomColonneAffichee(1));
        EXPECT_EQ(u"Code", liste->GetNomColonneAffichee(2));
        EXPECT_EQ(u"Nom", liste->GetNomColonneAffichee(3));
        EXPECT_EQ(3, g.ColCount());
        int32_t somme = 0;
        for (int32_t i = 0; i < g.ColCount(); ++i)
            somme += g.GetColWidth(i);
        EXPECT_EQ(liste->Width() - liste->GetLargeurHorsCellules(), somme) << "filled";
        EXPECT_EQ(bande(ligne), aDroite(ligne)) << "the last column's band";
        essais::CapturerEcran(sombre ? "sombre-apres" : "clair-apres");

        liste->SetInterfaceur(nullptr);
        fiche->Free();
        table->Free();
    }
}

} // namespace
