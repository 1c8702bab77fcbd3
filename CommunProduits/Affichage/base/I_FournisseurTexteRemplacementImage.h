#pragma once
// Plain-text replacements of pictures, for turning texts that show them into plain text.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

class TGraphic;

class IFournisseurTexteRemplacementImage : public virtual IInterface {
    KT_INTERFACE(IFournisseurTexteRemplacementImage, "{B268A32E-2232-4E78-A41A-84C91F311B9D}")
public:
    // Empty for a picture that has no replacement.
    virtual String TexteRemplacement(const TGraphic* AImage) = 0;
    // Adds or replaces the replacement of the picture of ANom (AInutilise is not read).
    virtual void AjouterTexteRemplacement(const String& ATexte, const String& ANom,
                                          const String& AInutilise) = 0;
};
