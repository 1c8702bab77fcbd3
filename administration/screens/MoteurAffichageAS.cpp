#include "administration/screens/MoteurAffichageAS.h"

#include "administration/servers/EntiteAdministrable.h"

#include <memory>

KT_DEFINIR_CLASSE(TInstanciateurFrameAS, TObjetInterfacable, IInstanciateurFrameAS)
KT_DEFINIR_CLASSE(TAffichageAS, TObjetAffichage)
KT_DEFINIR_CLASSE(TOngletAS, TAffichageAS)

TInstanciateurFrameAS::TInstanciateurFrameAS(TEntiteAdministrable* AEntite)
    : TObjetInterfacable(true), FEntite(AEntite) {}

TControl* TInstanciateurFrameAS::CreerFrame(TComponent*) {
    return nullptr;
}

TAffichageAS::TAffichageAS(TCollectionAffichage* ACollection, const String& AIdentifiant,
                           TEntiteAdministrable* AEntite)
    : TObjetAffichage(ACollection, AIdentifiant), FEntite(AEntite) {
    // A change the user makes needs the user's log-in on the server first.
    SurAvantChangement = [this](TObjetAffichage*, bool ADeLUtilisateur, bool& AAccepter) {
        if (ADeLUtilisateur && FEntite) AAccepter = FEntite->Authentifier();
    };
}

void TAffichageAS::SetInstanciateur(IInstanciateurFrameAS* AInstanciateur) {
    FInstanciateur = AInstanciateur;
}

TOngletAS::TOngletAS(TCollectionAffichage* ACollection, const String& AIdentifiant,
                     TEntiteAdministrable* AEntite)
    : TAffichageAS(ACollection, AIdentifiant, AEntite) {
    SetSousCollection(std::make_unique<TCollectionAffichage>(this));
}
