#include "platform/rtl/StockageRecycle.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct TBloc {
    static void* operator new(size_t ATaille) {
        return TStockageRecycle<TBloc, 2>::Prendre(ATaille);
    }
    static void operator delete(void* AStockage, size_t ATaille) noexcept {
        TStockageRecycle<TBloc, 2>::Rendre(AStockage, ATaille);
    }
    int64_t Valeurs[4] = {};
};

// Its size is not the class's: its storage goes to the heap and back.
struct TBlocPlusGrand : TBloc {
    int64_t Autres[4] = {};
};

} // namespace

// A freed block is the next one of its class on the thread, last freed first, and no other
// size is ever given one; past its bound, the blocks go back to the heap.
TEST(StockageRecycle, BlocRepris) {
    if (!TStockageRecycle<TBloc, 2>::Actif)
        GTEST_SKIP() << "sous AddressSanitizer, chaque bloc retourne au tas";
    auto* a = new TBloc;
    auto* b = new TBloc;
    void* const pa = a;
    void* const pb = b;
    delete a;
    delete b;
    auto* grand = new TBlocPlusGrand;
    EXPECT_NE(pa, static_cast<void*>(grand));
    EXPECT_NE(pb, static_cast<void*>(grand));
    delete grand;
    auto* c = new TBloc;
    auto* d = new TBloc;
    EXPECT_EQ(pb, static_cast<void*>(c));
    EXPECT_EQ(pa, static_cast<void*>(d));
    EXPECT_EQ(0, c->Valeurs[0]); // constructed again
    auto* e = new TBloc;
    delete c;
    delete d;
    delete e; // beyond the two kept
    auto* f = new TBloc;
    EXPECT_EQ(static_cast<void*>(d), static_cast<void*>(f));
    delete f;
}

namespace {

// An object whose destructor asks to keep its storage, as a referenced object destroyed does.
class TObjetGarde : public TObject {
public:
    static void* operator new(size_t ATaille) {
        return TStockageRecycle<TObjetGarde, 2>::Prendre(ATaille);
    }
    static void operator delete(void* AStockage, size_t ATaille) noexcept {
        TStockageRecycle<TObjetGarde, 2>::Rendre(AStockage, ATaille);
    }
    ~TObjetGarde() override {
        if (Garder) ConserverStockage();
    }
    static bool Conserve() { return StockageConserve(); }
    bool Garder = false;
};

} // namespace

// A storage kept on the destructor's demand stays allocated and is never given again, as
// TObject's own release keeps it; the next release is an ordinary one.
TEST(StockageRecycle, StockageGardeNiRepriNiRendu) {
    auto* a = new TObjetGarde;
    a->Garder = true;
    void* const pa = a;
    delete a;
    EXPECT_TRUE(TObjetGarde::Conserve());
    auto* b = new TObjetGarde;
    EXPECT_NE(pa, static_cast<void*>(b));
    delete b;
    EXPECT_FALSE(TObjetGarde::Conserve());
    auto* c = new TObjetGarde;
    EXPECT_NE(pa, static_cast<void*>(c));
    delete c;
    ::operator delete(pa);
}
