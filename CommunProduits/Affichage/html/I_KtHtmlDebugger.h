#pragma once
// The HTML viewer's developer windows (the node-tree debugger and the source memo) and their
// factories, as the component-services holder hands them out, so that the viewer does not
// depend on the units of those windows.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Interfaces.h"

class TComponent;
class TControl;
class TCustomForm;
class THtmlContent;

// The tree debugger of one viewer's document.
class IHtmlTVDebugger : public virtual IInterface {
    KT_INTERFACE(IHtmlTVDebugger, "{6BFAF9DA-1192-424D-8B28-1A8D20311E52}")
public:
    // Selects, without notification, the node that shows AHtmlContent.
    virtual void SelectionnerContenu(THtmlContent* AHtmlContent) = 0;
    // Fills the tree from the viewer's document.
    virtual void Actualiser() = 0;
    // The debugger's form itself.
    virtual TCustomForm* GetFiche() = 0;
};

// What the source window's "Apply" hands the edited text to.
class TApplyProc : public virtual IInterface {
    KT_INTERFACE(TApplyProc, "{3E0B6C54-7F21-4D8A-9C55-2B1E6A0D9F47}")
public:
    virtual void Appliquer(const String& ATexte) = 0;
};

// The HTML source memo.
class IHTMLMemoDebug : public virtual IInterface {
    KT_INTERFACE(IHTMLMemoDebug, "{9B870640-D837-4F84-99FE-58C6053ABB33}")
public:
    // Puts a word chosen in the proposal list at the caret.
    virtual void InsererSuggestion(const String& AMot) = 0;
    // Shows AText in a modal source window. The window takes ARect first when it is not
    // empty (its size, then its place); "Apply" hands the memo's text to AApply when given;
    // ARect receives the window's bounds when it closes. True when it closed with OK.
    virtual bool AfficherSource(const String& AText, TRect& ARect,
                                const Ref<TApplyProc>& AApply) = 0;
};

class IInstanciateurTVDebugger : public virtual IInterface {
    KT_INTERFACE(IInstanciateurTVDebugger, "{ED2BD2A0-EC5E-4477-9F08-759355C4A3E5}")
public:
    // A tree debugger for the viewer AControl, owned by the top-level form that holds it
    // (the application's main form when none does).
    virtual Ref<IHtmlTVDebugger> Instancier(TControl* AControl) = 0;
};

class IInstanciateurMemoDebugger : public virtual IInterface {
    KT_INTERFACE(IInstanciateurMemoDebugger, "{5924B7BC-FC78-4B02-BFE2-5B5CC76D3977}")
public:
    // A source memo owned by AOwner.
    virtual Ref<IHTMLMemoDebug> Instancier(TComponent* AOwner) = 0;
};
