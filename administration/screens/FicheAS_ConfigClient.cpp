#include "administration/screens/FicheAS_ConfigClient.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/screens/BoutonsValidation.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFicheAS_ConfigClient, TKtSkinForm)

namespace FicheAS_ConfigClient {
KT_CHAINE_RESSOURCE(RS_Titre, u"Identification des utilisateurs");
KT_CHAINE_RESSOURCE(RS_Valider, u"Valider");
KT_CHAINE_RESSOURCE(RS_Annuler, u"Annuler");
} // namespace FicheAS_ConfigClient

namespace {

using namespace FicheAS_ConfigClient;
using plateforme::EnfantFiche;

// The dialog without its frame: the buttons at the bottom.
void RessourceFicheAS_ConfigClient(TFicheAS_ConfigClient& F) {
    F.PanelBoutons = OuvrirDialogueAvecBoutons(F, TSize{300, 150}, 4, TSize{100, 100});
    const TypeBoutonsValidation boutons =
        CreerBoutonsValidation(F, F.PanelBoutons, u"btnValider", u"btnAnnuler", 4);
    F.btnValider = boutons.Valider;
    F.btnAnnuler = boutons.Annuler;
}

} // namespace

KT_RESSOURCE_FICHE(TFicheAS_ConfigClient, RessourceFicheAS_ConfigClient)

TFicheAS_ConfigClient::TFicheAS_ConfigClient(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {
    OnCreate = [this](TObject*) {
        SetCaption(RS_Titre);
        btnValider->SetCaption(RS_Valider);
        btnAnnuler->SetCaption(RS_Annuler);
        btnValider->OnClick = [this](TObject* S) { btnValiderClick(S); };
    };
}

TFicheAS_ConfigClient::~TFicheAS_ConfigClient() = default;

void TFicheAS_ConfigClient::btnValiderClick(TObject*) {
    SetModalResult(mrOk);
}

void TFicheAS_ConfigClient::PlacerFrame(TCustomFrame* AFrame) {
    if (!AFrame) return;
    const int32_t largeur = AFrame->Width();
    const int32_t hauteur = AFrame->Height();
    AFrame->SetParent(this);
    SetClientWidth(largeur + Padding()->Left() + Padding()->Right());
    SetClientHeight(hauteur + Padding()->Top() + Padding()->Bottom() + PanelBoutons->Height());
    AFrame->SetAlign(alClient);
}
