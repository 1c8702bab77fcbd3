#pragma once
// Objects of the class library held by a test: freed with Free when their holder goes.

#include "platform/rtl/Objets.h"

#include <memory>
#include <utility>

namespace essais {

struct TLiberateur {
    void operator()(TObject* AObjet) const {
        if (AObjet) AObjet->Free();
    }
};
template <class T>
using PObjet = std::unique_ptr<T, TLiberateur>;

// A new object of the class, created as the system creates them, held so.
template <class T, class... A>
PObjet<T> NouvelObjet(A&&... AArguments) {
    return PObjet<T>(Creer<T>(std::forward<A>(AArguments)...));
}

} // namespace essais
