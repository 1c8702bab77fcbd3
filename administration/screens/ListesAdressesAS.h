#pragma once
// The address lists of an HTTP server's screens (privileged and allowed addresses, remote
// administration blocks): an editable grid of one column, with its creation line.

#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

class TInfoColonne;
class TKtSkinListe;

// AListe emptied of its columns, then: a title row and the creation line, creation, deletion
// and change offered, AColonne (the list takes it) named ANom, ALargeur wide, with AHint as
// its title's hint and ATitre as its title, and the creation line's short and long labels.
void PreparerListeAdressesAS(TKtSkinListe* AListe, TInfoColonne* AColonne, const Char* ANom,
                             int32_t ALargeur, const String& AHint, const String& ATitre,
                             const String& ACreationCourt, const String& ACreationLong);
