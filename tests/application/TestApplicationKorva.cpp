#include "application/ApplicationKorva.h"

#include "application/I_DossierSpecial.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "application/ImplListePersistanceParametresApplicatif.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Modules.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/SectionVersion.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

Ref<IInformationApplication> Information(const String& AAnnee = String()) {
    return Ref<IInformationApplication>(Creer<TInformationApplication>(
        u"PRODUIT", u"DARUDERERADUHTTP", TypeVersion::Create({2024, 513, 3}), ITALIE, AAnnee));
}

String Machine() {
    return plateforme::DeUtf8(essais::DossierEssai()) + u"/machine";
}

void RemplacerLigneDeCommande(std::vector<String> AParametres) {
    AParametres.insert(AParametres.begin(), plateforme::CheminExecutable());
    plateforme::RemplacerParametres(std::move(AParametres));
    TLigneDeCommande::OublierNombreParametres();
}

} // namespace

TEST(DossierSpecial, DossiersParNiveau) {
    Ref<IDossierSpecial> d(Creer<TDossierSpecial>(Information().Get()));
    const String societe = Machine() + u"/KorvaTessaline/";
    struct Cas {
        TypeNiveauDossierSpecial niveau;
        uint8_t options;
        const char16_t* sousDossier;
        String attendu;
    };
    const Cas cas[] = {
        {NDS_Societe, 0, u"", societe},
        {NDS_Societe, kOptionDossierPays, u"", societe + u"IT/"},
        {NDS_Produit, 0, u"Commun", societe + u"PRODUIT/Commun/"},
        {NDS_Application, 0, u"", societe + u"PRODUIT/DARUDERERADUHTTP/"},
        {NDS_ApplicationCommun, kOptionDossierPays, u"",
         societe + u"PRODUIT/DARUDERERADUHTTP/TOUTES VERSIONS/IT/"},
        {NDS_AppliVersionnee, kOptionDossierPays, u"x",
         societe + u"PRODUIT/DARUDERERADUHTTP/VERSION 2024-2/IT/x/"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.attendu));
        EXPECT_EQ(c.attendu,
                  d->GetDossier(kBaseDonneesCommunes, c.niveau, c.options, c.sousDossier));
    }
    EXPECT_FALSE(fs::exists(plateforme::EnUtf8(societe)));
    const String instance = d->GetDossierApplication();
    EXPECT_EQ(societe + u"PRODUIT/DARUDERERADUHTTP/VERSION 2024-2/IT/", instance);
    EXPECT_TRUE(fs::is_directory(plateforme::EnUtf8(instance)));
    EXPECT_EQ(
        societe + u"PRODUIT/SERVEURHTTP/",
        d->GetDossierComposant(u"SERVEURHTTP", kBaseDonneesCommunes, NDS_Application, 0, u""));

    // A year other than the first number is shown beside the version.
    Ref<IDossierSpecial> annee(Creer<TDossierSpecial>(Information(u"2025").Get()));
    EXPECT_EQ(societe + u"PRODUIT/DARUDERERADUHTTP/VERSION 2024-2 (2025)/",
              annee->GetDossier(kBaseDonneesCommunes, NDS_AppliVersionnee, 0, u""));
    // Without a base location, the executable's folder, without the maker's tree.
    const String exe = plateforme::CheminExecutable();
    EXPECT_EQ(exe.substr(0, exe.rfind(u'/') + 1) + u"IT/",
              d->GetDossier(7, NDS_AppliVersionnee, kOptionDossierPays, u""));
}

TEST(DossierSpecial, InstanceDeLaLigneDeCommande) {
    Ref<IDossierSpecial> d(Creer<TDossierSpecial>(Information().Get()));
    RemplacerLigneDeCommande({u"-instance", u"B2"});
    EXPECT_EQ(Machine() + u"/KorvaTessaline/PRODUIT/Commun/B2/",
              d->GetDossier(kBaseDonneesCommunes, NDS_Produit, 0, u"Commun"));
    for (const String valeur : {u"..", u"../../etc", u"a/b"}) {
        RemplacerLigneDeCommande({u"-instance", valeur});
        EXPECT_THROW(d->GetDossier(kBaseDonneesCommunes, NDS_Produit, kOptionCreerDossier, u""),
                     EValeurCheminRefusee);
    }
    plateforme::RetablirParametres();
    TLigneDeCommande::OublierNombreParametres();
    EXPECT_FALSE(fs::exists(essais::DossierEssai() + "/etc"));
}

TEST(ListePersistanceParametres, UnFichierParNiveau) {
    Ref<IListePersistanceParametresApplicatif> liste(
        Creer<TListePersistanceParametresApplicatif>());
    const String dossier = plateforme::DeUtf8(essais::DossierEssai()) + u"/liste/";
    Ref<IPersistanceParametresApplicatif> appli(
        Creer<TPersistanceParametresApplicatif>(dossier + u"a.xcfg", u"1", NDS_Application));
    liste->AjouterPersistance(appli.Get());
    EXPECT_EQ(appli, liste->GetPersistance(NDS_Application));
    EXPECT_FALSE(liste->GetPersistance(NDS_Societe));
    Ref<IPersistanceParametresApplicatif> doublon(
        Creer<TPersistanceParametresApplicatif>(dossier + u"b.xcfg", u"1", NDS_Application));
    EXPECT_THROW(liste->AjouterPersistance(doublon.Get()), EListError);
}

namespace {

int gAppelsDemarrage = 0;
void Demarrage() {
    ++gAppelsDemarrage;
}

class TApplicationEssai : public TApplicationKorva {
public:
    using TApplicationKorva::TApplicationKorva;
    bool leverInitialisation = false;
    std::vector<String> journal;

protected:
    void Initialiser() override {
        TApplicationKorva::Initialiser();
        journal.push_back(u"Initialiser");
        if (leverInitialisation) throw EAbort(u"init");
    }
    void Executer() override {
        journal.push_back(u"Executer");
        EXPECT_TRUE(Get<IDossierSpecial>(true));
        EXPECT_TRUE(Get<IListePersistanceParametresApplicatif>(true));
    }
    void Finaliser() override {
        journal.push_back(u"Finaliser");
        TApplicationKorva::Finaliser();
    }
    void EchecInitialisation(TClass AClasse, const String& AMessage) override {
        journal.push_back(u"EchecInitialisation " + AClasse->ClassName() + u" " + AMessage);
    }
    void EchecExecution(TClass, const String&) override { journal.push_back(u"EchecExecution"); }
    void EchecFinalisation(TClass, const String&) override {
        journal.push_back(u"EchecFinalisation");
    }
};

} // namespace

TEST(ApplicationKorva, ProcedureDeDemarrageUneSeuleFois) {
    if (essais::DansUnProcessusAPart()) return; // registers process-wide services
    plateforme::ProcedureDemarrage = &Demarrage;
    Ref<IInformationApplication> info = Information();
    {
        TApplicationEssai app(info.Get(), nullptr, false);
        EXPECT_TRUE(TSingletonDictionnaireExtensions::Connait(IInformationApplication::IID));
        app.Execute();
        EXPECT_EQ((std::vector<String>{u"Initialiser", u"Executer", u"Finaliser"}), app.journal);
        EXPECT_EQ(1, gAppelsDemarrage);
        EXPECT_EQ(nullptr, plateforme::ProcedureDemarrage);
        EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(IDossierSpecial::IID));
        EXPECT_FALSE(
            TSingletonDictionnaireExtensions::Connait(IListePersistanceParametresApplicatif::IID));
    }
    EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(IInformationApplication::IID));

    TApplicationEssai echec(nullptr, nullptr, false);
    echec.leverInitialisation = true;
    echec.Execute();
    EXPECT_EQ(
        (std::vector<String>{u"Initialiser", u"EchecInitialisation EAbort init", u"Finaliser"}),
        echec.journal);
    EXPECT_EQ(1, gAppelsDemarrage);
}
