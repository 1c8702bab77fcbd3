/*
 * Passes the content template's questions and requests on to the selection list, so that the
 * template's header needs no definition of the list. With a null list the questions answer false
 * or an empty result, FiltrerVisibles gives its lines back unchanged and the requests do nothing.
 */
#include "lists/selection/KtSelecAff.h"

#include "lists/grid/KtSkinListe.h"
#include "lists/selection/KtListeSelec.h"

namespace ContenuSelecAff {

bool AvecCheck(TListeSelec* AListe) {
    return AvecOption(AListe, cSelecAvecCheck);
}

bool AvecSelectionEtCoche(TListeSelec* AListe) {
    return AListe && AListe->AvecSelectionEtCoche();
}

bool AvecOption(TListeSelec* AListe, TypeOptionListeSelec AOption) {
    return AListe && AListe->Options().Contient(AOption);
}

std::vector<Integer> ColonnesTri(TListeSelec* AListe) {
    if (!AListe) return {};
    std::vector<Integer> colonnes;
    // Absent keys are left out: sort keys 3 and -1 give {3}, and an unsorted list gives an empty
    // vector.
    for (int32_t c : {AListe->ColonneTri1(), AListe->ColonneTri2()})
        if (c >= 0) colonnes.push_back(c);
    return colonnes;
}

bool RechercheVisible(TListeSelec* AListe) {
    // The inner list is tested too: without it no search can be showing.
    return AListe && AListe->ListeChoix && AListe->ListeChoix->RechercheAffichee();
}

TypeLignesSelec FiltrerVisibles(TListeSelec* AListe, const TypeLignesSelec& ALignes) {
    return AListe ? AListe->FiltrerVisibles(ALignes) : ALignes;
}

void SetEtatCoche(TListeSelec* AListe, int32_t ALigne, uint8_t AEtat) {
    if (AListe) AListe->SetEtatCoche(ALigne, AEtat, 2, false);
}

void SetEtatCocheNotifie(TListeSelec* AListe, int32_t ALigne, uint8_t AEtat) {
    if (AListe) AListe->SetEtatCoche(ALigne, AEtat, 1, true);
}

void ApresChangementCoche(TListeSelec* AListe) {
    if (AListe) AListe->ApresChangementCoche(-1, true);
}

void AffecterSelection(TListeSelec* AListe, const TypeLignesSelec& AChoisies,
                       const TypeLignesSelec& ADecochees) {
    if (AListe) AListe->AffecterSelection(AChoisies, ADecochees);
}

void OublierEnsembles(TListeSelec* AListe) {
    // Two empty sets replace both the chosen and the un-checked lines.
    if (AListe) AListe->RemplacerEnsembles({}, {});
}

void Actualiser(TListeSelec* AListe, bool AGarder) {
    if (AListe) AListe->Actualiser(AGarder);
}

void Invalider(TListeSelec* AListe) {
    if (AListe) AListe->Invalider();
}

} // namespace ContenuSelecAff
