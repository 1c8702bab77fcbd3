#pragma once
// What the SAML and WS-Federation editing windows share: the identity provider's metadata
// address, checked by the server in the background (a call identifier per check, the answer
// taken only for the last one), the contact state that enables validation, the claims
// dialog's button, the login address found and the download of the server's own metadata.
// Each protocol's window gives its records, its notifications and its captions.

#include "administration/screens/FrameParametresClientDelegation.h"
#include "foundation/declarations/Type_StatutContactServeur.h"
#include "platform/rtl/Guid.h"

class TEntiteAdministrable;
class TGestionnaireInvocateursMultiplesCS;
class TKtGaugeInfinie;

namespace FrameParametresClientMetadata {
extern const TChaineRessource RS_ParametresIdentification; // "Paramètres d'identification ..."
extern const TChaineRessource RS_UrlAuthentification;      // "URL d'authentification :"
extern const TChaineRessource RS_NomDelegation;            // "Nom de la délégation :"
extern const TChaineRessource RS_TelechargementImpossible; // "Le téléchargement de la ..."
extern const TChaineRessource RS_UrlMetadataMalFormee;     // "Elle doit être une adresse ..."
extern const TChaineRessource RS_UrlMetadataNonChiffree;   // "L'adresse n'est pas chiffrée ..."

// How the metadata address's text is taken when the edit is left.
enum class TypeControleUrlMetadata : uint8_t {
    Vide,        // nothing to check: the state becomes unknown
    Refusee,     // not an address: refused, nothing changes
    NonChiffree, // an http address: accepted after a warning
    Acceptee,    // an https address
};
TypeControleUrlMetadata ControlerUrlMetadata(const String& AUrl);

// The SAML window's service address in the HTTP server's mode: the address's path extended
// by the federation metadata's place, its query kept behind the new path.
String UrlMetadataSousChemin(const String& AUrlDeService);
} // namespace FrameParametresClientMetadata

class TFrameParametresClientMetadata : public TFrameParametresClientDelegation {
    KT_CLASSE(TFrameParametresClientMetadata, TFrameParametresClientDelegation)
public:
    // AServeur: the administered server whose notifications answer the checks (may be null:
    // no answer is then awaited).
    TFrameParametresClientMetadata(TypeDelegationAuthentification AProtocole,
                                   TEntiteAdministrable* AServeur, IMonsieurFiche* AMonsieurFiche,
                                   IFournisseurInformationDelegation* AFournisseur,
                                   bool AModeServeurHttp,
                                   const TypeTableauContexteAide& AFichesAide);
    ~TFrameParametresClientMetadata() override;

    void Initialiser(const String& ATitre, const Ref<ICertificat>& ACertificat,
                     const String& AUrlPublique) override;

    // --- controls, top to bottom (the protocol's names are the components' names) ---
    TKtSkinPanel* PanelEntete = nullptr;
    TKtButton* btnParametresIdentification = nullptr;
    TKtSkinPanel* pnlUrlServeur = nullptr;
    TKtSkinPanel* pnlTitreUrlServeur = nullptr;
    TKtLabel* lblTitreUrlServeur = nullptr;
    TKtEdit* EditUrlServeur = nullptr;
    TKtLabel* lblErreurContactServeur = nullptr;
    TKtGaugeInfinie* gaugeContactServeur = nullptr;
    TKtSkinPanel* pnlUrlLogin = nullptr;
    TKtLabel* lblUrlLogin = nullptr;
    TKtEdit* edtUrlLogin = nullptr;
    TKtSkinPanel* pnlTelechargerMetadata = nullptr;
    TKtLabel* lblTelechargerMetadata = nullptr;
    TKtFlatBoutonImage* BtnTelechargerMetadata = nullptr;
    TKtSkinPanel* pnlUrlDirect = nullptr;

    TypeStatutContactServeur ServeurContacte() const { return FServeurContacte; }
    // The identifier of the check awaited; zero when none is.
    const TGUID& IdAppelAttendu() const { return FIdAppel; }

    // Leaving the metadata address's edit: a new check, or the unknown state when empty.
    void QuitterUrlMetadata();
    // The answers of the server, as the subscriber passes them (its call identifier checked).
    void SurEchecVerification(const TGUID& AIdAppel, TypeStatutContactServeur AEtat);
    // Shows the state in the controls and fits the form.
    void AfficherEtatContact();
    // The claims dialog (the protocol's).
    virtual void ParametrerIdentification() = 0;
    // The server's metadata saved to a file the user chooses.
    void TelechargerMetadata();

protected:
    // The protocol's captions, the events, the HTTP server's mode.
    void DoCreate() override;

    // Takes the answer when it is for the awaited check: the subscriber is dropped.
    bool PrendreReponse(const TGUID& AIdAppel);
    void SetServeurContacte(TypeStatutContactServeur AEtat) { FServeurContacte = AEtat; }
    // The server's notifier; null without a signalling server.
    TGestionnaireInvocateursMultiplesCS* Notifieur() const;

    // --- the protocol's part ---
    // Subscribes a new subscriber for the call identifier, or drops the current one.
    virtual void Abonner(const TGUID& AIdAppel) = 0;
    virtual void Desabonner() = 0;
    virtual void VerifierUrlMetadata(const TGUID& AIdAppel, const String& AUrl) = 0;
    virtual String FederationMetadata() = 0;
    // The record's login address and metadata address.
    virtual String UrlLoginAffichee() = 0;
    virtual String UrlMetadataEnregistree() = 0;
    // After the controls were filled from the record: the protocol's own controls.
    virtual void ChargerSpecifique() {}

    // Fills the metadata part from the record (its metadata and login addresses).
    void ChargerMetadata();
    std::vector<TWinControl*> PanneauxAjustables() override;

private:
    void ArreterAttente();

    TEntiteAdministrable* FServeur;
    TypeStatutContactServeur FServeurContacte = scs_Inconnu;
    TGUID FIdAppel{};
};
