/*
 * Builds a message name from a text and an operation, registers it for a number, then broadcasts
 * that number or lets a window accept it. Programs meet on the same number only if they pass the
 * same text, letter case aside, and the same operation.
 */
#include "windows/GestionMessagesWindowsInterProcessus.h"

#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/system/MessagesInterProcessus.h"
#include "platform/vcl/Messages.h"
#include "windows/InfoUtilisateurWindows.h"

namespace GestionMessagesWindowsInterProcessus {

String NomMessage(const String& ATexte, TypeOperationInterProcessus AOperation) {
    return Format(u"%s#%s",
                  {plateforme::MinusculesUtilisateur(ATexte),
                   plateforme::GetEnumName(TypeInfo<TypeOperationInterProcessus>(), AOperation)});
}

uint32_t EnregistrerMessage(const String& ATexte, TypeOperationInterProcessus AOperation) {
    return plateforme::EnregistrerMessageNomme(NomMessage(ATexte, AOperation));
}

void DiffuserMessage(uint32_t AMessage, bool AAvecSession) {
    const uint64_t session = AAvecSession ? InfoUtilisateurWindows::IdentifiantSessionWindows() : 0;
    plateforme::DiffuserMessageInterProcessus(AMessage, session, 0);
}

void AutoriserMessages(HWND AFenetre, std::initializer_list<uint32_t> AMessages) {
    // EnregistrerMessage gives 0 on refusal, so its results can be listed here unchecked.
    for (uint32_t message : AMessages)
        if (message != 0) plateforme::AccepterMessageInterProcessus(AFenetre, message);
}

} // namespace GestionMessagesWindowsInterProcessus
