#pragma once
// The remote-administration screen of a local HTTP server: whether consoles of other machines
// may administer it, its TCP port and the address blocks allowed to connect, edited through
// the address-range dialog and sent whole to the server after each change.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "administration/servers/EditionBlocsIp.h"
#include "application/ServiceKorvaActualisation.h"
#include "lists/grid/InfoColonneGrille.h"

#include <cstdint>

class TEntiteAdministrable;
class TFrameAdministrationADistance;
class TGestionASAdministrationADistance;
class TGestionServeurAdministre;
class TKtButton;
class TKtCheckBox;
class TKtLabel;
class TKtPanelEdit;
class TKtPanelTitre;
class TKtSkinListe;

// The one column of the blocks: the title, the block's name in bold, the editing of a row.
class TInfoColonneKtSkinListe1 : public TInfoColonne {
    KT_CLASSE(TInfoColonneKtSkinListe1, TInfoColonne)
public:
    explicit TInfoColonneKtSkinListe1(TFrameAdministrationADistance* AFrame = nullptr);

    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect,
                         TListOrmelDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                              TListOrmelDrawState AState) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow,
                                   TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;

private:
    TFrameAdministrationADistance* FFrame;
};

class TFrameAdministrationADistance : public TKtSkinFrame, public virtual IActualisable {
    KT_CLASSE(TFrameAdministrationADistance, TKtSkinFrame)
public:
    TFrameAdministrationADistance(TComponent* AOwner, TEntiteAdministrable* AEntite);
    ~TFrameAdministrationADistance() override;

    // --- published, as the form lays them out ---
    TKtPanelTitre* KtPanelTitre = nullptr;
    TKtCheckBox* chkAutoriser = nullptr;
    TKtLabel* LabelErreurActivation = nullptr;
    TKtLabel* LabelExplication = nullptr;
    TKtLabel* lblPort = nullptr;
    TKtPanelEdit* KtPanelEditPort = nullptr;
    TKtLabel* lblPolitique = nullptr;
    TKtLabel* lblInfoSecurite = nullptr;
    TKtSkinListe* KtSkinListe1 = nullptr;
    TKtButton* btnDefaut = nullptr;
    TKtLabel* LabelAucuneAdresseDefinie = nullptr;

    void Actualiser() override { AfficherParametres(); }
    void AfficherParametres();
    void AjusterLignes();
    void AppliquerParametres(bool AActiver, uint16_t APort);
    void EnvoyerBlocs();

    void KtSkinFrameCreate();
    void chkActiverClick(TObject* Sender);
    void KtPanelEditPortClick(TObject* Sender);
    void SortieSiEnSaisie(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                          int32_t Y);
    void btnDefautClick(TObject* Sender);
    void ListesSurSuppression(TObject* Sender);
    String KtSkinListe1SurAccederHint(TObject* Sender, int32_t AColonne, int32_t ALigne,
                                      const String& ANomCol, int32_t& ALargeurSup);
    bool KtSkinListe1SurForcerHint(TObject* Sender, int32_t ANumLigne, const String& ANomCol);
    String KtSkinListe1SurAccederInfoFantome(TObject* Sender, int32_t ACol, int32_t ARow);

    // A validated port input: the kept activation with the new port, then the display.
    void ValiderPort(uint16_t APort);
    // The row's block in the dialog (outside the blocks: a new one); sent when it changed.
    void EditerLigne(int32_t ARow);
    // The block a grid row shows, -1 for none (the title and creation lines).
    int32_t IndiceBlocDeLigne(int32_t ARow) const;

    TGestionASAdministrationADistance* Gestion() const { return FGestion; }
    const TypeEditionBlocsIp& Blocs() const { return FBlocs; }

private:
    TEntiteAdministrable* FEntite;
    TGestionServeurAdministre* FServeur;
    TGestionASAdministrationADistance* FGestion;
    TypeEditionBlocsIp FBlocs;
};

// "ADMINISTRATIONDISTANCE": the remote administration of a local server.
class TInstanciateurFrameAdministrationADistance : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurFrameAdministrationADistance, TInstanciateurFrameAS)
public:
    using TInstanciateurFrameAS::TInstanciateurFrameAS;
    TControl* CreerFrame(TComponent* AOwner) override;
};
