/*
 * Exercises the block allocator, then the object allocator that builds and destroys typed
 * elements. The first tests take raw memory and look at element size, alignment, block growth and
 * the order of reuse. The later ones allocate through a type descriptor and follow destruction
 * through the global gDestructions, so a test that reads the counter has to reset it first.
 */
#include "foundation/containers/AllocateurObjets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(AllocateurParBloc, TailleArrondieEtElementsContigus) {
    // 13 bytes are rounded up to 16, so neighbours in one block lie 16 bytes apart.
    TAllocateurParBloc a(13, 4);
    EXPECT_EQ(a.TailleElement(), 16u);
    char* premier = static_cast<char*>(a.Allouer());
    char* second = static_cast<char*>(a.Allouer());
    EXPECT_EQ(second - premier, 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(premier) % 16, 0u);
    // Counts the elements handed out, not the four places of the block.
    EXPECT_EQ(a.NbElemsAlloues(), 2);
}

// An alignment above the heap's rounds the element up to it and aligns every element.
TEST(AllocateurParBloc, AlignementDemande) {
    // An element size already a multiple of the alignment is kept: 1088 is 17 × 64. Otherwise it
    // goes up to the next multiple: 304 lies between 4 × 64 = 256 and 5 × 64 = 320, so it becomes
    // 320.
    const struct {
        size_t taille;
        size_t alignement;
        size_t attendue;
    } cas[] = {{13, 8, 16}, {304, 16, 304}, {304, 64, 320}, {1088, 64, 1088}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.taille);
        TAllocateurParBloc a(c.taille, 3, c.alignement);
        EXPECT_EQ(a.TailleElement(), c.attendue);
        // A request below 16 is still held to 16, so the case asking for 8 must give elements
        // aligned to 16.
        const size_t alignement = c.alignement < 16 ? 16 : c.alignement;
        for (int i = 0; i < 5; ++i) // across two blocks
            EXPECT_EQ(reinterpret_cast<uintptr_t>(a.Allouer()) % alignement, 0u);
    }
}

// Blocks of a large page and more come from the system; they are used and given back like
// the others, and the counts run on.
TEST(AllocateurParBloc, GrandsBlocs) {
    TAllocateurParBloc a(4096, 400);
    // The second round repeats the first on a cleared allocator, so it fails unless growth starts
    // again from 400.
    for (int tour = 0; tour < 2; ++tour) {
        std::vector<char*> elements;
        for (int i = 0; i < 400 + 601; ++i) { // a block of 1.6 MB, then one of 2.4 MB
            char* e = static_cast<char*>(a.Allouer());
            // Writes the full 4096 bytes, so elements that overlapped would spoil each other's
            // pattern before the check below.
            std::memset(e, i & 0xFF, 4096);
            elements.push_back(e);
        }
        EXPECT_EQ(a.DernierBloc()->NbElems, 601);
        for (size_t i = 0; i < elements.size(); ++i)
            ASSERT_EQ(elements[i][4095], char(i & 0xFF));
        a.Liberer(elements.back());
        EXPECT_EQ(a.Allouer(), elements.back());
        a.Clear();
        EXPECT_EQ(a.NbElementsProchaineAlloc(), 400);
    }
}

TEST(AllocateurParBloc, CroissanceDesBlocsEtRetourApresClear) {
    TAllocateurParBloc a(8, 3);
    std::vector<int32_t> tailles;
    for (int i = 1; i <= 9; ++i) {
        a.Allouer();
        // Notes a size when the newest block's size differs from the last one noted. This catches
        // each new block because blocks keep growing. Blocks of 3 and 5 hold 8 elements, so the
        // ninth opens the block of 8.
        if (a.DernierBloc()->NbElems != (tailles.empty() ? 0 : tailles.back()))
            tailles.push_back(a.DernierBloc()->NbElems);
        if (i == 3) {
            EXPECT_EQ(tailles, std::vector<int32_t>({3}));
        } else if (i == 4) {
            EXPECT_EQ(tailles, std::vector<int32_t>({3, 5}));
        } else if (i == 8) {
            EXPECT_EQ(tailles.size(), 2u);
        }
    }
    EXPECT_EQ(tailles, std::vector<int32_t>({3, 5, 8}));
    // The next size is known before its block exists. The sizes follow n + n/2 + 1 in integer
    // division: 8 + 4 + 1 = 13.
    EXPECT_EQ(a.NbElementsProchaineAlloc(), 13);
    a.Clear();
    EXPECT_EQ(a.DernierBloc(), nullptr);
    EXPECT_EQ(a.NbElementsProchaineAlloc(), 3);
    a.Allouer();
    EXPECT_EQ(a.DernierBloc()->NbElems, 3);

    TAllocateurParBloc b(8, 16);
    const int32_t attendus[] = {16, 25, 38, 58};
    // Taking exactly n elements fills the block, so the next round has to open a new one: 16, then
    // 16 + 8 + 1 = 25.
    for (int32_t n : attendus) {
        EXPECT_EQ(b.NbElementsProchaineAlloc(), n);
        for (int32_t i = 0; i < n; ++i)
            b.Allouer();
        EXPECT_EQ(b.DernierBloc()->NbElems, n);
    }
}

TEST(AllocateurParBloc, RecyclageDernierRenduPremierRepris) {
    TAllocateurParBloc a(24, 2);
    void* x = a.Allouer();
    void* y = a.Allouer();
    a.Liberer(x);
    EXPECT_EQ(a.Allouer(), x);
    // x is given back before y, so y comes out first: the free elements behave as a stack.
    a.Liberer(x);
    a.Liberer(y);
    EXPECT_EQ(a.Allouer(), y);
    EXPECT_EQ(a.Allouer(), x);
    // Recycled elements are used before a new block is made.
    EXPECT_EQ(a.DernierBloc()->BlocPrecedent, nullptr);
    EXPECT_EQ(a.NbElemsAlloues(), 2);
}

// Shared by the destructors of ObjetGere and TObjetAlloue.
int gDestructions = 0;

struct ObjetSimple {
    int32_t a;
    double b;
};

struct ObjetGere {
    std::string texte;
    int32_t valeur;
    ~ObjetGere() { ++gDestructions; }
};

class TObjetAlloue : public TObject {
    KT_CLASSE(TObjetAlloue, TObject)
public:
    std::vector<int> donnees;
    int32_t zero;
    ~TObjetAlloue() override { ++gDestructions; }
};
KT_DEFINIR_CLASSE(TObjetAlloue, TObject)

TEST(AllocateurRawObjects, SansDestructeurNiChampsGeres) {
    // With nothing to destroy there is no owner word: its offset reads 0 and the element keeps the
    // 16 bytes of the struct.
    TAllocateurRawObjects a(DescripteurObjetsBruts<ObjetSimple>(), 4, false);
    EXPECT_EQ(a.OffsetOwner(), 0u);
    EXPECT_EQ(a.TailleElement(), 16u);
    auto* o = a.AllouerDe<ObjetSimple>();
    // The struct has no initialisers, so these zeros come from the allocator.
    EXPECT_EQ(o->a, 0);
    EXPECT_EQ(o->b, 0.0);
    a.Clear(); // only the blocks
    EXPECT_EQ(a.DernierBloc(), nullptr);
}

TEST(AllocateurRawObjects, MotProprietaireEtDestructionDeTous) {
    gDestructions = 0;
    {
        TAllocateurRawObjects a(DescripteurObjetsBruts<ObjetGere>(), 3, false);
        // The owner word follows the object, at its size rounded up to 8, and adds 8 bytes to the
        // element.
        const size_t taille = (sizeof(ObjetGere) + 7) & ~size_t(7);
        EXPECT_EQ(a.OffsetOwner(), taille);
        EXPECT_EQ(a.TailleElement(), taille + 8);
        std::vector<ObjetGere*> objets;
        // Seven objects do not fit in the first block of 3, so destroying them all has to cross
        // blocks.
        for (int i = 0; i < 7; ++i) {
            objets.push_back(a.AllouerDe<ObjetGere>());
            EXPECT_EQ(objets.back()->valeur, 0);
            EXPECT_TRUE(objets.back()->texte.empty());
            objets.back()->texte.assign(40, char('a' + i)); // heap-backed, leaks if skipped
            EXPECT_EQ(TAllocateurParBloc::ProprietaireDe(objets.back(), a.OffsetOwner()), &a);
        }
        a.DetruireObjet(objets[2]);
        EXPECT_EQ(gDestructions, 1);
        // A null owner word marks an element as free, which is how it can be told from a live one.
        EXPECT_EQ(TAllocateurParBloc::ProprietaireDe(objets[2], a.OffsetOwner()), nullptr);
        // The free element is skipped: no second destruction.
        a.DetruireTousLesObjets();
        // One from DetruireObjet and six from the call above.
        EXPECT_EQ(gDestructions, 7);
        EXPECT_EQ(a.NbElemsAlloues(), 0);
        objets.clear();
        objets.push_back(a.AllouerDe<ObjetGere>());
        objets.back()->texte.assign(40, 'z');
    } // Clear of the destructor destroys the live one
    EXPECT_EQ(gDestructions, 8);
}

TEST(AllocateurRawObjects, ObjetDeClasseAvecDestructeur) {
    gDestructions = 0;
    TAllocateurRawObjects a(DescripteurObjetsBruts<TObjetAlloue>(), 2, true);
    EXPECT_NE(a.OffsetOwner(), 0u);
    auto* o = a.AllouerDe<TObjetAlloue>();
    // The element is a full class instance, with its class reference in place and its plain field
    // zeroed.
    EXPECT_EQ(o->ClassType(), TObjetAlloue::ClassInfo());
    EXPECT_EQ(o->zero, 0);
    o->donnees.assign(100, 1);
    a.DetruireObjet(o);
    EXPECT_EQ(gDestructions, 1);
    EXPECT_EQ(a.NbElemsAlloues(), 0);
    EXPECT_EQ(a.AllouerDe<TObjetAlloue>(), o); // memory back to the allocator
    a.Clear();
    // The object taken again at the same address was still live, so Clear ran its destructor.
    EXPECT_EQ(gDestructions, 2);
}

} // namespace
