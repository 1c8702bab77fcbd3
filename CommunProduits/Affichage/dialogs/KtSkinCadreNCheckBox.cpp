#include "CommunProduits/Affichage/dialogs/KtSkinCadreNCheckBox.h"

#include "platform/vcl/Canevas.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFrameNCheckBox, TKtFrame)

namespace {

// Its design at 96 dpi.
void RessourceFrameNCheckBox(TFrameNCheckBox& AFrame) {
    AFrame.SetBounds(0, 0, 418, 156);
    AFrame.Padding()->SetLeft(15);
}

// Leading and trailing characters up to the space removed.
String Rogner(const String& AValue) {
    size_t debut = 0, fin = AValue.size();
    while (debut < fin && AValue[debut] <= u' ')
        ++debut;
    while (fin > debut && AValue[fin - 1] <= u' ')
        --fin;
    return AValue.substr(debut, fin - debut);
}

TLabel* Ligne(TFrameNCheckBox* AFrame) {
    auto* l = Creer<TLabel>(AFrame);
    l->SetParent(AFrame);
    l->SetAlign(alTop);
    l->SetWordWrap(true);
    l->SetVisible(false);
    return l;
}

} // namespace

KT_RESSOURCE_FICHE(TFrameNCheckBox, RessourceFrameNCheckBox)

TFrameNCheckBox::TFrameNCheckBox(TComponent* AOwner) : TKtFrame(AOwner) {
    SetParentColor(true);
    Constraints()->SetMaxHeight(450);
    FTitre = Ligne(this);
    FTitre->Font()->SetStyle(TFontStyles{fsBold});
    FTexte = Ligne(this);
    FTexte->SetTop(FTitre->Top() + FTitre->Height());
}

void TFrameNCheckBox::SetTitreMessage(const String& AValue) {
    const String texte = Rogner(AValue);
    if (texte == FTitreMessage) return;
    FTitreMessage = texte;
    Reconstruire();
}

void TFrameNCheckBox::SetTexteMessage(const String& AValue) {
    const String texte = Rogner(AValue);
    if (texte == FTexteMessage) return;
    FTexteMessage = texte;
    Reconstruire();
}

void TFrameNCheckBox::Reconstruire() {
    FTitre->SetCaption(FTitreMessage);
    FTitre->SetVisible(!FTitreMessage.empty());
    FTexte->SetCaption(FTexteMessage);
    FTexte->SetVisible(!FTexteMessage.empty());
    // The title stays above the text.
    FTitre->SetTop(0);
    FTexte->SetTop(FTitre->Top() + FTitre->Height() + 1);
}
