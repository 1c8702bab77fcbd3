/*
 * Builds column-chooser windows and returns them through their interface; CreerFiche goes through
 * Creer, while CreerFicheDynamique builds another window class from a list of utilities.
 */
#include "lists/selection/InstanciateurIFicheCPChoixColonne.h"

#include "lists/data/I_UtilitaireAffichageColonne.h"
#include "lists/selection/FicheCP_ChoixColonne.h"
#include "platform/vcl/Controles.h"

KT_DEFINIR_CLASSE(TInstanciateurFicheCPColonne, TObjetInterfacable, IInstanciateurFicheChoixColonne)

Ref<IFicheCPChoixColonne> TInstanciateurFicheCPColonne::Creer(TComponent* AFicheParente) {
    // The leading :: reaches the global template; unqualified, Creer would name this class's own
    // method.
    return Ref<IFicheCPChoixColonne>(::Creer<TFicheCPChoixColonne>(AFicheParente));
}

Ref<IFicheCPChoixColonne> TInstanciateurFicheCPColonne::CreerFiche(TWinControl* AProprietaire) {
    return Creer(AProprietaire);
}

Ref<IFicheCPChoixColonne> TInstanciateurFicheCPColonne::CreerFicheDynamique(
    TWinControl* AProprietaire,
    const std::vector<Ref<IUtilitaireAffichageColonneDynamique>>& AUtilitaires) {
    return Ref<IFicheCPChoixColonne>(
        ::Creer<TFicheCPChoixColonneDynamique>(AProprietaire, AUtilitaires));
}
