/*
 * Checks the watcher of a single file against real files. A background thread notes changes of the
 * last-write time, and Executer, called by the test in place of the application's turns, passes
 * them on to a handler that counts notices and errors. Since the thread works at its own pace, the
 * tests poll until it has caught up before they call Executer. They set file dates explicitly, so
 * that two writes close together still differ.
 */
#include "foundation/services/SurveillantModificationFichier.h"

#include "platform/rtl/DateHeure.h"
#include "platform/system/NotificationChangement.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>

namespace {

class TTraitementEssai : public TObjetInterfacable,
                         public virtual ITraitementSurModificationFichier {
    KT_CLASSE(TTraitementEssai, TObjetInterfacable)
public:
    TTraitementEssai() : TObjetInterfacable(true) {}
    void SurModificationFichier(const String&) override { ++Modifications; }
    void SurErreurSurveillance(const String&, Exception* AErreur) override {
        ++Erreurs;
        // The message is copied, so the test does not depend on how long the exception object
        // lives.
        DernierMessage = AErreur->Message;
    }
    int Modifications = 0;
    int Erreurs = 0;
    String DernierMessage;
};

// Gives the file a last-write time of its own, seconds apart from any other.
void DaterFichier(const std::string& chemin, time_t secondes) {
    // The first entry is the access time, the second the modification time; the nanoseconds are
    // zero in both.
    const timespec temps[2] = {{secondes, 0}, {secondes, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, chemin.c_str(), temps, 0));
}

class Surveillance : public ::testing::Test {
protected:
    void SetUp() override {
        dossier_ = essais::DossierEssai() + "/surveille";
        mkdir(dossier_.c_str(), 0700);
        fichier_ = dossier_ + "/parametres.xcfg";
        // The file is there before the watcher is created, so the watch does not begin with a
        // missing file.
        essais::EcrireFichier(fichier_, "a");
        traitement_ = Ref<ITraitementSurModificationFichier>(Creer<TTraitementEssai>());
        surveillant_ =
            Creer<TSurveillantModificationFichier>(plateforme::DeUtf8(fichier_), traitement_.Get(),
                                                   plateforme::FILE_NOTIFY_CHANGE_LAST_WRITE);
        // Keeps the watcher alive through its interface, while surveillant_ stays a plain pointer
        // for the calls that are not part of that interface.
        service_ = Ref<IServiceKorva>(surveillant_);
        AttendreSurveillanceActive();
    }

    // The watch begins some time after its thread starts: touch the file until the thread
    // has seen a change, so that the test's own changes cannot be missed.
    void AttendreSurveillanceActive() {
        ASSERT_TRUE(essais::AttendreQue([&] {
            TThreadNotificationsFichier* thread = surveillant_->ThreadSurveillance();
            if (thread != nullptr && thread->FFichierModifie.load() != 0) return true;
            // Each poll moves the date on by 10 seconds, so that every touch is a real change of
            // the last-write time.
            DaterFichier(fichier_, date_ += 10);
            return false;
        }));
    }

    TTraitementEssai* Traitement() { return dynamic_cast<TTraitementEssai*>(traitement_.Get()); }

    // True once the watching thread has seen the file as it is now.
    bool ThreadAJour() {
        TDateTime date;
        TThreadNotificationsFichier* thread = surveillant_->ThreadSurveillance();
        // The dates are floating-point values, hence the tolerance. The dates set here are whole
        // seconds, and one second is about 1.2e-5 even as a fraction of a day, far above 1e-9.
        return thread != nullptr &&
               plateforme::DateDerniereEcriture(plateforme::DeUtf8(fichier_), date) &&
               std::fabs(thread->DerniereDateVue() - date) < 1e-9;
    }

    std::string dossier_, fichier_;
    // Starts 100,000,000 seconds before the earliest date the tests set, so the 10-second steps of
    // the start-up polling do not run into those dates.
    time_t date_ = 900000000;
    Ref<ITraitementSurModificationFichier> traitement_;
    TSurveillantModificationFichier* surveillant_ = nullptr;
    Ref<IServiceKorva> service_;
};

} // namespace

KT_DEFINIR_CLASSE(TTraitementEssai, TObjetInterfacable, ITraitementSurModificationFichier)

TEST_F(Surveillance, DeuxEcrituresEntreDeuxToursDonnentUnSeulAvis) {
    essais::EcrireFichier(fichier_, "b");
    DaterFichier(fichier_, 1000000000);
    essais::EcrireFichier(fichier_, "c");
    DaterFichier(fichier_, 1000000100);
    ASSERT_TRUE(essais::AttendreQue([&] { return ThreadAJour(); }));
    service_->Executer();
    // The first call used up the pending change, so this one has nothing to report.
    service_->Executer();
    EXPECT_EQ(1, Traitement()->Modifications);

    // Detached: no more notices.
    DaterFichier(fichier_, 1000000200);
    ASSERT_TRUE(essais::AttendreQue([&] { return ThreadAJour(); }));
    // Detached while a change already seen is still pending: the next Executer must not deliver
    // even that one.
    surveillant_->DetacherTraitement();
    service_->Executer();
    EXPECT_EQ(1, Traitement()->Modifications);
}

TEST_F(Surveillance, FichierDisparuSignaleUneFoisPuisRedemarre) {
    surveillant_->DefinirDelaiRedemarrage(0);
    service_->Executer();
    ASSERT_EQ(1, Traitement()->Modifications); // the changes made to start the watch
    Traitement()->Modifications = 0;
    ASSERT_EQ(0, unlink(fichier_.c_str()));
    // Writes into the same folder after the removal, which gives the watch an event to react to;
    // the thread then ends because it cannot read the file's date.
    essais::EcrireFichier(dossier_ + "/autre.txt", "x");
    ASSERT_TRUE(essais::AttendreQue([&] {
        TThreadNotificationsFichier* thread = surveillant_->ThreadSurveillance();
        return thread != nullptr && thread->Finished();
    }));
    // Reports the failure of the ended thread once and lets go of that thread.
    service_->Executer();
    EXPECT_EQ(1, Traitement()->Erreurs);
    EXPECT_NE(String::npos, Traitement()->DernierMessage.find(u"Erreur interne (GetFileTime"));
    EXPECT_EQ(nullptr, surveillant_->ThreadSurveillance());

    service_->Executer(); // sets the restart moment
    EXPECT_EQ(nullptr, surveillant_->ThreadSurveillance());
    // Even with a delay of 0 the restart takes more than one turn. The file is still missing when
    // the new thread appears, and the error count stays at 1.
    ASSERT_TRUE(essais::AttendreQue([&] {
        service_->Executer();
        return surveillant_->ThreadSurveillance() != nullptr;
    }));
    EXPECT_EQ(1, Traitement()->Erreurs);

    // Watching again.
    essais::EcrireFichier(fichier_, "retour");
    AttendreSurveillanceActive();
    service_->Executer();
    // One notice since the counter was reset: the changes made while waiting are merged.
    EXPECT_EQ(1, Traitement()->Modifications);
}
