#pragma once
// The parameter serialisers: each kind knows one kind of value in memory (its image, see
// platform/rtl/ImagesValeurs.h: size, alignment, copy, finalisation) and on the wire (what
// it writes to a formatter and reads back). They are serialisable objects, since they
// travel inside service descriptions and are read back by their class's registered name.

#include "communication/InfoServiceInvocable.h"
#include "platform/rtl/ImagesValeurs.h"
#include "platform/rtl/StockageRecycle.h"

#include <cstdint>
#include <memory>
#include <vector>

// --- containers ---------------------------------------------------------------------------------

class TConteneurParametreRaw : public TConteneurParametre {
    KT_CLASSE(TConteneurParametreRaw, TConteneurParametre)
public:
    TConteneurParametreRaw(const String& ANom, int32_t ATaille);
    // Several per call: their storage is reused on the thread.
    static void* operator new(size_t ATaille) {
        return TStockageRecycle<TConteneurParametreRaw>::Prendre(ATaille);
    }
    static void operator delete(void* AStockage, size_t ATaille) noexcept {
        TStockageRecycle<TConteneurParametreRaw>::Rendre(AStockage, ATaille);
    }

private:
    // Most raw values are small: they live in the container, made once per call.
    static constexpr size_t KTailleEnLigne = 32;
    alignas(16) uint8_t FEnLigne[KTailleEnLigne] = {};
    std::unique_ptr<uint8_t[]> FGrande; // zeroed, when the value does not fit in line
};

// The value is a string image (8 bytes, counted).
class TConteneurParametreString : public TConteneurParametre {
    KT_CLASSE(TConteneurParametreString, TConteneurParametre)
public:
    explicit TConteneurParametreString(const String& ANom);
    void* FValeur = nullptr;
};

class TConteneurParametreInterface : public TConteneurParametre {
    KT_CLASSE(TConteneurParametreInterface, TConteneurParametre)
public:
    explicit TConteneurParametreInterface(const String& ANom);
    IInterface* FValeur = nullptr; // counted
};

class TConteneurParametreObjet : public TConteneurParametre {
    KT_CLASSE(TConteneurParametreObjet, TConteneurParametre)
public:
    explicit TConteneurParametreObjet(const String& ANom);
    TObject* FValeur = nullptr;
};

class TConteneurParametreRecord : public TConteneurParametre {
    KT_CLASSE(TConteneurParametreRecord, TConteneurParametre)
public:
    TConteneurParametreRecord(const String& ANom, int32_t ATaille);
    std::vector<uint8_t> FValeur;
};

class TConteneurParametreTableauDynamique : public TConteneurParametre {
    KT_CLASSE(TConteneurParametreTableauDynamique, TConteneurParametre)
public:
    explicit TConteneurParametreTableauDynamique(const String& ANom);
    static void* operator new(size_t ATaille) {
        return TStockageRecycle<TConteneurParametreTableauDynamique>::Prendre(ATaille);
    }
    static void operator delete(void* AStockage, size_t ATaille) noexcept {
        TStockageRecycle<TConteneurParametreTableauDynamique>::Rendre(AStockage, ATaille);
    }
    plateforme::TBlocTableau* FValeur = nullptr; // counted
};

class TConteneurParametreTableauOuvert : public TConteneurParametre {
    KT_CLASSE(TConteneurParametreTableauOuvert, TConteneurParametre)
public:
    explicit TConteneurParametreTableauOuvert(const String& ANom);
    plateforme::TTableauOuvertImage FValeur;
    // Owns the elements read from the wire.
    std::vector<uint8_t> FStockage;
};

class TConteneurParametreTableauTailleFixe : public TConteneurParametre {
    KT_CLASSE(TConteneurParametreTableauTailleFixe, TConteneurParametre)
public:
    TConteneurParametreTableauTailleFixe(const String& ANom, int32_t ATaille);
    std::vector<uint8_t> FValeur;
};

// --- the kinds ----------------------------------------------------------------------------------

// Raw bytes: TailleUtile travel, Taille (TailleStockage of it) in memory.
class TSerialisateurParametreRaw : public TSerialisateurParametre,
                                   public virtual IFSSerialisationGeneriqueV1 {
    KT_CLASSE(TSerialisateurParametreRaw, TSerialisateurParametre)
public:
    explicit TSerialisateurParametreRaw(bool ALibererAZero = true);
    // AAlignement -1: ATailleUtile. A negative size raises EArgumentException.
    TSerialisateurParametreRaw(int32_t ATailleUtile, int32_t AAlignement);

    int32_t GetTailleUtile() const { return FTailleUtile; }

    TConteneurParametre* CreerConteneur(const String& ANom) override;
    void CopierValeur(const void* ASource, void* ADestination, bool AAvecLiberation) override;
    void LibererValeur(void* AAdresse, bool AAvecLiberation) override;
    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    int32_t GetTaille() override { return FTaille; }
    int32_t GetAlignement() override { return FAlignement; }
    int64_t TailleMinimaleFil() override { return FTailleUtile; }
    // The kinds derived from this one convert or place their values: they return 0.
    int32_t TailleEnBloc() override {
        return FTailleUtile > 0 && FTailleUtile == FTaille ? FTailleUtile : 0;
    }

    // TailleUtile, Alignement.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // TailleUtile only; reading aligns on the storage size.
    void SerialiserGeneriqueV1(IFormatter* AFormateur,
                               TypeClasseFormatSerialisation AFormat) override;
    void DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                 TypeClasseFormatSerialisation AFormat) override;
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

protected:
    void DefinirTaille(int32_t ATailleUtile, int32_t AAlignement);

    int32_t FTailleUtile = 0;
    int32_t FTaille = 1;
    int32_t FAlignement = 1;
};

// A Single or a Double: passed in a floating-point register.
class TSerialisateurParametreFlottant : public TSerialisateurParametreRaw {
    KT_CLASSE(TSerialisateurParametreFlottant, TSerialisateurParametreRaw)
public:
    explicit TSerialisateurParametreFlottant(bool ALibererAZero = true)
        : TSerialisateurParametreRaw(ALibererAZero) {}
    TSerialisateurParametreFlottant(int32_t ATailleUtile, int32_t AAlignement)
        : TSerialisateurParametreRaw(ATailleUtile, AAlignement) {}
    bool EstFlottant() override { return true; }
    int32_t TailleEnBloc() override { return 0; }
};

enum TypeGenreConversionTickCountRel : uint8_t { gctTickCountAbsolu, gctRelatifAMaintenant };
KT_INFOS_ENUMERATION(TypeGenreConversionTickCountRel, gctTickCountAbsolu, gctRelatifAMaintenant)

// An instant of the local tick count, sent as system time or relative to now.
class TSerialisateurParametreTickCountRel : public TSerialisateurParametreRaw {
    KT_CLASSE(TSerialisateurParametreTickCountRel, TSerialisateurParametreRaw)
public:
    explicit TSerialisateurParametreTickCountRel(bool ALibererAZero = true);
    // APrecision: milliseconds the value read is rounded to, 0 for none.
    TSerialisateurParametreTickCountRel(TypeGenreConversionTickCountRel AGenre, int64_t APrecision);

    TypeGenreConversionTickCountRel GetGenre() const { return FGenre; }
    int64_t GetPrecision() const { return FPrecision; }
    int32_t TailleEnBloc() override { return 0; }

    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    // Raw's, then Genre and Precision; reading refuses a size other than 8.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                 TypeClasseFormatSerialisation AFormat) override;
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

    // The conversions, with the clocks read given (for tests).
    int64_t ValeurFil(int64_t AValeur, int64_t ATickCount, int64_t AHeureSysteme) const;
    int64_t ValeurLocale(int64_t AFil, int64_t ATickCount, int64_t AHeureSysteme) const;

private:
    TypeGenreConversionTickCountRel FGenre = gctTickCountAbsolu;
    int64_t FPrecision = 0;
};

class TSerialisateurParametreString : public TSerialisateurParametre {
    KT_CLASSE(TSerialisateurParametreString, TSerialisateurParametre)
public:
    explicit TSerialisateurParametreString(bool ALibererAZero = true)
        : TSerialisateurParametre(ALibererAZero) {}

    TConteneurParametre* CreerConteneur(const String& ANom) override;
    void CopierValeur(const void* ASource, void* ADestination, bool AAvecLiberation) override;
    void LibererValeur(void* AAdresse, bool AAvecLiberation) override;
    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    int32_t GetTaille() override { return 8; }
    bool EstGere() override { return true; }
    int64_t TailleMinimaleFil() override { return 4; }
};

class ISerialisateurParametreInterface : public virtual IInterface {
    KT_INTERFACE(ISerialisateurParametreInterface, "{19FC36D6-8795-4997-961C-42103E004649}")
public:
    virtual TGUID GetGuid() = 0;
};

class TSerialisateurParametreInterface : public TSerialisateurParametre,
                                         public virtual ISerialisateurParametreInterface {
    KT_CLASSE(TSerialisateurParametreInterface, TSerialisateurParametre)
public:
    explicit TSerialisateurParametreInterface(bool ALibererAZero = true)
        : TSerialisateurParametre(ALibererAZero) {}
    explicit TSerialisateurParametreInterface(const TGUID& AGuid);

    TGUID GetGuid() override { return FGuid; }

    TConteneurParametre* CreerConteneur(const String& ANom) override;
    void CopierValeur(const void* ASource, void* ADestination, bool AAvecLiberation) override;
    void LibererValeur(void* AAdresse, bool AAvecLiberation) override;
    // Ordinary mode: with its meta-information; in-out: its fields only (nothing for nil).
    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    int32_t GetTaille() override { return 8; }
    bool EstGere() override { return true; }
    // The base rule, and the other is an interface kind of the same GUID.
    bool EstCompatible(ISerialisateurParametre* AAutre) override;
    int64_t TailleMinimaleFil() override { return 4; }

    // Guid.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

protected:
    TGUID FGuid{};
};

class TSerialisateurParametreObject : public TSerialisateurParametre {
    KT_CLASSE(TSerialisateurParametreObject, TSerialisateurParametre)
public:
    explicit TSerialisateurParametreObject(bool ALibererAZero = true)
        : TSerialisateurParametre(ALibererAZero) {}

    TConteneurParametre* CreerConteneur(const String& ANom) override;
    // The object at the destination freed only under the owning flag.
    void CopierValeur(const void* ASource, void* ADestination, bool AAvecLiberation) override;
    void LibererValeur(void* AAdresse, bool AAvecLiberation) override;
    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    int32_t GetTaille() override { return 8; }
    int64_t TailleMinimaleFil() override { return 4; }
};

class TSerialisateurParametreRecord : public TSerialisateurParametre,
                                      public virtual IFSSerialisationGeneriqueV1,
                                      public virtual ISerialisateurAvecSousParametres {
    KT_CLASSE(TSerialisateurParametreRecord, TSerialisateurParametre)
public:
    explicit TSerialisateurParametreRecord(bool ALibererAZero = true)
        : TSerialisateurParametre(ALibererAZero) {}

    // The fields: filled (names, serialisers) by the builder, then laid out.
    TypeListeInfoParametresServiceInvocable& GetChamps() { return FChamps; }
    bool GetCompacte() const { return FCompacte; }
    void SetCompacte(bool ACompacte) { FCompacte = ACompacte; }
    // Each field's offset, Taille and Alignement; raises EReadError when the size does not
    // fit in 31 bits (a peer's description) or a field has no serialiser.
    void DisposerChamps();

    TypeListeInfoParametresServiceInvocable GetSousParametres() override { return FChamps.Copie(); }

    TConteneurParametre* CreerConteneur(const String& ANom) override;
    void LibererConteneur(TConteneurParametre* AConteneur, bool AAvecLiberation) override;
    void CopierValeur(const void* ASource, void* ADestination, bool AAvecLiberation) override;
    void LibererValeur(void* AAdresse, bool AAvecLiberation) override;
    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    int32_t GetTaille() override { return FTaille; }
    int32_t GetAlignement() override { return FAlignement; }
    bool EstGere() override;
    int64_t TailleMinimaleFil() override;

    // Compacte, the fields.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Taille, the fields in the sub-parameter form; reading: not packed, laid out.
    void SerialiserGeneriqueV1(IFormatter* AFormateur,
                               TypeClasseFormatSerialisation AFormat) override;
    void DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                 TypeClasseFormatSerialisation AFormat) override;
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

private:
    bool FCompacte = false;
    TypeListeInfoParametresServiceInvocable FChamps;
    int32_t FTaille = 0;
    int32_t FAlignement = 1;
};

// The array kinds: sub-parameters "Elements" (the element serialiser) and
// "Elements.@Indice" (a 4-byte raw one, for couplings).
class TSerialisateurParametreTableau : public TSerialisateurParametre,
                                       public virtual IFSSerialisationGeneriqueV1,
                                       public virtual ISerialisateurAvecSousParametres,
                                       private ICreateurSousConteneurs {
    KT_CLASSE(TSerialisateurParametreTableau, TSerialisateurParametre)
public:
    explicit TSerialisateurParametreTableau(bool ALibererAZero = true);

    // Through SetSerialisateur of "Elements": raises RS_SerialisateursIncompatibles over an
    // element serialiser of another size or alignment.
    void SetSerialisateurElements(ISerialisateurParametre* ASerialisateur);
    Ref<ISerialisateurParametre> GetSerialisateurElements() const;

    TypeListeInfoParametresServiceInvocable GetSousParametres() override {
        return FSousParametres.Copie();
    }

    // The kind's container, its element and index sub-containers made on first use.
    TConteneurParametre* CreerConteneur(const String& ANom) override;
    // Index, element, the kind's own release of the value, the container.
    void LibererConteneur(TConteneurParametre* AConteneur, bool AAvecLiberation) override;

    // ANombre elements from AElements: room asked first, then each through the element
    // sub-container with its index set.
    void SerialiserElements(TConteneurParametre* AConteneur, const uint8_t* AElements,
                            int64_t ANombre, IFormatter* AFormateur,
                            TypeClasseFormatSerialisation AFormat, bool AEntreeSortie);
    void DeserialiserElements(TConteneurParametre* AConteneur, uint8_t* AElements, int64_t ANombre,
                              IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                              bool AEntreeSortie);

    // The "Elements" sub-parameter (a value's overloads stay visible beside it).
    using TSerialisateurParametre::Deserialiser;
    using TSerialisateurParametre::Serialiser;
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void SerialiserGeneriqueV1(IFormatter* AFormateur,
                               TypeClasseFormatSerialisation AFormat) override;
    void DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                 TypeClasseFormatSerialisation AFormat) override;
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

private:
    TConteneurParametre* CreerSousConteneur(int32_t AIndice) override;

protected:
    // The kind's own container (before the sub-containers are added).
    virtual TConteneurParametre* CreerConteneurTableau(const String& ANom) = 0;
    // The kind's release of the value when its container is released.
    virtual void LibererValeurConteneur(TConteneurParametre* AConteneur, bool AAvecLiberation);
    ISerialisateurParametre* Elements() const;
    int32_t TailleElement() const;
    // Refuses ("Erreur de lecture du flux") an announced count that is negative or whose
    // elements could not be in four times the incoming stream; the count in bytes of memory.
    int64_t VerifierNombreLu(int64_t ANombre, IFormatter* AFormateur) const;

    TypeListeInfoParametresServiceInvocable FSousParametres;
};

class TSerialisateurParametreTableauDynamique : public TSerialisateurParametreTableau {
    KT_CLASSE(TSerialisateurParametreTableauDynamique, TSerialisateurParametreTableau)
public:
    explicit TSerialisateurParametreTableauDynamique(bool ALibererAZero = true)
        : TSerialisateurParametreTableau(ALibererAZero) {}

    void CopierValeur(const void* ASource, void* ADestination, bool AAvecLiberation) override;
    void LibererValeur(void* AAdresse, bool AAvecLiberation) override;
    // The length (Integer), then the elements.
    using TSerialisateurParametreTableau::Deserialiser;
    using TSerialisateurParametreTableau::Serialiser;
    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    int32_t GetTaille() override { return 8; }
    bool EstGere() override { return true; }
    int64_t TailleMinimaleFil() override { return 4; }

protected:
    TConteneurParametre* CreerConteneurTableau(const String& ANom) override;
};

class TSerialisateurParametreTableauOuvert : public TSerialisateurParametreTableau {
    KT_CLASSE(TSerialisateurParametreTableauOuvert, TSerialisateurParametreTableau)
public:
    explicit TSerialisateurParametreTableauOuvert(bool ALibererAZero = true)
        : TSerialisateurParametreTableau(ALibererAZero) {}

    void CopierValeur(const void* ASource, void* ADestination, bool AAvecLiberation) override;
    // Under the owning flag, finalises the elements (left zeroed); else nothing.
    void LibererValeur(void* AAdresse, bool AAvecLiberation) override;
    // The highest index (Integer, -1 when empty), then the elements.
    using TSerialisateurParametreTableau::Deserialiser;
    using TSerialisateurParametreTableau::Serialiser;
    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    int32_t GetTaille() override { return 16; }
    int32_t GetNombreEmplacements() override { return 2; }
    int64_t TailleMinimaleFil() override { return 4; }

protected:
    TConteneurParametre* CreerConteneurTableau(const String& ANom) override;
    void LibererValeurConteneur(TConteneurParametre* AConteneur, bool AAvecLiberation) override;
};

class TSerialisateurParametreTableauTailleFixe : public TSerialisateurParametreTableau {
    KT_CLASSE(TSerialisateurParametreTableauTailleFixe, TSerialisateurParametreTableau)
public:
    explicit TSerialisateurParametreTableauTailleFixe(bool ALibererAZero = true)
        : TSerialisateurParametreTableau(ALibererAZero) {}
    // A negative count raises EArgumentException.
    explicit TSerialisateurParametreTableauTailleFixe(int32_t ANombreElements);

    int32_t GetNombreElements() const { return FNombreElements; }

    void CopierValeur(const void* ASource, void* ADestination, bool AAvecLiberation) override;
    void LibererValeur(void* AAdresse, bool AAvecLiberation) override;
    // The elements, no count.
    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override;
    // Count × element size; 0 when it would not fit in 31 bits (refused on reading).
    int32_t GetTaille() override;
    int32_t GetAlignement() override;
    int64_t TailleMinimaleFil() override;

    // The base's, then NombreElements.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

protected:
    TConteneurParametre* CreerConteneurTableau(const String& ANom) override;

private:
    int32_t FNombreElements = 0;
};

namespace SerialisateursParametres {

// Start-up: the plain serialiser kinds in the meta-information registry.
void Initialiser();

} // namespace SerialisateursParametres
