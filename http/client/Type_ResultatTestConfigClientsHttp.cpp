/*
 * Holds the texts shown for the HTTP configuration tests and answers questions about a list of
 * their results. The four states fall into two halves: communication failure and missing proxy
 * credentials count as not getting through, while server error and success count as having reached
 * a server. The two list checks rest on that split, so a new state has to be placed on one side or
 * the other.
 */
#include "http/client/Type_ResultatTestConfigClientsHttp.h"

#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_ErreurComm, u"Échec");
KT_CHAINE_RESSOURCE(RS_AuthProxyNecessaire, u"Authentification nécessaire");
// The label is a warning rather than a failure, in line with the checks below: AAccesHttpsServeur
// accepts this state and AEchecCommunication ignores it.
KT_CHAINE_RESSOURCE(RS_ErreurServeur, u"Avertissement");
KT_CHAINE_RESSOURCE(RS_Succes, u"Succès");

KT_CHAINE_RESSOURCE(RS_DescUrlTestConfigClientsHttp, u"Adresse de test");
KT_CHAINE_RESSOURCE(RS_DescEtatTestConfigClientsHttp, u"Résultat");
KT_CHAINE_RESSOURCE(RS_DescInfoComplTestConfigClientsHttp, u"Détail");
KT_CHAINE_RESSOURCE(RS_DescProxyTestConfigClientsHttp, u"Serveur proxy utilisé");

KT_CHAINE_RESSOURCE(RS_AccesAInternet_S, u"%s parvient à accéder à internet.");
// The link "ConfHtml" is the one the internet-access check opens the configuration window on.
KT_CHAINE_RESSOURCE(
    RS_AVerifier_S,
    u"<div style=\"font-weight: bold;\">%0:s ne parvient pas à accéder à internet.</div><br />"
    u"<ul type=\"dash\" style=\"text-align: justify;\">"
    u"<li style=\"margin-bottom: 10px;\">Testez la configuration HTTP depuis le menu "
    u"<a href=\"ConfHtml\">« Configuration &gt; Configuration HTTP... »</a><br />"
    u"(Configuration serveur proxy souvent nécessaire dans les établissements).</li>"
    u"<li style=\"margin-bottom: 10px;\">Vérifiez que toutes les mises à jour Windows sont "
    u"appliquées, y compris les mises à jour facultatives comme la mise à jour des certificats "
    u"racines.</li>"
    u"<li style=\"margin-bottom: 10px;\">Vérifiez que votre anti-virus ne bloque pas le "
    u"processus %1:s.</li>"
    u"<li style=\"margin-bottom: 10px;\">Vérifiez que le pare-feu de votre ordinateur "
    u"autorise le processus %1:s à utiliser les ports http (80) et https (443).</li>"
    u"<li>Le cas échéant, vérifiez que le pare-feu de votre réseau ne filtre pas ce qui transite "
    u"par les ports http (80) et https (443).</li>"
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
            // The output is written on a match and nowhere else, so a caller that gets false keeps
            // the value it passed in.
            AResultat = r.Dupliquer();
            return true;
        }
    return false;
}

bool AEchecCommunication(const TypeTabResultatsTestsConfigClientsHttp& AResultats) {
    // A result whose state was never set counts as a failure, since Etat starts as etcErreurComm.
    // An empty list gives false.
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
    // The order follows the values of TypeEtatTestConfigClientsHttp, so a state can serve as
    // index: etcErreurServeur is 2 and finds "Avertissement". Reordering either side alone would
    // mislabel results.
    return {RS_ErreurComm.Texte(), RS_AuthProxyNecessaire.Texte(), RS_ErreurServeur.Texte(),
            RS_Succes.Texte()};
}

String TexteAccesAInternet(const String& ANomProgramme) {
    return Format(RS_AccesAInternet_S, {ANomProgramme});
}

String TexteAVerifier(const String& ANomProgramme, const String& ANomProcessus) {
    // The names land inside HTML, where an "&" or an angle bracket would otherwise be read as
    // markup. The process name is passed once and appears twice, through %1:s.
    return Format(RS_AVerifier_S, {FragmentSgml::EchapperTexte(ANomProgramme, true),
                                   FragmentSgml::EchapperTexte(ANomProcessus, true)});
}

} // namespace Type_ResultatTestConfigClientsHttp
