#include "administration/screens/FrameAS_ListeServeursADistance.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/screens/ContenuServeursADistance.h"
#include "administration/servers/EntiteAdministrableListeServeursADistance.h"
#include "communication/InvocateurMultiple.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFrameASListeServeursADistance, TKtSkinFrame, IContainerListeSelec)
KT_DEFINIR_CLASSE(TInstanciateurFrameASListeServeursADistance, TInstanciateurFrameAS)

KT_CHAINE_RESSOURCE(RS_TitreListe, u"Liste des serveurs administrés à distance");
KT_CHAINE_RESSOURCE(RS_Cliquez, u"Administrer un nouveau serveur");
KT_CHAINE_RESSOURCE(RS_Administrer, u"Administrer");
KT_CHAINE_RESSOURCE(RS_SupprimerServeurAdministre, u"Supprimer l'administration à distance");

namespace {

using plateforme::EnfantFiche;

// Its design at 96 dpi.
void RessourceFrameASListeServeursADistance(TFrameASListeServeursADistance& F) {
    // Small enough for the main window's screen area: the frame grows with it.
    OuvrirFiche(F, {.Size = TSize{560, 360}, .TabStop = true});
    F.PanelPrincipal = EnfantFiche<TKtSkinPanel>(F, &F, u"PanelPrincipal", alClient);
    F.PanelPrincipal->SetBevelOuter(bvNone);
    // Placed before they are aligned: the title above the button.
    F.PanelTitreListe =
        EnfantFiche<TKtPanelTitre>(F, F.PanelPrincipal, u"PanelTitreListe", 0, 0, 560, 32);
    F.PanelTitreListe->SetAlign(alTop);
    F.PanelTitreListe->SetCaption(u" Liste des serveurs administrés");
    F.PanelBouton = EnfantFiche<TKtSkinPanel>(F, F.PanelPrincipal, u"PanelBouton", 0, 32, 560, 36);
    F.PanelBouton->SetAlign(alTop);
    F.PanelBouton->SetBevelOuter(bvNone);
    F.BtnAdministrer = EnfantFiche<TKtButton>(F, F.PanelBouton, u"BtnAdministrer", 3, 6, 120, 25);
    F.BtnAdministrer->SetCaption(u"Administrer");
    F.PanelListe = EnfantFiche<TKtSkinPanel>(F, F.PanelPrincipal, u"PanelListe", alClient);
    F.PanelListe->SetBevelOuter(bvNone);
}

// The columns: name, host, port, description, and their shares of the width.
const TypeTableauLignes kColonnes{1, 2, 3, 4};
const TypeTableauLignes kLargeurs{200, 150, 50, 250};
const TypeTableauLignes kChaineCreation{1, 2, 3};

} // namespace

KT_RESSOURCE_FICHE(TFrameASListeServeursADistance, RessourceFrameASListeServeursADistance)

TFrameASListeServeursADistance::TFrameASListeServeursADistance(
    TComponent* AOwner, TEntiteAdministrableListeServeursADistance* AEntite, uint16_t APortDefaut,
    const String& ATitreListe, const String& ALibelleCreation)
    : TKtSkinFrame(AOwner), FEntite(AEntite), FPortDefaut(APortDefaut),
      FLibelleCreation(ALibelleCreation) {
    OnCreate = [this, ATitreListe] {
        PanelTitreListe->SetCaption(ATitreListe.empty() ? String(RS_TitreListe) : ATitreListe);
        KtSkinFrameCreate();
    };
}

TFrameASListeServeursADistance::~TFrameASListeServeursADistance() {
    if (FListe) FListe->DetacherContenu();
    if (FContenu) FContenu->Free();
    FContenu = nullptr;
    if (FListe) FListe->Free();
    FListe = nullptr;
}

void TFrameASListeServeursADistance::KtSkinFrameCreate() {
    SetAlign(alClient);
    PanelPrincipal->OnResize = [this](TObject* S) { PanelPrincipalResize(S); };
    BtnAdministrer->OnClick = [this](TObject* S) { BtnAdministrerClick(S); };
    FListe = Creer<TListeSelec>(TListeSelec::TSurPanneau{}, PanelListe, this);
    FListe->DefinirColonnes(kColonnes, kLargeurs, {},
                            {u"Nom", u"NomDomaine", u"Port", u"Description"});
    FListe->Placer(PanelListe, 0, 0);
    FListe->SetAlign(alClient);
    FListe->SetNombreLignesTitre(1);
    FListe->DefinirColonnesEditables(kColonnes, kChaineCreation);
    const String creation = FLibelleCreation.empty() ? String(RS_Cliquez) : FLibelleCreation;
    FListe->LibelleCreationCourt = creation;
    FListe->LibelleCreationLong = creation;
    // The grid paints its own captions: the frame does not hand them down.
    FListe->ListeChoix->SetLibelleCreationCourt(creation);
    FListe->ListeChoix->SetLibelleCreationLong(creation);
    FListe->SetSurMenuContextuel(
        [this](TPopupMenu* M, TListeSelec* L, const TypeTableauLignes& Lignes) {
            SurMenuContextuel(M, L, Lignes);
        });
    FListe->SetAvecBoutonExportCSV(false);
    BtnAdministrer->SetCaption(RS_Administrer);
    BtnAdministrer->SetEnabled(false);
}

void TFrameASListeServeursADistance::AfterConstruction() {
    // Called again, it only reloads: the form is read once.
    if (!FListe) TKtSkinFrame::AfterConstruction();
    if (!FListe) return;
    if (!FContenu) {
        auto* table = new TTableAffServeurADistance(FEntite);
        FContenu = Creer<TContenuServeursADistance>(table, FEntite, FPortDefaut);
        TypeOptionsListeSelec options;
        options.Inclure(cSelecAvecLigneNouveau);
        options.Inclure(cSelecEditableDoubleClic);
        options.Inclure(cSelecSupprAvecInfoFantome);
        FListe->AffecterContenu(FContenu, options);
    }
    FContenu->GetTableAff()->RechargerServeurs();
    FListe->Actualiser(true);
}

void TFrameASListeServeursADistance::PanelPrincipalResize(TObject*) {
    if (!FListe) return;
    // The list's top in the main panel, below the title and the button.
    const int32_t haut = PanelListe->Top() + FListe->Top();
    const int32_t hauteur = PanelPrincipal->Height() - haut - 6;
    FListe->SetHauteurMin(hauteur);
    FListe->SetHauteurMax(hauteur);
    FListe->SetWidth(PanelPrincipal->Width() - 6);
}

void TFrameASListeServeursADistance::BtnAdministrerClick(TObject*) {
    if (FContenu && FEntite) FContenu->Administrer(FListe, FEntite->AbonnesDemandeAction().Get());
}

void TFrameASListeServeursADistance::SelectionModifiee(IListeSelec* AListe) {
    BtnAdministrer->SetEnabled(AListe && AListe->GetNumerosSelectionnes().size() == 1);
}

void TFrameASListeServeursADistance::SurMenuContextuel(TPopupMenu* AMenu, TListeSelec* AListe,
                                                       const TypeTableauLignes& ALignes) {
    if (!AMenu) return;
    AMenu->Items()->Clear();
    TypeAffServeurADistance ligne;
    if (!FContenu || !FContenu->LigneChoisie(AListe, ALignes, ligne)) return;
    AMenu->Items()->Add(NewItem(
        RS_Administrer, scNone, false, true, [this](TObject* S) { BtnAdministrerClick(S); },
        String()));
    AMenu->Items()->Add(NewItem(
        RS_SupprimerServeurAdministre, scNone, false, true,
        [this, AListe, ALignes](TObject*) {
            FContenu->ConfirmerSuppression(AListe, ALignes);
            AListe->Actualiser(true);
        },
        String()));
}

TInstanciateurFrameASListeServeursADistance::TInstanciateurFrameASListeServeursADistance(
    TEntiteAdministrableListeServeursADistance* AEntite, uint16_t APortDefaut,
    const String& ATitreListe, const String& ALibelleCreation)
    : TInstanciateurFrameAS(AEntite), FPortDefaut(APortDefaut), FTitreListe(ATitreListe),
      FLibelleCreation(ALibelleCreation) {}

TControl* TInstanciateurFrameASListeServeursADistance::CreerFrame(TComponent* AOwner) {
    return Creer<TFrameASListeServeursADistance>(
        AOwner, static_cast<TEntiteAdministrableListeServeursADistance*>(Entite()), FPortDefaut,
        FTitreListe, FLibelleCreation);
}
