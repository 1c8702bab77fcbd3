#include "administration/screens/FrameParametresClientWsFed.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/NotifAS_IntegrationWsFed.h"
#include "administration/delegations/Type_ParametresDelegations.h"
#include "administration/screens/FicheAS_ConfigClientWsFed.h"
#include "administration/screens/FrameASConfigClientWsFed.h"
#include "communication/InvocateurMultiple.h"
#include "communication/InvocateurMultipleCS.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFrameParametresClientWsFed, TFrameParametresClientMetadata)

namespace {

KT_CHAINE_RESSOURCE(RS_EntityIdForce,
                    u"Forcer l'utilisation d'un identifiant unique dédié pour les échanges avec "
                    u"le fournisseur d'identité.");

// The forced entity identifier, under the shared form.
void RessourceFrameParametresClientWsFed(TFrameParametresClientWsFed& F) {
    F.pnlEntityIdForce = plateforme::EnfantFiche<TKtSkinPanel>(F, &F, u"pnlEntityIdForce", alTop);
    F.chkEntityIdForce =
        plateforme::EnfantFiche<TKtCheckBox>(F, F.pnlEntityIdForce, u"chkEntityIdForce", alTop);
    F.chkEntityIdForce->SetHeight(24);
    TControl* const ordre[] = {F.PanelEntete,     F.pnlUrlServeur,
                               F.PanelUrlService, F.pnlTelechargerMetadata,
                               F.pnlUrlDirect,    F.pnlEntityIdForce};
    OrdonnerControlesAlignes(ordre);
}

} // namespace

KT_RESSOURCE_FICHE(TFrameParametresClientWsFed, RessourceFrameParametresClientWsFed)

// Passes to its window only the answers to the check it was made for.
class TFrameParametresClientWsFed::TAbonne : public TObjetInterfacable,
                                             public virtual INotifASIntegrationWsFed {
    KT_CLASSE(TAbonne, TObjetInterfacable)
public:
    TAbonne(const TGUID& AIdAppel, TFrameParametresClientWsFed* AFenetre)
        : TObjetInterfacable(true), FIdAppel(AIdAppel), FFenetre(AFenetre) {}
    void SurErreurVerificationMetadata(TGUID AIdAppel, String,
                                       TypeStatutContactServeur AEtat) override {
        if (FFenetre && AIdAppel == FIdAppel) FFenetre->SurEchecVerification(AIdAppel, AEtat);
    }
    void SurReussiteVerificationMetadata(TGUID AIdAppel, TypeParamAuthWsFed ATrouve,
                                         TypeStatutContactServeur AEtat) override {
        if (FFenetre && AIdAppel == FIdAppel)
            FFenetre->SurReussiteVerification(AIdAppel, ATrouve, AEtat);
    }

    // A delivery already queued when the window dropped it reaches nobody.
    void Oublier() { FFenetre = nullptr; }

private:
    TGUID FIdAppel;
    TFrameParametresClientWsFed* FFenetre;
};
KT_DEFINIR_CLASSE(TFrameParametresClientWsFed::TAbonne, TObjetInterfacable,
                  INotifASIntegrationWsFed)

TFrameParametresClientWsFed::TFrameParametresClientWsFed(
    TEntiteAdministrable* AServeur, IMonsieurFiche* AMonsieurFiche,
    IFournisseurInformationWsFed* AFournisseur, const std::vector<TypeProfilUtilisateur>& AProfils,
    const std::vector<const TChaineRessource*>& ALibellesProfils, bool AModeServeurHttp,
    const TypeTableauContexteAide& AFichesAide)
    : TFrameParametresClientMetadata(daWsFed, AServeur, AMonsieurFiche, AFournisseur,
                                     AModeServeurHttp, AFichesAide),
      FFournisseurWsFed(AFournisseur), FProfils(AProfils), FLibellesProfils(ALibellesProfils),
      FParametres(std::make_unique<TypeParametresWsFed>()) {}

TFrameParametresClientWsFed::~TFrameParametresClientWsFed() {
    Desabonner();
}

void TFrameParametresClientWsFed::DoCreate() {
    chkEntityIdForce->SetCaption(RS_EntityIdForce);
    pnlEntityIdForce->SetVisible(FFournisseurWsFed && FFournisseurWsFed->GetGereEntityIdForce());
    TFrameParametresClientMetadata::DoCreate();
}

TypeParametresCommunsDelegation TFrameParametresClientWsFed::LireParametres() {
    *FParametres = FFournisseurWsFed->GetParametres();
    SetServeurContacte(FParametres->ServeurContacte);
    TypeParametresCommunsDelegation p;
    p.LoginDirect = FParametres->ParamAuthWsFed.LoginDirect;
    p.DirectToutLeTemps = FParametres->ParamAuthWsFed.DirectToutLeTemps;
    p.DirectPasDeReponse = FParametres->ParamAuthWsFed.DirectPasDeReponse;
    p.UrlDeService = FParametres->UrlDeService;
    return p;
}

void TFrameParametresClientWsFed::ChargerSpecifique() {
    KtRadioCheck::SetCheckedSansEvenement(chkEntityIdForce, FParametres->EstEntityIdForce);
}

TypeParametresWsFed TFrameParametresClientWsFed::ParametresSaisisWsFed() {
    TypeParametresWsFed p = *FParametres;
    const TypeParametresCommunsDelegation communs = ParametresSaisis();
    p.ParamAuthWsFed.LoginDirect = communs.LoginDirect;
    p.ParamAuthWsFed.DirectToutLeTemps = communs.DirectToutLeTemps;
    p.ParamAuthWsFed.DirectPasDeReponse = communs.DirectPasDeReponse;
    p.ParamAuthWsFed.URLMetadataServeur = EditUrlServeur->Text();
    p.UrlDeService = communs.UrlDeService;
    p.Nom = EditNomDelegation->Text();
    p.EstEntityIdForce = chkEntityIdForce->Checked();
    return p;
}

void TFrameParametresClientWsFed::EcrireParametres(const TypeParametresCommunsDelegation&) {
    FFournisseurWsFed->SetParametres(ParametresSaisisWsFed());
}

bool TFrameParametresClientWsFed::Executer() {
    if (ShowModal() != mrOk) return false;
    // The name travels in the record.
    EcrireParametres(ParametresSaisis());
    return true;
}

String TFrameParametresClientWsFed::UrlServiceCalculee(const String& AUrlDeService) {
    return FParametres->ParamAuthWsFed.GetUrlFederationMetadata(AUrlDeService);
}

std::vector<TWinControl*> TFrameParametresClientWsFed::PanneauxAjustables() {
    std::vector<TWinControl*> r = TFrameParametresClientMetadata::PanneauxAjustables();
    r.push_back(pnlEntityIdForce);
    return r;
}

void TFrameParametresClientWsFed::Abonner(const TGUID& AIdAppel) {
    Desabonner();
    FAbonneObjet = Creer<TAbonne>(AIdAppel, this);
    FAbonne = Ref<INotifASIntegrationWsFed>(FAbonneObjet);
    if (TGestionnaireInvocateursMultiplesCS* n = Notifieur())
        n->GetInvocateur<INotifASIntegrationWsFed>()->Abonner(FAbonne, false);
}

void TFrameParametresClientWsFed::Desabonner() {
    if (!FAbonne) return;
    if (TGestionnaireInvocateursMultiplesCS* n = Notifieur())
        n->GetInvocateur<INotifASIntegrationWsFed>()->Desabonner(FAbonne);
    FAbonneObjet->Oublier();
    FAbonneObjet = nullptr;
    FAbonne = nullptr;
}

void TFrameParametresClientWsFed::VerifierUrlMetadata(const TGUID& AIdAppel, const String& AUrl) {
    FFournisseurWsFed->VerifierUrlMetadata(AIdAppel, AUrl);
}

String TFrameParametresClientWsFed::FederationMetadata() {
    return FFournisseurWsFed->GetFederationMetadata();
}

String TFrameParametresClientWsFed::UrlLoginAffichee() {
    return FParametres->ParamAuthWsFed.UrlLogin;
}

String TFrameParametresClientWsFed::UrlMetadataEnregistree() {
    return FParametres->ParamAuthWsFed.URLMetadataServeur;
}

void TFrameParametresClientWsFed::SurReussiteVerification(const TGUID& AIdAppel,
                                                          const TypeParamAuthWsFed& ATrouve,
                                                          TypeStatutContactServeur AEtat) {
    if (!PrendreReponse(AIdAppel)) return;
    *FParametres = ParametresSaisisWsFed();
    FParametres->ParamAuthWsFed.Claims = ATrouve.Claims;
    FParametres->ParamAuthWsFed.UrlLogin = ATrouve.UrlLogin;
    FParametres->ServeurContacte = AEtat;
    SetServeurContacte(AEtat);
    ChargerMetadata();
    AfficherEtatContact();
}

void TFrameParametresClientWsFed::ParametrerIdentification() {
    const TypeParametresWsFed saisis = ParametresSaisisWsFed();
    std::unique_ptr<TFicheAS_ConfigClientWsFed> fiche(Creer<TFicheAS_ConfigClientWsFed>(this));
    auto* frame = Creer<TFrameASConfigClientWsFed>(fiche.get(), FProfils, FLibellesProfils);
    fiche->SetFrame(frame);
    frame->Charger(saisis);
    if (fiche->ShowModal() == mrOk) *FParametres = frame->Lire();
}
