#pragma once
// The SAML claims frame: which claim of the provider's metadata carries the user's unique
// identifier. Hosted by the users' identification dialog of the SAML window.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "administration/screens/ListeRevendications.h"
#include "foundation/declarations/Type_Claim.h"

#include <vector>

class TKtButton;
class TKtEdit;
class TKtLabel;

class TFrameASConfigClientSaml : public TKtSkinFrame {
    KT_CLASSE(TFrameASConfigClientSaml, TKtSkinFrame)
public:
    using TClaim = TListeRevendications::TClaim;

    explicit TFrameASConfigClientSaml(TComponent* AOwner);
    ~TFrameASConfigClientSaml() override;

    // The claims received and the identifier's claim URI as stored; with several claims of
    // that URI the last one is shown.
    void Charger(const std::vector<TypeClaim>& AClaims, const String& AIdentifiantUnique);
    // The URI kept in the edit's hint; empty when no claim is chosen.
    String GetIdentifiantUnique() const;

    // The choice among the claims only.
    void btnIdentifiantUniqueClick(TObject* Sender);

    const TListeRevendications& Revendications() const { return FRevendications; }
    const String& IdentifiantUniqueCharge() const { return FIdentifiantUnique; }

    TKtLabel* lblIdentifiantUnique = nullptr;
    TKtEdit* edtClaimIdentifiantUnique = nullptr;
    TKtButton* btnIdentifiantUnique = nullptr;

protected:
    void InitialiserFrame() override;

private:
    String FIdentifiantUnique;
    TListeRevendications FRevendications;
};
