/*
 * Keeps records in numbered slots and layers nested transactions, hooks, sorted indexes and
 * computed fields on top of them. A change first asks the registered hooks, then opens any
 * transaction level still pending, touches the slot, and tells the hooks again. Sorted indexes are
 * themselves hooks: they let non-unique entries and removals pile up, and settle them in their
 * B-tree before the next read. Levels tell by a stamp on each article whether it was created or
 * saved in them, which decides what a commit hands over and what a rollback puts back. The
 * computed fields write through the same change path, grouped in one operation. The last part
 * turns fields and articles into texts for a debugger.
 */
#include "lists/data/XiObj.h"

#include "foundation/containers/MergeSort.h"
#include "foundation/containers/SuffixeDupl.h"
#include "foundation/rtti/ChampsRTTI.h"
#include "foundation/text/Chaine.h"
#include "foundation/tracing/TamponEvaluationsDebogueur.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/PagesMemoire.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <random>
#include <unordered_set>

KT_CHAINE_RESSOURCE(RS_ArticleInexistant, u"Article inexistant");
KT_CHAINE_RESSOURCE(RS_AucuneTransactionXi, u"Aucune transaction en cours");
KT_CHAINE_RESSOURCE(RS_ParenteCycliqueXi_D, u"Erreur de tri (parenté cyclique) : article %0:d");
KT_CHAINE_RESSOURCE(RS_ErreurTri, u"Erreur de tri !");
KT_CHAINE_RESSOURCE(RS_ErreurTriModeIndexation, u"Erreur de tri (mode indexation) !");
KT_CHAINE_RESSOURCE(RS_ErreurTriDoublon, u"Erreur de tri (doublon) !");
KT_CHAINE_RESSOURCE(RS_ErreurTriNumeros, u"Erreur de tri (numéros articles sur tri non unique)");

KT_DEFINIR_CLASSE(EExceptionArticleInexistant, Exception)
KT_DEFINIR_CLASSE(THookXi, TObjetInterfacable)
KT_DEFINIR_CLASSE(TCustomXi, TObjetInterfacable)
KT_DEFINIR_CLASSE(TIndexXi, THookXi)
KT_DEFINIR_CLASSE(TIndexCreation_, TIndexXi)
KT_DEFINIR_CLASSE(TIndexComparaison_, TIndexXi)
KT_DEFINIR_CLASSE(TChampTri, TObjetInterfacable, IChampTri)
KT_DEFINIR_CLASSE(TChampTriAvecParente, TChampTri)
KT_DEFINIR_CLASSE(TCalculChampBool, TObjetInterfacable, IMajChampBool)
KT_DEFINIR_CLASSE(TCalculChampBoolAvecParente, TCalculChampBool)
KT_DEFINIR_CLASSE(TFiltreChampBool, TObject)

namespace {

// With the debug option, the table's class name leads the text.
String MessageArticleInexistant(const TObject* ATable) {
    String texte = RS_ArticleInexistant;
    if (OptionsLibrairiesCourantes.debug && ATable) texte = ATable->ClassName() + u" " + texte;
    return texte;
}

// The last base handed out, shared by every table of the process.
Cardinal GCompteurBases = 0;

// Gives each table its own number range, so that a number from one table is unlikely to exist in
// another. With a shift in force the first base is 11000, then 12000 and so on; the random option
// starts from 11000 to 109000 instead. Without a shift the base is 0 and numbers start at 1.
Cardinal NouvelleBase() {
    const TypeOptionDecalage option = OptionsLibrairiesCourantes.xi.decalagenumeros;
    if (option == cDecalageAucun) return 0;
    // Zero means that no base was handed out yet or that ReinitialiserBases was called. Starting
    // over at 2^30 leaves room above the base, since base plus position has to fit in 32 bits.
    if (GCompteurBases == 0 || GCompteurBases >= (Cardinal(1) << 30)) {
        GCompteurBases = 10000;
        if (option == cDecalageAleatoire) {
            std::random_device source;
            GCompteurBases += 1000 * Cardinal(std::uniform_int_distribution<int>(0, 98)(source));
        }
    }
    GCompteurBases += 1000;
    return GCompteurBases;
}

} // namespace

EExceptionArticleInexistant::EExceptionArticleInexistant(const TObject* ATable, uint32_t ANumero)
    : Exception(MessageArticleInexistant(ATable)), Table(ATable), Numero(ANumero) {}

// --- hooks -------------------------------------------------------------------------------------

bool THookXi::AvantAjout(Cardinal, const void*) {
    // Accepting is the default, so a hook that overrides only some of the events does not block
    // the other changes.
    return true;
}
void THookXi::ApresAjout(Cardinal) {}
bool THookXi::AvantModification(Cardinal, const void*, const void*) {
    return true;
}
void THookXi::ApresModification(Cardinal) {}
bool THookXi::AvantSuppression(const std::vector<Cardinal>&) {
    return true;
}
void THookXi::SuppressionArticles(const std::vector<Cardinal>&) {}
void THookXi::ApresSuppression(const std::vector<Cardinal>&) {}
void THookXi::Vidage() {}
// Zero says that no unique key was made; the sorted index returns 1 when it found a free one.
Integer THookXi::RendreCleUnique(void*) {
    return 0;
}

// --- transaction levels ------------------------------------------------------------------------

// One materialised level: what the table was when it opened, and the articles it touched.
class TInfosTransaction {
public:
    // The level this one is nested in, null for the outermost. ValiderTransaction hands the
    // backups, creations and deletions over to it.
    TInfosTransaction* Englobant = nullptr;
    Integer NbEnAttente = 0; // empty levels opened just before, closing with this one
    // Article count and number base at the opening, put back as they were by AnnulerTransaction.
    Integer Nombre = 0;
    Cardinal Base = 0;
    // Each hook of the moment with the object its DebutTransaction returned, possibly null. The
    // level owns these objects until FermerHooks frees them.
    std::vector<std::pair<THookXi*, TObject*>> Sauvegardes;
    // Grows by 4 with each nested level: the outermost uses 5 for created and 6 for saved, the
    // next one 9 and 10. An article's stamp thus names both the level and what happened to it
    // there.
    Integer BaseStamp = 4;
    // Each backup copy of an article changed here and the slot's article it saves; the
    // article may since have been deleted here (its slot no longer stamped Sauve).
    std::vector<std::pair<TArticleXi_*, TArticleXi_*>> Backups;
    // Articles created in this level and still present; RelacherArticle takes out the ones deleted
    // again, so that a rollback does not destroy them twice.
    std::unordered_set<TArticleXi_*> Crees;
    // Each copy of an article deleted here (neither created nor changed here) and its
    // slot's article, where a rollback puts it back.
    std::vector<std::pair<TArticleXi_*, TArticleXi_*>> Supprimes;

    int32_t Cree() const { return BaseStamp + 1; }
    int32_t Sauve() const { return BaseStamp + 2; }
};

// --- the articles by slot ------------------------------------------------------------------------

TArticlesXi::TArticlesXi(const TDescripteurObjetsBruts& AArticle)
    : FArticle(AArticle), FTaille((AArticle.TailleInstance + 7) & ~size_t(7)) {}

TArticlesXi::~TArticlesXi() {
    Vider();
}

// Builds an article in a slot that is either free again or exactly the next one, so ASlot is at
// most FNombre. Blocks are added and not moved, which is why the pointers held by transaction
// levels stay good while the table grows.
TArticleXi_* TArticlesXi::Construire(uint32_t ASlot) {
    if (ASlot == FNombre) {
        const uint32_t q = (ASlot >> cBitsPremierBloc) + 1;
        // The block number is the integer base-2 logarithm of q, so each block covers twice as
        // many slots as the one before. With B slots in the first block, slots 0 to B-1 give q = 1
        // and block 0, B to 3B-1 give q = 2 or 3 and block 1, and 3B starts block 2.
        const int c = 31 - __builtin_clz(q);
        if (FBlocs[c] == nullptr) {
            const size_t taille = TailleBloc(c);
            // Chunks of a large page and more come from the system on large pages, as the
            // block allocators' do.
            FBlocs[c] = static_cast<char*>(taille >= plateforme::TailleGrandePage
                                               ? plateforme::AllouerPages(taille)
                                               : ::operator new(taille, std::align_val_t(16)));
        }
        // Counts the slots ever built, free ones included; only Vider brings it down. It comes
        // after the allocation, so a failed one leaves the count unchanged.
        ++FNombre;
    }
    TArticleXi_* a = Emplacement(ASlot);
    // The slot may hold the remains of a destroyed article; it is zeroed before its fields are
    // constructed.
    std::memset(static_cast<void*>(a), 0, FArticle.TailleInstance);
    FArticle.Construire(a);
    return a;
}

// Ends the article but keeps its slot for reuse. The cLibre stamp is what later tells Vider not to
// finalise it a second time and Restaurer to build it again.
void TArticlesXi::Detruire(TArticleXi_* AArticle) {
    if (FArticle.ChampsGeres) FArticle.Finaliser(AArticle);
    AArticle->Stamp = cLibre;
}

// Finalises the articles still live and gives back every block, so pointers to articles are
// invalid afterwards. Records without managed fields need no walk at all.
void TArticlesXi::Vider() {
    if (FArticle.ChampsGeres)
        for (uint32_t i = 0; i < FNombre; ++i) {
            TArticleXi_* a = Emplacement(i);
            if (a->Stamp != cLibre) FArticle.Finaliser(a);
        }
    for (size_t c = 0; c < cNbBlocs; ++c) {
        if (FBlocs[c] == nullptr) continue;
        const size_t taille = TailleBloc(int(c));
        // The same size test as in Construire: a block has to go back to the allocator it came
        // from.
        if (taille >= plateforme::TailleGrandePage)
            plateforme::LibererPages(FBlocs[c], taille);
        else
            ::operator delete(FBlocs[c], std::align_val_t(16));
        FBlocs[c] = nullptr;
    }
    FNombre = 0;
}

// --- the table ---------------------------------------------------------------------------------

TCustomXi::TCustomXi(const TDescriptionContenuXi& ADescription)
    : TObjetInterfacable(false), FDescription(ADescription),
      FAllocBackups(std::make_unique<TAllocateurRawObjects>(ADescription.Article, 5,
                                                            ADescription.DestructeurNecessaire)),
      FAllocBufferTmp(std::make_unique<TAllocateurParBloc>(ADescription.TailleContenu, 1)),
      FArticles(ADescription.Article) {
    FBase = NouvelleBase();
    FIndexCreation = Creer<TIndexCreation_>(this);
    // A blank article outside the slots, which GetArticle returns in place of a missing one in
    // modes 2 and 3.
    void* p = ::operator new(ADescription.Article.TailleInstance, std::align_val_t(16));
    std::memset(p, 0, ADescription.Article.TailleInstance);
    ADescription.Article.Construire(p);
    FArticleDefaut = static_cast<TArticleXi_*>(p);
}

TCustomXi::~TCustomXi() {
    // Open levels are rolled back from the innermost out, which frees their copies and hook
    // objects. The pending count is cleared on each turn because AnnulerTransaction restores the
    // one the level had stored, and with a count above zero the call would only count down.
    while (FNiveau != nullptr) {
        FNbNiveauxEnAttente = 0;
        AnnulerTransaction();
    }
    FIndexCreation->Free();
    // The table owns its hooks and frees them from the last registered to the first.
    for (auto h = FHooks.rbegin(); h != FHooks.rend(); ++h)
        (*h)->Free();
    FHooks.clear();
    FArticles.Vider();
    FAllocBackups->Clear();
    FDescription.Article.Finaliser(FArticleDefaut);
    ::operator delete(FArticleDefaut, std::align_val_t(16));
}

// Hooks are called in the order of registration, and the table frees those still registered when
// it is destroyed.
void TCustomXi::AjouterHook(THookXi* AHook) {
    FHooks.push_back(AHook);
}

// Takes out the latest registration of the hook without freeing it. Calls already looping over the
// hooks test the size on each turn, so they tolerate a list that gets shorter.
void TCustomXi::RetirerHook(THookXi* AHook) {
    auto h = std::find(FHooks.rbegin(), FHooks.rend(), AHook);
    // The base of a reverse iterator points one element further on, hence the step with std::next
    // before converting.
    if (h != FHooks.rend()) FHooks.erase(std::next(h).base());
}

// A number is the base plus a position counted from 1. With base 11000 and a used range of 3, only
// 11001 to 11003 can exist.
bool TCustomXi::ArticleExiste(Cardinal ANumero) const {
    // This also rejects 0, and keeps the unsigned subtraction below from wrapping round.
    if (ANumero <= FBase) return false;
    const Cardinal position = ANumero - FBase;
    if (position > Cardinal(PlageUtilisee())) return false;
    // Without free positions each slot of the used range is live, so the slot itself need not be
    // read.
    return FLibres.Count() == 0 || FArticles.Vivant(position - 1);
}

// AMode chooses the answer for a missing number: 1 throws, 2 and 3 give the shared blank article,
// and any other value gives null. Callers that mean to write use mode 0, so that they do not get
// the blank article.
TArticleXi_* TCustomXi::GetArticle(Cardinal ANumero, Integer AMode) const {
    if (ArticleExiste(ANumero)) return FArticles.Emplacement(ANumero - FBase - 1);
    switch (AMode) {
    case 1:
        throw EExceptionArticleInexistant(this, ANumero);
    case 2:
    case 3:
        return FArticleDefaut;
    default:
        return nullptr;
    }
}

// Fills AContenu in both cases, with the blank article's content when the number does not exist,
// and returns whether it was found.
bool TCustomXi::LireArticle(Cardinal ANumero, void* AContenu) const {
    const TArticleXi_* a = GetArticle(ANumero, 3);
    FDescription.Copier(ContenuDe(a), AContenu);
    // The blank article starts zero-filled, so a request for number 0 could match its Numero; the
    // first test rules that out.
    return ANumero != 0 && a->Numero == ANumero;
}

// The numbers come out in ascending order, free slots skipped. Ecriture orders, index filling and
// sorting all start from this order.
std::vector<Cardinal> TCustomXi::GetNumerosArticles() const {
    std::vector<Cardinal> numeros;
    numeros.reserve(size_t(FNombre));
    const Integer plage = PlageUtilisee();
    for (Integer i = 0; i < plage; ++i)
        if (FArticles.Vivant(uint32_t(i))) numeros.push_back(FBase + Cardinal(i) + 1);
    return numeros;
}

void TCustomXi::PrechargerEmplacement(Cardinal ANumero) const {
    // A slot's place is computed, not read: its header is what a reader fetches first.
    if (ANumero > FBase && ANumero - FBase <= FArticles.Taille())
        __builtin_prefetch(FArticles.Emplacement(ANumero - FBase - 1));
}

void TCustomXi::PrechargerArticle(Cardinal ANumero) const {
    // The bound is the number of slots built, since the address of a slot further on may lie in a
    // block that does not exist yet.
    if (ANumero <= FBase || ANumero - FBase > FArticles.Taille()) return;
    const char* a = reinterpret_cast<const char*>(FArticles.Emplacement(ANumero - FBase - 1));
    __builtin_prefetch(a);
    // A record can span cache lines, so its last byte is fetched as well as its header.
    __builtin_prefetch(a + FDescription.Article.TailleInstance - 1);
}

bool TIterateurCreation::Suivant() {
    // Worked out again on each call: articles added past the current number during the walk are
    // visited, and a range that shrank ends it.
    const Cardinal fin = Table->FBase + Cardinal(Table->PlageUtilisee());
    while (Courant < fin) {
        ++Courant;
        if (Table->FLibres.Count() == 0 || Table->FArticles.Vivant(Courant - Table->FBase - 1))
            return true;
    }
    return false;
}

// Built at the first request and owned by the table; callers, and the filters that look up a field
// in it, only borrow the pointer.
const TInfosChamps* TCustomXi::GetInfosChamps() const {
    if (!FInfosChamps) FInfosChamps = ChampsRTTI::ConstruireInfosChamps(FDescription.TypeInfo);
    return FInfosChamps.get();
}

void TCustomXi::GetArticleVide(void*) const {}

// Null fields are skipped and the first field that rejects the content ends the check.
bool TCustomXi::VerifierChamps(const void* AContenu, const std::vector<TInfoChamp*>& AChamps,
                               Integer ALimite) const {
    size_t n = AChamps.size();
    // A limit above zero keeps the check to the first ALimite fields; zero or less checks the
    // whole list.
    if (ALimite > 0 && size_t(ALimite) < n) n = size_t(ALimite);
    for (size_t i = 0; i < n; ++i)
        if (AChamps[i] != nullptr && !AChamps[i]->CheckValue(AContenu)) return false;
    return true;
}

// The buffer comes with its content constructed, so it can be assigned to at once. It has to go
// back through LibererBufferTmp, which finalises the content before freeing the memory.
void* TCustomXi::AllouerBufferTmp(bool) {
    void* p = FAllocBufferTmp->Allouer();
    FDescription.Construire(p);
    return p;
}

void TCustomXi::LibererBufferTmp(void* ABuffer, bool) {
    // Null is accepted because TCalculChampBool::Terminer also calls this when no record needed a
    // change.
    if (ABuffer == nullptr) return;
    FDescription.Detruire(ABuffer);
    FAllocBufferTmp->Liberer(ABuffer);
}

// Only proposes the number: Ajouter takes it out of the free set later, once the hooks have
// agreed. The lowest free position is used first; without one, the next position is the article
// count plus 1.
bool TCustomXi::NumeroSuivant(Cardinal& ANumero) const {
    if (FLibres.Count() > 0) {
        ANumero = FBase + FLibres.GetElement(0);
        return true;
    }
    // The slot index is 32-bit signed and the number 32-bit unsigned: both must hold it.
    const uint64_t position = uint64_t(FNombre) + 1;
    if (position > uint64_t(std::numeric_limits<Integer>::max()) ||
        uint64_t(FBase) + position > uint64_t(std::numeric_limits<Cardinal>::max()))
        return false;
    ANumero = FBase + Cardinal(position);
    return true;
}

TArticleXi_* TCustomXi::NouvelArticle(uint32_t ASlot) {
    TArticleXi_* a = FArticles.Construire(ASlot);
    // The stamp and the entry in Crees are what make a rollback destroy the article, and spare it
    // a backup when it is changed later in the same level.
    if (FNiveau != nullptr) {
        a->Stamp = FNiveau->Cree();
        FNiveau->Crees.insert(a);
    }
    return a;
}

void TCustomXi::DetruireArticle(TArticleXi_* AArticle) {
    FArticles.Detruire(AArticle);
}

// Destroys the article in its slot, first keeping whatever a rollback would need. The stamp
// decides: an article created in this level leaves nothing, one already saved has its backup, and
// any other is copied into Supprimes.
void TCustomXi::RelacherArticle(TArticleXi_* AArticle) {
    if (FNiveau == nullptr) {
        DetruireArticle(AArticle);
    } else if (AArticle->Stamp == FNiveau->Cree()) {
        FNiveau->Crees.erase(AArticle);
        DetruireArticle(AArticle);
    } else if (AArticle->Stamp == FNiveau->Sauve()) {
        // The level's backup copy holds what a rollback puts back.
        DetruireArticle(AArticle);
    } else {
        // The slot may take a new article before the level ends: the deleted one is kept
        // as a copy.
        FNiveau->Supprimes.emplace_back(Copie(AArticle), AArticle);
        DetruireArticle(AArticle);
    }
}

// The copy keeps the stamp from before the change, which ValiderTransaction compares with the
// enclosing level's stamps, and the number, from which Restaurer finds the slot.
TArticleXi_* TCustomXi::Copie(const TArticleXi_* AArticle) {
    auto* copie = static_cast<TArticleXi_*>(FAllocBackups->AllouerObjet());
    copie->Stamp = AArticle->Stamp;
    copie->Numero = AArticle->Numero;
    FDescription.Copier(ContenuDe(AArticle), ContenuDe(copie));
    return copie;
}

// Puts the copy's content, stamp and number back in the slot and uses the copy up, so a copy can
// be restored only once.
void TCustomXi::Restaurer(TArticleXi_* ACopie, TArticleXi_* AArticle) {
    // A deleted article's slot has no constructed fields to assign to, so it is built again first;
    // an article that was only changed is overwritten in place.
    if (AArticle->Stamp == TArticlesXi::cLibre)
        FArticles.Construire(uint32_t(ACopie->Numero - FBase - 1));
    FDescription.Copier(ContenuDe(ACopie), ContenuDe(AArticle));
    AArticle->Stamp = ACopie->Stamp;
    AArticle->Numero = ACopie->Numero;
    FAllocBackups->DetruireObjet(ACopie);
}

void TCustomXi::SauverArticle(TArticleXi_* AArticle) {
    // Copied before the new stamp is set: the backup has to carry the stamp the article had until
    // now.
    TArticleXi_* copie = Copie(AArticle);
    AArticle->Stamp = FNiveau->Sauve();
    FNiveau->Backups.emplace_back(copie, AArticle);
}

// DebutTransaction only counts, and the real level is made here at the first change. After three
// calls to DebutTransaction, one Ajouter opens a single level with NbEnAttente at 2: two closings
// count that down to 0 and the third closes the level.
void TCustomXi::Materialiser() {
    if (FNbNiveauxEnAttente <= 0) return;
    --FNbNiveauxEnAttente;
    auto niveau = std::make_unique<TInfosTransaction>();
    niveau->Englobant = FNiveau;
    niveau->NbEnAttente = FNbNiveauxEnAttente;
    niveau->Nombre = FNombre;
    niveau->Base = FBase;
    niveau->BaseStamp = FNiveau != nullptr ? FNiveau->BaseStamp + 4 : 4;
    niveau->Sauvegardes.reserve(FHooks.size());
    for (THookXi* h : FHooks)
        niveau->Sauvegardes.emplace_back(h, h->DebutTransaction());
    // The free set has its own transaction levels, opened and closed in step with the table's, so
    // a change to it must come after this.
    FLibres.InitTrans();
    FNiveau = niveau.release();
    FNbNiveauxEnAttente = 0;
}

// Opening a level costs one increment until something changes. The table is returned so that the
// call can be chained.
TCustomXi* TCustomXi::DebutTransaction() {
    ++FNbNiveauxEnAttente;
    return this;
}

// Called after the pending count was found to be 0, so a null level here means that nothing is
// open.
TInfosTransaction* TCustomXi::NiveauOuErreur() const {
    if (FNiveau == nullptr) throw EInvalidOperation(String(RS_AucuneTransactionXi));
    return FNiveau;
}

void TCustomXi::FermerHooks(TInfosTransaction* ANiveau, bool AValider) {
    for (auto& [hook, sauvegarde] : ANiveau->Sauvegardes) {
        // A hook removed since the level opened is not told.
        if (std::find(FHooks.begin(), FHooks.end(), hook) != FHooks.end()) {
            if (AValider)
                hook->ValiderTransaction(sauvegarde);
            else
                hook->AnnulerTransaction(sauvegarde);
        }
        // The object belongs to the level and is freed even when its hook has been removed in the
        // meantime.
        if (sauvegarde != nullptr) sauvegarde->Free();
        sauvegarde = nullptr;
    }
}

// Closes the innermost level. An empty one is just counted off; otherwise the level's records are
// merged into the enclosing one, or dropped when it was the outermost.
void TCustomXi::ValiderTransaction() {
    if (FNbNiveauxEnAttente > 0) {
        --FNbNiveauxEnAttente;
        return;
    }
    // Takes ownership of the level; the early return below has to release it again, or the level
    // would be freed while FNiveau still points to it.
    std::unique_ptr<TInfosTransaction> niveau(NiveauOuErreur());
    if (niveau->NbEnAttente > 0) {
        --niveau->NbEnAttente;
        niveau.release();
        return;
    }
    TInfosTransaction* o = niveau->Englobant;
    // A deletion's copy goes to the enclosing level, unless that level created the article
    // (nothing to put back) or holds its backup already.
    auto supprime = [&](TArticleXi_* ACopie, TArticleXi_* AArticle) {
        // The copy's stamp dates from before this level. With no enclosing level nothing can be
        // rolled back any more, and with its Sauve stamp the enclosing backup holds an older
        // state, so in both cases the copy is useless.
        if (o == nullptr || ACopie->Stamp == o->Sauve()) {
            FAllocBackups->DetruireObjet(ACopie);
        } else if (ACopie->Stamp == o->Cree()) {
            // Taken out so that a rollback of the enclosing level does not destroy an article that
            // is already gone.
            o->Crees.erase(AArticle);
            FAllocBackups->DetruireObjet(ACopie);
        } else {
            o->Supprimes.emplace_back(ACopie, AArticle);
        }
    };
    // Before the created articles take their new stamps: a slot still stamped Sauve holds
    // the article its backup saved.
    for (const auto& [b, a] : niveau->Backups) {
        if (a->Stamp != niveau->Sauve()) {
            // Deleted in this level: the backup is the deletion's copy.
            supprime(b, a);
            continue;
        }
        // The article gets back the stamp it had before this level, and that stamp then tells
        // whether the enclosing level still needs the backup.
        a->Stamp = b->Stamp;
        if (o == nullptr || a->Stamp == o->Cree() || a->Stamp == o->Sauve()) {
            FAllocBackups->DetruireObjet(b);
        } else {
            o->Backups.emplace_back(b, a);
            a->Stamp = o->Sauve();
        }
    }
    for (const auto& [s, a] : niveau->Supprimes)
        supprime(s, a);
    // This comes last because a created article may sit in a slot whose former article was just
    // erased from the enclosing Crees. Both share one address, so inserting it earlier would let
    // that erase remove the new article too.
    for (TArticleXi_* c : niveau->Crees) {
        if (o != nullptr) {
            c->Stamp = o->Cree();
            o->Crees.insert(c);
        } else {
            // A neutral value outside any level. The next outermost level uses the same stamps 5
            // and 6 again, so an article left with 5 would pass for one created there.
            c->Stamp = -2;
        }
    }
    FNiveau = o;
    FLibres.Commit();
    FermerHooks(niveau.get(), true);
}

// Undoes the innermost level: an empty one is counted off, otherwise the articles are put back
// first, then the hooks roll back, and the free set, count and base follow.
void TCustomXi::AnnulerTransaction() {
    if (FNbNiveauxEnAttente > 0) {
        --FNbNiveauxEnAttente;
        return;
    }
    std::unique_ptr<TInfosTransaction> niveau(NiveauOuErreur());
    // The created articles first: a slot they took may be one whose article this level
    // deleted, which comes back next; a changed article last, from its state at the start.
    for (TArticleXi_* c : niveau->Crees)
        DetruireArticle(c);
    for (const auto& [s, a] : niveau->Supprimes)
        Restaurer(s, a);
    for (const auto& [b, a] : niveau->Backups)
        Restaurer(b, a);
    // The hooks roll back once the articles have their old contents again, so the entries an index
    // brings back agree with the records they name.
    FermerHooks(niveau.get(), false);
    FLibres.Rollback();
    FNiveau = niveau->Englobant;
    // The empty levels opened just before this one become pending again, ready to be opened at the
    // next change.
    FNbNiveauxEnAttente = niveau->NbEnAttente;
    FNombre = niveau->Nombre;
    FBase = niveau->Base;
}

// --- changes -----------------------------------------------------------------------------------

TOperationXi::TOperationXi(TCustomXi& ATable)
    : FTable(ATable), FExceptions(std::uncaught_exceptions()) {
    ++FTable.FProfondeurOperations;
}

// The depth goes down even when an exception is on its way, but ApresOperations is then skipped.
// Comparing with the count taken at the start lets an operation that begins during an unwinding
// still end normally. The destructor may throw because ApresOperations may.
TOperationXi::~TOperationXi() noexcept(false) {
    if (--FTable.FProfondeurOperations > 0 || std::uncaught_exceptions() > FExceptions) return;
    FTable.ApresOperations();
}

// Returns the new number, or 0 with the reason in FDernierCodeErreur and, for a refusal, the hook
// in FDernierRefus. Nothing is changed before all the hooks have agreed.
Cardinal TCustomXi::Ajouter(const void* AContenu) {
    const TOperationXi operation(*this);
    FDernierRefus = nullptr;
    Cardinal numero = 0;
    if (!NumeroSuivant(numero)) {
        FDernierCodeErreur = CodesXi::cNumerosEpuises;
        return 0;
    }
    // The count is fixed before the loop, so hooks added by a hook wait for the next change; the
    // second test of the size covers hooks removed meanwhile. The other hook loops follow the same
    // pattern.
    const size_t nbHooks = FHooks.size();
    for (size_t i = 0; i < nbHooks && i < FHooks.size(); ++i)
        if (!FHooks[i]->AvantAjout(numero, AContenu)) {
            FDernierRefus = FHooks[i];
            FDernierCodeErreur = CodesXi::cAjoutRefuse;
            return 0;
        }
    // Opened only now, so a refused change leaves the pending levels empty and free of cost.
    Materialiser();
    // NumeroSuivant proposed the first free position, which is now taken. Doing it after
    // Materialiser lets the free set's own level record the removal and undo it.
    if (FLibres.Count() > 0) FLibres.Delete(0);
    TArticleXi_* a = NouvelArticle(numero - FBase - 1);
    a->Numero = numero;
    FDescription.Copier(AContenu, ContenuDe(a));
    ++FNombre;
    const size_t nbApres = FHooks.size();
    for (size_t i = 0; i < nbApres && i < FHooks.size(); ++i)
        FHooks[i]->ApresAjout(numero);
    // Set after the hooks have run, because changes they make to the table would leave their own
    // code here.
    FDernierCodeErreur = CodesXi::cAjoutFait;
    return numero;
}

// Replaces the whole content of an article. Each hook sees the current and the new content
// beforehand, and only the number afterwards, when the old content is gone.
bool TCustomXi::Modifier(Cardinal ANumero, const void* AContenu) {
    const TOperationXi operation(*this);
    FDernierRefus = nullptr;
    TArticleXi_* a = GetArticle(ANumero, 0);
    if (a == nullptr) {
        FDernierCodeErreur = CodesXi::cModificationInexistant;
        return false;
    }
    const size_t nbHooks = FHooks.size();
    for (size_t i = 0; i < nbHooks && i < FHooks.size(); ++i)
        if (!FHooks[i]->AvantModification(ANumero, ContenuDe(a), AContenu)) {
            FDernierRefus = FHooks[i];
            FDernierCodeErreur = CodesXi::cModificationRefusee;
            return false;
        }
    Materialiser();
    // One backup per level is enough: the first change saves the state at the start, and an
    // article created in this level has no earlier state to return to.
    if (FNiveau != nullptr && a->Stamp != FNiveau->Cree() && a->Stamp != FNiveau->Sauve())
        SauverArticle(a);
    FDescription.Copier(AContenu, ContenuDe(a));
    const size_t nbApres = FHooks.size();
    for (size_t i = 0; i < nbApres && i < FHooks.size(); ++i)
        FHooks[i]->ApresModification(ANumero);
    FDernierCodeErreur = CodesXi::cFait;
    return true;
}

namespace {

// The numbers once each, in their first order.
std::vector<Cardinal> SansDoublons(const std::vector<Cardinal>& ANumeros) {
    // The sorted copy only serves to detect duplicates. In the common case without any, the input
    // is returned as it is and no set is built.
    std::vector<Cardinal> tries(ANumeros);
    std::sort(tries.begin(), tries.end());
    if (std::adjacent_find(tries.begin(), tries.end()) == tries.end()) return ANumeros;
    std::unordered_set<Cardinal> vus;
    std::vector<Cardinal> uniques;
    for (Cardinal n : ANumeros)
        if (vus.insert(n).second) uniques.push_back(n);
    return uniques;
}

} // namespace

// All or nothing: one unknown number refuses the whole list before a hook is called or an article
// touched. An empty list succeeds without calling the hooks or opening a level.
bool TCustomXi::SupprimerArticles(const std::vector<Cardinal>& ANumeros) {
    const TOperationXi operation(*this);
    FDernierCodeErreur = CodesXi::cFait;
    FDernierRefus = nullptr;
    for (Cardinal n : ANumeros)
        if (!ArticleExiste(n)) {
            FDernierCodeErreur = CodesXi::cSuppressionInexistant;
            return false;
        }
    if (ANumeros.empty()) return true;
    // A number given twice would be freed twice and counted twice.
    const std::vector<Cardinal> numeros = SansDoublons(ANumeros);
    const size_t nbHooks = FHooks.size();
    for (size_t i = 0; i < nbHooks && i < FHooks.size(); ++i)
        if (!FHooks[i]->AvantSuppression(numeros)) {
            FDernierRefus = FHooks[i];
            FDernierCodeErreur = CodesXi::cSuppressionRefusee;
            return false;
        }
    Materialiser();
    // This event comes while the articles still have their contents: a sorted index finds an entry
    // in its B-tree by comparing records, so it has to remove it before RelacherArticle runs.
    const size_t nbSuppr = FHooks.size();
    for (size_t i = 0; i < nbSuppr && i < FHooks.size(); ++i)
        FHooks[i]->SuppressionArticles(numeros);
    std::vector<Cardinal> positions;
    positions.reserve(numeros.size());
    for (Cardinal n : numeros) {
        const Cardinal slot = n - FBase - 1;
        positions.push_back(slot + 1);
        RelacherArticle(FArticles.Emplacement(slot));
    }
    // Lowered before LibererPositions, which derives the used range from the count and the free
    // set together.
    FNombre -= Integer(numeros.size());
    LibererPositions(positions);
    const size_t nbApres = FHooks.size();
    for (size_t i = 0; i < nbApres && i < FHooks.size(); ++i)
        FHooks[i]->ApresSuppression(numeros);
    return true;
}

// The deleted positions become free, then the free positions that end the used range are
// dropped, so that the range ends at the last live article.
void TCustomXi::LibererPositions(std::vector<Cardinal>& APositions) {
    constexpr size_t cSeuilFusion = 16;
    if (APositions.size() <= cSeuilFusion) {
        for (Cardinal p : APositions)
            FLibres.Ajouter(p);
    } else {
        // Many at once: one merge instead of one shift of the set each.
        std::sort(APositions.begin(), APositions.end());
        std::vector<Cardinal> fusion;
        fusion.reserve(size_t(FLibres.Count()) + APositions.size());
        std::merge(FLibres.Elements(), FLibres.Elements() + FLibres.Count(), APositions.begin(),
                   APositions.end(), std::back_inserter(fusion));
        // Refilled in ascending order, so that each insertion goes at the end and shifts nothing.
        FLibres.Clear();
        for (Cardinal p : fusion)
            FLibres.Insert(FLibres.Count(), p);
    }
    // Example: out of 5 articles, 2 and 5 are deleted. The count is 3, the free set {2, 5} and the
    // range 5; position 5 ends the range and is dropped, which leaves {2} and a range of 4.
    Cardinal fin = Cardinal(PlageUtilisee());
    while (FLibres.Count() > 0 && FLibres.GetElement(FLibres.Count() - 1) == fin) {
        FLibres.Delete(FLibres.Count() - 1);
        --fin;
    }
}

// Empties the table but keeps the base, so numbering starts again just above it. The hooks are
// told first, while the articles are still there.
void TCustomXi::Vider() {
    const TOperationXi operation(*this);
    Materialiser();
    const size_t nbHooks = FHooks.size();
    for (size_t i = 0; i < nbHooks && i < FHooks.size(); ++i)
        FHooks[i]->Vidage();
    // Without a level the memory goes back at once. Inside one the slots have to stay, since the
    // level's records point to them and a rollback rebuilds the articles in place.
    if (FNiveau == nullptr) {
        FArticles.Vider();
    } else {
        // The level's own articles go at once, copies of the others wait for its end.
        const Integer plage = PlageUtilisee();
        for (Integer i = 0; i < plage; ++i)
            if (FArticles.Vivant(uint32_t(i))) RelacherArticle(FArticles.Emplacement(uint32_t(i)));
    }
    FLibres.Clear();
    FNombre = 0;
}

// --- indexes -----------------------------------------------------------------------------------

namespace TAuxDeclIndex {
// EstConstant recognises these two by the address of their function, which lets an index skip
// asking each record for its mode.
const TProcModeIndex_ DeclIndexUnique{[](void*, const void*) { return modeUnique; }, nullptr};
const TProcModeIndex_ DeclIndexNonUnique{[](void*, const void*) { return modeNonUnique; }, nullptr};
} // namespace TAuxDeclIndex

// Wraps the object as a plain function with a context pointer. The result does not own the object,
// which has to live as long as the index that compares with it.
TComparateurContenu_ ComparateurDeChamps(const TComparateurChamps* AComparateur) {
    return {[](void* c, const void* a, const void* b, Integer niveau) -> Integer {
                return static_cast<const TComparateurChamps*>(c)->ComparerArticles(a, b, niveau);
            },
            const_cast<TComparateurChamps*>(AComparateur)};
}

TIndexXi::TIndexXi(TCustomXi* ATable, TComparateurContenu_ AComparateur, TObject* AObjetComparateur)
    : THookXi(ATable), FObjetComparateur(AObjetComparateur), FComparateur(AComparateur) {}

TIndexXi::~TIndexXi() {
    // The index owns its comparator object, except when it serves as its own comparator.
    if (FObjetComparateur != nullptr && FObjetComparateur != this) FObjetComparateur->Free();
}

// Creation order ---------------------------------------------------------------------------------

TIndexCreation_::TIndexCreation_(TCustomXi* ATable)
    : TIndexXi(ATable,
               {[](void*, const void*, const void*, Integer) -> Integer { return 0; }, nullptr},
               nullptr) {}

// Finds the article at a rank without walking the slots, by adding the number of free positions
// that come before it. With {2, 5} free out of 6, the live positions are 1, 3, 4 and 6: rank 2
// passes one free position and gives 3, rank 4 passes both and gives 6.
Cardinal TIndexCreation_::GetNumeroAuRang(Integer ARang) {
    if (ARang <= 0 || ARang > FTable->GetNombreArticles()) return 0;
    const TEnsemble_Transactionnel& f = FTable->Libres();
    const Integer nf = f.Count();
    const Cardinal n = Cardinal(ARang);
    if (nf == 0) return FTable->NumeroBase() + n;
    // At or beyond the last free position, all of them lie before the article sought.
    if (n >= f.GetElement(nf - 1)) return FTable->NumeroBase() + n + Cardinal(nf);
    // k: the count of free positions at or below n + k; F[k] - k never decreases.
    Integer k = 0;
    // A short set is scanned in order and a longer one is halved; both end with the same k.
    if (nf <= 7) {
        while (k < nf && f.GetElement(k) <= n + Cardinal(k))
            ++k;
    } else {
        Integer bas = 0;
        Integer haut = nf;
        while (bas < haut) {
            const Integer milieu = (bas + haut) >> 1;
            if (f.GetElement(milieu) - Cardinal(milieu) <= n)
                bas = milieu + 1;
            else
                haut = milieu;
        }
        k = bas;
    }
    return FTable->NumeroBase() + n + Cardinal(k);
}

// The position less the free positions below it: with {2, 5} free, position 6 has rank 4. A
// missing number gives 0.
Integer TIndexCreation_::GetRangDuNumero(Cardinal ANumero) {
    if (!FTable->ArticleExiste(ANumero)) return 0;
    const Cardinal p = ANumero - FTable->NumeroBase();
    const TEnsemble_Transactionnel& f = FTable->Libres();
    int32_t dessous = 0;
    f.Chercher(p, dessous);
    return Integer(p) - dessous;
}

// The rank alone is enough to go on in this order, so the B-tree position stays empty and the
// stamp is a dummy.
void TIndexCreation_::Premier(Integer& ARang, LeafNodeRef& APosition, Integer& AStamp,
                              Cardinal& ANumero) {
    ARang = 1;
    APosition = {};
    AStamp = -1;
    ANumero = GetNumeroAuRang(1);
}

void TIndexCreation_::Suivant(Integer& ARang, LeafNodeRef&, Integer&, Cardinal& ANumero) {
    ++ARang;
    // Gives 0 past the last article, which the enumerator takes as the end. As the number is
    // worked out from the rank each time, a change in between shows at once.
    ANumero = GetNumeroAuRang(ARang);
}

std::vector<Cardinal> TIndexCreation_::GetNumeros() {
    return FTable->GetNumerosArticles();
}

Integer TIndexCreation_::GetNombre() {
    return FTable->GetNombreArticles();
}

// Sorted index -----------------------------------------------------------------------------------

namespace {

Integer ComparerPourArbre(void* AIndex, Cardinal A, Cardinal B) {
    return static_cast<const TIndexComparaison_*>(AIndex)->ComparerNumeros(A, B);
}

// AFixe is written only when the mode is constant, so the index keeps its initial modeNonIndexe
// otherwise.
bool EstConstant(const TProcModeIndex_& AMode, TypeModeIndexation& AFixe) {
    if (AMode.Fonction == TAuxDeclIndex::DeclIndexUnique.Fonction) {
        AFixe = modeUnique;
        return true;
    }
    if (AMode.Fonction == TAuxDeclIndex::DeclIndexNonUnique.Fonction) {
        AFixe = modeNonUnique;
        return true;
    }
    return false;
}

// One stable pass of a sort by a byte of each element (nothing when they all have the same).
template <class T, class Octet>
void PasseParOctet(std::vector<T>& AElements, std::vector<T>& ATampon, Octet AOctet) {
    // Counts the elements per byte value, turns the counts into start places, then deals the
    // elements out in their current order, which keeps the pass stable. ATampon must be as long as
    // AElements.
    size_t debuts[256] = {};
    for (const T& e : AElements)
        ++debuts[AOctet(e)];
    // One value holding all the elements means that the pass would change nothing. An empty list
    // leaves here too, since each count equals its size of 0.
    if (std::find(std::begin(debuts), std::end(debuts), AElements.size()) != std::end(debuts))
        return;
    size_t cumul = 0;
    // Each count is replaced by the sum of those before it: counts 2, 0, 3 become starts 0, 2, 2.
    for (size_t& d : debuts)
        cumul += std::exchange(d, cumul);
    for (const T& e : AElements)
        ATampon[debuts[AOctet(e)]++] = e;
    // The result is back in AElements and the buffer is ready for the next pass.
    AElements.swap(ATampon);
}

// The value just before and at a leaf position (0 when none).
Cardinal ValeurAvant(const LeafNodeRef& ARef) {
    if (ARef.node == nullptr) return 0;
    // At the start of a leaf the neighbour is the last key of the leaf on the left. 0 can stand
    // for none because article numbers start at 1.
    if (ARef.index > 0) return ARef.node->keys()[ARef.index - 1];
    const Node* gauche = ARef.node->pLeft;
    return gauche != nullptr && gauche->keysCount > 0 ? gauche->keys()[gauche->keysCount - 1] : 0;
}

Cardinal ValeurA(const LeafNodeRef& ARef) {
    if (ARef.node == nullptr) return 0;
    // An insertion place may be one past the leaf's last key; the entry it would precede is then
    // the first key of the leaf on the right.
    if (ARef.index >= 0 && ARef.index < ARef.node->keysCount) return ARef.node->keys()[ARef.index];
    const Node* droite = ARef.node->pRight;
    return droite != nullptr && droite->keysCount > 0 ? droite->keys()[0] : 0;
}

} // namespace

TIndexComparaison_::TIndexComparaison_(TCustomXi* ATable, std::vector<TInfoChamp*> AChamps,
                                       TComparateurContenu_ AComparateur,
                                       TObject* AObjetComparateur, TProcModeIndex_ AMode,
                                       TObject* AObjetMode)
    : TIndexXi(ATable, AComparateur, AObjetComparateur),
      FArbre(32, NodeComparer{&ComparerPourArbre, this}), FChamps(std::move(AChamps)), FMode(AMode),
      FObjetMode(AObjetMode), FModeFixe(modeNonIndexe), FEnAttente(32) {
    // With a constant mode the comparisons and merges do not call FMode for each record.
    FModeConstant = EstConstant(FMode, FModeFixe);
}

TIndexComparaison_::~TIndexComparaison_() {
    // As with the comparator object, the index owns its mode object unless it is that object
    // itself.
    if (FObjetMode != nullptr && FObjetMode != this) FObjetMode->Free();
}

TIndexComparaison_*
TIndexComparaison_::CreateAvecComparateur(TCustomXi* ATable,
                                          std::unique_ptr<TComparateurChamps> AComparateur,
                                          TProcModeIndex_ AMode, TObject* AObjetMode) {
    // Both values are read before the call: release() empties the pointer, and function arguments
    // are evaluated in no fixed order.
    std::vector<TInfoChamp*> champs = AComparateur->GetChamps();
    const TComparateurContenu_ comparateur = ComparateurDeChamps(AComparateur.get());
    return CreateAvecChamps(ATable, std::move(champs), comparateur, AComparateur.release(), AMode,
                            AObjetMode);
}

TIndexComparaison_*
TIndexComparaison_::CreateAvecChamps(TCustomXi* ATable, std::vector<TInfoChamp*> AChamps,
                                     TComparateurContenu_ AComparateur, TObject* AObjetComparateur,
                                     TProcModeIndex_ AMode, TObject* AObjetMode) {
    auto* index = new TIndexComparaison_(ATable, std::move(AChamps), AComparateur,
                                         AObjetComparateur, AMode, AObjetMode);
    index->AfterConstruction();
    // Filled once the object is fully constructed, since Remplir registers it with the table and
    // starts comparing through it.
    index->Remplir();
    return index;
}

// Joins the hooks, then puts the articles already present in the B-tree. From here on the index
// follows the table through its events.
void TIndexComparaison_::Remplir() {
    FTable->AjouterHook(this);
    for (Cardinal n : FTable->GetNumerosArticles())
        FEnAttente.Add(n);
    IntegrerUnParUn();
    if (OptionsLibrairiesCourantes.xi.verifindexes) VerifierTri();
}

// The order is key, then mode, then number. The number settles the last ties, so two different
// articles never compare equal and each has exactly one place in the B-tree. Both must be in the
// table, as their contents are read from it.
Integer TIndexComparaison_::ComparerNumeros(Cardinal A, Cardinal B) const {
    if (A == B) return 0;
    const void* ra = FTable->GetContenu(A);
    const void* rb = FTable->GetContenu(B);
    const Integer r = FComparateur(ra, rb, 0);
    if (r != 0) return r;
    if (!FModeConstant) {
        const TypeModeIndexation ma = FMode(ra);
        const TypeModeIndexation mb = FMode(rb);
        if (ma != mb) return ma < mb ? -1 : 1;
    }
    return A < B ? -1 : 1;
}

// Where a record not yet in the B-tree (or with a new value) goes; ADoublonUnique when a
// modeUnique neighbour has an equal key.
LeafNodeRef TIndexComparaison_::ChercherInsertion(const void* AContenu, Cardinal ANumero,
                                                  TypeModeIndexation AMode, bool& ADoublonUnique) {
    // Entries waiting for removal have records that already changed, so they are out of order; a
    // search among them could go the wrong way.
    Retirer();
    struct TChercheur {
        const TIndexComparaison_* Index;
        const void* Contenu;
        Cardinal Numero;
        TypeModeIndexation Mode;
        // Same order as ComparerNumeros, but against the given content, because the table does not
        // hold it yet or still holds the old one for that number.
        Integer operator()(Cardinal AEntree) const {
            const void* r = Index->FTable->GetContenu(AEntree);
            const Integer c = Index->FComparateur(r, Contenu, 0);
            if (c != 0) return c;
            const TypeModeIndexation m = Index->ModeDe(r);
            if (m != Mode) return m < Mode ? -1 : 1;
            return AEntree < Numero ? -1 : (AEntree > Numero ? 1 : 0);
        }
    };
    const LeafNodeRef ref = FArbre.Racine()->FindRef(TChercheur{this, AContenu, ANumero, AMode});
    ADoublonUnique = false;
    if (AMode == modeUnique) {
        // modeUnique entries lead their group of equal keys, so an equal one is a neighbour.
        for (Cardinal voisin : {ValeurAvant(ref), ValeurA(ref)}) {
            // 0 means that there is no neighbour on that side. The article itself does not count
            // as its own duplicate when it is being modified.
            if (voisin == 0 || voisin == ANumero) continue;
            const void* r = FTable->GetContenu(voisin);
            if (FComparateur(r, AContenu, 0) == 0 && ModeDe(r) == modeUnique) ADoublonUnique = true;
        }
    }
    return ref;
}

// Plain insertion by search, for an article whose new content is already in the table.
void TIndexComparaison_::Inserer(Cardinal ANumero) {
    Retirer();
    FArbre.Add(ANumero);
    OublierCache();
}

// Only modeUnique can refuse an addition. The place found while looking for a duplicate is
// remembered, so that ApresAjout need not search again.
bool TIndexComparaison_::AvantAjout(Cardinal ANumero, const void* AContenu) {
    FModeDernier = ModeDe(AContenu);
    FMemoValide = false;
    if (FModeDernier != modeUnique) return true;
    IntegrerEnAttente();
    bool doublon = false;
    const LeafNodeRef ref = ChercherInsertion(AContenu, ANumero, modeUnique, doublon);
    if (doublon) return false;
    FMemoValide = true;
    FMemoPosition = ref;
    FMemoNumero = ANumero;
    // The place holds only as long as the B-tree's counter does not move; ApresAjout compares it
    // before using the place.
    FMemoCompteur = FArbre.FCompteur;
    return true;
}

void TIndexComparaison_::ApresAjout(Cardinal ANumero) {
    switch (FModeDernier) {
    case modeUnique:
        // If removals were waiting, making them alters the B-tree, and the test below then falls
        // back to a new search.
        Retirer();
        if (FMemoValide && FMemoNumero == ANumero && FMemoCompteur == FArbre.FCompteur) {
            FArbre.Insert(ANumero, FMemoPosition);
            OublierCache();
        } else {
            Inserer(ANumero);
        }
        FMemoValide = false;
        if (OptionsLibrairiesCourantes.xi.verifindexes) VerifierTri();
        break;
    case modeNonUnique:
        // Not placed yet: the numbers gather here until a read makes IntegrerEnAttente merge them
        // together, which costs less than a search for each.
        FEnAttente.Add(ANumero);
        break;
    default:
        break;
    }
}

// Decides in FAction how the entry will be taken out, since afterwards its old key is gone and it
// can no longer be found by comparison. Returns false only when the new key duplicates a
// modeUnique entry.
bool TIndexComparaison_::AvantModification(Cardinal ANumero, const void* AActuel,
                                           const void* ANouveau) {
    const TypeModeIndexation actuel = ModeDe(AActuel);
    FModeNouveau = ModeDe(ANouveau);
    FAction = amAucune;
    // With the same mode and an equal key the entry stays where it is, and FAction tells
    // ApresModification to do nothing.
    if (actuel == FModeNouveau &&
        (actuel == modeNonIndexe || FComparateur(AActuel, ANouveau, 0) == 0))
        return true;
    // There is no entry to take out, though the new mode may call for one to be put in.
    if (actuel == modeNonIndexe) {
        FAction = amHorsIndex;
    } else if (FModeNouveau != modeUnique && ProlongeRetraits(ANumero)) {
        // In the B-tree, so not pending.
        FAction = amDiffere;
    } else if (actuel == modeNonUnique &&
               (EnAttenteDifferee(ANumero) || FEnAttente.Contains(ANumero))) {
        FAction = amEnAttente;
    } else {
        // The search below compares records, which requires a B-tree free of entries whose record
        // has already changed.
        Retirer();
        // The entry is found in the B-tree alone, by its current record, before it changes;
        // the pending entries wait for the next read, to be merged in one go.
        FRangAncien = RangDansArbre(ANumero);
        // Rank 0 means that the B-tree does not have it, so there is nothing to remove.
        FAction = FRangAncien > 0 ? amDansArbre : amHorsIndex;
        if (FAction == amDansArbre && FModeNouveau != modeUnique) {
            // Its removal waits, and the next changes may follow it.
            FAction = amDiffere;
            FRetraitProlonge = false;
            FRetraitRangNouveau = FRangAncien;
            FRetraitCurseurNouveau = FArbre.FindNThElementNodeRef(FRangAncien);
        }
    }
    if (FModeNouveau != modeUnique) return true;
    // modeUnique entries are never pending: the B-tree alone tells a duplicate.
    bool doublon = false;
    // Run before the change is made; a duplicate makes Modifier stop with the content untouched.
    ChercherInsertion(ANouveau, ANumero, modeUnique, doublon);
    return !doublon;
}

// Carries out what AvantModification decided, in two parts: the old entry goes, then the new one
// is placed, at once when modeUnique and by waiting otherwise.
void TIndexComparaison_::ApresModification(Cardinal ANumero) {
    const TypeActionModif action = FAction;
    FAction = amAucune;
    switch (action) {
    case amAucune:
        return;
    case amEnAttente:
        // A waiting entry has no place yet, so a new key changes nothing: it will be read when the
        // entry is merged.
        if (FModeNouveau == modeNonUnique) return;
        if (!OterAttenteDifferee(ANumero)) FEnAttente.Remove(ANumero);
        break;
    case amDiffere:
        if (FRetraitProlonge && FRetraitNombre == 0) {
            // A transaction level opened since, which made the removals first: the entry
            // now stands where they began, and starts removals of its own.
            FRetraitRangNouveau = FRangRetrait;
            FRetraitCurseurNouveau = FArbre.FindNThElementNodeRef(FRangRetrait);
        }
        // The run of removals grows only here, once the change is made; a refusal by a later hook
        // leaves it as it was. It is kept as a first rank and a length: entries 4, 5 and 6 changed
        // in turn give a start of 4 and a count of 3.
        if (FRetraitNombre == 0) FRetraitDebut = FRetraitRangNouveau;
        ++FRetraitNombre;
        // Remembers the last entry of the run, so that ProlongeRetraits can see whether the next
        // change is for its right-hand neighbour.
        FRetraitCurseur = FRetraitCurseurNouveau;
        if (FModeNouveau == modeNonUnique) MarquerAttenteDifferee(ANumero);
        return;
    case amDansArbre: {
        // Removed by place: its record has already changed.
        LeafNodeRef ref = FArbre.FindNThElementNodeRef(FRangAncien);
        // The rank was taken before the change, and other hooks ran in between; the entry is
        // deleted only if it is still the one found there.
        if (ref.Value() == ANumero) {
            FArbre.Delete(ANumero, ref);
            // The entry that followed now has this rank, and RangDansArbre tries it first for the
            // next change.
            FRangRetrait = FRangAncien;
        }
        OublierCache();
        break;
    }
    default:
        break;
    }
    if (FModeNouveau == modeUnique)
        Inserer(ANumero);
    else if (FModeNouveau == modeNonUnique)
        FEnAttente.Add(ANumero);
    if (FModeNouveau == modeUnique && OptionsLibrairiesCourantes.xi.verifindexes) VerifierTri();
}

// Each indexed article is in one place only, the bit set, FEnAttente or the B-tree, so the next is
// tried only when the one before did not have it. The B-tree comes last, as its search has to
// compare records.
void TIndexComparaison_::SuppressionArticles(const std::vector<Cardinal>& ANumeros) {
    Retirer();
    for (Cardinal n : ANumeros)
        if (!OterAttenteDifferee(n) && !FEnAttente.Remove(n)) FArbre.Remove(n);
    OublierCache();
}

void TIndexComparaison_::Vidage() {
    // The waiting removals are forgotten rather than made, since the whole B-tree goes.
    FRetraitNombre = 0;
    OublierAttenteDifferee();
    FEnAttente.Clear();
    FArbre.Clear();
    OublierCache();
}

// The run of removals and the bit set have no transaction levels of their own. They are settled
// into the B-tree and FEnAttente before the level opens, so whatever they hold later was made
// inside it. No object is needed to roll back, hence null.
TObject* TIndexComparaison_::DebutTransaction() {
    Retirer();
    VerserAttenteDifferee();
    FArbre.InitTrans();
    FEnAttente.InitTrans();
    return nullptr;
}

void TIndexComparaison_::AnnulerTransaction(TObject*) {
    // Made inside the level, which the rollback undoes whole.
    FRetraitNombre = 0;
    OublierAttenteDifferee();
    FEnAttente.Rollback();
    FArbre.Rollback();
    OublierCache();
}

// Settled before the commit, so that the changes of this level are recorded in the B-tree and
// FEnAttente while their level is still open.
void TIndexComparaison_::ValiderTransaction(TObject*) {
    Retirer();
    VerserAttenteDifferee();
    FArbre.Commit();
    FEnAttente.Commit();
}

// Reads of the index go through here first: removals are made, then the waiting entries merged.
// After it the B-tree alone holds the whole index.
void TIndexComparaison_::IntegrerEnAttente() {
    Retirer();
    const Integer n = FEnAttente.Count() + FNbAttenteDifferee;
    if (n == 0) return;
    const bool verifier = OptionsLibrairiesCourantes.xi.verifindexes;
    if (verifier) VerifierTri();
    // A single entry costs one search; several are sorted first and merged together.
    if (n == 1) {
        VerserAttenteDifferee();
        IntegrerUnParUn();
    } else
        IntegrerEnBloc();
    if (verifier) VerifierTri();
}

// Bit 0 stands for the first number above the base. For base + 70 the bit is 69, which is bit 5 of
// word 1.
bool TIndexComparaison_::EnAttenteDifferee(Cardinal ANumero) const {
    // Numbers up to the base are turned away first, since the subtraction below would wrap round.
    // A number beyond the vector is simply not marked.
    if (FNbAttenteDifferee == 0 || ANumero <= FTable->NumeroBase()) return false;
    const size_t bit = ANumero - FTable->NumeroBase() - 1;
    return bit / 64 < FAttenteDifferee.size() &&
           (FAttenteDifferee[bit / 64] >> (bit % 64) & 1) != 0;
}

// The number must not be marked yet, or it would be counted twice. ApresModification calls this
// for an entry just taken from the B-tree, which is therefore not waiting.
void TIndexComparaison_::MarquerAttenteDifferee(Cardinal ANumero) {
    const size_t bit = ANumero - FTable->NumeroBase() - 1;
    if (bit / 64 >= FAttenteDifferee.size()) {
        // Sized for the table's whole range at the first mark, so that a long series of changes
        // does not enlarge the vector again and again.
        const size_t plage = size_t(FTable->GetNombreArticles()) + size_t(FTable->Libres().Count());
        FAttenteDifferee.resize(std::max(bit, plage) / 64 + 1);
    }
    FAttenteDifferee[bit / 64] |= uint64_t(1) << (bit % 64);
    ++FNbAttenteDifferee;
}

bool TIndexComparaison_::OterAttenteDifferee(Cardinal ANumero) {
    if (!EnAttenteDifferee(ANumero)) return false;
    const size_t bit = ANumero - FTable->NumeroBase() - 1;
    FAttenteDifferee[bit / 64] &= ~(uint64_t(1) << (bit % 64));
    --FNbAttenteDifferee;
    return true;
}

std::vector<Cardinal> TIndexComparaison_::NumerosAttenteDifferee() const {
    std::vector<Cardinal> numeros;
    numeros.reserve(size_t(FNbAttenteDifferee));
    const Cardinal base = FTable->NumeroBase();
    // Goes from word to word and from the lowest bit up, clearing the lowest set bit on each turn,
    // so the numbers come out ascending, as the merge in IntegrerEnBloc requires.
    for (size_t mot = 0; mot < FAttenteDifferee.size(); ++mot)
        for (uint64_t bits = FAttenteDifferee[mot]; bits != 0; bits &= bits - 1)
            numeros.push_back(base + 1 + Cardinal(mot * 64 + size_t(__builtin_ctzll(bits))));
    return numeros;
}

// Moves the marked numbers to FEnAttente, which can take part in a transaction level.
void TIndexComparaison_::VerserAttenteDifferee() {
    if (FNbAttenteDifferee == 0) return;
    for (const Cardinal n : NumerosAttenteDifferee())
        FEnAttente.Add(n);
    OublierAttenteDifferee();
}

void TIndexComparaison_::OublierAttenteDifferee() {
    if (FNbAttenteDifferee == 0) return;
    // The vector keeps its size for the next series of changes.
    std::fill(FAttenteDifferee.begin(), FAttenteDifferee.end(), 0);
    FNbAttenteDifferee = 0;
}

// Tells whether the article's entry directly follows the waiting removals. The neighbour is
// reached by place and no records are compared, so this works although those of the run have
// already changed.
bool TIndexComparaison_::ProlongeRetraits(Cardinal ANumero) {
    if (FRetraitNombre == 0) return false;
    // A copy is moved, because FRetraitCurseur has to stay on the last entry of the run when the
    // answer is no or when the change is refused later.
    LeafNodeRef suivante = FRetraitCurseur;
    if (!suivante.Next() || suivante.Value() != ANumero) return false;
    FRetraitCurseurNouveau = suivante;
    FRetraitProlonge = true;
    return true;
}

// Makes the waiting removals, by rank only, since the records behind these entries no longer match
// their places. Anything that searches the B-tree by comparison has to call it first.
void TIndexComparaison_::Retirer() {
    if (FRetraitNombre == 0) return;
    const Integer debut = FRetraitDebut;
    const Integer nombre = FRetraitNombre;
    FRetraitNombre = 0;
    OublierCache();
    // The next entry of the old run will now be at this rank. ApresModification relies on it when
    // a transaction level opened in the middle of a run.
    FRangRetrait = debut;
    if (nombre >= FArbre.Count()) {
        FArbre.Clear();
        return;
    }
    // From one entry in eight on, rebuilding is chosen: with 100 entries, 13 removals rebuild the
    // B-tree (104 against 100) and 12 are made singly (96).
    if (size_t(nombre) * 8 >= size_t(FArbre.Count())) {
        // Many: the others are appended again rather than each removal rebalancing.
        std::vector<Cardinal> restes = FArbre.GetItems();
        // Ranks count from 1 and the vector from 0, hence the less 1. What remains is still in
        // order, so appending needs no comparison.
        restes.erase(restes.begin() + (debut - 1), restes.begin() + (debut - 1 + nombre));
        FArbre.Clear();
        for (const Cardinal n : restes)
            FArbre.Insert(n, FArbre.Racine()->FindLastRefForInsert());
        return;
    }
    for (Integer k = 0; k < nombre; ++k) {
        // The same rank on each turn: once an entry is deleted, the next one of the run moves up
        // into its place.
        LeafNodeRef ref = FArbre.FindNThElementNodeRef(debut);
        FArbre.Delete(ref.Value(), ref);
    }
}

Integer TIndexComparaison_::RangDansArbre(Cardinal ANumero) {
    // Changes made in the index's own order take entry after entry at the same rank.
    if (FRangRetrait > 0 && FRangRetrait <= FArbre.Count() &&
        FArbre.FindNThElement(FRangRetrait) == ANumero)
        return FRangRetrait;
    // This search reads the article's current record, so it has to run before the change and after
    // Retirer.
    const LeafNodeRef ref = FArbre.FindNodeRef(ANumero);
    return ref.found ? FArbre.OrdreDe(ref) : 0;
}

// Tells whether the index sorts on one ascending Integer field alone, in which case IntegrerEnBloc
// can sort on bytes instead of calling the comparator.
bool TIndexComparaison_::CleEntiereSeule() const {
    if (FChamps.size() != 1 || FChamps[0]->FTypeInfo != TypeInfo<Integer>()) return false;
    // An index without a comparator object, or with one of another type, gives null here and keeps
    // the general sort.
    const auto* comparateur = dynamic_cast<const TComparateurChamps*>(FObjetComparateur);
    return comparateur != nullptr && comparateur->FComparateurs.size() == 1 &&
           !comparateur->FComparateurs[0].FInverse;
}

// Places the numbers of FEnAttente with one search each; the bit set is not read, so the caller
// empties it into FEnAttente beforehand.
void TIndexComparaison_::IntegrerUnParUn() {
    const std::vector<Cardinal> numeros = FEnAttente.GetItems();
    // A waiting article whose record now says modeNonIndexe is dropped here, as it has no place in
    // the index.
    for (Cardinal n : numeros)
        if (FModeConstant || FMode(FTable->GetContenu(n)) != modeNonIndexe) FArbre.Add(n);
    FEnAttente.Clear();
    OublierCache();
}

// Sorts the waiting entries in the index's order, then chooses how to add them: a merge and
// rebuild when they are many against the B-tree, a plain fill when it is empty, and single
// insertions when they are few.
void TIndexComparaison_::IntegrerEnBloc() {
    // Each record is looked up once, in number order; the sort then compares records
    // without going through the table.
    struct TEntree {
        const void* Contenu;
        Cardinal Numero;
    };
    std::vector<Cardinal> attente = FEnAttente.GetItems();
    if (FNbAttenteDifferee > 0) {
        const std::vector<Cardinal> differes = NumerosAttenteDifferee();
        // No number waits in both places and both lists ascend, so one merge gives a single
        // ascending list without duplicates.
        std::vector<Cardinal> tous(attente.size() + differes.size());
        std::merge(attente.begin(), attente.end(), differes.begin(), differes.end(), tous.begin());
        attente.swap(tous);
        OublierAttenteDifferee();
    }
    std::vector<TEntree> entrees;
    entrees.reserve(attente.size());
    for (Cardinal n : attente) {
        // Mode 1 throws on a missing number, rather than letting a blank record be sorted in its
        // place.
        const void* r = FTable->ContenuDe(FTable->GetArticle(n, 1));
        if (FModeConstant || FMode(r) != modeNonIndexe) entrees.push_back({r, n});
    }
    if (CleEntiereSeule()) {
        // On one Integer key (the display tables' sort key) the keys are read once, and the
        // sort runs on them alone rather than on records spread over the heap.
        struct TCle {
            Integer Cle;
            TypeModeIndexation Mode;
            Cardinal Numero;
            const void* Contenu;
        };
        std::vector<TCle> cles;
        cles.reserve(entrees.size());
        const Integer offset = FChamps[0]->FOffset;
        for (const TEntree& e : entrees) {
            Integer cle;
            std::memcpy(&cle, static_cast<const char*>(e.Contenu) + offset, sizeof cle);
            cles.push_back(
                {cle, FModeConstant ? FModeFixe : FMode(e.Contenu), e.Numero, e.Contenu});
        }
        // Taken in number order: stable passes by mode, then by the key's bytes from the
        // lowest, give the order of key, mode and number.
        std::vector<TCle> tampon(cles.size());
        // The mode counts less than the key, so its pass comes before those on the key. The number
        // counts least and needs no pass: the entries arrive in number order and the passes are
        // stable.
        if (!FModeConstant)
            PasseParOctet(cles, tampon, [](const TCle& c) { return uint8_t(c.Mode); });
        // Example for the flipped sign bit: -1 becomes 7FFFFFFF and 0 becomes 80000000, so -1 goes
        // first. Passes on a byte that all the keys share return without moving anything, which
        // makes small keys cheap.
        for (unsigned decalage = 0; decalage < 32; decalage += 8)
            PasseParOctet(cles, tampon, [decalage](const TCle& c) {
                // The sign bit flipped, so that negative keys come first.
                return uint8_t((uint32_t(c.Cle) ^ 0x80000000u) >> decalage);
            });
        for (size_t i = 0; i < cles.size(); ++i)
            entrees[i] = {cles[i].Contenu, cles[i].Numero};
    } else
        TMergeSort<TEntree>::Sort(entrees.data(), int32_t(entrees.size()),
                                  [this](const TEntree& a, const TEntree& b) -> Integer {
                                      // The same order as ComparerNumeros; the two have to agree,
                                      // or the merge below and later searches would not find the
                                      // entries where they were put.
                                      const Integer r = FComparateur(a.Contenu, b.Contenu, 0);
                                      if (r != 0) return r;
                                      if (!FModeConstant) {
                                          const TypeModeIndexation ma = FMode(a.Contenu);
                                          const TypeModeIndexation mb = FMode(b.Contenu);
                                          if (ma != mb) return ma < mb ? -1 : 1;
                                      }
                                      return a.Numero < b.Numero ? -1
                                                                 : (a.Numero > b.Numero ? 1 : 0);
                                  });
    // The numbers now live in the sorted entries only, and each path below puts them in the
    // B-tree.
    FEnAttente.Clear();
    // Many entries among few: one merge with the B-tree's, which is then rebuilt by appends,
    // costs less than a search for each.
    if (FArbre.Count() > 0 && entrees.size() * 8 >= size_t(FArbre.Count())) {
        const std::vector<Cardinal> arbre = FArbre.GetItems();
        std::vector<Cardinal> fusion;
        fusion.reserve(arbre.size() + entrees.size());
        size_t i = 0;
        for (const TEntree& e : entrees) {
            // The entries of the B-tree that come before the new one are copied first. Equality
            // does not arise, since a number is either in the B-tree or waiting.
            while (i < arbre.size() && ComparerNumeros(arbre[i], e.Numero) < 0)
                fusion.push_back(arbre[i++]);
            fusion.push_back(e.Numero);
        }
        // Whatever is left of the B-tree comes after the last new entry.
        fusion.insert(fusion.end(), arbre.begin() + Integer(i), arbre.end());
        FArbre.Clear();
        // Appending trusts the order it is given, so the list has to be completely sorted by now.
        FArbre.AjouterALaFin(fusion.data(), fusion.size());
        OublierCache();
        return;
    }
    if (FArbre.Count() == 0) {
        std::vector<Cardinal> numeros(entrees.size());
        for (size_t i = 0; i < entrees.size(); ++i)
            numeros[i] = entrees[i].Numero;
        // The records' pointers are no longer needed; their memory is released before the B-tree
        // grows.
        entrees = {};
        FArbre.AjouterALaFin(numeros.data(), numeros.size());
        OublierCache();
        return;
    }
    // Past the last entry, the next ones follow without a search.
    bool aLaFin = false;
    for (const TEntree& e : entrees) {
        if (aLaFin) {
            FArbre.Insert(e.Numero, FArbre.Racine()->FindLastRefForInsert());
            continue;
        }
        const LeafNodeRef ref = FArbre.FindNodeRef(e.Numero);
        // A place ranked beyond the count is the end of the B-tree. As the entries ascend, those
        // that follow belong there too and are appended directly.
        aLaFin = FArbre.OrdreDe(ref) > FArbre.Count();
        FArbre.Insert(e.Numero, ref);
    }
    OublierCache();
}

// Starts an enumeration. The stamp is the B-tree's counter at that moment, which tells Suivant
// whether the position can still be followed. On an empty index ANumero is 0.
void TIndexComparaison_::Premier(Integer& ARang, LeafNodeRef& APosition, Integer& AStamp,
                                 Cardinal& ANumero) {
    IntegrerEnAttente();
    ARang = 1;
    ANumero = 0;
    APosition = {};
    AStamp = Integer(FArbre.FCompteur);
    if (FArbre.Count() == 0) return;
    APosition = FArbre.FindNThElementNodeRef(1);
    ANumero = APosition.Value();
}

// Steps from ANumero to the next entry, even when the index changed since the last call; ANumero
// becomes 0 at the end.
void TIndexComparaison_::Suivant(Integer& ARang, LeafNodeRef& APosition, Integer& AStamp,
                                 Cardinal& ANumero) {
    IntegrerEnAttente();
    ++ARang;
    if (ARang > FArbre.Count()) {
        ANumero = 0;
        return;
    }
    // Nothing changed, so the next entry is the neighbour in the leaf, reached without a search.
    if (AStamp == Integer(FArbre.FCompteur)) {
        ANumero = APosition.Next() ? APosition.Value() : 0;
        return;
    }
    // The index changed: find the current article again.
    const Cardinal courant = ANumero;
    AStamp = Integer(FArbre.FCompteur);
    // First guess after a change: the current article still has its former rank, as when only
    // later entries moved.
    LeafNodeRef ref = FArbre.FindNThElementNodeRef(ARang - 1);
    if (ref.Value() == courant) {
        APosition = ref;
        ANumero = APosition.Next() ? APosition.Value() : 0;
        return;
    }
    const Integer rang = GetRangDuNumero(courant);
    // Gone from the index, or now ranked before its old place: the enumeration ends instead of
    // going back over entries it may have given. Found further on, it continues from there, so an
    // article that went from rank 5 to 7 is followed by rank 8.
    if (rang == 0 || rang < ARang - 1) {
        ANumero = 0;
        return;
    }
    ARang = rang + 1;
    if (ARang > FArbre.Count()) {
        ANumero = 0;
        return;
    }
    APosition = FArbre.FindNThElementNodeRef(ARang);
    ANumero = APosition.Value();
}

Cardinal TIndexComparaison_::GetNumeroAuRang(Integer ARang) {
    IntegrerEnAttente();
    // Ranks outside 1 to the count give 0, which is not an article number.
    if (ARang < 1 || ARang > FArbre.Count()) return 0;
    return FArbre.FindNThElement(ARang);
}

// Keeps the last answer. Asking for the same number again, or for the one that follows it in the
// index, needs no search, so going through the index in order costs one step each time.
Integer TIndexComparaison_::GetRangDuNumero(Cardinal ANumero) {
    IntegrerEnAttente();
    // The counter shows whether the B-tree changed since the answer was kept; if so, position and
    // rank may both be wrong.
    if (FCacheValide && FCacheCompteur == FArbre.FCompteur && ANumero != 0) {
        if (FCacheNumero == ANumero) return FCacheRang;
        LeafNodeRef suivante = FCachePosition;
        if (suivante.Next() && suivante.Value() == ANumero) {
            FCachePosition = suivante;
            FCacheNumero = ANumero;
            return ++FCacheRang;
        }
    }
    // A missing article has no record to compare, so it must not reach the search.
    if (!FTable->ArticleExiste(ANumero)) {
        FCacheValide = false;
        return 0;
    }
    const LeafNodeRef ref = FArbre.FindNodeRef(ANumero);
    if (!ref.found) {
        FCacheValide = false;
        return 0;
    }
    FCacheValide = true;
    FCachePosition = ref;
    FCacheNumero = ANumero;
    FCacheCompteur = FArbre.FCompteur;
    FCacheRang = FArbre.OrdreDe(ref);
    return FCacheRang;
}

std::vector<Cardinal> TIndexComparaison_::GetNumeros() {
    IntegrerEnAttente();
    return FArbre.GetItems();
}

Integer TIndexComparaison_::GetNombre() {
    IntegrerEnAttente();
    return FArbre.Count();
}

// Finds the first entry equal to AContenu under ALevel, which is handed to the comparator as it
// is. Returns false when there is none, and APosition may then stand on the next greater entry.
bool TIndexComparaison_::ChercherPremier(const void* AContenu, Integer ALevel,
                                         LeafNodeRef& APosition) {
    IntegrerEnAttente();
    struct TChercheur {
        const TIndexComparaison_* Index;
        const void* Contenu;
        Integer Level;
        // An equal entry counts as greater: the descent ends before the first of them.
        Integer operator()(Cardinal AEntree) const {
            const Integer c =
                Index->FComparateur(Index->FTable->GetContenu(AEntree), Contenu, Level);
            return c != 0 ? c : 1;
        }
    };
    APosition = FArbre.Racine()->FindRef(TChercheur{this, AContenu, ALevel});
    // The descent can stop behind the last key of a leaf; the entry sought is then the first of
    // the next leaf, or does not exist when this leaf is the last.
    if (APosition.index >= APosition.node->keysCount) {
        if (APosition.node->pRight == nullptr) return false;
        APosition.NextRealRef();
    }
    const Cardinal n = APosition.Value();
    if (n == 0) return false;
    APosition.found = FComparateur(FTable->GetContenu(n), AContenu, ALevel) == 0;
    return APosition.found;
}

// Equal entries stand side by side, so counting from the first one up to the first difference is
// enough. The cost grows with the number of matches, and APosition stays on the first.
Integer TIndexComparaison_::CompterCorrespondants(const void* AContenu, Integer ALevel,
                                                  LeafNodeRef& APosition) {
    if (!ChercherPremier(AContenu, ALevel, APosition)) return 0;
    Integer nombre = 0;
    LeafNodeRef ref = APosition;
    do {
        if (FComparateur(FTable->GetContenu(ref.Value()), AContenu, ALevel) != 0) break;
        ++nombre;
    } while (ref.Next());
    return nombre;
}

std::vector<Cardinal> TIndexComparaison_::GetNumerosCorrespondants(const void* AContenu,
                                                                   Integer ALevel) {
    // The matches are returned in index order, the list staying empty when there are none.
    std::vector<Cardinal> numeros;
    LeafNodeRef ref;
    if (!ChercherPremier(AContenu, ALevel, ref)) return numeros;
    do {
        const Cardinal n = ref.Value();
        if (FComparateur(FTable->GetContenu(n), AContenu, ALevel) != 0) break;
        numeros.push_back(n);
    } while (ref.Next());
    return numeros;
}

// Returns the first match in index order, or 0. RendreCleUnique uses that 0 to learn that a key is
// free.
Cardinal TIndexComparaison_::ChercherNumero(const void* AContenu, Integer ALevel) {
    LeafNodeRef ref;
    return ChercherPremier(AContenu, ALevel, ref) ? ref.Value() : 0;
}

// Sorts numbers in the index's order without reading its B-tree. Numbers without a record, and
// those whose record is not to be indexed, are left out.
std::vector<Cardinal> TIndexComparaison_::TrierNumeros(const std::vector<Cardinal>& ANumeros,
                                                       bool ASansDoublons) {
    std::vector<Cardinal> numeros;
    numeros.reserve(ANumeros.size());
    for (Cardinal n : ANumeros) {
        const void* r = FTable->GetContenu(n);
        if (r != nullptr && ModeDe(r) != modeNonIndexe) numeros.push_back(n);
    }
    TMergeSort<Cardinal>::Sort(numeros.data(), int32_t(numeros.size()),
                               [this](Cardinal a, Cardinal b) { return ComparerNumeros(a, b); });
    // Only the same number compares equal, so duplicates are side by side after the sort and one
    // pass removes them.
    if (ASansDoublons) numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    return numeros;
}

// Walks the B-tree and throws at the first neighbouring pair out of order. Waiting entries are not
// checked, as they have no place yet.
void TIndexComparaison_::VerifierTri() {
    Retirer();
    const std::vector<Cardinal> entrees = FArbre.GetItems();
    for (size_t i = 1; i < entrees.size(); ++i) {
        const Cardinal a = entrees[i - 1];
        const Cardinal b = entrees[i];
        const void* ra = FTable->GetContenu(a);
        const void* rb = FTable->GetContenu(b);
        const Integer r = FComparateur(ra, rb, 0);
        if (r > 0) throw Exception(String(RS_ErreurTri));
        // Different keys in the right order settle the pair; only equal keys go on to the mode,
        // duplicate and number checks.
        if (r != 0) continue;
        const TypeModeIndexation ma = ModeDe(ra);
        const TypeModeIndexation mb = ModeDe(rb);
        if (ma > mb) throw Exception(String(RS_ErreurTriModeIndexation));
        if (ma == mb && ma == modeUnique) throw Exception(String(RS_ErreurTriDoublon));
        if (ma == mb && a >= b) throw Exception(String(RS_ErreurTriNumeros));
    }
}

// Alters the first text field of the index's fields until the whole key is free, in five tries at
// most. The text in AContenu is edited in place and stays edited when the tries run out and 0 is
// returned.
Integer TIndexComparaison_::RendreCleUnique(void* AContenu) {
    const TInfoChamp* champ = nullptr;
    for (const TInfoChamp* c : FChamps)
        if (c != nullptr && c->FTypeKind == tkUString) {
            champ = c;
            break;
        }
    if (champ == nullptr) return 0;
    String& texte = *static_cast<String*>(champ->Adresse(AContenu));
    for (int essai = 0; essai < 5; ++essai) {
        SuffixeDupl::AjouterSuffixeDupl(texte);
        if (ChercherNumero(AContenu, 0) == 0) return 1;
    }
    return 0;
}

// Enumerators ------------------------------------------------------------------------------------

void TEnumerateurXi_::Init(TIndexXi* AIndex) {
    Index = AIndex;
    Table = AIndex->Table();
    Etat = 0;
    AIndex->Premier(Rang, Position, Stamp, Courant);
}

// Starts at the first match but does not stop after the last one: the enumeration runs on through
// the index, and CorrespondAuCourant tells the caller when the matches end. Without a match,
// Courant stays 0 and the first MoveNext returns false.
void TEnumerateurXi_::InitRecherche(TIndexComparaison_* AIndex, const void* AContenu,
                                    Integer ALevel) {
    Index = AIndex;
    Table = AIndex->Table();
    Etat = 0;
    Courant = 0;
    Rang = 0;
    if (AIndex->ChercherPremier(AContenu, ALevel, Position)) {
        Courant = Position.Value();
        Rang = AIndex->GetRangDuNumero(Courant);
        Stamp = Integer(AIndex->Compteur());
    }
}

// State 0 is before the first article, 1 under way and 2 finished. Once in state 2, further calls
// return false without touching the index.
bool TEnumerateurXi_::MoveNext() {
    switch (Etat) {
    case 0:
        // The first article was chosen in Init and may have been deleted since, in which case the
        // enumeration ends here.
        if (Courant != 0 && Table->ArticleExiste(Courant)) {
            Etat = 1;
            return true;
        }
        Etat = 2;
        Courant = 0;
        return false;
    case 1:
        Index->Suivant(Rang, Position, Stamp, Courant);
        if (Courant != 0) return true;
        Etat = 2;
        return false;
    default:
        return false;
    }
}

bool TEnumerateurXi_::CorrespondAuCourant(const void* AContenu, Integer ALevel) const {
    return Courant != 0 && Index->Comparateur()(Table->GetContenu(Courant), AContenu, ALevel) == 0;
}

// Sorts any list of numbers with a comparator of the caller's, equal contents going by number.
// Numbers without a record or rejected by the filter are left out, and an empty filter accepts
// all.
std::vector<Cardinal> XiObj::TrierNumerosAvecComparateur(const TCustomXi* ATable,
                                                         const std::vector<Cardinal>& ANumeros,
                                                         const TComparaisonContenus& AComparateur,
                                                         const TFiltreNumeros& AFiltre,
                                                         bool ASansDoublons) {
    // Each entry keeps its record: a comparison reads the two records, not the table.
    struct TEntree {
        const void* Contenu;
        Cardinal Numero;
    };
    std::vector<TEntree> entrees;
    entrees.reserve(ANumeros.size());
    for (Cardinal n : ANumeros) {
        const void* r = ATable->GetContenu(n);
        if (r != nullptr && (!AFiltre || AFiltre(n, r))) entrees.push_back({r, n});
    }
    TMergeSort<TEntree>::Sort(entrees.data(), int32_t(entrees.size()),
                              [&](const TEntree& a, const TEntree& b) -> Integer {
                                  // The same number given twice is equal without asking the
                                  // comparator, so that duplicates end up next to each other,
                                  // where the loop below can drop them.
                                  if (a.Numero == b.Numero) return 0;
                                  const Integer c = AComparateur(a.Contenu, b.Contenu);
                                  if (c != 0) return c;
                                  return a.Numero < b.Numero ? -1 : 1;
                              });
    std::vector<Cardinal> numeros;
    numeros.reserve(entrees.size());
    for (const TEntree& e : entrees)
        if (!ASansDoublons || numeros.empty() || numeros.back() != e.Numero)
            numeros.push_back(e.Numero);
    return numeros;
}

// --- computed fields ---------------------------------------------------------------------------

namespace {

// Copied byte by byte, so the field's address needs no particular alignment.
Integer LireEntier(const TInfoChamp* AChamp, const void* AContenu) {
    Integer v = 0;
    std::memcpy(&v, AChamp->Adresse(AContenu), sizeof v);
    return v;
}

void EcrireEntier(const TInfoChamp* AChamp, void* AContenu, Integer AValeur) {
    std::memcpy(AChamp->Adresse(AContenu), &AValeur, sizeof AValeur);
}

[[noreturn]] void LeverParenteCyclique(Cardinal ANumero) {
    throw Exception(Format(RS_ParenteCycliqueXi_D, {Integer(ANumero)}));
}

} // namespace

TChampTri::TChampTri(TCustomXi* ATable, const TInfoChamp* AChampCle, TComparaison AComparateur,
                     TOrdreOctetsCourant AOrdreOctets)
    : TObjetInterfacable(true), FTable(ATable), FChampCle(AChampCle),
      FComparateur(std::move(AComparateur)), FOrdreOctets(std::move(AOrdreOctets)) {}

// Reads the rank stored in the article, so ANumero has to exist.
Integer TChampTri::Cle(Cardinal ANumero) const {
    return LireEntier(FChampCle, FTable->GetContenu(ANumero));
}

std::vector<std::pair<Cardinal, Integer>>
TChampTri::Ecritures(const std::vector<std::pair<Cardinal, Integer>>& AOrdreEtAnciennes) {
    // The new keys are written in the order of the old ones when those were the ranks of
    // the last computation: an index on the key field then gives up its entries one after
    // the other at the same place, rather than each after a search.
    const auto& ordre = AOrdreEtAnciennes;
    // Takes the articles in their new order, each with its old key, and returns only the keys that
    // change, the new key being the place counted from 1.
    const size_t n = ordre.size();
    std::vector<std::pair<Cardinal, Integer>> parAncienneCle(n);
    bool rangs = true;
    for (size_t i = 0; i < n && rangs; ++i) {
        const Integer ancienne = ordre[i].second;
        // The old keys count as ranks when each lies in 1 to n and none comes twice; n such values
        // fill all the places. A zero number marks a place not taken yet, since article numbers
        // start at 1.
        rangs = ancienne >= 1 && size_t(ancienne) <= n &&
                parAncienneCle[size_t(ancienne - 1)].first == 0;
        if (rangs) parAncienneCle[size_t(ancienne - 1)] = {ordre[i].first, Integer(i + 1)};
    }
    std::vector<std::pair<Cardinal, Integer>> ecritures;
    ecritures.reserve(n);
    if (rangs) {
        // Example: the new order A, B, C with old keys 2, 1, 3 is written as B = 2, then A = 1,
        // following the old keys 1 and 2; C already has 3 and is skipped.
        for (size_t k = 0; k < n; ++k)
            if (parAncienneCle[k].second != Integer(k + 1)) ecritures.push_back(parAncienneCle[k]);
    } else {
        for (size_t i = 0; i < n; ++i)
            if (ordre[i].second != Integer(i + 1))
                ecritures.push_back({ordre[i].first, Integer(i + 1)});
    }
    return ecritures;
}

// Pairs each article of the cached order with the key it holds now, before anything is written.
std::vector<std::pair<Cardinal, Integer>> TChampTri::OrdreEtAnciennes() const {
    std::vector<std::pair<Cardinal, Integer>> ordre;
    ordre.reserve(FOrdre.size());
    for (Cardinal n : FOrdre)
        ordre.push_back({n, Cle(n)});
    return ordre;
}

// Writes each key by reading the whole record, replacing the one field and going through Modifier,
// so hooks, indexes and transaction levels see an ordinary change.
void TChampTri::Ecrire(const std::vector<std::pair<Cardinal, Integer>>& AEcritures) {
    // The writes go in no memory order: the slots, then the articles, are asked for ahead.
    constexpr size_t cAvanceArticle = 16;
    constexpr size_t cAvanceEmplacement = 2 * cAvanceArticle;
    const size_t nombre = AEcritures.size();
    void* buffer = FTable->AllouerBufferTmp(true);
    try {
        for (size_t i = 0; i < nombre; ++i) {
            // The slot's header is requested 32 writes ahead and the whole record 16 ahead, so
            // that both have time to arrive.
            if (i + cAvanceEmplacement < nombre)
                FTable->PrechargerEmplacement(AEcritures[i + cAvanceEmplacement].first);
            if (i + cAvanceArticle < nombre)
                FTable->PrechargerArticle(AEcritures[i + cAvanceArticle].first);
            const auto& [n, cle] = AEcritures[i];
            FTable->LireArticle(n, buffer);
            EcrireEntier(FChampCle, buffer, cle);
            FTable->Modifier(n, buffer);
        }
    } catch (...) {
        FTable->LibererBufferTmp(buffer, true);
        throw;
    }
    FTable->LibererBufferTmp(buffer, true);
}

namespace {

// One article of a sort on byte keys: Prefixe holds 8 of the key's bytes, big-endian and
// padded with zeros, which order as the key does wherever they differ.
struct TEntreeOctets {
    uint64_t Prefixe;
    // Points to bytes it does not own; they have to stay in place until the sort is over, which is
    // why no record is written before then.
    const char* Cle;
    Cardinal Longueur;
    Cardinal Numero;
    // The rank the article held before this computation, read in the same pass as its key.
    Integer Ancienne;
};

// The key's bytes from 8 * ANiveau on, 8 of them.
uint64_t TrancheDe(const TEntreeOctets& AEntree, size_t ANiveau) {
    // Example: the key "ab" gives 6162 followed by six zero bytes at level 0, and 0 at level 1.
    // The first byte ends up highest, so comparing two slices as integers compares the bytes in
    // order.
    const size_t debut = 8 * ANiveau;
    unsigned char octets[8] = {};
    if (debut < AEntree.Longueur)
        std::memcpy(octets, AEntree.Cle + debut, std::min<size_t>(8, AEntree.Longueur - debut));
    uint64_t tranche = 0;
    for (const unsigned char o : octets)
        tranche = (tranche << 8) | o;
    return tranche;
}

// Sorts entries whose keys agree on their first 8 * ANiveau bytes, Prefixe holding the next
// 8: by those, then each group of equals on the following 8 (read once per entry and
// level), and so on; keys equal but for trailing zeros go shorter first, equal keys by
// number. Descending reverses the keys' order, never the numbers'.
void TrierParOctets(TEntreeOctets* ADebut, TEntreeOctets* AFin, size_t ANiveau, bool AMontant) {
    // The caller has already put the slice for this level in Prefixe, so one comparison here is a
    // single integer test and the key itself is not read.
    std::sort(ADebut, AFin, [AMontant](const TEntreeOctets& a, const TEntreeOctets& b) {
        return AMontant ? a.Prefixe < b.Prefixe : a.Prefixe > b.Prefixe;
    });
    const size_t fin = 8 * (ANiveau + 1);
    for (TEntreeOctets* groupe = ADebut; groupe != AFin;) {
        TEntreeOctets* suite = groupe + 1;
        // True when at least one key of the group goes on past the bytes seen so far; the next
        // slice is then worth reading.
        bool auDela = groupe->Longueur > fin;
        while (suite != AFin && suite->Prefixe == groupe->Prefixe) {
            auDela = auDela || suite->Longueur > fin;
            ++suite;
        }
        if (suite - groupe > 1) {
            if (auDela) {
                for (TEntreeOctets* e = groupe; e != suite; ++e)
                    e->Prefixe = TrancheDe(*e, ANiveau + 1);
                // Each recursion takes 8 more bytes and stops when no key of the group is longer,
                // so the depth is bounded by the longest key.
                TrierParOctets(groupe, suite, ANiveau + 1, AMontant);
            } else {
                // All the keys of the group have been read to their end, so they can differ only
                // in how many trailing zero bytes they have.
                std::sort(groupe, suite,
                          [AMontant](const TEntreeOctets& a, const TEntreeOctets& b) {
                              if (a.Longueur != b.Longueur)
                                  return (a.Longueur < b.Longueur) == AMontant;
                              return a.Numero < b.Numero;
                          });
            }
        }
        groupe = suite;
    }
}

} // namespace

// Sorts on the keys' bytes instead of calling the comparator. Returns false when a record cannot
// give such a key; nothing has been written by then, so Calculer can start again with the
// comparator.
bool TChampTri::CalculerParOctets(const TOrdreOctets& AOrdre) {
    const size_t n = size_t(FTable->GetNombreArticles());
    std::vector<TEntreeOctets> entrees;
    entrees.reserve(n);
    // In number order, the order of the records in memory; each record is read once.
    TIterateurCreation it = FTable->GetIterateurCreation();
    std::string_view cle;
    while (it.Suivant()) {
        const void* r = FTable->GetContenu(it.Courant);
        if (!AOrdre.Cle(r, cle)) return false;
        entrees.push_back(
            {0, cle.data(), Cardinal(cle.size()), it.Courant, LireEntier(FChampCle, r)});
        entrees.back().Prefixe = TrancheDe(entrees.back(), 0);
    }
    TrierParOctets(entrees.data(), entrees.data() + entrees.size(), 0, AOrdre.Sens >= 0);
    std::vector<std::pair<Cardinal, Integer>> ordre(n);
    for (size_t i = 0; i < n; ++i)
        ordre[i] = {entrees[i].Numero, entrees[i].Ancienne};
    entrees = {};
    // The cached order holds when it is this order and the keys already rise along it.
    if (!OrdreValide()) FOrdre = FTable->GetNumerosArticles();
    bool respecte = FOrdre.size() == n;
    // Old keys only have to rise strictly, not to be 1 to n. After a deletion, keys such as 1, 3,
    // 4 still give the right order and are left alone, which spares the writes.
    for (size_t i = 0; i < n && respecte; ++i)
        respecte = FOrdre[i] == ordre[i].first && (i == 0 || ordre[i - 1].second < ordre[i].second);
    if (respecte) return true;
    for (size_t i = 0; i < n; ++i)
        FOrdre[i] = ordre[i].first;
    Ecrire(Ecritures(ordre));
    return true;
}

// The cached order can be used again when it has as many numbers as the table and all of them
// still exist. Its numbers are distinct, so it then covers each article once.
bool TChampTri::OrdreValide() const {
    if (Integer(FOrdre.size()) != FTable->GetNombreArticles()) return false;
    return std::all_of(FOrdre.begin(), FOrdre.end(),
                       [this](Cardinal n) { return FTable->ArticleExiste(n); });
}

// Checks neighbours only: stored keys must rise strictly, and the contents must compare in order
// with ties going by number. When this holds, the keys need no rewriting.
bool TChampTri::OrdreRespecte() {
    for (size_t i = 1; i < FOrdre.size(); ++i) {
        const Cardinal b = FOrdre[i - 1];
        const Cardinal d = FOrdre[i];
        if (Cle(b) >= Cle(d)) return false;
        const Integer c = Comparer(FTable->GetContenu(b), FTable->GetContenu(d));
        if (c > 0 || (c == 0 && b > d)) return false;
    }
    return true;
}

// Writes each article's rank in the sort order into its key field, using the byte keys when they
// are available and the comparator otherwise.
void TChampTri::Calculer() {
    // With fewer than two articles there is nothing to put in order, and the key field is left as
    // it is.
    if (FTable->GetNombreArticles() < 2) return;
    // Its writes are told once they are all made, so that no listener sees half an order.
    const TOperationXi operation(*FTable);
    try {
        TOrdreOctets octets;
        // A function may be set and still decline, by returning false or by giving no key reader;
        // the comparator is then used.
        const bool parOctets =
            FOrdreOctets && FOrdreOctets(octets) && octets.Cle && CalculerParOctets(octets);
        if (!parOctets) {
            // The last computed order is checked first, and serves as the starting order if a sort
            // is needed.
            if (!OrdreValide()) FOrdre = FTable->GetNumerosArticles();
            if (!OrdreRespecte()) {
                // The contents are sorted before the first write; OrdreEtAnciennes then collects
                // the old keys, which Ecrire will replace.
                FOrdre = XiObj::TrierNumerosAvecComparateur(
                    FTable, FOrdre, [this](const void* a, const void* b) { return Comparer(a, b); },
                    nullptr, false);
                Ecrire(Ecritures(OrdreEtAnciennes()));
            }
        }
    } catch (...) {
        // Called on failure as well, so that a derived class can drop its working data in either
        // case.
        FinCalcul();
        throw;
    }
    FinCalcul();
}

TChampTriAvecParente::TChampTriAvecParente(TCustomXi* ATable, const TInfoChamp* AChampCle,
                                           const TInfoChamp* AChampParent,
                                           TComparaison AComparateur)
    : TChampTri(ATable, AChampCle, std::move(AComparateur)), FChampParent(AChampParent) {}

Cardinal TChampTriAvecParente::Parent(const void* AContenu) const {
    return Cardinal(LireEntier(FChampParent, AContenu));
}

// Fills AChaine with the article and its ancestors, from itself upwards, and returns true as soon
// as ACible is met, which means that ACible is an ancestor.
bool TChampTriAvecParente::Chaine(Cardinal ANumero, const void* AContenu, Cardinal ACible,
                                  std::vector<Cardinal>& AChaine) {
    AChaine.clear();
    AChaine.push_back(ANumero);
    // A well-formed chain visits each article at most once.
    const size_t limite = size_t(FTable->GetNombreArticles()) + 1;
    Cardinal x = Parent(AContenu);
    // A root is marked either by parent 0 or by being its own parent.
    while (x != 0 && x != AChaine.back()) {
        AChaine.push_back(x);
        if (x == ACible) return true;
        if (AChaine.size() > limite) LeverParenteCyclique(ANumero);
        const void* r = FTable->GetContenu(x);
        // The parent's number has no record: it stays as the last link and the chain ends there.
        if (r == nullptr) break;
        x = Parent(r);
    }
    return false;
}

// Orders a tree so that each article follows its parent and a branch stays together. Articles with
// the same parent are compared directly; otherwise it is their ancestors, just below the point
// where the two chains part, that decide.
Integer TChampTriAvecParente::ComparerAvecParente(const void* A, const void* B) {
    const Cardinal pa = Parent(A);
    const Cardinal pb = Parent(B);
    if (pa == pb) return FComparateur(A, B);
    const Cardinal na = FTable->NumeroDeContenu(A);
    const Cardinal nb = FTable->NumeroDeContenu(B);
    // B is an ancestor of A, so A comes after it; the test below is the same the other way round.
    if (Chaine(na, A, nb, FChaineA)) return 1;
    if (Chaine(nb, B, na, FChaineB)) return -1;
    // The chains are read from the root end. With A's chain 7, 3, 1 and B's chain 9, 4, 1, the
    // shared root 1 is passed over and articles 3 and 4 are compared.
    auto i = FChaineA.rbegin();
    auto j = FChaineB.rbegin();
    while (i != FChaineA.rend() && j != FChaineB.rend() && *i == *j) {
        ++i;
        ++j;
    }
    if (i == FChaineA.rend() || j == FChaineB.rend()) return 0;
    const Integer c = FComparateur(FTable->GetContenu(*i), FTable->GetContenu(*j));
    if (c != 0) return c;
    // Equal ancestors are separated by number, so that their descendants do not mix.
    return *i < *j ? -1 : 1;
}

void TChampTriAvecParente::FinCalcul() {
    // The two chains are members so that the many comparisons of one sort reuse their memory; they
    // are emptied once it is over.
    FChaineA.clear();
    FChaineB.clear();
}

TCalculChampBool::TCalculChampBool(TCustomXi* ATable, const TInfoChamp* AChamp, TCalcul ACalcul)
    : TObjetInterfacable(true), FTable(ATable), FChamp(AChamp), FCalcul(std::move(ACalcul)) {}

void TCalculChampBool::Appliquer(Cardinal ANumero) {
    const void* r = FTable->GetContenu(ANumero);
    const uint8_t valeur = FCalcul(ANumero, r) ? 1 : 0;
    // An unchanged value is not written, so no hook is called and no backup is made for it.
    if (*static_cast<const uint8_t*>(FChamp->Adresse(r)) == valeur) return;
    // One buffer serves the whole computation and is taken only when a first record needs a
    // change; Terminer gives it back.
    if (FBuffer == nullptr) FBuffer = FTable->AllouerBufferTmp(true);
    FTable->CopierArticle(r, FBuffer);
    *static_cast<uint8_t*>(FChamp->Adresse(FBuffer)) = valeur;
    FTable->Modifier(ANumero, FBuffer);
}

void TCalculChampBool::Terminer() {
    FTable->LibererBufferTmp(FBuffer, true);
    // Set back to null, so that the next computation allocates again and a second Terminer does
    // nothing.
    FBuffer = nullptr;
}

void TCalculChampBool::Calculer() {
    // Groups the changes, so that listeners are told once after the last record. Changing a
    // content moves no slot, so the walk goes on undisturbed.
    const TOperationXi operation(*FTable);
    try {
        TIterateurCreation it = FTable->GetIterateurCreation();
        while (it.Suivant())
            Appliquer(it.Courant);
    } catch (...) {
        Terminer();
        throw;
    }
    Terminer();
}

TCalculChampBoolAvecParente::TCalculChampBoolAvecParente(TCustomXi* ATable,
                                                         const TInfoChamp* AChamp,
                                                         const TInfoChamp* AChampParent,
                                                         TCalcul ACalcul)
    : TCalculChampBool(ATable, AChamp, std::move(ACalcul)), FChampParent(AChampParent) {}

// Computes each parent before its children, so that a calculation that reads the parent's field
// finds its new value.
void TCalculChampBoolAvecParente::Calculer() {
    // By slot: 0 not visited, 1 waiting for its ancestors, 2 computed. An explicit stack
    // keeps deep trees off the call stack.
    const TOperationXi operation(*FTable);
    const Cardinal base = FTable->NumeroBase();
    // One mark per slot of the used range, free ones included, because the index is the number
    // less the base less 1.
    std::vector<uint8_t> marques(size_t(FTable->GetNombreArticles() + FTable->Libres().Count()));
    std::vector<Cardinal> pile;
    try {
        TIterateurCreation it = FTable->GetIterateurCreation();
        while (it.Suivant()) {
            if (marques[it.Courant - base - 1] == 2) continue;
            pile.push_back(it.Courant);
            marques[it.Courant - base - 1] = 1;
            while (!pile.empty()) {
                const Cardinal n = pile.back();
                const Cardinal p = Cardinal(LireEntier(FChampParent, FTable->GetContenu(n)));
                // Parent 0, the article itself, or a number that does not exist all make the
                // article a root, to be computed at once.
                if (p != 0 && p != n && FTable->ArticleExiste(p)) {
                    uint8_t& marque = marques[p - base - 1];
                    // Mark 1 means that the parent is itself waiting on the stack for this
                    // article, so the chain closes on itself.
                    if (marque == 1) LeverParenteCyclique(p);
                    if (marque == 0) {
                        marque = 1;
                        pile.push_back(p);
                        // The child stays on the stack below its parent and is looked at again
                        // once the parent has mark 2.
                        continue;
                    }
                }
                Appliquer(n);
                marques[n - base - 1] = 2;
                pile.pop_back();
            }
        }
    } catch (...) {
        Terminer();
        throw;
    }
    Terminer();
}

TFiltreChampBool::TFiltreChampBool(const TInfoChamp* AChamp, TypeModeIndexation AModeFaux,
                                   TypeModeIndexation AModeVrai)
    : FOffset(AChamp->FOffset), FModeFaux(AModeFaux), FModeVrai(AModeVrai) {}

// Any byte other than zero counts as true.
TypeModeIndexation TFiltreChampBool::Filtrer(const void* AContenu) const {
    return static_cast<const uint8_t*>(AContenu)[FOffset] == 0 ? FModeFaux : FModeVrai;
}

// The result points back to this filter, which therefore has to outlive the index that uses it; an
// index given the filter as its mode object frees it itself.
TProcModeIndex_ TFiltreChampBool::ProcMode() const {
    return {
        [](void* f, const void* r) { return static_cast<const TFiltreChampBool*>(f)->Filtrer(r); },
        const_cast<TFiltreChampBool*>(this)};
}

// The next table created starts the sequence of bases again, so its numbers can coincide with
// those of tables that still exist.
void XiObj::ReinitialiserBases() {
    GCompteurBases = 0;
}

Ref<IChampTri> XiObj::CreerChampTri(TCustomXi* ATable, const TInfoChamp* AChampCle,
                                    TChampTri::TComparaison AComparateur,
                                    TChampTri::TOrdreOctetsCourant AOrdreOctets) {
    return Ref<IChampTri>(
        Creer<TChampTri>(ATable, AChampCle, std::move(AComparateur), std::move(AOrdreOctets)));
}

Ref<IChampTri> XiObj::CreerChampTriAvecParente(TCustomXi* ATable, const TInfoChamp* AChampCle,
                                               const TInfoChamp* AChampParent,
                                               TChampTri::TComparaison AComparateur) {
    return Ref<IChampTri>(
        Creer<TChampTriAvecParente>(ATable, AChampCle, AChampParent, std::move(AComparateur)));
}

Ref<IMajChampBool> XiObj::CreerCalculChampBool(TCustomXi* ATable, const TInfoChamp* AChamp,
                                               TCalculChampBool::TCalcul ACalcul) {
    return Ref<IMajChampBool>(Creer<TCalculChampBool>(ATable, AChamp, std::move(ACalcul)));
}

Ref<IMajChampBool> XiObj::CreerCalculChampBoolAvecParente(TCustomXi* ATable,
                                                          const TInfoChamp* AChamp,
                                                          const TInfoChamp* AChampParent,
                                                          TCalculChampBool::TCalcul ACalcul) {
    return Ref<IMajChampBool>(
        Creer<TCalculChampBoolAvecParente>(ATable, AChamp, AChampParent, std::move(ACalcul)));
}

void TCustomXi::CreerFiltreChampBool(const String& ANom, bool AUnique, TProcModeIndex_& AMode,
                                     TFiltreChampBool*& AFiltre) const {
    XiObj::CreerFiltreChampBool(this, ANom, AUnique, AMode, AFiltre);
}

// Turns a field name into an index mode: only records whose field is true are indexed, or only the
// false ones with a leading "!". For example "!Clos" indexes the records where Clos is false.
void XiObj::CreerFiltreChampBool(const TCustomXi* ATable, String ANom, bool AUnique,
                                 TProcModeIndex_& AMode, TFiltreChampBool*& AFiltre) {
    AFiltre = nullptr;
    // Without a name all records are indexed and no filter object is made, so AFiltre stays null.
    if (ANom.empty()) {
        AMode = AUnique ? TAuxDeclIndex::DeclIndexUnique : TAuxDeclIndex::DeclIndexNonUnique;
        return;
    }
    const TypeModeIndexation m = AUnique ? modeUnique : modeNonUnique;
    TypeModeIndexation faux = modeNonIndexe;
    TypeModeIndexation vrai = m;
    if (ANom[0] == u'!') {
        // The name is taken by value, so removing the sign does not alter the caller's text and
        // the lookup below sees the bare field name.
        ANom.erase(0, 1);
        faux = m;
        vrai = modeNonIndexe;
    }
    const TInfoChamp* champ = ChampsRTTI::GetInfoChamp(ATable->GetInfosChamps(), ANom);
    if (champ == nullptr)
        throw EExceptionErreurCreationIndex(
            Format(RS_ErreurCreationIndexChampInexistant_S, {ANom}));
    AFiltre = Creer<TFiltreChampBool>(champ, faux, vrai);
    AMode = AFiltre->ProcMode();
}

// --- debugger's view of a table -----------------------------------------------------------------

namespace {

const std::vector<String> kNomNumero{u"Numero @0 : tkInteger"};

// Joins with semicolons and escapes those found inside a text, so that the reader can split the
// result again.
String JoindrePourDebogueur(const std::vector<String>& ATextes) {
    return Chaine::JoindreAvecEchappement(ATextes, u';', u'\\');
}

} // namespace

// Gives the number's name first, then the fields'. An exception stops the listing and the names
// gathered so far are returned, as a debugger's evaluation must not throw into the program.
std::vector<String> TDbgXi::NomsChamps(const TCustomXi* ATable) {
    std::vector<String> noms = kNomNumero;
    try {
        if (ATable == nullptr || ATable->GetInfosChamps() == nullptr) return noms;
        for (String& n : ATable->GetInfosChamps()->NomsChamps(mfStd))
            noms.push_back(std::move(n));
    } catch (...) {
    }
    return noms;
}

std::vector<TValueAffichable> TDbgXi::ValeursArticles(const TCustomXi* ATable,
                                                      const std::vector<Cardinal>& ANumeros) {
    std::vector<TValueAffichable> valeurs;
    try {
        const TInfosChamps* champs = ATable ? ATable->GetInfosChamps() : nullptr;
        for (const Cardinal numero : ANumeros) {
            valeurs.push_back(
                {UIntToStr(numero), TValeurTypee::Lire(&numero, TypeInfo<Cardinal>())});
            // An article that does not exist, or a null table, still gives its number, without
            // field values after it.
            const void* contenu = ATable ? ATable->GetContenu(numero) : nullptr;
            if (contenu == nullptr || champs == nullptr) continue;
            for (TValueAffichable& v : champs->GetValuesAffichables(contenu, mfStd))
                valeurs.push_back(std::move(v));
        }
    } catch (...) {
    }
    return valeurs;
}

std::vector<String> TDbgXi::TextesArticles(const TCustomXi* ATable,
                                           const std::vector<Cardinal>& ANumeros) {
    std::vector<String> textes;
    try {
        const TInfosChamps* champs = ATable ? ATable->GetInfosChamps() : nullptr;
        for (const Cardinal numero : ANumeros) {
            textes.push_back(UIntToStr(numero));
            if (champs == nullptr) continue;
            // Field descriptions are only found with a table, so ATable is not null here. A
            // missing article gets the texts that stand for a missing content.
            const void* contenu = ATable->GetContenu(numero);
            for (String& t : contenu ? champs->StrContenuSimple(contenu, mfStd)
                                     : champs->ContenuInexistant(mfStd))
                textes.push_back(std::move(t));
        }
    } catch (...) {
    }
    return textes;
}

// Leaves the text in the debugger's buffer and returns what the buffer answers; a null table or an
// exception gives 0.
int32_t TDbgXi::EvaluerChamps(const TCustomXi* ATable) {
    if (ATable == nullptr) return 0;
    try {
        return TTamponEvaluationsDebogueur::AjouterEvaluation(
            JoindrePourDebogueur(NomsChamps(ATable)));
    } catch (...) {
        return 0;
    }
}

// Shows ANombre articles from rank APremier on, ranks counting from 1. Through a sorted index this
// is a real read, so it merges the entries still waiting.
int32_t TDbgXi::EvaluerArticles(TCustomXi* ATable, TIndexXi* AIndex, Integer APremier,
                                Integer ANombre) {
    if (ATable == nullptr || ANombre <= 0) return 0;
    try {
        // Without an index the articles are listed in creation order.
        TIndexXi* index = AIndex ? AIndex : ATable->IndexCreation();
        std::vector<Cardinal> numeros;
        // Ranks past the end give the number 0, which is kept and shown as a missing article.
        for (Integer rang = APremier; rang < APremier + ANombre; ++rang)
            numeros.push_back(index->GetNumeroAuRang(rang));
        return TTamponEvaluationsDebogueur::AjouterEvaluation(
            JoindrePourDebogueur(TextesArticles(ATable, numeros)));
    } catch (...) {
        return 0;
    }
}

namespace {
// Keeps both entry points linked in for a debugger to call.
[[maybe_unused]] const int kDbgXiInitialise =
    (TDbgXi::EvaluerChamps(nullptr), TDbgXi::EvaluerArticles(nullptr, nullptr, 0, 0), 0);
} // namespace
