#pragma once
// The list-service holder the console installs at its start: it hands the lists the column
// chooser's factory, the display-table viewer's and the statistics window's.

#include "foundation/objects/ObjetInterfacable.h"
#include "lists/grid/I_InstanciateursServicesListe.h"

class TInstanciateursServicesListe : public TObjetInterfacable,
                                     public virtual IInstanciateursServicesListe {
    KT_CLASSE(TInstanciateursServicesListe, TObjetInterfacable)
public:
    TInstanciateursServicesListe();
    ~TInstanciateursServicesListe() override;

    Ref<IInstanciateurFicheChoixColonne> GetInstanciateurFicheChoixColonne() override;
    Ref<IInstanciateurVisuTableAff> GetInstanciateurVisuTableAff() override;
    Ref<IInstanciateurStatistiquesListe> GetInstanciateurStatistiquesListe() override;

private:
    Ref<IInstanciateurFicheChoixColonne> FChoixColonne;
    Ref<IInstanciateurVisuTableAff> FVisu;
    Ref<IInstanciateurStatistiquesListe> FStatistiques;
};
