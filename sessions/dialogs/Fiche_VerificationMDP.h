#pragma once
// The log-on dialog: an identifier and a password, both mandatory. The administered-server
// screens log on to a server with it, and the HTTP client asks a proxy's credentials with
// it. The password leaves the dialog only obfuscated, exactly as typed; its edit is wiped
// when the dialog closes.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

class TKtButton;
class TKtEdit;
class TKtEditPassword;
class TKtLabel;
class TKtSkinPanel;
class TWinControl;

namespace Fiche_VerificationMDP {
extern const TChaineRessource RS_Identification;         // "Identification"
extern const TChaineRessource RS_Connexion;              // "Connexion"
extern const TChaineRessource RS_MotDePasse;             // "Mot de passe"
extern const TChaineRessource RS_IdentifiantDeConnexion; // "Identifiant de connexion"
extern const TChaineRessource RS_Valider;                // "Valider"
extern const TChaineRessource RS_Annuler;                // "Annuler"
extern const TChaineRessource RS_SaisieIdentifiantObligatoire;
extern const TChaineRessource RS_SaisieMotDePasseObligatoire;
// The longest identifier.
constexpr int32_t TailleMaxIdentifiant = 128;
} // namespace Fiche_VerificationMDP

class TDlgVerificationMDP : public TKtSkinForm {
    KT_CLASSE(TDlgVerificationMDP, TKtSkinForm)
    KT_TABLE_MESSAGES(TDlgVerificationMDP)
public:
    // CreateAvecSkin, kind 1.
    explicit TDlgVerificationMDP(TComponent* AOwner);
    ~TDlgVerificationMDP() override;

    // --- published, as the form lays them out ---
    TKtLabel* LabelExplication = nullptr;
    TKtLabel* LUserName = nullptr;
    TKtEdit* PUserName = nullptr;
    TKtLabel* Label1 = nullptr;
    TKtEditPassword* EditMotDePasse = nullptr;
    TKtSkinPanel* PanelBouton = nullptr;
    TKtButton* BtnOK = nullptr;
    TKtButton* BtnCancel = nullptr;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PUserNameKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void SurMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                      int32_t Y);
    void BtnOKClick(TObject* Sender);

    // The identifier as typed.
    String GetLoginSaisi() const;
    // The password as typed, obfuscated; once the dialog has closed, what it held then.
    TypeMotDePasseOffusque GetMotDePasseSaisi() const;
    void AffecterEditInitial(TWinControl* AEdit) { FEditInitial = AEdit; }
    TWinControl* EditInitial() const { return FEditInitial; }
    // BtnOK, BtnCancel, the password edit and the form.
    void InterdireSaisie();
    void AutoriserSaisie();

protected:
    void DoShow() override;
    // The password is taken from its edit, and the edit wiped.
    void DoHide() override;
    // The identifier's keys, before the form's dialog keys: Enter there moves on to the
    // password instead of pressing the default button.
    void CMChildKey(TMessage& AMessage);

private:
    void ActiverSaisie(bool AValeur);

    TWinControl* FEditInitial = nullptr;
    TypeMotDePasseOffusque FMotDePasseFerme;
    bool FFerme = false;
};

namespace Fiche_VerificationMDP {

// The dialog, modal; true on OK with the identifier and the password as typed (not trimmed).
// ATitre empty: "Identification". With ALoginInitial, the focus starts in the password.
bool SaisirLoginEtMotDePasse(const String& ATitre, const String& AExplication,
                             const String& ALoginInitial, String& ALogin,
                             TypeMotDePasseOffusque& AMotDePasse);

} // namespace Fiche_VerificationMDP
