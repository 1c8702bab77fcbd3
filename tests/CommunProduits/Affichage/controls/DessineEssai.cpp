/*
 * Paints a test control's face and caption by its state, and records drawings, initialisation and
 * finalisation for tests to read.
 */
#include "tests/CommunProduits/Affichage/controls/DessineEssai.h"

#include "platform/vcl/Canevas.h"

KT_DEFINIR_CLASSE(essais::TDessineEssai, TDrawControl)

namespace essais {

void TDessineEssai::Dessiner() {
    ++Dessins;
    TCanvas* c = GetCanvas();
    // Stored before the null check, so a drawing without canvas is recorded too.
    DernierCanvas = c;
    if (!c) return;
    c->Brush()->SetStyle(bsSolid);
    // Pressed wins over hovered.
    c->Brush()->SetColor(Appuye ? kFaceAppuyee : EstSurvole() ? kFaceSurvolee : kFaceNormale);
    const TRect r = GetRect();
    c->FillRect(r);
    if (Caption.empty()) return;
    RectTexte = r;
    c->TextRect(r, r.Left + 2, r.Top + 1, Caption);
}

void TDessineEssai::Initialiser() {
    Initialise = true;
}

void TDessineEssai::Finaliser() {
    if (Journal) Journal->push_back("Finaliser");
}

} // namespace essais
