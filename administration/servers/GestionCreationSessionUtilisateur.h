#pragma once
// What follows a log-in on an administered server: the console's user session made for the
// session the server opened, the log-off told to the server, and the deferred treatments of
// the log-in (the session completed once the server's user base is ready, the special-hosting
// mode read after each connection, the prompt when the current server changes).

#include "administration/servers/I_GestionServeurAdministre.h"
#include "administration/servers/TraitementDiffereAbonneEntiteAdministrable.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"

#include <cstdint>

class TGestionServeurAdministreSignale;

// Made by the server entity that wants a user session after each log-in; subscribed to its
// log-in notices while it lives. Not counted: the entity that makes it frees it, before the
// entity itself goes.
class TGestionCreationSessionUtilisateur : public TObjetInterfacable,
                                           public virtual IAbonneEvenementLoginServeurAdministre {
    KT_CLASSE(TGestionCreationSessionUtilisateur, TObjetInterfacable)
public:
    explicit TGestionCreationSessionUtilisateur(TGestionServeurAdministreSignale* AEntite);
    ~TGestionCreationSessionUtilisateur() override;

    void SurMemorisationLogin(String) override {}
    // Connected and logged in already: the session is completed once the user base is ready.
    void SurServeurBaseUtilisateursPret() override;
    // The console's session on this server, made current.
    void SurReussiteLogin(String ALogin, TGUID AIdSession, uint32_t AIdentUtilisateur) override;
    // With the disconnection, the server is told (SeDeloguer) when it offers the log-off.
    void SurDeLogin(bool AAvecDeconnexion) override;

private:
    TGestionServeurAdministreSignale* FEntite;
};

// Waits while the server has no authentication service or its user base is on its way (2);
// runs when it is ready (0); dropped otherwise. Runs the silent re-login, notified.
class TTraitementDiffereCreerSessionComplete : public TTraitementDiffereAbonneEntiteAdministrable {
    KT_CLASSE(TTraitementDiffereCreerSessionComplete, TTraitementDiffereAbonneEntiteAdministrable)
public:
    explicit TTraitementDiffereCreerSessionComplete(TGestionServeurAdministreSignale* AEntite);

protected:
    bool ExecuterSurEntite() override;
    int32_t EtatExecutionSurEntite(bool ATermine) override;

private:
    TGestionServeurAdministreSignale* FServeur;
};

// Queued at each connection: the server's special-hosting unlock mode, 0 when it cannot be read.
class TTraitementDiffereGestionAuthentificationSpecialHebergement
    : public TTraitementDiffereAbonneEntiteAdministrable {
    KT_CLASSE(TTraitementDiffereGestionAuthentificationSpecialHebergement,
              TTraitementDiffereAbonneEntiteAdministrable)
public:
    explicit TTraitementDiffereGestionAuthentificationSpecialHebergement(
        TGestionServeurAdministreSignale* AEntite);

protected:
    bool ExecuterSurEntite() override;

private:
    TGestionServeurAdministreSignale* FServeur;
};

// Queued by the main window when the current server changes: the log-in prompt, when the
// server still needs one, is the current one and the main window is not minimised.
class TTraitementDiffereDeverrouillerGestionServeurAdministre
    : public TTraitementDiffereAbonneEntiteAdministrable {
    KT_CLASSE(TTraitementDiffereDeverrouillerGestionServeurAdministre,
              TTraitementDiffereAbonneEntiteAdministrable)
public:
    explicit TTraitementDiffereDeverrouillerGestionServeurAdministre(
        TGestionServeurAdministreSignale* AEntite);

protected:
    bool ExecuterSurEntite() override;

private:
    TGestionServeurAdministreSignale* FServeur;
};
