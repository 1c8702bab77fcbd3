/*
 * Writes and reads one fixed sequence of values through the binary formatter, so that its reading
 * code can be run on good and bad bytes. Graine puts a choice byte before what EcrireChargeUtile
 * writes; LireOctets and GraineLisible decode that byte, build a formatter over the rest and hand
 * it to LireChargeUtile. Writer and reader share no description of the sequence, so a field added,
 * removed or moved in one has to change in the other at the same place. Initialiser has to run
 * first, since objects and classes are read by registered name.
 */
#include "fuzz/ChargeUtileBinaire.h"

#include "foundation/Modules.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/TypesBase.h"
#include "serialization/Modules.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "windows/Modules.h"

#include <limits>
#include <vector>

namespace {

// Ten values, 0 to 9, so a set holding mFin needs a tenth bit and does not fit in one byte of
// flags.
enum TypeMode : uint8_t {
    mArret,
    mLecture,
    mEcriture,
    mCopie,
    mSauvegarde,
    mRestauration,
    mVerif,
    mPurge,
    mSuivi,
    mFin
};

} // namespace

KT_INFOS_ENUMERATION(TypeMode, mArret, mLecture, mEcriture, mCopie, mSauvegarde, mRestauration,
                     mVerif, mPurge, mSuivi, mFin)

namespace {

// A memory stream of its own class: the formatter reaches it through the stream
// operations only, not through its buffer.
class TFluxFuzz : public TMemoryStream {
    KT_CLASSE(TFluxFuzz, TMemoryStream)
public:
    TFluxFuzz() = default;
};

// A parameter object as the services exchange them, which may hold another one.
class TObjetFuzz : public TObjetSerialisable {
    KT_CLASSE(TObjetFuzz, TObjetSerialisable)
public:
    explicit TObjetFuzz(bool ALibererAZero) : TObjetSerialisable(ALibererAZero) {}
    ~TObjetFuzz() override {
        // Freeing the outermost object frees the whole chain, each destructor taking the next
        // child.
        if (FEnfant) FEnfant->Free();
    }

    int32_t FNumero = 0;
    String FNom;
    std::vector<Word> FMots;
    Ensemble<TypeMode> FModes;
    TypeMode FMode = mArret;
    TObject* FEnfant = nullptr; // owned

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        AFormateur->EcrireInteger(FNumero);
        AFormateur->EcrireString(FNom);
        EcrireValeurTypee(AFormateur, FMots);
        EcrireValeurTypee(AFormateur, FModes);
        EcrireValeurTypee(AFormateur, FMode);
        AFormateur->EcrireInstance(FEnfant, AFormat);
    }
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        FNumero = AFormateur->LireInteger();
        FNom = AFormateur->LireString();
        FMots = LireValeurTypee<std::vector<Word>>(AFormateur);
        FModes = LireValeurTypee<Ensemble<TypeMode>>(AFormateur);
        FMode = LireValeurTypee<TypeMode>(AFormateur, OPTION_VALEUR_TOLERER_INCONNUS);
        FEnfant = AFormateur->LireInstance(AFormat);
    }
};

constexpr TGUID kGuid = TGUID::Lire("{8108BB82-8C3D-43F2-9B13-B5E18CE1B96A}");

} // namespace

KT_DEFINIR_CLASSE(TFluxFuzz, TMemoryStream)
KT_DEFINIR_OBJET_SERIALISABLE(TObjetFuzz, TObjetSerialisable)

namespace fuzz {

void Initialiser() {
    plateforme::InitialiserModules({plateforme::ModulesPlateforme(), ModulesFoundation(),
                                    ModulesSerialization(), ModulesWindows()});
    TObjetSerialisable::DeclarerMetaInfoClasse(TObjetFuzz::ClassInfo());
}

void EcrireChargeUtile(IBinaryFormatter* AFormateur, int AVariante, uint8_t AOptions) {
    IBinaryFormatter* f = AFormateur;
    // Odd variants carry full values and even ones mostly empty or zero values: variant 6 reaches
    // its oversized count with plein false, variant 7 its oversized length with plein true.
    const bool plein = AVariante % 2 == 1;
    f->EcrireInteger(2);
    f->EcrireGUID(kGuid);
    f->EcrireString(plein ? u"ObtenirÉlèves" : u"");
    f->EcrireInt64(plein ? -1234567890123ll : 0);
    f->EcrireCardinal(plein ? 4294967294u : 0);
    f->EcrireDouble(plein ? 45000.5 : 0);
    f->EcrireBoolean(plein);
    f->EcrireDateTime(TDateTime(plein ? 45000.25 : 0), true);
    f->EcrireChar(plein ? u'é' : u'a');
    if (AVariante == kVarianteCompteExcessif) {
        // Stands where EcrireOctets would put its count, so the reader meets 2147483647 with
        // nothing behind it; the return keeps later fields from supplying bytes.
        f->EcrireInteger(std::numeric_limits<int32_t>::max()); // the count, and no bytes
        return;
    }
    f->EcrireOctets(plein ? TBytes{1, 2, 3, 0xFF} : TBytes{});
    EcrireValeurTypee(f, plein ? std::vector<Word>{1, 0xFFFF} : std::vector<Word>{}, AOptions);
    EcrireValeurTypee(f, plein ? std::vector<String>{u"un", u"", u"trois"} : std::vector<String>{},
                      AOptions);
    EcrireValeurTypee(f, plein ? Ensemble<TypeMode>{mArret, mFin} : Ensemble<TypeMode>{}, AOptions);
    EcrireValeurTypee(f, plein ? mSuivi : mArret, AOptions);
    EcrireValeurTypee(f, plein ? std::vector<TypeMode>{mCopie, mPurge} : std::vector<TypeMode>{},
                      AOptions);
    EcrireValeurTypee(f,
                      plein ? std::vector<std::vector<int32_t>>{{-1}, {}}
                            : std::vector<std::vector<int32_t>>{},
                      AOptions);
    EcrireValeurTypee(f, plein ? std::vector<bool>{true, false} : std::vector<bool>{}, AOptions);
    // Gives the reader's conditional read both outcomes: 7 matches LireSiEntier(7), while 8 does
    // not and is left for the LireInteger that follows it.
    f->EcrireInteger(AVariante >= 2 ? 7 : 8);
    f->EcrireString(u"Suite");
    f->EcrireTableauInteger(plein ? std::vector<int32_t>{1, -1} : std::vector<int32_t>{});
    f->EcrireTableauCardinal(plein ? std::vector<uint32_t>{5} : std::vector<uint32_t>{});
    if (AVariante >= 2) {
        TObjetFuzz* objet = Creer<TObjetFuzz>(false);
        objet->FNumero = AVariante;
        objet->FNom = u"Élève";
        objet->FMots = {3, 4};
        objet->FModes = {mLecture, mVerif};
        objet->FMode = mRestauration;
        // Objects inside one another, as deep as the reader allows, or one level more: the
        // nil that ends the chain is read one level below the last object.
        const int profondeur =
            AVariante == kVarianteProfonde       ? TCustomFormateur::ProfondeurObjetsMax - 1
            : AVariante == kVarianteTropProfonde ? TCustomFormateur::ProfondeurObjetsMax
                                                 : 1;
        TObjetFuzz* dernier = objet;
        // The outer object already counts as one level, so a depth of 1 adds no child and a depth
        // of 3 adds two, numbered 1 and 2.
        for (int niveau = 1; niveau < profondeur; ++niveau) {
            auto* enfant = Creer<TObjetFuzz>(false);
            enfant->FNumero = niveau;
            dernier->FEnfant = enfant;
            dernier = enfant;
        }
        f->EcrireInstance(objet, TFSTout::Classe());
        // Written twice because the reader takes one copy with LireInstance and the other with
        // LireObjet.
        f->EcrireInstance(objet, TFSTout::Classe());
        objet->Free();
    } else {
        f->EcrireObjet(nullptr, TFSTout::Classe());
        f->EcrireObjet(nullptr, TFSTout::Classe());
    }
    f->EcrireClasse(AVariante >= 2 ? TObjetFuzz::ClassInfo() : nullptr);
    if (AVariante == kVarianteFluxExcessif) {
        f->EcrireCardinal(std::numeric_limits<uint32_t>::max()); // the length, and no bytes
        return;
    }
    TBytesStream contenu(plein ? TBytes{9, 8, 7} : TBytes{});
    f->EcrireFlux(&contenu);
}

void LireChargeUtile(IBinaryFormatter* AFormateur, uint8_t AOptions) {
    IBinaryFormatter* f = AFormateur;
    // Another version ends the read without an exception; when bytes follow, the position stays
    // short of the end and GraineLisible reports the seed as unreadable.
    if (f->LireInteger() != 2) return;
    f->LireGUID();
    f->LireString();
    f->LireInt64();
    f->LireCardinal();
    f->LireDouble();
    f->LireBoolean();
    f->LireDateTime(true);
    f->LireChar();
    f->LireOctets();
    LireValeurTypee<std::vector<Word>>(f, AOptions);
    LireValeurTypee<std::vector<String>>(f, AOptions);
    LireValeurTypee<Ensemble<TypeMode>>(f, AOptions);
    LireValeurTypee<TypeMode>(f, AOptions);
    LireValeurTypee<std::vector<TypeMode>>(f, AOptions);
    LireValeurTypee<std::vector<std::vector<int32_t>>>(f, AOptions);
    LireValeurTypee<std::vector<bool>>(f, AOptions);
    if (!f->LireSiEntier(7)) f->LireInteger();
    if (!f->LireSiChaine(u"Suite")) f->LireString();
    f->LireTableauInteger();
    f->LireTableauCardinal();
    // The instance read belongs to this function; its Free also releases the objects nested in it.
    if (TObject* objet = f->LireInstance(TFSTout::Classe())) objet->Free();
    f->LireObjet(TFSTout::Classe());
    f->LireClasse();
    TBytesStream cible;
    f->LireFlux(&cible);
}

TBytes Graine(int AVariante, uint8_t AChoix) {
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), nullptr, false);
    formateur->EcrireByte(AChoix);
    // The same two bits as the readers extract: choice 3 gives options 1, choice 6 gives options
    // 3. Choices 0 and 1 both give 0, so their seeds differ only in the first byte.
    EcrireChargeUtile(formateur, AVariante, static_cast<uint8_t>((AChoix >> 1) & 3));
    // The formatter was given no stream and made its own, taken here to be a TBytesStream; the
    // bytes are fetched before Free ends the formatter.
    TBytes octets = static_cast<TBytesStream*>(formateur->GetFlux())->Bytes();
    formateur->Free();
    return octets;
}

namespace {
// A formatter over the payload after the choice byte, on the stream it chooses.
TBinaryFormatter* FormateurSur(const uint8_t* AOctets, size_t ATaille) {
    // ATaille must be at least 1: byte 0 is read here, and ATaille - 1 would wrap round at zero.
    // Both callers turn empty input away first. The cast gives the two branches one common pointer
    // type.
    TMemoryStream* flux = (AOctets[0] & 1) != 0 ? static_cast<TMemoryStream*>(Creer<TFluxFuzz>())
                                                : Creer<TBytesStream>();
    flux->WriteBuffer(AOctets + 1, static_cast<int64_t>(ATaille - 1));
    // Writing leaves the position at the end, so without the rewind the first read would find
    // nothing.
    flux->SetPosition(0);
    return Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
}
} // namespace

void LireOctets(const uint8_t* AOctets, size_t ATaille) {
    if (ATaille == 0) return;
    TBinaryFormatter* formateur = FormateurSur(AOctets, ATaille);
    try {
        LireChargeUtile(formateur, static_cast<uint8_t>((AOctets[0] >> 1) & 3));
    } catch (const Exception&) {
        // The outcome expected of bad bytes; anything else reaches the fuzzer.
    }
    formateur->Free();
}

bool GraineLisible(const TBytes& AGraine) {
    if (AGraine.empty()) return false;
    TBinaryFormatter* formateur = FormateurSur(AGraine.data(), AGraine.size());
    bool lisible = false;
    try {
        LireChargeUtile(formateur, static_cast<uint8_t>((AGraine[0] >> 1) & 3));
        // A seed counts as readable only if the payload ends exactly where the stream does;
        // trailing bytes make it false, as does an exception, which leaves the initial value.
        lisible = formateur->GetFlux()->Position() == formateur->GetFlux()->Size();
    } catch (const Exception&) {
    }
    formateur->Free();
    return lisible;
}

} // namespace fuzz
