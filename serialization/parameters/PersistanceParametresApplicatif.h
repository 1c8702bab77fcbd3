#pragma once
// Application parameter files (".xcfg"): one XML document per file, read at construction
// and written on request, every read and write serialised with the other processes of the
// suite by a global named mutex derived from the file's path. An unreadable file is set
// aside under a ".corrompu" name; a reset may keep a dated copy; a change made by another
// process is noticed from the version of the file (its identity, time and size).

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/services/SurveillantModificationFichier.h"
#include "foundation/values/Version.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/InfosFichier.h"

#include <cstdint>
#include <functional>
#include <memory>

class IInformationApplication;
class IDossierSpecial;
namespace plateforme {
class TMutexNomme;
}

extern const TChaineRessource RS_ErreurLectureFichierXML; // "Erreur lecture fichier XML"
extern const TChaineRessource RS_RootInvalide;            // "root invalide"
extern const TChaineRessource RS_FichierParametresVerrouille_SD;
extern const TChaineRessource RS_ValeurCheminRefusee_SS;

// A parameter file whose mutex stays held by another process beyond the limit.
class EFichierParametresVerrouille : public Exception {
    KT_EXCEPTION(EFichierParametresVerrouille, Exception)
};

// A value that would name a file outside its folder.
class EValeurCheminRefusee : public Exception {
    KT_EXCEPTION(EValeurCheminRefusee, Exception)
};

class IPersistanceParametresApplicatifPartages;

class ITraitementModifExternePersistanceApplicatif : public virtual IInterface {
    KT_INTERFACE(ITraitementModifExternePersistanceApplicatif,
                 "{B2B39174-D995-49C5-A17D-9C3D134F5C90}")
public:
    virtual void SurModificationExterne(IPersistanceParametresApplicatifPartages* APersistance,
                                        bool APendantEcriture) = 0;
};

class IPersistanceParametresApplicatif : public virtual IInterface {
    KT_INTERFACE(IPersistanceParametresApplicatif, "{82CD5F7D-0452-4735-A581-B3FB0563599B}")
public:
    virtual Ref<IDocumentXml> GetDocument() = 0;
    // EConvertError on a piece of the root's "VERSION" that is not an integer.
    virtual TypeVersion GetVersion() = 0;
    virtual bool GetCorrompu() = 0;
    virtual bool EcrireFichier() = 0;
    virtual void LireFichier() = 0;
    virtual Ref<IElementXml> GetNodeRoot() = 0;
    // The first node the XPath selects under the root, with its "VERSION" (1 when absent
    // or not an integer); ACree is always false.
    virtual bool AtteindreNoeud(const String& AXPath, Ref<INoeudXml>& ANoeud, bool& ACree,
                                int32_t& AVersion) = 0;
    virtual Ref<INoeudXml> AjouterNoeud(const String& ANom, int32_t AVersion, bool ARemplacer) = 0;
    virtual void ReInitialiserDocument(bool ASauverCopie) = 0;
    virtual void EffacerCorruption() = 0;
    virtual TypeNiveauDossierSpecial GetNiveauDossierSpecial() = 0;
    // A read-change-write that no other writer of the file can come between: holds the
    // file's mutex, reads the file again, runs the change on the fresh document and, when
    // the change gives true, writes; true when the file was written. The change must not
    // keep nodes of the former document. A change found in the file that another made
    // reaches the external-change handler (not during a write) once the mutex is released.
    virtual bool
    MettreAJour(const std::function<bool(IPersistanceParametresApplicatif*)>& AModification) = 0;
};

class IPersistanceParametresApplicatifPartages : public virtual IPersistanceParametresApplicatif {
    KT_INTERFACE(IPersistanceParametresApplicatifPartages, "{76CCBBE6-85EA-4B28-BD3C-FD9754753B9A}")
public:
    virtual Ref<ITraitementModifExternePersistanceApplicatif> GetTraitementModifExterne() = 0;
    virtual void
    SetTraitementModifExterne(const Ref<ITraitementModifExternePersistanceApplicatif>& A) = 0;
    virtual bool GetAvecServiceKorvaSurveillance() = 0;
    virtual void SetAvecServiceKorvaSurveillance(bool AAvec) = 0;
    virtual void VerifierModifExterne() = 0;
};

class TPersistanceParametresApplicatif : public TObjetInterfacable,
                                         public virtual IPersistanceParametresApplicatifPartages {
    KT_CLASSE(TPersistanceParametresApplicatif, TObjetInterfacable)
public:
    // How long a read or a write waits for the file's mutex before giving up with
    // EFichierParametresVerrouille (the holder may belong to another account).
    static uint32_t DelaiMaxVerrou; // milliseconds

    // Create: a full file name is used as it is; a folder (ending with a delimiter) gets
    // the executable's name with ".xcfg"; empty, the executable's path with ".xcfg".
    TPersistanceParametresApplicatif(const String& AFichier, const String& AVersion,
                                     TypeNiveauDossierSpecial ANiveau = NDS_Societe);
    ~TPersistanceParametresApplicatif() override;

    static TPersistanceParametresApplicatif* Create(const String& AFichier, const String& AVersion);
    static TPersistanceParametresApplicatif*
    CreateFichier(IInformationApplication* AInformationApplication, const String& AFichier);
    // "config.xcfg" in the common data folder of that level, the country's sub-folder and
    // the given sub-folder (created when missing).
    static TPersistanceParametresApplicatif*
    CreateConfig(IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial,
                 TypeNiveauDossierSpecial ANiveau, const String& ASousDossier);
    // The executable's name (with "_" and the value of the switch "ForcerSuffixeXFCGApp"
    // when given) with ".xcfg" in the application folder; EValeurCheminRefusee when that
    // value would leave the folder.
    static TPersistanceParametresApplicatif*
    CreateApplication(IInformationApplication* AInformationApplication,
                      IDossierSpecial* ADossierSpecial);

    // IPersistanceParametresApplicatif
    Ref<IDocumentXml> GetDocument() override { return FDocument; }
    TypeVersion GetVersion() override;
    bool GetCorrompu() override { return FCorrompu; }
    bool EcrireFichier() override;
    void LireFichier() override;
    Ref<IElementXml> GetNodeRoot() override;
    bool AtteindreNoeud(const String& AXPath, Ref<INoeudXml>& ANoeud, bool& ACree,
                        int32_t& AVersion) override;
    Ref<INoeudXml> AjouterNoeud(const String& ANom, int32_t AVersion, bool ARemplacer) override;
    void ReInitialiserDocument(bool ASauverCopie) override;
    void EffacerCorruption() override;
    TypeNiveauDossierSpecial GetNiveauDossierSpecial() override { return FNiveau; }
    bool MettreAJour(
        const std::function<bool(IPersistanceParametresApplicatif*)>& AModification) override;

    // IPersistanceParametresApplicatifPartages
    Ref<ITraitementModifExternePersistanceApplicatif> GetTraitementModifExterne() override {
        return FTraitementModifExterne;
    }
    void SetTraitementModifExterne(
        const Ref<ITraitementModifExternePersistanceApplicatif>& ATraitement) override {
        FTraitementModifExterne = ATraitement;
    }
    bool GetAvecServiceKorvaSurveillance() override { return FServiceSurveillance != nullptr; }
    void SetAvecServiceKorvaSurveillance(bool AAvec) override;
    void VerifierModifExterne() override;

    const String& NomFichier() const { return FNomFichier; }

    // The names around a parameter file.
    static String NomMutex(const String& AFichier);
    static String NomCopieCorrompue(const String& AFichier);
    static String NomMessageCorruption(const String& AFichier);
    static String NomCopieDatee(const String& AFichier, TDateTime AMoment);

    // Creates or opens a global mutex that every account may open ("D:NO_ACCESS_CONTROL"), not
    // owned. A refused folder (a process outside the suite's group among others) raises
    // EOSError with the text that names the folder and why; another failure the internal
    // error of "CreateMutex".
    static std::unique_ptr<plateforme::TMutexNomme> OuvrirMutexGlobal(const String& ANom);

    // Refuses (EValeurCheminRefusee) a value meant to be one file or folder name that is
    // empty, ".", or holds "..", a delimiter or a control character.
    static void VerifierNomSimple(const String& AValeur, const String& AOrigine);

private:
    class TVerrou;
    void DocumentVide();
    void AcquerirMutex();
    void LibererMutex();
    // The check against another writer's change and the save, the mutex held; false when
    // the write was skipped.
    bool EcrireSousVerrou();
    bool ModifieParAilleurs();
    void SignalerModifExterne(bool APendantEcriture);

    TypeNiveauDossierSpecial FNiveau = NDS_Societe;
    Ref<IDocumentXml> FDocument;
    String FNomFichier;
    String FVersion;
    std::unique_ptr<plateforme::TMutexNomme> FMutex;
    Ref<ITraitementModifExternePersistanceApplicatif> FTraitementModifExterne;
    Ref<IServiceKorva> FServiceSurveillance;
    // The version of the file last read or written through this object; all zeros before
    // the first and when there was no file.
    plateforme::TInfosFichier FVersionFichier;
    bool FCorrompu = false;
};

// Hands a change of the watched file to its parameter file (held without counting: the
// parameter file owns the watcher, which owns this handler).
class TTraitementModifExternePersistanceApplicatif
    : public TObjetInterfacable,
      public virtual ITraitementSurModificationFichier {
    KT_CLASSE(TTraitementModifExternePersistanceApplicatif, TObjetInterfacable)
public:
    explicit TTraitementModifExternePersistanceApplicatif(
        TPersistanceParametresApplicatif* APersistance);

    void SurModificationFichier(const String& ANomFichier) override;
    void SurErreurSurveillance(const String& ANomFichier, Exception* AErreur) override;

private:
    TPersistanceParametresApplicatif* FPersistance;
};
