#pragma once
// Stand-in of the list services holder, until the real unit replaces it.
#include "platform/rtl/Interfaces.h"
class IInstanciateurFicheChoixColonne;
class IInstanciateurVisuTableAff;
class IInstanciateurStatistiquesListe;
class IInstanciateursServicesListe : public virtual IInterface {
    KT_INTERFACE(IInstanciateursServicesListe, "{E672EB3E-E06B-46C1-9CF4-F311A67AE6D6}")
public:
    virtual Ref<IInstanciateurFicheChoixColonne> GetInstanciateurFicheChoixColonne() = 0;
    virtual Ref<IInstanciateurVisuTableAff> GetInstanciateurVisuTableAff() = 0;
    virtual Ref<IInstanciateurStatistiquesListe> GetInstanciateurStatistiquesListe() = 0;
};
namespace I_InstanciateursServicesListe {
Ref<IInstanciateursServicesListe> InstanciateursServicesListe();
void DefinirInstanciateursServicesListe(const Ref<IInstanciateursServicesListe>& AValeur);
} // namespace I_InstanciateursServicesListe
