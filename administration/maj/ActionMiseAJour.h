#pragma once
// The console's action "Mise à jour ...": the automatic-update settings of the console itself
// in a dialog box, over the update client registered for the process (remote-administration
// mode only; the action raises without one).

#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/ListesActions.h"

extern const TChaineRessource RS_ActionMiseAJour; // "Mise à jour ..."
extern const TChaineRessource RS_TitreMiseAJour;  // "Mise à jour"

class TAction_MiseAJour : public TAction {
    KT_CLASSE(TAction_MiseAJour, TAction)
public:
    explicit TAction_MiseAJour(TComponent* AOwner);

    // The frame in a general dialog box with a close button, sized around it, shown modally
    // and freed.
    void ActionExecute(TObject* Sender);
};
