/*
 * Checks how interface descriptions are laid out, serialised, read back and compared with the
 * description a peer sends. Small interfaces registered here through macros give one layout case
 * per method, while real service interfaces give the byte-exact cases. Expected bytes are composed
 * by hand with TOctets, then compared with what Ecrire produces; Lire goes the other way and also
 * checks that the whole input was consumed. Two binary forms run through the tests: TFSTout, which
 * leaves offsets to be recomputed, and the V1 form, which carries offsets but neither options nor
 * alignments. The later tests alter a copy read from bytes and expect VerifierDescriptionRecue or
 * LireDescriptionRecue to refuse it, then bound the memory a description may cost.
 */
#include "communication/InfoServiceInvocable.h"

#include "communication/BudgetDescriptions.h"
#include "communication/DescriptionsRecues.h"
#include "communication/OptionsServicesDeclarees.h"
#include "communication/SerialisateursParametres.h"
#include "communication/SerialisationAuto.h"
#include "foundation/declarations/I_CallbackStatutOperation.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "foundation/declarations/ServiceASPublicationDataServeurHttp.h"
#include "foundation/declarations/ServiceASSecuriteHttp.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "serialization/formatters/FormateurXml.h"
#include "tests/communication/EssaisCommunication.h"
#include "tests/communication/OctetsDescriptions.h"
#include "tests/support/AllocationsEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using essais::EnHexadecimal;
using essais::NouveauFormateur;
using essais::OctetsEcrits;
using essais::TOctets;

// --- declarations of the tests -------------------------------------------------------------------

namespace {
// Three bytes fit no register size, so both the const reference and the by-value parameter of this
// type are expected by reference.
struct TypeTrois {
    uint8_t A, B, C;
};
struct TypeQuatre {
    // Two Words make 4 bytes, a size that goes by value even when the parameter is declared as a
    // const reference.
    uint16_t A, B;
};
struct TypeHuit {
    // Eight bytes, the largest record here that still travels inside its own slot.
    int32_t A, B;
};
// Its range 0 to 23, registered below, makes a set of 24 bits, hence 3 useful bytes. Unlike the
// 3-byte record, that set is rounded to 4 and goes by value.
enum class TypeVingtQuatre : uint8_t {};
// With the full range 0 to 255 the set takes 256 / 8 = 32 bytes, too large for a slot, so it goes
// by reference.
enum class TypeOctetPlein : uint8_t {};
// A field of a kind that no serialiser handles.
struct TypeAvecClasse {
    int32_t A;
    TClass B;
};
} // namespace

// Records list their fields in declaration order, because the serialised form and the field
// indexes used by the tests follow that order. The two interval registrations give the bounds from
// which set sizes are derived, so changing a bound changes the expected layouts.
KT_INFOS_RECORD(TypeTrois, KT_AUCUN_ATTRIBUT, KT_CHAMP(A), KT_CHAMP(B), KT_CHAMP(C))
KT_INFOS_RECORD(TypeQuatre, KT_AUCUN_ATTRIBUT, KT_CHAMP(A), KT_CHAMP(B))
KT_INFOS_RECORD(TypeHuit, KT_AUCUN_ATTRIBUT, KT_CHAMP(A), KT_CHAMP(B))
KT_INFOS_RECORD(TypeAvecClasse, KT_AUCUN_ATTRIBUT, KT_CHAMP(A), KT_CHAMP(B))
KT_INFOS_INTERVALLE(TypeVingtQuatre, uint8_t, 0, 23)
KT_INFOS_INTERVALLE(TypeOctetPlein, uint8_t, 0, 255)

namespace {
// Each method isolates one layout rule. Tests also reach methods by number, counted after the
// three of IInterface: Chaine is 5, RecordTroisConst 7, SixEntiers 13, Exemple 14. A new method
// must therefore go at the end, and the expected count of 14 must follow.
class IDispositionEssai : public virtual IInterface {
    KT_INTERFACE(IDispositionEssai, "{0B8D7E52-61A4-4C3F-8E29-D4F1A6B7C803}")
public:
    virtual void Rien() = 0;
    // An integer result comes back in a register: it is listed as a parameter at offset 0 but
    // takes no stack slot.
    virtual int32_t Entier() = 0;
    // The string result is passed as a hidden first argument, so A moves from 32 to 40 and becomes
    // parameter 1, not 0.
    virtual String Chaine(int32_t A) = 0;
    virtual int32_t DeuxDoubles(double A, double B) = 0;
    virtual void RecordTroisConst(const TypeTrois& A) = 0;
    virtual void RecordQuatreConst(const TypeQuatre& A) = 0;
    virtual void RecordHuitConst(const TypeHuit& A) = 0;
    virtual void RecordTroisValeur(TypeTrois A) = 0;
    virtual void EnsembleTroisConst(const Ensemble<TypeVingtQuatre>& A) = 0;
    virtual void EnsemblePleinConst(const Ensemble<TypeOctetPlein>& A) = 0;
    virtual void SixEntiers(int32_t A, int32_t B, int32_t C, int32_t D, int32_t E, int32_t F) = 0;
    virtual Ref<IDispositionEssai> Exemple(int32_t A, const String& B, double& C) = 0;
    // A span takes two positions, 16 bytes, which pushes B to offset 48 and leaves C outside the
    // four positions that registers cover.
    virtual void Ouvert(std::span<const int32_t> A, double B, double C) = 0;
    // The registration marks this parameter with the word out, which drops mpEntrant. Without it a
    // non-const reference counts as in and out, as the third parameter of Exemple shows.
    virtual void Sortie(int32_t& AValeur) = 0;
};

// An interface parameter and an interface result of a real interface type.
class IAbonnementEssai : public virtual IInterface {
    KT_INTERFACE(IAbonnementEssai, "{5A1C9E37-04B2-4F6D-B8E1-7C2D3A4B5E60}")
public:
    // The result is an interface too, so the description has three parameters: Result, ARappel and
    // AOptions, in that order.
    virtual Ref<ICallbackStatutOperation> Abonner(ICallbackStatutOperation* ARappel,
                                                  int32_t AOptions) = 0;
};

// Its only method takes a record holding a TClass field, which makes the whole interface
// impossible to describe.
class IAvecClasseEssai : public virtual IInterface {
    KT_INTERFACE(IAvecClasseEssai, "{C2E4F6A8-1B3D-4E5F-9A7C-8B6D4F2E0A13}")
public:
    virtual void Passer(const TypeAvecClasse& A) = 0;
};
} // namespace

// The methods are listed in the order of the virtual declarations, and that order gives their
// numbers. Parameter names are given here because they are part of the serialised description and
// C++ type information alone does not hold them.
KT_INFOS_INTERFACE(IDispositionEssai, IInterface, KT_METHODE(Rien), KT_METHODE(Entier),
                   KT_METHODE(Chaine, A), KT_METHODE(DeuxDoubles, A, B),
                   KT_METHODE(RecordTroisConst, A), KT_METHODE(RecordQuatreConst, A),
                   KT_METHODE(RecordHuitConst, A), KT_METHODE(RecordTroisValeur, A),
                   KT_METHODE(EnsembleTroisConst, A), KT_METHODE(EnsemblePleinConst, A),
                   KT_METHODE(SixEntiers, A, B, C, D, E, F), KT_METHODE(Exemple, A, B, C),
                   KT_METHODE(Ouvert, A, B, C), KT_METHODE(Sortie, out AValeur))
KT_INFOS_INTERFACE(IAbonnementEssai, IInterface, KT_METHODE(Abonner, ARappel, AOptions))
KT_INFOS_INTERFACE(IAvecClasseEssai, IInterface, KT_METHODE(Passer, A))

namespace {

// Short names for the expected tables. Modes travel as one byte: E alone is 1, S | R is 6 and all
// three are 7; mpRegles32En64 adds 8, which gives the 9 found in the a-priori modes of a set.
constexpr TypeModesParametre E = MP_ENTRANT, S = MP_SORTANT, R = MP_PAR_REFERENCE;

// Holds no state, so no test depends on another having run before it.
class InfoServiceInvocable_ : public ::testing::Test {};

// Each call uses a new formatter, so the bytes returned hold this description and nothing else,
// and two results can be compared directly. AFormat alone chooses between the TFSTout and V1
// forms.
TBytes Ecrire(IInfoServiceInvocable* AInfo, TypeClasseFormatSerialisation AFormat) {
    auto f = NouveauFormateur();
    AFormat->Serialiser(AInfo, f.get());
    return OctetsEcrits(*f);
}

// Fills an empty description in place. If the reader throws, the exception goes straight to the
// caller before the position check, which is what the tests on unreadable input expect.
Ref<IInfoServiceInvocable> Lire(const TBytes& AOctets, TypeClasseFormatSerialisation AFormat) {
    Ref<IInfoServiceInvocable> info(Creer<TInfoServiceInvocable>());
    auto f = NouveauFormateur(AOctets);
    AFormat->Deserialiser(info.Get(), f.get());
    // Bytes left over mean that reader and writer disagree on the form, even if the description
    // looks right. This is an EXPECT because the ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    EXPECT_EQ(f->GetFlux()->Position(), f->GetFlux()->Size()) << "tout doit être lu";
    return info;
}

// IInterface's three methods: named, without parameter; in V1 with their (empty) layout.
void MethodesDeBase(TOctets& AOctets, bool AV1) {
    // These come first in each description, so an interface's own methods start at number 3. In V1
    // the five values are the stack size, the result flag, the options, the interface offset and
    // the parameter count; TFSTout keeps the flag, the options and the count, and ends with the
    // number of couplings.
    for (const char16_t* nom : {u"QueryInterface", u"_AddRef", u"_Release"}) {
        AOctets.Texte(nom);
        if (AV1)
            AOctets.Entier(0).Booleen(false).Entier(0).Entier(0).Entier(0);
        else
            AOctets.Booleen(false).Entier(0).Entier(0).Entier(0);
    }
}

} // namespace

// --- layout -------------------------------------------------------------------------------------

TEST_F(InfoServiceInvocable_, DispositionDesCasLimites) {
    struct TParametre {
        int32_t Offset;
        TypeModesParametre Modes;
    };
    // One expected layout per method. The parameters include the result, always in first place
    // when there is one, whether it is returned in a register or by reference.
    struct TCas {
        const char* Methode;
        // The count starts at 8, grows by the size of each slot, is rounded up to a multiple of 16
        // and is never below 32. SixEntiers gives 8 + 6 * 8 = 56, so 64; Rien gives 8, so 32.
        int32_t TaillePile;
        // Bit n is set when position n holds a floating-point value in a register, position 0
        // being the interface itself. DeuxDoubles has doubles at positions 1 and 2, so 2 + 4 = 6.
        uint8_t MasqueSse;
        bool ResultatDansRegistre;
        // A slot's offset is the stack count before it plus 24, so the first is at 8 + 24 = 32. A
        // result in a register stays at 0 and shifts nothing: in DeuxDoubles A is still at 32.
        std::vector<TParametre> Parametres;
    } cas[] = {
        {"Rien", 32, 0, false, {}},
        {"Entier", 32, 0, true, {{0, S}}},
        // A string result takes the first argument slot, by reference.
        {"Chaine", 32, 0, false, {{32, S | R}, {40, E}}},
        {"DeuxDoubles", 32, 6, true, {{0, S}, {32, E}, {40, E}}},
        {"RecordTroisConst", 32, 0, false, {{32, E | R}}},
        {"RecordQuatreConst", 32, 0, false, {{32, E}}},
        {"RecordHuitConst", 32, 0, false, {{32, E}}},
        {"RecordTroisValeur", 32, 0, false, {{32, E | R}}},
        // Useful size 3, size 4: by value under the rule of sets.
        {"EnsembleTroisConst", 32, 0, false, {{32, E}}},
        {"EnsemblePleinConst", 32, 0, false, {{32, E | R}}},
        {"SixEntiers", 64, 0, false, {{32, E}, {40, E}, {48, E}, {56, E}, {64, E}, {72, E}}},
        // The Part's worked example: 16, 24, 32, 40, then 48 after rounding.
        {"Exemple", 48, 0, false, {{32, S | R}, {40, E}, {48, E}, {56, E | S | R}}},
        // The open array takes positions 1 and 2, so B is position 3 (bit 8) and C is past
        // the fourth.
        {"Ouvert", 48, 8, false, {{32, E}, {48, E}, {56, E}}},
        {"Sortie", 32, 0, false, {{32, S | R}}},
    };
    const Ref<IInfoServiceInvocable> info =
        SerialisationAuto::DecrireInterface<IDispositionEssai>();
    // An ASSERT, since the numbered accesses further down only make sense with exactly this many
    // methods.
    ASSERT_EQ(info->NombreMethodes(), 3 + 14);
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Methode);
        // Looking methods up by name keeps the table independent of the declaration order.
        TInfoMethodeServiceInvocable* m = info->MethodeDeNom(plateforme::DeUtf8(c.Methode));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetTaillePile(), c.TaillePile);
        EXPECT_EQ(m->GetMasqueSse(), c.MasqueSse);
        // The interface pointer sits in the slot just before the first parameter, 32 - 8 = 24,
        // whatever the method.
        EXPECT_EQ(m->GetOffsetInterface(), 24);
        EXPECT_EQ(m->ResultatDansRegistre(), c.ResultatDansRegistre);
        // Has to stop the test on a mismatch, because the loop below uses the expected count to
        // index the actual parameters.
        ASSERT_EQ(m->NombreParametres(), static_cast<int32_t>(c.Parametres.size()));
        // The same layout is exposed a second time in this structure, with the modes reduced to
        // two booleans. Both views are checked against one table so that they cannot drift apart.
        const plateforme::TDispositionMethode& d = m->Disposition();
        EXPECT_EQ(d.TaillePile, c.TaillePile);
        for (size_t i = 0; i < c.Parametres.size(); ++i) {
            SCOPED_TRACE(i);
            const TInfoParametreServiceInvocable* p = m->Parametre(static_cast<int32_t>(i));
            EXPECT_EQ(p->GetOffset(), c.Parametres[i].Offset);
            EXPECT_EQ(p->GetModes(), c.Parametres[i].Modes);
            EXPECT_EQ(d.Parametres[i].Offset, c.Parametres[i].Offset);
            // By reference and outgoing are independent: a register result is outgoing only, while
            // a 3-byte record is by reference only.
            EXPECT_EQ(d.Parametres[i].ParReference, (c.Parametres[i].Modes & R) != 0);
            EXPECT_EQ(d.Parametres[i].Sortant, (c.Parametres[i].Modes & S) != 0);
        }
    }
    EXPECT_EQ(info->GetMethode(0)->GetNom(), u"QueryInterface");
    EXPECT_EQ(info->GetMethode(3)->GetNom(), u"Rien");
    // The lookup ignores case. SixEntiers is the eleventh method of the interface, so its number
    // is 3 + 10 = 13.
    EXPECT_EQ(info->MethodeDeNom(u"sixentiers"), info->GetMethode(13));
    EXPECT_EQ(info->MethodeDeNom(u"Absente"), nullptr);
    // Function results and the out parameter of Sortie count as data coming back, so the answer is
    // false in the strict mode and in the tolerant one.
    EXPECT_FALSE(info->SansParametreSortant(true));
    EXPECT_FALSE(info->SansParametreSortant(false)); // results come back
}

TEST_F(InfoServiceInvocable_, ParametresSortantsEtCouplages) {
    const Ref<IInfoServiceInvocable> dynamiques =
        SerialisationAuto::DecrireInterface<IServiceASOptionsDynamiquesServeur>();
    // Only a var string comes back: tolerated unless strict.
    EXPECT_FALSE(dynamiques->SansParametreSortant(true));
    EXPECT_TRUE(dynamiques->SansParametreSortant(false));

    // A coupling resolves both paths through the sub-containers.
    TInfoMethodeServiceInvocable* m = dynamiques->GetMethode(4);
    std::vector<TConteneurParametre*> conteneurs;
    for (int32_t i = 0; i < m->NombreParametres(); ++i)
        conteneurs.push_back(m->Parametre(i)->CreerConteneur());
    // The path {1, 1} means parameter 1, AListe1, then its sub-container 1; the path {0} means the
    // container of AXml itself. The first is expected to receive the second as its coupled
    // container.
    m->GetInfoCouplages().push_back({{1, 1}, {0}});
    m->CouplerConteneurs(conteneurs);
    // Checked with ASSERT before the next line asks for coupled container 0.
    ASSERT_EQ(conteneurs[1]->GetSousConteneurs(1)->GetNombreConteneursCouples(), 1);
    EXPECT_EQ(conteneurs[1]->GetSousConteneurs(1)->GetConteneurCouple(0), conteneurs[0]);
    // In turn: an empty path, a parameter number past the last one (2), a sub-container number
    // past those of the array, a sub-container of a string, which has none, and a negative number.
    for (auto chemin : {std::vector<int32_t>{}, {3}, {1, 2}, {0, 0}, {-1}}) {
        // Assigning replaces the whole list, so the valid coupling tried earlier is not resolved
        // again and the exception can only come from this path.
        m->GetInfoCouplages() = {{chemin, {0}}};
        try {
            m->CouplerConteneurs(conteneurs);
            ADD_FAILURE() << "chemin accepté";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, RS_CheminCouplageInvalide);
        }
    }
    // Each container goes back to the parameter that created it, and only after the last coupling
    // attempt, since the attempts above still use all of them.
    for (int32_t i = 0; i < m->NombreParametres(); ++i)
        m->Parametre(i)->LibererConteneur(conteneurs[static_cast<size_t>(i)], true);
}

TEST_F(InfoServiceInvocable_, RemplacementDeSerialisateurIncompatibleRefuse) {
    Ref<IInfoServiceInvocable> info = SerialisationAuto::DecrireInterface<IDispositionEssai>();
    // Parameter 0 is the string result, so number 1 is the int32_t A: size 4, alignment 4.
    TInfoParametreServiceInvocable* p = info->MethodeDeNom(u"Chaine")->Parametre(1);
    const Ref<ISerialisateurParametre> avant = p->GetSerialisateur();
    // The first candidate has the wrong size, 2 instead of 4. The second has the right size but
    // alignment 1, so size alone is not enough to be accepted.
    for (auto autre : {Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreRaw>(2, 2)),
                       Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreRaw>(4, 1))}) {
        try {
            p->SetSerialisateur(autre.Get());
            ADD_FAILURE() << "remplacement accepté";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, u"Les types sérialisateurs de paramètres sont incompatibles.");
        }
        // A refused replacement must leave the previous serialiser in place, and not a null or
        // half-replaced one.
        EXPECT_EQ(p->GetSerialisateur(), avant);
    }
    // Accepted although only 3 bytes are useful: at alignment 4 they round up to size 4, the same
    // as before. The compatibility rule looks at the size and the alignment, not at the useful
    // size.
    p->SetSerialisateur(
        Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreRaw>(3, 4)).Get());
    EXPECT_EQ(p->Taille(), 4);
}

TEST_F(InfoServiceInvocable_, TypesQuiNePeuventEtreDecrits) {
    try {
        SerialisationAuto::DecrireInterface<IAvecClasseEssai>();
        ADD_FAILURE() << "décrit";
    } catch (const Exception& e) {
        // The message has to name the offending type, otherwise nothing tells which field of which
        // record blocks the description.
        EXPECT_NE(e.Message.find(u"TClass"), String::npos) << plateforme::EnUtf8(e.Message);
    }
    // A type that is no interface is refused as soon as the description is constructed.
    EXPECT_THROW(TInfoServiceInvocableAuto(TypeInfo<int32_t>(), 0), Exception);
}

// --- serialised forms ----------------------------------------------------------------------------

namespace {

// TGUID as a record: D1 (Cardinal, 4), D2 and D3 (Word, 2) and D4 (array of 8 bytes) at
// their natural offsets 0, 4, 6, 8: size 16, alignment 4, not packed.
TBytes RecordGuidTout() {
    // Neither the record's size nor the field offsets are written in this form, so the reader
    // recomputes them from the packed flag and from the alignment written after each useful size.
    TOctets o;
    o.Classe(u"TSerialisateurParametreRecord").Booleen(false).Entier(4);
    o.Texte(u"D1")
        .Octet(0)
        .Classe(u"TSerialisateurParametreRaw")
        .Entier(4)
        .Entier(4)
        .Booleen(false)
        .Booleen(false);
    o.Texte(u"D2")
        .Octet(0)
        .Classe(u"TSerialisateurParametreRaw")
        .Entier(2)
        .Entier(2)
        .Booleen(false)
        .Booleen(false);
    o.Texte(u"D3")
        .Octet(0)
        .Classe(u"TSerialisateurParametreRaw")
        .Entier(2)
        .Entier(2)
        .Booleen(false)
        .Booleen(false);
    // The array describes its element as a nested sub-parameter named Elements, the one entry here
    // whose last boolean is true.
    o.Texte(u"D4").Octet(0).Classe(u"TSerialisateurParametreTableauTailleFixe");
    o.Texte(u"Elements")
        .Octet(0)
        .Classe(u"TSerialisateurParametreRaw")
        .Entier(1)
        .Entier(1)
        .Booleen(false)
        .Booleen(true);
    // First the number of elements, 8, then the two closing booleans of D4 itself, which could
    // only follow its nested element.
    o.Entier(8).Booleen(false).Booleen(false);
    return o;
}

// V1: the record's size, its fields in the sub-parameter form (offsets as they are, modes 0),
// raw kinds with their useful size only, and no element count for D4.
TBytes RecordGuidV1() {
    TOctets o;
    // The total size, 16, stands where the TFSTout form has the packed flag; the 4 after it is the
    // number of fields.
    o.Classe(u"TSerialisateurParametreRecord").Entier(16).Entier(4);
    o.Texte(u"D1")
        .Entier(0)
        .Octet(0)
        .Classe(u"TSerialisateurParametreRaw")
        .Entier(4)
        .Booleen(false)
        .Booleen(false);
    o.Texte(u"D2")
        .Entier(4)
        .Octet(0)
        .Classe(u"TSerialisateurParametreRaw")
        .Entier(2)
        .Booleen(false)
        .Booleen(false);
    o.Texte(u"D3")
        .Entier(6)
        .Octet(0)
        .Classe(u"TSerialisateurParametreRaw")
        .Entier(2)
        .Booleen(false)
        .Booleen(false);
    o.Texte(u"D4").Entier(8).Octet(0).Classe(u"TSerialisateurParametreTableauTailleFixe");
    o.Texte(u"Elements")
        .Entier(0)
        .Octet(0)
        .Classe(u"TSerialisateurParametreRaw")
        .Entier(1)
        .Booleen(false)
        .Booleen(true);
    // These close D4 directly. With no element count before them, a reader cannot recover the 8,
    // which is why the descriptions containing a TGUID are not expected to survive the V1 form.
    o.Booleen(false).Booleen(false);
    return o;
}

// Selects, in FabriqueAttendue, the serialiser bytes to write and the slot width: 16 bytes for
// gIdentifiant, 8 for the others.
enum TypeGenreEssai { gIdentifiant, gOptions, gTexte, gEntier };

// IFabriqueProgressionAsync, worked out from the rules:
// - TGUID by value: flags none, modes {mpEntrant} (1); 16 bytes stay by value (slot of 16).
// - TKtPatienceOptions (a set of 8 values): raw of 0 div 8 .. 7 div 8 = 1 byte, alignment 1;
//   a-priori {mpEntrant, mpRegles32En64} (9), effective {mpEntrant} (size 1).
// - String by value: {mpEntrant}, 8 bytes by value. Integer: {mpEntrant}, 4 bytes.
// Offsets from TaillePile 8: the GUID at 32 (pile 24), the next slot at 48 (pile 32), the
// third at 56 (pile 40, rounded to 48); two slots end at pile 32. No float: MasqueSse 0.
struct TMethodeFabrique {
    const char16_t* Nom;
    std::vector<std::pair<const char16_t*, TypeGenreEssai>> Parametres;
    // Written in the V1 form only; a reader of the TFSTout form has to compute it.
    int32_t TaillePile;
};
// Built once, at the first call, and shared by both forms. The order is that of the interface's
// methods, since the bytes are compared in sequence.
const std::vector<TMethodeFabrique>& MethodesFabrique() {
    static const std::vector<TMethodeFabrique> methodes{
        {u"Instancier",
         {{u"AIdentifiant", gIdentifiant}, {u"AOptions", gOptions}, {u"ACaption", gTexte}},
         48},
        {u"Liberer", {{u"AIdentifiant", gIdentifiant}}, 32},
        {u"Afficher", {{u"AIdentifiant", gIdentifiant}}, 32},
        {u"Masquer", {{u"AIdentifiant", gIdentifiant}}, 32},
        {u"SetChangeTitre", {{u"AIdentifiant", gIdentifiant}, {u"ATexte", gTexte}}, 32},
        {u"SetTexteInfo", {{u"AIdentifiant", gIdentifiant}, {u"ATexte", gTexte}}, 32},
        {u"SetValeur", {{u"AIdentifiant", gIdentifiant}, {u"AValeur", gEntier}}, 32},
        {u"SetValeurMin", {{u"AIdentifiant", gIdentifiant}, {u"AValeurMin", gEntier}}, 32},
        {u"SetValeurMax", {{u"AIdentifiant", gIdentifiant}, {u"AValeurMax", gEntier}}, 32},
        {u"SetOptions", {{u"AIdentifiant", gIdentifiant}, {u"AOptions", gOptions}}, 32},
    };
    return methodes;
}

// Both forms come from one walk over the same table, so the branches on AV1 show exactly where
// they differ.
TBytes FabriqueAttendue(bool AV1) {
    TOctets o;
    o.Guid(IFabriqueProgressionAsync::IID).Texte(u"IFabriqueProgressionAsync");
    if (!AV1) o.Entier(0); // AutorisationsSpeciales
    // Three methods of IInterface plus the ten of the table.
    o.Entier(13);
    MethodesDeBase(o, AV1);
    for (const TMethodeFabrique& m : MethodesFabrique()) {
        o.Texte(m.Nom);
        if (AV1)
            o.Entier(m.TaillePile).Booleen(false).Entier(0).Entier(24 - 8);
        else
            o.Booleen(false).Entier(0);
        o.Entier(static_cast<int32_t>(m.Parametres.size()));
        // Follows the computed layout, starting at the first parameter slot. For Instancier it
        // takes the values 32, 48 and 56, and the V1 form writes 24, 40 and 48.
        int32_t offset = 32;
        for (auto [nom, genre] : m.Parametres) {
            o.Texte(nom);
            if (AV1)
                o.Entier(offset - 8).Octet(1); // Modes
            else
                o.Octet(genre == gOptions ? 9 : 1); // ModesAPriori
            // The serialiser's class and sizes follow the modes. Raw kinds write their alignment
            // after the useful size in the TFSTout form only, hence the extra value in two of the
            // branches.
            switch (genre) {
            case gIdentifiant:
                o.Ajouter(AV1 ? RecordGuidV1() : RecordGuidTout());
                break;
            case gOptions:
                o.Classe(u"TSerialisateurParametreRaw").Entier(1);
                if (!AV1) o.Entier(1);
                break;
            case gTexte:
                o.Classe(u"TSerialisateurParametreString");
                break;
            case gEntier:
                o.Classe(u"TSerialisateurParametreRaw").Entier(4);
                if (!AV1) o.Entier(4);
                break;
            }
            o.Booleen(false).Booleen(false);
            // The GUID stays by value and fills 16 bytes; everything else takes one slot of 8,
            // even the set whose useful size is 1 byte.
            offset += genre == gIdentifiant ? 16 : 8;
        }
        // The number of couplings ends each method in the TFSTout form and has no place in V1.
        if (!AV1) o.Entier(0); // couplings
    }
    return o;
}

// IServiceASOptionsDynamiquesServeur: GetFluxXML(var AXml: string): a-priori and effective
// {in, out, by reference} (7) at 32, pile 16 then 32; SetFluxXML(string, array of string,
// array of string): all {mpEntrant} (1) by value at 32, 40, 48, pile 32.
TBytes OptionsDynamiquesAttendues(bool AV1) {
    TOctets o;
    o.Guid(IServiceASOptionsDynamiquesServeur::IID).Texte(u"IServiceASOptionsDynamiquesServeur");
    if (!AV1) o.Entier(0);
    // The three methods of IInterface, then GetFluxXML and SetFluxXML.
    o.Entier(5);
    MethodesDeBase(o, AV1);
    // Writes the array's class and its string element, with the element's offset 0 added in V1. It
    // stops before the array's own two booleans, which the caller has to write.
    auto tableau = [&] {
        o.Classe(u"TSerialisateurParametreTableauDynamique").Texte(u"Elements");
        if (AV1) o.Entier(0);
        o.Octet(0).Classe(u"TSerialisateurParametreString").Booleen(false).Booleen(true);
    };
    o.Texte(u"GetFluxXML");
    if (AV1)
        o.Entier(32).Booleen(false).Entier(0).Entier(16);
    else
        o.Booleen(false).Entier(0);
    o.Entier(1).Texte(u"AXml");
    // V1 offsets are 8 less than the computed ones, so the slot at 32 is written as 24. The slots
    // at 40 and 48 follow the same rule below, as 32 and 40.
    if (AV1) o.Entier(24);
    // The same byte serves both forms because a-priori and effective modes agree here. That is not
    // so for a set, where mpRegles32En64 appears in the a-priori modes only.
    o.Octet(7).Classe(u"TSerialisateurParametreString").Booleen(false).Booleen(false);
    if (!AV1) o.Entier(0);

    o.Texte(u"SetFluxXML");
    if (AV1)
        o.Entier(32).Booleen(false).Entier(0).Entier(16);
    else
        o.Booleen(false).Entier(0);
    o.Entier(3).Texte(u"AXml");
    if (AV1) o.Entier(24);
    o.Octet(1).Classe(u"TSerialisateurParametreString").Booleen(false).Booleen(false);
    o.Texte(u"AListe1");
    if (AV1) o.Entier(32);
    o.Octet(1);
    tableau();
    o.Booleen(false).Booleen(false);
    o.Texte(u"AListe2");
    if (AV1) o.Entier(40);
    o.Octet(1);
    tableau();
    o.Booleen(false).Booleen(false);
    if (!AV1) o.Entier(0);
    return o;
}

} // namespace

TEST_F(InfoServiceInvocable_, FormesSerialiseesDeDeuxInterfacesReelles) {
    struct TCas {
        const char* Nom;
        Ref<IInfoServiceInvocable> Info;
        TBytes Tout;
        TBytes V1;
        bool V1Fidele; // the V1 form carries everything the layout needs
    } cas[] = {
        {"IFabriqueProgressionAsync",
         SerialisationAuto::DecrireInterface<IFabriqueProgressionAsync>(), FabriqueAttendue(false),
         FabriqueAttendue(true), false},
        {"IServiceASOptionsDynamiquesServeur",
         SerialisationAuto::DecrireInterface<IServiceASOptionsDynamiquesServeur>(),
         OptionsDynamiquesAttendues(false), OptionsDynamiquesAttendues(true), true},
    };
    // The written bytes are checked against the hand-made ones before being read back, so a fault
    // shared by writer and reader does not pass as a good round trip.
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TBytes tout = Ecrire(c.Info.Get(), TFSTout::Classe());
        EXPECT_EQ(tout, c.Tout) << EnHexadecimal(tout) << "\n" << EnHexadecimal(c.Tout);
        const TBytes v1 = Ecrire(c.Info.Get(), TFSSerialisationGeneriqueV1::Classe());
        EXPECT_EQ(v1, c.V1) << EnHexadecimal(v1) << "\n" << EnHexadecimal(c.V1);

        // Round trip of the TFSTout form: the same bytes, and a description the local one
        // accepts.
        const Ref<IInfoServiceInvocable> relue = Lire(tout, TFSTout::Classe());
        EXPECT_EQ(Ecrire(relue.Get(), TFSTout::Classe()), tout);
        EXPECT_NO_THROW(DescriptionsRecues::VerifierDescriptionRecue(relue.Get(), c.Info.Get()));
        EXPECT_EQ(relue->GetAutorisationsSpeciales(), 0);

        // The V1 form: read back with the flags 0x100; from the first reading on, the bytes are
        // stable (IInterface's three get their layout when read).
        const Ref<IInfoServiceInvocable> relueV1 = Lire(v1, TFSSerialisationGeneriqueV1::Classe());
        // The V1 form has no field for the service's options, so this value is set by the reader
        // and not taken from the bytes.
        EXPECT_EQ(relueV1->GetAutorisationsSpeciales(), 0x100);
        const TBytes v1Relu = Ecrire(relueV1.Get(), TFSSerialisationGeneriqueV1::Classe());
        EXPECT_EQ(Ecrire(Lire(v1Relu, TFSSerialisationGeneriqueV1::Classe()).Get(),
                         TFSSerialisationGeneriqueV1::Classe()),
                  v1Relu);
        // Its options are the reader's, not ours: refused where we declare none.
        EXPECT_THROW(DescriptionsRecues::VerifierDescriptionRecue(relueV1.Get(), c.Info.Get()),
                     Exception);
        // A separate copy, read from the bytes, so that giving it the options 0x100 leaves c.Info
        // untouched. With the options equal on both sides, only the layout can still decide the
        // comparison.
        const Ref<IInfoServiceInvocable> localeV1 = Lire(tout, TFSTout::Classe());
        dynamic_cast<TInfoServiceInvocable*>(localeV1.Get())->SetAutorisationsSpeciales(0x100);
        // The element count of a fixed-size array does not travel in V1: such a description
        // is refused rather than laid out wrong.
        if (c.V1Fidele)
            EXPECT_NO_THROW(
                DescriptionsRecues::VerifierDescriptionRecue(relueV1.Get(), localeV1.Get()));
        else
            EXPECT_THROW(
                DescriptionsRecues::VerifierDescriptionRecue(relueV1.Get(), localeV1.Get()),
                Exception);
    }
}

TEST_F(InfoServiceInvocable_, ParametreInterface) {
    const Ref<IInfoServiceInvocable> info = SerialisationAuto::DecrireInterface<IAbonnementEssai>();
    // Abonner: result an interface {out, by reference} (6), not passable: 32 (pile 16);
    // ARappel an interface {in} (1) by value at 40; AOptions at 48; pile 32.
    TOctets o;
    // The 0 is the service's options; the 4 counts the three methods of IInterface plus Abonner.
    o.Guid(IAbonnementEssai::IID).Texte(u"IAbonnementEssai").Entier(0).Entier(4);
    MethodesDeBase(o, false);
    // The flag is true because there is a result, which also counts among the 3 parameters.
    o.Texte(u"Abonner").Booleen(true).Entier(0).Entier(3);
    o.Texte(u"Result")
        .Octet(6)
        .Classe(u"TSerialisateurParametreInterface")
        .Guid(ICallbackStatutOperation::IID)
        .Booleen(false)
        .Booleen(false);
    o.Texte(u"ARappel")
        .Octet(1)
        .Classe(u"TSerialisateurParametreInterface")
        .Guid(ICallbackStatutOperation::IID)
        .Booleen(false)
        .Booleen(false);
    o.Texte(u"AOptions")
        .Octet(1)
        .Classe(u"TSerialisateurParametreRaw")
        .Entier(4)
        .Entier(4)
        .Booleen(false)
        .Booleen(false);
    o.Entier(0);
    const TBytes tout = Ecrire(info.Get(), TFSTout::Classe());
    EXPECT_EQ(tout, o.Octets()) << EnHexadecimal(tout);
    TInfoMethodeServiceInvocable* m = info->GetMethode(3);
    // Three slots of 8 after the initial 8 give exactly 32, so no rounding takes place.
    EXPECT_EQ(m->GetTaillePile(), 32);
    EXPECT_EQ(m->Parametre(0)->GetOffset(), 32);
    EXPECT_EQ(m->Parametre(1)->GetOffset(), 40);
    EXPECT_EQ(m->Parametre(2)->GetOffset(), 48);
    EXPECT_TRUE(m->Parametre(1)->EstGere());
    const Ref<IInfoServiceInvocable> relue = Lire(tout, TFSTout::Classe());
    EXPECT_NO_THROW(DescriptionsRecues::VerifierDescriptionRecue(relue.Get(), info.Get()));
}

TEST_F(InfoServiceInvocable_, MethodeV1FonctionSeulementSiResultExact) {
    // The function flag is true in both inputs and only the name changes. The reader accepts the
    // first parameter as a return value when it is spelled Result exactly; otherwise it stays an
    // ordinary outgoing parameter.
    for (auto [nom, fonction] : {std::pair{u"Result", true}, std::pair{u"result", false}}) {
        TOctets o;
        o.Guid(IDispositionEssai::IID)
            .Texte(u"X")
            .Entier(1)
            .Texte(u"M")
            .Entier(0)
            .Booleen(true)
            .Entier(0)
            .Entier(16)
            .Entier(1)
            .Texte(nom)
            .Entier(0)
            .Octet(S | R)
            .Classe(u"TSerialisateurParametreRaw")
            .Entier(4)
            .Booleen(false)
            .Booleen(false);
        const Ref<IInfoServiceInvocable> info = Lire(o, TFSSerialisationGeneriqueV1::Classe());
        TInfoMethodeServiceInvocable* m = info->GetMethode(0);
        EXPECT_EQ(m->GetAvecValeurRetour(), fonction);
        EXPECT_EQ(m->ResultatDansRegistre(), fonction);
        // As a 4-byte return value it goes in a register, at offset 0. As an ordinary parameter by
        // reference it takes the first slot, at 32, although the input gives offset 0 in both
        // cases.
        EXPECT_EQ(m->Parametre(0)->GetOffset(), fonction ? 0 : 32);
    }
}

TEST_F(InfoServiceInvocable_, LectureV1NeChangePasLaDispositionDesRecordsLusEnsuite) {
    // A packed record {Byte; Int64} in the TFSTout form: size 9.
    auto record = [] {
        // The true after the class name is the packed flag, and the 2 is the number of fields.
        return TOctets()
            .Classe(u"TSerialisateurParametreRecord")
            .Booleen(true)
            .Entier(2)
            .Texte(u"A")
            .Octet(0)
            .Classe(u"TSerialisateurParametreRaw")
            .Entier(1)
            .Entier(1)
            .Booleen(false)
            .Booleen(false)
            .Texte(u"B")
            .Octet(0)
            .Classe(u"TSerialisateurParametreRaw")
            .Entier(8)
            .Entier(8)
            .Booleen(false)
            .Booleen(false)
            .Octets();
    };
    // Reads one object by its class name, as a serialiser nested in a description would be, and
    // returns the size the reader computed for it.
    auto taille = [](const TBytes& AOctets, TypeClasseFormatSerialisation AFormat) {
        auto f = NouveauFormateur(AOctets);
        const Ref<IInterface> lu = f->LireObjet(AFormat);
        return Interroger<ISerialisateurParametre>(lu.Get())->GetTaille();
    };
    EXPECT_EQ(taille(record(), TFSTout::Classe()), 9);
    // The size 9 and the offset 1 of B describe the packed layout, but V1 has no packed flag to
    // say so.
    const TBytes v1 = TOctets()
                          .Classe(u"TSerialisateurParametreRecord")
                          .Entier(9)
                          .Entier(2)
                          .Texte(u"A")
                          .Entier(0)
                          .Octet(0)
                          .Classe(u"TSerialisateurParametreRaw")
                          .Entier(1)
                          .Booleen(false)
                          .Booleen(false)
                          .Texte(u"B")
                          .Entier(1)
                          .Octet(0)
                          .Classe(u"TSerialisateurParametreRaw")
                          .Entier(8)
                          .Booleen(false)
                          .Booleen(false);
    // The reader lays the record out again at natural alignment: the Byte at 0, 7 bytes of padding
    // and the Int64 at 8, so 16 in spite of the 9 written.
    EXPECT_EQ(taille(v1, TFSSerialisationGeneriqueV1::Classe()), 16);
    // The same bytes as in the first reading must give the same size, so reading V1 in between
    // leaves no setting behind that would affect later records.
    EXPECT_EQ(taille(record(), TFSTout::Classe()), 9);
}

// --- a peer's descriptions --------------------------------------------------------------------

TEST_F(InfoServiceInvocable_, DescriptionRecueDifferenteRefusee) {
    const Ref<IInfoServiceInvocable> locale =
        SerialisationAuto::DecrireInterface<IDispositionEssai>();
    const TBytes tout = Ecrire(locale.Get(), TFSTout::Classe());
    struct TCas {
        const char* Nom;
        // Changes a single property of a description that was just accepted. The numbers used are
        // those of IDispositionEssai: 5 is Chaine, 7 is RecordTroisConst and 14 is Exemple.
        std::function<void(IInfoServiceInvocable*)> Alterer;
    } cas[] = {
        {"GUID",
         [](IInfoServiceInvocable* i) {
             dynamic_cast<TInfoServiceInvocable*>(i)->SetGuidService(IFSTout::IID);
         }},
        {"méthode connue absente",
         [](IInfoServiceInvocable* i) {
             // Keeps the numbers 0 to 4, so the first method missing is Chaine, which the local
             // declaration still has.
             dynamic_cast<TInfoServiceInvocable*>(i)->SetNombreMethodes(5);
         }},
        {"nom", [](IInfoServiceInvocable* i) { i->GetMethode(5)->SetNom(u"Autre"); }},
        {"décalage",
         [](IInfoServiceInvocable* i) { i->GetMethode(5)->Parametre(1)->SetOffset(48); }},
        {"modes",
         [](IInfoServiceInvocable* i) { i->GetMethode(5)->Parametre(1)->SetModes(E | R); }},
        {"libération",
         [](IInfoServiceInvocable* i) {
             i->GetMethode(14)->Parametre(0)->SetNePasLibererLaValeur(true);
         }},
        {"classe de sérialisateur",
         [](IInfoServiceInvocable* i) {
             // A raw 8 where a string was: same size and alignment, other class.
             TInfoParametreServiceInvocable* p = i->GetMethode(5)->Parametre(0);
             // Removing the old serialiser first leaves SetSerialisateur nothing to compare the
             // new one with. The replacement further down, of useful size 0 for a field of 1 byte,
             // would otherwise be refused before the comparison under test.
             p->SetSerialisateur(nullptr);
             p->SetSerialisateur(
                 Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreRaw>(8, 8)).Get());
         }},
        {"taille utile",
         [](IInfoServiceInvocable* i) {
             TInfoParametreServiceInvocable* p = i->GetMethode(7)->Parametre(0);
             auto* record =
                 dynamic_cast<TSerialisateurParametreRecord*>(p->GetSerialisateur().Get());
             // Field 2 is C, the last byte of TypeTrois. The difference lies inside the record, so
             // the comparison has to descend into the fields to find it.
             record->GetChamps().Get(2)->SetSerialisateur(nullptr);
             record->GetChamps().Get(2)->SetSerialisateur(
                 Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreRaw>(0, 1)).Get());
         }},
        {"couplages",
         [](IInfoServiceInvocable* i) {
             // Couples parameter 1 to parameter 0, while the local method declares no coupling.
             i->GetMethode(5)->GetInfoCouplages().push_back({{1}, {0}});
         }},
        // The options choose the sealing and handling of our calls: the fixed key, no answer
        // waited for, compression, on the service or on one method.
        {"options du service à clé fixe",
         [](IInfoServiceInvocable* i) {
             dynamic_cast<TInfoServiceInvocable*>(i)->SetAutorisationsSpeciales(0x100);
         }},
        {"options d'une méthode à clé fixe",
         [](IInfoServiceInvocable* i) { i->GetMethode(5)->SetAutorisationsSpeciales(0x100); }},
        {"options d'une méthode sans réponse",
         [](IInfoServiceInvocable* i) { i->GetMethode(7)->SetAutorisationsSpeciales(0x80000); }},
        {"options d'une méthode compressée",
         [](IInfoServiceInvocable* i) { i->GetMethode(14)->SetAutorisationsSpeciales(0x400); }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Ref<IInfoServiceInvocable> recue = Lire(tout, TFSTout::Classe());
        // The untouched copy has to pass first; this ties the refusal that follows to the
        // alteration and not to the reading.
        EXPECT_NO_THROW(DescriptionsRecues::VerifierDescriptionRecue(recue.Get(), locale.Get()));
        c.Alterer(recue.Get());
        try {
            DescriptionsRecues::VerifierDescriptionRecue(recue.Get(), locale.Get());
            ADD_FAILURE() << "différence acceptée";
        } catch (const Exception& e) {
            // A search limited to position 0 tests the beginning of the message. The service named
            // is the local one, even when the case has changed the received GUID.
            EXPECT_EQ(e.Message.rfind(u"La description reçue du service IDispositionEssai", 0), 0u)
                << plateforme::EnUtf8(e.Message);
        }
    }
}

// Our calls go with the options we declare. A peer's description that gives the service or
// one of our methods other options is refused, whatever they are; one that matches brings
// ours, and a method a newer peer appends keeps none of its own.
TEST_F(InfoServiceInvocable_, OptionsDeclareesLocalement) {
    // Declares 0x400 for the service and 0x20 for SetFluxXML, and nothing for GetFluxXML. It is a
    // named object so that it lasts until the end of the test, through all the readings below.
    const essais::TOptionsDeclarees declarees(IServiceASOptionsDynamiquesServeur::IID,
                                              {0x400, {{u"SetFluxXML", 0x20}}});
    // Takes the declared options into account by itself, whereas DecrireInterface gets the
    // service's options as an argument.
    const Ref<IInfoServiceInvocable> locale = OptionsServicesDeclarees::DescriptionLocale(
        TypeInfo<Ref<IServiceASOptionsDynamiquesServeur>>());
    EXPECT_EQ(0x400, locale->GetAutorisationsSpeciales());
    EXPECT_EQ(0x20, locale->MethodeDeNom(u"SetFluxXML")->GetAutorisationsSpeciales());
    EXPECT_EQ(0, locale->MethodeDeNom(u"GetFluxXML")->GetAutorisationsSpeciales());

    // Plays the peer's side: serialises the offered description, then reads it as a received one.
    // A refusal comes back as text in ARefus instead of an exception, so the callers need no try
    // block.
    const auto recue = [](IInfoServiceInvocable* AOfferte, String& ARefus) {
        auto f = NouveauFormateur(Ecrire(AOfferte, TFSTout::Classe()));
        return DescriptionsRecues::LireDescriptionRecue(f.get(), TFSTout::Classe(), ARefus);
    };
    String refus;
    EXPECT_EQ(0x400, recue(locale.Get(), refus)->GetAutorisationsSpeciales());
    EXPECT_EQ(u"", refus);

    struct TCas {
        const char* Nom;
        // Options put in the offered description. Each case departs from the declared set, 0x400,
        // 0 and 0x20, in one place only: 0x500 is 0x400 plus 0x100, and 0x80020 is 0x20 plus
        // 0x80000.
        int32_t Service, GetFluxXML, SetFluxXML;
        const char16_t* Difference;
    } cas[] = {
        {"service sous la clé fixe", 0x500, 0, 0x20,
         u"service, les options de communication diffèrent (0x00000500 reçues, 0x00000400 "
         u"déclarées)"},
        {"service sans compression", 0, 0, 0x20,
         u"service, les options de communication diffèrent (0x00000000 reçues, 0x00000400 "
         u"déclarées)"},
        {"méthode sous la clé fixe", 0x400, 0x100, 0x20,
         u"méthode 3 (GetFluxXML), les options de communication diffèrent (0x00000100 reçues, "
         u"0x00000000 déclarées)"},
        {"méthode sans réponse", 0x400, 0, 0x80020,
         u"méthode 4 (SetFluxXML), les options de communication diffèrent (0x00080020 reçues, "
         u"0x00000020 déclarées)"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Ref<IInfoServiceInvocable> offerte =
            SerialisationAuto::DecrireInterface<IServiceASOptionsDynamiquesServeur>(c.Service);
        offerte->MethodeDeNom(u"GetFluxXML")->SetAutorisationsSpeciales(c.GetFluxXML);
        offerte->MethodeDeNom(u"SetFluxXML")->SetAutorisationsSpeciales(c.SetFluxXML);
        recue(offerte.Get(), refus);
        // The whole message is compared, so the method's number and name and both option values,
        // as eight hexadecimal digits, are part of what is promised.
        EXPECT_EQ(u"La description reçue du service IServiceASOptionsDynamiquesServeur ne "
                  u"correspond pas à sa déclaration locale : " +
                      String(c.Difference) + u".",
                  refus);
    }

    // A method appended by a newer peer, under the fixed key: nothing of ours calls it, and it
    // would go with the service's options only.
    const Ref<IInfoServiceInvocable> plusRecente =
        Lire(Ecrire(locale.Get(), TFSTout::Classe()), TFSTout::Classe());
    // The method count and the service's options are set on the class and not through the
    // interface, hence the cast.
    auto* info = dynamic_cast<TInfoServiceInvocable*>(plusRecente.Get());
    // Growing the count adds an entry at the end, so the methods already known keep their numbers.
    info->SetNombreMethodes(info->NombreMethodes() + 1);
    TInfoMethodeServiceInvocable* ajoutee = info->GetMethode(info->NombreMethodes() - 1);
    ajoutee->SetNom(u"Ajoutee");
    ajoutee->SetAutorisationsSpeciales(0x100);
    // Needed because this method was made by hand, not described or read: its layout does not
    // exist until it is computed.
    ajoutee->CalculerDisposition();
    const Ref<IInfoServiceInvocable> lue = recue(plusRecente.Get(), refus);
    EXPECT_EQ(u"", refus);
    // The peer's 0x100 is gone from the accepted description, while SetFluxXML still has the
    // options declared locally.
    EXPECT_EQ(0, lue->MethodeDeNom(u"Ajoutee")->GetAutorisationsSpeciales());
    EXPECT_EQ(0x20, lue->MethodeDeNom(u"SetFluxXML")->GetAutorisationsSpeciales());
}

// A newer peer appends methods: nothing of ours calls them, so they are not looked at; the
// methods we know are still checked.
TEST_F(InfoServiceInvocable_, MethodesAjouteesParUnPairPlusRecentIgnorees) {
    const Ref<IInfoServiceInvocable> locale =
        SerialisationAuto::DecrireInterface<IDispositionEssai>();
    // Each call returns a new copy, so altering one leaves the local description and the other
    // copy as they were.
    const auto recue = [&] {
        Ref<IInfoServiceInvocable> r =
            Lire(Ecrire(locale.Get(), TFSTout::Classe()), TFSTout::Classe());
        auto* info = dynamic_cast<TInfoServiceInvocable*>(r.Get());
        const int32_t n = info->NombreMethodes();
        info->SetNombreMethodes(n + 1);
        TInfoMethodeServiceInvocable* ajoutee = info->GetMethode(n);
        ajoutee->SetNom(u"Ajoutee");
        ajoutee->CreerInfoParametres(1);
        ajoutee->Parametre(0)->SetNom(u"A");
        // Only the a-priori modes are set here. CalculerDisposition comes last because it needs
        // the modes and the serialiser to give the parameter its slot.
        ajoutee->Parametre(0)->SetModesAPriori(MP_ENTRANT);
        ajoutee->Parametre(0)->SetSerialisateur(
            Ref<ISerialisateurParametre>(Creer<TSerialisateurParametreString>()).Get());
        ajoutee->CalculerDisposition();
        return r;
    };
    const Ref<IInfoServiceInvocable> plusRecente = recue();
    EXPECT_NO_THROW(DescriptionsRecues::VerifierDescriptionRecue(plusRecente.Get(), locale.Get()));

    const Ref<IInfoServiceInvocable> alteree = recue();
    // Parameter A of Chaine normally sits at 40. Method 5 is known locally, so the extra method at
    // the end must not keep this difference from being seen.
    alteree->GetMethode(5)->Parametre(1)->SetOffset(48);
    EXPECT_NE(String::npos, essais::MessageDe([&] {
                                DescriptionsRecues::VerifierDescriptionRecue(alteree.Get(),
                                                                             locale.Get());
                            }).find(u"le décalage diffère"));
}

TEST_F(InfoServiceInvocable_, DescriptionsIllisiblesRefusees) {
    const Ref<IInfoServiceInvocable> locale =
        SerialisationAuto::DecrireInterface<IDispositionEssai>();
    const TBytes tout = Ecrire(locale.Get(), TFSTout::Classe());
    // Every truncation fails cleanly.
    for (size_t n = 0; n < tout.size(); n += 7) {
        const TBytes tronque(tout.begin(), tout.begin() + static_cast<ptrdiff_t>(n));
        EXPECT_THROW(Lire(tronque, TFSTout::Classe()), Exception) << n;
    }
    // Each input is well formed up to one bad value. A function with no parameter contradicts the
    // rule that the result is the first one; NIL stands where a serialiser's class is due. The
    // last case declares two parameters of 0x7FFFFF00 bytes, 4,294,966,784 together, beyond the
    // 2,147,483,647 an int32_t can hold.
    struct TCas {
        const char* Nom;
        TBytes Octets;
        TypeClasseFormatSerialisation Format;
    } cas[] = {
        {"nombre de méthodes négatif", TOctets().Guid({}).Texte(u"X").Entier(0).Entier(-1),
         TFSTout::Classe()},
        {"nombre de méthodes énorme", TOctets().Guid({}).Texte(u"X").Entier(0).Entier(0x7FFFFFFF),
         TFSTout::Classe()},
        {"nombre de paramètres énorme",
         TOctets()
             .Guid({})
             .Texte(u"X")
             .Entier(0)
             .Entier(1)
             .Texte(u"M")
             .Booleen(false)
             .Entier(0)
             .Entier(100000)
             .Entier(0),
         TFSTout::Classe()},
        {"fonction sans paramètre",
         TOctets()
             .Guid({})
             .Texte(u"X")
             .Entier(0)
             .Entier(1)
             .Texte(u"M")
             .Booleen(true)
             .Entier(0)
             .Entier(0)
             .Entier(0),
         TFSTout::Classe()},
        {"sérialisateur absent",
         TOctets()
             .Guid({})
             .Texte(u"X")
             .Entier(0)
             .Entier(1)
             .Texte(u"M")
             .Booleen(false)
             .Entier(0)
             .Entier(1)
             .Texte(u"A")
             .Octet(1)
             .Texte(u"NIL")
             .Booleen(false)
             .Booleen(false)
             .Entier(0),
         TFSTout::Classe()},
        {"classe inconnue",
         TOctets()
             .Guid({})
             .Texte(u"X")
             .Entier(1)
             .Texte(u"M")
             .Entier(32)
             .Booleen(false)
             .Entier(0)
             .Entier(16)
             .Entier(1)
             .Texte(u"A")
             .Entier(24)
             .Octet(1)
             .Texte(u"TINCONNUE")
             .Booleen(false)
             .Booleen(false),
         TFSSerialisationGeneriqueV1::Classe()},
        {"pile qui déborde",
         TOctets()
             .Guid({})
             .Texte(u"X")
             .Entier(0)
             .Entier(1)
             .Texte(u"M")
             .Booleen(false)
             .Entier(0)
             .Entier(2)
             .Texte(u"A")
             .Octet(1)
             .Classe(u"TSerialisateurParametreRaw")
             .Entier(0x7FFFFF00)
             .Entier(8)
             .Booleen(false)
             .Booleen(false)
             .Texte(u"B")
             .Octet(1)
             .Classe(u"TSerialisateurParametreRaw")
             .Entier(0x7FFFFF00)
             .Entier(8)
             .Booleen(false)
             .Booleen(false)
             .Entier(0),
         TFSTout::Classe()},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The type matters: a failure of another kind, such as std::bad_alloc from reserving room
        // for a huge count, would make the test fail.
        EXPECT_THROW(Lire(c.Octets, c.Format), Exception);
    }
}

TEST_F(InfoServiceInvocable_, FormeDeTrace) {
    const Ref<IInfoServiceInvocable> info =
        SerialisationAuto::DecrireInterface<IFabriqueProgressionAsync>();
    essais::PObjet<TFormateurXml> xml(Creer<TFormateurXml>(nullptr, true));
    // The trace form goes through the same Serialiser call as the binary ones, but with an XML
    // formatter.
    TFSPourTrace::Classe()->Serialiser(info.Get(), xml.get());
    // The formatter was created without a stream, and the cast relies on its having made a
    // TBytesStream of its own.
    const TBytes octets = static_cast<TBytesStream*>(xml->GetFlux())->Bytes();
    const std::string texte(octets.begin(), octets.end());
    // Only the presence of the fragments is checked, not their order. The 48 is the stack size of
    // Instancier, the 8 the element count of D4 and the 1 the useful size of the options set; the
    // two modes are the a-priori ones of that set.
    for (const char* attendu :
         {"<GuidService>", "<NomService>IFabriqueProgressionAsync<", "<Methodes>", "<Methode>",
          "<Classe>TInfoMethodeServiceInvocable<", "<TaillePile>48<", "<MasqueSse>", "<Parametres>",
          "<Parametre>", "<Classe>TInfoParametreServiceInvocable<",
          "<ModesAPriori><Mode>mpEntrant</Mode><Mode>mpRegles32En64</Mode></ModesAPriori>",
          "<Serialisateur><Classe>TSerialisateurParametreRecord<", "<InfoChamps>",
          "<SousParametreElements>", "<NombreElements>8<", "<TailleUtile>1<", "<InfoCouplages",
          "<PlusieursParametres>"})
        EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n"
                                                          << texte.substr(0, 2000);
}

namespace {

// Our interfaces' descriptions as a peer sends them: read within the budget of a received
// description, accepted, holding about what the readers charged them (a fifth more at most), and
// within the proportional bound (some 5 bytes held per byte read).
template <class I>
void LireDansLeBudget(const char* ANom) {
    // Runs once per binary form. A failed ASSERT leaves this function only, so the calls for the
    // other interfaces still take place.
    SCOPED_TRACE(ANom);
    const Ref<IInfoServiceInvocable> locale = SerialisationAuto::DecrireInterface<I>();
    for (TypeClasseFormatSerialisation format :
         {TFSTout::Classe(), TFSSerialisationGeneriqueV1::Classe()}) {
        const TBytes octets = Ecrire(locale.Get(), format);
        auto f = NouveauFormateur(octets);
        String refus;
        // Has to be in place before the reading, since it gathers what the readers charge. The
        // input bytes and the formatter are created earlier and therefore stay out of the memory
        // measured from the next line on.
        const BudgetDescriptions::TBudget chargement(BudgetDescriptions::LimitesChargement);
        const size_t avant = essais::OctetsVivants();
        const Ref<IInfoServiceInvocable> lue =
            DescriptionsRecues::LireDescriptionRecue(f.get(), format, refus);
        // Taken while lue is still alive, so it measures what the description holds and not the
        // temporary memory of the reading. The signed type allows the comparisons with the charge
        // below.
        const int64_t tenus = static_cast<int64_t>(essais::OctetsVivants() - avant);
        const BudgetDescriptions::TCharge& c = chargement.Charge();
        ASSERT_TRUE(lue);
        EXPECT_EQ(lue->NombreMethodes(), locale->NombreMethodes());
        // The generic form carries no options: that refusal is ours, not the budget's.
        if (format == TFSTout::Classe()) {
            EXPECT_EQ(u"", refus) << plateforme::EnUtf8(refus);
        }
        // One charge per method read, including the three of IInterface.
        EXPECT_EQ(c.Methodes, locale->NombreMethodes());
        const int64_t lus = static_cast<int64_t>(octets.size());
        // A tighter bound than the next one, which is the limit applied to a received description:
        // a fixed base plus a share for each byte read.
        EXPECT_LE(c.Octets, 7 * lus) << lus << " octets lus";
        EXPECT_LE(c.Octets, BudgetDescriptions::LimitesDescription.OctetsDeBase +
                                BudgetDescriptions::LimitesDescription.OctetsParOctetLu * lus);
        // Needs a build in which allocations are counted. For a charge of 3000 bytes the memory
        // held must lie between 2000 and 3600: too little charged would let a peer use more memory
        // than the budget says, too much would refuse honest descriptions.
        if (essais::AllocationsComptees()) {
            EXPECT_LE(tenus, c.Octets * 6 / 5) << c.Octets << " octets comptés";
            EXPECT_GE(tenus, c.Octets * 2 / 3) << c.Octets << " octets comptés";
        }
    }
}

} // namespace

TEST_F(InfoServiceInvocable_, NosDescriptionsTiennentDansLeBudgetDUnPair) {
    // Real interfaces of different sizes, then the test interface, whose sets, records and open
    // array bring in more kinds of serialiser.
    LireDansLeBudget<IServiceASSecuriteHttp>("IServiceASSecuriteHttp");
    LireDansLeBudget<IProgression>("IProgression");
    LireDansLeBudget<IFabriqueProgressionAsync>("IFabriqueProgressionAsync");
    LireDansLeBudget<IServiceASOptionsDynamiquesServeur>("IServiceASOptionsDynamiquesServeur");
    LireDansLeBudget<IServiceAdministrationApplicatifServeur>(
        "IServiceAdministrationApplicatifServeur");
    LireDansLeBudget<IServiceASPublicationDataServeurHttp>("IServiceASPublicationDataServeurHttp");
    LireDansLeBudget<IDispositionEssai>("IDispositionEssai");
}
