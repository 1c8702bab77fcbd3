#pragma once
// The search of the proxy settings the user's browsers know: the desktop's (its settings,
// else the environment's variables) and those of every Firefox profile. Its step does the
// whole search on the watcher thread, under its lock; it has no worker.

#include "http/client/TraitementConfigClientsHttp.h"
#include "platform/rtl/Chaines.h"

class TTraitementRechercheParamProxyNavigateurs : public TTraitementConfigClientsHttp {
    KT_CLASSE(TTraitementRechercheParamProxyNavigateurs, TTraitementConfigClientsHttp)
public:
    // ADossierPersonnel: the home folder whose profiles are read; empty for $HOME (and
    // without $HOME, no profile is read).
    explicit TTraitementRechercheParamProxyNavigateurs(IReveilThread* AReveilThread,
                                                       const String& ADossierPersonnel = String());

    void Traiter(TypeConfigClientsHttp& AConfig) override;

private:
    String FDossierPersonnel;
};

namespace TraitementRechercheParamProxyNavigateurs {

// What one prefs.js gives: extracted in the file's order, from one running position.
void AjouterPreferencesFirefox(const String& ATexte, TypeConfigClientsHttp& AConfig);

} // namespace TraitementRechercheParamProxyNavigateurs
