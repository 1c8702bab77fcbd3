/*
 * Runs a modal search for servers on the network and hands the chosen one back to the caller.
 * RechercherServeurParUDP creates the form, fills it through PreparerRecherche, starts the engine,
 * and only then shows the dialog. The engine's notices go to SetLignes, which replaces FLignes;
 * the column objects hold no data and have the form draw each cell from that vector. The selection
 * decides whether BoutonCreer is enabled, and that button in turn decides whether activating a
 * cell closes the dialog. FParametres holds the current settings: a change of port or a validated
 * settings dialog updates it and restarts the search, and it is copied back to the caller at the
 * end.
 */
#include "administration/servers/Fiche_RechercheServeurParUDP.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/KtTexteElements.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/servers/Fiche_ParametrageRechercheUDP.h"
#include "application/I_MessageSimple.h"
#include "communication/UtilitairesReseau.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/RessourcesFiches.h"
#include "platform/vcl/Saisies.h"

KT_DEFINIR_CLASSE(TInfoColonneListeServeursUDP, TKtInfoColonneSuppressionDefinirColonnesAEradiquer)
KT_DEFINIR_CLASSE(TFicheRechercheServeurParUDP, TKtSkinForm)

namespace {

KT_CHAINE_RESSOURCE(RS_Caption, u"Rechercher un serveur sur le réseau");
// PreparerRecherche puts the port edit right after this label, so the sentence reads on into the
// number. A caller's AConsigne takes the same place and should also end where a port number can
// follow.
KT_CHAINE_RESSOURCE(RS_Consigne, u"Serveurs du réseau accessible au numéro de port UDP");
KT_CHAINE_RESSOURCE(RS_Fermer, u"Fermer");
KT_CHAINE_RESSOURCE(RS_Poste, u"Poste");
KT_CHAINE_RESSOURCE(RS_AdresseIp, u"Adresse IP");
KT_CHAINE_RESSOURCE(RS_PortTcp, u"Port TCP");
KT_CHAINE_RESSOURCE(RS_NomBase, u"Nom de la base");
KT_CHAINE_RESSOURCE(RS_Version, u"Version");
KT_CHAINE_RESSOURCE(RS_ServeurIndetermine, u"Serveur indéterminé ...");

// The settings glyph of the icon font, with no colour of its own.
constexpr int32_t kGlypheParametrage = 0xF013;
constexpr TColor kSansCouleur = TColor(0x1FFFFFFF);
// TColor keeps red in its low byte: 0x0080FF is blue 00, green 80, red FF, hence orange.
constexpr TColor kOrange = TColor(0x0080FF);

// Titre points to the resource string rather than holding its text, so DessinerTitre resolves the
// title each time it draws.
struct TDefinitionColonne {
    TypeColListeServeursUDP Colonne;
    const Char* Nom;
    const TChaineRessource* Titre;
    int32_t Largeur;
};
// The order must follow TypeColListeServeursUDP, because CreateCol and DessinerTitre index this
// table directly with the enumerator: colVersion is 4 and must find the fifth entry. A column
// added to the enumeration needs its entry at the same rank.
const TDefinitionColonne kColonnes[] = {
    {colNomPoste, u"NomPoste", &RS_Poste, 180}, {colAdresseIp, u"AdresseIp", &RS_AdresseIp, 180},
    {colPortTcp, u"PortTcp", &RS_PortTcp, 60},  {colNomBase, u"NomBase", &RS_NomBase, 180},
    {colVersion, u"Version", &RS_Version, 180},
};

using plateforme::EnfantFiche;

// Its design at 96 dpi.
void RessourceFicheRechercheServeurParUDP(TFicheRechercheServeurParUDP& F) {
    OuvrirFiche(F, {.ClientSize = TSize{830, 325},
                    .DefaultMonitor = dmMainForm,
                    .Position = poMainFormCenter,
                    .PopupMode = pmAuto});
    F.OnCreate = [&F](TObject* S) { F.FormCreate(S); };
    F.Constraints()->SetMinWidth(830);
    F.Constraints()->SetMinHeight(325);
    F.PanelConfiguration = EnfantFiche<TKtSkinPanel>(F, &F, u"PanelConfiguration", alTop);
    F.PanelConfiguration->SetHeight(36);
    F.LabelConsigne =
        EnfantFiche<TLabel>(F, F.PanelConfiguration, u"LabelConsigne", 8, 10, 300, 16);
    // The width must follow the caption, since PreparerRecherche places the port edit and the
    // settings button from the label's right edge.
    F.LabelConsigne->SetAutoSize(true);
    F.EditPortUDP = EnfantFiche<TEdit>(F, F.PanelConfiguration, u"EditPortUDP", 320, 6, 70, 22);
    F.BoutonParametrage = EnfantFiche<TKtFlatBoutonImage>(F, F.PanelConfiguration,
                                                          u"BoutonParametrage", 400, 5, 24, 24);
    F.PanelBoutons = EnfantFiche<TKtSkinPanel>(F, &F, u"PanelBoutons", alBottom);
    F.PanelBoutons->SetHeight(40);
    F.BoutonFermer = EnfantFiche<TKtButton>(F, F.PanelBoutons, u"BoutonFermer", alRight);
    F.BoutonCreer = EnfantFiche<TKtButton>(F, F.PanelBoutons, u"BoutonCreer", alRight);
    for (TKtButton* b : {F.BoutonCreer, F.BoutonFermer}) {
        b->SetWidth(100);
        b->SetAlignWithMargins(true);
        b->Margins()->SetTop(8);
        b->Margins()->SetBottom(8);
    }
    // Both buttons close the dialog through their modal result alone, with no click handler.
    // RechercherServeurParUDP reads a choice only from mrOk; Escape acts as BoutonFermer because
    // of SetCancel.
    F.BoutonCreer->SetModalResult(mrOk);
    F.BoutonFermer->SetModalResult(mrCancel);
    F.BoutonFermer->SetCancel(true);
    // Takes the space that the top and bottom panels leave, so enlarging the window enlarges the
    // list.
    F.ListeServeursUDP = EnfantFiche<TKtSkinListe>(F, &F, u"ListeServeursUDP", alClient);
    TKtSkinListe* l = F.ListeServeursUDP;
    l->SetOrmelOptions(TOrmelOptions{AvecModification});
    l->SetScrollBars(ssVertical);
    l->SetAvecBoutonExportCSV(false);
    l->LibelleExtraction()->SetVisible(false);
    l->LibelleSelection()->SetVisible(false);
    l->SurSelection = [&F](TObject* S) { F.ListeSelection(S); };
    // The port is checked when the edit is left, not at each keystroke, so a half-typed number
    // never restarts the search.
    F.EditPortUDP->OnExit = [&F](TObject* S) { F.EditPortUDPExit(S); };
    F.BoutonParametrage->OnClick = [&F](TObject* S) { F.BoutonParametrageClick(S); };
}

} // namespace

KT_RESSOURCE_FICHE(TFicheRechercheServeurParUDP, RessourceFicheRechercheServeurParUDP)

// --- the columns -------------------------------------------------------------------------------

TInfoColonneListeServeursUDP::TInfoColonneListeServeursUDP(TFicheRechercheServeurParUDP* AFiche,
                                                           TypeColListeServeursUDP AColonne)
    : FFiche(AFiche), FColonne(AColonne) {}

// Takes the column's internal name from kColonnes. The title is left empty here because
// DessinerCelluleTitre draws it.
void TInfoColonneListeServeursUDP::CreateCol(TKtSkinListe* AListe, int32_t ALargeur) {
    TypeObjetsColonne objets;
    CreateNom(AListe, objets, kColonnes[FColonne].Nom, ALargeur, String());
    // Editable although no text is ever typed in a cell: AppliquerProcedureEdition turns the edit
    // request into the choice of the server.
    SetEditable(true);
}

// The column only passes on its own FColonne and the grid row. The grid's column index is ignored,
// since it shifts when the base name column is left out.
void TInfoColonneListeServeursUDP::DessinerCellule(int32_t, int32_t ARow, TRect& ARect,
                                                   TListOrmelDrawState) {
    if (FFiche && GetCanvas()) FFiche->DessinerCellule(*GetCanvas(), FColonne, ARow, ARect);
}

void TInfoColonneListeServeursUDP::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect,
                                                        TListOrmelDrawState) {
    if (FFiche && GetCanvas()) FFiche->DessinerTitre(*GetCanvas(), FColonne, ARect);
}

void TInfoColonneListeServeursUDP::AppliquerProcedureEdition(int32_t, int32_t ARow,
                                                             TypeToucheDeValidation& AToucheFinale,
                                                             bool& AContinuerEdition) {
    // Never an in-cell edit: choosing closes the dialog.
    AToucheFinale = tvAucune;
    AContinuerEdition = false;
    // Called after both output parameters are set, because EditionCellule may give the form its
    // modal result.
    if (FFiche) FFiche->EditionCellule(ARow);
}

// --- the form ----------------------------------------------------------------------------------

TFicheRechercheServeurParUDP::TFicheRechercheServeurParUDP(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

// The explicit reset matters because members are destroyed in reverse order of declaration:
// FLignes, declared after FRecherche, would otherwise go first, and a late notice would run
// SetLignes on rows already destroyed.
TFicheRechercheServeurParUDP::~TFicheRechercheServeurParUDP() {
    // The engine's notices reach the form: they stop first.
    FRecherche.reset();
}

void TFicheRechercheServeurParUDP::FormCreate(TObject*) {
    SetCaption(RS_Caption);
    LabelConsigne->SetCaption(RS_Consigne);
    BoutonFermer->SetCaption(RS_Fermer);
    // Nothing is selected yet; from here on ListeSelection alone decides the state of this button.
    BoutonCreer->SetEnabled(false);
    BoutonParametrage->SetGlyphe(kGlypheParametrage, kSansCouleur);
    FRecherche = std::make_unique<TRechercheServeurParUDP>();
    // Each notice replaces the whole list rather than adding a row. The lambda captures the bare
    // form pointer, so the engine must not outlive the form, which owns it.
    FRecherche->OnChangementLignes = [this] { SetLignes(FRecherche->Lignes()); };
}

// Must run before DemarrerRecherche, which starts the engine with the FParametres and FCriteres
// stored here. A null ATitre or AConsigne keeps the text that FormCreate set.
void TFicheRechercheServeurParUDP::PreparerRecherche(
    const TypeParametresRechercheUDPClient& AParametres,
    const TypeParametresRechercheUDPClient& ADefauts, bool AAvecNomBase,
    const TypeCriteresRechercheUDP& ACriteres, const String& ACaptionBouton, const String* ATitre,
    const String* AConsigne) {
    FCriteres = ACriteres;
    if (ATitre) SetCaption(*ATitre);
    if (AConsigne) LabelConsigne->SetCaption(*AConsigne);
    // Placed only after the final caption is set, as the label's width depends on it. With a label
    // at 8 and 300 wide, the edit goes to 8 + 300 + 5 = 313, and the button, after an edit 70
    // wide, to 313 + 70 + 5 = 388.
    EditPortUDP->SetLeft(LabelConsigne->Left() + LabelConsigne->Width() + 5);
    BoutonParametrage->SetLeft(EditPortUDP->Left() + EditPortUDP->Width() + 5);
    FParametres = AParametres;
    FDefauts = ADefauts;
    // Clearing the columns first lets the method be called again without doubling them. The single
    // fixed row is the title row that LigneDeRangee subtracts.
    ListeServeursUDP->ViderColonnes();
    ListeServeursUDP->SetFixedRows(1);
    for (const TDefinitionColonne& d : kColonnes) {
        // Without the base name the grid has four columns and the version becomes the fourth, yet
        // its object still carries colVersion, so the drawing stays right.
        if (d.Colonne == colNomBase && !AAvecNomBase) continue;
        auto* c = ConstruireColonne(Creer<TInfoColonneListeServeursUDP>(this, d.Colonne),
                                    [&](TInfoColonneListeServeursUDP& AColonne) {
                                        AColonne.CreateCol(ListeServeursUDP, d.Largeur);
                                    });
        (void)c;
    }
    EditPortUDP->SetText(UtilitairesReseau::PortVersChaine(FParametres.PortUDP));
    BoutonCreer->SetCaption(ACaptionBouton);
    // Starts from an empty list, which also disables BoutonCreer through ListeSelection.
    SetLignes({});
}

// A failure is shown here and not thrown on. The mrCancel it leaves makes RechercherServeurParUDP
// skip ShowModal, so the user sees the message but no empty dialog. An exception not derived from
// Exception still goes through to the caller.
void TFicheRechercheServeurParUDP::DemarrerRecherche() {
    try {
        FRecherche->Demarrer(FParametres, FCriteres);
    } catch (const Exception& E) {
        I_MessageSimple::MessageInformation(E.Message, String());
        SetModalResult(mrCancel);
    }
}

// Restarts only a search that is running; FCriteres is not passed again, only the settings. The
// rows are then taken afresh from the engine, or emptied when it is not active, so servers found
// with the old settings do not linger.
void TFicheRechercheServeurParUDP::Redemarrer() {
    if (FRecherche && FRecherche->Actif()) FRecherche->Redemarrer(FParametres);
    SetLignes(FRecherche && FRecherche->Actif() ? FRecherche->Lignes()
                                                : std::vector<TypeAffichageServeurUDP>{});
}

// A server that requires an update, CA_MiseAJourObligatoire, can still be chosen; DessinerCellule
// merely shows its version in orange. A value not listed here is refused, so a new compatibility
// value must be added explicitly to become choosable.
bool TFicheRechercheServeurParUDP::ServeurChoisissable(const TypeAffichageServeurUDP& AServeur) {
    switch (AServeur.VersionCompatible) {
    case CA_MiseAJourInutile:
    case CA_MiseAJourPossible:
    case CA_MiseAJourObligatoire:
    case CA_VersionsCompatibles:
        return true;
    default:
        return false;
    }
}

void TFicheRechercheServeurParUDP::SetLignes(const std::vector<TypeAffichageServeurUDP>& ALignes) {
    // The selected server, found again by its address and port.
    const TypeAffichageServeurUDP* avant = LigneSelectionnee();
    // Copied out before FLignes is replaced, because avant points into that vector. Afterwards
    // avant only tells whether there was a selection and must not be dereferenced.
    const String adresse = avant ? avant->StrAdresseIp : String();
    const uint16_t port = avant ? avant->PortTCP : 0;
    FLignes = ALignes;
    ListeServeursUDP->ViderSelection();
    ListeServeursUDP->SetNombreLignes(int32_t(FLignes.size()), 0);
    for (size_t i = 0; avant && i < FLignes.size(); ++i)
        if (FLignes[i].StrAdresseIp == adresse && FLignes[i].PortTCP == port)
            ListeServeursUDP->SelectionnerLigne(Cardinal(i + 1));
    // Called directly so that BoutonCreer follows the new rows even when nothing is selected
    // again. If the server has disappeared, or its new row is no longer compatible, the button is
    // disabled.
    ListeSelection(nullptr);
    ListeServeursUDP->Invalidate();
}

const TypeAffichageServeurUDP* TFicheRechercheServeurParUDP::LigneDeRangee(int32_t ARow) const {
    // With one fixed row, grid row 1 gives index 0. The title row gives -1 and a row past the end
    // gives an index not below the size; both return null. The pointer holds only until the next
    // SetLignes.
    const int32_t i = ARow - ListeServeursUDP->Liste()->FixedRows();
    return i >= 0 && size_t(i) < FLignes.size() ? &FLignes[size_t(i)] : nullptr;
}

const TypeAffichageServeurUDP* TFicheRechercheServeurParUDP::LigneSelectionnee() const {
    if (ListeServeursUDP->GetNombreSelections() != 1) return nullptr;
    const Cardinal ligne = ListeServeursUDP->GetLigneSelectionnee(1);
    return ligne >= 1 && ligne <= FLignes.size() ? &FLignes[ligne - 1] : nullptr;
}

void TFicheRechercheServeurParUDP::ListeSelection(TObject*) {
    const TypeAffichageServeurUDP* ligne = LigneSelectionnee();
    BoutonCreer->SetEnabled(ligne != nullptr && ServeurChoisissable(*ligne));
}

void TFicheRechercheServeurParUDP::EditionCellule(int32_t) {
    // The row is ignored: BoutonCreer is enabled only when the single selected server can be
    // chosen, so activating a cell obeys the same rule as the button.
    if (BoutonCreer->Enabled()) SetModalResult(mrOk);
}

void TFicheRechercheServeurParUDP::DessinerTitre(TCanvas& ACanvas, TypeColListeServeursUDP AColonne,
                                                 const TRect& ARect) {
    TCanvas* c = &ACanvas;
    c->Font()->SetStyle(TFontStyles{fsBold});
    DessinerTexteElementListe(*c, ARect, *kColonnes[AColonne].Titre, 0,
                              AColonne == colNomPoste ? 5 : 3, 2);
}

void TFicheRechercheServeurParUDP::DessinerCellule(TCanvas& ACanvas,
                                                   TypeColListeServeursUDP AColonne, int32_t ARow,
                                                   const TRect& ARect) {
    const TypeAffichageServeurUDP* s = LigneDeRangee(ARow);
    TCanvas* c = &ACanvas;
    if (!s) return;
    // A product still at its default value marks a server not identified. Its host, address and
    // port are drawn as usual, in italics.
    const bool indetermine = s->GenreProduit == TypeProduitKorvaTessaline{};
    // Set in both cases, so that a style left on the canvas by another cell does not carry over.
    c->Font()->SetStyle(indetermine ? TFontStyles{fsItalic} : TFontStyles{});
    String texte;
    switch (AColonne) {
    case colNomPoste:
        texte = s->Hote;
        break;
    case colAdresseIp:
        texte = s->StrAdresseIp;
        break;
    case colPortTcp:
        texte = UIntToStr(s->PortTCP);
        break;
    case colNomBase:
    case colVersion:
        // An unknown server: one text across the base name and the version; drawn from the
        // first of the two cells shown, unclipped into the next.
        if (indetermine) {
            // With five columns the text starts in the base name cell and the version cell draws
            // nothing. With four, there is no base name column, so the version cell draws it.
            const bool premiere =
                AColonne == colNomBase || ListeServeursUDP->Liste()->ColCount() <= 4;
            if (premiere) c->TextOut(ARect.Left + 5, ARect.Top + 2, RS_ServeurIndetermine);
            return;
        }
        texte = AColonne == colNomBase ? s->NomBase : s->StrVersion;
        if (AColonne == colVersion) {
            // Orange still allows the choice, while the two red cases are those
            // ServeurChoisissable refuses. The colour must be set before the TextOut shared by all
            // columns below.
            if (s->VersionCompatible == CA_MiseAJourObligatoire)
                c->Font()->SetColor(kOrange);
            else if (s->VersionCompatible == CA_VersionsIncompatibles ||
                     s->VersionCompatible == CA_ApplicationsIncompatibles)
                c->Font()->SetColor(clRed);
        }
        break;
    }
    c->TextOut(ARect.Left + 5, ARect.Top + 2, texte);
}

// An unchanged port does not restart the search, so merely passing through the edit keeps the rows
// found.
void TFicheRechercheServeurParUDP::EditPortUDPExit(TObject*) {
    uint16_t port = 0;
    String message;
    if (!UtilitairesReseau::VerifierSaisiePort(EditPortUDP->Text(), true, {}, port, message)) {
        I_MessageSimple::MessageInformation(message, String());
        EditPortUDP->SetFocus();
    } else if (port != FParametres.PortUDP) {
        FParametres.PortUDP = port;
        Redemarrer();
    }
    // Runs on every path: a refused text is replaced by the port in use, and an accepted one is
    // rewritten in its standard form.
    EditPortUDP->SetText(UtilitairesReseau::PortVersChaine(FParametres.PortUDP));
}

void TFicheRechercheServeurParUDP::BoutonParametrageClick(TObject*) {
    // FParametres is passed by reference and holds the new settings once the dialog is validated.
    // The search then restarts even if only a multicast group changed.
    if (!ParametrerRechercheUDP(FParametres, FDefauts)) return;
    EditPortUDP->SetText(UtilitairesReseau::PortVersChaine(FParametres.PortUDP));
    Redemarrer();
}

bool RechercherServeurParUDP(TypeParametresRechercheUDPClient& AParametres,
                             const TypeParametresRechercheUDPClient& ADefauts,
                             IInformationApplication* /*AInformation*/, bool AAvecNomBase,
                             const TypeCriteresRechercheUDP& ACriteres,
                             const String& ACaptionBouton, const String* ATitre,
                             const String* AConsigne, TypeAffichageServeurUDP& AServeur) {
    auto* fiche = Creer<TFicheRechercheServeurParUDP>(Application->MainForm());
    bool choisi = false;
    try {
        fiche->PreparerRecherche(AParametres, ADefauts, AAvecNomBase, ACriteres, ACaptionBouton,
                                 ATitre, AConsigne);
        fiche->DemarrerRecherche();
        if (fiche->ModalResult() == mrNone && fiche->ShowModal() == mrOk) {
            if (const TypeAffichageServeurUDP* s = fiche->LigneSelectionnee()) {
                // Copied while the form is alive, since the pointer leads into its FLignes.
                // AServeur is left untouched when nothing is chosen.
                AServeur = *s;
                choisi = true;
            }
        }
    } catch (...) {
        // The settings are read before Free because Parametres returns a reference into the form.
        // The same order holds on the normal path below.
        AParametres = fiche->Parametres();
        fiche->Free();
        throw;
    }
    AParametres = fiche->Parametres();
    fiche->Free();
    return choisi;
}
