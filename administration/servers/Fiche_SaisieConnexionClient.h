#pragma once
// The dialog where a server's host, TCP port and designation are typed, with an optional
// search of the network's servers; the main window opens it to modify a remote server.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/console/ParametresRechercheUDP.h"
#include "administration/servers/RechercheServeurParUDP.h"

#include <cstdint>
#include <functional>
#include <vector>

class IInformationApplication;
class TEdit;
class TKtButton;
class TKtFlatBoutonImage;
class TKtSkinPanel;
class TLabel;

class TFicheSaisieConnexionClient : public TKtSkinForm {
    KT_CLASSE(TFicheSaisieConnexionClient, TKtSkinForm)
public:
    explicit TFicheSaisieConnexionClient(TComponent* AOwner);
    ~TFicheSaisieConnexionClient() override;

    TKtSkinPanel* PanelSaisieManuelle = nullptr;
    TLabel* LabelExplications = nullptr;
    TLabel* LabelNomDomaine = nullptr;
    TLabel* LabelPort = nullptr;
    TLabel* LabelDescription = nullptr;
    TEdit* EditNomDHote = nullptr;
    TEdit* EditPort = nullptr;
    TEdit* EditDescription = nullptr;
    TKtSkinPanel* PanelRechercheUDP = nullptr;
    TLabel* LabelRechercherServeurUDP = nullptr;
    TKtFlatBoutonImage* BtnRechercherServeurUDP = nullptr;
    TKtSkinPanel* PanelBoutons = nullptr;
    TKtButton* BtnValider = nullptr;
    TKtButton* BtnAnnuler = nullptr;

    void FormCreate(TObject* Sender);
    void Preparer(IInformationApplication* AInformation,
                  const TypeParametresRechercheUDPClient& AParametres,
                  const TypeParametresRechercheUDPClient& ADefauts, bool AAfficherRecherche,
                  const TypeCriteresRechercheUDP& ACriteres,
                  const std::vector<uint16_t>& APortsInterdits, const String& AHote, uint16_t APort,
                  const String& ADescription, bool ACreation);

    // "Valider" enabled: a host, a port text, a designation, and a port that passes the check
    // with the forbidden ports and the reserved-port warning.
    void OnEditChange(TObject* Sender);
    void EditNomDHoteExit(TObject* Sender);
    void EditPortExit(TObject* Sender);
    // The exit of the port edit toward AVers (the control given the focus).
    void SortieEditPort(TWinControl* AVers);
    void RechercherServeurUDP(TObject* Sender);

    const TypeParametresRechercheUDPClient& Parametres() const { return FParametres; }
    const TypeAffichageServeurUDP& ServeurChoisi() const { return FServeurChoisi; }
    bool ChoisiParRecherche() const { return FChoisiParRecherche; }

    // The search dialog the button opens (settings in and out, defaults, the
    // application, the base-name column, the criteria, the button's caption; True with the
    // chosen server). Empty: the search panel stays hidden.
    using TRechercheServeur = std::function<bool(
        TypeParametresRechercheUDPClient& AParametres,
        const TypeParametresRechercheUDPClient& ADefauts, IInformationApplication* AInformation,
        bool AAvecNomBase, const TypeCriteresRechercheUDP& ACriteres, const String& ACaptionBouton,
        TypeAffichageServeurUDP& AServeur)>;
    static TRechercheServeur& RechercheServeur();

private:
    IInformationApplication* FInformation = nullptr;
    TypeParametresRechercheUDPClient FParametres;
    TypeParametresRechercheUDPClient FDefauts;
    bool FAfficherRecherche = false;
    TypeCriteresRechercheUDP FCriteres;
    std::vector<uint16_t> FPortsInterdits;
    TypeAffichageServeurUDP FServeurChoisi;
    bool FChoisiParRecherche = false;
};

// Shown modally above the main form. On OK: the trimmed host, the port read from the trimmed
// port text, and the designation (the one given when a search chose the server); True. The
// search settings come back in every case.
bool SaisirConnexionClient(IInformationApplication* AInformation,
                           TypeParametresRechercheUDPClient& AParametres,
                           const TypeParametresRechercheUDPClient& ADefauts,
                           bool AAfficherRecherche, const TypeCriteresRechercheUDP& ACriteres,
                           const std::vector<uint16_t>& APortsInterdits, String& AHote,
                           uint16_t& APort, String& ADescription);
