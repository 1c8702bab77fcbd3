#pragma once
// The journal of user sessions ("SessionsUtilisateurs"): one file a day in the folder
// Journaux/SessionsUtilisateurs of the application folder, each line stamped with the local
// date and time in ISO 8601. The session manager creates it and switches it on or off.
// A reconnection token is never written; a session identifier only as its short hash
// (Hachage::EmpreinteCourte).

#include "foundation/declarations/I_SessionUtilisateur.h"
#include "serialization/tracing/JournalHttpPeriodiqueSimple.h"

class IDossierSpecial;

// The user information of a session being filled, as the journal reads it; the sessions
// implement it.
class IInfosUtilisateurSession : public virtual IInterface {
    KT_INTERFACE(IInfosUtilisateurSession, "{0E5D7C4A-6B1F-4C38-9A52-3D8E1F7B6A90}")
public:
    virtual uint8_t GetGenre() = 0;
    virtual int32_t GetIdent() = 0;
    // The user as the filling lines describe it.
    virtual String GetDescription() = 0;
};

class ITraceurSessionsUtilisateurs : public virtual IInterface {
    KT_INTERFACE(ITraceurSessionsUtilisateurs, "{FA6F8C2F-5FC8-449F-8308-87563947DF04}")
public:
    virtual void TracerCreationSession(ISessionUtilisateur* ASession) = 0;
    virtual void TracerAffectationSessionLocale(const TGUID& AIdSession) = 0;
    virtual void TracerRemplissageSession(ISessionUtilisateur* ASession,
                                          IInfosUtilisateurSession* AInfosUtilisateur,
                                          int32_t ANbRestants) = 0;
    virtual void TracerFinRemplissageSession(ISessionUtilisateur* ASession,
                                             IInfosUtilisateurSession* AInfosUtilisateur,
                                             int32_t ANbRestants) = 0;
    virtual void TracerNouvelleSessionMemorisee(const TGUID& AIdSession, int32_t ANbOuvertes,
                                                int32_t ANbGelees) = 0;
    virtual void TracerPurgeSessionsGelees(int32_t ANbOuvertes, int32_t ANbGelees) = 0;
    virtual void TracerSessionInvalide(const TGUID& AIdSession) = 0;
    virtual void TracerSessionRevalidee(ISessionUtilisateur* ASession, bool ANouveauToken) = 0;
    virtual void TracerSessionDegelee(const TGUID& AIdSession, int32_t ANbOuvertes,
                                      int32_t ANbGelees) = 0;
    virtual void TracerSessionGelee(const TGUID& AIdSession, int32_t ANbOuvertes,
                                    int32_t ANbGelees) = 0;
    virtual void TracerSessionDesenregistree(const TGUID& AIdSession, int32_t ANbOuvertes,
                                             int32_t ANbGelees) = 0;
    virtual void TracerSuppressionSession(const TGUID& AIdSession) = 0;
    virtual void TracerChangementSessionCourante(ISessionUtilisateur* ASessionQuittee,
                                                 ISessionUtilisateur* ASessionEntree,
                                                 int32_t ANiveauEmprunt) = 0;
    virtual void TracerGuidSessionInvalide(const TGUID& AIdSession) = 0;
};

class TTraceurSessionsUtilisateurs : public TJournalHttpPeriodiqueSimple,
                                     public virtual ITraceurSessionsUtilisateurs {
    KT_CLASSE(TTraceurSessionsUtilisateurs, TJournalHttpPeriodiqueSimple)
public:
    explicit TTraceurSessionsUtilisateurs(IDossierSpecial* ADossiersSpeciaux);

    // The four first swallow their errors; the others let an error of formatting through.
    void TracerCreationSession(ISessionUtilisateur* ASession) override;
    void TracerAffectationSessionLocale(const TGUID& AIdSession) override;
    void TracerRemplissageSession(ISessionUtilisateur* ASession,
                                  IInfosUtilisateurSession* AInfosUtilisateur,
                                  int32_t ANbRestants) override;
    void TracerFinRemplissageSession(ISessionUtilisateur* ASession,
                                     IInfosUtilisateurSession* AInfosUtilisateur,
                                     int32_t ANbRestants) override;
    void TracerNouvelleSessionMemorisee(const TGUID& AIdSession, int32_t ANbOuvertes,
                                        int32_t ANbGelees) override;
    void TracerPurgeSessionsGelees(int32_t ANbOuvertes, int32_t ANbGelees) override;
    void TracerSessionInvalide(const TGUID& AIdSession) override;
    void TracerSessionRevalidee(ISessionUtilisateur* ASession, bool ANouveauToken) override;
    void TracerSessionDegelee(const TGUID& AIdSession, int32_t ANbOuvertes,
                              int32_t ANbGelees) override;
    void TracerSessionGelee(const TGUID& AIdSession, int32_t ANbOuvertes,
                            int32_t ANbGelees) override;
    void TracerSessionDesenregistree(const TGUID& AIdSession, int32_t ANbOuvertes,
                                     int32_t ANbGelees) override;
    void TracerSuppressionSession(const TGUID& AIdSession) override;
    // Writes nothing: its switch is off and nothing turns it on.
    void TracerChangementSessionCourante(ISessionUtilisateur* ASessionQuittee,
                                         ISessionUtilisateur* ASessionEntree,
                                         int32_t ANiveauEmprunt) override;
    void TracerGuidSessionInvalide(const TGUID& AIdSession) override;

    // "null", the short hash of its identifier when valid, "Session invalide" otherwise.
    static String SessionEnTexte(ISessionUtilisateur* ASession);
    static String NomGenreSession(uint8_t AGenre);

private:
    bool FTracerChangementSessionCourante = false;
};
