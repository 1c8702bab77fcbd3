#pragma once
// The class library's string list, reduced to what the system's code calls so far: lines
// with an object slot each, in insertion order. The class-library layer extends it.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"

#include <vector>

class TStringList : public TObject {
    KT_CLASSE(TStringList, TObject)
public:
    TStringList() = default;
    ~TStringList() override;

    // Objects held in the slots are freed with the list (and by Delete, Clear) when set.
    bool OwnsObjects = false;

    int Count() const { return static_cast<int>(lignes_.size()); }
    // EListError "Indice de liste hors limites (%d)" outside 0 .. Count - 1.
    const String& Strings(int AIndex) const;
    void SetStrings(int AIndex, const String& AValeur);
    const String& operator[](int AIndex) const { return Strings(AIndex); }
    TObject* Objects(int AIndex) const;
    void SetObjects(int AIndex, TObject* AObjet);

    int Add(const String& ALigne) { return AddObject(ALigne, nullptr); }
    int AddObject(const String& ALigne, TObject* AObjet);
    void Insert(int AIndex, const String& ALigne);
    void Delete(int AIndex);
    void Clear();
    // Case ignored, in the user's locale (the list's default); -1 when absent.
    int IndexOf(const String& ALigne) const;

    // The lines, each followed by CR LF.
    String Text() const;

private:
    void Verifier(int AIndex) const;
    struct TLigne {
        String Texte;
        TObject* Objet;
    };
    std::vector<TLigne> lignes_;
};
