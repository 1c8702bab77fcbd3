#pragma once
// The CAS users' identification dialog of the HTTP server's CAS window: which CAS value is
// the identifier common to CAS and the product, and how a user is recognised at the first
// connection (identity attributes and kinds of user's values, an attribute holding the
// product's identifier, double authentication, or an identifier already known). It edits a
// copy of the window's settings.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/delegations/Type_ParametresDelegations.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"

#include <array>

class IInformationApplication;
class TKtButton;
class TKtComboBox;
class TKtEdit;
class TKtFlatBoutonImage;
class TKtGroupBox;
class TKtLabel;
class TKtRadioButton;
class TKtSkinPanel;

namespace FicheConfigClientCasVellaryAS {
extern const TChaineRessource RS_Titre; // "Identification des utilisateurs"
// "Personnalisation des valeurs de l'attribut CAS "%s""
extern const TChaineRessource RS_GroupBoxFiltres_S;
inline constexpr const Char* KFicheAide = u"MFicheIdentificationENT";
// The kinds of user whose values the dialog edits, in the order of their edits.
inline constexpr std::array<TypeProfilUtilisateur, 6> KProfilsEdites{
    puProfesseurs,    puEleves,      puParents,
    puMaitresDeStage, puInspecteurs, puPersonnelsAdministratifs};
// The panels each first-connection mode shows: PanelInfoAuth, PanelIdProduit,
// PanelAccesRefuse; nothing changes for an index outside the modes.
struct TypePanneauxVisibles {
    bool InfoAuth = false;
    bool IdProduit = false;
    bool AccesRefuse = false;
};
bool PanneauxDuMode(int32_t AIndex, TypePanneauxVisibles& APanneaux);
} // namespace FicheConfigClientCasVellaryAS

class TFicheConfigClientCasAS : public TKtSkinForm {
    KT_CLASSE(TFicheConfigClientCasAS, TKtSkinForm)
public:
    // AOwner: the CAS window's parent form.
    explicit TFicheConfigClientCasAS(TComponent* AOwner);
    ~TFicheConfigClientCasAS() override;

    void Charger(const TypeParametresCas& AParametres);
    // The settings loaded with what the controls hold.
    TypeParametresCas Lire() const;

    void btnValiderClick(TObject* Sender);
    // The panel rule of the first-connection mode.
    void ComboPremiereConnexionChange(TObject* Sender);
    // Every change of the edits and radio buttons; inert while loading.
    void SurModificationParametre(TObject* Sender);

    // The edit of a kind of user's values; null for the kinds not edited here.
    TKtEdit* EditProfil(TypeProfilUtilisateur AProfil) const;
    IInformationApplication* InformationApplication() const;

    TKtGroupBox* GroupBoxAttributLogin = nullptr;
    TKtRadioButton* rbSubject = nullptr;
    TKtRadioButton* rbAttributLogin = nullptr;
    TKtEdit* edNomAttributLogin = nullptr;
    TKtGroupBox* GroupBoxPremiereConnexion = nullptr;
    TKtComboBox* ComboPremiereConnexion = nullptr;
    TKtSkinPanel* PanelInfoAuth = nullptr;
    TKtGroupBox* GroupBoxAutresAttributs = nullptr;
    TKtLabel* lblNomAttributNom = nullptr;
    TKtEdit* edNomAttributNom = nullptr;
    TKtLabel* lblNomAttributPrenom = nullptr;
    TKtEdit* edNomAttributPrenom = nullptr;
    TKtLabel* lblNomAttributDateNaissance = nullptr;
    TKtEdit* edNomAttributDateNaissance = nullptr;
    TKtLabel* lblNomAttributCodePostal = nullptr;
    TKtEdit* edNomAttributCodePostal = nullptr;
    TKtLabel* lblNomAttributCategories = nullptr;
    TKtEdit* edNomAttributCategories = nullptr;
    TKtGroupBox* GroupBoxFiltres = nullptr;
    TKtLabel* lblCategorieProfesseurs = nullptr;
    TKtEdit* edCategorieProfesseurs = nullptr;
    TKtLabel* lblCategorieEleves = nullptr;
    TKtEdit* edCategorieEleves = nullptr;
    TKtLabel* lblCategorieParents = nullptr;
    TKtEdit* edCategorieParents = nullptr;
    TKtLabel* lblCategorieMaitresDeStage = nullptr;
    TKtEdit* edCategorieMaitresDeStage = nullptr;
    TKtLabel* lblCategorieInspecteurs = nullptr;
    TKtEdit* edCategorieInspecteurs = nullptr;
    TKtLabel* lblCategoriePersonnels = nullptr;
    TKtEdit* edCategoriePersonnels = nullptr;
    TKtSkinPanel* PanelIdProduit = nullptr;
    TKtLabel* lblNomAttributIdProduit = nullptr;
    TKtEdit* edNomAttributIdProduit = nullptr;
    TKtSkinPanel* PanelAccesRefuse = nullptr;
    TKtLabel* lblAccesRefuse = nullptr;
    TKtSkinPanel* PanelBoutons = nullptr;
    TKtFlatBoutonImage* BtnFicheAide = nullptr;
    TKtButton* btnValider = nullptr;
    TKtButton* btnAnnuler = nullptr;

private:
    void FormCreate(TObject* Sender);

    Ref<IInformationApplication> FInformationApplication;
    std::array<TKtEdit*, FicheConfigClientCasVellaryAS::KProfilsEdites.size()> FEditsProfils{};
    TypeParametresCas FParametres;
    bool FCharge = false;
};
