#pragma once
// The body of a server's tab "Déléguer l'authentification": the certificate the server uses
// for its delegations, the list of its delegations grouped by protocol (add, edit, activate,
// delete), and the assignment grid that chooses the protocol of each login mode and espace.
// Every choice goes to the server at once, the grid's as the assignments of all five
// protocols. The class is abstract: a product's subclass names the grid's lines.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/GestionASDelegationsAuthentification.h"
#include "application/ServiceKorvaActualisation.h"
#include "foundation/declarations/Type_DelegationAuthentification.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/selection/KtInfoColonneClientGraphique.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class IAttente;
class ICertificat;
class IGestionCacheImages;
class IMonsieurFiche;
class TCellCheckbox;
class TDrawButton;
class TEntiteAdministrable;
class TGraphic;
class TFrameASDelegationAuthentification;
class TImage;
class TKtEdit;
class TKtFlatBoutonImage;
class TKtButton;
class TKtGroupBox;
class TKtLabel;
class TKtSkinListe;
class TKtSkinPanel;

using TypeModesParProtocole = TGestionASDelegationsAuthentification::TypeModesParProtocole;
using TypeEspacesParProtocole = TGestionASDelegationsAuthentification::TypeEspacesParProtocole;

// What the screen reads of its server's delegations and asks of them: the operations of the
// server's delegation manager (TGestionDelegationsEcran forwards to it), so that a test can
// give a state of its own. The queries do not call the server; every change refreshes what
// the queries answer.
class IGestionDelegationsEcran : public virtual IInterface {
    KT_INTERFACE(IGestionDelegationsEcran, "{7C4E2B1A-93D5-4F6E-8A17-2D5B9C0E4F31}")
public:
    virtual std::vector<TypeGestionParametreDelegationAuth> Delegations() = 0;
    virtual Ref<ICertificat> Certificat() = 0;
    virtual TypeModesDeLogin
    GetModesDeLoginProtocole(TypeDelegationAuthentification AProtocole) = 0;
    virtual TypeOrdinauxEspaces GetEspacesProtocole(TypeDelegationAuthentification AProtocole) = 0;
    virtual bool AccepteDelegationsMultiples(TypeDelegationAuthentification AProtocole) = 0;
    virtual TypeModesDeLogin
    GetModesDeLoginDelegation(TypeDelegationAuthentification AProtocole) = 0;
    virtual TypeOrdinauxEspaces GetEspacesDelegation(TypeDelegationAuthentification AProtocole) = 0;
    virtual bool ExisteDelegation(TypeDelegationAuthentification AProtocole) = 0;
    virtual Ref<IFournisseurInformationDelegation>
    GetPremierFournisseur(TypeDelegationAuthentification AProtocole) = 0;
    virtual Ref<IFournisseurInformationDelegation>
    CreerNouveauFournisseur(TypeDelegationAuthentification AProtocole) = 0;

    virtual void CreerParametres(TGUID& AId, IFournisseurInformationDelegation* AFournisseur) = 0;
    virtual void ModifierParametres(IFournisseurInformationDelegation* AFournisseur) = 0;
    virtual void AffecterCertificat(const Ref<ICertificat>& ACertificat) = 0;
    virtual void AffecterModesDeLoginOuEspaces(const TypeModesParProtocole& AModes,
                                               const TypeEspacesParProtocole& AEspaces) = 0;
    virtual void AffecterActif(TypeDelegationAuthentification AProtocole, const TGUID& AId,
                               bool AActif) = 0;
    virtual void SupprimerConfiguration(TypeDelegationAuthentification AProtocole,
                                        const TGUID& AId) = 0;
};

// The server's delegation manager, as the screen reaches it.
class TGestionDelegationsEcran : public TObjetInterfacable,
                                 public virtual IGestionDelegationsEcran {
    KT_CLASSE(TGestionDelegationsEcran, TObjetInterfacable)
public:
    // Not owned: the entity owns it.
    explicit TGestionDelegationsEcran(TGestionASDelegationsAuthentification* AGestionnaire);

    std::vector<TypeGestionParametreDelegationAuth> Delegations() override;
    Ref<ICertificat> Certificat() override;
    TypeModesDeLogin GetModesDeLoginProtocole(TypeDelegationAuthentification AProtocole) override;
    TypeOrdinauxEspaces GetEspacesProtocole(TypeDelegationAuthentification AProtocole) override;
    bool AccepteDelegationsMultiples(TypeDelegationAuthentification AProtocole) override;
    TypeModesDeLogin GetModesDeLoginDelegation(TypeDelegationAuthentification AProtocole) override;
    TypeOrdinauxEspaces GetEspacesDelegation(TypeDelegationAuthentification AProtocole) override;
    bool ExisteDelegation(TypeDelegationAuthentification AProtocole) override;
    Ref<IFournisseurInformationDelegation>
    GetPremierFournisseur(TypeDelegationAuthentification AProtocole) override;
    Ref<IFournisseurInformationDelegation>
    CreerNouveauFournisseur(TypeDelegationAuthentification AProtocole) override;
    void CreerParametres(TGUID& AId, IFournisseurInformationDelegation* AFournisseur) override;
    void ModifierParametres(IFournisseurInformationDelegation* AFournisseur) override;
    void AffecterCertificat(const Ref<ICertificat>& ACertificat) override;
    void AffecterModesDeLoginOuEspaces(const TypeModesParProtocole& AModes,
                                       const TypeEspacesParProtocole& AEspaces) override;
    void AffecterActif(TypeDelegationAuthentification AProtocole, const TGUID& AId,
                       bool AActif) override;
    void SupprimerConfiguration(TypeDelegationAuthentification AProtocole,
                                const TGUID& AId) override;

    TGestionASDelegationsAuthentification* Gestionnaire() const { return FGestionnaire; }

private:
    TGestionASDelegationsAuthentification* FGestionnaire;
};

// A line of the delegation list: a protocol's group line, or a delegation.
struct TypeAffParametreDelegation {
    Integer FChampTri = 0;
    Boolean FAjoutPossible = false;
    Boolean FVisible = false;
    // The group line's article, 0 for a group line.
    Cardinal FNumeroPere = 0;
    Boolean FEstDeploye = false;
    TypeDelegationAuthentification FProtocole = daAucune;
    String FNom;
    // The delegation's position among the screen's delegations.
    Integer FIndice = 0;
    // The configure button of a delegation line; not owned (the list's control layers).
    TDrawButton* FBtnParam = nullptr;

    // "Protocole " and the protocol's display name.
    String StrProtocole() const;
};
KT_INFOS_RECORD(TypeAffParametreDelegation, KT_AUCUN_ATTRIBUT, KT_CHAMP(FChampTri),
                KT_CHAMP(FAjoutPossible), KT_CHAMP(FVisible), KT_CHAMP(FNumeroPere),
                KT_CHAMP(FEstDeploye), KT_CHAMP(FProtocole), KT_CHAMP(FNom), KT_CHAMP(FIndice))

// The display table of the delegation list: each line under its group line, siblings by
// name, a delegation line shown while its group line is expanded.
class TTableAffParametreDelegation : public TXiTableAffListe<TypeAffParametreDelegation> {
    KT_CLASSE(TTableAffParametreDelegation, TXiTableAffListe<TypeAffParametreDelegation>)
public:
    explicit TTableAffParametreDelegation(TFrameASDelegationAuthentification* AFrame);
    ~TTableAffParametreDelegation() override;

    // Emptied, then a group line per protocol the server opens to espaces or login modes,
    // then a line per delegation in order.
    void Remplir(const std::vector<TypeGestionParametreDelegationAuth>& ADelegations);
    // The line of a display line (from 1), false when none.
    bool LigneAffichee(Integer ALigne, TypeAffParametreDelegation& AContenu);
    // The article of a protocol's group line, 0 when it has none.
    Cardinal NumeroGroupe(TypeDelegationAuthentification AProtocole) const;

    // The list's configure buttons of the lines removed from the list.
    void LibererBoutons();

    // Siblings by name, case-sensitive in the user's locale.
    Integer ComparerLignesTypees(const TypeAffParametreDelegation& A,
                                 const TypeAffParametreDelegation& B) override;
    // A line without group line (FNumeroPere 0) is a group line, level 1 of 2.
    bool GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) override;
    void RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal ANumero,
                               const TypeAffParametreDelegation& ALigne) override;

private:
    TFrameASDelegationAuthentification* FFrame; // not owned
    std::array<Cardinal, 6> FGroupes{};
};

// The two columns of the delegation list: "Actif" (column 0) and the name.
class TInfoColonneParametreDelegation : public TKtInfoColonneClientGraphique {
    KT_CLASSE(TInfoColonneParametreDelegation, TKtInfoColonneClientGraphique)
public:
    TInfoColonneParametreDelegation() = default;
    // Registered in the frame's list.
    void CreatePrm(TFrameASDelegationAuthentification* AFrame, TTableAffParametreDelegation* ATable,
                   const String& ATitre, int32_t ALargeur);

    bool CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul,
                             TypeInfosCell& ACellule) override;
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState& AState,
                      TypeInfosCell& AInfosCell) override;
    // Column 0 of a delegation line: the delegation activated or deactivated.
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow,
                                   TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;

    TFrameASDelegationAuthentification* FFrame = nullptr;
    TTableAffParametreDelegation* FTableAffParametreDelegation = nullptr;
    // 0 "Actif", 1 the name.
    int32_t FIndiceColonne = 0;
};

// The first column of the assignment grid: the lines' captions.
class TInfoColonneModeLoginEspace : public TKtInfoColonneClientGraphique {
    KT_CLASSE(TInfoColonneModeLoginEspace, TKtInfoColonneClientGraphique)
public:
    TInfoColonneModeLoginEspace() = default;
    void CreateLog(TFrameASDelegationAuthentification* AFrame, const String& ATitre);
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect,
                         TListOrmelDrawState AState) override;

    TFrameASDelegationAuthentification* FFrame = nullptr;
};

// A column of the assignment grid: a protocol, or "Aucune" (daAucune).
class TInfoColonneDelegation : public TKtInfoColonneClientGraphique {
    KT_CLASSE(TInfoColonneDelegation, TKtInfoColonneClientGraphique)
public:
    TInfoColonneDelegation() = default;
    void CreateDlg(TFrameASDelegationAuthentification* AFrame, const String& ATitre,
                   TypeDelegationAuthentification AProtocole);

    // The line (from 0) may take the column's protocol.
    bool EstModifiable(int32_t ALigne);
    // Disabled when not modifiable; the tick in the column of the line's protocol.
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect,
                         TListOrmelDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                              TListOrmelDrawState AState) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow,
                                   TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;

    TFrameASDelegationAuthentification* FFrame = nullptr;
    TypeDelegationAuthentification FProtocole = daAucune;
};

// A line of the assignment grid: a login mode or an espace, and the protocol chosen for it.
struct TypeAffDelegationParEspace {
    String NomEspace;
    TypeDelegationAuthentification TypeDelegation = daAucune;
    bool EstUnEspace = false;
    TypeModeDeLogin ModeDeLogin = ML_ModeAdministratif;
    TypeOrdinalEspace Espace = 0;
};

namespace FrameAS_DelegationAuthentification {

// The configurable protocols, in the order the screen goes over them.
inline constexpr std::array<TypeDelegationAuthentification, 5> KProtocoles{
    daCAS, daWsFed, daEduConnect, daSAML, daOidc};

// Where the screen's outside actions go; the tests replace them. Null: the real one.
struct TypeActionsExternes {
    // The console runs as a member of the administrators' group.
    std::function<bool()> EstAdministrateur;
    // The PEM file a user outside the administrators' group imports; false when cancelled.
    std::function<bool(String& AFichier)> ChoisirFichierImport;
    // The elevated import helper run on the file and waited for: its exit code; false when
    // it could not be started.
    std::function<bool(const String& AFichier, TWinControl* AFenetre, IAttente* AAttente,
                       uint32_t& ACodeSortie)>
        LancerImportEleve;
};
TypeActionsExternes& ActionsExternes();
// The console runs as a member of the administrators' group (ActionsExternes' answer when set).
bool EstAdministrateur();

// The import helper's executable, beside the console's: it imports a certificate into the
// local machine's store and does nothing else.
inline constexpr const Char* KNomAssistantImport = u"importer-certificat";
String CheminAssistantImport();
// One word of a command line, quoted so that the Windows rules split it back unchanged.
String EnMotLigneDeCommande(const String& AMot);

} // namespace FrameAS_DelegationAuthentification

class TFrameASDelegationAuthentification : public TKtSkinFrame, public virtual IActualisable {
    KT_CLASSE(TFrameASDelegationAuthentification, TKtSkinFrame)
public:
    // The server's delegation manager is the one the entity holds; AGestionnaire, when given,
    // stands for it.
    TFrameASDelegationAuthentification(TComponent* AOwner, TEntiteAdministrable* AEntite,
                                       IAttente* AAttente, IMonsieurFiche* AMonsieurFiche,
                                       IGestionCacheImages* ACacheImages,
                                       std::vector<TypeModeDeLogin> AModesDeLoginLignes,
                                       std::vector<TypeOrdinalEspace> AEspacesLignes,
                                       const String& AAvertissement, const String& AExplication,
                                       IGestionDelegationsEcran* AGestionnaire = nullptr);
    ~TFrameASDelegationAuthentification() override;

    // A component's interface: no reference counting.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // --- the form's components ---
    TKtGroupBox* grpCertificat = nullptr;
    TKtSkinPanel* pnlConteneurBoutonCertificat = nullptr;
    TKtButton* btnGestionCertificat = nullptr;
    TKtButton* btnImporterCertificat = nullptr;
    TImage* ImageBouclierImport = nullptr;
    TKtSkinPanel* pnlObjetCertificat = nullptr;
    TKtLabel* LabelObjetCertificat = nullptr;
    TKtEdit* EditObjetCertificat = nullptr;
    TKtFlatBoutonImage* btnAideCertificat = nullptr;
    TKtGroupBox* grpDelegations = nullptr;
    TKtLabel* LabelExplication = nullptr;
    TKtSkinListe* ListeParametresDelegations = nullptr;
    TKtLabel* LabelModeLoginEspaces = nullptr;
    TKtSkinListe* ListeAffectations = nullptr;
    // Made by a subclass only.
    TCellCheckbox* CbxAffectDelegationCAS = nullptr;

    // IActualisable.
    void Actualiser() override;

    // --- virtual operations ---
    virtual String GetUrlPublique() { return String(); }
    virtual void AjusterAffectations() {}
    virtual void InitialiserLibelles();
    virtual String GetTitreColonneLignes();
    virtual String GetNomModeDeLogin(TypeModeDeLogin AMode) = 0;
    virtual String GetNomEspace(TypeOrdinalEspace AEspace) = 0;

    // --- handlers ---
    void btnGestionCertificatClick(TObject* Sender);
    void btnImporterCertificatClick(TObject* Sender);
    void btnAideCertificatClick(TObject* Sender);
    void ListeParametresDelegationsBoutonCumulClick(TObject* Sender, int32_t ALigne,
                                                    TypeBoutonCumul ABouton);
    void ListeParametresDelegationsBoutonPoubelleClick(TObject* Sender);
    void ListeParametresDelegationsSurSuppression(TObject* Sender);
    void BtnParamClick(TObject* Sender);
    void cbxAffectDelegationToutCAS(TObject* Sender);

    // --- the assignment grid ---
    void RemplirLignesAffectation();
    void AffecterLignesModesDeLogin(TypeDelegationAuthentification AProtocole,
                                    TypeModesDeLogin AModes);
    void AffecterLignesEspaces(TypeDelegationAuthentification AProtocole,
                               TypeOrdinauxEspaces AEspaces);
    TypeModesDeLogin ModesDeLoginAffectes(TypeDelegationAuthentification AProtocole) const;
    TypeOrdinauxEspaces EspacesAffectes(TypeDelegationAuthentification AProtocole) const;
    void EnvoyerAffectations();
    // The line of a grid row, null for a title row or past the lines.
    TypeAffDelegationParEspace* LigneAffectation(int32_t ARow);

    // The provider's window, with the title: True when validated.
    bool EditerDelegation(IFournisseurInformationDelegation* AFournisseur, const String& ATitre);

    IGestionDelegationsEcran* Gestionnaire() const { return FGestionnaire.Get(); }
    TEntiteAdministrable* Entite() const { return FEntite; }
    IGestionCacheImages* CacheImages() const { return FCacheImages.Get(); }
    // "CocheVerte" of the screen's image cache (the process's without one); null without any.
    TGraphic* ImageCoche();
    TTableAffParametreDelegation* TableAff() const { return FTableAff; }
    const std::vector<TypeGestionParametreDelegationAuth>& Delegations() const {
        return FDelegations;
    }
    const String& Avertissement() const { return FAvertissement; }
    const std::vector<TypeModeDeLogin>& ModesDeLoginLignes() const { return FModesDeLoginLignes; }
    const std::vector<TypeOrdinalEspace>& EspacesLignes() const { return FEspacesLignes; }
    std::vector<TypeAffDelegationParEspace>& LignesAffectation() { return FLignesAffectation; }

protected:
    // The screen is built here, once the whole object is, so that the subclass's virtual
    // operations answer.
    void InitialiserFrame() override;

private:
    void ConstruireGrille();
    void ConstruireColonnesGrille();
    void ActualiserGrille();
    void MettreAJourCaseCAS(TypeOrdinauxEspaces AEspacesCAS);
    void AfficherBouclier(bool AVisible);

    Ref<IAttente> FAttente;
    Ref<IMonsieurFiche> FMonsieurFiche;
    Ref<IGestionCacheImages> FCacheImages;
    std::vector<TypeModeDeLogin> FModesDeLoginLignes;
    std::vector<TypeOrdinalEspace> FEspacesLignes;
    Ref<IGestionDelegationsEcran> FGestionnaire;
    TEntiteAdministrable* FEntite;
    String FAvertissement;
    String FExplication;
    std::vector<TypeAffDelegationParEspace> FLignesAffectation;
    TTableAffParametreDelegation* FTableAff = nullptr;
    // The copy of the delegations the list shows, from the last refresh.
    std::vector<TypeGestionParametreDelegationAuth> FDelegations;
};
