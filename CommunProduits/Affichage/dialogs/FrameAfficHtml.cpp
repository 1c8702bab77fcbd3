#include "CommunProduits/Affichage/dialogs/FrameAfficHtml.h"

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "platform/vcl/Curseurs.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFrameAfficHtml, TKtSkinFrame)

KT_CHAINE_RESSOURCE(RS_Erreur, u"Erreur :");

namespace {

TLabel* Ligne(TFrameAfficHtml& AFrame, const char16_t* ANom, const char16_t* ACaption) {
    auto* l = plateforme::EnfantFiche<TLabel>(AFrame, &AFrame, ANom, alTop);
    l->SetAlignWithMargins(true);
    l->SetCaption(ACaption);
    return l;
}

// Its design at 96 dpi.
void RessourceFrameAfficHtml(TFrameAfficHtml& AFrame) {
    OuvrirFiche(AFrame, {.Size = TSize{520, 274}, .TabStop = true});
    AFrame.ExplicationErreurComp = Ligne(AFrame, u"ExplicationErreurComp", u"ExplicationErreur");
    AFrame.MessageErreurComp = Ligne(AFrame, u"MessageErreurComp", u"MessageErreur");
    auto* v = plateforme::EnfantFiche<TKtHTMLViewer>(AFrame, &AFrame, u"HTMLViewer", alNone);
    v->SetBounds(0, 48, 520, 226);
    v->VertScrollBar()->Tracking = true;
    v->VertScrollBar()->SetVisible(false);
    v->SetShowHint(false);
    v->SetTabStop(true);
    v->SetCompactMode(false);
    v->SetEditable(false);
    v->SetCursorEdit(crHandPoint);
    v->SetHTMLFontSize(true);
    AFrame.HTMLViewer = v;
}

} // namespace

KT_RESSOURCE_FICHE(TFrameAfficHtml, RessourceFrameAfficHtml)

TFrameAfficHtml::TFrameAfficHtml(TComponent* AOwner) : TKtSkinFrame(AOwner) {}

void TFrameAfficHtml::Remplir(const String& AExplication, const String& AMessage,
                              const String& AHTML) {
    ExplicationErreurComp->SetCaption(AExplication);
    MessageErreurComp->SetCaption(RS_Erreur.Texte() + u" " + AMessage);
    HTMLViewer->SetAlign(Align());
    HTMLViewer->SetHTMLString(AHTML);
}

void TFrameAfficHtml::Afficher(const String& ACaption, const String& AExplication,
                               const String& AMessage, const String& AHTML) {
    auto* frame = Creer<TFrameAfficHtml>(nullptr);
    TKtBoiteDeDialogueGenerale* boite = nullptr;
    try {
        boite = Creer<TKtBoiteDeDialogueGenerale>(TrouverFormeReference(nullptr),
                                                  TKtBDBoutons{KtBFermer}, ACaption, frame);
    } catch (...) {
        frame->Free();
        throw;
    }
    // The box frees the frame with its children.
    try {
        frame->Remplir(AExplication, AMessage, AHTML);
        boite->SetResizeable(true);
        boite->AjusterTaille(false);
        boite->Afficher(true);
    } catch (...) {
        boite->Free();
        throw;
    }
    boite->Free();
}
