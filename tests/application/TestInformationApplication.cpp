/*
 * Checks how an application describes itself: kind, product, year, version labels, deployment
 * environment, distribution country, compatibility with a peer and documentation links. Most cases
 * build a description through one helper and compare its texts with tables of expected values. The
 * environment tests change the process's variable, command line and registry entry, and the lookup
 * test changes the extension dictionary. These are shared by all tests in the executable, so small
 * guard classes or explicit clean-up put them back, and later tests rely on that.
 */
#include "application/ImplInformationApplication.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/LienDocumentation.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/system/EnvironnementProcessus.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/Registre.h"
#include "platform/system/SectionVersion.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

using plateforme::DeUtf8;
using plateforme::EnUtf8;

namespace {

// The defaults describe a French Vellary with no environment source, so a test names only what it
// is about. The platform is fixed at win64, which is why labels that show it end in "(64bit)".
Ref<TInformationApplication> Info(TypeProduitKorvaTessaline AProduit,
                                  TypeGenreApplicationKorva AGenre, TypeVersion AVersion,
                                  uint8_t AMode = kModeEnvironnementAucun,
                                  TypePaysDistribution APays = FRANCE,
                                  const String& AModule = u"VELLARY") {
    return Ref<TInformationApplication>(
        Creer<TInformationApplication>(AModule, AProduit, AGenre, AVersion, win64, APays, AMode));
}

// Sets or removes KT_ENVIRONNEMENT for one test and puts the old value back.
class TVariableEssai {
public:
    explicit TVariableEssai(const char* AValeur) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once setenv changes the variable.
        if (const char* v = std::getenv(kNom)) FAncienne = v;
        // A null pointer removes the variable while an empty text sets it to nothing; the tests
        // need both cases.
        if (AValeur)
            setenv(kNom, AValeur, 1);
        else
            unsetenv(kNom);
    }
    ~TVariableEssai() {
        if (FAncienne)
            setenv(kNom, FAncienne->c_str(), 1);
        else
            unsetenv(kNom);
    }

private:
    static constexpr const char* kNom = "KT_ENVIRONNEMENT";
    // No value means that the variable did not exist, in which case the destructor removes it
    // instead of leaving an empty one.
    std::optional<std::string> FAncienne;
};

// Stands a command line in place of the process's for one test.
class TLigneEssai {
public:
    explicit TLigneEssai(std::vector<String> AParametres) {
        // Entry 0 of a command line is the program itself, so the path goes first and the test's
        // own parameters start at 1.
        AParametres.insert(AParametres.begin(), plateforme::CheminExecutable());
        plateforme::RemplacerParametres(std::move(AParametres));
        // The parameter count is remembered elsewhere and has to be dropped after each
        // replacement, or switches would be searched with the count of the previous command line.
        // The destructor follows the same order: restore, then forget.
        TLigneDeCommande::OublierNombreParametres();
    }
    ~TLigneEssai() {
        plateforme::RetablirParametres();
        TLigneDeCommande::OublierNombreParametres();
    }
};

void EcrireRegistre(const String& AValeur) {
    using namespace plateforme;
    // The value is named after the executable's path, so these helpers touch the entry of this
    // test program alone. A failed ASSERT leaves only this helper, not the test that called it.
    HKEY cle = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_CURRENT_USER, kCleEnvironnementDeploiement, 0, KEY_WRITE, &cle));
    ASSERT_EQ(ERROR_SUCCESS, EcrireChaineRegistre(cle, CheminExecutable(), AValeur));
    RegCloseKey(cle);
}

String LireRegistre() {
    using namespace plateforme;
    HKEY cle = nullptr;
    String valeur;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kCleEnvironnementDeploiement, 0, KEY_READ, &cle) !=
        ERROR_SUCCESS)
        return u"<absente>";
    // A missing value and a missing key both read as "<absente>", which keeps them apart from a
    // value that exists but is empty.
    if (LireChaineRegistre(cle, CheminExecutable(), valeur) != ERROR_SUCCESS) valeur = u"<absente>";
    RegCloseKey(cle);
    return valeur;
}

void EffacerRegistre() {
    using namespace plateforme;
    HKEY cle = nullptr;
    // A key that cannot be opened and a value that is not there are both ignored, so this can be
    // called before anything has been written.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kCleEnvironnementDeploiement, 0, KEY_WRITE, &cle) ==
        ERROR_SUCCESS) {
        RegDeleteValueW(cle, CheminExecutable());
        RegCloseKey(cle);
    }
}

String FichierEssai(const std::string& ANom, const std::string& AOctets) {
    const std::string chemin = essais::DossierEssai() + "/" + ANom;
    // Binary mode keeps line ends and byte-order marks as given. The unnamed stream closes at the
    // end of this statement, so the file is complete before its path is returned.
    std::ofstream(chemin, std::ios::binary) << AOctets;
    return DeUtf8(chemin);
}

// A byte-order mark then the ASCII text as UTF-16 little-endian.
std::string Utf16Le(const std::string& ATexte) {
    std::string octets = "\xFF\xFE";
    for (const char c : ATexte) {
        octets += c;
        // The zero is added as a character; adding it as a string literal would append nothing.
        // "PA" thus becomes 50 00 41 00 after the mark.
        octets += '\0';
    }
    return octets;
}

} // namespace

TEST(GenreApplicationKorva, IdentifiantsEtLibelles) {
    struct Cas {
        TypeGenreApplicationKorva genre;
        const char16_t* identifiant;
        const char16_t* libelle; // for the product name "Vellary"
    };
    // Rows follow the numeric order of the enumeration, and the loop checks each kind against its
    // index. A kind inserted in the middle shifts the rest and fails here, which matters because
    // these numbers are also exchanged as such in the JSON identity.
    const Cas cas[] = {
        {GAI_Monoposte, u"MONOPOSTE", u"Vellary Monoposte"},
        {GAI_Client, u"CLIENT", u"Client Vellary"},
        {GAI_ServeurDonnees, u"SERVEUR", u"Serveur Vellary"},
        {GAI_Relais, u"RELAIS", u"Relais Vellary"},
        {GAI_ServeurHttp, u"POINTNET", u"Vellary.net"},
        {GAI_Controleur, u"CONTROLEUR", u"Contrôleur Vellary"},
        {GAI_ServiceWeb, u"SERVICEWEB", u"Service web Vellary"},
        {GAI_DarudEreraduDonnees, u"DARUDERERADU", u"Administration Serveur Vellary"},
        {GAI_AdminRelais, u"ADMINRELAIS", u"Administration Relais Vellary"},
        {GAI_DarudEreraduHttp, u"DARUDERERADUHTTP", u"Administration Vellary.net"},
        {GAI_AdminControleur, u"ADMINCONTROLEUR", u"Administration Contrôleur Vellary"},
        {GAI_AdminServiceWeb, u"ADMINSERVICEWEB", u"Administration Service web Vellary"},
        {GAI_Tavisk, u"TAVISK", u"Application Vellary"},
        {GAI_Indefini, u"INDEFINI", u"Application Vellary"},
        {GAI_Surveillant, u"SURVEILLANT", u"Surveillant Vellary"},
        {GAI_AdminClientEchangeData, u"ADMINCLIENTECHANGEDATA", u"Administration Vellary.data"},
        {GAI_ClientEchangeData, u"CLIENTECHANGEDATA", u"Vellary.data"},
    };
    // The last kind is 16, so 17 rows are needed. The check stops the test early when a kind is
    // added before the last without a row.
    ASSERT_EQ(std::size(cas), size_t(GAI_ClientEchangeData) + 1);
    for (size_t i = 0; i < std::size(cas); ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(EnUtf8(c.identifiant));
        EXPECT_EQ(size_t(c.genre), i);
        EXPECT_EQ(c.identifiant, Type_GenreApplicationKorva::GetIdentifiantGenre(c.genre));
        EXPECT_EQ(c.libelle, Type_GenreApplicationKorva::Libelle(c.genre, u"Vellary"));
        TypeGenreApplicationKorva relu = GAI_Indefini;
        // relu starts as GAI_Indefini, so for that one row the equality below proves nothing by
        // itself and the returned true carries the check.
        ASSERT_TRUE(Type_GenreApplicationKorva::TryDepuisIdentifiant(c.identifiant, relu));
        EXPECT_EQ(c.genre, relu);
    }
    // A kind from a newer peer has no identifier and shows the name alone.
    const auto inconnu = static_cast<TypeGenreApplicationKorva>(17);
    // 17 is the first number after the known kinds. It must give an empty identifier rather than
    // an exception or another kind's text.
    EXPECT_EQ(u"", Type_GenreApplicationKorva::GetIdentifiantGenre(inconnu));
    EXPECT_EQ(u"Vellary", Type_GenreApplicationKorva::Libelle(inconnu, u"Vellary"));
    TypeGenreApplicationKorva g = GAI_Client;
    // Kind identifiers are matched with their case, unlike environment names, and a refusal leaves
    // the output variable as it was.
    EXPECT_FALSE(Type_GenreApplicationKorva::TryDepuisIdentifiant(u"client", g));
    EXPECT_EQ(GAI_Client, g);
}

TEST(EnvironnementDeploiement, IdentifiantsLibellesEtRefus) {
    struct Cas {
        TypeEnvironnementDeploiement valeur;
        const char16_t* identifiant;
        const char16_t* libelle;
    };
    const Cas cas[] = {
        {ED_Production, u"production", u"Environnement Production"},
        {ED_PreProduction, u"staging", u"Environnement PréProduction"},
        {ED_Developpement, u"development", u"Environnement Développement"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.identifiant));
        EXPECT_EQ(c.identifiant, Type_EnvironnementDeploiement::Identifiant(c.valeur));
        EXPECT_EQ(c.libelle, Type_EnvironnementDeploiement::Libelle(c.valeur));
        // Parsing is tried with the identifier in capitals, so "STAGING" has to be read as
        // "staging".
        EXPECT_EQ(c.valeur, Type_EnvironnementDeploiement::DepuisIdentifiant(
                                plateforme::MajusculesAscii(c.identifiant)));
    }
    // Refused texts: empty, a mere beginning of a valid name, a valid name with a trailing space,
    // and the label in place of the identifier. Nothing is trimmed or completed.
    for (const char16_t* faux : {u"", u"prod", u"staging ", u"Développement"}) {
        SCOPED_TRACE(EnUtf8(faux));
        // A try block is used instead of EXPECT_THROW because the message is checked too, down to
        // the faulty text it quotes.
        try {
            Type_EnvironnementDeploiement::DepuisIdentifiant(faux);
            ADD_FAILURE() << "accepté";
        } catch (const Exception& e) {
            EXPECT_EQ(u"Environnement de déploiement inconnu : « " + String(faux) +
                          u" » (production, staging ou development attendu).",
                      e.Message);
        }
    }
    EXPECT_EQ(u"32bit", Type_Plateforme::Libelle(win32));
    EXPECT_EQ(u"64bit", Type_Plateforme::Libelle(win64));
    // The label tells the width only, so win64 and osx64 share it.
    EXPECT_EQ(u"64bit", Type_Plateforme::Libelle(osx64));
}

TEST(InformationApplication, TextesAffiches) {
    // Version 9 of this product belongs to 2007, so the year shown comes from the product's
    // numbering and not from the version number itself.
    auto i = Info(PKT_Vellary, GAI_DarudEreraduHttp, TypeVersion::Create({9, 0, 3}));
    EXPECT_EQ(u"VELLARY", i->GetNomModule());
    EXPECT_EQ(u"Vellary", i->GetNomProduit());
    EXPECT_EQ(u"Administration Vellary.net", i->GetLibelleApplication());
    EXPECT_EQ(u"DARUDERERADUHTTP", i->GetIdentifiantGenre());
    EXPECT_EQ(u"2007", i->GetAnnee());
    EXPECT_EQ(u"Vellary 2007", i->GetNomProduitEtAnnee());
    EXPECT_EQ(PKT_Vellary, i->GetProduit());
    EXPECT_EQ(GAI_DarudEreraduHttp, i->GetGenre());
    EXPECT_EQ(win64, i->GetPlateforme());
    EXPECT_FALSE(i->GetEchecLecturePays());
    // With no environment source in the mode there is nowhere to record a choice, hence not
    // modifiable.
    EXPECT_FALSE(i->EnvironnementModifiable());

    // An undefined kind shows the module and has no identifier; no version, no year.
    auto indefini =
        Info(PKT_Vellary, GAI_Indefini, TypeVersion(), kModeEnvironnementAucun, FRANCE, u"OUTIL");
    // The product is Vellary, yet with an undefined kind the module name takes its place in each
    // text. With no version the year is empty and no blank is left after the name.
    EXPECT_EQ(u"OUTIL", indefini->GetNomProduit());
    EXPECT_EQ(u"OUTIL", indefini->GetLibelleApplication());
    EXPECT_EQ(u"", indefini->GetIdentifiantGenre());
    EXPECT_EQ(u"", indefini->GetAnnee());
    EXPECT_EQ(u"OUTIL", indefini->GetNomProduitEtAnnee());

    // The parts-only description keeps its identifier and finds its kind.
    Ref<TInformationApplication> parties(Creer<TInformationApplication>(
        u"PRODUIT", u"DARUDERERADUHTTP", TypeVersion::Create({2024, 513}), ITALIE));
    // Here the kind is found from its identifier, and the name in the label is the one passed in,
    // "PRODUIT", as no product constant is given. The year 2024 is the major number itself.
    EXPECT_EQ(GAI_DarudEreraduHttp, parties->GetGenre());
    EXPECT_EQ(u"2024", parties->GetAnnee());
    EXPECT_EQ(u"Administration PRODUIT.net", parties->GetLibelleApplication());
}

TEST(InformationApplication, AnneesDesVersions) {
    struct Cas {
        TypeProduitKorvaTessaline produit;
        Cardinal majeure;
        Integer annee;
    };
    // Each product has its own numbering, with gaps. Vellary's 0 and 12 give 1998 and 2010, then
    // 13 has no year and comes back as 13, while 21 gives 2011. Ormel likewise has 20 as 2011, 21
    // unchanged and 22 as 2012. A number without a known year is returned as it is, and so the row
    // for Produit5 stays at 9.
    const Cas cas[] = {
        {PKT_Produit1, 20, 2011}, {PKT_Produit1, 22, 2012}, {PKT_Produit1, 24, 2013},
        {PKT_Produit1, 28, 2017}, {PKT_Produit1, 29, 29},   {PKT_Produit1, 19, 19},
        {PKT_Ormel, 11, 2005},    {PKT_Ormel, 16, 2010},    {PKT_Ormel, 20, 2011},
        {PKT_Ormel, 21, 21},      {PKT_Ormel, 22, 2012},    {PKT_Ormel, 25, 2014},
        {PKT_Vellary, 0, 1998},   {PKT_Vellary, 12, 2010},  {PKT_Vellary, 13, 13},
        {PKT_Vellary, 21, 2011},  {PKT_Vellary, 22, 22},    {PKT_Vellary, 23, 2012},
        {PKT_Vellary, 26, 2015},  {PKT_Zentaro, 3, 3},      {PKT_Zentaro, 4, 2006},
        {PKT_Zentaro, 15, 2017},  {PKT_Zentaro, 23, 23},    {PKT_Produit5, 9, 9},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << int(c.produit) << " " << c.majeure);
        EXPECT_EQ(c.annee, TInformationApplication::AnneeDeVersionProduit(c.produit, c.majeure));
    }
    auto i = Info(PKT_Vellary, GAI_Client, TypeVersion::Create({23}));
    // A major number that is already a year is returned unchanged whatever the product, including
    // none.
    for (auto p : {PKT_Aucun, PKT_Produit1, PKT_Ormel, PKT_Vellary, PKT_Zentaro, PKT_Produit5})
        EXPECT_EQ(2024, i->AnneeVersionProduit(p, 2024, 0));
    // The last argument is added to the year found: 23 is 2012 for Vellary, plus 2 makes 2014.
    EXPECT_EQ(2014, i->AnneeVersionProduit(PKT_Vellary, 23, 2));
    // These forms take the product from the description itself, and GetAnnee takes the version
    // from it too, so all three agree on 2012.
    EXPECT_EQ(2012, i->AnneeDeVersion(23));
    EXPECT_EQ(u"2012", i->AnneeDeVersionEnChaine(23));
    EXPECT_EQ(u"2012", i->GetAnnee());
}

TEST(InformationApplication, LibellesDeVersion) {
    auto vellary = Info(PKT_Vellary, GAI_DarudEreraduHttp, TypeVersion::Create({2024, 1, 3}));
    vellary->SetEnvironnement(ED_Production);
    auto ormel = Info(PKT_Ormel, GAI_Client, TypeVersion::Create({20}));
    struct Cas {
        // A bare pointer is enough because the two references declared above outlive the table.
        TInformationApplication* info;
        TypeVersion version;
        // How many parts of the version to show. Zero leaves the name alone, and asking for more
        // parts than the version has adds no zeros: {2024} with 3 gives "Vellary 2024".
        Integer nombre;
        uint8_t options;
        TypeProduitKorvaTessaline produit;
        TypeGenreApplicationKorva genre;
        const char16_t* attendu;
    };
    const uint8_t genre = kOptionLibelleAvecGenre;
    // The major number is turned into its year before being written, so {9, 0} gives "Vellary
    // 2007.0" with two parts and "Vellary 2007" with one. The count is not a strict limit:
    // 2024.1.3 asked with 2 still shows three parts, while 1.5.7 of Produit5 stops at 1.5. Without
    // the name, the blank that precedes the version stays, hence " 2024".
    const Cas cas[] = {
        {vellary.Get(), TypeVersion::Create({2024, 1, 3}), 2, 0, PKT_Vellary, GAI_DarudEreraduHttp,
         u"Vellary 2024.1.3"},
        {vellary.Get(), TypeVersion::Create({9, 0}), 2, 0, PKT_Vellary, GAI_DarudEreraduHttp,
         u"Vellary 2007.0"},
        {vellary.Get(), TypeVersion::Create({9, 0}), 1, 0, PKT_Vellary, GAI_Client,
         u"Vellary 2007"},
        {vellary.Get(), TypeVersion::Create({1, 5}), 2, 0, PKT_Produit5, GAI_Client,
         u"Produit 5 - 1.5"},
        {vellary.Get(), TypeVersion::Create({1, 5, 7}), 2, 0, PKT_Produit5, GAI_Client,
         u"Produit 5 - 1.5"},
        {vellary.Get(), TypeVersion::Create({2024, 1}), 0, 0, PKT_Vellary, GAI_Client, u"Vellary"},
        {vellary.Get(), TypeVersion::Create({2024, 1}), 1, kOptionLibelleSansNom | genre,
         PKT_Vellary, GAI_Client, u" 2024"},
        {vellary.Get(), TypeVersion::Create({2024}), 3, 0, PKT_Vellary, GAI_Client,
         u"Vellary 2024"},
        // With the kind: this kind, another kind, another product.
        {vellary.Get(), TypeVersion::Create({2024}), 1, genre, PKT_Vellary, GAI_DarudEreraduHttp,
         u"Administration Vellary.net 2024"},
        {vellary.Get(), TypeVersion::Create({2024}), 1, genre, PKT_Vellary, GAI_ServeurDonnees,
         u"Serveur Vellary 2024"},
        {vellary.Get(), TypeVersion::Create({12}), 1, genre, PKT_Ormel, GAI_ServeurDonnees,
         u"Serveur Ormel 2006"},
        {vellary.Get(), TypeVersion::Create({2024}), 0, kOptionLibelleAvecPlateforme, PKT_Vellary,
         GAI_Client, u"Vellary (64bit)"},
        // The first product's 22 and 23 were published as the second and third products.
        {vellary.Get(), TypeVersion::Create({22, 1}), 2, 0, PKT_Produit1, GAI_Client,
         u"Ormel 2012.1"},
        {vellary.Get(), TypeVersion::Create({23, 1}), 2, 0, PKT_Produit1, GAI_Client,
         u"Vellary 2012.1"},
        {vellary.Get(), TypeVersion::Create({24}), 1, 0, PKT_Produit1, GAI_Client, u"Vellary 2013"},
        {ormel.Get(), TypeVersion::Create({20}), 1, 0, PKT_Produit1, GAI_Client, u"Ormel 2011"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.attendu));
        // The product and kind passed here decide the text, not those of the description: Ormel's
        // version 12 asked of a Vellary description gives 2006, by Ormel's numbering.
        EXPECT_EQ(c.attendu, c.info->LibelleVersionComplet(c.version, c.nombre, c.options,
                                                           c.produit, c.genre));
    }
    auto zentaro = Info(PKT_Zentaro, GAI_Client, TypeVersion::Create({24, 1}));
    // A version of the first product borrows the name of the description that is asked when that
    // is Vellary or Ormel, as the table shows for 24 and 20. Zentaro does not lend its name, so
    // "Produit 1" stays.
    EXPECT_EQ(u"Produit 1 2013", zentaro->LibelleVersionComplet(TypeVersion::Create({24}), 1, 0,
                                                                PKT_Produit1, GAI_Client));
    // This form supplies the description's own version, product and kind; only the number of parts
    // and the options are chosen.
    EXPECT_EQ(u"Administration Vellary.net 2024.1.3 (64bit)",
              vellary->LibelleVersion(3, genre | kOptionLibelleAvecPlateforme));
    // Here the version comes from the caller and the rest from the description. Zentaro's 4 is
    // 2006, so 4.1 reads "2006.1".
    EXPECT_EQ(u"Client Zentaro 2006.1",
              zentaro->LibelleVersionDe(TypeVersion::Create({4, 1}), 2, genre));
}

TEST(InformationApplication, EnvironnementDepuisLaVariable) {
    // Case does not matter, and an absent, empty or unknown value falls back to production instead
    // of raising the exception that DepuisIdentifiant throws.
    const struct {
        const char* valeur;
        TypeEnvironnementDeploiement attendu;
    } cas[] = {
        {nullptr, ED_Production},
        {"production", ED_Production},
        {"staging", ED_PreProduction},
        {"Staging", ED_PreProduction},
        {"DEVELOPMENT", ED_Developpement},
        {"recette", ED_Production},
        {"", ED_Production},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur ? c.valeur : "<absente>");
        // The guard ends with each turn, so the next one saves the original value again and not
        // the one set by the previous row.
        TVariableEssai variable(c.valeur);
        EXPECT_EQ(c.attendu,
                  Info(PKT_Vellary, GAI_Client, TypeVersion(), kModeEnvironnementVariable)
                      ->GetEnvironnement());
        // Without that source the variable is not read.
        EXPECT_EQ(ED_Production,
                  Info(PKT_Vellary, GAI_Client, TypeVersion(), kModeEnvironnementRegistre)
                      ->GetEnvironnement());
    }
    // Kept outside the inner scope so that the last check can show that the failed reads left it
    // alone.
    String lue;
    {
        TVariableEssai variable("development");
        EXPECT_TRUE(plateforme::LireVariableEnvironnement(u"KT_ENVIRONNEMENT", lue));
        EXPECT_EQ(u"development", lue);
    }
    TVariableEssai absente(nullptr);
    EXPECT_FALSE(plateforme::LireVariableEnvironnement(u"KT_ENVIRONNEMENT", lue));
    // An empty name and a name containing "=" cannot designate a variable; both must report
    // absence.
    EXPECT_FALSE(plateforme::LireVariableEnvironnement(u"", lue));
    EXPECT_FALSE(plateforme::LireVariableEnvironnement(u"A=B", lue));
    EXPECT_EQ(u"development", lue);
}

TEST(InformationApplication, EnvironnementDuRegistreEtLigneDeCommande) {
    // The variable says development during the whole test, so a registry mode that consulted it by
    // mistake would not return the production expected below.
    TVariableEssai variable("development");
    // A value left by an interrupted earlier run would otherwise decide the first result.
    EffacerRegistre();
    auto registre = Info(PKT_Vellary, GAI_Client, TypeVersion(), kModeEnvironnementRegistre);
    EXPECT_EQ(ED_Production, registre->GetEnvironnement());
    EXPECT_TRUE(registre->EnvironnementModifiable());

    // SetEnvironnement records the identifier for this executable; the next reads it.
    registre->SetEnvironnement(ED_PreProduction);
    // The change applies at once to the description that was asked; the check on a new description
    // further down shows that it was also stored.
    EXPECT_EQ(ED_PreProduction, registre->GetEnvironnement());
    EXPECT_EQ(u"staging", LireRegistre());
    EXPECT_EQ(ED_PreProduction,
              Info(PKT_Vellary, GAI_Client, TypeVersion(), kModeEnvironnementRegistre)
                  ->GetEnvironnement());
    // Written directly in capitals, to check that reading the registry ignores case as well.
    EcrireRegistre(u"DEVELOPMENT");
    EXPECT_EQ(ED_Developpement,
              Info(PKT_Vellary, GAI_Client, TypeVersion(), kModeEnvironnementRegistre)
                  ->GetEnvironnement());
    // An unknown text in the registry counts as production and raises nothing.
    EcrireRegistre(u"inconnu");
    EXPECT_EQ(ED_Production,
              Info(PKT_Vellary, GAI_Client, TypeVersion(), kModeEnvironnementRegistre)
                  ->GetEnvironnement());

    // The other modes never write.
    EffacerRegistre();
    // The entry was erased just before, so finding it absent after SetEnvironnement proves that
    // nothing was written. The new value still holds in memory.
    auto variableSeule = Info(PKT_Vellary, GAI_Client, TypeVersion(), kModeEnvironnementVariable);
    variableSeule->SetEnvironnement(ED_PreProduction);
    EXPECT_EQ(ED_PreProduction, variableSeule->GetEnvironnement());
    EXPECT_EQ(u"<absente>", LireRegistre());

    // The switch decides whatever the registry or the variable say.
    EcrireRegistre(u"development");
    {
        // The registry and the variable both say development, so staging can come only from the
        // switch. It also works in the mode that has no source at all.
        TLigneEssai ligne({u"-env", u"STAGING"});
        for (uint8_t mode :
             {kModeEnvironnementAucun, kModeEnvironnementRegistre, kModeEnvironnementVariable})
            EXPECT_EQ(ED_PreProduction,
                      Info(PKT_Vellary, GAI_Client, TypeVersion(), mode)->GetEnvironnement());
    }
    {
        // Once the switch has a value, an unknown one gives production and does not fall back to
        // the development held by the registry. The slash form is accepted like the dash.
        TLigneEssai ligne({u"/env", u"recette"});
        EXPECT_EQ(ED_Production,
                  Info(PKT_Vellary, GAI_Client, TypeVersion(), kModeEnvironnementRegistre)
                      ->GetEnvironnement());
    }
    {
        // A switch without a value leaves the decision to the registry.
        TLigneEssai ligne({u"-env", u"-autre"});
        // "-autre" begins another switch, so it is not taken as the value of "-env".
        EXPECT_EQ(ED_Developpement,
                  Info(PKT_Vellary, GAI_Client, TypeVersion(), kModeEnvironnementRegistre)
                      ->GetEnvironnement());
    }
    // Other tests create descriptions in registry mode and expect production, so the entry must
    // not survive this one.
    EffacerRegistre();
}

TEST(InformationApplicationCommuneKorva, PaysDuFichierDeDistribution) {
    using InformationApplicationCommuneKorva::LirePaysDistribution;
    using InformationApplicationCommuneKorva::TryLirePaysDistribution;
    struct Cas {
        const char* nom;
        // A std::string rather than a C string, because the UTF-16 content has a zero byte after
        // each character.
        std::string octets;
        std::optional<TypePaysDistribution> attendu;
    };
    // Accepted: blanks before the key, any case, and a UTF-8 or UTF-16 mark. Refused: two country
    // lines even though each is valid, blanks around the equals sign, an unknown country and an
    // empty file.
    const Cas cas[] = {
        {"italie.distrib", "  \t paysdistribution=italie\r\n", ITALIE},
        {"usa.distrib", "PAYSDISTRIBUTION=USA", USA},
        {"bom8.distrib", "\xEF\xBB\xBFPAYSDISTRIBUTION=MAROC\n", MAROC},
        {"bom16.distrib", Utf16Le("PAYSDISTRIBUTION=SUISSE\r\n"), SUISSE},
        {"deux.distrib", "PAYSDISTRIBUTION=ITALIE\nPAYSDISTRIBUTION=FRANCE\n", std::nullopt},
        {"blanc.distrib", "PAYSDISTRIBUTION = ITALIE", std::nullopt},
        {"inconnu.distrib", "PAYSDISTRIBUTION=ESPAGNE", std::nullopt},
        {"vide.distrib", "", std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const String fichier = FichierEssai(c.nom, c.octets);
        // No row expects CANADA, so finding it again after a refusal shows that the output was not
        // touched.
        TypePaysDistribution pays = CANADA;
        EXPECT_EQ(c.attendu.has_value(), TryLirePaysDistribution(fichier, pays));
        if (c.attendu) {
            EXPECT_EQ(*c.attendu, pays);
            EXPECT_EQ(*c.attendu, LirePaysDistribution(fichier));
        } else {
            EXPECT_EQ(CANADA, pays);
            try {
                // For the same content the throwing form must refuse too, and its message names
                // the file and the line it expects.
                LirePaysDistribution(fichier);
                ADD_FAILURE() << "accepté";
            } catch (const Exception& e) {
                EXPECT_EQ(u"Pays de distribution non reconnu dans le fichier \"" + fichier +
                              u"\" : une seule ligne PAYSDISTRIBUTION=<pays> est attendue.",
                          e.Message);
            }
        }
    }
    const String absent = DeUtf8(essais::DossierEssai()) + u"/absent.distrib";
    TypePaysDistribution pays = CANADA;
    // A missing file is a plain refusal for the Try form, but the other one lets the file-opening
    // error through instead of the message about an unrecognised country.
    EXPECT_FALSE(TryLirePaysDistribution(absent, pays));
    EXPECT_THROW(LirePaysDistribution(absent), EFOpenError);
}

TEST(InformationApplicationCommuneKorva, DescriptionDeLaConsole) {
    // The test executable has no distribution file next to it.
    const String fichier = InformationApplicationCommuneKorva::FichierDistribution();
    // The extension is added after the complete executable name; it does not replace an existing
    // one.
    EXPECT_EQ(plateforme::CheminExecutable() + u".distrib", fichier);

    Ref<IInformationApplication> console =
        InformationApplicationCommuneKorva::CreerInformationConsole();
    EXPECT_EQ(u"VELLARY", console->GetNomModule());
    EXPECT_EQ(GAI_DarudEreraduHttp, console->GetGenre());
    EXPECT_EQ(u"DARUDERERADUHTTP", console->GetIdentifiantGenre());
    // France is the fallback when the file cannot be read, and the failure flag on the next line
    // is what tells it from a France that was really read.
    EXPECT_EQ(FRANCE, console->GetPays());
    EXPECT_TRUE(console->GetEchecLecturePays());
    EXPECT_FALSE(console->EnvironnementModifiable());
    // Version and platform are those of the running executable, so they are compared with its own
    // information rather than with fixed values.
    EXPECT_EQ(InfosVersionExecutable::VersionExecutable(), console->GetVersion());
    EXPECT_EQ(InfosVersionExecutable::PlateformeApplication(), console->GetPlateforme());

    // The third argument turns the reading off: the country given is kept, and the missing file is
    // not reported as a failure. The module name is then derived from the product.
    Ref<IInformationApplication> sansLecture(Creer<TInformationApplicationCommuneKorva>(
        PKT_Ormel, GAI_Client, false, BELGIQUE, kModeEnvironnementAucun));
    EXPECT_EQ(u"ORMEL", sansLecture->GetNomModule());
    EXPECT_EQ(u"Client Ormel", sansLecture->GetLibelleApplication());
    EXPECT_EQ(BELGIQUE, sansLecture->GetPays());
    EXPECT_FALSE(sansLecture->GetEchecLecturePays());
}

TEST(InformationApplication, ApplicationsCompatibles) {
    using InformationApplication::ApplicationsCompatibles;
    // All rows are compared with version 2024.1.3, country France and module "VELLARY".
    auto reference = Info(PKT_Vellary, GAI_DarudEreraduHttp, TypeVersion::Create({2024, 1, 3}));
    struct Cas {
        const char* nom;
        Ref<TInformationApplication> autre;
        Integer nombre;
        bool attendu;
    };
    const auto v = [](std::initializer_list<Cardinal> n) { return TypeVersion::Create(n); };
    // Product, kind, country and module must be equal, the module with its case, and then the
    // first nombre parts of the version. 2024 counts as 2024.0 and so differs from 2024.1 on two
    // parts, whereas 2024.7 agrees on one. With zero parts the version plays no role and even
    // version 1 is compatible.
    const Cas cas[] = {
        {"2024.1", Info(PKT_Vellary, GAI_DarudEreraduHttp, v({2024, 1})), 2, true},
        {"2024.2.0", Info(PKT_Vellary, GAI_DarudEreraduHttp, v({2024, 2, 0})), 2, false},
        {"2024.1.9 sur 3", Info(PKT_Vellary, GAI_DarudEreraduHttp, v({2024, 1, 9})), 3, false},
        {"2024 complété", Info(PKT_Vellary, GAI_DarudEreraduHttp, v({2024})), 2, false},
        {"2024.7 sur 1", Info(PKT_Vellary, GAI_DarudEreraduHttp, v({2024, 7})), 1, true},
        {"tout sur 0", Info(PKT_Vellary, GAI_DarudEreraduHttp, v({1})), 0, true},
        {"autre pays",
         Info(PKT_Vellary, GAI_DarudEreraduHttp, v({2024, 1, 3}), kModeEnvironnementAucun, ITALIE),
         2, false},
        {"autre genre", Info(PKT_Vellary, GAI_ServeurHttp, v({2024, 1, 3})), 2, false},
        {"autre produit", Info(PKT_Ormel, GAI_DarudEreraduHttp, v({2024, 1, 3})), 2, false},
        {"module en minuscules",
         Info(PKT_Vellary, GAI_DarudEreraduHttp, v({2024, 1, 3}), kModeEnvironnementAucun, FRANCE,
              u"vellary"),
         2, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.attendu, ApplicationsCompatibles(reference.Get(), c.autre.Get(), c.nombre));
        // The arguments are swapped to check that the answer does not depend on which side asks.
        EXPECT_EQ(c.attendu, ApplicationsCompatibles(c.autre.Get(), reference.Get(), c.nombre));
    }
    // A missing description is compatible with nothing, not even with another missing one.
    EXPECT_FALSE(ApplicationsCompatibles(reference.Get(), nullptr, 2));
    EXPECT_FALSE(ApplicationsCompatibles(nullptr, nullptr, 2));
}

TEST(InformationApplication, RechercheDansLeRegistreDesExtensions) {
    Ref<IInformationApplication> trouvee;
    // The dictionary is shared by the process, so the test is meaningless if another one left a
    // description registered; it stops at once in that case.
    ASSERT_FALSE(TSingletonDictionnaireExtensions::Connait(IInformationApplication::IID));
    EXPECT_FALSE(InformationApplication::TryGet(trouvee));
    EXPECT_EQ(nullptr, trouvee.Get());
    // Passing true turns an absence into null, where the call without argument throws.
    EXPECT_EQ(nullptr, InformationApplication::Get(true).Get());
    try {
        InformationApplication::Get();
        ADD_FAILURE() << "aucune exception";
    } catch (const Exception& e) {
        // Position 0 means that the message must begin with this text; whatever follows it is left
        // free.
        EXPECT_EQ(0u,
                  e.Message.find(u"Extension non recensée {BA438C2C-D1FB-4457-82B3-52BF1C57E4E1}"))
            << EnUtf8(e.Message);
    }

    Ref<IInformationApplication> info(Info(PKT_Vellary, GAI_Client, TypeVersion::Create({2024})));
    TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID}, info.Get());
    EXPECT_TRUE(InformationApplication::TryGet(trouvee));
    // Addresses are compared: the lookup returns the registered object itself and not an equal
    // copy.
    EXPECT_EQ(info.Get(), trouvee.Get());
    EXPECT_EQ(info.Get(), InformationApplication::Get().Get());
    // Without this, the check at the top would fail when the tests are repeated in the same
    // process.
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
}

TEST(InformationApplication, LienDeDocumentation) {
    auto info = Info(PKT_Vellary, GAI_DarudEreraduHttp, TypeVersion::Create({2024, 1}));
    // The short link carries the identifiers and the year, not the full version.
    EXPECT_EQ(u"https://documentation.korva-tessaline.example/redirection?LienDocProduit="
              u"comment-renforcer-securite&produit=VELLARY&genre=DARUDERERADUHTTP&annee=2024",
              InformationApplication::LienDocRenforcerSecurite(info.Get()));
    // Without a description the product, kind and year keys are left out. The blank and the
    // ampersand are encoded; a bare "&" would cut the page name and start another key. The "é"
    // takes two bytes, C3 and A9.
    EXPECT_EQ(u"https://documentation.korva-tessaline.example/redirection?LienDocProduit="
              u"page%20%C3%A9t%C3%A9%26x",
              LienDocumentation::LienDocumentationProduit(nullptr, u"page été&x"));
    // A page in a language for a kind of client: the description's keys, then the others.
    EXPECT_EQ(u"https://documentation.korva-tessaline.example/redirection?produit=VELLARY"
              u"&page=comment-renforcer-securite&version=2024.1.0.0&distrib=FR&lg=fr"
              u"&flag=clientlourd&type=LienDocProduit",
              InformationApplication::LienDocRenforcerSecurite(info.Get(), u"fr", u"clientlourd"));
    // An empty flag is omitted along with the keys of the absent description, so no key appears
    // without a value.
    EXPECT_EQ(u"https://documentation.korva-tessaline.example/redirection?page=p%20q&lg=fr"
              u"&type=LienDocProduit",
              LienDocumentation::LienDocumentationPage(nullptr, u"p q", u"fr", u""));
    // Only the unreserved characters stay; every other UTF-8 byte is written %XX.
    String ascii;
    // Built character by character because the list starts with code 0, which would end a text
    // taken from a literal.
    for (Char c = 0; c < 0x80; ++c)
        ascii += c;
    EXPECT_EQ(u"https://documentation.korva-tessaline.example/redirection?LienDocProduit="
              u"%00%01%02%03%04%05%06%07%08%09%0A%0B%0C%0D%0E%0F"
              u"%10%11%12%13%14%15%16%17%18%19%1A%1B%1C%1D%1E%1F"
              u"%20%21%22%23%24%25%26%27%28%29%2A%2B%2C-.%2F0123456789%3A%3B%3C%3D%3E%3F"
              u"%40ABCDEFGHIJKLMNOPQRSTUVWXYZ%5B%5C%5D%5E_%60abcdefghijklmnopqrstuvwxyz"
              u"%7B%7C%7D~%7F",
              LienDocumentation::LienDocumentationProduit(nullptr, ascii));
    // "€" is three bytes, and the emoji, stored as two UTF-16 units, must be joined into one
    // four-byte sequence. Each lone surrogate becomes EF BF BD, the replacement character. The low
    // half is placed before the high one on purpose: in the other order they would form a valid
    // pair.
    EXPECT_EQ(u"https://documentation.korva-tessaline.example/redirection?LienDocProduit="
              u"%C2%80%E2%82%AC%F0%9F%98%80%EF%BF%BD%EF%BF%BD",
              LienDocumentation::LienDocumentationProduit(nullptr, u"\u0080€\U0001F600" +
                                                                       String(1, Char(0xDC00)) +
                                                                       String(1, Char(0xD800))));
}
