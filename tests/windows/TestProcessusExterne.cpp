#include "windows/ProcessusExterne.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/Processus.h"
#include "tests/support/EnfantEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "windows/I_Handle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>
#include <vector>

using namespace plateforme;

namespace {

const String kEnfant = DeUtf8(KT_CHEMIN_ENFANT_ESSAI);

// A waiting service that counts the disabling of the windows and, when asked, says at once
// that the application stops.
class TAttenteEssai : public TAttenteBloquante {
    KT_CLASSE(TAttenteEssai, TAttenteBloquante)
public:
    void Attendre(IConditionFinDAttente* ACondition, int64_t ADelaiMaxAvantVerif) override {
        DelaiVerif = ADelaiMaxAvantVerif;
        if (Arret)
            ACondition->EstAtteinte(true, false);
        else
            TAttenteBloquante::Attendre(ACondition, ADelaiMaxAvantVerif);
    }
    void* DesactiverFenetres() override {
        ++Desactivees;
        return this;
    }
    void ReactiverFenetres(void* AFenetres) override {
        if (AFenetres == this) --Desactivees;
    }
    bool Arret = false;
    int Desactivees = 0;
    int64_t DelaiVerif = 0;
};

class ProcessusExterneEssai : public essais::EssaiAvecEnfant {};

} // namespace

KT_DEFINIR_CLASSE(TAttenteEssai, TAttenteBloquante)

// Each way of waiting: a program that ends in time gives its code, one that outlives its
// deadline is stopped and gives 1460.
TEST_F(ProcessusExterneEssai, CodeDeSortieEtDelai) {
    for (const bool avecAttente : {false, true}) {
        SCOPED_TRACE(avecAttente ? "service d'attente" : "attente bloquante");
        Ref<IAttente> ref(Creer<TAttenteEssai>());
        auto* attente = dynamic_cast<TAttenteEssai*>(ref.Get());
        IAttente* service = avecAttente ? ref.Get() : nullptr;
        uint32_t code = 99;

        setenv("KT_ENFANT_CODE", "3", 1);
        EXPECT_TRUE(ProcessusExterne::LancerEtAttendre(kEnfant, u"", u"", u"open", false, 1, true,
                                                       nullptr, code, service, 0));
        EXPECT_EQ(code, 3u);

        setenv("KT_ENFANT_BLOQUER", "1", 1);
        EXPECT_FALSE(ProcessusExterne::LancerEtAttendre(kEnfant, u"", u"", u"", false, 1, true,
                                                        nullptr, code, service, 200));
        EXPECT_EQ(code, CodeSortieDelaiDepasse);
        unsetenv("KT_ENFANT_BLOQUER");

        if (avecAttente) {
            EXPECT_EQ(attente->DelaiVerif, 1000);
            EXPECT_EQ(attente->Desactivees, 0); // enabled again
        }
    }
}

TEST_F(ProcessusExterneEssai, ArretDeLApplicationPendantLAttente) {
    setenv("KT_ENFANT_BLOQUER", "1", 1);
    Ref<IAttente> ref(Creer<TAttenteEssai>());
    auto* attente = dynamic_cast<TAttenteEssai*>(ref.Get());
    attente->Arret = true;
    uint32_t code = 0;
    EXPECT_EQ(u"Arrêt de l'application en cours...", essais::MessageDe<EAbort>([&] {
                  ProcessusExterne::LancerEtAttendre(kEnfant, u"", u"", u"", false, 1, true,
                                                     nullptr, code, ref.Get(), 0);
              }));
    EXPECT_EQ(attente->Desactivees, 0);
}

TEST_F(ProcessusExterneEssai, Condition) {
    setenv("KT_ENFANT_BLOQUER", "1", 1);
    struct Cas {
        bool Arret;
        int32_t Delai;
        uint64_t Resultat;
        uint32_t CodeFinal;
    };
    // A deadline already past (1 ms, tested once it has gone by) or a stop of the application.
    const Cas cas[] = {
        {false, 1, (uint64_t{1} << 32) | 1460u, 1460u},
        {true, 0, uint64_t{1} << 40, 0u},
    };
    for (const Cas& c : cas) {
        Ref<IHandle> processus = I_Handle::CreerObjHandle(INVALID_HANDLE_VALUE);
        ASSERT_TRUE(ProcessusExterne::LancerShellExecute(kEnfant, u"", u"", u"open", false, 1, true,
                                                         nullptr, processus.Get()));
        Ref<IConditionAttenteFinProcessus> ref(
            Creer<TConditionAttenteFinProcessus>(processus.Get(), c.Delai));
        auto* condition = dynamic_cast<TConditionAttenteFinProcessus*>(ref.Get());
        if (!c.Arret) {
            ASSERT_TRUE(essais::AttendreQue([&] { return condition->EstVerifiee(false); }));
        } else {
            EXPECT_FALSE(condition->EstVerifiee(false));
            EXPECT_TRUE(condition->EstVerifiee(true));
        }
        EXPECT_EQ(ref->Resultat(), c.Resultat);
        EXPECT_TRUE(condition->EstVerifiee(false)); // latched
        ASSERT_EQ(AttendreProcessus(processus->Handle(), INFINITE), WAIT_OBJECT_0);
        uint32_t code = 0;
        ASSERT_TRUE(CodeSortieProcessus(processus->Handle(), code));
        EXPECT_EQ(code, c.CodeFinal);
    }
}

// The parameters are one command-line text split as Windows splits it; the words reach the
// program unchanged, and none when the parameters are not asked for.
TEST_F(ProcessusExterneEssai, ParametresDecoupes) {
    uint32_t code = 0;
    const String parametres = u"\"un mot\" a\\\"b \"\" c$HOME;`x` 'd e'";
    ASSERT_TRUE(ProcessusExterne::LancerEtAttendre(kEnfant, parametres, u"", u"", true, 1, true,
                                                   nullptr, code, nullptr, 0));
    ASSERT_TRUE(ProcessusExterne::LancerEtAttendre(kEnfant, parametres, u"", u"", false, 1, true,
                                                   nullptr, code, nullptr, 0));
    const auto lancements = essais::LancementsEnregistres(fichier_);
    ASSERT_EQ(lancements.size(), 2u);
    EXPECT_EQ(lancements[0],
              (std::vector<std::string>{"un mot", "a\"b", "", "c$HOME;`x`", "'d", "e'"}));
    EXPECT_TRUE(lancements[1].empty());
}

TEST_F(ProcessusExterneEssai, FichierAbsent) {
    const String absent = DeUtf8(essais::SousDossierEssai("vide")) + u"/absent.exe";
    uint32_t code = 7;
    EXPECT_FALSE(ProcessusExterne::LancerShellExecute(absent, u"", u"", u"open", false, 1, false,
                                                      nullptr, nullptr));
    EXPECT_FALSE(ProcessusExterne::LancerEtAttendre(absent, u"", u"", u"open", false, 1, false,
                                                    nullptr, code, nullptr, 0));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(u"Impossible de lancer " + absent + u" (2 - " + SysErrorMessage(2) + u").",
              essais::MessageDe([&] {
                  ProcessusExterne::LancerShellExecute(absent, u"", u"", u"open", false, 1, true,
                                                       nullptr, nullptr);
              }));
    EXPECT_FALSE(ProcessusExterne::LancerShellExecute(kEnfant, u"", u"", u"print", false, 1, false,
                                                      nullptr, nullptr));
}

// Documents, folders and URLs go to the desktop's opener, here replaced by the child.
TEST_F(ProcessusExterneEssai, BureauEtExplorateur) {
    setenv("KT_LANCEUR_BUREAU", KT_CHEMIN_ENFANT_ESSAI, 1);
    const std::string dossier = essais::SousDossierEssai("un dossier");
    const std::string document = dossier + "/note 1.txt";
    essais::EcrireFichier(document, "texte");
    uint32_t code = 1;
    ASSERT_TRUE(ProcessusExterne::LancerEtAttendre(DeUtf8(document), u"", u"", u"open", true, 1,
                                                   true, nullptr, code, nullptr, 0));
    EXPECT_EQ(code, 0u);
    ASSERT_TRUE(ProcessusExterne::LancerEtAttendre(DeUtf8(dossier), u"", u"", u"explore", false, 5,
                                                   true, nullptr, code, nullptr, 0));
    ProcessusExterne::AfficherDansExplorateur(DeUtf8(document));
    ASSERT_TRUE(
        essais::AttendreQue([&] { return essais::LancementsEnregistres(fichier_).size() == 3; }));
    ProcessusExterne::AfficherDansExplorateur(DeUtf8(dossier) + u"\\");
    ASSERT_TRUE(
        essais::AttendreQue([&] { return essais::LancementsEnregistres(fichier_).size() == 4; }));
    const auto lancements = essais::LancementsEnregistres(fichier_);
    EXPECT_EQ(lancements[0], std::vector<std::string>{document});
    EXPECT_EQ(lancements[1], std::vector<std::string>{dossier});
    EXPECT_EQ(lancements[2], std::vector<std::string>{dossier});
    EXPECT_EQ(lancements[3], std::vector<std::string>{dossier + "/"});
}

// Web and mail addresses go to the desktop's opener; any other scheme is refused before
// anything starts, whatever its case.
TEST_F(ProcessusExterneEssai, SeulesLesAdressesWebEtMessagerieVontAuBureau) {
    setenv("KT_LANCEUR_BUREAU", KT_CHEMIN_ENFANT_ESSAI, 1);
    for (const String refusee : {u"file:///etc/passwd", u"smb://serveur/partage", u"ssh://hote",
                                 u"javascript://x", u"HTTP://", u"https://a\nb"}) {
        EXPECT_FALSE(ProcessusExterne::LancerShellExecute(refusee, u"", u"", u"open", false, 1,
                                                          false, nullptr, nullptr))
            << EnUtf8(refusee);
        EXPECT_EQ(plateforme::GetLastError(), plateforme::ERROR_ACCESS_DENIED) << EnUtf8(refusee);
    }
    for (const String acceptee :
         {u"https://exemple.fr/a?b=1", u"HTTP://exemple.fr", u"mailto:admin@exemple.fr"})
        EXPECT_TRUE(ProcessusExterne::LancerShellExecute(acceptee, u"", u"", u"open", false, 1,
                                                         false, nullptr, nullptr))
            << EnUtf8(acceptee);
    ASSERT_TRUE(
        essais::AttendreQue([&] { return essais::LancementsEnregistres(fichier_).size() == 3; }));
    // Detached openers record in the order they happen to run.
    auto lancements = essais::LancementsEnregistres(fichier_);
    std::sort(lancements.begin(), lancements.end());
    EXPECT_EQ(lancements, (std::vector<std::vector<std::string>>{{"HTTP://exemple.fr"},
                                                                 {"https://exemple.fr/a?b=1"},
                                                                 {"mailto:admin@exemple.fr"}}));
}
