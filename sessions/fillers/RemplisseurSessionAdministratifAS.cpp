/*
 * Handles administrators' client sessions in two stages: the instantiator picks the identity from
 * the session kind, the option and the ident, then the filler recognises that identity on the
 * session and attaches the rights to it. Neither class keeps state; what links them is the
 * TQuiDarudEreradu object and its ident.
 */
#include "sessions/fillers/RemplisseurSessionAdministratifAS.h"

#include "sessions/identities/QuiDarudEreradu.h"
#include "sessions/rights/DroitAdministrationServeur.h"

KT_DEFINIR_CLASSE(TInstanciateurQuiAdministratifAS, TObjetInterfacable, IInstanciateurQui)
KT_DEFINIR_CLASSE(TRemplisseurSessionAdministratifAS, TObjetInterfacable,
                  IRemplisseurSessionUtilisateur)

bool TInstanciateurQuiAdministratifAS::Accepte(TypeGenreSession AGenreSession, const TGUID&,
                                               IInterface*, bool AOption, int32_t AIdent) {
    // Excluding the anonymous ident keeps this test disjoint from the anonymous instantiator's, so
    // their relative registration order does not matter.
    return (AGenreSession == GS_ClientExecutable || AGenreSession == GS_ClientHttp) && !AOption &&
           AIdent != kIdentAucunUtilisateur && AIdent != kIdentAdministrateurAnonyme;
}

TQui* TInstanciateurQuiAdministratifAS::Creer(TypeGenreSession, const TGUID&, IInterface*, bool,
                                              int32_t AIdent) {
    return ::Creer<TQuiDarudEreradu>(AIdent);
}

bool TRemplisseurSessionAdministratifAS::Concerne(ISessionUtilisateur* ASession) {
    TQuiDarudEreradu* qui = nullptr;
    // An identity of another class ends the test here, before qui is read.
    if (!EssayerConvertirObjet(ASession->GetQui(), qui)) return false;
    const int32_t ident = qui->GetIdent();
    return ident != 0 && ident != kIdentAdministrateurAnonyme && ident != kIdentAucunUtilisateur &&
           !OptionSessionPresente(ASession->GetOptions(), kOptionSessionApplicativeOuCopie);
}

void TRemplisseurSessionAdministratifAS::Remplir(ISessionUtilisateur* ASession) {
    // The local reference keeps the new object alive until the session has registered it.
    const Ref<IDroitAdministrationServeur> droits(
        ::Creer<TDroitAdministrationServeurSuperAdministrateur>());
    ASession->EnregistrerExtension(IDroitAdministrationServeur::IID, droits.Get());
}
