#pragma once
// The help-sheet service: a help sheet is a translated message box of the resource module,
// shown modally by name; its title is the document's.

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "platform/rtl/InterfacedObject.h"

class TMonsieurFiche : public TInterfacedObject, public virtual IMonsieurFiche {
    KT_CLASSE(TMonsieurFiche, TInterfacedObject)
public:
    int32_t AfficherFiche(const String& ANom) override;
    String TitreFiche(const String& ANom) override;
};

namespace MonsieurFiche {

// Registers a new service in the process-wide extension registry (the program's start).
void Recenser();
void Retirer();

} // namespace MonsieurFiche
