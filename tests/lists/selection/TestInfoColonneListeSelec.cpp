// The selection list's column info over a scripted provider, offscreen: which of the grid's
// painters each kind of cell gets (read from the grid's painter trace), merged cells' and
// titles' rectangles, the check boxes' pictures and states, the buttons of a cell, the
// creation row and the fixed bottom rows, the in-cell editing's loop over a scripted frame,
// the records' defaults, and a capture of a list with several kinds of cells.

#include "lists/selection/InfoColonneListeSelec.h"

#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/grid/ControlesCellule.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/PeintresCellules.h"
#include "lists/grid/PeintresHtml.h"
#include "lists/selection/ContenuSelec.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/grid/ListeGroupeeEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/lists/selection/ContenuSelecEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Noms = std::vector<std::string>;
using Cle = std::pair<int32_t, int32_t>;

// Includes the options one by one into a default-constructed set, so an empty list gives the empty
// set. A named builder gives both branches of a conditional expression the same type, where two
// bare brace lists would not compile.
TypeOptionsListeSelec Opts(std::initializer_list<TypeOptionListeSelec> AOptions) {
    TypeOptionsListeSelec o;
    for (auto x : AOptions)
        o.Inclure(x);
    return o;
}

// The scripted provider with the look of its cells: options, pictures, glyphs, documents,
// titles, bottom rows; it notes what it was asked to draw after.
class ContenuPeint : public essais::TContenuSelecEssai {
public:
    // Runs at each request for a cell's options. Left unset, the provider accepts the cell and the
    // record stays as the column prepared it. Several tests store lambdas that capture loop
    // variables by reference, so such a script has to be replaced before a paint made outside that
    // turn of the loop.
    std::function<bool(int32_t, int32_t, TypeOptionsAffichageCellule&)> Options;
    // Keyed by (content column, line), not by the grid's own numbers. The pointers are borrowed:
    // the test that fills the map keeps the pictures alive until its last paint.
    std::map<Cle, std::pair<TGraphic*, TypeOptionsAffichageImageCellule>> Images;
    std::map<Cle, std::pair<TypeInfoChar, TypeOptionsAffichageImageCellule>> Glyphes;
    std::map<Cle, THtmlDocument*> Documents;
    std::function<bool(TypeLigneTitre, int32_t, TypeOptionsAffichageTitre&)> OptionsTitre;
    // The second number of the key is the title row counted from the bottom: -1 is the lowest
    // title row, -2 the one above it.
    std::map<Cle, std::pair<TGraphic*, TypeOptionsImageTitre>> ImagesTitre;
    std::map<Cle, TypeInfoChar> GlyphesTitre;
    std::map<Cle, String> TitresCourts;
    std::map<Cle, String> TextesBas, HintsBas;
    std::set<int32_t> Discretes;
    // Returned as is by SurDessinCoche. False means that the provider draws the check itself, and
    // the column then stops after the empty background.
    bool DessinCocheStandard = true;
    // (column, line, rectangle) of each ApresDessinCellule, DessinerLigneBas, DessinerTitre.
    struct Dessin {
        int32_t Colonne, Ligne;
        TRect Rect;
    };
    // These logs grow for the whole test, since DebutTrace does not touch them. Tests therefore
    // read back(), compare sizes before and after, or clear the vector themselves.
    std::vector<Dessin> Apres, Bas, TitresDessines;
    std::vector<Cle> DoubleClicsBas;

    bool GetOptionsAffichageCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageCellule& AOptions) override {
        return Options ? Options(AColonne, ALigne, AOptions) : true;
    }
    // AOptions is written when the map holds a picture for the cell; on a miss the caller's record
    // stays as it was and the null return says there is nothing to draw.
    TGraphic* GetImageCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                              TypeOptionsAffichageImageCellule& AOptions) override {
        const auto i = Images.find({AColonne, ALigne});
        if (i == Images.end()) return nullptr;
        AOptions = i->second.second;
        return i->second.first;
    }
    TypeInfoChar GetInfoCharCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageImageCellule& AOptions) override {
        const auto g = Glyphes.find({AColonne, ALigne});
        if (g == Glyphes.end()) return TypeInfoChar();
        AOptions = g->second.second;
        return g->second.first;
    }
    THtmlDocument* GetDocumentHtmlCellule(TListeSelec*, int32_t AColonne, int32_t ALigne) override {
        const auto d = Documents.find({AColonne, ALigne});
        return d == Documents.end() ? nullptr : d->second;
    }
    void ApresDessinCellule(TListeSelec*, int32_t AColonne, int32_t ALigne,
                            const TypeOptionsAffichageCellule&, TCanvas*,
                            const TRect& ARect) override {
        Apres.push_back({AColonne, ALigne, ARect});
    }
    bool GetOptionsAffichageTitre(TListeSelec*, TypeLigneTitre ATitre, int32_t AColonne,
                                  TypeOptionsAffichageTitre& AOptions) override {
        return OptionsTitre ? OptionsTitre(ATitre, AColonne, AOptions) : true;
    }
    TGraphic* GetImageTitre(TListeSelec*, int32_t AColonne, TypeLigneTitre ATitre,
                            TypeOptionsImageTitre& AOptions) override {
        const auto i = ImagesTitre.find({AColonne, ATitre});
        if (i == ImagesTitre.end()) return nullptr;
        AOptions = i->second.second;
        return i->second.first;
    }
    TypeInfoChar GetInfoCharTitre(TListeSelec*, int32_t AColonne, TypeLigneTitre ATitre) override {
        const auto g = GlyphesTitre.find({AColonne, ATitre});
        return g == GlyphesTitre.end() ? TypeInfoChar() : g->second;
    }
    String GetTexteTitreComplementaire(TListeSelec*, int32_t AColonne,
                                       TypeLigneTitre ATitre) override {
        const auto t = TitresCourts.find({AColonne, ATitre});
        return t == TitresCourts.end() ? String() : t->second;
    }
    // Notes the rectangle and paints nothing, so the primitives on the canvas come from the column
    // and the grid alone. The rectangle is the one left after a merge, which the merged titles'
    // test relies on.
    void DessinerTitre(TListeSelec*, TypeLigneTitre ATitre, int32_t AColonne, TCanvas*,
                       const TRect& ARect) override {
        TitresDessines.push_back({AColonne, ATitre, ARect});
    }
    String GetTexteLigneBas(TListeSelec*, int32_t AColonne, int32_t ARang) override {
        const auto t = TextesBas.find({AColonne, ARang});
        return t == TextesBas.end() ? String() : t->second;
    }
    String GetHintLigneBas(TListeSelec*, int32_t AColonne, int32_t ARang) override {
        const auto t = HintsBas.find({AColonne, ARang});
        return t == HintsBas.end() ? String() : t->second;
    }
    void DessinerLigneBas(TListeSelec*, int32_t AColonne, int32_t ARang,
                          const TypeOptionsAffichageCellule&, TCanvas*,
                          const TRect& ARect) override {
        Bas.push_back({AColonne, ARang, ARect});
    }
    void SurDoubleClicLigneBas(TListeSelec*, int32_t AColonne, int32_t ARang) override {
        DoubleClicsBas.push_back({AColonne, ARang});
    }
    bool EstCocheDiscrete(int32_t ALigne) override { return Discretes.count(ALigne) > 0; }
    bool SurDessinCoche(TListeSelec*, int32_t, const TRect&, TypeEtatCoche, TCanvas*) override {
        return DessinCocheStandard;
    }
};

// The frame seen through a view that notes the check boxes drawn and answers the edit
// requests from a script (the frame's own requests belong to its interaction).
class VueEssai : public ICadreColonneListeSelec {
public:
    // Wraps the view the list itself hands out and keeps it in FVue. Geometry, options and states
    // are forwarded to it, so a column built on this view sees the real list; the edit requests
    // alone are answered from the script.
    VueEssai(TListeSelec* AListe) : FVue(AListe->CreerVueColonne()) {}

    struct Coche {
        TypeEtatCoche Etat;
        bool Petit, Inactif, Titre;
        TRect Rect;
    };
    std::vector<Coche> Coches;
    // Each edit moves the line to the next value and answers the next validation.
    std::vector<std::pair<int32_t, bool>> Editions;
    // Index of the next answer in Editions, moved on at each EditerCellule. A script shorter than
    // the loop under test ends it, since a request past the end is refused.
    size_t EditionSuivante = 0;
    // The frame requests in call order, with their arguments. Requests answered by the inner view
    // without a trace here are the plain queries, so an expected journal lists actions and not
    // look-ups.
    std::vector<std::string> Journal;
    bool CreationReussie = true;
    bool AdapterLeve = false;
    // Stands for the list's active state without disabling the real control: the check box test
    // turns it off to get the inactive picture. The trailing underscore keeps it apart from the
    // method of the same name.
    bool Actif_ = true;

    TListeSelec* ListeSelec() override { return FVue->ListeSelec(); }
    TContenuSelec* Contenu() override { return FVue->Contenu(); }
    TKorvaListe* Grille() override { return FVue->Grille(); }
    TypeOptionsListeSelec Options() override { return FVue->Options(); }
    bool Actif() override { return Actif_; }
    int32_t NombreLignesTitre() override { return FVue->NombreLignesTitre(); }
    int32_t PremiereColonneDeclaree() override { return FVue->PremiereColonneDeclaree(); }
    int32_t PremiereColonneAffichee() override { return FVue->PremiereColonneAffichee(); }
    const std::vector<int32_t>& ChaineCreation() override { return FVue->ChaineCreation(); }
    int32_t GetNumeroLigne(int32_t ARangee) override { return FVue->GetNumeroLigne(ARangee); }
    int32_t GetLigneGrille(int32_t ALigne) override { return FVue->GetLigneGrille(ALigne); }
    bool EstLigneNouveau(int32_t ALigne) override { return FVue->EstLigneNouveau(ALigne); }
    bool EstLigneTitre(int32_t ALigne) override { return FVue->EstLigneTitre(ALigne); }
    int32_t GetColonneContenu(int32_t AColonneGrille) override {
        return FVue->GetColonneContenu(AColonneGrille);
    }
    int32_t GetColonneGrille(int32_t AColonne) override { return FVue->GetColonneGrille(AColonne); }
    int32_t GetDebutFixedBottom() override { return FVue->GetDebutFixedBottom(); }
    TRect GetRectCellule(int32_t AColonneGrille, int32_t ARangee) override {
        return FVue->GetRectCellule(AColonneGrille, ARangee);
    }
    std::vector<TRect> GetRectsColonnesFusionnees(const std::vector<int32_t>& AColonnes,
                                                  int32_t APremiere, int32_t ADerniere) override {
        return FVue->GetRectsColonnesFusionnees(AColonnes, APremiere, ADerniere);
    }
    bool CalculerRectFusion(int32_t ALigne, TRect& ARect, int32_t& AColonne,
                            const TypeOptionsAffichageCellule& AOptions, bool ADecalage) override {
        return FVue->CalculerRectFusion(ALigne, ARect, AColonne, AOptions, ADecalage);
    }
    TypeEtatCoche GetEtatCocheEffectif(int32_t ALigne) override {
        return FVue->GetEtatCocheEffectif(ALigne);
    }
    // Noted before being forwarded. The forwarding matters as much as the note: the real view does
    // the drawing, and the tests compare the grid's painter trace with these records.
    void DessinerCoche(const TRect& ARect, TypeEtatCoche AEtat, bool APetit, bool AInactif,
                       bool ATitre) override {
        Coches.push_back({AEtat, APetit, AInactif, ATitre, ARect});
        FVue->DessinerCoche(ARect, AEtat, APetit, AInactif, ATitre);
    }
    void DessinerTitre(TypeLigneTitre ATitre, int32_t AColonne, TCanvas* ACanvas,
                       const TRect& ARect) override {
        FVue->DessinerTitre(ATitre, AColonne, ACanvas, ARect);
    }
    bool EstCelluleEditable(int32_t AColonne, int32_t ALigne) override {
        return FVue->EstCelluleEditable(AColonne, ALigne);
    }
    std::map<std::pair<int32_t, int32_t>, TTransparentZoneClick*>& ZonesClic() override {
        return FVue->ZonesClic();
    }
    void GetSurvolHtml(THtmlDocument*& ADocument, THtmlContent*& ANoeud,
                       uint64_t& AGeneration) override {
        FVue->GetSurvolHtml(ADocument, ANoeud, AGeneration);
    }
    bool EditerCellule(int32_t& ALigne, int32_t AColonne, const TRect&) override {
        Journal.push_back("Editer(" + std::to_string(ALigne) + "," + std::to_string(AColonne) +
                          ")");
        if (EditionSuivante >= Editions.size()) return false;
        const auto [ligne, valide] = Editions[EditionSuivante++];
        // The line -99 is the script's mark for an edit that fails. It throws before ALigne is
        // assigned, so the caller still holds the line it asked for.
        if (ligne == -99) throw Exception(u"panne");
        ALigne = ligne;
        return valide;
    }
    bool CreerNouvelleLigne(int32_t AColonne, const TRect&) override {
        Journal.push_back("Creer(" + std::to_string(AColonne) + ")");
        return CreationReussie;
    }
    // The call is written to the journal before the throw, so that a failing adaptation still
    // shows up in the expected sequence.
    void AdapterHauteurLigne(int32_t ALigne) override {
        Journal.push_back("Adapter(" + std::to_string(ALigne) + ")");
        if (AdapterLeve) throw Exception(u"panne");
    }
    bool MettreAJourSelection() override {
        Journal.push_back("MettreAJourSelection");
        return false;
    }
    void ChoisirLigneSeule(int32_t ALigne) override {
        Journal.push_back("Choisir(" + std::to_string(ALigne) + ")");
        FVue->ChoisirLigneSeule(ALigne);
    }
    // Answers success without rebuilding the list. The grid row and column numbers computed by the
    // test thus stay valid through the whole edit loop.
    bool Actualiser(bool AGarder) override {
        Journal.push_back(AGarder ? "Actualiser(True)" : "Actualiser(False)");
        return true;
    }
    // Journalled like the other actions, yet no expected sequence in the editing test names it. A
    // column that called it during AppliquerProcedureEdition would make those comparisons fail.
    void SetColorierSelectionEdition(bool AValue) override {
        Journal.push_back(AValue ? "Colorier(True)" : "Colorier(False)");
    }

private:
    std::unique_ptr<ICadreColonneListeSelec> FVue;
};

// Holds one application, one form and one scripted provider per test; the list itself is made by
// Construire, as often as the test needs. A test of plain records can do without any list, which
// is why TearDown checks the grid pointer.
class InfoColonneListeSelec : public ::testing::Test {
protected:
    // The application comes first because it owns the form, and the form will own the lists. The
    // main form is declared to the application here and withdrawn in TearDown before the form is
    // freed.
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        ressources_ = std::make_unique<essais::TRessourcesAffichageEssai>();
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(0, 0, 500, 400);
        app_->DefinirFormePrincipale(fiche_);
        contenu_ = Creer<ContenuPeint>();
        contenu_->NombreLignes = 6;
        for (int32_t c = 0; c < 3; ++c)
            for (int32_t l = -1; l < 6; ++l)
                contenu_->Textes[{c, l}] = String(u"c") + IntToStr(c) + u"l" + IntToStr(l);
        image_ = std::make_unique<TBitmap>(12, 12);
    }
    // The trace flag is static and would stay on for the next test. The recording canvas is
    // detached while the grid still exists, then the form goes with its lists, and the provider is
    // freed after them because the lists were given a bare pointer to it.
    void TearDown() override {
        TPeintresCellules::TracePeintureActive = false;
        if (grille_) grille_->SetCanvasSubstitut(nullptr);
        app_->DefinirFormePrincipale(nullptr);
        fiche_->Free();
        contenu_->Free();
        FreeAndNil(app_);
        ressources_.reset();
    }
    // Three columns of 60, 70 and 80 px (at 96 dpi), painted on the recording canvas.
    TListeSelec* Construire(TypeOptionsListeSelec AOptions, int32_t ATitres = 1) {
        // A second call in the same test makes another list on the same form and repoints f_ and
        // grille_. The earlier list stays alive until the form is freed, unless the test frees it
        // itself.
        f_ = Creer<TListeSelec>(fiche_, nullptr);
        f_->SetParent(fiche_);
        f_->SetBounds(0, 0, 480, 300);
        f_->DefinirColonnes({0, 1, 2}, {-60, -70, -80}, {}, {u"A", u"B", u"C"});
        f_->SetNombreLignesTitre(ATitres);
        // AOptions is a copy, so the caller's set is not changed by this addition. A test that
        // later calls SetOptions replaces the whole set and must name this option again to keep
        // it.
        AOptions.Inclure(cSansAjusterLargeurAuto);
        // EXPECT and not ASSERT, because a fatal assertion in googletest needs a function
        // returning void.
        EXPECT_TRUE(f_->AffecterContenu(contenu_, AOptions));
        grille_ = f_->ListeChoix->Liste();
        grille_->SetCanvasSubstitut(&canevas_);
        TPeintresCellules::TracePeintureActive = true;
        return f_;
    }
    // Takes content numbers and turns them into the grid's column and row first. The two differ as
    // soon as there are title rows or a check column, so expected rectangles should go through
    // here.
    TRect Rect(int32_t AColonne, int32_t ALigne) {
        return f_->GetRectCellule(f_->GetColonneGrille(AColonne), f_->GetLigneGrille(ALigne));
    }
    // Empties the painter names, their depth counter and the recorded primitives together, so that
    // Trace and canevas_ speak of the same paint. It has to be called just before painting, after
    // the rectangle has been worked out.
    void DebutTrace() {
        grille_->Peintres().FPeintresExterieurs.clear();
        grille_->Peintres().FProfondeurTrace = 0;
        canevas_.Vider();
    }
    Noms Trace() {
        Noms n;
        for (const String& s : grille_->Peintres().FPeintresExterieurs)
            n.push_back(plateforme::EnUtf8(s));
        return n;
    }
    // The painters of one data cell; ARect gets the cell's rectangle as painted.
    Noms Peindre(int32_t AColonne, int32_t ALigne, TListOrmelDrawState AEtat = {},
                 TRect* ARect = nullptr) {
        // r goes to the column by reference and comes back as painted: widened for a merged cell,
        // narrowed when a button took its place. The caller's copy is made after the call for that
        // reason.
        TRect r = Rect(AColonne, ALigne);
        DebutTrace();
        f_->InfoColonne(AColonne)->DessinerCellule(f_->GetColonneGrille(AColonne),
                                                   f_->GetLigneGrille(ALigne), r, AEtat);
        if (ARect) *ARect = r;
        return Trace();
    }
    // ATitre is counted from the bottom, so the grid row is the number of title rows plus ATitre:
    // with two title rows, -1 gives row 1 and -2 gives row 0. The rectangle comes back changed by
    // a merge, as in Peindre.
    Noms PeindreTitre(int32_t AColonne, int32_t ATitre, TRect* ARect = nullptr) {
        const int32_t rangee = f_->NombreLignesTitre() + ATitre;
        TRect r = f_->GetRectCellule(f_->GetColonneGrille(AColonne), rangee);
        DebutTrace();
        f_->InfoColonne(AColonne)->DessinerCelluleTitre(f_->GetColonneGrille(AColonne), rangee, r,
                                                        {});
        if (ARect) *ARect = r;
        return Trace();
    }
    // Counts the controls in the grid's layer 0, where the buttons and click zones of cells end
    // up. Equal counts around a repaint show that the existing control was used again.
    int32_t NombreControles() { return int32_t(grille_->Couche(0).size()); }

    TApplication* app_ = nullptr;
    std::unique_ptr<essais::TRessourcesAffichageEssai> ressources_;
    TForm* fiche_ = nullptr;
    ContenuPeint* contenu_ = nullptr;
    // Borrowed, like grille_: the form owns the list and the list holds the grid. Both must be set
    // to null by a test that frees the list early.
    TListeSelec* f_ = nullptr;
    TKorvaListe* grille_ = nullptr;
    // A member and not a local, because the grid keeps a bare pointer to it from Construire to
    // TearDown.
    essais::TCanevasEnregistreur canevas_{nullptr};
    // Its width of 12 px enters the expected column margins, so changing the size changes those
    // sums.
    std::unique_ptr<TBitmap> image_;
};

TEST_F(InfoColonneListeSelec, ValeursParDefautDesEnregistrements) {
    // No list is needed here: the record is made with a null grid. The rank 4 shows up again as
    // both ends of the line merge, which means that by default the cell is merged with itself
    // alone.
    const TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(nullptr, 4, false);
    EXPECT_EQ(4, o.FRang);
    EXPECT_EQ(caa_Standard, o.FTypeCellule);
    EXPECT_FALSE(o.FAfficherEnHtml);
    EXPECT_TRUE(o.FConserverFondCelluleHtml);
    EXPECT_EQ(taLeftJustify, o.HAlign);
    EXPECT_EQ(taAlignTop, o.VAlign);
    EXPECT_EQ(clBlack, o.FontColor);
    EXPECT_EQ(bsSolid, o.BrushStyle);
    EXPECT_EQ(-1, o.DecalageDroiteTexte);
    EXPECT_EQ(4, o.RowsViewAFusionner.Premiere);
    EXPECT_EQ(4, o.RowsViewAFusionner.Derniere);
    EXPECT_TRUE(o.FBoutonsCellule.empty());
    EXPECT_FALSE(o.FFixedCell);
    // Not editable until someone says so.
    EXPECT_EQ(TListOrmelDrawState{gdNotEditable}, o.GetState());

    TypeOptionsAffichageCellule fixe = TypeOptionsAffichageCellule::Create(nullptr, 0, true);
    EXPECT_TRUE(fixe.FFixedCell);
    EXPECT_EQ(clNone, fixe.FontColor);
    // Editable removes gdNotEditable from the computed state, selected adds gdSelected, and
    // gdFixed comes from the third argument of Create. The set below therefore holds exactly two
    // flags.
    fixe.EstEditable = true;
    fixe.FEstSelectionne = true;
    EXPECT_EQ((TListOrmelDrawState{gdSelected, gdFixed}), fixe.GetState());

    // A copy, so that o keeps its defaults for the HTML case further down. InitTotal changes
    // alignment, font style and font colour as well as the kind of cell.
    TypeOptionsAffichageCellule t = o;
    EXPECT_TRUE(t.InitTotal(tsLightTotal));
    EXPECT_EQ(caa_Total, t.FTypeCellule);
    EXPECT_EQ(taRightJustify, t.HAlign);
    EXPECT_EQ(tsLightTotal, t.FTotalStyle);
    EXPECT_EQ(TFontStyles{fsBold}, t.FontStyles);
    EXPECT_EQ(clNone, t.FontColor);

    // Starts from the fixed, editable and selected record on purpose: the two False checks after
    // InitCumul then show that it resets those fields, and not merely that they were never set.
    // FEstDeploye is set beforehand because it must survive the change of level.
    TypeOptionsAffichageCellule c = fixe;
    c.InfosCumul.FEstDeploye = true;
    c.InitCumul(2, false);
    EXPECT_EQ(caa_Cumul, c.FTypeCellule);
    EXPECT_FALSE(c.EstEditable);
    EXPECT_FALSE(c.FFixedCell);
    EXPECT_TRUE(c.FusionLigneEntiere);
    EXPECT_EQ(clBlack, c.FontColor);
    EXPECT_EQ(2, c.InfosCumul.FLevel);
    EXPECT_EQ(3, c.InfosCumul.FLevelMax);
    EXPECT_TRUE(c.InfosCumul.FEstDeploye);
    EXPECT_EQ(dcLigne, c.InfosCumul.DessinCumul);
    // The same level keeps the grouping information as it is.
    c.InfosCumul.Texte = u"garde";
    c.InitCumul(2, true);
    EXPECT_EQ(u"garde", c.InfosCumul.Texte);

    TypeOptionsAffichageCellule h = o;
    // The argument says whether the cell's background is kept. False leaves a solid brush, so the
    // HTML covers the cell; True gives a clear brush, so the background painted first stays
    // visible.
    h.AfficherHtml(false);
    EXPECT_TRUE(h.FAfficherEnHtml);
    EXPECT_FALSE(h.FConserverFondCelluleHtml);
    EXPECT_EQ(bsSolid, h.BrushStyle);
    h.AfficherHtml(true);
    EXPECT_EQ(bsClear, h.BrushStyle);

    const TypeOptionsAffichageTitre ot = TypeOptionsAffichageTitre::Create();
    EXPECT_FALSE(ot.FCelluleFusionnee);
    EXPECT_FALSE(ot.FAfficherCoche);
    EXPECT_EQ(0, ot.FTopRowFusion);
    EXPECT_EQ(bsSolid, ot.BrushStyle);
    const TypeOptionsAffichageImageCellule oi = TypeOptionsAffichageImageCellule::Create();
    EXPECT_EQ(taCenter, oi.HAlign);
    EXPECT_EQ(taVerticalCenter, oi.VAlign);
    EXPECT_FALSE(oi.TextePourExportCSVUniquement);
    EXPECT_EQ(0, oi.FontColor);
    const TypeOptionsImageTitre it;
    EXPECT_EQ(ptpCenterPicRightTxt, it.Position);
    EXPECT_FALSE(it.ImageSiTexteTropLong);
}

TEST_F(InfoColonneListeSelec, LaGrilleDonneLaBandeDesLignesAlternees) {
    Construire({});
    // The real grid is passed this time, since the alternate band is looked up through it.
    // EstEditable is set so that gdNotEditable does not join the set and the band is the one flag
    // left: rank 0 gives the first, rank 1 the second.
    TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(grille_, 0, false);
    o.EstEditable = true;
    o.AlternerCouleurs = true;
    EXPECT_EQ(TListOrmelDrawState{gdAlternate1}, o.GetState());
    o.FRang = 1;
    EXPECT_EQ(TListOrmelDrawState{gdAlternate2}, o.GetState());
}

// One data cell per kind: the painter the column hands it to.
TEST_F(InfoColonneListeSelec, UnPeintreParGenreDeCellule) {
    // Regler fills the options as the provider would, Image says whether the provider also has a
    // picture for the cell, and Attendus lists the painters in the order they run. The order
    // counts: a background painter listed second would cover the text.
    struct Cas {
        const char* Nom;
        std::function<void(TypeOptionsAffichageCellule&)> Regler;
        bool Image;
        Noms Attendus;
    };
    // The returned lambda copies its two arguments, because it is kept in the table and called
    // long after this helper has returned.
    const auto genre = [](TypeAffichageCellule AGenre, bool AEditable = false) {
        return [=](TypeOptionsAffichageCellule& o) {
            o.FTypeCellule = AGenre;
            o.EstEditable = AEditable;
        };
    };
    // The rows come in pairs where a picture changes the painter. A picture turns the standard,
    // shaded and grouping kinds to a painter of their own, while a deactivated or fixed cell keeps
    // the same painter with or without it.
    const Cas cas[] = {
        {"standard", genre(caa_Standard), false, {"DrawStdCell"}},
        {"standard, image", genre(caa_Standard), true, {"DrawPicCell"}},
        {"ombre", genre(caa_Shade), false, {"DrawShadeCell"}},
        {"ombre, image", genre(caa_Shade), true, {"DrawPicShadeCell"}},
        {"total", genre(caa_Total), false, {"DrawTotalCell"}},
        {"total saisissable", genre(caa_Total, true), false, {"DrawEditableTotalCell"}},
        // A total with a picture leaves the cell to what was painted before.
        {"total, image", genre(caa_Total), true, {}},
        {"desactivee", genre(caa_Deactivated), false, {"DrawDeactivatedCell"}},
        {"desactivee, image", genre(caa_Deactivated), true, {"DrawDeactivatedCell"}},
        {"couleur", genre(caa_Couleur), false, {"Couleur"}},
        {"cumul", genre(caa_Cumul), false, {"DrawStdCumul"}},
        {"cumul saisissable", genre(caa_Cumul, true), false, {"DrawEditableCumul"}},
        {"cumul, image", genre(caa_Cumul), true, {"DrawPicCumul"}},
        {"cumul saisissable, image", genre(caa_Cumul, true), true, {"DrawPicEditableCumul"}},
        {"fixe",
         [](TypeOptionsAffichageCellule& o) { o.FFixedCell = true; },
         false,
         {"DrawFixedCell"}},
        {"fixe, image",
         [](TypeOptionsAffichageCellule& o) { o.FFixedCell = true; },
         true,
         {"DrawFixedCell"}},
        {"html sans fond",
         [](TypeOptionsAffichageCellule& o) { o.AfficherHtml(false); },
         false,
         {"DrawStdHTML"}},
        {"html sur le fond",
         [](TypeOptionsAffichageCellule& o) { o.AfficherHtml(true); },
         false,
         {"DrawStdCell", "DrawStdHTML"}},
        {"selection gardant sa police",
         [](TypeOptionsAffichageCellule& o) {
             // A selected cell that keeps its own font colour is painted in two steps: the
             // background is filled on its own, then the text is written over it. Both painters
             // must appear, in that order.
             o.FEstSelectionne = true;
             o.FontColorMemeSurSelection = true;
         },
         false,
         {"FillStdCell", "DrawStdCell"}},
        {"marge",
         [](TypeOptionsAffichageCellule& o) { o.MargeGauche = 5; },
         false,
         {"DrawStdCell", "DrawStdCell"}},
    };
    // One list serves all the rows of the table; the provider's script is the thing that changes
    // between two paints.
    Construire({});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        contenu_->Options = [&](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
            c.Regler(o);
            return true;
        };
        // Without this the picture of the previous row would still be there and the next row,
        // which expects none, would get a picture painter.
        contenu_->Images.clear();
        if (c.Image) contenu_->Images[{1, 2}] = {image_.get(), {}};
        EXPECT_EQ(c.Attendus, Peindre(1, 2));
        // The after-paint receives the content's column and line, the same numbers the provider is
        // asked with, and not the grid's.
        EXPECT_EQ(1, contenu_->Apres.back().Colonne);
        EXPECT_EQ(2, contenu_->Apres.back().Ligne);
    }
}

// The swatch: the cell filled, then a rectangle of the colour inset by 2 px, pen black.
TEST_F(InfoColonneListeSelec, PastilleDeCouleur) {
    Construire({});
    contenu_->Options = [](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
        o.FTypeCellule = caa_Couleur;
        o.FCouleur = 0x3366CC;
        return true;
    };
    TRect r;
    Peindre(0, 1, {}, &r);
    // The fill of the cell is recorded as another kind of primitive, so a single rectangle is
    // expected. In a cell spanning 0 to 60 horizontally it runs from 2 to 58.
    const auto rectangles = canevas_.Avec("Rectangle");
    ASSERT_EQ(1u, rectangles.size());
    EXPECT_EQ((TRect{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}), rectangles[0]->Rect());
    EXPECT_EQ(0x3366CC, rectangles[0]->Etat.CouleurPinceau);
    EXPECT_EQ(clBlack, rectangles[0]->Etat.CouleurStylo);
}

// A glyph takes its side of the cell: the text goes beside it, a centred glyph stays alone;
// its hint makes a click zone over it, made once.
TEST_F(InfoColonneListeSelec, GlypheEtTexteACote) {
    Construire({});
    TypeInfoChar glyphe;
    glyphe.CreateBasic(TypeCodeChar(61832), clNone, efsNormal, rNormal);
    struct Cas {
        TAlignment Alignement;
        Noms Attendus;
    };
    const Cas cas[] = {
        {taLeftJustify, {"FillStdCell", "DrawTessFontType", "DrawStdCell"}},
        {taRightJustify, {"FillStdCell", "DrawTessFontType", "DrawStdCell"}},
        {taCenter, {"FillStdCell", "DrawTessFontType"}},
    };
    // The three turns repaint the same cell with another alignment and the same hint. That is what
    // lets the end of the test check that the zone was found again and not made three times.
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Alignement));
        TypeOptionsAffichageImageCellule og = TypeOptionsAffichageImageCellule::Create();
        og.HAlign = c.Alignement;
        og.Hint = u"Un glyphe";
        contenu_->Glyphes[{0, 3}] = {glyphe, og};
        TRect r;
        EXPECT_EQ(c.Attendus, Peindre(0, 3, {}, &r));
        // The glyph is a text of the icon font; the cell's own text only beside it.
        bool texte = false;
        // The glyph is itself recorded as a text, so counting texts would not tell the two cases
        // apart. The search is for the cell's own text, "c0l3", which must be missing when the
        // glyph is centred.
        for (const essais::TPrimitive* t : canevas_.Textes())
            texte = texte || t->Texte == u"c0l3";
        EXPECT_EQ(c.Alignement != taCenter, texte);
        const auto& zones = f_->ZonesClic();
        // The zones are keyed by the grid's column and row, unlike the provider's maps. The zone's
        // name is built from the same two numbers separated by a space.
        const auto z = zones.find({f_->GetColonneGrille(0), f_->GetLigneGrille(3)});
        ASSERT_NE(zones.end(), z);
        EXPECT_EQ(u"Un glyphe", z->second->Hint);
        EXPECT_TRUE(z->second->Visible);
        EXPECT_EQ(IntToStr(f_->GetColonneGrille(0)) + u" " + IntToStr(f_->GetLigneGrille(3)),
                  z->second->Nom);
        // The zone may be smaller than the cell but must not run over its sides, or it would take
        // clicks meant for a neighbour.
        const TRect zr = z->second->GetRect();
        EXPECT_GE(zr.Left, r.Left);
        EXPECT_LE(zr.Right, r.Right);
    }
    // Three paints of the same cell, one zone.
    EXPECT_EQ(1u, f_->ZonesClic().size());
}

// The hinted picture of a standard cell gets its click zone; a picture keeps 8 px more in
// the column's measured width; a left picture gets a 2 px strip first.
TEST_F(InfoColonneListeSelec, ImageZoneDeClicEtMarge) {
    Construire({});
    TypeOptionsAffichageImageCellule oi = TypeOptionsAffichageImageCellule::Create();
    oi.HAlign = taLeftJustify;
    oi.Hint = u"Image";
    contenu_->Images[{2, 0}] = {image_.get(), oi};
    EXPECT_EQ((Noms{"DrawStdCell", "DrawPicCell"}), Peindre(2, 0));
    // 12 px for the picture and 8 px of room, so 20 in all. The same 20 is then added to the
    // grid's best width for the column to give the width the frame asks for.
    EXPECT_EQ(12 + 8, f_->InfoColonne(2)->MargeLargeurMaxCol());
    // The frame's measured width of the column takes that margin.
    EXPECT_EQ(grille_->LargeurOptimaleColonne(f_->GetColonneGrille(2), false) + 12 + 8,
              f_->GetLargeurNecessaireColonne(2));
    ASSERT_EQ(1u, f_->ZonesClic().size());
    // Taken after the first paint, when the click zone exists. The second paint must find that
    // zone by its cell and leave the count as it is.
    const int32_t controles = NombreControles();
    Peindre(2, 0);
    EXPECT_EQ(controles, NombreControles());
    // Text for the export only: the screen shows the picture without the text.
    oi.TextePourExportCSVUniquement = true;
    contenu_->Images[{2, 0}] = {image_.get(), oi};
    // The call log is emptied first, so what is read after the paint belongs to it. The proof is
    // that the column does not even ask for the text, which is stronger than not seeing it drawn.
    contenu_->ViderAppels();
    Peindre(2, 0);
    EXPECT_TRUE(contenu_->AppelsDe({"GetTexteCellule"}).empty());
}

// The painter shows where the HTML came from: a prepared document from the provider goes to the
// cached painter, a plain text to the one that parses it. SetOptions replaces the whole set, which
// is how the document option goes away in the second half.
TEST_F(InfoColonneListeSelec, HtmlDUnDocumentPrepare) {
    Construire({cSelecAvecDocumentHtml});
    auto document = std::make_unique<THtmlDocument>();
    document->SetHTMLString(u"<b>gras</b>");
    // The map borrows the document, so the unique_ptr has to live until the last paint of the
    // test.
    contenu_->Documents[{0, 1}] = document.get();
    contenu_->Options = [](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
        o.AfficherHtml(false);
        return true;
    };
    EXPECT_EQ((Noms{"DrawStdHTMLCache"}), Peindre(0, 1));
    // Without the option the document is not asked for: the text is drawn as HTML.
    f_->SetOptions(Opts({cSansAjusterLargeurAuto}));
    EXPECT_EQ((Noms{"DrawStdHTML"}), Peindre(0, 1));
}

// A chosen cell's document shows the node under the mouse alone in the selection colour,
// when the frame's hover is about that document.
TEST_F(InfoColonneListeSelec, NoeudHtmlSurvole) {
    Construire({cSelecAvecDocumentHtml});
    auto document = std::make_unique<THtmlDocument>();
    document->SetHTMLString(u"<p>premier</p><p>second</p>");
    // Prepared here so that its nodes can be listed before any paint. The loop then keeps the
    // block whose text is "second"; inline nodes with the same text are left out by the test on
    // the block.
    document->PrepareDocument();
    THtmlContent* second = nullptr;
    for (THtmlContent* n : document->FlatChildNodes())
        if (n->CommeBloc() && THtmlDocument::GetNodeText(n) == u"second") second = n;
    ASSERT_NE(second, nullptr);
    contenu_->Documents[{0, 1}] = document.get();
    contenu_->Options = [](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
        o.AfficherHtml(false);
        return true;
    };
    // The hover below names the right node but another document. It must be ignored, since a node
    // counts as hovered only together with the document being painted.
    auto autre = std::make_unique<THtmlDocument>();
    f_->SetSurvolHtml({autre.get(), second});
    Peindre(0, 1, {gdSelected});
    // Another document's hover: the whole chosen cell is shown selected.
    EXPECT_TRUE(document->FlatChildNodes().front()->Selected());
    f_->SetSurvolHtml({document.get(), second});
    // A paint without selection comes between the two selected ones, so the states checked next
    // result from going from unselected to selected and not from two selected paints in a row.
    Peindre(0, 1);
    Peindre(0, 1, {gdSelected});
    EXPECT_EQ(TPeintresCellules::CouleurSelectionActive, second->ColorBack());
    EXPECT_FALSE(document->FlatChildNodes().front()->Selected());
    // The document laid out again: the hovered node is gone, the chosen cell is all selected.
    document->SetHTMLString(u"<p>autre</p><p>texte</p><p>encore</p>");
    // From here on second points to a node that no longer exists and must not be read. The frame's
    // hover still names this same document, so comparing documents is not enough to see that the
    // hover is out of date.
    document->PrepareDocument();
    Peindre(0, 1, {gdSelected});
    for (THtmlContent* n : document->FlatChildNodes())
        EXPECT_TRUE(n->Selected());
}

// Merged cells: the rectangle of the run, the merge's own column asked for the content.
TEST_F(InfoColonneListeSelec, CellulesFusionnees) {
    Construire({});
    // Measured before any merge is scripted, so the expected rectangles are put together from the
    // plain cells.
    const TRect a = Rect(0, 2), b = Rect(1, 2), c = Rect(2, 2);
    // Peinte is the column asked to paint, Colonne the one whose text and after-paint are
    // expected. They differ when a merge is painted through a column that does not own it.
    struct Cas {
        const char* Nom;
        std::function<void(TypeOptionsAffichageCellule&)> Regler;
        int32_t Peinte;
        TRect Attendu;
        int32_t Colonne;
    };
    // The merge {1, 2} gives the same result whichever column paints it and in whatever order it
    // is written: the rectangle runs from the left of column 1 to the right of column 2, and the
    // text is read from column 1, the leftmost. A whole-line merge belongs to column 0.
    const Cas cas[] = {
        {"colonnes 1 et 2 par la 2",
         [](TypeOptionsAffichageCellule& o) {
             o.ColsContenuAFusionner = {1, 2};
         },
         2, TRect{b.Left, b.Top, c.Right, b.Bottom}, 1},
        {"colonnes 1 et 2 par la 1",
         [](TypeOptionsAffichageCellule& o) {
             o.ColsContenuAFusionner = {2, 1};
         },
         1, TRect{b.Left, b.Top, c.Right, b.Bottom}, 1},
        {"la ligne entiere", [](TypeOptionsAffichageCellule& o) { o.FusionLigneEntiere = true; }, 2,
         TRect{a.Left, a.Top, c.Right, a.Bottom}, 0},
        {"deux lignes",
         [](TypeOptionsAffichageCellule& o) {
             o.RowsViewAFusionner = {2, 3};
         },
         0, TRect{a.Left, a.Top, a.Right, Rect(0, 3).Bottom}, 0},
        // A cell outside the merged columns stays as it is.
        {"hors de la fusion",
         [](TypeOptionsAffichageCellule& o) {
             o.ColsContenuAFusionner = {1, 2};
         },
         0, a, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Nom);
        contenu_->Options = [&](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
            k.Regler(o);
            return true;
        };
        // Emptied because the check below wants exactly one text request for this paint, and for
        // the owning column.
        contenu_->ViderAppels();
        TRect r;
        Peindre(k.Peinte, 2, {}, &r);
        EXPECT_EQ(k.Attendu, r);
        EXPECT_EQ(k.Colonne, contenu_->Apres.back().Colonne);
        EXPECT_EQ(std::vector<std::string>{"GetTexteCellule(" + std::to_string(k.Colonne) + ",2)"},
                  contenu_->AppelsDe({"GetTexteCellule"}));
    }
}

// On the export canvas a merged text is written once, by the column owning the merge.
TEST_F(InfoColonneListeSelec, ExportDUneCelluleFusionnee) {
    Construire({});
    contenu_->Options = [](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
        o.ColsContenuAFusionner = {1, 2};
        return true;
    };
    auto exportCsv = TCanvasExportCSV::CreateCanvas(grille_->Bitmap()->Canvas(), 0, 0, meCSV);
    grille_->SetCanvasExport(exportCsv.get());
    // Column 1 owns the merge and writes "c1l2"; column 2 must leave its cell empty, or the
    // exported line would hold the text twice. Each cell is announced to the export canvas before
    // its paint, so GetTexte speaks of that cell alone.
    for (const int32_t colonne : {1, 2}) {
        SCOPED_TRACE(colonne);
        exportCsv->PrepareNextCellExportCSV(Rect(colonne, 2));
        contenu_->ViderAppels();
        Peindre(colonne, 2);
        EXPECT_EQ(colonne == 1 ? u"c1l2" : u"", exportCsv->GetTexte());
    }
    // The grid holds a bare pointer to the export canvas, so it is taken back before the
    // unique_ptr destroys it.
    grille_->SetCanvasExport(nullptr);
}

// Check boxes: the picture's size, activity and place by line and list state.
TEST_F(InfoColonneListeSelec, CasesACocher) {
    struct Cas {
        const char* Nom;
        TypeOptionsListeSelec Options;
        int32_t Ligne;
        bool Actif;
        bool Dessinee;
        bool Petit, Inactif;
    };
    const auto check = Opts({cSelecAvecCheck});
    contenu_->EtatsCoche = {{1, cEtatCoche}, {2, cEtatMixte}};
    contenu_->LignesCumul = {3};
    contenu_->Discretes = {4};
    contenu_->CochesVerrouillees = {5};
    // The options of the first content column may make a line a cumul.
    contenu_->Options = [](int32_t AColonne, int32_t ALigne, TypeOptionsAffichageCellule& o) {
        if (AColonne == 0 && ALigne == 2) o.FTypeCellule = caa_Cumul;
        return true;
    };
    // The last three flags are drawn, small and inactive. An ordinary line gets the small picture;
    // grouping and discrete lines do not. A locked line, a read-only list and an inactive list
    // change the activity and leave the size alone.
    const Cas cas[] = {
        {"ligne ordinaire", check, 0, true, true, true, false},
        {"options de cumul", check, 2, true, true, false, false},
        {"ligne de cumul", check, 3, true, true, false, false},
        {"coche discrete", check, 4, true, true, false, false},
        {"coche verrouillee", check, 5, true, true, true, true},
        {"liste en lecture seule", Opts({cSelecAvecCheck, cSelecLectureSeule}), 0, true, true, true,
         true},
        {"liste desactivee", check, 1, false, true, true, true},
        {"ligne de creation", Opts({cSelecAvecCheck, cSelecAvecLigneNouveau}), -1, true, false,
         false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Construire(c.Options);
        // The column takes ownership of the view through the unique_ptr below. The bare pointer is
        // kept to read the log and is valid as long as colonne lives, that is until the end of
        // this turn.
        VueEssai* vue = new VueEssai(f_);
        TInfoColonneListeSelec colonne(std::unique_ptr<ICadreColonneListeSelec>(vue), u"Check", -1,
                                       18, String(), true);
        // This column is built by hand next to the list's own ones, so nothing has linked it to a
        // grid. Painting goes through this pointer, hence the assignment before the first call.
        colonne.OrmelStringList = grille_;
        vue->Actif_ = c.Actif;
        TRect r = f_->GetRectCellule(0, f_->GetLigneGrille(c.Ligne));
        DebutTrace();
        // The creation row has its own entry point. It must draw neither a background nor a check,
        // since there is no line yet to be checked.
        if (c.Ligne == -1)
            colonne.DessinerCelluleCreation(0, f_->GetLigneGrille(c.Ligne), r, {});
        else
            colonne.DessinerCellule(0, f_->GetLigneGrille(c.Ligne), r, {});
        if (!c.Dessinee) {
            EXPECT_TRUE(vue->Coches.empty());
            EXPECT_TRUE(Trace().empty());
            continue;
        }
        // The same painter name comes twice: once for the empty background, once for the box that
        // the view draws. The title test shows the background alone when the provider draws the
        // check itself.
        EXPECT_EQ((Noms{"DrawStdCoche", "DrawStdCoche"}), Trace());
        ASSERT_EQ(1u, vue->Coches.size());
        // The state is compared with the frame's effective one and not with the provider's map,
        // because the frame may derive the state it shows.
        EXPECT_EQ(f_->GetEtatCocheEffectif(c.Ligne), vue->Coches[0].Etat);
        EXPECT_EQ(c.Petit, vue->Coches[0].Petit);
        EXPECT_EQ(c.Inactif, vue->Coches[0].Inactif);
        EXPECT_FALSE(vue->Coches[0].Titre);
    }
}

// The general check: over the whole title height in the bottom title row only, none with
// cSelecSansCocheGenerale; a provider drawing it itself leaves the empty background.
TEST_F(InfoColonneListeSelec, CocheGeneraleDesTitres) {
    struct Cas {
        const char* Nom;
        TypeOptionsListeSelec Options;
        int32_t Titres;
        int32_t Titre; // from the bottom title row, -1
        bool Standard;
        Noms Attendus;
        bool Coche;
    };
    const Cas cas[] = {
        {"une ligne de titre",
         Opts({cSelecAvecCheck}),
         1,
         -1,
         true,
         {"DrawStdCoche", "DrawStdCocheTitle"},
         true},
        {"deux lignes, la basse",
         Opts({cSelecAvecCheck}),
         2,
         -1,
         true,
         {"DrawStdCoche", "DrawStdCocheTitle"},
         true},
        {"deux lignes, la haute", Opts({cSelecAvecCheck}), 2, -2, true, {}, false},
        {"deux lignes et la creation",
         Opts({cSelecAvecCheck, cSelecAvecLigneNouveau}),
         2,
         -1,
         true,
         {"DrawStdCoche", "DrawStdCocheTitle"},
         true},
        {"sans coche generale",
         Opts({cSelecAvecCheck, cSelecSansCocheGenerale}),
         1,
         -1,
         true,
         {},
         false},
        {"dessinee par le fournisseur",
         Opts({cSelecAvecCheck}),
         1,
         -1,
         false,
         {"DrawStdCoche"},
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Set on each turn because the provider is shared by all the rows, and the last one turns
        // it off.
        contenu_->DessinCocheStandard = c.Standard;
        Construire(c.Options, c.Titres);
        VueEssai* vue = new VueEssai(f_);
        TInfoColonneListeSelec colonne(std::unique_ptr<ICadreColonneListeSelec>(vue), u"Check", -1,
                                       18, String(), true);
        colonne.OrmelStringList = grille_;
        // The title row is counted from the bottom: with two title rows, -1 gives row 1 and -2
        // gives row 0. A creation row under the titles does not enter the sum.
        const int32_t rangee = c.Titres + c.Titre;
        TRect r = f_->GetRectCellule(0, rangee);
        DebutTrace();
        colonne.DessinerCelluleTitre(0, rangee, r, {});
        EXPECT_EQ(c.Attendus, Trace());
        ASSERT_EQ(c.Coche ? 1u : 0u, vue->Coches.size());
        if (!c.Coche) continue;
        EXPECT_TRUE(vue->Coches[0].Titre);
        EXPECT_FALSE(vue->Coches[0].Petit);
        EXPECT_EQ(f_->GetEtatCocheGeneraleStd(), vue->Coches[0].Etat);
        // With two title rows the painted cell is row 1, but the box must be centred over both, so
        // its rectangle starts at 0. With a single title row it starts at the top of the cell
        // itself.
        EXPECT_EQ(c.Titres > 1 ? 0 : r.Top, vue->Coches[0].Rect.Top);
    }
}

// Titles: glyph, picture (dropped or shortened by the room left), check box, or the column's
// own title; then always the provider's DessinerTitre.
TEST_F(InfoColonneListeSelec, CellulesDeTitre) {
    Construire({});
    TypeInfoChar glyphe;
    glyphe.CreateBasic(TypeCodeChar(61832), clNone, efsNormal, rNormal);
    // Twice as wide as image_, which leaves less of the 60 px column for the title.
    auto grande = std::make_unique<TBitmap>(24, 12);
    // Too long for column 0, with a short form the column can fall back on. Column 1 gets a
    // one-letter title that fits beside a picture, which is the opposite case.
    contenu_->Titres[{0, -1}] = u"Un titre bien trop long pour tenir";
    contenu_->TitresCourts[{0, -1}] = u"Court";
    contenu_->Titres[{1, -1}] = u"B";
    EXPECT_EQ((Noms{"DessinerTitre"}), PeindreTitre(1, -1));
    ASSERT_EQ(1u, contenu_->TitresDessines.size());
    EXPECT_EQ(-1, contenu_->TitresDessines.back().Ligne);
    // The picture is kept only when the long title does not fit beside it.
    contenu_->ImagesTitre[{1, -1}] = {image_.get(), {ptpLeftPicCenterTxt, true}};
    EXPECT_EQ((Noms{"DessinerTitre"}), PeindreTitre(1, -1));
    contenu_->ImagesTitre[{0, -1}] = {grande.get(), {ptpLeftPicCenterTxt, true}};
    EXPECT_EQ((Noms{"DrawPicTitle"}), PeindreTitre(0, -1));
    // Beside the picture the long title does not fit: the short one is written.
    bool court = false;
    for (const essais::TPrimitive* t : canevas_.Textes()) {
        EXPECT_NE(u"Un titre bien trop long pour tenir", t->Texte);
        // Compared on its first two letters alone, so the check still holds if the short title is
        // itself cut to the room left.
        court = court || t->Texte.rfind(u"Co", 0) == 0;
    }
    EXPECT_TRUE(court);
    // The picture is still in its map at this point. Getting the glyph painter therefore shows
    // that a glyph goes before a picture.
    contenu_->GlyphesTitre[{0, -1}] = glyphe;
    EXPECT_EQ((Noms{"DrawTessFontTitle"}), PeindreTitre(0, -1));
    // Both maps are emptied so that the check box is reached, as a glyph or a picture left there
    // could be drawn in its place.
    contenu_->GlyphesTitre.clear();
    contenu_->ImagesTitre.clear();
    contenu_->OptionsTitre = [](TypeLigneTitre, int32_t, TypeOptionsAffichageTitre& o) {
        o.FAfficherCoche = true;
        o.FEtatCocheSelec = csCocheVerteAvecCadre;
        return true;
    };
    EXPECT_EQ((Noms{"DrawStdCocheTitle"}), PeindreTitre(0, -1));
    // A provider that answers False and gives no picture leaves the cell to DessinerTitre.
    contenu_->OptionsTitre = [](TypeLigneTitre, int32_t, TypeOptionsAffichageTitre&) {
        return false;
    };
    // The number of calls is compared because the painter trace is empty here: the provider's own
    // title drawing is the one sign that the cell was handled.
    const size_t avant = contenu_->TitresDessines.size();
    EXPECT_TRUE(PeindreTitre(0, -1).empty());
    EXPECT_EQ(avant + 1, contenu_->TitresDessines.size());
}

// A merged title over two title rows and two columns takes the merged rectangle; on the
// export canvas only its top row goes on.
TEST_F(InfoColonneListeSelec, TitresFusionnes) {
    contenu_->OptionsTitre = [](TypeLigneTitre, int32_t, TypeOptionsAffichageTitre& o) {
        o.FCelluleFusionnee = true;
        o.FColsContenuFusion = {0, 1};
        o.FTopRowFusion = -2;
        o.FBottomRowFusion = -1;
        return true;
    };
    // The creation row below the titles does not move their numbers.
    for (const bool creation : {false, true}) {
        SCOPED_TRACE(creation);
        Construire(creation ? Opts({cSelecAvecLigneNouveau}) : TypeOptionsListeSelec(), 2);
        // The top left and bottom right cells of the merge; the expected rectangle takes its left
        // and top from the first, its right and bottom from the second.
        const TRect haut = f_->GetRectCellule(f_->GetColonneGrille(0), 0);
        const TRect bas = f_->GetRectCellule(f_->GetColonneGrille(1), 1);
        // Each of the four cells of the merge must give the whole rectangle, since the grid may
        // ask for them in any order. The provider is still told the title row that was painted,
        // not the top one.
        for (const int32_t titre : {-1, -2}) {
            for (const int32_t colonne : {0, 1}) {
                SCOPED_TRACE(std::to_string(titre) + "," + std::to_string(colonne));
                TRect r;
                EXPECT_EQ((Noms{"DessinerTitre"}), PeindreTitre(colonne, titre, &r));
                EXPECT_EQ((TRect{haut.Left, haut.Top, bas.Right, bas.Bottom}), r);
                EXPECT_EQ(titre, contenu_->TitresDessines.back().Ligne);
            }
        }
        // A column outside the merge keeps its cell.
        TRect r;
        PeindreTitre(2, -1, &r);
        EXPECT_EQ(f_->GetRectCellule(f_->GetColonneGrille(2), 1), r);
        auto exportCsv = TCanvasExportCSV::CreateCanvas(grille_->Bitmap()->Canvas(), 0, 0, meCSV);
        grille_->SetCanvasExport(exportCsv.get());
        contenu_->TitresDessines.clear();
        // Row -1 is inside the merge but is not its top row, so on export nothing may reach the
        // provider. Row -2, painted next, is the one that goes through.
        PeindreTitre(0, -1);
        EXPECT_TRUE(contenu_->TitresDessines.empty());
        PeindreTitre(0, -2);
        ASSERT_EQ(1u, contenu_->TitresDessines.size());
        EXPECT_EQ(-2, contenu_->TitresDessines[0].Ligne);
        grille_->SetCanvasExport(nullptr);
    }
}

// Buttons: an in-cell button placed by its side and the text beside it, a button as wide
// as its cell hidden, title buttons declared on the column; repainting makes no control.
TEST_F(InfoColonneListeSelec, BoutonsDeCellule) {
    Construire({});
    struct Cas {
        TPicTextPosition Pos;
        int32_t Colonne;
    };
    for (const Cas& c : {Cas{ptpLeftPicCenterTxt, 0}, Cas{ptpRightPicCenterTxt, 1},
                         Cas{ptpCenterPicLeftTxt, 2}, Cas{ptpCenterPicRightTxt, 0}}) {
        SCOPED_TRACE(int(c.Pos));
        TypeBoutonCellule b;
        // The position is part of the name because column 0 serves both the first and the last
        // case: the same cell thus describes two different buttons.
        b.Nom = u"Aide" + IntToStr(int(c.Pos));
        b.GenreBouton = GB_Autre;
        b.Btn3Pts = true;
        b.Hint = u"Plus";
        b.Pos = c.Pos;
        // b is captured by reference, so the hint changed further down reaches the provider's
        // answer without a new script.
        contenu_->Options = [&](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
            o.FBoutonsCellule = {b};
            return true;
        };
        const TRect cellule = Rect(c.Colonne, 1);
        TRect r;
        EXPECT_EQ((Noms{"FillStdCell", "DrawStdCell"}), Peindre(c.Colonne, 1, {}, &r));
        // The button made by this paint is the last control added to the layer. The pointer is
        // kept so that the repaint below can be checked on the same object.
        TDrawControl* bouton = grille_->Couche(0).back().Controle.get();
        ASSERT_TRUE(dynamic_cast<TCellButton*>(bouton));
        EXPECT_TRUE(bouton->Visible);
        EXPECT_EQ(u"Plus", bouton->Hint);
        const TPoint p = bouton->GetPosition();
        EXPECT_EQ(cellule.Top + (cellule.Height() - bouton->GetHauteur()) / 2, p.Y);
        // r is the room left for the text. A left button sits 2 px inside the cell and the text
        // starts at its right side; a right button mirrors this. A centred button cuts the cell in
        // two, and the text takes the half named by the position.
        switch (c.Pos) {
        case ptpLeftPicCenterTxt:
            EXPECT_EQ(cellule.Left + 2, p.X);
            EXPECT_EQ(p.X + bouton->GetLargeur(), r.Left);
            break;
        case ptpRightPicCenterTxt:
            EXPECT_EQ(cellule.Right - bouton->GetLargeur() - 2, p.X);
            EXPECT_EQ(p.X, r.Right);
            break;
        case ptpCenterPicLeftTxt:
            EXPECT_EQ(cellule.Left + (cellule.Width() - bouton->GetLargeur()) / 2, p.X);
            EXPECT_EQ(p.X, r.Right);
            break;
        case ptpCenterPicRightTxt:
            EXPECT_EQ(p.X + bouton->GetLargeur(), r.Left);
            break;
        }
        // The text is written in what the button left.
        const auto textes = canevas_.Textes();
        ASSERT_FALSE(textes.empty());
        const int32_t controles = NombreControles();
        // The hint is changed between two paints of the same cell: the count must stay the same
        // and the existing button must show the new hint, so a repaint updates the button it
        // finds.
        b.Hint = u"Autre";
        Peindre(c.Colonne, 1);
        EXPECT_EQ(controles, NombreControles());
        EXPECT_EQ(u"Autre", bouton->Hint);
    }
    // As wide as the cell: neither placed nor shown, and the text keeps the whole cell.
    f_->SetLargeurColonne(2, 10, false);
    TypeBoutonCellule large;
    large.Nom = u"Large";
    large.GenreBouton = GB_Autre;
    large.Btn3Pts = true;
    contenu_->Options = [&](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
        o.FBoutonsCellule = {large};
        return true;
    };
    const TRect etroite = Rect(2, 1);
    TRect r;
    // The column is now 10 px wide, too narrow for the button. The rectangle must come back
    // unchanged, because a hidden button may not take room from the text.
    Peindre(2, 1, {}, &r);
    EXPECT_EQ(etroite, r);
    EXPECT_FALSE(grille_->Couche(0).back().Controle->Visible);
    // A title button of a cell is the column's title button.
    TypeBoutonCellule parametre;
    parametre.GenreBouton = GB_Parametre;
    parametre.Hint = u"Réglages";
    contenu_->Options = [&](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
        o.FBoutonsCellule = {parametre};
        return true;
    };
    Peindre(0, 1);
    // This kind of button is not placed in the cell at all: painting a data cell that names it
    // creates or updates the title button held by the column.
    ASSERT_TRUE(f_->InfoColonne(0)->BtnTitleParametre());
    EXPECT_EQ(u"Réglages", f_->InfoColonne(0)->BtnTitleParametre()->Hint);
}

// The creation row is line -1 for the provider, converted to its grid row before the call. It is
// painted as a standard cell with the provider's text for line -1, and nothing else may write a
// text in it.
TEST_F(InfoColonneListeSelec, LigneDeCreation) {
    Construire({cSelecAvecLigneNouveau});
    const int32_t rangee = f_->GetLigneGrille(-1);
    TRect r = f_->GetRectCellule(f_->GetColonneGrille(1), rangee);
    DebutTrace();
    f_->InfoColonne(1)->DessinerCelluleCreation(f_->GetColonneGrille(1), rangee, r, {});
    EXPECT_EQ((Noms{"DrawStdCell"}), Trace());
    const auto textes = canevas_.Textes();
    ASSERT_EQ(1u, textes.size());
    EXPECT_EQ(u"c1l-1", textes[0]->Texte);
}

// Fixed bottom rows: a total cell, the provider's after-paint, the cell record of the title,
// the double click and the hint.
TEST_F(InfoColonneListeSelec, LignesFixesDuBas) {
    Construire({cSelecAvecCheck});
    contenu_->TextesBas[{1, 0}] = u"Total 42";
    contenu_->HintsBas[{1, 0}] = u"La somme";
    TInfoColonneListeSelec* colonne = f_->InfoColonne(1);
    // The rectangle of an ordinary cell will do, as the column paints where it is told. The
    // provider must receive the same rectangle in its after-paint.
    const TRect r = Rect(1, 0);
    DebutTrace();
    // The second number is the rank of the row among the bottom rows, from 0, while the column is
    // the grid's.
    colonne->DessinerFixedBottomRow(f_->GetColonneGrille(1), 0, r, {});
    EXPECT_EQ((Noms{"DrawTotalCell"}), Trace());
    ASSERT_EQ(1u, contenu_->Bas.size());
    EXPECT_EQ(1, contenu_->Bas[0].Colonne);
    EXPECT_EQ(r, contenu_->Bas[0].Rect);
    TListOrmelDrawState etat;
    TypeInfosCell cellule;
    EXPECT_TRUE(colonne->GetFixedBottomTitleInfosCell(0, etat, cellule));
    EXPECT_EQ(u"Total 42", cellule.FTexte);
    EXPECT_EQ(taRightJustify, cellule.FTxtHAlign);
    EXPECT_EQ(TListOrmelDrawState{gdNotEditable}, etat);
    // Filled beforehand, so that the empty text checked below shows that the check column really
    // clears the record and does not just leave it alone.
    TypeInfosCell coche;
    coche.CreateStd(u"reste", taCenter, String());
    EXPECT_TRUE(f_->InfoColonne(-1)->GetFixedBottomTitleInfosCell(0, etat, coche));
    EXPECT_TRUE(coche.FTexte.empty());
    // Given the grid's column, the provider must be told content column 1, the number its texts
    // and hints are keyed by.
    colonne->DoubleClickFixedBottomRow(f_->GetColonneGrille(1), 0);
    EXPECT_EQ((std::vector<Cle>{{1, 0}}), contenu_->DoubleClicsBas);
    EXPECT_EQ(u"La somme", colonne->HintFixedBottomRow(0));
}

// Grouping lines: the record the grid gets back, and the cell's painter and left edge.
TEST_F(InfoColonneListeSelec, LignesDeCumul) {
    Construire({cSelecAvecCheck});
    contenu_->Options = [](int32_t, int32_t, TypeOptionsAffichageCellule& o) {
        o.InitCumul(1, true);
        return true;
    };
    // An in and out record: the grid fills the level and the drawing mode, the column completes
    // it. The line number 7 comes back in NumeroArticle, and the mode moves from dcLigne to
    // dcLigneCustom.
    TypeInfoCumul cumul = TypeInfoCumul::CreateLevel(true, 1, 2, dcLigne);
    TypeInfosCell cellule;
    EXPECT_TRUE(f_->InfoColonne(0)->CompleterInfosCumul(7, cumul, cellule));
    // With checks the line is drawn from the column after the check column.
    EXPECT_EQ(1, cumul.CustomColIndex);
    EXPECT_EQ(dcLigneCustom, cumul.DessinCumul);
    EXPECT_EQ(7u, cumul.NumeroArticle);
    // The same request through the check column, content number -1, which has to mark the line as
    // editable so that it can be checked.
    TypeInfoCumul coche = TypeInfoCumul::CreateLevel(true, 1, 2, dcLigne);
    EXPECT_TRUE(f_->InfoColonne(-1)->CompleterInfosCumul(7, coche, cellule));
    EXPECT_TRUE(coche.OptionsCumul.Contient(ocEditable));
    // Without checks a whole-line cumul writes its text into the record.
    Construire({});
    TypeInfoCumul entier = TypeInfoCumul::CreateLevel(true, 1, 2, dcLigne);
    EXPECT_TRUE(f_->InfoColonne(0)->CompleterInfosCumul(0, entier, cellule));
    EXPECT_EQ(dcLigne, entier.DessinCumul);
    EXPECT_EQ(u"c0l0", entier.Texte);
    const TRect r = Rect(1, 0);
    // Starts 10 px inside column 0, as an indented grouping line would, and ends at the right of
    // column 2. The after-paint must get this left edge and not that of the cell passed beside it.
    const TRect ligne{Rect(0, 0).Left + 10, r.Top, Rect(2, 0).Right, r.Bottom};
    DebutTrace();
    f_->InfoColonne(0)->DessinerCumulPersonnalise(0, Rect(0, 0), ligne, {}, entier);
    EXPECT_EQ((Noms{"DrawStdCumul"}), Trace());
    EXPECT_EQ(ligne.Left, contenu_->Apres.back().Rect.Left);
}

// In-cell editing: the frame's edit request run again while the provider moves the line,
// the choice given to a line that jumped, the creation chain, the final key.
TEST_F(InfoColonneListeSelec, ProcedureDEdition) {
    // Editions is the script given to the view and Journal the requests expected from the column
    // in order. Continuer and Touche are the two values the grid gets back to decide whether
    // editing goes on, and with which key.
    struct Cas {
        const char* Nom;
        TypeOptionsListeSelec Options;
        int32_t Ligne;
        std::vector<std::pair<int32_t, bool>> Editions;
        bool Creation;
        bool AdapterLeve;
        bool Continuer;
        TypeToucheDeValidation Touche;
        std::vector<std::string> Journal;
    };
    const Cas cas[] = {
        {"validee, ligne suivante",
         {},
         2,
         {{3, true}},
         true,
         false,
         true,
         tvRetour,
         {"Editer(2,1)", "Adapter(3)", "MettreAJourSelection"}},
        {"validee sur place",
         {},
         2,
         {{2, true}},
         true,
         false,
         false,
         tvAucune,
         {"Editer(2,1)", "Adapter(2)", "MettreAJourSelection"}},
        {"abandonnee",
         {},
         2,
         {{3, false}},
         true,
         false,
         false,
         tvAucune,
         {"Editer(2,1)", "Adapter(3)", "MettreAJourSelection"}},
        {"saut au-dela",
         {},
         1,
         {{4, true}, {5, true}},
         true,
         false,
         true,
         tvRetour,
         {"Editer(1,1)", "Choisir(4)", "MettreAJourSelection", "Actualiser(True)", "Editer(4,1)",
          "Adapter(5)", "MettreAJourSelection"}},
        {"retour en arriere",
         {},
         3,
         {{1, true}, {1, true}},
         true,
         false,
         false,
         tvAucune,
         {"Editer(3,1)", "Editer(1,1)", "Adapter(1)", "MettreAJourSelection"}},
        {"creation, colonne au milieu de la chaine",
         Opts({cSelecAvecLigneNouveau}),
         -1,
         {},
         true,
         false,
         true,
         tvRetour,
         {"Creer(1)", "MettreAJourSelection"}},
        {"creation refusee",
         Opts({cSelecAvecLigneNouveau}),
         -1,
         {},
         false,
         false,
         false,
         tvAucune,
         {"Creer(1)", "MettreAJourSelection"}},
        {"panne apres la validation",
         {},
         2,
         {{3, true}},
         true,
         true,
         true,
         tvRetour,
         {"Editer(2,1)", "Adapter(3)"}},
        {"panne de l'edition", {}, 2, {{-99, true}}, true, false, false, tvAucune, {"Editer(2,1)"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Construire(c.Options);
        // Column 1 is editable, and it comes first in the creation chain {1, 2}. As column 2 still
        // follows it, a successful creation has to answer that editing continues.
        f_->DefinirColonnesEditables({1}, {1, 2});
        VueEssai* vue = new VueEssai(f_);
        TInfoColonneListeSelec colonne(std::unique_ptr<ICadreColonneListeSelec>(vue), u"B", 1, 70,
                                       String(), true);
        colonne.OrmelStringList = grille_;
        vue->Editions = c.Editions;
        vue->CreationReussie = c.Creation;
        vue->AdapterLeve = c.AdapterLeve;
        // No row of the table expects tvFin, so a matching key shows that the call wrote it.
        TypeToucheDeValidation touche = tvFin;
        bool continuer = true;
        // Two rows must throw: the one whose row height adaptation fails and the one whose first
        // scripted line is -99.
        const bool panne = c.AdapterLeve || (!c.Editions.empty() && c.Editions[0].first == -99);
        const auto appliquer = [&] {
            colonne.AppliquerProcedureEdition(f_->GetColonneGrille(1), f_->GetLigneGrille(c.Ligne),
                                              touche, continuer);
        };
        if (panne)
            EXPECT_THROW(appliquer(), Exception);
        else
            appliquer();
        // Checked after a throw as well. When the adaptation fails the edit was already validated,
        // so the answer is still to continue with tvRetour; when the edit itself fails the answer
        // is to stop with tvAucune.
        EXPECT_EQ(c.Continuer, continuer);
        EXPECT_EQ(c.Touche, touche);
        EXPECT_EQ(c.Journal, vue->Journal);
    }
    // The last column of the creation chain ends the creation unless it iterates.
    for (const bool iterer : {false, true}) {
        SCOPED_TRACE(iterer);
        Construire(iterer ? Opts({cSelecAvecLigneNouveau, cSelecItererCreation})
                          : Opts({cSelecAvecLigneNouveau}));
        f_->DefinirColonnesEditables({}, {1, 2});
        VueEssai* vue = new VueEssai(f_);
        TInfoColonneListeSelec colonne(std::unique_ptr<ICadreColonneListeSelec>(vue), u"C", 2, 80,
                                       String(), true);
        colonne.OrmelStringList = grille_;
        // continuer starts at False here, so the True expected with cSelecItererCreation must come
        // from the call. Column 2 is the last of the chain {1, 2}.
        TypeToucheDeValidation touche = tvFin;
        bool continuer = false;
        colonne.AppliquerProcedureEdition(f_->GetColonneGrille(2), f_->GetLigneGrille(-1), touche,
                                          continuer);
        EXPECT_EQ(iterer, continuer);
    }
}

// The frame's answer to whether a cell may be edited.
TEST_F(InfoColonneListeSelec, CelluleEditable) {
    struct Cas {
        const char* Nom;
        TypeOptionsListeSelec Options;
        int32_t Colonne;
        bool LectureSeule;
        bool Attendu;
    };
    // Each refused row breaks a single condition: no editing option, a column not declared
    // editable, a read-only list, a cell locked by the provider. The first two rows show that
    // either editing option is enough.
    const Cas cas[] = {
        {"double clic", Opts({cSelecEditableDoubleClic}), 1, false, true},
        {"crayon", Opts({cSelecEditableCrayon}), 1, false, true},
        {"sans option d'edition", {}, 1, false, false},
        {"colonne non declaree", Opts({cSelecEditableDoubleClic}), 0, false, false},
        {"lecture seule", Opts({cSelecEditableDoubleClic, cSelecLectureSeule}), 1, false, false},
        {"refusee par le fournisseur", Opts({cSelecEditableDoubleClic}), 1, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The provider outlives the turn, so the lock left by an earlier row is removed before the
        // next list is built.
        contenu_->LectureSeule.clear();
        if (c.LectureSeule) contenu_->LectureSeule.insert({1, 2});
        Construire(c.Options);
        f_->DefinirColonnesEditables({1}, {});
        EXPECT_EQ(c.Attendu, f_->EstCelluleEditable(c.Colonne, 2));
    }
}

// The frame forgets its cells' click zones (the grid's controls go too) and the hovered HTML
// node at each build and content change; painting makes the zone again.
TEST_F(InfoColonneListeSelec, ZonesEtSurvolOubliesAuChangementDeContenu) {
    Construire({});
    TypeOptionsAffichageImageCellule oi = TypeOptionsAffichageImageCellule::Create();
    oi.Hint = u"Image";
    contenu_->Images[{2, 0}] = {image_.get(), oi};
    auto document = std::make_unique<THtmlDocument>();
    document->SetHTMLString(u"<p>un</p>");
    document->PrepareDocument();
    ASSERT_FALSE(document->FlatChildNodes().empty());
    // Both ways of changing the content are tried, the second with the same provider and options.
    // Being given the same object again must not let the frame keep its old zones.
    const struct {
        const char* Nom;
        std::function<void()> Changement;
    } cas[] = {
        {"refresh", [&] { EXPECT_TRUE(f_->Actualiser(true)); }},
        {"new content", [&] { EXPECT_TRUE(f_->AffecterContenu(contenu_, f_->Options())); }},
    };
    for (const auto& c : cas) {
        Peindre(2, 0);
        ASSERT_EQ(1u, f_->ZonesClic().size()) << c.Nom;
        // Includes the click zone made by the paint just above. The change must take away exactly
        // that one control, and the next paint must bring the count back.
        const int32_t controles = NombreControles();
        f_->SetSurvolHtml({document.get(), document->FlatChildNodes().front()});
        c.Changement();
        EXPECT_TRUE(f_->ZonesClic().empty()) << c.Nom;
        EXPECT_EQ(controles - 1, NombreControles()) << c.Nom;
        EXPECT_EQ(nullptr, f_->SurvolHtml().Noeud) << c.Nom;
        EXPECT_EQ(nullptr, f_->SurvolHtml().Document) << c.Nom;
        Peindre(2, 0);
        EXPECT_EQ(1u, f_->ZonesClic().size()) << c.Nom;
        EXPECT_EQ(controles, NombreControles()) << c.Nom;
    }
}

// The grid's HTML move event gives the frame its hover (the innermost node and its
// document) in a list of documents; leaving the list forgets it. Without documents the event
// is not followed.
TEST_F(InfoColonneListeSelec, SurvolHtmlSuitLaGrille) {
    // The document is never given to the provider, so the one found in the hover can only have
    // been reached from the nodes passed to the event.
    auto document = std::make_unique<THtmlDocument>();
    document->SetHTMLString(u"<p>premier <b>gras</b></p><p>second</p>");
    document->PrepareDocument();
    std::vector<THtmlBlock*> blocs;
    std::vector<THtmlInLine*> enLigne;
    for (THtmlContent* n : document->FlatChildNodes()) {
        // One block is enough to stand for the mouse path, so the first is kept; all the inline
        // nodes are collected, and the last one is taken as the innermost.
        if (auto* b = n->CommeBloc(); b && blocs.empty()) blocs.push_back(b);
        if (auto* i = dynamic_cast<THtmlInLine*>(n)) enLigne.push_back(i);
    }
    ASSERT_FALSE(blocs.empty());
    ASSERT_FALSE(enLigne.empty());
    for (const bool avecDocuments : {true, false}) {
        SCOPED_TRACE(avecDocuments);
        Construire(avecDocuments ? Opts({cSelecAvecDocumentHtml}) : Opts({}));
        const int32_t col = f_->GetColonneGrille(0), row = f_->GetLigneGrille(1);
        // The handler is present only in a list of documents. The event is called by hand below,
        // so the turn without a handler has to stop here.
        ASSERT_EQ(avecDocuments, bool(f_->ListeChoix->OnHtmlNodeMouseMove));
        if (!avecDocuments) continue;
        // With both lists filled, the hovered node is the last inline one, since inline nodes lie
        // inside the blocks. The next call passes no inline node and must fall back on the last
        // block.
        grille_->OnHtmlNodeMouseMove(grille_, col, row, f_->InfoColonne(0), blocs, enLigne);
        EXPECT_EQ(document.get(), f_->SurvolHtml().Document);
        EXPECT_EQ(static_cast<THtmlContent*>(enLigne.back()), f_->SurvolHtml().Noeud);
        grille_->OnHtmlNodeMouseMove(grille_, col, row, f_->InfoColonne(0), blocs, {});
        EXPECT_EQ(static_cast<THtmlContent*>(blocs.back()), f_->SurvolHtml().Noeud);
        f_->ListeChoixMouseLeave(f_->ListeChoix);
        EXPECT_EQ(nullptr, f_->SurvolHtml().Noeud);
        EXPECT_EQ(nullptr, f_->SurvolHtml().Document);
    }
}

// A cell's hint is dropped when its text fits the cell as painted: merged with its
// neighbours (the list is told the merged cell's offset), or measured as HTML, in which case
// the hint is marked as HTML.
TEST_F(InfoColonneListeSelec, BullesDesCellulesFusionneesEtHtml) {
    Construire({});
    const TRect a = Rect(0, 2), b = Rect(1, 2);
    // Wider than column 1, narrower than columns 0 and 1 together.
    String moyen = u"m";
    // Adds letters until the text with 8 px of margin no longer fits column 1. It stops at the
    // first such width, which keeps it well below columns 0 and 1 together; the assertion after
    // the loop confirms it for the font in use.
    while (f_->GetLargeurTexte(moyen) + 8 <= b.Width())
        moyen += u"m";
    ASSERT_LT(f_->GetLargeurTexte(moyen) + 8, b.Right - a.Left);
    const String long_ = u"Un texte bien trop long pour tenir dans une cellule, même fusionnée, "
                         u"de cette liste";
    struct Cas {
        const char* Nom;
        String Texte;
        bool Fusion, Html;
        bool Montre;
        int32_t Decalage;
    };
    // The offset is the distance from the asked column to the start of the painted cell: about -60
    // when column 1 is merged with column 0, and 0 when the cell stands alone. It is expected
    // whether or not a hint is shown.
    const Cas cas[] = {
        {"too wide for its column", moyen, false, false, true, 0},
        {"fits the merged cell", moyen, true, false, false, a.Left - b.Left},
        {"too long for the merged cell", long_, true, false, true, a.Left - b.Left},
        {"short HTML fits", u"<b>c</b>", false, true, false, 0},
        {"long HTML wraps", long_, false, true, true, 0},
    };
    for (const Cas& c : cas) {
        // Both columns get the text because the merged cell reads it from column 0 and the single
        // cell from column 1.
        contenu_->Textes[{0, 2}] = c.Texte;
        contenu_->Textes[{1, 2}] = c.Texte;
        contenu_->Options = [&](int32_t, int32_t ALigne, TypeOptionsAffichageCellule& o) {
            if (ALigne == 2 && c.Fusion) o.ColsContenuAFusionner = {0, 1};
            if (ALigne == 2 && c.Html) o.AfficherHtml(false);
            return true;
        };
        // A value no row expects, so the rows at 0 also show that the offset is written by the
        // call.
        int32_t decalage = 99;
        const String hint = f_->ListeChoixSurAccederHint(f_->ListeChoix, 2, 3, u"B", decalage);
        EXPECT_EQ(c.Montre, !hint.empty()) << c.Nom;
        EXPECT_EQ(c.Decalage, decalage) << c.Nom;
        if (c.Montre) {
            EXPECT_EQ(c.Html, KtHTMLUtils::EstMarqueHtml(hint)) << c.Nom;
        }
    }
}

// Rows fitted to their texts measure each cell as painted: over its merged width, and as
// HTML through the grid's HTML measure.
TEST_F(InfoColonneListeSelec, HauteurDesLignesSurLeurTexte) {
    Construire({cSelecAdapterHauteurLignes});
    const String texte = u"Un texte de plusieurs mots qui passe à la ligne dans une colonne "
                         u"étroite";
    contenu_->Textes[{0, 2}] = texte;
    const auto hauteur = [&](bool AFusion, bool AHtml) {
        contenu_->Options = [=](int32_t, int32_t ALigne, TypeOptionsAffichageCellule& o) {
            if (ALigne == 2 && AFusion) o.ColsContenuAFusionner = {0, 1, 2};
            if (ALigne == 2 && AHtml) o.AfficherHtml(false);
            return true;
        };
        f_->AdapterHauteurLigne(2, false, true);
        return f_->ListeChoix->GetRowHeights(f_->GetLigneGrille(2));
    };
    // The text wraps in a 60 px column and has all three columns to itself once merged, so the
    // first height must be the larger.
    const int32_t seule = hauteur(false, false);
    const int32_t fusionnee = hauteur(true, false);
    EXPECT_GT(seule, fusionnee);
    EXPECT_EQ(grille_->PeintresHtml().HauteurTexte(Rect(0, 2).Width(), texte, {}), seule);
    // From the left of column 0 to the right of column 2, separators included, which adding the
    // three widths would leave out.
    const int32_t large = Rect(2, 2).Right - Rect(0, 2).Left;
    EXPECT_EQ(grille_->PeintresHtml().HauteurTexte(large, texte, {}), fusionnee);
    // Three paragraphs take three lines once read as HTML. Measured as plain text the same string
    // is shorter in height, which shows that the kind of measure follows the cell's options.
    contenu_->Textes[{0, 2}] = u"<p>un</p><p>deux</p><p>trois</p>";
    EXPECT_EQ(grille_->PeintresHtml().HauteurHtml(Rect(0, 2).Width(), contenu_->Textes[{0, 2}]),
              hauteur(false, true));
    EXPECT_GT(hauteur(false, true), hauteur(false, false));
}

// A line edit asks the cell's options before each column: a cell they make not editable is
// skipped.
TEST_F(InfoColonneListeSelec, EditionDeLigneSelonLesOptions) {
    Construire({cSelecEditableCrayon});
    // All three columns are declared editable, so the column missing from the result can only have
    // been skipped because of its options.
    f_->DefinirColonnesEditables({0, 1, 2}, {});
    contenu_->Options = [](int32_t AColonne, int32_t, TypeOptionsAffichageCellule& o) {
        if (AColonne == 1) o.EstEditable = false;
        return true;
    };
    contenu_->ViderAppels();
    // Passed by reference, as the edit may move the line.
    int32_t ligne = 3;
    EXPECT_TRUE(f_->EditerLigne(ligne));
    const std::string m = std::to_string(int32_t(cEditSelecLigne));
    // Column 0 then column 2: skipping column 1 neither ends the edit of the line nor changes the
    // order.
    EXPECT_EQ((Noms{"Editer(" + m + ",0,3)", "Editer(" + m + ",2,3)"}),
              contenu_->AppelsDe({"Editer"}));
}

// A list with several kinds of cells, in both themes.
TEST_F(InfoColonneListeSelec, CaptureDePlusieursGenresDeCellules) {
    // The theme flag is global to the process and ChargerTheme is called with both values, so the
    // setting is kept here and put back at the end.
    const bool sombreAvant = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    TypeInfoChar glyphe;
    glyphe.CreateBasic(TypeCodeChar(61832), clNone, efsNormal, rNormal);
    TypeOptionsAffichageImageCellule og = TypeOptionsAffichageImageCellule::Create();
    og.HAlign = taLeftJustify;
    contenu_->Glyphes[{2, 4}] = {glyphe, og};
    contenu_->EtatsCoche = {{1, cEtatCoche}, {3, cEtatMixte}};
    contenu_->Options = [](int32_t AColonne, int32_t ALigne, TypeOptionsAffichageCellule& o) {
        switch (ALigne) {
        case 0:
            if (AColonne == 1) o.FTypeCellule = caa_Couleur, o.FCouleur = 0x2080E0;
            break;
        case 1:
            o.FTypeCellule = caa_Shade;
            break;
        case 2:
            o.InitTotal(tsDarkTotal);
            break;
        case 3:
            o.FTypeCellule = caa_Deactivated;
            break;
        case 4:
            // Both columns of the merge must declare it, because each is asked for its own options
            // when painted. Column 2 stays out and shows its glyph on the same line.
            if (AColonne == 0) o.ColsContenuAFusionner = {0, 1};
            if (AColonne == 1) o.ColsContenuAFusionner = {0, 1};
            break;
        case 5:
            o.AfficherHtml(true);
            break;
        }
        return true;
    };
    contenu_->Titres = {{{0, -1}, u"Nom"}, {{1, -1}, u"Couleur"}, {{2, -1}, u"Détail"}};
    contenu_->Textes[{0, 4}] = u"Fusionnée sur deux colonnes";
    contenu_->Textes[{0, 5}] = u"<b>HTML</b> en gras";
    for (const bool sombre : {false, true}) {
        SCOPED_TRACE(sombre);
        // Loaded before the list is built, so that each list is created under the theme it is
        // captured in.
        ChargerTheme(sombre);
        Construire({cSelecAvecCheck});
        // Undoes what Construire set up: this test reads pixels from the widget, so the cells have
        // to be painted on the real canvas and not on the recording one.
        grille_->SetCanvasSubstitut(nullptr);
        TPeintresCellules::TracePeintureActive = false;
        f_->SetAlign(alClient);
        fiche_->Show();
        // The image is taken only once the window has been exposed; before that its layout and
        // size would not be settled.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
        essais::CapturerEcran(sombre ? "sombre" : "clair");
        const QImage image =
            grille_->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Reads the middle of the cell, which lies inside the swatch whatever its inset. The image
        // was converted to a fixed 32-bit format so that pixel values compare exactly.
        const auto couleur = [&](int32_t AColonne, int32_t ALigne) {
            const TRect r = Rect(AColonne, ALigne);
            return QColor(image.pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        };
        // The swatch's colour at the middle of its cell (0x2080E0 is BGR).
        const QColor pastille = couleur(1, 0);
        // The lowest byte of a VCL colour is red: 0x2080E0 gives red E0, green 80 and blue 20.
        EXPECT_EQ(0xE0, pastille.red());
        EXPECT_EQ(0x80, pastille.green());
        EXPECT_EQ(0x20, pastille.blue());
        // The merged cell has no line between its two columns.
        const TRect a = Rect(0, 4);
        // One pixel past the right side of column 0, where a separator would be, against a point 3
        // px inside it. Both are taken 2 px under the top of the cell, away from the text.
        const QColor fond(image.pixel(a.Right + 1, a.Top + 2));
        EXPECT_EQ(QColor(image.pixel(a.Right - 3, a.Top + 2)), fond);
        fiche_->Hide();
        // Each theme gets its own list, so this one is freed before the next is built. The two
        // pointers are cleared because TearDown would otherwise use a grid that is gone.
        f_->Free();
        f_ = nullptr;
        grille_ = nullptr;
    }
    // Brings the light theme and the styles back for the tests that run later in the same process,
    // then restores the flag saved at the start.
    ChargerTheme(false);
    plateforme::ReinitialiserStyles();
    OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombreAvant;
}

} // namespace
