/*
 * Gives the chooser's older entry points default bodies that forward to its pure virtual
 * operations, so an implementation need not override them. CreerFiche likewise forwards to Creer,
 * while the base CreerFicheDynamique makes no window and returns null.
 */
#include "lists/grid/I_FicheCPChoixColonne.h"

#include "CommunProduits/Affichage/base/Type_DescriptifColonne.h"
#include "platform/vcl/Controles.h"

void IFicheCPChoixColonne::Initialiser(const std::vector<TypeDescriptifColonne>& ADescriptifs,
                                       int32_t /*AIndexMax*/, int32_t ANombreCumulables,
                                       const String& ACaption, bool AFlag, int32_t AValeur,
                                       int32_t AParametre, bool AAvecLibellesCourts) {
    ConstruireAffichage(ADescriptifs, ANombreCumulables, ACaption, AFlag, AValeur, AParametre,
                        AAvecLibellesCourts);
}

void IFicheCPChoixColonne::DefinirCommandeDefaut(std::function<void()> ACommande) {
    // Calling an empty std::function would throw at the click, so no action is installed for one.
    if (!ACommande) return;
    // The lambda owns the command and drops the sender, which fits it to the notify event.
    DefinirActionLargeursParDefaut([c = std::move(ACommande)](TObject*) { c(); });
}

void IFicheCPChoixColonne::SetOption(int32_t /*AOption*/) {}

IFicheCPChoixColonne::TypeDispositionColonnes IFicheCPChoixColonne::ColonnesChoisies() {
    TypeDispositionColonnes liste;
    // The list is filled by reference; the returned number of shown columns is not needed here.
    GetColonnesOrdonnees(liste);
    return liste;
}

int32_t IFicheCPChoixColonne::Valeur() {
    return GetNombreCumuls();
}

Ref<IFicheCPChoixColonne> IInstanciateurFicheChoixColonne::CreerFiche(TWinControl* AProprietaire) {
    return Creer(AProprietaire);
}

Ref<IFicheCPChoixColonne> IInstanciateurFicheChoixColonne::CreerFicheDynamique(
    TWinControl* /*AProprietaire*/,
    const std::vector<Ref<IUtilitaireAffichageColonneDynamique>>& /*AUtilitaires*/) {
    return nullptr;
}
