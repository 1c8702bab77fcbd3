#pragma once
// Standard texts of the interface.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource RS_Libelle_S; // "%s :"

// Captions of the dialog-box buttons.
extern const TChaineRessource RS_OuiTous;
extern const TChaineRessource RS_NonTous;
extern const TChaineRessource RS_Annuler;
extern const TChaineRessource RS_Valider;
extern const TChaineRessource RS_Fermer;
extern const TChaineRessource RS_Reessayer;
extern const TChaineRessource RS_VoirDonnees;
extern const TChaineRessource RS_ExtraireDonnees;
extern const TChaineRessource RS_Creer;
extern const TChaineRessource RS_Interrompre;
extern const TChaineRessource RS_Exporter;
extern const TChaineRessource RS_RappErr;
extern const TChaineRessource RS_ConfirmerSuppression;
extern const TChaineRessource RS_CreationImpossible; // "Création impossible !"

namespace ChainesStd {

// The label form of French typography: the text, a space and a colon.
String LibelleAvecDeuxPoints(const String& ATexte);

} // namespace ChainesStd
