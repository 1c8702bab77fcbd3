// The set of administered servers in its three modes: one remote server named on the command
// line, the remote-server list followed through its notices, and the local servers read from
// the persisted list with the version filter; removals told before the entity goes, counted
// snapshots, the choice of the executable to start, and the start of a local server.

#include "administration/servers/ImplGestionServeursAdministres.h"

#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/I_InstanciateurGestionServeurAdministre.h"
#include "application/I_MessageSimple.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "communication/InvocateurMultiple.h"
#include "communication/UtilitairesWinsock.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Thread.h"
#include "serialization/parameters/PersistanceInfosServeursAdministres.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/Essais.h"
#include "tests/support/HorlogeEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using essais_serveurs::TServeurEssai;

namespace {

std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

// Makes the tests' entities, each noted with its factory's kind and its GUID.
class TInstanciateurEssai : public TObjetInterfacable,
                            public virtual IInstanciateurGestionServeurAdministre {
public:
    explicit TInstanciateurEssai(essais_serveurs::TBancServeurs& ABanc)
        : TObjetInterfacable(true), FBanc(ABanc) {}
    TGestionServeurAdministreSignale*
    Instancier(IFabriqueConnecteursServicesCommunication* AFabrique, const String& ACle) override {
        Fabriques.push_back(AFabrique);
        Guids.push_back(ACle);
        TGestionServeurAdministreSignale* e =
            Creer<TServeurEssai>(AFabrique, FBanc.Verrou.Get(), FBanc.Gestion.Get(), nullptr,
                                 FBanc.Attente.Get(), nullptr, ACle);
        if (AvantRetour) AvantRetour(e);
        return e;
    }
    std::vector<Ref<IFabriqueConnecteursServicesCommunication>> Fabriques;
    std::vector<String> Guids;
    std::function<void(TGestionServeurAdministreSignale*)> AvantRetour;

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
    void SurChangementServeurActif(TGestionServeurAdministreSignale* AServeur) override {
        Actif = AServeur;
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
            instanciateur.Get(), u"\\\\.\\pipe\\EssaiConsole", AMaximum,
            TypeTextesGestionServeursAdministres::ParDefaut(), AMono, liste.Get(),
            banc.Gestion.Get(), console.Get(), banc.Attente.Get(), dossiers.Get(), nullptr);
        abonne = Creer<TAbonneEnsembleEssai>(ensemble);
        ensemble->GetInvocateurAbonnes()->Abonner(
            Ref<IAbonneGestionServeursAdministres>(abonne.Get()), false);
    }
    // The resolutions come back to the main thread.
    bool AttendreResolutions() {
        return essais::AttendreQue([&] {
            TThread::CheckSynchronize(0);
            return ensemble->ResolutionsEnCours() == 0;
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
