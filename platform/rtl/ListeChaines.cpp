/*
 * Implements string lists in two layers: an abstract base that builds searching, moving,
 * name=value access and the joined text forms on a few virtual primitives, and a concrete list
 * that keeps line and object pairs in a vector. Bulk operations in the base run between
 * BeginUpdate and EndUpdate, and close the bracket again when an exception passes through. The
 * concrete list wraps its edits in Changing and Changed, which stay silent while that bracket is
 * open. Its sorted flag decides where added lines go and which edits are refused, and its binary
 * search relies on the lines staying ordered by CompareStrings.
 */
#include "platform/rtl/ListeChaines.h"

#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>

const Char* const RS_ListIndexError = u"Indice de liste hors limites (%d)";
const Char* const RS_SortedListError = u"Opération non autorisée sur une liste de chaînes triée";
const Char* const RS_DuplicateString = u"Les listes de chaînes triées n'acceptent pas les doublons";

KT_DEFINIR_CLASSE(TStrings, TPersistent)
KT_DEFINIR_CLASSE(TStringList, TStrings)

// --- TStrings ------------------------------------------------------------------------------

void TStrings::Error(const Char* AMessage, int AIndex) const {
    // AIndex fills the message's %d; callers pass 0 when the message has none.
    throw EListError(Format(AMessage, {AIndex}));
}

// Fallback that replaces a line by deleting and reinserting it. The object is read first, since
// its slot goes with the line, and a bad index raises there, before the update bracket opens.
void TStrings::SetStrings(int AIndex, const String& AValeur) {
    TObject* objet = Objects(AIndex);
    BeginUpdate();
    try {
        Delete(AIndex);
        InsertObject(AIndex, AValeur, objet);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// The base stores no objects: a valid index gives null, an invalid one raises.
TObject* TStrings::Objects(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) Error(RS_ListIndexError, AIndex);
    return nullptr;
}

void TStrings::SetObjects(int, TObject*) {}

// Goes through the virtual AddObject, so a derived list's rules on order and duplicates apply here
// too.
int TStrings::Add(const String& ALigne) {
    return AddObject(ALigne, nullptr);
}

int TStrings::AddObject(const String& ALigne, TObject* AObjet) {
    // The count before insertion is the index of the appended line.
    const int i = Count();
    InsertObject(i, ALigne, AObjet);
    return i;
}

// Two steps, so outside an update bracket a TStringList tells of two changes. On a sorted one
// Insert raises before any object is set.
void TStrings::InsertObject(int AIndex, const String& ALigne, TObject* AObjet) {
    Insert(AIndex, ALigne);
    SetObjects(AIndex, AObjet);
}

// Lines go in through AddObject, so a sorted target puts them in its own order and applies its
// Duplicates rule. Objects are passed as pointers, not cloned.
void TStrings::AddStrings(const TStrings* ASource) {
    BeginUpdate();
    try {
        for (int i = 0; i < ASource->Count(); ++i)
            AddObject(ASource->Strings(i), ASource->Objects(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ANewIndex counts in the list after the removal: with A, B, C, D, Move(0, 2) first leaves B, C,
// D, then gives B, C, A, D.
void TStrings::Move(int ACurIndex, int ANewIndex) {
    if (ACurIndex == ANewIndex) return;
    BeginUpdate();
    try {
        const String ligne = Strings(ACurIndex);
        TObject* objet = Objects(ACurIndex);
        SetObjects(ACurIndex, nullptr); // an owning list must not free it on Delete
        Delete(ACurIndex);
        InsertObject(ANewIndex, ligne, objet);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Exchange(int AIndex1, int AIndex2) {
    BeginUpdate();
    try {
        // The first line and object are kept aside because the next two calls overwrite them.
        // SetObjects replaces a pointer without freeing the old one, so owned objects survive the
        // swap.
        const String ligne = Strings(AIndex1);
        TObject* objet = Objects(AIndex1);
        SetStrings(AIndex1, Strings(AIndex2));
        SetObjects(AIndex1, Objects(AIndex2));
        SetStrings(AIndex2, ligne);
        SetObjects(AIndex2, objet);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Negative, zero or positive as A sorts before, equal to or after B. Searching and sorting both
// use it, so an override changes both together.
int TStrings::CompareStrings(const String& A, const String& B) const {
    return FCaseSensitive ? plateforme::ComparerChainesLocale(A, B)
                          : plateforme::ComparerChainesLocaleSansCasse(A, B);
}

int TStrings::IndexOf(const String& ALigne) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Strings(i), ALigne) == 0) return i;
    return -1;
}

// Compares addresses; null finds the first line that has no object.
int TStrings::IndexOfObject(const TObject* AObjet) const {
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == AObjet) return i;
    return -1;
}

// An exact comparison of the texts in order: unlike IndexOf it ignores CaseSensitive and the
// locale. Objects and settings are not compared.
bool TStrings::Equals(const TStrings* AAutre) const {
    if (AAutre == nullptr || AAutre->Count() != Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) != AAutre->Strings(i)) return false;
    return true;
}

String TStrings::Text() const {
    String r;
    for (int i = 0; i < Count(); ++i)
        r += Strings(i) + LineBreak;
    return r;
}

// Replaces the lines. For "a", CR LF, LF, "b" the result is "a", an empty line, "b".
void TStrings::SetText(const String& ATexte) {
    BeginUpdate();
    try {
        Clear();
        size_t debut = 0;
        const size_t n = ATexte.size();
        while (debut < n) {
            size_t fin = debut;
            while (fin < n && ATexte[fin] != u'\r' && ATexte[fin] != u'\n')
                ++fin;
            Add(ATexte.substr(debut, fin - debut));
            // These two tests in this order take CR LF as one break, while a lone CR or a lone LF
            // still counts as one.
            if (fin < n && ATexte[fin] == u'\r') ++fin;
            if (fin < n && ATexte[fin] == u'\n') ++fin;
            debut = fin;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

String TStrings::DelimitedText() const {
    // A single empty line would otherwise give an empty text, which SetDelimitedText reads as no
    // lines at all.
    if (Count() == 1 && Strings(0).empty()) return String(2, QuoteChar);
    String r;
    for (int i = 0; i < Count(); ++i) {
        const String s = Strings(i);
        // Quotes are needed wherever SetDelimitedText would otherwise end the element or take a
        // quote as an opening one.
        const bool aCiter = std::any_of(s.begin(), s.end(), [&](Char c) {
            return c == QuoteChar || c == Delimiter || (!StrictDelimiter && c <= u' ');
        });
        if (aCiter) {
            r += QuoteChar;
            for (Char c : s) {
                r += c;
                // Doubling lets the reader tell an inner quote from the closing one: a"b becomes
                // "a""b".
                if (c == QuoteChar) r += c;
            }
            r += QuoteChar;
        } else {
            r += s;
        }
        // No delimiter after the last line: "a" and an empty line give "a,", whose final delimiter
        // stands for the empty line.
        if (i + 1 < Count()) r += Delimiter;
    }
    return r;
}

// The inverse of DelimitedText. Each turn of the outer loop reads one element, quoted or plain,
// then skips blanks and at most one delimiter. Without StrictDelimiter, a b,c gives three lines;
// with it, two: "a b" and "c".
void TStrings::SetDelimitedText(const String& ATexte) {
    const size_t n = ATexte.size();
    const auto blanc = [&](size_t i) {
        return !StrictDelimiter && i < n && ATexte[i] >= 1 && ATexte[i] <= u' ';
    };
    BeginUpdate();
    try {
        Clear();
        size_t p = 0;
        while (blanc(p))
            ++p;
        while (p < n) {
            String s;
            if (ATexte[p] == QuoteChar) {
                // Up to the closing quote, a doubled quote standing for one; an unclosed
                // quote takes the rest.
                ++p;
                while (p < n) {
                    // A doubled quote adds one quote and reading goes on; a single one closes the
                    // element and is stepped over.
                    if (ATexte[p] == QuoteChar) {
                        if (p + 1 < n && ATexte[p + 1] == QuoteChar) {
                            s += QuoteChar;
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    s += ATexte[p++];
                }
            } else {
                const size_t debut = p;
                // Without StrictDelimiter a blank ends a plain element just as the delimiter does.
                while (p < n && ATexte[p] != Delimiter && (StrictDelimiter || ATexte[p] > u' '))
                    ++p;
                s = ATexte.substr(debut, p - debut);
            }
            Add(s);
            while (blanc(p))
                ++p;
            if (p < n && ATexte[p] == Delimiter) {
                // A delimiter on the last character announces one more, empty element, which the
                // outer loop would not reach: "a," gives "a" and an empty line.
                if (p + 1 == n) Add(String());
                ++p;
                while (blanc(p))
                    ++p;
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// DelimitedText reads its settings from the members, so they are switched for the call and put
// back on both the normal and the exception path.
String TStrings::CommaText() const {
    TStrings* moi = const_cast<TStrings*>(this);
    const Char delimiteur = Delimiter, guillemet = QuoteChar;
    const bool strict = StrictDelimiter;
    moi->Delimiter = u',';
    moi->QuoteChar = u'"';
    moi->StrictDelimiter = false;
    String r;
    try {
        r = DelimitedText();
    } catch (...) {
        moi->Delimiter = delimiteur, moi->QuoteChar = guillemet, moi->StrictDelimiter = strict;
        throw;
    }
    moi->Delimiter = delimiteur, moi->QuoteChar = guillemet, moi->StrictDelimiter = strict;
    return r;
}

void TStrings::SetCommaText(const String& ATexte) {
    // The caller's settings are saved here and restored on either way out, so the comma form
    // leaves them as they were.
    const Char delimiteur = Delimiter, guillemet = QuoteChar;
    const bool strict = StrictDelimiter;
    Delimiter = u',';
    QuoteChar = u'"';
    StrictDelimiter = false;
    try {
        SetDelimitedText(ATexte);
    } catch (...) {
        Delimiter = delimiteur, QuoteChar = guillemet, StrictDelimiter = strict;
        throw;
    }
    Delimiter = delimiteur, QuoteChar = guillemet, StrictDelimiter = strict;
}

String TStrings::Names(int AIndex) const {
    const String s = Strings(AIndex);
    // Splits at the first separator: "a=b=c" has the name "a" and the value "b=c".
    const size_t p = s.find(NameValueSeparator);
    return p == String::npos ? String() : s.substr(0, p);
}

String TStrings::ValueFromIndex(int AIndex) const {
    const String s = Strings(AIndex);
    const size_t p = s.find(NameValueSeparator);
    return p == String::npos ? String() : s.substr(p + 1);
}

// An empty value removes the line, so the indexes of the lines after it drop by one.
void TStrings::SetValueFromIndex(int AIndex, const String& AValeur) {
    if (AValeur.empty()) {
        Delete(AIndex);
        return;
    }
    SetStrings(AIndex, Names(AIndex) + NameValueSeparator + AValeur);
}

int TStrings::IndexOfName(const String& ANom) const {
    for (int i = 0; i < Count(); ++i) {
        const String s = Strings(i);
        const size_t p = s.find(NameValueSeparator);
        // Lines without a separator are skipped, so an empty ANom matches a line such as "=x" but
        // not a plain "x". Names are compared by CompareStrings, hence by the list's case setting.
        if (p != String::npos && CompareStrings(s.substr(0, p), ANom) == 0) return i;
    }
    return -1;
}

// An absent name and a name with an empty value both give an empty string; IndexOfName tells them
// apart.
String TStrings::Values(const String& ANom) const {
    const int i = IndexOfName(ANom);
    return i < 0 ? String() : ValueFromIndex(i);
}

// Acts on the first line with that name. A replaced line takes the spelling of ANom. On a sorted
// TStringList replacing raises, because SetStrings refuses.
void TStrings::SetValues(const String& ANom, const String& AValeur) {
    int i = IndexOfName(ANom);
    if (AValeur.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    if (i < 0)
        Add(ANom + NameValueSeparator + AValeur);
    else
        SetStrings(i, ANom + NameValueSeparator + AValeur);
}

void TStrings::BeginUpdate() {
    // Told before the count rises: TStringList::Changing stays silent unless the count is still 0.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    // An EndUpdate without its BeginUpdate is ignored, so the count never goes below 0.
    if (FUpdateCount == 0) return;
    --FUpdateCount;
    // Told after the count is back to 0, so that Changed can reach OnChange. Nested brackets 1, 2,
    // 1, 0 give one notification, at the last step.
    if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* ASource) {
    TStrings* source = nullptr;
    if (!EssayerConvertirObjet(ASource, source)) {
        inherited::Assign(ASource);
        return;
    }
    // Clearing would empty the source as well if it were this list.
    if (source == this) return;
    BeginUpdate();
    try {
        Clear();
        LineBreak = source->LineBreak;
        Delimiter = source->Delimiter;
        QuoteChar = source->QuoteChar;
        StrictDelimiter = source->StrictDelimiter;
        NameValueSeparator = source->NameValueSeparator;
        AddStrings(source);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// --- TStringList ---------------------------------------------------------------------------

TStringList::~TStringList() {
    // Handlers are detached first, so nothing done by the destructors of owned objects can call
    // them.
    OnChange = nullptr;
    OnChanging = nullptr;
    if (OwnsObjects)
        for (TLigne& l : lignes_)
            FreeAndNil(l.Objet);
}

// For access to an existing line: Count itself is refused, and so is any index on an empty list.
void TStringList::Verifier(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) Error(RS_ListIndexError, AIndex);
}

String TStringList::Strings(int AIndex) const {
    Verifier(AIndex);
    return lignes_[static_cast<size_t>(AIndex)].Texte;
}

void TStringList::SetStrings(int AIndex, const String& AValeur) {
    // A new text could break the order Find depends on; changing it means deleting the line and
    // adding it again.
    if (FSorted) Error(RS_SortedListError, 0);
    Verifier(AIndex);
    Changing();
    lignes_[static_cast<size_t>(AIndex)].Texte = AValeur;
    Changed();
}

TObject* TStringList::Objects(int AIndex) const {
    Verifier(AIndex);
    return lignes_[static_cast<size_t>(AIndex)].Objet;
}

// Allowed on a sorted list, since objects play no part in the order. The previous object is not
// freed, even with OwnsObjects: Move and Exchange count on that.
void TStringList::SetObjects(int AIndex, TObject* AObjet) {
    Verifier(AIndex);
    Changing();
    lignes_[static_cast<size_t>(AIndex)].Objet = AObjet;
    Changed();
}

int TStringList::AddObject(const String& ALigne, TObject* AObjet) {
    int i = Count();
    // Unsorted, Find is not called and i stays at the end. Sorted, Find sets i to the insertion
    // place whether or not the line is found.
    if (FSorted && Find(ALigne, i)) {
        // AObjet is not stored in this case: the existing line keeps its own object.
        if (Duplicates == dupIgnore) return i;
        if (Duplicates == dupError) Error(RS_DuplicateString, 0);
    }
    // With dupAccept the new line goes before its equals: "b" added to a, b, b lands at index 1.
    InsererLigne(i, ALigne, AObjet);
    return i;
}

void TStringList::Insert(int AIndex, const String& ALigne) {
    if (FSorted) Error(RS_SortedListError, 0);
    // Count is accepted here, unlike in Verifier: it appends.
    if (AIndex < 0 || AIndex > Count()) Error(RS_ListIndexError, AIndex);
    InsererLigne(AIndex, ALigne, nullptr);
}

// Checks neither index nor order: callers must pass 0 to Count and, on a sorted list, the place
// given by Find.
void TStringList::InsererLigne(int AIndex, const String& ALigne, TObject* AObjet) {
    Changing();
    lignes_.insert(lignes_.begin() + AIndex, TLigne{ALigne, AObjet});
    Changed();
}

void TStringList::Delete(int AIndex) {
    Verifier(AIndex);
    Changing();
    TObject* objet = lignes_[static_cast<size_t>(AIndex)].Objet;
    // The line leaves the vector before its object is freed, so a destructor that looks at the
    // list no longer finds it.
    lignes_.erase(lignes_.begin() + AIndex);
    if (OwnsObjects) FreeAndNil(objet);
    Changed();
}

void TStringList::Clear() {
    // An already empty list tells of no change.
    if (lignes_.empty()) return;
    Changing();
    std::vector<TLigne> anciennes;
    // The list is empty before the first object is freed; the old lines live on in the local
    // vector until the end.
    anciennes.swap(lignes_);
    if (OwnsObjects)
        for (TLigne& l : anciennes)
            FreeAndNil(l.Objet);
    Changed();
}

int TStringList::IndexOf(const String& ALigne) const {
    // Binary search needs sorted lines; otherwise the linear search of the base is used.
    if (!FSorted) return TStrings::IndexOf(ALigne);
    int i = 0;
    return Find(ALigne, i) ? i : -1;
}

// Meaningful when the lines are in CompareStrings order. In a, b, b, c, looking for "b" hits index
// 1, goes on to the left, rejects index 0 and ends with AIndex 1. In a, c it ends with false and
// 1, the place between them.
bool TStringList::Find(const String& ALigne, int& AIndex) const {
    // The first of equal lines, so that dupAccept keeps them together.
    int bas = 0, haut = Count() - 1;
    bool trouve = false;
    while (bas <= haut) {
        const int milieu = bas + (haut - bas) / 2;
        const int c = CompareStrings(lignes_[static_cast<size_t>(milieu)].Texte, ALigne);
        if (c < 0) {
            bas = milieu + 1;
        } else {
            // An equal line also moves the upper bound down, so the search ends on the first of
            // the equals.
            haut = milieu - 1;
            if (c == 0) trouve = true;
        }
    }
    AIndex = bas;
    return trouve;
}

// Orders the lines once without setting FSorted, so later additions still go to the end. Equal
// lines keep their relative order and are not removed.
void TStringList::Sort() {
    if (lignes_.size() < 2) return;
    Changing();
    std::stable_sort(lignes_.begin(), lignes_.end(), [this](const TLigne& a, const TLigne& b) {
        return CompareStrings(a.Texte, b.Texte) < 0;
    });
    Changed();
}

void TStringList::CustomSort(
    const std::function<int(TStringList* AListe, int AIndex1, int AIndex2)>& ACmp) {
    // A sorted list is left as it is: another order would break Find.
    if (FSorted || lignes_.size() < 2) return;
    // The comparison reads the list by index: sort a permutation, then apply it.
    std::vector<int> ordre(lignes_.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = static_cast<int>(i);
    // ACmp receives indexes into the untouched list, so it must not change the lines while the
    // sort runs.
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](int a, int b) { return ACmp(this, a, b) < 0; });
    Changing();
    std::vector<TLigne> triees;
    triees.reserve(lignes_.size());
    // ordre holds old indexes in their new order: 2, 0, 1 puts the third line first.
    for (int i : ordre)
        triees.push_back(lignes_[static_cast<size_t>(i)]);
    lignes_.swap(triees);
    Changed();
}

void TStringList::SetSorted(bool AValeur) {
    if (FSorted == AValeur) return;
    // Sorted before the flag is set, so the flag does not claim an order that a failed sort never
    // reached. Turning it off leaves the lines where they are.
    if (AValeur) Sort();
    FSorted = AValeur;
}

void TStringList::SetCaseSensitive(bool AValeur) {
    if (CaseSensitive() == AValeur) return;
    TStrings::SetCaseSensitive(AValeur);
    // The order depends on the case rule, so a sorted list must be put in order again before Find
    // can be used.
    if (FSorted) Sort();
}

void TStringList::Assign(TPersistent* ASource) {
    TStringList* source = nullptr;
    if (EssayerConvertirObjet(ASource, source) && source != this) {
        // The settings first, so that the lines keep the source's order.
        FSorted = false;
        // The base setter is called directly, as the override's sorting is of no use on lines
        // about to be replaced.
        TStrings::SetCaseSensitive(source->CaseSensitive());
        Duplicates = source->Duplicates;
        // With FSorted off, AddStrings appends each line and applies no Duplicates rule, so lines
        // and equals arrive as the source has them.
        TStrings::Assign(ASource);
        // Set without sorting: the lines are already in the source's order, under the same case
        // rule. OwnsObjects is not copied.
        FSorted = source->FSorted;
        return;
    }
    TStrings::Assign(ASource);
}

// Called by the base while the count is 0, so both notifications pass the test on UpdateCount
// below.
void TStringList::SetUpdateState(bool AUpdating) {
    if (AUpdating)
        Changing();
    else
        Changed();
}

// Edits call this before touching the lines, so a handler still sees the old content.
void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}
