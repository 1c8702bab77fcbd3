#pragma once
// The streaming system's finders of global components: the components a form's references
// name outside their own form (another form, by its name). Units register a finder from their
// start to their end; the first finder that knows the name answers. Main thread.

#include "platform/rtl/Chaines.h"

class TComponent;

using TFindGlobalComponent = TComponent* (*)(const String& AName);

// A finder registered twice is asked twice; unregistering removes its first registration.
void RegisterFindGlobalComponentProc(TFindGlobalComponent AFinder);
void UnregisterFindGlobalComponentProc(TFindGlobalComponent AFinder);
// The answer of the first finder, in registration order, that gives one; null when none does.
TComponent* FindGlobalComponent(const String& AName);
