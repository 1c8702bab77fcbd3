#include "CommunProduits/Affichage/html/KtHtmlContenu.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtHtmlVocabulaire.h"
#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/EntiersSatures.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ImagesJpeg.h"
#include "platform/vcl/ImagesWic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

KT_CHAINE_RESSOURCE(RS_ErrorNoeudInterdit, u"Ajout noeud interdit !");
KT_CHAINE_RESSOURCE(RS_ErrorDocumentNil, u"Impossible d'affecter un document !");

KT_DEFINIR_CLASSE(THtmlContent, TObject)
KT_DEFINIR_CLASSE(THtmlInLine, THtmlContent)
KT_DEFINIR_CLASSE(THtmlBlock, THtmlContent)
KT_DEFINIR_CLASSE(TDocumentHtmlBase, THtmlBlock)

// ---------------------------------------------------------------------------------------------
// THtmlContent

// Under AddressSanitizer a node freed in an arena is poisoned, as the heap's are.
#if defined(__SANITIZE_ADDRESS__)
#define KT_ARENE_SURVEILLEE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KT_ARENE_SURVEILLEE 1
#endif
#endif
#ifdef KT_ARENE_SURVEILLEE
#include <sanitizer/asan_interface.h>
#endif

namespace {

void Empoisonner([[maybe_unused]] void* ABloc, [[maybe_unused]] size_t ATaille) {
#ifdef KT_ARENE_SURVEILLEE
    ASAN_POISON_MEMORY_REGION(ABloc, ATaille);
#endif
}

void Desempoisonner([[maybe_unused]] void* ABloc, [[maybe_unused]] size_t ATaille) {
#ifdef KT_ARENE_SURVEILLEE
    ASAN_UNPOISON_MEMORY_REGION(ABloc, ATaille);
#endif
}

// Before each node, a word: the storage's mark in its high half and, in an arena, the entry's
// size in its low half, so that the arena can be walked. The nodes need 8 bytes' alignment.
constexpr size_t kEntete = 8;
constexpr uint64_t kDuTas = 0x4B4E7461ull << 32;
constexpr uint64_t kDeLArene = 0x4B4E6172ull << 32;
// A node of an arena already freed: the walk of the arena passes over it.
constexpr uint64_t kLibereDeLArene = 0x4B4E6C62ull << 32;
constexpr uint64_t kMasqueMarque = ~uint64_t(0) << 32;
static_assert(alignof(THtmlInLine) <= kEntete && alignof(TDocumentHtmlBase) <= kEntete);

void* Marquer(void* ABloc, uint64_t AMarque) {
    auto* mot = static_cast<uint64_t*>(ABloc);
    *mot = (*mot & ~kMasqueMarque) | AMarque;
    return static_cast<char*>(ABloc) + kEntete;
}

uint64_t MarqueDe(uint64_t AMot) {
    return AMot & kMasqueMarque;
}

uint64_t Marque(const void* ANoeud) {
    return MarqueDe(*reinterpret_cast<const uint64_t*>(static_cast<const char*>(ANoeud) - kEntete));
}

// The blocks of a document's arenas in address order, so that a node of theirs is told by its
// address alone: letting go of a row's million cells then reads none of them, where reading
// each one's header fetched memory the walk of the arena reaches much later.
class TPlagesArenes {
public:
    void Ajouter(const char* ADebut, size_t ATaille) {
        const auto debut = reinterpret_cast<uintptr_t>(ADebut);
        FPlages.push_back({debut, debut + ATaille});
    }
    void Trier() {
        std::sort(FPlages.begin(), FPlages.end(),
                  [](const TPlage& a, const TPlage& b) { return a.Debut < b.Debut; });
        FDerniere = 0;
    }
    // Siblings mostly lie in one block or the next: the last block found is tried first.
    bool Contient(const void* ANoeud) const {
        const auto p = reinterpret_cast<uintptr_t>(ANoeud);
        if (FDerniere < FPlages.size() &&
            p - FPlages[FDerniere].Debut < FPlages[FDerniere].Fin - FPlages[FDerniere].Debut)
            return true;
        auto it = std::upper_bound(FPlages.begin(), FPlages.end(), p,
                                   [](uintptr_t x, const TPlage& r) { return x < r.Debut; });
        if (it == FPlages.begin() || p >= (--it)->Fin) return false;
        FDerniere = size_t(it - FPlages.begin());
        return true;
    }

private:
    struct TPlage {
        uintptr_t Debut, Fin;
    };
    std::vector<TPlage> FPlages;
    mutable size_t FDerniere = 0;
};

// The nodes of an arena under ANoeud are let go by its child list, which goes without its
// entries written when all are of the arenas (most often), each entry left null otherwise: the
// walk of the arena frees each of them in turn, or already did (one moved by hand below a node
// made after it). A node of another document's arena is told by its header. The others (made
// outside a parse) stay, and their own lists are looked at, so that no node is freed by its
// owner besides the walk; the stack is made only for them.
void LacherEnfantsDArene(THtmlContent& ANoeud, const TPlagesArenes& APlages) {
    std::vector<THtmlContent*> pile;
    for (THtmlContent* n = &ANoeud; n != nullptr;) {
        auto& enfants = n->FChildNodes;
        // Most often all of them: the list goes without its entries written again.
        if (std::all_of(enfants.begin(), enfants.end(),
                        [&](const auto& e) { return !e || APlages.Contient(e.get()); }))
            enfants.OublierElements();
        for (auto& enfant : enfants) {
            if (!enfant) continue;
            if (APlages.Contient(enfant.get())) {
                (void)enfant.release();
                continue;
            }
            const uint64_t marque = Marque(enfant.get());
            if (marque == kDeLArene || marque == kLibereDeLArene)
                (void)enfant.release();
            else
                pile.push_back(enfant.get());
        }
        n = nullptr;
        if (!pile.empty()) {
            n = pile.back();
            pile.pop_back();
        }
    }
}

} // namespace

// The full-size blocks of the arenas freed on this thread, kept up to 64 MiB for the next
// parse: a document parsed after another (a viewer's pages, a list's captions, a search that
// parses again) reuses memory the process already holds, rather than memory the allocator may
// have given back to the system, each page of which the new tree would fault in again. The
// state is plain (no destructor of its own) so that a document freed after the thread's
// objects are gone still finds it; the blocks kept go with the thread.
namespace {
namespace ReserveBlocs {

constexpr size_t kTailleBloc = 64 * 1024;
constexpr size_t kBlocsGardes = 1024;

thread_local std::vector<void*>* tBlocs = nullptr;
thread_local bool tFinie = false;

struct TFin {
    TFin() = default;
    TFin(const TFin&) = delete;
    TFin& operator=(const TFin&) = delete;
    ~TFin() {
        if (tBlocs != nullptr)
            for (void* b : *tBlocs)
                ::operator delete(b, std::align_val_t(16));
        delete tBlocs;
        tBlocs = nullptr;
        tFinie = true;
    }
};
thread_local TFin tFin;

void* Prendre() {
    if (tBlocs == nullptr || tBlocs->empty())
        return ::operator new(kTailleBloc, std::align_val_t(16));
    void* b = tBlocs->back();
    tBlocs->pop_back();
    return b;
}

void Rendre(void* ABloc) {
    if (!tFinie && (tBlocs == nullptr || tBlocs->size() < kBlocsGardes)) {
        if (tBlocs == nullptr) {
            // Names the thread's end object, which makes it: it frees what is kept here.
            (void)&tFin;
            tBlocs = new std::vector<void*>();
            tBlocs->reserve(kBlocsGardes);
        }
        tBlocs->push_back(ABloc);
        return;
    }
    ::operator delete(ABloc, std::align_val_t(16));
}

} // namespace ReserveBlocs
} // namespace

// Chunks of growing size, up to a bound, filled one after the other; nothing is given back
// before the arena goes.
class TAreneNoeuds {
public:
    // An entry: the header, whose low half the arena writes (the entry's size), then the node.
    void* Allouer(size_t ATaille) {
        ATaille = (ATaille + kEntete - 1) & ~(kEntete - 1);
        if (FReste < ATaille) NouveauBloc(ATaille);
        void* r = FPosition;
        *static_cast<uint64_t*>(r) = ATaille;
        FPosition += ATaille;
        FReste -= ATaille;
        FBlocs.back().Utilise += ATaille;
        return r;
    }

    // The nodes still alive freed in the order they were made, memory read one way: each has
    // let go of its children of an arena first, so none is freed twice, and none through the
    // tree's own walk.
    void LibererNoeuds(const TPlagesArenes& APlages) {
        for (const TBloc& b : FBlocs) {
            for (size_t k = 0; k < b.Utilise;) {
                char* entree = b.Debut + k;
                const uint64_t mot = *reinterpret_cast<const uint64_t*>(entree);
                k += mot & ~kMasqueMarque;
                if (MarqueDe(mot) != kDeLArene) continue;
                auto* noeud = reinterpret_cast<THtmlContent*>(entree + kEntete);
                LacherEnfantsDArene(*noeud, APlages);
                // The walk never comes back to an entry: its header needs no mark, and the
                // node's memory is read, not written, as it goes.
                noeud->~THtmlContent();
                Empoisonner(noeud, (mot & ~kMasqueMarque) - kEntete);
            }
        }
    }

    void NoterPlages(TPlagesArenes& APlages) const {
        for (const TBloc& b : FBlocs)
            APlages.Ajouter(b.Debut, b.Utilise);
    }

private:
    static constexpr size_t kPremierBloc = 8 * 1024;
    static constexpr size_t kBlocMax = ReserveBlocs::kTailleBloc;
    struct TBloc {
        char* Debut;
        size_t Taille;
        size_t Utilise;
    };
    void NouveauBloc(size_t AAuMoins) {
        FTailleBloc = FBlocs.empty() ? kPremierBloc : std::min(FTailleBloc * 2, kBlocMax);
        const size_t taille = std::max(FTailleBloc, AAuMoins);
        auto* debut = static_cast<char*>(taille == ReserveBlocs::kTailleBloc
                                             ? ReserveBlocs::Prendre()
                                             : ::operator new(taille, std::align_val_t(16)));
        FBlocs.push_back({debut, taille, 0});
        FPosition = debut;
        FReste = taille;
    }

public:
    TAreneNoeuds() = default;
    TAreneNoeuds(const TAreneNoeuds&) = delete;
    TAreneNoeuds& operator=(const TAreneNoeuds&) = delete;
    ~TAreneNoeuds() {
        for (const TBloc& b : FBlocs) {
            Desempoisonner(b.Debut, b.Taille);
            if (b.Taille == ReserveBlocs::kTailleBloc)
                ReserveBlocs::Rendre(b.Debut);
            else
                ::operator delete(b.Debut, std::align_val_t(16));
        }
    }

private:
    std::vector<TBloc> FBlocs;
    size_t FTailleBloc = 0;
    char* FPosition = nullptr;
    size_t FReste = 0;
};

void* THtmlContent::operator new(size_t ATaille) {
    void* bloc = ::operator new(ATaille + kEntete);
    *static_cast<uint64_t*>(bloc) = 0;
    return Marquer(bloc, kDuTas);
}

void* THtmlContent::operator new(size_t ATaille, TDocumentHtmlBase& ADocument) {
    return Marquer(ADocument.AllouerDansLArene(ATaille + kEntete), kDeLArene);
}

void THtmlContent::operator delete(void* APtr, size_t ATaille) noexcept {
    if (APtr == nullptr) return;
    char* bloc = static_cast<char*>(APtr) - kEntete;
    // The arena's storage goes with the arena; its header stays readable for the arena's walk.
    if (Marque(APtr) == kDuTas) {
        ::operator delete(bloc);
        return;
    }
    Marquer(bloc, kLibereDeLArene);
    Empoisonner(APtr, ATaille);
}

void THtmlContent::operator delete(void*, TDocumentHtmlBase&) noexcept {}

THtmlContent::THtmlContent() = default;
THtmlContent::~THtmlContent() {
    // Children let go already (the arena's walk) leave nothing to detach.
    if (std::all_of(FChildNodes.begin(), FChildNodes.end(), [](const auto& e) { return !e; }))
        return;
    // A deep tree from a peer must not overflow the stack: descendants are detached level by
    // level, so each node is freed without children of its own.
    TListeEnfantsHtml aLiberer = std::move(FChildNodes);
    FChildNodes.clear();
    while (!aLiberer.empty()) {
        std::unique_ptr<THtmlContent> n = std::move(aLiberer.back());
        aLiberer.pop_back();
        if (!n) continue;
        for (auto& enfant : n->FChildNodes)
            aLiberer.push_back(std::move(enfant));
        n->FChildNodes.clear();
    }
}

int THtmlContent::BorderSize() const {
    return BornerLongueur(RealSize(
        *std::max_element(StyleRare().FBorderPixels.begin(), StyleRare().FBorderPixels.end())));
}

bool THtmlContent::CanAddChild() const {
    return FDocument != nullptr && FState == opened;
}

bool THtmlContent::HasBorders() const {
    return std::any_of(StyleRare().FBorderPixels.begin(), StyleRare().FBorderPixels.end(),
                       [](int p) { return p != 0; });
}

void THtmlContent::SetParent(THtmlContent* AValue) {
    FParent = AValue;
    if (AValue != nullptr) {
        FVAlign = AValue->FVAlign;
        FHAlign = AValue->FHAlign;
        FTextAngle = AValue->FTextAngle;
        FURL = AValue->FURL;
    }
}

THtmlBlock* THtmlContent::ParentBlock() const {
    for (THtmlContent* a = FParent; a != nullptr; a = a->FParent)
        if (THtmlBlock* b = a->CommeBloc()) return b;
    return FDocument;
}

const TStyleRareHtml& THtmlContent::StyleRare() const {
    static const TStyleRareHtml kDefaut;
    return FStyleRare ? *FStyleRare : kDefaut;
}

TStyleRareHtml& THtmlContent::StyleRareEcrit() {
    if (!FStyleRare) FStyleRare = std::make_unique<TStyleRareHtml>();
    return *FStyleRare;
}

const TEtatMiseEnPageHtml& THtmlContent::EtatMiseEnPage() const {
    static const TEtatMiseEnPageHtml kDefaut;
    return FEtatMiseEnPage ? *FEtatMiseEnPage : kDefaut;
}

TEtatMiseEnPageHtml& THtmlContent::EtatMiseEnPageEcrit() {
    if (!FEtatMiseEnPage) FEtatMiseEnPage = std::make_unique<TEtatMiseEnPageHtml>();
    return *FEtatMiseEnPage;
}

void THtmlContent::SetNodeClass(const String& AValue) {
    if (!AValue.empty() || FStyleRare) StyleRareEcrit().FClass = AValue;
}

void THtmlContent::SetId(const String& AValue) {
    if (!AValue.empty() || FStyleRare) StyleRareEcrit().FId = AValue;
}

void THtmlContent::SetHeight(int AValue) {
    if (AValue != 0 || FStyleRare) StyleRareEcrit().FHeight = AValue;
}

void THtmlContent::SetHeightPerCent(int AValue) {
    if (AValue != 0 || FStyleRare) StyleRareEcrit().FHeightPerCent = AValue;
}

void THtmlContent::SetNodeTag(int64_t AValue) {
    if (AValue != 0 || FStyleRare) StyleRareEcrit().FNodeTag = AValue;
}

void THtmlContent::SetNodeData(TObject* AValue) {
    if (AValue != nullptr || FStyleRare) StyleRareEcrit().FNodeData = AValue;
}

void THtmlContent::SetReservedDoNotUse(TObject* AValue) {
    if (AValue != nullptr || FStyleRare) StyleRareEcrit().FReserved = AValue;
}

bool THtmlContent::HasLineAlignment() const {
    return FHAlign == haRight || FHAlign == haCenter || FHAlign == haJustify;
}

void THtmlContent::SetBordersWidth(int ASize) {
    StyleRareEcrit().FBorderPixels.fill(ASize);
}

namespace {

// A scaled length back to an int: a length decoded at the int's bounds, zoomed, no longer fits.
int TronquerEnEntier(double AValeur) {
    return static_cast<int>(std::trunc(std::clamp(AValeur, double(std::numeric_limits<int>::min()),
                                                  double(std::numeric_limits<int>::max()))));
}

// APercent of AReference, truncated, within the longest length.
int PourcentBorne(int APercent, int AReference) {
    return static_cast<int>(std::trunc(std::clamp(
        APercent / 100.0 * AReference, -double(kLongueurMaxHtml), double(kLongueurMaxHtml))));
}

} // namespace

int THtmlContent::RealSize(int ASize) const {
    if (FDocument == nullptr) return ASize;
    return TronquerEnEntier(double(FDocument->ZoomFactor * static_cast<float>(ASize)));
}

int THtmlContent::RealDPISize(int ASize) const {
    if (FDocument != nullptr && FDocument->FontRatio != 1.0f)
        return TronquerEnEntier(
            double(static_cast<float>(ASize) * FDocument->ZoomFactor * FDocument->FontRatio));
    return RealSize(ASize);
}

int THtmlContent::SizeOrPercent(int APixels, int APercent, int AReference) const {
    // Zoomed or taken from a reference, a length stays within the bound the decoder keeps.
    if (APixels != 0) return BornerLongueur(RealSize(APixels));
    if (APercent != 0)
        return BornerLongueur(int64_t{BornerLongueur(APercent)} * BornerLongueur(AReference) / 100);
    return 0;
}

int THtmlContent::LostBottom() const {
    return plateforme::SommeSaturee(PaddingBottom(), BorderSize(), MarginBottom());
}

bool THtmlContent::InlineTypeFromTag(const String& AName, TypeHtmlInLine& AType) {
    const int p = KtHtmlVocabulaire::Position(KtHtmlVocabulaire::BalisesInline, AName);
    if (p < 0) return false;
    AType = static_cast<TypeHtmlInLine>(p);
    return true;
}

bool THtmlContent::BlockTypeFromTag(const String& AName, TypeHtmlBlock& AType) {
    const int p = KtHtmlVocabulaire::Position(KtHtmlVocabulaire::BalisesBlock, AName);
    if (p < 0) return false;
    AType = static_cast<TypeHtmlBlock>(p);
    return true;
}

void THtmlContent::VerifierAjout() const {
    if (FDocument == nullptr) throw Exception(RS_ErrorDocumentNil.Texte());
    if (!CanAddChild()) throw Exception(RS_ErrorNoeudInterdit.Texte());
}

void THtmlContent::AttacherEnfant(THtmlContent* AEnfant) {
    std::unique_ptr<THtmlContent> possede(AEnfant);
    AEnfant->BindDrawFunc();
    FDocument->FFlatChildNodes.push_back(AEnfant);
    FChildNodes.push_back(std::move(possede));
}

THtmlInLine* THtmlContent::AddInlineChild(TypeHtmlInLine AInLineType) {
    VerifierAjout();
    std::unique_ptr<THtmlInLine> enfant(FDocument->AreneActive() ? new (*FDocument) THtmlInLine()
                                                                 : new THtmlInLine());
    enfant->SetParent(this);
    enfant->FInLineType = AInLineType;
    enfant->FDocument = FDocument;
    switch (AInLineType) {
    case hiText:
    case hiBr:
    case hiHr:
    case hiInput:
    case hiImg:
    case hiTessFont:
        enfant->FState = closed;
        break;
    default:
        break;
    }
    switch (AInLineType) {
    case hiA:
        enfant->FUrlType = FDocument->FUrlType;
        break;
    case hiSub:
        enfant->FVAlign = vaAlignBottom;
        break;
    case hiSup:
        enfant->FVAlign = vaAlignTop;
        break;
    case hiStrong:
    case hiB:
        enfant->FftStyles.Inclure(fsBold);
        enfant->FFontWeight = fwBold;
        break;
    case hiEm:
    case hiI:
        enfant->FftStyles.Inclure(fsItalic);
        enfant->FFontStyle = ftsItalic;
        break;
    case hiHr:
        enfant->FColors[fcsFrame] = cl3DDkShadow;
        break;
    case hiDel:
        enfant->FftStyles = {fsStrikeOut};
        break;
    case hiIns:
        enfant->FftStyles = {fsUnderline};
        break;
    case hiMark:
        enfant->FColors[fcsBkg] = 0x00FFFF;
        break;
    case hiDfn:
    case hiCite:
    case hiVar:
    case hiAddress:
        enfant->FftStyles = {fsItalic};
        enfant->FFontStyle = ftsItalic;
        break;
    case hiCode:
    case hiKbd:
    case hiSamp:
    case hiPre:
        enfant->FftName = u"Courier New";
        break;
    case hiInput:
        enfant->SetBordersWidth(1);
        break;
    default:
        break;
    }
    THtmlInLine* resultat = enfant.release();
    AttacherEnfant(resultat);
    return resultat;
}

// ---------------------------------------------------------------------------------------------
// THtmlInLine

TInlineRareHtml::TInlineRareHtml() = default;
TInlineRareHtml::~TInlineRareHtml() = default;

const TInlineRareHtml& THtmlInLine::InlineRare() const {
    static const TInlineRareHtml kDefaut;
    return FInlineRare ? *FInlineRare : kDefaut;
}

TInlineRareHtml& THtmlInLine::InlineRareEcrit() {
    if (!FInlineRare) FInlineRare = std::make_unique<TInlineRareHtml>();
    return *FInlineRare;
}

THtmlInLine::THtmlInLine() {
    FGenre = gnInline;
}
THtmlInLine::~THtmlInLine() = default;

namespace {

// The routine of each inline kind, by kind.
using TRoutineInline = THtmlInLine::TDrawHiNodeFunc;
constexpr TRoutineInline kBoite = &TDocumentHtmlBase::LayoutInlineBox;
const std::array<TRoutineInline, kNombreTypeHtmlInLine> kRoutinesInline = {
    kBoite,                              // hiSpan
    kBoite,                              // hiA
    kBoite,                              // hiSub
    kBoite,                              // hiSup
    kBoite,                              // hiStrong
    kBoite,                              // hiEm
    &TDocumentHtmlBase::LayoutTextNode,  // hiText
    kBoite,                              // hiB
    kBoite,                              // hiI
    &TDocumentHtmlBase::LayoutBr,        // hiBr
    &TDocumentHtmlBase::LayoutHr,        // hiHr
    kBoite,                              // hiDel
    kBoite,                              // hiIns
    kBoite,                              // hiMark
    kBoite,                              // hiDfn
    kBoite,                              // hiCode
    kBoite,                              // hiCite
    kBoite,                              // hiVar
    kBoite,                              // hiKbd
    kBoite,                              // hiSamp
    kBoite,                              // hiAddress
    &TDocumentHtmlBase::LayoutInput,     // hiInput
    &TDocumentHtmlBase::LayoutSelect,    // hiSelect
    kBoite,                              // hiOption
    &TDocumentHtmlBase::LayoutTextArea,  // hiTextArea
    kBoite,                              // hiPre
    &TDocumentHtmlBase::LayoutImage,     // hiImg
    &TDocumentHtmlBase::LayoutTessFont}; // hiTessFont

// The routine of each block kind; rows, cells, the head's elements and legends have none
// (their containers lay them out, or they are never shown).
using TRoutineBloc = THtmlBlock::TDrawHbNodeFunc;
constexpr TRoutineBloc kTitre = &TDocumentHtmlBase::LayoutHeading;
const std::array<TRoutineBloc, kNombreTypeHtmlBlock> kRoutinesBloc = {
    &TDocumentHtmlBase::LayoutParagraph,  // hbDiv
    &TDocumentHtmlBase::LayoutParagraph,  // hbP
    &TDocumentHtmlBase::LayoutTable,      // hbTable
    nullptr,                              // hbTr
    nullptr,                              // hbTd
    nullptr,                              // hbTh
    nullptr,                              // hbHead
    nullptr,                              // hbMeta
    nullptr,                              // hbScript
    nullptr,                              // hbLink
    kTitre,                               // hbH1
    kTitre,                               // hbH2
    kTitre,                               // hbH3
    kTitre,                               // hbH4
    kTitre,                               // hbH5
    kTitre,                               // hbH6
    &TDocumentHtmlBase::LayoutList,       // hbUl
    &TDocumentHtmlBase::LayoutList,       // hbOl
    &TDocumentHtmlBase::LayoutListItem,   // hbLi
    &TDocumentHtmlBase::LayoutBlockquote, // hbBlockquote
    &TDocumentHtmlBase::LayoutFieldSet,   // hbFieldSet
    nullptr,                              // hbLegend
    &TDocumentHtmlBase::LayoutCaption};   // hbCaption

} // namespace

void THtmlInLine::BindDrawFunc() {
    FRoutineLiee = true;
}

THtmlInLine::TDrawHiNodeFunc THtmlInLine::DrawFunc() const {
    return FRoutineLiee ? kRoutinesInline[FInLineType] : nullptr;
}

bool THtmlInLine::CanAddChild() const {
    return THtmlContent::CanAddChild() && FInLineType != hiText && FInLineType != hiInput;
}

bool THtmlInLine::InheritsFontColor() const {
    return FInLineType != hiInput && FInLineType != hiTextArea;
}

THtmlInLine* THtmlInLine::AddInlineChild(TypeHtmlInLine AInLineType) {
    if (FInLineType == hiTextArea && AInLineType != hiText) return nullptr;
    return THtmlContent::AddInlineChild(AInLineType);
}

String THtmlInLine::TypeToString() const {
    return String(KtHtmlVocabulaire::BalisesInline[FInLineType]);
}

// ---------------------------------------------------------------------------------------------
// THtmlBlock

THtmlBlock::THtmlBlock() {
    FGenre = gnBloc;
}
THtmlBlock::~THtmlBlock() = default;

void THtmlBlock::BindDrawFunc() {
    FRoutineLiee = true;
}

THtmlBlock::TDrawHbNodeFunc THtmlBlock::DrawFunc() const {
    return FRoutineLiee ? kRoutinesBloc[FBlockType] : nullptr;
}

bool THtmlBlock::InheritsFontColor() const {
    return true;
}

String THtmlBlock::TypeToString() const {
    return String(KtHtmlVocabulaire::BalisesBlock[FBlockType]);
}

THtmlBlock* THtmlBlock::AddBlockChild(TypeHtmlBlock ABlockType) {
    VerifierAjout();
    std::unique_ptr<THtmlBlock> enfant(FDocument->AreneActive() ? new (*FDocument) THtmlBlock()
                                                                : new THtmlBlock());
    enfant->SetParent(this);
    enfant->FBlockType = ABlockType;
    enfant->FDocument = FDocument;
    switch (ABlockType) {
    case hbTh:
    case hbCaption:
        enfant->FHAlign = haCenter;
        break;
    case hbH1:
    case hbH2:
    case hbH3:
    case hbH4:
    case hbH5:
    case hbH6: {
        static constexpr int kDeltas[] = {8, 6, 4, 2, 1, 0};
        enfant->FftStyles = {fsBold};
        enfant->FDeltaFtSize = kDeltas[ABlockType - hbH1];
        break;
    }
    case hbFieldSet:
        enfant->StyleRareEcrit().FBorderStyles.fill(psSolid);
        enfant->StyleRareEcrit().FBorderColors.fill(KtJeuxCouleurs::CouleurTrait());
        enfant->SetBordersWidth(1);
        enfant->StyleRareEcrit().FPaddingPixels[bTop] = 7;
        enfant->StyleRareEcrit().FPaddingPixels[bRight] = 0;
        enfant->StyleRareEcrit().FPaddingPixels[bBottom] = 7;
        enfant->StyleRareEcrit().FPaddingPixels[bLeft] = 7;
        break;
    default:
        break;
    }
    THtmlBlock* resultat = enfant.release();
    AttacherEnfant(resultat);
    return resultat;
}

TTableManager::TypeTableLayout THtmlBlock::TableLayout() const {
    return FTM ? FTM->Layout : TTableManager::tlFixed;
}

// ---------------------------------------------------------------------------------------------
// TDocumentHtmlBase

TDocumentHtmlBase::TDocumentHtmlBase() {
    FDocument = this;
}
TDocumentHtmlBase::~TDocumentHtmlBase() {
    // The nodes go before the arenas that hold them.
    ViderArbre();
}

void* TDocumentHtmlBase::AllouerDansLArene(size_t ATaille) {
    if (FArenes.empty()) FArenes.push_back(std::make_unique<TAreneNoeuds>());
    return FArenes.back()->Allouer(ATaille);
}

void TDocumentHtmlBase::LibererArenes() {
    FArenes.clear();
}

void TDocumentHtmlBase::ViderArbre() {
    ++FGenerationArbre;
    FFlatChildNodes.clear();
    if (!FArenes.empty()) {
        TPlagesArenes plages;
        for (const auto& arene : FArenes)
            arene->NoterPlages(plages);
        plages.Trier();
        LacherEnfantsDArene(*this, plages);
        for (auto& arene : FArenes)
            arene->LibererNoeuds(plages);
    }
    FChildNodes.clear();
    FArenes.clear();
}

void TDocumentHtmlBase::ReprendreArenes(TDocumentHtmlBase& AAutre) {
    for (auto& arene : AAutre.FArenes)
        FArenes.push_back(std::move(arene));
    AAutre.FArenes.clear();
}

TSize TDocumentHtmlBase::TextExtent(const String&) const {
    return {};
}

int TDocumentHtmlBase::ScaledLineSpacing() const {
    return RealDPISize(std::max(1, LineSpacingPx));
}

// ---------------------------------------------------------------------------------------------
// Inheritance, colours and debug texts

namespace {

bool EstInline(const THtmlContent* AHC, TypeHtmlInLine AType) {
    const THtmlInLine* hi = AHC != nullptr ? AHC->CommeInline() : nullptr;
    return hi != nullptr && hi->FInLineType == AType;
}

bool EstBlock(const THtmlContent* AHC, TypeHtmlBlock AType) {
    const THtmlBlock* hb = AHC != nullptr ? AHC->CommeBloc() : nullptr;
    return hb != nullptr && hb->FBlockType == AType;
}

String TexteRect(const char16_t* ALabel, int ALeft, int ATop, int ARight, int ABottom) {
    return Format(u"%s[%d,%d,%d,%d]", {String(ALabel), ALeft, ATop, ARight, ABottom});
}

void Ajouter(String& AListe, const String& AItem) {
    if (!AListe.empty()) AListe += u", ";
    AListe += AItem;
}

// Pushes the children of AHC so that they come off the stack in document order.
void EmpilerEnfants(std::vector<const THtmlContent*>& APile, const THtmlContent* AHC) {
    for (auto it = AHC->FChildNodes.rbegin(); it != AHC->FChildNodes.rend(); ++it)
        APile.push_back(it->get());
}

// Walked with a stack of its own: a deep tree from a peer costs no stack frame per level.
void TextesDescendants(const THtmlContent* AHC, String& ATexte) {
    std::vector<const THtmlContent*> pile;
    EmpilerEnfants(pile, AHC);
    while (!pile.empty()) {
        const THtmlContent* n = pile.back();
        pile.pop_back();
        if (const THtmlInLine* hi = n->CommeInline()) ATexte += hi->FClearText;
        EmpilerEnfants(pile, n);
    }
}

// The children of AHC and their descendants leave the flat list in one pass over it.
void RetirerDescendantsDeListePlate(std::vector<THtmlContent*>& AListe, const THtmlContent* AHC) {
    std::unordered_set<const THtmlContent*> retires;
    std::vector<const THtmlContent*> pile;
    EmpilerEnfants(pile, AHC);
    while (!pile.empty()) {
        const THtmlContent* n = pile.back();
        pile.pop_back();
        retires.insert(n);
        EmpilerEnfants(pile, n);
    }
    std::erase_if(AListe, [&retires](const THtmlContent* n) { return retires.contains(n); });
}

} // namespace

// The ancestors that have not inherited yet do so first, from the highest down: each then
// inherits from its parent alone, whose values already hold everything above it. The root
// keeps its own values.
void THtmlContent::HeriterAscendants() {
    std::vector<THtmlContent*> chaine;
    for (THtmlContent* a = FParent; a != nullptr && !a->FAttrDecoded && a->FParent != nullptr;
         a = a->FParent)
        chaine.push_back(a);
    for (auto it = chaine.rbegin(); it != chaine.rend(); ++it)
        (*it)->InheritStyle();
}

void THtmlContent::InheritStyle() {
    HeriterAscendants();
    // Sizes are in the rare record: a node without one has none to inherit against.
    if (FStyleRare) FStyleRare->FRelativeHCHeight = nullptr;
    FCumulDeltaFtSize = false;
    FPreStyle = false;
    if (THtmlContent* a = FParent) HeriterDe(*a);
    if (FStyleRare && FStyleRare->FRelativeHCHeight == nullptr) FStyleRare->FHeightPerCent = 0;
    FAttrDecoded = true;
}

void THtmlContent::HeriterDe(const THtmlContent& A) {
    if (FftSize == 0 && A.FftSize > 0) {
        FftSize = A.FftSize;
        FFtUnit = A.FFtUnit;
    }
    if (FDeltaFtSize == 0) FDeltaFtSize = A.FDeltaFtSize;
    if (FFontWeight == fwInherit && A.FftStyles.Contient(fsBold)) FftStyles.Inclure(fsBold);
    if (FFontStyle == ftsInherit && A.FftStyles.Contient(fsItalic)) FftStyles.Inclure(fsItalic);
    if ((FTextDeco & tdInherit) != 0) {
        if (A.FftStyles.Contient(fsUnderline)) FftStyles.Inclure(fsUnderline);
        if (A.FftStyles.Contient(fsStrikeOut)) FftStyles.Inclure(fsStrikeOut);
    }
    if (FOlAttribute == Numeric) FOlAttribute = A.FOlAttribute;
    if (FftName.empty()) FftName = A.FftName;
    if (InheritsFontColor() && FColors[fcsFont] == clNone) FColors[fcsFont] = A.FColors[fcsFont];
    if (FShadowText == NotDefined) {
        FShadowText = A.FShadowText;
        if (A.FShadowText == SetOn) {
            StyleRareEcrit().FShadowSize = A.StyleRare().FShadowSize;
            StyleRareEcrit().FShadowClr = A.StyleRare().FShadowClr;
        }
    }
    if (!FOverrideFtSize) FOverrideFtSize = A.FOverrideFtSize;
    FCumulDeltaFtSize = A.FCumulDeltaFtSize;
    if (EstInline(&A, hiSub) || EstInline(&A, hiSup)) {
        --FDeltaFtSize;
        FCumulDeltaFtSize = true;
    }
    FPreStyle = A.FPreStyle || EstInline(&A, hiPre);
    if (EstBlock(&A, hbTh)) FftStyles.Inclure(fsBold);
    if (FOverflowAttribute == oaInherit) FOverflowAttribute = A.FOverflowAttribute;
    if (FTxtOverflowAttribute == toaInherit) FTxtOverflowAttribute = A.FTxtOverflowAttribute;
    if (FWhiteSpace == whsInherit) FWhiteSpace = A.FWhiteSpace;
    // A percentage of the parent's height: its own, or the one it is itself a percentage of;
    // never across a table.
    if (FStyleRare && FStyleRare->FHeightPerCent > 0) {
        if (A.StyleRare().FHeight > 0)
            FStyleRare->FRelativeHCHeight = const_cast<THtmlContent*>(&A);
        else if (EstBlock(&A, hbTable))
            FStyleRare->FHeightPerCent = 0;
        else
            FStyleRare->FRelativeHCHeight = A.StyleRare().FRelativeHCHeight;
    }
}

TColor THtmlContent::ColorFont() const {
    if (FDocument == nullptr) return FColors[fcsFont];
    if (!FDocument->FVClEnabled) return FDocument->DisabledTextColor();
    TColor c;
    if (FSelected)
        c = clHighlightText;
    else if (FDocument->FOverrideFtClr != 0)
        c = FDocument->FOverrideFtClr;
    else if (FColors[fcsFont] != clNone)
        c = FColors[fcsFont];
    else
        c = FDocument->FColors[fcsFont];
    return FDocument->AdaptColor(c);
}

TColor THtmlContent::ColorFrame() const {
    if (FDocument == nullptr) return FColors[fcsFrame];
    if (!FDocument->FVClEnabled) return FDocument->DisabledFrameColor();
    return FDocument->AdaptColor(FSelected ? clHighlightText : FColors[fcsFrame]);
}

String THtmlContent::Title() const {
    return FragmentSgml::DesechapperTexte(StyleRare().FTitle, true);
}
void THtmlContent::SetTitle(const String& AValue) {
    if (!AValue.empty() || FStyleRare) StyleRareEcrit().FTitle = KtHTMLUtils::EchapperTitre(AValue);
}

String THtmlContent::GetDepth() const {
    std::vector<const THtmlContent*> chaine;
    for (const THtmlContent* n = this; n != nullptr; n = n->FParent)
        chaine.push_back(n);
    String s;
    String retrait;
    for (auto it = chaine.rbegin(); it != chaine.rend(); ++it) {
        s += retrait + Format(u"<%s>", {(*it)->TypeToString()}) + u"\r\n";
        retrait += u"   ";
    }
    return s + retrait;
}

String THtmlContent::DebugLine(bool AParentTree) const {
    String s;
    if (AParentTree) s = GetDepth() + u" ";
    if (!StyleRare().FId.empty()) s += u" " + Format(u"ID: %s ", {StyleRare().FId.Texte()});
    if (!FFullyVisible) s += u" OVERFLW!";
    if (FOverflowAttribute == oaHidden) s += u" Overflow: hidden";
    return s;
}

String THtmlContent::InfosToString() const {
    String s;
    if (!FftName.empty() || FftSize != 0)
        Ajouter(s, Format(u"[%s %d]", {FftName.Texte(), FftSize}));
    if (!FftStyles.EstVide()) Ajouter(s, KtHTMLUtils::StylePolice(FftStyles));
    static constexpr const char16_t* kLabels[] = {u"Bkg", u"Bordr", u"FtClr"};
    static constexpr TypeFontColorStyle kOrdre[] = {fcsBkg, fcsFrame, fcsFont};
    for (int i = 0; i < 3; ++i) {
        const TColor c = FColors[kOrdre[i]];
        if (c == clNone) continue;
        if (FDocument != nullptr && FDocument != this && FDocument->FColors[kOrdre[i]] == c)
            continue;
        Ajouter(s, Format(u"%s %s", {String(kLabels[i]), KtHTMLUtils::CouleurHtml(c)}));
    }
    if (StyleRare().FWidth != 0) Ajouter(s, Format(u"width:%d", {StyleRare().FWidth}));
    if (StyleRare().FWidthPerCent != 0)
        Ajouter(s, Format(u"width:%d%%", {StyleRare().FWidthPerCent}));
    auto pixels = [&s](const char16_t* ALabel, const TBorderPixels& AP) {
        if (AP[bLeft] != 0 || AP[bTop] != 0 || AP[bRight] != 0 || AP[bBottom] != 0)
            Ajouter(s, TexteRect(ALabel, AP[bLeft], AP[bTop], AP[bRight], AP[bBottom]));
    };
    pixels(u"BordPx", StyleRare().FBorderPixels);
    pixels(u"MargPx", StyleRare().FMarginPixels);
    pixels(u"PaddPx", StyleRare().FPaddingPixels);
    auto pourcents = [&s](const char16_t* ALabel, const TRect& AR) {
        if (AR.Left != 0 || AR.Top != 0 || AR.Right != 0 || AR.Bottom != 0)
            Ajouter(s, TexteRect(ALabel, AR.Left, AR.Top, AR.Right, AR.Bottom));
    };
    pourcents(u"Marg%", StyleRare().FMarginPerCent);
    pourcents(u"Padd%", StyleRare().FPaddingPerCent);
    if (!FRects.empty()) {
        const TRect& r = FRects.front();
        Ajouter(s, TexteRect(u"DrawRect", r.Left, r.Top, r.Right, r.Bottom));
    }
    if (HasLineAlignment())
        Ajouter(s, u"align: " + String(KtHtmlVocabulaire::MotsTextAlign[FHAlign]));
    return s;
}

// ---------------------------------------------------------------------------------------------
// Box model

TSize THtmlContent::CalcRequestedSize(const TRect& ARect, bool AFill) const {
    int w = 0;
    if (StyleRare().FWidth > 0)
        w = std::min(BornerLongueur(RealSize(StyleRare().FWidth)), ARect.Width());
    else if (StyleRare().FWidthPerCent > 0)
        w = PourcentBorne(StyleRare().FWidthPerCent, ARect.Width());
    int h = 0;
    if (StyleRare().FHeight > 0)
        h = std::min(BornerLongueur(RealSize(StyleRare().FHeight)), ARect.Height());
    else if (StyleRare().FRelativeHCHeight != nullptr)
        h = PourcentBorne(StyleRare().FHeightPerCent,
                          RealSize(StyleRare().FRelativeHCHeight->StyleRare().FHeight));
    else if (AFill)
        h = ARect.Height();
    if (w != 0)
        w = std::max(w, 0);
    else if (AFill)
        w = ARect.Width();
    return {w, h};
}

int THtmlContent::CalcLineHeight(int ALineSize, int ASpacing) const {
    // Only the nearest block decides; farther blocks are not consulted.
    for (const THtmlContent* n = this; n != nullptr; n = n->FParent) {
        if (n->CommeBloc() == nullptr) continue;
        const auto& r = n->StyleRare();
        if (r.FLineHeight > 0) return BornerLongueur(n->RealSize(r.FLineHeight));
        if (r.FLineHPerCent > 0) return n->SizeOrPercent(0, r.FLineHPerCent, ALineSize);
        if (r.FLineHFactor != 0) // bounded: a huge factor must not overflow the int
            return static_cast<int>(std::clamp(
                std::trunc(double(r.FLineHFactor) * (ALineSize + ASpacing)), -65535.0, 65535.0));
        break;
    }
    return ALineSize + ASpacing;
}

int THtmlContent::PaddingLeft(int AWidth) const {
    return SizeOrPercent(StyleRare().FPaddingPixels[bLeft], StyleRare().FPaddingPerCent.Left,
                         AWidth);
}
int THtmlContent::PaddingRight(int AWidth) const {
    return SizeOrPercent(StyleRare().FPaddingPixels[bRight], StyleRare().FPaddingPerCent.Right,
                         AWidth);
}
// Top and bottom paddings are not zoomed.
int THtmlContent::PaddingTop() const {
    return BornerLongueur(StyleRare().FPaddingPixels[bTop]);
}
int THtmlContent::PaddingBottom() const {
    return BornerLongueur(StyleRare().FPaddingPixels[bBottom]);
}

namespace {

// Margins past the longest length are laid out at it, zoomed too: the edges they move then
// overflowed.
int MargeBornee(int AMarge) {
    return BornerLongueur(AMarge);
}

} // namespace

int THtmlContent::MarginLeft(int AWidth) const {
    return MargeBornee(SizeOrPercent(MargeBornee(StyleRare().FMarginPixels[bLeft]),
                                     StyleRare().FMarginPerCent.Left, AWidth));
}
int THtmlContent::MarginRight(int AWidth) const {
    return MargeBornee(SizeOrPercent(MargeBornee(StyleRare().FMarginPixels[bRight]),
                                     StyleRare().FMarginPerCent.Right, AWidth));
}
// Percent top and bottom margins are not used.
int THtmlContent::MarginTop() const {
    return MargeBornee(RealSize(MargeBornee(StyleRare().FMarginPixels[bTop])));
}
int THtmlContent::MarginBottom() const {
    return MargeBornee(RealSize(MargeBornee(StyleRare().FMarginPixels[bBottom])));
}

bool THtmlContent::ClipsContent() const {
    const bool aHauteur = StyleRare().FHeight > 0 || (StyleRare().FHeightPerCent > 0 &&
                                                      StyleRare().FRelativeHCHeight != nullptr);
    return FOverflowAttribute == oaHidden && aHauteur &&
           !(FDocument != nullptr && FDocument->PrintMode());
}

TRect THtmlContent::ZoneRect() const {
    // A node with rectangles gives them and hides its children; the union does not depend on
    // the order, so the tree is walked with a stack of its own, however deep it is.
    TRect zone;
    std::vector<const THtmlContent*> pile{this};
    while (!pile.empty()) {
        const THtmlContent* n = pile.back();
        pile.pop_back();
        if (n->FRects.empty()) {
            for (const auto& enfant : n->FChildNodes)
                pile.push_back(enfant.get());
            continue;
        }
        for (const TRect& r : n->FRects)
            UnionRect(zone, zone, r);
    }
    return zone;
}

int THtmlInLine::BorderSize() const {
    const int b = THtmlContent::BorderSize();
    return FDocument != nullptr ? std::min(b, FDocument->ScaledLineSpacing()) : b;
}

TSize THtmlInLine::CalcRequestedSize(const TRect& ARect, bool AFill) const {
    if (FInLineType != hiTextArea) return THtmlContent::CalcRequestedSize(ARect, AFill);
    const TSize m = FDocument != nullptr ? FDocument->TextExtent(u"M") : TSize{};
    int w = 0;
    int h = 0;
    if (InlineRare().FCols > 0)
        w = std::min(plateforme::ProduitSature(InlineRare().FCols, m.cx), ARect.Width());
    if (InlineRare().FRows > 0)
        h = BornerLongueur(plateforme::ProduitSature(int64_t{InlineRare().FRows} + 2, m.cy));
    const TSize css = THtmlContent::CalcRequestedSize(ARect, false);
    if (w == 0) w = css.cx != 0 ? css.cx : 25 * m.cx;
    if (h == 0) h = css.cy != 0 ? css.cy : 2 * m.cy;
    return {w, h};
}

TRect THtmlInLine::CalcContentRect(const TRect& AOuter, const TPoint& APos) const {
    const TSize t = CalcRequestedSize(AOuter, true);
    using plateforme::SommeSaturee;
    TRect r;
    r.Left = SommeSaturee(APos.X, PaddingLeft(t.cx));
    r.Top = SommeSaturee(APos.Y, PaddingTop());
    r.Right = SommeSaturee(r.Left, t.cx, -int64_t{PaddingRight(t.cx)});
    r.Bottom = SommeSaturee(r.Top, t.cy, -int64_t{PaddingBottom()});
    return r;
}

int THtmlInLine::CalcLineHeight(int ALineSize, int ASpacing) const {
    if (FInLineType == hiTextArea) return ALineSize;
    return THtmlContent::CalcLineHeight(ALineSize, ASpacing);
}

bool THtmlInLine::HasBorders() const {
    static const TypeHtmlsInLine kAvecBordures = {
        hiSpan, hiA,   hiSub, hiSup,  hiDel,     hiIns, hiMark, hiDfn,     hiCode,
        hiCite, hiVar, hiKbd, hiSamp, hiAddress, hiPre, hiImg,  hiTessFont};
    return kAvecBordures.Contient(FInLineType) && THtmlContent::HasBorders();
}

int THtmlBlock::BorderSize() const {
    const int b = THtmlContent::BorderSize();
    if ((FBlockType == hbTd || FBlockType == hbTh) && EstBlock(FParent, hbTable))
        return std::min(b, FParent->BorderSize() / 2);
    return b;
}

TRect THtmlBlock::CalcContentRect(const TRect& AOuter, const TPoint& APos) const {
    const TSize t = CalcRequestedSize(AOuter, true);
    const int64_t bord = BorderSize();
    using plateforme::SommeSaturee;
    TRect r;
    r.Left = SommeSaturee(AOuter.Left, MarginLeft(t.cx), PaddingLeft(t.cx), bord);
    r.Top = SommeSaturee(APos.Y, MarginTop(), PaddingTop(), bord);
    r.Right = SommeSaturee(
        std::min(SommeSaturee(r.Left, t.cx), SommeSaturee(AOuter.Right, -int64_t{MarginRight(t.cx)},
                                                          -int64_t{PaddingRight(t.cx)})),
        -bord);
    if (ClipsContent())
        r.Bottom = std::max(r.Top, std::min(SommeSaturee(r.Top, t.cy, -int64_t{MarginBottom()},
                                                         -int64_t{PaddingBottom()}, -bord),
                                            AOuter.Bottom));
    else
        r.Bottom = AOuter.Bottom;
    return r;
}

int THtmlBlock::PaddingCellule() const {
    return FBlockType == hbTd || FBlockType == hbTh ? BornerLongueur(RealDPISize(FCellPadding)) : 0;
}
// Each within the bound, the cell's and the style's padding together stay within it too.
int THtmlBlock::PaddingLeft(int AWidth) const {
    return BornerLongueur(int64_t{THtmlContent::PaddingLeft(AWidth)} + PaddingCellule());
}
int THtmlBlock::PaddingRight(int AWidth) const {
    return BornerLongueur(int64_t{THtmlContent::PaddingRight(AWidth)} + PaddingCellule());
}
int THtmlBlock::PaddingTop() const {
    return BornerLongueur(int64_t{THtmlContent::PaddingTop()} + PaddingCellule());
}
int THtmlBlock::PaddingBottom() const {
    return BornerLongueur(int64_t{THtmlContent::PaddingBottom()} + PaddingCellule());
}

// ---------------------------------------------------------------------------------------------
// Inline specifics

void THtmlInLine::InheritStyle() {
    THtmlContent::InheritStyle();
    if (FColors[fcsBkg] != clNone) return;
    // Other inlines stop at the first block: an inline parent's background, inherited by now,
    // already holds that of the inlines above it.
    if (FInLineType != hiTessFont) {
        if (FParent != nullptr && FParent->CommeInline() != nullptr)
            FColors[fcsBkg] = FParent->FColors[fcsBkg];
        return;
    }
    // Glyphs take any ancestor's background; a glyph has no children, so each walks once.
    for (THtmlContent* a = FParent; a != nullptr; a = a->FParent) {
        if (a->FColors[fcsBkg] != clNone) {
            FColors[fcsBkg] = a->FColors[fcsBkg];
            break;
        }
    }
}

String THtmlInLine::InfosToString() const {
    String s = THtmlContent::InfosToString();
    if (!InlineRare().FName.empty()) s += Format(u", name=%s", {InlineRare().FName.Texte()});
    if (!InlineRare().FValue.empty()) s += Format(u", value=%s", {InlineRare().FValue.Texte()});
    if (FInLineType == hiInput && (FInputAttribute == iaCheckbox || FInputAttribute == iaRadio ||
                                   FInputAttribute == iaToggleSwitch))
        s += Format(u", checked=%d, disabled=%d", {FChecked ? 1 : 0, FDisabled ? 1 : 0});
    return s;
}

String THtmlInLine::DebugLine(bool AParentTree) const {
    String s = THtmlContent::DebugLine(AParentTree);
    if (!FURL.empty()) s += u" " + Format(u" => @%s", {FURL.Texte()});
    if (!FClearText.empty()) s += u" " + FClearText;
    return s;
}

TypeInfoChar THtmlInLine::InfoChar(bool AForSelection) const {
    TypeInfoChar r;
    const TypeTessFontColor signe = AForSelection ? fcBaseColor : InlineRare().FTessSupClr;
    TVerticalAlignment alignement = taAlignTop;
    if (FVAlign == vaAlignCenter)
        alignement = taVerticalCenter;
    else if (FVAlign == vaAlignBottom)
        alignement = taAlignBottom;
    if (InlineRare().FTessSuperPos != fsNone)
        r.CreateFull(InlineRare().FTessCode, InlineRare().FTessSuperPos, alignement, signe,
                     efsNormal);
    else
        r.CreateFullSupText(InlineRare().FTessCode, InlineRare().FTessStateText, alignement, signe,
                            efsNormal);
    if (InlineRare().FFullFrmTessCode != 0) {
        TypeFullFrameSuperpositionInfoChar ff;
        ff.CreateFFBasic(InlineRare().FFullFrmTessCode, InlineRare().FFullFrmTessRatio,
                         InlineRare().FFullFrmTessClr);
        ff.Detoure = InlineRare().FFullFrmDetour;
        r.FullFrameSuperpositionInfo = {ff};
    }
    r.DetourageForce = InlineRare().FTessDetourForce;
    r.DetourageColor = InlineRare().FTessDetourColor;
    r.AvecRondBlancDessous = InlineRare().FTessFontRondBlancEnDessous;
    r.FontColor = FColors[fcsFont];
    if (!AForSelection) r.BkgColor = FColors[fcsBkg];
    return r;
}

String THtmlInLine::ClearText() const {
    switch (FInLineType) {
    case hiSpan: {
        String s;
        TextesDescendants(this, s);
        return s;
    }
    case hiText:
    case hiSelect:
    case hiOption:
        return FClearText;
    case hiTextArea: {
        String brut = FClearText;
        TextesDescendants(this, brut);
        String s;
        s.reserve(brut.size());
        for (Char c : brut) {
            s += c;
            if (c == u'\r') s += u'\n';
        }
        return s;
    }
    default:
        return {};
    }
}

void THtmlInLine::SetClearText(const String& AValue) {
    String t = AValue;
    switch (FInLineType) {
    case hiSpan:
        // Through the text run's own setter, which cleans the text as for any text run.
        for (auto& enfant : FChildNodes) {
            THtmlInLine* hi = enfant->CommeInline();
            if (hi != nullptr && hi->FInLineType == hiText) {
                hi->SetClearText(AValue);
                break;
            }
        }
        break;
    case hiText:
    case hiSelect:
        KtHTMLUtils::RetirerCaracteres(t, u"\t\n\r", false);
        FClearText = t;
        break;
    case hiInput:
        if (FInputAttribute == iaText) {
            KtHTMLUtils::RetirerCaracteres(t, u"\t\n\r", true);
            InlineRareEcrit().FValue = t;
            InlineRareEcrit().FMaxLValue.clear();
        }
        break;
    case hiTextArea: {
        if (FDocument == nullptr) break;
        // The removed nodes leave the flat list first, so that it holds no freed node.
        RetirerDescendantsDeListePlate(FDocument->FFlatChildNodes, this);
        FChildNodes.clear();
        KtHTMLUtils::RetirerCaracteres(t, u"\t\n", true);
        if (!t.empty()) {
            const TypeBlockState etat = FState;
            FState = opened;
            AddInlineChild(hiText)->FClearText = t;
            FState = etat;
        }
        break;
    }
    default:
        break;
    }
}

String THtmlInLine::Value() const {
    const TInlineRareHtml& r = InlineRare();
    if (r.FMaxLength <= 0 || r.FValue.size() <= static_cast<size_t>(r.FMaxLength)) return r.FValue;
    // A value longer than the bound was written, so the record is there.
    if (r.FMaxLValue.empty())
        FInlineRare->FMaxLValue =
            plateforme::DebutSansScinder(r.FValue.Texte(), static_cast<size_t>(r.FMaxLength));
    return r.FMaxLValue;
}

void THtmlInLine::SetValue(const String& AValue) {
    if (FInLineType != hiInput || AValue == InlineRare().FValue) return;
    InlineRareEcrit().FValue = AValue;
    InlineRareEcrit().FMaxLValue.clear();
    FContentModified = true;
}

void THtmlInLine::SetChecked(bool AValue) {
    if (FInLineType != hiInput || AValue == FChecked) return;
    FChecked = AValue;
    FContentModified = true;
}

bool THtmlInLine::Disabled() const {
    return FDisabled || (FDocument != nullptr && !FDocument->FVClEnabled);
}

void THtmlInLine::SetDisabled(bool AValue) {
    if (FInLineType != hiInput || AValue == FDisabled) return;
    FDisabled = AValue;
    FContentModified = true;
}

void THtmlInLine::SetDown(bool AValue) {
    if (FInLineType != hiInput || AValue == FDown) return;
    FDown = AValue;
    FContentModified = true;
}

// ---------------------------------------------------------------------------------------------
// Block specifics

void THtmlBlock::InheritStyle() {
    // The table walk reads the backgrounds the ancestors were given, before their own
    // inheritance (which the base runs first) changes them.
    if (FBlockType == hbTable || FBlockType == hbTr || FBlockType == hbTd || FBlockType == hbTh)
        HeriterDeLaTable();
    THtmlContent::InheritStyle();
}

// What the table walk of a table, row or cell finds from one node upwards, for one state of
// the grey a header cell set below: the last background written, the table's cell padding
// when a table is reached, and whether a header cell was passed.
struct TSuiteTable {
    bool Ecrit = false;
    TColor Fond = clNone;
    bool Retrait = false;
    int CellPadding = 0;
    bool Entete = false;
};

class TMemoTables {
public:
    const TSuiteTable* Chercher(const THtmlContent* ANoeud, bool AGris) const {
        const auto it = FSuites.find(Cle(ANoeud, AGris));
        return it == FSuites.end() ? nullptr : &it->second;
    }
    void Garder(const THtmlContent* ANoeud, bool AGris, const TSuiteTable& ASuite) {
        FSuites[Cle(ANoeud, AGris)] = ASuite;
    }

private:
    static uintptr_t Cle(const THtmlContent* ANoeud, bool AGris) {
        return reinterpret_cast<uintptr_t>(ANoeud) | (AGris ? 1u : 0u);
    }
    std::unordered_map<uintptr_t, TSuiteTable> FSuites;
};

void TDocumentHtmlBase::ActiverMemoTables(bool AActive) {
    if (AActive)
        FMemoTables = std::make_unique<TMemoTables>();
    else
        FMemoTables.reset();
}

namespace {

bool EstPartieDeTable(TypeHtmlBlock AType) {
    return AType == hbTable || AType == hbTr || AType == hbTd || AType == hbTh;
}

// A background an ancestor took from the walk is not its own: the walk goes past it, whichever
// of them inherited first.
TColor FondPropre(const THtmlBlock& ABloc) {
    return ABloc.FondDeLaTable() ? clNone : ABloc.FColors[fcsBkg];
}

// The end of a walk: a table, or a row or cell with its own background; false elsewhere.
bool FinDeParcours(const THtmlContent* ANoeud, TSuiteTable& ASuite) {
    const THtmlBlock* b = ANoeud->CommeBloc();
    if (b == nullptr || !EstPartieDeTable(b->FBlockType)) return false;
    const TColor fond = FondPropre(*b);
    if (b->FBlockType == hbTable) {
        ASuite = {fond != clNone, fond, true, b->FCellPadding, false};
        return true;
    }
    if (fond == clNone) return false;
    ASuite = {true, fond, false, 0, false};
    return true;
}

// A row or cell without its own background (or any other node, passed over) below what the
// walk found above it.
TSuiteTable Etape(const THtmlContent* ANoeud, bool AGris, const TSuiteTable& AAuDessus) {
    const THtmlBlock* b = ANoeud->CommeBloc();
    if (b == nullptr) return AAuDessus;
    TSuiteTable r = AAuDessus;
    switch (b->FBlockType) {
    case hbTr:
        // Below a header cell's grey, a row without background keeps it.
        if (!r.Ecrit && !AGris) {
            r.Ecrit = true;
            r.Fond = clNone;
        }
        break;
    case hbTd:
        if (!r.Ecrit) {
            r.Ecrit = true;
            r.Fond = clNone;
        }
        break;
    case hbTh:
        if (!r.Ecrit) {
            r.Ecrit = true;
            r.Fond = KtJeuxCouleurs::CouleurGrisMoyen();
        }
        r.Entete = true;
        break;
    default:
        break;
    }
    return r;
}

} // namespace

// The walk from the block itself up to the first table, or to a row or cell with its own
// background; with the parse's memo each node is passed once for each state of the grey.
void THtmlBlock::HeriterDeLaTable() {
    TMemoTables* memo = FDocument != nullptr ? FDocument->MemoTables() : nullptr;
    struct TPas {
        const THtmlContent* Noeud;
        bool Gris;
    };
    std::vector<TPas> chemin;
    TSuiteTable suite;
    bool gris = false;
    for (const THtmlContent* n = this; n != nullptr; n = n->FParent) {
        if (const TSuiteTable* connue = memo != nullptr ? memo->Chercher(n, gris) : nullptr) {
            suite = *connue;
            break;
        }
        if (FinDeParcours(n, suite)) {
            if (memo != nullptr) memo->Garder(n, gris, suite);
            break;
        }
        chemin.push_back({n, gris});
        if (EstBlock(n, hbTh)) gris = true;
    }
    for (auto it = chemin.rbegin(); it != chemin.rend(); ++it) {
        suite = Etape(it->Noeud, it->Gris, suite);
        if (memo != nullptr) memo->Garder(it->Noeud, it->Gris, suite);
    }
    const TColor propre = FColors[fcsBkg];
    if (suite.Ecrit) FColors[fcsBkg] = suite.Fond;
    if (suite.Retrait) FCellPadding = suite.CellPadding;
    if (suite.Entete) FColors[fcsFont] = KtJeuxCouleurs::CouleurTexte(true);
    FFondDeLaTable = FColors[fcsBkg] != propre;
}

String THtmlBlock::DebugLine(bool AParentTree) const {
    String s = THtmlContent::DebugLine(AParentTree);
    if (FBlockType == hbTable && FTM) {
        switch (FTM->Layout) {
        case TTableManager::tlCollapsed:
            s += u" Collapsed";
            break;
        case TTableManager::tlExpanded:
            s += u" Expanded";
            break;
        case TTableManager::tlFixed:
            s += u" Fixed";
            break;
        }
    }
    return s;
}

void THtmlBlock::StartLines() {
    if (!FLinesInfo)
        FLinesInfo = std::make_unique<std::vector<TypeLineInfo>>();
    else if (FDocument != nullptr && FDocument->Measuring())
        FLinesInfo->clear();
    FLinesIndex = 0;
    FWordsCount = 0;
    FBkpLinesRect = {};
    FOffsetNextInline = true;
}

void THtmlBlock::ClearLinesInfo() {
    if (FLinesInfo && FDocument != nullptr && FDocument->Measuring()) FLinesInfo->clear();
}

void THtmlBlock::AddLineInfo(THtmlInLine* AInline, const TRect& AOuter, const TRect& ACurrent) {
    if (!FLinesInfo) return;
    const TRect r = FBlockType == hbTd || FBlockType == hbTh
                        ? AOuter
                        : CalcContentRect(AOuter, ACurrent.TopLeft());
    const int libre = r.Right - ACurrent.Left;
    const bool finParBalise =
        AInline != nullptr && (AInline->FInLineType == hiBr || AInline->FInLineType == hiHr);
    TypeLineInfo info;
    switch (FHAlign) {
    case haRight:
        info.LineOffsetX = libre;
        break;
    case haCenter:
        info.LineOffsetX = libre / 2;
        break;
    case haJustify:
        if (FWordsCount > 1 && !FEndingBlock && !finParBalise) {
            info.WordSpacingX = libre / (FWordsCount - 1);
            info.LineModulo = libre % (FWordsCount - 1);
            info.TmpLineModulo = info.LineModulo;
        }
        break;
    default:
        break;
    }
    FLinesInfo->push_back(info);
    FWordsCount = 0;
}

THtmlBlock::TypeLineInfo THtmlBlock::NextLineInfo() {
    if (!FLinesInfo || FLinesInfo->empty()) return {};
    TypeLineInfo info;
    if (FLinesIndex >= 0 && static_cast<size_t>(FLinesIndex) < FLinesInfo->size()) {
        info.LineOffsetX = (*FLinesInfo)[FLinesIndex].LineOffsetX;
        ++FLinesIndex;
    }
    if (FDocument != nullptr) FDocument->FFirstOfTheLine = true;
    return info;
}

void THtmlBlock::RestoreLineModulos() {
    if (!FLinesInfo) return;
    for (TypeLineInfo& info : *FLinesInfo)
        info.TmpLineModulo = info.LineModulo;
}
