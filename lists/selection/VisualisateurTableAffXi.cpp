/*
 * Opens an overview window on the Xi table behind a list's interfacer. The factory checks step by
 * step that the table can be reached, and tells the user in an information box which step failed.
 * It then picks an owner form, creates the window and returns it only when it is not modal.
 */
#include "lists/selection/VisualisateurTableAffXi.h"

#include "application/I_MessageSimple.h"
#include "lists/data/I_InterfaceurListe.h"
#include "lists/selection/KtXiOverview.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Fiches.h"

KT_DEFINIR_CLASSE(TInstanciateurVisualisateurTableAffXi, TObjetInterfacable,
                  IInstanciateurVisuTableAff)

namespace {

void Informer(const Char* ATexte) {
    I_MessageSimple::MessageInformation(ATexte, String());
}

} // namespace

Ref<IKtForm> TInstanciateurVisualisateurTableAffXi::CreerFicheVisualisation(
    TControl* AControle, const TPoint& APosition, IInterfaceurListe* AInterfaceur,
    IHandlerEventFicheVisuTableAff* AGestionnaire, TKtSkinData* ASkin, bool ANonModal) {
    if (!AInterfaceur) {
        Informer(u"La table d'affichage de cette liste n'implémente pas IInterfaceurListe");
        return nullptr;
    }
    // Giving access to the table is optional for an interfacer, so it is asked for at run time.
    auto* source = dynamic_cast<IGetCustomXi*>(AInterfaceur);
    if (!source) {
        Informer(u"La table d'affichage de cette liste n'implemente pas IGetCustomXi");
        return nullptr;
    }
    TCustomXi* xi = source->GetCustomXi();
    if (!xi) {
        Informer(u"Attention ! FXi de l'interfaceur n'est pas assigné !");
        return nullptr;
    }
    // A control that sits on no form falls back to the main form too; if there is no Application
    // either, the window has no owner.
    TWinControl* proprietaire = AControle ? GetParentForm(AControle) : nullptr;
    if (!proprietaire && Application) proprietaire = Application->MainForm();
    // Both corners are the same point: the rectangle passes a position and no size.
    auto* fiche =
        Creer<TXiOverview>(proprietaire, TRect{APosition.X, APosition.Y, APosition.X, APosition.Y},
                           xi, AInterfaceur, AGestionnaire, ASkin, ANonModal);
    // A modal window is finished with by now and is freed here, so a null result does not by
    // itself mean that nothing was shown.
    if (!ANonModal) {
        fiche->Free();
        return nullptr;
    }
    return static_cast<IKtForm*>(fiche);
}
