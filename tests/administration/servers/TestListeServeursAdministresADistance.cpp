#include "administration/servers/ImplListeServeursAdministresADistance.h"

#include "communication/InvocateurMultiple.h"
#include "communication/UtilitairesWinsock.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/Xmllint.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kDebutFichier = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\">";

std::string Lire(const fs::path& AChemin) {
    std::ifstream f(AChemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

void Ecrire(const fs::path& AChemin, const std::string& ATexte) {
    fs::create_directories(AChemin.parent_path());
    std::ofstream(AChemin, std::ios::binary) << ATexte;
}

// The notices in the order they came, "ajout <id>" and so on.
class TAbonneListe : public TObjetInterfacable,
                     public virtual IAbonneListeServeursAdministresADistance {
    KT_CLASSE(TAbonneListe, TObjetInterfacable)
public:
    TAbonneListe() : TObjetInterfacable(true) {}
    void SurAjoutServeurAdministreADistance(String AIdentifiant) override {
        Notes.push_back(u"ajout " + AIdentifiant);
    }
    void SurModificationServeurAdministreADistance(String AIdentifiant) override {
        Notes.push_back(u"modification " + AIdentifiant);
    }
    void SurSuppressionServeurAdministreADistance(String AIdentifiant) override {
        Notes.push_back(u"suppression " + AIdentifiant);
    }
    std::vector<String> Notes;
};

// The two queues as lists the test runs itself: the main-loop one and the idle one.
class TGestionDiffereEssai : public TObjetInterfacable, public virtual IGestionTraitementDiffere {
    KT_CLASSE(TGestionDiffereEssai, TObjetInterfacable)
public:
    TGestionDiffereEssai() : TObjetInterfacable(true) {}
    void RecenserMenu(TMenu*) override {}
    void RecenserElementMenu(TMenuItem*) override {}
    bool AjouterNotifyEvent(TNotifyEvent, TObject*, bool, bool) override { return false; }
    bool ExecuterMenu(const String&, TObject*, bool, bool) override { return false; }
    bool AjouterTraitement(ITraitementDiffere* ATraitement, bool ABouclePrincipale) override {
        (ABouclePrincipale ? BouclePrincipale : Repos)
            .push_back(Ref<ITraitementDiffere>(ATraitement));
        return true;
    }
    bool AjouterCallback(TCallbackDiffere, bool) override { return false; }
    bool TraitementsEnAttente() override { return !BouclePrincipale.empty() || !Repos.empty(); }
    bool TraitementEnAttente(const String&) override { return false; }
    void Arreter() override {}

    // Runs the main-loop queue in order, each treatment once.
    void ExecuterBouclePrincipale() {
        std::vector<Ref<ITraitementDiffere>> file = std::move(BouclePrincipale);
        BouclePrincipale.clear();
        for (auto& t : file) {
            ASSERT_EQ(t->EtatExecution(false), eeExecuter);
            EXPECT_TRUE(t->Executer());
        }
    }

    std::vector<Ref<ITraitementDiffere>> BouclePrincipale, Repos;
};

KT_DEFINIR_CLASSE(TAbonneListe, TObjetInterfacable, IAbonneListeServeursAdministresADistance)
KT_DEFINIR_CLASSE(TGestionDiffereEssai, TObjetInterfacable, IGestionTraitementDiffere)

sockaddr_storage Adresse(int AFamille, const char16_t* ATexte) {
    return UtilitairesWinsock::ChaineVersAdresse(AFamille, ATexte);
}

TypeServeurAdministreADistance Serveur(const String& AHote, uint16_t APort, const String& ANom,
                                       const String& ADescription,
                                       sockaddr_storage AAdresse = sockaddr_storage{}) {
    TypeServeurAdministreADistance s;
    s.AdresseServeur = AHote;
    s.PortServeur = APort;
    s.Nom = ANom;
    s.Description = ADescription;
    s.AdresseIPRetenue = AAdresse;
    return s;
}

bool MemeAdresse(const sockaddr_storage& A, const sockaddr_storage& B) {
    return std::memcmp(&A, &B, sizeof A) == 0;
}

std::string Entree(const std::string& AHote, const std::string& APort, const std::string& ANom,
                   const std::string& AFamille = "0", const std::string& AAdresse = "") {
    return "<SERVEUR><NOMDOMAINE>" + AHote + "</NOMDOMAINE><PORTTCP>" + APort + "</PORTTCP><NOM>" +
           ANom + "</NOM><DESCRIPTION>d</DESCRIPTION><FAMILLEADRESSERETENUE>" + AFamille +
           "</FAMILLEADRESSERETENUE><ADRESSERETENUE>" + AAdresse + "</ADRESSERETENUE></SERVEUR>";
}

std::string FichierListe(const std::string& AActive, const std::string& AEntrees) {
    return kDebutFichier + "<LISTESERVEURSADMINADISTANCE VERSION=\"1\"><ACTIVE>" + AActive +
           "</ACTIVE><SERVEURS>" + AEntrees + "</SERVEURS></LISTESERVEURSADMINADISTANCE></ROOT>";
}

class ListeServeursADistance : public ::testing::Test {
protected:
    void SetUp() override {
        fichier = fs::path(essais::DossierEssai()) / "liste-distance" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() / "console.xcfg";
        fs::create_directories(fichier.parent_path());
        gestion = Ref<TGestionDiffereEssai>(Creer<TGestionDiffereEssai>());
        abonne = Ref<TAbonneListe>(Creer<TAbonneListe>());
    }

    // A new run of the console over the file.
    Ref<IListeServeursAdministresADistance> Ouvrir(bool AAvecGestion = true) {
        Ref<IPersistanceParametresApplicatif> persistance(
            TPersistanceParametresApplicatif::Create(plateforme::DeUtf8(fichier.string()), u"1"));
        Ref<IListeServeursAdministresADistance> liste(Creer<TListeServeursAdministresADistance>(
            persistance.Get(), AAvecGestion ? gestion.Get() : nullptr, kPorts));
        liste->GetInvocateurAbonnes()->Abonner(
            Ref<IAbonneListeServeursAdministresADistance>(abonne.Get()), false);
        return liste;
    }

    static std::vector<String> Noms(IListeServeursAdministresADistance* AListe) {
        std::vector<String> noms;
        for (const auto& s : AListe->GetServeurs())
            noms.push_back(s.Nom);
        return noms;
    }

    static constexpr std::array<uint16_t, 4> kPorts{49300, 49400, 49500, 49600};
    fs::path fichier;
    Ref<TGestionDiffereEssai> gestion;
    Ref<TAbonneListe> abonne;
};

// The element written after additions and the flag, byte for byte; another run reads every
// field back under new identifiers.
TEST_F(ListeServeursADistance, ElementEcritCommeLaReferenceEtRelu) {
    std::vector<String> identifiants;
    {
        auto liste = Ouvrir();
        EXPECT_EQ(liste->GetPortsInterdits(), std::vector<uint16_t>(kPorts.begin(), kPorts.end()));
        liste->AjouterServeur(Serveur(u"srv-a.exemple", 8092, u"Agence « Nord » & co",
                                      u"<premier> \"serveur\"", Adresse(AF_INET, u"192.168.1.20")));
        liste->AjouterServeur(Serveur(u"10.0.0.7", 443, u"Siège", u""));
        liste->AjouterServeur(Serveur(u"fe80-hote", 65535, u"V6", u"Salle\nserveurs",
                                      Adresse(AF_INET6, u"[2001:db8::5]:8080")));
        liste->SetActive(true);
        for (const auto& s : liste->GetServeurs())
            identifiants.push_back(s.Identifiant);
    }
    const std::string reference = Lire(
        essais::CheminSourceEssai("administration/servers/references/ListeServeursADistance.xcfg"));
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(Lire(fichier), reference);
    const std::string racine = "/*/LISTESERVEURSADMINADISTANCE";
    EXPECT_EQ(essais::XPathXmllint(fichier, "string(" + racine + "/@VERSION)"), "1");
    EXPECT_EQ(essais::XPathXmllint(fichier, "name(" + racine + "/*[1])"), "ACTIVE");
    EXPECT_EQ(essais::XPathXmllint(fichier, "count(" + racine + "/SERVEURS/SERVEUR/*)"), "18");
    EXPECT_EQ(essais::XPathXmllint(fichier, "string(" + racine + "/SERVEURS/SERVEUR[1]/NOM)"),
              "Agence « Nord » & co");

    abonne->Notes.clear();
    auto liste = Ouvrir();
    EXPECT_TRUE(liste->GetActive());
    const auto serveurs = liste->GetServeurs();
    ASSERT_EQ(serveurs.size(), 3u);
    EXPECT_EQ(serveurs[0].AdresseServeur, u"srv-a.exemple");
    EXPECT_EQ(serveurs[0].PortServeur, 8092);
    EXPECT_EQ(serveurs[0].Description, u"<premier> \"serveur\"");
    EXPECT_TRUE(MemeAdresse(serveurs[0].AdresseIPRetenue, Adresse(AF_INET, u"192.168.1.20")));
    EXPECT_EQ(serveurs[1].AdresseIPRetenue.ss_family, 0);
    EXPECT_EQ(serveurs[2].PortServeur, 65535);
    EXPECT_EQ(serveurs[2].Description, u"Salle\nserveurs");
    EXPECT_TRUE(
        MemeAdresse(serveurs[2].AdresseIPRetenue, Adresse(AF_INET6, u"[2001:db8::5]:8080")));
    for (size_t i = 0; i < serveurs.size(); ++i) {
        EXPECT_EQ(serveurs[i].Identifiant.size(), 38u);
        EXPECT_NE(serveurs[i].Identifiant, identifiants[i]) << "an identifier lasts one run";
    }
    EXPECT_NE(serveurs[0].Identifiant, serveurs[1].Identifiant);
    // A clean load writes nothing and tells nobody.
    EXPECT_EQ(Lire(fichier), reference);
    EXPECT_TRUE(abonne->Notes.empty());
}

TEST_F(ListeServeursADistance, SansElementListeVideInactiveEtFichierIntact) {
    const std::string contenu = kDebutFichier + "<AUTRE>x</AUTRE></ROOT>";
    Ecrire(fichier, contenu);
    auto liste = Ouvrir();
    EXPECT_TRUE(liste->GetServeurs().empty());
    EXPECT_FALSE(liste->GetActive());
    liste->SupprimerServeur(u"{00000000-0000-0000-0000-000000000000}");
    liste->ModifierServeur(u"{00000000-0000-0000-0000-000000000000}", Serveur(u"h", 1, u"n", u""));
    liste->SetActive(false);
    EXPECT_EQ(Lire(fichier), contenu);
    EXPECT_TRUE(abonne->Notes.empty());
    EXPECT_TRUE(gestion->BouclePrincipale.empty());
}

TEST_F(ListeServeursADistance, SeulTrueEnMinusculesActive) {
    const struct {
        const char* texte;
        bool active;
    } cas[] = {{"true", true},   {"True", false},  {"1", false}, {"TRUE", false},
               {" true", false}, {"false", false}, {"", false}};
    for (const auto& c : cas) {
        Ecrire(fichier, FichierListe(c.texte, Entree("h", "1", "n")));
        EXPECT_EQ(Ouvrir()->GetActive(), c.active) << "ACTIVE " << c.texte;
    }
}

// Of three entries the middle one is faulty: the first and the third stay in order and the file
// is rewritten at once without it.
TEST_F(ListeServeursADistance, EntreeFautiveOmiseEtFichierReecrit) {
    const struct {
        const char* quoi;
        std::string entree;
    } cas[] = {
        {"port qui n'est pas un entier", Entree("h", "abc", "fautif")},
        {"port au-delà de 16 bits", Entree("h", "70000", "fautif")},
        {"port 65536", Entree("h", "65536", "fautif")},
        {"port négatif", Entree("h", "-1", "fautif")},
        {"famille qui n'est pas un entier", Entree("h", "80", "fautif", "deux", "1.2.3.4")},
        {"adresse IPv4 illisible", Entree("h", "80", "fautif", "2", "999.1.1.1")},
        {"adresse IPv6 illisible", Entree("h", "80", "fautif", "10", "2001:::zz")},
        {"famille inconnue", Entree("h", "80", "fautif", "99", "1.2.3.4")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        Ecrire(fichier, FichierListe("true", Entree("a", "81", "premier") + c.entree +
                                                 Entree("c", "83", "troisieme", "2", "10.1.2.3")));
        abonne->Notes.clear();
        auto liste = Ouvrir();
        EXPECT_EQ(Noms(liste.Get()), (std::vector<String>{u"premier", u"troisieme"}));
        EXPECT_TRUE(liste->GetActive());
        EXPECT_TRUE(abonne->Notes.empty());
        const std::string serveurs = "/*/LISTESERVEURSADMINADISTANCE/SERVEURS/SERVEUR";
        EXPECT_EQ(essais::XPathXmllint(fichier, "count(" + serveurs + ")"), "2");
        EXPECT_EQ(essais::XPathXmllint(fichier, "string(" + serveurs + "[2]/NOM)"), "troisieme");
        EXPECT_EQ(essais::XPathXmllint(fichier, "string(" + serveurs + "[2]/ADRESSERETENUE)"),
                  "10.1.2.3");
        EXPECT_EQ(essais::XPathXmllint(fichier, "string(/*/LISTESERVEURSADMINADISTANCE/ACTIVE)"),
                  "true");
    }
}

// Entries that are not faulty, though not as written: the file is left as it is.
TEST_F(ListeServeursADistance, EntreesLisiblesGardeesSansReecriture) {
    const struct {
        const char* quoi;
        std::string entree;
        uint16_t port;
        int famille;
    } cas[] = {
        {"famille 0 avec une adresse", Entree("h", "80", "n", "0", "1.2.3.4"), 80, 0},
        {"famille 0 avec un texte quelconque", Entree("h", "80", "n", "0", "n'importe"), 80, 0},
        {"famille sans adresse", Entree("h", "80", "n", "2", ""), 80, 0},
        {"champs absents", "<SERVEUR><NOM>n</NOM></SERVEUR>", 0, 0},
        {"port 0", Entree("h", "0", "n"), 0, 0},
        {"IPv6 sous son ancien numéro", Entree("h", "80", "n", "23", "2001:db8::1"), 80, AF_INET6},
        {"IPv4 avec port", Entree("h", "80", "n", "2", "10.0.0.1:8092"), 80, AF_INET},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::string contenu = FichierListe("false", c.entree);
        Ecrire(fichier, contenu);
        auto liste = Ouvrir();
        const auto serveurs = liste->GetServeurs();
        ASSERT_EQ(serveurs.size(), 1u);
        EXPECT_EQ(serveurs[0].Nom, u"n");
        EXPECT_EQ(serveurs[0].PortServeur, c.port);
        EXPECT_EQ(serveurs[0].AdresseIPRetenue.ss_family, c.famille);
        if (c.famille == 0) {
            EXPECT_TRUE(MemeAdresse(serveurs[0].AdresseIPRetenue, sockaddr_storage{}));
        }
        EXPECT_EQ(Lire(fichier), contenu);
    }
}

TEST_F(ListeServeursADistance, AjoutDonneUnNouvelIdentifiantEtPrevient) {
    auto liste = Ouvrir();
    TypeServeurAdministreADistance s = Serveur(u"h1", 8092, u"un", u"");
    s.Identifiant = u"{11111111-1111-1111-1111-111111111111}";
    const String id = liste->AjouterServeur(s);
    EXPECT_NE(id, s.Identifiant);
    EXPECT_EQ(liste->GetServeur(id).Nom, u"un");
    EXPECT_EQ(abonne->Notes, (std::vector<String>{u"ajout " + id}));
    EXPECT_EQ(essais::XPathXmllint(fichier, "string(//SERVEUR/NOMDOMAINE)"), "h1");
    // Found by the exact text only.
    String minuscules = id;
    for (auto& c : minuscules)
        c = static_cast<char16_t>(std::tolower(c));
    try {
        liste->GetServeur(minuscules);
        ADD_FAILURE() << "an identifier in lower case found an entry";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message, u"Serveur administre à distance introuvable");
    }
}

TEST_F(ListeServeursADistance, NomOuDescriptionModifiesSurPlace) {
    auto liste = Ouvrir();
    const String a =
        liste->AjouterServeur(Serveur(u"h1", 1001, u"un", u"d1", Adresse(AF_INET, u"10.0.0.1")));
    const String b = liste->AjouterServeur(Serveur(u"h2", 1002, u"deux", u"d2"));
    abonne->Notes.clear();
    // The new record's own address and identifier do not count: the entry keeps its own.
    TypeServeurAdministreADistance nouveau = Serveur(u"h1", 1001, u"UN", u"D1");
    nouveau.Identifiant = b;
    liste->ModifierServeur(a, nouveau);
    EXPECT_EQ(abonne->Notes, (std::vector<String>{u"modification " + a}));
    EXPECT_TRUE(gestion->BouclePrincipale.empty());
    const auto serveurs = liste->GetServeurs();
    ASSERT_EQ(serveurs.size(), 2u);
    EXPECT_EQ(serveurs[0].Identifiant, a);
    EXPECT_EQ(serveurs[0].Nom, u"UN");
    EXPECT_EQ(serveurs[0].Description, u"D1");
    EXPECT_TRUE(MemeAdresse(serveurs[0].AdresseIPRetenue, Adresse(AF_INET, u"10.0.0.1")));
    EXPECT_EQ(serveurs[1].Nom, u"deux");
    EXPECT_EQ(essais::XPathXmllint(fichier, "string(//SERVEUR[1]/DESCRIPTION)"), "D1");
}

// A change of host or of port waits for the main loop, then is a removal and an addition at the
// end under a new identifier; the subscribers never see a modification.
TEST_F(ListeServeursADistance, HoteOuPortChangeSuppressionPuisAjout) {
    const struct {
        const char* quoi;
        String hote;
        uint16_t port;
    } cas[] = {{"port", u"h1", 2001}, {"hôte", u"autre-hote", 1001}, {"les deux", u"x", 9}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        fs::remove(fichier);
        auto liste = Ouvrir();
        const String a = liste->AjouterServeur(Serveur(u"h1", 1001, u"un", u"d1"));
        const String b = liste->AjouterServeur(Serveur(u"h2", 1002, u"deux", u"d2"));
        abonne->Notes.clear();
        const std::string avant = Lire(fichier);
        const sockaddr_storage retenue = Adresse(AF_INET, u"192.0.2.9");
        liste->ModifierServeur(a, Serveur(c.hote, c.port, u"UN", u"D1", retenue));
        // Nothing yet: the old entry under its old identifier.
        EXPECT_TRUE(abonne->Notes.empty());
        EXPECT_EQ(liste->GetServeur(a).Nom, u"un");
        EXPECT_EQ(Lire(fichier), avant);
        EXPECT_TRUE(gestion->Repos.empty());
        ASSERT_EQ(gestion->BouclePrincipale.size(), 2u);

        gestion->ExecuterBouclePrincipale();
        const auto serveurs = liste->GetServeurs();
        ASSERT_EQ(serveurs.size(), 2u);
        EXPECT_EQ(serveurs[0].Identifiant, b);
        const TypeServeurAdministreADistance& deplace = serveurs[1];
        EXPECT_NE(deplace.Identifiant, a);
        EXPECT_EQ(deplace.AdresseServeur, c.hote);
        EXPECT_EQ(deplace.PortServeur, c.port);
        EXPECT_EQ(deplace.Nom, u"UN");
        EXPECT_TRUE(MemeAdresse(deplace.AdresseIPRetenue, retenue));
        EXPECT_EQ(abonne->Notes,
                  (std::vector<String>{u"suppression " + a, u"ajout " + deplace.Identifiant}));
        EXPECT_EQ(essais::XPathXmllint(fichier, "string(//SERVEUR[2]/NOM)"), "UN");
        EXPECT_EQ(essais::XPathXmllint(fichier, "count(//SERVEUR)"), "2");
    }
}

// Without a main-loop queue (the modes that start without one) the move is made at once
// rather than lost.
TEST_F(ListeServeursADistance, SansFileLeDeplacementEstImmediat) {
    auto liste = Ouvrir(false);
    const String a = liste->AjouterServeur(Serveur(u"h1", 1001, u"un", u""));
    abonne->Notes.clear();
    liste->ModifierServeur(a, Serveur(u"h1", 1002, u"un", u""));
    const auto serveurs = liste->GetServeurs();
    ASSERT_EQ(serveurs.size(), 1u);
    EXPECT_EQ(serveurs[0].PortServeur, 1002);
    EXPECT_EQ(abonne->Notes,
              (std::vector<String>{u"suppression " + a, u"ajout " + serveurs[0].Identifiant}));
}

TEST_F(ListeServeursADistance, SuppressionPrevientEtIdentifiantInconnuNeFaitRien) {
    auto liste = Ouvrir();
    const String a = liste->AjouterServeur(Serveur(u"h1", 1, u"un", u""));
    const String b = liste->AjouterServeur(Serveur(u"h2", 2, u"deux", u""));
    const String c = liste->AjouterServeur(Serveur(u"h3", 3, u"trois", u""));
    abonne->Notes.clear();
    const std::string avant = Lire(fichier);
    liste->SupprimerServeur(u"inconnu");
    liste->ModifierServeur(u"inconnu", Serveur(u"h9", 9, u"neuf", u""));
    EXPECT_EQ(Lire(fichier), avant);
    EXPECT_TRUE(abonne->Notes.empty());
    EXPECT_TRUE(gestion->BouclePrincipale.empty());

    liste->SupprimerServeur(b);
    EXPECT_EQ(Noms(liste.Get()), (std::vector<String>{u"un", u"trois"}));
    EXPECT_EQ(abonne->Notes, (std::vector<String>{u"suppression " + b}));
    EXPECT_EQ(essais::XPathXmllint(fichier, "string(//SERVEUR[2]/NOM)"), "trois");
    // The entry's own identifier given by reference: removed, told with its text.
    const String premier = liste->GetServeurs()[0].Identifiant;
    liste->SupprimerServeur(liste->GetServeur(premier).Identifiant);
    EXPECT_EQ(abonne->Notes.back(), u"suppression " + a);
    EXPECT_EQ(liste->GetServeur(c).Nom, u"trois");
}

// The flag reaches the file and the next run; an unchanged value writes nothing (the file
// taken away does not come back).
TEST_F(ListeServeursADistance, DrapeauActifAllerRetour) {
    {
        auto liste = Ouvrir();
        EXPECT_FALSE(liste->GetActive());
        liste->SetActive(true);
        EXPECT_EQ(essais::XPathXmllint(fichier, "string(/*/LISTESERVEURSADMINADISTANCE/ACTIVE)"),
                  "true");
    }
    auto liste = Ouvrir();
    EXPECT_TRUE(liste->GetActive());
    fs::remove(fichier);
    liste->SetActive(true);
    EXPECT_FALSE(fs::exists(fichier));
    liste->SetActive(false);
    EXPECT_EQ(essais::XPathXmllint(fichier, "string(/*/LISTESERVEURSADMINADISTANCE/ACTIVE)"),
              "false");
    EXPECT_FALSE(Ouvrir()->GetActive());
    EXPECT_TRUE(abonne->Notes.empty());
}

} // namespace
