/*
 * Opens the automatic-update settings in a modal box each time the action is executed. The
 * constructor connects the caption and the handler; the handler fetches the client, builds a fresh
 * frame, hosts it in a box, fills it and frees everything when the box closes. Ownership of the
 * frame passes to the box midway, hence two separate error paths.
 */
#include "administration/maj/ActionMiseAJour.h"

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"
#include "administration/maj/FrameConfigMaj.h"
#include "administration/maj/IntfClientSvcMaj.h"
#include "foundation/objects/DictionnaireExtensions.h"

KT_CHAINE_RESSOURCE(RS_ActionMiseAJour, u"Mise à jour ...");
KT_CHAINE_RESSOURCE(RS_TitreMiseAJour, u"Mise à jour");

KT_DEFINIR_CLASSE(TAction_MiseAJour, TAction)

TAction_MiseAJour::TAction_MiseAJour(TComponent* AOwner) : TAction(AOwner) {
    SetCaption(RS_ActionMiseAJour.Texte());
    OnExecute = [this](TObject* S) { ActionExecute(S); };
}

void TAction_MiseAJour::ActionExecute(TObject*) {
    // The client first: without one nothing is made.
    const Ref<IClientSvcMaj> client = TSingletonDictionnaireExtensions::Get<IClientSvcMaj>();
    // Created without an owner: until the box exists, only this method can free it.
    auto* frame = Creer<TFrameConfigMaj>(nullptr);
    TKtBoiteDeDialogueGenerale* boite = nullptr;
    try {
        frame->SetAlign(alNone);
        boite = Creer<TKtBoiteDeDialogueGenerale>(TrouverFormeReference(nullptr),
                                                  TKtBDBoutons{KtBFermer},
                                                  RS_TitreMiseAJour.Texte(), frame);
    } catch (...) {
        frame->Free();
        throw;
    }
    // The box frees the frame with its children.
    try {
        frame->Initialiser(client.Get());
        // Sized after Initialiser, which sets the frame's height from its content.
        boite->AjusterTaille(false);
        boite->ShowModal();
    } catch (...) {
        // Freeing the box is enough here; freeing the frame as well would destroy it twice.
        boite->Free();
        throw;
    }
    boite->Free();
}
