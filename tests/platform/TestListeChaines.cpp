#include "platform/rtl/ListeChaines.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<String> Lignes(const TStrings& AListe) {
    std::vector<String> r;
    for (int i = 0; i < AListe.Count(); ++i)
        r.push_back(AListe[i]);
    return r;
}

class TObjetCompte : public TObject {
    KT_CLASSE(TObjetCompte, TObject)
public:
    explicit TObjetCompte(int& ACompte) : FCompte(ACompte) {}
    ~TObjetCompte() override { ++FCompte; }

private:
    int& FCompte;
};
KT_DEFINIR_CLASSE(TObjetCompte, TObject)

TEST(ListeChaines, ObjetsEtPossession) {
    int liberes = 0;
    {
        TStringList liste;
        liste.OwnsObjects = true;
        auto* o1 = Creer<TObjetCompte>(liberes);
        liste.AddObject(u"un", o1);
        liste.AddObject(u"deux", Creer<TObjetCompte>(liberes));
        liste.Add(u"trois");
        EXPECT_EQ(o1, liste.Objects(0));
        EXPECT_EQ(nullptr, liste.Objects(2));
        EXPECT_EQ(0, liste.IndexOfObject(o1));
        liste.Move(0, 2); // moving keeps the object alive
        EXPECT_EQ(0, liberes);
        EXPECT_EQ(o1, liste.Objects(2));
        liste.Delete(2);
        EXPECT_EQ(1, liberes);
        try {
            liste.Objects(5);
            ADD_FAILURE();
        } catch (const EListError& e) {
            EXPECT_EQ(u"Indice de liste hors limites (5)", e.Message);
        }
    }
    EXPECT_EQ(2, liberes);
}

TEST(ListeChaines, TrieeAvecDoublons) {
    struct Cas {
        TDuplicates Doublons;
        std::vector<String> Attendu;
    };
    const Cas cas[] = {{dupIgnore, {u"alpha", u"Beta", u"gamma"}},
                       {dupAccept, {u"alpha", u"beta", u"Beta", u"gamma"}}}; // before its equal
    for (const Cas& c : cas) {
        TStringList liste;
        liste.Duplicates = c.Doublons;
        liste.SetSorted(true);
        liste.Add(u"gamma");
        liste.Add(u"Beta");
        liste.Add(u"alpha");
        const int i = liste.Add(u"beta"); // equal when case is ignored
        EXPECT_EQ(c.Attendu, Lignes(liste));
        EXPECT_EQ(1, i);
        EXPECT_EQ(1, liste.IndexOf(u"BETA"));
        EXPECT_EQ(-1, liste.IndexOf(u"delta"));
    }
    TStringList liste;
    liste.Duplicates = dupError;
    liste.SetSorted(true);
    liste.Add(u"x");
    try {
        liste.Add(u"X");
        ADD_FAILURE();
    } catch (const EListError& e) {
        EXPECT_EQ(u"Les listes de chaînes triées n'acceptent pas les doublons", e.Message);
    }
    EXPECT_THROW(liste.Insert(0, u"a"), EListError);
    EXPECT_THROW(liste.SetStrings(0, u"a"), EListError);
    // Case-sensitive: "X" and "x" are two lines.
    liste.SetCaseSensitive(true);
    liste.Add(u"X");
    EXPECT_EQ(2, liste.Count());
    EXPECT_EQ(-1, liste.IndexOf(u"y"));
}

TEST(ListeChaines, TexteLignes) {
    TStringList liste;
    liste.SetText(u"un\r\ndeux\ntrois\r\rcinq\r\n");
    EXPECT_EQ((std::vector<String>{u"un", u"deux", u"trois", u"", u"cinq"}), Lignes(liste));
    EXPECT_EQ(u"un\r\ndeux\r\ntrois\r\n\r\ncinq\r\n", liste.Text());
    liste.SetText(u"");
    EXPECT_EQ(0, liste.Count());
}

struct CasDelimite {
    const char16_t* Texte;
    std::vector<String> Lignes;
    const char16_t* Relu; // CommaText of the lines read
};

TEST(ListeChaines, CommaText) {
    const CasDelimite cas[] = {
        {u"a,b,c", {u"a", u"b", u"c"}, u"a,b,c"},
        {u"a b,c", {u"a", u"b", u"c"}, u"a,b,c"}, // blanks separate too
        {u"\"a b\",\"c,d\"", {u"a b", u"c,d"}, u"\"a b\",\"c,d\""},
        {u"\"dit \"\"oui\"\"\"", {u"dit \"oui\""}, u"\"dit \"\"oui\"\"\""},
        {u"  a ,  b  ", {u"a", u"b"}, u"a,b"},
        {u"a,,b", {u"a", u"", u"b"}, u"a,,b"},
        {u"a,", {u"a", u""}, u"a,"},
        {u"\"\"", {u""}, u"\"\""},
        {u"\"ouvert", {u"ouvert"}, u"ouvert"}, // an unclosed quote takes the rest
        {u"", {}, u""},
    };
    for (const CasDelimite& c : cas) {
        TStringList liste;
        liste.SetCommaText(c.Texte);
        EXPECT_EQ(c.Lignes, Lignes(liste)) << plateforme::EnUtf8(c.Texte);
        EXPECT_EQ(c.Relu, liste.CommaText()) << plateforme::EnUtf8(c.Texte);
    }
}

TEST(ListeChaines, DelimitedTextStrict) {
    TStringList liste;
    liste.Delimiter = u';';
    liste.StrictDelimiter = true;
    liste.SetDelimitedText(u"a b; c;d");
    EXPECT_EQ((std::vector<String>{u"a b", u" c", u"d"}), Lignes(liste));
    EXPECT_EQ(u"a b; c;d", liste.DelimitedText());
    liste.Add(u"e;f");
    EXPECT_EQ(u"a b; c;d;\"e;f\"", liste.DelimitedText());
    // CommaText keeps its own rules and leaves the settings as they were.
    EXPECT_EQ(u"\"a b\",\" c\",d,e;f", liste.CommaText());
    EXPECT_EQ(u';', liste.Delimiter);
    EXPECT_TRUE(liste.StrictDelimiter);
}

TEST(ListeChaines, NomsEtValeurs) {
    TStringList liste;
    liste.Add(u"Hote=exemple");
    liste.Add(u"sans separateur");
    liste.Add(u"Port=80=x");
    EXPECT_EQ(u"Hote", liste.Names(0));
    EXPECT_EQ(u"", liste.Names(1));
    EXPECT_EQ(u"80=x", liste.Values(u"PORT"));
    EXPECT_EQ(u"", liste.Values(u"absent"));
    EXPECT_EQ(2, liste.IndexOfName(u"port"));
    liste.SetValues(u"Port", u"443");
    liste.SetValues(u"Nouveau", u"1");
    liste.SetValues(u"hote", u""); // an empty value deletes the line
    EXPECT_EQ((std::vector<String>{u"sans separateur", u"Port=443", u"Nouveau=1"}), Lignes(liste));
    EXPECT_EQ(u"443", liste.ValueFromIndex(1));
}

TEST(ListeChaines, EvenementsRetenusPendantLaMiseAJour) {
    TStringList liste;
    std::vector<std::string> journal;
    liste.OnChanging = [&](TObject* s) {
        EXPECT_EQ(&liste, s);
        journal.push_back("changing " + std::to_string(liste.Count()));
    };
    liste.OnChange = [&](TObject*) {
        journal.push_back("change " + std::to_string(liste.Count()));
    };
    liste.Add(u"a");
    EXPECT_EQ((std::vector<std::string>{"changing 0", "change 1"}), journal);
    journal.clear();
    liste.BeginUpdate();
    liste.BeginUpdate();
    liste.Add(u"b");
    liste.SetCommaText(u"x,y,z");
    liste.EndUpdate();
    EXPECT_EQ(std::vector<std::string>{"changing 1"}, journal);
    liste.EndUpdate();
    EXPECT_EQ((std::vector<std::string>{"changing 1", "change 3"}), journal);
}

TEST(ListeChaines, AssignCopieLignesEtReglages) {
    TStringList source;
    source.SetSorted(true);
    source.Duplicates = dupAccept;
    source.Delimiter = u'|';
    source.Add(u"b");
    source.Add(u"a");
    int liberes = 0;
    auto* objet = Creer<TObjetCompte>(liberes);
    source.SetObjects(0, objet);
    TStringList copie;
    copie.Add(u"ancien");
    copie.Assign(&source);
    EXPECT_EQ((std::vector<String>{u"a", u"b"}), Lignes(copie));
    EXPECT_EQ(objet, copie.Objects(0));
    EXPECT_TRUE(copie.Sorted());
    EXPECT_EQ(dupAccept, copie.Duplicates);
    EXPECT_EQ(u'|', copie.Delimiter);
    try {
        copie.Assign(nullptr);
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(u"Impossible d'assigner nil à TStringList", e.Message);
    }
    objet->Free();
}

} // namespace
