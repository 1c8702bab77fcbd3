#pragma once
// The interactive update client: the user is asked before a version is downloaded or
// installed, and told what went wrong. EAbort (not connected) is always silent, and once a
// stop for an update is under way nothing is asked or shown.

#include "administration/maj/ImplClientSvcMaj.h"

extern const TChaineRessource RS_VersionPlusRecenteDisponible; // "Une version plus récente ..."
extern const TChaineRessource RS_TelechargerEtInstaller;       // "Voulez-vous télécharger ..."
extern const TChaineRessource RS_LanceePlusieursFois_S;        // "%s est lancé plusieurs fois..."
extern const TChaineRessource
    RS_DejaDerniereVersion; // "Vous disposez déjà de la dernière version."
extern const TChaineRessource RS_VersionNePermetPasConnexion; // "Cette version ne vous permet ..."

class TClientSvcMajGraphique : public TClientSvcMaj {
    KT_CLASSE(TClientSvcMajGraphique, TClientSvcMaj)
public:
    using TClientSvcMaj::TClientSvcMaj;

    bool MettreAJourDerniereVersion(bool AAutomatique) override;
    bool MettreAJourVersion(const TypeVersion& AVersion, bool AVersionActuelleCompatible,
                            bool AAutomatique) override;

protected:
    // Yes/No without title; False at once while a stop for an update is under way.
    bool Confirmer(const String& AMessage);
    // A message without title, unless a stop for an update is under way.
    void Informer(const String& AMessage);

private:
    // Downloads unless available; asks about the other processes, then installs.
    void TelechargerEtInstaller(const TypeVersion& AVersion, bool ADisponible);
};
