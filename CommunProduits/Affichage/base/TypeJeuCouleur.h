#pragma once
// A colour set: four shades of one hue and the set's name.

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Couleurs.h"

struct TJeuxCouleurs {
    TColor CouleurClaire = 0;
    TColor CouleurMoyen = 0;
    TColor CouleurFoncee = 0;
    TColor CouleurSombre = 0;
    // Empty when none was given.
    String Nom;
};

// The field-by-field equality, the name included.
bool operator==(const TJeuxCouleurs& A, const TJeuxCouleurs& B);

// The first three shades.
enum TypeEnumFlagCouleurs : uint8_t { fcClaire, fcMoyen, fcFoncee };
