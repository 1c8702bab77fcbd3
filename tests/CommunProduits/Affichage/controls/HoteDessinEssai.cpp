/*
 * Runs drawn controls without a real screen: the bench builds a form holding the host, sends it
 * mouse and paint messages, and reads the result from a bitmap. Painting hands the bitmap's canvas
 * to the host, whose buffer drawing places and shows each control. Pixels therefore change only
 * after a call to Peindre.
 */
#include "tests/CommunProduits/Affichage/controls/HoteDessinEssai.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtDrawControls.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"

KT_DEFINIR_CLASSE(essais::THoteDessinEssai, TKtDoubleBufferedCtrl)

namespace essais {

namespace {

// Packs a position as mouse messages carry it, X in the low 16 bits and Y above: (3, 2) gives
// 0x20003. The mask keeps a negative X from overwriting Y.
LPARAM Point(int32_t X, int32_t Y) {
    return LPARAM((Y << 16) | (X & 0xFFFF));
}

} // namespace

void THoteDessinEssai::DessinerBuffer(int32_t, int32_t) {
    // Places and the host's controls are matched by index, so controls must be added through
    // Ajouter.
    for (size_t i = 0; i < Places.size(); ++i) {
        // Each control takes the host's background where it is placed, not what the one
        // before left in the brush.
        GetCanvas()->Brush()->SetStyle(bsSolid);
        GetCanvas()->Brush()->SetColor(Color());
        Controles()[i]->SetVisible(true);
        Controles()[i]->SetBounds(Places[i]);
    }
}

TBancDessin::TBancDessin(int32_t ALargeur, int32_t AHauteur) {
    plateforme::CreerApplicationQt();
    Police = InstallerPoliceTessFont();
    Application = Creer<TApplication>(nullptr);
    Fiche = Creer<TForm>(nullptr, CreateNew);
    Fiche->SetBounds(50, 50, ALargeur + 40, AHauteur + 60);
    Fiche->SetColor(0xF0F0F0);
    Hote = Creer<THoteDessinEssai>(Fiche);
    Hote->SetParent(Fiche);
    Hote->SetBounds(10, 10, ALargeur, AHauteur);
    Hote->SetColor(clWhite);
    Ecran.SetPixelFormat(pf32bit);
    Ecran.SetSize(ALargeur, AHauteur);
}

TBancDessin::~TBancDessin() {
    // The form goes first and takes the host it owns with it.
    FreeAndNil(Fiche);
    FreeAndNil(Application);
    if (Police) RemoveFontMemResourceEx(Police);
}

void TBancDessin::Peindre() {
    TCanvas* c = Ecran.Canvas();
    // Differs from the host's white, so an area left unpainted shows.
    c->Brush()->SetColor(0x00FFFF);
    c->FillRect({0, 0, Ecran.Width(), Ecran.Height()});
    Hote->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(c), 0);
    Hote->Perform(WM_PAINT, reinterpret_cast<WPARAM>(c), 0);
}

void TBancDessin::Bouger(int32_t X, int32_t Y, bool AGauche) {
    Hote->Perform(WM_MOUSEMOVE, AGauche ? MK_LBUTTON : 0, Point(X, Y));
}

void TBancDessin::Appuyer(int32_t X, int32_t Y) {
    Hote->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(X, Y));
}

void TBancDessin::Relacher(int32_t X, int32_t Y) {
    Hote->Perform(WM_LBUTTONUP, 0, Point(X, Y));
}

void TBancDessin::Cliquer(int32_t X, int32_t Y) {
    // The move comes first, so the control is under the mouse before the press.
    Bouger(X, Y);
    Appuyer(X, Y);
    Relacher(X, Y);
    Peindre();
}

String TBancDessin::Bulle(int32_t X, int32_t Y) {
    THintInfo info;
    info.CursorPos = {X, Y};
    Hote->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    return info.HintStr;
}

TColor TBancDessin::Pixel(int32_t X, int32_t Y) {
    return static_cast<TColor>(ColorToRGB(Ecran.Canvas()->Pixel(X, Y)) & 0xFFFFFF);
}

} // namespace essais
