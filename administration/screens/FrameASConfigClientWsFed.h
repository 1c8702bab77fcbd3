#pragma once
// The WS-Federation claims frame: which claim carries each user attribute (the unique
// identifier, and for a search by identity the name, first name, birth date, postal code and
// group), and the values of the group claim that designate each kind of user, edited as
// ";" lists in edits made for the kinds given at creation.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "administration/delegations/Type_ParamAuthWsFed.h"
#include "administration/delegations/Type_ParametresDelegations.h"
#include "administration/screens/ListeRevendications.h"
#include "platform/rtl/ChainesRessource.h"

#include <array>
#include <cstdint>
#include <vector>

class TKtButton;
class TKtCheckBox;
class TKtEdit;
class TKtGroupBox;
class TKtLabel;

class TFrameASConfigClientWsFed : public TKtSkinFrame {
    KT_CLASSE(TFrameASConfigClientWsFed, TKtSkinFrame)
public:
    using TClaim = TListeRevendications::TClaim;
    static constexpr int32_t KHauteurMinimale = 381;

    // AProfils: the kinds of user whose group values are edited, in order; ALibelles: the
    // label resource of each (same order).
    TFrameASConfigClientWsFed(TComponent* AOwner,
                              const std::vector<TypeProfilUtilisateur>& AProfils,
                              const std::vector<const TChaineRessource*>& ALibelles);
    ~TFrameASConfigClientWsFed() override;

    void Charger(const TypeParametresWsFed& AParametres);
    // The settings loaded with the check box, the six claims and the group values shown.
    TypeParametresWsFed Lire() const;

    // The row is the button's tag.
    void btnClaimClick(TObject* Sender);
    void chkRechercheParIdentiteClick(TObject* Sender);
    // The enabling rule of the identity rows and of the group values.
    void AppliquerActivation();
    // Lays the claim rows across the frame and the kinds' rows in grpGroupes.
    void Disposer();

    // The controls of one claim row.
    TKtLabel* LabelLigne(TypeAttributUtilisateurWsFed AAttribut) const;
    TKtEdit* EditLigne(TypeAttributUtilisateurWsFed AAttribut) const;
    TKtButton* BoutonLigne(TypeAttributUtilisateurWsFed AAttribut) const;
    // The edit of a kind of user's values; null for a kind without one.
    TKtEdit* EditProfil(TypeProfilUtilisateur AProfil) const;
    TKtLabel* LabelProfil(TypeProfilUtilisateur AProfil) const;
    const std::vector<TypeProfilUtilisateur>& Profils() const { return FProfils; }
    const TListeRevendications& Revendications() const { return FRevendications; }

    TKtLabel* lblIdentifiantUnique = nullptr;
    TKtEdit* edtClaimIdentifiantUnique = nullptr;
    TKtButton* btnClaimIdentifiantUnique = nullptr;
    TKtCheckBox* chkRechercheParIdentite = nullptr;
    TKtLabel* lblNom = nullptr;
    TKtEdit* edtClaimNom = nullptr;
    TKtButton* btnClaimNom = nullptr;
    TKtLabel* lblPrenom = nullptr;
    TKtEdit* edtClaimPrenom = nullptr;
    TKtButton* btnClaimPrenom = nullptr;
    TKtLabel* lblDateNaissance = nullptr;
    TKtEdit* edtClaimDateNaissance = nullptr;
    TKtButton* btnClaimDateNaissance = nullptr;
    TKtLabel* lblCodePostal = nullptr;
    TKtEdit* edtClaimCodePostal = nullptr;
    TKtButton* btnClaimCodePostal = nullptr;
    TKtLabel* lblGroupe = nullptr;
    TKtEdit* edtClaimGroupe = nullptr;
    TKtButton* btnClaimGroupe = nullptr;
    TKtGroupBox* grpGroupes = nullptr;

protected:
    void InitialiserFrame() override;

private:
    void CreerLignesProfils();

    std::vector<TypeProfilUtilisateur> FProfils;
    std::vector<const TChaineRessource*> FLibelles;
    std::vector<TKtLabel*> FLabelsProfils;
    std::vector<TKtEdit*> FEditsProfils;
    TypeParametresWsFed FParametres;
    TListeRevendications FRevendications;
};

namespace FrameASConfigClientWsFed {
// The rows' geometry in a box or frame of AEspace pixels wide: the label column's width
// (the widest text, leaving at least AMinSaisie for the edit) and where the edit starts and
// how wide it is, once AReserve (a button and its margins) is set aside on the right.
struct TypeColonnes {
    int32_t LargeurLibelles = 0;
    int32_t GaucheSaisie = 0;
    int32_t LargeurSaisie = 0;
};
inline constexpr int32_t KMarge = 6;
inline constexpr int32_t KMinSaisie = 100;
TypeColonnes CalculerColonnes(int32_t AEspace, int32_t ALibelleLePlusLarge, int32_t AReserve);
// Row i (from 0) of the group box: the label's top; its edit is 3 pixels higher.
constexpr int32_t HautLigneProfil(int32_t ARang) {
    return 24 + 26 * ARang;
}
} // namespace FrameASConfigClientWsFed
