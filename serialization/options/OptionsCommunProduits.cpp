/*
 * Builds the default values of the option set once, keeps the live copy that the console's code
 * reads, and moves data from one to the other. DefautOptionsCommunProduits fills a zeroed record
 * field by field and hands out the same constant object at each call; Initialiser copies it over
 * OptionsCommunProduitsCourantes, and Finaliser replaces that live record with an empty one.
 * Initialiser must therefore run before a reader can count on a default, and the defaults do not
 * change once built.
 */
#include "serialization/options/OptionsCommunProduits.h"

// Until Initialiser runs, static storage leaves the flags false and the numbers 0, which are not
// the defaults: SMS.NbSMSEnvoyesParPaquet reads 0 before the call and 100 after it.
TypeOptionsCommunProduits OptionsCommunProduitsCourantes;

namespace {
// The maker's test machines.
constexpr const Char* kHoteTest = u"https://test.vellary.example";
} // namespace

const TypeOptionsCommunProduits& DefautOptionsCommunProduits() {
    // Built on first use so that no other unit's initialisation sees it half-made. Every
    // field not set here is false, 0, empty or the enumeration's first value; the test
    // switches are all off.
    static const TypeOptionsCommunProduits defaut = [] {
        const String test = kHoteTest;
        // The braces matter: the record's flags and numbers have no initialisers of their own, so
        // without them the fields not assigned below would hold indeterminate values.
        TypeOptionsCommunProduits d{};
        d.tracetacheauto.niveauarchivagebase = 1;
        d.tracetacheauto.niveausauvegardebase = 1;
        d.demandeexportsts.urltest = test + u"/demandeexportsts";
        d.demandeexportent.urltest = test + u"/demandeexportent";
        d.demandeAutorisationCommunication.urltest = test + u"/demandeautorisationcommunication";
        d.demandeactivationnotification.urltest = test + u"/demandeactivationnotification";
        d.infosdynserviceweb.urltest = test + u"/infosdynserviceweb";
        d.EspaceClientTest.url = test + u"/espaceclient";
        d.DemandeRappelTelephoniqueTest.url = test + u"/demanderappeltelephonique";
        d.DemandeAccesSecurisePageProfil.url = test + u"/pageprofil";
        d.PropositionAmeliorationTest.url = test + u"/propositionamelioration";
        d.RapportErreurTest.url = test + u"/rapporterreur";

        d.SMS.EnvoiServeur = true;
        d.SMS.Envoyer = true;
        d.SMS.NomServeurTest = u"sms.test.vellary.example";
        d.SMS.PortServeurTest = 443;
        d.SMS.NbSMSEnvoyesParPaquet = 100;
        d.SMS.NbSMSIDEnvoyesParPaquet = 50;

        d.VerifRegistreMenuKorva = true;
        d.BackupAutoActif = true;
        d.ControlerPays = true;

        d.ApiMaileva.urltest = u"https://maileva.test.vellary.example/api";
        d.ApiMaileva.AfficherFonctionnalite = true;
        d.ApiMaileva.EnvoyerAMaileva = true;
        // Must be set, as a zeroed field means ont_Tout, the fullest trace; the same holds for
        // ApiEmargement below.
        d.ApiMaileva.NiveauTrace = ont_Mini;
        d.Impression.NbMaxEMails = 50;
        d.SignatureElec.NbJourDateExpirationForcee = 1;
        d.SiteWebStatistiquesHeberges.url = u"https://statistiques.test.vellary.example";
        d.SiteWebStatistiquesHeberges.urlServiceClientCAS =
            u"https://statistiques.test.vellary.example/cas/service";
        d.Partenaires.repertoireFichiers = u"C:\\TestDonneesExternesPartenaires";

        d.CourrierAssistance.urltest = test + u"/courrierassistance";
        d.CourrierAssistance.emaildestinataire = u"assistance@vellary.example";
        d.DemandeAccesETS.actif = true;
        d.DemandeAccesETS.url = test + u"/ets";
        d.DemandeAccesForum.actif = true;
        d.DemandeAccesForum.url = test + u"/forum";
        d.ServeurCAS.DureeVieTicketService = 30;
        d.ClientCASTest.urlservice = u"https://partenaire-cas.test.vellary.example/clientcas/**";
        d.ClientCASTest.nompartenaire = u"ClientCASTest";
        d.GestionAppelAideEnLigne.urldev = u"https://aide.dev.vellary.example";
        d.NotifAdressesServeursConstatees.active = true;
        // The trailing %0:s is stored as it stands: nothing here replaces it, so the text is a
        // format pattern and not yet a usable address.
        d.NotifAdressesServeursConstatees.urltest =
            test + u"/api/gestionadressesserveursproduits/v1/notifier/%0:s";
        d.RechercheAdressesServeurs.active = true;
        d.RechercheAdressesServeurs.urltest =
            test + u"/api/gestionadressesserveursproduits/v1/listeetablissements";
        d.ApiNotifMail.urlunsubtest = test + u"/notifmail/desabonnement";
        d.NotifPushMobile.frequence = 1;
        d.WebServiceRGPD.urltest = test + u"/rgpd";
        d.RecuperationDonneesARD.Activer = true;
        d.TemporisationCourrierSmtpARetenter = 15;
        d.ConsulationEmailEnvoye.AfficheBoutonListeDestUniquementSiNecessaire = true;
        d.ConsulationEmailEnvoye.AfficheColonnePieceJointe = true;
        d.Cloud.SimulerAccident = cAccidentCloudAucun;
        d.UrlPasserelleNavigateur = u"https://passerelle.vellary.example/oauth";

        // A zeroed set is empty, so the products and countries must be named here; by the labels
        // in the header, one that is left out keeps the older help method.
        d.AideContextuelleDyn.ProduitsActifs = {PKT_Ormel, PKT_Vellary, PKT_VellaryPrimaire};
        d.AideContextuelleDyn.PaysDistributionActifs = {FRANCE,  ITALIE, BELGIQUE, SUISSE,
                                                        PAYSBAS, CANADA, USA};
        // The shared secret of the development server is configured, never built in.
        d.VisioBigBlueButton.UrlAPI = u"https://bbb.dev.vellary.example/bigbluebutton/api";
        d.ApiCPRO.urlApiCPRO = urlcpro_Production;
        d.ApiDemandeAutorisationAssitanceTest.UrlAPI = test + u"/api/autorisationassistance";
        d.ApiEmargement = ont_Mini;
        d.DelaiGraceMotDePasseExpire = 30;
        d.AccueilENT_ChiffrerAttributPage = true;
        d.FluxModelesConfigurationENT.Url =
            u"https://telechargement.test.vellary.example/simulation";
        d.MenuTransfererMail = true;
        return d;
    }();
    return defaut;
}

namespace OptionsCommunProduits {

void Initialiser() {
    // Overwrites the whole live record, so a value set or loaded before this call is lost.
    OptionsCommunProduitsCourantes = DefautOptionsCommunProduits();
}

void Finaliser() {
    // Numbers and enumerations drop to 0 too, so a late reader gets ont_Tout as the trace level,
    // not the default ont_Mini. The constant defaults are untouched, and Initialiser can refill
    // the record.
    OptionsCommunProduitsCourantes = {};
}

} // namespace OptionsCommunProduits
