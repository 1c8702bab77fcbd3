#pragma once
// The watcher of the HTTP clients' configuration for the tests that build a real sessions
// service on it. Its folder is the test's own, and the process-wide settings it reads (the
// machine's default proxy, the test addresses, the makers of the tests and of the script's
// evaluation) are the test's while this lives, put back when it goes.

#include "http/client/TestElemConfigClientsHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementAutoProxy.h"
#include "http/client/TraitementTestElemConfigClientsHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"
#include "platform/system/RequetesHttp.h"
#include "tests/support/Outils.h"

#include <filesystem>
#include <string>

namespace essais {

class TSurveillantConfigHttpEssai {
public:
    // No initial test address, AProxyParDefaut the machine's default proxy. With AVraisTests
    // the tests made are the real ones; otherwise only those of a maker the test defines.
    explicit TSurveillantConfigHttpEssai(
        bool AVraisTests,
        const TypeInfoProxyHttp& AProxyParDefaut = {plateforme::kSansProxy, u"", u""})
        : FProxyNomme(AProxyParDefaut.GenreConfig != plateforme::kSansProxy),
          FUrlBuiltIn(TypeConfigClientsHttp::UrlTestBuiltIn()),
          FUrlsInitiales(TThreadConfigClientsHttp::UrlsTestInitiales()) {
        TypeInfoProxyHttp::SetConfigProxyParDefaut(AProxyParDefaut);
        TThreadConfigClientsHttp::DefinirUrlsTestInitiales({});
        if (AVraisTests) TestElemConfigClientsHttp::InstallerCreation();
    }
    ~TSurveillantConfigHttpEssai() {
        Arreter();
        TraitementAutoProxy::DefinirCreation(nullptr);
        TraitementTestElemConfigClientsHttp::DefinirCreation(nullptr);
        TThreadConfigClientsHttp::DefinirUrlsTestInitiales(FUrlsInitiales);
        TypeConfigClientsHttp::SetUrlTestBuiltIn(FUrlBuiltIn);
        // The next fixture may read the machine's setting before it writes its own.
        if (FProxyNomme)
            TypeInfoProxyHttp::SetConfigProxyParDefaut(
                TypeInfoProxyHttp{plateforme::kSansProxy, u"", u""});
    }
    TSurveillantConfigHttpEssai(const TSurveillantConfigHttpEssai&) = delete;
    TSurveillantConfigHttpEssai& operator=(const TSurveillantConfigHttpEssai&) = delete;

    // The watcher started over an empty configuration folder, AUrlTest the built-in test
    // address; it stays this object's.
    TThreadConfigClientsHttp* Demarrer(const String& AUrlTest) {
        TypeConfigClientsHttp::SetUrlTestBuiltIn(AUrlTest);
        const std::string dossier = DossierDuTestEnCours("config");
        std::filesystem::remove_all(dossier);
        FThread = Creer<TThreadConfigClientsHttp>(plateforme::DeUtf8(dossier) + u"/",
                                                  String(u"Essai/1.0"));
        FThread->Start();
        FThread->AttendreFinInitialisation();
        return FThread;
    }
    // The sessions services over it must be gone.
    void Arreter() {
        if (!FThread) return;
        try {
            FThread->ArreterEtAttendre();
        } catch (...) {
        }
        FreeAndNil(FThread);
    }

private:
    bool FProxyNomme;
    String FUrlBuiltIn;
    TThreadConfigClientsHttp::TypeTabChaines FUrlsInitiales;
    TThreadConfigClientsHttp* FThread = nullptr;
};

} // namespace essais
