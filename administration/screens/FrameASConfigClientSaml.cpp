/*
 * Shows which claim supplies the unique identifier and lets the user pick another. Charger fills
 * FRevendications and finds the stored URI among its entries; a click opens the chooser on the
 * same list and writes the chosen entry into the read-only edit. The edit itself holds the current
 * choice, so GetIdentifiantUnique reads it back from there. InitialiserFrame sets the caption, the
 * handler and the empty display.
 */
#include "administration/screens/FrameASConfigClientSaml.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFrameASConfigClientSaml, TKtSkinFrame)

namespace {

KT_CHAINE_RESSOURCE(RS_IdentifiantUnique, u"Identifiant unique");

// Its design at 96 dpi.
void RessourceFrameASConfigClientSaml(TFrameASConfigClientSaml& AFrame) {
    using plateforme::EnfantFiche;
    OuvrirFiche(AFrame, {.Size = TSize{460, 60}});
    AFrame.SetParentColor(true);
    AFrame.lblIdentifiantUnique =
        EnfantFiche<TKtLabel>(AFrame, &AFrame, u"lblIdentifiantUnique", 8, 22, 120, 16);
    AFrame.edtClaimIdentifiantUnique =
        EnfantFiche<TKtEdit>(AFrame, &AFrame, u"edtClaimIdentifiantUnique", 134, 19, 284, 22);
    AFrame.edtClaimIdentifiantUnique->SetReadOnly(true);
    AFrame.edtClaimIdentifiantUnique->SetAnchors({akLeft, akTop, akRight});
    AFrame.btnIdentifiantUnique =
        EnfantFiche<TKtButton>(AFrame, &AFrame, u"btnIdentifiantUnique", 424, 19, 28, 22);
    AFrame.btnIdentifiantUnique->SetAnchors({akTop, akRight});
    AFrame.btnIdentifiantUnique->SetAutoSize(false);
    AFrame.btnIdentifiantUnique->SetCaption(u"...");
}

} // namespace

KT_RESSOURCE_FICHE(TFrameASConfigClientSaml, RessourceFrameASConfigClientSaml)

TFrameASConfigClientSaml::TFrameASConfigClientSaml(TComponent* AOwner) : TKtSkinFrame(AOwner) {}

TFrameASConfigClientSaml::~TFrameASConfigClientSaml() = default;

void TFrameASConfigClientSaml::InitialiserFrame() {
    lblIdentifiantUnique->SetCaption(RS_IdentifiantUnique);
    btnIdentifiantUnique->OnClick = [this](TObject* S) { btnIdentifiantUniqueClick(S); };
    TListeRevendications::AfficherAucune(edtClaimIdentifiantUnique);
}

void TFrameASConfigClientSaml::Charger(const std::vector<TypeClaim>& AClaims,
                                       const String& AIdentifiantUnique) {
    // Kept as loaded, so IdentifiantUniqueCharge still returns the stored URI when no claim
    // matches it or after the user has chosen another.
    FIdentifiantUnique = AIdentifiantUnique;
    TListeRevendications::AfficherAucune(edtClaimIdentifiantUnique);
    FRevendications.Charger(AClaims);
    // Entry 0 is skipped, so a match can only come from index 1 on. Without a match the edit keeps
    // the empty display set above.
    for (size_t i = 1; i < FRevendications.Uris().size(); ++i)
        if (FRevendications.Uris()[i] == AIdentifiantUnique)
            TListeRevendications::Afficher(edtClaimIdentifiantUnique, FRevendications.Entree(i));
}

String TFrameASConfigClientSaml::GetIdentifiantUnique() const {
    return TListeRevendications::UriAffichee(edtClaimIdentifiantUnique);
}

void TFrameASConfigClientSaml::btnIdentifiantUniqueClick(TObject*) {
    const int32_t choix = FRevendications.Choisir(lblIdentifiantUnique->Caption(), false,
                                                  GetIdentifiantUnique(), btnIdentifiantUnique);
    // A negative result means no choice was made, and the edit keeps its claim. The test must
    // precede the conversion to size_t, which would turn -1 into a huge index.
    if (choix < 0) return;
    TListeRevendications::Afficher(edtClaimIdentifiantUnique,
                                   FRevendications.Entree(size_t(choix)));
}
