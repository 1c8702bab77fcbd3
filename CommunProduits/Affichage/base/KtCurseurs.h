#pragma once
// The program's named mouse cursors: 42 numbers of the screen's cursor table bound to the
// cursor resources of that name, loaded by the unit's step of the application's
// initialisation; a name without a resource leaves its number on the default cursor.

#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <span>

using TCursor = int16_t;

namespace KtCurseurs {

struct TCurseurNomme {
    TCursor Numero;
    const Char* Nom;
};

// "Curseur inconnu : %d"
extern const TChaineRessource RS_CurseurInconnu;

// The table, numbers 1 to 42 in order.
std::span<const TCurseurNomme> CurseursNommes();
// The resource name of a number; EListError RS_CurseurInconnu for one the table does not hold.
String NomCurseur(TCursor ANumero);
// Each row's cursor loaded from the module into the screen's table (nothing without a
// screen); a row whose resource is missing is not reported.
void ChargerCurseurs(plateforme::THandleModule AModule);

// The module's step of the application's initialisation: the cursors of the module that
// holds the program's resources.
void InitialiserApplication();

} // namespace KtCurseurs
