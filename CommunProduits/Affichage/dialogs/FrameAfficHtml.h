#pragma once
// The display of an error in a dialog box with a close button: an explanation line, the
// message after "Erreur :", and an HTML text in a viewer.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"

class TKtHTMLViewer;
class TLabel;

// "Erreur :"
extern const TChaineRessource RS_Erreur;

class TFrameAfficHtml : public TKtSkinFrame {
    KT_CLASSE(TFrameAfficHtml, TKtSkinFrame)
public:
    explicit TFrameAfficHtml(TComponent* AOwner);

    // Shown modally over the reference form, resizeable and fitted to the frame; freed on
    // closing.
    static void Afficher(const String& ACaption, const String& AExplication, const String& AMessage,
                         const String& AHTML);
    // The texts and the HTML given to the frame's controls.
    void Remplir(const String& AExplication, const String& AMessage, const String& AHTML);

    // Stand-ins for the toolkit's labels until they exist.
    TLabel* ExplicationErreurComp = nullptr;
    TLabel* MessageErreurComp = nullptr;
    TKtHTMLViewer* HTMLViewer = nullptr;
};
