/*
 * Keeps the contrasted sets in one table, handed out by reference or as copies; Initialiser
 * supplies their names and has to run before these are read.
 */
#include "CommunProduits/Affichage/base/KtJeuxCouleursContrastes.h"

#include <iterator>

namespace KtJeuxCouleursContrastes {

KT_CHAINE_RESSOURCE(RS_Bordeaux, u"Bordeaux");
KT_CHAINE_RESSOURCE(RS_Vert, u"Vert");
KT_CHAINE_RESSOURCE(RS_Bleu, u"Bleu");
KT_CHAINE_RESSOURCE(RS_Turquoise, u"Turquoise");
KT_CHAINE_RESSOURCE(RS_Jaune, u"Jaune");
KT_CHAINE_RESSOURCE(RS_Violet, u"Violet");
KT_CHAINE_RESSOURCE(RS_Corail, u"Korva Corail");

namespace {

// Two sets per line, in the order of IndiceJeuContraste, which indexes the table directly.
TJeuxCouleurs gJeux[NombreJeuxContrastes] = {
    {0xDBD5ED, 0x5F33B9, 0x412272, 0x271646, {}}, {0xE1EFCA, 0x558600, 0x345700, 0x253E00, {}},
    {0xFCE7C7, 0xD5780E, 0x7B4B00, 0x543300, {}}, {0xECEBB4, 0x888408, 0x504E0B, 0x322F06, {}},
    {0x9CD8FF, 0x0562B3, 0x002E4D, 0x001929, {}}, {0xFFDBEB, 0xC75E93, 0x7F1B4A, 0x5D1337, {}},
    {0xD2D2FF, 0x645CFF, 0x0F05CE, 0x2F2EA5, {}},
};

// Same order as gJeux, since Initialiser pairs the two by position.
const TChaineRessource* const kNoms[] = {&RS_Bordeaux, &RS_Vert,   &RS_Bleu,  &RS_Turquoise,
                                         &RS_Jaune,    &RS_Violet, &RS_Corail};
static_assert(std::size(kNoms) == NombreJeuxContrastes);

} // namespace

const TJeuxCouleurs& JeuContraste(IndiceJeuContraste AIndice) {
    return gJeux[AIndice];
}

std::vector<TJeuxCouleurs> JeuxContrastes() {
    // Copies made before Initialiser keep their empty names.
    return {std::begin(gJeux), std::end(gJeux)};
}

void Initialiser() {
    // Each set takes its name from here, so no offset is needed.
    for (size_t i = 0; i < std::size(kNoms); ++i)
        gJeux[i].Nom = kNoms[i]->Texte();
}

} // namespace KtJeuxCouleursContrastes
