#pragma once
// The background of a button face in one of its six states.

#include "CommunProduits/Affichage/base/KtGestionPngImage.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"

#include <array>

namespace KtDraw6Etats {

TColor CouleurFondEtat(EnumFBITypeImage AEtat);
// ARect with each corner cut by 2 pixels, closed by its first point again.
std::array<TPoint, 9> PointsCadreEtat(const TRect& ARect);
// Paints the background and leaves the caption's colour in the canvas font. The last four
// colours clNone take their defaults.
void DessinerFondEtat(TCanvas* ACanevas, const TRect& ARect, EnumFBITypeImage AEtat, bool AEncadre,
                      bool AIconeSeule, TColor ACouleurFond = clNone, TColor ACouleurTexte = clNone,
                      TColor ACouleurTexteEnfonce = clNone, TColor ACouleurCadre = clNone);

} // namespace KtDraw6Etats
