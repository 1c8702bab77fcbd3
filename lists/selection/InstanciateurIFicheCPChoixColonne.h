#pragma once
// The column-chooser factory that the list-service holder hands to the lists: the plain
// chooser, or the one with a count box per family of columns.

#include "foundation/objects/ObjetInterfacable.h"
#include "lists/grid/I_FicheCPChoixColonne.h"

class TInstanciateurFicheCPColonne : public TObjetInterfacable,
                                     public virtual IInstanciateurFicheChoixColonne {
    KT_CLASSE(TInstanciateurFicheCPColonne, TObjetInterfacable)
public:
    TInstanciateurFicheCPColonne() : TObjetInterfacable(true) {}

    // The window is a component of its owner, which frees it.
    Ref<IFicheCPChoixColonne> Creer(TComponent* AFicheParente) override;
    Ref<IFicheCPChoixColonne> CreerFiche(TWinControl* AProprietaire) override;
    Ref<IFicheCPChoixColonne> CreerFicheDynamique(
        TWinControl* AProprietaire,
        const std::vector<Ref<IUtilitaireAffichageColonneDynamique>>& AUtilitaires) override;
};
