#include "application/InstanciateursCommunsApplicationsServeurHttpVellary.h"

#include "application/ImplInformationApplicationCommuneKorva.h"
#include "application/ParametresServicesNTMultiServeur.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/values/Mathematique.h"
#include "platform/rtl/Format.h"
#include "serialization/options/OptionsVarnis.h"

namespace InstanciateursCommunsApplicationsServeurHttpVellary {

Ref<IInformationApplication> CreerInformationApplication() {
    return InformationApplicationCommuneKorva::CreerInformationConsole();
}

std::unique_ptr<TParametresServicesNTMultiServeurInfosXFCG>
InstancierParametresServicesNTServeurHttp(IInformationApplication* AInformation,
                                          const String& ANomServeur, const String& ALogin,
                                          const String& AMotDePasse) {
    auto p = std::make_unique<TParametresServicesNTMultiServeurInfosXFCG>();
    p->IdentifiantGenre = u"ServeurVELNET";
    p->Libelle = u"Serveur VEL.NET";
    p->Suffixe = Format(u" (%x)", {TMethodesMathematique::Crc32_Old(ANomServeur)});
    p->RessourceDescription = u"Service de VELLARY.net";
    p->Dependances = {u"HTTP"};
    p->Version = AInformation->GetVersion();
    p->NomServeur = ANomServeur;
    p->Login = TypeLoginOffusque::Create(ALogin);
    p->MotDePasse = TypeMotDePasseOffusque::Create(AMotDePasse);
    return p;
}

void AppliquerOptionsDeveloppement(TypeOptionsVarnis& AOptions) {
    if (!AOptions.debug) return;
    AOptions.exportxmlversent.aveccommentairedomaine = true;
    AOptions.dev1.guiplus = true;
    AOptions.Occupations.AvecCalculPlaceLiberable = true;
    AOptions.affichageT.AvecAffichageOccRessourceLiberable = true;
    AOptions.affichageT.place_coursT = true;
    for (Boolean* option :
         {&AOptions.UtiliseTFileLogger, &AOptions.aff_numero_cours,
          &AOptions.ActiverSynchroPersonnel, &AOptions.ActiverVisualisationBulletinLSU,
          &AOptions.ActiverTransfertDonneesElevesFormatVellary, &AOptions.DecalerRencontres,
          &AOptions.ExportsDCPEnseignants, &AOptions.ActiveCreationPedagogiqueDepuisPartagee,
          &AOptions.ActiverGestionRDV})
        *option = true;
    AOptions.EnleveDJOuLEleveEstEnStageDansLeDecompteDesAbsences = false;
    AOptions.TempsActivationTraceLenteurReponseServeur = 60;
}

void InitialiserOptionsFamille() {
    OptionsVarnisCourantes = DefautOptionsVarnis();
    AppliquerOptionsDeveloppement(OptionsVarnisCourantes);
}

} // namespace InstanciateursCommunsApplicationsServeurHttpVellary
