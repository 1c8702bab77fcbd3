#pragma once
// The column-description service a screen hands to its columns: titles, picture, widths,
// hint and flags, asked by column name.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class TGraphic;

class IUtilitaireAffichageColonneStr : public virtual IInterface {
    KT_INTERFACE(IUtilitaireAffichageColonneStr, "{5B0E7C1D-2F43-4A6B-9C8E-61D3A7F0B254}")
public:
    virtual String GetTitreLong(const String& ANom) = 0;
    virtual String GetTitreCourt(const String& ANom) = 0;
    // Not owned; null for none.
    virtual TGraphic* GetImageTitre(const String& ANom) = 0;
    virtual int32_t GetLargeurDPI96(const String& ANom) = 0;
    // The sample text whose width is the column's initial width.
    virtual String GetChaineLargeurInitiale(const String& ANom) = 0;
    virtual String GetHintTitre(const String& ANom) = 0;
    virtual bool GetToujoursVisible(const String& ANom) = 0;
    virtual bool GetEditable(const String& ANom) = 0;
};
