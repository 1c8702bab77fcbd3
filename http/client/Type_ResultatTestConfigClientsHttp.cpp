#include "http/client/Type_ResultatTestConfigClientsHttp.h"

#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_ErreurComm, u"Échec");
KT_CHAINE_RESSOURCE(RS_AuthProxyNecessaire, u"Authentification nécessaire");
KT_CHAINE_RESSOURCE(RS_ErreurServeur, u"Avertissement");
KT_CHAINE_RESSOURCE(RS_Succes, u"Succès");

KT_CHAINE_RESSOURCE(RS_DescUrlTestConfigClientsHttp, u"Adresse de test");
KT_CHAINE_RESSOURCE(RS_DescEtatTestConfigClientsHttp, u"Résultat");
KT_CHAINE_RESSOURCE(RS_DescInfoComplTestConfigClientsHttp, u"Détail");
KT_CHAINE_RESSOURCE(RS_DescProxyTestConfigClientsHttp, u"Serveur proxy utilisé");

KT_CHAINE_RESSOURCE(RS_AccesAInternet_S, u"%s parvient à accéder à internet.");
KT_CHAINE_RESSOURCE(
    RS_AVerifier_S,
    u"%0:s ne parvient pas à accéder à internet.<br />"
    u"<ul>"
    u"<li>Testez la configuration HTTP depuis le menu « Configuration &gt; Configuration "
    u"HTTP... ».</li>"
    u"<li>Appliquez les mises à jour de Windows, y compris celles des certificats "
    u"racines.</li>"
    u"<li>Vérifiez que l'anti-virus ne bloque pas le processus %1:s.</li>"
    u"<li>Vérifiez que les pare-feu de l'ordinateur et du réseau laissent le processus %1:s "
    u"utiliser les ports http (80) et https (443).</li>"
    u"</ul>");

namespace Type_ResultatTestConfigClientsHttp {

TypeTabResultatsTestsConfigClientsHttp
DupliquerTabResultatsTests(const TypeTabResultatsTestsConfigClientsHttp& AResultats) {
    TypeTabResultatsTestsConfigClientsHttp copie;
    copie.reserve(AResultats.size());
    for (const TypeResultatTestConfigClientsHttp& r : AResultats)
        copie.push_back(r.Dupliquer());
    return copie;
}

bool TryGetResultatTest(const TypeTabResultatsTestsConfigClientsHttp& AResultats,
                        const String& AUrlTest, TypeResultatTestConfigClientsHttp& AResultat) {
    for (const TypeResultatTestConfigClientsHttp& r : AResultats)
        if (plateforme::ComparerChainesLocaleSansCasse(r.UrlTest, AUrlTest) == 0) {
            AResultat = r.Dupliquer();
            return true;
        }
    return false;
}

bool AEchecCommunication(const TypeTabResultatsTestsConfigClientsHttp& AResultats) {
    for (const TypeResultatTestConfigClientsHttp& r : AResultats)
        if (r.Etat == etcErreurComm || r.Etat == etcAuthProxyNecessaire) return true;
    return false;
}

bool AAccesHttpsServeur(const TypeTabResultatsTestsConfigClientsHttp& AResultats) {
    for (const TypeResultatTestConfigClientsHttp& r : AResultats)
        if ((r.Etat == etcErreurServeur || r.Etat == etcSucces) && r.UrlTest.size() >= 8 &&
            plateforme::EgalSansCasseAscii(std::u16string_view(r.UrlTest).substr(0, 8),
                                           u"https://"))
            return true;
    return false;
}

TypeTabStrEtatsTestsConfigClientsHttp TextesEtatsTest() {
    return {RS_ErreurComm.Texte(), RS_AuthProxyNecessaire.Texte(), RS_ErreurServeur.Texte(),
            RS_Succes.Texte()};
}

String TexteAccesAInternet(const String& ANomProgramme) {
    return Format(RS_AccesAInternet_S, {ANomProgramme});
}

String TexteAVerifier(const String& ANomProgramme, const String& ANomProcessus) {
    return Format(RS_AVerifier_S, {FragmentSgml::EchapperTexte(ANomProgramme, true),
                                   FragmentSgml::EchapperTexte(ANomProcessus, true)});
}

} // namespace Type_ResultatTestConfigClientsHttp
