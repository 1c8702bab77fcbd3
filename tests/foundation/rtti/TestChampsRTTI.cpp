/*
 * Checks the field lists built from the type information of records: flattened order and offsets,
 * filtered views, texts, lookup by name, value access and multi-key comparers. The KT_INFOS macros
 * describe the records declared here, and Champs<R>() turns such a description into a TInfosChamps
 * whose entries carry an offset, a size, a kind, a comparer and a text form. The tests then hand
 * the address of a record to an entry, a list or a comparer, which finds the fields through those
 * offsets. Entries belong to their list, also when a comparer refers to them, so each test keeps
 * the list alive while it uses them. Checks on texts and names are repeated under several locales
 * where the result must not depend on them.
 */
#include "foundation/rtti/BaseComparer.h"
#include "foundation/rtti/ChampsRTTI.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/TypesBase.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

using essais::SousChaqueLocale;

namespace {
// One byte wide with two values, it serves both as a plain field and as an index whose value names
// appear in field names such as Jours[lundi].
enum TypeJourEssai : uint8_t { lundi, mardi };
// Has no named values: it is described below as the interval 1 to 3, and the tests make its values
// by conversion, as in TypeUnATrois(3).
enum class TypeUnATrois : uint8_t {};
// Four bytes wide on purpose: an enumeration of this size has no comparer, which the index error
// test needs.
enum TypeQuatreOctetsEssai : uint32_t { qa, qb };
} // namespace

KT_INFOS_ENUMERATION(TypeJourEssai, lundi, mardi)
KT_INFOS_INTERVALLE(TypeUnATrois, uint8_t, 1, 3)
KT_INFOS_ENUMERATION(TypeQuatreOctetsEssai, qa, qb)

// Index and element types are described before the arrays that use them.
namespace {

struct TypePeriodeEssai {
    TDateTime Debut;
    TDateTime Fin;
};
// The dates need 8-byte alignment, so four bytes of padding follow Numero: Dates starts at 8, and
// Nom at 24 after two dates of 8 bytes.
struct TypeArticleEssai {
    Integer Numero;
    TypePeriodeEssai Dates;
    String Nom;
};

// The same article whose period shows itself whole.
struct TypePeriodeAffichee {
    TDateTime Debut;
    TDateTime Fin;
};
struct TypeArticleAffiche {
    Integer Numero;
    TypePeriodeAffichee Dates;
    String Nom;
};

class TReprPeriode : public TStringReprDecl {
public:
    // Receives the address of the period itself, not of the article around it, and the cast is
    // right only for TypePeriodeAffichee, the one type whose description names this object.
    String ToStringRepr(const void* AContenu) const override {
        const auto* p = static_cast<const TypePeriodeAffichee*>(AContenu);
        return Format(u"%g..%g", {p->Debut.Valeur, p->Fin.Valeur});
    }
};
// The type description stores this object's address, so it must exist as long as the description
// is used; the tests also compare that address.
const TReprPeriode kReprPeriode;

struct TypeFragile {
    Integer Valeur;
};
class TReprFragile : public TStringReprDecl {
public:
    // Throws on purpose, so that a test can see what the field shows when its text form fails.
    String ToStringRepr(const void*) const override { throw EConvertError(u"illisible"); }
};
const TReprFragile kReprFragile;

// Gathers the array shapes that are treated differently: one dimension, two dimensions, C array,
// record elements and dynamic arrays.
struct TypeTableaux {
    TTableauFixe<SmallInt, TypeJourEssai> Jours;
    TTableauFixe<Byte, TypeUnATrois> T;
    Word C[2];
    TTableauFixe<Integer, TypeJourEssai, TypeUnATrois> Grille;
    TTableauFixe<TypePeriodeEssai, TypeJourEssai> Periodes;
    std::vector<Byte> Blob;
    std::vector<Integer> Entiers;
    std::vector<String> Textes;
    std::vector<Boolean> Drapeaux; // packed bits, without array operations
};

// One field for each scalar kind, plus a set and a record whose text form throws. The offsets are
// taken from the entries, so the order of the fields matters only to the lists of expected texts.
struct TypeDivers {
    Boolean Actif;
    TypeJourEssai Jour;
    TypeQuatreOctetsEssai Genre;
    Cardinal Compteur;
    Double Taux;
    TDateTime Moment;
    Ensemble<TypeJourEssai> Jours;
    TypeFragile Fragile;
};

// Two fields whose names differ only by case.
struct TypeDoublon {
    Integer Nom;
    Integer NOM;
};

// Gives the comparison function behind a comparer, so that a test can check which one was chosen.
// An empty reference or a comparer of another class gives null, and the check then fails without a
// crash.
TypeFoncComparaisonNonType FonctionDe(const Ref<IComparateurNonType>& c) {
    auto* f = dynamic_cast<TComparateurNonTypeFoncComparaison*>(c.Get());
    return f ? f->Fonction() : nullptr;
}

template <class R>
std::unique_ptr<TInfosChamps> Champs() {
    // The type information of R is needed only when this is instantiated, so the function can
    // stand before the descriptions that follow.
    return ChampsRTTI::ConstruireInfosChamps(TypeInfo<R>());
}

} // namespace

// Inner records are described before the records that contain them. The order of the fields here
// is the order of the entries in the list.
KT_INFOS_RECORD(TypePeriodeEssai, KT_AUCUN_ATTRIBUT, KT_CHAMP(Debut), KT_CHAMP(Fin))
KT_INFOS_RECORD(TypeArticleEssai, KT_AUCUN_ATTRIBUT, KT_CHAMP(Numero), KT_CHAMP(Dates),
                KT_CHAMP(Nom))
KT_INFOS_RECORD(TypePeriodeAffichee, KT_ATTRIBUTS(KT_ATTRIBUT(DefaultStringRepr, &kReprPeriode)),
                KT_CHAMP(Debut), KT_CHAMP(Fin))
KT_INFOS_RECORD(TypeArticleAffiche, KT_AUCUN_ATTRIBUT, KT_CHAMP(Numero), KT_CHAMP(Dates),
                KT_CHAMP(Nom))
KT_INFOS_RECORD(TypeFragile, KT_ATTRIBUTS(KT_ATTRIBUT(DefaultStringRepr, &kReprFragile)),
                KT_CHAMP(Valeur))
KT_INFOS_RECORD(TypeTableaux, KT_AUCUN_ATTRIBUT, KT_CHAMP(Jours), KT_CHAMP(T), KT_CHAMP(C),
                KT_CHAMP(Grille), KT_CHAMP(Periodes), KT_CHAMP(Blob), KT_CHAMP(Entiers),
                KT_CHAMP(Textes), KT_CHAMP(Drapeaux))
KT_INFOS_RECORD(TypeDivers, KT_AUCUN_ATTRIBUT, KT_CHAMP(Actif), KT_CHAMP(Jour), KT_CHAMP(Genre),
                KT_CHAMP(Compteur), KT_CHAMP(Taux), KT_CHAMP(Moment), KT_CHAMP(Jours),
                KT_CHAMP(Fragile))
KT_INFOS_RECORD(TypeDoublon, KT_AUCUN_ATTRIBUT, KT_CHAMP(Nom), KT_CHAMP(NOM))

namespace {
// A record whose only field has no type information.
struct TypeSansInfos {
    Integer Brut;
};
// The field is given no type, which leads to an entry of unknown kind.
constexpr plateforme::TChampRecord kChampsSansInfos[] = {{u"Brut", nullptr, 0, nullptr}};
constexpr plateforme::TInfosType kTypeSansInfos =
    plateforme::DecrireRecord<TypeSansInfos>(u"TypeSansInfos", kChampsSansInfos, nullptr);
} // namespace

TEST(ChampsRTTI, ListeAplatieEnProfondeurAvecSesOffsets) {
    // The expected texts below contain these offsets. Should the layout differ on a platform, the
    // build stops here instead of giving a puzzling text mismatch.
    static_assert(offsetof(TypeArticleEssai, Dates) == 8 && offsetof(TypeArticleEssai, Nom) == 24);
    const auto champs = Champs<TypeArticleEssai>();
    // A record comes just before its own fields, and offsets count from the start of the outermost
    // record: Dates.Fin is 8 for Dates plus 8 for Debut, so 16.
    EXPECT_EQ(u"Numero @0 : tkInteger; Dates @8 : tkRecord; Dates.Debut @8 : tkFloat; "
              u"Dates.Fin @16 : tkFloat; Nom @24 : tkUString; ",
              champs->ToString());
    EXPECT_EQ((std::vector<String>{u"Numero", u"Dates", u"Dates.Debut", u"Dates.Fin", u"Nom"}),
              champs->GetNomChamps());

    TInfoChamp* dates = champs->Champ(1);
    TInfoChamp* fin = champs->Champ(3);
    EXPECT_EQ(nullptr, champs->Champ(0)->FParent);
    EXPECT_EQ(dates, fin->FParent);
    EXPECT_EQ(8, fin->FSize);
    EXPECT_EQ(TypeInfo<TDateTime>(), fin->FTypeInfo);
    EXPECT_EQ(static_cast<Integer>(sizeof(String)), champs->Champ(4)->FSize);

    // Comparers, serialisers and text forms come from the registries.
    EXPECT_EQ(&TBaseComparer::ComparerInteger, FonctionDe(champs->Champ(0)->FComparateur));
    EXPECT_EQ(&TBaseComparer::ComparerDate, FonctionDe(fin->FComparateur));
    EXPECT_EQ(&TBaseComparer::ComparerTexte, FonctionDe(champs->Champ(4)->FComparateur));
    // A record field has no comparer of its own; only its inner fields can serve as keys.
    EXPECT_FALSE(dates->FComparateur);
    EXPECT_EQ(&TBaseSerialiseur::SerialiserTDateTime, fin->FSerialiseur);
    EXPECT_EQ(nullptr, dates->FStringRepr);

    // No type, or a type that is not a record: an empty list.
    EXPECT_EQ(0u, ChampsRTTI::ConstruireInfosChamps(nullptr)->NombreChamps());
    EXPECT_EQ(0u, ChampsRTTI::ConstruireInfosChamps(TypeInfo<Integer>())->NombreChamps());
    EXPECT_EQ(u"", ChampsRTTI::ConstruireInfosChamps(nullptr)->ToString());
}

TEST(ChampsRTTI, FiltreStandardMontreLesRecordsParLeurFormeTexte) {
    const auto brut = Champs<TypeArticleEssai>();
    // Numero, Dates, Dates.Debut, Dates.Fin and Nom. The standard filter removes only Dates here,
    // since its inner fields already show its content.
    EXPECT_EQ(5u, brut->NomsChamps(mfRaw).size());
    // A record without text form is shown through its inner fields.
    EXPECT_EQ((std::vector<String>{u"Numero @0 : tkInteger", u"Dates.Debut @8 : tkFloat",
                                   u"Dates.Fin @16 : tkFloat", u"Nom @24 : tkUString"}),
              brut->NomsChamps(mfStd));

    // A record with a text form is shown whole, its inner fields left out.
    const auto affiche = Champs<TypeArticleAffiche>();
    EXPECT_EQ(&kReprPeriode, affiche->Champ(1)->FStringRepr);
    // Entry 2 is Dates.Debut, hidden because its parent has a text form. Entry 1 is Dates, which
    // has that form itself but no parent with one.
    EXPECT_TRUE(affiche->Champ(2)->Parent_Has_Repr());
    EXPECT_FALSE(affiche->Champ(1)->Parent_Has_Repr());
    EXPECT_EQ((std::vector<String>{u"Numero @0 : tkInteger", u"Dates @8 : tkRecord",
                                   u"Nom @24 : tkUString"}),
              affiche->NomsChamps(mfStd));
    // One placeholder for each field that passes the filter, so the row lines up with the one
    // StrContenuSimple gives for a real record.
    EXPECT_EQ((std::vector<String>(3, u"<>")), affiche->ContenuInexistant(mfStd));
    EXPECT_EQ((std::vector<String>(5, u"<>")), affiche->ContenuInexistant(mfRaw));

    // The whole part of a date counts days and the fraction is the time: 45323.5 is noon on
    // 01/02/2024, and 45324 is midnight on the next day, shown without a time.
    TypeArticleAffiche article{12, {TDateTime(45323.5), TDateTime(45324)}, u"Élève"};
    SousChaqueLocale([&](const char* locale) {
        EXPECT_EQ((std::vector<String>{u"12", u"45323,5..45324", u"Élève"}),
                  affiche->StrContenuSimple(&article, mfStd))
            << locale;
    });
    // The raw filter shows the period twice, once through its text form and once through each
    // inner field.
    EXPECT_EQ((std::vector<String>{u"12", u"45323,5..45324", u"01/02/2024 12:00:00", u"02/02/2024",
                                   u"Élève"}),
              affiche->StrContenuSimple(&article, mfRaw));
}

TEST(ChampsRTTI, TableauxFixesDeveloppesSurUneDimension) {
    const auto champs = Champs<TypeTableaux>();
    // The offsets are computed, because they depend on padding and on the size of the arrays and
    // vectors, which differ between platforms.
    const Integer jours = offsetof(TypeTableaux, Jours);
    const Integer t = offsetof(TypeTableaux, T);
    const Integer c = offsetof(TypeTableaux, C);
    const Integer periodes = offsetof(TypeTableaux, Periodes);
    struct Attendu {
        const char16_t* nom;
        Integer offset;
        TTypeKind genre;
    };
    const Attendu attendus[] = {
        {u"Jours", jours, tkArray},
        {u"Jours[lundi]", jours, tkInteger},
        {u"Jours[mardi]", jours + 2, tkInteger},
        // Indexed 1 to 3, the entries are still numbered from 0.
        {u"T", t, tkArray},
        {u"T[0]", t, tkInteger},
        {u"T[1]", t + 1, tkInteger},
        {u"T[2]", t + 2, tkInteger},
        {u"C", c, tkArray},
        {u"C[0]", c, tkInteger},
        {u"C[1]", c + 2, tkInteger},
        // Two dimensions: one field.
        {u"Grille", static_cast<Integer>(offsetof(TypeTableaux, Grille)), tkArray},
        // Record elements bring their own fields.
        {u"Periodes", periodes, tkArray},
        {u"Periodes[lundi]", periodes, tkRecord},
        {u"Periodes[lundi].Debut", periodes, tkFloat},
        {u"Periodes[lundi].Fin", periodes + 8, tkFloat},
        {u"Periodes[mardi]", periodes + 16, tkRecord},
        {u"Periodes[mardi].Debut", periodes + 16, tkFloat},
        {u"Periodes[mardi].Fin", periodes + 24, tkFloat},
        {u"Blob", static_cast<Integer>(offsetof(TypeTableaux, Blob)), tkDynArray},
        {u"Entiers", static_cast<Integer>(offsetof(TypeTableaux, Entiers)), tkDynArray},
        {u"Textes", static_cast<Integer>(offsetof(TypeTableaux, Textes)), tkDynArray},
        {u"Drapeaux", static_cast<Integer>(offsetof(TypeTableaux, Drapeaux)), tkDynArray},
    };
    // Stops the test on a mismatch, since the loop uses the same index in both lists.
    ASSERT_EQ(std::size(attendus), champs->NombreChamps());
    for (size_t i = 0; i < std::size(attendus); ++i) {
        const TInfoChamp* champ = champs->Champ(i);
        EXPECT_EQ(attendus[i].nom, champ->FNomChamp) << i;
        EXPECT_EQ(attendus[i].offset, champ->FOffset) << i;
        EXPECT_EQ(attendus[i].genre, champ->FTypeKind) << i;
    }
    EXPECT_EQ((std::vector<String>{u"lundi", u"mardi"}), champs->Champ(0)->FValeursEnum);
    // Entry 2 is Jours[mardi]: an element has the array as its parent, and its own size, 2 bytes
    // for a SmallInt, not that of the array.
    EXPECT_EQ(champs->Champ(0), champs->Champ(2)->FParent);
    EXPECT_EQ(2, champs->Champ(2)->FSize);
    EXPECT_EQ(static_cast<Integer>(sizeof(TTableauFixe<SmallInt, TypeJourEssai>)),
              champs->Champ(0)->FSize);
    // Only an array of one dimension keeps the names of its index values.
    EXPECT_TRUE(champs->GetInfoChamp(u"Grille")->FValeursEnum.empty());

    // A byte array gets the byte-array comparer; other dynamic arrays none.
    EXPECT_EQ(&TBaseComparer::ComparerBlob,
              FonctionDe(champs->GetInfoChamp(u"Blob")->FComparateur));
    EXPECT_FALSE(champs->GetInfoChamp(u"Entiers")->FComparateur);
    EXPECT_FALSE(champs->GetInfoChamp(u"Jours")->FComparateur);

    // Everything starts at zero, so the elements not set below show as 0 in the expected texts.
    TypeTableaux r{};
    r.Jours[lundi] = 3;
    r.Jours[mardi] = -4;
    // Index 3 of the interval 1 to 3 is the third element, hence T[2] in the field names and the 9
    // at the end of [0,0,9].
    r.T[TypeUnATrois(3)] = 9;
    // The second index varies fastest: row mardi is 1, each row has 3 elements and index 1 comes
    // first, so the value lands at position 1 * 3 + 0 = 3.
    r.Grille(mardi, TypeUnATrois(1)) = 7;
    r.Blob = {1, 255};
    r.Textes = {u"a", u""};
    r.Drapeaux = {true, false};
    struct Texte {
        const char16_t* champ;
        const char16_t* attendu;
    };
    const Texte textes[] = {
        {u"Jours", u"[3,-4]"},
        {u"Jours[mardi]", u"-4"},
        {u"T", u"[0,0,9]"},
        {u"T[2]", u"9"},
        {u"Grille", u"[0,0,0,7,0,0]"},
        {u"Blob", u"[1,255]"},
        {u"Entiers", u"[]"},
        {u"Textes", u"[a,]"},
        {u"Drapeaux", u"[True,False]"},
        {u"Periodes[mardi]", u"(Debut: 30/12/1899; Fin: 30/12/1899)"},
    };
    for (const Texte& cas : textes)
        EXPECT_EQ(cas.attendu, champs->GetInfoChamp(cas.champ)->StrContenuChamp(&r))
            << plateforme::EnUtf8(cas.champ);

    // The byte-array comparer: the shorter first, then byte-wise.
    TypeTableaux s{};
    // Three bytes against the two of r. The shorter one comes first although its second byte, 255,
    // is greater than 254; with equal lengths below, that byte decides.
    s.Blob = {1, 254, 0};
    const auto parBlob = TComparateurChamps::CreerDepuisChamps({u"Blob"}, champs.get());
    EXPECT_EQ(-1, parBlob->ComparerArticles(&r, &s));
    s.Blob = {1, 254};
    EXPECT_EQ(1, parBlob->ComparerArticles(&r, &s));
}

TEST(ChampsRTTI, RechercheParNomSansCasse) {
    const auto article = Champs<TypeArticleEssai>();
    const auto divers = Champs<TypeDivers>();
    SousChaqueLocale([&](const char* locale) {
        EXPECT_EQ(article->Champ(2), article->GetInfoChamp(u"dates.debut")) << locale;
        EXPECT_EQ(article->Champ(3), article->GetInfoChamp(u"DATES.FIN")) << locale;
        // The dotted and dotless I of Turkish case rules play no part.
        EXPECT_EQ(divers->Champ(0), divers->GetInfoChamp(u"ACTIF")) << locale;
        EXPECT_EQ(divers->Champ(0), ChampsRTTI::GetInfoChamp(divers.get(), u"actIf")) << locale;
    });
    EXPECT_EQ(nullptr, article->GetInfoChamp(u"Inconnu"));
    // A trailing dot is not trimmed to find Dates: the whole dotted name has to match an entry.
    EXPECT_EQ(nullptr, article->GetInfoChamp(u"Dates."));
    EXPECT_EQ(nullptr, article->GetInfoChamp(u""));
    EXPECT_EQ(nullptr, ChampsRTTI::GetInfoChamp(nullptr, u"Numero"));
}

TEST(ChampsRTTI, DeuxChampsDeMemeNomEnMinusculesArretentLaConstruction) {
    try {
        Champs<TypeDoublon>();
        FAIL() << "doublon accepté";
    } catch (const EListError& e) {
        // Nom and NOM give the same key, since lookup ignores case. The second one is refused
        // rather than left out of reach behind the first.
        EXPECT_EQ(u"Doublons non autorisés", e.Message);
    }

    TInfosChamps liste;
    liste.AjouterChamp(std::make_unique<TInfoChamp>(nullptr, u"Nom", 0, 4, TypeInfo<Integer>()));
    EXPECT_THROW(liste.AjouterChamp(
                     std::make_unique<TInfoChamp>(nullptr, u"nOM", 4, 4, TypeInfo<Integer>())),
                 EListError);
    // The refused entry leaves the list as it was: one field, still found under its first
    // spelling.
    EXPECT_EQ(1u, liste.NombreChamps());
    EXPECT_EQ(u"Nom", liste.GetInfoChamp(u"NOM")->FNomChamp);
}

TEST(ChampsRTTI, ComparateurMultiChampsDepuisTextesDeCles) {
    const auto champs = Champs<TypeArticleEssai>();
    // In a key text, "!" in front reverses the order and "^" at the end makes a text comparison
    // ignore accents as well as case. ToString shows the first mark but not the second.
    const auto comparateur =
        TComparateurChamps::CreerDepuisChamps({u"!Nom^", u"Numero"}, champs.get());
    EXPECT_EQ(u"[!Nom, Numero]", comparateur->ToString());
    EXPECT_EQ(2, comparateur->FNbChamps);
    // The keys keep the order in which they were given, not that of the list: Nom is entry 4,
    // Numero entry 0.
    EXPECT_EQ((std::vector<TInfoChamp*>{champs->Champ(4), champs->Champ(0)}),
              comparateur->GetChamps());
    EXPECT_EQ(24, comparateur->FComparateurs[0].FOffset);
    EXPECT_TRUE(comparateur->FComparateurs[0].FInverse);
    EXPECT_FALSE(comparateur->FComparateurs[1].FInverse);

    // Without "^" the field's own comparer: case ignored, accents not.
    const auto sensible = TComparateurChamps::CreerDepuisChamps({u"Nom", u"Numero"}, champs.get());

    // Each row gives two articles and the result expected from three comparisons: both keys, the
    // first key alone, and the accent-sensitive comparer on the same fields.
    struct Cas {
        const char16_t* nom1;
        Integer numero1;
        const char16_t* nom2;
        Integer numero2;
        int32_t attendu;        // "!Nom^", "Numero"
        int32_t attenduNiveau1; // the first key only
        int32_t attenduSensible;
    };
    // In the first row the names are equal for "^", so 1 against 2 gives -1, while the sensitive
    // comparer places é after e and gives 1. Alpha against beta gives 1 because "!" reverses the
    // names.
    const Cas cas[] = {
        // Names equal without case and accents: the numbers decide.
        {u"élève", 1, u"ELEVE", 2, -1, 0, 1},
        {u"Élève", 3, u"eleve", 2, 1, 0, 1},
        {u"Durand", 5, u"durand", 5, 0, 0, 0},
        // Names descending.
        {u"Alpha", 1, u"beta", 1, 1, 1, -1},
        {u"zoé", 9, u"Zoe", 1, 1, 0, 1},
        {u"Zoé", 1, u"Ève", 9, -1, -1, 1},
    };
    SousChaqueLocale([&](const char* locale) {
        for (const Cas& c : cas) {
            const TypeArticleEssai a{c.numero1, {}, c.nom1}, b{c.numero2, {}, c.nom2};
            EXPECT_EQ(c.attendu, comparateur->ComparerArticles(&a, &b)) << locale;
            // Swapping the articles must give the opposite sign, which sorting relies on.
            EXPECT_EQ(-c.attendu, comparateur->ComparerArticles(&b, &a)) << locale;
            // A third argument of -1 means all keys, as when it is left out; a positive one limits
            // the comparison to that many leading keys.
            EXPECT_EQ(c.attendu, comparateur->ComparerArticles(&a, &b, -1)) << locale;
            EXPECT_EQ(c.attenduNiveau1, comparateur->ComparerArticles(&a, &b, 1)) << locale;
            EXPECT_EQ(c.attenduSensible, sensible->ComparerArticles(&a, &b)) << locale;
        }
    });

    // "^" on a field that is not a text keeps the field's comparer.
    const auto numero =
        TComparateurChamps::CreerDepuisChamps({u"numero^", u"!dates.fin"}, champs.get());
    EXPECT_EQ(u"[Numero, !Dates.Fin]", numero->ToString());
    EXPECT_EQ(&TBaseComparer::ComparerInteger, FonctionDe(numero->FComparateurs[0].FComparateur));
    // The numbers are equal, so the second key decides: 10 comes before 20, which would give -1,
    // and "!" turns it into 1.
    const TypeArticleEssai a{1, {0, TDateTime(10)}, u""}, b{1, {0, TDateTime(20)}, u""};
    EXPECT_EQ(1, numero->ComparerArticles(&a, &b));
    // Without keys nothing can differ, so two different articles compare as equal.
    EXPECT_EQ(0, TComparateurChamps::CreerDepuisChamps({}, champs.get())->ComparerArticles(&a, &b));
}

TEST(ChampsRTTI, ErreursDeCreationDIndex) {
    const auto champs = Champs<TypeDivers>();
    // The same text serves for an unknown field and for a missing list, as the message itself
    // says.
    const String inexistant =
        u"Erreur lors de la création de l'index : Champ \"Inconnu\" inexistant ou infos RTTI non "
        u"renseignées ! : ";
    struct Cas {
        std::vector<String> cles;
        const TInfosChamps* liste;
        String message;
    };
    // The marks are removed before the lookup, so "!^" leaves an empty name in the message. The
    // last message quotes the key as it was written, fragile, not the field's own spelling.
    const Cas cas[] = {
        {{u"Inconnu"}, champs.get(), inexistant},
        // The name is given without its marks.
        {{u"Actif", u"!Inconnu^"}, champs.get(), inexistant},
        {{u"Inconnu"}, nullptr, inexistant},
        {{u"!^"},
         champs.get(),
         u"Erreur lors de la création de l'index : Champ \"\" inexistant ou infos RTTI non "
         u"renseignées ! : "},
        // A 4-byte enumeration has no comparer.
        {{u"Actif", u"!Genre^"},
         champs.get(),
         u"Erreur lors de la création de l'index : pas de comparateur pour le champ \"Genre\""},
        {{u"fragile"},
         champs.get(),
         u"Erreur lors de la création de l'index : pas de comparateur pour le champ \"fragile\""},
    };
    for (const Cas& c : cas) {
        try {
            TComparateurChamps::CreerDepuisChamps(c.cles, c.liste);
            // Records the failure and goes on, where FAIL would leave the test and skip the
            // remaining cases.
            ADD_FAILURE() << "aucune erreur pour " << c.cles.size() << " clés";
        } catch (const EExceptionErreurCreationIndex& e) {
            EXPECT_EQ(c.message, e.Message);
        }
    }
}

TEST(ChampsRTTI, ComparateurDepuisDesChamps) {
    const auto champs = Champs<TypeArticleEssai>();
    // A null entry is accepted at creation and shown as (nil); it matters only when a comparison
    // gets as far as that key.
    const auto comparateur = TComparateurChamps::CreerDepuisInfosChamps(
        {champs->GetInfoChamp(u"Nom"), champs->GetInfoChamp(u"Numero"), nullptr});
    EXPECT_EQ(u"[Nom, Numero, (nil)]", comparateur->ToString());
    EXPECT_EQ(3, comparateur->FNbChamps);
    EXPECT_EQ(nullptr, comparateur->GetChamps()[2]);

    // The names are equal without case, so one key gives 0. With two keys 1 against 2 gives -1,
    // and the null third key is not reached.
    const TypeArticleEssai a{1, {}, u"b"}, b{2, {}, u"B"};
    EXPECT_EQ(0, comparateur->ComparerArticles(&a, &b, 1));
    EXPECT_EQ(-1, comparateur->ComparerArticles(&a, &b, 2));
    // The key without field may not be compared: a clear error, not a crash.
    const TypeArticleEssai c{1, {}, u"b"};
    // Name and number are equal here, so the comparison goes on to the third key, which has no
    // field.
    EXPECT_THROW(comparateur->ComparerArticles(&a, &c), EInvalidOperation);
}

TEST(ChampsRTTI, LectureEcritureEtControleDesValeurs) {
    const auto champs = Champs<TypeDivers>();
    TInfoChamp* actif = champs->GetInfoChamp(u"Actif");
    TInfoChamp* jour = champs->GetInfoChamp(u"Jour");
    TInfoChamp* compteur = champs->GetInfoChamp(u"Compteur");
    TInfoChamp* taux = champs->GetInfoChamp(u"Taux");

    TypeDivers r{};
    r.Compteur = 7;
    r.Taux = 2.5;
    EXPECT_EQ(7u, compteur->GetCardinal(&r));
    // Greater than 2147483647, so a passage through a signed 32-bit integer would show.
    compteur->SetCardinal(&r, 4000000000u);
    EXPECT_EQ(4000000000u, r.Compteur);
    actif->SetBoolean(&r, true);
    EXPECT_TRUE(r.Actif);
    EXPECT_TRUE(actif->GetBoolean(&r));

    // Another type: nothing read, nothing written.
    EXPECT_FALSE(taux->GetBoolean(&r));
    EXPECT_EQ(0u, taux->GetCardinal(&r));
    // A setter for another type must leave the memory alone: a four-byte write into the one-byte
    // Actif, tried below, would run over the neighbouring fields.
    taux->SetBoolean(&r, false);
    taux->SetCardinal(&r, 1);
    actif->SetCardinal(&r, 0);
    EXPECT_EQ(2.5, r.Taux);
    EXPECT_EQ(0u, actif->GetCardinal(&r));

    EXPECT_TRUE(actif->CheckValue(&r));
    EXPECT_TRUE(jour->CheckValue(&r));
    // A Boolean holding 2 and an enumeration beyond its last value are refused; written
    // byte-wise, never as an invalid bool.
    const uint8_t deux = 2;
    std::memcpy(reinterpret_cast<uint8_t*>(&r) + actif->FOffset, &deux, 1);
    std::memcpy(reinterpret_cast<uint8_t*>(&r) + jour->FOffset, &deux, 1);
    EXPECT_FALSE(actif->CheckValue(&r));
    EXPECT_FALSE(jour->CheckValue(&r));
    // Reading stays possible after a failed check: a nonzero byte reads as true, and an
    // enumeration value without a name shows as its number.
    EXPECT_TRUE(actif->GetBoolean(&r));
    EXPECT_EQ(u"2", jour->StrContenuChamp(&r));
    EXPECT_EQ(2, jour->GetValue(&r).Ordinal());

    // Other kinds are always valid.
    const auto article = Champs<TypeArticleEssai>();
    // The smallest Integer is accepted, since the whole range of that type is valid.
    TypeArticleEssai a{std::numeric_limits<Integer>::min(), {}, u"x"};
    for (size_t i = 0; i < article->NombreChamps(); ++i)
        EXPECT_TRUE(article->Champ(i)->CheckValue(&a)) << i;
}

TEST(ChampsRTTI, TextesParDefautEtValeursAffichables) {
    const auto champs = Champs<TypeDivers>();
    TypeDivers r{};
    r.Actif = true;
    r.Jour = mardi;
    r.Compteur = 4000000000u;
    r.Taux = -1.25;
    r.Moment = plateforme::DateTimeDepuisElements(2024, 3, 12, 8, 30, 5, 0);
    r.Jours = {lundi, mardi};
    SousChaqueLocale([&](const char* locale) {
        // Genre was not set and shows its zero value, qa. The exception thrown by the text form of
        // Fragile becomes a fixed text, so one unreadable field does not prevent the others from
        // being shown.
        EXPECT_EQ((std::vector<String>{u"True", u"mardi", u"qa", u"4000000000", u"-1,25",
                                       u"12/03/2024 08:30:05", u"[lundi,mardi]",
                                       u"<Invalide, exception dans TInfoChamp.StrContenuChamp>"}),
                  champs->StrContenuSimple(&r, mfStd))
            << locale;
    });
    // The inner field of a record with a text form is hidden by the standard filter only.
    EXPECT_EQ(9u, champs->StrContenuSimple(&r, mfRaw).size());
    EXPECT_EQ(u"0", champs->StrContenuSimple(&r, mfRaw).back());

    // Values are copies with their type.
    TypeArticleEssai article{12, {}, u"Élève"};
    // The list is a temporary, gone after this statement, and the article is changed just below.
    // The values must depend on neither, and the check on the old name further down confirms it.
    const auto valeurs = Champs<TypeArticleEssai>()->GetValuesAffichables(&article, mfStd);
    article.Nom = u"changé";
    ASSERT_EQ(4u, valeurs.size());
    EXPECT_EQ(u"12", valeurs[0].AsString);
    EXPECT_EQ(TypeInfo<Integer>(), valeurs[0].Value.TypeValeur());
    EXPECT_EQ(12, valeurs[0].Value.Ordinal());
    // Under the standard filter the entries are Numero, Dates.Debut, Dates.Fin and Nom, so index 1
    // is a date. Its zero value is day 0, 30/12/1899.
    EXPECT_EQ(u"30/12/1899", valeurs[1].AsString);
    EXPECT_EQ(tkFloat, valeurs[1].Value.Genre());
    EXPECT_EQ(u"Élève", valeurs[3].AsString);
    EXPECT_EQ(u"Élève", valeurs[3].Value.Texte());
    // A text has no ordinal value, and asking for one throws rather than returning 0.
    EXPECT_THROW(valeurs[3].Value.Ordinal(), EInvalidOperation);

    // A field without type information.
    const auto sansInfos = ChampsRTTI::ConstruireInfosChamps(&kTypeSansInfos);
    TInfoChamp* brut = sansInfos->Champ(0);
    EXPECT_EQ(u"Brut @0 : tkUnknown", brut->ToString());
    EXPECT_EQ(-1, brut->FSize);
    EXPECT_FALSE(brut->FComparateur);
    const TypeSansInfos s{5};
    EXPECT_TRUE(brut->GetValue(&s).EstVide());
    EXPECT_EQ(u"(vide)", brut->StrContenuChamp(&s));
    EXPECT_TRUE(brut->CheckValue(&s));
    EXPECT_TRUE(brut->PasseFiltre(mfStd));
}

// std::array is described as the C array it wraps; a GUID's last bytes, a static array of the
// platform's without description attribute, are read too.
TEST(ChampsRTTI, TableauxStandardEtOctetsDUnGuid) {
    const std::array<String, 3> noms{u"a", u"b", u"c"};
    const PTypeInfo type = TypeInfo<std::array<String, 3>>();
    EXPECT_EQ(tkArray, type->Kind);
    EXPECT_EQ(3u, type->NombreElements);
    // The size covers the whole array, three elements one after the other, as for a C array.
    EXPECT_EQ(3u * TypeInfo<String>()->TailleDeclaree, type->TailleDeclaree);
    EXPECT_EQ(u"[a,b,c]", TValeurTypee::Lire(&noms, type).ToString());

    const TGUID guid = StringToGUID(u"{00000001-0002-0003-0405-060708090A0B}");
    const TValeurTypee valeur = TValeurTypee::Lire(&guid, TypeInfo<TGUID>());
    // The three numeric parts and the final array make four elements. The array holds the last
    // eight bytes in written order, so 0405 and 060708090A0B read as 4 to 11.
    ASSERT_EQ(4u, valeur.NombreElements());
    EXPECT_EQ(u"[4,5,6,7,8,9,10,11]", valeur.Element(3).ToString());
}
