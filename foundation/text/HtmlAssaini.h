#pragma once
// HTML from outside the program (a server's message) made safe to show: only a fixed set of
// layout tags and attributes stays; links lose their tag but keep their text; scripts,
// styles sheets, frames and embedded objects go with their content; images go (none is
// fetched); attribute values are written again between double quotes, escaped.

#include "platform/rtl/Chaines.h"

namespace HtmlAssaini {

String Assainir(const String& AHtml);

} // namespace HtmlAssaini
