#include "sessions/identities/LoginServeur.h"

#include "communication/I_Interlocuteur.h"
#include "communication/UtilitaireInterlocuteursDistants.h"
#include "foundation/declarations/ServiceASAuthentification.h"
#include "sessions/identities/ExceptionsServiceASAuthentification.h"
#include "sessions/passwords/DefiLogin.h"
#include "windows/Chiffrement.h"

KT_CHAINE_RESSOURCE(RS_ServeurNonAuthentique,
                    u"Ce serveur n'est pas authentique, veuillez contacter votre administrateur.");
KT_CHAINE_RESSOURCE(RS_AuthentificationTemporairementRefusee,
                    u"Vous n'êtes temporairement plus autorisé à vous authentifier, veuillez "
                    u"réessayer plus tard.");

KT_DEFINIR_CLASSE(EServeurNonAuthentique, Exception)

namespace LoginServeur {

void LireReponseAuthentification(IChiffreur& AChiffreur, const TBytes& AReponseChiffree,
                                 IInterlocuteur* AServeur, uint32_t& AIdentUtilisateur,
                                 bool& ANecessiteCreation) {
    TypeReponseAuthentificationASUtilisateur reponse;
    struct TEffacement {
        TBytes& Secret;
        ~TEffacement() { OffuscationMemoire::Effacer(Secret); }
    } effacement{reponse.SecretChiffrement};
    if (!DefiLogin::LireReponseChiffree(AChiffreur, AReponseChiffree, reponse))
        throw EServeurNonAuthentique(RS_ServeurNonAuthentique);
    AIdentUtilisateur = reponse.IdentUtilisateur;
    ANecessiteCreation = reponse.NecessiteCreationSuperAdministrateur;
    if (AServeur == nullptr) throw Exception(RS_CanalAChiffrerNonIdentifie);
    UtilitaireInterlocuteursDistants::ActiverChiffrementCanal(AServeur, reponse.SecretChiffrement);
}

void SeLoguerAvecIdentifiants(IServiceASAuthentification& AService, IInterlocuteur* AServeur,
                              const TypeLoginOffusque& ALogin,
                              const TypeMotDePasseOffusque& AMotDePasse, TGUID& AIdSession,
                              uint32_t& AIdentUtilisateur, bool& ANecessiteCreation) {
    TBytes alea = AService.InitialiserLogin();
    if (alea.empty()) throw Exception(RS_AuthentificationTemporairementRefusee);
    const TypeReponseIdentificationASUtilisateur identification =
        AService.IdentifierUtilisateur(alea, DefiLogin::EmpreinteLogin(ALogin));
    const TypeMotDePasseOffusque empreinte =
        DefiLogin::EmpreinteMotDePasse(AMotDePasse, identification.AleaPourEmpreinteMotDePasse,
                                       identification.ModeComparaisonMotDePasse);
    const Ref<IChiffreur> chiffreur = DefiLogin::CreerChiffreurAuthentification(
        ALogin, identification.ModeComparaisonLogin, empreinte);
    const TBytes preuve = DefiLogin::CalculerPreuve(*chiffreur, alea);
    const TBytes reponseChiffree = AService.AuthentifierUtilisateur(alea, preuve);
    if (reponseChiffree.empty()) throw ESAEchecAuthentification(String());
    LireReponseAuthentification(*chiffreur, reponseChiffree, AServeur, AIdentUtilisateur,
                                ANecessiteCreation);
    String message;
    if (!AService.SeLoguer(alea, AIdSession, message)) throw ESAEchecAuthentification(message);
}

} // namespace LoginServeur
