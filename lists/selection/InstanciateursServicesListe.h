#pragma once
// The list-service holder the console installs at its start: it hands the lists the
// display-table viewer's factory and the statistics window's; the column chooser's factory
// is not part of the console yet, and its slot answers none (the lists then offer no
// chooser).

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
    Ref<IInstanciateurVisuTableAff> FVisu;
    Ref<IInstanciateurStatistiquesListe> FStatistiques;
};
