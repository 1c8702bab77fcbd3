/*
 * Delays a progress dial until an operation has lasted long enough, then reuses the same dial for
 * later operations. The millisecond clock decides when it appears, while the local start time is
 * handed to it with the progress.
 */
#include "lists/grid/ProgressionListe.h"

#include "CommunProduits/Affichage/controls/KtHourglass.h"
#include "platform/rtl/Horloge.h"
#include "platform/vcl/Controles.h"

#include <algorithm>

void TProgressionListe::Debuter() {
    FDebutMs = plateforme::HorlogeMs();
    FDebut = plateforme::MaintenantLocal();
    FEnCours = true;
}

bool TProgressionListe::Afficher(const TRect& AGrille, int32_t ADpi, double AMin, double AMax,
                                 double APosition) {
    if (!FEnCours) Debuter();
    if (plateforme::HorlogeMs() - FDebutMs < kDelaiAffichageMs) return false;
    if (!FSablier) {
        FSablier = Creer<THourglass>(FHote);
        FSablier->SetVisible(false);
        FSablier->SetParent(FHote);
    }
    // Placement happens only on the hidden-to-visible change, so a grid resized meanwhile does not
    // move the dial.
    if (!FSablier->Visible()) {
        FSablier->SetBoundsRect(RectSablier(AGrille, ADpi));
        FSablier->Reinitialiser();
        FSablier->SetVisible(true);
        FSablier->BringToFront();
    }
    FSablier->SetProgression(FDebut, AMin, AMax, APosition);
    return true;
}

void TProgressionListe::Masquer() {
    FEnCours = false;
    if (FSablier) FSablier->SetVisible(false);
}

TRect TProgressionListe::RectSablier(const TRect& AGrille, int32_t ADpi) {
    const int32_t w = AGrille.Width();
    const int32_t h = AGrille.Height();
    // An 800 by 400 grid at 96 dpi gives min(100, 60) = 60, a square of side 120.
    const int32_t demi = std::min(std::min(w, h) / 4, int32_t(int64_t(60) * ADpi / 96));
    const int32_t cx = AGrille.Left + w / 2;
    const int32_t cy = AGrille.Top + h / 2;
    return TRect{cx - demi, cy - demi, cx + demi, cy + demi};
}
