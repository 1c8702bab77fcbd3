#pragma once
// The content of the boxes without a control of their own: a frame showing the message's
// title (bold) and text. The HTML viewer is not there yet: an HTML text is shown as it is
// written.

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
    // What the frame shows, each hidden when empty.
    TLabel* Titre() const { return FTitre; }
    TLabel* Texte() const { return FTexte; }

private:
    void Reconstruire();

    TLabel* FTitre = nullptr;
    TLabel* FTexte = nullptr;
    String FTitreMessage;
    String FTexteMessage;
    bool FDisplayHTML = false;
};
