#pragma once
// Shows an administered server's pending messages (its TGestionASMessages) on the entity's
// refresh, while the entity is the one on screen and no blocking wait runs; messages that
// come while the console is minimised are consumed unseen. A text marked HTML is shown made
// safe (HtmlAssaini): no link, script or remote image, attributes escaped. Main thread only.

#include "application/ServiceKorvaActualisation.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <functional>

class IAttente;
class TEntiteAdministrable;
struct TypeMessagesServeur;

// The message box's delay, in milliseconds.
inline constexpr int32_t KDelaiBoiteMessageServeur = 10000;

// Owned by the entity, in whose objects it registers itself and whose every refresh pass it
// follows.
class TAfficheurMessagesServeurAS : public TObjetInterfacable, public virtual IActualisable {
    KT_CLASSE(TAfficheurMessagesServeurAS, TObjetInterfacable)
public:
    // AAttente: the wait service whose waits hold the boxes back (none: never held).
    // AMinimisee: whether the console is minimised (empty: its main form's state).
    TAfficheurMessagesServeurAS(TEntiteAdministrable* AEntite, IAttente* AAttente,
                                std::function<bool()> AMinimisee = nullptr);

    void Actualiser() override;
    // Every pending message, one box each; a call while the boxes show does nothing.
    void AfficherMessages();

    // The text as the box gets it: made safe when it is HTML.
    static String TexteAffiche(const TypeMessagesServeur& AMessage);

private:
    bool FAffichageEnCours = false;
    TEntiteAdministrable* FEntite;
    IAttente* FAttente; // the entity's, which outlives it
    std::function<bool()> FMinimisee;
};
