#include "administration/console/ApplicationDarudEreraduHttpVellary.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/HorsEcran.h"

KT_DEFINIR_CLASSE(TApplicationDarudEreraduHttpVellary, TApplicationKorvaVcl)

namespace {

// The main window's first size, before the user changes it.
constexpr int32_t kLargeurFenetre = 1024;
constexpr int32_t kHauteurFenetre = 700;
constexpr int32_t kCodeSortieEchecExecution = 1;

} // namespace

TApplicationDarudEreraduHttpVellary::TApplicationDarudEreraduHttpVellary(
    IInformationApplication* AInformationApplication, IContexteExecution* AContexteExecution,
    std::span<const uint16_t> APortInterdits)
    : TApplicationKorvaVcl(AInformationApplication, AContexteExecution, false),
      FPortInterdits(APortInterdits.begin(), APortInterdits.end()) {}

String TApplicationDarudEreraduHttpVellary::FichierImageHorsEcran() {
    return plateforme::CheminExecutable() + u".png";
}

void TApplicationDarudEreraduHttpVellary::CreerFenetrePrincipale() {
    if (!Application) return;
    const String titre = Get<IInformationApplication>()->GetLibelleApplication();
    FFormePrincipale = new TForm(Application, CreateNew);
    Application->DefinirFormePrincipale(FFormePrincipale);
    FFormePrincipale->SetCaption(titre);
    FFormePrincipale->SetPosition(poScreenCenter);
    FFormePrincipale->SetBounds(0, 0, kLargeurFenetre, kHauteurFenetre);
    FFormePrincipale->Show();
    if (TLigneDeCommande::ParametrePresent(u"-offscreen")) PeindreHorsEcran();
}

void TApplicationDarudEreraduHttpVellary::PeindreHorsEcran() {
    Application->ProcessMessages();
    try {
        plateforme::EnregistrerImageFenetrePng(FFormePrincipale, FichierImageHorsEcran());
    } catch (...) {
        plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecExecution);
        throw;
    }
    Application->Terminate();
}

void TApplicationDarudEreraduHttpVellary::LibererFenetrePrincipale() {
    if (!FFormePrincipale) return;
    if (Application && Application->MainForm() == FFormePrincipale)
        Application->DefinirFormePrincipale(nullptr);
    delete FFormePrincipale;
    FFormePrincipale = nullptr;
}

void TApplicationDarudEreraduHttpVellary::EchecExecution(TClass AClasse, const String& AMessage) {
    plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecExecution);
    TApplicationKorvaVcl::EchecExecution(AClasse, AMessage);
}
