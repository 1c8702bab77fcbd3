/*
 * Keeps one HTTP client configuration in step with a shared file, the machine's proxy setting and
 * the copies held by callers. FConfig is guarded by FSectionCritique and carries a revision: a
 * caller's change is applied if its copy has the current revision, then the watcher thread is
 * woken. That thread steps the pending treatments, writes the file when the revision differs from
 * the one last written, and merges what other processes wrote, with FContenuDernierLu, the content
 * last known to be in the file, as common base. Before destruction the thread must be stopped and
 * waited for.
 */
#include "http/client/ThreadConfigClientsHttp.h"

#include "foundation/system/ExceptionSysteme.h"
#include "foundation/system/KtTickCount.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "http/client/TraitementConfigClientsHttp.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/Format.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/NotificationChangement.h"
#include "platform/system/ObjetsNommes.h"
#include "serialization/xml/XMLUtils.h"

#include <algorithm>
#include <mutex>

KT_CHAINE_RESSOURCE(RS_SlashInterdit, u"Un nom de serveur ne doit pas contenir le caractère \"/\"");
// Takes whole seconds, rounded up from the delay in milliseconds.
KT_CHAINE_RESSOURCE(RS_DelaiArretThreadConfigClientsHttp_D,
                    u"Le surveillant de la configuration HTTP ne s'est pas arrêté après %d "
                    u"secondes.");
KT_CHAINE_RESSOURCE(RS_EchecEcritureConfigClientsHttp_SS,
                    u"Impossible d'enregistrer la configuration HTTP dans %s : %s");
// Takes the file, then the reason; used at start, when another process changes the file, and when
// the file is read again before a write.
KT_CHAINE_RESSOURCE(RS_ConfigClientsHttpIllisible_SS,
                    u"La configuration HTTP de %s est illisible, elle n'est pas reprise : %s");

KT_CHAINE_RESSOURCE(RS_ConfigProxyParDefautIllisible_S,
                    u"Le réglage de proxy par défaut de la machine est illisible, le réglage "
                    u"précédent est conservé : %s");

KT_DEFINIR_CLASSE(EDelaiArretThreadConfigClientsHttp, Exception)
KT_DEFINIR_CLASSE(TThreadConfigClientsHttp, TKtThread)
KT_DEFINIR_CLASSE(TTraitementModifExterneConfigClientsHttp, TObjetInterfacable,
                  ITraitementModifExternePersistanceApplicatif)

std::atomic<int64_t> TThreadConfigClientsHttp::DelaiMaxArret{120000};

namespace {

using TypeTabChaines = TypeConfigClientsHttp::TypeTabChaines;

// Guards the list below, which belongs to the process and not to one watcher.
std::mutex gVerrouUrlsTest;
TypeTabChaines gUrlsTestInitiales{u"https://www.wikipedia.org/", u"https://www.mozilla.org/"};

// Builds the exception from the last system error, so it must come right after the failing call,
// before another system call replaces that error.
[[noreturn]] void LeverErreurSysteme(const Char* AFonction) {
    ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS, AFonction);
}

// Two names that differ by case alone count as one, for instance PROXY and proxy, in the list
// comparisons that follow.
bool MemeTexteSansCasse(const String& A, const String& B) {
    return plateforme::ComparerChainesLocaleSansCasse(A, B) == 0;
}

bool Contient(const TypeTabChaines& ATab, const String& AValeur) {
    return std::any_of(ATab.begin(), ATab.end(),
                       [&](const String& s) { return MemeTexteSansCasse(s, AValeur); });
}

// The entries of A missing from B, case ignored.
TypeTabChaines Difference(const TypeTabChaines& A, const TypeTabChaines& B) {
    // Keeps the order of A. With A = {a, C} and B = {c}, the result is {a}.
    TypeTabChaines resultat;
    for (const String& s : A)
        if (!Contient(B, s)) resultat.push_back(s);
    return resultat;
}

// Order and case do not count: {a, B} and {b, A} are the same list. The sizes are compared first,
// so a list that merely repeats an entry differs from the one that has it once.
bool MemeListe(const TypeTabChaines& A, const TypeTabChaines& B) {
    return A.size() == B.size() && Difference(A, B).empty() && Difference(B, A).empty();
}

// A list merged by its record's own insertion and removal.
template <class FAjouter, class FSupprimer>
void FusionnerListe(const TypeTabChaines& ABase, const TypeTabChaines& ADisque, FAjouter AAjouter,
                    FSupprimer ASupprimer) {
    // With a base {a, b} and a file {b, c}, c is added and a is removed; an entry d that our
    // record alone holds is left as it is. The two sets have no entry in common, so the order of
    // the loops does not matter.
    for (const String& ajoute : Difference(ADisque, ABase))
        AAjouter(ajoute);
    for (const String& retire : Difference(ABase, ADisque))
        ASupprimer(retire);
}

// The content of a configuration before any file: what every process starts from, and so
// the base of a merge with a file that holds no configuration yet.
std::unique_ptr<TypeConfigClientsHttp> ConfigInitiale() {
    // Builds a new record at each call, so the caller may fill it from a file without touching
    // another one.
    auto config = std::make_unique<TypeConfigClientsHttp>();
    // In a Windows bypass list, <local> stands for the server names without a dot.
    for (const Char* serveur : {u"127.0.0.1", u"localhost", u"<local>"})
        config->AjouterExceptionProxiesConnue(serveur);
    for (const String& url : TThreadConfigClientsHttp::UrlsTestInitiales())
        config->AjouterUrlTest(url);
    return config;
}

// Whether the file holds a configuration at all: one set aside as unreadable, or gone, tells
// nothing of what another process wanted, and must not read as every entry removed.
bool AvecConfiguration(const Ref<IElementXml>& ARacine) {
    // A null root also answers false.
    return ARacine && XMLUtils::SelectionnerNoeud(ARacine, u"Version1");
}

} // namespace

// --- the lock, held for one scope -------------------------------------------------------

class TThreadConfigClientsHttp::TVerrou {
public:
    // The section is left on whichever way out of the scope, an exception thrown by a change
    // included.
    explicit TVerrou(plateforme::TSectionCritique& ASection) : s_(ASection) { s_.Entrer(); }
    ~TVerrou() { s_.Sortir(); }
    // A copy would leave the section twice for one entry.
    TVerrou(const TVerrou&) = delete;
    TVerrou& operator=(const TVerrou&) = delete;

private:
    plateforme::TSectionCritique& s_;
};

// --- settings ---------------------------------------------------------------------------

TypeTabChaines TThreadConfigClientsHttp::UrlsTestInitiales() {
    // Returns a copy made under the mutex, so the caller can go through it without holding
    // anything.
    std::lock_guard<std::mutex> verrou(gVerrouUrlsTest);
    return gUrlsTestInitiales;
}

// Affects the records built afterwards. To have a watcher start with these addresses, call it
// before creating that watcher, whose constructor reads them.
void TThreadConfigClientsHttp::DefinirUrlsTestInitiales(const TypeTabChaines& AUrls) {
    std::lock_guard<std::mutex> verrou(gVerrouUrlsTest);
    gUrlsTestInitiales = AUrls;
}

// --- construction -----------------------------------------------------------------------

TThreadConfigClientsHttp::TThreadConfigClientsHttp(const String& ANomDossierFichierConfig,
                                                   const String& AUserAgent)
    : TKtThread(nullptr, true), FEvenement(std::make_unique<plateforme::TEvenement>(false, false)),
      FNomDossierASurveiller(ANomDossierFichierConfig) {
    // Without this event the loop could not be woken, so construction fails at once.
    if (!FEvenement->Valide()) LeverErreurSysteme(u"CreateEvent");
    const TypeRestrictionsApiWindows restrictions = RestrictionsApiWindows::Restrictions();
    FConfig.SetUserAgent(AUserAgent);
    FConfig.SetUtiliserVersionsTLSDuSysteme(restrictions.UtiliserVersionsTLSDuSysteme);
    FConfig.SetSansSupportTls1_3(restrictions.WinhttpSansSupportTls1_3);
    // The initial entries are inserted one by one instead of replacing FConfig, which would lose
    // the user agent and the TLS settings just stored.
    const std::unique_ptr<TypeConfigClientsHttp> initiale = ConfigInitiale();
    for (const String& serveur : initiale->GetTabExceptionsProxiesConnues())
        FConfig.AjouterExceptionProxiesConnue(serveur);
    for (const String& url : initiale->GetTabUrlTest())
        FConfig.AjouterUrlTest(url);
    // Same initial entries as FConfig, so they do not pass for local changes if a merge takes this
    // content as its base.
    FContenuDernierLu = ConfigInitiale();
}

// The thread was stopped and waited for (Free) before the destructors run.
TThreadConfigClientsHttp::~TThreadConfigClientsHttp() = default;

// --- control ----------------------------------------------------------------------------

void TThreadConfigClientsHttp::SignalerEvenement() {
    // An event does not count its signals: several requests may be served by one pass. That is
    // enough, because a pass looks at the whole list of treatments and at the current revision.
    if (!FEvenement->Signaler()) LeverErreurSysteme(u"SetEvent");
}

void TThreadConfigClientsHttp::AjouterTraitement(ITraitementConfigClientsHttp* ATraitement) {
    {
        // The lock covers the insertion alone. The signal comes after it, so the woken watcher
        // finds the treatment in the list and does not run straight into a lock still held.
        TVerrou verrou(FSectionCritique);
        FTraitementsEnCours.emplace_back(ATraitement);
    }
    SignalerEvenement();
}

// The flag is stored before the signal, so the pass that it wakes sees it. The call does not wait,
// and the loop goes on while treatments remain.
void TThreadConfigClientsHttp::DemanderArret() {
    FArretDemande.store(1);
    SignalerEvenement();
}

// Asks for the stop and waits for a limited time. When the delay runs out it raises and the thread
// is still running, so the object must not be destroyed then.
void TThreadConfigClientsHttp::ArreterEtAttendre(int64_t ADelai) {
    // Zero or a negative delay means the default of the process, 120000 ms unless changed.
    const int64_t delai = ADelai > 0 ? ADelai : DelaiMaxArret.load();
    DemanderArret();
    if (ThreadID() == 0) return; // never started
    // WaitFor takes no time limit, so the handle is waited for first and WaitFor is called once
    // the thread has ended.
    plateforme::TObjetAttente* objets[] = {&Handle()};
    switch (plateforme::AttendrePlusieurs(objets, KtTickCount::DelaiVersTimeout(delai))) {
    case plateforme::WAIT_OBJECT_0:
        WaitFor();
        return;
    case plateforme::WAIT_TIMEOUT:
        // Rounds up to seconds: 1500 ms give 2499 / 1000 = 2, and 120000 ms give 120.
        throw EDelaiArretThreadConfigClientsHttp(Format(
            RS_DelaiArretThreadConfigClientsHttp_D, {static_cast<int32_t>((delai + 999) / 1000)}));
    default:
        LeverErreurSysteme(u"WaitForSingleObject");
    }
}

// Returns true when the caller's copy was replaced. Two revisions are compared for equality alone,
// so a copy is either current or replaced whole.
bool TThreadConfigClientsHttp::VerifierChangementConfig(TypeConfigClientsHttp& AConfig,
                                                        bool AVerifierConfigSysteme) {
    TVerrou verrou(FSectionCritique);
    // Done before the comparison, so that a system change found now reaches the caller in this
    // very call. A setting that cannot be read raises to the caller here, whereas the watcher
    // keeps going.
    if (AVerifierConfigSysteme) ActualiserInfoProxySysteme();
    if (AConfig.Revision() == FConfig.Revision()) return false;
    AConfig = FConfig.Dupliquer();
    return true;
}

// --- the change protocol ----------------------------------------------------------------

void TThreadConfigClientsHttp::ValiderNomServeur(const String& ANom) {
    if (ANom.find(u'/') != String::npos) throw Exception(RS_SlashInterdit);
}

template <class F>
bool TThreadConfigClientsHttp::AppliquerChangement(TypeConfigClientsHttp& AConfig, F AChangement) {
    // True means that the caller's copy was replaced, not that the change was made. With a stale
    // copy the change is dropped and the caller gets the current state, from which it may ask
    // again; this keeps a change decided on old values from covering a newer one.
    TVerrou verrou(FSectionCritique);
    if (AConfig.Revision() != FConfig.Revision()) {
        AConfig = FConfig.Dupliquer();
        return true;
    }
    // Runs under the lock, so a change must not wait for a worker that could itself ask for
    // credentials.
    AChangement(FConfig);
    bool remplacee = false;
    // A setter that leaves the revision alone needs no new copy, and the call returns false.
    if (AConfig.Revision() != FConfig.Revision()) {
        AConfig = FConfig.Dupliquer();
        remplacee = true;
    }
    SignalerEvenement();
    return remplacee;
}

// The setters share this form: the lambda captures by reference, which holds because
// AppliquerChangement runs it before returning.
bool TThreadConfigClientsHttp::SetAnciennesVersionsTLS(TypeConfigClientsHttp& AConfig,
                                                       bool AValeur) {
    return AppliquerChangement(
        AConfig, [&](TypeConfigClientsHttp& c) { c.SetAnciennesVersionsTLS(AValeur); });
}

bool TThreadConfigClientsHttp::SetGenreConfigProxy(TypeConfigClientsHttp& AConfig,
                                                   TypeGenreConfigProxyClientsHttp AValeur) {
    return AppliquerChangement(AConfig,
                               [&](TypeConfigClientsHttp& c) { c.SetGenreConfigProxy(AValeur); });
}

bool TThreadConfigClientsHttp::SetProxyHttpKorva(TypeConfigClientsHttp& AConfig,
                                                 const String& AProxy) {
    return AppliquerChangement(AConfig,
                               [&](TypeConfigClientsHttp& c) { c.SetProxyHttpKorva(AProxy); });
}

bool TThreadConfigClientsHttp::SetProxyHttpsKorva(TypeConfigClientsHttp& AConfig,
                                                  const String& AProxy) {
    return AppliquerChangement(AConfig,
                               [&](TypeConfigClientsHttp& c) { c.SetProxyHttpsKorva(AProxy); });
}

bool TThreadConfigClientsHttp::SetTabExceptionsProxiesKorva(TypeConfigClientsHttp& AConfig,
                                                            const TypeTabChaines& AServeurs) {
    // Strings that share no buffer with the caller's, which other threads hold.
    TypeTabChaines copie;
    // Built before the lock is taken, which keeps the time under it short.
    copie.reserve(AServeurs.size());
    for (const String& s : AServeurs)
        copie.emplace_back(s.data(), s.size());
    return AppliquerChangement(
        AConfig, [&](TypeConfigClientsHttp& c) { c.SetTabExceptionsProxiesKorva(copie); });
}

bool TThreadConfigClientsHttp::SetUrlConfigProxies(TypeConfigClientsHttp& AConfig,
                                                   const String& AUrl) {
    return AppliquerChangement(AConfig,
                               [&](TypeConfigClientsHttp& c) { c.SetUrlConfigProxies(AUrl); });
}

bool TThreadConfigClientsHttp::AjouterProxyConnu(TypeConfigClientsHttp& AConfig,
                                                 const String& AProxy) {
    ValiderNomServeur(AProxy);
    return AppliquerChangement(AConfig,
                               [&](TypeConfigClientsHttp& c) { c.AjouterProxyConnu(AProxy); });
}

// Removal and insertion form one change, so other threads do not see the list between the two. The
// new name alone is checked: an old one that is not valid can still be replaced.
bool TThreadConfigClientsHttp::RenommerProxyConnu(TypeConfigClientsHttp& AConfig,
                                                  const String& AAncien, const String& ANouveau) {
    ValiderNomServeur(ANouveau);
    return AppliquerChangement(AConfig, [&](TypeConfigClientsHttp& c) {
        c.SupprimerProxyConnu(AAncien);
        c.AjouterProxyConnu(ANouveau);
    });
}

bool TThreadConfigClientsHttp::SupprimerTabProxiesConnus(TypeConfigClientsHttp& AConfig,
                                                         const TypeTabChaines& AProxies) {
    // The whole batch runs under one lock after one revision check, so a stale copy has it refused
    // as a whole rather than halfway.
    return AppliquerChangement(AConfig, [&](TypeConfigClientsHttp& c) {
        for (const String& p : AProxies)
            c.SupprimerProxyConnu(p);
    });
}

bool TThreadConfigClientsHttp::AjouterExceptionProxiesConnue(TypeConfigClientsHttp& AConfig,
                                                             const String& AServeur) {
    ValiderNomServeur(AServeur);
    return AppliquerChangement(
        AConfig, [&](TypeConfigClientsHttp& c) { c.AjouterExceptionProxiesConnue(AServeur); });
}

bool TThreadConfigClientsHttp::RenommerExceptionProxiesConnue(TypeConfigClientsHttp& AConfig,
                                                              const String& AAncien,
                                                              const String& ANouveau) {
    ValiderNomServeur(ANouveau);
    return AppliquerChangement(AConfig, [&](TypeConfigClientsHttp& c) {
        c.SupprimerExceptionProxiesConnue(AAncien);
        c.AjouterExceptionProxiesConnue(ANouveau);
    });
}

bool TThreadConfigClientsHttp::SupprimerTabExceptionsProxiesConnues(
    TypeConfigClientsHttp& AConfig, const TypeTabChaines& AServeurs) {
    return AppliquerChangement(AConfig, [&](TypeConfigClientsHttp& c) {
        for (const String& s : AServeurs)
            c.SupprimerExceptionProxiesConnue(s);
    });
}

// No check for a slash here, nor for the test addresses below: these are addresses, in which it is
// normal, not server names.
bool TThreadConfigClientsHttp::AjouterUrlConfigProxiesConnue(TypeConfigClientsHttp& AConfig,
                                                             const String& AUrl) {
    return AppliquerChangement(
        AConfig, [&](TypeConfigClientsHttp& c) { c.AjouterUrlConfigProxiesConnue(AUrl); });
}

bool TThreadConfigClientsHttp::RenommerUrlConfigProxiesConnue(TypeConfigClientsHttp& AConfig,
                                                              const String& AAncienne,
                                                              const String& ANouvelle) {
    return AppliquerChangement(AConfig, [&](TypeConfigClientsHttp& c) {
        c.SupprimerUrlConfigProxiesConnue(AAncienne);
        c.AjouterUrlConfigProxiesConnue(ANouvelle);
    });
}

bool TThreadConfigClientsHttp::SupprimerTabUrlConfigProxiesConnues(TypeConfigClientsHttp& AConfig,
                                                                   const TypeTabChaines& AUrls) {
    return AppliquerChangement(AConfig, [&](TypeConfigClientsHttp& c) {
        for (const String& u : AUrls)
            c.SupprimerUrlConfigProxiesConnue(u);
    });
}

bool TThreadConfigClientsHttp::AjouterUrlTest(TypeConfigClientsHttp& AConfig, const String& AUrl) {
    return AppliquerChangement(AConfig, [&](TypeConfigClientsHttp& c) { c.AjouterUrlTest(AUrl); });
}

bool TThreadConfigClientsHttp::RenommerUrlTest(TypeConfigClientsHttp& AConfig,
                                               const String& AAncienne, const String& ANouvelle) {
    return AppliquerChangement(AConfig, [&](TypeConfigClientsHttp& c) {
        c.SupprimerUrlTest(AAncienne);
        c.AjouterUrlTest(ANouvelle);
    });
}

bool TThreadConfigClientsHttp::SupprimerTabUrlTest(TypeConfigClientsHttp& AConfig,
                                                   const TypeTabChaines& AUrls) {
    return AppliquerChangement(AConfig, [&](TypeConfigClientsHttp& c) {
        for (const String& u : AUrls)
            c.SupprimerUrlTest(u);
    });
}

// Publishes our own proxy settings as the machine's default, then switches this configuration to
// the system kind.
bool TThreadConfigClientsHttp::CopierConfigKorvaVersConfigSysteme(TypeConfigClientsHttp& AConfig) {
    return AppliquerChangement(AConfig, [&](TypeConfigClientsHttp& c) {
        // The order matters: write the default, read it back so the record knows the new system
        // values, then change the kind. If the write raises, the kind stays as it was.
        TypeInfoProxyHttp::SetConfigProxyParDefaut(c.ConstruireInfoProxyDeGenre(gcpConfigKorva));
        ActualiserInfoProxySysteme();
        c.SetGenreConfigProxy(gcpConfigSysteme);
    });
}

bool TThreadConfigClientsHttp::AppliquerPropositionModifConfig(
    TypeConfigClientsHttp& AConfig, const TypePropositionModifConfigClientsHttp& AProposition) {
    // Duplicated before the lock, so what is applied has no tie to the caller's object.
    const TypePropositionModifConfigClientsHttp proposition = AProposition.Dupliquer();
    return AppliquerChangement(
        AConfig, [&](TypeConfigClientsHttp& c) { c.AppliquerPropositionModif(proposition); });
}

// --- credentials ------------------------------------------------------------------------

bool TThreadConfigClientsHttp::TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas,
                                                   uint32_t APremierSchema, uint32_t& ASchemaRetenu,
                                                   TypeInfoAuthHttp& AInfoAuth) {
    // Called from test workers, which wait here while the watcher is in a pass; this is why a pass
    // must not wait for a worker in turn.
    TVerrou verrou(FSectionCritique);
    const int32_t revision = FConfig.Revision();
    const bool trouve =
        FConfig.TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, ASchemaRetenu, AInfoAuth);
    // The search may itself alter the record. The revision tells, and the watcher is woken to save
    // it in that case alone.
    if (FConfig.Revision() != revision) SignalerEvenement();
    return trouve;
}

// Takes no caller's copy and so makes no revision check: the last credentials given win. The
// signal is sent in any event, as the pass writes nothing if the revision has not moved.
void TThreadConfigClientsHttp::SetInfoAuthProxy(const String& AProxy,
                                                const TypeInfoAuthHttp& AInfoAuth) {
    TVerrou verrou(FSectionCritique);
    FConfig.SetInfoAuthProxy(AProxy, AInfoAuth.Dupliquer());
    SignalerEvenement();
}

// Strings are rebuilt from their characters, so the caller's list shares no buffer with the record
// that other threads use.
TypeTabChaines TThreadConfigClientsHttp::GetTabProxiesAvecInfoAuth() {
    TVerrou verrou(FSectionCritique);
    TypeTabChaines copie;
    for (const String& p : FConfig.GetTabProxiesAvecInfoAuth())
        copie.emplace_back(p.data(), p.size());
    return copie;
}

// One signal for the whole list, and none if nothing was removed.
void TThreadConfigClientsHttp::SupprimerInfoAuthDeProxies(const TypeTabChaines& AProxies) {
    TVerrou verrou(FSectionCritique);
    const int32_t revision = FConfig.Revision();
    for (const String& p : AProxies)
        FConfig.SupprimerInfoAuthDeProxy(p);
    if (FConfig.Revision() != revision) SignalerEvenement();
}

// Empty as long as no write has failed, and again after one that succeeds.
String TThreadConfigClientsHttp::GetDerniereErreurEcriture() {
    TVerrou verrou(FSectionCritique);
    return FDerniereErreurEcriture;
}

// --- under the lock ---------------------------------------------------------------------

void TThreadConfigClientsHttp::ActualiserInfoProxySysteme() {
    const TypeInfoProxyHttp info = TypeInfoProxyHttp::GetConfigProxyParDefaut();
    // An unchanged setting stops here. Without this test, each periodic check would assign the
    // record again and could cause copies and writes for nothing.
    if (info == FInfoProxyParDefautSysteme) return;
    FInfoProxyParDefautSysteme = info;
    FConfig.AffecterInfoProxySysteme(info);
    SignalerEvenement();
}

void TThreadConfigClientsHttp::ActualiserInfoProxySystemeSansEchec() {
    // Used by the watcher thread for its own checks; calls made for a user go through the raising
    // form, so that the user learns of the error.
    try {
        ActualiserInfoProxySysteme();
    } catch (const Exception& e) {
        // A damaged machine setting must not end the watcher: the one last seen stays, and
        // that is said once.
        plateforme::NoterUneFois(plateforme::EVENTLOG_WARNING_TYPE,
                                 Format(RS_ConfigProxyParDefautIllisible_S, {e.Message}));
    }
}

// Names read from the file have not gone through ValiderNomServeur, so the rule against the slash
// is applied here after a read or a merge.
void TThreadConfigClientsHttp::PurgerNomsServeurInvalides() {
    const int32_t revision = FConfig.Revision();
    const auto invalide = [](const String& s) { return s.find(u'/') != String::npos; };
    // Goes through a copy of the list, since the removal changes the one in the record.
    for (const String& p : TypeTabChaines(FConfig.GetTabProxiesConnus()))
        if (invalide(p)) FConfig.SupprimerProxyConnu(p);
    for (const String& e : TypeTabChaines(FConfig.GetTabExceptionsProxiesConnues()))
        if (invalide(e)) FConfig.SupprimerExceptionProxiesConnue(e);
    if (FConfig.Revision() != revision) SignalerEvenement();
}

// Reads over the initial content, as the other reads of the file do, so that later comparisons
// start from the same ground. The member is replaced after the read succeeded; one that raises
// leaves the former base.
void TThreadConfigClientsHttp::RetenirContenuLu(const Ref<IElementXml>& ARacine) {
    std::unique_ptr<TypeConfigClientsHttp> contenu = ConfigInitiale();
    contenu->LireXml(ARacine);
    FContenuDernierLu = std::move(contenu);
}

// --- merging ----------------------------------------------------------------------------

bool TThreadConfigClientsHttp::MemeContenuFichier(TypeConfigClientsHttp& A,
                                                  TypeConfigClientsHttp& B) {
    // Compares what the merge handles and leaves out the values that come from the machine or the
    // program, such as the system proxies or the user agent.
    if (A.GetAnciennesVersionsTLS() != B.GetAnciennesVersionsTLS() ||
        A.GetGenreConfigProxy() != B.GetGenreConfigProxy() ||
        A.GetProxyHttpKorva() != B.GetProxyHttpKorva() ||
        A.GetProxyHttpsKorva() != B.GetProxyHttpsKorva() ||
        A.GetUrlConfigProxies() != B.GetUrlConfigProxies() ||
        !MemeListe(A.GetTabExceptionsProxiesKorva(), B.GetTabExceptionsProxiesKorva()) ||
        !MemeListe(A.GetTabProxiesConnus(), B.GetTabProxiesConnus()) ||
        !MemeListe(A.GetTabExceptionsProxiesConnues(), B.GetTabExceptionsProxiesConnues()) ||
        !MemeListe(A.GetTabUrlConfigProxiesConnues(), B.GetTabUrlConfigProxiesConnues()) ||
        !MemeListe(A.GetTabUrlTest(), B.GetTabUrlTest()) ||
        !MemeListe(A.GetTabProxiesAvecInfoAuth(), B.GetTabProxiesAvecInfoAuth()))
        return false;
    // The lists of proxies were found equal above, so going through the one of A is enough.
    // Credentials present on one side alone, or with different values, make the contents differ.
    for (const String& proxy : A.GetTabProxiesAvecInfoAuth()) {
        TypeInfoAuthHttp a, b;
        if (A.TryGetInfoAuthStockees(proxy, a) != B.TryGetInfoAuthStockees(proxy, b)) return false;
        if (!a.MemeValeurQue(b)) return false;
    }
    return true;
}

// Brings into AConfig what changed between ABase and ADisque, leaving our own changes in place. If
// the file has not moved from the base, nothing is set, and the revision has no reason to change.
void TThreadConfigClientsHttp::FusionnerConfig(TypeConfigClientsHttp& ABase,
                                               TypeConfigClientsHttp& ADisque,
                                               TypeConfigClientsHttp& AConfig) {
    // Single values: the file's when only the file changed it.
    if (ADisque.GetAnciennesVersionsTLS() != ABase.GetAnciennesVersionsTLS() &&
        AConfig.GetAnciennesVersionsTLS() == ABase.GetAnciennesVersionsTLS())
        AConfig.SetAnciennesVersionsTLS(ADisque.GetAnciennesVersionsTLS());
    if (ADisque.GetGenreConfigProxy() != ABase.GetGenreConfigProxy() &&
        AConfig.GetGenreConfigProxy() == ABase.GetGenreConfigProxy())
        AConfig.SetGenreConfigProxy(ADisque.GetGenreConfigProxy());
    // With a base p1, a file p2 and ours still p1, ours becomes p2. If ours had become p3
    // meanwhile, p3 stays and goes to the file at the next write.
    if (ADisque.GetProxyHttpKorva() != ABase.GetProxyHttpKorva() &&
        AConfig.GetProxyHttpKorva() == ABase.GetProxyHttpKorva())
        AConfig.SetProxyHttpKorva(ADisque.GetProxyHttpKorva());
    if (ADisque.GetProxyHttpsKorva() != ABase.GetProxyHttpsKorva() &&
        AConfig.GetProxyHttpsKorva() == ABase.GetProxyHttpsKorva())
        AConfig.SetProxyHttpsKorva(ADisque.GetProxyHttpsKorva());
    if (ADisque.GetUrlConfigProxies() != ABase.GetUrlConfigProxies() &&
        AConfig.GetUrlConfigProxies() == ABase.GetUrlConfigProxies())
        AConfig.SetUrlConfigProxies(ADisque.GetUrlConfigProxies());

    // Lists: what either side added stays, what either side removed goes.
    {
        // This list is set whole, so the result is built first. Base {a, b}, file {b, c} and ours
        // {a, b, d}: c was added, a was removed, and the result is {b, d, c}.
        const TypeTabChaines ajoutees = Difference(ADisque.GetTabExceptionsProxiesKorva(),
                                                   ABase.GetTabExceptionsProxiesKorva());
        const TypeTabChaines retirees = Difference(ABase.GetTabExceptionsProxiesKorva(),
                                                   ADisque.GetTabExceptionsProxiesKorva());
        TypeTabChaines resultat;
        for (const String& s : AConfig.GetTabExceptionsProxiesKorva())
            if (!Contient(retirees, s)) resultat.push_back(s);
        // The test keeps an entry that both sides added from appearing twice.
        for (const String& s : ajoutees)
            if (!Contient(resultat, s)) resultat.push_back(s);
        // Set if it really differs, to avoid a new revision, and so a write, for an equal list.
        if (!MemeListe(resultat, AConfig.GetTabExceptionsProxiesKorva()))
            AConfig.SetTabExceptionsProxiesKorva(resultat);
    }
    FusionnerListe(
        ABase.GetTabProxiesConnus(), ADisque.GetTabProxiesConnus(),
        [&](const String& s) { AConfig.AjouterProxyConnu(s); },
        [&](const String& s) { AConfig.SupprimerProxyConnu(s); });
    FusionnerListe(
        ABase.GetTabExceptionsProxiesConnues(), ADisque.GetTabExceptionsProxiesConnues(),
        [&](const String& s) { AConfig.AjouterExceptionProxiesConnue(s); },
        [&](const String& s) { AConfig.SupprimerExceptionProxiesConnue(s); });
    FusionnerListe(
        ABase.GetTabUrlConfigProxiesConnues(), ADisque.GetTabUrlConfigProxiesConnues(),
        [&](const String& s) { AConfig.AjouterUrlConfigProxiesConnue(s); },
        [&](const String& s) { AConfig.SupprimerUrlConfigProxiesConnue(s); });
    FusionnerListe(
        ABase.GetTabUrlTest(), ADisque.GetTabUrlTest(),
        [&](const String& s) { AConfig.AjouterUrlTest(s); },
        [&](const String& s) { AConfig.SupprimerUrlTest(s); });

    // Credentials, per proxy.
    const TypeTabChaines base = ABase.GetTabProxiesAvecInfoAuth();
    const TypeTabChaines disque = ADisque.GetTabProxiesAvecInfoAuth();
    // Three contents are compared for each proxy: the file, the base and ours.
    for (const String& proxy : disque) {
        TypeInfoAuthHttp surDisque, dansBase, ici;
        if (!ADisque.TryGetInfoAuthStockees(proxy, surDisque)) continue;
        const bool connuDeBase = ABase.TryGetInfoAuthStockees(proxy, dansBase);
        const bool presentIci = AConfig.TryGetInfoAuthStockees(proxy, ici);
        if (!connuDeBase) {
            // Added in the file: ours win when we added some too.
            if (!presentIci) AConfig.SetInfoAuthProxy(proxy, surDisque);
        } else if (!surDisque.MemeValeurQue(dansBase) && presentIci &&
                   ici.MemeValeurQue(dansBase)) {
            // The file's new credentials are taken if ours are still those of the base. If we
            // changed them, ours stay; if we removed them, they stay removed.
            AConfig.SetInfoAuthProxy(proxy, surDisque);
        }
    }
    // Credentials gone from the file go here too, even if ours had changed since the base.
    for (const String& proxy : Difference(base, disque))
        AConfig.SupprimerInfoAuthDeProxy(proxy);
}

// --- the file ---------------------------------------------------------------------------

void TThreadConfigClientsHttp::NoterErreurEcriture(const String& ATexte) {
    // Under the lock. Noted once per distinct failure: a pass that retries says nothing new.
    FDerniereErreurEcriture = ATexte;
    // An empty text reports a success: it clears the error shown to callers but not the one last
    // noted, so the same failure coming back later is not noted a second time.
    if (ATexte.empty() || ATexte == FDerniereErreurNotee) return;
    FDerniereErreurNotee = ATexte;
    plateforme::NoterEvenement(plateforme::EVENTLOG_ERROR_TYPE, ATexte);
}

// Returns true when the file was really written. On false with changes pending, the revision stays
// different from the last written one, and that difference is what makes a later pass try again.
bool TThreadConfigClientsHttp::EcrireSiNecessaire(
    IPersistanceParametresApplicatifPartages* APersistance) {
    {
        // Released before MettreAJour, so that callers are not held up while it waits for the
        // file.
        TVerrou verrou(FSectionCritique);
        if (FRevisionDerniereEcriture == FConfig.Revision()) return false;
    }
    // Carried out of the callback and stored in the members later, once the write is known to have
    // succeeded.
    int32_t revisionEcrite = 0;
    std::unique_ptr<TypeConfigClientsHttp> contenuEcrit;
    try {
        // Under the file's mutex: the file read again, what another process wrote since our
        // last read merged into ours, then written; no other writer comes between.
        const bool ecrit = APersistance->MettreAJour([&](IPersistanceParametresApplicatif* AP) {
            Ref<IElementXml> racine = AP->GetNodeRoot();
            TVerrou verrou(FSectionCritique);
            // The file is read into a separate record, so content that raises halfway does not
            // touch FConfig.
            std::unique_ptr<TypeConfigClientsHttp> lu = ConfigInitiale();
            TypeConfigClientsHttp& disque = *lu;
            bool disqueLisible = true;
            try {
                disque.LireXml(racine);
            } catch (const Exception& e) {
                // Not ours to mend: ours replaces it, and that is said.
                disqueLisible = false;
                plateforme::NoterEvenement(
                    plateforme::EVENTLOG_WARNING_TYPE,
                    Format(RS_ConfigClientsHttpIllisible_SS, {NomFichier(), e.Message}));
            }
            // Content equal to the base means that nobody else wrote, and there is nothing to
            // merge. Unreadable content may have been read in part, so it is not merged.
            if (disqueLisible && AvecConfiguration(racine) &&
                !MemeContenuFichier(disque, *FContenuDernierLu)) {
                // The merge goes into FConfig itself, not just into the file: callers get the
                // other process's changes too, through the new revision.
                FusionnerConfig(*FContenuDernierLu, disque, FConfig);
                PurgerNomsServeurInvalides();
            }
            FConfig.EcrireXml(racine);
            // Taken after the merge and under the lock. Say the merge led to revision 9 and a
            // caller makes it 10 before the write ends: 9 is kept as written, it differs from 10,
            // and the next pass writes again.
            revisionEcrite = FConfig.Revision();
            // Read back from the XML instead of copied from FConfig, so the base holds what a
            // reader of the file would get, without the values that the file does not carry.
            contenuEcrit = ConfigInitiale();
            contenuEcrit->LireXml(racine);
            return true;
        });
        // Taken anew: the callback's own lock was released when it returned, and callers may have
        // changed FConfig since.
        TVerrou verrou(FSectionCritique);
        // Not written (another writer came between): the next pass merges and tries again.
        if (!ecrit) return false;
        // The base of the next merges only once the file holds it.
        FContenuDernierLu = std::move(contenuEcrit);
        // Set together with the base, under the same lock, so that revision and content describe
        // the same write.
        FRevisionDerniereEcriture = revisionEcrite;
        NoterErreurEcriture(String());
        return true;
    } catch (const Exception& e) {
        // The revision stays unwritten: the next pass tries again.
        TVerrou verrou(FSectionCritique);
        NoterErreurEcriture(
            Format(RS_EchecEcritureConfigClientsHttp_SS, {NomFichier(), e.Message}));
        return false;
    }
}

// Reached from VerifierModifExterne through the treatment object, hence on the watcher thread.
// Merges the file into FConfig without writing it.
void TThreadConfigClientsHttp::SurModificationExterne(
    IPersistanceParametresApplicatifPartages* APersistance) {
    {
        // Read outside the lock, as the file may take time to open; this record becomes the base
        // of the next merges.
        std::unique_ptr<TypeConfigClientsHttp> lu = ConfigInitiale();
        TypeConfigClientsHttp& disque = *lu;
        Ref<IElementXml> racine;
        try {
            // The file held too long by another program, or a content that does not read:
            // the watcher goes on with its copy, and its next write merges with the file.
            APersistance->LireFichier();
            racine = APersistance->GetNodeRoot();
            disque.LireXml(racine);
        } catch (const Exception& e) {
            plateforme::NoterEvenement(
                plateforme::EVENTLOG_WARNING_TYPE,
                Format(RS_ConfigClientsHttpIllisible_SS, {NomFichier(), e.Message}));
            return;
        }
        TVerrou verrou(FSectionCritique);
        if (!AvecConfiguration(racine)) {
            // Ours is written back at the next pass.
            FRevisionDerniereEcriture = FConfig.Revision() - 1;
            // The last written revision was set one below the current one, 11 for 12 for instance:
            // it just has to differ for the next pass to write. The base is left as it was.
            SignalerEvenement();
            return;
        }
        // Must be read before the merge, which may itself change the revision. Written 5 and
        // current 5: the merge may lead to 6, which is then marked as written, for the file
        // already holds it. Written 5 and current 6: 5 stays, and the merged result is written.
        const bool changementsLocaux = FRevisionDerniereEcriture != FConfig.Revision();
        FusionnerConfig(*FContenuDernierLu, disque, FConfig);
        // The base is what the file holds, even when ours keeps further changes; those then count
        // as ours in the next merge.
        FContenuDernierLu = std::move(lu);
        ActualiserInfoProxySystemeSansEchec();
        // Changes of ours not yet written stay to be written, merged.
        if (!changementsLocaux) FRevisionDerniereEcriture = FConfig.Revision();
        // Comes after the revision was marked as written, so that names removed here make it
        // differ again and the cleaned lists go to the file.
        PurgerNomsServeurInvalides();
    }
    // Called with the lock released, so that code it wakes can take the lock at once.
    NotifierFinThread();
}

// --- the thread body --------------------------------------------------------------------

void TThreadConfigClientsHttp::Execute() {
    // These two are declared before the closing object below, which refers to them; locals are
    // destroyed in reverse order, so it still finds them alive.
    std::unique_ptr<plateforme::TNotificationChangement> notification;
    Ref<IPersistanceParametresApplicatifPartages> persistance;
    // Its destructor does the closing on whichever way out, the normal return as well as an
    // exception.
    struct TFin {
        std::unique_ptr<plateforme::TNotificationChangement>& Notification;
        Ref<IPersistanceParametresApplicatifPartages>& Persistance;
        ~TFin() {
            Notification.reset();
            // The treatment holds a bare pointer to this watcher, so it is detached before the
            // persistence object is released. That object may still be null if its creation
            // raised.
            if (Persistance) Persistance->SetTraitementModifExterne(nullptr);
            Persistance = nullptr;
            try {
                // An exception must not leave a destructor, above all during the unwinding of
                // another one, which would end the program.
                TClasseFinalisable::FinaliserTout(cfFinalisationThread);
            } catch (...) {
                // The thread's own singletons go with it anyway; its exception matters more.
            }
        }
    } fin{notification, persistance};

    persistance = Ref<IPersistanceParametresApplicatifPartages>(
        Creer<TPersistanceParametresApplicatif>(NomFichier(), kVersionFichierConfig));
    persistance->SetTraitementModifExterne(Ref<ITraitementModifExternePersistanceApplicatif>(
        Creer<TTraitementModifExterneConfigClientsHttp>(this)));
    uint64_t prochaineVerification;
    {
        // Held for the whole loading, so no caller copies a record that is half read.
        TVerrou verrou(FSectionCritique);
        try {
            Ref<IElementXml> racine = persistance->GetNodeRoot();
            FConfig.LireXml(racine);
            RetenirContenuLu(racine);
        } catch (const Exception& e) {
            // A content that does not read (a bad credentials element) must not leave the
            // program without HTTP configuration: the file is kept aside in a dated copy,
            // that is said, and the initial configuration goes on.
            plateforme::NoterEvenement(
                plateforme::EVENTLOG_WARNING_TYPE,
                Format(RS_ConfigClientsHttpIllisible_SS, {NomFichier(), e.Message}));
            persistance->ReInitialiserDocument(true);
            // The base becomes the content of the reset document, so that the entries set aside do
            // not read as removals later.
            RetenirContenuLu(persistance->GetNodeRoot());
        }
        ActualiserInfoProxySystemeSansEchec();
        prochaineVerification = KtTickCount::TickCount() + kDelaiVerificationConfigSysteme;
        // The file counts as written at this revision, system proxy included, so a start without
        // changes writes nothing. The purge comes after: if it removes a name, the revision
        // differs and the first pass writes the file.
        FRevisionDerniereEcriture = FConfig.Revision();
        PurgerNomsServeurInvalides();
    }
    // Sent once the record is loaded and the lock released, so a thread that waits for the
    // initialisation finds the file's content in place.
    SignalerFinInitialisation();

    // The folder is watched before the file is first written in it.
    plateforme::CreerDossiers(FNomDossierASurveiller);
    // Both kinds of change are needed: a file written in place shows by its write time, one put in
    // place by a rename shows by its name.
    notification = plateforme::TNotificationChangement::Ouvrir(
        FNomDossierASurveiller, false,
        plateforme::FILE_NOTIFY_CHANGE_LAST_WRITE | plateforme::FILE_NOTIFY_CHANGE_FILE_NAME);
    if (!notification) LeverErreurSysteme(u"FindFirstChangeNotification");
    // Catches a change made between the first read and the opening of the watch, which no
    // notification would report.
    persistance->VerifierModifExterne();

    // The order fixes the numbers tested below: the event is 0 and the folder 1. When both are
    // signalled, Windows reports the lowest, so requests go first.
    plateforme::TObjetAttente* objets[] = {FEvenement.get(), notification.get()};
    for (;;) {
        switch (plateforme::AttendrePlusieurs(objets, kDelaiAttente)) {
        case plateforme::WAIT_OBJECT_0: {
            bool arreter;
            // Released after the lock: the last reference to a treatment waits for its worker,
            // which may ask the watcher for credentials.
            std::vector<Ref<ITraitementConfigClientsHttp>> traitements;
            {
                TVerrou verrou(FSectionCritique);
                // Working on a copy allows the erasure from the member list during the loop, and
                // keeps the erased treatments alive until the lock is released.
                traitements = FTraitementsEnCours;
                for (const Ref<ITraitementConfigClientsHttp>& traitement : traitements) {
                    // Runs under the lock with the live record. A step must therefore be short and
                    // must not wait for a worker, which may be blocked on this same lock in
                    // TryGetInfoAuthProxy.
                    traitement->Traiter(FConfig);
                    if (traitement->GetAcheve())
                        std::erase_if(FTraitementsEnCours,
                                      [&](const Ref<ITraitementConfigClientsHttp>& t) {
                                          return t.Get() == traitement.Get();
                                      });
                }
                // A stop takes effect when no treatment is left, so a worker waiting for one is
                // not abandoned. Flag and list are read under the lock, hence a treatment already
                // inserted is seen.
                arreter = FArretDemande.load() != 0 && FTraitementsEnCours.empty();
            }
            // Comes before the return, so the last changes are still offered to the file when the
            // thread stops.
            if (EcrireSiNecessaire(persistance.Get())) NotifierFinThread();
            if (arreter) return;
            break;
        }
        case plateforme::WAIT_OBJECT_0 + 1:
            // Rearmed before the file is checked: a change that happens during the check then
            // signals again instead of going unnoticed.
            if (!notification->Rearmer()) LeverErreurSysteme(u"FindNextChangeNotification");
            persistance->VerifierModifExterne();
            break;
        case plateforme::WAIT_TIMEOUT: {
            {
                TVerrou verrou(FSectionCritique);
                // Waits usually end sooner than this period, so the deadline keeps the reading of
                // the machine's setting rare. It is tested on a timeout alone, not in the passes
                // that the event causes.
                if (KtTickCount::TickCount() >= prochaineVerification) {
                    prochaineVerification =
                        KtTickCount::TickCount() + kDelaiVerificationConfigSysteme;
                    ActualiserInfoProxySystemeSansEchec();
                }
            }
            // A write that failed before is tried again.
            if (EcrireSiNecessaire(persistance.Get())) NotifierFinThread();
            break;
        }
        default:
            LeverErreurSysteme(u"WaitForMultipleObjects");
        }
    }
}

// --- TTraitementModifExterneConfigClientsHttp -------------------------------------------

TTraitementModifExterneConfigClientsHttp::TTraitementModifExterneConfigClientsHttp(
    TThreadConfigClientsHttp* AThreadConfig)
    : TObjetInterfacable(true), FThreadConfig(AThreadConfig) {}

// Passes the call to the watcher and ignores the flag. The pointer is bare: the watcher detaches
// this object when its thread ends.
void TTraitementModifExterneConfigClientsHttp::SurModificationExterne(
    IPersistanceParametresApplicatifPartages* APersistance, bool) {
    FThreadConfig->SurModificationExterne(APersistance);
}
