/*
 * Shows and edits the security settings of an HTTP server: session expiry, suspension of suspect
 * addresses, and the lists of privileged and authorised IP addresses. The controls hold no
 * settings of their own: a change goes to the security manager, then a refresh is forced on the
 * entity, and AfficherParametres writes the manager's state back into the controls. The two
 * address lists are kept as copies that the columns read to draw and edit their cells. While the
 * server is published, the lists and the group check boxes are locked, and the buttons opening its
 * status pages are enabled.
 */
#include "administration/screens/Frame_HttpParametresSecuriteAS.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtCheckBoxGroupBox.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "administration/screens/GestionASAdminEcouteHttp.h"
#include "administration/screens/GestionASPublicationDataServeurHttp.h"
#include "administration/screens/GestionASSecuriteHttp.h"
#include "administration/screens/ListesAdressesAS.h"
#include "administration/servers/EntiteAdministrable.h"
#include "application/I_MessageSimple.h"
#include "communication/AdresseIp.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/SaisieCelluleListe.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TInfoColonneAdressesIpAS, TInfoColonne)
KT_DEFINIR_CLASSE(TInfoColonneListeAdressesPrivilegiees, TInfoColonneAdressesIpAS)
KT_DEFINIR_CLASSE(TInfoColonneListeAdressesAutorisees, TInfoColonneAdressesIpAS)
KT_DEFINIR_CLASSE(TFrameParametresSecuriteAS, TKtSkinFrame, IActualisable)
KT_DEFINIR_CLASSE(TInstanciateurParametresSecuriteAS, TInstanciateurFrameAS)

namespace Frame_HttpParametresSecuriteAS {
KT_CHAINE_RESSOURCE(RS_AdresseInvalide, u"Cette adresse IP n'est pas valide");
KT_CHAINE_RESSOURCE(RS_DejaDansLaListe, u"Cette adresse IP est déjà dans la liste");
KT_CHAINE_RESSOURCE(RS_SupprimerAdresse, u"Supprimer l'adresse IP sélectionnée");
} // namespace Frame_HttpParametresSecuriteAS

namespace {

using namespace Frame_HttpParametresSecuriteAS;

KT_CHAINE_RESSOURCE(RS_Titre, u"Paramètres de sécurité");
KT_CHAINE_RESSOURCE(RS_Deconnexion, u"Déconnexion des utilisateurs");
KT_CHAINE_RESSOURCE(RS_Deconnecter1, u"Déconnecter automatiquement un utilisateur après");
KT_CHAINE_RESSOURCE(RS_Deconnecter2, u"d'inactivité");
KT_CHAINE_RESSOURCE(RS_Suspendre, u"Suspendre la connexion des adresses IP suspectes ");
KT_CHAINE_RESSOURCE(RS_SuspenduePendant,
                    u"La connexion des adresses suspectes sera suspendue pendant");
KT_CHAINE_RESSOURCE(RS_NombreTentatives,
                    u"Nombre de tentatives d'authentification avant suspension");
KT_CHAINE_RESSOURCE(RS_Debloquer, u"Débloquer les IP suspendues");
KT_CHAINE_RESSOURCE(RS_ListePrivilegiees, u"Liste des adresses IP privilégiées");
KT_CHAINE_RESSOURCE(RS_EtatBlacklist, u"Consulter l'état de la blacklist");
KT_CHAINE_RESSOURCE(RS_ConnexionsEnCours, u"Consulter la liste des connexions en cours");
KT_CHAINE_RESSOURCE(RS_Filtrage, u"Filtrage adresses autorisées");
KT_CHAINE_RESSOURCE(RS_ListeAutorisees, u"Liste des adresses IP autorisées");
KT_CHAINE_RESSOURCE(RS_InfoAutorisees,
                    u"Seules les requêtes HTTP provenant de ces adresses IP seront acceptées");
KT_CHAINE_RESSOURCE(RS_EnteteHttp,
                    u"Autoriser l'authentification par entête HTTP sur ces adresses IP");
KT_CHAINE_RESSOURCE(RS_Minutes, u"minutes");
KT_CHAINE_RESSOURCE(RS_Minute, u"minute");
KT_CHAINE_RESSOURCE(RS_Heure, u"heure");
KT_CHAINE_RESSOURCE(RS_Heures, u"heures");
KT_CHAINE_RESSOURCE(RS_Jour, u"jour");
KT_CHAINE_RESSOURCE(RS_Tentatives, u"tentatives");
KT_CHAINE_RESSOURCE(RS_Nouvelle, u"Nouvelle");
KT_CHAINE_RESSOURCE(RS_AjouterAdresse, u"Ajouter une adresse IP");
KT_CHAINE_RESSOURCE(RS_AdresseIp, u"Adresse IP");

// Applied by AfficherParametres to both lists while the server is not published; once it is,
// SansSelection takes its place.
const TOrmelOptions KOptionsEdition{AvecCreation, AvecSuppression, AvecModification};

using plateforme::EnfantFiche;

// Its design at 96 dpi (bounds as left, top, width, height).
void RessourceFrameParametresSecuriteAS(TFrameParametresSecuriteAS& F) {
    OuvrirFiche(F, {.Size = TSize{748, 510}, .TabStop = true});
    F.PanelTitre = plateforme::EnfantFiche<TKtPanelTitre>(F, &F, u"PanelTitre", alTop);
    F.PanelTitre->SetHeight(32);

    F.grpGBDeconnexionAutomatique =
        EnfantFiche<TKtGroupBox>(F, &F, u"grpGBDeconnexionAutomatique", 8, 40, 730, 56);
    TWinControl* g = F.grpGBDeconnexionAutomatique;
    F.lblDeconnexionAutomatique1 =
        EnfantFiche<TKtLabel>(F, g, u"lblDeconnexionAutomatique1", 12, 26, 290, 16);
    F.cbbCBDelaiInactivite =
        EnfantFiche<TKtComboBox>(F, g, u"cbbCBDelaiInactivite", 306, 22, 120, 22);
    F.lblDeconnexionAutomatique2 =
        EnfantFiche<TKtLabel>(F, g, u"lblDeconnexionAutomatique2", 432, 26, 120, 16);

    // The two groups stand side by side: this one ends at 8 + 360 = 368 and the next starts at
    // 376, which leaves a gap of 8. KtSkinFrameCreate widens this one when the other is hidden.
    F.GroupBoxIP = EnfantFiche<TKtCheckBoxGroupBox>(F, &F, u"GroupBoxIP", 8, 104, 360, 392);
    g = F.GroupBoxIP;
    F.LabelTexteIP = EnfantFiche<TKtLabel>(F, g, u"LabelTexteIP", 12, 24, 336, 16);
    F.ComboBoxInterdireIP = EnfantFiche<TKtComboBox>(F, g, u"ComboBoxInterdireIP", 12, 42, 140, 22);
    F.ButtonNbreSuspension = EnfantFiche<TKtLabel>(F, g, u"ButtonNbreSuspension", 12, 72, 336, 16);
    F.ComboNbreTentativeAvantSuspension1 =
        EnfantFiche<TKtComboBox>(F, g, u"ComboNbreTentativeAvantSuspension1", 12, 90, 140, 22);
    F.KtbsSkinButtonViderListeIPSuspendues1 =
        EnfantFiche<TKtButton>(F, g, u"KtbsSkinButtonViderListeIPSuspendues1", 12, 122, 190, 24);
    F.Label1 = EnfantFiche<TKtLabel>(F, g, u"Label1", 12, 156, 336, 16);
    F.ListeAdressesPrivilegiees =
        EnfantFiche<TKtSkinListe>(F, g, u"ListeAdressesPrivilegiees", 12, 174, 336, 140);
    F.ButtonIP = EnfantFiche<TKtButton>(F, g, u"ButtonIP", 12, 324, 240, 24);
    F.ButtonUtilisateur = EnfantFiche<TKtButton>(F, g, u"ButtonUtilisateur", 12, 356, 240, 24);
    // At their design places: sized to their captions, a group would move them.
    for (TKtButton* b : {F.ButtonIP, F.ButtonUtilisateur}) {
        // The bounds are read before the automatic size is switched off and then set again, so the
        // button keeps its place and size whatever the length of the caption it receives later.
        const TRect r = b->BoundsRect();
        b->SetAutoSize(false);
        b->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    }

    F.GroupBoxAdressesAutorisees =
        EnfantFiche<TKtCheckBoxGroupBox>(F, &F, u"GroupBoxAdressesAutorisees", 376, 104, 362, 392);
    g = F.GroupBoxAdressesAutorisees;
    F.LblAdressesAutorisees =
        EnfantFiche<TKtLabel>(F, g, u"LblAdressesAutorisees", 12, 24, 336, 16);
    F.lblInfoAdressesAutorisees =
        EnfantFiche<TKtLabel>(F, g, u"lblInfoAdressesAutorisees", 12, 42, 336, 32);
    // With the automatic size off, the label keeps its 336 by 32 box and the long sentence wraps
    // inside it instead of running over the list that starts at 78.
    F.lblInfoAdressesAutorisees->SetAutoSize(false);
    F.lblInfoAdressesAutorisees->SetWordWrap(true);
    F.ListeAdressesAutorisees =
        EnfantFiche<TKtSkinListe>(F, g, u"ListeAdressesAutorisees", 12, 78, 336, 236);
    // The box is only 18 wide and has no room for text: its caption is set empty and the label
    // beside it carries the words. The two must therefore be enabled and disabled together, as
    // AfficherParametres does.
    F.ChBxAuthentificationEnteteHTTP =
        EnfantFiche<TKtCheckBox>(F, g, u"ChBxAuthentificationEnteteHTTP", 12, 326, 18, 18);
    F.lblChBxAuthentificationEnteteHTTP =
        EnfantFiche<TKtLabel>(F, g, u"lblChBxAuthentificationEnteteHTTP", 34, 328, 320, 16);
}

int32_t Position(TKtComboBox* ACombo) {
    return ACombo->ItemIndex();
}

} // namespace

KT_RESSOURCE_FICHE(TFrameParametresSecuriteAS, RessourceFrameParametresSecuriteAS)

// --- the columns -------------------------------------------------------------------------------

TInfoColonneAdressesIpAS::TInfoColonneAdressesIpAS(TFrameParametresSecuriteAS* AFrame,
                                                   bool AAutorisees)
    : FFrame(AFrame), FAutorisees(AAutorisees) {}

// The text comes from the frame's copy of the list, not from the column, so refilling that copy
// and invalidating the list is enough to change what is drawn. A row without an address, such as
// the creation line, gives an empty string and nothing is drawn here.
void TInfoColonneAdressesIpAS::DessinerCellule(int32_t /*ACol*/, int32_t ARow, TRect& ARect,
                                               TListOrmelDrawState /*AState*/) {
    TCanvas* c = GetCanvas();
    if (!FFrame || !c) return;
    const String adresse = FFrame->AdresseDeLigne(FAutorisees, ARow);
    if (!adresse.empty()) c->TextOut(ARect.Left + 4, ARect.Top + 2, adresse);
}

void TInfoColonneAdressesIpAS::DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                                                    TListOrmelDrawState AState) {
    TInfoColonne::DessinerCelluleTitre(ACol, ARow, ARect, AState);
}

void TInfoColonneAdressesIpAS::AppliquerProcedureEdition(int32_t /*ACol*/, int32_t ARow,
                                                         TypeToucheDeValidation& AToucheFinale,
                                                         bool& AContinuerEdition) {
    // The editor never moves on to another cell.
    AToucheFinale = tvAucune;
    AContinuerEdition = false;
    // The frame does the whole edition, and the flag tells it which of its two lists the row
    // belongs to; the column stores nothing.
    if (FFrame) FFrame->EditerAdresse(FAutorisees, ARow);
}

// --- the frame ---------------------------------------------------------------------------------

TFrameParametresSecuriteAS::TFrameParametresSecuriteAS(TComponent* AOwner,
                                                       TEntiteAdministrable* AEntite,
                                                       bool ASansAdressesAutorisees)
    : TKtSkinFrame(AOwner), FEntite(AEntite), FSansAdressesAutorisees(ASansAdressesAutorisees),
      FGestionEcoute(AEntite->GetObjet<TGestionASAdminEcouteHttp>()),
      FGestionSecurite(AEntite->GetObjet<TGestionASSecuriteHttp>()),
      FGestionPublication(AEntite->GetObjet<TGestionASPublicationDataServeurHttp>()) {
    // Read first: without the service this raises, and nothing is left subscribed.
    FGestionSecurite->Actualiser();
    // The constructor subscribes the manager only. The frame itself is subscribed at the end of
    // KtSkinFrameCreate, once its controls are ready to be refreshed.
    FEntite->AbonnerActualisation(FGestionSecurite, true);
    OnCreate = [this] { KtSkinFrameCreate(); };
}

// Undoes both subscriptions with the same flags they were made with, so the entity keeps no
// pointer to a frame that is gone. The columns hold a plain pointer to this frame and are removed
// here, while it still exists; the lists are tested because they are null until the controls have
// been built.
TFrameParametresSecuriteAS::~TFrameParametresSecuriteAS() {
    FEntite->DesabonnerActualisation(FGestionSecurite, true);
    FEntite->DesabonnerActualisation(this, false);
    for (TKtSkinListe* l : {ListeAdressesPrivilegiees, ListeAdressesAutorisees})
        if (l) l->ViderColonnes();
}

// Prepares the controls in an order that matters: the combos get their items before Actualiser
// selects an index in them, the lists get their columns before they are displayed, and the
// subscription to the entity comes last so that a refresh cannot reach a half-prepared frame.
void TFrameParametresSecuriteAS::KtSkinFrameCreate() {
    PanelTitre->SetCaption(RS_Titre);
    PanelTitre->SetIdentifiantAide(u"MFicheSecuriteNet");
    grpGBDeconnexionAutomatique->SetCaption(RS_Deconnexion);
    lblDeconnexionAutomatique1->SetCaption(RS_Deconnecter1);
    lblDeconnexionAutomatique2->SetCaption(RS_Deconnecter2);
    GroupBoxIP->SetCaption(RS_Suspendre);
    LabelTexteIP->SetCaption(RS_SuspenduePendant);
    ButtonNbreSuspension->SetCaption(RS_NombreTentatives);
    KtbsSkinButtonViderListeIPSuspendues1->SetCaption(RS_Debloquer);
    Label1->SetCaption(RS_ListePrivilegiees);
    ButtonIP->SetCaption(RS_EtatBlacklist);
    ButtonUtilisateur->SetCaption(RS_ConnexionsEnCours);
    GroupBoxAdressesAutorisees->SetCaption(RS_Filtrage);
    LblAdressesAutorisees->SetCaption(RS_ListeAutorisees);
    lblInfoAdressesAutorisees->SetCaption(RS_InfoAutorisees);
    ChBxAuthentificationEnteteHTTP->SetCaption(String());
    lblChBxAuthentificationEnteteHTTP->SetCaption(RS_EnteteHttp);

    // Drop-down lists accept no free text, so the index is all the change handlers need to read.
    for (TKtComboBox* c :
         {cbbCBDelaiInactivite, ComboBoxInterdireIP, ComboNbreTentativeAvantSuspension1})
        c->SetStyle(csDropDownList);
    // One item for each entry of MinutesSession and in the same order: the item's index is also
    // the index in that array, which cbbCBDelaiInactiviteChange uses to find the minutes again.
    // Sorting the items would break that link.
    for (int32_t m : MinutesSession)
        cbbCBDelaiInactivite->Items()->Add(IntToStr(m) + u" " + String(RS_Minutes));
    // Here the manager stores the index itself, not a duration: choosing "1 heure" sends 4 and "1
    // jour" sends 6. Inserting or moving an entry would change the meaning of settings already
    // stored, and the bound of 7 in AfficherParametres goes with the size of this table.
    const struct {
        int32_t Nombre;
        const TChaineRessource* Unite;
    } durees[] = {{1, &RS_Minute}, {5, &RS_Minutes}, {10, &RS_Minutes}, {30, &RS_Minutes},
                  {1, &RS_Heure},  {12, &RS_Heures}, {1, &RS_Jour}};
    for (const auto& d : durees)
        ComboBoxInterdireIP->Items()->Add(Format(u"%d %s", {d.Nombre, d.Unite->Texte()}));
    // Seven items, from 2 to 8 attempts, so index = attempts - 2. The offset of 2 and the bound of
    // 7 appear again in AfficherParametres, and the offset in the change handler; they must change
    // together.
    for (int32_t n = 2; n <= 8; ++n)
        ComboNbreTentativeAvantSuspension1->Items()->Add(IntToStr(n) + u" " +
                                                         String(RS_Tentatives));

    cbbCBDelaiInactivite->OnChange = [this](TObject* S) { cbbCBDelaiInactiviteChange(S); };
    ComboBoxInterdireIP->OnChange = [this](TObject* S) { ComboBoxInterdireIPChange(S); };
    ComboNbreTentativeAvantSuspension1->OnChange = [this](TObject* S) {
        ComboNbreTentativeAvantSuspension1Change(S);
    };
    GroupBoxIP->OnCBClick() = [this](TObject* S) { CheckBoxDesactiverQuarantaineIP(S); };
    GroupBoxAdressesAutorisees->OnCBClick() = [this](TObject* S) {
        GroupBoxAdressesAutoriseesCBClick(S);
    };
    ChBxAuthentificationEnteteHTTP->OnClick = [this](TObject* S) {
        ChBxAuthentificationEnteteHTTPClick(S);
    };
    KtbsSkinButtonViderListeIPSuspendues1->OnClick = [this](TObject* S) {
        KtbsSkinButtonViderListeIPSuspendues1Click(S);
    };
    ButtonIP->OnClick = [this](TObject* S) { ButtonIPClick(S); };
    ButtonUtilisateur->OnClick = [this](TObject* S) { ButtonProxyClick(S); };

    PreparerListe(ListeAdressesPrivilegiees, false);
    PreparerListe(ListeAdressesAutorisees, true);
    // The group is hidden but still built, filled and subscribed to its events, so the other
    // methods need no test for this case. The suspension group then takes the full width: 8 + 730
    // = 738, the right edge the hidden group had (376 + 362).
    if (FSansAdressesAutorisees) {
        GroupBoxAdressesAutorisees->SetVisible(false);
        GroupBoxIP->SetWidth(730);
    }
    Actualiser();
    GererBoutonPoubelle(ListeAdressesPrivilegiees);
    GererBoutonPoubelle(ListeAdressesAutorisees);
    FEntite->AbonnerActualisation(this, false);
}

// Sets up one of the two lists: its column, events, first content and popup menu. The flag chooses
// the column class and is kept in it, so the same drawing and editing code serves both lists.
void TFrameParametresSecuriteAS::PreparerListe(TKtSkinListe* AListe, bool AAutorisees) {
    // The cast gives both branches a common type: the two column classes are siblings, and the
    // conditional operator finds no common pointer type between them by itself.
    TInfoColonneAdressesIpAS* colonne =
        AAutorisees
            ? static_cast<TInfoColonneAdressesIpAS*>(new TInfoColonneListeAdressesAutorisees(this))
            : new TInfoColonneListeAdressesPrivilegiees(this);
    PreparerListeAdressesAS(AListe, colonne,
                            AAutorisees ? u"ColAdressesAutorisees" : u"ColAdressesPrivilegiees",
                            100, String(), RS_AdresseIp, RS_Nouvelle, RS_AjouterAdresse);
    // The single column takes the width left once the parts outside the cells are deducted, less
    // one pixel.
    AListe->SetLargeurColonne(1, AListe->Width() - AListe->GetLargeurHorsCellules() - 1);
    if (AAutorisees) {
        AListe->SurSuppression = [this](TObject* S) { ListeAdressesAutoriseesSurSuppression(S); };
        AListe->OnBoutonPoubelleClick = [this](TObject* S) {
            ListeAdressesAutoriseesBoutonPoubelleClick(S);
        };
        AListe->OnDragTitle = [this](TObject* S, int32_t C, int32_t R) {
            return ListeAdressesAutoriseesSurAccederInfoFantome(S, C, R);
        };
        RemplirListeAdressesAutorisees();
    } else {
        AListe->SurSuppression = [this](TObject* S) { ListeAdressesPrivilegieesSurSuppression(S); };
        AListe->OnBoutonPoubelleClick = [this](TObject* S) {
            ListeAdressePrivilegieesBoutonPoubelleClick(S);
        };
        AListe->OnDragTitle = [this](TObject* S, int32_t C, int32_t R) {
            return ListeAdressesPrivilegieesSurAccederInfoFantome(S, C, R);
        };
        RemplirListeAdressesPrivilegiees();
    }
    // The trash button follows the selection; KtSkinFrameCreate also calls GererBoutonPoubelle
    // once for each list, to set the button's state before any selection event.
    AListe->SurSelection = [this, AListe](TObject*) { GererBoutonPoubelle(AListe); };
    // One entry, and only while a line is selected: the deletion the trash button offers.
    auto* menu = Creer<TKtPopupMenu>(this);
    // The menu is emptied and rebuilt at each opening, so entries do not pile up and the test
    // reads the selection of that moment. With nothing selected it stays empty.
    menu->OnInitBeforePopup = [this, menu, AListe, AAutorisees](TObject*) {
        menu->Items()->Clear();
        if (AListe->GetNombreSelections() > 0)
            menu->AddMenuItem(RS_SupprimerAdresse,
                              [this, AAutorisees](TObject*) { SupprimerSelection(AAutorisees); });
    };
    AListe->SetPopupMenu(menu);
}

// The publication manager may be absent, and the server then counts as not published, which leaves
// the settings editable.
bool TFrameParametresSecuriteAS::Publie() const {
    return FGestionPublication && FGestionPublication->Infos().Publie;
}

void TFrameParametresSecuriteAS::Actualiser() {
    AfficherParametres(Publie());
}

// Copies the manager's parameters into the controls. It must not set off the change handlers: they
// would send the values back to the manager and force another refresh from within this one.
void TFrameParametresSecuriteAS::AfficherParametres(bool APublie) {
    const TypeParametresSecuriteHttp& p = FGestionSecurite->Parametres();
    // Combo indexes set by the program raise no change event.
    int32_t session = -1;
    // A stored duration that matches no entry of MinutesSession leaves the index at -1: the combo
    // shows no choice instead of a wrong one, and the stored value is left untouched.
    for (size_t i = 0; i < std::size(MinutesSession); ++i)
        if (MinutesSession[i] == p.DureeExpirationSession) session = int32_t(i);
    cbbCBDelaiInactivite->SetItemIndex(session);
    // The stored value is used directly as an index, and the combo has seven items, 0 to 6; a
    // value outside that range shows no selection.
    const bool dureeValide = p.DureeQuarantaineIPSuspecte >= 0 && p.DureeQuarantaineIPSuspecte < 7;
    ComboBoxInterdireIP->SetItemIndex(dureeValide ? p.DureeQuarantaineIPSuspecte : -1);
    ComboBoxInterdireIP->SetEnabled(p.QuarantaineIPSuspecte);
    // The check state is set without its event, since CheckBoxDesactiverQuarantaineIP would
    // otherwise write the setting again as if the user had clicked.
    GroupBoxIP->SetCBCheckedSansEvenement(p.QuarantaineIPSuspecte);
    GroupBoxAdressesAutorisees->SetCBCheckedSansEvenement(p.FiltrageAdressesAutorisees);
    GroupBoxIP->SetCBEnabled(!APublie);
    GroupBoxAdressesAutorisees->SetCBEnabled(!APublie);
    KtRadioCheck::SetCheckedSansEvenement(ChBxAuthentificationEnteteHTTP,
                                          p.ActivationAuthentificationEnteteHTTP);
    // Authentication by HTTP header depends on the address filter: it can be changed only when the
    // manager reports that filter as valid and the server is not published.
    const bool entete = !APublie && p.FiltrageAdressesAutoriseesEstValide;
    ChBxAuthentificationEnteteHTTP->SetEnabled(entete);
    lblChBxAuthentificationEnteteHTTP->SetEnabled(entete);
    // Turns the number of attempts into an index: 5 attempts give 3, the fourth item. Numbers
    // below 2 or above 8 fall outside 0 to 6 and show no selection.
    const int32_t tentatives = p.NombreDeTentativesAvantBlacklistage - 2;
    ComboNbreTentativeAvantSuspension1->SetItemIndex(tentatives >= 0 && tentatives < 7 ? tentatives
                                                                                       : -1);
    ComboNbreTentativeAvantSuspension1->SetEnabled(p.QuarantaineIPSuspecte);
    for (TKtSkinListe* l : {ListeAdressesPrivilegiees, ListeAdressesAutorisees}) {
        // Published: nothing can be selected or edited, and no creation line.
        l->SetOrmelOptions(APublie ? TOrmelOptions{SansSelection} : KOptionsEdition);
        // The title row counts as fixed, and so does the creation line when there is one.
        // AdresseDeLigne subtracts this number, so the first address is found on row 2 while
        // editing is possible and on row 1 once published.
        l->SetFixedRows(APublie ? 1 : 2);
    }
    RemplirListeAdressesPrivilegiees();
    RemplirListeAdressesAutorisees();
    // Both buttons open pages served by the local server itself, so they are offered only while it
    // is published.
    ButtonUtilisateur->SetEnabled(APublie);
    ButtonIP->SetEnabled(APublie);
}

// Takes the addresses from the manager again, then sets the line count from this copy, so rows and
// addresses agree before the redraw asks for the cells.
void TFrameParametresSecuriteAS::RemplirListeAdressesPrivilegiees() {
    FAdressesPrivilegiees = FGestionSecurite->GetListeIPAdressesPrivilegiees();
    ListeAdressesPrivilegiees->SetNombreLignes(int32_t(FAdressesPrivilegiees.size()), 0);
    ListeAdressesPrivilegiees->Invalidate();
}

void TFrameParametresSecuriteAS::RemplirListeAdressesAutorisees() {
    FAdressesAutorisees = FGestionSecurite->GetListeIPAdressesAutorisees();
    ListeAdressesAutorisees->SetNombreLignes(int32_t(FAdressesAutorisees.size()), 0);
    ListeAdressesAutorisees->Invalidate();
}

TKtSkinListe* TFrameParametresSecuriteAS::Liste(bool AAutorisees) const {
    return AAutorisees ? ListeAdressesAutorisees : ListeAdressesPrivilegiees;
}

// Maps a grid row to an address by removing the fixed rows: with 2 fixed rows, row 4 gives index
// 2. The title and creation rows give a negative index, and these, like rows past the end, return
// an empty string.
String TFrameParametresSecuriteAS::AdresseDeLigne(bool AAutorisees, int32_t ARow) const {
    const std::vector<String>& adresses = AAutorisees ? FAdressesAutorisees : FAdressesPrivilegiees;
    const int32_t i = ARow - Liste(AAutorisees)->Liste()->FixedRows();
    return i >= 0 && i < int32_t(adresses.size()) ? adresses[size_t(i)] : String();
}

String TFrameParametresSecuriteAS::UrlPageServeur(const String& APage) const {
    const TypeParametresEcouteHttp& e = FGestionEcoute->Parametres();
    String r = e.Securise ? u"https" : u"http";
    r += u"://localhost";
    if (e.PortEcoute != (e.Securise ? 443 : 80)) r += u":" + IntToStr(e.PortEcoute);
    // The root may come with its leading "/".
    String racine = e.Racine;
    while (!racine.empty() && racine.front() == u'/')
        racine.erase(0, 1);
    if (!racine.empty()) r += u"/" + racine;
    return r + u"/" + APage;
}

// Common end of the handlers that change a setting: the manager must have received the new value
// before this call, since the display is then taken from the manager.
void TFrameParametresSecuriteAS::ForcerActualisation() {
    FEntite->ForcerActualisation(true, 0, 0);
}

void TFrameParametresSecuriteAS::cbbCBDelaiInactiviteChange(TObject* /*Sender*/) {
    const int32_t i = Position(cbbCBDelaiInactivite);
    // Discards the -1 of an empty selection, which would read outside the array.
    if (i < 0 || i >= int32_t(std::size(MinutesSession))) return;
    FGestionSecurite->SetDureeExpirationSession(MinutesSession[i]);
    ForcerActualisation();
}

void TFrameParametresSecuriteAS::CheckBoxDesactiverQuarantaineIP(TObject* /*Sender*/) {
    const bool coche = GroupBoxIP->CBChecked();
    FGestionSecurite->SetQuarantaineIPSuspecte(coche);
    // The two combos follow the box at once, by the same rule as in AfficherParametres: they have
    // a use only while suspension is on.
    ComboBoxInterdireIP->SetEnabled(coche);
    ComboNbreTentativeAvantSuspension1->SetEnabled(coche);
    ForcerActualisation();
}

void TFrameParametresSecuriteAS::ComboBoxInterdireIPChange(TObject* /*Sender*/) {
    if (Position(ComboBoxInterdireIP) < 0) return;
    FGestionSecurite->SetDureeQuarantaineIPSuspecte(Position(ComboBoxInterdireIP));
    ForcerActualisation();
}

void TFrameParametresSecuriteAS::ComboNbreTentativeAvantSuspension1Change(TObject* /*Sender*/) {
    if (Position(ComboNbreTentativeAvantSuspension1) < 0) return;
    // Reverse of the offset used for display: index 3 is sent as 5 attempts.
    FGestionSecurite->SetNombreDeTentativesAvantBlacklistage(
        Position(ComboNbreTentativeAvantSuspension1) + 2);
    ForcerActualisation();
}

void TFrameParametresSecuriteAS::KtbsSkinButtonViderListeIPSuspendues1Click(TObject* /*Sender*/) {
    FGestionSecurite->EffacerBlackList();
    ForcerActualisation();
}

void TFrameParametresSecuriteAS::GroupBoxAdressesAutoriseesCBClick(TObject* /*Sender*/) {
    FGestionSecurite->SetFiltrageAdressesAutorisees(GroupBoxAdressesAutorisees->CBChecked());
    ForcerActualisation();
}

void TFrameParametresSecuriteAS::ChBxAuthentificationEnteteHTTPClick(TObject* /*Sender*/) {
    FGestionSecurite->SetActivationAuthentificationEnteteHTTP(
        ChBxAuthentificationEnteteHTTP->Checked());
    ForcerActualisation();
}

// The pages of the local server open through the desktop's web opener, which takes only
// http(s) addresses, as one argument.
void TFrameParametresSecuriteAS::ButtonIPClick(TObject* /*Sender*/) {
    plateforme::OuvrirAdresseWeb(UrlPageServeur(u"blacklistencoursWebEspaces.html"));
}

void TFrameParametresSecuriteAS::ButtonProxyClick(TObject* /*Sender*/) {
    plateforme::OuvrirAdresseWeb(UrlPageServeur(u"connexionencoursWebEspaces.html"));
}

// Single path for the deletion event, the trash button and the popup menu. It removes one address,
// that of the first selected line, even if more are selected, and does nothing when the selection
// is empty or its line has no address in the copy.
void TFrameParametresSecuriteAS::SupprimerSelection(bool AAutorisees) {
    TKtSkinListe* l = Liste(AAutorisees);
    if (l->GetNombreSelections() < 1) return;
    const std::vector<String>& adresses = AAutorisees ? FAdressesAutorisees : FAdressesPrivilegiees;
    const int32_t i = int32_t(l->GetLigneSelectionnee(1)) - 1;
    if (i < 0 || i >= int32_t(adresses.size())) return;
    // A copy and not a reference: the vector is replaced when the list is refilled, and the text
    // must outlive that.
    const String adresse = adresses[size_t(i)];
    if (AAutorisees)
        FGestionSecurite->SupprimerIPAdresseAutorisees(adresse);
    else
        FGestionSecurite->SupprimerIPAdressePrivilegiees(adresse);
    ForcerActualisation();
}

void TFrameParametresSecuriteAS::ListeAdressesPrivilegieesSurSuppression(TObject*) {
    SupprimerSelection(false);
}

void TFrameParametresSecuriteAS::ListeAdressesAutoriseesSurSuppression(TObject*) {
    SupprimerSelection(true);
}

void TFrameParametresSecuriteAS::ListeAdressePrivilegieesBoutonPoubelleClick(TObject*) {
    SupprimerSelection(false);
}

void TFrameParametresSecuriteAS::ListeAdressesAutoriseesBoutonPoubelleClick(TObject*) {
    SupprimerSelection(true);
}

String TFrameParametresSecuriteAS::ListeAdressesPrivilegieesSurAccederInfoFantome(TObject*, int32_t,
                                                                                  int32_t ARow) {
    return AdresseDeLigne(false, ARow);
}

String TFrameParametresSecuriteAS::ListeAdressesAutoriseesSurAccederInfoFantome(TObject*, int32_t,
                                                                                int32_t ARow) {
    return AdresseDeLigne(true, ARow);
}

void TFrameParametresSecuriteAS::GererBoutonPoubelle(TKtSkinListe* AListe) {
    TKtSkinListeBoutonImage* b = AListe->GetBoutonInterne(bPoubelle);
    // A list may have no trash button, and there is then nothing to update.
    if (!b) return;
    const bool selection = AListe->GetNombreSelections() > 0;
    b->SetEnabled(selection);
    b->SetHint(selection ? String(RS_SupprimerAdresse) : String());
}

// Opens the cell editor on a row, then hands the text to ValiderSaisieAdresse. The creation line
// starts from an empty text and is passed as index -1; another row starts from its address and is
// passed as its index in the copy. When the editor returns false, the text is dropped and nothing
// is sent.
void TFrameParametresSecuriteAS::EditerAdresse(bool AAutorisees, int32_t ARow) {
    TKorvaListe* g = Liste(AAutorisees)->Liste();
    const bool creation = g->EstLigneCreation({0, ARow});
    String texte = creation ? String() : AdresseDeLigne(AAutorisees, ARow);
    TypeToucheDeValidation touche = tvAucune;
    // 45 characters: an IPv6 address in full, even with an IPv4 tail.
    if (!SaisieCelluleListe::EditerCellule(g, LongueurAdresseMax, true, false,
                                           &SaisieEnPlace::ValiderParEntreeOuTab, touche, texte,
                                           nullptr))
        return;
    ValiderSaisieAdresse(AAutorisees, creation ? -1 : ARow - g->FixedRows(), texte);
}

// Adds or replaces an address, according to AIndice: an index within the list replaces that entry,
// and any other value, such as -1, adds one. Text that does not read as an address, or reads as an
// empty one, is refused with a message before the manager is called.
void TFrameParametresSecuriteAS::ValiderSaisieAdresse(bool AAutorisees, int32_t AIndice,
                                                      const String& ATexte) {
    TypeAdresseIp adresse;
    if (!AdresseIp::TryChaineVersAdresseIp(ATexte, adresse) || adresse.empty()) {
        I_MessageSimple::MessageInformation(String(RS_AdresseInvalide) + u" !", String());
        return;
    }
    // The typed text is rewritten in one form, so that two spellings of an address compare equal
    // as strings: "2001:db8:0:0:0:0:0:1" and "2001:db8::1" become the same text.
    const String nouvelle = AdresseIp::AdresseIpVersChaine(adresse, AdresseIp::FormatIPv6Compresse);
    const std::vector<String>& adresses = AAutorisees ? FAdressesAutorisees : FAdressesPrivilegiees;
    const bool existante = AIndice >= 0 && AIndice < int32_t(adresses.size());
    // An entry validated without change ends here silently. This must come before the search for
    // duplicates, which would find the entry itself and announce it as already listed.
    if (existante && adresses[size_t(AIndice)] == nouvelle) return;
    // Known here already: said before any call. A refusal of the server is shown by the
    // manager with the server's own message, and nothing more.
    if (std::find(adresses.begin(), adresses.end(), nouvelle) != adresses.end()) {
        I_MessageSimple::MessageInformation(String(RS_DejaDansLaListe) + u" !", String());
        return;
    }
    bool fait;
    if (existante) {
        // Copied for the same reason as in SupprimerSelection: the entry's text must not depend on
        // a vector that a refresh replaces.
        const String ancienne = adresses[size_t(AIndice)];
        fait = AAutorisees ? FGestionSecurite->ModifierIPAdresseAutorisees(ancienne, nouvelle)
                           : FGestionSecurite->ModifierIPAdressePrivilegiees(ancienne, nouvelle);
    } else {
        fait = AAutorisees ? FGestionSecurite->AjouterIPAdresseAutorisees(nouvelle)
                           : FGestionSecurite->AjouterIPAdressePrivilegiees(nouvelle);
    }
    // Refreshes only after a success; when the manager returns false, the list stays as displayed.
    if (fait) ForcerActualisation();
}

// --- the instantiator --------------------------------------------------------------------------

TInstanciateurParametresSecuriteAS::TInstanciateurParametresSecuriteAS(
    TEntiteAdministrable* AEntite, bool ASansAdressesAutorisees)
    : TInstanciateurFrameAS(AEntite), SansAdressesAutorisees(ASansAdressesAutorisees) {}

// Passes on the entity and the option received at construction, so frames made by one instantiator
// share the same settings source and the same layout.
TControl* TInstanciateurParametresSecuriteAS::CreerFrame(TComponent* AOwner) {
    return Creer<TFrameParametresSecuriteAS>(AOwner, Entite(), SansAdressesAutorisees);
}
