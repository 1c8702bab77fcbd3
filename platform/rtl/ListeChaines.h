#pragma once
// The class library's string lists: TStrings, the lines with an object slot each and the
// text forms over them (Text, CommaText, DelimitedText, name=value pairs), and TStringList,
// which stores them, sorted or not, and tells of its changes.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/Persistant.h"

#include <functional>
#include <vector>

// "Indice de liste hors limites (%d)"
extern const Char* const RS_ListIndexError;
// "Opération non autorisée sur une liste de chaînes triée"
extern const Char* const RS_SortedListError;
// "Les listes de chaînes triées n'acceptent pas les doublons"
extern const Char* const RS_DuplicateString;

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

class TStrings : public TPersistent {
    KT_CLASSE(TStrings, TPersistent)
public:
    ~TStrings() override = default;

    virtual int Count() const = 0;
    // EListError RS_ListIndexError outside 0 .. Count - 1.
    virtual String Strings(int AIndex) const = 0;
    virtual void SetStrings(int AIndex, const String& AValeur);
    String operator[](int AIndex) const { return Strings(AIndex); }
    virtual TObject* Objects(int AIndex) const;
    virtual void SetObjects(int AIndex, TObject* AObjet);

    virtual int Add(const String& ALigne);
    virtual int AddObject(const String& ALigne, TObject* AObjet);
    void AddStrings(const TStrings* ASource);
    virtual void Insert(int AIndex, const String& ALigne) = 0;
    void InsertObject(int AIndex, const String& ALigne, TObject* AObjet);
    virtual void Delete(int AIndex) = 0;
    virtual void Clear() = 0;
    void Move(int ACurIndex, int ANewIndex);
    void Exchange(int AIndex1, int AIndex2);
    // -1 when absent; compared by CompareStrings.
    virtual int IndexOf(const String& ALigne) const;
    int IndexOfObject(const TObject* AObjet) const;
    bool Equals(const TStrings* AAutre) const;

    // Case ignored unless CaseSensitive, in the user's locale.
    virtual int CompareStrings(const String& A, const String& B) const;
    bool CaseSensitive() const { return FCaseSensitive; }
    virtual void SetCaseSensitive(bool AValeur) { FCaseSensitive = AValeur; }

    // The lines, each followed by LineBreak (CR LF by default). Setting it splits at CR LF,
    // CR or LF; a break at the end adds no empty line.
    String Text() const;
    void SetText(const String& ATexte);
    String LineBreak = u"\r\n";

    // The lines joined by Delimiter, quoted with QuoteChar (doubled inside) when they hold
    // the delimiter, the quote or, unless StrictDelimiter, a blank or a control character.
    String DelimitedText() const;
    void SetDelimitedText(const String& ATexte);
    // DelimitedText with ',' and '"', blanks separating as well.
    String CommaText() const;
    void SetCommaText(const String& ATexte);
    Char Delimiter = u',';
    Char QuoteChar = u'"';
    bool StrictDelimiter = false;

    // name=value lines: the name before the first NameValueSeparator ("" for a line
    // without one), the value after it.
    Char NameValueSeparator = u'=';
    String Names(int AIndex) const;
    String ValueFromIndex(int AIndex) const;
    void SetValueFromIndex(int AIndex, const String& AValeur);
    int IndexOfName(const String& ANom) const;
    String Values(const String& ANom) const;
    // An empty value deletes the line; a missing name adds one.
    void SetValues(const String& ANom, const String& AValeur);

    // Changes are told once, at the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // From another TStrings: the lines, their objects and the text settings; anything else
    // by the inherited rule.
    void Assign(TPersistent* ASource) override;

protected:
    TStrings() = default;
    // Told at the first BeginUpdate (true) and the last EndUpdate (false).
    virtual void SetUpdateState(bool) {}
    [[noreturn]] void Error(const Char* AMessage, int AIndex) const;

private:
    bool FCaseSensitive = false;
    int FUpdateCount = 0;
};

class TStringList : public TStrings {
    KT_CLASSE(TStringList, TStrings)
public:
    TStringList() = default;
    ~TStringList() override;

    // Objects held in the slots are freed with the list (and by Delete, Clear) when set.
    bool OwnsObjects = false;

    int Count() const override { return static_cast<int>(lignes_.size()); }
    String Strings(int AIndex) const override;
    // EListError RS_SortedListError on a sorted list.
    void SetStrings(int AIndex, const String& AValeur) override;
    TObject* Objects(int AIndex) const override;
    void SetObjects(int AIndex, TObject* AObjet) override;

    // On a sorted list the line goes to its place; an equal line is refused with
    // RS_DuplicateString (dupError), ignored giving the existing index (dupIgnore), or
    // added (dupAccept).
    int AddObject(const String& ALigne, TObject* AObjet) override;
    // EListError RS_SortedListError on a sorted list.
    void Insert(int AIndex, const String& ALigne) override;
    void Delete(int AIndex) override;
    void Clear() override;
    int IndexOf(const String& ALigne) const override;

    // Binary search on a sorted list: true and the index when found, else false and the
    // place where the line would go.
    bool Find(const String& ALigne, int& AIndex) const;
    void Sort();
    void CustomSort(const std::function<int(TStringList* AListe, int AIndex1, int AIndex2)>& ACmp);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool AValeur);
    TDuplicates Duplicates = dupIgnore;
    void SetCaseSensitive(bool AValeur) override;

    // OnChanging before a change, OnChange after it, both held back inside BeginUpdate.
    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

    // From a TStringList also Sorted, Duplicates and CaseSensitive.
    void Assign(TPersistent* ASource) override;

protected:
    void SetUpdateState(bool AUpdating) override;
    virtual void Changing();
    virtual void Changed();

private:
    void Verifier(int AIndex) const;
    void InsererLigne(int AIndex, const String& ALigne, TObject* AObjet);
    struct TLigne {
        String Texte;
        TObject* Objet;
    };
    std::vector<TLigne> lignes_;
    bool FSorted = false;
};
