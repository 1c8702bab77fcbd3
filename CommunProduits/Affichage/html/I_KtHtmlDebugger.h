#pragma once
// The factories of the HTML viewer's developer windows (the node-tree debugger and the
// source memo), as the component-services holder hands them out, so that the viewer does not
// depend on their units; their operations come with the windows.

#include "platform/rtl/Interfaces.h"

class IInstanciateurTVDebugger : public virtual IInterface {
    KT_INTERFACE(IInstanciateurTVDebugger, "{ED2BD2A0-EC5E-4477-9F08-759355C4A3E5}")
};

class IInstanciateurMemoDebugger : public virtual IInterface {
    KT_INTERFACE(IInstanciateurMemoDebugger, "{5924B7BC-FC78-4B02-BFE2-5B5CC76D3977}")
};
