#pragma once
// A form run modally under a test: a gesture acts on it once it is shown, then the loop goes
// on until the form closes; a loop a fault left waiting ends after the guard's delay.

#include <cstdint>
#include <functional>

class TApplication;
class TCustomForm;

namespace essais {

// The modal result. The loop looks at it again right after the gesture, before it waits for
// a message, so a gesture that closes the form needs no message of its own.
int32_t MontrerModale(TApplication& AApplication, TCustomForm& AFiche,
                      const std::function<void()>& AGeste);

} // namespace essais
