#pragma once
// The translation dictionary: every resource string's text in every language of the
// resource module ("CHAINES" resources), tied to the string's number by each module's
// "DRC" text, and read in the calling thread's preferred languages with the French
// development language as the fallback.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Synchro.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

using TLangues = std::vector<uint16_t>;

// The development language: French with no sub-language.
constexpr uint16_t kLangueDeveloppement = 12;

extern const TChaineRessource RS_InstallationIncorrecte; // "Installation incorrecte : ..."
extern const TChaineRessource
    RS_CleTraductionEnDoublon; // "La clé de traduction %s est en doublon."

// What the interface-language unit gives the dictionary; it installs them at start-up.
struct TLiensLangues {
    // The calling thread's preferred UI languages, most wanted first.
    TLangues (*LanguesPrefereesThread)() = nullptr;
    // Given the dictionary's languages, builds the list offered to the user.
    void (*ConstruireDefinitionsLangues)(const TLangues& ALangues) = nullptr;
    // Loads the resource module and attaches it to every loaded module.
    bool (*ChargerModuleDeRessources)() = nullptr;
    // Frees the language-change object (when the dictionary goes).
    void (*Liberer)() = nullptr;
};
void DefinirLiensLangues(const TLiensLangues& ALiens);
const TLiensLangues& LiensLangues();

struct TypeModuleEtIdRessource {
    uint64_t Module;
    uint64_t IdRessource;
    bool operator==(const TypeModuleEtIdRessource&) const = default;
};
struct HachageModuleEtIdRessource {
    size_t operator()(const TypeModuleEtIdRessource& A) const noexcept;
};

class IPersonnalisationTraductions : public virtual IInterface {
    KT_INTERFACE(IPersonnalisationTraductions, "{A35DF146-8576-4B6C-9356-0EA39E5B0831}")
public:
    virtual void Personnaliser(String& ATraduction, uint16_t ALangue) = 0;
};

// One translatable text: one slot per language position of the dictionary.
class TChaineMultilingue {
public:
    explicit TChaineMultilingue(const TLangues& ALangues);

    bool GetTraductionDeLangue(size_t AIndice, String& ATexte) const;
    void SetTraductionDeLangue(size_t AIndice, const String& ATexte);
    String GetTraduction(const TLangues& ALangues, size_t AIndiceParDefaut,
                         bool AAjouterPrefixe) const;
    static TLangues LanguesEvaluees(const TLangues& ALangues, size_t AIndiceParDefaut);
    // True the first time only.
    bool Referencer();
    void PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation, size_t AIndice,
                                  uint16_t ALangue);

    const String& Prefixe() const { return FPrefixe; }
    void SetPrefixe(const String& APrefixe) { FPrefixe = APrefixe; }

private:
    std::vector<String> FTraductions;
    std::vector<bool> FDefinies;
    std::vector<String> FTraductionsInit;
    std::vector<bool> FPersonnalisees;
    String FPrefixe;
    bool FDejaReferencee = false;
};

class IDictionnaireTraductions : public virtual IInterface {
    KT_INTERFACE(IDictionnaireTraductions, "{78D992CA-0BA9-4117-9B85-4B7B3A511AAF}")
public:
    virtual TLangues GetLangues() = 0;
    virtual TLangues GetLanguesEvaluees() = 0;
    virtual String TraductionDeCle(const String& ACle) = 0;
    virtual String TraductionDeRessource(uint64_t AModule, uint64_t AIdRessource) = 0;
    virtual void PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation,
                                          uint16_t ALangue) = 0;
    virtual bool EstCharge() = 0;
};

class TDictionnaireTraductions : public TObjetInterfacable,
                                 public virtual IDictionnaireTraductions {
    KT_CLASSE(TDictionnaireTraductions, TObjetInterfacable)
public:
    // Reads the "CHAINES" resources of the program's resource instance, then every loaded
    // module's "DRC" text. Raises when no resource module is attached, when it has no
    // "CHAINES" resource, on a malformed entity or on a duplicate key or number.
    TDictionnaireTraductions();
    ~TDictionnaireTraductions() override;

    TLangues GetLangues() override;
    TLangues GetLanguesEvaluees() override;
    String TraductionDeCle(const String& ACle) override;
    String TraductionDeRessource(uint64_t AModule, uint64_t AIdRessource) override;
    void PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation,
                                  uint16_t ALangue) override;
    bool EstCharge() override;

    // The readers, open to tests.
    void ChargerChaines(size_t AIndice, const String& ATexte);
    void AnalyserDrc(const String& ATexte, uint64_t AModule);

private:
    void EnumererLangues(plateforme::THandleModule AInstance);
    TChaineMultilingue* ChaineDeCle(const String& ACle);

    plateforme::TSectionCritique FSectionCritique;
    TLangues FLangues;
    bool FLangueDevAjoutee = false;
    size_t FIndiceLangueParDefaut = 0;
    std::unordered_map<String, std::unique_ptr<TChaineMultilingue>> FDictParCle;
    std::unordered_map<TypeModuleEtIdRessource, TChaineMultilingue*, HachageModuleEtIdRessource>
        FDictParModuleEtIdRessource;
    bool FAjouterPrefixe = false;
};

class TSingletonDictionnaireTraductions : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TSingletonDictionnaireTraductions)
public:
    // The process-wide dictionary, created on the main thread's first call; null when
    // asked elsewhere first, during creation, or when creation failed (never retried).
    // Main thread: a reference.
    static Ref<IDictionnaireTraductions> GetDictionnaire();
    // Any thread: the same, borrowed (kept alive until the late finalisation); other threads
    // must not take references, the object's count not being atomic.
    static IDictionnaireTraductions* Dictionnaire();
    // Tests only: forgets the dictionary and the attempt.
    static void Reinitialiser();
};
