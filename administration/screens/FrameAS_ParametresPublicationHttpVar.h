#pragma once
// The "Paramètres de publication" tab of an administered HTTP server: how it listens
// (protocol, port, address, root), the reservation of its URL prefix, the public address
// typed by the administrator and the resulting address of every user space. Everything is
// read from and written through the server's listening manager; the publication manager says
// whether a change must first be confirmed (a published server restarts and drops its users).
//
// Two layouts: one network card (Pnl1CR) or several (PnlPCR, with the list of the machine's
// addresses and the choice of the one listened on).

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "application/ServiceKorvaActualisation.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <functional>
#include <vector>

class TBitmap;
class TContenuAffAdresseIP;
class TEntiteAdministrable;
class TGestionASAdminEcouteHttp;
class TGestionASPublicationDataServeurHttp;
class TImage;
class TKtButton;
class TKtComboBox;
class TKtEdit;
class TKtFlatBoutonImage;
class TKtLabel;
class TKtPanelEdit;
class TKtPanelTitre;
class TKtRadioButton;
class TKtSkinPanel;
class TListeSelec;
struct TypeParametresEcouteHttp;

extern const TChaineRessource RS_TitreParametresPublication; // "Paramètres de publication"
extern const TChaineRessource RS_ConfirmerRedemarrage;  // "%s, le serveur http doit rédemarrer..."
extern const TChaineRessource RS_PourModifierProtocole; // "Pour modifier le protocole"
extern const TChaineRessource RS_PourModifierAdresse;   // "Pour modifier l'adresse"
extern const TChaineRessource RS_PourModifierPort;      // "Pour modifier le port"
extern const TChaineRessource RS_PourModifierRacine;    // "Pour modifier la racine"
extern const TChaineRessource RS_ReserverPrefixeUrl;    // "Réserver le préfixe d'URL %s"
extern const TChaineRessource RS_ConfigurationServeurHttp; // "Configuration du serveur HTTP"
extern const TChaineRessource RS_AdresseNonOuvrable; // "Seules les adresses http et https ..."

// The private message that selects the whole text of a name edit (the edit in LParam).
inline constexpr uint32_t KMessageSelectionNom = 0x2400;

namespace FrameAS_ParametresPublicationHttpVar {

// The public address as typed, made sendable: an IP address loses its blanks, and a text
// that begins neither with "http://" nor "https://" (in any case) gets "http://" in front.
String NormaliserUrlPublique(const String& ATexte);
// The address the server would compute: scheme, machine name, the port unless it is the
// scheme's own, then the root without one leading "/".
String UrlPubliqueParDefaut(const TypeParametresEcouteHttp& AParametres);
// APage joined to AUrl (one "/" between them); AUrl's query, when it has one, goes after
// the page, one final "/" of the path dropped first.
String CombinerUrlPage(const String& AUrl, const String& APage);
// A text that may go to the desktop's opener: an http or https URL with a host, no blank
// and no control character.
bool EstUrlWebOuvrable(const String& AUrl);

// Where the screen's outside actions go; the tests replace them. Null: the real one.
struct TypeActionsExternes {
    // Opens the URL with the desktop's opener.
    std::function<void(const String& AUrl)> OuvrirUrl;
    // The console runs as a member of the administrators' group.
    std::function<bool()> EstAdministrateur;
    // The elevation shield's picture; false without one.
    std::function<bool(TBitmap& ABitmap)> ChargerBouclier;
};
TypeActionsExternes& ActionsExternes();

} // namespace FrameAS_ParametresPublicationHttpVar

class TFrameASParametresPublicationHttpVar : public TKtSkinFrame, public virtual IActualisable {
    KT_CLASSE(TFrameASParametresPublicationHttpVar, TKtSkinFrame)
    KT_TABLE_MESSAGES(TFrameASParametresPublicationHttpVar)
public:
    TFrameASParametresPublicationHttpVar(TComponent* AOwner, TEntiteAdministrable* AEntite);
    ~TFrameASParametresPublicationHttpVar() override;
    void BeforeDestruction() override;

    // A component's interface: no reference counting.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // AfficherParametres, then the URLs enabled by the publication's state, then the list.
    void Actualiser() override;

    void AfficherParametres();
    void AfficherUrlsEspaces(const String& AUrl);
    void ActiverUrlsEspaces(bool APublie);
    void ActualiserListeAdresses();
    String UrlPubliqueParDefaut();
    // True when the data is not published, else the user's answer to the restart question.
    bool ConfirmerRedemarrage(const String& AAction);
    void majBtnReserverURL();
    void AjouterDessinBouclierSurBoutonPrefixeURL();
    void RemplirComboBoxURLServeurInterne(const String& AAdresse);

    // The form's event handlers.
    void rbHttpClick(TObject* ASender);
    void rbHttpsClick(TObject* ASender);
    void RadioBoutonAdresseServeurClick(TObject* ASender);
    void CBPCRUniquementAdresseClick(TObject* ASender);
    void Edt1CRPortClick(TObject* ASender);
    void Btn1CRPortClick(TObject* ASender);
    void Edt1CRRacineClick(TObject* ASender);
    void EditURLServeurExterneClick(TObject* ASender);
    void BtnReserverUrlClick(TObject* ASender);
    void LabelURLClick(TObject* ASender);
    void OnEditTLabelEnter(TObject* ASender);

    TEntiteAdministrable* Entite() const { return FEntite; }
    TGestionASAdminEcouteHttp* GestionEcoute() const { return FGestionEcoute; }
    TGestionASPublicationDataServeurHttp* GestionPublication() const { return FGestionPublication; }
    TListeSelec* ListeAdresses() const { return FListeAdresses; }
    TContenuAffAdresseIP* ContenuAdresses() const { return FContenuAdresses; }
    // The twenty URL labels, row by row (the mobile one after its row's).
    std::vector<TKtLabel*> LabelsUrl() const;

    // --- the form's controls
    TKtPanelTitre* PanelTitre = nullptr;
    TKtLabel* lblTtitleConfig = nullptr;
    TKtLabel* LabelErreurEcoute = nullptr;

    TKtSkinPanel* Pnl1CR = nullptr;
    TKtLabel* Lbl1CRTitre = nullptr;
    TKtLabel* Lbl1CRChoixProtocol = nullptr;
    TKtRadioButton* rb1CRHTTP = nullptr;
    TKtRadioButton* rb1CRHTTPS = nullptr;
    TKtLabel* Lbl1CRAdresseIP = nullptr;
    TKtPanelEdit* Edt1CRAdresseIP = nullptr;
    TKtLabel* Lbl1CRNom = nullptr;
    TKtEdit* Edt1CRNom = nullptr;
    TKtLabel* Lbl1CRPort = nullptr;
    TKtFlatBoutonImage* Btn1CRPort = nullptr;
    TKtPanelEdit* Edt1CRPort = nullptr;
    TKtLabel* Lbl1CRRacine = nullptr;
    TKtPanelEdit* Edt1CRRacine = nullptr;

    TKtSkinPanel* PnlPCR = nullptr;
    TKtLabel* LblPCRTitre = nullptr;
    TKtLabel* LblPCRChoixProtocol = nullptr;
    TKtRadioButton* rbPCRHTTP = nullptr;
    TKtRadioButton* rbPCRHTTPS = nullptr;
    TKtLabel* LblPCRNom = nullptr;
    TKtEdit* EdtPCRNom = nullptr;
    TKtLabel* LblPCRPort = nullptr;
    TKtFlatBoutonImage* BtnPCRPort = nullptr;
    TKtPanelEdit* EdtPCRPort = nullptr;
    TKtLabel* LblPCRRacine = nullptr;
    TKtPanelEdit* EdtPCRRacine = nullptr;
    TKtSkinPanel* PnlPCRListe = nullptr;
    TKtLabel* LblPCREcouterSur = nullptr;
    TKtRadioButton* RBPCRToutesLesAdresses = nullptr;
    TKtRadioButton* RBPCRUniquementAdresse = nullptr;
    TKtComboBox* CBPCRUniquementAdresse = nullptr;

    TKtSkinPanel* PanelPrefixe = nullptr;
    TKtLabel* LabelTitrePrefixeURL = nullptr;
    TKtButton* BtnReserverUrl = nullptr;
    TImage* ImageBouclier = nullptr;

    TKtSkinPanel* PanelAdresses = nullptr;
    TKtLabel* LabelAdressePublique = nullptr;
    TKtLabel* LabelAdressesEspaces = nullptr;
    TKtLabel* LabelURLPublique = nullptr;
    TKtPanelEdit* EditURLServeurExterne = nullptr;
    TKtLabel* LabelTitreVersionMobile = nullptr;

    TKtSkinPanel* PanelUrls = nullptr;
    TKtLabel *LabelTitreCommune = nullptr, *LabelURLCommune = nullptr,
             *LabelURLMobileCommune = nullptr;
    TKtLabel *LabelTitreAdmin = nullptr, *LabelURLAdmin = nullptr, *LabelURLAdminMobile = nullptr;
    TKtLabel *LabelTitreProf = nullptr, *LabelURLProf = nullptr, *LabelURLProfMobile = nullptr;
    TKtLabel *LabelTitreVS = nullptr, *LabelURLVS = nullptr, *LabelURLVSMobile = nullptr;
    TKtLabel *LabelTitreParents = nullptr, *LabelURLParents = nullptr,
             *LabelURLParentsMobile = nullptr;
    TKtLabel *LabelTitreEleves = nullptr, *LabelURLEleves = nullptr,
             *LabelURLElevesMobile = nullptr;
    TKtLabel *LabelTitreAccompagnant = nullptr, *LabelURLAccompagnant = nullptr,
             *LabelURLAccompagnantMobile = nullptr;
    TKtLabel *LabelTitreTuteur = nullptr, *LabelURLTuteur = nullptr,
             *LabelURLTuteurMobile = nullptr;
    TKtLabel *LabelTitreMairie = nullptr, *LabelURLMairie = nullptr,
             *LabelURLMobileMairie = nullptr;
    TKtLabel *LabelTitreEntreprise = nullptr, *LabelURLEntreprise = nullptr;
    TKtLabel *LabelTitreAcademie = nullptr, *LabelURLAcademie = nullptr;

protected:
    void InitialiserFrame() override;

private:
    void MessageSelectionNom(TMessage& AMessage);
    // Leaves the refresh service, frees the list and its provider; once.
    void Liberer();
    // The listening settings last read (zero-filled without a manager).
    const TypeParametresEcouteHttp& Parametres() const;
    bool PlusieursCartes() const;
    // The forced refresh of all the entity's lists that ends every accepted change, and the
    // caption of the reserve button for the changes that move the prefix.
    void TerminerChangement(bool AAvecPrefixe);
    void ChangerSecurise(bool ASecurise);
    String PrefixeUrl();
    // The parts of InitialiserFrame: the rows never shown, the texts, the handlers, the
    // layout for one card or several with the list of addresses, the help buttons.
    void MasquerRangsCaches();
    void PoserTextes();
    void BrancherEvenements();
    void PreparerCartes();
    void PreparerBoutonsAide();

    TEntiteAdministrable* FEntite;
    TGestionASAdminEcouteHttp* FGestionEcoute = nullptr;
    TGestionASPublicationDataServeurHttp* FGestionPublication = nullptr;
    TListeSelec* FListeAdresses = nullptr;
    TContenuAffAdresseIP* FContenuAdresses = nullptr;
    bool FRemplissageCombo = false;
    bool FAbonne = false;
};

// "PARAMETRESCONNEXION": the publication settings.
class TInstanciateurParametresPublicationHttpAS : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurParametresPublicationHttpAS, TInstanciateurFrameAS)
public:
    using TInstanciateurFrameAS::TInstanciateurFrameAS;

    TControl* CreerFrame(TComponent* AOwner) override;
};
