#pragma once
// The displays of an administered entity's screens: each display or tab keeps its entity and
// the instantiator of its screen frame, which the main window asks for the frame when the
// display is shown.

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

class TComponent;
class TControl;
class TEntiteAdministrable;

// Creates the screen frame of a display, owned by AOwner (the main window); null when the
// screen does not exist yet.
class IInstanciateurFrameAS : public virtual IInterface {
    KT_INTERFACE(IInstanciateurFrameAS, "{E5BA6A0D-FAAA-4ACC-86B6-2A635DC0B12F}")
public:
    virtual TControl* CreerFrame(TComponent* AOwner) = 0;
};

// The base of the screens' instantiators: the entity the screen works for (not owned).
class TInstanciateurFrameAS : public TObjetInterfacable, public virtual IInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurFrameAS, TObjetInterfacable)
public:
    explicit TInstanciateurFrameAS(TEntiteAdministrable* AEntite);

    // No frame here: each screen's instantiator makes its own.
    TControl* CreerFrame(TComponent* AOwner) override;

    TEntiteAdministrable* Entite() const { return FEntite; }

private:
    TEntiteAdministrable* FEntite;
};

// A display of an entity. A change of display that the user makes asks the entity for the
// user's log-in first; a change made by the program is always accepted.
class TAffichageAS : public TObjetAffichage {
    KT_CLASSE(TAffichageAS, TObjetAffichage)
public:
    TAffichageAS(TCollectionAffichage* ACollection, const String& AIdentifiant,
                 TEntiteAdministrable* AEntite);

    TEntiteAdministrable* Entite() const { return FEntite; }
    // Null for a display without screen.
    IInstanciateurFrameAS* Instanciateur() const { return FInstanciateur.Get(); }
    void SetInstanciateur(IInstanciateurFrameAS* AInstanciateur);
    // The help topic of the screen.
    const String& RubriqueAide() const { return FRubriqueAide; }
    void SetRubriqueAide(const String& AValeur) { FRubriqueAide = AValeur; }

private:
    TEntiteAdministrable* FEntite;
    Ref<IInstanciateurFrameAS> FInstanciateur;
    String FRubriqueAide;
};

// A tab, with a collection of sub-displays of its own (empty until filled).
class TOngletAS : public TAffichageAS {
    KT_CLASSE(TOngletAS, TAffichageAS)
public:
    TOngletAS(TCollectionAffichage* ACollection, const String& AIdentifiant,
              TEntiteAdministrable* AEntite);
};
