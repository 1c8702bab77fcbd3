#include "http/client/ExceptionWinhttp.h"
#include "http/client/ServiceKorvaRequeteHttpThreadSecondaire.h"
#include "http/client/SessionsClientsHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "platform/system/RequetesHttp.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;

// Keeps what reached TraiterReponse, the exception included (it takes it over).
class TServiceEssai : public TServiceRequeteHttpThreadSecondaire {
public:
    TServiceEssai() : TServiceRequeteHttpThreadSecondaire(true) {}
    void Lancer(TThreadRequeteHttp* AThread) {
        FTravailleur = AThread;
        AThread->Start();
    }
    // What the idle turn does once the thread has ended.
    void Terminer() {
        FTravailleur->WaitFor();
        Executer();
    }
    bool Recue = false;
    std::string Corps;
    std::vector<TypeEnteteReponse> Entetes;
    std::unique_ptr<Exception> Erreur;

protected:
    void TraiterReponse(const std::vector<uint8_t>& AReponse, const String&,
                        const TypeTabEntetesReponse& AEntetes,
                        std::unique_ptr<Exception> AException) override {
        Recue = true;
        Corps.assign(AReponse.begin(), AReponse.end());
        Entetes = AEntetes;
        Erreur = std::move(AException);
    }
};

class RequeteHttpThreadSecondaire : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(essais::DossierDuTestEnCours("config"));
        TypeInfoProxyHttp::SetConfigProxyParDefaut(
            TypeInfoProxyHttp{plateforme::kSansProxy, u"", u""});
        FThread = Creer<TThreadConfigClientsHttp>(
            DeUtf8(essais::DossierDuTestEnCours("config")) + u"/", String(u"Essai/1.0"));
        FThread->Start();
        FThread->AttendreFinInitialisation();
        FSessions = Ref<TSessionsClientsHttp>(Creer<TSessionsClientsHttp>(FThread));
        essais::EcrireFichier(FDossierWeb + "/page", "le corps");
        essais::EcrireFichier(FDossierWeb + "/page.entetes", "X-Essai: present\nSet-Cookie: a=1");
        essais::EcrireFichier(FDossierWeb + "/vide", "");
        essais::EcrireFichier(FDossierWeb + "/vide.statut", "204");
        essais::EcrireFichier(FDossierWeb + "/manque", "absent");
        essais::EcrireFichier(FDossierWeb + "/manque.statut", "404");
    }
    void TearDown() override {
        FSessions = nullptr;
        try {
            FThread->ArreterEtAttendre();
        } catch (...) {
        }
        FreeAndNil(FThread);
    }
    Ref<TServiceEssai> Requete(const std::string& AUrl, const String& AEntetes = String()) {
        Ref<TServiceEssai> service(Creer<TServiceEssai>());
        service->Lancer(Creer<TThreadRequeteHttp>(
            FSessions.Get(), DeUtf8(AUrl), u"POST", AEntetes, std::vector<uint8_t>{'x'},
            std::vector<String>{u"X-Essai", u"X-Absent"}, 5000, 5000, 5000, 5000));
        service->Terminer();
        return service;
    }

    std::string FDossierWeb = essais::DossierDuTestEnCours("web");
    essais::TServeurHttpEssai FServeur{FDossierWeb};
    TThreadConfigClientsHttp* FThread = nullptr;
    Ref<TSessionsClientsHttp> FSessions;
};

// The outcome reaches TraiterReponse on the calling thread: a 2xx without exception, another
// status as an exception of its status text, a failure of the request as its own exception.
TEST_F(RequeteHttpThreadSecondaire, IssueDeLaRequete) {
    struct Cas {
        std::string Chemin;
        std::string Corps;
        const char* Erreur; // null: none
    };
    const std::string base = FServeur.Url();
    const Cas cas[] = {
        {base + "page", "le corps", nullptr},
        {base + "vide", "", nullptr},
        {base + "manque", "absent", "Not Found"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Chemin);
        Ref<TServiceEssai> s = Requete(c.Chemin);
        ASSERT_TRUE(s->Recue);
        EXPECT_EQ(s->Corps, c.Corps);
        if (c.Erreur) {
            ASSERT_TRUE(s->Erreur);
            EXPECT_EQ(EnUtf8(s->Erreur->Message), c.Erreur);
        } else {
            EXPECT_FALSE(s->Erreur) << EnUtf8(s->Erreur->Message);
        }
    }
    // An address that does not cut: the client's own failure.
    Ref<TServiceEssai> s = Requete("pas une adresse");
    ASSERT_TRUE(s->Recue);
    ASSERT_TRUE(s->Erreur);
    EXPECT_NE(dynamic_cast<EExceptionWinhttp*>(s->Erreur.get()), nullptr)
        << EnUtf8(s->Erreur->Message);
}

// The wanted headers read their values, an absent one empty; the user of the address goes as
// a Basic authorisation after the caller's own lines.
TEST_F(RequeteHttpThreadSecondaire, EntetesEtUtilisateurDeLAdresse) {
    const std::string port = std::to_string(FServeur.Port());
    Ref<TServiceEssai> s =
        Requete("http://alice:secret@127.0.0.1:" + port + "/page?q=1", u"X-Appelant: oui");
    ASSERT_FALSE(s->Erreur) << EnUtf8(s->Erreur->Message);
    ASSERT_EQ(s->Entetes.size(), 2u);
    EXPECT_EQ(s->Entetes[0].Nom, u"X-Essai");
    EXPECT_EQ(s->Entetes[0].Valeur, u"present");
    EXPECT_EQ(s->Entetes[1].Valeur, u"");
    EXPECT_EQ(FServeur.Requetes().back(), "/page?q=1");
    EXPECT_EQ(FServeur.Authentifications().back(), "Basic YWxpY2U6c2VjcmV0");
}

} // namespace
