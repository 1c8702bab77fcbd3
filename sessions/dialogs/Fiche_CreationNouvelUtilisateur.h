#pragma once
// The dialog that creates a server's first super-administrator: surname, first name,
// identifier and password typed twice, with the password rules beside the fields. OK stays
// disabled until the fields are complete; a password that breaks a rule is shown by the
// crosses of the rules; a password with blanks at its ends, too long to judge or holding half
// a surrogate pair is refused with a message. The password leaves the dialog only obfuscated;
// its edits are wiped when the dialog closes.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/ChainesRessource.h"
#include "sessions/passwords/UtilitaireMotDePasse.h"

#include <cstdint>

class IInformationApplication;
class TKtButton;
class TKtEdit;
class TKtEditPassword;
class TKtLabel;
class TKtSkinPanel;
class TLabelLienPolitiqueMdP;
class TViewerContraintesMDP;

namespace Fiche_CreationNouvelUtilisateur {
extern const TChaineRessource RS_CreationPremierSuperAdministrateur;
extern const TChaineRessource RS_Nom;                // "Nom :"
extern const TChaineRessource RS_Prenom;             // "Prénom :"
extern const TChaineRessource RS_SaisieMotDePasse_D; // "Saisie du mot de passe (au moins %d ...
extern const TChaineRessource RS_ConfirmationMotDePasse;
extern const TChaineRessource RS_MotDePasseAvecEspacesAuxBords;
// The shortest identifier accepted.
constexpr size_t TailleMinIdentifiant = 2;
} // namespace Fiche_CreationNouvelUtilisateur

class TFicheCreationNouvelUtilisateur : public TKtSkinForm {
    KT_CLASSE(TFicheCreationNouvelUtilisateur, TKtSkinForm)
public:
    // CreateAvecSkin, kind 1.
    explicit TFicheCreationNouvelUtilisateur(TComponent* AOwner);
    ~TFicheCreationNouvelUtilisateur() override;

    // --- published, as the form lays them out ---
    TKtSkinPanel* PanelBouton = nullptr;
    TKtButton* BtnOK = nullptr;
    TKtButton* BtnCancel = nullptr;
    TKtSkinPanel* PanelMotDePasse = nullptr;
    TKtLabel* LabelExplication = nullptr;
    TKtLabel* LabelNom = nullptr;
    TKtEdit* EditNom = nullptr;
    TKtLabel* LabelPrenom = nullptr;
    TKtEdit* EditPrenom = nullptr;
    TKtLabel* LabelLogin = nullptr;
    TKtEdit* EditLogin = nullptr;
    TKtLabel* LblMotDePasse = nullptr;
    TKtEditPassword* EditMotDePasse = nullptr;
    TKtLabel* LblConfirmationMDP = nullptr;
    TKtEditPassword* EditMotDePasseConf = nullptr;
    TKtSkinPanel* PanelMessages = nullptr;

    void FormShow(TObject* Sender);
    void EditChange(TObject* Sender);
    void BtnOKClick(TObject* Sender);

    // The rules of the password, kept for the check; the label and viewer made from them.
    void Preparer(TypeOptionsGenerationMotDePasse AOptions, int32_t ATailleMin,
                  IInformationApplication* AInformationApplication);
    TViewerContraintesMDP* Viewer() const { return FViewer; }
    TLabelLienPolitiqueMdP* LabelLien() const { return FLabelLien; }
    // The password as typed, obfuscated; once the dialog has closed, what it held then.
    TypeMotDePasseOffusque MotDePasseSaisi() const;

protected:
    void DoShow() override;
    // The password is taken from its edit, and both password edits wiped.
    void DoHide() override;

private:
    int32_t FTailleMinMotDePasse = 0;
    TypeOptionsGenerationMotDePasse FOptionsGenerationMotDePasse;
    TViewerContraintesMDP* FViewer = nullptr;
    TLabelLienPolitiqueMdP* FLabelLien = nullptr;
    TypeMotDePasseOffusque FMotDePasseFerme;
    bool FFerme = false;
};

namespace Fiche_CreationNouvelUtilisateur {

// The dialog, modal. On OK: the surname, first name and identifier trimmed, the password as
// typed (it has no blanks at its ends), both obfuscated; true. Otherwise the four values
// stay as they were. ATitre empty: "Création du premier superadministrateur".
bool SaisirPremierSuperAdministrateur(const String& ATitre, const String& AExplication,
                                      TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse,
                                      int32_t ATailleMinMotDePasse,
                                      IInformationApplication* AInformationApplication,
                                      String& ANom, String& APrenom, TypeLoginOffusque& ALogin,
                                      TypeMotDePasseOffusque& AMotDePasse);

} // namespace Fiche_CreationNouvelUtilisateur
