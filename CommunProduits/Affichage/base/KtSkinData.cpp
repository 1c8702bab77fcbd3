/*
 * Holds two colour sets that both start neutral; SetJeuxCouleurs replaces the main one and leaves
 * the animation's set as it was.
 */
#include "CommunProduits/Affichage/base/KtSkinData.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"

KT_DEFINIR_CLASSE(TKtSkinData, TComponent)

TKtSkinData::TKtSkinData(TComponent* AOwner)
    : TComponent(AOwner), JeuxCouleurs(KtJeuxCouleurs::JeuCouleursNeutre()),
      JeuxCouleursAnimation(KtJeuxCouleurs::JeuCouleursNeutre()) {}

void TKtSkinData::SetJeuxCouleurs(const TJeuxCouleurs& AJeuxCouleurs) {
    JeuxCouleurs = AJeuxCouleurs;
}
