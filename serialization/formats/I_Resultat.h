#pragma once
// The outcome of an operation as a tree of results: a message, whether it is an error or a
// cancellation, and sub-results. A result can become an exception that carries it.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <memory>
#include <vector>

class Exception;
class IResultat;

using TypeTableauResultats = std::vector<Ref<IResultat>>;

class IResultat : public virtual IInterface {
    KT_INTERFACE(IResultat, "{AC15BF1D-9D54-4066-8558-52E28EF62EC8}")
public:
    virtual String GetMessage() = 0;
    virtual bool EstErreur() = 0;
    virtual bool EstAnnulation() = 0;
    // Direct sub-results only.
    virtual int32_t GetNombreResultats() = 0;
    // The direct sub-results, in the order they were added.
    virtual TypeTableauResultats GetResultats() = 0;
    // Every result below this one, depth first: each direct sub-result followed at once by
    // all the results below it.
    virtual TypeTableauResultats GetTousResultats() = 0;
    // A new exception carrying this result, not raised; the caller owns it.
    virtual std::unique_ptr<Exception> CreerException() = 0;
    // Appends a direct sub-result; null is ignored.
    virtual void AjouterResultat(IResultat* AResultat) = 0;
    // Appends this result to the given one; null does nothing.
    virtual void AjouterDans(IResultat* AResultat) = 0;
};

class IErreur : public virtual IResultat {
    KT_INTERFACE(IErreur, "{7EDE7C0D-59E9-48A2-9F86-DB5750D81117}")
public:
    // When the holder is null it first becomes a new TErreur with the message; then this
    // result is appended to the holder.
    virtual void AjouterDansErreur(Ref<IErreur>& AErreur, const String& AMessage) = 0;
};

class IExceptionAvecResultat : public virtual IInterface {
    KT_INTERFACE(IExceptionAvecResultat, "{C275F90D-68F5-418E-82DF-A3280560C496}")
public:
    virtual Ref<IResultat> GetResultat() = 0;
};

namespace I_Resultat {

// The result's message, then for every result of GetTousResultats the separator and that
// result's message; empty for no result.
String TexteResultat(IResultat* AResultat, const String& ASeparateur);

} // namespace I_Resultat
