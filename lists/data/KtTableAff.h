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
    virtual Ref<IChampTri> CreerChampTri(const String& AChamp, TComparaison AComparaison) {
        return XiObj::CreerChampTri(this, Xi::ChampNomme(this, AChamp),
                                    Xi::ComparaisonTypee<T>(std::move(AComparaison)));
    }
    virtual Ref<IChampTri> CreerChampTriAvecParente(const String& AChamp, const String& AChampPere,
                                                    TComparaison AComparaison) {
        return XiObj::CreerChampTriAvecParente(this, Xi::ChampNomme(this, AChamp),
                                               Xi::ChampNomme(this, AChampPere),
                                               Xi::ComparaisonTypee<T>(std::move(AComparaison)));
    }
    // An index over the named fields ("[!]Nom[^]"), owned by the table.
    TIndexComparaison<T> CreerIndexSurChamps(const std::vector<String>& AChamps) {
        return TIndexComparaison<T>(TIndexComparaison_::CreateAvecComparateur(
            this, TComparateurChamps::CreerDepuisChamps(AChamps, GetInfosChamps()),
            TAuxDeclIndex::DeclIndexNonUnique, nullptr));
    }
    // The line emptied, then read; False for a number of no article.
    bool LireLigne(Cardinal ANumero, T& ALigne) {
        InitialiserContenu(ALigne);
        return LireArticle(ANumero, &ALigne);
    }
    // Raises EExceptionArticleInexistant for a number of no article.
    T GetLigne(Cardinal ANumero) {
        T ligne;
        if (!LireLigne(ANumero, ligne)) throw EExceptionArticleInexistant(this, ANumero);
        return ligne;
    }
    Cardinal AjouterLigne(const T& ALigne) { return Ajouter(&ALigne); }
    void ModifierLigne(Cardinal ANumero, const T& ALigne) { Modifier(ANumero, &ALigne); }
    // The record of a live article, else null.
    const T* Contenu(Cardinal ANumero) const { return static_cast<const T*>(GetContenu(ANumero)); }
};

// The model of T lines: the untyped slots answered by typed hooks that a concrete table
// overrides (at least GetTexteCellule, and ComparerContenus for an order other than by sort
// columns). It owns its display table.
template <class T>
class TTableAff : public TTableAff_ {
public:
    // True lets the line be chosen or checked.
    using TypeFiltre = std::function<bool(const T&)>;

    // The sort-value field (Integer), the visibility (Boolean), parent (Cardinal),
    // grouping-line and expanded (Boolean) fields, each but the first may be empty, the key
    // fields and the filter. A flag or parent name of no field or of another type is
    // ignored; with exactly one key field, that field is the reference.
    TTableAff(const String& ANomTri, const String& ANomVisible, const String& ANomPere,
              const String& ANomCumul, const String& ANomDeploiement,
              const std::vector<String>& ANomsCle, TypeFiltre AFiltre = nullptr);
    ~TTableAff() override { FTable->Free(); }
    TTableAff(const TTableAff&) = delete;
    TTableAff& operator=(const TTableAff&) = delete;

    TXiTableAffListeSelec<T>& Table() const { return *FTable; }

    // Slots 0 to 8: the display table's questions, answered by the typed hooks below.
    // The table's own answer (True without computed visibility field).
    bool EstLigneAffichee(Cardinal ANumero) override;
    // ComparerContenus.
    Integer ComparerArticles(const void* A, const void* B) override;
    // EstVisible.
    bool FiltrerArticle(const void* AContenu) override;
    // The typed AFils.
    bool AFils(Cardinal ANumero, const void* AContenu) override;
    // SurArticle.
    void ApresDeploiement(Cardinal ANumero, const void* AContenu, bool ADeploye) override;
    // From GetOptionsCumul on freshly initialised options; False for no article or no
    // grouping line.
    bool GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) override;
    // The same for a given record, always filled.
    void RemplirInfoCumul(TypeInfoCumul& AInfo, Cardinal ANumero, const void* AContenu) override;
    // Retained by the filter: False without filter.
    bool EstCumulSelectionnable(const void* AContenu) override;
    // Through the key index.
    std::vector<Cardinal> GetNumerosDeCle(const void* AContenu) override;

    // The typed hooks.
    using TTableAff_::GetRef;
    using TTableAff_::SetRef;
    // The reference field; nothing and 0 when there is none (several key fields).
    virtual void SetRef(T& AContenu, Cardinal AValeur);
    virtual Cardinal GetRef(const T& AContenu);
    virtual bool EstVisible(const T&) { return true; }
    // The sort columns in priority order, each times its direction; all equal, column -1.
    virtual Integer ComparerContenus(const T& A, const T& B);
    virtual Integer ComparerColonne(const T&, const T&, Integer /*AColonne*/) { return 0; }
    virtual String GetTexteCellule(const T&, Integer /*AColonne*/) { return String(); }
    // Recomputes into the record a value derived from its other fields; True when it changed.
    virtual bool RecalculerColonne(T&, Integer /*AColonne*/) { return false; }
    // A line with children is an expanded or collapsed grouping line of level 1 of 2.
    virtual void GetOptionsCumul(Cardinal ANumero, const T& AContenu,
                                 TypeOptionsAffichageCumul& AOptions);
    // The table's answer.
    virtual bool AFils(Cardinal ANumero, const T& AContenu);
    virtual void SurArticle(Cardinal, const T&, bool /*ADeploye*/) {}

    // The article shown on a line (from 0); 0 when none.
    Cardinal GetNumeroALigne(Integer ALigne);
    // The line of an article; -1 when it is not shown.
    Integer GetLigneDeNumero(Cardinal ANumero);
    // The articles the filter refuses; none without filter.
    std::vector<Cardinal> GetNumerosFiltres();
    // Unless suspended, the computed visibility then the sort key, each when the table has
    // one; the changed articles are forgotten.
    void RafraichirTri();
    // Every article recomputed on the columns (-1: none) and written back when changed; the
    // columns become the sort columns; then RafraichirTri when asked.
    void DefinirColonnesTri(const std::vector<Integer>& AColonnes, bool ARetrier);
    // The article recomputed on the columns and written back when one changed; an empty T
    // without column or for no article.
    T RecalculerArticle(Cardinal ANumero, const std::vector<Integer>& AColonnes);

    const std::vector<Integer>& ColonnesTri() const { return FColonnesTri; }
    // The articles changed by a recomputation since the last re-sort.
    const std::vector<Cardinal>& NumerosModifies() const { return FNumerosModifies; }
    // An article changed outside a recomputation (an edit, a creation), for the next re-sort.
    void AjouterModifie(Cardinal ANumero) { NoterModifie(ANumero); }
    void ViderNumerosModifies() { FNumerosModifies.clear(); }
    const TypeFiltre& Filtre() const { return FFiltre; }
    TIndexComparaison<T> IndexTri() const { return FIndexTri; }
    TIndexComparaison<T> IndexCle() const { return FIndexCle; }
    // The template of the creation row.
    T& LigneCreation() { return FLigneCreation; }
    bool TriSuspendu() const { return FTriSuspendu; }
    void SetTriSuspendu(bool ASuspendu) { FTriSuspendu = ASuspendu; }

private:
    void NoterModifie(Cardinal ANumero);

    TXiTableAffListeSelec<T>* FTable;
    TIndexComparaison<T> FIndexTri{nullptr};
    TIndexComparaison<T> FIndexCle{nullptr};
    TypeFiltre FFiltre;
    std::vector<Integer> FColonnesTri;
    std::vector<Cardinal> FNumerosModifies;
    T FLigneCreation{};
    bool FTriSuspendu = false;
};

// --- TTableAff<T> ------------------------------------------------------------------------------

template <class T>
TTableAff<T>::TTableAff(const String& ANomTri, const String& ANomVisible, const String& ANomPere,
                        const String& ANomCumul, const String& ANomDeploiement,
                        const std::vector<String>& ANomsCle, TypeFiltre AFiltre)
    : FTable(new TXiTableAffListeSelec<T>()) {
    try {
        FTable->SetTableAff(this);
        if (!ANomsCle.empty()) FIndexCle = FTable->CreerIndexSurChamps(ANomsCle);
        DeclarerChamps(ANomDeploiement, ANomsCle, ANomPere, ANomVisible, FTable);
        FTable->DeclarerChampTri(ANomPere, ANomCumul, String(), ANomDeploiement, ANomTri,
                                 ANomVisible);
        FIndexTri = FTable->CreerIndexSurChamps({ANomTri});
    } catch (...) {
        FTable->Free();
        throw;
    }
    FFiltre = std::move(AFiltre);
    FTable->FVidee = false;
}

template <class T>
bool TTableAff<T>::EstLigneAffichee(Cardinal ANumero) {
    return FTable->EstLigneAfficheeBase(ANumero);
}

template <class T>
Integer TTableAff<T>::ComparerArticles(const void* A, const void* B) {
    return ComparerContenus(*static_cast<const T*>(A), *static_cast<const T*>(B));
}

template <class T>
bool TTableAff<T>::FiltrerArticle(const void* AContenu) {
    return EstVisible(*static_cast<const T*>(AContenu));
}

template <class T>
bool TTableAff<T>::AFils(Cardinal ANumero, const void* AContenu) {
    return AFils(ANumero, *static_cast<const T*>(AContenu));
}

template <class T>
void TTableAff<T>::ApresDeploiement(Cardinal ANumero, const void* AContenu, bool ADeploye) {
    SurArticle(ANumero, *static_cast<const T*>(AContenu), ADeploye);
}

template <class T>
bool TTableAff<T>::GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) {
    T ligne;
    if (!FTable->LireLigne(ANumero, ligne)) return false;
    TypeOptionsAffichageCumul options;
    options.Initialiser();
    GetOptionsCumul(ANumero, ligne, options);
    if (!options.FEstUnCumul) return false;
    AInfo = TypeInfoCumul{};
    CreerInfoCumul(*FTable, AInfo, ANumero, &ligne, options);
    return true;
}

template <class T>
void TTableAff<T>::RemplirInfoCumul(TypeInfoCumul& AInfo, Cardinal ANumero, const void* AContenu) {
    TypeOptionsAffichageCumul options;
    options.Initialiser();
    GetOptionsCumul(ANumero, *static_cast<const T*>(AContenu), options);
    AInfo = TypeInfoCumul{};
    CreerInfoCumul(*FTable, AInfo, ANumero, AContenu, options);
}

template <class T>
bool TTableAff<T>::EstCumulSelectionnable(const void* AContenu) {
    return FFiltre && FFiltre(*static_cast<const T*>(AContenu));
}

template <class T>
std::vector<Cardinal> TTableAff<T>::GetNumerosDeCle(const void* AContenu) {
    if (!FIndexCle.Index()) return {};
    return FIndexCle.GetNumerosCorrespondants(*static_cast<const T*>(AContenu), 0);
}

template <class T>
void TTableAff<T>::SetRef(T& AContenu, Cardinal AValeur) {
    TTableAff_::SetRef(&AContenu, AValeur);
}

template <class T>
Cardinal TTableAff<T>::GetRef(const T& AContenu) {
    return TTableAff_::GetRef(&AContenu);
}

template <class T>
Integer TTableAff<T>::ComparerContenus(const T& A, const T& B) {
    for (size_t i = 0; i < FColonnesTri.size(); ++i) {
        const Integer colonne = FColonnesTri[i];
        if (colonne < 0) continue;
        // The display table keeps a direction for the first two columns only.
        const Integer sens = i < 2 ? FTable->GetSensTri(Integer(i) + 1) : 1;
        if (const Integer r = sens * ComparerColonne(A, B, colonne)) return r;
    }
    return ComparerColonne(A, B, -1);
}

template <class T>
void TTableAff<T>::GetOptionsCumul(Cardinal ANumero, const T& AContenu,
                                   TypeOptionsAffichageCumul& AOptions) {
    if (AFils(ANumero, AContenu)) AOptions.InitCumulLigne(EstDeploye(&AContenu), false, 1, 2);
}

template <class T>
bool TTableAff<T>::AFils(Cardinal ANumero, const T& AContenu) {
    return FTable->AFilsBase(ANumero, &AContenu);
}

template <class T>
Cardinal TTableAff<T>::GetNumeroALigne(Integer ALigne) {
    if (ALigne < 0) return 0;
    return FTable->GetNumeroALaLigne(ALigne + 1);
}

template <class T>
Integer TTableAff<T>::GetLigneDeNumero(Cardinal ANumero) {
    return FTable->GetLigneDuNumero(ANumero) - 1;
}

template <class T>
std::vector<Cardinal> TTableAff<T>::GetNumerosFiltres() {
    std::vector<Cardinal> refuses;
    if (!FFiltre) return refuses;
    for (Cardinal n : FTable->GetNumerosArticles())
        if (const T* contenu = FTable->Contenu(n); contenu && !FFiltre(*contenu))
            refuses.push_back(n);
    return refuses;
}

template <class T>
void TTableAff<T>::RafraichirTri() {
    if (FTriSuspendu) return;
    if (FTable->AvecChampBool()) FTable->RecalculerChampBool();
    if (FTable->AvecChampTri()) FTable->RecalculerTri();
    FNumerosModifies.clear();
}

template <class T>
void TTableAff<T>::DefinirColonnesTri(const std::vector<Integer>& AColonnes, bool ARetrier) {
    std::vector<Integer> colonnes;
    for (Integer c : AColonnes)
        if (c >= 0) colonnes.push_back(c);
    if (!colonnes.empty())
        for (Cardinal n : FTable->GetNumerosArticles())
            RecalculerArticle(n, colonnes);
    FColonnesTri = std::move(colonnes);
    if (ARetrier) RafraichirTri();
}

template <class T>
T TTableAff<T>::RecalculerArticle(Cardinal ANumero, const std::vector<Integer>& AColonnes) {
    T ligne{};
    if (AColonnes.empty() || !FTable->LireLigne(ANumero, ligne)) return T{};
    bool change = false;
    for (Integer c : AColonnes)
        if (c >= 0 && RecalculerColonne(ligne, c)) change = true;
    if (change) {
        FTable->ModifierLigne(ANumero, ligne);
        NoterModifie(ANumero);
    }
    return ligne;
}

template <class T>
void TTableAff<T>::NoterModifie(Cardinal ANumero) {
    for (Cardinal n : FNumerosModifies)
        if (n == ANumero) return;
    FNumerosModifies.push_back(ANumero);
}
