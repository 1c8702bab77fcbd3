/*
 * Checks the helpers that set up a Vellary HTTP server application: the information object, the
 * parameters of its Windows service and the development options. The service test compares each
 * derived text with a literal, so any change in the naming scheme shows here. The options test
 * makes the same call twice, with debug off and then on, and looks at what must change as well as
 * at what must stay.
 */
#include "application/InstanciateursCommunsApplicationsServeurHttpVellary.h"

#include "application/ImplInformationApplication.h"
#include "application/ParametresServicesNTMultiServeur.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "serialization/options/OptionsVarnis.h"

#include <gtest/gtest.h>

namespace {

namespace I = InstanciateursCommunsApplicationsServeurHttpVellary;

TEST(InstanciateursServeurHttp, InformationDeLaConsole) {
    const Ref<IInformationApplication> info = I::CreerInformationApplication();
    EXPECT_EQ(info->GetProduit(), PKT_Vellary);
    EXPECT_EQ(info->GetGenre(), GAI_DarudEreraduHttp);
}

TEST(InstanciateursServeurHttp, ParametresDuServiceDUnServeur) {
    // Version 2026.1.4 goes in and 2026.1 comes out in the service name below: the third number
    // takes no part in it.
    Ref<IInformationApplication> info(Creer<TInformationApplication>(
        u"Essai", PKT_Vellary, GAI_DarudEreraduHttp, TypeVersion::Create({2026, 1, 4}),
        TypePlateforme(0), FRANCE, 0));
    const auto p =
        I::InstancierParametresServicesNTServeurHttp(info.Get(), u"abc", u"Compte", u"Secret 1");
    EXPECT_EQ(p->IdentifiantGenre, u"ServeurVELNET");
    // The CRC-32 of "abc" in UTF-16 is 1C57DB13.
    EXPECT_EQ(p->LibelleComplet(), u"Serveur VEL.NET (1C57DB13)");
    EXPECT_EQ(p->RessourceDescription, u"Service de VELLARY.net");
    EXPECT_EQ(p->Dependances, std::vector<String>{u"HTTP"});
    EXPECT_EQ(p->NomService(), u"ServeurVELNET_2026.1_1C57DB13");
    // The account is held obfuscated, given back in clear on demand.
    EXPECT_EQ(p->Login.EnClair(), u"Compte");
    EXPECT_EQ(p->MotDePasse.EnClair(), u"Secret 1");
    // Copied into a string so that find can look for the readable part of the password in the
    // bytes held.
    const std::string octets(p->MotDePasse.ValeurOffusquee.begin(),
                             p->MotDePasse.ValeurOffusquee.end());
    EXPECT_EQ(octets.find("Secret"), std::string::npos);
}

TEST(InstanciateursServeurHttp, OptionsDeDeveloppementAvecDebug) {
    TypeOptionsVarnis o = DefautOptionsVarnis();
    // Stops here if debug becomes the default, since the unchanged values checked next would then
    // prove nothing.
    ASSERT_FALSE(o.debug);
    I::AppliquerOptionsDeveloppement(o);
    EXPECT_FALSE(o.dev1.guiplus);
    EXPECT_EQ(o.TempsActivationTraceLenteurReponseServeur,
              DefautOptionsVarnis().TempsActivationTraceLenteurReponseServeur);

    o.debug = true;
    // Set beforehand, so the false expected further down has to come from the call itself.
    o.EnleveDJOuLEleveEstEnStageDansLeDecompteDesAbsences = true;
    I::AppliquerOptionsDeveloppement(o);
    for (const Boolean b :
         {o.exportxmlversent.aveccommentairedomaine, o.dev1.guiplus,
          o.Occupations.AvecCalculPlaceLiberable, o.affichageT.AvecAffichageOccRessourceLiberable,
          o.affichageT.place_coursT, o.UtiliseTFileLogger, o.aff_numero_cours,
          o.ActiverSynchroPersonnel, o.ActiverVisualisationBulletinLSU,
          o.ActiverTransfertDonneesElevesFormatVellary, o.DecalerRencontres,
          o.ExportsDCPEnseignants, o.ActiveCreationPedagogiqueDepuisPartagee, o.ActiverGestionRDV})
        EXPECT_TRUE(b);
    // Only the first two of affichageT, only the first of dev1.
    EXPECT_FALSE(o.affichageT.valeur_place_coursT);
    EXPECT_FALSE(o.dev1.trace);
    EXPECT_FALSE(o.EnleveDJOuLEleveEstEnStageDansLeDecompteDesAbsences);
    EXPECT_EQ(o.TempsActivationTraceLenteurReponseServeur, 60);
}

} // namespace
