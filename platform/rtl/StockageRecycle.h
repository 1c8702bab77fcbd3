#pragma once
// The storage of small objects made and freed once or more per call (deliveries, parameter
// containers), kept per thread for the next ones of the same class instead of going back to
// the heap. A class takes it through its own operator new and operator delete:
//
//   static void* operator new(size_t ATaille) { return TStockageRecycle<T>::Prendre(ATaille); }
//   static void operator delete(void* AStockage, size_t ATaille) noexcept {
//       TStockageRecycle<T>::Rendre(AStockage, ATaille);
//   }
//
// Only blocks of T's own size are kept (a derived class of another size goes to the heap).
// Under AddressSanitizer nothing is kept, so that a use after free is still caught.

#include "platform/rtl/Objets.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KT_STOCKAGE_RECYCLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KT_STOCKAGE_RECYCLE 0
#endif
#endif
#ifndef KT_STOCKAGE_RECYCLE
#define KT_STOCKAGE_RECYCLE 1
#endif

// Where the storage comes from and goes back to: an object's, or the C heap's for a plain
// structure (StockageBrut).
// An object's destructor may ask to keep its storage (a referenced object destroyed): the
// block then stays out of the list and of the heap, as TObject's own release keeps it.
struct StockageObjet {
    static void* Allouer(size_t ATaille) { return TObject::operator new(ATaille); }
    static void Liberer(void* AStockage) noexcept { TObject::operator delete(AStockage); }
    static bool Garder() noexcept { return TObject::GarderStockageDemande(); }
};
struct StockageBrut {
    static void* Allouer(size_t ATaille) { return ::operator new(ATaille); }
    static void Liberer(void* AStockage) noexcept { ::operator delete(AStockage); }
    static bool Garder() noexcept { return false; }
};

template <class T, int KMax = 16, class S = StockageObjet>
class TStockageRecycle {
public:
    static constexpr bool Actif = KT_STOCKAGE_RECYCLE != 0;

    static void* Prendre(size_t ATaille) {
        TLibres& l = Libres();
        if (Actif && ATaille == sizeof(T) && l.Nombre > 0) return l.Blocs[--l.Nombre];
        return S::Allouer(ATaille);
    }
    static void Rendre(void* AStockage, size_t ATaille) noexcept {
        if (S::Garder()) return;
        TLibres& l = Libres();
        if (Actif && ATaille == sizeof(T) && l.Nombre < KMax)
            l.Blocs[l.Nombre++] = AStockage;
        else
            S::Liberer(AStockage);
    }

private:
    struct TLibres {
        void* Blocs[KMax];
        int Nombre = 0;
        ~TLibres() {
            while (Nombre > 0)
                S::Liberer(Blocs[--Nombre]);
        }
    };
    static TLibres& Libres() {
        thread_local TLibres libres;
        return libres;
    }
};
