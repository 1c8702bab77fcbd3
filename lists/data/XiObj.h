#pragma once
// The Xi article store: tables of numbered articles with hooks that follow and may refuse
// every change, sorted indexes over a B-tree, nested transactions, and the computed fields
// (sort keys, boolean fields, filters) that the display tables index.

#include "foundation/containers/AllocateurObjets.h"
#include "foundation/containers/BTree.h"
#include "foundation/containers/CollectionTransactionnelle.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "lists/data/XiType.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class TCustomXi;
class TComparateurChamps;
class TFiltreChampBool;
class TIndexCreation_;
class TInfoChamp;
class TInfosChamps;
class TInfosTransaction;
struct TProcModeIndex_;

// "Article inexistant"
extern const TChaineRessource RS_ArticleInexistant;
// "Aucune transaction en cours"
extern const TChaineRessource RS_AucuneTransactionXi;
// "Erreur de tri (parenté cyclique) : article %0:d"
extern const TChaineRessource RS_ParenteCycliqueXi_D;
extern const TChaineRessource RS_ErreurTri;
extern const TChaineRessource RS_ErreurTriModeIndexation;
extern const TChaineRessource RS_ErreurTriDoublon;
extern const TChaineRessource RS_ErreurTriNumeros;

// Raised when a table is asked for the record of a number it does not hold; it keeps the
// table (not owned) and the number.
class EExceptionArticleInexistant : public Exception {
    KT_EXCEPTION(EExceptionArticleInexistant, Exception)
public:
    EExceptionArticleInexistant(const TObject* ATable, uint32_t ANumero);
    const TObject* Table = nullptr;
    uint32_t Numero = 0;
};

// Result codes of Ajouter, Modifier and SupprimerArticles (DernierCodeErreur).
namespace CodesXi {
constexpr Integer cAjoutFait = 1;
constexpr Integer cFait = 0;
constexpr Integer cAjoutRefuse = -2;
constexpr Integer cSuppressionInexistant = -3;
constexpr Integer cModificationInexistant = -4;
constexpr Integer cModificationRefusee = -5;
// A hook refused a deletion.
constexpr Integer cSuppressionRefusee = -6;
// No 32-bit number is left above the base for a new article.
constexpr Integer cNumerosEpuises = -7;
} // namespace CodesXi

// The articles by slot (number - base - 1), each at a fixed place of its slot in chunks
// that never move: a number's article is found from its slot without a table of pointers,
// and a free slot keeps its room for the next article of that number (free numbers are
// reused lowest first). Chunk c holds cPremierBloc << c slots, so a small table takes
// little and a large one few chunks. A slot below Taille() holds a header; its Stamp is
// cLibre while no article lives there.
class TArticlesXi {
public:
    static constexpr int32_t cLibre = -1;

    explicit TArticlesXi(const TDescripteurObjetsBruts& AArticle);
    ~TArticlesXi();
    TArticlesXi(const TArticlesXi&) = delete;
    TArticlesXi& operator=(const TArticlesXi&) = delete;

    TArticleXi_* Emplacement(uint32_t ASlot) const {
        const uint32_t q = (ASlot >> cBitsPremierBloc) + 1;
        const int c = 31 - __builtin_clz(q);
        const uint32_t debut = ((uint32_t(1) << c) - 1) << cBitsPremierBloc;
        return reinterpret_cast<TArticleXi_*>(FBlocs[c] + size_t(ASlot - debut) * FTaille);
    }
    // The slots that hold a header.
    uint32_t Taille() const { return FNombre; }
    bool Vivant(uint32_t ASlot) const {
        return ASlot < FNombre && Emplacement(ASlot)->Stamp != cLibre;
    }
    // A new article in a free slot (or the slot that follows the last), in its initial
    // state.
    TArticleXi_* Construire(uint32_t ASlot);
    // The article of a slot ends; its room stays, marked free.
    void Detruire(TArticleXi_* AArticle);
    // Every article ends and the chunks go back.
    void Vider();

private:
    static constexpr int cBitsPremierBloc = 4;
    static constexpr size_t cNbBlocs = 33 - cBitsPremierBloc;
    size_t TailleBloc(int c) const { return (size_t(1) << (c + cBitsPremierBloc)) * FTaille; }

    TDescripteurObjetsBruts FArticle;
    size_t FTaille;
    uint32_t FNombre = 0;
    char* FBlocs[cNbBlocs] = {};
};

// What follows a table: told before every change (and may refuse it) and after it.
class THookXi : public TObjetInterfacable {
    KT_CLASSE(THookXi, TObjetInterfacable)
public:
    explicit THookXi(TCustomXi* ATable) : TObjetInterfacable(false), FTable(ATable) {}

    virtual bool AvantAjout(Cardinal ANumero, const void* AContenu);
    virtual void ApresAjout(Cardinal ANumero);
    virtual bool AvantModification(Cardinal ANumero, const void* AActuel, const void* ANouveau);
    virtual void ApresModification(Cardinal ANumero);
    virtual bool AvantSuppression(const std::vector<Cardinal>& ANumeros);
    // The articles are still readable.
    virtual void SuppressionArticles(const std::vector<Cardinal>& ANumeros);
    virtual void ApresSuppression(const std::vector<Cardinal>& ANumeros);
    virtual void Vidage();
    // The hook's backup for a level that materialises (the table frees it), or null.
    virtual TObject* DebutTransaction() = 0;
    virtual void AnnulerTransaction(TObject* ASauvegarde) = 0;
    virtual void ValiderTransaction(TObject* ASauvegarde) = 0;
    // 1 once the record's key was made unique, else 0.
    virtual Integer RendreCleUnique(void* AContenu);

    TCustomXi* Table() const { return FTable; }

protected:
    TCustomXi* FTable;
};

// --- the table ---------------------------------------------------------------------------------

// Steps through the live numbers in ascending order.
struct TIterateurCreation {
    const TCustomXi* Table = nullptr;
    Cardinal Courant = 0;
    bool Suivant();
};

class TCustomXi : public TObjetInterfacable {
    KT_CLASSE(TCustomXi, TObjetInterfacable)
public:
    explicit TCustomXi(const TDescriptionContenuXi& ADescription);
    ~TCustomXi() override;
    TCustomXi(const TCustomXi&) = delete;
    TCustomXi& operator=(const TCustomXi&) = delete;

    virtual void ValiderTransaction();
    virtual void AnnulerTransaction();
    virtual bool Modifier(Cardinal ANumero, const void* AContenu);
    virtual void GetArticleVide(void* AContenu) const;
    virtual bool VerifierChamps(const void* AContenu, const std::vector<TInfoChamp*>& AChamps,
                                Integer ALimite) const;
    // Each number once; duplicates in the array count once.
    virtual bool SupprimerArticles(const std::vector<Cardinal>& ANumeros);
    virtual TCustomXi* DebutTransaction();
    virtual void Vider();

    // The table takes the hook; a sorted index registers itself.
    void AjouterHook(THookXi* AHook);
    void RetirerHook(THookXi* AHook);
    Integer NombreHooks() const { return Integer(FHooks.size()); }

    Integer GetNombreArticles() const { return FNombre; }
    bool ArticleExiste(Cardinal ANumero) const;
    // Missing article by mode: 0 null, 1 EExceptionArticleInexistant, 2 and 3 the default
    // article, other values null.
    TArticleXi_* GetArticle(Cardinal ANumero, Integer AMode) const;
    bool LireArticle(Cardinal ANumero, void* AContenu) const;
    // The record of a live article, else null.
    const void* GetContenu(Cardinal ANumero) const {
        const TArticleXi_* a = GetArticle(ANumero, 0);
        return a ? ContenuDe(a) : nullptr;
    }
    std::vector<Cardinal> GetNumerosArticles() const;
    TIterateurCreation GetIterateurCreation() const { return {this, FBase}; }
    const TInfosChamps* GetInfosChamps() const;
    const TInfosChamps* GetChamps() const { return GetInfosChamps(); }
    Cardinal NumeroDeContenu(const void* AContenu) const {
        return reinterpret_cast<const TArticleXi_*>(static_cast<const char*>(AContenu) -
                                                    FDescription.OffsetContenu)
            ->Numero;
    }
    void* ContenuDe(const TArticleXi_* AArticle) const {
        return const_cast<char*>(reinterpret_cast<const char*>(AArticle)) +
               FDescription.OffsetContenu;
    }

    // Ask the memory of a number's slot, or of its article (its slot read), ahead of its
    // use by a loop that goes over numbers in no memory order. Nothing for a free number.
    void PrechargerEmplacement(Cardinal ANumero) const;
    void PrechargerArticle(Cardinal ANumero) const;

    // The number, or 0 (DernierCodeErreur says why).
    Cardinal Ajouter(const void* AContenu);
    bool SupprimerArticle(Cardinal ANumero) { return SupprimerArticles({ANumero}); }

    void InitialiserArticle(void* AContenu) const { FDescription.Initialiser(AContenu); }
    void CopierArticle(const void* ASource, void* ADestination) const {
        FDescription.Copier(ASource, ADestination);
    }
    // A record-sized buffer holding an initial record (a record with texts cannot be all
    // zero bytes here, so the buffer is always initialised); LibererBufferTmp always
    // finalises it, whatever AReset says.
    void* AllouerBufferTmp(bool AZero);
    void LibererBufferTmp(void* ABuffer, bool AReset);

    bool EstEnTransaction() const { return FNbNiveauxEnAttente > 0 || FNiveau != nullptr; }
    // True while a change or a computation over many changes (TOperationXi) runs.
    bool EnOperation() const { return FProfondeurOperations > 0; }

    // As XiObj::CreerFiltreChampBool on this table.
    void CreerFiltreChampBool(const String& ANom, bool AUnique, TProcModeIndex_& AMode,
                              TFiltreChampBool*& AFiltre) const;

    Cardinal NumeroBase() const { return FBase; }
    THookXi* DernierRefus() const { return FDernierRefus; }
    Integer DernierCodeErreur() const { return FDernierCodeErreur; }
    TIndexCreation_* IndexCreation() const { return FIndexCreation; }
    // The free positions (number - base), ascending.
    const TEnsemble_Transactionnel& Libres() const { return FLibres; }
    const TDescriptionContenuXi& Description() const { return FDescription; }

protected:
    // The outermost operation has ended, with the table whole: what its changes must tell
    // goes out from here, and a change made from here is an operation of its own.
    virtual void ApresOperations() {}

    Cardinal FBase = 0;

private:
    friend struct TIterateurCreation;
    friend class TOperationXi;

    // Numbers base + 1 .. base + this are live or free.
    Integer PlageUtilisee() const { return FNombre + FLibres.Count(); }
    bool NumeroSuivant(Cardinal& ANumero) const;
    void Materialiser();
    TArticleXi_* NouvelArticle(uint32_t ASlot);
    void DetruireArticle(TArticleXi_* AArticle);
    // A backup copy of an article, and its return to the article's slot (the copy freed).
    TArticleXi_* Copie(const TArticleXi_* AArticle);
    void Restaurer(TArticleXi_* ACopie, TArticleXi_* AArticle);
    // Deletion or emptying: kept for rollback inside a level, destroyed otherwise.
    void RelacherArticle(TArticleXi_* AArticle);
    void SauverArticle(TArticleXi_* AArticle);
    void LibererPositions(std::vector<Cardinal>& APositions);
    void FermerHooks(TInfosTransaction* ANiveau, bool AValider);
    TInfosTransaction* NiveauOuErreur() const;

    TInfosTransaction* FNiveau = nullptr;
    TDescriptionContenuXi FDescription;
    std::unique_ptr<TAllocateurRawObjects> FAllocBackups;
    std::unique_ptr<TAllocateurParBloc> FAllocBufferTmp;
    Integer FNombre = 0;
    std::vector<THookXi*> FHooks;
    TArticlesXi FArticles;
    TArticleXi_* FArticleDefaut = nullptr;
    TEnsemble_Transactionnel FLibres;
    mutable std::unique_ptr<TInfosChamps> FInfosChamps;
    TIndexCreation_* FIndexCreation = nullptr;
    THookXi* FDernierRefus = nullptr;
    Integer FNbNiveauxEnAttente = 0;
    Integer FDernierCodeErreur = 0;
    Integer FProfondeurOperations = 0;
};

// Brackets one operation on a table: a change, or a computation that makes many. Operations
// nest; when the outermost ends normally, the table's ApresOperations runs (and may raise).
// Ended by an exception, nothing is told until the next operation ends.
class TOperationXi {
public:
    explicit TOperationXi(TCustomXi& ATable);
    ~TOperationXi() noexcept(false);
    TOperationXi(const TOperationXi&) = delete;
    TOperationXi& operator=(const TOperationXi&) = delete;

private:
    TCustomXi& FTable;
    int FExceptions;
};

// --- indexes -----------------------------------------------------------------------------------

enum TypeModeIndexation : uint8_t {
    modeNonIndexe = 0,
    modeUnique = 1,
    modeNonUnique = 2,
};

// (record a, record b, ALevel): the first ALevel key fields, all for 0.
struct TComparateurContenu_ {
    Integer (*Fonction)(void* AContexte, const void* A, const void* B, Integer ALevel) = nullptr;
    void* Contexte = nullptr;
    explicit operator bool() const { return Fonction != nullptr; }
    Integer operator()(const void* A, const void* B, Integer ALevel) const {
        return Fonction(Contexte, A, B, ALevel);
    }
};

struct TProcModeIndex_ {
    TypeModeIndexation (*Fonction)(void* AContexte, const void* AContenu) = nullptr;
    void* Contexte = nullptr;
    TypeModeIndexation operator()(const void* AContenu) const {
        return Fonction(Contexte, AContenu);
    }
};

namespace TAuxDeclIndex {
extern const TProcModeIndex_ DeclIndexUnique;
extern const TProcModeIndex_ DeclIndexNonUnique;
} // namespace TAuxDeclIndex

// The comparer of a TComparateurChamps (context: the comparer).
TComparateurContenu_ ComparateurDeChamps(const TComparateurChamps* AComparateur);

class TIndexXi : public THookXi {
    KT_CLASSE(TIndexXi, THookXi)
public:
    TIndexXi(TCustomXi* ATable, TComparateurContenu_ AComparateur, TObject* AObjetComparateur);
    ~TIndexXi() override;

    virtual void Premier(Integer& ARang, LeafNodeRef& APosition, Integer& AStamp,
                         Cardinal& ANumero) = 0;
    virtual void Suivant(Integer& ARang, LeafNodeRef& APosition, Integer& AStamp,
                         Cardinal& ANumero) = 0;
    virtual Cardinal GetNumeroAuRang(Integer ARang) = 0;
    virtual Integer GetRangDuNumero(Cardinal ANumero) = 0;
    virtual std::vector<Cardinal> GetNumeros() = 0;
    virtual Integer GetNombre() = 0;

    TObject* DebutTransaction() override { return nullptr; }
    const TComparateurContenu_& Comparateur() const { return FComparateur; }

protected:
    TObject* FObjetComparateur;
    TComparateurContenu_ FComparateur;
};

// The order of the numbers: derived from the table's free positions.
class TIndexCreation_ : public TIndexXi {
    KT_CLASSE(TIndexCreation_, TIndexXi)
public:
    explicit TIndexCreation_(TCustomXi* ATable);

    void Premier(Integer& ARang, LeafNodeRef& APosition, Integer& AStamp,
                 Cardinal& ANumero) override;
    void Suivant(Integer& ARang, LeafNodeRef& APosition, Integer& AStamp,
                 Cardinal& ANumero) override;
    Cardinal GetNumeroAuRang(Integer ARang) override;
    Integer GetRangDuNumero(Cardinal ANumero) override;
    std::vector<Cardinal> GetNumeros() override;
    Integer GetNombre() override;
    void AnnulerTransaction(TObject*) override {}
    void ValiderTransaction(TObject*) override {}
};

class TIndexComparaison_ : public TIndexXi {
    KT_CLASSE(TIndexComparaison_, TIndexXi)
public:
    // The B-tree of the entries, counting its changes.
    class TListeTrieeParNumeros : public BTreeSet {
    public:
        using BTreeSet::BTreeSet;
        void AvantModification() override { ++FCompteur; }
        Cardinal FCompteur = 0;
    };

    // The comparer object becomes the index's (owned), its fields the compared fields.
    static TIndexComparaison_*
    CreateAvecComparateur(TCustomXi* ATable, std::unique_ptr<TComparateurChamps> AComparateur,
                          TProcModeIndex_ AMode, TObject* AObjetMode);
    static TIndexComparaison_* CreateAvecChamps(TCustomXi* ATable, std::vector<TInfoChamp*> AChamps,
                                                TComparateurContenu_ AComparateur,
                                                TObject* AObjetComparateur, TProcModeIndex_ AMode,
                                                TObject* AObjetMode);
    ~TIndexComparaison_() override;

    bool AvantAjout(Cardinal ANumero, const void* AContenu) override;
    void ApresAjout(Cardinal ANumero) override;
    bool AvantModification(Cardinal ANumero, const void* AActuel, const void* ANouveau) override;
    void ApresModification(Cardinal ANumero) override;
    void SuppressionArticles(const std::vector<Cardinal>& ANumeros) override;
    void Vidage() override;
    TObject* DebutTransaction() override;
    void AnnulerTransaction(TObject* ASauvegarde) override;
    void ValiderTransaction(TObject* ASauvegarde) override;
    Integer RendreCleUnique(void* AContenu) override;

    void Premier(Integer& ARang, LeafNodeRef& APosition, Integer& AStamp,
                 Cardinal& ANumero) override;
    void Suivant(Integer& ARang, LeafNodeRef& APosition, Integer& AStamp,
                 Cardinal& ANumero) override;
    Cardinal GetNumeroAuRang(Integer ARang) override;
    Integer GetRangDuNumero(Cardinal ANumero) override;
    std::vector<Cardinal> GetNumeros() override;
    Integer GetNombre() override;

    bool ChercherPremier(const void* AContenu, Integer ALevel, LeafNodeRef& APosition);
    Integer CompterCorrespondants(const void* AContenu, Integer ALevel, LeafNodeRef& APosition);
    std::vector<Cardinal> GetNumerosCorrespondants(const void* AContenu, Integer ALevel);
    Cardinal ChercherNumero(const void* AContenu, Integer ALevel);
    std::vector<Cardinal> TrierNumeros(const std::vector<Cardinal>& ANumeros, bool ASansDoublons);
    void IntegrerEnAttente();
    // Raises on the first pair of entries out of order.
    void VerifierTri();

    TypeModeIndexation ModeDe(const void* AContenu) const {
        return FModeConstant ? FModeFixe : FMode(AContenu);
    }
    // The full entry order: key, mode, number.
    Integer ComparerNumeros(Cardinal A, Cardinal B) const;
    Cardinal Compteur() const { return FArbre.FCompteur; }
    const std::vector<TInfoChamp*>& Champs() const { return FChamps; }

protected:
    TIndexComparaison_(TCustomXi* ATable, std::vector<TInfoChamp*> AChamps,
                       TComparateurContenu_ AComparateur, TObject* AObjetComparateur,
                       TProcModeIndex_ AMode, TObject* AObjetMode);
    // Registers with the table and takes in its articles.
    void Remplir();

private:
    // amDiffere: taken out of the B-tree among the deferred removals below.
    enum TypeActionModif : uint8_t { amAucune, amEnAttente, amHorsIndex, amDansArbre, amDiffere };
    LeafNodeRef ChercherInsertion(const void* AContenu, Cardinal ANumero, TypeModeIndexation AMode,
                                  bool& ADoublonUnique);
    void Inserer(Cardinal ANumero);
    void IntegrerUnParUn();
    void IntegrerEnBloc();
    // The rank of an entry among those of the B-tree, the pending ones left aside.
    Integer RangDansArbre(Cardinal ANumero);
    // Ordered on one ascending Integer field alone.
    bool CleEntiereSeule() const;
    void OublierCache() { FCacheValide = false; }

    TListeTrieeParNumeros FArbre;
    std::vector<TInfoChamp*> FChamps;
    TypeModeIndexation FModeDernier = modeNonIndexe;
    TypeModeIndexation FModeNouveau = modeNonIndexe;
    TypeActionModif FAction = amAucune;
    Integer FRangAncien = 0;
    TProcModeIndex_ FMode;
    TObject* FObjetMode;
    bool FModeConstant;
    TypeModeIndexation FModeFixe;
    // The last ordinal asked.
    bool FCacheValide = false;
    Integer FCacheRang = 0;
    LeafNodeRef FCachePosition;
    Cardinal FCacheNumero = 0;
    Cardinal FCacheCompteur = 0;
    // The rank of the last entry a change took out of the B-tree.
    Integer FRangRetrait = 0;
    // Changes made in the B-tree's own order (as a sort key rewrites its ranks) take out the
    // entries that follow one another from one rank on: they leave the B-tree together at
    // the next use of it (all at once when they are all of it), FRetraitNombre entries from
    // FRetraitDebut on. The B-tree does not change meanwhile; the cursor stays on the last.
    Integer FRetraitDebut = 0;
    Integer FRetraitNombre = 0;
    LeafNodeRef FRetraitCurseur;
    // The entry a change in progress adds to them (amDiffere).
    Integer FRetraitRangNouveau = 0;
    LeafNodeRef FRetraitCurseurNouveau;
    // It follows the removals (else it starts them at FRetraitRangNouveau).
    bool FRetraitProlonge = false;
    // The deferred removals made, before any other use of the B-tree.
    void Retirer();
    // Their entries that wait to go back in (modeNonUnique) are pending too, marked by slot
    // rather than put one by one into the pending set.
    std::vector<uint64_t> FAttenteDifferee;
    Integer FNbAttenteDifferee = 0;
    bool EnAttenteDifferee(Cardinal ANumero) const;
    void MarquerAttenteDifferee(Cardinal ANumero);
    bool OterAttenteDifferee(Cardinal ANumero);
    // Ascending.
    std::vector<Cardinal> NumerosAttenteDifferee() const;
    // Into the pending set.
    void VerserAttenteDifferee();
    void OublierAttenteDifferee();
    // True when the entry of ANumero, in the B-tree, extends the deferred removals.
    bool ProlongeRetraits(Cardinal ANumero);
    // The place found by AvantAjout.
    bool FMemoValide = false;
    LeafNodeRef FMemoPosition;
    Cardinal FMemoNumero = 0;
    Cardinal FMemoCompteur = 0;
    // modeNonUnique numbers not yet in the B-tree, plain order.
    BTreeSet FEnAttente;
};

// An enumeration over an index: InitRecherche then MoveNext while CorrespondAuCourant.
struct TEnumerateurXi_ {
    uint8_t Etat = 0; // 0 not started, 1 running, 2 ended
    LeafNodeRef Position;
    Integer Stamp = 0;
    Integer Rang = 0;
    Cardinal Courant = 0;
    TIndexXi* Index = nullptr;
    TCustomXi* Table = nullptr;

    void Init(TIndexXi* AIndex);
    void InitRecherche(TIndexComparaison_* AIndex, const void* AContenu, Integer ALevel);
    bool MoveNext();
    bool CorrespondAuCourant(const void* AContenu, Integer ALevel) const;
};

// --- computed fields -----------------------------------------------------------------------------

class IChampTri : public virtual IInterface {
    KT_INTERFACE(IChampTri, "{5B7E2C14-93A1-4F0D-8E62-1C4A7D9B3F21}")
public:
    // Writes each article's place in the comparer's order into the key field.
    virtual void Calculer() = 0;
};

class IMajChampBool : public virtual IInterface {
    KT_INTERFACE(IMajChampBool, "{A2C94E71-0B3D-4C58-9F17-6E8D2B5A4C90}")
public:
    virtual void Calculer() = 0;
};

class TChampTri : public TObjetInterfacable, public virtual IChampTri {
    KT_CLASSE(TChampTri, TObjetInterfacable)
public:
    using TComparaison = std::function<Integer(const void* A, const void* B)>;
    // The comparer's order told as the byte order of a key that each record gives, times a
    // direction (1 or -1): the sort then runs on the keys' first bytes kept beside the
    // numbers, without reading the records again. Cle answers False for a record that has
    // no such key, and the comparer then sorts alone.
    struct TOrdreOctets {
        std::function<bool(const void* AContenu, std::string_view& ACle)> Cle;
        Integer Sens = 1;
    };
    // Asked at each computation, since the comparer's order may change between them; False
    // when the order is not a byte order.
    using TOrdreOctetsCourant = std::function<bool(TOrdreOctets& AOrdre)>;

    TChampTri(TCustomXi* ATable, const TInfoChamp* AChampCle, TComparaison AComparateur,
              TOrdreOctetsCourant AOrdreOctets = {});
    void Calculer() override;

protected:
    virtual Integer Comparer(const void* A, const void* B) { return FComparateur(A, B); }
    virtual void FinCalcul() {}
    TCustomXi* FTable;
    const TInfoChamp* FChampCle;
    TComparaison FComparateur;
    std::vector<Cardinal> FOrdre;

private:
    // The articles whose key changes, with their new key, in the order they are written,
    // from the new order and the keys the articles hold.
    static std::vector<std::pair<Cardinal, Integer>>
    Ecritures(const std::vector<std::pair<Cardinal, Integer>>& AOrdreEtAnciennes);
    std::vector<std::pair<Cardinal, Integer>> OrdreEtAnciennes() const;
    void Ecrire(const std::vector<std::pair<Cardinal, Integer>>& AEcritures);
    // False when a record has no byte key: nothing was written.
    bool CalculerParOctets(const TOrdreOctets& AOrdre);
    bool OrdreValide() const;
    bool OrdreRespecte();
    Integer Cle(Cardinal ANumero) const;
    TOrdreOctetsCourant FOrdreOctets;
};

// Children right after their parent, siblings in the caller's order.
class TChampTriAvecParente : public TChampTri {
    KT_CLASSE(TChampTriAvecParente, TChampTri)
public:
    TChampTriAvecParente(TCustomXi* ATable, const TInfoChamp* AChampCle,
                         const TInfoChamp* AChampParent, TComparaison AComparateur);
    Integer ComparerAvecParente(const void* A, const void* B);

protected:
    Integer Comparer(const void* A, const void* B) override { return ComparerAvecParente(A, B); }
    void FinCalcul() override;

private:
    Cardinal Parent(const void* AContenu) const;
    // The number, then its ancestors; 1 when ACible is one of them.
    bool Chaine(Cardinal ANumero, const void* AContenu, Cardinal ACible,
                std::vector<Cardinal>& AChaine);
    const TInfoChamp* FChampParent;
    std::vector<Cardinal> FChaineA;
    std::vector<Cardinal> FChaineB;
};

class TCalculChampBool : public TObjetInterfacable, public virtual IMajChampBool {
    KT_CLASSE(TCalculChampBool, TObjetInterfacable)
public:
    using TCalcul = std::function<bool(Cardinal ANumero, const void* AContenu)>;
    TCalculChampBool(TCustomXi* ATable, const TInfoChamp* AChamp, TCalcul ACalcul);
    void Calculer() override;

protected:
    void Appliquer(Cardinal ANumero);
    void Terminer();
    TCustomXi* FTable;
    const TInfoChamp* FChamp;
    TCalcul FCalcul;
    void* FBuffer = nullptr;
};

// A parent's field is computed before its children's.
class TCalculChampBoolAvecParente : public TCalculChampBool {
    KT_CLASSE(TCalculChampBoolAvecParente, TCalculChampBool)
public:
    TCalculChampBoolAvecParente(TCustomXi* ATable, const TInfoChamp* AChamp,
                                const TInfoChamp* AChampParent, TCalcul ACalcul);
    void Calculer() override;

private:
    const TInfoChamp* FChampParent;
};

// The indexation mode of a record from one of its boolean fields.
class TFiltreChampBool : public TObject {
    KT_CLASSE(TFiltreChampBool, TObject)
public:
    TFiltreChampBool(const TInfoChamp* AChamp, TypeModeIndexation AModeFaux,
                     TypeModeIndexation AModeVrai);
    TypeModeIndexation Filtrer(const void* AContenu) const;
    TProcModeIndex_ ProcMode() const;

private:
    Integer FOffset;
    TypeModeIndexation FModeFaux;
    TypeModeIndexation FModeVrai;
};

namespace XiObj {

// The next table with an offset starts the bases again at 11000 (or a random one).
void ReinitialiserBases();

Ref<IChampTri> CreerChampTri(TCustomXi* ATable, const TInfoChamp* AChampCle,
                             TChampTri::TComparaison AComparateur,
                             TChampTri::TOrdreOctetsCourant AOrdreOctets = {});
Ref<IChampTri> CreerChampTriAvecParente(TCustomXi* ATable, const TInfoChamp* AChampCle,
                                        const TInfoChamp* AChampParent,
                                        TChampTri::TComparaison AComparateur);
Ref<IMajChampBool> CreerCalculChampBool(TCustomXi* ATable, const TInfoChamp* AChamp,
                                        TCalculChampBool::TCalcul ACalcul);
Ref<IMajChampBool> CreerCalculChampBoolAvecParente(TCustomXi* ATable, const TInfoChamp* AChamp,
                                                   const TInfoChamp* AChampParent,
                                                   TCalculChampBool::TCalcul ACalcul);
// The mode of an index from a boolean field name ("!" first: the articles whose field is
// False); an empty name gives a constant mode and no filter. The index that receives the
// filter owns it. Raises EExceptionErreurCreationIndex for a name of no field.
void CreerFiltreChampBool(const TCustomXi* ATable, String ANom, bool AUnique,
                          TProcModeIndex_& AMode, TFiltreChampBool*& AFiltre);

// (data, number, record): False leaves the number out.
using TFiltreNumeros = std::function<bool(Cardinal ANumero, const void* AContenu)>;
using TComparaisonContenus = std::function<Integer(const void* A, const void* B)>;

// The numbers of live articles that pass the filter, in the comparer's order, ties by
// number; with ASansDoublons a number met twice in a row is written once.
std::vector<Cardinal> TrierNumerosAvecComparateur(const TCustomXi* ATable,
                                                  const std::vector<Cardinal>& ANumeros,
                                                  const TComparaisonContenus& AComparateur,
                                                  const TFiltreNumeros& AFiltre,
                                                  bool ASansDoublons);

} // namespace XiObj

// --- debugger's view of a table -----------------------------------------------------------------
// The texts and values of a table's articles, as an overview list and a debugger read them.
// Fields are those a reader sees (mfStd), so names, values and texts line up. None of these
// raises.

struct TValueAffichable;

class TDbgXi {
public:
    // "Numero @0 : tkInteger", then each field's description.
    static std::vector<String> NomsChamps(const TCustomXi* ATable);
    // Per number: the number's value, then its article's fields when it has one.
    static std::vector<TValueAffichable> ValeursArticles(const TCustomXi* ATable,
                                                         const std::vector<Cardinal>& ANumeros);
    // Per number: its decimal text, then its article's field texts (or the placeholders of
    // a missing article); the first failure ends the list.
    static std::vector<String> TextesArticles(const TCustomXi* ATable,
                                              const std::vector<Cardinal>& ANumeros);
    // The number of the stored evaluation; 0 without a table.
    static int32_t EvaluerChamps(const TCustomXi* ATable);
    // The articles at ranks APremier.. (from 1) of AIndex (the creation order when null); 0 without
    // a table or for ANombre <= 0.
    static int32_t EvaluerArticles(TCustomXi* ATable, TIndexXi* AIndex, Integer APremier,
                                   Integer ANombre);
};
