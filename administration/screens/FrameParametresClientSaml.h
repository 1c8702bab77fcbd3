#pragma once
// The SAML delegation's editing window: the metadata address checked by the server, the
// login address and claims it found, the unique identifier's claim chosen in the claims
// dialog, the direct login and the service address.

#include "administration/screens/FrameParametresClientMetadata.h"
#include "foundation/declarations/Type_Claim.h"

#include <memory>
#include <vector>

class IFournisseurInformationSaml;
class INotifASIntegrationSaml;
struct TypeParametresSaml;

class TFrameParametresClientSaml : public TFrameParametresClientMetadata {
    KT_CLASSE(TFrameParametresClientSaml, TFrameParametresClientMetadata)
public:
    TFrameParametresClientSaml(TEntiteAdministrable* AServeur, IMonsieurFiche* AMonsieurFiche,
                               IFournisseurInformationSaml* AFournisseur, bool AModeServeurHttp,
                               const TypeTableauContexteAide& AFichesAide);
    ~TFrameParametresClientSaml() override;

    bool Executer() override;
    void ParametrerIdentification() override;

    // The record as the window holds it now (the controls not read).
    const TypeParametresSaml& Parametres() const { return *FParametres; }
    // What the controls hold, over the record.
    TypeParametresSaml ParametresSaisisSaml();

    // A successful check's answer (the subscriber checked the call identifier).
    void SurReussiteVerification(const TGUID& AIdAppel, const String& AUrlLogin,
                                 const std::vector<TypeClaim>& AClaims,
                                 TypeStatutContactServeur AEtat);

protected:
    TypeParametresCommunsDelegation LireParametres() override;
    void EcrireParametres(const TypeParametresCommunsDelegation& AParametres) override;
    String UrlServiceCalculee(const String& AUrlDeService) override;
    void Abonner(const TGUID& AIdAppel) override;
    void Desabonner() override;
    void VerifierUrlMetadata(const TGUID& AIdAppel, const String& AUrl) override;
    String FederationMetadata() override;
    String UrlLoginAffichee() override;
    String UrlMetadataEnregistree() override;

private:
    class TAbonne;

    Ref<IFournisseurInformationSaml> FFournisseurSaml;
    std::unique_ptr<TypeParametresSaml> FParametres;
    String FUrlLogin;
    Ref<INotifASIntegrationSaml> FAbonne;
    TAbonne* FAbonneObjet = nullptr;
};
