#include "lists/grid/BullesListe.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_DblClicColAutoSize,
                    u"Double-cliquer pour redimensionner automatiquement la colonne");

namespace BullesListe {

namespace {
// The grid's base size of the cell font, in points.
constexpr int32_t kTaillePoliceBase = 8;
} // namespace

TMesureTexte MesurerTexte(const String& ATexte, int32_t ALargeurInterieure, int32_t AZoom,
                          int32_t ADpi) {
    TMesureTexte m;
    if (ATexte.empty()) return m;
    TCanvas mesure;
    TFont* police = mesure.Font();
    KtJeuxCouleurs::InitialiserPolice(police, {}, kTaillePoliceBase + AZoom - 1, clWindowText);
    police->SetPixelsPerInch(ADpi);
    police->SetSize(kTaillePoliceBase + AZoom - 1);
    TRect ligne{0, 0, 0, 0};
    DrawText(mesure, ATexte, ligne, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    m.Largeur = ligne.Width();
    TRect enveloppe{0, 0, std::max(1, ALargeurInterieure), 0};
    DrawText(mesure, ATexte, enveloppe, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    m.HauteurEnveloppee = enveloppe.Height();
    return m;
}

} // namespace BullesListe
