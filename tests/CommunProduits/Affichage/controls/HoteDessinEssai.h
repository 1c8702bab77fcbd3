#pragma once
// A double-buffered host for drawn controls in a form, painted by its window messages onto a
// bitmap that stands for the screen, with the mouse given as window messages.

#include "CommunProduits/Affichage/controls/KtDoubleBufferedCtrl.h"
#include "platform/vcl/Images.h"

#include <cstdint>
#include <vector>

class TApplication;
class TForm;

namespace essais {

class THoteDessinEssai : public TKtDoubleBufferedCtrl {
    KT_CLASSE(THoteDessinEssai, TKtDoubleBufferedCtrl)
public:
    using TKtDoubleBufferedCtrl::TKtDoubleBufferedCtrl;

    // AControle made on this host's canvases (the buffer's and the window's), placed at ARect
    // at every rebuild.
    template <class C>
    C* Ajouter(const TRect& ARect) {
        auto* c = Creer<C>(this, GetCanvas(), CanvasFenetre(), false, crHandPoint);
        AjouterControle(c);
        Places.push_back(ARect);
        return c;
    }
    void DessinerBuffer(int32_t AWidth, int32_t AHeight) override;

    std::vector<TRect> Places;
};

// The icon font, the form, the host at (10, 10) in it and the screen bitmap.
struct TBancDessin {
    TBancDessin(int32_t ALargeur, int32_t AHauteur);
    ~TBancDessin();
    TBancDessin(const TBancDessin&) = delete;
    TBancDessin& operator=(const TBancDessin&) = delete;

    // One paint of the window: background, then paint.
    void Peindre();
    void Bouger(int32_t X, int32_t Y, bool AGauche = false);
    void Appuyer(int32_t X, int32_t Y);
    void Relacher(int32_t X, int32_t Y);
    // Press, release, and a paint.
    void Cliquer(int32_t X, int32_t Y);
    String Bulle(int32_t X, int32_t Y);
    // The screen's pixel, RGB only.
    TColor Pixel(int32_t X, int32_t Y);

    void* Police = nullptr;
    TApplication* Application = nullptr;
    TForm* Fiche = nullptr;
    THoteDessinEssai* Hote = nullptr;
    TBitmap Ecran;
};

} // namespace essais
