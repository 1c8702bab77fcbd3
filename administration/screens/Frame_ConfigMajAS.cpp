#include "administration/screens/Frame_ConfigMajAS.h"

#include "administration/maj/ImplClientSvcMajGraphique.h"
#include "administration/servers/GestionServeurAdministre.h"
#include "foundation/declarations/ServiceASConfigMaj.h"
#include "platform/rtl/Exceptions.h"

KT_DEFINIR_CLASSE(TFrameConfigMajAS, TFrameConfigMaj, IActualisable, IClientBasNiveauSvcMaj)
KT_DEFINIR_CLASSE(TInstanciateurConfigMajAS, TInstanciateurFrameAS)

TFrameConfigMajAS::TFrameConfigMajAS(TComponent* AOwner, TGestionServeurAdministre* AEntite)
    : TFrameConfigMaj(AOwner), FEntite(AEntite) {}

TFrameConfigMajAS::~TFrameConfigMajAS() {
    if (FAbonne) FEntite->DesabonnerActualisation(this, false);
    // The client holds this frame: it goes while the frame is whole.
    LibererClient();
}

HRESULT TFrameConfigMajAS::QueryInterface(const TGUID& AIID, void** AObj) {
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    *AObj = entree ? entree->Convertir(this) : nullptr;
    return entree ? S_OK : E_NOINTERFACE;
}

void TFrameConfigMajAS::InitialiserFrame() {
    TFrameConfigMaj::InitialiserFrame();
    // Without the server's service this raises, and the frame is not made.
    Actualiser();
    FEntite->AbonnerActualisation(this, false);
    FAbonne = true;
    SetAlign(alClient);
    const Ref<IClientSvcMaj> client(Creer<TClientSvcMajGraphique>(this));
    Initialiser(client.Get());
}

IServiceASConfigMaj* TFrameConfigMajAS::Service() {
    if (!FService) FService = FEntite->GetService<IServiceASConfigMaj>();
    return FService.Get();
}

void TFrameConfigMajAS::Actualiser() {
    FService = FEntite->GetService<IServiceASConfigMaj>();
    TypeParamClientSvcMaj param;
    bool connecte = false;
    TypeVersion meilleure;
    FService->GetInformations(param, connecte, meilleure);
    const bool change =
        !(param == FParam) || connecte != FConnecte || meilleure != FMeilleureVersion;
    FParam = param;
    FConnecte = connecte;
    FMeilleureVersion = meilleure;
    // Once bound, the screen follows what the server kept.
    if (change && Client()) {
        AfficherParam(FParam);
        AfficherDerniereVersion();
    }
}

Ref<IInformationApplication> TFrameConfigMajAS::GetInformationApplication() {
    return Ref<IInformationApplication>(FEntite->InformationApplication());
}

void TFrameConfigMajAS::SetParam(const TypeParamClientSvcMaj& AParam) {
    Service()->SetParam(AParam);
    FParam = AParam;
}

void TFrameConfigMajAS::SetDerniereVersion(const TypeVersion& AVersion) {
    Service()->SetMeilleureVersion(AVersion);
    FMeilleureVersion = AVersion;
}

TypeVersion TFrameConfigMajAS::ChercherDerniereVersion(bool AForcerInterrogation) {
    TypeVersion version;
    Service()->ChercherDerniereVersionEx(AForcerInterrogation, version);
    return version;
}

bool TFrameConfigMajAS::VersionDisponible(const TypeVersion& AVersion) {
    return Service()->VersionDisponible(AVersion);
}

void TFrameConfigMajAS::TelechargerVersion(const TypeVersion& AVersion) {
    Service()->TelechargerVersion(AVersion);
}

int32_t TFrameConfigMajAS::NombreAutresClientsDeMemeExecutable() {
    return Service()->NombreAutresClientsDeMemeExecutable();
}

void TFrameConfigMajAS::InstallerVersion(const TypeVersion& AVersion) {
    Service()->InstallerVersion(AVersion);
}

bool TFrameConfigMajAS::ServiceTelechargementAccessible() {
    return Service()->ServiceTelechargementAccessible();
}

bool TFrameConfigMajAS::DroitDEcrireDans(const String& ACheminUnc) {
    return Service()->DroitDEcrireDans(ACheminUnc);
}

String TFrameConfigMajAS::GetJournal(std::span<const String> ACategories, int32_t AIndiceJournal) {
    return Service()->GetJournal(ACategories, AIndiceJournal);
}

bool TFrameConfigMajAS::ArretPossiblePourMaj(String& ARaisonRefus) {
    return Service()->ArretPossiblePourDemandeMaj(ARaisonRefus);
}

void TFrameConfigMajAS::AttendrePretAServir() {
    Service()->AttendreConnexionServiceMaj();
}

bool TFrameConfigMajAS::MajProgrammee(TypeProduitKorvaTessaline& AProduit,
                                      TypeGenreApplicationKorva& AGenreApp, TypeVersion& AVersion,
                                      int32_t& ANbSecondesAvantMaj,
                                      TypeNatureDelaiAvantMaj& ANatureDelai) {
    return Service()->MajProgrammee(AProduit, AGenreApp, AVersion, ANbSecondesAvantMaj,
                                    ANatureDelai);
}

TControl* TInstanciateurConfigMajAS::CreerFrame(TComponent* AOwner) {
    auto* entite = dynamic_cast<TGestionServeurAdministre*>(Entite());
    if (!entite) return nullptr;
    return Creer<TFrameConfigMajAS>(AOwner, entite);
}
