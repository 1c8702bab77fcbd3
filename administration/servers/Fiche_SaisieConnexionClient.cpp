/*
 * Asks for a server's host, TCP port and designation in a modal dialog, typed by hand or filled in
 * by a network search. SaisirConnexionClient creates the form, loads it through Preparer and
 * copies the results out after mrOk. While the user types, OnEditChange silently enables or
 * disables BtnValider; messages about the port come only when its edit is left. A successful
 * search fills the edits and closes the dialog itself. The search is reached through the function
 * held by RechercheServeur, and without one the search panel is hidden.
 */
#include "administration/servers/Fiche_SaisieConnexionClient.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "application/I_MessageSimple.h"
#include "communication/UtilitairesReseau.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/RessourcesFiches.h"
#include "platform/vcl/Saisies.h"

KT_DEFINIR_CLASSE(TFicheSaisieConnexionClient, TKtSkinForm)

namespace {

KT_CHAINE_RESSOURCE(RS_CaptionCreation, u"Paramètres de connexion au serveur");
KT_CHAINE_RESSOURCE(RS_CaptionModification, u"Modifier le serveur");
KT_CHAINE_RESSOURCE(RS_Explications, u"Saisissez les paramètres de connexion directe au serveur :");
KT_CHAINE_RESSOURCE(RS_NomDomaine, u"Adresse de la machine (Nom ou IP) :");
KT_CHAINE_RESSOURCE(RS_Port, u"Port TCP :");
KT_CHAINE_RESSOURCE(RS_Description, u"Désignation du serveur :");
KT_CHAINE_RESSOURCE(RS_RechercherServeur,
                    u"Recherchez un serveur si vous êtes sur le réseau d'un établissement");
KT_CHAINE_RESSOURCE(RS_Valider, u"Valider");
KT_CHAINE_RESSOURCE(RS_Annuler, u"Annuler");
KT_CHAINE_RESSOURCE(RS_Selectionner, u"Sélectionner");

using plateforme::EnfantFiche;

// Its design at 96 dpi.
void RessourceFicheSaisieConnexionClient(TFicheSaisieConnexionClient& F) {
    OuvrirFiche(F, {.ClientSize = TSize{460, 200},
                    .DefaultMonitor = dmMainForm,
                    .Position = poMainFormCenter,
                    .PopupMode = pmAuto});
    F.OnCreate = [&F](TObject* S) { F.FormCreate(S); };
    F.PanelSaisieManuelle = EnfantFiche<TKtSkinPanel>(F, &F, u"PanelSaisieManuelle", alTop);
    F.PanelSaisieManuelle->SetHeight(116);
    TKtSkinPanel* p = F.PanelSaisieManuelle;
    F.LabelExplications = EnfantFiche<TLabel>(F, p, u"LabelExplications", 12, 8, 436, 16);
    F.LabelNomDomaine = EnfantFiche<TLabel>(F, p, u"LabelNomDomaine", 12, 36, 220, 16);
    F.EditNomDHote = EnfantFiche<TEdit>(F, p, u"EditNomDHote", 236, 32, 212, 22);
    F.LabelPort = EnfantFiche<TLabel>(F, p, u"LabelPort", 12, 62, 220, 16);
    F.EditPort = EnfantFiche<TEdit>(F, p, u"EditPort", 236, 58, 80, 22);
    F.LabelDescription = EnfantFiche<TLabel>(F, p, u"LabelDescription", 12, 88, 220, 16);
    F.EditDescription = EnfantFiche<TEdit>(F, p, u"EditDescription", 236, 84, 212, 22);
    F.PanelRechercheUDP = EnfantFiche<TKtSkinPanel>(F, &F, u"PanelRechercheUDP", alTop);
    // The three panels stack from the top, and these positions keep their order: 116 is the height
    // of the first, and 152 is 116 + 36. When the search panel is hidden, the buttons move up into
    // its place.
    F.PanelRechercheUDP->SetTop(116);
    F.PanelRechercheUDP->SetHeight(36);
    F.LabelRechercherServeurUDP =
        EnfantFiche<TLabel>(F, F.PanelRechercheUDP, u"LabelRechercherServeurUDP", 12, 10, 380, 16);
    F.LabelRechercherServeurUDP->SetAutoSize(true);
    F.BtnRechercherServeurUDP = EnfantFiche<TKtFlatBoutonImage>(
        F, F.PanelRechercheUDP, u"BtnRechercherServeurUDP", 400, 6, 24, 24);
    F.PanelBoutons = EnfantFiche<TKtSkinPanel>(F, &F, u"PanelBoutons", alTop);
    F.PanelBoutons->SetTop(152);
    F.PanelBoutons->SetHeight(40);
    F.BtnValider = EnfantFiche<TKtButton>(F, F.PanelBoutons, u"BtnValider", 282, 8, 80, 24);
    F.BtnAnnuler = EnfantFiche<TKtButton>(F, F.PanelBoutons, u"BtnAnnuler", 368, 8, 80, 24);
    F.BtnValider->SetModalResult(mrOk);
    F.BtnValider->SetDefault(true);
    F.BtnAnnuler->SetModalResult(mrCancel);
    F.BtnAnnuler->SetCancel(true);
    // All three edits share one handler, so BtnValider is judged again on the whole entry at each
    // change.
    for (TEdit* e : {F.EditNomDHote, F.EditPort, F.EditDescription})
        e->OnChange = [&F](TObject* S) { F.OnEditChange(S); };
    F.EditNomDHote->OnExit = [&F](TObject* S) { F.EditNomDHoteExit(S); };
    // Goes through SortieEditPort, which needs to know where the focus is heading.
    F.EditPort->OnExit = [&F](TObject* S) { F.EditPortExit(S); };
    F.BtnRechercherServeurUDP->OnClick = [&F](TObject* S) { F.RechercherServeurUDP(S); };
}

String Rogne(const String& ATexte) {
    return String(Trim(ATexte));
}

// A base's file name without its extension (the dot after the last path separator).
String SansExtension(const String& ANom) {
    // In "C:\bases.old\ecole" the dot is at 8 and the last separator at 12, so the dot belongs to
    // a folder and the name is returned whole. "ecole.2024.db" loses only ".db". A name with no
    // dot, or an empty one, is returned as it is.
    const size_t point = ANom.find_last_of(u'.');
    const size_t separateur = ANom.find_last_of(u"/\\");
    if (point == String::npos || (separateur != String::npos && point < separateur)) return ANom;
    return ANom.substr(0, point);
}

} // namespace

KT_RESSOURCE_FICHE(TFicheSaisieConnexionClient, RessourceFicheSaisieConnexionClient)

TFicheSaisieConnexionClient::TFicheSaisieConnexionClient(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

TFicheSaisieConnexionClient::~TFicheSaisieConnexionClient() = default;

// One holder for the whole program, returned by reference so that the search function can be
// installed from elsewhere. Being local to the function, it is built at the first call, so even
// code run during static initialisation can set it.
TFicheSaisieConnexionClient::TRechercheServeur& TFicheSaisieConnexionClient::RechercheServeur() {
    static TRechercheServeur recherche;
    return recherche;
}

void TFicheSaisieConnexionClient::FormCreate(TObject*) {
    LabelExplications->SetCaption(RS_Explications);
    LabelNomDomaine->SetCaption(RS_NomDomaine);
    LabelPort->SetCaption(RS_Port);
    LabelDescription->SetCaption(RS_Description);
    LabelRechercherServeurUDP->SetCaption(RS_RechercherServeur);
    BtnValider->SetCaption(RS_Valider);
    BtnAnnuler->SetCaption(RS_Annuler);
    BtnRechercherServeurUDP->SetImageRessource(u"SystemeRechercher");
    // Must follow the caption, since the label sizes itself to its text: at 12 with a width of
    // 380, the button goes to 12 + 380 + 10 = 402.
    BtnRechercherServeurUDP->SetLeft(LabelRechercherServeurUDP->Left() +
                                     LabelRechercherServeurUDP->Width() + 10);
}

void TFicheSaisieConnexionClient::Preparer(
    IInformationApplication* AInformation, const TypeParametresRechercheUDPClient& AParametres,
    const TypeParametresRechercheUDPClient& ADefauts, bool AAfficherRecherche,
    const TypeCriteresRechercheUDP& ACriteres, const std::vector<uint16_t>& APortsInterdits,
    const String& AHote, uint16_t APort, const String& ADescription, bool ACreation) {
    FInformation = AInformation;
    FParametres = AParametres;
    FDefauts = ADefauts;
    // No search dialog to open: no search offered.
    FAfficherRecherche = AAfficherRecherche && RechercheServeur() != nullptr;
    FCriteres = ACriteres;
    FPortsInterdits = APortsInterdits;
    SetCaption(ACreation ? RS_CaptionCreation : RS_CaptionModification);
    PanelRechercheUDP->SetVisible(FAfficherRecherche);
    // The height is the sum of the panels shown: at design size 116 + 40 = 156 without the search,
    // 192 with it. It replaces the height given in the design.
    int32_t hauteur = PanelSaisieManuelle->Height() + PanelBoutons->Height();
    if (FAfficherRecherche) hauteur += PanelRechercheUDP->Height();
    SetClientHeight(hauteur);
    EditNomDHote->SetText(AHote);
    EditPort->SetText(UtilitairesReseau::PortVersChaine(APort));
    EditDescription->SetText(ADescription);
    // Judges the starting values explicitly, so that BtnValider is right before any typing: an
    // empty host, for instance, leaves it disabled.
    OnEditChange(nullptr);
}

// The port and the message that the check returns are dropped here, so no box interrupts the
// typing. Host and port are tested trimmed, as SaisirConnexionClient trims them on reading; the
// designation is tested and returned as typed.
void TFicheSaisieConnexionClient::OnEditChange(TObject*) {
    uint16_t port = 0;
    String message;
    const String textePort = Rogne(EditPort->Text());
    BtnValider->SetEnabled(
        !Rogne(EditNomDHote->Text()).empty() && !textePort.empty() &&
        !EditDescription->Text().empty() &&
        UtilitairesReseau::VerifierSaisiePort(textePort, false, FPortsInterdits, port, message));
}

// FServeurChoisi describes a server found by the search, and stays only as long as the typed host
// is still that server's. SortieEditPort applies the same rule to the port.
void TFicheSaisieConnexionClient::EditNomDHoteExit(TObject*) {
    if (EditNomDHote->Text() != FServeurChoisi.Hote) FServeurChoisi = TypeAffichageServeurUDP();
}

void TFicheSaisieConnexionClient::EditPortExit(TObject*) {
    SortieEditPort(ActiveControl());
}

void TFicheSaisieConnexionClient::SortieEditPort(TWinControl* AVers) {
    // Leaving toward the cancel button skips the check; otherwise an invalid port would show its
    // message and pull the focus back when the user only wants to give up.
    if (AVers == BtnAnnuler) return;
    uint16_t port = 0;
    String message;
    const bool valide = UtilitairesReseau::VerifierSaisiePort(Rogne(EditPort->Text()), false,
                                                              FPortsInterdits, port, message);
    // Also the reserved-port warning, which leaves the port valid.
    if (!message.empty()) I_MessageSimple::MessageInformation(message, String());
    if (!valide) {
        // Returns before the comparison below, as port has no meaning for a refused text.
        EditPort->SetFocus();
        return;
    }
    if (port != FServeurChoisi.PortTCP) FServeurChoisi = TypeAffichageServeurUDP();
}

void TFicheSaisieConnexionClient::RechercherServeurUDP(TObject*) {
    const TRechercheServeur& rechercher = RechercheServeur();
    if (!rechercher) return;
    TypeAffichageServeurUDP serveur;
    // A search given up leaves the edits and FServeurChoisi as they were, and the dialog stays
    // open.
    if (!rechercher(FParametres, FDefauts, FInformation, true, FCriteres, RS_Selectionner.Texte(),
                    serveur))
        return;
    EditNomDHote->SetText(serveur.Hote);
    EditPort->SetText(UtilitairesReseau::PortVersChaine(serveur.PortTCP));
    EditDescription->SetText(SansExtension(serveur.NomBase));
    // Stored after the edits are filled, so that it matches the host and port now shown.
    FServeurChoisi = serveur;
    FChoisiParRecherche = true;
    // Closes the dialog as BtnValider would, without waiting for a click, so the user cannot
    // adjust the values found before they are returned.
    SetModalResult(mrOk);
}

bool SaisirConnexionClient(IInformationApplication* AInformation,
                           TypeParametresRechercheUDPClient& AParametres,
                           const TypeParametresRechercheUDPClient& ADefauts,
                           bool AAfficherRecherche, const TypeCriteresRechercheUDP& ACriteres,
                           const std::vector<uint16_t>& APortsInterdits, String& AHote,
                           uint16_t& APort, String& ADescription) {
    auto* fiche = Creer<TFicheSaisieConnexionClient>(Application->MainForm());
    bool valide = false;
    try {
        fiche->Preparer(AInformation, AParametres, ADefauts, AAfficherRecherche, ACriteres,
                        APortsInterdits, AHote, APort, ADescription, false);
        // AHote, APort and ADescription change only on mrOk; a cancelled dialog leaves the
        // caller's values alone. After a search, the base name put in EditDescription is not
        // returned.
        if (fiche->ShowModal() == mrOk) {
            AHote = Rogne(fiche->EditNomDHote->Text());
            APort = UtilitairesReseau::ChaineVersPort(Rogne(fiche->EditPort->Text()));
            // A server chosen by a search keeps the designation it was given.
            if (!fiche->ChoisiParRecherche()) ADescription = fiche->EditDescription->Text();
            valide = true;
        }
    } catch (...) {
        // Settings changed during a search are kept even if the dialog fails. They are copied
        // before Free, which destroys the form holding them, and the exception then goes on to the
        // caller.
        AParametres = fiche->Parametres();
        fiche->Free();
        throw;
    }
    AParametres = fiche->Parametres();
    fiche->Free();
    return valide;
}
