#pragma once
// The Qt peer of the windowed controls: the widget a control paints on, the event filters of
// the Qt widgets the controls adopt, and the translation of Qt's events (mouse, wheel, keys,
// context menu, focus, paint, geometry, close) into the controls' messages. Above the
// controls: TWinControl reaches it through its environment (EnvironnementControles.h).

#include <memory>

namespace plateforme {

class IPairsControles;

// The peers' service, for the environment that owns it.
std::unique_ptr<IPairsControles> CreerPairsControles();

} // namespace plateforme
