// The set of administered servers in its three modes: one remote server named on the command
// line, the remote-server list followed through its notices, and the local servers read from
// the persisted list with the version filter; removals told before the entity goes, counted
// snapshots, the choice of the executable to start, and the start of a local server.

#include "administration/servers/ImplGestionServeursAdministres.h"

#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/I_InstanciateurGestionServeurAdministre.h"
#include "administration/servers/ImplListeServeursAdministresADistance.h"
#include "administration/servers/ServicesWindowsServeurAdministre.h"
#include "application/I_MessageSimple.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "communication/InvocateurMultiple.h"
#include "communication/UtilitairesWinsock.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Thread.h"
#include "serialization/parameters/PersistanceInfosServeursAdministres.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/Essais.h"
#include "tests/support/HorlogeEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using essais_serveurs::TServeurEssai;

namespace {

std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

// An entity of the tests that may report itself connected and logged on, and whose Windows
// service's installation the test sees.
class TServeurLocalEssai : public TServeurEssai {
public:
    using TServeurEssai::TServeurEssai;
    TypeEtatServeurAdministre GetEtat() override {
        TypeEtatServeurAdministre etat = TServeurEssai::GetEtat();
        etat.Connecte = etat.Connecte || Connecte;
        return etat;
    }
    bool Authentifier() override { return true; }
    void InstallerServiceWindows() override {
        if (Installer) Installer(this);
    }
    bool Connecte = false;
    std::function<void(TGestionServeurAdministreSignale*)> Installer;
};

// Makes the tests' entities, each noted with its factory and its GUID.
class TInstanciateurEssai : public TObjetInterfacable,
                            public virtual IInstanciateurGestionServeurAdministre {
public:
    explicit TInstanciateurEssai(essais_serveurs::TBancServeurs& ABanc)
        : TObjetInterfacable(true), FBanc(ABanc) {}
    TGestionServeurAdministreSignale*
    Instancier(IFabriqueConnecteursServicesCommunication* AFabrique, const String& ACle) override {
        Fabriques.push_back(AFabrique);
        Guids.push_back(ACle);
        TServeurLocalEssai* e =
            Creer<TServeurLocalEssai>(AFabrique, FBanc.Verrou.Get(), FBanc.Gestion.Get(), nullptr,
                                      FBanc.Attente.Get(), nullptr, ACle);
        e->Connecte = Connectes;
        e->Installer = Installer;
        return e;
    }
    std::vector<Ref<IFabriqueConnecteursServicesCommunication>> Fabriques;
    std::vector<String> Guids;
    // The entities made from now on report themselves connected.
    bool Connectes = false;
    std::function<void(TGestionServeurAdministreSignale*)> Installer;

private:
    essais_serveurs::TBancServeurs& FBanc;
};

// A remote-server list of the tests: entries added, modified and removed tell the subscribers
// at once.
class TListeEssai : public TObjetInterfacable, public virtual IListeServeursAdministresADistance {
public:
    TListeEssai() : TObjetInterfacable(true) {
        FAbonnes =
            TInvocateurMultiple::Creer<IAbonneListeServeursAdministresADistance>(geiAbandonner);
    }
    std::vector<TypeServeurAdministreADistance> GetServeurs() override { return Serveurs; }
    TypeServeurAdministreADistance GetServeur(const String& AIdentifiant) override {
        for (const auto& s : Serveurs)
            if (s.Identifiant == AIdentifiant) return s;
        throw Exception(u"Serveur administre à distance introuvable");
    }
    String AjouterServeur(const TypeServeurAdministreADistance& AServeur) override {
        TypeServeurAdministreADistance s = AServeur;
        s.Identifiant = u"id" + IntToStr(++FDernier);
        Serveurs.push_back(s);
        FAbonnes->Invocateur()->SurAjoutServeurAdministreADistance(s.Identifiant);
        return s.Identifiant;
    }
    void ModifierServeur(const String& AIdentifiant,
                         const TypeServeurAdministreADistance& AServeur) override {
        for (auto& s : Serveurs)
            if (s.Identifiant == AIdentifiant) {
                s.Nom = AServeur.Nom;
                s.Description = AServeur.Description;
                FAbonnes->Invocateur()->SurModificationServeurAdministreADistance(AIdentifiant);
            }
    }
    void SupprimerServeur(const String& AIdentifiant) override {
        for (auto it = Serveurs.begin(); it != Serveurs.end(); ++it)
            if (it->Identifiant == AIdentifiant) {
                Serveurs.erase(it);
                FAbonnes->Invocateur()->SurSuppressionServeurAdministreADistance(AIdentifiant);
                return;
            }
    }
    bool GetActive() override { return Active; }
    void SetActive(bool AActive) override { Active = AActive; }
    std::vector<uint16_t> GetPortsInterdits() override { return {}; }
    Ref<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>>
    GetInvocateurAbonnes() override {
        return FAbonnes;
    }

    std::vector<TypeServeurAdministreADistance> Serveurs;
    bool Active = false;

private:
    Ref<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>> FAbonnes;
    int FDernier = 0;
};

// Notes the set's notices; on a removal it reads the entity (a freed one would fail under the
// sanitizer) and whether the set still holds it.
class TAbonneEnsembleEssai : public TObjetInterfacable,
                             public virtual IAbonneGestionServeursAdministres {
public:
    explicit TAbonneEnsembleEssai(IGestionServeursAdministres* AEnsemble)
        : TObjetInterfacable(true), FEnsemble(AEnsemble) {}
    void SurAjoutServeur(TGestionServeurAdministreSignale* AServeur) override {
        Notes.push_back("ajout " + U8(AServeur->Identifiant()) + " " + U8(AServeur->Nom()));
    }
    void SurSuppressionServeur(TGestionServeurAdministreSignale* AServeur) override {
        const bool tenu = FEnsemble->TrouverServeur(AServeur->Identifiant()) == AServeur;
        Notes.push_back("suppression " + U8(AServeur->Identifiant()) + (tenu ? " tenu" : " parti"));
        if (AServeur == Actif) Actif = nullptr;
    }
    void SurChangementServeurActif(TEntiteAdministrable*, TEntiteAdministrable* ANouvelle,
                                   bool) override {
        Actif = dynamic_cast<TGestionServeurAdministreSignale*>(ANouvelle);
    }
    std::vector<std::string> Notes;
    // What the console lock keeps: a plain pointer, forgotten on removal.
    TGestionServeurAdministreSignale* Actif = nullptr;

private:
    IGestionServeursAdministres* FEnsemble;
};

// Boxes whose answer the test sets; their texts are noted.
class TBoitesReponse : public TObjetInterfacable, public virtual IGestionMessageSimple {
public:
    TBoitesReponse() : TObjetInterfacable(true) {}
    int32_t AfficherMessage(bool, const String& ATexte, const String&, TypeMessageSimple,
                            TypeBoutonsMessageSimple, TControl*, bool, bool,
                            TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override {
        Textes.push_back(ATexte);
        return Reponse;
    }
    int32_t AfficherMessageAvecDelai(const String& ATexte, const String&, int32_t,
                                     TypeMessageSimple, TypeBoutonsMessageSimple, bool,
                                     TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override {
        Textes.push_back(ATexte);
        return Reponse;
    }
    int32_t GetModeGestion() override { return 1; }
    std::vector<String> Textes;
    int32_t Reponse = 6;
};

class GestionServeursAdministres_ : public ::testing::Test {
protected:
    void SetUp() override {
        instanciateur = Creer<TInstanciateurEssai>(banc);
        liste = Creer<TListeEssai>();
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        pile = Ref<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(boites.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        console = essais_serveurs::InformationConsole();
        dossiers = Ref<IDossierSpecial>(Creer<TDossierSpecial>(console.Get()));
        persistance = std::make_unique<TPersistanceInfosServeursAdministres>(
            console.Get(), dossiers.Get(), console->GetIdComposant());
        fs::remove(U8(persistance->NomFichier()));
        TGestionServeursAdministres::Services() = TypeServicesGestionServeursAdministres();
    }
    void TearDown() override {
        if (ensemble) {
            ensemble->Arreter();
            ensemble->Liberer();
            ensemble = nullptr;
        }
        TGestionServeursAdministres::Services() = TypeServicesGestionServeursAdministres();
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        // The bench's destructor takes its own stack away.
        TSingletonDictionnaireExtensions::AjouterExtensions(
            {IPileGestionMessageSimple::IID},
            Ref<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(boites.Get())).Get());
    }

    void Creer_(TypeInfosAdministrationADistance AMono = {}, int32_t AMaximum = 2147483647) {
        ensemble = Creer<TGestionServeursAdministres>(
            instanciateur.Get(), BaseTubes(), AMaximum,
            TypeTextesGestionServeursAdministres::ParDefaut(), AMono, liste.Get(),
            banc.Gestion.Get(), console.Get(), banc.Attente.Get(), dossiers.Get(), nullptr);
        abonne = Creer<TAbonneEnsembleEssai>(ensemble);
        ensemble->GetInvocateurAbonnes()->Abonner(
            Ref<IAbonneGestionServeursAdministres>(abonne.Get()), false);
    }
    // The resolutions come back to the main thread, and the loop takes the pending work.
    bool AttendreResolutions() {
        return essais::AttendreQue([&] {
            TThread::CheckSynchronize(0);
            banc.Tourner();
            return ensemble->ResolutionsEnCours() == 0 && !ensemble->TravauxEnAttente();
        });
    }
    // A program the persisted list accepts (the current user's, not writable by others).
    std::string Programme(const std::string& ADossier) {
        const fs::path chemin = fs::path(essais::DossierEssai()) / "programmes" / ADossier / "srv";
        essais::EcrireFichier(chemin, "#!/bin/sh\n");
        fs::permissions(chemin, fs::perms(0755));
        return chemin.string();
    }
    void Enregistrer(const std::string& AId, const TypeVersion& AVersion, const std::string& ANom,
                     const std::string& AExe = std::string()) {
        TypeInfosServeurAdministre infos;
        infos.NomTubeNomme = u"\\\\.\\pipe\\essai-" + plateforme::DeUtf8(AId);
        infos.Nom = plateforme::DeUtf8(ANom);
        infos.Descriptif = u"Établissement " + plateforme::DeUtf8(ANom);
        infos.IdentifiantServiceWindows = plateforme::DeUtf8(AId);
        infos.CheminCompletExe = plateforme::DeUtf8(AExe.empty() ? Programme("commun") : AExe);
        infos.Version = AVersion;
        infos.Plateforme = console->GetPlateforme();
        infos.PaysDistribution = console->GetPays();
        infos.GUID =
            u"{0D3F5E2A-1111-2222-3333-00000000000" + plateforme::DeUtf8(AId.substr(1)) + u"}";
        persistance->EnregistrerServeur(infos);
    }
    // The console's pipes, the test's own.
    static String BaseTubes() {
        return u"\\\\.\\pipe\\EssaiConsole-" +
               plateforme::DeUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::vector<std::string> Cles() {
        std::vector<std::string> cles;
        for (const auto& s : ensemble->GetServeurs())
            cles.push_back(U8(s->Identifiant()));
        return cles;
    }

    essais_serveurs::TBancServeurs banc;
    Ref<TInstanciateurEssai> instanciateur;
    Ref<TListeEssai> liste;
    Ref<TBoitesReponse> boites{Creer<TBoitesReponse>()};
    Ref<IPileGestionMessageSimple> pile;
    Ref<IInformationApplication> console;
    Ref<IDossierSpecial> dossiers;
    std::unique_ptr<TPersistanceInfosServeursAdministres> persistance;
    TGestionServeursAdministres* ensemble = nullptr;
    Ref<TAbonneEnsembleEssai> abonne;
};

const TypeVersion KVersionConsole = TypeVersion::Create({1, 0, 0, 0});

} // namespace

// One server on the command line: a literal address enters at once under "tcp" over TCP; a
// host name enters only once resolved off the main thread, and a name that does not resolve
// shows the resolver's text and ends the console, with nothing in the set.
TEST_F(GestionServeursAdministres_, ModeMonoServeur) {
    struct Cas {
        const char* Hote;
        bool Resolu;
    };
    for (const Cas& cas :
         {Cas{"127.0.0.1", true}, Cas{"serveur.ecole", true}, Cas{"inconnu.ecole", false}}) {
        SCOPED_TRACE(cas.Hote);
        TGestionServeursAdministres::Services().Resoudre = [](const String& AHote, uint16_t APort) {
            if (AHote == u"inconnu.ecole") throw Exception(u"Échec de la résolution DNS du nom");
            sockaddr_storage a = UtilitairesWinsock::ChaineVersAdresse(AF_INET, u"127.0.0.9");
            UtilitairesWinsock::SetPortIPv4(a, APort);
            return a;
        };
        boites->Textes.clear();
        banc.Terminaisons = 0;
        Creer_({true, plateforme::DeUtf8(cas.Hote), 8092});
        EXPECT_TRUE(ensemble->EstModeMonoServeur());
        EXPECT_EQ(nullptr, ensemble->PersistanceInfosServeurs());
        EXPECT_EQ(nullptr, ensemble->Signalement());
        ensemble->Demarrer(nullptr);
        ASSERT_TRUE(AttendreResolutions());
        if (cas.Resolu) {
            ASSERT_EQ(std::vector<std::string>{"tcp"}, Cles());
            TGestionServeurAdministreSignale* e = ensemble->TrouverServeur(u"tcp");
            EXPECT_EQ(plateforme::DeUtf8(cas.Hote), e->AdresseServeur());
            auto* fabrique = dynamic_cast<TFabriqueConnecteursClientsSockets*>(
                instanciateur->Fabriques.back().Get());
            ASSERT_NE(nullptr, fabrique);
            EXPECT_EQ(8092, UtilitairesWinsock::GetPortIPv4(fabrique->Adresse()));
            EXPECT_EQ(String(), instanciateur->Guids.back());
            EXPECT_EQ(std::vector<std::string>{"ajout tcp "}, abonne->Notes);
            EXPECT_EQ(0, banc.Terminaisons);
        } else {
            EXPECT_TRUE(Cles().empty());
            EXPECT_EQ(std::vector<String>{u"Échec de la résolution DNS du nom"}, boites->Textes);
            EXPECT_EQ(1, banc.Terminaisons);
        }
        EXPECT_FALSE(ensemble->PeutAjouterServeur());
        EXPECT_FALSE(ensemble->ExisteServeur(u"TCP"));
        TearDown();
    }
}

// The remote-server list: one entity per entry under its identifier, a host name resolved off
// the main thread (one that does not resolve leaves the entity without address, nothing
// shown); then the list's additions (on the main loop), modifications and removals reach the
// set, and a removal asked of the set goes through the list, after a Yes.
TEST_F(GestionServeursAdministres_, ModeListeSuitLesNoticesDeLaListe) {
    TGestionServeursAdministres::Services().Resoudre = [](const String& AHote, uint16_t APort) {
        if (AHote == u"perdu.ecole") throw Exception(u"Échec de la résolution DNS du nom perdu");
        sockaddr_storage a = UtilitairesWinsock::ChaineVersAdresse(AF_INET, u"10.1.2.3");
        UtilitairesWinsock::SetPortIPv4(a, APort);
        return a;
    };
    liste->Active = true;
    liste->Serveurs = {{u"A", u"192.168.1.5", 8092, u"Nord", u"n"},
                       {u"B", u"nom.ecole", 8093, u"Sud", u"s"},
                       {u"C", u"perdu.ecole", 8094, u"Est", u"e"}};
    Creer_();
    EXPECT_TRUE(ensemble->EstModeListeADistance());
    EXPECT_EQ(nullptr, ensemble->Signalement());
    ensemble->Demarrer(nullptr);
    ASSERT_TRUE(AttendreResolutions());
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), Cles());
    EXPECT_EQ((std::vector<std::string>{"ajout A Nord", "ajout B Sud", "ajout C Est"}),
              abonne->Notes);
    ASSERT_TRUE(AttendreResolutions());
    auto adresse = [&](size_t i) {
        return U8(UtilitairesWinsock::AdresseVersChaine(
            dynamic_cast<TFabriqueConnecteursClientsSockets*>(instanciateur->Fabriques[i].Get())
                ->Adresse()));
    };
    EXPECT_EQ("192.168.1.5:8092", adresse(0));
    EXPECT_EQ("10.1.2.3:8093", adresse(1));
    EXPECT_EQ(0,
              dynamic_cast<TFabriqueConnecteursClientsSockets*>(instanciateur->Fabriques[2].Get())
                  ->Adresse()
                  .ss_family);
    EXPECT_EQ(u"Échec de la résolution DNS du nom perdu",
              ensemble->TrouverServeur(u"C")->DerniereErreur());
    EXPECT_TRUE(boites->Textes.empty());
    EXPECT_FALSE(ensemble->PeutAjouterServeur());

    abonne->Notes.clear();
    const String id = liste->AjouterServeur({String(), u"10.0.0.7", 8095, u"Ouest", u"o"});
    EXPECT_FALSE(ensemble->ExisteServeur(id)); // on the main loop
    banc.Tourner();
    ASSERT_TRUE(ensemble->ExisteServeur(id));
    EXPECT_EQ(u"Ouest", ensemble->TrouverServeur(id)->Nom());

    liste->ModifierServeur(u"A", {String(), String(), 0, u"Nord-Est", u"ne"});
    EXPECT_EQ(u"Nord-Est", ensemble->TrouverServeur(u"A")->Nom());
    EXPECT_EQ(u"ne", ensemble->TrouverServeur(u"A")->Descriptif());

    liste->SupprimerServeur(u"B");
    EXPECT_FALSE(ensemble->ExisteServeur(u"B"));

    // Asked of the set: No keeps both, Yes removes the entry and so the entity.
    boites->Reponse = 7;
    ensemble->SupprimerServeur(ensemble->TrouverServeur(u"C"), true);
    EXPECT_TRUE(ensemble->ExisteServeur(u"C"));
    EXPECT_EQ(3u, liste->Serveurs.size());
    EXPECT_EQ(u"Confirmez-vous la suppression de l'administration à distance de ce serveur ?",
              boites->Textes.back());
    boites->Reponse = 6;
    ensemble->SupprimerServeur(ensemble->TrouverServeur(u"C"), true);
    EXPECT_FALSE(ensemble->ExisteServeur(u"C"));
    EXPECT_EQ(2u, liste->Serveurs.size());
    EXPECT_EQ((std::vector<std::string>{"ajout " + U8(id) + " Ouest", "suppression B tenu",
                                        "suppression C tenu"}),
              abonne->Notes);

    // A deferred addition whose entry left the list meanwhile raises the list's error.
    const String parti = liste->AjouterServeur({String(), u"10.0.0.8", 8096, u"X", u""});
    liste->Serveurs.pop_back();
    EXPECT_EQ(u"Serveur administre à distance introuvable",
              essais::MessageDe([&] { ensemble->TraiterAjoutServeurADistance(parti, false); }));
    // A key already held is a duplicate.
    EXPECT_EQ(u"Doublons non autorisés", essais::MessageDe([&] {
                  ensemble->AjouterServeurADistance(u"10.0.0.9", 1, u"A", u"", u"", false);
              }));
}

// Local mode: the entries of "ListeServeursAdministrables.xml" of the console's version enter
// over their pipes with their GUIDs, the others never; once a held server's entry shows another
// version it leaves with its notice; an entry gone from the file leaves its entity; a held
// entry of the same version takes the file's labels without a label notice, and signals.
TEST_F(GestionServeursAdministres_, ModeLocalFiltreLesVersions) {
    Enregistrer("S1", KVersionConsole, "Un");
    Enregistrer("S2", TypeVersion::Create({1, 0, 0, 1}), "Deux");
    Enregistrer("S3", TypeVersion::Create({1, 0}), "Trois");
    Enregistrer("S4", KVersionConsole, "Quatre");
    Creer_({}, 3);
    ASSERT_TRUE(ensemble->EstModeLocal());
    ASSERT_NE(nullptr, ensemble->Signalement());
    ensemble->Demarrer(nullptr);
    EXPECT_TRUE(abonne->Notes.empty()); // no notices at the start
    ASSERT_EQ((std::vector<std::string>{"S1", "S4"}), Cles());
    TGestionServeurAdministreSignale* un = ensemble->TrouverServeur(u"S1");
    EXPECT_EQ(u"Un", un->Nom());
    EXPECT_EQ(u"S1", un->IdentifiantServiceWindows());
    EXPECT_EQ(u"{0D3F5E2A-1111-2222-3333-000000000001}", un->CleContexte());
    EXPECT_EQ(KVersionConsole, un->InformationApplication()->GetVersion());
    auto* tube = dynamic_cast<TFabriqueConnecteursClientsTubesNommes*>(
        instanciateur->Fabriques.front().Get());
    ASSERT_NE(nullptr, tube);
    EXPECT_EQ(u"\\\\.\\pipe\\essai-S1", tube->NomTube());
    EXPECT_TRUE(ensemble->PeutAjouterServeur());

    essais_serveurs::TAbonneEssai* notesUn = Creer<essais_serveurs::TAbonneEssai>();
    Ref<IAbonneGestionServeurAdministre> refUn(notesUn);
    un->GetAbonnesGestionServeurAdministre()->Abonner(refUn, false);

    persistance->SupprimerServeur(u"S4");
    Enregistrer("S1", KVersionConsole, "Un bis");
    Enregistrer("S2", KVersionConsole, "Deux");
    Enregistrer("S5", KVersionConsole, "Cinq");
    ensemble->ActualiserServeursSignales(true);
    // The maximum bounds the local servers one may add, not those that signal.
    EXPECT_EQ((std::vector<std::string>{"S1", "S2", "S4", "S5"}), Cles());
    EXPECT_EQ(u"Un bis", un->Nom());
    EXPECT_EQ((std::vector<std::string>{"signalement"}), notesUn->Notes);
    EXPECT_FALSE(ensemble->PeutAjouterServeur());

    Enregistrer("S1", TypeVersion::Create({2, 0, 0, 0}), "Un");
    ensemble->ActualiserServeursSignales(true);
    EXPECT_FALSE(ensemble->ExisteServeur(u"S1"));
    EXPECT_EQ((std::vector<std::string>{"ajout S2 Deux", "ajout S5 Cinq", "suppression S1 tenu"}),
              abonne->Notes);
}

// Every removal is told while the entity lives and is still held (the console lock forgets
// its active server there): through the list, through a posted removal, and for every entity
// when the set stops. A counted snapshot keeps a removed entity alive until it goes.
TEST_F(GestionServeursAdministres_, SuppressionDiteAvantLaLiberation) {
    liste->Active = true;
    liste->Serveurs = {{u"A", u"10.0.0.1", 1, u"a", u""},
                       {u"B", u"10.0.0.2", 2, u"b", u""},
                       {u"C", u"10.0.0.3", 3, u"c", u""},
                       {u"D", u"10.0.0.4", 4, u"d", u""}};
    Creer_();
    ensemble->Demarrer(nullptr);
    ASSERT_TRUE(AttendreResolutions());
    abonne->Notes.clear();
    ensemble->GetInvocateurAbonnes()->Invocateur()->SurChangementServeurActif(
        nullptr, ensemble->TrouverServeur(u"A"), false);
    ASSERT_NE(nullptr, abonne->Actif);

    const TServeursAdministres instantane = ensemble->GetServeurs();
    liste->SupprimerServeur(u"A");
    EXPECT_EQ(nullptr, abonne->Actif);
    EXPECT_EQ(u"A", instantane[0]->Identifiant()); // alive through the snapshot

    // A posted removal whose entity left meanwhile does nothing; another runs after the loop.
    Ref<ITraitementDiffere> perime(
        Creer<TTraitementDiffereSupprimerServeur>(ensemble, ensemble->TrouverServeur(u"B"), false));
    Ref<ITraitementDiffere> poste(
        Creer<TTraitementDiffereSupprimerServeur>(ensemble, ensemble->TrouverServeur(u"C"), false));
    banc.Gestion->AjouterTraitement(perime.Get(), true);
    banc.Gestion->AjouterTraitement(poste.Get(), true);
    liste->SupprimerServeur(u"B");
    banc.Tourner();
    EXPECT_EQ(nullptr, dynamic_cast<TTraitementDiffereSupprimerServeur*>(perime.Get())->Serveur());
    EXPECT_EQ((std::vector<std::string>{"D"}), Cles());

    ensemble->GetInvocateurAbonnes()->Invocateur()->SurChangementServeurActif(
        nullptr, ensemble->TrouverServeur(u"D"), false);
    ensemble->Arreter();
    EXPECT_EQ(nullptr, abonne->Actif);
    EXPECT_TRUE(Cles().empty());
    EXPECT_EQ((std::vector<std::string>{"suppression A tenu", "suppression B tenu",
                                        "suppression C tenu", "suppression D tenu"}),
              abonne->Notes);
    // Stopped, the list's notices no longer reach the set.
    liste->AjouterServeur({String(), u"10.0.0.5", 5, u"e", u""});
    banc.Tourner();
    EXPECT_TRUE(Cles().empty());
}

// The common folder prefix counts whole '/' components, case-sensitive.
TEST_F(GestionServeursAdministres_, PrefixeCommunParComposants) {
    struct Cas {
        const char16_t* Console;
        const char16_t* Dossier;
        size_t Longueur;
    };
    for (const Cas& c :
         {Cas{u"/opt/v/bin/console", u"/opt/v/bin/", 11},
          Cas{u"/opt/v/bin/console", u"/opt/v/srv/", 7}, Cas{u"/opt/ab/console", u"/opt/abc/", 5},
          Cas{u"/opt/V/console", u"/opt/v/", 5}, Cas{u"/opt/v/console", u"relatif/", 0}}) {
        SCOPED_TRACE(U8(c.Dossier));
        EXPECT_EQ(c.Longueur,
                  TGestionServeursAdministres::LongueurPrefixeCommun(c.Console, c.Dossier));
    }
}

// The executable to start: among the held servers' executables of the console's version and
// platform that exist, the one nearest the console's folder, the first on a tie.
TEST_F(GestionServeursAdministres_, ExecutableCompatibleLePlusProche) {
    const std::string loin = Programme("a/loin");
    const std::string pres1 = Programme("b/pres1");
    const std::string pres2 = Programme("b/pres2");
    const std::string autre = Programme("b/x/autre");
    Enregistrer("S1", KVersionConsole, "Un", loin);
    Enregistrer("S2", KVersionConsole, "Deux", pres1);
    Enregistrer("S3", KVersionConsole, "Trois", pres2);
    Enregistrer("S4", TypeVersion::Create({1, 0, 0, 2}), "Quatre", autre);
    const std::string b = (fs::path(essais::DossierEssai()) / "programmes" / "b").string();
    TGestionServeursAdministres::Services().CheminExecutableConsole = [b] {
        return plateforme::DeUtf8(b + "/x/console");
    };
    Creer_();
    ensemble->Demarrer(nullptr);
    EXPECT_EQ(plateforme::DeUtf8(pres1), ensemble->GetCheminExecutableCompatible());
    // Upper case is another folder.
    TGestionServeursAdministres::Services().CheminExecutableConsole = [b] {
        return plateforme::DeUtf8(fs::path(b).parent_path().string() + "/B/pres2/console");
    };
    EXPECT_EQ(plateforme::DeUtf8(loin), ensemble->GetCheminExecutableCompatible());
}

// A local server: not installed, the question without Windows service and nothing asked of the
// service control manager; installed, the other question and its removal; either way its entry
// leaves the persisted list and the entity leaves with its notice. A No keeps everything.
TEST_F(GestionServeursAdministres_, SuppressionServeurLocal) {
    Enregistrer("S1", KVersionConsole, "Un");
    Enregistrer("S2", KVersionConsole, "Deux");
    std::vector<String> supprimes;
    TGestionServeursAdministres::Services().SupprimerServiceWindows = [&](const String& ANom) {
        supprimes.push_back(ANom);
    };
    ServicesWindowsServeurAdministre::Services().ServiceEstInstalle = [](const String& ANom) {
        return ANom == u"S2";
    };
    Creer_();
    ensemble->Demarrer(nullptr);
    boites->Reponse = 7;
    ensemble->SupprimerServeur(ensemble->TrouverServeur(u"S1"), true);
    EXPECT_TRUE(ensemble->ExisteServeur(u"S1"));
    boites->Reponse = 6;
    ensemble->SupprimerServeur(ensemble->TrouverServeur(u"S1"), true);
    ensemble->SupprimerServeur(ensemble->TrouverServeur(u"S2"), true);
    ServicesWindowsServeurAdministre::Services() = ServicesWindowsServeurAdministre::TypeServices();
    EXPECT_EQ((std::vector<String>{u"Confirmez-vous la suppression de ce serveur ?",
                                   u"Confirmez-vous la suppression de ce serveur ?",
                                   u"Confirmez-vous la suppression de ce serveur ainsi que le "
                                   u"service windows associé ?"}),
              boites->Textes);
    EXPECT_EQ(std::vector<String>{u"S2"}, supprimes);
    EXPECT_TRUE(Cles().empty());
    EXPECT_EQ((std::vector<std::string>{"suppression S1 tenu", "suppression S2 tenu"}),
              abonne->Notes);
    EXPECT_TRUE(persistance->GetInfosServeursAdministres().InfosServeursSignales.empty());
    EXPECT_EQ(TypeEtatServeurAdministre{}.Connecte, ensemble->GetEtatServeur(u"S1").Connecte);
}

// The wait of a local server's start pumps the loop: the server that signals meanwhile with
// the new GUID and connects gets the labels dialog, once, on the entity held in the set; the
// temporary entity goes. When nobody shows up within 15000 ms, the wait ends with a journal
// line and no box.
TEST_F(GestionServeursAdministres_, AjoutServeurLocal) {
    essais::THorlogeEssai horloge;
    // A wait whose every turn moves the test clock 50 ms and runs the idle services.
    class TAttenteHorloge : public TObjetInterfacable, public virtual IAttente {
    public:
        explicit TAttenteHorloge(essais::THorlogeEssai& AHorloge)
            : TObjetInterfacable(true), FHorloge(AHorloge) {}
        void Attendre(IConditionFinDAttente* ACondition, int64_t) override {
            while (!ACondition->EstAtteinte(false, false)) {
                FHorloge.Sauter(50);
                TServicesApplication::Invoquer(dsiIdle);
                if (PendantTour) std::exchange(PendantTour, nullptr)();
                ++Tours;
            }
        }
        bool EstEnAttente() override { return false; }
        void* DesactiverFenetres() override { return nullptr; }
        void ReactiverFenetres(void*) override {}
        void Reveiller(TObject*) override {}
        void ActiverReveilSurInactiviteLongue() override {}
        void DesactiverReveilSurInactiviteLongue() override {}
        int Tours = 0;
        // Run once, on the next turn: a signal that reaches the console during the wait.
        std::function<void()> PendantTour;

    private:
        essais::THorlogeEssai& FHorloge;
    };
    Ref<TAttenteHorloge> attente(Creer<TAttenteHorloge>(horloge));
    Enregistrer("S1", KVersionConsole, "Un");
    std::vector<String> saisies;
    TGestionServeurAdministreSignale::ServicesConsole().SaisirLibelles = [&](String& ANom,
                                                                             String&) {
        saisies.push_back(ANom);
        return false;
    };
    ensemble = Creer<TGestionServeursAdministres>(
        instanciateur.Get(), BaseTubes(), 10, TypeTextesGestionServeursAdministres::ParDefaut(),
        TypeInfosAdministrationADistance{}, liste.Get(), banc.Gestion.Get(), console.Get(),
        attente.Get(), dossiers.Get(), nullptr);
    ensemble->Demarrer(nullptr);

    // The installation makes the server write its entry; it signals on the wait's next turn.
    instanciateur->Installer = [&](TGestionServeurAdministreSignale* AProvisoire) {
        TypeInfosServeurAdministre infos;
        infos.NomTubeNomme = u"\\\\.\\pipe\\essai-S9";
        infos.Nom = u"Neuf";
        infos.IdentifiantServiceWindows = u"S9";
        infos.CheminCompletExe = AProvisoire->CheminExecutable();
        infos.Version = KVersionConsole;
        infos.Plateforme = console->GetPlateforme();
        infos.PaysDistribution = console->GetPays();
        infos.GUID = AProvisoire->CleContexte();
        persistance->EnregistrerServeur(infos);
        // The server is up: whatever signal makes the set read the list finds it connected.
        instanciateur->Connectes = true;
        attente->PendantTour = [&] { ensemble->ActualiserServeursSignales(true); };
    };
    const String guid = u"{6B0A3C55-0000-4000-8000-00000000AB01}";
    ensemble->AjouterServeurLocal(guid);
    EXPECT_EQ(guid, instanciateur->Guids[1]); // the temporary entity
    EXPECT_EQ(std::vector<String>{u"Neuf"}, saisies);
    ASSERT_TRUE(ensemble->ExisteServeur(u"S9"));
    EXPECT_EQ(guid, ensemble->TrouverServeur(u"S9")->CleContexte());
    ASSERT_EQ(1u, banc.Progressions.size());
    EXPECT_EQ(u"Veuillez patienter pendant le démarrage de l'application",
              banc.Progressions[0]->Titre);
    EXPECT_FALSE(banc.Progressions[0]->Affiche);

    // Nobody shows up: 15000 ms of the test clock, a journal line, no box.
    instanciateur->Installer = nullptr;
    instanciateur->Connectes = false;
    saisies.clear();
    const uint64_t debut = horloge.Maintenant();
    ensemble->AjouterServeurLocal(String());
    EXPECT_GE(horloge.Maintenant() - debut, 15000u);
    EXPECT_LE(horloge.Maintenant() - debut, 15300u);
    EXPECT_TRUE(saisies.empty());
    EXPECT_TRUE(boites->Textes.empty());
    ASSERT_EQ(1u, banc.Journal->Lignes.size());
    EXPECT_NE(String::npos, banc.Journal->Lignes[0].find(u"15000 ms"));
    EXPECT_EQ(38u, instanciateur->Guids.back().size()); // a new GUID

    // No executable of the console's version: the message, nothing started.
    persistance->SupprimerServeur(u"S1");
    persistance->SupprimerServeur(u"S9");
    ensemble->Arreter();
    ensemble->Demarrer(nullptr);
    const size_t instancies = instanciateur->Guids.size();
    ensemble->AjouterServeurLocal(String());
    EXPECT_EQ(std::vector<String>{u"Impossible de trouver un exécutable compatible.\r\nVeuillez "
                                  u"réinstaller l'applicatif"},
              boites->Textes);
    EXPECT_EQ(instancies, instanciateur->Guids.size());
    TGestionServeurAdministreSignale::ServicesConsole().SaisirLibelles = nullptr;
}

// A long list at the start is taken over several turns of the loop, in list order; an entry
// removed from the list before its turn never enters.
TEST_F(GestionServeursAdministres_, LongueListePriseParTours) {
    liste->Active = true;
    for (int i = 0; i < 300; ++i)
        liste->Serveurs.push_back(
            {u"E" + IntToStr(i), u"10.0.0.1", static_cast<uint16_t>(i + 1), u"e", u""});
    Creer_();
    ensemble->Demarrer(nullptr);
    const size_t apresDemarrer = Cles().size();
    EXPECT_GE(apresDemarrer, 1u);
    EXPECT_LT(apresDemarrer, 299u);
    liste->SupprimerServeur(u"E299");
    ASSERT_TRUE(AttendreResolutions());
    EXPECT_EQ(299u, Cles().size());
    EXPECT_FALSE(ensemble->ExisteServeur(u"E299"));
    EXPECT_EQ("ajout E0 e", abonne->Notes.front());
    EXPECT_EQ("ajout E298 e", abonne->Notes.back());
}

// With the console's own remote-server list over a parameters file: a new port is a removal
// then an addition under a new identifier, both reaching the set once the loop has run; a new
// name alone changes the entity's labels in place.
TEST_F(GestionServeursAdministres_, ListeReelleChangementDePort) {
    const Ref<IPersistanceParametresApplicatif> parametres(
        TPersistanceParametresApplicatif::CreateApplication(console.Get(), dossiers.Get()));
    const uint16_t interdits[] = {49300};
    Ref<IListeServeursAdministresADistance> reelle(Creer<TListeServeursAdministresADistance>(
        parametres.Get(), banc.Gestion.Get(), std::span<const uint16_t>(interdits)));
    for (const auto& s : reelle->GetServeurs())
        reelle->SupprimerServeur(s.Identifiant);
    reelle->SetActive(true);
    const String id = reelle->AjouterServeur({String(), u"10.0.0.1", 8092, u"Nord", u"n"});
    ensemble = Creer<TGestionServeursAdministres>(
        instanciateur.Get(), BaseTubes(), 10, TypeTextesGestionServeursAdministres::ParDefaut(),
        TypeInfosAdministrationADistance{}, reelle.Get(), banc.Gestion.Get(), console.Get(),
        banc.Attente.Get(), dossiers.Get(), nullptr);
    abonne = Creer<TAbonneEnsembleEssai>(ensemble);
    ensemble->GetInvocateurAbonnes()->Abonner(Ref<IAbonneGestionServeursAdministres>(abonne.Get()),
                                              false);
    ensemble->Demarrer(nullptr);
    ASSERT_TRUE(AttendreResolutions());
    ASSERT_EQ(std::vector<std::string>{U8(id)}, Cles());

    reelle->ModifierServeur(id, {String(), u"10.0.0.1", 8092, u"Nord-Est", u"n"});
    EXPECT_EQ(u"Nord-Est", ensemble->TrouverServeur(id)->Nom());
    reelle->ModifierServeur(id, {String(), u"10.0.0.1", 8093, u"Nord-Est", u"n"});
    ASSERT_TRUE(essais::AttendreQue([&] {
        banc.Tourner();
        return !ensemble->ExisteServeur(id) && Cles().size() == 1 &&
               !banc.Gestion->TraitementsEnAttente();
    }));
    const String nouveau = reelle->GetServeurs().front().Identifiant;
    EXPECT_NE(id, nouveau);
    EXPECT_EQ(std::vector<std::string>{U8(nouveau)}, Cles());
    EXPECT_EQ(
        (std::vector<std::string>{"ajout " + U8(id) + " Nord", "suppression " + U8(id) + " tenu",
                                  "ajout " + U8(nouveau) + " Nord-Est"}),
        abonne->Notes);
    ensemble->Arreter();
    reelle->SetActive(false);
}
