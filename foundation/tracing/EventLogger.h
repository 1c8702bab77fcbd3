#pragma once
// Entries in the machine's event journal under a source named after the executable, and the
// membership test of the administrators' group.
#include "platform/rtl/Objets.h"
#include <cstdint>

namespace plateforme {
struct TSourceEvenements;
}

class TEventLogger : public TObject {
    KT_CLASSE(TEventLogger, TObject)
public:
    // The source is the executable's file name without extension, a space and the millésime
    // ("C:\Prog\Serveur.exe" and "2026" give "Serveur 2026"). Nothing is registered yet.
    TEventLogger(const String& ACheminExecutable, const String& AMillesime);
    ~TEventLogger() override;
    TEventLogger(const TEventLogger&) = delete;
    TEventLogger& operator=(const TEventLogger&) = delete;

    // Registers the source at the first entry (again while that fails: the entry is then
    // dropped); the result of the report is ignored.
    void LogMessage(const String& AMessage, uint16_t ATypeEvenement, uint32_t AIdMessage,
                    uint16_t ACategorie);
    void EcrireMessageErreur(const String& AMessage, uint32_t AIdMessage, uint16_t ACategorie);
    void EcrireMessageAvertissement(const String& AMessage, uint32_t AIdMessage,
                                    uint16_t ACategorie);
    void EcrireMessageInformation(const String& AMessage, uint32_t AIdMessage, uint16_t ACategorie);
    void EcrireMessageSuccesSecurite(const String& AMessage, uint32_t AIdMessage,
                                     uint16_t ACategorie);
    void EcrireMessageEchecSecurite(const String& AMessage, uint32_t AIdMessage,
                                    uint16_t ACategorie);

    const String& NomSource() const { return FNomSource; }
    bool SourceEnregistree() const { return FHandleMessage != nullptr; }

private:
    plateforme::TSourceEvenements* FHandleMessage = nullptr;
    String FNomSource;
};

// Whether the effective user may act as an administrator: root, or a member of the group
// named by $KT_GROUPE_ADMINISTRATEURS ("sudo" when unset or empty). Raises the internal-error
// exception (RS_ErreurInterne_DSS, "CheckTokenMembership") when the groups cannot be read.
bool EstMembreGroupeAdministrateurs();

namespace EventLogger {
// The group that stands for the built-in administrators' group.
String NomGroupeAdministrateurs();
} // namespace EventLogger
