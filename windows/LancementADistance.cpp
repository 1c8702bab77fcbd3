#include "windows/LancementADistance.h"

#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/system/KtPath.h"
#include "windows/KtPartition.h"

#include <memory>
#include <mutex>

KT_DEFINIR_CLASSE(TLancementADistance, TObject)
KT_DEFINIR_CLASSE_FINALISABLE(TSingletonLancementADistance)

namespace {

const Char* const kCopieLocale = u"CopieLocale";
const Char* const kExeOriginal = u"ExeOriginal";
const Char* const kContexte = u"Contexte";
const Char* const kDebugSimulerDistant = u"DebugSimulerDistant";

std::mutex gVerrou;
std::unique_ptr<TLancementADistance> gInstance;

} // namespace

TLancementADistance::TLancementADistance() {
    FEstLanceSurDisqueDistant = TLigneDeCommande::ParametrePresent(kDebugSimulerDistant) ||
                                TKtPartition::EstDisqueDistant(KtPath::DossierBinaire(true));
    FEstInitialementLanceSurDisqueDistant = TLigneDeCommande::ParametrePresent(kCopieLocale);
    // A path of this platform begins with "/", which the helper reads as an option: its value
    // is taken whatever it begins with.
    String valeur;
    TLigneDeCommande::ValeurParam(kExeOriginal, valeur);
    FExeOriginalDistant = valeur;
}

String TLancementADistance::LigneDeCommandeOriginale() const {
    String resultat = FExeOriginalDistant + u" ";
    const int32_t nombre = TLigneDeCommande::ParamCount();
    for (int32_t i = 1; i <= nombre; ++i) {
        if (TLigneDeCommande::IemeParametreEst(i, kCopieLocale)) continue;
        if (TLigneDeCommande::IemeParametreEst(i, kExeOriginal) ||
            TLigneDeCommande::IemeParametreEst(i, kContexte)) {
            ++i; // with its value, when there is one
            continue;
        }
        resultat += TLigneDeCommande::ParamStr(i) + u" ";
    }
    return resultat;
}

TLancementADistance* TSingletonLancementADistance::GetLancementADistance() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    if (!gInstance) {
        gInstance = std::make_unique<TLancementADistance>();
        TClasseFinalisable::RecenserFinalisation(&ClasseFinalisable, cfFinalisationTardive);
    }
    return gInstance.get();
}

bool TSingletonLancementADistance::EstLanceSurDisqueDistant() {
    return GetLancementADistance()->EstLanceSurDisqueDistant();
}

bool TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant() {
    return GetLancementADistance()->EstInitialementLanceSurDisqueDistant();
}

String TSingletonLancementADistance::ExeOriginalDistant() {
    return GetLancementADistance()->ExeOriginalDistant();
}

String TSingletonLancementADistance::LigneDeCommandeOriginale() {
    return GetLancementADistance()->LigneDeCommandeOriginale();
}

void TSingletonLancementADistance::Finaliser() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    gInstance.reset();
}
