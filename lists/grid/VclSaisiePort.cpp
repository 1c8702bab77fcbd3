/*
 * Asks for a port through an in-place editor, checks the answer and writes it to the caller's
 * variable only once it is accepted. Both entry points first leave if another input is in
 * progress, then edit a copy of the value. Typed text goes through AccepterTexte and
 * VerifierSaisiePortAvecMessage, a plain number through VerifierPortAvecMessage. The two checks
 * end in AfficherVerification, which shows the message, if there is one, and passes the verdict
 * on.
 */
#include "lists/grid/VclSaisiePort.h"

#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"
#include "application/I_MessageSimple.h"
#include "communication/UtilitairesReseau.h"
#include "lists/grid/SaisieCelluleListe.h"

#include <algorithm>

namespace VclSaisiePort {

namespace {

constexpr int32_t LongueurTexteMax = 30;

bool AfficherVerification(bool AAccepte, const String& AMessage, bool AModal) {
    // The message and the verdict are independent: an accepted port may still come with a warning,
    // so showing a box never changes the answer.
    if (!AMessage.empty())
        I_MessageSimple::AfficherMessageSimple(true, AMessage, String(), tmsInformation, bmsValider,
                                               nullptr, false, AModal, 0, 0);
    return AAccepte;
}

// The typed text's port, given to the caller only once accepted.
bool AccepterTexte(uint16_t& APort, String& ATexte, bool AIgnorerReserve,
                   const std::vector<uint16_t>& APortsInterdits, bool AModal) {
    // The check writes its result through a reference. This local receives it, so a refused text
    // cannot alter the caller's port.
    uint16_t port = 0;
    if (!VerifierSaisiePortAvecMessage(ATexte, AIgnorerReserve, APortsInterdits, port, AModal))
        return false;
    APort = port;
    return true;
}

} // namespace

bool VerifierPortAvecMessage(uint16_t APort, bool AIgnorerReserve, bool AModal,
                             const std::vector<uint16_t>& APortsInterdits) {
    String message;
    const bool r =
        UtilitairesReseau::VerifierPort(APort, AIgnorerReserve, APortsInterdits, message);
    return AfficherVerification(r, message, AModal);
}

bool VerifierSaisiePortAvecMessage(String& ATexte, bool AIgnorerReserve,
                                   const std::vector<uint16_t>& APortsInterdits, uint16_t& APort,
                                   bool AModal) {
    // Only the plain space character is removed, wherever it stands: "80 80" becomes "8080". The
    // caller's string itself is changed, even when the check then refuses it.
    ATexte.erase(std::remove(ATexte.begin(), ATexte.end(), u' '), ATexte.end());
    String message;
    const bool r = UtilitairesReseau::VerifierSaisiePort(ATexte, AIgnorerReserve, APortsInterdits,
                                                         APort, message);
    return AfficherVerification(r, message, AModal);
}

bool SaisirPort(uint16_t& APort, TWinControl* AControle, const TRect& ARect,
                TypeToucheDeValidation& ATouche, bool ATexteLibre, bool AIgnorerReserve,
                bool AModal, bool ARefuserVide, const std::vector<uint16_t>& APortsInterdits) {
    // Set before the first exit, so a caller reading the key after a False does not find one left
    // from an earlier input.
    ATouche = tvAucune;
    // Tested before any editor opens: if an input was in progress, this call gives up and the user
    // has to ask again.
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
    if (ATexteLibre) {
        // The editor works on this text form, so a cancelled input leaves APort as it was.
        String texte = UtilitairesReseau::PortVersChaine(APort);
        if (!SaisieEnPlace::SaisirTexte(AControle, ARect, LongueurTexteMax, true, ARefuserVide,
                                        &SaisieEnPlace::ValiderParEntreeOuTab, ATouche, texte,
                                        nullptr, false))
            return false;
        return AccepterTexte(APort, texte, AIgnorerReserve, APortsInterdits, AModal);
    }
    // A wider copy for the integer editor, which takes an int32_t by reference; APort stays
    // untouched until the end.
    int32_t valeur = APort;
    if (!SaisieEnPlace::SaisirEntier(AControle, ARect, false, 1, 65535, true, ARefuserVide,
                                     &SaisieEnPlace::ValiderParEntreeOuTab, ATouche, valeur, false,
                                     String(), true))
        return false;
    // The cast loses nothing for 0 to 65535. The bounds passed to the editor are 1 and 65535, and
    // 0 is the value treated below as an emptied field. When an empty field is refused, a 0 does
    // not skip the check.
    const auto port = static_cast<uint16_t>(valeur);
    // An emptied field means no port, when an empty one is allowed.
    if (!(valeur == 0 && !ARefuserVide) &&
        !VerifierPortAvecMessage(port, AIgnorerReserve, AModal, APortsInterdits))
        return false;
    // Reached with a checked port, or with 0 for an emptied field that was allowed.
    APort = port;
    return true;
}

bool SaisirPortDansCellule(uint16_t& APort, TWinControl* AListe, TypeToucheDeValidation& ATouche,
                           bool ARefuserVide, const std::vector<uint16_t>& APortsInterdits) {
    ATouche = tvAucune;
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
    // The cell is always edited as text, so unlike SaisirPort there is no integer path and an
    // emptied field gets no exemption here: whatever text comes back goes to the check.
    String texte = UtilitairesReseau::PortVersChaine(APort);
    if (!SaisieCelluleListe::EditerCellule(AListe, LongueurTexteMax, true, ARefuserVide,
                                           &SaisieEnPlace::ValiderParEntreeOuTab, ATouche, texte,
                                           nullptr))
        return false;
    return AccepterTexte(APort, texte, true, APortsInterdits, true);
}

} // namespace VclSaisiePort
