#pragma once
// What the delegation windows' model selector shares: the server's models listed by label
// with their ids, the chosen one's description and documentation link, and the picture of
// the button that asks the server for its models again. Each window keeps its own entries
// and how a choice is applied.

#include "platform/rtl/Chaines.h"

#include <cstdint>

struct TypeInfosModelesConfiguration;
class TKtComboBox;
class TKtFlatBoutonImage;
class TKtLabel;

namespace ListeModelesENT {
// Adds the models, sorted by label, after what the list holds; each row's object is its id.
void Remplir(TKtComboBox& AListe, const TypeInfosModelesConfiguration& AModeles);
// The row of the id, none (-1) when absent.
void Selectionner(TKtComboBox& AListe, uint32_t AId);
// The id of the chosen row; 0 with none.
uint32_t Choisi(TKtComboBox& AListe);
// Shows the model's description (kept when the id is no model's) and its documentation
// link (hidden without one); gives the link's address.
String AfficherModele(const TypeInfosModelesConfiguration& AModeles, uint32_t AId,
                      TKtLabel& ADescription, TKtLabel& ADocumentation);
// The refresh picture of the resources; without it, the icon font's refresh glyph rather than
// the missing picture's error strip.
void AfficherImageActualiser(TKtFlatBoutonImage& ABouton);
} // namespace ListeModelesENT
