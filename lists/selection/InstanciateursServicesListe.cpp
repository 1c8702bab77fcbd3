/*
 * Creates three factories once, at construction, and hands out references to those same three for
 * as long as the holder lives; asking twice gives the same object.
 */
#include "lists/selection/InstanciateursServicesListe.h"

#include "lists/selection/InstanciateurIFicheCPChoixColonne.h"
#include "lists/selection/VisualisateurTableAffXi.h"
#include "lists/statistics/FicheCP_SkinListeStats.h"

KT_DEFINIR_CLASSE(TInstanciateursServicesListe, TObjetInterfacable, IInstanciateursServicesListe)

TInstanciateursServicesListe::TInstanciateursServicesListe()
    : TObjetInterfacable(true), FChoixColonne(Creer<TInstanciateurFicheCPColonne>()),
      FVisu(Creer<TInstanciateurVisualisateurTableAffXi>()),
      FStatistiques(Creer<TInstanciateurStatistiquesListe>()) {}

TInstanciateursServicesListe::~TInstanciateursServicesListe() = default;

Ref<IInstanciateurFicheChoixColonne>
TInstanciateursServicesListe::GetInstanciateurFicheChoixColonne() {
    // The caller gets its own Ref to the held factory, and no call creates another one.
    return FChoixColonne;
}

Ref<IInstanciateurVisuTableAff> TInstanciateursServicesListe::GetInstanciateurVisuTableAff() {
    return FVisu;
}

Ref<IInstanciateurStatistiquesListe>
TInstanciateursServicesListe::GetInstanciateurStatistiquesListe() {
    return FStatistiques;
}
