#include "administration/screens/ListeRevendications.h"

#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "lists/selection/KtSelecStd.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_NePasLireAttribut, u"Ne pas lire cet attribut");
KT_CHAINE_RESSOURCE(RS_ChoixRevendication, u"Choix de la revendication pour l'attribut : %0:s");

void TListeRevendications::Charger(const std::vector<TypeClaim>& AClaims) {
    FUris.assign(1, String());
    FDescriptions.assign(1, RS_NePasLireAttribut.Texte());
    for (const TypeClaim& c : AClaims) {
        FUris.push_back(c.Uri);
        FDescriptions.push_back(c.Description);
    }
}

size_t TListeRevendications::PositionUri(const String& AUri) const {
    if (AUri.empty()) return 0;
    for (size_t i = 1; i < FUris.size(); ++i)
        if (FUris[i] == AUri) return i;
    return 0;
}

TListeRevendications::TClaim TListeRevendications::Entree(size_t APosition) const {
    TClaim c;
    if (APosition < FUris.size()) {
        c.Uri = FUris[APosition];
        c.Description = FDescriptions[APosition];
    }
    return c;
}

void TListeRevendications::AfficherAucune(TKtEdit* AEdit) {
    AEdit->SetText(RS_NePasLireAttribut);
    AEdit->SetHint(String());
    AEdit->SetShowHint(false);
}

void TListeRevendications::Afficher(TKtEdit* AEdit, const TClaim& AClaim) {
    AEdit->SetText(AClaim.Description);
    AEdit->SetHint(AClaim.Uri);
    AEdit->SetShowHint(true);
}

String TListeRevendications::UriAffichee(const TKtEdit* AEdit) {
    return AEdit->Hint();
}

int32_t TListeRevendications::Choisir(const String& ACaption, bool AAvecAucune,
                                      const String& AUriActuelle, TControl* ABouton) const {
    // Without "no claim" the list starts at the first claim.
    const size_t debut = AAvecAucune ? 0 : 1;
    const std::vector<String> libelles(FDescriptions.begin() + debut, FDescriptions.end());
    const std::vector<String> hints(FUris.begin() + debut, FUris.end());
    int32_t defaut = -1;
    for (size_t i = 0; i < hints.size(); ++i)
        if (hints[i] == AUriActuelle) {
            defaut = int32_t(i);
            break;
        }
    const int32_t r = TSaisieStd::SaisirEnumeration(
        Format(RS_ChoixRevendication, {ACaption}), libelles, hints, {}, {}, defaut, -1,
        TypeOptionsSelec{cSelecModale}, {},
        ABouton ? KtUtilitairesAffichage::RectControleEcran(ABouton) : TRect{});
    if (r < 0 || size_t(r) >= libelles.size()) return -1;
    return r + int32_t(debut);
}
