/*
 * Derives two addresses for a CAS client window from a single setting, the UrlDeService read
 * through Parametres(). The service pattern goes through UrlServiceCalculee and the direct-login
 * address through UtilitaireAuthentification; both end in edits the user can copy from but not
 * type in. Identification settings make a round trip instead: they leave the controls for a modal
 * dialog and come back through ChargerParametres once it is validated. The controls are inherited,
 * so the code here sets their texts and visibility without creating any.
 */
#include "administration/screens/FrameAS_ParametresClientCasHttpVellary.h"

#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/UtilitaireAuthentification.h"
#include "administration/screens/FicheConfigClientCasVellaryAS.h"

#include <memory>

KT_DEFINIR_CLASSE(TFrameParametresClientCasVelHttp, TFrameParametresClientCas)

namespace FrameAS_ParametresClientCasHttpVellary {
// Kept outside the unnamed namespace because the header declares it extern for other units; the
// captions further down are local to this one and can be renamed freely.
KT_CHAINE_RESSOURCE(RS_SelectModel, u"Mon ENT :");
} // namespace FrameAS_ParametresClientCasHttpVellary

namespace {

using namespace FrameAS_ParametresClientCasHttpVellary;

KT_CHAINE_RESSOURCE(RS_DocumentationEnt, u"Voir la documentation fournie par l'ENT");
KT_CHAINE_RESSOURCE(RS_UrlServeurCas, u"URL du serveur CAS");
KT_CHAINE_RESSOURCE(RS_AlertParametres,
                    u"ATTENTION, les paramètres définis ne sont pas conformes aux valeurs "
                    u"définies par défaut pour l'ENT choisi");
KT_CHAINE_RESSOURCE(RS_AppliquerModele, u"Appliquer les valeurs définies pour l'ENT");
KT_CHAINE_RESSOURCE(RS_ConfigStandard, u"Configuration standard");
KT_CHAINE_RESSOURCE(RS_HintConfigStandard,
                    u"La racine de l'URL est la même pour l'authentification et la validation");
KT_CHAINE_RESSOURCE(RS_ConfigPersonnalisee, u"Configuration personnalisée");
KT_CHAINE_RESSOURCE(RS_HintConfigPersonnalisee,
                    u"Les URL d'authentification et de validation sont différentes (par "
                    u"exemple Toutatice, ...)");
KT_CHAINE_RESSOURCE(RS_LienAuthentification, u"Lien d'authentification :");
KT_CHAINE_RESSOURCE(RS_LienValidation, u"Lien de validation :");
KT_CHAINE_RESSOURCE(RS_UrlAuthentification, u"URL d'authentification :");
KT_CHAINE_RESSOURCE(RS_UrlValidation, u"URL de validation :");
KT_CHAINE_RESSOURCE(RS_LienComplet, u"Lien complet :");
KT_CHAINE_RESSOURCE(RS_UrlService, u"URL à communiquer au socle ENT :");

} // namespace

TFrameParametresClientCasVelHttp::TFrameParametresClientCasVelHttp(
    IMonsieurFiche* AMonsieurFiche, IFournisseurInformationCas* AFournisseur)
    : TFrameParametresClientCas(AMonsieurFiche, AFournisseur, true) {}

// Works on inherited controls, so they must exist before this runs. RS_LienComplet is used twice,
// once for the login address and once for the validation address.
void TFrameParametresClientCasVelHttp::InitialiserLibelles() {
    LabelSelectModel->SetCaption(RS_SelectModel);
    LabelDocumentation->SetCaption(RS_DocumentationEnt);
    grpURLCas->SetCaption(RS_UrlServeurCas);
    LabelAlertParametres->SetCaption(RS_AlertParametres);
    btnAppliquerModele->SetCaption(RS_AppliquerModele);
    rbConfigStd->SetCaption(RS_ConfigStandard);
    rbConfigStd->SetHint(RS_HintConfigStandard);
    rbConfigStd->SetShowHint(true);
    rbConfigPerso->SetCaption(RS_ConfigPersonnalisee);
    rbConfigPerso->SetHint(RS_HintConfigPersonnalisee);
    rbConfigPerso->SetShowHint(true);
    LabelUrlAuthServeurCas->SetCaption(RS_LienAuthentification);
    LabelUrlValidServeurCas->SetCaption(RS_LienValidation);
    LabelUrlLoginCas->SetCaption(RS_UrlAuthentification);
    LabelUrlLoginCasComplet->SetCaption(RS_LienComplet);
    LabelUrlValidationCas->SetCaption(RS_UrlValidation);
    LabelUrlValidationCasComplet->SetCaption(RS_LienComplet);
    LabelUrlService->SetCaption(RS_UrlService);
    chkLoginDirect->SetCaption(
        FrameParametresClientDelegation::CaptionLoginDirect(daCAS, true, String()));
    // These two inherited choices are hidden rather than destroyed, so inherited code that touches
    // them still finds valid controls.
    rbToutLeTemps->SetVisible(false);
    rbPasDeReponse->SetVisible(false);
    // Both edits hold results that AfficherUrlServiceCas overwrites at each call; text typed into
    // them would be lost.
    EditUrlService->SetReadOnly(true);
    EditUrlLoginDirect->SetVisible(true);
    EditUrlLoginDirect->SetReadOnly(true);
}

// Computes from the address passed in, not from the stored one, so it keeps no state and can serve
// an address that is not saved yet.
String TFrameParametresClientCasVelHttp::UrlServiceCalculee(const String& AUrlDeService) {
    return TypeParamAuthCas::GetConfigServeurCas(AUrlDeService);
}

String TFrameParametresClientCasVelHttp::AdresseBaseLoginDirect() {
    return Parametres().UrlDeService;
}

// The two fields are refreshed together from the same UrlDeService; updating one alone would leave
// the other describing the previous address.
void TFrameParametresClientCasVelHttp::AfficherUrlServiceCas() {
    EditUrlService->SetText(UrlServiceCalculee(Parametres().UrlDeService));
    EditUrlLoginDirect->SetText(
        UtilitaireAuthentification::AdresseLoginDirect(Parametres().UrlDeService));
}

void TFrameParametresClientCasVelHttp::AfficherParametresIdentification() {
    // The dialog edits a copy of what the controls hold; validated, the window takes it whole.
    const std::unique_ptr<TFicheConfigClientCasAS> fiche(Creer<TFicheConfigClientCasAS>(this));
    fiche->Charger(ParametresControles());
    // Any result but mrOk drops the dialog's copy and leaves the frame as it was. Lire() has to
    // run here, while the unique_ptr still holds the dialog.
    if (fiche->ShowModal() == mrOk) ChargerParametres(fiche->Lire(), fcModification);
}
