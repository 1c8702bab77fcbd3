/*
 * Runs the console application against a recording subclass and compares what it read, registered
 * and removed with expected tables. A first test only parses command lines. The others install
 * test words, build the console and call Execute; the subclass notes registrations as they happen,
 * copies the console's state just before the main loop and ends that loop at once. The console
 * works on process-wide singletons, so the tests that build one do it in child processes. The VCL
 * application, the words and the language module must exist before the console and outlive it.
 */
#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_GestionSkin.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "administration/confighttp/SessionsClientsHttpAppGraphique.h"
#include "administration/console/ApplicationDarudEreraduHttpVellary.h"
#include "administration/console/ClientSvcMajGraphique.h"
#include "administration/console/ParametresRechercheUDP.h"
#include "administration/console/Programme.h"
#include "administration/console/StockageParametresInternet.h"
#include "administration/console/StrategieMethodeEnvoiCA.h"
#include "administration/mainwindow/FormePrincipaleDarudEreradu.h"
#include "administration/servers/I_ClientSvcMajSecondaire.h"
#include "administration/servers/I_ListeServeursAdministresADistance.h"
#include "administration/servers/ImplGestionServeursAdministres.h"
#include "application/I_GestionTraitementDiffere.h"
#include "application/I_MessageSimple.h"
#include "application/ImplGestionInstancesApplication.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "application/ImplListePersistanceParametresApplicatif.h"
#include "debug/GestionRapportErreurAppGraphique.h"
#include "foundation/declarations/I_GestionMessagesEvenementsReseau.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "serialization/values/UtilitaireVar_Duree.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"
#include "tests/CommunProduits/Application/EssaisApplicationGraphique.h"
#include "tests/administration/console/EssaisLigneDeCommande.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using essais::Texte;
using essais::TLigneEssai;
using essais::TMots;

// --- the command line's remote server ---

struct TCasInfosADistance {
    TMots Mots;
    // When false, the address and the port are expected at "" and 0, even if the line gave one of
    // them.
    bool Active;
    std::string Adresse;
    uint16_t Port;
    std::string Erreur; // the refusal's text; empty when the line is read
};

// A row has one of three outcomes: a server in force, a line ignored without an error, or a line
// refused by an exception. Ports 1 and 65535 hold both ends of the range, and 49301 shows that the
// neighbour of a forbidden port passes. 4294967296 is 2 to the power 32, too large for 32 bits, so
// it is refused as a non-integer where 65536 is refused as a port out of range.
const TCasInfosADistance kCasInfosADistance[] = {
    {{}, false, "", 0, ""},
    {{"-AdminDistance", "-AdresseServeur", "srv.exemple", "-PortServeur", "8080"},
     true,
     "srv.exemple",
     8080,
     ""},
    {{"/AdminDistance", "/PortServeur", "1", "/AdresseServeur", "::1"}, true, "::1", 1, ""},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "65535"}, true, "h", 65535, ""},
    // No "AdminDistance", or after "--", or in another case: not in force.
    {{"-AdresseServeur", "h", "-PortServeur", "8080"}, false, "", 0, ""},
    {{"--", "-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "8080"}, false, "", 0, ""},
    {{"-admindistance", "-AdresseServeur", "h", "-PortServeur", "8080"}, false, "", 0, ""},
    // A value missing, or a switch in its place.
    {{"-AdminDistance", "-AdresseServeur", "h"}, false, "", 0, ""},
    {{"-AdminDistance", "-PortServeur", "8080"}, false, "", 0, ""},
    {{"-AdminDistance", "-AdresseServeur", "-PortServeur", "8080"}, false, "", 0, ""},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "-8080"}, false, "", 0, ""},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "/8080"}, false, "", 0, ""},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "8080", "--"}, true, "h", 8080, ""},
    // The last word's switch has the empty value, which is no integer.
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur"},
     false,
     "",
     0,
     "'' n'est pas une valeur entière correcte"},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "--", "8080"},
     false,
     "",
     0,
     "'' n'est pas une valeur entière correcte"},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "80 80"},
     false,
     "",
     0,
     "'80 80' n'est pas une valeur entière correcte"},
    // Kept in 16 bits, 65536 would be port 0 and 65537 port 1: refused instead.
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "65536"},
     false,
     "",
     0,
     "Le port 65536 n'est pas un numéro de port valide : il doit être compris entre 1 et 65535."},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "65537"},
     false,
     "",
     0,
     "Le port 65537 n'est pas un numéro de port valide : il doit être compris entre 1 et 65535."},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "0"},
     false,
     "",
     0,
     "Le port 0 n'est pas un numéro de port valide : il doit être compris entre 1 et 65535."},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "4294967296"},
     false,
     "",
     0,
     "'4294967296' n'est pas une valeur entière correcte"},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "49300"},
     false,
     "",
     0,
     "Le port 49300 n'est pas autorisé dans ce contexte"},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "49400"},
     false,
     "",
     0,
     "Le port 49400 n'est pas autorisé dans ce contexte"},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "49500"},
     false,
     "",
     0,
     "Le port 49500 n'est pas autorisé dans ce contexte"},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "49600"},
     false,
     "",
     0,
     "Le port 49600 n'est pas autorisé dans ce contexte"},
    {{"-AdminDistance", "-AdresseServeur", "h", "-PortServeur", "49301"}, true, "h", 49301, ""},
};

TEST(ApplicationDarudEreradu, LaLigneDeCommandeNommeLeServeurADistance) {
    // The reader takes the forbidden ports as an argument; they come from the table that the
    // console itself is given in the tests below.
    const std::vector<uint16_t> interdits(std::begin(kPortsInterdits), std::end(kPortsInterdits));
    for (const auto& cas : kCasInfosADistance) {
        // Lives for one pass: its destructor puts the process's words back before the next row
        // installs its own.
        TLigneEssai ligne(cas.Mots);
        std::string erreur;
        // Declared outside the try so that a refused line leaves it at its defaults, which the
        // rows with an error check as inactive, no address and port 0.
        TypeInfosAdministrationADistance infos;
        try {
            infos = ApplicationDarudEreradu::LireInfosAdministrationADistance(interdits);
        } catch (const Exception& e) {
            erreur = plateforme::EnUtf8(e.Message);
        }
        // An empty expected text also checks that the reading threw nothing.
        EXPECT_EQ(cas.Erreur, erreur) << Texte(cas.Mots);
        EXPECT_EQ(cas.Active, infos.Active_MonoServeur) << Texte(cas.Mots);
        EXPECT_EQ(cas.Adresse, plateforme::EnUtf8(infos.AdresseServeur)) << Texte(cas.Mots);
        EXPECT_EQ(cas.Port, infos.PortServeur) << Texte(cas.Mots);
    }
}

// --- the console's services, against a probe of the extension registry ---

struct TNomGuid {
    TGUID Guid;
    const char* Nom;
};

// The services whose order is checked, the base's skins and image cache among them.
const TNomGuid kServicesSuivis[] = {
    {IOutilDuree::IID, "IOutilDuree"},
    {IGestionSkin::IID, "IGestionSkin"},
    {IGestionCacheImages::IID, "IGestionCacheImages"},
    {IGestionTraitementDiffere::IID, "IGestionTraitementDiffere"},
    {ISessionsClientsHttp::IID, "ISessionsClientsHttp"},
    {ISessionsClientsHttpAppGraphique::IID, "ISessionsClientsHttpAppGraphique"},
    {IStockageParametresInternet::IID, "IStockageParametresInternet"},
    {IListeServeursAdministresADistance::IID, "IListeServeursAdministresADistance"},
    {IMonsieurFiche::IID, "IMonsieurFiche"},
    {IClientSvcMaj::IID, "IClientSvcMaj"},
    {IClientSvcMajSecondaire::IID, "IClientSvcMajSecondaire"},
    {IGestionServeursAdministres::IID, "IGestionServeursAdministres"},
    {IGestionInstancesApplication::IID, "IGestionInstancesApplication"},
    {IVerrouillageAdministrationAuthentification::IID,
     "IVerrouillageAdministrationAuthentification"},
    {IGestionRapportErreur::IID, "IGestionRapportErreur"},
    {IPersistanceParametresApplicatif::IID, "IPersistanceParametresApplicatif"},
    {IParametresRechercheUDP::IID, "IParametresRechercheUDP"},
    {IGestionMessagesEvenementsReseau::IID, "IGestionMessagesEvenementsReseau"},
};

// A linear search. Null means that the service is not followed, so the observer leaves it out of
// the recorded lists and the expected lists need not name it. A followed service must be in the
// expected lists as soon as it is registered: IPersistanceParametresApplicatif is followed and
// appears in none of them, so its registration would fail the comparison.
const char* NomSuivi(const TGUID& AGuid) {
    for (const auto& service : kServicesSuivis)
        if (service.Guid == AGuid) return service.Nom;
    return nullptr;
}

using TNoms = std::vector<std::string>;

// What a console saw of itself once its main window was up, read before the loop ends it.
struct TVuConsole {
    // Stays false when the start or the window's creation fails, because the reading is then never
    // reached. Tests of a failed start rely on this default.
    bool Fenetre = false;
    bool ADistance = false;
    bool MonoServeur = false;
    bool ModeListe = false;
    bool ModeLocal = false;
    bool EntiteSupplementaire = false;
    String NomInstance;
    // The reference keeps the object alive once the console has removed it from the registry, so a
    // test can ask it afterwards whether it was stopped.
    Ref<TClientSvcMajGraphiqueSecondaire> ClientMaj; // registered, started
    bool ClientMajSecondaireMemeObjet = false;
    // Noted during the run, whereas the object itself gives its state at the time of the question.
    bool ClientMajDemarre = false;
    bool ClientMajSurConfig = false; // over the "config.xcfg" file
    // Kept by reference to be questioned after the console's destruction, when its mail manager
    // must be detached.
    Ref<TStockageParametresInternet> Stockage;
    // Also 0 when the storage has no manager at the time of the reading.
    size_t ConstructeursEnvoi = 0;
    // Empty when no strategy was current at the time of the reading.
    std::optional<TypeStrategieMethodeEnvoiCA> Strategie;
    // Starts at the opposite of the expected value, so that a state never read fails the check.
    bool UserAgentAvecNomOrdinateur = true;
    bool RapportSurSessions = false;
    TypePersonnalisationAffichage Affichage;
    String TitreAjoutServeur;
    TJeuxCouleurs JeuGenre0;
    TJeuxCouleurs JeuAnimation;
    TProgressionAnimation Animation = atRotate;
    bool DeuxFichiersParametres = false;
    uint16_t PortUDP = 0;
    bool UdpSurFichierApplication = false;
};

// The console whose registrations and removals are recorded in order; the remote-server
// list is set active or not as soon as it is registered. Its loop ends as soon as it starts.
class TConsoleSondee : public TApplicationDarudEreraduHttpVellary {
public:
    TConsoleSondee(IInformationApplication* AInformation, essais::TMessagesEnregistres* AMessages,
                   bool AListeActive)
        : TApplicationDarudEreraduHttpVellary(AInformation, nullptr, kPortsInterdits),
          FMessages(AMessages), FListeActive(AListeActive) {
        // Set in the constructor's body, so anything the base constructor registers goes
        // unrecorded; Execute's registrations reach it. AAjout chooses the list, and both lists
        // keep the order of the calls.
        FDictionnaireExtensions->DefinirObservateur([this](const TGUID& AIID, bool AAjout) {
            if (const char* nom = NomSuivi(AIID)) (AAjout ? Ajouts : Retraits).push_back(nom);
            // The list must get its state at this very moment: services registered later depend on
            // it, such as the update client and the instance's name. Setting it after Execute has
            // begun the next step would be too late.
            if (AAjout && AIID == IListeServeursAdministresADistance::IID)
                FDictionnaireExtensions->Get<IListeServeursAdministresADistance>()->SetActive(
                    FListeActive);
        });
    }
    // The observer captures this and writes to Ajouts and Retraits, which are destroyed before the
    // base destructor runs. It must be detached here, and removals made by the base destructor are
    // therefore not recorded.
    ~TConsoleSondee() override { FDictionnaireExtensions->DefinirObservateur(nullptr); }

    TNoms Ajouts;
    TNoms Retraits;
    // Filled by Lire alone; it keeps its defaults when the main loop is never reached.
    TVuConsole Vu;
    // The main window's creation raises this text when it is not empty.
    String EchecFenetre;

protected:
    // The exception rises in the run phase, after the initialisation's services are registered but
    // before IGestionMessagesEvenementsReseau is, which decides the names expected by the last
    // test.
    TFormePrincipaleDarudEreradu* CreerFormePrincipale() override {
        if (!EchecFenetre.empty()) throw Exception(EchecFenetre);
        return TApplicationDarudEreraduHttpVellary::CreerFormePrincipale();
    }
    // Stacks the recorder as soon as the message pile exists, so that even a failure of the
    // initialisation leaves its text where the tests can read it. The pointer is not owned here;
    // the test holds the reference.
    void PileMessagesRecensee() override {
        TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>()->Empiler(FMessages);
    }
    // The order matters. The base does its part first so that the reading sees a fully started
    // console, and the end is requested last. Reading after the loop would be too late: the update
    // client is stopped, the mail manager detached and the strategy taken back by then.
    void AvantBouclePrincipale() override {
        TApplicationDarudEreraduHttpVellary::AvantBouclePrincipale();
        Lire();
        Application->Terminate();
    }

private:
    void Lire() {
        const TDictionnaireExtensions& d = *FDictionnaireExtensions;
        // Both conditions are needed: the console has created its window, and the VCL application
        // has taken that same window as its main form.
        Vu.Fenetre = FormePrincipale() != nullptr && Application->MainForm() == FormePrincipale();
        Vu.ADistance = ADistance();
        // The modes are read from the concrete class, so the registered service must be a
        // TGestionServeursAdministres.
        auto* ensemble =
            dynamic_cast<TGestionServeursAdministres*>(d.Get<IGestionServeursAdministres>().Get());
        Vu.MonoServeur = ensemble->EstModeMonoServeur();
        Vu.ModeListe = ensemble->EstModeListeADistance();
        Vu.ModeLocal = ensemble->EstModeLocal();
        Vu.EntiteSupplementaire = ensemble->GetEntiteListeServeursADistance() != nullptr;
        Vu.TitreAjoutServeur = ensemble->GetTitreMenuAjoutServeur();
        Vu.NomInstance = d.Get<IGestionInstancesApplication>()->GetNom();
        // The update client is the one service read here that a local console lacks, hence the
        // lookup that accepts an absence and the test of its result. Without a client, the related
        // fields keep their defaults.
        if (const Ref<IClientSvcMaj> client = d.Get<IClientSvcMaj>(true)) {
            Vu.ClientMaj = dynamic_cast<TClientSvcMajGraphiqueSecondaire*>(client.Get());
            Vu.ClientMajDemarre = Vu.ClientMaj && Vu.ClientMaj->Demarre();
            // The two interfaces of one object can have different addresses, so both are brought
            // back to the concrete class before they are compared.
            Vu.ClientMajSecondaireMemeObjet =
                dynamic_cast<TClientSvcMajGraphiqueSecondaire*>(
                    d.Get<IClientSvcMajSecondaire>().Get()) == Vu.ClientMaj.Get();
            const Ref<IPersistanceParametresApplicatif> config =
                d.Get<IListePersistanceParametresApplicatif>()->GetPersistance(NDS_AppliVersionnee);
            // Identity is checked, not equal content: the client must use the very object
            // registered for the versioned file. Testing config first keeps two null pointers from
            // passing for a match.
            Vu.ClientMajSurConfig =
                Vu.ClientMaj && config && Vu.ClientMaj->ClientBasNiveau()->Config() == config.Get();
        }
        Vu.Stockage =
            dynamic_cast<TStockageParametresInternet*>(d.Get<IStockageParametresInternet>().Get());
        // Counted now because the storage no longer has its manager after the loop.
        if (auto* envoi = Vu.Stockage->GetGestionnaireMethodeEnvoi())
            Vu.ConstructeursEnvoi = envoi->NombreConstructeurs();
        if (auto* strategie = StrategieMethodeEnvoiCA::Courante())
            Vu.Strategie = strategie->Strategie();
        const Ref<ISessionsClientsHttp> sessions = d.Get<ISessionsClientsHttp>();
        // A cast to a reference: a service of another class would throw here instead of giving a
        // null pointer.
        Vu.UserAgentAvecNomOrdinateur =
            dynamic_cast<TSessionsClientsHttpAppGraphique&>(*sessions).UserAgentAvecNomOrdinateur();
        // The error report must use the registered sessions object itself, not another one with
        // the same settings.
        Vu.RapportSurSessions =
            dynamic_cast<TGestionRapportErreurAppGraphique*>(d.Get<IGestionRapportErreur>().Get())
                ->Sessions() == sessions.Get();
        Vu.Affichage = PersonnalisationAffichage();
        const Ref<IGestionSkin> skin = d.Get<IGestionSkin>();
        // Read from the skin service and not from the personalisation, to show that the colours
        // have actually reached it.
        Vu.JeuGenre0 = skin->GetJeuCouleursGenre(0);
        Vu.JeuAnimation = skin->GetJeuCouleursAnimation();
        Vu.Animation = skin->GetTypeAnimation();
        const Ref<IListePersistanceParametresApplicatif> fichiers =
            d.Get<IListePersistanceParametresApplicatif>();
        const Ref<IPersistanceParametresApplicatif> application =
            fichiers->GetPersistance(NDS_Application);
        // True only when both files are registered; one of them alone is not enough.
        Vu.DeuxFichiersParametres = application && fichiers->GetPersistance(NDS_AppliVersionnee);
        auto* udp = dynamic_cast<TParametresRechercheUDP*>(d.Get<IParametresRechercheUDP>().Get());
        Vu.PortUDP = udp->GetParametres().PortUDP;
        // Without the test of application, a missing file and a UDP service without persistence
        // would compare equal as two nulls.
        Vu.UdpSurFichierApplication = application && udp->Persistance() == application.Get();
    }

    essais::TMessagesEnregistres* FMessages;
    bool FListeActive;
};

// Gives each test a new description of the same product. The test of the second console hands one
// such object to both instances, so that they compete for the same place.
Ref<IInformationApplication> InformationConsole() {
    return Ref<IInformationApplication>(Creer<TInformationApplicationCommuneKorva>(
        InformationApplicationCommuneKorva::kProduitConsole, GAI_DarudEreraduHttp, false, FRANCE,
        kModeEnvironnementAucun));
}

// Keeps the order of ANoms, which the comparisons depend on, and drops each occurrence of a name
// found in AOtes. A name that ANoms lacks has no effect: {"a", "b", "c"} without {"b", "x"} gives
// {"a", "c"}.
TNoms Filtrer(const TNoms& ANoms, const TNoms& AOtes) {
    TNoms reste;
    for (const auto& nom : ANoms)
        if (std::find(AOtes.begin(), AOtes.end(), nom) == AOtes.end()) reste.push_back(nom);
    return reste;
}

// The longest sequence, that of a console in remote mode. The local consoles and two of the
// interrupted runs derive theirs by filtering it, so a change of order is made here once; the
// forbidden port's test spells out its own shorter list.
const TNoms kAjoutsDistants = {
    "IOutilDuree",
    "IGestionSkin",
    "IGestionCacheImages",
    "IGestionTraitementDiffere",
    "ISessionsClientsHttp",
    "ISessionsClientsHttpAppGraphique",
    "IStockageParametresInternet",
    "IListeServeursAdministresADistance",
    "IMonsieurFiche",
    "IClientSvcMaj",
    "IClientSvcMajSecondaire",
    "IGestionServeursAdministres",
    "IGestionInstancesApplication",
    "IVerrouillageAdministrationAuthentification",
    "IGestionRapportErreur",
    "IParametresRechercheUDP",
    // The run phase's.
    "IGestionMessagesEvenementsReseau",
};

// The update client's object goes under both of its GUIDs at once.
const TNoms kRetraitsDistants = {
    "IGestionMessagesEvenementsReseau",
    "IParametresRechercheUDP",
    "IOutilDuree",
    "IGestionRapportErreur",
    "IVerrouillageAdministrationAuthentification",
    "IGestionInstancesApplication",
    "IGestionServeursAdministres",
    "IClientSvcMaj",
    "IClientSvcMajSecondaire",
    "IMonsieurFiche",
    "IListeServeursAdministresADistance",
    "IStockageParametresInternet",
    "ISessionsClientsHttp",
    "ISessionsClientsHttpAppGraphique",
    "IGestionTraitementDiffere",
    "IGestionCacheImages",
    "IGestionSkin",
};

// The two names leave together, since a single object is registered under both.
const TNoms kSansClientMaj = {"IClientSvcMaj", "IClientSvcMajSecondaire"};

// The command line's server: a port of the loopback nobody serves.
const TMots kMotsServeurDistant = {"-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur",
                                   "1"};

// The words and the list's state are the inputs; the fields after them are what the console must
// deduce.
struct TCasModeConsole {
    const char* Nom;
    TMots Mots;
    bool ListeActive;
    // True when the line names a complete server or when the list is active.
    bool ADistance;
    // True only when the line gives both the address and the port, whatever the list's state.
    bool MonoServeur;
    // The expected end of the instance's name, which ignores the command line: a server named
    // there with an inactive list still gives "LOCAL".
    const char* Suffixe;
};

// Remote mode comes from the command line or the list; the update client with it; the
// instance's suffix from the list alone.
const TCasModeConsole kCasModesConsole[] = {
    {"aucun commutateur, liste inactive", {}, false, false, false, "LOCAL"},
    {"liste active, aucun commutateur", {}, true, true, false, "DISTANT"},
    {"commutateurs, liste inactive", kMotsServeurDistant, false, true, true, "LOCAL"},
    {"commutateurs et liste active", kMotsServeurDistant, true, true, true, "DISTANT"},
    {"PortServeur absent, liste inactive",
     {"-AdminDistance", "-AdresseServeur", "127.0.0.1"},
     false,
     false,
     false,
     "LOCAL"},
    {"PortServeur absent, liste active",
     {"-AdminDistance", "-AdresseServeur", "127.0.0.1"},
     true,
     true,
     false,
     "DISTANT"},
    {"AdresseServeur suivi d'un commutateur",
     {"-AdminDistance", "-AdresseServeur", "-PortServeur", "1"},
     false,
     false,
     false,
     "LOCAL"},
};

// Each console in a process of its own (its end finalises the process's early singletons).
void ExecuterCasConsole(const TCasModeConsole& ACas) {
    // Declared first so that it outlives the console: the last check still reads Application after
    // the inner block.
    TApplication vcl(nullptr);
    // The words must be in place before Execute, which reads them during the initialisation.
    TLigneEssai ligne(ACas.Mots);
    essais::TModuleLangueEssai langue;
    const Ref<IInformationApplication> info = InformationConsole();
    const Ref<essais::TMessagesEnregistres> messages(Creer<essais::TMessagesEnregistres>());
    TVuConsole vu;
    {
        // The inner block destroys the console before the exit code and the main form are checked.
        TConsoleSondee console(info.Get(), messages.Get(), ACas.ListeActive);
        console.Execute();
        // Execute has returned by now: the copy describes the running console, while Ajouts and
        // Retraits also cover its end.
        vu = console.Vu;
        EXPECT_TRUE(vu.Fenetre);
        EXPECT_EQ(ACas.ADistance, vu.ADistance);
        EXPECT_EQ(ACas.MonoServeur, vu.MonoServeur);
        EXPECT_EQ(ACas.MonoServeur, console.InfosAdministrationADistance().Active_MonoServeur);
        // The command line prevails over the list. With both, only the single-server mode is true;
        // with the list alone, only the list mode; with neither, only the local mode. Exactly one
        // of the three thus holds in each row.
        EXPECT_EQ(!ACas.MonoServeur && ACas.ListeActive, vu.ModeListe);
        EXPECT_EQ(!ACas.MonoServeur && !ACas.ListeActive, vu.ModeLocal);
        // The remote-server list's entity heads the list whenever the list is active.
        EXPECT_EQ(ACas.ListeActive, vu.EntiteSupplementaire);
        const String suffixe = plateforme::DeUtf8(ACas.Suffixe);
        // Only the end is compared: the last 7 characters for "DISTANT", the last 5 for "LOCAL".
        // The name must be at least as long as the suffix.
        EXPECT_EQ(suffixe, vu.NomInstance.substr(vu.NomInstance.size() - suffixe.size()))
            << plateforme::EnUtf8(vu.NomInstance);
        EXPECT_EQ(ACas.ADistance, vu.ClientMaj != nullptr);
        if (ACas.ADistance) {
            EXPECT_TRUE(vu.ClientMajDemarre);
            EXPECT_TRUE(vu.ClientMajSecondaireMemeObjet);
            EXPECT_TRUE(vu.ClientMajSurConfig);
            EXPECT_FALSE(vu.ClientMaj->Demarre()); // stopped after the loop
        }
        // A local console must register the same services in the same order, less the update
        // client's two names.
        EXPECT_EQ(ACas.ADistance ? kAjoutsDistants : Filtrer(kAjoutsDistants, kSansClientMaj),
                  console.Ajouts);
        // The removals are not a plain reversal of the additions: IOutilDuree, registered first,
        // leaves third, and the two names of the sessions service keep their order, as do those of
        // the update client.
        EXPECT_EQ(ACas.ADistance ? kRetraitsDistants : Filtrer(kRetraitsDistants, kSansClientMaj),
                  console.Retraits);
    }
    // With a server named on the line, the console addresses a port where nobody answers, so the
    // messages of those rows are left unchecked.
    if (!ACas.MonoServeur) {
        EXPECT_EQ(std::vector<String>{}, messages->Textes());
    }
    EXPECT_EQ(0, plateforme::CodeSortieProcessus());
    EXPECT_EQ(nullptr, Application->MainForm());
}

// This body plays two roles. Without a role it is the parent, which starts a child for each row;
// the child enters the same test again with its row's number in its role.
TEST(ApplicationDarudEreradu, LesServicesSontRecensesPuisRetiresDansLeurOrdre) {
    const std::string role = essais::RoleEnfant();
    if (!role.empty()) {
        // The role "cas-3" loses its four leading characters and gives index 3, so the prefix
        // built below must keep that length.
        ExecuterCasConsole(kCasModesConsole[std::stoi(role.substr(4))]);
        return;
    }
    for (size_t i = 0; i < std::size(kCasModesConsole); ++i) {
        essais::TProcessusEnfant enfant("cas-" + std::to_string(i));
        // The child is waited for before the next one starts: two consoles of the same kind at
        // once would make the second end without a window. A failed check in the child comes back
        // as a code other than 0, reported with the row's name.
        EXPECT_EQ(0, enfant.Attendre()) << kCasModesConsole[i].Nom;
    }
}

// The values the product's console starts with: its personalisation, the colours given to
// the skins, the sessions, mail and support services as the stand-ins received them.
TEST(ApplicationDarudEreradu, LaConsoleDuServeurHttpSePersonnalise) {
    // The rest runs only in the separate process, whose singletons no other test has used.
    if (essais::DansUnProcessusAPart()) return;
    TApplication vcl(nullptr);
    TLigneEssai ligne({});
    essais::TModuleLangueEssai langue;
    const Ref<IInformationApplication> info = InformationConsole();
    const Ref<essais::TMessagesEnregistres> messages(Creer<essais::TMessagesEnregistres>());
    TVuConsole vu;
    {
        // No switch and an inactive list: the console is local, and the values below do not depend
        // on a remote server.
        TConsoleSondee console(info.Get(), messages.Get(), false);
        console.Execute();
        // The copy and its references outlive the console, which the checks on the detached
        // services require.
        vu = console.Vu;
    }
    const TypePersonnalisationAffichage& p = vu.Affichage;
    EXPECT_EQ(u"IconeLogoVY", p.NomImageProduit);
    EXPECT_EQ(u"back_VELLARY", p.NomImageVerrouillage);
    EXPECT_EQ(u"IconeLogoVyViewerGeogebra", p.LogoEnteteFicheAssistance);
    EXPECT_FALSE(p.StrechImageVerrouillage);
    EXPECT_EQ(u"", p.NomImageBoutonDemarrer);
    EXPECT_EQ(u"", p.IdentifiantMFicheDemarrer);
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondPanneau(), p.CouleurFond);
    EXPECT_EQ(u"Ajouter un serveur VELLARY.net ...", p.TitreMenuAjoutServeur);
    // The second title was read from the managed servers' service, so their equality shows that
    // the personalisation was passed on to it.
    EXPECT_EQ(p.TitreMenuAjoutServeur, vu.TitreAjoutServeur);
    EXPECT_EQ(u"", p.MessageConfirmationAjoutServeur);
    EXPECT_EQ(u"Confirmez-vous la suppression de ce serveur ?",
              p.MessageConfirmationSuppressionServeurSansSWin);
    EXPECT_EQ(u"Confirmez-vous la suppression de ce serveur ainsi que le service windows "
              u"associé ?",
              p.MessageConfirmationSuppressionServeurAvecSWin);
    EXPECT_EQ(BitAffichage(cawServeurHttp), p.OptionsAdminConfigSuppl);
    EXPECT_EQ(0, p.MinHeight);
    EXPECT_EQ(0, p.MinWidth);
    EXPECT_FALSE(p.OcculterModificationLibelles);
    // One set of colours is expected in three places: the personalisation, genre 0 of the skins
    // and their animation.
    const TJeuxCouleurs identite{0x00DEE3C1, 0x00AEBF68, 0x00738600, 0x00677224,
                                 u"Jeu couleur identité VLY"};
    EXPECT_EQ(identite, p.JeuxCouleursAffichage);
    EXPECT_EQ(identite, vu.JeuGenre0);
    EXPECT_EQ(identite, vu.JeuAnimation);
    EXPECT_EQ(static_cast<TProgressionAnimation>(0), vu.Animation);

    EXPECT_TRUE(vu.DeuxFichiersParametres);
    EXPECT_EQ(kPortRechercheUDP, vu.PortUDP);
    // The UDP settings belong to the application's file, not to the versioned one that the update
    // client uses.
    EXPECT_TRUE(vu.UdpSurFichierApplication);
    EXPECT_FALSE(vu.UserAgentAvecNomOrdinateur);
    EXPECT_TRUE(vu.RapportSurSessions);
    // Compared as an optional, so that a missing strategy fails the check instead of being
    // dereferenced.
    EXPECT_EQ(std::optional(SME_ForcerEnvoiHttp), vu.Strategie);
    EXPECT_EQ(nullptr, StrategieMethodeEnvoiCA::Courante()); // taken back at the end
    // Stops the test here if there is no storage, since the following lines dereference it.
    ASSERT_TRUE(vu.Stockage);
    EXPECT_EQ(spiFichiersParametres, vu.Stockage->Stockage());
    EXPECT_EQ(kOptionComptesSansEnvoiSurServeur, vu.Stockage->Options());
    EXPECT_NE(nullptr, vu.Stockage->Editeur());
    // The mail chain during the loop, detached after it.
    EXPECT_EQ(1u, vu.ConstructeursEnvoi);
    EXPECT_EQ(nullptr, vu.Stockage->GetGestionnaireMethodeEnvoi());
}

// A forbidden port on the command line fails the start once the services before the command
// line's reading are there: its message is shown, the run phase skipped, and what was
// registered is removed in order, the absent services skipped.
TEST(ApplicationDarudEreradu, UnPortInterditEchoueLInitialisation) {
    if (essais::DansUnProcessusAPart()) return;
    TApplication vcl(nullptr);
    // The line is complete apart from its port, so the forbidden port is the only reason for the
    // refusal.
    TLigneEssai ligne({"-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur", "49500"});
    essais::TModuleLangueEssai langue;
    const Ref<IInformationApplication> info = InformationConsole();
    const Ref<essais::TMessagesEnregistres> messages(Creer<essais::TMessagesEnregistres>());
    {
        TConsoleSondee console(info.Get(), messages.Get(), false);
        console.Execute();
        // The default value: the run phase was never entered, so nothing filled Vu.
        EXPECT_FALSE(console.Vu.Fenetre);
        // The list ends with the remote servers' service, because the command line is read right
        // after its registration and before IMonsieurFiche.
        EXPECT_EQ((TNoms{"IOutilDuree", "IGestionSkin", "IGestionCacheImages",
                         "IGestionTraitementDiffere", "ISessionsClientsHttp",
                         "ISessionsClientsHttpAppGraphique", "IStockageParametresInternet",
                         "IListeServeursAdministresADistance"}),
                  console.Ajouts);
        // The same relative order as a complete shutdown. IOutilDuree comes first here only
        // because the two services that precede it there were never registered.
        EXPECT_EQ((TNoms{"IOutilDuree", "IListeServeursAdministresADistance",
                         "IStockageParametresInternet", "ISessionsClientsHttp",
                         "ISessionsClientsHttpAppGraphique", "IGestionTraitementDiffere",
                         "IGestionCacheImages", "IGestionSkin"}),
                  console.Retraits);
    }
    // The text thrown by the command line's reading arrives unchanged, and only once.
    EXPECT_EQ(std::vector<String>{u"Le port 49500 n'est pas autorisé dans ce contexte"},
              messages->Textes());
    EXPECT_EQ(kCodeSortieEchecDemarrage, plateforme::CodeSortieProcessus());
}

// A second console of the same kind on this workstation signals the first one and ends
// silently: no window, no box, every service removed.
TEST(ApplicationDarudEreradu, UneDeuxiemeConsoleSArreteSansRienDire) {
    if (essais::DansUnProcessusAPart()) return;
    TApplication vcl(nullptr);
    TLigneEssai ligne({});
    essais::TModuleLangueEssai langue;
    const Ref<IInformationApplication> info = InformationConsole();
    const Ref<essais::TMessagesEnregistres> messages(Creer<essais::TMessagesEnregistres>());
    // The first console's place.
    const Ref<TGestionInstancesApplication> premiere(
        Creer<TGestionInstancesApplication>(info.Get(), false, 4, u"LOCAL"));
    // The place must be taken before the console starts, or the console would be the first and
    // open its window. The suffix "LOCAL" is that of a console whose list is inactive, as here.
    ASSERT_TRUE(premiere->Reserver(1));
    {
        TConsoleSondee console(info.Get(), messages.Get(), false);
        console.Execute();
        EXPECT_EQ(nullptr, Application->MainForm());
        EXPECT_FALSE(console.Vu.Fenetre);
        // The update client is absent because the console is local, the network messages because
        // the run stops before registering them.
        const TNoms absents = {"IClientSvcMaj", "IClientSvcMajSecondaire",
                               "IGestionMessagesEvenementsReseau"};
        // The console gives way only after its whole initialisation, so the other services are
        // registered and must then be removed.
        EXPECT_EQ(Filtrer(kAjoutsDistants, absents), console.Ajouts);
        EXPECT_EQ(Filtrer(kRetraitsDistants, absents), console.Retraits);
    }
    EXPECT_EQ(std::vector<String>{}, messages->Textes());
    // Giving way to the first console counts as a normal end, not as a failure.
    EXPECT_EQ(0, plateforme::CodeSortieProcessus());
}

// A run phase that fails before the loop shows its message, ends with the code of a failed
// run, and leaves nothing registered.
TEST(ApplicationDarudEreradu, UneFenetreImpossibleEchoueLExecution) {
    if (essais::DansUnProcessusAPart()) return;
    TApplication vcl(nullptr);
    TLigneEssai ligne({});
    essais::TModuleLangueEssai langue;
    const Ref<IInformationApplication> info = InformationConsole();
    const Ref<essais::TMessagesEnregistres> messages(Creer<essais::TMessagesEnregistres>());
    {
        TConsoleSondee console(info.Get(), messages.Get(), false);
        // Set between the construction and Execute, since the window's creation reads it during
        // the run.
        console.EchecFenetre = u"Fenêtre impossible";
        console.Execute();
        const TNoms absents = {"IClientSvcMaj", "IClientSvcMajSecondaire",
                               "IGestionMessagesEvenementsReseau"};
        // The same services as for the second console: both runs stop between the initialisation
        // and the registration of the network messages.
        EXPECT_EQ(Filtrer(kAjoutsDistants, absents), console.Ajouts);
        EXPECT_EQ(Filtrer(kRetraitsDistants, absents), console.Retraits);
    }
    EXPECT_EQ(nullptr, Application->MainForm());
    EXPECT_EQ(std::vector<String>{u"Fenêtre impossible"}, messages->Textes());
    // The exit code and the message tell this failure from the second console's silent end, which
    // registers and removes the same services.
    EXPECT_EQ(1, plateforme::CodeSortieProcessus());
}

} // namespace
