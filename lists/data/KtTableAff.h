#pragma once
// The display tables of selection lists: the decisions about lines (which show, how they
// compare, which are grouping lines and how those look) are taken by a model object apart
// from the table, which also knows the content's special fields. TXiTableAffListeSelec_ is
// the display table that forwards each decision to its model; TTableAff_ is the untyped base
// of that model. The typed pair TTableAff<T> / TXiTableAffListeSelec<T> below is compiled in
// the units that use it.

#include "foundation/rtti/ChampsRTTI.h"
#include "lists/data/Type_ListeSelec.h"
#include "lists/data/TypesListeKorva.h"
#include "lists/data/XiTableAffListe.h"

#include <functional>
#include <vector>

class TTableAff_;

class TXiTableAffListeSelec_ : public TXiTableAffListe_ {
    KT_CLASSE(TXiTableAffListeSelec_, TXiTableAffListe_)
public:
    explicit TXiTableAffListeSelec_(const TDescriptionContenuXi& ADescription);

    // The model (not owned); a line without has-children field then has no children through
    // its grouping info.
    void SetTableAff(TTableAff_* ATableAff);
    TTableAff_* TableAff() const { return FTableAff; }

    // Forwarded to the model; without a model, the display table's own answers.
    bool EstLigneAffichee(Cardinal ANumero) override;
    bool FiltrerArticle(const void* AContenu) override;
    Integer ComparerArticles(const void* A, const void* B) override;
    bool AFils(Cardinal ANumero, const void* AContenu) override;
    void ApresDeploiement(Cardinal ANumero, const void* AContenu, bool ADeploye) override;
    void RemplirInfoCumul(TypeInfoCumul& AInfo, Cardinal ANumero, const void* AContenu) override;
    // With a declared grouping-line field the table answers itself, else the model.
    bool GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) override;
    // The out values emptied, then the model's ToutDeployer.
    bool DeployerTout(bool ADeploye, void* AContexte, std::vector<Cardinal>& ANumeros) override;
    bool EstToutDeploye() override;
    // Selection lists compare whole lines through their model: 0, not compared.
    bool ComparerSurColonne(const void* A, const void* B, Integer AColonne,
                            Integer& AResultat) override;
    // Sets FVidee after every emptying, of an empty table too.
    void Vider() override;

    // The display table's own answers, for the model to call.
    bool EstLigneAfficheeBase(Cardinal ANumero);
    bool AFilsBase(Cardinal ANumero, const void* AContenu);
    bool EstToutDeployeBase();
    bool DeployerToutBase(bool ADeploye, void* AContexte, std::vector<Cardinal>& ANumeros);

    TTableAff_* FTableAff = nullptr;
    // Set each time the table is emptied; the content that owns the model clears it once it
    // has reacted.
    bool FVidee = false;
};

class TTableAff_ : public TObject {
    KT_CLASSE(TTableAff_, TObject)
public:
    TTableAff_() = default;

    // Slots 0 to 8, given by the typed model.
    virtual bool EstLigneAffichee(Cardinal ANumero) = 0;
    virtual Integer ComparerArticles(const void* A, const void* B) = 0;
    virtual bool FiltrerArticle(const void* AContenu) = 0;
    virtual bool AFils(Cardinal ANumero, const void* AContenu) = 0;
    virtual void ApresDeploiement(Cardinal ANumero, const void* AContenu, bool ADeploye) = 0;
    virtual bool GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) = 0;
    virtual void RemplirInfoCumul(TypeInfoCumul& AInfo, Cardinal ANumero, const void* AContenu) = 0;
    virtual bool EstCumulSelectionnable(const void* AContenu) = 0;
    // The articles whose key fields equal those of the record.
    virtual std::vector<Cardinal> GetNumerosDeCle(const void* AContenu) = 0;
    // The display table's own answer.
    virtual bool EstToutDeploye();
    // The display table's own expanding of every line, with a fresh context; its list of
    // numbers is dropped.
    virtual bool ToutDeployer(bool AValeur);

    // The fields by name among the table's: the expanded and visible fields must be Boolean,
    // the parent Cardinal, the reference of any type and declared only when ANomsRef holds
    // exactly one name. An empty or unknown name, or a field of another type, leaves it nil.
    void DeclarerChamps(const String& ANomDeploiement, const std::vector<String>& ANomsRef,
                        const String& ANomPere, const String& ANomVisible,
                        TXiTableAffListeSelec_* AXi);
    std::vector<Cardinal> GetListeFils(Cardinal ANumeroPere, bool AFilsDirects);
    // False, 0 or nothing for an undeclared field.
    bool EstDeploye(const void* AContenu) const;
    Cardinal GetRef(const void* AContenu) const;
    void SetRef(void* AContenu, Cardinal AValeur) const;
    Cardinal GetPere(const void* AContenu) const;

    TInfoChamp* FChampDeploiement = nullptr;
    TInfoChamp* FChampRef = nullptr;
    TInfoChamp* FChampParent = nullptr;
    TInfoChamp* FChampVisible = nullptr;
    TXiTableAffListeSelec_* FXi = nullptr;
};

// The grouping info of a selection-list line from its display options (a cleared AInfo).
void CreerInfoCumul(TXiTableAffListeSelec_& ATable, TypeInfoCumul& AInfo, Cardinal ANumero,
                    const void* AContenu, const TypeOptionsAffichageCumul& AOptions);

// --- the typed pair ---------------------------------------------------------------------------

// The display table of T articles.
template <class T>
class TXiTableAffListeSelec : public TXiTableAffListeSelec_ {
public:
    using TComparaison = std::function<Integer(const T&, const T&)>;

    TXiTableAffListeSelec() : TXiTableAffListeSelec_(TArticle<T>::Description()) {}

    // The blank T of the article type.
    virtual void InitialiserContenu(T& AContenu) const { InitialiserArticle(&AContenu); }
    void GetArticleVide(void* AContenu) const override {
        T ligne;
        InitialiserContenu(ligne);
        *static_cast<T*>(AContenu) = std::move(ligne);
    }
    Ref<IChampTri> CreerChampTri(const String& AChamp, TComparaison AComparaison) {
        return XiObj::CreerChampTri(this, Xi::ChampNomme(this, AChamp),
                                    Xi::ComparaisonTypee<T>(std::move(AComparaison)));
    }
    Ref<IChampTri> CreerChampTriAvecParente(const String& AChamp, const String& AChampPere,
                                            TComparaison AComparaison) {
        return XiObj::CreerChampTriAvecParente(this, Xi::ChampNomme(this, AChamp),
                                               Xi::ChampNomme(this, AChampPere),
                                               Xi::ComparaisonTypee<T>(std::move(AComparaison)));
    }
    bool LireLigne(Cardinal ANumero, T& ALigne) {
        InitialiserContenu(ALigne);
        return LireArticle(ANumero, &ALigne);
    }
    Cardinal AjouterLigne(const T& ALigne) { return Ajouter(&ALigne); }
    void ModifierLigne(Cardinal ANumero, const T& ALigne) { Modifier(ANumero, &ALigne); }
    // The record of a live article, else null.
    const T* Contenu(Cardinal ANumero) const { return static_cast<const T*>(GetContenu(ANumero)); }
};

// The model of T lines: the untyped slots answered by typed hooks that a concrete table
// overrides. It owns its display table.
template <class T>
class TTableAff : public TTableAff_ {
public:
    // The sort-value field, the visibility, parent, grouping-line and expanded fields (each
    // may be empty) and the key fields.
    TTableAff(const String& ANomTri, const String& ANomVisible, const String& ANomPere,
              const String& ANomCumul, const String& ANomDeploiement,
              const std::vector<String>& ANomsCle)
        : FTable(new TXiTableAffListeSelec<T>()) {
        FTable->SetTableAff(this);
        DeclarerChamps(ANomDeploiement, ANomsCle, ANomPere, ANomVisible, FTable);
        FTable->DeclarerChampTri(ANomPere, ANomCumul, String(), ANomDeploiement, ANomTri,
                                 ANomVisible);
        FTable->FVidee = false;
    }
    ~TTableAff() override { FTable->Free(); }
    TTableAff(const TTableAff&) = delete;
    TTableAff& operator=(const TTableAff&) = delete;

    TXiTableAffListeSelec<T>& Table() const { return *FTable; }

    bool EstLigneAffichee(Cardinal ANumero) override {
        return FTable->EstLigneAfficheeBase(ANumero);
    }
    Integer ComparerArticles(const void* A, const void* B) override {
        return ComparerLignes(*static_cast<const T*>(A), *static_cast<const T*>(B));
    }
    bool FiltrerArticle(const void* AContenu) override {
        return FiltrerLigne(*static_cast<const T*>(AContenu));
    }
    bool AFils(Cardinal ANumero, const void* AContenu) override {
        return FTable->AFilsBase(ANumero, AContenu);
    }
    void ApresDeploiement(Cardinal ANumero, const void* AContenu, bool ADeploye) override {
        ApresDeploiementLigne(ANumero, *static_cast<const T*>(AContenu), ADeploye);
    }
    // From the line's options (OptionsCumul); a grouping line only when they say so.
    bool GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) override {
        T ligne;
        if (!FTable->LireLigne(ANumero, ligne)) return false;
        TypeOptionsAffichageCumul options;
        options.Initialiser();
        OptionsCumul(ANumero, ligne, options);
        if (!options.FEstUnCumul) return false;
        AInfo = TypeInfoCumul{};
        CreerInfoCumul(*FTable, AInfo, ANumero, &ligne, options);
        return true;
    }
    void RemplirInfoCumul(TypeInfoCumul& AInfo, Cardinal ANumero, const void* AContenu) override {
        TypeOptionsAffichageCumul options;
        options.Initialiser();
        OptionsCumul(ANumero, *static_cast<const T*>(AContenu), options);
        AInfo = TypeInfoCumul{};
        CreerInfoCumul(*FTable, AInfo, ANumero, AContenu, options);
    }
    bool EstCumulSelectionnable(const void*) override { return false; }
    std::vector<Cardinal> GetNumerosDeCle(const void*) override { return {}; }

    // The typed hooks.
    virtual Integer ComparerLignes(const T& A, const T& B) {
        return FTable->ComparerLignes(&A, &B);
    }
    virtual bool FiltrerLigne(const T&) { return true; }
    virtual void ApresDeploiementLigne(Cardinal, const T&, bool) {}
    // A line with children is an expanded or collapsed grouping line of level 1 of 2.
    virtual void OptionsCumul(Cardinal ANumero, const T& ALigne,
                              TypeOptionsAffichageCumul& AOptions) {
        if (AFils(ANumero, &ALigne)) AOptions.InitCumulLigne(EstDeploye(&ALigne), false, 1, 2);
    }

private:
    TXiTableAffListeSelec<T>* FTable;
};
