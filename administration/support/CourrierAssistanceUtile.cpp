/*
 * Records the arguments of the latest wizard request in one static record that DernierAppel
 * exposes and OublierAppels resets.
 */
#include "administration/support/CourrierAssistanceUtile.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/services/AttenteBloquante.h"
#include "http/client/I_SessionsClientsHttp.h"

namespace {

TCourrierAssistanceUtile::TAppel& Appel() {
    static TCourrierAssistanceUtile::TAppel appel;
    return appel;
}

} // namespace

// Each call overwrites the previous arguments while Nombre accumulates: after three calls it is 3
// and the rest describes the third. The record holds references to the objects it was given until
// the next call or OublierAppels.
void TCourrierAssistanceUtile::Lancer(IInformationApplication* AInformationApplication,
                                      ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                      IInterface* /*AContact*/, IInterface* /*ASujet*/,
                                      const TypePiecesJointesAssistance& APiecesJointes,
                                      int32_t AGenre, bool AOption) {
    TAppel& a = Appel();
    a.InformationApplication = AInformationApplication;
    a.Sessions = ASessions;
    a.Attente = AAttente;
    a.PiecesJointes = APiecesJointes;
    a.Genre = AGenre;
    a.Option = AOption;
    ++a.Nombre;
}

// Refers to the live record, so a later Lancer or OublierAppels changes what the caller sees.
const TCourrierAssistanceUtile::TAppel& TCourrierAssistanceUtile::DernierAppel() {
    return Appel();
}

void TCourrierAssistanceUtile::OublierAppels() {
    Appel() = TAppel{};
}
