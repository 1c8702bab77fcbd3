#pragma once
// The content of the boxes without a control of their own: a frame showing the message's
// title and text. The HTML viewer is not there yet: the texts are shown as plain text.

#include "CommunProduits/Affichage/base/KtFrame.h"

class TLabel;

class TFrameNCheckBox : public TKtFrame {
    KT_CLASSE(TFrameNCheckBox, TKtFrame)
public:
    explicit TFrameNCheckBox(TComponent* AOwner);

    const String& TitreMessage() const { return FTitreMessage; }
    const String& TexteMessage() const { return FTexteMessage; }
    // Each stored trimmed; the frame rebuilt when it changed.
    void SetTitreMessage(const String& AValue);
    void SetTexteMessage(const String& AValue);
    bool DisplayHTML() const { return FDisplayHTML; }
    void SetDisplayHTML(bool AValue) { FDisplayHTML = AValue; }
    // What the frame shows.
    TLabel* Texte() const { return FTexte; }

private:
    void Reconstruire();

    TLabel* FTexte = nullptr;
    String FTitreMessage;
    String FTexteMessage;
    bool FDisplayHTML = false;
};
