/*
 * Follows the same two stages as the administrative pair, for one ident: the instantiator accepts
 * the anonymous administrator's client session and creates its identity, and the filler finds that
 * identity again and attaches a restricted rights object. The session carries the ident from one
 * stage to the other.
 */
#include "sessions/fillers/RemplisseurSessionDarudEreraduAnonyme.h"

#include "sessions/identities/QuiDarudEreradu.h"
#include "sessions/rights/DroitAdministrationServeur.h"

KT_DEFINIR_CLASSE(TInstanciateurQuiDarudEreraduAnonyme, TObjetInterfacable, IInstanciateurQui)
KT_DEFINIR_CLASSE(TRemplisseurSessionDarudEreraduAnonyme, TObjetInterfacable,
                  IRemplisseurSessionUtilisateur)

namespace {
// Bit 3 alone: the anonymous administrator may only do what the screens guard with it.
constexpr uint32_t kDroitsAnonyme = 8;
} // namespace

bool TInstanciateurQuiDarudEreraduAnonyme::Accepte(TypeGenreSession AGenreSession, const TGUID&,
                                                   IInterface*, bool AOption, int32_t AIdent) {
    // With AOption false, a GS_ClientHttp session of ident -2 is accepted; ident 5 is refused
    // here.
    return (AGenreSession == GS_ClientExecutable || AGenreSession == GS_ClientHttp) && !AOption &&
           AIdent == kIdentAdministrateurAnonyme;
}

TQui* TInstanciateurQuiDarudEreraduAnonyme::Creer(TypeGenreSession, const TGUID&, IInterface*, bool,
                                                  int32_t AIdent) {
    return ::Creer<TQuiDarudEreradu>(AIdent);
}

bool TRemplisseurSessionDarudEreraduAnonyme::Concerne(ISessionUtilisateur* ASession) {
    TQuiDarudEreradu* qui = nullptr;
    // The conversion must come first: qui stays null when it fails, and && then skips GetIdent.
    return EssayerConvertirObjet(ASession->GetQui(), qui) &&
           qui->GetIdent() == kIdentAdministrateurAnonyme &&
           !OptionSessionPresente(ASession->GetOptions(), kOptionSessionApplicativeOuCopie);
}

void TRemplisseurSessionDarudEreraduAnonyme::Remplir(ISessionUtilisateur* ASession) {
    // The mask 8 is binary 1000, so bits 0 to 2 stay unset in the rights object.
    const Ref<IDroitAdministrationServeur> droits(
        ::Creer<TDroitAdministrationServeur>(kDroitsAnonyme));
    ASession->EnregistrerExtension(IDroitAdministrationServeur::IID, droits.Get());
}
