#pragma once
// Descriptions of invocable services: for each method of an interface, its parameters in
// order, where each sits in the call frame, which way it travels and which parameter
// serialiser writes and reads it. Both ends of a call lay out their frames from a
// description; a description received from a peer is checked against the local one
// (communication/DescriptionsRecues.h) before anything is laid out from it.

#include "communication/SerialisateurParametre.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/VecteurCompact.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace plateforme {
struct TDispositionMethode;
}

class TInfoParametreServiceInvocable;
class TInfoMethodeServiceInvocable;

extern const TChaineRessource RS_SerialisateursIncompatibles; // "Les types sérialisateurs ..."
extern const TChaineRessource RS_CheminCouplageInvalide;      // a coupling path out of range

// --- parameter modes ------------------------------------------------------------------------

enum TypeModeParametre : uint8_t { mpEntrant, mpSortant, mpParReference, mpRegles32En64 };

// A set of TypeModeParametre held in one byte, bit k for the member of ordinal k.
using TypeModesParametre = uint8_t;
constexpr TypeModesParametre MP_ENTRANT = 1u << mpEntrant;
constexpr TypeModesParametre MP_SORTANT = 1u << mpSortant;
constexpr TypeModesParametre MP_PAR_REFERENCE = 1u << mpParReference;
constexpr TypeModesParametre MP_REGLES_32_EN_64 = 1u << mpRegles32En64;

// --- parameter descriptions -------------------------------------------------------------------

class TInfoParametreServiceInvocable : public TObjetInterfacable,
                                       public virtual IFSPourTrace,
                                       public virtual IFSSerialisationGeneriqueV1SousParametre,
                                       public virtual IFSSerialisationGeneriqueV1,
                                       public virtual IFSTout {
    KT_CLASSE(TInfoParametreServiceInvocable, TObjetInterfacable)
public:
    // Owned by its list (not freed at zero).
    TInfoParametreServiceInvocable();

    const String& GetNom() const { return FNom; }
    void SetNom(const String& ANom) { FNom = ANom; }
    int32_t GetOffset() const { return FOffset; }
    void SetOffset(int32_t AOffset) { FOffset = AOffset; }
    TypeModesParametre GetModesAPriori() const { return FModesAPriori; }
    void SetModesAPriori(TypeModesParametre AModes) { FModesAPriori = AModes; }
    TypeModesParametre GetModes() const { return FModes; }
    void SetModes(TypeModesParametre AModes) { FModes = AModes; }
    const Ref<ISerialisateurParametre>& GetSerialisateur() const { return FSerialisateur; }
    // Raises Exception RS_SerialisateursIncompatibles, keeping the current one, when both
    // exist and the new one is not compatible with it.
    void SetSerialisateur(ISerialisateurParametre* ASerialisateur);
    bool GetNePasLibererLaValeur() const { return FNePasLibererLaValeur; }
    void SetNePasLibererLaValeur(bool AValeur) { FNePasLibererLaValeur = AValeur; }
    bool GetPlusieursParametres() const { return FPlusieursParametres; }
    void SetPlusieursParametres(bool AValeur) { FPlusieursParametres = AValeur; }

    // A new description with the same fields and the same (shared) serialiser.
    TInfoParametreServiceInvocable* Copier() const;

    // --- in a call frame
    // The slot (frame + Offset), or the address that slot holds when by reference.
    void* AdresseValeur(uint8_t* ATrame) const;
    void DefinirAdresseValeur(uint8_t* ATrame, void* AAdresse) const;
    // Modes exactly {mpEntrant, mpSortant}.
    bool EstEntreeSortie() const;

    // --- the serialiser's operations (the owning flag passed on only when it is set and
    // NePasLibererLaValeur is not)
    TConteneurParametre* CreerConteneur();
    void CopierValeur(const void* ASource, void* ADestination, bool AAvecLiberation);
    void LibererValeur(void* AAdresse, bool AAvecLiberation);
    void LibererConteneur(TConteneurParametre* AConteneur, bool AAvecLiberation);
    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie);
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie);
    int32_t Taille() const;
    int32_t Alignement() const;
    bool EstGere() const;
    int32_t NombreEmplacements() const;
    // False when by reference, else the serialiser's EstFlottant.
    bool EnRegistreFlottant() const;
    // Taille rounded up to a multiple of 8.
    int32_t TailleAlignee() const;
    // Taille 1, 2, 4 or 8 and not managed.
    bool PassableEnRegistre() const;

    // --- serialised forms
    // Nom, ModesAPriori, Serialisateur (with its meta-information), NePasLibererLaValeur,
    // PlusieursParametres.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Nom, Offset - 8 (0 stays 0), Modes, Serialisateur, the two flags; reading discards
    // the offset and takes the byte as ModesAPriori.
    void SerialiserGeneriqueV1(IFormatter* AFormateur,
                               TypeClasseFormatSerialisation AFormat) override;
    void DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                 TypeClasseFormatSerialisation AFormat) override;
    // As V1, the offset unchanged.
    void SerialiserSousParametre(IFormatter* AFormateur,
                                 TypeClasseFormatSerialisation AFormat) override;
    void DeserialiserSousParametre(IFormatter* AFormateur,
                                   TypeClasseFormatSerialisation AFormat) override;
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

private:
    void SerialiserV1(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool ADecalerOffset);
    void DeserialiserV1(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                        bool AAvecOffset);
    bool TransmettreLiberation(bool AAvecLiberation) const {
        return AAvecLiberation && !FNePasLibererLaValeur;
    }

    String FNom;
    int32_t FOffset = 0;
    TypeModesParametre FModesAPriori = 0;
    TypeModesParametre FModes = 0;
    Ref<ISerialisateurParametre> FSerialisateur;
    bool FNePasLibererLaValeur = false;
    bool FPlusieursParametres = false;
};

// The parameter descriptions of a method, or the fields of a record: owned.
struct TypeListeInfoParametresServiceInvocable {
    TypeListeInfoParametresServiceInvocable() = default;
    ~TypeListeInfoParametresServiceInvocable() { Vider(); }
    TypeListeInfoParametresServiceInvocable(
        TypeListeInfoParametresServiceInvocable&& AAutre) noexcept;
    TypeListeInfoParametresServiceInvocable&
    operator=(TypeListeInfoParametresServiceInvocable&& AAutre) noexcept;
    TypeListeInfoParametresServiceInvocable(const TypeListeInfoParametresServiceInvocable&) =
        delete;
    TypeListeInfoParametresServiceInvocable&
    operator=(const TypeListeInfoParametresServiceInvocable&) = delete;

    // Appends that many new descriptions; the index of the first.
    int32_t CreerInfoParametres(int32_t ANombreParametres);
    void Vider();
    // Each description copied (Copier).
    TypeListeInfoParametresServiceInvocable Copie() const;

    int32_t Nombre() const { return static_cast<int32_t>(FInfoParametres.size()); }
    // Out of range raises ERangeError. Inline: a call's marshalling asks it per parameter.
    TInfoParametreServiceInvocable* Get(int32_t AIndice) const {
        if (AIndice < 0 || AIndice >= Nombre()) HorsLimites();
        return FInfoParametres[static_cast<size_t>(AIndice)];
    }

    // The count (Integer), then each description through the format. Reading replaces the
    // list; the count is checked against the bytes left first.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) const;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat);
    // One element "Parametre" per description.
    void SerialiserPourTrace(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                             const String& ANomElement = u"Parametre") const;

    // One pointer while empty: a peer's description may hold many lists.
    plateforme::TVecteurCompact<TInfoParametreServiceInvocable*> FInfoParametres;

private:
    [[noreturn]] static void HorsLimites();
};

// A coupling: the container reached by CheminParamUtilisateur is given the one reached by
// CheminParamUtilise (first index: a parameter of the method; then sub-container indexes).
struct TypeInfoCouplageParametresServiceInvocable {
    std::vector<int32_t> CheminParamUtilisateur;
    std::vector<int32_t> CheminParamUtilise;

    void SerialiserTout(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) const;
    void DeserialiserTout(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat);
    void SerialiserPourTrace(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) const;
    // A path that leads nowhere (a peer's description) raises RS_CheminCouplageInvalide.
    void CouplerConteneurs(std::span<TConteneurParametre* const> AConteneurs) const;

    friend bool operator==(const TypeInfoCouplageParametresServiceInvocable&,
                           const TypeInfoCouplageParametresServiceInvocable&) = default;
};
// One pointer while empty, as most methods' are.
using TypeInfoCouplagesParametresServiceInvocable =
    plateforme::TVecteurCompact<TypeInfoCouplageParametresServiceInvocable>;

// --- method descriptions ----------------------------------------------------------------------

class TInfoMethodeServiceInvocable : public TObjetInterfacable,
                                     public virtual IFSPourTrace,
                                     public virtual IFSSerialisationGeneriqueV1,
                                     public virtual IFSTout {
    KT_CLASSE(TInfoMethodeServiceInvocable, TObjetInterfacable)
public:
    // Owned by its service (not freed at zero).
    TInfoMethodeServiceInvocable();
    ~TInfoMethodeServiceInvocable() override;

    const String& GetNom() const { return FNom; }
    void SetNom(const String& ANom) { FNom = ANom; }
    int32_t GetTaillePile() const { return FTaillePile; }
    bool GetAvecValeurRetour() const { return FAvecValeurRetour; }
    void SetAvecValeurRetour(bool AValeur) { FAvecValeurRetour = AValeur; }
    int32_t GetAutorisationsSpeciales() const { return FAutorisationsSpeciales; }
    void SetAutorisationsSpeciales(int32_t AValeur) { FAutorisationsSpeciales = AValeur; }
    int32_t GetOffsetInterface() const { return FOffsetInterface; }
    uint8_t GetMasqueSse() const { return FMasqueSse; }

    int32_t NombreParametres() const { return FParametres.Nombre(); }
    TInfoParametreServiceInvocable* Parametre(int32_t AIndice) const {
        return FParametres.Get(AIndice);
    }
    int32_t CreerInfoParametres(int32_t ANombre) {
        return FParametres.CreerInfoParametres(ANombre);
    }
    const TypeListeInfoParametresServiceInvocable& GetParametres() const { return FParametres; }
    TypeListeInfoParametresServiceInvocable& GetParametres() { return FParametres; }
    const TypeInfoCouplagesParametresServiceInvocable& GetInfoCouplages() const {
        return FInfoCouplages;
    }
    TypeInfoCouplagesParametresServiceInvocable& GetInfoCouplages() { return FInfoCouplages; }
    // Applies every coupling to the method's parameter containers (in parameter order).
    void CouplerConteneurs(std::span<TConteneurParametre* const> AConteneurs) const;

    // AvecValeurRetour and parameter 0 passable in a register.
    bool ResultatDansRegistre() const;
    // The layout: effective modes, offsets, TaillePile, OffsetInterface, MasqueSse.
    void CalculerDisposition();
    // The layout as generated implementations follow it, made at the first call from the
    // offsets and modes (after CalculerDisposition); empty for a method not laid out.
    const plateforme::TDispositionMethode& Disposition() const;

    // Nom, AvecValeurRetour, AutorisationsSpeciales, the parameters, the couplings; reading
    // lays the method out after the parameters.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Nom, TaillePile, ResultatDansRegistre, AutorisationsSpeciales, OffsetInterface - 8,
    // the parameters; no couplings. Reading: a function when the first parameter is named
    // exactly "Result"; laid out.
    void SerialiserGeneriqueV1(IFormatter* AFormateur,
                               TypeClasseFormatSerialisation AFormat) override;
    void DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                 TypeClasseFormatSerialisation AFormat) override;
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

private:
    String FNom;
    int32_t FTaillePile = 0;
    bool FAvecValeurRetour = false;
    int32_t FAutorisationsSpeciales = 0;
    int32_t FOffsetInterface = 0;
    uint8_t FMasqueSse = 0;
    TypeListeInfoParametresServiceInvocable FParametres;
    TypeInfoCouplagesParametresServiceInvocable FInfoCouplages;
    bool FDisposee = false;
    mutable std::atomic<plateforme::TDispositionMethode*> FDisposition{nullptr};

    void OublierDisposition();
};

// --- service descriptions ---------------------------------------------------------------------

class IInfoServiceInvocable : public virtual IInterface {
    KT_INTERFACE(IInfoServiceInvocable, "{9CD0A60C-5742-45A3-9147-B151E1CAF5DB}")
public:
    virtual TGUID GetGuidService() = 0;
    // Out of range raises ERangeError.
    virtual TInfoMethodeServiceInvocable* GetMethode(int32_t AIndice) = 0;
    // The first method of that name (any case); null when none.
    virtual TInfoMethodeServiceInvocable* MethodeDeNom(const String& ANom) = 0;
    virtual int32_t NombreMethodes() = 0;
    virtual String GetNomService() = 0;
    virtual int32_t GetAutorisationsSpeciales() = 0;
    // No effective mode of any parameter holds mpSortant; not strict: {in, out} tolerated.
    virtual bool SansParametreSortant(bool AStrict) = 0;
};

class IAvecInfoServiceInvocable : public virtual IInterface {
    KT_INTERFACE(IAvecInfoServiceInvocable, "{AFF270EC-4244-46DB-965F-6E11AC8CDDD3}")
public:
    virtual Ref<IInfoServiceInvocable> GetInfoService() = 0;
};

// Composite serialisers (records, arrays): a copy of their sub-parameter descriptions.
class ISerialisateurAvecSousParametres : public virtual IInterface {
    KT_INTERFACE(ISerialisateurAvecSousParametres, "{1813DCA9-0DCF-4B26-9565-28A6EE57BDB8}")
public:
    virtual TypeListeInfoParametresServiceInvocable GetSousParametres() = 0;
};

class TInfoServiceInvocable : public TObjetInterfacable,
                              public virtual IFSPourTrace,
                              public virtual IFSSerialisationGeneriqueV1,
                              public virtual IFSTout,
                              public virtual IInfoServiceInvocable {
    KT_CLASSE(TInfoServiceInvocable, TObjetInterfacable)
public:
    // Freed at zero: held through IInfoServiceInvocable.
    explicit TInfoServiceInvocable(int32_t AAutorisationsSpeciales = 0);
    ~TInfoServiceInvocable() override;

    // --- IInfoServiceInvocable
    TGUID GetGuidService() override { return FGuidService; }
    TInfoMethodeServiceInvocable* GetMethode(int32_t AIndice) override;
    TInfoMethodeServiceInvocable* MethodeDeNom(const String& ANom) override;
    int32_t NombreMethodes() override { return static_cast<int32_t>(FMethodes.size()); }
    String GetNomService() override { return FNomService; }
    int32_t GetAutorisationsSpeciales() override { return FAutorisationsSpeciales; }
    bool SansParametreSortant(bool AStrict) override;

    void SetGuidService(const TGUID& AGuid) { FGuidService = AGuid; }
    void SetNomService(const String& ANom) { FNomService = ANom; }
    void SetAutorisationsSpeciales(int32_t AValeur) { FAutorisationsSpeciales = AValeur; }
    // Frees the methods from index n on, resizes, creates the new ones empty.
    void SetNombreMethodes(int32_t ANombre);

    // GuidService, NomService, AutorisationsSpeciales, the method count, each method.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // GuidService, NomService, the method count, each method; reading sets
    // AutorisationsSpeciales to 0x100.
    void SerialiserGeneriqueV1(IFormatter* AFormateur,
                               TypeClasseFormatSerialisation AFormat) override;
    void DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                 TypeClasseFormatSerialisation AFormat) override;
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;

protected:
    TGUID FGuidService{};
    std::vector<TInfoMethodeServiceInvocable*> FMethodes;
    String FNomService;
    int32_t FAutorisationsSpeciales;

private:
    // Reads the method count and the methods in the format, replacing the current ones.
    void LireMethodes(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat);
};

namespace InfoServiceInvocable {

// The name of a mode as the trace writes it ("mpEntrant").
String NomMode(TypeModeParametre AMode);

// A count read from a peer: EReadError "Erreur de lecture du flux" when negative or when
// that many elements of at least ATailleMinimale bytes cannot be in what remains.
int32_t VerifierNombreLu(IFormatter* AFormateur, int32_t ANombre, int64_t ATailleMinimale);

} // namespace InfoServiceInvocable
