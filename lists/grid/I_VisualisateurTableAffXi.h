#pragma once
// The display-table viewer as the lists see it: a debug window that shows the Xi table behind
// a list's display table, made by a factory the list-service holder gives. The list hands it
// a handler through which the viewer points the list at an article; the list tells the
// viewer the article of its first selected line.

#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/TypesBase.h"

class IInterfaceurListe;
class IKtForm;
class TControl;
class TKtSkinData;

// What the viewer asks of the list that opened it.
class IHandlerEventFicheVisuTableAff : public virtual IInterface {
    KT_INTERFACE(IHandlerEventFicheVisuTableAff, "{5B0E8C6D-2F4A-4C11-9D7E-3A6B1F8E2C94}")
public:
    // The list selects the line of article ANumero alone and scrolls it into view: false,
    // nothing changed, when the list shows no line of it.
    virtual bool SelectionnerArticle(Cardinal ANumero) = 0;
};

// What the list tells the viewer it opened (answered by the viewer's form).
class IFicheVisuTableAff : public virtual IInterface {
    KT_INTERFACE(IFicheVisuTableAff, "{A4D1C7E2-6B3F-4E85-8C09-71F2D5B6E3A8}")
public:
    // The viewer selects and shows its line of the list's article ANumero.
    virtual void SelectionnerNumeroDistant(Cardinal ANumero) = 0;
};

class IInstanciateurVisuTableAff : public virtual IInterface {
    KT_INTERFACE(IInstanciateurVisuTableAff, "{D6064EDB-CD6C-4F17-9C0A-56AEFBDE0985}")
public:
    // The viewer of the table behind AInterfaceur, owned as AControle's windows are, its top
    // left at APosition (screen), with the list's handler and skin data, modeless with
    // ANonModal; null when it cannot be shown (the factory says why).
    virtual Ref<IKtForm> CreerFicheVisualisation(TControl* AControle, const TPoint& APosition,
                                                 IInterfaceurListe* AInterfaceur,
                                                 IHandlerEventFicheVisuTableAff* AGestionnaire,
                                                 TKtSkinData* ASkin, bool ANonModal) = 0;
};
