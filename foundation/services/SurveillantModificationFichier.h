#pragma once
// Watching one file: a worker thread waits on the changes of the file's folder and flags
// the file's own changes; an idle service reports them on the main thread, and replaces a
// failed watching thread after a while.

#include "foundation/services/KtThread.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/DateHeure.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace plateforme {
class TEvenement;
}

class ITraitementSurModificationFichier : public virtual IInterface {
    KT_INTERFACE(ITraitementSurModificationFichier, "{F9C0B44C-F326-4FCD-92A9-3C487FFD629D}")
public:
    virtual void SurModificationFichier(const String& ANomFichier) = 0;
    // The exception belongs to the watching thread and lives only during the call.
    virtual void SurErreurSurveillance(const String& ANomFichier, Exception* AErreur) = 0;
};

class IServiceKorvaSurveillantModificationFichier : public virtual IServiceKorva {
    KT_INTERFACE(IServiceKorvaSurveillantModificationFichier,
                 "{FD275EEC-342D-4AD1-BDD2-385D62B09594}")
public:
    // Drops the handler: no more notices.
    virtual void DetacherTraitement() = 0;
};

class TThreadNotificationsFichier : public TKtThread {
    KT_CLASSE(TThreadNotificationsFichier, TKtThread)
public:
    TThreadNotificationsFichier(const String& ANomFichier, uint32_t AFlagNotifications);
    ~TThreadNotificationsFichier() override;

    // Stops the thread and waits for its end.
    void Arreter();

    // Set by the thread when the file changed; read and cleared by the main thread.
    std::atomic<int32_t> FFichierModifie{0};

    // The file's last-write time as the thread last saw it.
    TDateTime DerniereDateVue() const { return FLastWriteTime.load(); }

protected:
    void Execute() override;

private:
    String FNomFichier;
    std::unique_ptr<plateforme::TEvenement> FEventFinThreadPrincipal;
    std::atomic<double> FLastWriteTime{0};
    uint32_t FFlagNotifications;
};

class TSurveillantModificationFichier : public TServiceKorvaNonReentrant,
                                        public virtual IServiceKorvaSurveillantModificationFichier {
    KT_CLASSE(TSurveillantModificationFichier, TServiceKorvaNonReentrant)
public:
    // A failed watching thread is replaced after this many milliseconds.
    static constexpr int64_t DelaiRedemarrageParDefaut = 60000;

    TSurveillantModificationFichier(const String& ANomFichier,
                                    ITraitementSurModificationFichier* ATraitement,
                                    uint32_t AFiltreNotifications);
    ~TSurveillantModificationFichier() override;

    bool Executer() override;
    void DetacherTraitement() override;

    void DefinirDelaiRedemarrage(int64_t ADelai) { FDelaiRedemarrage = ADelai; }
    TThreadNotificationsFichier* ThreadSurveillance() const { return FThread; }

private:
    void DemarrerThread();

    TThreadNotificationsFichier* FThread = nullptr; // owned
    Ref<ITraitementSurModificationFichier> FTraitement;
    String FNomFichier;
    uint64_t FMomentRedemarrage = 0;
    uint32_t FFiltreNotifications;
    int64_t FDelaiRedemarrage = DelaiRedemarrageParDefaut;
};
