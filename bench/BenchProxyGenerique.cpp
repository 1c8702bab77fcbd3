// One call through a generic proxy and back in one process, without a channel: the
// caller's arguments packed into a frame, serialised, read by the receiving proxy, the real
// implementation called from its frame, the results serialised back and read into the
// caller's variables. Beside it, the same call made directly on the implementation (one
// virtual call): the ratio is the cost of the generic road over a direct call.

#include "bench/RapportRatios.h"
#include "communication/Modules.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/SerialisationAuto.h"
#include "foundation/Modules.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "platform/rtl/Modules.h"
#include "serialization/Modules.h"
#include "serialization/formats/ContexteSerialisation.h"
#include "windows/Modules.h"

#include <benchmark/benchmark.h>

namespace {

// A single method whose signature mixes the cases a proxy must carry: two strings and an integer
// going in, an integer reference going both ways, and a string coming back as the result.
class IBancAccueil : public virtual IInterface {
    KT_INTERFACE(IBancAccueil, "{0D6B2E71-93A4-4C1F-8E25-7A3B9C4D5E60}")
public:
    virtual String Saluer(const String& ANom, const String& AVille, int32_t AAge,
                          int32_t& ACompteur) = 0;
};

} // namespace

// Stands at global scope, which is why the anonymous namespace is closed before it and reopened
// after it.
KT_INFOS_INTERFACE(IBancAccueil, IInterface, KT_METHODE(Saluer, ANom, AVille, AAge, ACompteur))

namespace {

class TAccueil : public TObjetInterfacable, public virtual IBancAccueil {
    KT_CLASSE(TAccueil, TObjetInterfacable)
public:
    TAccueil() : TObjetInterfacable(true) {}
    String Saluer(const String& ANom, const String& AVille, int32_t AAge,
                  int32_t& ACompteur) override {
        // The reference is read as well as written, so the caller's value must travel out with the
        // request and the new one back with the answer: from 0, two calls with 3 give 3, then 6.
        ACompteur += AAge;
        return ANom + u", " + AVille;
    }
};

// Hands each request to the receiving list, as an interlocutor would.
class TInvocateurDirect : public TObjetInterfacable, public virtual IInvocateurService {
    KT_CLASSE(TInvocateurDirect, TObjetInterfacable)
public:
    // Keeps the list as a bare pointer, so the list must outlive this object. BM_Proxy declares
    // its list before the calling proxy, and locals are destroyed in reverse order.
    explicit TInvocateurDirect(TListeProxiesServicesInvocables* AReception)
        : TObjetInterfacable(true), FReception(AReception),
          FContexte(Creer<TContexteSerialisation>(nullptr)) {}
    uint32_t GetTypeDeClient() override { return 128; }
    bool GetSansAttenteReponse() override { return false; }
    Ref<IContexteSerialisation> GetContexteSerialisation() override { return FContexte; }
    // Answers synchronously on the caller's thread: the receiving list runs the method and its
    // answer is in AReponse before this returns. No channel, queue or thread switch enters the
    // measured time.
    void Invoquer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                  TBytes& ARequete, uint32_t AOptions, bool) override {
        AReponse = FReception->InvoquerService(AGuidService, AIndiceMethode, ARequete, {}, nullptr,
                                               FContexte.Get(), AOptions);
    }

private:
    TListeProxiesServicesInvocables* FReception;
    // One context, created once and used for the object's whole life: GetContexteSerialisation
    // hands it out, and Invoquer passes the same one to the receiving list.
    Ref<IContexteSerialisation> FContexte;
};

} // namespace

KT_DEFINIR_CLASSE(TAccueil, TObjetInterfacable, IBancAccueil)
KT_DEFINIR_CLASSE(TInvocateurDirect, TObjetInterfacable, IInvocateurService)

namespace {

// Built once at namespace scope, so creating the arguments is not timed. The concatenated result,
// on the other hand, is built anew by each call on both sides, direct and proxied.
const String kNom = u"Bérénice Delacour-Martin";
const String kVille = u"Saint-Étienne";

// The baseline: the target is reached through its interface, with the same arguments as in
// BM_Proxy, so the two loops differ only in what stands behind `accueil`.
void BM_Direct(benchmark::State& AEtat) {
    Ref<IBancAccueil> accueil(static_cast<IBancAccueil*>(Creer<TAccueil>()));
    int32_t compteur = 0;
    for (auto _ : AEtat)
        benchmark::DoNotOptimize(accueil->Saluer(kNom, kVille, 3, compteur));
    benchmark::DoNotOptimize(compteur);
}

// Sets up both ends before timing: a receiving proxy around the real object, placed in a list, and
// a calling proxy whose invoker hands requests straight to that list.
void BM_Proxy(benchmark::State& AEtat) {
    plateforme::DeclarerInterfaceInvocable<IBancAccueil>();
    Ref<IBancAccueil> cible(static_cast<IBancAccueil*>(Creer<TAccueil>()));
    TListeProxiesServicesInvocables reception;
    reception.AjouterProxy(ProxyGeneriqueServiceInvocable::CreerPourCible(
                               TypeInfo<Ref<IBancAccueil>>(), cible.Get(), TYPE_CLIENT_TOUS)
                               .Get());
    Ref<TProxyGeneriqueServiceInvocable> appelant(Creer<TProxyGeneriqueServiceInvocable>(
        SerialisationAuto::DecrireInterface<IBancAccueil>().Get(), TYPE_CLIENT_TOUS, false));
    appelant->SetInvocateur(Ref<IInvocateurService>(Creer<TInvocateurDirect>(&reception)).Get());
    // The calling proxy is asked for the service's own interface, so the loop below is written
    // exactly as in the direct case.
    Ref<IBancAccueil> accueil =
        Interroger<IBancAccueil>(static_cast<IProxyServiceInvocable*>(appelant.Get()));
    int32_t compteur = 0;
    for (auto _ : AEtat)
        benchmark::DoNotOptimize(accueil->Saluer(kNom, kVille, 3, compteur));
    // Proves that the reference parameter made the round trip each time: after 1000 iterations the
    // counter must be 3000. A value lost on the way out or back would give another total.
    if (compteur != 3 * static_cast<int32_t>(AEtat.iterations()))
        AEtat.SkipWithError("le compteur n'est pas revenu");
}

} // namespace

// The segment before the slash is what main passes to bancs::Principal as the pair to compare, so
// a rename here must be repeated there.
BENCHMARK(BM_Direct)->Name("AppelDirect/Saluer");
BENCHMARK(BM_Proxy)->Name("AppelProxy/Saluer");

int main(int argc, char** argv) {
    plateforme::InitialiserModules({plateforme::ModulesPlateforme(), ModulesFoundation(),
                                    ModulesSerialization(), ModulesWindows(),
                                    ModulesCommunication()});
    // The result is kept in a variable because the modules must be finalised after the benchmarks
    // have run and before main returns.
    const int resultat = bancs::Principal(argc, argv, {{"AppelDirect", "AppelProxy"}});
    plateforme::FinaliserModules();
    return resultat;
}
