#pragma once
// A form's toast: a small notice window (an icon-font glyph and a text, coloured by its kind)
// shown beside a control, and the factory that makes one for a control.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class TControl;

class IToast : public virtual IInterface {
    KT_INTERFACE(IToast, "{0E68246C-9213-45BE-9A3C-E3B74AD1060C}")
public:
    // AGenre 0..3 (success, information, exclamation, warning); APlacement: 0 centred on
    // the control, 1 inside its bottom-right corner, 2 just below it, 3 at the point asked.
    // Another kind or placement is refused (EArgumentOutOfRangeException).
    virtual void Afficher(uint8_t AGenre, const String& ATexte, uint8_t APlacement) = 0;
    virtual void Masquer() = 0;
    virtual void DemanderPosition(const TPoint& APoint) = 0;
    virtual void AfficherToastTemporaire(uint8_t AGenre, const String& ATexte, uint8_t APlacement,
                                         uint32_t ADelaiMs) = 0;
    virtual bool Visible() = 0;
};

class IInstanciateurToast : public virtual IInterface {
    KT_INTERFACE(IInstanciateurToast, "{6510CA22-022E-45C6-8400-B4C85EAEF3C1}")
public:
    // A new toast anchored to the control; null without a control.
    virtual void Instancier(Ref<IToast>& AToast, TControl* AControle) = 0;
};
