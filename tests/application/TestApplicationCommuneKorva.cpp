#include "application/ApplicationCommuneKorva.h"
#include "application/I_AdminJournalEvenement.h"
#include "application/I_MessageSimple.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "communication/I_GestionnaireInterlocuteurs.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/rtl/DomXml.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogues.h"
#include "tests/support/Essais.h"
#include "windows/I_JournalEvenements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

class TMessagesEssai : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TMessagesEssai, TObjetInterfacable)
public:
    explicit TMessagesEssai(std::vector<String>& ATextes)
        : TObjetInterfacable(true), FTextes(ATextes) {}
    int32_t AfficherMessage(bool, const String& ATexte, const String&, TypeMessageSimple,
                            TypeBoutonsMessageSimple, TControl*, bool, bool,
                            TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override {
        FTextes.push_back(ATexte);
        return mrOk;
    }
    int32_t AfficherMessageAvecDelai(const String&, const String&, int32_t, TypeMessageSimple,
                                     TypeBoutonsMessageSimple, bool, TypeMiseEnAttenteMessage,
                                     TypeOptionsMessageSimple) override {
        return 0;
    }
    int32_t GetModeGestion() override { return 1; }

private:
    std::vector<String>& FTextes;
};

KT_DEFINIR_CLASSE(TMessagesEssai, TObjetInterfacable, IGestionMessageSimple)

const TGUID kServicesCommuns[] = {IGestionnaireInterlocuteurs::IID, IAdminJournalEvenement::IID,
                                  IJournalEvenements::IID};

// The machine as each case has it; the checks see it through the seams.
struct TMachine {
    uint32_t VersionWindows = 10;
    bool GenreIndefini = false;
    bool IcuChargee = true;
    bool EchecLecturePays = false;
    String VersionWine;
    bool PeutCorrigerWindows = false;
    bool ReconfigurationReussie = false;
    bool SansDeclarationXml = false;
    bool SansDocumentXml = false;
    TypeVersion Version = TypeVersion::Create({2024, 513, 3});
};

class TApplicationCommuneEssai : public TApplicationCommuneKorva {
public:
    TApplicationCommuneEssai(IInformationApplication* AInformation, const TMachine& AMachine)
        : TApplicationCommuneKorva(AInformation, nullptr, false), FMachine(AMachine) {}
    bool reconfigure = false;
    bool servicesEnService = false;

protected:
    TypeEtatMachineDemarrage ObserverMachine() override {
        TypeEtatMachineDemarrage etat = TApplicationCommuneKorva::ObserverMachine();
        etat.VersionMajeureWindows = FMachine.VersionWindows;
        etat.GenreIndefini = FMachine.GenreIndefini;
        etat.IcuChargee = FMachine.IcuChargee;
        etat.EchecLecturePays = FMachine.EchecLecturePays;
        return etat;
    }
    bool ReconfigurerWine() override {
        reconfigure = true;
        return FMachine.ReconfigurationReussie;
    }
    Ref<IDocumentXml> NouveauDocumentXml() override {
        return FMachine.SansDocumentXml ? Ref<IDocumentXml>()
                                        : TApplicationCommuneKorva::NouveauDocumentXml();
    }
    TBytes SauverDocumentXml(const Ref<IDocumentXml>& ADocument) override {
        TBytes octets = TApplicationCommuneKorva::SauverDocumentXml(ADocument);
        if (FMachine.SansDeclarationXml) {
            const std::string racine = "<racine/>";
            octets.assign(racine.begin(), racine.end());
        }
        return octets;
    }
    void CreerFenetrePrincipale() override {
        servicesEnService = true;
        for (const TGUID& iid : kServicesCommuns)
            servicesEnService = servicesEnService && TSingletonDictionnaireExtensions::Connait(iid);
        throw EAbort(String());
    }

private:
    TMachine FMachine;
};

const String kMessageMsxml =
    u"Microsoft XML Core Services (MSXML) est introuvable ou trop ancien.\r\nVeuillez effectuer "
    u"les mises à jour Windows, y compris les mises à jour facultatives, ou téléchargez une "
    u"version plus récente de MSXML depuis "
    u"https://www.microsoft.com/fr-fr/download/details.aspx?id=3988.\r\n";
const String kMessageWindows =
    u"Ce programme nécessite au minimum Windows 10 / Windows Serveur 2016";

} // namespace

TEST(ApplicationCommuneKorva, EtatsDeLaMachineEtMessagesDeDemarrage) {
    if (essais::DansUnProcessusAPart()) return; // stops the loop's triggers for the process
    TApplication* application = Creer<TApplication>(nullptr);
    std::vector<String> textes;
    Ref<IGestionMessageSimple> gestion(Creer<TMessagesEssai>(textes));
    Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(gestion.Get()));
    RestrictionsApiWindows::InitialiserRestrictions();
    const TypeRestrictionsApiWindows restrictions = RestrictionsApiWindows::Restrictions();
    // The operations journal the common services bring writes below the machine's data
    // folder: what it makes there goes at the end, for the suites that find the folder new.
    const Ref<IInformationApplication> produit(Creer<TInformationApplication>(
        u"PRODUIT", u"DARUDERERADUHTTP", TypeVersion::Create({2024}), ITALIE));
    const Ref<IDossierSpecial> dossiers(Creer<TDossierSpecial>(produit.Get()));
    const std::filesystem::path societe =
        plateforme::EnUtf8(dossiers->GetDossier(kBaseDonneesCommunes, NDS_Societe, 0, u""));
    const bool societeExistait = std::filesystem::exists(societe);

    struct Cas {
        const char* Nom;
        std::function<void(TMachine&)> Preparer;
        String Message; // empty: the start goes through
        bool Reconfigure = false;
    };
    const Cas cas[] = {
        {"machine saine", [](TMachine&) {}, u""},
        {"Wine 9", [](TMachine& m) { m.VersionWine = u"9.5"; },
         u"Ce programme nécessite au minimum Wine 10.0 (Version détectée : 9.5)."},
        {"Wine 10", [](TMachine& m) { m.VersionWine = u"10.2"; }, u""},
        {"Wine sans numéro", [](TMachine& m) { m.VersionWine = u"wine-x"; }, u""},
        {"Wine illisible", [](TMachine& m) { m.VersionWine = u"9.12345678901"; }, u""},
        {"Windows 8", [](TMachine& m) { m.VersionWindows = 6; }, kMessageWindows},
        {"Windows 8 corrigé",
         [](TMachine& m) {
             m.VersionWindows = 6;
             m.PeutCorrigerWindows = m.ReconfigurationReussie = true;
         },
         u"Wine a été reconfiguré et l'application va s'arrêter.\r\nVeuillez ensuite patienter "
         u"quelques secondes puis la relancer.",
         true},
        {"Windows 8 correction échouée",
         [](TMachine& m) {
             m.VersionWindows = 6;
             m.PeutCorrigerWindows = true;
         },
         kMessageWindows, true},
        {"Windows 8 genre indéfini",
         [](TMachine& m) {
             m.VersionWindows = 6;
             m.GenreIndefini = true;
         },
         u""},
        {"sans document XML", [](TMachine& m) { m.SansDocumentXml = true; },
         kMessageMsxml + u"Code = 0"},
        {"XML sans déclaration", [](TMachine& m) { m.SansDeclarationXml = true; },
         kMessageMsxml + u"Code = 1"},
        {"2025 sans ICU",
         [](TMachine& m) {
             m.IcuChargee = false;
             m.Version = TypeVersion::Create({2025});
         },
         u""},
        {"2025.1 sans ICU",
         [](TMachine& m) {
             m.IcuChargee = false;
             m.Version = TypeVersion::Create({2025, 1});
         },
         u"La bibliothèque ICU (International Components for Unicode) n'est pas chargée."},
        {"2026 avec ICU", [](TMachine& m) { m.Version = TypeVersion::Create({2026}); }, u""},
        {"pays illisible", [](TMachine& m) { m.EchecLecturePays = true; },
         u"Installation incorrecte."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TMachine machine;
        c.Preparer(machine);
        TypeRestrictionsApiWindows r = restrictions;
        r.VersionWine = machine.VersionWine;
        r.PeutCorrigerVersionWindows = machine.PeutCorrigerWindows;
        RestrictionsApiWindows::DefinirRestrictions(r);
        textes.clear();
        // Registered again for each application: its end takes the registry down.
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        Ref<IInformationApplication> information(Creer<TInformationApplication>(
            u"PRODUIT", u"DARUDERERADUHTTP", machine.Version, ITALIE));
        {
            TApplicationCommuneEssai app(information.Get(), machine);
            app.Execute();
            EXPECT_EQ(c.Reconfigure, app.reconfigure);
            EXPECT_EQ(c.Message.empty(), app.servicesEnService);
        }
        EXPECT_EQ(c.Message.empty() ? std::vector<String>{} : std::vector<String>{c.Message},
                  textes);
        if (c.Message.empty()) {
            const Ref<IDossierSpecial> dossiersCas(Creer<TDossierSpecial>(information.Get()));
            EXPECT_TRUE(std::filesystem::is_regular_file(
                plateforme::EnUtf8(dossiersCas->GetDossierApplication()) +
                "Journaux/JournalOperations/JournalOperations.xml"));
        }
        for (const TGUID& iid : kServicesCommuns)
            EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(iid));
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }
    RestrictionsApiWindows::DefinirRestrictions(restrictions);
    FreeAndNil(application);
    if (!societeExistait) std::filesystem::remove_all(societe);
}
