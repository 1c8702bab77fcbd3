#include "sessions/passwords/DefiLogin.h"

#include "foundation/text/Chaine.h"
#include "foundation/text/EmpreinteLogin.h"
#include "platform/rtl/OrdreOctets.h"
#include "windows/Chiffrement.h"

#include <cstring>

namespace DefiLogin {

TBytes EmpreinteLogin(const TypeLoginOffusque& ALogin) {
    return EmpreinteLogin::EmpreinteLogin(ALogin);
}

TypeMotDePasseOffusque EmpreinteMotDePasse(const TypeMotDePasseOffusque& AMotDePasse,
                                           const TypeMotDePasseOffusque& ASel,
                                           const TCompareOptions& AModeComparaisonMotDePasse) {
    return EmpreinteLogin::EmpreinteMotDePasse(AMotDePasse, ASel,
                                               !AModeComparaisonMotDePasse.EstVide());
}

Ref<IChiffreur> CreerChiffreurAuthentification(const TypeLoginOffusque& ALogin,
                                               const TCompareOptions& AModeComparaisonLogin,
                                               const TypeMotDePasseOffusque& AEmpreinteMotDePasse) {
    // The clear texts are overwritten whatever happens.
    struct TClairs {
        String Textes[4];
        ~TClairs() {
            for (String& t : Textes)
                OffuscationMemoire::Effacer(t);
        }
    } clairs;
    clairs.Textes[0] = ALogin.EnClair();
    clairs.Textes[1] =
        Chaine::NormaliserPourComparaison(clairs.Textes[0], AModeComparaisonLogin, true);
    clairs.Textes[2] = AEmpreinteMotDePasse.EnClair();
    // Built in place: the temporaries of a chain of + would be freed unwiped.
    String& phrase = clairs.Textes[3];
    phrase.reserve(clairs.Textes[1].size() + clairs.Textes[2].size() + 3);
    phrase += u'$';
    phrase += clairs.Textes[1];
    phrase += u'-';
    phrase += clairs.Textes[2];
    phrase += u'$';
    return Chiffrement::CreerChiffreurAESDepuisPhrase(clairs.Textes[3]);
}

Ref<IChiffreur> CreerChiffreurLoginAutomatique(const TBytes& ACle) {
    return Chiffrement::CreerChiffreurAES(ACle, TBytes());
}

TBytes CalculerPreuve(IChiffreur& AChiffreur, const TBytes& AAlea) {
    return AChiffreur.Chiffrer(AAlea);
}

bool VerifierPreuve(IChiffreur& AChiffreur, const TBytes& AAlea, const TBytes& APreuve) {
    if (AAlea.empty()) return false;
    TBytes clair;
    return AChiffreur.EssayerDechiffrer(APreuve, clair) && clair == AAlea;
}

bool DecoderReponseAuthentification(const TBytes& AOctets,
                                    TypeReponseAuthentificationASUtilisateur& AReponse) {
    // A short answer leaves a cleared record, never the fields of an earlier one.
    OffuscationMemoire::Effacer(AReponse.SecretChiffrement);
    AReponse = TypeReponseAuthentificationASUtilisateur();
    if (AOctets.size() < 5) return false;
    AReponse.IdentUtilisateur = plateforme::LireLE32(AOctets.data());
    AReponse.NecessiteCreationSuperAdministrateur = AOctets[4] != 0;
    AReponse.SecretChiffrement.assign(AOctets.begin() + 5, AOctets.end());
    return true;
}

TBytes EncoderReponseAuthentification(const TypeReponseAuthentificationASUtilisateur& AReponse) {
    const TBytes& secret = AReponse.SecretChiffrement;
    TBytes r(5 + secret.size());
    plateforme::EcrireLE32(r.data(), AReponse.IdentUtilisateur);
    r[4] = AReponse.NecessiteCreationSuperAdministrateur ? 1 : 0;
    if (!secret.empty()) std::memcpy(r.data() + 5, secret.data(), secret.size());
    return r;
}

bool LireReponseChiffree(IChiffreur& AChiffreur, const TBytes& AReponseChiffree,
                         TypeReponseAuthentificationASUtilisateur& AReponse) {
    TBytes clair;
    struct TEffacement {
        TBytes& Clair;
        ~TEffacement() { OffuscationMemoire::Effacer(Clair); }
    } effacement{clair};
    if (!AChiffreur.EssayerDechiffrer(AReponseChiffree, clair)) return false;
    return DecoderReponseAuthentification(clair, AReponse);
}

} // namespace DefiLogin
