#pragma once
// The contract of a parameter serialiser, the container that holds one value during a call,
// the serialisers' common base and the trace keys they write. Descriptions of services
// (communication/InfoServiceInvocable.h) and the kinds of serialiser
// (communication/SerialisateursParametres.h) both stand on it.

#include "serialization/formats/ObjetSerialisable.h"

#include <cstdint>
#include <exception>
#include <vector>

class TConteneurParametre;

// Makes a container's sub-containers when they are first asked for: an array's are needed
// only when its elements go one by one, never for a block of raw bytes.
class ICreateurSousConteneurs {
public:
    virtual TConteneurParametre* CreerSousConteneur(int32_t AIndice) = 0;

protected:
    ~ICreateurSousConteneurs() = default;
};

// --- the contract of a parameter serialiser ---------------------------------------------------

// One kind of value in memory (an image, platform/rtl/ImagesValeurs.h) and on the wire.
class ISerialisateurParametre : public virtual IInterface {
    KT_INTERFACE(ISerialisateurParametre, "{BAC53061-D6D5-4963-857D-48129418906F}")
public:
    // A new container (sub-containers included), its value zeroed; the caller releases it
    // with LibererConteneur. ANom must outlive it (the container keeps its address).
    virtual TConteneurParametre* CreerConteneur(const String& ANom) = 0;
    virtual void LibererConteneur(TConteneurParametre* AConteneur, bool AAvecLiberation) = 0;
    // AAvecLiberation: the value the destination held is owned and released.
    virtual void CopierValeur(const void* ASource, void* ADestination, bool AAvecLiberation) = 0;
    virtual void LibererValeur(void* AAdresse, bool AAvecLiberation) = 0;
    virtual void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                            TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) = 0;
    virtual void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                              TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) = 0;
    virtual int32_t GetTaille() = 0;
    virtual int32_t GetAlignement() = 0;
    virtual bool EstGere() = 0;
    virtual bool EstFlottant() = 0;
    virtual int32_t GetNombreEmplacements() = 0;
    // Kept for the slot order; no effect in any kind.
    virtual void Reserve() = 0;
    virtual bool EstCompatible(ISerialisateurParametre* AAutre) = 0;
    // The least bytes one value takes on the wire (what bounds an array's announced length
    // against the bytes that remain); at least 1 is used by the arrays.
    virtual int64_t TailleMinimaleFil() = 0;
    // Raw bytes without padding, written as they are: their size, which lets an array move
    // its elements as one block; 0 when each must go through its serialiser.
    virtual int32_t TailleEnBloc() = 0;
};

// One value of one parameter during one call. The value lives in the container (the kinds
// add the field that holds it); sub-containers belong to the serialiser that made them and
// are released by it, coupled containers are not owned.
class TConteneurParametre : public TObject {
    KT_CLASSE(TConteneurParametre, TObject)
public:
    // ANom is kept by address, not copied: the parameter's description that names it
    // outlives its calls.
    TConteneurParametre(const String& ANom, void* AAdresseValeur);

    const String& GetNom() const { return *FNom; }
    void* GetAdresseValeur() const { return FAdresseValeur; }

    void CouplerAvec(TConteneurParametre* AConteneur);
    // Out of range raises ERangeError. A deferred one is made here, on first use.
    TConteneurParametre* GetSousConteneurs(int32_t AIndice) const;
    // The one made so far, or none: what a release frees.
    TConteneurParametre* SousConteneurFait(int32_t AIndice) const;
    void SetSousConteneurs(int32_t AIndice, TConteneurParametre* AConteneur);
    int32_t GetNombreSousConteneurs() const { return FNombreSousConteneurs; }
    void SetNombreSousConteneurs(int32_t ANombre);
    // ANombre sub-containers that ACreateur (which outlives the container) makes when first
    // asked for.
    void DifererSousConteneurs(int32_t ANombre, ICreateurSousConteneurs* ACreateur);
    int32_t GetNombreConteneursCouples() const {
        return static_cast<int32_t>(FConteneursCouples.size());
    }
    TConteneurParametre* GetConteneurCouple(int32_t AIndice) const;

protected:
    const String* FNom;
    void* FAdresseValeur;
    // Up to two sub-containers (an array's index and element) live in the container.
    static constexpr int32_t KSousConteneursEnLigne = 2;
    // Mutable: a deferred sub-container is made by a reader.
    mutable TConteneurParametre* FSousConteneursEnLigne[KSousConteneursEnLigne] = {};
    mutable std::vector<TConteneurParametre*> FSousConteneursAutres; // all of them, past two
    int32_t FNombreSousConteneurs = 0;
    ICreateurSousConteneurs* FCreateurSousConteneurs = nullptr;
    std::vector<TConteneurParametre*> FConteneursCouples;
};

// --- the common base ----------------------------------------------------------------------------

class TSerialisateurParametre : public TObjetSerialisable,
                                public virtual IFSPourTrace,
                                public virtual ISerialisateurParametre {
    KT_CLASSE(TSerialisateurParametre, TObjetSerialisable)
public:
    explicit TSerialisateurParametre(bool ALibererAZero = true)
        : TObjetSerialisable(ALibererAZero) {}

    // Both families of Serialiser/Deserialiser: the own fields (IFSTout) and the values.
    using TObjetSerialisable::Deserialiser;
    using TObjetSerialisable::Serialiser;

    TConteneurParametre* CreerConteneur(const String& ANom) override = 0;
    // LibererValeur on the container's value, then frees the container.
    void LibererConteneur(TConteneurParametre* AConteneur, bool AAvecLiberation) override;
    void CopierValeur(const void* ASource, void* ADestination, bool AAvecLiberation) override = 0;
    void LibererValeur(void* AAdresse, bool AAvecLiberation) override = 0;
    void Serialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                    TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override = 0;
    void Deserialiser(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                      TypeClasseFormatSerialisation AFormat, bool AEntreeSortie) override = 0;
    int32_t GetTaille() override = 0;
    int32_t GetAlignement() override { return 8; }
    bool EstGere() override { return false; }
    bool EstFlottant() override { return false; }
    int32_t GetNombreEmplacements() override { return 1; }
    void Reserve() override {}
    // Same size and same alignment.
    bool EstCompatible(ISerialisateurParametre* AAutre) override;
    // "Classe" with the class name; the kinds add their keys after.
    void SerialiserPourTrace(IFormatter* AFormateur,
                             TypeClasseFormatSerialisation AFormat) override;
    int32_t TailleEnBloc() override { return 0; }
};

// The least wire size of a serialiser (1 for none).
int64_t TailleMinimaleFilDe(ISerialisateurParametre* ASerialisateur);

namespace SerialisateurParametre {

// Opens a named element of a trace, closed on leaving unless an exception is passing.
class TElement {
public:
    TElement(IFormatter* AFormateur, const String& ANom) : formateur_(AFormateur) {
        formateur_->DebutEcritureElement(ANom);
    }
    ~TElement() noexcept(false) {
        if (std::uncaught_exceptions() == exceptions_) formateur_->FinEcritureElement();
    }
    TElement(const TElement&) = delete;
    TElement& operator=(const TElement&) = delete;

private:
    IFormatter* formateur_;
    int exceptions_ = std::uncaught_exceptions();
};

// Trace keys: a named element holding one value.
void TracerString(IFormatter* AFormateur, const String& ANom, const String& AValeur);
void TracerInteger(IFormatter* AFormateur, const String& ANom, int32_t AValeur);
void TracerInt64(IFormatter* AFormateur, const String& ANom, int64_t AValeur);
void TracerBoolean(IFormatter* AFormateur, const String& ANom, bool AValeur);

} // namespace SerialisateurParametre
