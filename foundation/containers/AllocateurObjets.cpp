#include "foundation/containers/AllocateurObjets.h"

KT_DEFINIR_CLASSE(TAllocateurParBloc, TObject)
KT_DEFINIR_CLASSE(TAllocateurRawObjects, TAllocateurParBloc)

namespace {
constexpr size_t ArrondiA8(size_t n) {
    return (n + 7) & ~size_t(7);
}
} // namespace

size_t TAllocateurParBloc::TailleEntete() {
    // Keeps the elements 16-byte aligned, as the heap would.
    return (sizeof(TypeBlocMemoire) + 15) & ~size_t(15);
}

TAllocateurParBloc::TAllocateurParBloc(size_t ATailleElement, int32_t ANbElementsInitial)
    : FTailleBloc(ArrondiA8(ATailleElement < sizeof(void*) ? sizeof(void*) : ATailleElement)),
      FNbElementsProchaineAlloc(ANbElementsInitial < 1 ? 1 : ANbElementsInitial) {}

TAllocateurParBloc::~TAllocateurParBloc() {
    TAllocateurParBloc::Clear();
}

void TAllocateurParBloc::NouveauBloc() {
    const int32_t n = FNbElementsProchaineAlloc;
    // Throws before any state changes.
    auto* bloc = static_cast<TypeBlocMemoire*>(
        ::operator new(TailleEntete() + size_t(n) * FTailleBloc, std::align_val_t(16)));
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
        FDernierBloc = bloc->BlocPrecedent;
        FNbElementsProchaineAlloc = bloc->NbElems;
        ::operator delete(bloc, std::align_val_t(16));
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
    if (FDestructeurNecessaire || FDescripteur.ChampsGeres) {
        FOffsetOwner = FTailleBloc;
        FTailleBloc += 8;
    }
}

TAllocateurRawObjects::~TAllocateurRawObjects() {
    TAllocateurRawObjects::Clear();
}

void* TAllocateurRawObjects::AllouerObjet() {
    void* p = Allouer();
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
    for (TypeBlocMemoire* bloc = FDernierBloc; bloc != nullptr; bloc = bloc->BlocPrecedent) {
        // The newest block holds only the elements already handed out.
        const int32_t n =
            bloc == FDernierBloc ? bloc->NbElems - FNbElemsAvantNouvelleAlloc : bloc->NbElems;
        char* e = static_cast<char*>(bloc->Adresse);
        for (int32_t i = 0; i < n; ++i, e += FTailleBloc) {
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
