#pragma once
// The typed interface of a display table of records T (one GUID for every T).

#include "lists/data/Xi.h"

#include <vector>

template <class T>
class ITableAff : public virtual IInterface {
    KT_INTERFACE(ITableAff, "{7ABAE126-A6D6-4CA5-8006-CA44173344DC}")
public:
    // A sorted index on the named fields in order ("[!]Nom[^]"), filtered on a Boolean field
    // ("!Nom": the lines whose field is False; no name: every line). The table owns it.
    virtual TIndexComparaison<T> CreerIndex(bool AOption, const std::vector<String>& AChamps,
                                            const String& AChampFiltre) = 0;
    virtual TIndexComparaison_* GetIndexFils() = 0;
    virtual bool TrouverArticle(Cardinal ANumero, TArticleXi_*& AArticle) = 0;
    virtual Cardinal AjouterLigne(const T& ALigne) = 0;
    virtual void ModifierLigne(Cardinal ANumero, const T& ALigne) = 0;
    virtual bool SupprimerArticle(Cardinal ANumero) = 0;
    virtual std::vector<Cardinal> GetNumerosArticles() = 0;
    virtual void Vider() = 0;
};
