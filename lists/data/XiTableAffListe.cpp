/*
 * Keeps a table of articles ready to be shown as a sorted list or as a tree whose lines expand and
 * collapse. The table computes a sort field and a visibility field into its own articles, and a
 * display index over them turns line ranks into article numbers. Outside callers go through a
 * separate interfacer object, whose callables lead back to the table until it is detached. A hook
 * queues each change and the table has the queue delivered when its operations end, so handlers
 * see finished work. DeclarerChampTri has to run before there is any order or display index, and
 * DeclarerChampsReference before articles can be found by key. FTampon is scratch space shared by
 * many methods, so its content does not survive a call to another of them.
 */
#include "lists/data/XiTableAffListe.h"

#include "foundation/rtti/ChampsRTTI.h"
#include "lists/data/TypesListeKorva.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

KT_DEFINIR_CLASSE(THookXiModification, THookXi)
KT_DEFINIR_CLASSE(TInterfaceurListe, TObjetInterfacable, IGetCustomXi, IInterfaceurListe)
KT_DEFINIR_CLASSE(TXiTableAffListe_, TCustomXi)

namespace {

// A scratch record of the table for the length of a call.
class TBufferTmp {
public:
    explicit TBufferTmp(TCustomXi& ATable)
        : FTable(ATable), FBuffer(ATable.AllouerBufferTmp(true)) {}
    ~TBufferTmp() { FTable.LibererBufferTmp(FBuffer, true); }
    TBufferTmp(const TBufferTmp&) = delete;
    TBufferTmp& operator=(const TBufferTmp&) = delete;
    void* Get() const { return FBuffer; }

private:
    TCustomXi& FTable;
    void* FBuffer;
};

// Clears a flag however the call ends.
class TRemiseAFaux {
public:
    // The constructor does not raise the flag. The caller raises it first, or, as in
    // RecalculerChampBool, lets the guarded work raise it.
    explicit TRemiseAFaux(bool& ADrapeau) : FDrapeau(ADrapeau) {}
    ~TRemiseAFaux() { FDrapeau = false; }
    TRemiseAFaux(const TRemiseAFaux&) = delete;
    TRemiseAFaux& operator=(const TRemiseAFaux&) = delete;

private:
    bool& FDrapeau;
};

} // namespace

// --- the change hook -----------------------------------------------------------------------

THookXiModification::THookXiModification(TCustomXi* ATable, IInterfaceurListe* AInterfaceur,
                                         TAvantSuppression AAvantSuppression)
    : THookXi(ATable), FInterfaceur(AInterfaceur), FAvantSuppression(std::move(AAvantSuppression)) {
}

// Asked at the moment of each change: what happens while no handler is set is not queued, so a
// handler set later does not hear of it.
bool THookXiModification::Ecoute() const {
    return FInterfaceur && FInterfaceur->GetSurModification();
}

void THookXiModification::Notifier(const std::vector<Cardinal>& ANumeros, uint8_t AGenre) {
    if (!FInterfaceur) return;
    // Held by value, so the handler being run stays whole even if it is replaced or cleared from
    // inside its own call.
    const TSurModificationTableAff handler = FInterfaceur->GetSurModification();
    if (handler) handler(ANumeros, AGenre);
}

// Tells of one article through the reused member FUnNumero, which spares a new list for each
// change.
void THookXiModification::NotifierUn(Cardinal ANumero, uint8_t AGenre) {
    if (!FInterfaceur) return;
    const TSurModificationTableAff handler = FInterfaceur->GetSurModification();
    if (!handler) return;
    // A handler that changes the table hears of that change while it still reads its own
    // list: that one gets a list of its own.
    if (FEnNotification) {
        handler(std::vector<Cardinal>{ANumero}, AGenre);
        return;
    }
    FEnNotification = true;
    // Built right after the flag is raised, so that a handler that throws does not leave later
    // calls on the nested path.
    const TRemiseAFaux fin(FEnNotification);
    FUnNumero.assign(1, ANumero);
    handler(FUnNumero, AGenre);
}

// Answers false while the handler is being told of an emptying: an article added at that point
// would contradict what the handler has just heard.
bool THookXiModification::AvantAjout(Cardinal, const void*) {
    return !FEnAnnonceVidage;
}

bool THookXiModification::AvantModification(Cardinal, const void*, const void*) {
    return !FEnAnnonceVidage;
}

// Only queues the number. The handler hears of it from Livrer, and not at all if the article is
// gone by then.
void THookXiModification::ApresAjout(Cardinal ANumero) {
    if (Ecoute()) FEnAttente.push_back({GenresModificationListe::cAjout, ANumero, 0, 0});
}

void THookXiModification::ApresModification(Cardinal ANumero) {
    if (Ecoute()) FEnAttente.push_back({GenresModificationListe::cModification, ANumero, 0, 0});
}

// The callback runs before the articles go, whether or not a handler listens, so their content can
// still be read there.
bool THookXiModification::AvantSuppression(const std::vector<Cardinal>& ANumeros) {
    if (FEnAnnonceVidage) return false;
    if (FAvantSuppression) FAvantSuppression(ANumeros);
    return true;
}

void THookXiModification::ApresSuppression(const std::vector<Cardinal>& ANumeros) {
    if (!Ecoute()) return;
    // The numbers of all waiting deletions share one flat list, and each entry keeps a half-open
    // range of it. With 3 numbers already waiting, a deletion of 2 articles is queued with Debut 3
    // and Fin 5.
    const size_t debut = FNumerosEnAttente.size();
    FNumerosEnAttente.insert(FNumerosEnAttente.end(), ANumeros.begin(), ANumeros.end());
    FEnAttente.push_back(
        {GenresModificationListe::cSuppression, 0, debut, FNumerosEnAttente.size()});
}

void THookXiModification::Vidage() {
    if (FAvantSuppression) FAvantSuppression(FTable->GetNumerosArticles());
    // What waits is about articles that are going.
    FEnAttente.clear();
    // Cleared together with the entries, since their ranges point into this list.
    FNumerosEnAttente.clear();
    // Reads the flag and lowers it in one step. When AnnoncerVidage has already told the handler,
    // nothing is queued and the emptying is not told twice.
    if (std::exchange(FVidageAnnonce, false)) return;
    // Emptied from inside another operation: told once that one ends.
    if (Ecoute()) FEnAttente.push_back({GenresModificationListe::cVidage, 0, 0, 0});
}

// Tells the handler of an emptying before it takes place. Answers false when called again from
// inside that handler, which makes Vider give up the nested call.
bool THookXiModification::AnnoncerVidage() {
    if (FEnAnnonceVidage) return false;
    FEnAnnonceVidage = true;
    {
        // The inner block lowers this flag before FVidageAnnonce is raised. If the handler throws,
        // FVidageAnnonce stays down, so a later emptying is not taken for one already told.
        const TRemiseAFaux fin(FEnAnnonceVidage);
        Notifier({}, GenresModificationListe::cVidage);
    }
    FVidageAnnonce = true;
    return true;
}

// Tells the queued changes in the order they were made. TXiTableAffListe_ calls it from
// ApresOperations.
void THookXiModification::Livrer() {
    if (FEnAttente.empty()) return;
    // Changes made while these are told wait in the members, and are told from inside.
    std::vector<TEnAttente> lot;
    std::vector<Cardinal> numeros;
    // Both lists are taken out together: the ranges in lot are only valid against numeros, and a
    // handler may push to the members without disturbing this loop.
    lot.swap(FEnAttente);
    numeros.swap(FNumerosEnAttente);
    size_t i = 0;
    try {
        for (; i < lot.size(); ++i) {
            const TEnAttente& n = lot[i];
            switch (n.Genre) {
            case GenresModificationListe::cSuppression:
                Notifier(std::vector<Cardinal>(numeros.begin() + std::ptrdiff_t(n.Debut),
                                               numeros.begin() + std::ptrdiff_t(n.Fin)),
                         n.Genre);
                break;
            case GenresModificationListe::cVidage:
                Notifier({}, n.Genre);
                break;
            default:
                // An article added or modified and then deleted in the same operation is no longer
                // there, so only its deletion is told. If 7 is added and then deleted, the handler
                // hears of one deletion and no addition.
                if (FTable->ArticleExiste(n.Numero)) NotifierUn(n.Numero, n.Genre);
                break;
            }
        }
    } catch (...) {
        // A handler that raises leaves the rest to be told at the next operation's end.
        if (i + 1 < lot.size()) {
            // Starts after the entry that raised, which is not told again. Ranges are moved
            // because the numbers are appended to whatever nested changes have queued: a range 2
            // to 4 becomes 5 to 7 when 5 numbers already wait.
            for (size_t j = i + 1; j < lot.size(); ++j)
                if (lot[j].Genre == GenresModificationListe::cSuppression) {
                    const size_t debut = FNumerosEnAttente.size();
                    FNumerosEnAttente.insert(FNumerosEnAttente.end(),
                                             numeros.begin() + std::ptrdiff_t(lot[j].Debut),
                                             numeros.begin() + std::ptrdiff_t(lot[j].Fin));
                    lot[j].Debut = debut;
                    lot[j].Fin = FNumerosEnAttente.size();
                }
            // Put in front, because these changes are older than those the handlers queued during
            // the delivery.
            FEnAttente.insert(FEnAttente.begin(), lot.begin() + std::ptrdiff_t(i + 1), lot.end());
        }
        throw;
    }
    // The lists keep their room for the next operation.
    if (FEnAttente.empty()) {
        // Done only when nothing new waits, as the swap would otherwise throw away queued changes.
        // Clearing a vector keeps its capacity, which the swap hands back to the members.
        lot.clear();
        numeros.clear();
        FEnAttente.swap(lot);
        FNumerosEnAttente.swap(numeros);
    }
}

// --- the interfacer ------------------------------------------------------------------------

TInterfaceurListe::TInterfaceurListe(TCustomXi* ATable)
    : TObjetInterfacable(true), FTable(ATable) {}

// The columns are stored first because the recomputation reads them back through GetColonnesTri.
void TInterfaceurListe::SetColonnesTri(TypeColonnesTri AColonnes) {
    FColonnesTri = AColonnes;
    if (FSurRecalculerTri) FSurRecalculerTri();
}

// Like the other forwarding methods, answers a neutral value (false, 0 or an empty list) when no
// callable is set, as after Detacher.
bool TInterfaceurListe::GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) {
    return FSurInfoCumul && FSurInfoCumul(ANumero, AInfo);
}

bool TInterfaceurListe::Deployer(Cardinal ANumero, bool ADeploye, void* AContexte,
                                 std::vector<Cardinal>& ANumeros) {
    // Emptied before the call, so that a refusal or a missing callable does not leave the caller
    // with the numbers of an earlier one.
    ANumeros.clear();
    return FSurDeployer && FSurDeployer(ANumero, ADeploye, AContexte, ANumeros);
}

bool TInterfaceurListe::DeployerListe(const std::vector<Cardinal>& ALignes, bool ADeploye,
                                      void* AContexte, std::vector<Cardinal>& ANumeros) {
    ANumeros.clear();
    return FSurDeployerListe && FSurDeployerListe(ALignes, ADeploye, AContexte, ANumeros);
}

bool TInterfaceurListe::DeployerTout(bool ADeploye, void* AContexte,
                                     std::vector<Cardinal>& ANumeros) {
    ANumeros.clear();
    return FSurDeployerTout && FSurDeployerTout(ADeploye, AContexte, ANumeros);
}

bool TInterfaceurListe::EstToutDeploye() {
    return FSurEstToutDeploye && FSurEstToutDeploye();
}

std::vector<Cardinal> TInterfaceurListe::GetNumerosFils(Cardinal ANumero, bool ADirectsSeulement,
                                                        bool AOrdreAffichage) {
    if (!FSurNumerosFils) return {};
    return FSurNumerosFils(ANumero, ADirectsSeulement, AOrdreAffichage);
}

Cardinal TInterfaceurListe::GetNumeroPere(Cardinal ANumero) {
    // 0 stands for no parent, here and throughout the table.
    return FSurNumeroPere ? FSurNumeroPere(ANumero) : 0;
}

bool TInterfaceurListe::ExisteFils(Cardinal ANumero) {
    return FSurExisteFils && FSurExisteFils(ANumero);
}

bool TInterfaceurListe::ArticleExiste(Cardinal ANumero) {
    return FTable != nullptr && FTable->ArticleExiste(ANumero);
}

void TInterfaceurListe::SetSelection(const std::vector<Cardinal>& ALignes) {
    if (FSelectionManagerLigneRef) FSelectionManagerLigneRef->Remplacer(ALignes);
}

void TInterfaceurListe::AjouterLigneSelection(Cardinal ALigne) {
    if (FSelectionManagerLigneRef) FSelectionManagerLigneRef->AjouterLigne(ALigne);
}

void TInterfaceurListe::RetirerLigneSelection(Cardinal ALigne) {
    if (FSelectionManagerLigneRef) FSelectionManagerLigneRef->RetirerLigne(ALigne);
}

void TInterfaceurListe::ActualiserSelection() {
    // Mode 2 is also what SupprimerArticles asks for, whereas RecalculerTri asks for mode 1. The
    // number goes unchanged to GetLignes.
    if (FSurActualiserSelection) FSurActualiserSelection(2);
}

bool TInterfaceurListe::AvecSelectionParReference() {
    return FSurAvecSelectionParReference && FSurAvecSelectionParReference();
}

// Cuts every way back to the table. The callables capture a bare pointer to it and the interfacer
// can outlive it through references held elsewhere, so this must run before the table is gone.
void TInterfaceurListe::Detacher() {
    FSurInfoCumul = nullptr;
    FSurDeployer = nullptr;
    FSurDeployerListe = nullptr;
    FSurDeployerTout = nullptr;
    FSurEstToutDeploye = nullptr;
    FSurNumerosFils = nullptr;
    FSurExisteFils = nullptr;
    FSurNumeroPere = nullptr;
    FSurActualiserSelection = nullptr;
    FSurRecalculerTri = nullptr;
    FSurAvecSelectionParReference = nullptr;
    FSurChangementColonnes = nullptr;
    FSelectionManagerLigneRef = nullptr;
    FIndexAffichage = nullptr;
    FTable = nullptr;
}

// --- the display table: life ---------------------------------------------------------------

TXiTableAffListe_::TXiTableAffListe_(const TDescriptionContenuXi& ADescription)
    : TCustomXi(ADescription) {
    FInterfaceur = Ref<TInterfaceurListe>(Creer<TInterfaceurListe>(this));
    FSelectionManager =
        std::make_unique<TSelectionManagerLigneRef>(static_cast<TTableClesReference*>(this));
    // Must come after the selection manager is made, because its address is copied into the
    // interfacer here.
    RemplirInterfaceur();
    // The hook holds the interfacer by plain pointer, without a reference, so it has to be taken
    // out of service before the interfacer is released.
    FHookModification = Creer<THookXiModification>(
        this, FInterfaceur.Get(),
        [this](const std::vector<Cardinal>& n) { AvantSuppressionArticles(n); });
    AjouterHook(FHookModification);
    // A table whose articles have no content gets no scratch records, and the three pointers stay
    // null.
    if (Description().TailleContenu > 0) {
        FTampon = AllouerBufferTmp(true);
        // EstLigneAffichee needs a line and its parent at the same time, while the calls it makes
        // may overwrite FTampon. Hence two records of their own.
        FTamponLigne = AllouerBufferTmp(true);
        FTamponPere = AllouerBufferTmp(true);
    }
}

// Each callable captures this table by plain pointer and remains valid only until the interfacer's
// Detacher.
void TXiTableAffListe_::RemplirInterfaceur() {
    TInterfaceurListe& i = *FInterfaceur;
    i.FSurInfoCumul = [this](Cardinal n, TypeInfoCumul& info) { return GetInfoCumul(n, info); };
    i.FSurDeployer = [this](Cardinal n, bool d, void* c, std::vector<Cardinal>& r) {
        return Deployer(n, d, c, r);
    };
    i.FSurDeployerListe = [this](const std::vector<Cardinal>& n, bool d, void* c,
                                 std::vector<Cardinal>& r) { return DeployerListe(n, d, c, r); };
    i.FSurDeployerTout = [this](bool d, void* c, std::vector<Cardinal>& r) {
        return DeployerTout(d, c, r);
    };
    i.FSurEstToutDeploye = [this] { return EstToutDeploye(); };
    i.FSurNumerosFils = [this](Cardinal n, bool directs, bool ordre) {
        return GetNumerosFils(n, directs, ordre);
    };
    i.FSurExisteFils = [this](Cardinal n) { return ExisteFils(n); };
    i.FSurNumeroPere = [this](Cardinal n) { return GetNumeroPere(n); };
    i.FSurActualiserSelection = [this](int32_t mode) { SynchroniserSelection(mode); };
    i.FSurRecalculerTri = [this] { RecalculerTri(); };
    i.FSelectionManagerLigneRef = FSelectionManager.get();
    i.FSurAvecSelectionParReference = [this] { return AvecSelectionParReference(); };
    i.SetSurChangementColonnes(
        TSurChangementColonnes::De<&TXiTableAffListe_::SurChangementColonnesRelais>(this));
}

void TXiTableAffListe_::AfterConstruction() {
    inherited::AfterConstruction();
    // Runs once the object is complete. Inside the constructor, virtual calls would not yet reach
    // a derived class.
    FInterfaceur->FNomClasseTable = ClassName();
}

void TXiTableAffListe_::BeforeDestruction() {
    inherited::BeforeDestruction();
    if (FDetache) return;
    // Raised before anything else, so that a second call does nothing and the destructor knows the
    // hook and the interfacer are already dealt with.
    FDetache = true;
    // Told while the interfacer is still attached and the articles are present, so the handler can
    // still question the table.
    if (const TSurDestructionTableAff handler = FInterfaceur->GetSurDestruction()) handler(this);
    // Taken off the table before it is freed, otherwise the table would keep calling a dead
    // object. Later steps therefore notify no change handler.
    RetirerHook(FHookModification);
    FHookModification->Detacher();
    FHookModification->Free();
    FHookModification = nullptr;
    // The remaining articles count as deleted, so whatever AvantSuppressionArticles does for a
    // deletion is done for them too.
    AvantSuppressionArticles(GetNumerosArticles());
    // Detached before the reference is dropped, since another holder may keep the interfacer
    // alive.
    FInterfaceur->Detacher();
    FInterfaceur = nullptr;
    FSelectionManager.reset();
}

TXiTableAffListe_::~TXiTableAffListe_() {
    // A table deleted without Free still leaves no hook or interfacer behind.
    if (!FDetache) {
        if (FHookModification) {
            RetirerHook(FHookModification);
            FHookModification->Free();
        }
        if (FInterfaceur) FInterfaceur->Detacher();
    }
    // The calculators hold lambdas on this table, some of which use the scratch records. They are
    // dropped before the records are released.
    FChampBool = nullptr;
    FChampTri = nullptr;
    FChampTriAvecParente = nullptr;
    for (void* tampon : {FTampon, FTamponLigne, FTamponPere})
        if (tampon != nullptr) LibererBufferTmp(tampon, true);
}

bool TXiTableAffListe_::ChercherInterface(const TGUID& AIID, void*& AObj) {
    // The interface belongs to the interfacer and not to the table, so the reference given to the
    // caller is counted there. Once the interfacer is gone, the request goes to the inherited
    // search.
    if (AIID == IInterfaceurListe::IID && FInterfaceur) {
        AObj = static_cast<IInterfaceurListe*>(FInterfaceur.Get());
        FInterfaceur->_AddRef();
        return true;
    }
    return inherited::ChercherInterface(AIID, AObj);
}

// --- declaring the fields ------------------------------------------------------------------

TInfoChamp* TXiTableAffListe_::ChampDeType(const String& ANom, PTypeInfo AType) const {
    if (ANom.empty()) return nullptr;
    TInfoChamp* c = ChampsRTTI::GetInfoChamp(GetInfosChamps(), ANom);
    // A null AType accepts a field of any type, as for the sort key. A wrong type gives the same
    // answer as an unknown name, so an optional field is then treated as absent.
    if (c == nullptr || (AType != nullptr && c->FTypeInfo != AType)) return nullptr;
    return c;
}

// Declared non-unique because several articles may share the same values: brothers, for example,
// have the same parent number.
TIndexComparaison_* TXiTableAffListe_::IndexSurChamps(std::vector<TInfoChamp*> AChamps) {
    return TIndexComparaison_::CreateAvecComparateur(
        this, TComparateurChamps::CreerDepuisInfosChamps(AChamps),
        TAuxDeclIndex::DeclIndexNonUnique, nullptr);
}

// Takes the pointer by reference and sets it to null, which is what makes the lazy getters build
// the index again at the next request. The index is unhooked first so that the table stops
// updating it.
void TXiTableAffListe_::LibererIndex(TIndexComparaison_*& AIndex) {
    if (AIndex == nullptr) return;
    RetirerHook(AIndex);
    AIndex->Free();
    AIndex = nullptr;
}

void TXiTableAffListe_::DeclarerChampTri(const String& APere, const String& ACumul,
                                         const String& AAFils, const String& ADeploye,
                                         const String& ACleTri, const String& AVisible) {
    // Checked before any member changes: when the name is unknown, the exception leaves the
    // previous declaration as it was.
    TInfoChamp* cle = ChampDeType(ACleTri, nullptr);
    // The display index and the sort keys stand on it.
    if (cle == nullptr)
        throw EExceptionErreurCreationIndex(
            Format(RS_ErreurCreationIndexChampInexistant_S, {ACleTri}));
    TInfoChamp* pere = ChampDeType(APere, TypeInfo<Cardinal>());
    // The child index is sorted on the parent field, so it is kept only if that field is the same.
    if (pere != FInfoChampPere) LibererIndex(FIndexFils);
    FInfoChampPere = pere;
    FInfoChampCumul = ChampDeType(ACumul, TypeInfo<Boolean>());
    FInfoChampAFils = ChampDeType(AAFils, TypeInfo<Boolean>());
    FInfoChampDeploye = ChampDeType(ADeploye, TypeInfo<Boolean>());
    FInfoChampVisible = ChampDeType(AVisible, TypeInfo<Boolean>());
    FInfoChampTri = cle;
    // Dropped here and rebuilt by GetChampBool, since it is tied to the previous visibility and
    // parent fields.
    FChampBool = nullptr;
    FAvecCumul = FInfoChampCumul != nullptr;
    // A parent name of no Cardinal field is no parent: the table is then no tree.
    FInterfaceur->SetArbre(pere != nullptr);

    TProcModeIndex_ mode;
    TFiltreChampBool* filtre = nullptr;
    // An empty name is passed when no visibility field is declared. The call fills in the mode and
    // the filter used by the display index below.
    CreerFiltreChampBool(FInfoChampVisible ? FInfoChampVisible->FNomChamp : String(), false, mode,
                         filtre);
    TIndexComparaison_* ancien = FInterfaceur->GetIndexAffichage();
    // The previous display index would be kept up to date for nothing.
    if (ancien != nullptr) LibererIndex(ancien);
    // The index sorts on the stored sort field and not on the columns, so a change of columns only
    // shows once RecalculerTri has rewritten that field.
    FInterfaceur->SetIndexAffichage(TIndexComparaison_::CreateAvecComparateur(
        this, TComparateurChamps::CreerDepuisInfosChamps({cle}), mode, filtre));
    // This index ends with the sort field, so it no longer fits once that field has been declared
    // again.
    if (FIndexCle != nullptr) LibererIndex(FIndexCle);

    auto comparer = [this](const void* a, const void* b) { return ComparerArticles(a, b); };
    FChampTri = XiObj::CreerChampTri(this, cle, comparer,
                                     [this](TChampTri::TOrdreOctets& o) { return OrdreOctets(o); });
    FChampTriAvecParente =
        pere == nullptr ? nullptr : XiObj::CreerChampTriAvecParente(this, cle, pere, comparer);
}

void TXiTableAffListe_::DeclarerChampsReference(const std::vector<String>& ANoms) {
    auto champs = std::make_unique<TChampsReference>(*GetInfosChamps(), ANoms);
    // The old indexes are built on the old reference fields and must go before the new fields
    // replace them.
    LibererIndex(FIndexCle);
    for (TIndexComparaison_*& index : FIndexReference)
        LibererIndex(index);
    // One empty slot for each reference field, filled by GetIndexReference on first use. The count
    // is read here because champs may be moved away on the next statement.
    FIndexReference.assign(champs->Nombre(), nullptr);
    FChampsReference = champs->Nombre() > 0 ? std::move(champs) : nullptr;
}

// --- order and visibility ------------------------------------------------------------------

void TXiTableAffListe_::RecalculerTri() {
    IChampTri* tri = GetChampTri();
    // There is nothing to compute until DeclarerChampTri has run.
    if (tri == nullptr) return;
    tri->Calculer();
    // The new order moves lines, so the selection, which is kept by key, is converted to lines
    // again.
    SynchroniserSelection(1);
}

void TXiTableAffListe_::RecalculerChampBool() {
    // EstLigneAffichee raises this flag at the first line it examines. Lowering it at the end lets
    // the next computation expand the selection's ancestors once more. Needs a declared visibility
    // field, which SetArbre makes sure of through AvecChampBool.
    const TRemiseAFaux fin(FAncetresDeployes);
    GetChampBool()->Calculer();
}

// Compares on up to two sort columns, where -1 means none. The first column for which
// ComparerSurColonne answers true settles the order, even with a result of 0. With columns 3 and
// -1 and a descending first key, a result of 1 on column 3 comes back as -1.
Integer TXiTableAffListe_::ComparerLignes(const void* A, const void* B) {
    const TypeColonnesTri colonnes = FInterfaceur->GetColonnesTri();
    Integer resultat = 0;
    for (Integer cle = 1; cle <= 2; ++cle) {
        const Integer colonne = colonnes[size_t(cle - 1)];
        if (colonne != -1 && ComparerSurColonne(A, B, colonne, resultat))
            return resultat * GetSensTri(cle);
    }
    // Reached when neither column has settled it. The tie-break, column -2, is applied without a
    // direction.
    resultat = 0;
    if (!ComparerSurColonne(A, B, -2, resultat)) return 0;
    return resultat;
}

// Answers that there is no byte key. A class that can give one has to sort its bytes in the same
// order as ComparerSurColonne.
bool TXiTableAffListe_::CleOctetsSurColonne(const void*, Integer, std::string_view&) {
    return false;
}

bool TXiTableAffListe_::OrdreOctets(TChampTri::TOrdreOctets& AOrdre) {
    // The column that ComparerLignes asks first decides alone, even on equal keys; the
    // tie-break column has no direction.
    const TypeColonnesTri colonnes = FInterfaceur->GetColonnesTri();
    Integer colonne = -2;
    AOrdre.Sens = 1;
    // Stops at the first column that is set. With columns -1 and 5 it keeps column 5 with the
    // direction of the second key; with none set, it stays on -2, ascending.
    for (Integer cle = 1; cle <= 2 && colonne == -2; ++cle)
        if (colonnes[size_t(cle - 1)] != -1) {
            colonne = colonnes[size_t(cle - 1)];
            AOrdre.Sens = GetSensTri(cle);
        }
    // The column is captured by value, so the key function keeps to it even if the columns change
    // later.
    AOrdre.Cle = [this, colonne](const void* AContenu, std::string_view& ACle) {
        return CleOctetsSurColonne(AContenu, colonne, ACle);
    };
    return true;
}

Integer TXiTableAffListe_::GetSensTri(Integer ACle) {
    // Only a negative direction is descending; 0 counts as ascending. Any key other than 2 reads
    // the first direction.
    return FInterfaceur->GetSensTris()[size_t(ACle == 2 ? 1 : 0)] < 0 ? -1 : 1;
}

void TXiTableAffListe_::SetIndexAffichage(TIndexComparaison_* AIndex) {
    FInterfaceur->SetIndexAffichage(AIndex);
}

TIndexComparaison_* TXiTableAffListe_::GetIndexAffichage() {
    // The interfacer is null once BeforeDestruction has run. The line methods below then answer 0.
    return FInterfaceur ? FInterfaceur->GetIndexAffichage() : nullptr;
}

Integer TXiTableAffListe_::GetNombreLignes() {
    TIndexComparaison_* index = GetIndexAffichage();
    return index ? index->GetNombre() : 0;
}

Cardinal TXiTableAffListe_::GetNumeroALaLigne(Integer ALigne) {
    TIndexComparaison_* index = GetIndexAffichage();
    return index ? index->GetNumeroAuRang(ALigne) : 0;
}

Integer TXiTableAffListe_::GetLigneDuNumero(Cardinal ANumero) {
    TIndexComparaison_* index = GetIndexAffichage();
    return index ? index->GetRangDuNumero(ANumero) : 0;
}

IChampTri* TXiTableAffListe_::GetChampTri() {
    // Chosen at each call, so SetArbre can switch between tree order and flat order without
    // declaring the fields again.
    if (EstArbre() && FChampTriAvecParente) return FChampTriAvecParente.Get();
    return FChampTri.Get();
}

IMajChampBool* TXiTableAffListe_::GetChampBool() {
    // Built on first use and kept until the fields are declared again. Stays null without a
    // visibility field, which EstLigneAffichee takes to mean that everything is shown.
    if (!FChampBool && FInfoChampVisible != nullptr) {
        auto calcul = [this](Cardinal n, const void*) { return EstLigneAffichee(n); };
        FChampBool = FInfoChampPere != nullptr
                         ? XiObj::CreerCalculChampBoolAvecParente(this, FInfoChampVisible,
                                                                  FInfoChampPere, calcul)
                         : XiObj::CreerCalculChampBool(this, FInfoChampVisible, calcul);
    }
    return FChampBool.Get();
}

// Decides whether a line is shown: it must pass the filter and, in a tree, its parent must be both
// expanded and shown.
bool TXiTableAffListe_::EstLigneAffichee(Cardinal ANumero) {
    if (GetChampBool() == nullptr) return true;
    // Done once per computation and before the line is read, because it can change the expand
    // state of parents that the test below relies on.
    if (EstArbre() && !FAncetresDeployes) {
        DeployerAncetresSelection();
        FAncetresDeployes = true;
    }
    if (!LireArticle(ANumero, FTamponLigne)) return false;
    if (!FiltrerArticle(FTamponLigne)) return false;
    const Cardinal pere = FInfoChampPere ? FInfoChampPere->GetCardinal(FTamponLigne) : 0;
    if (pere == 0 || !EstArbre()) return true;
    if (!LireArticle(pere, FTamponPere)) return false;
    const bool deploye = FInfoChampDeploye && FInfoChampDeploye->GetBoolean(FTamponPere);
    // Reads the parent's stored visibility instead of climbing the whole chain, so a parent must
    // be computed before its children. A child of an expanded but hidden parent is hidden.
    return deploye && FInfoChampVisible->GetBoolean(FTamponPere);
}

// Expands the parents of the selected articles so that a selected line is not lost inside a
// collapsed branch.
void TXiTableAffListe_::DeployerAncetresSelection() {
    if (!FSelectionManager || !AvecSelectionParReference()) return;
    std::unordered_set<Cardinal> vus;
    std::vector<Cardinal> ancetres;
    for (const TypeCleReference& cle : FSelectionManager->GetCles(false)) {
        const Cardinal numero = GetNumeroDeCle(cle);
        // An article that cannot be read or that the filter rejects would not be shown anyway, so
        // its ancestors are left as they are.
        if (!LireArticle(numero, FTampon) || !FiltrerArticle(FTampon)) continue;
        // The set is shared by all keys: the climb stops at an ancestor already met, since those
        // above it are already listed. This also ends a parent chain that loops.
        for (Cardinal p = GetNumeroPere(numero); p != 0 && vus.insert(p).second;
             p = GetNumeroPere(p))
            ancetres.push_back(p);
    }
    if (FInfoChampDeploye == nullptr || ancetres.empty()) return;
    TIndexComparaison_* fils = GetIndexFils();
    if (fils != nullptr) ancetres = fils->TrierNumeros(ancetres, true);
    for (const Cardinal n : ancetres)
        if (SetDeploye(n, FTampon, true)) ApresDeploiement(n, FTampon, true);
}

// --- parents, children, expand state ------------------------------------------------------

bool TXiTableAffListe_::AFils(Cardinal ANumero, const void* AContenu) {
    // The declared field has priority. Without it, the answer comes from the cumul levels: a line
    // below the deepest level has children.
    if (FInfoChampAFils != nullptr) return FInfoChampAFils->GetBoolean(AContenu);
    if (FSansFilsParCumul) return false;
    TypeInfoCumul info;
    // GetInfoCumul reads this article into FTampon, so a caller must not keep another article
    // there across this call.
    return GetInfoCumul(ANumero, info) && info.FLevel != info.FLevelMax;
}

void TXiTableAffListe_::ApresDeploiement(Cardinal, const void*, bool) {}

bool TXiTableAffListe_::GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) {
    if (FInfoChampCumul == nullptr || !EstArbre()) return false;
    if (!LireArticle(ANumero, FTampon) || !FInfoChampCumul->GetBoolean(FTampon)) return false;
    TypeInfoCumul info;
    RemplirInfoCumul(info, ANumero, FTampon);
    // AInfo is written only on success; on a refusal the caller's value is untouched.
    AInfo = std::move(info);
    return true;
}

bool TXiTableAffListe_::SetDeploye(Cardinal ANumero, void* ABuffer, bool ADeploye) {
    if (FInfoChampDeploye == nullptr || !LireArticle(ANumero, ABuffer)) return false;
    // True is returned only for a real change, so callers know whether visibility has to be
    // recomputed. A line without children is refused.
    if (!AFils(ANumero, ABuffer) || FInfoChampDeploye->GetBoolean(ABuffer) == ADeploye)
        return false;
    FInfoChampDeploye->SetBoolean(ABuffer, ADeploye);
    Modifier(ANumero, ABuffer);
    return true;
}

bool TXiTableAffListe_::Deployer(Cardinal ANumero, bool ADeploye, void* AContexte,
                                 std::vector<Cardinal>& ANumeros) {
    if (!ArticleExiste(ANumero) || FInfoChampDeploye == nullptr) return false;
    // The expanded line and the visibility it changes are told together, once both are made.
    const TOperationXi operation(*this);
    // A record of its own and not FTampon, which AFils may overwrite, because ApresDeploiement
    // still needs the line after visibility is recomputed. Declared after the operation, it is
    // released before the operation ends.
    TBufferTmp buffer(*this);
    const bool change = SetDeploye(ANumero, buffer.Get(), ADeploye);
    if (change) RecalculerVisibilite(AContexte, ANumeros);
    // Called here even when nothing changed, whereas DeployerListe calls it only for the lines it
    // did change.
    ApresDeploiement(ANumero, buffer.Get(), ADeploye);
    return change;
}

bool TXiTableAffListe_::DeployerListe(const std::vector<Cardinal>& ANumeros, bool ADeploye,
                                      void* AContexte, std::vector<Cardinal>& ANumerosApres) {
    if (FInfoChampDeploye == nullptr) return false;
    const TOperationXi operation(*this);
    TBufferTmp buffer(*this);
    bool change = false;
    for (const Cardinal n : ANumeros)
        if (SetDeploye(n, buffer.Get(), ADeploye)) {
            change = true;
            ApresDeploiement(n, buffer.Get(), ADeploye);
        }
    // Visibility is recomputed once for the whole list and not for each line. If nothing changed,
    // ANumerosApres is left alone.
    if (change) RecalculerVisibilite(AContexte, ANumerosApres);
    return change;
}

bool TXiTableAffListe_::DeployerTout(bool ADeploye, void* AContexte,
                                     std::vector<Cardinal>& ANumeros) {
    // Lines without children need no sorting out here, as SetDeploye refuses them.
    return DeployerListe(GetNumerosArticles(), ADeploye, AContexte, ANumeros);
}

// Recomputes visibility after an expand or collapse. Without the raised flag, collapsing a parent
// of a selected line would be undone at once by DeployerAncetresSelection.
void TXiTableAffListe_::RecalculerVisibilite(void* AContexte, std::vector<Cardinal>& ANumeros) {
    // The selection's ancestors are not expanded again meanwhile.
    FAncetresDeployes = true;
    {
        const TRemiseAFaux fin(FAncetresDeployes);
        if (IMajChampBool* visibilite = GetChampBool()) visibilite->Calculer();
    }
    ANumeros = GetNumerosApresDeploiement(AContexte);
}

std::vector<Cardinal> TXiTableAffListe_::GetNumerosApresDeploiement(void*) {
    return {};
}

bool TXiTableAffListe_::EstToutDeploye() {
    if (FInfoChampDeploye == nullptr) return false;
    // Stays false if no article could be read, so an empty table does not count as fully expanded.
    bool un = false;
    TIterateurCreation it = GetIterateurCreation();
    while (it.Suivant()) {
        if (!LireArticle(it.Courant, FTampon)) continue;
        un = true;
        // Lines without children are ignored; one collapsed parent is enough to answer false.
        if (AFils(it.Courant, FTampon) && !FInfoChampDeploye->GetBoolean(FTampon)) return false;
    }
    return un;
}

TIndexComparaison_* TXiTableAffListe_::GetIndexFils() {
    // Built on first request. Stays null without a parent field, and the child methods then answer
    // that there are no children.
    if (FIndexFils == nullptr && FInfoChampPere != nullptr)
        FIndexFils = IndexSurChamps({FInfoChampPere});
    return FIndexFils;
}

std::vector<Cardinal> TXiTableAffListe_::GetNumerosFils(Cardinal ANumero, bool ADirectsSeulement,
                                                        bool AOrdreAffichage) {
    std::vector<Cardinal> numeros;
    TIndexComparaison_* index = GetIndexFils();
    if (index == nullptr) return numeros;
    TBufferTmp cle(*this);
    auto enfants = [&](Cardinal APere) {
        // Only the parent field of the scratch record is filled in, which is enough since the
        // search compares just the first field.
        FInfoChampPere->SetCardinal(cle.Get(), APere);
        return index->GetNumerosCorrespondants(cle.Get(), 1);
    };
    if (ADirectsSeulement) {
        numeros = enfants(ANumero);
    } else {
        // Depth first without recursion: each child, then its descendants; a number met
        // again (a parent chain that loops) is not walked twice.
        std::unordered_set<Cardinal> vus{ANumero};
        std::vector<std::pair<std::vector<Cardinal>, size_t>> pile;
        pile.emplace_back(enfants(ANumero), 0);
        while (!pile.empty()) {
            auto& [freres, suivant] = pile.back();
            if (suivant == freres.size()) {
                pile.pop_back();
                continue;
            }
            // The number is copied and the position advanced before anything is pushed:
            // emplace_back may move the stack and leave freres and suivant dangling. If 1 has
            // children 2 and 3, and 2 has child 4, the result is 2, 4, 3.
            const Cardinal n = freres[suivant++];
            // The starting number is in the set from the beginning, so a loop that leads back to
            // it does not list it among its own descendants.
            if (!vus.insert(n).second) continue;
            numeros.push_back(n);
            pile.emplace_back(enfants(n), 0);
        }
    }
    TIndexComparaison_* affichage = GetIndexAffichage();
    if (AOrdreAffichage && affichage != nullptr) numeros = affichage->TrierNumeros(numeros, false);
    return numeros;
}

bool TXiTableAffListe_::ExisteFils(Cardinal ANumero) {
    TIndexComparaison_* index = GetIndexFils();
    if (index == nullptr) return false;
    TBufferTmp cle(*this);
    FInfoChampPere->SetCardinal(cle.Get(), ANumero);
    LeafNodeRef position;
    // Stops at the first match, without gathering the children as GetNumerosFils does.
    return index->ChercherPremier(cle.Get(), 1, position);
}

Integer TXiTableAffListe_::GetNombreFils(Cardinal ANumero) {
    TIndexComparaison_* index = GetIndexFils();
    if (index == nullptr) return 0;
    TBufferTmp cle(*this);
    FInfoChampPere->SetCardinal(cle.Get(), ANumero);
    LeafNodeRef position;
    return index->CompterCorrespondants(cle.Get(), 1, position);
}

Cardinal TXiTableAffListe_::GetNumeroPere(Cardinal ANumero) {
    if (FInfoChampPere == nullptr) return 0;
    const void* contenu = GetContenu(ANumero);
    // An article that has no content to read answers 0, the same as one at the root.
    return contenu ? FInfoChampPere->GetCardinal(contenu) : 0;
}

bool TXiTableAffListe_::EstArbre() {
    return FInterfaceur && FInterfaceur->EstArbre();
}

void TXiTableAffListe_::SetArbre(bool AArbre) {
    // Set first because both computations read EstArbre. Visibility is redone before the order,
    // whose last step restates the selection by line.
    FInterfaceur->SetArbre(AArbre);
    if (AvecChampBool()) RecalculerChampBool();
    if (AvecChampTri()) RecalculerTri();
}

void TXiTableAffListe_::SurChangementColonnes(const std::vector<String>&) {}

// Does nothing here. It is called with the numbers concerned before a deletion, before an emptying
// and before the table is destroyed.
void TXiTableAffListe_::AvantSuppressionArticles(const std::vector<Cardinal>&) {}

void TXiTableAffListe_::Vider() {
    // Outside an operation the handler is told first, while the articles are still present. Inside
    // one, the hook's Vidage queues the news until the operation ends. A call made by the handler
    // during the announcement returns without emptying.
    if (FHookModification != nullptr && !EnOperation() && !FHookModification->AnnoncerVidage())
        return;
    inherited::Vider();
}

void TXiTableAffListe_::ApresOperations() {
    if (FHookModification != nullptr) FHookModification->Livrer();
}

bool TXiTableAffListe_::SupprimerArticles(const std::vector<Cardinal>& ANumeros) {
    const bool resultat = inherited::SupprimerArticles(ANumeros);
    // Comes after the deletion, so that the lines are worked out on what remains. It runs whatever
    // the result.
    SynchroniserSelection(2);
    return resultat;
}

// --- selection by reference line ---------------------------------------------------------

ISelectionManagerListe* TXiTableAffListe_::SelectionGrille() {
    // A plain pointer on which the caller holds no reference, unlike GetSelectionManager.
    return FInterfaceur ? FInterfaceur->GetSelectionManager().Get() : nullptr;
}

Ref<ISelectionManagerListe> TXiTableAffListe_::GetSelectionManager() {
    return FInterfaceur ? FInterfaceur->GetSelectionManager() : nullptr;
}

// Converts the selection kept by key into lines and hands them to the grid's selection manager.
// Does nothing when selection by reference is off.
void TXiTableAffListe_::SynchroniserSelection(int32_t AMode) {
    if (!AvecSelectionParReference() || !FSelectionManager) return;
    const Ref<ISelectionManagerListe> grille = GetSelectionManager();
    if (grille) grille->AjouterLignesSelection(FSelectionManager->GetLignes(AMode));
}

TypeCleReference TXiTableAffListe_::GetCleArticle(const void* AContenu) const {
    // Without reference fields the key is empty, and GetNumeroDeCle in turn answers 0.
    return FChampsReference ? FChampsReference->GetCleArticle(AContenu) : TypeCleReference{};
}

TypeCleReference TXiTableAffListe_::GetCleDuNumero(Cardinal ANumero) {
    const void* contenu = FChampsReference ? GetContenu(ANumero) : nullptr;
    return contenu ? GetCleArticle(contenu) : TypeCleReference{};
}

TypeCleReference TXiTableAffListe_::GetCleALaLigne(Cardinal ALigne) {
    return GetCleDuNumero(GetNumeroALaLigne(Integer(ALigne)));
}

// Finds the article for a key, first by all reference fields, then by a single one. A key with
// more parts than there are reference fields is refused. FTampon is overwritten.
Cardinal TXiTableAffListe_::GetNumeroDeCle(const TypeCleReference& ACle) {
    if (!FChampsReference || ACle.size() > FChampsReference->Nombre()) return 0;
    FChampsReference->EcrireCle(FTampon, ACle);
    // The index has one field more than the key, so the search is limited to the reference fields:
    // with 2 of them, it compares 2 fields out of 3.
    if (TIndexComparaison_* index = GetIndexCle())
        if (const Cardinal n = index->ChercherNumero(FTampon, Integer(FChampsReference->Nombre())))
            return n;
    return AvecIndexReference() ? ChercherNumeroParReference(ACle, FTampon) : 0;
}

Cardinal TXiTableAffListe_::GetLigneDeCle(const TypeCleReference& ACle) {
    return Cardinal(GetLigneDuNumero(GetNumeroDeCle(ACle)));
}

TIndexComparaison_* TXiTableAffListe_::GetIndexCle() {
    if (FIndexCle == nullptr && FChampsReference && FInfoChampTri != nullptr) {
        std::vector<TInfoChamp*> champs = FChampsReference->Champs();
        // The sort field comes last, so articles with the same key are ranked by display order.
        champs.push_back(FInfoChampTri);
        FIndexCle = IndexSurChamps(std::move(champs));
    }
    return FIndexCle;
}

TIndexComparaison_* TXiTableAffListe_::GetIndexReference(size_t AIndice) {
    if (AIndice >= FIndexReference.size()) return nullptr;
    // A reference to the slot itself, so that the index built on the next statement is kept for
    // later calls.
    TIndexComparaison_*& index = FIndexReference[AIndice];
    if (index == nullptr) index = IndexSurChamps({FChampsReference->Champ(AIndice)});
    return index;
}

TIndexComparaison_* TXiTableAffListe_::GetIndexReferencePourCle(const TypeCleReference& ACle) {
    size_t position = 0;
    // Looks for the last part of the key that is not 0. The key 5, 0, 8, 0 gives position 2; if no
    // part is set, position 0 is used.
    for (size_t i = ACle.size(); i-- > 0;)
        if (ACle[i] != 0) {
            position = i;
            break;
        }
    return GetIndexReference(position);
}

// Looks for an article that matches on one reference field only and that the filter accepts.
// ABuffer must already hold the key, as GetNumeroDeCle writes it.
Cardinal TXiTableAffListe_::ChercherNumeroParReference(const TypeCleReference& ACle,
                                                       const void* ABuffer) {
    TIndexComparaison_* index = GetIndexReferencePourCle(ACle);
    if (index == nullptr) return 0;
    TEnumerateurXi_ e;
    e.InitRecherche(index, ABuffer, 1);
    // Matches are adjacent in the index, so the walk ends at the first article with another value.
    while (e.MoveNext() && e.CorrespondAuCourant(ABuffer, 1))
        if (FiltrerArticle(GetContenu(e.Courant))) return e.Courant;
    return 0;
}

bool TXiTableAffListe_::AvecIndexReference() const {
    // With a single field, the fallback would search the same field that the key index has just
    // searched.
    return FIndexReference.size() > 1;
}
