#pragma once
// The contrasted colour sets, offered beside the built-in ones.

#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <vector>

namespace KtJeuxCouleursContrastes {

enum IndiceJeuContraste : uint8_t {
    jcBordeaux,
    jcVert,
    jcBleu,
    jcTurquoise,
    jcJaune,
    jcViolet,
    jcCorail
};
inline constexpr int32_t NombreJeuxContrastes = 7;

extern const TChaineRessource RS_Bordeaux;
extern const TChaineRessource RS_Vert;
extern const TChaineRessource RS_Bleu;
extern const TChaineRessource RS_Turquoise;
extern const TChaineRessource RS_Jaune;
extern const TChaineRessource RS_Violet;
extern const TChaineRessource RS_Corail;

// One set; its name is empty until the unit is initialised.
const TJeuxCouleurs& JeuContraste(IndiceJeuContraste AIndice);
// Copies of the seven sets, in order.
std::vector<TJeuxCouleurs> JeuxContrastes();

// Puts the resource strings' texts into the sets' names (unit initialisation).
void Initialiser();

} // namespace KtJeuxCouleursContrastes
