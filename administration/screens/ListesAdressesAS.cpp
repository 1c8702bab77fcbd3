#include "administration/screens/ListesAdressesAS.h"

#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"

void PreparerListeAdressesAS(TKtSkinListe* AListe, TInfoColonne* AColonne, const Char* ANom,
                             int32_t ALargeur, const String& AHint, const String& ATitre,
                             const String& ACreationCourt, const String& ACreationLong) {
    AListe->ViderColonnes();
    AListe->SetFixedRows(2);
    AListe->SetOrmelOptions(TOrmelOptions{AvecCreation, AvecSuppression, AvecModification});
    AColonne->CreateNom(ANom, ALargeur, AHint);
    AColonne->TitreCourt = AColonne->TitreLong = ATitre;
    AListe->AjouterColonne(AColonne);
    AListe->SetLibelleCreationCourt(ACreationCourt);
    AListe->SetLibelleCreationLong(ACreationLong);
}
