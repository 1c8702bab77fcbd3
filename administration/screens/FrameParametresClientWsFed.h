#pragma once
// The WS-Federation delegation's editing window: the metadata address checked by the server,
// the login address and claims it found, the claims mapping of the claims dialog, the forced
// entity identifier, the direct login and the service address.

#include "administration/delegations/UtilitaireAuthentification.h"
#include "administration/screens/FrameParametresClientMetadata.h"

#include <memory>
#include <vector>

class IFournisseurInformationWsFed;
class INotifASIntegrationWsFed;
struct TypeParamAuthWsFed;
struct TypeParametresWsFed;

class TFrameParametresClientWsFed : public TFrameParametresClientMetadata {
    KT_CLASSE(TFrameParametresClientWsFed, TFrameParametresClientMetadata)
public:
    // AProfils and ALibellesProfils (the label resource of each profile) go to the claims
    // dialog.
    TFrameParametresClientWsFed(TEntiteAdministrable* AServeur, IMonsieurFiche* AMonsieurFiche,
                                IFournisseurInformationWsFed* AFournisseur,
                                const std::vector<TypeProfilUtilisateur>& AProfils,
                                const std::vector<const TChaineRessource*>& ALibellesProfils,
                                bool AModeServeurHttp, const TypeTableauContexteAide& AFichesAide);
    ~TFrameParametresClientWsFed() override;

    bool Executer() override;
    void ParametrerIdentification() override;

    TKtSkinPanel* pnlEntityIdForce = nullptr;
    TKtCheckBox* chkEntityIdForce = nullptr;

    const TypeParametresWsFed& Parametres() const { return *FParametres; }
    TypeParametresWsFed ParametresSaisisWsFed();
    const std::vector<TypeProfilUtilisateur>& Profils() const { return FProfils; }
    const std::vector<const TChaineRessource*>& LibellesProfils() const { return FLibellesProfils; }

    void SurReussiteVerification(const TGUID& AIdAppel, const TypeParamAuthWsFed& ATrouve,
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
    void ChargerSpecifique() override;
    void DoCreate() override;
    std::vector<TWinControl*> PanneauxAjustables() override;

private:
    class TAbonne;

    Ref<IFournisseurInformationWsFed> FFournisseurWsFed;
    std::vector<TypeProfilUtilisateur> FProfils;
    std::vector<const TChaineRessource*> FLibellesProfils;
    std::unique_ptr<TypeParametresWsFed> FParametres;
    Ref<INotifASIntegrationWsFed> FAbonne;
    TAbonne* FAbonneObjet = nullptr;
};
