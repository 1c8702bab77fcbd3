#include "http/client/MagasinSecretsProxiesHttp.h"

#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Dossiers.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/Registre.h"
#include "serialization/xml/XMLUtils.h"

namespace {

const Char* const kRacine = u"SecretsProxiesHttp";
const Char* const kSecret = u"Secret";

String DossierDe(const String& AFichier) {
    const size_t barre = AFichier.rfind(u'/');
    return barre == String::npos ? String() : AFichier.substr(0, barre);
}

// A login in clear for the moment of a comparison; "" when the holder has none.
String LoginEnClair(const TypeLoginOffusque& AIdentifiant) {
    if (AIdentifiant.ValeurOffusquee.empty()) return String();
    String clair;
    if (!OffuscationMemoire::EssayerDesoffusquerChaine(AIdentifiant.ValeurOffusquee, clair))
        return String();
    return clair;
}

bool MotDePasseVide(const TypeMotDePasseOffusque& AMotDePasse) {
    if (AMotDePasse.ValeurOffusquee.empty()) return true;
    String clair;
    const bool vide =
        !OffuscationMemoire::EssayerDesoffusquerChaine(AMotDePasse.ValeurOffusquee, clair) ||
        clair.empty();
    OffuscationMemoire::Effacer(clair);
    return vide;
}

} // namespace

TMagasinSecretsProxiesHttp::TMagasinSecretsProxiesHttp(const String& AFichier)
    : FFichier(AFichier) {}

String TMagasinSecretsProxiesHttp::FichierUtilisateur() {
    return plateforme::DossierConfigurationUtilisateur() + u"/vellary/http/SecretsProxiesHttp.xml";
}

std::vector<TypeSecretProxyHttp> TMagasinSecretsProxiesHttp::Lire() const {
    std::vector<TypeSecretProxyHttp> secrets;
    plateforme::TInfosFichier infos;
    if (!plateforme::LireInfosFichier(FFichier, infos, false)) return secrets;
    if (!infos.EstFichier || infos.Proprietaire != plateforme::UtilisateurCourant() ||
        (infos.Droits & 0077) != 0)
        return secrets;
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    try {
        document->ChargerFichier(FFichier);
    } catch (const EErreurXml&) {
        // A damaged store only costs its passwords: the user is asked again, and the next
        // write replaces it.
        return secrets;
    }
    Ref<IElementXml> racine = document->RacineDocument();
    if (!racine || racine->NomBalise() != kRacine) return secrets;
    Ref<IListeNoeudsXml> noeuds = racine->SelectionnerNoeuds(kSecret);
    for (int32_t i = 0; i < noeuds->Nombre(); ++i) {
        Ref<INoeudXml> noeud = noeuds->Noeud(i);
        TypeSecretProxyHttp secret;
        secret.Proxy = TXMLUtils::ValeurTexte(noeud, u"@Proxy");
        try {
            secret.Identifiant.ChargerChaineStockage(TXMLUtils::ValeurTexte(noeud, u"Identifiant"));
            secret.MotDePasse.ChargerChaineStockage(TXMLUtils::ValeurTexte(noeud, u"MotDePasse"));
        } catch (const Exception&) {
            continue; // a damaged entry gives no password
        }
        secrets.push_back(std::move(secret));
    }
    return secrets;
}

void TMagasinSecretsProxiesHttp::Ecrire(const std::vector<TypeSecretProxyHttp>& ASecrets) const {
    Ref<IDocumentXml> document = TXMLUtils::NouveauDocumentAvecRacine(kRacine);
    Ref<IElementXml> racine = document->RacineDocument();
    size_t gardes = 0;
    for (const TypeSecretProxyHttp& s : ASecrets) {
        if (MotDePasseVide(s.MotDePasse)) continue;
        Ref<IElementXml> noeud = TXMLUtils::AjouterNoeudFils(racine, kSecret);
        TXMLUtils::AffecterAttribut(noeud, u"Proxy", s.Proxy);
        TXMLUtils::AjouterNoeudTexte(noeud, u"Identifiant", s.Identifiant.EnChaineStockage());
        TXMLUtils::AjouterNoeudTexte(noeud, u"MotDePasse", s.MotDePasse.EnChaineStockage());
        ++gardes;
    }
    if (gardes == 0 && !plateforme::EntreeExiste(FFichier)) return;
    const String dossier = DossierDe(FFichier);
    if (!dossier.empty())
        plateforme::CreerDossiers(dossier, plateforme::kDroitsDossierProprietaire,
                                  plateforme::kDroitsDossierProprietaire);
    TXMLUtils::SauverDocument(document, FFichier, kDroitsFichier);
}

bool TMagasinSecretsProxiesHttp::TryGetMotDePasse(const std::vector<TypeSecretProxyHttp>& ASecrets,
                                                  const String& AProxy,
                                                  const TypeLoginOffusque& AIdentifiant,
                                                  TypeMotDePasseOffusque& AMotDePasse) {
    const String login = LoginEnClair(AIdentifiant);
    for (const TypeSecretProxyHttp& s : ASecrets) {
        if (plateforme::ComparerChainesLocaleSansCasse(s.Proxy, AProxy) != 0) continue;
        if (plateforme::ComparerChainesLocaleSansCasse(LoginEnClair(s.Identifiant), login) != 0)
            continue;
        AMotDePasse = s.MotDePasse.Dupliquer();
        return true;
    }
    return false;
}
