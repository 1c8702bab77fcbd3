#pragma once
// Meta-information: objects registered under a GUID and names, and class descriptions
// found by class or by meta name (the class name in capitals, compared without regard to
// case). They are extensible: instantiators and formats are attached to them.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/InfosTypes.h"

#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

extern const TChaineRessource RS_ClasseIntrouvable_S; // "Classe non recensée %s"

class IMetaInfoClasse;

class IMetaInfo : public virtual IInterfaceExtensible {
    KT_INTERFACE(IMetaInfo, "{BD0B6898-ECD0-4D46-A6B3-E849B318AFCF}")
public:
    virtual String GetNom() = 0;
};

class IMetaInfoClasse : public virtual IMetaInfo {
    KT_INTERFACE(IMetaInfoClasse, "{1032C9E9-1AF3-4EB9-BB34-476839E930CA}")
public:
    virtual TClass GetClasse() = 0;
    virtual Ref<IMetaInfoClasse> GetParent() = 0;
};

class IAvecMetaInfoClasse : public virtual IInterface {
    KT_INTERFACE(IAvecMetaInfoClasse, "{754F21B9-99BF-4CA4-99E3-26A933E11CAA}")
public:
    virtual Ref<IMetaInfoClasse> GetMetaInfoClasse() = 0;
};

class ICacheGuid : public virtual IInterface {
    KT_INTERFACE(ICacheGuid, "{47298CCE-EEB3-4DE8-9E02-82E05759F2D2}")
public:
    virtual TGUID GetGuid() = 0;
    virtual void SetGuid(const TGUID& AGuid) = 0;
    virtual bool GetGuidConnu() = 0;
    virtual void SetGuidConnu(bool AConnu) = 0;
};

class TMetaInfo : public TObjetInterfacableExtensible,
                  public virtual ICacheGuid,
                  public virtual IAvecMetaInfoClasse,
                  public virtual IMetaInfo {
    KT_CLASSE(TMetaInfo, TObjetInterfacableExtensible)
public:
    TMetaInfo(const TGUID& AGuid, bool AGuidConnu, String ANom);

    TGUID GetGuid() override { return FGuid; }
    void SetGuid(const TGUID& AGuid) override { FGuid = AGuid; }
    bool GetGuidConnu() override { return FGuidConnu; }
    void SetGuidConnu(bool AConnu) override { FGuidConnu = AConnu; }
    Ref<IMetaInfoClasse> GetMetaInfoClasse() override;
    String GetNom() override { return FNom; }

private:
    TGUID FGuid;
    bool FGuidConnu;
    String FNom;
};

class TMetaInfoClasse : public TMetaInfo, public virtual IMetaInfoClasse {
    KT_CLASSE(TMetaInfoClasse, TMetaInfo)
public:
    TMetaInfoClasse(String ANom, TClass AClasse, Ref<IMetaInfoClasse> AParent);

    TClass GetClasse() override { return FClasse; }
    Ref<IMetaInfoClasse> GetParent() override { return FParent; }

private:
    TClass FClasse;
    Ref<IMetaInfoClasse> FParent;
};

class TListeMetaInfo : public TObject {
    KT_CLASSE(TListeMetaInfo, TObject)
public:
    TListeMetaInfo() = default;
    ~TListeMetaInfo() override;

    // The meta-information of the GUID, created on first request under its names.
    Ref<IMetaInfo> GetMetaInfo(const TGUID& AGuid, const String& ANom,
                               std::initializer_list<String> AAutresNoms = {});
    // The description of the class, created with those of its ancestors; null for null.
    Ref<IMetaInfoClasse> GetMetaInfoClasse(TClass AClasse);
    // The only meta-information bearing the name (any case); null when none or several.
    Ref<IMetaInfo> GetMetaInfoParNom(const String& ANom);

private:
    std::unordered_map<String, std::vector<Ref<IMetaInfo>>> FAssocStringInterface;
    std::unordered_map<TGUID, Ref<IMetaInfo>> FAssocGuidInterface;
};

// The shared meta-information registry. Its operations take no lock: callers that may run
// concurrently hold its critical section around a lookup and the use of what it found.
class TSingletonMetaInfo : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TSingletonMetaInfo)
public:
    static Ref<IMetaInfo> GetMetaInfo(const TGUID& AGuid, const String& ANom,
                                      std::initializer_list<String> AAutresNoms = {});
    static Ref<IMetaInfoClasse> GetMetaInfoClasse(TClass AClasse);
    static Ref<IMetaInfo> GetMetaInfoParNom(const String& ANom);
    static void EntrerSectionCritique();
    static void SortirSectionCritique();
};

// Holds the registry's critical section for a scope.
class TSectionMetaInfo {
public:
    TSectionMetaInfo() { TSingletonMetaInfo::EntrerSectionCritique(); }
    ~TSectionMetaInfo() { TSingletonMetaInfo::SortirSectionCritique(); }
    TSectionMetaInfo(const TSectionMetaInfo&) = delete;
    TSectionMetaInfo& operator=(const TSectionMetaInfo&) = delete;
};

// A dictionary from class to object, owning the objects registered with ownership.
class TDictionnaireObjetParClasse : public TObject {
    KT_CLASSE(TDictionnaireObjetParClasse, TObject)
public:
    explicit TDictionnaireObjetParClasse(bool AGetPermissif);
    ~TDictionnaireObjetParClasse() override;

    void EnregistrerObjet(TClass AClasse, TObject* AObjet, bool ATenirObjet);
    bool TryGet_(TClass AClasse, TObject*& AObjet) const;
    TObject* Get_(TClass AClasse, bool AGetPermissif = false) const;
    // Frees the owned objects, last registered first, and empties the dictionary.
    void Vider();

private:
    std::unordered_map<TClass, TObject*> FDictionnaire;
    std::vector<TClass> FLiberationListeClass;
    bool FGetPermissif;
};

// Storage of set values: n bytes when n is 8 or more, else the next power of two.
constexpr int TailleStockage(int n) {
    if (n >= 8) return n;
    int t = 1;
    while (t < n)
        t *= 2;
    return t;
}

// Size in bytes of a set whose element values range from APlusBas to APlusHaut.
constexpr int TailleEnsemble(int APlusBas, int APlusHaut, bool ATailleStockage) {
    const int n = APlusHaut / 8 - APlusBas / 8 + 1;
    return ATailleStockage ? TailleStockage(n) : n;
}

// The element type of a set type.
inline PTypeInfo TypeElementEnsemble(PTypeInfo AEnsemble) {
    return AEnsemble->TypeBase;
}

// TailleEnsemble of a set type, from its element type's range.
inline int TailleEnsemble(PTypeInfo AEnsemble, bool ATailleStockage) {
    const PTypeInfo element = TypeElementEnsemble(AEnsemble);
    return TailleEnsemble(static_cast<int>(element->MinValue), static_cast<int>(element->MaxValue),
                          ATailleStockage);
}

// The GUID declared by an interface type, from its type information; the empty GUID for
// an interface declared without one.
inline TGUID GuidDeTypeInterface(PTypeInfo AType) {
    return AType != nullptr && AType->Kind == tkInterface ? AType->Guid : TGUID{};
}
