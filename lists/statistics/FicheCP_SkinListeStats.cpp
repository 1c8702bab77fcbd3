/*
 * Builds the statistics window in code and drives its three pages through IFicheStats. The factory
 * creates the form, KtSkinFormCreate puts one page form on each tab sheet, and AppliquerPosition
 * refreshes the pages before choosing the tab to open. From then on Actualiser, Vider and
 * AvecResultat work by looping over the page references. These stay null when the source gives no
 * IDataAccess, so each loop tests them before use.
 */
#include "lists/statistics/FicheCP_SkinListeStats.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "lists/statistics/FicheCP_FonctionsStats.h"
#include "lists/statistics/GraphiquesStats.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Onglets.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFormSkinListeStats, TKtSkinForm, IFicheStats)
KT_DEFINIR_CLASSE(TInstanciateurStatistiquesListe, TObjetInterfacable,
                  IInstanciateurStatistiquesListe)

namespace {

const Char* const kSelectionner = u"Sélectionner des cellules";
const Char* const kPlage = u"Plage de sélection de %s à %s";
const Char* const kEnCours = u"En cours de sélection";

// The sheet is attached to AFiche.PageCtrlStats, so the page control has to exist before the first
// call.
TTabSheet* Onglet(TFormSkinListeStats& AFiche, const Char* ANom, const Char* ACaption) {
    auto* t = Creer<TTabSheet>(&AFiche);
    t->SetName(ANom);
    t->SetPageControl(AFiche.PageCtrlStats);
    t->SetText(ACaption);
    return t;
}

// Its design at 96 dpi.
void RessourceSkinListeStats(TFormSkinListeStats& AFiche) {
    OuvrirFiche(AFiche, {.Caption = u"Graphique",
                         .Resizeable = true,
                         .ClientSize = TSize{520, 340},
                         .MinSize = TSize{200, 120},
                         .DefaultMonitor = dmMainForm,
                         .Position = poDesigned});
    // Both handlers capture the form by reference and are stored in that same form, so they never
    // outlive what they refer to.
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.KtSkinFormCreate(S); };
    AFiche.OnDestroy = [&AFiche](TObject* S) { AFiche.KtSkinFormDestroy(S); };

    AFiche.PanelTitre =
        plateforme::EnfantFiche<TKtPanelTitre>(AFiche, &AFiche, u"PanelTitre", alTop);
    AFiche.PanelTitre->SetHeight(26);
    AFiche.PanelTitre->SetBoutonPresent(NumBoutonAide, true);
    AFiche.PanelTitre->SetBoutonQuitter(true);
    AFiche.LblAttente = plateforme::EnfantFiche<TKtLabel>(AFiche, &AFiche, u"LblAttente", alTop);
    AFiche.LblAttente->SetCaption(kEnCours);
    AFiche.LblAttente->SetAlignment(taCenter);
    AFiche.LblAttente->SetVisible(false);
    // Client alignment takes the room that the top-aligned title and waiting label leave, so the
    // pages move down when the label is shown.
    AFiche.PageCtrlStats =
        plateforme::EnfantFiche<TPageControl>(AFiche, &AFiche, u"PageCtrlStats", alClient);
    AFiche.TSFunc = Onglet(AFiche, u"TSFunc", u"Statistiques numériques");
    AFiche.TSPie = Onglet(AFiche, u"TSPie", u"Statistiques Camembert");
    AFiche.TSHistoBase = Onglet(AFiche, u"TSHistoBase", u"Statistique point / histogramme");
}

// A page on its sheet, shown over all of it.
template <class P>
Ref<IFicheStats> Page(TFormSkinListeStats& AFenetre, IDataSourceListe* ASource,
                      TTabSheet* AOnglet) {
    // The window is passed as the page's owner, while the tab sheet becomes its visual parent on
    // the next line. P must accept a form and a source, and implement IFicheStats.
    auto* page = Creer<P>(&AFenetre, ASource);
    page->SetParent(AOnglet);
    page->SetAlign(alClient);
    page->Show();
    return Ref<IFicheStats>(static_cast<IFicheStats*>(page));
}

} // namespace

KT_RESSOURCE_FICHE(TFormSkinListeStats, RessourceSkinListeStats)

TFormSkinListeStats::TFormSkinListeStats(TComponent* AProprietaire, IDataSourceListe* ASource)
    : TKtSkinForm(AProprietaire, KtSkinForm::GenreSkinDefaut), FSource(ASource) {}

TFormSkinListeStats::~TFormSkinListeStats() {
    // The references are dropped here as well as from OnDestroy; whichever runs second merely
    // assigns null to references that are already null.
    KtSkinFormDestroy(this);
}

void TFormSkinListeStats::KtSkinFormCreate(TObject*) {
    // Pages are created only for a source that can hand out its cells. Otherwise the three
    // references stay null and the tabs remain empty.
    if (dynamic_cast<IDataAccess*>(FSource.Get())) {
        IDataSourceListe* source = FSource.Get();
        FFicheFonctions = Page<TFormFonctionsStats>(*this, source, TSFunc);
        FFicheCamembert = Page<TFormGenerationStatistiquesListe>(*this, source, TSPie);
        FFichePointHisto = Page<TFormGenerationGraphiquePointHisto>(*this, source, TSHistoBase);
    }
    PanelTitre->SetCaption(kSelectionner);
}

void TFormSkinListeStats::KtSkinFormDestroy(TObject*) {
    FFicheFonctions = nullptr;
    FFicheCamembert = nullptr;
    FFichePointHisto = nullptr;
}

void TFormSkinListeStats::Actualiser() {
    auto* acces = dynamic_cast<IDataAccess*>(FSource.Get());
    if (acces) {
        const std::vector<TypeInfosCell>& cellules = acces->GetCellulesSelectionnees();
        const TypeInfosCell* premiere = nullptr;
        // Cells at position (0, 0) are passed over when looking for the start of the range. With
        // positions (0, 0), (2, 3), (2, 4) the title runs from (2, 3) to (2, 4). If no cell
        // qualifies, the title keeps its present text.
        for (const TypeInfosCell& c : cellules)
            if (c.FCellPos != TPoint{0, 0}) {
                premiere = &c;
                break;
            }
        if (premiere)
            PanelTitre->SetCaption(
                Format(kPlage, {FSource->TexteReferenceCellule(premiere->FCellPos),
                                FSource->TexteReferenceCellule(cellules.back().FCellPos)}));
    }
    // Ends the waiting state that SignalerSelectionEnCours shows; Vider leaves the label as it is.
    LblAttente->SetVisible(false);
    for (IFicheStats* page : {FFicheFonctions.Get(), FFicheCamembert.Get(), FFichePointHisto.Get()})
        if (page) page->Actualiser();
}

void TFormSkinListeStats::Vider() {
    PanelTitre->SetCaption(kSelectionner);
    for (IFicheStats* page : {FFicheFonctions.Get(), FFicheCamembert.Get(), FFichePointHisto.Get()})
        if (page) page->Vider();
}

void TFormSkinListeStats::SignalerSelectionEnCours() {
    LblAttente->SetVisible(true);
}

bool TFormSkinListeStats::AvecResultat() {
    for (IFicheStats* page : {FFicheFonctions.Get(), FFicheCamembert.Get(), FFichePointHisto.Get()})
        if (page && page->AvecResultat()) return true;
    return false;
}

// The answer depends on what the pages computed at their last refresh, so Actualiser must come
// first. The pie sheet is also the fallback when no page exists.
TTabSheet* TFormSkinListeStats::PageAOuvrir() {
    if (FFichePointHisto && FFichePointHisto->AvecResultat()) return TSHistoBase;
    if (FFicheFonctions && FFicheFonctions->AvecResultat()) return TSFunc;
    return TSPie;
}

void TFormSkinListeStats::AppliquerPosition() {
    TKtSkinForm::AppliquerPosition();
    // The refresh has to precede PageAOuvrir: the point cloud has no points until its own
    // Actualiser has run, so its sheet could not be chosen.
    Actualiser();
    PageCtrlStats->SetActivePage(PageAOuvrir());
}

// The main form is the fallback both when AControle is null and when it has no parent form. If
// Application is null too, the window is created with a null owner.
Ref<IFicheStats>
TInstanciateurStatistiquesListe::CreerFicheStatistiques(TControl* AControle,
                                                        IDataSourceListe* ASource) {
    TWinControl* proprietaire = AControle ? GetParentForm(AControle) : nullptr;
    if (!proprietaire && Application) proprietaire = Application->MainForm();
    auto* fiche = Creer<TFormSkinListeStats>(proprietaire, ASource);
    return Ref<IFicheStats>(static_cast<IFicheStats*>(fiche));
}
