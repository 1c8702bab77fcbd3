#pragma once
// The dialog of the network search's settings: the UDP port and the two multicast groups,
// checked as each edit is left, with a reset to the defaults.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/console/ParametresRechercheUDP.h"

class TEdit;
class TKtButton;
class TKtSkinPanel;
class TLabel;

class TFicheParametrageRechercheUDP : public TKtSkinForm {
    KT_CLASSE(TFicheParametrageRechercheUDP, TKtSkinForm)
public:
    explicit TFicheParametrageRechercheUDP(TComponent* AOwner);
    ~TFicheParametrageRechercheUDP() override;

    TLabel* LabelPort = nullptr;
    TLabel* LabelAdresseMulticastIPv4 = nullptr;
    TLabel* LabelAdresseMulticastIPv6 = nullptr;
    TEdit* EditPort = nullptr;
    TEdit* EditAdresseMulticastIPv4 = nullptr;
    TEdit* EditAdresseMulticastIPv6 = nullptr;
    TKtSkinPanel* PanelBoutons = nullptr;
    TKtButton* BoutonReInitialiser = nullptr;
    TKtButton* BoutonValider = nullptr;
    TKtButton* BoutonAnnuler = nullptr;

    void FormCreate(TObject* Sender);
    void Afficher(const TypeParametresRechercheUDPClient& AParametres,
                  const TypeParametresRechercheUDPClient& ADefauts);
    void BoutonReInitialiserClick(TObject* Sender);
    // The exits of the edits toward AVers (the control given the focus): the message and the
    // focus back for a text that is not valid.
    void SortieEditPort(TWinControl* AVers);
    void SortieEditAdresseMulticastIPv4(TWinControl* AVers);
    void SortieEditAdresseMulticastIPv6(TWinControl* AVers);
    // The settings the three edits give; raises the parsing error of a text that is not valid.
    TypeParametresRechercheUDPClient Saisie() const;

private:
    TypeParametresRechercheUDPClient FDefauts;
};

// Shown modally above the main form; True on "Valider" with the new settings. A text left
// invalid raises its parsing error.
bool ParametrerRechercheUDP(TypeParametresRechercheUDPClient& AParametres,
                            const TypeParametresRechercheUDPClient& ADefauts);
