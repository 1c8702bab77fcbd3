#include "application/tracing/TraceurSessionsUtilisateurs.h"

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/Qui.h"
#include "foundation/system/Hachage.h"
#include "foundation/system/KtPath.h"

KT_DEFINIR_CLASSE(TTraceurSessionsUtilisateurs, TJournalHttpPeriodiqueSimple,
                  ITraceurSessionsUtilisateurs)

namespace {

String ModeleSessions(IDossierSpecial* ADossiersSpeciaux) {
    String dossier =
        KtPath::CombinerChemin(ADossiersSpeciaux->GetDossierApplication(), u"Journaux");
    dossier = KtPath::CombinerChemin(dossier, u"SessionsUtilisateurs");
    return KtPath::CombinerChemin(dossier, u"*.log");
}

} // namespace

TTraceurSessionsUtilisateurs::TTraceurSessionsUtilisateurs(IDossierSpecial* ADossiersSpeciaux)
    : TJournalHttpPeriodiqueSimple(u"SessionsUtilisateurs", ModeleSessions(ADossiersSpeciaux), true,
                                   kModeDateIso8601, true, 10, 0, String()) {}

String TTraceurSessionsUtilisateurs::SessionEnTexte(ISessionUtilisateur* ASession) {
    if (ASession == nullptr) return u"null";
    if (ASession->EstValide()) return Hachage::EmpreinteCourte(ASession->GetIdSession());
    return u"Session invalide";
}

String TTraceurSessionsUtilisateurs::NomGenreSession(uint8_t AGenre) {
    switch (AGenre) {
    case GS_Applicative:
        return u"Applicative";
    case GS_ClientExecutable:
        return u"ClientExecutable";
    case GS_ClientHttp:
        return u"ClientHttp";
    case GS_ApiRest:
        return u"ApiRest";
    default:
        return u"???";
    }
}

void TTraceurSessionsUtilisateurs::TracerCreationSession(ISessionUtilisateur* ASession) {
    try {
        if (ASession == nullptr) return;
        TQui* qui = ASession->GetQui();
        // The token's placeholder gets an empty text: a secret never reaches the file.
        TracerFormat(u"Création de la session %s de genre %s (utilisateur : genre=%d, "
                     u"ident=%d) avec le token de reconnexion %s",
                     {Hachage::EmpreinteCourte(ASession->GetIdSession()),
                      NomGenreSession(static_cast<uint8_t>(ASession->GetGenreSession())),
                      qui ? static_cast<int32_t>(qui->GetGenre()) : 0, qui ? qui->GetIdent() : -1,
                      String()});
    } catch (...) {
        // A trace never disturbs the traced operation.
    }
}

void TTraceurSessionsUtilisateurs::TracerAffectationSessionLocale(const TGUID& AIdSession) {
    try {
        TracerFormat(u"La session %s est affectée à la session locale",
                     {Hachage::EmpreinteCourte(AIdSession)});
    } catch (...) {
        // A trace never disturbs the traced operation.
    }
}

void TTraceurSessionsUtilisateurs::TracerRemplissageSession(
    ISessionUtilisateur* ASession, IInfosUtilisateurSession* AInfosUtilisateur,
    int32_t ANbRestants) {
    try {
        if (ANbRestants != 0)
            TracerFormat(u"Remplissage de la session %s (reste %d remplisseurs à appeler)",
                         {SessionEnTexte(ASession), ANbRestants});
        else
            TracerFormat(u"Remplissage de la session %s (utilisateur : %s)",
                         {SessionEnTexte(ASession),
                          AInfosUtilisateur ? AInfosUtilisateur->GetDescription() : String()});
    } catch (...) {
        // A trace never disturbs the traced operation.
    }
}

void TTraceurSessionsUtilisateurs::TracerFinRemplissageSession(
    ISessionUtilisateur* ASession, IInfosUtilisateurSession* AInfosUtilisateur,
    int32_t ANbRestants) {
    try {
        if (!GetModeTrace()) return;
        String utilisateur;
        String reste;
        if (ANbRestants == 0) {
            if (AInfosUtilisateur) utilisateur = AInfosUtilisateur->GetDescription();
        } else {
            utilisateur = AInfosUtilisateur
                              ? Format(u"genre=%d, ident=%d",
                                       {static_cast<int32_t>(AInfosUtilisateur->GetGenre()),
                                        AInfosUtilisateur->GetIdent()})
                              : String();
            reste = Format(u" (il reste %d remplisseurs à appeler)", {ANbRestants});
        }
        TracerFormat(u"%s du remplissage de la session %s de l'utilisateur %s%s",
                     {String(ANbRestants == 0 ? u"Fin" : u"Suite"), SessionEnTexte(ASession),
                      utilisateur, reste});
    } catch (...) {
        // A trace never disturbs the traced operation.
    }
}

void TTraceurSessionsUtilisateurs::TracerNouvelleSessionMemorisee(const TGUID& AIdSession,
                                                                  int32_t ANbOuvertes,
                                                                  int32_t ANbGelees) {
    TracerFormat(u"Nouvelle session mémorisée : %s (nb sessions ouvertes : %d; nb sessions "
                 u"gelées : %d)",
                 {Hachage::EmpreinteCourte(AIdSession), ANbOuvertes, ANbGelees});
}

void TTraceurSessionsUtilisateurs::TracerPurgeSessionsGelees(int32_t ANbOuvertes,
                                                             int32_t ANbGelees) {
    TracerFormat(u"Purge vieilles sessions gelées (nb sessions ouvertes : %d; nb sessions "
                 u"gelées : %d)",
                 {ANbOuvertes, ANbGelees});
}

void TTraceurSessionsUtilisateurs::TracerSessionInvalide(const TGUID& AIdSession) {
    TracerFormat(u"La session %s est invalide", {Hachage::EmpreinteCourte(AIdSession)});
}

void TTraceurSessionsUtilisateurs::TracerSessionRevalidee(ISessionUtilisateur* ASession,
                                                          bool ANouveauToken) {
    // The token's place gets an empty text: a secret never reaches the file.
    TracerFormat(u"La session %s est à nouveau valide. Le %stoken de reconnexion est %s%s",
                 {ASession ? Hachage::EmpreinteCourte(ASession->GetIdSession()) : String(u"null"),
                  String(ANouveauToken ? u"nouveau " : u""), String(),
                  String(ANouveauToken ? u"" : u" (inchangé)")});
}

void TTraceurSessionsUtilisateurs::TracerSessionDegelee(const TGUID& AIdSession,
                                                        int32_t ANbOuvertes, int32_t ANbGelees) {
    TracerFormat(u"La session %s est dégelée (nb sessions ouvertes : %d; nb sessions gelées : "
                 u"%d)",
                 {Hachage::EmpreinteCourte(AIdSession), ANbOuvertes, ANbGelees});
}

void TTraceurSessionsUtilisateurs::TracerSessionGelee(const TGUID& AIdSession, int32_t ANbOuvertes,
                                                      int32_t ANbGelees) {
    TracerFormat(u"La session %s est gelée (nb sessions ouvertes : %d; nb sessions gelées : "
                 u"%d)",
                 {Hachage::EmpreinteCourte(AIdSession), ANbOuvertes, ANbGelees});
}

void TTraceurSessionsUtilisateurs::TracerSessionDesenregistree(const TGUID& AIdSession,
                                                               int32_t ANbOuvertes,
                                                               int32_t ANbGelees) {
    TracerFormat(u"La session %s n'est plus enregistrée (nb sessions ouvertes : %d; nb "
                 u"sessions gelées : %d)",
                 {Hachage::EmpreinteCourte(AIdSession), ANbOuvertes, ANbGelees});
}

void TTraceurSessionsUtilisateurs::TracerSuppressionSession(const TGUID& AIdSession) {
    TracerFormat(u"Suppression de la session %s", {Hachage::EmpreinteCourte(AIdSession)});
}

void TTraceurSessionsUtilisateurs::TracerChangementSessionCourante(ISessionUtilisateur*,
                                                                   ISessionUtilisateur*, int32_t) {
    if (!FTracerChangementSessionCourante) return;
}

void TTraceurSessionsUtilisateurs::TracerGuidSessionInvalide(const TGUID& AIdSession) {
    TracerFormat(u"Session invalide : %s", {Hachage::EmpreinteCourte(AIdSession)});
}
