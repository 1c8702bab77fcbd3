#include "administration/servers/AfficheurMessagesServeurAS.h"

#include "administration/servers/EntiteAdministrable.h"
#include "administration/servers/GestionASMessagesServeur.h"
#include "application/I_MessageSimple.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/text/HtmlAssaini.h"
#include "platform/vcl/FormesMinimisees.h"

#include <utility>

KT_DEFINIR_CLASSE(TAfficheurMessagesServeurAS, TObjetInterfacable, IActualisable)

TAfficheurMessagesServeurAS::TAfficheurMessagesServeurAS(TEntiteAdministrable* AEntite,
                                                         IAttente* AAttente,
                                                         std::function<bool()> AMinimisee)
    : TObjetInterfacable(false), FEntite(AEntite), FAttente(AAttente),
      FMinimisee(std::move(AMinimisee)) {
    if (FEntite)
        FEntite->EnregistrerObjet(TAfficheurMessagesServeurAS::ClassInfo(), this, true, false,
                                  true);
}

void TAfficheurMessagesServeurAS::Actualiser() {
    if (!FEntite || FEntite->ControleAffichage() == nullptr) return;
    if (FAttente && FAttente->EstEnAttente()) return;
    AfficherMessages();
}

String TAfficheurMessagesServeurAS::TexteAffiche(const TypeMessagesServeur& AMessage) {
    return AMessage.FormatHTML ? HtmlAssaini::Assainir(AMessage.Message) : AMessage.Message;
}

void TAfficheurMessagesServeurAS::AfficherMessages() {
    if (FAffichageEnCours || !FEntite) return;
    TGestionASMessages* messages = FEntite->GetObjet<TGestionASMessages>();
    if (!messages) return;
    FAffichageEnCours = true;
    struct TFin {
        bool& Drapeau;
        ~TFin() { Drapeau = false; }
    } fin{FAffichageEnCours};
    TypeMessagesServeur message;
    while (messages->Extraire(message)) {
        const bool minimisee = FMinimisee ? FMinimisee() : FormePrincipaleMinimisee();
        if (minimisee) continue;
        I_MessageSimple::MessageAvecDelai(
            TexteAffiche(message), message.Titre, KDelaiBoiteMessageServeur, tmsInformationSimple,
            bmsValider, true, 0, message.FormatHTML ? omsTexteHtml : 0);
    }
}
