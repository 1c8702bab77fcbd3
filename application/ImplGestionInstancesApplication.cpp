#include "application/ImplGestionInstancesApplication.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/Type_PaysDistribution.h"
#include "foundation/values/Version.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Format.h"
#include "platform/system/MessagesInterProcessus.h"
#include "platform/system/MutexNomme.h"
#include "platform/system/SemaphoreNomme.h"
#include "windows/GestionMessagesWindowsInterProcessus.h"

KT_DEFINIR_CLASSE(TGestionInstancesApplication, TObjetInterfacable, IGestionInstancesApplication)

KT_CHAINE_RESSOURCE(RS_InstanceUnique,
                    u"Cette application ne peut être lancée qu'une seule fois sur ce poste.");
KT_CHAINE_RESSOURCE(RS_InstancesMultiples,
                    u"Cette application ne peut être lancée que %d fois sur ce poste.");

namespace {

String CodePays(TypePaysDistribution APays) {
    return APays < CodesPaysDistribution.size() ? String(CodesPaysDistribution[APays]) : String();
}

} // namespace

TGestionInstancesApplication::TGestionInstancesApplication(
    IInformationApplication* AInformationApplication, bool AGlobal, int32_t ANombreNumeros,
    const String& ASuffixe)
    : TObjetInterfacable(true) {
    const String version =
        TypeVersion::Create(AInformationApplication->GetVersion(), ANombreNumeros, true)
            .EnChaine(u".");
    const String base = Format(u"%s%s%s", {AInformationApplication->GetLibelleApplication(),
                                           version, CodePays(AInformationApplication->GetPays())});
    FNom = Format(u"%s\\%s%s", {String(AGlobal ? u"Global" : u"Local"), base, ASuffixe});
    FMessage = plateforme::EnregistrerMessageNomme(FNom);
}

TGestionInstancesApplication::~TGestionInstancesApplication() = default;

String TGestionInstancesApplication::NomPlaceNumero(int32_t AIndice) const {
    return AIndice == 1 ? FNom : FNom + IntToStr(AIndice);
}

String TGestionInstancesApplication::NomPlace() const {
    return FSemaphore ? FSemaphore->Nom() : String();
}

bool TGestionInstancesApplication::Reserver(int32_t ANombre) {
    if (FSemaphore) return true;
    for (int32_t i = 1; i <= ANombre; ++i) {
        // Any failure to make the place new, a refused name among them, counts as taken.
        FSemaphore = plateforme::TSemaphoreNomme::CreerNouveau(NomPlaceNumero(i),
                                                               plateforme::kSddlAccesTous);
        if (FSemaphore) return true;
    }
    return false;
}

bool TGestionInstancesApplication::InstanceExiste(int32_t ANombre) {
    for (int32_t i = 1; i <= ANombre; ++i) {
        if (FSemaphore && FSemaphore->Nom() == NomPlaceNumero(i)) return true;
        if (!plateforme::TSemaphoreNomme::CreerNouveau(NomPlaceNumero(i),
                                                       plateforme::kSddlAccesTous))
            return true;
    }
    return false;
}

bool TGestionInstancesApplication::VerifierInstances(int32_t ANombreMax, String& AMessage,
                                                     bool ANotifier) {
    AMessage.clear();
    if (Reserver(ANombreMax)) return true;
    AMessage =
        ANombreMax == 1 ? String(RS_InstanceUnique) : Format(RS_InstancesMultiples, {ANombreMax});
    if (ANotifier && FMessage != 0)
        GestionMessagesWindowsInterProcessus::DiffuserMessage(FMessage, true);
    return false;
}
