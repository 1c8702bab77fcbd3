#pragma once
// The class library's input box: a caption, a prompt, one line of text and "OK" / "Annuler".
// Like the message box, it is answered by the responder that a caller installs (the tests);
// with none it is shown for real when boxes can be seen (plateforme::BoitesVisibles), and
// otherwise it counts as cancelled.

#include "platform/rtl/Chaines.h"

#include <functional>
#include <optional>

// True with AValue the text typed when the user chose OK; AValue untouched otherwise.
bool InputQuery(const String& ACaption, const String& APrompt, String& AValue);
// The text typed, or ADefault when the box was cancelled.
String InputBox(const String& ACaption, const String& APrompt, const String& ADefault);

namespace plateforme {

struct TDemandeSaisie {
    String Titre;
    String Invite;
    String Defaut;
};

// The text of an OK, or nothing for a cancel.
using TRepondeurSaisies = std::function<std::optional<String>(const TDemandeSaisie&)>;

// Installs the responder of every later input box (an empty one removes it); the former one
// is given back.
TRepondeurSaisies InstallerRepondeurSaisies(TRepondeurSaisies ARepondeur);

} // namespace plateforme
