/*
 * Gives the shared metadata window its SAML record, its subscription to the server's answers and
 * its claims dialog. FParametres is a working copy: it is read from the provider, updated by a
 * successful check and by the dialog, and handed back only when the window is validated. Answers
 * arrive through a small subscriber object, made anew for each check, which filters them by call
 * identifier before the window filters them again. The window must drop that subscriber before it
 * dies, because the subscriber points back to it without owning it.
 */
#include "administration/screens/FrameParametresClientSaml.h"

#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/Type_ParametresDelegations.h"
#include "administration/screens/FicheAS_ConfigClientSaml.h"
#include "administration/screens/FrameASConfigClientSaml.h"
#include "communication/InvocateurMultiple.h"
#include "communication/InvocateurMultipleCS.h"
#include "foundation/declarations/NotifAS_IntegrationSaml.h"
#include "foundation/objects/ObjetInterfacable.h"

KT_DEFINIR_CLASSE(TFrameParametresClientSaml, TFrameParametresClientMetadata)

// Passes to its window only the answers to the check it was made for.
class TFrameParametresClientSaml::TAbonne : public TObjetInterfacable,
                                            public virtual INotifASIntegrationSaml {
    KT_CLASSE(TAbonne, TObjetInterfacable)
public:
    TAbonne(const TGUID& AIdAppel, TFrameParametresClientSaml* AFenetre)
        : TObjetInterfacable(true), FIdAppel(AIdAppel), FFenetre(AFenetre) {}
    void SurErreurVerificationMetadata(TGUID AIdAppel, String,
                                       TypeStatutContactServeur AEtat) override {
        if (FFenetre && AIdAppel == FIdAppel) FFenetre->SurEchecVerification(AIdAppel, AEtat);
    }
    void SurReussiteVerificationMetadata(TGUID AIdAppel, String AUrlLogin,
                                         std::vector<TypeClaim> AClaims,
                                         TypeStatutContactServeur AEtat) override {
        // The window drops this subscriber while it handles the answer. The values passed on are
        // this method's own parameters, not members of the subscriber, so they stay valid until
        // the call returns.
        if (FFenetre && AIdAppel == FIdAppel)
            FFenetre->SurReussiteVerification(AIdAppel, AUrlLogin, AClaims, AEtat);
    }

    // A delivery already queued when the window dropped it reaches nobody.
    void Oublier() { FFenetre = nullptr; }

private:
    TGUID FIdAppel;
    // Null once the window has let go, so each delivery tests it before use.
    TFrameParametresClientSaml* FFenetre;
};
KT_DEFINIR_CLASSE(TFrameParametresClientSaml::TAbonne, TObjetInterfacable, INotifASIntegrationSaml)

TFrameParametresClientSaml::TFrameParametresClientSaml(TEntiteAdministrable* AServeur,
                                                       IMonsieurFiche* AMonsieurFiche,
                                                       IFournisseurInformationSaml* AFournisseur,
                                                       bool AModeServeurHttp,
                                                       const TypeTableauContexteAide& AFichesAide)
    : TFrameParametresClientMetadata(daSAML, AServeur, AMonsieurFiche, AFournisseur,
                                     AModeServeurHttp, AFichesAide),
      FFournisseurSaml(AFournisseur), FParametres(std::make_unique<TypeParametresSaml>()) {}

// Must happen here, while this class is still complete: the base destructor can no longer reach
// this Desabonner, and the subscriber would keep a pointer to a destroyed window.
TFrameParametresClientSaml::~TFrameParametresClientSaml() {
    Desabonner();
}

// Refreshes the working copy, the login address and the contact state, then hands the base only
// the four fields common to the delegations.
TypeParametresCommunsDelegation TFrameParametresClientSaml::LireParametres() {
    *FParametres = FFournisseurSaml->GetParametres();
    FUrlLogin = FFournisseurSaml->GetTexteComplementaire();
    SetServeurContacte(FParametres->ServeurContacte);
    TypeParametresCommunsDelegation p;
    p.LoginDirect = FParametres->LoginDirect;
    p.DirectToutLeTemps = FParametres->DirectToutLeTemps;
    p.DirectPasDeReponse = FParametres->DirectPasDeReponse;
    p.UrlDeService = FParametres->UrlDeService;
    return p;
}

// Starts from the working copy, so what has no edit here, such as the claims, the unique
// identifier and the contact state, passes through unchanged; the edits then replace the rest.
TypeParametresSaml TFrameParametresClientSaml::ParametresSaisisSaml() {
    TypeParametresSaml p = *FParametres;
    const TypeParametresCommunsDelegation communs = ParametresSaisis();
    p.LoginDirect = communs.LoginDirect;
    p.DirectToutLeTemps = communs.DirectToutLeTemps;
    p.DirectPasDeReponse = communs.DirectPasDeReponse;
    p.UrlDeService = communs.UrlDeService;
    p.URLMetadataServeur = EditUrlServeur->Text();
    p.Nom = EditNomDelegation->Text();
    return p;
}

// The argument is ignored because it lacks the name, the metadata address and the claims; the full
// record is collected from the controls again.
void TFrameParametresClientSaml::EcrireParametres(const TypeParametresCommunsDelegation&) {
    FFournisseurSaml->SetParametres(ParametresSaisisSaml());
}

bool TFrameParametresClientSaml::Executer() {
    // Any result other than OK leaves the provider's record as it was, including what a check or
    // the claims dialog changed in the working copy.
    if (ShowModal() != mrOk) return false;
    // The name travels in the record.
    EcrireParametres(ParametresSaisis());
    return true;
}

String TFrameParametresClientSaml::UrlServiceCalculee(const String& AUrlDeService) {
    return FrameParametresClientMetadata::UrlMetadataSousChemin(AUrlDeService);
}

// At most one subscriber exists at a time. It is held twice: as the interface for the invoker and
// as the object for Oublier, which the interface does not offer. Without a notifier it is created
// but not registered.
void TFrameParametresClientSaml::Abonner(const TGUID& AIdAppel) {
    Desabonner();
    FAbonneObjet = Creer<TAbonne>(AIdAppel, this);
    FAbonne = Ref<INotifASIntegrationSaml>(FAbonneObjet);
    if (TGestionnaireInvocateursMultiplesCS* n = Notifieur())
        n->GetInvocateur<INotifASIntegrationSaml>()->Abonner(FAbonne, false);
}

// May be called repeatedly: the first test ends the call when nothing is subscribed. The object is
// told to forget the window before the references are released, since a queued delivery may still
// hold it.
void TFrameParametresClientSaml::Desabonner() {
    if (!FAbonne) return;
    if (TGestionnaireInvocateursMultiplesCS* n = Notifieur())
        n->GetInvocateur<INotifASIntegrationSaml>()->Desabonner(FAbonne);
    FAbonneObjet->Oublier();
    FAbonneObjet = nullptr;
    FAbonne = nullptr;
}

void TFrameParametresClientSaml::VerifierUrlMetadata(const TGUID& AIdAppel, const String& AUrl) {
    FFournisseurSaml->VerifierUrlMetadata(AIdAppel, AUrl);
}

String TFrameParametresClientSaml::FederationMetadata() {
    return FFournisseurSaml->GetFederationMetadata();
}

String TFrameParametresClientSaml::UrlLoginAffichee() {
    return FUrlLogin;
}

String TFrameParametresClientSaml::UrlMetadataEnregistree() {
    return FParametres->URLMetadataServeur;
}

void TFrameParametresClientSaml::SurReussiteVerification(const TGUID& AIdAppel,
                                                         const String& AUrlLogin,
                                                         const std::vector<TypeClaim>& AClaims,
                                                         TypeStatutContactServeur AEtat) {
    if (!PrendreReponse(AIdAppel)) return;
    *FParametres = ParametresSaisisSaml();
    // The claims of the answer replace the former ones, while the unique identifier chosen earlier
    // is kept. The typed values were saved just before, because ChargerMetadata below refills the
    // edits from this record.
    FParametres->Claims = AClaims;
    FParametres->ServeurContacte = AEtat;
    FUrlLogin = AUrlLogin;
    // The state is kept twice: in the record, to be written on validation, and in the base, which
    // drives the display.
    SetServeurContacte(AEtat);
    ChargerMetadata();
    AfficherEtatContact();
}

// Offers the claims held by the working copy, which a successful check replaces. The choice goes
// into that copy alone and reaches the provider only through Executer.
void TFrameParametresClientSaml::ParametrerIdentification() {
    const TypeParametresSaml saisis = ParametresSaisisSaml();
    std::unique_ptr<TFicheAS_ConfigClientSaml> fiche(Creer<TFicheAS_ConfigClientSaml>(this));
    auto* frame = Creer<TFrameASConfigClientSaml>(fiche.get());
    fiche->SetFrame(frame);
    frame->Charger(saisis.Claims, saisis.IdentifiantUnique);
    // Cancelling the dialog keeps the former identifier; after OK only the identifier is taken
    // back, not the claims.
    if (fiche->ShowModal() == mrOk) FParametres->IdentifiantUnique = frame->GetIdentifiantUnique();
}
