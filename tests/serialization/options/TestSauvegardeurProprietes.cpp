/*
 * Exercises a tree of named properties in which dotted paths lead to typed leaves. The same
 * storage is reached three ways: calls that add, replace or fetch a value, bindings that copy a
 * variable in or out according to a direction flag, and an enumeration that walks the leaves. Each
 * test builds its own trees, so nothing carries over from one to the next. Failures are checked by
 * exception class and often by exact message, and several tests then read the tree again to show
 * that the refused call changed nothing. Ownership of sub-trees and blobs is checked by reading
 * copies after their source is replaced, and by leaks that a sanitizer run reports.
 */
#include "serialization/options/SauvegardeurProprietes.h"

#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using essais::MessageDe;

// The order matters: tests compare stored ordinals, with neFaible as 1 and neFort as 2.
enum TypeNiveauEssai : uint8_t { neAucun, neFaible, neFort };
KT_INFOS_ENUMERATION(TypeNiveauEssai, neAucun, neFaible, neFort)

enum TypeDrapeauEssai : uint8_t { d0, d1, d2, d3, d4, d5, d6, d7, d8, d9 };
// Ten flags make a set spill into a second byte: d0 to d7 fill byte 0, while d8 and d9 are bits 0
// and 1 of byte 1.
KT_INFOS_ENUMERATION(TypeDrapeauEssai, d0, d1, d2, d3, d4, d5, d6, d7, d8, d9)

namespace {

using TP = TProprietes;
using Valeur = TProprietes::TypeValeurProp;

// Gathers the full path of each leaf in iteration order, so one comparison checks both content and
// order. Levels are not listed themselves: a tree holding only x.y.w gives that single path,
// without x or x.y.
std::vector<String> Chemins(const TProprietes& AProps) {
    std::vector<String> chemins;
    for (const auto& couple : AProps)
        chemins.push_back(couple.PathProp);
    return chemins;
}

TEST(Proprietes, UnCheminCreeSesNiveaux) {
    TProprietes props;
    props.Ajouter(u"a.b", int32_t(3));
    // The count covers the top level only: a.b stores two names, but the root has the single child
    // a.
    EXPECT_EQ(props.NbProprietes(), 1);
    EXPECT_TRUE(props.ProprieteExiste(u"a"));
    EXPECT_TRUE(props.ProprieteExiste(u"a.b"));
    EXPECT_FALSE(props.ProprieteExiste(u"a.c"));
    // An intermediate level is a value like the others, of kind tvProprietes, and can be fetched
    // by its own path.
    EXPECT_EQ(props.GetAvecException(u"a").TypeProp, TP::tvProprietes);
    EXPECT_EQ(props.GetAvecException(u"a.b").VersInteger(), 3);

    // A trailing dot addresses the same value.
    EXPECT_TRUE(props.ProprieteExiste(u"a.b."));
    props.Affecter(u"a.b.", int32_t(4));
    EXPECT_EQ(props.GetAvecException(u"a.b").VersInteger(), 4);

    String nom;
    Valeur valeur;
    props.GetPropNumero(0, nom, valeur);
    EXPECT_EQ(nom, u"a");
    EXPECT_EQ(valeur.VersProprietes()->NbProprietes(), 1);
    // With one child, 0 is the only valid index. The value 1 is just past the end and -1 tests the
    // lower bound; the message quotes the refused index.
    EXPECT_EQ(u"Index propriété hors limites (1)", MessageDe<EExceptionProprieteInexistante>([&] {
                  props.GetPropNumero(1, nom, valeur);
              }));
    EXPECT_EQ(u"Index propriété hors limites (-1)", MessageDe<EExceptionProprieteInexistante>([&] {
                  props.GetPropNumero(-1, nom, valeur);
              }));
    // The message gives the whole path requested, not just the segment x that was missing under a.
    EXPECT_EQ(u"Propriété non trouvée : a.x",
              MessageDe<EExceptionProprieteInexistante>([&] { props.GetAvecException(u"a.x"); }));
}

TEST(Proprietes, LesNomsIgnorentLaCasse) {
    TProprietes props;
    props.Ajouter(u"Debug", true);
    // Accented capitals check that case is ignored beyond ASCII: É must match é, and Â must match
    // â.
    props.Ajouter(u"Élève.Âge", int32_t(12));
    EXPECT_TRUE(props.GetAvecException(u"debug").VersBoolean());
    EXPECT_EQ(props.GetAvecException(u"élève.âGE").VersInteger(), 12);

    // Adding refuses a name that exists in another casing, at the top level as well as under an
    // existing level.
    EXPECT_THROW(props.Ajouter(u"DEBUG", false), EListError);
    EXPECT_THROW(props.Ajouter(u"ÉLÈVE.âge", int32_t(0)), EListError);
    // The first value, true, survives the refused false, and the count stays at two: Debug and
    // Élève.
    EXPECT_TRUE(props.GetAvecException(u"Debug").VersBoolean());
    EXPECT_EQ(props.NbProprietes(), 2);

    // Replacing keeps the name as it was first written.
    props.Affecter(u"DEBUG", false);
    EXPECT_FALSE(props.GetAvecException(u"Debug").VersBoolean());
    String nom;
    Valeur valeur;
    props.GetPropNumero(0, nom, valeur);
    EXPECT_EQ(nom, u"Debug");
}

TEST(Proprietes, AffecterRemplaceAjouterRefuse) {
    TProprietes props;
    props.Ajouter(u"x.seuil", int32_t(1));
    // Replacing may change the kind of a leaf, here from integer to string, whereas adding below
    // is refused whatever the kind offered.
    props.Affecter(u"x.seuil", String(u"deux"));
    EXPECT_EQ(props.GetAvecException(u"x.seuil").VersString(), u"deux");
    EXPECT_THROW(props.Ajouter(u"x.seuil", int32_t(3)), EListError);
    EXPECT_EQ(props.GetAvecException(u"x.seuil").VersString(), u"deux");

    // A sub-tree replaced by a leaf goes with its values.
    props.Affecter(u"x", int32_t(5));
    EXPECT_FALSE(props.ProprieteExiste(u"x.seuil"));
    EXPECT_EQ(props.GetAvecException(u"x").VersInteger(), 5);
}

TEST(Proprietes, CheminAtraversUneFeuille) {
    TProprietes props;
    props.Ajouter(u"a", String(u"feuille"));
    // The leaf is a string, kind 4, and going below it needs a sub-tree, kind 6. The store's
    // message spells propriete without accents and the lookups' message with them; both are
    // compared exactly, so the two texts are not interchangeable here.
    EXPECT_EQ(
        u"Path invalide : sous-propriete de type 4 et non 6 (tvProprietes)",
        MessageDe<EExceptionProprietePathInvalide>([&] { props.Ajouter(u"a.b", int32_t(1)); }));
    EXPECT_EQ(u"Path invalide : sous-propriété de type 4 et non 6 (tvProprietes)",
              MessageDe<EExceptionProprietePathInvalide>([&] { props.GetAvecException(u"a.b"); }));
    // A read binding through a leaf raises, unlike one whose path is merely missing, which leaves
    // its variable alone.
    int32_t variable = 7;
    EXPECT_EQ(u"Path invalide : sous-propriété de type 4 et non 6 (tvProprietes)",
              MessageDe<EExceptionProprietePathInvalide>(
                  [&] { props.Lier(u"a.b", &variable, TP::sLire); }));
    // The existence test answers false for a path through a leaf, where the fetch and the binding
    // raise.
    EXPECT_FALSE(props.ProprieteExiste(u"a.b"));
    EXPECT_EQ(props.GetAvecException(u"a").VersString(), u"feuille");
}

TEST(Proprietes, SeparateurMalPlace) {
    // Covers an empty name at the start, in the middle, below existing levels, and in a lone dot.
    // A single trailing dot after a name is absent from the list because it is accepted.
    for (const String chemin : {u".a", u"a..b", u"x.y..z", u"."}) {
        SCOPED_TRACE(plateforme::EnUtf8(chemin));
        TProprietes props;
        // Gives x.y..z two real levels to walk, so the misplaced dot is met below existing nodes
        // as well as new ones.
        props.Ajouter(u"x.y.w", int32_t(0));
        const String message = u"Séparateur \".\" mal placé dans \"" + chemin + u"\"";
        EXPECT_EQ(message, MessageDe<EExceptionProprietePathInvalide>(
                               [&] { props.Ajouter(chemin, int32_t(1)); }));
        // The blob is built before the call that refuses the path, so this also covers a refused
        // store that was handed a payload.
        EXPECT_EQ(message, MessageDe<EExceptionProprietePathInvalide>([&] {
                      props.SetValeur(chemin, TP::TValeurProp::CreateBlob("abc", 3), true);
                  }));
        // The store that failed created no level.
        EXPECT_EQ(Chemins(props), std::vector<String>{u"x.y.w"});
        // If a..b were stored one level at a time, a would remain here after the error; the whole
        // path has to be checked before anything is created.
        EXPECT_FALSE(props.ProprieteExiste(u"a"));
    }
    // A lookup stops at the first missing name, before the rest is split.
    TProprietes props;
    EXPECT_FALSE(props.ProprieteExiste(u"absent..b"));
    // The empty name comes first here, so there is no missing name to stop at earlier, and even an
    // existence test raises.
    EXPECT_THROW(props.ProprieteExiste(u".a"), EExceptionProprietePathInvalide);
}

TEST(Proprietes, LiaisonsDansLesDeuxSens) {
    // Several values lie outside the range of a neighbouring kind: 4000000000 exceeds the int32_t
    // maximum of 2147483647, and -(2^40) needs more than 32 bits and a sign. The date has a
    // fraction, so a time of day must survive too.
    int32_t entier = -5;
    uint32_t cardinal = 4000000000u;
    int64_t grand = -(int64_t(1) << 40);
    double reel = 2.5;
    TDateTime date = 45000.75;
    String texte = u"Unicode: œ €";
    Boolean vrai = true;

    TProprietes props;
    // With sEcrire the variable's current value goes into the tree under the given path; the level
    // v is created by the first binding and shared by the rest.
    props.Lier(u"v.entier", &entier, TP::sEcrire);
    props.Lier(u"v.cardinal", &cardinal, TP::sEcrire);
    props.Lier(u"v.grand", &grand, TP::sEcrire);
    props.Lier(u"v.reel", &reel, TP::sEcrire);
    props.Lier(u"v.date", &date, TP::sEcrire);
    props.Lier(u"v.texte", &texte, TP::sEcrire);
    props.Lier(u"v.vrai", &vrai, TP::sEcrire);
    // A write binding adds and does not replace, so a second one on the same path raises, even for
    // the same variable.
    EXPECT_THROW(props.Lier(u"v.entier", &entier, TP::sEcrire), EListError);
    // The string leaf keeps its text as UTF-8 in VString, so code that reads the field directly
    // must not expect a String.
    EXPECT_EQ(props.GetAvecException(u"v.texte").VString, plateforme::EnUtf8(texte));
    EXPECT_EQ(props.GetAvecException(u"v.date").TypeProp, TP::tvTDateTime);

    // The numeric and Boolean targets start from values other than the stored ones, so a copy that
    // did not take place would show.
    int32_t entier2 = 0;
    uint32_t cardinal2 = 0;
    int64_t grand2 = 0;
    double reel2 = 0;
    TDateTime date2;
    String texte2;
    Boolean vrai2 = false;
    // Bindings ignore case too: V.Entier reads what was written as v.entier.
    props.Lier(u"V.Entier", &entier2, TP::sLire);
    props.Lier(u"v.cardinal", &cardinal2, TP::sLire);
    props.Lier(u"v.grand", &grand2, TP::sLire);
    props.Lier(u"v.reel", &reel2, TP::sLire);
    props.Lier(u"v.date", &date2, TP::sLire);
    props.Lier(u"v.texte", &texte2, TP::sLire);
    props.Lier(u"v.vrai", &vrai2, TP::sLire);
    EXPECT_EQ(entier2, entier);
    EXPECT_EQ(cardinal2, cardinal);
    EXPECT_EQ(grand2, grand);
    EXPECT_EQ(reel2, reel);
    EXPECT_EQ(date2.Valeur, date.Valeur);
    EXPECT_EQ(texte2, texte);
    EXPECT_TRUE(vrai2);

    // A missing path leaves the variable alone.
    int32_t inchange = 99;
    props.Lier(u"v.absent", &inchange, TP::sLire);
    props.Lier(u"absent.x", &inchange, TP::sLire);
    EXPECT_EQ(inchange, 99);

    // Each kind is read only into its own type; a double is not a date.
    EXPECT_EQ(u"Type mismatch : 9 attendu 3 trouvé",
              MessageDe<EExceptionProprieteTypeMismatch>(
                  [&] { props.Lier(u"v.reel", &date2, TP::sLire); }));
    // The message gives the kind wanted, then the kind stored. Even a widening is refused: the
    // int32_t value -5 would fit an int64_t, but kind 0 is not kind 2.
    EXPECT_EQ(u"Type mismatch : 2 attendu 0 trouvé",
              MessageDe<EExceptionProprieteTypeMismatch>(
                  [&] { props.Lier(u"v.entier", &grand2, TP::sLire); }));
    EXPECT_EQ(u"Type mismatch : 4 attendu 5 trouvé",
              MessageDe<EExceptionProprieteTypeMismatch>(
                  [&] { props.Lier(u"v.vrai", &texte2, TP::sLire); }));
    // The conversion methods of a value raise the same mismatch as the bindings: v is a sub-tree,
    // kind 6, and a set is kind 7.
    EXPECT_EQ(u"Type mismatch : 7 attendu 6 trouvé",
              MessageDe<EExceptionProprieteTypeMismatch>(
                  [&] { props.GetAvecException(u"v").VersByteSet(); }));
}

TEST(Proprietes, UnBooleenGardeSonOctet) {
    Boolean source;
    const uint8_t deux = 2;
    // The byte 2 is copied straight into the object, since assigning true would not put that byte
    // there.
    std::memcpy(&source, &deux, 1);
    TProprietes props;
    props.Lier(u"b", &source, TP::sEcrire);
    Boolean relu = false;
    props.Lier(u"b", &relu, TP::sLire);
    uint8_t octet = 0;
    std::memcpy(&octet, &relu, 1);
    // The byte crosses the tree in both directions without being brought back to 1, yet still
    // counts as true when converted.
    EXPECT_EQ(octet, 2);
    EXPECT_TRUE(props.GetAvecException(u"b").VersBoolean());
    // Two true values of different bytes are different values.
    EXPECT_FALSE(props.GetAvecException(u"b") == Valeur(true));
}

TEST(Proprietes, EnumerationsParLeurOrdinal) {
    TypeNiveauEssai niveau = neFort;
    TProprietes props;
    // An enumeration is stored as a plain integer holding its ordinal, so neFort becomes 2 and an
    // int32_t binding can read it.
    props.LierEnum(u"niveau", &niveau, TP::sEcrire);
    int32_t entier = 0;
    props.Lier(u"niveau", &entier, TP::sLire);
    EXPECT_EQ(entier, 2);
    uint32_t cardinal = 0;
    // Only the signed kind matches: a uint32_t target wants kind 1 and finds kind 0, although the
    // ordinal 2 would fit.
    EXPECT_EQ(u"Type mismatch : 1 attendu 0 trouvé",
              MessageDe<EExceptionProprieteTypeMismatch>(
                  [&] { props.Lier(u"niveau", &cardinal, TP::sLire); }));

    // Read back from the lowest byte, whatever the kind.
    props.Ajouter(u"autre", uint32_t(0x101));
    TypeNiveauEssai relu = neAucun;
    props.LierEnum(u"autre", &relu, TP::sLire);
    // 0x101 is 257, whose lowest byte is 0x01, the ordinal of neFaible. The upper byte is dropped
    // without an error, so a successful read does not prove that the stored number was a valid
    // ordinal.
    EXPECT_EQ(relu, neFaible);
}

TEST(Proprietes, Ensembles) {
    Ensemble<TypeDrapeauEssai> drapeaux{d1, d9};
    TProprietes props;
    props.LierSet(u"drapeaux", &drapeaux, TP::sEcrire);
    const Valeur stocke = props.GetAvecException(u"drapeaux");
    ASSERT_EQ(stocke.TypeProp, TP::tvSet);
    // Member n is bit n % 8 of byte n / 8: d1 gives 1 << 1 in byte 0, and d9 gives 1 << 1 in byte
    // 1, hence 0x02 twice. The loop checks that the rest of the 32-byte image is zero.
    EXPECT_EQ(stocke.VSet.Octets()[0], 0x02);
    EXPECT_EQ(stocke.VSet.Octets()[1], 0x02);
    for (int i = 2; i < 32; ++i)
        EXPECT_EQ(stocke.VSet.Octets()[i], 0) << i;
    EXPECT_TRUE(stocke.VersByteSet().Contient(9));

    Ensemble<TypeDrapeauEssai> relu;
    props.LierSet(u"drapeaux", &relu, TP::sLire);
    EXPECT_EQ(relu, drapeaux);

    // GetSet copies as many bytes as asked, the image being zero beyond the stored ones.
    uint8_t quatre[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    // The buffer was filled with 0xFF, so the zeros expected in bytes 2 and 3 prove that the call
    // wrote them.
    EXPECT_TRUE(props.GetSet(u"drapeaux", quatre, 4));
    EXPECT_EQ(quatre[0], 0x02);
    EXPECT_EQ(quatre[1], 0x02);
    EXPECT_EQ(quatre[2], 0);
    EXPECT_EQ(quatre[3], 0);
    // A missing set is reported by the return value and not by an exception.
    EXPECT_FALSE(props.GetSet(u"absent", quatre, 4));

    // One byte more than the 32-byte image: the size is refused when storing and when reading, and
    // the refused store leaves no property behind.
    uint8_t trop[33] = {};
    EXPECT_THROW(props.AjouterSet(u"trop", trop, 33), EExceptionPropriete);
    EXPECT_THROW(props.GetSet(u"drapeaux", trop, 33), EExceptionPropriete);
    EXPECT_FALSE(props.ProprieteExiste(u"trop"));
}

TEST(Proprietes, EnumerationEnProfondeurDansLOrdreTrie) {
    TProprietes props;
    props.Ajouter(u"b", int32_t(1));
    props.Ajouter(u"A.y", int32_t(2));
    props.Ajouter(u"A.x", int32_t(3));
    // The leaves were added as b, A.y, A.x; they come out sorted at each level, with the content
    // of A before its sibling b.
    EXPECT_EQ(Chemins(props), (std::vector<String>{u"A.x", u"A.y", u"b"}));

    // Locale order: an accented letter beside its base letter, case ignored; empty
    // sub-trees yield nothing; deeper levels keep their full path.
    props.Affecter(u"f", int32_t(0));
    props.Affecter(u"é", int32_t(0));
    props.Affecter(u"E", int32_t(0));
    props.Affecter(u"vide", TP::TypeValeurProp(Creer<TProprietes>()));
    props.Affecter(u"A.z.profond", int32_t(4));
    // Comparing code units would place E before b, and é (U+00E9) after f. The expected order E,
    // é, f shows that names are sorted as text in a language.
    EXPECT_EQ(Chemins(props),
              (std::vector<String>{u"A.x", u"A.y", u"A.z.profond", u"b", u"E", u"é", u"f"}));

    TProprietes::TEnumerateurProprietes enumerateur = props.GetEnumerator();
    // The enumerator starts before the first leaf, so MoveNext has to succeed before Current is
    // read; on an empty tree the first MoveNext already answers false.
    ASSERT_TRUE(enumerateur.MoveNext());
    EXPECT_EQ(enumerateur.Current().PathProp, u"A.x");
    EXPECT_EQ(enumerateur.Current().ValeurProp.VersInteger(), 3);

    TProprietes vide;
    EXPECT_FALSE(vide.GetEnumerator().MoveNext());
    EXPECT_TRUE(Chemins(vide).empty());
}

TEST(Proprietes, EgaliteDesValeurs) {
    struct TCas {
        const char* nom;
        Valeur a, b;
        bool egales;
    };
    // Doubles compare with a tolerance: around 1.0 a gap of 1e-13 is equal and 1e-11 is not. It
    // scales with size: 1e-7 at 1e6 is a relative gap of 1e-13, hence equal. Near zero the gap
    // itself counts. Dates have no tolerance, so the same 1e-13 separates them, and values of
    // different kinds are unequal even for the same number.
    const TCas cas[] = {
        {"doubles proches", 1.0, 1.0 + 1e-13, true},
        {"doubles eloignes", 1.0, 1.0 + 1e-11, false},
        {"grands doubles relatifs", 1e6, 1e6 + 1e-7, true},
        {"petits doubles absolus", 0.0, 1e-13, true},
        {"genres differents", int32_t(1), uint32_t(1), false},
        {"double et date", 1.0, TDateTime(1.0), false},
        {"dates exactes", TDateTime(1.0), TDateTime(1.0 + 1e-13), false},
        {"entiers", int32_t(-1), int32_t(-1), true},
        {"int64", int64_t(1) << 40, (int64_t(1) << 40) + 1, false},
        {"textes egaux", u"élève", String(u"élève"), true},
        {"textes de casse differente", u"a", u"A", false},
        {"booleens", true, true, true},
        {"booleens differents", true, false, false},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(c.a == c.b, c.egales) << c.nom;

    TProprietes props;
    const uint8_t octets[] = {1, 2, 3};
    props.SetValeur(u"blob", TP::TValeurProp::CreateBlob(octets, 3), false);
    props.SetValeur(u"blob2", TP::TValeurProp::CreateBlob(octets, 3), false);
    props.SetValeur(u"court", TP::TValeurProp::CreateBlob(octets, 2), false);
    props.SetValeur(u"vide", TP::TValeurProp::CreateBlobVide(), false);
    props.AjouterSet(u"set", octets, 3);
    props.AjouterSet(u"set2", octets, 2);
    EXPECT_TRUE(props.GetAvecException(u"blob") == props.GetAvecException(u"blob2"));
    // The shorter blob is a prefix of the other, bytes 1, 2 against 1, 2, 3, so the length has to
    // take part in the comparison.
    EXPECT_FALSE(props.GetAvecException(u"blob") == props.GetAvecException(u"court"));
    EXPECT_EQ(props.GetAvecException(u"vide").VTaille, 0);
    // The third byte differs: 3 in one image, and 0 in the other, which was given two bytes.
    EXPECT_FALSE(props.GetAvecException(u"set") == props.GetAvecException(u"set2"));
    EXPECT_TRUE(props.GetAvecException(u"set") == props.GetAvecException(u"set"));
}

TEST(Proprietes, LesSousArbresSeComparentParIdentite) {
    TProprietes props;
    props.Ajouter(u"a.x", int32_t(1));
    props.Ajouter(u"b.x", int32_t(1));
    // Two fetches of the same path compare equal although equality is by identity, so a fetch
    // hands out the stored tree and not a copy. The trees a and b have the same content and still
    // differ.
    EXPECT_TRUE(props.GetAvecException(u"a") == props.GetAvecException(u"a"));
    EXPECT_FALSE(props.GetAvecException(u"a") == props.GetAvecException(u"b"));
    // Trees made on the spot are freed by the comparison (the sanitizer checks both: no
    // leak, and one tree compared with itself freed once).
    EXPECT_FALSE(Valeur(Creer<TProprietes>()) == Valeur(Creer<TProprietes>()));
    // The comparison frees the tree it is given here, so surPlace must not be used after it.
    const Valeur surPlace(Creer<TProprietes>());
    EXPECT_TRUE(surPlace == surPlace);
}

TEST(Proprietes, UneCopieStockeeNePartagePasSaCharge) {
    TProprietes props;
    props.Ajouter(u"groupe.x", int32_t(1));
    const uint8_t octets[] = {9, 8, 7};
    props.SetValeur(u"blob", TP::TValeurProp::CreateBlob(octets, 3), false);

    // Values read from the tree stored elsewhere get payloads of their own.
    props.Affecter(u"copie", props.GetAvecException(u"groupe"));
    props.Affecter(u"blobCopie", props.GetAvecException(u"blob"));
    // Replacing the originals ends the sub-tree and the blob they held; the checks that follow
    // would read released memory if the copies shared them.
    props.Affecter(u"groupe", int32_t(0));
    props.Affecter(u"blob", int32_t(0));
    EXPECT_EQ(props.GetAvecException(u"copie.x").VersInteger(), 1);
    const Valeur blob = props.GetAvecException(u"blobCopie");
    ASSERT_EQ(blob.VTaille, 3);
    EXPECT_EQ(std::memcmp(blob.VBuffer, octets, 3), 0);

    // A tree made on the spot is taken over by the tree that stores it.
    TProprietes* sousArbre = Creer<TProprietes>();
    sousArbre->Ajouter(u"y", int32_t(2));
    props.Ajouter(u"pris", sousArbre);
    // The address is unchanged, so a free-standing tree is adopted and not cloned, unlike a value
    // read from the tree. From then on props decides how long it lives.
    EXPECT_EQ(props.GetAvecException(u"pris").VersProprietes(), sousArbre);
    EXPECT_EQ(props.GetAvecException(u"pris.y").VersInteger(), 2);

    // Refused values are freed all the same (the sanitizer checks for leaks).
    EXPECT_THROW(props.Ajouter(u"pris", Creer<TProprietes>()), EListError);
    // copie.x is an integer leaf, so nothing can be stored below it; the blob was already built
    // when the path was refused.
    EXPECT_THROW(props.SetValeur(u"copie.x.z", TP::TValeurProp::CreateBlobVide(), true),
                 EExceptionProprietePathInvalide);
    props.Vider();
    EXPECT_EQ(props.NbProprietes(), 0);
}

TEST(Proprietes, LiaisonSelonLesInformationsDeType) {
    Boolean actif = true;
    int32_t entier = -3;
    uint32_t cardinal = 7;
    int64_t grand = 1;
    double reel = 0.5;
    TDateTime date = 2.0;
    String texte = u"t";
    TypeNiveauEssai niveau = neFaible;
    Ensemble<TypeDrapeauEssai> drapeaux{d8};
    int16_t court = 1;

    // The address carries no type, so the type information beside it must describe the real
    // variable: it alone selects how the memory is read or written.
    struct TCas {
        const char16_t* chemin;
        void* adresse;
        PTypeInfo type;
        TP::TypeTypeProp genre;
    };
    const TCas cas[] = {
        {u"actif", &actif, TypeInfo<Boolean>(), TP::tvBoolean},
        {u"entier", &entier, TypeInfo<int32_t>(), TP::tvInteger},
        {u"cardinal", &cardinal, TypeInfo<uint32_t>(), TP::tvCardinal},
        {u"grand", &grand, TypeInfo<int64_t>(), TP::tvInt64},
        {u"reel", &reel, TypeInfo<double>(), TP::tvDouble},
        {u"date", &date, TypeInfo<TDateTime>(), TP::tvTDateTime},
        {u"texte", &texte, TypeInfo<String>(), TP::tvString},
        {u"niveau", &niveau, TypeInfo<TypeNiveauEssai>(), TP::tvInteger},
        {u"drapeaux", &drapeaux, TypeInfo<Ensemble<TypeDrapeauEssai>>(), TP::tvSet},
    };
    TProprietes props;
    // Writing through type information gives the same kinds as the typed bindings: an enumeration
    // ends as tvInteger and a set as tvSet.
    for (const TCas& c : cas) {
        EXPECT_TRUE(props.LierSelonType(c.chemin, c.adresse, c.type, TP::sEcrire));
        EXPECT_EQ(props.GetAvecException(c.chemin).TypeProp, c.genre)
            << plateforme::EnUtf8(c.chemin);
    }
    // A type without a matching kind, here int16_t, is reported by false and stores nothing.
    // Callers have to look at the result, as no exception is raised.
    EXPECT_FALSE(props.LierSelonType(u"court", &court, TypeInfo<int16_t>(), TP::sEcrire));
    EXPECT_FALSE(props.ProprieteExiste(u"court"));

    // Tree and variables are made to differ before reading: niveau holds neFaible against a stored
    // neFort, texte holds t against relu, and the emptied drapeaux can only regain d8 from the
    // tree.
    props.Affecter(u"niveau", int32_t(neFort));
    props.Affecter(u"texte", u"relu");
    drapeaux = {};
    EXPECT_TRUE(props.LierSelonType(u"niveau", &niveau, TypeInfo<TypeNiveauEssai>(), TP::sLire));
    EXPECT_TRUE(props.LierSelonType(u"texte", &texte, TypeInfo<String>(), TP::sLire));
    EXPECT_TRUE(props.LierSelonType(u"drapeaux", &drapeaux, TypeInfo<Ensemble<TypeDrapeauEssai>>(),
                                    TP::sLire));
    EXPECT_EQ(niveau, neFort);
    EXPECT_EQ(texte, u"relu");
    EXPECT_EQ(drapeaux, (Ensemble<TypeDrapeauEssai>{d8}));
}

TEST(Proprietes, LesErreursSontDeLaFamillePropriete) {
    TProprietes props;
    props.Ajouter(u"a", int32_t(1));
    // Three different failures, a wrong kind, a missing name and a path through a leaf, can all be
    // caught by one handler for the base class.
    EXPECT_THROW(props.GetAvecException(u"a").VersString(), EExceptionPropriete);
    EXPECT_THROW(props.GetAvecException(u"b"), EExceptionPropriete);
    EXPECT_THROW(props.GetAvecException(u"a.b"), EExceptionPropriete);
    // The link is checked through the run-time class information, which HeriteDe follows, and not
    // through a C++ catch.
    EXPECT_TRUE(EExceptionSauvegardeur::ClassInfo()->HeriteDe(EExceptionPropriete::ClassInfo()));
    EXPECT_EQ(EExceptionProprieteTypeMismatch().ClassName(), u"EExceptionProprieteTypeMismatch");
}

} // namespace
