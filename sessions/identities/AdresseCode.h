#pragma once
// The text that places a code address in a module, for the error report.

#include "platform/rtl/Chaines.h"

namespace AdresseCode {

// 16 upper-case hexadecimal digits.
String AdresseEnHexa(const void* AAdresse);
// "<module file name>+<offset in upper-case hexadecimal>" when a loaded module holds the
// address; otherwise AdresseEnHexa when AHexaSiInconnu, else an empty text.
String TexteAdresseCode(const void* AAdresse, bool AHexaSiInconnu);
// The place of the code handling the current exception: the language keeps no raising
// address, so the caller's return address stands in.
String TexteAdresseException();

} // namespace AdresseCode
