/*
 * Keeps a first-in, first-out queue of server messages whose entries expire with age.
 * SurAjoutMessage stamps each message and appends it, then asks the entity for a refresh; Extraire
 * hands out the oldest one. Both purge first, and the purge relies on the queue staying in order
 * of reception. The derived class adds the registration with the entity and the subscription that
 * feeds the queue.
 */
#include "administration/servers/GestionASMessagesServeur.h"

#include "administration/servers/EntiteAdministrable.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/system/Debogueur.h"

#include <utility>

KT_DEFINIR_CLASSE(TGestionASMessages, TObjetInterfacable, INotificationMessagesServeur)
KT_DEFINIR_CLASSE(TGestionASMessagesServeur, TGestionASMessages)

TGestionASMessages::TGestionASMessages(TEntiteAdministrable* AEntite)
    : TObjetInterfacable(false), FEntite(AEntite) {}

// Entries are appended in order of reception, so the scan stops at the first recent one and a
// single erase removes the expired run at the front.
void TGestionASMessages::PurgerVieuxMessages() {
    const uint64_t maintenant = KtTickCount::TickCount();
    size_t premierRecent = 0;
    while (premierRecent < FMessages.size()) {
        const uint64_t reception = FMessages[premierRecent].Reception;
        // The test avoids an unsigned wrap when the reception is not before now. Whole seconds are
        // compared: received at 1000 ms, a message is 20 s old at 21999 and stays, but 21 s old at
        // 22000 and goes.
        const int64_t age =
            maintenant > reception ? static_cast<int64_t>((maintenant - reception) / 1000) : 0;
        if (age <= KAgeMaxMessageServeur) break;
        ++premierRecent;
    }
    if (premierRecent == 0) return;
    FMessages.erase(FMessages.begin(), FMessages.begin() + static_cast<ptrdiff_t>(premierRecent));
    plateforme::SortieDebogueur(
        Format(u"suppression de %d vieux messages (reste %d)",
               {static_cast<int32_t>(premierRecent), static_cast<int32_t>(FMessages.size())}));
}

void TGestionASMessages::SurAjoutMessage(String AMessage, String ATitre, bool AFormatHTML) {
    PurgerVieuxMessages();
    TMessageEnAttente m;
    m.Reception = KtTickCount::TickCount();
    m.Message.Message = std::move(AMessage);
    m.Message.Titre = std::move(ATitre);
    // The displayed date is derived from the same instant as the age, so the two cannot disagree.
    m.Message.Date = KtTickCount::TickCountEnDateTime(static_cast<int64_t>(m.Reception), false);
    m.Message.FormatHTML = AFormatHTML;
    FMessages.push_back(std::move(m));
    if (FEntite) FEntite->ForcerActualisation(false, 0, 0);
}

bool TGestionASMessages::Extraire(TypeMessagesServeur& AMessage) {
    PurgerVieuxMessages();
    if (FMessages.empty()) return false;
    // The text is moved out, so the emptied entry must be popped straight after.
    AMessage = std::move(FMessages.front().Message);
    FMessages.pop_front();
    return true;
}

TGestionASMessagesServeur::TGestionASMessagesServeur(
    TEntiteAdministrable* AEntite, IInvocateurMultiple<INotificationMessagesServeur>* ANotifieur)
    : TGestionASMessages(AEntite), FNotifieur(ANotifieur) {
    if (AEntite)
        AEntite->EnregistrerObjet(TGestionASMessages::ClassInfo(), this, false, false, true);
    if (FNotifieur)
        FNotifieur->Abonner(
            Ref<INotificationMessagesServeur>(static_cast<INotificationMessagesServeur*>(this)),
            false);
}

TGestionASMessagesServeur::~TGestionASMessagesServeur() {
    if (!FNotifieur) return;
    // An Exception is swallowed here because a destructor must not let one escape.
    try {
        FNotifieur->Desabonner(
            Ref<INotificationMessagesServeur>(static_cast<INotificationMessagesServeur*>(this)));
    } catch (const Exception&) {
        // The multicast may already be closing with the channel.
    }
    FNotifieur = nullptr;
}
