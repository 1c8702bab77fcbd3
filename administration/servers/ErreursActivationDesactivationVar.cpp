/*
 * Builds the question shown when a server is stopped while sessions are still open, and declares
 * its error class for serialisation. The constructor passes the session counts to the parent,
 * keeps the application kind, then composes title and message. ConstruireMessage gathers its lines
 * in a vector, naming the kinds of server through AjouterLigneServeurs and NomApplication, and
 * joins them into one text.
 */
#include "administration/servers/ErreursActivationDesactivationVar.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Format.h"

#include <vector>

KT_CHAINE_RESSOURCE(RS_UnUtilisateurConnecte, u"Un utilisateur est connecté.");
KT_CHAINE_RESSOURCE(RS_UtilisateursConnectes_D, u"%d utilisateurs sont connectés.");
KT_CHAINE_RESSOURCE(RS_BasePublieeSurInternet_S, u"La base est publiée sur Internet avec %s.");
KT_CHAINE_RESSOURCE(RS_SontConnectes_DS, u"%0:d %1:s sont connectés.");
KT_CHAINE_RESSOURCE(RS_UnEstConnecte_S, u"Un %s est connecté.");
KT_CHAINE_RESSOURCE(RS_ConfirmezArretRelais, u"Confirmez-vous l'arrêt du relais ?");
KT_CHAINE_RESSOURCE(RS_ConfirmezArretServeur, u"Confirmez-vous l'arrêt du serveur ?");

KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurArretMiseEnServiceClientsConnectesVar,
                                  EErreurArretMiseEnServiceClientsConnectes)

namespace {

// The display name of the product's application of that kind.
String NomApplication(TypeGenreApplicationKorva AGenre) {
    const Ref<IInformationApplication> information =
        TSingletonDictionnaireExtensions::Get<IInformationApplication>(true);
    if (!information) return Type_GenreApplicationKorva::Libelle(AGenre, String());
    return information->LibelleVersionComplet(information->GetVersion(), 0, kOptionLibelleAvecGenre,
                                              information->GetProduit(), AGenre);
}

// The line of a count of servers of one kind; none for 0.
void AjouterLigneServeurs(std::vector<String>& ALignes, int32_t ANombre,
                          TypeGenreApplicationKorva AGenre, const TChaineRessource& APourUn) {
    if (ANombre == 0) return;
    // The count is needed only in the plural: APourUn takes the name alone, while
    // RS_SontConnectes_DS takes the count as argument 0 and the name as argument 1.
    const String nom = NomApplication(AGenre);
    ALignes.push_back(ANombre == 1 ? Format(APourUn, {nom})
                                   : Format(RS_SontConnectes_DS, {ANombre, nom}));
}

} // namespace

EErreurArretMiseEnServiceClientsConnectesVar::EErreurArretMiseEnServiceClientsConnectesVar(
    const TypeDecompteSessions& ANbSessions, TypeGenreApplicationKorva AGenreApplication)
    : EErreurArretMiseEnServiceClientsConnectes(String(), ANbSessions),
      FGenreApplication(AGenreApplication) {
    // Set in the body because ConstruireMessage reads FDecompteSessions and FGenreApplication,
    // which must be filled first. During the parent's constructor a virtual call would not reach
    // these overrides.
    FTitre = ConstruireTitre();
    Message = ConstruireMessage();
}

String EErreurArretMiseEnServiceClientsConnectesVar::ConstruireTitre() {
    return String();
}

String EErreurArretMiseEnServiceClientsConnectesVar::ConstruireMessage() {
    std::vector<String> lignes;
    const TypeDecompteSessions& d = FDecompteSessions;
    // With 1 heavy client, 2 relays and GAI_Relais, the result is the single-user line, "2 ...
    // sont connectés." with the relay's name, then the relay question.
    if (d.NbClientsLourd == 1)
        lignes.push_back(RS_UnUtilisateurConnecte);
    else if (d.NbClientsLourd != 0)
        lignes.push_back(Format(RS_UtilisateursConnectes_D, {d.NbClientsLourd}));
    AjouterLigneServeurs(lignes, d.NbServeursHttp, GAI_ServeurHttp, RS_BasePublieeSurInternet_S);
    AjouterLigneServeurs(lignes, d.NbServicesWeb, GAI_ServiceWeb, RS_BasePublieeSurInternet_S);
    AjouterLigneServeurs(lignes, d.NbRelais, GAI_Relais, RS_UnEstConnecte_S);
    // Added whatever the counts, so the message is never empty. Each kind other than GAI_Relais,
    // GAI_Indefini included, gets the server question.
    lignes.push_back(FGenreApplication == GAI_Relais ? String(RS_ConfirmezArretRelais)
                                                     : String(RS_ConfirmezArretServeur));
    String resultat;
    for (size_t i = 0; i < lignes.size(); ++i) {
        // The separator goes before each line but the first, so the text ends without a line
        // break.
        if (i > 0) resultat += u"\r\n";
        resultat += lignes[i];
    }
    return resultat;
}

void ErreursActivationDesactivationVar::Initialiser() {
    EExceptionSerialisable::DeclarerMetaInfoClasse(
        EErreurArretMiseEnServiceClientsConnectesVar::ClassInfo());
}
