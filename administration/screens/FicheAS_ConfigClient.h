#pragma once
// What the users' identification dialogs share: the caption, the bottom panel with
// "Valider" and "Annuler", and a hosted frame the dialog is sized around and that then fills
// its client area.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "platform/rtl/ChainesRessource.h"

class TKtButton;
class TKtSkinPanel;
class TCustomFrame;

namespace FicheAS_ConfigClient {
extern const TChaineRessource RS_Titre;   // "Identification des utilisateurs"
extern const TChaineRessource RS_Valider; // "Valider"
extern const TChaineRessource RS_Annuler; // "Annuler"
} // namespace FicheAS_ConfigClient

class TFicheAS_ConfigClient : public TKtSkinForm {
    KT_CLASSE(TFicheAS_ConfigClient, TKtSkinForm)
public:
    // Owned by AOwner, centred on the main form.
    explicit TFicheAS_ConfigClient(TComponent* AOwner);
    ~TFicheAS_ConfigClient() override;

    // Closes with mrOk; a host that checks its frame first says so.
    virtual void btnValiderClick(TObject* Sender);

    TKtSkinPanel* PanelBoutons = nullptr;
    TKtButton* btnValider = nullptr;
    TKtButton* btnAnnuler = nullptr;

protected:
    // Puts AFrame in the dialog, sizes the client area to the frame's designed size plus the
    // inner margins and the button panel, then aligns the frame to the whole client area.
    void PlacerFrame(TCustomFrame* AFrame);
};
