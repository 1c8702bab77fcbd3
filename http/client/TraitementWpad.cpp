#include "http/client/TraitementWpad.h"

#include "http/client/Type_ConfigClientsHttp.h"
#include "platform/system/ResolveurDns.h"

std::string TraitementWpad::FichierConfigResolveur = plateforme::kFichierConfigResolveur;

bool TraitementWpad::DetecterUrlConfigProxies(uint32_t ACible, String& AUrl) {
    AUrl.clear();
    if ((ACible & WINHTTP_AUTO_DETECT_TYPE_DNS_A) == 0) return false;
    for (const std::string& domaine : plateforme::DomainesRechercheDns(FichierConfigResolveur)) {
        const std::string nom = "wpad." + domaine;
        if (plateforme::NomDnsResolu(nom)) {
            AUrl = plateforme::DeUtf8("http://" + nom + "/wpad.dat");
            return true;
        }
    }
    return false;
}

KT_DEFINIR_CLASSE(TThreadWpad, TThreadTraitementConfigClientsHttp)

TThreadWpad::TThreadWpad(TThreadConfigClientsHttp* AThreadConfig, uint32_t ACible)
    : TThreadTraitementConfigClientsHttp(AThreadConfig), FCible(ACible) {}

void TThreadWpad::Execute() {
    try {
        TraitementWpad::DetecterUrlConfigProxies(FCible, FUrl);
    } catch (...) {
        // Nothing found is not reported.
        FUrl.clear();
    }
}

KT_DEFINIR_CLASSE(TTraitementWpad, TTraitementConfigClientsHttp)

TTraitementWpad::TTraitementWpad(IReveilThread* AReveilThread,
                                 TThreadConfigClientsHttp* AThreadConfig, uint32_t ACible)
    : TTraitementConfigClientsHttp(AReveilThread) {
    DemarrerThread(new TThreadWpad(AThreadConfig, ACible));
}

void TTraitementWpad::Traiter(TypeConfigClientsHttp& AConfig) {
    if (GetAcheve() || !ThreadTermine()) return;
    const String& url = static_cast<TThreadWpad*>(FThread)->Url();
    if (!url.empty()) {
        if (!AConfig.GetUrlConfigProxies().empty()) {
            AConfig.AjouterUrlConfigProxiesConnue(url);
        } else {
            AConfig.SetUrlConfigProxies(url);
        }
    }
    Achever();
}
