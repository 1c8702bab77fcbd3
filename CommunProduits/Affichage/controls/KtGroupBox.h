#pragma once
// The toolkit's group box: the class library's group box with the toolkit's font and
// background, its enabling passed to its descendants, an inner area that gives back the
// caption band when there is no caption, and operations that size the box to its content.

#include "CommunProduits/Affichage/base/I_ClientRectAtypique.h"
#include "CommunProduits/Affichage/base/KtTransmetteurActivation.h"
#include "platform/vcl/InterfacesComposants.h"
#include "platform/vcl/Panneaux.h"

#include <cstdint>
#include <memory>

class TKtCustomGroupBox : public TCustomGroupBox,
                          public TInterfacesComposant,
                          public virtual IClientRectAtypique,
                          public virtual ITransmetteurActivable {
    KT_CLASSE(TKtCustomGroupBox, TCustomGroupBox)
public:
    // The toolkit's font, ParentColor, the border style element alone, padding 5 all round.
    explicit TKtCustomGroupBox(TComponent* AOwner);
    ~TKtCustomGroupBox() override;

    // True: enabling or disabling the box is passed to its descendants.
    bool GestionActivation() const { return FGestionActivation; }
    void SetGestionActivation(bool AValue) { FGestionActivation = AValue; }
    void SetEnabled(bool AValue) override;
    TKtTransmetteurActivation* TransmetteurActivation() const {
        return FTransmetteurActivation.get();
    }

    // The inner area in box coordinates: (0, 0, Width, Height) through AdjustClientRect.
    TRect RectClientReel();
    // Without a caption, the band kept for it is given back.
    void AdjustClientRect(TRect& ARect) override;
    // Height changed so that the inner area is AHauteur high; nothing when aligned left,
    // right or client.
    void SetHauteurInterieure(int32_t AHauteur);
    // The inner area as high as the content (children recursed into) needs.
    void AjusterHauteurAuContenu();

    TRect GetClientRectAtypique() override { return RectClientReel(); }
    TNotifyEvent GetSurActivation() override;
    void SetSurActivation(const TNotifyEvent& AValeur) override;
    void MAJActivationDesDescandants(bool AActivation) override;

protected:
    // The client rectangle filled with Color under the class library's frame and caption.
    void Paint() override;

private:
    std::unique_ptr<TKtTransmetteurActivation> FTransmetteurActivation;
    bool FGestionActivation = true;
};

class TKtGroupBox : public TKtCustomGroupBox {
    KT_CLASSE(TKtGroupBox, TKtCustomGroupBox)
public:
    using TKtCustomGroupBox::TKtCustomGroupBox;
};
