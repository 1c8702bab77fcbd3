#pragma once
// Results and errors as serialisable objects: a tree of results held by references, each
// result living as long as references to it.

#include "serialization/formats/I_Resultat.h"
#include "serialization/formats/ObjetSerialisable.h"

class TResultat : public TObjetSerialisable, public virtual IResultat {
    KT_CLASSE(TResultat, TObjetSerialisable)
public:
    // Always free at zero, whatever the flag given.
    explicit TResultat(bool ALibererAZero = true);

    String GetMessage() override { return String(); }
    bool EstErreur() override { return false; }
    bool EstAnnulation() override { return false; }
    int32_t GetNombreResultats() override;
    TypeTableauResultats GetResultats() override { return FResultats; }
    TypeTableauResultats GetTousResultats() override;
    // An EResultatAnnulation for a cancellation, else an EResultat, carrying this result.
    std::unique_ptr<Exception> CreerException() override;
    void AjouterResultat(IResultat* AResultat) override;
    void AjouterDans(IResultat* AResultat) override;

    // The number of direct sub-results, then each as a nested object with the same format.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // The sub-results read are appended after those already present; a nested object that
    // is not a result is dropped.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    TypeTableauResultats FResultats;
};

class TErreur_ : public TResultat, public virtual IErreur {
    KT_CLASSE(TErreur_, TResultat)
public:
    using TResultat::TResultat;

    bool EstErreur() override { return true; }
    void AjouterDansErreur(Ref<IErreur>& AErreur, const String& AMessage) override;
};

class TErreur : public TErreur_ {
    KT_CLASSE(TErreur, TErreur_)
public:
    using TErreur_::TErreur_;
    explicit TErreur(const String& AMessage) : TErreur_(true), FMessage(AMessage) {}
    // Without it a literal would convert to the bool of the other constructor.
    explicit TErreur(const Char* AMessage) : TErreur(String(AMessage)) {}

    String GetMessage() override { return FMessage; }

    // The fields of TResultat, then the message.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    String FMessage;
};

class TErreurAnnulation : public TErreur {
    KT_CLASSE(TErreurAnnulation, TErreur)
public:
    using TErreur::TErreur;

    bool EstAnnulation() override { return true; }
};

namespace Erreur {

// Nothing when the source is null; otherwise, when the holder is null it becomes a new
// TErreur with the message, then the source, which must answer IResultat (EIntfCastError
// otherwise, the holder being created by then), is appended to it.
void AjouterErreur(IInterface* ASource, Ref<IErreur>& AErreur, const String& AMessage);

// Start-up: declares the meta-information of the error classes, so that they can be read.
void Initialiser();

} // namespace Erreur
