/*
 * Carves fixed-size elements out of growing blocks and, in the derived class, builds and destroys
 * objects in them. Blocks form a chain from newest to oldest, and free elements form a list
 * through their own first word. An owner word after the element, when kept, tells live elements
 * from free ones, which lets a clear destroy just the live objects before the blocks go. The
 * element size has to be final before the first block is made, since block sizes are recomputed
 * from it on release.
 */
#include "foundation/containers/AllocateurObjets.h"

#include "platform/rtl/PagesMemoire.h"

KT_DEFINIR_CLASSE(TAllocateurParBloc, TObject)
KT_DEFINIR_CLASSE(TAllocateurRawObjects, TAllocateurParBloc)

namespace {
constexpr size_t ArrondiA8(size_t n) {
    return (n + 7) & ~size_t(7);
}
} // namespace

// With a 24-byte header and alignment 16 this gives 32; with alignment 64 it gives 64.
size_t TAllocateurParBloc::TailleEntete() const {
    // Keeps the elements aligned: on 16 bytes, as the heap would, or on the asked alignment.
    return (sizeof(TypeBlocMemoire) + FAlignement - 1) & ~(FAlignement - 1);
}

// An element is never smaller than a pointer, because a free one stores the recycling link in its
// first word. A 40-byte element on alignment 64 takes 64 bytes, so that the next one is aligned
// too.
TAllocateurParBloc::TAllocateurParBloc(size_t ATailleElement, int32_t ANbElementsInitial,
                                       size_t AAlignement)
    : FTailleBloc(ArrondiA8(ATailleElement < sizeof(void*) ? sizeof(void*) : ATailleElement)),
      FAlignement(AAlignement > 16 ? AAlignement : 16),
      FNbElementsProchaineAlloc(ANbElementsInitial < 1 ? 1 : ANbElementsInitial) {
    if (FAlignement > 16) FTailleBloc = (FTailleBloc + FAlignement - 1) & ~(FAlignement - 1);
}

TAllocateurParBloc::~TAllocateurParBloc() {
    TAllocateurParBloc::Clear();
}

size_t TAllocateurParBloc::TailleMemoireBloc(int32_t ANbElems) const {
    return TailleEntete() + size_t(ANbElems) * FTailleBloc;
}

// Runs only when the current block is used up, so no unused element is lost. Each block is about
// half as large again as the last: 16, 25, 38, 58 elements.
void TAllocateurParBloc::NouveauBloc() {
    const int32_t n = FNbElementsProchaineAlloc;
    const size_t taille = TailleMemoireBloc(n);
    // Throws before any state changes. Blocks of large pages and more come from the system
    // on large pages: random accesses over them then miss neither the translations nor, after
    // a clear, the page faults that the heap's small pages cost.
    auto* bloc =
        static_cast<TypeBlocMemoire*>(taille >= plateforme::TailleGrandePage
                                          ? plateforme::AllouerPages(taille)
                                          : ::operator new(taille, std::align_val_t(FAlignement)));
    bloc->Adresse = reinterpret_cast<char*>(bloc) + TailleEntete();
    bloc->NbElems = n;
    bloc->BlocPrecedent = FDernierBloc;
    FDernierBloc = bloc;
    FAddrElementLibre = bloc->Adresse;
    FNbElemsAvantNouvelleAlloc = n;
    FNbElementsProchaineAlloc = n + n / 2 + 1;
}

void TAllocateurParBloc::Clear() {
    while (FDernierBloc != nullptr) {
        TypeBlocMemoire* bloc = FDernierBloc;
        // The link and the count sit in the block itself, so both are read before it is freed. The
        // oldest block comes last and leaves its count as the next size: after 16, 25 and 38,
        // growth restarts at 16.
        FDernierBloc = bloc->BlocPrecedent;
        FNbElementsProchaineAlloc = bloc->NbElems;
        const size_t taille = TailleMemoireBloc(bloc->NbElems);
        // Must stay the same test as in NouveauBloc, or a block would go back to the wrong source.
        if (taille >= plateforme::TailleGrandePage)
            plateforme::LibererPages(bloc, taille);
        else
            ::operator delete(bloc, std::align_val_t(FAlignement));
    }
    FNbElemsAlloues = 0;
    FNbElemsAvantNouvelleAlloc = 0;
    FAddrRecyclage = nullptr;
    FAddrElementLibre = nullptr;
}

TAllocateurRawObjects::TAllocateurRawObjects(const TDescripteurObjetsBruts& AClass,
                                             int32_t ATailleBlocInitial,
                                             bool ADestructeurNecessaire)
    : TAllocateurParBloc(AClass.TailleInstance, ATailleBlocInitial), FDescripteur(AClass),
      FDestructeurNecessaire(ADestructeurNecessaire) {
    // A 20-byte class rounds up to 24: the owner word then sits at offset 24 and elements are 32
    // bytes apart. Offset 0 means that no owner word is kept.
    if (FDestructeurNecessaire || FDescripteur.ChampsGeres) {
        FOffsetOwner = FTailleBloc;
        FTailleBloc += 8;
    }
}

TAllocateurRawObjects::~TAllocateurRawObjects() {
    // Has to happen at this level: the base destructor's Clear frees blocks without destroying the
    // objects in them.
    TAllocateurRawObjects::Clear();
}

void* TAllocateurRawObjects::AllouerObjet() {
    void* p = Allouer();
    // Stops short of the owner word that Allouer has just set; zeroing it would make the live
    // element look free.
    std::memset(p, 0, FOffsetOwner != 0 ? FOffsetOwner : FTailleBloc);
    FDescripteur.Construire(p);
    return p;
}

void TAllocateurRawObjects::DetruireElement(void* AObjet) {
    if (FDestructeurNecessaire)
        FDescripteur.Detruire(AObjet);
    else if (FDescripteur.ChampsGeres)
        FDescripteur.Finaliser(AObjet);
}

void TAllocateurRawObjects::DetruireObjet(void* AObjet) {
    if (AObjet == nullptr) return;
    DetruireElement(AObjet);
    // A destructor may already have handed the element back through its owner word.
    if (FOffsetOwner != 0 && MotProprietaire(AObjet) == nullptr) return;
    Liberer(AObjet);
}

void TAllocateurRawObjects::DetruireTousLesObjets() {
    if (FOffsetOwner == 0) return;
    // With 25 elements in the newest block and 20 not yet handed out, only the first 5 are
    // visited; the owner words of the others were never written.
    for (TypeBlocMemoire* bloc = FDernierBloc; bloc != nullptr; bloc = bloc->BlocPrecedent) {
        // The newest block holds only the elements already handed out.
        const int32_t n =
            bloc == FDernierBloc ? bloc->NbElems - FNbElemsAvantNouvelleAlloc : bloc->NbElems;
        char* e = static_cast<char*>(bloc->Adresse);
        for (int32_t i = 0; i < n; ++i, e += FTailleBloc) {
            // Skips recycled elements, including those that the destructor of an earlier object in
            // this walk gave back.
            if (MotProprietaire(e) == nullptr) continue;
            DetruireElement(e);
            if (MotProprietaire(e) != nullptr) Liberer(e);
        }
    }
}

void TAllocateurRawObjects::Clear() {
    if (FNbElemsAlloues > 0 && (FDestructeurNecessaire || FDescripteur.ChampsGeres))
        DetruireTousLesObjets();
    TAllocateurParBloc::Clear();
}
