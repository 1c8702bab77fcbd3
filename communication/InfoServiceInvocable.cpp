/*
 * Describes a callable service as a tree of methods, parameters and couplings, and works out where
 * each argument stands in a call frame. A description is written and read in a full form or a V1
 * form, and can be written as a trace. On reading, counts are checked against the bytes left and
 * charged to a budget before room is taken; once a method's parameters are read,
 * CalculerDisposition derives modes, offsets, stack size and register mask. Disposition turns
 * these into the frame layout when first asked. Parameters and methods are held by raw pointers
 * that their list or service releases.
 */
#include "communication/InfoServiceInvocable.h"

#include "communication/BudgetDescriptions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InterfacesGenerees.h"

#include <cstring>
#include <limits>
#include <string>
#include <utility>

KT_CHAINE_RESSOURCE(RS_SerialisateursIncompatibles,
                    u"Les types sérialisateurs de paramètres sont incompatibles.");
KT_CHAINE_RESSOURCE(RS_CheminCouplageInvalide,
                    u"Le chemin d'un couplage de paramètres ne désigne aucun conteneur.");

// Parameters alone also implement the sub-parameter form of V1, in which the offset is written
// without the shift used for a method's own parameters.
KT_DEFINIR_CLASSE(TInfoParametreServiceInvocable, TObjetInterfacable, IFSPourTrace,
                  IFSSerialisationGeneriqueV1SousParametre, IFSSerialisationGeneriqueV1, IFSTout)
KT_DEFINIR_CLASSE(TInfoMethodeServiceInvocable, TObjetInterfacable, IFSPourTrace,
                  IFSSerialisationGeneriqueV1, IFSTout)
KT_DEFINIR_CLASSE(TInfoServiceInvocable, TObjetInterfacable, IFSPourTrace,
                  IFSSerialisationGeneriqueV1, IFSTout, IInfoServiceInvocable)

namespace {

// An inconsistent description is reported with the same error as a failed stream read, so callers
// have one exception to handle for both.
[[noreturn]] void LeverLecture() {
    throw EReadError(plateforme::RS_ErreurLectureFlux);
}

using InfoServiceInvocable::VerifierNombreLu;
using SerialisateurParametre::TElement;
using SerialisateurParametre::TracerBoolean;
using SerialisateurParametre::TracerInteger;
using SerialisateurParametre::TracerString;

// Writes one Mode element for each bit set in AModes; with no bit set the enclosing element stays
// empty.
void TracerModes(IFormatter* AFormateur, const String& ANom, TypeModesParametre AModes) {
    TElement e(AFormateur, ANom);
    for (int m = mpEntrant; m <= mpRegles32En64; ++m)
        if (AModes & (1u << m))
            TracerString(AFormateur, u"Mode",
                         InfoServiceInvocable::NomMode(static_cast<TypeModeParametre>(m)));
}

// Sizes and offsets are kept as int32_t; sums are made in 64 bits and compared with this bound
// before they are narrowed.
constexpr int32_t kTailleMax = std::numeric_limits<int32_t>::max();

} // namespace

// --- TInfoParametreServiceInvocable -----------------------------------------------------------

TInfoParametreServiceInvocable::TInfoParametreServiceInvocable() : TObjetInterfacable(false) {}

// The new serialiser is the one asked whether it is compatible with the old. A first serialiser,
// or a null one that removes the current, is taken without a check; on a refusal the current one
// stays.
void TInfoParametreServiceInvocable::SetSerialisateur(ISerialisateurParametre* ASerialisateur) {
    if (ASerialisateur != nullptr && FSerialisateur &&
        !ASerialisateur->EstCompatible(FSerialisateur.Get()))
        throw Exception(RS_SerialisateursIncompatibles);
    FSerialisateur = ASerialisateur;
}

// The copy belongs to the caller, who must release it with Liberer. The serialiser is not
// duplicated: both parameters refer to the same one.
TInfoParametreServiceInvocable* TInfoParametreServiceInvocable::Copier() const {
    auto* copie = Creer<TInfoParametreServiceInvocable>();
    copie->FNom = FNom;
    copie->FOffset = FOffset;
    copie->FModesAPriori = FModesAPriori;
    copie->FModes = FModes;
    copie->FSerialisateur = FSerialisateur;
    copie->FNePasLibererLaValeur = FNePasLibererLaValeur;
    copie->FPlusieursParametres = FPlusieursParametres;
    return copie;
}

// Gives the place of the value itself: the slot when it is passed by value, the address stored in
// the slot when FModes says by reference. The modes and offset must therefore have been computed
// first.
void* TInfoParametreServiceInvocable::AdresseValeur(uint8_t* ATrame) const {
    uint8_t* slot = ATrame + FOffset;
    if (!(FModes & MP_PAR_REFERENCE)) return slot;
    void* adresse;
    // Copied byte by byte, so the slot needs no pointer alignment and no cast of the frame's
    // bytes.
    std::memcpy(&adresse, slot, sizeof adresse);
    return adresse;
}

// Fills the slot that AdresseValeur reads back for a by-reference parameter. The modes are not
// looked at, so on a by-value parameter this would overwrite the value with a pointer.
void TInfoParametreServiceInvocable::DefinirAdresseValeur(uint8_t* ATrame, void* AAdresse) const {
    std::memcpy(ATrame + FOffset, &AAdresse, sizeof AAdresse);
}

// An exact comparison: one more bit, such as MP_PAR_REFERENCE, makes the answer false.
bool TInfoParametreServiceInvocable::EstEntreeSortie() const {
    return FModes == (MP_ENTRANT | MP_SORTANT);
}

namespace {
// The methods below that need the serialiser go through here, so a parameter without one raises an
// exception instead of following a null pointer.
ISerialisateurParametre* Serialisateur(const Ref<ISerialisateurParametre>& ASerialisateur) {
    if (!ASerialisateur) throw EInvalidOperation(plateforme::RS_ArgumentNonValide);
    return ASerialisateur.Get();
}
} // namespace

TConteneurParametre* TInfoParametreServiceInvocable::CreerConteneur() {
    return Serialisateur(FSerialisateur)->CreerConteneur(FNom);
}
// The caller's release flag passes through TransmettreLiberation before it reaches the serialiser,
// here as in LibererValeur and LibererConteneur.
void TInfoParametreServiceInvocable::CopierValeur(const void* ASource, void* ADestination,
                                                  bool AAvecLiberation) {
    Serialisateur(FSerialisateur)
        ->CopierValeur(ASource, ADestination, TransmettreLiberation(AAvecLiberation));
}
void TInfoParametreServiceInvocable::LibererValeur(void* AAdresse, bool AAvecLiberation) {
    Serialisateur(FSerialisateur)->LibererValeur(AAdresse, TransmettreLiberation(AAvecLiberation));
}
void TInfoParametreServiceInvocable::LibererConteneur(TConteneurParametre* AConteneur,
                                                      bool AAvecLiberation) {
    Serialisateur(FSerialisateur)
        ->LibererConteneur(AConteneur, TransmettreLiberation(AAvecLiberation));
}
void TInfoParametreServiceInvocable::Serialiser(TConteneurParametre* AConteneur,
                                                IFormatter* AFormateur,
                                                TypeClasseFormatSerialisation AFormat,
                                                bool AEntreeSortie) {
    Serialisateur(FSerialisateur)->Serialiser(AConteneur, AFormateur, AFormat, AEntreeSortie);
}
void TInfoParametreServiceInvocable::Deserialiser(TConteneurParametre* AConteneur,
                                                  IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation AFormat,
                                                  bool AEntreeSortie) {
    Serialisateur(FSerialisateur)->Deserialiser(AConteneur, AFormateur, AFormat, AEntreeSortie);
}
int32_t TInfoParametreServiceInvocable::Taille() const {
    return Serialisateur(FSerialisateur)->GetTaille();
}
int32_t TInfoParametreServiceInvocable::Alignement() const {
    return Serialisateur(FSerialisateur)->GetAlignement();
}
bool TInfoParametreServiceInvocable::EstGere() const {
    return Serialisateur(FSerialisateur)->EstGere();
}
int32_t TInfoParametreServiceInvocable::NombreEmplacements() const {
    return Serialisateur(FSerialisateur)->GetNombreEmplacements();
}
// A by-reference argument travels as an address, so it never counts as floating-point, whatever
// its value's kind.
bool TInfoParametreServiceInvocable::EnRegistreFlottant() const {
    return !(FModes & MP_PAR_REFERENCE) && Serialisateur(FSerialisateur)->EstFlottant();
}
// Rounds up to whole 8-byte slots: 4 gives 8, 8 stays 8, 12 gives 16. The sum is made in 64 bits
// because a size close to the int32_t limit would overflow when 7 is added.
int32_t TInfoParametreServiceInvocable::TailleAlignee() const {
    const int64_t arrondie = (static_cast<int64_t>(Taille()) + 7) / 8 * 8;
    if (arrondie > kTailleMax) LeverLecture();
    return static_cast<int32_t>(arrondie);
}
// Used for results: only an unmanaged value of exactly 1, 2, 4 or 8 bytes qualifies. One of 3 or
// 16 bytes, or a managed one of 8, needs a slot in the frame.
bool TInfoParametreServiceInvocable::PassableEnRegistre() const {
    const int32_t t = Taille();
    return (t == 1 || t == 2 || t == 4 || t == 8) && !EstGere();
}

namespace {
// What a serialiser read from a peer is charged, its own fields included; the sub-parameters
// of a composite kind are charged as they are read.
constexpr int64_t kOctetsSerialisateur = BudgetDescriptions::Bloc(128);

// A kind with neither sub-parameters nor a description of its own: two read from the same
// bytes are the same, and may be one.
bool EstFeuille(ISerialisateurParametre* ASerialisateur) {
    // Such kinds depend on more than their own bytes or carry further content, so
    // LireSerialisateur gives each parameter its own instance of them.
    Ref<ISerialisateurAvecSousParametres> sous;
    Ref<IAvecInfoServiceInvocable> description;
    return !Supports(ASerialisateur, sous) && !Supports(ASerialisateur, description);
}

// The bytes from ADebut to where the stream stands, the stream left there.
std::string OctetsDepuis(TStream* AFlux, int64_t ADebut) {
    const int64_t fin = AFlux->Position();
    std::string octets(static_cast<size_t>(fin - ADebut), '\0');
    // Going back and reading exactly fin - ADebut bytes brings the position to fin again, so the
    // caller's reading continues undisturbed.
    AFlux->SetPosition(ADebut);
    AFlux->ReadBuffer(octets.data(), static_cast<int64_t>(octets.size()));
    return octets;
}

// A serialiser read back by its class name: only the parameter serialiser classes may be
// created from a peer's bytes, and a description without one is refused. Read from a peer,
// the leaf kinds read from the same bytes are shared by the parameters that name them.
Ref<ISerialisateurParametre> LireSerialisateur(IFormatter* AFormateur,
                                               TypeClasseFormatSerialisation AFormat) {
    // Sharing takes place only while a budget is open. Without one, or when the formatter has no
    // stream, there are no raw bytes to compare and the serialiser is returned as read.
    TStream* flux = BudgetDescriptions::Ouvert() ? AFormateur->GetFlux() : nullptr;
    const int64_t debut = flux != nullptr ? flux->Position() : 0;
    const Ref<IInterface> objet =
        AFormateur->LireObjetDeClasse(AFormat, TSerialisateurParametre::ClassInfo());
    Ref<ISerialisateurParametre> serialisateur;
    if (!Supports(objet.Get(), serialisateur)) LeverLecture();
    // A position that has not advanced gives no bytes to build a key from, so such a serialiser is
    // charged and returned unshared, like a composite one.
    if (flux == nullptr || flux->Position() <= debut || !EstFeuille(serialisateur.Get())) {
        BudgetDescriptions::Octets(kOctetsSerialisateur);
        return serialisateur;
    }
    // The format reads the same bytes its own way: it is part of the key.
    const uintptr_t format = reinterpret_cast<uintptr_t>(AFormat);
    const std::string cle = std::string(reinterpret_cast<const char*>(&format), sizeof format) +
                            OctetsDepuis(flux, debut);
    // On a match the object just read is dropped in favour of the earlier one, and nothing more is
    // charged: a hundred parameters with identical leaf bytes are charged for one serialiser.
    if (Ref<ISerialisateurParametre> lu = BudgetDescriptions::SerialisateurLu(cle)) return lu;
    // Charged before it is registered for sharing, since later matches on the same key return
    // without a charge.
    BudgetDescriptions::Octets(kOctetsSerialisateur);
    BudgetDescriptions::Partager(cle, serialisateur.Get());
    return serialisateur;
}
} // namespace

// Neither the offset nor the effective modes are written: the reader derives both from the a
// priori modes and the serialiser's size. The order of the fields must stay that of Deserialiser.
void TInfoParametreServiceInvocable::Serialiser(IFormatter* AFormateur,
                                                TypeClasseFormatSerialisation AFormat) {
    AFormateur->EcrireString(FNom);
    AFormateur->EcrireByte(FModesAPriori);
    AFormateur->EcrireObjet(FSerialisateur.Get(), AFormat);
    AFormateur->EcrireBoolean(FNePasLibererLaValeur);
    AFormateur->EcrireBoolean(FPlusieursParametres);
}

// FOffset and FModes are left as they were; they mean something only once the owning method has
// run CalculerDisposition.
void TInfoParametreServiceInvocable::Deserialiser(IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation AFormat) {
    FNom = AFormateur->LireString();
    // The name is charged as soon as it is read, before the serialiser is created.
    BudgetDescriptions::Nom(FNom);
    FModesAPriori = AFormateur->LireByte();
    FSerialisateur = LireSerialisateur(AFormateur, AFormat);
    FNePasLibererLaValeur = AFormateur->LireBoolean();
    FPlusieursParametres = AFormateur->LireBoolean();
}

// Unlike the full form, V1 carries the computed offset and the effective modes, so the layout must
// have been computed before writing.
void TInfoParametreServiceInvocable::SerialiserV1(IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation AFormat,
                                                  bool ADecalerOffset) {
    AFormateur->EcrireString(FNom);
    // With the shift, an offset of 32 is written as 24. Zero, which CalculerDisposition gives to a
    // result held in a register, stays zero instead of becoming -8.
    AFormateur->EcrireInteger(ADecalerOffset && FOffset != 0 ? FOffset - 8 : FOffset);
    AFormateur->EcrireByte(FModes);
    AFormateur->EcrireObjet(FSerialisateur.Get(), AFormat);
    AFormateur->EcrireBoolean(FNePasLibererLaValeur);
    AFormateur->EcrireBoolean(FPlusieursParametres);
}

// The shift flag has no name because the offset it concerns is read and dropped; the read itself
// must stay, or the fields after it would be taken from the wrong bytes.
void TInfoParametreServiceInvocable::DeserialiserV1(IFormatter* AFormateur,
                                                    TypeClasseFormatSerialisation AFormat, bool) {
    FNom = AFormateur->LireString();
    BudgetDescriptions::Nom(FNom);
    // The offset is recomputed by the layout, never taken from the bytes.
    AFormateur->LireInteger();
    // The byte written from the effective modes is taken as a priori modes, and goes through
    // ModesEffectifs again when the layout is computed.
    FModesAPriori = AFormateur->LireByte();
    FSerialisateur = LireSerialisateur(AFormateur, AFormat);
    FNePasLibererLaValeur = AFormateur->LireBoolean();
    FPlusieursParametres = AFormateur->LireBoolean();
}

// A method's own parameters use the shifted offset; SerialiserSousParametre below writes it as it
// stands.
void TInfoParametreServiceInvocable::SerialiserGeneriqueV1(IFormatter* AFormateur,
                                                           TypeClasseFormatSerialisation AFormat) {
    SerialiserV1(AFormateur, AFormat, true);
}
void TInfoParametreServiceInvocable::DeserialiserGeneriqueV1(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    DeserialiserV1(AFormateur, AFormat, true);
}
void TInfoParametreServiceInvocable::SerialiserSousParametre(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    SerialiserV1(AFormateur, AFormat, false);
}
void TInfoParametreServiceInvocable::DeserialiserSousParametre(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    DeserialiserV1(AFormateur, AFormat, false);
}

// Write only, with no matching read. It shows the a priori and the effective modes side by side,
// so a change made by ModesEffectifs can be seen.
void TInfoParametreServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur,
                                                         TypeClasseFormatSerialisation AFormat) {
    TracerString(AFormateur, u"Classe", ClassName());
    TracerString(AFormateur, u"Nom", FNom);
    TracerInteger(AFormateur, u"Offset", FOffset);
    TracerModes(AFormateur, u"ModesAPriori", FModesAPriori);
    TracerModes(AFormateur, u"Modes", FModes);
    {
        TElement e(AFormateur, u"Serialisateur");
        // Without a serialiser the element is still written, but empty, so a half-filled
        // description can be traced.
        if (FSerialisateur) AFormat->Serialiser(FSerialisateur.Get(), AFormateur);
    }
    TracerBoolean(AFormateur, u"NePasLibererLaValeur", FNePasLibererLaValeur);
    TracerBoolean(AFormateur, u"PlusieursParametres", FPlusieursParametres);
}

// --- TypeListeInfoParametresServiceInvocable --------------------------------------------------

TypeListeInfoParametresServiceInvocable::TypeListeInfoParametresServiceInvocable(
    TypeListeInfoParametresServiceInvocable&& AAutre) noexcept
    : FInfoParametres(std::move(AAutre.FInfoParametres)) {
    // The list holds raw pointers that Vider releases, so the source must end up empty or the same
    // parameters would be released twice.
    AAutre.FInfoParametres.clear();
}

TypeListeInfoParametresServiceInvocable& TypeListeInfoParametresServiceInvocable::operator=(
    TypeListeInfoParametresServiceInvocable&& AAutre) noexcept {
    // Assigning a list to itself must do nothing: Vider would release the very parameters about to
    // be taken over.
    if (this != &AAutre) {
        Vider();
        FInfoParametres = std::move(AAutre.FInfoParametres);
        AAutre.FInfoParametres.clear();
    }
    return *this;
}

// Adds blank parameters at the end and returns the index of the first. With 3 present, adding 2
// returns 3 and the new ones stand at 3 and 4; adding 0 returns the current count.
int32_t TypeListeInfoParametresServiceInvocable::CreerInfoParametres(int32_t ANombreParametres) {
    if (ANombreParametres < 0) plateforme::LeverErreurEtendue();
    const int32_t premier = Nombre();
    // Room is taken before the parameters are made, so no growth is needed between making one and
    // storing its pointer.
    FInfoParametres.reserve(FInfoParametres.size() + static_cast<size_t>(ANombreParametres));
    for (int32_t i = 0; i < ANombreParametres; ++i)
        FInfoParametres.push_back(Creer<TInfoParametreServiceInvocable>());
    return premier;
}

void TypeListeInfoParametresServiceInvocable::Vider() {
    plateforme::TVecteurCompact<TInfoParametreServiceInvocable*> parametres;
    // The pointers are moved out first: while the parameters are being released, the list is
    // already empty and shows no released one.
    std::swap(parametres, FInfoParametres);
    for (TInfoParametreServiceInvocable* parametre : parametres)
        parametre->Liberer();
}

// Each parameter is duplicated through Copier, so the two lists can be released independently; the
// serialisers stay common to both.
TypeListeInfoParametresServiceInvocable TypeListeInfoParametresServiceInvocable::Copie() const {
    TypeListeInfoParametresServiceInvocable copie;
    copie.FInfoParametres.reserve(FInfoParametres.size());
    for (const TInfoParametreServiceInvocable* parametre : FInfoParametres)
        copie.FInfoParametres.push_back(parametre->Copier());
    return copie;
}

void TypeListeInfoParametresServiceInvocable::HorsLimites() {
    plateforme::LeverErreurEtendue();
}

// The count comes first, then each parameter through AFormat, not through a direct call to its
// Serialiser: the format settles which form is written.
void TypeListeInfoParametresServiceInvocable::Serialiser(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) const {
    AFormateur->EcrireInteger(Nombre());
    for (TInfoParametreServiceInvocable* parametre : FInfoParametres)
        AFormat->Serialiser(static_cast<IFSTout*>(parametre), AFormateur);
}

void TypeListeInfoParametresServiceInvocable::Deserialiser(IFormatter* AFormateur,
                                                           TypeClasseFormatSerialisation AFormat) {
    // The old content goes first and the new comes in only at the end, so a read that fails midway
    // leaves this list empty, not half filled.
    Vider();
    // A parameter takes at least its name's count, a byte, a class name and two Booleans.
    const int32_t nombre = VerifierNombreLu(AFormateur, AFormateur->LireInteger(), 11);
    // The whole announced count is charged, object and pointer for each, before the reserve below
    // takes any room.
    BudgetDescriptions::Parametres(
        nombre, BudgetDescriptions::Bloc(sizeof(TInfoParametreServiceInvocable)) +
                    static_cast<int64_t>(sizeof(TInfoParametreServiceInvocable*)));
    // Each made as its bytes come: what is held follows what was read.
    TypeListeInfoParametresServiceInvocable lus;
    lus.FInfoParametres.reserve(static_cast<size_t>(nombre));
    for (int32_t i = 0; i < nombre; ++i) {
        // Stored before it is read: if the read raises, the new parameter is already in the list
        // and not held by a lone pointer.
        lus.FInfoParametres.push_back(Creer<TInfoParametreServiceInvocable>());
        AFormat->Deserialiser(static_cast<IFSTout*>(lus.FInfoParametres.back()), AFormateur);
    }
    *this = std::move(lus);
}

void TypeListeInfoParametresServiceInvocable::SerialiserPourTrace(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
    const String& ANomElement) const {
    for (TInfoParametreServiceInvocable* parametre : FInfoParametres) {
        TElement e(AFormateur, ANomElement);
        AFormat->Serialiser(static_cast<IFSPourTrace*>(parametre), AFormateur);
    }
}

// --- TypeInfoCouplageParametresServiceInvocable -----------------------------------------------

void TypeInfoCouplageParametresServiceInvocable::SerialiserTout(
    IFormatter* AFormateur, TypeClasseFormatSerialisation) const {
    // The two paths are told apart by their order alone: the user's first, then the used one's, as
    // DeserialiserTout expects.
    AFormateur->EcrireTableauInteger(CheminParamUtilisateur);
    AFormateur->EcrireTableauInteger(CheminParamUtilise);
}

void TypeInfoCouplageParametresServiceInvocable::DeserialiserTout(IFormatter* AFormateur,
                                                                  TypeClasseFormatSerialisation) {
    CheminParamUtilisateur = AFormateur->LireTableauInteger();
    CheminParamUtilise = AFormateur->LireTableauInteger();
}

void TypeInfoCouplageParametresServiceInvocable::SerialiserPourTrace(
    IFormatter* AFormateur, TypeClasseFormatSerialisation) const {
    {
        TElement e(AFormateur, u"CheminParamUtilisateur");
        AFormateur->EcrireTableauInteger(CheminParamUtilisateur);
    }
    TElement e(AFormateur, u"CheminParamUtilise");
    AFormateur->EcrireTableauInteger(CheminParamUtilise);
}

namespace {
// Walks from a method's containers down to a nested one. The path {2, 0, 1} takes container 2,
// then its sub-container 0, then sub-container 1 of that; {2} alone stops at container 2.
TConteneurParametre* ResoudreChemin(std::span<TConteneurParametre* const> AConteneurs,
                                    const std::vector<int32_t>& AChemin) {
    // Paths may come from a peer, so an empty one, a negative index or one past the end is refused
    // before the span is indexed.
    if (AChemin.empty() || AChemin[0] < 0 || static_cast<size_t>(AChemin[0]) >= AConteneurs.size())
        throw Exception(RS_CheminCouplageInvalide);
    TConteneurParametre* conteneur = AConteneurs[static_cast<size_t>(AChemin[0])];
    for (size_t k = 1; k < AChemin.size(); ++k) {
        // A container without a value cannot be descended into, so null is checked at each step
        // before its sub-containers are counted.
        if (conteneur == nullptr || AChemin[k] < 0 ||
            AChemin[k] >= conteneur->GetNombreSousConteneurs())
            throw Exception(RS_CheminCouplageInvalide);
        conteneur = conteneur->GetSousConteneurs(AChemin[k]);
    }
    // The loop checks a container only before going below it; this covers the last one reached,
    // including the case of a single-index path.
    if (conteneur == nullptr) throw Exception(RS_CheminCouplageInvalide);
    return conteneur;
}
} // namespace

void TypeInfoCouplageParametresServiceInvocable::CouplerConteneurs(
    std::span<TConteneurParametre* const> AConteneurs) const {
    // Both paths are resolved before anything is coupled, so an invalid one leaves the two
    // containers untouched.
    TConteneurParametre* utilisateur = ResoudreChemin(AConteneurs, CheminParamUtilisateur);
    TConteneurParametre* utilise = ResoudreChemin(AConteneurs, CheminParamUtilise);
    utilisateur->CouplerAvec(utilise);
}

// --- TInfoMethodeServiceInvocable -------------------------------------------------------------

TInfoMethodeServiceInvocable::TInfoMethodeServiceInvocable() : TObjetInterfacable(false) {}

TInfoMethodeServiceInvocable::~TInfoMethodeServiceInvocable() {
    OublierDisposition();
}

// Couplings are applied in list order. An invalid path raises at its turn, with the couplings
// before it already made.
void TInfoMethodeServiceInvocable::CouplerConteneurs(
    std::span<TConteneurParametre* const> AConteneurs) const {
    for (const TypeInfoCouplageParametresServiceInvocable& couplage : FInfoCouplages)
        couplage.CouplerConteneurs(AConteneurs);
}

// When the method has a return value, parameter 0 is the result. Its size and kind then settle
// whether it takes a register or a slot.
bool TInfoMethodeServiceInvocable::ResultatDansRegistre() const {
    return FAvecValeurRetour && NombreParametres() > 0 && Parametre(0)->PassableEnRegistre();
}

namespace {
// Turns declared modes into those of the call. An input of 3 bytes goes by reference, but by value
// under MP_REGLES_32_EN_64. An input declared by reference goes by value at 1, 2, 4 or 8 bytes,
// and under that option at 1 to 4 only. Modes that fit none of the four patterns, such as those
// with MP_SORTANT, keep their other bits.
TypeModesParametre ModesEffectifs(TypeModesParametre AModes, int32_t ATaille) {
    const bool registre = ATaille == 1 || ATaille == 2 || ATaille == 4;
    TypeModesParametre m = AModes;
    if (m == MP_ENTRANT) {
        // By value, sizes of 8 and above are left alone; below that, 1, 2 and 4 stay by value and
        // the rest, such as 3, 5, 6 or 7, change to by reference.
        if (ATaille < 8 && !registre) m = MP_ENTRANT | MP_PAR_REFERENCE;
    } else if (m == (MP_ENTRANT | MP_REGLES_32_EN_64)) {
        if (ATaille < 8 && !(ATaille >= 1 && ATaille <= 4)) m = MP_ENTRANT | MP_PAR_REFERENCE;
    } else if (m == (MP_ENTRANT | MP_PAR_REFERENCE)) {
        if (registre || ATaille == 8) m = MP_ENTRANT;
    } else if (m == (MP_ENTRANT | MP_PAR_REFERENCE | MP_REGLES_32_EN_64)) {
        if (ATaille >= 1 && ATaille <= 4) m = MP_ENTRANT;
    }
    // The option only steers the choice above. It is removed so that later exact comparisons of
    // modes do not have to allow for it.
    return static_cast<TypeModesParametre>(m & ~MP_REGLES_32_EN_64);
}
} // namespace

// Must run again after any change to the parameters or to the return-value flag. The order counts:
// effective modes first, because slot sizes depend on them, then offsets and stack size, then the
// register mask, and last the renewal of the cached layout.
void TInfoMethodeServiceInvocable::CalculerDisposition() {
    // A return value is described by parameter 0, so the flag without any parameter is a
    // contradiction and is refused before Parametre(0) is used.
    if (FAvecValeurRetour && NombreParametres() == 0) LeverLecture();
    for (TInfoParametreServiceInvocable* parametre : FParametres.FInfoParametres)
        parametre->SetModes(ModesEffectifs(parametre->GetModesAPriori(), parametre->Taille()));

    FOffsetInterface = plateforme::kOffsetInterface;
    // Summed wide: a peer's description could announce values whose frame overflows.
    int64_t pile = 8;
    // Gives the next free place and moves on by 8 bytes for a reference or by the rounded size for
    // a value. A 4-byte value followed by a 12-byte one, both by value, get offsets 32 and 40, and
    // pile goes from 8 to 16, then 32.
    auto placer = [&pile](TInfoParametreServiceInvocable* AParametre) {
        AParametre->SetOffset(static_cast<int32_t>(pile + 24));
        pile += (AParametre->GetModes() & MP_PAR_REFERENCE) ? 8 : AParametre->TailleAlignee();
        // The margin covers the 24 added to the next offset and the rounding to 16 below, so both
        // casts to int32_t stay in range.
        if (pile > kTailleMax - 24 - 16) LeverLecture();
    };
    int32_t premier = 0;
    if (FAvecValeurRetour) {
        TInfoParametreServiceInvocable* resultat = Parametre(0);
        if (resultat->PassableEnRegistre()) {
            // A result in a register takes no slot: its offset is 0 and pile does not move, so the
            // first real parameter is placed at 32.
            resultat->SetOffset(0);
            // The value itself stands at the result's place, not its address; with the reference
            // bit left on, AdresseValeur would follow the value as a pointer.
            if (resultat->GetModes() == (MP_SORTANT | MP_PAR_REFERENCE))
                resultat->SetModes(MP_SORTANT);
        } else {
            // A result too large or managed takes the first slot, ahead of the arguments, and
            // pushes them all back.
            placer(resultat);
        }
        premier = 1;
    }
    for (int32_t i = premier; i < NombreParametres(); ++i)
        placer(Parametre(i));
    // At least 32 bytes, otherwise the next multiple of 16: with no parameter pile is 8 and gives
    // 32; with four 8-byte slots it is 40 and gives 48.
    FTaillePile = static_cast<int32_t>(pile < 32 ? 32 : (pile + 15) / 16 * 16);

    // Marks which of the first positions hold floating-point values. The parameters start at bit
    // 1, so bit 0 is never set. With an integer, a double and a float of one position each, b goes
    // through 2, 4 and 8 and the mask is 4 + 8 = 12.
    FMasqueSse = 0;
    uint32_t b = 2;
    // A result held in a register uses no argument position and is skipped; one passed through
    // memory uses a position like any argument.
    for (int32_t i = ResultatDansRegistre() ? 1 : 0; i < NombreParametres(); ++i) {
        TInfoParametreServiceInvocable* parametre = Parametre(i);
        if (parametre->EnRegistreFlottant()) FMasqueSse = static_cast<uint8_t>(FMasqueSse | b);
        const int32_t positions = parametre->NombreEmplacements();
        // The count comes from the serialiser and serves as a shift distance, so it is bounded
        // first: with b at most 8 here, the shift cannot overflow.
        if (positions < 0 || positions > 8) LeverLecture();
        b <<= positions;
        // Only bits 1 to 3 are of use, so the loop stops as soon as the next position would lie
        // beyond them.
        if (b > 8) break;
    }

    // A layout built from the old values must not survive. The flag is set after this call because
    // OublierDisposition clears it.
    OublierDisposition();
    FDisposee = true;
}

// Deletes the cached layout, so a reference obtained earlier from Disposition is no longer valid.
// No call may be using the method's layout while this runs.
void TInfoMethodeServiceInvocable::OublierDisposition() {
    delete FDisposition.exchange(nullptr, std::memory_order_acq_rel);
    FDisposee = false;
}

// Builds the layout from the values CalculerDisposition stored and keeps it until
// OublierDisposition. The reference returned belongs to the method. Several threads may call this
// together, as long as none is changing the description.
const plateforme::TDispositionMethode& TInfoMethodeServiceInvocable::Disposition() const {
    // Methods without layout (IInterface's three) give an empty frame.
    static const plateforme::TDispositionMethode kVide;
    if (!FDisposee) return kVide;
    // The acquire pairs with the exchange below: a thread that sees the pointer also sees the
    // filled layout behind it.
    if (const plateforme::TDispositionMethode* faite = FDisposition.load(std::memory_order_acquire))
        return *faite;
    // Made at the first call only: most methods of a peer's description are never called.
    auto disposition = std::make_unique<plateforme::TDispositionMethode>();
    disposition->TaillePile = FTaillePile;
    disposition->AvecValeurRetour = FAvecValeurRetour;
    disposition->ResultatDansRegistre = ResultatDansRegistre();
    disposition->Parametres.reserve(FParametres.FInfoParametres.size());
    for (const TInfoParametreServiceInvocable* parametre : FParametres.FInfoParametres) {
        const TypeModesParametre modes = parametre->GetModes();
        // One entry per parameter in the same order, the result included at index 0 when there is
        // one, even if it travels in a register.
        disposition->Parametres.push_back({parametre->GetOffset(), (modes & MP_PAR_REFERENCE) != 0,
                                           (modes & MP_ENTRANT) != 0, (modes & MP_SORTANT) != 0});
    }
    // Two threads may make it at once: the first kept wins.
    plateforme::TDispositionMethode* attendue = nullptr;
    // On success the unique_ptr gives up ownership to FDisposition. On failure attendue receives
    // the layout another thread stored, and the unique_ptr deletes the one made here.
    if (FDisposition.compare_exchange_strong(attendue, disposition.get(),
                                             std::memory_order_acq_rel))
        return *disposition.release();
    return *attendue;
}

// Stack size, offsets and register mask are not written; the reader computes them again from the
// parameters.
void TInfoMethodeServiceInvocable::Serialiser(IFormatter* AFormateur,
                                              TypeClasseFormatSerialisation AFormat) {
    AFormateur->EcrireString(FNom);
    AFormateur->EcrireBoolean(FAvecValeurRetour);
    AFormateur->EcrireInteger(FAutorisationsSpeciales);
    FParametres.Serialiser(AFormateur, AFormat);
    AFormateur->EcrireInteger(static_cast<int32_t>(FInfoCouplages.size()));
    for (const TypeInfoCouplageParametresServiceInvocable& couplage : FInfoCouplages)
        couplage.SerialiserTout(AFormateur, AFormat);
}

void TInfoMethodeServiceInvocable::Deserialiser(IFormatter* AFormateur,
                                                TypeClasseFormatSerialisation AFormat) {
    FInfoCouplages.clear();
    // Until the new parameters are laid out, Disposition must return the empty frame and not a
    // layout of the former ones.
    OublierDisposition();
    FNom = AFormateur->LireString();
    BudgetDescriptions::Nom(FNom);
    FAvecValeurRetour = AFormateur->LireBoolean();
    FAutorisationsSpeciales = AFormateur->LireInteger();
    FParametres.Deserialiser(AFormateur, AFormat);
    // Possible only now, since the sizes come from the serialisers just read. An inconsistent
    // return value or an oversized frame is thus refused before the couplings are read.
    CalculerDisposition();
    // Two counts of at least 4 bytes each per coupling.
    const int32_t nombre = VerifierNombreLu(AFormateur, AFormateur->LireInteger(), 8);
    // The announced couplings are charged before the resize takes their room; the contents of
    // their paths are charged one by one as they are read.
    BudgetDescriptions::Octets(
        static_cast<int64_t>(nombre) *
        static_cast<int64_t>(sizeof(TypeInfoCouplageParametresServiceInvocable)));
    // Read into a local list: if a coupling fails to read, FInfoCouplages stays empty.
    TypeInfoCouplagesParametresServiceInvocable couplages;
    couplages.resize(static_cast<size_t>(nombre));
    for (TypeInfoCouplageParametresServiceInvocable& couplage : couplages) {
        couplage.DeserialiserTout(AFormateur, AFormat);
        BudgetDescriptions::Octets(BudgetDescriptions::Bloc(static_cast<int64_t>(
                                       couplage.CheminParamUtilisateur.size() * sizeof(int32_t))) +
                                   BudgetDescriptions::Bloc(static_cast<int64_t>(
                                       couplage.CheminParamUtilise.size() * sizeof(int32_t))));
    }
    FInfoCouplages = std::move(couplages);
}

// V1 writes the computed stack size and interface offset, but has no place for the couplings or
// the return-value flag.
void TInfoMethodeServiceInvocable::SerialiserGeneriqueV1(IFormatter* AFormateur,
                                                         TypeClasseFormatSerialisation AFormat) {
    AFormateur->EcrireString(FNom);
    AFormateur->EcrireInteger(FTaillePile);
    AFormateur->EcrireBoolean(ResultatDansRegistre());
    AFormateur->EcrireInteger(FAutorisationsSpeciales);
    // Shifted by 8 like the parameters' offsets, with 0 kept as 0.
    AFormateur->EcrireInteger(FOffsetInterface != 0 ? FOffsetInterface - 8 : 0);
    FParametres.Serialiser(AFormateur, AFormat);
}

void TInfoMethodeServiceInvocable::DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                                           TypeClasseFormatSerialisation AFormat) {
    FInfoCouplages.clear();
    OublierDisposition();
    FNom = AFormateur->LireString();
    BudgetDescriptions::Nom(FNom);
    // The stack size, the register flag and, further down, the interface offset are read only to
    // move past them; CalculerDisposition sets this side's own values.
    AFormateur->LireInteger();
    AFormateur->LireBoolean();
    FAutorisationsSpeciales = AFormateur->LireInteger();
    AFormateur->LireInteger();
    FParametres.Deserialiser(AFormateur, AFormat);
    // The V1 form has no return-value flag, so a first parameter named exactly Result stands for
    // one. This must be settled before the layout, which treats parameter 0 differently in that
    // case.
    FAvecValeurRetour = NombreParametres() > 0 && Parametre(0)->GetNom() == u"Result";
    CalculerDisposition();
}

// Shows the derived values along with the declared ones, so a layout can be checked without making
// a call.
void TInfoMethodeServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur,
                                                       TypeClasseFormatSerialisation AFormat) {
    TracerString(AFormateur, u"Classe", ClassName());
    TracerString(AFormateur, u"Nom", FNom);
    TracerBoolean(AFormateur, u"AvecValeurRetour", FAvecValeurRetour);
    TracerInteger(AFormateur, u"TaillePile", FTaillePile);
    TracerInteger(AFormateur, u"AutorisationsSpeciales", FAutorisationsSpeciales);
    TracerInteger(AFormateur, u"OffsetInterface", FOffsetInterface);
    {
        TElement e(AFormateur, u"MasqueSse");
        AFormateur->EcrireByte(FMasqueSse);
    }
    {
        TElement e(AFormateur, u"Parametres");
        FParametres.SerialiserPourTrace(AFormateur, AFormat);
    }
    TElement e(AFormateur, u"InfoCouplages");
    for (const TypeInfoCouplageParametresServiceInvocable& couplage : FInfoCouplages) {
        TElement c(AFormateur, u"InfoCouplage");
        couplage.SerialiserPourTrace(AFormateur, AFormat);
    }
}

// --- TInfoServiceInvocable --------------------------------------------------------------------

TInfoServiceInvocable::TInfoServiceInvocable(int32_t AAutorisationsSpeciales)
    : TObjetInterfacable(true), FAutorisationsSpeciales(AAutorisationsSpeciales) {}

// Releases the methods, which the service holds by raw pointers.
TInfoServiceInvocable::~TInfoServiceInvocable() {
    SetNombreMethodes(0);
}

// The method stays the service's property: the pointer is valid only until the methods are read
// again, removed or the service goes away.
TInfoMethodeServiceInvocable* TInfoServiceInvocable::GetMethode(int32_t AIndice) {
    if (AIndice < 0 || AIndice >= NombreMethodes()) plateforme::LeverErreurEtendue();
    return FMethodes[static_cast<size_t>(AIndice)];
}

// Letter case is ignored for ASCII letters only. If two names differ by case alone, the first in
// the list is returned; null means no match.
TInfoMethodeServiceInvocable* TInfoServiceInvocable::MethodeDeNom(const String& ANom) {
    for (TInfoMethodeServiceInvocable* methode : FMethodes)
        if (plateforme::EgalSansCasseAscii(methode->GetNom(), ANom)) return methode;
    return nullptr;
}

// With AStrict, one output parameter is enough to answer false. Without it, a parameter that is
// both input and output is tolerated and only a pure output counts. A service without methods
// gives true.
bool TInfoServiceInvocable::SansParametreSortant(bool AStrict) {
    for (const TInfoMethodeServiceInvocable* methode : FMethodes)
        for (const TInfoParametreServiceInvocable* parametre :
             methode->GetParametres().FInfoParametres) {
            // These are the effective modes, so the answer holds only for methods whose layout has
            // been computed.
            const TypeModesParametre modes = parametre->GetModes();
            if (!(modes & MP_SORTANT)) continue;
            if (!AStrict && (modes & MP_ENTRANT)) continue;
            return false;
        }
    return true;
}

// Shrinks from the end and grows with blank methods; those that remain keep their place and
// content. From 5 to 3, methods 4 and 3 are released in that order.
void TInfoServiceInvocable::SetNombreMethodes(int32_t ANombre) {
    if (ANombre < 0) plateforme::LeverErreurEtendue();
    const size_t nombre = static_cast<size_t>(ANombre);
    while (FMethodes.size() > nombre) {
        TInfoMethodeServiceInvocable* methode = FMethodes.back();
        // Taken out of the list before its release, so the list never holds a released method.
        FMethodes.pop_back();
        methode->Liberer();
    }
    FMethodes.reserve(nombre);
    while (FMethodes.size() < nombre)
        FMethodes.push_back(Creer<TInfoMethodeServiceInvocable>());
}

void TInfoServiceInvocable::LireMethodes(IFormatter* AFormateur,
                                         TypeClasseFormatSerialisation AFormat) {
    // A method takes at least its name's count, a Boolean, two Integers and a count.
    const int32_t nombre = VerifierNombreLu(AFormateur, AFormateur->LireInteger(), 13);
    // The charge for all announced methods comes before the old ones are released, so a count
    // refused up to here leaves the service's methods as they were.
    BudgetDescriptions::Methodes(nombre,
                                 BudgetDescriptions::Bloc(sizeof(TInfoMethodeServiceInvocable)) +
                                     static_cast<int64_t>(sizeof(TInfoMethodeServiceInvocable*)));
    SetNombreMethodes(0);
    // Each made as its bytes come: what is held follows what was read.
    FMethodes.reserve(static_cast<size_t>(nombre));
    for (int32_t i = 0; i < nombre; ++i) {
        // Stored before it is read, so the service already owns it if the read raises. The list
        // then keeps the methods read so far, the last one possibly incomplete.
        FMethodes.push_back(Creer<TInfoMethodeServiceInvocable>());
        AFormat->Deserialiser(static_cast<IFSTout*>(FMethodes.back()), AFormateur);
    }
}

void TInfoServiceInvocable::Serialiser(IFormatter* AFormateur,
                                       TypeClasseFormatSerialisation AFormat) {
    AFormateur->EcrireGUID(FGuidService);
    AFormateur->EcrireString(FNomService);
    AFormateur->EcrireInteger(FAutorisationsSpeciales);
    AFormateur->EcrireInteger(NombreMethodes());
    for (TInfoMethodeServiceInvocable* methode : FMethodes)
        AFormat->Serialiser(static_cast<IFSTout*>(methode), AFormateur);
}

// The fields are assigned as they are read: a failure midway leaves the new identity with
// incomplete methods, and the object should then be discarded.
void TInfoServiceInvocable::Deserialiser(IFormatter* AFormateur,
                                         TypeClasseFormatSerialisation AFormat) {
    FGuidService = AFormateur->LireGUID();
    FNomService = AFormateur->LireString();
    BudgetDescriptions::Nom(FNomService);
    FAutorisationsSpeciales = AFormateur->LireInteger();
    LireMethodes(AFormateur, AFormat);
}

// The service's own options have no place in the V1 form; each method still writes its own through
// AFormat.
void TInfoServiceInvocable::SerialiserGeneriqueV1(IFormatter* AFormateur,
                                                  TypeClasseFormatSerialisation AFormat) {
    AFormateur->EcrireGUID(FGuidService);
    AFormateur->EcrireString(FNomService);
    AFormateur->EcrireInteger(NombreMethodes());
    for (TInfoMethodeServiceInvocable* methode : FMethodes)
        AFormat->Serialiser(static_cast<IFSTout*>(methode), AFormateur);
}

void TInfoServiceInvocable::DeserialiserGeneriqueV1(IFormatter* AFormateur,
                                                    TypeClasseFormatSerialisation AFormat) {
    FGuidService = AFormateur->LireGUID();
    FNomService = AFormateur->LireString();
    BudgetDescriptions::Nom(FNomService);
    // The bytes hold no service options, so this fixed value replaces whatever the constructor had
    // set.
    FAutorisationsSpeciales = 0x100;
    LireMethodes(AFormateur, AFormat);
}

void TInfoServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur,
                                                TypeClasseFormatSerialisation AFormat) {
    {
        TElement e(AFormateur, u"GuidService");
        AFormateur->EcrireGUID(FGuidService);
    }
    TracerString(AFormateur, u"NomService", FNomService);
    TracerInteger(AFormateur, u"AutorisationsSpeciales", FAutorisationsSpeciales);
    TElement e(AFormateur, u"Methodes");
    for (TInfoMethodeServiceInvocable* methode : FMethodes) {
        TElement m(AFormateur, u"Methode");
        // Uses the trace interface, whereas Serialiser passes the same methods as IFSTout.
        AFormat->Serialiser(static_cast<IFSPourTrace*>(methode), AFormateur);
    }
}

// --- checking a peer's description ------------------------------------------------------------

int32_t InfoServiceInvocable::VerifierNombreLu(IFormatter* AFormateur, int32_t ANombre,
                                               int64_t ATailleMinimale) {
    // Refused even when there is no stream to measure: a negative count would turn into a huge
    // size once converted to size_t.
    if (ANombre < 0) LeverLecture();
    if (TStream* flux = AFormateur->GetFlux()) {
        // A count that the remaining bytes cannot hold is refused before anything is reserved: 100
        // parameters of at least 11 bytes need 1100, so 500 bytes left raise an error. The product
        // is made in 64 bits and cannot wrap round to a small value.
        const int64_t restants = flux->Size() - flux->Position();
        if (restants < 0 || static_cast<int64_t>(ANombre) * ATailleMinimale > restants)
            LeverLecture();
    }
    return ANombre;
}

String InfoServiceInvocable::NomMode(TypeModeParametre AMode) {
    switch (AMode) {
    case mpEntrant:
        return u"mpEntrant";
    case mpSortant:
        return u"mpSortant";
    case mpParReference:
        return u"mpParReference";
    case mpRegles32En64:
        return u"mpRegles32En64";
    }
    // A value outside the four modes is shown as its number, so a trace never fails because of it.
    return IntToStr(AMode);
}
