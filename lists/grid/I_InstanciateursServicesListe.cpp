#include "lists/grid/I_InstanciateursServicesListe.h"
namespace {
Ref<IInstanciateursServicesListe>& Detenteur() {
    static Ref<IInstanciateursServicesListe> d;
    return d;
}
} // namespace
namespace I_InstanciateursServicesListe {
Ref<IInstanciateursServicesListe> InstanciateursServicesListe() {
    return Detenteur();
}
void DefinirInstanciateursServicesListe(const Ref<IInstanciateursServicesListe>& AValeur) {
    Detenteur() = AValeur;
}
} // namespace I_InstanciateursServicesListe
