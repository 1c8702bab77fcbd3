#pragma once
// Display tables: a Xi table whose articles are the lines of one list, with what turns them
// into what a grid shows: which articles are shown and in which order (two computed fields of
// the articles, indexed by the display index), which article is whose parent, which parents
// are expanded, which lines are grouping lines. The grid reads it only through its interfacer
// and hears of each change through the table's change hook, one notification per operation.
// TXiTableAffListe<T> is the display table of one record type.

#include "lists/data/I_InterfaceurListe.h"
#include "lists/data/I_TableAff.h"
#include "lists/data/SelectionManagerLigneRef.h"
#include "lists/data/TypesListeKorva.h"
#include "lists/data/Xi.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// Tells the interfacer's change handler of every change of its table. A change is told once
// the table's outermost operation has ended (a computation's writes once they are all made),
// so that the handler always finds every line with its article; what the handler changes
// then is applied at once and told from inside its own notification. The emptying is told
// before it, while the articles are still there: the changes a handler makes meanwhile are
// refused, since they would go with the rest.
class THookXiModification : public THookXi {
    KT_CLASSE(THookXiModification, THookXi)
public:
    using TAvantSuppression = std::function<void(const std::vector<Cardinal>& ANumeros)>;
    THookXiModification(TCustomXi* ATable, IInterfaceurListe* AInterfaceur,
                        TAvantSuppression AAvantSuppression);

    // Refused while an emptying is being told.
    bool AvantAjout(Cardinal ANumero, const void* AContenu) override;
    bool AvantModification(Cardinal ANumero, const void* AActuel, const void* ANouveau) override;
    void ApresAjout(Cardinal ANumero) override;
    void ApresModification(Cardinal ANumero) override;
    // Tells the display table, and agrees but while an emptying is being told.
    bool AvantSuppression(const std::vector<Cardinal>& ANumeros) override;
    void ApresSuppression(const std::vector<Cardinal>& ANumeros) override;
    void Vidage() override;
    // Not carried into a transaction's saved state.
    TObject* DebutTransaction() override { return nullptr; }
    void AnnulerTransaction(TObject*) override {}
    void ValiderTransaction(TObject*) override {}

    void Detacher() { FInterfaceur = nullptr; }
    // Before the table empties, outside any operation: the emptying told now. False when one
    // is being told already (the table is emptied then anyway).
    bool AnnoncerVidage();
    // The changes waiting, told in their order; a number added or changed that a change
    // told before it has taken away is not told.
    void Livrer();

private:
    struct TEnAttente {
        uint8_t Genre;
        Cardinal Numero;
        // A deletion's numbers in FNumerosEnAttente.
        size_t Debut;
        size_t Fin;
    };
    void Notifier(const std::vector<Cardinal>& ANumeros, uint8_t AGenre);
    // One number: one list serves every notification that is not sent from inside another.
    void NotifierUn(Cardinal ANumero, uint8_t AGenre);
    // Nothing is kept while no handler listens.
    bool Ecoute() const;
    Ref<IInterfaceurListe> FInterfaceur;
    TAvantSuppression FAvantSuppression;
    std::vector<Cardinal> FUnNumero;
    std::vector<TEnAttente> FEnAttente;
    std::vector<Cardinal> FNumerosEnAttente;
    bool FEnNotification = false;
    bool FVidageAnnonce = false;
    bool FEnAnnonceVidage = false;
};

// The plain holder between a grid and its display table: the display table fills the
// handlers below with its operations, the grid fills its change and unbinding handlers and
// its two interfaces.
class TInterfaceurListe : public TObjetInterfacable,
                          public virtual IGetCustomXi,
                          public virtual IInterfaceurListe {
    KT_CLASSE(TInterfaceurListe, TObjetInterfacable)
public:
    explicit TInterfaceurListe(TCustomXi* ATable);

    TCustomXi* GetCustomXi() override { return FTable; }

    TypeSensTris GetSensTris() override { return FSensTris; }
    void SetSensTris(TypeSensTris ASens) override { FSensTris = ASens; }
    TypeColonnesTri GetColonnesTri() override { return FColonnesTri; }
    void SetColonnesTri(TypeColonnesTri AColonnes) override;
    bool GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) override;
    bool Deployer(Cardinal ANumero, bool ADeploye, void* AContexte,
                  std::vector<Cardinal>& ANumeros) override;
    bool DeployerListe(const std::vector<Cardinal>& ALignes, bool ADeploye, void* AContexte,
                       std::vector<Cardinal>& ANumeros) override;
    bool DeployerTout(bool ADeploye, void* AContexte, std::vector<Cardinal>& ANumeros) override;
    bool EstToutDeploye() override;
    std::vector<Cardinal> GetNumerosFils(Cardinal ANumero, bool ADirectsSeulement,
                                         bool AOrdreAffichage) override;
    Cardinal GetNumeroPere(Cardinal ANumero) override;
    bool ExisteFils(Cardinal ANumero) override;
    bool ArticleExiste(Cardinal ANumero) override;
    TIndexComparaison_* GetIndexAffichage() override { return FIndexAffichage; }
    void SetIndexAffichage(TIndexComparaison_* AIndex) override { FIndexAffichage = AIndex; }
    bool EstArbre() override { return FArbre; }
    void SetArbre(bool AArbre) override { FArbre = AArbre; }
    TSurModificationTableAff GetSurModification() override { return FSurModification; }
    void SetSurModification(TSurModificationTableAff AHandler) override {
        FSurModification = AHandler;
    }
    TSurDestructionTableAff GetSurDestruction() override { return FSurDestruction; }
    void SetSurDestruction(TSurDestructionTableAff AHandler) override {
        FSurDestruction = AHandler;
    }
    TSurChangementColonnes GetSurChangementColonnes() override { return FSurChangementColonnes; }
    void SetSurChangementColonnes(TSurChangementColonnes AHandler) override {
        FSurChangementColonnes = AHandler;
    }
    Ref<IDrawControlManager> GetDrawControlManager() override { return FDrawControlManager; }
    void SetDrawControlManager(IDrawControlManager* AManager) override {
        FDrawControlManager = AManager;
    }
    void SetSelection(const std::vector<Cardinal>& ALignes) override;
    void AjouterLigneSelection(Cardinal ALigne) override;
    void RetirerLigneSelection(Cardinal ALigne) override;
    void ActualiserSelection() override;
    Ref<ISelectionManagerListe> GetSelectionManager() override { return FSelectionManager; }
    void SetSelectionManager(ISelectionManagerListe* AManager) override {
        FSelectionManager = AManager;
    }
    bool AvecSelectionParReference() override;
    String GetNomClasseTable() override { return FNomClasseTable; }

    // The display table lets go: what it filled answers nothing from then on, so a grid
    // still holding the interfacer reads an empty list rather than a freed table.
    void Detacher();

    // Filled by the display table.
    std::function<bool(Cardinal, TypeInfoCumul&)> FSurInfoCumul;
    std::function<bool(Cardinal, bool, void*, std::vector<Cardinal>&)> FSurDeployer;
    std::function<bool(const std::vector<Cardinal>&, bool, void*, std::vector<Cardinal>&)>
        FSurDeployerListe;
    std::function<bool(bool, void*, std::vector<Cardinal>&)> FSurDeployerTout;
    std::function<bool()> FSurEstToutDeploye;
    std::function<std::vector<Cardinal>(Cardinal, bool, bool)> FSurNumerosFils;
    std::function<bool(Cardinal)> FSurExisteFils;
    std::function<Cardinal(Cardinal)> FSurNumeroPere;
    std::function<void(int32_t AMode)> FSurActualiserSelection;
    std::function<void()> FSurRecalculerTri;
    String FNomClasseTable;
    TSelectionManagerLigneRef* FSelectionManagerLigneRef = nullptr; // not owned
    std::function<bool()> FSurAvecSelectionParReference;

private:
    TSurModificationTableAff FSurModification;
    TSurDestructionTableAff FSurDestruction;
    TIndexComparaison_* FIndexAffichage = nullptr; // not owned
    bool FArbre = false;
    TCustomXi* FTable; // not owned
    Ref<IDrawControlManager> FDrawControlManager;
    Ref<ISelectionManagerListe> FSelectionManager;
    TypeSensTris FSensTris{1, 1};
    TypeColonnesTri FColonnesTri{-1, -1};
    TSurChangementColonnes FSurChangementColonnes;
};

// The untyped display table. A query for IInterfaceurListe answers with its interfacer.
class TXiTableAffListe_ : public TCustomXi, private TTableClesReference {
    KT_CLASSE(TXiTableAffListe_, TCustomXi)
public:
    explicit TXiTableAffListe_(const TDescriptionContenuXi& ADescription);
    ~TXiTableAffListe_() override;
    // The interfacer learns the class's name once the object is whole.
    void AfterConstruction() override;
    // Unbinds the grid and tells the subclass of the articles leaving while it is whole.
    void BeforeDestruction() override;

    // Then gives the selection back (mode 2).
    bool SupprimerArticles(const std::vector<Cardinal>& ANumeros) override;
    // The emptying told first, while the articles are still there.
    void Vider() override;

    // The grid's column names, in order, after it rebuilt them.
    virtual void SurChangementColonnes(const std::vector<String>& ANoms);
    // The articles about to leave (deletion, emptying, destruction).
    virtual void AvantSuppressionArticles(const std::vector<Cardinal>& ANumeros);
    virtual bool EstLigneAffichee(Cardinal ANumero);
    virtual bool FiltrerArticle(const void* AContenu) = 0;
    virtual Integer ComparerArticles(const void* A, const void* B) = 0;
    virtual bool AFils(Cardinal ANumero, const void* AContenu);
    virtual void ApresDeploiement(Cardinal ANumero, const void* AContenu, bool ADeploye);
    virtual bool GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo);
    virtual void RemplirInfoCumul(TypeInfoCumul& AInfo, Cardinal ANumero, const void* AContenu) = 0;
    virtual bool Deployer(Cardinal ANumero, bool ADeploye, void* AContexte,
                          std::vector<Cardinal>& ANumeros);
    virtual bool DeployerTout(bool ADeploye, void* AContexte, std::vector<Cardinal>& ANumeros);
    virtual std::vector<Cardinal> GetNumerosFils(Cardinal ANumero, bool ADirectsSeulement,
                                                 bool AOrdreAffichage);
    virtual bool ExisteFils(Cardinal ANumero);
    // Direct children, shown or not.
    virtual Integer GetNombreFils(Cardinal ANumero);
    virtual Cardinal GetNumeroPere(Cardinal ANumero);
    // False when it does not compare on that column; -2 asks for the tie-break.
    virtual bool ComparerSurColonne(const void* A, const void* B, Integer AColonne,
                                    Integer& AResultat) = 0;
    // Where ComparerSurColonne on a column is the byte order of a key of each line (as ICU
    // sort keys are), the key of one line, which stays valid until the table changes; then
    // the sort reads each line once and compares the keys alone. False (here) for a line
    // without such a key. A subclass that changes the comparison of lines itself
    // (ComparerArticles) answers False.
    virtual bool CleOctetsSurColonne(const void* AContenu, Integer AColonne,
                                     std::string_view& ACle);
    virtual bool EstArbre();
    virtual void SetArbre(bool AArbre);
    virtual bool EstToutDeploye();
    // Handed back to the grid after an expand or collapse.
    virtual std::vector<Cardinal> GetNumerosApresDeploiement(void* AContexte);

    // The special fields by name; a name of no field, or of a field of the wrong type,
    // leaves that field undeclared, but the sort-key field must exist. Each call makes a new
    // display index and sort keys, and the previous display index goes.
    void DeclarerChampTri(const String& APere, const String& ACumul, const String& AAFils,
                          const String& ADeploye, const String& ACleTri, const String& AVisible);
    // The Cardinal fields whose values keep the selection by reference line.
    void DeclarerChampsReference(const std::vector<String>& ANoms);

    void RecalculerTri();
    // Call only while AvecChampBool.
    void RecalculerChampBool();
    // The sort columns in turn, each with its direction, then the tie-break column.
    Integer ComparerLignes(const void* A, const void* B);
    // 1 or -1.
    Integer GetSensTri(Integer ACle);
    void SetIndexAffichage(TIndexComparaison_* AIndex);
    TIndexComparaison_* GetIndexAffichage();
    Integer GetNombreLignes();
    Cardinal GetNumeroALaLigne(Integer ALigne);
    Integer GetLigneDuNumero(Cardinal ANumero);
    IChampTri* GetChampTri();
    IMajChampBool* GetChampBool();
    bool AvecChampTri() { return GetChampTri() != nullptr; }
    bool AvecChampBool() { return GetChampBool() != nullptr; }
    // Null without parent field.
    TIndexComparaison_* GetIndexFils();
    // The article read into ABuffer; True once its expanded field was changed and written.
    bool SetDeploye(Cardinal ANumero, void* ABuffer, bool ADeploye);
    bool DeployerListe(const std::vector<Cardinal>& ANumeros, bool ADeploye, void* AContexte,
                       std::vector<Cardinal>& ANumerosApres);
    void SynchroniserSelection(int32_t AMode);
    bool AvecSelectionParReference() const { return FChampsReference != nullptr; }
    Ref<ISelectionManagerListe> GetSelectionManager();
    IInterfaceurListe* Interfaceur() const { return FInterfaceur.Get(); }
    TSelectionManagerLigneRef* SelectionManagerLigneRef() const { return FSelectionManager.get(); }
    bool AvecCumul() const { return FAvecCumul; }

    // Keys of the selection by reference line: empty, 0 or null without reference fields.
    TypeCleReference GetCleArticle(const void* AContenu) const;
    TypeCleReference GetCleDuNumero(Cardinal ANumero);
    TypeCleReference GetCleALaLigne(Cardinal ALigne) override;
    Cardinal GetNumeroDeCle(const TypeCleReference& ACle);
    Cardinal GetLigneDeCle(const TypeCleReference& ACle) override;
    TIndexComparaison_* GetIndexCle();
    TIndexComparaison_* GetIndexReference(size_t AIndice);
    TIndexComparaison_* GetIndexReferencePourCle(const TypeCleReference& ACle);
    Cardinal ChercherNumeroParReference(const TypeCleReference& ACle, const void* ABuffer);
    bool AvecIndexReference() const;

protected:
    bool ChercherInterface(const TGUID& AIID, void*& AObj) override;
    void ApresOperations() override;
    TInfoChamp* InfoChampPere() const { return FInfoChampPere; }
    TInfoChamp* InfoChampDeploye() const { return FInfoChampDeploye; }
    TInfoChamp* InfoChampTri() const { return FInfoChampTri; }

    // Set by the selection-list display table: without has-children field, no line has
    // children.
    bool FSansFilsParCumul = false;

private:
    ISelectionManagerListe* SelectionGrille() override;
    void RemplirInterfaceur();
    void SurChangementColonnesRelais(const std::vector<String>& ANoms) {
        SurChangementColonnes(ANoms);
    }
    void DeployerAncetresSelection();
    // The order of ComparerLignes as a byte order, for the plain sort key.
    bool OrdreOctets(TChampTri::TOrdreOctets& AOrdre);
    void RecalculerVisibilite(void* AContexte, std::vector<Cardinal>& ANumeros);
    TInfoChamp* ChampDeType(const String& ANom, PTypeInfo AType) const;
    TIndexComparaison_* IndexSurChamps(std::vector<TInfoChamp*> AChamps);
    void LibererIndex(TIndexComparaison_*& AIndex);

    Ref<TInterfaceurListe> FInterfaceur;
    THookXiModification* FHookModification = nullptr; // the table's hook, freed here
    std::unique_ptr<TSelectionManagerLigneRef> FSelectionManager;
    Ref<IMajChampBool> FChampBool;
    Ref<IChampTri> FChampTri;
    Ref<IChampTri> FChampTriAvecParente;
    TInfoChamp* FInfoChampPere = nullptr;
    TInfoChamp* FInfoChampAFils = nullptr;
    TInfoChamp* FInfoChampDeploye = nullptr;
    TInfoChamp* FInfoChampCumul = nullptr;
    TInfoChamp* FInfoChampVisible = nullptr;
    TInfoChamp* FInfoChampTri = nullptr;
    std::unique_ptr<TChampsReference> FChampsReference;
    void* FTampon = nullptr;
    void* FTamponLigne = nullptr;
    void* FTamponPere = nullptr;
    TIndexComparaison_* FIndexFils = nullptr;
    TIndexComparaison_* FIndexCle = nullptr;
    bool FAncetresDeployes = false;
    std::vector<TIndexComparaison_*> FIndexReference;
    bool FAvecCumul = false;
    bool FDetache = false;
};

// The display table of one record type T: its lines go in and out as T, by copy; a subclass
// overrides the typed operations it needs (the comparison on a grid column, the grouping
// info, the filter).
template <class T>
class TXiTableAffListe : public TXiTableAffListe_, public virtual ITableAff<T> {
public:
    using TComparaison = std::function<Integer(const T&, const T&)>;

    TXiTableAffListe() : TXiTableAffListe_(TArticle<T>::Description()) {}

    void GetArticleVide(void* AContenu) const override {
        T ligne;
        InitialiserLigne(ligne);
        *static_cast<T*>(AContenu) = std::move(ligne);
    }
    bool FiltrerArticle(const void* AContenu) override {
        return FiltrerLigne(*static_cast<const T*>(AContenu));
    }
    Integer ComparerArticles(const void* A, const void* B) override {
        return ComparerLignesTypees(*static_cast<const T*>(A), *static_cast<const T*>(B));
    }
    bool AFils(Cardinal ANumero, const void* AContenu) override {
        return AFilsLigne(ANumero, *static_cast<const T*>(AContenu));
    }
    void ApresDeploiement(Cardinal ANumero, const void* AContenu, bool ADeploye) override {
        ApresDeploiementLigne(ANumero, *static_cast<const T*>(AContenu), ADeploye);
    }
    void RemplirInfoCumul(TypeInfoCumul& AInfo, Cardinal ANumero, const void* AContenu) override {
        RemplirInfoCumulLigne(AInfo, ANumero, *static_cast<const T*>(AContenu));
    }
    bool ComparerSurColonne(const void* A, const void* B, Integer AColonne,
                            Integer& AResultat) override {
        return ComparerLignesSurColonne(*static_cast<const T*>(A), *static_cast<const T*>(B),
                                        AColonne, AResultat);
    }
    bool CleOctetsSurColonne(const void* AContenu, Integer AColonne,
                             std::string_view& ACle) override {
        return CleOctetsLigneSurColonne(*static_cast<const T*>(AContenu), AColonne, ACle);
    }

    // Empty managed fields, whatever the line held.
    virtual void InitialiserLigne(T& ALigne) const { InitialiserArticle(&ALigne); }
    virtual Ref<IChampTri> CreerChampTriParNom(const String& AChamp, TComparaison AComparaison) {
        return XiObj::CreerChampTri(this, ChampNomme(AChamp), Adapter(std::move(AComparaison)));
    }
    virtual Ref<IChampTri> CreerChampTriAvecParenteParNom(const String& AChamp,
                                                          const String& AChampPere,
                                                          TComparaison AComparaison) {
        return XiObj::CreerChampTriAvecParente(this, ChampNomme(AChamp), ChampNomme(AChampPere),
                                               Adapter(std::move(AComparaison)));
    }
    virtual Integer ComparerLignesTypees(const T& A, const T& B) { return ComparerLignes(&A, &B); }
    virtual void RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal, const T&) {
        AInfo = TypeInfoCumul{};
    }
    virtual bool ComparerLignesSurColonne(const T&, const T&, Integer, Integer& AResultat) {
        AResultat = 0;
        return false;
    }
    // See CleOctetsSurColonne; a subclass that overrides ComparerLignesTypees answers False.
    virtual bool CleOctetsLigneSurColonne(const T&, Integer, std::string_view&) { return false; }
    virtual bool AFilsLigne(Cardinal ANumero, const T& ALigne) {
        return TXiTableAffListe_::AFils(ANumero, &ALigne);
    }
    virtual void ApresDeploiementLigne(Cardinal, const T&, bool) {}
    virtual bool FiltrerLigne(const T&) { return true; }

    // The line emptied, then read; False when the number designates no article.
    bool LireArticle(Cardinal ANumero, T& ALigne) {
        InitialiserLigne(ALigne);
        return TCustomXi::LireArticle(ANumero, &ALigne);
    }
    // Raises EExceptionArticleInexistant for a number of no article.
    T GetLigne(Cardinal ANumero) {
        T ligne;
        if (!LireArticle(ANumero, ligne)) throw EExceptionArticleInexistant(this, ANumero);
        return ligne;
    }
    // The ITableAff operations.
    TIndexComparaison<T> CreerIndex(bool AOption, const std::vector<String>& AChamps,
                                    const String& AChampFiltre) override {
        TProcModeIndex_ mode;
        TFiltreChampBool* filtre = nullptr;
        CreerFiltreChampBool(AChampFiltre, AOption, mode, filtre);
        return TIndexComparaison<T>(TIndexComparaison_::CreateAvecComparateur(
            this, TComparateurChamps::CreerDepuisChamps(AChamps, GetInfosChamps()), mode, filtre));
    }
    TIndexComparaison_* GetIndexFils() override { return TXiTableAffListe_::GetIndexFils(); }
    bool TrouverArticle(Cardinal ANumero, TArticleXi_*& AArticle) override {
        AArticle = TCustomXi::GetArticle(ANumero, 0);
        return AArticle != nullptr;
    }
    Cardinal AjouterLigne(const T& ALigne) override { return Ajouter(&ALigne); }
    void ModifierLigne(Cardinal ANumero, const T& ALigne) override { Modifier(ANumero, &ALigne); }
    bool SupprimerArticle(Cardinal ANumero) override {
        return TCustomXi::SupprimerArticle(ANumero);
    }
    std::vector<Cardinal> GetNumerosArticles() override { return TCustomXi::GetNumerosArticles(); }
    void Vider() override { TXiTableAffListe_::Vider(); }

    // The record of a live article, else null.
    const T* Contenu(Cardinal ANumero) const { return static_cast<const T*>(GetContenu(ANumero)); }
    Ref<IMajChampBool> CreerCalculChampBoolAvecParenteParNom(const String& AChamp,
                                                             const String& AChampPere,
                                                             TCalculChampBool::TCalcul ACalcul) {
        return XiObj::CreerCalculChampBoolAvecParente(this, ChampNomme(AChamp),
                                                      ChampNomme(AChampPere), std::move(ACalcul));
    }

protected:
    bool ChercherInterface(const TGUID& AIID, void*& AObj) override {
        if (AIID == ITableAff<T>::IID) {
            AObj = static_cast<ITableAff<T>*>(this);
            _AddRef();
            return true;
        }
        return TXiTableAffListe_::ChercherInterface(AIID, AObj);
    }

private:
    const TInfoChamp* ChampNomme(const String& ANom) const { return Xi::ChampNomme(this, ANom); }
    static TChampTri::TComparaison Adapter(TComparaison AComparaison) {
        return Xi::ComparaisonTypee<T>(std::move(AComparaison));
    }
};
