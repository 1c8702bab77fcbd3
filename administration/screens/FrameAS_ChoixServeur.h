#pragma once
// The common screen where a server's own server is chosen: the connection sub-frame (address,
// port, network search) under a bold heading, and a title panel with the connection button.
// What is chosen and how it is shown is the derived screen's.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "application/ServiceKorvaActualisation.h"

#include <cstdint>

class TButton;
class TEntiteAdministrable;
class TFrame_ConnexionServeurAvecDecouverte;
class TKtSkinPanel;
class TLabel;

class TFrameASChoixServeur : public TKtSkinFrame, public virtual IActualisable {
    KT_CLASSE(TFrameASChoixServeur, TKtSkinFrame)
public:
    // Subscribes the screen to the entity's refresh service (every pass) and builds the
    // sub-frame with its network search (the three values, the base-name flag and the two
    // texts go to the search).
    TFrameASChoixServeur(TComponent* AOwner, TEntiteAdministrable* AEntite, int32_t A1, int32_t A2,
                         int32_t A3, bool AAvecNomBase, const String& ATitre,
                         const String& AConsigne);
    ~TFrameASChoixServeur() override;

    virtual void InitialiserTextes() = 0;
    virtual void SurChangementAdresse(const String& AAdresse) = 0;
    virtual void SurChangementPort(uint16_t APort) = 0;
    void Actualiser() override = 0;

    // Once the skin is applied: the texts, the search button beside its label, the values.
    void PanelParametreConnexionServeurPostInitSkinData(TObject* ASender);

    TEntiteAdministrable* Entite() const { return FEntite; }
    TFrame_ConnexionServeurAvecDecouverte* Connexion() const { return FConnexion; }

    TKtSkinPanel* PanelParametreConnexionServeur = nullptr;
    TLabel* LabelAccesDirect = nullptr;
    TKtSkinPanel* pnlConfigurationControleur = nullptr;
    TKtSkinPanel* PanelTitreChoixServeur = nullptr;
    TButton* BtnDeconnecter = nullptr;

private:
    TEntiteAdministrable* FEntite;
    TFrame_ConnexionServeurAvecDecouverte* FConnexion = nullptr;
    bool FAbonne = false;
};
