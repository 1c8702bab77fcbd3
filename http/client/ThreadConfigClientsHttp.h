#pragma once
// The one thread per process that owns the master copy of the HTTP client configuration and
// its file "ConfigClientsHttp.xcfg": every change goes through it under one lock, with a
// revision check that refuses changes made on an out-of-date copy; it writes the file when
// the revision moved, rereads it when another process changed it (merging what both sides
// changed), folds in the system's default proxy setting every 50 s, and steps the
// treatments that proxy detection and configuration tests queue on it.

#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/services/KtThread.h"
#include "http/client/ClientHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_GenreConfigProxyClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "http/client/Type_PropositionModifConfigClientsHttp.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Synchro.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class ITraitementConfigClientsHttp;

// "Un nom de serveur ne doit pas contenir le caractère "/""
extern const TChaineRessource RS_SlashInterdit;
// "Le surveillant de la configuration HTTP ne s'est pas arrêté après %d secondes."
extern const TChaineRessource RS_DelaiArretThreadConfigClientsHttp_D;
// "Impossible d'enregistrer la configuration HTTP dans %s : %s"
extern const TChaineRessource RS_EchecEcritureConfigClientsHttp_SS;
// "La configuration HTTP de %s est illisible, elle n'est pas reprise : %s"
extern const TChaineRessource RS_ConfigClientsHttpIllisible_SS;

// A stop that did not end within its delay.
class EDelaiArretThreadConfigClientsHttp : public Exception {
    KT_EXCEPTION(EDelaiArretThreadConfigClientsHttp, Exception)
};

class TThreadConfigClientsHttp : public TKtThread {
    KT_CLASSE(TThreadConfigClientsHttp, TKtThread)
public:
    using TypeTabChaines = TypeConfigClientsHttp::TypeTabChaines;

    static constexpr const Char* kNomFichierConfig = kNomFichierConfigClientsHttp;
    static constexpr const Char* kVersionFichierConfig = u"1";
    static constexpr uint64_t kDelaiVerificationConfigSysteme = 50000; // ms
    static constexpr uint32_t kDelaiAttente = 10000;                   // ms

    // The test addresses every new configuration starts with (a setting).
    static TypeTabChaines UrlsTestInitiales();
    static void DefinirUrlsTestInitiales(const TypeTabChaines& AUrls);
    // How long ArreterEtAttendre waits at most, in milliseconds (a setting: 120 s).
    static std::atomic<int64_t> DelaiMaxArret;

    // Created suspended. ANomDossierFichierConfig: the folder of the file, ending with a
    // path separator.
    TThreadConfigClientsHttp(const String& ANomDossierFichierConfig, const String& AUserAgent);
    ~TThreadConfigClientsHttp() override;

    // --- control ------------------------------------------------------------------------
    void SignalerEvenement();
    void AjouterTraitement(ITraitementConfigClientsHttp* ATraitement);
    void DemanderArret();
    // DemanderArret, then waits for the thread's end (queued treatments are achieved
    // first); EDelaiArretThreadConfigClientsHttp past ADelai (DelaiMaxArret when 0).
    void ArreterEtAttendre(int64_t ADelai = 0);
    // True with a fresh copy when AConfig is out of date; with AVerifierConfigSysteme the
    // system's default proxy setting is read again first.
    bool VerifierChangementConfig(TypeConfigClientsHttp& AConfig, bool AVerifierConfigSysteme);

    // --- changes: True when AConfig was replaced by a fresh copy ------------------------
    bool SetAnciennesVersionsTLS(TypeConfigClientsHttp& AConfig, bool AValeur);
    bool SetGenreConfigProxy(TypeConfigClientsHttp& AConfig,
                             TypeGenreConfigProxyClientsHttp AValeur);
    bool SetProxyHttpKorva(TypeConfigClientsHttp& AConfig, const String& AProxy);
    bool SetProxyHttpsKorva(TypeConfigClientsHttp& AConfig, const String& AProxy);
    bool SetTabExceptionsProxiesKorva(TypeConfigClientsHttp& AConfig,
                                      const TypeTabChaines& AServeurs);
    bool SetUrlConfigProxies(TypeConfigClientsHttp& AConfig, const String& AUrl);
    bool AjouterProxyConnu(TypeConfigClientsHttp& AConfig, const String& AProxy);
    bool RenommerProxyConnu(TypeConfigClientsHttp& AConfig, const String& AAncien,
                            const String& ANouveau);
    bool SupprimerTabProxiesConnus(TypeConfigClientsHttp& AConfig, const TypeTabChaines& AProxies);
    bool AjouterExceptionProxiesConnue(TypeConfigClientsHttp& AConfig, const String& AServeur);
    bool RenommerExceptionProxiesConnue(TypeConfigClientsHttp& AConfig, const String& AAncien,
                                        const String& ANouveau);
    bool SupprimerTabExceptionsProxiesConnues(TypeConfigClientsHttp& AConfig,
                                              const TypeTabChaines& AServeurs);
    bool AjouterUrlConfigProxiesConnue(TypeConfigClientsHttp& AConfig, const String& AUrl);
    bool RenommerUrlConfigProxiesConnue(TypeConfigClientsHttp& AConfig, const String& AAncienne,
                                        const String& ANouvelle);
    bool SupprimerTabUrlConfigProxiesConnues(TypeConfigClientsHttp& AConfig,
                                             const TypeTabChaines& AUrls);
    bool AjouterUrlTest(TypeConfigClientsHttp& AConfig, const String& AUrl);
    bool RenommerUrlTest(TypeConfigClientsHttp& AConfig, const String& AAncienne,
                         const String& ANouvelle);
    bool SupprimerTabUrlTest(TypeConfigClientsHttp& AConfig, const TypeTabChaines& AUrls);
    bool CopierConfigKorvaVersConfigSysteme(TypeConfigClientsHttp& AConfig);
    bool AppliquerPropositionModifConfig(TypeConfigClientsHttp& AConfig,
                                         const TypePropositionModifConfigClientsHttp& AProposition);

    // --- credentials (no revision check, no caller copy) --------------------------------
    bool TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                             uint32_t& ASchemaRetenu, TypeInfoAuthHttp& AInfoAuth);
    void SetInfoAuthProxy(const String& AProxy, const TypeInfoAuthHttp& AInfoAuth);
    TypeTabChaines GetTabProxiesAvecInfoAuth();
    void SupprimerInfoAuthDeProxies(const TypeTabChaines& AProxies);

    // The text of the last failed write of the file, "" once a write succeeded.
    String GetDerniereErreurEcriture();
    // The file's path.
    String NomFichier() const { return FNomDossierASurveiller + kNomFichierConfig; }

    // Folds into AConfig what the file changed since ABase (the content last read or
    // written): a field changed only in the file takes the file's value, one changed here
    // keeps ours; list entries added on either side are kept, those removed on either side
    // go; credentials likewise per proxy.
    static void FusionnerConfig(TypeConfigClientsHttp& ABase, TypeConfigClientsHttp& ADisque,
                                TypeConfigClientsHttp& AConfig);
    // Whether two records hold the same content for the file.
    static bool MemeContenuFichier(TypeConfigClientsHttp& A, TypeConfigClientsHttp& B);

protected:
    void Execute() override;

private:
    friend class TTraitementModifExterneConfigClientsHttp;
    class TVerrou;

    // The change protocol: the revision check, the change, the fresh copy, the signal.
    template <class F>
    bool AppliquerChangement(TypeConfigClientsHttp& AConfig, F AChangement);
    static void ValiderNomServeur(const String& ANom);
    // Under the lock.
    void ActualiserInfoProxySysteme();
    // The same on the watcher's own thread, where a failure is noted and the last setting
    // kept.
    void ActualiserInfoProxySystemeSansEchec();
    void PurgerNomsServeurInvalides();
    void RetenirContenuLu(const Ref<IElementXml>& ARacine);
    // The file written (merged with what another process wrote meanwhile) when the
    // revision moved; a failure is kept, noted and retried at the next pass.
    bool EcrireSiNecessaire(IPersistanceParametresApplicatifPartages* APersistance);
    void SurModificationExterne(IPersistanceParametresApplicatifPartages* APersistance);
    void NoterErreurEcriture(const String& ATexte);

    TypeConfigClientsHttp FConfig;
    std::unique_ptr<plateforme::TEvenement> FEvenement;
    String FNomDossierASurveiller;
    int32_t FRevisionDerniereEcriture = 0;
    std::vector<Ref<ITraitementConfigClientsHttp>> FTraitementsEnCours;
    TypeInfoProxyHttp FInfoProxyParDefautSysteme;
    plateforme::TSectionCritique FSectionCritique;
    std::atomic<int32_t> FArretDemande{0};

    // What the file held at the last read or write: the base of the merges.
    std::unique_ptr<TypeConfigClientsHttp> FContenuDernierLu;
    String FDerniereErreurEcriture;
    String FDerniereErreurNotee;
};

// Hands the persistence's notice of an external change to the watcher.
class TTraitementModifExterneConfigClientsHttp
    : public TObjetInterfacable,
      public virtual ITraitementModifExternePersistanceApplicatif {
    KT_CLASSE(TTraitementModifExterneConfigClientsHttp, TObjetInterfacable)
public:
    explicit TTraitementModifExterneConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig);
    void SurModificationExterne(IPersistanceParametresApplicatifPartages* APersistance,
                                bool APendantEcriture) override;

private:
    TThreadConfigClientsHttp* FThreadConfig;
};
