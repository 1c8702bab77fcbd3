#pragma once
// Proxy auto-configuration scripts, evaluated by the PAC engine library and nothing else: no
// other JavaScript runs in the process. The engine keeps one global context, so evaluations
// are made one at a time.

#include <string>

namespace plateforme {

// FindProxyForURL(AUrl, AHote) of the script: its answer as written ("PROXY h:3128; DIRECT")
// and true; false with the engine's error text in AErreur when the script does not parse or
// answers nothing.
bool EvaluerScriptConfigProxy(const std::string& AScript, const std::string& AUrl,
                              const std::string& AHote, std::string& AReponse,
                              std::string& AErreur);

} // namespace plateforme
