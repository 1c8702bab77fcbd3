#pragma once
// The column-description service a screen hands to its columns: titles, picture, widths,
// hint and flags, asked by column name; and the families of columns a chooser shows as many
// of as the user chooses.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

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

// What a family of columns says of each of its columns.
class IUtilitaireAffichageColonneMinimal : public virtual IInterface {
    KT_INTERFACE(IUtilitaireAffichageColonneMinimal, "{8C41F2A7-3D95-4E0B-B6A1-0F27C9D4E583}")
public:
    virtual String GetLibelleCourt(const String& ANom) = 0;
    virtual String GetLibelleLong(const String& ANom) = 0;
    virtual String GetHint(const String& ANom) = 0;
    virtual bool GetVisible(const String& ANom) = 0;
};

// A family whose state a window changes: prepared before it opens, restored on cancel.
class IUtilitaireAffichageColonneStrFille : public virtual IUtilitaireAffichageColonneMinimal {
    KT_INTERFACE(IUtilitaireAffichageColonneStrFille, "{3E6B0D58-A1C4-4F72-9D83-5B17E2A0C946}")
public:
    virtual void Preparer() = 0;
    virtual void Restaurer() = 0;
};

// A family of columns the user shows as many of as he chooses (0 to GetNombreMax).
class IUtilitaireAffichageColonneDynamique : public virtual IUtilitaireAffichageColonneStrFille {
    KT_INTERFACE(IUtilitaireAffichageColonneDynamique, "{D2D70607-FA91-4868-9401-BC61C308D03A}")
public:
    // Empty: the family gets no count of its own.
    virtual String GetCaption() = 0;
    virtual int32_t GetNombre() = 0;
    virtual int32_t GetNombreMax() = 0;
    // The names of the family's columns for a count.
    virtual std::vector<String> GetNomsColonnes(int32_t ANombre) = 0;
};
