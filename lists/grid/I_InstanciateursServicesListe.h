#pragma once
// The holder of the list-service factories: the column chooser's, the display-table viewer's
// and the statistics form's, kept in a process-wide reference that the graphical
// application's setup sets: null before it and after its end. The lists reach those windows
// through it without including them; they offer them only while the toolkit's component
// holder is set too.

#include "platform/rtl/Interfaces.h"

class IInstanciateurFicheChoixColonne;
class IInstanciateurStatistiquesListe;
class IInstanciateurVisuTableAff;

class IInstanciateursServicesListe : public virtual IInterface {
    KT_INTERFACE(IInstanciateursServicesListe, "{E672EB3E-E06B-46C1-9CF4-F311A67AE6D6}")
public:
    virtual Ref<IInstanciateurFicheChoixColonne> GetInstanciateurFicheChoixColonne() = 0;
    virtual Ref<IInstanciateurVisuTableAff> GetInstanciateurVisuTableAff() = 0;
    virtual Ref<IInstanciateurStatistiquesListe> GetInstanciateurStatistiquesListe() = 0;
};

namespace I_InstanciateursServicesListe {

// Main thread only, as the windows the factories make.
Ref<IInstanciateursServicesListe> InstanciateursServicesListe();
void DefinirInstanciateursServicesListe(const Ref<IInstanciateursServicesListe>& AValeur);
// The holder when the lists may offer its windows: it is set, and so is the toolkit's
// component holder; null otherwise.
Ref<IInstanciateursServicesListe> InstanciateursServicesListeOfferts();

} // namespace I_InstanciateursServicesListe
