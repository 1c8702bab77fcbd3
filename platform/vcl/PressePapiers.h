#pragma once
// The class library's clipboard over the desktop's: text, and HTML under the system's
// registered "HTML Format" (Qt's text/html beside the plain text). Main thread only.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Persistant.h"

#include <cstdint>

constexpr uint32_t CF_TEXT = 1;
constexpr uint32_t CF_UNICODETEXT = 13;

// The number of a registered format, the same for the same name (without regard to case);
// "HTML Format" is the one known to hold HTML. 0 for an empty name.
uint32_t RegisterClipboardFormat(const String& ANom);
// RegisterClipboardFormat("HTML Format").
uint32_t CF_HTML();

class TClipboard : public TPersistent {
    KT_CLASSE(TClipboard, TPersistent)
public:
    // The text held (CF_UNICODETEXT; CR LF as the system keeps it is left as it is); empty
    // when the clipboard holds no text.
    String AsText() const;
    // Replaces whatever the clipboard held.
    void SetAsText(const String& AValue);
    // Replaces whatever the clipboard held by the HTML and its plain-text form.
    void SetAsHtml(const String& AHtml, const String& ATexte);
    String AsHtml() const;
    // CF_TEXT and CF_UNICODETEXT: text is held; CF_HTML(): HTML is held.
    bool HasFormat(uint32_t AFormat) const;
    void Clear();
    // The system's open and close around several writes: kept for the callers, our writes
    // are whole already.
    void Open() {}
    void Close() {}
};

// The process's clipboard object.
TClipboard* Clipboard();
