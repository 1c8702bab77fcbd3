/*
 * Writes entries to the system's event journal and tests membership of the administrators' group.
 * The Ecrire methods differ only in the entry type they give to LogMessage, which opens the source
 * when first needed and keeps the handle until the destructor. Nothing here locks that handle, so
 * threads sharing a logger must synchronise their calls.
 */
#include "foundation/tracing/EventLogger.h"

#include "foundation/system/ExceptionSysteme.h"
#include "platform/system/EnvironnementProcessus.h"
#include "platform/system/JournalEvenements.h"

#include <memory>

KT_DEFINIR_CLASSE(TEventLogger, TObject)

namespace {

// The paths may come in Windows form: both delimiters end a folder.
String NomSansExtension(const String& AChemin) {
    // The colon covers a drive without a folder: "C:Serveur.exe" gives "Serveur".
    const size_t separateur = AChemin.find_last_of(u"\\/:");
    String nom = separateur == String::npos ? AChemin : AChemin.substr(separateur + 1);
    // Searched after the folders are cut off, so the dot in "/opt/v1.2/serveur" is not taken for
    // an extension. Only the last extension goes: "a.b.exe" gives "a.b".
    const size_t point = nom.rfind(u'.');
    if (point != String::npos) nom.erase(point);
    return nom;
}

} // namespace

TEventLogger::TEventLogger(const String& ACheminExecutable, const String& AMillesime)
    : FNomSource(NomSansExtension(ACheminExecutable) + u" " + AMillesime) {}

TEventLogger::~TEventLogger() {
    // The handle is still null when no entry was attempted or no registration succeeded.
    if (FHandleMessage != nullptr) plateforme::DesenregistrerSourceEvenements(FHandleMessage);
}

void TEventLogger::LogMessage(const String& AMessage, uint16_t ATypeEvenement, uint32_t AIdMessage,
                              uint16_t ACategorie) {
    if (FHandleMessage == nullptr)
        FHandleMessage = plateforme::EnregistrerSourceEvenements(FNomSource);
    // Tested again because the registration just above may have failed.
    if (FHandleMessage != nullptr)
        (void)plateforme::SignalerEvenement(FHandleMessage, ATypeEvenement, ACategorie, AIdMessage,
                                            AMessage);
}

void TEventLogger::EcrireMessageErreur(const String& AMessage, uint32_t AIdMessage,
                                       uint16_t ACategorie) {
    LogMessage(AMessage, plateforme::EVENTLOG_ERROR_TYPE, AIdMessage, ACategorie);
}

void TEventLogger::EcrireMessageAvertissement(const String& AMessage, uint32_t AIdMessage,
                                              uint16_t ACategorie) {
    LogMessage(AMessage, plateforme::EVENTLOG_WARNING_TYPE, AIdMessage, ACategorie);
}

void TEventLogger::EcrireMessageInformation(const String& AMessage, uint32_t AIdMessage,
                                            uint16_t ACategorie) {
    LogMessage(AMessage, plateforme::EVENTLOG_INFORMATION_TYPE, AIdMessage, ACategorie);
}

void TEventLogger::EcrireMessageSuccesSecurite(const String& AMessage, uint32_t AIdMessage,
                                               uint16_t ACategorie) {
    LogMessage(AMessage, plateforme::EVENTLOG_AUDIT_SUCCESS, AIdMessage, ACategorie);
}

void TEventLogger::EcrireMessageEchecSecurite(const String& AMessage, uint32_t AIdMessage,
                                              uint16_t ACategorie) {
    LogMessage(AMessage, plateforme::EVENTLOG_AUDIT_FAILURE, AIdMessage, ACategorie);
}

namespace EventLogger {

// The variable is read at each call, so a change to it counts from the next test.
String NomGroupeAdministrateurs() {
    String valeur;
    return plateforme::LireVariableEnvironnement(u"KT_GROUPE_ADMINISTRATEURS", valeur) &&
                   !valeur.empty()
               ? valeur
               : String(u"sudo");
}

} // namespace EventLogger

bool EstMembreGroupeAdministrateurs() {
    // There is no identifier to build on Linux, so the first call of the original cannot fail.
    bool membre = false;
    // A false result means that the groups could not be read; not being a member is a success with
    // membre left false.
    if (!plateforme::EffectifEstMembreGroupe(EventLogger::NomGroupeAdministrateurs(), membre)) {
        // The pointer owns the exception object, which is therefore freed while the raised error
        // unwinds.
        std::unique_ptr<Exception> erreur(ExceptionSysteme::CreerExceptionDerniereErreur(
            RS_ErreurInterne_DSS, u"CheckTokenMembership"));
        erreur->Lever();
    }
    return membre;
}
