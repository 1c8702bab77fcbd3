#pragma once
// The security screen of an HTTP server: how long an idle session lives, the quarantine of
// suspect addresses, the privileged addresses (never suspended) and, optionally, the filtering
// of the addresses allowed to send requests with the authentication by an HTTP header. Every
// change goes to the security manager, then all the entity's lists are refreshed; what is
// shown always comes from the manager. The settings cannot be changed while the data is
// published; the two pages of the running server can be opened only then.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "application/ServiceKorvaActualisation.h"
#include "lists/grid/InfoColonneGrille.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <vector>

class TEntiteAdministrable;
class TFrameParametresSecuriteAS;
class TGestionASAdminEcouteHttp;
class TGestionASPublicationDataServeurHttp;
class TGestionASSecuriteHttp;
class TKtButton;
class TKtCheckBox;
class TKtCheckBoxGroupBox;
class TKtComboBox;
class TKtGroupBox;
class TKtLabel;
class TKtPanelTitre;
class TKtSkinListe;

namespace Frame_HttpParametresSecuriteAS {
extern const TChaineRessource RS_AdresseInvalide;  // "Cette adresse IP n'est pas valide"
extern const TChaineRessource RS_DejaDansLaListe;  // "Cette adresse IP est déjà dans la liste"
extern const TChaineRessource RS_SupprimerAdresse; // "Supprimer l'adresse IP sélectionnée"
// The longest address a cell takes: an IPv6 address with an IPv4 tail.
constexpr int32_t LongueurAdresseMax = 45;
// The minutes of the session combo's entries.
inline constexpr int32_t MinutesSession[] = {5, 15, 30, 45, 60, 75, 90, 105, 120};
} // namespace Frame_HttpParametresSecuriteAS

enum TypeColListeAdressesPrivilegiees : uint8_t { colAdressesPrivilegiees };
enum TypeColListeAdressesAutorisees : uint8_t { colAdressesAutorisees };

// What both address columns do: they hand their painting and editing to the frame.
class TInfoColonneAdressesIpAS : public TInfoColonne {
    KT_CLASSE(TInfoColonneAdressesIpAS, TInfoColonne)
public:
    explicit TInfoColonneAdressesIpAS(TFrameParametresSecuriteAS* AFrame = nullptr,
                                      bool AAutorisees = false);
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect,
                         TListOrmelDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                              TListOrmelDrawState AState) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow,
                                   TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;

private:
    TFrameParametresSecuriteAS* FFrame;
    bool FAutorisees;
};

class TInfoColonneListeAdressesPrivilegiees : public TInfoColonneAdressesIpAS {
    KT_CLASSE(TInfoColonneListeAdressesPrivilegiees, TInfoColonneAdressesIpAS)
public:
    explicit TInfoColonneListeAdressesPrivilegiees(TFrameParametresSecuriteAS* AFrame = nullptr)
        : TInfoColonneAdressesIpAS(AFrame, false) {}
};

class TInfoColonneListeAdressesAutorisees : public TInfoColonneAdressesIpAS {
    KT_CLASSE(TInfoColonneListeAdressesAutorisees, TInfoColonneAdressesIpAS)
public:
    explicit TInfoColonneListeAdressesAutorisees(TFrameParametresSecuriteAS* AFrame = nullptr)
        : TInfoColonneAdressesIpAS(AFrame, true) {}
};

class TFrameParametresSecuriteAS : public TKtSkinFrame, public virtual IActualisable {
    KT_CLASSE(TFrameParametresSecuriteAS, TKtSkinFrame)
public:
    // Without the security service the manager's first read raises: no frame then.
    TFrameParametresSecuriteAS(TComponent* AOwner, TEntiteAdministrable* AEntite,
                               bool ASansAdressesAutorisees);
    ~TFrameParametresSecuriteAS() override;

    // --- published, as the form lays them out ---
    TKtPanelTitre* PanelTitre = nullptr;
    TKtGroupBox* grpGBDeconnexionAutomatique = nullptr;
    TKtLabel* lblDeconnexionAutomatique1 = nullptr;
    TKtComboBox* cbbCBDelaiInactivite = nullptr;
    TKtLabel* lblDeconnexionAutomatique2 = nullptr;
    TKtCheckBoxGroupBox* GroupBoxIP = nullptr;
    TKtLabel* LabelTexteIP = nullptr;
    TKtComboBox* ComboBoxInterdireIP = nullptr;
    TKtLabel* ButtonNbreSuspension = nullptr;
    TKtComboBox* ComboNbreTentativeAvantSuspension1 = nullptr;
    TKtButton* KtbsSkinButtonViderListeIPSuspendues1 = nullptr;
    TKtLabel* Label1 = nullptr;
    TKtSkinListe* ListeAdressesPrivilegiees = nullptr;
    TKtButton* ButtonIP = nullptr;
    TKtButton* ButtonUtilisateur = nullptr;
    TKtCheckBoxGroupBox* GroupBoxAdressesAutorisees = nullptr;
    TKtLabel* LblAdressesAutorisees = nullptr;
    TKtLabel* lblInfoAdressesAutorisees = nullptr;
    TKtSkinListe* ListeAdressesAutorisees = nullptr;
    TKtCheckBox* ChBxAuthentificationEnteteHTTP = nullptr;
    TKtLabel* lblChBxAuthentificationEnteteHTTP = nullptr;

    void Actualiser() override;
    void AfficherParametres(bool APublie);
    void RemplirListeAdressesPrivilegiees();
    void RemplirListeAdressesAutorisees();
    // "http(s)://localhost[:port][/root]/page".
    String UrlPageServeur(const String& APage) const;

    void KtSkinFrameCreate();
    void cbbCBDelaiInactiviteChange(TObject* Sender);
    void CheckBoxDesactiverQuarantaineIP(TObject* Sender);
    void ComboBoxInterdireIPChange(TObject* Sender);
    void ComboNbreTentativeAvantSuspension1Change(TObject* Sender);
    void KtbsSkinButtonViderListeIPSuspendues1Click(TObject* Sender);
    void GroupBoxAdressesAutoriseesCBClick(TObject* Sender);
    void ChBxAuthentificationEnteteHTTPClick(TObject* Sender);
    void ButtonIPClick(TObject* Sender);
    void ButtonProxyClick(TObject* Sender);
    void ListeAdressesPrivilegieesSurSuppression(TObject* Sender);
    void ListeAdressesAutoriseesSurSuppression(TObject* Sender);
    void ListeAdressePrivilegieesBoutonPoubelleClick(TObject* Sender);
    void ListeAdressesAutoriseesBoutonPoubelleClick(TObject* Sender);
    String ListeAdressesPrivilegieesSurAccederInfoFantome(TObject* Sender, int32_t ACol,
                                                          int32_t ARow);
    String ListeAdressesAutoriseesSurAccederInfoFantome(TObject* Sender, int32_t ACol,
                                                        int32_t ARow);
    void GererBoutonPoubelle(TKtSkinListe* AListe);

    // The cell editor over a row of a list (the creation line: a new address).
    void EditerAdresse(bool AAutorisees, int32_t ARow);
    // A validated input for the address at AIndice of a list (-1: a new one): refused when it
    // is no address or one the list has already, else sent; the lists are then refreshed.
    void ValiderSaisieAdresse(bool AAutorisees, int32_t AIndice, const String& ATexte);
    // The address a grid row of a list shows; empty for none.
    String AdresseDeLigne(bool AAutorisees, int32_t ARow) const;

    TGestionASSecuriteHttp* Gestion() const { return FGestionSecurite; }
    const std::vector<String>& AdressesPrivilegiees() const { return FAdressesPrivilegiees; }
    const std::vector<String>& AdressesAutorisees() const { return FAdressesAutorisees; }

private:
    TKtSkinListe* Liste(bool AAutorisees) const;
    void PreparerListe(TKtSkinListe* AListe, bool AAutorisees);
    void SupprimerSelection(bool AAutorisees);
    void ForcerActualisation();
    bool Publie() const;

    TEntiteAdministrable* FEntite;
    bool FSansAdressesAutorisees;
    TGestionASAdminEcouteHttp* FGestionEcoute;
    TGestionASSecuriteHttp* FGestionSecurite;
    TGestionASPublicationDataServeurHttp* FGestionPublication;
    std::vector<String> FAdressesPrivilegiees;
    std::vector<String> FAdressesAutorisees;
};

// "PARAMETRESSECURITE": the security settings; the HTTP server's tab shows them without the
// allowed addresses.
class TInstanciateurParametresSecuriteAS : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurParametresSecuriteAS, TInstanciateurFrameAS)
public:
    TInstanciateurParametresSecuriteAS(TEntiteAdministrable* AEntite, bool ASansAdressesAutorisees);
    TControl* CreerFrame(TComponent* AOwner) override;
    bool SansAdressesAutorisees;
};
