#pragma once
// The typed Xi table TXi<T> and its typed index: the records go in and out as T, by copy.

#include "foundation/rtti/ChampsRTTI.h"
#include "lists/data/XiObj.h"
#include "lists/data/XiType.h"
#include "platform/rtl/Format.h"

#include <functional>
#include <utility>

namespace Xi {

// The table's field of that name; EExceptionErreurCreationIndex when there is none.
inline const TInfoChamp* ChampNomme(const TCustomXi* ATable, const String& ANom) {
    const TInfoChamp* c = ChampsRTTI::GetInfoChamp(ATable->GetInfosChamps(), ANom);
    if (c == nullptr)
        throw EExceptionErreurCreationIndex(
            Format(RS_ErreurCreationIndexChampInexistant_S, {ANom}));
    return c;
}

// A comparison of two T as the computed fields take it, on records.
template <class T>
TChampTri::TComparaison ComparaisonTypee(std::function<Integer(const T&, const T&)> AComparaison) {
    return [c = std::move(AComparaison)](const void* a, const void* b) {
        return c(*static_cast<const T*>(a), *static_cast<const T*>(b));
    };
}

} // namespace Xi

// A comparer of two T for a typed index; the index owns it.
template <class T>
class TWrapperCompare : public TObject {
    KT_CLASSE(TWrapperCompare, TObject)
public:
    using TFonction = std::function<Integer(const T&, const T&)>;
    explicit TWrapperCompare(TFonction AFonction) : FFonction(std::move(AFonction)) {}
    static Integer Compare(void* AContexte, const void* A, const void* B, Integer) {
        return static_cast<TWrapperCompare*>(AContexte)->FFonction(*static_cast<const T*>(A),
                                                                   *static_cast<const T*>(B));
    }

private:
    TFonction FFonction;
};

template <class T>
const TClasseInfo TWrapperCompare<T>::Descripteur{
    u"TWrapperCompare", &TObject::Descripteur, nullptr, nullptr, 0, nullptr};

// A sorted index with typed searches.
template <class T>
class TIndexComparaison {
public:
    explicit TIndexComparaison(TIndexComparaison_* AIndex) : FIndex(AIndex) {}
    TIndexComparaison_* Index() const { return FIndex; }
    bool ChercherPremier(const T& AContenu, Integer ALevel, LeafNodeRef& APosition) const {
        return FIndex->ChercherPremier(&AContenu, ALevel, APosition);
    }
    Cardinal ChercherNumero(const T& AContenu, Integer ALevel = 0) const {
        return FIndex->ChercherNumero(&AContenu, ALevel);
    }
    std::vector<Cardinal> GetNumerosCorrespondants(const T& AContenu, Integer ALevel) const {
        return FIndex->GetNumerosCorrespondants(&AContenu, ALevel);
    }

private:
    TIndexComparaison_* FIndex;
};

// The articles in creation order, with the current record (the default one for a number
// that went away).
template <class T>
struct TEnumerateurXi {
    TEnumerateurXi_ Base;
    const T* Article = nullptr;
    bool MoveNext() {
        if (!Base.MoveNext()) return false;
        Article =
            static_cast<const T*>(Base.Table->ContenuDe(Base.Table->GetArticle(Base.Courant, 2)));
        return true;
    }
};

template <class T>
class TXi : public TCustomXi {
public:
    using TComparaison = std::function<Integer(const T&, const T&)>;

    TXi() : TCustomXi(TArticle<T>::Description()) {}

    using TCustomXi::Ajouter;
    using TCustomXi::LireArticle;
    using TCustomXi::Modifier;
    Cardinal Ajouter(const T& AContenu) { return TCustomXi::Ajouter(&AContenu); }
    bool LireArticle(Cardinal ANumero, T& AContenu) const {
        return TCustomXi::LireArticle(ANumero, &AContenu);
    }
    bool Modifier(Cardinal ANumero, const T& AContenu) {
        return TCustomXi::Modifier(ANumero, &AContenu);
    }
    // The record of a live article, else null.
    const T* Contenu(Cardinal ANumero) const { return static_cast<const T*>(GetContenu(ANumero)); }
    void GetArticleVide(void* AContenu) const override { *static_cast<T*>(AContenu) = T{}; }
    void InitialiserContenu(T& AContenu) const { AContenu = T{}; }

    TEnumerateurXi<T> Enumerer() {
        TEnumerateurXi<T> e;
        e.Base.Init(IndexCreation());
        return e;
    }

    // The table owns the index.
    TIndexComparaison<T> DeclarerIndex(TComparaison AComparateur, bool AUnique) {
        auto* wrapper = Creer<TWrapperCompare<T>>(std::move(AComparateur));
        return TIndexComparaison<T>(TIndexComparaison_::CreateAvecChamps(
            this, {}, {&TWrapperCompare<T>::Compare, wrapper}, wrapper,
            AUnique ? TAuxDeclIndex::DeclIndexUnique : TAuxDeclIndex::DeclIndexNonUnique, nullptr));
    }
    // From key texts "[!]Nom[^]" and an optional boolean field ("!Nom": those whose field
    // is False).
    TIndexComparaison<T> DeclarerIndexSurChamps(const std::vector<String>& AChamps, bool AUnique,
                                                const String& AChampBool = {}) {
        TProcModeIndex_ mode;
        TFiltreChampBool* filtre = nullptr;
        CreerFiltreChampBool(AChampBool, AUnique, mode, filtre);
        return TIndexComparaison<T>(TIndexComparaison_::CreateAvecComparateur(
            this, TComparateurChamps::CreerDepuisChamps(AChamps, GetInfosChamps()), mode, filtre));
    }

    Ref<IChampTri> CreerChampTriParNom(const String& AChampCle, TComparaison AComparateur) {
        return XiObj::CreerChampTri(this, Champ(AChampCle), Adapter(std::move(AComparateur)));
    }
    Ref<IChampTri> CreerChampTriAvecParenteParNom(const String& AChampCle,
                                                  const String& AChampParent,
                                                  TComparaison AComparateur) {
        return XiObj::CreerChampTriAvecParente(this, Champ(AChampCle), Champ(AChampParent),
                                               Adapter(std::move(AComparateur)));
    }
    const TInfoChamp* Champ(const String& ANom) const { return Xi::ChampNomme(this, ANom); }

private:
    static TChampTri::TComparaison Adapter(TComparaison AComparateur) {
        return Xi::ComparaisonTypee<T>(std::move(AComparateur));
    }
};
