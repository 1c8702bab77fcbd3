#pragma once
// The discovery of the configuration script address that the network announces (WPAD), as
// a treatment of the configuration watcher: a worker looks, the step adds what it found.
// Here only the DNS record answers (the name "wpad" in each search domain); DHCP answers
// nothing.

#include "http/client/TraitementConfigClientsHttp.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <string>

// The auto-detection kinds.
constexpr uint32_t WINHTTP_AUTO_DETECT_TYPE_DHCP = 1;
constexpr uint32_t WINHTTP_AUTO_DETECT_TYPE_DNS_A = 2;

namespace TraitementWpad {

// The resolver's configuration file whose search domains are tried (a setting, for tests).
extern std::string FichierConfigResolveur;

// "http://wpad.<domain>/wpad.dat" for the first search domain whose name "wpad" resolves,
// when ACible holds WINHTTP_AUTO_DETECT_TYPE_DNS_A; false and AUrl empty otherwise.
bool DetecterUrlConfigProxies(uint32_t ACible, String& AUrl);

} // namespace TraitementWpad

class TThreadWpad : public TThreadTraitementConfigClientsHttp {
    KT_CLASSE(TThreadWpad, TThreadTraitementConfigClientsHttp)
public:
    TThreadWpad(TThreadConfigClientsHttp* AThreadConfig, uint32_t ACible);
    // Read once the thread has ended.
    const String& Url() const { return FUrl; }

protected:
    void Execute() override;

private:
    uint32_t FCible;
    String FUrl;
};

class TTraitementWpad : public TTraitementConfigClientsHttp {
    KT_CLASSE(TTraitementWpad, TTraitementConfigClientsHttp)
public:
    // Creates and starts the worker.
    TTraitementWpad(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                    uint32_t ACible);

    void Traiter(TypeConfigClientsHttp& AConfig) override;
};
