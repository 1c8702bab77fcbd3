/*
 * Builds trees of results, in which an error is a result that also carries a message, and writes
 * them to and reads them from a formatter. A node writes its inherited part, the count of its
 * children, then each child as a whole object; an error adds its message after them, and reading
 * follows the same order. The helpers that gather errors create the enclosing error only when
 * there is something to put in it.
 */
#include "serialization/formats/Erreur.h"

#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "serialization/formats/ExceptionSerialisable.h"

KT_DEFINIR_OBJET_SERIALISABLE(TResultat, TObjetSerialisable, IResultat)
KT_DEFINIR_OBJET_SERIALISABLE(TErreur_, TResultat, IErreur)
KT_DEFINIR_OBJET_SERIALISABLE(TErreur, TErreur_)
KT_DEFINIR_OBJET_SERIALISABLE(TErreurAnnulation, TErreur)

namespace {

// A received tree of results is read recursively: its depth is bounded so that a payload
// can never exhaust the stack.
constexpr int kProfondeurMaximaleLecture = 256;
// One count per thread, shared by all the trees being read on it, whichever formatter they come
// from.
thread_local int gProfondeurLecture = 0;

class TGardeProfondeur {
public:
    // The test comes before the increment because the destructor does not run when the constructor
    // throws: with 256 levels open, the next is refused and the count stays at 256.
    TGardeProfondeur() {
        if (gProfondeurLecture >= kProfondeurMaximaleLecture)
            throw EReadError(
                Format(u"%s : plus de %d niveaux de résultats imbriqués",
                       {plateforme::RS_ErreurLectureFlux, kProfondeurMaximaleLecture}));
        ++gProfondeurLecture;
    }
    ~TGardeProfondeur() { --gProfondeurLecture; }
    TGardeProfondeur(const TGardeProfondeur&) = delete;
    TGardeProfondeur& operator=(const TGardeProfondeur&) = delete;
};

// Depth first, each result before its own children: if the start holds B, which holds D, and then
// C, the list is B, D, C. The start itself is not included.
void AjouterTous(IResultat* AResultat, TypeTableauResultats& ATous) {
    for (const Ref<IResultat>& enfant : AResultat->GetResultats()) {
        ATous.push_back(enfant);
        AjouterTous(enfant.Get(), ATous);
    }
}

} // namespace

// --- TResultat ------------------------------------------------------------------------------

TResultat::TResultat(bool) : TObjetSerialisable(true) {}

int32_t TResultat::GetNombreResultats() {
    return static_cast<int32_t>(FResultats.size());
}

TypeTableauResultats TResultat::GetTousResultats() {
    TypeTableauResultats tous;
    AjouterTous(this, tous);
    return tous;
}

std::unique_ptr<Exception> TResultat::CreerException() {
    if (EstAnnulation())
        return std::make_unique<EResultatAnnulation>(static_cast<IResultat*>(this));
    return std::make_unique<EResultat>(static_cast<IResultat*>(this));
}

// Null is ignored, while a result added twice is kept twice.
void TResultat::AjouterResultat(IResultat* AResultat) {
    if (AResultat != nullptr) FResultats.emplace_back(AResultat);
}

void TResultat::AjouterDans(IResultat* AResultat) {
    if (AResultat != nullptr) AResultat->AjouterResultat(this);
}

void TResultat::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireInteger(GetNombreResultats());
    for (const Ref<IResultat>& resultat : FResultats)
        AFormateur->EcrireObjet(resultat.Get(), AFormat);
}

void TResultat::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    // Lives to the end of the method, so it spans the children's own Deserialiser calls made
    // through LireObjet.
    TGardeProfondeur garde;
    // No room is reserved from the count read: each object read consumes its own bytes, so
    // a count larger than the payload ends in the formatter's read error.
    const int32_t nombre = AFormateur->LireInteger();
    for (int32_t i = 0; i < nombre; ++i) {
        Ref<IInterface> objet = AFormateur->LireObjet(AFormat);
        Ref<IResultat> resultat;
        // An object that is not a result goes to AbandonnerObjetLu instead of the list, which can
        // therefore end up shorter than the count read.
        if (Supports<IResultat>(objet.Get(), resultat))
            FResultats.push_back(std::move(resultat));
        else
            ExceptionSerialisable::AbandonnerObjetLu(objet);
    }
}

// --- errors -------------------------------------------------------------------------------

void TErreur_::AjouterDansErreur(Ref<IErreur>& AErreur, const String& AMessage) {
    // The message is used only on creation: three calls sharing one AErreur, null at first, give a
    // single TErreur with three children and the first message.
    if (!AErreur) AErreur = Creer<TErreur>(AMessage);
    AErreur->AjouterResultat(this);
}

void TErreur::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FMessage);
}

void TErreur::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    FMessage = AFormateur->LireString();
}

// --- unit routines ------------------------------------------------------------------------

void Erreur::AjouterErreur(IInterface* ASource, Ref<IErreur>& AErreur, const String& AMessage) {
    // Without a source AErreur stays as it was, possibly null, so no empty error is created.
    if (ASource == nullptr) return;
    if (!AErreur) AErreur = Creer<TErreur>(AMessage);
    Ref<IResultat> resultat;
    if (!Supports<IResultat>(ASource, resultat))
        throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
    AErreur->AjouterResultat(resultat.Get());
}

void Erreur::Initialiser() {
    TObjetSerialisable::DeclarerMetaInfoClasse(TErreur::ClassInfo());
    TObjetSerialisable::DeclarerMetaInfoClasse(TErreurAnnulation::ClassInfo());
}
