#pragma once
// The flat picture button as code drives it: its picture (a resource strip, glyphs, a glyph
// given as text, three dots), the sign over its glyph, the focus, its down state and its
// click. The form base shows its help glyph on one and takes its clicks.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistant.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>

class IKtFlatBoutonImage : public virtual IInterface {
    KT_INTERFACE(IKtFlatBoutonImage, "{B0F51E87-C60F-4928-AAF5-9F226314DFC2}")
public:
    // The PNG strip of the resource ANom; the glyphs are cleared.
    virtual void SetImageRessource(const String& ANom) = 0;
    // Shows one icon-font glyph, the same when down; clNone: the default colour.
    virtual void SetGlyphe(int32_t ACode, TColor ACouleur) = 0;
    // ACodeEnfonce 0: the up glyph when down too.
    virtual void SetGlyphes(int32_t ACode, int32_t ACodeEnfonce, TColor ACouleur,
                            TColor ACouleurEnfonce) = 0;
    // A glyph given as text, drawn bold.
    virtual void SetGlypheTexte(const String& ATexte) = 0;
    virtual void SetInfoChar(const TypeInfoChar& AInfoChar) = 0;
    virtual void SetInfosChar(const TypeInfoChar& AInfoChar,
                              const TypeInfoChar& AInfoCharEnfonce) = 0;
    virtual void MajSuperposition(TypeTessFontSuperposition ASuperposition,
                                  TypeTessFontColor ASuperposColor,
                                  TVerticalAlignment ASupVAlign) = 0;
    virtual void MajSuperpositionTexte(const String& ASuperposText,
                                       TypeTessFontColor ASuperposColor,
                                       TVerticalAlignment ASupVAlign) = 0;
    // Three dots on a square face.
    virtual void SetSansImage() = 0;
    // The focus when the form, the window and the button can take it; a refusal is ignored.
    virtual void DonnerFocus() = 0;
    // The down state changed without raising OnClick.
    virtual void SetEnfonceSansEvenement(bool AEnfonce) = 0;
    // The screen point under the button's bottom-left corner.
    virtual TPoint PointSousBouton() = 0;
    virtual TNotifyEvent GetOnClick() = 0;
    virtual void SetOnClick(TNotifyEvent AEvent) = 0;
};
